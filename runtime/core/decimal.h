#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace pelmo {

__extension__ typedef __int128 int128;

/// Exact decimal number: a 128-bit integer mantissa and a scale (digits after the point, 0..18).
/// No binary floating point takes part in any operation. Rounding is half away from zero.
/// Division by zero and overflow raise RuntimeError.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    Decimal() = default;
    Decimal(int v) : m_mant(v) {}        // NOLINT: implicit on purpose, money code reads naturally
    Decimal(long v) : m_mant(v) {}       // NOLINT
    Decimal(long long v) : m_mant(v) {}  // NOLINT

    /// Parses "12", "-0.30", "+1.5", " 7 ", "1e3" is refused. Returns nullopt for text that is no number.
    static std::optional<Decimal> parse(const QString& text);
    /// As parse(), but 0 for text that is no number.
    static Decimal fromString(const QString& text);
    /// From a binary double read off a database driver: taken through 15 significant digits, which
    /// gives back the decimal that was stored for every value with at most 15 digits.
    static Decimal fromDouble(double v);
    static Decimal fromMantissa(int128 mantissa, int scale);
    /// As fromMantissa() for a scale known to be in 0..kMaxScale.
    static Decimal fromParts(int128 mantissa, int scale) {
        Decimal d;
        d.m_mant = mantissa;
        d.m_scale = scale;
        return d;
    }

    int scale() const { return m_scale; }
    int128 mantissa() const { return m_mant; }
    bool isZero() const { return m_mant == 0; }
    bool isNegative() const { return m_mant < 0; }

    /// Rounded half away from zero to `scale` places; a larger scale pads with zeros.
    Decimal rounded(int scale) const;
    /// Cut (towards zero) to `scale` places.
    Decimal truncated(int scale) const;
    /// The same value with trailing zeros after the point removed.
    Decimal normalized() const;
    /// Smallest integer not below the value.
    Decimal ceiling() const;
    /// Largest integer not above the value.
    Decimal floor() const;
    Decimal abs() const;

    /// Plain digits: "-12.30" keeps the scale; no exponent, no grouping.
    QString toString() const;
    /// The digits of toString() in ASCII at the end of `buf`, without allocating; returns where they start.
    char* toChars(char (&buf)[64]) const;
    /// Fixed number of places, rounded half away from zero.
    QString toString(int places) const;
    /// Only for display or a driver that needs it; never for a stored amount.
    double toDouble() const;
    /// Integer part (towards zero); RuntimeError when it does not fit.
    long long toLongLong() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    /// Exact to 18 places, rounded half away from zero, trailing zeros removed.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    int128 m_mant = 0;
    int m_scale = 0;
};

}  // namespace pelmo
