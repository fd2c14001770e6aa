/*
 * Turns a base table name and a year or date into the name of that year's table, and creates such
 * tables on demand. A date without a readable year becomes 0, which yields an empty name, which
 * creation reports as an error. The check for the current year runs creation over the whole list
 * of bases.
 */
#include "base/yearly_tables.h"

#include "base/shipped_schema.h"
#include "runtime/core/clock.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo::yearly {

const QStringList& bases() {
    static const QStringList b{QStringLiteral("kq_jl"), QStringLiteral("kq_rr"), QStringLiteral("kq_yy"),
                               QStringLiteral("kq_pb"), QStringLiteral("cw_gz")};
    return b;
}

int yearOf(const QString& yyyymmdd) {
    const QString y = yyyymmdd.left(4);
    if (y.size() != 4) return 0;
    // Digits are tested one by one because toInt() would also accept a sign: "-202" gives 0 here,
    // while "20240506" gives 2024.
    for (QChar c : y)
        if (c < u'0' || c > u'9') return 0;
    return y.toInt();
}

QString table(const QString& base, int year) {
    if (year <= 0 || !bases().contains(base)) return QString();
    return YearlyTables::tableName(base, year);
}

QString table(const QString& base, const QString& yyyymmdd) { return table(base, yearOf(yyyymmdd)); }

bool ensure(Transaction& tr, const QString& base, int year, QString* error) {
    const QString name = table(base, year);
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("没有年度表 %1 %2").arg(base).arg(year);
        return false;
    }
    QString why;
    if (YearlyTables::ensure(tr, shippedSchema(), base, year, &why)) return true;
    // Two workstations opening in a new year at the same moment: the second creation is refused, and the
    // table that the first one made serves both.
    if (tr.tableExists(name)) return true;
    if (error) *error = why;
    return false;
}

bool checkThisYear(Transaction& tr, QString* error) {
    const int year = Clock::instance().now().date().year();
    bool all = true;
    for (const QString& base : bases()) {
        QString why;
        if (!ensure(tr, base, year, &why)) {
            all = false;
            // Only the first reason is kept; the loop goes on, so the remaining tables are still
            // tried.
            if (error && error->isEmpty()) *error = why;
        }
    }
    return all;
}

}  // namespace pelmo::yearly
