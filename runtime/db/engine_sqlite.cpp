// SQLite through libsqlite3: the embedded database of a single shop.
#include "runtime/core/gbk.h"
#include "runtime/core/heldfiles.h"
#include "runtime/db/engine.h"
#include "runtime/db/transaction.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace pelmo::db {

namespace {

// While another connection holds the lock, it is tried again this often.
constexpr int kBusyStepMs = 20;
// A wait shorter than this goes unnoticed (a checkout of another program holds the lock a few ms); after
// it, the wait is told about each time it goes on this much longer.
constexpr int kNoticeMs = 250;
// Prepared writes kept per connection. Preparing a write compiles the checks of its table's triggers
// (one per column), which costs far more than running it; a checkout writes the same few statements
// dozens of times.
constexpr size_t kKeptStatements = 64;

EngineError errorOf(sqlite3* db, int rc) {
    EngineError e;
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    e.text = QStringLiteral("SQLSTATE = %1\n%2")
                 .arg(code)
                 .arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    e.unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    e.kind = sqliteFailure(code);
    // The column a refusal names: the schema's checks ("value out of range for t.c ...") and SQLite's
    // own constraints ("NOT NULL constraint failed: t.c").
    static const QRegularExpression named(
        QStringLiteral("(?:value out of range for|constraint failed:) \\w+\\.(\\w+)"));
    if (const auto m = named.match(e.text); m.hasMatch()) e.column = m.captured(1).toLower();
    return e;
}

int gbkCollation(void*, int na, const void* a, int nb, const void* b) {
    return gbk::compareUtf8({static_cast<const char*>(a), size_t(na)},
                            {static_cast<const char*>(b), size_t(nb)});
}

// Exact decimal arithmetic for statements: the arguments are read as decimals (integers, stored floats
// through their 15 significant digits, decimal texts) and the result is a decimal text, so a chain of
// operations stays exact. Null, or a text that is no number, gives null; so does a division by zero.
std::optional<Decimal> decimalArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Decimal(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return decimalFromDouble(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return Decimal::parse(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                                    sqlite3_value_bytes(v))
                                      .trimmed());
        default:
            return std::nullopt;
    }
}

void resultDecimal(sqlite3_context* ctx, const std::optional<Decimal>& d) {
    if (!d) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = d->toString().toLatin1();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

template <char Op>
void decimalOp(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto a = decimalArg(argv[0]);
    const auto b = decimalArg(argv[1]);
    if (!a || !b || (Op == '/' && b->isZero())) return sqlite3_result_null(ctx);
    try {
        resultDecimal(ctx, Op == '+' ? *a + *b : Op == '-' ? *a - *b : Op == '*' ? *a * *b : *a / *b);
    } catch (const std::exception& e) {  // overflow
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void decimalRound(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto a = decimalArg(argv[0]);
    if (!a) return sqlite3_result_null(ctx);
    resultDecimal(ctx, a->rounded(sqlite3_value_int(argv[1])));
}

void decimalSign(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto a = decimalArg(argv[0]);
    if (!a) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, a->isZero() ? 0 : a->isNegative() ? -1 : 1);
}

void registerDecimalFunctions(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "dec_add", 2, flags, nullptr, decimalOp<'+'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dec_sub", 2, flags, nullptr, decimalOp<'-'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dec_mul", 2, flags, nullptr, decimalOp<'*'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dec_div", 2, flags, nullptr, decimalOp<'/'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dec_round", 2, flags, nullptr, decimalRound, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dec_sign", 1, flags, nullptr, decimalSign, nullptr, nullptr, nullptr);
}

/// The texts of the values bound to a statement, in one buffer that keeps its room from row to row.
struct BoundTexts {
    std::string bytes;
    std::vector<std::pair<size_t, size_t>> spans;  // of each value: offset and length; unused for others
};

// Binds the values to the statement's markers; false (the statement left to the caller) on a failure.
// Texts and decimals (as text: a NUMERIC column keeps what it can exactly, as it does for typed digits)
// are written into `texts` first; `inPlace` binds them there, and `texts` must then stay as it is until
// the statement is reset, else SQLite copies them.
bool bindAll(sqlite3* db, sqlite3_stmt* st, const Values& args, BoundTexts& texts, bool inPlace,
             EngineError& err) {
    if (const int markers = sqlite3_bind_parameter_count(st); markers != args.size()) {
        err.text =
            QStringLiteral("Parameter count mismatch: %1 markers, %2 values").arg(markers).arg(args.size());
        return false;
    }
    texts.bytes.clear();
    texts.spans.resize(size_t(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Value& v = args[i];
        const size_t from = texts.bytes.size();
        if (v.type() == Value::Type::Text)
            appendBoundText(texts.bytes, v);
        else if (v.type() == Value::Type::Dec)
            appendDecimal(texts.bytes, v.toDecimal());
        texts.spans[size_t(i)] = {from, texts.bytes.size() - from};
    }
    int rc = SQLITE_OK;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Value& v = args[i];
        const int at = int(i) + 1;
        switch (v.type()) {
            case Value::Type::Null:
                rc = sqlite3_bind_null(st, at);
                break;
            case Value::Type::Int:
                rc = sqlite3_bind_int64(st, at, v.toInt());
                break;
            case Value::Type::Text:
            case Value::Type::Dec: {
                const auto [from, size] = texts.spans[size_t(i)];
                rc = sqlite3_bind_text64(st, at, texts.bytes.data() + from, sqlite3_uint64(size),
                                         inPlace ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
        if (rc != SQLITE_OK) {
            err = errorOf(db, rc);
            return false;
        }
    }
    return true;
}

class SqliteRows final : public Rows {
public:
    SqliteRows(sqlite3* db, sqlite3_stmt* st, int rc)
        : m_db(db),
          m_st(st),
          m_rc(rc),
          m_columns(sqlite3_column_count(st)),
          m_texts(size_t(m_columns)),
          m_inForm(size_t(m_columns), quint8(0xFF)),
          m_places(size_t(m_columns), -1) {}
    ~SqliteRows() override { sqlite3_finalize(m_st); }

    int columnCount() const override { return m_columns; }
    QString columnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(m_st, column)).toLower();
    }

    long next(Value* out, EngineError& err) override { return read<false>(out, err); }
    long nextInto(Value* room, EngineError& err) override { return read<true>(room, err); }

private:
    // The row into `out`: over the values it holds, or (`Made`) made in room that holds none yet, every
    // value of it made whatever is returned.
    template <bool Made>
    long read(Value* out, EngineError& err) {
        if (m_rc != SQLITE_ROW) {
            if constexpr (Made) std::uninitialized_value_construct_n(out, m_columns);
            if (m_rc == SQLITE_DONE) return 100;
            err = errorOf(m_db, m_rc);
            return -1;
        }
        // Whether each value comes in its column's form; a decimal of fixed places at those places.
        unsigned formed = expected() != nullptr;
        // Kept apart from the members, which each library call could change as far as the compiler knows.
        sqlite3_stmt* const st = m_st;
        const int columns = m_columns;
        const quint8* const inForm = m_inForm.data();
        const int* const places = m_places.data();
        TextColumn* const texts = m_texts.data();
        int c = 0;
        try {
            for (; c < columns; ++c) {
                // The value taken once and read through the value calls: each column call takes the
                // connection's mutex and checks for a failed allocation, three of them for a text. The
                // connection is used by one thread at a time, so the value needs no protection of its own.
                sqlite3_value* v = sqlite3_column_value(st, c);
                const int type = sqlite3_value_type(v);
                formed &= unsigned(inForm[c]) >> type;
                switch (type) {
                    case SQLITE_INTEGER:
                        if constexpr (Made)
                            new (out + c) Value(static_cast<long long>(sqlite3_value_int64(v)));
                        else
                            out[c].setInt(static_cast<long long>(sqlite3_value_int64(v)));
                        break;
                    case SQLITE_FLOAT: {
                        const double f = sqlite3_value_double(v);
                        if (auto d = decimalFromDouble(f, places[c])) {
                            if constexpr (Made)
                                new (out + c) Value(*d);
                            else
                                out[c].setDecimal(*d);
                            formed &= unsigned(places[c] < 0 || d->scale() == places[c]);
                        } else {
                            if constexpr (Made) std::uninitialized_value_construct_n(out + c, columns - c);
                            err.text = unreadable(c, QString::number(f, 'g', 17));
                            m_rc = SQLITE_ERROR;
                            return -1;
                        }
                        break;
                    }
                    case SQLITE_TEXT: {
                        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                        if constexpr (Made)
                            texts[c].readInto(out + c, p, sqlite3_value_bytes(v), m_room);
                        else
                            texts[c].read(out[c], p, sqlite3_value_bytes(v), m_room);
                        break;
                    }
                    case SQLITE_BLOB: {
                        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
                        const QByteArray bytes(p, sqlite3_value_bytes(v));
                        const QByteArray utf8 = gbk::decodeAuto(bytes).toUtf8();
                        if constexpr (Made)
                            new (out + c) Value(textFromUtf8(utf8.constData(), utf8.size()));
                        else
                            out[c].setText(textFromUtf8(utf8.constData(), utf8.size()));
                        break;
                    }
                    default:
                        if constexpr (Made)
                            new (out + c) Value();
                        else
                            out[c].setNull();
                }
            }
        } catch (...) {
            // The room of the values not read holds nulls (an allocation failed).
            if constexpr (Made) std::uninitialized_value_construct_n(out + c, columns - c);
            throw;
        }
        m_formed = formed & 1;
        m_rc = sqlite3_step(m_st);
        return 0;
    }

    void formsSet() override {
        const Expected* expect = expected();
        for (int c = 0; c < m_columns; ++c) {
            // By the value's type, a bit each: what comes in the column's form (a decimal at its places).
            const Expected& e = expect[c];
            m_inForm[size_t(c)] = quint8((1 << SQLITE_NULL) | (e.integer ? 1 << SQLITE_INTEGER : 0) |
                                         (e.decimal ? 1 << SQLITE_FLOAT : 0) |
                                         (e.text ? (1 << SQLITE_TEXT) | (1 << SQLITE_BLOB) : 0));
            m_places[size_t(c)] = e.places;
        }
    }
    QString unreadable(int c, const QString& value) const {
        const char* table = sqlite3_column_table_name(m_st, c);
        return unreadableValue(table ? QString::fromUtf8(table) : QString(), columnName(c),
                               QStringLiteral("%1 数值溢出").arg(value));
    }

    sqlite3* m_db;  // not owned
    sqlite3_stmt* m_st;
    int m_rc;  // result of the last step: the row to read next, the end or a failure
    int m_columns;
    std::vector<TextColumn> m_texts;
    TextRoom m_room;
    std::vector<quint8> m_inForm;  // of each column, set by formsSet(): every type in form until then
    std::vector<int> m_places;     // of each column's decimals, -1 for any
};

class SqliteEngine final : public Engine {
public:
    ~SqliteEngine() override {
        for (const Kept& k : m_kept) sqlite3_finalize(k.st);
        // Statements still open keep the connection until they are finalized.
        if (m_db) sqlite3_close_v2(m_db);
        for (const QString& f : m_files) heldfiles::release(f);
    }
    Backend backend() const override { return Backend::SQLite; }

    bool open(const ConnectParams& p, EngineError& err) override {
        const int rc =
            sqlite3_open_v2(p.database.toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            err = errorOf(m_db, rc);
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return false;
        }
        sqlite3_extended_result_codes(m_db, 1);
        m_lockWaitMs = std::max(1, p.lockWait) * 1000;
        sqlite3_busy_handler(m_db, &SqliteEngine::busy, this);
        sqlite3_create_collation_v2(m_db, "gbk", SQLITE_UTF8, nullptr, gbkCollation, nullptr);
        registerDecimalFunctions(m_db);
        // A file that is no database says so here, not at the first statement.
        if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_NOTADB) {
            err = errorOf(m_db, SQLITE_NOTADB);
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return false;
        }
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, sqliteCacheSizePragma().constData(), nullptr, nullptr, nullptr);
        holdFiles();
        return true;
    }

    bool run(const QString& sql, const Values& args, std::unique_ptr<Rows>* rows, long* affected,
             EngineError& err) override {
        const WaitScope scope(*this);
        const QByteArray text = sql.toUtf8();
        // A statement without rows to hand back is kept prepared for its next run; one that hands back
        // rows belongs to them until they are read.
        sqlite3_stmt* st = rows ? nullptr : takeKept(text);
        if (!st) {
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, &tail);
            if (rc != SQLITE_OK) {
                err = errorOf(m_db, rc);
                return false;
            }
            if (!st) {  // nothing but blanks or a comment
                if (affected) *affected = 0;
                return true;
            }
            for (const char* t = tail; t && *t; ++t) {
                if (*t != ' ' && *t != '\n' && *t != '\r' && *t != '\t' && *t != ';') {
                    sqlite3_finalize(st);
                    err.text = QStringLiteral("Unable to execute multiple statements at a time");
                    return false;
                }
            }
        }
        BoundTexts texts;
        if (!bindAll(m_db, st, args, texts, false, err)) {
            sqlite3_finalize(st);
            return false;
        }
        const sqlite3_int64 before = sqlite3_total_changes64(m_db);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            err = errorOf(m_db, rc);
            sqlite3_finalize(st);
            return false;
        }
        // DDL leaves the count of the last write in sqlite3_changes; it changes no total.
        if (affected) *affected = sqlite3_total_changes64(m_db) == before ? 0 : long(sqlite3_changes64(m_db));
        if (rows)
            *rows = std::make_unique<SqliteRows>(m_db, st, rc);
        else
            keep(text, st);
        return true;
    }

    bool begin(EngineError& err) override { return exec("BEGIN IMMEDIATE", err); }
    bool end(bool commit, EngineError& err) override { return exec(commit ? "COMMIT" : "ROLLBACK", err); }

    bool hasSavepoints() const override { return true; }

    std::unique_ptr<Prepared> prepare(const QString& sql, EngineError& err) override {
        QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = takeKept(text);
        if (!st) {
            const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr);
            if (rc != SQLITE_OK || !st) {
                err = errorOf(m_db, rc);
                return nullptr;
            }
        }
        return std::make_unique<Statement>(*this, std::move(text), st);
    }

    bool readOnly() override { return sqlite3_db_readonly(m_db, "main") == 1; }

private:
    /// The busy handler: another connection holds the lock. Tries again until the lock wait has passed,
    /// telling about a wait that goes on.
    static int busy(void* self, int count) {
        auto* e = static_cast<SqliteEngine*>(self);
        if (count == 0) {
            e->m_waiting.start();
            e->m_noticed = 0;
        }
        const qint64 waited = e->m_waiting.elapsed();
        if (waited >= e->m_lockWaitMs) return 0;
        if (waited >= kNoticeMs * (e->m_noticed + 1)) {
            e->m_noticed = int(waited / kNoticeMs);
            e->noticeWait(int(waited), false);
        }
        sqlite3_sleep(int(std::min<qint64>(kBusyStepMs, e->m_lockWaitMs - waited)));
        return 1;
    }
    /// Ends a wait that was told about once the statement is over.
    struct WaitScope {
        SqliteEngine& e;
        explicit WaitScope(SqliteEngine& engine) : e(engine) {}
        ~WaitScope() {
            if (e.m_noticed == 0) return;
            e.m_noticed = 0;
            e.noticeWait(int(e.m_waiting.elapsed()), true);
        }
        WaitScope(const WaitScope&) = delete;
        WaitScope& operator=(const WaitScope&) = delete;
    };

    /// A statement of the bulk path: bound and stepped once for each row, kept again when done.
    class Statement final : public Prepared {
    public:
        Statement(SqliteEngine& engine, QByteArray sql, sqlite3_stmt* st)
            : m_engine(engine), m_sql(std::move(sql)), m_st(st) {}
        ~Statement() override { m_engine.keep(m_sql, m_st); }

        bool run(const Values& args, long* affected, EngineError& err) override {
            const WaitScope scope(m_engine);
            sqlite3* db = m_engine.m_db;
            bool ok = bindAll(db, m_st, args, m_texts, true, err);
            if (ok) {
                const int rc = sqlite3_step(m_st);
                ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
                if (!ok) err = errorOf(db, rc);
            }
            if (ok && affected) *affected = long(sqlite3_changes64(db));
            sqlite3_reset(m_st);
            return ok;
        }

    private:
        SqliteEngine& m_engine;
        QByteArray m_sql;
        sqlite3_stmt* m_st;
        BoundTexts m_texts;  // bound in place until the statement is reset
    };

    struct Kept {
        QByteArray sql;
        sqlite3_stmt* st;
    };

    /// The kept statement of `sql`, taken out of the kept ones (it is kept again after a good run).
    sqlite3_stmt* takeKept(const QByteArray& sql) {
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->sql == sql) {
                sqlite3_stmt* st = it->st;
                m_kept.erase(it);
                return st;
            }
        return nullptr;
    }
    /// Resets `st` and keeps it as the most recent; the least recent goes when too many are kept.
    void keep(const QByteArray& sql, sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_kept.insert(m_kept.begin(), Kept{sql, st});
        if (m_kept.size() > kKeptStatements) {
            sqlite3_finalize(m_kept.back().st);
            m_kept.pop_back();
        }
    }

    /// The engine's locks on the file and the files beside it go with the first close of any descriptor
    /// of them in this process: the rest of the program leaves them alone.
    void holdFiles() {
        const char* main = sqlite3_db_filename(m_db, "main");
        if (!main || !*main) return;  // a database in memory
        const QString file = QString::fromUtf8(main);
        m_files = {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"),
                   file + QStringLiteral("-journal")};
        for (const QString& f : m_files) heldfiles::hold(f);
    }

    bool exec(const char* sql, EngineError& err) {
        const WaitScope scope(*this);
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        err = errorOf(m_db, rc);
        return false;
    }

    sqlite3* m_db = nullptr;
    QStringList m_files;       // held while connected
    std::vector<Kept> m_kept;  // most recent first
    qint64 m_lockWaitMs = 1000 * ConnectParams::kDefaultLockWait;
    QElapsedTimer m_waiting;  // since the lock was first found taken
    int m_noticed = 0;        // notices given of the wait going on
};

}  // namespace

std::unique_ptr<Engine> makeSqliteEngine() { return std::make_unique<SqliteEngine>(); }

}  // namespace pelmo::db
