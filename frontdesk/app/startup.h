#pragma once

#include "runtime/db/transaction.h"

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace pelmo {

class IniFile;
class Session;

/// Shows a start-up message (title, text) and waits for the operator: the program passes the runtime's
/// message service, tests a recorder.
using StartupNotify = std::function<void(const QString& title, const QString& text)>;

enum class StartupOutcome {
    Ready,           // sqlca connected, globals set: the login window opens next
    NoConfigFile,    // "配置文件不存在，系统将关闭!" shown, with the folder looked in
    NoDatabase,      // "没有连接到数据库,系统将关闭!" shown, with the database and the reason
    NotInitialised,  // the database has no tables yet, or its file is empty (pelmo --init-db was never run)
    NoAccounts,      // the database has none of the built-in accounts (--init-db could not make them)
    ReadOnly,        // the database takes no writes: what of it cannot be written, or its refusal, is named
};

/// The database that [NETDB] of SETUP.CFG names, as the start and `pelmo --init-db` open it.
struct SetupDatabase {
    ConnectParams params;  // a relative SQLite file made a file of the working folder
    QString label;         // how messages name it (databaseLabel(); the section where `dbms` names no kind)
    QString refused;       // why it is not opened, as the messages give it after the label; "" when it is
    bool sqlite = false;
};

/// Reads [NETDB] of `ini` for the working folder `workdir`. Refused before anything is opened: a `dbms`
/// that names no kind (unknownDbmsReason()), an SQLite database without a file name, in a folder that does
/// not exist, or that is no file; a file that does not exist unless `create` (--init-db makes it).
SetupDatabase setupDatabase(const IniFile& ini, const QString& workdir, bool create);

/// The message of a start without SETUP.CFG in `workdir`, naming the folder.
QString configFileMissing(const QString& workdir);

/// What the database part of the application's open found, with the message to show when it is not Ready.
struct StartupCheck {
    StartupOutcome outcome = StartupOutcome::Ready;
    QString message;  // "" when Ready
};

/// The application's open without its messages: checks SETUP.CFG in the session's working folder, reads
/// the company name and the [NETDB] values (setupDatabase()), connects `sqlca` (an SQLite file that does
/// not exist is a failed connection, not a new empty database; an empty file is a database not
/// initialised, left as it is), leaves the extra transactions unconnected, and sets the title and
/// business-type globals. A database without tables or without any built-in account is not kept
/// connected, nor is one that takes no writes: nothing the operator entered could be saved. An SQLite file, a
/// file its engine keeps beside it or its folder that this process may not write is told before the engine
/// opens the file (so it leaves nothing beside it); then a write is tried and rolled back, and a refusal
/// other than a lock held elsewhere is told. It touches only the connections and those globals, shows nothing
/// and may run on a thread of its own while the window thread prepares the login window (opening a large
/// database reads its whole schema).
StartupCheck checkStartup(Session& session);

/// The application's open: checkStartup() and, on any outcome but Ready, its message (title "系统信息!"),
/// after which the program is to end.
StartupOutcome applicationOpen(Session& session, const StartupNotify& notify);

/// Shows the message of a start-up check that is not Ready (title "系统信息!"); returns its outcome.
StartupOutcome tellStartup(const StartupCheck& check, const StartupNotify& notify);

/// Calls `then` once the first top-level window has been exposed and painted and the window system has had
/// a frame's time to show it (that window's next update), or after `latestMs` whatever the windows do;
/// once, and never after `owner` has gone. Work that the first window does not need goes there, so that
/// it does not hold up the window on the screen. Window thread, with the application running.
void afterFirstPaint(QObject* owner, int latestMs, std::function<void()> then);

/// Holds the start-up check's thread back until the login window has been painted and shown: opening the
/// database maps files and grows the memory of the process, which stalls the window thread's own loading
/// and building meanwhile, and takes the processor the window system draws the window with. Opening it
/// again does nothing. Any thread.
class StartupGate {
public:
    void open();
    /// Until open() (the check's thread).
    void wait();
    /// Opens the gate after the first paint (afterFirstPaint()), and at the latest after `latestMs`,
    /// whatever the window does. Window thread, with the application running; the watch and its limit go
    /// with the gate.
    void openWhenFirstPainted(int latestMs);

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
    std::unique_ptr<QObject> m_watch;  // the first paint's watch and the limit's timer
};

/// The start-up check still running on its thread while the login window is up: what needs the database
/// waits for it. When it is over (seen by the window thread's event loop, or waited for) a failed check's
/// message shows once (tellStartup) and then those waiting are told the outcome. Until then only the
/// check's thread touches the session's connections and start-up globals. Window thread; one at a time.
class PendingStartup : public QObject {
    Q_OBJECT
public:
    /// `gate` (not owned; may be null) holds the check back: it is opened when something waits for the
    /// check, and when this goes.
    PendingStartup(std::future<StartupCheck> check, StartupNotify notify, QObject* parent = nullptr,
                   StartupGate* gate = nullptr);
    ~PendingStartup() override;

    /// The pending check of the program; nullptr when none (the check was over before anything asked).
    static PendingStartup* current();

    /// Whether the outcome has been taken in (its message shown, those waiting told).
    bool isOver() const { return m_over; }
    /// The outcome once over; Ready before.
    StartupOutcome outcome() const { return m_check.outcome; }
    /// Waits for the check when it is still running, the window thread's events going on meanwhile (the
    /// windows stay painted and take the operator's keys); then as when it is over. Returns early, not
    /// over (isOver() false, outcome Ready), when leaveWait() is called or the application quits meanwhile.
    StartupOutcome wait();
    /// Ends a wait() that runs: the operator closed the window that waits.
    void leaveWait();
    /// Calls `f` with the outcome once the check is over: at once when it is.
    void whenOver(std::function<void(StartupOutcome)> f);

private:
    void takeIn();

    std::future<StartupCheck> m_future;
    StartupGate* m_gate;  // not owned
    StartupNotify m_notify;
    StartupCheck m_check;
    bool m_over = false;
    QTimer m_poll;
    QEventLoop* m_loop = nullptr;  // not owned: the loop of the wait() that runs
    std::vector<std::function<void(StartupOutcome)>> m_waiting;
};

}  // namespace pelmo
