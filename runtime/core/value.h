#pragma once

#include "runtime/core/decimal.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <cstring>
#include <new>
#include <utility>

namespace pelmo {

/// A value of the system: null, text, integer or exact decimal. Dates and times are text
/// ("yyyymmdd", "hh:mm:ss"). Null and empty text are different values.
class Value {
public:
    enum class Type : quint8 { Null, Text, Int, Dec };

    // A null value is all zero bytes, written in two steps (its members one by one take four).
    Value() noexcept { std::memset(static_cast<void*>(this), 0, sizeof(Value)); }
    Value(const QString& s) : m_type(Type::Text) { new (&m_s) QString(s); }  // NOLINT: values are literals
    Value(QString&& s) noexcept : m_type(Type::Text) { new (&m_s) QString(std::move(s)); }  // NOLINT
    Value(const char* s) : Value(QString::fromUtf8(s)) {}                                   // NOLINT
    Value(const char16_t* s) : Value(QString::fromUtf16(s)) {}                              // NOLINT
    Value(int i) noexcept : Value(static_cast<long long>(i)) {}                             // NOLINT
    Value(long i) noexcept : Value(static_cast<long long>(i)) {}                            // NOLINT
    Value(long long i) noexcept : m_raw{quint64(i), 0, 0}, m_type(Type::Int) {}             // NOLINT
    Value(const Decimal& d) noexcept : m_raw{}, m_type(Type::Dec) { setParts(d); }          // NOLINT

    Value(const Value& o) : m_type(o.m_type) { copyFrom(o); }
    Value(Value&& o) noexcept : m_type(o.m_type) { moveFrom(o); }
    Value& operator=(const Value& o) {
        if (this == &o) return *this;
        if (m_type == Type::Text && o.m_type == Type::Text) {
            m_s = o.m_s;
            return *this;
        }
        clear();
        m_type = o.m_type;
        copyFrom(o);
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        if (m_type == Type::Text && o.m_type == Type::Text) {
            m_s.swap(o.m_s);  // the text replaced goes with the moved-from value
            return *this;
        }
        clear();
        m_type = o.m_type;
        moveFrom(o);
        return *this;
    }
    ~Value() { clear(); }

    static Value null() { return Value(); }

    /// Replace the value in place, without a temporary Value (the reading of many rows).
    void setNull() noexcept { clear(); }
    void setText(QString&& s) noexcept {
        if (m_type == Type::Text) {
            m_s = std::move(s);
            return;
        }
        new (&m_s) QString(std::move(s));
        m_type = Type::Text;
    }
    /// Text from UTF-8 bytes; an unshared text of room enough (in an allocation not much larger than the
    /// bytes) takes plain ASCII in place, without making another (a retrieve reading over the rows it
    /// replaces).
    void setTextUtf8(const char* data, qsizetype size);
    /// As setTextUtf8() where the value's text takes the bytes in place; false, the value as it was,
    /// where another text is to be made.
    bool setTextUtf8InPlace(const char* data, qsizetype size) {
        return m_type == Type::Text && m_s.isDetached() && takeUtf8InPlace(data, size);
    }
    void setInt(long long i) noexcept {
        clear();
        m_i = i;
        m_type = Type::Int;
    }
    void setDecimal(const Decimal& d) noexcept {
        clear();
        setParts(d);
        m_type = Type::Dec;
    }

    Type type() const { return m_type; }
    /// A decimal of `scale` places (the mantissa aside), without making the Decimal.
    bool isDecimalOfScale(int scale) const { return m_type == Type::Dec && m_scale == scale; }
    bool isNull() const { return m_type == Type::Null; }
    bool isText() const { return m_type == Type::Text; }
    bool isNumber() const { return m_type == Type::Int || m_type == Type::Dec; }
    /// Null or empty text.
    bool isNullOrEmpty() const { return isNull() || (isText() && m_s.isEmpty()); }

    /// Text form: null gives "", a decimal its plain digits, an integer its digits.
    QString toString() const;
    /// Integer: a decimal is cut towards zero, text is parsed (0 when it is no number), null gives 0.
    long long toInt() const;
    /// Decimal: text is parsed (0 when it is no number), null gives 0.
    Decimal toDecimal() const;

    const QString* text() const { return m_type == Type::Text ? &m_s : nullptr; }

    /// Same type and value; two nulls are equal; an Int and a Dec of one value are equal.
    bool operator==(const Value& o) const;
    /// Ordering used by sorts: null first, numbers by value, text in GBK byte order (gbk::compare).
    static int compare(const Value& a, const Value& b);

private:
    bool takeUtf8InPlace(const char* data, qsizetype size);
    // A decimal's mantissa in two halves, so a value takes 32 bytes with the alignment of a pointer.
    struct Mantissa {
        quint64 lo;
        qint64 hi;
    };
    void setParts(const Decimal& d) noexcept {
        const int128 m = d.mantissa();
        m_m = {quint64(m), qint64(m >> 64)};
        m_scale = d.scale();
    }
    Decimal decimal() const {
        return Decimal::fromParts(int128(m_m.hi) * (int128(1) << 64) + int128(m_m.lo), m_scale);
    }
    void clear() noexcept {
        if (m_type == Type::Text) m_s.~QString();
        m_type = Type::Null;
    }
    // Into a value whose type is already that of `o`, holding nothing yet.
    void copyFrom(const Value& o) {
        switch (m_type) {
            case Type::Text:
                new (&m_s) QString(o.m_s);
                break;
            case Type::Int:
                m_i = o.m_i;
                break;
            case Type::Dec:
                m_m = o.m_m;
                m_scale = o.m_scale;
                break;
            case Type::Null:
                break;
        }
    }
    void moveFrom(Value& o) noexcept {
        if (m_type == Type::Text)
            new (&m_s) QString(std::move(o.m_s));
        else
            copyFrom(o);
    }

    union {
        QString m_s;
        long long m_i;
        Mantissa m_m;
        quint64 m_raw[3];  // all of it, zero in a null value
    };
    qint32 m_scale = 0;
    Type m_type = Type::Null;
};

static_assert(sizeof(Value) == 32);

using Values = QList<Value>;

QString toDebugString(const Value& v);

}  // namespace pelmo

// A value holds nothing that points into itself: lists move it as bytes.
Q_DECLARE_TYPEINFO(pelmo::Value, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(pelmo::Value)
