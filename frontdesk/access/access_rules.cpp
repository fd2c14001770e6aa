/*
 * Keeps permission levels, their item lists and the rights granted on them in step across three
 * tables. xt_dmb holds the levels, a template of items and one item list per level, told apart by
 * xm; xt_yhqx holds rights under level and account codes alike in yhbh; xt_yhzl gives each account
 * its level. Filling a level's list and clearing its rights each run inside saveStep, while the
 * drop and move functions only execute their statements, so after a false return the earlier ones
 * are left for the caller to settle.
 */
#include "frontdesk/access/access_rules.h"

#include "base/accounts/builtin_accounts.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"

#include <QRegularExpression>

namespace pelmo::access {

QString levelListName() { return QStringLiteral("权限级别"); }
QString templateListName() { return QStringLiteral("授权项目"); }
// Level 01 has its items under QX01. Filling, dropping and moving a list all build the name here,
// so another prefix would lose the rows already stored.
QString itemListName(const QString& levelCode) { return QStringLiteral("QX") + levelCode; }

QString normaliseAccountCode(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return t;
    // The comparison is by characters, not by value: 7 becomes 0007 and 99 becomes 0099, but A1
    // sorts after 9999 and stays as typed.
    if (QString::compare(t, QStringLiteral("9999")) < 0 && t.size() < 4)
        return QString(4 - t.size(), QLatin1Char('0')) + t;
    return t;
}

QString reservedCodeText(const QString& heading, const QString& code) {
    return QStringLiteral("%1 %2 是系统保留的编码，不能使用!!!").arg(heading, code.trimmed());
}

QString builtInRenameText(const QString& code) {
    return QStringLiteral("系统管理员帐号 %1 的编码不能修改!!!").arg(code);
}

QString builtInDeleteText(const QString& code) {
    return QStringLiteral("系统管理员帐号 %1 不能删除!!!").arg(code);
}

QString normaliseLevelCode(const QString& typed) { return typed.trimmed(); }

bool isNumber(const QString& text) {
    // Takes 5, -5, 5. and .5, but not a lone point, an empty text or 1e3.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(text.trimmed()).hasMatch();
}

std::optional<QString> normaliseVenueEntry(const QString& typed) {
    const QString t = typed.trimmed();
    if (!isNumber(t)) return std::nullopt;
    // 5 becomes 05; a sign counts towards the length, so -5 stays as it is.
    return t.size() >= 2 ? t : QString(2 - t.size(), QLatin1Char('0')) + t;
}

// Returns the number of items copied, 0 if the level already has a list, or -1 on failure. A list
// with even one row is left alone, so items added to the template later don't reach it.
long ensureLevelItems(Transaction& sqlca, const QString& levelCode) {
    const QString list = itemListName(levelCode);
    const auto count = sqlca.selectValue(QStringLiteral("SELECT count(*) FROM xt_dmb WHERE xm = ?"), {list});
    if (!count) return -1;
    if (count->toInt() > 0) return 0;
    const ColumnType text{ColumnType::Varchar, 40};
    const Dialect& dl = sqlca.dialect();
    long inserted = 0;
    const bool saved =
        saveStep(sqlca, [&] {
            sqlca.execute(
                QStringLiteral(
                    "INSERT INTO xt_dmb (lb, xm, bm, xh, mc, sm, jb, czrq, czsj, czy, bz) "
                    "SELECT lb, %1, bm, %2, mc, sm, '1', czrq, czsj, czy, bz FROM xt_dmb WHERE xm = ?")
                    .arg(dl.param(text), dl.param(text)),
                {list, levelCode, templateListName()});
            // Taken inside the step, before saveStep goes on and the transaction's counters can
            // change.
            inserted = sqlca.sqlnrows;
            return sqlca.sqlcode == 0;
        }).ok;
    return saved ? inserted : -1;
}

// An empty ywbh counts all rights under the code; -1 means the count could not be read, which is
// not the same as 0.
long countRights(Transaction& sqlca, const QString& code, const QString& ywbh) {
    const auto n =
        ywbh.isEmpty()
            ? sqlca.selectValue(QStringLiteral("SELECT count(*) FROM xt_yhqx WHERE yhbh = ?"), {code})
            : sqlca.selectValue(QStringLiteral("SELECT count(*) FROM xt_yhqx WHERE yhbh = ? AND ywbh = ?"),
                                {code, ywbh});
    return n ? static_cast<long>(n->toInt()) : -1;
}

// Returns the number of rights deleted, -2 if no administrator would remain, or -1 for another
// failure. The check runs after the DELETE in the same step, so it sees the state the deletion
// leaves, and a false result makes the step fail.
long clearLevelRights(Transaction& sqlca, const QString& levelCode) {
    long n = 0;
    bool noneLeft = false;
    const bool saved = saveStep(sqlca, [&] {
                           sqlca.execute(QStringLiteral("DELETE FROM xt_yhqx WHERE yhbh = ?"), {levelCode});
                           n = sqlca.sqlnrows;
                           if (sqlca.sqlcode != 0 && sqlca.sqlcode != 100) return false;
                           const std::optional<bool> kept = administratorRemains(sqlca);
                           noneLeft = kept && !*kept;
                           return kept.value_or(false);
                       }).ok;
    return saved ? n : noneLeft ? -2 : -1;
}

namespace {
// 100 means that no row matched, which is fine when deleting or renaming data that may not exist.
bool ok(const Transaction& tr) { return tr.sqlcode == 0 || tr.sqlcode == 100; }
}  // namespace

bool dropLevelData(Transaction& sqlca, const QString& levelCode) {
    if (levelCode.isEmpty()) return true;
    sqlca.execute(QStringLiteral("DELETE FROM xt_dmb WHERE xm = ?"), {itemListName(levelCode)});
    if (!ok(sqlca)) return false;
    sqlca.execute(QStringLiteral("DELETE FROM xt_yhqx WHERE yhbh = ?"), {levelCode});
    return ok(sqlca);
}

bool moveLevelData(Transaction& sqlca, const QString& from, const QString& to) {
    // This has to come before the list is renamed, since it finds the rows by the old name. The
    // other way round it would match nothing, and ok() would let that pass. Moving 01 to 05 sets
    // xh in QX01, renames QX01 to QX05, then moves the rights and the accounts.
    sqlca.execute(QStringLiteral("UPDATE xt_dmb SET xh = ? WHERE xm = ? AND xh = ?"),
                  {to, itemListName(from), from});
    if (!ok(sqlca)) return false;
    sqlca.execute(QStringLiteral("UPDATE xt_dmb SET xm = ? WHERE xm = ?"),
                  {itemListName(to), itemListName(from)});
    if (!ok(sqlca)) return false;
    sqlca.execute(QStringLiteral("UPDATE xt_yhqx SET yhbh = ? WHERE yhbh = ?"), {to, from});
    if (!ok(sqlca)) return false;
    sqlca.execute(QStringLiteral("UPDATE xt_yhzl SET yhjb = ? WHERE yhjb = ?"), {to, from});
    return ok(sqlca);
}

bool dropAccountRights(Transaction& sqlca, const QString& accountCode) {
    if (accountCode.isEmpty()) return true;
    // Accounts and levels share yhbh, so if 0003 is also a level's code, its rights stay.
    sqlca.execute(QStringLiteral("DELETE FROM xt_yhqx WHERE yhbh = ? AND NOT EXISTS "
                                 "(SELECT 1 FROM xt_dmb WHERE xm = ? AND bm = ?)"),
                  {accountCode, levelListName(), accountCode});
    return ok(sqlca);
}

std::optional<LevelInfo> findLevel(Transaction& sqlca, const QString& entry) {
    const QList<Values> rows = sqlca.selectAll(
        QStringLiteral(
            "SELECT bm, jb, xh, sm, bz FROM xt_dmb WHERE xm = ? AND (bm = ? OR mc = ?) ORDER BY bm"),
        {levelListName(), entry, entry});
    if (rows.isEmpty()) return std::nullopt;
    // A code match wins over another level's name that happens to read the same.
    const Values* hit = &rows.first();
    for (const Values& r : rows)
        if (r.value(0).toString() == entry) hit = &r;
    return LevelInfo{hit->value(0).toString(), hit->value(1).toString(), hit->value(2).toString(),
                     hit->value(3).toString(), hit->value(4).toString()};
}

// An exact code wins over a name here too; among equal names the lowest code is taken, and no
// match gives an empty string.
QString findVenueCode(Transaction& sqlca, const QString& entry) {
    const QList<Values> rows = sqlca.selectAll(
        QStringLiteral("SELECT ctbm FROM cy_ctmc WHERE ctbm = ? OR ctmc = ? ORDER BY ctbm"), {entry, entry});
    for (const Values& r : rows)
        if (r.value(0).toString() == entry) return entry;
    return rows.isEmpty() ? QString() : rows.first().value(0).toString();
}

}  // namespace pelmo::access
