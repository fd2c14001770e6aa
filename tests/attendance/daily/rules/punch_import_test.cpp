#include "attendance/daily/rules/punch_import.h"
#include "attendance/daily/rules/row_judgement.h"
#include "runtime/core/clock.h"
#include "rules_fixture.h"

#include <QRegularExpression>
#include <optional>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

/// Punches of staff member 000001 in March 2024 against the day shift 01 (08:00 to 17:00, a punch window
/// of 30 minutes, 5 minutes allowed late and early, two swipes a day).
class PunchImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Shift day = test::shift("01", "白班", "A", 8, 2, {"0800", "1700"});
        day.zdsj = 30;
        lookups.addShift(day);
        Shift night = test::shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
        night.zdsj = 30;
        night.ztsj = 10;
        night.zxsj = 5;
        lookups.addShift(night);
        staff.rylsh = "000001";
        staff.ygbh = "0001";
        staff.ygxm = "张三";
        staff.gsbh = "01";
        staff.bmbh = "0101";
        staff.bcbh = "01";
        staff.dkcs = 2;
        staff.kqbz = "上下班";
        staff.lgbz = "1";
        lookups.addStaff(staff);
        restart();
    }
    /// A new run over the same lookups.
    void restart(const ImportRule& rule = imports::kqrb()) {
        run.emplace(lookups, ImportRun{"20240401", "10:00:00", "王五"}, rule);
    }
    Punch punch(const char* day, const char* time, const char* shift = "01") const {
        Punch p;
        p.rylsh = "000001";
        p.skrq = day;
        p.sksj = time;
        p.ygbh = "0001";
        p.ygxm = "张三";
        p.gsbh = "01";
        p.bmbh = "0101";
        p.bcbh = shift;
        // The swipes a day of the punch's shift, as the punch was recorded with them; 2 without a record.
        const Shift* s = lookups.shift(QString::fromLatin1(shift));
        p.dkcs = s && !s->dkcs.isNull() ? s->dkcs : Value(2);
        p.kqfs = "上下班";
        return p;
    }
    /// Places punches of one day in turn.
    void place(const char* day, std::initializer_list<const char*> times, const char* shift = "01") {
        for (const char* t : times) run->place(punch(day, t, shift));
    }
    /// The ten slots of a day's row as "time verdict" pairs, the empty ones left out, and the counters.
    QString slotsOf(const char* day) {
        const DailyRow* r = run->row("000001", day);
        if (!r) return "no row";
        return test::slotsText(*r);
    }
    void seedDays(std::initializer_list<const char*> days) {
        for (const char* d : days) run->seed(staff, d);
    }
    /// A row of two swipes an earlier import left on a day of shift `bcbh`, slot 1 holding `started`.
    void earlierRow(const QString& day, const char* bcbh, const char* started) {
        DailyRow r;
        r[col::rylsh] = "000001";
        r[col::kqrq] = day;
        r[col::bcbh] = bcbh;
        r[col::skcs] = 2;
        r[col::time(1)] = started;
        for (int n = 2; n <= 10; ++n) r[col::time(n)] = QString();
        r[col::cd] = r[col::cdsj] = r[col::zt] = r[col::ztsj] = 0;
        run->addExisting(r);
    }

    MemoryLookups lookups;
    Staff staff;
    std::optional<PunchImport> run;
};

TEST_F(PunchImportTest, ASeededRowHoldsTheStaffMasterAndNothingPunched) {
    staff.dkcs = Value();
    run->seed(staff, "20120305");
    const DailyRow* r = run->row("000001", "20120305");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->fresh);
    EXPECT_EQ(r->str(col::kqxq), "1") << "5 March 2012 is a Monday";
    EXPECT_EQ(r->str(col::kqfs), "上下班");
    EXPECT_EQ(r->str(col::bcbh), "01");
    EXPECT_TRUE((*r)[col::skcs].isNull()) << "a staff member without swipes a day";
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ((*r)[col::time(n)], Value(QString())) << n;
        EXPECT_EQ((*r)[col::verdict(n)], Value(QString())) << n;
    }
    for (int c : {int(col::cqsj), int(col::cd), int(col::cdsj), int(col::zt), int(col::ztsj), int(col::jb),
                  col::jb + 1})
        EXPECT_EQ((*r)[c], Value(0)) << c;
    EXPECT_EQ((*r)[col::jb + 2], Value(QString()));
    EXPECT_EQ(r->str(col::czrq), "20240401");
    EXPECT_EQ(r->str(col::czsj), "10:00:00");
    EXPECT_EQ(r->str(col::czy), "王五");
    // A day seeded twice keeps one row.
    run->seed(staff, "20120305");
    EXPECT_EQ(run->rows().size(), 1u);
}

// The day's first punch around the start opens its period and the last closes it, each judged against
// the period's time; every other punch is a stray, shown after the period's slots in time order.
TEST_F(PunchImportTest, PunchesOpenAndCloseTheirDaysPeriodWithVerdictsAndTheStraysFollow) {
    struct Case {
        const char* name;
        const char* day;
        std::initializer_list<const char*> punches;
        const char* expected;
    };
    const Case cases[] = {
        {"on time",
         "20240306",
         {"08:00:00", "17:00:00"},
         "1:08:00:00 正常上班, 2:17:00:00 正常下班, cd=0/0 zt=0/0"},
        {"5 minutes late is allowed", "20240306", {"08:05:00"}, "1:08:05:00 正常上班, cd=0/0 zt=0/0"},
        {"6 minutes late count whole", "20240306", {"08:06:00"}, "1:08:06:00 迟到, cd=1/6 zt=0/0"},
        {"10 minutes early is on time", "20240306", {"07:50:00"}, "1:07:50:00 正常上班, cd=0/0 zt=0/0"},
        {"no lateness on a Saturday", "20240309", {"08:06:00"}, "1:08:06:00 正常上班, cd=0/0 zt=0/0"},
        {"early leave",
         "20240306",
         {"08:00:00", "16:40:00"},
         "1:08:00:00 正常上班, 2:16:40:00 早退, cd=0/0 zt=1/20"},
        {"the window's edge is judged", "20240306", {"08:30:00"}, "1:08:30:00 迟到, cd=1/30 zt=0/0"},
        {"beyond the window late by all its minutes",
         "20240306",
         {"08:31:00"},
         "1:08:31:00 迟到, cd=1/31 zt=0/0"},
        {"a repeat within 10 minutes is a stray after the period's slots, and the first counts",
         "20240306",
         {"08:06:00", "08:16:00"},
         "1:08:06:00 迟到, 3:08:16:00, cd=1/6 zt=0/0"},
        {"11 minutes later closes the period, early by the rest of the day",
         "20240306",
         {"08:00:00", "08:11:00"},
         "1:08:00:00 正常上班, 2:08:11:00 早退, cd=0/0 zt=1/529"},
        {"the first punch from the end closes, a return after it is a pair of its own, the last punch "
         "without a partner its second leaving swipe; those between are strays in time order",
         "20240306",
         {"08:00:00", "12:00:00", "13:00:00", "17:00:00", "18:00:00", "19:00:00", "20:00:00"},
         "1:08:00:00 正常上班, 2:17:00:00 正常下班, 3:18:00:00, 4:20:00:00, 5:12:00:00, 6:13:00:00, "
         "7:19:00:00, cd=0/0 zt=0/0"},
        {"a second leaving swipe after the end closes the day, the first a stray",
         "20240306",
         {"08:00:00", "16:40:00", "17:20:00"},
         "1:08:00:00 正常上班, 2:17:20:00 正常下班, 3:16:40:00, cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart();
        seedDays({c.day});
        place(c.day, c.punches);
        EXPECT_EQ(slotsOf(c.day), QString::fromUtf8(c.expected)) << c.name;
    }
}

// A day the schedule gives a shift is a working day whatever its weekday: its punches are late and early
// there as on a Monday, in the imports that mark Monday to Friday too (was none on a Saturday).
TEST_F(PunchImportTest, AScheduledSaturdayIsMarkedLateAsAWorkingDay) {
    lookups.setSchedule("000001", "20240309", "A");
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
        restart(*rule);
        seedDays({"20240309", "20240310"});
        place("20240309", {"08:06:00", "16:40:00"});
        place("20240310", {"08:06:00"});
        EXPECT_EQ(slotsOf("20240309"), "1:08:06:00 迟到, 2:16:40:00 早退, cd=1/6 zt=1/20") << rule->name;
    }
    // The unscheduled Sunday after it is no working day to the imports that mark Monday to Friday.
    restart(imports::kqrb());
    seedDays({"20240310"});
    place("20240310", {"08:06:00"});
    EXPECT_EQ(slotsOf("20240310"), "1:08:06:00 正常上班, cd=0/0 zt=0/0");
}

TEST_F(PunchImportTest, StraysBeyondTheTenthSlotStayInThePunchTableAlone) {
    // 08:00 opens and 18:00 closes; the strays fill slots 3 to 10 in time order, and 17:00 and 17:05 find
    // no slot left.
    seedDays({"20240306"});
    place("20240306", {"08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00", "13:00:00", "14:00:00",
                       "15:00:00", "16:00:00", "17:00:00", "18:00:00", "17:05:00"});
    EXPECT_EQ(slotsOf("20240306"),
              "1:08:00:00 正常上班, 2:18:00:00 正常下班, 3:09:00:00, 4:10:00:00, 5:11:00:00, 6:12:00:00, "
              "7:13:00:00, 8:14:00:00, 9:15:00:00, 10:16:00:00, cd=0/0 zt=0/0");
    EXPECT_EQ(run->rows().size(), 1u);
}

TEST_F(PunchImportTest, ARowHoldingOnlyItsClosingPunchTakesTheOpening) {
    DailyRow r;
    r[col::rylsh] = "000001";
    r[col::kqrq] = "20240306";
    r[col::time(2)] = "17:00:00";
    run->addExisting(r);
    place("20240306", {"08:00:00"});
    EXPECT_EQ(slotsOf("20240306"), "1:08:00:00 正常上班, 2:17:00:00 正常下班, cd=0/0 zt=0/0");
}

TEST_F(PunchImportTest, AnAfterMidnightCloseTheRowHoldsAndAPunchMinutesAfterItAreOnOneClock) {
    // The day closed at 00:05 by an earlier run; 00:12 closes it again, and 00:05, read back from the row
    // on the same clock, is a stray after it.
    earlierRow("20240305", "01", "08:00:00");
    run->row("000001", "20240305")->v[col::time(2)] = "00:05:00";
    seedDays({"20240306"});
    place("20240306", {"00:12:00"});
    EXPECT_EQ(slotsOf("20240305"), "1:08:00:00 正常上班, 2:00:12:00 正常下班, 3:00:05:00, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
}

TEST_F(PunchImportTest, ANightIsClosedUpToTheMidpointBeforeTheNextNightAndThePunchesAfterItAreTheNexts) {
    seedDays({"20240305", "20240306"});
    place("20240305", {"21:50:00"}, "07");
    place("20240306", {"05:40:00"}, "07");
    EXPECT_EQ(slotsOf("20240305"), "1:21:50:00 正常上班, 2:05:40:00 早退, cd=0/0 zt=1/20");
    // A later punch closes it again, and the early leave counts no more; the earlier close is a stray.
    place("20240306", {"06:05:00"}, "07");
    EXPECT_EQ(slotsOf("20240305"), "1:21:50:00 正常上班, 2:06:05:00 正常下班, 3:05:40:00, cd=0/0 zt=0/0");
    // The night takes the punches up to the midpoint between its end and the next night's start (14:00):
    // 06:05 and 13:59 after its close at 05:40 are a pair of work after work.
    place("20240306", {"13:59:00"}, "07");
    EXPECT_EQ(slotsOf("20240305"),
              "1:21:50:00 正常上班, 2:05:40:00 早退, 3:06:05:00, 4:13:59:00, cd=0/0 zt=1/20");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    // From it on they are the next night's: a stray long before its start, then its opening.
    place("20240306", {"14:00:00"}, "07");
    EXPECT_EQ(slotsOf("20240306"), "3:14:00:00, cd=0/0 zt=0/0");
    place("20240306", {"21:55:00"}, "07");
    EXPECT_EQ(slotsOf("20240306"), "1:21:55:00 正常上班, 3:14:00:00, cd=0/0 zt=0/0");
    EXPECT_EQ(run->row("000001", "20240306")->str(col::bcbh), "07");
}

// Past the midpoint before the next day's start, a night keeps what its end's punch window holds, up to
// the next day's opening: staying late never loses the close.
TEST_F(PunchImportTest, ANightKeepsAPunchWithinItsEndsWindowUpToTheNextDaysOpening) {
    Shift night = test::shift("17", "夜班", "N", 8, 2, {"2200", "0600"});
    night.zdsj = 120;
    lookups.addShift(night);
    restart();
    seedDays({"20240305", "20240306"});
    place("20240305", {"22:00:00"}, "17");
    // The midpoint between 06:00 and 08:00 is 07:00; the day shift opens at 07:30.
    place("20240306", {"07:29:00", "07:30:00", "17:00:00"});
    EXPECT_EQ(slotsOf("20240305"), "1:22:00:00 正常上班, 2:07:29:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "1:07:30:00 正常上班, 2:17:00:00 正常下班, cd=0/0 zt=0/0");
}

// Where the morning's punch window opens before the night's end's window begins, a punch between them is
// the morning's arrival, never the night's close; one within the night's end's window closes the night.
TEST_F(PunchImportTest, APunchBeforeTheNightsEndsWindowWithinTheMorningsOpensTheMorning) {
    Shift night = test::shift("17", "夜班", "N", 8, 2, {"2200", "0600"});
    night.zdsj = 30;
    lookups.addShift(night);
    Shift early = test::shift("18", "早班", "E", 8, 2, {"0700", "1500"});
    early.zdsj = 120;
    lookups.addShift(early);
    struct Case {
        const char* time;
        const char* night;    // the night's row afterwards
        const char* morning;  // the morning's row afterwards
    };
    const Case cases[] = {
        {"05:15:00", "1:22:00:00 正常上班, cd=0/0 zt=0/0",
         "1:05:15:00 正常上班, 2:15:00:00 正常下班, cd=0/0 zt=0/0"},
        {"05:50:00", "1:22:00:00 正常上班, 2:05:50:00 早退, cd=0/0 zt=1/10",
         "2:15:00:00 正常下班, cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        restart();
        seedDays({"20240305", "20240306"});
        place("20240305", {"22:00:00"}, "17");
        place("20240306", {c.time, "15:00:00"}, "18");
        EXPECT_EQ(slotsOf("20240305"), c.night);
        EXPECT_EQ(slotsOf("20240306"), c.morning);
    }
}

TEST_F(PunchImportTest, TheEarlyLeaveOfANightCountsOnASaturdayToo) {
    seedDays({"20240308", "20240309"});
    place("20240308", {"22:00:00"}, "07");
    place("20240309", {"05:40:00"}, "07");
    EXPECT_EQ(slotsOf("20240308"), "1:22:00:00 正常上班, 2:05:40:00 早退, cd=0/0 zt=1/20");
}

TEST_F(PunchImportTest, WithoutTheDayBeforesRowAPunchThatClosesItStaysInThePunchTableAlone) {
    seedDays({"20240306"});
    place("20240306", {"06:05:00"}, "07");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    EXPECT_FALSE(run->row("000001", "20240305"));
}

TEST_F(PunchImportTest, AnEarlyMorningPunchUpToTheMidpointBeforeTheMorningsStartClosesTheEveningBefore) {
    Shift evening = test::shift("09", "晚班", "J", 8, 2, {"1900", "0200"});
    evening.zdsj = 30;
    evening.ztsj = 10;
    lookups.addShift(evening);
    struct Case {
        const char* name;
        const char* started;  // slot 1 of the evening before
        const char* day;      // the morning's date
        const char* time;
        const char* evening;  // the evening's row afterwards
        const char* morning;  // the morning's row afterwards
    };
    // The evening placed again is judged whole: its opening, read from the row, takes its verdict too.
    const Case cases[] = {
        {"early on a Wednesday", "19:00:00", "20240306", "01:40:00",
         "1:19:00:00 正常上班, 2:01:40:00 早退, cd=0/0 zt=1/20", "cd=0/0 zt=0/0"},
        {"early on a Saturday is no early leave", "19:00:00", "20240309", "01:40:00",
         "1:19:00:00 正常上班, 2:01:40:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
        {"within the window", "19:00:00", "20240306", "02:25:00",
         "1:19:00:00 正常上班, 2:02:25:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
        // The evening takes its punches up to the midpoint between its end and the morning's start (05:00).
        {"beyond the window, up to the midpoint before the morning's start", "19:00:00", "20240306",
         "04:59:00", "1:19:00:00 正常上班, 2:04:59:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
        // From the midpoint on the punch is the morning's, a stray long before its start; the evening
        // stays as it was read.
        {"from the midpoint on", "19:00:00", "20240306", "05:00:00", "1:19:00:00, cd=0/0 zt=0/0",
         "3:05:00:00, cd=0/0 zt=0/0"},
        {"more than eight hours after its start, within the window of its end", "18:00:00", "20240306",
         "02:25:00", "1:18:00:00 正常上班, 2:02:25:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart();
        const QString before = datetext::date(datetext::toDate(c.day).addDays(-1));
        earlierRow(before, "09", c.started);
        seedDays({c.day});
        run->place(punch(c.day, c.time));
        EXPECT_EQ(slotsOf(before.toLatin1().constData()), QString::fromUtf8(c.evening)) << c.name;
        EXPECT_EQ(slotsOf(c.day), QString::fromUtf8(c.morning)) << c.name;
    }
}

TEST_F(PunchImportTest,
       ANightBeforeADayOfAnotherShiftIsClosedByTheMorningsPunchesUpToTheMidpointOfItsEndAndThatDaysStart) {
    // Friday's night 22:00-06:00 begun at 21:55 (8 hours and 7 minutes before the morning's punch); the
    // Saturday after it rests by the schedule, is a holiday on the night shift, or works the day shift.
    Shift rest = test::shift("08", "休息", "R", 8, 2, {});
    lookups.addShift(rest);
    lookups.holidays.insert("0309", QStringLiteral("节日"));
    struct Case {
        const char* name;
        const char* saturday;  // the schedule's code of the Saturday; empty: none
        const char* punchShift;
    };
    const Case cases[] = {
        {"a rest day by the schedule", "R", "01"},
        {"a day on the day shift", "A", "01"},
        {"a holiday on the night shift", "", "07"},
    };
    for (const Case& c : cases)
        for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
            const std::string name = std::string(rule->name) + ": " + c.name;
            lookups.setSchedule("000001", "20240308", "G");
            lookups.setSchedule("000001", "20240309", c.saturday);
            restart(*rule);
            seedDays({"20240308", "20240309"});
            place("20240308", {"21:55:00"}, "07");
            place("20240309", {"06:02:00"}, c.punchShift);
            EXPECT_EQ(slotsOf("20240308"), "1:21:55:00 正常上班, 2:06:02:00 正常下班, cd=0/0 zt=0/0") << name;
            EXPECT_EQ(slotsOf("20240309"), "cd=0/0 zt=0/0") << name;
            // A later punch closes the night again; the earlier close is kept as a stray.
            place("20240309", {"06:20:00"}, c.punchShift);
            EXPECT_EQ(slotsOf("20240308"),
                      "1:21:55:00 正常上班, 2:06:20:00 正常下班, 3:06:02:00, cd=0/0 zt=0/0")
                << name;
        }

    // A morning shift starting at the night's end: the night takes its punches up to the midpoint of its
    // end and the morning's start, both 06:00, so a punch after it opens the morning whether or not the
    // night was begun.
    Shift early = test::shift("12", "早班", "E", 8, 2, {"0600", "1400"});
    early.zdsj = 30;
    lookups.addShift(early);
    for (const bool begun : {true, false}) {
        lookups.setSchedule("000001", "20240308", "G");
        lookups.setSchedule("000001", "20240309", "E");
        restart();
        seedDays({"20240308", "20240309"});
        if (begun) place("20240308", {"21:55:00"}, "07");
        place("20240309", {"06:02:00"}, "12");
        EXPECT_EQ(slotsOf("20240308"), begun ? "1:21:55:00 正常上班, cd=0/0 zt=0/0" : "cd=0/0 zt=0/0");
        EXPECT_EQ(slotsOf("20240309"), "1:06:02:00 正常上班, cd=0/0 zt=0/0");
    }

    // The first day of a period: the night before it lies in a row read from the table, or, where the
    // window's rule makes it, in a row made for it; the standing window leaves the punch in the punch
    // table alone.
    for (const auto& [rule, saturday, friday] :
         {std::tuple{&imports::kqrb(), "cd=0/0 zt=0/0", "no row"},
          std::tuple{&imports::kqrb3(), "cd=0/0 zt=0/0", "2:06:02:00 正常下班, cd=0/0 zt=0/0"},
          std::tuple{&imports::kqrb2(), "cd=0/0 zt=0/0", "2:06:02:00 正常下班, cd=0/0 zt=0/0"}}) {
        lookups.setSchedule("000001", "20240308", "G");
        lookups.setSchedule("000001", "20240309", "R");
        restart(*rule);
        earlierRow("20240308", "07", "21:55:00");
        seedDays({"20240309"});
        place("20240309", {"06:02:00"});
        EXPECT_EQ(slotsOf("20240308"), "1:21:55:00 正常上班, 2:06:02:00 正常下班, cd=0/0 zt=0/0")
            << rule->name;
        restart(*rule);
        seedDays({"20240309"});
        place("20240309", {"06:02:00"});
        EXPECT_EQ(slotsOf("20240309"), QString::fromUtf8(saturday)) << rule->name;
        EXPECT_EQ(slotsOf("20240308"), QString::fromUtf8(friday)) << rule->name;
    }
}

TEST_F(PunchImportTest, AShiftEndingAtMidnightIsClosedByItsLastPunchUpToTheMidpointBeforeTheNextStart) {
    Shift evening = test::shift("10", "中班", "M", 8, 2, {"1600", "0000"});
    evening.zdsj = 30;
    lookups.addShift(evening);
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
        restart(*rule);
        seedDays({"20240304", "20240305", "20240306"});
        place("20240304", {"16:00:00"}, "10");
        place("20240305", {"00:05:00", "16:20:00"}, "10");
        place("20240306", {"00:05:00"}, "10");
        EXPECT_EQ(slotsOf("20240304"), "1:16:00:00 正常上班, 2:00:05:00 正常下班, cd=0/0 zt=0/0")
            << rule->name;
        EXPECT_EQ(slotsOf("20240305"), "1:16:20:00 迟到, 2:00:05:00 正常下班, cd=1/20 zt=0/0") << rule->name;
        EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0") << rule->name;
    }
    // Left before midnight the evening's end stays on its own day; a punch past the window after it closes
    // the evening again, the earlier close kept as a stray, and is no start of the next day's evening.
    restart();
    seedDays({"20240304", "20240305"});
    place("20240304", {"16:00:00", "23:50:00"}, "10");
    EXPECT_EQ(slotsOf("20240304"), "1:16:00:00 正常上班, 2:23:50:00 早退, cd=0/0 zt=1/10");
    place("20240305", {"00:31:00"}, "10");
    EXPECT_EQ(slotsOf("20240304"), "1:16:00:00 正常上班, 2:00:31:00 正常下班, 3:23:50:00, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240305"), "cd=0/0 zt=0/0");
    // Work after the day shift is the day's up to the midpoint between its end and the next day's start
    // (00:30): 17:00 closes the day and 20:00 and 00:29 are a pair after it, or without 00:29 the later
    // punch closes it, the earlier kept as a stray; from the midpoint on the punch is the next day's, a
    // stray long before its start.
    for (const auto& [after, before, next] :
         {std::tuple{"00:29:00",
                     "1:08:00:00 正常上班, 2:17:00:00 正常下班, 3:20:00:00, 4:00:29:00, cd=0/0 zt=0/0",
                     "cd=0/0 zt=0/0"},
          std::tuple{"00:30:00", "1:08:00:00 正常上班, 2:20:00:00 正常下班, 3:17:00:00, cd=0/0 zt=0/0",
                     "3:00:30:00, cd=0/0 zt=0/0"}}) {
        restart();
        seedDays({"20240304", "20240305"});
        place("20240304", {"08:00:00", "17:00:00", "20:00:00"});
        place("20240305", {after});
        EXPECT_EQ(slotsOf("20240304"), QString::fromUtf8(before)) << after;
        EXPECT_EQ(slotsOf("20240305"), QString::fromUtf8(next)) << after;
    }
}

TEST_F(PunchImportTest, AFourSwipeDaysWorkAfterWorkRunsPastMidnightARepeatOfItsEndAStray) {
    lookups.addShift(test::shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"}));
    // The day as read from the table: both periods punched, and a punch of the evening after them, which
    // the close after midnight makes a pair of work after work.
    DailyRow r;
    r[col::rylsh] = "000001";
    r[col::kqrq] = "20240305";
    r[col::bcbh] = "06";
    r[col::skcs] = 4;
    const char* times[] = {"08:00:00", "12:00:00", "13:00:00", "17:00:00", "22:00:00"};
    for (int n = 1; n <= 10; ++n) r[col::time(n)] = n <= 5 ? QString::fromLatin1(times[n - 1]) : QString();
    r[col::zt] = r[col::ztsj] = 0;
    run->addExisting(r);
    seedDays({"20240306"});
    place("20240306", {"00:20:00"});
    EXPECT_EQ(
        slotsOf("20240305"),
        "1:08:00:00 正常上班, 2:12:00:00 正常下班, 3:13:00:00 正常上班, 4:17:00:00 正常下班, 5:22:00:00, "
        "6:00:20:00, cd=0/0 zt=0/0");
    // Eight minutes later the pair's end moves on, and 00:20, read back after midnight, is a stray after it.
    place("20240306", {"00:28:00"});
    EXPECT_EQ(
        slotsOf("20240305"),
        "1:08:00:00 正常上班, 2:12:00:00 正常下班, 3:13:00:00 正常上班, 4:17:00:00 正常下班, 5:22:00:00, "
        "6:00:28:00, 7:00:20:00, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
}

// A punch before a period's punch window that lies nearer the beginning of the day's stretch than the
// period's start opens nothing; nor does it close the period, which has not begun: it is a stray, alone
// or beside others like it.
TEST_F(PunchImportTest, PunchesLongBeforeAPeriodsStartAreStraysNeverItsClose) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> punches;
        const char* expected;
    };
    const Case cases[] = {
        {"one", {"03:30:00"}, "3:03:30:00, cd=0/0 zt=0/0"},
        {"two", {"03:00:00", "03:30:00"}, "3:03:00:00, 4:03:30:00, cd=0/0 zt=0/0"},
        {"three, one repeating another: every one a stray",
         {"03:00:00", "03:08:00", "03:20:00"},
         "3:03:00:00, 4:03:08:00, 5:03:20:00, cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart();
        seedDays({"20240306"});
        place("20240306", c.punches);
        EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(PunchImportTest, TheShiftOfTheDayComesFromTheScheduleThePunchOrTheStaffMaster) {
    lookups.addShift(test::shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
    lookups.setSchedule("000001", "20240306", "B");
    seedDays({"20240306", "20240307", "20240308"});
    place("20240306", {"09:00:00"}, "01");
    EXPECT_EQ(run->row("000001", "20240306")->str(col::bcbh), "02") << "the schedule outweighs the punch";
    EXPECT_EQ(slotsOf("20240306"), "1:09:00:00 正常上班, cd=0/0 zt=0/0");
    place("20240307", {"09:00:00"}, "02");
    EXPECT_EQ(run->row("000001", "20240307")->str(col::bcbh), "02");
    place("20240308", {"08:00:00"}, "");
    EXPECT_EQ(run->row("000001", "20240308")->str(col::bcbh), "01") << "the staff master's";
    // Without any shift no slot is judged.
    staff.bcbh = Value();
    lookups.addStaff(staff);
    seedDays({"20240311"});
    place("20240311", {"08:00:00"}, "");
    EXPECT_EQ(slotsOf("20240311"), "1:08:00:00, cd=0/0 zt=0/0");
}

TEST_F(PunchImportTest, APunchWithoutARowMakesOneFromTheMasterAndThePunch) {
    place("20240306", {"08:00:00"}, "");
    const DailyRow* r = run->row("000001", "20240306");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->fresh);
    EXPECT_EQ(r->str(col::ygxm), "张三");
    EXPECT_EQ(r->str(col::kqxq), "3");
    EXPECT_EQ(slotsOf("20240306"), "1:08:00:00 正常上班, cd=0/0 zt=0/0");
    // A punch without a staff serial, or of a serial without a staff master row, makes nothing.
    Punch nobody = punch("20240306", "08:00:00");
    nobody.rylsh.clear();
    run->place(nobody);
    nobody.rylsh = "999999";
    run->place(nobody);
    EXPECT_EQ(run->rows().size(), 1u);
}

TEST_F(PunchImportTest, ARepeatedImportCountsALatePunchOnce) {
    // The row as an earlier import left it: late at 08:06.
    DailyRow r;
    r[col::rylsh] = "000001";
    r[col::kqrq] = "20240306";
    r[col::bcbh] = "01";
    r[col::time(1)] = "08:06:00";
    r[col::verdict(1)] = "迟到";
    r[col::cd] = 1;
    r[col::cdsj] = 6;
    r[col::zt] = r[col::ztsj] = 0;
    run->addExisting(r);
    place("20240306", {"08:06:00"});
    EXPECT_EQ(slotsOf("20240306"), "1:08:06:00 迟到, cd=1/6 zt=0/0");
}

TEST_F(PunchImportTest, EachWindowsRuleRepeatsAndMarksItsOwnWay) {
    struct Case {
        const char* name;
        const char* day;
        std::initializer_list<const char*> punches;
        const char* kqrb;
        const char* kqrb3;
        const char* kqrb2;
    };
    const Case cases[] = {
        // Ten minutes repeat the opening in the standing window; past the late grace the variants take the
        // punch as the close, early by the rest of the day.
        {"a punch ten minutes after a late one",
         "20240306",
         {"08:06:00", "08:16:00"},
         "1:08:06:00 迟到, 3:08:16:00, cd=1/6 zt=0/0",
         "1:08:06:00 迟到, 2:08:16:00 早退, cd=1/6 zt=1/524",
         "1:08:06:00 迟到, 2:08:16:00 早退, cd=1/6 zt=1/524"},
        {"a punch within the late grace of a late one repeats it, a stray, the first counting",
         "20240306",
         {"08:06:00", "08:10:00"},
         "1:08:06:00 迟到, 3:08:10:00, cd=1/6 zt=0/0",
         "1:08:06:00 迟到, 3:08:10:00, cd=1/6 zt=0/0",
         "1:08:06:00 迟到, 3:08:10:00, cd=1/6 zt=0/0"},
        {"late and early on a Saturday",
         "20240309",
         {"08:06:00", "16:40:00"},
         "1:08:06:00 正常上班, 2:16:40:00 正常下班, cd=0/0 zt=0/0",
         "1:08:06:00 正常上班, 2:16:40:00 正常下班, cd=0/0 zt=0/0",
         "1:08:06:00 迟到, 2:16:40:00 早退, cd=1/6 zt=1/20"},
    };
    for (const Case& c : cases) {
        for (const auto& [rule, expected] :
             {std::pair{&imports::kqrb(), c.kqrb}, std::pair{&imports::kqrb3(), c.kqrb3},
              std::pair{&imports::kqrb2(), c.kqrb2}}) {
            restart(*rule);
            seedDays({c.day});
            place(c.day, c.punches);
            EXPECT_EQ(slotsOf(c.day), QString::fromUtf8(expected)) << rule->name << ": " << c.name;
        }
    }
}

TEST_F(PunchImportTest, WithoutAShiftEveryPunchIsShownInTimeOrderButASecondOneOfTheSameMinute) {
    staff.bcbh = Value();
    lookups.addStaff(staff);
    restart(imports::kqrb3());
    seedDays({"20240306"});
    place("20240306", {"08:00:00", "08:00:30", "08:01:00"}, "");
    EXPECT_EQ(slotsOf("20240306"), "1:08:00:00, 2:08:01:00, cd=0/0 zt=0/0");
}

TEST_F(PunchImportTest, TheVariantsMakeLastNightsMissingRowForTheMorningPunch) {
    // The morning's punch was made on the night shift; the staff master holds the night shift too, or
    // still the day shift: either way the punch closes a night, 20 minutes early.
    for (const char* master : {"07", "01"})
        for (const ImportRule* rule : {&imports::kqrb3(), &imports::kqrb2()}) {
            const std::string name = std::string(rule->name) + ", the staff master's shift " + master;
            staff.bcbh = master;
            lookups.addStaff(staff);
            restart(*rule);
            seedDays({"20240306"});
            place("20240306", {"05:40:00"}, "07");
            const DailyRow* night = run->row("000001", "20240305");
            ASSERT_TRUE(night) << name;
            EXPECT_TRUE(night->fresh);
            EXPECT_EQ(night->str(col::kqxq), "2");
            EXPECT_EQ(slotsOf("20240305"), "2:05:40:00 早退, cd=0/0 zt=1/20") << name;
            EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0") << name;
            // A serial the staff master does not hold has no row to make: the punch stays in the punch table.
            Punch stranger = punch("20240306", "05:45:00", "07");
            stranger.rylsh = "999999";
            run->place(stranger);
            EXPECT_FALSE(run->row("999999", "20240305"));
        }
}

TEST_F(PunchImportTest, AnEveningOfTwoSwipesClosedEarlyOnASaturday) {
    Shift evening = test::shift("09", "晚班", "J", 8, 2, {"1900", "0200"});
    evening.zdsj = 30;
    evening.ztsj = 10;
    lookups.addShift(evening);
    // The evening is placed again whole: its opening, read from the row, is judged too.
    for (const auto& [rule, expected] :
         {std::pair{&imports::kqrb3(), "1:19:00:00 正常上班, 2:01:40:00 正常下班, cd=0/0 zt=0/0"},
          std::pair{&imports::kqrb2(), "1:19:00:00 正常上班, 2:01:40:00 早退, cd=0/0 zt=1/20"}}) {
        restart(*rule);
        earlierRow("20240308", "09", "19:00:00");
        seedDays({"20240309"});
        run->place(punch("20240309", "01:40:00"));
        EXPECT_EQ(slotsOf("20240308"), QString::fromUtf8(expected)) << rule->name;
    }
}

TEST_F(PunchImportTest, AnEmptySwipesCountIsNoCountNeverZero) {
    // The punch's count stands where the rule takes it; an empty one is the shift's, and a shift without
    // one leaves the day without a count.
    Shift none = test::shift("11", "白班", "N", 8, Value(), {"0800", "1700"});
    lookups.addShift(none);
    struct Case {
        const ImportRule* rule;
        Value punched;
        const char* shift;
        const char* skcs;  // "null" when empty
    };
    const Case cases[] = {
        {&imports::kqrb1(), 4, "01", "4"},          {&imports::kqrb1(), Value(), "01", "2"},
        {&imports::kqrb1(), Value(), "11", "null"}, {&imports::kqrb(), Value(), "01", "2"},
        {&imports::kqrb(), 4, "11", "null"},
    };
    for (const Case& c : cases) {
        restart(*c.rule);
        seedDays({"20240306"});
        Punch p = punch("20240306", "08:00:00", c.shift);
        p.dkcs = c.punched;
        run->place(p);
        const Value& skcs = (*run->row("000001", "20240306"))[col::skcs];
        EXPECT_EQ(skcs.isNull() ? QStringLiteral("null") : skcs.toString(), QString::fromLatin1(c.skcs))
            << c.rule->name << " " << c.shift << " " << c.punched.toString().toStdString();
    }
}

TEST_F(PunchImportTest, APunchBeforeANightsStartOpensItNeverClosesItAndThePunchesBeforeItAreStrays) {
    // 20:00-04:00 without late grace: in the variants' rules only a punch of the same minute repeats
    // another; the standing window's ten minutes repeat 18:30 by 18:31.
    Shift night = test::shift("13", "夜班", "N", 8, 2, {"2000", "0400"});
    night.zxsj = 0;
    lookups.addShift(night);
    struct Case {
        const char* name;
        std::initializer_list<const char*> punches;
        const char* kqrb;
        const char* variants;
    };
    const Case cases[] = {
        {"two punches before the window, then one within it",
         {"18:30:00", "18:31:00", "19:30:00"},
         "1:19:30:00 正常上班, 3:18:30:00, 4:18:31:00, cd=0/0 zt=0/0",
         "1:19:30:00 正常上班, 3:18:30:00, 4:18:31:00, cd=0/0 zt=0/0"},
        // Nearer the start than the beginning of the day's stretch, the later punch opens the night.
        {"minutes apart before the window",
         {"18:30:00", "18:45:00"},
         "1:18:45:00 正常上班, 3:18:30:00, cd=0/0 zt=0/0",
         "1:18:45:00 正常上班, 3:18:30:00, cd=0/0 zt=0/0"},
        {"a punch after the start closes the night, early",
         {"19:55:00", "23:00:00"},
         "1:19:55:00 正常上班, 2:23:00:00 早退, cd=0/0 zt=1/300",
         "1:19:55:00 正常上班, 2:23:00:00 早退, cd=0/0 zt=1/300"},
    };
    for (const Case& c : cases)
        for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
            restart(*rule);
            seedDays({"20240306"});
            place("20240306", c.punches, "13");
            EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(rule == &imports::kqrb() ? c.kqrb : c.variants))
                << rule->name << ": " << c.name;
        }
}

TEST_F(PunchImportTest, AMidnightCloseOfAnEveningWithoutASwipesCountClosesItOnce) {
    // 17:00-00:00 with the swipes a day left empty: its one period is two swipes. The evening's row as a
    // summary left it holds no count, or the 0 a judgement wrote for none.
    Shift evening = test::shift("15", "晚班", "E", 7, Value(), {"1700", "0000"});
    lookups.addShift(evening);
    for (const Value& skcs : {Value(), Value(0)})
        for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
            const std::string name = std::string(rule->name) + (skcs.isNull() ? " empty" : " 0");
            restart(*rule);
            DailyRow r;
            r[col::rylsh] = "000001";
            r[col::kqrq] = "20240305";
            r[col::bcbh] = "15";
            r[col::skcs] = skcs;
            r[col::time(1)] = "17:00:00";
            r[col::verdict(1)] = "正常上班";
            for (int n = 2; n <= 10; ++n) r[col::time(n)] = QString();
            r[col::cd] = r[col::cdsj] = r[col::zt] = r[col::ztsj] = 0;
            run->addExisting(r);
            seedDays({"20240306"});
            place("20240306", {"00:00:00", "17:00:00"}, "15");
            EXPECT_EQ(slotsOf("20240305"), "1:17:00:00 正常上班, 2:00:00:00 正常下班, cd=0/0 zt=0/0") << name;
            EXPECT_EQ(slotsOf("20240306"), "1:17:00:00 正常上班, cd=0/0 zt=0/0") << name;
        }
}

TEST_F(PunchImportTest,
       PunchesAfterMidnightCloseTheEveningBeforeTheLastOfThemItsCloseAndOpenNoEveningOfTheirDay) {
    Shift evening = test::shift("15", "晚班", "E", 7, 2, {"1700", "0000"});
    lookups.addShift(evening);
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3(), &imports::kqrb2()}) {
        restart(*rule);
        seedDays({"20240306", "20240307"});
        place("20240306", {"17:00:00"}, "15");
        place("20240307", {"00:00:00", "01:05:00", "17:00:00"}, "15");
        EXPECT_EQ(slotsOf("20240306"), "1:17:00:00 正常上班, 2:01:05:00 正常下班, 3:00:00:00, cd=0/0 zt=0/0")
            << rule->name;
        EXPECT_EQ(slotsOf("20240307"), "1:17:00:00 正常上班, cd=0/0 zt=0/0") << rule->name;
    }
}

}  // namespace

namespace {

// Generated weeks found these: each punch near a time of its day or of the night before lands in the row
// it belongs to, and a summary run again places it as before.
TEST_F(PunchImportTest,
       AnItemsTimesAJudgementShowedAsOnTimeAreNoPunchesAndTheCloseAfterMidnightStaysWithTheEvening) {
    Shift evening = test::shift("14", "晚班", "P", 8, 2, {"1600", "0000"});
    evening.zdsj = 30;
    lookups.addShift(evening);
    lookups.items.insert("09", "事假");
    lookups.addRegistration("000001", {"09", "20240305", "17:00:00", "20240305", "18:00:00"});
    // The evening judged without punches (the mode 不刷卡) shows its leave's times as on time. They are the
    // item's, no punches: nobody is late for the leave's start, the close after midnight is the evening's
    // one punch, never the next day's start, and a run again places it there once more.
    restart(imports::kqrb2());
    earlierRow("20240305", "14", "17:00:00");
    DailyRow judged = *run->row("000001", "20240305");
    judged[col::kqfs] = "不刷卡";
    judged[col::verdict(1)] = "正常上班";
    judged[col::time(2)] = "18:00:00";
    judged[col::verdict(2)] = "正常下班";
    restart(imports::kqrb2());
    run->addExisting(judged);
    seedDays({"20240306"});
    place("20240306", {"00:00:00", "15:58:00"}, "14");
    const char* placed = "2:00:00:00 正常下班, cd=0/0 zt=0/0";
    EXPECT_EQ(slotsOf("20240305"), placed);
    EXPECT_EQ(slotsOf("20240306"), "1:15:58:00 正常上班, cd=0/0 zt=0/0");
    judged = *run->row("000001", "20240305");
    judged.counted = {};
    restart(imports::kqrb2());
    run->addExisting(judged);
    seedDays({"20240306"});
    place("20240306", {"00:00:00", "15:58:00"}, "14");
    EXPECT_EQ(slotsOf("20240305"), placed);
    EXPECT_EQ(slotsOf("20240306"), "1:15:58:00 正常上班, cd=0/0 zt=0/0");
}

// The day before (07:00-20:00, a window of 120) reaches 02:00, but its row would read a time of 01:30 as
// its own morning, as near its start as its end: such a punch stays on its day, a stray before its opening,
// never a close the next morning past the day's reach (was 08:01 to 01:30, 8.5 hours of overtime).
TEST_F(PunchImportTest, AnEarlyPunchTheDayBeforesRowCannotHoldIsAStrayOfItsDayNeverItsNextMorningsClose) {
    Shift longDay = test::shift("02", "长白班", "B", 8, 2, {"0700", "2000"});
    longDay.zdsj = 120;
    lookups.addShift(longDay);
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb2(), &imports::kqrb3()}) {
        restart(*rule);
        earlierRow("20240306", "02", "07:00:00");
        seedDays({"20240307"});
        place("20240307", {"01:30:00", "08:01:00"});
        EXPECT_EQ(slotsOf("20240307"), "1:08:01:00 正常上班, 3:01:30:00, cd=0/0 zt=0/0") << rule->name;
        EXPECT_EQ(slotsOf("20240306"), "1:07:00:00, cd=0/0 zt=0/0") << rule->name;
    }
}

TEST_F(PunchImportTest, WhatGeneratedWeeksFound) {
    Shift evening = test::shift("14", "晚班", "P", 8, 2, {"1600", "0000"});
    lookups.addShift(evening);
    Shift split = test::shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"});
    lookups.addShift(split);
    // A midnight close that an earlier run wrote is the punch again, not another one. The evening's
    // punches before it are strays, 23:50 too.
    for (const auto& [rule, expected] :
         {std::pair{&imports::kqrb(),
                    "1:15:50:00 正常上班, 2:00:00:00 正常下班, 3:23:15:00, 4:23:50:00, cd=0/0 zt=0/0"},
          std::pair{&imports::kqrb2(),
                    "1:15:50:00 正常上班, 2:00:00:00 正常下班, 3:23:15:00, 4:23:50:00, cd=0/0 zt=0/0"}}) {
        restart(*rule);
        seedDays({"20240305", "20240306"});
        place("20240305", {"15:50:00", "23:15:00", "23:50:00"}, "14");
        place("20240306", {"00:00:00"}, "14");
        const QString once = slotsOf("20240305");
        EXPECT_EQ(once, QString::fromUtf8(expected)) << rule->name;
        DailyRow kept = *run->row("000001", "20240305");
        kept.counted = {};
        restart(*rule);
        run->addExisting(kept);
        seedDays({"20240306"});
        place("20240306", {"00:00:00"}, "14");
        EXPECT_EQ(slotsOf("20240305"), once) << rule->name;
        EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0") << rule->name;
    }
    // Punches after midnight close the evening before, the last of them its close and the others strays
    // beside its earlier close: they open no day of their own, so the next evening keeps its start and its
    // close, and a run again leaves the same slots.
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb2(), &imports::kqrb3()}) {
        // Placed once, then again over the row the first run left of the evening.
        for (int again = 0; again < 2; ++again) {
            std::optional<DailyRow> evening;
            if (again) evening = *run->row("000001", "20240303");
            restart(*rule);
            if (evening) {
                evening->counted = {};
                run->addExisting(*evening);
            } else {
                seedDays({"20240303"});
                place("20240303", {"15:29:00", "16:50:00"}, "14");
            }
            seedDays({"20240304", "20240305"});
            place("20240304", {"00:00:00", "00:25:00", "15:55:00"}, "14");
            place("20240305", {"00:00:00"}, "14");
            EXPECT_EQ(slotsOf("20240303"),
                      "1:15:29:00 正常上班, 2:00:25:00 正常下班, 3:16:50:00, 4:00:00:00, cd=0/0 zt=0/0")
                << rule->name << " run " << again + 1;
            EXPECT_EQ(slotsOf("20240304"), "1:15:55:00 正常上班, 2:00:00:00 正常下班, cd=0/0 zt=0/0")
                << rule->name << " run " << again + 1;
            EXPECT_EQ(slotsOf("20240305"), "cd=0/0 zt=0/0") << rule->name << " run " << again + 1;
        }
    }
    // On a day of the night shift, 00:00 ends the evening before, and is no late start of its own night.
    restart();
    seedDays({"20240305", "20240306"});
    place("20240305", {"15:48:00"}, "14");
    lookups.setSchedule("000001", "20240306", "G");
    place("20240306", {"00:00:00", "21:48:00"}, "07");
    EXPECT_EQ(slotsOf("20240305"), "1:15:48:00 正常上班, 2:00:00:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "1:21:48:00 正常上班, cd=0/0 zt=0/0");
    // A punch nearer a time of its own day than the end of the night before is its own day's, though it lies
    // within the night's window of its end.
    Shift wide = *lookups.shift("07");
    wide.zdsj = 120;
    lookups.addShift(wide);
    restart();
    seedDays({"20240305", "20240306"});
    place("20240305", {"21:48:00"}, "07");
    lookups.setSchedule("000001", "20240306", "A");
    place("20240306", {"05:50:00", "07:58:00"}, "01");
    EXPECT_EQ(slotsOf("20240305"), "1:21:48:00 正常上班, 2:05:50:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "1:07:58:00 正常上班, cd=0/0 zt=0/0");
    // The times a registered item filled in, beside words no punch is given, are no punches: the import
    // leaves them out, and the evening's close takes its slot, whichever order they were written in.
    restart(imports::kqrb2());
    lookups.items.insert("09", "事假");
    lookups.addRegistration("000001", {"09", "20240305", "17:00:00", "20240305", "18:00:00"});
    seedDays({"20240306"});
    DailyRow before = *run->row("000001", "20240306");
    before[col::kqrq] = "20240305";
    before[col::bcbh] = "14";
    before[col::time(1)] = "18:00:00";
    before[col::verdict(1)] = "旷工";
    before[col::time(2)] = "17:00:00";
    before[col::verdict(2)] = "旷工";
    restart(imports::kqrb2());
    run->addExisting(before);
    seedDays({"20240306"});
    place("20240306", {"00:00:00"}, "14");
    EXPECT_EQ(slotsOf("20240305"), "2:00:00:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    // After an evening to midnight, the day's punches are placed on its periods as the weekday's minutes
    // move them: 08:00 opens a Monday's 09:00 moved an hour earlier. The standing window judges the marks
    // against the times the shift writes, so 12:00 and 16:48 leave 60 and 72 minutes early.
    Shift moved = test::shift("16", "两段班", "M", 8, 4, {"0900", "1300", "1400", "1800"});
    moved.zdsj = 30;
    moved.xq[0] = 60;  // Monday
    for (int i = 0; i < 2; ++i) moved.szt[i] = moved.xzt[i] = "提前";
    lookups.addShift(moved);
    restart();
    seedDays({"20240303", "20240304"});
    place("20240303", {"15:48:00"}, "14");
    lookups.setSchedule("000001", "20240304", "M");
    Punch monday = punch("20240304", "", "16");
    monday.dkcs = 4;
    for (const char* t : {"00:00:00", "08:00:00", "12:00:00", "12:48:00", "16:48:00"}) {
        monday.sksj = t;
        run->place(monday);
    }
    EXPECT_EQ(slotsOf("20240303"), "1:15:48:00 正常上班, 2:00:00:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240304"),
              "1:08:00:00 正常上班, 2:12:00:00 早退, 3:12:48:00 正常上班, 4:16:48:00 早退, cd=0/0 zt=2/132");
    // A stray punch before the start's window, or two a minute apart, gives slot 1 to the punch within the
    // window that follows, and is shown after the period's slots, each of them; a row that holds that punch
    // already keeps it, the stray after it.
    Shift early = test::shift("17", "早班", "Q", 8, 2, {"0700", "1700"});
    early.zdsj = 30;
    early.zxsj = 0;
    lookups.addShift(early);
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb2(), &imports::kqrb3()}) {
        const std::pair<QStringList, const char*> days[] = {
            {{"06:29:00", "06:48:00", "17:00:00"}, "3:06:29:00"},
            {{"06:28:00", "06:29:00", "06:48:00", "17:00:00"}, "3:06:28:00, 4:06:29:00"}};
        for (const auto& [punches, strays] : days) {
            restart(*rule);
            seedDays({"20240307"});
            for (const QString& t : punches) run->place(punch("20240307", t.toLatin1().constData(), "17"));
            EXPECT_EQ(slotsOf("20240307"),
                      QStringLiteral("1:06:48:00 正常上班, 2:17:00:00 正常下班, %1, cd=0/0 zt=0/0")
                          .arg(QString::fromUtf8(strays)))
                << rule->name;
        }
        restart(*rule);
        seedDays({"20240307"});
        place("20240307", {"06:48:00"}, "17");
        DailyRow kept = *run->row("000001", "20240307");
        kept.counted = {};
        restart(*rule);
        run->addExisting(kept);
        place("20240307", {"06:29:00"}, "17");
        EXPECT_EQ(slotsOf("20240307"), "1:06:48:00 正常上班, 3:06:29:00, cd=0/0 zt=0/0") << rule->name;
    }
    // With no punch within the window after them, the one nearest the start opens the day, on time, and
    // the other is a stray.
    restart(imports::kqrb2());
    seedDays({"20240307"});
    place("20240307", {"06:28:00", "06:29:00", "17:00:00"}, "17");
    EXPECT_EQ(slotsOf("20240307"), "1:06:29:00 正常上班, 2:17:00:00 正常下班, 3:06:28:00, cd=0/0 zt=0/0");
    // A punch at its own day's start as the weekday's minutes move it is that day's, though it lies within
    // the window of the end of the night before: 08:00 opens a Monday's 09:00 moved an hour earlier, and
    // 06:00 stays the night's close.
    restart();
    seedDays({"20240303", "20240304"});
    lookups.setSchedule("000001", "20240303", "G");
    place("20240303", {"21:48:00"}, "07");
    for (const char* t : {"06:00:00", "08:00:00"}) {
        monday.sksj = t;
        run->place(monday);
    }
    EXPECT_EQ(slotsOf("20240303"), "1:21:48:00 正常上班, 2:06:00:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240304"), "1:08:00:00 正常上班, cd=0/0 zt=0/0");
    // A registered item's times the judgement wrote in their order into the slots of a day without punches
    // are no punches either: the evening's close after midnight takes the off-duty slot.
    restart(imports::kqrb2());
    before[col::time(1)] = "17:00:00";
    before[col::time(2)] = "18:00:00";
    run->addExisting(before);
    seedDays({"20240306"});
    place("20240306", {"00:00:00"}, "14");
    EXPECT_EQ(slotsOf("20240305"), "2:00:00:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
}

// The standing and third windows write no item's time into a slot: a lone night's start on a day off,
// which the judgement shows as 休息, is a punch though a leave starts at its time, and the close a later
// summary places beside it makes the pair, the stray before it kept.
TEST_F(PunchImportTest, ALonePunchAtALeavesStartOnADayOffStaysAPunchWhereTheWindowWritesNoItemsTimes) {
    Shift night = *lookups.shift("07");
    night.zdsj = 30;
    lookups.addShift(night);
    lookups.items.insert("09", "事假");
    lookups.addRegistration("000001", {"09", "20240601", "22:00:00", "20240601", "23:00:00"});
    for (const ImportRule* rule : {&imports::kqrb(), &imports::kqrb3()}) {
        restart(*rule);
        earlierRow("20240601", "07", "22:00:00");
        DailyRow judged = *run->row("000001", "20240601");
        judged.counted = {};
        judged[col::verdict(1)] = "休息";
        judged[col::verdict(2)] = "休息";
        judged[col::time(3)] = "21:28:00";
        restart(*rule);
        run->addExisting(judged);
        seedDays({"20240602"});
        place("20240602", {"06:00:00"}, "07");
        EXPECT_EQ(slotsOf("20240601"), "1:22:00:00 正常上班, 2:06:00:00 正常下班, 3:21:28:00, cd=0/0 zt=0/0")
            << rule->name;
        EXPECT_EQ(slotsOf("20240602"), "cd=0/0 zt=0/0") << rule->name;
    }
}

TEST_F(PunchImportTest,
       TheFixedWindowsSummaryClosesANightWhoseStartWasMissedAndAPunchAfterItsStartOpensItLate) {
    Shift split = test::shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"});
    lookups.addShift(split);
    // The staff member's own shift is the split one (four swipes); the night comes from the schedule.
    staff.bcbh = "06";
    staff.dkcs = 4;
    lookups.addStaff(staff);
    lookups.setSchedule("000001", "20240305", "G");
    restart(imports::kqrb1());
    seedDays({"20240305", "20240306"});
    Punch close = punch("20240306", "05:55:00", "06");
    close.dkcs = 4;
    run->place(close);
    // The night's end without its start: the close of the night's row, within the early grace of its end.
    EXPECT_EQ(slotsOf("20240305"), "2:05:55:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    // Judged, the row is the night's, with the night's swipes.
    const DailyRow& r = *run->row("000001", "20240305");
    const DayOutput o = judgeDay(
        profiles::kqrb1(),
        dayInputOf([&](const QString& column) { return r[int(dailyColumns().indexOf(column))]; }), lookups);
    EXPECT_EQ(o.bcbh, "07");
    EXPECT_EQ(o.skcs, 2);
    // 01:00 is no late start of a third period the split shift does not have: before the midpoint of the
    // night's end and the day's start, it is the night's, which it opens three hours late.
    Punch early = punch("20240306", "01:00:00", "06");
    early.dkcs = 4;
    run->place(early);
    EXPECT_EQ(slotsOf("20240305"), "1:01:00:00 迟到, 2:05:55:00 正常下班, cd=1/180 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
}

/// The import of the daily window on the fixed tables, which marks against the times the weekday's
/// minutes move. Shift 04: 08:00-12:00, 13:00-17:00 and 18:00-21:00 on six swipes, a punch window of 60
/// minutes, 5 minutes allowed late and 10 early.
class ScheduledPlacementTest : public PunchImportTest {
protected:
    void SetUp() override {
        PunchImportTest::SetUp();
        Shift three =
            test::shift("04", "三段班", "D", 8, 6, {"0800", "1200", "1300", "1700", "1800", "2100"});
        three.ztsj = 10;
        lookups.addShift(three);
        restart(imports::kqrb1());
    }
};

TEST_F(ScheduledPlacementTest, EachPunchTakesTheSlotOfTheTimeItLiesNear) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> punches;
        const char* expected;
    };
    const Case cases[] = {
        {"on time within the allowed minutes", {"08:05:00"}, "1:08:05:00 正常上班, cd=0/0 zt=0/0"},
        {"late past them, counted in full", {"08:06:00"}, "1:08:06:00 迟到, cd=1/6 zt=0/0"},
        {"a later punch within ten minutes repeats the opening, which counts, and is a stray",
         {"08:10:00", "08:20:00"},
         "1:08:10:00 迟到, 7:08:20:00, cd=1/10 zt=0/0"},
        {"early leave", {"08:00:00", "11:45:00"}, "1:08:00:00 正常上班, 2:11:45:00 早退, cd=0/0 zt=1/15"},
        {"leaving within the allowed minutes",
         {"08:00:00", "11:55:00"},
         "1:08:00:00 正常上班, 2:11:55:00 正常下班, cd=0/0 zt=0/0"},
        {"of two times near a punch the nearer takes it",
         {"08:00:00", "12:00:00", "12:55:00"},
         "1:08:00:00 正常上班, 2:12:00:00 正常下班, 3:12:55:00 正常上班, cd=0/0 zt=0/0"},
        {"a punch as near to both takes the lower slot",
         {"08:00:00", "12:30:00"},
         "1:08:00:00 正常上班, 2:12:30:00 正常下班, cd=0/0 zt=0/0"},
        {"nearer the morning's end again a later punch closes it, the earlier close a stray",
         {"08:00:00", "12:00:00", "12:20:00"},
         "1:08:00:00 正常上班, 2:12:20:00 正常下班, 7:12:00:00, cd=0/0 zt=0/0"},
        {"a first punch at noon ends the morning never opened",
         {"12:00:00"},
         "2:12:00:00 正常下班, cd=0/0 zt=0/0"},
        {"further morning punches are strays after the periods' slots",
         {"08:00:00", "12:00:00", "13:10:00", "08:10:00", "08:15:00"},
         "1:08:00:00 正常上班, 2:12:00:00 正常下班, 3:13:10:00 迟到, 7:08:10:00, 8:08:15:00, cd=1/10 zt=0/0"},
        {"the third period judged against its own times",
         {"08:00:00", "12:00:00", "13:10:00", "17:00:00", "18:10:00", "20:40:00"},
         "1:08:00:00 正常上班, 2:12:00:00 正常下班, 3:13:10:00 迟到, 4:17:00:00 正常下班, 5:18:10:00 迟到, "
         "6:20:40:00 早退, cd=2/20 zt=1/20"},
        {"its end without its start closes the period, early",
         {"08:00:00", "20:40:00"},
         "1:08:00:00 正常上班, 6:20:40:00 早退, cd=0/0 zt=1/20"},
        {"a punch midway through a period opens it, late", {"15:00:00"}, "3:15:00:00 迟到, cd=1/120 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart(imports::kqrb1());
        seedDays({"20240306"});
        place("20240306", c.punches, "04");
        EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(c.expected)) << c.name;
    }
    // Punched on two swipes a day, the three periods are one from 08:00 to 21:00.
    restart(imports::kqrb1());
    seedDays({"20240306"});
    for (const char* t : {"08:00:00", "12:00:00", "21:00:00"}) {
        Punch p = punch("20240306", t, "04");
        p.dkcs = 2;
        run->place(p);
    }
    EXPECT_EQ(slotsOf("20240306"), "1:08:00:00 正常上班, 2:21:00:00 正常下班, 3:12:00:00, cd=0/0 zt=0/0");
    // A shift number without its record gives no periods: the punches fill the slots in time order,
    // without verdicts.
    restart(imports::kqrb1());
    seedDays({"20240306"});
    place("20240306", {"08:00:00"}, "99");
    EXPECT_EQ(slotsOf("20240306"), "1:08:00:00, cd=0/0 zt=0/0");
}

TEST_F(ScheduledPlacementTest, TheWeekdaysMinutesMoveTheMarkedTimes) {
    Shift moved = test::shift("05", "周五班", "E", 8, 2, {"0800", "1200"});
    moved.ztsj = 10;
    moved.xq[4] = 30;  // Friday
    moved.xq[3] = -30;
    moved.szt[0] = "延后";
    moved.xzt[0] = " 提前 ";
    lookups.addShift(moved);
    for (const auto& [day, expected] :
         {std::pair{"20240308", "1:08:30:00 正常上班, 2:11:30:00 正常下班, cd=0/0 zt=0/0"},
          std::pair{"20240307", "1:08:30:00 迟到, 2:11:30:00 早退, cd=1/30 zt=1/30"}}) {
        restart(imports::kqrb1());
        seedDays({day});
        place(day, {"08:30:00", "11:30:00"}, "05");
        EXPECT_EQ(slotsOf(day), QString::fromUtf8(expected)) << day;
        EXPECT_EQ(run->row("000001", day)->str(col::bcbh), "05");
    }
}

TEST_F(ScheduledPlacementTest, OfTwoSwipesTheEndOfANightGoesToTheDayBefore) {
    Shift night = test::shift("06", "夜班", "F", 8, 2, {"2000", "0800"});
    night.ztsj = 10;
    lookups.addShift(night);
    struct Case {
        const char* morning;
        const char* dayBefore;
        const char* sameDay;
    };
    const Case cases[] = {
        {"07:10:00", "1:20:00:00 正常上班, 2:07:10:00 早退, cd=0/0 zt=1/50", "cd=0/0 zt=0/0"},
        {"09:00:00", "1:20:00:00 正常上班, 2:09:00:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
        // Past the window the punch still closes the night, up to the midpoint before the next night's start.
        {"09:01:00", "1:20:00:00 正常上班, 2:09:01:00 正常下班, cd=0/0 zt=0/0", "cd=0/0 zt=0/0"},
        {"19:55:00", "1:20:00:00 正常上班, cd=0/0 zt=0/0", "1:19:55:00 正常上班, cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart(imports::kqrb1());
        seedDays({"20240305", "20240306"});
        place("20240305", {"20:00:00"}, "06");
        place("20240306", {c.morning}, "06");
        EXPECT_EQ(slotsOf("20240305"), QString::fromUtf8(c.dayBefore)) << c.morning;
        EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(c.sameDay)) << c.morning;
    }
    // The day before's night is closed whatever the shift of the morning's own day, judged against the
    // night's times; so is a shift ending at midnight by its punch after it.
    Shift rest = test::shift("08", "休息", "R", 8, 2, {});
    lookups.addShift(rest);
    Shift evening = test::shift("10", "中班", "M", 8, 2, {"1600", "0000"});
    evening.ztsj = 10;
    lookups.addShift(evening);
    restart(imports::kqrb1());
    seedDays({"20240305", "20240306"});
    place("20240305", {"20:00:00"}, "06");
    place("20240306", {"07:55:00"}, "08");
    EXPECT_EQ(slotsOf("20240305"), "1:20:00:00 正常上班, 2:07:55:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(run->row("000001", "20240305")->str(col::bcbh), "06");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    restart(imports::kqrb1());
    seedDays({"20240304", "20240305", "20240306"});
    place("20240304", {"16:00:00"}, "10");
    place("20240305", {"00:05:00", "16:20:00"}, "10");
    place("20240306", {"00:05:00"}, "10");
    EXPECT_EQ(slotsOf("20240304"), "1:16:00:00 正常上班, 2:00:05:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240305"), "1:16:20:00 迟到, 2:00:05:00 正常下班, cd=1/20 zt=0/0");
    // The night takes its punches up to the midpoint of its end and the morning's start, both 08:00: the
    // morning's opening within its window comes before the night's end, so it bounds nothing, and 07:55
    // closes the night, begun or not.
    restart(imports::kqrb1());
    seedDays({"20240305", "20240306"});
    run->row("000001", "20240305")->v[col::bcbh] = "06";
    place("20240306", {"07:55:00"}, "01");
    EXPECT_EQ(slotsOf("20240305"), "2:07:55:00 正常下班, cd=0/0 zt=0/0");
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
    // Four swipes a day (the punch's) never move a punch; the row takes the punch's swipes.
    restart(imports::kqrb1());
    seedDays({"20240305", "20240306"});
    Punch four = punch("20240306", "07:10:00", "06");
    four.dkcs = 4;
    run->place(four);
    EXPECT_EQ(slotsOf("20240305"), "cd=0/0 zt=0/0");
    // At the midpoint of the night's end and its own day's start the punch is its own day's, whether the
    // night was begun or its opening slot holds only an item's time, which the judgement wrote.
    Shift early = test::shift("11", "早班", "E", 8, 2, {"0700", "1500"});
    early.zdsj = 30;
    lookups.addShift(early);
    lookups.items.insert("09", "事假");
    lookups.addRegistration("000001", {"09", "20240305", "22:00:00", "20240305", "23:00:00"});
    for (const bool punched : {true, false}) {
        restart(imports::kqrb1());
        seedDays({"20240305", "20240306"});
        DailyRow* night = run->row("000001", "20240305");
        night->v[col::bcbh] = "07";
        night->v[col::time(1)] = "22:00:00";
        night->v[col::verdict(1)] = punched ? "正常上班" : "旷工";
        lookups.setSchedule("000001", "20240306", "E");
        place("20240306", {"06:30:00"}, "11");
        EXPECT_EQ(slotsOf("20240305"),
                  punched ? "1:22:00:00 正常上班, cd=0/0 zt=0/0" : "1:22:00:00 旷工, cd=0/0 zt=0/0")
            << punched;
        EXPECT_EQ(slotsOf("20240306"), "1:06:30:00 正常上班, cd=0/0 zt=0/0") << punched;
    }
    // Without the night's row (the day before the period) the punch that closes it stays in the punch
    // table only.
    lookups.setSchedule("000001", "20240305", "F");
    lookups.setSchedule("000001", "20240306", "");
    restart(imports::kqrb1());
    seedDays({"20240306"});
    place("20240306", {"07:55:00"}, "06");
    EXPECT_FALSE(run->row("000001", "20240305"));
    EXPECT_EQ(slotsOf("20240306"), "cd=0/0 zt=0/0");
}

TEST_F(ScheduledPlacementTest, OfFourSwipesTheMidnightEndOfTheSecondPeriodGoesToTheDayBefore) {
    Shift split = test::shift("07", "两头班", "T", 8, 4, {"1500", "1900", "2000", "0000"});
    lookups.addShift(split);
    struct Case {
        std::initializer_list<const char*> evening;
        const char* morning;
        const char* dayBefore;
        const char* sameDay;
    };
    const Case cases[] = {
        {{"14:58:00", "19:01:00", "19:58:00"},
         "00:00:00",
         "1:14:58:00 正常上班, 2:19:01:00 正常下班, 3:19:58:00 正常上班, 4:00:00:00 正常下班, cd=0/0 zt=0/0",
         "cd=0/0 zt=0/0"},
        // A lone punch in the break just before the second period's start opens it, where a punch of that
        // period follows to close it; the first period is left with its opening alone.
        {{"14:58:00", "19:58:00"},
         "00:00:00",
         "1:14:58:00 正常上班, 3:19:58:00 正常上班, 4:00:00:00 正常下班, cd=0/0 zt=0/0",
         "cd=0/0 zt=0/0"},
        {{"14:58:00", "19:01:00", "19:58:00"},
         "00:20:00",
         "1:14:58:00 正常上班, 2:19:01:00 正常下班, 3:19:58:00 正常上班, 4:00:20:00 正常下班, cd=0/0 zt=0/0",
         "cd=0/0 zt=0/0"},
    };
    for (const Case& c : cases) {
        restart(imports::kqrb1());
        seedDays({"20240305", "20240306"});
        Punch p = punch("20240305", "", "07");
        p.dkcs = 4;
        for (const char* t : c.evening) {
            p.sksj = t;
            run->place(p);
        }
        p.skrq = "20240306";
        p.sksj = c.morning;
        run->place(p);
        EXPECT_EQ(slotsOf("20240305"), QString::fromUtf8(c.dayBefore)) << c.morning;
        EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(c.sameDay)) << c.morning;
    }
}

// The import places and marks a day's punches against its periods alone; judged, a punch is late or early
// against the edge of a registered leave over the period's start or end, or inside it beside the punch,
// never against registered overtime; a leave of several days covers the day whole.
TEST_F(ScheduledPlacementTest,
       TheImportMarksAgainstThePeriodsAndTheJudgementAgainstTheEdgeOfARegisteredItem) {
    Shift day = test::shift("02", "白班", "B", 8, 2, {"0800", "1700"});
    Shift split = test::shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"});
    for (Shift* s : {&day, &split}) {
        s->ztsj = 10;
        lookups.addShift(*s);
    }
    lookups.items.insert("09", "事假");
    lookups.items.insert("10", "病假");
    lookups.items.insert("11", "平日加班");
    Shift wide = test::shift("18", "两段班", "W", 8, 4, {"0800", "1200", "1300", "1700"});
    wide.zdsj = 120;
    wide.ztsj = 10;
    lookups.addShift(wide);
    Shift three =
        test::shift("19", "三班两时", "S", 360, 6, {"0900", "1100", "1300", "1500", "1700", "1900"});
    three.zdsj = 30;
    three.zxsj = 10;
    three.ztsj = 0;
    lookups.addShift(three);
    Shift threeWide =
        test::shift("20", "三班两时", "S", 360, 6, {"0800", "1000", "1200", "1400", "1600", "1800"});
    threeWide.ztsj = 5;
    lookups.addShift(threeWide);
    Shift threeEarly = threeWide;
    threeEarly.bcbh = "21";
    threeEarly.zdsj = 30;
    threeEarly.zxsj = 10;
    threeEarly.ztsj = 0;
    lookups.addShift(threeEarly);
    struct Case {
        const char* name;
        const char* shift;
        Registration item;
        std::initializer_list<const char*> punches;
        const char* imported;
        const char* judged;  // the late and early punches and minutes
    };
    const Case cases[] = {
        {"a leave to the end of the day: closed where it begins, never early",
         "02",
         {"09", "20240306", "15:00:00", "20240306", "17:00:00"},
         {"07:58:00", "15:00:00"},
         "1:07:58:00 正常上班, 2:15:00:00 早退, cd=0/0 zt=1/120",
         "cd=0/0 zt=0/0"},
        {"left before the leave begins: early by the minutes before it",
         "02",
         {"09", "20240306", "15:00:00", "20240306", "17:00:00"},
         {"07:58:00", "14:40:00"},
         "1:07:58:00 正常上班, 2:14:40:00 早退, cd=0/0 zt=1/140",
         "cd=0/0 zt=1/20"},
        {"a morning leave: opened where it ends, never late",
         "06",
         {"10", "20240306", "08:00:00", "20240306", "10:00:00"},
         {"09:58:00", "12:01:00", "12:58:00", "17:02:00"},
         "1:09:58:00 迟到, 2:12:01:00 正常下班, 3:12:58:00 正常上班, 4:17:02:00 正常下班, cd=1/118 zt=0/0",
         "cd=0/0 zt=0/0"},
        {"late after the leave ends: by the minutes after it",
         "06",
         {"10", "20240306", "08:00:00", "20240306", "10:00:00"},
         {"10:20:00", "12:00:00"},
         "1:10:20:00 迟到, 2:12:00:00 正常下班, cd=1/140 zt=0/0",
         "cd=1/20 zt=0/0"},
        {"a leave from an earlier day to this one's end covers it whole",
         "02",
         {"09", "20240305", "15:00:00", "20240306", "17:00:00"},
         {"07:58:00", "15:00:00"},
         "1:07:58:00 正常上班, 2:15:00:00 早退, cd=0/0 zt=1/120",
         "cd=0/0 zt=0/0"},
        // The leave lies inside the pair, before the close: it excuses none of the minutes after it, and the
        // close, beyond the end's punch window, is no early leave: the minutes after it are absent.
        {"a leave to mid-morning inside the morning's pair",
         "06",
         {"09", "20240306", "08:00:00", "20240306", "09:00:00"},
         {"07:50:00", "09:05:00"},
         "1:07:50:00 正常上班, 2:09:05:00 早退, cd=0/0 zt=1/175",
         "cd=0/0 zt=0/0"},
        {"a punch at a leave's end inside the afternoon is a stray beside its opening and close",
         "06",
         {"09", "20240305", "10:00:00", "20240306", "14:00:00"},
         {"13:00:00", "14:02:00", "17:00:00"},
         "3:13:00:00 正常上班, 4:17:00:00 正常下班, 5:14:02:00, cd=0/0 zt=0/0",
         "cd=0/0 zt=0/0"},
        // Registered overtime excuses no minute of the period: the punch is late against its start.
        {"overtime registered over the start is no edge",
         "02",
         {"11", "20240306", "08:00:00", "20240306", "09:00:00"},
         {"08:59:00", "17:00:00"},
         "1:08:59:00 迟到, 2:17:00:00 正常下班, cd=1/59 zt=0/0",
         "cd=1/59 zt=0/0"},
        {"the afternoon opened late before a leave to its end: late by all its minutes, closed on time",
         "18",
         {"09", "20240306", "15:00:00", "20240306", "17:00:00"},
         {"14:01:00", "16:50:00"},
         "3:14:01:00 迟到, 4:16:50:00 正常下班, cd=1/61 zt=0/0",
         "cd=1/61 zt=0/0"},
        {"a punch inside the third period after its opening is a stray",
         "19",
         {"09", "20240305", "09:00:00", "20240306", "18:00:00"},
         {"11:00:00", "13:00:00", "15:00:00", "17:00:00", "17:50:00", "19:00:00"},
         "2:11:00:00 正常下班, 3:13:00:00 正常上班, 4:15:00:00 正常下班, 5:17:00:00 正常上班, "
         "6:19:00:00 正常下班, 7:17:50:00, cd=0/0 zt=0/0",
         "cd=0/0 zt=0/0"},
        // A lone punch in a break, with punches after it, opens the next period.
        {"closes on a leave's end are early in the import, excused once judged",
         "21",
         {"09", "20240305", "16:00:00", "20240306", "17:00:00"},
         {"07:48:00", "10:00:00", "11:48:00", "13:48:00", "15:48:00", "17:00:00"},
         "1:07:48:00 正常上班, 2:10:00:00 正常下班, 3:11:48:00 正常上班, 4:13:48:00 早退, "
         "5:15:48:00 正常上班, 6:17:00:00 早退, cd=0/0 zt=2/72",
         "cd=0/0 zt=0/0"},
        // A leave of several days covers its first day from its start and its last to its end: the hour
        // before it is late, the minutes after it early.
        {"a punch on the start of a leave of several days opens the period late in the import",
         "20",
         {"09", "20240306", "09:00:00", "20240307", "10:00:00"},
         {"09:00:00", "09:48:00", "12:00:00", "13:48:00", "15:48:00", "18:00:00"},
         "1:09:00:00 迟到, 2:09:48:00 早退, 3:12:00:00 正常上班, 4:13:48:00 早退, 5:15:48:00 正常上班, "
         "6:18:00:00 正常下班, cd=1/60 zt=2/24",
         "cd=1/60 zt=0/0"},
        {"a lone punch in the break before the third period opens it",
         "20",
         {"09", "20240305", "16:00:00", "20240306", "17:00:00"},
         {"15:48:00", "17:01:00"},
         "5:15:48:00 正常上班, 6:17:01:00 早退, cd=0/0 zt=1/59",
         "cd=0/0 zt=1/59"},
    };
    for (const Case& c : cases) {
        MemoryLookups own = lookups;
        own.addRegistration("000001", c.item);
        run.emplace(own, ImportRun{"20240401", "10:00:00", "王五"}, imports::kqrb1());
        seedDays({"20240306"});
        place("20240306", c.punches, c.shift);
        EXPECT_EQ(slotsOf("20240306"), QString::fromUtf8(c.imported)) << c.name;
        const DailyRow& r = *run->row("000001", "20240306");
        const DayOutput o = judgeDay(
            profiles::kqrb1(),
            dayInputOf([&](const QString& column) { return r[int(dailyColumns().indexOf(column))]; }), own);
        EXPECT_EQ(QStringLiteral("cd=%1/%2 zt=%3/%4")
                      .arg(o.cd.value_or(0))
                      .arg(o.cdsj.value_or(Decimal()).normalized().toString())
                      .arg(o.zt.value_or(0))
                      .arg(o.ztsj.value_or(Decimal()).normalized().toString()),
                  QString::fromUtf8(c.judged))
            << c.name;
    }
    // A night's close placed again on a later run, a leave beginning inside the night, is the same punch
    // in the same slot: nothing moves to the further slots.
    Shift night = test::shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    night.zdsj = 30;
    night.ztsj = 10;
    MemoryLookups own = lookups;
    own.addShift(night);
    own.addRegistration("000001", {"09", "20240305", "23:00:00", "20240305", "00:00:00"});
    run.emplace(own, ImportRun{"20240401", "10:00:00", "王五"}, imports::kqrb1());
    seedDays({"20240305", "20240306"});
    place("20240305", {"22:00:00"}, "07");
    place("20240306", {"05:48:00"}, "07");
    const QString once = slotsOf("20240305");
    EXPECT_EQ(once, "1:22:00:00 正常上班, 2:05:48:00 早退, cd=0/0 zt=1/12");
    DailyRow kept = *run->row("000001", "20240305");
    kept.counted = {};
    run.emplace(own, ImportRun{"20240401", "10:00:00", "王五"}, imports::kqrb1());
    run->addExisting(kept);
    seedDays({"20240306"});
    place("20240306", {"05:48:00"}, "07");
    EXPECT_EQ(slotsOf("20240305"), once);
}

// A punch beside a leave inside a period: 考勤日报表维护(二) leaves a punch beyond the window of the
// scheduled time without a verdict, the fixed tables' import judges it against the leave's edge; each
// summary's row judged by its window books the same late and early punches, minutes and kinds.
TEST_F(PunchImportTest, TheSecondAndTheFixedSummaryJudgeAPunchBesideALeaveInsideAPeriodAlike) {
    Shift split = test::shift("06", "两段班", "F", 480, 4, {"0800", "1200", "1300", "1700"});
    split.zdsj = 60;
    split.zxsj = 10;
    Shift moved = split;  // 09:00-13:00 / 14:00-18:00 on Mondays
    moved.bcbh = "16";
    moved.zdsj = 120;
    moved.zxsj = 0;
    moved.ztsj = 10;
    moved.xq[0] = 60;
    for (int i = 0; i < 2; ++i) moved.szt[i] = moved.xzt[i] = "延后";
    Shift evening = test::shift("14", "晚班", "P", Value(), 2, {"1600", "0000"});
    evening.zdsj = 60;
    evening.ztsj = 0;
    struct Case {
        const char* name;
        const Shift* shift;
        Registration leave;
        std::initializer_list<const char*> punches;
        const char* second;
        const char* fixed;
    };
    const Case cases[] = {
        {"late after the leave's end, the hour before the leave absent",
         &split,
         {"09", "20240304", "09:00:00", "20240304", "11:00:00"},
         {"11:15:00", "11:50:00", "12:50:00", "16:50:00"},
         "cd=1/15 zt=2/20 cqsj=4 qj=1/2/事假 kg=1/1/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退",
         "cd=1/15 zt=2/20 cqsj=300 qj=1/120/事假 kg=1/60/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退"},
        {"so on a day the weekday's minutes move",
         &moved,
         {"09", "20240304", "10:00:00", "20240304", "11:00:00"},
         {"11:01:00", "12:50:00", "14:00:00", "18:00:00"},
         "cd=1/1 zt=0/0 cqsj=5.5 qj=1/1/事假 kg=1/1/旷工 jg1=迟到 jg2=正常下班 jg3=正常上班 jg4=正常下班",
         "cd=1/1 zt=0/0 cqsj=360 qj=1/60/事假 kg=1/60/旷工 jg1=迟到 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
        {"early before the leave's start, the evening after it absent",
         &evening,
         {"09", "20240304", "17:00:00", "20240304", "18:00:00"},
         {"15:50:00", "16:31:00"},
         "cd=0/0 zt=1/29 cqsj=0.5 qj=1/1/事假 kg=1/6/旷工 jg1=正常上班 jg2=早退",
         "cd=0/0 zt=1/29 cqsj=60 qj=1/60/事假 kg=1/360/旷工 jg1=正常上班 jg2=早退"},
    };
    for (const Case& c : cases) {
        MemoryLookups own = lookups;
        own.addShift(*c.shift);
        own.items.insert("09", "事假");
        own.addRegistration("000001", c.leave);
        Staff member = staff;
        member.bcbh = c.shift->bcbh;
        member.dkcs = c.shift->dkcs;
        own.addStaff(member);
        for (const auto& [rule, profile, expected] :
             {std::tuple{&imports::kqrb2(), &profiles::kqrb2(), c.second},
              std::tuple{&imports::kqrb1(), &profiles::kqrb1(), c.fixed}}) {
            PunchImport summary(own, ImportRun{"20240401", "10:00:00", "王五"}, *rule);
            summary.seed(member, "20240304");
            for (const char* t : c.punches) {
                Punch p = punch("20240304", t, c.shift->bcbh.toUtf8().constData());
                p.dkcs = c.shift->dkcs;
                summary.place(p);
            }
            const DailyRow& r = *summary.row("000001", "20240304");
            const DayInput in =
                dayInputOf([&](const QString& column) { return r[int(dailyColumns().indexOf(column))]; });
            const DayOutput o = judgeDay(*profile, in, own);
            const QString judged = QStringLiteral("cd=%1/%2 zt=%3/%4 ")
                                       .arg(o.cd.value_or(0))
                                       .arg(o.cdsj.value_or(Decimal()).normalized().toString())
                                       .arg(o.zt.value_or(0))
                                       .arg(o.ztsj.value_or(Decimal()).normalized().toString()) +
                                   test::describe(o, in).remove(QRegularExpression(" ?(cd|zt)=\\S+"));
            EXPECT_EQ(judged, QString::fromUtf8(expected)) << c.name << " " << rule->name;
        }
    }
}

}  // namespace
