/*
 * Names the built-in accounts and checks that somebody can still open the rights window. Each test
 * goes through builtInAccountCodes(), and administratorRemains() counts built-in accounts first,
 * then accounts whose level grants the right.
 */
#include "base/accounts/builtin_accounts.h"

#include "runtime/db/transaction.h"

namespace pelmo {

QStringList builtInAccountCodes() { return {QStringLiteral("9999"), QStringLiteral("sa")}; }

bool isBuiltInAccountCode(const QString& code) { return builtInAccountCodes().contains(code); }

bool isReservedAccountCode(const QString& code) {
    return builtInAccountCodes().contains(code.trimmed(), Qt::CaseInsensitive);
}

QString rightsWindowItem() { return QStringLiteral("m_mf_s_6"); }

std::optional<bool> administratorRemains(Transaction& tr) {
    const QStringList codes = builtInAccountCodes();
    // The statement has two places for two codes; a further code would need its own "?".
    const std::optional<Value> builtIn =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM xt_yhzl WHERE yhbh IN (?, ?)"),
                       {codes.value(0), codes.value(1)});
    // A failed read stays distinct from false, which means that no administrator is left.
    if (!builtIn) return std::nullopt;
    if (builtIn->toInt() > 0) return true;
    const std::optional<Value> granted =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM xt_yhzl a, xt_yhqx q "
                                      "WHERE q.yhbh = a.yhjb AND q.ywmc = ? AND q.cdqx = '1'"),
                       {rightsWindowItem()});
    if (!granted) return std::nullopt;
    return granted->toInt() > 0;
}

QString noAdministratorLeftText() {
    return QStringLiteral("保存后将没有可以使用[操作权限]的用户，原记录保持不变!!!");
}

}  // namespace pelmo
