#include "runtime/dataview/xlsx.h"
#include "runtime/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

// The spreadsheet files and the ODBC engine live in libraries of their own, loaded on first use. Where
// one is missing, the call that needs it fails with the library's name in its message; nothing crashes
// and no file is left behind.

namespace {

constexpr const char* kAlone = "PELMO_TEST_WITHOUT_LATER_LIBRARIES";

// Runs this test in a copy of this binary in a folder holding only the data layer beside it.
void runAlone() {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QString binary = dir.filePath(self.fileName());
    ASSERT_TRUE(QFile::copy(self.absoluteFilePath(), binary));
    ASSERT_TRUE(QFile::copy(self.dir().filePath(QStringLiteral("libpelmodata.so")),
                            dir.filePath(QStringLiteral("libpelmodata.so"))));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kAlone), dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(binary, {QStringLiteral("--gtest_filter=LaterLibraries.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

}  // namespace

TEST(LaterLibraries, AMissingLibraryFailsTheCallNamingIt) {
    const QString folder = qEnvironmentVariable(kAlone);
    if (folder.isEmpty()) return runAlone();

    const QString book = QDir(folder).filePath(QStringLiteral("out.xlsx"));
    QString err;
    EXPECT_FALSE(XlsxWriter::write(book, QStringLiteral("Sheet1"), {{Value(QStringLiteral("A")), Value(1LL)}},
                                   1, {}, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("无法写入")) && err.contains(QStringLiteral("libpelmoxlsx.so")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(book));

    XlsxReader reader;
    EXPECT_FALSE(reader.open(book));
    EXPECT_TRUE(reader.error().contains(QStringLiteral("无法读取"))) << reader.error().toStdString();
    EXPECT_TRUE(reader.sheetNames().isEmpty());

    XlsxTemplate form;
    EXPECT_FALSE(form.open(book));
    EXPECT_TRUE(form.error().contains(QStringLiteral("libpelmoxlsx.so"))) << form.error().toStdString();
    EXPECT_FALSE(form.save(book));
    EXPECT_FALSE(QFile::exists(book));

    Transaction tr(QStringLiteral("odbc"));
    ConnectParams p;
    p.dbms = QStringLiteral("ODBC");
    p.dbParm = QStringLiteral("DSN=pelmo;PWD=secret");
    EXPECT_EQ(tr.connect(p), -1);
    EXPECT_TRUE(tr.sqlerrtext.contains(QStringLiteral("libpelmoodbc.so"))) << tr.sqlerrtext.toStdString();
    EXPECT_FALSE(tr.sqlerrtext.contains(QStringLiteral("secret")));
    EXPECT_EQ(tr.failure().kind, FailureKind::Unreachable);
}
