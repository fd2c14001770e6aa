#include "frontdesk/cashier/checkout.h"

#include "base/accounts/password.h"
#include "base/bills/bill_settlement.h"
#include "frontdesk/cashier/pricing.h"
#include "runtime/db/transaction.h"

#include <algorithm>

namespace pelmo::cashier::checkout {

namespace {

const QString kCardSettled = QStringLiteral("7");
// The bills' method name where no payment method has the code the settings give.
const QString kCardPayment = QStringLiteral("会员卡");

CardResult failed(Transaction& tr, CardResult r) {
    r.outcome = CardResult::Failed;
    r.error = tr.sqlerrtext;
    return r;
}

/// The card's balance; nullopt when no member has the card or the read failed.
std::optional<Decimal> balanceOf(Transaction& tr, const QString& card) {
    const auto v = tr.selectValue(
        QStringLiteral("SELECT COALESCE(czje, 0) - COALESCE(ksye, 0) FROM cy_hyzl WHERE yzbm = ?"), {card});
    if (!v) return std::nullopt;
    return v->toDecimal();
}

/// Bills and payment row of a card settlement; Settled, NotOpen or Failed. The bills go first: a group
/// settled meanwhile holds its payment row already, and is told by its state, not by the row's key. The
/// bills name the method the payment is booked under, as its payment row codes it.
CardResult payByCard(Transaction& tr, const CardSettlement& s, CardResult r) {
    // Booked under the cash method (the settings name no card method), a card payment reads as a card's.
    std::optional<Value> method;
    if (s.cashFsbh.isEmpty() || s.fsbh != s.cashFsbh) {
        method = tr.selectValue(QStringLiteral("SELECT fsmc FROM xt_fkfs WHERE fsbh = ?"), {s.fsbh});
        if (tr.sqlcode == -1) return failed(tr, r);
    }
    settlement::Close close;
    close.jzdh = s.jzdh;
    close.jzbz = kCardSettled;
    close.jsfs = method && !method->isNullOrEmpty() ? method->toString().trimmed() : kCardPayment;
    close.jzrq = s.jzrq;
    close.jzsj = s.jzsj;
    close.skjh = s.skjh;
    close.skyh = s.skyh;
    close.skyxm = s.skyxm;
    close.hyh = s.card;
    close.bz = r.note;
    const long settled = settlement::settleBills(tr, close);
    if (settled == -1) return failed(tr, r);
    if (settled == 0) {
        r.outcome = CardResult::NotOpen;
        return r;
    }
    if (!settlement::insertPayment(tr, {s.jzdh, s.fsbh, r.amount, r.amount, s.card})) return failed(tr, r);
    r.outcome = CardResult::Settled;
    return r;
}

bool sameAmount(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.toDecimal() == b.toDecimal();
}

}  // namespace

QString amountText(const Decimal& v) { return v.toString(2); }

std::optional<Decimal> parseAmount(const QString& text) { return Decimal::parse(text.trimmed()); }

Decimal checkoutRate(const Value& xfzk, const Decimal& headerRate) {
    const Decimal rate = pricing::memberRate(xfzk);
    return rate.isZero() ? headerRate : rate;
}

Agreed agree(const Decimal& due, const Decimal& received) {
    if (received < due) return {received, received, Decimal()};
    return {due, due, received - due};
}

QString balanceNote(const Decimal& before, const Decimal& amount, const Decimal& after) {
    return QStringLiteral("原有余额:%1, 本次消费:%2, 当前余额:%3")
        .arg(amountText(before), amountText(amount), amountText(after));
}

QString countNote(long before, long used, long left) {
    return QStringLiteral("原有次数:%1, 本次消费:%2, 剩余次数:%3")
        .arg(QString::number(before), QString::number(used), QString::number(left));
}

GroupCheck holdGroup(Transaction& tr, const QString& jzdh, const QList<GroupBill>& planned,
                     const QStringList& states) {
    // Writing the rows takes their locks (PostgreSQL) or the database's write lock (SQLite) until the
    // change ends; nothing changes in them.
    if (tr.execute(QStringLiteral("UPDATE cy_ctxf SET jzdh = jzdh WHERE jzdh = ?"), {jzdh}) == -1)
        return GroupCheck::Failed;
    const QList<Values> rows =
        tr.selectAll(QStringLiteral("SELECT cydh, xfje, ysje, jzbz FROM cy_ctxf WHERE jzdh = ?"), {jzdh});
    if (tr.sqlcode == -1) return GroupCheck::Failed;
    QList<GroupBill> found;
    for (const Values& r : rows)
        if (states.contains(r.value(3).toString())) found << GroupBill{r.value(0).toString(), r[1], r[2]};
    if (found.isEmpty()) return GroupCheck::NotOpen;
    QList<GroupBill> wanted = planned;
    const auto byNumber = [](const GroupBill& a, const GroupBill& b) { return a.cydh < b.cydh; };
    std::sort(found.begin(), found.end(), byNumber);
    std::sort(wanted.begin(), wanted.end(), byNumber);
    if (found.size() != wanted.size()) return GroupCheck::Changed;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i].cydh != wanted[i].cydh || !sameAmount(found[i].xfje, wanted[i].xfje) ||
            !sameAmount(found[i].ysje, wanted[i].ysje))
            return GroupCheck::Changed;
    return GroupCheck::AsPlanned;
}

CardResult settleStoredValue(Transaction& tr, const CardSettlement& s) {
    CardResult r;
    const auto totals = settlement::groupTotals(tr, s.jzdh);
    if (!totals) return failed(tr, r);
    r.amount = s.paid.value_or(totals->ysje);
    const auto balance = balanceOf(tr, s.card);
    if (tr.sqlcode == -1) return failed(tr, r);
    r.balance = balance.value_or(Decimal());
    if (!balance || r.balance < r.amount) {
        r.outcome = CardResult::Short;
        return r;
    }
    r.note = balanceNote(r.balance, r.amount, r.balance - r.amount);
    r = payByCard(tr, s, r);
    if (r.outcome != CardResult::Settled) return r;
    // The balance is tested again by the charge itself: another workstation may have charged the card
    // since it was read. (The amount is subtracted rather than compared: a bound decimal compared with an
    // expression would compare as text on SQLite.)
    if (tr.execute(
            QStringLiteral("UPDATE cy_hyzl SET ljxf = COALESCE(ljxf, 0) + ?, ksye = COALESCE(ksye, 0) + ?, "
                           "sycs = COALESCE(sycs, 0) + ?, cz = ?, czrq = ?, czsj = ? "
                           "WHERE yzbm = ? AND COALESCE(czje, 0) - COALESCE(ksye, 0) - ? >= 0"),
            {r.amount, r.amount, s.points, s.jzrq + s.jzsj, s.jzrq, s.jzsj, s.card, r.amount}) == -1)
        return failed(tr, r);
    if (tr.sqlnrows != 1) {
        r.balance = balanceOf(tr, s.card).value_or(Decimal());
        r.outcome = CardResult::Short;
        return r;
    }
    if (!settlement::releasePosition(tr, s.ctbm, s.th, s.staffPositions, s.jzdh)) return failed(tr, r);
    return r;
}

CardResult settleCountCard(Transaction& tr, const CardSettlement& s) {
    CardResult r;
    const auto totals = settlement::groupTotals(tr, s.jzdh);
    if (!totals) return failed(tr, r);
    r.amount = s.paid.value_or(totals->ysje);
    const auto used = tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM cy_hykjl WHERE kh = ? AND skwz = ? AND jffs = '1'"),
        {s.card, s.jzdh});
    if (!used) return failed(tr, r);
    const auto left =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM cy_hykjl WHERE kh = ? AND jffs = '0'"), {s.card});
    if (!left) return failed(tr, r);
    r.used = static_cast<long>(used->toInt());
    r.left = static_cast<long>(left->toInt());
    r.note = countNote(r.used + r.left, r.used, r.left);
    r = payByCard(tr, s, r);
    if (r.outcome != CardResult::Settled) return r;
    if (tr.execute(
            QStringLiteral("UPDATE cy_hyzl SET ljxf = COALESCE(ljxf, 0) + ?, sycs = COALESCE(sycs, 0) + ?, "
                           "cz = ?, czrq = ?, czsj = ? WHERE yzbm = ?"),
            {r.amount, s.points, s.jzrq + s.jzsj, s.jzrq, s.jzsj, s.card}) == -1)
        return failed(tr, r);
    if (!settlement::releasePosition(tr, s.ctbm, s.th, s.staffPositions, s.jzdh)) return failed(tr, r);
    return r;
}

bool creditMember(Transaction& tr, const QString& card, const Decimal& amount, const Decimal& points,
                  const QString& date, const QString& time) {
    return tr.execute(QStringLiteral(
                          "UPDATE cy_hyzl SET ljxf = COALESCE(ljxf, 0) + ?, sycs = COALESCE(sycs, 0) + ?, "
                          "cz = ?, czrq = ?, czsj = ? WHERE yzbm = ?"),
                      {amount, points, date + time, date, time, card}) != -1;
}

bool checkMemberPassword(Transaction& tr, const QString& card, const Value& stored, const QString& typed) {
    const QString kept = stored.isNull() ? QString() : stored.toString();
    if (typed.isEmpty() && !kept.isEmpty()) return false;
    if (!password::verify(kept, typed)) return false;
    if (!kept.isEmpty() && password::needsUpgrade(kept)) {
        const QString hashed = password::hash(typed);
        if (!hashed.isEmpty() &&
            tr.execute(QStringLiteral("UPDATE cy_hyzl SET mm = ? WHERE yzbm = ? AND mm = ?"),
                       {hashed, card, kept}) != -1)
            tr.commit();
        else
            tr.rollback();
    }
    return true;
}

}  // namespace pelmo::cashier::checkout
