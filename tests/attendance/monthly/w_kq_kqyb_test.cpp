/*
 * Drives the monthly attendance window over the yearly tables, where kq_rr and kq_yy followed by
 * the year hold daily and monthly rows. The fixture builds two small organisations with three
 * staff; tests write rows directly, open the window from its menu and act through its controls and
 * handlers. Browsing shows the list dw_6, while adding, changing or looking at a row shows the
 * form dw_7 in its place, with ii_action telling 0 for browsing, 1 for adding and 2 for changing.
 * Expected questions and the month dialog's reply are queued before the click that raises them,
 * and results are read back from the database, the list and the messages.
 */
#include "attendance/monthly/monthly_list.h"
#include "attendance/attendance_fixture.h"
#include "attendance/monthly/w_kq_kqyb.h"
#include "base/schema/yearly_tables.h"
#include "frontdesk/frame/w_mf_main.h"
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
#include "support/frame_shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

using namespace pelmo;

namespace {

const QString kSummarise = QStringLiteral("确实要汇总考勤月报表吗？");
const QString kAgain = QStringLiteral("本月数据已经汇总过, 真要重新汇总吗?");
const QString kDone = QStringLiteral("本期考勤月报表已经汇总完毕!!!");

// Two staff belong to department 0101 of company 01 and one to 0201 of company 02. The list goes
// by organisation before staff number, so its usual order is 0003, 0012, 0002, which differs from
// plain number order and lets tests tell the two apart.
class MonthlyWindowTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        // The base SetUp returns normally to this one even after a skip or a fatal failure, so the
        // state is checked before any SQL is run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes nest, each level starting with its parent's code: 01, 0101, 010101, 01010101.
        // staff() relies on this to derive the codes it is not given.
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店'), ('02', '分店')");
        exec(
            "INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部'), ('02', '0201', "
            "'美容部')");
        exec(
            "INSERT INTO rs_kszl (gsbh, bmbh, ksbh, ksmc) VALUES ('01', '0101', '010101', '一科'), ('02', "
            "'0201', '020101', '二科')");
        exec(
            "INSERT INTO rs_bzzl (gsbh, bmbh, ksbh, bzbh, bzmc) VALUES ('01', '0101', '010101', '01010101', "
            "'甲组'), ('02', '0201', '020101', '02010101', '乙组')");
        test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);
        test::insertShift(session->sqlca, "05", "晚班", "E", 2, 480);
        staff("000001", "0012", "张三", "0101");
        staff("000002", "0002", "李四", "0201");
        staff("000003", "0003", "王十二", "0101");
        // Tests insert into these tables before the window is opened, so they have to exist
        // already. Years outside the two, such as 2022 and 2031, serve as years without tables.
        for (int year : {2023, 2024}) {
            ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", year));
            ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_yy", year));
        }
    }
    // The department code gives the rest: 0201 yields company 02, section 020101 and team
    // 02010101. It must be one of the departments seeded in SetUp for names to be found.
    void staff(const char* rylsh, const char* ygbh, const char* name, const QString& bmbh) {
        test::StaffRow s = test::staffRow(rylsh, ygbh, name);
        s.gsbh = bmbh.left(2);
        s.bmbh = bmbh;
        s.ksbh = bmbh + "01";
        s.bzbh = bmbh + "0101";
        test::insertStaff(session->sqlca, s);
    }
    /// The identity columns of a staff member, to write a row of a yearly table.
    QList<std::pair<QString, Value>> identity(const char* rylsh) {
        // The order matters, since the values read are paired with these names by position. They
        // are read from rs_ygzl at the time of the call, so a change to a staff member, such as
        // another shift, has to be made before the row is written.
        const QStringList columns{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh",
                                  "bcbh",  "ygbh", "ygkh", "ygxm", "xzzw"};
        Values r;
        // An EXPECT is used because ASSERT cannot stand in a function that returns a value. A
        // failed read therefore goes on, and the loop below is bounded by the size of the result
        // as well.
        EXPECT_EQ(session->sqlca.selectInto(
                      QStringLiteral("SELECT %1 FROM rs_ygzl WHERE rylsh = ?").arg(columns.join(u", ")),
                      {QString::fromLatin1(rylsh)}, r),
                  0);
        QList<std::pair<QString, Value>> cells;
        for (int i = 0; i < columns.size() && i < r.size(); ++i) cells.append({columns[i], r[i]});
        return cells;
    }
    /// A monthly row as a summary leaves it.
    void monthly(const char* rylsh, const QString& kqny, const Value& bycq = 8) {
        // For 202404 the row goes to kq_yy2024 with the period 20240401 to 20240430. The figure
        // bycq is repeated in z5, and kg starts at 0, so a test can see whether a later edit of kg
        // was stored.
        QList<std::pair<QString, Value>> cells = identity(rylsh);
        cells << std::pair<QString, Value>{"kqny", kqny} << std::pair<QString, Value>{"qsrq", kqny + "01"}
              << std::pair<QString, Value>{"zzrq", lastDay(kqny)} << std::pair<QString, Value>{"bycq", bycq}
              << std::pair<QString, Value>{"z5", bycq} << std::pair<QString, Value>{"kg", 0};
        test::insertRow(session->sqlca, QStringLiteral("kq_yy") + kqny.left(4), cells);
    }
    // The parsed month is dereferenced unchecked, so kqny must be a real month in six digits;
    // 202402 gives 20240229.
    static QString lastDay(const QString& kqny) { return kqmonthly::Month::parse(kqny)->lastDay(); }
    // cqsj is carried into the monthly figure as it stands: 6 here is summarised as a bycq of 6,
    // with no division by 60 as for the fixed tables.
    void daily(const char* rylsh, const char* kqrq, const Value& cqsj) {
        QList<std::pair<QString, Value>> cells = identity(rylsh);
        cells << std::pair<QString, Value>{"kqfs", "上下班"} << std::pair<QString, Value>{"kqrq", kqrq}
              << std::pair<QString, Value>{"cqsj", cqsj};
        // The remaining figures are set to 0 outright instead of being left to the defaults of the
        // columns.
        for (const char* c : {"cd", "cdsj", "zt", "ztsj", "jb", "jbsj", "qjsj", "gs", "gssj", "kg", "kgsj",
                              "xxsj", "tg", "tgsj", "cc", "ccsj"})
            cells << std::pair<QString, Value>{QString::fromLatin1(c), 0};
        // The date selects the table, so 20241231 is written to kq_rr2024.
        test::insertRow(session->sqlca, yearly::table("kq_rr", QString::fromLatin1(kqrq)), cells);
    }
    w_kq_kqyb* openMonthly() { return openFromMenu<w_kq_kqyb>("m_mf_k_8", "w_kq_kqyb"); }
    // Sets the edit's text and then calls its handler, which reads that text, so the two steps
    // must stay in this order.
    static void month(w_kq_kqyb* w, const QString& text) {
        w->em_ny->setText(text);
        w->em_ny_modified();
    }
    /// The year-month dialog answers the month, or is cancelled when `chosen` is empty.
    void chooseMonth(const QString& chosen) {
        // The text is captured by copy, as the lambda runs only when a later click opens the
        // dialog.
        whenOpened("w_gz_gzny", [chosen](Window& d) {
            if (chosen.isEmpty()) {
                d.findChild<Button*>(QStringLiteral("cb_2"))->triggerClicked();
                return;
            }
            d.findChild<EditMask*>(QStringLiteral("em_ny"))->setText(chosen);
            d.findChild<Button*>(QStringLiteral("cb_1"))->triggerClicked();
        });
    }
    static QStringList listed(const w_kq_kqyb* w, const char* column = "ygxm") {
        QStringList out;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            out << w->dw_6->getItemString(r, QString::fromLatin1(column));
        return out;
    }
    // Goes through the view's own editing instead of setting the item, so the form's checks run:
    // typing a name into ygbh leaves that person's number there.
    void typeIn(DataView* dw, long row, const QString& column, const QString& text) {
        test::activate(dw);
        dw->setFocus();
        type(dw, row, column, text);
    }
    // True only if the whole browsing state holds: commands enabled, OK and cancel disabled, list
    // shown and form hidden. isVisibleTo asks about visibility relative to the window, so the
    // answer does not depend on the window itself being on screen.
    static bool browsing(const w_kq_kqyb* w) {
        return w->cb_add->isEnabled() && w->cb_modi->isEnabled() && w->cb_dele->isEnabled() &&
               w->cb_prn->isEnabled() && w->cb_quit->isEnabled() && !w->cb_ok->isEnabled() &&
               !w->cb_cancel->isEnabled() && w->dw_6->isVisibleTo(w) && !w->dw_7->isVisibleTo(w);
    }
};

TEST_F(MonthlyWindowTest, OpensFromTheMenuOnTheCurrentMonthWithAnEmptyList) {
    // A row for the current month exists, and the list is still expected to be empty: opening the
    // window sets the month but runs no query.
    monthly("000001", "202405");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "月考勤报表维护");
    EXPECT_EQ(w->em_ny->text(), "2024.05");
    EXPECT_EQ(w->is_ny, "202405");
    EXPECT_EQ(w->is_ksrq, "20240501");
    EXPECT_EQ(w->is_jsrq, "20240506") << "today until a month is chosen";
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(browsing(w));
    EXPECT_GT(w->tv_bm->itemCount(), 0);
    // SetUp makes only the kq_rr and kq_yy tables, so this one can only have come from opening the
    // window.
    EXPECT_TRUE(session->sqlca.tableExists("kq_pb2024"));  // the yearly check ran
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(MonthlyWindowTest, TheMonthEditSetsThePeriodAndListsTheMonth) {
    monthly("000001", "202402");
    monthly("000001", "202312");
    monthly("000002", "202401");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    // The months cover a leap February, a December in another year's table, months of 31 and 30
    // days, an empty month and a year with no table. They run on one window, so each must replace
    // the period and rows left by the one before.
    const struct {
        const char* text;
        const char* ksrq;
        const char* jsrq;
        QStringList rows;
    } cases[] = {
        {"2024.02", "20240201", "20240229", {"202402"}}, {"2023.12", "20231201", "20231231", {"202312"}},
        {"2024.01", "20240101", "20240131", {"202401"}}, {"2024.03", "20240301", "20240331", {}},
        {"2022.06", "20220601", "20220630", {}},  // a year without its tables
    };
    for (const auto& c : cases) {
        month(w, c.text);
        EXPECT_EQ(w->is_ksrq, c.ksrq) << c.text;
        EXPECT_EQ(w->is_jsrq, c.jsrq) << c.text;
        EXPECT_EQ(listed(w, "kqny"), c.rows) << c.text;
        EXPECT_EQ(w->st_sl->text(), QString::number(c.rows.size()));
    }
    month(w, "2024.02");
    // An empty month is ignored altogether: the period stays at February and its one row stays
    // listed.
    month(w, "");  // nothing happens
    EXPECT_EQ(w->is_ksrq, "20240201");
    EXPECT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(MonthlyWindowTest, TheCountColumnsOfTheListShowWholeNumbersAbsenceAmongThem) {
    monthly("000001", "202402");
    // The values differ from column to column so that a mix-up would show. Of the durations, kgsj
    // is displayed with one decimal while cdsj and ztsj are whole.
    exec(
        "UPDATE kq_yy2024 SET kg = 2, cd = 3, zt = 1, jb = 0, kgsj = 16, cdsj = 36, ztsj = 0 WHERE rylsh = "
        "'000001'");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.02");
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    const struct {
        const char* column;
        const char* shown;
    } cases[] = {{"kg", "2"},      {"cd", "3"},    {"zt", "1"},  {"jb", "0"},
                 {"kgsj", "16.0"}, {"cdsj", "36"}, {"ztsj", "0"}};  // minutes whole
    for (const auto& c : cases) EXPECT_EQ(w->dw_6->display()->text(1, c.column), c.shown) << c.column;
    // The table is changed behind the window, so the month has to be entered again for the list to
    // read it. A zero count must show as 0, not as a blank.
    exec("UPDATE kq_yy2024 SET kg = 0 WHERE rylsh = '000001'");
    month(w, "2024.02");
    EXPECT_EQ(w->dw_6->display()->text(1, "kg"), "0");
}

// Staff of one team are listed by staff number, a staff member on another shift among them.
TEST_F(MonthlyWindowTest, TheListReadsStaffOfATeamByStaffNumberWhateverTheirShifts) {
    staff("000004", "0004", "赵六", "0101");
    // This has to precede monthly(), which copies the shift from the staff table into the row.
    // With shift ranked above number, 0004 would come after 0012.
    exec("UPDATE rs_ygzl SET bcbh = '05' WHERE rylsh = '000004'");
    for (const char* id : {"000001", "000002", "000003", "000004"}) monthly(id, "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0003", "0004", "0012", "0002"}));
    EXPECT_EQ(w->st_sl->text(), "4");
}

TEST_F(MonthlyWindowTest, TheNameTextOverridesTheTreeAndTheQueryWhichOtherwiseApplyTogether) {
    for (const char* id : {"000001", "000002", "000003"}) monthly(id, "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    EXPECT_EQ(listed(w), (QStringList{"王十二", "张三", "李四"})) << "by company, department, number";

    // Selecting the node alone is not enough here: the double-click handler is what takes over the
    // department code and reads the list again.
    w->tv_bm->selectItem(w->tv_bm->findItemByData(Value("0101")));
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->is_bmbh, "0101");
    EXPECT_EQ(listed(w), (QStringList{"王十二", "张三"}));

    // "12" ends a staff number (0012) and stands in a name (王十二 has none): staff anywhere.
    w->sle_xm->setText("12");
    w->sle_xm_modified();
    EXPECT_EQ(listed(w), (QStringList{"张三"}));
    w->sle_xm->setText("李");
    w->sle_xm_modified();
    EXPECT_EQ(listed(w), (QStringList{"李四"})) << "the tree node does not apply";

    // The handler leaves the list untouched for blanks, so 李四 remains from the query before. A
    // direct wf_dw_find does read again, and with no name to go by the node 0101 applies once
    // more.
    w->sle_xm->setText("   ");
    w->sle_xm_modified();
    EXPECT_EQ(listed(w), (QStringList{"李四"})) << "blanks run no query";
    w->wf_dw_find();
    EXPECT_EQ(listed(w), (QStringList{"王十二", "张三"})) << "blanks count as no name";

    Condition::Term name;
    name.column = QStringLiteral("ygxm");
    name.value = QStringLiteral("王十二");
    // The term stays in is_where after the query. Under node 0201 it then leaves nothing: 王十二
    // belongs to 0101, and 李四, who is in 0201, fails the name condition.
    w->is_where.terms << name;
    w->wf_dw_find();
    EXPECT_EQ(listed(w), (QStringList{"王十二"}));
    w->tv_bm->selectItem(w->tv_bm->findItemByData(Value("0201")));
    w->tv_bm_doubleclicked();
    EXPECT_TRUE(listed(w).isEmpty()) << "both the condition and the node";
}

TEST_F(MonthlyWindowTest, HeadingsAndTheSortListOrderTheList) {
    monthly("000001", "202404");
    monthly("000002", "202404");
    monthly("000003", "202404");
    // The position is changed in the monthly row itself, which is the copy the list reads, so that
    // 0012 sorts last by it.
    exec("UPDATE kq_yy2024 SET xzzw = '09' WHERE rylsh = '000001'");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    w->dw_6_clicked("ygbh_t");
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0002", "0003", "0012"}));
    // The other two have equal positions and fall back on the organisation order, 0003 in 0101
    // before 0002 in 0201. Had the earlier sort by number carried over, 0002 would come first.
    w->dw_6_clicked("xzzw_t");
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0003", "0002", "0012"}));
    w->dw_6_clicked("bz_t");  // no order of its own
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0003", "0002", "0012"}));
    // All rows start on 20240401, so this heading decides nothing itself and the result is the
    // fallback order alone.
    w->dw_6_clicked("qsrq_t");
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0003", "0012", "0002"}));
    // The sort list must give the same order as the matching heading.
    w->ddlb_px->selectItem(QStringLiteral("工号"), 0);
    w->ddlb_px_selectionchanged();
    EXPECT_EQ(listed(w, "ygbh"), (QStringList{"0002", "0003", "0012"}));
}

TEST_F(MonthlyWindowTest, TheSummaryCommandAsksChoosesAMonthSummarisesAndListsIt) {
    // 王十二 gets no daily row on purpose: the summary must still write a row for them. The last day
    // of December checks the end of both the month and the year.
    daily("000001", "20241231", 8);
    daily("000002", "20241231", 6);
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_yy", 2024));
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    // The name is filled in so that each run can show that the command clears it. Left in place,
    // it would hide 李四 and 王十二 from the list after the summary.
    w->sle_xm->setText("张");

    // No: no dialog, no summary; the list is read again without the name.
    messages->answer(2, kSummarise);
    // The click returns only after the question has been answered, so everything can be checked
    // straight after it.
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{kSummarise});
    EXPECT_EQ(w->sle_xm->text(), "");
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_yy2024").toInt(), 0);

    // The dialog cancelled: nothing either.
    messages->clear();
    messages->answer(1, kSummarise);
    chooseMonth(QString());
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{kSummarise});
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_yy2024").toInt(), 0);

    // December: one row per staff member in service, listed; the month edit names the month.
    messages->clear();
    messages->answer(1, kSummarise);
    chooseMonth("2024.12");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
    EXPECT_EQ(w->is_ksrq, "20241201");
    EXPECT_EQ(w->is_jsrq, "20241231");
    EXPECT_EQ(w->em_ny->text(), "2024.12");
    EXPECT_EQ(listed(w), (QStringList{"王十二", "张三", "李四"}));
    EXPECT_EQ(w->st_sl->text(), "3");
    EXPECT_EQ(w->sle_xm->text(), "");
    EXPECT_EQ(
        committedValue("SELECT bycq FROM kq_yy2024 WHERE rylsh = '000002' AND kqny = '202412'").toDecimal(),
        Decimal(6));
    // The summary stores the date as eight digits, whereas a row saved from the form stores
    // 2024.05.06; code reading czrq meets both.
    EXPECT_EQ(committedValue("SELECT czrq FROM kq_yy2024 WHERE rylsh = '000002'").toString(), "20240506");

    // Again: the question; No keeps the month as it was and says nothing of a summary.
    exec("UPDATE kq_rr2024 SET cqsj = 2 WHERE rylsh = '000002'");
    messages->clear();
    messages->answer(1, kSummarise);
    messages->answer(2, kAgain);
    chooseMonth("2024.12");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kAgain}));
    EXPECT_EQ(listed(w), (QStringList{"王十二", "张三", "李四"}));
    EXPECT_EQ(committedValue("SELECT bycq FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(6));

    messages->clear();
    messages->answer(1, kSummarise);
    messages->answer(1, kAgain);
    chooseMonth("2024.12");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(committedValue("SELECT bycq FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(2));
    // Still three rows: the second summary replaces those of the first, where adding to them would
    // give six.
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_yy2024").toInt(), 3);

    // A year without daily rows is not said to be summarised.
    messages->clear();
    messages->answer(1, kSummarise);
    // No tables were set up for 2031. The closing message must be the one about having no daily
    // data, not the one about a finished summary.
    chooseMonth("2031.01");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "本期没有考勤日报表数据，月报表没有汇总!!!");
}

TEST_F(MonthlyWindowTest, ASummaryTheDatabaseRefusesSaysSoAndKeepsTheEarlierRows) {
    daily("000001", "20240401", 8);
    // The earlier row holds 5 and the daily row 8, so a figure of 5 afterwards proves that the old
    // row survived. Its presence is also what makes the window ask whether to summarise again.
    monthly("000001", "202404", 5);
    // The refusal strikes one staff member only, so the summary fails part of the way through its
    // rows, not at the outset.
    test::refuseRows(session->sqlca, "kq_yy2024", "rylsh", "000002");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    messages->answer(1, kSummarise);
    messages->answer(1, kAgain);
    chooseMonth("2024.04");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "本期考勤月报表汇总失败，原考勤数据保持不变!!!");
    EXPECT_EQ(committedValue("SELECT bycq FROM kq_yy2024 WHERE rylsh = '000001'").toDecimal(), Decimal(5));
    // Rows of other staff written before the refusal must be undone along with the removal of the
    // old row, leaving exactly the one row.
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_yy2024").toInt(), 1);
}

TEST_F(MonthlyWindowTest, AddedRowsTakeTheStaffMemberTheMonthAndTheFormStamps) {
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    // April is chosen while the test's date is 6 May, so the month stored with the row and the
    // date it was entered cannot be confused.
    month(w, "2024.04");
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w) && !w->dw_6->isVisibleTo(w));
    EXPECT_TRUE(w->cb_ok->isEnabled() && w->cb_cancel->isEnabled() && !w->cb_add->isEnabled() &&
                !w->cb_quit->isEnabled() && !w->cb_prn->isEnabled());
    // The form holds the time as six digits, and the saved row has it as 09:30:00, so the stamp
    // takes its stored shape on saving.
    EXPECT_EQ(w->dw_7->getItemString(1, "czsj"), "093000");
    // The name is accepted in the number field and replaced by 0002, with the serial and the
    // department filled in from the same staff member.
    typeIn(w->dw_7, 1, "ygbh", "李四");
    EXPECT_EQ(w->dw_7->getItemString(1, "ygbh"), "0002");
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), "000002");
    EXPECT_EQ(w->dw_7->getItemString(1, "bmbh"), "0201");
    typeIn(w->dw_7, 1, "cd", "3");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty());
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(text("SELECT kqny || '|' || qsrq || '|' || zzrq || '|' || czrq || '|' || czsj || '|' || czy "
                   "FROM kq_yy2024 WHERE rylsh = '000002'"),
              "202404|20240401|20240430|2024.05.06|09:30:00|王五");
    EXPECT_EQ(committedValue("SELECT cd FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(3));
    EXPECT_EQ(committedValue("SELECT bycq FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(0));
    EXPECT_EQ(listed(w), QStringList{"李四"});

    // Without a staff member nothing is stored and nothing is said.
    w->cb_add->triggerClicked();
    // An added form without a staff member is dropped silently and the window goes back to
    // browsing. A changed row without one is handled differently: it is refused with a message and
    // the form stays open.
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty());
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 1);

    // Cancel drops the form.
    w->cb_add->triggerClicked();
    // A valid staff number is entered first, so that the form is one OK would have stored.
    typeIn(w->dw_7, 1, "ygbh", "0012");
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 1);
}

TEST_F(MonthlyWindowTest, AChangedRowIsSavedAndAFailedSaveKeepsWhatWasTyped) {
    monthly("000001", "202404");
    monthly("000002", "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    // Row 2 is 李四: department 0101 is listed before 0201, although 0002 is the lower number.
    w->dw_6->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->is_rylsh, "000002");
    EXPECT_EQ(w->dw_7->getItemString(1, "ygxm"), "李四");

    // The refusal depends on the text typed into bz, so the same form can fail once and then
    // succeed after that field alone is corrected.
    test::refuseRows(session->sqlca, "kq_yy2024", "bz", "refused");
    typeIn(w->dw_7, 1, "kg", "2");
    typeIn(w->dw_7, 1, "bz", "refused");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_EQ(w->dw_7->getItemDecimal(1, "kg"), Decimal(2));
    // The typed 2 is kept in the form only; the stored row still has its 0.
    EXPECT_EQ(committedValue("SELECT kg FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(0));

    typeIn(w->dw_7, 1, "bz", "ok");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(committedValue("SELECT kg FROM kq_yy2024 WHERE rylsh = '000002'").toDecimal(), Decimal(2));
    EXPECT_EQ(text("SELECT czrq FROM kq_yy2024 WHERE rylsh = '000002'"), "2024.05.06");
    // The serial taken up by the change narrows the list to that person, so one row is listed
    // although two are stored.
    EXPECT_EQ(listed(w), QStringList{"李四"}) << "the changed staff member's rows";

    // A staff number that matches nobody empties the serial: the stored row is not deleted for it.
    w->is_rylsh.clear();
    w->wf_dw_find();
    w->dw_6->setRow(1);
    w->cb_modi->triggerClicked();
    messages->clear();
    typeIn(w->dw_7, 1, "ygbh", "9999");
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), "");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"工号不能为空!!!"});
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 2);
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
}

// Closing the window from its title bar with a row typed and not confirmed asks first, the added row as
// the changed one: No keeps the window with the typing, Yes closes it and writes nothing.
TEST_F(MonthlyWindowTest, ClosingWithARowTypedAndNotConfirmedAsksBeforeGivingItUp) {
    monthly("000001", "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    w->dw_6->setRow(1);
    w->cb_modi->triggerClicked();
    // The edit is typed but not confirmed, which is the state that has to make closing ask.
    typeIn(w->dw_7, 1, "kg", "2");
    // No text is given with the answer, so the question is checked by the recorded messages two
    // lines further on.
    messages->answer(2);
    EXPECT_FALSE(w->host()->close());
    EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"});
    // Asserted, not just expected, because the lines after it go on using the window.
    ASSERT_FALSE(w->isClosed());
    EXPECT_EQ(w->dw_7->getItemDecimal(1, "kg"), Decimal(2));
    w->cb_cancel->triggerClicked();
    ASSERT_TRUE(browsing(w));

    w->cb_add->triggerClicked();
    // No staff number is entered: typing in another field is already enough for the question to be
    // asked.
    typeIn(w->dw_7, 1, "cd", "3");
    messages->clear();
    messages->answer(1);
    // From here on only the database and the messages are checked; the window is closed and is no
    // longer used.
    EXPECT_TRUE(w->host()->close());
    EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 1);
    EXPECT_EQ(committedValue("SELECT kg FROM kq_yy2024 WHERE rylsh = '000001'").toDecimal(), Decimal(0));
}

TEST_F(MonthlyWindowTest, ALookedAtRowIsReadOnlyAndEscReturnsToIt) {
    for (const char* id : {"000001", "000002", "000003"}) monthly(id, "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    // Enter on a list row opens the form for reading only. The action stays 0, so OK has nothing
    // to save.
    w->dw_6->setRow(3);
    w->dw_6_key(vk::Enter);
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w) && w->dw_7->isReadOnly());
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), w->dw_6->getItemString(3, "rylsh"));
    const QString looked = w->dw_6->getItemString(3, "rylsh");
    // The list is moved away while the form is open. Only then does finding the looked-at row
    // current again prove that Esc goes back to the form's row and not just to wherever the list
    // stood.
    w->dw_6->setRow(1);
    // Both keys return 1, but only Esc leaves the form.
    EXPECT_EQ(w->dw_7_key(vk::Enter), 1);
    EXPECT_EQ(w->dw_7_key(vk::Escape), 1);
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(w->dw_6->getItemString(w->dw_6->getRow(), "rylsh"), looked);

    // Esc while changing does nothing.
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->dw_7_key(vk::Escape), 1);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    w->cb_cancel->triggerClicked();

    // An empty list opens nothing.
    month(w, "2024.03");
    w->dw_6_doubleclicked();
    w->cb_modi->triggerClicked();
    EXPECT_TRUE(browsing(w));
}

TEST_F(MonthlyWindowTest, TheFormCompletesStaffShiftAndOrganisationFields) {
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    // The cases run one after another on the same form row, so their order matters: each starts
    // from what the one before has left.
    const struct {
        const char* column;
        const char* typed;
        const char* expect;  // column=value pairs after the change
    } cases[] = {
        {"ygbh", "王十二", "rylsh=000003 ygbh=0003 ygxm=王十二 bmbh=0101 gsbh=01 bcbh=01"},
        {"ygbh", "nobody", "rylsh= ygbh= ygxm= bmbh= gsbh= bcbh="},
        {"bcbh", "5", "bcbh=05"},
        {"bcbh", "晚班", "bcbh=05"},
        {"bcbh", "7", "bcbh="},
        {"bzbh", "02010101", "bzbh=02010101 ksbh=020101 bmbh=0201 gsbh=02"},
        {"bzbh", "12", "bzbh=00000012 ksbh= bmbh= gsbh="},
        {"ksbh", "010101", "ksbh=010101 bmbh=0101 gsbh=01"},
        {"bmbh", "美容部", "bmbh=0201 gsbh=02"},
        {"bz", "备注", "bz=备注"},
    };
    // Codes are padded with zeros to full length before the lookup: shift 5 becomes 05, team 12
    // becomes 00000012. What happens to an unknown code differs: shift 7 is emptied, while the
    // unknown team keeps its padded code and only the levels above it are emptied.
    for (const auto& c : cases) {
        typeIn(w->dw_7, 1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
        QStringList got;
        // Pairs are split at blanks and at the first equals sign, so an expected value may contain
        // neither. A name followed by nothing after the sign expects an empty field.
        for (const QString& pair : QString::fromUtf8(c.expect).split(u' ')) {
            const QString column = pair.section(u'=', 0, 0);
            got << column + u'=' + w->dw_7->getItemString(1, column);
        }
        EXPECT_EQ(got.join(u' '), QString::fromUtf8(c.expect)) << c.column << " " << c.typed;
    }
    // The form shows no company field; its check still fills a short code.
    EXPECT_EQ(w->dw_7_itemchanged(1, "gsbh", " 2 "), 2);
    EXPECT_EQ(w->dw_7->getItemString(1, "gsbh"), "02");
    // An emptied staff number keeps the number it had.
    typeIn(w->dw_7, 1, "ygbh", "0012");
    typeIn(w->dw_7, 1, "ygbh", "");
    EXPECT_EQ(w->dw_7->getItemString(1, "ygbh"), "0012");
    w->cb_cancel->triggerClicked();
}

TEST_F(MonthlyWindowTest, DeleteAsksAndRemovesTheCurrentRow) {
    monthly("000001", "202404");
    monthly("000002", "202404");
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    w->dw_6->setRow(1);
    // The two answers are tried in turn on the same row: No leaves both rows stored, Yes removes
    // one, and the label with the number of rows must follow.
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 2);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_yy2024"), 1);
    EXPECT_EQ(w->st_sl->text(), "1");
}

// Inside the frame at 1366x768 the window fits the work area, with its list and with its form; the shots
// are kept for a look.
// Scrolled sideways step by step, as a clerk drags the scroll bar, the list's two-row headings read as a
// fresh painting of the same place reads them: no caption stands twice, none is cut into another.
TEST_F(MonthlyWindowTest, TheHeadingsReadRightAfterTheListIsScrolledSideways) {
    for (const char* id : {"000001", "000002", "000003"}) monthly(id, "202404");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    test::processEvents();
    // The table view inside the list is used directly, since the test needs its scroll bar and its
    // heading.
    auto* grid = w->dw_6->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    QScrollBar* bar = grid->horizontalScrollBar();
    // Without anything to scroll, the loop below would not run once and the test would pass
    // without checking a thing.
    ASSERT_GT(bar->maximum(), 0) << "the list is wider than its place";
    QHeaderView* header = grid->horizontalHeader();
    QWidget* top = header->window();
    // What the screen shows of the heading, against the heading painted afresh.
    const auto shown = [&] {
        // grabWindow counts from the corner of the window it is given, so the heading's position
        // is translated to the top-level window first.
        const QPoint at = header->viewport()->mapTo(top, QPoint(0, 0));
        return top->screen()
            ->grabWindow(top->winId(), at.x(), at.y(), header->viewport()->width(),
                         header->viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto fresh = [&] {
        // grab() has the heading paint itself into a new image, so nothing left over from
        // scrolling can be in it. Both images are brought to the same format before they are
        // compared.
        return header->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(shown() == fresh()) << "before scrolling";
    for (int step = 0; step < 6 && bar->value() < bar->maximum(); ++step) {
        // Each step is a seventh of the range: with a maximum of 70 the bar goes to 10, 20 and so
        // on up to 60. The lower bound of 1 keeps a range under 7 moving, and the upper bound
        // stops at the end.
        bar->setValue(std::min(bar->maximum(), bar->value() + std::max(1, bar->maximum() / 7)));
        // The scrolled heading must have been painted before the screen is read, so pending events
        // are run first.
        test::processEvents();
        EXPECT_TRUE(shown() == fresh()) << "after scrolling to " << bar->value();
    }
}

TEST_F(MonthlyWindowTest, FitsTheFrameAt1366x768WithListAndForm) {
    for (const char* id : {"000001", "000002", "000003"}) monthly(id, "202404");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    w_kq_kqyb* w = openMonthly();
    ASSERT_TRUE(w);
    month(w, "2024.04");
    // The layout has to settle before the window is measured; the same is done again after the
    // form replaces the list.
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*main, "w_kq_kqyb"));
    // The form opens only for a current row, so row 1 is selected before the change.
    w->dw_6->setRow(1);
    w->cb_modi->triggerClicked();
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*main, "w_kq_kqyb-form"));
    w->cb_cancel->triggerClicked();
}

}  // namespace
