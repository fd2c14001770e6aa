#include "frontdesk/frame/w_mf_main.h"
#include "support/frame_shots.h"
#include "runtime/ui/window.h"
#include "staff_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace pelmo;

namespace {

using StaffScreenshot = test::StaffWindowTest;

// Each window opens inside the frame at 1366x768 and fits its work area, each dialog fits the screen; the
// shots are kept for a look.
TEST_F(StaffScreenshot, EveryWindowFitsTheFrameAt1366x768) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四", true);
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    for (const char* cls : {"w_kq_kqbc", "w_kq_kqpb", "w_kq_kqjl", "w_kq_ygzl", "w_kq_qqdj"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*main, cls));
        // Its dialog, as the window opens it.
        if (QByteArray(cls) == "w_kq_ygzl" || QByteArray(cls) == "w_kq_qqdj") {
            ASSERT_EQ(registry->closeWindow(cls), 1);
            continue;
        }
        const char* dialog = QByteArray(cls) == "w_kq_kqbc"   ? "w_kq_kqgz"
                             : QByteArray(cls) == "w_kq_kqpb" ? "w_kq_pbxx"
                                                              : "w_kq_kqxx";
        whenOpened(dialog, [&](Window& d) {
            EXPECT_LE(d.host()->width(), 1366) << dialog;
            EXPECT_LE(d.host()->height(), 768) << dialog;
            EXPECT_TRUE(test::keepShot(d, dialog));
            d.close();
        });
        w->openWindow(dialog);
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
}

}  // namespace
