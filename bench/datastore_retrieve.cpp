// Retrieve of 100,000 rows of a 10-column table into a DataStore, against the same rows read by the
// engine's own C library and by a bare Cursor loop, on SQLite and on PostgreSQL. The C library reads each
// value as the data store must have it (SQLite by the column's type, on a connection opened as the
// engine opens its own; libpq with the nulls told and the numbers parsed), and beside that every column as
// text. The data store is timed twice: the first retrieve of a program just started (each in a process
// of its own, every row, text and block of room taken fresh from the system, by turns with the C
// library's read in a new program), and a re-read into the same store (over the rows it replaces). Goal: both
// within 1.3x of the C library's native read on both engines.
//
// PostgreSQL: the server of PELMO_PG_HOST, PELMO_PG_PORT, PELMO_PG_DB, PELMO_PG_USER (scripts/bench
// starts a private one); without PELMO_PG_HOST its benchmarks are left out.
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"
#include "bare_connection.h"
#include "bench_db.h"
#include "fragmenter.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

using namespace pelmo;

namespace {

constexpr long kRows = 100000;

const char* kView = R"Y(
name: d_bench
select: SELECT id, code, name, dept, price, qty, amount, rq, sj, bz FROM bench_rows WHERE id > :p_from
args: [p_from long]
columns:
  - {name: id, type: long, key: true}
  - code char(10)
  - name char(40)
  - dept char(10)
  - price decimal(2)
  - qty long
  - amount decimal(2)
  - rq char(8)
  - sj char(8)
  - bz char(60)
update: bench_rows
)Y";

const char* kSelect =
    "SELECT id, code, name, dept, price, qty, amount, rq, sj, bz FROM bench_rows WHERE id > ";

const QString kCreate = QStringLiteral(
    "CREATE TABLE bench_rows (id integer PRIMARY KEY, code varchar(10), name varchar(40), dept varchar(10), "
    "price numeric(12,2), qty integer, amount numeric(12,2), rq varchar(8), sj varchar(8), bz varchar(60))");

// Generated in SQL: text of several lengths, decimals with cents, some nulls; the same rows on both.
const QString kFillSqlite = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
    "INSERT INTO bench_rows SELECT i, printf('%05d', i % 100000), 'item name ' || i, printf('%02d', i % 17), "
    "(i % 1000) + 0.25, i % 7, (i % 1000) * 1.5 + 0.01, printf('2024%02d%02d', 1 + i % 12, 1 + i % 28), "
    "'12:30:00', CASE WHEN i % 3 = 0 THEN NULL ELSE 'remark ' || (i % 50) END FROM n");
const QString kFillPg = QStringLiteral(
    "INSERT INTO bench_rows SELECT i, to_char(i % 100000, 'FM00000'), 'item name ' || i, "
    "to_char(i % 17, 'FM00'), (i % 1000) + 0.25, i % 7, (i % 1000) * 1.5 + 0.01, "
    "'2024' || to_char(1 + i % 12, 'FM00') || to_char(1 + i % 28, 'FM00'), '12:30:00', "
    "CASE WHEN i % 3 = 0 THEN NULL ELSE 'remark ' || (i % 50) END "
    "FROM generate_series(1, CAST(? AS integer)) AS g(i)");

std::shared_ptr<const ViewDef> viewDef() {
    QString err;
    auto def = parseViewDef(QString::fromUtf8(kView), QStringLiteral("d_bench"), &err);
    if (!def) qFatal("view: %s", qPrintable(err));
    return def;
}

// One database with the rows, a connection of the project to it, and the view.
struct Fixture {
    bench::BenchDb db;
    ConnectParams& params = db.params;
    Transaction tr{QStringLiteral("bench")};
    std::shared_ptr<const ViewDef> def;

    explicit Fixture(Backend backend) : db(backend) {
        if (tr.connect(params) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
        if (tr.execute(kCreate) != 0 ||
            tr.execute(backend == Backend::SQLite ? kFillSqlite : kFillPg, {Value(kRows)}) != 0 ||
            tr.commit() != 0)
            qFatal("data: %s", qPrintable(tr.sqlerrtext));
        if (backend == Backend::PostgreSQL) tr.execute(QStringLiteral("ANALYZE bench_rows"));
        def = viewDef();
    }
    // The connection closes before the benchmark's schema is dropped.
    ~Fixture() { tr.disconnect(); }
};

std::unique_ptr<Fixture> g_sqlite, g_pg;

Fixture& fixture(Backend b) {
    auto& f = b == Backend::SQLite ? g_sqlite : g_pg;
    if (!f) f = std::make_unique<Fixture>(b);
    return *f;
}

// One read of the statement, each row handed to `readRow`; the rows read. Apart from the benchmark's loop,
// so that an instruction count can take it alone (callgrind --toggle-collect='*sqliteRead*').
template <typename ReadRow>
[[gnu::noinline]] long sqliteRead(sqlite3* db, const std::string& sql, ReadRow& readRow) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, 0);
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        readRow(st);
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// SQLite's own library on its own connection, each row of the statement handed to `readRow`.
template <typename ReadRow>
void sqliteCLibrary(benchmark::State& state, ReadRow readRow) {
    Fixture& f = fixture(Backend::SQLite);
    sqlite3* db = bench::openBareSqlite(f.params.database);
    if (!db) {
        state.SkipWithError("open");
        return;
    }
    const std::string sql = std::string(kSelect) + "?";
    for (auto _ : state)
        if (sqliteRead(db, sql, readRow) != kRows) state.SkipWithError("wrong row count");
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Every column of every row as text.
void BM_SqliteCLibrary(benchmark::State& state) {
    long bytes = 0;
    sqliteCLibrary(state, [&](sqlite3_stmt* st) {
        for (int c = 0; c < 10; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            bytes += sqlite3_column_bytes(st, c);
        }
    });
    benchmark::DoNotOptimize(bytes);
}

// Each value read by its type, as a reader that keeps them would (an integer, a float, a text with its
// length, or null), through the library's fastest calls for it, those the engine reads through: the
// value of each column taken once (`sqlite3_column_value`), then read by the value calls. A column call
// a part (`sqlite3_column_type`, `_int64`, `_text`, `_bytes`) enters and leaves the connection's mutex
// and checks for a failed allocation each time.
struct NativeRow {
    long bytes = 0, nulls = 0;
    sqlite3_int64 integers = 0;
    double floats = 0;
    void operator()(sqlite3_stmt* st) {
        for (int c = 0; c < 10; ++c) {
            sqlite3_value* v = sqlite3_column_value(st, c);
            switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    integers += sqlite3_value_int64(v);
                    break;
                case SQLITE_FLOAT:
                    floats += sqlite3_value_double(v);
                    break;
                case SQLITE_NULL:
                    ++nulls;
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_value_text(v));
                    bytes += sqlite3_value_bytes(v);
                    break;
            }
        }
    }
    ~NativeRow() {
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(nulls);
        benchmark::DoNotOptimize(integers);
        benchmark::DoNotOptimize(floats);
    }
};

void BM_SqliteCNative(benchmark::State& state) { sqliteCLibrary(state, NativeRow()); }

// A number as libpq gives it, into an integer of its places ("123.25" -> 12325, 2): what a reader of exact
// decimals does with it.
std::int64_t parsedNumber(const char* v, int* places) {
    std::int64_t n = 0;
    bool negative = false, point = false;
    *places = 0;
    for (; *v; ++v) {
        if (*v == '-') {
            negative = true;
        } else if (*v == '.') {
            point = true;
        } else {
            n = n * 10 + (*v - '0');
            if (point) ++*places;
        }
    }
    return negative ? -n : n;
}

// One run of the statement, its whole result handed to `readResult`; the rows read.
template <typename ReadResult>
[[gnu::noinline]] int pgRead(PGconn* conn, const std::string& sql, ReadResult& readResult) {
    const char* values[] = {"0"};
    PGresult* res = PQexecParams(conn, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
    const int rows = PQntuples(res);
    readResult(res, rows);
    PQclear(res);
    return rows;
}

// libpq on its own connection, each whole result handed to `readResult`.
template <typename ReadResult>
void pgCLibrary(benchmark::State& state, ReadResult readResult) {
    Fixture& f = fixture(Backend::PostgreSQL);
    PGconn* conn = bench::openBarePostgres(f.params);
    if (PQstatus(conn) != CONNECTION_OK) state.SkipWithError("connect");
    const std::string sql = std::string(kSelect) + "$1";
    for (auto _ : state)
        if (pgRead(conn, sql, readResult) != kRows) state.SkipWithError("wrong row count");
    PQfinish(conn);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Each value's length, null told by the length and the null test (only an empty value can be null), the
// integers and decimals parsed by the column's type, the texts taken with their length: the calls the
// engine reads through, the fewest the library needs for it.
struct ParsedResult {
    long bytes = 0, nulls = 0;
    std::int64_t numbers = 0;
    void operator()(PGresult* res, int rows) {
        constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kNumeric = 1700;
        enum Kind { Integer, Number, Text };
        Kind kinds[10];
        for (int c = 0; c < 10; ++c) {
            const Oid type = PQftype(res, c);
            kinds[c] = type == kInt8 || type == kInt2 || type == kInt4 ? Integer
                       : type == kNumeric                              ? Number
                                                                       : Text;
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 10; ++c) {
                const int n = PQgetlength(res, r, c);
                if (n == 0 && PQgetisnull(res, r, c)) {
                    ++nulls;
                    continue;
                }
                const char* v = PQgetvalue(res, r, c);
                int places = 0;
                std::int64_t i = 0;
                switch (kinds[c]) {
                    case Integer:
                        std::from_chars(v, v + n, i);
                        numbers += i;
                        break;
                    case Number:
                        numbers += parsedNumber(v, &places) + places;
                        break;
                    case Text:
                        benchmark::DoNotOptimize(v);
                        bytes += n;
                        break;
                }
            }
        }
    }
    ~ParsedResult() {
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(nulls);
        benchmark::DoNotOptimize(numbers);
    }
};

void BM_PgParsed(benchmark::State& state) { pgCLibrary(state, ParsedResult()); }

// Every value touched as text.
void BM_PgCLibrary(benchmark::State& state) {
    long bytes = 0;
    pgCLibrary(state, [&](PGresult* res, int rows) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 10; ++c) {
                benchmark::DoNotOptimize(PQgetvalue(res, r, c));
                bytes += PQgetlength(res, r, c);
            }
        }
    });
    benchmark::DoNotOptimize(bytes);
}

void bareCursor(benchmark::State& state, Backend b) {
    Fixture& f = fixture(b);
    const QString sql = QString::fromLatin1(kSelect) + u'?';
    for (auto _ : state) {
        auto c = f.tr.declare(sql, {Value(0)});
        Values row;
        long n = 0;
        while (c->fetch(row) == 0) ++n;
        c->close();
        if (n != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

std::unique_ptr<DataStore> newStore(const std::shared_ptr<const ViewDef>& def, Transaction& tr) {
    auto ds = std::make_unique<DataStore>();
    ds->setDefinition(def);
    ds->setTransObject(&tr);
    return ds;
}

// The retrieve alone, so that an instruction count can take it apart from the store's making and its end.
long retrieveAll(DataStore& ds) { return ds.retrieve({Value(0)}); }

// A program just started, as a window opened for the first time meets it: each timed read is a process
// of its own (this program again, PELMO_BENCH_FIRST set) that connects as the program does and reads the
// rows once (the connection and the database's pages warm: the data store's program through a bare
// cursor, the C library's a read of its own), then times one read alone and writes the nanoseconds it
// took: the data store's first retrieve into a store just made, or the C library's read. Every row, text
// and block of room is taken fresh from the system, as in a new program; the process's start and end are
// not timed.
const char* const kFirstVar = "PELMO_BENCH_FIRST";

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The nanoseconds of `read`, or -1 when it failed.
template <typename Read>
qint64 timed(Read read) {
    const qint64 start = monotonicNs();
    return read() ? monotonicNs() - start : -1;
}

// The C library's native read on a connection of its own.
class NativeReader {
public:
    explicit NativeReader(const ConnectParams& p) {
        if (p.dbms == u"PostgreSQL") {
            m_conn = bench::openBarePostgres(p);
            m_sql = std::string(kSelect) + "$1";
        } else {
            m_db = bench::openBareSqlite(p.database);
            m_sql = std::string(kSelect) + "?";
        }
    }
    ~NativeReader() {
        if (m_conn) PQfinish(m_conn);
        if (m_db) sqlite3_close(m_db);
    }
    NativeReader(const NativeReader&) = delete;
    NativeReader& operator=(const NativeReader&) = delete;
    bool ok() const { return m_db || (m_conn && PQstatus(m_conn) == CONNECTION_OK); }
    /// One read of every row; false when it did not read them all.
    bool read() {
        if (m_conn) {
            ParsedResult r;
            return pgRead(m_conn, m_sql, r) == kRows;
        }
        NativeRow r;
        return sqliteRead(m_db, m_sql, r) == kRows;
    }

private:
    sqlite3* m_db = nullptr;
    PGconn* m_conn = nullptr;
    std::string m_sql;
};

// The C library's read in a process of its own, after a read that warms it; the nanoseconds it took, or
// -1.
qint64 nativeReadTimed(const ConnectParams& p) {
    NativeReader native(p);
    if (!native.ok() || !native.read()) return -1;
    return timed([&] { return native.read(); });
}

// The data store's first retrieve in a process of its own; the nanoseconds it took, or -1.
qint64 firstRetrieveTimed(const ConnectParams& p) {
    Transaction tr{QStringLiteral("bench")};
    if (tr.connect(p) != 0) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(tr.sqlerrtext));
        return -1;
    }
    {
        auto c = tr.declare(QString::fromLatin1(kSelect) + u'?', {Value(0)});
        Values row;
        long n = 0;
        while (c->fetch(row) == 0) ++n;
        c->close();
        if (n != kRows) return -1;
    }
    const std::unique_ptr<DataStore> ds = newStore(viewDef(), tr);
    const qint64 ns = timed([&] { return retrieveAll(*ds) == kRows; });
    if (ns < 0) std::fprintf(stderr, "retrieve: %s\n", qPrintable(ds->lastError()));
    return ns;
}

// The process of one timed read, on the connection of `PELMO_BENCH_FIRST` ("dbms|database|dbParm|reader",
// the reader "store" or "native"), which writes its nanoseconds and the machine's compaction stalls
// meanwhile (stalls of any process, most likely its own); its exit code.
int firstReadProcess(const QString& where) {
    const QStringList parts = where.split(u'|');
    if (parts.size() != 4) return 2;
    ConnectParams p;
    p.dbms = parts[0];
    p.database = parts[1];
    p.dbParm = parts[2];
    if (p.dbms == u"PostgreSQL") {
        p.serverName = qEnvironmentVariable("PELMO_PG_HOST") + u':' +
                       qEnvironmentVariable("PELMO_PG_PORT", QStringLiteral("5432"));
        p.logId = qEnvironmentVariable("PELMO_PG_USER", QStringLiteral("postgres"));
    }
    const long long stalls = bench::vmstat("compact_stall");
    const qint64 ns = parts[3] == u"native" ? nativeReadTimed(p) : firstRetrieveTimed(p);
    if (ns < 0) return 1;
    std::printf("%lld %lld\n", static_cast<long long>(ns), bench::vmstat("compact_stall") - stalls);
    std::fflush(stdout);
    return 0;
}

// One timed read in a new program of `reader` ("store" or "native"); its nanoseconds, or -1 with the
// reason in `error`. The machine's compaction stalls during the read are added to `stalls`.
qint64 readInNewProgram(const Fixture& f, const char* reader, QString* error, long long* stalls) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(
        QString::fromLatin1(kFirstVar),
        QStringList{f.params.dbms, f.params.database, f.params.dbParm, QString::fromLatin1(reader)}.join(
            u'|'));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QList<QByteArray> out =
        ok ? p.readAllStandardOutput().simplified().split(' ') : QList<QByteArray>();
    const qint64 ns = out.size() == 2 ? out[0].toLongLong(&ok) : (ok = false, 0);
    if (ok) {
        *stalls += std::max(0LL, out[1].toLongLong());
        return ns;
    }
    *error = QStringLiteral("read in a new program: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return -1;
}

// Times the data store's read `store` by turns with the C library's `native` (each the nanoseconds of one
// read, or -1 with the reason in its argument), which of the two first changing every time (the second
// finds more of the files in the cache): the machine's speed drifts from second to second, and a pair run
// back to back meets the same. `beforePair` runs before each pair, untimed. `native_ms` is the native
// read's mean, `ratio` the data store's time over the native read's of the same pairs.
template <typename Store, typename Native, typename BeforePair = void (*)()>
void byTurns(
    benchmark::State& state, Store store, Native native, BeforePair beforePair = [] {}) {
    double storeNs = 0, nativeNs = 0;
    bool nativeFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        beforePair();
        state.ResumeTiming();
        QString error;
        qint64 s = -1, n = -1;
        if (nativeFirst) {
            n = native(&error);
            if (n >= 0) s = store(&error);
        } else {
            s = store(&error);
            if (s >= 0) n = native(&error);
        }
        if (s < 0 || n < 0) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.SetIterationTime(double(s) / 1e9);
        storeNs += double(s);
        nativeNs += double(n);
        nativeFirst = !nativeFirst;
    }
    if (nativeNs > 0) {
        state.counters["native_ms"] = nativeNs / double(state.iterations()) / 1e6;
        state.counters["ratio"] = storeNs / nativeNs;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The cap of the memory fragmented before the pairs of the "Fragmented" first retrieves
// (--fragment_memory_mb); 0: they are not run.
size_t g_fragmentCap = 0;

// The data store's first retrieve in a new program by turns with the C library's native read in a new
// program; `fragmented`: each pair after the machine's memory is fragmented (again). `stalls` and
// `native_stalls` count the machine's compaction stalls during the timed reads.
void dataStoreFirstRetrieve(benchmark::State& state, Backend b, bool fragmented = false) {
    Fixture& f = fixture(b);
    long long stalls = 0, nativeStalls = 0;
    std::unique_ptr<bench::MemoryFragmenter> fragmenter;
    double freeBlocks = 0;
    if (fragmented) fragmenter = std::make_unique<bench::MemoryFragmenter>(g_fragmentCap);
    byTurns(
        state, [&](QString* error) { return readInNewProgram(f, "store", error, &stalls); },
        [&](QString* error) { return readInNewProgram(f, "native", error, &nativeStalls); },
        [&] {
            if (!fragmenter) return;
            fragmenter->refresh();
            freeBlocks += double(bench::MemoryFragmenter::freeBlocks());
        });
    state.counters["stalls"] = double(stalls);
    state.counters["native_stalls"] = double(nativeStalls);
    if (fragmenter) {
        state.counters["fragmented_mb"] = double(fragmenter->held() >> 20);
        state.counters["free_2mb"] =
            freeBlocks / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    }
}

// The same store read again, as a window's re-retrieve (the rows read replace those of the read before),
// by turns with the C library's native read in the same program.
void dataStoreRetrieve(benchmark::State& state, Backend b) {
    Fixture& f = fixture(b);
    const std::unique_ptr<DataStore> ds = newStore(f.def, f.tr);
    ds->retrieve({Value(0)});  // the store holds the rows before the first timed read
    NativeReader native(f.params);
    if (!native.ok()) {
        state.SkipWithError("native connection");
        return;
    }
    byTurns(
        state,
        [&](QString* error) {
            const qint64 ns = timed([&] { return retrieveAll(*ds) == kRows; });
            if (ns < 0) *error = ds->lastError();
            return ns;
        },
        [&](QString* error) {
            const qint64 ns = timed([&] { return native.read(); });
            if (ns < 0) *error = QStringLiteral("native read");
            return ns;
        });
}

void BM_SqliteCursor(benchmark::State& state) { bareCursor(state, Backend::SQLite); }
void BM_SqliteDataStoreFirst(benchmark::State& state) { dataStoreFirstRetrieve(state, Backend::SQLite); }
void BM_SqliteDataStoreFirstFragmented(benchmark::State& state) {
    dataStoreFirstRetrieve(state, Backend::SQLite, true);
}
void BM_SqliteDataStore(benchmark::State& state) { dataStoreRetrieve(state, Backend::SQLite); }
void BM_PgCursor(benchmark::State& state) { bareCursor(state, Backend::PostgreSQL); }
void BM_PgDataStoreFirst(benchmark::State& state) { dataStoreFirstRetrieve(state, Backend::PostgreSQL); }
void BM_PgDataStoreFirstFragmented(benchmark::State& state) {
    dataStoreFirstRetrieve(state, Backend::PostgreSQL, true);
}
void BM_PgDataStore(benchmark::State& state) { dataStoreRetrieve(state, Backend::PostgreSQL); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kFirstVar)) return firstReadProcess(qEnvironmentVariable(kFirstVar));
    // --fragment_memory_mb=N: the first retrieves are timed again on memory fragmented by at most N MB.
    const std::string fragmentFlag = "--fragment_memory_mb=";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(fragmentFlag, 0) != 0) continue;
        g_fragmentCap = size_t(std::strtoull(argv[i] + fragmentFlag.size(), nullptr, 10)) << 20;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);  // argv[argc] is null
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    using Fn = void (*)(benchmark::State&);
    struct Bench {
        const char* name;
        Fn fn;
        bool pg;
        bool first = false;       // each timed read in a new program
        bool turns = false;       // timed by turns with the native read
        bool fragmented = false;  // on fragmented memory: only with --fragment_memory_mb
    };
    const Bench benches[] = {
        {"BM_SqliteCNative", BM_SqliteCNative, false},
        {"BM_SqliteCLibrary", BM_SqliteCLibrary, false},
        {"BM_SqliteCursor", BM_SqliteCursor, false},
        {"BM_SqliteDataStoreFirst", BM_SqliteDataStoreFirst, false, true},
        {"BM_SqliteDataStoreFirstFragmented", BM_SqliteDataStoreFirstFragmented, false, true, false, true},
        {"BM_SqliteDataStore", BM_SqliteDataStore, false, false, true},
        {"BM_PgParsed", BM_PgParsed, true},
        {"BM_PgCLibrary", BM_PgCLibrary, true},
        {"BM_PgCursor", BM_PgCursor, true},
        {"BM_PgDataStoreFirst", BM_PgDataStoreFirst, true, true},
        {"BM_PgDataStoreFirstFragmented", BM_PgDataStoreFirstFragmented, true, true, false, true},
        {"BM_PgDataStore", BM_PgDataStore, true, false, true},
    };
    const bool pg = bench::postgresGiven();
    constexpr int kFirstRuns = 10;  // pairs of processes a run: one retrieve is too short to time on its own
    for (const Bench& b : benches) {
        if ((!pg && b.pg) || (b.fragmented && g_fragmentCap == 0)) continue;
        auto* r = benchmark::RegisterBenchmark(b.name, b.fn)->Unit(benchmark::kMillisecond);
        if (b.first)
            r->UseManualTime()->Iterations(kFirstRuns);
        else if (b.turns)
            r->UseManualTime()->MinTime(2.0);
        else
            r->MinTime(2.0);
    }
    const std::string t = "/min_time:2.000";
    const std::string turns = t + "/manual_time";
    const std::string first = "/iterations:" + std::to_string(kFirstRuns) + "/manual_time";
    constexpr double kGoal = 1.3;
    const std::vector<std::pair<std::string, std::string>> stalls{
        {"stalls", "compaction stalls in the data store's reads"}, {"native_stalls", "in the native reads"}};
    pelmo::bench::RatioReporter reporter({
        {"BM_SqliteDataStoreFirst" + first, "",
         "SQLite data store / C library read natively, a new program's first retrieve (by turns)", kGoal,
         "ratio", stalls},
        {"BM_SqliteDataStoreFirstFragmented" + first, "",
         "SQLite data store / C library read natively, a new program's first retrieve on fragmented memory "
         "(by turns)",
         kGoal, "ratio", stalls},
        {"BM_SqliteDataStore" + turns, "",
         "SQLite data store / C library read natively, a re-read (by turns)", kGoal, "ratio"},
        {"BM_SqliteDataStoreFirst" + first, "BM_SqliteCNative" + t,
         "SQLite data store, a new program's first retrieve / C library read natively in a running program",
         0},
        {"BM_SqliteDataStore" + turns, "BM_SqliteCLibrary" + t, "SQLite data store / C library read as text",
         0},
        {"BM_SqliteDataStore" + turns, "BM_SqliteCursor" + t, "SQLite data store / cursor", 0},
        {"BM_PgDataStoreFirst" + first, "",
         "PostgreSQL data store / libpq parsed, a new program's first retrieve (by turns)", kGoal, "ratio",
         stalls},
        {"BM_PgDataStoreFirstFragmented" + first, "",
         "PostgreSQL data store / libpq parsed, a new program's first retrieve on fragmented memory (by "
         "turns)",
         kGoal, "ratio", stalls},
        {"BM_PgDataStore" + turns, "", "PostgreSQL data store / libpq parsed, a re-read (by turns)", kGoal,
         "ratio"},
        {"BM_PgDataStoreFirst" + first, "BM_PgParsed" + t,
         "PostgreSQL data store, a new program's first retrieve / libpq parsed in a running program", 0},
        {"BM_PgDataStore" + turns, "BM_PgCLibrary" + t, "PostgreSQL data store / libpq as text", 0},
        {"BM_PgDataStore" + turns, "BM_PgCursor" + t, "PostgreSQL data store / cursor", 0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_sqlite.reset();
    g_pg.reset();
    return 0;
}
