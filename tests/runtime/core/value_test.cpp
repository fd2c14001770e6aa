#include "runtime/core/value.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

struct TextCase {
    const char* before;  // nullptr: a null value
    const char* bytes;   // UTF-8
    const char* after;
};

}  // namespace

// A text read over another takes its room only where nobody else holds it; what a copy holds never changes.
TEST(Value, ATextReadOverAnotherLeavesEveryCopyOfTheOldOneAsItWas) {
    const TextCase cases[] = {
        {"item name 12345", "item name 12346", "item name 12346"},  // same length, in place
        {"item name 12345", "short", "short"},
        {"abc", "a longer text than the room", "a longer text than the room"},
        {"染发", "烫发", "烫发"},  // not ASCII
        {"abc", "洗剪吹", "洗剪吹"},
        {"abc", "", ""},
        {nullptr, "abc", "abc"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        Value alone = c.before ? Value(QString::fromUtf8(c.before)) : Value();
        alone.setTextUtf8(c.bytes, qsizetype(qstrlen(c.bytes)));
        ASSERT_TRUE(alone.isText());
        EXPECT_EQ(*alone.text(), QString::fromUtf8(c.after));

        if (!c.before) continue;
        Value shared(QString::fromUtf8(c.before));
        const Value copy = shared;
        shared.setTextUtf8(c.bytes, qsizetype(qstrlen(c.bytes)));
        EXPECT_EQ(*shared.text(), QString::fromUtf8(c.after));
        EXPECT_EQ(*copy.text(), QString::fromUtf8(c.before));
    }
    Value number(42);
    number.setTextUtf8("42", 2);
    EXPECT_EQ(number.type(), Value::Type::Text);
    EXPECT_EQ(*number.text(), "42");
}

// Bytes are taken in place only where that changes nothing but the value: plain ASCII, into an unshared
// text of room enough, in an allocation not much larger than what it then holds; otherwise the value stays
// as it was, for another text to be made.
TEST(Value, BytesAreTakenInPlaceOnlyWhereNothingElseChanges) {
    const QString held = QStringLiteral("item name 1");
    const auto alone = [](const char* text) { return Value(QString::fromUtf8(text)); };
    struct Case {
        const char* what;
        std::function<Value()> before;
        const char* bytes;
        bool inPlace;
    };
    const Case cases[] = {
        {"same length", [&] { return alone("item name 12345"); }, "item name 54321", true},
        {"shorter", [&] { return alone("item name 12345"); }, "short", true},
        {"empty", [&] { return alone("abc"); }, "", true},
        {"longer than the room", [&] { return alone("abc"); }, "abcd", false},
        {"not ASCII", [&] { return alone("abcdefghij"); }, "\xE6\xB4\x97", false},
        {"shared with a copy", [&] { return Value(held); }, "item name 2", false},
        {"far more room than bytes",
         [] {
             QString roomy;
             roomy.reserve(200);
             roomy.append(QStringLiteral("abc"));
             return Value(std::move(roomy));
         },
         "xyz", false},
        {"a null", [] { return Value(); }, "abc", false},
        {"a number", [] { return Value(42); }, "42", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value v = c.before();
        const QString before = toDebugString(v);
        const qsizetype n = qsizetype(qstrlen(c.bytes));
        ASSERT_EQ(v.setTextUtf8InPlace(c.bytes, n), c.inPlace);
        if (c.inPlace) {
            EXPECT_EQ(*v.text(), QString::fromUtf8(c.bytes));
            EXPECT_EQ(v.text()->utf16()[n], 0);
        } else {
            EXPECT_EQ(toDebugString(v), before);
        }
    }
    EXPECT_EQ(held, QStringLiteral("item name 1"));
}
