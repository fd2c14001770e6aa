/*
 * Finds a card's member and computes the balance in the query, where a null amount counts as 0.
 */
#include "base/bills/card_holder.h"

#include "runtime/db/transaction.h"

namespace pelmo {

long readCardHolder(Transaction& tr, const QString& card, CardHolder& out) {
    Values m;
    const long found = tr.selectInto(
        QStringLiteral("SELECT xm, COALESCE(czje, 0) - COALESCE(ksye, 0) FROM cy_hyzl WHERE yzbm = ?"),
        {card}, m);
    // `out` is written only when a member was found; otherwise it keeps its old contents.
    if (found != 0) return found == -1 ? -1 : 100;
    out.name = m[0].isNull() ? QString() : m[0].toString();
    out.balance = m[1].toDecimal();
    return 0;
}

QString unknownCardText(const QString& card) { return QStringLiteral("没有卡号为 %1 的会员").arg(card); }

}  // namespace pelmo
