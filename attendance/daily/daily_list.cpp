#include "attendance/daily/daily_list.h"

#include "base/yearly_tables.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqdaily {

namespace {

// A mistyped start year reads no further back than this from the end.
constexpr int kMaxYears = 50;

/// The conditions of one branch of the list, each value bound.
QString conditions(const ListFilter& f, Values& binds) {
    QStringList where{QStringLiteral("kqrq >= ?"), QStringLiteral("kqrq <= ?")};
    binds << f.ksrq << f.jsrq;
    if (!f.nameText.isEmpty()) {
        where << QStringLiteral("(ygbh LIKE ? OR ygkh LIKE ? OR ygxm LIKE ?)");
        binds << QStringLiteral("%") + f.nameText << QStringLiteral("%") + f.nameText
              << QStringLiteral("%") + f.nameText + QStringLiteral("%");
    } else {
        if (!f.staff.isEmpty()) {
            const QString cond = f.staff.toSql(binds, QStringLiteral("rs_ygzl"));
            where << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)").arg(cond);
        }
        const std::pair<const char*, const QString*> nodes[] = {
            {"rylsh", &f.rylsh}, {"gsbh", &f.gsbh}, {"bmbh", &f.bmbh}, {"ksbh", &f.ksbh}, {"bzbh", &f.bzbh}};
        for (const auto& [column, value] : nodes) {
            if (value->isEmpty()) continue;
            where << QString::fromLatin1(column) + QStringLiteral(" = ?");
            binds << *value;
        }
    }
    if (!f.kind.isEmpty()) {
        QStringList any;
        for (int i = 1; i <= 10; ++i) {
            any << QStringLiteral("kqjg%1 = ?").arg(i);
            binds << f.kind;
        }
        where << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    return where.join(QStringLiteral(" AND "));
}

}  // namespace

QString tableOfDay(const QString& kqrq) { return yearly::table(QStringLiteral("kq_rr"), kqrq); }

QString dateOfEdit(const QString& shown) { return shown.mid(0, 4) + shown.mid(5, 2) + shown.mid(8, 2); }

ListQuery listQuery(Transaction& tr, const ListFilter& f, const QStringList& columns) {
    ListQuery q;
    const int last = yearly::yearOf(f.jsrq);
    if (last == 0) return q;
    int first = yearly::yearOf(f.ksrq);
    if (first == 0 || first > last) first = last;
    first = std::max(first, last - kMaxYears);
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    QStringList branches;
    for (int year = first; year <= last; ++year) {
        const QString table = yearly::table(QStringLiteral("kq_rr"), year);
        // A year whose table was never made has no daily rows.
        if (!tr.tableExists(table)) continue;
        q.tables << table;
        branches << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(checked.join(QStringLiteral(", ")), table, conditions(f, q.binds));
    }
    if (branches.isEmpty()) return q;
    q.sql = branches.join(QStringLiteral(" UNION ALL ")) +
            QStringLiteral(" ORDER BY kqrq, gsbh, bmbh, ksbh, bzbh, ygbh, rylsh");
    return q;
}

}  // namespace pelmo::kqdaily
