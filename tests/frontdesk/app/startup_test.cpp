#include "frontdesk/app/initdb.h"
#include "frontdesk/app/startup.h"
#include "runtime/app/session.h"
#include "runtime/core/inifile.h"
#include "support/testdb.h"

#include <QDir>
#include <future>
#include <gtest/gtest.h>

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
