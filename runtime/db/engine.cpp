#include "runtime/db/engine.h"

#include "runtime/core/errors.h"

#include <cmath>

namespace pelmo::db {

QString textFromUtf8(const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    return QString::fromUtf8(data, size);
}

QByteArray boundText(const Value& v) {
    const QString& s = *v.text();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    QByteArray out = QStringView(s).left(n).toUtf8();
    if (out.isNull()) out = QByteArray("", 0);
    return out;
}

std::optional<Decimal> decimalFromText(const char* data, qsizetype size) {
    qsizetype i = 0;
    while (i < size && data[i] == ' ') ++i;
    while (size > i && data[size - 1] == ' ') --size;
    bool neg = false;
    if (i < size && (data[i] == '-' || data[i] == '+')) neg = data[i++] == '-';
    int128 mant = 0;
    int scale = 0, significant = 0, digits = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        // Places beyond the decimal's reach are cut, as Decimal::parse cuts them.
        if (point && scale >= Decimal::kMaxScale) continue;
        if (significant > 0 || c != '0') ++significant;
        if (significant > 38) return std::nullopt;
        mant = mant * 10 + (c - '0');
        if (point) ++scale;
    }
    if (digits == 0) return std::nullopt;
    return Decimal::fromMantissa(neg ? -mant : mant, scale);
}

std::optional<Decimal> decimalFromDouble(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    try {
        return Decimal::fromDouble(v);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

QString unreadableValue(const QString& table, const QString& column, const QString& what) {
    const QString where = table.isEmpty() ? QStringLiteral("列 %1").arg(column)
                                          : QStringLiteral("表 %1 列 %2").arg(table, column);
    return QStringLiteral("%1 的值无法读取: %2").arg(where, what);
}

}  // namespace pelmo::db
