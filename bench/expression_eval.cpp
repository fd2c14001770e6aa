// Computed fields of a month's daily attendance report evaluated over 100,000 rows, against the same
// rule written by hand in C++ (the floor an evaluator can approach).
#include "runtime/core/decimal.h"
#include "runtime/core/errors.h"
#include "runtime/dataview/expression.h"

#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>

using namespace pelmo;

namespace {

// Times expressions, parsed from text, over eight columns of generated rows held in memory. The
// rows are built at first use and shared, read-only, by the benchmarks that evaluate; an
// expression reaches them through the ExprContext overrides, by name or by id. Parsing stays
// outside the timed loops except where parsing itself is measured. Expressions count rows from 1,
// the vectors behind them from 0.
constexpr long kRows = 100000;

// Daily result rows: hours as decimals with one place, an amount with two, kinds and dates as text.
class DailyRows : public ExprContext {
public:
    // The order of the names fixes each column's number: the fill below and BM_HoursByHand address
    // columns by it, so a name moved here must move there too.
    DailyRows() {
        const QStringList names = {"cqsj", "jbsj", "xxsj", "qjsj", "xxlx", "qjlx", "kqrq", "yjje"};
        for (int i = 0; i < names.size(); ++i) m_index.insert(names[i], i);
        m_cols.assign(names.size(), Values());
        const QString leave[] = {QString(), QStringLiteral("事假"), QStringLiteral("病假")};
        // A fixed seed gives the same rows on every run, which keeps timings comparable.
        quint32 seed = 20240301;
        auto rnd = [&](quint32 n) {
            seed = seed * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat after a few steps, so the low eight are
            // dropped before the remainder is taken.
            return (seed >> 8) % n;
        };
        // All columns draw from one sequence, and some draw a second number only on a hit, so
        // reordering these lines changes the data.
        for (long r = 0; r < kRows; ++r) {
            // From 0.0 to 8.9: a mantissa of 75 with one place is 7.5.
            m_cols[0].append(Value(Decimal::fromMantissa(rnd(90), 1)));
            m_cols[1].append(Value(Decimal::fromMantissa(rnd(4) == 0 ? rnd(40) : 0, 1)));
            m_cols[2].append(Value(Decimal::fromMantissa(rnd(10) == 0 ? 80 : 0, 1)));
            m_cols[3].append(Value(Decimal::fromMantissa(rnd(10) == 0 ? 40 : 0, 1)));
            m_cols[4].append(Value(rnd(2) ? QStringLiteral("年休") : QStringLiteral("补休")));
            m_cols[5].append(Value(leave[rnd(3)]));
            // Padding keeps the day at characters 7 and 8: a draw of 4 gives 20240305.
            m_cols[6].append(Value(QStringLiteral("202403%1").arg(1 + rnd(31), 2, 10, QLatin1Char('0'))));
            // About a third of the rows hold a plain 0, the others 0.00 to 4999.99.
            m_cols[7].append(rnd(3) == 0 ? Value(0) : Value(Decimal::fromMantissa(rnd(500000), 2)));
        }
    }

    // Hashes the name on each call and throws when it is unknown. The row must lie in 1 to kRows.
    Value column(const QString& name, long row) const override {
        const int c = m_index.value(name, -1);
        if (c < 0) throw RuntimeError(name);
        return m_cols[c][row - 1];
    }
    bool hasColumn(const QString& name) const override { return m_index.contains(name); }
    int columnId(const QString& name) const override { return m_index.value(name, -1); }
    // The id indexes directly, so the -1 that columnId() gives for an unknown name must not get
    // here.
    Value columnAt(int id, long row) const override { return m_cols[id][row - 1]; }
    long currentRow() const override { return 1; }
    long rowCount() const override { return kRows; }

    const Values& col(int c) const { return m_cols[c]; }

private:
    QHash<QString, int> m_index;
    std::vector<Values> m_cols;
};

// Callers fetch the rows before their timed loop, so building them is not measured.
const DailyRows& rows() {
    static const DailyRows r;
    return r;
}

void evalOverRows(benchmark::State& state, const char* text) {
    const DailyRows& ctx = rows();
    const Expression e = Expression::parse(QString::fromUtf8(text));
    if (!e.isValid()) {
        state.SkipWithError(e.error().toStdString().c_str());
        // SkipWithError does not leave the function by itself.
        return;
    }
    for (auto _ : state) {
        for (long r = 1; r <= kRows; ++r) benchmark::DoNotOptimize(e.evaluateAt(ctx, r));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Hours(benchmark::State& s) { evalOverRows(s, "if(cqsj+jbsj>0,cqsj+jbsj,0)"); }
void BM_AmountText(benchmark::State& s) { evalOverRows(s, "if(yjje<>0,trim(string(yjje,'#####0.00')),'')"); }
// About one row in twenty ends at the first branch; the others go on to the nested tests.
void BM_AnomalyKind(benchmark::State& s) {
    evalOverRows(s, "if(xxsj<>0 and xxlx='年休',xxlx,if(qjsj<>0,qjlx,if(jbsj<>0,'加班','')))");
}
void BM_DayOfMonth(benchmark::State& s) { evalOverRows(s, "mid(kqrq,7,2)"); }

// The same rule over all rows at once: names looked up once.
void BM_HoursRange(benchmark::State& state) {
    const DailyRows& ctx = rows();
    const Expression e = Expression::parse(QStringLiteral("if(cqsj+jbsj>0,cqsj+jbsj,0)"));
    for (auto _ : state)
        e.evaluateRange(ctx, 1, kRows + 1, [](long, const Value& v) { benchmark::DoNotOptimize(v); });
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The hours rule by hand over the same values.
void BM_HoursByHand(benchmark::State& state) {
    const DailyRows& ctx = rows();
    for (auto _ : state) {
        for (long r = 0; r < kRows; ++r) {
            // Columns 0 and 1 are cqsj and jbsj.
            const Decimal h = ctx.col(0)[r].toDecimal() + ctx.col(1)[r].toDecimal();
            benchmark::DoNotOptimize(h > Decimal(0) ? Value(h) : Value(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SumForAll(benchmark::State& state) {
    const DailyRows& ctx = rows();
    const Expression e = Expression::parse(QStringLiteral("sum(yjje for all)"));
    for (auto _ : state) benchmark::DoNotOptimize(e.evaluate(ctx));
    // One evaluation sums the whole column, hence kRows items per iteration.
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The text may name columns that DailyRows lacks (tgsj, gssj), as it is parsed without a context
// and not evaluated.
void BM_Parse(benchmark::State& state) {
    const QString text = QStringLiteral(
        "if(xxsj<>0 and xxlx='年休',trim(string(xxsj)),if(qjsj<>0,trim(string(qjsj)),if(tgsj<>0,"
        "trim(string(tgsj)),if(gssj<>0,trim(string(gssj)),''))))");
    for (auto _ : state) benchmark::DoNotOptimize(Expression::parse(text));
}

// fill() of a long text: the time grows with the length, not with its square.
void BM_Fill(benchmark::State& state) {
    const DailyRows& ctx = rows();
    const Expression e = Expression::parse(QStringLiteral("fill('中文*', %1)").arg(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(e.evaluate(ctx));
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Runs lengths 1000, 10000, 100000 and 1000000; Complexity() fits the times to the lengths set by
// SetComplexityN.
BENCHMARK(BM_Fill)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoursRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoursByHand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmountText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnomalyKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayOfMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumForAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
