/*
 * Follows reports from retrieved rows to their outputs: the laid-out document, PDF, spreadsheet,
 * screen, preview and printers. The tests share one set of sales rows, and most read the result
 * back as page text or cells and compare it with literal lines. document() lays out what the view
 * holds at that moment, so definitions, texts and rows are set before it is called. Fixed printers
 * and the installed preview service outlive a view, so a test that replaces them puts them back.
 */
#include "fixture.h"
#include "support/pdf_text.h"

#include "runtime/ui/printers.h"
#include "support/pdf_words.h"
#include "runtime/ui/report.h"
#include "runtime/dataview/xlsx.h"

#include <QPrintPreviewWidget>
#include <QFontInfo>
#include <QProcess>
#include <QTimer>
#include <QScrollArea>
#include <QRegularExpression>

using namespace pelmo;
using namespace pelmo::test;

namespace {

// Seeds two departments for 202405: A001 with 100 and A002 with 50.5 in the first, B001 with 1200
// in the second. That gives the subtotals 150.50 and 1,200.00 and the total 1,350.50 that the
// tests expect.
class ReportTest : public DataViewTest {
protected:
    void SetUp() override {
        DataViewTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for again here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        createReportTables();
        exec("INSERT INTO dvw_sale VALUES ('202405', '01', '前台', 'A001', '张三', 100)");
        exec("INSERT INTO dvw_sale VALUES ('202405', '01', '前台', 'A002', '李四', 50.5)");
        exec("INSERT INTO dvw_sale VALUES ('202405', '02', '技术部', 'B001', '王五', 1200)");
        // The only row of another month: 999 showing up in a report for 202405 would mean that the
        // argument did not filter.
        exec("INSERT INTO dvw_sale VALUES ('202404', '02', '技术部', 'B001', '王五', 999)");
        exec("INSERT INTO dvw_line VALUES ('A001', '洗发', 60)");
        exec("INSERT INTO dvw_line VALUES ('A001', '剪发', 40)");
        exec("INSERT INTO dvw_line VALUES ('A002', '烫发', 50.5)");
        exec("INSERT INTO dvw_line VALUES ('B001', '染发', 1200)");
        // A001 gets three days but two item lines, so its nested reports differ in height and the
        // third day stands on a line by itself.
        exec("INSERT INTO dvw_day VALUES ('A001', '20240501', 3)");
        exec("INSERT INTO dvw_day VALUES ('A001', '20240502', 2)");
        exec("INSERT INTO dvw_day VALUES ('A001', '20240503', 1)");
        exec("INSERT INTO dvw_day VALUES ('B001', '20240510', 7)");
    }

    // The line of a page that holds `text`, blanks squeezed.
    static QString lineWith(const QString& page, const QString& text) {
        // Gives the first match only, or a null string when no line holds the text, so a missing
        // line shows up as a failed comparison. Squeezing the blanks makes the result independent
        // of how far apart the columns stand.
        for (const QString& line : page.split(u'\n'))
            if (line.contains(text)) return line.simplified();
        return QString();
    }
};

}  // namespace

TEST_F(ReportTest, GroupsSumsNestedReportsAndPageNumbersPrintToPdf) {
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_TRUE(dv->setText("t_title", "2024年5月业绩表"));
    // Counts the rows of the report itself; the lines of the nested reports are not in the 3.
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    const QString pdf = db->dir() + QStringLiteral("/sales.pdf");
    ASSERT_EQ(dv->saveAsPdf(pdf), 1) << dv->lastError().toStdString();
    ASSERT_EQ(pdfPages(pdf), 2) << "the second department starts a new page";

    const QString one = pdfText(pdf, 1);
    EXPECT_TRUE(one.contains("2024年5月业绩表")) << one.toStdString();
    EXPECT_TRUE(one.contains("月份: 202405"));
    EXPECT_EQ(lineWith(one, "部门:"), "部门: 前台");
    // The nested reports stand side by side on the parent row's lines.
    EXPECT_EQ(lineWith(one, "张三"), "A001 张三 100.00 洗发 60.00 2024.05.01 3");
    EXPECT_EQ(lineWith(one, "剪发"), "剪发 40.00 2024.05.02 2");
    EXPECT_EQ(lineWith(one, "2024.05.03"), "2024.05.03 1");
    EXPECT_EQ(lineWith(one, "李四"), "A002 李四 50.50 烫发 50.50");
    EXPECT_EQ(lineWith(one, "小计"), "小计 150.50");
    EXPECT_EQ(lineWith(one, "页"), "第1页 共2页");
    // B001's row and the grand total belong to the second page, so neither may appear on this one.
    EXPECT_FALSE(one.contains("王五"));
    EXPECT_FALSE(one.contains("合计"));

    const QString two = pdfText(pdf, 2);
    EXPECT_TRUE(two.contains("2024年5月业绩表")) << "the header stands on every page";
    EXPECT_EQ(lineWith(two, "部门:"), "部门: 技术部");
    // The same amount reads 1,200.00 in the parent row and 1200.00 in the nested one, as the two
    // show numbers in different formats.
    EXPECT_EQ(lineWith(two, "王五"), "B001 王五 1,200.00 染发 1200.00 2024.05.10 7");
    EXPECT_EQ(lineWith(two, "小计"), "小计 1,200.00");
    EXPECT_EQ(lineWith(two, "合计"), "合计 1,350.50");
    EXPECT_EQ(lineWith(two, "页"), "第2页 共2页");
    EXPECT_FALSE(two.contains("999"));
}

TEST_F(ReportTest, ReportsPrintInTheFontThatScriptsInstall) {
    // Chosen by name, not by what the font cache offers first: every workstation prints alike, and the
    // font keeps radicals and ideographs apart, so a PDF reads back "月" and never "⽉".
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    auto doc = dv->document();
    // QFontInfo names the font really in use, while the family of a QFont is just the one asked
    // for and would match even where the font is not installed.
    EXPECT_EQ(QFontInfo(doc->font()).family(), "WenQuanYi Micro Hei");
}

TEST_F(ReportTest, GroupsOnAnExpressionAndRowsPerPageWithPageSums) {
    // Grouped on the first letter of the staff number, two rows to a page, the page's sum in the footer.
    auto def = ViewRegistry::instance().find("r_dvw_sales");
    ASSERT_TRUE(def);
    // Changes are made to a copy, so that the registered definition stays as it was loaded.
    auto flat = std::make_shared<ViewDef>(*def);
    flat->name = "r_dvw_flat";
    ReportGroup& g = flat->layout.report.groups[0];
    // "A001" and "A002" both give "A" and so form one group; "B001" gives "B" and starts the next.
    g.by = "left(ygbh, 1)";
    g.newPage = false;
    g.header.items[1].name = "ygbh";  // the group header shows the row's number instead of its department
    // With the group's own page break off, this limit alone splits the pages: A001 and A002 fill
    // the first, B001 goes to the second.
    flat->layout.report.rowsPerPage = 2;
    for (ReportItem& it : flat->layout.report.detail.items)
        if (it.kind == ReportItem::Nested)
            it.view = "none_such";  // a nested view that is missing prints nothing
    // The sum covers the rows of the page it is printed on: 100 + 50.5 gives 150.50 on the first
    // page and 1200.00 on the second, not the report's total.
    flat->layout.report.footer.items[0].expression =
        "'页计 ' + string(sum(je for page), '0.00') + ' 第' + string(page())";
    DataView* dv = makeView("r_dvw_sales");
    dv->setDefinition(flat);
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    auto doc = dv->document();
    ASSERT_EQ(doc->pageCount(), 2);
    const QString one = doc->pageText(0), two = doc->pageText(1);
    EXPECT_TRUE(one.contains("部门: A001\nA001 张三 100.00\nA002 李四 50.50\n小计 150.50\n"))
        << one.toStdString();
    EXPECT_FALSE(one.contains("B001")) << "a group header goes over with the first row under it";
    EXPECT_TRUE(one.contains("页计 150.50 第1")) << one.toStdString();
    EXPECT_TRUE(two.contains("部门: B001\nB001 王五 1,200.00\n小计 1,200.00\n合计 1,350.50"))
        << two.toStdString();
    EXPECT_TRUE(two.contains("页计 1200.00 第2")) << two.toStdString();
}

TEST_F(ReportTest, AReportSavedAsXlsxKeepsItsCellsAndNumbers) {
    DataView* dv = makeView("r_dvw_sales");
    dv->setText("t_title", "五月");
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    const QString path = db->dir() + "/sales.xlsx";
    ASSERT_EQ(dv->saveAs(path, DataStore::SaveAsType::Excel), 1) << dv->lastError().toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.open(path));
    const auto cells = book.cells("");
    EXPECT_EQ(book.cell("", "A1"), "五月");
    EXPECT_EQ(book.cell("", "A2"), "月份: 202405");
    EXPECT_EQ(book.cell("", "A3"), "部门:");
    EXPECT_EQ(book.cell("", "B3"), "前台");
    // The first detail line: the row's fields and the first lines of both nested reports.
    EXPECT_EQ(book.cell("", "A4"), "A001");
    // The cell holds the bare number, not the 100.00 that the page shows; C8 likewise holds 150.5.
    EXPECT_EQ(book.cell("", "C4"), "100") << "a number cell";
    EXPECT_EQ(book.cell("", "D4"), "洗发");
    EXPECT_EQ(book.cell("", "E4"), "60");
    EXPECT_EQ(book.cell("", "F4"), "2024.05.01");
    EXPECT_EQ(book.cell("", "G4"), "3");
    EXPECT_EQ(book.cell("", "D5"), "剪发");
    EXPECT_EQ(book.cell("", "B8"), "小计");
    EXPECT_EQ(book.cell("", "C8"), "150.5");
    // The twelve lines are the title, the month, the first department, three lines for A001 (one
    // for each of its days), one for A002, the subtotal, then the second department, B001, its
    // subtotal and the total.
    EXPECT_EQ(cells.lastKey(), 12) << "the summary is the last line; no page footer in a spreadsheet";
    EXPECT_EQ(book.cell("", "B12"), "合计");
}

TEST_F(ReportTest, GridPrintsAsAListWithItsHeadings) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    dv->setText("t_xm", "项目提成");
    auto doc = dv->document();
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList lines = doc->pageText(0).split(u'\n');
    ASSERT_GE(lines.size(), 5);
    // The headings take two lines, with the name and card number under a shared heading, so the
    // first row of data is lines[2]. The new text of t_xm stands among them.
    EXPECT_EQ(lines[0], "编号 人员 技能属性 折扣 入职日期 职位 在职 项目提成 备注");
    EXPECT_EQ(lines[1], "姓名 工牌号");
    // Stored codes print as the grid shows them: zkl 1 as 打折, position 02 as its name 技师 from
    // dvw_zw, zt 1 as √, and 20230105 with dots. The empty remark adds nothing at the end.
    EXPECT_EQ(lines[2], "0001 张三 001 技师 打折 2023.01.05 技师 √ 10.50");

    PrintOptions wide;
    wide.landscape = true;
    const QString pdf = db->dir() + QStringLiteral("/staff.pdf");
    ASSERT_EQ(dv->saveAsPdf(pdf, wide), 1);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Waits up to 30 seconds for the external pdfinfo tool. If it cannot run, its output is empty
    // and the page size check fails.
    info.waitForFinished(30000);
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    // 842 x 595 points is A4 turned on its side, so the landscape option reached the file.
    EXPECT_TRUE(pages.contains(QRegularExpression("Page size:\\s+842 x 595"))) << pages.toStdString();
    EXPECT_TRUE(pdfText(pdf, 1).contains("张三"));
}

TEST_F(ReportTest, PrintingToAPrinterThatDoesNotExistFailsWithoutTouchingTheDefault) {
    // Fixed lists the printers that exist and names the default one, so the result does not depend
    // on the machine's own printers.
    Printers::setFixed(Printers::Fixed{{"前台打印机"}, "前台打印机"});
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    PrintOptions o;
    o.printer = "仓库打印机";
    o.copies = 2;
    EXPECT_EQ(dv->print(o), -1);
    EXPECT_TRUE(dv->lastError().contains("仓库打印机"));
    EXPECT_EQ(Printers::defaultName(), "前台打印机");
    // Ends the fixed list; without this it would stay in force for tests that run later in the
    // same process.
    Printers::setFixed(std::nullopt);
}

// Texts wider than their columns widen them, taking the room of columns that hold more than their texts;
// where the texts need more than the page, the type is made smaller. In the PDF no word runs into another.
TEST_F(ReportTest, ColumnsMakeRoomForTheirTextsAndSmallerTypeForAWidePage) {
    const struct {
        const char* view;
        bool smallerType;
    } cases[] = {{"r_dvw_tight", false}, {"r_dvw_crowded", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        DataView* dv = makeView(c.view);
        ASSERT_GT(dv->retrieve(), 0);
        const auto doc = dv->document();
        // Type of 9 pixels or more counts as not reduced: r_dvw_tight has to fit by moving widths
        // alone, r_dvw_crowded has to go below 9.
        EXPECT_EQ(doc->font().pixelSize() < 9, c.smallerType) << doc->font().pixelSize();
        // Measured in the document's own font, which may already be the smaller one, so text and
        // cell widths are compared at the size that is laid out.
        const QFontMetricsF fm(doc->font());
        for (const ReportLine& line : doc->page(0).top + doc->page(0).body)
            for (const ReportCell& cell : line.cells)
                EXPECT_LE(fm.horizontalAdvance(cell.text), cell.width) << cell.text.toStdString();
        const QString pdf = db->dir() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.view));
        ASSERT_EQ(dv->saveAsPdf(pdf), 1);
        // The finished PDF is examined as well, since cells that fit by the metrics above do not
        // by themselves show how the words stand in the file.
        const QStringList crowded = crowdedWords(pdf, *doc);
        EXPECT_TRUE(crowded.isEmpty()) << crowded.join(u'\n').toStdString();
    }
}

// A virtual printer writes each job, with every copy, as a file of its own in its folder.
TEST_F(ReportTest, AVirtualPrinterWritesEachJobAsAFile) {
    // The third value is the folder the jobs are written to; the test without it expects no files.
    Printers::setFixed(Printers::Fixed{{"收据", "前台打印机"}, "前台打印机", db->dir()});
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    PrintOptions o;
    o.printer = "收据";
    o.copies = 2;
    EXPECT_EQ(dv->print(o), 1);
    // Options that name no printer go to the default, whose files are numbered separately: this
    // job is 前台打印机-1.pdf although another job came before it.
    EXPECT_EQ(dv->print(PrintOptions{}), 1);  // the default printer
    const QString first = db->dir() + QStringLiteral("/收据-1.pdf");
    // The list is one page long, so two copies make two pages in a single file, and page 2 is the
    // second copy.
    EXPECT_EQ(pdfPages(first), 2);
    EXPECT_TRUE(pdfText(first, 2).contains("张三"));
    EXPECT_TRUE(pdfText(db->dir() + QStringLiteral("/前台打印机-1.pdf"), 1).contains("张三"));
    // With 收据-1.pdf written, the name given for this printer is number 2. A printer that is not in
    // the list gets an empty name.
    EXPECT_EQ(Printers::spoolFile("收据"), db->dir() + QStringLiteral("/收据-2.pdf"));
    EXPECT_EQ(Printers::spoolFile("仓库打印机"), QString());
    Printers::setFixed(std::nullopt);
}

TEST_F(ReportTest, AReportShowsItsPagesOnScreenAtItsZoom) {
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    auto* screen = dv->findChild<ReportView*>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    ASSERT_TRUE(screen->document());
    EXPECT_EQ(screen->document()->pageCount(), 2);
    QWidget* canvas = screen->findChild<QScrollArea*>()->widget();
    // Pending layout and resize events are handled before the size is taken; otherwise the
    // comparison after the zoom could start from a size that is not yet final.
    processEvents();
    const QSize full = canvas->size();
    dv->setZoom(50);
    processEvents();
    // Half the zoom should give about half the height; the limit of three fifths leaves some
    // slack.
    EXPECT_LT(canvas->height(), full.height() * 3 / 5);
    EXPECT_FALSE(dv->grab().isNull());
    // The rows change: the pages follow.
    dv->retrieve({"202404"});
    // 202404 has a single row, so the two pages become one. The document is asked for anew, as the
    // one fetched earlier belongs to the old rows.
    EXPECT_EQ(screen->document()->pageCount(), 1);
    EXPECT_TRUE(screen->document()->pageText(0).contains("王五"));
}

TEST_F(ReportTest, PreviewShowsThePages) {
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_EQ(dv->retrieve({"202405"}), 3);
    // install() hands back the service it replaces, which is kept here so that it can be installed
    // again after the real dialog has been tried.
    PreviewService* scripted = PreviewService::install(nullptr);  // the real dialog
    int shown = -1;
    // Queued beforehand because printPreview() does not return while its dialog is open: the timer
    // fires in the dialog's event loop, reads the page count and closes it. If no dialog or
    // preview is found, shown stays -1.
    QTimer::singleShot(0, [&shown]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) shown = preview->pageCount();
        dialog->close();
    });
    EXPECT_EQ(dv->printPreview(), 0) << "closed without printing";
    PreviewService::install(scripted);
    EXPECT_EQ(shown, 2);

    // What the preview's print button does is the caller's: its answer is the preview's.
    int asked = 0;
    // The counter spans both previews: the first call answers 1 and the second -1, so each result
    // of the callback is seen coming back from printPreview().
    EXPECT_EQ(dv->printPreview({}, [&asked] { return ++asked == 1 ? 1 : -1; }), 1);
    EXPECT_EQ(dv->printPreview({}, [&asked] { return ++asked == 1 ? 1 : -1; }), -1);
    // Two, not three: the preview shown in the real dialog did not pass through the scripted
    // service.
    ASSERT_EQ(previews->shown().size(), 2);
    EXPECT_EQ(previews->shown()[0].pages.size(), 2);
    EXPECT_TRUE(previews->shown()[0].pages[1].contains("第2页 共2页"));
}

TEST_F(ReportTest, PartsOfSeveralDocumentsPrintAsOneJob) {
    DataView* may = makeView("r_dvw_sales");
    ASSERT_EQ(may->retrieve({"202405"}), 3);
    // Held across the next retrieve: the document keeps the two pages of May after the view has
    // gone on to April.
    const auto first = may->document();
    ASSERT_EQ(may->retrieve({"202404"}), 1);
    const auto second = may->document();
    ASSERT_EQ(first->pageCount(), 2);
    const QString pdf = db->dir() + QStringLiteral("/parts.pdf");
    QString error;
    // A part is a document with its first and last page. 2, 2 takes just the second page of May
    // and 0, 0 brings the one page of April, which makes two pages in the file.
    ASSERT_EQ(writePdf({{first.get(), 2, 2}, {second.get(), 0, 0}}, pdf, {}, &error), 1)
        << error.toStdString();
    ASSERT_EQ(pdfPages(pdf), 2);
    // The page keeps the number it has in its own document, although it is now the first page of
    // the file.
    EXPECT_EQ(lineWith(pdfText(pdf, 1), "页"), "第2页 共2页");
    EXPECT_EQ(lineWith(pdfText(pdf, 1), "王五"), "B001 王五 1,200.00 染发 1200.00 2024.05.10 7");
    EXPECT_TRUE(pdfText(pdf, 2).contains("999.00"));
    // A page range beyond a document ends at its last page; a missing printer is told.
    ASSERT_EQ(writePdf({{first.get(), 1, 9}}, pdf, {}, &error), 1);
    EXPECT_EQ(pdfPages(pdf), 2);
    // No printers and no default, so a job that names none has nowhere to go and must give an
    // error text.
    Printers::setFixed(Printers::Fixed{{}, {}});
    EXPECT_EQ(printDocuments({{first.get(), 0, 0}}, {}, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    Printers::setFixed(std::nullopt);
    // The missing folders are not created; the write fails with -1.
    EXPECT_EQ(writePdf({{first.get(), 0, 0}}, db->dir() + QStringLiteral("/no/such/dir/x.pdf"), {}, &error),
              -1);
}

// A group header that skips a page's top stands only between rows of one page: where it would open a page,
// the page header names the group there.
TEST_F(ReportTest, AGroupHeaderThatSkipsThePageTopHeadsOnlyTheRowsAfterOthers) {
    auto def = ViewRegistry::instance().find("r_dvw_sales");
    ASSERT_TRUE(def);
    auto headed = std::make_shared<ViewDef>(*def);
    headed->name = "r_dvw_headed";
    ReportGroup& g = headed->layout.report.groups[0];
    // The group no longer forces a page, so rowsPerPage alone decides which row opens one.
    g.newPage = false;
    g.skipAtTop = true;
    g.trailer = ReportBand();  // a blank line
    for (ReportItem& it : headed->layout.report.detail.items)
        if (it.kind == ReportItem::Nested) it.view = "none_such";
    DataView* dv = makeView("r_dvw_sales");
    dv->setDefinition(headed);
    ASSERT_EQ(dv->retrieve({"202405"}), 3);  // 前台 A001, A002; 技术部 B001
    // B001 comes third. With three rows to a page it follows others and gets its heading; with two
    // or one it opens a page and the heading is left out. The first department opens the report,
    // so its heading is absent from the body in all three cases.
    const struct {
        int rowsPerPage;
        QStringList pages;  // each page's body, lines joined by "|"
    } cases[] = {
        {3, {"A001 张三 100.00|A002 李四 50.50|部门: 技术部|B001 王五 1,200.00|合计 1,350.50"}},
        {2, {"A001 张三 100.00|A002 李四 50.50", "B001 王五 1,200.00|合计 1,350.50"}},
        {1, {"A001 张三 100.00", "A002 李四 50.50", "B001 王五 1,200.00|合计 1,350.50"}},
    };
    for (const auto& c : cases) {
        // Changes the definition through the shared pointer, then hands it over and reads the rows
        // again, so that the next document is laid out with the new limit.
        headed->layout.report.rowsPerPage = c.rowsPerPage;
        dv->setDefinition(headed);
        ASSERT_EQ(dv->retrieve({"202405"}), 3);
        const auto doc = dv->document();
        ASSERT_EQ(doc->pageCount(), c.pages.size()) << c.rowsPerPage;
        for (int p = 0; p < doc->pageCount(); ++p) {
            QStringList body;
            for (const ReportLine& line : doc->page(p).body) {
                QStringList cells;
                for (const ReportCell& cell : line.cells)
                    if (!cell.text.isEmpty()) cells << cell.text;
                // Lines without text are dropped, so the blank trailer of the group does not show
                // up in the expected bodies.
                if (!cells.isEmpty()) body << cells.join(u' ');
            }
            EXPECT_EQ(body.join(u'|'), c.pages[p]) << c.rowsPerPage << " page " << p + 1;
        }
    }
    // One long page: the header band names the first group, the next stands under its heading.
    QStringList lines;  // blank lines left out
    // The view still has the last case's limit of one row to a page, where B001 opened a page
    // without a heading. Laid out continuously it follows other rows, so its heading appears once.
    for (const ReportLine& line : dv->document()->continuousLines()) {
        QStringList cells;
        for (const ReportCell& cell : line.cells)
            if (!cell.text.isEmpty()) cells << cell.text;
        lines << cells.join(u' ');
    }
    EXPECT_EQ(lines.count("部门: 技术部"), 1) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.count("部门: 前台"), 0) << lines.join(u'|').toStdString();
}

TEST_F(ReportTest, AGroupWithoutBandsStartsItsNewPage) {
    DataView* dv = makeView("r_dvw_blocks");
    // The argument sets how many rows go into a block, not how many are read: the same four rows
    // come back in each case. Blocks of 3 give two pages (3 + 1), blocks of 1 give four, and 4 or
    // 9 hold everything on one.
    const struct {
        int rows;
        int pages;
    } cases[] = {{3, 2}, {1, 4}, {4, 1}, {9, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(dv->retrieve({c.rows}), 4);
        const auto doc = dv->document();
        EXPECT_EQ(doc->pageCount(), c.pages) << c.rows;
        // 20240510 is the latest of the seeded days, so finding it on the last page shows that the
        // final block was not lost.
        EXPECT_TRUE(doc->pageText(doc->pageCount() - 1).contains("20240510")) << c.rows;
    }
}

// A folding text takes its line only while it holds a text: the lines below move up, on the page and in the
// PDF, and come back once the window gives the text again.
TEST_F(ReportTest, AFoldingTextTakesNoLineWhileItIsEmpty) {
    DataView* dv = makeView("r_dvw_fold");
    ASSERT_EQ(dv->retrieve(), 3);
    const auto lines = [&] {
        QStringList out;
        // Blank lines above the first text are skipped, but those between texts are kept as empty
        // entries. A folding text that still took its line there would add an entry and fail the
        // comparison.
        for (const QString& l : dv->document()->pageText(0).split(u'\n'))
            if (!l.trimmed().isEmpty() || !out.isEmpty()) out << l.simplified();
        return out;
    };
    const struct {
        const char *bt0, *bt1, *bz1, *bz2;
        QStringList expected;
    } cases[] = {
        {"", "", "", "", {"销售单", "A001 张三", "A002 李四", "B001 王五", "完"}},
        {"欢迎", "", "", "谢谢", {"欢迎", "销售单", "A001 张三", "A002 李四", "B001 王五", "谢谢", "完"}},
        {"",
         "二店",
         "请留小票",
         "",
         {"二店", "销售单", "A001 张三", "A002 李四", "B001 王五", "请留小票", "完"}},
    };
    for (const auto& c : cases) {
        // Sets the four texts in each case, the empty ones too, so that nothing is left over from
        // the case before. The rows are not read again: lines() asks for a new document, which
        // takes up the new texts.
        for (const auto& [object, text] : {std::pair("t_bt0", c.bt0), std::pair("t_bt1", c.bt1),
                                           std::pair("t_bz1", c.bz1), std::pair("t_bz2", c.bz2)})
            ASSERT_TRUE(dv->setText(object, QString::fromUtf8(text)));
        QStringList shown = lines();
        while (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
        // In the second case 欢迎 moves the title down one line and 谢谢 stands between the last row
        // and 完, while the two texts left empty take no line.
        EXPECT_EQ(shown, c.expected) << c.bt0 << c.bt1 << c.bz1 << c.bz2;
    }
    // Saved with the texts of the last case still set, which is why 请留小票 is looked for.
    const QString pdf = db->dir() + QStringLiteral("/fold.pdf");
    ASSERT_EQ(dv->saveAsPdf(pdf), 1) << dv->lastError().toStdString();
    const QString text = pdfText(pdf, 1);
    EXPECT_TRUE(text.contains("请留小票")) << text.toStdString();
}
