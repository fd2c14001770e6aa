#pragma once

#include "frontdesk/cashier/checkout.h"
#include "frontdesk/cashier/pricing.h"
#include "runtime/core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelmo {
class Session;
class Transaction;
class w_mf_sygl;
}  // namespace pelmo

namespace pelmo::cashier {

/// The confirm action's two cases on the cashier window: printing the position's bill (F6) and checking
/// its bill group out (F7) in cash, by stored-value card or by count card, with the receipts. It works on
/// the window's hidden bill grids (`dw_1`, `dw_2`), its receipt view (`dw_3`) and its settings; the
/// window runs the common ending afterwards.
///
/// Nothing of a checkout is written before the payment is taken: the member, the new prices and the
/// discount spread are kept in the grids and in the plan of the spread, and written in the one
/// transaction that settles the group (with the payment window's or count-card dialog's pending
/// statements, the card charge, the stock posting and the release of the position). That transaction
/// first holds the group to the bills and amounts the payment was planned with: a bill transferred into
/// the group (or an amount changed) at another workstation while the payment was taken writes nothing and
/// the cashier checks out again. A cancelled or failed payment leaves the bills as they were. Only a
/// member's bill is priced again at checkout; a walk-in's bill is settled as it was entered.
class ConfirmAction {
public:
    explicit ConfirmAction(w_mf_sygl& window);

    /// Pending action 6: asks the print dialog, prints the group's receipt on the receipt printer and
    /// marks the main bill's lines printed once it printed; empties the grids. Always true: the common
    /// ending follows.
    bool print();
    /// Pending action 7: the checkout; empties the grids. Always true: the common ending follows (a wrong
    /// member password ends it too, leaving nothing pending).
    bool checkout();
    /// The checkout settled the bill (committed): what fails after it leaves the bill settled.
    bool settled() const { return ll_ok == 1; }

private:
    /// The member card of the bill, or the one given now with its password; false when the password was
    /// refused.
    bool takeMember();
    /// Member, rate and (a member's bill) prices into the grids; the group as it stands, and its totals
    /// with the grids' bill in them.
    void priceBill();
    /// The spread of the discount `ld_xfje` - `ld_ysje`, kept to be written with the settlement; its
    /// shares of the main bill go into the grids, and the points are counted again.
    void planSpread();
    void payCash(const QString& card);
    void payStoredValue();
    void payCountCard();
    /// How a settling change ended; all but Done rolled everything back.
    enum class Settle {
        Done,
        Changed,  // the group is not the one the payment was planned for
        NotOpen,  // the group was settled or revoked meanwhile
        Failed,   // a statement or the commit failed
    };
    /// Holds the group to the bills and amounts it was planned with (its bills in `states` at this
    /// point), then writes the grids and the planned spreads, runs `statements`, posts the stock and
    /// commits; rolls everything back (the dialogs' pending statements too) when one of them fails.
    Settle settle(const QStringList& states, const std::function<bool()>& statements, QString& error);
    /// `settle` with the group's settlement against the bill's card (`how`: stored value or count card),
    /// its payment booked under the method `fsbh`.
    using CardSettle = checkout::CardResult (*)(Transaction&, const checkout::CardSettlement&);
    Settle settleByCard(CardSettle how, const QString& fsbh, checkout::CardResult& result, QString& error);
    /// The name and balance of the bill's card member into `ls_xm` and `ld_ksye`, however the card came to
    /// the bill; false (after saying so) when the bill has no card, no member has it or the read failed.
    bool readCard();
    /// The closing word of a payment that the balance of `card` did not cover and the payment window took:
    /// how the bill was paid and the card it credited.
    QString paidOtherwise(const QString& card);
    /// "结帐失败!!!" with the reason.
    void failed(const QString& error);
    /// The group changed at another workstation while the payment was taken: nothing was written.
    void changedMeanwhile();
    void checkoutReceipt();
    /// The group's receipt on the receipt printer; false (after saying why) when it did not print.
    bool printReceipt(bool bill);
    void clearGrids();

    w_mf_sygl& w;
    Session& s;
    Transaction& sqlca;

    // Values of one run, as the checkout hands them from step to step.
    long ll_ok = 0;
    long ll_op = 0;
    Decimal ld_yhl, ld_ksye, ld_xfje, ld_ysje, ld_ssje;
    Decimal ld_fwfje;  // the group's service charge, named on the receipt
    Value ld_zkl;      // the member's discount as stored
    QString ls_xm, ls_xb, ls_type, ls_note, ls_ksye;
    bool m_cardEntered = false;
    QString m_credited;                  // the card the payment window credited, empty for none
    bool m_paidBelowDue = false;         // the payment information or the card payment took less than due
    QList<checkout::GroupBill> m_group;  // the group's bills as stored when the payment was planned
    QList<pricing::SpreadBill> m_bills;  // the group as the spread shares it out
    QList<pricing::SpreadLine> m_lines;
    QList<pricing::SpreadPlan> m_plans;  // written in order with the settlement
};

}  // namespace pelmo::cashier
