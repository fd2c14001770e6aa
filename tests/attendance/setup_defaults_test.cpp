/*
 * Checks the attendance defaults directly against the database, with no window open: resetting the
 * items and seeding the settings, both under a fixed time and operator.
 */
#include "base/schema/attendance_settings.h"
#include "attendance_fixture.h"

using namespace pelmo;

namespace {

class SetupDefaultsTest : public test::AttendanceDbTest {
protected:
    // Month, day, hour, minute and second all have one digit, so a stamp stored without its
    // leading zeros fails the comparisons.
    const QDateTime now{QDate(2024, 5, 6), QTime(8, 5, 9)};
};

TEST_F(SetupDefaultsTest, TheItemResetFillsAnEmptyInstallation) {
    ASSERT_TRUE(kqsetup::resetItems(sqlca, now, "王五"));
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM kq_kqxm"), 21);
    EXPECT_EQ(value("SELECT kqmc FROM kq_kqxm WHERE kqbm = '55'").toString(), "其它");
    // Items keep the time without separators; the settings below keep the same moment as 08:05:09.
    EXPECT_EQ(value("SELECT czsj FROM kq_kqxm WHERE kqbm = '01'").toString(), "080509");
}

TEST_F(SetupDefaultsTest, SeedingTwiceAddsEachSettingOnce) {
    // A settings table without the installation's rows, as before any other window seeded it.
    ASSERT_EQ(sqlca.execute("DELETE FROM xt_jbcs WHERE dmlb = '系统'"), 0);
    int added = -1;
    ASSERT_TRUE(kqsetup::seedSettings(sqlca, now, "王五", &added));
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(added, 40);
    EXPECT_EQ(value("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_BFRQ'").toString(), "20240506");
    EXPECT_EQ(value("SELECT czsj FROM xt_jbcs WHERE dmbh = 'XT_BFRQ'").toString(), "08:05:09");
    // added still holds 40 here, so the 0 expected next must come from this second run.
    ASSERT_TRUE(kqsetup::seedSettings(sqlca, now, "王五", &added));
    EXPECT_EQ(added, 0);
}

}  // namespace
