#include "rules_fixture.h"

#include <QTime>

using namespace pelmo;
using kqdaily::DayKind;
using kqdaily::DayOutput;
using test::DaySetup;

namespace {

const kqdaily::Profile& kqjg = kqdaily::profiles::kqjg();
const kqdaily::Profile& kqjgXk = kqdaily::profiles::kqjgXk();

/// A day, and what each judgement makes of it: the judgement of the daily report setting "1" and the
/// judgement of every other setting.
struct Case {
    const char* name;
    std::function<void(DaySetup&)> given;
    const char* kqjg;
    const char* kqjgXk;
};

void noPunchMode(DaySetup& s) { s.row.kqfs = QStringLiteral("不刷卡"); }
void holiday(DaySetup& s) { s.lookups.holidays.insert("0304", "节日"); }
void rotating(DaySetup& s) {
    s.lookups.addShift(test::shift("05", "倒班", "E", 12, 2, {"0800", "2000"}, 240, 0));
    s.row.bcbh = QStringLiteral("05");
}
void twoPeriods(DaySetup& s) {
    s.lookups.addShift(test::shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"}));
    s.row.bcbh = QStringLiteral("06");
    s.row.skcs = 4;
}
void shiftsByWeekday(DaySetup& s) {
    kqdaily::Shift x = test::shift("08", "调时班", "H", 8, 2, {"0800", "1700"}, 0, 60);
    x.xq[4] = 30;  // Friday
    x.szt[0] = QStringLiteral(" 提前 ");
    x.xzt[0] = QStringLiteral("延后");
    s.lookups.addShift(x);
    s.row.bcbh = QStringLiteral("08");
    s.punches({"07:40:00", "17:00:00"});
}

const Case kCases[] = {
    {"punches at the shift's start and end on a working day",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00"});
     },
     "cqsj=8 jb=0/1/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"a late arrival with the import's late minutes",
     [](DaySetup& s) {
         s.punches({"08:20:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal(20);
     },
     "cqsj=8 jg1=迟到 jg2=正常下班", "cqsj=7 kg=0/1/ jg1=迟到 jg2=正常下班"},
    {"late minutes cost started half hours",
     [](DaySetup& s) {
         s.punches({"08:40:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal(40);
     },
     "cqsj=7 jg1=迟到 jg2=正常下班", "cqsj=6 kg=0/2/ jg1=迟到 jg2=正常下班"},
    {"the no-punch mode on a working day", noPunchMode, "cqsj=7 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"the no-punch mode on a Saturday without a schedule",
     [](DaySetup& s) {
         noPunchMode(s);
         s.row.kqrq = "20240309";
     },
     "cqsj=7 jg1=正常上班 jg2=正常下班", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息"},
    {"the no-punch mode on a Sunday without a schedule",
     [](DaySetup& s) {
         noPunchMode(s);
         s.row.kqrq = "20240310";
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息"},
    {"a shift of no swipes a day, without punches",
     [](DaySetup& s) {
         s.lookups.addShift(test::shift("03", "无卡班", "C", 8, 0, {"0800", "1700"}, 0, 60));
         s.row.bcbh = QStringLiteral("03");
     },
     "skcs=0 cqsj=1 kg=1/6/旷工 jg1=旷工 jg2=旷工", "skcs=0 cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"one swipe a day with the punch in slot 3",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "", "08:05:00"});
         s.row.cdsj = Decimal(5);
     },
     "cqsj=6 kg=0/1/ jg1=正常上班 jg2=正常下班", "cqsj=7 kg=0/1/ jg1=正常上班 jg2=正常下班"},
    {"one swipe a day without a punch, a shift named for trips",
     [](DaySetup& s) {
         s.lookups.addShift(test::shift("04", "出差班", "D", 8, 1, {"0800", "1700"}, 0, 60));
         s.row.bcbh = QStringLiteral("04");
         s.row.skcs = 1;
     },
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差"},
    {"one swipe a day without a punch on a working day",
     [](DaySetup& s) { s.row.kqfs = QStringLiteral("下班"); }, "cqsj=1 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工"},
    {"one swipe a day with a punch on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:10:00"});
         s.verdicts({"迟到"});
         s.row.cdsj = Decimal(10);
     },
     "cqsj=0 jb=1/8/节假日加班 jg1=迟到 jg2=节假日加班", "cqsj=0 jb=1/8/节假日加班 jg1=迟到 jg2=节假日加班"},
    {"both punches on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "17:00:00"});
     },
     "cqsj=0 jb=1/9/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"both punches on a Saturday without a schedule",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         s.punches({"09:00:00", "15:00:00"});
     },
     "cqsj=8 jb=0/1/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=0 jb=1/5/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"only the on-duty punch on a working day",
     [](DaySetup& s) {
         s.punches({"08:00:00", ""});
         s.verdicts({"正常上班"});
     },
     "cqsj=1 kg=1/6/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工"},
    {"a rotating shift worked close to its full day",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "20:00:00"});
     },
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=8 jb=1/4/平日加班 kg=0/4/ jg1=平日加班 jg2=平日加班"},
    {"a rotating shift left at noon",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "12:00:00"});
     },
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=4 kg=0/8/"},
    {"four swipes with the second pair late",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:10:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班", "迟到"});
         s.row.cdsj = Decimal(10);
     },
     "cqsj=7 kg=0/1/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7 kg=0/1/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班"},
    {"four swipes with the second pair missing",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00"});
     },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工"},
    {"two swipes a day with a second pair after work",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00", "18:00:00", "20:00:00"});
     },
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班"},
    {"four swipes with a third pair in the evening",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00", "18:30:00", "21:00:00"});
     },
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 "
     "jg6=平日加班"},
    {"a night shift across midnight",
     [](DaySetup& s) {
         s.lookups.addShift(test::shift("07", "夜班", "G", 8, 2, {"2200", "0600"}));
         s.row.bcbh = QStringLiteral("07");
         s.punches({"22:00:00", "06:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"the Friday's weekday minutes move the shift's times",
     [](DaySetup& s) {
         shiftsByWeekday(s);
         s.row.kqrq = "20240308";
     },
     "cqsj=8 jb=0/2/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"a Thursday keeps the shift's times",
     [](DaySetup& s) {
         shiftsByWeekday(s);
         s.row.kqrq = "20240307";
     },
     "cqsj=8 jb=0/1/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班"},
    {"the schedule names the day's shift",
     [](DaySetup& s) {
         s.lookups.addShift(test::shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
         s.lookups.setSchedule("000001", "20240304", "B");
     },
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工"},
    {"a Sunday the schedule gave a shift is a working day",
     [](DaySetup& s) {
         s.lookups.addShift(test::shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
         s.row.kqrq = "20240310";
         s.lookups.setSchedule("000001", "20240310", "B");
     },
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工"},
    {"a day without any shift",
     [](DaySetup& s) {
         kqdaily::Staff staff;
         staff.rylsh = "000002";
         staff.dkcs = 2;
         s.lookups.addStaff(staff);
         s.row.rylsh = "000002";
         s.row.bcbh = QString();
     },
     "cqsj=0 kg=1/0/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/0/旷工 jg1=旷工 jg2=旷工"},
    {"a shift number without its record is a day without a shift",
     [](DaySetup& s) { s.row.bcbh = QStringLiteral("99"); }, "cqsj=0 kg=1/0/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/0/旷工 jg1=旷工 jg2=旷工"},
    {"a whole day's leave on a day without punches",
     [](DaySetup& s) { s.registration("09", "事假", "20240304", "08:00:00", "20240304", "17:00:00"); },
     "cqsj=0 qj=1/8/事假 kg=1/0/ jg1=旷工 jg2=旷工", "cqsj=0 qj=1/8/事假 kg=1/0/ jg1=旷工 jg2=旷工"},
    {"a morning's sick leave on a fully punched day",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00"});
         s.registration("10", "病假", "20240304", "09:00:00", "20240304", "11:30:00");
     },
     "cqsj=8 jb=0/1/平日加班 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=8 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班"},
    {"a trip over several days on a day without punches",
     [](DaySetup& s) { s.registration("19", "出差", "20240303", "08:00:00", "20240305", "17:00:00"); },
     "cqsj=8 kg=1/0/ cc=1/8/出差 jg1=旷工 jg2=旷工", "cqsj=8 kg=1/0/ cc=1/8/出差 jg1=旷工 jg2=旷工"},
    {"leave registered on an unscheduled Sunday is rest",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.registration("10", "病假", "20240310", "08:00:00", "20240310", "17:00:00");
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息"},
    {"holiday overtime registered on a holiday is overtime",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "17:00:00"});
         s.registration("04", "节假日加班", "20240304", "18:00:00", "20240304", "20:00:00");
     },
     "cqsj=0 jb=1/2/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/2/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"an item that books nothing fills the empty verdicts",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "12:00:00"});
         s.registration("20", "外出", "20240304", "13:00:00", "20240304", "14:00:00");
     },
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=4 kg=0/8/ jg1=外出 jg2=外出"},
};

class Judgement : public ::testing::TestWithParam<Case> {};

TEST_P(Judgement, OfEachProfile) {
    const Case& c = GetParam();
    DaySetup s;
    c.given(s);
    EXPECT_EQ(test::describe(kqdaily::judgeDay(kqjg, s.row, s.lookups), s.row), QString::fromUtf8(c.kqjg))
        << "setting 1: " << c.name;
    EXPECT_EQ(test::describe(kqdaily::judgeDay(kqjgXk, s.row, s.lookups), s.row), QString::fromUtf8(c.kqjgXk))
        << "other settings: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Days, Judgement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });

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
    const std::pair<int, const char*> cases[] = {{19, "0"}, {20, "0.5"}, {39, "0.5"},
                                                 {40, "1"}, {100, "2"},  {480, "8"}};
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk})
        for (const auto& [minutes, hours] : cases)
            EXPECT_EQ(registered(*p, "病假", minutes).qj.time.normalized().toString(), hours)
                << p->name << " " << minutes;
}

TEST(Judgement, OvertimeMinutesBecomeHoursByHalvesWithTenMinutesGranted) {
    const std::pair<int, const char*> cases[] = {{9, "0"}, {20, "0.5"}, {49, "0.5"}, {50, "1"}, {80, "1.5"}};
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk})
        for (const auto& [minutes, hours] : cases)
            EXPECT_EQ(registered(*p, "平日加班", minutes, true).jb.time.normalized().toString(), hours)
                << p->name << " " << minutes;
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
    for (const kqdaily::Profile* p : {&kqjg, &kqjgXk}) {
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
    // A trip counts as the day's attendance.
    EXPECT_EQ(registered(kqjgXk, "出差", 120, true).cqsj, Decimal(2));
}

TEST(Judgement, TheFullAttendanceTimeIsHoursUpTo24ElseMinutes) {
    // A working day of the no-punch mode attends the full time; what falls short of the full hours is
    // absence.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {8, "8", "0"},       {Value(), "8", "0"}, {450, "7.5", "0"},
        {475, "7.5", "0.4"}, {25, "0", "0"},      {Decimal::fromString("7.99"), "7.5", "0.49"},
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
