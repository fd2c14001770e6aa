#pragma once

#include "attendance/daily/rules/staff_filter.h"

#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

namespace pelmo::kqdaily {

/// Whom a summary narrowed by `filter` covers, as its question and closing message name them: the staff
/// members of the staff master the filter finds, the first three by name and number, and how many there
/// are beyond ("张三(0001)、李四(0002)、王五(0003) 等 5 人"); "" when it finds none (or the read fails).
/// nullopt when the filter narrows nothing: the summary covers every staff member of the period.
std::optional<QString> summaryScope(Transaction& tr, const StaffFilter& filter);

}  // namespace pelmo::kqdaily
