/*
 * Shows the checkout amounts from `gs_find`, lets the cashier lower the amount received, and
 * answers with the kind of payment. The three payment buttons share choose(), which differs only
 * in the code it is given. It validates through amountOf() and refused(), and only then writes
 * `scode`, `sfilter` and `wtitle`. open() clears `scode` after the constructor has shown it as the
 * consumption, so the record serves as input first and output afterwards.
 */
#include "base/bills/w_cy_jzfkxx.h"

#include "base/bills/discount_right.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"

namespace pelmo {

w_cy_jzfkxx::w_cy_jzfkxx(Session& session, QWidget* parent)
    : w_cy_amounts(session, QStringLiteral("结帐付款"), parent) {
    const str_data& f = session.gs_find;
    sle_xfje = addField(QStringLiteral("sle_xfje"), QStringLiteral("消费金额:"), f.scode, false);
    sle_fwf = addField(QStringLiteral("sle_fwf"), QStringLiteral("服务费率:"), f.sname, false);
    sle_yhl = addField(QStringLiteral("sle_yhl"), QStringLiteral("折    扣:"), f.svalue, false);
    sle_hyh = addField(QStringLiteral("sle_hyh"), QStringLiteral("会员卡号:"), f.sfind, false);
    sle_ysje = addField(QStringLiteral("sle_ysje"), QStringLiteral("应收金额:"), f.sfilter, false);
    // Starts from `wtitle` and is the one field here that is opened for typing.
    sle_ssje = addField(QStringLiteral("sle_ssje"), QStringLiteral("实收金额:"), f.wtitle, true);
    cb_1 = addButton(QStringLiteral("cb_1"), QStringLiteral("现金_F1"), vk::F1,
                     [this] { choose(QStringLiteral("1")); });
    cb_2 = addButton(QStringLiteral("cb_2"), QStringLiteral("储值卡_F2"), vk::F2,
                     [this] { choose(QStringLiteral("2")); });
    cb_3 = addButton(QStringLiteral("cb_3"), QStringLiteral("计次卡_F3"), vk::F3,
                     [this] { choose(QStringLiteral("3")); });
    cb_esc = addButton(QStringLiteral("cb_esc"), QStringLiteral("取消_Esc"), 0, [this] { cb_esc_clicked(); });
    setCancelButton(cb_esc);
}

void w_cy_jzfkxx::open() {
    f_resize(*this);
    // The consumption is already in sle_xfje, and refused() takes it from there; left in `scode`,
    // it could be read as a kind of payment.
    session().gs_find.scode.clear();
    sle_ssje->setFocus();
    sle_ssje->selectText();
}

void w_cy_jzfkxx::choose(const QString& kind) {
    const auto due = Decimal::parse(sle_ysje->text().trimmed());
    const auto received = amountOf(sle_ssje, QStringLiteral("实收金额"));
    if (!received) return;
    // A refusal leaves `gs_find` untouched and selects the amount, so the cashier can retype it
    // and press any payment button again.
    if (const QString why = due ? refused(*due, *received) : QString(); !why.isEmpty()) {
        tell(why);
        sle_ssje->setFocus();
        sle_ssje->selectText();
        return;
    }
    str_data& f = session().gs_find;
    f.scode = kind;
    // Written with two decimals, so a due amount of 88.5 is answered as "88.50"; `wtitle` follows
    // the same form.
    f.sfilter = due ? due->toString(2) : sle_ysje->text().trimmed();
    f.wtitle = received->toString(2);
    close();
}

QString w_cy_jzfkxx::refused(const Decimal& due, const Decimal& received) {
    // The cash handed over is taken, with its change, by the payment window that follows.
    if (received > due)
        return QStringLiteral(
                   "实收金额不能大于应收金额%1!!!\n顾客交来的现金请在[收款]的收款金额中输入，由它算出找零。")
            .arg(due.toString(2));
    if (received == due) return QString();
    return discountRight(session().sqlca, session().gs_pcode)
        .refusal(QStringLiteral("实收金额"), due, received, Decimal::parse(sle_xfje->text().trimmed()));
}

void w_cy_jzfkxx::cb_esc_clicked() {
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
