#pragma once

#include "runtime/core/decimal.h"

#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

/// The statements that settle a bill group (the open and merged bills whose `jzdh` is the group's main
/// bill), shared by the payment window and the member-card checkouts. None of them commits: a settlement
/// runs them in one transaction and commits them together, or rolls all of them back.
namespace pelmo::settlement {

/// A bill number as every window and printout shows it: its last 10 characters (venue, terminal and
/// serial after the day of the month).
QString shownNumber(const QString& cydh);

/// What `qdxh` of a staff member holds once the staff member is idle again (one text wherever it is
/// written or compared).
QString idleMarker();

/// The payment of a group: one `cy_symx` row keyed by the main bill.
struct Payment {
    QString cydh;   // the group's main bill
    QString fsbh;   // payment method (`xt_fkfs`)
    Decimal due;    // `yfje`, and `sjje`: what the group owes is what is kept
    Decimal taken;  // `skje`: what the customer handed over; the rest above `due` is change (`zhje`)
    QString card;   // `zkhm`: the member card charged or credited, empty for none
};
/// Inserts the payment row (`xh` "1", rate 1, change `taken` - `due`, never below 0). False when the
/// statement failed; a second payment of one group fails on the table's key.
bool insertPayment(Transaction& tr, const Payment& payment);

/// How the group is closed.
struct Close {
    QString jzdh;  // the group's main bill
    QString jzbz;  // "7" settled by member card, "8" settled otherwise
    QString jsfs;  // payment method name
    QString jzrq, jzsj;
    QString skjh, skyh, skyxm;   // terminal and operator
    std::optional<QString> hyh;  // the card that paid (member-card settlement); unset keeps the bills' own
    std::optional<QString> bz;   // the note (balance or count text); unset keeps the bills' own
};
/// Settles the group's bills in state "0" or "6" with one statement. Returns the number of bills settled:
/// 0 when the group is no longer open (settled or revoked at another workstation), -1 on failure.
long settleBills(Transaction& tr, const Close& close);

/// Frees the group's position and the staff who served on it: the room (`cy_bfmc`: "VC", current
/// consumption and amount due 0) or, when the positions are staff members, the staff member's `ztbz`
/// "VC"; then every staff member of the venue whose card number stands in `jsbh` of a line of the group
/// becomes idle ("闲", the idle marker). False when a statement failed.
bool releasePosition(Transaction& tr, const QString& ctbm, const QString& th, bool staffPositions,
                     const QString& jzdh);

/// The group's unsettled totals (sums over its bills in state "0" or "6"; null sums read as 0).
struct Totals {
    Decimal xfje, ysje, sjje, fwfje, yhje;
};
/// `except`: a bill left out of the sums (the one whose amounts the caller holds itself). nullopt when
/// the read failed.
std::optional<Totals> groupTotals(Transaction& tr, const QString& jzdh, const QString& except = QString());

}  // namespace pelmo::settlement
