/*
 * Checks decimal numbers kept as a 128-bit integer mantissa with a scale, the count of places
 * after the point. Text or a mantissa goes in, arithmetic or rounding runs, and the result is
 * mostly read back as text, which shows the scale as well as the value. Equality looks at the
 * value alone, so tests that care for trailing zeros compare strings. Results beyond the
 * mantissa's range must raise an error instead of wrapping.
 */
#include "runtime/core/decimal.h"
#include "runtime/core/errors.h"

#include <gtest/gtest.h>

using pelmo::Decimal;

TEST(Decimal, SumOfTenthsIsExact) {
    Decimal a = Decimal::fromString("0.10"), b = Decimal::fromString("0.20");
    // The sum keeps the two places of its operands, so the text ends in a zero, yet it equals 0.3
    // with one place.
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
    // A tie moves away from zero on both sides: -2.345 gives -2.35. A value rounded to nothing
    // loses its sign, so -0.004 prints as 0.00, and 7 is padded to two places.
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::fromString(c.in).rounded(c.scale).toString(), c.out) << c.in;
}

TEST(Decimal, DivisionIsExactToEighteenPlaces) {
    EXPECT_EQ((Decimal(1) / Decimal(3)).toString(), "0.333333333333333333");
    EXPECT_EQ((Decimal(10) / Decimal(4)).toString(), "2.5");
    // Quotients drop their trailing zeros: 1.50 / 0.3 prints as 5, whatever places the operands
    // had.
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
    // The double sum is 0.30000000000000004, so the conversion has to drop the binary noise rather
    // than copy the digits.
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

namespace {
// Shifting 1 by 127 would overflow the signed type, so -2^126 is doubled instead. The largest
// value is found by adding one before negating, since 2^127 itself does not fit.
const pelmo::int128 kMin = -(pelmo::int128(1) << 126) * 2;  // the most negative mantissa
const pelmo::int128 kMax = -(kMin + 1);
}  // namespace

TEST(Decimal, ExtremeMantissasPrintAndParseBack) {
    struct Case {
        pelmo::int128 mant;
        int scale;
        const char* text;
    } cases[] = {
        {kMin, 0, "-170141183460469231731687303715884105728"},
        {kMax, 0, "170141183460469231731687303715884105727"},
        {kMin, 18, "-170141183460469231731.687303715884105728"},
        {-5, 18, "-0.000000000000000005"},
        {0, 2, "0.00"},
    };
    for (const auto& c : cases) {
        const Decimal d = Decimal::fromMantissa(c.mant, c.scale);
        EXPECT_EQ(d.toString(), c.text);
        const auto back = Decimal::parse(c.text);
        ASSERT_TRUE(back) << c.text;
        // Mantissa and scale are compared apart, since equality of values would not notice a
        // changed scale.
        EXPECT_EQ(back->mantissa(), c.mant) << c.text;
        EXPECT_EQ(back->scale(), c.scale) << c.text;
    }
}

TEST(Decimal, ArithmeticOfTheMostNegativeValueRaisesOverflow) {
    const Decimal min = Decimal::fromMantissa(kMin, 0);
    const Decimal max = Decimal::fromMantissa(kMax, 0);
    // The range has one more negative value than positive ones, so turning the sign of the minimum
    // has no result that fits.
    EXPECT_THROW(-min, pelmo::RuntimeError);
    EXPECT_THROW(min.abs(), pelmo::RuntimeError);
    EXPECT_THROW(min / Decimal(-1), pelmo::RuntimeError);
    EXPECT_THROW(min * Decimal(-1), pelmo::RuntimeError);
    EXPECT_THROW(min - Decimal(1), pelmo::RuntimeError);
    EXPECT_THROW(max + Decimal(1), pelmo::RuntimeError);
    // What fits still works at the edges.
    EXPECT_EQ(-max, min + Decimal(1));
    EXPECT_EQ((max / Decimal(-1)).mantissa(), -kMax);
    EXPECT_EQ((min / Decimal(1)).mantissa(), kMin);
    // -1 + 2^127 is just the maximum, so subtraction cannot simply negate its right side first:
    // that step alone would overflow.
    EXPECT_EQ((Decimal(-1) - min).mantissa(), kMax);
    EXPECT_EQ(Decimal::fromMantissa(kMin + 1, 0).abs().mantissa(), kMax);
}

TEST(Decimal, ComparesValuesThatCannotShareOneScale) {
    // Bringing the maximum to one place would multiply its mantissa by ten, past 128 bits, so the
    // comparison must be settled without a common scale.
    const Decimal max = Decimal::fromMantissa(kMax, 0), min = Decimal::fromMantissa(kMin, 0);
    const Decimal half = Decimal::fromString("0.5"), minusHalf = Decimal::fromString("-0.5");
    EXPECT_GT(max, half);
    EXPECT_LT(half, max);
    EXPECT_LT(min, minusHalf);
    EXPECT_GT(minusHalf, min);
    EXPECT_LT(min, max);
    EXPECT_EQ(Decimal::fromString("1.50"), Decimal::fromString("1.5"));
}

TEST(Decimal, ParseGivesNothingForNumbersBeyondTheRange) {
    for (const char* text :
         {"170141183460469231731687303715884105728", "-170141183460469231731687303715884105729",
          "1000000000000000000000000000000000000000", "12345678901234567890123456789012345678901.5"})
        EXPECT_FALSE(Decimal::parse(text)) << text;
    // fromString gives zero where parse gives nothing.
    EXPECT_EQ(Decimal::fromString("999999999999999999999999999999999999999999"), Decimal(0));
    // Places beyond eighteen are cut, not counted against the range.
    EXPECT_EQ(Decimal::parse("1.00000000000000000000000000000000000000000009")->toString(),
              "1.000000000000000000");
}

TEST(Decimal, MantissasEitherSideOfSixtyFourBitsMultiplyAndRoundAlike) {
    struct Case {
        const char* a;
        const char* b;
        const char* product;
    } products[] = {
        {"9223372036854775807", "2", "18446744073709551614"},
        {"9223372036854775808", "3", "27670116110564327424"},
        {"-9223372036854775808", "-9223372036854775808", "85070591730234615865843651857942052864"},
        {"4294967296.5", "4294967296.5", "18446744078004518912.25"},
    };
    // 2^63 - 1 times 2 no longer fits 64 signed bits. 4294967296.5 has the mantissa 42949672965,
    // whose square is past 64 bits too; the scales add up, so one place on each side gives two.
    for (const auto& c : products)
        EXPECT_EQ((Decimal::fromString(c.a) * Decimal::fromString(c.b)).toString(), c.product) << c.a;

    struct Rounding {
        const char* in;
        int scale;
        const char* out;
    } roundings[] = {
        {"9223372036854775.805", 2, "9223372036854775.81"},
        {"-9223372036854775.808", 2, "-9223372036854775.81"},
        {"92233720368547758.075", 2, "92233720368547758.08"},
        {"-92233720368547758.074", 2, "-92233720368547758.07"},
        {"922337203685477580.7", 0, "922337203685477581"},
    };
    // The mantissa of 9223372036854775.805 is two below 2^63 - 1, so adding 5 to round it would
    // already leave 64 signed bits.
    for (const auto& c : roundings)
        EXPECT_EQ(Decimal::fromString(c.in).rounded(c.scale).toString(), c.out) << c.in;

    // One scale: compared and summed on the mantissas.
    EXPECT_LT(Decimal::fromString("-0.01"), Decimal::fromString("0.00"));
    EXPECT_LT(Decimal::fromString("1.50"), Decimal::fromString("1.51"));
    EXPECT_EQ((Decimal::fromString("9223372036854775.807") + Decimal::fromString("0.001")).toString(),
              "9223372036854775.808");
}
