/*
 * Prints a position's bill and takes its payment in cash, from a stored-value card or from a count
 * card. A checkout settles who the member is, prices the group and remembers it as read, asks for
 * the kind of payment, shares the agreed amount out over bills and lines, and hands over to one
 * payment method. The payment methods meet in one settling step, which compares the group with
 * what was remembered before it writes the plan. Dialogs take their input and give their answers
 * through one shared record, so an answer has to be read before the next dialog is prepared.
 * Amounts, card and result flags are members that carry over between steps, so the order of calls
 * matters.
 */
#include "frontdesk/cashier/confirm.h"

#include "base/bills/bill_settlement.h"
#include "base/bills/card_holder.h"
#include "frontdesk/cashier/checkout.h"
#include "frontdesk/cashier/receipt.h"
#include "frontdesk/cashier/w_mf_sygl.h"
#include "runtime/app/session.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"

#include <algorithm>

namespace pelmo::cashier {

namespace {

const QString kTitle = QStringLiteral("系统信息");
// The third wrong password ends the attempt; the first two lead to another prompt.
constexpr int kPasswordTries = 3;

void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }
void stop(const QString& text) { messageBox(kTitle, text, Icon::StopSign, Buttons::OK); }

// A database null becomes an empty string, so callers can test for "no card" or "no name" with
// isEmpty() alone.
QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }

/// "<card>号会员卡结帐成功!!!", a blank line, then the note.
QString cardSuccess(const QString& card, const QString& note) {
    return card + QStringLiteral("号会员卡结帐成功!!!\r\n  \r\n") + note;
}

}  // namespace

ConfirmAction::ConfirmAction(w_mf_sygl& window)
    : w(window), s(window.session<Session>()), sqlca(window.session<Session>().sqlca) {}

// Leaves one empty row in each grid instead of none. The bill number in the window is not touched,
// so only the shown data is dropped.
void ConfirmAction::clearGrids() {
    for (DataView* dw : {w.dw_1, w.dw_2}) {
        dw->reset();
        const long row = dw->insertRow(0);
        if (row > 0) dw->scrollToRow(row);
    }
}

// --- Printing a position's bill ---------------------------------------------------------------------

bool ConfirmAction::print() {
    // Takes over an edit still open in the grid before the bill is looked at.
    w.dw_1->acceptText();
    if (w.is_xfdh.isEmpty() || w.dw_1->getRow() < 1) return true;
    const auto totals = settlement::groupTotals(sqlca, w.is_xfdh).value_or(settlement::Totals{});
    // These members are also what printReceipt() prints, so they have to be set before it runs.
    ld_xfje = totals.xfje;
    ld_ysje = totals.ysje;
    ld_fwfje = totals.fwfje;
    w.is_hyh.clear();
    Decimal fwf;
    Values main;
    // selectInto gives 0 for a row, 100 for none and -1 for a failed statement. Only an open bill
    // is read here; without a row the card stays empty and fwf keeps its initial value.
    if (sqlca.selectInto(
            QStringLiteral("SELECT hyh, fwf, yhl FROM cy_ctxf WHERE cydh = ? AND jzbz IN ('0', '6')"),
            {w.is_xfdh}, main) == 0) {
        w.is_hyh = text(main[0]).trimmed();
        fwf = main[1].toDecimal();
        ld_yhl = main[2].toDecimal();
    }
    // The dialog reads its figures from the shared record and answers in the same record: an empty
    // scode afterwards means that nothing is to be printed.
    str_data& f = s.gs_find;
    f.scode = checkout::amountText(ld_xfje);
    f.sfilter = checkout::amountText(ld_ysje);
    f.sname = fwf.toString(2);
    f.svalue = ld_yhl.toString(2);
    f.wtitle.clear();
    w.openWindow(QStringLiteral("w_cy_dyzdxx"));
    w.wf_receipt_settings();
    if (!s.gs_find.scode.isEmpty() && printReceipt(true)) {
        // Only a bill that came out of the printer counts as printed.
        if (sqlca.execute(QStringLiteral("UPDATE cy_cpxf SET dybz = '1' WHERE cydh = ?"), {w.is_xfdh}) ==
                -1 ||
            sqlca.commit() != 0) {
            // Copied before the rollback, because sqlerrtext describes the latest database action
            // and the rollback is one itself.
            const QString error = sqlca.sqlerrtext;
            sqlca.rollback();
            w.tellDbFailure(QStringLiteral("帐单已经打印，打印标记没有保存!!!"), error);
        }
    }
    clearGrids();
    return true;
}

// Fills and prints the receipt for the current bill number and true means that it was printed. An
// error is reported here, and any other result gives false without a message, so the caller need
// not explain a receipt that was not printed.
bool ConfirmAction::printReceipt(bool bill) {
    DataView& dw = *w.dw_3;
    dw.retrieve({w.is_xfdh});
    receipt::Input in;
    in.layout = dw.dataObject();
    in.kind = bill ? receipt::Kind::Bill : receipt::Kind::Checkout;
    in.gsmc = s.gs_gsmc;
    in.bt0 = w.settings.is_bt0;
    in.bt1 = w.settings.is_bt1;
    in.bz1 = w.settings.is_bz1;
    in.bz2 = w.settings.is_bz2;
    in.bz3 = w.settings.is_bz3;
    in.xfje = ld_xfje;
    in.fwfje = ld_fwfje;
    // The bill shows what is still to be paid, the checkout receipt what was kept. Cash handed
    // over beyond the amount due is not in ld_ssje.
    in.paid = bill ? ld_ysje : ld_ssje;
    in.card = w.is_hyh;
    Values cash;
    // Cash details exist for the receipt only after a cash payment (ll_op 1) that left a cy_symx
    // row; otherwise in.cash stays unset.
    if (!bill && ll_op == 1 &&
        sqlca.selectInto(QStringLiteral("SELECT skje, zhje FROM cy_symx WHERE cydh = ?"), {w.is_xfdh},
                         cash) == 0)
        in.cash = receipt::Cash{cash[0].toDecimal(), cash[1].toDecimal()};
    if (!in.card.isEmpty()) {
        Values m;
        // Nulls count as 0: a czje of 500 with a ksye of 120 prints a balance of 380. Read after
        // the settlement, so a receipt for a card payment shows the balance after the charge.
        if (sqlca.selectInto(QStringLiteral("SELECT COALESCE(czje, 0) - COALESCE(ksye, 0), sycs FROM cy_hyzl "
                                            "WHERE yzbm = ?"),
                             {in.card}, m) == 0) {
            in.balance = m[0].toDecimal();
            in.points = m[1].toDecimal();
        }
    }
    receipt::apply(dw, receipt::texts(in));
    QString error;
    const int printed = receipt::print(dw, w.settings.ii_dyfs, &error);
    if (printed == -1)
        stop((bill ? QStringLiteral("打印出错，帐单没有打印!!!\n")
                   : QStringLiteral("打印出错，结帐单没有打印!!!\n")) +
             error);
    return printed == 1;
}

// --- Checkout ------------------------------------------------------------------------------------------

bool ConfirmAction::checkout() {
    // Has to be emptied first: takeMember() asks for a card only when none is set, so the card of
    // the previous bill would otherwise pass for this one's.
    w.is_hyh.clear();
    w.dw_1->acceptText();
    if (w.is_xfdh.isEmpty() || w.dw_1->getRow() < 1) return true;
    Values header;
    // When no open bill is found (100) the checkout goes on without a card; only a failed
    // statement stops it below.
    if (sqlca.selectInto(
            QStringLiteral("SELECT hyh, zh, yhl FROM cy_ctxf WHERE cydh = ? AND jzbz IN ('0', '6')"),
            {w.is_xfdh}, header) == 0) {
        w.is_hyh = text(header[0]).trimmed();
        ls_xb = text(header[1]);
        ld_yhl = header[2].toDecimal();
    } else if (sqlca.sqlcode == -1) {
        // A bill that cannot be read is not checked out on what the grids hold.
        failed(sqlca.sqlerrtext);
        clearGrids();
        return true;
    }
    // False means that the operator or an error ended the checkout, and the message has already
    // been shown.
    if (!takeMember()) {
        clearGrids();
        return true;
    }
    priceBill();

    DataView* h = w.dw_1;
    // Only the main bill of a group can be checked out, and its cydh equals its jzdh. A bill A
    // transferred to B carries jzdh B and is turned away here.
    if (h->getItemString(1, QStringLiteral("cydh")) != w.is_xfdh ||
        h->getItemString(1, QStringLiteral("jzdh")) != w.is_xfdh) {
        info(QStringLiteral("本台消费已经转帐，不能结帐!!!"));
        clearGrids();
        return true;
    }

    str_data& f = s.gs_find;
    f.scode = checkout::amountText(ld_xfje);
    f.sname = h->getItemDecimal(1, QStringLiteral("fwf")).toString(2);
    f.svalue = h->getItemDecimal(1, QStringLiteral("yhl")).toString(2);
    // The amount due goes in twice: sfilter comes back as the amount due, wtitle as the amount
    // received. Left alone, both are equal and the bill is paid in full.
    f.sfilter = checkout::amountText(ld_ysje);
    f.wtitle = checkout::amountText(ld_ysje);
    f.sfind = w.is_hyh;
    w.openWindow(QStringLiteral("w_cy_jzfkxx"));
    // "1" is cash, "2" stored value, "3" count card; empty means that the dialog was cancelled.
    // Copied now, because the payment methods reuse the record for their own dialogs.
    const QString kind = s.gs_find.scode;
    if (kind.isEmpty()) {
        clearGrids();
        return true;
    }
    const auto due = checkout::parseAmount(s.gs_find.sfilter);
    const auto received = checkout::parseAmount(s.gs_find.wtitle);
    // An amount due that is no number leaves the computed one in force, and a received amount that
    // is no number counts as full payment.
    if (due) ld_ysje = *due;
    ld_ssje = received.value_or(ld_ysje);
    // With 200 due, 180 received makes both amounts 180 and sets the flag below; 300 received
    // leaves both at 200 with 100 in change.
    const checkout::Agreed agreed = checkout::agree(ld_ysje, ld_ssje);
    // Compared before ld_ysje is overwritten. An amount due that was lowered in the dialog itself,
    // say from 200 to 190 with 190 received, is the new amount due and does not count as paid
    // below it.
    m_paidBelowDue = agreed.ysje < ld_ysje;
    ld_ysje = agreed.ysje;
    ld_ssje = agreed.ssje;
    // Must precede the payment: the settlement applies this plan and saves the grids it fills in.
    planSpread();

    if (kind == u"1")
        payCash(QString());
    else if (kind == u"2")
        payStoredValue();
    else if (kind == u"3")
        payCountCard();
    // The count card (ll_op 3) prints its own receipt, and ll_ok is set only after a completed
    // settlement.
    if (ll_ok == 1 && (ll_op == 1 || ll_op == 2)) checkoutReceipt();
    clearGrids();
    return true;
}

// Makes sure the bill's member is known, and returns false when the checkout must stop. A bill
// that already carries a card passes at once, without a password prompt and without its member row
// being read; m_cardEntered records that difference for priceBill().
bool ConfirmAction::takeMember() {
    m_cardEntered = false;
    if (!w.is_hyh.isEmpty()) return true;
    str_data& f = s.gs_find;
    // Emptied so that a value left by an earlier dialog is not taken for a card number.
    f.scode.clear();
    w.openWindow(QStringLiteral("w_cy_hykh"));
    const QString card = f.scode.trimmed();
    if (card.isEmpty()) return true;
    w.is_hyh = card;
    m_cardEntered = true;
    Values m;
    Value stored;
    QString hylx;
    const long found =
        sqlca.selectInto(QStringLiteral("SELECT xm, xb, mm, COALESCE(czje, 0) - COALESCE(ksye, 0), xfzk, "
                                        "hylx, bz FROM cy_hyzl WHERE yzbm = ?"),
                         {card}, m);
    if (found == -1) {
        failed(sqlca.sqlerrtext);
        return false;
    }
    if (found == 100) {
        // A card no member has is no member of the bill: checked out without one, or not at all.
        w.is_hyh.clear();
        m_cardEntered = false;
        // Answering yes goes on as a bill without a member; any other answer ends the checkout.
        return messageBox(kTitle, unknownCardText(card) + QStringLiteral("，需要不用会员卡结帐吗？"),
                          Icon::Question, Buttons::YesNo, 2) == 1;
    }
    ls_xm = text(m[0]);
    ls_xb = text(m[1]);
    stored = m[2];
    ld_ksye = m[3].toDecimal();
    // Kept as a Value, so that a null discount reaches checkoutRate() as "none" instead of as a
    // number.
    ld_zkl = m[4];
    hylx = text(m[5]);
    ls_note = text(m[6]);
    if (!stored.isNullOrEmpty()) {
        // Has no end condition of its own: it is left by a matching password, by an empty entry,
        // which gives up at once, or by the last wrong try.
        for (int tries = 1;; ++tries) {
            f.scode.clear();
            f.sname = card;
            w.openWindow(QStringLiteral("w_cy_hymm"));
            const QString typed = f.scode;
            f.scode.clear();  // the password does not stay in the shared record
            // A match can commit on its own, when a plain stored password is replaced by its hash.
            // That is why the check belongs before the settlement writes anything: a commit in the
            // middle would keep half of it.
            if (!typed.isEmpty() && checkout::checkMemberPassword(sqlca, card, stored, typed)) break;
            if (typed.isEmpty() || tries == kPasswordTries) {
                info(QStringLiteral("密码错误，不能用此会员卡结帐!!!"));
                return false;
            }
            info(QStringLiteral("密码错误，请重新输入!!!"));
        }
    }
    // Turns the member's type code into its display name for the header; without a matching row
    // ls_type stays as it was.
    if (const auto v = sqlca.selectValue(QStringLiteral("SELECT mc FROM xt_dmb WHERE xm = ? AND bm = ?"),
                                         {QStringLiteral("会员类别"), hylx}))
        ls_type = text(*v);
    return true;
}

// Prices the bill in the grids and collects the whole group for the spread and for the later
// comparison. Writes only to the grids and members; the database follows in settle().
void ConfirmAction::priceBill() {
    DataStore& header = *w.dw_1->dataStore();
    DataStore& lines = *w.dw_2->dataStore();
    if (!w.is_hyh.isEmpty()) {
        header.setItem(1, QStringLiteral("hyh"), w.is_hyh);
        // ls_xb holds the header's own zh when the bill came with a card, or the member's xb when
        // the card was just entered, so a card already on the bill leaves this field unchanged.
        header.setItem(1, QStringLiteral("zh"), ls_xb);
        // A member discount of 85 gives 0.85; a member without a usable one leaves the bill at its
        // own rate ld_yhl.
        header.setItem(1, QStringLiteral("yhl"), checkout::checkoutRate(ld_zkl, ld_yhl).rounded(2));
        // Only a card entered in this checkout had its member row read. For a card already on the
        // bill these fields would be overwritten with values that were never loaded.
        if (m_cardEntered) {
            header.setItem(1, QStringLiteral("tdh"), ls_type);
            header.setItem(1, QStringLiteral("gkxm"), ls_xm);
            header.setItem(1, QStringLiteral("bz"), ls_note);
        }
    }
    // The empty line a bill without lines is shown with is no line of the bill.
    for (long r = lines.rowCount(); r >= 1; --r)
        if (lines.getItem(r, QStringLiteral("cpbm")).isNullOrEmpty() &&
            lines.getItemStatus(r, QString()) != ItemStatus::NotModified &&
            lines.getItemStatus(r, QString()) != ItemStatus::DataModified)
            lines.deleteRow(r);
    // Only a member's bill is priced again; a walk-in's lines keep the prices and times they were sold at.
    if (!w.is_hyh.isEmpty()) w.wf_xsje();

    // The group as it stands now, before its totals are summed: the settlement holds it to this.
    DataStore bills(QStringLiteral("d_cy_ctxf_s1"));
    DataStore groupLines(QStringLiteral("d_mf_cpxf_s"));
    bills.setTransObject(&sqlca);
    groupLines.setTransObject(&sqlca);
    bills.retrieve({w.is_xfdh});
    // Holds the amounts as stored, not as just priced. If this bill is stored with 100 due and now
    // priced at 85, the plan remembers 100, because the database still holds 100 when holdGroup()
    // compares.
    m_group.clear();
    for (long r = 1; r <= bills.rowCount(); ++r)
        m_group << checkout::GroupBill{bills.getItemString(r, QStringLiteral("cydh")),
                                       bills.getItem(r, QStringLiteral("xfje")),
                                       bills.getItem(r, QStringLiteral("ysje"))};

    // The group's totals: the other bills as stored, this one as priced now.
    const auto others = settlement::groupTotals(sqlca, w.is_xfdh, w.is_xfdh).value_or(settlement::Totals{});
    // This bill was left out of the sum above and is added from the grid: others at 200 and this
    // one priced at 85 make 285. Summing it from the table as well would count it twice.
    ld_xfje = others.xfje + header.getItemDecimal(1, QStringLiteral("xfje"));
    ld_ysje = others.ysje + header.getItemDecimal(1, QStringLiteral("ysje"));
    ld_fwfje = others.fwfje + header.getItemDecimal(1, QStringLiteral("fwfje"));

    // The group as the spread shares it out, in the order of its bills and lines.
    groupLines.retrieve({w.is_xfdh});
    m_bills.clear();
    m_lines.clear();
    // This bill's stored amounts are replaced by the priced ones, so that the shares add up to the
    // totals computed above.
    for (const pricing::SpreadBill& b : pricing::spreadBills(bills))
        m_bills << (b.cydh == w.is_xfdh
                        ? pricing::SpreadBill{b.cydh,
                                              pricing::Num::of(header.getItem(1, QStringLiteral("xfje"))),
                                              pricing::Num::of(header.getItem(1, QStringLiteral("ysje"))),
                                              pricing::Num::of(header.getItem(1, QStringLiteral("fwfje")))}
                        : b);
    // The stored lines of this bill are skipped because the grid's lines, with their new prices,
    // are added after the loop.
    for (const pricing::SpreadLine& l : pricing::spreadLines(groupLines))
        if (l.cydh != w.is_xfdh) m_lines << l;
    m_lines << pricing::spreadLines(lines);
    // The grid's lines were appended last, so sorting puts them back in place: with B1 on screen,
    // B2/1, B1/1, B1/2 becomes B1/1, B1/2, B2/1.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const pricing::SpreadLine& a, const pricing::SpreadLine& b) {
                         return a.cydh != b.cydh ? a.cydh < b.cydh : a.xh < b.xh;
                     });
}

// Shares the current ld_ysje out over the group and copies this bill's part into the grids. Needs
// the totals, bills and lines from priceBill() and an up-to-date m_paidBelowDue.
void ConfirmAction::planSpread() {
    const pricing::SpreadPlan plan =
        pricing::planSpread(pricing::Num(ld_xfje), pricing::Num(ld_ysje), m_bills, m_lines, m_paidBelowDue);
    // Added, not replaced: a stored-value payment plans a second time after its dialog, and
    // settle() applies the plans in this order.
    m_plans << plan;
    DataStore& header = *w.dw_1->dataStore();
    DataStore& lines = *w.dw_2->dataStore();
    // A bill paid below its amount due keeps that amount due and holds what it pays as its actual amount.
    for (const pricing::BillShare& b : plan.bills)
        if (b.cydh == w.is_xfdh) {
            header.setItem(1, plan.paidBelowDue ? QStringLiteral("sjje") : QStringLiteral("ysje"), b.ysje);
            header.setItem(1, QStringLiteral("yhje"), b.yhje);
        }
    // Shares of other bills have no row in the grids and reach the database through applySpread()
    // alone. A line of this bill is found by xh and cpbm together.
    for (const pricing::LineShare& l : plan.lines) {
        if (l.cydh != w.is_xfdh) continue;
        for (long r = 1; r <= lines.rowCount(); ++r)
            if (lines.getItemString(r, QStringLiteral("xh")) == l.xh &&
                lines.getItemString(r, QStringLiteral("cpbm")) == l.cpbm)
                lines.setItem(r, QStringLiteral("zkje"), l.zkje);
    }
    w.wf_jfje();
}

// The one way into the database for all three kinds of payment. Compares the group first, then
// runs the spread, the caller's own statements and the stock step within one save together with
// both grids. Anything but Done means the payment did not go through; `error` carries the database
// text.
ConfirmAction::Settle ConfirmAction::settle(const QStringList& states,
                                            const std::function<bool()>& statements, QString& error) {
    const checkout::GroupCheck group = checkout::holdGroup(sqlca, w.is_xfdh, m_group, states);
    if (group != checkout::GroupCheck::AsPlanned) {
        // Taken before the rollback, which would otherwise replace the text of the statement that
        // failed.
        error = sqlca.sqlerrtext;
        sqlca.rollback();
        if (group == checkout::GroupCheck::Changed) return Settle::Changed;
        return group == checkout::GroupCheck::NotOpen ? Settle::NotOpen : Settle::Failed;
    }
    const SaveOutcome r = saveStep(sqlca, {w.dw_1->dataStore(), w.dw_2->dataStore()}, [&] {
        // Applied in the order they were planned, so the last plan has the final word. The first
        // failure ends the save.
        for (const pricing::SpreadPlan& plan : m_plans)
            if (!pricing::applySpread(sqlca, plan)) return false;
        // A group that consumed nothing shares out no payment: its main bill holds what was paid.
        if (m_paidBelowDue &&
            (m_plans.isEmpty() || m_plans.last().outcome != pricing::SpreadPlan::Outcome::Spread) &&
            (sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET sjje = 0 WHERE jzdh = ? AND cydh <> ?"),
                           {w.is_xfdh, w.is_xfdh}) == -1 ||
             sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET sjje = ? WHERE cydh = ?"),
                           {ld_ysje, w.is_xfdh}) == -1))
            return false;
        // The stock step comes last and is skipped when the payment statements refuse, for
        // instance because the card's balance is short.
        return statements() && w.wf_spkc();
    });
    error = r.error;
    return r.ok ? Settle::Done : Settle::Failed;
}

// Runs settle() with one of the two card settlements as its statements. `result` tells why a card
// was refused, which the returned value alone cannot.
ConfirmAction::Settle ConfirmAction::settleByCard(CardSettle how, const QString& fsbh,
                                                  checkout::CardResult& result, QString& error) {
    // Filled by position: the values must stay in the order of CardSettlement's members. Most are
    // strings, so two swapped ones would still compile. `paid` is set only for a payment below the
    // amount due; otherwise the group pays what its bills carry.
    const checkout::CardSettlement card{w.is_xfdh,
                                        w.is_hyh,
                                        fsbh,
                                        w.is_xfrq,
                                        w.is_xfsj,
                                        w.is_skjh,
                                        s.gs_pcode,
                                        s.gs_pname,
                                        w.id_jfje,
                                        w.is_ctbm,
                                        w.is_th,
                                        w.settings.is_twlb == u"1",
                                        w.settings.is_fkfs,
                                        m_paidBelowDue ? std::optional<Decimal>(ld_ysje) : std::nullopt};
    // Unlike cash, a card payment settles the bills inside its own statements, so at the
    // comparison they still stand in the open states.
    const Settle done = settle(
        {QStringLiteral("0"), QStringLiteral("6")},
        [&] {
            result = how(sqlca, card);
            return result.outcome == checkout::CardResult::Settled;
        },
        error);
    // settle() sees only that the statements returned false and reports Failed. The card's outcome
    // brings back the real reason; if the statements never ran, it is still the initial Failed.
    if (done == Settle::Failed && result.outcome == checkout::CardResult::NotOpen) return Settle::NotOpen;
    return done;
}

void ConfirmAction::failed(const QString& error) { w.tellDbFailure(QStringLiteral("结帐失败!!!"), error); }

void ConfirmAction::changedMeanwhile() { stop(QStringLiteral("帐单已经改变，请重新结帐!!!")); }

// Takes the payment in cash. `card` is offered to the dialog as the member to credit and may be
// empty; the dialog's answer decides.
void ConfirmAction::payCash(const QString& card) {
    str_data& f = s.gs_find;
    f.scode = w.is_xfdh;
    f.sname = w.is_xfdh;
    f.sfilter = card;
    f.svalue = checkout::amountText(ld_ysje);
    w.openWindow(QStringLiteral("w_cy_jzsk"));
    // The dialog works in the same transaction, so whatever it left pending has to be undone when
    // it was not confirmed.
    if (f.scode != u"OK") {
        sqlca.rollback();
        return;
    }
    const QString credited = f.sfilter.trimmed();
    m_credited = credited;
    // The credited card becomes the bill's card, which is also the one the receipt prints with its
    // balance and points.
    if (!credited.isEmpty()) w.is_hyh = credited;
    QString error;
    // The payment window has settled the group's bills ("8") in this change.
    const Settle done = settle(
        {QStringLiteral("8")},
        [&] {
            // Without a card there is nothing to credit, and that counts as success; a false here
            // would stop the whole settlement.
            return credited.isEmpty() ||
                   checkout::creditMember(sqlca, credited, ld_ysje, w.id_jfje, w.is_xfrq, w.is_xfsj);
        },
        error);
    if (done == Settle::Changed) return changedMeanwhile();
    if (done == Settle::NotOpen) return stop(QStringLiteral("帐单已经结帐或撤消，不能结帐!!!"));
    if (done != Settle::Done) return failed(error);
    ll_op = 1;
    ll_ok = 1;
}

// Reads name and balance afresh for the payment dialogs and reports any reason to stop by itself,
// so callers simply return on false. The settlement reads the balance again, as it can change
// while the dialog is open.
bool ConfirmAction::readCard() {
    if (w.is_hyh.isEmpty()) {
        info(QStringLiteral("无效的会员卡号，不能结帐!!!"));
        return false;
    }
    CardHolder holder;
    const long found = readCardHolder(sqlca, w.is_hyh, holder);
    if (found == -1) {
        failed(sqlca.sqlerrtext);
        return false;
    }
    if (found == 100) {
        info(unknownCardText(w.is_hyh) + QStringLiteral("，不能用会员卡结帐!!!"));
        return false;
    }
    ls_xm = holder.name;
    ld_ksye = holder.balance;
    return true;
}

// Charges the member's stored value, and falls back to cash when the balance does not cover the
// amount.
void ConfirmAction::payStoredValue() {
    if (!readCard()) return;
    str_data& f = s.gs_find;
    f.wtitle = checkout::amountText(ld_ysje);
    f.scode = w.is_hyh;
    f.sname = ls_xm;
    f.svalue = checkout::amountText(ld_ksye);
    f.sfilter = checkout::amountText(ld_ysje);
    f.stable = checkout::amountText(ld_xfje);
    w.openWindow(QStringLiteral("w_cy_hyfkxx"));
    if (f.scode.isEmpty()) return info(QStringLiteral("已经取消了会员卡结帐的操作!!!"));
    // The card that pays is the bill's card.
    if (f.scode.trimmed() != w.is_hyh)
        return info(QStringLiteral("刷卡卡号不是本帐单的会员卡号，不能结帐!!!"));
    const auto due = checkout::parseAmount(f.sfilter);
    const auto charged = checkout::parseAmount(f.wtitle);
    if (due) ld_ysje = *due;
    if (charged) ld_ssje = *charged;
    // With 200 due, a charge of 150 lowers both amounts to 150; a charge of 250 leaves both at
    // 200.
    if (charged && *charged != ld_ysje) {
        const checkout::Agreed agreed = checkout::agree(ld_ysje, *charged);
        // Only ever set here, never cleared: a reduction already agreed in checkout() must survive
        // a dialog that changes nothing.
        if (agreed.ysje < ld_ysje) m_paidBelowDue = true;
        ld_ysje = agreed.ysje;
        ld_ssje = agreed.ssje;
    }
    // The dialog may have changed the amount due, so the shares are worked out again before
    // settling.
    planSpread();

    checkout::CardResult result;
    QString error;
    const Settle done = settleByCard(checkout::settleStoredValue, w.settings.is_hyfk, result, error);
    if (done == Settle::Done) {
        // This is the balance before the charge; the note holds the figures before and after it.
        ld_ksye = result.balance;
        ls_ksye = result.note;
        ll_op = 2;
        ll_ok = 1;
        return info(cardSuccess(w.is_hyh, ls_ksye));
    }
    if (done == Settle::Changed) return changedMeanwhile();
    if (done == Settle::NotOpen) return stop(QStringLiteral("帐单已经结帐或撤消，不能结帐!!!"));
    // A short balance also arrives as Failed, since the card's statements refused. Only the
    // outcome separates it from a database error.
    if (result.outcome != checkout::CardResult::Short) return failed(error);

    info(QStringLiteral("卡上余额只有%1，不足%2，请用现金结帐!!!")
             .arg(checkout::amountText(result.balance), checkout::amountText(result.amount)));
    ld_ysje = result.amount;
    // Copied because payCash() can put the credited card into w.is_hyh, while the closing message
    // must name the card that was short.
    const QString card = w.is_hyh;
    payCash(card);
    if (ll_ok == 1) info(paidOtherwise(card));
}

// Words the message after a short card was replaced by another payment. The method's name is read
// back from the settled bill, with cash as the wording when none is stored. The credited card can
// differ from the short one and is named separately.
QString ConfirmAction::paidOtherwise(const QString& card) {
    const auto method =
        sqlca.selectValue(QStringLiteral("SELECT jsfs FROM cy_ctxf WHERE cydh = ?"), {w.is_xfdh});
    QString said = QStringLiteral("%1号会员卡余额不足，本单已用%2结帐成功!!!")
                       .arg(card, method && !method->isNullOrEmpty() ? method->toString().trimmed()
                                                                     : QStringLiteral("现金"));
    if (!m_credited.isEmpty()) said += QStringLiteral("\r\n  \r\n消费和积分已记入%1号会员卡").arg(m_credited);
    return said;
}

void ConfirmAction::payCountCard() {
    if (!readCard()) return;
    str_data& f = s.gs_find;
    f.scode = w.is_hyh;
    f.sname = w.is_xfdh;
    f.svalue = checkout::amountText(ld_ksye);
    f.sfilter = checkout::amountText(ld_ysje);
    f.wtitle = checkout::amountText(ld_ysje);
    w.openWindow(QStringLiteral("w_mf_hyxf"));
    // The dialog marks the used items in this same transaction, so leaving it without "OK" must
    // roll those marks back.
    if (f.scode != u"OK") {
        sqlca.rollback();
        return info(QStringLiteral("已经取消了会员卡结帐的操作!!!"));
    }
    checkout::CardResult result;
    QString error;
    const Settle done = settleByCard(checkout::settleCountCard, w.settings.is_qqfk, result, error);
    if (done == Settle::Changed) return changedMeanwhile();
    if (done == Settle::NotOpen) return stop(QStringLiteral("结帐失败!!!\n帐单已经结帐或撤消!!!"));
    if (done != Settle::Done) return failed(error);
    // The value 3 keeps checkout() from printing the ordinary receipt after this one.
    ll_op = 3;
    ll_ok = 1;
    ls_ksye = result.note;
    info(QStringLiteral("共选择了 %1 个消费项目结帐完毕!!!").arg(result.used));
    w.wf_receipt_settings();
    // With the setting at "1" the operator is asked first; with any other value the receipt prints
    // without a question.
    if (w.settings.is_dysj == u"1" &&
        messageBox(kTitle, cardSuccess(w.is_hyh, ls_ksye) + QStringLiteral("\r\n\r\n需要打印结帐单吗？"),
                   Icon::Question, Buttons::YesNo, 1) != 1)
        return;
    // The count-card receipt has its own layout for this one print; the configured one comes back after.
    DataView& dw = *w.dw_3;
    const QString configured = dw.dataObject();
    dw.setDataObject(receipt::countCardLayout());
    dw.setTransObject(&sqlca);
    dw.retrieve({w.is_xfdh});
    // The total is rebuilt from the result: 2 items used and 3 left print as 5, 2 and 3.
    receipt::apply(
        dw, receipt::countCardTexts({s.gs_gsmc, w.settings.is_bz1, w.settings.is_bz2, w.settings.is_bz3,
                                     w.is_hyh, result.used + result.left, result.used, result.left,
                                     w.settings.is_bt0, w.settings.is_bt1}));
    QString printError;
    if (receipt::print(dw, w.settings.ii_dyfs, &printError) == -1)
        stop(QStringLiteral("打印出错，结帐单没有打印!!!\n") + printError);
    // Reached after a failed print as well, so the next ordinary receipt never comes out in the
    // count-card layout.
    dw.setDataObject(configured);
    dw.setTransObject(&sqlca);
}

// Asks first when the setting is "1", as the count card does. The payment is already complete
// here, so declining or a printer error changes nothing about it.
void ConfirmAction::checkoutReceipt() {
    w.wf_receipt_settings();
    if (w.settings.is_dysj == u"1" &&
        messageBox(kTitle, QStringLiteral("需要打印结帐单吗？"), Icon::Question, Buttons::YesNo, 1) != 1)
        return;
    printReceipt(false);
}

}  // namespace pelmo::cashier
