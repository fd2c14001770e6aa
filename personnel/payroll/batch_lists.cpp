/*
 * Builds the SQL and bind values of two history lists, pay adjustments and attendance
 * registrations. Each builder collects its conditions and binds side by side, then one helper
 * writes the statement. A name text stands alone; without it dates, the query condition and the
 * node are joined with AND.
 */
#include "personnel/payroll/batch_lists.h"

#include "runtime/db/transaction.h"

namespace pelmo::venka {

namespace {

// Callers must pass at least one condition, as an empty `where` would leave a bare WHERE. Column
// names cannot be bound, so each goes through Transaction::ident().
ListQuery select(const QString& table, const QStringList& columns, const QStringList& where,
                 const QString& order, Values binds) {
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    ListQuery q;
    // One arg() call fills all four places in a single pass, so a "%1" inside a condition is not
    // taken for a place.
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(checked.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" AND ")), order);
    q.binds = std::move(binds);
    return q;
}

// "20240315" gives "2024.03.15", "202403" gives "2024.03." and an empty date gives "..".
QString shownDate(const QString& yyyymmdd) {
    return yyyymmdd.mid(0, 4) + u'.' + yyyymmdd.mid(4, 2) + u'.' + yyyymmdd.mid(6, 2);
}

}  // namespace

ListQuery adjustmentHistory(const Transaction& tr, const HistoryFilter& f, const QString& ksrq,
                            const QString& jsrq, const QStringList& columns) {
    const Dialect& d = tr.dialect();
    Values binds;
    QStringList where;
    if (!f.text.isEmpty()) {
        where << textSearch(d, f.text, {QStringLiteral("ygbh")},
                            {QStringLiteral("ygxm"), QStringLiteral("ygkh")}, binds);
    } else {
        where << QStringLiteral("tzrq >= ?") << QStringLiteral("tzrq <= ?");
        // Binds must follow the order of the question marks: the two dates, then the condition's
        // values, then the node's.
        binds << ksrq << jsrq;
        if (!f.where.isEmpty()) where << f.where.toSql(binds, d);
        kqstaff::nodeConditions(f, where, binds);
    }
    return select(QStringLiteral("rs_tzjl"), columns, where, QStringLiteral("tzrq, rylsh"), binds);
}

ListQuery registrationHistory(const Transaction& tr, const HistoryFilter& f, const QString& monthStart,
                              const QStringList& columns) {
    const Dialect& d = tr.dialect();
    Values binds;
    QStringList where;
    if (!f.text.isEmpty()) {
        where << textSearch(d, f.text, {QStringLiteral("ygbh")}, {QStringLiteral("ygxm")}, binds);
    } else {
        if (!f.where.isEmpty()) {
            where << f.where.toSql(binds, d);
        } else {
            where << QStringLiteral("qsrq >= ?");
            // The month start is only a default; a query condition replaces it, so earlier
            // registrations can be listed too.
            binds << monthStart;
        }
        kqstaff::nodeConditions(f, where, binds);
    }
    return select(QStringLiteral("kq_kqjl"), columns, where, QStringLiteral("qsrq, qssj, rylsh"), binds);
}

QString registrationPeriod(const QString& firstStart, const QString& lastEnd) {
    return shownDate(firstStart) + QStringLiteral("---") + shownDate(lastEnd);
}

}  // namespace pelmo::venka
