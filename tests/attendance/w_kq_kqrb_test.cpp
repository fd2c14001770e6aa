/*
 * Drives the daily attendance list over the yearly tables (kq_rr2023, kq_rr2024, kq_jl2024) as a
 * user would and checks both what the window shows and what the database then holds. A test
 * inserts daily rows or punches, opens the window from its menu item, sets a period and has the
 * list read by wf_dw_find, or runs the summary through its date dialog. Edits follow one path:
 * cb_modi_clicked, typing into dw_6, then cb_ok_clicked to store or cb_cancel_clicked to drop.
 * Questions the window asks are answered in advance through messages, with 1 for Yes and 2 for No,
 * so an answer has to be registered before the click that raises the question.
 */
#include "attendance/daily/daily_edits.h"
#include "attendance/daily/daily_list.h"
#include "attendance/daily/w_kq_kqrb.h"
#include "attendance/monthly/rules/monthly_summary.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/dbfaults.h"

using namespace pelmo;

namespace {

// Holds the base data shared by the window tests: one company, two departments, two shifts and the
// daily tables of two years. The window opens on the period 2024.05.05 to 2024.05.06, so rows on
// those two days are listed without a call to period(), while rows on other days need one.
class DailyWindowTest : public test::AttendanceWindowTest {
protected:
    // Besides the rows it inserts, what it leaves out matters too: kq_jl2024 is not created,
    // because the opening test checks that the window makes it, and 2022 has no daily table, which
    // the period test relies on.
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the inserts below would run on a fixture that was never
        // completed.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec(
            "INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部'), ('01', '0102', "
            "'美容部')");
        exec("INSERT INTO rs_kszl (gsbh, bmbh, ksbh, ksmc) VALUES ('01', '0101', '010101', '一科')");
        exec(
            "INSERT INTO rs_bzzl (gsbh, bmbh, ksbh, bzbh, bzmc) VALUES ('01', '0101', '010101', '01010101', "
            "'甲组')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到'), ('01', '正常上班')");
        // The last argument is the shift's full time in minutes: 480 makes shift 01 a day of 8
        // hours, and 450 makes shift 02 one of 7.5, the cap the hours test runs into.
        test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);
        test::insertShift(session->sqlca, "02", "短班", "B", 2, 450);
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2023));
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
    }
    // Writes one judged day straight into the table of the year of kqrq, without a staff record;
    // tests that need one, such as those running the summary, insert it themselves. Section and
    // group codes are built from the department, so 0101 gives 010101 and 01010101, and the card
    // is K plus the number. Attendance is 8 hours whatever the shift, also for shift 02 with its
    // 7.5, and every other hour column is 0.
    void daily(const QString& kqrq, const QString& rylsh, const QString& ygbh, const QString& name,
               const QString& bmbh = "0101", const QString& slot1 = "正常上班", const QString& bcbh = "01") {
        exec(
            QStringLiteral(
                "INSERT INTO %1 (kqrq, rylsh, ygbh, ygkh, ygxm, gsbh, bmbh, ksbh, bzbh, bcbh, kqjg1, cqsj, "
                "kgsj, jbsj, qjsj, gssj, ccsj, xxsj, tgsj) VALUES (?, ?, ?, ?, ?, '01', ?, ?, ?, ?, ?, 8, 0, "
                "0, 0, 0, 0, 0, 0)")
                .arg(kqdaily::tableOfDay(kqrq)),
            {kqrq, rylsh, ygbh, QStringLiteral("K") + ygbh, name, bmbh, bmbh + "01", bmbh + "0101", bcbh,
             slot1});
    }
    /// The period the date dialog of the next summary answers.
    void datesChosen(const QString& from, const QString& to) {
        // Has to be called before the click that starts the summary, since the dialog is answered
        // from inside that click. The handler runs after this function has returned, so it
        // captures the dates by value; references to the caller's temporary strings would be gone
        // by then.
        whenOpened("w_kq_kqrq", [=](Window& d) {
            auto* dates = qobject_cast<w_kq_kqrq*>(&d);
            dates->em_ks->setText(from);
            dates->em_js->setText(to);
            dates->cb_1->triggerClicked();
        });
    }
    w_kq_kqrb* openDaily() { return openFromMenu<w_kq_kqrb>("m_mf_k_7", "w_kq_kqrb"); }
    // Sets both ends and runs their modified handlers, but does not read the list: the rows stay
    // as they were until wf_dw_find or another query runs.
    static void period(w_kq_kqrb* w, const QString& from, const QString& to) {
        w->em_ksrq->setText(from);
        w->em_ksrq_modified();
        w->em_jsrq->setText(to);
        w->em_jsrq_modified();
    }
    /// Types into the list as the user does: the list has the focus.
    void typeIn(DataView* dw, long row, const QString& column, const QString& text) {
        // The window is activated before the focus is set, so that the typing reaches the list as
        // keyboard input and passes through its edit handling, instead of being written into the
        // row directly.
        test::activate(dw);
        dw->setFocus();
        type(dw, row, column, text);
    }
    Decimal dec(const QString& sql) { return committedValue(sql).toDecimal(); }
    // Gives one column of the list from top to bottom, so comparing it checks the order of the
    // rows as well as which ones are there. Rows count from 1.
    static QStringList listed(const w_kq_kqrb* w, const char* column = "ygxm") {
        QStringList out;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            out << w->dw_6->getItemString(r, QString::fromLatin1(column));
        return out;
    }
    // Adds the staff record that daily() does not write; fields not set here keep the defaults of
    // StaffRow.
    void insertStaffFor(const QString& rylsh, const QString& ygbh, const QString& name) {
        test::StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = ygbh;
        s.ygxm = name;
        test::insertStaff(session->sqlca, s);
    }
};

// The punch table of the year must be absent before the window opens and present afterwards, which
// shows that opening it ran the yearly check. Any step that creates kq_jl2024 earlier, in SetUp
// for example, would break the first expectation.
TEST_F(DailyWindowTest, OpensFromTheMenuBrowsingWithItsListsPeriodAndThisYearsTables) {
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024"));
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "考勤日报表维护");
    EXPECT_EQ(w->is_rbb, "0");
    EXPECT_EQ(w->dw_6->dataObject(), "d_kq_kqrb_zs");
    EXPECT_EQ(w->is_ksrq, "20240505");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    // Three entries come from two kinds of result: entry 1 is the empty one meaning any kind, then
    // the kinds follow by code, so 01 stands before 06 although it was inserted after it. The
    // department list is built alike, which puts 0102 at entry 3.
    EXPECT_EQ(w->ddlb_xm->totalItems(), 3);
    EXPECT_EQ(w->ddlb_xm->text(2), "[01] 正常上班");
    EXPECT_EQ(w->ddlb_bm->text(3), "[0102] 美容部");
    EXPECT_TRUE(w->cb_modi->isEnabled() && w->cb_prn->isEnabled() && w->cb_quit->isEnabled() &&
                w->cb_f->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled() || w->cb_cancel->isEnabled() || w->cb_add->isEnabled() ||
                 w->cb_dele->isEnabled());
    EXPECT_FALSE(w->cb_add->isVisibleTo(w) || w->cb_dele->isVisibleTo(w) || w->tv_bm->isVisibleTo(w));
    EXPECT_EQ(w->tv_bm->itemCount(), 0);
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(session->sqlca.tableExists("kq_jl2024"));  // the yearly check ran
    EXPECT_TRUE(messages->shown().isEmpty());
}

// Only the exact value "1" chooses d_kq_kqrb5. A missing row, another digit and even " 1" with a
// leading blank fall back to d_kq_kqrb_zs, so the value must not be trimmed before it is compared.
TEST_F(DailyWindowTest, TheDailyReportSettingChoosesTheListLayout) {
    const struct {
        const char* value;  // nullptr: no row
        const char* view;
    } cases[] = {{nullptr, "d_kq_kqrb_zs"},
                 {"1", "d_kq_kqrb5"},
                 {"0", "d_kq_kqrb_zs"},
                 {" 1", "d_kq_kqrb_zs"},
                 {"2", "d_kq_kqrb_zs"}};
    for (const auto& c : cases) {
        // The row of the round before is removed first, so that the null case really has no
        // setting. The window is closed at the end of each round because the layout is checked on
        // a newly opened one.
        clearSetting("RS_KQBB");
        if (c.value) setting("RS_KQBB", QString::fromUtf8(c.value));
        w_kq_kqrb* w = openDaily();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_6->dataObject(), c.view) << (c.value ? c.value : "none");
        closeWindow("w_kq_kqrb");
    }
}

// Under either setting every figure of the list is headed with its unit, the late and early minutes
// shown as whole minutes beside the hours.
TEST_F(DailyWindowTest, EveryFigureOfTheListIsHeadedWithItsUnitUnderEitherSetting) {
    daily("20240506", "000001", "0001", "张三");
    // The figures agree with each other: 12 minutes late and 18 early make 30 minutes, which
    // leaves 7.5 of the 8 hours. They are stored directly, so the test concerns only how they are
    // shown.
    exec("UPDATE kq_rr2024 SET cqsj = 7.5, cd = 1, cdsj = 12, zt = 1, ztsj = 18, jbsj = 1.5");
    const char* const units[][2] = {{"cqsj", "出勤(时)"}, {"cdsj", "迟到(分)"}, {"ztsj", "早退(分)"},
                                    {"kgsj", "旷工(时)"}, {"jbsj", "加班(时)"}, {"qjsj", "请假(时)"},
                                    {"gssj", "工伤(时)"}, {"ccsj", "出差(时)"}, {"tgsj", "停工(时)"},
                                    {"xxsj", "休息(时)"}};
    for (const char* value : {"0", "1"}) {
        SCOPED_TRACE(value);
        setting("RS_KQBB", QString::fromLatin1(value));
        w_kq_kqrb* w = openDaily();
        ASSERT_TRUE(w);
        for (const auto& [column, heading] : units) {
            EXPECT_TRUE(w->dw_6->shownColumns().contains(QString::fromLatin1(column))) << column;
            EXPECT_EQ(w->dw_6->text(w->dw_6->headingObject(QString::fromLatin1(column))), heading) << column;
        }
        period(w, "2024.05.06", "2024.05.06");
        w->wf_dw_find();
        ASSERT_EQ(w->dw_6->rowCount(), 1);
        // Reads the text as displayed, not the item's value, which getItemString gives with a
        // decimal such as "2.0". The minutes must appear as "12" and "18" while the hours keep
        // their "7.5".
        EXPECT_EQ(w->dw_6->display()->text(1, "cdsj"), "12");
        EXPECT_EQ(w->dw_6->display()->text(1, "ztsj"), "18");
        EXPECT_EQ(w->dw_6->display()->text(1, "cqsj"), "7.5");
        EXPECT_EQ(w->dw_6->display()->text(1, "jbsj"), "1.5");
        closeWindow("w_kq_kqrb");
    }
}

// The rows come from two tables but must form one list in date order. 20240103 lies one day past
// the end and is left out. A reversed period and a year without tables both give an empty list
// without a message.
TEST_F(DailyWindowTest, APeriodAcrossNewYearListsTheDaysOfBothYears) {
    daily("20231231", "000001", "0001", "张三");
    daily("20240101", "000001", "0001", "张三");
    daily("20240102", "000002", "0002", "李四");
    daily("20240103", "000002", "0002", "李四");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2023.12.30", "2024.01.02");
    EXPECT_EQ(w->dw_6->rowCount(), 0);  // a new period applies from the next query
    w->wf_dw_find();
    EXPECT_EQ(listed(w, "kqrq"), (QStringList{"20231231", "20240101", "20240102"}));
    period(w, "2024.03.05", "2024.03.01");  // reversed
    w->wf_dw_find();
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    period(w, "2022.12.01", "2022.12.31");  // a year without tables
    w->wf_dw_find();
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(DailyWindowTest, TheFiltersNarrowTheList) {
    daily("20240506", "000001", "0123", "张三");
    daily("20240506", "000002", "1230", "李123", "0101", "迟到");
    daily("20240506", "000003", "0003", "王五", "0102");
    daily("20240505", "000003", "0003", "王五", "0102", "迟到");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    w->ddlb_bm->setText("[0102] 美容部");
    w->ddlb_bm_selectionchanged();
    EXPECT_EQ(listed(w), (QStringList{"王五", "王五"}));
    w->ddlb_xm->setText("[06] 迟到");
    w->ddlb_xm_selectionchanged();
    // The two filters work together: 李123 is late as well but belongs to department 0101, so only
    // 王五's late day of the 5th remains.
    EXPECT_EQ(listed(w, "kqrq"), QStringList{"20240505"});
    w->ddlb_xm->selectItem(1);  // the empty item: any kind
    w->ddlb_xm_selectionchanged();
    EXPECT_EQ(w->dw_6->rowCount(), 2);

    // Number or card ending with the text, or a name holding it: the department is set aside.
    w->sle_xm->setText("123");
    w->sle_xm_modified();
    // Both rows are of department 0101 although 0102 is still chosen. 张三 is found by number, as
    // 0123 ends with 123; 李123 is found by name, since neither 1230 nor the card K1230 ends that
    // way.
    EXPECT_EQ(listed(w), (QStringList{"张三", "李123"}));
    // Quotes and SQL in the box are looked for as plain text: no row matches and the table is
    // still there.
    w->sle_xm->setText("'; DROP TABLE kq_rr2024; --");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_TRUE(session->sqlca.tableExists("kq_rr2024"));
    w->sle_xm->clear();

    // The staff condition of the query dialog, with bound values.
    w->ddlb_bm->selectItem(1);
    w->ddlb_bm_selectionchanged();
    // The daily rows above came without staff records, so one is added for the staff condition to
    // find; both of 王五's days then match it.
    insertStaffFor("000003", "0003", "王五");
    Condition c;
    c.terms << Condition::Term{false, "ygxm", Condition::Op::Equal, Value("王五")};
    w->is_where = c;
    w->wf_dw_find();
    EXPECT_EQ(listed(w, "rylsh"), (QStringList{"000003", "000003"}));

    // An empty condition lifts the narrowing, so all four rows return and the sort by department
    // can be seen in two pairs.
    w->is_where = Condition();
    w->wf_dw_find();
    w->ddlb_px->setText("部门编号");
    w->ddlb_px_selectionchanged();
    EXPECT_EQ(listed(w, "bmbh"), (QStringList{"0101", "0101", "0102", "0102"}));
}

// Latin letters match in any case and typed wildcards act as wildcards, alike on every backend.
TEST_F(DailyWindowTest, TheNameSearchIgnoresTheCaseOfLatinLettersAndKeepsWildcards) {
    // The names are chosen so that the wildcards show: in "y_l" the underscore matches the blank
    // of "Amy Li" and the underscore of "AMY_LIU" alike, while "y%u" needs a later u, which only
    // the second has. "k0002" finds the card K0002 in lower case. A backslash at the end is an
    // ordinary character, so "amy\" finds nobody and must not cause an error.
    daily("20240506", "000001", "0001", "Amy Li");
    daily("20240506", "000002", "0002", "AMY_LIU");
    daily("20240506", "000003", "0003", "张三");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"amy", {"Amy Li", "AMY_LIU"}},
                 {"y_l", {"Amy Li", "AMY_LIU"}},
                 {"y%u", {"AMY_LIU"}},
                 {"k0002", {"AMY_LIU"}},
                 {"张", {"张三"}},
                 {"amy\\", {}}};
    for (const auto& c : cases) {
        w->sle_xm->setText(QString::fromUtf8(c.typed));
        w->sle_xm_modified();
        EXPECT_EQ(listed(w), c.found) << c.typed;
    }
}

TEST_F(DailyWindowTest, TheTreeNarrowsTheListToTheChosenUnitWhileBrowsing) {
    test::StaffRow s;
    s.rylsh = "000001";
    s.ygbh = "0001";
    s.ygxm = "张三";
    test::insertStaff(session->sqlca, s);
    daily("20240506", "000001", "0001", "张三");
    daily("20240506", "000003", "0003", "王五", "0102");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    // The tree is empty after opening, so it has to be filled by these two calls before a node can
    // be looked up. Only 000001 has a staff record; 000003 exists just as a daily row.
    w->dw_1->retrieve();
    w->wf_dw_init();
    const long staff = w->tv_bm->findItemByData(Value("000001"));
    ASSERT_GT(staff, 0);
    w->tv_bm->selectItem(staff);
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->is_rylsh, "000001");
    EXPECT_EQ(listed(w), QStringList{"张三"});
    w->cb_modi_clicked();
    // Choosing the root during a change clears the stored unit at once but leaves the rows alone,
    // since reading them again would discard the edits. The wider choice takes effect when
    // cancelling reads the list, which then shows both rows.
    w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
    w->tv_bm_doubleclicked();  // while modifying: the node is cleared, nothing is read
    EXPECT_EQ(w->is_rylsh, "");
    EXPECT_EQ(w->is_gsbh, "");
    EXPECT_EQ(listed(w), QStringList{"张三"});
    w->cb_cancel_clicked();
    EXPECT_EQ(w->dw_6->rowCount(), 2);
}

// One confirmation has to write to two tables: row 1 belongs to kq_rr2023 and row 2 to kq_rr2024.
// The 2 hours of leave also lower the attendance of that day from 8 to 6, and blanks around a
// typed number are ignored. The final count of 1 shows that the row was updated in its year and
// not inserted a second time.
TEST_F(DailyWindowTest, ModifiedRowsOfAPeriodAcrossNewYearGoBackEachToItsOwnYear) {
    daily("20231231", "000001", "0001", "张三");
    daily("20240101", "000001", "0001", "张三");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2023.12.31", "2024.01.01");
    w->wf_dw_find();
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    EXPECT_TRUE(w->dw_6->isReadOnly());
    w->cb_modi_clicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_FALSE(w->ddlb_bm->isEnabled());
    EXPECT_FALSE(w->cb_prn->isEnabled() || w->cb_quit->isEnabled() || w->cb_modi->isEnabled());
    EXPECT_TRUE(w->cb_f->isEnabled());
    typeIn(w->dw_6, 1, "qjsj", "2");
    typeIn(w->dw_6, 2, "kgsj", " 2.5 ");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->ddlb_bm->isEnabled());
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2023 WHERE kqrq = '20231231'"), Decimal(2));
    EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2023 WHERE kqrq = '20231231'"), Decimal(6));
    EXPECT_EQ(dec("SELECT kgsj FROM kq_rr2024 WHERE kqrq = '20240101'"), Decimal::fromString("2.5"));
    EXPECT_EQ(count("SELECT count(*) FROM kq_rr2024"), 1);

    // Cancel drops what was typed.
    w->cb_modi_clicked();
    typeIn(w->dw_6, 1, "qjsj", "1");
    w->cb_cancel_clicked();
    EXPECT_EQ(w->dw_6->getItemString(1, "qjsj"), "2.0");
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2023"), Decimal(2));
}

// Closing the window from its title bar while hours typed are not confirmed asks first: No keeps the
// window with what was typed, Yes closes it and the row stays as stored. Nothing typed: it closes unasked.
TEST_F(DailyWindowTest, ClosingWithHoursTypedAndNotConfirmedAsksBeforeGivingThemUp) {
    daily("20240102", "000001", "0001", "张三");
    // Returns a null window instead of asserting, because the fatal ASSERT macros can only be used
    // in functions returning void; each caller asserts the result.
    const auto modifying = [this] {
        w_kq_kqrb* w = openDaily();
        if (!w) return w;
        period(w, "2024.01.02", "2024.01.02");
        w->wf_dw_find();
        w->cb_modi_clicked();
        return w;
    };
    w_kq_kqrb* w = modifying();
    ASSERT_TRUE(w);
    typeIn(w->dw_6, 1, "qjsj", "2");
    messages->answer(2);
    // close() reports false when the user answers No. The window must then still be in its
    // modifying state (ii_action 2) with the typing in place, so that the confirmation below can
    // store it.
    EXPECT_FALSE(w->host()->close());
    EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"});
    ASSERT_FALSE(w->isClosed());
    EXPECT_EQ(w->dw_6->getItemString(1, "qjsj"), "2.0");
    EXPECT_EQ(w->ii_action, 2);
    w->cb_ok_clicked();  // the typing kept is confirmed as ever
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2024"), Decimal(2));

    w->cb_modi_clicked();
    typeIn(w->dw_6, 1, "qjsj", "1");
    messages->clear();
    messages->answer(1);
    EXPECT_TRUE(w->host()->close());
    EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"});
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2024"), Decimal(2));

    // The closed window may no longer be used, so the pointer is set to a new one. This time the
    // window is modifying but nothing was typed, and that state alone must not raise the question.
    w = modifying();
    ASSERT_TRUE(w);
    messages->clear();
    EXPECT_TRUE(w->host()->close());
    EXPECT_TRUE(messages->texts().isEmpty());
}

// 退出 with hours typed and not confirmed asks once, the frame's question naming the window: No keeps the
// frame, the window and the typing; Yes leaves without the window asking again.
TEST_F(DailyWindowTest, ExitWithHoursTypedAsksOnceForTheFrameAndTheWindow) {
    daily("20240102", "000001", "0001", "张三");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.02");
    w->wf_dw_find();
    w->cb_modi_clicked();
    typeIn(w->dw_6, 1, "qjsj", "2");
    // The frame is registered under w_mf_main2, which differs from the name of its class
    // w_mf_main.
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
    ASSERT_TRUE(frame);
    const QString question = "以下窗口的数据还没有保存：\n" + w->windowTitle() + "\n确实要退出系统吗？";
    messages->clear();
    messages->answer(2, question);
    frame->menuAction("m_mf_x")->trigger();
    pelmo::test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{question});
    // Asserted before w is used again: had the window closed in spite of the No, the next line
    // would read through a dangling pointer. After the Yes further down, only the registry is
    // asked and w is left alone.
    ASSERT_EQ(registry->window("w_kq_kqrb"), w) << "No keeps the window";
    EXPECT_EQ(w->dw_6->getItemString(1, "qjsj"), "2.0");

    messages->clear();
    messages->answer(1, question);
    frame->menuAction("m_mf_x")->trigger();
    pelmo::test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{question}) << "asked once";
    EXPECT_EQ(registry->window("w_kq_kqrb"), nullptr);
    EXPECT_EQ(registry->window("w_mf_main2"), nullptr);
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2024"), Decimal(0)) << "given up, not saved";
}

TEST_F(DailyWindowTest, ARowAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    daily("20240102", "000001", "0001", "张三");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.02");
    w->wf_dw_find();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    w->cb_modi_clicked();
    typeIn(w->dw_6, 1, "qjsj", "2");
    // The order is the point here: the row is read and edited first, then changed from another
    // connection, then confirmed. The confirmation must notice that the stored row is no longer
    // the one it read. The typed 2 is lost, and the list shows the other workstation's 1 hour of
    // leave and leaves the modifying state.
    execElsewhere("UPDATE kq_rr2024 SET qjsj = 1, cqsj = 7 WHERE kqrq = '20240102'");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_6->isReadOnly());
    EXPECT_EQ(w->dw_6->getItemString(1, "qjsj"), "1.0");
    EXPECT_EQ(dec("SELECT qjsj FROM kq_rr2024"), Decimal(1));
    EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2024"), Decimal(7));
}

TEST_F(DailyWindowTest, HoursAreCappedAtTheShiftsFullHoursAndOvertimeTakesTheKindOfItsDay) {
    // Holidays are kept as month and day, so 0501 covers 20240501. That day is a Wednesday and
    // would otherwise count as ordinary weekday overtime.
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0501', '劳动节')");
    daily("20240501", "000001", "0001", "张三");                    // a holiday, a Wednesday
    daily("20240504", "000001", "0001", "张三");                    // a Saturday
    daily("20240506", "000001", "0001", "张三", "0101", "", "02");  // a Monday, 7.5 hours
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2024.05.01", "2024.05.06");
    w->wf_dw_find();
    ASSERT_EQ(w->dw_6->rowCount(), 3);
    w->cb_modi_clicked();
    // The list is in date order, so row 3 is the Monday on shift 02. Its 10 hours are cut to the
    // full 7.5, which leaves no attendance.
    typeIn(w->dw_6, 3, "kgsj", "10");
    EXPECT_EQ(w->dw_6->getItemString(3, "kgsj"), "7.5");
    EXPECT_EQ(w->dw_6->getItemString(3, "cqsj"), "0.0");
    typeIn(w->dw_6, 3, "kgsj", "3");
    // Absence 3 and leave 3 leave 1.5 of the 7.5 hours, so nothing is said. The 3 hours of injury
    // after them would make it -1.5: the message appears and attendance stops at 0, but the typed
    // 3 remains in its cell.
    typeIn(w->dw_6, 3, "qjsj", "3");
    EXPECT_TRUE(messages->texts().isEmpty());
    typeIn(w->dw_6, 3, "gssj", "3");  // 7.5 - 9 below 0
    EXPECT_EQ(messages->texts(), QStringList{"所入数据超出全勤时间，请检查!!!"});
    EXPECT_EQ(w->dw_6->getItemString(3, "cqsj"), "0.0");
    EXPECT_EQ(w->dw_6->getItemString(3, "gssj"), "3.0");
    typeIn(w->dw_6, 3, "qjsj", "abc");  // no number: the cell keeps its value
    EXPECT_EQ(w->dw_6->getItemString(3, "qjsj"), "3.0");
    // Negative hours are refused, the field named; the cell and the attendance keep their values.
    messages->clear();
    typeIn(w->dw_6, 3, "qjsj", "-2");
    typeIn(w->dw_6, 1, "jbsj", "-1");
    EXPECT_EQ(messages->texts(),
              (QStringList{"请假(时)不能为负数，请重新输入!!!", "加班(时)不能为负数，请重新输入!!!"}));
    EXPECT_EQ(w->dw_6->getItemString(3, "qjsj"), "3.0");
    EXPECT_EQ(w->dw_6->getItemString(3, "cqsj"), "0.0");
    EXPECT_EQ(w->dw_6->getItemString(1, "jbsj"), "0.0");

    // Overtime on the holiday takes the place of attendance: the 8 hours the row was stored with
    // fall to 0. The kind follows the date, with the holiday first, then the weekend, then the
    // ordinary day, and it is emptied again when the hours go back to 0.
    typeIn(w->dw_6, 1, "jbsj", "2");
    EXPECT_EQ(w->dw_6->getItemString(1, "jblx"), "节假日加班");
    EXPECT_EQ(w->dw_6->getItemString(1, "cqsj"), "0.0");
    typeIn(w->dw_6, 2, "jbsj", "2");
    EXPECT_EQ(w->dw_6->getItemString(2, "jblx"), "周六日加班");
    typeIn(w->dw_6, 3, "jbsj", "1");
    EXPECT_EQ(w->dw_6->getItemString(3, "jblx"), "平日加班");
    typeIn(w->dw_6, 3, "jbsj", "0");
    EXPECT_EQ(w->dw_6->getItemString(3, "jblx"), "");
}

// Each hour column has a count beside it (kg for kgsj, jb for jbsj, qj for qjsj), and the two must
// not drift apart. Hours of 0 set the count to 0 and hours above 0 set it to 1; attendance becomes
// 8 - 0 - 4 = 4. The monthly summary then has to find no absence and no overtime, although the row
// started with both.
TEST_F(DailyWindowTest, HoursTypedIntoARowTakeTheirCountAlongAndTheMonthCountsWhatTheRowSays) {
    daily("20240305", "000001", "0001", "张三", "0101", "旷工");
    exec("UPDATE kq_rr2024 SET cqsj = 0, kg = 1, kgsj = 8, kglx = '旷工', jb = 1, jbsj = 2, qj = 0");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2024.03.05", "2024.03.05");
    w->wf_dw_find();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    w->cb_modi_clicked();
    typeIn(w->dw_6, 1, "kgsj", "0");  // the absence cleared by hand
    typeIn(w->dw_6, 1, "jbsj", "0");
    typeIn(w->dw_6, 1, "qjsj", "4");
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(dec("SELECT kg FROM kq_rr2024"), Decimal(0));
    EXPECT_EQ(dec("SELECT jb FROM kq_rr2024"), Decimal(0));
    EXPECT_EQ(dec("SELECT qj FROM kq_rr2024"), Decimal(1));
    EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2024"), Decimal(4));

    // Runs the month on the rows just confirmed. The table check is passed in because SetUp
    // creates only the kq_rr tables, while the results are read from kq_yy2024.
    kqmonthly::MonthlySummary summary(session->sqlca);
    summary.setTableCheck(
        [this](const QString& base, int year) { return yearly::ensure(session->sqlca, base, year); });
    ASSERT_TRUE(summary.run(*kqmonthly::Month::parse("202403"), {"20240401", "09:00:00", "王五"},
                            [] { return true; }));
    EXPECT_EQ(dec("SELECT kg FROM kq_yy2024 WHERE rylsh = '000001'"), Decimal(0));
    EXPECT_EQ(dec("SELECT kgsj FROM kq_yy2024 WHERE rylsh = '000001'"), Decimal(0));
    EXPECT_EQ(dec("SELECT jb FROM kq_yy2024 WHERE rylsh = '000001'"), Decimal(0));
}

// A full time may be stored in minutes or in hours: 24 and less is taken as hours, 25 and more as
// minutes. So 450 gives 7.5, 500 gives 8.3 (8.33 to a tenth), 25 gives 0.4 and 24 stays 24. Zero,
// null and an empty string fall back to 8. With the flag set the fraction is cut off, not rounded:
// 7.5 becomes 7.
TEST(DailyHours, FullHoursOfAShift) {
    // As hours to a tenth, and in the whole hours of the third window's list.
    const struct {
        Value qqsj;
        const char* hours;
        const char* whole;
    } cases[] = {{480, "8", "8"},
                 {450, "7.5", "7"},
                 {500, "8.3", "8"},
                 {25, "0.4", "0"},
                 {24, "24", "24"},
                 {8, "8", "8"},
                 {Decimal::fromString("7.5"), "7.5", "7"},
                 {0, "8", "8"},
                 {Value(), "8", "8"},
                 {"", "8", "8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(kqdaily::fullHours(c.qqsj).normalized().toString(), c.hours)
            << c.qqsj.toString().toStdString();
        EXPECT_EQ(kqdaily::fullHours(c.qqsj, true).normalized().toString(), c.whole)
            << c.qqsj.toString().toStdString();
    }
    // A single null among the deductions makes the remainder unknown, so no value comes back; with
    // all of them known it is 8 - 1 - 2 = 5.
    EXPECT_FALSE(kqdaily::remainingHours(8, {Value(1), Value()}));
    EXPECT_EQ(kqdaily::remainingHours(8, {Value(1), Value(2)})->toString(), "5");
}

TEST_F(DailyWindowTest, TheSummaryImportsThePeriodsPunchesAndJudgesThemByTheSetting) {
    insertStaffFor("000001", "0001", "张三");
    exec("UPDATE kq_bcsj SET tsb1 = '0800', txb1 = '1700' WHERE bcbh = '01'");
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    for (const char* time : {"08:00:00", "17:00:00"})
        exec(
            "INSERT INTO kq_jl2024 (rylsh, ygbh, ygxm, bcbh, dkcs, kqfs, skrq, sksj) VALUES ('000001', "
            "'0001', "
            "'张三', '01', 2, '上下班', '20240304', ?)",
            {QString::fromLatin1(time)});
    // The shift 01 includes no rest: a day from 08:00 to 17:00 is 9 hours, one beyond the full day, but
    // within the scheduled period, which is never overtime.
    for (const char* setting : {"0", "1"}) {
        session->sqlca.execute("DELETE FROM xt_jbcs WHERE dmbh = 'RS_KQBB'");
        // The daily rows of the round before have to go, or the second round would be asked
        // whether to summarise again and its list of messages would hold more than the closing
        // one.
        session->sqlca.execute("DELETE FROM kq_rr2024");
        exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz) VALUES ('系统', 'RS_KQBB', '考勤日报表', ?)",
             {QString::fromLatin1(setting)});
        w_kq_kqrb* w = openDaily();
        ASSERT_TRUE(w);
        messages->clear();
        datesChosen("2024.03.04", "2024.03.05");
        w->cb_prn_clicked();
        EXPECT_EQ(messages->texts(), QStringList{"本期考勤数据已经汇总完毕!!!"}) << setting;
        EXPECT_EQ(w->is_ksrq, "20240304");
        EXPECT_EQ(w->em_jsrq->text(), "2024.03.05");
        EXPECT_EQ(listed(w), (QStringList{"张三", "张三"}));
        EXPECT_EQ(w->st_sl->text(), "2");
        EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2024 WHERE kqrq = '20240304'"), Decimal(8));
        EXPECT_EQ(dec("SELECT jbsj FROM kq_rr2024 WHERE kqrq = '20240304'"), Decimal(0));
        EXPECT_EQ(committedValue("SELECT kqjg1 FROM kq_rr2024 WHERE kqrq = '20240305'").toString(), "旷工");
        w->close();
    }

    // Again: the question, and No keeps the period as it was.
    exec("UPDATE kq_rr2024 SET cqsj = 3 WHERE kqrq = '20240305'");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    messages->clear();
    messages->answer(2, "本期考勤报表已经汇总过，需要重新汇总吗?");
    datesChosen("2024.03.04", "2024.03.05");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{"本期考勤报表已经汇总过，需要重新汇总吗?", "已经取消了本次日报表的汇总!!!"}));
    EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2024 WHERE kqrq = '20240305'"), Decimal(3));

    // Yes: made again from the punches.
    messages->clear();
    messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
    datesChosen("2024.03.04", "2024.03.05");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts().last(), "本期考勤数据已经汇总完毕!!!");
    EXPECT_EQ(dec("SELECT cqsj FROM kq_rr2024 WHERE kqrq = '20240305'"), Decimal(0));

    // Cancelled dialog: nothing runs, nothing is said.
    messages->clear();
    whenOpened("w_kq_kqrq", [](Window& d) { qobject_cast<w_kq_kqrq*>(&d)->cb_2->triggerClicked(); });
    w->cb_prn_clicked();
    EXPECT_TRUE(messages->texts().isEmpty());
}

// Punched days before the joining date or after the leaving date are not kept, and the summary says
// whose and where the dates are set; days outside the employment without a punch go without a word.
TEST_F(DailyWindowTest, TheSummaryNamesPunchedDaysOutsideTheEmployment) {
    // The joining and leaving days themselves belong to the employment. 张三 joins on the 6th, so
    // both punched days are dropped and reported as 2. 李四 leaves on the 4th, which is kept, and
    // only the 5th is reported. 王五 joins on the 5th and keeps that day; his 4th has no punch, so
    // it gets neither a row nor a mention.
    insertStaffFor("000001", "0001", "张三");
    insertStaffFor("000002", "0002", "李四");
    insertStaffFor("000003", "0003", "王五");
    exec("UPDATE rs_ygzl SET jbdwsj = '20240306' WHERE rylsh = '000001'");  // joined after his punches
    exec("UPDATE rs_ygzl SET lgsj = '20240304' WHERE rylsh = '000002'");    // left before her last one
    exec("UPDATE rs_ygzl SET jbdwsj = '20240305' WHERE rylsh = '000003'");  // joined, no punch before
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    for (const auto& [rylsh, day] : {std::pair{"000001", "20240304"},
                                     {"000001", "20240305"},
                                     {"000002", "20240304"},
                                     {"000002", "20240305"},
                                     {"000003", "20240305"}})
        exec(
            "INSERT INTO kq_jl2024 (rylsh, ygbh, ygxm, bcbh, dkcs, kqfs, skrq, sksj) SELECT rylsh, ygbh, "
            "ygxm, "
            "bcbh, 2, '上下班', ?, '08:00:00' FROM rs_ygzl WHERE rylsh = ?",
            {QString::fromLatin1(day), QString::fromLatin1(rylsh)});
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    datesChosen("2024.03.04", "2024.03.05");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(),
              QStringList{
                  "本期考勤数据已经汇总完毕!!!\n\n以下职员入职时间之前或离职时间之后的打卡日子没有记入日报表 "
                  "(入职时间、离职时间在 职员资料 中设置):\n张三(0001): 2 天\n李四(0002): 1 天"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000001'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000002'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000003'"), 1);

    // With the dates right, nothing more to say.
    exec("UPDATE rs_ygzl SET jbdwsj = '20240301', lgsj = NULL");
    messages->clear();
    messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
    datesChosen("2024.03.04", "2024.03.05");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts().last(), "本期考勤数据已经汇总完毕!!!");
}

TEST_F(DailyWindowTest, ASummaryTheDatabaseRefusesSaysSoAndKeepsTheRows) {
    insertStaffFor("000001", "0001", "张三");
    daily("20240304", "000001", "0001", "张三");
    // Makes the database reject any daily row whose first result is 旷工. The staff member has no
    // punch on that day, so this is the result the judgement tries to store, and the failure comes
    // after the summary has already begun its work.
    test::refuseRows(session->sqlca, "kq_rr2024", "kqjg1", "旷工");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    datesChosen("2024.03.04", "2024.03.04");
    messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts().last(), "本期考勤数据判定失败，原考勤数据保持不变!!!");
    // The import and the judgement are one change: the earlier row is still there as it was.
    EXPECT_EQ(committedValue("SELECT kqjg1 FROM kq_rr2024 WHERE kqrq = '20240304'").toString(), "正常上班");
    EXPECT_EQ(count("SELECT count(*) FROM kq_rr2024"), 1);
}

TEST_F(DailyWindowTest, TheSummaryTakesTheTypedNameTogetherWithTheChosenDepartment) {
    insertStaffFor("000001", "0001", "张三");
    test::StaffRow other;
    other.rylsh = "000004";
    other.ygbh = "0004";
    other.ygxm = "张四";
    other.bmbh = "0102";
    test::insertStaff(session->sqlca, other);
    daily("20240304", "000001", "0001", "张三");
    daily("20240304", "000004", "0004", "张四", "0102");
    // The remark marks rows the summary has not touched: a day that is made again loses it.
    exec("UPDATE kq_rr2024 SET bz = '手工补登'");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    // Both staff match 张, so the department decides. When browsing, a typed name sets the
    // department aside; the summary applies the two together and covers only 张四.
    w->sle_xm->setText("张");
    w->ddlb_bm->setText("[0102] 美容部");
    w->ddlb_bm_selectionchanged();
    datesChosen("2024.03.04", "2024.03.04");
    messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts().last(),
              "本期考勤数据已经汇总完毕!!!\n\n本次只汇总了 张四(0004) (窗口的查询条件所选的员工), "
              "其他员工的日报表没有改动。");
    // Only 张四 of department 0102 is made again; 张三 of another department keeps the hand entry.
    EXPECT_EQ(committedValue("SELECT bz FROM kq_rr2024 WHERE rylsh = '000004'").toString(), "");
    EXPECT_EQ(committedValue("SELECT bz FROM kq_rr2024 WHERE rylsh = '000001'").toString(), "手工补登");
}

TEST_F(DailyWindowTest, DeleteOfTheThirdOfFourRowsLeavesTheLastRowCurrent) {
    for (const char* day : {"20240501", "20240502", "20240503", "20240504"})
        daily(day, "000001", "0001", "张三");
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    period(w, "2024.05.01", "2024.05.06");
    w->wf_dw_find();
    w->dw_6->setRow(3);
    messages->answer(1, "确实要删除当前记录吗？");
    // The button is disabled and hidden while browsing, so its clicked event is raised directly.
    // The deletion is stored at once, without cb_ok: the fourth row moves up into place 3 and
    // becomes the current, selected row.
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM kq_rr2024"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM kq_rr2024 WHERE kqrq = '20240503'"), 0);
    EXPECT_EQ(w->dw_6->rowCount(), 3);
    EXPECT_EQ(w->dw_6->getRow(), 3);
    EXPECT_TRUE(w->dw_6->isSelected(3));
}

TEST_F(DailyWindowTest, TheRowFormLooksCodesAndNamesUp) {
    test::StaffRow s;
    s.rylsh = "000001";
    s.ygbh = "0001";
    s.ygxm = "张三";
    s.ygkh = "8001";
    s.dkcs = 4;
    test::insertStaff(session->sqlca, s);
    w_kq_kqrb* w = openDaily();
    ASSERT_TRUE(w);
    // Adding shows the single-row form dw_7 in place of the list, with the date and time of entry
    // already filled in.
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_7->getItemString(1, "kqrq"), "20240506");
    EXPECT_EQ(w->dw_7->getItemString(1, "czsj"), "093000");
    // A name typed into the number field is replaced by the number and brings the staff member's
    // other data along. The swipes a day are the 4 of the staff record, not the 2 of the shift.
    typeIn(w->dw_7, 1, "ygbh", "张三");
    EXPECT_EQ(w->dw_7->getItemString(1, "ygbh"), "0001");
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), "000001");
    EXPECT_EQ(w->dw_7->getItemString(1, "skcs"), "4");
    typeIn(w->dw_7, 1, "bcbh", "2");
    EXPECT_EQ(w->dw_7->getItemString(1, "bcbh"), "02");
    typeIn(w->dw_7, 1, "bcbh", "白班");
    EXPECT_EQ(w->dw_7->getItemString(1, "bcbh"), "01");
    typeIn(w->dw_7, 1, "bzbh", "1010101");  // seven characters: one zero in front
    EXPECT_EQ(w->dw_7->getItemString(1, "bzbh"), "01010101");
    // A group fixes the units above it, so section and department are filled from the group code
    // just completed.
    EXPECT_EQ(w->dw_7->getItemString(1, "ksbh"), "010101");
    EXPECT_EQ(w->dw_7->getItemString(1, "bmbh"), "0101");
    typeIn(w->dw_7, 1, "bmbh", "美容部");
    EXPECT_EQ(w->dw_7->getItemString(1, "bmbh"), "0102");
    // An entry matching nobody clears the name and sets the swipes to 0, so nothing of the person
    // found before stays in the row.
    typeIn(w->dw_7, 1, "ygbh", "nobody");
    EXPECT_EQ(w->dw_7->getItemString(1, "ygxm"), "");
    EXPECT_EQ(w->dw_7->getItemString(1, "skcs"), "0");

    // The form reports 0 for a key it leaves alone and 1 for one it has handled. Esc therefore
    // cannot throw away a row being added; it works once the adding has been cancelled, and the
    // list is then visible again.
    EXPECT_EQ(w->dw_7->key(vk::Escape, 0), 0);  // while adding Esc does nothing
    w->cb_cancel_clicked();
    EXPECT_EQ(w->dw_7->key(vk::Escape, 0), 1);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
}

}  // namespace
