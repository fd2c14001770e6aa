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
/// counted, and the walk goes on. A staff member's clock user is linked through one column of `rs_ygzl`
/// (`kqyhh`, or `ljcs` by the fixed tables' rules), written after the clock's commit; one user is linked to
/// one staff member: another record that holds the number loses it in the same change (and the unique
/// index of `kqyhh` refuses a second holder).
namespace clockdb {

/// What one pass did, for the completion message.
struct Tally {
    int added = 0;    // rows written new in the clock's database
    int updated = 0;  // rows rewritten there
    int skipped = 0;  // rows the rules leave out (no number, no card, no parent unit)
    int failed = 0;   // rows a statement refused: nothing of theirs was kept
    /// Staff left out (and counted as skipped) because a staff member before them in the run has their
    /// badge number, as "name(staff number)".
    QStringList shared;
    /// Staff left out (and counted as skipped) because they have no card number, as "name(staff number)".
    QStringList noCard;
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
    /// The staff record column that takes the clock's number of a staff member (`USERID`, `join_id`).
    QString linkColumn = QStringLiteral("kqyhh");
    /// First kind: the badge number is the serial, so no two staff share one. Otherwise it is the one the
    /// clock software reads: "2" when the padded card number begins with six zeros, else "1", then the
    /// serial's last four characters (see cardClassBadge()).
    bool badgeIsSerial = true;
    /// First kind: an empty mobile or phone number is sent as "0", an empty address and a code no code
    /// list names as "无". Otherwise each is sent as it stands.
    bool placeholders = true;

    /// The collection window on the fixed tables: what its clock software reads, the link in `ljcs`.
    static UploadRules fixedTables() {
        return {.inServiceOnly = true,
                .departUnderParent = true,
                .cardNeeded = true,
                .serviceColumns = false,
                .linkColumn = QStringLiteral("ljcs"),
                .badgeIsSerial = false,
                .placeholders = false};
    }
};

/// Serials of every staff record (of those in service only when `inServiceOnly`), in staff-number order.
QStringList allStaff(Transaction& sqlca, bool inServiceOnly = false);

/// The clock's badge number of a staff member: the serial itself, so no two staff share one and a
/// badge read back names its staff member.
QString badgeNumber(const QString& rylsh);
/// The badge number as the first kind's clock software reads it: "2" when the card number, padded with
/// zeros to ten characters, begins with six zeros ("1" otherwise), then the last four characters of the
/// serial, padded with zeros to four. Serials that end alike with cards of one class share it.
QString cardClassBadge(const QString& rylsh, const QString& ygkh);
/// The second kind's employee id: the serial without blanks around it, for the same reason (the fixed
/// tables' download reads `emp_id` back as the serial, padded with zeros to six).
QString employeeId(const QString& rylsh);
/// A number trimmed and filled with leading "0" up to `width` characters (a longer one stays).
QString zeroPadded(const QString& value, int width);

/// The first kind: companies, departments, sections and teams into `DEPARTMENTS` by name, each under
/// the row named like its parent; department 1 takes the first company's name unless a row has it.
Tally uploadUnitsFirstKind(Transaction& sqlca, Transaction& clock);
/// The first kind: the staff of `serials` (in that order) into `USERINFO`, each found by its badge
/// number, and its `USERID` into the rules' link column. Staff without a number or a card are skipped,
/// and so is one whose badge number a staff member before him in the run has (Tally::shared).
Tally uploadStaffFirstKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                           const Progress& progress = {}, const UploadRules& rules = {});

/// The second kind: departments, sections and teams into `Departs` by name; the company's name into
/// the row of its name or, failing that, row "0".
Tally uploadUnitsSecondKind(Transaction& sqlca, Transaction& clock, const UploadRules& rules = {});
/// The second kind: the staff of `serials` into `Employee` by employee id, and its `join_id` into the
/// rules' link column; staff who left and a changed card as `rules` say.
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
