/*
 * Checks ColumnMask as a pair of conversions: parse() turns the text of a masked edit into the
 * value to store, or into nothing when it refuses, and display() turns a stored value back into
 * masked text. The column's length goes in beside the mask because it decides whether literals are
 * stored. The masks are built in place, so no database or window is needed.
 */
#include "runtime/ui/dataview_mask.h"

#include <gtest/gtest.h>

using namespace pelmo;

TEST(ColumnMask, StoresWhatTheMaskDefines) {
    struct Case {
        const char* mask;
        int length;          // of the column
        const char* shown;   // what the edit shows ('_' not typed)
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"yyyy.mm.dd", 8, "2024.02.29", "20240229"},
        {"yyyy.mm.dd", 10, "2024.02.29", "20240229"},  // a date is stored as the system's date text
        {"yyyy.mm.dd", 8, "2023.02.29", nullptr},      // no such day
        {"yyyy.mm.dd", 8, "2024.13.01", nullptr},
        {"yyyy.mm.dd", 8, "2024.01.0_", nullptr},  // incomplete
        {"yyyy.mm.dd", 8, "____.__.__", ""},       // cleared
        {"yyyy.mm", 6, "2024.05", "202405"},
        {"dd.mm.yyyy", 8, "31.05.2024", "20240531"},
        {"hh:mm:ss", 8, "08:30:05", "08:30:05"},
        {"hh:mm", 5, "24:00", nullptr},
        {"hh:mm", 5, "23:59", "23:59"},
        {"##:##", 5, "08:30", "08:30"},               // literals kept: the column holds them
        {"####.##.##", 8, "2024.01.05", "20240105"},  // literals dropped: the column holds only places
        {"####.##.##", 10, "2024.01.05", "2024.01.05"},
        {"####", 4, "12a4", nullptr},
        {"!!-##", 5, "ab-12", "AB-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.shown);
        const ColumnMask m(c.mask, c.length);
        const auto stored = m.parse(c.shown);
        // A null pointer and an empty string are different outcomes: "____.__.__" has stored "",
        // so it goes on and must give a value that is empty, not a refusal.
        if (!c.stored) {
            EXPECT_FALSE(stored.has_value());
            continue;
        }
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
        if (!stored->isEmpty()) {
            // Upper case because the "!!-##" row stores "ab-12" as "AB-12"; digits and separators
            // are not changed by it.
            EXPECT_EQ(m.display(*stored), QString(c.shown).toUpper()) << "shows again as typed";
        }
    }
}

TEST(ColumnMask, StoredValuesThatDoNotFitShowAsTheyAre) {
    const ColumnMask date("yyyy.mm.dd", 8);
    EXPECT_EQ(date.display("20240105"), "2024.01.05");
    // Four digits cannot fill the eight places, so the value comes back without separators.
    EXPECT_EQ(date.display("2024"), "2024");
    EXPECT_EQ(date.display(""), "");
    EXPECT_EQ(date.inputMask(), "0000.00.00;_");
    EXPECT_EQ(ColumnMask("##:##", 5).inputMask(), "00:00;_");
}

TEST(ColumnMask, DigitMasksTakeFewerDigits) {
    const ColumnMask number("####", 10);
    // The blanks after the 7 are not stored. The fallback "refused" keeps a refusal apart from the
    // empty string expected for "____".
    EXPECT_EQ(number.parse("7___").value_or("refused"), "7");
    EXPECT_EQ(number.parse("1234").value_or("refused"), "1234");
    EXPECT_EQ(number.parse("____").value_or("refused"), "");
    EXPECT_FALSE(number.parse("7a__").has_value());
    EXPECT_EQ(number.inputMask(), "9999;_");
    // Masks with other places or literals still want every place.
    EXPECT_FALSE(ColumnMask("####.##.##", 10).parse("2024.__.__").has_value());
    EXPECT_FALSE(ColumnMask("##:##", 5).parse("08:__").has_value());
}
