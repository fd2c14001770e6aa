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

/// Where the uploads of the windows differ. The defaults are the staff record window's and the punch
/// collection window's; the collection window on the fixed tables takes fixedTables().
struct UploadRules {
    /// Only staff in service are sent: the clock rows of staff who left stay as they are.
    bool inServiceOnly = false;
    /// Second kind: a unit's `inside_id` is the `depart_id` of its parent's row, so it sits under its
    /// parent in the clock software; otherwise the unit's own code.
    bool departUnderParent = false;
    /// Second kind: a staff member without a card number is skipped (the first kind always needs one).
    bool cardNeeded = false;
    /// Second kind: `issued` ("1") and `kind` (1 for a staff member who left, who is then only marked)
    /// are written, and a changed card gives the staff member a new row and number. Otherwise only
    /// `emp_id`, `card_id`, `emp_fname`, `depart_id` and `sex` are written, a row in place.
    bool serviceColumns = true;

    static UploadRules fixedTables() { return {true, true, true, false}; }
};

/// Serials of every staff record (of those in service only when `inServiceOnly`), in staff-number order.
QStringList allStaff(Transaction& sqlca, bool inServiceOnly = false);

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
Tally uploadUnitsSecondKind(Transaction& sqlca, Transaction& clock, const UploadRules& rules = {});
/// The second kind: the staff of `serials` into `Employee` by employee id, and its `join_id` into
/// `kqyhh`; staff who left and a changed card as `rules` say.
Tally uploadStaffSecondKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                            const Progress& progress = {}, const UploadRules& rules = {});

/// Both passes of the upload.
struct UploadResult {
    Tally units;
    Tally staff;
};

/// The units, then the staff, for the kind "ZK" (first) or "XK" (second).
UploadResult upload(const QString& kind, Transaction& sqlca, Transaction& clock, const QStringList& serials,
                    const Progress& progress = {}, const UploadRules& rules = {});

/// The completion message, with what was written and what failed.
QString uploadMessage(const UploadResult& result);

}  // namespace clockdb
}  // namespace pelmo
