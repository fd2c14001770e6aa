#include "attendance/daily/rules/lookups.h"

#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

// The weekday columns run Monday..Sunday: 10, 20, .. 70 minutes, with Thursday null and Friday negative.
Shift weekdayShift() {
    Shift s;
    for (int i = 0; i < 7; ++i) s.xq[i] = 10 * (i + 1);
    s.xq[3] = Value();
    s.xq[4] = -15;
    return s;
}

TEST(WeekdayMinutesTest, TheWeekdaysColumnNothingOutOfRangeNullOrNegative) {
    const Shift s = weekdayShift();
    const struct {
        int weekday;
        long long minutes;
    } cases[] = {
        {0, 70},           // Sunday: the last column
        {1, 10},           // Monday: the first
        {3, 30}, {4, 0},   // Thursday null
        {5, 0},            // Friday below 0
        {6, 60}, {-1, 0},  // no date
        {7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(weekdayMinutes(s, c.weekday), c.minutes) << c.weekday;
}

TEST(MovedTimeTest, MarkedEarlierOrLaterMovesAnyOtherMarkStays) {
    const struct {
        Value mark;
        long long minutes;
    } cases[] = {
        {QStringLiteral("提前"), 450},
        {QStringLiteral(" 延后 "), 510},
        {QStringLiteral("正常"), 480},
        {QStringLiteral("提前了"), 480},
        {QString(), 480},
        {Value(), 480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(movedTime(480, c.mark, 30), c.minutes) << c.mark.toString().toStdString();
    // Nothing to move by moves nothing; earlier may go below midnight.
    EXPECT_EQ(movedTime(480, QStringLiteral("提前"), 0), 480);
    EXPECT_EQ(movedTime(10, QStringLiteral("提前"), 30), -20);
}

}  // namespace
