#include "runtime/db/engine.h"

#include "runtime/core/errors.h"
#include "runtime/core/roomahead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>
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
    formsSet();
}

QString textFromUtf8(const char* data, qsizetype size) {
    while (size > 0 && data[size - 1] == ' ') --size;
    return QString::fromUtf8(data, size);
}

namespace {

using detail::widenAscii;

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

namespace {

// Blocks of texts of the largest size made ahead on the room thread, their pages written in, for the
// results that have taken the largest size already (long ones): a long result's texts then take no page
// fault on the reading thread (some 1,000 for 100,000 rows of two texts that are not met again). At most
// kKept are kept made; any thread.
class KeptTextBlocks {
public:
    using Block = std::pair<QTypedArrayData<char16_t>*, char16_t*>;
    // Never destroyed: the blocks kept are the room of the next long result.
    static KeptTextBlocks& instance() {
        static auto* kept = new KeptTextBlocks;
        return *kept;
    }
    /// A block of `units` made ahead, or {nullptr, nullptr} while none is; more are made meanwhile.
    Block take(qsizetype units) {
        Block b{nullptr, nullptr};
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_units = units;
            if (!m_blocks.empty()) {
                b = m_blocks.back();
                m_blocks.pop_back();
            }
            if (m_asked || m_blocks.size() >= kKept / 2) return b;
            m_asked = true;
        }
        if (!wakeRoomMaker([] { instance().make(); })) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_asked = false;
        }
        return b;
    }

private:
    void make() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (m_blocks.size() < kKept) {
            const qsizetype units = m_units;
            lock.unlock();
            auto [d, p] = QTypedArrayData<char16_t>::allocate(units);
            if (d) {
                // Its pages written in: the block is no text's yet.
                auto* bytes = reinterpret_cast<volatile char*>(p);
                const auto size = size_t(d->allocatedCapacity()) * sizeof(char16_t);
                for (size_t o = 0; o < size; o += 4096) bytes[o] = 0;
                bytes[size - 1] = 0;
            }
            lock.lock();
            if (!d) break;
            m_blocks.push_back({d, p});
        }
        m_asked = false;
    }
    static constexpr size_t kKept = 256;  // 1 MB: the texts of some 20,000 rows
    std::mutex m_lock;
    std::vector<Block> m_blocks;
    qsizetype m_units = 0;  // of the blocks asked for
    bool m_asked = false;   // the maker woken and not done
};

}  // namespace

void TextRoom::newBlock() {
    m_credits.giveBack(m_block);
    // A result at the largest size already takes blocks made ahead.
    KeptTextBlocks::Block b{nullptr, nullptr};
    if (m_units == kMostUnits) b = KeptTextBlocks::instance().take(kMostUnits);
    m_units = m_units == 0 ? kFirstUnits : std::min(m_units * 2, kMostUnits);
    auto [d, p] = b.first ? b : QTypedArrayData<char16_t>::allocate(m_units);
    Q_CHECK_PTR(d);
    m_block = QString::DataPointer(d, p, 0);
    m_free = p;
    m_end = p + d->allocatedCapacity();
}

QString TextRoom::makeOther(const char* data, qsizetype size) {
    if (size == 0 || size > kLongest) return QString::fromUtf8(data, size);
    // A text takes at most a unit a byte, and its terminating 0.
    if (m_end - m_free < size + 1) newBlock();
    const qsizetype n = utf16Of(data, size, m_free);
    if (n < 0) return QString::fromUtf8(data, size);
    char16_t* begin = m_free;
    begin[n] = u'\0';
    m_free += n + 1;
    return m_credits.copy(m_block, begin, n);
}

void TextColumn::grow() {
    m_last = nullptr;
    m_bits = m_bits == 0 ? kFirstBits : m_bits + 1;
    m_shift = 64 - m_bits;
    m_mask = (size_t(1) << m_bits) - 1;
    std::vector<Slot> old(size_t(1) << m_bits);
    old.swap(m_slots);
    for (Slot& s : old) {
        if (s.size < 0) continue;
        size_t i = slotOf({s.head, s.tail, s.size}, m_shift);
        while (m_slots[i].size >= 0) i = (i + 1) & m_mask;
        m_slots[i] = std::move(s);
    }
}

QString TextColumn::lookUp(const char* data, qsizetype size, TextRoom& room) {
    if (m_left == 0) {
        // Few values met again in the window gone: the look-up costs more than it saves, for a while, and
        // what it kept is not what comes.
        if (m_bits > 0 && (kWindow - m_missed) * 8 < kWindow) {
            m_plain = kSkip;
            for (Slot& s : m_slots) s = Slot();
            m_last = nullptr;
            m_kept = 0;
            m_missed = 0;
            return room.make(data, size);
        }
        m_left = kWindow;
        m_missed = 0;
        if (m_bits == 0) grow();
    }
    --m_left;
    const Key k = keyOf(data, size);
    // The value before met again: a column of one value, a list sorted by the column.
    if (m_last && m_last->holds(k, data)) return m_last->credits.copy(m_last->text);
    ++m_missed;  // unless it is found in the table
    for (;;) {
        size_t i = slotOf(k, m_shift);
        for (;; i = (i + 1) & m_mask) {
            Slot& s = m_slots[i];
            if (s.holds(k, data)) {
                --m_missed;
                m_last = &s;
                return s.credits.copy(s.text);
            }
            if (s.size < 0) break;
        }
        if (4 * (m_kept + 1) <= 3 * m_slots.size()) {
            Slot& s = m_slots[i];
            ++m_kept;
            s.head = k.head;
            s.tail = k.tail;
            s.size = qint32(size);
            if (size > 16) std::memcpy(s.middle, data + 8, size_t(size - 16));
            s.text = room.make(data, size);
            m_last = &s;
            return s.credits.copy(s.text);
        }
        if (m_bits >= kMostBits) return room.make(data, size);
        grow();
    }
}

void TextColumn::readOver(Value& out, const char* data, qsizetype size, TextRoom& room) {
    while (size > 0 && data[size - 1] == ' ') --size;
    // A text read over the same text keeps it (the rows of a list read again).
    if (sameText(*out.text(), data, size)) return;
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

std::optional<Decimal> decimalFromAnyText(const char* data, qsizetype size) {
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
