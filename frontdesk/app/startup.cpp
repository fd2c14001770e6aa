#include "frontdesk/app/startup.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/login_captions.h"

#include "runtime/app/session.h"
#include "runtime/core/inifile.h"
#include "runtime/db/failure.h"
#include "runtime/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace pelmo {

namespace {

// This process (its effective user, as the engine opens files) may write `path`.
bool mayWrite(const QString& path) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

/// What of an SQLite database this process may not write: the file, a file its engine keeps beside it, or
/// the folder where the engine is to make those; empty when it may write all. Asked before the engine
/// opens the file, which would otherwise leave files beside it that only this user may write.
QString unwritableSqlite(const QString& database) {
    const QFileInfo file(database);
    const QString path = file.absoluteFilePath();
    const QString label = QStringLiteral("数据库文件 %1").arg(path);
    if (!mayWrite(path)) return label;
    bool toMake = false;
    for (const char* beside : {"-wal", "-shm", "-journal"}) {
        const QString other = path + QLatin1String(beside);
        if (!QFileInfo::exists(other)) {
            toMake = toMake || qstrcmp(beside, "-journal") != 0;
            continue;
        }
        if (!mayWrite(other)) return QStringLiteral("%1 的 %2").arg(label, other);
    }
    if (toMake && !mayWrite(file.absolutePath()))
        return QStringLiteral("%1 所在的文件夹 %2").arg(label, file.absolutePath());
    return QString();
}

StartupCheck notInitialised() {
    return {StartupOutcome::NotInitialised,
            QStringLiteral("数据库没有初始化，请先运行 pelmo --init-db，系统将关闭!")};
}

QString readOnlyMessage(const QString& what) {
    return QStringLiteral("%1 是只读的，不能保存数据，系统将关闭!").arg(what);
}

/// Tries a write on the connected database and rolls it back. Empty when the database took it or a lock
/// held elsewhere kept it waiting past its limit; else the message of the start refused.
QString writeRefused(Transaction& tr, const QString& sqliteFile) {
    // Every write takes the database's write lock, even one that meets no row; it is never committed. A
    // delete compiles none of the column checks an update of the table brings.
    const long rc = tr.execute(QStringLiteral("DELETE FROM xt_yhzl WHERE 1 = 0"));
    const DbFailure failure = tr.failure();
    const QString text = tr.sqlerrtext;
    tr.rollback();
    if (rc != -1 || failure.kind == FailureKind::Busy) return QString();
    if (failure.kind == FailureKind::ReadOnly) {
        const QString which = sqliteFile.isEmpty() ? QString() : unwritableSqlite(sqliteFile);
        return readOnlyMessage(which.isEmpty() ? tr.label() : which);
    }
    return QStringLiteral("%1 不能保存数据(%2)，系统将关闭!").arg(tr.label(), text);
}

}  // namespace

SetupDatabase setupDatabase(const IniFile& ini, const QString& workdir, bool create) {
    SetupDatabase db;
    db.params = ConnectParams::fromIni(ini);
    const std::optional<Backend> backend = backendNamed(db.params.dbms);
    if (!backend) {
        // Taken for any other kind, a value mistyped would open a file of this workstation's own.
        db.label = QStringLiteral("SETUP.CFG 的 [NETDB]");
        db.refused = unknownDbmsReason(db.params.dbms);
        return db;
    }
    db.sqlite = backend == Backend::SQLite;
    if (db.sqlite) {
        // A relative file lies in the working folder. Opening a missing file would create an empty
        // database; a missing file is no database, but for --init-db, which makes it.
        if (!db.params.database.isEmpty() && QFileInfo(db.params.database).isRelative())
            db.params.database = workdir + QLatin1Char('/') + db.params.database;
        const QFileInfo file(db.params.database);
        if (db.params.database.isEmpty()) {
            db.refused = QStringLiteral("SETUP.CFG 的 [NETDB] 没有指定 DataBase");
        } else if (!file.absoluteDir().exists()) {
            db.refused =
                QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(file.absolutePath()));
        } else if (!file.exists()) {
            if (!create) db.refused = QStringLiteral("文件不存在");
        } else if (!file.isFile()) {
            db.refused = QStringLiteral("不是文件");
        }
    }
    db.label = databaseLabel(db.params);
    return db;
}

QString configFileMissing(const QString& workdir) {
    return QStringLiteral("配置文件不存在，系统将关闭!\n文件夹 %1 中没有 SETUP.CFG")
        .arg(QDir::toNativeSeparators(QFileInfo(workdir).absoluteFilePath()));
}

StartupCheck checkStartup(Session& s) {
    s.gs_infile = QStringLiteral("SETUP.CFG");
    IniFile ini(s.configPath());
    if (!ini.exists()) return {StartupOutcome::NoConfigFile, configFileMissing(s.gs_workdir)};

    s.gs_gsmc = ini.profileString(QStringLiteral("SYSTEM"), QStringLiteral("GSMC"), QString());
    const SetupDatabase db = setupDatabase(ini, s.gs_workdir, false);
    s.gs_database = ini.profileString(QStringLiteral("NETDB"), QStringLiteral("DataBase"));
    const auto noDatabase = [&db](const QString& reason) {
        return StartupCheck{StartupOutcome::NoDatabase,
                            QStringLiteral("没有连接到数据库,系统将关闭!\n%1：%2").arg(db.label, reason)};
    };
    if (!db.refused.isEmpty()) return noDatabase(db.refused);
    if (db.sqlite) {
        // An empty file is a database never made; the engine would write its first page into it.
        if (QFileInfo(db.params.database).size() == 0) return notInitialised();
        if (const QString which = unwritableSqlite(db.params.database); !which.isEmpty())
            return {StartupOutcome::ReadOnly, readOnlyMessage(which)};
    }
    if (s.sqlca.connect(db.params) != 0) return noDatabase(s.sqlca.sqlerrtext.trimmed());
    const QString sqliteFile = db.sqlite ? db.params.database : QString();
    if (!s.sqlca.tableExists(QStringLiteral("xt_yhzl"))) {
        s.sqlca.disconnect();
        return notInitialised();
    }
    // Without a built-in account nobody could log in: a login would only count wrong tries.
    if (const std::optional<QStringList> missing = accounts::missingBuiltInAccounts(s.sqlca);
        missing && missing->size() == accounts::builtInCodes().size()) {
        s.sqlca.disconnect();
        return {StartupOutcome::NoAccounts,
                QStringLiteral("数据库没有内置帐号 %1，请运行 pelmo --init-db，系统将关闭!")
                    .arg(accounts::builtInCodes().join(QStringLiteral(" 和 ")))};
    }
    if (s.sqlca.isReadOnly()) {
        const QString label = s.sqlca.label();
        s.sqlca.disconnect();
        return {StartupOutcome::ReadOnly, readOnlyMessage(label)};
    }
    if (const QString refused = writeRefused(s.sqlca, sqliteFile); !refused.isEmpty()) {
        s.sqlca.disconnect();
        return {StartupOutcome::ReadOnly, refused};
    }

    // The second connections exist from here on and stay unconnected until a window connects them.
    s.gtr_web.disconnect();
    s.gtr_hst.disconnect();
    s.gtr_sql.disconnect();

    s.gs_ywbh = QStringLiteral("L");
    s.gs_ywmc = QStringLiteral("美发店");
    s.gs_jglb = QStringLiteral("价格类别");
    s.gs_title = systemTitle();
    return {};
}

StartupOutcome tellStartup(const StartupCheck& check, const StartupNotify& notify) {
    if (check.outcome != StartupOutcome::Ready && notify) notify(QStringLiteral("系统信息!"), check.message);
    return check.outcome;
}

void StartupGate::open() {
    {
        std::lock_guard guard(m_lock);
        m_open = true;
    }
    m_opened.notify_all();
}

void StartupGate::wait() {
    std::unique_lock guard(m_lock);
    m_opened.wait(guard, [this] { return m_open; });
}

namespace {

PendingStartup* g_pending = nullptr;

// The first exposure of a top-level window, then that window's next update: the paint the exposure brings
// is done once the event has been delivered, and the next update comes once the window system has had a
// frame's time to show it. Or the limit, whichever comes first; once.
class FirstPaint final : public QObject {
public:
    FirstPaint(QObject* owner, int latestMs, std::function<void()> then)
        : QObject(owner), m_then(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(latestMs, this, [this] { over(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_window) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (!window || window->parent() || !window->isExposed()) return false;
            m_window = window;
            QTimer::singleShot(0, this, [this] {
                if (m_window)
                    m_window->requestUpdate();
                else
                    over();
            });
        } else if (event->type() == QEvent::UpdateRequest && m_window && watched == m_window) {
            QTimer::singleShot(0, this, [this] { over(); });
        }
        return false;
    }

private:
    void over() {
        if (m_over) return;
        m_over = true;
        QCoreApplication::instance()->removeEventFilter(this);
        const auto then = std::move(m_then);
        deleteLater();
        then();
    }

    std::function<void()> m_then;
    QPointer<QWindow> m_window;  // the first top-level window exposed
    bool m_over = false;
};

}  // namespace

void afterFirstPaint(QObject* owner, int latestMs, std::function<void()> then) {
    new FirstPaint(owner, latestMs, std::move(then));
}

void StartupGate::openWhenFirstPainted(int latestMs) {
    m_watch = std::make_unique<QObject>();
    afterFirstPaint(m_watch.get(), latestMs, [this] { open(); });
}

PendingStartup::PendingStartup(std::future<StartupCheck> check, StartupNotify notify, QObject* parent,
                               StartupGate* gate)
    : QObject(parent), m_future(std::move(check)), m_gate(gate), m_notify(std::move(notify)) {
    g_pending = this;
    // The check's thread knows nothing of Qt: the window thread looks in on it.
    m_poll.setInterval(2);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeIn();
    });
    m_poll.start();
}

PendingStartup::~PendingStartup() {
    if (g_pending == this) g_pending = nullptr;
    // The check goes on using the session: it ends before the session does.
    if (m_gate) m_gate->open();
    if (m_future.valid()) m_future.wait();
}

PendingStartup* PendingStartup::current() { return g_pending; }

StartupOutcome PendingStartup::wait() {
    if (!m_over && m_future.valid() &&
        m_future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (m_gate) m_gate->open();
        // A server that does not answer holds the check for its connection time limit: the windows go on
        // meanwhile, the poll ends the loop once the check is over.
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
        if (!m_over) return m_check.outcome;
    }
    takeIn();
    return m_check.outcome;
}

void PendingStartup::leaveWait() {
    if (m_loop) m_loop->quit();
}

void PendingStartup::whenOver(std::function<void(StartupOutcome)> f) {
    if (m_over)
        f(m_check.outcome);
    else
        m_waiting.push_back(std::move(f));
}

void PendingStartup::takeIn() {
    if (m_over) return;
    m_over = true;  // before the message: its event loop may look in again
    m_poll.stop();
    m_check = m_future.get();
    if (m_loop) m_loop->quit();
    tellStartup(m_check, m_notify);
    const auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& f : waiting) f(m_check.outcome);
}

StartupOutcome applicationOpen(Session& s, const StartupNotify& notify) {
    return tellStartup(checkStartup(s), notify);
}

}  // namespace pelmo
