#include "runtime/dataview/viewdef.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "support/missinglib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

// The spreadsheet files, the SQLite and ODBC engines and the YAML reading live in libraries of their own,
// loaded on first use. Where one is missing, the call that needs it fails with the library's name in its
// message; nothing crashes and no file is left behind.

// A view and a table that parse where the YAML library is there.
constexpr char kView[] =
    "name: v\ntitle: V\nselect: SELECT a FROM t\ncolumns:\n  - {name: a, type: char(10)}\n";
constexpr char kTable[] = "table: t\ncolumns:\n  - a: varchar(10)\n";

// Run by the test below in a folder without those libraries.
TEST(LaterLibrariesRun, AMissingLibraryFailsTheCallNamingIt) {
    if (!test::withoutLibrary())
        GTEST_SKIP() << "runs without the spreadsheet, database and YAML libraries only";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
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

    Transaction file(QStringLiteral("sqlite"));
    ConnectParams f;
    f.dbms = QStringLiteral("SQLite");
    f.database = QDir(folder).filePath(QStringLiteral("pelmo.db"));
    EXPECT_EQ(file.connect(f), -1);
    EXPECT_TRUE(file.sqlerrtext.contains(QStringLiteral("libpelmosqlite.so")))
        << file.sqlerrtext.toStdString();
    EXPECT_FALSE(QFile::exists(f.database));

    // A view and a schema that are well formed still cannot be read; each says so with its file.
    EXPECT_EQ(parseViewDef(QString::fromUtf8(kView), QStringLiteral("v.yaml"), &err), nullptr);
    EXPECT_TRUE(err.startsWith(QStringLiteral("v.yaml: cannot be read")) &&
                err.contains(QStringLiteral("libpelmoyaml.so")))
        << err.toStdString();
    QFile viewFile(QDir(folder).filePath(QStringLiteral("v.yaml")));
    ASSERT_TRUE(viewFile.open(QIODevice::WriteOnly));
    viewFile.write(kView);
    viewFile.close();
    ViewRegistry views;
    EXPECT_EQ(views.loadFolder(folder, nullptr), 1);
    EXPECT_EQ(views.find(QStringLiteral("v"), &err), nullptr);
    EXPECT_TRUE(err.contains(QStringLiteral("libpelmoyaml.so"))) << err.toStdString();

    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("schema/tables")));
    QFile tableFile(QDir(folder).filePath(QStringLiteral("schema/tables/t.yaml")));
    ASSERT_TRUE(tableFile.open(QIODevice::WriteOnly));
    tableFile.write(kTable);
    tableFile.close();
    Schema schema;
    QStringList errors;
    EXPECT_FALSE(schema.load(QDir(folder).filePath(QStringLiteral("schema")), &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("cannot be read")) &&
                errors[0].contains(QStringLiteral("libpelmoyaml.so")))
        << errors[0].toStdString();
    EXPECT_TRUE(schema.tableNames().isEmpty());
}

TEST(LaterLibraries, AProgramInstalledWithoutThemFailsEachCallNamingTheLibraryAndDoesNotCrash) {
    if (test::withoutLibrary()) GTEST_SKIP();
    QString err;
    EXPECT_NE(parseViewDef(QString::fromUtf8(kView), QStringLiteral("v.yaml"), &err), nullptr)
        << err.toStdString();
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmoxlsx.so"), QStringLiteral("libpelmoodbc.so"),
                                      QStringLiteral("libpelmosqlite.so"), QStringLiteral("libpelmoyaml.so")},
                                     QStringLiteral("LaterLibrariesRun.*"));
}
