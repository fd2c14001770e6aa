#include "attendance/schedule/schedule.h"

#include "base/yearly_tables.h"
#include "runtime/db/transaction.h"

#include <QStringList>

namespace pelmo::kqschedule {

namespace {

const QString kRest = QStringLiteral("休息");

QString dayColumn(int day) {
    return Transaction::ident(QStringLiteral("rq%1").arg(day, 2, 10, QLatin1Char('0')));
}

QString text(Transaction& tr, const QString& sql, const Values& args) {
    const auto v = tr.selectValue(sql, args);
    return v ? v->toString().trimmed() : QString();
}

}  // namespace

QString previousMonth(const QString& yyyymm) {
    const int year = yyyymm.left(4).toInt();
    const int month = yyyymm.mid(4, 2).toInt();
    if (month <= 1) return QStringLiteral("%1").arg(year - 1, 4, 10, QLatin1Char('0')) + QStringLiteral("12");
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month - 1, 2, 10, QLatin1Char('0'));
}

Scheduler::Scheduler(Transaction& tr, const QString& ksrq, const QString& jsrq, const QString& bcbh,
                     const QDateTime& now, const QString& czy)
    : m_tr(tr),
      m_from(QDate::fromString(ksrq, QStringLiteral("yyyyMMdd"))),
      m_to(QDate::fromString(jsrq, QStringLiteral("yyyyMMdd"))),
      m_month(jsrq.left(6)),
      m_table(yearly::table(QStringLiteral("kq_pb"), jsrq)),
      m_shiftChosen(!bcbh.isEmpty()),
      m_czrq(now.toString(QStringLiteral("yyyyMMdd"))),
      m_czsj(now.toString(QStringLiteral("HH:mm:ss"))),
      m_czy(czy) {
    if (m_shiftChosen)
        m_chosenCode = text(tr, QStringLiteral("SELECT bcdm FROM kq_bcsj WHERE bcbh = ?"), {bcbh});
    // One shift named "休息" is expected; none or several give no rest code.
    const QList<Values> rest =
        tr.selectAll(QStringLiteral("SELECT bcdm FROM kq_bcsj WHERE bcmc = ?"), {kRest});
    if (rest.size() == 1) m_restCode = rest.first().value(0).toString().trimmed();
}

bool Scheduler::oneMonth() const {
    return datesValid() && m_from.year() == m_to.year() && m_from.month() == m_to.month();
}

Scheduler::Staff Scheduler::ownShift(const QString& rylsh) {
    Staff s;
    Values row;
    if (m_tr.selectInto(QStringLiteral("SELECT bcbh, zlxx, zrxx FROM rs_ygzl WHERE rylsh = ?"), {rylsh},
                        row) != 0)
        return s;
    s.zlxx = row.value(1).toString().trimmed();
    s.zrxx = row.value(2).toString().trimmed();
    s.code = text(m_tr, QStringLiteral("SELECT bcdm FROM kq_bcsj WHERE bcbh = ?"),
                  {row.value(0).toString().trimmed()});
    return s;
}

bool Scheduler::isRestDay(const QDate& day, const Staff& s) const {
    if (m_restCode.isEmpty()) return false;
    return (day.dayOfWeek() == 6 && s.zlxx == kRest) || (day.dayOfWeek() == 7 && s.zrxx == kRest);
}

bool Scheduler::ensureMonthRow(const QString& rylsh) {
    const QString table = Transaction::ident(m_table);
    const auto present = m_tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND kqyf = ?").arg(table), {rylsh, m_month});
    if (!present) return false;  // no table of the year
    if (present->toInt() > 0) return true;
    QStringList days, empties;
    for (int d = 1; d <= 31; ++d) {
        days << dayColumn(d);
        empties << QStringLiteral("''");
    }
    const long code = m_tr.execute(
        QStringLiteral(
            "INSERT INTO %1 (rylsh, ygbh, ygxm, kqyf, %2, bcbh, xzzw, kqfs, zlxx, zrxx, ygkh, bzbh, "
            "ksbh, bmbh, gsbh, czrq, czsj, czy, bz) SELECT rylsh, ygbh, ygxm, ?, %3, bcbh, xzzw, kqbz, "
            "zlxx, zrxx, ygkh, bzbh, ksbh, bmbh, gsbh, ?, ?, ?, '' FROM rs_ygzl WHERE rylsh = ?")
            .arg(table, days.join(QStringLiteral(", ")), empties.join(QStringLiteral(", "))),
        {m_month, m_czrq, m_czsj, m_czy, rylsh});
    // Another workstation may have made the row a moment ago: the unique key keeps one, which is all we need.
    if (code != 0) {
        m_tr.rollback();
        return true;
    }
    return m_tr.commit() == 0;
}

bool Scheduler::writeCells(const QString& rylsh, const QStringList& codes) {
    if (codes.isEmpty()) return false;
    QStringList sets;
    Values args;
    int day = m_from.day();
    for (const QString& c : codes) {
        sets << dayColumn(day++) + QStringLiteral(" = ?");
        args << c;
    }
    args << rylsh << m_month;
    const long code = m_tr.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rylsh = ? AND kqyf = ?")
                                       .arg(Transaction::ident(m_table), sets.join(QStringLiteral(", "))),
                                   args);
    if (code != 0 || m_tr.sqlnrows < 1) {
        m_tr.rollback();
        return false;
    }
    return m_tr.commit() == 0;
}

bool Scheduler::assign(const QString& rylsh) {
    if (!oneMonth() || m_from > m_to) return false;
    Staff s;
    if (m_shiftChosen)
        s.code = m_chosenCode;  // the staff member's own rules do not apply
    else
        s = ownShift(rylsh);
    QStringList codes;
    for (QDate d = m_from; d <= m_to; d = d.addDays(1)) {
        if (m_shiftChosen && !m_chosenCode.isEmpty())
            codes << m_chosenCode;
        else
            codes << (isRestDay(d, s) ? m_restCode : s.code);
    }
    if (!ensureMonthRow(rylsh)) return false;
    return writeCells(rylsh, codes);
}

bool Scheduler::copy(const QString& rylsh) {
    if (!oneMonth() || m_from > m_to) return false;
    const Staff s = ownShift(rylsh);
    const QString source = previousMonth(m_month);
    const QString sourceTable = yearly::table(QStringLiteral("kq_pb"), source.left(4).toInt());
    Values before;
    QStringList cells;
    for (QDate d = m_from; d <= m_to; d = d.addDays(1)) cells << dayColumn(d.day());
    if (!sourceTable.isEmpty() && m_tr.tableExists(sourceTable))
        m_tr.selectInto(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqyf = ?")
                            .arg(cells.join(QStringLiteral(", ")), Transaction::ident(sourceTable)),
                        {rylsh, source}, before);
    QStringList codes;
    int i = 0;
    for (QDate d = m_from; d <= m_to; d = d.addDays(1), ++i) {
        const QString copied = before.value(i).toString().trimmed();
        codes << (isRestDay(d, s) ? m_restCode : copied.isEmpty() ? s.code : copied);
    }
    if (!ensureMonthRow(rylsh)) return false;
    return writeCells(rylsh, codes);
}

bool Scheduler::remove(const QString& rylsh) {
    if (!oneMonth()) return false;
    const QString table = Transaction::ident(m_table);
    const auto present = m_tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND kqyf = ?").arg(table), {rylsh, m_month});
    if (!present || present->toInt() == 0) return false;
    if (m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE rylsh = ? AND kqyf = ?").arg(table),
                     {rylsh, m_month}) != 0 ||
        m_tr.sqlnrows < 1) {
        m_tr.rollback();
        return false;
    }
    return m_tr.commit() == 0;
}

kqstaff::Query listQuery(const Transaction& tr, const QString& ny, const kqstaff::StaffFilter& f,
                         const QStringList& columns) {
    kqstaff::Query q;
    const int year = yearly::yearOf(ny + QStringLiteral("01"));
    if (year == 0) return q;
    const Dialect& d = tr.dialect();
    QStringList where;
    if (!f.text.isEmpty()) {
        where << textSearch(d, f.text, {QStringLiteral("ygbh")},
                            {QStringLiteral("ygxm"), QStringLiteral("ygkh")}, q.binds);
    } else {
        where << QStringLiteral("kqyf = ?");
        q.binds << ny;
        if (!f.where.isEmpty())
            where << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)")
                         .arg(f.where.toSql(q.binds, d, QStringLiteral("rs_ygzl")));
        kqstaff::nodeConditions(f, where, q.binds);
    }
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY kqyf, rylsh")
                .arg(checked.join(QStringLiteral(", ")), yearly::table(QStringLiteral("kq_pb"), year),
                     where.join(QStringLiteral(" AND ")));
    return q;
}

}  // namespace pelmo::kqschedule
