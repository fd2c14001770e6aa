#include "attendance/daily/rules/day_judgement.h"
#include "day_cases.h"

#include <QTime>
#include <tuple>

using namespace pelmo;
using kqdaily::DayKind;
using kqdaily::DayOutput;
using test::Case;
using test::DaySetup;
using test::kCases;
using test::noPunchMode;

namespace {

const kqdaily::Profile& kqjg = kqdaily::profiles::kqjg();
const kqdaily::Profile& kqjgXk = kqdaily::profiles::kqjgXk();
const kqdaily::Profile& kqrb3 = kqdaily::profiles::kqrb3();
const kqdaily::Profile& kqrb2 = kqdaily::profiles::kqrb2();
const kqdaily::Profile& kqrb1 = kqdaily::profiles::kqrb1();
const kqdaily::Profile* const kProfiles[] = {&kqjg, &kqjgXk, &kqrb3, &kqrb2, &kqrb1};

class Judgement : public ::testing::TestWithParam<Case> {};

TEST_P(Judgement, OfEachProfile) {
    const Case& c = GetParam();
    for (const auto& [profile, expected] : test::columnsOf(c)) {
        DaySetup s;
        c.given(s);
        EXPECT_EQ(test::describe(kqdaily::judgeDay(*profile, s.row, s.lookups), s.row),
                  QString::fromUtf8(expected))
            << profile->name << ": " << c.name;
    }
}

/// The row as a judgement left it, to be judged again.
kqdaily::DayInput judgedRow(const kqdaily::DayInput& in, const DayOutput& o) {
    kqdaily::DayInput again = in;
    again.bcbh = o.bcbh;
    again.skcs = o.skcs;
    again.cd = o.cd;
    again.cdsj = o.cdsj;
    again.zt = o.zt;
    again.ztsj = o.ztsj;
    again.kqsj = o.kqsj;
    again.kqjg = o.kqjg;
    again.further = o.further;
    return again;
}

TEST_P(Judgement, JudgedAgainTheRowStaysAsItWas) {
    // A summary over rows it judged before, and a row confirmed in a form unchanged, judge it again.
    const Case& c = GetParam();
    for (const auto& [profile, expected] : test::columnsOf(c)) {
        DaySetup s;
        c.given(s);
        const DayOutput once = kqdaily::judgeDay(*profile, s.row, s.lookups);
        const kqdaily::DayInput row = judgedRow(s.row, once);
        EXPECT_EQ(test::describe(kqdaily::judgeDay(*profile, row, s.lookups), row), test::describe(once, row))
            << profile->name << ": " << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Days, Judgement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });

TEST(Judgement, TheAccountOfADayPlacesEachPairOnItsPeriodAndCountsWhatLiesOutside) {
    // The split shift of three periods, its middle period begun at 13:20 and an hour after its end worked.
    DaySetup s;
    test::threePeriods(s);
    s.punches({"09:00:00", "11:00:00", "13:20:00", "15:00:00", "17:00:00", "20:00:00"});
    for (const kqdaily::Profile* p : kProfiles) {
        const kqdaily::DayAccount a = kqdaily::judgeDay(*p, s.row, s.lookups).account;
        ASSERT_EQ(a.periods.size(), 3) << p->name;
        EXPECT_EQ(a.scheduled(), 360);
        EXPECT_EQ(a.worked, 120 + 100 + 180) << "each punch once";
        EXPECT_EQ(a.outside, 60);
        EXPECT_EQ(a.periods[1].late, 20);
        EXPECT_EQ(a.periods[1].worked, 100);
        for (const kqdaily::PeriodAccount& x : a.periods) EXPECT_EQ(x.missed, 0);
    }
    // A night's period runs past midnight; its pair is placed on it whole, and only what it worked past
    // the end lies outside: an arrival before the start is no work outside it.
    DaySetup night;
    test::nightShift(night);
    night.punches({"21:50:00", "06:10:00"});
    const kqdaily::DayAccount a = kqdaily::judgeDay(kqjgXk, night.row, night.lookups).account;
    ASSERT_EQ(a.periods.size(), 1);
    EXPECT_EQ(a.periods[0].from, 22 * 60);
    EXPECT_EQ(a.periods[0].to, 30 * 60);
    EXPECT_EQ(a.periods[0].worked, 480);
    EXPECT_EQ(a.outside, 10);
    // A pair in a later period's time whose own period was missed is that period's.
    DaySetup missed;
    test::threePeriods(missed);
    missed.punches({"09:00:00", "11:00:00", "17:00:00", "19:00:00"});
    const kqdaily::DayOutput o = kqdaily::judgeDay(kqrb2, missed.row, missed.lookups);
    EXPECT_EQ(o.account.periods[1].missed, 120);
    EXPECT_EQ(o.account.periods[2].worked, 120);
    EXPECT_EQ(o.kqsj[4], QStringLiteral("17:00:00"));
    EXPECT_EQ(o.kqsj[2], QString());
}

TEST(Judgement, TheSettingChoosesTheProfile) {
    EXPECT_EQ(&kqdaily::profileForSetting("1"), &kqjg);
    for (const char* other : {"0", "", "2", " 1"})
        EXPECT_EQ(&kqdaily::profileForSetting(other), &kqjgXk) << other;
}

/// A fully punched working day with a registration of the day from 09:00 for `minutes` of an item; or a
/// day of the no-punch mode, of a shift that includes no rest, so that it attends the full day.
DayOutput registered(const kqdaily::Profile& p, const char* item, int minutes, bool noPunches = false) {
    DaySetup s;
    if (noPunches) {
        noPunchMode(s);
        s.lookups.addShift(test::shift("01", "白班", "A", 8, 2, {"0800", "1700"}));
    } else {
        s.punches({"08:00:00", "17:00:00"});
    }
    const QString end = QTime(9, 0).addSecs(60 * minutes).toString("hh:mm:ss");
    s.registration("30", item, "20240304", "09:00:00", "20240304", end.toLatin1().constData());
    return kqdaily::judgeDay(p, s.row, s.lookups);
}

TEST(Judgement, RegisteredMinutesBecomeHoursByThirds) {
    // 09:00-17:00 runs over the hour of rest the shift includes at noon: 420 minutes of leave.
    const std::pair<int, const char*> cases[] = {{19, "0"}, {20, "0.5"}, {39, "0.5"},
                                                 {40, "1"}, {100, "2"},  {480, "7"}};
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk, &kqrb3, &kqrb2})
        for (const auto& [minutes, hours] : cases)
            EXPECT_EQ(registered(*p, "病假", minutes).qj.time.normalized().toString(), hours)
                << p->name << " " << minutes;
}

TEST(Judgement, OvertimeMinutesBecomeHoursByHalvesWithTenMinutesGranted) {
    const std::pair<int, const char*> cases[] = {{9, "0"}, {20, "0.5"}, {49, "0.5"}, {50, "1"}, {80, "1.5"}};
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk, &kqrb3})
        for (const auto& [minutes, hours] : cases)
            EXPECT_EQ(registered(*p, "平日加班", minutes, true).jb.time.normalized().toString(), hours)
                << p->name << " " << minutes;
}

TEST(Judgement, TheSecondWindowTurnsOvertimeIntoHoursByThirds) {
    const std::pair<int, const char*> cases[] = {{19, "0"}, {20, "0.5"}, {39, "0.5"}, {40, "1"}, {80, "1.5"}};
    for (const auto& [minutes, hours] : cases)
        EXPECT_EQ(registered(kqrb2, "平日加班", minutes, true).jb.time.normalized().toString(), hours)
            << minutes;
}

TEST(Judgement, AnItemCountsByTheWordsOfItsName) {
    // Overtime is tested first, so that no overtime item counts as leave; "休" comes before "假".
    const std::pair<const char*, DayKind DayOutput::*> items[] = {
        {"事假", &DayOutput::qj},     {"病假", &DayOutput::qj},       {"婚假", &DayOutput::qj},
        {"产假", &DayOutput::qj},     {"丧假", &DayOutput::qj},       {"工伤", &DayOutput::gs},
        {"年休", &DayOutput::xx},     {"补休", &DayOutput::xx},       {"休息", &DayOutput::xx},
        {"年休假", &DayOutput::xx},   {"停工", &DayOutput::tg},       {"旷工", &DayOutput::kg},
        {"平日加班", &DayOutput::jb}, {"周六日加班", &DayOutput::jb}, {"节假日加班", &DayOutput::jb},
        {"出差", &DayOutput::cc},
    };
    DayKind DayOutput::*const all[] = {&DayOutput::jb, &DayOutput::qj, &DayOutput::kg, &DayOutput::gs,
                                       &DayOutput::xx, &DayOutput::tg, &DayOutput::cc};
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk, &kqrb3, &kqrb2}) {
        for (const auto& [item, kind] : items) {
            const DayOutput o = registered(*p, item, 120, true);
            EXPECT_EQ((o.*kind), (DayKind{1, Decimal(2), QString::fromUtf8(item)})) << p->name << " " << item;
            for (DayKind DayOutput::*other : all) {
                if (other == kind) continue;
                EXPECT_EQ((o.*other).count, 0) << p->name << " " << item;
            }
        }
        for (const char* item : {"外出", "其它", "迟到"}) {
            const DayOutput o = registered(*p, item, 120, true);
            for (DayKind DayOutput::*kind : all) EXPECT_EQ((o.*kind).count, 0) << p->name << " " << item;
            EXPECT_EQ(o.kqjg[0], QStringLiteral("正常上班")) << "a verdict of the day stays";
        }
    }
    // A trip counts as the day's attendance, beside what was attended: a day judged without punches stays
    // the full day, a day nobody punched attends the trip's hours and is absent for the rest.
    EXPECT_EQ(registered(kqjgXk, "出差", 120, true).cqsj, Decimal(8));
    DaySetup away;
    away.punches({"", ""});
    away.registration("30", "出差", "20240304", "09:00:00", "20240304", "11:00:00");
    const DayOutput o = kqdaily::judgeDay(kqjgXk, away.row, away.lookups);
    EXPECT_EQ(o.cqsj, Decimal(2));
    EXPECT_EQ(o.cc.time, Decimal(2));
    EXPECT_EQ(o.kg.time, Decimal(6));
}

TEST(Judgement, TheFullAttendanceTimeIsHoursUpTo24ElseMinutes) {
    // A working day of the no-punch mode attends the full time, in hours to one place where it is
    // minutes: a day judged whole is never short.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {8, "8", "0"},     {Value(), "8", "0"}, {450, "7.5", "0"},
        {475, "7.9", "0"}, {25, "0.4", "0"},    {Decimal::fromString("7.99"), "7.99", "0"},
    };
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk}) {
        for (const auto& [qqsj, attended, absent] : cases) {
            DaySetup s;
            noPunchMode(s);
            s.lookups.addShift(test::shift("01", "白班", "A", qqsj, 2, {"0800", "1700"}));
            const DayOutput o = kqdaily::judgeDay(*p, s.row, s.lookups);
            EXPECT_EQ(o.cqsj.normalized().toString(), attended)
                << p->name << " " << qqsj.toString().toStdString();
            EXPECT_EQ(o.kg.time.normalized().toString(), absent)
                << p->name << " " << qqsj.toString().toStdString();
        }
    }
}

QString hours(const Decimal& d) { return d.normalized().toString(); }

TEST(VariantJudgement, LateAndEarlyMinutesCostStartedHalfHoursOfTheFullDay) {
    // Punched late and early within a punch window wide enough to hold them, on a shift of 08:00-16:00
    // without graces or rest.
    const std::tuple<int, int, const char*> cases[] = {{1, 0, "7.5"},   {30, 0, "7.5"}, {31, 0, "7"},
                                                       {61, 31, "5.5"}, {0, 45, "7"},   {420, 60, "0"}};
    for (const auto& [late, early, attended] : cases) {
        for (const kqdaily::Profile* p : {&kqrb3, &kqrb2}) {
            DaySetup s;
            kqdaily::Shift x = test::shift("01", "白班", "A", 8, 2, {"0800", "1600"});
            x.zdsj = 480;
            x.zxsj = 0;
            x.ztsj = 0;
            test::shiftOfDay(s, x);
            const QString on = QTime(8, 0).addSecs(60 * late).toString(QStringLiteral("hh:mm:ss"));
            const QString off = QTime(16, 0).addSecs(-60 * early).toString(QStringLiteral("hh:mm:ss"));
            s.punches({on.toLatin1().constData(), off.toLatin1().constData()});
            EXPECT_EQ(hours(kqdaily::judgeDay(*p, s.row, s.lookups).cqsj), attended)
                << p->name << " " << late << "/" << early;
        }
    }
}

TEST(VariantJudgement, TheFullAttendanceTimeReadsAsTheShiftWindowAsksForIt) {
    // Minutes, where up to 24 are hours, counted in whole hours: the full day of a day of the no-punch
    // mode, and the absence of a day of the 08:00 to 17:00 shift without punches.
    const std::tuple<Value, const char*, const char*> cases[] = {{480, "8", "8"},
                                                                 {8, "8", "8"},
                                                                 {Value(), "8", "8"},
                                                                 {450, "7", "7"},
                                                                 {500, "8", "8"},
                                                                 {600, "10", "9"},
                                                                 {Decimal::fromString("7.5"), "7", "7"}};
    for (const kqdaily::Profile* p : {&kqrb3, &kqrb2}) {
        for (const auto& [qqsj, attended, absent] : cases) {
            DaySetup s;
            test::shiftOfDay(s, test::shift("01", "白班", "A", qqsj, 2, {"0800", "1700"}));
            const DayOutput without = kqdaily::judgeDay(*p, s.row, s.lookups);
            EXPECT_EQ(hours(without.kg.time), absent) << p->name << " " << qqsj.toString().toStdString();
            noPunchMode(s);
            const DayOutput o = kqdaily::judgeDay(*p, s.row, s.lookups);
            EXPECT_EQ(hours(o.cqsj), attended) << p->name << " " << qqsj.toString().toStdString();
            EXPECT_EQ(o.kg.count, 0) << "a shortfall of a part hour is no absence";
        }
    }
    // The minute judgement keeps the minutes.
    for (const Value& qqsj : {Value(480), Value(8)}) {
        DaySetup s;
        noPunchMode(s);
        test::shiftOfDay(s, test::shift("01", "白班", "A", qqsj, 2, {"0800", "1700"}));
        EXPECT_EQ(hours(kqdaily::judgeDay(kqrb1, s.row, s.lookups).cqsj), "480");
    }
}

TEST(VariantJudgement, AllTheTimeWorkedOnADayOffIsItsOvertimeUncappedLessTheRestItsShiftIncludes) {
    // Whatever the full day: a holiday, an unscheduled weekend and a rest shift book every minute from the
    // opening to the close, but the rest the shift includes over noon, as a working day worked over it.
    struct Case {
        const char* name;
        std::function<void(DaySetup&)> given;
        const char* kqrb3;  // the day's overtime hours
        const char* kqrb2;
    };
    const Case cases[] = {
        {"a holiday worked from before the start to after the end (was 8 h, capped at the full day)",
         [](DaySetup& s) {
             test::holiday(s);
             s.punches({"07:30:00", "19:00:00"});
         },
         "10.5", "10.5"},
        {"a holiday's four swipes, each pair beyond its period (was 8 h, half a day each)",
         [](DaySetup& s) {
             test::holiday(s);
             test::twoPeriods(s);
             s.punches({"06:00:00", "12:30:00", "12:30:00", "20:00:00"});
         },
         "14", "14"},
        {"an unscheduled Saturday from nine to three loses the hour's rest its shift includes",
         [](DaySetup& s) {
             s.row.kqrq = "20240309";
             s.punches({"09:00:00", "15:00:00"});
         },
         "5", "5"},
        {"a Sunday morning keeps its hours",
         [](DaySetup& s) {
             s.row.kqrq = "20240310";
             s.punches({"09:00:00", "12:30:00"});
         },
         "3.5", "3.5"},
        {"a rest shift including no rest on a Wednesday keeps its noon hour (was 8 h)",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("09", "休息班", "R", 8, 2, {"0800", "1700"}));
             s.row.kqrq = "20240306";
             s.punches({"09:00:00", "18:00:00"});
         },
         "9", "9"},
    };
    for (const Case& c : cases) {
        for (const auto& [p, expected] : {std::pair{&kqrb3, c.kqrb3}, std::pair{&kqrb2, c.kqrb2}}) {
            DaySetup s;
            c.given(s);
            EXPECT_EQ(hours(kqdaily::judgeDay(*p, s.row, s.lookups).jb.time), expected)
                << p->name << ": " << c.name;
        }
    }
}

TEST(VariantJudgement, TheThirdWindowCountsTheTimeAfterWorkAsOvertime) {
    struct Case {
        const char* name;
        std::function<void(DaySetup&)> given;
        const char* overtime;  // hours and kind
    };
    const Case cases[] = {
        {"an hour and five minutes",
         [](DaySetup& s) {
             s.punches({"08:00:00", "18:05:00"});
         },
         "1/平日加班"},
        {"a quarter of an hour is too little",
         [](DaySetup& s) {
             s.punches({"08:00:00", "17:15:00"});
         },
         "0/"},
        {"leaving before the end is none",
         [](DaySetup& s) {
             s.punches({"08:00:00", "16:59:00"});
         },
         "0/"},
        {"a day short of its full hours, punched late, has none",
         [](DaySetup& s) {
             s.punches({"08:20:00", "19:00:00"});
         },
         "0/"},
        {"a four-swipe day counts from the end of its second period",
         [](DaySetup& s) {
             test::twoPeriods(s);
             s.punches({"08:00:00", "12:00:00", "13:00:00", "18:20:00"});
         },
         "1.5/平日加班"},
        {"a night ending at six, left at twenty to seven",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("07", "夜班", "G", 8, 2, {"2200", "0600"}));
             s.punches({"22:00:00", "06:40:00"});
         },
         "0.5/平日加班"},
        {"a period ending at half past midnight, left at twenty past one",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("11", "晚班", "L", 8, 2, {"1630", "0030"}));
             s.punches({"16:30:00", "01:20:00"});
         },
         "1/平日加班"},
        // 17:30 closes the afternoon and 18:30-21:00 is a pair of work after work: the hour out between
        // them is none of the overtime, the larger of the pair and the stay past the end.
        {"an evening's return after work is a pair of its own, the time out none of it",
         [](DaySetup& s) {
             test::twoPeriods(s);
             s.punches({"08:00:00", "12:00:00", "13:00:00", "17:30:00", "18:30:00", "21:00:00"});
         },
         "2.5/平日加班"},
        {"overtime registered for the evening is not counted twice",
         [](DaySetup& s) {
             s.punches({"08:00:00", "19:00:00"});
             s.registration("03", "平日加班", "20240304", "17:00:00", "20240304", "19:00:00");
         },
         "2/平日加班"},
        {"a night left ten minutes early is no overtime",
         [](DaySetup& s) {
             test::nightShift(s);
             test::leftEarly(s, "22:00:00", "05:50:00", 10);
         },
         "0/"},
        {"a night left at its end",
         [](DaySetup& s) {
             test::nightShift(s);
             s.punches({"22:00:00", "06:00:00"});
         },
         "0/"},
        {"a shift to midnight left two minutes early is no overtime",
         [](DaySetup& s) {
             test::toMidnight(s);
             test::leftEarly(s, "16:00:00", "23:58:00", 2);
         },
         "0/"},
        {"a shift to midnight left at midnight",
         [](DaySetup& s) {
             test::toMidnight(s);
             s.punches({"16:00:00", "00:00:00"});
         },
         "0/"},
        {"a shift to midnight left at ten past one",
         [](DaySetup& s) {
             test::toMidnight(s);
             s.punches({"16:00:00", "01:10:00"});
         },
         "1/平日加班"},
        {"a shift from half past midnight left a quarter of an hour early",
         [](DaySetup& s) {
             test::midnightShift(s);
             test::leftEarly(s, "00:30:00", "08:15:00", 15);
         },
         "0/"},
        {"a shift from half past midnight left an hour after its end",
         [](DaySetup& s) {
             test::midnightShift(s);
             s.punches({"00:25:00", "09:30:00"});
         },
         "1/平日加班"},
        {"a day without a shift has no end of work",
         [](DaySetup& s) {
             s.row.bcbh = QStringLiteral("99");
             kqdaily::Staff staff = *s.lookups.staff("000001");
             staff.bcbh = "99";
             s.lookups.addStaff(staff);
             s.punches({"08:00:00", "17:00:00"});
         },
         "0/"},
    };
    for (const Case& c : cases) {
        for (const kqdaily::Profile* p : kProfiles) {
            if (!p->overtimeAfterWork) continue;
            DaySetup s;
            c.given(s);
            const DayOutput o = kqdaily::judgeDay(*p, s.row, s.lookups);
            EXPECT_EQ(hours(o.jb.time) + u'/' + o.jb.word, QString::fromUtf8(c.overtime))
                << p->name << ": " << c.name;
            // The count goes with the hours.
            EXPECT_EQ(o.jb.count, o.jb.time > Decimal(0) ? 1 : 0) << p->name << ": " << c.name;
        }
        // The second window has no such rule.
        DaySetup v2;
        c.given(v2);
        if (v2.lookups.registration("000001", "20240304") || v2.row.kqsj[4]) continue;
        EXPECT_TRUE(kqdaily::judgeDay(kqrb2, v2.row, v2.lookups).jb.time.isZero()) << c.name;
    }
}

TEST(Judgement, LeaveAndAbsenceTogetherNeverExceedTheFullDay) {
    // A shift of ten hours' periods for an eight-hour day: the absence is the day. Two hours of leave
    // leave six of absence in every window, not the ten hours less the leave.
    const std::tuple<const kqdaily::Profile*, const char*, const char*> cases[] = {{&kqjg, "8", "6"},
                                                                                   {&kqjgXk, "8", "6"},
                                                                                   {&kqrb3, "8", "6"},
                                                                                   {&kqrb2, "8", "6"},
                                                                                   {&kqrb1, "480", "360"}};
    for (const auto& [p, absent, withLeave] : cases) {
        DaySetup s;
        test::shiftOfDay(s, test::shift("12", "长班", "M", 8, 2, {"0700", "1700"}));
        EXPECT_EQ(hours(kqdaily::judgeDay(*p, s.row, s.lookups).kg.time), absent) << p->name;
        s.registration("10", "病假", "20240304", "08:00:00", "20240304", "10:00:00");
        const DayOutput o = kqdaily::judgeDay(*p, s.row, s.lookups);
        EXPECT_EQ(hours(o.kg.time), withLeave) << p->name;
        EXPECT_EQ(hours(o.qj.time), p == &kqrb1 ? "120" : "2") << p->name;
    }
}

TEST(VariantJudgement, TheSecondWindowFillsAPairWithoutPunchesWithTheRegisteredTimes) {
    DaySetup s;
    test::twoPeriods(s);
    s.punches({"", "12:00:00"});
    s.verdicts({"", "正常下班"});
    s.registration("09", "事假", "20240304", "08:00:00", "20240304", "10:00:00");
    const DayOutput o = kqdaily::judgeDay(kqrb2, s.row, s.lookups);
    // The first pair holds a punch, whose pair stays as punched: its times are never the item's.
    EXPECT_EQ(o.kqsj[0], QString());
    EXPECT_EQ(o.kqsj[1], QStringLiteral("12:00:00")) << "a punch is never replaced";
    EXPECT_EQ(o.kqsj[2], QStringLiteral("08:00:00")) << "the item's times in their order";
    EXPECT_EQ(o.kqsj[3], QStringLiteral("10:00:00"));
    EXPECT_EQ(o.kqjg[1], QStringLiteral("正常下班"));
    // "00:00:00" stands for no time; the third window fills only the verdicts.
    DaySetup midnight;
    midnight.registration("09", "事假", "20240304", "00:00:00", "20240305", "00:00:00");
    const DayOutput m = kqdaily::judgeDay(kqrb2, midnight.row, midnight.lookups);
    EXPECT_EQ(m.kqsj[0], QString());
    EXPECT_EQ(m.kqsj[1], QString());
    EXPECT_EQ(kqdaily::judgeDay(kqrb3, s.row, s.lookups).kqsj[0], QString());
}

TEST(VariantJudgement, TheSecondWindowTakesTheStaffMastersShiftBeforeTheRows) {
    DaySetup s;
    s.lookups.addShift(test::shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
    s.row.bcbh = QStringLiteral("02");
    EXPECT_EQ(kqdaily::judgeDay(kqrb3, s.row, s.lookups).bcbh, "02");
    EXPECT_EQ(kqdaily::judgeDay(kqrb2, s.row, s.lookups).bcbh, "01");
    // The staff master without a shift leaves the day without one; a staff member the master does not
    // hold keeps the row's.
    kqdaily::Staff staff = *s.lookups.staff("000001");
    staff.bcbh = QString();
    s.lookups.addStaff(staff);
    EXPECT_EQ(kqdaily::judgeDay(kqrb2, s.row, s.lookups).bcbh, "");
    s.row.rylsh = "000009";
    EXPECT_EQ(kqdaily::judgeDay(kqrb2, s.row, s.lookups).bcbh, "02");
    // The schedule comes first in either.
    s.lookups.setSchedule("000009", "20240304", "A");
    EXPECT_EQ(kqdaily::judgeDay(kqrb2, s.row, s.lookups).bcbh, "01");
    EXPECT_TRUE(kqdaily::judgeDay(kqrb2, s.row, s.lookups).scheduled);
}

TEST(MinuteJudgement, KeepsTheRowsSwipesAndShiftAndCountsWholeMinutes) {
    struct Case {
        const char* name;
        std::function<void(DaySetup&)> given;
        const char* expected;
    };
    const Case cases[] = {
        // Nobody is late on a day off (was a holiday's 465 minutes of overtime): a working day under a leave
        // over part of the lateness shows the cut, the minutes after the leave beyond the late grace (5).
        {"late and early minutes are cut to whole minutes",
         [](DaySetup& s) {
             s.row.kqfs = QStringLiteral("上班");
             s.punches({"08:11:00"});
             s.verdicts({"迟到"});
             s.row.cdsj = Decimal::fromString("11.9");
             s.row.ztsj = Decimal::fromString("5.5");
             s.registration("09", "事假", "20240304", "08:00:00", "20240304", "08:05:00");
         },
         "cqsj=475 cd=null/6 qj=1/5/事假 jg1=迟到 jg2=正常下班"},
        {"a null swipe count is judged pair by pair and capped at the full day",
         [](DaySetup& s) {
             s.row.skcs.reset();
             s.punches({"08:00:00", "17:30:00"});
         },
         "cqsj=480 jg1=正常上班 jg2=正常下班"},
        // Placed once, the pair is the morning's; all its minutes are the Saturday's overtime, uncapped.
        {"a Saturday morning punched in the afternoon's slots (was 242, half of 485 minutes)",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("06", "两段班", "F", 485, 4, {"0800", "1200", "1300", "1700"}));
             s.row.skcs = 4;
             s.row.kqrq = "20240309";
             s.punches({"", "", "07:50:00", "12:40:00"});
         },
         "cqsj=0 jb=1/290/周六日加班 xx=1/240/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 "
         "sj1=07:50:00 sj2=12:40:00 sj3= sj4="},
        {"the schedule's shift comes with its swipes a day, its missing second period charged nothing",
         [](DaySetup& s) {
             s.lookups.addShift(test::shift("02", "短班", "B", 6, 4, {"0900", "1500"}));
             s.lookups.setSchedule("000001", "20240304", "B");
             s.punches({"08:00:00", "17:00:00"});
         },
         "bcbh=02 skcs=4 cqsj=360 jg1=正常上班 jg2=正常下班"},
        {"a row without a shift takes none from the staff master",
         [](DaySetup& s) {
             s.row.bcbh = QString();
             s.punches({"08:00:00", "17:00:00"});
         },
         // Nothing due, worked or missed: its punches read no word.
         "cqsj=0"},
        {"a registered stoppage takes its minutes off the absence",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("13", "早班", "N", 8, 2, {"0800", "1300"}));
             s.punches({"08:00:00", ""});
             s.verdicts({"正常上班"});
             s.registration("17", "停工", "20240304", "10:00:00", "20240304", "12:00:00");
         },
         "cqsj=180 kg=1/180/旷工 tg=1/120/停工 jg1=正常上班 jg2=旷工"},
        // The last hour of a 倒班 of 480 minutes with 60 included is its included overtime, on top of its
        // regular day of 420: left inside it, the punch is no early leave, and what of it was worked is
        // overtime.
        {"a rotating shift left where its included overtime begins attends its regular day",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("05", "倒班", "E", 8, 2, {"0800", "1600"}, 60));
             s.punches({"08:00:00", "15:00:00"});
         },
         "cqsj=420 jg1=正常上班 jg2=正常下班"},
        {"a rotating shift left ten minutes early books what it worked of its included overtime",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("05", "倒班", "E", 8, 2, {"0800", "1600"}, 60));
             s.punches({"08:00:00", "15:50:00"});
         },
         "cqsj=420 jb=1/50/平日加班 jg1=平日加班 jg2=平日加班"},
        {"a rotating shift left at its end books its included overtime",
         [](DaySetup& s) {
             test::shiftOfDay(s, test::shift("05", "倒班", "E", 8, 2, {"0800", "1600"}, 60));
             s.punches({"08:00:00", "16:00:00"});
         },
         "cqsj=420 jb=1/60/平日加班 jg1=平日加班 jg2=平日加班"},
    };
    for (const Case& c : cases) {
        DaySetup s;
        c.given(s);
        EXPECT_EQ(test::describe(kqdaily::judgeDay(kqdaily::profiles::kqrb1(), s.row, s.lookups), s.row),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

// Times and days are read by their characters where the tables hold them: a character that is no number
// makes its part 0 (blanks around a number aside), an hour "00" is the midnight that ends the day.
TEST(Readings, TimesAndDaysByTheirCharacters) {
    const std::tuple<const char*, int, int> clocks[] = {
        {"08:30:00", 4, 510}, {"0830", 3, 510}, {"23:59:59", 4, 1439}, {" 8:30:00", 4, 510}, {"8:30", 4, 0},
        {"08:3", 4, 483},     {"", 4, 0},       {"ab:cd:ef", 4, 0},    {"08", 4, 480},       {"0८:30", 4, 30},
        {"+8:05:00", 4, 485}, {"0830", 4, 480},
    };
    for (const auto& [text, at, minutes] : clocks)
        EXPECT_EQ(kqdaily::clockMinutes(QString::fromUtf8(text), at), minutes) << text << " " << at;
    const std::pair<const char*, int> shiftTimes[] = {
        {"0030", 1470}, {"0000", 1440}, {"0800", 480}, {"2400", 1440}, {"00", 1440}, {"003x", 1440}, {"", 0}};
    for (const auto& [text, minutes] : shiftTimes) EXPECT_EQ(kqdaily::dayMinutes(text), minutes) << text;
    const std::pair<const char*, int> punches[] = {
        {"00:30:00", 1470}, {"07:55:00", 475}, {"00:0", 1440}, {"12:01", 721}, {"", 0}};
    for (const auto& [text, minutes] : punches) EXPECT_EQ(kqdaily::punchMinutes(text), minutes) << text;
    const std::pair<const char*, int> weekdays[] = {{"20240301", 5},  {"20240303", 0},  {"20240302", 6},
                                                    {"20240301 ", 5}, {"20240230", -1}, {"2024030", -1},
                                                    {"", -1},         {"2024-3-1", -1}};
    for (const auto& [day, weekday] : weekdays) EXPECT_EQ(kqdaily::weekdayOf(day), weekday) << day;
}

// Minutes become whole hours rounded down as a 16-bit number (none beyond it), and the minutes left over
// those add a third or a half of an hour, for whole minutes and for minutes with places alike.
TEST(Readings, MinutesIntoHours) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        // minutes, whole hours, by thirds, by halves
        {"0", "0", "0", "0"},
        {"59", "0", "1", "0.5"},
        {"60", "1", "1", "1"},
        {"119", "1", "2", "1.5"},
        {"139", "2", "2", "2"},
        {"140", "2", "2.5", "2"},
        {"160", "2", "3", "2.5"},
        {"-1", "-1", "0", "-0.5"},
        {"-60", "-1", "-1", "-1"},
        {"-61", "-2", "-1", "-1.5"},
        {"20.5", "0", "0.5", "0"},
        {"-0.5", "-1", "0", "-0.5"},
        {"1966079", "32767", "32768", "32767.5"},
        {"1966080", "0", "1", "0.5"},
        {"-1966080", "-32768", "-32768", "-32768"},
        {"-1966081", "0", "0", "0"},
    };
    for (const auto& [minutes, whole, thirds, halves] : cases) {
        const Decimal m = Decimal::fromString(QString::fromLatin1(minutes));
        EXPECT_EQ(kqdaily::detail::wholeUnits(m, 60).toString().toStdString(), whole) << minutes;
        EXPECT_EQ(kqdaily::detail::hoursByThirds(m).toString().toStdString(), thirds) << minutes;
        EXPECT_EQ(kqdaily::detail::hoursByHalves(m).toString().toStdString(), halves) << minutes;
    }
}

TEST(Employment, ADayBeforeJoiningOrAfterLeavingIsOutside) {
    auto staff = [](const char* joined, const char* left) {
        kqdaily::Staff s;
        s.jbdwsj = joined;
        s.lgsj = left;
        return s;
    };
    const std::tuple<kqdaily::Staff, const char*, bool> cases[] = {
        {staff("20240305", ""), "20240304", true},
        {staff("20240305", ""), "20240305", false},
        {staff("", ""), "20000101", false},
        {staff("20200101", "20240310"), "20240310", false},
        {staff("20200101", "20240310"), "20240311", true},
        {staff("20200101", "20240310"), "20240301", false},
        {staff("", "20240310"), "20240311", true},
        // Joined again after leaving: the earlier leaving date no longer counts.
        {staff("20240320", "20240310"), "20240315", true},
        {staff("20240320", "20240310"), "20240325", false},
    };
    for (const auto& [s, day, outside] : cases)
        EXPECT_EQ(kqdaily::outsideEmployment(&s, day), outside)
            << s.jbdwsj.toStdString() << "-" << s.lgsj.toStdString() << " " << day;
    EXPECT_FALSE(kqdaily::outsideEmployment(nullptr, "20240304"));
}

}  // namespace
