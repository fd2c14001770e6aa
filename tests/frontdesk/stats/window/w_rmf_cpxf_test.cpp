// The consumption detail window through the menu, headless, on both backends: opening defaults, the
// query's filters by period, venue, cashier, category, member card and shift, the titles, printing, keys.
#include "support/catalog_window.h"
#include "support/frame_shots.h"
#include "support/pdf_words.h"
#include "frontdesk/stats/stats_seed.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

using namespace pelmo;
using namespace pelmo::test;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class DetailWindow : public CatalogWindowTest {
protected:
    void SetUp() override {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{{}, QString()});
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        CatalogWindowTest::TearDown();
    }
    w_rmf_cpxf* open() {
        w_rmf_cpxf* w = openFromMenu<w_rmf_cpxf>("m_mf_r_5", "w_rmf_cpxf");
        messages->clear();
        return w;
    }
    /// The window showing April's report of one bill, its first day then typed to another.
    w_rmf_cpxf* aprilShown() {
        seedMonth();
        bill("X1", "01", "20240415", "10:00:00", "0101", "0101", 10);
        w_rmf_cpxf* w = open();
        if (!w) return nullptr;
        w->em_rq->setText(QStringLiteral("2024.04.01"));
        w->em_rq1->setText(QStringLiteral("2024.04.30"));
        w->cb_f1_clicked();
        if (w->dw_1->rowCount() < 1) return nullptr;
        w->em_rq->setText(QStringLiteral("2024.05.06"));
        return w;
    }
    // A settled bill of a venue at a moment, taken by a cashier, with one line of a category.
    void bill(const char* cydh, const char* ctbm, const char* jzrq, const char* jzsj, const char* skyh,
              const char* lbbm, int amount, bool archived = false, const char* jzbz = "8",
              const char* hyh = "") {
        StatsSeed s(session->sqlca);
        s.row(archived ? "o_cy_ctxf" : "cy_ctxf", {{"cydh", cydh},
                                                   {"jzdh", cydh},
                                                   {"ctbm", ctbm},
                                                   {"jzrq", jzrq},
                                                   {"jzsj", jzsj},
                                                   {"jzbz", jzbz},
                                                   {"skyh", skyh},
                                                   {"hyh", hyh},
                                                   {"tdh", "T1"}});
        s.row(archived ? "o_cy_cpxf" : "cy_cpxf", {{"cydh", cydh},
                                                   {"xh", "001"},
                                                   {"cpbm", "C01"},
                                                   {"zwmc", "剪发"},
                                                   {"lbbm", lbbm},
                                                   {"rq", jzrq},
                                                   {"sj", jzsj},
                                                   {"xssl", 1},
                                                   {"zkje", amount},
                                                   {"hsmc", "王美"}});
    }
    void seedMonth() {
        StatsSeed s(session->sqlca);
        s.category("0101", "服务");
        s.category("0102", "产品");
        s.item("C01", "剪发", "0101", "按数量", 10);
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '二店')");
        exec("INSERT INTO xt_yhzl (yhbh, yhxm) VALUES ('0101', '收银甲')");
        exec("INSERT INTO xt_yhzl (yhbh, yhxm) VALUES ('0102', '收银乙')");
        bill("D1", "01", "20240501", "06:00:00", "0101", "0101", 10);               // on the start bound: in
        bill("D2", "01", "20240503", "12:00:00", "0102", "0102", 20);               // goods, other cashier
        bill("D3", "01", "20240504", "09:00:00", "0101", "0101", 40, true);         // archived
        bill("D4", "02", "20240505", "10:00:00", "0101", "0101", 80);               // other venue
        bill("D5", "01", "20240507", "06:00:00", "0101", "0101", 160);              // on the end bound: out
        bill("D6", "01", "20240505", "11:00:00", "0101", "0101", 320, false, "0");  // not settled
        bill("D7", "01", "20240506", "15:00:00", "0101", "0101", 640, false, "7", "VIP01");  // signed, card
    }
    Decimal total(w_rmf_cpxf* w) {
        Decimal sum;
        for (long r = 1; r <= w->dw_1->rowCount(); ++r)
            sum += w->dw_1->getItemDecimal(r, QStringLiteral("zkje"));
        return sum;
    }
};

}  // namespace

TEST_F(DetailWindow, OpensOnTheMonthOfTheVenueWithAnEmptyReport) {
    exec("INSERT INTO cy_bcsj (ctbm, bcbh, bcmc, qssj, jssj) VALUES ('01', '01', '早班', '0830', '1400')");
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    // The clock stands at 2024-05-06.
    EXPECT_EQ(w->em_rq->text(), QStringLiteral("2024.05.01"));
    EXPECT_EQ(w->em_rq1->text(), QStringLiteral("2024.05.07"));
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("08:30:00"));
    EXPECT_EQ(w->em_sj1->text(), QStringLiteral("08:30:00"));
    EXPECT_EQ(w->ddlb_bc->text(), u("[00] 全日 08:30--08:30"));
    EXPECT_EQ(w->ddlb_bc->totalItems(), 2);
    EXPECT_EQ(w->ddlb_ct->text().left(4), QStringLiteral("[01]"));
    EXPECT_EQ(w->ddlb_sky->text(), QString());
    EXPECT_EQ(w->ddlb_bl->text(), QStringLiteral("100%"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), QString());
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_xfmc")), w->is_ctmc.trimmed() + u("消费明细表"));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DetailWindow, TheQueryNarrowsByPeriodVenueCashierCategoryAndCard) {
    seedMonth();
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    pressKey(vk::F1, 0, w->dw_1);
    // The venue's signed and settled lines from the start bound up to, not including, the end bound, with
    // the archived bill.
    EXPECT_EQ(w->dw_1->rowCount(), 4);
    EXPECT_EQ(total(w), Decimal(710));
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("4"));
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_rq")), u("2024.05.01 06:00:00---2024.05.07 06:00:00"));

    // The cashier; the title names it.
    w->ddlb_sky->setText(u("[0102] 收银乙"));
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(20));
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_bcmc")), u(" 收款员: 收银乙"));
    w->ddlb_sky->setText(QString());

    // The category the lines keep, and the member card.
    w->ddlb_xflb->setText(u("[0101] 服务"));
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(690));
    w->ddlb_xflb->setText(QString());
    w->sle_hm->setText(QStringLiteral(" VIP01 "));
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(640));
    w->sle_hm->setText(QString());

    // Every venue: the empty venue item; the shift list then holds the whole day alone.
    w->ddlb_ct->setText(QString());
    w->ddlb_ct_selectionchanged();
    EXPECT_EQ(w->is_ctbm, QString());
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(790));
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_xfmc")), u("消费明细表"));
    // The other venue alone.
    w->ddlb_ct->setText(w->ddlb_ct->text(w->ddlb_ct->findItem(QStringLiteral("[02]"))));
    w->ddlb_ct_selectionchanged();
    EXPECT_EQ(w->is_ctbm, QStringLiteral("02"));
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(80));
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_xfmc")), u("二店消费明细表"));

    // A start after the end: nothing.
    w->em_rq->setText(QStringLiteral("2024.06.01"));
    w->cb_f1_clicked();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("0"));
}

TEST_F(DetailWindow, AShiftOrTheWholeDayMakesThePeriod) {
    seedMonth();
    exec("INSERT INTO cy_bcsj (ctbm, bcbh, bcmc, qssj, jssj) VALUES ('01', '02', '中班', '0900', '1300')");
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_bc->text(2), u("[02] 中班 09:00--13:00"));
    w->em_rq->setText(QStringLiteral("2024.05.04"));
    w->ddlb_bc->setText(w->ddlb_bc->text(2));
    w->ddlb_bc_modified();
    EXPECT_EQ(w->em_rq1->text(), QStringLiteral("2024.05.04"));
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(w->em_sj1->text(), QStringLiteral("13:00:00"));
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(40)) << "the archived bill settled at 09:00";
    EXPECT_EQ(w->dw_1->text(QStringLiteral("t_bcmc")), u("[ 中班 ]"));

    const struct {
        const char* start;
        const char* end;
    } days[] = {{"2024.01.31", "2024.02.01"},
                {"2024.12.31", "2025.01.01"},
                {"2024.02.28", "2024.02.29"},
                {"2024.02.29", "2024.03.01"},
                {"2023.02.28", "2023.03.01"}};
    for (const auto& d : days) {
        w->em_rq->setText(QString::fromLatin1(d.start));
        w->ddlb_bc->setText(w->ddlb_bc->text(1));
        w->ddlb_bc_modified();
        EXPECT_EQ(w->em_rq1->text(), QString::fromLatin1(d.end)) << d.start;
        EXPECT_EQ(w->em_sj->text(), QStringLiteral("06:00:00"));
        EXPECT_EQ(w->em_sj1->text(), QStringLiteral("06:00:00"));
        EXPECT_EQ(w->is_bcmc, u("[ 全日 ]"));
    }
    // The whole day of the 3rd: only the goods bill.
    w->em_rq->setText(QStringLiteral("2024.05.03"));
    w->ddlb_bc_modified();
    w->cb_f1_clicked();
    EXPECT_EQ(total(w), Decimal(20));
    // The end date typed hands over to the query button.
    w->em_rq1->setText(QStringLiteral("2024.05.31"));
    w->em_rq1_modified();
    EXPECT_EQ(w->is_jsrq, QStringLiteral("20240531"));
}

TEST_F(DetailWindow, PrintsToPdfZoomsAndAsksBeforeLeaving) {
    seedMonth();
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    // An empty report prints nothing, asks nothing and says so.
    w->cb_f6_clicked();
    EXPECT_EQ(messages->texts(), QStringList{u("没有可以打印的数据!!!")});
    EXPECT_TRUE(previews->shown().isEmpty());
    messages->clear();
    w->cb_f1_clicked();
    // The report is shown first; printed from there without a printer it goes to a PDF file, a name
    // typed without ".pdf" gets it, and the operator is told where the file went.
    const QString pdf = QDir(db->dir()).filePath(QStringLiteral("detail.pdf"));
    messages->answer(1, u("确实要打印查询结果吗？"));
    files->answer(QDir(db->dir()).filePath(QStringLiteral("detail")));
    pressKey(vk::F6, 0, w->dw_1);
    processEvents();
    ASSERT_EQ(previews->shown().size(), 1);
    EXPECT_EQ(previews->shown()[0].title, u("消费明细表"));
    ASSERT_FALSE(previews->shown()[0].pages.isEmpty());
    EXPECT_TRUE(previews->shown()[0].pages[0].contains(QStringLiteral("710.00")));
    EXPECT_EQ(previews->shown()[0].result, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(files->requests().last().filter, u("PDF文件 (*.pdf)"));
    // The report's title and the business days it shows: the month so far, whose last business day
    // ends at the next morning's day start.
    EXPECT_EQ(files->requests().last().start, u("消费明细表_20240501-20240506.pdf"));
    EXPECT_EQ(messages->texts().last(), u("报表已保存到文件:\n") + QDir::toNativeSeparators(pdf));
    const auto doc = w->dw_1->document();
    const QStringList crowded = crowdedWords(pdf, *doc);
    EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
    const QString page = doc->pageText(0);
    EXPECT_TRUE(page.contains(u("总    计"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("2024.05.03"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("710.00"))) << page.toStdString();

    w->ddlb_bl->setText(QStringLiteral(" 60%"));
    w->ddlb_bl_selectionchanged();
    EXPECT_EQ(w->dw_1->zoom(), 60);

    messages->answer(2, u("确实需要退出吗？"));
    pressKey(vk::Escape, 0, w->dw_1);
    processEvents();
    EXPECT_NE(registry->window(QStringLiteral("w_rmf_cpxf")), nullptr);
    messages->answer(1, u("确实需要退出吗？"));
    pressKey(vk::Escape, 0, w);
    processEvents();
    EXPECT_EQ(registry->window(QStringLiteral("w_rmf_cpxf")), nullptr);
}

// A report of days gone by, saved now, is offered under the business days the report shows, not the day
// it is saved; what is typed after the query does not rename it.
TEST_F(DetailWindow, APdfIsOfferedUnderTheDaysTheReportShows) {
    w_rmf_cpxf* w = aprilShown();
    ASSERT_NE(w, nullptr);
    messages->answer(1, u("确实要打印查询结果吗？"));
    files->answer(QDir(db->dir()).filePath(QStringLiteral("april.pdf")));
    w->cb_f6_clicked();
    // 04.01 06:00 to 04.30 06:00: the business days 04.01 to 04.29.
    EXPECT_EQ(files->requests().last().start, u("消费明细表_20240401-20240429.pdf"));
    EXPECT_GT(QFileInfo(QDir(db->dir()).filePath(QStringLiteral("april.pdf"))).size(), 1000);
}

// A period is named by the business days it covers (a business day runs from the day start, 06:00, to
// the next one and bears the date it starts on).
TEST_F(DetailWindow, APeriodIsNamedByTheBusinessDaysItCovers) {
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char *from, *fromTime, *to, *toTime, *named;
    } cases[] = {
        {"2026.12.01", "06:00:00", "2026.12.28", "06:00:00", "20261201-20261227"},
        {"2024.05.03", "06:00:00", "2024.05.04", "06:00:00", "20240503"},  // one whole day
        {"2024.05.03", "08:30:00", "2024.05.03", "14:00:00", "20240503"},  // a shift
        {"2024.05.01", "06:00:00", "2024.05.07", "09:00:00", "20240501-20240507"},
        {"2024.05.02", "03:00:00", "2024.05.03", "06:00:00", "20240501-20240502"},  // the night before
        {"2024.05.03", "22:00:00", "2024.05.03", "02:00:00", "20240503"},           // ends before it begins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        w->em_rq->setText(QString::fromLatin1(c.from));
        w->em_sj->setText(QString::fromLatin1(c.fromTime));
        w->em_rq1->setText(QString::fromLatin1(c.to));
        w->em_sj1->setText(QString::fromLatin1(c.toTime));
        w->cb_f1_clicked();
        EXPECT_EQ(w->m_period, QString::fromLatin1(c.named));
    }
}

// The print shows the report first: closed there, nothing is printed and nothing is said; printed from
// it without a printer, the report is offered as a PDF under its title and the business days it shows.
TEST_F(DetailWindow, ThePrintShowsThePreviewFirstAndPrintsFromIt) {
    w_rmf_cpxf* w = aprilShown();
    ASSERT_NE(w, nullptr);
    messages->answer(1, u("确实要打印查询结果吗？"));
    previews->closeIt();
    w->cb_f6_clicked();
    ASSERT_EQ(previews->shown().size(), 1);
    EXPECT_EQ(previews->shown()[0].result, 0);
    EXPECT_TRUE(files->requests().isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{u("确实要打印查询结果吗？")});

    const QString pdf = QDir(db->dir()).filePath(QStringLiteral("preview.pdf"));
    messages->answer(1, u("确实要打印查询结果吗？"));
    previews->printFromIt();
    files->answer(pdf);
    w->cb_f6_clicked();
    ASSERT_EQ(previews->shown().size(), 2);
    EXPECT_EQ(previews->shown()[1].result, 1);
    EXPECT_TRUE(previews->shown()[1].pages.join(u'\n').contains(QStringLiteral("2024.04.15")));
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].start, u("消费明细表_20240401-20240429.pdf"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// A line with every column at its widest prints without a heading or a figure running into another.
TEST_F(DetailWindow, AFullLinePrintsWithoutCrowding) {
    seedMonth();
    bill("MF24050601010009", "01", "20240505", "18:30:00", "0101", "0101", 12888, false, "8",
         "VIP0000000000000001");
    exec(
        "UPDATE cy_cpxf SET zwmc = ?, xssl = 1888, cbdj = 1288.88, xsdj = 1888.88, fwyxm = ?, chrq = ?, "
        "hsmc = ?, ysdh = ?, dwbh = '01' WHERE cydh = ?",
        {u("男士精剪造型护理烫染套餐"), u("欧阳晓晓"), u("司马明明"), u("上官丽丽"),
         QStringLiteral("20240505-0012"), QStringLiteral("MF24050601010009")});
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    w->cb_f1_clicked();
    ASSERT_GT(w->dw_1->rowCount(), 1);
    const QString pdf = QDir(db->dir()).filePath(QStringLiteral("full.pdf"));
    ASSERT_EQ(w->dw_1->saveAsPdf(pdf), 1);
    const QStringList crowded = crowdedWords(pdf, *w->dw_1->document());
    EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
    EXPECT_TRUE(w->dw_1->document()->pageText(0).contains(QStringLiteral("0601010009")));
}

// In the frame at 1366x768 the window opens as wide as its report's page, or as wide as the frame's work
// area where the page is wider: every column, 电脑单号 the last, is in sight without scrolling.
TEST_F(DetailWindow, FitsTheScreenWithAMonthOnIt) {
    seedMonth();
    w_mf_main* frame = showFrameAt1366x768(*registry);
    ASSERT_NE(frame, nullptr);
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    w->cb_f1_clicked();
    processEvents();
    QWidget* host = w->host();
    EXPECT_TRUE(fitsWorkArea(*frame, *w));
    for (QWidget* c :
         QList<QWidget*>{w->cb_f1, w->cb_f6, w->cb_esc, w->ddlb_bl, w->sle_hm, w->ddlb_sky, w->em_sj1}) {
        const QRect r(c->mapTo(host, QPoint(0, 0)), c->size());
        EXPECT_TRUE(host->rect().contains(r)) << c->objectName().toStdString();
    }
    EXPECT_TRUE(showsReportWidth(*frame, *w, *w->dw_1));
    auto* area = w->dw_1->findChild<ReportView*>()->findChild<QScrollArea*>();
    // The last heading ends inside what is shown (the page stands a small gap from the left).
    const auto doc = w->dw_1->document();
    const qreal scale = area->widget()->logicalDpiX() / 72.0;
    qreal right = -1;
    for (const ReportLine& line : doc->page(0).top)
        for (const ReportCell& cell : line.cells)
            if (cell.text == u("电脑单号"))
                right = (doc->setup().margins.left() + cell.x + cell.width) * scale;
    ASSERT_GT(right, 0);
    EXPECT_LE(right + 12, area->viewport()->width());
    EXPECT_TRUE(keepShot(*frame->mainWindow(), QStringLiteral("w_rmf_cpxf")));
}

namespace {

// The preview as the operator meets it (the dialog itself, not the tests' stand-in), in the frame at
// 1366x768: also run on a real X server (a virtual display of that size) and kept as a picture.
class PreviewScreenshot : public DetailWindow {};

/// The print preview dialog on top, once it is there.
QPrintPreviewDialog* previewShown() {
    return qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
}

}  // namespace

TEST_F(PreviewScreenshot, ThePrintOpensThePreviewWhichFitsTheScreenAndSavesThePdf) {
    seedMonth();
    w_mf_main* frame = showFrameAt1366x768(*registry);
    ASSERT_NE(frame, nullptr);
    w_rmf_cpxf* w = open();
    ASSERT_NE(w, nullptr);
    w->cb_f1_clicked();
    ASSERT_GT(w->dw_1->rowCount(), 0);
    processEvents();

    const QString pdf = QDir(db->dir()).filePath(QStringLiteral("from-preview.pdf"));
    messages->answer(1, u("确实要打印查询结果吗？"));
    files->answer(pdf);
    PreviewService* scripted = PreviewService::install(nullptr);  // the real dialog
    int pages = -1;
    QRect shown, screen;
    QString title;
    bool kept = false, printed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPrintPreviewDialog* dialog = previewShown();
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        processEvents();
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) pages = view->pageCount();
        shown = dialog->frameGeometry();
        screen = dialog->screen()->availableGeometry();
        title = dialog->windowTitle();
        kept = keepShot(*dialog, QStringLiteral("print-preview"));
        for (QAction* a : dialog->findChildren<QAction*>())
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                printed = true;
                a->trigger();
                break;
            }
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start(50);
    pressKey(vk::F6, 0, w->dw_1);
    processEvents();
    PreviewService::install(scripted);

    EXPECT_EQ(pages, w->dw_1->document()->pageCount());
    EXPECT_GT(pages, 0);
    EXPECT_EQ(title, u("打印预览 - 消费明细表"));
    EXPECT_TRUE(screen.contains(shown))
        << shown.width() << "x" << shown.height() << " on " << screen.width() << "x" << screen.height();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(printed);
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].start, u("消费明细表_20240501-20240506.pdf"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(messages->texts().last(), u("报表已保存到文件:\n") + QDir::toNativeSeparators(pdf));
    EXPECT_EQ(previewShown(), nullptr) << "the preview closes once printed";
}
