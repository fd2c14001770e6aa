#include "attendance/monthly/rules/monthly_summary.h"

#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/words.h"
#include "runtime/db/transaction.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>

namespace pelmo::kqmonthly {

namespace {

const QString kSick = QStringLiteral("病假");
const QString kPersonal = QStringLiteral("事假");
const QString kMaternity = QStringLiteral("产假");
const QString kMarriage = QStringLiteral("婚假");
const QString kBereavement = QStringLiteral("丧假");
const QString kAnnual = QStringLiteral("年休");
const QString kCompensatory = QStringLiteral("补休");

QStringList latin(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

/// A figure of a daily row as a number; null counts as nothing.
Decimal figure(const Value& v) { return v.isNull() ? Decimal(0) : v.toDecimal(); }

/// A count beside hours counts the days that booked them: 1 for a day of hours above 0, whatever count the
/// day itself holds.
Decimal dayOf(const Decimal& hours) { return hours > Decimal(0) ? Decimal(1) : Decimal(0); }
/// The same, where a day without hours keeps the count it holds, as a row typed with a count alone does.
Decimal dayOf(const Decimal& hours, const Value& count) {
    return hours > Decimal(0) ? Decimal(1) : figure(count);
}

int columnIndex(const QString& column) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < columns().size(); ++i) h.insert(columns()[i], i);
        return h;
    }();
    return index.value(column, -1);
}

}  // namespace

// --- the month -----------------------------------------------------------------------------------

std::optional<Month> Month::parse(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})\\.?([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    Month out{m.captured(1).toInt(), m.captured(2).toInt()};
    if (out.year < 1000 || out.month < 1 || out.month > 12) return std::nullopt;
    return out;
}

QString Month::key() const {
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString Month::firstDay() const { return key() + QStringLiteral("01"); }

QString Month::lastDay() const {
    return key() + QStringLiteral("%1").arg(QDate(year, month, 1).daysInMonth(), 2, 10, QLatin1Char('0'));
}

int Month::weekdays() const {
    int count = 0;
    const QDate first(year, month, 1);
    for (int d = 0; d < first.daysInMonth(); ++d)
        if (first.addDays(d).dayOfWeek() <= 5) ++count;
    return count;
}

// --- the row ------------------------------------------------------------------------------------

const QStringList& columns() {
    static const QStringList all =
        latin({"rylsh", "gsbh", "bmbh",  "ksbh", "bzbh", "bcbh", "ygbh",   "ygxm", "ygkh",   "xzzw", "kqfs",
               "zlxx",  "zrxx", "kqny",  "qsrq", "zzrq", "sycj", "byjq",   "byxj", "bycj",   "bycq", "cd",
               "cdsj",  "zt",   "ztsj",  "jb",   "jbsj", "tsjb", "tsjbsj", "jrjb", "jrjbsj", "bj",   "bjsj",
               "sj",    "sjsj", "cc",    "ccsj", "kg",   "kgsj", "hh",     "ss",   "gs",     "gssj", "cj",
               "tg",    "tgsj", "nx",    "nxsj", "bx",   "bxsj", "qt",     "hj",   "z5",     "z6",   "z0",
               "zb",    "yb",   "wskcs", "czrq", "czsj", "czy",  "bz",     "qjcs"});
    return all;
}

const QStringList& identityColumns() {
    static const QStringList identity = columns().mid(0, 13);
    return identity;
}

const QStringList& figureColumns() {
    static const QStringList figures = columns().mid(16, 42);
    return figures;
}

const QStringList& unwrittenColumns(TableSet tables) {
    static const QStringList none;
    static const QStringList fixedHours = latin({"bjsj", "sjsj", "ccsj", "gssj", "tgsj", "nxsj", "bxsj"});
    return tables == TableSet::Fixed ? fixedHours : none;
}

Value& MonthRow::operator[](const QString& column) { return values[columnIndex(column)]; }

const Value& MonthRow::operator[](const QString& column) const { return values[columnIndex(column)]; }

// --- one day ------------------------------------------------------------------------------------

DayFigures classifyDay(const DayRow& day, const kqdaily::Lookups& lookups) {
    DayFigures out;
    out.bcbh = day.bcbh;
    QHash<QString, Decimal>& add = out.add;
    const QDate date = QDate::fromString(day.kqrq, QStringLiteral("yyyyMMdd"));
    const int weekday = date.isValid() ? date.dayOfWeek() % 7 : 1;  // Sunday 0 .. Saturday 6

    const Decimal cq = figure(day.cqsj);
    if (cq > Decimal(0)) {
        add[QStringLiteral("bycq")] = cq;
        add[weekday == 0   ? QStringLiteral("z0")
            : weekday == 6 ? QStringLiteral("z6")
                           : QStringLiteral("z5")] = cq;
    }

    const Decimal leave = figure(day.qjsj);
    // The days of leave beside the month's leave hours: a day of one of the five kinds or of work injury.
    const bool leaveKind = day.qjlx == kSick || day.qjlx == kPersonal || day.qjlx == kMaternity ||
                           day.qjlx == kMarriage || day.qjlx == kBereavement;
    add[QStringLiteral("qjcs")] = dayOf(leaveKind && leave > Decimal(0) ? leave : figure(day.gssj));
    if (!leave.isZero()) {
        if (day.qjlx == kSick) {
            add[QStringLiteral("bj")] = 1;
            add[QStringLiteral("bjsj")] = leave;
        } else if (day.qjlx == kPersonal) {
            add[QStringLiteral("sj")] = 1;
            add[QStringLiteral("sjsj")] = leave;
        } else if (day.qjlx == kMaternity) {
            add[QStringLiteral("cj")] = leave;
        } else if (day.qjlx == kMarriage) {
            add[QStringLiteral("hh")] = leave;
        } else if (day.qjlx == kBereavement) {
            add[QStringLiteral("ss")] = leave;
        }
    }

    const Decimal rest = figure(day.xxsj);
    if (!rest.isZero()) {
        if (day.xxlx == kAnnual) {
            add[QStringLiteral("nx")] = 1;
            add[QStringLiteral("nxsj")] = rest;
        } else if (day.xxlx == kCompensatory) {
            add[QStringLiteral("bx")] = 1;
            add[QStringLiteral("bxsj")] = rest;
        }
    }

    // Without a kind of its own, overtime is ordinary unless the day is a holiday, or a Saturday or Sunday
    // off by the day's own shift; a day the schedule gives a known shift is a working day whatever that
    // shift is called.
    QString count = QStringLiteral("jb"), hours = QStringLiteral("jbsj");
    const Decimal overtime = figure(day.jbsj);
    if (!overtime.isZero()) {
        if (!lookups.holidayName(day.kqrq.mid(4, 4)).isEmpty()) {
            count = QStringLiteral("tsjb");
            hours = QStringLiteral("tsjbsj");
        } else {
            bool scheduled = false;
            const QString code = lookups.scheduleCode(day.rylsh, day.kqrq);
            if (!code.isEmpty()) {
                const kqdaily::Shift* s = lookups.shiftByCode(code);
                if (s && !s->bcbh.isEmpty()) {
                    out.bcbh = s->bcbh;
                    scheduled = true;
                }
            }
            const kqdaily::Shift* own = lookups.shift(out.bcbh);
            const QString name = own ? own->bcmc : QString();
            if (!scheduled && (weekday == 0 || weekday == 6) && name.contains(kqdaily::words::rest)) {
                count = QStringLiteral("jrjb");
                hours = QStringLiteral("jrjbsj");
            }
        }
        // The day's own kind, as its judgement or a clerk wrote it, decides: a Saturday off by the staff
        // record or the setting is weekend overtime whatever its shift is called.
        if (day.jblx == kqdaily::words::holidayOvertime) {
            count = QStringLiteral("tsjb");
            hours = QStringLiteral("tsjbsj");
        } else if (day.jblx == kqdaily::words::weekendOvertime) {
            count = QStringLiteral("jrjb");
            hours = QStringLiteral("jrjbsj");
        } else if (day.jblx == kqdaily::words::weekdayOvertime) {
            count = QStringLiteral("jb");
            hours = QStringLiteral("jbsj");
        }
    }
    add[count] = dayOf(overtime, day.jb);
    add[hours] = overtime;

    // Late and early leave are counted as the day counted them, beside their minutes; every other count
    // is of the days that booked its hours, a day without them keeping its own.
    const std::pair<const char*, const Value*> asRead[] = {
        {"cd", &day.cd},     {"cdsj", &day.cdsj}, {"zt", &day.zt},     {"ztsj", &day.ztsj},
        {"gssj", &day.gssj}, {"tgsj", &day.tgsj}, {"ccsj", &day.ccsj}, {"kgsj", &day.kgsj}};
    for (const auto& [column, v] : asRead) add[QString::fromLatin1(column)] = figure(*v);
    const std::pair<const char*, const Value*> counts[] = {{"gs", &day.gs}, {"tg", &day.tg}, {"cc", &day.cc}};
    for (const auto& [kind, v] : counts) {
        const QString count = QString::fromLatin1(kind);
        add[count] = dayOf(add.value(count + QStringLiteral("sj")), *v);
    }
    // A day of absence is one its row counts: hours short of the day for its late and early half hours
    // alone are no day of 旷工.
    add[QStringLiteral("kg")] = figure(day.kg);
    return out;
}

Decimal hourValue(const Decimal& minutes) {
    const Decimal hours = (minutes / Decimal(60)).floor();
    return minutes - hours * Decimal(60) >= Decimal(30) ? hours + Decimal::fromMantissa(5, 1) : hours;
}

DayFigures classifyFixedDay(const DayRow& day) {
    DayFigures out;
    out.bcbh = day.bcbh;
    QHash<QString, Decimal>& add = out.add;
    auto hours = [](const Value& minutes) { return hourValue(figure(minutes)); };
    const QDate date = QDate::fromString(day.kqrq, QStringLiteral("yyyyMMdd"));
    const int weekday = date.isValid() ? date.dayOfWeek() % 7 : 1;  // Sunday 0 .. Saturday 6

    // Attendance counts whole minutes.
    const Decimal cq = figure(day.cqsj).truncated(0);
    if (cq > Decimal(0)) {
        add[QStringLiteral("bycq")] = hourValue(cq);
        add[weekday == 0   ? QStringLiteral("z0")
            : weekday == 6 ? QStringLiteral("z6")
                           : QStringLiteral("z5")] = hourValue(cq);
    }
    Decimal leaveHours;
    if (!figure(day.qjsj).isZero()) {
        static const std::pair<const QString, const char*> leave[] = {
            {kSick, "bj"}, {kPersonal, "sj"}, {kMaternity, "cj"}, {kMarriage, "hh"}, {kBereavement, "ss"}};
        for (const auto& [kind, column] : leave)
            if (day.qjlx == kind) add[QString::fromLatin1(column)] = leaveHours = hours(day.qjsj);
    }
    add[QStringLiteral("gs")] = hours(day.gssj);
    // The days of leave beside the month's leave hours, as on the yearly tables.
    add[QStringLiteral("qjcs")] = dayOf(leaveHours > Decimal(0) ? leaveHours : add[QStringLiteral("gs")]);
    add[QStringLiteral("cc")] = hours(day.ccsj);
    add[QStringLiteral("tg")] = hours(day.tgsj);
    if (!figure(day.xxsj).isZero()) {
        if (day.xxlx == kAnnual)
            add[QStringLiteral("nx")] = hours(day.xxsj);
        else if (day.xxlx == kCompensatory)
            add[QStringLiteral("bx")] = hours(day.xxsj);
        else if (day.xxlx == kqdaily::words::rest)
            add[QStringLiteral("qt")] = hours(day.xxsj);
    }
    // An absent day counts once under the count, as its row counts it, its minutes as hours under the time.
    if (!figure(day.kgsj).isZero()) add[QStringLiteral("kgsj")] = hours(day.kgsj);
    add[QStringLiteral("kg")] = figure(day.kg);

    QString count = QStringLiteral("jb"), hoursColumn = QStringLiteral("jbsj");
    Decimal overtime = figure(day.jbsj);
    if (!overtime.isZero()) {
        if (day.jblx == kqdaily::words::holidayOvertime) {
            count = QStringLiteral("tsjb");
            hoursColumn = QStringLiteral("tsjbsj");
        } else if (day.jblx == kqdaily::words::weekendOvertime) {
            count = QStringLiteral("jrjb");
            hoursColumn = QStringLiteral("jrjbsj");
        }
        overtime = hourValue(overtime);
    }
    add[count] = dayOf(overtime, day.jb);
    add[hoursColumn] = overtime;

    const std::pair<const char*, const Value*> asRead[] = {
        {"cd", &day.cd}, {"cdsj", &day.cdsj}, {"zt", &day.zt}, {"ztsj", &day.ztsj}};
    for (const auto& [column, v] : asRead) add[QString::fromLatin1(column)] = figure(*v);
    return out;
}

void addDay(MonthRow& row, const DayFigures& day) {
    for (auto it = day.add.cbegin(); it != day.add.cend(); ++it) {
        Value& v = row[it.key()];
        v = figure(v) + it.value();
    }
}

void setTotals(MonthRow& row, int weekdays) {
    auto sum = [&](std::initializer_list<const char*> names) {
        Decimal s;
        for (const char* n : names) s += figure(row[QString::fromLatin1(n)]);
        return s;
    };
    row[QStringLiteral("bycq")] = sum({"z5", "z6", "z0"});
    row[QStringLiteral("hj")] = sum({"bjsj", "sjsj", "cj", "gssj", "hh", "ss"});
    row[QStringLiteral("qt")] = sum({"nxsj", "bxsj"});
    row[QStringLiteral("wskcs")] = Decimal(weekdays);
}

void setFixedTotals(MonthRow& row, int weekdays) {
    Decimal leave;
    for (const char* n : {"bj", "sj", "cj", "gs", "hh", "ss"}) leave += figure(row[QString::fromLatin1(n)]);
    row[QStringLiteral("hj")] = leave;
    row[QStringLiteral("qt")] = figure(row[QStringLiteral("nx")]) + figure(row[QStringLiteral("bx")]);
    row[QStringLiteral("wskcs")] = Decimal(weekdays);
}

// --- the run ------------------------------------------------------------------------------------

namespace {

/// A new monthly row with the run's period and stamps and every figure 0, but those the table set's
/// run never writes (null).
MonthRow newRow(const Month& month, const RunStamps& stamps, TableSet tables) {
    MonthRow r;
    r.values.resize(columns().size());
    const QStringList& unwritten = unwrittenColumns(tables);
    for (const QString& c : figureColumns())
        if (!unwritten.contains(c)) r[c] = Decimal(0);
    r[QStringLiteral("qjcs")] = Decimal(0);
    r[QStringLiteral("kqny")] = month.key();
    r[QStringLiteral("qsrq")] = month.firstDay();
    r[QStringLiteral("zzrq")] = month.lastDay();
    r[QStringLiteral("czrq")] = stamps.rq;
    r[QStringLiteral("czsj")] = stamps.sj;
    r[QStringLiteral("czy")] = stamps.czy;
    r[QStringLiteral("bz")] = QString();
    return r;
}

const QString kDailyColumns = QStringLiteral(
    "rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, ygkh, xzzw, kqfs, zlxx, zrxx, kqrq, cqsj, cd, cdsj, "
    "zt, ztsj, jb, jbsj, qjsj, qjlx, gs, gssj, kg, kgsj, xxsj, xxlx, tg, tgsj, cc, ccsj, jblx");

DayRow dayOf(const Values& r) {
    DayRow d;
    d.rylsh = r[0].toString();
    d.identity = r.mid(0, 13);
    d.bcbh = r[5].toString();
    d.kqrq = r[13].toString();
    Value* figures[] = {&d.cqsj, &d.cd, &d.cdsj, &d.zt, &d.ztsj, &d.jb, &d.jbsj, &d.qjsj};
    for (int i = 0; i < 8; ++i) *figures[i] = r[14 + i];
    d.qjlx = r[22].toString().trimmed();
    Value* more[] = {&d.gs, &d.gssj, &d.kg, &d.kgsj, &d.xxsj};
    for (int i = 0; i < 5; ++i) *more[i] = r[23 + i];
    d.xxlx = r[28].toString().trimmed();
    Value* last[] = {&d.tg, &d.tgsj, &d.cc, &d.ccsj};
    for (int i = 0; i < 4; ++i) *last[i] = r[29 + i];
    d.jblx = r[33].toString().trimmed();
    return d;
}

}  // namespace

QString MonthlySummary::monthlyTable(const Month& month) const {
    return tableset::table(m_tables, QStringLiteral("kq_yy"), month.year);
}

long MonthlySummary::existingRows(const Month& month) {
    const QString table = monthlyTable(month);
    if (table.isEmpty() || !m_tr.tableExists(table)) return 0;
    const auto n =
        m_tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqny = ?").arg(table), {month.key()});
    return n ? static_cast<long>(n->toInt()) : 0;
}

MonthlySummary::Outcome MonthlySummary::run(const Month& month, const RunStamps& stamps,
                                            const std::function<bool()>& again) {
    Outcome out;
    auto failed = [&](const QString& why) {
        if (m_tr.inTransaction()) m_tr.rollback();
        out.kind = Outcome::Failed;
        out.error = why;
        out.rows = 0;
        return out;
    };
    const bool fixed = m_tables == TableSet::Fixed;
    const QString monthly = monthlyTable(month);
    const QString daily = tableset::table(m_tables, QStringLiteral("kq_rr"), month.year);
    if (daily.isEmpty() || !m_tr.tableExists(daily)) {
        // A catalogue that cannot be read is no year without daily rows.
        if (!daily.isEmpty() && m_tr.sqlcode == -1) return failed(m_tr.sqlerrtext);
        out.kind = Outcome::NoDailyTable;
        return out;
    }
    if (!m_tr.tableExists(monthly) && !(m_tableCheck && m_tableCheck(QStringLiteral("kq_yy"), month.year)))
        return failed(QStringLiteral("%1 does not exist").arg(monthly));

    if (existingRows(month) > 0 && !again()) {
        out.kind = Outcome::Declined;
        return out;
    }

    // Everything is read and added up first, so the month's rows are replaced in one short change.
    const QString first = month.firstDay(), last = month.lastDay();
    // The fixed tables' rule reads nothing beside the rows.
    const std::unique_ptr<kqdaily::MemoryLookups> lookups =
        fixed ? std::make_unique<kqdaily::MemoryLookups>() : kqdaily::readLookups(m_tr, first, last);
    if (!lookups) return failed(QStringLiteral("lookups: ") + m_tr.sqlerrtext);

    QMap<QString, MonthRow> rows;  // by staff serial, written in that order
    const QString seeds = QStringLiteral(
        "SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, ygkh, xzzw, kqbz, zlxx, zrxx, byjq "
        "FROM rs_ygzl WHERE lgbz = '1'");
    for (const Values& s : m_tr.selectAll(seeds)) {
        MonthRow r = newRow(month, stamps, m_tables);
        for (int i = 0; i < 13; ++i) r.values[i] = s[i];
        r[QStringLiteral("byjq")] = s[13];
        rows.insert(s[0].toString(), r);
    }
    if (m_tr.sqlcode == -1) return failed(QStringLiteral("staff: ") + m_tr.sqlerrtext);

    QList<DayRow> days;
    {
        auto cursor = m_tr.declare(
            QStringLiteral("SELECT %1 FROM %2 WHERE kqrq >= ? AND kqrq <= ? ORDER BY kqrq, rylsh")
                .arg(kDailyColumns, daily),
            {first, last});
        if (m_tr.sqlcode != 0) return failed(QStringLiteral("daily rows: ") + m_tr.sqlerrtext);
        Values r;
        while (cursor->fetch(r) == 0) days << dayOf(r);
        if (m_tr.sqlcode == -1) return failed(QStringLiteral("daily rows: ") + m_tr.sqlerrtext);
        cursor->close();
    }

    const long count = days.size();
    for (long i = 0; i < count; ++i) {
        const DayRow& day = days[i];
        if (m_progress) m_progress(day.kqrq, i + 1, count);
        const DayFigures figures = fixed ? classifyFixedDay(day) : classifyDay(day, *lookups);
        auto it = rows.find(day.rylsh);
        if (it == rows.end()) {
            // A staff member not in service who has daily rows: the row carries the first day's data.
            MonthRow r = newRow(month, stamps, m_tables);
            for (int c = 0; c < 13; ++c) r.values[c] = day.identity[c];
            r[QStringLiteral("bcbh")] = figures.bcbh;
            it = rows.insert(day.rylsh, r);
        }
        addDay(*it, figures);
    }
    const int weekdays = month.weekdays();
    for (MonthRow& r : rows) fixed ? setFixedTotals(r, weekdays) : setTotals(r, weekdays);

    // The month's lock: a second workstation summarising it waits here, then replaces these rows.
    if (m_tr.lockKey(monthly + u'|' + month.key()) != 0)
        return failed(QStringLiteral("lock: ") + m_tr.sqlerrtext);
    if (m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE kqny = ?").arg(monthly), {month.key()}) == -1)
        return failed(QStringLiteral("delete: ") + m_tr.sqlerrtext);
    QList<Values> values;
    values.reserve(rows.size());
    for (const MonthRow& r : rows) values << r.values;
    if (m_tr.insertRows(monthly, columns(), values) == -1)
        return failed(QStringLiteral("insert: ") + m_tr.sqlerrtext);
    out.rows = m_tr.sqlnrows;
    if (m_tr.commit() != 0) return failed(QStringLiteral("commit: ") + m_tr.sqlerrtext);
    out.days = count;
    return out;
}

}  // namespace pelmo::kqmonthly
