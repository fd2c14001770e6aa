// The daily summary of a month for 500 staff members (31 days: the punch import and the judgement of the
// other settings, as the daily window's summary runs them), against
// - the bare INSERT and UPDATE statements of the same rows on the same connection: each row inserted with
//   the values the import gives it, then updated with those the judgement gives it, in one transaction
//   (goal: the summary within 3x);
// - the engine's own bulk load of the summary's rows (bare_load.h: COPY on PostgreSQL, a prepared INSERT
//   loop in one transaction on SQLite; goal: within 3x);
// and within 1.5 s. Beside it the summaries of the second and third daily windows (their import rules and
// judgements) of the same month, and that of the window on the fixed tables (the same punches in kq_kqkjl,
// its ten-slot import and minute judgement), each within 1.1x of the standing window's.
//
// On SQLite, and on PostgreSQL as bench_db.h says (left out without PELMO_PG_HOST).
#include "attendance/daily/rules/daily_store.h"
#include "ratio_reporter.h"
#include "runtime/core/clock.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "bare_load.h"
#include "bench_db.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace pelmo;

namespace {

constexpr int kStaff = 500;
const Period kMonth(QDate(2024, 3, 1), QDate(2024, 3, 31));

using bench::check;

/// The summary of a daily window: its import rule, then the judgement of its settings.
kqdaily::DailyStore::Outcome summarise(Transaction& tr,
                                       const kqdaily::ImportRule& rule = kqdaily::imports::kqrb(),
                                       const kqdaily::Profile& profile = kqdaily::profiles::kqjgXk(),
                                       TableSet set = TableSet::Yearly) {
    kqdaily::DailyStore store(tr, set);
    store.setImportRule(rule);
    // As the daily windows run it: the rows changed by hand are looked up, and none is asked about.
    store.setHandChangedQuestion([](const QList<kqdaily::DailyStore::HandChanged>&) {
        return kqdaily::DailyStore::HandAnswer::Replace;
    });
    return store.summarise(kMonth, {}, {}, profile, {"20240401", "10:00:00", "bench"}, [] { return true; });
}

struct Fixture : bench::BenchConnection {
    QStringList columns;     // every column the import writes
    QStringList judged;      // the columns the judgement writes
    QList<Values> imported;  // the month's rows as the import leaves them
    QList<Values> results;   // and as the judgement leaves them
    bench::BareLoader bare{db};

    explicit Fixture(Backend backend) : BenchConnection(backend, QStringLiteral(PELMO_SOURCE_DIR "/schema")) {
        QString err;
        for (const char* base : {"kq_rr", "kq_jl", "kq_pb"})
            if (!YearlyTables::ensure(tr, schema, QString::fromLatin1(base), 2024, &err))
                qFatal("%s", qPrintable(err));
        generate();
        columns = kqdaily::dailyColumns();
        judged = QStringList{"bcbh", "skcs", "cqsj"};
        for (int n = 1; n <= 6; ++n)
            judged << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        for (const char* g : {"jb", "qj", "kg", "gs", "xx", "tg", "cc"})
            judged << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj"
                   << QString::fromLatin1(g) + "lx";
        // One summary gives the rows that the bare statements write.
        kqdaily::DailyStore store(tr);
        if (!store.importPunches(kMonth, {}, {"20240401", "10:00:00", "bench"}, [] { return true; }))
            qFatal("import failed");
        imported = tr.selectAll(
            QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY kqrq, rylsh").arg(columns.join(u',')));
        if (!store.judge(kqdaily::profiles::kqjgXk(), kMonth, {})) qFatal("judgement failed");
        results = tr.selectAll(
            QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY kqrq, rylsh").arg(judged.join(u',')));
        clear();
        // The summary's rows, for the engine to load.
        if (const auto out = summarise(tr); !out) qFatal("summary failed: %s", qPrintable(out.error));
        bare.prepare(QStringLiteral("kq_rr2024"), columns,
                     tr.selectAll(QStringLiteral("SELECT %1 FROM kq_rr2024").arg(columns.join(u','))));
        clear();
        analyze();
        tr.commit();
    }

    /// Shifts, staff and a month of punches: most on the day shift, one in ten on nights and one in ten
    /// on two periods; some late, some early, a few absent, nobody on weekends.
    void generate() {
        const QStringList shifts{
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, xxsj, tsb1, txb1) VALUES "
            "('01', '白班', 'A', 8, 2, 30, 5, 5, 60, '0800', '1700')",
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1) VALUES "
            "('07', '夜班', 'G', 8, 2, 30, 5, 10, '2200', '0600')",
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2) "
            "VALUES "
            "('06', '两段班', 'F', 8, 4, 30, 5, 5, '0800', '1200', '1300', '1700')"};
        for (const QString& s : shifts) check(tr, tr.execute(s));
        for (int i = 0; i < kStaff; ++i) {
            const QString rylsh = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            const QString bcbh = i % 10 == 0 ? "07" : i % 10 == 1 ? "06" : "01";
            check(tr,
                  tr.execute(
                      QStringLiteral("INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, kqbz, "
                                     "bcbh, dkcs, lgbz) VALUES (?, '01', '0101', '010101', '01010101', ?, "
                                     "?, '上下班', ?, ?, '1')"),
                      {rylsh, rylsh.right(4), QStringLiteral("员工%1").arg(i), bcbh, bcbh == "06" ? 4 : 2}));
            for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1)) {
                if (d.dayOfWeek() > 5 || (i + d.day()) % 23 == 0) continue;
                const QString day = datetext::date(d);
                QStringList times;
                if (bcbh == "07") {
                    times << "21:55:00";
                    if (d.day() > 1) times << "06:03:00";
                } else if (bcbh == "06") {
                    times << "07:57:00"
                          << "12:01:00"
                          << "12:58:00"
                          << "17:03:00";
                } else {
                    times << ((i + d.day()) % 7 == 0 ? "08:12:00" : "07:55:00")
                          << ((i + d.day()) % 11 == 0 ? "16:40:00" : "17:04:00");
                }
                for (const QString& t : times)
                    check(tr,
                          tr.execute(QStringLiteral(
                                         "INSERT INTO kq_jl2024 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                                         "ygxm, kqfs, dkcs, skrq, sksj) SELECT rylsh, gsbh, bmbh, ksbh, "
                                         "bzbh, bcbh, ygbh, ygxm, kqbz, dkcs, ?, ? FROM rs_ygzl WHERE "
                                         "rylsh = ?"),
                                     {day, t, rylsh}));
            }
        }
        // The same punches in the fixed punch table.
        const QString punched =
            QStringLiteral("rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, kqfs, dkcs, skrq, sksj");
        check(tr,
              tr.execute(QStringLiteral("INSERT INTO kq_kqkjl (%1) SELECT %1 FROM kq_jl2024").arg(punched)));
        check(tr, tr.commit());
    }

    void clear() {
        check(tr, tr.execute(QStringLiteral("DELETE FROM kq_rr2024")));
        check(tr, tr.execute(QStringLiteral("DELETE FROM kq_kqrbb")));
        check(tr, tr.commit());
    }
};

Fixture& fixture(Backend b) { return bench::PerBackend<Fixture>::of(b); }

void bareInsertsAndUpdates(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    QStringList marks, sets;
    for (int i = 0; i < f.columns.size(); ++i) marks << QStringLiteral("?");
    for (const QString& c : f.judged) sets << c + QStringLiteral(" = ?");
    const QString insert =
        QStringLiteral("INSERT INTO kq_rr2024 (%1) VALUES (%2)").arg(f.columns.join(u','), marks.join(u','));
    const QString update =
        QStringLiteral("UPDATE kq_rr2024 SET %1 WHERE rylsh = ? AND kqrq = ?").arg(sets.join(u", "));
    for (auto _ : state) {
        for (const Values& r : f.imported) check(f.tr, f.tr.execute(insert, r));
        for (int i = 0; i < f.results.size(); ++i) {
            Values args = f.results[i];
            args << f.imported[i][0] << f.imported[i][13];
            check(f.tr, f.tr.execute(update, args));
        }
        check(f.tr, f.tr.commit());
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(f.imported.size());
}

void bareBulkLoad(benchmark::State& state, Backend backend) { bench::loadBare(state, fixture(backend)); }

/// The summary of a daily window: its import rule, then its judgement.
void summaryOf(benchmark::State& state, Backend backend, const kqdaily::ImportRule& rule,
               const kqdaily::Profile& profile, TableSet set = TableSet::Yearly) {
    Fixture& f = fixture(backend);
    for (auto _ : state) {
        if (const auto out = summarise(f.tr, rule, profile, set); !out)
            qFatal("summary failed: %s", qPrintable(out.error));
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
}

void summary(benchmark::State& state, Backend backend) {
    summaryOf(state, backend, kqdaily::imports::kqrb(), kqdaily::profiles::kqjgXk());
}
void thirdWindow(benchmark::State& state, Backend backend) {
    summaryOf(state, backend, kqdaily::imports::kqrb3(), kqdaily::profiles::kqrb3());
}
void secondWindow(benchmark::State& state, Backend backend) {
    summaryOf(state, backend, kqdaily::imports::kqrb2(), kqdaily::profiles::kqrb2());
}
void fixedWindow(benchmark::State& state, Backend backend) {
    summaryOf(state, backend, kqdaily::imports::kqrb1(), kqdaily::profiles::kqrb1(), TableSet::Fixed);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runAgainst<Fixture>(
        argc, argv, {"Summary", summary},
        {{{"BareInsertsAndUpdates", bareInsertsAndUpdates}, "summary / bare inserts and updates", 3.0},
         {{"BareBulkLoad", bareBulkLoad}, "summary / the engine's bulk load", 3.0}},
        3, 1.5,
        {{{"ThirdWindow", thirdWindow}, "third window / standing window", 1.1},
         {{"SecondWindow", secondWindow}, "second window / standing window", 1.1},
         {{"FixedWindow", fixedWindow}, "fixed-table window / standing window", 1.1}});
}
