/*
 * Drives windows through the registry as a user would, with key presses, clicks and prepared
 * answers to message boxes, and checks what they leave behind. The evidence comes from the log
 * w_sample keeps of its own events (is_log), the rows of t_sample, the recorded messages and the
 * focus. Most tests start with openSample, which opens the window and makes it active so that keys
 * reach it. Posted events, such as ue_after and the Tab that Enter sends, need processEvents
 * before their effect shows. A closed window leaves the registry at once but can still be read
 * until events are processed.
 */
#include "runtime/app/windowregistry.h"
#include "runtime/ui/framewindow.h"
#include "runtime/ui/keys.h"
#include "samplewindows.h"
#include "support/uitest.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::sample;
using pelmo::test::activate;
using pelmo::test::pressKey;
using pelmo::test::processEvents;
using pelmo::test::typeText;

namespace {

class WindowsTest : public pelmo::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is tested again
        // here before a statement is run or the registry is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE t_sample (code varchar(10) NOT NULL PRIMARY KEY, name varchar(20))");
        registerSampleWindows(*registry);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed open
    // therefore comes back as null, and callers stop with ASSERT_TRUE(w) before touching it.
    w_sample* openSample() {
        EXPECT_EQ(registry->openWindow("w_sample"), 1);
        auto* w = static_cast<w_sample*>(registry->window("w_sample"));
        EXPECT_NE(w, nullptr);
        if (w) activate(w);
        return w;
    }

    long long rows() { return committedValue("SELECT count(*) FROM t_sample").toInt(); }
};

TEST_F(WindowsTest, OpenRunsOnceAndOpeningAgainBringsTheSameWindowToTheFront) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->is_log, QStringList{"open"});
    EXPECT_EQ(w->className(), "w_sample");
    EXPECT_EQ(w->st_title->text(), "  消费项目  ");
    EXPECT_TRUE(w->host()->isVisible());

    // Opening an open window also counts as success: the result is 1, the pointer is the same, and
    // the log still holds one "open", so the event did not run again.
    EXPECT_EQ(registry->openWindow("w_sample"), 1);
    EXPECT_EQ(registry->window("w_sample"), w);
    EXPECT_EQ(w->is_log, QStringList{"open"});
    EXPECT_EQ(registry->openWindows().size(), 1);
}

TEST_F(WindowsTest, EnterOnTheFocusedButtonDoesWhatAClickDoes) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    // The rest of the test depends on this focus; with another control focused, Enter would press
    // something else, so the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), w->cb_add) << "the open event gave cb_add the focus";
    pressKey(vk::Enter);
    // Skips "open" at index 0 and compares just the next two entries, so it does not matter
    // whether the posted ue_after has run yet.
    EXPECT_EQ(w->is_log.mid(1, 2), (QStringList{"add", "add-end"}));
    EXPECT_EQ(rows(), 1);

    // The same key on another focused button clicks that one, and the keys no button takes reach the
    // window's key event: F2 there clicks cb_add again.
    w->cb_save->setFocus();
    pressKey(vk::Enter);
    EXPECT_EQ(w->is_log.last(), "save");
    pressKey(vk::F2);
    EXPECT_EQ(rows(), 2);
}

TEST_F(WindowsTest, ClosequeryRefusingKeepsTheWindowAndClosingLetsItOpenAfresh) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->cb_add->click();  // adding: closequery refuses
    // The click on cb_add left the window adding, and it stays so until cb_save is clicked. Until
    // then closequery refuses and closeWindow gives -1.
    EXPECT_EQ(registry->closeWindow("w_sample"), -1);
    pressKey(vk::Escape, 0, w->sle_mc);  // Esc reaches the window, which clicks cb_quit: refused too
    EXPECT_EQ(registry->window("w_sample"), w);
    EXPECT_FALSE(w->isClosed());
    // One closequery comes from closeWindow and one from Esc through cb_quit. Both were refused,
    // so "close" must not appear.
    EXPECT_EQ(w->is_log.count("closequery"), 2);
    EXPECT_FALSE(w->is_log.contains("close"));

    w->cb_save->click();
    EXPECT_EQ(registry->closeWindow("w_sample"), 1);
    // w is still readable here because deletion waits for the event loop. After the processEvents
    // below the pointer must not be used.
    EXPECT_EQ(w->is_log.mid(w->is_log.size() - 2), (QStringList{"closequery", "close"}));
    EXPECT_EQ(registry->window("w_sample"), nullptr);
    processEvents();  // the closed window is deleted

    w_sample* again = openSample();
    ASSERT_TRUE(again);
    // A log holding just "open" proves this is a new object and not the old window shown again.
    EXPECT_EQ(again->is_log, QStringList{"open"});
}

TEST_F(WindowsTest, APostedUserEventRunsAfterTheCurrentEvent) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->cb_add->click();
    // The click has returned and "add-end" is logged, yet ue_after is missing: it was posted and
    // waits in the queue until processEvents.
    EXPECT_EQ(w->is_log, (QStringList{"open", "add", "add-end"}));
    processEvents();
    EXPECT_EQ(w->is_log, (QStringList{"open", "add", "add-end", "ue_after"}));

    // An unknown event is refused by both calls, with false from postEvent and -1 from
    // triggerEvent. A known one triggered directly gives 0 and has already run when the call
    // returns, so no processEvents is needed before the log is read.
    EXPECT_FALSE(w->postEvent("ue_nosuch"));
    EXPECT_EQ(w->triggerEvent("ue_nosuch"), -1);
    EXPECT_EQ(w->triggerEvent("ue_after"), 0);
    EXPECT_EQ(w->is_log.last(), "ue_after");
}

TEST_F(WindowsTest, ScriptedYesNoAnswersDecideTheDelete) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->cb_add->click();
    w->cb_save->click();
    ASSERT_EQ(rows(), 1);

    // The answer has to be prepared before the click, because the question is asked and answered
    // while click() runs. The text is the beginning of the expected question. Answer 2 keeps the
    // row and logs "kept"; answer 1 further down deletes it.
    messages->answer(2, "确实要删除");
    w->cb_dele->click();
    EXPECT_EQ(w->is_log.last(), "kept");
    EXPECT_EQ(rows(), 1);

    messages->answer(1, "确实要删除");
    w->cb_dele->click();
    EXPECT_EQ(w->is_log.last(), "deleted");
    EXPECT_EQ(rows(), 0);

    // The messages are indexed next, so a wrong count must end the test. Entry 0 is the question
    // answered with 2, entry 1 the one answered with 1.
    ASSERT_EQ(messages->shown().size(), 2);
    const Message& m = messages->shown()[0];
    EXPECT_EQ(m.title, "系统信息");
    EXPECT_EQ(m.text, "确实要删除当前记录吗？");
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, 2);
    EXPECT_EQ(m.answer, 2);
    EXPECT_EQ(messages->shown()[1].answer, 1);
}

TEST_F(WindowsTest, AResponseWindowAnswersThroughGsFind) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    // Set by the callback. If the dialog never opened, the checks inside the callback would be
    // passed over silently; this flag makes that a failure.
    bool acted = false;
    // Must be set up before cb_find is clicked, since that click does not return until the dialog
    // has closed and nothing after it could operate the dialog.
    whenOpened("w_resp", [&](Window& dlg) {
        acted = true;
        auto& r = static_cast<w_resp&>(dlg);
        // The dialog holds "REQ" although gs_find is already empty, so it took the request before
        // clearing it. The same session field is then free to carry the answer back.
        EXPECT_EQ(r.is_request, "REQ");
        EXPECT_EQ(r.windowTitle(), "选择项目");
        EXPECT_TRUE(session->gs_find.isEmpty()) << "the dialog clears the request when it opens";
        EXPECT_TRUE(qobject_cast<QDialog*>(r.host()) && r.host()->isModal());
        activate(&r);
        EXPECT_EQ(QApplication::focusWidget(), r.sle_name);
        typeText("剪发");
        // Moves the focus off the edit so that Enter presses cb_ok as the focused button. The last
        // part of the test presses Enter in the edit itself and reaches the default button.
        r.cb_ok->setFocus();
        pressKey(vk::Enter);
    });
    w->cb_find->click();  // returns when the dialog has closed
    EXPECT_TRUE(acted);
    EXPECT_EQ(w->is_log.last(), "find:OK");
    EXPECT_EQ(w->sle_mc->text(), "剪发");
    EXPECT_EQ(registry->window("w_resp"), nullptr);

    // Esc in the dialog's edit presses its cancel button: the answer stays empty.
    whenOpened("w_resp", [&](Window& dlg) {
        activate(&dlg);
        pressKey(vk::Escape);
    });
    w->cb_find->click();
    // The log entry is "find:" followed by the answer, so an empty answer leaves the bare prefix,
    // and sle_mc keeps the text of the previous search.
    EXPECT_EQ(w->is_log.last(), "find:");
    EXPECT_EQ(w->sle_mc->text(), "剪发");

    // Enter in the edit presses its default button.
    whenOpened("w_resp", [&](Window& dlg) {
        activate(&dlg);
        typeText("烫发");
        pressKey(vk::Enter);
    });
    w->cb_find->click();
    EXPECT_EQ(w->is_log.last(), "find:OK");
    EXPECT_EQ(w->sle_mc->text(), "烫发");
}

TEST_F(WindowsTest, APopupWindowStandsOverTheFrameWithoutBlockingIt) {
    // A plain Window of kind Popup is enough here, registered under a name that only this test
    // uses.
    registry->registerWindow("w_pop", [](Session& s) { return new Window(s, WindowKind::Popup); });
    // The frame comes first because the popup's host is expected to have the frame's main window
    // as its parent.
    ASSERT_EQ(registry->openWindow("w_main"), 1);
    ASSERT_EQ(registry->openWindow("w_pop"), 1);
    Window* pop = registry->window("w_pop");
    ASSERT_TRUE(pop);
    // A Qt widget can be a top-level window and still have a parent. That combination keeps the
    // popup above the frame, and not being modal leaves the frame usable.
    EXPECT_TRUE(pop->host()->isWindow());
    EXPECT_EQ(pop->host()->parentWidget(), static_cast<QWidget*>(registry->frame()->mainWindow()));
    EXPECT_FALSE(pop->host()->isModal());
    EXPECT_TRUE(pop->host()->isVisible());
    EXPECT_TRUE(pop->close());
    EXPECT_EQ(registry->window("w_pop"), nullptr);
}

TEST_F(WindowsTest, AnUnknownClassGivesAMessageAndTheProgramGoesOn) {
    EXPECT_EQ(registry->openWindow("w_xxx"), -1);
    // Stops the test if no message was recorded, because last() is dereferenced next.
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->last()->title, "系统信息");
    EXPECT_EQ(messages->last()->text, "窗口 w_xxx 不存在或模块未安装!");
    EXPECT_EQ(registry->window("w_xxx"), nullptr);

    // From inside a window's event too.
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->openWindow("w_kq_nosuch"), -1);
    EXPECT_EQ(messages->last()->text, "窗口 w_kq_nosuch 不存在或模块未安装!");
    // After two failed opens the window must still do ordinary work; the new row shows that it
    // does.
    w->cb_add->click();
    EXPECT_EQ(rows(), 1);
}

TEST_F(WindowsTest, ARuntimeErrorEndsTheWholeActionRollsBackAndLeavesTheWindowUsable) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    // F3 in the window triggers ue_fail, which inserts a row and then divides by zero.
    pressKey(vk::F3);
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->last()->title, "系统信息");
    EXPECT_EQ(messages->last()->icon, Icon::StopSign);
    EXPECT_FALSE(messages->last()->text.isEmpty());
    EXPECT_FALSE(w->is_log.contains("after-fail")) << "the key event ends with the failing user event";
    EXPECT_FALSE(w->is_log.join(' ').contains("fail-end"));
    // The row that ue_fail inserted before the division is gone and no transaction is left open,
    // so the error rolled back the work done before it.
    EXPECT_FALSE(session->sqlca.inTransaction());
    EXPECT_EQ(rows(), 0);

    // The window goes on working, on the same connection.
    EXPECT_FALSE(w->isClosed());
    // The focus is still on cb_add from the open event, so Enter adds a row. The message count
    // staying at 1 shows that this action raised no further error.
    pressKey(vk::Enter);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(WindowsTest, AnErrorInAClickedEventIsReportedThere) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->cb_save->onClicked([w] { w->triggerEvent("ue_fail"); });
    // Two clicks must give two messages: the first error is reported and ends its own click, and
    // the button still reacts to the next one. Both inserted rows are rolled back.
    w->cb_save->click();
    w->cb_save->click();
    EXPECT_EQ(messages->shown().size(), 2);
    EXPECT_EQ(rows(), 0);
}

TEST_F(WindowsTest, AWindowCanDoItsWorkAndCloseInItsOpenEvent) {
    // The window closes itself while opening, so the registry no longer has it once openWindow
    // returns. The windowOpened signal is the moment when its host can still be looked up and kept
    // for the visibility check.
    QWidget* seenHost = nullptr;
    QObject::connect(registry.get(), &WindowRegistry::windowOpened,
                     [&](const QString&) { seenHost = registry->window("w_writer")->host(); });
    // The result is 1 even though the window is already gone: opening succeeded, and closing in
    // the open event is not a failure.
    EXPECT_EQ(registry->openWindow("w_writer"), 1);
    EXPECT_EQ(registry->window("w_writer"), nullptr);
    EXPECT_EQ(committedValue("SELECT name FROM t_sample WHERE code = ?", {"W"}).toString(), "写入");
    ASSERT_TRUE(seenHost);
    EXPECT_FALSE(seenHost->isVisible());
}

TEST_F(WindowsTest, SheetsLiveInTheFrameAndClosingTheFrameAsksThem) {
    // The frame must be open before the sheet; only then is the sheet's host a QMdiSubWindow in
    // the frame's MDI area.
    ASSERT_EQ(registry->openWindow("w_main"), 1);
    FrameWindow* frame = registry->frame();
    ASSERT_TRUE(frame);
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->host());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->mdiArea(), frame->mdiArea());
    EXPECT_EQ(frame->sheets(), QList<Window*>{w});
    EXPECT_EQ(sub->windowTitle(), "样例项目");

    w->cb_add->click();
    // Closing the frame puts the question to its sheet first. One refusal gives -1 and leaves both
    // frame and sheet open.
    EXPECT_EQ(registry->closeWindow("w_main"), -1) << "the sheet is adding";
    EXPECT_FALSE(frame->isClosed());
    EXPECT_FALSE(w->isClosed());

    w->cb_save->click();
    // With the record saved the sheet agrees, and one call closes both. The sheet's log is read
    // before any events are processed, while the object still exists.
    EXPECT_EQ(registry->closeWindow("w_main"), 1);
    EXPECT_TRUE(w->is_log.endsWith("close"));
    EXPECT_EQ(registry->frame(), nullptr);
    EXPECT_TRUE(registry->openWindows().isEmpty());
}

TEST_F(WindowsTest, EnterInAnEditCommitsTheChangeAndMovesOnAsTab) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->sle_mc->setFocus();
    typeText("abc");
    pressKey(vk::Enter);
    EXPECT_EQ(w->is_log.last(), "modified:abc");
    processEvents();  // the window posted a Tab
    EXPECT_EQ(QApplication::focusWidget(), w->em_rq);

    // No change, no event; a change left by the focus is committed; a script's text is no change.
    w->sle_mc->setFocus();
    // The focus enters and leaves sle_mc without typing, so the count of "modified:abc" stays at
    // 1.
    w->em_rq->setFocus();
    EXPECT_EQ(w->is_log.count("modified:abc"), 1);
    w->sle_mc->setFocus();
    typeText("d");
    w->cb_add->setFocus();
    EXPECT_EQ(w->is_log.last(), "modified:abcd");
    // Text set by code is not a user's change: after the focus has come and gone, the last entry
    // is still "modified:abcd" and no "modified:xyz" follows.
    w->sle_mc->setText("xyz");
    w->sle_mc->setFocus();
    w->cb_save->setFocus();
    EXPECT_EQ(w->is_log.last(), "modified:abcd");
}

// An access key or a function key presses a button while the focus stays in the box typed into: what the
// box shows is taken first, as a click that takes the focus takes it. In a sheet of the frame, in a window
// of its own (the toolkit's shortcut), and not for a button that gives the typing up.
TEST_F(WindowsTest, AKeyThatPressesAButtonTakesWhatWasTypedFirst) {
    // Sends Alt plus the key to the focused widget, then runs the event loop for 300 ms so that a
    // delayed shortcut click has happened before the log is checked.
    const auto alt = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QElapsedTimer t;  // the toolkit's shortcut clicks after showing the button pressed
        t.start();
        while (t.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The first pass opens w_main, so w_sample becomes a sheet; the second has no frame and
    // w_sample stands alone. Both must behave the same.
    for (const bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "a sheet of the frame" : "a window of its own");
        if (framed) {
            ASSERT_EQ(registry->openWindow("w_main"), 1);
        }
        w_sample* w = openSample();
        ASSERT_TRUE(w);
        w->em_rq->setFocus();
        w->em_rq->selectAll();
        typeText("20261221");
        ASSERT_EQ(QApplication::focusWidget(), w->em_rq);
        alt(Qt::Key_O);
        // The order is the point: the typed 20261221 is taken as 2026.12.21 before "save" runs.
        // mid(1) leaves out "open".
        EXPECT_EQ(w->is_log.mid(1), (QStringList{"date:2026.12.21", "save"}));
        EXPECT_EQ(QApplication::focusWidget(), w->em_rq) << "the focus stays";

        w->is_log.clear();
        w->sle_mc->setFocus();
        typeText("abc");
        pressKey(vk::F2);
        EXPECT_EQ(w->is_log.mid(0, 2), (QStringList{"modified:abc", "add"}));
        // The table holds a single row here, and its name is "abc", so the add already worked with
        // the text typed just before F2.
        EXPECT_EQ(committedValue("SELECT name FROM t_sample").toString(), "abc");
        // Saving ends the adding, without which closeWindow below would be refused. processEvents
        // then lets the posted ue_after run, so it cannot land in the log after the clear.
        w->cb_save->click();
        processEvents();

        // Nothing typed since: nothing taken again.
        w->is_log.clear();
        alt(Qt::Key_O);
        EXPECT_EQ(w->is_log, QStringList{"save"});

        // From here cb_save discards pending typing. The date typed next must leave no "date:"
        // entry, so the log holds "save" alone.
        w->cb_save->setGivesUpTyping(true);
        w->em_rq->setFocus();
        w->em_rq->selectAll();
        typeText("20261228");
        w->is_log.clear();
        alt(Qt::Key_O);
        EXPECT_EQ(w->is_log, QStringList{"save"}) << "given up, not taken";
        ASSERT_EQ(registry->closeWindow("w_sample"), 1);
        if (framed) {
            ASSERT_EQ(registry->closeWindow("w_main"), 1);
        }
        // Empties the table so that the second pass finds only its own row when it selects the
        // name without a condition.
        exec("DELETE FROM t_sample");
    }
}

TEST_F(WindowsTest, TheTimerTicksUntilStopped) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    w->startTimer(0.01);
    QElapsedTimer t;
    t.start();
    // Ends at the first tick, or after 5 seconds so that a dead timer fails the test instead of
    // hanging it. Each wait lasts at most 50 ms.
    while (!w->is_log.contains("timer") && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(w->is_log.contains("timer"));
    // An interval of 0 stops the timer and is also what timerInterval then reports.
    w->startTimer(0);
    EXPECT_FALSE(w->timerActive());
    EXPECT_EQ(w->timerInterval(), 0.0);
    w->startTimer(30);
    EXPECT_EQ(w->timerInterval(), 30.0);
    const auto ticks = w->is_log.count("timer");
    // Runs the timer event directly, without waiting for the interval, and must add exactly one
    // entry.
    w->triggerTimer();
    EXPECT_EQ(w->is_log.count("timer"), ticks + 1);
    w->cb_save->click();
    registry->closeWindow("w_sample");
    EXPECT_FALSE(w->timerActive()) << "a closed window's timer stops";
}

TEST_F(WindowsTest, TheRightsCheckDecidesBeforeAWindowIsBuilt) {
    QStringList asked;
    // Records the class only when the check is asked to tell the user, which lets the test
    // separate real opens from quiet questions.
    registry->setRightsCheck([&](const QString& cls, bool tell) {
        if (tell) asked << cls;
        return cls != "w_sample";
    });
    EXPECT_EQ(registry->openWindow("w_sample"), -1);
    EXPECT_EQ(registry->window("w_sample"), nullptr);
    EXPECT_EQ(registry->openWindow("w_writer"), 1);
    EXPECT_EQ(asked, (QStringList{"w_sample", "w_writer"}));
    // The registry adds no message of its own to a refusal; telling the user is left to the check.
    EXPECT_TRUE(messages->shown().isEmpty());
    // Asked quietly, as a window asks whether the operator may change what another window guards.
    EXPECT_FALSE(registry->mayOpen("w_sample"));
    EXPECT_TRUE(registry->mayOpen("w_writer"));
    // The two mayOpen calls reached the check with tell false, so the list still has the two
    // entries from openWindow.
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(WindowsTest, ControlsAreFoundByTheirNames) {
    w_sample* w = openSample();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<Button*>("cb_quit"), w->cb_quit);
    EXPECT_EQ(w->cb_quit->text(), "&Q 退出");
    EXPECT_EQ(Window::of(w->cb_quit), w);
    // Window::of also works from an inner widget, here the viewport inside tv_lb, and not just
    // from the control itself.
    EXPECT_EQ(Window::of(w->tv_lb->viewport()), w);
}

}  // namespace
