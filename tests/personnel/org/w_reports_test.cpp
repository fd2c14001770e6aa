#include "personnel/org/w_rs_bb_gszl.h"
#include "personnel/org/w_rs_bb_zyzl.h"

#include "base/query/w_query.h"
#include "org_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/filesystems.h"
#include "support/missinglib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmo;

namespace {

class Reports : public test::OrgTest {
protected:
    void SetUp() override {
        test::OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // No printer: printing offers a PDF file.
        Printers::setFixed(Printers::Fixed{});
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        test::OrgTest::TearDown();
    }
    void staffMember(const QString& rylsh, const QString& ygbh, const QString& ygxm, const QString& bzbh,
                     const QString& lgbz, const QString& ygkh, const QString& sfzh, const QString& ldsch) {
        staff(rylsh, ygbh, ygxm, bzbh, lgbz);
        exec("UPDATE rs_ygzl SET ygkh = ?, sfzh = ?, ldsch = ? WHERE rylsh = ?", {ygkh, sfzh, ldsch, rylsh});
    }
    static void choose(w_rs_bb_zyzl* w, const QString& label) {
        const long h = w->tv_bm->findItemByLabel(label);
        ASSERT_GT(h, 0) << label.toStdString();
        w->tv_bm->selectItem(h);
        w->tv_bm_doubleclicked();
    }
    static QStringList serials(const w_rs_bb_zyzl* w) { return column(w->dw_6, "rylsh"); }
};

TEST_F(Reports, StaffReportListsByTreeSearchTextAndQuery) {
    seedOrganisation();  // 000001 张三 left service, 000002 李四, both in team 01010101
    staffMember("000003", "0012", "王十二", "01010102", "1", "K1", "X", "");
    staffMember("000004", "1012", "赵六", "02010101", "0", "K2", "X", "");
    staffMember("000005", "0120", "O'Neil", "01020101", "1", "K3", "99912", "A12B");
    session->gs_dwmc = "美发连锁";
    auto* w = openFromMenu<w_rs_bb_zyzl>("m_mf_k_5_e", "w_rs_bb_zyzl");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "");
    EXPECT_TRUE(w->tv_bm->findItemByLabel("李四"));  // staff in the tree, in service or not
    EXPECT_TRUE(w->tv_bm->findItemByLabel("张三"));

    choose(w, "美发部");
    EXPECT_EQ(serials(w), (QStringList{"000002", "000003"}));  // in service, in every section and team
    EXPECT_EQ(w->st_sl->text(), "2");
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    EXPECT_EQ(w->dw_7->text("t_bm"), "[0101] 美发部");
    EXPECT_EQ(w->dw_7->text("t_gsmc"), "美发连锁");

    choose(w, "张三");  // left service: the tree shows him, the list does not
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "0");

    // A search text: numbers ending in it, names and certificates holding it, in service or not.
    w->sle_xm->setText("12");
    w->wf_dw_find();
    EXPECT_EQ(serials(w), (QStringList{"000003", "000005", "000004"}));
    w->sle_xm->setText("'");
    w->wf_dw_find();
    EXPECT_EQ(serials(w), QStringList{"000005"});
    w->sle_xm->setText("   ");  // blanks count as empty: back to the tree's choice
    w->wf_dw_find();
    EXPECT_EQ(w->dw_6->rowCount(), 0);

    // A condition on the in-service flag turns the automatic filter off; the tree's choice stays.
    choose(w, "一公司");
    EXPECT_EQ(serials(w), (QStringList{"000002", "000003", "000005"}));
    whenOpened("w_query", [](Window& q) {
        auto& d = static_cast<w_query&>(q);
        d.ddlb_col[0]->setText("在职状态");
        d.sle_value[0]->setText("0");
        d.cb_ok->triggerClicked();
    });
    w->cb_f->triggerClicked();
    EXPECT_EQ(serials(w), QStringList{"000001"});
    whenOpened("w_query", [](Window& q) { static_cast<w_query&>(q).cb_cancel->triggerClicked(); });
    w->cb_f->triggerClicked();  // cancelled: no condition any more
    EXPECT_EQ(w->dw_6->rowCount(), 3);
}

// Latin letters match in any case and typed wildcards act as wildcards, alike on every backend.
TEST_F(Reports, StaffReportSearchIgnoresTheCaseOfLatinLettersAndKeepsWildcards) {
    staffMember("000001", "0001", "Amy Li", "01010101", "1", "ka1", "X", "");
    staffMember("000002", "0002", "AMY_LIU", "01010101", "1", "KB2", "X", "p_7");
    staffMember("000003", "0003", "张三", "01010101", "1", "K3", "X", "");
    auto* w = openFromMenu<w_rs_bb_zyzl>("m_mf_k_5_e", "w_rs_bb_zyzl");
    ASSERT_TRUE(w);
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"amy", {"000001", "000002"}},
                 {"y_l", {"000001", "000002"}},
                 {"y%u", {"000002"}},
                 {"KA1", {"000001"}},
                 {"P_", {"000002"}},
                 {"amy\\", {}}};
    for (const auto& c : cases) {
        w->sle_xm->setText(QString::fromUtf8(c.typed));
        w->wf_dw_find();
        EXPECT_EQ(serials(w), c.found) << c.typed;
    }
}

TEST_F(Reports, StaffReportSortsByHeadingsShowsARecordExportsAndPrints) {
    seedOrganisation();
    staffMember("000003", "0003", "王五", "01010102", "1", "", "", "");
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_BFDZ'");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('系统', 'XT_BFDZ', ?)", {db->dir()});
    auto* w = open<w_rs_bb_zyzl>("w_rs_bb_zyzl");
    ASSERT_TRUE(w);
    choose(w, "一公司");
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    w->dw_6_clicked(0, "ygbh_t");  // first click: descending
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0003", "0002"}));
    w->dw_6_clicked(0, "ygxm_t");  // then ascending, whatever the column
    EXPECT_EQ(column(w->dw_6, "ygxm"), (QStringList{"李四", "王五"}));
    w->dw_6_clicked(0, "");  // the empty area: nothing
    EXPECT_EQ(column(w->dw_6, "ygxm"), (QStringList{"李四", "王五"}));

    // A click on a row shows its record once the click is handled; Esc returns on it.
    w->dw_6->setRow(2);
    w->dw_6_clicked(2, "ygxm");
    test::processEvents();
    EXPECT_TRUE(w->dw_8->isVisibleTo(w));
    EXPECT_EQ(w->dw_8->getItemString(1, "ygxm"), "王五");
    w->dw_6->setRow(1);
    EXPECT_EQ(w->dw_8_key(vk::Escape), 1);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_6->getRow(), 2);

    // Export: proposed in the backup folder, written as a spreadsheet.
    const QString xlsx = QDir(db->dir()).filePath("staff.xlsx");
    files->answer(xlsx);
    w->cb_save->triggerClicked();
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].start, QDir(db->dir()).filePath("职员基本资料"));
    EXPECT_GT(QFileInfo(xlsx).size(), 0);

    // Print: the question, then a PDF where no printer is installed.
    const QString pdf = QDir(db->dir()).filePath("staff.pdf");
    messages->answer(1, "需要打印员工资料吗？");
    files->answer(pdf);
    w->cb_print->triggerClicked();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    messages->answer(2, "需要打印员工资料吗？");
    w->cb_print->triggerClicked();
    // A PDF file that cannot be written says why.
    const QString nowhere = QDir(db->dir()).filePath("no/such/folder/x.pdf");
    messages->answer(1, "需要打印员工资料吗？");
    files->answer(nowhere);
    w->cb_print->triggerClicked();
    EXPECT_EQ(messages->last()->title, "系统提示");
    EXPECT_EQ(messages->last()->text,
              "文件保存失败!!!\n文件 " + nowhere + " 无法写入：No such file or directory!!!");
}

TEST_F(Reports, CompanyReportInCodeOrderPrintsAndSaves) {
    auto* empty = openFromMenu<w_rs_bb_gszl>("m_mf_k_5_f", "w_rs_bb_gszl");
    ASSERT_TRUE(empty);
    empty->cb_save->triggerClicked();  // no company: said, nothing asked
    empty->cb_print->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{"没有可以导出的数据!!!", "没有可以打印的数据!!!"}));
    EXPECT_TRUE(files->requests().isEmpty());
    ASSERT_EQ(registry->closeWindow("w_rs_bb_gszl"), 1);
    test::processEvents();

    company("02", "二公司");
    company("01", "一公司");
    exec("UPDATE rs_gszl SET kysj = '20200102', lxr = '老王' WHERE gsbh = '01'");
    auto* w = open<w_rs_bb_gszl>("w_rs_bb_gszl");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getItemString(1, "gsbh"), "01");
    const auto doc = w->dw_1->document();
    const QString page = doc->pageText(0);
    EXPECT_TRUE(page.contains("公司基本资料"));
    EXPECT_TRUE(page.contains("2020.01.02")) << page.toStdString();
    EXPECT_LT(page.indexOf("一公司"), page.indexOf("二公司"));

    const QString txt = QDir(db->dir()).filePath("gs.txt");
    messages->answer(1, "需要将公司资料保存到文件吗？");
    files->answer(txt);
    w->cb_save->triggerClicked();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.startsWith("01\t一公司")) << saved.toStdString();  // no heading line
    const QString xlsx = QDir(db->dir()).filePath("gs");
    messages->answer(1, "需要将公司资料保存到文件吗？");
    files->answer(xlsx);
    w->cb_save->triggerClicked();
    EXPECT_GT(QFileInfo(xlsx + ".xlsx").size(), 0);
    EXPECT_EQ(messages->texts().last(), "报表已保存到文件:\n" + QDir::toNativeSeparators(xlsx + ".xlsx"));
    // A name typed without an extension takes the one of the type chosen.
    messages->answer(1, "需要将公司资料保存到文件吗？");
    files->answer(QDir(db->dir()).filePath("gs2"), "CSV文件 (*.csv)");
    w->cb_save->triggerClicked();
    EXPECT_GT(QFileInfo(QDir(db->dir()).filePath("gs2.csv")).size(), 0);

    const QString pdf = QDir(db->dir()).filePath("gs.pdf");
    messages->answer(1, "需要打印公司基本资料吗？");
    files->answer(pdf);
    w->cb_print->triggerClicked();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// 公司基本资料 saved or printed to a full disk: each kind of file says that it was not saved and why, and
// the file it was to replace keeps what it held (a new one is not made).
TEST_F(Reports, TheCompanyReportToAFullDiskSaysWhyAndKeepsTheFileThere) {
    company("01", "一公司");
    test::FullDisk disk({{"gszl.txt", "old text"},
                         {"gszl.csv", "old csv"},
                         {"gszl.xlsx", "old workbook"},
                         {"gszl.pdf", "old pdf"}},
                        {"new.csv", "new.xlsx", "new.pdf"});
    if (!disk.ownFileSystem()) std::printf("writes to /dev/full only: %s\n", qPrintable(disk.why()));
    auto* w = open<w_rs_bb_gszl>("w_rs_bb_gszl");
    ASSERT_TRUE(w);
    for (const char* name :
         {"gszl.txt", "gszl.csv", "gszl.xlsx", "gszl.pdf", "new.csv", "new.xlsx", "new.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = disk.filePath(QString::fromLatin1(name));
        const bool print = path.endsWith(".pdf");
        messages->answer(1, print ? "需要打印公司基本资料吗？" : "需要将公司资料保存到文件吗？");
        files->answer(path);
        (print ? w->cb_print : w->cb_save)->triggerClicked();
        EXPECT_EQ(messages->last()->title, print ? "系统提示" : "系统信息");
        EXPECT_EQ(messages->last()->text,
                  "文件保存失败!!!\n文件 " + path + " 无法写入：No space left on device!!!");
        disk.expectUntouched();
    }
}

// Run by the test below in a folder without the spreadsheet writer and the print support: the export and
// the print say what failed and why.
class ReportsWithoutLibrariesRun : public Reports {};

TEST_F(ReportsWithoutLibrariesRun, ExportAndPrintTellTheLibraryTheyLack) {
    if (!test::withoutLibrary()) GTEST_SKIP() << "runs without the spreadsheet writer and print support only";
    seedOrganisation();
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_BFDZ'");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('系统', 'XT_BFDZ', ?)", {db->dir()});
    auto* w = open<w_rs_bb_zyzl>("w_rs_bb_zyzl");
    ASSERT_TRUE(w);
    choose(w, "一公司");
    ASSERT_GT(w->dw_6->rowCount(), 0);

    const QString xlsx = QDir(db->dir()).filePath("staff.xlsx");
    files->answer(xlsx);
    w->cb_save->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("文件保存失败!!!\n")) << messages->texts()[0].toStdString();
    EXPECT_TRUE(messages->texts()[0].contains("libpelmoxlsx.so")) << messages->texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(xlsx));

    // A printer is listed, but nothing can print on it.
    Printers::setFixed(Printers::Fixed{{"前台"}, "前台", {}});
    messages->answer(1, "需要打印员工资料吗？");
    w->cb_print->triggerClicked();
    EXPECT_EQ(messages->last()->title, "系统提示");
    EXPECT_TRUE(messages->last()->text.startsWith("打印出错!!!\n打印支持无法加载："))
        << messages->last()->text.toStdString();
    EXPECT_TRUE(messages->last()->text.contains("libpelmoprint.so")) << messages->last()->text.toStdString();
}

TEST(ReportsWithoutLibraries, AProgramInstalledWithoutThemSaysWhyAnExportOrAPrintFailed) {
    if (test::withoutLibrary()) GTEST_SKIP();
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmoxlsx.so"), QStringLiteral("libpelmoprint.so")},
                                     QStringLiteral("ReportsWithoutLibrariesRun.*"));
}

}  // namespace
