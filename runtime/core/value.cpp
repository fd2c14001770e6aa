#include "runtime/core/value.h"

#include "runtime/core/gbk.h"

#include <cstring>

namespace pelmo {

void Value::setTextUtf8(const char* data, qsizetype size) {
    if (!setTextUtf8InPlace(data, size)) setText(QString::fromUtf8(data, size));
}

bool Value::takeUtf8InPlace(const char* data, qsizetype size) {
    // Room enough from where the text starts (a text of a shared block starts within it), in an allocation
    // not much larger: a text that shares a block with others keeps all of it once it is the last
    // (db::TextRoom), and must not keep it for the texts read over it.
    const QString::DataPointer& room = m_s.data_ptr();
    if (room.constAllocatedCapacity() - room.freeSpaceAtBegin() < size ||
        room.constAllocatedCapacity() > 2 * size + 16)
        return false;
    // Eight bytes at a time: the values read this way are short.
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        high |= w;
    }
    for (; i < size; ++i) high |= uchar(data[i]);
    if (high & 0x8080808080808080ull) return false;
    // What resize() does to an unshared text of room enough, without the call.
    QString::DataPointer& d = m_s.data_ptr();
    char16_t* out = d.data();
    for (i = 0; i < size; ++i) out[i] = char16_t(uchar(data[i]));
    out[size] = u'\0';
    d.size = size;
    return true;
}

QString Value::toString() const {
    switch (type()) {
        case Type::Null:
            return QString();
        case Type::Text:
            return m_s;
        case Type::Int:
            return QString::number(m_i);
        case Type::Dec:
            return decimal().toString();
    }
    return QString();
}

long long Value::toInt() const {
    switch (type()) {
        case Type::Null:
            return 0;
        case Type::Text:
            return Decimal::fromString(m_s).toLongLong();
        case Type::Int:
            return m_i;
        case Type::Dec:
            return decimal().toLongLong();
    }
    return 0;
}

Decimal Value::toDecimal() const {
    switch (type()) {
        case Type::Null:
            return Decimal();
        case Type::Text:
            return Decimal::fromString(m_s);
        case Type::Int:
            return Decimal(m_i);
        case Type::Dec:
            return decimal();
    }
    return Decimal();
}

bool Value::operator==(const Value& o) const {
    if (m_type == o.m_type) {
        switch (m_type) {
            case Type::Null:
                return true;
            case Type::Text:
                return m_s == o.m_s;
            case Type::Int:
                return m_i == o.m_i;
            case Type::Dec:
                return decimal() == o.decimal();
        }
    }
    return isNumber() && o.isNumber() && toDecimal() == o.toDecimal();
}

int Value::compare(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    if (a.isNumber() && b.isNumber()) {
        auto c = a.toDecimal() <=> b.toDecimal();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isNumber() != b.isNumber()) {
        // Mixed: numbers compare to text by value when the text is a number, else as text.
        auto da = a.isNumber() ? std::optional<Decimal>(a.toDecimal()) : Decimal::parse(a.toString());
        auto db = b.isNumber() ? std::optional<Decimal>(b.toDecimal()) : Decimal::parse(b.toString());
        if (da && db) {
            auto c = *da <=> *db;
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    if (a.isText() && b.isText()) return gbk::compare(*a.text(), *b.text());
    return gbk::compare(a.toString(), b.toString());
}

QString toDebugString(const Value& v) {
    if (v.isNull()) return QStringLiteral("<null>");
    if (v.isText()) return u'"' + v.toString() + u'"';
    return v.toString();
}

}  // namespace pelmo
