#pragma once

#include "base/schema/table_set.h"
#include "runtime/core/value.h"
#include "runtime/db/failure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelmo {

class Transaction;

/// Punches brought from a time-clock software database into the punch tables of a table set (each year's
/// kq_jl<yyyy>, or the fixed kq_kqkjl), one row per staff member and second; a download's punches are stored
/// as one change, all or none. A clock user or source row reaches a staff member only through a link that
/// names exactly one of them; a punch that names nobody is counted, never stored on a guess.
namespace clockdb {

/// One punch read from the clock database, in the order the database gave them.
struct ClockPunch {
    Value userid;   // first kind: the clock user number; second kind: the staff number
    QString rylsh;  // the staff serial it was linked to; empty when none
    QString skrq;   // "yyyymmdd"
    QString sksj;   // "hh:mm:ss"
    QString sn;     // second kind: the source row's id
};

/// What one download did.
struct DownloadResult {
    bool read = false;  // the clock database could be queried
    QString error;      // when not: the database's reason
    QList<ClockPunch> rows;
    int written = 0;      // punches stored
    int present = 0;      // already stored: nothing written
    int unknown = 0;      // no staff member linked to the clock user, or none named
    int notEntitled = 0;  // second kind: the staff member had no card or had left by the punch date
    int failed = 0;       // the punch could not be stored (left waiting in the second kind)
    QString storeError;   // the database refused the download's punches, or a look-up of the run failed:
                          // none of them was stored
    DbFailure failure;    // why, with its kind
};

/// The shift a downloaded punch carries, with the swipes per day of its shift or staff record as they
/// stand: an empty count is stored empty, never as 0.
enum class ShiftRule {
    ScheduleElseStaff,  // the shift the schedule names for the day, else the staff member's own shift and
                        // swipes per day
    ScheduleOnly,       // the shift the schedule names for the day, else none; the staff member's swipes
                        // per day
    Staff,              // the staff member's own shift and swipes per day
};

/// Where the downloads of the two collection windows differ. The defaults are the punch collection
/// window's; the collection window on the fixed tables takes fixedTables().
struct DownloadRules {
    ShiftRule firstKindShift = ShiftRule::ScheduleElseStaff;
    ShiftRule secondKindShift = ShiftRule::ScheduleElseStaff;
    /// Second kind: only rows not yet taken (reader_no not 6) are read, and the rows taken are marked.
    /// Otherwise every row of the period is read and the clock database is left as it is.
    bool marksTaken = true;
    /// Second kind: a row without `emp_id` names the one staff member who carries its `card_id`.
    bool byCard = true;
    /// Second kind: a punch is taken only for a staff member with a card number who is in service or
    /// had not yet left on the punch date. Otherwise for every staff member the row names.
    bool entitledOnly = true;
    /// First kind: the staff record columns a clock user number is looked up in, in this order (see
    /// punch::Batch::serialOfClockUser()).
    QStringList userColumns{QStringLiteral("kqyhh")};
    /// The completion message counts the punches of users linked to nobody also when there are none.
    bool countsUnknown = false;

    /// The fixed tables: the first kind links a user by `ljcs`, which their upload and the central staff
    /// import write, then `xccs`, `jccs`, `ljje`, `xfje`, `ksye`, and last by `kqyhh` where only it links.
    static DownloadRules fixedTables() {
        return {.firstKindShift = ShiftRule::ScheduleOnly,
                .secondKindShift = ShiftRule::Staff,
                .marksTaken = false,
                .byCard = false,
                .entitledOnly = false,
                .userColumns = {QStringLiteral("ljcs"), QStringLiteral("xccs"), QStringLiteral("jccs"),
                                QStringLiteral("ljje"), QStringLiteral("xfje"), QStringLiteral("ksye"),
                                QStringLiteral("kqyhh")},
                .countsUnknown = true};
    }
};

struct DownloadRun {
    Transaction& sqlca;                            // the system's database
    Transaction& clock;                            // connected to the clock database
    QString from;                                  // first day "yyyymmdd", from 00:00:00
    QString to;                                    // last day "yyyymmdd", to 23:59:59
    QString czy;                                   // the operator's name, written with every punch
    std::function<void(const QString&)> progress;  // "i/n" before each row
    TableSet tables = TableSet::Yearly;            // where the punches go
    DownloadRules rules = {};
};

/// First kind: every CHECKINOUT row of the period whose USERID is at least 1. The user is linked to the
/// staff member whose record holds the number in the rules' columns (by default `rs_ygzl.kqyhh`, which is
/// unique); a punch of a user linked to nobody is counted, not stored. The clock database is only read, so
/// a second run over the period finds every punch stored already.
DownloadResult downloadFirstKind(const DownloadRun& run);

/// Second kind: every TimeRecords row of the period (whose reader_no is not 6, when the rules mark taken
/// rows). `emp_id` names the staff serial as a number (six characters with leading zeros); without it, by
/// the rules, the one staff member carrying the row's `card_id` as card number. By the rules, a row is
/// taken only when the staff member has a card number and is in service, or had not yet left on the punch
/// date; and once the punches are committed, the taken rows (stored, or stored already) are marked with
/// reader_no 6 in one change on the clock database, so rows naming nobody, not entitled or not stored
/// stay waiting for a later download.
DownloadResult downloadSecondKind(const DownloadRun& run);

/// The completion message of a download: what was read, stored, found stored and left, or the failure.
QString completionText(const DownloadResult& r, const DownloadRules& rules = {});

}  // namespace clockdb
}  // namespace pelmo
