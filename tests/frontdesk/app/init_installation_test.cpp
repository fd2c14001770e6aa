/*
 * Runs initInstallation() on a fresh database and checks its return code, the lines it tells
 * through the callback and the error it fills in. The failing cases share initWhereTheFilesFail(),
 * once with a folder that does not exist and once in a separate run without the spreadsheet
 * library; both end with code 1 although the accounts are already usable. The successful case
 * returns 0 and takes its password from the options.
 */
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/initdb.h"
#include "support/missinglib.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using Outcome = accounts::LoginResult::Outcome;

/// The generated password of the lines told, or "" when none names one.
QString toldPassword(const QStringList& told) {
    // The capture stops at the first space, so a line ending "sa: abc123 (shown only now" yields
    // abc123.
    static const QRegularExpression line(
        QStringLiteral("^initial password of the built-in accounts 9999 "
                       "and sa: (\\S+) \\(shown only now"));
    for (const QString& l : told)
        if (const auto m = line.match(l); m.hasMatch()) return m.captured(1);
    return QString();
}

/// `--init-db` whose files cannot be written in `workdir`: it fails naming the files and `reason`, but the
/// accounts it committed open with the password it told; a second run leaves them and tells none.
void initWhereTheFilesFail(const QString& workdir, const QString& reason) {
    // GTEST_SKIP and ASSERT_* return from this helper only, not from the calling test, so callers
    // make it their last statement.
    pelmo::test::FreshDatabase db;
    if (db.skipped()) GTEST_SKIP() << db.reason().toStdString();
    ASSERT_TRUE(db.available()) << db.reason().toStdString();
    Transaction sqlca;
    ASSERT_EQ(sqlca.connect(db.params()), 0) << sqlca.sqlerrtext.toStdString();
    InitOptions options;
    options.workdir = workdir;
    QStringList told;
    QString error;
    EXPECT_EQ(initInstallation(
                  sqlca, options, [&told](const QString& l) { told << l; }, &error),
              1);
    EXPECT_TRUE(error.startsWith("installation files not written: ")) << error.toStdString();
    EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(workdir).filePath("kqdat.xlsx")));
    const QString pw = toldPassword(told);
    // The logins below need this password, hence a fatal check.
    ASSERT_FALSE(pw.isEmpty()) << told.join('\n').toStdString();

    for (const char* code : {"9999", "sa"}) {
        const accounts::LoginResult r = accounts::checkLogin(sqlca, code, pw);
        EXPECT_EQ(r.outcome, Outcome::Ok) << code;
        EXPECT_TRUE(r.mustChange) << code;
    }

    // The callback only appends; without this the first run's password line would still match
    // below.
    told.clear();
    EXPECT_EQ(initInstallation(
                  sqlca, options, [&told](const QString& l) { told << l; }, &error),
              1);
    EXPECT_TRUE(toldPassword(told).isEmpty()) << told.join('\n').toStdString();
    // The first password still opens the account, so the second run did not replace it.
    EXPECT_EQ(accounts::checkLogin(sqlca, "9999", pw).outcome, Outcome::Ok);
}

}  // namespace

TEST(InitInstallation, AFolderTheFilesCannotBeWrittenInCostsNoAccountItsPassword) {
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent "missing" does not exist either, so the write fails even for root, whom
    // permission bits would not stop.
    initWhereTheFilesFail(QDir(dir.path()).filePath("missing/folder"), "kqdat.xlsx");
}

TEST(InitInstallation, EverythingDoneTellsTheDatabaseAndTheFiles) {
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    pelmo::test::FreshDatabase db;
    if (db.skipped()) GTEST_SKIP() << db.reason().toStdString();
    Transaction sqlca;
    ASSERT_EQ(sqlca.connect(db.params()), 0) << sqlca.sqlerrtext.toStdString();
    InitOptions options;
    options.workdir = db.dir();
    options.adminPassword = "given-pw";
    QStringList told;
    QString error;
    ASSERT_EQ(initInstallation(
                  sqlca, options, [&told](const QString& l) { told << l; }, &error),
              0)
        << error.toStdString();
    EXPECT_TRUE(
        told.contains("the built-in accounts 9999 and sa have the password given (change it at the "
                      "first login)"))
        << told.join('\n').toStdString();
    // last() also fixes the order: the template is reported after the accounts.
    EXPECT_EQ(told.last(), "attendance export template written: " + QDir(db.dir()).filePath("kqdat.xlsx"));
    EXPECT_TRUE(toldPassword(told).isEmpty());
    EXPECT_FALSE(told.join('\n').contains("given-pw"));
}

// Run by the test below in a folder without the spreadsheet writer.
TEST(InitInstallationWithoutSpreadsheetRun, TheAccountsOpenWithThePasswordTold) {
    if (!pelmo::test::withoutLibrary()) GTEST_SKIP() << "runs without the spreadsheet writer only";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder exists here, so the expected reason is the library's name and not the file's.
    initWhereTheFilesFail(dir.path(), "libpelmoxlsx.so");
}

TEST(InitInstallation, AProgramInstalledWithoutTheSpreadsheetWriterTellsThePasswordOfTheAccountsItMade) {
    // Skipped in the run without the library, so that run cannot start another.
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    pelmo::test::expectPassesWithoutLibrary({QStringLiteral("libpelmoxlsx.so")},
                                            QStringLiteral("InitInstallationWithoutSpreadsheetRun.*"));
}
