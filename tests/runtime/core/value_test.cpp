#include "runtime/core/value.h"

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
