#pragma once

#include "runtime/core/decimal.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <variant>

namespace pelmo {

/// A value of the system: null, text, integer or exact decimal. Dates and times are text
/// ("yyyymmdd", "hh:mm:ss"). Null and empty text are different values.
class Value {
public:
    enum class Type { Null, Text, Int, Dec };

    Value() = default;
    Value(const QString& s) : m_v(s) {}                  // NOLINT: values are written as literals everywhere
    Value(const char* s) : m_v(QString::fromUtf8(s)) {}  // NOLINT
    Value(const char16_t* s) : m_v(QString::fromUtf16(s)) {}  // NOLINT
    Value(int i) : m_v(static_cast<long long>(i)) {}          // NOLINT
    Value(long i) : m_v(static_cast<long long>(i)) {}         // NOLINT
    Value(long long i) : m_v(i) {}                            // NOLINT
    Value(const Decimal& d) : m_v(d) {}                       // NOLINT

    static Value null() { return Value(); }

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    bool isText() const { return m_v.index() == 1; }
    bool isNumber() const { return m_v.index() == 2 || m_v.index() == 3; }
    /// Null or empty text.
    bool isNullOrEmpty() const { return isNull() || (isText() && std::get<QString>(m_v).isEmpty()); }

    /// Text form: null gives "", a decimal its plain digits, an integer its digits.
    QString toString() const;
    /// Integer: a decimal is cut towards zero, text is parsed (0 when it is no number), null gives 0.
    long long toInt() const;
    /// Decimal: text is parsed (0 when it is no number), null gives 0.
    Decimal toDecimal() const;

    const QString* text() const { return std::get_if<QString>(&m_v); }

    /// Same type and value; two nulls are equal; an Int and a Dec of one value are equal.
    bool operator==(const Value& o) const;
    /// Ordering used by sorts: null first, numbers by value, text in GBK byte order (gbk::compare).
    static int compare(const Value& a, const Value& b);

private:
    std::variant<std::monostate, QString, long long, Decimal> m_v;
};

using Values = QList<Value>;

QString toDebugString(const Value& v);

}  // namespace pelmo

Q_DECLARE_METATYPE(pelmo::Value)
