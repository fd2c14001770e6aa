// Several operators running pay sheets at the same moment on one database, as separate processes: each
// ends with exactly the lines of its own last run; no operator's lines are lost or overwritten.
#include "frontdesk/stats/pay_sheets.h"
#include "frontdesk/stats/stats_seed.h"
#include "runtime/dataview/datastore.h"
#include "support/workers.h"

using namespace pelmo;
using namespace pelmo::stats;

namespace {

constexpr int kOperators = 3;
constexpr int kRuns = 8;
constexpr int kWaitMs = 90000;  // bound of a run; a few seconds are the rule

QString operatorCode(int i) { return QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')); }

// One operator at its workstation: stylist and assistant sheets in turn, the assistant's last.
TEST(PaySheetWorker, RunsSheets) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of PaySheetWorkstations";
    test::loadViews();
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    const int me = test::workerIndex();
    test::waitForStart();
    for (int i = 0; i < kRuns; ++i) {
        const PaySheet kind = i % 2 ? PaySheet::Assistant : PaySheet::Stylist;
        DataStore ds(kind == PaySheet::Assistant ? QStringLiteral("r_mf_xggzb")
                                                 : QStringLiteral("r_mf_fxsgzb"));
        ds.setTransObject(&tr);
        PaySheetRun run;
        run.kind = kind;
        run.month = QStringLiteral("202405");
        run.date = QStringLiteral("20240506");
        run.operatorCode = operatorCode(me);
        run.operatorName = QStringLiteral("王五");  // one name for every operator
        const PaySheetOutcome out = runPaySheet(tr, ds, run);
        ASSERT_EQ(out.status, PaySheetOutcome::Done) << out.error.toStdString();
        ASSERT_EQ(ds.rowCount(), kind == PaySheet::Assistant ? 2 : 3);
    }
}

class PaySheetWorkstations : public test::StatsDbTest {};

TEST_F(PaySheetWorkstations, EachOperatorEndsWithItsOwnLastRun) {
    for (int i = 1; i <= 6; ++i) {
        const QByteArray code = QByteArray::number(i);
        seed.performance("20240503", "发型师", code.constData(), code.constData());
    }
    for (int i = 1; i <= 5; ++i) {
        const QByteArray code = QByteArray::number(10 + i);
        seed.performance("20240503", "助理", code.constData(), code.constData());
    }
    const auto run = test::runWorkers(db->params(), "PaySheetWorker.RunsSheets", kOperators, kWaitMs);
    EXPECT_EQ(run.passed, kOperators) << run.output.toStdString();
    for (int i = 0; i < kOperators; ++i) {
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = ? AND czsj = '助理'"),
                      {operatorCode(i)})
                      .toInt(),
                  2)
            << operatorCode(i).toStdString();
        EXPECT_EQ(
            one(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = ?"), {operatorCode(i)}).toInt(), 2);
    }
}

}  // namespace
