#include "runtime/db/engine.h"

#include "runtime/core/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelmo::db {

void Rows::setForms(const std::vector<ColumnForm>& forms) {
    m_expected.assign(size_t(std::max(columnCount(), 0)), Expected());
    for (size_t c = 0; c < forms.size() && c < m_expected.size(); ++c) {
        Expected& e = m_expected[c];
        const ColumnForm::Kind k = forms[c].kind;
        if (k == ColumnForm::Any) continue;
        e.text = k == ColumnForm::Text;
        e.integer = k == ColumnForm::Integer;
        e.decimal = k == ColumnForm::Decimal;
        if (e.decimal) e.places = forms[c].places;
    }
}

QString textFromUtf8(const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    return QString::fromUtf8(data, size);
}

namespace {

// Plain ASCII widened to UTF-16 into `out`; false (`out` written in part) where a byte is not ASCII.
[[gnu::always_inline]] inline bool widenAscii(const uchar* s, qsizetype n, char16_t* out) {
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i zero = _mm_setzero_si128();
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (_mm_movemask_epi8(b) != 0) return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(b, zero));
        }
        // The rest eight bytes at a time, the last eight taken where they overlap those before.
        while (i < n) {
            const qsizetype at = std::min(i, n - 8);
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + at));
            if (_mm_movemask_epi8(b) != 0) return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(b, zero));
            i = at + 8;
        }
        return true;
    }
    if (n >= 4) {
        // The first four bytes and the last four, overlapping.
        quint32 a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        if ((a | b) & 0x80808080u) return false;
        const __m128i zero = _mm_setzero_si128();
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a)), zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n - 4),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(b)), zero));
        return true;
    }
#endif
    uchar high = 0;
    for (qsizetype i = 0; i < n; ++i) high |= s[i];
    if (high & 0x80) return false;
    for (qsizetype i = 0; i < n; ++i) out[i] = char16_t(s[i]);
    return true;
}

qsizetype utf16Of(const char* data, qsizetype size, char16_t* out) {
    const auto* s = reinterpret_cast<const uchar*>(data);
    if (widenAscii(s, size, out)) return size;
    const uchar* const end = s + size;
    char16_t* o = out;
    while (s < end) {
        const uchar b = *s;
        if (b < 0x80) {
            *o++ = char16_t(b);
            ++s;
            continue;
        }
        // The bytes after the first, and the bits the first gives; C0, C1 and F5.. begin no character.
        int more;
        char32_t c;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            c = b & 0x07;
        } else {
            return -1;
        }
        if (end - s <= more) return -1;
        for (int k = 1; k <= more; ++k) {
            if ((s[k] & 0xC0) != 0x80) return -1;
            c = (c << 6) | (s[k] & 0x3F);
        }
        // Too long a form, a half of a UTF-16 pair, beyond U+10FFFF.
        if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
            (more == 3 && (c < 0x10000 || c > 0x10FFFF)))
            return -1;
        if (c == 0xFEFF && o == out) return -1;
        if (c < 0x10000) {
            *o++ = char16_t(c);
        } else {
            *o++ = QChar::highSurrogate(c);
            *o++ = QChar::lowSurrogate(c);
        }
        s += more + 1;
    }
    return o - out;
}

// Whether the text `old` is what the UTF-8 bytes read: plain ASCII compared as it is widened, other bytes
// read first (a text up to kLongest bytes; a longer one is taken as another).
bool sameText(const QString& old, const char* data, qsizetype size) {
    constexpr qsizetype kLongest = 64;
    const auto* s = reinterpret_cast<const uchar*>(data);
    const char16_t* o = reinterpret_cast<const char16_t*>(old.constData());
    const qsizetype n = old.size();
#if defined(__SSE2__)
    if (n == size && n >= 8) {
        const __m128i zero = _mm_setzero_si128();
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii;) {
            const qsizetype at = std::min(i, n - 8);
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + at));
            if (_mm_movemask_epi8(b) != 0) {
                ascii = false;
                break;
            }
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + at));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_unpacklo_epi8(b, zero), w)) != 0xFFFF) return false;
            i = at + 8;
        }
        if (ascii) return true;
    }
#endif
    if (n > size || size > kLongest) return false;
    char16_t units[kLongest];
    const qsizetype got = utf16Of(data, size, units);
    return got == n && std::memcmp(units, o, size_t(n) * sizeof(char16_t)) == 0;
}

}  // namespace

qsizetype utf16FromUtf8(const char* data, qsizetype size, char16_t* out) { return utf16Of(data, size, out); }

void TextRoom::newBlock() {
    m_credits.giveBack(m_block);
    m_units = m_units == 0 ? kFirstUnits : std::min(m_units * 2, kMostUnits);
    auto [d, p] = QTypedArrayData<char16_t>::allocate(m_units);
    Q_CHECK_PTR(d);
    m_block = QString::DataPointer(d, p, 0);
    m_free = p;
    m_end = p + d->allocatedCapacity();
}

QString TextRoom::text(const char* data, qsizetype size) { return make(data, size); }

[[gnu::always_inline]] inline QString TextRoom::make(const char* data, qsizetype size) {
    if (size == 0 || size > kLongest) return QString::fromUtf8(data, size);
    // A text takes at most a unit a byte, and its terminating 0.
    if (m_end - m_free < size + 1) newBlock();
    // Plain ASCII, the most of what is read, without a call.
    const qsizetype n =
        widenAscii(reinterpret_cast<const uchar*>(data), size, m_free) ? size : utf16Of(data, size, m_free);
    if (n < 0) return QString::fromUtf8(data, size);
    char16_t* begin = m_free;
    begin[n] = u'\0';
    m_free += n + 1;
    return m_credits.copy(m_block, begin, n);
}

inline size_t TextColumn::slotOf(quint64 head, quint64 tail, qsizetype size, int bits) {
    // The high bits of a product that every bit of the key reaches.
    return size_t(((head ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(size)) * 0x9E3779B97F4A7C15ull) >>
                  (64 - bits));
}

void TextColumn::grow() {
    m_last = nullptr;
    m_bits = m_slots.empty() ? kFirstBits : m_bits + 1;
    std::vector<Slot> old(size_t(1) << m_bits);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (Slot& s : old) {
        if (s.size < 0) continue;
        size_t i = slotOf(s.head, s.tail, s.size, m_bits);
        while (m_slots[i].size >= 0) i = (i + 1) & mask;
        m_slots[i] = std::move(s);
    }
}

[[gnu::always_inline]] inline QString TextColumn::lookUp(const char* data, qsizetype size, TextRoom& room) {
    if (++m_seen == kWindow) {
        // Few values met again: the look-up costs more than it saves, for a while, and what it kept is
        // not what comes.
        if (m_met * 8 < kWindow) {
            m_plain = kSkip;
            m_slots.clear();
            m_last = nullptr;
            m_kept = 0;
        }
        m_seen = m_met = 0;
    }
    if (m_slots.empty()) grow();
    // Without a call: overlapping loads cover every byte of up to 16.
    quint64 head = 0, tail = 0;
    if (size >= 8) {
        std::memcpy(&head, data, 8);
        std::memcpy(&tail, data + size - 8, 8);
    } else if (size >= 4) {
        quint32 a, b;
        std::memcpy(&a, data, 4);
        std::memcpy(&b, data + size - 4, 4);
        head = a | (quint64(b) << 32);
    } else if (size > 0) {
        head = uchar(data[0]) | (uchar(data[size / 2]) << 8) | (quint64(uchar(data[size - 1])) << 16);
    }
    const auto same = [&](const Slot& s) {
        return s.size == size && s.head == head && s.tail == tail &&
               (size <= 16 || std::memcmp(s.middle, data + 8, size_t(size - 16)) == 0);
    };
    // The value before met again: a column of one value, a list sorted by the column.
    if (m_last && same(*m_last)) {
        ++m_met;
        return m_last->credits.copy(m_last->text);
    }
    for (;;) {
        const size_t mask = m_slots.size() - 1;
        size_t i = slotOf(head, tail, size, m_bits);
        for (;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (same(s)) {
                ++m_met;
                m_last = &s;
                return s.credits.copy(s.text);
            }
            if (s.size < 0) break;
        }
        if (4 * (m_kept + 1) <= 3 * m_slots.size()) {
            Slot& s = m_slots[i];
            ++m_kept;
            s.head = head;
            s.tail = tail;
            s.size = qint32(size);
            if (size > 16) std::memcpy(s.middle, data + 8, size_t(size - 16));
            s.text = room.make(data, size);
            m_last = &s;
            return s.credits.copy(s.text);
        }
        if (m_bits >= kMostBits) {
            return room.make(data, size);
        }
        grow();
    }
}

void TextColumn::read(Value& out, const char* data, qsizetype size, TextRoom& room) {
    while (size > 0 && data[size - 1] == ' ') --size;
    // A text read over the same text keeps it (the rows of a list read again).
    if (const QString* old = out.text(); old && sameText(*old, data, size)) return;
    if (size > kMaxBytes || m_plain > 0) {
        if (size <= kMaxBytes) --m_plain;
        if (!out.setTextUtf8InPlace(data, size)) out.setText(room.make(data, size));
        return;
    }
    out.setText(lookUp(data, size, room));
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
    // Up to 18 digits in 64 bits (the figures of every amount), where 128-bit steps cost far more.
    quint64 low = 0;
    int digits = 0;
    qsizetype point = -1;  // where the point is
    for (; i < size && digits < 18; ++i) {
        if (const unsigned d = unsigned(uchar(data[i])) - '0'; d < 10) {
            low = low * 10 + d;
            ++digits;
        } else if (data[i] == '.' && point < 0) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    int scale = point < 0 ? 0 : int(i - point - 1);
    int128 mant = int128(low);
    if (i < size) {
        // More digits: as many as a Decimal holds, its places cut.
        int significant = 0;
        for (quint64 x = low; x != 0; x /= 10) ++significant;
        for (; i < size; ++i) {
            const char c = data[i];
            if (c == '.' && point < 0) {
                point = i;
                continue;
            }
            if (c < '0' || c > '9') return std::nullopt;
            ++digits;
            // Places beyond the decimal's reach are cut, as Decimal::parse cuts them.
            if (point >= 0 && scale >= Decimal::kMaxScale) continue;
            if (significant > 0 || c != '0') ++significant;
            if (significant > 38) return std::nullopt;
            mant = mant * 10 + (c - '0');
            if (point >= 0) ++scale;
        }
    }
    if (digits == 0) return std::nullopt;
    return Decimal::fromParts(neg ? -mant : mant, scale);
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
