#pragma once

#include "base/lists/list_window.h"
#include "base/lists/ticked_staff.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The history lists of the staff batch windows: the pay adjustment log and the attendance registrations.
namespace venka {

/// A history list is narrowed as the ticked staff list is (kqstaff::StaffFilter): the trimmed name text
/// (alone when set), the query dialog's condition, here over the list's own columns, and the node.
using HistoryFilter = kqstaff::StaffFilter;

/// The pay adjustment log (`rs_tzjl`) as `columns`: a name text alone matches the end of `ygbh` or a part
/// of `ygxm` or `ygkh`, over every date; otherwise the adjustments dated from `ksrq` to `jsrq` (both
/// included), the condition and the node. Ordered by date and staff serial.
ListQuery adjustmentHistory(const Transaction& tr, const HistoryFilter& filter, const QString& ksrq,
                            const QString& jsrq, const QStringList& columns);

/// The attendance registrations (`kq_kqjl`) as `columns`: a name text alone matches the end of `ygbh` or a
/// part of `ygxm`; otherwise the condition, or when there is none the registrations starting on or after
/// `monthStart`, and the node. Ordered by start date, start time and staff serial.
ListQuery registrationHistory(const Transaction& tr, const HistoryFilter& filter, const QString& monthStart,
                              const QStringList& columns);

/// The period heading of a registration list: the first row's start and the last row's end as
/// "yyyy.mm.dd---yyyy.mm.dd"; a date shorter than eight characters leaves its day texts empty.
QString registrationPeriod(const QString& firstStart, const QString& lastEnd);

}  // namespace venka
}  // namespace pelmo
