/*
 * Turns one grouped bill line into the named cells it adds to a staff member's day, together with
 * the commission it earns. kindLine serves assistants and technicians, while stylistAmounts2 and
 * stylistCounts2 split the stylist's figures into money and line counts. Both functions that pay
 * commission get it from secondSetCommission, so a line earns the same under either. Missing
 * quantities and amounts count as zero.
 */
#include "frontdesk/stats/second_set.h"

namespace pelmo::stats {

namespace {

const QString kZds = QStringLiteral("zds");
const QString kZje = QStringLiteral("zje");
const QString kYjje = QStringLiteral("yjje");

// The stylist's class of a group: the first set's, else "hl" hair care with the suffix 2 for a requested
// group and 1 otherwise, else "qt".
QString stylistClass2(const BillLine& line) {
    if (const QString c = stylistClass(line); !c.isEmpty()) return c;
    if (line.lbmc.contains(u"护发") || line.zwmc.contains(u"护发"))
        return QStringLiteral("hl") + (isRequested(line.mode) ? QStringLiteral("2") : QStringLiteral("1"));
    return QStringLiteral("qt");
}

}  // namespace

Decimal secondSetCommission(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                            const QString& goodsCategory) {
    const Decimal amount = orZero(line.zkje);
    const Decimal commission =
        withLineRate(schemeCommission(scheme, line.mode, orZero(line.xssl), amount), line);
    // With an amount of 200 and a service rate of 0.3, a requested goods line on basis "02" yields
    // 60, whatever the scheme or the line rate gave.
    if (scheme.basis == u"02" && isGoodsLine(line.lbbm, goodsCategory))
        return (amount * (isRequested(line.mode) ? own.service : own.goods)).rounded(1);
    return commission;
}

DayCells kindLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                  const QString& goodsCategory) {
    const Decimal qty = orZero(line.xssl), amount = orZero(line.zkje);
    const QString& lb = line.lbmc;
    const QString& name = line.zwmc;
    // Looks in the category and in the item name, so an item filed under a broad category is still
    // classed by its own name.
    auto either = [&](const char16_t* keyword) {
        return lb.contains(QStringView(keyword)) || name.contains(QStringView(keyword));
    };
    QString kind;
    // The order of the branches decides the class: a line of category 护发 whose name contains 烫
    // counts as "tf", because 烫 is tested first. Packages are settled before the keywords, so a
    // package named after a perm stays out of the perm column.
    if (lb.contains(u"套餐")) {
        kind = packageClass(name, 3);
        if (kind.isEmpty()) kind = QStringLiteral("qt");
    } else if (holdsAny(lb, {u"产品", u"商品"})) {
        kind = QStringLiteral("wm");
    } else if (either(u"洗头")) {
        kind = QStringLiteral("xt");
    } else if (either(u"发水")) {
        kind = QStringLiteral("fs");
    } else if (either(u"烫")) {
        kind = QStringLiteral("tf");
    } else if (either(u"染")) {
        kind = QStringLiteral("rf");
    } else if (either(u"护发")) {
        kind = QStringLiteral("hf");
    } else {
        kind = QStringLiteral("qt");
    }
    DayCells out;
    // A requested perm line with quantity 2 and amount 100 gives tf 2, tfje 100, sk 1 and skje
    // 100, then zds 2 and zje 100. The requested count goes up by one per group, not by the
    // quantity.
    out.cells << std::pair(kind, qty) << std::pair(kind + QStringLiteral("je"), amount);
    if (isRequested(line.mode))
        out.cells << std::pair(QStringLiteral("sk"), Decimal(1)) << std::pair(QStringLiteral("skje"), amount);
    out.commission = secondSetCommission(line, scheme, own, goodsCategory);
    out.cells << std::pair(kZds, qty) << std::pair(kZje, amount) << std::pair(kYjje, out.commission);
    return out;
}

DayCells stylistAmounts2(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                         const QString& goodsCategory) {
    const Decimal amount = orZero(line.zkje);
    DayCells out;
    out.cells << std::pair(amountColumn(stylistClass2(line)), amount);
    out.commission = secondSetCommission(line, scheme, own, goodsCategory);
    out.cells << std::pair(kZje, amount) << std::pair(kYjje, out.commission);
    return out;
}

DayCells stylistCounts2(const BillLine& line) {
    const Decimal lines = orZero(line.lines);
    DayCells out;
    // The class comes from the same function as in stylistAmounts2, so a group's count and its
    // amount fall into matching classes.
    out.cells << std::pair(stylistClass2(line), lines);
    out.cells << std::pair(kZds, lines);
    return out;
}

}  // namespace pelmo::stats
