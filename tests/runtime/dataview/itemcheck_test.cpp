/*
 * Runs checkItem over a table of column type, declared check and value, and compares its message
 * with the exact text expected, where an empty message means the value is taken. The limits of the
 * column itself and those of the declared check both apply, so a case can be refused by either. A
 * second test covers fieldName, which turns a label into a bare field name.
 */
#include "runtime/dataview/itemcheck.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

ItemCheck percent() {
    ItemCheck k;
    k.min = Decimal(0);
    k.max = Decimal(100);
    return k;
}

}  // namespace

TEST(ItemCheck, RefusesWhatTheColumnCannotHoldAndNamesTheField) {
    // Precision 12 less scale 2 leaves 10 integer digits, so 9999999999.99 still fits and
    // 10000000000, with eleven, does not.
    const ColumnType price = parseColumnType("decimal(12,2)");
    const ColumnType whole = parseColumnType("decimal(12,0)");
    const ColumnType name = parseColumnType("varchar(4)");
    const ColumnType count = parseColumnType("integer");
    const ColumnType text = parseColumnType("varchar(20)");
    // An empty text, a text of blanks and a null value all count as missing here.
    ItemCheck required;
    required.required = true;
    // A number check on a text column parses the text: 0.855 fails on its places, 101 on the
    // range, and an empty text passes because nothing requires a value.
    ItemCheck rate;
    rate.kind = ItemCheck::Number;
    rate.decimals = 2;
    rate.min = Decimal(0);
    rate.max = Decimal(100);
    // Hours need two digits and seconds may be left out, so 23:59 passes and 6:00 does not.
    ItemCheck time;
    time.kind = ItemCheck::Time;
    ItemCheck date;
    date.kind = ItemCheck::Date;
    ItemCheck places;
    places.kind = ItemCheck::Integer;
    places.min = Decimal(0);
    places.max = Decimal(4);
    ItemCheck none;

    struct Case {
        ColumnType type;
        ItemCheck check;
        Value value;
        const char* message;  // "" when taken
    };
    // clang-format off
    const Case cases[] = {
        {price, none, Decimal::fromString("9999999999.99"), ""},
        {price, none, Decimal::fromString("-9999999999.99"), ""},
        {price, none, Decimal::fromString("1000000000000000000000"), "字段超出范围，最多10位整数!!!"},
        {price, none, Decimal::fromString("10000000000"), "字段超出范围，最多10位整数!!!"},
        {price, none, Decimal::fromString("1.005"), "字段最多只能有2位小数!!!"},
        {price, none, Decimal::fromString("1.500"), ""},  // trailing zeros are no places
        {price, none, Value("abc"), "字段必须是数字!!!"},
        {whole, percent(), Decimal::fromString("12.5"), "字段必须是整数!!!"},
        {whole, percent(), Decimal(150), "字段必须在0到100之间!!!"},
        {whole, percent(), Decimal(100), ""},
        {price, percent(), Decimal::fromString("-0.01"), "字段必须在0到100之间!!!"},
        {price, percent(), Value(), ""},
        {count, none, Value(2147483647LL), ""},
        {count, none, Value(2147483648LL), "字段超出范围!!!"},
        {name, none, Value("张三丰四"), ""},
        {name, none, Value("张三丰四五"), "字段最多4个字符!!!"},
        {name, none, Value("𠀋𠀋𠀋𠀋"), ""},  // characters, not UTF-16 units
        {name, required, Value(""), "字段不能为空!!!"},
        {name, required, Value("  "), "字段不能为空!!!"},
        {name, required, Value(), "字段不能为空!!!"},
        {name, required, Value("a"), ""},
        {text, rate, Value("abc"), "字段必须是数字!!!"},
        {text, rate, Value("0.85"), ""},
        {text, rate, Value(""), ""},
        {text, rate, Value("0.855"), "字段最多只能有2位小数!!!"},
        {text, rate, Value("101"), "字段必须在0到100之间!!!"},
        {text, time, Value("06:00:00"), ""},
        {text, time, Value("23:59"), ""},
        {text, time, Value("25:99"), "字段必须是有效的时间(时:分:秒)!!!"},
        {text, time, Value("6:00"), "字段必须是有效的时间(时:分:秒)!!!"},
        {text, time, Value("12:60:00"), "字段必须是有效的时间(时:分:秒)!!!"},
        {text, date, Value("20240229"), ""},
        {text, date, Value("20230229"), "字段必须是有效的日期!!!"},
        {text, places, Value("abc"), "字段必须是整数!!!"},
        {text, places, Value("1.5"), "字段必须是整数!!!"},
        {text, places, Value("5"), "字段必须在0到4之间!!!"},
        {text, places, Value("2"), ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(checkItem(c.type, c.check, c.value, QStringLiteral("字段")), QString::fromUtf8(c.message))
            << toDebugString(c.value).toStdString();
}

TEST(ItemCheck, FieldNamesLoseTheirColon) {
    EXPECT_EQ(fieldName(QStringLiteral("标准价:")), QStringLiteral("标准价"));
    // The full-width colon goes as well, together with the blanks on both sides of the label.
    EXPECT_EQ(fieldName(QStringLiteral(" 营业款日结时间： ")), QStringLiteral("营业款日结时间"));
    EXPECT_EQ(fieldName(QStringLiteral("项目提成(%)")), QStringLiteral("项目提成(%)"));
}
