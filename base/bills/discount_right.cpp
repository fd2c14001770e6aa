#include "base/bills/discount_right.h"

#include "base/accounts/builtin_accounts.h"
#include "base/settings/system_settings.h"
#include "runtime/db/transaction.h"

namespace pelmo {

std::optional<Decimal> DiscountRight::least(const Decimal& consumption) const {
    if (!rate) return std::nullopt;
    return (consumption * *rate).rounded(2);
}

QString DiscountRight::refusal(const QString& label, const Decimal& due, const Decimal& received,
                               const std::optional<Decimal>& consumption) const {
    if (received >= due) return QString();
    if (!allowed)
        return QStringLiteral("您没有打折的权限，%1不能小于应收金额%2!!!").arg(label, due.toString(2));
    const auto bound = consumption ? least(*consumption) : std::nullopt;
    if (!bound) return QString();
    const QString share = (*rate * Decimal(100)).normalized().toString();
    // The least amount is the smaller of the amount due and the bound: a bill its prices (a member price,
    // a time slot) already took to the bound or below it takes no further discount from this operator.
    if (*bound >= due)
        return QStringLiteral(
                   "您的折扣权限为消费金额的%1%，本单的应收金额已在此之内，不能再打折，%2不能小于应收金额%3!!"
                   "!")
            .arg(share, label, due.toString(2));
    if (received < *bound)
        return QStringLiteral("您的折扣权限为消费金额的%1%，%2不能小于%3!!!")
            .arg(share, label, bound->toString(2));
    return QString();
}

DiscountRight discountRight(Transaction& tr, const QString& code) {
    DiscountRight r;
    if (isBuiltInAccountCode(code)) {
        r.allowed = true;
        return r;
    }
    Values account;
    if (tr.selectInto(QStringLiteral("SELECT zkbz, zkl FROM xt_yhzl WHERE yhbh = ?"), {code}, account) != 0)
        return r;
    r.allowed = account[0].toString().trimmed() == u"1" ||
                systemSetting(tr, QStringLiteral("XT_SKYDZ")).trimmed() == u"1";
    if (!account[1].isNull()) {
        const Decimal zkl = account[1].toDecimal();
        if (zkl > Decimal(1) && zkl <= Decimal(100))
            r.rate = zkl / Decimal(100);
        else if (zkl > Decimal() && zkl <= Decimal(1))
            r.rate = zkl;
    }
    return r;
}

}  // namespace pelmo
