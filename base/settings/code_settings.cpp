/*
 * Decides whether a value typed for a setting names a code that exists. The path runs through
 * refusal(): it maps the key to a list with codeListOf(), counts the code in that list's table
 * with inList() and words the message with listName(). The code itself only reads, on the caller's
 * transaction, and neither commits nor rolls back.
 */
#include "base/settings/code_settings.h"

#include "runtime/db/transaction.h"

#include <QHash>

namespace pelmo::codesettings {

std::optional<CodeList> codeListOf(const QString& key) {
    // Built once, on the first call, and only read afterwards. The keys are held in upper case, so
    // the lookup below trims and upper-cases its argument: " xt_fkfs " finds XT_FKFS.
    static const QHash<QString, CodeList> lists = [] {
        QHash<QString, CodeList> h;
        h.insert(QStringLiteral("XT_GSBH"), CodeList::Venue);
        h.insert(QStringLiteral("XT_JSDW"), CodeList::Unit);
        for (const char* k : {"XT_HYCZ", "XT_FKFS", "XT_FKGB", "XT_FKPB", "XT_HYFK", "XT_KAFK", "XT_LQFK",
                              "XT_QDFK", "XT_QQFK", "XT_WBFK"})
            h.insert(QString::fromLatin1(k), CodeList::PaymentMethod);
        h.insert(QStringLiteral("XT_TSLB"), CodeList::Category);
        h.insert(QStringLiteral("XT_TCLB"), CodeList::Category);
        h.insert(QStringLiteral("XT_SPLB"), CodeList::GoodsCategory);
        return h;
    }();
    const auto it = lists.constFind(key.trimmed().toUpper());
    if (it == lists.cend()) return std::nullopt;
    return *it;
}

QString listName(CodeList list) {
    switch (list) {
        case CodeList::Venue:
            return QStringLiteral("企业名称");
        case CodeList::Unit:
            return QStringLiteral("计量单位");
        case CodeList::PaymentMethod:
            return QStringLiteral("付款方式");
        case CodeList::Category:
        case CodeList::GoodsCategory:
            return QStringLiteral("项目类别");
    }
    return QString();
}

bool isGoodsCategoryCode(const QString& lbbm) { return lbbm.trimmed().size() == 2; }

std::optional<bool> inList(Transaction& tr, CodeList list, const QString& code, const QString& venue) {
    QString sql;
    // The code is the only bind unless a case below replaces the list; the binds must match the
    // question marks of the SQL chosen there.
    Values args{code};
    switch (list) {
        case CodeList::Venue:
            // A code of three characters or fewer is looked up unchanged.
            sql = QStringLiteral("SELECT count(*) FROM cy_ctmc WHERE ctbm = ?");
            // "0001" stands for venue "01", as the settings window reads it.
            if (code.size() > 3) args = {code.mid(2, 2)};
            break;
        case CodeList::Unit:
            sql = QStringLiteral("SELECT count(*) FROM cy_jldw WHERE dwbm = ?");
            break;
        case CodeList::PaymentMethod:
            sql = QStringLiteral("SELECT count(*) FROM xt_fkfs WHERE fsbh = ?");
            break;
        case CodeList::Category:
        case CodeList::GoodsCategory:
            // A code of another length is answered without a query, so this is a definite false
            // and not the nullopt of a failed read.
            if (list == CodeList::GoodsCategory && !isGoodsCategoryCode(code)) return false;
            sql = QStringLiteral("SELECT count(*) FROM cy_cplb WHERE ctbm = ? AND lbbm = ?");
            args = {venue, code};
            break;
    }
    const std::optional<Value> n = tr.selectValue(sql, args);
    // Kept apart from a count of 0, so that refusal() can word an unreadable list differently from
    // a missing code.
    if (!n) return std::nullopt;
    return n->toInt() > 0;
}

QString refusal(Transaction& tr, const QString& key, const QString& name, const QString& value,
                const QString& venue) {
    const std::optional<CodeList> list = codeListOf(key);
    const QString code = value.trimmed();
    if (!list || code.isEmpty()) return QString();
    const std::optional<bool> found = inList(tr, *list, code, venue);
    // A failed read counts as not found here, so the value is refused; the later test of `found`
    // only picks the wording.
    if (found.value_or(false)) return QString();
    const QString where = listName(*list);
    if (!found)
        return QStringLiteral("%1：读不到[%2]，不能确认编码“%3”，请稍后再试!!!").arg(name, where, code);
    if (*list == CodeList::GoodsCategory)
        return QStringLiteral("%1只能是[%2]中第一级类别的编码，[%2]中没有第一级类别“%3”!!!")
            .arg(name, where, code);
    return QStringLiteral("%1只能是[%2]中已有的编码，[%2]中没有编码“%3”!!!").arg(name, where, code);
}

}  // namespace pelmo::codesettings
