// The grid of a data view over 50,000 rows: what the table model costs per cell read, per screenful the
// view asks for while scrolling, and per painted screenful, against the bare reads of the data store.

#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace pelmo;

namespace {

constexpr int kRows = 50000;
constexpr int kScreen = 30;  // rows a grid shows at once

const char* kView = R"Y(
name: b_staff
columns:
  - {name: fwyh, type: char(6), key: true, heading: 编号}
  - fwyxm char(20) 姓名
  - {name: rylb, type: char(10), heading: 技能属性, edit: {list: [助理, 技师, 发型师]}}
  - {name: zkl, type: decimal(2), heading: 折扣, edit: {list: [[打折, 1], [不打折, 0]]}}
  - {name: rzrq, type: char(8), heading: 入职日期, edit: {mask: "yyyy.mm.dd"}}
  - {name: tcje, type: decimal(2), heading: 提成, format: "#,##0.00"}
  - bz char(60) 备注
layout:
  grid:
    groups: [{caption: 人员, columns: [fwyxm, rylb]}]
)Y";

// One data view with the rows, made once for all benchmarks.
DataView& view() {
    static DataView* dv = [] {
        QString err;
        auto def = parseViewDef(QString::fromUtf8(kView), QStringLiteral("b_staff"), &err);
        if (!def) qFatal("%s", qPrintable(err));
        auto* v = new DataView;
        v->setDefinition(def);
        QString text;
        static const char* roles[] = {"助理", "技师", "发型师"};
        for (int i = 1; i <= kRows; ++i)
            text += QStringLiteral("%1\t员工%1\t%2\t%3\t2024%4%5\t%6.%7\t\n")
                        .arg(i, 6, 10, QChar(u'0'))
                        .arg(QString::fromUtf8(roles[i % 3]))
                        .arg(i % 2)
                        .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                        .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                        .arg(i % 5000)
                        .arg(i % 100, 2, 10, QChar(u'0'));
        if (v->dataStore()->importString(text) != kRows) qFatal("import failed");
        v->resize(1000, kScreen * 24);
        v->show();
        // The first paint after the rows came lays out the table once; the benchmarks measure after it.
        QImage image(v->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        v->render(&p);
        return v;
    }();
    return *dv;
}

QAbstractItemModel* model() { return view().findChild<QTableView*>()->model(); }

// Baseline: the store's own reads of every item, no display rules.
void BM_StoreReadsEveryItem(benchmark::State& state) {
    DataStore* ds = view().dataStore();
    const int columns = ds->columnCount();
    for (auto _ : state) {
        for (long r = 1; r <= kRows; ++r)
            for (int c = 1; c <= columns; ++c) benchmark::DoNotOptimize(ds->getItem(r, c));
    }
    state.SetItemsProcessed(state.iterations() * kRows * columns);
}
BENCHMARK(BM_StoreReadsEveryItem)->Unit(benchmark::kMillisecond);

// The text of every cell through the model: value lists, masks and formats applied.
void BM_ModelDisplaysEveryCell(benchmark::State& state) {
    QAbstractItemModel* m = model();
    const int columns = m->columnCount();
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(m->index(r, c).data(Qt::DisplayRole));
    }
    state.SetItemsProcessed(state.iterations() * kRows * columns);
}
BENCHMARK(BM_ModelDisplaysEveryCell)->Unit(benchmark::kMillisecond);

// What the view asks for per screenful while scrolling from top to bottom: text, alignment, highlight.
void BM_ModelScreenfulsTopToBottom(benchmark::State& state) {
    QAbstractItemModel* m = model();
    const int columns = m->columnCount();
    for (auto _ : state) {
        for (int top = 0; top + kScreen <= kRows; top += kScreen)
            for (int r = top; r < top + kScreen; ++r)
                for (int c = 0; c < columns; ++c) {
                    const QModelIndex i = m->index(r, c);
                    benchmark::DoNotOptimize(i.data(Qt::DisplayRole));
                    benchmark::DoNotOptimize(i.data(Qt::TextAlignmentRole));
                    benchmark::DoNotOptimize(i.data(Qt::BackgroundRole));
                }
    }
    state.SetItemsProcessed(state.iterations() * (kRows / kScreen));
}
BENCHMARK(BM_ModelScreenfulsTopToBottom)->Unit(benchmark::kMillisecond);

// A painted screenful at rows spread over the list (the table's own painting, offscreen).
void BM_GridPaintsAScreenful(benchmark::State& state) {
    DataView& dv = view();
    auto* table = dv.findChild<QTableView*>();
    QImage image(table->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    long row = 1;
    for (auto _ : state) {
        row = (row + 7919) % kRows + 1;
        dv.scrollToRow(row);
        QPainter p(&image);
        table->viewport()->render(&p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridPaintsAScreenful)->Unit(benchmark::kMicrosecond);

// The rows replaced (as by a retrieve) and the first screenful painted: the table lays out again.
void BM_GridShowsNewRows(benchmark::State& state) {
    DataView& dv = view();
    auto* table = dv.findChild<QTableView*>();
    QImage image(table->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        dv.filter();  // no filter set: every row stays, the view is told the rows were replaced
        QPainter p(&image);
        table->viewport()->render(&p);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridShowsNewRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
