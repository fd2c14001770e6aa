/*
 * Opens nine personnel windows one after another in a frame of 1366x768, checks that each fits the
 * work area and keeps a picture of it. The code picker follows as a dialog: its checks run in a
 * callback registered before openWindow, which measures it, takes the shot and then sends Escape.
 */
#include "org_fixture.h"
#include "support/frame_shots.h"
#include "personnel/org/w_rs_find.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace pelmo;

namespace {

using OrgScreenshot = test::OrgTest;

// Each window opens inside the frame at 1366x768 and fits its work area; the shots are kept for a look.
TEST_F(OrgScreenshot, EveryWindowFitsTheFrameAt1366x768) {
    seedOrganisation();
    codeEntry("性别", "1", "男");
    exec("INSERT INTO rs_ygss (ssbh, ssmc, cwsl, ssrs, cwxm) VALUES ('0001', '一号楼', 4, 1, '[1:张三]')");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    for (const char* cls : {"w_rs_bmks", "w_rs_ygss", "w_rs_jbbm", "w_rs_gszl", "w_rs_bmzl", "w_rs_kszl",
                            "w_rs_bzzl", "w_rs_bb_zyzl", "w_rs_bb_gszl"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*main, cls));
        // Closed before the next one opens, so that no earlier window is left in a later shot.
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }

    // The code picker, a dialog of its own over the frame.
    session->gs_find.dwname = QStringLiteral("d_rs_dm_xb");
    session->gs_find.scode.clear();
    // The size checks sit inside the callback; without this flag they could be skipped unnoticed
    // if it never ran.
    bool shown = false;
    whenOpened("w_rs_find", [&](Window& w) {
        shown = true;
        const QRect g = w.host()->frameGeometry();
        EXPECT_LE(g.width(), 1366);
        EXPECT_LE(g.height(), 768);
        EXPECT_TRUE(test::keepShot(*w.host(), "w_rs_find"));
        static_cast<w_rs_find&>(w).dw_1->key(vk::Escape, 0);
    });
    EXPECT_EQ(registry->openWindow("w_rs_find"), 1);
    EXPECT_TRUE(shown);
}

}  // namespace
