#include "runtime/ui/eventguard.h"

#include "runtime/core/errors.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

#include <QHash>
#include <QPointer>
#include <exception>

namespace pelmo {

namespace {

int g_depth = 0;

// Counts the event for its duration; an event Qt delivers starts a fresh count, restored afterwards.
class DepthScope {
public:
    explicit DepthScope(bool fresh) : m_saved(g_depth) { g_depth = fresh ? 1 : g_depth + 1; }
    ~DepthScope() { g_depth = m_saved; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int m_saved;
};

void rollbackPending(WindowContext* s) {
    if (!s) return;
    for (Transaction* tr : s->transactions()) {
        if (tr && tr->isConnected() && tr->inTransaction()) tr->rollback();
    }
}

void report(WindowContext* s, const QString& text) {
    rollbackPending(s);
    messageBox(QStringLiteral("系统信息"), text, Icon::StopSign);
}

// Events of each window running now; one waiting in a dialog it opened counts.
QHash<const Window*, int> g_running;

class RunningScope {
public:
    explicit RunningScope(const Window* w) : m_w(w) {
        if (m_w) ++g_running[m_w];
    }
    ~RunningScope() {
        if (m_w && --g_running[m_w] <= 0) g_running.remove(m_w);
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    const Window* m_w;
};

// Runs the script as an event: a fresh count, errors reported and rolled back.
bool guarded(WindowContext* session, const Window* window, const std::function<void()>& script) {
    try {
        RunningScope running(window);
        DepthScope scope(true);
        script();
        return true;
    } catch (const RuntimeError& e) {
        report(session, e.text());
    } catch (const std::exception& e) {
        report(session, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(session, QStringLiteral("程序运行错误!!!"));
    }
    return false;
}

const char* const kReadAgainPosted = "pelmo.readAgainPosted";

// Once the event has been handled whole (an edit taken, a row moved to), rows the window holds that were
// read on a connection made again since are read again: never under a script of the window that is still
// running, nor inside the event, whose row numbers would then point elsewhere. The reading belongs to the
// action that ended, so it never connects again after a loss that action met.
void afterAction(Window* window) {
    if (!window || window->isClosed() || window->property(kReadAgainPosted).toBool()) return;
    window->setProperty(kReadAgainPosted, true);
    QMetaObject::invokeMethod(
        window,
        [window] {
            window->setProperty(kReadAgainPosted, false);
            if (window->isClosed() || g_running.contains(window)) return;
            guarded(&window->context(), window, [window] { readAgainAfterReconnect(*window); });
        },
        Qt::QueuedConnection);
}

// An event of `window` (null: of none), the operator's action.
bool runAction(WindowContext* session, Window* window, const std::function<void()>& script) {
    if (!script) return true;
    // Each event the window system delivers is an action of the operator: a connection that went is made
    // again by its first statement.
    Transaction::startAction();
    QPointer<Window> w(window);
    const bool ok = guarded(session, window, script);
    afterAction(w.data());
    return ok;
}

}  // namespace

int eventDepth() { return g_depth; }

bool runEvent(WindowContext* session, const std::function<void()>& script) {
    return runAction(session, nullptr, script);
}

bool runEvent(const QObject* source, const std::function<void()>& script) {
    Window* w = Window::of(source);
    return runAction(w ? &w->context() : WindowContext::current(), w, script);
}

bool callEvent(WindowContext* session, const std::function<void()>& script) {
    if (!script) return true;
    if (g_depth == 0) return runEvent(session, script);
    DepthScope scope(false);
    script();
    return true;
}

bool callEvent(const QObject* source, const std::function<void()>& script) {
    if (g_depth == 0) return runEvent(source, script);
    return callEvent(static_cast<WindowContext*>(nullptr), script);
}

NestedEventLoop::NestedEventLoop() : m_saved(g_depth), m_action(Transaction::currentAction()) { g_depth = 0; }
NestedEventLoop::~NestedEventLoop() {
    g_depth = m_saved;
    Transaction::resumeAction(m_action);
}

}  // namespace pelmo
