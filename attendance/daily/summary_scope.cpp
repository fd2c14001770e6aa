/*
 * Describes in a short text whom a staff filter selects, by running its condition on the staff
 * master and naming the first few found.
 */
#include "attendance/daily/summary_scope.h"

#include "runtime/db/transaction.h"

#include <QStringList>

namespace pelmo::kqdaily {

namespace {
// Staff members named; the others are counted.
constexpr int kNamed = 3;
}  // namespace

std::optional<QString> summaryScope(Transaction& tr, const StaffFilter& filter) {
    Values binds;
    const QString where = filter.where(binds, tr.dialect());
    if (where.isEmpty()) return std::nullopt;
    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT ygxm, ygbh FROM rs_ygzl WHERE %1 ORDER BY ygbh COLLATE gbk").arg(where),
        binds);
    // A failed query and one that finds nobody both give the empty text, while nullopt is kept for
    // a filter without conditions.
    if (tr.sqlcode == -1 || rows.isEmpty()) return QString();
    QStringList names;
    for (qsizetype i = 0; i < rows.size() && i < kNamed; ++i)
        names << QStringLiteral("%1(%2)").arg(rows[i].value(0).toString().trimmed(),
                                              rows[i].value(1).toString().trimmed());
    QString whom = names.join(QStringLiteral("、"));
    // The number is the whole selection, the named included: five found give three names and "等 5
    // 人".
    if (rows.size() > kNamed) whom += QStringLiteral(" 等 %1 人").arg(rows.size());
    return whom;
}

}  // namespace pelmo::kqdaily
