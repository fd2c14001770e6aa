#include "attendance/daily/daily_list.h"

#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqdaily {

namespace {

/// The conditions of one branch of the list, each value bound.
QString conditions(const ListFilter& f, const Dialect& dialect, Values& binds) {
    QStringList where{QStringLiteral("kqrq >= ?"), QStringLiteral("kqrq <= ?")};
    binds << f.ksrq << f.jsrq;
    const QString staff = staffFilter(f, dialect).where(binds, dialect);
    if (!staff.isEmpty()) where << staff;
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

StaffFilter staffFilter(const ListFilter& f, const Dialect& dialect) {
    StaffFilter s;
    s.nameText = f.nameText;
    if (!f.staff.isEmpty())
        s.conditionSql = f.staff.toSql(s.conditionBinds, dialect, QStringLiteral("rs_ygzl"));
    s.rylsh = f.rylsh;
    s.gsbh = f.gsbh;
    s.bmbh = f.bmbh;
    s.ksbh = f.ksbh;
    s.bzbh = f.bzbh;
    return s;
}

ListQuery listQuery(Transaction& tr, const ListFilter& f, const QStringList& columns, TableSet set) {
    ListQuery q;
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    QStringList branches;
    for (int year : yearsOf(f.ksrq, f.jsrq)) {
        const QString table = tableset::table(set, QStringLiteral("kq_rr"), year);
        // A year whose table was never made has no daily rows.
        if (q.tables.contains(table) || !tr.tableExists(table)) continue;
        q.tables << table;
        branches << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(checked.join(QStringLiteral(", ")), table, conditions(f, tr.dialect(), q.binds));
    }
    if (branches.isEmpty()) return q;
    // As a clerk reads it: by organisation and staff number, each staff member's days together. An empty
    // organisation code is one, null or empty text (rows written before they were alike hold either), and
    // a server that sorts nulls last would part them too.
    QStringList order;
    for (const char* c : {"gsbh", "bmbh", "ksbh", "bzbh"})
        order << tr.dialect().isnull(QString::fromLatin1(c), QStringLiteral("''"));
    order << QStringLiteral("ygbh") << QStringLiteral("rylsh") << QStringLiteral("kqrq");
    q.sql = QStringLiteral("SELECT %1 FROM (%2) rr ORDER BY %3")
                .arg(checked.join(QStringLiteral(", ")), branches.join(QStringLiteral(" UNION ALL ")),
                     order.join(QStringLiteral(", ")));
    return q;
}

}  // namespace pelmo::kqdaily
