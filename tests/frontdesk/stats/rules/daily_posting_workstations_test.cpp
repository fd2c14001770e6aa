// Several workstations posting the staff's days of one month at the same moment, as separate processes:
// every posting succeeds, and the month ends with each staff member's day of each role once, with the
// figures one posting alone writes.
#include "frontdesk/stats/daily_posting.h"
#include "frontdesk/stats/stats_seed.h"
#include "support/workers.h"

using namespace pelmo;
using namespace pelmo::stats;

namespace {

constexpr int kWorkstations = 3;
constexpr int kPostings = 6;
constexpr int kWaitMs = 90000;  // bound of the run; a few seconds are the rule

// Same month, operator, date and time for every process and every repeat, so all postings compete
// for the same rows.
PostingRun may2024() {
    PostingRun run;
    run.month = QStringLiteral("202405");
    run.operatorName = QStringLiteral("王五");
    run.date = QStringLiteral("20240506");
    run.time = QStringLiteral("10:00:00");
    return run;
}

// The body of one workstation. The fixture test below starts it by name in processes of its own;
// in an ordinary run of the suite there are no worker parameters and it skips itself.
TEST(DailyPostingWorker, PostsTheMonth) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of DailyPostingWorkstations";
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // Connecting comes before the wait, so that connection time does not spread out the first
    // postings.
    test::waitForStart();
    for (int i = 0; i < kPostings; ++i) {
        const PostingOutcome out = postStaffDays(tr, may2024());
        ASSERT_TRUE(out.ok) << out.error.toStdString();
        // Three staff on two days make 6 rows, and a repeat over days already posted must report 6
        // as well.
        ASSERT_EQ(out.rows, 6);
    }
}

class DailyPostingWorkstations : public test::StatsDbTest {};

TEST_F(DailyPostingWorkstations, TheMonthEndsWithEachDayOnce) {
    seed.staff("01", "0003", "8003", "王美", "发型师");
    seed.staff("01", "0006", "8006", "周强", "技师");
    seed.staff("01", "0004", "8004", "李丽", "助理");
    seed.category("0101", "服务");
    // 10 percent of the 100 on each line below gives the 10 expected as gzje.
    seed.item("C01", "烫发", "0101", "按收入提百分比", 10);
    const char* days[] = {"20240503", "20240504"};
    for (const char* day : days) {
        const QByteArray bill = QByteArray("B") + day;
        seed.bill(bill.constData(), "01", day);
        int xh = 0;
        for (const auto& [role, who] :
             {std::pair(Role::Stylist, test::StatsSeed::Served{"王美", "0003", "01"}),
              std::pair(Role::Technician, test::StatsSeed::Served{"周强", "0006", "01"}),
              std::pair(Role::Assistant, test::StatsSeed::Served{"李丽", "0004", "02"})})
            seed.billLine(role, bill.constData(), QByteArray::number(++xh).constData(), "C01", "烫发", "0101",
                          day, 1, 100, who);
    }
    // The seed has to be complete here, as the workers read it through connections of their own.
    const auto run =
        test::runWorkers(db->params(), "DailyPostingWorker.PostsTheMonth", kWorkstations, kWaitMs);
    EXPECT_EQ(run.passed, kWorkstations) << run.output.toStdString();
    QStringList rows;
    // Plain rows without DISTINCT or sums, so a day posted twice shows as an extra row.
    for (const Values& r : sqlca.selectAll(QStringLiteral(
             "SELECT lb, bm, rq, zds, zcz, gzje FROM cy_yjtj ORDER BY bm COLLATE gbk, rq COLLATE gbk")))
        rows << test::figuresOf({r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)}) + u' ' +
                    r.value(0).toString();
    // Ordered by bm, hence 助理 (0004) before 技师 (0006). Figures added up over the 18 postings would
    // show here as more than 1|100|10.
    EXPECT_EQ(rows,
              QStringList(
                  {QStringLiteral("3|20240503|1|100|10 发型师"), QStringLiteral("3|20240504|1|100|10 发型师"),
                   QStringLiteral("4|20240503|1|100|10 助理"), QStringLiteral("4|20240504|1|100|10 助理"),
                   QStringLiteral("6|20240503|1|100|10 技师"), QStringLiteral("6|20240504|1|100|10 技师")}));
}

}  // namespace
