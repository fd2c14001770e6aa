#include "frontdesk/app/initdb.h"
#include "frontdesk/app/startup.h"
#include "runtime/app/session.h"
#include "runtime/core/inifile.h"
#include "runtime/db/failure.h"
#include "support/missinglib.h"
#include "support/silentserver.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QDir>
#include <QRegularExpression>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace pelmo;

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        if (db.skipped()) GTEST_SKIP() << db.reason().toStdString();
        ASSERT_TRUE(db.available()) << db.reason().toStdString();
        session.gs_workdir = db.dir();
    }
    StartupNotify recorder() {
        return [this](const QString& t, const QString& m) { messages << t + "|" + m; };
    }
    void writeConfig(const ConnectParams& p, const QString& company = QStringLiteral("一号店")) {
        IniFile ini(QDir(db.dir()).filePath("SETUP.CFG"));
        ASSERT_TRUE(ini.setProfileString("SYSTEM", "GSMC", company));
        ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", p.dbms));
        ASSERT_TRUE(ini.setProfileString("NETDB", "DataBase", p.database));
        ASSERT_TRUE(ini.setProfileString("NETDB", "ServerName", p.serverName));
        ASSERT_TRUE(ini.setProfileString("NETDB", "LogId", p.logId));
        ASSERT_TRUE(ini.setProfileString("NETDB", "DBParm", p.dbParm));
    }
    void initialise() {
        Transaction tr;
        ASSERT_EQ(tr.connect(db.params()), 0);
        QString err;
        ASSERT_TRUE(initDatabase(tr, nullptr, &err, {QStringLiteral("pw")})) << err.toStdString();
    }
    pelmo::test::FreshDatabase db;
    Session session;
    QStringList messages;
};

}  // namespace

TEST_F(Startup, AMissingConfigurationFileIsToldWithTheFolderLookedIn) {
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NoConfigFile);
    EXPECT_EQ(messages, QStringList({"系统信息!|配置文件不存在，系统将关闭!\n文件夹 " + db.dir() +
                                     " 中没有 SETUP.CFG"}));
    EXPECT_FALSE(session.sqlca.isConnected());
}

// A database kind SETUP.CFG names that is none of those there are is refused, naming the value and the
// kinds; nothing is opened or made. The spellings installed configurations use go on working.
TEST_F(Startup, AnUnknownDatabaseKindIsRefusedNamingTheKindsThereAre) {
    initialise();
    for (const char* dbms : {"PostgreSLQ", "MSS Microsoft SQL Server 6.x", "sqlite 3"}) {
        SCOPED_TRACE(dbms);
        messages.clear();
        Session s;
        s.gs_workdir = db.dir();
        ConnectParams p = db.params();
        p.dbms = QString::fromLatin1(dbms);
        p.database = QStringLiteral("pelmo");
        writeConfig(p);
        EXPECT_EQ(applicationOpen(s, recorder()), StartupOutcome::NoDatabase);
        EXPECT_EQ(
            messages,
            QStringList{"系统信息!|没有连接到数据库,系统将关闭!\nSETUP.CFG 的 [NETDB]：数据库类型 dbms=" +
                        QString::fromLatin1(dbms) + " 无效，可用的类型是 SQLite、PostgreSQL 和 ODBC"});
        EXPECT_FALSE(s.sqlca.isConnected());
        EXPECT_FALSE(QFileInfo::exists(QDir(db.dir()).filePath("pelmo")));
    }
    const QStringList spellings = pelmo::test::backend() == Backend::SQLite
                                      ? QStringList{"SQLite", "sqlite", " SQLITE3 ", ""}
                                      : QStringList{"PostgreSQL", "postgresql", "PGSQL", "postgres"};
    for (const QString& dbms : spellings) {
        SCOPED_TRACE(dbms.toStdString());
        messages.clear();
        Session s;
        s.gs_workdir = db.dir();
        ConnectParams p = db.params();
        p.dbms = dbms;
        writeConfig(p);
        EXPECT_EQ(applicationOpen(s, recorder()), StartupOutcome::Ready) << messages.join("").toStdString();
    }
}

// An empty file is a database never initialised: said so, and left as it was found, empty, with no file
// of the engine's beside it.
TEST_F(Startup, AnEmptyDatabaseFileIsRefusedAndLeftEmpty) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "the file of an SQLite database";
    const QString file = db.params().database;
    QFile::remove(file);
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    writeConfig(db.params());
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NotInitialised);
    EXPECT_EQ(messages, QStringList{"系统信息!|数据库没有初始化，请先运行 pelmo --init-db，系统将关闭!"});
    EXPECT_EQ(QFileInfo(file).size(), 0);
    for (const char* beside : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(file + beside)) << beside;
}

// A database that has its tables but none of the built-in accounts (--init-db could not make them) is told
// at the start: no login is offered that could only count wrong tries. One built-in account is enough.
TEST_F(Startup, ADatabaseWithoutBuiltInAccountsIsToldAtTheStart) {
    initialise();
    writeConfig(db.params());
    Transaction tr;
    ASSERT_EQ(tr.connect(db.params()), 0);
    ASSERT_EQ(tr.execute("DELETE FROM xt_yhzl"), 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NoAccounts);
    EXPECT_EQ(messages,
              QStringList{"系统信息!|数据库没有内置帐号 9999 和 sa，请运行 pelmo --init-db，系统将关闭!"});
    EXPECT_FALSE(session.sqlca.isConnected());

    messages.clear();
    QString err;
    ASSERT_TRUE(initDatabase(tr, nullptr, &err, {QStringLiteral("pw")})) << err.toStdString();
    ASSERT_EQ(tr.execute("DELETE FROM xt_yhzl WHERE yhbh = 'sa'"), 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
    tr.disconnect();
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::Ready) << messages.join("").toStdString();
}

// A database that cannot be reached is named, with the engine's or the program's reason, and nothing is
// left behind; no password shows.
TEST_F(Startup, AnUnreachableDatabaseIsToldByNameWithItsReason) {
    struct Case {
        const char* what;
        ConnectParams params;
        QString where;   // how the message names the database
        QString reason;  // a part of the reason
    };
    const QDir dir(db.dir());
    std::vector<Case> cases;
    if (pelmo::test::backend() == Backend::SQLite) {
        ConnectParams p = db.params();
        p.database = dir.filePath("missing.db");
        cases.push_back({"a missing file", p, "数据库文件 " + p.database, "文件不存在"});
        p.database = dir.filePath("no-folder/pelmo.db");
        cases.push_back({"a missing folder", p, "数据库文件 " + p.database,
                         "文件夹 " + dir.filePath("no-folder") + " 不存在"});
        p.database = dir.filePath("notes.db");
        QFile notes(p.database);
        EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray(8192, 'x'));
        notes.close();
        cases.push_back({"a file that is no database", p, "数据库文件 " + p.database, "not a database"});
    } else {
        ConnectParams p = db.params();
        p.logPass = QStringLiteral("secret-pw");
        p.database = "no_such_database_here";
        cases.push_back({"an unknown database", p,
                         "数据库服务器 " + p.serverName + " 上的数据库 no_such_database_here",
                         "no_such_database_here"});
        p.database = db.params().database;
        // A host name that cannot be: the resolver refuses it without asking the network.
        p.serverName = "no-such-host..invalid:5432";
        cases.push_back({"an unknown host", p,
                         "数据库服务器 no-such-host..invalid:5432 上的数据库 " + p.database,
                         "no-such-host..invalid"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Session s;
        s.gs_workdir = db.dir();
        writeConfig(c.params);
        IniFile(QDir(db.dir()).filePath("SETUP.CFG")).setProfileString("NETDB", "LogPass", c.params.logPass);
        EXPECT_EQ(applicationOpen(s, recorder()), StartupOutcome::NoDatabase);
        ASSERT_EQ(messages.size(), 1);
        const QString m = messages[0];
        EXPECT_TRUE(m.startsWith("系统信息!|没有连接到数据库,系统将关闭!\n" + c.where + "："))
            << m.toStdString();
        EXPECT_TRUE(m.contains(c.reason)) << m.toStdString();
        EXPECT_FALSE(m.contains("secret-pw"));
        EXPECT_FALSE(s.sqlca.isConnected());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath("no-folder")));
}

// A server that accepts the connection and never answers: the check ends with the connection's time limit
// and says which server did not answer.
TEST_F(Startup, AServerThatDoesNotAnswerIsToldByName) {
    if (pelmo::test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "a PostgreSQL server's case";
    pelmo::test::SilentServer server;
    ASSERT_GT(server.port(), 0);
    ConnectParams p = db.params();
    p.serverName = QStringLiteral("127.0.0.1:%1").arg(server.port());
    p.dbParm = QStringLiteral("connect_timeout=2");  // the least libpq takes
    writeConfig(p);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NoDatabase);
    EXPECT_LT(clock.elapsed(), 8000);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("系统信息!|没有连接到数据库,系统将关闭!\n数据库服务器 " +
                                       p.serverName + " 上的数据库 " + p.database + "："))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("timeout")) << messages[0].toStdString();
}

// Run by the test below without the engines' libraries: the loader's reason names the library.
TEST(StartupWithoutEngine, TheDatabaseIsToldByNameWithTheLoadersReason) {
    if (!pelmo::test::withoutLibrary()) GTEST_SKIP() << "runs without the engines' libraries only";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* dbms;
        const char* library;
    };
    for (const Case& c : {Case{"SQLite", "libpelmosqlite.so"}, Case{"PostgreSQL", "libpelmopg.so"}}) {
        SCOPED_TRACE(c.dbms);
        ConnectParams p;
        p.dbms = QString::fromLatin1(c.dbms);
        p.database = p.dbms == u"SQLite" ? dir.filePath("pelmo.db") : QStringLiteral("pelmo");
        if (p.dbms == u"SQLite") {
            QFile file(p.database);  // a file there, that the engine alone could open
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, '\0'));  // an empty one is no database to open
        } else {
            p.serverName = QStringLiteral("127.0.0.1:5432");
        }
        IniFile ini(QDir(dir.path()).filePath("SETUP.CFG"));
        ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", p.dbms));
        ASSERT_TRUE(ini.setProfileString("NETDB", "DataBase", p.database));
        ASSERT_TRUE(ini.setProfileString("NETDB", "ServerName", p.serverName));
        Session session;
        session.gs_workdir = dir.path();
        QStringList messages;
        EXPECT_EQ(
            applicationOpen(session, [&](const QString& t, const QString& m) { messages << t + "|" + m; }),
            StartupOutcome::NoDatabase);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(
            messages[0].startsWith("系统信息!|没有连接到数据库,系统将关闭!\n" + databaseLabel(p) + "："))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.library))) << messages[0].toStdString();
    }
}

TEST_F(Startup, AProgramInstalledWithoutItsEngineSaysSo) {
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    pelmo::test::expectPassesWithoutLibrary(
        {QStringLiteral("libpelmosqlite.so"), QStringLiteral("libpelmopg.so")},
        QStringLiteral("StartupWithoutEngine.*"));
}

TEST_F(Startup, DatabaseNeverInitialised) {
    writeConfig(db.params());
    if (pelmo::test::backend() == Backend::SQLite) {
        Transaction tr;  // an empty file
        ASSERT_EQ(tr.connect(db.params()), 0);
    }
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NotInitialised);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("--init-db"));
}

TEST_F(Startup, ConnectsAndSetsTheGlobals) {
    initialise();
    ConnectParams p = db.params();
    if (pelmo::test::backend() == Backend::SQLite) p.database = "pelmo.db";  // relative to the working folder
    writeConfig(p);
    ASSERT_EQ(applicationOpen(session, recorder()), StartupOutcome::Ready);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(session.sqlca.isConnected());
    EXPECT_FALSE(session.gtr_web.isConnected());
    EXPECT_FALSE(session.gtr_hst.isConnected());
    EXPECT_FALSE(session.gtr_sql.isConnected());
    EXPECT_EQ(session.gs_infile, "SETUP.CFG");
    EXPECT_EQ(session.gs_gsmc, "一号店");
    EXPECT_EQ(session.gs_ywbh, "L");
    EXPECT_EQ(session.gs_ywmc, "美发店");
    EXPECT_EQ(session.gs_jglb, "价格类别");
    EXPECT_FALSE(session.gs_title.isEmpty());
    EXPECT_EQ(session.sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl")->toInt(), 2);
}

// The program runs the check on a thread of its own while it builds the login window; the connection is
// the window thread's afterwards, and the check shows nothing itself.
TEST_F(Startup, TheCheckRunsOnAThreadOfItsOwnAndShowsNothing) {
    initialise();
    writeConfig(db.params());
    auto ready = std::async(std::launch::async, [this] { return checkStartup(session); });
    const StartupCheck check = ready.get();
    EXPECT_EQ(check.outcome, StartupOutcome::Ready);
    EXPECT_TRUE(check.message.isEmpty());
    EXPECT_EQ(session.sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl")->toInt(), 2);
    EXPECT_EQ(tellStartup(check, recorder()), StartupOutcome::Ready);
    EXPECT_TRUE(messages.isEmpty());

    Session other;
    other.gs_workdir = QDir(db.dir()).filePath("elsewhere");
    const StartupCheck missing =
        std::async(std::launch::async, [&other] { return checkStartup(other); }).get();
    EXPECT_EQ(missing.outcome, StartupOutcome::NoConfigFile);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(tellStartup(missing, recorder()), StartupOutcome::NoConfigFile);
    EXPECT_EQ(messages, QStringList({"系统信息!|配置文件不存在，系统将关闭!\n文件夹 " + other.gs_workdir +
                                     " 中没有 SETUP.CFG"}));
}

TEST_F(Startup, ADatabaseThatTakesNoWritesIsToldByNameAndEndsTheProgram) {
    initialise();
    ConnectParams p = db.params();
    StartupOutcome outcome = StartupOutcome::Ready;
    if (pelmo::test::backend() == Backend::SQLite) {
        writeConfig(p);
        pelmo::test::openReadOnly(p.database, [&] { outcome = applicationOpen(session, recorder()); });
    } else {
        // A server that takes no writes: the session is made read-only by its connect options.
        p.dbParm.replace(QStringLiteral("'"), QString());
        p.dbParm = QStringLiteral("options='%1 -c default_transaction_read_only=on'")
                       .arg(p.dbParm.mid(p.dbParm.indexOf(u'=') + 1));
        writeConfig(p);
        outcome = applicationOpen(session, recorder());
    }
    EXPECT_EQ(outcome, StartupOutcome::ReadOnly);
    ASSERT_EQ(messages.size(), 1);
    const QString where =
        pelmo::test::backend() == Backend::SQLite ? QFileInfo(p.database).absoluteFilePath() : p.database;
    EXPECT_TRUE(messages[0].startsWith("系统信息!|")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(where)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith("是只读的，不能保存数据，系统将关闭!")) << messages[0].toStdString();
    EXPECT_FALSE(session.sqlca.isConnected());

    // Once it can be written, the program starts.
    messages.clear();
    if (pelmo::test::backend() == Backend::SQLite) pelmo::test::writable(p.database);
    writeConfig(db.params());
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::Ready) << messages.join("").toStdString();
}

namespace {

using P = QFile::Permission;
constexpr QFile::Permissions kAll = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup |
                                    P::WriteGroup | P::ExeGroup | P::ReadOther | P::WriteOther | P::ExeOther;
constexpr QFile::Permissions kReadWriteAll =
    P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;

/// Runs `f` as another operator than the one openReadOnly() runs as, when the test runs as root (who
/// writes any file); as the test's own user otherwise.
void asAnotherOperator(const std::function<void()>& f) {
    const bool root = ::geteuid() == 0;
    constexpr uid_t kOther = 65533;
    ASSERT_TRUE(!root || ::seteuid(kOther) == 0);
    f();
    ASSERT_TRUE(!root || ::seteuid(0) == 0);
}

QStringList besideFiles(const QString& database) {
    QStringList out;
    for (const char* s : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(database + s)) out << QFileInfo(database + s).fileName();
    return out;
}

}  // namespace

// A start as an operator who may not write the database opens nothing, so it leaves no file beside it that
// only that operator could write; once the file may be written, the next operator's start saves.
TEST_F(Startup, ARefusedStartLeavesNoFileTheNextStartCannotUse) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "the files of an SQLite database";
    initialise();
    const QString file = db.params().database;
    writeConfig(db.params());
    ASSERT_TRUE(besideFiles(file).isEmpty());
    StartupOutcome outcome = StartupOutcome::Ready;
    pelmo::test::openReadOnly(file, [&] { outcome = applicationOpen(session, recorder()); });
    EXPECT_EQ(outcome, StartupOutcome::ReadOnly);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QFileInfo(file).absoluteFilePath())) << messages[0].toStdString();
    EXPECT_TRUE(besideFiles(file).isEmpty()) << besideFiles(file).join(' ').toStdString();

    messages.clear();
    ASSERT_TRUE(QFile::setPermissions(file, kReadWriteAll));
    asAnotherOperator([&] {
        EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::Ready)
            << messages.join("").toStdString();
        EXPECT_EQ(session.sqlca.execute("UPDATE xt_yhzl SET yhxm = ? WHERE yhbh = '9999'", {"管理员"}), 0)
            << session.sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(session.sqlca.commit(), 0) << session.sqlca.sqlerrtext.toStdString();
        session.sqlca.disconnect();
    });
}

// What the engine cannot write, the start names: a file it keeps beside the database that another
// operator's program left (a reader that opened it read-only), or the folder it is to make them in.
TEST_F(Startup, WhatOfTheDatabaseCannotBeWrittenIsNamedAtTheStart) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "the files of an SQLite database";
    const struct {
        const char* name;
        bool readerLeftFiles;  // a read-only reader of another operator left the engine's files
        bool folderReadOnly;
        const char* named;  // what the message names after the database file
    } cases[] = {
        {"files left by a reader", true, false, "的 %1-wal 是只读的"},
        {"a folder that takes no new file", false, true, "所在的文件夹 %2 是只读的"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pelmo::test::FreshDatabase fresh;
        const QString file = fresh.params().database;
        const QString folder = QFileInfo(file).absolutePath();
        {
            Transaction tr;
            ASSERT_EQ(tr.connect(fresh.params()), 0);
            QString err;
            ASSERT_TRUE(initDatabase(tr, nullptr, &err, {QStringLiteral("pw")})) << err.toStdString();
        }
        Session start;
        start.gs_workdir = fresh.dir();
        IniFile ini(QDir(fresh.dir()).filePath("SETUP.CFG"));
        ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", "SQLite"));
        ASSERT_TRUE(ini.setProfileString("NETDB", "DataBase", file));
        if (c.readerLeftFiles) {
            pelmo::test::openReadOnly(file, [&] {
                Transaction reader;
                ASSERT_EQ(reader.connect(fresh.params()), 0) << reader.sqlerrtext.toStdString();
                EXPECT_TRUE(reader.selectValue("SELECT COUNT(*) FROM xt_yhzl").has_value());
            });
            ASSERT_TRUE(besideFiles(file).contains("pelmo.db-wal"))
                << besideFiles(file).join(' ').toStdString();
            ASSERT_TRUE(QFile::setPermissions(file, kReadWriteAll));
        } else {
            ASSERT_TRUE(QFile::setPermissions(file, kReadWriteAll));
            ASSERT_TRUE(
                QFile::setPermissions(folder, kAll & ~(P::WriteOwner | P::WriteGroup | P::WriteOther)));
        }
        messages.clear();
        StartupOutcome outcome = StartupOutcome::Ready;
        asAnotherOperator([&] { outcome = applicationOpen(start, recorder()); });
        EXPECT_EQ(outcome, StartupOutcome::ReadOnly);
        ASSERT_EQ(messages.size(), 1);
        const QString named = QString::fromUtf8(c.named)
                                  .replace("%1", QFileInfo(file).absoluteFilePath())
                                  .replace("%2", folder);
        EXPECT_TRUE(
            messages[0].startsWith("系统信息!|数据库文件 " + QFileInfo(file).absoluteFilePath() + " "))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(named)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith("是只读的，不能保存数据，系统将关闭!")) << messages[0].toStdString();
        EXPECT_FALSE(start.sqlca.isConnected());
        QFile::setPermissions(folder, kAll);
    }
}

// A server account that may read but not write is refused at the start, with the server's reason, before
// anybody logs in and finds that nothing saves.
TEST_F(Startup, AServerAccountThatMayOnlyReadIsRefusedAtTheStart) {
    if (pelmo::test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "a PostgreSQL server's rights";
    initialise();
    const QString schema = QRegularExpression("search_path=(\\w+)").match(db.params().dbParm).captured(1);
    ASSERT_FALSE(schema.isEmpty()) << db.params().dbParm.toStdString();
    const QString role = "r" + schema;
    Transaction admin;
    ASSERT_EQ(admin.connect(db.params()), 0);
    for (const QString& sql :
         {"CREATE ROLE " + role + " LOGIN", "GRANT USAGE ON SCHEMA " + schema + " TO " + role,
          "GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO " + role}) {
        ASSERT_EQ(admin.execute(sql), 0) << sql.toStdString() << admin.sqlerrtext.toStdString();
        ASSERT_EQ(admin.commit(), 0);
    }
    ConnectParams reader = db.params();
    reader.logId = role;
    writeConfig(reader);
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::ReadOnly);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("系统信息!|" + databaseLabel(reader) + " 不能保存数据("))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("permission denied")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith("，系统将关闭!")) << messages[0].toStdString();
    EXPECT_FALSE(session.sqlca.isConnected());
    for (const QString& sql : {"DROP OWNED BY " + role, "DROP ROLE " + role}) {
        EXPECT_EQ(admin.execute(sql), 0) << sql.toStdString() << admin.sqlerrtext.toStdString();
        admin.commit();
    }
}

// The program as started: 确认 waits for a PostgreSQL server that takes the connection and never answers;
// the window says that it is connecting, and 退出 or Esc ends the program at once, not once the
// connection's time limit (10 s) is over.
TEST(StartupProgram, LeavingWhileTheServerDoesNotAnswerEndsTheProgramAtOnce) {
    if (pelmo::test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "a PostgreSQL server's case";
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    pelmo::test::SilentServer server;
    ASSERT_GT(server.port(), 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini(QDir(dir.path()).filePath("SETUP.CFG"));
    ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", "PostgreSQL"));
    ASSERT_TRUE(
        ini.setProfileString("NETDB", "ServerName", QStringLiteral("127.0.0.1:%1").arg(server.port())));
    ASSERT_TRUE(ini.setProfileString("NETDB", "DataBase", "pelmo"));
    ASSERT_TRUE(ini.setProfileString("NETDB", "LogId", "pelmo"));
    for (const char* how : {"button", "esc"}) {
        SCOPED_TRACE(how);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_PRELOAD", PELMO_LOGIN_QUIT);
        env.insert("PELMO_DRIVE_QUIT", how);
        p.setProcessEnvironment(env);
        p.start(PELMO_PROGRAM, QStringList());
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("quit\n") && clock.elapsed() < 8000 &&
               p.waitForReadyRead(8000 - clock.elapsed()))
            out += p.readAllStandardOutput();
        EXPECT_TRUE(out.contains("quit\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("connecting\n")) << out.toStdString();
        clock.restart();
        const bool ended = p.waitForFinished(3000);
        EXPECT_TRUE(ended) << "still running " << clock.elapsed() << " ms after 退出";
        EXPECT_LT(clock.elapsed(), 3000);
        if (!ended) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
}
