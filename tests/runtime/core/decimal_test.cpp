#include "runtime/core/decimal.h"
#include "runtime/core/errors.h"

#include <gtest/gtest.h>

using pelmo::Decimal;

TEST(Decimal, SumOfTenthsIsExact) {
    Decimal a = Decimal::fromString("0.10"), b = Decimal::fromString("0.20");
    EXPECT_EQ((a + b).toString(), "0.30");
    EXPECT_EQ(a + b, Decimal::fromString("0.3"));
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int scale;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},    {"1.005", 2, "1.01"},   {"7", 2, "7.00"},     {"-0.004", 2, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::fromString(c.in).rounded(c.scale).toString(), c.out) << c.in;
}

TEST(Decimal, DivisionIsExactToEighteenPlaces) {
    EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0.333333333333333333");
    EXPECT_EQ((Decimal(10) / Decimal(4)).toString(), "2.5");
    EXPECT_EQ((Decimal::fromString("1.50") / Decimal::fromString("0.3")).toString(), "5");
    EXPECT_EQ((Decimal(2) / Decimal(3)).rounded(2).toString(), "0.67");
}

TEST(Decimal, DivisionByZeroRaisesRuntimeError) {
    EXPECT_THROW(Decimal(1) / Decimal(0), pelmo::RuntimeError);
}

TEST(Decimal, ParsesAndRefuses) {
    EXPECT_FALSE(Decimal::parse("abc"));
    EXPECT_FALSE(Decimal::parse("1.2.3"));
    EXPECT_FALSE(Decimal::parse(""));
    EXPECT_FALSE(Decimal::parse("1e3"));
    EXPECT_EQ(Decimal::parse(" -12.50 ")->toString(), "-12.50");
    EXPECT_EQ(Decimal::parse("+.5")->toString(), "0.5");
}

TEST(Decimal, FromDoubleRecoversStoredDecimal) {
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.3");
    EXPECT_EQ(Decimal::fromDouble(1234567.89).toString(), "1234567.89");
    EXPECT_EQ(Decimal::fromDouble(-5.0).toString(), "-5");
}

TEST(Decimal, MultiplicationAndCompare) {
    Decimal price = Decimal::fromString("38.00"), rate = Decimal::fromString("0.85");
    EXPECT_EQ((price * rate).rounded(2).toString(), "32.30");
    EXPECT_LT(Decimal::fromString("-1"), Decimal::fromString("0.001"));
    EXPECT_EQ(Decimal::fromString("2.50").ceiling().toString(), "3");
    EXPECT_EQ(Decimal::fromString("-2.50").ceiling().toString(), "-2");
    EXPECT_EQ(Decimal::fromString("-2.50").floor().toString(), "-3");
}
