/*
 * Turns what is typed in item entry into catalogue reads and changes of the line buffer. A typed
 * code becomes a CatalogueItem through lookupCode(), and fillNewLine() spreads that item over a
 * row. Later edits write one figure into the row and recompute xsje and zkje from what the row
 * then holds, so the figure has to go in before the amounts. Staff and mode entries are accepted
 * only when exactly one record matches.
 */
#include "frontdesk/cashier/item_entry.h"

#include "runtime/dataview/datastore.h"
#include "runtime/db/dialect.h"
#include "runtime/db/transaction.h"

namespace pelmo::itementry {

using pricing::Num;

namespace {

// The order is shared with itemOf(), which fills CatalogueItem by position: a column added or
// moved here must be added or moved in the struct and in itemOf() as well.
const QString kItemColumns = QStringLiteral(
    "cpbm, cpbh, zwmc, ywmc, lbbm, dwbh, bmbh, cbdj, xsdj, xsdj1, xsdj2, xsdj3, zkl, fwf, xfe");

std::optional<CatalogueItem> itemOf(const QList<Values>& rows) {
    if (rows.isEmpty()) return std::nullopt;
    const Values& r = rows.first();
    CatalogueItem it{r.value(0),  r.value(1),  r.value(2),  r.value(3),  r.value(4),
                     r.value(5),  r.value(6),  r.value(7),  r.value(8),  r.value(9),
                     r.value(10), r.value(11), r.value(12), r.value(13), r.value(14)};
    if (it.cpbh.isNullOrEmpty()) return std::nullopt;
    return it;
}

// A flag of the catalogue as a new line keeps it: 0.00 for null or 0, else 1.00.
Value flag(const Value& v) {
    // Any non-zero figure collapses to 1.00, so a catalogue value of 0.85 also gives 1.00; text
    // that is no number reads as null in Num::of() and gives 0.00.
    return Num::of(v).isNullOrZero() ? Decimal::fromMantissa(0, 2) : Decimal::fromMantissa(100, 2);
}

bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The line's amounts from its quantity, unit price and rate as they stand.
void writeAmounts(DataStore& lines, long row) {
    // Reads the row back, so callers store their new figure first. A null quantity or price leaves
    // both amounts null, and nothing is rounded here; priceBill() rounds when it prices the line.
    const auto a = pricing::lineAmounts(Num::of(lines.getItem(row, QStringLiteral("xssl"))),
                                        Num::of(lines.getItem(row, QStringLiteral("xsdj"))),
                                        Num::of(lines.getItem(row, QStringLiteral("zkl"))));
    lines.setItem(row, QStringLiteral("xsje"), a.xsje.toValue());
    lines.setItem(row, QStringLiteral("zkje"), a.zkje.toValue());
}

}  // namespace

Query productQuery(const Dialect& dialect, const QString& categoryCode, const QString& typedText,
                   bool countCardOnly, const Value& hyh) {
    // Arguments bind by position, so each condition adds its text and its values in the same
    // order: category, name pattern, number, member. The outer join keeps items without a stock
    // good, with a null kcsl.
    Query q;
    q.sql = QStringLiteral(
        "SELECT cy_cpzl.cpbm, cy_cpzl.cpbh, cy_cpzl.ctbm, cy_cpzl.dwbh, cy_cpzl.lbbm, cy_cpzl.bmbh, "
        "cy_cpzl.zwmc, cy_cpzl.ywmc, kc_spzl.kcsl, cy_cpzl.cbdj, cy_cpzl.xsdj, cy_cpzl.xsdj1, cy_cpzl.xsdj2, "
        "cy_cpzl.xsdj3, cy_cpzl.zkl, cy_cpzl.fwf, cy_cpzl.xfe, cy_cpzl.ylcf "
        "FROM cy_cpzl LEFT OUTER JOIN kc_spzl ON kc_spzl.spbm = cy_cpzl.dybz");
    QStringList where;
    if (!categoryCode.isEmpty()) {
        where << QStringLiteral("cy_cpzl.lbbm = ?");
        q.args << categoryCode;
    }
    const QString text = typedText.trimmed();
    if (!text.isEmpty()) {
        where << QStringLiteral("(%1 OR cy_cpzl.cpbh = ?)")
                     .arg(dialect.likeEscaped(QStringLiteral("cy_cpzl.zwmc"), QStringLiteral("?")));
        q.args << u'%' + Dialect::likeLiteral(text) + u'%' << text;
    }
    if (countCardOnly) {
        where << QStringLiteral(
            "cy_cpzl.cpbm IN (SELECT DISTINCT skjh FROM cy_hykjl WHERE kh = ? AND jffs = '0')");
        // With a null member number the comparison in the subquery matches no row, so the list
        // comes out empty.
        q.args << hyh;
    }
    if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY cy_cpzl.cpbm");
    return q;
}

std::optional<CatalogueItem> readItem(Transaction& sqlca, const Value& cpbm) {
    if (cpbm.isNullOrEmpty()) return std::nullopt;
    return itemOf(
        sqlca.selectAll(QStringLiteral("SELECT %1 FROM cy_cpzl WHERE cpbm = ?").arg(kItemColumns), {cpbm}));
}

namespace {

/// The item of a code exactly as given (Latin letters in any case for item codes and numbers).
std::optional<CatalogueItem> itemOfCode(Transaction& sqlca, const QString& code, const QString& ctbm) {
    // Length alone picks the branch: eight characters or more are looked up as stock goods, with
    // no second try as an item code.
    if (code.size() >= 8) {
        // A stock code or a barcode: the catalogue item that sells the stock good.
        const auto rows = sqlca.selectAll(
            QStringLiteral("SELECT spxh FROM kc_spzl WHERE spbm = ? OR sptm = ? ORDER BY spbm"),
            {code, code});
        // The lowest spbm decides; when that good has no linked item the result is nullopt, even
        // if another matching good has one.
        if (rows.isEmpty() || rows.first().value(0).isNullOrEmpty()) return std::nullopt;
        return readItem(sqlca, rows.first().value(0));
    }
    // An item code of any venue wins over an item number of the venue.
    const Dialect& d = sqlca.dialect();
    const QString isCode = d.equalsIgnoreCase(QStringLiteral("cpbm"), QStringLiteral("?"));
    // The test for cpbm stands in both WHERE and ORDER BY, hence code is bound three times, with
    // ctbm second. The CASE puts an item code match before an item number match, and itemOf()
    // takes that first row.
    return itemOf(sqlca.selectAll(
        QStringLiteral("SELECT %1 FROM cy_cpzl WHERE %2 OR (ctbm = ? AND %3) "
                       "ORDER BY CASE WHEN %2 THEN 0 ELSE 1 END, cpbm")
            .arg(kItemColumns, isCode, d.equalsIgnoreCase(QStringLiteral("cpbh"), QStringLiteral("?"))),
        {code, ctbm, code, code}));
}

}  // namespace

std::optional<CatalogueItem> lookupCode(Transaction& sqlca, const QString& typed, const QString& ctbm) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) return std::nullopt;
    // As typed first: the catalogue keeps a number that does not start with a digit ("X003") as typed.
    if (auto item = itemOfCode(sqlca, code, ctbm)) return item;
    // Texts of five characters or more have nothing to pad. "12" is tried as "12" and then as
    // "00012"; the padded text has five characters, so the second try stays out of the stock
    // branch.
    if (code.size() >= 5) return std::nullopt;
    return itemOfCode(sqlca, code.rightJustified(5, u'0'), ctbm);
}

void fillNewLine(DataStore& lines, long row, const CatalogueItem& item, const LineContext& context) {
    const Value one = Decimal::fromMantissa(100, 2);
    // These marks steer later pricing: priceBill() gives a line a part in the bill's discount only
    // while its zkl equals 1, so an item flagged 0.00 is kept out of it.
    const Value zkl = flag(item.zkl), fwf = flag(item.fwf), xfe = flag(item.xfe);
    const Value amount = (Num(1) * Num::of(item.xsdj)).toValue();
    const Value consumption = Num::of(xfe).isNullOrZero() ? Value(Decimal()) : amount;
    const QString empty;
    const QString star = QStringLiteral("*");
    // xssl1 takes the third level price, and priceBill() reads it from there; xssl2 takes the
    // standard price, which setLinePrice() leaves as it is. The staff number fwyh goes into jsbh
    // too.
    const std::pair<const char*, Value> cells[] = {{"cydh", context.xfdh},
                                                   {"cpbm", item.cpbm},
                                                   {"cpbh", item.cpbh},
                                                   {"zwmc", item.zwmc},
                                                   {"ywmc", item.ywmc},
                                                   {"lbbm", item.lbbm},
                                                   {"dwbh", item.dwbh},
                                                   {"bmbh", item.bmbh},
                                                   {"cbdj", item.cbdj},
                                                   {"xsdj", item.xsdj},
                                                   {"xsdj1", item.xsdj1},
                                                   {"xsdj2", item.xsdj2},
                                                   {"xssl1", item.xsdj3},
                                                   {"xssl2", item.xsdj},
                                                   {"xssl", one},
                                                   {"chsl", Decimal()},
                                                   {"xsje", amount},
                                                   {"zkl", zkl},
                                                   {"fwf", fwf},
                                                   {"xfe", xfe},
                                                   {"zkje", amount},
                                                   {"xfje", consumption},
                                                   {"rq", context.rq},
                                                   {"sj", context.sj},
                                                   {"th", context.th},
                                                   {"ysdh", empty},
                                                   {"chr", empty},
                                                   {"fwyh", context.fwyh},
                                                   {"fwyxm", context.fwyxm},
                                                   {"fwybh", context.fwybh},
                                                   {"jsbh", context.fwyh},
                                                   {"jsxm", context.fwyxm},
                                                   {"ddfs", star},
                                                   {"jsrq", star},
                                                   {"jssj", star},
                                                   {"dybz", QStringLiteral("0")},
                                                   {"dyjh", empty},
                                                   {"bz", empty}};
    for (const auto& [column, value] : cells) lines.setItem(row, QString::fromLatin1(column), value);
}

std::optional<QuantityEntry> parseQuantityEntry(const QString& typed) {
    const QString text = typed.trimmed();
    const qsizetype star = text.indexOf(u'*');
    if (star < 0) return std::nullopt;
    QuantityEntry e;
    // A line part that is no whole number, or not above 0, names the last line.
    bool ok = false;
    const long n = text.left(star).trimmed().toLong(&ok);
    e.line = ok && n > 0 ? n : 0;
    const auto q = Decimal::parse(text.mid(star + 1));
    e.quantity = q && !q->isZero() ? *q : Decimal(1);
    return e;
}

long quantityEntryLine(const DataStore& lines, const QuantityEntry& entry) {
    const long rows = lines.rowCount();
    return entry.line >= 1 && entry.line <= rows ? entry.line : rows;
}

void setLineQuantity(DataStore& lines, long row, const Num& quantity) {
    lines.setItem(row, QStringLiteral("xssl"), quantity.toValue());
    writeAmounts(lines, row);
}

void setLinePrice(DataStore& lines, long row, const Num& price) {
    // The level prices follow the typed price because priceBill() may charge a member or a time
    // slot by level; a lower level left behind would win over the typed price.
    for (const char* column : {"xsdj", "xsdj1", "xsdj2", "xssl1"})
        lines.setItem(row, QString::fromLatin1(column), price.toValue());
    writeAmounts(lines, row);
}

void setLineRate(DataStore& lines, long row, const Num& rate) {
    lines.setItem(row, QStringLiteral("zkl"), rate.toValue());
    writeAmounts(lines, row);
}

namespace {
// Figures are taken and restored by their position in this list. A column that a quantity or price
// edit starts to write belongs here too, or a refused edit would leave it changed. The rate zkl is
// not covered.
const char* const kLineFigures[] = {"xssl", "xsdj", "xsdj1", "xsdj2", "xssl1", "xsje", "zkje"};
}  // namespace

LineFigures lineFigures(const DataStore& lines, long row) {
    LineFigures f;
    for (const char* column : kLineFigures) f.values << lines.getItem(row, QString::fromLatin1(column));
    return f;
}

void restoreLineFigures(DataStore& lines, long row, const LineFigures& figures) {
    qsizetype i = 0;
    for (const char* column : kLineFigures)
        lines.setItem(row, QString::fromLatin1(column), figures.values.value(i++));
}

QString padStaffEntry(const QString& entry) {
    return isDigits(entry) && entry.size() < 4 ? entry.rightJustified(4, u'0') : entry;
}

std::optional<LineStaff> findStaff(Transaction& sqlca, const QString& ctbm, const QString& entry) {
    const auto rows = sqlca.selectAll(
        QStringLiteral("SELECT fwyh, fwyxm FROM cy_fwyk WHERE ctbm = ? AND (fwyh = ? OR fwyxm = ?)"),
        {ctbm, entry, entry});
    // Two people with the same name give two rows and no result, so the line is not booked on a
    // guess.
    if (rows.size() != 1) return std::nullopt;
    return LineStaff{rows.first().value(0).toString(), rows.first().value(1).toString()};
}

void setLineStaff(Transaction& sqlca, DataStore& lines, long row, const StaffColumns& role,
                  const QString& ctbm, const QString& entry) {
    const QString typed = entry.trimmed();
    const QString padded = padStaffEntry(typed);
    // A blank entry skips the query and clears both columns. A "7" that finds no one leaves "0007"
    // in the name column and an empty number.
    const auto found = typed.isEmpty() ? std::nullopt : findStaff(sqlca, ctbm, padded);
    lines.setItem(row, QString::fromLatin1(role.name), found ? found->name : padded);
    lines.setItem(row, QString::fromLatin1(role.number), found ? found->number : QString());
}

std::optional<QString> modeCode(Transaction& sqlca, const QString& entry) {
    const auto rows =
        sqlca.selectAll(QStringLiteral("SELECT bm FROM xt_dmb WHERE xm = ? AND (bm = ? OR mc = ?)"),
                        {QStringLiteral("提成类别"), entry, entry});
    if (rows.size() != 1) return std::nullopt;
    return rows.first().value(0).toString();
}

int removeEmptyLines(DataStore& lines, const QString& jsdw) {
    int removed = 0;
    // The loop head has no step: after row 2 is deleted the former row 3 is row 2, and it has to
    // be tested under that number before moving on.
    for (long row = 1; row <= lines.rowCount();) {
        // Lines sold by time stay even at quantity 0, because priceBill() works their quantity out
        // from the clock.
        if (!pricing::isTimeSold(lines.getItem(row, QStringLiteral("dwbh")), jsdw) &&
            Num::of(lines.getItem(row, QStringLiteral("xssl"))).isNullOrZero()) {
            lines.deleteRow(row);
            ++removed;
        } else {
            ++row;
        }
    }
    return removed;
}

}  // namespace pelmo::itementry
