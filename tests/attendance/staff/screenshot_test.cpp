/*
 * Opens the staff windows one at a time in a single frame, checks their sizes on the live widgets
 * and keeps pictures, then drives two of them through their row form. Events are processed after a
 * window opens or a button is clicked, because geometry and visibility can be read only once Qt
 * has delivered the pending layout work. formFillsTheListsPlace does the measuring for the second
 * test and returns an assertion result, so a failure names the field and its rectangle.
 */
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dataview_form.h"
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
            // No dialog is opened from these two. The close has to come before the continue, or
            // the window would still stand in the frame during the next shot.
            ASSERT_EQ(registry->closeWindow(cls), 1);
            continue;
        }
        // The last branch takes whatever is left, at present only w_kq_kqjl. A class added to the
        // loop would also get w_kq_kqxx unless it is named here or in the test above.
        const char* dialog = QByteArray(cls) == "w_kq_kqbc"   ? "w_kq_kqgz"
                             : QByteArray(cls) == "w_kq_kqpb" ? "w_kq_pbxx"
                                                              : "w_kq_kqxx";
        // Registered before openWindow, which triggers it. The handler closes the dialog itself,
        // so none is left open when its window is closed.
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

/// Whether the row form fills the place of the list it replaces and shows each of its fields whole.
::testing::AssertionResult formFillsTheListsPlace(DataView& list, DataView& form, const QSize& listSize) {
    if (!form.isVisible() || list.isVisible())
        return ::testing::AssertionFailure() << "the form is not shown";
    // The caller measured listSize while the list was showing; once hidden, the list need not
    // follow its layout any more.
    if (form.size() != listSize)
        return ::testing::AssertionFailure() << "form " << form.width() << "x" << form.height() << ", list "
                                             << listSize.width() << "x" << listSize.height();
    auto* fields = form.findChild<DataViewForm*>();
    if (!fields) return ::testing::AssertionFailure() << "no form";
    for (const QString& column : fields->tabOrder()) {
        QWidget* field = fields->editor(column)->widget();
        // Brought into the form's own coordinates, whatever containers lie between. In a form 1366
        // wide, a field at x 1300 with width 80 ends at 1379 and fails the containment test.
        const QRect box(field->mapTo(&form, QPoint(0, 0)), field->size());
        // The 40x12 floor catches a field that is visible and inside the form but squeezed too
        // small to read.
        if (!field->isVisible() || !form.rect().contains(box) || box.width() < 40 || box.height() < 12)
            return ::testing::AssertionFailure() << column.toStdString() << " at " << box.x() << ","
                                                 << box.y() << " " << box.width() << "x" << box.height();
    }
    return ::testing::AssertionSuccess();
}

// "&M 修改" of 职员考勤资料 and of the absence registrations shows the row form in the list's place, at
// the window's size and maximised, every field readable.
TEST_F(StaffScreenshot, TheRowFormOfModifyTakesTheListsPlaceWithEveryFieldShown) {
    staff("000001", "0001", "张三");
    exec(
        "INSERT INTO kq_kqjl (rylsh, ygbh, ygxm, kqbm, gsbh, bmbh, qsrq, qssj, zzrq, zzsj, czrq, czsj) "
        "VALUES "
        "('000001', '0001', '张三', '08', '01', '0101', '20240502', '08:00:00', '20240502', '17:00:00', "
        "'20240501', '10:00:00')");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    for (const char* cls : {"w_kq_ygzl", "w_kq_qqdj"}) {
        SCOPED_TRACE(cls);
        ASSERT_EQ(registry->openWindow(cls), 1);
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w);
        auto* list = w->findChild<DataView*>(QStringLiteral("dw_1"));
        auto* form = w->findChild<DataView*>(QStringLiteral("dw_2"));
        auto* modify = w->findChild<Button*>(QStringLiteral("cb_modi"));
        auto* cancel = w->findChild<Button*>(QStringLiteral("cb_cancel"));
        ASSERT_TRUE(list && form && modify && cancel);
        // The opened size goes first: nothing restores the window after showMaximized, so in the
        // other order both passes would run maximised.
        for (bool maximised : {false, true}) {
            SCOPED_TRACE(maximised ? "maximised" : "as opened");
            if (maximised) w->host()->showMaximized();
            test::processEvents();
            ASSERT_GE(list->rowCount(), 1);
            const QSize listSize = list->size();
            list->setRow(1);
            modify->triggerClicked();
            test::processEvents();
            EXPECT_TRUE(formFillsTheListsPlace(*list, *form, listSize));
            auto* fields = form->findChild<DataViewForm*>();
            ASSERT_TRUE(fields);
            EXPECT_EQ(fields->editor(QStringLiteral("ygbh"))->text(), "0001") << "the row shows";
            EXPECT_TRUE(test::keepShot(*frame->mainWindow(),
                                       QStringLiteral("%1-modify%2").arg(cls, maximised ? "-max" : "")));
            // Brings the list back, which the next pass needs in order to measure it and select
            // its row.
            cancel->triggerClicked();
            test::processEvents();
        }
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
}

}  // namespace
