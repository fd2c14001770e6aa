/*
 * Checks how a bill is priced and how a payment is shared out. The first tests call the pure rules
 * and planSpread, which works out shares from values alone; the Pricing tests run priceBill over
 * in-memory stores of lines, header and categories, with members, time slots and settings in the
 * database. There a test fills the stores, calls price() and reads the results back from the same
 * stores, so a second call starts from what the first one wrote. applySpread writes a plan to the
 * tables within the open transaction. Two properties check the service charge on generated bills.
 */
#include "support/pricing_db.h"
#include "frontdesk/cashier/pricing.h"

#include <rapidcheck.h>

using namespace pelmo;
using namespace pelmo::test;
using pricing::Num;

namespace {

// The property runs a fixed number of bills from a fixed seed; RC_PARAMS set outside chooses others.
const bool kFixedRun = [] {
    // RapidCheck takes its configuration from this environment variable, so it has to be set
    // before the first rc::check. Initialising a constant at namespace scope does that before any
    // test runs, and the properties assert the constant so that they depend on it visibly.
    if (qEnvironmentVariableIsEmpty("RC_PARAMS")) qputenv("RC_PARAMS", "seed=2317 max_success=150");
    return true;
}();

// --- Rules without the database ------------------------------------------------------------------

TEST(PricingRules, MemberRateNormalisesEveryWritingOfARate) {
    // Only the digits matter, not where the decimal point stands: 85, 8.5, 0.85 and 0.085 all give
    // 0.85. 95.5 becomes 0.955 and is rounded to 0.96. Zero is the answer for "no rate", given for
    // 100, 0.005, a negative number, text, an empty string and null alike.
    const struct {
        Value text;
        const char* rate;
    } cases[] = {{"85", "0.85"},   {"8.5", "0.85"}, {"0.85", "0.85"}, {"0.085", "0.85"}, {"9", "0.9"},
                 {"95.5", "0.96"}, {"100", "0"},    {"0.005", "0"},   {"0", "0"},        {"-85", "0"},
                 {"abc", "0"},     {"", "0"},       {Value(), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(pricing::memberRate(c.text), dec(c.rate)) << c.text.toString().toStdString();
}

TEST(PricingRules, TimeQuantityByElapsedMinutes) {
    // Each full hour counts 1. The minutes left count 1 more from the threshold on, 0.5 from half
    // the threshold on, and nothing below that. With a threshold of 20, 45 minutes left add 1, 10
    // add 0.5 and 5 add nothing. Both limits are inclusive, which is why a threshold of 0 turns
    // exactly two hours into 3.
    const struct {
        const char *rq, *sj, *jzrq, *jzsj;
        int threshold;
        const char* qty;
    } cases[] = {
        {"20240506", "10:15:00", "20240506", "12:00:00", 20, "2"},    // 105: one hour, 45 left
        {"20240506", "10:50:00", "20240506", "12:00:00", 20, "1.5"},  // 70: 10 left, half the threshold
        {"20240506", "10:55:00", "20240506", "12:00:00", 20, "1"},    // 65
        {"20240506", "11:45:00", "20240506", "12:00:00", 20, "0.5"},  // 15
        {"20240506", "11:51:00", "20240506", "12:00:00", 20, "0"},    // 9: under half the threshold
        {"20240505", "23:30:00", "20240506", "00:40:00", 20, "1.5"},  // over midnight: 70
        {"20240506", "13:00:00", "20240506", "12:00:00", 20, "0"},    // later than the server: none
        {"20240507", "11:00:00", "20240506", "12:00:00", 20, "1"},    // later date: clock time alone
        {"20240506", "10:00:00", "20240506", "12:00:00", 0, "3"},     // threshold 0: a rest of 0 counts
        {"20240506", "10:00:00", "20240506", "12:00:00", 20, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pricing::timeQuantity(c.rq, c.sj, c.jzrq, c.jzsj, c.threshold), dec(c.qty))
            << c.rq << " " << c.sj << " -> " << c.jzsj;
}

TEST(PricingRules, TimeUnitAndGoodsCategoryNeedASetting) {
    // The line's unit comes first and the setting second. A null unit is not sold by time,
    // whatever the setting.
    EXPECT_TRUE(pricing::isTimeSold("H", "H"));
    EXPECT_FALSE(pricing::isTimeSold("M", "H"));
    EXPECT_FALSE(pricing::isTimeSold(Value(), "H"));
    // No time unit set: a line without a unit is not sold by time.
    EXPECT_FALSE(pricing::isTimeSold("", ""));
    // 010203 has 02 as its second pair of characters and is a goods line; 0101 has 01 there and is
    // not.
    EXPECT_TRUE(pricing::isGoodsLine("010203", "02"));
    EXPECT_FALSE(pricing::isGoodsLine("0101", "02"));
    EXPECT_FALSE(pricing::isGoodsLine(Value(), "02"));
    // No goods category set: a two-character category is no goods line.
    EXPECT_FALSE(pricing::isGoodsLine("01", ""));
}

TEST(PricingRules, NullAmountsStayNullAndNeverCompare) {
    // Null behaves as in SQL: arithmetic with it gives null and every comparison is false, even
    // null == null. So !(a < b) does not mean a >= b here, and code that picks a branch by
    // comparing must think of null separately.
    const Num null;
    EXPECT_TRUE((null + Num(1)).isNull());
    EXPECT_TRUE((Num(2) * null).isNull());
    EXPECT_FALSE(null < Num(1));
    EXPECT_FALSE(null >= Num(1));
    EXPECT_FALSE(null == null);
    // A rate is a number that really reduces the amount: 0.5 is one, 1 and null are not.
    EXPECT_FALSE(null.isRate());
    EXPECT_TRUE(Num(dec("0.5")).isRate());
    EXPECT_FALSE(Num(1).isRate());
    // The gross amount is 3 x 12.5 = 37.5 and the discounted one 37.5 x 0.8 = 30. Without a rate,
    // as in the last check, the discounted amount is the full 3 x 10 = 30 and not null.
    const auto a = pricing::lineAmounts(Num(3), Num(dec("12.5")), Num(dec("0.8")));
    EXPECT_EQ(a.xsje.value(), dec("37.5"));
    EXPECT_EQ(a.zkje.value(), dec("30"));
    EXPECT_EQ(pricing::lineAmounts(Num(3), Num(10), Num()).zkje.value(), dec("30"));
}

// --- Discount spread ---------------------------------------------------------------------------------

QList<pricing::SpreadBill> bills(std::initializer_list<const char*> totals) {
    // Fills in just the number (B1, B2 and so on) and the consumption; amount due and service
    // charge keep their defaults, so these bills stand for ones without a pricing of their own.
    QList<pricing::SpreadBill> out;
    int n = 0;
    for (const char* t : totals) out << pricing::SpreadBill{QStringLiteral("B%1").arg(++n), Num(dec(t))};
    return out;
}

TEST(PricingSpread, BillsShareByConsumptionAndTheLastTakesTheRest) {
    // The consumption is 300 in all rows. Paid 290, the discount is 10: three bills of 100 get 10
    // x 100 / 300 = 3.33 twice, and the last gets 10 - 6.66 = 3.34. The last bill's rest is not
    // rounded, so 289.995 leaves 10.005. Paying more than the consumption gives a negative
    // discount, and a bill of 0 takes no share.
    const struct {
        std::initializer_list<const char*> totals;
        const char* paid;
        std::initializer_list<const char*> yhje;
        std::initializer_list<const char*> ysje;
    } cases[] = {
        {{"100", "100", "100"}, "290", {"3.33", "3.33", "3.34"}, {"96.67", "96.67", "96.66"}},
        {{"100", "200"}, "290", {"3.33", "6.67"}, {"96.67", "193.33"}},
        {{"300"}, "310", {"-10"}, {"310"}},
        {{"300"}, "289.995", {"10.005"}, {"289.995"}},
        {{"0", "300"}, "290", {"0", "10"}, {"0", "290"}},
    };
    for (const auto& c : cases) {
        const auto plan = pricing::planSpread(Num(dec("300")), Num(dec(c.paid)), bills(c.totals), {});
        ASSERT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::Spread);
        // Checked before the loop, which indexes the expected lists through begin() without any
        // bounds. A row therefore needs as many yhje and ysje entries as totals.
        ASSERT_EQ(plan.bills.size(), qsizetype(c.totals.size()));
        Decimal sum;
        for (qsizetype i = 0; i < plan.bills.size(); ++i) {
            EXPECT_EQ(plan.bills[i].yhje, dec(c.yhje.begin()[i])) << c.paid << " bill " << i;
            EXPECT_EQ(plan.bills[i].ysje, dec(c.ysje.begin()[i])) << c.paid << " bill " << i;
            sum += plan.bills[i].yhje;
        }
        // The rounded shares have to add up to the discount exactly; that is what the last bill's
        // rest is for.
        EXPECT_EQ(sum, plan.discount);
    }
}

TEST(PricingSpread, LinesShareByGrossAmountUnroundedAndGiftLinesAreSkipped) {
    // Builds a line of bill B1 with quantity, price and gift mark. Its priced amount and charge
    // flag keep their defaults, so the shares here rest on quantity x price alone.
    const auto l = [](const char* xh, const char* qty, const char* price, const char* chr = "") {
        return pricing::SpreadLine{QStringLiteral("B1"), QString::fromLatin1(xh), QStringLiteral("0100001"),
                                   Num(dec(qty)),        Num(dec(price)),         QString::fromUtf8(chr)};
    };
    // The first line gives 100 - 3.333..., rounded to 96.67, the second 200 - 6.666..., rounded to
    // 193.33. The second is compared after rounding because, as the last line, it also takes 10 -
    // 3.333... - 6.666..., a difference of endless fractions that may leave a tiny tail.
    auto plan = pricing::planSpread(Num(300), Num(290), {}, {l("001", "1", "100"), l("002", "2", "100")});
    ASSERT_EQ(plan.lines.size(), 2);
    EXPECT_EQ(plan.lines[0].zkje, dec("96.67"));
    EXPECT_EQ(plan.lines[1].zkje.rounded(2), dec("193.33"));

    // The shares are still taken over the consumption of 300, so the 100 of the gift line leaves
    // its part of the discount without a taker.
    plan = pricing::planSpread(Num(300), Num(290), {}, {l("001", "1", "100", "赠送"), l("002", "1", "200")});
    ASSERT_EQ(plan.lines.size(), 1);
    // 200 - 6.666... rounds to 193.33; as the last line it then takes the 3.333... nobody else took.
    EXPECT_EQ(plan.lines[0].xh, "002");
    EXPECT_EQ(plan.lines[0].zkje.rounded(5), dec("189.99667"));

    // A gift line last: no line takes the rest.
    plan = pricing::planSpread(Num(300), Num(290), {}, {l("001", "1", "100"), l("002", "1", "100", "取消")});
    ASSERT_EQ(plan.lines.size(), 1);
    EXPECT_EQ(plan.lines[0].zkje, dec("96.67"));
}

// A bill's discount is what its consumption and service charge exceed what it pays by: 231.50 with 20.00 of
// 服务费 paid in full is given nothing, paid 240.00 is given 11.50; a bill without a charge is given what its
// consumption exceeds the payment by.
TEST(PricingSpread, ABillsDiscountIsWhatItsConsumptionAndChargeExceedWhatItPays) {
    // The last row pays exactly the consumption, 231.50, which without the below flag would count
    // as no discount at all; with it the bill is given the 20.00 of its charge. The first row is
    // still a spread, though its discount is 0, because the 251.50 paid differ from the
    // consumption.
    const struct {
        const char *fwfje, *ysje, *paid;
        bool below;
        const char* shares;  // what each bill pays and its discount
    } cases[] = {
        {"20", "251.5", "251.5", false, "251.50 0.00"},
        {"20", "251.5", "240", true, "240.00 11.50"},
        {"0", "231.5", "200", true, "200.00 31.50"},
        {"20", "251.5", "231.5", true, "231.50 20.00"},
    };
    for (const auto& c : cases) {
        const QList<pricing::SpreadBill> group{
            {QStringLiteral("B1"), Num(dec("231.5")), Num(dec(c.ysje)), Num(dec(c.fwfje))}};
        const auto plan = pricing::planSpread(Num(dec("231.5")), Num(dec(c.paid)), group, {}, c.below);
        ASSERT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::Spread) << c.paid;
        EXPECT_EQ(plan.paidBelowDue, c.below);
        ASSERT_EQ(plan.bills.size(), 1);
        EXPECT_EQ(plan.bills[0].ysje.toString(2) + u' ' + plan.bills[0].yhje.toString(2),
                  QString::fromLatin1(c.shares))
            << c.fwfje << " " << c.paid;
    }
}

TEST(PricingSpread, NoDiscountNullOrNothingConsumedWritesNothing) {
    // Paying exactly the consumption, with the below flag left at its default, and an unknown
    // consumption both end in Nothing. A consumption of 0 has an outcome of its own, since shares
    // by consumption would divide by zero; its plan holds no bills.
    EXPECT_EQ(pricing::planSpread(Num(300), Num(300), bills({"300"}), {}).outcome,
              pricing::SpreadPlan::Outcome::Nothing);
    EXPECT_EQ(pricing::planSpread(Num(), Num(300), bills({"300"}), {}).outcome,
              pricing::SpreadPlan::Outcome::Nothing);
    const auto plan = pricing::planSpread(Num(0), Num(20), bills({"0"}), {});
    EXPECT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::ZeroConsumption);
    EXPECT_TRUE(plan.bills.isEmpty());
}

// A group paid below its amount due (a minimum charge above the consumption) exactly its consumption: every
// bill and line takes back its own consumption, with nothing off.
TEST(PricingSpread, PaidBelowTheAmountDueDownToTheConsumptionSharesOutNothing) {
    // Gross amounts are 2 x 50 = 100 and 1 x 200 = 200, equal to the bills' consumption, so bills
    // and lines must come out at the same figures.
    const QList<pricing::SpreadLine> lines{
        {QStringLiteral("B1"), QStringLiteral("001"), QStringLiteral("0100001"), Num(dec("2")),
         Num(dec("50")), QString()},
        {QStringLiteral("B2"), QStringLiteral("001"), QStringLiteral("0100002"), Num(dec("1")),
         Num(dec("200")), QString()}};
    // The final true is what makes this a spread: 300 paid on 300 consumed gives Nothing without
    // it, and amounts stored from the minimum charge would then stay as they were.
    const auto plan = pricing::planSpread(Num(300), Num(300), bills({"100", "200"}), lines, true);
    ASSERT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::Spread);
    ASSERT_EQ(plan.bills.size(), 2);
    EXPECT_EQ(plan.bills[0].ysje.toString(2) + u'|' + plan.bills[0].yhje.toString(2) + u'|' +
                  plan.bills[1].ysje.toString(2) + u'|' + plan.bills[1].yhje.toString(2),
              "100.00|0.00|200.00|0.00");
    ASSERT_EQ(plan.lines.size(), 2);
    EXPECT_EQ(plan.lines[0].zkje.toString(2) + u'|' + plan.lines[1].zkje.toString(2), "100.00|200.00");
}

// A member's price level has priced the bill and its lines already: each keeps the discount its pricing
// gave it, and only what the payment takes beyond that is shared out by consumption and gross amount.
TEST(PricingSpread, WhatThePricingGaveEachBillAndLineIsKeptAndOnlyTheRestIsShared) {
    // Quantity is 1, so price is also the gross amount by which a line shares; priced is what its
    // pricing made of it, the amount from which the share is taken off.
    const auto line = [](const char* cydh, const char* xh, const char* price, const char* priced,
                         const char* chr = "") {
        return pricing::SpreadLine{
            QString::fromLatin1(cydh), QString::fromLatin1(xh), QStringLiteral("0100001"), Num(1),
            Num(dec(price)),           QString::fromUtf8(chr),  Num(dec(priced))};
    };
    // A member's bill (80 and 120 at the member prices 60 and 100) and a walk-in's 80 moved onto it.
    const QList<pricing::SpreadBill> group{{QStringLiteral("B1"), Num(200), Num(160)},
                                           {QStringLiteral("B2"), Num(80), Num(80)}};
    const QList<pricing::SpreadLine> lines{line("B1", "001", "80", "60"), line("B1", "002", "120", "100"),
                                           line("B1", "003", "30", "30", "赠送"),
                                           line("B2", "001", "80", "80")};
    // The bills are due 160 + 80 = 240. Paid 226, the 14 missing are split over the consumption of
    // 280: 14 x 200 / 280 = 10 and 14 x 80 / 280 = 4. The lines lose 14 x 80 / 280 = 4, 14 x 120 /
    // 280 = 6 and 4, which leaves 56, 94 and 76. The gift of 30 is not in the 280 and gets no
    // entry in the result.
    const struct {
        const char* paid;
        const char* shares;  // the bills' amounts due, then the lines' amounts
    } cases[] = {
        {"240", "160.00 80.00|60.00 100.00 80.00"},
        // 14 more off: 10 by the member's bill, 4 by the walk-in's, each line by its gross amount.
        {"226", "150.00 76.00|56.00 94.00 76.00"},
        // A service charge of 7: added by consumption in the same way.
        {"247", "165.00 82.00|62.00 103.00 82.00"},
    };
    for (const auto& c : cases) {
        const auto plan = pricing::planSpread(Num(280), Num(dec(c.paid)), group, lines);
        ASSERT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::Spread) << c.paid;
        QStringList bills, amounts;
        for (const auto& b : plan.bills) bills << b.ysje.toString(2);
        for (const auto& l : plan.lines) amounts << l.zkje.rounded(2).toString(2);
        EXPECT_EQ(bills.join(u' ') + u'|' + amounts.join(u' '), QString::fromLatin1(c.shares)) << c.paid;
    }
}

// The service charge a bill's pricing took stays on the lines whose item carries it, by their priced
// amounts: a line marked "不收" keeps its own amount; what a payment takes beyond that is shared out by
// gross amount as before.
TEST(PricingSpread, TheServiceChargeStaysOnTheLinesThatCarryIt) {
    struct Line {
        const char* cydh;
        const char* price;
        bool charged;
        const char* chr;
    };
    // Two charged lines of 100 and 50 carry a charge of 15 as 10 and 5, while the uncharged 30
    // stays. Paid 240 of 251.50, the charge is placed first and the missing 11.50 then comes off
    // by gross amount: 220 - 11.50 x 200 / 231.50 = 210.06 and 31.50 - 11.50 x 31.50 / 231.50 =
    // 29.94. When no line is charged, the 23.15 is split by gross amount too, as 20 and 3.15.
    const struct {
        const char* name;
        std::vector<pricing::SpreadBill> bills;
        std::vector<Line> lines;
        const char* paid;
        const char* shares;  // the bills' amounts due, then the lines' amounts
    } cases[] = {
        {"a charged perm and an uncharged eyebrow trim, paid in full",
         {{"B1", Num(dec("231.5")), Num(dec("251.5")), Num(20)}},
         {{"B1", "200", true, ""}, {"B1", "31.5", false, ""}},
         "251.5",
         "251.50|220.00 31.50"},
        {"two charged lines share the charge by their amounts",
         {{"B1", Num(180), Num(195), Num(15)}},
         {{"B1", "100", true, ""}, {"B1", "30", false, ""}, {"B1", "50", true, ""}},
         "195",
         "195.00|110.00 30.00 55.00"},
        {"a charged gift takes no part",
         {{"B1", Num(dec("231.5")), Num(dec("251.5")), Num(20)}},
         {{"B1", "99", true, "赠送"}, {"B1", "200", true, ""}, {"B1", "31.5", false, ""}},
         "251.5",
         "251.50|220.00 31.50"},
        {"each bill's charge on its own lines",
         {{"B1", Num(200), Num(220), Num(20)}, {"B2", Num(dec("31.5")), Num(dec("31.5")), Num()}},
         {{"B1", "200", true, ""}, {"B2", "31.5", true, ""}},
         "251.5",
         "220.00 31.50|220.00 31.50"},
        {"a discount below the amount due shared out by gross amount",
         {{"B1", Num(dec("231.5")), Num(dec("251.5")), Num(20)}},
         {{"B1", "200", true, ""}, {"B1", "31.5", false, ""}},
         "240",
         "240.00|210.06 29.94"},
        {"a charge without a charged line (stored so before) shared out by gross amount",
         {{"B1", Num(dec("231.5")), Num(dec("254.65")), Num(dec("23.15"))}},
         {{"B1", "200", false, ""}, {"B1", "31.5", false, ""}},
         "254.65",
         "254.65|220.00 34.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<pricing::SpreadLine> lines;
        // Lines are numbered through the whole case, 001, 002 and so on, not anew for each bill.
        // The price is passed twice, as unit price and as priced amount, so no member price plays
        // a part here.
        int n = 0;
        for (const Line& l : c.lines)
            lines << pricing::SpreadLine{
                QString::fromLatin1(l.cydh), QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')),
                QStringLiteral("0100001"),   Num(1),
                Num(dec(l.price)),           QString::fromUtf8(l.chr),
                Num(dec(l.price)),           l.charged};
        // Adding up the bills, not the lines, keeps a gift out of the consumption: the gift of 99
        // is not in the 231.50.
        Decimal xfje;
        for (const auto& b : c.bills) xfje += b.xfje.value();
        const QList<pricing::SpreadBill> bills(c.bills.begin(), c.bills.end());
        const auto plan = pricing::planSpread(Num(xfje), Num(dec(c.paid)), bills, lines);
        ASSERT_EQ(plan.outcome, pricing::SpreadPlan::Outcome::Spread);
        QStringList dues, amounts;
        for (const auto& b : plan.bills) dues << b.ysje.toString(2);
        for (const auto& l : plan.lines) amounts << l.zkje.rounded(2).toString(2);
        EXPECT_EQ(dues.join(u' ') + u'|' + amounts.join(u' '), QString::fromLatin1(c.shares));
    }
}

// For any bill at any rate and any payment up to its amount due: a line marked "不收" never ends above its
// priced amount (it takes no part of the charge), and ends at it when the bill is paid in full, where each
// charged line ends at its amount and its part of the charge by that amount; the lines add up to what was
// paid, within the rounding of each line.
TEST(PricingSpread, NoUnchargedLineTakesAPartOfTheServiceCharge) {
    ASSERT_TRUE(kFixedRun);
    // RC_ASSERT ends the current bill and reports it to RapidCheck, which then looks for a smaller
    // one that fails as well. The gtest check stays outside, on the single result.
    const bool held = rc::check("the charge stays on the charged lines", [] {
        // The upper bound of inRange is left out, so rates run from 0.01 to 0.99, counts from 1 to
        // 7 and prices from 0.00 to 999.99.
        const Decimal rate = Decimal::fromMantissa(*rc::gen::inRange(1, 100), 2);
        const int count = *rc::gen::inRange(1, 8);
        QList<pricing::SpreadLine> lines;
        Decimal consumed, base;
        for (int i = 0; i < count; ++i) {
            const int qty = *rc::gen::inRange(1, 4);
            const Decimal price = Decimal::fromMantissa(*rc::gen::inRange(0, 100000), 2);
            const bool charged = *rc::gen::arbitrary<bool>();
            const bool gift = *rc::gen::element(false, false, false, true);
            const Decimal amount = Decimal(qty) * price;
            lines << pricing::SpreadLine{QStringLiteral("B1"),
                                         QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                         QStringLiteral("0100001"),
                                         Num(qty),
                                         Num(price),
                                         gift ? QStringLiteral("赠送") : QString(),
                                         Num(amount),
                                         charged};
            // A gift is in the list handed to planSpread, but adds neither to the consumption nor
            // to the base of the charge.
            if (gift) continue;
            consumed += amount;
            if (charged) base += amount;
        }
        const Decimal charge = (base * rate).rounded(2);
        const Decimal due = consumed + charge;
        const bool inFull = *rc::gen::arbitrary<bool>();
        // Amounts are whole quantities of two-decimal prices and the charge is rounded to two
        // decimals, so due x 100 is a whole number and the conversion loses nothing.
        const long long cents = (due * Decimal(100)).toLongLong();
        // The + 1 makes the full amount due reachable as a payment, since the upper bound is left
        // out. The range starts at 0LL so that both bounds are long long.
        const Decimal paid = inFull ? due : Decimal::fromMantissa(*rc::gen::inRange(0LL, cents + 1), 2);
        // As the checkout calls it: a payment below the amount due is shared out even when it is the
        // consumption.
        const auto plan = pricing::planSpread(Num(consumed), Num(paid),
                                              {{QStringLiteral("B1"), Num(consumed), Num(due), Num(charge)}},
                                              lines, paid < due);
        if (consumed.isZero()) {
            // Nothing consumed: nothing to share by, the lines are not written.
            RC_ASSERT(plan.outcome != pricing::SpreadPlan::Outcome::Spread);
            return;
        }
        // Nothing may come out in one situation: the bill is paid in full and has no charge, so
        // payment and consumption are equal. With a charge or a lower payment the lines need new
        // amounts.
        if (plan.outcome == pricing::SpreadPlan::Outcome::Nothing) {
            RC_ASSERT(paid == due);
            RC_ASSERT(charge.isZero());
            return;
        }
        RC_ASSERT(plan.outcome == pricing::SpreadPlan::Outcome::Spread);
        Decimal sum;
        int shown = 0;
        // The plan leaves out the gift lines but keeps the order of the rest, so shown advances
        // only on lines without a mark. The comparison of xh catches a plan that is out of step,
        // and the count after the loop one that has lines left over.
        for (const pricing::SpreadLine& l : lines) {
            if (!l.chr.isEmpty()) continue;
            const pricing::LineShare& s = plan.lines[shown++];
            RC_ASSERT(s.xh == l.xh);
            const Decimal amount = s.zkje.rounded(2);
            sum += amount;
            // Holds after rounding too, since the priced amount has no more than two decimals.
            if (!l.charged) RC_ASSERT(amount <= l.zkje.value());
            if (!inFull) continue;
            // A charged line of 100 with a base of 150 and a charge of 15 must end at 100 + 15 x
            // 100 / 150 = 110. The base is 0 when all charged lines cost 0.00; the test avoids the
            // division there and expects the plain amount.
            const Decimal own = l.charged && !base.isZero() ? l.zkje.value() + charge * l.zkje.value() / base
                                                            : l.zkje.value();
            RC_ASSERT(amount == own.rounded(2));
        }
        RC_ASSERT(shown == plan.lines.size());
        // Rounding moves a line by half a cent at most, so seven lines may differ from the payment
        // by up to 0.035, in either direction.
        const Decimal slack = Decimal::fromString(QStringLiteral("0.005")) * Decimal(shown);
        RC_ASSERT(sum - paid <= slack);
        RC_ASSERT(paid - sum <= slack);
    });
    EXPECT_TRUE(held);
}

// --- Pricing on the database -------------------------------------------------------------------------

class Pricing : public PricingDbTest {
protected:
    // Gives each test an empty set of lines and categories and one header row for the bill that
    // price() names: one guest, with no service charge, bill rate or minimum charge. Tests change
    // just what they are about. The definitions are asserted first, because the rows are filled by
    // column name.
    void SetUp() override {
        PricingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lines = std::make_unique<DataStore>(QStringLiteral("d_mf_cpxf_x"));
        header = std::make_unique<DataStore>(QStringLiteral("d_cy_ctxf"));
        categories = std::make_unique<DataStore>(QStringLiteral("d_cy_cplb_l"));
        ASSERT_TRUE(lines->definition() && header->definition() && categories->definition());
        add(*header, {{"cydh", "MF24050601010001"}, {"rs", 1}, {"fwf", 0}, {"yhl", 0}, {"zdxf", 0}});
        // Two decimals for the amount due, so that rounding doesn't disturb the expected amounts;
        // the rounding test sets 0.
        settings.xsw = 2;
    }
    // An empty card number prices a walk-in bill. The cashier's way passes the categories, from
    // which the points are worked out; the dialog's way passes the identity to write into the
    // header instead. Both work on the fixture's stores in place.
    pricing::Result price(const Value& hyh = QString(), bool dialog = false) {
        pricing::Options o;
        if (dialog)
            o.dialog =
                pricing::DialogHeader{QStringLiteral("A01"), QStringLiteral("12"), QStringLiteral("女")};
        else
            o.categories = categories.get();
        return pricing::priceBill(sqlca, *lines, header.get(),
                                  {hyh, QStringLiteral("MF24050601010001"), "01"}, settings, o);
    }
    // Writes into row 1, so the header row must exist. Values stay for later price() calls in the
    // same test until they are set again.
    void setHeader(Cells cells) {
        for (const auto& [name, value] : cells) header->setItem(1, QString::fromLatin1(name), value);
    }
    Value h(const char* column) const { return item(*header, 1, column); }
    Value l(long row, const char* column) const { return item(*lines, row, column); }

    std::unique_ptr<DataStore> lines, header, categories;
    pricing::Settings settings;
};

TEST_F(Pricing, ABillWithoutLinesOwesOnlyItsMinimumCharge) {
    // Totals of lines the bill no longer has are not kept.
    setHeader({{"xfje", 55}, {"ysje", 55}, {"yhje", 3}});
    auto r = price();
    EXPECT_FALSE(r.priced);
    EXPECT_EQ(r.points, Decimal());
    for (const char* total : {"xfje", "sjje", "yhje", "ysje", "fwfje"})
        EXPECT_TRUE(isAmount(h(total), "0")) << total;
    // With no lines the consumption is 0, so a minimum of 50 becomes the amount due and the
    // privilege is 0 - 50 = -50.
    setHeader({{"zdxf", 50}});
    price();
    EXPECT_TRUE(isAmount(h("ysje"), "50"));
    EXPECT_TRUE(isAmount(h("yhje"), "-50"));
}

TEST_F(Pricing, LinesAreNumberedAndNormalised) {
    // All twelve lines start with the number 9, so the numbers checked below can only come from
    // their position. Twelve also shows the padding with two digits: 012.
    for (int i = 0; i < 12; ++i) line(*lines, {{"xh", "9"}});
    // A level price that is null, 0 or above the unit price of 100 is replaced by the unit price,
    // while 80 on the second line stays. In the same way an xfe of 0 becomes 1 but 2 is kept, a
    // null chsl becomes 0 and a null chr an empty text.
    lines->setItem(1, QStringLiteral("xsdj1"), Value());
    lines->setItem(1, QStringLiteral("xsdj2"), 0);
    lines->setItem(1, QStringLiteral("xssl1"), 120);
    lines->setItem(2, QStringLiteral("xsdj1"), 80);
    lines->setItem(2, QStringLiteral("xfe"), 0);
    lines->setItem(3, QStringLiteral("xfe"), 2);
    lines->setItem(3, QStringLiteral("chsl"), Value());
    lines->setItem(4, QStringLiteral("chr"), Value());
    price();
    EXPECT_EQ(l(1, "xh").toString(), "001");
    EXPECT_EQ(l(2, "xh").toString(), "002");
    EXPECT_EQ(l(12, "xh").toString(), "012");
    EXPECT_EQ(l(12, "cydh").toString(), "MF24050601010001");
    for (const char* level : {"xsdj1", "xsdj2", "xssl1"}) EXPECT_TRUE(isAmount(l(1, level), "100")) << level;
    EXPECT_TRUE(isAmount(l(2, "xsdj1"), "80"));
    EXPECT_TRUE(isAmount(l(2, "xfe"), "1"));
    EXPECT_TRUE(isAmount(l(3, "xfe"), "2"));
    EXPECT_TRUE(isAmount(l(3, "chsl"), "0"));
    EXPECT_EQ(l(4, "chr"), Value(QString()));
    // A walk-in bill: no level text.
    EXPECT_EQ(l(1, "dyjh"), Value(QString()));
}

TEST_F(Pricing, WalkInBillWithServiceChargeAndBillRate) {
    // The charge is 200 x 0.1 = 20 and the privilege 200 x (1 - 0.95) = 10. Both are taken from
    // the consumption, not one from the other: 200 + 20 - 10 = 210.
    setHeader({{"fwf", dec("0.1")}, {"yhl", dec("0.95")}});
    line(*lines);
    line(*lines);
    price();
    EXPECT_TRUE(isAmount(l(1, "zkje"), "100"));
    EXPECT_TRUE(isAmount(l(1, "xfje"), "100"));
    EXPECT_TRUE(isAmount(h("xfje"), "200"));
    EXPECT_TRUE(isAmount(h("sjje"), "200"));
    EXPECT_TRUE(isAmount(h("dzje"), "200"));
    EXPECT_TRUE(isAmount(h("fwfje"), "20"));
    EXPECT_TRUE(isAmount(h("yhje"), "10"));
    EXPECT_TRUE(isAmount(h("ysje"), "210"));
}

TEST_F(Pricing, MemberRateReplacesTheBillRate) {
    // The member's 90 reads as 0.9 and takes the place of the header's 0.95: the privilege is 90 x
    // 0.1 = 9, where the bill rate would give 4.50. The amount due is 180 - 9 = 171.
    member("8001", "01", "90", "", "2", "3");
    setHeader({{"yhl", dec("0.95")}});
    line(*lines);
    line(*lines, {{"lbbm", "010203"}});
    settings.splb = "02";
    price("8001");
    EXPECT_TRUE(isAmount(l(1, "zkje"), "90"));
    EXPECT_EQ(l(1, "dyjh").toString(), "2");
    EXPECT_EQ(l(2, "dyjh").toString(), "3");
    // The goods line is priced like the other but its discountable amount needs the goods rate.
    EXPECT_TRUE(isAmount(h("dzje"), "90"));
    EXPECT_TRUE(isAmount(h("sjje"), "180"));
    EXPECT_TRUE(isAmount(h("yhje"), "9"));
    EXPECT_TRUE(isAmount(h("ysje"), "171"));
}

TEST_F(Pricing, MinimumChargePerGuestAndPerBill) {
    // The consumption is 50 and the charge 5 in all rows. 20 with three guests counts per guest,
    // 60 + 5 = 65, and the privilege is 50 - 65 = -15. 30 with two guests does not become 60: 30
    // is already read as an amount for the whole bill and lies below 50. A minimum for the whole
    // bill replaces consumption and charge together, so 100 stays 100.
    const struct {
        Value zdxf, rs;
        const char *ysje, *yhje;
    } cases[] = {
        {20, 3, "65", "-15"},         // per guest: 60 > 50, plus the service charge
        {100, 3, "100", "-50"},       // per bill, no service charge added
        {30, 1, "55", "0"},           // 30 is per bill: 30 < 50, nothing
        {30, 2, "55", "0"},           //
        {20, Value(), "55", "0"},     // no guests: per bill, 20 < 50
        {dec("60"), 0, "60", "-10"},  // per bill
    };
    for (const auto& c : cases) {
        // The header row is reused, so all four inputs of the rule are set again for each case;
        // the lines start afresh.
        lines->reset();
        line(*lines, {{"xsdj", 50}});
        setHeader({{"fwf", dec("0.1")}, {"yhl", 0}, {"zdxf", c.zdxf}, {"rs", c.rs}});
        price();
        EXPECT_TRUE(isAmount(h("fwfje"), "5"));
        EXPECT_TRUE(isAmount(h("ysje"), c.ysje)) << c.zdxf.toString().toStdString();
        EXPECT_TRUE(isAmount(h("yhje"), c.yhje)) << c.zdxf.toString().toStdString();
    }
}

// The service charge is taken on the lines that carry it: a line marked "不收" (0) adds nothing to it,
// a line without the flag (a bill stored before it was read) carries it as it always did.
TEST_F(Pricing, TheServiceChargeIsTakenOnTheLinesThatCarryIt) {
    // fwf is a Value so that a case can leave the flag null, which is different from 0 here.
    struct Line {
        const char* xsdj;
        Value fwf;
        Value xfe;
        const char* chr;
    };
    // With a rate of 0.1 the charged 200 gives 20, and both lines together 23.15. A line with xfe
    // 2 is out of the consumption and therefore out of the charge, leaving 3.15 on 31.50; a gift
    // is out as well. In the last case 25 x 2 guests = 50 exceeds the 30 consumed, and the charge
    // of 2 on the charged 20 is added: 52.
    const struct {
        const char* name;
        std::vector<Line> lines;
        Value zdxf, rs;
        const char *sjje, *fwfje, *ysje;
    } cases[] = {
        {"a charged service and an uncharged product",
         {{"200", 1, 1, ""}, {"31.5", 0, 1, ""}},
         0,
         1,
         "231.50",
         "20",
         "251.50"},
        {"every line charged", {{"200", 1, 1, ""}, {"31.5", 1, 1, ""}}, 0, 1, "231.50", "23.15", "254.65"},
        {"no line charged", {{"200", 0, 1, ""}, {"31.5", dec("0.00"), 1, ""}}, 0, 1, "231.50", "0", "231.50"},
        {"a line without the flag",
         {{"200", Value(), 1, ""}, {"31.5", 0, 1, ""}},
         0,
         1,
         "231.50",
         "20",
         "251.50"},
        {"a charged line not counted as consumption",
         {{"200", 1, 2, ""}, {"31.5", 1, 1, ""}},
         0,
         1,
         "31.50",
         "3.15",
         "34.65"},
        {"a charged gift", {{"200", 1, 1, "赠送"}, {"31.5", 0, 1, ""}}, 0, 1, "31.50", "0", "31.50"},
        {"a minimum charge per guest adds the charge of the charged lines",
         {{"20", 1, 1, ""}, {"10", 0, 1, ""}},
         25,
         2,
         "30",
         "2",
         "52"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines->reset();
        for (const Line& l : c.lines)
            line(*lines, {{"xsdj", dec(l.xsdj)}, {"fwf", l.fwf}, {"xfe", l.xfe}, {"chr", l.chr}});
        // The column name fwf is used twice: on the header it is the rate of the charge, on a line
        // the flag that the line carries it.
        setHeader({{"fwf", dec("0.1")}, {"yhl", 0}, {"zdxf", c.zdxf}, {"rs", c.rs}});
        price();
        EXPECT_TRUE(isAmount(h("sjje"), c.sjje));
        EXPECT_TRUE(isAmount(h("fwfje"), c.fwfje));
        EXPECT_TRUE(isAmount(h("ysje"), c.ysje));
    }
}

// For any walk-in bill without a privilege, the service charge is the rate of what the lines marked to
// carry it (flag not 0, or no flag) consume, each line's amount rounded first; the amount due is the
// consumption and that charge, and lines marked "不收" add nothing to the charge.
TEST_F(Pricing, TheServiceChargeIsTheRateOfWhatTheChargedLinesConsume) {
    ASSERT_TRUE(kFixedRun);
    const bool held = rc::check("the service charge of the charged lines", [&] {
        const Decimal rate = Decimal::fromMantissa(*rc::gen::inRange(1, 100), 2);
        const int count = *rc::gen::inRange(1, 7);
        // The lambda runs once for each generated bill inside a single test, with no SetUp in
        // between, so the lines of the bill before have to go first.
        lines->reset();
        Decimal consumed, charged;
        for (int i = 0; i < count; ++i) {
            const int xssl = *rc::gen::inRange(0, 4);
            const Decimal xsdj = Decimal::fromMantissa(*rc::gen::inRange(0, 100000), 2);
            const int xfe = *rc::gen::element(0, 1, 1, 2);  // 0 reads as 1; only 1 counts
            const int flag = *rc::gen::element(0, 1, 2);    // 2: no flag
            const bool gift = *rc::gen::element(false, false, true);
            line(*lines, {{"xssl", xssl},
                          {"xsdj", xsdj},
                          {"xfe", xfe},
                          {"fwf", flag == 2 ? Value() : Value(flag)},
                          {"chr", gift ? "赠送" : ""}});
            // The model of which lines count, kept apart from the priced code: gifts, quantity 0
            // and xfe 2 add neither consumption nor charge.
            if (gift || xssl == 0 || xfe == 2) continue;
            const Decimal amount = (Decimal(xssl) * xsdj).rounded(2);
            consumed += amount;
            if (flag != 0) charged += amount;
        }
        // No bill rate and no minimum charge, so the amount due has just the two parts that the
        // property adds up.
        setHeader({{"fwf", rate}, {"yhl", 0}, {"zdxf", 0}, {"rs", 1}});
        price();
        const Decimal fwfje = h("fwfje").toDecimal(), ysje = h("ysje").toDecimal();
        RC_ASSERT(h("sjje").toDecimal() == consumed);
        RC_ASSERT(fwfje == (charged * rate).rounded(2));
        RC_ASSERT(ysje == consumed + fwfje);
        // The charge cannot exceed the one on the whole consumption, whichever lines are marked.
        RC_ASSERT(fwfje <= (consumed * rate).rounded(2));
    });
    EXPECT_TRUE(held);
}

TEST_F(Pricing, RoundingOfTheReceivableMovesThePrivilege) {
    // With 0 decimals the amount due is a whole number: 54.6 becomes 55. The 0.4 added goes into
    // the privilege as -0.4, so consumption less privilege still equals the amount due.
    settings.xsw = 0;
    settings.jsdw = "H";
    // A time-sold line carries its addend unrounded: 0.6 + 1 hour at 54.
    line(*lines, {{"dwbh", "H"}, {"sj", "11:00:00"}, {"xsdj", 54}, {"chsl", dec("0.6")}});
    price();
    EXPECT_TRUE(isAmount(h("sjje"), "54.6"));
    EXPECT_TRUE(isAmount(h("ysje"), "55"));
    EXPECT_TRUE(isAmount(h("yhje"), "-0.4"));
}

TEST_F(Pricing, TimeSlotBoundaries) {
    // Times are compared by the minute, with the start left out and the end included: 11:00:30 is
    // still 1100 and outside, 14:00:59 is still 1400 and inside. The slot from 2200 to 0200
    // matches neither 23:00 nor 01:00, since no time is both after its start and up to its end.
    slot("1100", "1400", "", dec("0.8"));
    slot("2200", "0200", "", dec("0.5"));
    const struct {
        const char* time;
        const char* zkje;
    } cases[] = {{"11:00:30", "100"}, {"11:01:00", "80"},  {"14:00:59", "80"},
                 {"14:01:00", "100"}, {"23:00:00", "100"}, {"01:00:00", "100"}};
    for (const auto& c : cases) {
        setTime(c.time);
        lines->reset();
        line(*lines, {{"zkl", 0}});
        price();
        EXPECT_TRUE(isAmount(l(1, "zkje"), c.zkje)) << c.time;
    }
}

TEST_F(Pricing, RateSlotTakesTheLineOutOfTheBillPrivilege) {
    // The line costs 2 x 50 x 0.8 = 80. The slot's rate is written into the line's zkl and a note
    // into bz, and the line no longer counts as discountable, so neither the member's 90 nor the
    // header's 0.9 takes anything more off.
    slot("1100", "1400", "", dec("0.8"));
    member("8001", "02", "90", "", "", "");
    setHeader({{"yhl", dec("0.9")}});
    line(*lines, {{"xssl", 2}, {"xsdj", 50}});
    price("8001");
    EXPECT_TRUE(isAmount(l(1, "zkje"), "80"));
    EXPECT_TRUE(isAmount(l(1, "zkl"), "0.8"));
    EXPECT_EQ(l(1, "bz").toString(), "优惠时段");
    EXPECT_TRUE(isAmount(h("dzje"), "0"));
    EXPECT_TRUE(isAmount(h("yhje"), "0"));
    EXPECT_TRUE(isAmount(h("ysje"), "80"));

    // The slot has ended: its rate stays on the line and acts as the line's own rate for a walk-in.
    setTime("15:00:00");
    // Prices the same line again, now without the card, with the 0.8 of the first run still in
    // zkl.
    price();
    EXPECT_TRUE(isAmount(l(1, "zkje"), "80"));
    EXPECT_TRUE(isAmount(l(1, "zkl"), "0.8"));
}

TEST_F(Pricing, KindSlotPricesAtTheLevelPrice) {
    // A slot of kind 03 sells at the level-2 price instead of a rate: 2 x 40 = 80. The line's own
    // rate is then set to 0.
    slot("1100", "1400", "03", 1);
    line(*lines, {{"xssl", 2}, {"xsdj", 50}, {"xsdj2", 40}});
    line(*lines, {{"xssl", 2}, {"xsdj", 50}, {"xsdj2", Value()}, {"bz", "备"}});
    price();
    EXPECT_TRUE(isAmount(l(1, "zkje"), "80"));
    EXPECT_TRUE(isAmount(l(1, "zkl"), "0"));
    EXPECT_EQ(l(1, "bz").toString(), "优惠时段");
    // No level-2 price (capped to the unit price): full amount, rate and note kept.
    EXPECT_TRUE(isAmount(l(2, "zkje"), "100"));
    EXPECT_TRUE(isAmount(l(2, "zkl"), "1"));
    EXPECT_EQ(l(2, "bz").toString(), "备");
    // Only the second line is discountable now.
    EXPECT_TRUE(isAmount(h("dzje"), "100"));
}

TEST_F(Pricing, MemberPriceByTypeAndSwitch) {
    // For a quantity of 2, type 02 pays xsdj2, 2 x 45 = 90, type 01 xsdj1, 2 x 35 = 70, and type
    // 03 xssl1, 2 x 30 = 60; type 05 pays the unit price. With the switch at 0 an unrated line of
    // type 02 costs the full 100, but one with a rate of its own still gets the member price, 90
    // and not 80.
    const struct {
        const char* hylx;
        const char* yhlb;
        Value zkl;
        const char* zkje;
    } cases[] = {
        {"02", "1", 0, "90"},          {"02", "1", Value(), "90"}, {"02", "0", 0, "100"},
        {"05", "1", 0, "100"},         {"01", "1", 0, "70"},       {"03", "1", 0, "60"},
        {"02", "0", dec("0.8"), "90"},  // the line's own rate is no member's rate: the member price
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new card number for each case, 9001 onwards, so no case finds the member of an earlier
        // one.
        const QByteArray card = QByteArray::number(9000 + ++n);
        member(card.constData(), c.hylx, "", "", "", "");
        lines->reset();
        line(*lines,
             {{"xssl", 2}, {"xsdj", 50}, {"xsdj1", 35}, {"xsdj2", dec("45")}, {"xssl1", 30}, {"zkl", c.zkl}});
        settings.yhlb = c.yhlb;
        price(QString::fromLatin1(card));
        EXPECT_TRUE(isAmount(l(1, "zkje"), c.zkje)) << c.hylx << " " << c.yhlb;
        // Stops at the first case that fails, before the clean-up below. The deletion is
        // committed, so rows of one case are not there for the next.
        if (HasFailure()) break;
        sqlca.execute(QStringLiteral("DELETE FROM xt_dmb"));
        sqlca.commit();
    }
}

TEST_F(Pricing, MemberConsumptionRateOnARatedLine) {
    // The member's rate, 8 read as 0.8, is applied to the gross amount: 100 x 0.8 = 80. The line's
    // own 0.5 would give 50 and the level-2 price 90.
    member("8001", "02", "8", "", "", "");
    line(*lines, {{"xssl", 2}, {"xsdj", 50}, {"xsdj2", 45}, {"zkl", dec("0.5")}});
    price("8001");
    EXPECT_TRUE(isAmount(l(1, "zkje"), "80"));
}

TEST_F(Pricing, WalkInLineRate) {
    // A line's rate counts only when it lies between 0 and 1. 0, 1, 1.5 and null all leave the
    // full 100, so a rate can't raise a price or make a line free.
    const struct {
        Value zkl;
        const char* zkje;
    } cases[] = {{dec("0.8"), "80"}, {1, "100"}, {0, "100"}, {dec("1.5"), "100"}, {Value(), "100"}};
    for (const auto& c : cases) {
        lines->reset();
        line(*lines, {{"zkl", c.zkl}});
        price();
        EXPECT_TRUE(isAmount(l(1, "zkje"), c.zkje)) << c.zkl.toString().toStdString();
    }
}

TEST_F(Pricing, QuantityZeroAndUncountedLines) {
    // The stored xfje of 7 and zkje of 50 show what pricing leaves and what it replaces on a line
    // of quantity 0.
    line(*lines, {{"xssl", 0}, {"xfje", 7}, {"zkje", 50}, {"xfe", 1}});
    line(*lines, {{"xfe", 2}});
    // The store is empty, so the new row is row 1. jfbz is the amount that earns one point: the
    // second line's 100 gives 10.
    categories->insertRow(0);
    categories->setItem(1, QStringLiteral("lbbh"), QStringLiteral("0101"));
    categories->setItem(1, QStringLiteral("jfbz"), 10);
    const auto r = price();
    // The line of quantity 0 adds nothing and keeps its xfje; it still earns points from its zkje (0 now).
    EXPECT_TRUE(isAmount(l(1, "xfje"), "7"));
    EXPECT_TRUE(isAmount(l(2, "xfje"), "0"));
    // A line with xfe 2 is in the header's gross and discounted totals but not in sjje, the part
    // that counts as consumption.
    EXPECT_TRUE(isAmount(h("xfje"), "100"));
    EXPECT_TRUE(isAmount(h("zkje"), "100"));
    EXPECT_TRUE(isAmount(h("dzje"), "100"));
    EXPECT_TRUE(isAmount(h("sjje"), "0"));
    EXPECT_EQ(r.points, dec("10"));
}

TEST_F(Pricing, GiftLinesInTheCashierAndInTheDialog) {
    line(*lines, {{"xssl", 2}, {"xsdj", 30}, {"chr", "赠送"}, {"zkje", 60}, {"xfje", 9}});
    line(*lines);
    categories->insertRow(0);
    categories->setItem(1, QStringLiteral("lbbh"), QStringLiteral("0101"));
    categories->setItem(1, QStringLiteral("jfbz"), 10);
    const auto r = price();
    EXPECT_TRUE(isAmount(l(1, "xsje"), "60"));
    EXPECT_TRUE(isAmount(l(1, "zkje"), "60"));
    EXPECT_TRUE(isAmount(h("xfje"), "100"));
    // The gift still earns points in the cashier: 60 / 10 + 100 / 10 = 16, though the bill's
    // consumption leaves it out.
    EXPECT_EQ(r.points, dec("16"));

    // The dialog prices the same lines again and sets the gift's amounts to 0. It leaves the xfje
    // of 9 alone, as the cashier did.
    price(QString(), true);
    EXPECT_TRUE(isAmount(l(1, "xsje"), "0"));
    EXPECT_TRUE(isAmount(l(1, "zkje"), "0"));
    EXPECT_TRUE(isAmount(l(1, "xfje"), "9"));
    EXPECT_TRUE(isAmount(h("xfje"), "100"));
}

TEST_F(Pricing, TimeSoldLine) {
    settings.jsdw = "H";
    settings.sj = 20;
    setTime("12:00:00");
    // From 10:15 to 12:00 are 105 minutes, sold as 2. The addend chsl is added after the rate: 2 x
    // 30 + 5 = 65 gross and 2 x 30 x 0.8 + 5 = 53 discounted. The second line's 70 minutes give
    // 1.5 x 30 = 45.
    line(*lines, {{"dwbh", "H"}, {"sj", "10:15:00"}, {"xsdj", 30}, {"zkl", dec("0.8")}, {"chsl", 5}});
    line(*lines, {{"dwbh", "H"}, {"sj", "10:50:00"}, {"xsdj", 30}, {"zkl", 1}});
    price();
    EXPECT_TRUE(isAmount(l(1, "xssl"), "2"));
    EXPECT_TRUE(isAmount(l(1, "xsje"), "65"));
    EXPECT_TRUE(isAmount(l(1, "zkje"), "53"));
    EXPECT_TRUE(isAmount(l(2, "xssl"), "1.5"));
    EXPECT_TRUE(isAmount(l(2, "zkje"), "45"));
    EXPECT_TRUE(isAmount(h("xfje"), "110"));
    // Only the second line is discountable: the first has a real rate of its own, while a rate of
    // 1 counts as none.
    EXPECT_TRUE(isAmount(h("dzje"), "45"));
}

TEST_F(Pricing, ANullAmountMakesItsTotalsNull) {
    // One unknown price makes the totals unknown rather than too low: the second line's 100 is not
    // shown as if it were the whole bill. The service charge stays 0, with a header rate of 0.
    line(*lines, {{"xsdj", Value()}});
    line(*lines);
    price();
    EXPECT_TRUE(isAmount(l(1, "xsje"), "null"));
    EXPECT_TRUE(isAmount(h("xfje"), "null"));
    EXPECT_TRUE(isAmount(h("sjje"), "null"));
    EXPECT_TRUE(isAmount(h("ysje"), "null"));
    EXPECT_TRUE(isAmount(h("fwfje"), "0"));
}

TEST_F(Pricing, TheDialogWritesTheHeadersIdentity) {
    line(*lines);
    price("", true);
    // A walk-in's card number is written as an empty text, which differs from null.
    EXPECT_EQ(h("hyh"), Value(QString()));
    EXPECT_EQ(h("ctbm").toString(), "01");
    EXPECT_EQ(h("gsmc").toString(), "12");
    EXPECT_EQ(h("zh").toString(), "女");
    EXPECT_EQ(h("th").toString(), "A01");

    // Without a header row the lines are still priced.
    header->reset();
    lines->setItem(1, QStringLiteral("xssl"), 3);
    const auto r = price("", true);
    EXPECT_TRUE(r.priced);
    EXPECT_TRUE(isAmount(l(1, "xsje"), "300"));
    EXPECT_EQ(header->rowCount(), 0);
}

TEST_F(Pricing, PointsPerLineRounded) {
    // Points are the amount divided by jfbz, rounded to a whole number with halves going away from
    // zero: 9.5 gives 10 and -9.5 gives -10. A jfbz of 0 or null gives no points, which also
    // avoids the division.
    const struct {
        Value zkje, jfbz;
        const char* points;
    } cases[] = {{95, 10, "10"},           {94, 10, "9"},    {120, 0, "0"},          {50, Value(), "0"},
                 {dec("89.99"), 100, "1"}, {-95, 10, "-10"}, {10, dec("0.5"), "20"}, {5, 10, "1"}};
    for (const auto& c : cases) {
        lines->reset();
        categories->reset();
        line(*lines, {{"zkje", c.zkje}});
        add(*categories, {{"lbbh", "0101"}, {"jfbz", c.jfbz}});
        EXPECT_EQ(pricing::pointsBase(*lines, *categories), dec(c.points)) << c.zkje.toString().toStdString();
    }
    // The categories still hold the last case's row, 10 for a point. Rounding is done on each
    // line: 9.4 and 9.4 give 9 + 9 = 18, while their sum would round to 19. A line of a category
    // that is not in the store and a line without an amount add nothing.
    lines->reset();
    line(*lines, {{"zkje", 94}});
    line(*lines, {{"zkje", 94}});
    line(*lines, {{"zkje", 60}, {"lbbm", "0999"}});
    line(*lines, {{"zkje", Value()}});
    EXPECT_EQ(pricing::pointsBase(*lines, *categories), dec("18"));
}

TEST_F(Pricing, SettingsDefaultsOfTheRefresh) {
    auto s = pricing::readSettings(sqlca);
    EXPECT_EQ(s.sj, 20);
    EXPECT_EQ(s.xsw, 1);
    EXPECT_EQ(s.jsdw, "");
    // Null and no setting at all are different for XT_JFSJ: without a setting it reads 20, with a
    // null value 0. An empty text in XT_XSW goes back to the default 1, as the update below shows.
    setting("XT_JFSJ", Value());
    setting("XT_XSW", "2");
    setting("XT_JSDW", "H");
    setting("XT_SPLB", "02");
    setting("XT_YHLB", "1");
    s = pricing::readSettings(sqlca);
    EXPECT_EQ(s.sj, 0);
    EXPECT_EQ(s.xsw, 2);
    EXPECT_EQ(s.jsdw, "H");
    EXPECT_EQ(s.splb, "02");
    EXPECT_EQ(s.yhlb, "1");
    sqlca.execute(QStringLiteral("UPDATE xt_jbcs SET dmz = ? WHERE dmbh = ?"), {"", "XT_XSW"});
    sqlca.execute(QStringLiteral("UPDATE xt_jbcs SET dmz = ? WHERE dmbh = ?"), {"30", "XT_JFSJ"});
    sqlca.commit();
    s = pricing::readSettings(sqlca);
    EXPECT_EQ(s.xsw, 1);
    EXPECT_EQ(s.sj, 30);
}

// Paid below its amount due, a bill keeps the amount due and holds what it pays as its actual amount;
// paid in full, what it pays is its amount due.
TEST_F(Pricing, ABillPaidBelowItsAmountDueKeepsItAndHoldsWhatItPaid) {
    for (const bool below : {true, false}) {
        SCOPED_TRACE(below);
        // The delete leaves one bill in the table for each pass, so the queries below can do
        // without a WHERE.
        ASSERT_NE(sqlca.execute(QStringLiteral("DELETE FROM cy_ctxf")), -1);
        row("cy_ctxf", {{"cydh", "B1"},
                        {"jzdh", "B1"},
                        {"xfje", dec("231.5")},
                        {"fwfje", 20},
                        {"sjje", 200},
                        {"ysje", dec("251.5")},
                        {"yhje", 0}});
        const QList<pricing::SpreadBill> group{
            {QStringLiteral("B1"), Num(dec("231.5")), Num(dec("251.5")), Num(20)}};
        const auto plan =
            pricing::planSpread(Num(dec("231.5")), Num(dec(below ? "240" : "251.5")), group, {}, below);
        // Paid 240 of 251.50, the bill gets 240 as sjje and 11.50 as yhje while ysje stays. Paid
        // in full, sjje keeps the 200 it was stored with, which shows that the payment is written
        // there only when it is below the amount due.
        ASSERT_TRUE(pricing::applySpread(sqlca, plan));
        EXPECT_TRUE(isAmount(one("SELECT ysje FROM cy_ctxf"), "251.5"));
        EXPECT_TRUE(isAmount(one("SELECT sjje FROM cy_ctxf"), below ? "240" : "200"));
        EXPECT_TRUE(isAmount(one("SELECT yhje FROM cy_ctxf"), below ? "11.5" : "0"));
        ASSERT_EQ(sqlca.rollback(), 0);
    }
}

TEST_F(Pricing, SpreadIsWrittenInTheCallersTransaction) {
    row("cy_ctxf", {{"cydh", "B1"}, {"jzdh", "B1"}, {"xfje", 100}, {"ysje", 100}, {"yhje", 0}});
    row("cy_ctxf", {{"cydh", "B2"}, {"jzdh", "B1"}, {"xfje", 200}, {"ysje", 200}, {"yhje", 0}});
    row("cy_cpxf",
        {{"cydh", "B1"}, {"cpbm", "0100001"}, {"xh", "001"}, {"xssl", 1}, {"xsdj", 100}, {"zkje", 100}});
    row("cy_cpxf",
        {{"cydh", "B2"}, {"cpbm", "0100001"}, {"xh", "001"}, {"xssl", 2}, {"xsdj", 100}, {"zkje", 200}});
    // Both bills carry B1 in jzdh, the number they are settled under, so retrieving B1 brings the
    // lines of B1 and of B2.
    DataStore group(QStringLiteral("d_mf_cpxf_s"));
    group.setTransObject(&sqlca);
    ASSERT_EQ(group.retrieve({"B1"}), 2);
    DataStore heads(QStringLiteral("d_cy_ctxf"));
    add(heads, {{"cydh", "B1"}, {"xfje", 100}});
    add(heads, {{"cydh", "B2"}, {"xfje", 200}});

    // The discount of 10 goes to B2 as 10 x 200 / 300 = 6.67, and B2's line ends at 200 - 6.67 =
    // 193.33.
    const auto plan =
        pricing::planSpread(Num(300), Num(290), pricing::spreadBills(heads), pricing::spreadLines(group));
    ASSERT_TRUE(pricing::applySpread(sqlca, plan));
    // applySpread leaves the transaction open. Committing is up to the caller, so that the shares
    // and the settlement are stored together or not at all.
    EXPECT_TRUE(sqlca.inTransaction());
    EXPECT_TRUE(isAmount(one("SELECT yhje FROM cy_ctxf WHERE cydh = 'B2'"), "6.67"));
    EXPECT_TRUE(isAmount(one("SELECT zkje FROM cy_cpxf WHERE cydh = 'B2'"), "193.33"));
    ASSERT_EQ(sqlca.rollback(), 0);
    // Rolled back with the settlement it belongs to.
    EXPECT_TRUE(isAmount(one("SELECT yhje FROM cy_ctxf WHERE cydh = 'B2'"), "0"));
    EXPECT_TRUE(isAmount(one("SELECT zkje FROM cy_cpxf WHERE cydh = 'B1'"), "100"));
}

}  // namespace
