#pragma once

#include <QString>
#include <functional>

namespace pelmo {

class Session;

/// Shows a start-up message (title, text) and waits for the operator: the program passes the runtime's
/// message service, tests a recorder.
using StartupNotify = std::function<void(const QString& title, const QString& text)>;

enum class StartupOutcome {
    Ready,           // sqlca connected, globals set: the login window opens next
    NoConfigFile,    // "配置文件不存在，系统将关闭!" shown
    NoDatabase,      // "没有连接到数据库,系统将关闭!" shown
    NotInitialised,  // connected, but the database has no tables yet (pelmo --init-db was never run)
    ReadOnly,        // connected, but the database takes no writes (a read-only file or server)
};

/// The application's open: checks SETUP.CFG in the session's working folder, reads the company name and
/// the [NETDB] values, connects `sqlca` (an SQLite file that does not exist is a failed connection, not a
/// new empty database), leaves the extra transactions unconnected, and sets the title and business-type
/// globals. A database that takes no writes is told by name and ends the program: nothing the operator
/// entered could be saved. On any outcome but Ready the message has been shown and the program is to end.
StartupOutcome applicationOpen(Session& session, const StartupNotify& notify);

}  // namespace pelmo
