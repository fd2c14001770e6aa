#include "runtime/core/clock.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace pelmo;

// A day typed or stored as "yyyymmdd", or with dots, dashes or slashes between its parts, blanks around
// it; anything else, or no day of the calendar, is none.
TEST(DateText, ADayIsReadInItsForms) {
    const std::pair<const char*, QDate> cases[] = {
        {"20240301", QDate(2024, 3, 1)},
        {"20240229", QDate(2024, 2, 29)},
        {"2024.03.01", QDate(2024, 3, 1)},
        {"2024-03-01", QDate(2024, 3, 1)},
        {"2024/0301", QDate(2024, 3, 1)},
        {" 20240301 ", QDate(2024, 3, 1)},
        {"20230229", QDate()},
        {"20241301", QDate()},
        {"20240300", QDate()},
        {"2024030a", QDate()},
        {"2024031", QDate()},
        {"202403011", QDate()},
        {"", QDate()},
        {"2024-3-01", QDate()},
    };
    for (const auto& [text, day] : cases) {
        EXPECT_EQ(datetext::toDate(text), day) << text;
        EXPECT_EQ(datetext::isDate(text), day.isValid()) << text;
    }
}
