/*
 * Follows menu rights from the rows of xt_yhqx to what an operator can see and use. The usual path
 * is that writeMenuRights stores one row for each eligible entry of a tree under a level and
 * business type, grant ticks some of them, MenuRights::load reads them back, and menuStates or
 * allowedReports applies them to a bar. The order matters: grant only updates rows, so they must
 * be written first, and rights have to be loaded after the ticks. Rows are written from the full
 * tree and then applied to smaller bars, where the same entry can have another position code.
 */
#include "base/accounts/builtin_accounts.h"
#include "frontdesk/app/initdb.h"
#include "frontdesk/frame/menu_model.h"
#include "frontdesk/frame/menu_rights.h"
#include "runtime/app/session.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

class MenuRightsTest : public pelmo::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base class returns only from the base SetUp, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, nullptr, &err, {QStringLiteral("test-admin")})) << err.toStdString();
    }

    // The function captures the fixture, so it must not be kept beyond the test. Title and text
    // are joined by "|" so that one string comparison covers both.
    MenuNotify recorder() {
        return [this](const QString& title, const QString& text) { messages << title + "|" + text; };
    }

    // Callers read the columns by position: 0 is the class name, 1 the code, 2 the caption and 5
    // the right. Codes have two digits per level, so sorting them as text gives menu order. The
    // rows of every business type of the level come back.
    QList<Values> rowsOf(const QString& level) {
        return sqlca.selectAll(
            "SELECT ywmc, cdbh, cdmc, cdcs, sjcd, cdqx, ywbh FROM xt_yhqx WHERE yhbh = ? "
            "ORDER BY cdbh",
            {level});
    }

    // Ticks exactly the classes named: the menus above an item are not ticked along with it, so
    // callers list them too. A class without a row is passed over, as an UPDATE that matches
    // nothing is no error.
    void grant(const QString& level, const QStringList& classes) {
        for (const QString& c : classes)
            exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = ? AND ywmc = ?", {level, c});
        ASSERT_EQ(sqlca.commit(), 0);
    }

    QStringList messages;
};

MenuItem node(const char* name, const char* text, QList<MenuItem> items = {}) {
    MenuItem m;
    m.name = name;
    m.text = QString::fromUtf8(text);
    m.items = std::move(items);
    return m;
}

// Leaves out separators only, so it equals the number of rows just for a tree without hidden
// entries, dashes inside captions or a fourth level, all of which the writer skips as well.
int entriesWritten(const MenuItem& bar) {
    int n = 0;
    walkMenu(
        bar, [&](const MenuVisit&) { ++n; }, [](const MenuVisit& v) { return !v.item->isSeparator(); });
    return n;
}

}  // namespace

TEST_F(MenuRightsTest, WorkedExampleOfTheItemManagementEntry) {
    const MenuItem full = *createMenu(kMenuFull);
    const MenuRightsWrite w = writeMenuRights(sqlca, "05", "L", full, recorder());
    EXPECT_EQ(w.outcome, MenuRightsWrite::Outcome::Written);
    EXPECT_EQ(w.rows, entriesWritten(full));
    EXPECT_TRUE(messages.isEmpty());

    // The condition on sjcd picks the direct children of 02, and the one on cdbh adds the entry
    // itself.
    const QList<Values> rows = sqlca.selectAll(
        "SELECT ywmc, cdbh, cdmc, cdcs, sjcd, cdqx FROM xt_yhqx WHERE yhbh = '05' AND ywbh = 'L' AND "
        "(cdbh = '02' OR sjcd = '02') ORDER BY cdbh");
    // The last three columns are depth, parent code and right. The top-level entry has depth 0 and
    // parent "0", its children depth 1 and parent 02. Codes 0202 and 0204 are used up by entries
    // that get no row.
    const QStringList expected[] = {{"m_mf_a", "02", "[A] 项目管理", "0", "0", "0"},
                                    {"m_mf_a_1", "0201", "[1] 名称价格", "1", "02", "0"},
                                    {"m_mf_a_2", "0203", "[2] 套餐名称", "1", "02", "0"},
                                    {"m_mf_a_3", "0205", "[3] 项目类别", "1", "02", "0"},
                                    {"m_mf_a_4", "0206", "[4] 计量单位", "1", "02", "0"}};
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QStringList got;
        for (const Value& v : rows[i]) got << v.toString();
        EXPECT_EQ(got, expected[i]);
    }

    Values third;
    ASSERT_EQ(sqlca.selectInto(
                  "SELECT cdbh, cdmc, cdcs, sjcd FROM xt_yhqx WHERE yhbh = '05' AND ywmc = 'm_mf_k_5_1'", {},
                  third),
              0);
    EXPECT_EQ(third[0].toString(), "060701");
    EXPECT_EQ(third[1].toString(), "[1]_职员资料");
    EXPECT_EQ(third[2].toString(), "2");
    EXPECT_EQ(third[3].toString(), "0607");
    // No separator has a row; the entry without a caption has one.
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhqx WHERE yhbh = '05' AND cdmc = '-'")->toInt(), 0);
    EXPECT_EQ(
        sqlca.selectValue("SELECT cdbh FROM xt_yhqx WHERE yhbh = '05' AND ywmc = 'm_cy_n2'")->toString(),
        "0804");
}

TEST_F(MenuRightsTest, BuiltInLevelsGetEveryRight) {
    const MenuItem full = *createMenu(kMenuFull);
    // The built-in codes match by exact case: SA gets its own rows after sa, all with the right 0.
    for (const char* level : {"9999", "sa", "05", "SA"}) {
        ASSERT_EQ(writeMenuRights(sqlca, level, "L", full, recorder()).outcome,
                  MenuRightsWrite::Outcome::Written);
        const QString expected = (QString(level) == "9999" || QString(level) == "sa") ? "1" : "0";
        const QList<Values> rows = rowsOf(level);
        // Without rows the loop below would check nothing and pass.
        ASSERT_FALSE(rows.isEmpty());
        for (const Values& r : rows) EXPECT_EQ(r[5].toString(), expected) << level;
    }
}

TEST_F(MenuRightsTest, NothingWrittenWhenTheLevelHasRows) {
    const MenuItem full = *createMenu(kMenuFull);
    ASSERT_EQ(writeMenuRights(sqlca, "07", "L", full, recorder()).outcome, MenuRightsWrite::Outcome::Written);
    exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = '07' AND ywmc = 'm_mf_a_1'");
    // Leaves a single ticked row. One row is enough for the level to count as written: the missing
    // ones are not filled in, and the tick survives.
    exec("DELETE FROM xt_yhqx WHERE yhbh = '07' AND ywmc <> 'm_mf_a_1'");
    ASSERT_EQ(sqlca.commit(), 0);

    const MenuRightsWrite again = writeMenuRights(sqlca, "07", "L", full, recorder());
    EXPECT_EQ(again.outcome, MenuRightsWrite::Outcome::Exists);
    EXPECT_EQ(again.rows, 0);
    // The early return must not leave the transaction of its lookup open.
    EXPECT_FALSE(sqlca.inTransaction());
    const QList<Values> rows = rowsOf("07");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][5].toString(), "1");

    // Rows of another business type do not count.
    EXPECT_EQ(writeMenuRights(sqlca, "07", "M", full, recorder()).outcome, MenuRightsWrite::Outcome::Written);
    EXPECT_EQ(writeMenuRights(sqlca, "", "L", full, recorder()).outcome, MenuRightsWrite::Outcome::NoLevel);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MenuRightsTest, SkippedEntriesKeepTheirPositions) {
    // The child is visible itself, so its missing row shows that a hidden entry takes its whole
    // subtree with it.
    MenuItem hidden = node("m_x_h", "[&H] hidden", {node("m_x_h_1", "under hidden")});
    hidden.visible = false;
    // One entry for each rule: a separator, a caption with a dash in it, a hidden menu, an empty
    // caption and a fourth level.
    const MenuItem bar =
        node("bar", "bar",
             {node("m_x_a", "[&A] first\tCtrl+A", {node("m_x_a1", "-"), node("m_x_a_2", "[&2] second")}),
              node("m_x_d", "a-dash", {node("m_x_d_1", "never")}), hidden, node("m_x_e", ""),
              node("m_x_f", "[&F] last",
                   {node("m_x_f_1", "one", {node("m_x_f_1_1", "deep", {node("m_x_4", "fourth")})})})});
    ASSERT_EQ(writeMenuRights(sqlca, "08", "L", bar, recorder()).outcome, MenuRightsWrite::Outcome::Written);
    QStringList got;
    for (const Values& r : rowsOf("08"))
        got << r[0].toString() + " " + r[1].toString() + " " + r[2].toString();
    // m_x_d and the hidden menu use up 02 and 03, so m_x_e is still 04 and m_x_f 05. The separator
    // uses 0101, which makes m_x_a_2 0102. The empty caption leaves a blank at the end of the
    // m_x_e line, and m_x_4 is missing because rows stop at the third level.
    EXPECT_EQ(got, QStringList({"m_x_a 01 [A] first", "m_x_a_2 0102 [2] second", "m_x_e 04 ",
                                "m_x_f 05 [F] last", "m_x_f_1 0501 one", "m_x_f_1_1 050101 deep"}));
}

TEST_F(MenuRightsTest, AFailedInsertRollsTheWholeRunBack) {
    // The table is rebuilt with a CHECK on the caption, so the database itself refuses the row for
    // m_2.
    exec("DROP TABLE xt_yhqx");
    exec(
        "CREATE TABLE xt_yhqx (yhbh varchar(10) not null, ywbh varchar(10) not null, ywmc varchar(40), "
        "cdbh varchar(20) not null, cdmc varchar(60) CHECK (cdmc <> 'boom'), cdcs varchar(10), sjcd "
        "varchar(20), "
        "cdqx varchar(10), PRIMARY KEY (yhbh, ywbh, cdbh))");
    // Committed before the run, so that the rollback under test cannot take the new table away
    // with it.
    ASSERT_EQ(sqlca.commit(), 0);
    // An early failure followed by good rows: nothing of the run stays.
    const MenuItem bar = node("bar", "bar", {node("m_1", "ok"), node("m_2", "boom"), node("m_3", "fine")});
    const MenuRightsWrite w = writeMenuRights(sqlca, "09", "L", bar, recorder());
    EXPECT_EQ(w.outcome, MenuRightsWrite::Outcome::Failed);
    // Neither m_1, inserted before the failure, nor m_3, which follows it, may remain.
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhqx")->toInt(), 0);
    EXPECT_EQ(messages, QStringList({"系统信息|菜单信息保存失败!!!"}));
    EXPECT_FALSE(sqlca.inTransaction());
}

TEST_F(MenuRightsTest, ThreeGrantedItemsInEveryBar) {
    ASSERT_EQ(writeMenuRights(sqlca, "05", "L", *createMenu(kMenuFull), recorder()).outcome,
              MenuRightsWrite::Outcome::Written);
    // Three items with their menus: a front-desk window, an attendance window two levels down, a report.
    grant("05", {"m_mf_a", "m_mf_a_1", "m_mf_k", "m_mf_k_5", "m_mf_k_5_6", "m_mf_r", "m_mf_r_5"});
    const MenuRights rights = MenuRights::load(sqlca, "05", "L");
    // The rows carry the codes of the full tree, where m_mf_r is 09. It is 08 in the medium bar
    // and 07 after login, so the same outcome in all three needs a match by class name.
    for (const char* cls : {kMenuFull, kMenuMedium, kMenuAfterLogin}) {
        const MenuItem bar = *createMenu(cls);
        // Every window counts as present here, which leaves the rights as the only thing that
        // decides.
        const auto states = menuStates(bar, rights, [](const QString&) { return true; });
        QStringList usable;
        walkMenu(bar, [&](const MenuVisit& v) {
            const MenuItemState st = states.value(v.item->name);
            // Menus such as m_mf_k_5 drop out because they have no action of their own, so the
            // list holds just what can be chosen.
            if (st.enabled && v.item->action.acts()) usable << v.item->name;
            if (v.item->isSeparator()) return;
            // Help and exit are there for every level.
            const bool granted = QStringList({"m_mf_a", "m_mf_a_1", "m_mf_k", "m_mf_k_5", "m_mf_k_5_6",
                                              "m_mf_r", "m_mf_r_5", "m_mf_u", "m_mf_x"})
                                     .contains(v.item->name);
            EXPECT_EQ(st.visible, granted) << cls << " " << v.item->name.toStdString();
        });
        EXPECT_EQ(usable, QStringList({"m_mf_a_1", "m_mf_k_5_6", "m_mf_r_5", "m_mf_u", "m_mf_x"})) << cls;
    }
}

TEST_F(MenuRightsTest, AReducedBarMatchesByClassNotByAnotherItemsCode) {
    ASSERT_EQ(writeMenuRights(sqlca, "06", "L", *createMenu(kMenuFull), recorder()).outcome,
              MenuRightsWrite::Outcome::Written);
    // The warehouse (07 in the full tree) is granted; the reports (07 in the bar after login) are not.
    grant("06", {"m_mf_m", "m_mf_m_1"});
    const MenuRights rights = MenuRights::load(sqlca, "06", "L");
    const MenuItem login = *createMenu(kMenuAfterLogin);
    const auto states = menuStates(login, rights, [](const QString&) { return true; });
    EXPECT_FALSE(states.value("m_mf_r").visible);
    EXPECT_FALSE(states.value("m_mf_r_1").visible);
    EXPECT_TRUE(states.value("m_mf_m").visible == false);  // not in this bar at all
    // The same rights in a bar that does contain the warehouse, which shows that the grant itself
    // works.
    const auto medium = menuStates(*createMenu(kMenuMedium), rights, [](const QString&) { return true; });
    EXPECT_TRUE(medium.value("m_mf_m").visible);
    EXPECT_TRUE(medium.value("m_mf_m_1").enabled);

    // A row without a class name still grants by its code.
    exec("DELETE FROM xt_yhqx WHERE yhbh = '06' AND cdbh = '03'");
    exec(
        "INSERT INTO xt_yhqx (yhbh, ywbh, ywmc, cdbh, cdmc, cdcs, sjcd, cdqx) VALUES ('06', 'L', '', '03', "
        "'x', "
        "'0', '0', '1')");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(MenuRights::load(sqlca, "06", "L").allows("m_mf_b", "03"));
    // Level 06 has no rows for business type M, and the rows of L do not stand in for them.
    EXPECT_FALSE(MenuRights::load(sqlca, "06", "M").allows("m_mf_b", "03"));
}

// Whatever opens a window that is not there, the program's own or an outside one, stays shown, disabled,
// with the reason; what is there (registered at run time) is usable.
TEST_F(MenuRightsTest, ItemsOfWindowsThatAreNotThereStayShownButDisabled) {
    const MenuItem login = *createMenu(kMenuAfterLogin);
    const QStringList there{"w_cy_hyzl", "w_mf_cpzl"};
    // All rights are given, so whatever is disabled here is disabled for its window alone.
    const auto states =
        menuStates(login, MenuRights::all(), [&](const QString& cls) { return there.contains(cls); });
    for (const char* missing : {"m_mf_c_2", "m_mf_b_1", "m_mf_k_5_1"}) {
        EXPECT_TRUE(states.value(missing).visible) << missing;
        EXPECT_FALSE(states.value(missing).enabled) << missing;
        EXPECT_EQ(states.value(missing).statusTip, moduleNotInstalledText()) << missing;
    }
    // m_mf_c is a menu and opens no window. m_mf_x names the frame w_mf_main, which is not in the
    // list, and must stay usable all the same.
    for (const char* usable : {"m_mf_c_1", "m_mf_c", "m_mf_a_1", "m_mf_u", "m_mf_x"}) {
        EXPECT_TRUE(states.value(usable).enabled) << usable;
        EXPECT_TRUE(states.value(usable).statusTip.isEmpty()) << usable;
    }
}

TEST_F(MenuRightsTest, DashboardReadsTheRightOfItsItem) {
    ASSERT_EQ(writeMenuRights(sqlca, "05", "L", *createMenu(kMenuFull), recorder()).outcome,
              MenuRightsWrite::Outcome::Written);
    // Only the item is ticked, not its menu m_mf_k, and the dashboard still allows it.
    grant("05", {"m_mf_k_4"});
    Session s;
    s.gs_pcode = "0001";
    s.gs_pyhqx = "05";
    EXPECT_TRUE(dashboardAllows(sqlca, s, "m_mf_k_4"));
    EXPECT_FALSE(dashboardAllows(sqlca, s, "m_mf_k_1"));
    // An item without a row is refused.
    EXPECT_FALSE(dashboardAllows(sqlca, s, "m_mf_zz"));
    s.gs_pyhqx = "06";
    EXPECT_FALSE(dashboardAllows(sqlca, s, "m_mf_k_4"));
    // The account code is enough by itself: the level is still 06, which has no rows.
    s.gs_pcode = "9999";
    EXPECT_TRUE(dashboardAllows(sqlca, s, "m_mf_k_1"));
}

// The statistics window's reports follow the items that name them; the reports no item names follow the
// item that opens the window on none (业绩分析).
TEST_F(MenuRightsTest, StatisticsReportsFollowTheItemsThatNameThem) {
    const QStringList all{"助理工资表",       "助理月结表",     "技师月结表",         "技师工资表",
                          "发型师工资表",     "助理业绩月报表", "技师业绩月报表",     "发型师业绩月结表",
                          "发型师业绩分析表", "员工业绩分析表", "员工业绩月度统计表", "助理发型师客数业绩表"};
    // The twelve reports less the five that m_mf_f_4 to m_mf_f_8 name.
    const QStringList unnamed{"助理工资表",   "助理月结表",       "技师月结表",    "技师工资表",
                              "发型师工资表", "发型师业绩分析表", "员工业绩分析表"};
    // Each case has its own level, since writeMenuRights writes nothing for a level that already
    // has rows. In case 25 m_mf_f_3 brings the seven unnamed reports and m_mf_f_8 adds the one it
    // names, eight in all.
    const struct {
        const char* level;
        QStringList granted;
        QStringList reports;
    } cases[] = {
        {"21", {}, {}},
        {"22", {"m_mf_f_4"}, {"助理业绩月报表"}},
        {"23", {"m_mf_f_5", "m_mf_f_7"}, {"技师业绩月报表", "员工业绩月度统计表"}},
        {"24", {"m_mf_f_3"}, unnamed},
        {"25", {"m_mf_f_3", "m_mf_f_8"}, unnamed + QStringList{"助理发型师客数业绩表"}},
        {"26", {"m_mf_f", "m_mf_f_1"}, {}},  // the staff menu and another of its items grant no report
    };
    const MenuItem bar = *createMenu(kMenuFull);
    for (const auto& c : cases) {
        ASSERT_EQ(writeMenuRights(sqlca, c.level, "L", bar, recorder()).outcome,
                  MenuRightsWrite::Outcome::Written);
        grant(c.level, c.granted);
        QStringList expected;
        for (const QString& r : all)  // in the order asked
            if (c.reports.contains(r)) expected << r;
        EXPECT_EQ(allowedReports(bar, MenuRights::load(sqlca, c.level, "L"), "w_rmf_yjtj", all), expected)
            << c.level;
    }
    EXPECT_EQ(allowedReports(bar, MenuRights::all(), "w_rmf_yjtj", all), all);
}

// The item whose right opens the operators-and-rights window is the one the accounts' safeguard counts.
TEST_F(MenuRightsTest, TheRightsWindowItemOpensTheLevelsWindow) {
    const MenuItem bar = *createMenu(kMenuFull);
    const MenuItem* item = bar.find(rightsWindowItem());
    // Stops here if the entry has been renamed, before the pointer is used.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->action.window, "w_mf_czqx");
}
