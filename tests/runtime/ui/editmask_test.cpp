/*
 * Checks what EditMask shows, the data it holds without separators, and the date and time read
 * from them. A table of masks is run by two routes, setText and typed keys, and expectCase demands
 * the same result from both. Further tests cover refused letters, values set as dates and times,
 * and the modified event, which follows typing but not setText.
 */
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "support/uitest.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// A null date or time is expected where the mask has no such part or the input does not make a
// real one.
struct MaskCase {
    const char* mask;
    const char* input;  // typed, or given to setText
    const char* text;   // what the mask shows
    const char* data;
    QDate date;
    QTime time;
    bool valid;
};

// Unfilled places read as blanks: 2024 under yyyy.mm.dd holds the data "2024    " and is invalid,
// while no input at all is valid. An impossible date such as 2024.02.30 is still shown but yields
// no date. A missing day becomes the 1st, and the years 24 and 99 become 2024 and 1999. Masks made
// of # yield neither date nor time, and are valid once filled.
const MaskCase kCases[] = {
    {"yyyy.mm.dd", "20240105", "2024.01.05", "20240105", QDate(2024, 1, 5), QTime(), true},
    {"yyyy.mm.dd", "20240230", "2024.02.30", "20240230", QDate(), QTime(), false},
    {"yyyy.mm.dd", "2024", "2024.  .  ", "2024    ", QDate(), QTime(), false},
    {"yyyy.mm.dd", "", "", "", QDate(), QTime(), true},
    {"yyyy.mm", "202405", "2024.05", "202405", QDate(2024, 5, 1), QTime(), true},
    {"yy.mm.dd", "240105", "24.01.05", "240105", QDate(2024, 1, 5), QTime(), true},
    {"yy.mm.dd", "990105", "99.01.05", "990105", QDate(1999, 1, 5), QTime(), true},
    {"hh:mm:ss", "083000", "08:30:00", "083000", QDate(), QTime(8, 30, 0), true},
    {"hh:mm:ss", "256100", "25:61:00", "256100", QDate(), QTime(), false},
    {"hh:mm", "2359", "23:59", "2359", QDate(), QTime(23, 59), true},
    {"##:##", "0830", "08:30", "0830", QDate(), QTime(), true},
    {"##:##", "08", "08:  ", "08  ", QDate(), QTime(), false},
    {"####.##.##", "20240105", "2024.01.05", "20240105", QDate(), QTime(), true},
    {"yyyy.mm.dd hh:mm", "202401050830", "2024.01.05 08:30", "202401050830", QDate(2024, 1, 5), QTime(8, 30),
     true},
};

void expectCase(const EditMask& em, const MaskCase& c, const char* how) {
    // The trace names the route and the row, since the checks below are shared by the whole table.
    SCOPED_TRACE(std::string(how) + " " + c.mask + " <- " + c.input);
    EXPECT_EQ(em.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(em.data(), QString::fromUtf8(c.data));
    EXPECT_EQ(em.date(), c.date);
    EXPECT_EQ(em.time(), c.time);
    EXPECT_EQ(em.isValid(), c.valid);
}

TEST(EditMaskTest, TextIsWhatTheMaskShowsWhetherTypedOrSet) {
    for (const MaskCase& c : kCases) {
        EditMask set(c.mask);
        set.setText(c.input);
        expectCase(set, c, "set");
        // A text set by a call does not count as a modification.
        EXPECT_FALSE(set.isModified());

        EditMask typed(c.mask);
        // The cursor goes to the first place so that the typed characters fill the mask from its
        // start.
        typed.setCursorPosition(0);
        pelmo::test::typeText(QString::fromUtf8(c.input), &typed);
        expectCase(typed, c, "typed");
    }
}

TEST(EditMaskTest, ShownTextSetsTheSameValueAndLettersAreRefusedInDigits) {
    EditMask em("yyyy.mm.dd");
    // The separators are accepted as part of the input, so a text read from the control can be set
    // again.
    em.setText("2024.03.31");
    EXPECT_EQ(em.date(), QDate(2024, 3, 31));
    em.setText("");
    EXPECT_EQ(em.text(), "");

    EditMask typed("yyyy.mm.dd");
    typed.setCursorPosition(0);
    // The letters a and b are refused without using up a place, so 0105 still lands in the month
    // and day.
    pelmo::test::typeText("2024ab0105", &typed);
    EXPECT_EQ(typed.text(), "2024.01.05");
    EXPECT_TRUE(typed.isModified());
}

TEST(EditMaskTest, DatesAndTimesGoInAndComeBack) {
    EditMask d("yyyy.mm.dd");
    d.setDate(QDate(2024, 12, 9));
    EXPECT_EQ(d.text(), "2024.12.09");
    // A null date empties the control.
    d.setDate(QDate());
    EXPECT_EQ(d.text(), "");

    EditMask t("hh:mm:ss");
    t.setTime(QTime(7, 5, 3));
    EXPECT_EQ(t.text(), "07:05:03");

    EditMask both("yyyy.mm.dd hh:mm");
    // Each setter fills its own part of the mask: setting the time afterwards keeps the date.
    both.setDate(QDate(2024, 2, 29));
    both.setTime(QTime(18, 45));
    EXPECT_EQ(both.text(), "2024.02.29 18:45");
}

TEST(EditMaskTest, TheModifiedEventComesOnEnterAfterTyping) {
    EditMask em("hh:mm");
    int modified = 0;
    em.onModified([&] { ++modified; });
    em.setText("0800");
    // Enter alone raises no event here, because the text came from setText.
    pelmo::test::pressKey(vk::Enter, 0, &em);
    EXPECT_EQ(modified, 0);
    em.setCursorPosition(0);
    pelmo::test::typeText("09", &em);
    pelmo::test::pressKey(vk::Enter, 0, &em);
    EXPECT_EQ(modified, 1);
    // The typed 09 replaces the hour and the minutes stay, which turns 08:00 into 09:00.
    EXPECT_EQ(em.text(), "09:00");
}

}  // namespace
