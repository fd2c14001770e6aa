#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// Rules of the personnel library's organisation windows that need no window: the code repair of the
/// unit editors, the staff that go with a deleted unit, and the names of the personnel code lists.
namespace org {

/// The outcome of a repair or follow-up: `ok` false with the database's reason.
struct Outcome {
    bool ok = true;
    int rows = 0;  // rows inserted, changed or deleted
    QString error;
};

/// Gives every department its first section ("0102" -> "010201", named as the department, with its
/// department and company codes, head count 0, empty contact and audit columns) where no section has
/// that code. Every insert in one transaction: committed, or rolled back on the first failure.
Outcome repairSections(Transaction& tr);
/// Gives every section its first team in the same way (codes of the section's lineage).
Outcome repairTeams(Transaction& tr);
/// Puts every department whose company is not "01" under company "01"; nothing else changes.
Outcome repairDepartments(Transaction& tr);

/// The staff sub-record tables, purged of rows whose staff serial no longer exists.
QStringList staffSubRecordTables();
/// Deletes, inside the caller's transaction (no commit), the staff whose code of the unit's level
/// (`bmbh`, `ksbh` or `bzbh` for levels 2-4) is `code`, then every sub-record whose serial is no longer
/// a staff member's. Tables not installed are passed over. Fails on the first statement that fails.
Outcome deleteUnitStaff(Transaction& tr, int level, const QString& code);

/// The name of an entry of the personnel code list `list` (class "人事") typed as its code or its
/// name: a code match wins; "" when there is none.
QString codeListName(Transaction& tr, const QString& list, const QString& codeOrName);

}  // namespace org
}  // namespace pelmo
