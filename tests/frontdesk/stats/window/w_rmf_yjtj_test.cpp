// The statistics window through the menu, headless, on both backends: the report names the menu passes,
// opening defaults, report choice and report set, filters, the reports it runs, printing and zoom.
#include "support/catalog_window.h"
#include "frontdesk/stats/stats_seed.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"
#include "support/pdf_words.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/statictext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace pelmo;
using namespace pelmo::test;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }
const char* kChooseStaff = "请先选择需要查询的员工姓名";
// What an analysis that paid nothing says of classes without a percentage and of items without a class.
QString noRate(const char* classes) {
    return u("统计类别 %1 还没有设定提成比例，其业绩按0计算，请在[基本设置]-[标准代码]中设定")
        .arg(u(classes));
}
const QString kUnclassed =
    u("消费项目还没有设定技师的统计类别（04至09），其消费额没有计入本表，请在[项目管理]-[名称价格]中设定");

class StatsWindow : public CatalogWindowTest {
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
    StatsSeed seed() { return StatsSeed(session->sqlca); }
    w_rmf_yjtj* open(const char* item) { return openFromMenu<w_rmf_yjtj>(item, "w_rmf_yjtj"); }
    /// Opens with a report name of the menu, the staff messages it shows left aside.
    w_rmf_yjtj* openWith(const char* item) {
        w_rmf_yjtj* w = open(item);
        messages->clear();
        return w;
    }
    static DataView* visibleView(w_rmf_yjtj* w) {
        DataView* shown = nullptr;
        for (DataView* dw : w->reportViews()) {
            if (!dw->isVisibleTo(w)) continue;
            EXPECT_EQ(shown, nullptr) << "two report views visible";
            shown = dw;
        }
        return shown;
    }
    static QString pageText(DataView* dw) {
        const auto doc = dw->document();
        QString all;
        for (int i = 0; i < doc->pageCount(); ++i) all += doc->pageText(i) + u'\n';
        return all;
    }
    static void choose(DropDownListBox* list, const QString& item, const std::function<void()>& event) {
        list->setText(item);
        ASSERT_EQ(list->text(), item);
        event();
    }
    // The service staff of venue 01, one per role, and a stylist of another venue.
    void staffOfTheVenue() {
        StatsSeed s = seed();
        s.staff("01", "0004", "8004", "李丽", "助理");
        s.staff("01", "0006", "8006", "周强", "技师");
        s.staff("01", "0003", "8003", "王美", "发型师", 30);
        s.staff("02", "0009", "8009", "钱七", "发型师");
    }
    // The venue's staff and one cut of 77.00 at 30 % by the stylist on 3 May, on a bill settled that day.
    StatsSeed stylistCut() {
        staffOfTheVenue();
        StatsSeed s = seed();
        s.category("0101", "服务");
        s.item("01C1", "剪发", "0101", "按收入提百分比", 30);
        s.bill("B1", "01", "20240503");
        s.billLine(stats::Role::Stylist, "B1", "001", "01C1", "剪发", "0101", "20240503", 1, 77,
                   {"王美", "0003", "01"});
        return s;
    }
};

}  // namespace

TEST_F(StatsWindow, OpensFromTheMenuWithEachReportName) {
    staffOfTheVenue();
    seed().performance("20240503", "技师", "06", "周强", {{"zcz", 100}});
    const struct {
        const char* item;
        const char* report;
        const char* message;  // "" none
        bool reportSet;       // the report-set chooser is shown
        const char* view;     // the view shown
        const char* rows;     // st_sl
    } cases[] = {
        {"m_mf_f_3", "员工业绩分析表", "", false, "dw_9", "0"},
        {"m_mf_f_4", "助理业绩月报表", kChooseStaff, true, "dw_1", ""},
        {"m_mf_f_5", "技师业绩月报表", kChooseStaff, true, "dw_1", ""},
        {"m_mf_f_6", "发型师业绩月结表", kChooseStaff, true, "dw_1", ""},
        {"m_mf_f_7", "员工业绩月度统计表", "", false, "dw_11", "1"},
        {"m_mf_f_8", "助理发型师客数业绩表", "", false, "dw_12", "31"},
    };
    for (const auto& c : cases) {
        messages->clear();
        w_rmf_yjtj* w = open(c.item);
        ASSERT_NE(w, nullptr) << c.item;
        EXPECT_EQ(messages->texts(), *c.message ? QStringList{u(c.message)} : QStringList()) << c.item;
        EXPECT_EQ(session->gs_find.sname, QString()) << "the name is taken";
        EXPECT_EQ(w->ddlb_bb->text(), u(c.report)) << c.item;
        EXPECT_EQ(w->ddlb_gs->isVisibleTo(w), c.reportSet) << c.item;
        EXPECT_EQ(w->st_gs->isVisibleTo(w), c.reportSet) << c.item;
        EXPECT_EQ(visibleView(w)->objectName(), QString::fromLatin1(c.view)) << c.item;
        EXPECT_EQ(w->st_sl->text(), QString::fromLatin1(c.rows)) << c.item;
    }
    // The monthly statistics is there on opening: the month of tomorrow, May 2024.
    auto* w = qobject_cast<w_rmf_yjtj*>(registry->window(QStringLiteral("w_rmf_yjtj")));
    ASSERT_NE(w, nullptr);
    closeWindow("w_rmf_yjtj");
    w = open("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    const QString page = pageText(w->dw_11);
    EXPECT_TRUE(page.contains(u("周强"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("2024 年 05 月 员工业绩统计表")));
}

TEST_F(StatsWindow, OpeningSetsThePeriodListsAndTheReportSet) {
    staffOfTheVenue();
    clearSetting(QStringLiteral("XT_BBGS"));
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    // The clock stands at 2024-05-06: from the first of the month to tomorrow, at the day start.
    EXPECT_EQ(w->em_rq->text(), QStringLiteral("2024.05.01"));
    EXPECT_EQ(w->em_rq1->text(), QStringLiteral("2024.05.07"));
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("06:00:00"));
    EXPECT_EQ(w->em_sj1->text(), QStringLiteral("06:00:00"));
    EXPECT_EQ(w->is_rq, QStringLiteral("20240506"));
    EXPECT_EQ(w->is_jsrq, QStringLiteral("20240507"));
    EXPECT_EQ(w->ddlb_bc->text(), u("[00] 全日 06:00--06:00"));
    EXPECT_EQ(w->ddlb_ct->text().left(4), QStringLiteral("[01]"));
    EXPECT_EQ(w->ii_xsw, 1);
    EXPECT_EQ(w->ddlb_bb->totalItems(), 12);
    EXPECT_EQ(w->ddlb_bb->text(1), u("员工业绩分析表"));
    EXPECT_EQ(w->ddlb_bl->text(), QStringLiteral("100%"));
    EXPECT_EQ(w->ddlb_bl->text(1), QStringLiteral(" 50%"));
    // Every staff member of every venue, after an empty item.
    EXPECT_EQ(w->ddlb_fwy->totalItems(), 5);
    EXPECT_EQ(w->ddlb_fwy->text(), QString());
    // The report set's setting is made once, dated the first of the month at the day start.
    EXPECT_EQ(w->is_bbgs, u("第一套表"));
    EXPECT_EQ(text(QStringLiteral("SELECT czrq FROM xt_jbcs WHERE dmbh = 'XT_BBGS'")),
              QStringLiteral("20240501"));
    EXPECT_EQ(text(QStringLiteral("SELECT czsj FROM xt_jbcs WHERE dmbh = 'XT_BBGS'")),
              QStringLiteral("06:00:00"));
    closeWindow("w_rmf_yjtj");
    ASSERT_NE(openWith("m_mf_f_7"), nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'XT_BBGS'")), 1);
    closeWindow("w_rmf_yjtj");

    // The venue's shift "01" starts the day, before the configured day start; the tile kind "1" lists
    // the staff analysis alone.
    exec("INSERT INTO xt_jbbm (xtbm, xtcs) VALUES ('FZ_RJ', '07:30:00')");
    exec("INSERT INTO cy_bcsj (ctbm, bcbh, bcmc, qssj, jssj) VALUES ('01', '01', '早班', '0900', '1400')");
    setting(QStringLiteral("XT_TWLB"), QStringLiteral("1"));
    setting(QStringLiteral("XT_XSW"), QStringLiteral("2"));
    w = openWith("m_mf_f_7");
    EXPECT_EQ(w->is_bcsj, QStringLiteral("09:00:00"));
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(w->ddlb_bc->totalItems(), 2);
    EXPECT_EQ(w->ii_xsw, 2);
    EXPECT_EQ(w->ddlb_bb->text(), u("员工业绩月度统计表")) << "the opener's name, listed or not";
    EXPECT_EQ(w->ddlb_bb->text(1), u("员工业绩分析表"));
    closeWindow("w_rmf_yjtj");
    exec("DELETE FROM cy_bcsj");
    w = openWith("m_mf_f_7");
    EXPECT_EQ(w->is_bcsj, QStringLiteral("07:30:00"));
}

// The window names the report it shows: opened on the staff analysis, the list shows it and F1 runs it
// again; the stylist's monthly report prints under the name the list and the menu give it, in both sets.
TEST_F(StatsWindow, TheReportShownAndPrintedBearsTheNameItIsListedBy) {
    stylistCut().row("cy_czjl", {{"czdh", "R1"},
                                 {"ctbm", "01"},
                                 {"czrq", "20240504"},
                                 {"czsj", "10:00:00"},
                                 {"czlb", "充值"},
                                 {"czxx", "开卡"},
                                 {"skyh", "0003"},
                                 {"skyxm", "王美"},
                                 {"bcje", 500}});
    w_rmf_yjtj* w = openWith("m_mf_f_3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_bb->text(), u("员工业绩分析表"));
    EXPECT_EQ(visibleView(w), w->dw_9);
    w->dw_9->reset();
    pressKey(vk::F1, 0, w);
    EXPECT_EQ(messages->texts(), QStringList{noRate("02") + u'\n' + kUnclassed}) << "it paid nothing";
    EXPECT_EQ(visibleView(w), w->dw_9);
    EXPECT_GT(w->dw_9->rowCount(), 0) << "F1 ran the analysis shown";
    for (const char* set : {"第一套表", "第二套表"}) {
        w->is_bbgs = u(set);
        choose(w->ddlb_bb, u("发型师业绩月结表"), [&] { w->ddlb_bb_selectionchanged(); });
        DataView* shown = visibleView(w);
        ASSERT_NE(shown, nullptr) << set;
        const QString page = pageText(shown);
        EXPECT_TRUE(page.contains(u("发型师业绩月结表"))) << set << page.toStdString();
        EXPECT_FALSE(page.contains(u("月报表"))) << set << page.toStdString();
    }
}

// 内创 reads no mark of the bill lines: the mark a line carries once its bill was printed (F6) is the print
// mark, and no window marks a line 内创. A printed cut and an unprinted one count alike, in one group, in
// both report sets.
TEST_F(StatsWindow, APrintedLineCountsAsAnyOtherAndNoLineIsInHouse) {
    staffOfTheVenue();
    StatsSeed s = seed();
    s.category("0101", "服务");
    s.item("01C1", "剪发", "0101", "按收入提百分比", 30);
    s.bill("B1", "01", "20240503");
    s.bill("B2", "01", "20240503");
    s.billLine(stats::Role::Stylist, "B1", "001", "01C1", "剪发", "0101", "20240503", 1,
               Decimal::fromString(QStringLiteral("11.5")), {"王美", "0003", "01"}, false, Value(),
               Value("1"));
    s.billLine(stats::Role::Stylist, "B2", "001", "01C1", "剪发", "0101", "20240503", 1,
               Decimal::fromString(QStringLiteral("11.5")), {"王美", "0003", "01"}, false, Value(),
               Value("0"));
    for (const char* set : {"第一套表", "第二套表"}) {
        SCOPED_TRACE(set);
        setting(QStringLiteral("XT_BBGS"), u(set));
        w_rmf_yjtj* w = openWith("m_mf_f_6");
        ASSERT_NE(w, nullptr);
        choose(w->ddlb_fwy, u("[8003] 王美"), [&] { w->ddlb_fwy_selectionchanged(); });
        DataView* shown = visibleView(w);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getItemDecimal(3, QStringLiteral("ncje")), Decimal());
        EXPECT_EQ(shown->getItemDecimal(3, QStringLiteral("nc")), Decimal());
        EXPECT_EQ(shown->getItemDecimal(3, QStringLiteral("zje")), Decimal(23));
        EXPECT_EQ(shown->getItemDecimal(3, QStringLiteral("zds")), Decimal(2));
        // One group of 23.00 at 30 %: 6.9, not two of 3.5.
        EXPECT_EQ(shown->getItemDecimal(3, QStringLiteral("yjje")),
                  Decimal::fromString(QStringLiteral("6.9")));
        closeWindow("w_rmf_yjtj");
    }
}

TEST_F(StatsWindow, ChoosingAReportListsItsRoleAndRunsIt) {
    StatsSeed s = stylistCut();
    s.billLine(stats::Role::Technician, "B1", "002", "01C1", "剪发", "0101", "20240503", 1, 50,
               {"周强", "0006", "01"});

    w_rmf_yjtj* w = openWith("m_mf_f_4");
    ASSERT_NE(w, nullptr);
    choose(w->ddlb_bb, u("发型师业绩月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->ddlb_fwy->totalItems(), 2) << "the venue's stylists only";
    EXPECT_EQ(w->ddlb_fwy->text(), u("[8003] 王美"));
    EXPECT_EQ(visibleView(w), w->dw_6);
    EXPECT_EQ(w->dw_6->rowCount(), 31);
    EXPECT_EQ(w->st_sl->text(), "31") << "the count beside the period is that of the report's rows";
    EXPECT_EQ(w->dw_6->getItemDecimal(3, QStringLiteral("yjje")),
              Decimal::fromString(QStringLiteral("23.1")));
    EXPECT_EQ(w->dw_6->text(QStringLiteral("t_ghxm")), u("8003 王美"));
    EXPECT_EQ(w->is_ny, QStringLiteral("202405"));
    EXPECT_TRUE(w->ddlb_gs->isVisibleTo(w));

    choose(w->ddlb_bb, u("技师业绩月报表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(w->ddlb_fwy->text(), u("[8006] 周强"));
    EXPECT_EQ(visibleView(w), w->dw_7);
    EXPECT_EQ(w->st_sl->text(), "31");
    EXPECT_EQ(w->dw_7->getItemDecimal(31, QStringLiteral("ljje")),
              Decimal::fromString(QStringLiteral("15.0")));
    const QString page = pageText(w->dw_7);
    EXPECT_TRUE(page.contains(u("技师业绩月报表"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("2024年05月")));
    EXPECT_TRUE(page.contains(QStringLiteral("15.00")));

    // The empty staff item runs the query without a staff member: the report asks for one and stays.
    choose(w->ddlb_fwy, QString(), [&] { w->ddlb_fwy_selectionchanged(); });
    EXPECT_EQ(messages->texts(), QStringList{u(kChooseStaff)});
    EXPECT_EQ(visibleView(w), w->dw_7);
    EXPECT_EQ(w->dw_7->rowCount(), 31);

    // An analysis lists every role of the venue and runs for the first of them.
    messages->clear();
    choose(w->ddlb_bb, u("发型师业绩分析表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(w->ddlb_fwy->totalItems(), 4);
    EXPECT_FALSE(w->ddlb_gs->isVisibleTo(w));
    EXPECT_EQ(messages->texts(), QStringList{noRate("01")}) << "the cut's class pays nothing";
    EXPECT_EQ(w->ddlb_fwy->text(), u("[8003] 王美"));
    EXPECT_EQ(visibleView(w), w->dw_10);
    EXPECT_EQ(w->dw_10->rowCount(), 31);
    EXPECT_EQ(w->st_sl->text(), "31");
    EXPECT_EQ(w->dw_10->getItemDecimal(3, QStringLiteral("zje")), Decimal(77));

    // A venue change leaves no staff member chosen.
    messages->clear();
    choose(w->ddlb_bb, u("助理业绩月报表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(visibleView(w), w->dw_8);
    choose(w->ddlb_ct, QString(), [&] { w->ddlb_ct_selectionchanged(); });
    EXPECT_EQ(w->is_ctbm, QString());
    EXPECT_EQ(w->ddlb_fwy->text(), QString());
    w->cb_f1_clicked();
    EXPECT_EQ(messages->texts(), QStringList{u(kChooseStaff)});
}

TEST_F(StatsWindow, TheStaffAnalysisOfAChosenTechnicianFindsHisLinesByTheCardNumberTheyCarry) {
    staffOfTheVenue();
    StatsSeed s = seed();
    s.category("0101", "服务");
    s.item("01C2", "护理", "0101", "按收入提百分比", 10);
    s.row("xt_dmb", {{"xm", "统计类别"}, {"bm", "04"}, {"mc", "护理"}, {"jb", "10"}});
    ASSERT_EQ(session->sqlca.execute(QStringLiteral("UPDATE cy_cpzl SET jstj = '04'")), 0);
    ASSERT_EQ(session->sqlca.commit(), 0);
    s.row("cy_ctxf", {{"cydh", "B1"},
                      {"jzdh", "B1"},
                      {"ctbm", "01"},
                      {"jzrq", "20240503"},
                      {"jzsj", "12:00:00"},
                      {"jzbz", "8"}});
    // The line as the item dialog writes it on the technician's own position: the card number as the
    // code, the staff number beside it.
    s.row("cy_cpxf", {{"cydh", "B1"},
                      {"xh", "001"},
                      {"cpbm", "01C2"},
                      {"rq", "20240503"},
                      {"xssl", 1},
                      {"zkje", 200},
                      {"fwyh", "8006"},
                      {"fwyxm", "周强"},
                      {"fwybh", "0006"},
                      {"jsbh", "8006"},
                      {"jsxm", "周强"}});
    // A card opening credited to him by his staff number.
    s.recharge("R1", "01", "20240503", "0006", "周强", 500, "开卡");
    ASSERT_EQ(session->sqlca.execute(QStringLiteral("UPDATE cy_czjl SET czsj = '10:00:00'")), 0);
    ASSERT_EQ(session->sqlca.commit(), 0);

    w_rmf_yjtj* w = openWith("m_mf_f_3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("2")) << "the whole venue, rows as recorded";
    if (!w->ddlb_bb->findItem(u("员工业绩分析表"))) w->ddlb_bb->addItem(u("员工业绩分析表"));
    choose(w->ddlb_bb, u("员工业绩分析表"), [&] { w->ddlb_bb_selectionchanged(); });
    choose(w->ddlb_fwy, u("[8006] 周强"), [&] { w->ddlb_fwy_selectionchanged(); });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(visibleView(w), w->dw_9);
    ASSERT_EQ(w->dw_9->rowCount(), 2);
    EXPECT_EQ(w->dw_9->getItemString(1, QStringLiteral("bh")), QStringLiteral("0006"));
    EXPECT_FALSE(w->dw_9->getItem(1, QStringLiteral("f02")).isNull()) << "the card opening";
    EXPECT_EQ(w->dw_9->getItemString(2, QStringLiteral("bh")), QStringLiteral("8006"));
    EXPECT_EQ(w->dw_9->getItemDecimal(2, QStringLiteral("f04")), Decimal(20));
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("2"));

    // Another staff member's choice leaves both out.
    choose(w->ddlb_fwy, u("[8004] 李丽"), [&] { w->ddlb_fwy_selectionchanged(); });
    EXPECT_EQ(w->dw_9->rowCount(), 0);
}

TEST_F(StatsWindow, TheReportSetIsStoredAndChoosesTheLayout) {
    stylistCut();
    w_rmf_yjtj* w = openWith("m_mf_f_6");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_gs->text(), u("第一套表"));
    // The same set again: nothing happens.
    choose(w->ddlb_gs, u("第一套表"), [&] { w->ddlb_gs_selectionchanged(); });
    EXPECT_TRUE(messages->texts().isEmpty());
    choose(w->ddlb_gs, u("第二套表"), [&] { w->ddlb_gs_selectionchanged(); });
    EXPECT_EQ(w->is_bbgs, u("第二套表"));
    EXPECT_EQ(text(QStringLiteral("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_BBGS'")), u("第二套表"));
    EXPECT_EQ(messages->texts(), QStringList{u(kChooseStaff)});
    // With the stylist chosen the second layout fills the same report view.
    messages->clear();
    choose(w->ddlb_fwy, u("[8003] 王美"), [&] { w->ddlb_fwy_selectionchanged(); });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(visibleView(w), w->dw_6);
    EXPECT_EQ(w->dw_6->dataObject(), QStringLiteral("r_mf_fxsyjb1"));
    EXPECT_EQ(w->dw_6->getItemDecimal(3, QStringLiteral("xjcje1")), Decimal(77));
    EXPECT_EQ(w->dw_6->getItemDecimal(31, QStringLiteral("ljje")),
              Decimal::fromString(QStringLiteral("23.1")));
    choose(w->ddlb_gs, u("第一套表"), [&] { w->ddlb_gs_selectionchanged(); });
    EXPECT_EQ(w->dw_6->dataObject(), QStringLiteral("r_mf_fxsyjb"));
    // Other reports are one set only and hide the chooser.
    choose(w->ddlb_bb, u("技师月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_FALSE(w->ddlb_gs->isVisibleTo(w));
    EXPECT_EQ(w->is_bbgs, u("第一套表"));
}

TEST_F(StatsWindow, AShiftOrTheWholeDayMakesThePeriod) {
    exec("INSERT INTO cy_bcsj (ctbm, bcbh, bcmc, qssj, jssj) VALUES ('01', '02', '早班', '0900', '1400')");
    exec("INSERT INTO cy_bcsj (ctbm, bcbh, bcmc, qssj, jssj) VALUES ('01', '03', '夜班', '2200', '')");
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_bc->text(2), u("[02] 早班 09:00--14:00"));
    w->em_rq->setText(QStringLiteral("2024.05.06"));
    choose(w->ddlb_bc, u("[02] 早班 09:00--14:00"), [&] { w->ddlb_bc_modified(); });
    EXPECT_EQ(w->em_rq->text(), QStringLiteral("2024.05.06"));
    EXPECT_EQ(w->em_rq1->text(), QStringLiteral("2024.05.06"));
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(w->em_sj1->text(), QStringLiteral("14:00:00"));
    choose(w->ddlb_bc, w->ddlb_bc->text(3), [&] { w->ddlb_bc_modified(); });
    EXPECT_EQ(w->em_sj->text(), QStringLiteral("22:00:00"));
    EXPECT_EQ(w->em_sj1->text(), QStringLiteral("06:00:00")) << "an empty end is the day start";

    const struct {
        const char* start;
        const char* end;
    } days[] = {{"2024.01.31", "2024.02.01"},
                {"2024.12.31", "2025.01.01"},
                {"2024.02.28", "2024.02.29"},
                {"2023.02.28", "2023.03.01"}};
    for (const auto& d : days) {
        w->em_rq->setText(QString::fromLatin1(d.start));
        choose(w->ddlb_bc, u("[00] 全日 06:00--06:00"), [&] { w->ddlb_bc_modified(); });
        EXPECT_EQ(w->em_rq1->text(), QString::fromLatin1(d.end)) << d.start;
        EXPECT_EQ(w->em_sj->text(), QStringLiteral("06:00:00"));
    }
    // The end date typed: the month of the statements moves with it; an empty end keeps it.
    w->em_rq1->setText(QStringLiteral("2024.06.03"));
    w->em_rq1_modified();
    EXPECT_EQ(w->is_jsrq, QStringLiteral("20240603"));
    w->em_rq1->setText(QString());
    w->em_rq1_modified();
    EXPECT_EQ(w->is_jsrq, QStringLiteral("20240603"));
}

// The monthly statements count the lines of their main list, one per staff member of the role (every role
// for the statistics), not the one month they are laid out in.
TEST_F(StatsWindow, TheMonthlyStatementsCountTheirStaffLines) {
    StatsSeed s = seed();
    s.performance("20240603", "技师", "06", "周强", {{"zcz", 100}});
    s.performance("20240604", "技师", "06", "周强", {{"zcz", 50}});
    s.performance("20240603", "技师", "07", "吴刚", {{"zcz", 200}});
    s.performance("20240603", "技师", "08", "郑平", {{"zcz", 300}});
    s.performance("20240603", "助理", "11", "李丽", {{"gzje", 30}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    w->em_rq->setText(QStringLiteral("2024.06.01"));
    w->em_rq1->setText(QStringLiteral("2024.06.04"));
    w->em_rq1_modified();
    const struct {
        const char* report;
        const char* rows;
    } cases[] = {{"技师月结表", "3"}, {"员工业绩月度统计表", "4"}, {"助理月结表", "1"}};
    for (const auto& c : cases) {
        choose(w->ddlb_bb, u(c.report), [&] { w->ddlb_bb_selectionchanged(); });
        EXPECT_TRUE(messages->texts().isEmpty()) << c.report;
        EXPECT_EQ(w->st_sl->text(), QString::fromLatin1(c.rows)) << c.report;
    }
    // A month without a line: 0.
    w->em_rq1->setText(QStringLiteral("2024.07.01"));
    w->em_rq1_modified();
    w->cb_f1_clicked();
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("0"));
}

TEST_F(StatsWindow, StatementsShowTheMonthOfTheEndDateWithRankings) {
    StatsSeed s = seed();
    // Two staff of one name with different codes keep their own lines; two unit prices, two lines.
    s.performance("20240601", "助理", "11", "李丽", {{"zds", 3}, {"dds", 1}, {"gzje", 100}, {"dtdj", 5}});
    s.performance("20240602", "助理", "11", "李丽", {{"zds", 3}, {"dds", 2}, {"gzje", 50}, {"dtdj", 5}});
    s.performance("20240602", "助理", "12", "李丽",
                  {{"zds", 3}, {"dds", 2}, {"gzje", 300}, {"dtdj", 6}});  // 67 %
    s.performance("20240603", "助理", "13", "赵六", {{"zds", 0}, {"dds", 0}, {"gzje", 200}, {"dtdj", 5}});
    s.performance("20240603", "技师", "13", "赵六", {{"zcz", 500}, {"gzje", 80}});
    s.performance("20240520", "助理", "11", "李丽", {{"gzje", 999}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    w->em_rq->setText(QStringLiteral("2024.05.15"));
    w->em_rq1->setText(QStringLiteral("2024.06.03"));
    w->em_rq1_modified();
    choose(w->ddlb_bb, u("助理月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(visibleView(w), w->dw_4);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("3")) << "the lines of the main list";
    EXPECT_EQ(w->is_ny, QStringLiteral("202406"));
    const QString page = pageText(w->dw_4);
    EXPECT_TRUE(page.contains(u("2024 年 06 月 助理月结表"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("赵六")));
    EXPECT_FALSE(page.contains(QStringLiteral("999")));
    // The main list: one line per code and unit prices, in code order; the requested share in percent.
    DataStore main(QStringLiteral("r_mf_xgyjb1"));
    main.setTransObject(&session->sqlca);
    ASSERT_EQ(main.retrieve({session->gs_gsmc, QStringLiteral("202406"), u("助理")}), 3);
    EXPECT_EQ(main.getItemString(1, QStringLiteral("bm")), QStringLiteral("11"));
    EXPECT_EQ(main.getItemNumber(1, QStringLiteral("ts")), 2);
    EXPECT_TRUE(page.contains(QStringLiteral(" 67 "))) << "2 of 3 requested, in whole percent";
    // The wage ranking: 李丽 (12) 300, 赵六 200, 李丽 (11) 150; each code on its own line.
    DataStore ranking(QStringLiteral("r_mf_xgyjb3"));
    ranking.setTransObject(&session->sqlca);
    ASSERT_EQ(ranking.retrieve({session->gs_gsmc, QStringLiteral("202406"), u("助理")}), 3);
    EXPECT_EQ(ranking.getItemString(1, QStringLiteral("bm")), QStringLiteral("12"));
    EXPECT_EQ(ranking.getItemString(2, QStringLiteral("mc")), u("赵六"));
    EXPECT_EQ(ranking.getItemString(3, QStringLiteral("bm")), QStringLiteral("11"));

    choose(w->ddlb_bb, u("技师月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(visibleView(w), w->dw_5);
    EXPECT_TRUE(pageText(w->dw_5).contains(QStringLiteral("500")));
    // A month without rows of the role: the header alone.
    w->em_rq1->setText(QStringLiteral("2024.07.01"));
    w->em_rq1_modified();
    w->cb_f1_clicked();
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("0"));
    EXPECT_TRUE(pageText(w->dw_5).contains(u("2024 年 07 月 大工月结表")));
}

TEST_F(StatsWindow, PaySheetsLayStaffSideBySideAndCountLines) {
    StatsSeed s = seed();
    s.performance(
        "20240503", "发型师", "01", "王美",
        {{"gzje", Decimal::fromString(QStringLiteral("1000.50"))}, {"zds", 0}, {"ltdj", 30}, {"dtdj", 10}});
    s.performance("20240504", "发型师", "01", "王美",
                  {{"gzje", Decimal::fromString(QStringLiteral("234.06"))}});
    s.performance("20240503", "发型师", "02", "陈红", {{"gzje", 10}});
    s.performance("20240503", "发型师", "03", "孙丽", {{"gzje", 10}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    choose(w->ddlb_bb, u("发型师工资表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(visibleView(w), w->dw_1);
    // The list chose nobody (no stylist at the venue): every stylist of the month, two to a line.
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("2"));
    const QString page = pageText(w->dw_1);
    EXPECT_TRUE(page.contains(u("师傅工资表"))) << page.toStdString();
    EXPECT_TRUE(page.contains(u("孙丽")));
    // 1234.56 is rounded to one place and shown with two.
    EXPECT_TRUE(page.contains(u("本月工资合计：1234.60")));
    EXPECT_TRUE(page.contains(u("基本提成 --- 单吊：40%   轮牌：30%")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = ?"), {session->gs_pcode}), 2);

    // A run that cannot save keeps the lines there were and says so.
    refuseRows(session->sqlca, QStringLiteral("cy_ygtj"), QStringLiteral("czsj"), u("助理"));
    s.performance("20240503", "助理", "11", "李丽");
    choose(w->ddlb_bb, u("助理工资表"), [&] { w->ddlb_bb_selectionchanged(); });
    EXPECT_EQ(messages->texts(), QStringList{u("数据保存失败，原记录保持不变!!!")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = ?"), {session->gs_pcode}), 2);
    EXPECT_EQ(visibleView(w), w->dw_2);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("0"));
}

TEST_F(StatsWindow, KeysRunTheQueryAndEscAsksBeforeClosing) {
    seed().performance("20240503", "技师", "06", "周强", {{"zcz", 100}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("1"));
    // F1 with or without a modifier runs the query: here for a month without rows.
    w->em_rq1->setText(QStringLiteral("2024.08.01"));
    w->em_rq1_modified();
    pressKey(vk::F1, vk::ControlFlag, w->dw_11);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("0"));
    w->em_rq1->setText(QStringLiteral("2024.05.07"));
    w->em_rq1_modified();
    pressKey(vk::F1, 0, w->cb_f6);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("1"));

    messages->answer(2, u("确实需要退出吗？"));
    pressKey(vk::Escape, 0, w->dw_11);
    processEvents();
    EXPECT_NE(registry->window(QStringLiteral("w_rmf_yjtj")), nullptr);
    messages->answer(1, u("确实需要退出吗？"));
    pressKey(vk::Escape, vk::ShiftFlag, w->dw_11);
    processEvents();
    EXPECT_EQ(registry->window(QStringLiteral("w_rmf_yjtj")), nullptr);

    w = openWith("m_mf_f_7");
    w->cb_esc->click();
    processEvents();
    EXPECT_EQ(registry->window(QStringLiteral("w_rmf_yjtj")), nullptr);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StatsWindow, PrintsTheChosenReportToPdfAndZoomsTheVisibleOne) {
    seed().performance("20240503", "技师", "06", "周强", {{"zcz", 100}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    const QString pdf = QDir(db->dir()).filePath(QStringLiteral("report.pdf"));
    messages->answer(1, u("确实要打印查询结果吗？"));
    files->answer(pdf);
    pressKey(vk::F6, 0, w->dw_11);
    processEvents();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(files->requests().last().start, u("员工业绩月度统计表_202405.pdf")) << "its title and month";
    // A report without rows is not printed; No prints nothing either.
    messages->answer(2);
    w->cb_f6_clicked();
    choose(w->ddlb_bb, u("技师月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    w->em_rq1->setText(QStringLiteral("2024.08.01"));
    w->em_rq1_modified();
    w->cb_f1_clicked();
    messages->answer(1);
    w->cb_f6_clicked();
    EXPECT_EQ(files->pending(), 0);
    // A printer that fails.
    Printers::setFixed(Printers::Fixed{{u("前台打印机")}, u("前台打印机")});
    w->em_rq1->setText(QStringLiteral("2024.05.07"));
    w->em_rq1_modified();
    choose(w->ddlb_bb, u("员工业绩月度统计表"), [&] { w->ddlb_bb_selectionchanged(); });
    messages->clear();
    messages->answer(1);
    w->cb_f6_clicked();
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(messages->texts().last(), u("打印出错!!!"));

    choose(w->ddlb_bl, QStringLiteral(" 70%"), [&] { w->ddlb_bl_selectionchanged(); });
    EXPECT_EQ(w->dw_11->zoom(), 70);
    EXPECT_EQ(w->dw_5->zoom(), 100);
}

// Every report of both sets prints to PDF, and in none does a heading or a figure touch another: every
// day of the month is a busy day for every staff member.
TEST_F(StatsWindow, EveryReportOfBothSetsRunsAndPrintsToPdf) {
    StatsSeed s = stylistCut();
    for (int day = 1; day <= 31; ++day) {
        const QString bill = QStringLiteral("W%1").arg(day);
        const QByteArray rq = QStringLiteral("202405%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        s.bill(bill.toLatin1().constData(), "01", rq.constData());
        for (const auto role : {stats::Role::Assistant, stats::Role::Technician, stats::Role::Stylist}) {
            const StatsSeed::Served who =
                role == stats::Role::Assistant    ? StatsSeed::Served{"李丽", "0004", "01"}
                : role == stats::Role::Technician ? StatsSeed::Served{"周强", "0006", "02"}
                                                  : StatsSeed::Served{"王美", "0003", "03"};
            const QByteArray xh = QByteArray::number(int(role) + 1).rightJustified(3, '0');
            s.billLine(role, bill.toLatin1().constData(), xh.constData(), "01C1", "剪发", "0101",
                       rq.constData(), 28, Decimal::fromString(QStringLiteral("888.88")), who);
        }
    }
    for (int day = 1; day <= 31; ++day) {
        const QByteArray rq = QStringLiteral("202405%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        for (const auto& [lb, bm, mc] : {std::tuple("助理", "04", "李丽"), std::tuple("技师", "06", "周强"),
                                         std::tuple("发型师", "03", "王美")})
            s.performance(rq.constData(), lb, bm, mc);
    }
    // A busy staff member's day: 28 of each count, commission prices of 8.88 (rates of 88.88 %), 888.88
    // of each kind of takings, 2888.88 of takings in all, a day's pay of 388.88.
    QStringList set;
    Values figures;
    const auto put = [&](std::initializer_list<const char*> columns, const Value& v) {
        for (const char* c : columns) {
            set << QString::fromLatin1(c) + QStringLiteral(" = ?");
            figures << v;
        }
    };
    put({"zds",  "dds",  "cpsl", "nan", "xtdd", "xtlp", "xmdd", "xmlp", "mmdd", "mmlp", "jzdd", "jzlp",
         "tcdd", "tclp", "jgsl", "csl", "jsl",  "dsl",  "jusl", "rsl",  "tsl",  "sksl", "czsl"},
        Value(28));
    put({"dtdj", "dmdj", "ltdj", "lmdj", "ctdj", "cmdj"}, Value(Decimal::fromString(QStringLiteral("8.88"))));
    put({"ddl"}, Value(Decimal::fromString(QStringLiteral("88.88"))));
    put({"dde", "lpe", "scp", "xtje", "xmje", "mmje", "jzje", "tcje", "jgje", "cje", "jje", "dje", "juje",
         "rje", "tje", "skje", "czje"},
        Value(Decimal::fromString(QStringLiteral("888.88"))));
    put({"zcz"}, Value(Decimal::fromString(QStringLiteral("2888.88"))));
    put({"qtje", "bzje"}, Value(Decimal::fromString(QStringLiteral("88.88"))));
    put({"gzje"}, Value(Decimal::fromString(QStringLiteral("388.88"))));
    exec(QStringLiteral("UPDATE cy_yjtj SET ") + set.join(QStringLiteral(", ")), figures);
    s.row("cy_czjl", {{"czdh", "R1"},
                      {"ctbm", "01"},
                      {"czrq", "20240504"},
                      {"czsj", "10:00:00"},
                      {"czlb", "充值"},
                      {"czxx", "开卡"},
                      {"skyh", "0003"},
                      {"skyxm", "王美"},
                      {"bcje", Decimal::fromString(QStringLiteral("18888.88"))}});
    w_rmf_yjtj* w = openWith("m_mf_f_7");
    ASSERT_NE(w, nullptr);
    const char* names[] = {"助理月结表",         "助理工资表",           "技师工资表",
                           "技师月结表",         "发型师工资表",         "助理业绩月报表",
                           "技师业绩月报表",     "发型师业绩月结表",     "发型师业绩分析表",
                           "员工业绩月度统计表", "助理发型师客数业绩表", "员工业绩分析表"};
    int printed = 0;
    for (const char* set : {"第一套表", "第二套表"}) {
        w->is_bbgs = u(set);
        for (const char* name : names) {
            if (!w->ddlb_bb->findItem(u(name))) w->ddlb_bb->addItem(u(name));
            messages->clear();
            choose(w->ddlb_bb, u(name), [&] { w->ddlb_bb_selectionchanged(); });
            // The analyses pay nothing without the classes' percentages, and say so.
            const QStringList said = QString::fromUtf8(name) == u"发型师业绩分析表"
                                         ? QStringList{noRate("01、08")}
                                     : QString::fromUtf8(name) == u"员工业绩分析表"
                                         ? QStringList{noRate("02") + u'\n' + kUnclassed}
                                         : QStringList();
            EXPECT_EQ(messages->texts(), said) << name;
            DataView* shown = visibleView(w);
            ASSERT_NE(shown, nullptr) << name;
            EXPECT_GT(shown->rowCount(), 0) << name;
            const QString pdf = QDir(db->dir()).filePath(QStringLiteral("report%1.pdf").arg(++printed));
            messages->answer(1, u("确实要打印查询结果吗？"));
            files->answer(pdf);
            w->cb_f6_clicked();
            processEvents();
            EXPECT_GT(QFileInfo(pdf).size(), 1000) << set << " " << name;
            const QStringList crowded = crowdedWords(pdf, *shown->document());
            EXPECT_TRUE(crowded.isEmpty())
                << set << " " << name << " (" << shown->dataObject().toStdString() << "):\n"
                << crowded.join(u'\n').toStdString();
        }
    }
    // The staff analysis of the venue and period: one row, its period in the heading.
    EXPECT_EQ(visibleView(w), w->dw_9);
    EXPECT_EQ(w->st_sl->text(), QStringLiteral("1"));
    EXPECT_EQ(w->dw_9->getItemDecimal(1, QStringLiteral("f02")), Decimal());  // no class rate
    EXPECT_EQ(w->dw_9->text(QStringLiteral("t_rq")), u("2024.05.01 06:00:00---2024.05.07 06:00:00"));
}

TEST_F(StatsWindow, FitsTheScreenWithAMonthOnIt) {
    StatsSeed s = stylistCut();
    // The frame as a workstation shows it, then the window from its menu, as wide as its report.
    w_mf_main* frame = showFrameAt1366x768(*registry);
    ASSERT_NE(frame, nullptr);
    w_rmf_yjtj* w = openWith("m_mf_f_6");
    ASSERT_NE(w, nullptr);
    w->ddlb_fwy->setText(u("[8003] 王美"));
    w->ddlb_fwy_selectionchanged();
    processEvents();
    QWidget* host = w->host();
    EXPECT_TRUE(fitsWorkArea(*frame, *w));
    ASSERT_NE(visibleView(w), nullptr);
    EXPECT_TRUE(showsReportWidth(*frame, *w, *visibleView(w)));
    for (QWidget* c : QList<QWidget*>{w->cb_f1, w->cb_f6, w->cb_esc, w->ddlb_bl, w->ddlb_fwy}) {
        const QRect r(c->mapTo(host, QPoint(0, 0)), c->size());
        EXPECT_TRUE(host->rect().contains(r)) << c->objectName().toStdString();
    }
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(host->grab().save(dir + QStringLiteral("/w_rmf_yjtj-%1.png").arg(backendName())));

    // The assistant statement: the main list with the two rankings beside it.
    s.performance("20240503", "助理", "11", "李丽",
                  {{"zds", 3}, {"dds", 1}, {"gzje", 100}, {"sj", "20230105"}});
    s.performance("20240503", "助理", "12", "赵六", {{"zds", 5}, {"dds", 4}, {"gzje", 180}, {"xtlp", 2}});
    choose(w->ddlb_bb, u("助理月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    processEvents();
    ASSERT_TRUE(host->grab().save(dir + QStringLiteral("/w_rmf_yjtj-xgyjb-%1.png").arg(backendName())));

    // The analyses and the second layout, each as it shows.
    const std::pair<const char*, const char*> shots[] = {
        {"发型师业绩分析表", "fxsfxb"}, {"助理发型师客数业绩表", "ksyjb"}, {"员工业绩分析表", "yjhzb"}};
    for (const auto& [name, shot] : shots) {
        choose(w->ddlb_bb, u(name), [&] { w->ddlb_bb_selectionchanged(); });
        processEvents();
        ASSERT_TRUE(host->grab().save(
            dir + QStringLiteral("/w_rmf_yjtj-%1-%2.png").arg(QLatin1String(shot), backendName())));
    }
    w->is_bbgs = u("第二套表");
    choose(w->ddlb_bb, u("发型师业绩月结表"), [&] { w->ddlb_bb_selectionchanged(); });
    processEvents();
    ASSERT_TRUE(host->grab().save(dir + QStringLiteral("/w_rmf_yjtj-fxsyjb1-%1.png").arg(backendName())));
}

// Per permission level: the report list offers only the reports of the level's menu items, F1 and F6 run
// no other, and a report asked for by name through another route (gs_find, as any window may fill it) is
// refused with its name.
TEST_F(StatsWindow, TheReportListAndF1FollowTheLevelsMenuItems) {
    staffOfTheVenue();
    const struct {
        const char* code;
        const char* level;
        QStringList items;
        const char* open;
        QStringList listed;
    } cases[] = {
        {"0022", "22", {"m_mf_f_4"}, "m_mf_f_4", {"助理业绩月报表"}},
        {"0023", "23", {"m_mf_f_5", "m_mf_f_7"}, "m_mf_f_7", {"技师业绩月报表", "员工业绩月度统计表"}},
        {"0024",
         "24",
         {"m_mf_f_3"},
         "m_mf_f_3",
         {"员工业绩分析表", "助理月结表", "助理工资表", "技师工资表", "技师月结表", "发型师工资表",
          "发型师业绩分析表"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (registry->window("w_mf_main2")) closeWindow("w_mf_main2");
        ASSERT_NO_FATAL_FAILURE(logInWithOnly(c.code, c.level, c.items));
        w_rmf_yjtj* w = openWith(c.open);
        ASSERT_NE(w, nullptr);
        QStringList listed;
        for (int i = 1; i <= w->ddlb_bb->totalItems(); ++i) listed << w->ddlb_bb->text(i);
        EXPECT_EQ(listed, c.listed);

        // A report put into the list by other means is not run, by the button, F1 or F6.
        DataView* before = visibleView(w);
        w->ddlb_bb->addItem(u("助理发型师客数业绩表"));
        w->ddlb_bb->setText(u("助理发型师客数业绩表"));
        w->cb_f1_clicked();
        pressKey(vk::F1, 0, w);
        w->cb_f6_clicked();
        EXPECT_EQ(messages->texts(), QStringList(3, u("您没有使用[助理发型师客数业绩表]的权限!!!")));
        EXPECT_EQ(visibleView(w), before);
        messages->clear();

        // Asked for by name by whoever opens the window.
        closeWindow("w_rmf_yjtj");
        session->gs_find.sname = u("助理工资表");
        const bool mayRun = c.listed.contains(u("助理工资表"));
        ASSERT_EQ(registry->openWindow("w_rmf_yjtj"), 1);
        w = qobject_cast<w_rmf_yjtj*>(registry->window("w_rmf_yjtj"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(session->gs_find.sname, QString());
        EXPECT_EQ(messages->texts().contains(u("您没有使用[助理工资表]的权限!!!")), !mayRun);
        EXPECT_EQ(w->ddlb_bb->text(), mayRun ? u("助理工资表") : QString());
        messages->clear();
        closeWindow("w_rmf_yjtj");
    }
}
