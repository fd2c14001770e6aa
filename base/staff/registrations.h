#pragma once

#include "base/lists/ticked_staff.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// Registered attendance items (`kq_kqjl`): one staff member has one item from a start date and time to
/// an end date and time. A registration is known by its staff member and its four range values.
namespace kqregister {

struct Range {
    QString qsrq, qssj, zzrq, zzsj;  // "yyyymmdd", "hh:mm:ss"
};

enum class Outcome {
    Registered,  // inserted (and committed by registerItem)
    Duplicate,   // the staff member holds a registration of exactly this range: left alone
    NoStaff,     // no staff record of the serial: nothing written
    Failed,      // the database refused a statement
};

/// Registers the item for the staff member from the staff record's columns, unless a registration of the
/// same range exists (whatever its item). The test and the insert hold the staff member's lock until the
/// change ends, so two workstations registering the same range store it once. Neither commits nor rolls
/// back: the caller ends the change.
Outcome addRegistration(Transaction& tr, const QString& rylsh, const QString& kqbm, const Range& range,
                        const QString& czrq, const QString& czsj, const QString& czy);
/// addRegistration() committed on its own; rolled back unless Registered.
Outcome registerItem(Transaction& tr, const QString& rylsh, const QString& kqbm, const Range& range,
                     const QString& czrq, const QString& czsj, const QString& czy);

/// The item's name; empty when there is none.
QString itemName(Transaction& tr, const QString& kqbm);
/// The names of the items the staff member holds over exactly this range (the code where an item has no
/// name), in code order: what deleting the range removes.
QStringList itemsOfRange(Transaction& tr, const QString& rylsh, const Range& range);

/// The registrations list: a search text alone matches the end of `ygbh` or a part of `ygxm` over every
/// date; otherwise registrations lying wholly within the period, the query dialog's condition (over the
/// registrations' columns) and the node's code. Ordered by start date, start time and serial.
kqstaff::Query listQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                         const kqstaff::StaffFilter& filter, const QStringList& columns);

/// The absence registration list: registrations lying wholly within the period, of the staff matching the
/// search text (the end of `ygbh` or a part of `ygxm`) or else of the staff master rows meeting the query
/// dialog's condition, and of the item `kqbm` when one is chosen; ordered by start date and staff number.
kqstaff::Query absenceQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                            const kqstaff::StaffFilter& filter, const QString& kqbm,
                            const QStringList& columns);

/// Deletes every registration of the staff member with this range, under the staff member's lock, inside
/// the caller's change. The number of rows deleted, -1 when the delete failed.
long removeRange(Transaction& tr, const QString& rylsh, const Range& range);
/// removeRange() committed on its own. The number of rows deleted, -1 when the delete failed (rolled back).
long deleteRange(Transaction& tr, const QString& rylsh, const Range& range);

/// The lock key of a staff member's registrations (Transaction::lockKey).
QString registrationLock(const QString& rylsh);

}  // namespace kqregister
}  // namespace pelmo
