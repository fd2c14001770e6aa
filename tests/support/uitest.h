#pragma once

#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/scriptedfiledialogs.h"
#include "runtime/ui/scriptedmessages.h"
#include "runtime/ui/scriptedpreviews.h"
#include "support/testdb.h"

#include <QPoint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class QWidget;

namespace pelmo {
class DataView;
class Window;
}  // namespace pelmo

namespace pelmo::test {

/// Fixture for window tests: a fresh database of the run's backend with the session's `sqlca` connected
/// to it, a window registry, scripted message boxes and file dialogs (a message with a choice or a file
/// dialog with no answer queued fails the test, and so do answers left over), scripted print previews
/// (printed from unless told otherwise), and the clock fixed at 2024-05-06 09:30:00.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs a statement on the session's `sqlca` and commits; fails the test when it fails.
    void exec(const QString& sql, const Values& args = {});
    /// A single value read on a second connection (what other workstations see).
    Value committedValue(const QString& sql, const Values& args = {});
    /// Runs a statement on a second connection and commits it: another workstation's change, made while
    /// the windows of the test hold what they read before it.
    void execElsewhere(const QString& sql, const Values& args = {});

    /// Runs `script` once a window of the class has opened and its open event has run; for a response
    /// window this is inside its modal loop. A response window the script leaves open fails the test and
    /// is ended, so a test never hangs on it.
    void whenOpened(const QString& className, std::function<void(Window&)> script);

    /// Set before SetUp: the database is a new schema on this PostgreSQL server (a test's own) instead
    /// of the run's.
    std::optional<ConnectParams> server;
    /// Set before SetUp, on an SQLite run: the database is a new file there (on a small disk of the test's
    /// own) instead of one in a temporary folder.
    std::optional<QString> sqliteFile;
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<Session> session;
    std::unique_ptr<WindowRegistry> registry;
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<ScriptedFileDialogs> files;
    std::unique_ptr<ScriptedPreviews> previews;
};

/// Messages shown as real modal dialogs that close themselves a moment later, as a user's OK would: while
/// one is up, the window loses the focus and the activation, as in the running program. Installed for its
/// lifetime (the scripted service before it comes back after). OK messages only: a question fails the test.
class OnScreenMessages : public MessageService {
public:
    OnScreenMessages();
    ~OnScreenMessages() override;
    OnScreenMessages(const OnScreenMessages&) = delete;
    OnScreenMessages& operator=(const OnScreenMessages&) = delete;
    int show(const Message& message) override;
    QStringList texts;

private:
    MessageService* m_previous;
};

/// Answers as the scripted messages installed before it do, and notes the rows a list shows while each
/// message is up. Installed for its lifetime.
class ListBehindMessages : public MessageService {
public:
    explicit ListBehindMessages(DataView* list);
    ~ListBehindMessages() override;
    ListBehindMessages(const ListBehindMessages&) = delete;
    ListBehindMessages& operator=(const ListBehindMessages&) = delete;
    int show(const Message& message) override;
    QList<long> shown;  // the list's rows at each message

private:
    DataView* m_list;
    MessageService* m_scripted;
};

/// Lets Qt deliver what is queued: posted events, deferred deletes, timers that are due.
void processEvents();
/// Makes the top-level window of `w` the active window (so focus and keys go where a user's would).
void activate(QWidget* w);
/// A key press and release, by virtual-key number, sent to `target` (nullptr: the focus widget).
void pressKey(int vk, int keyflags = 0, QWidget* target = nullptr);
/// Types text into `target` (nullptr: the focus widget) one character at a time.
void typeText(const QString& text, QWidget* target = nullptr);
/// A left click (or double-click) at `pos` of `target`.
void click(QWidget* target, QPoint pos = QPoint(-1, -1));
/// A left click as the window system delivers one: the widget (or the nearest parent that takes the focus
/// by a click) takes the focus first, so a field being typed loses it, then the press and the release.
void clickWithFocus(QWidget* target, QPoint pos = QPoint(-1, -1));
void doubleClick(QWidget* target, QPoint pos = QPoint(-1, -1));

}  // namespace pelmo::test
