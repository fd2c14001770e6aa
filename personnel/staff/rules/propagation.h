#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {
class Transaction;
}

namespace pelmo::staffrec {

/// The identity of a staff member that the yearly attendance tables copy beside the serial.
struct StaffIdentity {
    QString rylsh;
    QString ygbh, ygxm, ygkh;
    QString gsbh, bmbh, ksbh, bzbh;
};

/// One statement of the rewrite: the yearly table, and the first month ("yyyymm") of the rows it
/// rewrites, or empty for every row of the serial.
struct PropagationStep {
    QString table;
    QString dateColumn;
    QString fromMonth;
};

/// The statements of a save made on `today` ("yyyymmdd"), in order: punches, schedules, daily and
/// monthly results of this year, from this month on; in January also the previous year's, from its
/// December on. For the privileged department every row of the serial, whatever its month.
QList<PropagationStep> propagationPlan(const QString& today, bool privileged);

/// `wf_kq_update`: rewrites staff number, name, card number and organisation codes of the serial's rows
/// in the yearly tables of the plan, inside the caller's change (committed with the staff row). A
/// yearly table that does not exist is passed over (the previous year's in the first year, or this
/// year's before the yearly check made it); its name goes to `skipped`. False with the reason when a
/// statement on an existing table failed.
bool wf_kq_update(Transaction& tr, const StaffIdentity& who, const QString& today, bool privileged,
                  QString* error = nullptr, QStringList* skipped = nullptr);

}  // namespace pelmo::staffrec
