#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pelmo {

class Transaction;

/// The upload of the organisation units and the staff to a time-clock software's database, of the
/// first kind (`DEPARTMENTS`, `USERINFO`) or the second kind (`Departs`, `Employee`). No widgets: the
/// punch collection window and the staff record window connect the clock's transaction, call these
/// and show the message.
///
/// Every write on the clock's side is committed row by row; a statement that fails is rolled back and
/// counted, and the walk goes on. A staff member's clock user is linked only through `rs_ygzl.kqyhh`,
/// written after the clock's commit; its unique index keeps two staff members off one user.
namespace clockdb {

/// What one pass did, for the completion message.
struct Tally {
    int added = 0;    // rows written new in the clock's database
    int updated = 0;  // rows rewritten there
    int skipped = 0;  // rows the rules leave out (no number, no card, no parent unit)
    int failed = 0;   // rows a statement refused: nothing of theirs was kept
};

/// The progress text of the window's status line ("3/120").
using Progress = std::function<void(const QString&)>;

/// Serials of every staff record, in staff-number order: the punch collection window uploads them all.
QStringList allStaff(Transaction& sqlca);

/// The clock's badge number of a staff member: the serial itself, so no two staff share one and a
/// badge read back names its staff member.
QString badgeNumber(const QString& rylsh);
/// The second kind's employee id: the serial without blanks around it, for the same reason.
QString employeeId(const QString& rylsh);
/// A number trimmed and filled with leading "0" up to `width` characters (a longer one stays).
QString zeroPadded(const QString& value, int width);

/// The first kind: companies, departments, sections and teams into `DEPARTMENTS` by name, each under
/// the row named like its parent; department 1 takes the first company's name unless a row has it.
Tally uploadUnitsFirstKind(Transaction& sqlca, Transaction& clock);
/// The first kind: the staff of `serials` (in that order) into `USERINFO`, each found by its badge
/// number, and its `USERID` into `kqyhh`. Staff without a number or a card are skipped.
Tally uploadStaffFirstKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                           const Progress& progress = {});

/// The second kind: departments, sections and teams into `Departs` by name; the company's name into
/// the row of its name or, failing that, row "0".
Tally uploadUnitsSecondKind(Transaction& sqlca, Transaction& clock);
/// The second kind: the staff of `serials` into `Employee` by employee id, and its `join_id` into
/// `kqyhh`. Staff who left are marked (kind 1); a changed card replaces the row.
Tally uploadStaffSecondKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                            const Progress& progress = {});

/// Both passes of the upload.
struct UploadResult {
    Tally units;
    Tally staff;
};

/// The units, then the staff, for the kind "ZK" (first) or "XK" (second).
UploadResult upload(const QString& kind, Transaction& sqlca, Transaction& clock, const QStringList& serials,
                    const Progress& progress = {});

/// The completion message, with what was written and what failed.
QString uploadMessage(const UploadResult& result);

}  // namespace clockdb
}  // namespace pelmo
