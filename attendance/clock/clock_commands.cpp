/*
 * Runs a punch download from connection to closing message: the clock type picks one of two
 * connect and download pairs, and the result decides which box the operator sees. The second
 * connection is opened here and closed again before the result is shown, so the refresh callback
 * has to run in between. A missing session, connection or known type ends the call silently.
 */
#include "attendance/clock/clock_commands.h"

#include "attendance/clock/download.h"
#include "base/clockdb/connection.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::clockdb {

namespace {

void info(const QString& text) { messageBox(QStringLiteral("系统信息"), text); }

Session* sessionOf(const ClockAction& a) {
    if (a.session) return a.session;
    Window* w = Window::of(a.parent);
    return w ? &w->session() : nullptr;
}

}  // namespace

bool downloadPunches(const ClockAction& action, const QString& from, const QString& to) {
    Session* session = sessionOf(action);
    if (!session || !action.kq_sql) return false;
    Transaction& kq = *action.kq_sql;
    const bool first = action.clockType == u"ZK";
    if (!first && action.clockType != u"XK") return false;

    const Outcome o =
        first ? connectFirstKind(kq, session->configPath(), action.rules.downloadSection)
              : connectSecondKind(kq, session->configPath(), action.serverAddress, action.database);
    if (o == Outcome::Unreachable) {
        info(QStringLiteral("考勤机服务器没有响应，下载失败!!!"));
        return false;
    }
    if (o == Outcome::Refused) {
        info(QStringLiteral("未能连接到考勤机数据，下载失败!!!"));
        return false;
    }
    const DownloadRun run{
        session->sqlca,       kq, from, to, session->gs_pname, action.progress, action.tables,
        action.rules.download};
    const DownloadResult result = first ? downloadFirstKind(run) : downloadSecondKind(run);
    if (action.refresh) action.refresh();
    kq.disconnect();
    // Only a failure of the database as a whole gets the failure box; a failed read, or a store
    // error of another kind, is told by completionText() in the plain box.
    if (!result.storeError.isEmpty() && result.failure.ofDatabase())
        dbFailureBox(session->sqlca, result.failure, completionText(result, run.rules));
    else
        info(completionText(result, run.rules));
    return true;
}

}  // namespace pelmo::clockdb
