#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/scriptedmessages.h"
#include "support/missinglib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Views that parse where the YAML reader is there.
void writeView(const QString& folder, const char* name) {
    QFile f(QDir(folder).filePath(QString::fromLatin1(name) + ".yaml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("name: ") + name +
            "\ntitle: T\nselect: SELECT a FROM t\ncolumns:\n  - {name: a, type: char(10)}\n");
}

// Run by the test below in a folder without the YAML reader.
TEST(UnreadableViewRun, ADataViewOnAViewThatCannotBeReadSaysSoNamingTheViewAndWhy) {
    if (!test::withoutLibrary()) GTEST_SKIP() << "runs without the YAML reader only";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeView(dir.path(), "d_unread_1");
    writeView(dir.path(), "d_unread_2");
    ASSERT_EQ(ViewRegistry::instance().loadFolder(dir.path()), 2);
    ScriptedMessages messages;

    Transaction::startAction();
    DataView first;
    EXPECT_FALSE(first.setDataObject("d_unread_1"));
    ASSERT_EQ(messages.texts().size(), 1);
    const QString told = messages.texts()[0];
    EXPECT_TRUE(told.startsWith("数据视图 d_unread_1 无法读取!!!\n")) << told.toStdString();
    EXPECT_TRUE(told.contains("d_unread_1.yaml")) << told.toStdString();
    EXPECT_TRUE(told.contains("libpelmoyaml.so")) << told.toStdString();
    EXPECT_EQ(messages.shown()[0].title, "系统提示");

    // The window's other views fail with it in the same action: told once.
    DataView second("d_unread_2");
    EXPECT_EQ(second.definition(), nullptr);
    EXPECT_EQ(messages.texts().size(), 1);
    // The next action that asks again hears it again.
    Transaction::startAction();
    EXPECT_FALSE(second.setDataObject("d_unread_2"));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith("数据视图 d_unread_2 无法读取!!!\n"));

    // A view nobody registered is the program's own affair: nothing is shown.
    EXPECT_FALSE(second.setDataObject("d_nobody_registered"));
    EXPECT_EQ(messages.texts().size(), 2);
}

TEST(UnreadableView, AProgramInstalledWithoutTheYamlReaderSaysWhichViewCannotBeRead) {
    if (test::withoutLibrary()) GTEST_SKIP();
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmoyaml.so")},
                                     QStringLiteral("UnreadableViewRun.*"));
}

}  // namespace
