/*
 * Drives the schedule window w_kq_kqpb and its dialog w_kq_pbxx, and checks what a run of
 * assigning, copying or deleting writes. Schedules lie in one table a year, such as kq_pb2024,
 * with a row for each person and month (kqyf) and a cell for each day, rq01 onwards, holding a
 * shift code. Staff are ticked in dw_6, cb_r opens the dialog, its answer comes back in
 * session->gs_find, and the run then changes the table as one transaction. The concurrency test
 * near the end calls kqschedule::Scheduler directly, without the window.
 */
#include "attendance/schedule/schedule.h"
#include "attendance/schedule/w_kq_kqpb.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "base/query/w_query.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_fixture.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

// Adds the 2024 schedule table to the staff fixture, and helpers that answer the dialog, tick
// staff and read day cells back.
class ScheduleWindowTest : public test::StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests insert into this table directly, so it has to exist before any window is
        // opened. The tables of 2023 and 2025 are left to the tests, some of which need them
        // absent.
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
    }
    w_kq_kqpb* openSchedules() { return openFromMenu<w_kq_kqpb>("m_mf_k_3", "w_kq_kqpb"); }
    // Loads the list the radio buttons choose: staff under rb_1, the month's schedules under rb_2.
    void node(w_kq_kqpb* w, const QString& label) {
        chooseNode(w->tv_bm, label);
        w->tv_bm_doubleclicked();
    }
    /// Presses "&R 排班" and answers the dialog with the button (1 排班, 2 复制, 3 删除, 4 取消).
    void run(w_kq_kqpb* w, int button, const QString& from, const QString& to,
             const QString& shift = QString()) {
        // The dialog is answered while cb_r_clicked runs, so the handler is set first.
        whenOpened("w_kq_pbxx", [=](Window& dlg) {
            auto& d = static_cast<w_kq_pbxx&>(dlg);
            d.em_ksrq->setText(from);
            d.em_jsrq->setText(to);
            // Without a shift the field keeps the blank it opens with, and the run then takes each
            // person's own code.
            if (!shift.isEmpty()) d.ddlb_bc->setText(shift);
            // The array counts from 0 and button from 1, so 3 presses cb_3. button has to lie
            // between 1 and 4, as nothing checks it.
            Button* buttons[] = {d.cb_1, d.cb_2, d.cb_3, d.cb_4};
            buttons[button - 1]->triggerClicked();
        });
        w->cb_r_clicked();
    }
    /// The staff list of the whole company, every row ticked but those given.
    void tickAll(w_kq_kqpb* w) {
        w->rb_1->setChecked(true);
        node(w, "总店");
        w->dw_6->setSort("ygbh A");
        w->dw_6->sort();
        // Ticks every row. A test that wants someone left out sets that row's bz back to "0"
        // afterwards.
        for (long r = 1; r <= w->dw_6->rowCount(); ++r) w->dw_6->setItem(r, "bz", "1");
    }
    // Reads the day cells from through to of one month row. The day is padded to two digits, so 6
    // reads rq06. Column and table names cannot be bound as parameters and are put into the
    // statement text; the person and the month are bound.
    QStringList cells(const QString& rylsh, const QString& kqyf, int from, int to,
                      const QString& table = "kq_pb2024") {
        QStringList out;
        for (int d = from; d <= to; ++d)
            out << text(QStringLiteral("SELECT rq%1 FROM %2 WHERE rylsh = ? AND kqyf = ?")
                            .arg(d, 2, 10, QChar('0'))
                            .arg(table),
                        {rylsh, kqyf});
        return out;
    }
    // Counts month rows, not people: one person with May and June counts as two.
    long long rows(const QString& table = "kq_pb2024") { return count("SELECT COUNT(*) FROM " + table); }
};

TEST_F(ScheduleWindowTest, OpensFromTheMenuOnTheCurrentMonthWithEmptyLists) {
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ny->text(), "2024.05");
    EXPECT_EQ(w->is_ny, "202405");
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    // Blank, not "0": no list has been loaded yet. A list loaded and found empty shows "0", as the
    // month list test checks.
    EXPECT_EQ(w->st_sl->text(), "");
    w->cb_print->triggerClicked();  // does nothing
    EXPECT_TRUE(messages->texts().isEmpty());
}

// In the frame at 1366x768 the record count has room for a count of five digits beside the buttons.
TEST_F(ScheduleWindowTest, TheRecordCountIsReadableInTheFrame) {
    // The frame takes its size before the window is opened in it, so the window is laid out at
    // 1366x768.
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // Lets pending layout events run, since the width measured below is final only after them.
    test::processEvents();
    w->st_sl->setText("12345");
    // Measured with the label's own font, so the check holds for whichever font the machine
    // supplies.
    EXPECT_GE(w->st_sl->contentsRect().width(), w->st_sl->fontMetrics().horizontalAdvance("12345"));
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_kq_kqpb"));
}

TEST_F(ScheduleWindowTest, TheDialogAnswersTheActionTheRangeAndForAssignmentTheShift) {
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // Stale values in the fields show which ones the dialog writes or clears. "keep" lies in
    // stable, which none of the three answers below may touch.
    session->gs_find = {"old", "old", "old", "old", "old", "old", "keep", ""};
    whenOpened("w_kq_pbxx", [](Window& dlg) {
        auto& d = static_cast<w_kq_pbxx&>(dlg);
        // Opened on its own, the dialog starts on today twice. Opened through cb_r it starts on
        // the window's month, as the next test checks.
        EXPECT_EQ(d.em_ksrq->text(), "2024.05.06");
        EXPECT_EQ(d.em_jsrq->text(), "2024.05.06");
        EXPECT_EQ(d.ddlb_bc->text(), "");
        EXPECT_EQ(d.ddlb_bc->text(1), "");
        EXPECT_EQ(d.ddlb_bc->text(2), "[01] 白班");
        d.em_ksrq->setText("2024.05.01");
        d.em_jsrq->setText("2024.05.31");
        d.ddlb_bc->setText("[01] 白班");
        d.cb_1->triggerClicked();
    });
    w->openWindow("w_kq_pbxx");
    const str_data& g = session->gs_find;
    EXPECT_EQ(g.scode, "1");
    EXPECT_EQ(g.sname, "20240501");
    EXPECT_EQ(g.svalue, "20240531");
    EXPECT_EQ(g.dwname, "01");
    // Schedules have no times, so the two fields that carry times for a registration are emptied.
    EXPECT_TRUE(g.sfilter.isEmpty() && g.wtitle.isEmpty());
    whenOpened("w_kq_pbxx", [](Window& dlg) {
        auto& d = static_cast<w_kq_pbxx&>(dlg);
        // The shift is chosen on purpose before copying: that answer must leave dwname empty, so a
        // copy does not pick up a shift.
        d.ddlb_bc->setText("[01] 白班");
        d.cb_2->triggerClicked();
    });
    w->openWindow("w_kq_pbxx");
    EXPECT_EQ(g.scode, "2");
    EXPECT_EQ(g.dwname, "");
    whenOpened("w_kq_pbxx", [](Window& dlg) { static_cast<w_kq_pbxx&>(dlg).cb_4->triggerClicked(); });
    w->openWindow("w_kq_pbxx");
    EXPECT_TRUE(g.scode.isEmpty() && g.sname.isEmpty() && g.svalue.isEmpty() && g.dwname.isEmpty());
    EXPECT_EQ(g.stable, "keep");
}

// "&R 排班" opens its dialog on the month the window shows, from its first to its last day, whatever
// today is (2024.05.06).
TEST_F(ScheduleWindowTest, TheDialogOpensOnTheMonthTheWindowShows) {
    staff("000001", "0001", "张三");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // The last day is worked out from the calendar: 2024 is a leap year, so February ends on the
    // 29th. January 2025 shows that a month in another year works the same way.
    const struct {
        const char* month;
        const char* from;
        const char* to;
    } cases[] = {{"2024.05", "2024.05.01", "2024.05.31"},
                 {"2024.02", "2024.02.01", "2024.02.29"},
                 {"2025.01", "2025.01.01", "2025.01.31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        w->em_ny->setText(c.month);
        w->em_ny_modified();
        tickAll(w);
        // Empty in each pass, so the comparison fails if the dialog does not open.
        QString shown;
        whenOpened("w_kq_pbxx", [&shown](Window& dlg) {
            auto& d = static_cast<w_kq_pbxx&>(dlg);
            shown = d.em_ksrq->text() + u'-' + d.em_jsrq->text();
            d.cb_4->triggerClicked();
        });
        w->cb_r_clicked();
        EXPECT_EQ(shown, QString::fromLatin1(c.from) + u'-' + QString::fromLatin1(c.to));
        EXPECT_TRUE(session->gs_find.scode.isEmpty() && session->gs_find.sname.isEmpty());
        // Cancelling must leave the schedule table as empty as before.
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(ScheduleWindowTest, NothingTickedOrTheScheduleListChosenIsRefusedBeforeTheDialog) {
    staff("000001", "0001", "张三");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // The first press finds no staff ticked. The second, below, finds ticks but the schedule list
    // chosen, and both end in the same refusal.
    w->cb_r_clicked();
    tickAll(w);
    w->rb_2->setChecked(true);
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), (QStringList{"请先选择需要排班的员工!!!", "请先选择需要排班的员工!!!"}));
    // Cancelled: nothing at all.
    messages->clear();
    // The ticks set above are still in the list, because setChecked does not load it again. Going
    // back to rb_1 is therefore enough for the dialog to open.
    w->rb_1->setChecked(true);
    run(w, 4, "2024.05.06", "2024.05.10");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(ScheduleWindowTest, AChosenShiftGoesOnEveryDayOfTheRangeWeekendIncluded) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四", true);
    // An existing row keeps its other cells.
    exec(
        "INSERT INTO kq_pb2024 (rylsh, kqyf, gsbh, rq01, rq20, czrq, czsj, czy) VALUES ('000002', '202405', "
        "'01', "
        "'Q', 'Q', '20240401', '07:00:00', '甲')");
    // 张三 rests on Saturdays, 李四 on Saturdays and Sundays.
    exec("UPDATE rs_ygzl SET zrxx = '休息' WHERE rylsh = '000002'");
    // The Saturday in the range, 11 May, is a rest day for both; the Sunday, 12 May, for 000002
    // alone. The message has to list the days by person accordingly.
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    run(w, 1, "2024.05.06", "2024.05.12", "[02] 夜班");
    // The run says which of the days the shift went on the staff records rest, so the clerk can roster
    // the working days alone.
    EXPECT_EQ(
        messages->texts(),
        QStringList{"共有2个员工已经成功排班!!!\n所选班次[02]夜班排在了范围内的每一天, "
                    "也排在了以下职员在职员资料中设为休息的周六日:\n张三(0001): 05.11(六)\n"
                    "李四(0002): 05.11(六)、05.12(日)\n这些日子将按该班次判定出勤 (不打卡即为旷工); "
                    "如只排工作日, 请按工作日的日期重新排班, 或不选班次排班 (休息的周六日取名称为\"休息\"的"
                    "班次)。"});
    // The cells hold the shift's code, B2, not its number 02. With a shift chosen, rest days get
    // it too, so all seven cells agree.
    const QStringList week(7, "B2");
    EXPECT_EQ(cells("000001", "202405", 6, 12), week);
    EXPECT_EQ(cells("000002", "202405", 6, 12), week);
    EXPECT_EQ(cells("000002", "202405", 1, 1), QStringList{"Q"});
    EXPECT_EQ(cells("000002", "202405", 20, 20), QStringList{"Q"});
    // The days before the range stay empty in a newly made row.
    EXPECT_EQ(cells("000001", "202405", 1, 5), QStringList(5, ""));
    // The new row: the staff record's columns and the run's stamp.
    const QList<Values> row = session->sqlca.selectAll(
        "SELECT ygbh, ygxm, ygkh, gsbh, bmbh, ksbh, bzbh, bcbh, xzzw, kqfs, zlxx, zrxx, czrq, czsj, czy, bz "
        "FROM "
        "kq_pb2024 WHERE rylsh = '000001'");
    EXPECT_EQ(row, (QList<Values>{{"0001", "张三", "K0001", "01", "0101", "010101", "01010101", "01", "03",
                                   "上下班", "休息", "上班", "20240506", "09:30:00", "王五", ""}}));
    // An existing row gets new cells but keeps its stamp, so the date is still the seeded one and
    // not the run's 20240506.
    EXPECT_EQ(text("SELECT czrq FROM kq_pb2024 WHERE rylsh = '000002'"), "20240401");
    // The schedule list is on view, the staff list still chosen.
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    // Here the view moves to the schedules while rb_1 stays chosen, unlike the registration
    // window, which moves its choice to rb_2 as well.
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->dw_7->rowCount(), 2);

    // The working days alone: nothing more to say.
    messages->clear();
    tickAll(w);
    // Monday to Friday, so no rest day is hit and the message is one line.
    run(w, 1, "2024.05.13", "2024.05.17", "[02] 夜班");
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工已经成功排班!!!"});
}

// A year no window has made the table of yet, planned ahead: the table is made and the schedule kept.
TEST_F(ScheduleWindowTest, AYearWithoutItsTableGetsItAndKeepsTheSchedule) {
    staff("000001", "0001", "张三");
    // Shows that the table found afterwards was made by the run and not by the fixture or the
    // menu.
    ASSERT_FALSE(session->sqlca.tableExists("kq_pb2025"));
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    run(w, 1, "2025.01.06", "2025.01.07", "[01] 白班");
    EXPECT_EQ(messages->texts(), QStringList{"共有1个员工已经成功排班!!!"});
    EXPECT_EQ(cells("000001", "202501", 6, 7, "kq_pb2025"), (QStringList{"A1", "A1"}));
}

// A shift chosen without a schedule code (班次代码 left empty when the shift was set up) is not assigned:
// its days would read as no shift at all. The run says why and where the code is set, and every cell and
// row stays as it was.
TEST_F(ScheduleWindowTest, AChosenShiftWithoutACodeIsNotAssignedAndTheRunSaysWhereTheCodeIsSet) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // The steps of tickAll with a single tick. The sort puts ygbh 0001 in row 1.
    w->rb_1->setChecked(true);
    node(w, "总店");
    w->dw_6->setSort("ygbh A");
    w->dw_6->sort();
    w->dw_6->setItem(1, "bz", "1");  // 张三 alone
    // Writes A1 on two days first, so a refused run that cleared or changed them would be noticed.
    run(w, 1, "2024.05.06", "2024.05.07", "[01] 白班");
    ASSERT_EQ(cells("000001", "202405", 6, 7), (QStringList{"A1", "A1"}));
    // An empty text, NULL and blanks must count alike as no code.
    for (const char* code : {"''", "NULL", "'  '"}) {
        SCOPED_TRACE(code);
        exec(QStringLiteral("UPDATE kq_bcsj SET bcdm = %1 WHERE bcbh = '01'").arg(code));
        messages->clear();
        tickAll(w);
        // One day longer than the first run: the 8th has to stay empty, which shows that nothing
        // new is written either.
        run(w, 1, "2024.05.06", "2024.05.08", "[01] 白班");
        EXPECT_EQ(
            messages->texts(),
            QStringList{"班次[01]白班没有班次代码，不能排班!!!\n排班表的每一天记的是班次代码: "
                        "请先在[考勤管理]-[基础资料]-[考勤班次]中填上这个班次的班次代码, 再重新排班。"});
        EXPECT_EQ(cells("000001", "202405", 6, 8), (QStringList{"A1", "A1", ""}));
        // 000002 has had no row so far. A run that made the month rows before looking at the code
        // would leave a second one here.
        EXPECT_EQ(rows(), 1) << "no month row made for 李四";
    }
    // With its code the shift is assigned again.
    exec("UPDATE kq_bcsj SET bcdm = 'D1' WHERE bcbh = '01'");
    messages->clear();
    tickAll(w);
    run(w, 1, "2024.05.06", "2024.05.08", "[01] 白班");
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工已经成功排班!!!"});
    EXPECT_EQ(cells("000002", "202405", 6, 8), (QStringList{"D1", "D1", "D1"}));
}

TEST_F(ScheduleWindowTest, WithoutAChosenShiftEachOwnCodeAndTheRestCodeOnRestDays) {
    staff("000001", "0001", "张三");  // own shift A1, Saturday 休息, Sunday 上班
    staff("000002", "0002", "李四");
    // zlxx becomes 换休, which does not count as 休息. This person's Saturday therefore gets the own
    // code B2, and the Sunday the rest code.
    exec("UPDATE rs_ygzl SET zrxx = '休息', zlxx = '换休', bcbh = '02' WHERE rylsh = '000002'");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    run(w, 1, "2024.05.06", "2024.05.12");
    // 6 to 10 May are weekdays with the own code, the 11th is the Saturday of rest, and on Sunday
    // the 12th this person works.
    EXPECT_EQ(cells("000001", "202405", 6, 12), (QStringList{"A1", "A1", "A1", "A1", "A1", "R", "A1"}));
    EXPECT_EQ(cells("000002", "202405", 6, 12), (QStringList{"B2", "B2", "B2", "B2", "B2", "B2", "R"}));

    // Without a shift named 休息 the rest days keep the own code; a run over the same days again.
    exec("UPDATE kq_bcsj SET bcmc = '轮休' WHERE bcbh = '03'");
    messages->clear();
    tickAll(w);
    run(w, 1, "2024.05.11", "2024.05.12");
    // The R of the earlier run on the 11th is overwritten with the own code.
    EXPECT_EQ(cells("000001", "202405", 11, 12), (QStringList{"A1", "A1"}));
    // The run says so, and where the rest shift is set; a run over weekdays alone has nothing to say.
    EXPECT_EQ(messages->texts(),
              QStringList{
                  "共有2个员工已经成功排班!!!\n休息的周六日排了本人的班次: 休息日取名称为\"休息\"的班次, "
                  "现在没有这样的一个班次。请在[考勤管理]-[基础资料]-[考勤班次]中设一个名称为\"休息\"的班次, "
                  "再重新排班。"});
    messages->clear();
    tickAll(w);
    run(w, 1, "2024.05.13", "2024.05.14");
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工已经成功排班!!!"});
}

TEST_F(ScheduleWindowTest, ARerunChangesNothingAndKeepsTheFirstInsertionsStamp) {
    staff("000001", "0001", "张三");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    run(w, 1, "2024.05.01", "2024.05.31");
    // A copy of the whole row, stamp columns included, to hold against the state after the second
    // run.
    const QList<Values> first = session->sqlca.selectAll("SELECT * FROM kq_pb2024");
    // A day later and at another time, so a stamp renewed by the second run would differ from the
    // first.
    Clock::instance().setFixed(QDateTime(QDate(2024, 5, 7), QTime(10, 0, 0)));
    tickAll(w);
    run(w, 1, "2024.05.01", "2024.05.31");
    EXPECT_EQ(session->sqlca.selectAll("SELECT * FROM kq_pb2024"), first);
    EXPECT_EQ(messages->texts(), (QStringList(2, "共有1个员工已经成功排班!!!")));
}

TEST_F(ScheduleWindowTest, ARangeAcrossAMonthEndOrBackwardsWritesNothing) {
    staff("000001", "0001", "张三");
    // A marked cell on the 29th, inside the first three ranges. An assignment or copy that wrote
    // the May part of a range before noticing June would overwrite it.
    exec("INSERT INTO kq_pb2024 (rylsh, kqyf, rq29) VALUES ('000001', '202405', 'Q')");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // Each button reports in its own way. Across the month end, assigning says that the shift is
    // not set, while copying and deleting count 0 staff. Backwards, copying again counts 0 and
    // assigning says that nobody could be scheduled.
    const struct {
        int button;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{1, "2024.05.29", "2024.06.02", "班次未设置，不能排班!!!"},
                 {2, "2024.05.29", "2024.06.02", "共有0个员工的排班记录已经复制成功!!!"},
                 {3, "2024.05.29", "2024.06.02", "已经删除了0个员工的排班记录!!!"},
                 {2, "2024.05.10", "2024.05.06", "共有0个员工的排班记录已经复制成功!!!"},
                 {1, "2024.05.10", "2024.05.06", "没有选定可以排班的员工!!!"}};
    for (const auto& c : cases) {
        messages->clear();
        tickAll(w);
        run(w, c.button, c.from, c.to);
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)}) << c.from << " " << c.button;
        // For button 3 this is the check that the month row is still there, as deleting takes
        // whole rows.
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(cells("000001", "202405", 29, 31), (QStringList{"Q", "", ""}));
    }
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));  // backwards assignment ends on the staff list
}

TEST_F(ScheduleWindowTest, AJanuaryCopyReadsDecemberOfLastYearsTable) {
    staff("000001", "0001", "张三");  // own A1, Saturday 休息
    staff("000002", "0002", "李四");
    // A copy takes its source from the month before, so January 2024 needs kq_pb2023. The row of
    // 202311 is there to be left alone: an N in the result would mean the wrong month was read.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2023));
    exec(
        "INSERT INTO kq_pb2023 (rylsh, kqyf, rq05, rq06, rq07) VALUES ('000001', '202312', 'X9', 'Y', 'Z1'), "
        "('000001', '202311', 'N', 'N', 'N')");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    run(w, 2, "2024.01.01", "2024.01.07");  // 6 January is a Saturday
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工的排班记录已经复制成功!!!"});
    // Day by day: December's cells 1 to 4 are empty, so the own code A1 steps in. The 5th takes
    // X9. The 6th has Y in December but is a Saturday of rest, so R wins. The 7th takes Z1.
    EXPECT_EQ(cells("000001", "202401", 1, 7), (QStringList{"A1", "A1", "A1", "A1", "X9", "R", "Z1"}));
    // No December row at all for this person: each day falls back to the own code, and the rest
    // day to R.
    EXPECT_EQ(cells("000002", "202401", 1, 7), (QStringList{"A1", "A1", "A1", "A1", "A1", "R", "A1"}));

    // A day-of-month copy within the year: March 29-31 read February's empty cells.
    exec("INSERT INTO kq_pb2024 (rylsh, kqyf, rq28, rq29) VALUES ('000001', '202402', 'F', 'G')");
    messages->clear();
    tickAll(w);
    run(w, 2, "2024.03.28", "2024.03.31");
    // The 28th and 29th take F and G from the same days of February. The 31st has no counterpart
    // there and gets the own code.
    EXPECT_EQ(cells("000001", "202403", 28, 31), (QStringList{"F", "G", "R", "A1"}));  // 30 March: Saturday
}

TEST_F(ScheduleWindowTest, ACopyIntoJanuaryWithoutLastYearsTableUsesTheOwnCodes) {
    staff("000001", "0001", "张三");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // The missing table is the case under test, so its absence is made sure of first.
    ASSERT_FALSE(session->sqlca.tableExists("kq_pb2023"));
    tickAll(w);
    run(w, 2, "2024.01.05", "2024.01.07");
    // A missing source is no failure: the days are filled as if the month before had been empty,
    // with R on Saturday the 6th.
    EXPECT_EQ(cells("000001", "202401", 5, 7), (QStringList{"A1", "R", "A1"}));
}

TEST_F(ScheduleWindowTest, DeleteRemovesTheWholeMonthRowOfStaffWhoHaveOne) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    staff("000003", "0003", "王五");
    exec(
        "INSERT INTO kq_pb2024 (rylsh, kqyf, rq01) VALUES ('000001', '202405', 'A1'), ('000002', '202405', "
        "'A1'), "
        "('000001', '202406', 'A1')");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    tickAll(w);
    // Row 2 is 000002 after the sort by ygbh. That month row must survive although it exists.
    w->dw_6->setItem(2, "bz", "0");
    // A single day is given, yet the whole row of May goes: the range picks the month, not the
    // cells.
    run(w, 3, "2024.05.20", "2024.05.20");
    // 000001 and 000003 are ticked, but 000003 has no row in May, so the count is 1.
    EXPECT_EQ(messages->texts(), QStringList{"已经删除了1个员工的排班记录!!!"});
    EXPECT_EQ(session->sqlca.selectAll("SELECT rylsh, kqyf FROM kq_pb2024 ORDER BY rylsh, kqyf"),
              (QList<Values>{{"000001", "202406"}, {"000002", "202405"}}));
}

// A run is one change: when the database refuses one staff member's row nobody's cells are kept, and the
// window says so.
TEST_F(ScheduleWindowTest, ARunTheDatabaseRefusesKeepsNothingOfItAndSaysSo) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    exec("INSERT INTO kq_pb2024 (rylsh, kqyf, rq06) VALUES ('000001', '202405', 'Q')");
    // From here on a row for 000002 is refused, while 000001, first in the list, could be written.
    test::refuseRows(session->sqlca, "kq_pb2024", "rylsh", "000002");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    for (int action : {1, 2}) {
        tickAll(w);
        // Copying has no use for a shift, so it is passed for the assignment alone.
        run(w, action, "2024.05.06", "2024.05.10", action == 1 ? "[02] 夜班" : QString());
    }
    EXPECT_EQ(messages->texts(),
              (QStringList{"排班失败，原排班记录保持不变!!!", "复制排班记录失败，原排班记录保持不变!!!"}));
    EXPECT_EQ(rows(), 1);
    // A run that kept the first person's part would show B2 on the 6th after assigning; Q means it
    // was rolled back with the rest.
    EXPECT_EQ(cells("000001", "202405", 6, 7), (QStringList{"Q", ""}));
    // The failed run must also end its transaction, or later statements on this connection would
    // run inside it.
    EXPECT_FALSE(session->sqlca.inTransaction());
}

// Four workstations scheduling the same staff and month at one moment make one row each and write it.
TEST_F(ScheduleWindowTest, WorkstationsSchedulingOneMonthAtOnceMakeOneRowEach) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // id + 2 skips the first two characters, so "000001" gives the staff number "0001".
    for (const char* id : {"000001", "000002", "000003"}) staff(id, id + 2, "员工");
    // The name has to match the suite and test below exactly, as the workers are told by it what
    // to run.
    const test::WorkerRun workers = test::runWorkers(db->params(), "ScheduleWorker.AssignMay", 4);
    EXPECT_EQ(workers.failed, 0) << workers.output.toStdString();
    // Four workers times three staff could make twelve rows; one row for each person and month is
    // allowed.
    EXPECT_EQ(rows(), 3);
    for (const char* id : {"000001", "000002", "000003"})
        EXPECT_EQ(cells(id, "202405", 6, 12), (QStringList{"A1", "A1", "A1", "A1", "A1", "R", "A1"})) << id;
}

// The worker's side of the test above. It uses its own connection instead of the fixture, since
// the staff and the table are already there.
TEST(ScheduleWorker, AssignMay) {
    auto params = test::workerParams();
    // In an ordinary run of all tests there are no worker parameters, and the test skips itself.
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // The empty shift asks for each person's own codes. The time is handed in, so the run does not
    // depend on a clock fixed in another place.
    kqschedule::Scheduler run(tr, "20240506", "20240512", QString(),
                              QDateTime(QDate(2024, 5, 6), QTime(9, 0)), QStringLiteral("worker"));
    // Connecting and setting up come before the wait, so that the workers reach assign as close
    // together as possible.
    test::waitForStart();
    const long done = run.assign({"000001", "000002", "000003"});
    // Each worker counts all three staff, whether it made the rows or found them made by another.
    EXPECT_EQ(done, 3) << run.error().toStdString();
}

TEST_F(ScheduleWindowTest, TheScheduleListByMonthNodeSearchAndCondition) {
    staff("000001", "0012", "张三");
    staff("000002", "1203", "李四", true);
    // The year 2025 is needed to show that changing the year changes the table that is read.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2025));
    exec(
        "INSERT INTO kq_pb2024 (rylsh, ygbh, ygxm, ygkh, kqyf, gsbh, bmbh) VALUES ('000001', '0012', '张三', "
        "'K1', "
        "'202412', '01', '0101'), ('000002', '1203', '李四', 'K2', '202412', '01', '0102'), ('000001', "
        "'0012', "
        "'张三', 'K1', '202411', '01', '0101')");
    exec(
        "INSERT INTO kq_pb2025 (rylsh, ygbh, ygxm, kqyf, gsbh, bmbh) VALUES ('000001', '0012', '张三', "
        "'202501', "
        "'01', '0101')");
    w_kq_kqpb* w = openSchedules();
    ASSERT_TRUE(w);
    // Chosen before the month changes, so em_ny_modified loads the schedules and not the staff.
    w->rb_2->setChecked(true);
    w->em_ny->setText("2024.12");
    w->em_ny_modified();
    EXPECT_EQ(w->is_ny, "202412");
    EXPECT_EQ(column(w->dw_7, "rylsh"), (QStringList{"000001", "000002"}));
    EXPECT_EQ(w->st_sl->text(), "2");
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    node(w, "美容部");
    EXPECT_EQ(column(w->dw_7, "rylsh"), QStringList{"000002"});
    // The top node takes the restriction to one department away again.
    node(w, "总店");
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    w->em_ny->setText("2025.01");
    w->em_ny_modified();
    EXPECT_EQ(column(w->dw_7, "kqyf"), QStringList{"202501"});
    // A year without a table gives an empty list and the count "0", with no error.
    w->em_ny->setText("2023.01");  // no table of that year
    w->em_ny_modified();
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "0");
    w->em_ny->setText("2024.12");
    w->em_ny_modified();
    w->sle_xm->setText("12");
    w->sle_xm_modified();  // every month of that year, every unit; 1203 does not end in 12
    // "12" is matched against the end of the staff number: 0012 fits, 1203 does not. Both months
    // of 2024 are listed although 2024.12 is shown, and the row of 202501 is not, as it lies in
    // another table.
    EXPECT_EQ(column(w->dw_7, "kqyf"), (QStringList{"202411", "202412"}));
    // Emptied so that the old search text is out of the way when the condition is tried.
    w->sle_xm->setText("");
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        // The first condition line, index 0: name contains 李, which fits 000002 and not 000001.
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("李");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(column(w->dw_7, "rylsh"), QStringList{"000002"});
    // The condition holds for the one load that cb_f starts. Loading the month again shows both
    // staff.
    w->em_ny_modified();  // applied once
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    // Back to the staff list: the month does not restrict it.
    w->rb_1->setChecked(true);
    w->rb_1->triggerClicked();
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_6->rowCount(), 2);
}

}  // namespace
