// A roster made in 考勤排班 is the one 日报表维护(固定表) judges by: where the fixed schedule has no row of
// a staff member's month, the year's schedule, which 考勤排班 writes, is read; the summary names the staff
// whom a month's roster leaves out.
#include "attendance/schedule/w_kq_kqpb.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "base/schema/yearly_tables.h"
#include "daily_window_fixture.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/treeview.h"

using namespace pelmo;

namespace {

const QString kDone = QStringLiteral("本期考勤数据已经汇总完毕!!!");
const QString kLeftOut = QStringLiteral(
    "\n\n以下职员 2024年10月 没有排班, 按职员资料中的班次判定 (排班在 [考勤管理]-[考勤排班] 中设置):\n");
// What the judgement of a day gives, minutes throughout.
const char* const kFigures = "kqjg1, kqjg2, cqsj, cd, cdsj, zt, ztsj, kg, kgsj";

/// 张三 works the late shift 13:00-22:00 on the 8th and 9th of October 2024 and 李四 his own day shift
/// 08:00-17:00; both are on the day shift in the staff records.
class FixedRosterTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        oneTeam();
        shift("01", "白班", "A", {"0800", "1700"}, 2, 60, 10, 480);
        shift("02", "晚班", "B", {"1300", "2200"}, 2, 60, 10, 480);
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四");
        for (const char* day : {"20241008", "20241009"}) {
            punch("000001", day, "12:58:00");
            punch("000001", day, "22:02:00");
            punch("000002", day, "07:58:00");
            punch("000002", day, "17:02:00");
        }
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        tables = TableSet::Fixed;
    }
    void punch(const char* rylsh, const char* day, const char* time) {
        exec(
            "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, zlxx, "
            "zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, "
            "xzzw, "
            "kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?",
            {day, time, rylsh});
    }
    /// 张三's October rostered on the late shift in 考勤排班, as its menu item opens it.
    void roster() {
        auto* w = openFromMenu<w_kq_kqpb>("m_mf_k_3", "w_kq_kqpb");
        ASSERT_TRUE(w);
        w->rb_1->setChecked(true);
        w->tv_bm->selectItem(w->tv_bm->findItemByLabel("总店"));
        w->tv_bm_doubleclicked();
        bool ticked = false;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            if (w->dw_6->getItemString(r, "ygxm") == u"张三") {
                w->dw_6->setItem(r, "bz", "1");
                ticked = true;
            }
        ASSERT_TRUE(ticked);
        messages->clear();
        whenOpened("w_kq_pbxx", [](Window& dlg) {
            auto& d = static_cast<w_kq_pbxx&>(dlg);
            d.em_ksrq->setText("2024.10.01");
            d.em_jsrq->setText("2024.10.31");
            d.ddlb_bc->setText("[02] 晚班");
            d.cb_1->triggerClicked();
        });
        w->cb_r_clicked();
        ASSERT_TRUE(messages->texts().value(0).startsWith("共有1个员工已经成功排班!!!"));
        ASSERT_EQ(text("SELECT rq08 FROM kq_pb2024 WHERE rylsh = '000001' AND kqyf = '202410'"), "B");
        ASSERT_EQ(registry->closeWindow("w_kq_kqpb"), 1);
    }
    QString text(const QString& sql) { return session->sqlca.selectValue(sql).value_or(Value()).toString(); }
};

TEST_F(FixedRosterTest, ARosterMadeInTheScheduleWindowIsTheOneTheFixedWindowJudgesBy) {
    roster();
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(w);
    summariseFrom(w, "2024.10.08", "2024.10.09", false);
    // Each worked his shift from start to end: a full day, on time, nothing absent.
    for (const char* day : {"20241008", "20241009"}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(daily("000001", day, "kqsj1, kqsj2, cqsj, kgsj"), "12:58:00|22:02:00|480|0");
        EXPECT_EQ(daily("000001", day, kFigures), daily("000002", day, kFigures));
    }
    // 李四, whom October's roster leaves out, is named, with where rosters are made.
    EXPECT_EQ(messages->texts(), QStringList{kDone + kLeftOut + QStringLiteral("李四(0002)")});
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(FixedRosterTest, TheFixedScheduleComesFirstWhereItHoldsTheMonthAndNoRosterSaysNothing) {
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(w);
    // Without a roster 张三 is judged by his own day shift, and nobody is named.
    summariseFrom(w, "2024.10.08", "2024.10.09", false);
    EXPECT_EQ(messages->texts(), QStringList{kDone});
    const std::string ownShift = daily("000001", "20241008", kFigures);
    EXPECT_NE(ownShift, daily("000002", "20241008", kFigures));

    roster();
    // A row of the fixed schedule for 张三's October, on the day shift, is the one read.
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QStringLiteral("rq%1").arg(d, 2, 10, QLatin1Char('0'));
    exec(QStringLiteral("INSERT INTO kq_kqpbb (rylsh, kqyf, %1) VALUES ('000001', '202410', %2)")
             .arg(cells.join(u", "), QStringList(31, QStringLiteral("'A'")).join(u", ")));
    summariseFrom(w, "2024.10.08", "2024.10.09", true);
    EXPECT_EQ(daily("000001", "20241008", kFigures), ownShift);
    EXPECT_EQ(messages->texts().value(1), kDone + kLeftOut + QStringLiteral("李四(0002)"));

    // 李四 rostered in the fixed schedule too: nobody is left out.
    exec(QStringLiteral("INSERT INTO kq_kqpbb (rylsh, kqyf, %1) VALUES ('000002', '202410', %2)")
             .arg(cells.join(u", "), QStringList(31, QStringLiteral("'A'")).join(u", ")));
    summariseFrom(w, "2024.10.08", "2024.10.09", true);
    EXPECT_EQ(messages->texts().value(1), kDone);
    EXPECT_EQ(messages->pending(), 0);
}

}  // namespace
