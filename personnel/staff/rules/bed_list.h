#pragma once

#include <QString>

namespace pelmo {
class Transaction;
}

/// The bed list of a dormitory (`rs_ygss.cwxm`): entries "[" + bed + ":" + occupant + "]" one after the
/// other, in the order they were written, with the occupant count `ssrs` beside it. The entry of bed b is
/// the first "[b:" (so bed 1 is not bed 10) up to the next "]".
namespace pelmo::staffrec::beds {

/// The occupant of the bed; empty when the list has no entry for it.
QString occupant(const QString& list, const QString& bed);
/// The list without the bed's entry (the entries around it join up); unchanged when it has none.
QString release(const QString& list, const QString& bed);
/// The list with the bed given to `name`: its old entry cut out and "[bed:name]" appended, both trimmed.
QString take(const QString& list, const QString& bed, const QString& name);
/// The number of complete entries in the list.
int entryCount(const QString& list);

/// `wf_dw_sscw`: keeps the bed of dormitory `ssbh` in step with its occupant, inside the caller's change
/// (nothing is committed here; the staff save and delete commit it with the staff row). An empty name
/// releases the bed, any other takes it for that name. Nothing is read or written when the dormitory or
/// the bed code is empty, nor when the dormitory has no row. The dormitory's row is locked until the
/// change ends, so two workstations never write one bed list over the other; the occupant count is
/// set to the number of entries the list then holds. False with the reason when a statement failed.
bool wf_dw_sscw(Transaction& tr, const QString& ssbh, const QString& cwbh, const QString& ygxm,
                QString* error = nullptr);

}  // namespace pelmo::staffrec::beds
