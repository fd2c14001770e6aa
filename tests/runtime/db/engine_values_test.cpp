// A float an engine stored reads as the decimal of its 15 significant digits, places and all, however
// many places it has and whichever way the digits are found.
#include "runtime/db/engine.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

using namespace pelmo;

namespace {

// The ordinary run checks a fixed number of floats from a fixed seed; RC_PARAMS set outside chooses others.
const bool kFixedRun = [] {
    if (qEnvironmentVariableIsEmpty("RC_PARAMS")) qputenv("RC_PARAMS", "seed=7401 max_success=2000");
    return true;
}();

// The float printed with 15 significant digits, as a decimal without trailing zeros.
std::optional<Decimal> printed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    char* e = std::strchr(buf, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    if (e) *e = 0;
    const auto d = Decimal::parse(QString::fromLatin1(buf));
    if (!d) return std::nullopt;
    return Decimal::fromMantissa(d->mantissa(), d->scale() - exponent).normalized();
}

void expectSameDigits(double v) {
    const auto want = printed(v);
    ASSERT_TRUE(want) << v;
    const auto got = db::decimalFromDouble(v);
    ASSERT_TRUE(got) << v;
    EXPECT_EQ(got->toString(), want->toString()) << v;
}

TEST(EngineValues, FloatsReadAsTheirFifteenDigits) {
    for (double v : {0.0, -0.0, 1.0, -7.0, 0.1, 0.1 + 0.2, 1.005, 2.675, 0.000001, 0.0000015, 123456.78,
                     999999999999999.0, 99999999.999999, -0.25, 1.0 / 3.0, 1234.5678901, 5e-7})
        expectSameDigits(v);
}

RC_GTEST_PROP(EngineValues, ADecimalOfUpToFifteenDigitsStoredAsAFloatReadsBackWithItsDigits, ()) {
    const auto m = *rc::gen::inRange<long long>(-999999999999999LL, 1000000000000000LL);
    const int places = *rc::gen::inRange(0, 10);
    const double v = double(m) / std::pow(10.0, places);
    const auto want = printed(v);
    RC_PRE(want.has_value());
    const auto got = db::decimalFromDouble(v);
    RC_ASSERT(got.has_value());
    RC_ASSERT(got->toString() == want->toString());
}

RC_GTEST_PROP(EngineValues, AnyBinaryFractionReadsAsItsFifteenDigits, ()) {
    const auto m = *rc::gen::inRange<long long>(-(1LL << 53), 1LL << 53);
    const int shift = *rc::gen::inRange(0, 64);
    const double v = std::ldexp(double(m), -shift);
    const auto want = printed(v);
    RC_PRE(want.has_value());
    const auto got = db::decimalFromDouble(v);
    RC_ASSERT(got.has_value());
    RC_ASSERT(got->toString() == want->toString());
}

}  // namespace

namespace {

// What a column of `places` places keeps of a float read at those places: the float's fifteen digits,
// at the column's places where they have no more, else as they are (the column rounds them).
struct PlacesCase {
    double v;
    int places;
    const char* read;  // nullptr: not readable
};

}  // namespace

TEST(EngineValues, AFloatReadAtAColumnsPlacesKeepsItsFifteenDigits) {
    const PlacesCase cases[] = {
        {4.35, 2, "4.35"},  // 4.35 * 100 is 434.99999999999994
        {1.5, 2, "1.50"},
        {2.0, 2, "2.00"},
        {-0.0, 2, "0.00"},
        {-123.45, 2, "-123.45"},
        {0.07, 2, "0.07"},
        {9999999999.99, 2, "9999999999.99"},
        {0.1 + 0.2, 2, "0.3"},  // 0.30000000000000004: more places, read as its fifteen digits
        {1.005, 2, "1.005"},
        {2.675, 2, "2.675"},
        {0.125, 2, "0.125"},
        {12345678901234.5, 2, "12345678901234.5"},  // its digits at two places pass 10^15
        {3.0, 0, "3"},
        {2.5, 0, "2.5"},
        {0.000001, 6, "0.000001"},
        {1.0, 6, "1.000000"},
        {1.25, 7, "1.25"},  // places the fast reading does not take
        {1.25, -1, "1.25"},
        {std::nan(""), 2, nullptr},
        {HUGE_VAL, 2, nullptr},
    };
    for (const PlacesCase& c : cases) {
        const auto got = db::decimalFromDouble(c.v, c.places);
        if (!c.read) {
            EXPECT_FALSE(got) << c.v;
            continue;
        }
        ASSERT_TRUE(got) << c.v;
        EXPECT_EQ(got->toString().toStdString(), c.read) << c.v << " at " << c.places;
    }
}

RC_GTEST_PROP(EngineValues, AFloatReadAtAnyPlacesIsItsFifteenDigitsAtThosePlacesOrAsTheyAre, ()) {
    const bool decimal = *rc::gen::arbitrary<bool>();
    const auto m = decimal ? *rc::gen::inRange<long long>(-999999999999999LL, 1000000000000000LL)
                           : *rc::gen::inRange<long long>(-(1LL << 53), 1LL << 53);
    const int shift = decimal ? *rc::gen::inRange(0, 10) : *rc::gen::inRange(0, 64);
    const double v = decimal ? double(m) / std::pow(10.0, shift) : std::ldexp(double(m), -shift);
    const int places = *rc::gen::inRange(-1, 9);
    const auto want = printed(v);
    RC_PRE(want.has_value());
    const auto got = db::decimalFromDouble(v, places);
    RC_ASSERT(got.has_value());
    RC_ASSERT(*got == *want);
    // At the places, or the digits as they are.
    RC_ASSERT(got->scale() == places || got->toString() == want->toString());
    // A decimal of no more places (0..6) that stays below 10^15 there is found at those places.
    if (decimal && shift <= places && places <= 6) {
        int128 digits = m < 0 ? -int128(m) : int128(m);
        for (int k = shift; k < places; ++k) digits *= 10;
        if (digits < int128(1000000000000000LL)) RC_ASSERT(got->scale() == places);
    }
}

TEST(EngineValues, DecimalTextsReadAsTheirDigits) {
    struct Case {
        const char* text;
        const char* read;  // nullptr: no number
    };
    const Case cases[] = {
        {"123.25", "123.25"},
        {"-0.50", "-0.50"},
        {" 7 ", "7"},
        {"+1.5", "1.5"},
        {"1.", "1"},
        {".5", "0.5"},
        {"007", "7"},
        {"0.000", "0.000"},
        {"-0.00", "0.00"},
        {"123456789012345678", "123456789012345678"},    // 18 digits, in 64 bits
        {"1234567890123456789", "1234567890123456789"},  // the 19th goes on in 128
        {"12345678901234567.89", "12345678901234567.89"},
        {"99999999999999999.9", "99999999999999999.9"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
        {"999999999999999999999999999999999999999", nullptr},  // 39 digits
        {"0000000000000000000001", "1"},
        {"0.1234567890123456789", "0.123456789012345678"},  // places beyond 18 cut
        {"1.1234567890123456789012", "1.123456789012345678"},
        {"", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"1.2.3", nullptr},
        {"12345678901234567890.1.2", nullptr},
        {"1e3", nullptr},
        {"12a", nullptr},
        {"--1", nullptr},
        {"1 2", nullptr},
        // Up to eight bytes after the sign are read eight at a time.
        {"1234.567", "1234.567"},
        {"-9999.99", "-9999.99"},
        {"12345678", "12345678"},
        {"1234567.", "1234567"},
        {".1234567", "0.1234567"},
        {"-.5", "-0.5"},
        {"00000000", "0"},
        {"0.000000", "0.000000"},
        {"99", "99"},
        {"1.2.", nullptr},
        {"12.3a", nullptr},
        {"12/3", nullptr},
        {"12:3", nullptr},
        {"..", nullptr},
        {"-1.", "-1"},
        {"123456789", "123456789"},  // nine: one at a time
        {"1234.5678", "1234.5678"},
    };
    for (const Case& c : cases) {
        const auto got = db::decimalFromText(c.text, qsizetype(std::strlen(c.text)));
        if (!c.read) {
            EXPECT_FALSE(got) << c.text;
            continue;
        }
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->toString().toStdString(), c.read) << c.text;
    }
}

// The digits read eight at a time read as those read one at a time, of any text.
RC_GTEST_PROP(EngineValues, ADecimalTextReadsAsItsDigitsOneAtATimeRead, ()) {
    const auto text =
        *rc::gen::container<std::string>(*rc::gen::inRange<size_t>(0, 22),
                                         rc::gen::oneOf(rc::gen::inRange('0', char('9' + 1)),
                                                        rc::gen::element('.', '-', '+', ' ', 'e', '/', ':')));
    const auto got = db::decimalFromText(text.data(), qsizetype(text.size()));
    const auto want = db::decimalFromAnyText(text.data(), qsizetype(text.size()));
    RC_ASSERT(got.has_value() == want.has_value());
    if (got) {
        RC_ASSERT(got->mantissa() == want->mantissa());
        RC_ASSERT(got->scale() == want->scale());
    }
}

// The nearest integer of a float found without a call is std::nearbyint()'s, sign and all.
RC_GTEST_PROP(EngineValues, TheNearestIntegerIsTheLibrarys, ()) {
    const int kind = *rc::gen::inRange(0, 3);
    const double v =
        kind == 0   ? std::ldexp(double(*rc::gen::inRange<long long>(-(1LL << 53), 1LL << 53)),
                                 -*rc::gen::inRange(0, 64))
        : kind == 1 ? double(*rc::gen::inRange<long long>(-999999999999999LL, 1000000000000000LL)) /
                          std::pow(10.0, *rc::gen::inRange(0, 7)) * std::pow(10.0, *rc::gen::inRange(0, 7))
                    : std::bit_cast<double>(*rc::gen::arbitrary<quint64>());
    const double got = db::nearestInteger(v), want = std::nearbyint(v);
    if (std::isnan(want)) {
        RC_ASSERT(std::isnan(got));
    } else {
        RC_ASSERT(std::bit_cast<quint64>(got) == std::bit_cast<quint64>(want));
    }
}

TEST(EngineValues, TheNearestIntegerOfHalvesIsEven) {
    for (const auto& [v, want] : {std::pair{0.5, 0.0},
                                  {1.5, 2.0},
                                  {2.5, 2.0},
                                  {-0.5, -0.0},
                                  {-1.5, -2.0},
                                  {-2.5, -2.0},
                                  {4503599627370495.5, 4503599627370496.0},
                                  {4503599627370497.0, 4503599627370497.0},
                                  {-0.0, -0.0},
                                  {0.49999999999999994, 0.0}})
        EXPECT_EQ(std::bit_cast<quint64>(db::nearestInteger(v)), std::bit_cast<quint64>(want)) << v;
}
