#include "day_cases.h"

#include <QTime>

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
