#include "runtime/core/gbk.h"
#include "runtime/core/inifile.h"
#include "runtime/core/savefile.h"
#include "support/filesystems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace pelmo;
using pelmo::test::fileContent;

namespace {

const QString kFull = QStringLiteral("No space left on device");

}  // namespace

// Every writer of the layer without widgets meets a full disk with the system's reason, and leaves each
// file as it found it: an existing one with its content, none where there was none, nothing beside.
TEST(SaveFile, AFullDiskIsToldByTheSystemsReasonAndLeavesEveryFileAsItWas) {
    pelmo::test::FullDisk disk({{"export.txt", "old export\n"}, {"SETUP.CFG", "[NETDB]\ndbms=SQLite\n"}},
                               {"new.txt"});
    if (!disk.ownFileSystem()) std::printf("writes to /dev/full only: %s\n", qPrintable(disk.why()));
    const struct {
        const char* name;
        const char* file;
        std::function<bool(const QString& path, QString* reason)> write;
    } cases[] = {
        {"a file replaced", "export.txt",
         [](const QString& p, QString* r) { return saveFile(p, QByteArray(100000, 'a'), r); }},
        {"a new file", "new.txt", [](const QString& p, QString* r) { return saveFile(p, "new\n", r); }},
        {"a text file", "export.txt",
         [](const QString& p, QString* r) {
             return writeTextFile(p, QStringLiteral("行\n"), TextEncoding::Gbk, r);
         }},
        {"a key of SETUP.CFG", "SETUP.CFG",
         [](const QString& p, QString* r) {
             return IniFile(p).setProfileString("NETDB", "DataBase", "pelmo.db", r);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SETUP.CFG is read before it is written: /dev/full reads as endless zeros.
        if (!disk.ownFileSystem() && QLatin1String(c.file) == u"SETUP.CFG") continue;
        QString reason;
        EXPECT_FALSE(c.write(disk.filePath(QString::fromLatin1(c.file)), &reason));
        EXPECT_EQ(reason, kFull);
        disk.expectUntouched();
    }
    EXPECT_EQ(notWrittenMessage(disk.filePath("new.txt"), kFull),
              "文件 " + disk.filePath("new.txt") + " 无法写入：" + kFull + "!!!");
}

// A log line that meets a full disk half way is taken back whole: the log never ends in half a line.
TEST(AppendFile, ALineThatDoesNotFitIsTakenBackWhole) {
    // The old lines end a few bytes short of a page: the new line's start fits, its end does not.
    const QByteArray old = QByteArray(4085, 'o') + '\n';
    pelmo::test::FullDisk disk({{"pelmo.log", old}}, {});
    if (!disk.ownFileSystem())
        GTEST_SKIP() << "what a write leaves is seen on a disk of its own: " << disk.why().toStdString();
    QString reason;
    EXPECT_FALSE(appendFile(disk.filePath("pelmo.log"), QByteArray(200, 'n') + '\n', &reason));
    EXPECT_EQ(reason, kFull);
    disk.expectUntouched();
}

TEST(AppendFile, AppendsLinesToTheFileItMakes) {
    QTemporaryDir dir;
    const QString log = dir.filePath("pelmo.log");
    QString reason;
    ASSERT_TRUE(appendFile(log, "one\n", &reason)) << reason.toStdString();
    ASSERT_TRUE(appendFile(log, "two\n", &reason)) << reason.toStdString();
    EXPECT_EQ(fileContent(log), "one\ntwo\n");
    EXPECT_FALSE(appendFile(dir.filePath("no-folder/pelmo.log"), "x\n", &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// A file written again keeps its rights; a link stays a link to the file written; a device is written as
// it is; a folder that is not there is said so.
TEST(SaveFile, ReplacesTheFileALinkNamesKeepingItsRights) {
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString file = d.filePath("report.csv");
    QString reason;
    ASSERT_TRUE(saveFile(file, "old", &reason)) << reason.toStdString();
    const QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, rights));
    ASSERT_TRUE(QFile::link(file, d.filePath("latest.csv")));

    ASSERT_TRUE(saveFile(d.filePath("latest.csv"), "new", &reason)) << reason.toStdString();
    EXPECT_EQ(fileContent(file), "new");
    EXPECT_TRUE(QFileInfo(d.filePath("latest.csv")).isSymLink());
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), rights);
    EXPECT_EQ(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"latest.csv", "report.csv"}));

    EXPECT_TRUE(saveFile("/dev/null", "nothing", &reason)) << reason.toStdString();
    EXPECT_FALSE(saveFile(d.filePath("no-folder/report.csv"), "x", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(saveFile(dir.path(), "x", &reason));
    EXPECT_EQ(reason, "Is a directory");
}

// A folder that takes no write refuses the file with the system's reason and keeps the one there.
TEST(SaveFile, AFolderThatTakesNoWriteKeepsItsFiles) {
    pelmo::test::ReadOnlyFolder folder(pelmo::test::FileContents{{"SETUP.CFG", "[SYSTEM]\nGSMC=一号店\n"}});
    ASSERT_TRUE(folder.ready()) << folder.why().toStdString();
    const QString setup = QDir(folder.path()).filePath("SETUP.CFG");
    QString reason;
    EXPECT_FALSE(IniFile(setup).setProfileString("SYSTEM", "GSMC", "二号店", &reason));
    EXPECT_TRUE(reason == "Read-only file system" || reason == "Permission denied") << reason.toStdString();
    EXPECT_EQ(fileContent(setup), "[SYSTEM]\nGSMC=一号店\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"SETUP.CFG"});
}

// A file that may not be written is not replaced, though its folder would take a new one.
TEST(SaveFile, AFileThatMayNotBeWrittenIsNotReplaced) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.csv");
    QString reason;
    ASSERT_TRUE(saveFile(file, "kept", &reason)) << reason.toStdString();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));  // anybody may make files there
    // Root writes any file: the write is tried as another operator then.
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || ::seteuid(65533) == 0);
    const bool saved = saveFile(file, "replaced", &reason);
    ASSERT_TRUE(!root || ::seteuid(0) == 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(fileContent(file), "kept");
}
