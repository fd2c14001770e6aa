/*
 * Checks periods of days: building them from text, and the months, widening and day tests worked
 * out from their two dates. Order is not enforced when a period is made, so a reversed one exists
 * but is empty.
 */
#include "runtime/core/period.h"

#include <gtest/gtest.h>

using namespace pelmo;

// Only two real days "yyyymmdd" make a period; the dates keep what was typed, in either order.
TEST(Period, IsMadeOfTwoRealDaysOnly) {
    const struct {
        const char* first;
        const char* last;
        bool made;
    } cases[] = {
        {"20240301", "20240331", true},    {"20240229", "20240301", true},  {"20240305", "20240301", true},
        {"20230229", "20230301", false},   {"20260301", "20261301", false}, {"", "20260305", false},
        {"2024.03.01", "20240301", false}, {"2024030", "20240301", false},  {"20240301", "2024031a", false},
    };
    for (const auto& c : cases) {
        // This is stricter than datetext::toDate: 2024.03.01 is a day there but makes no period
        // here.
        const std::optional<Period> p = Period::of(c.first, c.last);
        EXPECT_EQ(p.has_value(), c.made) << c.first << " " << c.last;
        if (!p) continue;
        EXPECT_EQ(p->firstText(), c.first);
        EXPECT_EQ(p->lastText(), c.last);
    }
}

TEST(Period, ItsMonthsDaysAndWideningFollowTheCalendar) {
    // The range crosses a year's end and a leap February; months gives the first day of each month
    // it touches, even of December with a single day in it.
    const Period p(QDate(2023, 12, 31), QDate(2024, 3, 1));
    EXPECT_EQ(p.months(),
              (QList<QDate>{QDate(2023, 12, 1), QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)}));
    EXPECT_EQ(p.firstMonth(), "202312");
    EXPECT_EQ(p.lastMonth(), "202403");
    EXPECT_EQ(p.widened(1, 1), Period(QDate(2023, 12, 30), QDate(2024, 3, 2)));
    EXPECT_TRUE(p.contains(QDate(2024, 2, 29)));
    EXPECT_FALSE(p.contains(QDate(2024, 3, 2)));
    EXPECT_FALSE(p.isEmpty());
    // A period whose last day comes before its first holds no day and no month.
    const Period none(QDate(2024, 3, 5), QDate(2024, 3, 4));
    // The last day is just one before the first, the closest a period can come to a single day and
    // still be empty.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.months().isEmpty());
    EXPECT_FALSE(none.contains(QDate(2024, 3, 4)));
    EXPECT_EQ(Period::day(QDate(2024, 2, 29)).months(), QList<QDate>{QDate(2024, 2, 1)});
}
