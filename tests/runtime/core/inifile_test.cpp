/*
 * Checks reading and writing of sectioned key files through real files in a temporary folder.
 * Lookups ignore the case of section and key names. A write reaches the file at once, and the test
 * reads the raw bytes back to see that the rest was kept.
 */
#include "runtime/core/gbk.h"
#include "runtime/core/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

QString write(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("SETUP.CFG");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The file is closed when f goes out of scope, so the bytes are written out before a caller
    // opens the path.
    f.write(bytes);
    return path;
}

}  // namespace

TEST(IniFile, LooksUpBySectionAndKeyWithDefaults) {
    QTemporaryDir dir;
    IniFile ini(write(dir, "; workstation\r\n[SYSTEM]\r\nGSMC = 美发店 \r\n[ctsy]\r\nCTBM=\r\nSKJH=02\r\n"));
    EXPECT_EQ(ini.profileString("SYSTEM", "GSMC"), QStringLiteral("美发店"));
    EXPECT_EQ(ini.profileString("CTSY", "ctbm", "01"), "");    // present with no value
    EXPECT_EQ(ini.profileString("CTSY", "XFLB", "01"), "01");  // missing key
    EXPECT_EQ(ini.profileString("NETDB", "dbms", "x"), "x");   // missing section
    EXPECT_EQ(ini.profileInt("CTSY", "SKJH", 0), 2);
    EXPECT_EQ(IniFile(dir.filePath("none.cfg")).profileString("SYSTEM", "GSMC", "d"), "d");
}

TEST(IniFile, WritingKeepsCommentsOrderAndEncoding) {
    QTemporaryDir dir;
    const QString path =
        write(dir, gbk::encode(QStringLiteral("; 配置\n[SYSTEM]\nGSMC=美发店\n[CTSY]\nCTBM=01\n")));
    IniFile ini(path);
    ASSERT_TRUE(ini.setProfileString("CTSY", "CTBM", "02"));
    // A new key goes after the last one of its section, here before [CTSY]; a new section goes to
    // the end, after a blank line.
    ASSERT_TRUE(ini.setProfileString("SYSTEM", "DWMC", QStringLiteral("总店")));
    ASSERT_TRUE(ini.setProfileString("NETDB", "dbms", "SQLite"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(gbk::isUtf8(bytes));  // still GBK
    EXPECT_EQ(gbk::decode(bytes),
              QStringLiteral(
                  "; 配置\n[SYSTEM]\nGSMC=美发店\nDWMC=总店\n[CTSY]\nCTBM=02\n\n[NETDB]\ndbms=SQLite\n"));
    EXPECT_EQ(ini.profileString("SYSTEM", "DWMC"), QStringLiteral("总店"));
}
