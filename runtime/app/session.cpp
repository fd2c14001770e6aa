#include "runtime/app/session.h"

#include <QDir>

namespace pelmo {

namespace {
Session* g_current = nullptr;
}

Session::Session() {
    gs_workdir = QDir::currentPath();
    if (!g_current) g_current = this;
}

Session::~Session() {
    if (g_current == this) g_current = nullptr;
}

Session* Session::current() { return g_current; }
void Session::setCurrent(Session* s) { g_current = s; }

QString Session::configPath() const { return QDir(gs_workdir).filePath(gs_infile); }

bool Session::isBuiltInAccount() const {
    return gs_pcode == QStringLiteral("9999") ||
           gs_pcode.compare(QStringLiteral("sa"), Qt::CaseInsensitive) == 0;
}

}  // namespace pelmo
