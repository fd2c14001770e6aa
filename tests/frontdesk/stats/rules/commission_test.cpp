// The commission rules of the three roles, without a database: rates, the scheme, classes, precedence.
#include "frontdesk/stats/commission.h"
#include "frontdesk/stats/commission_lines.h"

#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::stats;

using namespace pelmo::test;

// Exercises the commission calculation from the raw rate to the finished day columns. staffRate
// and lineRate turn loosely typed rates into fractions, and schemeCommission pays a group by
// method, mode, quantity and amount. The role functions start from that result, let a line rate
// replace it and then an own rate, and return the commission in a DayCells together with the count
// and amount columns. Assistant and technician lines give these in one call, while the stylist's
// amounts and counts come from two. The tests share no state, so their order is free.
TEST(StaffRate, BandsToAFraction) {
    // The size of the number decides how it is read: 30 is divided by 100, 3 by 10, 0.3 and 0.03
    // are taken as they stand, and 0.003 is multiplied by 10. The result is rounded to two places,
    // so 5.555 becomes 0.5555 and then 0.56, and 99.99 reaches 1.00. Values of 100 and more, zero,
    // negatives and 0.0005 give 0.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"30", "0.30"},    {"3", "0.30"},     {"0.3", "0.30"},  {"0.03", "0.03"},
                 {"0.003", "0.03"}, {"0.005", "0.05"}, {"0.05", "0.05"}, {"12.34", "0.12"},
                 {"45", "0.45"},    {"5.555", "0.56"}, {"150", "0"},     {"100", "0"},
                 {"0", "0"},        {"-5", "0"},       {"0.0005", "0"},  {"99.99", "1.00"}};
    for (const auto& c : cases) EXPECT_EQ(staffRate(Value(d(c.in))), d(c.out)) << c.in;
    // A null rate gives a plain zero here, whereas lineRate reports it as no value.
    EXPECT_EQ(staffRate(Value()), Decimal());
}

TEST(LineRate, BandsToAFractionOnlyForNumbers) {
    // The bands differ from staffRate's at the low end: 0.03 is multiplied by 10 to 0.30 instead
    // of being kept, and 0.005 gives 0 instead of 0.05. A leading space is tolerated.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"30", "0.30"},   {"3", "0.30"},    {"0.3", "0.30"},  {"0.03", "0.30"}, {"5", "0.50"},
                 {"0.05", "0.50"}, {"100", "0"},     {"0.005", "0"},   {"-3", "0"},      {"99.9", "1.00"},
                 {"99.7", "1.00"}, {"99.6", "1.00"}, {"99.4", "0.99"}, {" 40", "0.40"}};
    for (const auto& c : cases) {
        const auto r = lineRate(Value(s(c.in)));
        // An out-of-range number such as 100 or -3 still yields a value, namely 0. Having no value
        // is kept for text that is not a plain number.
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(*r, d(c.out)) << c.in;
    }
    for (const Value& none : {Value(), Value(s("")), Value(s("熟客")), Value(s("1e3"))})
        EXPECT_FALSE(lineRate(none).has_value()) << toDebugString(none).toStdString();
}

TEST(Scheme, WorkedFiguresOfEveryRole) {
    // Per unit, a requested or 03 price is weighed against the rotation price. When rotation is
    // higher, the group earns rotation times quantity plus the other price once: 20 * 2 + 5 = 45.
    // When rotation is lower, it earns the other price times quantity: 20 * 2 = 40. If the mode
    // has no price of its own, rotation times quantity is paid: 8 * 2 = 16.
    const struct {
        const char* what;
        // The prices follow the method in the order rotation, requested, mode 03.
        Scheme scheme;
        const char* mode;
        const char* qty;
        // The per unit rows leave the amount at 0, so their commission can come from the quantity
        // alone. The percent rows take the price as a percentage of this amount, rounded to one
        // place: 30 % of 33.33 is 9.999, hence 10.0.
        const char* amount;
        const char* commission;
    } cases[] = {
        // Assistant.
        {"per unit, requested, rotation above", scheme(kPerUnit, "20", "5"), "02", "2", "0", "45.0"},
        {"per unit, requested, rotation below", scheme(kPerUnit, "5", "20"), "02", "2", "0", "40.0"},
        {"per unit, requested without price", scheme(kPerUnit, "5", "0"), "02", "2", "0", "10.0"},
        {"percent, mode 03", scheme(kPercent, "0", "0", "15"), "03", "1", "88", "13.2"},
        {"单吊 is requested", scheme(kPerUnit, "20", "5"), "单吊", "2", "0", "45.0"},
        // Technician.
        {"03 per unit, rotation above", scheme(kPerUnit, "8", "", "5"), "03", "2", "0", "21.0"},
        {"03 per unit, rotation below", scheme(kPerUnit, "4", "", "5"), "03", "2", "0", "10.0"},
        {"03 without price falls to rotation", scheme(kPerUnit, "8", "", "0"), "03", "2", "0", "16.0"},
        {"percent, requested", scheme(kPercent, "0", "30"), "02", "1", "88", "26.4"},
        {"percent rounds to one place", scheme(kPercent, "30"), "01", "1", "33.33", "10.0"},
        // Stylist.
        {"rotation percent", scheme(kPercent, "30"), "01", "1", "77.00", "23.1"},
        {"单吊 per unit, rotation above", scheme(kPerUnit, "5", "3"), "单吊", "2", "0", "13.0"},
        {"单吊 per unit, rotation below", scheme(kPerUnit, "2", "3"), "单吊", "2", "0", "6.0"},
        {"03 without price, rotation row", scheme(kPerUnit, "4", "", "0"), "03", "3", "0", "12.0"},
        // No scheme.
        {"no method", scheme("", "30"), "01", "1", "100", "0"},
        {"no price", scheme(kPercent, ""), "01", "1", "100", "0"},
        {"item not found", Scheme{}, "01", "1", "100", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schemeCommission(c.scheme, Value(s(c.mode)), d(c.qty), d(c.amount)), d(c.commission))
            << c.what;
    // A null mode reaches only the rotation price.
    EXPECT_EQ(schemeCommission(scheme(kPerUnit, "4", "9", "9"), Value(), d("2"), d("0")), d("8"));
}

TEST(Commission, LineRateAndOwnRateOverrideInTurn) {
    // Without the last argument that byStaff has, the own rates are ignored even though they are
    // passed in.
    const Scheme rotation = scheme(kPercent, "30");
    const Scheme byStaff = scheme(kPercent, "30", "", "", "02");
    // The service rate comes first, the goods rate second.
    const OwnRates own{d("0.20"), d("0.10")};
    const QString goods = QStringLiteral("02");
    const Value mode(s("01"));
    // The stylist's worked figures: 23.1 by the scheme, 30.8 by a line rate of 40, 15.4 by the own rate.
    EXPECT_EQ(stylistAmounts(line("剪发", "服务", mode, "1", "77.00"), rotation, own, goods).commission,
              d("23.1"));
    EXPECT_EQ(
        stylistAmounts(line("剪发", "服务", mode, "1", "77.00", s("40")), rotation, own, goods).commission,
        d("30.8"));
    EXPECT_EQ(
        stylistAmounts(line("剪发", "服务", mode, "1", "77.00", s("40")), byStaff, own, goods).commission,
        d("15.4"));
    // Texts that set no line rate keep the scheme.
    for (const char* text : {"熟客", "150", "0", "-5", "0.005", "99.7"})
        EXPECT_EQ(stylistAmounts(line("剪发", "服务", mode, "1", "77.00", s(text)), rotation, own, goods)
                      .commission,
                  d("23.1"))
            << text;
    // 99.4 rounds to 0.99, stays below 1 and is applied. 99.7 in the loop above rounds to 1.00,
    // which is not accepted as a line rate, so the scheme's 23.1 stands there.
    EXPECT_EQ(
        stylistAmounts(line("剪发", "服务", mode, "1", "100", s("99.4")), rotation, own, goods).commission,
        d("99.0"));

    // Technician: goods line (characters 3-4 of the category code) at the goods rate, even over a line
    // rate; a service line at the service rate; a rate of 0 keeps the earlier result.
    const BillLine goodsLine = line("洗发水", "产品", mode, "1", "100", s("30"), "0102");
    EXPECT_EQ(technicianLine(goodsLine, byStaff, own, goods).commission, d("10.0"));
    EXPECT_EQ(technicianLine(line("烫发", "服务", mode, "1", "100", Value(), "0201"), byStaff, own, goods)
                  .commission,
              d("20.0"));
    EXPECT_EQ(technicianLine(goodsLine, byStaff, OwnRates{d("0.20"), d("0")}, goods).commission, d("30.0"));
    // A technician's service rate of exactly 1 pays the whole amount; a goods rate of 1 is not usable.
    EXPECT_EQ(technicianLine(line("烫发", "服务", mode, "1", "100", Value(), "0201"), byStaff,
                             OwnRates{d("1"), d("1")}, goods)
                  .commission,
              d("100.0"));
    // With the goods rate of 1 passed over and no line rate given, the scheme's 30 % of 100
    // remains.
    EXPECT_EQ(technicianLine(line("洗发水", "产品", mode, "1", "100", Value(), "0102"), byStaff,
                             OwnRates{d("1"), d("1")}, goods)
                  .commission,
              d("30.0"));
    // The assistant's and stylist's service rate must stay below 1.
    EXPECT_EQ(assistantLine(line("洗头", "服务", mode, "1", "100", Value(), "0201"), byStaff,
                            OwnRates{d("1"), d("1")}, goods)
                  .commission,
              d("30.0"));
    // An item without a catalogue row earns nothing from the scheme and has no basis for the own rate.
    EXPECT_EQ(assistantLine(line("洗头", "服务", mode, "1", "100"), Scheme{}, own, goods).commission,
              Decimal());
    // A line rate needs no scheme, since it applies to the line's own amount: 3 is read as 0.30,
    // and 0.30 * 100 = 30.
    EXPECT_EQ(assistantLine(line("洗头", "服务", mode, "1", "100", s("3")), Scheme{}, own, goods).commission,
              d("30.0"));
}

TEST(Commission, GoodsLineNeedsAGoodsCategory) {
    EXPECT_TRUE(isGoodsLine(QStringLiteral("0102"), QStringLiteral("02")));
    // The position matters: this code begins with 02, but its characters 3-4 are 01.
    EXPECT_FALSE(isGoodsLine(QStringLiteral("0201"), QStringLiteral("02")));
    // With no goods category set, a short category code is not taken for goods.
    EXPECT_FALSE(isGoodsLine(QStringLiteral("01"), QString()));
    EXPECT_FALSE(isGoodsLine(QString(), QString()));
}

TEST(AssistantLine, ClassesAndTotals) {
    // The rows pin the order of the checks. A category containing 套餐 is settled first, by the
    // start of the item name, so 洗发水 under 产品套餐 is xt and not wm, and a lower-case a does not
    // count as A. Goods come before the 发水 check, which makes 洗发水 under 商品 wm. For the assistant,
    // 发水 counts in the item name as well as in the category.
    const struct {
        const char* zwmc;
        const char* lbmc;
        const char* cls;
    } cases[] = {
        {"B1套餐", "套餐", "ta"},     {"B餐", "套餐", "tb"},    {"三号", "套餐", "tc"},
        {"D", "套餐", "td"},          {"洗护", "套餐", "xt"},   {"a餐", "套餐", "xt"},
        {"洗发水", "产品套餐", "xt"}, {"洗发水", "商品", "wm"}, {"足部保健", "服务", "te"},
        {"按摩", "保健", "te"},       {"护发水", "", "fs"},     {"剪发", "发水类", "fs"},
        {"剪发", "服务", "xt"},
    };
    for (const auto& c : cases) {
        const DayCells r =
            assistantLine(line(c.zwmc, c.lbmc, Value(s("01")), "2", "50"), Scheme{}, {}, QString());
        EXPECT_EQ(classOf(r), s(c.cls)) << c.zwmc << " / " << c.lbmc;
        // The class column takes the quantity, and its partner with the suffix je takes the
        // amount.
        EXPECT_EQ(r.of(s(c.cls)), d("2"));
        EXPECT_EQ(r.of(s(c.cls) + QStringLiteral("je")), d("50"));
        EXPECT_EQ(r.of(QStringLiteral("zds")), d("2"));
        EXPECT_EQ(r.of(QStringLiteral("zje")), d("50"));
        // Mode 01 is not a request, so nothing is counted in sk.
        EXPECT_EQ(r.of(QStringLiteral("sk")), Decimal());
    }
    // A requested group counts once in sk, whatever its quantity; a null amount adds nothing.
    for (const char* mode : {"02", "单吊"}) {
        const DayCells r =
            assistantLine(line("剪发", "服务", Value(s(mode)), "3", "120"), Scheme{}, {}, QString());
        EXPECT_EQ(r.of(QStringLiteral("sk")), d("1"));
        EXPECT_EQ(r.of(QStringLiteral("skje")), d("120"));
    }
    const DayCells empty =
        assistantLine(line("剪发", "服务", Value(), "", ""), scheme(kPercent, "30"), {}, QString());
    EXPECT_EQ(empty.of(QStringLiteral("zje")), Decimal());
    EXPECT_EQ(empty.commission, Decimal());
}

TEST(TechnicianLine, ClassesAndTotals) {
    // The technician's order differs from the assistant's. A 烫 item under 产品套餐 is tr, yet under
    // plain 产品 it is wm. 烫染电发 is tr because that check precedes the one for 电发. 发水 counts only in
    // the category here, so 护发水 under 服务 stays xt.
    const struct {
        const char* zwmc;
        const char* lbmc;
        const char* cls;
    } cases[] = {
        {"B1", "套餐", "ta"},     {"十二", "套餐", "tb"},     {"洗护", "套餐", "xt"},
        {"烫发", "产品", "wm"},   {"烫发", "产品套餐", "tr"}, {"洗剪", "产品套餐", "xt"},
        {"护发水", "服务", "xt"}, {"烫染电发", "服务", "tr"}, {"电发", "服务", "dq"},
        {"焗油", "服务", "dq"},   {"直发", "服务", "dq"},     {"黑油", "服务", "dq"},
        {"水疗", "服务", "sl"},   {"洗头", "发水类", "fs"},   {"烫发套餐", "服务", "tr"},
    };
    for (const auto& c : cases) {
        const DayCells r =
            technicianLine(line(c.zwmc, c.lbmc, Value(s("01")), "1", "10"), Scheme{}, {}, QString());
        EXPECT_EQ(classOf(r), s(c.cls)) << c.zwmc << " / " << c.lbmc;
    }
    const DayCells r =
        technicianLine(line("剪发", "服务", Value(s("02")), "3", "120"), Scheme{}, {}, QString());
    EXPECT_EQ(r.of(QStringLiteral("sk")), d("1"));
    EXPECT_EQ(r.of(QStringLiteral("skje")), d("120"));
    // zds follows the quantity of 3 while sk counts the group once.
    EXPECT_EQ(r.of(QStringLiteral("zds")), d("3"));
    EXPECT_EQ(r.of(QStringLiteral("zje")), d("120"));
}

TEST(StylistLine, AmountsAndCountsByClass) {
    // Suffix 2 marks the requested modes 02 and 单吊; 01, 03 and a null mode get suffix 1. Cutting
    // is checked before perming, so 剪烫 is xjc1 and not a trl column.
    const struct {
        const char* zwmc;
        const char* lbmc;
        const char* mode;
        const char* cls;  // count column, "" for none
    } cases[] = {
        {"洗发水", "产品", "01", "wm"},   {"剪烫", "服务", "01", "xjc1"}, {"烫发", "服务", "03", "trl1"},
        {"烫发", "服务", "单吊", "trl2"}, {"拉直", "服务", "02", "trl2"}, {"吹风", "服务", "", "xjc1"},
        {"护理", "服务", "01", ""},
    };
    for (const auto& c : cases) {
        BillLine l = line(c.zwmc, c.lbmc, *c.mode ? Value(s(c.mode)) : Value(), "2", "60");
        // Differs from the quantity of 2 on purpose, so that a count taken from the wrong field
        // would show.
        l.lines = 3;
        const DayCells amounts = stylistAmounts(l, Scheme{}, {}, QString());
        const DayCells counts = stylistCounts(l);
        QString amountColumn = s(c.cls);
        // The amount column puts je before the closing digit, so xjc1 pairs with xjcje1, while wm
        // simply becomes wmje.
        if (amountColumn.endsWith(u'1') || amountColumn.endsWith(u'2'))
            amountColumn.insert(amountColumn.size() - 1, QStringLiteral("je"));
        else if (!amountColumn.isEmpty())
            amountColumn += QStringLiteral("je");
        if (*c.cls) {
            EXPECT_EQ(amounts.of(amountColumn), d("60")) << c.zwmc;
            EXPECT_EQ(counts.of(s(c.cls)), d("3")) << c.zwmc;
        } else {
            // The size is checked because a group without a class must not add a column of its
            // own; reading an absent column gives zero and would not reveal one.
            EXPECT_EQ(amounts.cells.size(), 2) << "zje, yjje only";
        }
        EXPECT_EQ(amounts.of(QStringLiteral("ncje")), d("0")) << "no line is marked 内创";
        EXPECT_EQ(amounts.of(QStringLiteral("zje")), d("60"));
        EXPECT_EQ(counts.of(QStringLiteral("nc")), d("0"));
        // The stylist's zds counts bill lines, unlike the quantity that the assistant and
        // technician put there.
        EXPECT_EQ(counts.of(QStringLiteral("zds")), d("3"));
    }
}
