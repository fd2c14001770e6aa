#include "runtime/ui/eventguard.h"

#include "runtime/core/errors.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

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

WindowContext* contextOf(const QObject* source) {
    Window* w = Window::of(source);
    return w ? &w->context() : WindowContext::current();
}

}  // namespace

int eventDepth() { return g_depth; }

bool runEvent(WindowContext* session, const std::function<void()>& script) {
    if (!script) return true;
    // Each event the window system delivers is an action of the operator: a connection that went is made
    // again by its first statement.
    Transaction::startAction();
    try {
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

bool runEvent(const QObject* source, const std::function<void()>& script) {
    return runEvent(contextOf(source), script);
}

bool callEvent(WindowContext* session, const std::function<void()>& script) {
    if (!script) return true;
    if (g_depth == 0) return runEvent(session, script);
    DepthScope scope(false);
    script();
    return true;
}

bool callEvent(const QObject* source, const std::function<void()>& script) {
    if (g_depth == 0) return runEvent(contextOf(source), script);
    return callEvent(static_cast<WindowContext*>(nullptr), script);
}

NestedEventLoop::NestedEventLoop() : m_saved(g_depth), m_action(Transaction::currentAction()) { g_depth = 0; }
NestedEventLoop::~NestedEventLoop() {
    g_depth = m_saved;
    Transaction::resumeAction(m_action);
}

}  // namespace pelmo
