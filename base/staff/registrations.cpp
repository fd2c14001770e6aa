/*
 * Registers, lists and deletes attendance items in kq_kqjl. addRegistration() and removeRange()
 * take the staff member's lock and work inside the caller's change, while registerItem() and
 * deleteRange() wrap them and end that change. listQuery() and absenceQuery() run nothing: they
 * build SQL text with its binds for the caller.
 */
#include "base/staff/registrations.h"

#include "runtime/db/transaction.h"

namespace pelmo::kqregister {

namespace {
// Shared by the duplicate test and the delete, so both mean the same range. It takes five binds:
// staff serial, start date, start time, end date, end time.
const QString kSameRange = QStringLiteral("rylsh = ? AND qsrq = ? AND qssj = ? AND zzrq = ? AND zzsj = ?");
}

// Adding and removing must build the same key text, or they would not exclude each other.
QString registrationLock(const QString& rylsh) { return QStringLiteral("kq_kqjl ") + rylsh; }

Outcome addRegistration(Transaction& tr, const QString& rylsh, const QString& kqbm, const Range& r,
                        const QString& czrq, const QString& czsj, const QString& czy) {
    // The lock comes before the count: otherwise two workstations could both count 0 and both
    // insert.
    if (tr.lockKey(registrationLock(rylsh)) != 0) return Outcome::Failed;
    const auto same = tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM kq_kqjl WHERE ") + kSameRange,
                                     {rylsh, r.qsrq, r.qssj, r.zzrq, r.zzsj});
    if (!same) return Outcome::Failed;
    if (same->toInt() > 0) return Outcome::Duplicate;
    // One statement copies the staff columns from rs_ygzl into the new row. The binds follow the
    // question marks: the item first, then the range and the operator's stamp, and the serial last
    // for the WHERE.
    const long code = tr.execute(
        QStringLiteral(
            "INSERT INTO kq_kqjl (rylsh, ygbh, kqbm, gsbh, bmbh, ksbh, bzbh, bcbh, klx, ygxm, qsrq, qssj, "
            "zzrq, zzsj, czrq, czsj, czy, bz) SELECT rylsh, ygbh, ?, gsbh, bmbh, ksbh, bzbh, bcbh, klx, "
            "ygxm, ?, ?, ?, ?, ?, ?, ?, bz FROM rs_ygzl WHERE rylsh = ?"),
        {kqbm, r.qsrq, r.qssj, r.zzrq, r.zzsj, czrq, czsj, czy, rylsh});
    if (code < 0) return Outcome::Failed;
    // An unknown serial makes the SELECT yield no row, so the statement succeeds with a count of
    // 0.
    return tr.sqlnrows == 1 ? Outcome::Registered : Outcome::NoStaff;
}

Outcome registerItem(Transaction& tr, const QString& rylsh, const QString& kqbm, const Range& r,
                     const QString& czrq, const QString& czsj, const QString& czy) {
    const Outcome out = addRegistration(tr, rylsh, kqbm, r, czrq, czsj, czy);
    // A duplicate is rolled back too: nothing was inserted, but the change has to end for the lock
    // to be released.
    if (out != Outcome::Registered) {
        tr.rollback();
        return out;
    }
    return tr.commit() == 0 ? Outcome::Registered : Outcome::Failed;
}

QString itemName(Transaction& tr, const QString& kqbm) {
    const auto v = tr.selectValue(QStringLiteral("SELECT kqmc FROM kq_kqxm WHERE kqbm = ?"), {kqbm});
    return v ? v->toString() : QString();
}

QStringList itemsOfRange(Transaction& tr, const QString& rylsh, const Range& r) {
    QStringList out;
    // The LEFT JOIN keeps registrations whose item is missing from kq_kqxm; their name is null and
    // the code is shown instead.
    for (const Values& row : tr.selectAll(
             QStringLiteral("SELECT j.kqbm, x.kqmc FROM kq_kqjl j LEFT JOIN kq_kqxm x ON x.kqbm = j.kqbm "
                            "WHERE j.rylsh = ? AND j.qsrq = ? AND j.qssj = ? AND j.zzrq = ? AND "
                            "j.zzsj = ? ORDER BY j.kqbm"),
             {rylsh, r.qsrq, r.qssj, r.zzrq, r.zzsj})) {
        const QString name = row.value(1).toString().trimmed();
        const QString item = name.isEmpty() ? row.value(0).toString().trimmed() : name;
        // Rows that come to the same text are listed once, so the result can be shorter than the
        // number of rows deleted.
        if (!out.contains(item)) out << item;
    }
    return out;
}

kqstaff::Query listQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                         const kqstaff::StaffFilter& f, const QStringList& columns) {
    // Conditions and binds grow side by side: each step adds its values to q.binds in the order of
    // its question marks. Moving a condition without its binds would shift the values of the
    // others.
    kqstaff::Query q;
    const Dialect& d = tr.dialect();
    QStringList where;
    if (!f.text.isEmpty()) {
        where << textSearch(d, f.text, {QStringLiteral("ygbh")}, {QStringLiteral("ygxm")}, q.binds);
    } else {
        where << QStringLiteral("qsrq >= ?") << QStringLiteral("zzrq <= ?");
        // Both ends must lie within the period: for 20240201 to 20240229, a registration from
        // 20240131 to 20240202 is left out.
        q.binds << ksrq << jsrq;
        if (!f.where.isEmpty()) where << f.where.toSql(q.binds, d);
        kqstaff::nodeConditions(f, where, q.binds);
    }
    QStringList checked;
    // Column names cannot be bound as values, so each goes through Transaction::ident() before it
    // is placed in the text.
    for (const QString& c : columns) checked << Transaction::ident(c);
    q.sql = QStringLiteral("SELECT %1 FROM kq_kqjl WHERE %2 ORDER BY qsrq, qssj, rylsh")
                .arg(checked.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    return q;
}

kqstaff::Query absenceQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                            const kqstaff::StaffFilter& f, const QString& kqbm, const QStringList& columns) {
    kqstaff::Query q;
    const Dialect& d = tr.dialect();
    // Unlike in listQuery(), the period applies here even when a search text is given.
    QStringList where{QStringLiteral("qsrq >= ?"), QStringLiteral("zzrq <= ?")};
    q.binds << ksrq << jsrq;
    // The dialog's condition is about staff columns, so it runs in a subselect on rs_ygzl,
    // qualified with that table's name. A search text takes its place and is matched on the
    // registrations' own columns.
    if (!f.text.isEmpty()) {
        where << textSearch(d, f.text, {QStringLiteral("ygbh")}, {QStringLiteral("ygxm")}, q.binds);
    } else if (!f.where.isEmpty()) {
        where << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)")
                     .arg(f.where.toSql(q.binds, d, QStringLiteral("rs_ygzl")));
    }
    if (!kqbm.isEmpty()) {
        where << QStringLiteral("kqbm = ?");
        q.binds << kqbm;
    }
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    q.sql = QStringLiteral("SELECT %1 FROM kq_kqjl WHERE %2 ORDER BY qsrq, ygbh")
                .arg(checked.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    return q;
}

long removeRange(Transaction& tr, const QString& rylsh, const Range& r) {
    if (tr.lockKey(registrationLock(rylsh)) != 0) return -1;
    if (tr.execute(QStringLiteral("DELETE FROM kq_kqjl WHERE ") + kSameRange,
                   {rylsh, r.qsrq, r.qssj, r.zzrq, r.zzsj}) < 0)
        return -1;
    // 0 when the staff member has no registration of this range, which is no failure.
    return tr.sqlnrows;
}

long deleteRange(Transaction& tr, const QString& rylsh, const Range& r) {
    const long rows = removeRange(tr, rylsh, r);
    if (rows < 0) {
        tr.rollback();
        return -1;
    }
    // Commits even when no row was deleted, which ends the change and frees the lock. A failed
    // commit gives -1 whatever the count was.
    return tr.commit() == 0 ? rows : -1;
}

}  // namespace pelmo::kqregister
