// Texts an engine reads: what QString::fromUtf8() reads of the same bytes, each text a string of its own
// however many share the room they were made in.
#include "runtime/db/engine.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace pelmo;

namespace {

// The ordinary run checks a fixed number of texts from a fixed seed; RC_PARAMS set outside chooses others.
const bool kFixedRun = [] {
    if (qEnvironmentVariableIsEmpty("RC_PARAMS")) qputenv("RC_PARAMS", "seed=7401 max_success=2000");
    return true;
}();

QString fromBytes(const std::string& b) { return QString::fromUtf8(b.data(), qsizetype(b.size())); }

// `bytes` read both ways: by the room and by utf16FromUtf8() where it reads them.
void expectReadAsQtReadsThem(const std::string& bytes) {
    const QString want = fromBytes(bytes);
    db::TextRoom room;
    const QString got = room.text(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.utf16()[got.size()], 0);
    std::vector<char16_t> units(bytes.size() + 1);
    const qsizetype n = db::utf16FromUtf8(bytes.data(), qsizetype(bytes.size()), units.data());
    if (n >= 0) {
        EXPECT_EQ(QString(reinterpret_cast<const QChar*>(units.data()), n), want);
    }
}

// UTF-8 of a code point (Qt's own conversions drop a byte order mark first).
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

TEST(EngineTexts, AwkwardBytesReadAsQtReadsThem) {
    const struct {
        const char* bytes;
        qsizetype size;
        qsizetype units;  // of utf16FromUtf8(); -1 where it leaves the bytes to Qt
    } cases[] = {
        {"\xEF\xBB\xBFx", 4, -1},     // a byte order mark first, which Qt drops
        {"x\xEF\xBB\xBF", 4, 2},      // one later is a character
        {"\xC0\x80", 2, -1},          // too long a form of U+0000
        {"\xE0\x80\xAF", 3, -1},      // too long a form of '/'
        {"\xED\xA0\x80", 3, -1},      // a half of a UTF-16 pair
        {"\xF4\x90\x80\x80", 4, -1},  // beyond U+10FFFF
        {"a\xE4\xB8", 3, -1},         // cut short
        {"\xE4\xB8x", 3, -1},
        {"\x80", 1, -1},
        {"\xF8\x88\x80\x80\x80", 5, -1},
        {"\xF0\x9F\x98\x80", 4, 2},  // a pair
        {"a\0b", 3, 3},
        {"\xE6\xB4\x97\xE5\x89\xAA\xE5\x90\xB9", 9, 3},
        {"abc", 3, 3},
        {"abcd", 4, 4},
        {"abcdefg", 7, 7},
        {"abcdefgh", 8, 8},
        {"abcdefghi", 9, 9},
        {"item name 12345", 15, 15},
        {"item name 123456", 16, 16},
        {"item name 1234567", 17, 17},
        {"item name 12345\xE6\xB4\x97", 18, 16},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const std::string bytes(c.bytes, size_t(c.size));
        SCOPED_TRACE(bytes);
        expectReadAsQtReadsThem(bytes);
        std::vector<char16_t> units(bytes.size() + 1);
        EXPECT_EQ(db::utf16FromUtf8(bytes.data(), c.size, units.data()), c.units);
    }
}

RC_GTEST_PROP(EngineTexts, WellFormedTextReadsAsQtReadsIt, ()) {
    const auto points = *rc::gen::container<std::vector<char32_t>>(rc::gen::oneOf(
        rc::gen::inRange<char32_t>(0, 0x80), rc::gen::inRange<char32_t>(0x80, 0x800),
        rc::gen::inRange<char32_t>(0x4E00, 0xA000), rc::gen::inRange<char32_t>(0xE000, 0x10000),
        rc::gen::inRange<char32_t>(0x10000, 0x110000), rc::gen::element<char32_t>(0xFEFF, 0xFFFD)));
    std::string bytes;
    for (char32_t c : points) bytes += utf8(c);
    const QString want = fromBytes(bytes);
    db::TextRoom room;
    RC_ASSERT(room.text(bytes.data(), qsizetype(bytes.size())) == want);
    std::vector<char16_t> units(bytes.size() + 1);
    const qsizetype n = db::utf16FromUtf8(bytes.data(), qsizetype(bytes.size()), units.data());
    // Read unless a byte order mark comes first.
    RC_ASSERT((n < 0) == (!points.empty() && points.front() == 0xFEFF));
    if (n >= 0) RC_ASSERT(QString(reinterpret_cast<const QChar*>(units.data()), n) == want);
}

RC_GTEST_PROP(EngineTexts, AnyBytesReadAsQtReadsThem, ()) {
    const auto bytes = *rc::gen::container<std::string>(rc::gen::oneOf(
        rc::gen::inRange<char>(' ', '\x7F'), rc::gen::cast<char>(rc::gen::inRange(0x80, 0x100)),
        rc::gen::element<char>('\xE4', '\xB8', '\xAD', '\xF0', '\x9F', '\xED', '\xC0')));
    const QString want = fromBytes(bytes);
    db::TextRoom room;
    RC_ASSERT(room.text(bytes.data(), qsizetype(bytes.size())) == want);
    std::vector<char16_t> units(bytes.size() + 1);
    const qsizetype n = db::utf16FromUtf8(bytes.data(), qsizetype(bytes.size()), units.data());
    if (n >= 0) RC_ASSERT(QString(reinterpret_cast<const QChar*>(units.data()), n) == want);
}

// Texts that share the room they were made in are strings of their own: a change to one leaves the
// others, a copy and the room as they were, and each outlives the room.
TEST(EngineTexts, TextsOfOneRoomAreEachAStringOfItsOwn) {
    std::vector<std::string> bytes;
    for (int i = 0; i < 3000; ++i) {
        std::string b = "t" + std::to_string(i);
        if (i % 3 == 1) b += "\xE6\xB4\x97\xE5\x89\xAA";  // not ASCII
        if (i % 97 == 0) b += std::string(80, 'x');       // longer than the room takes
        bytes.push_back(b);
    }
    std::vector<QString> texts;
    {
        db::TextRoom room;
        for (const std::string& b : bytes) texts.push_back(room.text(b.data(), qsizetype(b.size())));
        const QString copy = texts[5];
        texts[5] += u'!';  // while the room still fills the block
        EXPECT_EQ(copy, fromBytes(bytes[5]));
    }
    const QString copy = texts[7];
    texts[7][0] = u'T';
    texts[8].append(QStringLiteral("appended"));
    texts[9].clear();
    texts[10].squeeze();
    for (size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE(i);
        QString want = fromBytes(bytes[i]);
        if (i == 5) want += u'!';
        if (i == 7) want[0] = u'T';
        if (i == 8) want += QStringLiteral("appended");
        if (i == 9) want.clear();
        EXPECT_EQ(texts[i], want);
        EXPECT_EQ(texts[i].utf16()[texts[i].size()], 0);
    }
    EXPECT_EQ(copy, fromBytes(bytes[7]));
}

// A value holding a text of a room is not written over in place: not while others share its block, nor
// once it is the last of them (it would keep the whole block for the texts read over it).
TEST(EngineTexts, AValueOfARoomsTextTakesAnotherTextApart) {
    Value last;
    {
        db::TextRoom room;
        Value other(room.text("first", 5));
        last = Value(room.text("second", 6));
        EXPECT_FALSE(last.setTextUtf8InPlace("third", 5));
    }
    EXPECT_FALSE(last.setTextUtf8InPlace("third", 5));
    EXPECT_EQ(*last.text(), "second");
    last.setTextUtf8("third", 5);
    EXPECT_EQ(*last.text(), "third");
}

// The last text of a room's block, starting far into it, takes a text that the block would hold from its
// start but not from the text's apart: in place it would be written past the block.
TEST(EngineTexts, ATextStartingInsideABlockTakesALongerTextApart) {
    Value last;
    {
        db::TextRoom room;
        const QString first = room.text("0123456789012345678901234567890123456789", 40);
        last = Value(room.text("tail", 4));
    }
    const std::string longer(40, 'x');
    EXPECT_FALSE(last.setTextUtf8InPlace(longer.data(), qsizetype(longer.size())));
    last.setTextUtf8(longer.data(), qsizetype(longer.size()));
    EXPECT_EQ(*last.text(), QString::fromStdString(longer));
}

namespace {

// A column's bytes as an engine hands them over: `count` values, value i from `valueOf(i)`.
struct ColumnCase {
    const char* shape;
    std::string (*valueOf)(int i);
};

std::string digits(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// What an engine's read of `bytes` keeps: the text right-trimmed of blanks, as Qt reads its UTF-8.
QString trimmedText(const std::string& bytes) {
    size_t n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ') --n;
    return QString::fromUtf8(bytes.data(), qsizetype(n));
}

}  // namespace

// Each value a column reads is its bytes' text right-trimmed, whether it is met for the first time, met
// again where it was met before, read into a value that held nothing or over a text, and whichever way
// the column reads it meanwhile (without the look-up, with it, without it again after many values seldom
// repeated, and with it again over the texts it gave up): blanks read as the empty text (not null), texts
// differing only in the bytes between their first and last eight stay apart, and so do texts of other
// characters and texts longer than those shared.
TEST(EngineTexts, EveryValueOfAColumnReadsAsItsTrimmedText) {
    const ColumnCase cases[] = {
        {"one value", [](int) { return std::string("12:30:00"); }},
        {"a few codes", [](int i) { return digits(i % 17, 2); }},
        {"dates", [](int i) { return "2024" + digits(1 + i % 12, 2) + digits(1 + i % 28, 2); }},
        {"serials", [](int i) { return digits(i, 5); }},
        {"names, then a few",
         [](int i) { return i < 12000 ? "item name " + std::to_string(i) : digits(i % 3, 1); }},
        {"blanks, empty and trailing blanks",
         [](int i) {
             return std::array<std::string, 7>{"", " ", "    ", "a ", " a", "ab  ", " "}[size_t(i % 7)];
         }},
        {"the same ends, other middles",
         [](int i) {
             const int size = std::array{17, 20, 24, 30}[size_t(i % 4)];
             std::string s(size_t(size), 'm');
             s.replace(0, 8, "aaaaaaaa");
             s.replace(size_t(size - 8), 8, "zzzzzzzz");
             s[8] = char('0' + (i / 4) % 10);
             return s;
         }},
        {"other characters",
         [](int i) {
             return std::array<std::string, 3>{"\xE6\xB4\x97\xE5\x89\xAA", "染发" + std::to_string(i % 9),
                                               "x\xC3\xA9"}[size_t(i % 3)];
         }},
        {"longer than those shared",
         [](int i) { return std::string(size_t(29 + i % 40), char('a' + i % 3)) + (i % 2 ? "  " : ""); }},
    };
    constexpr int kCount = 30000;  // past the plain values, a window, a run without the look-up and more
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.shape);
        db::TextColumn column;
        db::TextRoom room;
        std::vector<Value> values(kCount);
        for (int i = 0; i < kCount; ++i) {
            const std::string bytes = c.valueOf(i);
            column.read(values[size_t(i)], bytes.data(), qsizetype(bytes.size()), room);
        }
        // The same column read again over the values it gave, each row now another's value.
        db::TextColumn again;
        for (int i = 0; i < kCount; ++i) {
            const std::string bytes = c.valueOf((i + 5) % kCount);
            ASSERT_TRUE(values[size_t(i)].isText()) << i;
            ASSERT_EQ(*values[size_t(i)].text(), trimmedText(c.valueOf(i))) << i;
            ASSERT_FALSE(values[size_t(i)].text()->isNull()) << i;
            again.read(values[size_t(i)], bytes.data(), qsizetype(bytes.size()), room);
        }
        for (int i = 0; i < kCount; ++i) {
            ASSERT_TRUE(values[size_t(i)].isText()) << i;
            ASSERT_EQ(*values[size_t(i)].text(), trimmedText(c.valueOf((i + 5) % kCount))) << i;
        }
    }
}
