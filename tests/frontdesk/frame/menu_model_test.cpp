/*
 * Checks the menu trees that createMenu builds by class name, and the functions that act on their
 * entries, without opening a window or a database. The helpers run walkMenu over a tree, which
 * hands out each entry with its depth and position code, and flatten the visits into lists that
 * the tests compare with literal names, codes and captions. The full tree serves as the reference:
 * the two smaller ones are looked up in it, and the codes are checked against it. A Session comes
 * in only where an entry's action writes globals.
 */
#include "frontdesk/frame/menu_model.h"
#include "runtime/app/session.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

QStringList topLevel(const MenuItem& bar) {
    QStringList names;
    for (const MenuItem& m : bar.items) names << m.name;
    return names;
}

// The visits point into the tree of bar and do not copy its entries, so bar has to outlive the
// returned list.
QList<MenuVisit> visits(const MenuItem& bar) {
    QList<MenuVisit> out;
    walkMenu(bar, [&](const MenuVisit& v) { out << v; });
    return out;
}

// An unknown name gives a null string, which equals no expected code, so a misspelt entry shows up
// as a failed comparison.
QString codeOf(const MenuItem& bar, const QString& name) {
    for (const MenuVisit& v : visits(bar))
        if (v.item->name == name) return v.code;
    return QString();
}

}  // namespace

TEST(MenuModel, ThreeClassesDifferOnlyInWholeSubtrees) {
    const MenuItem full = *createMenu("m_mf_menu_c");
    const MenuItem medium = *createMenu("m_mf_menu_b");
    const MenuItem login = *createMenu("m_mf_menu");
    EXPECT_EQ(full.text, "m_mf_menu_c");
    EXPECT_EQ(topLevel(full), QStringList({"m_mf_s", "m_mf_a", "m_mf_b", "m_mf_c", "m_mf_f", "m_mf_k",
                                           "m_mf_m", "m_mf_n", "m_mf_r", "m_mf_u", "m_mf_x"}));
    // The medium bar lacks m_mf_n, and the bar after login lacks m_mf_m as well. The order of the
    // rest matters, because position codes are counted from it.
    EXPECT_EQ(topLevel(medium), QStringList({"m_mf_s", "m_mf_a", "m_mf_b", "m_mf_c", "m_mf_f", "m_mf_k",
                                             "m_mf_m", "m_mf_r", "m_mf_u", "m_mf_x"}));
    EXPECT_EQ(topLevel(login), QStringList({"m_mf_s", "m_mf_a", "m_mf_b", "m_mf_c", "m_mf_f", "m_mf_k",
                                            "m_mf_r", "m_mf_u", "m_mf_x"}));
    EXPECT_EQ(login.find("m_mf_m_c_1"), nullptr);
    EXPECT_EQ(login.find("m_mf_n_2_1"), nullptr);
    EXPECT_EQ(medium.find("m_mf_n_2_1"), nullptr);
    // The counterpart of the null results above: m_mf_m_c_1 does exist under this spelling, so its
    // absence after login is not a typing error in the test.
    ASSERT_NE(medium.find("m_mf_m_c_1"), nullptr);

    // Every entry two classes share is the same in both, except the exit entry's frame.
    for (const MenuItem* bar : {&medium, &login}) {
        for (const MenuVisit& v : visits(*bar)) {
            const MenuItem* f = full.find(v.item->name);
            ASSERT_NE(f, nullptr) << v.item->name.toStdString();
            EXPECT_EQ(f->text, v.item->text);
            EXPECT_EQ(f->toolbarItemName, v.item->toolbarItemName);
            EXPECT_EQ(f->toolbarItemText, v.item->toolbarItemText);
            // The walk follows the smaller bar, so an entry that only the full one has would go
            // unnoticed. Equal child counts rule that out below the top level.
            EXPECT_EQ(f->items.size(), v.item->items.size());
            if (v.item->name != "m_mf_x") {
                EXPECT_EQ(f->action.window, v.item->action.window);
            }
        }
    }
    EXPECT_EQ(full.find("m_mf_x")->action.window, "w_mf_main2");
    EXPECT_EQ(medium.find("m_mf_x")->action.window, "w_mf_main1");
    EXPECT_EQ(login.find("m_mf_x")->action.window, "w_mf_main");
    for (const MenuItem* bar : {&full, &medium, &login}) EXPECT_EQ(bar->action.window, "w_mf_sygl");
    // An unknown class gives an empty optional, not an empty tree.
    EXPECT_FALSE(createMenu("m_mf_menu_x").has_value());
}

TEST(MenuModel, NamesAreUniqueAndFollowThePattern) {
    const MenuItem full = *createMenu("m_mf_menu_c");
    // find and the states that menuStates returns are keyed by name, so two entries of one name
    // could not be told apart.
    QSet<QString> seen;
    for (const MenuVisit& v : visits(full)) {
        EXPECT_FALSE(seen.contains(v.item->name)) << v.item->name.toStdString();
        seen.insert(v.item->name);
        EXPECT_TRUE(v.item->name.startsWith("m_mf_") || v.item->name.startsWith("m_cy_n"))
            << v.item->name.toStdString();
        EXPECT_LE(v.item->name.size(), 10);
        // This asks for isNull and not isEmpty because an empty caption is allowed, as m_cy_n2
        // shows below, while a null one was never set.
        EXPECT_FALSE(v.item->text.isNull()) << v.item->name.toStdString();
        if (v.item->isSeparator()) {
            EXPECT_FALSE(v.item->action.acts());
        }
    }
    EXPECT_EQ(full.find("m_cy_n2")->text, "");
    EXPECT_FALSE(full.find("m_cy_n2")->action.acts());
}

TEST(MenuModel, ToolbarSettingsInMenuOrder) {
    const MenuItem bar = *createMenu("m_mf_menu");
    struct Row {
        const char* item;
        const char* text;
        const char* picture;
        bool visible;
    };
    // The rows stand in walk order, since the loop below compares them by index. m_mf_x has a
    // picture and a button text but is marked invisible, so it must report no button.
    const Row expected[] = {
        {"m_mf_a_1", "产品价格", ".\\BMP\\bmp01.bmp", true},
        {"m_mf_b_1", "结帐收银", ".\\BMP\\bmp03.bmp", true},
        {"m_mf_b_4", "收银交班表", ".\\BMP\\bmp04.bmp", true},
        {"m_mf_b_5", "收银明细表", ".\\BMP\\bmp05.bmp", true},
        {"m_mf_c_1", "会员卡资料", ".\\BMP\\bmp02.bmp", true},
        {"m_mf_f_1", "员工资料", ".\\BMP\\bmp07.bmp", true},
        {"m_mf_f_3", "业绩分析", ".\\BMP\\bmp11.bmp", true},
        {"m_mf_r_3", "帐单明细表", ".\\BMP\\bmp06.bmp", true},
        {"m_mf_r_4", "消费统计表", ".\\BMP\\bmp08.bmp", true},
        {"m_mf_r_5", "消费明细表", ".\\BMP\\bmp07.bmp", true},
        {"m_mf_r_6", "营业日报表", ".\\BMP\\bmp09.bmp", true},
        {"m_mf_r_7", "收入分析表", ".\\BMP\\bmp10.bmp", true},
        {"m_mf_x", "退出", ".\\BMP\\bmp33.bmp", false},
    };
    QList<const MenuItem*> withPicture;
    QStringList hiddenButtons;
    for (const MenuVisit& v : visits(bar)) {
        if (!v.item->toolbarItemName.isEmpty()) withPicture << v.item;
        // The flag is collected whether or not there is a picture. m_mf_r_1 and m_mf_r_2 are
        // marked hidden without having one, and m_mf_a_2 is not marked though it has none either,
        // so the flag alone does not say that an entry has a button.
        if (!v.item->toolbarItemVisible) hiddenButtons << v.item->name;
    }
    // This has to stop the test, because the loop indexes both lists up to 13.
    ASSERT_EQ(withPicture.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(withPicture[i]->name, expected[i].item);
        EXPECT_EQ(withPicture[i]->tag, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(withPicture[i]->toolbarItemText, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(withPicture[i]->toolbarItemName, expected[i].picture);
        EXPECT_EQ(withPicture[i]->hasToolbarButton(), expected[i].visible);
    }
    EXPECT_EQ(hiddenButtons, QStringList({"m_mf_r_1", "m_mf_r_2", "m_mf_x"}));
    // Menu caption and button text are separate: the same entry reads 产品价格 on the toolbar.
    EXPECT_EQ(bar.find("m_mf_a_1")->text, "[&1] 名称价格");
}

TEST(MenuModel, PositionalCodesCountSeparators) {
    const MenuItem full = *createMenu("m_mf_menu_c");
    const MenuItem login = *createMenu("m_mf_menu");
    // A code has two digits for each level, counted from 01 among all siblings. m_mf_a_2 is the
    // second captioned entry of its menu but gets 0203, as a separator takes 0202. m_mf_k_5_1 is
    // 06, then 07, then 01.
    const struct {
        const char* item;
        const char* fullCode;
    } cases[] = {{"m_mf_a", "02"},     {"m_mf_a_1", "0201"}, {"m_mf_a_2", "0203"},     {"m_mf_a_3", "0205"},
                 {"m_mf_a_4", "0206"}, {"m_mf_k_5", "0607"}, {"m_mf_k_5_1", "060701"}, {"m_mf_r", "09"},
                 {"m_mf_x", "11"},     {"m_cy_n2", "0804"},  {"m_mf_n_2_3", "080304"}};
    for (const auto& c : cases) EXPECT_EQ(codeOf(full, c.item), c.fullCode) << c.item;
    // After login the reports are the seventh entry: the code the full tree gives the warehouse.
    EXPECT_EQ(codeOf(login, "m_mf_r"), "07");
    EXPECT_EQ(codeOf(login, "m_mf_r_5"), "0707");
    EXPECT_EQ(codeOf(full, "m_mf_m"), "07");
    for (const MenuVisit& v : visits(full)) {
        // For 060701 the depth is 2, so the length is 6 and the parent is the first four digits,
        // 0607. A top-level entry has the parent "0", not an empty string.
        EXPECT_EQ(v.code.size(), 2 * (v.depth + 1));
        EXPECT_EQ(v.parentCode, v.depth == 0 ? QString("0") : v.code.left(2 * v.depth));
    }
}

TEST(MenuModel, OutsideWindowsAndActions) {
    const MenuItem full = *createMenu("m_mf_menu_c");
    // Counts entries for each window, so the size is the number of different windows and a window
    // opened from two entries adds one key. QMap iterates in key order, which fixes the order of
    // the list of doubles.
    QMap<QString, int> outside;
    for (const MenuVisit& v : visits(full))
        if (v.item->action.outside) outside[v.item->action.window]++;
    EXPECT_EQ(outside.size(), 59);
    QStringList twice;
    for (auto it = outside.begin(); it != outside.end(); ++it)
        if (it.value() == 2) twice << it.key();
    EXPECT_EQ(twice, QStringList({"w_kc_bb_kcdj", "w_kc_bb_spmx"}));

    // The statistics items reopen one window with their report name; the others open.
    const struct {
        const char* item;
        const char* report;
    } stats[] = {{"m_mf_f_3", ""},
                 {"m_mf_f_4", "助理业绩月报表"},
                 {"m_mf_f_5", "技师业绩月报表"},
                 {"m_mf_f_6", "发型师业绩月结表"},
                 {"m_mf_f_7", "员工业绩月度统计表"},
                 {"m_mf_f_8", "助理发型师客数业绩表"}};
    // An empty report is still a write: m_mf_f_3 clears gs_find.sname, so a report name left there
    // by an earlier item does not survive the click.
    for (const auto& c : stats) {
        const MenuAction& a = full.find(c.item)->action;
        EXPECT_EQ(a.kind, MenuAction::Kind::Reopen);
        EXPECT_EQ(a.window, "w_rmf_yjtj");
        ASSERT_EQ(a.writes.size(), 1);
        EXPECT_EQ(a.writes[0].global, "gs_find.sname");
        EXPECT_EQ(a.writes[0].value, QString::fromUtf8(c.report));
    }
    EXPECT_EQ(full.find("m_mf_u")->action.kind, MenuAction::Kind::Help);
    EXPECT_EQ(full.find("m_mf_x")->action.kind, MenuAction::Kind::Exit);
    EXPECT_EQ(full.find("m_mf_r_5")->action.window, "w_rmf_cpxf");
    EXPECT_FALSE(full.find("m_mf_r_5")->action.outside);
    EXPECT_FALSE(full.find("m_mf_k_5")->action.acts());
}

TEST(MenuModel, ItemsWriteTheirGlobalsInOrder) {
    Session s;
    const MenuItem full = *createMenu("m_mf_menu_c");
    s.gs_ywbh = "L";
    s.gs_find.scode = "kept";
    applyMenuWrites(full.find("m_mf_s_1")->action, s);
    EXPECT_EQ(s.gs_xmbh, "L");
    EXPECT_EQ(s.gs_xmmc, "美发店名称");
    s.gs_ywbh = "Q";  // the value at the moment of the click
    applyMenuWrites(full.find("m_mf_s_2")->action, s);
    EXPECT_EQ(s.gs_xmbh, "Q");
    EXPECT_EQ(s.gs_xmmc, "企业名称");
    // A value other than the expected empty one, so that a missing write would show.
    s.gs_ywlb = "x";
    applyMenuWrites(full.find("m_mf_n_2_1")->action, s);
    EXPECT_EQ(s.gs_lbmc, "配货调拨单");
    EXPECT_EQ(s.gs_ywlb, "");
    applyMenuWrites(full.find("m_mf_f_5")->action, s);
    EXPECT_EQ(s.gs_find.sname, "技师业绩月报表");
    // Only sname is replaced; the other fields of gs_find belong to whoever set them.
    EXPECT_EQ(s.gs_find.scode, "kept");
    applyMenuWrites(full.find("m_mf_m_1")->action, s);  // writes nothing
    EXPECT_EQ(s.gs_xmbh, "Q");
    EXPECT_EQ(s.gs_lbmc, "配货调拨单");
}

// The caption loses the access-key mark and everything from the tab on, so "&Open\tCtrl+O" becomes
// "Open". Brackets and underscores stay.
TEST(MenuModel, CaptionForRights) {
    EXPECT_EQ(menuCaptionForRights("[&A] 项目管理"), "[A] 项目管理");
    EXPECT_EQ(menuCaptionForRights("[&1]_职员资料"), "[1]_职员资料");
    EXPECT_EQ(menuCaptionForRights("&Open\tCtrl+O"), "Open");
    EXPECT_EQ(menuCaptionForRights(""), "");
}
