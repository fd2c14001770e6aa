#pragma once

#include "runtime/db/transaction.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pelmo::test {

/// A PostgreSQL server of the test's own, made in a temporary folder and listening only on a socket
/// there, so a test can stop and start it without touching the shared test server. Made only when the
/// run is on PostgreSQL (skipped() otherwise, and when no server programs are installed); stopped and
/// removed when the object goes. Every step waits a bounded time.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool available() const { return m_running; }
    bool skipped() const { return m_skip; }
    const QString& reason() const { return m_reason; }

    /// Connection values of the database "pelmo" on it.
    ConnectParams params() const;
    /// The folder the server's socket is in (its "server name" without the port).
    QString socketFolder() const { return m_dir.path(); }

    /// Stops the server the way an administrator's shutdown does (sessions are ended); true when down.
    bool stop();
    /// Starts it again; true when it takes connections.
    bool start();

private:
    bool pgctl(const QStringList& args, int timeoutMs);

    QTemporaryDir m_dir;
    QString m_bin;
    bool m_running = false;
    bool m_skip = false;
    QString m_reason;
};

/// The window fixture `Fixture` (one whose `server` is set before its SetUp) on a PostgreSQL server of
/// the test's own, `pg`, to be stopped and started; skipped on the SQLite run and where no server programs
/// are installed.
template <class Fixture>
class OnOwnServer : public Fixture {
protected:
    void SetUp() override {
        pg = std::make_unique<PrivateServer>();
        if (pg->skipped()) GTEST_SKIP() << pg->reason().toStdString();
        ASSERT_TRUE(pg->available()) << pg->reason().toStdString();
        this->server = pg->params();
        this->server->lockWait = lockWait;
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        pg.reset();
    }
    /// Seconds a statement waits for a lock on the server; set before SetUp.
    int lockWait = ConnectParams::kDefaultLockWait;
    std::unique_ptr<PrivateServer> pg;
};

}  // namespace pelmo::test
