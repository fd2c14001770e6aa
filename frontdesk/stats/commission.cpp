/*
 * Turns one group of a staff member's bill lines into day cells, pairs of a column name and an
 * addend, plus a commission. The assistant, technician and stylist amount functions share one
 * path: pick a class column, take schemeCommission, then pass the result through overrides, where
 * a rate may replace it. stylistCounts leaves commission out and uses the same classes as
 * stylistAmounts, so both passes fill matching columns. No state is kept between calls.
 */
#include "frontdesk/stats/commission.h"

namespace pelmo::stats {

namespace {

const Decimal kHundredth = Decimal::fromMantissa(1, 2);
const Decimal kTenth = Decimal::fromMantissa(1, 1);
const Decimal kThousandth = Decimal::fromMantissa(1, 3);

// The whole text has to match, so "2" is not "02"; a null mode matches no code.
bool modeIs(const Value& mode, const char16_t* code) { return !mode.isNull() && mode.toString() == code; }

// The commission after the line's own rate and the staff member's own rate (`usable` tells whether the
// own rate may replace it).
template <class Usable>
Decimal overrides(Decimal commission, const BillLine& line, const Scheme& scheme, const OwnRates& own,
                  const QString& goodsCategory, Usable usable) {
    // The order of the steps carries the precedence, as a later assignment wins. With an amount of
    // 200, a scheme commission of 20, `dyjh` "30", basis "02" and an own service rate of 0.25, 20
    // becomes 60.0 and then 50.0. An own rate of 0 is refused by `usable`, and 60.0 would stand.
    commission = withLineRate(commission, line);
    if (scheme.basis == u"02") {
        const bool goods = isGoodsLine(line.lbbm, goodsCategory);
        const Decimal rate = goods ? own.goods : own.service;
        if (usable(rate, goods)) commission = (orZero(line.zkje) * rate).rounded(1);
    }
    return commission;
}

// The goods flag is ignored: both own rates have the same range here. The parameter exists to fit
// the call `usable(rate, goods)`.
bool belowOne(const Decimal& rate, bool) { return rate > Decimal() && rate < Decimal(1); }

}  // namespace

Decimal DayCells::of(const QString& column) const {
    // An absent column gives 0, the same as a column whose addends are 0.
    Decimal sum;
    for (const auto& [c, v] : cells)
        if (c == column) sum += v;
    return sum;
}

QString percentMethod() { return QStringLiteral("按收入提百分比"); }

Decimal orZero(const Value& v) { return v.isNull() ? Decimal() : v.toDecimal(); }

bool holdsAny(const QString& text, std::initializer_list<const char16_t*> keywords) {
    for (const char16_t* k : keywords)
        if (text.contains(QStringView(k))) return true;
    return false;
}

QString amountColumn(const QString& count) {
    // The mode digit has to stay last, so it is cut off and put back behind "je": "trl2" becomes
    // "trlje2".
    if (count.endsWith(u'1') || count.endsWith(u'2'))
        return count.left(count.size() - 1) + QStringLiteral("je") + count.right(1);
    return count + QStringLiteral("je");
}

Decimal staffRate(const Value& rate) {
    if (rate.isNull()) return Decimal();
    const Decimal r = rate.toDecimal();
    Decimal out;
    // Each range includes its lower bound and excludes its upper one: 10 is 0.10, while 9 is 0.90.
    if (r >= Decimal(10) && r < Decimal(100))
        out = r * kHundredth;
    else if (r >= Decimal(1) && r < Decimal(10))
        out = r * kTenth;
    else if (r >= kHundredth && r < Decimal(1))
        out = r;
    else if (r >= kThousandth && r < kHundredth)
        out = r * Decimal(10);
    // Rounding comes after scaling and can reach 1: 99.9 gives 0.999 and then 1.00, which belowOne
    // refuses and a technician's service rate accepts.
    return out.rounded(2);
}

std::optional<Decimal> lineRate(const Value& dyjh) {
    if (dyjh.isNullOrEmpty()) return std::nullopt;
    const auto r = Decimal::parse(dyjh.toString());
    if (!r) return std::nullopt;
    Decimal out;
    // The low ranges differ from staffRate: 0.05 on a line means 0.50, while as a staff rate it
    // stays 0.05. A number such as 150 fits no range and leaves 0, which withLineRate passes over
    // just as it does nullopt.
    if (*r >= Decimal(10) && *r < Decimal(100))
        out = *r * kHundredth;
    else if (*r >= Decimal(1) && *r < Decimal(10))
        out = *r * kTenth;
    else if (*r >= kTenth && *r < Decimal(1))
        out = *r;
    else if (*r >= kHundredth && *r < kTenth)
        out = *r * Decimal(10);
    return out.rounded(2);
}

Decimal withLineRate(const Decimal& commission, const BillLine& line) {
    // The bounds are tested on the rounded rate, so "99.9", rounded to 1.00, leaves the commission
    // as it was.
    if (const auto rate = lineRate(line.dyjh); rate && *rate > Decimal() && *rate < Decimal(1))
        return (orZero(line.zkje) * *rate).rounded(1);
    return commission;
}

bool isRequested(const Value& mode) { return modeIs(mode, u"02") || modeIs(mode, u"单吊"); }

QString packageClass(const QString& name, int packages) {
    // The first match wins and a keyword counts anywhere in the name, so a name with both "A" and
    // "2" is "ta", and so is one with "12".
    if (holdsAny(name, {u"A", u"1", u"一"})) return QStringLiteral("ta");
    if (holdsAny(name, {u"B", u"2", u"二"})) return QStringLiteral("tb");
    if (holdsAny(name, {u"C", u"3", u"三"})) return QStringLiteral("tc");
    if (packages >= 4 && holdsAny(name, {u"D", u"4", u"四"})) return QStringLiteral("td");
    return QString();
}

QString stylistClass(const BillLine& line) {
    // Goods are told by the category name and come first, without a mode suffix; the other classes
    // go by the item name.
    if (holdsAny(line.lbmc, {u"产品", u"商品"})) return QStringLiteral("wm");
    const QString suffix = isRequested(line.mode) ? QStringLiteral("2") : QStringLiteral("1");
    // Tested before perm and dye, so a name with both 剪 and 烫 counts as "xjc".
    if (holdsAny(line.zwmc, {u"洗", u"剪", u"吹"})) return QStringLiteral("xjc") + suffix;
    if (holdsAny(line.zwmc, {u"烫", u"染", u"拉"})) return QStringLiteral("trl") + suffix;
    return QString();
}

bool isGoodsLine(const QString& lbbm, const QString& goodsCategory) {
    // The empty check is needed because `mid` gives an empty text for a code of two characters or
    // fewer, which would equal an empty goods category. This test reads the code, while the class
    // columns read the category name, so a group under "wm" can still take the service rate.
    return !goodsCategory.isEmpty() && lbbm.mid(2, 2) == goodsCategory;
}

Decimal schemeCommission(const Scheme& scheme, const Value& mode, const Decimal& quantity,
                         const Decimal& amount) {
    // A commission of 0 here is not final: overrides can still put a line rate in its place.
    if (!scheme.found || scheme.method.isEmpty()) return Decimal();
    const bool percent = scheme.method == percentMethod();
    const Decimal lp = orZero(scheme.lpdj), dd = orZero(scheme.dddj), cc = orZero(scheme.ccdj);
    // A mode's own price: a percent of the amount, or per unit, with a price below the rotation price
    // paid once on top of the rotation price per unit.
    auto modePrice = [&](const Decimal& p) {
        // Percent prices are whole percents: 200 at 15 gives 30.0. The comparison with the
        // rotation price below is skipped for them.
        if (percent) return (amount * p * kHundredth).rounded(1);
        // With 3 units and a rotation price of 10, a mode price of 5 gives 3 * 10 + 5 = 35.0,
        // while a mode price of 12 gives 36.0.
        if (lp > p) return (quantity * lp + p).rounded(1);
        return (quantity * p).rounded(1);
    };
    // A null or zero mode price falls through to the rotation price instead of paying nothing.
    if (modeIs(mode, u"03") && cc > Decimal()) return modePrice(cc);
    if (isRequested(mode) && dd > Decimal()) return modePrice(dd);
    if (lp > Decimal()) return percent ? (amount * lp * kHundredth).rounded(1) : (quantity * lp).rounded(1);
    return Decimal();
}

DayCells assistantLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                       const QString& goodsCategory) {
    const Decimal qty = orZero(line.xssl), amount = orZero(line.zkje);
    const QString& lb = line.lbmc;
    const QString& name = line.zwmc;
    QString count, sum;
    if (lb.contains(u"套餐")) {
        // A package that names no letter or number goes to "xt"; the goods and care tests are not
        // tried for it.
        count = packageClass(name, 4);
        if (count.isEmpty()) count = QStringLiteral("xt");
    } else if (holdsAny(lb, {u"产品", u"商品"})) {
        count = QStringLiteral("wm");
    } else if (lb.contains(u"保健") || name.contains(u"保健")) {
        count = QStringLiteral("te");
    } else if (lb.contains(u"发水") || name.contains(u"发水")) {
        count = QStringLiteral("fs");
    } else {
        count = QStringLiteral("xt");
    }
    // None of these classes ends in a mode digit, so "je" can simply be appended.
    sum = count + QStringLiteral("je");

    DayCells out;
    out.cells << std::pair(count, qty) << std::pair(sum, amount);
    // "sk" grows by 1 per group whatever its quantity, while "skje" takes the full amount.
    if (isRequested(line.mode))
        out.cells << std::pair(QStringLiteral("sk"), Decimal(1)) << std::pair(QStringLiteral("skje"), amount);
    out.cells << std::pair(QStringLiteral("zds"), qty) << std::pair(QStringLiteral("zje"), amount);
    out.commission = overrides(schemeCommission(scheme, line.mode, qty, amount), line, scheme, own,
                               goodsCategory, belowOne);
    out.cells << std::pair(QStringLiteral("yjje"), out.commission);
    return out;
}

DayCells technicianLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                        const QString& goodsCategory) {
    const Decimal qty = orZero(line.xssl), amount = orZero(line.zkje);
    const QString& lb = line.lbmc;
    const QString& name = line.zwmc;
    const bool package = lb.contains(u"套餐");
    auto classOf = [&]() -> QString {
        if (package) {
            // Unlike an assistant's, a package without a known letter or number goes on to the
            // name tests below, so a perm package can still land in "tr".
            if (QString p = packageClass(name, 4); !p.isEmpty()) return p;
        } else if (holdsAny(lb, {u"产品", u"商品"})) {
            return QStringLiteral("wm");
        }
        // These tests run in order: a name with both 染 and 焗 is "tr", not "dq".
        if (holdsAny(name, {u"烫", u"染"})) return QStringLiteral("tr");
        if (holdsAny(name, {u"电", u"焗", u"直发", u"黑油"})) return QStringLiteral("dq");
        if (name.contains(u"水疗")) return QStringLiteral("sl");
        if (lb.contains(u"发水")) return QStringLiteral("fs");
        return QStringLiteral("xt");
    };
    const QString count = classOf();

    DayCells out;
    out.cells << std::pair(count, qty) << std::pair(count + QStringLiteral("je"), amount);
    if (isRequested(line.mode))
        out.cells << std::pair(QStringLiteral("sk"), Decimal(1)) << std::pair(QStringLiteral("skje"), amount);
    // A technician's own service rate may be the whole amount (1 included); the goods rate stays below 1.
    auto usable = [](const Decimal& rate, bool goods) {
        // With a service rate of exactly 1, an amount of 200 earns 200.0.
        return rate > Decimal() && (goods ? rate < Decimal(1) : rate <= Decimal(1));
    };
    out.commission =
        overrides(schemeCommission(scheme, line.mode, qty, amount), line, scheme, own, goodsCategory, usable);
    out.cells << std::pair(QStringLiteral("zds"), qty) << std::pair(QStringLiteral("zje"), amount)
              << std::pair(QStringLiteral("yjje"), out.commission);
    return out;
}

DayCells stylistAmounts(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                        const QString& goodsCategory) {
    const Decimal qty = orZero(line.xssl), amount = orZero(line.zkje);
    DayCells out;
    // A group without a class still adds to the day's amount and earns its commission. The
    // quantity gets no cell here; it only feeds the per unit schemes.
    if (const QString c = stylistClass(line); !c.isEmpty()) out.cells << std::pair(amountColumn(c), amount);
    out.commission = overrides(schemeCommission(scheme, line.mode, qty, amount), line, scheme, own,
                               goodsCategory, belowOne);
    out.cells << std::pair(QStringLiteral("zje"), amount)
              << std::pair(QStringLiteral("yjje"), out.commission);
    return out;
}

DayCells stylistCounts(const BillLine& line) {
    // Counts bill lines, not units: two lines with a summed quantity of 5 add 2.
    const Decimal lines = orZero(line.lines);
    DayCells out;
    if (const QString c = stylistClass(line); !c.isEmpty()) out.cells << std::pair(c, lines);
    out.cells << std::pair(QStringLiteral("zds"), lines);
    return out;
}

}  // namespace pelmo::stats
