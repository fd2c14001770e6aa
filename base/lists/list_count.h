#pragma once

#include <QString>

namespace pelmo {

class DataView;

/// The count shown beside a list ("记录数:"): its number of rows, or "读取失败" when a failed read left it
/// empty (DataStore::rowsUnread()): a list that could not be read is not one without rows.
QString countText(const DataView& list);

}  // namespace pelmo
