// The second report set's rules without a database: its own commission, the item kinds of the assistant
// and technician, the stylist's classes by new and regular customers.
#include "frontdesk/stats/commission_lines.h"
#include "frontdesk/stats/second_set.h"

#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::stats;

using namespace pelmo::test;

// A percent scheme takes its rate of the amount, rounded to one decimal: 10 % of 66.66 is 6.666,
// so 6.7. A per-unit scheme multiplies by the quantity and ignores the amount. In modes 02, 03 and
// 单吊 the mode's own price joins in: when it is not above the base price it is added once (2 × 10 +
// 5 = 25.0, not 2 × 15), and when it is above, it replaces the base (2 × 12 = 24.0). A null or
// zero mode price leaves the base alone. In a percent scheme the mode's rate simply takes over: 15
// % of 120 is 18.0.
TEST(SecondSetCommission, WorkedFiguresOfTheAssistantAndTechnicianReports) {
    const OwnRates none;
    const struct {
        const char* what;
        Scheme scheme;
        const char* mode;
        const char* qty;
        const char* amount;
        // A rate on the bill line beats the scheme and may be written in several scales: 30, 3,
        // 0.3 and 0.03 all mean 30 % of the amount. It is cut to two decimals, so 33.3 pays 33.0
        // on 100. A value that comes out as 1 (100 or 99.99) or is too small (0.005) counts as no
        // rate, and the scheme's 50 per unit is paid.
        const char* dyjh;
        const char* commission;
    } cases[] = {
        {"03 per unit, rotation above", scheme(kPerUnit, "10", "", "5"), "03", "2", "0", "", "25.0"},
        {"03 per unit, rotation below", scheme(kPerUnit, "10", "", "12"), "03", "2", "0", "", "24.0"},
        {"03 without price", scheme(kPerUnit, "10", "", "0"), "03", "2", "0", "", "20.0"},
        {"03 null price", scheme(kPerUnit, "10", "", ""), "03", "2", "0", "", "20.0"},
        {"02 without price", scheme(kPerUnit, "10", "0"), "02", "2", "0", "", "20.0"},
        {"01 ignores the others", scheme(kPerUnit, "10", "30", "40"), "01", "2", "0", "", "20.0"},
        {"03 percent", scheme(kPercent, "10", "", "15"), "03", "1", "120", "", "18.0"},
        {"03 null rotation", scheme(kPerUnit, "", "", "8"), "03", "3", "0", "", "24.0"},
        {"percent rounds", scheme(kPercent, "10"), "01", "1", "66.66", "", "6.7"},
        {"按金额 is per unit", scheme("按金额", "10"), "01", "2", "500", "", "20.0"},
        {"no catalogue row, line rate", Scheme{}, "01", "1", "100", "30", "30.0"},
        {"empty method, line rate", scheme("", "10"), "01", "1", "100", "3", "30.0"},
        {"line rate 0.3", scheme(kPerUnit, "50"), "01", "1", "100", "0.3", "30.0"},
        {"line rate 0.03", scheme(kPerUnit, "50"), "01", "1", "100", "0.03", "30.0"},
        {"line rate 100 none", scheme(kPerUnit, "50"), "01", "1", "100", "100", "50.0"},
        {"line rate 0.005 none", scheme(kPerUnit, "50"), "01", "1", "100", "0.005", "50.0"},
        {"line rate 99.99 is 1", scheme(kPerUnit, "50"), "01", "1", "100", "99.99", "50.0"},
        {"line rate 33.3", scheme(kPerUnit, "50"), "01", "1", "100", "33.3", "33.0"},
        // The stylist report's examples.
        {"requested percent", scheme(kPercent, "0", "10"), "02", "1", "120", "", "12.0"},
        {"rotation per unit", scheme(kPerUnit, "15"), "01", "2", "0", "", "30.0"},
        {"requested, rotation above", scheme(kPerUnit, "15", "5"), "02", "1", "0", "", "20.0"},
        {"requested, rotation below", scheme(kPerUnit, "15", "20"), "单吊", "1", "0", "", "20.0"},
    };
    for (const auto& c : cases) {
        // An empty dyjh in the table becomes a null Value, which stands for a line without its own
        // rate.
        const BillLine l =
            line("剪发", "服务", c.mode, c.qty, c.amount, *c.dyjh ? Value(s(c.dyjh)) : Value());
        EXPECT_EQ(secondSetCommission(l, c.scheme, none, QStringLiteral("05")), d(c.commission)) << c.what;
    }
    // Text that is no number in dyjh must not count as a rate of 0: the scheme still pays 1 × 50.
    EXPECT_EQ(secondSetCommission(line("剪发", "服务", "01", "1", "100", Value(s("熟客"))),
                                  scheme(kPerUnit, "50"), none, QString()),
              d("50.0"));
}

TEST(SecondSetCommission, OwnRateOnGoodsLinesByTheMode) {
    // On the 200 used throughout, this scheme would pay 60.0, so that figure below shows where the
    // scheme was kept.
    const Scheme byStaff = scheme(kPercent, "30", "", "", "02");
    const OwnRates own{d("0.20"), d("0.10")};  // service, goods
    // The goods category is looked for after the first two digits of the line's category: 0105 is
    // a goods line, 0501 is not.
    const QString goods = QStringLiteral("05");
    // A goods line: the goods rate, or the service rate when requested; the scheme and the line rate give
    // way.
    EXPECT_EQ(
        secondSetCommission(line("洗发水", "产品", "01", "1", "200", Value(), "0105"), byStaff, own, goods),
        d("20.0"));
    // 单吊 is a requested line, so the first rate applies: 200 × 0.20 = 40.0. The line's own 30
    // would have given 60.0.
    EXPECT_EQ(
        secondSetCommission(line("洗发水", "产品", "单吊", "1", "200", s("30"), "0105"), byStaff, own, goods),
        d("40.0"));
    // Another category keeps the scheme; an empty goods category makes no goods line.
    EXPECT_EQ(
        secondSetCommission(line("剪发", "服务", "01", "1", "200", Value(), "0501"), byStaff, own, goods),
        d("60.0"));
    // The code 01 has nothing after its first two digits, so comparing that empty rest with an
    // empty goods category would match. The 60.0 shows that it does not.
    EXPECT_EQ(
        secondSetCommission(line("剪发", "服务", "01", "1", "200", Value(), "01"), byStaff, own, QString()),
        d("60.0"));
    // A rate of 0 replaces the earlier figure too, unlike the first set.
    EXPECT_EQ(secondSetCommission(line("洗发水", "产品", "01", "1", "200", s("30"), "0105"), byStaff,
                                  OwnRates{}, goods),
              Decimal());
}

// The order of the tests decides names that fit several kinds. 产品套餐 contains 产品 yet lands in qt,
// 洗头 sold as 产品 is wm and not xt, 护发水 is fs although it contains 护发, and 烫染 is tf before rf. The
// category name can decide as well: 剪发 under 烫发类 is tf. Set names are case-sensitive, so a餐 falls
// to qt.
TEST(KindLine, ItemKindsInOrderAndTotals) {
    const struct {
        const char* zwmc;
        const char* lbmc;
        const char* kind;
    } cases[] = {
        {"B1餐", "套餐", "ta"},   {"B餐", "套餐", "tb"},      {"三号", "套餐", "tc"},
        {"D餐", "套餐", "qt"},    {"洗头", "产品套餐", "qt"}, {"洗头", "产品", "wm"},
        {"洗头", "商品类", "wm"}, {"精洗", "洗头类", "xt"},   {"护发水", "服务", "fs"},
        {"烫发", "", "tf"},       {"烫染", "服务", "tf"},     {"染发", "服务", "rf"},
        {"护发素", "服务", "hf"}, {"剪发", "服务", "qt"},     {"剪发", "烫发类", "tf"},
        {"a餐", "套餐", "qt"},
    };
    for (const auto& c : cases) {
        const DayCells r = kindLine(line(c.zwmc, c.lbmc, "01", "2", "50"), Scheme{}, {}, QString());
        EXPECT_EQ(classOf(r), s(c.kind)) << c.zwmc << " / " << c.lbmc;
        // The kind is also the prefix of its amount column, for example ta and taje.
        EXPECT_EQ(r.of(s(c.kind) + QStringLiteral("je")), d("50"));
        // The total count here adds the quantity, 2, unlike the stylist's counts, which add bill
        // lines.
        EXPECT_EQ(r.of(QStringLiteral("zds")), d("2"));
        EXPECT_EQ(r.of(QStringLiteral("zje")), d("50"));
        EXPECT_EQ(r.of(QStringLiteral("sk")), Decimal());
    }
    // Both spellings of a requested line count once in sk whatever the quantity: 3 units give 1,
    // while skje takes the full 120.
    for (const char* mode : {"02", "单吊"}) {
        const DayCells r = kindLine(line("剪发", "服务", mode, "3", "120"), Scheme{}, {}, QString());
        EXPECT_EQ(r.of(QStringLiteral("sk")), d("1")) << mode;
        EXPECT_EQ(r.of(QStringLiteral("skje")), d("120"));
    }
    for (const char* mode : {"01", "03", ""})
        EXPECT_EQ(kindLine(line("剪发", "服务", mode, "3", "120"), Scheme{}, {}, QString())
                      .of(QStringLiteral("sk")),
                  Decimal())
            << mode;
    // A null amount adds nothing and earns nothing.
    const DayCells empty =
        kindLine(line("剪发", "服务", "01", "", ""), scheme(kPercent, "30"), {}, QString());
    // The sums must come out as zero and not as null, with the 30 % scheme applied to nothing.
    EXPECT_EQ(empty.of(QStringLiteral("zje")), Decimal());
    EXPECT_EQ(empty.commission, Decimal());
}

// The digit at the end of a class follows the mode: 02 and 单吊 give 2, while 01, 03 and an empty
// mode give 1. Goods (wm) and the rest (qt) are not split, so they keep the same class in mode 02.
// Perm is tried before care: 烫发护发 is trl1, not hl1.
TEST(StylistSecondSet, ClassesByNewAndRegularCustomers) {
    const struct {
        const char* zwmc;
        const char* lbmc;
        const char* mode;
        const char* cls;
    } cases[] = {
        {"洗发", "商品", "02", "wm"},     {"洗剪吹", "服务", "01", "xjc1"},
        {"剪发", "服务", "单吊", "xjc2"}, {"烫发护发", "服务", "03", "trl1"},
        {"拉直", "服务", "02", "trl2"},   {"焗油", "护发类", "", "hl1"},
        {"护发", "服务", "02", "hl2"},    {"头疗", "服务", "02", "qt"},
        {"洗头", "", "01", "xjc1"},
    };
    for (const auto& c : cases) {
        const BillLine l = line(c.zwmc, c.lbmc, c.mode, "3", "90");
        // Amounts and counts are computed by separate functions, and both must put the same line
        // in the same class. Only the amounts need the scheme and rates.
        const DayCells amounts = stylistAmounts2(l, Scheme{}, {}, QString());
        const DayCells counts = stylistCounts2(l);
        const QString cls = s(c.cls);
        EXPECT_EQ(classOf(counts), cls) << c.zwmc << " / " << c.lbmc << " / " << c.mode;
        EXPECT_EQ(counts.of(cls), d("1"));  // one bill line in the group
        EXPECT_EQ(amounts.of(amountColumn(cls)), d("90"));
        EXPECT_EQ(amounts.of(QStringLiteral("zje")), d("90"));
        // The quantity of 3 does not enter: one line counts 1.
        EXPECT_EQ(counts.of(QStringLiteral("zds")), d("1"));
    }
    // No group is marked 内创: its amount and count stand under its class alone.
    BillLine group = line("剪发", "服务", "01", "3", "90");
    // lines is the number of bill lines gathered in the group, and the counts follow it. The same
    // quantity of 3 counted 1 in the loop above, so the 3 expected below comes from this field.
    group.lines = 3;
    EXPECT_EQ(stylistAmounts2(group, Scheme{}, {}, QString()).of(QStringLiteral("ncje")), d("0"));
    EXPECT_EQ(stylistCounts2(group).of(QStringLiteral("nc")), d("0"));
    EXPECT_EQ(stylistCounts2(group).of(QStringLiteral("xjc1")), d("3"));
}
