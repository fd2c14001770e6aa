#include "runtime/db/engine.h"

#include "runtime/core/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace pelmo::db {

QString textFromUtf8(const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    return QString::fromUtf8(data, size);
}

QString TextColumn::text(const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    if (size > kMaxBytes || m_plain > 0) {
        if (size <= kMaxBytes) --m_plain;
        return QString::fromUtf8(data, size);
    }
    return lookUp(data, size);
}

void TextColumn::read(Value& out, const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    if (size > kMaxBytes || m_plain > 0) {
        if (size <= kMaxBytes) --m_plain;
        out.setTextUtf8(data, size);
        return;
    }
    out.setText(lookUp(data, size));
}

QString TextColumn::lookUp(const char* data, qsizetype size) {
    // A cheap hash of the length and the first and last eight bytes: a clash only costs a miss.
    quint64 head = 0, tail = 0;
    std::memcpy(&head, data, size_t(std::min<qsizetype>(size, 8)));
    if (size > 8) std::memcpy(&tail, data + size - 8, 8);
    const quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(size);
    if (!m_slots) m_slots = std::make_unique<Slot[]>(kSlots);
    Slot& s = m_slots[(h >> 56) % kSlots];
    if (++m_seen == kWindow) {
        // Few values met again: the look-up costs more than it saves, for a while.
        if (m_met * 8 < kWindow) m_plain = kSkip;
        m_seen = m_met = 0;
    }
    if (s.size == size && std::memcmp(s.bytes, data, size_t(size)) == 0) {
        ++m_met;
        return s.text;
    }
    s.size = qint8(size);
    std::memcpy(s.bytes, data, size_t(size));
    s.text = QString::fromUtf8(data, size);
    return s.text;
}

namespace {

// The length of a bound text without its trailing blanks.
qsizetype trimmedLength(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return n;
}

}  // namespace

QByteArray boundText(const Value& v) {
    const QString& s = *v.text();
    QByteArray out = QStringView(s).left(trimmedLength(s)).toUtf8();
    if (out.isNull()) out = QByteArray("", 0);
    return out;
}

void appendBoundText(std::string& out, const Value& v) {
    const QString& s = *v.text();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = trimmedLength(s);
    // Written in place: a UTF-16 unit takes at most three bytes (a pair of them four).
    const size_t from = out.size();
    out.resize(from + size_t(n) * 3);
    char* o = out.data() + from;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;  // a half of a pair, as toUtf8() writes it
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                *o++ = char(0xE0 | (c >> 12));
            } else {
                *o++ = char(0xF0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
            }
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(o - out.data()));
}

void appendDecimal(std::string& out, const Decimal& d) {
    char buf[64];
    const char* p = d.toChars(buf);
    out.append(p, std::end(buf) - p);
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
    // Most stored values have a few places: the fewest places p whose digits m (below 10^15) give back v
    // exactly as m / 10^p are what 15 significant digits would give, without printing. The guess of m
    // from v * 10^p is off by far less than a half, the test m / 10^p == v exact in IEEE arithmetic.
    static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    for (int p = 0; p < int(std::size(kPow10)); ++p) {
        const double m = std::nearbyint(v * kPow10[p]);
        if (!(std::fabs(m) < 1e15)) break;
        if (m / kPow10[p] == v) return Decimal::fromMantissa(int128(static_cast<long long>(m)), p);
    }
    // 15 significant digits undo the binary form of what was stored as a decimal (as
    // Decimal::fromDouble takes them), the exponent applied exactly.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (r.ec != std::errc()) return std::nullopt;
    const char* e = std::find(buf, r.ptr, 'e');
    auto digits = decimalFromText(buf, e - buf);
    if (!digits || e == r.ptr) return digits;
    int exp = 0;
    const char* from = e + 1 < r.ptr && e[1] == '+' ? e + 2 : e + 1;
    if (std::from_chars(from, r.ptr, exp).ec != std::errc()) return std::nullopt;
    int128 m = digits->mantissa();
    int scale = digits->scale() - exp;
    int length = 0;
    for (int128 x = m; x != 0; x /= 10) ++length;
    if (scale < 0) {
        if (length - scale > 38) return std::nullopt;  // beyond what a Decimal holds
        for (; scale < 0; ++scale) m *= 10;
    }
    if (scale > Decimal::kMaxScale) {
        // Rounded half away from zero to the places a Decimal has.
        int128 unit = 1;
        for (int k = Decimal::kMaxScale; k < scale && unit < int128(1) << 120; ++k) unit *= 10;
        const int128 half = unit / 2;
        m = m < 0 ? -((-m + half) / unit) : (m + half) / unit;
        scale = Decimal::kMaxScale;
    }
    return Decimal::fromMantissa(m, scale).normalized();
}

namespace {

// The statement run for each row; from `doubled` on (when not -1) each value is bound twice.
bool runEach(Prepared& st, const QList<Values>& rows, qsizetype doubled, long* affected, EngineError& err) {
    long total = 0;
    Values args;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Values& row = rows[r];
        if (doubled >= 0) {
            args.clear();
            for (qsizetype c = 0; c < row.size(); ++c) {
                args << row[c];
                if (c >= doubled) args << row[c];
            }
        }
        long n = 0;
        if (!st.run(doubled >= 0 ? args : row, &n, err)) {
            err.text += QStringLiteral("\n第 %1 行").arg(r + 1);
            err.row = r;
            return false;
        }
        total += n;
    }
    if (affected) *affected = total;
    return true;
}

}  // namespace

bool Engine::insertRows(const QString& table, const QStringList& columns, const QList<Values>& rows,
                        long* affected, EngineError& err) {
    const QStringList marks(columns.size(), QStringLiteral("?"));
    const auto st =
        prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                err);
    return st && runEach(*st, rows, -1, affected, err);
}

bool Engine::updateRows(const BulkUpdate& u, const QList<Values>& rows, long* affected, EngineError& err) {
    QStringList sets, where;
    for (const QString& c : u.set) sets << c + QStringLiteral(" = ?");
    for (const QString& c : u.keys) where << c + QStringLiteral(" = ?");
    const Backend server = dialect();
    for (const QString& c : u.same) {
        if (server == Backend::SQLite)
            where << c + QStringLiteral(" IS ?");
        else if (server == Backend::PostgreSQL)
            where << c + QStringLiteral(" IS NOT DISTINCT FROM ?");
        else
            where << QStringLiteral("(%1 = ? OR (%1 IS NULL AND ? IS NULL))").arg(c);
    }
    const auto st =
        prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(u.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                err);
    // A server without a null-safe comparison takes each value of `same` twice.
    const qsizetype doubled = server == Backend::ODBC ? u.set.size() + u.keys.size() : -1;
    return st && runEach(*st, rows, doubled, affected, err);
}

QString unreadableValue(const QString& table, const QString& column, const QString& what) {
    const QString where = table.isEmpty() ? QStringLiteral("列 %1").arg(column)
                                          : QStringLiteral("表 %1 列 %2").arg(table, column);
    return QStringLiteral("%1 的值无法读取: %2").arg(where, what);
}

}  // namespace pelmo::db
