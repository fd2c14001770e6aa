#include "attendance/schedule/schedule.h"

#include "base/schema/yearly_tables.h"
#include "runtime/db/transaction.h"

#include <QSet>
#include <QStringList>

namespace pelmo::kqschedule {

namespace {

const QString kRest = QStringLiteral("休息");

QString dayColumn(int day) {
    return Transaction::ident(QStringLiteral("rq%1").arg(day, 2, 10, QLatin1Char('0')));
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
    if (m_shiftChosen) {
        m_chosenShift = bcbh;
        const QList<Values> shift =
            tr.selectAll(QStringLiteral("SELECT bcmc, bcdm FROM kq_bcsj WHERE bcbh = ?"), {bcbh});
        if (!shift.isEmpty()) {
            m_chosenName = shift.first().value(0).toString().trimmed();
            m_chosenCode = shift.first().value(1).toString().trimmed();
        }
    }
    // One shift named "休息" is expected; none or several give no rest code.
    const QList<Values> rest =
        tr.selectAll(QStringLiteral("SELECT bcdm FROM kq_bcsj WHERE bcmc = ?"), {kRest});
    if (rest.size() == 1) m_restCode = rest.first().value(0).toString().trimmed();
}

bool Scheduler::oneMonth() const {
    return datesValid() && m_from.year() == m_to.year() && m_from.month() == m_to.month();
}

namespace {

// The staff record's columns that a new month row copies, and the month row's columns they fill.
const QStringList kRecordColumns{"rylsh", "ygbh", "ygxm", "bcbh", "xzzw", "kqbz", "zlxx",
                                 "zrxx",  "ygkh", "bzbh", "ksbh", "bmbh", "gsbh"};
const QStringList kRowColumns{"rylsh", "ygbh", "ygxm", "bcbh", "xzzw", "kqfs", "zlxx",
                              "zrxx",  "ygkh", "bzbh", "ksbh", "bmbh", "gsbh"};
// Staff members deleted by one statement.
constexpr int kDeletedPerStatement = 500;

}  // namespace

QHash<QString, Scheduler::Staff> Scheduler::readStaff() {
    QHash<QString, QString> codes;
    for (const Values& r : m_tr.selectAll(QStringLiteral("SELECT bcbh, bcdm FROM kq_bcsj")))
        codes.insert(r.value(0).toString().trimmed(), r.value(1).toString().trimmed());
    QHash<QString, Staff> staff;
    for (const Values& r : m_tr.selectAll(
             QStringLiteral("SELECT %1 FROM rs_ygzl").arg(kRecordColumns.join(QStringLiteral(", "))))) {
        Staff s;
        s.record = r;
        s.code = codes.value(r.value(3).toString().trimmed());
        s.zlxx = r.value(6).toString().trimmed();
        s.zrxx = r.value(7).toString().trimmed();
        staff.insert(r.value(0).toString(), s);
    }
    return staff;
}

bool Scheduler::isRestDay(const QDate& day, const Staff& s) {
    const bool rest = (day.dayOfWeek() == 6 && s.zlxx == kRest) || (day.dayOfWeek() == 7 && s.zrxx == kRest);
    if (rest && m_restCode.isEmpty()) m_restDaysOnOwnShift = true;
    return rest && !m_restCode.isEmpty();
}

bool Scheduler::lockMonth(const QString& table, QSet<QString>& present) {
    // The month's rows are rewritten under its lock: a second workstation scheduling the same month
    // waits, then finds the rows this run made.
    if (m_tr.lockKey(table + u'|' + m_month) != 0) return false;
    for (const Values& r :
         m_tr.selectAll(QStringLiteral("SELECT rylsh FROM %1 WHERE kqyf = ?").arg(table), {m_month}))
        present.insert(r.value(0).toString());
    return m_tr.sqlcode != -1;
}

long Scheduler::failed() {
    m_error = m_tr.sqlerrtext;
    m_tr.rollback();
    return -1;
}

long Scheduler::writeCells(const QStringList& staff, const QHash<QString, Staff>& records,
                           const QList<QStringList>& codes) {
    // The year's table is made here when no window has made it yet, so a schedule is never lost.
    if (!yearly::ensure(m_tr, QStringLiteral("kq_pb"), m_from.year(), &m_error)) return -1;
    const QString table = Transaction::ident(m_table);
    QStringList days;
    for (QDate d = m_from; d <= m_to; d = d.addDays(1)) days << dayColumn(d.day());
    QSet<QString> present;
    if (!lockMonth(table, present)) return failed();

    QStringList rowColumns = kRowColumns;
    rowColumns << QStringLiteral("kqyf");
    for (int d = 1; d <= 31; ++d) rowColumns << dayColumn(d);
    rowColumns << QStringList{"czrq", "czsj", "czy", "bz"};
    QList<Values> inserts, updates;
    for (qsizetype i = 0; i < staff.size(); ++i) {
        const QString& rylsh = staff[i];
        if (!present.contains(rylsh)) {
            const auto s = records.constFind(rylsh);
            if (s == records.cend()) continue;  // no staff record to make the row from
            Values row = s->record;
            row << m_month;
            for (int d = 1; d <= 31; ++d) row << QString();
            row << m_czrq << m_czsj << m_czy << QString();
            inserts << row;
            present.insert(rylsh);
        }
        Values cells;
        for (const QString& c : codes[i]) cells << c;
        updates << (cells << rylsh << m_month);
    }
    if (m_tr.insertRows(table, rowColumns, inserts) == -1) return failed();
    if (m_tr.updateRows(table, days, {QStringLiteral("rylsh"), QStringLiteral("kqyf")}, updates) == -1)
        return failed();
    const long written = m_tr.sqlnrows;
    if (m_tr.commit() != 0) return failed();
    return written;
}

long Scheduler::assign(const QStringList& staff, const Progress& progress) {
    if (!oneMonth() || m_from > m_to) return 0;
    const QHash<QString, Staff> records = readStaff();
    QList<QStringList> codes;
    m_chosenOnRestDays.clear();
    for (qsizetype i = 0; i < staff.size(); ++i) {
        if (progress) progress(i);
        Staff s = records.value(staff[i]);
        if (m_shiftChosen && !m_chosenCode.isEmpty() && !s.record.isEmpty()) {
            // The chosen shift goes on every day; the days the record rests are told.
            RestDaysWorked rest{
                s.record.value(1).toString().trimmed(), s.record.value(2).toString().trimmed(), {}};
            for (QDate d = m_from; d <= m_to; d = d.addDays(1))
                if ((d.dayOfWeek() == 6 && s.zlxx == kRest) || (d.dayOfWeek() == 7 && s.zrxx == kRest))
                    rest.days << d;
            if (!rest.days.isEmpty()) m_chosenOnRestDays << rest;
        }
        if (m_shiftChosen) s = Staff{m_chosenCode, {}, {}, {}};  // the staff member's own rules do not apply
        QStringList days;
        for (QDate d = m_from; d <= m_to; d = d.addDays(1)) {
            if (m_shiftChosen && !m_chosenCode.isEmpty())
                days << m_chosenCode;
            else
                days << (isRestDay(d, s) ? m_restCode : s.code);
        }
        codes << days;
    }
    return writeCells(staff, records, codes);
}

long Scheduler::copy(const QStringList& staff, const Progress& progress) {
    if (!oneMonth() || m_from > m_to) return 0;
    const QHash<QString, Staff> records = readStaff();
    const QString source = previousMonth(m_month);
    const QString sourceTable = yearly::table(QStringLiteral("kq_pb"), source.left(4).toInt());
    QStringList cells;
    for (QDate d = m_from; d <= m_to; d = d.addDays(1)) cells << dayColumn(d.day());
    // The month before of every staff member, read once.
    QHash<QString, Values> before;
    if (!sourceTable.isEmpty() && m_tr.tableExists(sourceTable)) {
        for (const Values& r :
             m_tr.selectAll(QStringLiteral("SELECT rylsh, %1 FROM %2 WHERE kqyf = ?")
                                .arg(cells.join(QStringLiteral(", ")), Transaction::ident(sourceTable)),
                            {source}))
            before.insert(r.value(0).toString(), r.mid(1));
    }
    // A month before that could not be read is not copied as one without schedules.
    if (m_tr.sqlcode == -1) return failed();
    QList<QStringList> codes;
    for (qsizetype i = 0; i < staff.size(); ++i) {
        if (progress) progress(i);
        const Staff s = records.value(staff[i]);
        const Values copied = before.value(staff[i]);
        QStringList days;
        int k = 0;
        for (QDate d = m_from; d <= m_to; d = d.addDays(1), ++k) {
            const QString code = copied.value(k).toString().trimmed();
            days << (isRestDay(d, s) ? m_restCode : code.isEmpty() ? s.code : code);
        }
        codes << days;
    }
    return writeCells(staff, records, codes);
}

long Scheduler::remove(const QStringList& staff, const Progress& progress) {
    if (!oneMonth()) return 0;
    const QString table = Transaction::ident(m_table);
    // A year nobody has scheduled has nothing to delete; a catalogue that cannot be read is no such year.
    if (!m_tr.tableExists(table)) return m_tr.sqlcode == -1 ? failed() : 0;
    QSet<QString> present;
    if (!lockMonth(table, present)) return failed();
    QStringList gone;
    for (qsizetype i = 0; i < staff.size(); ++i) {
        if (progress) progress(i);
        if (present.remove(staff[i])) gone << staff[i];
    }
    for (qsizetype from = 0; from < gone.size(); from += kDeletedPerStatement) {
        const QStringList part = gone.mid(from, kDeletedPerStatement);
        Values binds{m_month};
        for (const QString& rylsh : part) binds << rylsh;
        if (m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE kqyf = ? AND rylsh IN (%2)")
                             .arg(table, QStringList(part.size(), QStringLiteral("?")).join(u", ")),
                         binds) == -1)
            return failed();
    }
    if (m_tr.commit() != 0) return failed();
    return gone.size();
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
