#include "frontdesk/app/initdb.h"
#include "frontdesk/app/startup.h"
#include "runtime/app/session.h"
#include "runtime/core/inifile.h"
#include "support/testdb.h"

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

TEST_F(Startup, MissingConfigurationFile) {
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NoConfigFile);
    EXPECT_EQ(messages, QStringList({"系统信息!|配置文件不存在，系统将关闭!"}));
    EXPECT_FALSE(session.sqlca.isConnected());
}

TEST_F(Startup, UnreachableDatabase) {
    ConnectParams p = db.params();
    if (pelmo::test::backend() == Backend::SQLite) {
        p.database = QDir(db.dir()).filePath("missing.db");  // a missing file is no database
    } else {
        p.database = "no_such_database_here";
    }
    writeConfig(p);
    EXPECT_EQ(applicationOpen(session, recorder()), StartupOutcome::NoDatabase);
    EXPECT_EQ(messages, QStringList({"系统信息!|没有连接到数据库,系统将关闭!"}));
    EXPECT_FALSE(session.sqlca.isConnected());
    EXPECT_FALSE(QFile::exists(QDir(db.dir()).filePath("missing.db")));
    // The message names no secret and no server detail.
    EXPECT_FALSE(messages.join("").contains(p.database));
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
    EXPECT_EQ(messages, QStringList({"系统信息!|配置文件不存在，系统将关闭!"}));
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
