#pragma once

// Databases of the benchmarks: a SQLite file in a temporary folder, or a schema of the benchmark's own on
// the PostgreSQL server of PELMO_PG_HOST, PELMO_PG_PORT, PELMO_PG_DB, PELMO_PG_USER (scripts/bench starts
// a private one), dropped at the end.
#include "runtime/db/dialect.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "ratio_reporter.h"

#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pelmo::bench {

/// Ends the benchmark on a failed statement; 100 (no row) is not a failure.
inline void check(Transaction& tr, long code) {
    if (code != 0 && code != 100) qFatal("%s", qPrintable(tr.sqlerrtext));
}

/// Creates the shipped schema of the source tree (`schemaRoot`) on `tr`'s database, loaded into `schema`;
/// a benchmark that cannot have its database ends at once.
inline void ensureShippedSchema(Transaction& tr, const QString& schemaRoot, Schema& schema) {
    QStringList errors;
    QString err;
    if (!schema.load(schemaRoot, &errors) || !schema.ensure(tr, nullptr, &err))
        qFatal("schema: %s %s", qPrintable(errors.join(u' ')), qPrintable(err));
}

inline void ensureShippedSchema(Transaction& tr, const QString& schemaRoot) {
    Schema schema;
    ensureShippedSchema(tr, schemaRoot, schema);
}

/// Connects `tr` to a new SQLite file in `dir` with the shipped schema of the source tree (`schemaRoot`).
inline void openShippedDatabase(Transaction& tr, const QTemporaryDir& dir, const QString& schemaRoot) {
    ConnectParams p;
    p.dbms = QStringLiteral("SQLite");
    p.database = dir.filePath(QStringLiteral("bench.db"));
    if (tr.connect(p) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
    ensureShippedSchema(tr, schemaRoot);
}

/// PostgreSQL benchmarks run only when a server is named.
inline bool postgresGiven() {
    const bool pg = !qEnvironmentVariableIsEmpty("PELMO_PG_HOST");
    if (!pg) std::printf("PostgreSQL left out: PELMO_PG_HOST is not set (scripts/bench starts a server)\n");
    return pg;
}

/// A new, empty database on either backend; the connection parameters to reach it.
struct BenchDb {
    QTemporaryDir dir;
    ConnectParams params;
    QString schema;  // PostgreSQL: the benchmark's own

    explicit BenchDb(Backend backend) {
        if (backend == Backend::SQLite) {
            params.dbms = QStringLiteral("SQLite");
            params.database = dir.filePath(QStringLiteral("bench.db"));
            return;
        }
        params.dbms = QStringLiteral("PostgreSQL");
        params.serverName = qEnvironmentVariable("PELMO_PG_HOST") + u':' +
                            qEnvironmentVariable("PELMO_PG_PORT", QStringLiteral("5432"));
        params.database = qEnvironmentVariable("PELMO_PG_DB", QStringLiteral("pelmo_test"));
        params.logId = qEnvironmentVariable("PELMO_PG_USER", QStringLiteral("postgres"));
        schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        Transaction admin;
        if (admin.connect(params) != 0 || admin.execute(QStringLiteral("CREATE SCHEMA ") + schema) != 0 ||
            admin.commit() != 0)
            qFatal("PostgreSQL: %s", qPrintable(admin.sqlerrtext));
        params.dbParm = QStringLiteral("options='-c search_path=%1'").arg(schema);
    }
    ~BenchDb() {
        if (schema.isEmpty()) return;
        ConnectParams p = params;
        p.dbParm.clear();
        Transaction admin;
        if (admin.connect(p) == 0) {
            admin.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            admin.commit();
        }
    }
    BenchDb(const BenchDb&) = delete;
    BenchDb& operator=(const BenchDb&) = delete;
};

/// A benchmark's connection `tr` to its own database on one backend, with the shipped schema of the
/// source tree (`schemaRoot`) created and kept in `schema`.
struct BenchConnection {
    BenchDb db;
    Transaction tr{QStringLiteral("bench")};
    Schema schema;

    BenchConnection(Backend backend, const QString& schemaRoot) : db(backend) {
        if (tr.connect(db.params) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
        ensureShippedSchema(tr, schemaRoot, schema);
    }
    ~BenchConnection() { tr.disconnect(); }
    BenchConnection(const BenchConnection&) = delete;
    BenchConnection& operator=(const BenchConnection&) = delete;

    /// PostgreSQL plans on fresh statistics once the fixture's rows are in.
    void analyze() {
        if (db.params.dbms == u"PostgreSQL") tr.execute(QStringLiteral("ANALYZE"));
    }
};

/// The fixture `F` of each backend, made when the first benchmark of that backend asks for it.
template <class F>
struct PerBackend {
    static inline std::unique_ptr<F> sqlite, pg;

    static F& of(Backend b) {
        auto& f = b == Backend::SQLite ? sqlite : pg;
        if (!f) f = std::make_unique<F>(b);
        return *f;
    }
};

/// A benchmark of one backend.
struct BackendBench {
    const char* name;
    void (*fn)(benchmark::State&, Backend);
    Backend backend;
};

/// Registers the benchmarks (those of PostgreSQL only when a server is named), each set up by `tune`,
/// runs them and prints the ratios and the times with a goal.
template <class Tune>
void runOnBackends(const std::vector<BackendBench>& benches, Tune tune,
                   std::vector<RatioReporter::Ratio> ratios, std::vector<RatioReporter::Time> times = {}) {
    const bool pg = postgresGiven();
    for (const BackendBench& b : benches)
        if (pg || b.backend == Backend::SQLite) tune(benchmark::RegisterBenchmark(b.name, b.fn, b.backend));
    RatioReporter reporter(std::move(ratios), std::move(times));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

/// One measurement on both backends: its benchmarks are BM_Sqlite<name> and BM_Pg<name>.
struct Measured {
    std::string name;
    void (*fn)(benchmark::State&, Backend);
};

/// What a measurement is compared with: the benchmark, the ratio's label and its goal (0: none).
struct Against {
    Measured base;
    std::string label;
    double goal = 0;
};

/// main() of a benchmark that measures `measured` against each of `bases` on each backend, each
/// `iterations` times, and prints the ratios ("SQLite <label>", "PostgreSQL <label>") against their goals,
/// and the measured time against `seconds` when it is not 0. Each of `beside` runs after it and is
/// compared with it (`beside` / `measured`). The fixtures `F` are dropped (a PostgreSQL schema with them)
/// before the application.
template <class F>
int runAgainst(int argc, char** argv, const Measured& measured, const std::vector<Against>& bases,
               int iterations, double seconds = 0, const std::vector<Against>& beside = {}) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string t = "/iterations:" + std::to_string(iterations);
    std::vector<std::string> names;  // of each benchmark, in the order they run
    std::vector<std::pair<void (*)(benchmark::State&, Backend), Backend>> fns;
    std::vector<RatioReporter::Ratio> ratios;
    std::vector<RatioReporter::Time> times;
    for (const auto& [prefix, backend, title] : {std::tuple{"BM_Sqlite", Backend::SQLite, "SQLite "},
                                                 {"BM_Pg", Backend::PostgreSQL, "PostgreSQL "}}) {
        const std::string name = prefix + measured.name;
        for (const Against& a : bases) {
            names.push_back(prefix + a.base.name);
            fns.push_back({a.base.fn, backend});
            ratios.push_back({name + t, names.back() + t, title + a.label, a.goal});
        }
        names.push_back(name);
        fns.push_back({measured.fn, backend});
        if (seconds > 0) times.push_back({name + t, title + measured.name, seconds});
        for (const Against& a : beside) {
            names.push_back(prefix + a.base.name);
            fns.push_back({a.base.fn, backend});
            ratios.push_back({names.back() + t, name + t, title + a.label, a.goal});
        }
    }
    std::vector<BackendBench> benches;
    for (size_t i = 0; i < names.size(); ++i)
        benches.push_back({names[i].c_str(), fns[i].first, fns[i].second});
    runOnBackends(
        benches, [iterations](auto* b) { b->Unit(benchmark::kMillisecond)->Iterations(iterations); }, ratios,
        times);
    PerBackend<F>::sqlite.reset();
    PerBackend<F>::pg.reset();
    return 0;
}

/// runAgainst() with one base: the bare statements of the same work.
template <class F>
int runAgainstBare(int argc, char** argv, const Measured& bare, const Measured& measured, int iterations,
                   const std::string& label, double goal) {
    return runAgainst<F>(argc, argv, measured, {{bare, label, goal}}, iterations);
}

}  // namespace pelmo::bench
