/*
 * Drives the monthly attendance window in its w_kq_kqyb1 form, through its menu item, buttons and
 * month dialog, over tables whose names carry no year. Each test seeds staff and daily rows in
 * minutes, opens the window, and usually runs the summary command, which reads kq_kqrbb and writes
 * kq_kqybb in hours. Results are checked in the stored rows, in the list dw_6 and in the recorded
 * messages. Answers and the dialog's reply must be queued before the click that needs them, as the
 * click runs the whole exchange.
 */
#include "attendance/attendance_fixture.h"
#include "attendance/monthly/w_kq_kqyb.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/frame_shots.h"

#include <QMainWindow>

using namespace pelmo;

namespace {

// Compared as whole strings with the recorded messages, so punctuation counts: the first question
// ends in a full-width mark, the second in a half-width one.
const QString kSummarise = QStringLiteral("确实要汇总考勤月报表吗？");
const QString kAgain = QStringLiteral("本月数据已经汇总过, 真要重新汇总吗?");
const QString kDone = QStringLiteral("本期考勤月报表已经汇总完毕!!!");

// The monthly window on the fixed tables: the window of the yearly tables with the fixed table set.
class FixedMonthlyWindowTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the session is used.
        if (IsSkipped() || HasFatalFailure()) return;
        test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);
        staff("000001", "0012", "张三");
        staff("000002", "0002", "李四");
    }
    // Takes every other field from the defaults of test::staffRow, so these staff differ only in
    // serial, number and name.
    void staff(const char* rylsh, const char* ygbh, const char* name) {
        test::StaffRow s = test::staffRow(rylsh, ygbh, name);
        test::insertStaff(session->sqlca, s);
    }
    // Only the serial, the date and the given cells are written. The times are in minutes: a cqsj
    // of 270 is summarised as 4.5.
    void daily(const char* rylsh, const char* kqrq, test::Cells cells) {
        QList<std::pair<QString, Value>> row{{"rylsh", rylsh}, {"kqrq", kqrq}};
        for (const auto& [column, v] : cells)
            row << std::pair<QString, Value>{QString::fromLatin1(column), v};
        test::insertRow(session->sqlca, "kq_kqrbb", row);
    }
    // The C++ class is the same as for the yearly window; the menu item and the name w_kq_kqyb1
    // select the fixed tables.
    w_kq_kqyb* openMonthly() { return openFromMenu<w_kq_kqyb>("m_mf_k_i", "w_kq_kqyb1"); }
    // Call this before the click that opens the dialog. The lambda keeps its own copy of the month
    // because it runs later, when this function has returned.
    void chooseMonth(const QString& chosen) {
        whenOpened("w_gz_gzny", [chosen](Window& d) {
            d.findChild<EditMask*>(QStringLiteral("em_ny"))->setText(chosen);
            d.findChild<Button*>(QStringLiteral("cb_1"))->triggerClicked();
        });
    }
    // `again` is the answer to the question about a month already summarised: 1 is Yes, 2 is No,
    // and 0 queues nothing because the question is not expected.
    void summarise(w_kq_kqyb* w, const QString& month, int again = 0) {
        messages->answer(1, kSummarise);
        if (again) messages->answer(again, kAgain);
        chooseMonth(month);
        w->cb_prn->triggerClicked();
    }
    static QStringList listed(const w_kq_kqyb* w, const char* column = "ygxm") {
        QStringList out;
        // Rows count from 1, so the last one is rowCount() itself; an empty list gives an empty
        // result.
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            out << w->dw_6->getItemString(r, QString::fromLatin1(column));
        return out;
    }
};

TEST_F(FixedMonthlyWindowTest, OpensFromItsMenuItemWithoutTreeOrYearlyTables) {
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->className(), "w_kq_kqyb1");
    EXPECT_EQ(w->st_title->text(), "月考勤报表维护");
    EXPECT_EQ(w->em_ny->text(), "2024.05");
    EXPECT_FALSE(w->tv_bm->isVisibleTo(w));
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_FALSE(session->sqlca.tableExists("kq_yy2024")) << "no yearly table is looked up or made";
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(FixedMonthlyWindowTest, SummarisesAMonthOfTheFixedDailyTableAndKeepsHandAddedRowsUntilAsked) {
    staff("000003", "0003", "王十二");
    // With lgbz '0' the summary passes over this staff member, so a row found for them later can
    // only be the one added by hand.
    exec("UPDATE rs_ygzl SET lgbz = '0' WHERE rylsh = '000003'");
    // 29 and 3 February lie inside the month and 1 March just outside it. Were the March row
    // counted, 000002 would show (270 + 480) / 60 = 12.5 instead of 4.5.
    daily("000001", "20240229", {{"cqsj", 480}, {"qjsj", 90}, {"qjlx", "事假"}});
    daily("000002", "20240203", {{"cqsj", 270}});
    daily("000002", "20240301", {{"cqsj", 480}});
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    summarise(w, "2024.02");
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
    EXPECT_EQ(listed(w), (QStringList{"李四", "张三"}));
    EXPECT_EQ(w->st_sl->text(), "2");
    // The query names no month, so it relies on the table holding a single row for the staff
    // member asked for.
    auto figure = [&](const char* column, const char* rylsh) {
        return committedValue(
                   QStringLiteral("SELECT %1 FROM kq_kqybb WHERE rylsh = ?").arg(QString::fromLatin1(column)),
                   {QString::fromLatin1(rylsh)})
            .toDecimal();
    };
    EXPECT_EQ(figure("bycq", "000002"), Decimal::fromString("4.5"));
    EXPECT_EQ(figure("z6", "000002"), Decimal::fromString("4.5"));
    EXPECT_EQ(figure("wskcs", "000002"), Decimal(21));
    // The 90 minutes of leave divided by 60 give 1.5 hours, in the column for this kind of leave
    // and in the total alike.
    EXPECT_EQ(figure("sj", "000001"), Decimal::fromString("1.5"));
    EXPECT_EQ(figure("hj", "000001"), Decimal::fromString("1.5"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqybb WHERE kqny = '202403'"), 0);

    // A row added by hand carries the month it was added in and is listed with it.
    w->em_ny->setText("2024.02");
    w->em_ny_modified();
    w->cb_add->triggerClicked();
    test::activate(w->dw_7);
    // Only the staff number is typed. The row is looked up by rylsh 000003 below, so the form must
    // have filled in the serial from the staff table.
    type(w->dw_7, 1, "ygbh", "0003");
    type(w->dw_7, 1, "kg", "4");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(text("SELECT kqny FROM kq_kqybb WHERE rylsh = '000003'"), "202402");
    // The order is by staff number, 0002, 0003, 0012, so the added row lands in the middle and not
    // at the end.
    EXPECT_EQ(listed(w), (QStringList{"李四", "王十二", "张三"}));

    // Summarising the month again asks first: No keeps the hand edit and tells of no summary, Yes builds
    // the month anew.
    messages->clear();
    summarise(w, "2024.02", 2);
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kAgain}));
    EXPECT_EQ(figure("kg", "000003"), Decimal(4));
    messages->clear();
    summarise(w, "2024.02", 1);
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kAgain, kDone}));
    // Yes replaces the month's rows rather than updating them. Nothing is built for 000003, who is
    // passed over, so the hand-added row and its kg of 4 are gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqybb WHERE rylsh = '000003'"), 0);
    EXPECT_EQ(listed(w), (QStringList{"李四", "张三"}));
}

TEST_F(FixedMonthlyWindowTest, TheAbsenceCountShowsAWholeNumberLikeTheOtherCounts) {
    // The row is written directly, so the test covers only how stored numbers are displayed:
    // counts as whole numbers, the hours in kgsj with one decimal.
    test::insertRow(
        session->sqlca, "kq_kqybb",
        {{"rylsh", "000001"}, {"ygxm", "张三"}, {"kqny", "202402"}, {"kg", 3}, {"cd", 2}, {"kgsj", 24}});
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    w->em_ny->setText("2024.02");
    w->em_ny_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->display()->text(1, "kg"), "3");
    EXPECT_EQ(w->dw_6->display()->text(1, "cd"), "2");
    EXPECT_EQ(w->dw_6->display()->text(1, "kgsj"), "24.0");
}

// The list reads staff of one team by staff number, whatever their shifts; 本月请假 时数 shows the month's
// leave hours, 0.0 without any, as the columns beside it do.
TEST_F(FixedMonthlyWindowTest, StaffAreListedByNumberAndTheMonthsLeaveHoursShowBesideTheOtherFigures) {
    test::insertShift(session->sqlca, "05", "晚班", "E", 2, 480);
    staff("000003", "0003", "王十二");
    // The shift 05 goes to the staff member whose number is in the middle. A list ordered by shift
    // first would read 0002, 0012, 0003.
    exec("UPDATE rs_ygzl SET bcbh = '05' WHERE rylsh = '000003'");
    daily("000001", "20240229", {{"cqsj", 390}, {"qjsj", 90}, {"qjlx", "事假"}});
    daily("000002", "20240203", {{"cqsj", 270}});
    daily("000003", "20240205", {{"cqsj", 480}});
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    summarise(w, "2024.02");
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0002", "0003", "0012"}));
    ASSERT_TRUE(w->dw_6->shownColumns().contains("hj"));
    EXPECT_FALSE(w->dw_6->shownColumns().contains("c_qjsj"));
    EXPECT_EQ(w->dw_6->text(w->dw_6->headingObject("hj")), "时数");
    // Rows follow the staff numbers, so the 90 minutes of 0012 appear in row 3 as 1.5, and the two
    // without leave show 0.0 rather than a blank.
    const QStringList shown{w->dw_6->display()->text(1, "hj"), w->dw_6->display()->text(2, "hj"),
                            w->dw_6->display()->text(3, "hj")};
    EXPECT_EQ(shown, (QStringList{"0.0", "0.0", "1.5"}));
    EXPECT_EQ(w->dw_6->display()->text(1, "kgsj"), "0.0");
}

// 本月请假 次数 counts the leave taken, never its hours: one 事假 of two hours is 1, and a 病假 besides is 2.
TEST_F(FixedMonthlyWindowTest, TheMonthsLeaveCountIsNoCountOfHours) {
    daily("000001", "20240205", {{"cqsj", 360}, {"qjsj", 120}, {"qjlx", "事假"}});
    daily("000002", "20240205", {{"cqsj", 240}, {"qjsj", 240}, {"qjlx", "事假"}});
    daily("000002", "20240206", {{"cqsj", 0}, {"qjsj", 480}, {"qjlx", "病假"}});
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    summarise(w, "2024.02");
    ASSERT_EQ(listed(w, "ygbh"), (QStringList{"0002", "0012"}));
    ASSERT_TRUE(w->dw_6->shownColumns().contains("c_qjcs"));
    // Row 2 is 0012 with 120 minutes, 2.0 hours in one leave. Row 1 is 0002 with 240 + 480 = 720
    // minutes, 12.0 hours in two leaves, so hours and count cannot be mistaken for each other.
    EXPECT_EQ(w->dw_6->display()->text(2, "hj"), "2.0");
    EXPECT_EQ(w->dw_6->display()->text(2, "c_qjcs"), "1");
    EXPECT_EQ(w->dw_6->display()->text(1, "hj"), "12.0");
    EXPECT_EQ(w->dw_6->display()->text(1, "c_qjcs"), "2");
}

TEST_F(FixedMonthlyWindowTest, FitsTheFrameAt1366x768WithListAndForm) {
    daily("000001", "20240401", {{"cqsj", 480}});
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    summarise(w, "2024.04");
    // Pending layout and paint events are run first, so that the measurement and the shot see the
    // finished window.
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_kq_kqyb1"));
    // A change needs a current row, so one is set before the form is opened and measured in place
    // of the list.
    w->dw_6->setRow(1);
    w->cb_modi->triggerClicked();
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    w->cb_cancel->triggerClicked();
}

}  // namespace
