/*
 * Takes the money for a bill group and writes the settlement as one pending transaction. open()
 * keeps the group number and the payable amount in `m_jzdh` and `m_due`, and the later steps work
 * from these rather than from `gs_find`. cb_f8_clicked() checks the amount and the card, then
 * calls settle(), which closes the bills, inserts the payment and releases the position, in that
 * order. Any failure in settle() rolls back and leaves the window open. Success only answers "OK",
 * without a commit.
 */
#include "base/bills/w_cy_jzsk.h"

#include "base/bills/bill_settlement.h"
#include "base/functions/f_resize.h"
#include "base/settings/system_settings.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/inifile.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"

namespace pelmo {

w_cy_jzsk::w_cy_jzsk(Session& session, QWidget* parent)
    : w_cy_amounts(session, QStringLiteral("收款"), parent) {
    sle_dh = addField(QStringLiteral("sle_dh"), QStringLiteral("单    号:"), QString(), false);
    sle_ysje = addField(QStringLiteral("sle_ysje"), QStringLiteral("应收金额:"), QString(), false);
    sle_ssje = addField(QStringLiteral("sle_ssje"), QStringLiteral("实收金额:"), QString(), false);
    sle_skje = addField(QStringLiteral("sle_skje"), QStringLiteral("收款金额:"), QString(), true);
    sle_zhje = addField(QStringLiteral("sle_zhje"), QStringLiteral("找    零:"), QString(), false);
    sle_hyh = addField(QStringLiteral("sle_hyh"), QStringLiteral("会员卡号:"), QString(), true);
    cb_f8 =
        addButton(QStringLiteral("cb_f8"), QStringLiteral("确定_F8"), vk::F8, [this] { cb_f8_clicked(); });
    cb_esc = addButton(QStringLiteral("cb_esc"), QStringLiteral("取消_Esc"), 0, [this] { cb_esc_clicked(); });
    setCancelButton(cb_esc);
    // Recomputes the change while the cashier types.
    sle_skje->onEditChanged([this] { showChange(); });
}

void w_cy_jzsk::open() {
    f_resize(*this);
    Session& s = session();
    str_data& f = s.gs_find;
    // The group number and the card are copied out before `scode` is cleared, since `f` refers to
    // the live record.
    m_jzdh = f.scode;
    const QString card = f.sfilter;
    const auto given = Decimal::parse(f.svalue.trimmed());
    f.scode.clear();
    // The group's amount due, and what is taken of it: less after a discount the payment agreed.
    const auto totals = settlement::groupTotals(s.sqlca, m_jzdh);
    // The agreed amount wins over the computed total. With a total of 90.00 and `svalue` "80",
    // sle_ysje shows 90.00 while sle_ssje and `m_due` are 80.00, and change is counted from 80.00.
    if (given)
        m_due = *given;
    else if (totals)
        m_due = totals->ysje;
    sle_dh->setText(settlement::shownNumber(m_jzdh));
    sle_ysje->setText((totals ? totals->ysje : m_due).toString(2));
    sle_ssje->setText(m_due.toString(2));
    sle_skje->setText(m_due.toString(2));
    sle_hyh->setText(card);
    // Called directly so that the change is filled in from the start, whether or not setText()
    // reports an edit.
    showChange();
    sle_skje->setFocus();
    sle_skje->selectText();
}

// With 88.00 due, typing 100 shows 12.00. Too small an amount or text that is no number empties
// the field instead of showing a negative or stale change.
void w_cy_jzsk::showChange() {
    const auto taken = Decimal::parse(sle_skje->text().trimmed());
    sle_zhje->setText(taken && *taken >= m_due ? (*taken - m_due).toString(2) : QString());
}

void w_cy_jzsk::cb_f8_clicked() {
    const auto taken = amountOf(sle_skje, QStringLiteral("收款金额"));
    if (!taken) return;
    // More than the due amount is accepted here, because the surplus is change; only a shortfall
    // stops the payment.
    if (*taken < m_due) {
        tell(QStringLiteral("收款金额不足，请检查!!!"));
        sle_skje->setFocus();
        return;
    }
    Transaction& sqlca = session().sqlca;
    const QString card = sle_hyh->text().trimmed();
    // An empty card is allowed and skips the query. When no value comes back, `sqlcode` separates
    // a failed read from a number that no member has.
    if (!card.isEmpty() &&
        !sqlca.selectValue(QStringLiteral("SELECT yzbm FROM cy_hyzl WHERE yzbm = ?"), {card})) {
        if (sqlca.sqlcode == -1)
            return dbFailureBox(sqlca, QStringLiteral("收款失败，帐单没有结帐!!!"), sqlca.sqlerrtext);
        tell(QStringLiteral("会员卡号输入错误，请检查!!!"));
        sle_hyh->setFocus();
        return;
    }
    QString error;
    // The payment passes `m_due` and the amount handed over separately, so the surplus can be told
    // apart from the money due.
    if (!settle(m_due, *taken, card, error)) {
        dbFailureBox(sqlca, QStringLiteral("收款失败，帐单没有结帐!!!"), error);
        return;
    }
    str_data& f = session().gs_find;
    f.scode = QStringLiteral("OK");
    f.sfilter = card;
    close();
}

// Does all its reads first, then the three writes. On success the writes stay uncommitted on
// `sqlca`; on failure they are rolled back and `error` holds the reason.
bool w_cy_jzsk::settle(const Decimal& due, const Decimal& taken, const QString& card, QString& error) {
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    const QString fsbh = systemSetting(sqlca, QStringLiteral("XT_FKFS"), QStringLiteral("01"));
    const auto method = sqlca.selectValue(QStringLiteral("SELECT fsmc FROM xt_fkfs WHERE fsbh = ?"), {fsbh});
    Values bill;
    const long found =
        sqlca.selectInto(QStringLiteral("SELECT ctbm, th FROM cy_ctxf WHERE cydh = ?"), {m_jzdh}, bill);
    // Saved now because the following serverNow() call uses the same transaction and could replace
    // the error text.
    const QString readError = found == -1 ? sqlca.sqlerrtext : QString();
    const QDateTime now = sqlca.serverNow();

    settlement::Close close;
    close.jzdh = m_jzdh;
    close.jzbz = QStringLiteral("8");
    // A payment method without a name in `xt_fkfs` is recorded as "现金".
    close.jsfs = method && !method->isNullOrEmpty() ? method->toString() : QStringLiteral("现金");
    close.jzrq = datetext::date(now.date());
    close.jzsj = datetext::time(now.time());
    close.skjh = IniFile(s.configPath()).profileString(QStringLiteral("CTSY"), QStringLiteral("SKJH"));
    close.skyh = s.gs_pcode;
    close.skyxm = s.gs_pname;
    // Copies the reason before rolling back, since `why` may refer to `sqlca.sqlerrtext`, which
    // the rollback could change.
    const auto fail = [&](const QString& why) {
        error = why;
        sqlca.rollback();
        return false;
    };
    if (found == -1) return fail(readError);
    // Guards the use of bill[0] and bill[1] below, which exist only when the main bill was found.
    if (bill.size() < 2) return fail(QStringLiteral("帐单不存在!!!"));
    // The bills first: a group settled meanwhile already has its payment row.
    const long settled = settlement::settleBills(sqlca, close);
    if (settled == -1) return fail(sqlca.sqlerrtext);
    // Zero bills changed means that the group is no longer open, so no payment row may be inserted
    // for it.
    if (settled == 0) return fail(QStringLiteral("帐单已经结帐或撤消!!!"));
    if (!settlement::insertPayment(sqlca, {m_jzdh, fsbh, due, taken, card})) return fail(sqlca.sqlerrtext);
    const bool staff = systemSetting(sqlca, QStringLiteral("XT_TWLB")) == u"1";
    // Position and table come from the main bill read above; a failure here also undoes the
    // settled bills and the payment row.
    if (!settlement::releasePosition(sqlca, bill[0].toString(), bill[1].toString(), staff, m_jzdh))
        return fail(sqlca.sqlerrtext);
    return true;
}

void w_cy_jzsk::cb_esc_clicked() {
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
