#include "runtime/core/gbk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

TEST(Gbk, RoundTripsChineseAndAscii) {
    const QString text = QStringLiteral("美发店 A01 洗剪吹￥38");
    const QByteArray bytes = gbk::encode(text);
    EXPECT_EQ(bytes.size(), gbk::byteLength(text));
    EXPECT_EQ(gbk::decode(bytes), text);
    // 美 is C3 C0 in code page 936.
    EXPECT_EQ(gbk::encode(QStringLiteral("美")), QByteArray("\xC3\xC0"));
}

TEST(Gbk, CutsInBytesWithoutSplittingACharacter) {
    const QString t = QStringLiteral("A美发B");  // bytes: A(1) 美(2) 发(2) B(1)
    struct Case {
        int start, length;
        const char16_t* out;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, u"A"},
        {1, 2, u"A"},
        {1, 3, u"A美"},
        {1, 6, u"A美发B"},
        {1, 60, u"A美发B"},
        {2, 2, u"美"},
        {3, 2, u"发"},  // starts on the second byte of 美: that character is skipped
        {4, 3, u"发B"},
        {2, -1, u"美发B"},
        {7, 2, u""},
        {1, 0, u""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(gbk::mid(t, c.start, c.length), QString::fromUtf16(c.out)) << c.start << "," << c.length;
    EXPECT_EQ(gbk::left(t, 4), QStringLiteral("A美"));
    EXPECT_EQ(gbk::right(t, 2), QStringLiteral("B"));
    EXPECT_EQ(gbk::right(t, 3), QStringLiteral("发B"));
    EXPECT_EQ(gbk::byteLength(QStringLiteral("收服务费")), 8);
}

TEST(Gbk, TextFilesAreUtf8WhenValidElseGbk) {
    QTemporaryDir dir;
    const QString text = QStringLiteral("洗发\t00001\n");
    const QString gbkFile = dir.filePath("a.txt"), utfFile = dir.filePath("b.txt");
    ASSERT_TRUE(writeTextFile(gbkFile, text, TextEncoding::Gbk));
    ASSERT_TRUE(writeTextFile(utfFile, text, TextEncoding::Utf8));
    QString a, b, none;
    ASSERT_TRUE(readTextFile(gbkFile, a));
    ASSERT_TRUE(readTextFile(utfFile, b));
    EXPECT_EQ(a, text);
    EXPECT_EQ(b, text);
    EXPECT_FALSE(readTextFile(dir.filePath("missing.txt"), none));
    EXPECT_EQ(gbk::decodeAuto(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
}
