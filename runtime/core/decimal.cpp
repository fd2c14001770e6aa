#include "runtime/core/decimal.h"

#include "runtime/core/errors.h"

#include <array>
#include <cmath>

namespace pelmo {

namespace {

constexpr int kPowers = 39;  // 10^38 is the largest power of ten an int128 holds

constexpr auto kPow10 = [] {
    std::array<int128, kPowers> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

int128 pow10(int n) {
    if (n >= 0 && n < kPowers) return kPow10[size_t(n)];
    int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

[[noreturn]] void overflow() { throw RuntimeError(QStringLiteral("数值溢出")); }

// A mantissa of 64 bits: the product of two of them fits, their quotient needs no wide division.
bool fits64(int128 v) { return v == int128(static_cast<int64_t>(v)); }

int128 mulChecked(int128 a, int128 b) {
    if (fits64(a) && fits64(b)) return a * b;
    int128 r;
    if (__builtin_mul_overflow(a, b, &r)) overflow();
    return r;
}

int128 addChecked(int128 a, int128 b) {
    int128 r;
    if (__builtin_add_overflow(a, b, &r)) overflow();
    return r;
}

int128 subChecked(int128 a, int128 b) {
    int128 r;
    if (__builtin_sub_overflow(a, b, &r)) overflow();
    return r;
}

// The most negative mantissa has no positive twin: negating it overflows.
int128 negChecked(int128 a) { return subChecked(0, a); }

__extension__ typedef unsigned __int128 uint128;

// |a| without overflow, also for the most negative mantissa.
uint128 magnitude(int128 a) { return a < 0 ? uint128(0) - uint128(a) : uint128(a); }

// a / b rounded half away from zero.
int128 divRound(int128 a, int128 b) {
    if (b == -1) return negChecked(a);  // the one quotient that does not fit
    int128 q, r;
    if (fits64(a) && fits64(b)) {
        q = static_cast<int64_t>(a) / static_cast<int64_t>(b);
        r = static_cast<int64_t>(a) % static_cast<int64_t>(b);
    } else {
        q = a / b;
        r = a % b;
    }
    if (r != 0) {
        const uint128 ar = magnitude(r), ab = magnitude(b);
        if (ar >= ab - ar) q += ((a < 0) != (b < 0)) ? -1 : 1;
    }
    return q;
}

// Both mantissas brought to the larger scale.
void align(const Decimal& a, const Decimal& b, int128& ma, int128& mb, int& scale) {
    scale = std::max(a.scale(), b.scale());
    if (a.scale() == b.scale()) {
        ma = a.mantissa();
        mb = b.mantissa();
        return;
    }
    ma = mulChecked(a.mantissa(), pow10(scale - a.scale()));
    mb = mulChecked(b.mantissa(), pow10(scale - b.scale()));
}

}  // namespace

Decimal Decimal::fromMantissa(int128 mantissa, int scale) {
    Decimal d;
    if (scale < 0) {
        d.m_mant = mulChecked(mantissa, pow10(-scale));
        d.m_scale = 0;
    } else if (scale > kMaxScale) {
        d.m_mant = divRound(mantissa, pow10(scale - kMaxScale));
        d.m_scale = kMaxScale;
    } else {
        d.m_mant = mantissa;
        d.m_scale = scale;
    }
    return d;
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool neg = false;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        ++i;
    }
    // Digits are gathered as a negative number: the negative range is one larger, so the most negative
    // mantissa reads back too.
    int128 mant = 0;
    int scale = 0;
    bool point = false;
    bool fits = true;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        ++digits;
        if (point) {
            if (scale >= kMaxScale) {
                continue;  // beyond 18 places: dropped (cut, as the column scales are far smaller)
            }
            ++scale;
        }
        fits = fits && !__builtin_mul_overflow(mant, 10, &mant) &&
               !__builtin_sub_overflow(mant, int128(c.unicode() - u'0'), &mant);
    }
    if (digits == 0 || !fits) return std::nullopt;
    if (!neg && __builtin_sub_overflow(int128(0), mant, &mant)) return std::nullopt;
    return fromMantissa(mant, scale);
}

Decimal Decimal::fromString(const QString& text) { return parse(text).value_or(Decimal()); }

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) overflow();
    // 15 significant digits undo the binary representation of what was stored as a decimal.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(u'e') || s.contains(u'E')) s = QString::number(v, 'f', kMaxScale);
    return fromString(s).normalized();
}

Decimal Decimal::rounded(int scale) const {
    scale = std::clamp(scale, 0, kMaxScale);
    if (scale == m_scale) return *this;
    if (scale >= m_scale) return fromMantissa(mulChecked(m_mant, pow10(scale - m_scale)), scale);
    return fromMantissa(divRound(m_mant, pow10(m_scale - scale)), scale);
}

Decimal Decimal::truncated(int scale) const {
    scale = std::clamp(scale, 0, kMaxScale);
    if (scale >= m_scale) return *this;
    return fromMantissa(m_mant / pow10(m_scale - scale), scale);
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.m_scale > 0 && d.m_mant % 10 == 0) {
        d.m_mant /= 10;
        --d.m_scale;
        // Once the mantissa fits 64 bits, go on in 64-bit steps: 128-bit division is far slower.
        if (d.m_mant >= INT64_MIN && d.m_mant <= INT64_MAX) {
            long long m = static_cast<long long>(d.m_mant);
            while (d.m_scale > 0 && m % 10 == 0) {
                m /= 10;
                --d.m_scale;
            }
            d.m_mant = m;
            break;
        }
    }
    return d;
}

Decimal Decimal::floor() const {
    Decimal t = truncated(0);
    if (t > *this) t -= 1;
    return t;
}

Decimal Decimal::ceiling() const {
    Decimal t = truncated(0);
    if (t < *this) t += 1;
    return t;
}

Decimal Decimal::abs() const { return m_mant < 0 ? -*this : *this; }

char* Decimal::toChars(char (&buf)[64]) const {
    // 39 digits at most, a point, a sign and the zeros before the first digit of a small fraction.
    char* const end = buf + std::size(buf);
    char* p = end;
    uint128 m = magnitude(m_mant);
    int n = 0;
    do {
        *--p = char('0' + int(m % 10));
        m /= 10;
        ++n;
    } while (m != 0 || n <= m_scale);
    if (m_scale > 0) {
        // The integer digits move one place left to make room for the point.
        char* const point = end - m_scale;
        std::copy(p, point, p - 1);
        --p;
        *(point - 1) = '.';
    }
    if (m_mant < 0) *--p = '-';
    return p;
}

QString Decimal::toString() const {
    char buf[64];
    const char* p = toChars(buf);
    return QString::fromLatin1(p, std::end(buf) - p);
}

QString Decimal::toString(int places) const { return rounded(places).toString(); }

double Decimal::toDouble() const { return toString().toDouble(); }

long long Decimal::toLongLong() const {
    int128 t = truncated(0).m_mant;
    if (t > INT64_MAX || t < INT64_MIN) overflow();
    return static_cast<long long>(t);
}

Decimal Decimal::operator-() const { return fromMantissa(negChecked(m_mant), m_scale); }

Decimal Decimal::operator+(const Decimal& o) const {
    // The larger of two valid scales: no range check needed.
    Decimal d;
    int128 a, b;
    align(*this, o, a, b, d.m_scale);
    d.m_mant = addChecked(a, b);
    return d;
}

Decimal Decimal::operator-(const Decimal& o) const {
    // The larger of two valid scales: no range check needed.
    Decimal d;
    int128 a, b;
    align(*this, o, a, b, d.m_scale);
    d.m_mant = subChecked(a, b);
    return d;
}

Decimal Decimal::operator*(const Decimal& o) const {
    int s = m_scale + o.m_scale;
    int128 r;
    if (fits64(m_mant) && fits64(o.m_mant)) return fromMantissa(m_mant * o.m_mant, s);
    if (!__builtin_mul_overflow(m_mant, o.m_mant, &r)) return fromMantissa(r, s);
    // Too wide: drop places from the operands first, then multiply.
    Decimal a = normalized(), b = o.normalized();
    if (__builtin_mul_overflow(a.m_mant, b.m_mant, &r)) overflow();
    return fromMantissa(r, a.m_scale + b.m_scale);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.m_mant == 0) throw RuntimeError(QStringLiteral("除数为零"));
    // (a / 10^sa) / (b / 10^sb) = (a * 10^(sb + 18 - sa) / b) / 10^18
    Decimal a = normalized(), b = o.normalized();
    int shift = b.m_scale + kMaxScale - a.m_scale;
    int128 num = a.m_mant;
    int resultScale = kMaxScale;
    // Scale the numerator up as far as it fits, lowering the result's places when it does not.
    while (shift > 0) {
        int128 next;
        if (__builtin_mul_overflow(num, int128(10), &next)) break;
        num = next;
        --shift;
    }
    resultScale -= shift;
    return fromMantissa(divRound(num, b.m_mant), resultScale).normalized();
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if ((m_mant < 0) != (o.m_mant < 0))
        return m_mant < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    if (m_scale == o.m_scale) return m_mant <=> o.m_mant;
    // Same sign: the one with fewer places is raised to the other's; when that overflows it is the larger
    // in magnitude.
    const int s = std::max(m_scale, o.m_scale);
    int128 a, b;
    const bool aWide = __builtin_mul_overflow(m_mant, pow10(s - m_scale), &a);
    const bool bWide = __builtin_mul_overflow(o.m_mant, pow10(s - o.m_scale), &b);
    if (aWide || bWide) {
        const bool aBigger = aWide;  // both cannot overflow: one of them keeps its own scale
        return (aBigger != (m_mant < 0)) ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return a <=> b;
}

}  // namespace pelmo
