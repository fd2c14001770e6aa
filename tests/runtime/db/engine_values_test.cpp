// A float an engine stored reads as the decimal of its 15 significant digits, places and all, however
// many places it has and whichever way the digits are found.
#include "runtime/db/engine.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
