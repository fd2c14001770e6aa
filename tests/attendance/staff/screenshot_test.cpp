#include "frontdesk/frame/w_mf_main.h"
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
    ASSERT_EQ(registry->openWindow("w_mf_main2"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    main->resize(1366, 768);
    main->show();
    test::processEvents();
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const char* cls : {"w_kq_kqbc", "w_kq_kqpb", "w_kq_kqjl", "w_kq_ygzl", "w_kq_qqdj"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        const QRect area = frame->mdiArea()->viewport()->rect();
        const QRect shown = w->host()->geometry();
        EXPECT_TRUE(area.contains(shown)) << cls << " " << shown.width() << "x" << shown.height();
        const QString file = dir + QStringLiteral("/%1-%2.png").arg(cls, test::backendName());
        EXPECT_TRUE(main->grab().toImage().save(file)) << file.toStdString();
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
            const QString shot = dir + QStringLiteral("/%1-%2.png").arg(dialog, test::backendName());
            EXPECT_TRUE(d.grab().toImage().save(shot)) << shot.toStdString();
            d.close();
        });
        w->openWindow(dialog);
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
}

}  // namespace
