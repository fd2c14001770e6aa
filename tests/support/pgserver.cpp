/*
 * Runs a throwaway PostgreSQL server in a temporary folder. The constructor finds the programs,
 * runs initdb, starts the server and creates the database that params() names. A step that cannot
 * apply here sets m_skip, while one that fails leaves m_running false and m_reason filled, so
 * callers ask skipped() before available(). Every program goes through runProgram(), which bounds
 * the wait and changes the account when run as root.
 */
#include "support/pgserver.h"

#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace pelmo::test {

namespace {

constexpr int kInitMs = 60000;
constexpr int kStartStopMs = 90000;

// The newest installed server's programs; empty when there is none.
QString serverPrograms() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would sort after "16"; a name that is no whole number
    // counts as 0.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
    }
    return QString();
}

// Runs a server program; as root through the postgres account, which the server insists on.
bool runProgram(const QString& program, const QStringList& args, int timeoutMs, QString* output) {
    QProcess p;
    // PostgreSQL refuses to run as root. The "--" ends runuser's own options, so that the
    // program's -D or -U is not taken for one of them.
    if (::geteuid() == 0) {
        p.setProgram(QStringLiteral("runuser"));
        p.setArguments(
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
            args);
    } else {
        p.setProgram(program);
        p.setArguments(args);
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    // False on a timeout and also when the program could not be started at all.
    const bool ended = p.waitForFinished(timeoutMs);
    if (!ended) p.kill();
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

PrivateServer::PrivateServer() {
    if (backend() != Backend::PostgreSQL) {
        m_skip = true;
        m_reason = QStringLiteral("a server of the test's own is for the PostgreSQL run");
        return;
    }
    m_bin = serverPrograms();
    if (m_bin.isEmpty() || !m_dir.isValid()) {
        m_skip = true;
        m_reason = QStringLiteral("no PostgreSQL server programs installed");
        return;
    }
    // A QTemporaryDir is open to its owner only, so the postgres account must own it before initdb
    // writes there.
    if (::geteuid() == 0) {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()});
    }
    QString out;
    if (!runProgram(
            m_bin + QStringLiteral("/initdb"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-A"),
             QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
             QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")},
            kInitMs, &out)) {
        m_reason = QStringLiteral("initdb failed: ") + out;
        return;
    }
    if (!start()) {
        m_reason = QStringLiteral("the server did not start");
        return;
    }
    // A database cannot be made inside a change: the server's own client makes it.
    if (!runProgram(m_bin + QStringLiteral("/psql"),
                    {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-qc"),
                     QStringLiteral("CREATE DATABASE pelmo")},
                    kStartStopMs, &out)) {
        m_reason = QStringLiteral("cannot create the database: ") + out;
        // The server process is still up here, but available() must say no; the destructor stops
        // it all the same, as it does not look at m_running.
        m_running = false;
    }
}

PrivateServer::~PrivateServer() {
    // m_dir is removed only after this body, so the server is down before its files go.
    if (m_bin.isEmpty() || m_skip) return;
    pgctl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")}, kStartStopMs);
}

ConnectParams PrivateServer::params() const {
    ConnectParams p;
    p.dbms = QStringLiteral("PostgreSQL");
    // The port is part of the socket's file name even without TCP; start() sets none, so it is
    // PostgreSQL's default.
    p.serverName = m_dir.path() + QStringLiteral(":5432");
    p.database = QStringLiteral("pelmo");
    p.logId = QStringLiteral("postgres");
    return p;
}

bool PrivateServer::pgctl(const QStringList& args, int timeoutMs) {
    // pg_ctl counts in seconds: 90000 ms gives -t 90, and the process gets 95000 ms, so pg_ctl
    // gives up first and reports it itself.
    return runProgram(
        m_bin + QStringLiteral("/pg_ctl"),
        QStringList{QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-w"),
                    QStringLiteral("-t"), QString::number(timeoutMs / 1000)} +
            args,
        timeoutMs + 5000, nullptr);
}

bool PrivateServer::stop() {
    // "fast" rolls back open transactions and disconnects clients instead of waiting for them to
    // leave.
    if (!pgctl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}, kStartStopMs))
        return false;
    m_running = false;
    return true;
}

bool PrivateServer::start() {
    // With fsync off the data survives a stop and start of the server, but not surely a crash of
    // the machine.
    const QString options = QStringLiteral(
                                "-c listen_addresses='' -k %1 -c fsync=off -c synchronous_commit=off "
                                "-c full_page_writes=off")
                                .arg(m_dir.path());
    m_running = pgctl({QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")), QStringLiteral("-o"),
                       options, QStringLiteral("start")},
                      kStartStopMs);
    return m_running;
}

}  // namespace pelmo::test
