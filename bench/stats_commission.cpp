// A hair stylist's month over 100,000 settled bill lines (half on current, half on archived bills, some
// lines of the month before, every mode, line rate and 内创 mark): the whole report (staff lookup, line
// groups through the stylist's rules, recharges, 31 day rows with the running total) against the bare SQL
// aggregate of the same figures (the grouped line query and the recharge query, fetched to the end).
// Goal: the report within 1.5x of the bare aggregate.
#include "frontdesk/stats/month_report.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "bench_db.h"
#include "ratio_reporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelmo;

namespace {

// 100,000 lines at 10 a bill make 10,000 bills, 5,000 in each pair of tables. kItems is a multiple
// of 4 and of 5, which keeps the name, category, mode and mark of an item the same on each of its
// lines.
constexpr int kLines = 100000;
constexpr int kLinesPerBill = 10;
constexpr int kItems = 60;

// Members are destroyed in reverse order, so the transaction goes before the temporary directory
// is removed; keep dir declared ahead of tr.
struct Fixture {
    QTemporaryDir dir;
    Transaction tr{QStringLiteral("bench")};
    stats::StaffMember staff;

    Fixture() {
        bench::openShippedDatabase(tr, dir, QStringLiteral(PELMO_SOURCE_DIR "/schema"));
        // A failed statement ends the process, so no timing is ever taken over partly filled
        // tables.
        auto run = [&](const QString& sql, const Values& args = {}) {
            if (tr.execute(sql, args) != 0) qFatal("setup: %s", qPrintable(tr.sqlerrtext));
        };
        // The stylist has two codes: the lookups are given 8003, while bill lines and recharges
        // carry 0003.
        run(QStringLiteral(
            "INSERT INTO cy_fwyk (ctbm, fwyh, fwkh, fwyxm, rylb, tcje, lpcs) VALUES ('01', '0003', "
            "'8003', '王美', '发型师', 20, 10)"));
        const char* categories[] = {"服务", "产品", "烫染", "护理", "套餐"};
        for (int c = 0; c < 5; ++c)
            run(QStringLiteral("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', ?, ?, ?)"),
                {QStringLiteral("01%1").arg(c + 1, 2, 10, QLatin1Char('0')),
                 QStringLiteral("01%1").arg(c + 1, 2, 10, QLatin1Char('0')),
                 QString::fromUtf8(categories[c])});
        const char* names[] = {"洗剪吹", "烫发", "染发", "洗发水", "护理"};
        // Item 7, for example, gets code 0100007, name 染发7 and category 0103; being odd it takes
        // the percentage rule, with the rates 17, 0 and 1.
        for (int i = 0; i < kItems; ++i)
            run(QStringLiteral(
                    "INSERT INTO cy_cpzl (cpbm, ctbm, zwmc, lbbm, fxstcfs, fxslpdj, fxsdddj, fxsccdj, zfdm) "
                    "VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("01%1").arg(i, 5, 10, QLatin1Char('0')),
                 QString::fromUtf8(names[i % 5]) + QString::number(i),
                 QStringLiteral("01%1").arg(i % 5 + 1, 2, 10, QLatin1Char('0')),
                 i % 2 ? QStringLiteral("按收入提百分比") : QStringLiteral("按数量"), 10 + i % 20, i % 7,
                 i % 3, i % 4 == 0 ? QStringLiteral("02") : QStringLiteral("01")});
        const char* modes[] = {"01", "02", "03", "单吊"};
        const char* marks[] = {"", "熟客", "30", "生客"};
        // Parity picks the tables and the remainder by 31 picks the day, so both halves cover the
        // whole month. Bill 31 is archived, numbered B00000031 and settled on 20240301 with mark
        // 8.
        for (int b = 0; b < kLines / kLinesPerBill; ++b) {
            const bool archived = b % 2 == 1;
            const QString cydh = QStringLiteral("B%1").arg(b, 8, 10, QLatin1Char('0'));
            const int day = 1 + b % 31;
            const QString jzrq = QStringLiteral("202403%1").arg(day, 2, 10, QLatin1Char('0'));
            run(QStringLiteral(
                    "INSERT INTO %1cy_ctxf (cydh, jzdh, ctbm, jzrq, jzbz) VALUES (?, ?, '01', ?, ?)")
                    .arg(archived ? QStringLiteral("o_") : QString()),
                {cydh, cydh, jzrq, b % 3 ? QStringLiteral("8") : QStringLiteral("7")});
            for (int k = 0; k < kLinesPerBill; ++k) {
                const int n = b * kLinesPerBill + k;
                // The first line of each bill settled on the 1st is dated in the month before,
                // while the bill keeps its March date. That gives 323 such lines, which exercise
                // the CASE in the line query.
                const QString rq = day == 1 && k == 0 ? QStringLiteral("20240229") : jzrq;
                // Only the table prefix is put in by arg(); the values are bound. Code, name and
                // category all come from n % kItems, so they agree with the item inserted above.
                // The amount's mantissa runs from 2000 to 10999 at scale 2, that is 20.00 to
                // 109.99.
                run(QStringLiteral(
                        "INSERT INTO %1cy_cpxf (cydh, xh, cpbm, zwmc, lbbm, rq, xssl, zkje, hsmc, hsbm, "
                        "hsbh, dybz, dyjh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '王美', ?, '0003', ?, ?)")
                        .arg(archived ? QStringLiteral("o_") : QString()),
                    {cydh, QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')),
                     QStringLiteral("01%1").arg(n % kItems, 5, 10, QLatin1Char('0')),
                     QString::fromUtf8(names[n % kItems % 5]) + QString::number(n % kItems),
                     QStringLiteral("01%1").arg(n % kItems % 5 + 1, 2, 10, QLatin1Char('0')), rq, 1 + n % 3,
                     Decimal::fromMantissa(2000 + n % 9000, 2), QString::fromUtf8(modes[n % 4]),
                     n % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::fromUtf8(marks[n % 4])});
            }
        }
        // One recharge of 500 a day, so each of the 31 days has one.
        for (int d = 1; d <= 31; ++d)
            run(QStringLiteral(
                    "INSERT INTO cy_czjl (czdh, ctbm, czrq, czlb, czxx, skyh, skyxm, bcje) VALUES (?, '01', "
                    "?, '充值', '充值', '0003', '王美', 500)"),
                {QStringLiteral("R%1").arg(d), QStringLiteral("202403%1").arg(d, 2, 10, QLatin1Char('0'))});
        if (tr.commit() != 0) qFatal("commit: %s", qPrintable(tr.sqlerrtext));
        bool failed = false;
        // A stylist who isn't found becomes a default StaffMember, which the check on its number
        // then catches.
        staff = stats::findStaff(tr, QStringLiteral("01"), {QStringLiteral("8003"), QStringLiteral("王美")},
                                 &failed)
                    .value_or(stats::StaffMember{});
        if (staff.number.isEmpty()) qFatal("no staff member");
    }
};

// Built on the first call and shared by both benchmarks, so they read the same rows. Each calls it
// ahead of its timed loop, which keeps the inserts out of the measurement.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The same figures in SQL alone: the month's line groups of the stylist, current and archived, and the
// recharges, every row fetched.
void BM_BareAggregate(benchmark::State& state) {
    Fixture& f = fixture();
    // Used both as select list and as GROUP BY, so the two cannot drift apart. A line dated
    // outside its bill's month counts on the settling date: 20240229 on a bill of 20240301 becomes
    // 20240301.
    const QString groups = QStringLiteral(
        "CASE WHEN substr(l.rq, 1, 6) = substr(h.jzrq, 1, 6) THEN l.rq ELSE h.jzrq END, l.cpbm, l.zwmc, "
        "l.lbbm, "
        "l.hsbm, l.dyjh");
    QStringList halves;
    for (const char* prefix : {"", "o_"})
        halves << QStringLiteral(
                      "SELECT %1, sum(l.xssl), sum(l.zkje), count(l.cydh) FROM %2cy_cpxf l JOIN %2cy_ctxf h "
                      "ON h.cydh = l.cydh WHERE h.jzrq >= ? AND h.jzrq < ? AND h.jzbz IN ('7', '8') AND "
                      "h.ctbm = ? AND (l.hsbh = ? OR (COALESCE(l.hsbh, '') = '' AND l.hsmc = ?)) GROUP BY %1")
                      .arg(groups, QLatin1String(prefix));
    const QString lines = halves.join(QStringLiteral(" UNION ALL "));
    // The dates are text and compare as such: 20240331 sorts below 202404, so the half-open range
    // takes in the whole of March. The order follows the question marks, and the recharge query
    // below uses the same five.
    const Values one{QStringLiteral("202403"), QStringLiteral("202404"), QStringLiteral("01"),
                     QStringLiteral("0003"), QStringLiteral("王美")};
    for (auto _ : state) {
        long rows = 0;
        // The list is passed twice because each half of the UNION ALL has its own five markers.
        // The inserted lines form 30 item groups a day in each half, so 31 days give 930 rows a
        // half and 1,860 in all.
        auto cursor = f.tr.declare(lines, one + one);
        Values row;
        while (cursor->fetch(row) == 0) ++rows;
        cursor->close();
        const auto recharges = f.tr.selectAll(
            QStringLiteral(
                "SELECT czrq, count(*), sum(bcje) FROM cy_czjl WHERE czlb = '充值' AND czrq >= ? AND "
                "czrq < ? AND ctbm = ? AND (skyh = ? OR (COALESCE(skyh, '') = '' AND skyxm = ?)) GROUP BY "
                "czrq"),
            one);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(recharges);
    }
}

void BM_MonthReport(benchmark::State& state) {
    Fixture& f = fixture();
    // Made once and filled again in each pass, so its construction is not timed.
    DataStore ds(QStringLiteral("r_mf_fxsyjb"));
    for (auto _ : state) {
        bool failed = false;
        stats::MonthReport report;
        report.role = stats::Role::Stylist;
        report.month = QStringLiteral("202403");
        // The lookup stands inside the loop because it is part of the report's measured cost.
        report.staff = stats::findStaff(f.tr, QStringLiteral("01"),
                                        {QStringLiteral("8003"), QStringLiteral("王美")}, &failed)
                           .value_or(stats::StaffMember{});
        report.goodsCategory = QStringLiteral("02");
        const stats::MonthOutcome out = stats::fillMonthReport(f.tr, ds, report);
        // March has 31 days and the report one row for each; another count marks the run as failed
        // instead of giving a time for an incomplete report.
        if (!out.ok || ds.rowCount() != 31) state.SkipWithError("report failed");
        benchmark::DoNotOptimize(out);
    }
}

// MinTime(3.0) becomes part of the benchmark's name as "/min_time:3.000". The names in main()
// contain that suffix, so a change here must be made there too.
BENCHMARK(BM_BareAggregate)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_MonthReport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    return pelmo::bench::runWithRatio(argc, argv, "BM_MonthReport/min_time:3.000",
                                      "BM_BareAggregate/min_time:3.000", "month report / bare aggregate", 1.5,
                                      {PELMO_SOURCE_DIR "/views/base", PELMO_SOURCE_DIR "/views/pelmo"});
}
