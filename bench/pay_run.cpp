// The pay computation of a month for 500 staff members with 40 formulas (plus two fixed items each and two
// attendance-fed items), against the bare statements of the same figures on the same connection: the
// month's rows deleted and inserted from the staff master, the fixed amounts, the attendance figures and
// the 40 formulas written as plain SQL arithmetic, in one transaction. Goals: at most 1 s on PostgreSQL,
// and at most 2x the bare statements.
//
// On SQLite, and on PostgreSQL as bench_db.h says (left out without PELMO_PG_HOST).
#include "base/schema/yearly_tables.h"
#include "bench_db.h"
#include "personnel/payroll/pay_run.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelmo;

namespace {

// generate() numbers the staff from 000001 and takes the last four digits as ygbh, so these stay
// distinct only up to 9999 staff members.
constexpr int kStaff = 500;
// The items run from 1 to kFormulas + 4, here g01 to g44. bareStatements() writes columns g01 to
// g99, so this can grow to 95 at most.
constexpr int kFormulas = 40;
// The month is also written out in the bare INSERT ('202405', '20240501', '20240531') and its year
// in the names cw_gz2024 and kq_yy2024, so changing it here means changing those too.
const QString kMonth = QStringLiteral("202405");

using bench::check;

// code(5) gives "0005", the item's number in a formula, and column(5) gives "g05", the column
// holding its amount. The same k must always mean the same item in both.
QString code(int k) { return QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')); }
QString column(int k) { return QStringLiteral("g%1").arg(k, 2, 10, QLatin1Char('0')); }

// Formula k (5..44) over the items before it; items 1 and 2 are fixed, 3 and 4 fed by attendance.
QString formulaText(int k) {
    // For k = 5 this gives ([0004]+[0003])/2*1.015-[0002]/5+[0003]*5.5. Each formula needs the
    // results of the two items before it, so the 40 form one chain.
    return QStringLiteral("([%1]+[%2])/2*1.015-[0002]/%3+[0003]*%4.5")
        .arg(code(k - 1), code(k - 2))
        .arg(k)
        .arg(k % 7);
}
// The same arithmetic as formulaText(k), to be changed together with it. The divisors carry ".0"
// because SQL divides two integers without a fraction.
QString bareExpression(int k) {
    return QStringLiteral("round((%1+%2)/2.0*1.015-g02/%3.0+g03*%4.5, 2)")
        .arg(column(k - 1), column(k - 2))
        .arg(k)
        .arg(k % 7);
}

struct Fixture : bench::BenchConnection {
    // The result of of() is dereferenced unchecked, so kMonth must be a month it accepts.
    const venka::PayMonth month = *venka::PayMonth::of(kMonth);
    // Two entries per staff member, with the amounts generate() also stores in rs_gzxm, so that
    // bareStatements() can write the same figures.
    QList<Values> fixed;  // rylsh, column, amount

    explicit Fixture(Backend backend) : BenchConnection(backend, QStringLiteral(PELMO_SOURCE_DIR "/schema")) {
        // The tables of the year must exist before generate(), which inserts into kq_yy2024.
        for (const char* base : {"cw_gz", "kq_yy"})
            if (!yearly::ensure(tr, QString::fromLatin1(base), 2024)) qFatal("%s", qPrintable(tr.sqlerrtext));
        generate();
        analyze();
        check(tr, tr.commit());
    }

    void generate() {
        check(tr, tr.execute("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '一公司')"));
        check(tr, tr.execute("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')"));
        check(tr, tr.execute("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资类别', '0001', '员工')"));
        for (int k = 1; k <= kFormulas + 4; ++k) {
            // Items 3 and 4 carry in jylsh the name of the kq_yy column that feeds them.
            // bareStatements() repeats the same pairs for g03 and g04.
            const QString attendance = k == 3 ? "jbsj" : k == 4 ? "bycq" : "";
            check(tr, tr.execute("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', ?, ?, ?)",
                                 {code(k), QStringLiteral("项目%1").arg(k), attendance}));
            if (k > 4)
                check(tr,
                      tr.execute("INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, xmsx, jsgs) VALUES ('0001', "
                                 "'01', ?, ?, '计算', ?)",
                                 {code(k), QStringLiteral("项目%1").arg(k), formulaText(k)}));
        }
        for (int i = 0; i < kStaff; ++i) {
            const QString rylsh = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            check(tr, tr.execute(
                          "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ygbh, ygxm, sfzh, gzjb, lgbz) VALUES (?, "
                          "'01', '0101', ?, ?, ?, '0001', '1')",
                          {rylsh, rylsh.right(4), QStringLiteral("员工%1").arg(i), rylsh}));
            // The amounts run from 2000.50 to 2499.50 here and from 100.25 to 149.25 for the
            // second item.
            const Decimal base = Decimal::fromString(QStringLiteral("%1.50").arg(2000 + i));
            const Decimal extra = Decimal::fromString(QStringLiteral("%1.25").arg(100 + i % 50));
            check(tr, tr.execute("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES (?, '1', '0001', ?)",
                                 {rylsh, base}));
            check(tr, tr.execute("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES (?, '2', '0002', ?)",
                                 {rylsh, extra}));
            fixed << Values{rylsh, column(1), base} << Values{rylsh, column(2), extra};
            check(tr, tr.execute("INSERT INTO kq_yy2024 (kqny, rylsh, jbsj, bycq) VALUES (?, ?, ?, ?)",
                                 {kMonth, rylsh, Decimal::fromString(QStringLiteral("%1.5").arg(i % 20)),
                                  Decimal::fromString(QStringLiteral("%1.0").arg(150 + i % 30))}));
        }
        check(tr, tr.commit());
    }
};

Fixture& fixture(Backend b) { return bench::PerBackend<Fixture>::of(b); }

void bareStatements(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    Transaction& tr = f.tr;
    QStringList g;
    // Names and values alternate in g, and the loop below takes them apart in steps of two. The
    // columns no item uses, g45 to g99, are written as 0 as well.
    for (int k = 1; k <= 99; ++k) g << column(k) << QStringLiteral("0");
    QStringList columns, values;
    for (int k = 0; k < g.size(); k += 2) {
        columns << g[k];
        values << g[k + 1];
    }
    // Built before the timed loop, unlike the UPDATE texts. The column list and the SELECT list
    // match by position: gzjb lands in gzbh, which the formula updates filter on.
    const QString insert =
        QStringLiteral(
            "INSERT INTO cw_gz2024 (ny, qsrq, zzrq, rylsh, ygbh, ygxm, sfzh, gzbh, gsbh, bmbh, %1) "
            "SELECT '202405', '20240501', '20240531', rylsh, ygbh, ygxm, sfzh, gzjb, gsbh, bmbh, %2 "
            "FROM rs_ygzl WHERE lgbz = '1'")
            .arg(columns.join(u','), values.join(u','));
    for (auto _ : state) {
        // Every pass commits its rows, so the next one has to remove them first.
        check(tr, tr.execute("DELETE FROM cw_gz2024 WHERE ny = ?", {kMonth}));
        check(tr, tr.execute(insert));
        check(tr, tr.execute("UPDATE cw_gz2024 SET gsmc = (SELECT gsmc FROM rs_gszl WHERE rs_gszl.gsbh = "
                             "cw_gz2024.gsbh) WHERE ny = ?",
                             {kMonth}));
        // One statement per amount, 1000 in a pass. The column name goes into the text because SQL
        // cannot bind an identifier.
        for (const Values& r : f.fixed)
            check(tr, tr.execute(QStringLiteral("UPDATE cw_gz2024 SET %1 = ? WHERE rylsh = ? AND ny = ?")
                                     .arg(r[1].toString()),
                                 {r[2], r[0], kMonth}));
        // One statement fills the column for all staff. Someone without an attendance row would
        // get null, but generate() gives each one a row.
        for (const auto& [col, source] : {std::pair{"g03", "jbsj"}, std::pair{"g04", "bycq"}})
            check(tr, tr.execute(
                          QStringLiteral("UPDATE cw_gz2024 SET %1 = (SELECT k.%2 FROM kq_yy2024 k WHERE "
                                         "k.kqny = cw_gz2024.ny AND k.rylsh = cw_gz2024.rylsh) WHERE ny = ?")
                              .arg(QString::fromLatin1(col), QString::fromLatin1(source)),
                          {kMonth}));
        // The order matters: g06 reads the g05 just written. The formulas cannot be merged into
        // one UPDATE, since its right-hand sides would see the values from before the statement.
        for (int k = 5; k <= kFormulas + 4; ++k)
            check(tr, tr.execute(QStringLiteral("UPDATE cw_gz2024 SET %1 = %2 WHERE gzbh = ? AND ny = ?")
                                     .arg(column(k), bareExpression(k)),
                                 {QStringLiteral("0001"), kMonth}));
        check(tr, tr.commit());
    }
    state.counters["staff"] = kStaff;
}

void payComputation(benchmark::State& state, Backend backend) {
    Fixture& f = fixture(backend);
    const venka::PayRunStamp stamp{QStringLiteral("20240506"), QStringLiteral("09:30:00"),
                                   QStringLiteral("bench")};
    for (auto _ : state) {
        if (venka::computePay(f.tr, venka::PayTable::Yearly, f.month, stamp, [] { return true; }) !=
            venka::PayRunResult::Done)
            qFatal("pay computation failed");
    }
    // Read after the loop, so it is not timed. g44 ends the formula chain and 000001 is the first
    // staff member generated; no result and a null both end the run.
    const auto last =
        f.tr.selectValue(QStringLiteral("SELECT %1 FROM cw_gz2024 WHERE ny = ? AND rylsh = '000001'")
                             .arg(column(kFormulas + 4)),
                         {kMonth});
    if (!last || last->isNull()) qFatal("the last formula gave nothing");
    state.counters["staff"] = kStaff;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runAgainstBare<Fixture>(argc, argv, {"BareStatements", bareStatements},
                                          {"PayComputation", payComputation}, 5,
                                          "pay computation / bare statements", 2.0);
}
