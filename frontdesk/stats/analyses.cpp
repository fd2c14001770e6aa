/*
 * Builds three salon reports by running SQL for bill lines, recharges and staff records, sorting
 * the amounts into named columns and writing them into a DataStore. The stylist analysis and the
 * customer-count report collect into a DayTable and write it out at the end. The staff analysis
 * collects per person in StaffRows and then settles those rows. All three read the class list
 * through statClasses(), where the first two analyses find their percentages and the third its
 * class names. A failed query does not stop a run: the first error text is kept, the remaining
 * steps go on, and the outcome ends with ok false. The class commissions must therefore run after
 * all amounts are collected, because they read the finished columns.
 */
#include "frontdesk/stats/analyses.h"

#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"

namespace pelmo::stats {

namespace {

const Decimal kHundredth = Decimal::fromMantissa(1, 2);
// Bills whose sex field equals this text count as male in fillCustomerCount(); any other content,
// empty included, goes to the female column.
const QString kMale = QStringLiteral("男");

// A month's settled bills: settlement from the first of the month (included) to the first of the next.
Values monthBounds(const QString& ny) {
    // The end is excluded, so month lengths never matter: "202412" gives "20241201" and
    // "20250101".
    return {ny + QStringLiteral("01"), nextMonth(ny) + QStringLiteral("01")};
}

}  // namespace

// Returns nullopt when the query fails, while an empty code list gives an empty hash. Callers rely
// on the difference: the first is reported as an error, the second just leaves the classes without
// rates.
std::optional<QHash<QString, StatClass>> statClasses(Transaction& tr) {
    const QList<Values> rows =
        tr.selectAll(QStringLiteral("SELECT bm, mc, jb FROM xt_dmb WHERE xm = '统计类别'"));
    if (tr.sqlcode == -1) return std::nullopt;
    QHash<QString, StatClass> out;
    for (const Values& r : rows) {
        StatClass c;
        c.name = r.value(1).toString();
        const auto jb = Decimal::parse(r.value(2).toString());
        // An empty `jb` counts as not set whatever the parser makes of it. That keeps "no
        // percentage" apart from a deliberate 0, which must not be reported as unpaid.
        c.hasRate = jb && !r.value(2).isNullOrEmpty();
        if (c.hasRate) c.rate = *jb * kHundredth;
        // Inserting replaces an earlier entry, so if a code occurs twice the row read last wins.
        out.insert(r.value(0).toString(), c);
    }
    return out;
}

QString unpaidMessage(const Unpaid& unpaid, const QHash<QString, StatClass>& classes) {
    QStringList lines;
    if (!unpaid.classes.isEmpty()) {
        QStringList named;
        for (const QString& code : unpaid.classes) {
            // A code missing from the list yields a default StatClass with an empty name, so the
            // message then shows the bare code.
            const QString name = classes.value(code).name.trimmed();
            named << (name.isEmpty() ? code : code + u' ' + name);
        }
        lines << QStringLiteral(
                     "统计类别 %1 还没有设定提成比例，其业绩按0计算，请在[基本设置]-[标准代码]中设定")
                     .arg(named.join(u'、'));
    }
    if (unpaid.unclassed)
        lines << QStringLiteral(
            "消费项目还没有设定技师的统计类别（04至09），其消费额没有计入本表，请在[项目管理]-[名称价格]"
            "中设定");
    return lines.join(u'\n');
}

// --- Hair stylist analysis ------------------------------------------------------------------------------

namespace {

// The analysis class of a group: goods, packages, wash-cut-blow-dry, perm-dye-straightening (the last
// three with 2 for a requested group, 1 otherwise); empty when none.
QString analysisClass(const BillLine& line) {
    // The tests run from the most to the least decisive, and the first hit wins. Goods are settled
    // before the suffix is formed because their column has no new/regular split, and a `zwmc`
    // holding both 洗 and 烫 lands in xjc, not trl.
    if (holdsAny(line.lbmc, {u"产品", u"商品"})) return QStringLiteral("wm");
    const QString suffix = isRequested(line.mode) ? QStringLiteral("2") : QStringLiteral("1");
    if (line.lbmc.contains(u"套餐")) return QStringLiteral("tc") + suffix;
    if (holdsAny(line.zwmc, {u"洗", u"剪", u"吹"})) return QStringLiteral("xjc") + suffix;
    if (holdsAny(line.zwmc, {u"烫", u"染", u"拉"})) return QStringLiteral("trl") + suffix;
    return QString();
}

}  // namespace

DayCells analysisAmounts(const BillLine& line) {
    const Decimal amount = orZero(line.zkje);
    DayCells out;
    if (const QString c = analysisClass(line); !c.isEmpty()) out.cells << std::pair(amountColumn(c), amount);
    // The day's income takes the amount even when the group fits no class, so `zje` can exceed the
    // sum of the class columns.
    out.cells << std::pair(QStringLiteral("zje"), amount);
    return out;
}

DayCells analysisCounts(const BillLine& line) {
    const Decimal lines = orZero(line.lines);
    DayCells out;
    // The class name itself is the count column, such as "xjc1", and amountColumn() derives the
    // money column beside it. classCommission() looks the money columns up by literal name, so the
    // two must stay in step.
    if (const QString c = analysisClass(line); !c.isEmpty()) out.cells << std::pair(c, lines);
    out.cells << std::pair(QStringLiteral("zds"), lines);
    return out;
}

QStringList classCommission(DayTable& table, const QHash<QString, StatClass>& classes, int places) {
    // The position decides the class code: index 0 is class 01 and index 8 is class 09. Reordering
    // the names would pay amounts at another class's percentage.
    static const char* const columns[9] = {"xjcje1", "trlje1", "tcje1", "xjcje2", "trlje2",
                                           "tcje2",  "wmje",   "kkje",  "czje"};
    QStringList unpaid;
    bool paid = false;
    // The amounts stay beside their counts; the day's performance is the commission on them.
    for (int day = 1; day <= DayTable::kDays; ++day) {
        Decimal total;
        for (int i = 0; i < 9; ++i) {
            const QString code = QStringLiteral("0%1").arg(i + 1);
            const auto c = classes.constFind(code);
            const Decimal rate = c == classes.cend() ? Decimal() : c->rate;
            const Decimal amount = table.value(day, QLatin1String(columns[i]));
            // A class is noted when it has an amount but no percentage, whether the code is
            // missing or its `jb` is unusable. A percentage set to 0 is not noted.
            if (!amount.isZero() && (c == classes.cend() || !c->hasRate) && !unpaid.contains(code))
                unpaid << code;
            // Rounding happens per column, before adding. With one place, two columns of 33.3 at
            // 0.05 give 1.7 + 1.7 = 3.4, whereas rounding the sum 3.33 would give 3.3.
            total += (amount * rate).rounded(places);
        }
        // One day with a total other than 0 is enough to drop the whole list of unpaid classes
        // below.
        paid = paid || !total.isZero();
        table.set(day, QStringLiteral("yjje"), total);
    }
    // The running total needs `yjje` of all days, so it comes after the loop.
    table.runningTotal(QStringLiteral("yjje"), QStringLiteral("ljje"));
    if (paid) return {};
    unpaid.sort();
    return unpaid;
}

StylistOutcome fillStylistAnalysis(Transaction& tr, DataStore& ds, const StylistAnalysis& run) {
    StylistOutcome out;
    DayTable table(run.month);
    Catalogue catalogue(tr, Role::Stylist, run.staff.venue);
    QString error;
    // Must be called straight after the statement that failed, since it reads the transaction's
    // current error text. Later failures do not overwrite the first.
    auto failed = [&] {
        if (error.isEmpty()) error = tr.sqlerrtext;
    };
    if (const auto lines = monthLines(tr, Role::Stylist, run.staff, run.month)) {
        out.groups = lines->size();
        for (BillLine line : *lines) {
            const int day = table.dayOf(line.rq);
            // Day 0 means the date has no row in this table; such a group is left out of the
            // columns though `groups` has counted it.
            if (day == 0) continue;
            // analysisClass() tests the category name for goods and packages, so it has to be
            // filled in before both passes. The loop works on a copy of the line for this reason.
            line.lbmc = catalogue.categoryName(line.lbbm);
            table.add(day, analysisAmounts(line));
            table.add(day, analysisCounts(line));
        }
    } else {
        failed();
    }
    // The prefixes produce the count columns kk and cz and the money columns kkje and czje, which
    // classCommission() pays as classes 08 and 09.
    const std::pair<const char16_t*, const char*> kinds[] = {{u"开卡", "kk"}, {u"充值", "cz"}};
    for (const auto& [kind, column] : kinds) {
        const QString count = QLatin1String(column);
        if (const auto recharges = monthRecharges(tr, run.staff, run.month, QString::fromUtf16(kind))) {
            for (const Recharge& r : *recharges) {
                const int day = table.dayOf(r.czrq);
                table.add(day, count, r.count);
                table.add(day, count + QStringLiteral("je"), r.amount);
            }
        } else {
            failed();
        }
    }
    const auto classes = statClasses(tr);
    if (!classes) failed();
    // If the list could not be read, an empty one stands in: the rates are all 0, the day rows are
    // still written, and the recorded error makes the outcome fail.
    out.classes = classes.value_or(QHash<QString, StatClass>());
    out.unpaid.classes = classCommission(table, out.classes, run.places);
    if (!table.writeTo(ds)) {
        out.ok = false;
        out.error = QStringLiteral("day rows");
        return out;
    }
    setMonthHeadings(ds, run.company, &run.staff, run.month);
    out.ok = error.isEmpty();
    out.error = error;
    return out;
}

// --- Staff performance analysis -------------------------------------------------------------------------

Decimal percentRate(const Value& rate) {
    if (rate.isNull()) return Decimal();
    const Decimal r = rate.toDecimal();
    // Rounding to two places can turn a small positive rate into 0, and settle() then treats the
    // person as having no own rate and uses the class's percentage.
    return r > Decimal() ? (r * kHundredth).rounded(2) : Decimal();
}

void settle(StaffAnalysisRow& row, const Decimal& serviceRate, const Decimal& goodsRate,
            const QHash<QString, StatClass>& classes, int places) {
    // Balance and unpaid list start afresh and the loop assigns all eight values, so settling a
    // row twice gives the same result. Example: base pay 3000, 250 in class 04 at 0.15 and 50 in
    // class 08 give 3000 + 37.5 - 50 = 2987.5.
    row.balance = row.basePay;
    row.unpaid.clear();
    for (int k = 2; k <= 9; ++k) {
        const int i = k - 2;
        const Decimal amount = row.raw[i].value_or(Decimal());
        if (k >= 8) {
            // Deductions take neither a rate nor rounding. A missing amount becomes 0 here, so
            // these two cells are never empty.
            row.value[i] = -amount;
        } else if (!amount.isZero()) {
            const QString code = QStringLiteral("0%1").arg(k);
            Decimal rate;
            // The own rate replaces the class's percentage, it does not multiply it. A class
            // missing from the list gives a default entry with rate 0.
            if (k == 5 && goodsRate > Decimal())
                rate = goodsRate;
            else if (k == 7 && serviceRate > Decimal())
                rate = serviceRate;
            else
                rate = classes.value(code).rate;
            const auto c = classes.constFind(code);
            // An own rate above 0 is enough to keep class 05 or 07 off the list even if the class
            // has no percentage. A class percentage set to 0 pays nothing and is not listed
            // either.
            if (rate <= Decimal() && (c == classes.cend() || !c->hasRate)) row.unpaid << code;
            row.value[i] = (amount * rate).rounded(places);
        } else {
            row.value[i] = row.raw[i];  // an empty column stays empty, a collected 0 stays 0
        }
        row.balance += row.value[i].value_or(Decimal());
    }
}

namespace {

// The rows of the analysis, found by code and name, each with the staff member's base pay and rates.
class StaffRows {
public:
    StaffRows(Transaction& tr, QString venue) : m_tr(tr), m_venue(std::move(venue)) {}

    // Finds the row for this code and name, or creates it and reads the person's pay and rates
    // once. The same code under two names makes two rows. The returned reference is good only
    // until the next call, because appending may move the list's storage.
    StaffAnalysisRow& row(const QString& bh, const QString& xm) {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].bh == bh && m_rows[i].xm == xm) return m_rows[i];
        StaffAnalysisRow r;
        r.bh = bh;
        r.xm = xm;
        Values staff;
        Rates rates;
        // The code is matched against both the staff number and the card number because recharges
        // carry the former and technician lines the latter. If no record is read, the row still
        // exists, with base pay and own rates of 0.
        if (m_tr.selectInto(
                QStringLiteral("SELECT jgbh, tcje, lpcs FROM cy_fwyk WHERE ctbm = ? AND fwyxm = ? "
                               "AND (fwyh = ? OR fwkh = ?) ORDER BY fwyh COLLATE gbk"),
                {m_venue, xm, bh, bh}, staff) == 0) {
            const QString pay = staff.value(0).toString().trimmed();
            if (const auto d = Decimal::parse(pay); d && !pay.isEmpty()) r.basePay = *d;
            // The order follows the Rates fields: `tcje` is the service rate and `lpcs` the goods
            // rate. Both are the same type, so a swap would compile unnoticed.
            rates = {percentRate(staff.value(1)), percentRate(staff.value(2))};
        }
        m_rows << r;
        m_rates << rates;
        return m_rows.last();
    }

    // Run once all amounts are in; anything added to `raw` afterwards would miss the values and
    // the balance.
    void settleAll(const QHash<QString, StatClass>& classes, int places) {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            settle(m_rows[i], m_rates[i].service, m_rates[i].goods, classes, places);
    }
    const QList<StaffAnalysisRow>& rows() const { return m_rows; }

private:
    struct Rates {
        Decimal service, goods;
    };
    Transaction& m_tr;
    QString m_venue;
    // m_rows and m_rates are parallel lists: entry i of one belongs to entry i of the other, so
    // they must grow together.
    QList<StaffAnalysisRow> m_rows;
    QList<Rates> m_rates;
};

// Keeps "nothing collected" as a null cell, while a collected 0 is written as 0.
Value cell(const std::optional<Decimal>& v) { return v ? Value(*v) : Value(); }

}  // namespace

AnalysisOutcome fillStaffAnalysis(Transaction& tr, DataStore& ds, const StaffAnalysis& run) {
    AnalysisOutcome out;
    const Dialect& d = tr.dialect();
    QString error;
    auto failed = [&] {
        if (error.isEmpty()) error = tr.sqlerrtext;
    };
    StaffRows rows(tr, run.venue);

    // Card recharges credited to staff of the venue in the period.
    const QString at = d.concat({QStringLiteral("czrq"), QStringLiteral("czsj")});
    QString sql =
        QStringLiteral(
            "SELECT skyh, skyxm, czxx, sum(bcje) FROM cy_czjl WHERE ctbm = ? AND %1 >= ? AND %1 < ? "
            "AND czlb = '充值'")
            .arg(at);
    // Arguments bind by position, so each optional condition must append its text and its value
    // together.
    Values args{run.venue, run.from, run.to};
    if (!run.rechargeCode.isEmpty()) {
        sql += QStringLiteral(" AND skyh = ?");
        args << run.rechargeCode;
    }
    sql += QStringLiteral(" GROUP BY skyh, skyxm, czxx");
    const QList<Values> recharges = tr.selectAll(sql, args);
    if (tr.sqlcode == -1) failed();
    for (const Values& r : recharges) {
        const QString code = r.value(0).toString();
        if (code.isEmpty()) continue;
        StaffAnalysisRow& row = rows.row(code, r.value(1).toString());
        // Slot 0 is class 02 and slot 1 is class 03. Any kind other than 开卡 falls into slot 1, so
        // several groups can meet there and have to be added up.
        auto& slot = row.raw[r.value(2).toString() == u"开卡" ? 0 : 1];
        slot = slot.value_or(Decimal()) + orZero(r.value(3));
    }

    // The technicians' settled lines of the venue in the period by statistics class, current and
    // archived bills together.
    const QString settled = d.concat({QStringLiteral("h.jzrq"), QStringLiteral("h.jzsj")});
    QStringList halves;
    args.clear();
    // The same query runs over the current tables and over those prefixed "o_". Each pass appends
    // its arguments right after the previous ones, in the order in which the halves are joined.
    for (const char* prefix : {"", "o_"}) {
        QString half =
            QStringLiteral(
                "SELECT l.jsbh, l.jsxm, c.jstj, sum(l.zkje) FROM %1cy_cpxf l JOIN %1cy_ctxf h ON "
                "h.cydh = l.cydh JOIN cy_cpzl c ON c.cpbm = l.cpbm WHERE h.ctbm = ? AND %2 >= ? AND "
                "%2 < ? AND h.jzbz IN ('7', '8')")
                .arg(QLatin1String(prefix), settled);
        args << run.venue << run.from << run.to;
        if (!run.staffCode.isEmpty()) {
            half += QStringLiteral(" AND l.jsbh = ?");
            args << run.staffCode;
        }
        halves << half + QStringLiteral(" GROUP BY l.jsbh, l.jsxm, c.jstj");
    }
    // The stylists' lines beside them, under the stylist's staff number as the line records it (as his
    // recharges are); a line whose technician is the stylist himself counts once, in his technician row.
    for (const char* prefix : {"", "o_"}) {
        // Example: a person has staff number 12 and card number 88. A line with technician 88 and
        // stylist 12 is dropped here, as the technician query has it already; with technician 90
        // it stays and counts for stylist 12.
        QString half =
            QStringLiteral(
                "SELECT l.hsbh, l.hsmc, c.jstj, sum(l.zkje) FROM %1cy_cpxf l JOIN %1cy_ctxf h ON "
                "h.cydh = l.cydh JOIN cy_cpzl c ON c.cpbm = l.cpbm WHERE h.ctbm = ? AND %2 >= ? AND "
                "%2 < ? AND h.jzbz IN ('7', '8') AND COALESCE(l.hsbh, '') <> '' AND NOT EXISTS (SELECT 1 "
                "FROM cy_fwyk f WHERE f.ctbm = h.ctbm AND f.fwyh = l.hsbh AND f.fwkh = l.jsbh)")
                .arg(QLatin1String(prefix), settled);
        args << run.venue << run.from << run.to;
        // The stylist column holds staff numbers, so the filter uses `rechargeCode`, not the card
        // number that filters the technician lines.
        if (!run.rechargeCode.isEmpty()) {
            half += QStringLiteral(" AND l.hsbh = ?");
            args << run.rechargeCode;
        }
        halves << half + QStringLiteral(" GROUP BY l.hsbh, l.hsmc, c.jstj");
    }
    // UNION ALL is essential: a plain UNION would merge two identical result rows, say the same
    // person, class and sum in current and archived bills, and lose one of the amounts.
    const QList<Values> lines = tr.selectAll(halves.join(QStringLiteral(" UNION ALL ")), args);
    if (tr.sqlcode == -1) failed();
    static const QStringList kClasses{QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                      QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")};
    for (const Values& r : lines) {
        const QString code = r.value(0).toString();
        if (code.isEmpty()) continue;
        // The row is fetched before the checks below, so someone whose lines are all zero or
        // outside the classes still appears with the base pay.
        StaffAnalysisRow& row = rows.row(code, r.value(1).toString());
        const Decimal sum = orZero(r.value(3));
        const qsizetype k = kClasses.indexOf(r.value(2).toString());
        // A zero sum leaves the cell empty and is never reported as an item without a class.
        if (sum.isZero()) continue;
        if (k < 0) {
            // An item of a class outside the analysis is the salon's choice; one of none is not.
            if (r.value(2).toString().trimmed().isEmpty()) out.unpaid.unclassed = true;
            continue;
        }
        // Slots 0 and 1 belong to the recharges, so class 04 (k = 0) goes to slot 2 and class 09
        // (k = 5) to slot 7. Current, archived and stylist lines may all add to one slot.
        auto& slot = row.raw[k + 2];
        slot = slot.value_or(Decimal()) + sum;
    }

    const auto classes = statClasses(tr);
    if (!classes) failed();
    out.classes = classes.value_or(QHash<QString, StatClass>());
    rows.settleAll(out.classes, run.places);
    bool paid = false;
    for (const StaffAnalysisRow& r : rows.rows()) {
        // Looks at the six earning classes 02 to 07 only; the deductions in 08 and 09 do not count
        // as something paid.
        for (int i = 0; i < 6; ++i) paid = paid || !r.value[i].value_or(Decimal()).isZero();
        for (const QString& code : r.unpaid)
            if (!out.unpaid.classes.contains(code)) out.unpaid.classes << code;
    }
    // Said only of an analysis that paid nothing at all.
    if (paid) out.unpaid = {};
    out.unpaid.classes.sort();

    ds.reset();
    for (const StaffAnalysisRow& r : rows.rows()) {
        const long n = ds.insertRow(0);
        bool set = n > 0 && ds.setItem(n, QStringLiteral("bh"), r.bh) == 1 &&
                   ds.setItem(n, QStringLiteral("xm"), r.xm) == 1 &&
                   ds.setItem(n, QStringLiteral("f01"), r.basePay) == 1 &&
                   ds.setItem(n, QStringLiteral("f10"), r.balance) == 1;
        // Index 0 becomes "f02" and index 7 "f09", padded to two digits. The first cell that
        // cannot be set ends the loop and the whole fill.
        for (int i = 0; set && i < 8; ++i)
            set = ds.setItem(n, QStringLiteral("f%1").arg(i + 2, 2, 10, QLatin1Char('0')),
                             cell(r.value[i])) == 1;
        if (!set) return {false, QStringLiteral("rows"), out.rows};
    }
    ds.setSort(QStringLiteral("bh A, xm A"));
    ds.sort();
    ds.setText(QStringLiteral("t_gsmc"), run.company);
    ds.setText(QStringLiteral("t_rq"), run.periodText);
    out.rows = ds.rowCount();
    out.ok = error.isEmpty();
    out.error = error;
    return out;
}

// --- Customer-count report ------------------------------------------------------------------------------

Decimal countServiceRate(const Value& rate) {
    // Every rate inside the bands is at least 0.01, so 0 means outside them.
    const Decimal r = staffRate(rate);
    return r.isZero() ? Decimal(1) : r;
}

std::optional<Decimal> countLineRate(const Value& dyjh) {
    // Every rate inside the bands is at least 0.10, so 0 means outside them.
    const auto r = lineRate(dyjh);
    // No rate and a rate outside the bands stay apart: nullopt makes countCommission() skip the
    // stage, while 1 still passes through its rounding to one place.
    if (!r) return std::nullopt;
    return r->isZero() ? Decimal(1) : *r;
}

// The stages build on each other's rounded results. Example with basis "02": the scheme gives
// 20.0, a line rate of 0.85 makes it 17.0, and a service rate of 0.33 makes 5.61, rounded to 5.6.
Decimal countCommission(const BillLine& line, const Scheme& scheme, const Decimal& serviceRate,
                        const Decimal& goodsRate, const QString& goodsCategory) {
    auto usable = [](const Decimal& r) { return r > Decimal() && r <= Decimal(1); };
    Decimal c = schemeCommission(scheme, line.mode, orZero(line.xssl), orZero(line.zkje));
    if (const auto r = countLineRate(line.dyjh); r && usable(*r)) c = (c * *r).rounded(1);
    if (scheme.basis == u"02") {
        // A goods line whose goods rate is 0 or above 1 is not left alone: it falls through to the
        // service rate.
        if (isGoodsLine(line.lbbm, goodsCategory) && usable(goodsRate))
            c = (c * goodsRate).rounded(1);
        else if (usable(serviceRate))
            c = (c * serviceRate).rounded(1);
    }
    return c;
}

DayCells countLine(const BillLine& line, const QString& classCode, const QString& className,
                   const Decimal& commission) {
    const Decimal qty = orZero(line.xssl), amount = orZero(line.zkje);
    DayCells out;
    // The totals take every group. A goods group then adds one more pair of columns, while a
    // service group adds three: its kind, big or small, and requested or rotation.
    out.cells << std::pair(QStringLiteral("zds"), qty) << std::pair(QStringLiteral("zje"), amount);
    auto add = [&](const char* count, const char* sum) {
        out.cells << std::pair(QString::fromLatin1(count), qty)
                  << std::pair(QString::fromLatin1(sum), amount);
    };
    if (holdsAny(className, {u"产品", u"商品"})) {
        add("cp", "cpje");
    } else {
        // Name or code is enough, and the first matching test wins. A class named with both 染 and
        // 烫 is counted under rf, because 染 is tested first.
        auto is = [&](const char16_t* keyword, const char16_t* code) {
            return className.contains(QStringView(keyword)) || classCode == QStringView(code);
        };
        if (is(u"洗剪吹", u"02"))
            add("xjc", "xjcje");
        else if (is(u"洗吹", u"01"))
            add("xc", "xcje");
        else if (is(u"染", u"04"))
            add("rf", "rfje");
        else if (is(u"烫", u"03"))
            add("tf", "tfje");
        else if (is(u"拉", u"05"))
            add("lz", "lzje");
        else if (is(u"护", u"06"))
            add("hf", "hfje");
        else
            add("jg", "jgje");
        // Big or small service is decided by the name alone. A class with code "03" whose name
        // holds none of the three characters counts as tf above but as small service here.
        if (holdsAny(className, {u"烫", u"染", u"拉"}))
            add("ds", "dsje");
        else
            add("xs", "xsje");
        if (isRequested(line.mode))
            add("dd", "ddje");
        else
            add("lp", "lpje");
    }
    out.commission = commission;
    out.cells << std::pair(QStringLiteral("yjje"), commission);
    return out;
}

namespace {

// A staff row of the customer-count report's rate lookups.
struct StaffRow {
    QString venue, number, badge, name;
    // Kept as stored, because the two rates are converted differently: `tcje` goes through the
    // service bands, `lpcs` is used as it is.
    Value tcje, lpcs;
};

// The rates of a group's staff member: its stylist (by number, else by a name no one else of the venue
// bears), or, without a stylist, its assistant when that is the staff member chosen in the window. No
// staff member: the service rate 1 and the goods rate 0.
std::pair<Decimal, Decimal> groupRates(const QList<StaffRow>& staff, const QString& venue,
                                       const QString& stylist, const QString& stylistNumber,
                                       const QString& assistant, const QString& assistantNumber,
                                       const QString& chosenCode) {
    const StaffRow* found = nullptr;
    if (!stylist.isEmpty()) {
        int named = 0;
        for (const StaffRow& r : staff) {
            if (r.venue != venue) continue;
            // When the line has a stylist number the name is not compared at all, and a number
            // without a record does not fall back to the name.
            if (!stylistNumber.isEmpty()) {
                if (r.number == stylistNumber) found = &r;
            } else if (r.name == stylist) {
                ++named;
                found = &r;
            }
        }
        // Two people of the same name in the venue cannot be told apart, so neither one's rates
        // apply.
        if (named > 1) found = nullptr;
    } else {
        for (const StaffRow& r : staff) {
            // The first matching row wins here, and the staff list is ordered by venue and number.
            // The chosen code may be either the staff number or the card number.
            if (found || r.venue != venue || r.name != assistant) continue;
            if (r.number != chosenCode && r.badge != chosenCode) continue;
            if (!assistantNumber.isEmpty() && r.number != assistantNumber) continue;
            found = &r;
        }
    }
    // These defaults leave a commission unchanged: 0 is not a usable goods rate, so goods lines
    // also end up at the service rate 1.
    if (!found) return {Decimal(1), Decimal()};
    return {countServiceRate(found->tcje), orZero(found->lpcs)};
}

}  // namespace

MonthOutcome fillCustomerCount(Transaction& tr, DataStore& ds, const CustomerCount& run) {
    MonthOutcome out;
    DayTable table(run.month, DayTable::Keys::Day);
    const Dialect& d = tr.dialect();
    QString error;
    auto failed = [&] {
        if (error.isEmpty()) error = tr.sqlerrtext;
    };

    const auto classes = statClasses(tr);
    if (!classes) failed();
    QList<StaffRow> staff;
    // Staff of all venues are read once, since the report covers every venue and groupRates()
    // picks the right one by the group's venue.
    for (const Values& r : tr.selectAll(
             QStringLiteral("SELECT ctbm, fwyh, fwkh, fwyxm, tcje, lpcs FROM cy_fwyk ORDER BY ctbm COLLATE "
                            "gbk, fwyh COLLATE gbk")))
        staff << StaffRow{r.value(0).toString(),
                          r.value(1).toString(),
                          r.value(2).toString(),
                          r.value(3).toString(),
                          r.value(4),
                          r.value(5)};
    // The loop above runs no other statement, so the code still belongs to the staff query.
    if (tr.sqlcode == -1) failed();

    Catalogue catalogue(tr, Role::Stylist, QString());
    QHash<QString, QString> classOfItem;
    QHash<QString, QString> nameOfClass;
    // Looks an item's class up once and remembers it, including an empty result for a missing
    // item. It uses `fxtj`, whereas the staff analysis classes items by `jstj`.
    auto classCode = [&](const QString& cpbm) {
        if (auto it = classOfItem.constFind(cpbm); it != classOfItem.cend()) return *it;
        const QString code = tr.selectValue(QStringLiteral("SELECT fxtj FROM cy_cpzl WHERE cpbm = ?"), {cpbm})
                                 .value_or(Value())
                                 .toString();
        classOfItem.insert(cpbm, code);
        return code;
    };
    // The class's name; a catalogue entry holding a name of the code lists instead of a code is its own name.
    auto className = [&](const QString& code) {
        if (auto it = nameOfClass.constFind(code); it != nameOfClass.cend()) return *it;
        QString name;
        // If the class list could not be read, each distinct code takes the second path and gets a
        // name only if it is itself a name in the code lists.
        if (classes && classes->contains(code)) {
            name = classes->value(code).name;
        } else if (!code.isEmpty()) {
            const auto n = tr.selectValue(QStringLiteral("SELECT count(*) FROM xt_dmb WHERE mc = ?"), {code});
            if (n && n->toInt() > 0) name = code;
        }
        nameOfClass.insert(code, name);
        return name;
    };

    // Every settled line of the month by day, venue, assistant, stylist, item and mode.
    const QString day = countingDay(d, QStringLiteral("l.rq"), QStringLiteral("h.jzrq"));
    // This text serves as both the select list and the GROUP BY, and the loop below reads its
    // columns by position: 0 to 10 are these, 11 and 12 the two sums. Adding or moving a column
    // means changing those indexes.
    const QString groups =
        QStringLiteral("%1, h.ctbm, l.fwyxm, l.fwybh, l.hsmc, l.hsbh, l.cpbm, l.zwmc, l.lbbm, l.hsbm, l.dyjh")
            .arg(day);
    QStringList halves;
    Values args;
    for (const char* prefix : {"", "o_"}) {
        halves
            << QStringLiteral(
                   "SELECT %1, sum(l.xssl), sum(l.zkje) FROM %2cy_cpxf l JOIN %2cy_ctxf h ON h.cydh = l.cydh "
                   "WHERE h.jzrq >= ? AND h.jzrq < ? AND h.jzbz IN ('7', '8') GROUP BY %1")
                   .arg(groups, QLatin1String(prefix));
        // Appends two bounds per half, matching the two placeholders in each.
        args << monthBounds(run.month);
    }
    const QList<Values> lines = tr.selectAll(halves.join(QStringLiteral(" UNION ALL ")), args);
    if (tr.sqlcode == -1) failed();
    out.groups = lines.size();
    for (const Values& r : lines) {
        const int n = table.dayOf(r.value(0).toString());
        if (n == 0) continue;
        BillLine line;
        line.cpbm = r.value(6).toString();
        line.zwmc = r.value(7).toString();
        line.lbbm = r.value(8).toString();
        line.mode = r.value(9);
        line.dyjh = r.value(10);
        line.xssl = r.value(11);
        line.zkje = r.value(12);
        // The query lists the assistant's name and number (2, 3) before the stylist's (4, 5), but
        // groupRates() takes the stylist first, hence the crossed indexes.
        const auto [service, goods] =
            groupRates(staff, r.value(1).toString(), r.value(4).toString(), r.value(5).toString(),
                       r.value(2).toString(), r.value(3).toString(), run.staffCode);
        const QString code = classCode(line.cpbm);
        const Decimal commission =
            countCommission(line, catalogue.scheme(line.cpbm), service, goods, run.goodsCategory);
        table.add(n, countLine(line, code, className(code), commission));
    }

    // Customers by sex: settled bills of the month on their day.
    halves.clear();
    // The list is shared with the line query above; arguments left in it would shift the binding
    // of this one.
    args.clear();
    const QString billDay = countingDay(d, QStringLiteral("h.rq"), QStringLiteral("h.jzrq"));
    for (const char* prefix : {"", "o_"}) {
        // Counts bill headers without joining their lines, so a bill with several items is one
        // customer.
        halves << QStringLiteral(
                      "SELECT %1, h.zh, count(*) FROM %2cy_ctxf h WHERE h.jzrq >= ? AND h.jzrq < ? AND "
                      "h.jzbz IN "
                      "('7', '8') GROUP BY %1, h.zh")
                      .arg(billDay, QLatin1String(prefix));
        args << monthBounds(run.month);
    }
    const QList<Values> bills = tr.selectAll(halves.join(QStringLiteral(" UNION ALL ")), args);
    if (tr.sqlcode == -1) failed();
    for (const Values& r : bills)
        table.add(table.dayOf(r.value(0).toString()),
                  r.value(1).toString() == kMale ? QStringLiteral("nan") : QStringLiteral("nv"),
                  r.value(2).toDecimal());

    // Card top-ups of the month.
    const QList<Values> topUps = tr.selectAll(
        QStringLiteral(
            "SELECT czrq, count(*), sum(bcje) FROM cy_czjl WHERE czlb = '充值' AND czrq >= ? AND czrq < ? "
            "GROUP BY czrq"),
        monthBounds(run.month));
    if (tr.sqlcode == -1) failed();
    for (const Values& r : topUps) {
        const int n = table.dayOf(r.value(0).toString());
        // Here `kk` takes all top-ups of the day, card openings and later recharges alike, unlike
        // the stylist analysis, which keeps the two kinds in separate columns.
        table.add(n, QStringLiteral("kk"), r.value(1).toDecimal());
        table.add(n, QStringLiteral("kkje"), orZero(r.value(2)));
    }

    if (!table.writeTo(ds)) return {false, QStringLiteral("day rows"), out.groups};
    if (classes)
        for (int i = 1; i <= 7; ++i) {
            const QString code = QStringLiteral("0%1").arg(i);
            // A code missing from the list leaves its caption as the store defines it.
            if (classes->contains(code)) ds.setText(QStringLiteral("t_") + code, classes->value(code).name);
        }
    // No staff member is passed, as the report covers the whole month's bills and not one
    // person's.
    setMonthHeadings(ds, run.company, nullptr, run.month);
    out.ok = error.isEmpty();
    out.error = error;
    return out;
}

}  // namespace pelmo::stats
