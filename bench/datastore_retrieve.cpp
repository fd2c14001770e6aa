// Retrieve of 100,000 rows of a 10-column table into a DataStore, against the same rows read through a
// bare Cursor loop on the same connection. Goal: the data store within 1.5x of the bare loop.
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

struct Fixture {
    QTemporaryDir dir;
    Transaction tr{QStringLiteral("bench")};
    std::shared_ptr<const ViewDef> def;

    Fixture() {
        ConnectParams p;
        p.dbms = QStringLiteral("SQLite");
        p.database = dir.filePath(QStringLiteral("bench.db"));
        if (tr.connect(p) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
        tr.execute(
            QStringLiteral("CREATE TABLE bench_rows (id integer PRIMARY KEY, code varchar(10), name "
                           "varchar(40), dept varchar(10), "
                           "price numeric(12,2), qty integer, amount numeric(12,2), rq varchar(8), sj "
                           "varchar(8), bz varchar(60))"));
        // Generated in SQL: text of several lengths, decimals with cents, some nulls.
        tr.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO bench_rows SELECT i, printf('%05d', i % 100000), 'item name ' || i, "
                           "printf('%02d', i % 17), (i % 1000) + 0.25, i % 7, (i % 1000) * 1.5 + 0.01, "
                           "printf('2024%02d%02d', 1 + i % 12, 1 + i % 28), '12:30:00', "
                           "CASE WHEN i % 3 = 0 THEN NULL ELSE 'remark ' || (i % 50) END FROM n"),
            {Value(kRows)});
        if (tr.commit() != 0) qFatal("data: %s", qPrintable(tr.sqlerrtext));
        QString err;
        def = parseViewDef(QString::fromUtf8(kView), QStringLiteral("d_bench"), &err);
        if (!def) qFatal("view: %s", qPrintable(err));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const QString kSelect = QStringLiteral(
    "SELECT id, code, name, dept, price, qty, amount, rq, sj, bz FROM bench_rows WHERE id > ?");

void BM_BareCursor(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        auto c = f.tr.declare(kSelect, {Value(0)});
        Values row;
        long n = 0;
        while (c->fetch(row) == 0) ++n;
        c->close();
        if (n != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataStoreRetrieve(benchmark::State& state) {
    Fixture& f = fixture();
    DataStore ds;
    ds.setDefinition(f.def);
    ds.setTransObject(&f.tr);
    for (auto _ : state) {
        // Each retrieve also frees the rows of the one before, as a window's re-retrieve does.
        if (ds.retrieve({Value(0)}) != kRows) state.SkipWithError(qPrintable(ds.lastError()));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_BareCursor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataStoreRetrieve)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pelmo::bench::RatioReporter reporter("BM_DataStoreRetrieve/min_time:2.000",
                                         "BM_BareCursor/min_time:2.000", "data store / bare cursor", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
