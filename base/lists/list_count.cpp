/*
 * Asks the store about a failed read first, since the row count alone cannot show one.
 */
#include "base/lists/list_count.h"

#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview.h"

namespace pelmo {

QString countText(const DataView& list) {
    return list.dataStore()->rowsUnread() ? QStringLiteral("读取失败") : QString::number(list.rowCount());
}

}  // namespace pelmo
