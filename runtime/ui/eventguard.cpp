#include "runtime/ui/eventguard.h"

#include "runtime/app/session.h"
#include "runtime/core/errors.h"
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

void rollbackPending(Session* s) {
    if (!s) return;
    for (Transaction* tr : {&s->sqlca, &s->gtr_web, &s->gtr_hst, &s->gtr_sql}) {
        if (tr->isConnected() && tr->inTransaction()) tr->rollback();
    }
}

void report(Session* s, const QString& text) {
    rollbackPending(s);
    messageBox(QStringLiteral("系统信息"), text, Icon::StopSign);
}

Session* sessionOf(const QObject* source) {
    Window* w = Window::of(source);
    return w ? &w->session() : Session::current();
}

}  // namespace

int eventDepth() { return g_depth; }

bool runEvent(Session* session, const std::function<void()>& script) {
    if (!script) return true;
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
    return runEvent(sessionOf(source), script);
}

bool callEvent(Session* session, const std::function<void()>& script) {
    if (!script) return true;
    if (g_depth == 0) return runEvent(session, script);
    DepthScope scope(false);
    script();
    return true;
}

bool callEvent(const QObject* source, const std::function<void()>& script) {
    if (g_depth == 0) return runEvent(sessionOf(source), script);
    return callEvent(static_cast<Session*>(nullptr), script);
}

NestedEventLoop::NestedEventLoop() : m_saved(g_depth) { g_depth = 0; }
NestedEventLoop::~NestedEventLoop() { g_depth = m_saved; }

}  // namespace pelmo
