/*
 * Builds the SQL for the daily attendance sheets, plans and pads their printed pages, and writes
 * data rows into a workbook. Reading starts with tablesOf(), which picks the tables that exist,
 * and conditions(), which turns a filter into text and bound values; the report statement and both
 * searches for rows without a department share the two and so cover the same days. Printing goes
 * from department runs through planPages() to the filler rows of layoutByDepartment(). Export maps
 * each row with exportCells() and saves once at the end. Nothing but constant column lists is kept
 * between calls.
 */
#include "attendance/daily/rules/daily_report.h"

#include "attendance/daily/rules/daily_store.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/db/dialect.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace pelmo::kqdaily {

namespace {

// The 96 columns every day-sheet branch selects, in this order. UNION ALL matches columns by
// position, so naming them keeps the branches aligned whatever the column order of each year's
// table. Punch slots interleave as kqsj1, kqjg1, kqsj2 and so on; the clock parts run hh1, mm1,
// ss1, hh2.
QStringList dayColumns() {
    QStringList c{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "bcbh", "ygbh", "ygkh",
                  "ygxm",  "xzzw", "kqfs", "zlxx", "zrxx", "kqrq", "kqxq"};
    for (int i = 1; i <= 10; ++i) c << QStringLiteral("kqsj%1").arg(i) << QStringLiteral("kqjg%1").arg(i);
    c << QStringList{"skcs", "cqsj", "cd",   "cdsj", "zt",   "ztsj", "jb", "jbsj", "jblx",
                     "kg",   "kgsj", "kglx", "qj",   "qjsj", "qjlx", "gs", "gssj", "gslx",
                     "xx",   "xxsj", "xxlx", "tg",   "tgsj", "tglx", "cc", "ccsj", "cclx"};
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("hh%1").arg(i) << QStringLiteral("mm%1").arg(i) << QStringLiteral("ss%1").arg(i);
    c << QStringList{"czrq", "czsj", "czy", "bz"};
    return c;
}

// Feeds both hoursColumns() and the SUM list of the hours statement, so a column added here
// reaches the two together.
const QStringList& summedHours() {
    static const QStringList c{"cqsj", "cdsj", "ztsj", "jbsj", "kgsj", "qjsj",
                               "gssj", "xxsj", "tgsj", "ccsj", "qtsj"};
    return c;
}

/// The conditions of one year's branch, each value bound.
QString conditions(const ReportFilter& f, const Dialect& dialect, Values& binds) {
    QStringList where{QStringLiteral("kqrq >= ?"), QStringLiteral("kqrq <= ?")};
    // Values are appended in the order their placeholders appear in the text: period, staff, then
    // item. Callers add several branches to one list, so a condition moved without its value would
    // shift every later bind.
    binds << f.ksrq << f.jsrq;
    const QString staff = f.staff.where(binds, dialect);
    if (!staff.isEmpty()) where << staff;
    if (!f.item.isEmpty()) {
        // The item counts in the first six result slots only.
        QStringList any;
        // The same item is bound six times, once per placeholder, and the parentheses put round
        // the ORs below keep them from escaping the AND with the period and staff.
        for (int i = 1; i <= 6; ++i) {
            any << QStringLiteral("kqjg%1 = ?").arg(i);
            binds << f.item;
        }
        where << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    return where.join(QStringLiteral(" AND "));
}

/// The daily tables of the period that exist: its years' tables, or the fixed table. Nullopt when the
/// catalogue could not be read.
std::optional<QStringList> tablesOf(Transaction& tr, TableSet set, const QString& ksrq, const QString& jsrq) {
    QStringList candidates;
    if (set == TableSet::Fixed)
        candidates << tableset::fixedTable(QStringLiteral("kq_rr"));
    else
        for (int year : yearsOf(ksrq, jsrq))
            candidates << YearlyTables::tableName(QStringLiteral("kq_rr"), year);
    QStringList out;
    for (const QString& table : candidates) {
        // A false answer has two meanings: sqlcode -1 says the lookup itself failed, anything else
        // that the table is absent and can be skipped. The code has to be tested before the next
        // call on the transaction replaces it.
        if (tr.tableExists(table))
            out << table;
        else if (tr.sqlcode == -1)
            return std::nullopt;
    }
    return out;
}

// The date parts of a date edit's text "yyyy.mm.dd".
QString yearOf(const QString& shown) { return shown.mid(0, 4); }
// The offsets step over the separators: in "2008.11.05" the month starts at 5 and the day at 8.
QString monthOf(const QString& shown) { return shown.mid(5, 2); }
QString dayOf(const QString& shown) { return shown.mid(8, 2); }

Value hours(const RowRef& row, const char* column) { return row[QString::fromLatin1(column)]; }

/// The hours when the kind is the one named and they are above 0, else the whole number 0.
Value hoursOfKind(const RowRef& row, const char* kindColumn, const char* kind, const char* hoursColumn) {
    // The kind must match exactly. A null, zero or negative figure gives 0 as well, so the cell
    // holds a number either way.
    const Value h = hours(row, hoursColumn);
    if (row.str(QString::fromLatin1(kindColumn)) == QString::fromUtf8(kind) && !h.isNull() &&
        h.toDecimal() > Decimal(0))
        return h;
    return Value(0);
}

}  // namespace

ReportKind reportKindOf(const QString& text) {
    if (text == QStringLiteral("数据表")) return ReportKind::Data;
    if (text == QStringLiteral("周报表")) return ReportKind::Weekly;
    if (text == QStringLiteral("工时表")) return ReportKind::Hours;
    // Text that matches none of the three names above ends here, an empty string included.
    return ReportKind::Detail;
}

const QStringList& reportColumns() {
    // bmmc stands last because reportQuery() selects it after the d. columns; the two orders have
    // to change together.
    static const QStringList c = dayColumns() << QStringLiteral("bmmc");
    return c;
}

const QStringList& hoursColumns() {
    static const QStringList c = QStringList{"rylsh", "ygbh", "ygxm"} + summedHours();
    return c;
}

ReportQuery reportQuery(Transaction& tr, const ReportFilter& f, ReportKind kind) {
    ReportQuery q;
    const std::optional<QStringList> tables = tablesOf(tr, f.tables, f.ksrq, f.jsrq);
    // An empty sql has two causes, and failed tells them apart: the catalogue could not be read,
    // or no table of the period exists.
    q.failed = !tables;
    q.tables = tables.value_or(QStringList());
    if (q.tables.isEmpty()) return q;
    const bool hoursSheet = kind == ReportKind::Hours;
    const QStringList columns =
        hoursSheet ? QStringList{"rylsh", "ygbh", "ygxm"} + summedHours() : dayColumns();
    QStringList branches;
    for (const QString& table : q.tables) {
        // Each table's branch repeats the whole condition and appends its own values to q.binds.
        // The branches are joined in the same loop order, so a period over two years binds the
        // filter twice, first for the earlier table. The three texts go into one arg() call, which
        // does not rescan inserted text for place markers.
        const QString rows =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(columns.join(QStringLiteral(", ")), table, conditions(f, tr.dialect(), q.binds));
        // The hours branch skips the join with rs_bmzl, so days whose department code is unknown
        // still count in the sums.
        if (hoursSheet) {
            branches << rows;
            continue;
        }
        QStringList picked;
        // The prefix is needed because bmbh exists on both sides of the join and would otherwise
        // be ambiguous.
        for (const QString& c : columns) picked << QStringLiteral("d.") + c;
        branches << QStringLiteral(
                        "SELECT %1, rs_bmzl.bmmc FROM (%2) d JOIN rs_bmzl ON d.bmbh = rs_bmzl.bmbh")
                        .arg(picked.join(QStringLiteral(", ")), rows);
    }
    // UNION ALL keeps equal rows. The hours branch carries no date, so with a plain UNION two days
    // of 8 identical hours would merge and sum to 8 instead of 16.
    const QString all = branches.join(QStringLiteral(" UNION ALL "));
    switch (kind) {
        case ReportKind::Hours: {
            QStringList sums;
            for (const QString& c : summedHours()) sums << QStringLiteral("SUM(%1) AS %1").arg(c);
            q.sql = QStringLiteral(
                        "SELECT rylsh, ygbh, ygxm, %1 FROM (%2) h GROUP BY rylsh, ygbh, ygxm "
                        "ORDER BY rylsh COLLATE gbk, ygbh COLLATE gbk, ygxm COLLATE gbk")
                        .arg(sums.join(QStringLiteral(", ")), all);
            break;
        }
        case ReportKind::Weekly:
            q.sql =
                QStringLiteral("SELECT * FROM (%1) u ORDER BY rylsh COLLATE gbk, kqrq COLLATE gbk").arg(all);
            break;
        case ReportKind::Data:
        case ReportKind::Detail:
            q.sql = QStringLiteral(
                        "SELECT * FROM (%1) u ORDER BY "
                        "kqrq COLLATE gbk, gsbh COLLATE gbk, bmbh COLLATE gbk, ksbh COLLATE gbk, "
                        "bzbh COLLATE gbk, ygbh COLLATE gbk, rylsh COLLATE gbk")
                        .arg(all);
            break;
    }
    return q;
}

// Counts the complement of the day sheets' inner join: the same conditions with NOT EXISTS in
// place of the match. A null department code equals nothing and is counted too. One failing table
// makes the whole answer -1, so a partial count is not returned.
long rowsWithoutDepartment(Transaction& tr, const ReportFilter& f) {
    const std::optional<QStringList> tables = tablesOf(tr, f.tables, f.ksrq, f.jsrq);
    if (!tables) return -1;
    long out = 0;
    for (const QString& table : *tables) {
        Values binds;
        const QString where = conditions(f, tr.dialect(), binds);
        // The table name fills %1 in both places, which ties the subquery to the outer row's
        // department code.
        const auto rows = tr.selectValue(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND NOT EXISTS (SELECT 1 FROM rs_bmzl WHERE "
                           "rs_bmzl.bmbh = %1.bmbh)")
                .arg(table, where),
            binds);
        if (!rows) return -1;
        out += long(rows->toInt());
    }
    return out;
}

std::optional<QList<LeftOutStaff>> staffWithoutDepartment(Transaction& tr, const ReportFilter& f) {
    const std::optional<QStringList> tables = tablesOf(tr, f.tables, f.ksrq, f.jsrq);
    if (!tables) return std::nullopt;
    QList<LeftOutStaff> out;
    QHash<QString, qsizetype> at;  // staff serial -> index in out
    QList<Values> rows;
    for (const QString& table : *tables) {
        Values binds;
        const QString where = conditions(f, tr.dialect(), binds);
        const QList<Values> got = tr.selectAll(
            QStringLiteral(
                "SELECT ygbh, rylsh, kqrq, ygxm FROM %1 WHERE %2 AND NOT EXISTS (SELECT 1 FROM rs_bmzl "
                "WHERE rs_bmzl.bmbh = %1.bmbh)")
                .arg(table, where),
            binds);
        // Checked per table, because the next select would overwrite the code and an empty list
        // alone does not tell a failure from no rows.
        if (tr.sqlcode == -1) return std::nullopt;
        rows << got;
    }
    // Rows of several years arrive table by table, so they are sorted here by staff number, then
    // serial, then day; the loop below relies on this order. Equal rows compare false, as
    // std::sort requires.
    std::sort(rows.begin(), rows.end(), [](const Values& a, const Values& b) {
        for (int i = 0; i < 3; ++i)
            if (a.value(i).toString() != b.value(i).toString())
                return a.value(i).toString() < b.value(i).toString();
        return false;
    });
    for (const Values& r : std::as_const(rows)) {
        const QString rylsh = r.value(1).toString();
        // Staff are grouped by serial, not by number. A serial found under two numbers stays one
        // entry, with the name and number of its first sorted row.
        if (!at.contains(rylsh)) {
            at.insert(rylsh, out.size());
            out.append({r.value(3).toString().trimmed(), r.value(0).toString().trimmed(), {}});
        }
        out[at.value(rylsh)].days << r.value(2).toString();
    }
    return out;
}

ReportTitles reportTitles(ReportKind kind, const QString& s, const QString& e) {
    // Two null texts compare equal, so the null checks keep a missing period from being titled as
    // a single day.
    const bool sameDay = !s.isNull() && !e.isNull() && s == e;
    const QString endDay = yearOf(e) + QStringLiteral("年") + monthOf(e) + QStringLiteral("月") + dayOf(e) +
                           QStringLiteral("日");
    const QString monthDay = monthOf(e) + QStringLiteral("月") + dayOf(e) + QStringLiteral("日");
    const QString period = s.trimmed() + QStringLiteral("---") + e.trimmed();
    switch (kind) {
        case ReportKind::Data:
            // The data sheet has no period line, so its title spells out both ends; the other
            // kinds keep a short title and return the period in rq.
            if (sameDay) return {endDay + QStringLiteral("考勤结果"), QString()};
            return {yearOf(s) + QStringLiteral("年") + monthOf(s) + QStringLiteral("月") + dayOf(s) +
                        QStringLiteral("日 至 ") + endDay + QStringLiteral("考勤结果"),
                    QString()};
        case ReportKind::Hours:
            if (sameDay) return {monthDay + QStringLiteral("工时统计表"), endDay};
            return {QStringLiteral("职工工时统计表"), period};
        case ReportKind::Weekly:
        case ReportKind::Detail:
            if (sameDay) return {monthDay + QStringLiteral("考勤明细表"), endDay};
            return {QStringLiteral("职工考勤明细表"), period};
    }
    return {};
}

HourRange HourRange::of(const QString& lowText, const QString& highText) {
    HourRange r;
    r.low = Decimal::parse(lowText.trimmed());
    r.high = Decimal::parse(highText.trimmed());
    return r;
}

bool HourRange::admits(const Value& cqsj, const Value& jbsj) const {
    if (isEmpty()) return true;
    // With a bound set, an unknown figure cannot be shown to lie inside it and the row is dropped.
    // A null is not counted as 0 here, unlike in overEightHours().
    if (cqsj.isNull() || jbsj.isNull()) return false;
    const Decimal total = cqsj.toDecimal() + jbsj.toDecimal();
    // A missing bound passes by itself. With low 8 and no high, 7.5 + 0.5 passes and 7.5 + 0 does
    // not.
    return (!low || total >= *low) && (!high || total <= *high);
}

long rowsPerPage(const QString& paper, long a4, long bds, long qds) {
    if (paper == QStringLiteral("半刀")) return bds;
    if (paper == QStringLiteral("全刀")) return qds;
    return a4;
}

std::pair<long, long> pageRange(const QString& first, const QString& last) {
    // toLong() gives 0 for empty or non-numeric text, so such input takes the same defaults as 0
    // or a negative number.
    const long from = first.trimmed().toLong();
    const long to = last.trimmed().toLong();
    return {from > 0 ? from : 1, to > 0 ? to : 999999};
}

const DepartmentSheet* PagePlan::sheet(const QString& bmbh) const {
    for (const DepartmentSheet& s : sheets)
        if (s.bmbh == bmbh) return &s;
    return nullptr;
}

std::optional<std::pair<long, long>> PagePlan::pagesWithin(const DepartmentSheet& s, long first, long last) {
    // Cuts the requested pages to the sheet's and renumbers them from 1. A sheet on run pages 4 to
    // 6 asked for 5 to 9 gives 5 to 6, which are its own pages 2 to 3; asked for 7 to 9 it gives
    // from 7 above to 6, hence nullopt.
    const long from = std::max(first, s.firstPage);
    const long to = std::min(last, s.firstPage + s.pages - 1);
    if (from > to) return std::nullopt;
    return std::pair<long, long>{from - s.firstPage + 1, to - s.firstPage + 1};
}

PagePlan planPages(const QList<std::pair<QString, long>>& counts, long rowsPerPage) {
    // The minimum of 1 guards the division below against zero.
    const long lines = std::max(1L, rowsPerPage);
    PagePlan plan;
    long next = 1;
    for (const auto& [bmbh, rows] : counts) {
        // Skipped entries make no sheet, so sheets can be shorter than counts and its indexes need
        // not match; layoutByDepartment() has to allow for that.
        if (bmbh.isEmpty() || rows <= 0) continue;
        // Adding lines - 1 rounds the division up. At 20 lines, 45 rows take (45 + 19) / 20 = 3
        // pages from page 1, and a department of 20 rows then takes one page, page 4.
        DepartmentSheet s{bmbh, rows, next, (rows + lines - 1) / lines};
        next += s.pages;
        plan.sheets << s;
    }
    // next is the first free page, so the total is one less, and 0 when no sheet was made.
    plan.total = next - 1;
    return plan;
}

std::optional<QList<std::pair<QString, long>>> departmentCounts(Transaction& tr, const QString& ksrq,
                                                                const QString& jsrq, QString* error,
                                                                TableSet tables) {
    QList<std::pair<QString, long>> out;
    QStringList branches;
    Values binds;
    const std::optional<QStringList> read = tablesOf(tr, tables, ksrq, jsrq);
    if (!read) {
        if (error) *error = tr.sqlerrtext;
        return std::nullopt;
    }
    for (const QString& table : *read) {
        branches << QStringLiteral(
                        "SELECT bmbh, COUNT(rylsh) AS n FROM %1 WHERE kqrq >= ? AND kqrq <= ? "
                        "GROUP BY bmbh")
                        .arg(table);
        binds << ksrq << jsrq;
    }
    // No table for the period means no rows: an empty list, not a failure.
    if (branches.isEmpty()) return out;
    const QList<Values> rows =
        tr.selectAll(QStringLiteral("SELECT bmbh, SUM(n) FROM (%1) c GROUP BY bmbh ORDER BY bmbh COLLATE gbk")
                         .arg(branches.join(QStringLiteral(" UNION ALL "))),
                     binds);
    if (tr.sqlcode != 0) {
        if (error) *error = tr.sqlerrtext;
        return std::nullopt;
    }
    for (const Values& r : rows) {
        const QString code = r.value(0).toString();
        const long n = long(r.value(1).toInt());
        if (!code.isEmpty() && n > 0) out.append({code, n});
    }
    return out;
}

QList<std::pair<QString, long>> departmentRuns(const DataStore& rows) {
    QList<std::pair<QString, long>> runs;
    for (long r = 1; r <= rows.rowCount(); ++r) {
        const QString code = rows.getItemString(r, QStringLiteral("bmbh"));
        // The first row opens a run even without a code, so only the first run can have an empty
        // one. Codes A, A, empty, B, A give A 3, B 1, A 1: a department that comes back later
        // starts a new run.
        if (runs.isEmpty() || (!code.isEmpty() && code != runs.last().first))
            runs.append({code, 1});
        else
            ++runs.last().second;
    }
    return runs;
}

QString countText(long rows) { return QStringLiteral("记录数:") + QString::number(rows); }

long layoutByDepartment(DataStore& rows, long lines, const QList<std::pair<QString, long>>& counts) {
    const QString bmbh = QStringLiteral("bmbh");
    // bz is written before any filler row is inserted, so fillers carry no count, and it is
    // written even when the function then returns without padding.
    for (long r = 1; r <= rows.rowCount(); ++r) {
        const QString code = rows.getItemString(r, bmbh);
        QString text;
        if (!code.isEmpty())
            for (const auto& [department, n] : counts)
                if (department == code && n > 0) {
                    text = countText(n);
                    break;
                }
        rows.setItem(r, QStringLiteral("bz"), text);
    }
    if (lines < 1 || rows.rowCount() == 0) return 0;
    const QList<std::pair<QString, long>> runs = departmentRuns(rows);
    // The page plan of the runs; a leading run without a code is planned like the others.
    QList<std::pair<QString, long>> planned = runs;
    for (auto& run : planned)
        if (run.first.isEmpty()) run.first = QStringLiteral("-");
    const PagePlan plan = planPages(planned, lines);
    // Read before the insertions; row 1 stays in place because every filler goes in after a run of
    // at least one row.
    const Value company = rows.getItem(1, QStringLiteral("gsbh"));
    long inserted = 0;
    long next = 1;                                            // the row after the sheet's last
    for (qsizetype i = 0; i + 1 < plan.sheets.size(); ++i) {  // the last sheet is not padded
        const DepartmentSheet& sheet = plan.sheets[i];
        next += sheet.rows;
        // Fills up to the sheet's full pages, moving next past each filler so that it ends on the
        // first row of the next run. With 4 lines, a run of 3 rows gets one filler at row 4 and
        // the next run starts at row 5. A run that already fills its pages gets none.
        for (long k = sheet.rows; k < sheet.pages * lines; ++k, ++next, ++inserted) {
            rows.insertRow(next);
            rows.setItem(next, QStringLiteral("gsbh"), company);
            rows.setItem(next, bmbh, runs[i].first);
            rows.setItem(next, QStringLiteral("rylsh"), QStringLiteral("999999"));
        }
    }
    return inserted;
}

bool overEightHours(const RowRef& row) {
    Decimal total(0);
    for (const char* c : {"cqsj", "qjsj", "kgsj", "tgsj", "gssj", "xxsj"})
        total += row.dec(QString::fromLatin1(c));
    // A trip's hours outside the periods stand beside the day's, attended as well: the day may hold them
    // beyond its 8 hours.
    const Decimal trip = std::max(Decimal(0), row.dec(QStringLiteral("ccsj")));
    // The limit itself passes: 9 hours with a 1-hour trip is not over, with half an hour it is. A
    // negative trip figure is cut to 0 above, so it cannot lower the limit.
    return total > Decimal(8) + trip && row.str(QStringLiteral("xxlx")) != QStringLiteral("休息");
}

// The first six characters are year and month, so 20081031 to 20081101 gives 1 although it spans
// two days.
long monthsArgument(const QString& ksrq, const QString& jsrq) { return ksrq.left(6) != jsrq.left(6) ? 1 : 0; }

QString exportName(const QString& e) { return yearOf(e) + monthOf(e) + dayOf(e); }

std::optional<Values> exportCells(const RowRef& row) {
    const Value ygbh = row[QStringLiteral("ygbh")];
    if (ygbh.isNull() || ygbh.toString().isEmpty()) return std::nullopt;
    Values c;
    // The append order fixes the sheet column: each value lands one column right of the one
    // before, so a cell added or dropped shifts all that follow.
    c << row[QStringLiteral("bmbh")] << row[QStringLiteral("bmmc")] << ygbh << row[QStringLiteral("ygxm")];
    c << (row.isNull(QStringLiteral("kqrq")) ? Value() : row[QStringLiteral("c_rq")]);
    c << hours(row, "cqsj");
    c << (row.str(QStringLiteral("xxlx")) == QStringLiteral("补休") ? hours(row, "xxsj") : Value(0));
    const Value cdsj = hours(row, "cdsj");
    const Value ztsj = hours(row, "ztsj");
    // Late and early minutes share one cell, left empty when either is unknown, so that a partial
    // sum does not pass for the full figure.
    c << (cdsj.isNull() || ztsj.isNull() ? Value() : Value(cdsj.toDecimal() + ztsj.toDecimal()));
    c << hours(row, "kgsj");
    // Overtime in one of three columns by its kind: ordinary, holiday, weekend.
    Values overtime{Value(0), Value(0), Value(0)};
    const Value jbsj = hours(row, "jbsj");
    if (!jbsj.isNull() && jbsj.toDecimal() > Decimal(0)) {
        const QString kind = row.str(QStringLiteral("jblx"));
        // A kind that is neither of the two named, an empty one included, goes to the ordinary
        // column; the other two columns stay 0.
        overtime[kind == QStringLiteral("周六日加班")   ? 2
                 : kind == QStringLiteral("节假日加班") ? 1
                                                        : 0] = jbsj;
    }
    c << overtime;
    c << hoursOfKind(row, "qjlx", "事假", "qjsj") << hoursOfKind(row, "qjlx", "病假", "qjsj")
      << hoursOfKind(row, "xxlx", "年休", "xxsj") << hoursOfKind(row, "qjlx", "婚假", "qjsj")
      << hoursOfKind(row, "qjlx", "产假", "qjsj") << hours(row, "gssj")
      << hoursOfKind(row, "qjlx", "丧假", "qjsj") << hours(row, "tgsj") << row[QStringLiteral("bcbh")];
    for (int i = 1; i <= 10; ++i) {
        const Value punch = row[QStringLiteral("kqsj%1").arg(i)];
        // Keeps the first five characters, so "08:30:15" is written as "08:30"; a null punch
        // becomes empty text, which holds its column.
        c << Value(punch.isNull() ? QString() : punch.toString().left(5));
    }
    return c;
}

QString templateSheet() { return QStringLiteral("sheet1"); }

bool exportToTemplate(const QString& templatePath, const QString& target, const QString& title,
                      const DataStore& rows, QString* error,
                      const std::function<void(long remaining)>& remaining) {
    XlsxTemplate book;
    const bool existing = QFileInfo::exists(target);
    // Opening an existing target lets its other cells survive a repeated export; the template
    // serves the first one.
    if (!book.open(existing ? target : templatePath)) {
        if (error) *error = book.error();
        return false;
    }
    // Sheet names are read without regard to case, as a spreadsheet reads them.
    QString sheet;
    for (const QString& name : book.sheetNames())
        if (name.compare(templateSheet(), Qt::CaseInsensitive) == 0) sheet = name;
    if (sheet.isEmpty()) {
        if (error) *error = QStringLiteral("工作簿中没有工作表 %1!!!").arg(templateSheet());
        return false;
    }
    book.setCell(sheet, kTitleRow, 1, title);
    const long count = rows.rowCount();
    for (long r = 1; r <= count; ++r) {
        const std::optional<Values> cells = exportCells(RowRef(rows, r));
        // A skipped row still uses up its sheet row, since the position comes from r: with row 3
        // skipped, sheet row 7 is not written and row 4 goes to row 8. It is not reported to the
        // progress callback either.
        if (!cells) continue;
        if (remaining) remaining(count - r);
        for (int c = 0; c < cells->size(); ++c)
            book.setCell(sheet, r + kFirstDataRow - 1, c + 1, cells->at(c));
    }
    // Cells are set on the opened workbook and go to the target path here, so an early return
    // above writes no file.
    if (!book.save(target)) {
        if (error) *error = book.error();
        return false;
    }
    return true;
}

}  // namespace pelmo::kqdaily
