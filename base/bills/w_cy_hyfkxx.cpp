/*
 * Fills its fields from `gs_find` in the constructor, then reuses that record for the answer.
 * open() clears `scode` first, and cb_f8_clicked() writes the results only after the amount, the
 * discount right and the card number have all passed. A failed check tells the user and leaves the
 * window open with `scode` still empty. refused() makes the decision on the amount.
 */
#include "base/bills/w_cy_hyfkxx.h"

#include "base/bills/discount_right.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"

namespace pelmo {

w_cy_hyfkxx::w_cy_hyfkxx(Session& session, QWidget* parent)
    : w_cy_amounts(session, QStringLiteral("会员卡结帐"), parent) {
    const str_data& f = session.gs_find;
    sle_hyh = addField(QStringLiteral("sle_hyh"), QStringLiteral("会员卡号:"), f.scode, false);
    sle_xm = addField(QStringLiteral("sle_xm"), QStringLiteral("姓    名:"), f.sname, false);
    sle_ksye = addField(QStringLiteral("sle_ksye"), QStringLiteral("卡上余额:"), f.svalue, false);
    sle_xfje = addField(QStringLiteral("sle_xfje"), QStringLiteral("消费金额:"), f.stable, false);
    sle_ysje = addField(QStringLiteral("sle_ysje"), QStringLiteral("应收金额:"), f.sfilter, false);
    sle_ssje = addField(QStringLiteral("sle_ssje"), QStringLiteral("扣款金额:"), f.wtitle, true);
    // Starts with the same `scode` as sle_hyh, so the card on the bill is the default, but only
    // this field is read back as the paying card.
    sle_kh = addField(QStringLiteral("sle_kh"), QStringLiteral("刷卡卡号:"), f.scode, true);
    cb_f8 =
        addButton(QStringLiteral("cb_f8"), QStringLiteral("确定_F8"), vk::F8, [this] { cb_f8_clicked(); });
    cb_esc = addButton(QStringLiteral("cb_esc"), QStringLiteral("取消_Esc"), 0, [this] { cb_esc_clicked(); });
    setCancelButton(cb_esc);
}

void w_cy_hyfkxx::open() {
    f_resize(*this);
    session().gs_find.scode.clear();
    sle_ssje->setFocus();
    sle_ssje->selectText();
}

void w_cy_hyfkxx::cb_f8_clicked() {
    const auto due = Decimal::parse(sle_ysje->text().trimmed());
    // No value means that the text is not a usable amount, and the window stays open for another
    // try.
    const auto charged = amountOf(sle_ssje, QStringLiteral("扣款金额"));
    if (!charged) return;
    if (const QString why = due ? refused(*due, *charged) : QString(); !why.isEmpty()) {
        tell(why);
        sle_ssje->setFocus();
        sle_ssje->selectText();
        return;
    }
    const QString card = sle_kh->text().trimmed();
    if (card.isEmpty()) {
        tell(QStringLiteral("刷卡卡号输入错误，请检查!!!"));
        sle_kh->setFocus();
        return;
    }
    // Written together once no check can fail any more, so the opener never sees a card number
    // beside amounts that were refused.
    str_data& f = session().gs_find;
    f.scode = card;
    f.sfilter = due ? due->toString(2) : sle_ysje->text().trimmed();
    f.wtitle = charged->toString(2);
    close();
}

// With 90.00 due, a charge of 95.00 is refused outright, 90.00 passes without looking up any
// right, and 80.00 is judged by the operator's discount right, with the consumption shown in
// sle_xfje passed along.
QString w_cy_hyfkxx::refused(const Decimal& due, const Decimal& charged) {
    if (charged > due) return QStringLiteral("扣款金额不能大于应收金额%1!!!").arg(due.toString(2));
    if (charged == due) return QString();
    return discountRight(session().sqlca, session().gs_pcode)
        .refusal(QStringLiteral("扣款金额"), due, charged, Decimal::parse(sle_xfje->text().trimmed()));
}

void w_cy_hyfkxx::cb_esc_clicked() {
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
