#pragma once

// The database engines behind Transaction: SQLite through libsqlite3, PostgreSQL through libpq, outside
// databases through unixODBC. Private to runtime/db; Transaction keeps the system's statuses and the
// pending change, an engine only runs what it is told.

#include "runtime/core/value.h"
#include "runtime/db/dialect.h"
#include "runtime/db/failure.h"
#include "runtime/db/transaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelmo {

struct ConnectParams;

namespace db {

/// What went wrong in an engine call.
struct EngineError {
    QString text;         // the engine's message, "SQLSTATE = <state>" first where the engine gives one
    bool unique = false;  // a unique or primary key refused a repeat
    FailureKind kind = FailureKind::Statement;
    qsizetype row = -1;  // a statement of many rows: the row refused, from 0; -1 when not known
    QString column;      // the column refused, where the engine names it
};

/// Rows of one statement, read forwards.
class Rows {
public:
    virtual ~Rows() = default;
    virtual int columnCount() const = 0;
    /// Lower case, as the statement names the column.
    virtual QString columnName(int column) const = 0;
    /// The next row into `row`, which holds columnCount() values: 0 a row, 100 no more rows, -1 failure.
    /// A value that cannot be read fails with a message naming the table and the column, never a throw.
    virtual long next(Value* row, EngineError& err) = 0;
    /// As next(), into room for columnCount() values that holds none yet (or null values): each value is
    /// made in its place, not written over a null made first. Whatever it returns, the room then holds
    /// columnCount() values, null past the end or a failure.
    virtual long nextInto(Value* room, EngineError& err) {
        std::uninitialized_value_construct_n(room, columnCount());
        return next(room, err);
    }
    /// As above, into `row` resized to the column count.
    long next(Values& row, EngineError& err) {
        row.resize(columnCount());
        return next(row.data(), err);
    }
    /// The rows still to come where the engine knows them (a result held whole), else -1.
    virtual long remaining() const { return -1; }
    /// The form the reader keeps each column in (Cursor::setForms), the columns beyond `forms` Any: a
    /// stored float of a decimal of fixed places is read as decimalFromDouble(v, places) gives it. Read
    /// as before otherwise.
    void setForms(const std::vector<ColumnForm>& forms);
    /// Every value of the row last read came in its column's form; false where no forms were set.
    bool formed() const { return m_formed; }

protected:
    /// What next() expects of a column, looked up once a value: the kinds of value that come in the
    /// column's form, and a decimal's fixed places.
    struct Expected {
        bool text = true, integer = true, decimal = true;  // (null always is)
        int places = -1;                                   // -1: any
        /// Whether a decimal read into the column came in its form.
        bool holdsDecimal(const Decimal& d) const { return decimal && (places < 0 || d.scale() == places); }
    };
    /// What is expected of each column once forms are set (one for each column), else nullptr.
    const Expected* expected() const { return m_expected.empty() ? nullptr : m_expected.data(); }
    /// Told once the forms are set, so that a reader can look up what it needs of them once.
    virtual void formsSet() {}
    bool m_formed = false;  // set by next()

private:
    std::vector<Expected> m_expected;
};

/// A statement prepared once and run for many rows (the bulk path where the engine has no bulk load).
class Prepared {
public:
    virtual ~Prepared() = default;
    /// Runs the statement with `args` bound to its markers; `affected` gets the rows written.
    virtual bool run(const Values& args, long* affected, EngineError& err) = 0;
};

/// Rows updated by key in bulk: each row holds the values of `set`, then of `keys` (compared with =),
/// then of `same` (what the row must still hold, compared null-safe).
struct BulkUpdate {
    QString table;
    QStringList set, keys, same;
};

/// One connection of one engine.
class Engine {
public:
    virtual ~Engine() = default;
    virtual Backend backend() const = 0;
    /// Opens the connection; the error names no secret.
    virtual bool open(const ConnectParams& params, EngineError& err) = 0;

    /// Runs one statement with `?` markers and the values bound to them. A statement that gives rows
    /// hands them to `rows` when the caller wants them; `affected` gets the number of rows written.
    virtual bool run(const QString& sql, const Values& args, std::unique_ptr<Rows>* rows, long* affected,
                     EngineError& err) = 0;

    /// Starts a change. SQLite takes the write lock at once, waiting for another writer up to the busy
    /// timeout.
    virtual bool begin(EngineError& err) = 0;
    /// Ends the change with COMMIT or ROLLBACK.
    virtual bool end(bool commit, EngineError& err) = 0;
    /// Whether each statement of a change runs under a savepoint (a failed statement must not end the
    /// change, and the engine would end it).
    virtual bool needsSavepoints() const { return false; }
    /// The lock of a numbering key until the change ends (none where the engine has no such lock).
    virtual bool lockKey(qint64 key, EngineError& err) {
        Q_UNUSED(key);
        Q_UNUSED(err);
        return true;
    }

    /// `sql` prepared for many runs; null with `err` when the engine refuses it.
    virtual std::unique_ptr<Prepared> prepare(const QString& sql, EngineError& err) = 0;
    /// Whether the engine can undo a part of a change (SAVEPOINT), so a bulk write is whole or nothing.
    virtual bool hasSavepoints() const { return needsSavepoints(); }
    /// Many rows into `table`, each with the values of `columns` in their order; `affected` gets the
    /// rows inserted. The default runs one prepared INSERT for each row.
    virtual bool insertRows(const QString& table, const QStringList& columns, const QList<Values>& rows,
                            long* affected, EngineError& err);
    /// Many rows updated by key; `affected` gets the rows found and written. The default runs one
    /// prepared UPDATE for each row.
    virtual bool updateRows(const BulkUpdate& u, const QList<Values>& rows, long* affected, EngineError& err);
    /// Whether the connection is still there, by a look that sends nothing: a server that ended the
    /// connection (restarted, or ended the session) has said so on it.
    virtual bool alive() { return true; }
    /// The database takes no writes (a file opened read-only, a server set read-only).
    virtual bool readOnly() { return false; }
    /// Told while a statement waits for a lock another connection holds (the time waited so far) and once
    /// when the wait is over (`over`); the engine gives up when the connection's lock wait has passed.
    using WaitNotice = std::function<void(int waitedMs, bool over)>;
    void setWaitNotice(WaitNotice notice) { m_waitNotice = std::move(notice); }
    /// Work of the caller, run once: by an engine whose server works apart while the next statement runs
    /// (PostgreSQL), or by runMeanwhile() after it. It must not use the connection.
    void setMeanwhile(std::function<void()> work) { m_meanwhile = std::move(work); }
    bool hasMeanwhile() const { return bool(m_meanwhile); }
    void runMeanwhile() {
        if (auto work = std::exchange(m_meanwhile, nullptr)) work();
    }

    /// The dialect the server behind the connection speaks: an ODBC driver of SQLite or PostgreSQL speaks
    /// that engine's, another outside database the ODBC escapes.
    virtual Backend dialect() const { return backend(); }

    /// The driver's own catalogue, where no statement of the dialect answers (ODBC).
    virtual std::optional<bool> tableExists(const QString& table) {
        Q_UNUSED(table);
        return std::nullopt;
    }
    virtual std::optional<bool> columnExists(const QString& table, const QString& column) {
        Q_UNUSED(table);
        Q_UNUSED(column);
        return std::nullopt;
    }

protected:
    void noticeWait(int waitedMs, bool over) const {
        if (m_waitNotice) m_waitNotice(waitedMs, over);
    }

private:
    WaitNotice m_waitNotice;
    std::function<void()> m_meanwhile;
};

/// The page cache of a SQLite connection, in KiB. SQLite's own default (2 MiB) is smaller than what the
/// program's largest work reads and writes at once: a month's daily rows of 5,000 staff members with their
/// punches and the indexes of both, whose pages it then reads again from the file many times over, so
/// that the work's cost a row grows with its size. The cache takes its pages as the work reads them, so
/// a connection to a small database takes no more than the database's size.
constexpr int kSqliteCacheKib = 64 * 1024;
/// The statement that sets it on a connection.
inline QByteArray sqliteCacheSizePragma() {
    return "PRAGMA cache_size=-" + QByteArray::number(kSqliteCacheKib);
}

/// In the SQLite engine's library (libpelmosqlite), which loads the engine's own library; the program
/// reaches it through loadSqliteEngine().
std::unique_ptr<Engine> makeSqliteEngine();
/// A new SQLite engine from libpelmosqlite beside this library, loaded on the first call: the program's
/// start maps the engine's library only when it opens its database. nullptr, with the reason in `err`,
/// when the library cannot be loaded. Any thread.
std::unique_ptr<Engine> loadSqliteEngine(EngineError& err);
/// In the PostgreSQL engine's library (libpelmopg), which loads libpq; the program reaches it through
/// loadPostgresEngine().
std::unique_ptr<Engine> makePostgresEngine();
/// A new PostgreSQL engine from libpelmopg beside this library, loaded on the first call: a program that
/// connects only to SQLite never loads the PostgreSQL client and what it brings. nullptr, with the reason
/// in `err`, when the library cannot be loaded. Any thread.
std::unique_ptr<Engine> loadPostgresEngine(EngineError& err);
/// In the ODBC engine's library (libpelmoodbc), which loads the driver manager; the program reaches it
/// through loadOdbcEngine().
std::unique_ptr<Engine> makeOdbcEngine();
/// A new ODBC engine from libpelmoodbc beside this library, loaded on the first call, as
/// loadPostgresEngine().
std::unique_ptr<Engine> loadOdbcEngine(EngineError& err);

// Shared by the engines.

/// Text right-trimmed of blanks (the system stores text right-trimmed) from UTF-8 bytes.
QString textFromUtf8(const char* data, qsizetype size);

/// References of one shared text taken in bulk for the copies that a read hands out, so that a copy costs
/// no atomic step of its own (each is some twenty cycles, several a row); those not handed out are given
/// back at once when the text is given up. The text's own reference keeps it while any are held.
class TextCredits {
public:
    TextCredits() = default;
    TextCredits(TextCredits&& o) noexcept : m_left(std::exchange(o.m_left, 0)) {}
    TextCredits& operator=(TextCredits&& o) noexcept {
        std::swap(m_left, o.m_left);
        return *this;
    }
    /// A copy of `text`, its start at `begin`, `size` units long, holding one reference of its array.
    QString copy(const QString::DataPointer& text, const char16_t* begin, qsizetype size) {
        QArrayData* d = const_cast<QString::DataPointer&>(text).d_ptr();
        if (!d) return QString(QString::DataPointer(nullptr, const_cast<char16_t*>(begin), size));
        if (m_left == 0) {
            d->ref_.fetchAndAddRelaxed(kBatch);
            m_left = kBatch;
        }
        --m_left;
        return QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(d),
                                            const_cast<char16_t*>(begin), size));
    }
    QString copy(const QString& text) { return copy(text.data_ptr(), text.data_ptr().data(), text.size()); }
    /// Gives back the references not handed out, before `text` is given up.
    void giveBack(const QString::DataPointer& text) {
        if (QArrayData* d = const_cast<QString::DataPointer&>(text).d_ptr(); d && m_left > 0)
            d->ref_.fetchAndSubRelaxed(m_left);
        m_left = 0;
    }

private:
    static constexpr int kBatch = 64;
    int m_left = 0;  // references taken and not handed out
};

namespace detail {

/// Plain ASCII widened to UTF-16 into `out`; false (`out` written in part) where a byte is not ASCII.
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

}  // namespace detail

/// Room for the short texts that one result makes: many texts share a block, so a long read makes one
/// allocation where it would make one a text. Each text is a QString as any other: it holds its block
/// (which goes with the last text of it), and a change to it copies it out first; the block being filled
/// is held here, so none of its texts is written in place meanwhile. Blocks grow from room for a few
/// texts to kMostUnits, so a result of one row takes little; a longer text is made apart.
class TextRoom {
public:
    TextRoom() = default;
    ~TextRoom() { m_credits.giveBack(m_block); }
    TextRoom(const TextRoom&) = delete;
    TextRoom& operator=(const TextRoom&) = delete;
    /// The text of UTF-8 bytes, as QString::fromUtf8() reads them.
    QString text(const char* data, qsizetype size) { return make(data, size); }

private:
    friend class TextColumn;
    /// Plain ASCII that the block being filled has room for, the most of what is read, without a call.
    [[gnu::always_inline]] QString make(const char* data, qsizetype size) {
        if (size > 0 && size <= kLongest && m_end - m_free > size &&
            detail::widenAscii(reinterpret_cast<const uchar*>(data), size, m_free)) {
            char16_t* begin = m_free;
            begin[size] = u'\0';
            m_free += size + 1;
            return m_credits.copy(m_block, begin, size);
        }
        return makeOther(data, size);
    }
    QString makeOther(const char* data, qsizetype size);
    static constexpr qsizetype kFirstUnits = 64;
    static constexpr qsizetype kMostUnits = 2048;  // 4 KB: what one text kept for long can keep alive
    static constexpr qsizetype kLongest = 64;      // bytes: longer texts are made apart
    void newBlock();
    QString::DataPointer m_block;  // the block being filled, held
    TextCredits m_credits;         // of m_block, for its texts
    char16_t* m_free = nullptr;    // its room not yet taken, up to m_end
    char16_t* m_end = nullptr;
    qsizetype m_units = 0;  // of the last block
};

/// The UTF-16 of well-formed UTF-8 bytes into `out` (room for `size` units), as QString::fromUtf8()
/// reads them; the units written, or -1 for bytes it reads otherwise (not well-formed, or a byte order
/// mark first, which it drops).
qsizetype utf16FromUtf8(const char* data, qsizetype size, char16_t* out);

/// Texts of one column of a result: a short value met again (a code, a date, a name) shares the text
/// made the first time instead of making another, which saves most of the reading of long results. A
/// column whose values are seldom met again (a serial, a name per row) is read without the look-up.
class TextColumn {
public:
    /// The text right-trimmed into `out`: kept where `out` holds the same text already; a value read
    /// without the look-up takes the room of the text it replaces where it can, else its room in `room`.
    /// A value read into a value that holds no text and met before (most of a first read) is read
    /// without a call.
    [[gnu::always_inline]] void read(Value& out, const char* data, qsizetype size, TextRoom& room) {
        if (out.isText()) return readOver(out, data, size, room);
        readNew<false>(&out, data, size, room);
    }
    /// As read(), the text made in `room` of a value that holds none yet (Rows::nextInto()).
    [[gnu::always_inline]] void readInto(Value* at, const char* data, qsizetype size, TextRoom& room) {
        readNew<true>(at, data, size, room);
    }

private:
    // The value's text, into a value that holds no text (`Made`: no value yet, made in its place).
    template <bool Made>
    [[gnu::always_inline]] static void put(Value* at, QString&& text) {
        if constexpr (Made)
            new (at) Value(std::move(text));
        else
            at->setText(std::move(text));
    }
    template <bool Made>
    [[gnu::always_inline]] void readNew(Value* at, const char* data, qsizetype size, TextRoom& room) {
        while (size > 0 && data[size - 1] == ' ') --size;
        if (size > kMaxBytes || m_plain > 0) {
            if (size <= kMaxBytes) --m_plain;
            put<Made>(at, room.make(data, size));
            return;
        }
        // A value met before where the look-up has its table and its window runs.
        if (m_left > 0) {
            const Key k = keyOf(data, size);
            Slot* const table = m_slots.data();
            Slot* s;
            for (size_t i = slotOf(k, m_shift);; i = (i + 1) & m_mask) {
                s = &table[i];
                if (s->holds(k, data)) break;
                if (s->size < 0) {  // not kept yet
                    put<Made>(at, lookUp(data, size, room));
                    return;
                }
            }
            --m_left;
            put<Made>(at, s->credits.copy(s->text));
            return;
        }
        put<Made>(at, lookUp(data, size, room));
    }

    static constexpr int kFirstBits = 5;
    static constexpr int kMostBits = 9;   // three quarters of 512 kept: a year of dates, a few hundred codes
    static constexpr int kMaxBytes = 30;  // longer values are seldom repeated
    static constexpr int kPlain = 16;     // values read before the look-up starts: short results need none
    static constexpr int kWindow = 512;   // values over which the share met again is judged
    static constexpr int kSkip = 8192;    // values read without the look-up after a window of few repeats
    // A value's first and last eight bytes (fewer folded into `head`), which with its size tell a value
    // of up to 16 bytes; the bytes between tell longer ones.
    struct Key {
        quint64 head = 0, tail = 0;
        qsizetype size = 0;
    };
    // Without a call: overlapping loads cover every byte of up to 16.
    [[gnu::always_inline]] static Key keyOf(const char* data, qsizetype size) {
        Key k;
        k.size = size;
        if (size >= 8) {
            std::memcpy(&k.head, data, 8);
            std::memcpy(&k.tail, data + size - 8, 8);
        } else if (size >= 4) {
            quint32 a, b;
            std::memcpy(&a, data, 4);
            std::memcpy(&b, data + size - 4, 4);
            k.head = a | (quint64(b) << 32);
        } else if (size > 0) {
            k.head = uchar(data[0]) | (uchar(data[size / 2]) << 8) | (quint64(uchar(data[size - 1])) << 16);
        }
        return k;
    }
    // The high bits of a product that every bit of the key reaches.
    static size_t slotOf(const Key& k, int shift) {
        return size_t(
            ((k.head ^ (k.tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(k.size)) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    // A value kept, in a cache line of its own.
    struct Slot {
        Slot() = default;
        ~Slot() { credits.giveBack(text.data_ptr()); }
        Slot(Slot&&) noexcept = default;
        Slot& operator=(Slot&& o) noexcept {
            credits.giveBack(text.data_ptr());
            head = o.head;
            tail = o.tail;
            size = o.size;
            std::memcpy(middle, o.middle, sizeof middle);
            text = std::move(o.text);
            credits = std::move(o.credits);
            return *this;
        }
        bool holds(const Key& k, const char* data) const {
            return size == k.size && head == k.head && tail == k.tail &&
                   (k.size <= 16 || std::memcmp(middle, data + 8, size_t(k.size - 16)) == 0);
        }
        quint64 head = 0, tail = 0;
        QString text;
        qint32 size = -1;     // -1: an empty slot
        TextCredits credits;  // of text, for the values that share it
        char middle[kMaxBytes - 16];
    };
    static_assert(sizeof(Slot) == 64);
    /// read() of a value that holds a text.
    void readOver(Value& out, const char* data, qsizetype size, TextRoom& room);
    /// The kept text of the value, a copy of it for the value to hold; a new window judged first.
    QString lookUp(const char* data, qsizetype size, TextRoom& room);
    void grow();
    // The texts kept, by open addressing in a table of 2^m_bits slots, made when the look-up first starts
    // and grown while three quarters full; a value met once the most are kept is made apart. The table
    // stays while values are read without the look-up, its texts given up.
    std::vector<Slot> m_slots;
    Slot* m_last = nullptr;  // the slot of the value looked up last, met again first
    int m_bits = 0;          // 0 while there is no table
    int m_shift = 64;        // of slotOf(): 64 - m_bits
    size_t m_mask = 0;       // of a slot's number: 2^m_bits - 1
    size_t m_kept = 0;
    int m_plain = kPlain;  // values still to read without the look-up
    int m_left = 0;        // values still to look up in the current window (none: a window to start)
    int m_missed = 0;      // values of the window not found
};
/// Text of a value bound to a statement: right-trimmed, never null for a text value.
QByteArray boundText(const Value& v);
/// Appends the UTF-8 of boundText() to `out` without a buffer of its own.
void appendBoundText(std::string& out, const Value& v);
/// Appends a decimal's digits, as Decimal::toString() writes them.
void appendDecimal(std::string& out, const Decimal& d);
namespace detail {

/// `size` bytes (1..8) from `p` in a word, the first in its lowest byte, the bytes beyond zero; no byte
/// beyond them is read.
[[gnu::always_inline]] inline quint64 bytesUpTo8(const char* p, qsizetype size) {
    if (size >= 4) {
        quint32 first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + size - 4, 4);
        return quint64(first) | (quint64(last) << (8 * (size - 4)));
    }
    return quint64(uchar(p[0])) | (quint64(uchar(p[size / 2])) << (8 * (size / 2))) |
           (quint64(uchar(p[size - 1])) << (8 * (size - 1)));
}

/// The number `count` ASCII digits (1..8) in the low bytes of `w` write, the first the lowest, eight at a
/// time; -1 where one of them is no digit.
[[gnu::always_inline]] inline long long digitsOf(quint64 w, qsizetype count) {
    constexpr quint64 kZeros = 0x3030303030303030ull;
    const int pad = int(8 * (8 - count));  // '0's before the digits
    w = (w << pad) | (kZeros & ((quint64(1) << pad) - 1));
    constexpr quint64 kHigh = 0xF0F0F0F0F0F0F0F0ull;
    if ((w & kHigh) != kZeros || ((w + 0x0606060606060606ull) & kHigh) != kZeros) return -1;
    w = ((w & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    return static_cast<long long>(((w & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32);
}

}  // namespace detail

/// decimalFromText() of any text: blanks around the digits, a sign, more than 18 digits.
std::optional<Decimal> decimalFromAnyText(const char* data, qsizetype size);
/// An exact decimal from its digits ("-12.50"); nullopt when the text is no plain decimal number or does
/// not fit.
[[gnu::always_inline]] inline std::optional<Decimal> decimalFromText(const char* data, qsizetype size) {
    const bool negative = size > 0 && data[0] == '-';
    // Up to eight bytes of digits and a point after the sign (an amount of a few figures), eight at a
    // time: the point taken out, the digits read as a number.
    if (const qsizetype n = size - (negative ? 1 : 0); n >= 2 && n <= 8) {
        const quint64 w = detail::bytesUpTo8(data + (negative ? 1 : 0), n);
        // A byte of the point is 0 in `x`, the bytes beyond the text are not.
        const quint64 x = w ^ 0x2E2E2E2E2E2E2E2Eull;
        const quint64 points = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        const int at = points ? __builtin_ctzll(points) / 8 : int(n);
        if (at < n) {
            const quint64 before = (quint64(1) << (8 * at)) - 1;
            if (const long long m = detail::digitsOf((w & before) | ((w >> 8) & ~before), n - 1); m >= 0)
                return Decimal::fromParts(int128(negative ? -m : m), int(n - 1 - at));
        } else if (const long long m = detail::digitsOf(w, n); m >= 0) {
            return Decimal::fromParts(int128(negative ? -m : m), 0);
        }
    }
    // Up to 18 digits with a point among them and a '-' before them at most (what a server writes of an
    // amount), in 64 bits without a call.
    if (size > 0 && size <= 20) {
        const bool negative = data[0] == '-';
        quint64 digits = 0;
        int count = 0;
        qsizetype point = -1;
        qsizetype i = negative ? 1 : 0;
        for (; i < size; ++i) {
            if (const unsigned d = unsigned(uchar(data[i])) - '0'; d < 10) {
                digits = digits * 10 + d;
                ++count;
            } else if (data[i] != '.' || point >= 0) {
                break;
            } else {
                point = i;
            }
        }
        if (i == size && count > 0 && count <= 18) {
            const auto m = static_cast<long long>(digits);
            return Decimal::fromParts(int128(negative ? -m : m), point < 0 ? 0 : int(size - point - 1));
        }
    }
    return decimalFromAnyText(data, size);
}
/// A decimal from a binary floating value an engine stored; nullopt when it does not fit.
std::optional<Decimal> decimalFromDouble(double v);
/// std::nearbyint(x) in the rounding the program keeps (to nearest, ties to even), without the call: a
/// sum with 2^52 keeps no fraction of a number below it.
inline double nearestInteger(double x) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    const double a = std::fabs(x);
    if (!(a < kNoFraction)) return x;  // an integer already, or no number
    return std::copysign((a + kNoFraction) - kNoFraction, x);
}
/// decimalFromDouble(v), at `places` places (0..6) where v is the float of digits m / 10^places with m
/// below 10^15 (what the decimal stored had), found there at once: what a column of those places keeps of
/// it. Otherwise (more places, more digits, `places` another number) as decimalFromDouble(v) gives it.
inline std::optional<Decimal> decimalFromDouble(double v, int places) {
    // Where m / 10^places gives back v, the fewest places that do so are at most `places`, their digits
    // m with zeros after: what decimalFromDouble(v) rounded to `places` holds (see there). The guess of m
    // is off by far less than a half below 10^15, and the test exact in IEEE arithmetic.
    static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (places >= 0 && places < int(std::size(kPow10))) {
        const double m = nearestInteger(v * kPow10[places]);
        if (std::fabs(m) < 1e15 && m / kPow10[places] == v)
            return Decimal::fromParts(int128(static_cast<long long>(m)), places);
    }
    return decimalFromDouble(v);
}
/// The message of a value that cannot be read.
QString unreadableValue(const QString& table, const QString& column, const QString& what);

}  // namespace db
}  // namespace pelmo
