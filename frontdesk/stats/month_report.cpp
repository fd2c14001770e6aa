/*
 * Turns one staff member's settled bill lines and card recharges of a month into figures per day.
 * The role picks the columns of the bill and catalogue tables, and findStaff() settles venue,
 * number and whether the name is unique, from which staffCondition() builds the filter shared by
 * the line and recharge queries. fillMonthReport() runs the whole path: grouped lines are
 * completed from a Catalogue, valued by reportLine(), summed in a DayTable and written to the
 * store. A failed read gives nullopt and leaves its error text in the transaction, so callers take
 * it before the next statement.
 */
#include "frontdesk/stats/month_report.h"

#include "frontdesk/stats/second_set.h"

#include "runtime/core/gbk.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"

#include <QSet>

namespace pelmo::stats {

namespace {

// The bill-line columns of a role: the staff member's name, service mode and staff number.
struct RoleColumns {
    // These names are pasted into SQL text, so they must stay fixed identifiers. columnsOf() fills
    // the struct by position: a field added or moved here has to move in its three initialisers
    // too.
    const char* name;
    const char* mode;
    const char* number;
    const char* method;  // the catalogue's scheme columns of the role
    const char* lpdj;
    const char* dddj;
    const char* ccdj;
};

// The reference is to a function static, so it stays valid after the call. The assistant's columns
// follow the switch and so also serve a value outside the enum.
const RoleColumns& columnsOf(Role role) {
    static const RoleColumns assistant{"fwyxm", "fwyh", "fwybh", "zltcfs", "zllpdj", "zldddj", "zlccdj"};
    static const RoleColumns technician{"chrq", "chsj", "chbh", "jstcfs", "jslpdj", "jsdddj", "jsccdj"};
    static const RoleColumns stylist{"hsmc", "hsbm", "hsbh", "fxstcfs", "fxslpdj", "fxsdddj", "fxsccdj"};
    switch (role) {
        case Role::Technician:
            return technician;
        case Role::Stylist:
            return stylist;
        case Role::Assistant:
            break;
    }
    return assistant;
}

// True for empty text as well, so callers check the length themselves.
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// The staff condition over a table's staff-number and name columns, with its values appended to `args`:
// the staff member's number; without a number, the name when no one else of the venue bears it.
QString staffCondition(const QString& number, const QString& name, const StaffMember& staff, Values& args) {
    // For number "0012" and a unique name the stylist's lines get (l.hsbh = ? OR (COALESCE(l.hsbh,
    // '') = '' AND l.hsmc = ?)). The values are appended in the order of the question marks, so
    // the caller must place this text after the placeholders it has already filled.
    QStringList parts;
    if (!staff.number.isEmpty()) {
        parts << number + QStringLiteral(" = ?");
        args << staff.number;
    }
    // A line that carries some other number is not taken by name: the name counts only where the
    // number is null or empty.
    if (staff.nameIsOwn && !staff.name.isEmpty()) {
        parts << QStringLiteral("(COALESCE(%1, '') = '' AND %2 = ?)").arg(number, name);
        args << staff.name;
    }
    // With neither a number nor a unique name the condition must match nothing; left out, it would
    // let the whole venue's lines through.
    if (parts.isEmpty()) return QStringLiteral("1 = 0");
    // The outer brackets keep the OR from escaping the AND conditions the callers put around it.
    return u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

// The words are data as well as labels: runPaySheet() compares them with `lb` in `cy_yjtj`, so a
// changed word no longer finds the rows stored under the old one.
QString roleWord(Role role) {
    switch (role) {
        case Role::Technician:
            return QStringLiteral("技师");
        case Role::Stylist:
            return QStringLiteral("发型师");
        case Role::Assistant:
            break;
    }
    return QStringLiteral("助理");
}

// Cuts by position and does not check the separators: "2024.12.05" gives "2024" + "12" + "05" =
// "20241205". Text that is too short gives a shorter key, and empty text an empty one.
QString dateKey(const QString& editText) {
    const QString t = editText.trimmed();
    return t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
}

bool isMonth(const QString& ny) {
    if (ny.size() != 6 || !allDigits(ny)) return false;
    const int m = ny.mid(4, 2).toInt();
    return m >= 1 && m <= 12;
}

QString nextMonth(const QString& ny) {
    // The empty result also serves as the upper bound of the queries below: no date text sorts
    // before "", so a malformed month selects no lines instead of an open range.
    if (!isMonth(ny)) return QString();
    int y = ny.left(4).toInt(), m = ny.mid(4, 2).toInt() + 1;
    if (m > 12) {
        m = 1;
        ++y;
    }
    return QStringLiteral("%1%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

// A line of 20241130 on a bill settled 20241203 counts on 20241203; one of 20241205 settled
// 20241210 keeps 20241205. A null line date makes the comparison unknown, so the ELSE branch takes
// the settlement date.
QString countingDay(const Dialect& d, const QString& lineDate, const QString& settleDate) {
    return QStringLiteral("CASE WHEN %1 = %2 THEN %3 ELSE %4 END")
        .arg(d.substring(lineDate, QStringLiteral("1"), QStringLiteral("6")),
             d.substring(settleDate, QStringLiteral("1"), QStringLiteral("6")), lineDate, settleDate);
}

StaffChoice parseStaffChoice(const QString& text) {
    const QString t = text.trimmed();
    StaffChoice c;
    if (t.isEmpty()) return c;
    const int p = t.indexOf(u']');  // 0-based; the byte position is 3 or later exactly when p >= 2
    if (p < 2) {
        c.name = t;
        return c;
    }
    c.badge = t.mid(1, p - 1).trimmed();
    // The cut comes before the trim, so the blank after "]" uses one of the 20 bytes. For "[0007]
    // 张三" p is 5: the badge is the 4 characters from position 1, the name what follows position 5.
    c.name = gbk::left(t.mid(p + 1), 20).trimmed();
    return c;
}

OwnRates StaffMember::ownRates() const { return {staffRate(tcje), staffRate(lpcs)}; }

std::optional<StaffMember> findStaff(Transaction& tr, const QString& venue, const StaffChoice& choice,
                                     bool* failed) {
    // Cleared first, so that nullopt with `failed` still false means that no single venue matched,
    // not that the read broke.
    if (failed) *failed = false;
    auto fail = [&]() -> std::optional<StaffMember> {
        if (failed) *failed = true;
        return std::nullopt;
    };
    QString sql = QStringLiteral(
        "SELECT ctbm, fwyh, fwkh, tcje, lpcs FROM cy_fwyk WHERE fwyxm = ? AND (COALESCE(fwkh, '') = ? OR "
        "fwyh = ?)");
    Values args{choice.name, choice.badge, choice.badge};
    if (!venue.isEmpty()) {
        sql += QStringLiteral(" AND ctbm = ?");
        args << venue;
    }
    sql += QStringLiteral(" ORDER BY ctbm COLLATE gbk, fwyh COLLATE gbk");
    const QList<Values> rows = tr.selectAll(sql, args);
    if (tr.sqlcode == -1) return fail();

    StaffMember s;
    s.venue = venue;
    s.badge = choice.badge;
    s.name = choice.name;
    if (venue.isEmpty()) {
        // Several rows of one venue are still one venue; rows in two venues leave open whose bills
        // are meant, so nothing is chosen.
        QSet<QString> venues;
        for (const Values& r : rows) venues.insert(r.value(0).toString());
        if (venues.size() != 1) return std::nullopt;
        s.venue = *venues.begin();
    }
    // A card number match beats a staff number match wherever it stands in the order. For badge
    // "0007", a row with card 0007 and number 0012 wins over a row with number 0007 and card 0031.
    const Values* chosen = nullptr;
    for (const Values& r : rows)
        if (!chosen && r.value(2).toString() == choice.badge) chosen = &r;
    if (!chosen && !rows.isEmpty()) chosen = &rows.first();
    // A given venue without a matching row is no failure: the number stays empty, and the lines
    // can then be matched only by name.
    if (chosen) {
        s.number = chosen->value(1).toString();
        s.tcje = chosen->value(3);
        s.lpcs = chosen->value(4);
    }
    // Counts namesakes with a different number in the venue found above, so `s.venue` and
    // `s.number` must be set by now. One namesake is enough to switch off matching by name.
    const auto others = tr.selectValue(
        QStringLiteral("SELECT count(*) FROM cy_fwyk WHERE ctbm = ? AND fwyxm = ? AND fwyh <> ?"),
        {s.venue, s.name, s.number});
    if (!others) return fail();
    s.nameIsOwn = others->toInt() == 0;
    return s;
}

namespace {

// The staff member's settled lines of the month in the role's columns, current and archived bills
// together: `select` over the lines `l` and their headers `h` (`%day` the day a line counts on), kept by
// `where` (or "" for every line) and grouped by `group`; each result row goes to `take`. False when the
// query failed.
template <class Take>
bool eachMonthLine(Transaction& tr, Role role, const StaffMember& staff, const QString& ny, QString select,
                   const QString& where, QString group, Take take) {
    const RoleColumns& rc = columnsOf(role);
    const QString name = QStringLiteral("l.") + QLatin1String(rc.name);
    const QString number = QStringLiteral("l.") + QLatin1String(rc.number);
    const QString day = countingDay(tr.dialect(), QStringLiteral("l.rq"), QStringLiteral("h.jzrq"));
    const QString mode = QStringLiteral("l.") + QLatin1String(rc.mode);
    // The day is a CASE expression, so the same text has to stand in the select list and in GROUP
    // BY. Both strings are taken by value because they are rewritten here.
    for (QString* text : {&select, &group})
        text->replace(QStringLiteral("%day"), day).replace(QStringLiteral("%mode"), mode);
    Values args;
    QStringList halves;
    // The second pass reads the archive tables, `o_cy_cpxf` joined to `o_cy_ctxf`. Each half has
    // its own question marks, so the values are appended once per half, in the same order.
    for (const char* prefix : {"", "o_"}) {
        Values own{ny, nextMonth(ny), staff.venue};
        const QString who = staffCondition(number, name, staff, own);
        // The month bounds are compared as text: "20241231" is not below "202412" and is below
        // "202501", so the six-digit keys enclose the eight-digit dates. `where` must bring no
        // placeholders of its own, as no values are added for it.
        halves << QStringLiteral(
                      "SELECT %1 FROM %2cy_cpxf l JOIN %2cy_ctxf h ON h.cydh = l.cydh WHERE h.jzrq >= ? AND "
                      "h.jzrq < ? AND h.jzbz IN ('7', '8') AND h.ctbm = ? AND %3%4 GROUP BY %5")
                      .arg(select, QLatin1String(prefix), who,
                           where.isEmpty() ? QString() : QStringLiteral(" AND ") + where, group);
        args << own;
    }
    auto cursor = tr.declare(halves.join(QStringLiteral(" UNION ALL ")), args);
    if (!cursor) return false;
    Values row;
    long rc2 = 0;
    while ((rc2 = cursor->fetch(row)) == 0) take(row);
    cursor->close();
    // A fetch that breaks midway has already handed rows to `take`, so on false the caller must
    // discard what it gathered.
    return rc2 != -1;
}

}  // namespace

std::optional<QList<BillLine>> monthLines(Transaction& tr, Role role, const StaffMember& staff,
                                          const QString& ny) {
    // The print mark `dybz` makes no group of its own: a line counts alike printed or not.
    const QString groups = QStringLiteral("%day, l.cpbm, l.zwmc, l.lbbm, %mode, l.dyjh");
    // The row positions read below follow `groups` (0 to 5) and then the three aggregates (6 to
    // 8); a column added to `groups` shifts them. A group found in both current and archived bills
    // comes out twice and is not merged here.
    QList<BillLine> out;
    const bool read = eachMonthLine(tr, role, staff, ny,
                                    groups + QStringLiteral(", sum(l.xssl), sum(l.zkje), count(l.cydh)"),
                                    QString(), groups, [&](const Values& row) {
                                        BillLine l;
                                        l.rq = row.value(0).toString();
                                        l.cpbm = row.value(1).toString();
                                        l.zwmc = row.value(2).toString();
                                        l.lbbm = row.value(3).toString();
                                        l.mode = row.value(4);
                                        l.dyjh = row.value(5);
                                        l.xssl = row.value(6);
                                        l.zkje = row.value(7);
                                        l.lines = row.value(8);
                                        out << l;
                                    });
    if (!read) return std::nullopt;
    return out;
}

std::optional<QHash<QString, Decimal>> monthMaleLines(Transaction& tr, Role role, const StaffMember& staff,
                                                      const QString& ny) {
    // Adds instead of assigning, because a day can come once from the current and once from the
    // archived bills: 3 and 2 lines make 5.
    QHash<QString, Decimal> out;
    const bool read =
        eachMonthLine(tr, role, staff, ny, QStringLiteral("%day, count(l.cydh)"),
                      QStringLiteral("h.zh = '男'"), QStringLiteral("%day"),
                      [&](const Values& row) { out[row.value(0).toString()] += orZero(row.value(1)); });
    if (!read) return std::nullopt;
    return out;
}

std::optional<QList<Recharge>> monthRecharges(Transaction& tr, const StaffMember& staff, const QString& ny,
                                              const QString& kind) {
    // The values must follow the text: month bounds and venue, then those of staffCondition(),
    // then the kind.
    Values args{ny, nextMonth(ny), staff.venue};
    QString sql = QStringLiteral(
        "SELECT czrq, count(*), sum(bcje) FROM cy_czjl WHERE czlb = '充值' AND czrq >= ? AND czrq < ? AND "
        "ctbm = ? AND ");
    sql += staffCondition(QStringLiteral("skyh"), QStringLiteral("skyxm"), staff, args);
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" AND czxx = ?");
        args << kind;
    }
    sql += QStringLiteral(" GROUP BY czrq");
    const QList<Values> rows = tr.selectAll(sql, args);
    if (tr.sqlcode == -1) return std::nullopt;
    QList<Recharge> out;
    for (const Values& r : rows)
        out << Recharge{r.value(0).toString(), r.value(1).toDecimal(),
                        r.value(2).isNull() ? Decimal() : r.value(2).toDecimal()};
    return out;
}

Catalogue::Catalogue(Transaction& tr, Role role, QString venue)
    : m_tr(tr), m_role(role), m_venue(std::move(venue)) {}

QString Catalogue::categoryName(const QString& lbbm) {
    // Codes without a category are kept too, as an empty name, so a repeated code costs no second
    // query.
    if (auto it = m_categories.constFind(lbbm); it != m_categories.cend()) return *it;
    QString name;
    const QList<Values> rows = m_tr.selectAll(
        QStringLiteral("SELECT ctbm, lbmc FROM cy_cplb WHERE lbbh = ? ORDER BY ctbm COLLATE gbk"), {lbbm});
    // The venue's own row ends the search even when its name is empty. Without one, the first name
    // that is not empty, in venue order, is used.
    for (const Values& r : rows) {
        if (r.value(0).toString() == m_venue) {
            name = r.value(1).toString();
            break;
        }
        if (name.isEmpty()) name = r.value(1).toString();
    }
    m_categories.insert(lbbm, name);
    return name;
}

Scheme Catalogue::scheme(const QString& cpbm) {
    if (auto it = m_schemes.constFind(cpbm); it != m_schemes.cend()) return *it;
    const RoleColumns& rc = columnsOf(m_role);
    Scheme s;
    Values row;
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, zfdm FROM cy_cpzl WHERE cpbm = ?")
                            .arg(QLatin1String(rc.method), QLatin1String(rc.lpdj), QLatin1String(rc.dddj),
                                 QLatin1String(rc.ccdj));
    // The columns are read by position in the order of the SELECT. When no row is read the scheme
    // keeps `found` false, and that result is cached as well.
    if (m_tr.selectInto(sql, {cpbm}, row) == 0) {
        s.found = true;
        s.method = row.value(0).toString();
        s.lpdj = row.value(1);
        s.dddj = row.value(2);
        s.ccdj = row.value(3);
        s.basis = row.value(4).toString();
    }
    m_schemes.insert(cpbm, s);
    return s;
}

DayTable::DayTable(QString ny, Keys keys) : m_ny(std::move(ny)), m_keys(keys) {}

QString DayTable::date(int day) const {
    const QString dd = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return m_keys == Keys::Day ? dd : m_ny + dd;
}

// Expects the full eight-digit date even when the rows are keyed by day alone. The digit check is
// needed besides toInt(), which would also accept a sign such as "+5". The month's real length is
// not checked, so day 31 passes in any month.
int DayTable::dayOf(const QString& rq) const {
    if (rq.size() != 8 || !rq.startsWith(m_ny)) return 0;
    bool ok = false;
    const int day = QStringView(rq).mid(6, 2).toInt(&ok);
    return ok && day >= 1 && day <= kDays && allDigits(rq.mid(6, 2)) ? day : 0;
}

// A day outside 1 to 31 is ignored, so callers may pass on the 0 of dayOf() unchecked.
void DayTable::add(int day, const QString& column, const Decimal& value) {
    if (day < 1 || day > kDays) return;
    m_cells[column][day - 1] += value;
}

void DayTable::add(int day, const DayCells& cells) {
    for (const auto& [column, value] : cells.cells) add(day, column, value);
}

void DayTable::set(int day, const QString& column, const Decimal& value) {
    if (day < 1 || day > kDays) return;
    m_cells[column][day - 1] = value;
}

Decimal DayTable::value(int day, const QString& column) const {
    if (day < 1 || day > kDays) return Decimal();
    const auto it = m_cells.constFind(column);
    return it == m_cells.cend() ? Decimal() : (*it)[day - 1];
}

// Daily values 10, 0, 5 become 10, 10, 15. Each day is read before it is written, so `from` and
// `to` may be the same column. The reference `out` holds because value() inserts nothing into the
// hash.
void DayTable::runningTotal(const QString& from, const QString& to) {
    Decimal total;
    auto& out = m_cells[to];
    for (int i = 0; i < kDays; ++i) {
        total += value(i + 1, from);
        out[i] = total;
    }
}

bool DayTable::writeTo(DataStore& ds) const {
    const ViewDef* def = ds.definition();
    if (!def) return false;
    // The view decides what is written: a column summed in the table but absent from the view is
    // dropped, and a numeric column without sums gets 0.
    QStringList numeric;
    for (const ViewColumn& c : def->columns)
        if (c.type.kind == ColumnType::Decimal || c.type.kind == ColumnType::Integer) numeric << c.name;
    ds.reset();
    for (int day = 1; day <= kDays; ++day) {
        const long row = ds.insertRow(0);
        if (row < 1 || ds.setItem(row, QStringLiteral("rq"), date(day)) != 1) return false;
        for (const QString& c : numeric)
            if (ds.setItem(row, c, value(day, c)) != 1) return false;
    }
    return true;
}

void setMonthHeadings(DataStore& ds, const QString& company, const StaffMember* staff, const QString& month) {
    ds.setText(QStringLiteral("t_gsmc"), company);
    if (staff) ds.setText(QStringLiteral("t_ghxm"), staff->badge + u' ' + staff->name);
    ds.setText(QStringLiteral("t_yf"), month.left(4) + u'年' + month.mid(4, 2) + u'月');
}

DayCells reportLine(Role role, bool secondSet, const BillLine& line, const Scheme& scheme,
                    const OwnRates& own, const QString& goodsCategory) {
    if (role == Role::Stylist) {
        DayCells out = secondSet ? stylistAmounts2(line, scheme, own, goodsCategory)
                                 : stylistAmounts(line, scheme, own, goodsCategory);
        // Amounts and counts are computed apart and joined into one cell list; a column present in
        // both would be summed by DayTable::add(). The commission comes from the amounts alone.
        out.cells << (secondSet ? stylistCounts2(line) : stylistCounts(line)).cells;
        return out;
    }
    if (secondSet) return kindLine(line, scheme, own, goodsCategory);
    return role == Role::Assistant ? assistantLine(line, scheme, own, goodsCategory)
                                   : technicianLine(line, scheme, own, goodsCategory);
}

MonthOutcome fillMonthReport(Transaction& tr, DataStore& ds, const MonthReport& report) {
    MonthOutcome out;
    DayTable table(report.month);
    const OwnRates own = report.staff.ownRates();
    Catalogue catalogue(tr, report.role, report.staff.venue);
    QString error;

    if (const auto lines = monthLines(tr, report.role, report.staff, report.month)) {
        out.groups = lines->size();
        // Copied, because the category name is filled in before the rules see the line.
        for (BillLine line : *lines) {
            const int day = table.dayOf(line.rq);
            if (day == 0) continue;
            line.lbmc = catalogue.categoryName(line.lbbm);
            table.add(day, reportLine(report.role, report.secondSet, line, catalogue.scheme(line.cpbm), own,
                                      report.goodsCategory));
        }
    } else {
        error = tr.sqlerrtext;
    }
    // Read even when the lines failed, so the store still shows the recharges; the error of the
    // first failed read is the one kept.
    if (const auto recharges = monthRecharges(tr, report.staff, report.month)) {
        for (const Recharge& r : *recharges) {
            const int day = table.dayOf(r.czrq);
            table.add(day, QStringLiteral("kk"), r.count);
            table.add(day, QStringLiteral("kkje"), r.amount);
        }
    } else if (error.isEmpty()) {
        error = tr.sqlerrtext;
    }
    // Has to follow the last line added and precede writeTo(). Recharges go to `kk` and `kkje` and
    // so do not enter this total.
    table.runningTotal(QStringLiteral("yjje"), QStringLiteral("ljje"));
    if (!table.writeTo(ds)) return {false, QStringLiteral("day rows"), out.groups};
    setMonthHeadings(ds, report.company, &report.staff, report.month);
    out.ok = error.isEmpty();
    out.error = error;
    return out;
}

}  // namespace pelmo::stats
