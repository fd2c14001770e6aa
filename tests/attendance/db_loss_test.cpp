// The attendance windows' own statements when the database fails under them (a server stopped, a full
// disk): told by the reason after the window's own words, once; nothing of a run is kept, and the same
// press once the database is back does it.
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/daily/w_kq_kqrb.h"
#include "attendance/schedule/w_kq_kqpb.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "attendance/staff/staff_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/radiobutton.h"
#include "support/dbloss.h"

using namespace pelmo;

namespace {

class AttendanceWhenTheDatabaseFails : public test::OnFailingDatabase<test::StaffWindowTest> {
protected:
    void SetUp() override {
        OnFailingDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四");
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    }
    long long schedules() { return count("SELECT COUNT(*) FROM kq_pb2024"); }
};

TEST_F(AttendanceWhenTheDatabaseFails, ASchedulesDeleteIsToldByTheReasonKeepsThemAllAndDeletesOnceItIsBack) {
    exec(
        "INSERT INTO kq_pb2024 (rylsh, kqyf, rq06) VALUES ('000001', '202405', 'A1'), ('000002', '202405', "
        "'A1')");
    auto* w = openFromMenu<w_kq_kqpb>("m_mf_k_3", "w_kq_kqpb");
    ASSERT_TRUE(w);
    w->rb_1->setChecked(true);
    chooseNode(w->tv_bm, "总店");
    w->tv_bm_doubleclicked();
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    tick(w->dw_6, {1, 2});
    // "&R 排班", then 删除 for 6 May in the dialog.
    const auto removeTheSixth = [&] {
        messages->clear();
        whenOpened("w_kq_pbxx", [](Window& dlg) {
            auto& d = static_cast<w_kq_pbxx&>(dlg);
            d.em_ksrq->setText("2024.05.06");
            d.em_jsrq->setText("2024.05.06");
            d.cb_3->triggerClicked();
        });
        w->cb_r->triggerClicked();
    };

    fail();
    removeTheSixth();
    toldOnce("删除排班记录失败，原排班记录保持不变!!!");
    recover();
    EXPECT_EQ(schedules(), 2);

    removeTheSixth();
    EXPECT_EQ(messages->texts(), QStringList{"已经删除了2个员工的排班记录!!!"});
    EXPECT_EQ(schedules(), 0);
}

TEST_F(AttendanceWhenTheDatabaseFails, ThePunchListOfTheCollectionTellsAStoppedServerOnceByItsReason) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    exec(
        "INSERT INTO kq_jl2024 (rylsh, ygbh, ygxm, skrq, sksj) VALUES ('000001', '0001', '张三', '20240502', "
        "'080000')");
    auto* w = openFromMenu<w_kq_sjhz>("m_mf_k_6", "w_kq_sjhz");
    ASSERT_TRUE(w);
    w->em_ksrq->setText("2024.05.01");
    w->em_ksrq_modified();
    w->em_jsrq->setText("2024.05.31");
    w->em_jsrq_modified();
    w->rb_2->setChecked(true);
    messages->clear();
    w->rb_2->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    ASSERT_EQ(w->dw_7->rowCount(), 1);

    fail();
    messages->clear();
    w->rb_2->triggerClicked();
    toldOnce("考勤记录查询失败!!!");

    recover();
    messages->clear();
    w->rb_2->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->dw_7->rowCount(), 1);
}

// The daily list, which looks up each year's table first: a look-up that failed is no year without rows.
TEST_F(AttendanceWhenTheDatabaseFails, TheDailyListTellsAStoppedServerOnceByItsReason) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
    exec(
        "INSERT INTO kq_rr2024 (rylsh, gsbh, bmbh, ygbh, ygxm, kqrq) VALUES ('000001', '01', '0101', '0001', "
        "'张三', '20240505')");
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_7", "w_kq_kqrb");
    ASSERT_TRUE(w);
    // The kind of day chosen again, an action of the operator's.
    const auto query = [&] {
        messages->clear();
        Transaction::startAction();
        w->ddlb_xm_selectionchanged();
    };
    query();
    ASSERT_EQ(w->dw_6->rowCount(), 1);

    fail();
    query();
    toldOnce("数据读取失败!!!");

    recover();
    query();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->dw_6->rowCount(), 1);
}

}  // namespace
