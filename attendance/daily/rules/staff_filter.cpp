/*
 * Turns a staff selection into one SQL condition with `?` markers. Each part adds its text and its
 * values in the same step, so markers and values stay in the same order.
 */
#include "attendance/daily/rules/staff_filter.h"

#include "runtime/db/dialect.h"

#include <QStringList>

namespace pelmo::kqdaily {

QString StaffFilter::where(Values& binds, const Dialect& dialect) const {
    QStringList where;
    if (!nameText.isEmpty()) {
        const QString text = textSearch(dialect, nameText, {QStringLiteral("ygbh"), QStringLiteral("ygkh")},
                                        {QStringLiteral("ygxm")}, binds);
        // With `textAlone` set, the condition and the organisation node are dropped, and their
        // values never reach `binds`.
        if (textAlone) return text;
        where << text;
    }
    if (!conditionSql.isEmpty()) {
        where << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)").arg(conditionSql);
        binds << conditionBinds;
    }
    const std::pair<const char*, const QString*> nodes[] = {
        {"rylsh", &rylsh}, {"gsbh", &gsbh}, {"bmbh", &bmbh}, {"ksbh", &ksbh}, {"bzbh", &bzbh}};
    for (const auto& [column, value] : nodes) {
        if (value->isEmpty()) continue;
        where << QString::fromLatin1(column) + QStringLiteral(" = ?");
        // Each filled field narrows further: `gsbh` and `bmbh` both set must both match.
        binds << *value;
    }
    return where.join(QStringLiteral(" AND "));
}

}  // namespace pelmo::kqdaily
