#include "attendance/daily/report_window.h"
#include "base/reports/w_kq_dyxx.h"
#include "frontdesk/app/install_files.h"
#include "frontdesk/app/qt_translations.h"
#include "frontdesk/frame/dashboard.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_grid.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace pelmo;

namespace {

class DailyReportWindowTest : public test::DailyReportWindowFixture {
protected:
    DailyReportWindowTest() : DailyReportWindowFixture(TableSet::Yearly) {}

    static QString pages(DataView* dw) {
        const auto doc = dw->document();
        QStringList out;
        for (int i = 0; i < doc->pageCount(); ++i) out << doc->pageText(i);
        return out.join(QStringLiteral("\n----\n"));
    }
    /// The list read again and exported: the export stops on 王五's one day over 8 hours, which the grid
    /// keeps alone.
    void expectExportStoppedOnWangWu(w_r_kq_rbb* w) {
        w->wf_dw_find();
        w->cb_s->triggerClicked();
        EXPECT_EQ(messages->last()->text,
                  "存在考勤时间超过８小时的考勤记录，请检查!!!\n共 1 条记录超过８小时。");
        ASSERT_EQ(w->dw_7->rowCount(), 1);
        EXPECT_EQ(w->dw_7->getItemString(1, "ygxm"), "王五");
    }
    /// The printer dialog answers paper and pages (none: cancelled).
    void printerDialog(const QString& paper, const QString& from = "1", const QString& to = "999999") {
        whenOpened("w_kq_dyxx", [=](Window& win) {
            auto& d = static_cast<w_kq_dyxx&>(win);
            if (paper.isEmpty()) {
                d.cb_3_clicked();
                return;
            }
            d.ddlb_xm->setText(paper);
            d.em_ks->setText(from);
            d.em_js->setText(to);
            d.cb_1_clicked();
        });
    }
};

TEST_F(DailyReportWindowTest, OpensFromItsMenuItemAndItsCellOnYesterdayWithoutAReport) {
    setting("XT_QDHS", "0");
    setting("XT_BDHS", "25");
    clearSetting("XT_A4HS");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "美发店管理系统 --- [职员考勤日报表]");
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.05");
    EXPECT_EQ(w->is_ksrq, "20240505");
    EXPECT_EQ(w->is_jsrq, "20240505");
    EXPECT_EQ(w->ddlb_bb->text(), "日报表");
    EXPECT_EQ(w->ddlb_bm->totalItems(), 4);
    EXPECT_EQ(w->ddlb_bm->text(2), "[0101] 美发部");
    EXPECT_EQ((std::tuple{w->ii_qds, w->ii_bds, w->ii_a4}), (std::tuple{40, 25, 42}));
    EXPECT_EQ(w->is_excel, "0");
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_TRUE(w->st_sl->text().isEmpty());
    closeWindow("w_r_kq_rbb");

    // The dashboard's cell opens the same window.
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
    ASSERT_TRUE(frame);
    QToolButton* cell = frame->dashboard()->cell("m_mf_k_c");
    ASSERT_TRUE(cell && cell->isEnabled());
    cell->click();
    test::processEvents();
    EXPECT_TRUE(registry->window("w_r_kq_rbb"));
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(DailyReportWindowTest, EachKindShowsItsSheetWithItsHeadings) {
    session->gs_gsmc = QStringLiteral("丽人发廊");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2023.12.25", "2024.01.05");

    show(w, "数据表");
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_7->rowCount(), 93) << "both years' days";
    EXPECT_EQ(w->st_sl->text(), "93");
    EXPECT_EQ(w->dw_7->text("t_kqmc"), "2023年12月25日 至 2024年01月05日考勤结果");
    EXPECT_EQ(w->dw_7->text("xxjb_t"), "节加");
    EXPECT_EQ(w->dw_7->text("jrjb_t"), "休加");
    // The title stands over every column of the sheet.
    auto* heading = w->dw_7->findChild<DataViewHeader*>();
    ASSERT_TRUE(heading);
    const int last = heading->logicalIndex(heading->count() - 1);
    for (int column : {heading->logicalIndex(0), last})
        EXPECT_EQ(heading->objectAt(QPoint(heading->sectionViewportPosition(column) + 2, 2)), "t_kqmc")
            << column;
    // And it is painted there, in the part of the heading in sight.
    const QImage painted = heading->grab().toImage();
    bool ink = false;
    for (int y = 0; y < painted.height() / 2 && !ink; ++y)
        for (int x = 0; x < painted.width() && !ink; ++x) ink = qGray(painted.pixel(x, y)) < 96;
    EXPECT_TRUE(ink) << "the title's text shows above the headings";

    show(w, "日报表");
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_6->dataObject(), "r_kq_rbb1");
    const QString detail = pages(w->dw_6);
    EXPECT_EQ(w->dw_6->document()->pageCount(), 3) << "40 rows a page on screen";
    EXPECT_TRUE(detail.contains("职工考勤明细表"));
    EXPECT_TRUE(detail.contains("日期: 2023.12.25---2024.01.05"));
    EXPECT_TRUE(detail.contains("页码:1/3"));
    EXPECT_TRUE(detail.contains("页码:3/3"));
    EXPECT_TRUE(detail.contains("记录总数: 93"));
    EXPECT_TRUE(detail.contains("1012 王五 30 8 2 08:00 17:00 10")) << detail.toStdString();
    EXPECT_TRUE(detail.contains("1004 钱十二 04 4 08:00 17:00 4 病假 4"));
    EXPECT_TRUE(detail.contains("3001 欧'文 02 8 08:00 17:00 8 出差 8")) << "a trip shows its hours";

    show(w, "周报表");
    EXPECT_EQ(w->dw_6->dataObject(), "r_kq_rbb2");
    const QString weekly = pages(w->dw_6);
    EXPECT_TRUE(weekly.contains("丽人发廊"));
    EXPECT_EQ(weekly.count("(时)"), 5 * w->dw_6->document()->pageCount()) << "figures in hours";
    EXPECT_TRUE(weekly.contains("合计 80 10 80")) << "张三: ten days and his late minutes";
    EXPECT_TRUE(weekly.contains("合计 80 2 82")) << "王五's overtime";

    // The hours sheet with the department as its heading; its hour range filters what it holds.
    w->ddlb_bm->setText("[0101] 美发部");
    w->ddlb_bm_selectionchanged();
    show(w, "工时表");
    EXPECT_EQ(w->dw_6->dataObject(), "r_kq_rbb3");
    EXPECT_EQ(w->dw_6->rowCount(), 5);
    EXPECT_EQ(w->dw_6->text("t_bm"), "美发部");
    EXPECT_EQ(w->dw_6->text("t_kqmc"), "职工工时统计表");
    EXPECT_TRUE(pages(w->dw_6).contains("合计 10 0 0 388 5 393")) << pages(w->dw_6).toStdString();
    w->em_sl1->setText("80");
    w->em_sl_modified();
    EXPECT_EQ(w->dw_6->rowCount(), 3);
    EXPECT_EQ(w->st_sl->text(), "5") << "the count of the last refresh";
    w->wf_dw_find();
    EXPECT_EQ(w->st_sl->text(), "3") << "the range stays in force";
    w->em_sl1->setText("");
    w->em_sl2->setText("76");
    w->em_sl_modified();
    EXPECT_EQ(w->dw_6->rowCount(), 2);
    // Another kind leaves the sheet alone until the next refresh.
    w->ddlb_bb->setText("数据表");
    w->em_sl2->setText("");
    w->em_sl_modified();
    EXPECT_EQ(w->dw_6->rowCount(), 2);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(DailyReportWindowTest, TheItemTheNameAndTheQueryNarrowTheReport) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('01', '正常上班'), ('06', '迟到')");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ddlb_xm->totalItems(), 3);
    period(w, "2024.01.02", "2024.01.02");
    w->ddlb_bb->setText("数据表");
    w->ddlb_xm->setText("[06] 迟到");
    w->ddlb_xm_selectionchanged();
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    w->ddlb_bm->setText("[0102] 美容部");
    w->ddlb_bm_selectionchanged();
    EXPECT_EQ(w->is_bmmc, "美容部");
    ASSERT_EQ(w->dw_7->rowCount(), 1);
    EXPECT_EQ(w->dw_7->getItemString(1, "ygxm"), "美容2");
    w->sle_xm->setText("张");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_7->rowCount(), 1) << "the text replaces the department; the item still counts";
    EXPECT_EQ(w->dw_7->getItemString(1, "ygxm"), "张三");
    w->ddlb_xm->setText("");
    w->ddlb_xm_selectionchanged();
    EXPECT_EQ(w->st_sl->text(), "1");
}

TEST_F(DailyReportWindowTest, DepartmentsPrintInOnePageNumberingWithinTheChosenPages) {
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2023.12.25", "2024.01.05");

    // The whole run: 50, 42 and 1 rows at 42 a page start on pages 1, 3 and 4.
    messages->answer(1, "需要打印所有部门的考勤明细表吗？");
    printerDialog("A4");
    files->answer(file("all.pdf"));
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->text, "考勤明细表已经打印完毕!!!");
    // The file is offered under the report's title and period, not the day it is saved.
    EXPECT_EQ(files->requests().last().start, "考勤日报表_20231225-20240105.pdf");
    ASSERT_EQ(test::pdfPages(file("all.pdf")), 4);
    const QStringList labels{"页码:1/4", "页码:2/4", "页码:3/4", "页码:4/4"};
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(test::pdfText(file("all.pdf"), p).contains(labels[p - 1])) << p;
    EXPECT_TRUE(test::pdfText(file("all.pdf"), 1).simplified().contains("部门: 美发部"));
    EXPECT_TRUE(test::pdfText(file("all.pdf"), 2).contains("记录总数: 50"));
    EXPECT_TRUE(test::pdfText(file("all.pdf"), 3).simplified().contains("部门: 美容部"));
    EXPECT_TRUE(test::pdfText(file("all.pdf"), 4).contains("欧'文"));

    // The sheet on screen prints one department's pages; none chosen: said so, nothing asked or printed.
    ASSERT_GT(w->dw_6->rowCount(), 0);
    messages->clear();
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先在[部门]中选择要打印考勤日报表的部门!!!"});

    // Pages 2 to 3: exactly those. (The sheet on screen holds the last department printed, which a click
    // prints alone: an empty report prints all.)
    w->sle_xm->setText("无此人");
    w->sle_xm_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 0);
    messages->answer(1, "需要打印所有部门的考勤明细表吗？");
    printerDialog("A4", "2", "3");
    files->answer(file("range.pdf"));
    w->cb_p->triggerClicked();
    ASSERT_EQ(test::pdfPages(file("range.pdf")), 2);
    EXPECT_TRUE(test::pdfText(file("range.pdf"), 1).contains("页码:2/4"));
    EXPECT_TRUE(test::pdfText(file("range.pdf"), 2).contains("页码:3/4"));
    EXPECT_TRUE(test::pdfText(file("range.pdf"), 2).contains("美容部"));

    // One department: its sheet holds its pages of the whole numbering (20 rows a page on 半刀).
    EXPECT_EQ(w->dw_6->rowCount(), 42) << "the last sheet printed";
    w->sle_xm->clear();
    w->ddlb_bm->setText("[0102] 美容部");
    w->ddlb_bm_selectionchanged();
    ASSERT_EQ(w->dw_6->rowCount(), 42);
    messages->answer(1, "需要打印美容部的考勤日报表吗？");
    printerDialog("半刀");
    files->answer(file("one.pdf"));
    w->cb_p->triggerClicked();
    ASSERT_EQ(test::pdfPages(file("one.pdf")), 3);
    EXPECT_TRUE(test::pdfText(file("one.pdf"), 1).contains("页码:4/7"));
    EXPECT_TRUE(test::pdfText(file("one.pdf"), 3).contains("页码:6/7"));
    EXPECT_FALSE(test::pdfText(file("one.pdf")).contains("美发部"));

    // Declined, cancelled in the dialog, or nothing within the pages: nothing printed.
    messages->answer(2, "需要打印美容部的考勤日报表吗？");
    w->cb_p->triggerClicked();
    messages->answer(1, "需要打印美容部的考勤日报表吗？");
    printerDialog("");
    w->cb_p->triggerClicked();
    messages->answer(1, "需要打印美容部的考勤日报表吗？");
    printerDialog("A4", "4", "9");
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->text, "所选页码内没有考勤明细，没有打印!!!");
    // A PDF that cannot be written says why.
    messages->answer(1, "需要打印美容部的考勤日报表吗？");
    printerDialog("A4");
    files->answer(file("no/such/folder/x.pdf"));
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->title, "系统提示");
    EXPECT_EQ(messages->last()->text, "文件保存失败!!!\n文件 " + file("no/such/folder/x.pdf") +
                                          " 无法写入：No such file or directory!!!");
}

// A day of four daily rows, two of staff without a department and one of a department no longer kept:
// the sheets that list a row with its department's name say how many rows they leave out and where the
// department is set, and so does printing every department; the hours sheet lists every staff member.
TEST_F(DailyReportWindowTest, ADayOfStaffWithoutADepartmentSaysWhatTheSheetsLeaveOut) {
    const struct {
        const char *rylsh, *ygbh, *ygxm, *bmbh;
    } rows[] = {{"100001", "0101", "甲", ""},
                {"100002", "0102", "乙", ""},
                {"100003", "0103", "丙", "0101"},
                {"100004", "0104", "丁", "0109"}};
    for (const auto& r : rows)
        test::insertRow(session->sqlca, "kq_rr2024",
                        {{"rylsh", r.rylsh},
                         {"kqrq", "20240504"},
                         {"ygbh", r.ygbh},
                         {"ygxm", r.ygxm},
                         {"gsbh", "01"},
                         {"bmbh", r.bmbh},
                         {"cqsj", 8},
                         {"kgsj", 0},
                         {"jbsj", 0}});
    const QString leftOut = QStringLiteral(
        "所选日期内有 3 行考勤明细的职员没有部门 (或其部门已不在部门资料中), 考勤明细表中没有列出; 部门在 "
        "[考勤管理]-[基础资料]-[职员资料] 中设置。\n这些职员是:\n甲(0101): 05.04\n乙(0102): 05.04\n丁(0104): "
        "05.04");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.05.04", "2024.05.04");
    for (const char* kind : {"日报表", "周报表", "数据表"}) {
        SCOPED_TRACE(kind);
        messages->clear();
        show(w, kind);
        EXPECT_EQ(w->st_sl->text(), "1");
        EXPECT_EQ(messages->texts(), QStringList{leftOut});
    }
    messages->clear();
    show(w, "工时表");
    EXPECT_EQ(w->st_sl->text(), "4");
    EXPECT_EQ(messages->texts(), QStringList());

    show(w, "日报表");
    w->sle_xm->setText("无此人");
    w->sle_xm_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 0);
    messages->clear();
    messages->answer(1, "需要打印所有部门的考勤明细表吗？");
    printerDialog("A4");
    files->answer(file("day.pdf"));
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts().value(0), "需要打印所有部门的考勤明细表吗？");
    EXPECT_EQ(messages->last()->text, "考勤明细表已经打印完毕!!!\n" + leftOut);
    EXPECT_TRUE(test::pdfText(file("day.pdf")).contains("丙"));

    // A day without any daily row: nothing to print, said before any question.
    w->sle_xm->clear();
    period(w, "2024.05.05", "2024.05.05");
    show(w, "日报表");
    messages->clear();
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有可以打印的数据!!!"});
    // Staff without a department alone are still something to print: the question comes.
    exec("UPDATE kq_rr2024 SET kqrq = '20240505' WHERE bmbh = ''");
    show(w, "日报表");
    messages->clear();
    messages->answer(2, "需要打印所有部门的考勤明细表吗？");
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"需要打印所有部门的考勤明细表吗？"});
}

TEST_F(DailyReportWindowTest, TheWeeklyAndHoursSheetsPrintAsTheyStand) {
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.01", "2024.01.05");
    show(w, "工时表");
    messages->answer(2, "需要打印的考勤明细表吗？");
    w->cb_p->triggerClicked();
    messages->answer(1, "需要打印的考勤明细表吗？");
    files->answer(file("hours.pdf"));
    w->cb_p->triggerClicked();
    EXPECT_EQ(messages->last()->text, "考勤明细表已经打印完毕!!!");
    const QString pdf = test::pdfText(file("hours.pdf"));
    EXPECT_TRUE(pdf.contains("职工工时统计表")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("钱十二"));
    show(w, "数据表");
    messages->clear();
    w->cb_p->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty()) << "the data sheet does not print";
}

TEST_F(DailyReportWindowTest, TheDataSheetIsExportedToAFileOrIntoTheTemplate) {
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.04", "2024.01.05");
    show(w, "数据表");
    ASSERT_EQ(w->dw_7->rowCount(), 22);
    const QString title = "2024年01月04日 至 2024年01月05日考勤结果";
    EXPECT_EQ(w->dw_7->text("t_kqmc"), title);
    files->answer(file("plain.xlsx"));
    w->cb_s->triggerClicked();
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].start, "20240105");
    EXPECT_EQ(w->dw_7->text("t_kqmc"), title) << "the whole period stays in the title";
    XlsxReader plain;
    ASSERT_TRUE(plain.open(file("plain.xlsx"))) << plain.error().toStdString();
    const auto sheet = plain.cells(plain.sheetNames().first());
    EXPECT_EQ(sheet.size(), 24) << "two heading rows and the 22 days";
    EXPECT_EQ(plain.cell(plain.sheetNames().first(), 1, 1), title);

    // Into the template workbook of the working folder.
    setting("RS_EXCEL", "1");
    closeWindow("w_r_kq_rbb");
    w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.04", "2024.01.05");
    show(w, "数据表");
    w->cb_s->triggerClicked();
    EXPECT_EQ(messages->last()->text, "模板文件不存在，不能导出数据!!!");
    QString error;
    ASSERT_TRUE(installFiles(db->dir(), nullptr, &error)) << error.toStdString();
    files->answer(file("20240105.xlsx"));
    w->cb_s->triggerClicked();
    EXPECT_EQ(messages->last()->text, "数据已经导出完毕!!!");
    EXPECT_EQ(w->st_sl->text(), "0");
    XlsxReader book;
    ASSERT_TRUE(book.open(file("20240105.xlsx")));
    EXPECT_EQ(book.cell("sheet1", 2, 1), title);
    EXPECT_EQ(book.cell("sheet1", 3, 3), "员工编号");
    EXPECT_EQ(book.cell("sheet1", 5, 3), "1001");
    EXPECT_EQ(book.cell("sheet1", 5, 5), "04");
    EXPECT_FALSE(book.isNumber("sheet1", 5, 5)) << "the day stays as written";
    EXPECT_TRUE(book.isNumber("sheet1", 5, 6))
        << "hours are figures: " << book.cell("sheet1", 5, 6).toStdString();
    EXPECT_EQ(book.cell("sheet1", 26, 4), "美容6");

    // Over two months the 日期 column says the month, on the sheet and in the workbook.
    period(w, "2023.12.31", "2024.01.01");
    w->wf_dw_find();
    EXPECT_EQ(w->dw_7->text("t_kqmc"), "2023年12月31日 至 2024年01月01日考勤结果");
    EXPECT_EQ(w->dw_7->getItemString(1, "c_rq"), "12.31");
    files->answer(file("two months.xlsx"));
    w->cb_s->triggerClicked();
    XlsxReader months;
    ASSERT_TRUE(months.open(file("two months.xlsx")));
    EXPECT_EQ(months.cell("sheet1", 2, 1), "2023年12月31日 至 2024年01月01日考勤结果");
    EXPECT_EQ(months.cell("sheet1", 5, 5), "12.31");
    EXPECT_EQ(months.cell("sheet1", 4 + w->dw_7->rowCount(), 5), "01.01");
    period(w, "2024.01.04", "2024.01.05");

    // A day over 8 hours stops the export; the grid keeps the offending rows.
    exec("UPDATE kq_rr2024 SET qjsj = 2, qjlx = '事假' WHERE rylsh = '000003' AND kqrq = '20240105'");
    expectExportStoppedOnWangWu(w);
}

// A trip outside the periods on a day nobody punched is booked 1 hour attended beside 8 of 旷工 under "0"
// and "1": the day holds more than 8 hours by its trip's hour alone and leaves the window as booked (the
// export stopped on it). One over 8 hours by more than its trip still stops the export.
TEST_F(DailyReportWindowTest, ADayPastEightHoursByItsTripOutsideThePeriodsIsExportedAsBooked) {
    setting("RS_EXCEL", "1");
    QString error;
    ASSERT_TRUE(installFiles(db->dir(), nullptr, &error)) << error.toStdString();
    exec(
        "UPDATE kq_rr2024 SET cqsj = 1, kg = 1, kgsj = 8, kglx = '旷工', cc = 1, ccsj = 1, cclx = '出差' "
        "WHERE rylsh = '000003' AND kqrq = '20240105'");
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.04", "2024.01.05");
    show(w, "数据表");
    files->answer(file("trip.xlsx"));
    w->cb_s->triggerClicked();
    EXPECT_EQ(messages->last()->text, "数据已经导出完毕!!!");
    XlsxReader book;
    ASSERT_TRUE(book.open(file("trip.xlsx"))) << book.error().toStdString();
    int found = 0;
    for (int r = 5; r < 5 + w->dw_7->rowCount(); ++r)
        if (book.cell("sheet1", r, 4) == "王五" && book.cell("sheet1", r, 5) == "05") {
            ++found;
            EXPECT_EQ(book.cell("sheet1", r, 6), "1.0") << "attended as booked";
            EXPECT_EQ(book.cell("sheet1", r, 9), "8.0") << "旷工 as booked";
        }
    EXPECT_EQ(found, 1);

    exec("UPDATE kq_rr2024 SET cqsj = 2 WHERE rylsh = '000003' AND kqrq = '20240105'");
    expectExportStoppedOnWangWu(w);
}

TEST_F(DailyReportWindowTest, AReadThatFailsIsToldOnScreenAndWhenPrinting) {
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.02", "2024.01.02");
    show(w, "日报表");
    ASSERT_GT(w->dw_6->rowCount(), 0);
    // The sheets join the department's name: without it every read fails.
    exec("ALTER TABLE rs_bmzl RENAME COLUMN bmmc TO gone");
    for (const char* kind : {"日报表", "数据表"}) {
        SCOPED_TRACE(kind);
        messages->clear();
        show(w, kind);
        ASSERT_EQ(messages->texts().size(), 1);
        EXPECT_TRUE(messages->texts()[0].startsWith("数据读取失败!!!")) << messages->texts()[0].toStdString();
        EXPECT_EQ(w->st_sl->text(), "读取失败");
    }
    show(w, "日报表");
    ASSERT_EQ(w->dw_6->rowCount(), 0);
    messages->clear();
    messages->answer(1, "需要打印所有部门的考勤明细表吗？");
    printerDialog("A4");
    w->cb_p->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[1].startsWith("考勤明细表读取失败，没有打印!!!"))
        << messages->texts()[1].toStdString();
    exec("ALTER TABLE rs_bmzl RENAME COLUMN gone TO bmmc");

    // Whether the day's table exists, read on a connection the server has ended, is no empty period.
    if (test::backend() != Backend::PostgreSQL) return;
    test::endSession(db->params(), session->sqlca);
    messages->clear();
    show(w, "日报表");
    ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(messages->texts()[0].startsWith("数据读取失败!!!\n与数据库服务器 "))
        << messages->texts()[0].toStdString();
}

// The save dialog, the program's own with Qt's texts in Chinese, heads the size of the files it lists 大小.
TEST_F(DailyReportWindowTest, TheSaveDialogHeadsTheFilesSizeAsTheClerksReadIt) {
    ASSERT_TRUE(installQtTranslations());
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    period(w, "2024.01.04", "2024.01.05");
    show(w, "数据表");
    ASSERT_GT(w->dw_7->rowCount(), 0);
    FileDialogService* scripted = FileDialogService::install(nullptr);  // the real dialog
    QStringList headings;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
            for (int c = 0; c < list->model()->columnCount(); ++c)
                headings << list->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(test::keepShot(*dialog, "save-dialog"));
        dialog->reject();
    });
    poll.start(20);
    w->cb_s->triggerClicked();
    FileDialogService::install(scripted);
    ASSERT_GE(headings.size(), 2) << headings.join(u'|').toStdString();
    EXPECT_EQ(headings[0], "名称");
    EXPECT_EQ(headings[1], "大小");
    EXPECT_FALSE(headings.contains("体积"));
}

// The hour range reads as one phrase: each bound, as wide as its digits, close to its end of the label.
TEST_F(DailyReportWindowTest, TheHourRangeStandsCloseAroundItsLabel) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_r_kq_rbb* w = openReport();
    ASSERT_TRUE(w);
    test::processEvents();
    EXPECT_EQ(w->st_11->text(), "<=大于 工时  小于<=");
    const QRect low = w->em_sl1->geometry(), label = w->st_11->geometry(), high = w->em_sl2->geometry();
    EXPECT_LE(label.left() - low.right(), 4) << "the lower bound before the label";
    EXPECT_LE(high.left() - label.right(), 4) << "the upper bound after it";
    EXPECT_GE(label.left(), low.right());
    EXPECT_GE(high.left(), label.right());
    for (const QRect& bound : {low, high}) {
        EXPECT_EQ(bound.center().y(), label.center().y()) << "on the label's line";
        EXPECT_LT(2 * bound.width(), label.width()) << "a bound of three digits";
    }
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_r_kq_rbb-hour-range"));
}

TEST_F(DailyReportWindowTest, FitsTheFrameAt1366x768AndClosesOnEsc) { fitsTheFrameAndClosesOnEsc(); }

}  // namespace
