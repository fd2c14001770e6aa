#include "frontdesk/stats/shifts.h"

#include <gtest/gtest.h>

using namespace pelmo;

// A period is named by the business days it covers: a day runs from the day start to the next one and
// bears the date it starts on; the period's end is not in it.
TEST(BusinessDays, ThePeriodIsNamedByTheDaysItsMomentsBelongTo) {
    const struct {
        const char *from, *fromTime, *to, *toTime, *dayStart, *first, *last;
    } cases[] = {
        {"20261201", "06:00:00", "20261228", "06:00:00", "06:00:00", "20261201", "20261227"},
        {"20261201", "06:00:00", "20261228", "06:00:01", "06:00:00", "20261201", "20261228"},
        {"20240503", "05:59:59", "20240504", "06:00:00", "06:00:00", "20240502", "20240503"},
        {"20240503", "08:30:00", "20240503", "14:00:00", "08:30:00", "20240503", "20240503"},
        {"20240301", "06:00:00", "20240301", "06:00:00", "06:00:00", "20240301", "20240301"},  // empty
        {"20240301", "00:00:00", "20240302", "00:00:00", "00:00:00", "20240301", "20240301"},  // midnight
        {"20250101", "06:00:00", "20250101", "06:00:00", "06:00:00", "20250101", "20250101"},
        {"20250101", "02:00:00", "20250301", "06:00:00", "06:00:00", "20241231", "20250228"},  // month ends
        {"20240301", "", "20240302", "", "06:00:00", "20240301", "20240301"},  // no times: the day start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.fromTime + " - " + c.to + " " + c.toTime);
        const auto [first, last] = stats::businessDays(c.from, c.fromTime, c.to, c.toTime, c.dayStart);
        EXPECT_EQ(first, QString::fromLatin1(c.first));
        EXPECT_EQ(last, QString::fromLatin1(c.last));
    }
}
