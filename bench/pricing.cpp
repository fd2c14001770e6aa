// Pricing of a 20-line member bill with every rule at work (member type with both rates and level texts,
// a time slot read, time-sold, gift and goods lines, service charge, minimum charge, points), against the
// bare reads the pricing needs on the same connection (server time, member, member type, time slot).
// Goal: pricing within 1.5x of the bare reads.
#include "frontdesk/cashier/pricing.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "bench_db.h"
#include "ratio_reporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelmo;

namespace {

constexpr int kLines = 20;

struct Fixture {
    QTemporaryDir dir;
    Transaction tr{QStringLiteral("bench")};
    DataStore lines{QStringLiteral("d_mf_cpxf_x")};
    DataStore header{QStringLiteral("d_cy_ctxf")};
    DataStore categories{QStringLiteral("d_cy_cplb_l")};
    pricing::Settings settings;
    pricing::Bill bill{QStringLiteral("8001"), QStringLiteral("MF24050601010001"), QStringLiteral("01")};

    Fixture() {
        bench::openShippedDatabase(tr, dir, QStringLiteral(PELMO_SOURCE_DIR "/schema"));
        // A time slot that covers the whole day without a privilege: read, then the member's rules apply.
        const QStringList setup = {
            "INSERT INTO cy_hyzl (yzbm, kh, xm, hylx) VALUES ('8001', '8001', 'm', '02')",
            "INSERT INTO xt_dmb (xm, bm, mc, xh, sm, jb, bz) VALUES ('会员类别', '02', 'g', '90', '95', '1', "
            "'2')",
            "INSERT INTO cy_yhbz (ctbm, qssj, zzsj, yhmc, yhl) VALUES ('01', '0000', '2400', '', 0)",
        };
        for (const QString& s : setup)
            if (tr.execute(s) != 0) qFatal("setup: %s", qPrintable(tr.sqlerrtext));
        if (tr.commit() != 0) qFatal("commit: %s", qPrintable(tr.sqlerrtext));

        settings = {QStringLiteral("H"), QStringLiteral("02"), QStringLiteral("1"), 20, 2};
        header.insertRow(0);
        for (const auto& [c, v] : {std::pair<const char*, Value>{"rs", 2},
                                   {"fwf", Decimal::fromString("0.1")},
                                   {"yhl", Decimal::fromString("0.9")},
                                   {"zdxf", 20}})
            header.setItem(1, QString::fromLatin1(c), v);
        for (int i = 0; i < 12; ++i) {
            const long r = categories.insertRow(0);
            categories.setItem(r, QStringLiteral("lbbh"),
                               QStringLiteral("01%1").arg(i, 2, 10, QLatin1Char('0')));
            categories.setItem(r, QStringLiteral("jfbz"), 10);
        }
        for (int i = 0; i < kLines; ++i) {
            const long r = lines.insertRow(0);
            auto set = [&](const char* c, const Value& v) { lines.setItem(r, QString::fromLatin1(c), v); };
            set("cpbm", QStringLiteral("01%1").arg(i, 5, 10, QLatin1Char('0')));
            set("lbbm", QStringLiteral("01%1").arg(i % 12, 2, 10, QLatin1Char('0')));
            set("dwbh", i % 5 == 0 ? "H" : "01");
            set("rq", "20240506");
            set("sj", "09:10:00");
            set("chr", i % 7 == 3 ? "赠送" : "");
            set("xssl", 1 + i % 3);
            set("xsdj", 50 + i);
            set("xsdj1", 40 + i);
            set("xsdj2", 45 + i);
            set("xssl1", 0);
            set("cbdj", 20);
            set("zkl", i % 4 == 0 ? 0 : 1);
            set("fwf", i % 6 == 1 ? 0 : 1);
            set("xfe", 1);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BareReads(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const QDateTime now = f.tr.serverNow();
        Values out;
        f.tr.selectInto(QStringLiteral("SELECT hylx FROM cy_hyzl WHERE yzbm = ?"), {f.bill.hyh}, out);
        f.tr.selectInto(QStringLiteral("SELECT xh, sm, jb, bz FROM xt_dmb WHERE xm = ? AND bm = ?"),
                        {QStringLiteral("会员类别"), out.value(0)}, out);
        const auto slot = f.tr.selectAll(QStringLiteral("SELECT yhmc, yhl FROM cy_yhbz WHERE ctbm = ? AND "
                                                        "qssj < ? AND zzsj >= ? ORDER BY qssj"),
                                         {f.bill.ctbm, QStringLiteral("1200"), QStringLiteral("1200")});
        benchmark::DoNotOptimize(now);
        benchmark::DoNotOptimize(slot);
    }
}

void BM_PriceBill(benchmark::State& state) {
    Fixture& f = fixture();
    pricing::Options options;
    options.categories = &f.categories;
    // Each call reprices the bill the call before priced, as every added or edited line does.
    for (auto _ : state) {
        const auto r = pricing::priceBill(f.tr, f.lines, &f.header, f.bill, f.settings, options);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(BM_BareReads)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PriceBill)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return pelmo::bench::runWithRatio(argc, argv, "BM_PriceBill/min_time:2.000",
                                      "BM_BareReads/min_time:2.000", "pricing / bare reads", 1.5,
                                      {PELMO_SOURCE_DIR "/views/base", PELMO_SOURCE_DIR "/views/pelmo"});
}
