#include "attendance/daily/rules/staff_filter.h"

#include <QStringList>

namespace pelmo::kqdaily {

QString StaffFilter::where(Values& binds) const {
    QStringList where;
    if (!nameText.isEmpty()) {
        where << QStringLiteral("(ygbh LIKE ? OR ygkh LIKE ? OR ygxm LIKE ?)");
        binds << QStringLiteral("%") + nameText << QStringLiteral("%") + nameText
              << QStringLiteral("%") + nameText + QStringLiteral("%");
        return where.join(QString());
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
        binds << *value;
    }
    return where.join(QStringLiteral(" AND "));
}

}  // namespace pelmo::kqdaily
