#pragma once

#include "runtime/db/transaction.h"

#include <QString>
#include <QTemporaryDir>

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

}  // namespace pelmo::test
