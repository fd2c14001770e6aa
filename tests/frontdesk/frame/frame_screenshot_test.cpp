/*
 * Logs in through the login window, draws the main frame it opens and saves the picture as a PNG.
 * The menu is checked by counting its visible entries, the drawing by counting its colours.
 */
#include "support/program.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/w_mf_login.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/singlelineedit.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using FrameScreenshot = pelmo::test::ProgramTest;

// 9999 logs in through the login window; the frame it opens is drawn with its menu and dashboard.
TEST_F(FrameScreenshot, LoginAs9999ShowsTheFrameWithMenuAndDashboard) {
    // The password is changed from the initial one first, because the login below uses the new
    // one.
    ASSERT_EQ(accounts::changePassword(session->sqlca, "9999", "admin-pw", "own-pw", "own-pw"),
              accounts::ChangeOutcome::Changed);
    ASSERT_EQ(registry->openWindow("w_mf_login"), 1);
    auto* login = qobject_cast<w_mf_login*>(registry->window("w_mf_login"));
    ASSERT_NE(login, nullptr);
    login->sle_yhbh->setText("9999");
    login->sle_yhmm->setText("own-pw");
    login->cb_ok->triggerClicked();
    pelmo::test::processEvents();

    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    QMainWindow* main = frame->mainWindow();
    main->resize(1100, 760);
    main->show();
    pelmo::test::processEvents();

    QStringList bar;
    for (QAction* a : frame->menuBar()->actions())
        if (a->isVisible()) bar << a->text();
    EXPECT_GE(bar.size(), 6) << bar.join(" | ").toStdString();

    const QImage shot = main->grab().toImage();
    // The folder is taken relative to the executable, so the working directory doesn't matter. The
    // backend's name in the file name keeps runs on different backends from overwriting each
    // other's picture.
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/w_mf_main-%1.png").arg(pelmo::test::backendName());
    ASSERT_TRUE(shot.save(file)) << file.toStdString();

    // Not a blank window: many colours (tiles, text, toolbar) over a sizeable area.
    QHash<QRgb, int> counts;
    // Every second pixel in both directions is enough: an image of 1100 by 760 gives 550 × 380 =
    // 209,000 samples. The picture is already saved, so a failure here can be looked at.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) ++counts[shot.pixel(x, y)];
    EXPECT_GT(counts.size(), 50) << file.toStdString();
}

}  // namespace
