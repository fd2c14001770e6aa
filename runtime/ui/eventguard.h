#pragma once

#include <QtGlobal>
#include <functional>

class QObject;

namespace pelmo {

class WindowContext;

/// Runs an event that Qt delivers (a click, a key, a timer tick, a posted event, a selection change).
/// A RuntimeError (or any other exception) thrown by the script ends the event here: what the context's
/// transactions have pending is rolled back, so the database stays as the last commit left it, the error
/// is shown in a message box titled "系统信息", and false is returned; the program goes on. Errors never
/// unwind through Qt. Window thread only.
bool runEvent(WindowContext* context, const std::function<void()>& script);
/// As above, with the context of the window that holds `source` (the program's context when none). Once
/// the event has been handled, and no other event of that window is running, rows the window holds that
/// were read on a connection made again since are read again (readAgainAfterReconnect()).
bool runEvent(const QObject* source, const std::function<void()>& script);

/// Runs an event that a script calls directly (triggerEvent, a click triggered by a key). Inside another
/// event an error passes up to that one, so nothing after the failing step runs; outside any event it
/// behaves as runEvent().
bool callEvent(WindowContext* context, const std::function<void()>& script);
bool callEvent(const QObject* source, const std::function<void()>& script);

/// Number of event scripts running on the stack (0 outside any).
int eventDepth();

/// Marks a nested event loop (a modal window, a message box, a dialog): direct calls made by code that
/// the loop runs count as outside any event, so their errors are reported there and never unwind through
/// the loop.
class NestedEventLoop {
public:
    NestedEventLoop();
    ~NestedEventLoop();
    NestedEventLoop(const NestedEventLoop&) = delete;
    NestedEventLoop& operator=(const NestedEventLoop&) = delete;

private:
    int m_saved;
    quint64 m_action;  // the action that opened the loop goes on when it ends
};

}  // namespace pelmo
