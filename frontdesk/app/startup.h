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

/// What the database part of the application's open found, with the message to show when it is not Ready.
struct StartupCheck {
    StartupOutcome outcome = StartupOutcome::Ready;
    QString message;  // "" when Ready
};

/// The application's open without its messages: checks SETUP.CFG in the session's working folder, reads
/// the company name and the [NETDB] values, connects `sqlca` (an SQLite file that does not exist is a
/// failed connection, not a new empty database), leaves the extra transactions unconnected, and sets the
/// title and business-type globals. A database that takes no writes is not kept connected: nothing the
/// operator entered could be saved. It touches only the connections and those globals, shows nothing and
/// may run on a thread of its own while the window thread prepares the login window (opening a large
/// database reads its whole schema).
StartupCheck checkStartup(Session& session);

/// The application's open: checkStartup() and, on any outcome but Ready, its message (title "系统信息!"),
/// after which the program is to end.
StartupOutcome applicationOpen(Session& session, const StartupNotify& notify);

/// Shows the message of a start-up check that is not Ready (title "系统信息!"); returns its outcome.
StartupOutcome tellStartup(const StartupCheck& check, const StartupNotify& notify);

}  // namespace pelmo
