#include "support/program.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/frame/dashboard.h"
#include "frontdesk/frame/menu_click.h"
#include "frontdesk/frame/w_mf_main.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "runtime/ui/dropdownlistbox.h"
#include "frontdesk/frame/w_mf_menu.h"
#include "frontdesk/access/w_mf_czqx.h"
#include "frontdesk/catalog/w_mf_cpzl.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Stands for a window another part of the program provides: records what it found in gs_find.
class RecordingWindow : public Window {
public:
    explicit RecordingWindow(Session& s) : Window(s, WindowKind::Sheet) {}
    static inline QStringList opened;

protected:
    void open() override {
        opened << session().gs_find.sname;
        session().gs_find.sname.clear();
    }
};

class MainFrame : public pelmo::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RecordingWindow::opened.clear();
    }

    void loginAs(const QString& code) {
        const QString pw = (code == "9999" || code == "sa") ? QStringLiteral("admin-pw") : "pw-" + code;
        logIn(code, pw);
    }

    void addOperator(const QString& code, const QString& level) {
        exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb) VALUES (?, '01', ?, ?, ?)",
             {code, "操作员" + code, "pw-" + code, level});
    }

    // The permission levels window's way: the level code in gs_find.scode, then the writer.
    void writeRights(const QString& level) {
        session->gs_find.scode = level;
        ASSERT_EQ(registry->openWindow("w_mf_menu"), 1);
        EXPECT_EQ(registry->window("w_mf_menu"), nullptr);  // closed itself
    }

    void grant(const QString& level, const QStringList& classes) {
        for (const QString& c : classes)
            exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = ? AND ywmc = ?", {level, c});
    }

    w_mf_main* openFrame(const QString& cls = "w_mf_main") {
        EXPECT_EQ(registry->openWindow(cls), 1);
        return qobject_cast<w_mf_main*>(registry->window(cls));
    }

    static QStringList usableItems(w_mf_main* f) {
        QStringList out;
        walkMenu(f->menu(), [&](const MenuVisit& v) {
            QAction* a = f->menuAction(v.item->name);
            if (a && a->isVisible() && a->isEnabled() && v.item->action.acts()) out << v.item->name;
        });
        return out;
    }
};

}  // namespace

TEST_F(MainFrame, BuiltInAccountSeesTheWholeBar) {
    loginAs("9999");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(registry->frame(), f);
    EXPECT_EQ(f->mainWindow()->windowTitle(), "美发店管理系统");

    QStringList bar;
    for (QAction* a : f->mainWindow()->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(
        bar, QStringList({"[&S] 基本设置", "[&A] 项目管理", "[&B] 收银管理", "[&C] 会员管理", "[&F] 员工管理",
                          "[&K] 考勤管理", "[&R] 分析报表", "[&U] 帮助", "[&X] 退出"}));
    walkMenu(f->menu(), [&](const MenuVisit& v) {
        QAction* a = f->menuAction(v.item->name);
        ASSERT_NE(a, nullptr) << v.item->name.toStdString();
        EXPECT_TRUE(a->isVisible()) << v.item->name.toStdString();
        // Windows that are not there (outside modules, windows not built yet): shown, disabled, with the
        // reason.
        const bool there = !opensWindow(v.item->action) || registry->isRegistered(v.item->action.window);
        EXPECT_EQ(a->isEnabled(), there) << v.item->name.toStdString();
        EXPECT_EQ(a->statusTip(), there ? QString() : moduleNotInstalledText()) << v.item->name.toStdString();
        if (v.item->isSeparator()) {
            EXPECT_TRUE(a->isSeparator() && a->text().isEmpty());
        }
    });

    QStringList buttons;
    for (QAction* a : f->toolBar()->actions())
        if (a->isVisible()) buttons << a->text();
    EXPECT_EQ(buttons, QStringList({"产品价格", "结帐收银", "收银交班表", "收银明细表", "会员卡资料",
                                    "员工资料", "业绩分析", "帐单明细表", "消费统计表", "消费明细表",
                                    "营业日报表", "收入分析表"}));
    EXPECT_EQ(f->dashboard()->count(), 7);
    EXPECT_FALSE(f->bulletins()->count() == 0);
}

TEST_F(MainFrame, ANewOperatorSeesExactlyTheGrantedItemsInEveryBar) {
    addOperator("0001", "05");
    writeRights("05");
    EXPECT_GT(value("SELECT COUNT(*) FROM xt_yhqx WHERE yhbh = '05'").toInt(), 100);
    grant("05", {"m_mf_s", "m_mf_s_6", "m_mf_k", "m_mf_k_5", "m_mf_k_5_6", "m_mf_r", "m_mf_r_5"});
    loginAs("0001");
    // Windows of the program that exist here (the others are built elsewhere).
    registry->registerWindow<RecordingWindow>("w_mf_czqx");
    registry->registerWindow<RecordingWindow>("w_rmf_cpxf");
    registry->registerWindow<RecordingWindow>("w_kq_bcsj");  // the attendance library's window

    for (const char* cls : {"w_mf_main", "w_mf_main1", "w_mf_main2"}) {
        w_mf_main* f = openFrame(cls);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(usableItems(f), QStringList({"m_mf_s_6", "m_mf_k_5_6", "m_mf_r_5", "m_mf_u", "m_mf_x"}))
            << cls;
        EXPECT_FALSE(f->menuAction("m_mf_a")->isVisible());
        EXPECT_TRUE(f->menuAction("m_mf_x")->isVisible()) << "every level can leave";
        // Only the granted item's toolbar button shows.
        QStringList buttons;
        for (QAction* a : f->toolBar()->actions())
            if (a->isVisible()) buttons << a->text();
        EXPECT_EQ(buttons, QStringList({"消费明细表"})) << cls;
        ASSERT_TRUE(f->close());
        pelmo::test::processEvents();
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(MainFrame, DashboardCellRefusesAWindowTheLevelDoesNotGrant) {
    addOperator("0002", "06");
    writeRights("06");
    grant("06", {"m_mf_s", "m_mf_s_6"});
    loginAs("0002");
    registry->registerWindow<RecordingWindow>("w_mf_czqx");
    registry->registerWindow<RecordingWindow>("w_mf_ygzl");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);

    ASSERT_NE(f->dashboard()->cell("m_mf_s_7"), nullptr);
    f->dashboard()->cell("m_mf_s_7")->click();
    EXPECT_EQ(messages->texts(), QStringList({"您没有使用[用户帐号]的权限!!!"}));
    EXPECT_EQ(registry->window("w_mf_ygzl"), nullptr);

    messages->clear();
    f->dashboard()->cell("m_mf_s_6")->click();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_NE(registry->window("w_mf_czqx"), nullptr);

    // Opening by class name goes through the same rights, whoever asks.
    EXPECT_EQ(registry->openWindow("w_mf_ygzl"), -1);
    EXPECT_EQ(messages->texts(), QStringList({"您没有使用此功能的权限!!!"}));
    // A window no menu item opens is not a menu right.
    registry->registerWindow<RecordingWindow>("w_test_dialog");
    EXPECT_EQ(registry->openWindow("w_test_dialog"), 1);
}

TEST_F(MainFrame, StatisticsItemsPassTheReportAndReopen) {
    loginAs("9999");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);
    session->gs_find.scode = "kept";
    auto report = [&] {
        auto* w = qobject_cast<w_rmf_yjtj*>(registry->window("w_rmf_yjtj"));
        return w ? w->ddlb_bb->text() : QStringLiteral("<none>");
    };
    f->menuAction("m_mf_f_5")->trigger();
    Window* first = registry->window("w_rmf_yjtj");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(report(), "技师业绩月报表");
    f->menuAction("m_mf_f_4")->trigger();
    pelmo::test::processEvents();
    EXPECT_EQ(report(), "助理业绩月报表");
    EXPECT_EQ(session->gs_find.sname, "");
    EXPECT_EQ(f->sheets().size(), 1);
    f->toolbarAction("m_mf_f_3")->trigger();  // the toolbar button runs the same action
    EXPECT_EQ(report(), "员工业绩分析表");
    EXPECT_EQ(session->gs_find.scode, "kept");
}

// An item, toolbar button or dashboard cell of a window that is not there is disabled and says why as
// the mouse rests on it, the same in all three places; one registered at run time is usable.
TEST_F(MainFrame, ItemsWithoutAWindowSayWhyWhereverTheyStand) {
    loginAs("sa");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);
    f->mainWindow()->resize(1366, 768);
    f->mainWindow()->show();
    pelmo::test::processEvents();
    QStatusBar* status = f->mainWindow()->statusBar();

    // The members' window is not there: menu item, toolbar button and dashboard cell alike.
    QAction* item = f->menuAction("m_mf_c_1");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(messages->texts().isEmpty());
    QToolButton* tool =
        qobject_cast<QToolButton*>(f->toolBar()->widgetForAction(f->toolbarAction("m_mf_c_1")));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->isEnabled());
    QToolButton* cell = f->dashboard()->cell("m_mf_c_1");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isEnabled());
    EXPECT_EQ(cell->toolTip(), moduleNotInstalledText());

    auto hover = [&](QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    for (QWidget* w : {static_cast<QWidget*>(tool), static_cast<QWidget*>(cell)}) {
        status->clearMessage();
        hover(w, w->rect().center());
        EXPECT_EQ(status->currentMessage(), moduleNotInstalledText());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        EXPECT_EQ(status->currentMessage(), "");
    }
    // In the menu: the disabled item says it; moving on to a usable one takes the text away.
    auto* menu = f->mainWindow()->findChild<QMenu*>("m_mf_a");
    ASSERT_NE(menu, nullptr);
    status->clearMessage();
    ASSERT_FALSE(f->menuAction("m_mf_a_2")->isEnabled());
    hover(menu, menu->actionGeometry(f->menuAction("m_mf_a_2")).center());
    EXPECT_EQ(status->currentMessage(), moduleNotInstalledText());
    hover(menu, menu->actionGeometry(f->menuAction("m_mf_a_1")).center());
    EXPECT_NE(status->currentMessage(), moduleNotInstalledText());

    // The statistics window is registered: its items and buttons work.
    EXPECT_TRUE(f->menuAction("m_mf_f_3")->isEnabled());
    EXPECT_TRUE(f->toolbarAction("m_mf_f_3")->isEnabled());
}

TEST_F(MainFrame, HelpSaysSoWhenTheManualIsMissing) {
    loginAs("9999");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);
    f->menuAction("m_mf_u")->trigger();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("没有找到用户手册："))
        << messages->texts().first().toStdString();
    EXPECT_TRUE(messages->texts().first().contains("Merolan操作手册.chm"));
}

TEST_F(MainFrame, ExitClosesTheFrameOfItsOwnBar) {
    loginAs("9999");
    w_mf_main* f = openFrame("w_mf_main1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->menu().find("m_mf_x")->action.window, "w_mf_main1");
    f->menuAction("m_mf_x")->trigger();
    pelmo::test::processEvents();
    EXPECT_EQ(registry->window("w_mf_main1"), nullptr);
    EXPECT_EQ(registry->frame(), nullptr);
}

TEST_F(MainFrame, RightsWriterWindowIsANoOpWhenRowsExist) {
    writeRights("07");
    const int rows = value("SELECT COUNT(*) FROM xt_yhqx WHERE yhbh = '07'").toInt();
    exec("DELETE FROM xt_yhqx WHERE yhbh = '07' AND cdcs = '2'");
    writeRights("07");
    EXPECT_LT(value("SELECT COUNT(*) FROM xt_yhqx WHERE yhbh = '07'").toInt(), rows);
    // An empty code writes nothing and leaves no window behind.
    session->gs_find.scode.clear();
    EXPECT_EQ(registry->openWindow("w_mf_menu"), 1);
    EXPECT_EQ(registry->window("w_mf_menu"), nullptr);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(MainFrame, HelpLooksForTheManualInTheCurrentDirectory) {
    EXPECT_EQ(manualPath("/srv/pelmo"), "/srv/pelmo/Merolan操作手册.chm");
    EXPECT_EQ(manualPath("/"), "/Merolan操作手册.chm");  // a root already ends in the separator
    loginAs("9999");
    w_mf_main* f = openFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sheets().size(), 0);
}

// An operator of a narrow level opens the windows of the level's items and no other, by every route the
// program has: the menu, its access keys, the toolbar, the dashboard, and a window that opens another.
TEST_F(MainFrame, ANarrowLevelOpensOnlyItsWindowsByEveryRoute) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '51', '主管', '系统')");
    ASSERT_NO_FATAL_FAILURE(logInWithOnly("0051", "51", {"m_mf_s_6", "m_mf_f_3"}));
    w_mf_main* f = openFrame("w_mf_main2");
    ASSERT_NE(f, nullptr);
    f->mainWindow()->resize(1366, 768);
    f->mainWindow()->show();
    pelmo::test::processEvents();
    const QString refused = "您没有使用此功能的权限!!!";

    // The menu: only the granted items can be chosen; another item's action does nothing.
    EXPECT_EQ(usableItems(f), QStringList({"m_mf_s_6", "m_mf_f_3", "m_mf_u", "m_mf_x"}));
    f->menuAction("m_mf_s_7")->trigger();
    f->menuAction("m_mf_s_b")->trigger();
    EXPECT_EQ(registry->window("w_mf_ygzl"), nullptr);
    EXPECT_EQ(registry->window("w_mf_jbcs"), nullptr);

    // The access keys of a menu: "7" (用户帐号) finds nothing, "6" (操作权限) opens its window.
    auto* menu = f->mainWindow()->findChild<QMenu*>("m_mf_s");
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 10));
    pelmo::test::processEvents();
    pelmo::test::typeText("7", menu);
    pelmo::test::processEvents();
    EXPECT_EQ(registry->window("w_mf_ygzl"), nullptr);
    if (!menu->isVisible()) menu->popup(QPoint(10, 10));
    pelmo::test::typeText("6", menu);
    pelmo::test::processEvents();
    ASSERT_NE(registry->window("w_mf_czqx"), nullptr);
    EXPECT_FALSE(menu->isVisible());

    // The toolbar: the granted item's button alone shows and works.
    QStringList buttons;
    for (QAction* a : f->toolBar()->actions())
        if (a->isVisible() && a->isEnabled()) buttons << a->objectName();
    EXPECT_EQ(buttons, QStringList{"tb_m_mf_f_3"});
    f->toolbarAction("m_mf_b_1")->trigger();
    EXPECT_EQ(registry->window("w_mf_sygl"), nullptr);
    f->toolbarAction("m_mf_f_3")->trigger();
    EXPECT_NE(registry->window("w_rmf_yjtj"), nullptr);
    registry->closeWindow("w_rmf_yjtj");

    // The dashboard: a cell of another item says so and opens nothing; a granted one opens.
    messages->clear();
    f->dashboard()->cell("m_mf_s_7")->click();
    f->dashboard()->cell("m_mf_s_b")->click();
    EXPECT_EQ(messages->texts(),
              QStringList({"您没有使用[用户帐号]的权限!!!", "您没有使用[系统参数]的权限!!!"}));
    EXPECT_EQ(registry->window("w_mf_ygzl"), nullptr);
    f->dashboard()->cell("m_mf_f_3")->click();
    EXPECT_NE(registry->window("w_rmf_yjtj"), nullptr);

    // A window that opens another: its own dialogs open, a window of another item does not.
    auto* levels = qobject_cast<w_mf_czqx*>(registry->window("w_mf_czqx"));
    ASSERT_NE(levels, nullptr);
    messages->clear();
    EXPECT_EQ(levels->openWindow("w_mf_ygzl"), -1);
    EXPECT_EQ(levels->openWindow("w_mf_jbcs"), -1);
    EXPECT_EQ(messages->texts(), QStringList(2, refused));
    levels->dw_1->setRow(1);
    levels->cb_qx->triggerClicked();  // the rights writer and the rights window are no menu items
    EXPECT_NE(registry->window("w_xt_ygqx"), nullptr);
    EXPECT_GT(value("SELECT count(*) FROM xt_yhqx WHERE yhbh = '51'").toInt(), 0);

    // By class name, whoever asks.
    EXPECT_EQ(registry->openWindow("w_mf_sygl"), -1);
    EXPECT_EQ(registry->window("w_mf_sygl"), nullptr);
}

// 帮助 and 退出 are in the bar for every level, also one whose rights rows leave them unticked: a cashier
// can always read the manual and leave the program.
TEST_F(MainFrame, HelpAndExitAreThereForEveryLevel) {
    const struct {
        const char *code, *level;
        QStringList granted;
    } cases[] = {{"0061", "61", {"m_mf_b_1"}}, {"0062", "62", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (registry->window("w_mf_main2")) {
            registry->window("w_mf_main2")->close();
            pelmo::test::processEvents();
        }
        ASSERT_NO_FATAL_FAILURE(logInWithOnly(c.code, c.level, c.granted));
        EXPECT_EQ(value("SELECT cdqx FROM xt_yhqx WHERE yhbh = ? AND ywmc = 'm_mf_x'", {c.level}).toString(),
                  "0");
        w_mf_main* f = openFrame("w_mf_main2");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(usableItems(f), (c.granted + QStringList{"m_mf_u", "m_mf_x"}));
        f->menuAction("m_mf_x")->trigger();
        pelmo::test::processEvents();
        EXPECT_EQ(registry->window("w_mf_main2"), nullptr) << "the operator left";
    }
}

// 退出 asks first when an open window holds what was typed and not saved, naming it; No stays, Yes leaves.
// Windows with nothing typed let the program go at once.
TEST_F(MainFrame, ExitAsksWhenAWindowHoldsChangesNotSaved) {
    loginAs("9999");
    w_mf_main* f = openFrame("w_mf_main2");
    ASSERT_NE(f, nullptr);
    f->menuAction("m_mf_a_1")->trigger();
    f->menuAction("m_mf_s_b")->trigger();
    pelmo::test::processEvents();
    auto* catalog = qobject_cast<w_mf_cpzl*>(registry->window("w_mf_cpzl"));
    auto* settings = qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(catalog->hasUnsavedChanges());
    EXPECT_FALSE(settings->hasUnsavedChanges());

    catalog->cb_add->triggerClicked();
    catalog->dw_2->setItem(1, "zwmc", "男士短发");
    settings->sle("sle_rjsj")->setText("07:00:00");
    const QString question = "以下窗口的数据还没有保存：\n" + catalog->windowTitle() + "\n" +
                             settings->windowTitle() + "\n确实要退出系统吗？";
    messages->answer(2, question);
    f->menuAction("m_mf_x")->trigger();
    pelmo::test::processEvents();
    ASSERT_EQ(messages->texts(), QStringList{question});
    EXPECT_EQ(registry->window("w_mf_main2"), f) << "No stays";
    EXPECT_NE(registry->window("w_mf_cpzl"), nullptr);

    // Once the settings are as read and the item cancelled, nothing is asked.
    catalog->cb_cancel->triggerClicked();
    settings->sle("sle_rjsj")->setText("06:00:00");  // as it was read
    messages->clear();
    catalog->cb_add->triggerClicked();
    catalog->dw_2->setItem(1, "zwmc", "女士短发");
    messages->answer(
        1, QStringLiteral("以下窗口的数据还没有保存：\n") + catalog->windowTitle() + "\n确实要退出系统吗？");
    f->menuAction("m_mf_x")->trigger();
    pelmo::test::processEvents();
    EXPECT_EQ(registry->window("w_mf_main2"), nullptr) << "Yes leaves";
}

// Closing the frame another way than 退出 asks the same question once: its close button, Alt+F4 and its
// system menu all come to the program as the window system's request to close the window. No keeps the
// frame and what was typed in its windows; Yes leaves.
TEST_F(MainFrame, EveryWayOfClosingTheFrameAsksTheSameQuestion) {
    loginAs("9999");
    for (const char* route : {"menu", "window system"}) {
        SCOPED_TRACE(route);
        const auto close = [&](w_mf_main* f) {
            if (QString::fromLatin1(route) == u"menu") {
                f->menuAction("m_mf_x")->trigger();
            } else {
                QWindow* handle = f->mainWindow()->windowHandle();
                ASSERT_NE(handle, nullptr) << "the frame is on the screen";
                handle->close();
            }
            pelmo::test::processEvents();
        };
        w_mf_main* f = openFrame("w_mf_main2");
        ASSERT_NE(f, nullptr);
        f->menuAction("m_mf_a_1")->trigger();
        pelmo::test::processEvents();
        auto* catalog = qobject_cast<w_mf_cpzl*>(registry->window("w_mf_cpzl"));
        ASSERT_NE(catalog, nullptr);
        catalog->cb_add->triggerClicked();
        catalog->dw_2->setItem(1, "zwmc", "男士短发");
        const QString question =
            "以下窗口的数据还没有保存：\n" + catalog->windowTitle() + "\n确实要退出系统吗？";

        messages->clear();
        messages->answer(2, question);
        close(f);
        EXPECT_EQ(messages->texts(), QStringList{question});
        ASSERT_EQ(registry->window("w_mf_main2"), f) << "No stays";
        ASSERT_EQ(registry->window("w_mf_cpzl"), catalog);
        EXPECT_EQ(catalog->dw_2->getItemString(1, "zwmc"), "男士短发") << "what was typed is kept";
        EXPECT_TRUE(catalog->hasUnsavedChanges());
        EXPECT_TRUE(f->mainWindow()->isVisible());

        messages->clear();
        messages->answer(1, question);
        close(f);
        EXPECT_EQ(messages->texts(), QStringList{question}) << "asked once";
        EXPECT_EQ(registry->window("w_mf_main2"), nullptr) << "Yes leaves";
        EXPECT_EQ(registry->window("w_mf_cpzl"), nullptr);
    }
}

// An Alt key pressed in an open window presses that window's button of the access key, though a menu of
// the frame has the same letter ("&A 增加" and "[&A] 项目管理"), and types nothing into the field that has
// the focus; a letter no button of the window has, or no window open, opens the frame's menu.
TEST_F(MainFrame, AnAltKeyPressesTheOpenWindowsButtonBeforeTheMenuOfTheSameLetter) {
    loginAs("9999");
    w_mf_main* f = openFrame("w_mf_main2");
    ASSERT_NE(f, nullptr);
    const auto press = [](QWidget* to, Qt::Key key) {
        QTest::keyClick(to, key, Qt::AltModifier);
        pelmo::test::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        if (popup) popup->close();
        pelmo::test::processEvents();
        return popup != nullptr;
    };
    pelmo::test::activate(f->mainWindow());
    EXPECT_TRUE(press(f->mainWindow(), Qt::Key_A)) << "no window open: the menu";

    f->menuAction("m_mf_a_1")->trigger();
    pelmo::test::processEvents();
    auto* catalog = qobject_cast<w_mf_cpzl*>(registry->window("w_mf_cpzl"));
    ASSERT_NE(catalog, nullptr);
    catalog->sle_mc->setFocus();
    pelmo::test::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), catalog->sle_mc);
    EXPECT_FALSE(press(catalog->sle_mc, Qt::Key_A)) << "the window's button, not the menu";
    EXPECT_EQ(catalog->ii_action, 1) << "增加 pressed";
    EXPECT_EQ(catalog->sle_mc->text(), "") << "nothing typed";

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(press(focus, Qt::Key_K)) << "a letter the window's buttons do not have: the menu";
}

// In 系统参数 an Alt key of the frame's menus opens that menu, though the window's buttons read "&S 保存" and
// "&R 刷新": a key stands for one thing in the window, and a key meant for 基本设置 neither saves every
// setting nor closes the window. The buttons still save and refresh when pressed.
TEST_F(MainFrame, InTheSettingsWindowTheMenusKeepTheirAltKeys) {
    loginAs("9999");
    w_mf_main* f = openFrame("w_mf_main2");
    ASSERT_NE(f, nullptr);
    f->menuAction("m_mf_s_b")->trigger();
    pelmo::test::processEvents();
    auto* settings = qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    ASSERT_NE(settings, nullptr);
    const QString stored =
        committedValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_TWSL'").toString();
    settings->sle("sle_twsl")->setFocus();
    settings->sle("sle_twsl")->setText("8");
    pelmo::test::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), settings->sle("sle_twsl"));
    const auto menuOpenedBy = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        pelmo::test::processEvents();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString title = popup ? popup->title() : QString();
        if (popup) popup->close();
        pelmo::test::processEvents();
        return title;
    };
    EXPECT_EQ(menuOpenedBy(Qt::Key_S), "[&S] 基本设置");
    EXPECT_EQ(menuOpenedBy(Qt::Key_R), "[&R] 分析报表");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(registry->window("w_mf_jbcs"), settings) << "still open";
    EXPECT_EQ(settings->sle("sle_twsl")->text(), "8") << "the typing stays";
    EXPECT_EQ(committedValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_TWSL'").toString(),
              stored);

    messages->answer(2, "确实需要重新设定系统参数吗？");
    settings->cb_ref->click();
    pelmo::test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{"确实需要重新设定系统参数吗？"});
    settings->sle("sle_twsl")->setText("8");  // the refresh shows what is stored again
    messages->clear();
    settings->cb_save->click();
    pelmo::test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{"系统参数已经保存完毕!!!"});
    EXPECT_EQ(registry->window("w_mf_jbcs"), nullptr);
    EXPECT_EQ(committedValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_TWSL'").toString(),
              "8");
}
