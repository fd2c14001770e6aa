#include "attendance/punch/staff_lookup.h"

#include "runtime/db/transaction.h"

namespace pelmo::kqstaff {

const QStringList& formColumns() {
    static const QStringList c{QStringLiteral("rylsh"), QStringLiteral("ygbh"), QStringLiteral("ygxm"),
                               QStringLiteral("ygkh"),  QStringLiteral("bzbh"), QStringLiteral("ksbh"),
                               QStringLiteral("bmbh"),  QStringLiteral("gsbh"), QStringLiteral("bcbh"),
                               QStringLiteral("xzzw"),  QStringLiteral("dkcs")};
    return c;
}

namespace {

Values first(Transaction& tr, const QString& where, const QString& order, const Values& args) {
    const QList<Values> rows = tr.selectAll(QStringLiteral("SELECT %1 FROM rs_ygzl WHERE %2 ORDER BY %3")
                                                .arg(formColumns().join(QStringLiteral(", ")), where, order),
                                            args);
    return rows.isEmpty() ? Values() : rows.first();
}

}  // namespace

Values find(Transaction& tr, const QString& text, By by) {
    if (by == By::NumberOrName)
        return first(tr, QStringLiteral("ygbh = ? OR ygxm = ?"),
                     QStringLiteral("CASE WHEN ygbh = ? THEN 0 ELSE 1 END, ygbh, rylsh"), {text, text, text});
    return first(tr, QStringLiteral("ygbh = ? OR ygxm = ? OR ygkh = ?"),
                 QStringLiteral("CASE WHEN ygbh = ? THEN 0 WHEN ygkh = ? THEN 1 ELSE 2 END, ygbh, rylsh"),
                 {text, text, text, text, text});
}

Values bySerial(Transaction& tr, const QString& rylsh) {
    return first(tr, QStringLiteral("rylsh = ?"), QStringLiteral("rylsh"), {rylsh});
}

}  // namespace pelmo::kqstaff
