// A day of two bills, four lines served by one stylist, read in each performance report of the
// statistics window opened from its menu: every count beside its amount, the stylist in a row of each
// report that lists staff, and the commission the catalogue gives two of the lines (10 % of the perm's
// 200.00 and of the dye's 180.00) where the reports show commission.
#include "support/catalog_window.h"
#include "frontdesk/stats/stats_seed.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/statictext.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class DayOfBills : public CatalogWindowTest {
protected:
    void SetUp() override {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{{}, QString()});
        StatsSeed s(session->sqlca);
        s.staff("01", "0003", "8003", "王美", "发型师");
        s.category("0101", "服务");
        s.category("0102", "产品");
        s.row("cy_cpzl", {{"cpbm", "0100001"}, {"ctbm", "01"}, {"zwmc", "剪发"}, {"lbbm", "0101"}});
        s.row("cy_cpzl", {{"cpbm", "0100002"},
                          {"ctbm", "01"},
                          {"zwmc", "烫发"},
                          {"lbbm", "0101"},
                          {"fxstcfs", "按收入提百分比"},
                          {"fxslpdj", 10}});
        s.row("cy_cpzl", {{"cpbm", "0100003"},
                          {"ctbm", "01"},
                          {"zwmc", "染发"},
                          {"lbbm", "0101"},
                          {"fxstcfs", "按收入提百分比"},
                          {"fxslpdj", 10}});
        s.row("cy_cpzl", {{"cpbm", "0100004"}, {"ctbm", "01"}, {"zwmc", "洗发水"}, {"lbbm", "0102"}});
        for (const char* b : {"MF24050601020001", "MF24050601020002"})
            s.row("cy_ctxf", {{"cydh", b},
                              {"jzdh", b},
                              {"ctbm", "01"},
                              {"rq", "20240506"},
                              {"jzrq", "20240506"},
                              {"jzsj", "10:00:00"},
                              {"jzbz", "8"},
                              {"zh", "女"}});
        const struct {
            const char *cydh, *xh, *cpbm, *zwmc, *lbbm;
            int amount;
        } lines[] = {{"MF24050601020001", "001", "0100001", "剪发", "0101", 38},
                     {"MF24050601020001", "002", "0100002", "烫发", "0101", 200},
                     {"MF24050601020002", "001", "0100003", "染发", "0101", 180},
                     {"MF24050601020002", "002", "0100004", "洗发水", "0102", 45}};
        for (const auto& l : lines)
            s.billLine(stats::Role::Stylist, l.cydh, l.xh, l.cpbm, l.zwmc, l.lbbm, "20240506", 1, l.amount,
                       {"王美", "0003", "01"});
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        CatalogWindowTest::TearDown();
    }
    static void choose(DropDownListBox* list, const QString& item, const std::function<void()>& event) {
        list->setText(item);
        ASSERT_EQ(list->text(), item);
        event();
    }
    w_rmf_yjtj* openWith(const char* item) {
        auto* w = openFromMenu<w_rmf_yjtj>(item, "w_rmf_yjtj");
        messages->clear();
        return w;
    }
    void run(w_rmf_yjtj* w, const char* report) {
        if (!w->ddlb_bb->findItem(u(report))) w->ddlb_bb->addItem(u(report));
        choose(w->ddlb_bb, u(report), [&] { w->ddlb_bb_selectionchanged(); });
        EXPECT_TRUE(messages->texts().isEmpty()) << report << messages->texts().join(u'\n').toStdString();
    }
    static QString figure(DataView* dw, long row, const char* column) {
        return dw->getItemDecimal(row, QString::fromLatin1(column)).normalized().toString();
    }
    static QString pageText(DataView* dw) {
        const auto doc = dw->document();
        QString all;
        for (int i = 0; i < doc->pageCount(); ++i) all += doc->pageText(i) + u'\n';
        return all;
    }
};

}  // namespace

TEST_F(DayOfBills, TheStylistsDayInEachPerformanceReport) {
    // 员工业绩分析表, as the menu opens it on the period of the month: the stylist in a row.
    w_rmf_yjtj* w = openWith("m_mf_f_3");
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    ASSERT_EQ(w->dw_9->rowCount(), 1);
    EXPECT_EQ(w->dw_9->getItemString(1, "bh") + w->dw_9->getItemString(1, "xm"), u("0003王美"));
    EXPECT_EQ(w->st_sl->text(), "1");

    // 发型师业绩分析表: each count beside the amount of its lines; no class has a percentage yet.
    run(w, "发型师业绩分析表");
    EXPECT_EQ(w->ddlb_fwy->text(), u("[8003] 王美"));
    DataView* dw = w->dw_10;
    ASSERT_EQ(dw->rowCount(), 31);
    QStringList day;
    for (const char* c : {"zds", "zje", "xjc1", "xjcje1", "trl1", "trlje1", "wmje", "yjje"})
        day << QString::fromLatin1(c) + u'=' + figure(dw, 6, c);
    EXPECT_EQ(day.join(u' '), "zds=4 zje=463 xjc1=1 xjcje1=38 trl1=2 trlje1=380 wmje=45 yjje=0");
    EXPECT_TRUE(pageText(dw).contains(u("合计 4 463.00 1 38.00 2 380.00"))) << pageText(dw).toStdString();

    // 发型师工资表: the stylist's sheet with the day and the commission of the month.
    run(w, "发型师工资表");
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->st_sl->text(), "1");
    const QString sheet = pageText(w->dw_1);
    EXPECT_TRUE(sheet.contains(u("姓名： 王美 编号： 0003"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u("06 463 4 418 45 1 38 1 200 1 180"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u("本月工资合计：38.00"))) << sheet.toStdString();

    // 发型师业绩月结表 pays the same commission on the day.
    run(w, "发型师业绩月结表");
    EXPECT_EQ(figure(w->dw_6, 6, "yjje"), "38");
    closeWindow("w_rmf_yjtj");

    // 员工业绩月度统计表 lists her month from her days.
    w = openWith("m_mf_f_7");
    ASSERT_TRUE(w);
    const QString statistics = pageText(w->dw_11);
    EXPECT_TRUE(statistics.contains(u("0003 王美"))) << statistics.toStdString();
    EXPECT_TRUE(statistics.contains(QStringLiteral("463"))) << statistics.toStdString();
}

// With the statistics classes' percentages the analyses show the commission beside the amounts: 烫染拉 at
// 10 % and 外卖 at 20 % in 发型师业绩分析表's 业绩, the perm's class 护理 at 10 % in 员工业绩分析表.
TEST_F(DayOfBills, TheClassesPercentagesMakeTheAnalysesCommission) {
    StatsSeed s(session->sqlca);
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "02"}, {"mc", "烫染拉"}, {"jb", "10"}});
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "04"}, {"mc", "护理"}, {"jb", "10"}});
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "07"}, {"mc", "外卖"}, {"jb", "20"}});
    exec("UPDATE cy_cpzl SET jstj = '04' WHERE cpbm = '0100002'");
    w_rmf_yjtj* w = openWith("m_mf_f_3");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_9->rowCount(), 1);
    EXPECT_EQ(figure(w->dw_9, 1, "f04"), "20");
    EXPECT_EQ(figure(w->dw_9, 1, "f10"), "20");

    run(w, "发型师业绩分析表");
    DataView* dw = w->dw_10;
    EXPECT_EQ(figure(dw, 6, "trlje1") + u' ' + figure(dw, 6, "wmje"), "380 45") << "the amounts stay";
    EXPECT_EQ(figure(dw, 6, "yjje"), "47") << "38.0 and 9.0";
    EXPECT_EQ(figure(dw, 31, "ljje"), "47");
}
