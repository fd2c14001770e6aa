/*
 * Checks text against its GBK bytes: encoding and decoding, cutting by byte positions, reading and
 * writing text files, and ordering. The expected order of two names is mostly not written down but
 * worked out from their encoded bytes with memcmp, then held against both comparing functions.
 * Those checks therefore rest on encode giving the right bytes, which the first test looks at.
 */
#include "runtime/core/gbk.h"

#include <QTemporaryDir>
#include <cstring>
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
    // The fourth byte is the first half of 发, so it is left out and only three bytes' worth comes
    // back.
    EXPECT_EQ(gbk::left(t, 4), QStringLiteral("A美"));
    // The last two bytes are the second half of 发 and B; the half is dropped, not widened to the
    // whole character.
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
    // No encoding is named when reading, so the reader has to tell the two files apart by their
    // bytes.
    ASSERT_TRUE(readTextFile(gbkFile, a));
    ASSERT_TRUE(readTextFile(utfFile, b));
    EXPECT_EQ(a, text);
    EXPECT_EQ(b, text);
    EXPECT_FALSE(readTextFile(dir.filePath("missing.txt"), none));
    // A leading UTF-8 byte order mark is taken off and does not reach the text.
    EXPECT_EQ(gbk::decodeAuto(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
}

// The order of names is the order of their GBK bytes; the UTF-8 form (what a database engine hands to
// a collation) orders alike.
TEST(Gbk, ComparesInGbkByteOrder) {
    const QStringList names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                               QStringLiteral("李"),   QStringLiteral("a12"),  QStringLiteral("A12"),
                               QStringLiteral(""),     QStringLiteral("王"),   QStringLiteral("Z"),
                               QStringLiteral("€"),    QStringLiteral("😀"),    QStringLiteral("李?"),
                               QStringLiteral("é"),    QStringLiteral("~"),    QStringLiteral("王五 ")};
    // A comparison promises a sign, not a size, so results are brought to -1, 0 or 1 before they
    // are matched.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const QString& a : names) {
        for (const QString& b : names) {
            const QByteArray ga = gbk::encode(a), gb = gbk::encode(b);
            int bytes =
                sign(std::memcmp(ga.constData(), gb.constData(), size_t(std::min(ga.size(), gb.size()))));
            // When one name is the start of the other, the shorter comes first: 李 before 李?, and
            // the empty name before the rest.
            if (bytes == 0) bytes = sign(int(ga.size() - gb.size()));
            EXPECT_EQ(sign(gbk::compare(a, b)), bytes) << a.toStdString() << " / " << b.toStdString();
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            EXPECT_EQ(sign(gbk::compareUtf8({ua.constData(), size_t(ua.size())},
                                            {ub.constData(), size_t(ub.size())})),
                      bytes)
                << a.toStdString() << " / " << b.toStdString();
        }
    }
    EXPECT_LT(gbk::compare(u"李", u"王"), 0);
    EXPECT_LT(gbk::compare(u"王", u"张"), 0);
    // ASCII bytes lie below the lead bytes of Chinese characters, so Latin names come first.
    EXPECT_LT(gbk::compare(u"Zhang", u"张"), 0);
}
