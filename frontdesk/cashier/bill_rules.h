#pragma once

#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

/// The cashier's bill rules that need no window: finding a position's open bill, the shift and the
/// time-slot rates of a moment, opening a bill under a fresh number, moving a bill onto another, revoking
/// a position's consumption and the repair of bills and positions when the cashier opens. The changes
/// each run in one transaction on the given connection, committed when every statement succeeded and
/// rolled back otherwise.
namespace pelmo::cashier {

/// Date "yyyymmdd" and time "hh:mm:ss" of a moment.
struct Stamp {
    QString date;
    QString time;
    /// "hhmm", the form the shift and time-slot tables keep.
    QString hhmm() const { return time.left(2) + time.mid(3, 2); }
    static Stamp of(const QDateTime& t);
};

/// The database server's time (the workstation's when the server gives none), through the one clock.
Stamp serverStamp(Transaction& tr);

/// The open bill (state "0") of a position at a venue; `cydh` empty when there is none, or when the read
/// failed (`failed`, the transaction's status says why). Two venues may use the same position codes, so
/// the venue is part of the search.
struct OpenBill {
    QString cydh;
    QString hyh;
    QString zh;
    Decimal ysje;
    bool failed = false;
    bool found() const { return !cydh.isEmpty(); }
};
OpenBill findOpenBill(Transaction& tr, const QString& venue, const QString& th);

/// Whether `hhmm` lies within [start, end], both ends included. A span whose start comes after its end
/// runs past midnight: from start to the end of the day and from the day's start to end.
bool inSpan(const QString& hhmm, const QString& start, const QString& end);

/// The shift of the venue at `hhmm` (`cy_bcsj`); "01" when none matches.
QString shiftAt(Transaction& tr, const QString& venue, const QString& hhmm);

/// Service-charge and discount rate of the venue's time slot at `hhmm` (`cy_yhbz`); 0 when none.
struct Rates {
    Decimal fwf;
    Decimal yhl;
};
Rates slotRates(Transaction& tr, const QString& venue, const QString& hhmm);
/// The bill's rate: the slot's when it lies strictly between 0 and 1, else the venue's.
Decimal chooseRate(const Decimal& slot, const Decimal& venue);

/// The first 12 characters of the bill numbers of a day, venue and terminal: "MF", the date as yymmdd,
/// two characters of the venue and two of the terminal. A code shorter than two characters is
/// left-padded with "0", so every prefix has 12 characters (an empty terminal gives "00").
QString billPrefix(const QString& yyyymmdd, const QString& venue, const QString& terminal);
/// The bill number after `greatest` (null or empty: the first of the prefix), "MF...0001" style; null
/// when the day's four-digit serials are used up.
Value nextBillNumber(const QString& prefix, const Value& greatest);

/// What a new bill header carries besides its number.
struct NewBill {
    QString ctbm, skjh, skyh, skyxm, th, mc;
    Stamp opened;
    QString bcbh;
    Decimal fwf, yhl, zdxf;
    QString fwyh, fwyxm;             // staff card number and name of a staff position
    QString hyh, tdh, gkxm, zh, bz;  // member card, type name, name, gender, note
};

struct OpenResult {
    enum Outcome { Opened, Taken, Failed } outcome = Failed;
    QString cydh;   // the new number (Opened)
    QString error;  // the database's reason (Failed)
};
/// Opens the bill: checks once more, under a lock on the position, that the position of the venue has
/// no open bill; inserts the header (state "0", its own settlement number, amounts 0, one guest) under
/// the next number of its prefix; marks the position occupied ("OC", for a room with its arrival date
/// and time; `staffTiles`: the staff member's `ztbz`); commits. Two workstations never share a number,
/// and a second bill on one position is refused with Taken.
OpenResult openBill(Transaction& tr, const NewBill& bill, bool staffTiles);

/// Frees a position: `cy_fwyk.ztbz` (staff tiles) or `cy_bfmc.zt00` "VC"; `clearArrival` also empties a
/// room's `ddrq` and `ddsj`. Runs inside the caller's transaction; false when the statement failed.
bool freePosition(Transaction& tr, const QString& venue, const QString& th, bool staffTiles,
                  bool clearArrival);

/// An open bill of the venue as the transfer's target: number, position and name; not found also when
/// the read failed (`failed`).
struct TransferTarget {
    QString cydh, th, mc;
    bool failed = false;
    bool found() const { return !cydh.isEmpty(); }
};
TransferTarget findTransferTarget(Transaction& tr, const QString& venue, const QString& cydh);

struct ChangeResult {
    enum Outcome { Done, Refused, Failed } outcome = Failed;
    QString error;
};
/// Moves the open bill `source` of position `sourceTh` onto the open bill `target` of the same venue:
/// the target's `zzje` grows by the source's amount due and the amounts moved into the source before,
/// its note gets " <th>号转帐,帐号:<source>" (cut to 100 characters); the source and every bill merged
/// into it point to the target (`jzdh`) in state "6", the source with the operator and the note
/// "转入<target th>号,帐号:<target>"; the source position is freed (a room's arrival emptied). Refused,
/// changing nothing, when the target is no open bill of the venue, is the source, or the source is no
/// longer open.
ChangeResult transferBill(Transaction& tr, const QString& venue, const QString& source,
                          const QString& sourceTh, const TransferTarget& target, const QString& skyh,
                          const QString& skyxm, bool staffTiles);

/// Revokes the bill group `cydh` (the open and merged headers whose `jzdh` is `cydh`: state "9" with
/// the date and time) and frees the position. Settled bills are never touched. Refused when the group
/// has no open header any more.
ChangeResult revokeBill(Transaction& tr, const QString& venue, const QString& cydh, const QString& th,
                        const Stamp& at, bool staffTiles);

/// The repair when the cashier opens: headers and lines without a bill number are deleted; a merged
/// header of the venue that names itself is open again; a free room of the venue with an open bill is
/// occupied again. Each statement is committed on its own; a failed one is rolled back and the next runs,
/// unless the database as a whole failed (unreachable, busy, ...): then the repair stops there and
/// returns false, the transaction's failure saying why.
bool repairBills(Transaction& tr, const QString& venue);

}  // namespace pelmo::cashier
