/*
 * Computes a month's pay sheet, generates a month's rows from the month before, and builds the
 * query that lists them. computePay() replaces the whole month: it inserts the staff with zero
 * amounts, then lets names, fixed amounts, attendance and formulas overwrite columns in that
 * order, and commits once at the end. generatePay() only adds rows for staff the month lacks,
 * carrying category and amounts over. Both take the same lock for a table and month, and both roll
 * back when a statement they depend on fails. The helpers report such a failure by returning false
 * and leave the rollback to their caller.
 */
#include "personnel/payroll/pay_run.h"

#include "base/schema/shipped_schema.h"
#include "base/schema/yearly_tables.h"
#include "personnel/payroll/pay_formula.h"
#include "runtime/core/decimal.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace pelmo::venka {

namespace {

// This one table holds rows of many months, so the statements on it have to be limited by `ny`.
const QString kPermanent = QStringLiteral("cw_gzjg");

// Pads to two digits: 7 gives "g07", 42 gives "g42".
QString payColumn(int k) { return QStringLiteral("g%1").arg(k, 2, 10, QLatin1Char('0')); }

QString yyyymm(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

// The table of the month, created when it is a year's table that is missing; empty when it cannot be had.
QString usableTable(Transaction& tr, PayTable kind, const PayMonth& m) {
    // The permanent table is taken as given; only a year's table is created on demand.
    if (kind == PayTable::Permanent) return kPermanent;
    if (!yearly::ensure(tr, QStringLiteral("cw_gz"), m.year.toInt())) return QString();
    return payTableName(kind, m.ny);
}

QString trimmed(const Value& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Identity card number and name, as the generation tells staff apart; a null number is not an empty one.
QString identity(const Value& sfzh, const Value& ygxm) {
    // The "=" before a number keeps it from ever equalling the mark for null, and \x02 separates
    // number from name: without it, number "12" with name "3A" and number "123" with name "A"
    // would be the same key.
    return (sfzh.isNull() ? QStringLiteral("\x01") : u'=' + sfzh.toString()) + u'\x02' + ygxm.toString();
}

/// Codes and names of a code table; `ok` turns false when it cannot be read (and stays so).
QHash<QString, QString> names(Transaction& tr, const QString& sql, bool& ok) {
    QHash<QString, QString> out;
    // Once one lookup has failed the following ones are skipped, so a caller can chain several and
    // test `ok` once at the end.
    if (!ok) return out;
    const QList<Values> rows = tr.selectAll(sql);
    ok = tr.sqlcode != -1;
    for (const Values& r : rows) {
        const QString code = r.value(0).toString();
        // The first row of a code wins, so where a code occurs twice the query's order decides the
        // name.
        if (!out.contains(code)) out.insert(code, r.value(1).toString());
    }
    return out;
}

bool insertRows(Transaction& tr, const QString& table, const PayMonth& m, const PayRunStamp& stamp) {
    const Dialect& d = tr.dialect();
    // These placeholders stand in a SELECT list, where no column beside them gives a type, so each
    // is written with its type.
    const QString text = d.param(ColumnType{ColumnType::Varchar, 10});
    QStringList amounts;
    // Amounts start at 0 and not at null, because in SQL a null operand makes a whole sum null.
    // The later steps also rely on it: a staff member they do not touch simply keeps 0.
    for (int k = 1; k <= 99; ++k) amounts << QStringLiteral("0");
    // `values` and `columns` are matched by position, group by group; a column added to one list
    // needs its value at the same place in the other. The five empty texts are the four unit
    // names, which organisationNames() fills, and `gzmc`.
    QStringList values{text,
                       text,
                       text,
                       QStringLiteral("bmbh, bzbh, gsbh, ksbh, rylsh, ygbh, ygxm, ywxm, sfzh, ldsch, rylb"),
                       QStringLiteral("'01'"),
                       QStringLiteral("gzjb"),
                       QStringLiteral("'', '', '', '', ''"),
                       amounts.join(QStringLiteral(", ")),
                       text,
                       text,
                       d.param(ColumnType{ColumnType::Varchar, 20}),
                       QStringLiteral("''")};
    QStringList columns{QStringLiteral("ny"),
                        QStringLiteral("qsrq"),
                        QStringLiteral("zzrq"),
                        QStringLiteral("bmbh, bzbh, gsbh, ksbh, rylsh, ygbh, ygxm, ywxm, sfzh, ldsch, rylb"),
                        QStringLiteral("ztbh"),
                        QStringLiteral("gzbh"),
                        QStringLiteral("gsmc, bmmc, ksmc, bzmc, gzmc")};
    QStringList g;
    for (int k = 1; k <= 99; ++k) g << payColumn(k);
    columns << g.join(QStringLiteral(", ")) << QStringLiteral("czrq, czsj, czy, bz");
    // The first six characters of `lgsj` are compared with a month. For 202405 the sheet takes
    // staff whose `lgbz` is '1' and those whose `lgsj` begins with 202405 or 202404.
    const QString left = d.substring(QStringLiteral("lgsj"), QStringLiteral("1"), QStringLiteral("6"));
    // The bound values follow the order of the placeholders in the finished text: three for the
    // month, three for the stamp, then the two months of the WHERE clause.
    return tr.execute(
               QStringLiteral(
                   "INSERT INTO %1 (%2) SELECT %3 FROM rs_ygzl WHERE lgbz = '1' OR %4 = ? OR %4 = ?")
                   .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), left),
               {m.ny, m.qsrq, m.zzrq, stamp.date, stamp.time, stamp.operatorName, m.ny, m.prevNy}) >= 0;
}

bool organisationNames(Transaction& tr, const QString& table, const PayMonth& m) {
    const std::pair<const char*, const char*> units[] = {
        {"gsmc", "rs_gszl"}, {"bmmc", "rs_bmzl"}, {"ksmc", "rs_kszl"}, {"bzmc", "rs_bzzl"}};
    for (const auto& [name, unitTable] : units) {
        const QString n = QString::fromLatin1(name);
        const QString u = QString::fromLatin1(unitTable);
        // The code column comes from the name column: "gsmc" gives "gs" and so "gsbh", which both
        // the unit table and the pay sheet have.
        const QString code = n.left(2) + QStringLiteral("bh");
        const QString match = QStringLiteral("%1.%3 = %2.%3").arg(u, table, code);
        // The EXISTS test limits the update to rows whose unit is found. Without it the subquery
        // would yield null for an unknown code and overwrite the empty name.
        if (tr.execute(QStringLiteral("UPDATE %1 SET %2 = (SELECT %3.%2 FROM %3 WHERE %4) WHERE ny = ? AND "
                                      "EXISTS (SELECT 1 FROM %3 WHERE %4)")
                           .arg(table, n, u, match),
                       {m.ny}) < 0)
            return false;
    }
    return true;
}

// Rows of (serial, amount) a statement writes at most: well within every backend's bound values.
constexpr int kRowsPerStatement = 300;

bool fixedItems(Transaction& tr, const QString& table, const PayMonth& m) {
    // The later row of one staff member and column wins: only its amount is written.
    std::map<QString, std::map<QString, Value>> byColumn;  // column -> serial -> amount
    // The order by `xh` within a staff member is what makes "later" mean something in the map
    // below.
    const QList<Values> items =
        tr.selectAll(QStringLiteral("SELECT rylsh, gzbh, gzje FROM rs_gzxm ORDER BY rylsh, xh"));
    if (tr.sqlcode < 0) return false;
    for (const Values& r : items) {
        const QString rylsh = trimmed(r.value(0));
        const QString column = itemColumn(trimmed(r.value(1)));
        const Value amount = r.value(2);
        // Zero amounts need no write, as insertRows() has set 0 already. They are skipped before
        // the map, so a zero row after a non-zero one does not replace it.
        if (rylsh.isEmpty() || column.isEmpty() || amount.isNull() || amount.toDecimal().isZero()) continue;
        byColumn[column][rylsh] = amount;
    }
    // One statement a column (and a few hundred staff), the amounts joined in as bound rows.
    const Dialect& d = tr.dialect();
    // The pairs are typed for the same reason as in insertRows(): a VALUES list has no target
    // column to take types from.
    const QString pair = QStringLiteral("(%1, %2)")
                             .arg(d.param(ColumnType{ColumnType::Varchar, 10}),
                                  d.param(ColumnType{ColumnType::Decimal, 0, 10, 2}));
    for (const auto& [column, amounts] : byColumn) {
        auto it = amounts.begin();
        while (it != amounts.end()) {
            QStringList rows;
            Values binds;
            // The iterator runs on across the statements: 650 staff of one column are written as
            // 300, 300 and 50. A full statement binds 601 values, two a row and the month.
            for (int n = 0; n < kRowsPerStatement && it != amounts.end(); ++n, ++it) {
                rows << pair;
                binds << it->first << it->second;
            }
            binds << m.ny;
            // `column1` and `column2` are the names the database gives the columns of an unnamed
            // VALUES list. The pairs come before the month in the text, so `m.ny` is bound last.
            if (tr.execute(QStringLiteral("UPDATE %1 SET %2 = v.column2 FROM (VALUES %3) AS v WHERE "
                                          "%1.rylsh = v.column1 AND %1.ny = ?")
                               .arg(table, column, rows.join(QStringLiteral(", "))),
                           binds) < 0)
                return false;
        }
    }
    return true;
}

// The monthly attendance table that holds the month: the year's, else the fixed one. False when a table
// could not be read.
bool attendanceSource(Transaction& tr, const PayMonth& m, PayRunReport& notes) {
    // The report is reset first, so None stands when neither table has rows for the month.
    notes.attendance = AttendanceSource::None;
    notes.attendanceTable.clear();
    const std::pair<AttendanceSource, QString> tables[] = {
        {AttendanceSource::Yearly, yearly::table(TableSet::Yearly, QStringLiteral("kq_yy"), m.year.toInt())},
        {AttendanceSource::Fixed, yearly::table(TableSet::Fixed, QStringLiteral("kq_yy"), m.year.toInt())}};
    // The first table with any row of the month supplies it for all staff; the two are never
    // mixed, even if the yearly one holds only some of the staff.
    for (const auto& [source, kq] : tables) {
        if (kq.isEmpty()) continue;
        if (!tr.tableExists(kq)) {
            // tableExists() is false both for a missing table and for a failed query; only sqlcode
            // tells them apart. A missing table moves on to the next, a failure ends the run.
            if (tr.sqlcode == -1) return false;
            continue;
        }
        const auto n =
            tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqny = ?").arg(kq), {m.ny});
        if (tr.sqlcode < 0) return false;
        if (n && n->toInt() > 0) {
            notes.attendance = source;
            notes.attendanceTable = kq;
            return true;
        }
    }
    return true;
}

// The fixed monthly table keeps the hours of injury, annual leave, trips and stoppage in the columns the
// yearly one counts them in (gs, nx, cc, tg) and leaves their time columns empty.
QString monthColumn(AttendanceSource source, const QString& column) {
    static const QHash<QString, QString> fixedHours{{QStringLiteral("gssj"), QStringLiteral("gs")},
                                                    {QStringLiteral("nxsj"), QStringLiteral("nx")},
                                                    {QStringLiteral("ccsj"), QStringLiteral("cc")},
                                                    {QStringLiteral("tgsj"), QStringLiteral("tg")}};
    // Columns outside the map have the same name in both tables.
    return source == AttendanceSource::Fixed ? fixedHours.value(column, column) : column;
}

bool attendanceItems(Transaction& tr, const QString& table, const PayMonth& m, PayRunReport& notes) {
    if (!attendanceSource(tr, m, notes)) return false;
    // A month without attendance is no failure: the columns keep what the earlier steps gave them,
    // and attendanceNote() tells the user.
    if (notes.attendance == AttendanceSource::None) return true;
    const QString kq = notes.attendanceTable;
    // The staff member's row of the month by its month key, the monthly table's key with the serial: a row
    // the monthly form added before the month ended runs to that day and is the month's all the same.
    const QString match = QStringLiteral("k.kqny = %1.ny AND k.rylsh = %1.rylsh").arg(table);
    const QList<Values> items = tr.selectAll(
        QStringLiteral("SELECT jybh, jylsh FROM xt_jyxh WHERE xhqz = '工资项目' ORDER BY jybh, jylsh"));
    if (tr.sqlcode < 0) return false;
    for (const Values& r : items) {
        const QString column = itemColumn(trimmed(r.value(0)));
        const QString source = trimmed(r.value(1));
        // The column name is put into the SQL text and cannot be bound, so only names in
        // attendanceColumns() get through. Items of other kinds drop out here too.
        if (column.isEmpty() || !attendanceColumns().contains(source)) continue;
        // This overwrites a fixed amount in the same column, but only for staff who have an
        // attendance row; the others keep theirs. If two items share a column, the later in code
        // order stays.
        if (tr.execute(QStringLiteral("UPDATE %1 SET %2 = (SELECT k.%3 FROM %4 k WHERE %5) WHERE ny = ? "
                                      "AND EXISTS (SELECT 1 FROM %4 k WHERE %5)")
                           .arg(table, column, monthColumn(notes.attendance, source), kq, match),
                       {m.ny}) < 0)
            return false;
    }
    return true;
}

// The pay columns an expression reads.
QSet<QString> columnsRead(const FormulaSql& f) {
    static const QRegularExpression column(QStringLiteral("\\bg\\d\\d\\b"));
    QSet<QString> out;
    // The zero-divisor condition is read as well, since it decides whether the assignment writes
    // the value. "g01 / g02" therefore reads both columns.
    for (const QString& text : {f.value, f.zeroDivisor})
        for (auto it = column.globalMatch(text); it.hasNext();) out.insert(it.next().captured());
    return out;
}

// Formulas of one category in a row that read nothing an earlier one of them writes: one UPDATE gives
// each the values from before the group, as running them one by one would.
struct FormulaGroup {
    QString gzbh;
    QStringList terms;
    QStringList names;  // each term's formula, as a note names it
    QSet<QString> written;

    // With g01 = g02 + g03 already in the group, g04 = g01 * 2 must wait for the next one, as it
    // needs the new g01. The other direction is harmless: a later formula may write a column an
    // earlier one reads, because an UPDATE computes all its terms from the old row. A column may
    // also be set only once in an UPDATE.
    bool takes(const QString& category, const QString& column, const QSet<QString>& reads) const {
        return category == gzbh && !written.contains(column) && !reads.intersects(written);
    }
};

// A formula as the operator knows it: its category, its item and its text.
QString formulaName(const QString& gzbh, const QString& xmbh, const QString& xmmc, const QString& jsgs) {
    return QStringLiteral("工资类别 %1 工资项目 %2 %3 \"%4\"").arg(gzbh, xmbh, xmmc, jsgs);
}

// A term the server refuses (a result too large for its column) is passed over and noted; every other
// term of the group is written.
void applyGroup(Transaction& tr, const QString& table, const PayMonth& m, const FormulaGroup& g,
                QStringList& passedOver) {
    // The first call gets the empty group formulas() starts with, which has nothing to write.
    if (g.terms.isEmpty()) return;
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE gzbh = ? AND ny = ?");
    if (tr.execute(update.arg(table, g.terms.join(QStringLiteral(", "))), {g.gzbh, m.ny}) >= 0) return;
    // The joint UPDATE failed as a whole, so each term is run alone, in order; as none reads what
    // an earlier one writes, the results are the same. A single term is not tried again. This
    // relies on the transaction remaining usable after a refused statement.
    for (qsizetype i = 0; i < g.terms.size(); ++i)
        if (g.terms.size() == 1 || tr.execute(update.arg(table, g.terms[i]), {g.gzbh, m.ny}) < 0)
            passedOver << g.names[i] + QStringLiteral(": 计算结果超出工资金额的范围或不能计算");
}

// Applies the formulas; the categories that have formulas go to `withFormulas`. False when the formula
// rows cannot be read.
bool formulas(Transaction& tr, const QString& table, const PayMonth& m, PayRunReport& notes,
              QSet<QString>& withFormulas) {
    // Formulas run in this order, so one that reads another item's column sees its new value only
    // if that item sorts before it.
    const QList<Values> rows =
        tr.selectAll(QStringLiteral("SELECT gzbh, xmbh, xmmc, jsgs FROM cw_gzxm ORDER BY ztbh, gzbh, xmbh"));
    if (tr.sqlcode < 0) return false;
    // The items are gathered in full first, including those without a formula, so that a bracketed
    // name can refer to any item of its category, also a later one.
    QHash<QString, QList<FormulaItem>> byCategory;
    for (const Values& r : rows)
        byCategory[trimmed(r.value(0))] << FormulaItem{trimmed(r.value(1)), trimmed(r.value(2))};
    FormulaGroup group;
    for (const Values& r : rows) {
        const QString gzbh = trimmed(r.value(0));
        const QString xmbh = trimmed(r.value(1));
        const QString column = itemColumn(xmbh);
        const QString jsgs = trimmed(r.value(3));
        if (gzbh.isEmpty() || xmbh.isEmpty() || jsgs.isEmpty()) continue;
        const QString name = formulaName(gzbh, xmbh, trimmed(r.value(2)), jsgs);
        if (column.isEmpty()) {
            // An item without a column can hold no amount. A formula that only names the item
            // itself changes nothing, so it is dropped without a note; any other is reported.
            if (!isOwnItemFormula(jsgs, xmbh, trimmed(r.value(2))))
                notes.passedOver << name + QStringLiteral(": 工资项目 %1 没有对应的工资列").arg(xmbh);
            continue;
        }
        // The category counts as having formulas even if this one is refused below. Its staff are
        // then not listed as left out; the refused formula is noted instead.
        withFormulas.insert(gzbh);
        const FormulaSql f = translateFormula(jsgs, byCategory.value(gzbh), tr.dialect());
        if (!f.ok) {
            notes.passedOver << name + QStringLiteral(": ") + f.why;
            continue;
        }
        const QSet<QString> reads = columnsRead(f);
        // The pending group is written before the new one starts, which keeps the effect of
        // running the formulas one after another.
        if (!group.takes(gzbh, column, reads)) {
            applyGroup(tr, table, m, group, notes.passedOver);
            group = FormulaGroup{gzbh, {}, {}, {}};
        }
        group.terms << formulaAssignment(column, f);
        group.names << name;
        group.written.insert(column);
    }
    // The last group has no successor to trigger its write, so it is written here.
    applyGroup(tr, table, m, group, notes.passedOver);
    return true;
}

// The staff of the month whose pay no formula reaches, and why. False when the sheet cannot be read.
bool staffLeftOut(Transaction& tr, const QString& table, const PayMonth& m, const QSet<QString>& withFormulas,
                  QStringList& leftOut) {
    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT ygbh, ygxm, gzbh FROM %1 WHERE ny = ? ORDER BY ygbh, rylsh").arg(table),
        {m.ny});
    if (tr.sqlcode < 0) return false;
    for (const Values& r : rows) {
        const QString gzbh = trimmed(r.value(2));
        // An empty category is never in the set, because formulas() skips rows without one, so
        // staff with no category always reach the note below.
        if (withFormulas.contains(gzbh)) continue;
        const QString who = QStringLiteral("%1(%2)").arg(trimmed(r.value(1)), trimmed(r.value(0)));
        leftOut << who + (gzbh.isEmpty() ? QStringLiteral(": 未设置工资类别")
                                         : QStringLiteral(": 工资类别 %1 没有计算公式").arg(gzbh));
    }
    return true;
}

// The working table of a computation on PostgreSQL: the pay sheet's columns, without indexes or logging.
const QString kWork = QStringLiteral("pay_work");

// Only names and types are taken from the yearly template, so the working table has the pay
// sheet's columns but no keys or defaults of its own.
QString workColumns(const Dialect& d) {
    QStringList out;
    if (const TableDef* t = shippedSchema().yearlyTemplate(QStringLiteral("cw_gz")))
        for (const TableColumn& c : t->columns) out << c.name + u' ' + d.typeName(c.type);
    return out.join(QStringLiteral(", "));
}

}  // namespace

namespace {

// At most this many lines of one kind: a message box beyond them would leave the screen.
constexpr int kNotedLines = 10;

// Of 25 lines the first 10 are shown, followed by "…… 共 25 条"; exactly 10 are shown without that
// line.
QString listed(const QStringList& lines) {
    QStringList shown = lines.mid(0, kNotedLines);
    if (lines.size() > kNotedLines) shown << QStringLiteral("…… 共 %1 条").arg(lines.size());
    return shown.join(u'\n');
}

}  // namespace

// The result is empty when there is nothing to tell, and a blank line separates the two sections
// only when both are present.
QString reportNotes(const PayRunReport& r) {
    QStringList parts;
    if (!r.leftOut.isEmpty())
        parts << QStringLiteral(
                     "以下职员的工资没有按计算公式计算 (工资类别在 职员资料 中设置, 计算公式在 计算公式 "
                     "中设置):\n") +
                     listed(r.leftOut);
    if (!r.passedOver.isEmpty())
        parts << QStringLiteral("以下计算公式没有执行, 其工资项目保持原值 (在 计算公式 中修改):\n") +
                     listed(r.passedOver);
    return parts.join(QStringLiteral("\n\n"));
}

QString attendanceNote(const PayRunReport& r) {
    switch (r.attendance) {
        case AttendanceSource::NotRead:
            return QString();
        case AttendanceSource::Yearly:
            return QStringLiteral("考勤项目取自 月报表维护 (%1)").arg(r.attendanceTable);
        case AttendanceSource::Fixed:
            return QStringLiteral("考勤项目取自 月报表维护(固定表) (%1): 年度月报表中没有本月数据")
                .arg(r.attendanceTable);
        // None leaves the switch for the closing sentence, which says that the attendance items
        // are 0.
        case AttendanceSource::None:
            break;
    }
    return QStringLiteral("本月没有考勤月报表数据, 考勤项目为 0");
}

// computePay() and generatePay() use the same key, for instance "pay:cw_gzjg:202405", so they
// exclude each other on one month of one table, while other months can be worked on at the same
// time.
QString payLock(const QString& table, const PayMonth& m) {
    return QStringLiteral("pay:%1:%2").arg(table, m.ny);
}

std::optional<PayMonth> PayMonth::of(const QString& ny) {
    if (ny.size() != 6) return std::nullopt;
    // isDigit() also accepts digits of other scripts; the second test keeps the month to ASCII,
    // since it goes into dates and table names.
    for (QChar c : ny)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    const QDate first(ny.left(4).toInt(), ny.mid(4, 2).toInt(), 1);
    if (!first.isValid() || first.year() < 1900) return std::nullopt;
    PayMonth m;
    m.ny = ny;
    m.year = ny.left(4);
    m.qsrq = ny + QStringLiteral("01");
    // One month on and one day back gives the last day whatever the month's length: 202402 ends on
    // 20240229. The neighbours cross the year the same way: 202401 has 202312 before it.
    m.zzrq = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    m.prevNy = yyyymm(first.addMonths(-1));
    m.nextNy = yyyymm(first.addMonths(1));
    return m;
}

// Skips the character between year and month: "2024.05" gives "202405". Nothing is checked here;
// PayMonth::of() does that.
QString monthOfAnswer(const QString& answer) { return answer.mid(0, 4) + answer.mid(5, 2); }

QString payTableName(PayTable kind, const QString& ny) {
    if (kind == PayTable::Permanent) return kPermanent;
    // This only forms the name and does not tell whether the table exists. It can be empty, which
    // callers test before using it in a statement.
    return yearly::table(QStringLiteral("cw_gz"), ny.left(4).toInt());
}

const QStringList& paySheetColumns() {
    // Built once, on first use: 21 leading columns, the 99 amounts and 4 closing ones. The report
    // queries and the copy from the working table share this list, so neither depends on the
    // physical order of a table's columns.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ny"),    QStringLiteral("qsrq"), QStringLiteral("zzrq"),
                      QStringLiteral("bmbh"),  QStringLiteral("bzbh"), QStringLiteral("gsbh"),
                      QStringLiteral("ksbh"),  QStringLiteral("ztbh"), QStringLiteral("gzbh"),
                      QStringLiteral("rylsh"), QStringLiteral("ygbh"), QStringLiteral("ygxm"),
                      QStringLiteral("ywxm"),  QStringLiteral("sfzh"), QStringLiteral("ldsch"),
                      QStringLiteral("rylb"),  QStringLiteral("gsmc"), QStringLiteral("bmmc"),
                      QStringLiteral("ksmc"),  QStringLiteral("bzmc"), QStringLiteral("gzmc")};
        for (int k = 1; k <= 99; ++k) c << payColumn(k);
        c << QStringLiteral("czrq") << QStringLiteral("czsj") << QStringLiteral("czy")
          << QStringLiteral("bz");
        return c;
    }();
    return columns;
}

const QStringList& attendanceColumns() {
    // This is the list of names attendanceItems() will put into its SQL, in the yearly table's
    // naming; monthColumn() translates them for the fixed table.
    static const QStringList columns{
        QStringLiteral("cd"),   QStringLiteral("cdsj"),   QStringLiteral("zt"),   QStringLiteral("ztsj"),
        QStringLiteral("jb"),   QStringLiteral("jbsj"),   QStringLiteral("jrjb"), QStringLiteral("jrjbsj"),
        QStringLiteral("tsjb"), QStringLiteral("tsjbsj"), QStringLiteral("bycq"), QStringLiteral("wskcs"),
        QStringLiteral("z5"),   QStringLiteral("z6"),     QStringLiteral("z0"),   QStringLiteral("hj"),
        QStringLiteral("gssj"), QStringLiteral("nxsj"),   QStringLiteral("ccsj"), QStringLiteral("tgsj"),
        QStringLiteral("kgsj")};
    return columns;
}

long long payRowCount(Transaction& tr, PayTable kind, const PayMonth& month) {
    const QString table = payTableName(kind, month.ny);
    if (table.isEmpty()) return 0;
    // -1 stands for a failed read and 0 for a missing table, so a caller must not treat every
    // non-positive result as an empty month.
    if (!tr.tableExists(table)) return tr.sqlcode == -1 ? -1 : 0;
    const auto n =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ny = ?").arg(table), {month.ny});
    return n ? n->toInt() : -1;
}

bool payComputed(Transaction& tr, PayTable kind, const PayMonth& month) {
    const QString table = payTableName(kind, month.ny);
    // When the answer cannot be had, it is true, so the month is treated as computed. A table that
    // merely does not exist gives false.
    if (table.isEmpty() || !tr.tableExists(table)) return tr.sqlcode == -1 || table.isEmpty();
    // `czrq` tells the two origins of a row apart: computePay() stamps it, while generatePay()
    // leaves it out of its INSERT.
    const auto n = tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ny = ? AND czrq IS NOT NULL").arg(table), {month.ny});
    return !n || n->toInt() > 0;
}

PayRunResult computePay(Transaction& tr, PayTable kind, const PayMonth& m, const PayRunStamp& stamp,
                        const std::function<bool()>& confirmRerun, PayRunReport* report) {
    PayRunReport notes;
    // The ways out pass through here, so the caller's report is filled after a refusal or failure
    // as well as after success.
    auto finish = [&](PayRunResult r) {
        if (report) *report = notes;
        return r;
    };
    // Every statement from the lock on must succeed, or the month keeps the sheet it had.
    auto failed = [&] {
        // The error text is taken before the rollback, which is a statement of its own and may
        // change it.
        notes.error = tr.sqlerrtext;
        tr.rollback();
        return finish(PayRunResult::Failed);
    };
    if (!PayMonth::of(m.ny)) return finish(PayRunResult::BadMonth);
    const QString table = usableTable(tr, kind, m);
    if (table.isEmpty()) return failed();
    const long long there = payRowCount(tr, kind, m);
    if (there < 0) return failed();
    // The question is put before the lock is taken, so no other workstation waits while a dialog
    // stands open. Without a callback, an existing sheet is not replaced.
    if (there > 0 && !(confirmRerun && confirmRerun())) return finish(PayRunResult::Declined);

    // One change under the month's lock: a second workstation waits, then replaces the finished sheet.
    if (tr.lockKey(payLock(table, m)) != 0) return failed();
    if (tr.execute(QStringLiteral("DELETE FROM %1 WHERE ny = ?").arg(table), {m.ny}) < 0) return failed();
    // On PostgreSQL each step's rewrite of every row of an indexed, logged table costs many times that of
    // a table of the connection's own: the sheet is worked out there and written to the pay table at once.
    // The server refuses a value out of range in either, statement by statement.
    const bool apart = tr.backend() == Backend::PostgreSQL;
    const QString sheet = apart ? kWork : table;
    // The temporary table lives as long as the connection, so a second run finds it there:
    // creation is conditional, and the TRUNCATE removes rows left in it.
    if (apart && (tr.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)")
                                 .arg(kWork, workColumns(tr.dialect()))) < 0 ||
                  tr.execute(QStringLiteral("TRUNCATE TABLE %1").arg(kWork)) < 0))
        return failed();
    if (!insertRows(tr, sheet, m, stamp)) return failed();
    // The count belongs to the INSERT just executed, so it has to be read before any other
    // statement runs. The rollback also brings back the rows deleted above.
    if (tr.sqlnrows == 0) {
        // Nobody to pay: an empty sheet would only take the month's pay away.
        tr.rollback();
        return finish(PayRunResult::NoStaff);
    }
    QSet<QString> withFormulas;
    // The order matters: formulas read the columns that the fixed and attendance items fill, so
    // they come after both. The chain stops at the first step that fails.
    if (!organisationNames(tr, sheet, m) || !fixedItems(tr, sheet, m) ||
        !attendanceItems(tr, sheet, m, notes) || !formulas(tr, sheet, m, notes, withFormulas) ||
        !staffLeftOut(tr, sheet, m, withFormulas, notes.leftOut))
        return failed();
    if (apart) {
        const QString columns = paySheetColumns().join(QStringLiteral(", "));
        // The columns are named on both sides, so the copy does not rely on the two tables having
        // them in the same order.
        if (tr.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(table, columns, kWork)) <
                0 ||
            tr.execute(QStringLiteral("TRUNCATE TABLE %1").arg(kWork)) < 0)
            return failed();
    }
    if (tr.commit() != 0) return failed();
    return finish(PayRunResult::Done);
}

GenerateOutcome generatePay(Transaction& tr, PayTable kind, const PayMonth& m,
                            const std::function<void(int, int)>& progress) {
    GenerateOutcome out;
    const QString table = usableTable(tr, kind, m);
    if (table.isEmpty()) {
        out.error = tr.sqlerrtext;
        return out;
    }
    // For 202401 this is the table of 2023 when the kind is yearly, as the name follows the
    // previous month's own year.
    const QString previous = payTableName(kind, m.prevNy);
    QStringList g;
    for (int k = 1; k <= 99; ++k) g << payColumn(k);

    // Nothing is saved on what could not be looked up.
    const auto failed = [&] {
        out.error = tr.sqlerrtext;
        tr.rollback();
        return out;
    };
    bool read = true;
    const QHash<QString, QString> categories = names(
        tr, QStringLiteral("SELECT jybh, jymc FROM xt_jyxh WHERE xhqz = '工资类别' ORDER BY jybh"), read);
    const QHash<QString, QString> companies =
        names(tr, QStringLiteral("SELECT gsbh, gsmc FROM rs_gszl"), read);
    const QHash<QString, QString> departments =
        names(tr, QStringLiteral("SELECT bmbh, bmmc FROM rs_bmzl"), read);
    const QHash<QString, QString> sections =
        names(tr, QStringLiteral("SELECT ksbh, ksmc FROM rs_kszl"), read);
    const QHash<QString, QString> teams = names(tr, QStringLiteral("SELECT bzbh, bzmc FROM rs_bzzl"), read);
    if (!read) return failed();

    // The month before: its first row of each identity carries the category and amounts over.
    QHash<QString, Values> carried;
    // A missing table of the previous month is no error: nobody has amounts to carry over, and new
    // rows start at zero. The sqlcode test after the block also catches a failed existence check.
    if (tr.tableExists(previous)) {
        for (const Values& r :
             tr.selectAll(QStringLiteral("SELECT sfzh, ygxm, gzbh, gzmc, %1 FROM %2 WHERE ny = ? "
                                         "ORDER BY ny, qsrq, ygbh")
                              .arg(g.join(QStringLiteral(", ")), previous),
                          {m.prevNy})) {
            const QString key = identity(r.value(0), r.value(1));
            if (!carried.contains(key)) carried.insert(key, r);
        }
    }
    if (tr.sqlcode == -1) return failed();

    if (tr.lockKey(payLock(table, m)) != 0) {
        out.error = tr.sqlerrtext;
        tr.rollback();
        return out;
    }
    // Read under the lock: rows another workstation saved meanwhile are not made twice.
    QSet<QString> present;
    for (const Values& r :
         tr.selectAll(QStringLiteral("SELECT sfzh, ygxm FROM %1 WHERE ny = ?").arg(table), {m.ny}))
        present.insert(identity(r.value(0), r.value(1)));
    if (tr.sqlcode == -1) return failed();
    const QList<Values> staff = tr.selectAll(QStringLiteral(
        "SELECT rylsh, ygbh, ygxm, ywxm, sfzh, ldsch, rylb, gsbh, bmbh, ksbh, bzbh, gzjb FROM rs_ygzl "
        "ORDER BY ygbh, rylsh"));
    if (tr.sqlcode < 0) {
        out.error = tr.sqlerrtext;
        tr.rollback();
        return out;
    }
    QStringList columns{QStringLiteral("ny"),    QStringLiteral("qsrq"), QStringLiteral("zzrq"),
                        QStringLiteral("rylsh"), QStringLiteral("ygbh"), QStringLiteral("ygxm"),
                        QStringLiteral("ywxm"),  QStringLiteral("sfzh"), QStringLiteral("ldsch"),
                        QStringLiteral("rylb"),  QStringLiteral("ztbh"), QStringLiteral("gzbh"),
                        QStringLiteral("gzmc"),  QStringLiteral("gsbh"), QStringLiteral("gsmc"),
                        QStringLiteral("bmbh"),  QStringLiteral("bmmc"), QStringLiteral("ksbh"),
                        QStringLiteral("ksmc"),  QStringLiteral("bzbh"), QStringLiteral("bzmc")};
    columns << g;
    QStringList marks;
    // One "?" for each of the 120 columns, 21 descriptive ones and 99 amounts; `row` below must
    // list its values in exactly this order.
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    const int count = int(staff.size());
    out.staff = count;
    for (int i = 0; i < count; ++i) {
        // Progress counts from 1 and includes staff who are then skipped, so it reaches the full
        // count.
        if (progress) progress(i + 1, count);
        const Values& s = staff[i];
        auto text = [&s](int c) { return s.value(c).isNull() ? QString() : s.value(c).toString(); };
        const QString sfzh = text(4);
        const QString ygxm = text(2);
        const QString key = identity(sfzh, ygxm);
        if (present.contains(key)) continue;

        const QString gzjb = text(11);
        // The staff record's category applies only to staff without a row in the previous month. A
        // carried row replaces both category and name, even when they are empty there.
        QString gzbh = gzjb;
        QString gzmc = gzjb.isEmpty() ? QString() : categories.value(gzjb);
        Values amounts;
        for (int k = 0; k < 99; ++k) amounts << Value(Decimal(0));
        if (const auto found = carried.constFind(key); found != carried.constEnd()) {
            const Values& p = *found;
            gzbh = p.value(2).isNull() ? QString() : p.value(2).toString();
            gzmc = p.value(3).isNull() ? QString() : p.value(3).toString();
            // Amounts start at index 4, after number, name, category and category name. A null
            // amount keeps the 0 set above.
            for (int k = 0; k < 99; ++k)
                if (!p.value(4 + k).isNull()) amounts[k] = p.value(4 + k);
        }
        Values row{m.ny,
                   m.qsrq,
                   m.zzrq,
                   text(0),
                   text(1),
                   ygxm,
                   text(3),
                   sfzh,
                   text(5),
                   text(6),
                   QStringLiteral("01"),
                   gzbh,
                   gzmc,
                   text(7),
                   companies.value(text(7)),
                   text(8),
                   departments.value(text(8)),
                   text(9),
                   sections.value(text(9)),
                   text(10),
                   teams.value(text(10))};
        row << amounts;
        if (tr.execute(insert, row) != 0) {
            out.error = tr.sqlerrtext;
            tr.rollback();
            // The rollback takes back the rows of earlier passes too, so the count returns to 0.
            out.inserted = 0;
            return out;
        }
        // Staff who share number and name with someone already handled in this run get no second
        // row.
        present.insert(key);
        ++out.inserted;
    }
    if (tr.commit() != 0) {
        out.error = tr.sqlerrtext;
        tr.rollback();
        out.inserted = 0;
        return out;
    }
    // Set after the commit only. It can be true with `inserted` at 0, when all staff already had
    // their rows.
    out.saved = true;
    return out;
}

PayListQuery payListQuery(const QString& table, const PayListFilter& f, const Dialect& dialect) {
    PayListQuery q;
    QStringList where{QStringLiteral("ny = ?")};
    q.binds << f.ny;
    // A name text replaces the other filters except the month; the staff condition and the unit
    // codes count only without it.
    if (!f.nameText.isEmpty()) {
        where << textSearch(dialect, f.nameText, {QStringLiteral("ygbh"), QStringLiteral("sfzh")},
                            {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, q.binds);
    } else {
        if (!f.staff.isEmpty()) {
            // The condition's values are collected apart and appended only when its text is used.
            // Values without their placeholders would shift every later one to the wrong "?".
            Values binds;
            const QString condition = f.staff.toSql(binds, dialect, QStringLiteral("rs_ygzl"));
            if (!condition.isEmpty()) {
                where
                    << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)").arg(condition);
                q.binds << binds;
            }
        }
        const std::pair<const char*, const QString*> codes[] = {
            {"rylsh", &f.rylsh}, {"gsbh", &f.gsbh}, {"bmbh", &f.bmbh}, {"ksbh", &f.ksbh}, {"bzbh", &f.bzbh}};
        for (const auto& [column, value] : codes) {
            // A blank code means no restriction on that unit. The codes that are set are all
            // required together.
            if (value->trimmed().isEmpty()) continue;
            where << QString::fromLatin1(column) + QStringLiteral(" = ?");
            q.binds << *value;
        }
    }
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY gsbh, bmbh, ksbh, bzbh, ygbh")
                .arg(paySheetColumns().join(QStringLiteral(", ")), Transaction::ident(table),
                     where.join(QStringLiteral(" AND ")));
    return q;
}

}  // namespace pelmo::venka
