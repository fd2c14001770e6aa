#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/punch_import.h"
#include "rules_fixture.h"

#include <optional>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

// ---------------------------------------------------------------------------------------------------
// Placement of one punch

struct PlaceCase {
    const char* name;
    const char* shift;           // shift name
    std::array<int, 4> periods;  // on 1, off 1, on 2, off 2 in minutes
    int window, tolerance;       // minutes
    std::array<const char*, 4> held;
    const char* punch;
    int slot;  // 0: written nowhere
    const char* verdict;
    int counted;  // late or early minutes, whole
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const char* const e = "";
constexpr std::array<int, 4> kDayShift{480, 1020, 0, 0};  // 08:00 to 17:00
constexpr std::array<int, 4> kNight{1200, 360, 0, 0};     // 20:00 to 06:00

const PlaceCase kPlaceCases[] = {
    // Ordinary shifts: the nearest of on 1, off 1, on 2, off 2 within the window (of two as near the
    // first), then the first empty slot.
    {"OnTimeWithinTolerance", "白班", kDayShift, 60, 5, {e, e, e, e}, "08:05:00", 1, "正常上班", 0},
    {"LateOneMinute", "白班", kDayShift, 60, 5, {e, e, e, e}, "08:06:00", 1, "迟到", 6},
    // Counted whole, as the summary counts it: 07:08 on 07:00 with 5 minutes' grace is 8 minutes late.
    {"LateCountsWholeAsTheSummaryCountsIt",
     "白班",
     {420, 1020, 0, 0},
     60,
     5,
     {e, e, e, e},
     "07:08:00",
     1,
     "迟到",
     8},
    {"EarlyAtTheWindowsEdge", "白班", kDayShift, 60, 5, {e, e, e, e}, "07:00:00", 1, "正常上班", 0},
    {"OutsideEveryWindowTakesFirstEmpty",
     "白班",
     kDayShift,
     60,
     5,
     {"08:00:00", e, e, e},
     "06:59:00",
     2,
     "",
     0},
    {"LeftEarly", "白班", kDayShift, 60, 0, {"08:00:00", e, e, e}, "16:50:00", 2, "早退", 10},
    {"LeftLate", "白班", kDayShift, 60, 0, {"08:00:00", e, e, e}, "17:30:00", 2, "正常下班", 0},
    {"ShortPeriodOnDutyWins", "白班", {480, 500, 0, 0}, 60, 5, {e, e, e, e}, "08:10:00", 1, "迟到", 10},
    {"MissingSecondPeriodCountsAsMidnight",
     "白班",
     kDayShift,
     90,
     5,
     {e, e, e, e},
     "01:20:00",
     3,
     "迟到",
     80},
    {"HourZeroIsAfterTheDay", "白班", kDayShift, 90, 5, {e, e, e, e}, "00:20:00", 1, "", 0},
    {"TheNearerOfTwoTimesWithinTheWindow",
     "白班",
     {480, 720, 780, 1020},
     120,
     5,
     {"08:12:00", "12:01:00", e, e},
     "12:55:00",
     3,
     "正常上班",
     0},
    {"AsNearToTwoTimesTheFirst",
     "白班",
     {480, 720, 780, 1020},
     120,
     5,
     {"08:12:00", e, e, e},
     "12:30:00",
     2,
     "正常下班",
     0},
    {"MatchedSlotIsWrittenAgain", "白班", kDayShift, 60, 5, {"08:00:00", e, e, e}, "08:30:00", 1, "迟到", 30},
    {"AllFilledNothingMatched", "白班", kDayShift, 30, 5, {"a", "b", "c", "d"}, "12:00:00", 0, "", 0},
    {"NoShiftFirstEmpty", "", kDayShift, 60, 5, {"08:00:00", e, e, e}, "08:01:00", 2, "", 0},
    // Time-based shifts: alternating on and off, a repeat within 2 minutes, the earlier-punch rule.
    {"TimedFirstPunch", "计时", kDayShift, 60, 5, {e, e, e, e}, "08:00:00", 1, "正常上班", 0},
    {"TimedRepeatOfSlotFour",
     "计时工",
     kDayShift,
     60,
     5,
     {"08:00:00", "12:00:00", "13:00:00", "17:00:00"},
     "17:02:00",
     4,
     "正常下班",
     0},
    {"TimedNoRepeat",
     "计时工",
     kDayShift,
     60,
     5,
     {"08:00:00", "12:00:00", "13:00:00", "17:00:00"},
     "17:03:00",
     0,
     "",
     0},
    {"TimedEarlierReplacesSlotOne",
     "计时",
     kDayShift,
     60,
     5,
     {"09:00:00", e, e, e},
     "08:40:00",
     1,
     "正常上班",
     0},
    {"TimedSameHourReplacesSlotOne",
     "计时",
     kDayShift,
     60,
     5,
     {"09:00:00", e, e, e},
     "09:50:00",
     1,
     "正常上班",
     0},
    {"TimedEveningClosesTheDay",
     "计时",
     kDayShift,
     60,
     5,
     {"09:00:00", e, e, e},
     "21:00:00",
     2,
     "正常下班",
     0},
    {"TimedMorningAfterNight", "计时", kDayShift, 60, 5, {"22:00:00", e, e, e}, "06:00:00", 2, "正常下班", 0},
    {"TimedElevenHoursBefore", "计时", kDayShift, 60, 5, {"22:00:00", e, e, e}, "11:00:00", 1, "正常上班", 0},
    {"TimedAfterMidnight", "计时", kDayShift, 60, 5, {"23:50:00", e, e, e}, "00:04:00", 2, "正常下班", 0},
    {"TimedStoredHourZeroIsNoRepeat",
     "计时",
     kDayShift,
     60,
     5,
     {"23:50:00", "00:04:00", e, e},
     "00:05:00",
     3,
     "正常上班",
     0},
    // Rotating shifts: slots by kind across midnight, judged against every time of the kind.
    {"RotatingLateStart", "倒班一", kNight, 60, 5, {e, e, e, e}, "20:12:00", 1, "迟到", 12},
    {"RotatingMorningEnd", "倒班一", kNight, 60, 5, {"20:12:00", e, e, e}, "05:58:00", 2, "正常下班", 0},
    {"RotatingOffTimeFirstIsDropped", "倒班", kNight, 60, 5, {e, e, e, e}, "06:30:00", 0, "", 0},
    // The first punch of the day takes the on-duty slot: a lone end of the day near no start goes nowhere.
    {"RotatingLoneEndOfTheDayIsDropped", "倒班", kDayShift, 60, 5, {e, e, e, e}, "16:50:00", 0, "", 0},
    {"RotatingOutsideEveryWindow", "倒班", kNight, 60, 5, {e, e, e, e}, "12:00:00", 0, "", 0},
    {"RotatingWindowZeroExact", "倒班", kNight, 0, 5, {e, e, e, e}, "20:00:00", 1, "正常上班", 0},
    {"RotatingWindowZeroMissed", "倒班", kNight, 0, 5, {e, e, e, e}, "20:01:00", 0, "", 0},
    {"RotatingEmptyPeriodAtMidnight", "倒班", kDayShift, 90, 5, {e, e, e, e}, "01:20:00", 1, "迟到", 80},
    {"RotatingEarlierPunchReplacesSlotOne",
     "倒班",
     {480, 1020, 540, 0},
     30,
     5,
     {"08:05:00", e, e, e},
     "08:50:00",
     1,
     "正常上班",
     0},
    {"RotatingElevenHoursAfterTakesSlotThree",
     "倒班",
     {1200, 360, 450, 0},
     60,
     5,
     {"20:00:00", e, e, e},
     "07:30:00",
     3,
     "正常上班",
     0},
    {"RotatingLowestPeriodCounts",
     "倒班",
     {480, 1020, 490, 0},
     60,
     5,
     {e, e, e, e},
     "08:20:00",
     1,
     "迟到",
     20},
    {"RotatingEarlyEnd", "倒班", kNight, 60, 5, {"20:00:00", e, e, e}, "05:30:00", 2, "早退", 30},
    {"RotatingAllFilledNoRule",
     "倒班",
     kNight,
     60,
     5,
     {"20:00:00", "06:00:00", "20:30:00", "05:00:00"},
     "12:30:00",
     0,
     "",
     0},
    // A punch near the time slot 1 holds takes slot 1 from it, though it is an off-duty time's: 10:00 after
    // 08:00 with a window of 120 on a day of 08:00-10:00 and 12:00-14:00.
    {"RotatingPunchNearSlotOneTakesIt",
     "倒班",
     {480, 600, 720, 840},
     120,
     10,
     {"08:00:00", e, e, e},
     "10:00:00",
     1,
     "迟到",
     120},
};

class FourSlotPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FourSlotPlacement, Case) {
    const PlaceCase& c = GetParam();
    FourSlotTimes t;
    t.shiftName = QString::fromUtf8(c.shift);
    t.window = c.window;
    t.tolerance = t.early = c.tolerance;
    t.on[0] = c.periods[0];
    t.off[0] = c.periods[1];
    t.on[1] = c.periods[2];
    t.off[1] = c.periods[3];
    std::array<QString, 4> held;
    for (int i = 0; i < 4; ++i) held[i] = QString::fromUtf8(c.held[i]);
    const FourSlotPlace at = placeFourSlots(t, held, c.punch);
    EXPECT_EQ(at.slot, c.slot);
    if (!at.slot) return;
    EXPECT_EQ(at.verdict, QString::fromUtf8(c.verdict));
    const int minutes = punchMinutes(c.punch);
    if (at.verdict == u"迟到") {
        EXPECT_EQ(minutes - at.compared, c.counted);
    } else if (at.verdict == u"早退") {
        EXPECT_EQ(at.compared - minutes, c.counted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FourSlotPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The day's times

TEST(FourSlotTimesTest, PeriodsFromTheDayPeriodFiveFromTheShiftMovedByTheWeekday) {
    // Periods 1 and 2 of the shift are never read.
    Shift s = test::shift("05", "白班", "E", 8, 4, {"0700", "1100", "1300", "1700"});
    s.tsb[4] = QStringLiteral("1800");
    s.txb[4] = QStringLiteral("0030");
    s.xq[6] = 30;   // Sunday
    s.xq[0] = 0;    // Monday
    s.xq[5] = -20;  // Saturday
    s.szt[0] = QStringLiteral(" 提前");
    s.xzt[0] = QStringLiteral("延后");
    s.szt[1] = QStringLiteral("正常");
    s.xzt[4] = QStringLiteral("提前");
    const DayTimes day{"0800", "1200", "", "x", "0000", "0015", "", ""};

    // Sunday, 30 minutes: marked times move, the others stay, nothing is bounded.
    FourSlotTimes t = fourSlotTimes(&s, day, 0);
    EXPECT_EQ(t.on, (std::array<int, 5>{450, 0, 1440, 0, 1080}));
    EXPECT_EQ(t.off, (std::array<int, 5>{750, 0, 1455, 0, 1440}));
    EXPECT_EQ(t.window, 60);
    EXPECT_EQ(t.tolerance, 5);
    EXPECT_EQ(t.shiftName, QStringLiteral("白班"));

    // An empty on-duty time marked earlier goes below 0.
    FourSlotTimes early = fourSlotTimes(&s, DayTimes{}, 0);
    EXPECT_EQ(early.on[0], -30);

    // Monday 0 and Saturday negative move nothing; a schedule row's periods 1..4 (empty ones too) stand
    // for the shift's.
    for (int weekday : {1, 6}) {
        t = fourSlotTimes(&s, day, weekday);
        EXPECT_EQ(t.on[0], 480) << weekday;
        EXPECT_EQ(t.off[0], 720) << weekday;
    }
    EXPECT_FALSE(judgesPunches(fourSlotTimes(&s, DayTimes{}, 1)));
    // A day without a schedule row works the shift's own periods.
    t = fourSlotTimes(&s, std::nullopt, 1);
    EXPECT_EQ(t.on, (std::array<int, 5>{420, 780, 0, 0, 1080}));
    EXPECT_EQ(t.off, (std::array<int, 5>{660, 1020, 0, 0, 1470}));
    EXPECT_TRUE(judgesPunches(t));

    // Without a shift: no name, no window, no period 5, nothing judged.
    t = fourSlotTimes(nullptr, day, 0);
    EXPECT_TRUE(t.shiftName.isEmpty());
    EXPECT_EQ(t.window, 0);
    EXPECT_EQ(t.on, (std::array<int, 5>{480, 0, 1440, 0, 0}));
    EXPECT_FALSE(judgesPunches(t));
}

// ---------------------------------------------------------------------------------------------------
// Punches of a day in turn through the import

class FourSlotImport : public ::testing::Test {
protected:
    void SetUp() override {
        Shift day = test::shift("01", "白班", "A", 8, 2, {});
        day.zdsj = 60;
        day.zxsj = 5;
        lookups.addShift(day);
        lookups.addShift(test::shift("02", "倒班夜", "B", 8, 2, {}));
        staff.rylsh = "000001";
        staff.bcbh = "01";
        staff.dkcs = 2;
        staff.lgbz = "1";
        lookups.addStaff(staff);
        lookups.setDayTimes("000001", "20240306", {"0800", "1700", "", "", "", "", "", ""});
        lookups.setDayTimes("000002", "20240306", {"2000", "0600", "", "", "", "", "", ""});
        Staff night = staff;
        night.rylsh = "000002";
        night.bcbh = "02";
        lookups.addStaff(night);
        run.emplace(lookups, ImportRun{"20240401", "10:00:00", "王五"}, imports::fixedDay());
        run->seed(staff, "20240306");
        run->seed(night, "20240306");
    }
    void place(const char* rylsh, std::initializer_list<const char*> times) {
        for (const char* t : times) {
            Punch p;
            p.rylsh = rylsh;
            p.skrq = "20240306";
            p.sksj = t;
            run->place(p);
        }
    }
    QString row(const char* rylsh) { return test::slotsText(*run->row(rylsh, "20240306")); }

    MemoryLookups lookups;
    Staff staff;
    std::optional<PunchImport> run;
};

TEST_F(FourSlotImport, TheFirstPunchAroundTheStartOpensTheDayAndEachLateMinuteCountsOnce) {
    // The same late line twice is one punch; a later punch near the start is a stray beside it.
    place("000001", {"08:10:00", "08:10:00"});
    EXPECT_EQ(row("000001"), QStringLiteral("1:08:10:00 迟到, cd=1/10 zt=0/0"));
    place("000001", {"08:20:00", "16:50:00"});
    EXPECT_EQ(row("000001"), QStringLiteral("1:08:10:00 迟到, 2:16:50:00 早退, 3:08:20:00, cd=1/10 zt=1/10"));
    // An earlier punch within the window opens the day on time, and the late count goes with it.
    place("000001", {"07:58:00"});
    EXPECT_EQ(row("000001"),
              QStringLiteral("1:07:58:00 正常上班, 2:16:50:00 早退, 3:08:10:00, 4:08:20:00, cd=0/0 zt=1/10"));
}

TEST_F(FourSlotImport, ANightAcrossMidnightAndPunchesWithoutARow) {
    place("000002", {"20:12:00", "05:58:00"});
    EXPECT_EQ(row("000002"), QStringLiteral("1:20:12:00 迟到, 2:05:58:00 正常下班, cd=1/12 zt=0/0"));
    // A serial with no row of the day, and none at all, change nothing.
    place("000003", {"08:00:00"});
    place("", {"08:00:00"});
    EXPECT_EQ(run->rows().size(), 2u);
    // The day before is never written.
    EXPECT_EQ(run->row("000002", "20240305"), nullptr);
}

TEST_F(FourSlotImport, TheEdgeOfARegisteredItemIsATimeAPunchEndsOrStartsAPeriodAt) {
    // 08:00-17:00 with a punch window of an hour: 15:00 and 09:58 lie near no scheduled time.
    struct Case {
        const char* name;
        Registration item;
        std::initializer_list<const char*> punches;
        const char* expected;
    };
    const Case cases[] = {
        {"事假 15:00-17:00 ends the day at 15:00",
         {"09", "20240306", "15:00:00", "20240306", "17:00:00"},
         {"07:58:00", "15:00:00"},
         "1:07:58:00 正常上班, 2:15:00:00 正常下班, cd=0/0 zt=0/0"},
        {"病假 08:00-10:00 starts it at 10:00, late after it",
         {"10", "20240306", "08:00:00", "20240306", "10:00:00"},
         {"10:12:00", "17:00:00"},
         "1:10:12:00 迟到, 2:17:00:00 正常下班, cd=1/12 zt=0/0"},
        {"a punch nearer the scheduled time is judged by it",
         {"10", "20240306", "08:00:00", "20240306", "10:00:00"},
         {"07:58:00"},
         "1:07:58:00 正常上班, cd=0/0 zt=0/0"},
        {"an item's start on an earlier day is no edge of this one: 15:00 is early, beyond the window too",
         {"09", "20240305", "15:00:00", "20240306", "17:00:00"},
         {"07:58:00", "15:00:00"},
         "1:07:58:00 正常上班, 2:15:00:00 早退, cd=0/0 zt=1/120"},
        // Nearer the leave's start than the day's start, the first punch took the close; the punch at the
        // end takes it from it, and the first opens the day late, as it lies within the window of the start.
        {"a close of a day never opened given to a later close opens the day",
         {"09", "20240306", "09:00:00", "20240306", "17:00:00"},
         {"08:35:00", "16:58:00"},
         "1:08:35:00 迟到, 2:16:58:00 正常下班, cd=1/35 zt=0/0"},
    };
    for (const Case& c : cases) {
        MemoryLookups own = lookups;
        own.addRegistration("000001", c.item);
        run.emplace(own, ImportRun{"20240401", "10:00:00", "王五"}, imports::fixedDay());
        run->seed(staff, "20240306");
        place("000001", c.punches);
        EXPECT_EQ(row("000001"), QString::fromUtf8(c.expected)) << c.name;
    }
}

}  // namespace

namespace {

// The import has four slots; the judgement of the day in the same step places every punch the row holds,
// those beyond the four too.
TEST(FourSlotTextImport, ADayOnTheScheduledShiftOfAStaffRecordNamingNoneKeepsEveryPunch) {
    MemoryLookups lookups;
    Shift three =
        test::shift("01", "三班两时", "A", 360, 6, {"0700", "0900", "1100", "1300", "1500", "1700"});
    three.zdsj = 120;
    lookups.addShift(three);
    Staff staff;
    staff.rylsh = "000001";
    staff.bcbh = "99";
    staff.lgbz = "1";
    lookups.addStaff(staff);
    lookups.setSchedule("000001", "20240306", "A");
    PunchImport run(lookups, ImportRun{"20240401", "10:00:00", "王五"}, imports::fixedDay());
    run.seed(staff, "20240306");
    for (const char* t : {"04:58:00", "07:00:00", "09:00:00", "11:00:00", "13:00:00", "15:00:00"}) {
        Punch p;
        p.rylsh = "000001";
        p.skrq = "20240306";
        p.sksj = t;
        run.place(p);
    }
    DailyRow r = *run.row("000001", "20240306");
    judgeImportedRow(profiles::kqrb1(), r.v, lookups);
    // 04:58 before the window of 07:00 is a stray; 15:00 opens the third period, never closed.
    EXPECT_EQ(test::slotsText(r),
              QStringLiteral("1:07:00:00 正常上班, 2:09:00:00 正常下班, 3:11:00:00 正常上班, "
                             "4:13:00:00 正常下班, 5:15:00:00 旷工, 7:04:58:00, cd=0/0 zt=0/0"));
}

TEST(FourSlotTextImport, ARestShiftsDayOfSevenPunchesKeepsEveryOne) {
    MemoryLookups lookups;
    lookups.addShift(test::shift("01", "白班", "A", 480, 2, {"0800", "1700"}, 0, 60));
    lookups.addShift(test::shift("02", "休息班", "B", 480, 4, {"0900", "1300", "1400", "1800"}));
    Staff staff;
    staff.rylsh = "000001";
    staff.bcbh = "01";
    staff.dkcs = 2;
    staff.lgbz = "1";
    lookups.addStaff(staff);
    lookups.setSchedule("000001", "20240306", "B");
    PunchImport run(lookups, ImportRun{"20240401", "10:00:00", "王五"}, imports::fixedDay());
    run.seed(staff, "20240306");
    for (const char* t :
         {"07:10:00", "08:58:00", "13:01:00", "13:59:00", "18:02:00", "18:30:00", "20:30:00"}) {
        Punch p;
        p.rylsh = "000001";
        p.skrq = "20240306";
        p.sksj = t;
        run.place(p);
    }
    DailyRow r = *run.row("000001", "20240306");
    judgeImportedRow(profiles::kqrb1(), r.v, lookups);
    // Placed by the rest shift's periods: 07:10 a stray, 18:30-20:30 work after work, all of it overtime.
    EXPECT_EQ(test::slotsText(r),
              QStringLiteral("1:08:58:00 周六日加班, 2:13:01:00 周六日加班, 3:13:59:00 周六日加班, "
                             "4:18:02:00 周六日加班, 5:18:30:00 周六日加班, 6:20:30:00 周六日加班, "
                             "7:07:10:00, cd=0/0 zt=0/0"));
}

}  // namespace
