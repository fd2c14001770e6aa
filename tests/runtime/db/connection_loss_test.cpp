/*
 * Checks how Transaction reports and gets over trouble with its database: a session that ends, a
 * server that is down, a lock held by others, a file that cannot be written. Much of it turns on
 * the action, which Transaction::startAction begins: after a loss the connection is made again
 * only in a later action, and not while the change that met the loss is still open. Tests that
 * need a server session or an SQLite file skip on the other backend. The last ones need no
 * database and check how engine codes become failure kinds, how these become messages, and how the
 * waits are read from the settings.
 */
#include "runtime/core/inifile.h"
#include "runtime/db/failure.h"
#include "runtime/db/transaction.h"
#include "support/dbfaults.h"
#include "support/pgserver.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

bool onPostgres() { return test::backend() == Backend::PostgreSQL; }

// Gives each test an empty, committed table t and a count of its rows taken from outside.
class ConnectionLoss : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before sqlca is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE t (a integer)");
        // Committed so that other connections see the table and the end of the session does not
        // take it away.
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Counts over a connection of its own, so it sees committed rows only and leaves the failure
    // and connection number of sqlca alone. A failed query gives -1, which no real count can
    // equal.
    long long count() {
        Transaction other;
        EXPECT_EQ(other.connect(db->params()), 0);
        return other.selectValue("SELECT count(*) FROM t").value_or(Value(-1)).toInt();
    }
};

using test::endSession;

TEST_F(ConnectionLoss, AChangeThatMetTheLossFailsWholeAndTheNextActionConnectsAgain) {
    if (!onPostgres()) GTEST_SKIP() << "an SQLite file has no session to end";
    exec("INSERT INTO t (a) VALUES (1)");
    const quint64 before = sqlca.connectionNumber();
    // The insert of 1 is not committed, so the server drops it along with the session.
    endSession(db->params(), sqlca);

    // Connecting again quietly here would let 2 be saved without 1, half of the change.
    EXPECT_EQ(sqlca.execute("INSERT INTO t (a) VALUES (2)"), -1);
    EXPECT_EQ(sqlca.failure().kind, FailureKind::ConnectionLost);
    // A new action does not connect again inside the change: the rest of it fails at once.
    Transaction::startAction();
    EXPECT_EQ(sqlca.execute("INSERT INTO t (a) VALUES (3)"), -1);
    // The commit has to fail too; a success would claim that row 1 was saved.
    EXPECT_EQ(sqlca.commit(), -1);
    EXPECT_EQ(sqlca.failure().kind, FailureKind::ConnectionLost);
    // The rollback succeeds although the session is gone. It closes the change, and only then may
    // a later action connect again.
    EXPECT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(sqlca.failure().kind, FailureKind::ConnectionLost) << "kept for the window to tell";
    // Still true with the session dead, so it does not tell whether the server can be reached.
    EXPECT_TRUE(sqlca.isConnected());

    Transaction::startAction();
    exec("INSERT INTO t (a) VALUES (4)");
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.failure().kind, FailureKind::None);
    EXPECT_EQ(sqlca.connectionNumber(), before + 1);
    // Only 4 is there: 1 went with the session, and 2 and 3 were refused.
    EXPECT_EQ(count(), 1) << "nothing of the change that met the loss";
}

TEST_F(ConnectionLoss, WithinAnActionALossStaysAndTheNextActionFindsItAndConnectsAgain) {
    if (!onPostgres()) GTEST_SKIP() << "an SQLite file has no session to end";
    // No change is open this time, as SetUp has committed, yet the loss still lasts until the next
    // action.
    endSession(db->params(), sqlca);
    // In the action that met it the loss stays, also for reads.
    EXPECT_FALSE(sqlca.selectValue("SELECT count(*) FROM t"));
    EXPECT_EQ(sqlca.sqlcode, -1);
    EXPECT_EQ(sqlca.failure().kind, FailureKind::ConnectionLost);
    EXPECT_FALSE(sqlca.selectValue("SELECT count(*) FROM t"));
    EXPECT_EQ(sqlca.failure().kind, FailureKind::ConnectionLost);

    Transaction::startAction();
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t").value_or(Value(-1)).toInt(), 0);

    // A session ended between two actions is noticed before the next one runs anything.
    endSession(db->params(), sqlca);
    Transaction::startAction();
    // Taken after startAction, so the step of one below shows that the new connection is made by
    // the first statement and not by startAction.
    const quint64 before = sqlca.connectionNumber();
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t").value_or(Value(-1)).toInt(), 0)
        << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.connectionNumber(), before + 1);
    exec("INSERT INTO t (a) VALUES (1)");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count(), 1);
}

TEST(ServerLoss, AnUnreachableServerIsToldByNameTriedOnceAnActionAndUsedAgainWhenBack) {
    test::PrivateServer server;
    // A server that cannot be run here skips the test, while one that should have started but did
    // not fails it.
    if (server.skipped()) GTEST_SKIP() << server.reason().toStdString();
    ASSERT_TRUE(server.available()) << server.reason().toStdString();
    ConnectParams p = server.params();
    p.logPass = QStringLiteral("s3cret-pass");  // the server trusts the socket; the secret must not show
    Transaction tr;
    ASSERT_EQ(tr.connect(p), 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.execute("CREATE TABLE t (a integer)"), 0);
    ASSERT_EQ(tr.commit(), 0);

    ASSERT_TRUE(server.stop());
    Transaction::startAction();
    EXPECT_FALSE(tr.selectValue("SELECT count(*) FROM t"));
    // The new action has tried to connect and found no server, so the kind is Unreachable and not
    // ConnectionLost.
    EXPECT_EQ(tr.failure().kind, FailureKind::Unreachable) << tr.sqlerrtext.toStdString();
    const QString said = tr.failureMessage();
    EXPECT_TRUE(said.contains(server.socketFolder())) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("pelmo"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("!!!")));
    EXPECT_FALSE(said.contains(p.logPass));
    // The password must stay out of the raw error text as well as out of the message.
    EXPECT_FALSE(tr.sqlerrtext.contains(p.logPass));
    // The same action does not try again.
    QElapsedTimer t;
    t.start();
    // Twenty statements within two seconds in all: each fails on what is already known instead of
    // trying the server again.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tr.execute("INSERT INTO t (a) VALUES (1)"), -1);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(tr.failure().kind, FailureKind::Unreachable);
    EXPECT_EQ(tr.rollback(), 0);

    ASSERT_TRUE(server.start());
    Transaction::startAction();
    ASSERT_EQ(tr.execute("INSERT INTO t (a) VALUES (1)"), 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
    // Exactly one row: none of the twenty refused inserts was kept for later.
    EXPECT_EQ(tr.selectValue("SELECT count(*) FROM t").value_or(Value(-1)).toInt(), 1);
}

TEST_F(ConnectionLoss, ALockHeldPastTheWaitFailsAsBusyAndTheNextTryGoesThrough) {
    exec("INSERT INTO t (a) VALUES (1)");
    ASSERT_EQ(sqlca.commit(), 0);
    ConnectParams p = db->params();
    // In seconds. The bounds below allow a timer that runs slightly short of 1000 ms and a slow
    // machine, but not an endless wait.
    p.lockWait = 1;
    Transaction mine;
    ASSERT_EQ(mine.connect(p), 0);
    Transaction other;
    ASSERT_EQ(other.connect(db->params()), 0);
    ASSERT_EQ(other.execute("UPDATE t SET a = 2"), 0);  // holds the row (and on SQLite the file) locked

    QElapsedTimer t;
    t.start();
    // Both connections are driven from this one thread, so the lock cannot be freed during the
    // wait and the wait has to run out.
    EXPECT_EQ(mine.execute("UPDATE t SET a = 3"), -1);
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(mine.failure().kind, FailureKind::Busy) << mine.sqlerrtext.toStdString();
    EXPECT_TRUE(mine.failureMessage().contains(QStringLiteral("其他工作站或程序")));
    EXPECT_EQ(mine.rollback(), 0);

    // The 2 is given up and the lock freed, so the same statement now goes through and 3 is what
    // remains.
    ASSERT_EQ(other.rollback(), 0);
    ASSERT_EQ(mine.execute("UPDATE t SET a = 3"), 0) << mine.sqlerrtext.toStdString();
    ASSERT_EQ(mine.commit(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT a FROM t")->toInt(), 3);
}

TEST_F(ConnectionLoss, AWaitForTheFileIsToldWhileItLastsAndGoesOnOnceTheLockIsFreed) {
    if (onPostgres()) GTEST_SKIP() << "the server gives no word of a wait";
    Transaction other;
    ASSERT_EQ(other.connect(db->params()), 0);
    // The open insert holds SQLite's write lock on the whole file, so a write by sqlca has to wait
    // although it touches another row.
    ASSERT_EQ(other.execute("INSERT INTO t (a) VALUES (7)"), 0);

    struct Notice {
        int waited;
        bool over;
    };
    QList<Notice> notices;
    // The former listener is returned and must be put back before this test ends, because the new
    // one refers to local variables.
    const Transaction::WaitListener before =
        Transaction::setWaitListener([&](const Transaction& tr, int waitedMs, bool over) {
            EXPECT_EQ(&tr, &sqlca);
            notices.append({waitedMs, over});
            // The other program finishes while this one waits.
            if (!over && other.inTransaction()) other.commit();
        });
    // The listener is called during this statement and frees the lock, so the statement succeeds
    // without being repeated.
    EXPECT_EQ(sqlca.execute("INSERT INTO t (a) VALUES (8)"), 0) << sqlca.sqlerrtext.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    Transaction::setWaitListener(before);

    // One notice while waiting and one when it is over. The first comes after at least 200 ms.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_FALSE(notices[0].over);
    EXPECT_GE(notices[0].waited, 200);
    EXPECT_TRUE(notices[1].over);
    EXPECT_EQ(count(), 2);
}

TEST_F(ConnectionLoss, AFileThatCannotBeWrittenIsSeenAtOnceAndEveryWriteSaysSo) {
    if (onPostgres()) GTEST_SKIP() << "a file of SQLite";
    exec("INSERT INTO t (a) VALUES (1)");
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    const QString file = db->params().database;
    Transaction ro;
    // Starts as a failure, so the check below also catches a callback that was never run.
    long connected = -1;
    test::openReadOnly(file, [&] { connected = ro.connect(db->params()); });
    ASSERT_EQ(connected, 0) << ro.sqlerrtext.toStdString();
    // Known from connecting alone, before any write has been tried.
    EXPECT_TRUE(ro.isReadOnly());
    EXPECT_EQ(ro.selectValue("SELECT count(*) FROM t").value_or(Value(-1)).toInt(), 1);
    EXPECT_EQ(ro.execute("INSERT INTO t (a) VALUES (2)"), -1);
    EXPECT_EQ(ro.failure().kind, FailureKind::ReadOnly) << ro.sqlerrtext.toStdString();
    EXPECT_TRUE(ro.failureMessage().contains(QFileInfo(file).absoluteFilePath()));
    ro.disconnect();
    // Must come before sqlca connects again, or that connection would be read-only too.
    test::writable(file);
    ASSERT_EQ(sqlca.connect(db->params()), 0);
    EXPECT_FALSE(sqlca.isReadOnly());
}

// --- Without a database -------------------------------------------------------------------------------

TEST(FailureKinds, EachEngineCodeFallsIntoItsKind) {
    // SQLite's extended codes carry the primary code in their low byte: 517 is 2 * 256 + 5, so it
    // counts as 5, busy, and 2067 is 8 * 256 + 19, a constraint. The other engines give
    // five-character SQLSTATE codes, hence the strings.
    const struct {
        const char* engine;
        QString code;
        FailureKind kind;
    } cases[] = {
        {"sqlite", "5", FailureKind::Busy},              // SQLITE_BUSY
        {"sqlite", "517", FailureKind::Busy},            // SQLITE_BUSY_SNAPSHOT
        {"sqlite", "6", FailureKind::Busy},              // SQLITE_LOCKED
        {"sqlite", "8", FailureKind::ReadOnly},          // SQLITE_READONLY
        {"sqlite", "1032", FailureKind::ReadOnly},       // SQLITE_READONLY_DBMOVED
        {"sqlite", "13", FailureKind::DiskFull},         // SQLITE_FULL
        {"sqlite", "14", FailureKind::Unreachable},      // SQLITE_CANTOPEN
        {"sqlite", "2067", FailureKind::Statement},      // SQLITE_CONSTRAINT_UNIQUE
        {"sqlite", "1", FailureKind::Statement},         // SQLITE_ERROR
        {"pg", "08006", FailureKind::ConnectionLost},    // connection_failure
        {"pg", "57P01", FailureKind::ConnectionLost},    // admin_shutdown
        {"pg", "55P03", FailureKind::Busy},              // lock_not_available
        {"pg", "40P01", FailureKind::Busy},              // deadlock_detected
        {"pg", "25006", FailureKind::ReadOnly},          // read_only_sql_transaction
        {"pg", "53100", FailureKind::DiskFull},          // disk_full
        {"pg", "23505", FailureKind::Statement},         // unique_violation
        {"pg", "42P01", FailureKind::Statement},         // undefined_table
        {"odbc", "08001", FailureKind::Unreachable},     // cannot connect
        {"odbc", "08S01", FailureKind::ConnectionLost},  // link failure
        {"odbc", "HYT00", FailureKind::Busy},            // timeout expired
        {"odbc", "42S02", FailureKind::Statement},       // table not found
    };
    for (const auto& c : cases) {
        const QString engine = QString::fromLatin1(c.engine);
        const FailureKind kind = engine == u"sqlite" ? db::sqliteFailure(c.code.toInt())
                                 : engine == u"pg"   ? db::postgresFailure(c.code)
                                                     : db::odbcFailure(c.code);
        // Compared as numbers so that a mismatch prints readably.
        EXPECT_EQ(int(kind), int(c.kind)) << c.engine << " " << c.code.toStdString();
    }
}

TEST(FailureKinds, EachKindOfTheDatabaseHasOnePlainMessageNamingItAndNoSecret) {
    ConnectParams pg;
    pg.dbms = QStringLiteral("PostgreSQL");
    pg.serverName = QStringLiteral("dbhost:5432");
    pg.database = QStringLiteral("salon");
    pg.logPass = QStringLiteral("pw-123");
    ConnectParams file;
    file.dbms = QStringLiteral("SQLite");
    file.database = QStringLiteral("/srv/pelmo/pelmo.db");
    ConnectParams odbc;
    odbc.dbms = QStringLiteral("ODBC");
    odbc.dbParm = QStringLiteral("DSN=clock;UID=sa;PWD=pw-123");
    EXPECT_EQ(databaseLabel(pg), QStringLiteral("数据库服务器 dbhost:5432 上的数据库 salon"));
    EXPECT_EQ(databaseLabel(file), QStringLiteral("数据库文件 /srv/pelmo/pelmo.db"));
    // Only the DSN is taken from the connection string; user and password stay out of the label.
    EXPECT_EQ(databaseLabel(odbc), QStringLiteral("ODBC 数据源 clock"));

    QSet<QString> seen;
    for (FailureKind k : {FailureKind::Unreachable, FailureKind::ConnectionLost, FailureKind::Busy,
                          FailureKind::ReadOnly, FailureKind::DiskFull}) {
        const QString m = failureMessage(k, databaseLabel(pg));
        EXPECT_TRUE(m.contains(QStringLiteral("dbhost:5432")) && m.contains(QStringLiteral("salon")))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("!!!"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("pw-123")));
        seen.insert(m);
    }
    // A set drops duplicates, so five entries mean that no two kinds share a message.
    EXPECT_EQ(seen.size(), 5);
    // An error of the statement itself is no trouble with the database, so there is no such
    // message for it, nor for no failure at all.
    EXPECT_TRUE(failureMessage(FailureKind::Statement, databaseLabel(pg)).isEmpty());
    EXPECT_TRUE(failureMessage(FailureKind::None, databaseLabel(pg)).isEmpty());
}

TEST(FailureKinds, TheWaitsAreSettingsOfTheConnection) {
    QTemporaryDir dir;
    IniFile ini(QDir(dir.path()).filePath(QStringLiteral("SETUP.CFG")));
    ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", "SQLite"));
    // With neither wait in the file, both take their defaults.
    ConnectParams p = ConnectParams::fromIni(ini);
    EXPECT_EQ(p.lockWait, ConnectParams::kDefaultLockWait);
    EXPECT_EQ(p.keepAlive, ConnectParams::kDefaultKeepAlive);
    ASSERT_TRUE(ini.setProfileString("NETDB", "LockWait", "3"));
    ASSERT_TRUE(ini.setProfileString("NETDB", "KeepAlive", "15"));
    // The parameters are a snapshot, so a changed setting shows only after reading them again.
    p = ConnectParams::fromIni(ini);
    EXPECT_EQ(p.lockWait, 3);
    EXPECT_EQ(p.keepAlive, 15);
    // Zero, a negative number, no number and one too large all give the default; none is cut to
    // the nearest limit, and 0 does not mean "do not wait".
    for (const char* bad : {"0", "-4", "abc", "99999"}) {
        ASSERT_TRUE(ini.setProfileString("NETDB", "LockWait", bad));
        EXPECT_EQ(ConnectParams::fromIni(ini).lockWait, ConnectParams::kDefaultLockWait) << bad;
    }
}

}  // namespace
