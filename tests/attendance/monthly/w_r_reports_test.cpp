/*
 * Drives the attendance windows (monthly report, day grid, staff list, department statistics,
 * shift sheet) as a user would and checks what they show, print and save. Fixtures seed a
 * database, then a test opens a window from the menu, sets a field's text and calls that field's
 * handler by hand. Results are read back from the DataView, from report lines rebuilt as text,
 * from message boxes, and from the PDF or spreadsheet written to the database's directory. Answers
 * for file and message dialogs are queued before the action that asks for them. One test breaks
 * the reads on purpose to see how the windows report it.
 */
#include "attendance/attendance_fixture.h"
#include "attendance/monthly/w_r_kq_bcsj.h"
#include "attendance/monthly/w_r_kq_bmtjb.h"
#include "attendance/monthly/w_r_kq_ybb.h"
#include "attendance/monthly/w_r_kq_ygzl.h"
#include "attendance/report_seed.h"
#include "base/query/w_query.h"
#include "base/schema/yearly_tables.h"
#include "frontdesk/frame/dashboard.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QToolButton>

using namespace pelmo;

namespace {

/// The lines of a report with each cell's text, cells in page order (empty cells kept).
QList<QStringList> lines(DataView* dw) {
    // Cells are sorted by x before their text is taken, because callers index into the result:
    // position n must mean the same column on each line. Rules are drawn lines without text and
    // would shift the count, so they are left out.
    QList<QStringList> out;
    for (ReportLine line : dw->document()->continuousLines()) {
        std::sort(line.cells.begin(), line.cells.end(),
                  [](const ReportCell& a, const ReportCell& b) { return a.x < b.x; });
        QStringList cells;
        for (const ReportCell& c : line.cells)
            if (!c.rule) cells << c.text;
        out << cells;
    }
    return out;
}
/// The line whose cells begin with `first`, blank cells dropped and joined by blanks.
std::string lineOf(DataView* dw, const QString& first) {
    // The first match wins, so a name that repeats, such as a team listed once per day, yields its
    // earliest line. Dropping blank cells makes the expected strings short, but it also means a
    // value's position in the string is not its column number.
    for (const QStringList& l : lines(dw)) {
        QStringList shown = l;
        shown.removeAll(QString());
        if (!shown.isEmpty() && shown.first() == first) return shown.join(u' ').toStdString();
    }
    return "(none)";
}

/// Types the statistics window's period, as the user leaves each date.
void typePeriod(w_r_kq_bmtjb& w, const char* from, const char* to) {
    // Setting the text alone does not run the window's reaction, so each field's handler is called
    // right after it. No report is read here; callers follow with wf_dw_find().
    w.em_ksrq->setText(QString::fromLatin1(from));
    w.em_ksrq_modified();
    w.em_jsrq->setText(QString::fromLatin1(to));
    w.em_jsrq_modified();
}

// Shared by the tests that need the full seed: staff, organisation and attendance for a period.
// Tests add monthly or daily rows through seed() before they read a report.
class AttendanceReportWindows : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the session is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{{}, {}});  // no printer: printing writes a PDF
        seed().period();
        // The company name that the report header is expected to carry in t_gsmc.
        session->gs_gsmc = QStringLiteral("丽人发廊");
    }
    void TearDown() override {
        // The printer override is process-wide state and is cleared here so that it does not reach
        // later tests. GoogleTest runs TearDown even when SetUp stopped early, so this must work
        // without the seed.
        Printers::setFixed(std::nullopt);
        test::AttendanceWindowTest::TearDown();
    }

    QString file(const char* name) const { return QDir(db->dir()).filePath(QString::fromUtf8(name)); }
    /// Opens through the dashboard's cell of the menu item.
    void openFromCell(const char* item, const char* className) {
        // The frame is registered under w_mf_main2 although its class is w_mf_main. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
        ASSERT_TRUE(frame);
        QToolButton* cell = frame->dashboard()->cell(QString::fromLatin1(item));
        ASSERT_TRUE(cell && cell->isEnabled()) << item;
        cell->click();
        // Lets the events caused by the click run before the registry is asked for the window. The
        // window must have been closed beforehand, or the old one would satisfy the check.
        test::processEvents();
        EXPECT_TRUE(registry->window(QString::fromLatin1(className))) << className;
    }
    void fitsAndShows(Window& w, const char* shot) {
        test::processEvents();
        auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(test::fitsWorkArea(*frame, w));
        EXPECT_TRUE(test::keepShot(*frame->mainWindow(), QString::fromLatin1(shot)));
    }

    /// The seed on the session's connection (there once SetUp has made the session).
    test::ReportSeed seed() {
        // A new ReportSeed is built on each call and keeps no state between calls here. The
        // callback creates the table of a given year when the seeder needs it.
        return test::ReportSeed(session->sqlca, [this](const QString& base, int year) {
            return yearly::ensure(session->sqlca, base, year);
        });
    }
};

// --- Monthly report ------------------------------------------------------------------------------

TEST_F(AttendanceReportWindows, TheMonthlyListShowsTheMonthByOrganisation) {
    // Hours become days of 8 hours: 40 gives 5, 41 gives 5.5 and 60 gives 7.5. The 41 is there to
    // show that a part of a day is not cut off, since 41 / 8 is 5.125.
    seed().monthly("000001", {{"z5", 40},
                              {"z6", "6.5"},
                              {"cd", 1},
                              {"cdsj", 10},
                              {"bj", 1},
                              {"bjsj", 8},
                              {"cj", 24},
                              {"jbsj", 2}});
    seed().monthly("000003", {{"z5", 41}});
    seed().monthly("000011", {{"z5", 60}});
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    auto* w = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ny->text(), "2024.05");
    EXPECT_EQ(w->is_ny, "202405");
    EXPECT_EQ(w->dw_1->dataObject(), "r_kq_ybb");
    // Opening the window reads nothing; the list fills once a month has been entered.
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->em_ny->setText("2024.01");
    w->em_ny_modified();
    EXPECT_EQ(w->st_sl->text(), "3");
    EXPECT_EQ(w->dw_1->text("t_rq"), "2024年01月份");
    EXPECT_EQ(w->dw_1->text("t_gsmc"), "丽人发廊");
    // The leave cells 2 and 32 combine two kinds: one from bj with 8 hours and one from cj with 24
    // hours, so 1 + 1 and 8 + 24.
    EXPECT_EQ(lineOf(w->dw_1, "1"), "1 1001 张三 5 6.5 0 1 10 0 0 0 0 2 32 2 0")
        << "days from 40 hours; leave counted once for 24 hours of 产假";
    EXPECT_EQ(lineOf(w->dw_1, "2"), "2 1012 王五 5.5 0 0 0 0 0 0 0 0 0 0 0 0");
    // 18 is 5 + 5.5 + 7.5, the sum of the converted days. Converting the 141 hours at the end
    // would give 17.625 instead.
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 18 6.5 0 1 10 0 0 0 0 2 32 2 0")
        << "the columns' totals, days and leave as the lines count them";

    w->ddlb_bm->setText("[0102] 美容部");
    w->ddlb_bm_selectionchanged();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->text("t_bcmc"), "美容部");
    w->ddlb_bm->setText("");
    w->ddlb_bm_selectionchanged();
    // A query for every department would bring back three rows, so the single row proves that the
    // list was left alone.
    EXPECT_EQ(w->dw_1->rowCount(), 1) << "the empty item runs no query";
    w->sle_xm->setText("1");
    w->sle_xm_modified();
    // Two rows where the department had one: the text search is not narrowed by the department
    // chosen earlier, even though its name stays in the header.
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->text("t_bcmc"), "美容部") << "kept until another department is chosen";
    w->ddlb_px->setText("姓名");
    w->ddlb_px_selectionchanged();
    // GBK places common characters by pinyin, so 美 (mei) comes before 张 (zhang). By Unicode value
    // 张 (5F20) would come before 美 (7F8E), so this tells the two orders apart.
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "美容1") << "names in GBK order";

    // Saved as a spreadsheet, printed to a PDF.
    files->answer(file("month.xlsx"));
    w->cb_s->triggerClicked();
    // The name the save dialog proposes is built from the month and the report's title.
    EXPECT_EQ(files->requests().last().start, "202401考勤月报表");
    XlsxReader book;
    ASSERT_TRUE(book.open(file("month.xlsx")));
    // The staff member's line: the number as text, the days as a figure a SUM adds.
    int line = 0;
    // The sheet's rows are keyed by row number and its columns follow the printed line: 2 is the
    // staff number, 3 the name, 4 the days. Searching by name keeps the test independent of how
    // many heading rows come first; 0 means not found.
    const auto sheet = book.cells("");
    for (auto r = sheet.begin(); r != sheet.end(); ++r)
        if (r->value(3) == "美容1") line = r.key();
    ASSERT_GT(line, 0);
    EXPECT_FALSE(book.isNumber("", line, 2));
    EXPECT_TRUE(book.isNumber("", line, 4)) << book.cell("", line, 4).toStdString();
    files->answer(file("month.pdf"));
    // With the printer list fixed as empty, printing asks for a file, which the answer above
    // supplies.
    w->cb_p->triggerClicked();
    const QString pdf = test::pdfText(file("month.pdf"));
    EXPECT_TRUE(pdf.contains("职员考勤月报表")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("2024年01月份"));
    EXPECT_TRUE(pdf.contains("钱十二") || pdf.contains("张三"));
    // The match starts at 计 because simplified() collapses the blanks inside the label 合    计.
    // 12.5 is 5 + 7.5: the search for "1" keeps 000001 and 000011 and drops 000003 with its 5.5.
    EXPECT_TRUE(pdf.simplified().contains("计 12.5 6.5 0 1 10 0 0 0 0 2 32 2 0"))
        << "the totals printed, of the lines shown: " << pdf.toStdString();
    w->em_ny->setText("2024.13");
    w->em_ny_modified();
    EXPECT_EQ(messages->last()->text, "年月\"2024.13\"不是有效的年月，请重新输入!!!");
    // A rejected month changes neither the stored value nor the field, which goes back to the last
    // valid month.
    EXPECT_EQ(w->is_ny, "202401");
    EXPECT_EQ(w->em_ny->text(), "2024.01");
    fitsAndShows(*w, "w_r_kq_ybb");
    closeWindow("w_r_kq_ybb");
    openFromCell("m_mf_k_d", "w_r_kq_ybb");
}

TEST_F(AttendanceReportWindows, TheDayGridSumsEachDayAndWeekday) {
    // Set before the window opens, because the grid layout r_kq_ybb2 is already expected right
    // after opening.
    setting("RS_KQBB", "1");
    seed().monthly("000001", {{"cd", 1}, {"cdsj", 10}, {"bj", 1}, {"bjsj", 8}});
    seed().monthly("000004");
    // 6 and 7 January 2024 are a Saturday and a Sunday. These rows give the weekend columns values
    // that cannot be mistaken for the 8-hour weekdays.
    seed().day("000001", "20240106", {{"cqsj", "6.5"}, {"jbsj", 2}, {"jblx", "周六日加班"}});
    seed().day("000001", "20240107", {{"cqsj", 4}});
    auto* w = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->dataObject(), "r_kq_ybb2");
    w->em_ny->setText("2024.01");
    w->em_ny_modified();
    EXPECT_EQ(w->dw_1->rowCount(), 12) << "a row per staff member and day";

    const QList<QStringList> all = lines(w->dw_1);
    const auto block = [&](const QString& ygbh) {
        // A staff member takes two lines: hours, starting with the staff number, then overtime.
        // The loop stops one line early so that the second always exists. Two empty lists stand
        // for not found, which the size check on the hours catches.
        for (qsizetype i = 0; i + 1 < all.size(); ++i)
            if (!all[i].isEmpty() && all[i].first() == ygbh) return std::pair{all[i], all[i + 1]};
        return std::pair{QStringList(), QStringList()};
    };
    const auto [hours, overtime] = block("1001");
    // Three leading cells, 31 days and 14 totals. Day d is therefore at index d + 2 and the totals
    // start at 34. This holds only because lines() keeps empty cells.
    ASSERT_EQ(hours.size(), 3 + 31 + 14);
    EXPECT_EQ(hours.mid(3, 8), (QStringList{"8", "8", "8", "8", "8", "6.5", "4", "0"}));
    EXPECT_EQ(hours[33], "0") << "day 31";
    // Monday to Friday days, Saturday and Sunday hours, the month's late figures and leave.
    EXPECT_EQ(hours.mid(34, 3), (QStringList{"5", "6.5", "4"}));
    EXPECT_EQ(hours.mid(37, 2), (QStringList{"1", "10"}));
    EXPECT_EQ(hours.mid(43, 2), (QStringList{"1", "8"}));
    EXPECT_EQ(hours.mid(45, 3), (QStringList{"0", "2", "0"}));
    EXPECT_EQ(overtime.first(), "加班");
    // The overtime line has a single label in front, so day d is at index d here: the 2 at index 6
    // belongs to Saturday the 6th.
    EXPECT_EQ(overtime.mid(1, 7), (QStringList{"0", "0", "0", "0", "0", "2", "0"}));

    const auto [zhao, zhaoOvertime] = block("1003");
    EXPECT_EQ(zhao[3], "0") << "New Year's Day off";
    EXPECT_EQ(zhao[34], "4") << "32 hours of Monday to Friday";
    EXPECT_EQ(zhaoOvertime[1], "3");
    // Overtime is totalled in separate cells by kind: the 3 hours of 1 January land in cell 45,
    // while the Saturday's 2 hours for 1001 were in cell 46.
    EXPECT_EQ(zhao[45], "3");
}

// --- Staff list ----------------------------------------------------------------------------------

TEST_F(AttendanceReportWindows, TheStaffListFindsStaffInServiceAndPrints) {
    // Takes 000005 out of service, so the search for 十二 below has a matching name that must still
    // not be listed.
    exec("UPDATE rs_ygzl SET lgbz = '0' WHERE rylsh = '000005'");
    // Gives shift 01 the name 白班, which the first page is expected to print for 1001.
    exec("INSERT INTO kq_bcsj (bcbh, bcmc) VALUES ('01', '白班')");
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    auto* w = openFromMenu<w_r_kq_ygzl>("m_mf_k_9", "w_r_kq_ygzl");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->rowCount(), 12) << "everyone at first";
    // The count stays blank until a search has run; after one it shows a number, even 0.
    EXPECT_TRUE(w->st_sl->text().isEmpty());
    const QString first = w->dw_1->document()->pageText(0);
    EXPECT_TRUE(first.contains("职工考勤资料"));
    EXPECT_TRUE(first.contains("1001 张三 K1001 白班 上下班 2 休息 休息")) << first.toStdString();

    w->sle_xm->setText("十二");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_1->rowCount(), 0) << "钱十二 is out of service";
    EXPECT_EQ(w->st_sl->text(), "0");
    w->sle_xm->setText("美容");
    w->sle_xm_modified();
    EXPECT_EQ(w->st_sl->text(), "6");

    // A condition of the query dialog counts only without a text.
    w->sle_xm->clear();
    // Registered before the button is clicked, since the handler has to fill in and confirm the
    // dialog once that click opens it. The cast relies on the window name to identify the type.
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("部门");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("0101");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f->triggerClicked();
    EXPECT_EQ(w->st_sl->text(), "4");
    w->ddlb_px->setText("工号");
    w->ddlb_px_selectionchanged();
    // Rows are numbered from 1, so row 4 is the last of the four found and holds the highest staff
    // number.
    EXPECT_EQ(w->dw_1->getItemString(4, "ygbh"), "1012");
    w->ddlb_px->setText("性别");
    w->ddlb_px_selectionchanged();
    EXPECT_EQ(w->dw_1->rowCount(), 4) << "a sort by a column the list carries unshown";

    files->answer(file("staff.pdf"));
    w->cb_print->triggerClicked();
    const QString pdf = test::pdfText(file("staff.pdf")).simplified();
    EXPECT_TRUE(pdf.contains("职工考勤资料")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("合计人数: 4"));
    EXPECT_TRUE(pdf.contains("赵六"));
    EXPECT_EQ(w->dw_1_key(vk::Escape), 1);
    fitsAndShows(*w, "w_r_kq_ygzl");
    closeWindow("w_r_kq_ygzl");
    openFromCell("m_mf_k_9", "w_r_kq_ygzl");
}

// --- Department statistics -----------------------------------------------------------------------

TEST_F(AttendanceReportWindows, TheStatisticsCountTeamsSectionsAndDepartmentsADay) {
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    auto* w = openFromMenu<w_r_kq_bmtjb>("m_mf_k_b", "w_r_kq_bmtjb");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.06");
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    // A single day first, so the figures can be checked per team before days are added up.
    typePeriod(*w, "2024.01.02", "2024.01.02");
    w->wf_dw_find();
    EXPECT_EQ(w->st_sl->text(), "12");
    EXPECT_EQ(w->dw_1->text("t_rq"), "2024.01.02---2024.01.02");
    // Registered, attended, late, early, overtime, sick, personal leave, trips.
    EXPECT_EQ(lineOf(w->dw_1, "甲组"), "甲组 3 3 1 0 0 0 0 0") << "张三 late";
    // A section sums its teams, a department its sections: the 5 here is the 3 of 甲组 plus 2 from
    // 乙组.
    EXPECT_EQ(lineOf(w->dw_1, "剪发科"), "剪发科 5 5 1 0 0 0 0 0") << "甲组 and 乙组 once each";
    EXPECT_EQ(lineOf(w->dw_1, "美发部"), "美发部 9 9 1 0 0 0 0 0");
    EXPECT_EQ(lineOf(w->dw_1, "丁组"), "丁组 6 5 1 0 0 0 0 0") << "one without punches, one late twice";
    EXPECT_EQ(lineOf(w->dw_1, "后勤部"), "后勤部 0 0 0 0 0 0 0 1") << "a team without a head count adds none";
    // The team's line has six figures instead of eight because two of its cells are blank and
    // lineOf drops them. The department line above prints zeros in those places.
    EXPECT_EQ(lineOf(w->dw_1, "戊组"), "戊组 0 0 0 0 0 1");
    // The total adds the departments: 9 + 6 registered, 9 + 5 attended, 1 + 1 late, and the one
    // trip of 后勤部.
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 15 14 2 0 0 0 0 1");

    // Two days: the lines repeat per day, the total counts both.
    w->em_ksrq->setText("2024.01.01");
    w->em_ksrq_modified();
    w->wf_dw_find();
    // Registered is 2 × 15. Attended is 15 on the 1st plus 14 on the 2nd; the late marks and the
    // trip all come from the 2nd.
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 30 29 2 0 0 0 0 1");
    EXPECT_TRUE(w->dw_1->document()->pageText(0).contains("部门考勤统计表"));

    w->ddlb_px->setText("姓名");
    w->ddlb_px_selectionchanged();
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 30 29 2 0 0 0 0 1") << "the lines stay";
    w->sle_xm->setText("美容");
    w->sle_xm_modified();
    // These equal the figures of 丁组 over both days: 6 + 6 registered, 6 + 5 attended and one late.
    // The trip disappears with the staff filtered out.
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 12 11 1 0 0 0 0 0");

    messages->clear();
    files->answer(file("stats.pdf"));
    EXPECT_EQ(w->dw_1_key(vk::F6), 1);
    const QString pdf = test::pdfText(file("stats.pdf")).simplified();
    EXPECT_TRUE(pdf.contains("部门考勤统计表")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("丁组 6 5 1"));
    fitsAndShows(*w, "w_r_kq_bmtjb");
    // Queued before Escape, because the key makes the window ask whether to leave. Answer 1
    // agrees, and the window is gone once pending events have run.
    messages->answer(1, "确实需要退出吗？");
    EXPECT_EQ(w->dw_1_key(vk::Escape), 1);
    test::processEvents();
    EXPECT_FALSE(registry->window("w_r_kq_bmtjb"));
    openFromCell("m_mf_k_b", "w_r_kq_bmtjb");
}

// --- Failed reads --------------------------------------------------------------------------------

TEST_F(AttendanceReportWindows, AReadThatFailsIsToldAndNeverShownAsAnEmptyReport) {
    // Three monthly rows, matching the row count expected of the monthly report below.
    for (const char* rylsh : {"000001", "000003", "000011"}) seed().monthly(rylsh);
    auto* stats = openFromMenu<w_r_kq_bmtjb>("m_mf_k_b", "w_r_kq_bmtjb");
    ASSERT_TRUE(stats);
    typePeriod(*stats, "2024.01.02", "2024.01.02");
    auto* month = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
    ASSERT_TRUE(month);
    month->em_ny->setText("2024.01");
    month->em_ny_modified();
    auto* staff = openFromMenu<w_r_kq_ygzl>("m_mf_k_9", "w_r_kq_ygzl");
    ASSERT_TRUE(staff);
    // Each case names a column that its report's statement reads. Renaming just that column makes
    // the statement fail while the connection and the other tables keep working.
    const struct {
        const char* what;
        DataView* list;
        StaticText* count;  // none where the window shows no count
        SingleLineEdit* name;
        std::function<void()> read;
        const char* table;
        const char* column;  // renamed: the report's statement fails
        long rows;
    } cases[] = {
        {"statistics", stats->dw_1, stats->st_sl, stats->sle_xm, [&] { stats->wf_dw_find(); }, "rs_bzzl",
         "zgrs", 12},
        {"monthly report", month->dw_1, month->st_sl, month->sle_xm, [&] { month->wf_dw_find(); },
         "kq_yy2024", "z5", 3},
        {"staff list", staff->dw_1, nullptr, staff->sle_xm, [&] { staff->wf_dw_find(); }, "rs_ygzl", "ldsch",
         12},
    };
    const auto toldOnce = [this] {
        // Exactly one message per failed read. The ASSERT ends only this lambda, but it guards the
        // [0] accesses after it.
        ASSERT_EQ(messages->texts().size(), 1);
        EXPECT_TRUE(messages->texts()[0].startsWith("数据读取失败!!!")) << messages->texts()[0].toStdString();
        EXPECT_EQ(messages->shown()[0].icon, Icon::StopSign);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good read first, so there are rows on screen that the failing read could wrongly
        // clear.
        c.read();
        ASSERT_EQ(c.list->rowCount(), c.rows);
        exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO gone").arg(c.table, c.column));
        // Read again for what it shows: the rows stay, with their count.
        messages->clear();
        c.read();
        toldOnce();
        EXPECT_EQ(c.list->rowCount(), c.rows);
        if (c.count) {
            EXPECT_EQ(c.count->text(), QString::number(c.rows));
        }
        // Read for a name: nothing shown, and the count says it could not be read.
        messages->clear();
        // With a new condition the old rows no longer answer the question, so they must go. The
        // count shows a failure text, because 0 would claim that nobody was found.
        c.name->setText(QStringLiteral("张"));
        c.read();
        toldOnce();
        EXPECT_EQ(c.list->rowCount(), 0);
        if (c.count) {
            EXPECT_EQ(c.count->text(), "读取失败");
        }
        // Restored within the loop, so that this case can show recovery and the second part below
        // starts from intact tables.
        exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN gone TO %2").arg(c.table, c.column));
        messages->clear();
        c.name->clear();
        c.read();
        EXPECT_EQ(c.list->rowCount(), c.rows);
        EXPECT_TRUE(messages->texts().isEmpty());
    }

    // Whether a year's table exists, read on a connection the server has ended, is no missing table.
    if (test::backend() != Backend::PostgreSQL) return;
    // Only the two reports that use yearly tables. The staff list is also the case with a null
    // count, which this loop dereferences unchecked.
    for (const auto& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(c.what);
        // Ends the session on the server side, so the client learns of it only when the next read
        // uses the connection.
        test::endSession(db->params(), session->sqlca);
        messages->clear();
        c.read();
        ASSERT_EQ(messages->texts().size(), 1);
        // The message must speak of the lost connection. Treating the failed lookup as a missing
        // table would show an empty report with no warning.
        EXPECT_TRUE(messages->texts()[0].startsWith("数据读取失败!!!\n与数据库服务器 "))
            << messages->texts()[0].toStdString();
        EXPECT_TRUE(messages->texts()[0].contains("连接已经中断"));
        EXPECT_EQ(c.list->rowCount(), 0);
        EXPECT_EQ(c.count->text(), "读取失败");
        // Marks the start of a new user action; the read after it is expected to reconnect and
        // bring the rows back.
        Transaction::startAction();
        messages->clear();
        c.read();
        EXPECT_EQ(c.list->rowCount(), c.rows) << "the next action connects again";
    }
}

// A salon set up as the menus lead: one company and one department, its staff in no section or team.
class StatisticsWithoutTeams : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The organisation stops at the department: no section or team rows are added, which is
        // the case the tests of this fixture are about.
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '丽人发廊')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        // day() inserts straight into kq_rr2024, so the table has to exist before the first call.
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
    }
    /// A daily row of 2 January with its four punch slots and the first result.
    void day(const char* rylsh, const Value& slot, const char* kqjg1, const char* bzbh = "") {
        // The staff key also serves as number and name, and the section is always blank. Only the
        // team code can be varied by the caller.
        QList<std::pair<QString, Value>> row{{"rylsh", rylsh}, {"gsbh", "01"},       {"bmbh", "0101"},
                                             {"ksbh", ""},     {"bzbh", bzbh},       {"ygbh", rylsh},
                                             {"ygxm", rylsh},  {"kqrq", "20240102"}, {"kqjg1", kqjg1}};
        // One value fills all four slots, so a row is either fully punched or not punched at all.
        for (const char* c : {"kqsj1", "kqsj2", "kqsj3", "kqsj4"})
            row << std::pair<QString, Value>{QString::fromLatin1(c), slot};
        test::insertRow(session->sqlca, "kq_rr2024", row);
    }
};

TEST_F(StatisticsWithoutTeams, StaffWithoutATeamCountInTheirDepartmentAndEmptySlotsAreAbsent) {
    day("000001", "08:00:00", "迟到");
    day("000002", "", "");                      // the import leaves slots without a punch as empty text
    day("000003", Value(), "旷工");             // or null
    day("000004", "08:00:00", "", "09090909");  // a team code without its team row is not read
    auto* w = openFromMenu<w_r_kq_bmtjb>("m_mf_k_b", "w_r_kq_bmtjb");
    ASSERT_TRUE(w);
    typePeriod(*w, "2024.01.02", "2024.01.02");
    w->wf_dw_find();
    // Four rows go in and three are counted: 000004 drops out with its unknown team. Of the rest
    // only 000001 has punches, hence 3 registered, 1 attended and 1 late in the department's line.
    EXPECT_EQ(w->st_sl->text(), "3");
    // Registered, attended, late, early, overtime, sick, personal leave, trips.
    EXPECT_EQ(lineOf(w->dw_1, "美发部"), "美发部 3 1 1 0 0 0 0 0");
    EXPECT_EQ(lineOf(w->dw_1, "合    计"), "合    计 3 1 1 0 0 0 0 0");
    // A line for a blank section or team would have no name, and lineOf drops blank cells. It
    // would then begin with its head count of 3, which is what this looks for.
    EXPECT_EQ(lineOf(w->dw_1, "3"), "(none)") << "no line for the blank section or team";
}

// --- Shift sheet ---------------------------------------------------------------------------------

TEST_F(AttendanceReportWindows, TheShiftSheetFiltersZoomsAndPrints) {
    // Shift 02 carries "01" in its name and shifts 02 and 03 have no second pair of times, so
    // searching and blank times are both covered. Times are stored as four digits and printed with
    // a colon.
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, zxsj, zdsj, tsb1, txb1, tsb2, txb2) VALUES "
        "('01', '白班', 5, 30, '0800', '1200', '1330', '1730'), ('02', '夜班01', 5, 30, '2000', '0400', "
        "NULL, NULL), "
        "('03', '中班', 0, 0, '1200', '2000', NULL, NULL)");
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    auto* w = openFromMenu<w_r_kq_bcsj>("m_mf_k_a", "w_r_kq_bcsj");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "美发店管理系统 --- [制做考勤卡]");
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    const QString page = w->dw_1->document()->pageText(0);
    EXPECT_TRUE(page.contains("丽人发廊"));
    EXPECT_TRUE(page.contains("班次时间明细表"));
    EXPECT_TRUE(page.contains("01 白班 5 30 08:00 12:00 13:30 17:30")) << page.toStdString();

    w->sle_xm->setText("01");
    w->sle_xm_modified();
    // "01" finds shift 01 by its code and 夜班01 by its name.
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    w->sle_xm->setText("1");
    w->sle_xm_modified();
    // "1" leaves only 夜班01: the name is searched for the text, while code 01 does not match on a
    // part of it.
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    w->sle_xm->setText("");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    // The item begins with a blank, which the conversion to the zoom figure 50 has to cope with.
    w->ddlb_bl->setText(" 50%");
    w->ddlb_bl_selectionchanged();
    EXPECT_EQ(w->dw_1->zoom(), 50);

    files->answer(file("shifts.pdf"));
    w->cb_2->triggerClicked();
    const QString pdf = test::pdfText(file("shifts.pdf")).simplified();
    EXPECT_TRUE(pdf.contains("班次时间明细表")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("夜班01"));
    // A text that finds nothing: nothing to print, and said so.
    messages->clear();
    w->sle_xm->setText("无");
    w->sle_xm_modified();
    // No file answer is queued here, since an empty list ends in the message before any file is
    // needed.
    w->cb_2->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有可以打印的数据!!!"});
    fitsAndShows(*w, "w_r_kq_bcsj");
    closeWindow("w_r_kq_bcsj");
    openFromCell("m_mf_k_a", "w_r_kq_bcsj");
}

}  // namespace
