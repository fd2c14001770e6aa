/*
 * Opens cashier dialogs on seeded rows, grabs each one as an image, saves it as a PNG and checks
 * that it fits the screen and that something was drawn. Each test first puts its database rows and
 * the fields of session->gs_find in place, then hands over a callback that takes the picture and
 * closes the dialog. The pictures are for the eye: no pixel is compared with a reference.
 */
#include "cashier_fixture.h"
#include "base/bills/w_cy_amounts.h"
#include "frontdesk/cashier/w_mf_hyxf.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "runtime/ui/singlelineedit.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

using namespace pelmo;
using namespace pelmo::test;

namespace {

using DialogScreenshot = CashierWindowTest;

// The dialog fits a 1366x768 screen and is drawn with its lists filled; the picture is kept for a look.
void shoot(Window& w, const char* name) {
    QWidget* host = w.host();
    EXPECT_LE(host->width(), 1366) << name;
    EXPECT_LE(host->height(), 768) << name;
    const QImage shot = host->grab().toImage();
    // Resolved from the program's own folder, so the working directory does not matter; the
    // backend name in the file name keeps runs on different backends from overwriting each other's
    // pictures.
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    // A fatal failure here leaves shoot() only, so the calling callback still goes on to close its
    // dialog.
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/%1-%2.png").arg(QString::fromLatin1(name), backendName());
    ASSERT_TRUE(shot.save(file)) << file.toStdString();
    // Every second pixel in both directions is enough to tell a drawn dialog from a blank or
    // single-coloured one, which would stay at 30 colours or fewer.
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) ++colours[shot.pixel(x, y)];
    EXPECT_GT(colours.size(), 30) << file.toStdString();
}

TEST_F(DialogScreenshot, ItemEntryAndCountCard) {
    storedLine("001", "00001", 1, 30);
    storedLine("002", "00002", 2, 50, {{"fwyxm", "李四"}});
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        processEvents();
        shoot(w, "w_mf_lbxf");
        w.cb_esc_clicked();
    });
    row("cy_hyzl", {{"yzbm", "8001"}, {"kh", "8001"}, {"xm", "张三"}});
    row("cy_hykjl", {{"lsh", "000000000000000001"},
                     {"kh", "8001"},
                     {"xm", "张三"},
                     {"skjh", "0100001"},
                     {"skmc", "0100001"},
                     {"jffs", "0"},
                     {"czrq", "20240101"},
                     {"czsj", "10:00:00"}});
    row("cy_hykjl", {{"lsh", "000000000000000002"},
                     {"kh", "8001"},
                     {"xm", "张三"},
                     {"skjh", "0100010"},
                     {"skmc", "0100010"},
                     {"jffs", "0"},
                     {"czrq", "20240101"},
                     {"czsj", "10:00:00"}});
    session->gs_find.scode = "8001";
    session->gs_find.sname = kBill;
    whenOpened("w_mf_hyxf", [&](Window& w) {
        processEvents();
        shoot(w, "w_mf_hyxf");
        static_cast<w_mf_hyxf&>(w).cb_esc_clicked();
    });
    EXPECT_EQ(registry->openWindow("w_mf_hyxf"), 1);
    processEvents();
}

TEST_F(DialogScreenshot, CheckoutDialogs) {
    row("cy_hyzl", {{"yzbm", "8001"}, {"kh", "8001"}, {"xm", "张三"}});
    for (const char* cls : {"w_cy_jzfkxx", "w_cy_hyfkxx", "w_cy_dyzdxx", "w_cy_jzsk"}) {
        str_data& f = session->gs_find;
        // gs_find is shared by the whole session, so it is emptied on each pass; otherwise fields
        // set for the previous dialog would carry over.
        f = str_data();
        const bool payment = QString::fromLatin1(cls) == u"w_cy_jzsk";
        // The figures agree with each other: 1234.50 × 0.90 = 1111.05. The payment dialog gets the
        // bill in the first two fields instead, and the amount moves to svalue.
        f.scode = payment ? kBill : QStringLiteral("1234.50");
        f.sname = payment ? kBill : QStringLiteral("0.10");
        f.svalue = payment ? QStringLiteral("1111.05") : QStringLiteral("0.90");
        f.sfilter = payment ? QStringLiteral("8001") : QStringLiteral("1111.05");
        f.wtitle = QStringLiteral("1111.05");
        f.sfind = QStringLiteral("8001");
        f.stable = QStringLiteral("1234.50");  // the consumption the card payment shows
        // Set only by the callback, so a dialog whose picture was never taken fails the test even
        // if openWindow() returns 1.
        bool shown = false;
        whenOpened(QString::fromLatin1(cls), [&](Window& w) {
            processEvents();
            shoot(w, cls);
            shown = true;
            w.close();
        });
        EXPECT_EQ(registry->openWindow(QString::fromLatin1(cls)), 1) << cls;
        processEvents();
        EXPECT_TRUE(shown) << cls;
    }
}

}  // namespace
