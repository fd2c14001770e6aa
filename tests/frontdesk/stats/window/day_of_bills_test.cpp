// A day of bills read in each report of the statistics window opened from its menu. First four lines
// served by one stylist: every count beside its amount, the stylist in a row of each report that lists
// staff, and the commission the catalogue gives two of the lines (10 % of the perm's 200.00 and of the
// dye's 180.00) where the reports show commission. Then a day of a stylist, a technician and an
// assistant on their lines: every pay sheet and monthly statement pays each of them what his
// performance report shows.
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
const QString kUnclassed =
    u("消费项目还没有设定技师的统计类别（04至09），其消费额没有计入本表，请在[项目管理]-[名称价格]中设定");

class StatsDay : public CatalogWindowTest {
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
    static void choose(DropDownListBox* list, const QString& item, const std::function<void()>& event) {
        list->setText(item);
        ASSERT_EQ(list->text(), item);
        event();
    }
    w_rmf_yjtj* open(const char* item) { return openFromMenu<w_rmf_yjtj>(item, "w_rmf_yjtj"); }
    w_rmf_yjtj* openWith(const char* item) {
        auto* w = open(item);
        messages->clear();
        return w;
    }
    /// Runs a report by its list; `said` what it tells (nothing by default).
    void run(w_rmf_yjtj* w, const char* report, const QStringList& said = {}) {
        if (!w->ddlb_bb->findItem(u(report))) w->ddlb_bb->addItem(u(report));
        messages->clear();
        choose(w->ddlb_bb, u(report), [&] { w->ddlb_bb_selectionchanged(); });
        EXPECT_EQ(messages->texts(), said) << report;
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

class DayOfBills : public StatsDay {
protected:
    void SetUp() override {
        StatsDay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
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
};

}  // namespace

TEST_F(DayOfBills, TheStylistsDayInEachPerformanceReport) {
    // 员工业绩分析表, as the menu opens it on the period of the month: the stylist in a row, and why his
    // figures are 0.00 on an installation whose items have no class yet.
    w_rmf_yjtj* w = open("m_mf_f_3");
    ASSERT_TRUE(w);
    EXPECT_EQ(messages->texts(), QStringList{kUnclassed});
    ASSERT_EQ(w->dw_9->rowCount(), 1);
    EXPECT_EQ(w->dw_9->getItemString(1, "bh") + w->dw_9->getItemString(1, "xm"), u("0003王美"));
    EXPECT_EQ(w->st_sl->text(), "1");

    // 发型师业绩分析表: each count beside the amount of its lines; no class has a percentage yet, and the
    // report says so of the three classes that hold amounts.
    run(w, "发型师业绩分析表",
        {u("统计类别 01、02、07 还没有设定提成比例，其业绩按0计算，请在[基本设置]-[标准代码]中设定")});
    EXPECT_EQ(w->ddlb_fwy->text(), u("[8003] 王美"));
    DataView* dw = w->dw_10;
    ASSERT_EQ(dw->rowCount(), 31);
    QStringList day;
    for (const char* c : {"zds", "zje", "xjc1", "xjcje1", "trl1", "trlje1", "wmje", "yjje"})
        day << QString::fromLatin1(c) + u'=' + figure(dw, 6, c);
    EXPECT_EQ(day.join(u' '), "zds=4 zje=463 xjc1=1 xjcje1=38 trl1=2 trlje1=380 wmje=45 yjje=0");
    EXPECT_TRUE(pageText(dw).contains(u("合计 4 463.00 1 38.00 2 380.00"))) << pageText(dw).toStdString();

    // 发型师工资表: the stylist's sheet with the day and the commission of the month, its amounts as its
    // total shows them; the line's empty right-hand slot prints no sheet.
    run(w, "发型师工资表");
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->st_sl->text(), "1");
    const QString sheet = pageText(w->dw_1);
    EXPECT_TRUE(sheet.contains(u("姓名： 王美 编号： 0003"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u("06 463.00 4 418.00 45.00 1 38.00 1 200.00 1 180.00")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u("本月工资合计：38.00"))) << sheet.toStdString();
    EXPECT_EQ(sheet.count(u("本月工资合计")), 1) << sheet.toStdString();

    // 发型师业绩月结表 pays the same commission on the day.
    run(w, "发型师业绩月结表");
    EXPECT_EQ(figure(w->dw_6, 6, "yjje"), "38");
    closeWindow("w_rmf_yjtj");

    // 员工业绩月度统计表 lists her month from her days, each amount with two places as the pay sheet's.
    w = openWith("m_mf_f_7");
    ASSERT_TRUE(w);
    const QString statistics = pageText(w->dw_11);
    EXPECT_TRUE(statistics.contains(u("0003 王美 4 418.00 4 3 418.00 4 1 45.00 463.00 38.00")))
        << statistics.toStdString();
}

// With the statistics classes' percentages the analyses show the commission beside the amounts: 烫染拉 at
// 10 % and 外卖 at 20 % in 发型师业绩分析表's 业绩, the perm's class 护理 at 10 % in 员工业绩分析表.
TEST_F(DayOfBills, TheClassesPercentagesMakeTheAnalysesCommission) {
    StatsSeed s(session->sqlca);
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "02"}, {"mc", "烫染拉"}, {"jb", "10"}});
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "04"}, {"mc", "护理"}, {"jb", "10"}});
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "07"}, {"mc", "外卖"}, {"jb", "20"}});
    exec("UPDATE cy_cpzl SET jstj = '04' WHERE cpbm = '0100002'");
    w_rmf_yjtj* w = open("m_mf_f_3");
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << "what is paid needs no word of the cut's missing class";
    ASSERT_EQ(w->dw_9->rowCount(), 1);
    EXPECT_EQ(figure(w->dw_9, 1, "f04"), "20");
    EXPECT_EQ(figure(w->dw_9, 1, "f10"), "20");

    run(w, "发型师业绩分析表");
    DataView* dw = w->dw_10;
    EXPECT_EQ(figure(dw, 6, "trlje1") + u' ' + figure(dw, 6, "wmje"), "380 45") << "the amounts stay";
    EXPECT_EQ(figure(dw, 6, "yjje"), "47") << "38.0 and 9.0";
    EXPECT_EQ(figure(dw, 31, "ljje"), "47");
}

namespace {

// One day of two bills with a stylist, a technician and an assistant on their lines: 王美 cuts
// (requested) and colours, 周强 colours with her at 10 %, 李丽 assists the cut (2.10 a unit) and washes a
// requested head at 30 %. The first bill's customer is a man.
class DayOfThreeRoles : public StatsDay {
protected:
    void SetUp() override {
        StatsDay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StatsSeed s(session->sqlca);
        s.staff("01", "0003", "8003", "王美", "发型师", 30);
        s.staff("01", "0006", "8006", "周强", "技师", 20);
        exec("UPDATE cy_fwyk SET czrq = '20230115' WHERE fwyh = '0006'");  // 入职时间 of 员工资料
        s.staff("01", "0004", "8004", "李丽", "助理");
        s.category("0101", "服务");
        const char* percent = "按收入提百分比";
        s.row("cy_cpzl", {{"cpbm", "C01"},
                          {"ctbm", "01"},
                          {"zwmc", "剪发"},
                          {"lbbm", "0101"},
                          {"fxstcfs", percent},
                          {"fxslpdj", 10},
                          {"zltcfs", "按数量"},
                          {"zllpdj", Decimal::fromString(QStringLiteral("2.10"))},
                          {"zfdm", "01"}});
        s.row("cy_cpzl", {{"cpbm", "C02"},
                          {"ctbm", "01"},
                          {"zwmc", "烫染"},
                          {"lbbm", "0101"},
                          {"fxstcfs", percent},
                          {"fxslpdj", 10},
                          {"jstcfs", percent},
                          {"jslpdj", 10},
                          {"zfdm", "01"}});
        s.row("cy_cpzl", {{"cpbm", "C03"},
                          {"ctbm", "01"},
                          {"zwmc", "洗头"},
                          {"lbbm", "0101"},
                          {"zltcfs", percent},
                          {"zllpdj", 10},
                          {"zldddj", 30},
                          {"zfdm", "01"}});
        const std::pair<const char*, const char*> bills[] = {{"B1", "男"}, {"B2", "女"}};
        for (const auto& [cydh, zh] : bills)
            s.row("cy_ctxf", {{"cydh", cydh},
                              {"jzdh", cydh},
                              {"ctbm", "01"},
                              {"rq", "20240506"},
                              {"jzrq", "20240506"},
                              {"jzsj", "10:00:00"},
                              {"jzbz", "8"},
                              {"zh", zh}});
        auto line = [&](const char* cydh, const char* xh, const char* cpbm, const char* zwmc,
                        const char* amount, Cells staff) {
            QList<std::pair<QString, Value>> cells{
                {QStringLiteral("cydh"), cydh},
                {QStringLiteral("xh"), xh},
                {QStringLiteral("cpbm"), cpbm},
                {QStringLiteral("zwmc"), u(zwmc)},
                {QStringLiteral("lbbm"), "0101"},
                {QStringLiteral("rq"), "20240506"},
                {QStringLiteral("xssl"), 1},
                {QStringLiteral("zkje"), Decimal::fromString(QString::fromLatin1(amount))}};
            for (const auto& [column, value] : staff) cells.append({QString::fromLatin1(column), value});
            insertRow(session->sqlca, QStringLiteral("cy_cpxf"), cells);
        };
        line("B1", "001", "C01", "剪发", "38.00",
             {{"hsmc", "王美"},
              {"hsbm", "02"},
              {"hsbh", "0003"},
              {"fwyxm", "李丽"},
              {"fwyh", "01"},
              {"fwybh", "0004"}});
        line("B1", "002", "C02", "烫染", "210.06",
             {{"hsmc", "王美"},
              {"hsbm", "01"},
              {"hsbh", "0003"},
              {"chrq", "周强"},
              {"chsj", "01"},
              {"chbh", "0006"}});
        line("B2", "001", "C03", "洗头", "30.00", {{"fwyxm", "李丽"}, {"fwyh", "02"}, {"fwybh", "0004"}});
    }
    /// The month's commission of the performance report the menu item opens, for the staff member chosen
    /// in it, as a pay sheet's total shows it.
    QString reportedPay(const char* item, DataView* (*view)(w_rmf_yjtj*), const char* staff) {
        w_rmf_yjtj* w = openWith(item);
        EXPECT_TRUE(w);
        if (!w) return QString();
        choose(w->ddlb_fwy, u(staff), [&] { w->ddlb_fwy_selectionchanged(); });
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        const QString pay = view(w)->getItemDecimal(31, QStringLiteral("ljje")).toString(2);
        closeWindow("w_rmf_yjtj");
        return pay;
    }
};

}  // namespace

TEST_F(DayOfThreeRoles, EveryPaySheetAndStatementPaysWhatThePerformanceReportShows) {
    // The performance reports, each from its menu item: 24.80 for the stylist (3.8 on the cut, 21.0 on
    // the colour), 21.00 for the technician, 11.10 for the assistant (2.1 and 9.0).
    const QString stylist = reportedPay(
        "m_mf_f_6", [](w_rmf_yjtj* w) { return w->dw_6; }, "[8003] 王美");
    const QString technician = reportedPay(
        "m_mf_f_5", [](w_rmf_yjtj* w) { return w->dw_7; }, "[8006] 周强");
    const QString assistant = reportedPay(
        "m_mf_f_4", [](w_rmf_yjtj* w) { return w->dw_8; }, "[8004] 李丽");
    EXPECT_EQ(QStringList({stylist, technician, assistant}), QStringList({"24.80", "21.00", "11.10"}));

    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    // 员工业绩月度统计表: each of them, his requested and rotation lines, men and women, the big services
    // (cut, perm) and the small (wash), his production and his pay.
    const QString statistics = pageText(w->dw_11);
    for (const char* line : {"0003 王美 1 38.00 1 210.06 2 2 248.06 2 248.06 24.80",
                             "0004 李丽 1 30.00 1 38.00 1 1 1 30.00 2 68.00 11.10",
                             "0006 周强 1 210.06 1 1 210.06 1 210.06 21.00"})
        EXPECT_TRUE(statistics.contains(u(line))) << line << "\n" << statistics.toStdString();

    // Each pay sheet: the one sheet of its staff member with his own rates, his day and the pay his
    // performance report shows; no sheet for an empty slot.
    const struct {
        const char* report;
        DataView* view;
        const char* name;
        const char* rates;  // nullptr: none to show
        const char* day;
        QString pay;
    } sheets[] = {
        {"发型师工资表", w->dw_1, "姓名： 王美 编号： 0003", "基本提成 --- 单吊：30%   轮牌：30%",
         "06 248.06 2 1 38.00 210.06 1 38.00 1 210.06", stylist},
        {"技师工资表", w->dw_3, "姓名： 周强 编号： 0006", "基本提成 --- 单吊：20%   轮牌：20%",
         "06 210.06 1 210.06 21.00", technician},
        {"助理工资表", w->dw_2, "姓名： 李丽 编号： 0004", nullptr, "06 2 1 38.00 11.10", assistant},
    };
    for (const auto& c : sheets) {
        run(w, c.report);
        EXPECT_EQ(c.view->rowCount(), 1) << c.report;
        const QString sheet = pageText(c.view);
        EXPECT_TRUE(sheet.contains(u(c.name))) << c.report << "\n" << sheet.toStdString();
        if (c.rates) {
            EXPECT_TRUE(sheet.contains(u(c.rates))) << c.report << "\n" << sheet.toStdString();
        }
        EXPECT_TRUE(sheet.contains(u(c.day))) << c.report << "\n" << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(u("本月工资合计：") + c.pay)) << c.report << " " << c.pay.toStdString();
        EXPECT_EQ(sheet.count(u("本月工资合计")), 1) << c.report;
    }

    // The role statements: the technician's entry date and day with its perm, the assistant's with her
    // requested wash, her other service and her share of requested lines; each with the pay of the report.
    run(w, "技师月结表");
    EXPECT_EQ(w->st_sl->text(), "1");
    const QString technicians = pageText(w->dw_5);
    EXPECT_TRUE(technicians.contains(u("2023.01.15 0006 周强 1 210.06 1 210.06 1 210.06 21.00 1")))
        << technicians.toStdString();
    run(w, "助理月结表");
    EXPECT_EQ(w->st_sl->text(), "1");
    const QString assistants = pageText(w->dw_4);
    EXPECT_TRUE(assistants.contains(u("0004 李丽 1 2 1 50 1 30.00 38.00 11.10 1")))
        << assistants.toStdString();

    // What the sheets read: one row per staff member and role, the men's lines counted as lines.
    QStringList posted;
    for (const Values& r : session->sqlca.selectAll(
             QStringLiteral("SELECT lb, bm, zds, nan, dtdj, ltdj, gzje FROM cy_yjtj ORDER BY bm")))
        posted << QStringList{r.value(0).toString(),
                              r.value(1).toString(),
                              r.value(2).toDecimal().normalized().toString(),
                              r.value(3).toDecimal().normalized().toString(),
                              r.value(4).isNull() ? QStringLiteral("-")
                                                  : r.value(4).toDecimal().normalized().toString(),
                              r.value(5).isNull() ? QStringLiteral("-")
                                                  : r.value(5).toDecimal().normalized().toString(),
                              r.value(6).toDecimal().toString(2)}
                      .join(u' ');
    EXPECT_EQ(posted, QStringList({u("发型师 0003 2 2 30 30 24.80"), u("助理 0004 2 1 - - 11.10"),
                                   u("技师 0006 1 1 20 20 21.00")}));
}
