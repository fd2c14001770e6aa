/*
 * Opens windows of the program inside the main frame's MDI area and checks that they fit, take the
 * focus and carry a title and an icon. The fixture logs in, opens the frame through the registry
 * and sizes it to 1366x768; the tests then open further windows by class name through the same
 * registry and measure the host, the MDI sub-window around each. Events are processed before
 * anything is measured, since showing, layout and activation can finish through posted events.
 * Screenshots are saved along the way, but no check reads them.
 */
#include "base/accounts/w_xt_ygqx.h"
#include "support/program.h"
#include "frontdesk/access/w_mf_czqx.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/program_icon.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

// A window of the program that gives itself no title.
class Untitled : public Window {
public:
    explicit Untitled(Session& s) : Window(s, WindowKind::Sheet) {}
};

// The program as an administrator finds it on a 1366x768 screen: the full frame, maximised.
class ProgramWindows : public pelmo::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal assertion or a skip inside the base SetUp only leaves that function, so it has
        // to be asked for here; the same holds for logIn below. Going on would use a registry or a
        // session that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        installProgramIcon();
        logIn("sa");
        if (HasFatalFailure()) return;
        ASSERT_EQ(registry->openWindow("w_mf_main2"), 1);
        frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
        ASSERT_NE(frame, nullptr);
        frame->mainWindow()->resize(1366, 768);
        frame->mainWindow()->show();
        pelmo::test::activate(frame->mainWindow());
        processEvents();
    }
    void shoot(const QString& name) {
        // The path leads to a screenshots directory beside the one that holds the test binary. The
        // backend's name is part of the file name, so runs on different backends don't overwrite
        // each other's pictures.
        const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QDir().mkpath(dir);
        frame->mainWindow()->grab().toImage().save(
            dir + QStringLiteral("/%1-%2.png").arg(name, pelmo::test::backendName()));
    }
    // The window lies inside the frame's work area, or the work area scrolls to every part of it.
    void expectReachable(Window* w, const QString& what) {
        QMdiArea* mdi = frame->mdiArea();
        const QRect room = mdi->viewport()->rect();
        // The host's corner is mapped into viewport coordinates, the system in which room starts
        // at 0,0, so the two rectangles can be compared directly.
        const QRect box(w->host()->mapTo(mdi->viewport(), QPoint(0, 0)), w->host()->size());
        if (room.contains(box)) return;
        // QRect::right() and bottom() are the last pixel inside, for both rectangles, so the
        // difference is the overhang in pixels. A box 1400 wide at x 0 in a room 1300 wide gives
        // 1399 - 1299 = 100, and the scroll bar must then reach at least 100.
        const int right = box.right() - room.right();
        const int below = box.bottom() - room.bottom();
        if (right > 0) {
            EXPECT_TRUE(mdi->horizontalScrollBar()->isVisible()) << what.toStdString();
            EXPECT_GE(mdi->horizontalScrollBar()->maximum(), right) << what.toStdString();
        }
        if (below > 0) {
            EXPECT_TRUE(mdi->verticalScrollBar()->isVisible()) << what.toStdString();
            EXPECT_GE(mdi->verticalScrollBar()->maximum(), below) << what.toStdString();
        }
        ADD_FAILURE() << what.toStdString() << " does not fit: " << box.width() << "x" << box.height()
                      << " at " << box.x() << "," << box.y() << " in " << room.width() << "x"
                      << room.height();
    }

    // Null until SetUp has found the window. The tests use it unchecked, as gtest doesn't run a
    // test body after a fatal failure in SetUp.
    w_mf_main* frame = nullptr;
};

TEST_F(ProgramWindows, EveryWindowFitsTheWorkAreaAt1366x768) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    // Each window is measured as it opens and again maximised, then closed, so the next one is not
    // placed beside it.
    for (const char* cls : {"w_mf_cpzl", "w_mf_fwyxm", "w_mf_czqx", "w_mf_ygzl", "w_mf_jbcs"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        Window* w = registry->window(cls);
        ASSERT_NE(w, nullptr) << cls;
        processEvents();
        expectReachable(w, cls);
        shoot(QString::fromLatin1(cls));
        // Maximising inside the work area is done on the sub-window, not on the Window it hosts,
        // hence the cast.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->host());
        ASSERT_NE(sub, nullptr);
        sub->showMaximized();
        processEvents();
        expectReachable(w, QString::fromLatin1(cls) + " maximised");
        shoot(QString::fromLatin1(cls) + "-max");
        ASSERT_EQ(registry->closeWindow(cls), 1);
        processEvents();
    }
}

// "&G权限" opens the rights window over the levels window, with the focus.
TEST_F(ProgramWindows, AWindowOpenedFromAnotherComesToTheFrontWithTheFocus) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    ASSERT_EQ(registry->openWindow("w_mf_czqx"), 1);
    auto* levels = qobject_cast<w_mf_czqx*>(registry->window("w_mf_czqx"));
    ASSERT_NE(levels, nullptr);
    processEvents();
    // Raises the button's click from code, without a mouse event. What it opened is then looked up
    // by class name.
    levels->cb_qx->triggerClicked();
    processEvents();
    Window* rights = registry->window("w_xt_ygqx");
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), rights->host());
    // Qt has no focus widget while none of the application's windows is active. The assertion
    // guards the ancestor check and its failure message, which both use the pointer.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(rights->host()->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->objectName().toStdString();
    shoot("w_xt_ygqx-over-w_mf_czqx");
}

TEST_F(ProgramWindows, EveryWindowHasItsTitleAndTheProgramItsIcon) {
    EXPECT_FALSE(programIcon().isNull());
    EXPECT_FALSE(frame->mainWindow()->windowIcon().isNull());
    // Copies of a QIcon share one cache key, so equal keys show that the frame carries the
    // application's own icon and not another one that looks alike.
    EXPECT_EQ(frame->mainWindow()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // Untitled sets no title, so the one expected for w_rmf_cpxf below has to come from outside
    // the window's class.
    registry->registerWindow("w_rmf_cpxf", [](Session& s) -> Window* { return new Untitled(s); });
    // The item field only labels a failed opening; the windows are opened by cls, not through a
    // menu.
    const struct {
        const char* item;
        const char* cls;
        const char* title;
    } cases[] = {{"m_mf_a_1", "w_mf_cpzl", "消费项目"}, {"m_mf_f_1", "w_mf_fwyxm", "员工资料"},
                 {"m_mf_s_6", "w_mf_czqx", "权限级别"}, {"m_mf_s_7", "w_mf_ygzl", "用户帐号"},
                 {"m_mf_s_b", "w_mf_jbcs", "系统参数"}, {"m_mf_r_5", "w_rmf_cpxf", "消费明细表"}};
    for (const auto& c : cases) {
        ASSERT_EQ(registry->openWindow(c.cls), 1) << c.item;
        processEvents();
        Window* w = registry->window(c.cls);
        ASSERT_NE(w, nullptr) << c.cls;
        EXPECT_EQ(w->host()->windowTitle(), QString::fromUtf8(c.title)) << c.cls;
        EXPECT_FALSE(w->host()->windowIcon().isNull()) << c.cls;
        EXPECT_EQ(w->host()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey()) << c.cls;
    }
}

}  // namespace

namespace {

// Windows opened one beside the other each open inside the work area, wherever the frame places them.
TEST_F(ProgramWindows, AWindowOpenedBesideAnotherOpensInsideTheWorkArea) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    // Taken before the windows open. None is closed in the loop, so a later one is placed with the
    // earlier ones still there and must still lie wholly inside.
    const QRect room = frame->mdiArea()->viewport()->rect();
    for (const char* cls : {"w_mf_czqx", "w_mf_ygzl", "w_mf_cpzl", "w_mf_jbcs", "w_mf_fwyxm"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        processEvents();
        Window* w = registry->window(cls);
        ASSERT_NE(w, nullptr) << cls;
        const QRect box(w->host()->mapTo(frame->mdiArea()->viewport(), QPoint(0, 0)), w->host()->size());
        EXPECT_TRUE(room.contains(box))
            << cls << " " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
    shoot("five-windows");
}

}  // namespace
