// Checkout of a 20-line bill by stored-value card, as the cashier's checkout writes it: the bill and its
// group read into data stores, the discount spread planned, then one transaction that holds the group to
// what was planned, saves the bill's amounts, writes the spread, settles the bill, inserts the payment
// row, charges the card (conditional statement), frees the room and its staff, and commits. Beside it, the
// same statements run bare on the same connection. Goals: at most 30 ms on SQLite and 60 ms on PostgreSQL, at
// most 2x the bare statements.
//
// PostgreSQL: see bench_db.h; without PELMO_PG_HOST its benchmarks are left out.
#include "base/bills/bill_settlement.h"
#include "frontdesk/cashier/checkout.h"
#include "frontdesk/cashier/pricing.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "bench_db.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelmo;

namespace {

constexpr int kLines = 20;

// One database and one connection per backend, shared by both benchmarks and all their passes, so
// bills pile up as the run goes on. `db` is declared before `tr` because it must outlive it: the
// connection is closed first, then the database is dropped.
struct Fixture {
    bench::BenchDb db;
    Transaction tr{QStringLiteral("bench")};
    int next = 0;  // bills made so far

    explicit Fixture(Backend backend) : db(backend) {
        if (tr.connect(db.params) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
        bench::ensureShippedSchema(tr, QStringLiteral(PELMO_SOURCE_DIR "/schema"));
        // A card loaded for every bill the benchmark checks out.
        run("INSERT INTO cy_hyzl (yzbm, kh, xm, czje, ksye, ljxf, sycs) "
            "VALUES ('8001', '8001', 'm', 100000000, 0, 0, 0)");
        // The fwkh '001' equals the jsbh that newBill() puts on each line, so the statement that
        // frees the staff finds this row.
        run("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz) VALUES ('01', '0007', 's', '001', 'VC')");
        if (tr.commit() != 0) qFatal("commit: %s", qPrintable(tr.sqlerrtext));
    }
    ~Fixture() { tr.disconnect(); }

    // Stricter than the benchmarks' own check: any code but 0 ends the program, since timings on
    // half-made rows would mean nothing.
    void run(const QString& sql, const Values& args = {}) {
        if (tr.execute(sql, args) != 0) qFatal("setup: %s", qPrintable(tr.sqlerrtext));
    }

    /// A new open bill of 20 lines in its own occupied room; its number.
    QString newBill() {
        // The counter is raised first, so the first bill is MF00000001. That is exactly ten
        // characters, so right(10) returns the whole number and the room gets the same unique key
        // as the bill.
        const QString cydh = QStringLiteral("MF%1").arg(++next, 8, 10, QLatin1Char('0'));
        run("INSERT INTO cy_bfmc (ctbm, th, mc, zt00) VALUES ('01', ?, 'r', 'OC')", {cydh.right(10)});
        Decimal total;
        for (int i = 1; i <= kLines; ++i) {
            // Prices run from 41 to 60, which makes the total 20 * 40 + 210 = 1010.
            const Decimal price(40 + i);
            total = total + price;
            // The line number is padded to three digits, 001 to 020, so that sorting it as text
            // keeps the numeric order. zkje starts at the full price, meaning no discount yet.
            run("INSERT INTO cy_cpxf (cydh, cpbm, xh, zwmc, xssl, xsdj, xsje, zkl, zkje, chr, jsbh) "
                "VALUES (?, ?, ?, 'item', 1, ?, ?, 1, ?, '', '001')",
                {cydh, QStringLiteral("01%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), price, price, price});
        }
        // jzdh is the bill's own number, which makes it a group of one. jzbz '0' is one of the two
        // states the checkout accepts, and hyh is the card made in the constructor.
        run("INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz, hyh, xfje, ysje, sjje) "
            "VALUES (?, ?, '01', ?, '0', '8001', ?, ?, ?)",
            {cydh, cydh, cydh.right(10), total, total, total});
        // Commits here so that the timed transaction starts with none of the setup's rows pending.
        if (tr.commit() != 0) qFatal("commit: %s", qPrintable(tr.sqlerrtext));
        return cydh;
    }

    // The values are positional and must agree with the rows made above: the bill, card 8001, and
    // near the end the '01' and right(10) pair that newBill() stored as the room's key.
    cashier::checkout::CardSettlement card(const QString& cydh) const {
        return {cydh,
                QStringLiteral("8001"),
                QStringLiteral("09"),
                QStringLiteral("20240506"),
                QStringLiteral("10:00:00"),
                QStringLiteral("02"),
                QStringLiteral("0001"),
                QStringLiteral("o"),
                Decimal(5),
                QStringLiteral("01"),
                cydh.right(10),
                false};
    }
};

std::unique_ptr<Fixture> g_sqlite, g_pg;

// Both benchmarks call this before their timing loop, so connecting and creating the schema are
// not counted.
Fixture& fixture(Backend b) {
    auto& f = b == Backend::SQLite ? g_sqlite : g_pg;
    if (!f) f = std::make_unique<Fixture>(b);
    return *f;
}

/// Makes a bill outside the timing.
QString untimedBill(benchmark::State& state, Fixture& f) {
    state.PauseTiming();
    const QString cydh = f.newBill();
    state.ResumeTiming();
    return cydh;
}

/// The checkout's writing of a bill paid 10% below its consumption by stored value.
void checkout(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    for (auto _ : state) {
        const QString cydh = untimedBill(state, f);
        // The first two stores are edited and saved; the other two only feed the spread plan and
        // the picture of the group. All four take the bill number as their one argument, which
        // also serves as the group number here.
        DataStore header(QStringLiteral("d_cy_ctxf")), lines(QStringLiteral("d_cy_cpxf"));
        DataStore bills(QStringLiteral("d_cy_ctxf_s1")), groupLines(QStringLiteral("d_mf_cpxf_s"));
        for (DataStore* ds : {&header, &lines, &bills, &groupLines}) {
            ds->setTransObject(&f.tr);
            ds->retrieve({cydh});
        }
        QList<cashier::checkout::GroupBill> group;
        // Store rows count from 1, hence the inclusive upper bound. The amounts copied here are
        // what holdGroup() later compares the group with.
        for (long r = 1; r <= bills.rowCount(); ++r)
            group << cashier::checkout::GroupBill{bills.getItemString(r, QStringLiteral("cydh")),
                                                  bills.getItem(r, QStringLiteral("xfje")),
                                                  bills.getItem(r, QStringLiteral("ysje"))};
        const Decimal xfje = header.getItemDecimal(1, QStringLiteral("xfje"));
        // For the total of 1010 this gives 909.00, so the plan has 101.00 to spread over the
        // lines.
        const Decimal ysje = (xfje * Decimal::fromString(QStringLiteral("0.9"))).rounded(2);
        const pricing::SpreadPlan plan =
            pricing::planSpread(xfje, ysje, pricing::spreadBills(bills), pricing::spreadLines(groupLines));
        // Each share goes to row 1, which is right only because the group holds a single bill;
        // with more, the last share would overwrite the others.
        for (const pricing::BillShare& b : plan.bills) {
            header.setItem(1, QStringLiteral("ysje"), b.ysje);
            header.setItem(1, QStringLiteral("yhje"), b.yhje);
        }
        // Plan entries count from 0 and store rows from 1, and they are paired by position alone.
        // Both line stores must therefore return the bill's lines in the same order.
        for (int i = 0; i < plan.lines.size(); ++i)
            lines.setItem(i + 1, QStringLiteral("zkje"), plan.lines[i].zkje);
        if (cashier::checkout::holdGroup(f.tr, cydh, group, {QStringLiteral("0"), QStringLiteral("6")}) !=
            cashier::checkout::GroupCheck::AsPlanned)
            state.SkipWithError("the group changed");
        // The && runs the settlement only once the spread has been written, and the step counts as
        // done only when the card result is Settled.
        const SaveOutcome r = saveStep(f.tr, {&header, &lines}, [&] {
            return pricing::applySpread(f.tr, plan) &&
                   cashier::checkout::settleStoredValue(f.tr, f.card(cydh)).outcome ==
                       cashier::checkout::CardResult::Settled;
        });
        if (!r.ok) state.SkipWithError(qPrintable(r.error));
    }
}

/// The statements the checkout above runs, bare.
void bareStatements(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    Transaction& tr = f.tr;
    for (auto _ : state) {
        const QString cydh = untimedBill(state, f);
        bool ok = true;
        // A failure sticks: once `ok` is false the && skips every later statement. Code 100, no
        // row touched, passes because it is not negative.
        auto exec = [&](const QString& sql, const Values& args) { ok = ok && tr.execute(sql, args) >= 0; };
        // The reads: bill, lines, the group's bills and lines.
        const auto header = tr.selectAll(QStringLiteral("SELECT * FROM cy_ctxf WHERE cydh = ?"), {cydh});
        const auto lines = tr.selectAll(
            QStringLiteral("SELECT * FROM cy_cpxf WHERE cydh = ? ORDER BY xh COLLATE gbk"), {cydh});
        tr.selectAll(QStringLiteral("SELECT cydh, xfje, ysje FROM cy_ctxf WHERE jzdh = ? AND jzbz IN ('0', "
                                    "'6') ORDER BY cydh COLLATE gbk"),
                     {cydh});
        tr.selectAll(QStringLiteral("SELECT * FROM cy_cpxf WHERE cydh IN (SELECT cydh FROM cy_ctxf WHERE "
                                    "jzdh = ?)"),
                     {cydh});
        // Nothing else reads `header`, so this keeps its result from being treated as unused;
        // `lines` is needed by the updates below.
        benchmark::DoNotOptimize(header);
        // One fixed amount is bound wherever the checkout would bind a computed one, so no
        // planning is timed here.
        const Decimal share(2);
        // The group held and read again.
        exec(QStringLiteral("UPDATE cy_ctxf SET jzdh = jzdh WHERE jzdh = ?"), {cydh});
        tr.selectAll(QStringLiteral("SELECT cydh, xfje, ysje, jzbz FROM cy_ctxf WHERE jzdh = ?"), {cydh});
        // The save of the bill's amounts, then the spread written.
        for (int pass = 0; pass < 2; ++pass) {
            // Two passes of one bill and twenty lines make 42 updates.
            exec(QStringLiteral("UPDATE cy_ctxf SET ysje = ?, yhje = ? WHERE cydh = ?"),
                 {share, share, cydh});
            // Values 7 and 1 are bound as xh and cpbm by their position in SELECT *, so they
            // depend on the column order of cy_cpxf.
            for (const Values& l : lines)
                exec(QStringLiteral("UPDATE cy_cpxf SET zkje = ? WHERE cydh = ? AND xh = ? AND cpbm = ?"),
                     {share, cydh, l.value(7), l.value(1)});
        }
        // The settlement.
        tr.selectAll(QStringLiteral("SELECT SUM(xfje), SUM(ysje), SUM(sjje), SUM(fwfje), SUM(yhje) FROM "
                                    "cy_ctxf WHERE jzdh = ? AND jzbz IN ('0', '6')"),
                     {cydh});
        tr.selectAll(
            QStringLiteral("SELECT COALESCE(czje, 0) - COALESCE(ksye, 0) FROM cy_hyzl WHERE yzbm = ?"),
            {QStringLiteral("8001")});
        // This has to follow the sums above, which look for states '0' and '6': once jzbz is '7'
        // the bill no longer matches them.
        exec(
            QStringLiteral("UPDATE cy_ctxf SET jzdh = ?, jzrq = ?, jzsj = ?, jzbz = '7', jsfs = ?, skjh = ?, "
                           "skyh = ?, skyxm = ?, hyh = ?, bz = ? WHERE jzdh = ? AND jzbz IN ('0', '6')"),
            {cydh, "20240506", "10:00:00", "c", "02", "0001", "o", "8001", "n", cydh});
        exec(QStringLiteral("INSERT INTO cy_symx (cydh, xh, fsbh, hl, yfje, skje, sjje, zhje, zkhm) "
                            "VALUES (?, '1', '09', 1, ?, ?, ?, 0, '8001')"),
             {cydh, share, share, share});
        // The balance is tested in the WHERE of the charge itself, so no other charge can slip in
        // between test and write. On the first pass it is 100000000 - 0 - 2 >= 0.
        exec(QStringLiteral("UPDATE cy_hyzl SET ljxf = COALESCE(ljxf, 0) + ?, ksye = COALESCE(ksye, 0) + ?, "
                            "sycs = COALESCE(sycs, 0) + ?, cz = ?, czrq = ?, czsj = ? "
                            "WHERE yzbm = ? AND COALESCE(czje, 0) - COALESCE(ksye, 0) - ? >= 0"),
             {share, share, share, "x", "20240506", "10:00:00", "8001", share});
        // Takes the room from the 'OC' that newBill() gave it to 'VC'.
        exec(QStringLiteral("UPDATE cy_bfmc SET zt00 = 'VC', dqxf = 0, ysje = 0 WHERE ctbm = ? AND th = ?"),
             {"01", cydh.right(10)});
        exec(QStringLiteral("UPDATE cy_fwyk SET dbbz = ?, qdxh = ? WHERE ctbm = ? AND fwkh IN "
                            "(SELECT l.jsbh FROM cy_cpxf l, cy_ctxf h "
                            "WHERE h.cydh = l.cydh AND h.jzdh = ? AND l.jsbh <> '')"),
             {"x", "0", "01", cydh});
        // The commit is tried only when each statement passed.
        if (!ok || tr.commit() != 0) state.SkipWithError(qPrintable(tr.sqlerrtext));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const char* folder : {PELMO_SOURCE_DIR "/views/base", PELMO_SOURCE_DIR "/views/pelmo"})
        ViewRegistry::instance().loadFolder(QString::fromLatin1(folder));
    ViewRegistry::instance().parseAll();  // read before anything is timed
    benchmark::Initialize(&argc, argv);
    // The library appends this text to the name of a benchmark with a set minimum time, and the
    // ratios are looked up by full name. It must change together with MinTime(2.0) below.
    const std::string t = "/min_time:2.000";
    bench::runOnBackends(
        {
            {"BM_SqliteBareStatements", bareStatements, Backend::SQLite},
            {"BM_SqliteCheckout", checkout, Backend::SQLite},
            {"BM_PgBareStatements", bareStatements, Backend::PostgreSQL},
            {"BM_PgCheckout", checkout, Backend::PostgreSQL},
        },
        [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(2.0); },
        {
            {"BM_SqliteCheckout" + t, "BM_SqliteBareStatements" + t, "SQLite checkout / bare statements",
             2.0},
            {"BM_PgCheckout" + t, "BM_PgBareStatements" + t, "PostgreSQL checkout / bare statements", 2.0},
        });
    // Dropped by hand while `app` still exists; left to static destruction, the connections would
    // close after it is gone.
    g_sqlite.reset();
    g_pg.reset();
    return 0;
}
