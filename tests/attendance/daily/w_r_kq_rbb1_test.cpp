#include "attendance/daily/report_window.h"
#include "frontdesk/frame/menu_model.h"
#include "frontdesk/frame/menu_rights.h"
#include "frontdesk/frame/w_mf_main.h"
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
#include "support/frame_shots.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmo;

namespace {

const QString kByDepartment = QStringLiteral("需要分部门打印考勤明细表吗？");
const QString kAgain = QStringLiteral("需要打印考勤明细表吗？");
const QString kAll = QStringLiteral("需要打印所有部门的考勤明细表吗？");
const QString kPrinted = QStringLiteral("考勤明细表已经打印完毕!!!");

// The daily report on the fixed daily table, which holds minutes: the weeks over New Year of the report
// seed (美发部 5, 美容部 6 and 后勤部 1 staff on 2024-01-02).
class FixedDailyReportWindowTest : public test::DailyReportWindowFixture {
protected:
    FixedDailyReportWindowTest() : DailyReportWindowFixture(TableSet::Fixed) {}

    /// Prints with the questions answered in turn, into a PDF; its pages' texts.
    QStringList print(w_r_kq_rbb* w, const QList<std::pair<int, QString>>& answers, const char* name) {
        for (const auto& [answer, question] : answers) messages->answer(answer, question);
        files->answer(file(name));
        w->cb_p->triggerClicked();
        QStringList pages;
        for (int p = 1; p <= test::pdfPages(file(name)); ++p)
            pages << test::pdfText(file(name), p).simplified();
        return pages;
    }

    /// The window from its menu, showing the detail sheet of 2024-01-02 (12 rows) at 4 rows a page.
    w_r_kq_rbb* openDetailOfFourAPage() {
        setting("RS_BBHS", "4");
        w_r_kq_rbb* w = openReport();
        if (!w) return nullptr;
        period(w, "2024.01.02", "2024.01.02");
        show(w, "日报表");
        return w;
    }
};

TEST_F(FixedDailyReportWindowTest, OpensFromTheLastAttendanceItemWithThreeKindsAndItsPageLength) {
    const struct {
        const char* stored;  // nullptr: no row
        int lines;
    } cases[] = {{nullptr, 40}, {"0", 40}, {"", 40}, {"25", 25}};
    for (const auto& c : cases) {
        if (c.stored)
            setting("RS_BBHS", c.stored);
        else
            clearSetting("RS_BBHS");
        w_r_kq_rbb* w = openReport();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->ii_lines, c.lines) << (c.stored ? c.stored : "none");
        closeWindow("w_r_kq_rbb1");
    }
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->className(), "w_r_kq_rbb1");
    EXPECT_EQ(w->windowTitle(), "美发店管理系统 --- [职员考勤日报表(固定表)]");
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->is_jsrq, "20240505");
    EXPECT_EQ(w->ddlb_bb->text(), "日报表");
    EXPECT_EQ(w->ddlb_bb->totalItems(), 3);
    EXPECT_FALSE(w->em_sl1) << "no hour range";
    EXPECT_EQ(w->ddlb_bm->text(3), "[0102] 美容部");
    EXPECT_EQ(w->dw_6->rowCount(), 0) << "no query on opening";
    EXPECT_TRUE(w->st_sl->text().isEmpty());
    EXPECT_FALSE(session->sqlca.tableExists("kq_rr2024"));

    // The item follows the fixed punch collection at the end of the attendance menu (later items are
    // appended after it); its rights row follows the others.
    const MenuItem bar = *createMenu(kMenuFull);
    const MenuItem* attendance = nullptr;
    for (const MenuItem& m : bar.items)
        if (m.name == u"m_mf_k") attendance = &m;
    ASSERT_TRUE(attendance);
    qsizetype at = 0;
    while (at < attendance->items.size() && attendance->items[at].name != u"m_mf_k_q") ++at;
    ASSERT_TRUE(at > 0 && at < attendance->items.size());
    EXPECT_EQ(attendance->items[at - 1].name, "m_mf_k_p");
    auto& sqlca = session->sqlca;
    ASSERT_EQ(writeMenuRights(sqlca, "07", "L", bar, {}).outcome, MenuRightsWrite::Outcome::Written);
    Values row;
    ASSERT_EQ(sqlca.selectInto("SELECT cdmc, cdcs, cdqx FROM xt_yhqx WHERE yhbh = '07' AND ywmc = 'm_mf_k_q'",
                               {}, row),
              0);
    EXPECT_EQ(row[0].toString(), "[Q]_考勤日报表(固定表)");
    EXPECT_EQ(row[1].toString(), "1");
    EXPECT_EQ(row[2].toString(), "0");
    const Value before =
        *sqlca.selectValue("SELECT cdbh FROM xt_yhqx WHERE yhbh = '07' AND ywmc = 'm_mf_k_p'");
    const Value after =
        *sqlca.selectValue("SELECT cdbh FROM xt_yhqx WHERE yhbh = '07' AND ywmc = 'm_mf_k_q'");
    EXPECT_LT(before.toString(), after.toString());
}

TEST_F(FixedDailyReportWindowTest, TheThreeKindsReadTheFixedTableOverNewYear) {
    session->gs_gsmc = QStringLiteral("丽人发廊");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2023.12.25", "2024.01.05");

    show(w, "数据表");
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_7->dataObject(), "r_kq_kqrb");
    EXPECT_EQ(w->st_sl->text(), "93") << "both years' days from the one table";
    EXPECT_EQ(w->dw_7->text("t_kqmc"), "2023年12月25日 至 2024年01月05日考勤结果");
    EXPECT_EQ(w->dw_7->text("c_xj_t"), "休加");
    EXPECT_EQ(w->dw_7->text("c_jj_t"), "节加");
    const long late = w->dw_7->find("ygbh = '1001' and kqrq = '20240102'", {}, 1, 93);
    ASSERT_GT(late, 0);
    EXPECT_EQ(w->dw_7->getItemString(late, "c_cq"), "8") << "480 minutes";
    EXPECT_EQ(w->dw_7->getItemString(late, "c_cdzt"), "10") << "600 minutes";

    show(w, "日报表");
    EXPECT_EQ(w->dw_6->dataObject(), "r_kq_rbb1");
    EXPECT_EQ(w->dw_6->rowCount(), 93);
    EXPECT_EQ(w->dw_6->document()->pageCount(), 3) << "40 rows a page";
    EXPECT_EQ(w->dw_6->text("t_kqmc"), "职工考勤明细表");
    EXPECT_EQ(w->dw_6->text("t_rq"), "2023.12.25---2024.01.05");
    EXPECT_EQ(w->ii_print, 0);

    show(w, "周报表");
    EXPECT_EQ(w->dw_6->dataObject(), "r_kq_rbb2");
    EXPECT_EQ(w->dw_6->text("t_gsmc"), "丽人发廊");
    EXPECT_FALSE(w->dw_7->isVisibleTo(w));
    EXPECT_EQ(w->dw_7->rowCount(), 93) << "the data sheet keeps its rows while hidden";

    // The item and the department narrow; a name replaces the department.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到')");
    closeWindow("w_r_kq_rbb1");
    w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.03");
    w->ddlb_xm->setText("[06] 迟到");
    w->ddlb_xm_selectionchanged();
    EXPECT_EQ(w->st_sl->text(), "2") << "the late in slots 1 to 6; not 李四's in slot 7";
    w->ddlb_bm->setText("[0101] 美发部");
    w->ddlb_bm_selectionchanged();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->getItemString(1, "ygxm"), "张三");
    w->sle_xm->setText("美容");
    w->sle_xm_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->getItemString(1, "ygxm"), "美容2");
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(FixedDailyReportWindowTest, TheDetailSheetPrintsWithEachDepartmentOnPagesOfItsOwn) {
    w_r_kq_rbb* w = openDetailOfFourAPage();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_6->rowCount(), 12);

    // As it stands: 12 rows at 4 a page.
    QStringList pages = print(w, {{2, kByDepartment}}, "plain.pdf");
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(messages->last()->text, kPrinted);
    EXPECT_EQ(w->ii_print, 0);
    EXPECT_EQ(w->dw_6->rowCount(), 12);

    // By department: 美发部 5 rows on pages 1-2, 美容部 6 on pages 3-4, 后勤部 on page 5.
    pages = print(w, {{1, kByDepartment}}, "departments.pdf");
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(w->ii_print, 1);
    EXPECT_EQ(w->dw_6->rowCount(), 17) << "3 and 2 filler rows";
    for (int p : {0, 1}) EXPECT_TRUE(pages[p].contains("部门: 美发部")) << pages[p].toStdString();
    for (int p : {2, 3}) EXPECT_TRUE(pages[p].contains("部门: 美容部")) << pages[p].toStdString();
    EXPECT_TRUE(pages[4].contains("部门: 后勤部"));
    EXPECT_TRUE(pages[1].contains("钱十二") && !pages[1].contains("美容"));
    EXPECT_TRUE(pages[0].contains("02日考勤明细表") || pages[0].contains("01月02日考勤明细表"));
    EXPECT_TRUE(pages[4].contains("页码:5/5"));
    // Each department's sheet closes with the number of its own rows (filler rows are no records); the sheet
    // has no total of every department.
    const char* const totals[] = {nullptr, "记录总数: 5", nullptr, "记录总数: 6", "记录总数: 1"};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(pages[p].count(QStringLiteral("记录总数")), totals[p] ? 1 : 0) << pages[p].toStdString();
        if (totals[p]) {
            EXPECT_TRUE(pages[p].contains(QString::fromUtf8(totals[p]))) << pages[p].toStdString();
        }
    }
    EXPECT_EQ(w->dw_6->getItemString(1, "bz"), "记录数:5");
    EXPECT_EQ(w->dw_6->getItemString(6, "rylsh"), "999999");

    // Again: one question, the same rows, nothing added.
    pages = print(w, {{1, kAgain}}, "again.pdf");
    EXPECT_EQ(pages.size(), 5);
    EXPECT_EQ(w->dw_6->rowCount(), 17);
    messages->answer(2, kAgain);
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->text, kAgain);

    // A PDF that cannot be written says why and keeps the layout.
    messages->answer(1, kAgain);
    files->answer(file("no/such/folder/x.pdf"));
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->title, "系统提示");
    EXPECT_EQ(messages->last()->text, "文件保存失败!!!\n文件 " + file("no/such/folder/x.pdf") +
                                          " 无法写入：No such file or directory!!!");
    EXPECT_EQ(w->ii_print, 1);

    // A new query lays out afresh.
    w->wf_dw_find();
    EXPECT_EQ(w->ii_print, 0);
    EXPECT_EQ(w->dw_6->rowCount(), 12);

    // Narrowed to the staff of 美容部, whose department's count of the day is 6: the rows printed count.
    w->sle_xm->setText(QStringLiteral("美容"));
    w->sle_xm_modified();
    const long beauty = w->dw_6->rowCount();
    ASSERT_GT(beauty, 1);
    pages = print(w, {{1, kByDepartment}}, "narrowed.pdf");
    ASSERT_GE(pages.size(), 1);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("记录总数: %1").arg(beauty)))
        << pages.last().toStdString();
}

// Printed as it stands, a page holding rows of several departments heads each further department's rows
// with its own name; laid out by department, every page names its one department once.
TEST_F(FixedDailyReportWindowTest, TheListAsItStandsHeadsEachDepartmentsRowsOnThePage) {
    w_r_kq_rbb* w = openDetailOfFourAPage();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_6->rowCount(), 12);

    // 美发部 rows 1-5, 美容部 6-11, 后勤部 12, at 4 a page.
    QStringList pages = print(w, {{2, kByDepartment}}, "plain.pdf");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(w->dw_6->rowCount(), 12);
    const struct {
        int page;
        QStringList inOrder;  // headings and names, in this order on the page
    } cases[] = {
        {0, {"部门: 美发部", "张三", "李四", "王五", "赵六"}},
        {1, {"部门: 美发部", "钱十二", "部门: 美容部", "美容1", "美容2", "美容3"}},
        {2, {"部门: 美容部", "美容4", "美容6", "部门: 后勤部", "欧'文"}},
    };
    for (const auto& c : cases) {
        const QString& text = pages[c.page];
        qsizetype at = -1;
        for (const QString& part : c.inOrder) {
            const qsizetype next = text.indexOf(part, at + 1);
            EXPECT_GT(next, at) << part.toStdString() << " on page " << c.page + 1 << ": "
                                << text.toStdString();
            at = std::max(at, next);
        }
        const auto heads = std::count_if(c.inOrder.cbegin(), c.inOrder.cend(),
                                         [](const QString& part) { return part.startsWith(u"部门:"); });
        EXPECT_EQ(text.count(QStringLiteral("部门:")), heads) << text.toStdString();
    }
    EXPECT_TRUE(pages[2].contains("记录总数: 12"));

    // Laid out by department: five pages, each headed by its department alone; filler rows start none.
    pages = print(w, {{1, kByDepartment}}, "departments.pdf");
    ASSERT_EQ(pages.size(), 5);
    ASSERT_EQ(w->dw_6->rowCount(), 17);
    const char* const heads[] = {"美发部", "美发部", "美容部", "美容部", "后勤部"};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(pages[p].count(QStringLiteral("部门:")), 1) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("部门: ") + QString::fromUtf8(heads[p])))
            << pages[p].toStdString();
    }
}

// At the installation's 40 rows a page, a department of 41 rows laid out fills two pages and closes with
// its count on the second: the count takes no row's room, and every page keeps its rows.
TEST_F(FixedDailyReportWindowTest, ADepartmentsCountTakesNoRowsRoomOnItsPage) {
    for (int i = 1; i <= 36; ++i)
        test::insertRow(session->sqlca, "kq_kqrbb",
                        {{"rylsh", QStringLiteral("2%1").arg(i, 5, 10, QLatin1Char('0'))},
                         {"kqrq", "20240102"},
                         {"gsbh", "01"},
                         {"bmbh", "0101"},
                         {"ygbh", QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0'))},
                         {"ygxm", QStringLiteral("新人%1").arg(i)},
                         {"cqsj", 480}});
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ii_lines, 40);
    period(w, "2024.01.02", "2024.01.02");
    show(w, "日报表");
    ASSERT_EQ(w->dw_6->rowCount(), 48);
    const QStringList pages = print(w, {{1, kByDepartment}}, "forty.pdf");
    ASSERT_EQ(pages.size(), 4) << "美发部 two pages, 美容部 and 后勤部 one each";
    EXPECT_FALSE(pages[0].contains(QStringLiteral("记录总数"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("记录总数: 41"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("记录总数: 6"))) << pages[2].toStdString();
    EXPECT_TRUE(pages[3].contains(QStringLiteral("记录总数: 1"))) << pages[3].toStdString();
}

TEST_F(FixedDailyReportWindowTest, AnEmptySheetPrintsEveryDepartmentAndTheOtherKindsAsTheyAre) {
    setting("RS_BBHS", "4");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.02");
    w->sle_xm->setText("无此人");
    w->sle_xm_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 0);

    messages->answer(2, kAll);
    w->cb_p->triggerClicked();
    EXPECT_EQ(w->dw_6->rowCount(), 0) << "declined: nothing read";
    const QStringList pages = print(w, {{1, kAll}}, "all.pdf");
    ASSERT_EQ(pages.size(), 5) << "every department, the name text not applied";
    EXPECT_EQ(messages->last()->text, kPrinted);
    EXPECT_TRUE(pages[2].contains("部门: 美容部"));
    EXPECT_TRUE(pages[0].contains("01月02日考勤明细表"));
    EXPECT_EQ(w->ii_print, 1);

    // A day without rows: nothing printed, and said so before any question.
    period(w, "2024.03.01", "2024.03.01");
    w->wf_dw_find();
    messages->clear();
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有可以打印的数据!!!"});
    // A day of a staff member without a department alone: asked, nothing printed, what was left out said.
    test::insertRow(session->sqlca, "kq_kqrbb",
                    {{"rylsh", "100001"},
                     {"kqrq", "20240301"},
                     {"ygbh", "0101"},
                     {"ygxm", "甲"},
                     {"bmbh", ""},
                     {"cqsj", 480}});
    messages->clear();
    messages->answer(1, kAll);
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{
                  kAll, "没有可以打印的数据!!!",
                  "所选日期内有 1 行考勤明细的职员没有部门 (或其部门已不在部门资料中), 考勤明细表中没有列出; "
                  "部门在 [考勤管理]-[基础资料]-[职员资料] 中设置。\n这些职员是:\n甲(0101): 03.01"}));

    // The weekly sheet asks once; the data sheet does not print.
    period(w, "2024.01.02", "2024.01.03");
    w->sle_xm->clear();
    show(w, "周报表");
    ASSERT_GT(w->dw_6->rowCount(), 0);
    const QStringList weekly = print(w, {{1, QStringLiteral("需要打印的考勤明细表吗？")}}, "weekly.pdf");
    ASSERT_FALSE(weekly.isEmpty());
    EXPECT_TRUE(weekly.join(u' ').contains("合计"));
    show(w, "数据表");
    messages->clear();
    w->cb_p->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty());
}

// The weekly sheet heads its figures as the fixed table holds them, in minutes, on screen and printed;
// the hours beside the exception word are the word's own (a trip's beside 出差, not a stoppage's).
TEST_F(FixedDailyReportWindowTest, TheWeeklySheetHeadsMinutesAndTheExceptionsHoursAreItsOwn) {
    exec("UPDATE kq_kqrbb SET cqsj = 0, ccsj = 480, tgsj = 60 WHERE ygbh = '1001' AND kqrq = '20240103'");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.03");
    w->sle_xm->setText("张三");
    w->sle_xm_modified();
    show(w, "日报表");
    const QString detail = w->dw_6->document()->pageText(0).simplified();
    EXPECT_TRUE(detail.contains("1001 张三 03 08:00 17:00 出差 480")) << detail.toStdString();

    show(w, "周报表");
    const QString shown = w->dw_6->document()->pageText(0).simplified();
    EXPECT_EQ(shown.count("(分)"), 7) << shown.toStdString();  // with 迟到 and 早退
    EXPECT_FALSE(shown.contains("(时)"));
    EXPECT_TRUE(shown.contains("1001 张三 03 08:00 17:00 出差 480"));
    EXPECT_TRUE(shown.contains("合计 480 600 480")) << "the day before, 480 minutes, late 600";
    EXPECT_TRUE(test::keepShot(*w->dw_6, "w_r_kq_rbb1-weekly"));
    const QStringList printed = print(w, {{1, QStringLiteral("需要打印的考勤明细表吗？")}}, "weekly.pdf");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].count("(分)"), 7) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains("(时)"));
}

// The detail sheet prints the exception's minutes: its heading says minutes, on screen, printed as shown
// and printed for every department.
TEST_F(FixedDailyReportWindowTest, TheDetailSheetHeadsTheExceptionsFigureInMinutes) {
    exec("UPDATE kq_kqrbb SET cqsj = 0, ccsj = 480 WHERE ygbh = '1001' AND kqrq = '20240103'");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->dw_6->document()->pageText(0).simplified().contains("合计 异常 分钟 签名"))
        << "before any query";
    period(w, "2024.01.03", "2024.01.03");
    show(w, "日报表");
    const QString shown = w->dw_6->document()->pageText(0).simplified();
    EXPECT_TRUE(shown.contains("合计 异常 分钟 签名")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("时数"));
    EXPECT_TRUE(shown.contains("1001 张三 03 08:00 17:00 出差 480")) << shown.toStdString();
    const QStringList asShown = print(w, {{2, kByDepartment}}, "shown.pdf");
    ASSERT_FALSE(asShown.isEmpty());
    EXPECT_TRUE(asShown[0].contains("异常 分钟")) << asShown[0].toStdString();
    w->sle_xm->setText("无此人");
    w->sle_xm_modified();
    const QStringList all = print(w, {{1, kAll}}, "all.pdf");
    ASSERT_FALSE(all.isEmpty());
    for (const QString& page : all) {
        EXPECT_TRUE(page.contains("异常 分钟")) << page.toStdString();
        EXPECT_FALSE(page.contains("时数"));
    }
}

TEST_F(FixedDailyReportWindowTest, SavesTheDataSheetOfOneDay) {
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    // Nothing is saved before a query, over several days, or for another kind; each says why.
    w->cb_s->triggerClicked();
    period(w, "2024.01.02", "2024.01.03");
    show(w, "数据表");
    ASSERT_EQ(w->dw_7->rowCount(), 23);
    w->cb_s->triggerClicked();
    show(w, "日报表");
    period(w, "2024.01.02", "2024.01.02");
    w->cb_s->triggerClicked();
    EXPECT_TRUE(files->requests().isEmpty());
    EXPECT_EQ(messages->texts(), (QStringList{"请先选择数据表并查询，再保存!!!",
                                              "数据表按日保存，请将开始日期和结束日期设为同一天!!!",
                                              "请先选择数据表并查询，再保存!!!"}));
    messages->clear();

    show(w, "数据表");
    files->answer(file("day.xlsx"));
    w->cb_s->triggerClicked();
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].title, "选择");
    EXPECT_EQ(files->requests()[0].start, "2024年01月02日考勤结果");
    EXPECT_EQ(w->dw_7->text("t_kqmc"), "2024年01月02日考勤结果");
    XlsxReader book;
    ASSERT_TRUE(book.open(file("day.xlsx"))) << book.error().toStdString();
    const QString sheet = book.sheetNames().first();
    EXPECT_EQ(book.cell(sheet, 1, 1), "2024年01月02日考勤结果");
    EXPECT_EQ(book.cell(sheet, 2, 6), "出勤");
    EXPECT_EQ(book.cell(sheet, 3, 3), "1001");
    EXPECT_EQ(book.cell(sheet, 3, 6), "8");
    EXPECT_EQ(book.cell(sheet, 3, 8), "10");
    // Hours are figures a SUM adds; the staff number stays text.
    EXPECT_TRUE(book.isNumber(sheet, 3, 6));
    EXPECT_TRUE(book.isNumber(sheet, 3, 8));
    EXPECT_FALSE(book.isNumber(sheet, 3, 3));
    EXPECT_EQ(book.cells(sheet).size(), 14) << "title, headings and the day's 12 rows";
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_TRUE(messages->last()->text.contains("day.xlsx")) << "the file written is told";

    // A cancelled dialog writes nothing; the title is set all the same.
    w->dw_7->setText("t_kqmc", "");
    files->cancel();
    w->cb_s->triggerClicked();
    EXPECT_EQ(w->dw_7->text("t_kqmc"), "2024年01月02日考勤结果");
    EXPECT_EQ(files->requests().size(), 2);
    EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(FixedDailyReportWindowTest, FitsTheFrameAt1366x768AndClosesOnEsc) { fitsTheFrameAndClosesOnEsc(); }

}  // namespace
