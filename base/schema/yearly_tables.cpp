/*
 * Maps an attendance base and a year to a table name and makes sure that table exists. An empty
 * name stands for "no such table" throughout, and the ensure() functions turn it into an error
 * text. Yearly tables are created from the shipped schema when missing, while fixed tables are
 * only looked for.
 */
#include "base/schema/yearly_tables.h"

#include "base/schema/shipped_schema.h"
#include "runtime/core/clock.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo::yearly {

// Also the list of permitted names: table() gives an empty name for a yearly base that is not in
// it.
const QStringList& bases() {
    static const QStringList b{QStringLiteral("kq_jl"), QStringLiteral("kq_rr"), QStringLiteral("kq_yy"),
                               QStringLiteral("kq_pb"), QStringLiteral("cw_gz")};
    return b;
}

// Reads the first four characters only: "20240315" gives 2024, while "24" or "2O24" with a letter
// gives 0, which table() answers with an empty name.
int yearOf(const QString& yyyymmdd) {
    const QString y = yyyymmdd.left(4);
    if (y.size() != 4) return 0;
    for (QChar c : y)
        if (c < u'0' || c > u'9') return 0;
    return y.toInt();
}

QString table(const QString& base, int year) {
    if (year <= 0 || !bases().contains(base)) return QString();
    return YearlyTables::tableName(base, year);
}

QString table(const QString& base, const QString& yyyymmdd) { return table(base, yearOf(yyyymmdd)); }

QString table(TableSet set, const QString& base, int year) {
    if (set == TableSet::Yearly) return table(base, year);
    // The year does not affect a fixed name but must still be above 0. "cw_gz" has no fixed twin
    // and gives an empty name.
    return tableset::table(set, base, year);
}

QString table(TableSet set, const QString& base, const QString& yyyymmdd) {
    return table(set, base, yearOf(yyyymmdd));
}

bool ensure(Transaction& tr, const QString& base, int year, QString* error) {
    const QString name = table(base, year);
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("没有年度表 %1 %2").arg(base).arg(year);
        return false;
    }
    // Kept apart from `error`, so a refused creation leaves no message behind when the table turns
    // out to exist.
    QString why;
    if (YearlyTables::ensure(tr, shippedSchema(), base, year, &why)) return true;
    // Two workstations opening in a new year at the same moment: the second creation is refused, and the
    // table that the first one made serves both.
    if (tr.tableExists(name)) return true;
    if (error) *error = why;
    return false;
}

bool ensure(Transaction& tr, TableSet set, const QString& base, int year, QString* error) {
    if (set == TableSet::Yearly) return ensure(tr, base, year, error);
    const QString name = table(set, base, year);
    if (!name.isEmpty() && tr.tableExists(name)) return true;
    if (error)
        *error = name.isEmpty() ? QStringLiteral("没有固定表 %1 %2").arg(base).arg(year)
                                : QStringLiteral("数据库中没有表 %1 (pelmo --init-db 建立)").arg(name);
    return false;
}

// Goes on after a failure so that the other bases still get their tables. `error` keeps the first
// reason, and only if it was empty on entry.
bool checkThisYear(Transaction& tr, QString* error) {
    const int year = Clock::instance().now().date().year();
    bool all = true;
    for (const QString& base : bases()) {
        QString why;
        if (!ensure(tr, base, year, &why)) {
            all = false;
            if (error && error->isEmpty()) *error = why;
        }
    }
    return all;
}

}  // namespace pelmo::yearly
