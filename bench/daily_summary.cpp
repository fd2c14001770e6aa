// The daily summary of a month for a number of staff members, the benchmark's argument (31 days: the
// punch import and the judgement of the other settings, as the daily window's summary runs them). For 500
// staff members against
// - the bare INSERT and UPDATE statements of the same rows on the same connection: each row inserted with
//   the values the import gives it, then updated with those the judgement gives it, in one transaction
//   (goal: the summary within 3x);
// - the engine's own bulk load of the summary's rows (bare_load.h: COPY on PostgreSQL, a prepared INSERT
//   loop in one transaction on SQLite; goal: within 3x);
// and within 1.5 s. Beside it the summaries of the second and third daily windows (their import rules and
// judgements) of the same month, and that of the window on the fixed tables (the same punches in kq_kqkjl,
// its ten-slot import and minute judgement), by turns with the standing window's, each within 1.1x of it.
// For 5,000 staff members the summary against the bulk load again (within 3x), and by turns with the
// summary for 500 its cost per staff member and day against theirs (within 1.1x: the summary grows with
// the staff no faster than they do).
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
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace pelmo;

namespace {

// The staff of the whole comparison, and the larger staff the summary is also timed for.
constexpr int kStaff = 500;
constexpr int kLargeStaff = 5000;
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
    const int staff;
    QStringList columns;     // every column the import writes
    QStringList judged;      // the columns the judgement writes
    QList<Values> imported;  // the month's rows as the import leaves them (once the bare statements ask)
    QList<Values> results;   // and as the judgement leaves them
    bench::BareLoader bare{db};

    Fixture(Backend backend, int staffCount)
        : BenchConnection(backend, QStringLiteral(PELMO_SOURCE_DIR "/schema")), staff(staffCount) {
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
        // The summary's rows, for the engine to load.
        if (const auto out = summarise(tr); !out) qFatal("summary failed: %s", qPrintable(out.error));
        bare.prepare(QStringLiteral("kq_rr2024"), columns,
                     tr.selectAll(QStringLiteral("SELECT %1 FROM kq_rr2024").arg(columns.join(u','))));
        clear();
        analyze();
        tr.commit();
    }

    /// The rows that the bare statements write, from one import and one judgement, before the first run.
    void prepareBareStatements() {
        if (!imported.isEmpty()) return;
        kqdaily::DailyStore store(tr);
        if (!store.importPunches(kMonth, {}, {"20240401", "10:00:00", "bench"}, [] { return true; }))
            qFatal("import failed");
        imported = tr.selectAll(
            QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY kqrq, rylsh").arg(columns.join(u',')));
        if (!store.judge(kqdaily::profiles::kqjgXk(), kMonth, {})) qFatal("judgement failed");
        results = tr.selectAll(
            QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY kqrq, rylsh").arg(judged.join(u',')));
        clear();
    }

    /// The days of staff members the summary judges.
    double staffDays() const { return double(staff) * double(kMonth.first().daysTo(kMonth.last()) + 1); }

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
        // Staff and punches go in in bulk: thousands of staff members make hundreds of thousands of
        // punches.
        QList<Values> people, punches;
        for (int i = 0; i < staff; ++i) {
            const QString rylsh = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            const QString bcbh = i % 10 == 0 ? "07" : i % 10 == 1 ? "06" : "01";
            const Values person{rylsh,
                                "01",
                                "0101",
                                "010101",
                                "01010101",
                                rylsh.right(4),
                                QStringLiteral("员工%1").arg(i),
                                "上下班",
                                bcbh,
                                bcbh == "06" ? 4 : 2};
            people << (Values(person) << "1");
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
                // rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, kqfs, dkcs of the staff row, then the
                // punch.
                for (const QString& t : times)
                    punches << Values{person[0], person[1], person[2], person[3], person[4], person[8],
                                      person[5], person[6], person[7], person[9], day,       t};
            }
        }
        check(tr, tr.insertRows(QStringLiteral("rs_ygzl"),
                                {"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "ygxm", "kqbz", "bcbh",
                                 "dkcs", "lgbz"},
                                people));
        const QStringList punched{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "bcbh",
                                  "ygbh",  "ygxm", "kqfs", "dkcs", "skrq", "sksj"};
        check(tr, tr.insertRows(QStringLiteral("kq_jl2024"), punched, punches));
        // The same punches in the fixed punch table.
        check(tr, tr.insertRows(QStringLiteral("kq_kqkjl"), punched, punches));
        check(tr, tr.commit());
    }

    /// The daily tables emptied, and on PostgreSQL vacuumed: the server's own vacuum of the rows deleted
    /// (155,000 of 5,000 staff members) would otherwise run during whichever summary comes next.
    void clear() {
        check(tr, tr.execute(QStringLiteral("DELETE FROM kq_rr2024")));
        check(tr, tr.execute(QStringLiteral("DELETE FROM kq_kqrbb")));
        check(tr, tr.commit());
        bare.executeOnPostgres("VACUUM kq_rr2024, kq_kqrbb");
    }
};

/// The fixture of each backend and staff, made when the first benchmark of them asks for it.
std::map<std::pair<Backend, int>, std::unique_ptr<Fixture>> fixtures;

Fixture& fixture(Backend b, int staff) {
    auto& f = fixtures[{b, staff}];
    if (!f) f = std::make_unique<Fixture>(b, staff);
    return *f;
}

Fixture& fixture(Backend b, const benchmark::State& state) { return fixture(b, int(state.range(0))); }

void bareInsertsAndUpdates(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend, state);
    f.prepareBareStatements();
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

void bareBulkLoad(benchmark::State& state, Backend backend) {
    bench::loadBare(state, fixture(backend, state));
}

/// The summary of a daily window: its import rule, then its judgement.
void summaryOf(benchmark::State& state, Backend backend, const kqdaily::ImportRule& rule,
               const kqdaily::Profile& profile, TableSet set = TableSet::Yearly) {
    Fixture& f = fixture(backend, state);
    for (auto _ : state) {
        if (const auto out = summarise(f.tr, rule, profile, set); !out)
            qFatal("summary failed: %s", qPrintable(out.error));
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
    state.counters["staff_days"] = f.staffDays();
}

void summary(benchmark::State& state, Backend backend) {
    summaryOf(state, backend, kqdaily::imports::kqrb(), kqdaily::profiles::kqjgXk());
}

/// A summary of one daily window on a fixture, timed; its table emptied after it, untimed.
struct Summarised {
    Fixture* f;
    const kqdaily::ImportRule& rule;
    const kqdaily::Profile& profile;
    TableSet set = TableSet::Yearly;

    double seconds() const {
        QElapsedTimer t;
        t.start();
        if (const auto out = summarise(f->tr, rule, profile, set); !out)
            qFatal("summary failed: %s", qPrintable(out.error));
        const double s = double(t.nsecsElapsed()) / 1e9;
        f->clear();
        return s;
    }
};

/// The median of `v` (not empty).
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// Runs `summaries` by turns, one after the other in each iteration, the first of them one further on
/// each time: the machine's speed drifts within a minute (a summary of 5,000 staff members took 13.9 s,
/// then 9.9 s), and summaries timed apart can meet two speeds where those run back to back meet one.
/// Each runs once untimed first: the first summary after the fixture's own took half as long again as
/// the next. The seconds of each in each iteration.
std::vector<std::vector<double>> byTurns(benchmark::State& state, const std::vector<Summarised>& summaries) {
    for (const Summarised& s : summaries) s.seconds();
    std::vector<std::vector<double>> seconds;
    size_t first = 0;
    for (auto _ : state) {
        std::vector<double>& these = seconds.emplace_back(summaries.size());
        double all = 0;
        for (size_t i = 0; i < summaries.size(); ++i) {
            const size_t k = (first + i) % summaries.size();
            these[k] = summaries[k].seconds();
            all += these[k];
        }
        state.SetIterationTime(all);
        first = (first + 1) % summaries.size();
    }
    return seconds;
}

/// The second, third and fixed-table windows' summaries of the month by turns with the standing window's:
/// each one's time over the standing window's in the same iteration, the median of the iterations
/// (`third`, `second`, `fixed`), and each one's mean in ms.
void windowsByTurns(benchmark::State& state, Backend backend) {
    Fixture* f = &fixture(backend, state);
    const std::vector<std::vector<double>> s =
        byTurns(state, {{f, kqdaily::imports::kqrb(), kqdaily::profiles::kqjgXk()},
                        {f, kqdaily::imports::kqrb3(), kqdaily::profiles::kqrb3()},
                        {f, kqdaily::imports::kqrb2(), kqdaily::profiles::kqrb2()},
                        {f, kqdaily::imports::kqrb1(), kqdaily::profiles::kqrb1(), TableSet::Fixed}});
    if (s.empty()) return;
    const auto mean = [&](size_t k) {
        double all = 0;
        for (const auto& these : s) all += these[k];
        return all / double(s.size());
    };
    state.counters["standing_ms"] = mean(0) * 1e3;
    for (const auto& [i, name] :
         {std::pair{size_t(1), "third"}, {size_t(2), "second"}, {size_t(3), "fixed"}}) {
        std::vector<double> ratios;
        for (const auto& these : s) ratios.push_back(these[i] / these[0]);
        state.counters[name] = median(ratios);
        state.counters[std::string(name) + "_ms"] = mean(i) * 1e3;
    }
}

/// The summary for kStaff and for kLargeStaff staff members by turns. In each iteration the smaller runs
/// kSmallRuns times, then the larger once, then the smaller kSmallRuns times again: the smaller's runs
/// take about the larger's time and lie around it, so that both meet the same speeds of the machine (a
/// smaller run or two beside each larger one met speeds a tenth apart from it). The cost per staff
/// member and day of each (`us_small`, `us_large`: the means of the iterations) and the median of the
/// iterations' larger over the smaller's around it (`ratio`).
void staffByTurns(benchmark::State& state, Backend backend) {
    constexpr int kSmallRuns = kLargeStaff / kStaff / 2;
    Fixture* small = &fixture(backend, kStaff);
    Fixture* large = &fixture(backend, kLargeStaff);
    const Summarised smaller{small, kqdaily::imports::kqrb(), kqdaily::profiles::kqjgXk()};
    const Summarised larger{large, kqdaily::imports::kqrb(), kqdaily::profiles::kqjgXk()};
    smaller.seconds();
    larger.seconds();
    std::vector<double> ratios;
    double perSmall = 0, perLarge = 0;
    for (auto _ : state) {
        double s = 0;
        for (int i = 0; i < kSmallRuns; ++i) s += smaller.seconds();
        const double l = larger.seconds();
        for (int i = 0; i < kSmallRuns; ++i) s += smaller.seconds();
        state.SetIterationTime(s + l);
        const double ps = s / (2 * kSmallRuns) / small->staffDays(), pl = l / large->staffDays();
        ratios.push_back(pl / ps);
        perSmall += ps;
        perLarge += pl;
    }
    if (ratios.empty()) return;
    state.counters["us_small"] = perSmall / double(ratios.size()) * 1e6;
    state.counters["us_large"] = perLarge / double(ratios.size()) * 1e6;
    state.counters["ratio"] = median(ratios);
}

/// The ratios and times of RatioReporter, then the summary's cost per staff member and day of each
/// backend for both staff counts (by turns), the larger against the smaller.
class SummaryReporter : public bench::RatioReporter {
public:
    struct PerDay {
        std::string measured, label;  // the benchmark of the summaries by turns
    };
    SummaryReporter(std::vector<Ratio> ratios, std::vector<Time> times, std::vector<PerDay> perDay)
        : RatioReporter(std::move(ratios), std::move(times)), m_perDay(std::move(perDay)) {}

    void Finalize() override {
        RatioReporter::Finalize();
        for (const PerDay& p : m_perDay) {
            const double small = counter(p.measured, "us_small"), large = counter(p.measured, "us_large");
            if (small <= 0 || large <= 0) continue;
            std::printf(
                "cost per staff-day %s (by turns): %.1f us at %d staff, %.1f us at %d staff (%d / %d: %.2f; "
                "goal: at most 1.10)\n",
                p.label.c_str(), small, kStaff, large, kLargeStaff, kLargeStaff, kStaff,
                counter(p.measured, "ratio"));
        }
    }

private:
    std::vector<PerDay> m_perDay;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Fn = void (*)(benchmark::State&, Backend);
    // What runs at each staff count, and what a ratio compares: measured / base, against its goal.
    struct Bench {
        const char* name;
        Fn fn;
    };
    const std::vector<Bench> whole{{"BareInsertsAndUpdates", bareInsertsAndUpdates},
                                   {"BareBulkLoad", bareBulkLoad},
                                   {"Summary", summary}};
    const std::vector<Bench> large{{"BareBulkLoad", bareBulkLoad}, {"Summary", summary}};
    struct Compared {
        const char* measured;
        const char* base;
        const char* label;
        double goal;
    };
    const std::vector<Compared> wholeRatios{
        {"Summary", "BareInsertsAndUpdates", "summary / bare inserts and updates", 3.0},
        {"Summary", "BareBulkLoad", "summary / the engine's bulk load", 3.0}};
    // Counters of the windows' summaries by turns with the standing window's.
    const std::vector<std::pair<const char*, const char*>> windows{
        {"third", "third window / standing window (by turns)"},
        {"second", "second window / standing window (by turns)"},
        {"fixed", "fixed-table window / standing window (by turns)"}};

    const bool pg = bench::postgresGiven();
    std::vector<bench::RatioReporter::Ratio> ratios;
    std::vector<bench::RatioReporter::Time> times;
    std::vector<SummaryReporter::PerDay> perDay;
    for (const auto& [prefix, backend, title] :
         {std::tuple{"BM_Sqlite", Backend::SQLite, "SQLite"}, {"BM_Pg", Backend::PostgreSQL, "PostgreSQL"}}) {
        if (backend == Backend::PostgreSQL && !pg) continue;
        const std::string t = std::string(title) + ' ';
        // The name a benchmark runs under: "BM_PgSummary/500/iterations:3".
        const auto name = [&](const char* bench, int staff) {
            return std::string(prefix) + bench + '/' + std::to_string(staff) + "/iterations:3";
        };
        for (const auto& [benches, staff] : {std::pair{&whole, kStaff}, {&large, kLargeStaff}})
            for (const Bench& b : *benches)
                benchmark::RegisterBenchmark((std::string(prefix) + b.name).c_str(), b.fn, backend)
                    ->Arg(staff)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
        // The windows by turns five times: each of the four first once, and once more.
        const std::string windowsName =
            std::string(prefix) + "WindowsByTurns/" + std::to_string(kStaff) + "/iterations:5/manual_time";
        benchmark::RegisterBenchmark((std::string(prefix) + "WindowsByTurns").c_str(), windowsByTurns,
                                     backend)
            ->Arg(kStaff)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseManualTime();
        const std::string staffName = std::string(prefix) + "StaffByTurns/iterations:3/manual_time";
        benchmark::RegisterBenchmark((std::string(prefix) + "StaffByTurns").c_str(), staffByTurns, backend)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseManualTime();
        for (const Compared& c : wholeRatios)
            ratios.push_back({name(c.measured, kStaff), name(c.base, kStaff), t + c.label, c.goal});
        for (const auto& [counter, label] : windows)
            ratios.push_back({windowsName, "", t + label, 1.1, counter});
        ratios.push_back({name("Summary", kLargeStaff), name("BareBulkLoad", kLargeStaff),
                          t + "summary / the engine's bulk load at " + std::to_string(kLargeStaff) + " staff",
                          3.0});
        times.push_back({name("Summary", kStaff), t + "Summary", 1.5});
        perDay.push_back({staffName, t + "summary"});
    }
    SummaryReporter reporter(std::move(ratios), std::move(times), std::move(perDay));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fixtures.clear();  // a PostgreSQL schema with them, before the application
    return 0;
}
