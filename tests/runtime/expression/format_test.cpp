/*
 * Checks pelmo::formatValue against tables of a value, a format and the text expected from them.
 * Each test hands its table to check, which formats one row after another and compares strings, so
 * a further rule is covered by adding a row. The tables are split by the kind of format: digit
 * patterns, then date and time patterns, then character masks together with the general format and
 * null values. No row depends on another.
 */
#include "runtime/dataview/expression.h"

#include <gtest/gtest.h>

using pelmo::Decimal;
using pelmo::Value;

namespace {

// A decimal read from text avoids a binary double, which cannot hold 0.005 exactly and would make
// the half-way rounding rows depend on its error.
Value dec(const char* s) { return Value(Decimal::fromString(QString::fromUtf8(s))); }
Value text(const char* s) { return Value(QString::fromUtf8(s)); }

struct Case {
    Value value;
    const char* format;
    const char* expected;
};

// EXPECT_EQ lets the loop go on after a mismatch. The value and format are added to the message
// because a failure in one row reports the same source line as a failure in another.
void check(std::initializer_list<Case> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(pelmo::formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << pelmo::toDebugString(c.value).toStdString() << " with " << c.format;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The sign is dropped when nothing but
// zeros is left, so -0.004 shows as 0.00 while -0.005 shows as -0.01.
TEST(FormatValue, Numbers) {
    // A pattern of # alone still shows 0 for zero. The minus goes before a leading literal, as in
    // -¥1,234.50, and a section after a semicolon does not change how a negative is shown. Text
    // that reads as a number is formatted too, but 0830 keeps its leading zero.
    check({
        {dec("1234.5"), "#,##0.00", "1,234.50"},
        {dec("-1234.567"), "#,##0.00", "-1,234.57"},
        {dec("1234567.891"), "#,##0.00", "1,234,567.89"},
        {Value(1234567), "#,##0", "1,234,567"},
        {Value(123), "#,##0", "123"},
        {Value(-123456), "#,##0", "-123,456"},
        {dec("0.005"), "0.00", "0.01"},
        {dec("-0.005"), "0.00", "-0.01"},
        {dec("-0.004"), "0.00", "0.00"},
        {dec("2.25"), "##0.0", "2.3"},
        {dec("-2.25"), "##0.0", "-2.3"},
        {dec("2.5"), "0", "3"},
        {dec("-2.5"), "0", "-3"},
        {dec("0.4"), "0", "0"},
        {Value(5), "0.00", "5.00"},
        {Value(0), "######", "0"},
        {dec("12.5"), "######", "13"},
        {dec("12.345"), "######0.00", "12.35"},
        {dec("0.5"), "########.00", "0.50"},
        {dec("7"), "00000", "00007"},
        {dec("0.1"), "0.0#", "0.1"},
        {dec("0.125"), "0.0#", "0.13"},
        {dec("0.5"), "0%", "50%"},
        {dec("1234.5"), "¥#,##0.00", "¥1,234.50"},
        {dec("-1234.5"), "¥#,##0.00", "-¥1,234.50"},
        {dec("8"), "0.0小时", "8.0小时"},
        {text("12.5"), "0.00", "12.50"},
        {text("abc"), "0.00", "abc"},
        {text("0830"), "######", "0830"},
        {dec("-1234.5"), "#,##0.00;(#,##0.00)", "-1,234.50"},
    });
}

// A value that cannot fill the format comes back unchanged: month 13, February 29 of 2023, a date
// under hh:mm, or 202401 where a day is asked for. The one part filled in is a missing time after
// a date, shown as 00:00.
TEST(FormatValue, DatesAndTimes) {
    // The letters mm mean the month after yyyy and the minutes after hh, so one format may hold
    // both.
    check({
        {text("20240105"), "yyyy.mm.dd", "2024.01.05"},
        {text("20240105"), "YYYY.MM.DD", "2024.01.05"},
        {text("20240105"), "yyyy-mm-dd", "2024-01-05"},
        {text("20240105"), "yyyy年mm月dd日", "2024年01月05日"},
        {text("20240105"), "yy/m/d", "24/1/5"},
        {text("2024.01.05"), "yyyymmdd", "20240105"},
        {Value(20240105), "yyyy.mm.dd", "2024.01.05"},
        {text("202401"), "yyyy.mm", "2024.01"},
        {text("08:30:15"), "hh:mm", "08:30"},
        {text("08:30:15"), "hh:mm:ss", "08:30:15"},
        {text("8:05"), "hh:mm:ss", "08:05:00"},
        {text("083015"), "hh:mm:ss", "08:30:15"},
        {text("0830"), "hh:mm", "08:30"},
        {text("20240105 08:30:15"), "yyyy.mm.dd-hh:mm", "2024.01.05-08:30"},
        {text("20240105083015"), "yyyy.mm.dd hh:mm:ss", "2024.01.05 08:30:15"},
        {text("20240105"), "yyyy.mm.dd hh:mm", "2024.01.05 00:00"},
        {text("20240105"), "hh:mm", "20240105"},
        {text("202401"), "yyyy.mm.dd", "202401"},
        {text("2024013"), "yyyy.mm.dd", "2024013"},
        {text("20241305"), "yyyy.mm.dd", "20241305"},
        {text("20230229"), "yyyy.mm.dd", "20230229"},
        {text("25:00:00"), "hh:mm", "25:00:00"},
        {text("abc"), "yyyy.mm.dd", "abc"},
        {text(""), "yyyy.mm.dd", ""},
        {text("08:30:15"), "yyyy.mm.dd", "08:30:15"},
    });
}

// A mask takes one character per place and puts its literals between them. It stops when the
// characters run out, so abc gets no trailing hyphen, and it drops what is left over: abcdefgh
// gives abc-def. Places count characters, not UTF-8 bytes.
TEST(FormatValue, MasksGeneralAndNull) {
    // An empty format and [general] agree: 12.50 loses its trailing zero and text keeps its
    // blanks. Null gives an empty string whatever the format here.
    check({
        {text("20240105"), "####.##.##", "2024.01.05"},
        {text("0830"), "##:##", "08:30"},
        {text("083000"), "00:00:00", "08:30:00"},
        {text("abcdef"), "@@@-@@@", "abc-def"},
        {text("abcd"), "@@@-@@@", "abc-d"},
        {text("abc"), "@@@-@@@", "abc"},
        {text("abcdefgh"), "@@@-@@@", "abc-def"},
        {text("中文字"), "@@", "中文"},
        {text("202401"), "@@@@-@@", "2024-01"},
        {Value(202401), "@@@@-@@", "2024-01"},
        {dec("12.50"), "[general]", "12.5"},
        {dec("12.50"), "[GENERAL]", "12.5"},
        {dec("12.50"), "", "12.5"},
        {Value(-7), "", "-7"},
        {text(" x "), "", " x "},
        {text("x"), "[general]", "x"},
        {Value(), "#,##0.00", ""},
        {Value(), "yyyy.mm.dd", ""},
        {Value(), "", ""},
    });
}

}  // namespace
