/*
 * Runs the SQL behind the unit editors without touching a window. The section and team repairs
 * share one routine that reads the parent units and inserts the missing first children. The
 * repairs end their own transaction with a commit or a rollback, whereas deleteUnitStaff() leaves
 * both to its caller. Their result travels in an Outcome, whose error text is the transaction's.
 */
#include "personnel/org/org_rules.h"

#include "base/org/org_units.h"
#include "personnel/staff/rules/sub_records.h"
#include "runtime/db/transaction.h"

namespace pelmo::org {

namespace {

const QString kPersonnel = QStringLiteral("人事");

// Copies the error text before rolling back, so that the message stays that of the failing
// statement whatever the rollback does to the transaction's fields.
Outcome failed(Transaction& tr) {
    Outcome o;
    o.ok = false;
    o.error = tr.sqlerrtext;
    tr.rollback();
    return o;
}

/// The first children of the parent units: one insert per parent whose first child code is free.
Outcome repairChildren(Transaction& tr, int parentLevel) {
    const bool sections = parentLevel == Department;
    // Column order matters: own code, name, then the codes above it, as the insert below takes
    // them after the child code.
    const QList<Values> parents =
        tr.selectAll(sections ? QStringLiteral("SELECT DISTINCT bmbh, bmmc, gsbh FROM rs_bmzl")
                              : QStringLiteral("SELECT DISTINCT ksbh, ksmc, bmbh, gsbh FROM rs_kszl"));
    if (tr.sqlcode < 0) return failed(tr);
    const QString countSql = sections ? QStringLiteral("SELECT COUNT(*) FROM rs_kszl WHERE ksbh = ?")
                                      : QStringLiteral("SELECT COUNT(*) FROM rs_bzzl WHERE bzbh = ?");
    const QString insertSql =
        sections ? QStringLiteral(
                       "INSERT INTO rs_kszl (ksbh, ksmc, bmbh, gsbh, lxdh, lxr, zgrs, czrq, czsj, "
                       "czy, bz) VALUES (?, ?, ?, ?, '', '', 0, '', '', '', '')")
                 : QStringLiteral(
                       "INSERT INTO rs_bzzl (bzbh, bzmc, ksbh, bmbh, gsbh, lxdh, lxr, zgrs, czrq, "
                       "czsj, czy, bz) VALUES (?, ?, ?, ?, ?, '', '', 0, '', '', '', '')");
    Outcome o;
    for (const Values& p : parents) {
        const QString code = firstChildCode(p.value(0).toString(), parentLevel);
        const auto n = tr.selectValue(countSql, {code});
        if (!n) return failed(tr);
        // Keeps a second run from inserting again. It also covers a parent code stored under two
        // names: DISTINCT returns both rows, and the second finds the child just inserted.
        if (n->toInt() > 0) continue;
        // The child takes the parent's name, then the parent's own code and those above it.
        Values args{code, p.value(1), p.value(0)};
        // Department "0102" of company "01" gives {"010201", name, "0102"} plus {"01"}: four
        // values for the four placeholders. A section has one more code above it, hence five.
        args += p.mid(2);
        if (tr.execute(insertSql, args) != 0) return failed(tr);
        ++o.rows;
    }
    if (tr.commit() != 0) return failed(tr);
    return o;
}

}  // namespace

Outcome repairSections(Transaction& tr) { return repairChildren(tr, Department); }

Outcome repairTeams(Transaction& tr) { return repairChildren(tr, Section); }

Outcome repairDepartments(Transaction& tr) {
    // The IS NULL test is needed because NULL <> '01' is not true in SQL, so departments without a
    // company would be passed over.
    if (tr.execute(QStringLiteral("UPDATE rs_bmzl SET gsbh = ? WHERE gsbh IS NULL OR gsbh <> ?"),
                   {QStringLiteral("01"), QStringLiteral("01")}) != 0)
        return failed(tr);
    Outcome o;
    o.rows = static_cast<int>(tr.sqlnrows);
    if (tr.commit() != 0) return failed(tr);
    return o;
}

QStringList staffSubRecordTables() { return staffrec::subRecordTables(); }

Outcome deleteUnitStaff(Transaction& tr, int level, const QString& code) {
    Outcome o;
    // A level outside the range or a blank code deletes nothing and still returns ok with 0 rows;
    // a blank code would otherwise match staff whose unit column is empty.
    if (level < Department || level > Team || code.trimmed().isEmpty()) return o;
    const QString column = codeColumn(level);
    if (tr.execute(QStringLiteral("DELETE FROM rs_ygzl WHERE %1 = ?").arg(Transaction::ident(column)),
                   {code}) == -1) {
        o.ok = false;
        o.error = tr.sqlerrtext;
        return o;
    }
    // Read before the loop runs further statements: the count covers the staff rows, not their
    // sub-records.
    o.rows = static_cast<int>(tr.sqlnrows);
    for (const QString& table : staffSubRecordTables()) {
        if (!tr.tableExists(table)) continue;
        // Works by missing serial rather than by unit, so it must follow the staff delete, and it
        // also clears orphans left from earlier.
        const QString sql =
            QStringLiteral(
                "DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM rs_ygzl WHERE rs_ygzl.rylsh = "
                "%1.rylsh)")
                .arg(Transaction::ident(table));
        // No row to delete (100) is no failure.
        if (tr.execute(sql) == -1) {
            o.ok = false;
            o.error = tr.sqlerrtext;
            return o;
        }
    }
    return o;
}

QString codeListName(Transaction& tr, const QString& list, const QString& codeOrName) {
    // The name is tried when no entry has that code. Of several entries with the same name, the
    // one with the lowest `bm` is taken.
    for (const char* column : {"bm", "mc"}) {
        const QList<Values> rows = tr.selectAll(
            QStringLiteral("SELECT mc FROM rs_dmb WHERE lb = ? AND xm = ? AND %1 = ? ORDER BY bm")
                .arg(QLatin1String(column)),
            {kPersonnel, list, codeOrName});
        if (!rows.isEmpty()) return rows.first().value(0).toString().trimmed();
    }
    return QString();
}

}  // namespace pelmo::org
