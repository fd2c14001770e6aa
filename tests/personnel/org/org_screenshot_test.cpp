#include "org_fixture.h"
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
    ASSERT_EQ(registry->openWindow("w_mf_main2"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    main->resize(1366, 768);
    main->show();
    test::processEvents();
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const char* cls : {"w_rs_bmks", "w_rs_ygss", "w_rs_jbbm", "w_rs_gszl", "w_rs_bmzl", "w_rs_kszl",
                            "w_rs_bzzl", "w_rs_bb_zyzl", "w_rs_bb_gszl"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        const QRect area = frame->mdiArea()->viewport()->rect();
        const QRect shown = w->host()->geometry();
        EXPECT_TRUE(area.contains(shown)) << cls << " " << shown.width() << "x" << shown.height();
        const QString file = dir + QStringLiteral("/%1-%2.png").arg(cls, test::backendName());
        EXPECT_TRUE(main->grab().toImage().save(file)) << file.toStdString();
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }

    // The code picker, a dialog of its own over the frame.
    session->gs_find.dwname = QStringLiteral("d_rs_dm_xb");
    session->gs_find.scode.clear();
    bool shown = false;
    whenOpened("w_rs_find", [&](Window& w) {
        shown = true;
        const QRect g = w.host()->frameGeometry();
        EXPECT_LE(g.width(), 1366);
        EXPECT_LE(g.height(), 768);
        const QString file = dir + QStringLiteral("/w_rs_find-%1.png").arg(test::backendName());
        EXPECT_TRUE(w.host()->grab().toImage().save(file)) << file.toStdString();
        static_cast<w_rs_find&>(w).dw_1->key(vk::Escape, 0);
    });
    EXPECT_EQ(registry->openWindow("w_rs_find"), 1);
    EXPECT_TRUE(shown);
}

}  // namespace
