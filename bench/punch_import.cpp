// A punch text file of a month for 100 staff members (31 days, two punches a day: 6,200 records) stored
// by the punch collection window's import (one change: staff, shifts and schedules read once, the stored
// punches found by one query, the new ones written in bulk), against
// - the bare statements of the same rows on the same connection: each punch inserted from its staff row
//   and committed on its own (goal: the import within 6x);
// - the engine's own bulk load of the rows the import writes (bare_load.h: COPY on PostgreSQL, a prepared
//   INSERT loop in one transaction on SQLite; goal: within 3x);
// and within 1 s.
//
// On SQLite, and on PostgreSQL as bench_db.h says (left out without PELMO_PG_HOST).
#include "attendance/collect/punch_collect.h"
#include "bare_load.h"
#include "base/schema/yearly_tables.h"
#include "bench_db.h"
#include "ratio_reporter.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelmo;

namespace {

constexpr int kStaff = 100;
const QDateTime kNow(QDate(2024, 4, 1), QTime(10, 0));

using bench::check;

struct Fixture : bench::BenchConnection {
    QList<collect::FileRecord> records;
    QList<Values> rows;  // rylsh, skrq, sksj of each record
    bench::BareLoader bare{db};

    explicit Fixture(Backend backend) : BenchConnection(backend, QStringLiteral(PELMO_SOURCE_DIR "/schema")) {
        for (const char* base : {"kq_jl", "kq_pb"})
            if (!yearly::ensure(tr, QString::fromLatin1(base), 2024)) qFatal("yearly table %s", base);
        check(tr, tr.execute(QStringLiteral("INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, dkcs) VALUES "
                                            "('01', '白班', 'A', 2)")));
        QString file;
        for (int i = 0; i < kStaff; ++i) {
            const QString rylsh = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            const QString card = QStringLiteral("K") + rylsh;
            check(tr,
                  tr.execute(QStringLiteral("INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, "
                                            "ygkh, ygxm, kqbz, bcbh, dkcs, lgbz) VALUES (?, '01', '0101', "
                                            "'010101', '01010101', ?, ?, ?, '上下班', '01', 2, '1')"),
                             {rylsh, rylsh.right(4), card, QStringLiteral("员工%1").arg(i)}));
            for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1))
                for (const char* t : {"075500", "170400"}) {
                    const QString day = datetext::date(d);
                    file +=
                        QStringLiteral("0101\t%1\t%2%3\t01\t\t\t\t\n").arg(card, day, QString::fromLatin1(t));
                    const QString time = QString::fromLatin1(t);
                    rows << Values{rylsh, day, time.left(2) + u':' + time.mid(2, 2) + u':' + time.mid(4, 2)};
                }
        }
        check(tr, tr.commit());
        const collect::FileRead read = collect::readPunchFile(file);
        if (read.badLine > 0) qFatal("file: %s", qPrintable(read.reason));
        records = read.records;
        analyze();
        tr.commit();
        // The rows the import writes, for the engine to load.
        if (collect::importRecords(tr, records, kNow, QStringLiteral("bench")).failed)
            qFatal("import failed");
        const QStringList columns{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "ygkh", "ygxm",
                                  "xzzw",  "kqfs", "zlxx", "zrxx", "bz",   "bcbh", "dkcs", "skrq",
                                  "sksj",  "skjh", "hzkh", "hzrq", "hzsj", "czrq", "czsj", "czy"};
        bare.prepare(QStringLiteral("kq_jl2024"), columns,
                     tr.selectAll(QStringLiteral("SELECT %1 FROM kq_jl2024").arg(columns.join(u','))));
        clear();
    }

    void clear() {
        check(tr, tr.execute(QStringLiteral("DELETE FROM kq_jl2024")));
        check(tr, tr.commit());
    }
};

Fixture& fixture(Backend b) { return bench::PerBackend<Fixture>::of(b); }

void bareInserts(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    const QString insert = QStringLiteral(
        "INSERT INTO kq_jl2024 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqfs, dkcs, skrq, "
        "sksj) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqbz, dkcs, ?, ? FROM rs_ygzl "
        "WHERE rylsh = ?");
    for (auto _ : state) {
        for (const Values& r : f.rows) {
            check(f.tr, f.tr.execute(insert, {r[1], r[2], r[0]}));
            check(f.tr, f.tr.commit());
        }
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(f.rows.size());
}

void bareBulkLoad(benchmark::State& state, Backend backend) { bench::loadBare(state, fixture(backend)); }

void importFile(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    for (auto _ : state) {
        const collect::StoreRun run = collect::importRecords(f.tr, f.records, kNow, QStringLiteral("bench"));
        if (run.added != f.rows.size())
            qFatal("import stored %ld of %lld", run.added, qlonglong(f.rows.size()));
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runAgainst<Fixture>(
        argc, argv, {"ImportFile", importFile},
        {{{"BareInserts", bareInserts}, "file import / bare inserts", 6.0},
         {{"BareBulkLoad", bareBulkLoad}, "file import / the engine's bulk load", 3.0}},
        2, 1.0);
}
