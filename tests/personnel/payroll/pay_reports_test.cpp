/*
 * Opens the pay report windows from their menu items and checks what they read, print, save and
 * tell. payRow fills the yearly tables cw_gz<yyyy> and the permanent table cw_gzjg; the payslips
 * read the permanent one, the signature sheet, the pay sheet and the annual card the yearly ones.
 * Dialogs are answered by script, so the answers and whenOpened handlers must be set before the
 * click that needs them. Printed pages are read back as text through the external program
 * pdftotext, which has to be installed for the printing tests.
 */
#include "personnel/payroll/pay_reports.h"
#include "personnel/payroll/pay_report_window.h"

#include "base/query/w_query.h"
#include "base/reports/w_kq_dyxx.h"
#include "base/schema/yearly_tables.h"
#include "personnel/org/org_fixture.h"
#include "personnel/payroll/w_gz_bb_gzb.h"
#include "personnel/payroll/w_gz_bb_gzk.h"
#include "personnel/payroll/w_gz_bb_gzt.h"
#include "personnel/payroll/w_gz_bb_qmb.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/frame_shots.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace pelmo;

namespace {

// In code order: index 0 is item 0001, whose heading stands over g01, and index 11 is item 0012
// over g12. The headings expected in the tests follow this order.
const char* const kItems[] = {"基本工资", "出勤工时", "出勤工资", "加班时数", "加班工资", "周末时数",
                              "周末工资", "节日时数", "节日工资", "福利加给", "实际福利", "其它加项"};

/// The text of a PDF, laid out as on paper, blanks squeezed in every line.
QStringList pdfLines(const QString& pdf) {
    // The -layout option keeps the cells of a table row on one line. As blanks are squeezed, an
    // empty cell vanishes from the text, so a row with few amounts reads "0005 孙七 1000.00 4.00"
    // and does not show which columns were empty.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The marker line takes the place of the text, so a test that prints the lines on failure
    // shows that the conversion failed and not that the report was empty.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {QStringLiteral("(pdftotext failed)")};
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty()) out << line.simplified();
    return out;
}
// Used for the totals line, since 合计 may also occur in the middle of another line.
QString lineStarting(const QStringList& lines, const QString& text) {
    for (const QString& l : lines)
        if (l.startsWith(text)) return l;
    return QString();
}
// The first match counts, and an empty string means that no line has the text.
QString lineWith(const QStringList& lines, const QString& text) {
    for (const QString& l : lines)
        if (l.contains(text)) return l;
    return QString();
}

/// The program with the personnel library, the organisation of OrgTest and three staff members of team
/// 甲组 paid in May 2024 (in the year's table and in the permanent one): 李四 (0002) with every amount,
/// 赵六 (0004) with some amounts and some zeros or none, 孙七 (0005) with a basic pay and 4 hours.
class PayReportTest : public test::OrgTest {
protected:
    void SetUp() override {
        OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{});  // no printer: printing writes a PDF
        seedOrganisation();
        staff("000004", "0004", "赵六", "01010101");
        staff("000005", "0005", "孙七", "01010101");
        // The reports show this name in t_gsmc; it is set before a window opens.
        session->gs_dwmc = QStringLiteral("美发连锁");
        ASSERT_TRUE(yearly::ensure(session->sqlca, "cw_gz", 2024));
        // May goes into both tables with the same amounts, so that each report finds the month
        // whichever table it reads.
        for (const char* table : {"cw_gz2024", "cw_gzjg"}) {
            payRow(table, "202405", "000002", "0002", "李四",
                   {{"g01", "3000"},
                    {"g02", "176"},
                    {"g03", "2800"},
                    {"g04", "12.5"},
                    {"g05", "150"},
                    {"g06", "8"},
                    {"g07", "120"},
                    {"g08", "16"},
                    {"g09", "300"},
                    {"g10", "200"},
                    {"g11", "50"},
                    {"g12", "20"},
                    {"g13", "3640"},
                    {"g14", "100"},
                    {"g15", "200"},
                    {"g16", "10"},
                    {"g17", "3330"},
                    {"g71", "100"},
                    {"g74", "50"}});
            // g03 is a stored 0, while the amounts not listed are left out of the INSERT; the
            // reports must print both as an empty cell.
            payRow(table, "202405", "000004", "0004", "赵六",
                   {{"g01", "2500"}, {"g02", "12"}, {"g03", "0"}, {"g16", "5"}, {"g17", "2495"}});
            payRow(table, "202405", "000005", "0005", "孙七", {{"g01", "1000"}, {"g02", "4"}});
        }
        // April exists in the permanent table only, which lets the tests tell the two sources
        // apart.
        payRow("cw_gzjg", "202404", "000002", "0002", "李四", {{"g01", "2900"}});
    }
    void TearDown() override {
        // The setting is static and would otherwise reach tests that run later in the same
        // process.
        Printers::setFixed(std::nullopt);
        OrgTest::TearDown();
    }
    /// Two printers, 前台打印机 the default, their jobs spooled as PDF files in the folder returned.
    QString twoPrinters() {
        // Replaces the setting without printers made in SetUp. From then on a print job lands in
        // this folder under the printer's name and a number, as in 财务-1.pdf, and no file name is
        // asked for.
        const QString spool = QDir(db->dir()).filePath("spool");
        EXPECT_TRUE(QDir().mkpath(spool));
        Printers::setFixed(Printers::Fixed{{"前台打印机", "财务"}, "前台打印机", spool});
        return spool;
    }
    void clearItems() {
        // Empties the whole table, not only the pay items, so that the codes left by one case
        // cannot decide the layout of the next.
        ASSERT_GE(session->sqlca.execute("DELETE FROM xt_jyxh"), 0);
        ASSERT_EQ(session->sqlca.commit(), 0);
    }
    // Writes the first `count` names as codes 0001 onwards; count must not exceed the 12 entries
    // of kItems.
    void items(int count) {
        for (int i = 1; i <= count; ++i)
            exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', ?, ?)",
                 {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QString::fromUtf8(kItems[i - 1])});
    }
    // Every row belongs to team 甲组, and an amount that is not passed does not appear in the INSERT
    // at all.
    void payRow(const QString& table, const QString& ny, const QString& rylsh, const QString& ygbh,
                const QString& ygxm, const QList<std::pair<QString, QString>>& amounts) {
        QStringList columns{"ny", "rylsh", "ygbh", "ygxm", "gsbh", "bmbh", "ksbh", "bzbh", "bzmc", "sfzh"};
        // The values stand in the order of the columns above. The last one is built from the staff
        // number: "11010" and "0002" give 110100002, which the annual card test looks for.
        Values values{ny, rylsh, ygbh, ygxm, "01", "0101", "010101", "01010101", "甲组", "11010" + ygbh};
        for (const auto& [column, amount] : amounts) {
            columns << column;
            values << Decimal::fromString(amount);
        }
        // One placeholder for each column, counted after the amounts were added, so that the
        // statement always matches the values bound to it.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << "?";
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, columns.join(", "), marks.join(", ")),
             values);
    }
    /// The printer dialog, asked for the printer alone, answers `printer`; "" cancels it where printers
    /// are listed and confirms the empty list where none is.
    void printerChosen(const QString& printer) {
        // The handler runs when the dialog opens, after this method has returned, so it holds its
        // own copy of the printer name.
        whenOpened("w_kq_dyxx", [=](Window& win) {
            auto& d = static_cast<w_kq_dyxx&>(win);
            // The dialog also has fields for other uses; they must stay hidden when only the
            // printer is wanted.
            EXPECT_FALSE(d.em_ks->isVisibleTo(&d));
            EXPECT_FALSE(d.ddlb_xm->isVisibleTo(&d));
            // An empty name cancels only if there is something to choose from. With an empty list
            // it falls through to the confirmation, after which the job asks for a PDF file name.
            if (printer.isEmpty() && d.ddlb_printer->totalItems() > 0) {
                d.cb_3_clicked();
                return;
            }
            if (!printer.isEmpty()) d.ddlb_printer->setText(printer);
            d.cb_1_clicked();
        });
    }
    /// Prints the report to a PDF (the workstation has no printer), answering the question and the
    /// printer dialog, and reads it back.
    QStringList printed(Button* print, const QString& question, const QString& name) {
        const QString pdf = db->dir() + "/" + name + ".pdf";
        // All three answers are in place before the click, in the order in which the print job
        // asks: the question, the printer dialog, the file name.
        messages->answer(1, question);
        printerChosen("");
        files->answer(pdf);
        print->triggerClicked();
        // A name used twice in one test would let the earlier PDF satisfy this check, so callers
        // pass a different name for each job.
        EXPECT_TRUE(QFile::exists(pdf)) << name.toStdString();
        return pdfLines(pdf);
    }
    // W may be the concrete window or the common base PayReportWindow, which is enough for the
    // month field, the rows and the buttons. The result is null if the window did not open, and
    // callers assert on it.
    template <class W>
    W* openMonth(const char* item, const char* cls, const char* month = "2024.05") {
        auto* w = openFromMenu<W>(item, cls);
        if (!w) return nullptr;
        w->em_ny->setText(QString::fromLatin1(month));
        // The handler is called by hand after the text is set, standing for the operator's change
        // of the month; it is what reads the rows.
        w->em_ny_modified();
        return w;
    }
};

TEST_F(PayReportTest, ItemHeadingsPassOverCodesWithoutAColumnAndTheLayoutFollowsTheHighestCode) {
    Transaction& tr = session->sqlca;
    EXPECT_FALSE(venka::smallerPayLayout(tr));  // no pay item: the larger
    // Only 0001 and 0012 have a column. A1 and 00A5 are not four digits, and 0100 and 0000 end in
    // 00.
    for (const char* code : {"0001", "0012", "A1", "0100", "00A5", "0000"})
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', ?, ?)",
             {QString::fromLatin1(code), QStringLiteral("项目") + QString::fromLatin1(code)});
    QStringList headings;
    for (const venka::PayHeading& h : venka::payHeadings(tr)) headings << h.object + "=" + h.name;
    // Sorted so that the comparison does not depend on the order in which the headings are
    // returned.
    headings.sort();
    EXPECT_EQ(headings, (QStringList{"g01_t=项目0001", "g12_t=项目0012"}));

    clearItems();
    struct Case {
        const char* highest;
        bool smaller;
    };
    // Each case has two items, so it is the highest code and not their number that decides: 0009
    // still takes the smaller layout, 0010 the larger.
    for (const Case c : {Case{"0009", true}, Case{"0010", false}, Case{"0003", true}}) {
        SCOPED_TRACE(c.highest);
        // A row 0010 left from the second case would make the third, with 0003 as its highest
        // code, take the larger layout.
        clearItems();
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0001', 'a')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', ?, 'b')", {c.highest});
        EXPECT_EQ(venka::smallerPayLayout(tr), c.smaller);
    }
}

// Payslips with nine pay items take the twelve-column layout, with twelve items the seventeen-column one;
// each strip shows the items' names over the staff member's amounts, a zero amount as an empty cell.
TEST_F(PayReportTest, PayslipsOfAMonthInBothLayoutsPrintTheItemNamesOverTheAmounts) {
    struct Case {
        int items;
        const char* layout;
        const char* lastHeading;
    };
    // The last heading checked lies beyond the items of its case, g12 for nine items and g17 for
    // twelve, and must be blank instead of showing a placeholder.
    for (const Case c : {Case{9, "r_gz_bb_gzt10", "g12_t"}, Case{12, "r_gz_bb_gzt", "g17_t"}}) {
        SCOPED_TRACE(c.layout);
        clearItems();
        items(c.items);
        auto* w = openFromMenu<w_gz_bb_gzt>("m_mf_k_j", "w_gz_bb_gzt");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_1->dataObject(), c.layout);
        EXPECT_EQ(w->em_ny->text(), "2024.05");
        // Opening the window offers a month but reads nothing; rows come only with em_ny_modified.
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        EXPECT_EQ(w->dw_1->text("g01_t"), "基本工资");
        EXPECT_EQ(w->dw_1->text("g09_t"), "节日工资");
        EXPECT_EQ(w->dw_1->text(c.lastHeading), "");  // no item of that number
        EXPECT_EQ(w->dw_1->text("g12_t"), c.items == 12 ? "其它加项" : "");

        w->em_ny->setText("2024.04");
        w->em_ny_modified();
        EXPECT_EQ(w->st_sl->text(), "1");  // the permanent table holds every month
        w->em_ny->setText("2024.05");
        w->em_ny_modified();
        EXPECT_EQ(w->st_sl->text(), "3");
        EXPECT_EQ(w->dw_1->text("t_bbmc"), "2024年05月 工资条");
        EXPECT_EQ(w->dw_1->text("t_gsmc"), "美发连锁");

        const QStringList pdf = printed(w->cb_print, "需要打印工资条吗？", c.layout);
        EXPECT_FALSE(lineWith(pdf, "2024年05月 工资条").isEmpty()) << pdf.join("\n").toStdString();
        const QString heading = lineWith(pdf, "工号");
        EXPECT_TRUE(heading.contains("姓名 基本工资 出勤工时 出勤工资")) << heading.toStdString();
        EXPECT_EQ(heading.contains("其它加项"), c.items == 12) << heading.toStdString();
        const QString li = lineWith(pdf, "李四");
        EXPECT_TRUE(li.startsWith("0002 李四 3000.00 176.00 2800.00 12.50 150.00 8.00 120.00 16.00 300.00"))
            << li.toStdString();
        EXPECT_EQ(li.contains("3330.00"), c.items == 12) << li.toStdString();  // item 17: the larger only
        // His g03 is 0 and prints as nothing. The last two figures are g16 and g17, which the
        // smaller layout does not have.
        EXPECT_EQ(lineWith(pdf, "赵六"),
                  c.items == 12 ? "0004 赵六 2500.00 12.00 5.00 2495.00" : "0004 赵六 2500.00 12.00");
        EXPECT_EQ(lineWith(pdf, "孙七"), "0005 孙七 1000.00 4.00");
        EXPECT_TRUE(lineWith(pdf, "总人数").contains("3")) << lineWith(pdf, "总人数").toStdString();
        EXPECT_TRUE(lineWith(pdf, "页码").contains("页码: 1/ 1")) << lineWith(pdf, "页码").toStdString();
        // The printed time is compared with a fixed moment, so the test relies on a clock standing
        // at 2024.05.06 09:30:00.
        EXPECT_TRUE(lineWith(pdf, "打印时间").contains("2024.05.06 09:30:00"));
        // Closed so that the next case opens a new window under its own pay items.
        closeWindow("w_gz_bb_gzt");
    }
}

TEST_F(PayReportTest, TheSignatureSheetTotalsEachItemInBothLayoutsAndFollowsTheMonthsYear) {
    struct Case {
        int items;
        const char* layout;
    };
    for (const Case c : {Case{9, "r_gz_bb_qmb10"}, Case{12, "r_gz_bb_qmb"}}) {
        SCOPED_TRACE(c.layout);
        clearItems();
        items(c.items);
        auto* w = openMonth<w_gz_bb_qmb>("m_mf_k_l", "w_gz_bb_qmb");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_1->dataObject(), c.layout);
        // The month is turned into its first and last day, kept as yyyymmdd.
        EXPECT_EQ(w->is_ksrq, "20240501");
        EXPECT_EQ(w->is_jsrq, "20240531");
        EXPECT_EQ(w->dw_1->text("t_bbmc"), "2024年05月 工资签名表");
        const QStringList pdf = printed(w->cb_print, "需要打印工资签名表吗？", c.layout);
        const QString heading = lineWith(pdf, "工号");
        EXPECT_TRUE(heading.startsWith("工号 姓名 基本工资 出勤工时")) << heading.toStdString();
        // Items without a name leave their heading blank, so the last named item comes directly
        // before the signature column: item 12 in the larger layout, item 9 in the smaller.
        EXPECT_TRUE(heading.endsWith(c.items == 12 ? "其它加项 签名" : "节日工资 签名"))
            << heading.toStdString();
        // 6500.00 is 3000 + 2500 + 1000 and 192.00 is 176 + 12 + 4. The row is found by its
        // beginning, not by a mere occurrence of the word.
        const QString total = lineStarting(pdf, "合计");
        // Every column's total, shown also when 0; eleven items in the smaller layout, sixteen in the larger.
        EXPECT_TRUE(total.startsWith(
            "合计 6500.00 192.00 2800.00 12.50 150.00 8.00 120.00 16.00 300.00 200.00 50.00"))
            << total.toStdString();
        // The larger layout goes on with g12 to g16; the final 15.00 is 10 for 李四 and 5 for 赵六.
        EXPECT_EQ(total.endsWith("20.00 3640.00 100.00 200.00 15.00"), c.items == 12) << total.toStdString();
        EXPECT_EQ(lineWith(pdf, "孙七"), "0005 孙七 1000.00 4.00");
        closeWindow("w_gz_bb_qmb");
    }

    // December reads the table of its year, January the next year's.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "cw_gz", 2025));
    // The two months carry different amounts, so the figure read shows which year's table it came
    // from.
    payRow("cw_gz2024", "202412", "000002", "0002", "李四", {{"g01", "3100"}});
    payRow("cw_gz2025", "202501", "000002", "0002", "李四", {{"g01", "3200"}});
    auto* w = openMonth<w_gz_bb_qmb>("m_mf_k_l", "w_gz_bb_qmb", "2024.12");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->getItemDecimal(1, "g01").toString(2), "3100.00");
    EXPECT_EQ(w->is_jsrq, "20241231");
    // The same window stays open: changing the month alone must switch it to the other year's
    // table.
    w->em_ny->setText("2025.01");
    w->em_ny_modified();
    EXPECT_EQ(w->dw_1->getItemDecimal(1, "g01").toString(2), "3200.00");
    EXPECT_EQ(w->is_jsrq, "20250131");
    w->em_ny->setText("2026.02");  // no table of that year: an empty sheet
    w->em_ny_modified();
    EXPECT_EQ(w->st_sl->text(), "0");
    // The dates follow the month even when there is nothing to read.
    EXPECT_EQ(w->is_jsrq, "20260228");
}

TEST_F(PayReportTest, ThePaySheetShowsDaysOvertimeDeductionsAndTotalsInItsFixedColumns) {
    items(12);
    auto* w = openFromMenu<w_gz_bb_gzb>("m_mf_k_m", "w_gz_bb_gzb");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->dataObject(), "r_gz_bb_gzb");
    EXPECT_EQ(w->dw_1->text("g01_t"), "");  // no item names: fixed headings
    w->em_ny->setText("2024.05");
    w->em_ny_modified();
    EXPECT_EQ(w->dw_1->text("t_bbmc"), "2024年05月份 工资表");
    const QStringList pdf = printed(w->cb_print, "需要打印工资表吗？", "gzb");
    EXPECT_FALSE(lineWith(pdf, "正常出勤").isEmpty()) << pdf.join("\n").toStdString();
    // 工号 姓名 部门 基本 附加 天数 工资 法定假日 时数 工资 法定日天数 法定日工资 小时 工资 全勤奖 扣项合计
    // 社保 应领
    EXPECT_EQ(
        lineWith(pdf, "李四"),
        "0002 李四 甲组 3000.00 200.00 22.0 2800.00 100.00 8.0 120.00 2.0 300.00 12.5 150.00 50.00 110.00 "
        "200.00 3330.00");
    EXPECT_EQ(lineWith(pdf, "赵六"), "0004 赵六 甲组 2500.00 1.5 2495.00");  // g14 none: no deductions
    EXPECT_EQ(lineWith(pdf, "孙七"), "0005 孙七 甲组 1000.00 0.5");
    // The days are 22.0 + 1.5 + 0.5 = 24.0. The 5.00 in g16 of 赵六 is missing from the deductions
    // here as in his own row, so they stay 110.00. The 法定假日 column, 100.00 for 李四, has no total.
    EXPECT_EQ(
        lineStarting(pdf, "合计"),
        "合计 6500.00 200.00 24.0 2800.00 8.0 120.00 2.0 300.00 12.5 150.00 50.00 110.00 200.00 5825.00");
    EXPECT_TRUE(lineWith(pdf, "总人数").endsWith("3")) << lineWith(pdf, "总人数").toStdString();

    // The rows saved as tab-separated text: every column's stored value, no heading.
    const QString txt = db->dir() + "/gzb.txt";
    // The same question comes before each save; the extension of the file name then chooses the
    // format, here text and below a spreadsheet.
    messages->answer(1, "需要将工资表保存到文件吗？");
    files->answer(txt);
    w->cb_save->triggerClicked();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    const QStringList first = rows[0].split(u'\t');
    // The line holds the stored columns and not the printed ones, so the month and the staff
    // number are found by position, fields 0 and 10 counted from 0.
    EXPECT_EQ(first.size(), 124);
    EXPECT_EQ(first.value(0), "202405");
    EXPECT_EQ(first.value(10), "0002");
    const QString xlsx = db->dir() + "/gzb.xlsx";
    messages->answer(1, "需要将工资表保存到文件吗？");
    files->answer(xlsx);
    w->cb_save->triggerClicked();
    // A missing file has size 0 too, so this covers both its existence and its content; the cells
    // are examined in the next test.
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
}

// Each report's questions name it; its spreadsheet holds the amounts and totals as numbers (a SUM over
// them adds up), the staff numbers as text.
TEST_F(PayReportTest, EachPayReportAsksAboutItselfAndSavesItsFiguresAsNumbers) {
    items(12);
    const struct {
        const char *item, *cls, *report;
        const char* anchor;   // the text of the row looked at
        int offset;           // its first amount: columns after the anchor
        const char* total;    // the figure after "合计", or nothing
        const char* offered;  // the PDF file name offered: the report's title and its month or year
    } cases[] = {
        {"m_mf_k_j", "w_gz_bb_gzt", "工资条", "李四", 1, nullptr, "工资条_202405.pdf"},
        {"m_mf_k_l", "w_gz_bb_qmb", "工资签名表", "李四", 1, "6500", "工资签名表_202405.pdf"},
        {"m_mf_k_m", "w_gz_bb_gzb", "工资表", "李四", 2, "6500", "工资表_202405.pdf"},
        {"m_mf_k_k", "w_gz_bb_gzk", "工资卡", "五月", 1, nullptr, "工资卡_2024.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        DataView* report = nullptr;
        Button *save = nullptr, *print = nullptr;
        // The annual card is handled apart: it takes a staff member from the tree instead of a
        // month, and its rows are in dw_6.
        if (QByteArray(c.cls) == "w_gz_bb_gzk") {
            auto* w = openFromMenu<w_gz_bb_gzk>(c.item, c.cls);
            ASSERT_TRUE(w);
            w->tv_bm->selectItem(w->tv_bm->findItemByLabel("李四"));
            w->tv_bm_doubleclicked();
            std::tie(report, save, print) = std::tuple(w->dw_6, w->cb_save, w->cb_print);
        } else {
            auto* w = openMonth<PayReportWindow>(c.item, c.cls);
            ASSERT_TRUE(w);
            // Both branches leave the view and the two buttons in the same variables, so that the
            // steps below are the same for each report.
            std::tie(report, save, print) = std::tuple(w->dw_1, w->cb_save, w->cb_print);
        }
        ASSERT_GT(report->rowCount(), 0);
        messages->clear();
        const QString noun = QString::fromUtf8(c.report);
        printed(print, "需要打印" + noun + "吗？", QString::fromLatin1(c.cls));
        // Read before the save below, which asks for a file name of its own and would become the
        // last request.
        EXPECT_EQ(files->requests().last().start, QString::fromUtf8(c.offered));
        const QString xlsx = db->dir() + "/" + QString::fromLatin1(c.cls) + ".xlsx";
        messages->answer(1, "需要将" + noun + "保存到文件吗？");
        files->answer(xlsx);
        save->triggerClicked();
        XlsxReader book;
        ASSERT_TRUE(book.open(xlsx)) << book.error().toStdString();
        const auto cells = book.cells("");
        // Gives row and column of the first cell with exactly this text; row 0 stands for not
        // found, which the assertions below rely on.
        const auto find = [&](const QString& text) -> std::pair<int, int> {
            for (auto r = cells.begin(); r != cells.end(); ++r)
                for (auto k = r->begin(); k != r->end(); ++k)
                    if (k.value() == text) return {r.key(), k.key()};
            return {0, 0};
        };
        const auto [row, col] = find(QString::fromUtf8(c.anchor));
        ASSERT_GT(row, 0) << "no row of " << c.anchor;
        // The cell holds the bare value 3000, not the 3000.00 that is printed.
        EXPECT_EQ(book.cell("", row, col + c.offset), "3000");
        EXPECT_TRUE(book.isNumber("", row, col + c.offset));
        // Only the reports with one row per staff member have the number left of the name; the
        // annual card is anchored on a month.
        if (QByteArray(c.anchor) == "李四") {
            EXPECT_EQ(book.cell("", row, col - 1), "0002");
            EXPECT_FALSE(book.isNumber("", row, col - 1)) << "a staff number stays text";
        }
        if (c.total) {
            const auto [trow, tcol] = find("合计");
            ASSERT_GT(trow, 0);
            // The reports differ in how many empty cells follow 合计, so up to three are passed over
            // before the figure is read.
            int first = tcol + 1;
            while (first < tcol + 4 && book.cell("", trow, first).isEmpty()) ++first;
            EXPECT_EQ(book.cell("", trow, first), QString::fromLatin1(c.total));
            EXPECT_TRUE(book.isNumber("", trow, first));
        }
        closeWindow(c.cls);
    }
}

// A month the report's pay table lacks but the other holds is said, with the window that fills this one.
TEST_F(PayReportTest, AMonthComputedOnlyInTheOtherPayTableIsSaidWithWhereItIsComputed) {
    // March is put into the yearly table only, the opposite of April, which SetUp puts into the
    // permanent table only. So one month is missing for the payslips and the other for the pay
    // sheet.
    payRow("cw_gz2024", "202403", "000002", "0002", "李四", {{"g01", "2800"}});
    const struct {
        const char* item;
        const char* cls;
        const char* month;
        const char* told;  // "" nothing
    } cases[] = {
        {"m_mf_k_j", "w_gz_bb_gzt", "2024.03",
         "2024年03月的工资条取自[工资总表], 其中本月还没有工资; "
         "本月工资是在[计算工资]中计算的。请在[考勤管理]-[工资总表]中计算本月工资!!!"},
        {"m_mf_k_m", "w_gz_bb_gzb", "2024.04",
         "2024年04月的工资表取自[计算工资], 其中本月还没有工资; "
         "本月工资是在[工资总表]中计算的。请在[考勤管理]-[计算工资]中计算本月工资!!!"},
        {"m_mf_k_l", "w_gz_bb_qmb", "2024.05", ""},  // there
        {"m_mf_k_j", "w_gz_bb_gzt", "2024.02", ""},  // in neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        // Cleared before the window opens, because the message comes while openMonth sets the
        // month.
        messages->clear();
        auto* w = openMonth<PayReportWindow>(c.item, c.cls, c.month);
        ASSERT_TRUE(w);
        // The whole list is compared, so a second message or one for a month found in neither
        // table fails as well.
        EXPECT_EQ(messages->texts(), *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        closeWindow(c.cls);
    }
}

TEST_F(PayReportTest, TheMonthlyReportsFindByNameOrByTheQueryConditionOnly) {
    // For the search for 12, this row matches inside ldsch, while the number 1203 set below has
    // the digits only at its beginning.
    exec("UPDATE cw_gz2024 SET ldsch = 'X12Y' WHERE rylsh = '000005'");
    // Only the pay row gets the new number and the staff record keeps 0004. This is why the query
    // for 0004 further down finds the row that shows 1203.
    exec("UPDATE cw_gz2024 SET ygbh = '1203' WHERE rylsh = '000004'");
    auto* w = openMonth<w_gz_bb_gzb>("m_mf_k_m", "w_gz_bb_gzb");
    ASSERT_TRUE(w);
    w->sle_xm->setText(" 12 ");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"0005"});  // 1203 does not end with 12
    w->sle_xm->setText("0002");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"0002"});
    w->sle_xm->setText("");
    w->sle_xm_modified();  // an emptied box reads nothing
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"0002"});
    // Setting off the month's handler with an empty name box reads the whole month again.
    w->em_ny_modified();
    EXPECT_EQ(w->st_sl->text(), "3");

    // The query dialog's condition over the staff records, kept for every later reading without a name.
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("工号");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("0004");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f->triggerClicked();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"1203"});
    // A name takes the place of the stored condition for that reading: under both together 孙七
    // could not be found, as the condition admits only the staff record 0004.
    w->sle_xm->setText("孙");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"0005"});
    w->sle_xm->setText("");
    // With the name gone, the next reading of the month applies the stored condition again,
    // without the query dialog being opened.
    w->em_ny->setText("2024.05");
    w->em_ny_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"1203"});
}

// The annual card over the year boundary: December's line in the card of 2024, January's in 2025's.
TEST_F(PayReportTest, TheAnnualCardListsAYearsMonthsOfTheChosenStaffMember) {
    ASSERT_TRUE(yearly::ensure(session->sqlca, "cw_gz", 2025));
    // December is inserted before February and after May, so that the month order expected below
    // cannot come from the order of insertion.
    payRow("cw_gz2024", "202412", "000002", "0002", "李四",
           {{"g01", "3100"}, {"g02", "168"}, {"g17", "3000"}});
    payRow("cw_gz2024", "202402", "000002", "0002", "李四", {{"g01", "2950"}});
    payRow("cw_gz2025", "202501", "000002", "0002", "李四", {{"g01", "3200"}, {"g04", "12.5"}});
    exec("UPDATE cw_gz2024 SET bmmc = '美发部'");
    auto* w = openFromMenu<w_gz_bb_gzk>("m_mf_k_k", "w_gz_bb_gzk");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ny->text(), "2024");
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->dw_6->text("t_bbmc"), "职员工资卡");

    const long li = w->tv_bm->findItemByLabel("李四");
    ASSERT_GT(li, 0);
    // The double click handler works on the selected item, so the selection has to come first.
    w->tv_bm->selectItem(li);
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->is_rylsh, "000002");
    // April is absent because it stands only in the permanent table, which the card does not read.
    EXPECT_EQ(column(w->dw_6, "ny"), (QStringList{"202402", "202405", "202412"})) << "in month order";
    EXPECT_EQ(w->dw_6->text("t_bbmc"), "2024年度 工资卡");
    EXPECT_EQ(w->dw_6->text("t_gsmc"), "美发连锁");
    QStringList pdf = printed(w->cb_print, "需要打印工资卡吗？", "gzk2024");
    EXPECT_FALSE(lineWith(pdf, "2024年度 工资卡").isEmpty()) << pdf.join("\n").toStdString();
    EXPECT_TRUE(lineWith(pdf, "姓名").contains("李四")) << lineWith(pdf, "姓名").toStdString();
    EXPECT_TRUE(lineWith(pdf, "姓名").contains("美发部"));
    EXPECT_TRUE(lineWith(pdf, "证件号").contains("110100002"));
    // g02 is shown in days, 176 / 8 = 22.0, but g08 stays at 16.0 hours, unlike on the pay sheet,
    // where it becomes 2.0 days.
    EXPECT_EQ(lineWith(pdf, "五月"),
              "五月 3000.00 22.0 2800.00 12.5 150.00 8.0 120.00 16.0 300.00 200.00 50.00 20.00 "
              "3640.00 100.00 200.00 10.00 3330.00");
    // 168 hours / 8 = 21.0 days; the amounts not given leave no figure.
    EXPECT_EQ(lineWith(pdf, "十二月"), "十二月 3100.00 21.0 3000.00");

    // A unit empties the card and keeps the staff member for the next query.
    const long team = w->tv_bm->findItemByLabel("甲组");
    w->tv_bm->selectItem(team);
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    w->em_ny->setText("2025");
    // The button reads with the staff member kept from before, although a team is now selected in
    // the tree.
    w->cb_f->triggerClicked();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->text("t_bbmc"), "2025年度 工资卡");
    pdf = printed(w->cb_print, "需要打印工资卡吗？", "gzk2025");
    EXPECT_EQ(lineWith(pdf, "一月"), "一月 3200.00 12.5");

    // A year without its pay table: an empty card; no year: said so.
    w->em_ny->setText("2019");
    w->cb_f->triggerClicked();
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    w->em_ny->setText("");
    w->cb_f->triggerClicked();
    EXPECT_EQ(messages->last()->text, "年度输入有误，请重新输入!!!");
}

// The operator chooses the printer of each job; the workstation's default stays as it was, and a job
// cancelled in the printer dialog prints nothing.
TEST_F(PayReportTest, TheReportsPrintOnThePrinterChosenForTheJob) {
    const QString spool = twoPrinters();
    auto* slip = openMonth<w_gz_bb_gzt>("m_mf_k_j", "w_gz_bb_gzt");
    ASSERT_TRUE(slip);
    ASSERT_GT(slip->dw_1->rowCount(), 0);
    // Leaves only the two questions asked below in the list that is compared at the end.
    messages->clear();

    messages->answer(1, "需要打印工资条吗？");
    whenOpened("w_kq_dyxx", [](Window& win) {
        auto& d = static_cast<w_kq_dyxx&>(win);
        EXPECT_EQ(d.ddlb_printer->text(), "前台打印机");  // the default offered first
        d.ddlb_printer->setText("财务");
        d.cb_1_clicked();
    });
    slip->cb_print->triggerClicked();
    // Exactly one file, under the chosen printer's name, so nothing went to the default printer.
    EXPECT_EQ(QDir(spool).entryList(QDir::Files), QStringList{"财务-1.pdf"});
    EXPECT_FALSE(lineWith(pdfLines(spool + "/财务-1.pdf"), "李四").isEmpty());
    EXPECT_EQ(Printers::defaultName(), "前台打印机");

    messages->answer(1, "需要打印工资条吗？");
    // Two printers are listed now, so the empty name presses cancel and does not confirm as it
    // does in `printed`.
    printerChosen("");  // cancelled
    slip->cb_print->triggerClicked();
    EXPECT_EQ(QDir(spool).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(messages->texts(), (QStringList{"需要打印工资条吗？", "需要打印工资条吗？"}))
        << "nothing told of a job printed or cancelled";

    auto* card = openFromMenu<w_gz_bb_gzk>("m_mf_k_k", "w_gz_bb_gzk");
    ASSERT_TRUE(card);
    card->tv_bm->selectItem(card->tv_bm->findItemByLabel("李四"));
    card->tv_bm_doubleclicked();
    ASSERT_GT(card->dw_6->rowCount(), 0);
    messages->answer(1, "需要打印工资卡吗？");
    printerChosen("前台打印机");
    card->cb_print->triggerClicked();
    // Jobs are numbered per printer: this is the first on 前台打印机 although 财务 has had one.
    EXPECT_TRUE(QFile::exists(spool + "/前台打印机-1.pdf"));
    EXPECT_TRUE(lineWith(pdfLines(spool + "/前台打印机-1.pdf"), "姓名").contains("李四"));
}

// 预览 in the printer dialog shows the job's pages first; printed from there they go to the printer chosen
// for the job, and closed there nothing is printed.
TEST_F(PayReportTest, APreviewChosenInThePrinterDialogShowsThePagesAndPrintsFromThere) {
    const QString spool = twoPrinters();
    auto* slip = openMonth<w_gz_bb_gzt>("m_mf_k_j", "w_gz_bb_gzt");
    ASSERT_TRUE(slip);
    ASSERT_GT(slip->dw_1->rowCount(), 0);
    // Queues the answer and the dialog for one print click, so it must be called again before each
    // click. The handler copies the printer name because it runs after the lambda has returned.
    auto previewOn = [this](const QString& printer) {
        messages->answer(1, "需要打印工资条吗？");
        whenOpened("w_kq_dyxx", [printer](Window& win) {
            auto& d = static_cast<w_kq_dyxx&>(win);
            EXPECT_EQ(d.cb_2->text(), "预览");
            d.ddlb_printer->setText(printer);
            d.cb_2_clicked();
        });
    };
    previewOn("财务");
    // Says beforehand what is to happen to the preview when it appears during the click.
    previews->closeIt();
    slip->cb_print->triggerClicked();
    ASSERT_EQ(previews->shown().size(), 1);
    EXPECT_EQ(previews->shown()[0].title, "工资条");
    EXPECT_TRUE(previews->shown()[0].pages.join('\n').contains("李四"));
    EXPECT_TRUE(QDir(spool).entryList(QDir::Files).isEmpty()) << "closed without printing";

    previewOn("财务");
    previews->printFromIt();
    slip->cb_print->triggerClicked();
    // The list grows with each preview, so the second one is at index 1; its result 1 stands for
    // printed.
    ASSERT_EQ(previews->shown().size(), 2);
    EXPECT_EQ(previews->shown()[1].result, 1);
    // The number is still 1: the preview that was closed left no file and used up no number.
    EXPECT_EQ(QDir(spool).entryList(QDir::Files), QStringList{"财务-1.pdf"});
    EXPECT_FALSE(lineWith(pdfLines(spool + "/财务-1.pdf"), "李四").isEmpty());
    EXPECT_EQ(Printers::defaultName(), "前台打印机");
}

// Each pay report window opens from its menu item inside the frame at 1366x768 and fits its work area;
// the shots are kept.
TEST_F(PayReportTest, ThePayReportWindowsFitTheFrameAt1366x768) {
    // Twelve items bring up the larger layouts of the payslips and the signature sheet, which are
    // the harder ones to fit.
    items(12);
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    for (const char* cls : {"w_gz_bb_gzt", "w_gz_bb_qmb", "w_gz_bb_gzb", "w_gz_bb_gzk"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        // The cast gives null for a window that is not a PayReportWindow; that one is measured and
        // shot as it opened, without a month being set.
        if (auto* r = qobject_cast<PayReportWindow*>(w)) {
            r->em_ny->setText("2024.05");
            r->em_ny_modified();
        }
        // Lets pending layout and painting finish, so that the size measured and the picture kept
        // show the filled window.
        test::processEvents();
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*frame->mainWindow(), cls));
        // Closed before the next one opens, so that each shot holds one report window.
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
}

}  // namespace
