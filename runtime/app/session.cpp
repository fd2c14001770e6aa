/*
 * Gives the windows their shared state: the current session, the registry it opens windows
 * through, and its four connections.
 */
#include "runtime/app/session.h"

#include "runtime/app/windowregistry.h"

#include <QDir>

namespace pelmo {

// Taken once: a later change of the current directory does not move the configuration path.
Session::Session() { gs_workdir = QDir::currentPath(); }

Session::~Session() = default;

// nullptr when no context is set or when it is not a Session.
Session* Session::current() { return dynamic_cast<Session*>(WindowContext::current()); }
void Session::setCurrent(Session* s) { WindowContext::setCurrent(s); }

int Session::openWindow(const QString& className, const Value& parm) {
    return windows ? windows->openWindow(className, parm) : -1;
}

QList<Transaction*> Session::transactions() { return {&sqlca, &gtr_web, &gtr_hst, &gtr_sql}; }

QString Session::configPath() const { return QDir(gs_workdir).filePath(gs_infile); }

}  // namespace pelmo
