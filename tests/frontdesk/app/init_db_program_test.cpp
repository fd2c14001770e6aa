// `pelmo --init-db` and the start as a user meets them: the program run in a working folder of its own,
// its messages read from what it prints and, for the start, from the message boxes a driver preloaded
// into it answers.
#include "runtime/db/failure.h"
#include "runtime/db/transaction.h"
#include "support/filesystems.h"
#include "support/missinglib.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1 when it crashed or did not end
    QString out;
    QString err;
    QStringList messages;  // the start's message boxes, each on one line
};

/// A guard against a hang only: a run that ends waits no longer than it takes.
constexpr int kRunLimitMs = 120000;

/// Runs `program` in `workdir`; a start has its message boxes answered by the login driver, which reports
/// them.
ProgramRun runProgram(const QString& program, const QString& workdir, const QStringList& args) {
    QTemporaryDir reportDir;
    const QString report = reportDir.filePath("report.txt");
    QProcess p;
    p.setWorkingDirectory(workdir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PELMO_DRIVE_REPORT", report);
    env.insert("PELMO_DRIVE_CODE", "9999");
    env.insert("PELMO_DRIVE_PASSWORD", "a-guess");
    env.insert("LD_PRELOAD", PELMO_LOGIN_DRIVER);
    env.remove("PELMO_ADMIN_PASSWORD");
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun run;
    if (!p.waitForFinished(kRunLimitMs)) {
        p.kill();
        p.waitForFinished(5000);
    } else if (p.exitStatus() == QProcess::NormalExit) {
        run.exitCode = p.exitCode();
    }
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : QString::fromUtf8(pelmo::test::fileContent(report)).split(u'\n'))
        if (line.startsWith("message: ")) run.messages << line.mid(9);
    return run;
}

ProgramRun initDb(const QString& program, const QString& workdir) {
    return runProgram(program, workdir, {QStringLiteral("--init-db")});
}
ProgramRun start(const QString& program, const QString& workdir) { return runProgram(program, workdir, {}); }

/// SETUP.CFG naming the database.
QByteArray setupFor(const ConnectParams& p) {
    QByteArray cfg = "[SYSTEM]\nGSMC=一号店\n[NETDB]\n";
    for (const auto& [key, value] :
         {std::pair{"dbms", p.dbms}, std::pair{"DataBase", p.database}, std::pair{"ServerName", p.serverName},
          std::pair{"LogId", p.logId}, std::pair{"DBParm", p.dbParm}})
        cfg += QByteArray(key) + '=' + value.toUtf8() + '\n';
    return cfg;
}

void writeSetup(const QString& workdir, const QByteArray& cfg) {
    QFile f(QDir(workdir).filePath("SETUP.CFG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cfg);
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

/// A line as the driver reports a message: its line breaks as blanks.
QString oneLine(QString text) { return text.replace(u'\n', u' ').trimmed(); }

class InitDbProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (pelmo::test::withoutLibrary()) GTEST_SKIP();
        if (db.skipped()) GTEST_SKIP() << db.reason().toStdString();
        ASSERT_TRUE(db.available()) << db.reason().toStdString();
        ASSERT_TRUE(work.isValid());
    }
    /// The program installed without `libraries`, in a folder of its own.
    QString programWithout(const QStringList& libraries) {
        QString why;
        EXPECT_TRUE(pelmo::test::copyWithout(PELMO_PROGRAM, libraries, installed.path(), &why))
            << why.toStdString();
        return installed.filePath(QFileInfo(PELMO_PROGRAM).fileName());
    }
    bool hasTables() {
        Transaction tr;
        EXPECT_EQ(tr.connect(db.params()), 0) << tr.sqlerrtext.toStdString();
        return tr.tableExists("xt_jbcs") || tr.tableExists("xt_yhzl");
    }

    pelmo::test::FreshDatabase db;
    QTemporaryDir work;  // the working folder
    QTemporaryDir installed;
};

}  // namespace

// A database kind mistyped in SETUP.CFG is taken for none: --init-db and the start name the value and the
// kinds there are, and neither makes a database anywhere.
TEST_F(InitDbProgram, AMistypedDatabaseKindIsRefusedByBothAndNothingIsMade) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "no database is reached";
    writeSetup(work.path(), "[NETDB]\ndbms=PostgreSLQ\nDataBase=pelmo\nServerName=dbhost\n");
    const QString refused =
        "SETUP.CFG 的 [NETDB]：数据库类型 dbms=PostgreSLQ 无效，可用的类型是 SQLite、PostgreSQL 和 ODBC";

    const ProgramRun init = initDb(PELMO_PROGRAM, work.path());
    EXPECT_EQ(init.exitCode, 2) << init.out.toStdString() << init.err.toStdString();
    EXPECT_EQ(init.err.trimmed(), "cannot connect to the database: " + refused);
    EXPECT_EQ(init.out, "");

    const ProgramRun run = start(PELMO_PROGRAM, work.path());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.messages, QStringList{"没有连接到数据库,系统将关闭! " + refused});
    EXPECT_EQ(entries(work.path()), QStringList{"SETUP.CFG"});
}

// What cannot be opened --init-db names as the start does: the database and the reason, not the engine's
// bare code.
TEST_F(InitDbProgram, ADatabaseThatCannotBeOpenedIsNamedAsTheStartNamesIt) {
    ConnectParams p = db.params();
    if (pelmo::test::backend() == Backend::SQLite)
        p.database = QDir(work.path()).filePath("no-folder/pelmo.db");
    else
        p.database = "no_such_database_here";
    writeSetup(work.path(), setupFor(p));
    const QString label = databaseLabel(p);

    const ProgramRun init = initDb(PELMO_PROGRAM, work.path());
    EXPECT_EQ(init.exitCode, 2) << init.out.toStdString() << init.err.toStdString();
    const QString prefix = "cannot connect to the database: " + label + "：";
    ASSERT_TRUE(init.err.startsWith(prefix)) << init.err.toStdString();
    if (pelmo::test::backend() == Backend::SQLite)
        EXPECT_EQ(init.err.trimmed(),
                  prefix + "文件夹 " + QDir(work.path()).filePath("no-folder") + " 不存在");
    else
        EXPECT_TRUE(init.err.contains("no_such_database_here\" does not exist")) << init.err.toStdString();
    EXPECT_FALSE(init.err.contains("SQLSTATE")) << init.err.toStdString();

    const ProgramRun run = start(PELMO_PROGRAM, work.path());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString told = init.err.trimmed().mid(QStringLiteral("cannot connect to the database: ").size());
    EXPECT_EQ(run.messages, QStringList{"没有连接到数据库,系统将关闭! " + oneLine(told)});
    EXPECT_EQ(entries(work.path()), QStringList{"SETUP.CFG"});
}

// Installed without the YAML reader, --init-db cannot read the tables it is to make: it says so before it
// opens the database, which stays as it was (no SQLite file is made, no server table).
TEST_F(InitDbProgram, WithoutTheYamlReaderItSaysSoAndMakesNoDatabase) {
    const QString program = programWithout({QStringLiteral("libpelmoyaml.so")});
    ConnectParams p = db.params();
    if (pelmo::test::backend() == Backend::SQLite) p.database = "pelmo.db";  // in the working folder
    writeSetup(work.path(), setupFor(p));

    const ProgramRun init = initDb(program, work.path());
    EXPECT_EQ(init.exitCode, 2) << init.out.toStdString() << init.err.toStdString();
    const QString last = init.err.trimmed().split(u'\n').last();
    EXPECT_TRUE(last.startsWith("database setup failed: the table schema cannot be read: "))
        << init.err.toStdString();
    EXPECT_TRUE(last.contains("libpelmoyaml.so")) << init.err.toStdString();
    EXPECT_FALSE(init.err.contains("no such table")) << init.err.toStdString();
    EXPECT_EQ(entries(work.path()), QStringList{"SETUP.CFG"});
    if (pelmo::test::backend() != Backend::SQLite) {
        EXPECT_FALSE(hasTables());
    }
}

// Installed without the password library, --init-db makes the tables, the settings and the files and no
// account, and says which of them it made and what it did not; the start then says that there is no
// account to log in to, and nobody types a password that cannot be right.
TEST_F(InitDbProgram, WithoutThePasswordLibraryTheStartSaysThereIsNoAccount) {
    const QString program = programWithout({QStringLiteral("libpelmosodium.so")});
    writeSetup(work.path(), setupFor(db.params()));

    const ProgramRun init = initDb(program, work.path());
    EXPECT_EQ(init.exitCode, 1) << init.out.toStdString() << init.err.toStdString();
    const QString told = init.err.trimmed().split(u'\n').last();
    EXPECT_TRUE(told.startsWith("数据库已经建立；内置帐号没有建立：") &&
                told.endsWith("，请安装后再运行 pelmo --init-db") && told.contains("libpelmosodium.so"))
        << init.err.toStdString();
    EXPECT_FALSE(init.err.contains("database setup failed")) << init.err.toStdString();
    EXPECT_EQ(init.err.count("libpelmosodium.so"), 1)
        << "the loader's reason once: " << init.err.toStdString();
    const QStringList made = init.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(made.contains("created table xt_yhzl")) << init.out.toStdString();
    EXPECT_TRUE(made.contains("created table rs_ygzl")) << init.out.toStdString();
    EXPECT_TRUE(
        made.contains("attendance export template written: " + QDir(work.path()).filePath("kqdat.xlsx")))
        << init.out.toStdString();
    EXPECT_FALSE(init.out.contains("created account")) << init.out.toStdString();
    EXPECT_FALSE(init.out.contains("database ready")) << init.out.toStdString();
    EXPECT_TRUE(hasTables());

    const ProgramRun run = start(program, work.path());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.messages,
              QStringList{"数据库没有内置帐号 9999 和 sa，请运行 pelmo --init-db，系统将关闭!"});
    EXPECT_FALSE(QFileInfo::exists(QDir(work.path()).filePath("pelmo.log")));  // no try was made

    // Once the library is installed, the next --init-db makes the accounts and keeps what is there.
    const ProgramRun again = initDb(PELMO_PROGRAM, work.path());
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("initial password of the built-in accounts 9999 and sa: "))
        << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("created table")) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("attendance export template written")) << again.out.toStdString();
}

// --init-db in a working folder on a full disk: the accounts are made and their password told, and the
// attendance template, which cannot be written, is said so with the reason and left out whole.
TEST_F(InitDbProgram, TheAttendanceTemplateOnAFullDiskIsToldWithTheReason) {
    ConnectParams p = db.params();
    if (pelmo::test::backend() == Backend::SQLite) p.database = QDir(db.dir()).filePath("pelmo.db");
    pelmo::test::FullDisk disk({}, {"kqdat.xlsx"}, {{"SETUP.CFG", setupFor(p)}});
    if (!disk.ownFileSystem())
        GTEST_SKIP() << "a template is written where there is none, which /dev/full cannot stand for: "
                     << disk.why().toStdString();

    const ProgramRun init = initDb(PELMO_PROGRAM, disk.path());
    EXPECT_EQ(init.exitCode, 1) << init.out.toStdString() << init.err.toStdString();
    EXPECT_TRUE(init.out.contains("initial password of the built-in accounts 9999 and sa: "))
        << init.out.toStdString();
    EXPECT_EQ(init.err.trimmed(), "installation files not written: 文件 " + disk.filePath("kqdat.xlsx") +
                                      " 无法写入：No space left on device!!!");
    disk.expectUntouched();
}
