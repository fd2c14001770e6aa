/*
 * Builds a full frame with eight staff, photographs the staff window in three states and checks
 * that its controls are not cut off. SetUp prepares the data and photo, then opens the frame and,
 * inside it, the staff window. The test walks from list to record to family page, saving an image
 * with shoot and measuring controls with expectVisible at each stop.
 */
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/picture.h"
#include "staff_window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pelmo::test {
namespace {

// The staff record window as an administrator finds it on a 1366x768 screen, in the full frame.
class StaffScreenshot : public StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
        const QString folder = QDir(db->dir()).filePath(QStringLiteral("zpdata"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The photo is named after the ygbh of the first staff member, so the record shot has to
        // open row 1 to show a picture.
        ASSERT_TRUE(QFile::copy(PELMO_FIXTURES "/staff/photo.jpg", folder + QStringLiteral("/0001.JPG")));
        setting("RS_ZP", "zpdata");
        setting("RS_IP", "127.0.0.1");
        const char* names[] = {"张三", "李四", "王小五", "赵六", "钱七", "孙八", "周九", "吴十"};
        for (int i = 0; i < 8; ++i) {
            // Zero-filled to six digits here and four below: i = 0 gives 000001 and 0001.
            const QByteArray rylsh = QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0')).toLatin1();
            const QByteArray ygbh = QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')).toLatin1();
            staff(rylsh.constData(), ygbh.constData(), names[i],
                  {{"xb", i % 2 ? "2" : "1"},
                   {"ygkh", QStringLiteral("K%1").arg(i + 1)},
                   {"csrq", "19900101"}});
        }
        row("rs_jtcy",
            {{"rylsh", "000001"}, {"xh", "1"}, {"cyxm", "张妻"}, {"brgx", "01"}, {"lxdh", "13800000000"}});
        // The frame fills the screen before the window opens in it, as the program starts.
        ASSERT_EQ(registry->openWindow(QStringLiteral("w_mf_main2")), 1);
        frame = qobject_cast<w_mf_main*>(registry->window(QStringLiteral("w_mf_main2")));
        ASSERT_NE(frame, nullptr);
        frame->mainWindow()->resize(1366, 768);
        frame->mainWindow()->show();
        activate(frame->mainWindow());
        processEvents();
        w = openStaff();
        ASSERT_NE(w, nullptr);
        processEvents();
    }
    void shoot(const QString& name) {
        processEvents();
        const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QDir().mkpath(dir);
        // The backend's name is part of the file name, so runs on different backends don't
        // overwrite each other's images.
        EXPECT_TRUE(frame->mainWindow()->grab().toImage().save(
            dir + QStringLiteral("/w_rs_zyzl-%1-%2.png").arg(name, backendName())));
    }
    // Every control a user needs lies inside the frame's work area.
    void expectVisible(QWidget* control, const char* what) {
        QMdiArea* mdi = frame->mdiArea();
        const QRect room = mdi->viewport()->rect();
        // Both rectangles must be in the viewport's coordinates to be compared, and mapTo needs
        // the control to be a descendant of that viewport.
        const QRect box(control->mapTo(mdi->viewport(), QPoint(0, 0)), control->size());
        // Touching the edge still counts as inside: in a room 1300 wide, a control at x 1250 fits
        // with width 50 but not 51.
        EXPECT_TRUE(room.contains(box))
            << what << " at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
            << " in " << room.width() << "x" << room.height();
    }

    // Both are set in SetUp, whose fatal assertions keep the test body from running with a null
    // pointer.
    w_rs_zyzl* w = nullptr;
    w_mf_main* frame = nullptr;
};

TEST_F(StaffScreenshot, ListRecordAndPageFitAt1366x768) {
    shoot("list");
    for (Button* b : {w->cb_quit, w->cb_no, w->cb_yes, w->cb_n, w->cb_r})
        expectVisible(b, qPrintable(b->objectName()));
    expectVisible(w->dw_1, "dw_1");

    w->dw_1->setRow(1);
    w->dw_1_doubleclicked();
    EXPECT_TRUE(w->ole_tp->hasPicture());
    shoot("record");
    expectVisible(w->dw_2, "dw_2");
    expectVisible(w->dw_10, "dw_10");
    expectVisible(w->ole_tp, "ole_tp");

    // Back to the list first, where row 1 is still current, so page 9 shows the family row of
    // 000001.
    w->dw_2_key(vk::Escape);
    w->pageButton(9)->triggerClicked();
    // Starts modifying, so the family page is photographed in its editing state; cb_no below drops
    // the edit without writing.
    w->cb_b->triggerClicked();
    shoot("family");
    expectVisible(w->dw_9, "dw_9");
    w->cb_no->triggerClicked();
}

}  // namespace
}  // namespace pelmo::test
