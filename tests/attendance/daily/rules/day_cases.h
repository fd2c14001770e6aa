#pragma once

#include "rules_fixture.h"

#include <cstdlib>
#include <functional>

/// The days of the judgement's case table, shared by the tests of the rules alone and those that run
/// them through the store on each backend.
namespace pelmo::test {

/// A day, and what each judgement makes of it: the judgement of the daily report setting "1", that of
/// every other setting, the third daily window's, the second daily window's (its summary and its row
/// form), and the minute judgement of the window on the fixed tables.
struct Case {
    const char* name;
    std::function<void(DaySetup&)> given;
    const char* kqjg;
    const char* kqjgXk;
    const char* kqrb3;
    const char* kqrb2;
    const char* kqrb1;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline void noPunchMode(DaySetup& s) { s.row.kqfs = QStringLiteral("不刷卡"); }
/// The shift of the row and of the staff master, so that every fallback finds it.
inline void shiftOfDay(DaySetup& s, const kqdaily::Shift& x) {
    s.lookups.addShift(x);
    s.row.bcbh = x.bcbh;
    kqdaily::Staff staff = *s.lookups.staff(s.row.rylsh);
    staff.bcbh = x.bcbh;
    staff.dkcs = x.dkcs;
    s.lookups.addStaff(staff);
}
inline void holiday(DaySetup& s) { s.lookups.holidays.insert("0304", "节日"); }
inline void rotating(DaySetup& s) {
    shiftOfDay(s, shift("05", "倒班", "E", 12, 2, {"0800", "2000"}, 240, 0));
}
inline void twoPeriods(DaySetup& s) {
    shiftOfDay(s, shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"}));
    s.row.skcs = 4;
}
inline void shiftsByWeekday(DaySetup& s) {
    kqdaily::Shift x = shift("08", "调时班", "H", 8, 2, {"0800", "1700"}, 0, 60);
    x.xq[4] = 30;  // Friday
    x.szt[0] = QStringLiteral(" 提前 ");
    x.xzt[0] = QStringLiteral("延后");
    shiftOfDay(s, x);
    s.punches({"07:40:00", "17:00:00"});
}

inline void afterWork(DaySetup& s) { s.punches({"08:00:00", "19:05:00"}); }
inline void nightShift(DaySetup& s) { shiftOfDay(s, shift("07", "夜班", "G", 8, 2, {"2200", "0600"})); }
inline void toMidnight(DaySetup& s) { shiftOfDay(s, shift("14", "晚班", "P", 8, 2, {"1600", "0000"})); }
/// Left `early` minutes before the end at `off`, the import's verdicts with it.
inline void leftEarly(DaySetup& s, const char* on, const char* off, int early) {
    s.punches({on, off});
    s.verdicts({"正常上班", "早退"});
    s.row.ztsj = Decimal(early);
}
inline void midnightShift(DaySetup& s) { shiftOfDay(s, shift("10", "零点班", "K", 8, 2, {"0030", "0830"})); }
/// Three periods of two hours, six swipes, a full day of 360 minutes.
/// A 倒班 day shift of two swipes, the row's swipe count empty.
inline void rotatingOfEmptyCount(DaySetup& s) {
    shiftOfDay(s, shift("05", "倒班", "E", 480, 2, {"0900", "1700"}));
    s.row.skcs.reset();
}
inline void threePeriods(DaySetup& s) {
    shiftOfDay(s, shift("18", "三段班", "T", 360, 6, {"0900", "1100", "1300", "1500", "1700", "1900"}));
    s.row.skcs = 6;
}

/// A shift with its punch window and graces.
inline kqdaily::Shift graced(kqdaily::Shift x, int window, int late, int early) {
    x.zdsj = window;
    x.zxsj = late;
    x.ztsj = early;
    return x;
}
/// The shift's first period moved by `by` minutes on Mondays, later for more than 0.
inline kqdaily::Shift movedOnMonday(kqdaily::Shift x, int by) {
    x.xq[0] = std::abs(by);
    x.szt[0] = x.xzt[0] = by > 0 ? QStringLiteral("延后") : QStringLiteral("提前");
    return x;
}
/// A one-swipe day of the mode `kqfs` with its two punches and their import's verdicts.
inline void oneSwipeDay(DaySetup& s, const char* kqfs, const char* on, const char* off, const char* onWord,
                        const char* offWord) {
    s.row.kqfs = QString::fromUtf8(kqfs);
    s.punches({on, off});
    s.verdicts({onWord, offWord});
}
/// Two periods with ten minutes' grace, the afternoon left at 15:50 before 事假 16:00-17:00.
inline void graceBeforeAfternoonLeave(DaySetup& s) {
    twoPeriods(s);
    s.lookups.addShift(graced(*s.lookups.shift("06"), 120, 10, 10));
    s.punches({"08:00:00", "12:00:00", "13:00:00", "15:50:00"});
    s.registration("09", "事假", "20240304", "16:00:00", "20240304", "17:00:00");
}

/// The shift 09:00-18:00 with an hour's rest included, two swipes, a window of 60 and 5 minutes' grace.
inline void nineToSix(DaySetup& s) {
    shiftOfDay(s, shift("03", "白班", "C", 480, 2, {"0900", "1800"}, 0, 60));
}
/// The 倒班 of 08:00-20:00, a full time of 12 hours of which 240 minutes are included overtime.
inline void rotatingOfTwelveHours(DaySetup& s) { rotating(s); }

/// The profiles of the table's columns, in order, with the column of each.
inline QList<std::pair<const kqdaily::Profile*, const char*>> columnsOf(const Case& c) {
    return {{&kqdaily::profiles::kqjg(), c.kqjg},
            {&kqdaily::profiles::kqjgXk(), c.kqjgXk},
            {&kqdaily::profiles::kqrb3(), c.kqrb3},
            {&kqdaily::profiles::kqrb2(), c.kqrb2},
            {&kqdaily::profiles::kqrb1(), c.kqrb1}};
}

inline const Case kCases[] = {
    {"punches at the shift's start and end on a working day",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // The rest the shift includes over noon comes off the stretch that holds it, in every window: the pair
    // worked over noon, else the minutes missed; beyond the punch window a punch is neither late nor early,
    // and its slot reads 旷工, the word of the minutes it missed (was 正常上班 or 正常下班).
    {"arrived at 09:30 beyond the punch window, left at the end",
     [](DaySetup& s) { s.punches({"09:30:00", "17:00:00"}); },
     "cqsj=6.5 kg=1/1.5/旷工 jg1=旷工 jg2=正常下班", "cqsj=6.5 kg=1/1.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=6.5 kg=1/1.5/旷工 jg1=旷工 jg2=正常下班", "cqsj=6.5 kg=1/1.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=390 kg=1/90/旷工 jg1=旷工 jg2=正常下班"},
    {"left at 15:00 beyond the punch window",
     [](DaySetup& s) { s.punches({"08:00:00", "15:00:00"}); },
     "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=360 kg=1/120/旷工 jg1=正常上班 jg2=旷工"},
    {"left at 13:10 after a pair over noon",
     [](DaySetup& s) { s.punches({"07:58:00", "13:10:00"}); },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=250 kg=1/230/旷工 jg1=正常上班 jg2=旷工"},
    {"left at noon, the rest in the afternoon missed",
     [](DaySetup& s) { s.punches({"08:00:00", "12:00:00"}); },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=旷工"},
    {"a late arrival with the import's late minutes",
     [](DaySetup& s) {
         s.punches({"08:20:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal(20);
     },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/20 jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/20 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/20 jg1=迟到 jg2=正常下班"},
    {"late minutes cost started half hours",
     [](DaySetup& s) {
         s.punches({"08:40:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal(40);
     },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7 cd=1/40 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=7 cd=1/40 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=7 cd=1/40 jg1=迟到 jg2=正常下班",
     "cqsj=7 cd=1/40 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/40 jg1=迟到 jg2=正常下班"},
    {"the no-punch mode on a working day", noPunchMode, "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"the no-punch mode on a Saturday without a schedule",
     [](DaySetup& s) {
         noPunchMode(s);
         s.row.kqrq = "20240309";
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"the no-punch mode on a Sunday without a schedule",
     [](DaySetup& s) {
         noPunchMode(s);
         s.row.kqrq = "20240310";
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"a shift of no swipes a day, without punches",
     [](DaySetup& s) {
         s.lookups.addShift(shift("03", "无卡班", "C", 8, 0, {"0800", "1700"}, 0, 60));
         s.row.bcbh = QStringLiteral("03");
     },
     "skcs=0 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "skcs=0 cqsj=8 jg1=正常上班 jg2=正常下班",
     "skcs=0 cqsj=8 jg1=正常上班 jg2=正常下班", "bcbh=01 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"one swipe a day with the punch in slot 3",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "", "08:05:00"});
         s.row.cdsj = Decimal(5);
     },
     "cqsj=7.5 kg=0/0.5/ jg1=正常上班 jg2=正常下班", "cqsj=7.5 kg=0/0.5/ jg1=正常上班 jg2=正常下班",
     "cqsj=7.5 jg1=正常上班 jg2=正常下班", "cqsj=7.5 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"one swipe a day without a punch, a shift named for trips",
     [](DaySetup& s) {
         shiftOfDay(s, shift("04", "出差班", "D", 8, 1, {"0800", "1700"}, 0, 60));
         s.row.skcs = 1;
     },
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/480/出差 jg1=出差 jg2=出差"},
    {"one swipe a day without a punch on a working day",
     [](DaySetup& s) { s.row.kqfs = QStringLiteral("下班"); }, "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"one swipe a day with a punch on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:10:00"});
         s.verdicts({"迟到"});
         s.row.cdsj = Decimal(10);
     },
     "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 cd=null/0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"both punches on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "17:00:00"});
     },
     // All worked time of a day off is its overtime, worked over the rest its shift includes less that rest,
     // as a working day and the same day with 12:00 and 13:00 swiped (was 9 h).
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a holiday's half hour swiped out at noon is its break, not the rest its shift includes",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "12:00:00", "12:30:00", "17:00:00"});
     },
     // 12:00 and 12:30 inside the pair are the break: 8.5 hours worked, the hour's rest none of it.
     "cqsj=0 jb=1/8.5/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=12:30:00",
     "cqsj=0 jb=1/8.5/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=12:30:00",
     "cqsj=0 jb=1/8.5/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=12:30:00",
     "cqsj=0 jb=1/8.5/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=12:30:00",
     "cqsj=0 jb=1/510/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=12:30:00"},
    {"both punches on a Saturday without a schedule",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         s.punches({"09:00:00", "15:00:00"});
     },
     // All worked time of a day off is its overtime, less the rest its shift includes that it was worked
     // over (was 6 h). Under setting "1" with Saturdays worked, 15:00 lies beyond the end's punch window: no
     // early leave, the two hours are short.
     "cqsj=5 cd=1/60 kg=1/3/旷工 jg1=迟到 jg2=旷工",
     "cqsj=0 jb=1/5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/300/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"only the on-duty punch on a working day",
     [](DaySetup& s) {
         s.punches({"08:00:00", ""});
         s.verdicts({"正常上班"});
     },
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 kg=1/480/旷工 jg1=正常上班 jg2=旷工"},
    // The 倒班 of 08:00-20:00: its full time of 12 hours holds the 240 minutes of overtime it includes, on top
    // of its regular day of 8 hours, which alone is due in every window (was 12 hours in (二), (三) and the
    // fixed window, and 4 short under "0").
    {"a rotating shift worked close to its full day",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "20:00:00"});
     },
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/4/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=480 jb=1/240/平日加班 jg1=平日加班 jg2=平日加班"},
    // Left at noon, 4 hours short of the regular day in every window (were 8 but under "1"); 12:00 reads
    // 旷工 as its minutes do.
    {"a rotating shift left at noon",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "12:00:00"});
     },
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence). Under "1" the full time holds the
     // 4 hours of overtime included, which are no minute due: 4 hours short (was nothing).
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=旷工"},
    {"four swipes with the second pair late",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:10:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班", "迟到"});
         s.row.cdsj = Decimal(10);
     },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7.5 cd=1/10 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/10 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/10 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/10 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=480 cd=1/10 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班"},
    {"four swipes with the second pair missing",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00"});
     },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工"},
    {"two swipes a day with a second pair after work",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00", "18:00:00", "20:00:00"});
     },
     // 17:00 closes the day and 18:00-20:00 is a pair after work, 2 hours of 平日加班 in every window, the
     // hour out none of it (were 3 hours in "0" and (三), nothing in the others, 20:00 closing the day).
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=480 jb=1/120/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班"},
    // Out at a leave's start and back at its end, 13:30 within the end's punch window: the way back in,
    // no close; 15:30 closes the day and 15:50-16:20 is work after work (was 13:30 the close, 120 minutes
    // early, 2 h of 旷工 in "0" and "1").
    {"out for a leave and back within the end's punch window, then a pair after work",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("04", "白班", "D", 450, 2, {"0700", "1530"}, 0, 60), 120, 5, 10));
         s.registration("09", "事假", "20240304", "11:30:00", "20240304", "13:30:00");
         s.punches({"07:00:00", "13:30:00", "15:30:00", "16:20:00", "11:30:00", "15:50:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.ztsj = Decimal(120);
     },
     "cqsj=6.5 zt=null/0 jb=1/0.5/平日加班 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班 sj2=15:30:00 sj3=15:50:00 sj6=13:30:00",
     "cqsj=6.5 zt=null/0 jb=1/0.5/平日加班 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班 sj2=15:30:00 sj3=15:50:00 sj6=13:30:00",
     "cqsj=6 zt=null/0 jb=1/0.5/平日加班 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班 sj2=15:30:00 sj3=15:50:00 sj6=13:30:00",
     "cqsj=6 zt=null/0 jb=1/0.5/平日加班 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班 sj2=15:30:00 sj3=15:50:00 sj6=13:30:00",
     "cqsj=390 zt=null/0 jb=1/30/平日加班 qj=1/60/事假 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班 sj2=15:30:00 sj3=15:50:00 sj6=13:30:00"},
    {"four swipes with a third pair in the evening",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00", "18:30:00", "21:00:00"});
     },
     // 17:00 closes the afternoon and 18:30-21:00 is a pair after work, 150 minutes of 平日加班 in every
     // window (were 4 hours in "0" and (三), nothing in the others, 21:00 closing the afternoon).
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=480 jb=1/150/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班"},
    {"a night shift across midnight",
     [](DaySetup& s) {
         shiftOfDay(s, shift("07", "夜班", "G", 8, 2, {"2200", "0600"}));
         s.punches({"22:00:00", "06:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // The Friday's periods of 07:30-17:30 run an hour longer than the full day, slack that takes up no late
    // or early minute: each costs its half hour under "0" and "1" as in (二) and (三) (was the full day).
    {"the Friday's weekday minutes move the shift's times",
     [](DaySetup& s) {
         shiftsByWeekday(s);
         s.row.kqrq = "20240308";
     },
     "cqsj=7 cd=1/10 zt=1/30 kg=0/1/ jg1=迟到 jg2=早退", "cqsj=7 cd=1/10 zt=1/30 kg=0/1/ jg1=迟到 jg2=早退",
     "cqsj=7 cd=1/10 zt=1/30 jg1=迟到 jg2=早退", "cqsj=7 cd=1/10 zt=1/30 jg1=迟到 jg2=早退",
     "cqsj=480 cd=1/10 zt=1/30 jg1=迟到 jg2=早退"},
    {"a Thursday keeps the shift's times",
     [](DaySetup& s) {
         shiftsByWeekday(s);
         s.row.kqrq = "20240307";
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"the schedule names the day's shift",
     [](DaySetup& s) {
         s.lookups.addShift(shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
         s.lookups.setSchedule("000001", "20240304", "B");
     },
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "bcbh=02 cqsj=0 kg=1/360/旷工 jg1=旷工 jg2=旷工"},
    {"a Sunday the schedule gave a shift is a working day",
     [](DaySetup& s) {
         s.lookups.addShift(shift("02", "短班", "B", 6, 2, {"0900", "1500"}));
         s.row.kqrq = "20240310";
         s.lookups.setSchedule("000001", "20240310", "B");
     },
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工", "bcbh=02 cqsj=0 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "bcbh=02 cqsj=0 kg=1/360/旷工 jg1=旷工 jg2=旷工"},
    {"a day without any shift",
     [](DaySetup& s) {
         kqdaily::Staff staff;
         staff.rylsh = "000002";
         staff.dkcs = 2;
         s.lookups.addStaff(staff);
         s.row.rylsh = "000002";
         s.row.bcbh = QString();
     },
     "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0"},
    {"a shift number without its record is a day without a shift",
     [](DaySetup& s) { s.row.bcbh = QStringLiteral("99"); }, "cqsj=0", "cqsj=0", "cqsj=0",
     "bcbh=01 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0"},
    {"a whole day's leave on a day without punches",
     [](DaySetup& s) { s.registration("09", "事假", "20240304", "08:00:00", "20240304", "17:00:00"); },
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假",
     // A day the leave covers has no absence, though the period is nine hours for an eight-hour day.
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 sj1=08:00:00 sj2=17:00:00",
     "cqsj=0 qj=1/480/事假 jg1=事假 jg2=事假 sj1=08:00:00 sj2=17:00:00"},
    {"a morning's sick leave on a fully punched day",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00"});
         s.registration("10", "病假", "20240304", "09:00:00", "20240304", "11:30:00");
     },
     // The leave's minutes punched count once, as the leave's.
     "cqsj=5.5 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=5.5 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/2.5/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=330 qj=1/150/病假 jg1=正常上班 jg2=正常下班"},
    {"a trip over several days on a day without punches",
     [](DaySetup& s) { s.registration("19", "出差", "20240303", "08:00:00", "20240305", "17:00:00"); },
     "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/480/出差 jg1=出差 jg2=出差"},
    {"leave registered on an unscheduled Sunday: rest, or leave by its name in the second window",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.registration("10", "病假", "20240310", "08:00:00", "20240310", "17:00:00");
     },
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty, as the same day off without the item
     // shows them.
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=17:00:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=17:00:00"},
    {"holiday overtime registered on a holiday is overtime",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "17:00:00"});
         s.registration("04", "节假日加班", "20240304", "18:00:00", "20240304", "20:00:00");
     },
     // The day's 8 hours worked, less the rest its shift includes, and the 2 registered (was 11 h).
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/600/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"an item that books nothing fills the empty verdicts",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "12:00:00"});
         s.registration("20", "外出", "20240304", "13:00:00", "20240304", "14:00:00");
     },
     // 12:00 is an hour before the item inside the period begins, within the punch window: early against
     // its start, and what follows the item is missed to the included overtime, which is no minute due; 外出
     // stands for work: 5 hours attended less the early hour, 2 missed (were 4 attended and 4 or 8 short, and
     // 6 missed elsewhere).
     "cqsj=5 zt=1/60 kg=1/3/旷工 jg1=正常上班 jg2=早退", "cqsj=5 zt=1/60 kg=1/3/旷工 jg1=正常上班 jg2=早退",
     "cqsj=5 zt=1/60 kg=1/2/旷工 jg1=正常上班 jg2=早退", "cqsj=5 zt=1/60 kg=1/2/旷工 jg1=正常上班 jg2=早退",
     "cqsj=360 zt=1/60 kg=1/120/旷工 jg1=正常上班 jg2=早退"},
    {"a full day punched out two hours after work", afterWork, "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"four swipes on a holiday with a long morning",
     [](DaySetup& s) {
         holiday(s);
         twoPeriods(s);
         s.punches({"07:00:00", "12:30:00", "13:00:00", "17:00:00"});
     },
     // All worked time of a day off is its overtime, the hour before 08:00 too: 9.5 h (was 8.5 h, 8 h in
     // the variants).
     "cqsj=0 jb=1/9.5/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/9.5/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/9.5/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/9.5/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/570/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班"},
    // A day off worked in both periods is overtime alone in 考勤日报表维护: no attendance, no hours short.
    {"four swipes worked whole on an unscheduled Saturday",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         twoPeriods(s);
         s.punches({"07:58:00", "12:01:00", "12:58:00", "17:01:00"});
     },
     // All worked time of a day off is its overtime, uncapped (was 480 minutes).
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班",
     "cqsj=0 jb=1/486/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班"},
    {"two swipes a day punched four times on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
     },
     // Placed once: 08:00 opens and 17:00 closes the day; 12:00 and 13:00 are strays, the break a day off
     // does not work.
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00"},
    {"an on-duty time in the hour 00",
     [](DaySetup& s) {
         midnightShift(s);
         s.punches({"00:25:00", "08:30:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // The item's times fill the pairs without punches each once, its start in the first and its end in the
    // last (were both in every such pair).
    {"a leave of a morning on a four-swipe day without punches",
     [](DaySetup& s) {
         twoPeriods(s);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "12:00:00");
     },
     "cqsj=0 qj=1/4/事假 kg=1/4/旷工 jg1=事假 jg2=事假 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/4/事假 kg=1/4/旷工 jg1=事假 jg2=事假 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/4/事假 kg=1/4/旷工 jg1=事假 jg2=事假 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/4/事假 kg=1/4/旷工 jg1=事假 jg2=事假 jg3=旷工 jg4=旷工 sj1=08:00:00 sj4=12:00:00",
     "cqsj=0 qj=1/240/事假 kg=1/240/旷工 jg1=事假 jg2=事假 jg3=旷工 jg4=旷工 sj1=08:00:00 sj4=12:00:00"},
    {"a night shift left ten minutes early",
     [](DaySetup& s) {
         nightShift(s);
         leftEarly(s, "22:00:00", "05:50:00", 10);
     },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7.5 zt=1/10 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/10 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/10 jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/10 jg1=正常上班 jg2=早退",
     "cqsj=480 zt=1/10 jg1=正常上班 jg2=早退"},
    {"a shift to midnight left two minutes early",
     [](DaySetup& s) {
         toMidnight(s);
         leftEarly(s, "16:00:00", "23:58:00", 2);
     },
     // Late and early minutes come from the account of the punches alone: two minutes within the early
     // grace are no early leave, whatever the row held.
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 zt=null/0 jg1=正常上班 jg2=正常下班"},
    {"a shift to midnight left forty minutes after it",
     [](DaySetup& s) {
         toMidnight(s);
         s.punches({"16:00:00", "00:40:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // Twenty minutes late cost the half hour of the deduction once, not also the minutes of the span: the
    // standing window's half hour short of the day is absence hours without a count.
    {"a shift to midnight begun twenty minutes late and closed after midnight",
     [](DaySetup& s) {
         toMidnight(s);
         s.row.kqrq = "20240305";
         s.punches({"16:20:00", "00:05:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(20);
     },
     "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=480 jg1=迟到 jg2=正常下班"},
    {"late minutes typed with a fraction",
     [](DaySetup& s) {
         s.punches({"08:30:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal::fromString("30.5");
     },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7.5 cd=1/30 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/30 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/30 jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/30 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/30 jg1=迟到 jg2=正常下班"},
    {"two hours' sick leave on a day without punches",
     [](DaySetup& s) { s.registration("10", "病假", "20240304", "09:00:00", "20240304", "11:00:00"); },
     "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工", "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=11:00:00",
     "cqsj=0 qj=1/120/病假 kg=1/360/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=11:00:00"},
    {"a morning's leave on an unscheduled Saturday",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         s.registration("09", "事假", "20240309", "08:00:00", "20240309", "12:00:00");
     },
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "cqsj=0 qj=1/4/事假 kg=1/4/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=12:00:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=12:00:00"},
    {"ninety minutes of compensatory rest on a holiday",
     [](DaySetup& s) {
         holiday(s);
         s.registration("13", "补休", "20240304", "09:00:00", "20240304", "10:30:00");
     },
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=09:00:00 sj2=10:30:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=09:00:00 sj2=10:30:00"},
    {"a morning's annual leave on a rest shift nobody worked",
     [](DaySetup& s) {
         shiftOfDay(s, shift("09", "休息班", "R", 8, 2, {"0800", "1700"}));
         s.registration("14", "年休", "20240304", "08:00:00", "20240304", "12:00:00");
     },
     // A row of two swipes has no slots 3 and 4 for the rest to fill (was 休息 in them).
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=12:00:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=08:00:00 sj2=12:00:00"},
    // A shift without times leaves the whole day unpunched: rest on a rest shift, absence on a working one,
    // and no attendance where nobody worked.
    {"a rest shift without times in the staff record, without punches",
     [](DaySetup& s) { shiftOfDay(s, shift("16", "休息", "S", 8, 2, {})); },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"a four-swipe rest shift without times by the schedule, without punches",
     [](DaySetup& s) {
         s.lookups.addShift(shift("16", "休息", "S", 8, 4, {}));
         s.lookups.setSchedule("000001", "20240304", "S");
     },
     "bcbh=16 skcs=4 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息",
     "bcbh=16 skcs=4 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息",
     "bcbh=16 skcs=4 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息",
     "bcbh=16 skcs=4 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息",
     "bcbh=16 skcs=4 cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息"},
    {"a working shift without times, without punches",
     [](DaySetup& s) { shiftOfDay(s, shift("17", "常班", "W", 8, 2, {})); },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"a rotating shift worked on an unscheduled Saturday and left for sick leave",
     [](DaySetup& s) {
         rotating(s);
         s.row.kqrq = "20240309";
         s.punches({"08:00:00", "18:00:00"});
         s.registration("10", "病假", "20240309", "18:00:00", "20240309", "20:00:00");
     },
     // A 倒班 weekend worked is a working day of its rotating rule; 16:00-18:00 are two hours of its included
     // overtime, and the leave over the rest of it covers no minute due (was 10 hours beside 2 of 病假).
     "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=480 jb=1/120/平日加班 jg1=平日加班 jg2=平日加班"},
    {"one swipe on a holiday with more late minutes than the day",
     [](DaySetup& s) {
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"16:20:00"});
         s.verdicts({"迟到"});
         s.row.cdsj = Decimal(500);
     },
     // A holiday worked attends nothing in the fixed window either (was 480 minutes attended).
     "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 cd=null/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 cd=null/0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a leave of several days on a day absent in the morning",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"", "", "13:00:00", "17:00:00"});
         s.registration("09", "事假", "20240303", "08:00:00", "20240305", "17:00:00");
     },
     // The leave takes the whole day, the absence of the morning with it, in every window.
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班",
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班",
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班",
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班",
     "cqsj=0 qj=1/480/事假 jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班"},
    // Minutes the leave covers are no lateness or early leave: the punch is on time, the rest attended.
    {"sick leave over a late start of four swipes",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"09:58:00", "12:01:00", "12:55:00", "17:02:00"});
         s.verdicts({"迟到", "正常下班", "正常上班", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(118);
         s.registration("10", "病假", "20240304", "08:00:00", "20240304", "10:00:00");
     },
     "cqsj=6 cd=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=6 cd=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=6 cd=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=6 cd=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=360 cd=0/0 qj=1/120/病假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    {"sick leave over part of a late start",
     [](DaySetup& s) {
         s.punches({"09:58:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(118);
         s.registration("10", "病假", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     "cqsj=6 cd=1/58 qj=1/1/病假 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=6 cd=1/58 qj=1/1/病假 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=6 cd=1/58 qj=1/1/病假 jg1=迟到 jg2=正常下班", "cqsj=6 cd=1/58 qj=1/1/病假 jg1=迟到 jg2=正常下班",
     "cqsj=420 cd=1/58 qj=1/60/病假 jg1=迟到 jg2=正常下班"},
    {"sick leave over an early leave at the end of the day",
     [](DaySetup& s) {
         leftEarly(s, "08:00:00", "15:02:00", 118);
         s.row.zt = 1;
         s.registration("10", "病假", "20240304", "15:00:00", "20240304", "17:00:00");
     },
     "cqsj=6 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=360 zt=0/0 qj=1/120/病假 jg1=正常上班 jg2=正常下班"},
    // Punches leaving the afternoon unexplained attend the morning; the afternoon is absence as each
    // window books it.
    {"punches at eight and at noon on the day shift",
     [](DaySetup& s) {
         s.punches({"08:00:00", "12:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=旷工"},
    {"punches at one and at nine in the evening on the day shift",
     [](DaySetup& s) {
         s.punches({"13:00:00", "21:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=240 kg=1/240/旷工 jg1=旷工 jg2=正常下班"},
    // The overtime worked stays and the registered evening is added to it; the setting "1" works Saturdays.
    {"an unscheduled Saturday worked with overtime registered for its evening",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         s.punches({"09:00:00", "17:00:00"});
         s.registration("03", "平日加班", "20240309", "18:00:00", "20240309", "20:00:00");
     },
     // The 7 hours worked less the rest its shift includes, and the 2 registered (was 10 h).
     "cqsj=7 cd=1/60 jb=1/2/平日加班 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=0 jb=1/9/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/9/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/9/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/540/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // Whole hours of the full day in the second and third windows.
    {"a full day of 500 minutes worked",
     [](DaySetup& s) {
         shiftOfDay(s, shift("15", "长白班", "Q", 500, 2, {"0800", "1700"}, 0, 40));
         s.punches({"08:00:00", "17:00:00"});
     },
     "cqsj=8.3 jg1=正常上班 jg2=正常下班", "cqsj=8.3 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=500 jg1=正常上班 jg2=正常下班"},
    // Generated weeks found these: what holds an item's times is no punch when the day is judged again,
    // and a punch is never taken for the item's time.
    {"overtime registered over several days on an unscheduled Saturday without punches",
     [](DaySetup& s) {
         twoPeriods(s);
         s.row.kqrq = "20240309";
         s.registration("03", "平日加班", "20240308", "09:00:00", "20240310", "18:00:00");
     },
     "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/480/平日加班 jg1=平日加班 jg2=平日加班 jg3=平日加班 jg4=平日加班"},
    {"an unscheduled Saturday punched from midnight to four with leave from four over several days",
     [](DaySetup& s) {
         toMidnight(s);
         s.row.kqrq = "20240309";
         s.punches({"00:00:00", "16:00:00"});
         s.registration("09", "事假", "20240308", "16:00:00", "20240310", "17:00:00");
     },
     // A time of the day's own early morning before its first start reads as the next midnight: the pair
     // runs from 16:00 to 00:00, the day off's overtime, and leave on a day off worked books nothing.
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班 sj1=16:00:00 sj2=00:00:00",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 sj1=16:00:00 sj2=00:00:00",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 sj1=16:00:00 sj2=00:00:00",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 sj1=16:00:00 sj2=00:00:00",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班 sj1=16:00:00 sj2=00:00:00"},
    // Generated weeks found these too.
    // A pair punched wholly before the shift attends nothing, not the full day: its period is missed, an
    // absence with its count and words.
    {"a pair punched before the shift began",
     [](DaySetup& s) {
         s.punches({"05:00:00", "07:00:00"});
     },
     // Placed once: 07:00 within the window opens the day, 05:00 before it is a stray; the day is absent as
     // before.
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=07:00:00 sj2= sj3=05:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=07:00:00 sj2= sj3=05:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=07:00:00 sj2= sj3=05:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=07:00:00 sj2= sj3=05:00:00",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工 sj1=07:00:00 sj2= sj3=05:00:00"},
    // A day judged without punches is neither late nor early, so that a summary run again counts nothing.
    {"the no-punch mode with a late punch",
     [](DaySetup& s) {
         noPunchMode(s);
         s.punches({"08:40:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(40);
     },
     "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 cd=0/0 jg1=正常上班 jg2=正常下班"},
    // Overtime registered on a day nobody punched excuses no absence.
    {"overtime registered on a working day without punches",
     [](DaySetup& s) { s.registration("21", "平日加班", "20240304", "17:00:00", "20240304", "19:00:00"); },
     "cqsj=0 jb=1/2/平日加班 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 jb=1/2/平日加班 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 jb=1/2/平日加班 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 jb=1/2/平日加班 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=17:00:00 sj2=19:00:00",
     "cqsj=0 jb=1/120/平日加班 kg=1/480/旷工 jg1=旷工 jg2=旷工 sj1=17:00:00 sj2=19:00:00"},
    // The first pair of a four-swipe day ends with its period, over the lunch break unpunched.
    {"four swipes punched only from the morning's start to the afternoon's",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "13:00:00"});
     },
     // Placed once: 13:00 is the afternoon's opening, no close of the morning; neither period is closed, so
     // each is absent by the window's rule (was 4 h attended).
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj2= sj3=13:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj2= sj3=13:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj2= sj3=13:00:00",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj2= sj3=13:00:00",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj2= sj3=13:00:00"},
    // The shift the schedule gives the day comes with its swipes a day, whatever the row held.
    {"a day the schedule gives four swipes, the row holding two, without punches",
     [](DaySetup& s) {
         s.lookups.addShift(shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"}));
         s.lookups.setSchedule("000001", "20240304", "F");
     },
     "bcbh=06 skcs=4 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "bcbh=06 skcs=4 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "bcbh=06 skcs=4 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "bcbh=06 skcs=4 cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "bcbh=06 skcs=4 cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工"},
    // A night begun and left within the shift's graces is whole in every window: the minutes within them
    // are no minutes missed.
    {"a night begun three minutes late and left two minutes after its end",
     [](DaySetup& s) {
         nightShift(s);
         s.punches({"22:03:00", "06:02:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // Punched on and off within the graces of a day shift: a whole day, no lateness, no early leave.
    {"a day begun four minutes late and left three minutes early",
     [](DaySetup& s) {
         s.punches({"08:04:00", "16:57:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // A leave's minutes within a worked period are taken off the absence once.
    {"a morning pair cut short with an hour's leave in it",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"11:50:00", "12:50:00"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工 sj3=09:00:00 sj4=10:00:00",
     "cqsj=10 qj=1/60/事假 kg=1/410/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工 sj3=09:00:00 sj4=10:00:00"},
    {"a no-punch day on the last morning of a leave over several days, a lunch break between two periods",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("30", "午休班", "W", 500, 2, {"0800", "1200", "1330", "1730"}));
         s.registration("09", "事假", "20240303", "09:00:00", "20240304", "12:00:00");
     },
     // The leave covers the morning to its end alone: 4 hours of it, the afternoon attended (was the whole
     // day's 8 hours of leave beside 0.3 attended).
     "cqsj=4.3 qj=1/4/事假 jg1=正常上班 jg2=正常下班", "cqsj=4.3 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=4 qj=1/4/事假 jg1=正常上班 jg2=正常下班", "cqsj=4 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=260 qj=1/240/事假 jg1=正常上班 jg2=正常下班"},
    // One account of the day's minutes: every scheduled minute booked once.
    {"a split shift of three periods punched fully",
     [](DaySetup& s) {
         threePeriods(s);
         s.punches({"09:00:00", "11:00:00", "13:00:00", "15:00:00", "17:00:00", "19:00:00"});
     },
     "cqsj=6 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=6 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=6 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=6 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=360 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班"},
    {"a split shift of three periods with the middle one begun twenty minutes late",
     [](DaySetup& s) {
         threePeriods(s);
         s.punches({"09:00:00", "11:00:00", "13:20:00", "15:00:00", "17:00:00", "19:00:00"});
         s.verdicts({"正常上班", "正常下班", "正常上班", "正常下班", "正常上班", "正常下班"});
     },
     "cqsj=5.5 cd=1/20 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=5.5 cd=1/20 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=5.5 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=5.5 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=360 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班 jg5=正常上班 jg6=正常下班"},
    {"a split shift of three periods with the middle one not punched",
     [](DaySetup& s) {
         threePeriods(s);
         s.punches({"09:00:00", "11:00:00", "", "", "17:00:00", "19:00:00"});
     },
     "cqsj=4 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=4 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=4 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=4 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=240 kg=1/120/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=正常上班 jg6=正常下班"},
    {"a split shift of three periods on an unscheduled Sunday nobody worked",
     [](DaySetup& s) {
         threePeriods(s);
         s.row.kqrq = "20240310";
     },
     "cqsj=0 xx=1/6/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=休息 jg6=休息",
     "cqsj=0 xx=1/6/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=休息 jg6=休息",
     "cqsj=0 xx=1/6/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=休息 jg6=休息",
     "cqsj=0 xx=1/6/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=休息 jg6=休息",
     "cqsj=0 xx=1/360/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=休息 jg6=休息"},
    {"four swipes with the afternoon begun twenty minutes late, the import's verdict on time",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:20:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班", "正常上班", "正常下班"});
     },
     "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=7.5 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班",
     "cqsj=480 cd=1/20 jg1=正常上班 jg2=正常下班 jg3=迟到 jg4=正常下班"},
    // A registration judged before cleared the lateness from the row; removed, the punch is late again.
    {"a late punch whose lateness a removed registration had cleared",
     [](DaySetup& s) {
         s.punches({"08:40:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班"});
         s.row.cd = 0;
         s.row.cdsj = Decimal(0);
     },
     "cqsj=7 cd=1/40 kg=0/1/ jg1=迟到 jg2=正常下班", "cqsj=7 cd=1/40 kg=0/1/ jg1=迟到 jg2=正常下班",
     "cqsj=7 cd=1/40 jg1=迟到 jg2=正常下班", "cqsj=7 cd=1/40 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/40 jg1=迟到 jg2=正常下班"},
    {"a day punched five minutes either side of a shift with an hour's rest included",
     [](DaySetup& s) {
         s.punches({"07:55:00", "17:05:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a day left twenty minutes early on a shift with an hour's rest included",
     [](DaySetup& s) { leftEarly(s, "08:00:00", "16:40:00", 20); },
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=7.5 zt=1/20 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/20 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/20 jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/20 jg1=正常上班 jg2=早退",
     "cqsj=480 zt=1/20 jg1=正常上班 jg2=早退"},
    {"one swipe a day punched on time on a shift with an hour's rest included",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"07:58:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a day off with two punches minutes apart",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.punches({"13:30:00", "13:34:00"});
     },
     // 13:34 repeats 13:30 within ten minutes: a stray, so the day off is unworked rest (was four minutes
     // of overtime).
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj2= sj3=13:34:00",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj2= sj3=13:34:00",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj2= sj3=13:34:00",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj2= sj3=13:34:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj2= sj3=13:34:00"},
    {"a rest shift of no swipes worked, compensatory rest registered in it",
     [](DaySetup& s) {
         shiftOfDay(s, shift("19", "周休息班", "X", 8, 0, {"0900", "1300", "1400", "1800"}));
         s.row.skcs = 0;
         s.punches({"08:50:00", "21:15:00"});
         s.registration("13", "补休", "20240304", "10:00:00", "20240304", "11:30:00");
     },
     // All worked time of a day off is its overtime, uncapped: 745 minutes less the hour of the unpunched
     // break between its periods; the 补休 registered inside it takes none of them, as no leave or rest
     // item takes a minute worked on a day off.
     "cqsj=0 jb=1/11.5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/11.5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/11.5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/11.5/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/685/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"a rest shift of no swipes nobody worked",
     [](DaySetup& s) {
         shiftOfDay(s, shift("19", "周休息班", "X", 8, 0, {"0900", "1300", "1400", "1800"}));
         s.row.skcs = 0;
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    // Leave and rest book only the working days they cover, whether one or several.
    {"annual leave over several days on a holiday under it",
     [](DaySetup& s) {
         holiday(s);
         s.registration("14", "年休", "20240302", "08:00:00", "20240308", "17:00:00");
     },
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"annual leave over several days on a working day under it",
     [](DaySetup& s) { s.registration("14", "年休", "20240302", "08:00:00", "20240308", "17:00:00"); },
     "cqsj=0 xx=1/8/年休 jg1=年休 jg2=年休", "cqsj=0 xx=1/8/年休 jg1=年休 jg2=年休",
     "cqsj=0 xx=1/8/年休 jg1=年休 jg2=年休", "cqsj=0 xx=1/8/年休 jg1=年休 jg2=年休",
     "cqsj=0 xx=1/480/年休 jg1=年休 jg2=年休"},
    {"personal leave of a morning on an unscheduled Saturday",
     [](DaySetup& s) {
         s.row.kqrq = "20240309";
         s.registration("09", "事假", "20240309", "09:00:00", "20240309", "11:30:00");
     },
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "cqsj=0 qj=1/2.5/事假 kg=1/5.5/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=09:00:00 sj2=11:30:00",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=09:00:00 sj2=11:30:00"},
    {"a lunch-break shift of two swipes a day punched in both its periods",
     [](DaySetup& s) {
         shiftOfDay(s, shift("20", "午休班", "L", 8, 2, {"0800", "1200", "1300", "1700"}));
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
     },
     // Placed once: the shift's two periods are one of two swipes, from 08:00 to 17:00; 12:00 and 13:00 are
     // strays and the break is no work.
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=480 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00"},
    // A registered absence is absence among the rest of the day's, never attendance.
    {"an hour of absence registered on a day nobody punched",
     [](DaySetup& s) { s.registration("15", "旷工", "20240304", "10:00:00", "20240304", "11:00:00"); },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 sj1=10:00:00 sj2=11:00:00",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工 sj1=10:00:00 sj2=11:00:00"},
    {"a lone punch on a shift without times",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.punches({"00:00:00"});
     },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"a lone punch on a rest shift of one period over noon with an hour's rest included",
     [](DaySetup& s) {
         shiftOfDay(s, shift("41", "休息班", "X", 8, 2, {"1000", "1400"}, 0, 60));
         s.punches({"10:00:00"});
     },
     // The punch works no pair: the day rests the full day, as without it (was 3 hours' rest, 4 in (二),
     // the period less the rest included over noon).
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"overtime registered over several days on a 倒班 day nobody punched",
     [](DaySetup& s) {
         rotating(s);
         s.registration("03", "平日加班", "20240301", "08:00:00", "20240305", "17:00:00");
     },
     "cqsj=0 jb=1/12/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/12/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=0 jb=1/12/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/12/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=0 jb=1/720/平日加班 jg1=平日加班 jg2=平日加班"},
    // A 倒班 shift whose span holds an hour of included rest and one of included overtime beside its day:
    // worked whole, the full day and the included hour of 平日加班 in every window (was no overtime under "0"
    // and "1").
    {"a rotating shift with included rest and overtime punched whole",
     [](DaySetup& s) {
         shiftOfDay(s, shift("22", "倒班", "R", 8, 2, {"0700", "1700"}, 60, 60));
         s.punches({"07:00:00", "17:00:00"});
     },
     "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=480 jb=1/60/平日加班 jg1=平日加班 jg2=平日加班"},
    {"a rotating shift with included rest and overtime left early",
     [](DaySetup& s) {
         shiftOfDay(s, shift("22", "倒班", "R", 8, 2, {"0700", "1700"}, 60, 60));
         leftEarly(s, "06:48:00", "16:48:00", 12);
     },
     // 16:00-17:00 is the included overtime, on top of the regular day: left at 16:48 inside it, the day is
     // its full day and 48 minutes of 平日加班, no early leave (was 7.5 or 8 hours beside 12 minutes early).
     // Late and early minutes come from the account of the punches alone: the late (early) punch counts
     // once, with its minutes.
     "cqsj=8 zt=null/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=平日加班",
     "cqsj=8 zt=null/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=平日加班",
     "cqsj=8 zt=null/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=平日加班",
     "cqsj=8 zt=null/0 jb=1/1/平日加班 jg1=正常上班 jg2=平日加班",
     "cqsj=480 zt=null/0 jb=1/48/平日加班 jg1=正常上班 jg2=平日加班"},
    // The imports judge against the times as the shift writes them; the day's moved times decide.
    {"a Thursday moved half an hour earlier left at its moved end",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("23", "早半班", "Z", 8, 2, {"0900", "1800"}, 0, 60);
         x.xq[3] = 30;  // Thursday
         x.szt[0] = QStringLiteral("提前");
         x.xzt[0] = QStringLiteral("提前");
         shiftOfDay(s, x);
         s.row.kqrq = "20240307";
         leftEarly(s, "08:30:00", "17:30:00", 30);
     },
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班", "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班", "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 zt=null/0 jg1=正常上班 jg2=正常下班"},
    {"a shift and staff record whose swipes a day are empty",
     [](DaySetup& s) {
         shiftOfDay(s, shift("24", "空次班", "N", 8, Value(), {"0800", "1700"}));
         s.row.skcs = std::nullopt;
         s.punches({"08:00:00", "17:00:00"});
     },
     // The row's count stays empty, never 0.
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a rotating shift's unscheduled Sunday worked half a day",
     [](DaySetup& s) {
         shiftOfDay(s, shift("25", "倒班", "R", 8, 2, {"0800", "1700"}, 0, 60));
         s.row.kqrq = "20240303";
         s.punches({"07:58:00", "13:00:00"});
     },
     // Attended by its rotating rule, a working day: the morning worked, the rest of the day short.
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence). The pair over noon loses the hour
     // of rest: 240 worked and the afternoon's 240 missed in every window (was 300 and 180).
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=旷工"},
    {"a Sunday moved half an hour, worked with the import's lateness against the unmoved start",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("26", "周日调时班", "S", 8, 2, {"0900", "1730"}, 0, 30);
         x.xq[6] = 30;  // Sunday
         x.szt[0] = QStringLiteral("延后");
         x.xzt[0] = QStringLiteral("延后");
         shiftOfDay(s, x);
         s.row.kqrq = "20240303";
         s.punches({"09:18:00", "18:00:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(18);
     },
     // A day off is late for nothing: its work is overtime alone, 522 minutes less the half hour's rest its
     // shift includes (was 8.5 h, 9 in (二)).
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/492/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"a third pair inside the afternoon of a four-swipe day in the mode 下班",
     [](DaySetup& s) {
         shiftOfDay(s, shift("27", "两段班", "T", 8, 4, {"0900", "1300", "1400", "1800"}));
         s.row.skcs = 4;
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:00:00", "08:29:00", "08:30:00", "13:00:00", "13:48:00", "17:48:00"});
     },
     // The day is judged whole; the third pair lies within the periods but for the twelve minutes of the
     // break before 14:00, which are rest: the periods' work, no overtime (was 12 minutes of 平日加班 in
     // (固定表), the pair reading 平日加班 in (三), (二) and (固定表)).
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班"},
    {"a third pair from inside the break past the end of a four-swipe day in the mode 下班",
     [](DaySetup& s) {
         shiftOfDay(s, shift("27", "两段班", "T", 8, 4, {"0900", "1300", "1400", "1800"}));
         s.row.skcs = 4;
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:00:00", "08:29:00", "08:30:00", "13:00:00", "13:48:00", "18:40:00"});
     },
     // Its twelve minutes of the break are rest; the forty past the end are its overtime where the window
     // judges the pair.
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=480 jb=1/40/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 "
     "jg6=平日加班"},
    {"a one-swipe day shift punched before dawn",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"04:58:00", "04:59:00"});
     },
     // A punch before a day shift's start is no punch after its end: no overtime after work.
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a trip of two hours on a day worked in the morning",
     [](DaySetup& s) {
         s.punches({"08:00:00", "12:00:00"});
         s.registration("19", "出差", "20240304", "13:00:00", "20240304", "15:00:00");
     },
     // 考勤日报表维护 counts the trip as attendance beside the morning's, never in its place. 12:00 to the
     // trip's start at 13:00 is the hour of rest the shift includes over noon: no early leaving, and 12:00
     // meets its edge (was 旷工); the hours missed after the trip are absent, with their count.
     "cqsj=6 kg=1/2/旷工 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=6 kg=1/2/旷工 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=4 kg=1/2/旷工 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=4 kg=1/2/旷工 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=240 kg=1/120/旷工 cc=1/120/出差 jg1=正常上班 jg2=正常下班"},
    {"two registrations on a day, one over the start and one over the end",
     [](DaySetup& s) {
         s.punches({"09:00:00", "16:00:00"});
         s.verdicts({"迟到", "早退"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(60);
         s.row.zt = 1;
         s.row.ztsj = Decimal(60);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:00:00");
         s.registration("10", "病假", "20240304", "16:00:00", "20240304", "17:00:00");
     },
     // Each excuses what it covers and books it: an hour's leave each, the late start and early end gone.
     "cqsj=6 cd=0/0 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 cd=0/0 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 cd=0/0 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 cd=0/0 zt=0/0 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=360 cd=0/0 zt=0/0 qj=1/120/病假 jg1=正常上班 jg2=正常下班"},
    {"a pair of six swipes seated on the middle period it lies in",
     [](DaySetup& s) {
         shiftOfDay(s,
                    shift("28", "三班两时", "U", 360, 6, {"0800", "1000", "1200", "1400", "1600", "1800"}));
         s.row.skcs = 6;
         s.punches({"09:50:00", "17:15:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(110);
     },
     // Judged against the period it is seated on, the pair is late for nothing: the import's lateness
     // against the first period goes with it. The periods it left unpunched are absent; in the standing
     // window what it worked outside the periods is overtime, never attendance in their place.
     // Placed once: each punch goes to the time it belongs to, 09:50 the first period's end and 17:15 the
     // third's, no pair seated on the middle period; every period is left unclosed.
     "cqsj=0 cd=0/0 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1= sj2=09:50:00 sj6=17:15:00",
     "cqsj=0 cd=0/0 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1= sj2=09:50:00 sj6=17:15:00",
     "cqsj=0 cd=0/0 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1= sj2=09:50:00 sj6=17:15:00",
     "cqsj=0 cd=0/0 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1= sj2=09:50:00 sj6=17:15:00",
     "cqsj=0 cd=0/0 kg=1/360/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1= sj2=09:50:00 sj6=17:15:00"},
    {"a one-swipe day of three periods each left twelve minutes early",
     [](DaySetup& s) {
         shiftOfDay(s,
                    shift("29", "三班两时", "V", 360, 6, {"0900", "1100", "1300", "1500", "1700", "1900"}));
         s.row.skcs = 6;
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:48:00", "10:48:00", "12:48:00", "14:48:00", "16:48:00", "18:48:00"});
         s.verdicts({"正常上班", "早退", "", "", "正常上班", "早退"});
         s.row.zt = 2;
         s.row.ztsj = Decimal(24);
     },
     // Judged whole, the day is early by its periods' punches, each period once: the middle period's
     // early leave too, which the import of the hour windows does not judge.
     "cqsj=5 zt=3/36 kg=0/1/ jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=早退",
     "cqsj=5 zt=3/36 kg=0/1/ jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=早退",
     "cqsj=5 zt=3/36 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=早退",
     "cqsj=5 zt=3/36 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=早退",
     "cqsj=360 zt=3/36 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=早退"},
    {"a trip before the shift on a day nobody punched",
     [](DaySetup& s) { s.registration("19", "出差", "20240304", "06:00:00", "20240304", "07:00:00"); },
     // The trip's hour is the day's attendance in the standing window, outside the shift's periods too. It
     // stands beside the day's account, never in place of its missed minutes: all eight hours are absent
     // (was 7 h of 旷工).
     "cqsj=1 kg=1/8/旷工 cc=1/1/出差 jg1=旷工 jg2=旷工", "cqsj=1 kg=1/8/旷工 cc=1/1/出差 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 cc=1/1/出差 jg1=旷工 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 cc=1/1/出差 jg1=旷工 jg2=旷工 sj1=06:00:00 sj2=07:00:00",
     "cqsj=0 kg=1/480/旷工 cc=1/60/出差 jg1=旷工 jg2=旷工 sj1=06:00:00 sj2=07:00:00"},
    {"two swipes punched out and in over lunch on a working day",
     [](DaySetup& s) {
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
     },
     // The afternoon pair lies within the one period: scheduled work, neither overtime nor absence.
     // Placed once: 12:00 and 13:00 are strays of the one period; the figures stay.
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00",
     "cqsj=480 jg1=正常上班 jg2=正常下班 sj2=17:00:00 sj3=12:00:00 sj4=13:00:00"},
    // The item's times fill the pairs without punches each once, its start in the first and its end in the
    // last (were both in every such pair).
    {"a no-punch day of two periods with an hour of 旷工 registered in the first",
     [](DaySetup& s) {
         twoPeriods(s);
         noPunchMode(s);
         s.registration("08", "旷工", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // The day judged whole attends the full day less the registered hour; the windows that judge the later
     // periods after a whole day find the second absent. Where the item's times fill both pairs, the first
     // with the words of the day judged whole, judged again they are no punches: no absence comes off.
     // A day judged without punches is the full day on a shift of any number of periods: only the
     // registered hour is absent (was the afternoon absent too).
     "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=09:00:00 sj4=10:00:00",
     "cqsj=420 kg=1/60/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=09:00:00 sj4=10:00:00"},
    // The item's times fill the pairs without punches each once, its start in the first and its end in the
    // last (were both in every such pair).
    {"a one-swipe day of three periods punched once in the second, with an hour of 事假 in the third",
     [](DaySetup& s) {
         threePeriods(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "", "", "15:00:00"});
         s.verdicts({"", "", "", "正常下班"});
         s.registration("09", "事假", "20240304", "18:00:00", "20240304", "19:00:00");
     },
     // Punched, the day is the full day less the leave; the windows that judge the later periods after a
     // whole day find the second half punched and the third unpunched, absent but for the leave's hour. The
     // item's times go into the third period, which it covers, never under the words of the first pair its
     // swipe holds unpunched, which a summary run again would read as punches (were in slots 1 and 6).
     "cqsj=5 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=5 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=2 qj=1/1/事假 kg=1/3/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=正常下班 jg5=旷工 jg6=旷工",
     "cqsj=2 qj=1/1/事假 kg=1/3/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=正常下班 jg5=旷工 jg6=旷工 sj5=18:00:00 sj6=19:00:00",
     "cqsj=120 qj=1/60/事假 kg=1/180/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=正常下班 jg5=旷工 jg6=旷工 sj5=18:00:00 sj6=19:00:00"},
    {"a one-swipe day punched at the times of the 事假 registered for it",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:00:00", "10:00:00"});
         s.verdicts({"正常上班", "正常下班"});
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "10:00:00");
     },
     // Punches at the item's times are punches: the day is punched, the full day less the leave.
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=360 qj=1/120/事假 jg1=正常上班 jg2=正常下班"},
    // The item's times fill the pairs without punches each once, its start in the first and its end in the
    // last (were both in every such pair).
    {"a one-swipe holiday of three periods worked in the second, with an hour of 事假 in the third",
     [](DaySetup& s) {
         threePeriods(s);
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "", "13:00:00", "15:00:00"});
         s.registration("09", "事假", "20240304", "17:00:00", "20240304", "18:00:00");
     },
     // Punched, the one-swipe holiday is the full day's overtime, every period in it once: the windows that
     // judge the later periods after a whole day give the second pair the overtime's words and neither its
     // minutes again nor rest to the third, and the leave books nothing on a day off worked. The item's
     // times go into the third period, under its name, never under the holiday's overtime of the first pair,
     // which a summary run again would read as punches (were in slots 1 and 6).
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班 jg5=事假 jg6=事假",
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班 jg5=事假 jg6=事假",
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班 jg5=事假 jg6=事假",
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班 jg5=事假 jg6=事假 sj5=17:00:00 sj6=18:00:00",
     "cqsj=0 jb=1/360/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班 jg5=事假 jg6=事假 sj5=17:00:00 sj6=18:00:00"},
    {"a pair of one minute on a shift without times",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.punches({"00:00:00", "00:01:00"});
     },
     // No periods to judge the pair against: it attends the minute it punched, the rest of the day is
     // missing.
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=1 kg=1/479/旷工 jg1=正常上班 jg2=正常下班"},
    {"a split shift's morning late under an hour of leave, its afternoon's on-duty punch missing",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("30", "两段班", "X", 8, 4, {"0700", "1100", "1200", "1600"});
         x.zdsj = 120;
         shiftOfDay(s, x);
         s.row.skcs = 4;
         s.punches({"08:30:00", "10:50:00", "", "15:50:00"});
         s.verdicts({"正常上班", "早退", "", "早退"});
         s.row.zt = 2;
         s.row.ztsj = Decimal(20);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     // The afternoon is absent whole, its lone punch early for nothing: the leave's half hour the morning
     // punched is the leave's, off the attendance, not off the afternoon's absence; its 110 minutes worked
     // are 1.5 hours after the late and early half hours under "0" and "1" too (was 2).
     "cqsj=1.5 cd=1/60 zt=1/10 qj=1/1/事假 kg=1/5.5/旷工 jg1=迟到 jg2=早退 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/60 zt=1/10 qj=1/1/事假 kg=1/5.5/旷工 jg1=迟到 jg2=早退 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/60 zt=1/10 qj=1/1/事假 kg=1/4/旷工 jg1=迟到 jg2=早退 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/60 zt=1/10 qj=1/1/事假 kg=1/4/旷工 jg1=迟到 jg2=早退 jg3=旷工 jg4=旷工",
     "cqsj=180 cd=1/60 zt=1/10 qj=1/60/事假 kg=1/240/旷工 jg1=迟到 jg2=早退 jg3=旷工 jg4=旷工"},
    {"leave and a trip on a 倒班 shift's unscheduled Sunday nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("31", "倒班", "Y", 480, 2, {"0800", "1700"}, 0, 60));
         s.row.kqrq = "20240310";
         s.registration("09", "事假", "20240310", "09:00:00", "20240310", "10:00:00");
         s.registration("19", "出差", "20240310", "16:00:00", "20240310", "17:00:00");
     },
     // A day off: the trip's times shown in its slots are no punches that make it a working day, and the
     // leave books nothing on it.
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 cc=1/1/出差 jg1=出差 jg2=出差 sj1=16:00:00 sj2=17:00:00",
     "cqsj=0 cc=1/60/出差 jg1=出差 jg2=出差 sj1=16:00:00 sj2=17:00:00"},
    {"a lone off-duty punch after a night nobody began, on a one-swipe day",
     [](DaySetup& s) {
         nightShift(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "06:50:00"});
         s.verdicts({"", "正常下班"});
     },
     // No work after the end without the night punched on. The mode 上班 arrives by its one punch: 06:50 lies
     // beyond the punch window of the night's start, so the night was missed whole (was the whole night
     // attended, on time).
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 kg=1/480/旷工 jg1=正常上班 jg2=旷工"},
    {"leave over several days on a shift without times, a minute punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.punches({"00:00:00", "00:01:00"});
         s.registration("09", "事假", "20240301", "16:00:00", "20240305", "17:00:00");
     },
     // Without periods the registration covers the full day; the minute punched under it is its own.
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    {"leave over several days on a shift without times, nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.registration("09", "事假", "20240301", "16:00:00", "20240305", "17:00:00");
     },
     // The leave's full day, not the full day's absence beside a leave that booked nothing.
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/480/事假 jg1=事假 jg2=事假"},
    {"three periods left early, punched before the first and from the second into the third",
     [](DaySetup& s) {
         kqdaily::Shift x =
             shift("32", "三班两时", "Z", 360, 6, {"0700", "0900", "1100", "1300", "1500", "1700"});
         x.zdsj = 120;
         x.zxsj = 10;
         x.ztsj = 10;
         shiftOfDay(s, x);
         s.row.skcs = 6;
         s.punches({"04:58:00", "07:00:00", "10:15:00", "16:50:00"});
         s.verdicts({"", "早退", "", ""});
         s.row.zt = 1;
         s.row.ztsj = Decimal(120);
     },
     // 04:58 is that morning's, before the first period, not a punch past the end the next morning: an
     // early day without one books no overtime.
     // Placed once: 04:58 before the window is a stray, 07:00 opens and 10:15 closes the first period,
     // 16:50 is the third's lone close; the second and third are absent.
     "cqsj=2 zt=0/0 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1=07:00:00 sj2=10:15:00 sj3= sj4= sj6=16:50:00",
     "cqsj=2 zt=0/0 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1=07:00:00 sj2=10:15:00 sj3= sj4= sj6=16:50:00",
     "cqsj=2 zt=0/0 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1=07:00:00 sj2=10:15:00 sj3= sj4= sj6=16:50:00",
     "cqsj=2 zt=0/0 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1=07:00:00 sj2=10:15:00 sj3= sj4= sj6=16:50:00",
     "cqsj=120 zt=0/0 kg=1/240/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=旷工 jg6=旷工 sj1=07:00:00 sj2=10:15:00 sj3= sj4= sj6=16:50:00"},
    {"leave over several days and an hour's leave of the day beside registered overtime, nobody punched",
     [](DaySetup& s) {
         s.registration("10", "事假", "20240301", "16:00:00", "20240305", "17:00:00");
         s.registration("11", "事假", "20240304", "10:00:00", "20240304", "11:00:00");
         s.registration("03", "平日加班", "20240304", "18:00:00", "20240304", "19:00:00");
     },
     // The leaves cover the day whole, each minute once: the full day's leave, no hour absent beside it.
     "cqsj=0 jb=1/1/平日加班 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 jb=1/1/平日加班 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 jb=1/1/平日加班 qj=1/8/事假 jg1=事假 jg2=事假",
     "cqsj=0 jb=1/1/平日加班 qj=1/8/事假 jg1=事假 jg2=事假 sj1=18:00:00 sj2=19:00:00",
     "cqsj=0 jb=1/60/平日加班 qj=1/480/事假 jg1=事假 jg2=事假 sj1=18:00:00 sj2=19:00:00"},
    {"a lone punch after a morning leave on a day of two periods",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"09:11:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(11);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     // The lone punch closes no pair: its period is absent but for the leave's hour, and late for nothing,
     // whatever lateness the import counted from the leave's end.
     "cqsj=0 cd=0/0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "cqsj=0 cd=0/0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "cqsj=0 cd=0/0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工",
     "cqsj=0 cd=0/0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj3=08:00:00 sj4=09:00:00",
     "cqsj=0 cd=0/0 qj=1/60/事假 kg=1/420/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj3=08:00:00 "
     "sj4=09:00:00"},
    {"a punch a minute after a morning leave, beyond the punch window of the start",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("01", "白班", "A", 480, 2, {"0900", "1800"}, 0, 60);
         x.zxsj = 0;
         x.ztsj = 10;
         shiftOfDay(s, x);
         s.punches({"10:01:00", "18:00:00"});
         s.verdicts({"", "正常下班"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // 61 minutes after the start but one after the leave's end: the punch window reaches from the leave's
     // edge, and the minute no leave covers is late (its half hour off where the window deducts it).
     "cqsj=6.5 cd=1/1 qj=1/1/事假 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=6.5 cd=1/1 qj=1/1/事假 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=6.5 cd=1/1 qj=1/1/事假 jg1=迟到 jg2=正常下班", "cqsj=6.5 cd=1/1 qj=1/1/事假 jg1=迟到 jg2=正常下班",
     "cqsj=420 cd=1/1 qj=1/60/事假 jg1=迟到 jg2=正常下班"},
    {"a punch ten minutes before an afternoon leave, beyond the punch window of the end",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"08:00:00", "12:00:00", "13:00:00", "15:50:00"});
         s.verdicts({"正常上班", "正常下班", "正常上班", ""});
         s.registration("09", "事假", "20240304", "16:00:00", "20240304", "17:00:00");
     },
     // 70 minutes before the end but ten before the leave begins: those ten are early.
     "cqsj=6.5 zt=1/10 qj=1/1/事假 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退",
     "cqsj=6.5 zt=1/10 qj=1/1/事假 kg=0/0.5/ jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退",
     "cqsj=6.5 zt=1/10 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退",
     "cqsj=6.5 zt=1/10 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退",
     "cqsj=420 zt=1/10 qj=1/60/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退"},
    {"a night on a trip of several days begun after midnight",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
         x.zdsj = 120;
         x.zxsj = 0;
         x.ztsj = 10;
         shiftOfDay(s, x);
         s.row.kqrq = "20240301";
         s.punches({"00:00:00", "05:50:00"});
         s.verdicts({"正常上班", "正常下班"});
         s.registration("19", "出差", "20240301", "22:00:00", "20240303", "23:00:00");
     },
     // The pair lies in the night, after its midnight: its 350 minutes are worked and the trip is away for
     // the rest, none of them absent.
     "cqsj=8 cc=1/8/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cc=1/8/出差 jg1=正常上班 jg2=正常下班", "cqsj=0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cc=1/480/出差 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe day's off-duty punch at the moved end, on a day a leave of several days covers",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(
                           graced(shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60), 60, 10, 10), -60));
         oneSwipeDay(s, "下班", "06:00:00", "16:00:00", "", "早退");
         s.row.zt = 1;
         s.row.ztsj = Decimal(60);
         s.registration("09", "事假", "20240303", "08:00:00", "20240305", "09:00:00");
     },
     // Monday's end moved to 16:00: the punch is on time, not an hour early as its import found against
     // 17:00, and the leave is the whole day.
     "cqsj=0 zt=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe day's on-duty punch at the moved start, on a day a leave of several days covers",
     [](DaySetup& s) {
         shiftOfDay(s,
                    movedOnMonday(graced(shift("01", "白班", "A", 480, 2, {"0700", "1500"}), 60, 0, 10), 60));
         oneSwipeDay(s, "上班", "08:00:00", "16:00:00", "迟到", "正常下班");
         s.row.cd = 1;
         s.row.cdsj = Decimal(60);
         s.registration("09", "事假", "20240301", "07:00:00", "20240307", "08:00:00");
     },
     // Monday's start moved to 08:00: the punch is on time, not an hour late, and the leave is the whole day.
     "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe day punched at the moved times, on a trip of the day over them",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(
                           graced(shift("01", "白班", "A", 8, 2, {"0900", "1800"}, 60, 0), 120, 0, 10), 30));
         oneSwipeDay(s, "上班", "09:30:00", "18:30:00", "迟到", "正常下班");
         s.row.cd = 1;
         s.row.cdsj = Decimal(30);
         s.registration("19", "出差", "20240304", "09:30:00", "20240304", "18:30:00");
     },
     // On time at the moved 09:30, neither late nor short beside the trip: "0" and "1" attend the full day,
     // the included hour of a shift that is no 倒班 lying inside it (was 7 under "1"), the other windows book
     // the trip alone.
     "cqsj=8 cd=0/0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cd=0/0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cd=0/0 cc=1/480/出差 jg1=正常上班 jg2=正常下班"},
    {"a punch within the grace before a leave to the end, overtime registered over the day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", Value(), 2, {"0700", "1530"}, 0, 30), 120, 10, 10));
         leftEarly(s, "07:00:00", "14:20:00", 70);
         s.row.zt = 1;
         s.registration("11", "平日加班", "20240304", "07:00:00", "20240304", "15:30:00");
         s.registration("09", "事假", "20240304", "14:30:00", "20240304", "15:30:00");
     },
     // Ten minutes before the leave's edge are within the shift's grace: no early punch, no minute missed;
     // the leave, starting last, is the item in force, and the overtime over the scheduled day books none.
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=420 zt=0/0 qj=1/60/事假 jg1=正常上班 jg2=正常下班"},
    {"a punch within the grace before an afternoon leave, marked early against the end",
     [](DaySetup& s) {
         graceBeforeAfternoonLeave(s);
         s.verdicts({"正常上班", "正常下班", "正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(70);
     },
     // Judged against the leave's edge, the ten minutes are within the grace: the import's early goes.
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 zt=0/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=420 zt=0/0 qj=1/60/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    {"a punch within the grace before an afternoon leave, on time against its edge",
     [](DaySetup& s) {
         graceBeforeAfternoonLeave(s);
         s.verdicts({"正常上班", "正常下班", "正常上班", "正常下班"});
     },
     // The ten minutes within the grace of the leave's edge are no absence, and no minutes short.
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=420 qj=1/60/事假 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    {"an hour worked of a shift with an hour's overtime included, the rest under a 旷工 of several days",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("01", "白班", "A", 480, 2, {"0800", "1700"}, 60);
         x.zdsj = 30;
         x.zxsj = 0;
         shiftOfDay(s, x);
         s.punches({"00:00:00", "09:00:00", "16:15:00"});
         s.registration("11", "旷工", "20240302", "16:00:00", "20240304", "17:00:00");
     },
     // 00:00 on a day shift is the day's own midnight morning, a stray: 09:00 to 16:15 is worked (was 09:00
     // to the next midnight, the registered 旷工 booking nothing). Both punches lie beyond their windows:
     // the minutes they left are the registered 旷工, what the full day leaves beside the work, under "1"
     // too: the included hour of a shift that is no 倒班 lies inside its full day (was no 旷工 there).
     "cqsj=7 kg=1/1/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=16:15:00 sj3=00:00:00",
     "cqsj=7 kg=1/1/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=16:15:00 sj3=00:00:00",
     "cqsj=7 kg=1/1/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=16:15:00 sj3=00:00:00",
     "cqsj=7 kg=1/1/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=16:15:00 sj3=00:00:00",
     "cqsj=435 kg=1/45/旷工 jg1=旷工 jg2=旷工 sj1=09:00:00 sj2=16:15:00 sj3=00:00:00"},
    {"a 倒班 day of an empty swipe count nobody punched, an hour's trip registered",
     [](DaySetup& s) {
         rotatingOfEmptyCount(s);
         s.registration("19", "出差", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // Judged by pairs (an empty count is neither 0 nor 1), a 倒班 day whose first pair is unpunched is off
     // duty: its rest, and the trip booked as each window books an item on a day off (rest, or by its name).
     // A two-swipe row has no slots 3 and 4 to fill: they stay empty.
     "skcs=2 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "skcs=2 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "skcs=2 cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "skcs=2 cqsj=0 cc=1/1/出差 jg1=出差 jg2=出差 sj1=09:00:00 sj2=10:00:00",
     "cqsj=0 cc=1/60/出差 jg1=出差 jg2=出差 sj1=09:00:00 sj2=10:00:00"},
    {"a 倒班 day of an empty swipe count nobody punched, under weekday overtime of several days",
     [](DaySetup& s) {
         rotatingOfEmptyCount(s);
         s.registration("21", "平日加班", "20240302", "09:00:00", "20240306", "08:00:00");
     },
     // The same day off: the registered overtime takes the place of its rest, for the shift's period.
     "skcs=2 cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班",
     "skcs=2 cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班",
     "skcs=2 cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班",
     "skcs=2 cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=0 jb=1/480/平日加班 jg1=平日加班 jg2=平日加班"},
    {"a one-swipe holiday of three periods worked in the third alone",
     [](DaySetup& s) {
         threePeriods(s);
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "", "", "", "17:00:00", "19:00:00"});
     },
     // No punch in the slots the one-swipe rule reads: judged by its pairs, as a day off worked is in every
     // mode, the third period is its overtime and the other two its rest, no period both.
     "cqsj=0 jb=1/2/节假日加班 xx=1/4/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=节假日加班 jg6=节假日加班",
     "cqsj=0 jb=1/2/节假日加班 xx=1/4/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=节假日加班 jg6=节假日加班",
     "cqsj=0 jb=1/2/节假日加班 xx=1/4/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=节假日加班 jg6=节假日加班",
     "cqsj=0 jb=1/2/节假日加班 xx=1/4/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=节假日加班 jg6=节假日加班",
     "cqsj=0 jb=1/120/节假日加班 xx=1/240/休息 jg1=休息 jg2=休息 jg3=休息 jg4=休息 jg5=节假日加班 "
     "jg6=节假日加班"},
    {"a three-period day left early in its middle period, a trip of the day over the first period's end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "三段班", "A", Value(), 6,
                                    {"0800", "1100", "1200", "1500", "1600", "1800"}),
                              60, 5, 0));
         s.row.skcs = 6;
         s.punches({"07:00:00", "11:00:00", "11:48:00", "14:48:00", "15:48:00", "18:00:00"});
         s.verdicts({"正常上班", "正常下班", "", "", "正常上班", "正常下班"});
         s.registration("19", "出差", "20240304", "09:00:00", "20240304", "12:00:00");
     },
     // 12 minutes early at 14:48 and nothing punched past 18:00: the standing window attends the day's due
     // whole, the trip's hour over the break beside it no more, less the early half hour, which is half an
     // hour short (was the full day, the trip's hour making it up); the other windows book the trip alone
     // beside the full day less it and the early half hour.
     "cqsj=8 zt=1/12 kg=0/0.5/ cc=1/3/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=正常下班",
     "cqsj=8 zt=1/12 kg=0/0.5/ cc=1/3/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=正常下班",
     "cqsj=5.5 zt=1/12 cc=1/3/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=正常下班",
     "cqsj=5.5 zt=1/12 cc=1/3/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=正常下班",
     "cqsj=360 zt=1/12 cc=1/180/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=早退 jg5=正常上班 jg6=正常下班"},
    {"a night begun on the last day of a trip over several days",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "夜班", "A", 480, 2, {"2200", "0600"}), 30, 10, 5));
         s.row.kqrq = "20240305";
         s.punches({"21:29:00", "22:50:00"});
         s.registration("19", "出差", "20240303", "22:00:00", "20240305", "23:00:00");
     },
     // A trip over several days covers the night of each of its days, its last one too: 22:00-22:50 is
     // worked within the night, the trip the rest of it; nothing is absent.
     "cqsj=8 cc=1/8/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cc=1/8/出差 jg1=正常上班 jg2=正常下班", "cqsj=0 cc=1/8/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 cc=1/480/出差 jg1=正常上班 jg2=正常下班"},
    {"a scheduled Sunday of a 倒班 with included rest and overtime begun at noon, absence registered over it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "倒班", "A", Value(), 2, {"0900", "1900"}, 60, 60), 30, 5, 0));
         s.row.kqrq = "20240303";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "A");
         s.punches({"12:50:00", "19:00:00"});
         s.verdicts({"", "正常下班"});
         s.registration("11", "旷工", "20240302", "09:00:00", "20240303", "13:00:00");
         s.registration("09", "事假", "20240302", "09:00:00", "20240302", "19:00:00");
     },
     // Worked from 12:50: 12:50-13:00 is rest, 18:00-19:00 the included overtime, 300 minutes of the regular
     // day, the morning the registered 旷工 (was 370 minutes attended and no overtime).
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=5 jb=1/1/平日加班 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 jb=1/1/平日加班 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 jb=1/1/平日加班 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 jb=1/1/平日加班 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=300 jb=1/60/平日加班 kg=1/180/旷工 jg1=旷工 jg2=正常下班"},
    {"a pair from the morning's end to the afternoon's start, leave in the morning and 外出 over the end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "两段班", "A", Value(), 4, {"0900", "1300", "1400", "1800"}), 30, 5, 0));
         s.row.skcs = 4;
         s.punches({"13:00:00", "14:01:00"});
         s.registration("09", "事假", "20240304", "10:00:00", "20240304", "11:00:00");
         s.registration("20", "外出", "20240304", "16:00:00", "20240304", "18:00:00");
     },
     // 外出 stands for work: its two hours are attended, the periods' other minutes absent (were 7 hours).
     // Placed once: 13:00 at the morning's end closes the morning and 14:01 opens the afternoon; neither
     // period has both punches, so both are absent by the window's rule.
     "cqsj=2 qj=1/1/事假 kg=1/5/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj1= sj2=13:00:00 sj3=14:01:00",
     "cqsj=2 qj=1/1/事假 kg=1/5/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj1= sj2=13:00:00 sj3=14:01:00",
     "cqsj=2 qj=1/1/事假 kg=1/5/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj1= sj2=13:00:00 sj3=14:01:00",
     "cqsj=2 qj=1/1/事假 kg=1/5/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj1= sj2=13:00:00 sj3=14:01:00",
     "cqsj=120 qj=1/60/事假 kg=1/300/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工 sj1= sj2=13:00:00 sj3=14:01:00"},
    {"a one-swipe holiday of three periods punched once from the second into the third",
     [](DaySetup& s) {
         threePeriods(s);
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"13:50:00", "18:50:00"});
     },
     // A day off has no period to miss: the pair stays in its slots, never seated on the third period with
     // the second booked rest, and the worked one-swipe day off is the whole day's overtime.
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/6/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/360/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a pair from before noon on the last day of a registered absence over several days, with included rest",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0800", "1800"}, 60, 60), 30, 0, 10));
         s.punches({"11:50:00", "18:00:00"});
         s.verdicts({"", "正常下班"});
         s.registration("11", "旷工", "20240303", "08:00:00", "20240304", "12:00:00");
     },
     // The registration covers the whole day; the pair worked 310 minutes beside the included hour of rest,
     // which is neither worked nor absent, in every window: 170 of the 480 minutes due are absent, under "1"
     // too (was 110 of 420 there), the included hour of a shift that is no 倒班 lying inside its full day.
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=5 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 kg=1/3/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=310 kg=1/170/旷工 jg1=旷工 jg2=正常下班"},
    {"a pair before the start and a lone punch before the end, with included overtime and an hour of 旷工",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1900"}, 60, 60), 60, 5, 5));
         s.punches({"08:15:00", "08:50:00", "18:50:00"});
         s.verdicts({"正常上班", "", ""});
         s.registration("11", "旷工", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // Placed once: 08:15 opens and 18:50 closes the day, 08:50 is a stray; the day is worked, ten minutes
     // early. The 旷工 registered for 09:00-10:00 is booked, as a leave is, and comes off the attendance
     // (it booked nothing beside the full day). The early leave costs its half hour beside it in every
     // window that charges one, among the hours short under "0" and "1" (was 7 attended beside the hour).
     "cqsj=6.5 zt=1/10 kg=1/1.5/旷工 jg1=正常上班 jg2=早退 sj2=18:50:00 sj3=08:50:00",
     "cqsj=6.5 zt=1/10 kg=1/1.5/旷工 jg1=正常上班 jg2=早退 sj2=18:50:00 sj3=08:50:00",
     "cqsj=6.5 zt=1/10 kg=1/1/旷工 jg1=正常上班 jg2=早退 sj2=18:50:00 sj3=08:50:00",
     "cqsj=6.5 zt=1/10 kg=1/1/旷工 jg1=正常上班 jg2=早退 sj2=18:50:00 sj3=08:50:00",
     "cqsj=420 zt=1/10 kg=1/60/旷工 jg1=正常上班 jg2=早退 sj2=18:50:00 sj3=08:50:00"},
    {"a punch after a leave inside the morning, beyond the punch window of the start",
     [](DaySetup& s) {
         twoPeriods(s);
         s.lookups.addShift(graced(*s.lookups.shift("06"), 60, 10, 5));
         s.punches({"11:15:00", "11:50:00", "12:50:00", "16:50:00"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "11:00:00");
     },
     // One account of the morning: 08:00-09:00 missed, the leave, 15 minutes late after its end, worked to
     // 11:50 and 10 minutes early; the missed hour is absent, never late besides. The hour windows take the
     // started half hours of 15 late and 20 early minutes off the five hours attended.
     "cqsj=4 cd=1/15 zt=2/20 qj=1/2/事假 kg=1/2/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退",
     "cqsj=4 cd=1/15 zt=2/20 qj=1/2/事假 kg=1/2/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退",
     "cqsj=4 cd=1/15 zt=2/20 qj=1/2/事假 kg=1/1/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退",
     "cqsj=4 cd=1/15 zt=2/20 qj=1/2/事假 kg=1/1/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退",
     "cqsj=300 cd=1/15 zt=2/20 qj=1/120/事假 kg=1/60/旷工 jg1=迟到 jg2=早退 jg3=正常上班 jg4=早退"},
    {"a punch a minute after a leave inside the morning, the afternoon punched on alone",
     [](DaySetup& s) {
         twoPeriods(s);
         s.lookups.addShift(graced(*s.lookups.shift("06"), 120, 0, 10));
         s.punches({"10:01:00", "11:50:00", "13:00:00"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // A minute late against the leave's end without grace, the hour before the leave and the afternoon of a
     // lone punch absent (5 hours); 11:50 is within the early grace, its ten minutes worked. 考勤日报表维护
     // counts the pair's 120 minutes, less the late half hour (was 110, the grace left out).
     "cqsj=1.5 cd=1/1 qj=1/1/事假 kg=1/5.5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/1 qj=1/1/事假 kg=1/5.5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/1 qj=1/1/事假 kg=1/5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=1.5 cd=1/1 qj=1/1/事假 kg=1/5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=120 cd=1/1 qj=1/60/事假 kg=1/300/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工"},
    {"an evening to midnight left before a leave inside it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("14", "晚班", "P", Value(), 2, {"1600", "0000"}), 60, 5, 0));
         s.punches({"15:50:00", "16:31:00"});
         s.registration("09", "事假", "20240304", "17:00:00", "20240304", "18:00:00");
     },
     // 16:31 is 29 minutes early against the leave's start; the six hours after the leave are missed, not
     // the 29 minutes besides. 31 minutes worked and 29 early are the attended hour, less the early half hour.
     "cqsj=0.5 zt=1/29 qj=1/1/事假 kg=1/6.5/旷工 jg1=正常上班 jg2=早退",
     "cqsj=0.5 zt=1/29 qj=1/1/事假 kg=1/6.5/旷工 jg1=正常上班 jg2=早退",
     "cqsj=0.5 zt=1/29 qj=1/1/事假 kg=1/6/旷工 jg1=正常上班 jg2=早退",
     "cqsj=0.5 zt=1/29 qj=1/1/事假 kg=1/6/旷工 jg1=正常上班 jg2=早退",
     "cqsj=60 zt=1/29 qj=1/60/事假 kg=1/360/旷工 jg1=正常上班 jg2=早退"},
    {"a split shift late, punched six times inside the day and nothing past its end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "两段班", "A", 480, 4, {"0700", "1100", "1200", "1600"}), 120, 0, 0));
         s.row.skcs = 4;
         s.row.cdsj = Decimal(1);
         s.punches({"07:01:00", "07:02:00", "10:50:00", "10:51:00", "10:52:00", "11:20:00"});
         s.verdicts({"迟到", "", "正常上班", "", "", ""});
     },
     // A minute late and no punch past 16:00: the third pair's 20 minutes over the lunch break are no
     // overtime and take no overtime words. Ten minutes lie within the periods, the rest is absent or short.
     // Placed once: 07:01 opens and 11:20 closes the morning, the afternoon is not punched; the morning is
     // worked, the afternoon absent.
     "cqsj=3.5 cd=1/1 kg=1/4.5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 sj2=11:20:00 sj3= sj4= sj5=07:02:00 sj6=10:50:00",
     "cqsj=3.5 cd=1/1 kg=1/4.5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 sj2=11:20:00 sj3= sj4= sj5=07:02:00 sj6=10:50:00",
     "cqsj=3.5 cd=1/1 kg=1/4/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 sj2=11:20:00 sj3= sj4= sj5=07:02:00 sj6=10:50:00",
     "cqsj=3.5 cd=1/1 kg=1/4/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 sj2=11:20:00 sj3= sj4= sj5=07:02:00 sj6=10:50:00",
     "cqsj=240 cd=1/1 kg=1/240/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 sj2=11:20:00 sj3= sj4= sj5=07:02:00 sj6=10:50:00"},
    {"a one-swipe day punched off after the end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1700"}), 30, 0, 10));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"17:21:00", "18:20:00"});
     },
     // Judged whole, the day is attended through 17:00; 日报表维护(三) books the 80 minutes from 17:00 to the
     // off-duty punch as overtime after work (1.5 hours), the others have no such rule.
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a shift without times punched at night, leave over several days from 08:00 and leave 16:00-17:00",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "无时班", "B", 480, 2, {}), 120, 10, 10));
         s.row.kqrq = "20240302";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.punches({"02:00:00", "05:15:00"});
         s.registration("09", "事假", "20240302", "08:00:00", "20240308", "09:00:00");
         s.registration("09", "事假", "20240302", "16:00:00", "20240302", "17:00:00");
     },
     // Beside the hour's leave in force, the leave over several days covers the rest of the full day, as it
     // does alone: the full day's leave, each minute once, and the pair punched under it is its own.
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    {"an evening to midnight punched on and off in its small hours and again over the evening",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "晚班", "B", 480, 2, {"1600", "0000"}), 120, 0, 10));
         s.punches({"00:27:00", "01:20:00", "15:54:00", "23:41:00"});
     },
     // The small hours before the evening's start read as the next morning. 23:41 closes the evening, 19
     // minutes early, and 00:27-01:20 is a pair after work, 53 minutes of 平日加班: the 46 minutes out
     // between them were never worked (was 01:20 closing the evening, 23:41 and 00:27 strays, 80 minutes
     // past the end in "0" and (三)). The pair after work is overtime, never attendance as well: "0" is
     // short of the half hour the early leave costs, as "1" (was 8 hours attended beside the overtime).
     "cqsj=7.5 zt=1/19 jb=1/1/平日加班 kg=0/0.5/ jg1=正常上班 jg2=早退 jg3=平日加班 jg4=平日加班 "
     "sj1=15:54:00 sj2=23:41:00 sj3=00:27:00 sj4=01:20:00",
     "cqsj=7.5 zt=1/19 jb=1/1/平日加班 kg=0/0.5/ jg1=正常上班 jg2=早退 jg3=平日加班 jg4=平日加班 "
     "sj1=15:54:00 sj2=23:41:00 sj3=00:27:00 sj4=01:20:00",
     "cqsj=7.5 zt=1/19 jb=1/1/平日加班 jg1=正常上班 jg2=早退 jg3=平日加班 jg4=平日加班 sj1=15:54:00 "
     "sj2=23:41:00 sj3=00:27:00 sj4=01:20:00",
     "cqsj=7.5 zt=1/19 jb=1/1/平日加班 jg1=正常上班 jg2=早退 jg3=平日加班 jg4=平日加班 sj1=15:54:00 "
     "sj2=23:41:00 sj3=00:27:00 sj4=01:20:00",
     "cqsj=480 zt=1/19 jb=1/53/平日加班 jg1=正常上班 jg2=早退 jg3=平日加班 jg4=平日加班 sj1=15:54:00 "
     "sj2=23:41:00 sj3=00:27:00 sj4=01:20:00"},
    {"a pair before the start and a later pair within the one period, 旷工 registered over the day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", Value(), 2, {"0700", "1530"}, 0, 30), 120, 10, 10));
         s.punches({"00:00:00", "06:15:00", "06:50:00", "15:00:00"});
         s.registration("11", "旷工", "20240303", "08:00:00", "20240305", "09:00:00");
     },
     // The second pair worked 07:00-15:00 of the period, which the registration leaves to the punches: no
     // absence of those minutes (was 8 h attended and 8 h 旷工 under setting "1", 8 h 旷工 alone in the
     // others). Setting "1" takes the included half hour of rest off the pair over noon: 7.5 h attended
     // and 15:00-15:30 absent; the others attend the full day less nothing else.
     // Placed once: 06:15 opens and 15:00 closes the day, 30 minutes early; 00:00 and 06:50 are strays. The
     // early half hour is hours short without a count: the 旷工 over several days covers no minute of the
     // day (was 旷工 with its count in "0" and "1").
     "cqsj=7.5 zt=1/30 kg=0/0.5/ jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=7.5 zt=1/30 kg=0/0.5/ jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=7.5 zt=1/30 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=7.5 zt=1/30 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=480 zt=1/30 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00"},
    {"a pair before the start and a later pair within the one period, 旷工 registered over the morning",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", Value(), 2, {"0700", "1530"}, 0, 30), 120, 10, 10));
         s.punches({"00:00:00", "06:15:00", "06:50:00", "15:00:00"});
         s.registration("11", "旷工", "20240304", "07:00:00", "20240304", "11:00:00");
     },
     // The 旷工 registered for the day with its times is booked for them as a leave is, though the second
     // pair punched them: 4 h of it, the attendance the rest of the day (was no absence of them).
     // Placed once: 06:15 opens and 15:00 closes the day, 30 minutes early; 00:00 and 06:50 are strays.
     // The early leave is a minute of the day beside the 旷工: 3.5 h attended (was 4 under "0" and "1"), its
     // half hour among the hours short under "0" and "1".
     "cqsj=3.5 zt=1/30 kg=1/4.5/旷工 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=3.5 zt=1/30 kg=1/4.5/旷工 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=3.5 zt=1/30 kg=1/4/旷工 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=3.5 zt=1/30 kg=1/4/旷工 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00",
     "cqsj=240 zt=1/30 kg=1/240/旷工 jg1=正常上班 jg2=早退 sj1=06:15:00 sj2=15:00:00 sj3=00:00:00 sj4=06:50:00"},
    {"a pair before the end left early, a trip over the start",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1730"}, 0, 30), 30, 5, 0));
         s.punches({"17:01:00", "17:20:00"});
         s.verdicts({"", "正常下班"});
         s.registration("19", "出差", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     // Setting "1" attends the trip's hour whole beside the 19 minutes worked, the early half hour costing
     // the pair's minutes, not the trip's; 10:00-17:01 is short: 1 + 7 = 8 h (was 0.5 attended beside 7.5
     // short, the trip's hour booked twice). The others book the trip as its own kind.
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=1 zt=1/10 kg=1/7/旷工 cc=1/1/出差 jg1=旷工 jg2=早退",
     "cqsj=1 zt=1/10 kg=1/7/旷工 cc=1/1/出差 jg1=旷工 jg2=早退",
     "cqsj=0 zt=1/10 kg=1/6.5/旷工 cc=1/1/出差 jg1=旷工 jg2=早退",
     "cqsj=0 zt=1/10 kg=1/6.5/旷工 cc=1/1/出差 jg1=旷工 jg2=早退",
     "cqsj=29 zt=1/10 kg=1/391/旷工 cc=1/60/出差 jg1=旷工 jg2=早退"},
    {"a night closed the next morning, its start judged absent while it stood open",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "夜班", "A", 480, 2, {"2200", "0600"}), 30, 5, 10));
         s.punches({"22:06:00", "05:50:00"});
         s.verdicts({"旷工", "正常下班"});
     },
     // The word an earlier judgement left on 22:06 is no judgement of the pair: 6 minutes late beyond 5 of
     // grace, 05:50 within the early grace. The hour windows take the late half hour off the day; the
     // fixed table attends the full day (was 474 minutes beside 6 of 旷工 there, and 8 hours without the
     // lateness in (二) and (三)).
     "cqsj=7.5 cd=1/6 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/6 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/6 jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/6 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/6 jg1=迟到 jg2=正常下班"},
    {"a 倒班 day punched late to its end under 旷工 registered over several days",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "倒班", "A", 480, 2, {"0800", "1600"}), 30, 0, 0));
         s.punches({"15:15:00", "16:31:00"});
         s.registration("11", "旷工", "20240303", "15:00:00", "20240305", "16:00:00");
     },
     // The 45 minutes punched within the period are attended, the rest of the day the registered 旷工,
     // whose words stay when the row is judged again (they were cleared to 正常上班 as a pair's stale 旷工).
     // A punch beyond the punch window of its edge is neither late nor early: the minutes it left are absent
     // alone, booked once (they were late or early beside the absence).
     "cqsj=0.5 kg=1/7.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=0.5 kg=1/7.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=1 kg=1/7/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=1 kg=1/7/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=45 kg=1/435/旷工 jg1=旷工 jg2=正常下班"},
    {"an evening closed at midnight after a stray punch of the evening",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("14", "晚班", "P", 480, 2, {"1600", "0000"}), 60, 5, 5));
         s.punches({"15:29:00", "16:50:00", "00:00:00"});
         s.verdicts({"正常上班", "", ""});
     },
     // 00:00 after 16:50 in the closing slot is the evening's third punch, as the imports place it: a pair
     // it does not close, so it books nothing; 15:29-16:50 attends its 50 minutes of the period, the rest
     // is short. (The imports gave 00:00 the next day's on-duty slot, so that day's evening lost its start.)
     // Placed once: 15:29 opens and 00:00 closes the evening, 16:50 is a stray that breaks no pair: the
     // full day (was 0.5 h).
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=00:00:00 sj3=16:50:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=00:00:00 sj3=16:50:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=00:00:00 sj3=16:50:00",
     "cqsj=8 jg1=正常上班 jg2=正常下班 sj2=00:00:00 sj3=16:50:00",
     "cqsj=480 jg1=正常上班 jg2=正常下班 sj2=00:00:00 sj3=16:50:00"},
    {"an evening judged without punches, its leave's times in its slots and its close after midnight beside them",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("14", "晚班", "P", 480, 2, {"1600", "0000"}), 30, 5, 5));
         noPunchMode(s);
         s.punches({"17:00:00", "18:00:00", "00:00:00"});
         s.verdicts({"正常上班", "正常下班", ""});
         s.registration("09", "事假", "20240304", "17:00:00", "20240304", "18:00:00");
     },
     // The day judged whole is the full day less the leave, whatever slot the close after midnight took.
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=420 qj=1/60/事假 jg1=正常上班 jg2=正常下班"},
    {"a day judged without punches, punched at the times of 旷工 registered over it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0800", "1800"}, 60, 60), 30, 10, 10));
         noPunchMode(s);
         s.punches({"08:00:00", "18:00:00"});
         s.registration("11", "旷工", "20240304", "08:00:00", "20240304", "18:00:00");
     },
     // The punches of a 不刷卡 day are no minutes worked: the registered 旷工 is the day, as on the day
     // nobody punched (was the full day attended, and 旷工 once the row was judged again, its slots then
     // read as the item's times); under "1" too the whole full day (was 7 hours, less the included hour).
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班", "cqsj=0 kg=1/8/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=0 kg=1/480/旷工 jg1=正常上班 jg2=正常下班"},
    {"a holiday night given its item's times while unpunched, closed at 06:00 by a later summary",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "夜班", "A", 480, 2, {"2200", "0600"}), 120, 10, 5));
         holiday(s);
         s.punches({"22:00:00", "06:00:00"});
         s.verdicts({"休息", ""});
         s.registration("13", "节假日加班", "20240304", "22:00:00", "20240304", "06:00:00");
     },
     // The windows that write an item's times into an unpunched pair ((二), (固定表)) read 22:00 under 休息
     // as the item's, so 06:00 is a lone close; the item's times lie on the night's clock, 22:00 to the
     // 06:00 of the next morning, and its 8 hours are the holiday's overtime, as the other windows book the
     // pair they read as punches (was the holiday's rest, the item ending before it starts).
     "cqsj=0 jb=1/8/节假日加班 jg1=休息 jg2=节假日加班", "cqsj=0 jb=1/8/节假日加班 jg1=休息 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=休息 jg2=节假日加班", "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班 sj1=",
     "cqsj=0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班 sj1="},
    {"a holiday worked to the end of an hour of holiday overtime registered",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0800", "1800"}), 60, 5, 0));
         holiday(s);
         s.punches({"08:00:00", "18:00:00"});
         s.registration("13", "节假日加班", "20240304", "17:00:00", "20240304", "18:00:00");
     },
     // 18:00 under the pair's 节假日加班 is the punch that closed the day worked, though it is the item's
     // end and its word the item's name: judged again, the day keeps its overtime (the fixed table's second
     // judgement took 18:00 for the item's time and booked its hour alone).
     // All worked time of a day off is its overtime: no rest the shift includes comes off it (was 8 h).
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/10/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/600/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a split shift out on business over the day, a pair begun after its end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "两段班", "A", 480, 4, {"0700", "1100", "1200", "1600"}), 120, 5, 0));
         s.punches({"07:00:00", "11:50:00", "17:11:00", "17:50:00"});
         s.verdicts({"正常上班", "正常下班", "", "正常下班"});
         s.registration("20", "外出", "20240303", "07:00:00", "20240305", "16:00:00");
     },
     // Placed once: 11:50, ten minutes before the afternoon's start, opens the afternoon, which 17:50
     // closes (17:11 a stray); 外出 over the day stands for work, the morning of a lone punch too: the full
     // day (was 4 hours beside 4 of 旷工), and 日报表维护(三) books the stay from 16:00 to 17:50 of the day
     // fully attended.
     "skcs=4 cqsj=8 jg1=正常上班 jg2=外出 jg3=正常上班 jg4=正常下班 sj2= sj3=11:50:00 sj5=17:11:00",
     "skcs=4 cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=外出 jg3=正常上班 jg4=正常下班 sj2= sj3=11:50:00 sj5=17:11:00",
     "skcs=4 cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=外出 jg3=正常上班 jg4=正常下班 sj2= sj3=11:50:00 sj5=17:11:00",
     "skcs=4 cqsj=8 jg1=正常上班 jg2=外出 jg3=正常上班 jg4=正常下班 sj2= sj3=11:50:00 sj5=17:11:00",
     "cqsj=480 jg1=正常上班 jg2=正常下班 sj2=17:50:00 sj3=11:50:00 sj4=17:11:00"},
    // From the first punch in the end's window on, the punches pair in order: the first closes the day, a
    // pair after it is work after work, overtime of its length, and the time between them was never worked.
    {"a day of four swipes closed twenty minutes past its end, out forty minutes and back after work",
     [](DaySetup& s) {
         twoPeriods(s);
         s.punches({"07:50:00", "12:00:00", "12:50:00", "17:20:00", "18:00:00", "20:10:00"});
     },
     // 17:20 closes the afternoon and 18:00-20:10 is the pair after work: 2 hours of it, the 40 minutes
     // out none (were 3 hours in "0" and (三), nothing in the others). The setting "0", which counts a stay
     // past the end in full, adds the 20 minutes to 17:20.
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=480 jb=1/130/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班"},
    {"a two-swipe day stayed late, out a quarter of an hour and back for forty minutes",
     [](DaySetup& s) { s.punches({"08:00:00", "20:05:00", "20:20:00", "21:00:00"}); },
     // 20:05 closes the day, 20:20-21:00 is a pair after work; the 15 minutes out are no overtime (were 4
     // hours in "0" and (三) to 21:00). "0" adds the stay to 20:05 and the pair, (三) books the larger of the
     // two, the others the pair alone.
     "cqsj=8 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/3.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/3/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班",
     "cqsj=480 jb=1/40/平日加班 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班"},
    // Periods of 8.5 hours on a full day of 8: the half hour they run over is no overtime, which is worked
    // past the end alone, by each window's rule.
    {"periods longer than the full day closed at their end, a pair after work",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "长午班", "L", 480, 4, {"0800", "1200", "1400", "1830"}));
         s.row.skcs = 4;
         s.punches({"07:50:00", "12:00:00", "14:00:00", "18:30:00", "19:00:00", "20:35:00"});
     },
     // 19:00-20:35 is worked after work, the half hour out before it none (were 0.5 h under "1", the
     // periods over the full day, and 2 h in "0" and (三) from 18:30).
     "cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=8 jb=1/1.5/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=480 jb=1/95/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班"},
    {"periods longer than the full day stayed two hours past their end",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "长午班", "L", 480, 4, {"0800", "1200", "1400", "1830"}));
         s.row.skcs = 4;
         s.punches({"07:50:00", "12:00:00", "14:00:00", "20:35:00"});
     },
     // 18:30-20:35 by each window's rule for staying past the end: 2 hours in "0" and (三), none in the
     // others (was 0.5 h under "1", the periods over the full day).
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jb=1/2/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    // One account of every minute of the day, booked alike by every window: the included rest where the rule
    // places it, a 倒班 shift's included overtime never due, registrations covering what they cover.
    {"a leave from the morning's end over the rest to the day's end",
     [](DaySetup& s) {
         nineToSix(s);
         s.punches({"09:00:00", "11:00:00"});
         s.registration("09", "事假", "20240304", "11:00:00", "20240304", "18:00:00");
     },
     "cqsj=2 qj=1/6/事假 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/6/事假 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/6/事假 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/6/事假 jg1=正常上班 jg2=正常下班", "cqsj=120 qj=1/360/事假 jg1=正常上班 jg2=正常下班"},
    {"a sick leave over the rest between two pairs of a two-swipe day",
     [](DaySetup& s) {
         nineToSix(s);
         s.punches({"09:00:00", "11:00:00", "14:00:00", "18:00:00"});
         s.registration("10", "病假", "20240304", "11:00:00", "20240304", "14:00:00");
     },
     "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班 sj2=18:00:00 sj3=11:00:00 sj4=14:00:00", "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班 sj2=18:00:00 sj3=11:00:00 sj4=14:00:00", "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班 sj2=18:00:00 sj3=11:00:00 sj4=14:00:00", "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班 sj2=18:00:00 sj3=11:00:00 sj4=14:00:00", "cqsj=360 qj=1/120/病假 jg1=正常上班 jg2=正常下班 sj2=18:00:00 sj3=11:00:00 sj4=14:00:00"},
    {"a punch inside the rest closes the day",
     [](DaySetup& s) {
         nineToSix(s);
         s.punches({"09:00:00", "12:30:00"});
     },
     "cqsj=3 kg=1/5/旷工 jg1=正常上班 jg2=旷工", "cqsj=3 kg=1/5/旷工 jg1=正常上班 jg2=旷工", "cqsj=3 kg=1/5/旷工 jg1=正常上班 jg2=旷工", "cqsj=3 kg=1/5/旷工 jg1=正常上班 jg2=旷工", "cqsj=180 kg=1/300/旷工 jg1=正常上班 jg2=旷工"},
    {"left a minute before the rest ends",
     [](DaySetup& s) { s.punches({"08:00:00", "12:59:00"}); },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=旷工", "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=旷工"},
    {"arrived within the grace, left beyond the punch window",
     [](DaySetup& s) {
         nineToSix(s);
         s.punches({"09:04:00", "15:00:00"});
     },
     "cqsj=5 kg=1/3/旷工 jg1=正常上班 jg2=旷工", "cqsj=5 kg=1/3/旷工 jg1=正常上班 jg2=旷工", "cqsj=5 kg=1/3/旷工 jg1=正常上班 jg2=旷工", "cqsj=5 kg=1/3/旷工 jg1=正常上班 jg2=旷工", "cqsj=300 kg=1/180/旷工 jg1=正常上班 jg2=旷工"},
    {"an evening with included rest arrived late",
     [](DaySetup& s) {
         shiftOfDay(s, shift("15", "晚班", "Q", 480, 2, {"1600", "0100"}, 0, 60));
         s.punches({"16:30:00", "01:00:00"});
     },
     "cqsj=7.5 cd=1/30 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/30 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/30 jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/30 jg1=迟到 jg2=正常下班", "cqsj=480 cd=1/30 jg1=迟到 jg2=正常下班"},
    {"a night with included rest left two hours early",
     [](DaySetup& s) {
         shiftOfDay(s, shift("16", "夜班", "S", 480, 2, {"2200", "0700"}, 0, 60));
         s.punches({"22:00:00", "05:00:00"});
     },
     "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=360 kg=1/120/旷工 jg1=正常上班 jg2=旷工"},
    {"a rotating shift left at the end of its regular day",
     [](DaySetup& s) {
         rotatingOfTwelveHours(s);
         s.punches({"08:00:00", "16:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a rotating shift left half way through its included overtime",
     [](DaySetup& s) {
         rotatingOfTwelveHours(s);
         s.punches({"08:00:00", "18:00:00"});
     },
     "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=480 jb=1/120/平日加班 jg1=平日加班 jg2=平日加班"},
    {"a rotating shift punched on alone",
     [](DaySetup& s) {
         rotatingOfTwelveHours(s);
         s.punches({"08:00:00"});
     },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"four swipes whose included overtime lies inside the full day, the afternoon missed",
     [](DaySetup& s) {
         shiftOfDay(s, shift("06", "两段班", "F", 480, 4, {"0800", "1200", "1300", "1700"}, 30));
         s.row.skcs = 4;
         s.punches({"08:00:00", "12:00:00"});
     },
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工"},
    {"four swipes of half-hour times nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("06", "两段班", "F", 480, 4, {"0830", "1200", "1300", "1730"}));
         s.row.skcs = 4;
     },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工", "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工 jg3=旷工 jg4=旷工"},
    {"an errand registered over a night's last hours after midnight",
     [](DaySetup& s) {
         nightShift(s);
         s.punches({"22:00:00", "03:00:00"});
         s.registration("20", "外出", "20240304", "03:00:00", "20240304", "06:00:00");
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"an errand to the day's end after a punch before it",
     [](DaySetup& s) {
         s.punches({"08:00:00", "15:00:00"});
         s.registration("20", "外出", "20240304", "15:00:00", "20240304", "17:00:00");
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // A day whose times, moved earlier by its weekday minutes, start before the night before ends: its punches
    // are its own from its start on, a punch at that start nearer it than the night's end.
    {"a day moved to start before the night before ends, punched at its start",
     [](DaySetup& s) {
         kqdaily::Shift night = graced(shift("01", "夜班", "A", 8, 2, {"2200", "0700"}, 0, 60), 120, 5, 10);
         shiftOfDay(s, night);
         kqdaily::Shift day = graced(shift("02", "早班", "B", 480, 2, {"0700", "1630"}, 0, 60), 30, 0, 5);
         day.xq[1] = 30;  // Tuesday
         day.szt[0] = day.xzt[0] = QStringLiteral("提前");
         s.lookups.addShift(day);
         s.row.kqrq = "20240305";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.punches({"06:30:00", "07:00:00", "16:00:00"});
     },
     "bcbh=02 cqsj=8 jg1=正常上班 jg2=正常下班 sj2=16:00:00 sj3=07:00:00", "bcbh=02 cqsj=8 jg1=正常上班 jg2=正常下班 sj2=16:00:00 sj3=07:00:00", "bcbh=02 cqsj=8 jg1=正常上班 jg2=正常下班 sj2=16:00:00 sj3=07:00:00", "bcbh=02 cqsj=8 jg1=正常上班 jg2=正常下班 sj2=16:00:00 sj3=07:00:00", "bcbh=02 cqsj=480 jg1=正常上班 jg2=正常下班 sj2=16:00:00 sj3=07:00:00"},
    // 日报表维护(二) and (固定表) write a registration's times into the pairs without punches each once: its
    // start in the first, its end in the last (were both times in every pair, 08:00 17:00 08:00 17:00).
    {"a leave of the whole day on a four-swipe day without punches",
     [](DaySetup& s) {
         twoPeriods(s);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "17:00:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=事假 jg2=事假 jg3=事假 jg4=事假 sj1=08:00:00 sj4=17:00:00", "cqsj=0 qj=1/480/事假 jg1=事假 jg2=事假 jg3=事假 jg4=事假 sj1=08:00:00 sj4=17:00:00"},
    // A registration of the day alone over a night's midnight lies on the night's clock, 23:30 to 01:30 of the
    // next morning; one to 00:00 on an evening ends at its midnight.
    {"a sick leave over a night's midnight on a night nobody punched",
     [](DaySetup& s) {
         nightShift(s);
         s.registration("10", "病假", "20240304", "23:30:00", "20240304", "01:30:00");
     },
     "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工", "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工", "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工", "cqsj=0 qj=1/2/病假 kg=1/6/旷工 jg1=旷工 jg2=旷工 sj1=23:30:00 sj2=01:30:00", "cqsj=0 qj=1/120/病假 kg=1/360/旷工 jg1=旷工 jg2=旷工 sj1=23:30:00 sj2=01:30:00"},
    {"an evening left for annual leave to its midnight",
     [](DaySetup& s) {
         toMidnight(s);
         s.punches({"16:00:00", "22:30:00"});
         s.registration("14", "年休", "20240304", "22:30:00", "20240304", "00:00:00");
     },
     "cqsj=6.5 xx=1/1.5/年休 jg1=正常上班 jg2=正常下班", "cqsj=6.5 xx=1/1.5/年休 jg1=正常上班 jg2=正常下班", "cqsj=6.5 xx=1/1.5/年休 jg1=正常上班 jg2=正常下班", "cqsj=6.5 xx=1/1.5/年休 jg1=正常上班 jg2=正常下班", "cqsj=390 xx=1/90/年休 jg1=正常上班 jg2=正常下班"},
    // A 倒班 of 08:00-21:00 whose full time of 12 hours holds its 240 minutes of included overtime beside an
    // hour of included rest: its regular day is 8 hours, the rest at noon no minute due.
    {"a rotating shift whose full time holds its overtime beside its rest, worked whole and arrived late",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 12, 2, {"0800", "2100"}, 240, 60));
         s.punches({"08:37:00", "21:00:00"});
     },
     "cqsj=7 cd=1/37 jb=1/4/平日加班 kg=0/1/ jg1=迟到 jg2=平日加班", "cqsj=7 cd=1/37 jb=1/4/平日加班 kg=0/1/ jg1=迟到 jg2=平日加班", "cqsj=7 cd=1/37 jb=1/4/平日加班 jg1=迟到 jg2=平日加班", "cqsj=7 cd=1/37 jb=1/4/平日加班 jg1=迟到 jg2=平日加班", "cqsj=480 cd=1/37 jb=1/240/平日加班 jg1=迟到 jg2=平日加班"},
    // A day judged without punches under a sick leave over the rest at noon: the rest is no leave.
    {"a no-punch day under a sick leave over the rest",
     [](DaySetup& s) {
         noPunchMode(s);
         s.registration("10", "病假", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=7 qj=1/1/病假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/病假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/病假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/病假 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00", "cqsj=420 qj=1/60/病假 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00"},
    // Late and early beside a trip of the day: each costs its half hour where the window charges them.
    {"a day late and early with a trip in the morning",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 8, 2, {"0700", "1600"}, 30, 30), 60, 10, 0));
         s.punches({"07:11:00", "15:47:00"});
         s.registration("19", "出差", "20240304", "08:00:00", "20240304", "11:00:00");
     },
     "cqsj=7 cd=1/11 zt=1/13 kg=0/1/ cc=1/3/出差 jg1=迟到 jg2=早退", "cqsj=7 cd=1/11 zt=1/13 kg=0/1/ cc=1/3/出差 jg1=迟到 jg2=早退", "cqsj=4 cd=1/11 zt=1/13 cc=1/3/出差 jg1=迟到 jg2=早退", "cqsj=4 cd=1/11 zt=1/13 cc=1/3/出差 jg1=迟到 jg2=早退", "cqsj=300 cd=1/11 zt=1/13 cc=1/180/出差 jg1=迟到 jg2=早退"},
    // The stay past the end of a 倒班 day beside its included overtime: "0" books both.
    {"a rotating shift worked whole and an hour past its end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 9, 2, {"0700", "1600"}, 60, 0), 30, 10, 0));
         s.punches({"07:00:00", "17:07:00"});
     },
     "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/2/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=8 jb=1/1/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=480 jb=1/60/平日加班 jg1=平日加班 jg2=平日加班"},
    // Two registrations of the day on a Saturday worked, the periods an hour longer than the full day: the
    // one in force (事假, which starts last) books what it covers, the other what the full day leaves.
    {"a leave and an annual leave of the day over periods longer than the full day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1830"}, 60, 30), 60, 5, 0));
         s.row.kqrq = "20240302";
         s.punches({"09:00:00", "17:30:00"});
         s.registration("14", "年休", "20240302", "09:00:00", "20240302", "18:30:00");
         s.registration("09", "事假", "20240302", "11:30:00", "20240302", "13:30:00");
     },
     "cqsj=0 qj=1/1.5/事假 xx=1/6.5/年休 jg1=正常上班 jg2=正常下班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // A punch beyond the punch window at the time a registration of the day starts stays a punch, judged
    // again: its word is 旷工, the registration's times lie in the afternoon's empty slots.
    {"a punch beyond the window at the start of a leave of the day",
     [](DaySetup& s) {
         twoPeriods(s);
         s.lookups.addShift(graced(*s.lookups.shift("06"), 120, 10, 0));
         s.punches({"11:30:00", "12:00:00"});
         s.registration("09", "事假", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工", "cqsj=0 qj=1/1/事假 kg=1/7/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工 sj3=11:30:00 sj4=13:30:00", "cqsj=0 qj=1/60/事假 kg=1/420/旷工 jg1=旷工 jg2=正常下班 jg3=旷工 jg4=旷工 sj3=11:30:00 sj4=13:30:00"},
    // A 旷工 over several days on a shift without times covers only what the pairs left of the full day.
    {"a pair on a shift without times under a 旷工 over several days",
     [](DaySetup& s) {
         shiftOfDay(s, shift("09", "无时班", "W", 480, 2, {}));
         s.punches({"00:00:00", "12:00:00"});
         s.registration("11", "旷工", "20240302", "08:00:00", "20240304", "17:00:00");
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/4/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a day nobody punched under a 旷工 over several days, its periods four hours longer than the full day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "2200"}, 240, 60), 120, 10, 5));
         s.registration("11", "旷工", "20240301", "10:00:00", "20240305", "11:00:00");
     },
     "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/8/旷工 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/480/旷工 jg1=旷工 jg2=旷工"},
    {"a day worked under a 旷工 of its own first hours, stayed past its end and back after work",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0700", "1600"}, 0, 60), 120, 10, 5));
         s.punches({"07:00:00", "17:31:00", "17:53:00", "18:48:00"});
         s.registration("11", "旷工", "20240304", "07:00:00", "20240304", "08:40:00");
     },
     "cqsj=6 jb=1/1/平日加班 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班", "cqsj=6 jb=1/2.5/平日加班 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班", "cqsj=6 jb=1/1/平日加班 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班", "cqsj=6 jb=1/1/平日加班 kg=1/2/旷工 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班", "cqsj=380 jb=1/55/平日加班 kg=1/100/旷工 jg1=正常上班 jg2=正常下班 jg3=平日加班 jg4=平日加班"},
    {"a lone punch after the morning's end of a four-swipe day, the afternoon begun late",
     [](DaySetup& s) {
         kqdaily::Shift x = graced(shift("06", "两段班", "F", Value(), 4, {"0830", "1200", "1300", "1730"}), 60, 0, 10);
         shiftOfDay(s, x);
         s.row.skcs = 4;
         s.punches({"12:13:00", "", "13:11:00", "14:50:00"});
     },
     "cqsj=1 cd=1/11 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=迟到 jg4=旷工 sj1= sj2=12:13:00", "cqsj=1 cd=1/11 kg=1/7/旷工 jg1=旷工 jg2=旷工 jg3=迟到 jg4=旷工 sj1= sj2=12:13:00", "cqsj=1.5 cd=1/11 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=迟到 jg4=旷工 sj1= sj2=12:13:00", "cqsj=1.5 cd=1/11 kg=1/6/旷工 jg1=旷工 jg2=旷工 jg3=迟到 jg4=旷工 sj1= sj2=12:13:00", "cqsj=110 cd=1/11 kg=1/370/旷工 jg1=旷工 jg2=旷工 jg3=迟到 jg4=旷工 sj1= sj2=12:13:00"},
    {"a minute early before a trip over the lunch break and a minute late after it",
     [](DaySetup& s) {
         kqdaily::Shift x = graced(shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"}), 60, 0, 0);
         shiftOfDay(s, x);
         s.row.skcs = 4;
         s.punches({"08:00:00", "11:29:00", "13:31:00", "17:24:00"});
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=8 cd=1/1 zt=1/1 kg=0/1/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班", "cqsj=8 cd=1/1 zt=1/1 kg=0/1/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班", "cqsj=6 cd=1/1 zt=1/1 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班", "cqsj=6 cd=1/1 zt=1/1 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班", "cqsj=420 cd=1/1 zt=1/1 cc=1/120/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班"},
    {"a trip at the end of a lunch-break day of two swipes nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("30", "午休班", "W", 8, 2, {"0800", "1200", "1300", "1700"}));
         s.registration("19", "出差", "20240304", "15:20:00", "20240304", "17:00:00");
     },
     "cqsj=2 kg=1/6/旷工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=2 kg=1/6/旷工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/6/旷工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/6/旷工 cc=1/2/出差 jg1=旷工 jg2=旷工 sj1=15:20:00 sj2=17:00:00", "cqsj=0 kg=1/380/旷工 cc=1/100/出差 jg1=旷工 jg2=旷工 sj1=15:20:00 sj2=17:00:00"},
    {"a trip over the lunch break of a lunch-break day of two swipes punched whole",
     [](DaySetup& s) {
         shiftOfDay(s, shift("30", "午休班", "W", 8, 2, {"0800", "1200", "1300", "1700"}));
         s.punches({"08:01:00", "17:00:00"});
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=420 cc=1/120/出差 jg1=正常上班 jg2=正常下班"},
    {"an errand on a 倒班 day nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 8, 2, {"0700", "1700"}, 60, 60));
         s.registration("20", "外出", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息 sj1=11:30:00 sj2=13:30:00", "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息 sj1=11:30:00 sj2=13:30:00"},
    // A 倒班 one-swipe day and a one-swipe day under a leave over more than its due: what a leave covers of
    // the included overtime is no leave, and the hours short stay within the full day.
    {"a one-swipe Saturday of a 倒班 under a leave over its last hours",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 540, 2, {"0700", "1700"}, 60, 60));
         s.row.kqfs = QStringLiteral("下班");
         s.row.kqrq = "20240302";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "E");
         s.punches({"06:00:00", "17:00:00"});
         s.registration("09", "事假", "20240302", "15:00:00", "20240304", "17:00:00");
     },
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=420 qj=1/60/事假 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe day under a leave over more than its due, left a little early",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0830", "2100"}, 240, 30), 60, 5, 5));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:30:00", "20:48:00"});
         s.row.ztsj = Decimal(12);
         s.registration("09", "事假", "20240302", "19:30:00", "20240304", "20:30:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    // On a shift without times a trip the window attends is booked once: the full day it leaves of the pairs
    // is missed, with its count; and 外出 over a punched minute stands for it once.
    {"a shift without times punched in the morning beside a trip",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 450, 2, {}));
         s.punches({"07:04:00", "07:55:00", "08:39:00", "12:09:00"});
         s.registration("19", "出差", "20240304", "08:00:00", "20240304", "10:30:00");
     },
     "cqsj=5 kg=1/2.5/旷工 cc=1/2.5/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=5 kg=1/2.5/旷工 cc=1/2.5/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=2.5 kg=1/2/旷工 cc=1/2.5/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=2.5 kg=1/2/旷工 cc=1/2.5/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=150 kg=1/150/旷工 cc=1/150/出差 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    {"a shift without times punched into an errand beside leave around it",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 450, 2, {}));
         s.punches({"06:00:00", "09:31:00"});
         s.registration("09", "事假", "20240304", "17:30:00", "20240304", "19:30:00");
         s.registration("20", "外出", "20240304", "09:30:00", "20240304", "10:00:00");
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "11:30:00");
     },
     "cqsj=3.5 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=3.5 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=3 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=3 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=210 qj=1/240/事假 jg1=正常上班 jg2=正常下班"},
    // "1" charges the late and early minutes on a day without overtime hours: the included overtime's 19
    // minutes come to none by halves with ten granted, so the late minute costs its half hour.
    {"a 倒班 night a minute late and left inside its included overtime before its first half hour",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"2200", "0600"}, 60, 0), 30, 0, 5));
         s.punches({"22:01:00", "05:19:00"});
         s.verdicts({"迟到", "早退"});
         s.row.cdsj = Decimal(1);
         s.row.ztsj = Decimal(41);
     },
     "cqsj=6.5 cd=1/1 zt=null/0 kg=0/0.5/ jg1=迟到 jg2=平日加班",
     "cqsj=6.5 cd=1/1 zt=null/0 kg=0/0.5/ jg1=迟到 jg2=平日加班",
     "cqsj=6.5 cd=1/1 zt=null/0 jg1=迟到 jg2=平日加班",
     "cqsj=6.5 cd=1/1 zt=null/0 jg1=迟到 jg2=平日加班",
     "cqsj=420 cd=1/1 zt=null/0 jb=1/19/平日加班 jg1=迟到 jg2=平日加班"},
    // 外出 over several days in force covers the whole day of a shift without times and stands for work: the
    // leave of the day registered before it books nothing.
    {"a shift without times under 外出 over several days in force over a leave of the day",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 450, 2, {}));
         s.punches({"06:00:00", "06:30:00"});
         s.registration("20", "外出", "20240304", "10:30:00", "20240305", "18:00:00");
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "12:00:00");
     },
     "cqsj=7.5 jg1=正常上班 jg2=正常下班",
     "cqsj=7.5 jg1=正常上班 jg2=正常下班",
     "cqsj=7 jg1=正常上班 jg2=正常下班",
     "cqsj=7 jg1=正常上班 jg2=正常下班",
     "cqsj=450 jg1=正常上班 jg2=正常下班"},
    // The mode 上班 whose one punch the import gave the leaving slot arrived then: a 倒班 day under a leave to
    // that time works none of its included overtime (was a minute of 平日加班).
    {"a 倒班 day of the mode 上班 arrived in the leaving slot at the end of a leave of several days",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"0700", "1700"}, 60, 60), 30, 0, 0));
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "16:01:00"});
         s.verdicts({"", "早退"});
         s.row.ztsj = Decimal(59);
         s.registration("09", "事假", "20240303", "09:00:00", "20240304", "16:00:00");
     },
     "cqsj=0 zt=null/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=null/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=null/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=null/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=null/0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    // Registered overtime in force on a day off leaves the trip in force after it its booking of the minutes
    // not worked: rest where the window rests them, else the trip by its name.
    {"a holiday worked in the morning under a trip in the afternoon and overtime after it",
     [](DaySetup& s) {
         holiday(s);
         s.punches({"08:00:00", "12:00:00"});
         s.registration("19", "出差", "20240304", "13:00:00", "20240304", "17:00:00");
         s.registration("21", "平日加班", "20240304", "17:30:00", "20240304", "19:30:00");
     },
     "cqsj=0 jb=1/6/节假日加班 xx=1/4/休息 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/6/节假日加班 xx=1/4/休息 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/6/节假日加班 xx=1/4/休息 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/6/节假日加班 cc=1/4/出差 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/360/节假日加班 cc=1/240/出差 jg1=节假日加班 jg2=节假日加班"},
    // A one-swipe 倒班 day on moved times is judged by its punch: left a minute before its regular end, within
    // the grace, it is on time (was 61 minutes early against the end of its included overtime).
    {"a one-swipe 倒班 on moved times left a minute before its regular end",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(graced(shift("05", "倒班", "E", 8, 2, {"0700", "1600"}, 60, 0), 120, 5, 10), 30));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"", "15:29:00"});
         s.verdicts({"", "早退"});
         s.row.ztsj = Decimal(61);
     },
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=null/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 zt=null/0 jg1=正常上班 jg2=正常下班"},
    // Placed once: 04:14 lies before the punch window and nearer the day's boundary with the day before
    // (00:30) than its start, a stray; of the punches around the start, 11:50 is the nearest and opens the
    // day (was no opening at all, 11:50 a stray and the day 旷工 whole).
    {"a stray nearer the day before than the start beside a late punch beyond the window",
     [](DaySetup& s) { s.punches({"04:14:00", "11:50:00", "17:00:00"}); },
     "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班 sj1=11:50:00 sj2=17:00:00 sj3=04:14:00", "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班 sj1=11:50:00 sj2=17:00:00 sj3=04:14:00", "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班 sj1=11:50:00 sj2=17:00:00 sj3=04:14:00", "cqsj=4 kg=1/4/旷工 jg1=旷工 jg2=正常下班 sj1=11:50:00 sj2=17:00:00 sj3=04:14:00",
     "cqsj=250 kg=1/230/旷工 jg1=旷工 jg2=正常下班 sj1=11:50:00 sj2=17:00:00 sj3=04:14:00"},
    // A one-swipe day's late and early minutes run from and to the edge a registration makes, and within the
    // grace of that edge there are none, whatever the import measured to the shift's times.
    {"a one-swipe night left a minute before the leave over its morning, within the grace",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("07", "夜班", "G", 480, 2, {"2200", "0600"}), 60, 5, 10));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"", "03:29:00"});
         s.verdicts({"", "早退"});
         s.row.ztsj = Decimal(151);
         s.registration("09", "事假", "20240304", "03:30:00", "20240304", "06:00:00");
     },
     "cqsj=5.5 zt=null/0 qj=1/2.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 zt=null/0 qj=1/2.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 zt=null/0 qj=1/2.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 zt=null/0 qj=1/2.5/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=330 zt=null/0 qj=1/150/事假 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe day punched three minutes after the leave over its start, within the grace",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("03", "白班", "C", 480, 2, {"0900", "1800"}, 0, 60), 60, 5, 5));
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"10:03:00", ""});
         s.verdicts({"迟到", ""});
         s.row.cdsj = Decimal(63);
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     "cqsj=7 cd=null/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 cd=null/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 cd=null/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 cd=null/0 qj=1/1/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=420 cd=null/0 qj=1/60/事假 jg1=正常上班 jg2=正常下班"},
    // A one-swipe punch beyond the punch window of its edge is neither late nor early: the minutes between
    // them were missed, absent with the count, as on a day of pairs (was the full day on time).
    {"a one-swipe day punched on beyond the punch window of its start",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"10:30:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(150);
     },
     "cqsj=5.5 cd=0/0 kg=1/2.5/旷工 jg1=旷工 jg2=正常下班", "cqsj=5.5 cd=0/0 kg=1/2.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5.5 cd=0/0 kg=1/2.5/旷工 jg1=旷工 jg2=正常下班", "cqsj=5.5 cd=0/0 kg=1/2.5/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=330 cd=0/0 kg=1/150/旷工 jg1=旷工 jg2=正常下班"},
    {"a one-swipe 倒班 left beyond the punch window of its regular end",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 12, 2, {"0800", "2000"}, 240, 0));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"", "14:00:00"});
         s.verdicts({"", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(360);
     },
     "cqsj=6 zt=0/0 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 zt=0/0 kg=1/2/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=6 zt=0/0 kg=1/2/旷工 jg1=正常上班 jg2=旷工", "cqsj=6 zt=0/0 kg=1/2/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=360 zt=0/0 kg=1/120/旷工 jg1=正常上班 jg2=旷工"},
    {"a one-swipe day punched on beyond the punch window of the end of a leave over its start",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"11:00:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(180);
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     "cqsj=5 cd=0/0 qj=1/1/事假 kg=1/2/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 cd=0/0 qj=1/1/事假 kg=1/2/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 cd=0/0 qj=1/1/事假 kg=1/2/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=5 cd=0/0 qj=1/1/事假 kg=1/2/旷工 jg1=旷工 jg2=正常下班",
     "cqsj=300 cd=0/0 qj=1/60/事假 kg=1/120/旷工 jg1=旷工 jg2=正常下班"},
    // What a day judged whole worked before its first start is no overtime: 12:01 to the night's 06:00 close.
    {"a one-swipe night whose later slots hold a punch of the noon before and the night's close",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "夜班", "B", 480, 2, {"2200", "0600"}), 30, 10, 5));
         s.row.kqrq = "20240303";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"05:59:00", "", "12:01:00", "06:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    // A leave over the whole day of a one-swipe day: no minute it covers is late, whatever the import found.
    {"a one-swipe day under a leave over the whole day, its import finding the punch late",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "白班", "B", 480, 2, {"0800", "2030"}, 240, 30), 30, 5, 5));
         s.row.kqrq = "20240305";
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"20:20:00", "20:21:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(740);
         s.registration("09", "事假", "20240304", "11:30:00", "20240306", "13:30:00");
     },
     "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 cd=0/0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 cd=0/0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    // A leave taking up the whole due beside an early leave: the kinds come first within the full day, the
    // early minutes keep their mark and cost nothing beyond it.
    {"a one-swipe Monday moved later under a leave over its due, left early",
     [](DaySetup& s) {
         kqdaily::Shift x = graced(shift("01", "白班", "A", 480, 2, {"0900", "1900"}, 60, 60), 120, 0, 0);
         shiftOfDay(s, movedOnMonday(x, 60));
         s.row.kqrq = "20240311";
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"10:00:00", "19:00:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(60);
         s.registration("09", "事假", "20240310", "18:00:00", "20240311", "19:00:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=早退"},
    // A 倒班 day nobody punched rests as a day off: a further leave books nothing beside the trip in force.
    {"a leave and a trip in force on a 倒班 day nobody punched",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"0800", "2100"}, 240, 60), 120, 5, 0));
         s.registration("09", "事假", "20240304", "11:30:00", "20240304", "13:30:00");
         s.registration("19", "出差", "20240304", "20:30:00", "20240304", "21:00:00");
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 cc=1/0.5/出差 jg1=出差 jg2=出差 sj1=20:30:00 sj2=21:00:00", "cqsj=0 cc=1/30/出差 jg1=出差 jg2=出差 sj1=20:30:00 sj2=21:00:00"},
    // A rest item in force beside a further leave on a working day judged without punches: each books what
    // it covers, the day rests for none of them.
    {"a no-punch day of four swipes under an annual leave over the lunch break and a leave in the morning",
     [](DaySetup& s) {
         noPunchMode(s);
         twoPeriods(s);
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "09:30:00");
         s.registration("14", "年休", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=6.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=6.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=6.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=6.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=11:30:00 sj4=13:30:00", "cqsj=390 qj=1/30/事假 xx=1/60/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=11:30:00 sj4=13:30:00"},
    // Every trip registered for the day alone is away for its minutes over the breaks between the periods,
    // whether or not it is the one in force.
    {"a trip over the lunch break of a lunch-break day beside a stoppage in force at its end, a lone punch after it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("30", "午休班", "W", 480, 2, {"0800", "1200", "1300", "1700"}), 30, 10, 10));
         s.punches({"", "18:57:00"});
         s.registration("16", "停工", "20240304", "16:30:00", "20240304", "17:00:00");
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=2 kg=1/6.5/旷工 tg=1/0.5/停工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=2 kg=1/6.5/旷工 tg=1/0.5/停工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/6.5/旷工 tg=1/0.5/停工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/6.5/旷工 tg=1/0.5/停工 cc=1/2/出差 jg1=旷工 jg2=旷工", "cqsj=0 kg=1/390/旷工 tg=1/30/停工 cc=1/120/出差 jg1=旷工 jg2=旷工"},
    // The late and early minutes the standing window charges are attended first within the due, beside a
    // trip over the break: they cost their half hours though the trip's hours outside the periods fill the day.
    {"late after a trip over the lunch break and early before it, back after work",
     [](DaySetup& s) {
         twoPeriods(s);
         s.lookups.addShift(graced(*s.lookups.shift("06"), 30, 0, 5));
         s.punches({"08:00:00", "11:04:00", "13:48:00", "16:58:00", "18:51:00", "20:41:00"});
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=8 cd=1/18 zt=1/26 jb=1/2/平日加班 kg=0/1/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班 jg5=平日加班 jg6=平日加班", "cqsj=8 cd=1/18 zt=1/26 jb=1/2/平日加班 kg=0/1/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班 jg5=平日加班 jg6=平日加班", "cqsj=6 cd=1/18 zt=1/26 jb=1/2/平日加班 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班 jg5=平日加班 jg6=平日加班", "cqsj=6 cd=1/18 zt=1/26 jb=1/2/平日加班 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班 jg5=平日加班 jg6=平日加班", "cqsj=420 cd=1/18 zt=1/26 jb=1/110/平日加班 cc=1/120/出差 jg1=正常上班 jg2=早退 jg3=迟到 jg4=正常下班 jg5=平日加班 jg6=平日加班"},
    {"left half an hour early at the end beside a trip over the lunch break",
     [](DaySetup& s) {
         twoPeriods(s);
         s.lookups.addShift(graced(*s.lookups.shift("06"), 120, 5, 0));
         s.punches({"08:00:00", "11:29:00", "13:31:00", "16:31:00"});
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=8 zt=2/30 kg=0/0.5/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退", "cqsj=8 zt=2/30 kg=0/0.5/ cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退", "cqsj=6.5 zt=2/30 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退", "cqsj=6.5 zt=2/30 cc=1/2/出差 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退", "cqsj=420 zt=2/30 cc=1/120/出差 jg1=正常上班 jg2=早退 jg3=正常上班 jg4=早退"},
    // A day judged without its punches is booked from the account as a day of pairs is: each registration
    // covers its minutes of the periods, the included rest never among them, in force or not.
    {"a no-punch day under an annual leave over the rest beside a leave at its end",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("03", "白班", "C", 500, 2, {"0700", "1620"}, 0, 60));
         s.registration("14", "年休", "20240304", "11:30:00", "20240304", "13:30:00");
         s.registration("09", "事假", "20240304", "14:20:00", "20240304", "16:20:00");
     },
     "cqsj=5.3 qj=1/2/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5.3 qj=1/2/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5 qj=1/2/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5 qj=1/2/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 sj1=14:20:00 sj2=16:20:00", "cqsj=320 qj=1/120/事假 xx=1/60/年休 jg1=正常上班 jg2=正常下班 sj1=14:20:00 sj2=16:20:00"},
    {"a no-punch day under a trip over the rest, its periods longer than the full day",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, graced(shift("03", "白班", "C", Value(), 2, {"0830", "1800"}, 30, 60), 120, 5, 10));
         s.registration("19", "出差", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=8 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 cc=1/1/出差 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00", "cqsj=420 cc=1/60/出差 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00"},
    {"a no-punch night under an annual leave over its rest beside a leave before midnight",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, graced(shift("07", "夜班", "G", 420, 2, {"2200", "0600"}, 0, 60), 120, 5, 0));
         s.registration("09", "事假", "20240304", "23:00:00", "20240304", "23:30:00");
         s.registration("14", "年休", "20240304", "01:00:00", "20240304", "03:00:00");
     },
     // In force is the one that starts last on the night's clock: the 年休 after midnight, whose times the
     // slots show (were the 事假's, read as text before it).
     "cqsj=5.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/0.5/事假 xx=1/1/年休 jg1=正常上班 jg2=正常下班 sj1=01:00:00 sj2=03:00:00", "cqsj=330 qj=1/30/事假 xx=1/60/年休 jg1=正常上班 jg2=正常下班 sj1=01:00:00 sj2=03:00:00"},
    // A day judged without punches is booked from the account on a lunch-break shift too: the break is no
    // minute of its period, and a 旷工 of the day alone over it misses only the period's minutes.
    {"a no-punch lunch-break day under 旷工 of the day over its break",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("30", "午休班", "W", 480, 2, {"0800", "1200", "1300", "1700"}));
         s.registration("08", "旷工", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班", "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班", "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班", "cqsj=7 kg=1/1/旷工 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00", "cqsj=420 kg=1/60/旷工 jg1=正常上班 jg2=正常下班 sj1=11:30:00 sj2=13:30:00"},
    // Registered overtime on a day that rests (a 倒班 day nobody punched, a day off) is overtime beside its
    // rest: it takes the rest's place only for the minutes of the periods it covers.
    {"a 倒班 day nobody punched under weekday overtime after its end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"0700", "1600"}, 60, 0), 30, 10, 0));
         s.registration("21", "平日加班", "20240304", "17:00:00", "20240304", "21:00:00");
     },
     "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息 sj1=17:00:00 sj2=21:00:00", "cqsj=0 jb=1/240/平日加班 xx=1/480/休息 jg1=休息 jg2=休息 sj1=17:00:00 sj2=21:00:00"},
    {"a 倒班 night nobody punched under weekday overtime before its start",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"2200", "0600"}, 60, 0), 30, 10, 0));
         s.registration("21", "平日加班", "20240304", "21:00:00", "20240304", "21:30:00");
     },
     "cqsj=0 jb=1/0.5/平日加班 xx=1/7/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/0.5/平日加班 xx=1/7/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/0.5/平日加班 xx=1/7/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/0.5/平日加班 xx=1/7/休息 jg1=休息 jg2=休息 sj1=21:00:00 sj2=21:30:00", "cqsj=0 jb=1/30/平日加班 xx=1/420/休息 jg1=休息 jg2=休息 sj1=21:00:00 sj2=21:30:00"},
    {"a holiday nobody punched under holiday overtime after its end",
     [](DaySetup& s) {
         holiday(s);
         s.registration("04", "节假日加班", "20240304", "18:00:00", "20240304", "20:00:00");
     },
     "cqsj=0 jb=1/2/节假日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/2/节假日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/2/节假日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/2/节假日加班 xx=1/8/休息 jg1=休息 jg2=休息 sj1=18:00:00 sj2=20:00:00", "cqsj=0 jb=1/120/节假日加班 xx=1/480/休息 jg1=休息 jg2=休息 sj1=18:00:00 sj2=20:00:00"},
    {"a holiday nobody punched under holiday overtime over its end",
     [](DaySetup& s) {
         holiday(s);
         s.registration("04", "节假日加班", "20240304", "15:00:00", "20240304", "18:00:00");
     },
     "cqsj=0 jb=1/3/节假日加班 xx=1/6/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/3/节假日加班 xx=1/6/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/3/节假日加班 xx=1/6/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/3/节假日加班 xx=1/6/休息 jg1=休息 jg2=休息 sj1=15:00:00 sj2=18:00:00", "cqsj=0 jb=1/180/节假日加班 xx=1/360/休息 jg1=休息 jg2=休息 sj1=15:00:00 sj2=18:00:00"},
    // A shift without times has no periods to account: a day of it judged without punches is its full day
    // less what its registrations cover, its own minutes of the day alone, over several days the whole day.
    {"a no-punch day on a shift without times under an hour's leave",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:00:00");
     },
     "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 jg1=正常上班 jg2=正常下班 sj1=09:00:00 sj2=10:00:00", "cqsj=420 qj=1/60/事假 jg1=正常上班 jg2=正常下班 sj1=09:00:00 sj2=10:00:00"},
    {"a no-punch day on a shift without times under a leave over several days",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.registration("09", "事假", "20240303", "09:00:00", "20240305", "10:00:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    // A day without a shift books nothing, overtime neither.
    {"a pair before dawn on a day without a shift",
     [](DaySetup& s) {
         s.row.bcbh = QStringLiteral("99");
         kqdaily::Staff staff = *s.lookups.staff(s.row.rylsh);
         staff.bcbh = QStringLiteral("99");
         s.lookups.addStaff(staff);
         s.punches({"06:00:00", "06:30:00"});
     },
     "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0"},
    // Under "0" the hours attended beyond the full day are overtime; a shift without times has no periods to
    // keep them from it.
    {"a pair longer than the full day on a shift without times",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.punches({"06:00:00", "16:30:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/2.5/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    // Minutes both punched and registered count once, as the item's, on a shift without times too.
    {"a pair on a shift without times over a half hour's leave",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 2, {}));
         s.punches({"06:00:00", "08:30:00"});
         s.registration("09", "事假", "20240304", "07:00:00", "20240304", "07:30:00");
     },
     "cqsj=2 qj=1/0.5/事假 kg=1/5.5/旷工 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/0.5/事假 kg=1/5.5/旷工 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/0.5/事假 kg=1/5.5/旷工 jg1=正常上班 jg2=正常下班", "cqsj=2 qj=1/0.5/事假 kg=1/5.5/旷工 jg1=正常上班 jg2=正常下班", "cqsj=120 qj=1/30/事假 kg=1/330/旷工 jg1=正常上班 jg2=正常下班"},
    // A one-swipe day under a leave attends its due less the leave: the stay past its end is no overtime.
    {"a one-swipe day punched before its start and after its end under a leave over its first half hour",
     [](DaySetup& s) {
         shiftOfDay(s, shift("01", "白班", "A", 8, 1, {"0800", "1700"}, 0, 60));
         s.row.skcs = 1;
         s.punches({"06:00:00", "17:30:00"});
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "08:30:00");
     },
     "cqsj=7.5 qj=1/0.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=7.5 qj=1/0.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=7.5 qj=1/0.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=7.5 qj=1/0.5/事假 jg1=正常上班 jg2=正常下班", "cqsj=450 qj=1/30/事假 jg1=正常上班 jg2=正常下班"},
    // A one-swipe day punched is its due attended whole; the windows that judge the later periods after a
    // whole day, as on any day, find the afternoon without its pair and book it missed.
    {"a one-swipe day of two periods punched once at the morning's start",
     [](DaySetup& s) {
         twoPeriods(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:00:00"});
         s.verdicts({"正常上班"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工",
     "cqsj=240 kg=1/240/旷工 jg1=正常上班 jg2=正常下班 jg3=旷工 jg4=旷工"},
    // An item of no kind books nothing on a day that rests: the day rests as without it.
    {"a 倒班 day of two periods punched once in the afternoon, under 外出 before its start",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 8, 4, {"0800", "1200", "1300", "1700"}));
         s.row.skcs = 4;
         s.punches({"", "", "13:00:00"});
         s.registration("20", "外出", "20240304", "07:00:00", "20240304", "07:30:00");
     },
     "cqsj=0 kg=1/4/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=旷工 jg4=旷工",
     "cqsj=0 kg=1/4/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=旷工 jg4=旷工",
     "cqsj=0 kg=1/4/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=旷工 jg4=旷工",
     "cqsj=0 kg=1/4/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=旷工 jg4=旷工 sj1=07:00:00 sj2=07:30:00",
     "cqsj=0 kg=1/240/旷工 xx=1/240/休息 jg1=休息 jg2=休息 jg3=旷工 jg4=旷工 sj1=07:00:00 sj2=07:30:00"},
    {"a rest shift of one swipe punched at its start, under 外出 before it",
     [](DaySetup& s) {
         shiftOfDay(s, shift("09", "休息班", "R", 8, 1, {"0800", "1700"}, 0, 60));
         s.row.skcs = 1;
         s.punches({"08:00:00"});
         s.registration("20", "外出", "20240304", "07:00:00", "20240304", "07:30:00");
     },
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // A leave on a 倒班 day whose first pair holds no punch books nothing: the day rests as without it.
    {"a 倒班 day of two periods with a pair in the afternoon alone, under 事假 over the morning's start",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 8, 4, {"0800", "1200", "1300", "1700"}));
         s.row.skcs = 4;
         s.punches({"", "", "13:00:00", "13:30:00"});
         s.registration("09", "事假", "20240304", "07:00:00", "20240304", "08:30:00");
     },
     "cqsj=0.5 kg=1/3.5/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=正常上班 jg4=旷工",
     "cqsj=0.5 kg=1/3.5/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=正常上班 jg4=旷工",
     "cqsj=0.5 kg=1/3.5/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=正常上班 jg4=旷工",
     "cqsj=0.5 kg=1/3.5/旷工 xx=1/4/休息 jg1=休息 jg2=休息 jg3=正常上班 jg4=旷工 sj1=07:00:00 sj2=08:30:00",
     "cqsj=30 kg=1/210/旷工 xx=1/240/休息 jg1=休息 jg2=休息 jg3=正常上班 jg4=旷工 sj1=07:00:00 sj2=08:30:00"},
    // The periods run an hour longer than the full day; the leave and the 旷工 over several days cover all
    // of it between them, the leave what it covers and the 旷工 the missed rest, less the hour of slack
    // (was 2.5 h of 事假 and 5.5 of 旷工, the 旷工 in force taking the leave's minutes): nothing is attended
    // where nobody punched, and which registration began first changes no minute.
    {"a day nobody punched under a leave and a 旷工 over several days, its periods an hour longer than the full day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1900"}, 60, 60), 30, 10, 10));
         s.registration("11", "旷工", "20240303", "09:00:00", "20240305", "10:00:00");
         s.registration("09", "事假", "20240302", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假", "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假", "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/210/事假 kg=1/270/旷工 jg1=事假 jg2=事假"},

    // Every kind of day through the one account of its minutes.
    // A shift without times: its pairs attend what they punched up to the full day, the time out at lunch
    // none of it, and 外出 stands for work.
    {"a shift without times punched out for lunch",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 480, 2, {}));
         s.punches({"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班"},
    {"a shift without times punched in the morning, out on an errand after lunch",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 480, 2, {}));
         s.punches({"08:00:00", "12:00:00"});
         s.registration("20", "外出", "20240304", "13:00:00", "20240304", "15:00:00");
     },
     "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=正常下班", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=正常下班", "cqsj=6 kg=1/2/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=360 kg=1/120/旷工 jg1=正常上班 jg2=正常下班"},
    // A one-swipe day: its import's late and early minutes are the account's, less those inside a 倒班's
    // included overtime, which is worked up to the off-duty punch.
    {"a one-swipe 倒班 punched at its start and its end",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 12, 1, {"0800", "2000"}, 240, 0));
         s.row.skcs = 1;
         s.punches({"08:00:00", "20:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     "cqsj=8 jb=1/4/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/4/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jb=1/4/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 jb=1/4/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=480 jb=1/240/平日加班 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe 倒班 left at the end of its regular day",
     [](DaySetup& s) {
         shiftOfDay(s, shift("05", "倒班", "E", 12, 1, {"0800", "2000"}, 240, 0));
         s.row.skcs = 1;
         s.punches({"08:00:00", "16:00:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(240);
     },
     "cqsj=8 zt=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 zt=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 zt=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 zt=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 zt=0/0 jg1=正常上班 jg2=正常下班"},
    // A working day is one whatever its weekday: a Saturday the schedule gives a shift is late as a Monday
    // is; nobody is late on a day off, whose one swipe is its whole day's overtime.
    {"a one-swipe Saturday the schedule makes a working day, punched twenty minutes late",
     [](DaySetup& s) {
         nineToSix(s);
         s.lookups.setSchedule("000001", "20240309", "C");
         s.row.kqrq = "20240309";
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"09:20:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(20);
     },
     "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=480 jg1=迟到 jg2=正常下班"},
    {"a one-swipe unscheduled Sunday punched after the shift's start, marked late by the import",
     [](DaySetup& s) {
         nineToSix(s);
         s.row.kqrq = "20240310";
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"09:20:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(20);
     },
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 cd=0/0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // A day off worked: its worked minutes are its overtime; a trip or a 旷工 over them books nothing beside
    // them, and nobody is absent on a day off.
    {"an unscheduled Sunday worked whole under a trip over its afternoon",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.punches({"08:00:00", "17:00:00"});
         s.registration("19", "出差", "20240310", "13:00:00", "20240310", "15:00:00");
     },
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"an unscheduled Sunday worked whole under a 旷工 over its afternoon",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.punches({"08:00:00", "17:00:00"});
         s.registration("15", "旷工", "20240310", "13:00:00", "20240310", "15:00:00");
     },
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // Leave books nothing on a day off, over several days or of the day alone: its worked minutes are its
    // overtime (under "1", whose Saturdays are worked, the leaves cover the working day).
    {"an unscheduled Saturday worked under annual leave over several days and a leave of two hours",
     [](DaySetup& s) {
         shiftOfDay(s, shift("31", "长班", "L", 480, 2, {"0900", "1830"}, 60, 30));
         s.row.kqrq = "20240309";
         s.punches({"09:00:00", "17:30:00"});
         s.registration("14", "年休", "20240308", "09:00:00", "20240310", "18:30:00");
         s.registration("09", "事假", "20240309", "11:30:00", "20240309", "13:30:00");
     },
     "cqsj=0 qj=1/1.5/事假 xx=1/6.5/年休 jg1=正常上班 jg2=正常下班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    {"an unscheduled Saturday worked under annual leave over several days",
     [](DaySetup& s) {
         shiftOfDay(s, shift("31", "长班", "L", 480, 2, {"0900", "1830"}, 60, 30));
         s.row.kqrq = "20240309";
         s.punches({"09:00:00", "17:30:00"});
         s.registration("14", "年休", "20240308", "09:00:00", "20240310", "18:30:00");
     },
     "cqsj=0 xx=1/8/年休 jg1=正常上班 jg2=正常下班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // Registrations over one another in the order they are in force: which began first changes no minute.
    {"a day nobody punched under a 旷工 over several days begun before a leave that ends in it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "1900"}, 60, 60), 30, 10, 10));
         s.registration("11", "旷工", "20240302", "09:00:00", "20240305", "10:00:00");
         s.registration("09", "事假", "20240303", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假", "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假", "cqsj=0 qj=1/3.5/事假 kg=1/4.5/旷工 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/210/事假 kg=1/270/旷工 jg1=事假 jg2=事假"},
    // A trip outside the periods stands beside the day's account, never in place of its worked minutes.
    {"a day worked whole, a trip after its end",
     [](DaySetup& s) {
         s.punches({"08:00:00", "17:00:00"});
         s.registration("19", "出差", "20240304", "17:00:00", "20240304", "19:00:00");
     },
     "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班", "cqsj=8 cc=1/2/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=480 cc=1/120/出差 jg1=正常上班 jg2=正常下班"},
    // A 倒班 day nobody punched rests its regular day whole; registered overtime over its included
    // overtime is that overtime, beside the rest.
    {"a 倒班 day nobody punched under weekday overtime over its included overtime",
     [](DaySetup& s) {
         rotating(s);
         s.registration("03", "平日加班", "20240304", "16:00:00", "20240304", "20:00:00");
     },
     "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 jb=1/4/平日加班 xx=1/8/休息 jg1=休息 jg2=休息 sj1=16:00:00 sj2=20:00:00",
     "cqsj=0 jb=1/240/平日加班 xx=1/480/休息 jg1=休息 jg2=休息 sj1=16:00:00 sj2=20:00:00"},
    // Its regular day ends where the included overtime begins: left before, early against that end.
    {"a 倒班 left half an hour before its regular day ends",
     [](DaySetup& s) {
         rotating(s);
         s.punches({"08:00:00", "15:30:00"});
     },
     "cqsj=7.5 zt=1/30 kg=0/0.5/ jg1=正常上班 jg2=早退", "cqsj=7.5 zt=1/30 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 zt=1/30 jg1=正常上班 jg2=早退", "cqsj=7.5 zt=1/30 jg1=正常上班 jg2=早退",
     "cqsj=480 zt=1/30 jg1=正常上班 jg2=早退"},
    {"a 倒班 with included overtime left at the end of its regular day",
     [](DaySetup& s) {
         shiftOfDay(s, shift("32", "倒班", "D", 480, 2, {"0900", "1800"}, 60, 0));
         s.punches({"09:00:00", "17:00:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班", "cqsj=480 jg1=正常上班 jg2=正常下班"},
    {"a no-punch night under a leave of the day after its midnight",
     [](DaySetup& s) {
         noPunchMode(s);
         shiftOfDay(s, shift("33", "夜班", "N", 480, 2, {"2200", "0700"}, 0, 60));
         s.registration("09", "事假", "20240304", "05:00:00", "20240304", "07:00:00");
     },
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班 sj1=05:00:00 sj2=07:00:00",
     "cqsj=360 qj=1/120/事假 jg1=正常上班 jg2=正常下班 sj1=05:00:00 sj2=07:00:00"},
    // The words of the slots are the same in every window: a day off worked reads its overtime, a day
    // without a shift no word, a day judged without punches its whole day in every period.
    // A day of the mode 不刷卡 worked none of its punches: the holiday rests.
    {"a no-punch holiday punched at its shift's times, the import's words on them",
     [](DaySetup& s) {
         holiday(s);
         noPunchMode(s);
         s.punches({"08:00:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"a one-swipe holiday punched at its start, the import's word on it",
     [](DaySetup& s) {
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:00:00"});
         s.verdicts({"正常上班"});
     },
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班",
     "cqsj=0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a day without a shift punched, the import's words on it",
     [](DaySetup& s) {
         kqdaily::Staff staff;
         staff.rylsh = "000002";
         staff.dkcs = 2;
         s.lookups.addStaff(staff);
         s.row.rylsh = "000002";
         s.row.bcbh = QString();
         s.punches({"08:00:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0"},
    {"a no-punch day of two periods under annual leave of the whole day",
     [](DaySetup& s) {
         twoPeriods(s);
         noPunchMode(s);
         s.registration("14", "年休", "20240304", "08:00:00", "20240304", "17:00:00");
     },
     "cqsj=0 xx=1/8/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=0 xx=1/8/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=0 xx=1/8/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=0 xx=1/8/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=08:00:00 sj4=17:00:00",
     "cqsj=0 xx=1/480/年休 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 sj1=08:00:00 sj4=17:00:00"},
    // A day property found this: a no-punch night's leave of the day after its midnight lies on the
    // night's clock though the day's slot holds a punch.
    {"a no-punch night the schedule gives a Saturday, a leave of the day after its midnight",
     [](DaySetup& s) {
         kqdaily::Shift day = graced(shift("01", "白班", "A", Value(), 2, {"0700", "1530"}, 0, 30), 120, 10, 5);
         shiftOfDay(s, day);
         s.lookups.addShift(graced(shift("02", "夜班", "B", 480, 2, {"2200", "0700"}, 0, 60), 60, 5, 10));
         kqdaily::Staff staff = *s.lookups.staff("000001");
         staff.kqbz = QStringLiteral("不刷卡");
         staff.zlxx = QStringLiteral("休息");
         s.lookups.addStaff(staff);
         s.lookups.saturdayWork = false;
         s.lookups.setSchedule("000001", "20240302", "B");
         s.row.kqrq = "20240302";
         s.row.bcbh = QStringLiteral("02");
         noPunchMode(s);
         s.punches({"22:00:00"});
         s.verdicts({"正常上班"});
         s.registration("09", "事假", "20240302", "05:00:00", "20240302", "07:00:00");
     },
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=360 qj=1/120/事假 jg1=正常上班 jg2=正常下班"},
    // Day properties found these.
    {"a one-swipe day of the mode 上班 on times moved earlier, punched a minute after the moved start",
     [](DaySetup& s) {
         kqdaily::Shift x = graced(shift("01", "白班", "A", 480, 2, {"0830", "1830"}, 60, 60), 60, 0, 0);
         x.xq[2] = 60;  // Wednesday
         x.szt[0] = x.xzt[0] = QStringLiteral("提前");
         shiftOfDay(s, x);
         s.row.kqrq = "20240306";
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"07:31:00"});
     },
     "cqsj=7.5 cd=1/1 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/1 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/1 jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/1 jg1=迟到 jg2=正常下班", "cqsj=480 cd=1/1 jg1=迟到 jg2=正常下班"},
    {"a holiday worked twenty minutes beside weekday overtime registered before it and rest after it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("14", "晚班", "P", 7, 2, {"1600", "0000"}, 0, 60), 120, 0, 10));
         s.row.kqrq = "20240307";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "P");
         s.lookups.holidays.insert("0307", "节日");
         s.punches({"16:00:00", "16:20:00"});
         s.registration("03", "平日加班", "20240307", "15:00:00", "20240307", "15:30:00");
         s.registration("13", "补休", "20240307", "17:00:00", "20240307", "18:00:00");
         s.registration("13", "补休", "20240307", "22:00:00", "20240307", "00:00:00");
     },
     "cqsj=0 jb=1/1/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/1/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/1/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/1/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 jb=1/50/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"an unscheduled Sunday worked in the morning, a trip over its afternoon",
     [](DaySetup& s) {
         shiftOfDay(s, shift("06", "两段班", "F", 480, 4, {"0830", "1200", "1300", "1730"}, 0, 60));
         s.row.skcs = 4;
         s.row.kqrq = "20240310";
         s.punches({"08:31:00", "11:38:00", "13:37:00"});
         s.registration("19", "出差", "20240310", "15:30:00", "20240310", "17:30:00");
     },
     "cqsj=0 jb=1/3/周六日加班 xx=1/4.5/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息", "cqsj=0 jb=1/3/周六日加班 xx=1/4.5/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息", "cqsj=0 jb=1/3/周六日加班 xx=1/4.5/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息", "cqsj=0 jb=1/3/周六日加班 cc=1/2/出差 jg1=周六日加班 jg2=周六日加班 jg3=出差 jg4=出差", "cqsj=0 jb=1/187/周六日加班 cc=1/120/出差 jg1=周六日加班 jg2=周六日加班 jg3=出差 jg4=出差"},
    {"a one-swipe holiday of the mode 下班 left a minute before the end",
     [](DaySetup& s) {
         holiday(s);
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0700", "1700"}, 60, 60), 120, 0, 0));
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"", "16:59:00"});
         s.verdicts({"", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(1);
     },
     "cqsj=0 zt=0/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 zt=0/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 zt=0/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 zt=0/0 jb=1/8/节假日加班 jg1=节假日加班 jg2=节假日加班", "cqsj=0 zt=0/0 jb=1/480/节假日加班 jg1=节假日加班 jg2=节假日加班"},
    {"a holiday punched on a day without a shift",
     [](DaySetup& s) {
         holiday(s);
         s.row.bcbh = QStringLiteral("99");
         kqdaily::Staff staff = *s.lookups.staff(s.row.rylsh);
         staff.bcbh = QStringLiteral("99");
         s.lookups.addStaff(staff);
         s.punches({"05:55:00", "10:16:00", "11:30:00", "16:42:00"});
     },
     "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0", "cqsj=0"},
    // Attendance, with a trip's hours outside the periods, is at most the full day less the other kinds:
    // 7 h beside the hour of 事假 the leave took of the periods (its other hour is the included rest), and
    // the trip's hour outside them beside it (was 8 h in "0" and "1").
    {"a scheduled Saturday worked past the end beside a leave and a trip after it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 2, {"0900", "2200"}, 240, 60), 60, 0, 10));
         s.row.kqrq = "20240302";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "A");
         s.punches({"09:00:00", "22:20:00"});
         s.registration("09", "事假", "20240302", "11:30:00", "20240302", "13:30:00");
         s.registration("19", "出差", "20240302", "22:30:00", "20240302", "23:30:00");
     },
     "cqsj=7 qj=1/1/事假 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=7 qj=1/1/事假 cc=1/1/出差 jg1=正常上班 jg2=正常下班", "cqsj=420 qj=1/60/事假 cc=1/60/出差 jg1=正常上班 jg2=正常下班"},
    // A day judged without its punches worked none of them: a day off of the mode 不刷卡 rests the full day,
    // its slots reading rest (was 15 h of 周六日加班 from 20:59 to the next noon).
    {"a day off of the mode 不刷卡 holding punches",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "夜班", "A", 8, 1, {"2200", "0600"}), 60, 0, 10));
         kqdaily::Staff staff = *s.lookups.staff(s.row.rylsh);
         staff.kqbz = QStringLiteral("不刷卡");
         staff.zlxx = QStringLiteral("休息");
         s.lookups.addStaff(staff);
         s.lookups.saturdayWork = false;
         s.row.kqrq = "20240302";
         s.row.skcs = 1;
         noPunchMode(s);
         s.punches({"20:59:00", "12:00:00"});
         s.verdicts({"正常上班", "正常下班"});
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    // No punch past the end: the pair inside the afternoon is no overtime.
    {"a one-swipe day of two periods whose strays lie before and within them",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("06", "两段班", "F", 480, 4, {"0700", "1100", "1200", "1600"}), 60, 10, 10));
         s.row.skcs = 4;
         s.row.kqrq = "20240303";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "F");
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"05:59:00", "06:00:00", "09:03:00", "12:11:00", "12:22:00", "12:33:00"});
     },
     // The afternoon's off-duty punch 12:11 lies beyond the punch window of its end: 12:11-16:00 was missed
     // (was the whole day, on time).
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=旷工",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=4 kg=1/4/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=旷工 jg5=正常上班 jg6=正常下班",
     "cqsj=251 kg=1/229/旷工 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=旷工 jg5=正常上班 jg6=正常下班"},
    // No minute a registration covers is late or early.
    {"a 倒班's rotating Saturday left early under a leave over its whole regular day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"0800", "1800"}, 60, 60), 120, 0, 10));
         s.row.kqrq = "20240302";
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"05:59:00", "12:01:00"});
         s.registration("09", "事假", "20240301", "16:00:00", "20240302", "17:00:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班"},
    // A rest shift's punches are placed by its periods as any day's: 07:50 before the window of 08:30 is a
    // stray beside the day's two pairs, 499 minutes of overtime (was 112, 07:50 pairing with 08:37).
    {"a rest shift's day with a stray before the window",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("30", "休息班", "B", 480, 4, {"0830", "1200", "1300", "1730"}, 30, 0), 30, 0, 0));
         s.row.skcs = 4;
         s.row.kqrq = "20240310";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.punches({"07:50:00", "08:37:00", "12:00:00", "13:05:00", "18:01:00"});
     },
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班 sj1=08:37:00 sj2=12:00:00 sj3=13:05:00 sj4=18:01:00 sj5=07:50:00", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班 sj1=08:37:00 sj2=12:00:00 sj3=13:05:00 sj4=18:01:00 sj5=07:50:00", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班 sj1=08:37:00 sj2=12:00:00 sj3=13:05:00 sj4=18:01:00 sj5=07:50:00", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班 sj1=08:37:00 sj2=12:00:00 sj3=13:05:00 sj4=18:01:00 sj5=07:50:00", "cqsj=0 jb=1/499/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=周六日加班 jg4=周六日加班 sj1=08:37:00 sj2=12:00:00 sj3=13:05:00 sj4=18:01:00 sj5=07:50:00"},
    // Placed by its moved periods: the unworked second rests, the injury books nothing on a day off, and
    // the pair after work the six slots have no room for is overtime too, shown in slots 7 and 8 (was
    // 332 minutes in slots 1 to 6 in time order and no rest).
    {"a rest shift of three periods moved on Sunday, worked in two and after, under an injury",
     [](DaySetup& s) {
         kqdaily::Shift x = shift("30", "休息班", "B", 360, 6, {"0900", "1100", "1300", "1500", "1700", "1900"});
         x.xq[6] = 30;
         for (int k = 0; k < 3; ++k) x.szt[k] = x.xzt[k] = QStringLiteral("延后");
         shiftOfDay(s, x);
         s.row.skcs = 6;
         s.row.kqrq = "20240310";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.punches({"09:30:00", "10:59:00", "18:28:00", "20:39:00", "21:38:00", "23:30:00"});
         s.registration("15", "工伤", "20240310", "11:00:00", "20240310", "14:00:00");
     },
     "cqsj=0 jb=1/5.5/周六日加班 xx=1/2/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 jg5=周六日加班 jg6=周六日加班 sj3= sj4= sj5=18:28:00 sj6=20:39:00", "cqsj=0 jb=1/5.5/周六日加班 xx=1/2/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 jg5=周六日加班 jg6=周六日加班 sj3= sj4= sj5=18:28:00 sj6=20:39:00", "cqsj=0 jb=1/5.5/周六日加班 xx=1/2/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 jg5=周六日加班 jg6=周六日加班 sj3= sj4= sj5=18:28:00 sj6=20:39:00", "cqsj=0 jb=1/5.5/周六日加班 xx=1/2/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 jg5=周六日加班 jg6=周六日加班 sj3=11:00:00 sj4=14:00:00 sj5=18:28:00 sj6=20:39:00", "cqsj=0 jb=1/332/周六日加班 xx=1/120/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息 jg5=周六日加班 jg6=周六日加班 sj3=11:00:00 sj4=14:00:00 sj5=18:28:00 sj6=20:39:00"},
    // The leave registered for the day covers its own minutes, the full day at most, the one in force first:
    // what the pairs punched beside it (42 minutes) is within the full day, no overtime in any window.
    {"a shift without times punched before a sick leave over the day and a personal one inside it",
     [](DaySetup& s) {
         shiftOfDay(s, shift("31", "无时班", "W", 480, 4, {}));
         s.row.skcs = 4;
         s.punches({"06:35:00", "07:17:00"});
         s.registration("10", "病假", "20240304", "08:00:00", "20240304", "17:00:00");
         s.registration("09", "事假", "20240304", "15:20:00", "20240304", "17:00:00");
     },
     "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班 jg3=事假 jg4=事假", "cqsj=0 qj=1/8/事假 jg1=正常上班 jg2=正常下班 jg3=事假 jg4=事假 sj3=15:20:00 sj4=17:00:00", "cqsj=0 qj=1/480/事假 jg1=正常上班 jg2=正常下班 jg3=事假 jg4=事假 sj3=15:20:00 sj4=17:00:00"},
    // The registered overtime takes the holiday's rest and its words; the leave's times stand in no pair
    // under those words, which are a punch's: judged again, nothing moves (was 21:30 and 22:30 in slots 1
    // and 2, 21:30 in slot 3 once judged again).
    {"a holiday nobody punched under weekday overtime over its periods and a leave after them",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", Value(), 2, {"0900", "2100"}, 240, 0), 120, 0, 0));
         s.row.kqrq = "20240302";
         s.lookups.holidays.insert("0302", "节日");
         s.registration("03", "平日加班", "20240302", "09:00:00", "20240302", "21:00:00");
         s.registration("09", "事假", "20240302", "21:30:00", "20240302", "22:30:00");
     },
     "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/8/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=0 jb=1/480/平日加班 jg1=平日加班 jg2=平日加班"},
    // A one-swipe day off punched is its full day's overtime; the punch at the leave's start stays a punch.
    {"a one-swipe night's Saturday off punched at its start under a leave of its own times",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "夜班", "A", Value(), 1, {"2200", "0700"}, 0, 60), 60, 10, 5));
         kqdaily::Staff staff = *s.lookups.staff(s.row.rylsh);
         staff.zlxx = QStringLiteral("休息");
         s.lookups.addStaff(staff);
         s.lookups.saturdayWork = false;
         s.row.kqrq = "20240302";
         s.row.skcs = 1;
         s.punches({"22:00:00", "", "20:58:00"});
         s.registration("09", "事假", "20240301", "06:00:00", "20240305", "07:00:00");
         s.registration("09", "事假", "20240302", "22:00:00", "20240302", "07:00:00");
     },
     "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/8/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/480/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // Every slot of a no-punch day off reads 休息, punched or not: the punch at the leave's start is no
    // item's time beside the punch at the end, and judged again it stays (was emptied).
    {"a no-punch holiday punched at its start and end under a leave of the first hour",
     [](DaySetup& s) {
         holiday(s);
         noPunchMode(s);
         s.punches({"08:00:00", "17:00:00"});
         s.verdicts({"正常上班", "正常下班"});
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    // The overtime item's times stand in the empty second pair under its name; judged again the pair takes
    // them again (was emptied, the item's word left on it). A shift without times has no periods: the
    // item's hour is overtime beside the full day's.
    {"a one-swipe holiday on a shift without times of four swipes under weekday overtime of an hour",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 8, 4, {}));
         s.row.skcs = 4;
         holiday(s);
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"12:00:00"});
         s.registration("03", "平日加班", "20240304", "08:00:00", "20240304", "09:00:00");
     },
     "cqsj=0 jb=1/9/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/9/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/9/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/9/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=平日加班 jg4=平日加班 sj3=08:00:00 "
     "sj4=09:00:00",
     "cqsj=0 jb=1/540/节假日加班 jg1=节假日加班 jg2=节假日加班 jg3=平日加班 jg4=平日加班 sj3=08:00:00 "
     "sj4=09:00:00"},
    // The day is judged whole; the third pair runs from before the start over the break between the periods
    // whole: none of it lies outside them (was an hour of 平日加班 for the break).
    {"a third pair from before the start over the break of a four-swipe day in the mode 下班",
     [](DaySetup& s) {
         shiftOfDay(s, shift("27", "两段班", "T", 8, 4, {"0900", "1300", "1400", "1800"}));
         s.row.skcs = 4;
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:00:00", "08:29:00", "08:30:00", "13:00:00", "07:59:00", "14:22:00"});
     },
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班", "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=8 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=480 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班"},
    // A 倒班 day of four swipes whose first pair holds no punch rests its morning; its afternoon is a working
    // day's, a registration over it booked as there (was 4 h attended or short without a count, no 事假).
    {"a four-swipe 倒班 day nobody punched under leave over its afternoon",
     [](DaySetup& s) {
         shiftOfDay(s, shift("32", "倒班", "Z", 480, 4, {"0800", "1200", "1300", "1700"}));
         s.row.skcs = 4;
         s.registration("09", "事假", "20240304", "13:00:00", "20240304", "17:00:00");
     },
     "cqsj=0 qj=1/4/事假 xx=1/4/休息 jg1=休息 jg2=休息 jg3=事假 jg4=事假",
     "cqsj=0 qj=1/4/事假 xx=1/4/休息 jg1=休息 jg2=休息 jg3=事假 jg4=事假",
     "cqsj=0 qj=1/4/事假 xx=1/4/休息 jg1=休息 jg2=休息 jg3=事假 jg4=事假",
     "cqsj=0 qj=1/4/事假 xx=1/4/休息 jg1=休息 jg2=休息 jg3=事假 jg4=事假 sj1=13:00:00 sj4=17:00:00",
     "cqsj=0 qj=1/240/事假 xx=1/240/休息 jg1=休息 jg2=休息 jg3=事假 jg4=事假 sj1=13:00:00 sj4=17:00:00"},
    {"a four-swipe 倒班 day nobody punched under a trip over its afternoon",
     [](DaySetup& s) {
         shiftOfDay(s, shift("32", "倒班", "Z", 480, 4, {"0800", "1200", "1300", "1700"}));
         s.row.skcs = 4;
         s.registration("19", "出差", "20240304", "13:00:00", "20240304", "17:00:00");
     },
     "cqsj=4 xx=1/4/休息 cc=1/4/出差 jg1=休息 jg2=休息 jg3=出差 jg4=出差",
     "cqsj=4 xx=1/4/休息 cc=1/4/出差 jg1=休息 jg2=休息 jg3=出差 jg4=出差",
     "cqsj=0 xx=1/4/休息 cc=1/4/出差 jg1=休息 jg2=休息 jg3=出差 jg4=出差",
     "cqsj=0 xx=1/4/休息 cc=1/4/出差 jg1=休息 jg2=休息 jg3=出差 jg4=出差 sj1=13:00:00 sj4=17:00:00",
     "cqsj=0 xx=1/240/休息 cc=1/240/出差 jg1=休息 jg2=休息 jg3=出差 jg4=出差 sj1=13:00:00 sj4=17:00:00"},
    // A short pair in the last period, its close within the end's punch window though in the period's first
    // half, then a pair after work: the close leaves early and the pair after it is overtime (was the period
    // worked whole to 19:50, 17:17 and 19:20 strays).
    {"a short pair in the last of three periods beside a pair after work",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("33", "三班两时", "S", 6, 6, {"0900", "1100", "1300", "1500", "1700", "1900"}),
                              120, 5, 0));
         s.row.skcs = 6;
         s.punches({"10:29:00", "11:00:00", "17:06:00", "17:17:00", "19:20:00", "19:50:00"});
     },
     "cqsj=0.5 cd=2/95 zt=1/103 jb=1/0.5/平日加班 kg=1/5.5/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=迟到 jg6=早退 sj3= sj4= sj5=17:06:00 sj6=17:17:00",
     "cqsj=0 cd=2/95 zt=1/103 jb=1/0.5/平日加班 kg=1/6/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=迟到 jg6=早退 sj3= sj4= sj5=17:06:00 sj6=17:17:00",
     "cqsj=0 cd=2/95 zt=1/103 jb=1/0.5/平日加班 kg=1/2/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=迟到 jg6=早退 sj3= sj4= sj5=17:06:00 sj6=17:17:00",
     "cqsj=0 cd=2/95 zt=1/103 jb=1/0.5/平日加班 kg=1/2/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=迟到 jg6=早退 sj3= sj4= sj5=17:06:00 sj6=17:17:00",
     "cqsj=240 cd=2/95 zt=1/103 jb=1/30/平日加班 kg=1/120/旷工 jg1=迟到 jg2=正常下班 jg3=旷工 jg4=旷工 jg5=迟到 jg6=早退 sj3= sj4= sj5=17:06:00 sj6=17:17:00"},
    // Both slots of a 上班 day punched: its leaving is early against the edge the leave after it makes, as
    // the import marked it, beside the leave that takes up the full day.
    {"a one-swipe arrival day left before the leave of its afternoon",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("03", "白班", "C", 480, 2, {"0900", "1730"}, 30, 0), 30, 5, 0));
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:28:00", "13:01:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(269);
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "13:00:00");
         s.registration("09", "事假", "20240304", "13:30:00", "20240304", "17:30:00");
     },
     "cqsj=0 zt=1/29 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 zt=1/29 qj=1/8/事假 jg1=正常上班 jg2=早退",
     "cqsj=0 zt=1/29 qj=1/8/事假 jg1=正常上班 jg2=早退", "cqsj=0 zt=1/29 qj=1/8/事假 jg1=正常上班 jg2=早退",
     "cqsj=0 zt=1/29 qj=1/480/事假 jg1=正常上班 jg2=早退"},
    // Both slots punched, a one-swipe day's punches keep the marks its import gave them, whatever the mode.
    {"a one-swipe arrival day left early within the punch window of its end",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"07:58:00", "16:40:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(20);
     },
     "cqsj=7.5 kg=0/0.5/ jg1=正常上班 jg2=早退", "cqsj=7.5 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=7.5 jg1=正常上班 jg2=早退", "cqsj=7.5 jg1=正常上班 jg2=早退", "cqsj=480 jg1=正常上班 jg2=早退"},
    {"a one-swipe leaving day that arrived late within the punch window of its start",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"08:20:00", "17:02:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(20);
     },
     "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=480 jg1=迟到 jg2=正常下班"},
    // On a shift without times 外出 over several days covers the full day: the 外出 of the day beside it is
    // no minute beyond the full day (was 4 hours of 平日加班 in "0").
    {"a shift without times under 外出 of the day beside 外出 over several days",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 480, 2, {}));
         s.punches({"06:00:00", "06:30:00"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:40:00");
         s.registration("20", "外出", "20240304", "13:00:00", "20240304", "17:00:00");
         s.registration("20", "外出", "20240303", "09:00:00", "20240305", "18:00:00");
     },
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=380 qj=1/100/事假 jg1=正常上班 jg2=正常下班"},
    // A 旷工 over several days covers what the pairs, the 外出 of the day and the leave leave of the full day
    // (was 350 minutes, the errand's among them).
    {"a shift without times under 外出 of the day beside a 旷工 over several days",
     [](DaySetup& s) {
         shiftOfDay(s, shift("21", "无时班", "W", 480, 2, {}));
         s.punches({"06:00:00", "06:30:00"});
         s.registration("09", "事假", "20240304", "09:00:00", "20240304", "10:40:00");
         s.registration("20", "外出", "20240304", "13:00:00", "20240304", "17:00:00");
         s.registration("15", "旷工", "20240303", "09:00:00", "20240305", "18:00:00");
     },
     "cqsj=4.5 qj=1/2/事假 kg=1/1.5/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=4.5 qj=1/2/事假 kg=1/1.5/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=4 qj=1/2/事假 kg=1/2/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=4 qj=1/2/事假 kg=1/2/旷工 jg1=正常上班 jg2=正常下班",
     "cqsj=270 qj=1/100/事假 kg=1/110/旷工 jg1=正常上班 jg2=正常下班"},
    // A 旷工 of the day alone books what the trip leaves of the full day once both are rounded: 40 minutes
    // are an hour by thirds, but the trip's 380 minutes take six and a half of the seven.
    {"a 倒班 night under a trip over several days and a 旷工 of its morning, punched in its included overtime",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 8, 2, {"2200", "0600"}, 60, 0), 120, 5, 10));
         s.punches({"05:29:00", "05:40:00"});
         s.registration("19", "出差", "20240303", "10:00:00", "20240305", "18:00:00");
         s.registration("15", "旷工", "20240304", "04:20:00", "20240304", "06:00:00");
     },
     "cqsj=6.5 kg=1/0.5/旷工 cc=1/6.5/出差 jg1=平日加班 jg2=平日加班",
     "cqsj=6.5 kg=1/0.5/旷工 cc=1/6.5/出差 jg1=平日加班 jg2=平日加班",
     "cqsj=0 kg=1/0.5/旷工 cc=1/6.5/出差 jg1=平日加班 jg2=平日加班",
     "cqsj=0 kg=1/0.5/旷工 cc=1/6.5/出差 jg1=平日加班 jg2=平日加班",
     "cqsj=0 jb=1/11/平日加班 kg=1/40/旷工 cc=1/380/出差 jg1=平日加班 jg2=平日加班"},
    // "0" attends a trip at least its own hours whether or not the day attends its pairs after work: the
    // day is not short without them (was 1.5 attended and half an hour short).
    {"a day of two periods under leave over several days and a trip of its morning, with a pair after work",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("06", "两段班", "F", Value(), 4, {"0800", "1200", "1400", "1830"}, 0, 60),
                              120, 10, 0));
         s.row.skcs = 4;
         s.punches({"", "11:29:00", "17:59:00", "18:31:00", "18:51:00", "19:21:00"});
         s.registration("09", "事假", "20240303", "09:00:00", "20240305", "18:00:00");
         s.registration("19", "出差", "20240304", "09:00:00", "20240304", "10:40:00");
     },
     "cqsj=2 jb=1/0.5/平日加班 qj=1/6/事假 cc=1/2/出差 "
     "jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=2 jb=1/0.5/平日加班 qj=1/6/事假 cc=1/2/出差 "
     "jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=0 jb=1/0.5/平日加班 qj=1/6/事假 cc=1/2/出差 "
     "jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=0 jb=1/0.5/平日加班 qj=1/6/事假 cc=1/2/出差 "
     "jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班",
     "cqsj=0 jb=1/30/平日加班 qj=1/380/事假 cc=1/100/出差 "
     "jg1=事假 jg2=事假 jg3=正常上班 jg4=正常下班 jg5=平日加班 jg6=平日加班"},
    // No kind above the full day: a trip registered over the whole day and beyond books the full day, its
    // minutes outside the periods cut first (was 11 h, 660 in the fixed window; 9 h on 08:30-17:30).
    {"a trip from before the start to after the end on a day nobody punched",
     [](DaySetup& s) { s.registration("19", "出差", "20240304", "07:00:00", "20240304", "19:00:00"); },
     "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差 sj1=07:00:00 sj2=19:00:00",
     "cqsj=0 cc=1/480/出差 jg1=出差 jg2=出差 sj1=07:00:00 sj2=19:00:00"},
    {"a trip half an hour beyond each end of a day of 08:30-17:30",
     [](DaySetup& s) {
         shiftOfDay(s, shift("02", "白班", "B", 480, 2, {"0830", "1730"}, 0, 60));
         s.registration("19", "出差", "20240304", "08:00:00", "20240304", "18:00:00");
     },
     "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=8 cc=1/8/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差", "cqsj=0 cc=1/8/出差 jg1=出差 jg2=出差 sj1=08:00:00 sj2=18:00:00",
     "cqsj=0 cc=1/480/出差 jg1=出差 jg2=出差 sj1=08:00:00 sj2=18:00:00"},
    // The weekday's move is one reading of the periods, made before any edge is read: a one-swipe day on
    // moved times reads its punches by its mode as on unmoved ones, beyond the punch window the punch its
    // mode does not read missing nothing (was 2 h and 6 h of 旷工; 6 h and 2 h; none and 3.5 h of 旷工).
    {"a one-swipe arrival on times moved half an hour later, with a leaving beyond the punch window",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60), 30));
         oneSwipeDay(s, "上班", "08:20:00", "10:30:00", "迟到", "早退");
         s.row.cd = s.row.zt = 1;
         s.row.cdsj = Decimal(20);
         s.row.ztsj = Decimal(390);
     },
     "cqsj=8 cd=0/0 zt=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 zt=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cd=0/0 zt=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 zt=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 cd=0/0 zt=0/0 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe leaving on times moved an hour later, with an arrival beyond the punch window",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60), 60));
         oneSwipeDay(s, "下班", "11:00:00", "18:00:00", "迟到", "正常下班");
         s.row.cd = 1;
         s.row.cdsj = Decimal(180);
     },
     "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jg1=正常上班 jg2=正常下班",
     "cqsj=480 cd=0/0 jg1=正常上班 jg2=正常下班"},
    {"a one-swipe arrival alone in the leaving slot after a leave, on times moved an hour later",
     [](DaySetup& s) {
         shiftOfDay(s, movedOnMonday(graced(shift("01", "白班", "A", 450, 2, {"0900", "1630"}), 120, 0, 0), 60));
         oneSwipeDay(s, "上班", "", "14:00:00", "", "早退");
         s.row.zt = 1;
         s.row.ztsj = Decimal(150);
         s.registration("09", "事假", "20240304", "10:00:00", "20240304", "14:00:00");
     },
     "cqsj=3.5 zt=0/0 qj=1/4/事假 jg1=正常上班 jg2=正常下班", "cqsj=3.5 zt=0/0 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=3 zt=0/0 qj=1/4/事假 jg1=正常上班 jg2=正常下班", "cqsj=3 zt=0/0 qj=1/4/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=210 zt=0/0 qj=1/240/事假 jg1=正常上班 jg2=正常下班"},
    // A 旷工 over several days covers only minutes that would be missed: a late day under it is late, its
    // half hour short no absence (was 旷工 with its count and word in "0" and "1").
    {"a late arrival under a 旷工 over several days",
     [](DaySetup& s) {
         s.punches({"08:20:00", "17:00:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cdsj = Decimal(20);
         s.registration("11", "旷工", "20240303", "08:00:00", "20240305", "17:00:00");
     },
     "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/20 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 cd=1/20 jg1=迟到 jg2=正常下班", "cqsj=7.5 cd=1/20 jg1=迟到 jg2=正常下班",
     "cqsj=480 cd=1/20 jg1=迟到 jg2=正常下班"},
    {"a one-swipe late arrival under a 旷工 over several days",
     [](DaySetup& s) {
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"08:20:00"});
         s.verdicts({"迟到"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(20);
         s.registration("11", "旷工", "20240303", "08:00:00", "20240305", "17:00:00");
     },
     "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班", "cqsj=7.5 kg=0/0.5/ jg1=迟到 jg2=正常下班",
     "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=7.5 jg1=迟到 jg2=正常下班", "cqsj=480 jg1=迟到 jg2=正常下班"},
    // One cap of the kinds at the full day, in the order they are in force, for every window: the 工伤 of
    // the day first, the 事假, then the 工伤 over several days in what they leave of the 500 minutes; then
    // each kind in the window's unit, in that order, within its full day (was 2.5 h of 事假 and 5.5 h of
    // 工伤 in (三) and (二); under 事假 over several days 5.5 h of 事假 and 2.5 h of 年休).
    {"a one-swipe arrival in the leaving slot under injury and leave of the day and injury over several days",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 500, 2, {"0700", "1520"}), 120, 10, 0));
         oneSwipeDay(s, "上班", "", "14:49:00", "", "早退");
         s.row.zt = 1;
         s.row.ztsj = Decimal(31);
         s.registration("15", "工伤", "20240304", "12:20:00", "20240304", "15:20:00");
         s.registration("16", "工伤", "20240303", "09:00:00", "20240305", "18:00:00");
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "10:30:00");
     },
     "cqsj=0 zt=0/0 qj=1/2.3/事假 gs=1/6/工伤 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/2.3/事假 gs=1/6/工伤 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/2/事假 gs=1/6/工伤 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/2/事假 gs=1/6/工伤 jg1=正常上班 jg2=正常下班",
     "cqsj=0 zt=0/0 qj=1/150/事假 gs=1/350/工伤 jg1=正常上班 jg2=正常下班"},
    {"a day nobody punched under leave over several days, a leave of its afternoon and an annual leave of "
     "its morning",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 500, 2, {"0700", "1620"}, 0, 60), 30, 5, 0));
         s.registration("09", "事假", "20240303", "09:00:00", "20240305", "18:00:00");
         s.registration("10", "事假", "20240304", "12:20:00", "20240304", "16:20:00");
         s.registration("14", "年休", "20240304", "08:00:00", "20240304", "10:30:00");
     },
     "cqsj=0 qj=1/6/事假 xx=1/2.3/年休 jg1=事假 jg2=事假", "cqsj=0 qj=1/6/事假 xx=1/2.3/年休 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/6/事假 xx=1/2/年休 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/6/事假 xx=1/2/年休 jg1=事假 jg2=事假 sj1=12:20:00 sj2=16:20:00",
     "cqsj=0 qj=1/350/事假 xx=1/150/年休 jg1=事假 jg2=事假 sj1=12:20:00 sj2=16:20:00"},
    // A registration that covers no minute of the day books nothing and takes no place in the order of the
    // kinds: the 事假 after the end, in force, leaves the 工伤 of the day first.
    {"a day nobody punched under injury of its afternoon, leave over several days and a leave after its end",
     [](DaySetup& s) {
         shiftOfDay(s, shift("01", "白班", "A", 500, 2, {"0700", "1520"}));
         s.registration("09", "事假", "20240304", "17:00:00", "20240304", "18:00:00");
         s.registration("15", "工伤", "20240304", "12:20:00", "20240304", "15:20:00");
         s.registration("10", "事假", "20240303", "09:00:00", "20240305", "18:00:00");
     },
     "cqsj=0 qj=1/5.3/事假 gs=1/3/工伤 jg1=事假 jg2=事假", "cqsj=0 qj=1/5.3/事假 gs=1/3/工伤 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/5/事假 gs=1/3/工伤 jg1=事假 jg2=事假",
     "cqsj=0 qj=1/5/事假 gs=1/3/工伤 jg1=事假 jg2=事假 sj1=17:00:00 sj2=18:00:00",
     "cqsj=0 qj=1/320/事假 gs=1/180/工伤 jg1=事假 jg2=事假 sj1=17:00:00 sj2=18:00:00"},
    // A 旷工 registered on a day off books nothing there, neither absence nor rest (was 4 h of 休息 in "0",
    // "1" and (三)).
    {"a Sunday off worked in the morning, 旷工 registered over its afternoon",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.punches({"08:00:00", "12:00:00"});
         s.registration("11", "旷工", "20240310", "13:00:00", "20240310", "17:00:00");
     },
     "cqsj=0 jb=1/4/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/4/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/4/周六日加班 jg1=周六日加班 jg2=周六日加班", "cqsj=0 jb=1/4/周六日加班 jg1=周六日加班 jg2=周六日加班",
     "cqsj=0 jb=1/240/周六日加班 jg1=周六日加班 jg2=周六日加班"},
    // A registered 旷工 over minutes of the periods is absent minutes: the count in every window, its hours
    // as each rounds them, ten minutes none by thirds (was no 旷工 and no count in (三) and (二)).
    {"ten minutes of 旷工 registered before the end, left at its start",
     [](DaySetup& s) {
         s.punches({"08:00:00", "16:50:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(10);
         s.registration("11", "旷工", "20240304", "16:50:00", "20240304", "17:00:00");
     },
     "cqsj=7.5 zt=0/0 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工", "cqsj=7.5 zt=0/0 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=8 zt=0/0 kg=1/0/旷工 jg1=正常上班 jg2=旷工", "cqsj=8 zt=0/0 kg=1/0/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=470 zt=0/0 kg=1/10/旷工 jg1=正常上班 jg2=旷工"},
    // The slots of a period not worked on a day off read 休息, whatever the import wrote there (were
    // 正常上班 where it wrote 迟到).
    {"a Sunday off nobody worked, its arrival slot marked late by an earlier import",
     [](DaySetup& s) {
         s.row.kqrq = "20240310";
         s.row.kqfs = QStringLiteral("下班");
         s.verdicts({"迟到"});
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/480/休息 jg1=休息 jg2=休息"},
    {"a Sunday off of two periods worked in the morning, a lone punch in the afternoon's slot",
     [](DaySetup& s) {
         twoPeriods(s);
         s.row.kqrq = "20240310";
         s.punches({"08:00:00", "12:00:00", "13:01:00"});
         s.verdicts({"正常上班", "正常下班", "迟到"});
     },
     "cqsj=0 jb=1/4/周六日加班 xx=1/4/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息",
     "cqsj=0 jb=1/4/周六日加班 xx=1/4/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息",
     "cqsj=0 jb=1/4/周六日加班 xx=1/4/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息",
     "cqsj=0 jb=1/4/周六日加班 xx=1/4/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息",
     "cqsj=0 jb=1/240/周六日加班 xx=1/240/休息 jg1=周六日加班 jg2=周六日加班 jg3=休息 jg4=休息"},
    // A registration's time the periods do not reach stays on the row's own day: 00:30-02:00 after an
    // evening to 00:00 is that day's early morning, none of the pair after work past midnight (was placed
    // past midnight, 20 minutes of it taken as worked: 1 h).
    {"a holiday evening to midnight worked with a pair after it, a trip of the day's early morning",
     [](DaySetup& s) {
         holiday(s);
         toMidnight(s);
         s.punches({"16:00:00", "00:00:00", "00:20:00", "00:50:00"});
         s.registration("19", "出差", "20240304", "00:30:00", "20240304", "02:00:00");
     },
     "cqsj=0 jb=1/8.5/节假日加班 xx=1/1.5/休息 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/8.5/节假日加班 xx=1/1.5/休息 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/8.5/节假日加班 xx=1/1.5/休息 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/8.5/节假日加班 cc=1/1.5/出差 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班",
     "cqsj=0 jb=1/510/节假日加班 cc=1/90/出差 jg1=节假日加班 jg2=节假日加班 jg3=节假日加班 jg4=节假日加班"},
    // In force is the registration that starts last on the day's clock: a night's 病假 after its midnight
    // after its 事假 before it (was the 事假, read as text).
    {"a night worked whole under a leave of its first hour and a sick leave of its last",
     [](DaySetup& s) {
         nightShift(s);
         s.punches({"22:00:00", "06:00:00"});
         s.registration("09", "事假", "20240304", "22:00:00", "20240304", "23:00:00");
         s.registration("10", "病假", "20240304", "05:00:00", "20240304", "06:00:00");
     },
     "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班", "cqsj=6 qj=1/2/病假 jg1=正常上班 jg2=正常下班",
     "cqsj=360 qj=1/120/病假 jg1=正常上班 jg2=正常下班"},
    // A shift without times has no overtime worked but what "0" books of its pairs beyond the full day: a
    // registered overtime's minutes are its own, the minute a pair shares with it too.
    {"a shift without times of three pairs beyond the full day, registered overtime over the last pair's end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "无时班", "B", 480, 4, {}), 30, 10, 0));
         s.row.skcs = 4;
         s.punches({"06:00:00", "08:34:00", "09:52:00", "13:09:00", "13:59:00", "17:31:00"});
         s.registration("21", "平日加班", "20240304", "17:30:00", "20240304", "18:30:00");
     },
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=8 jb=1/1/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班",
     "cqsj=480 jb=1/60/平日加班 jg1=正常上班 jg2=正常下班 jg3=正常上班 jg4=正常下班 jg5=正常上班 jg6=正常下班"},
    // The overtime a 倒班 night worked is its included overtime alone, not the early arrival before its start:
    // registered overtime before the start adds all its minutes (was 3.5 h, the 92 minutes of the arrival
    // under it taken as overtime worked).
    {"a 倒班 night arrived two hours early under registered overtime before its start",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 8, 2, {"2200", "0600"}, 60, 0), 120, 10, 5));
         s.punches({"19:58:00", "05:59:00"});
         s.registration("21", "平日加班", "20240304", "17:30:00", "20240304", "21:30:00");
     },
     "cqsj=7 jb=1/5/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=7 jb=1/5/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=7 jb=1/5/平日加班 jg1=平日加班 jg2=平日加班", "cqsj=7 jb=1/5/平日加班 jg1=平日加班 jg2=平日加班",
     "cqsj=420 jb=1/299/平日加班 jg1=平日加班 jg2=平日加班"},
    // A trip attends at least its own hours on a one-swipe day too, its early half hours taken off before
    // (was 3.5 h and 2 h short).
    {"a one-swipe leaving early after leave over several days, a trip in the morning",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("01", "白班", "A", 480, 1, {"0800", "1600"}), 120, 5, 10));
         s.row.skcs = 1;
         s.punches({"", "14:00:00"});
         s.verdicts({"", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(120);
         s.registration("19", "出差", "20240304", "08:00:00", "20240304", "12:00:00");
         s.registration("09", "事假", "20240303", "10:00:00", "20240304", "14:20:00");
     },
     "cqsj=4 zt=1/100 qj=1/2.5/事假 kg=0/1.5/ cc=1/4/出差 jg1=正常上班 jg2=早退",
     "cqsj=4 zt=1/100 qj=1/2.5/事假 kg=0/1.5/ cc=1/4/出差 jg1=正常上班 jg2=早退",
     "cqsj=0 zt=1/100 qj=1/2.5/事假 cc=1/4/出差 jg1=正常上班 jg2=早退",
     "cqsj=0 zt=1/100 qj=1/2.5/事假 cc=1/4/出差 jg1=正常上班 jg2=早退",
     "cqsj=100 zt=1/100 qj=1/140/事假 cc=1/240/出差 jg1=正常上班 jg2=早退"},
    // 00:00 after a period ending at 00:00 is that period's end: a trip from it starts after the leave before
    // midnight and is in force (was the row's own midnight morning, the leave in force).
    {"a holiday evening to midnight of the no-punch mode, a leave before midnight and a trip from it",
     [](DaySetup& s) {
         holiday(s);
         toMidnight(s);
         noPunchMode(s);
         s.registration("09", "事假", "20240304", "23:30:00", "20240304", "00:00:00");
         s.registration("19", "出差", "20240304", "00:00:00", "20240304", "03:00:00");
     },
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 cc=1/3/出差 jg1=出差 jg2=出差",
     "cqsj=0 cc=1/180/出差 jg1=出差 jg2=出差"},
    // Registered overtime works no minute: a trip within it on a day off nobody worked is over minutes not
    // worked, booked by its name in (二) and (固定表) (was the day's rest there, the trip taken as worked).
    {"a holiday evening nobody worked, a trip inside overtime registered before its start",
     [](DaySetup& s) {
         holiday(s);
         toMidnight(s);
         s.registration("21", "平日加班", "20240304", "14:30:00", "20240304", "15:30:00");
         s.registration("19", "出差", "20240304", "15:00:00", "20240304", "15:30:00");
     },
     "cqsj=0 jb=1/1/平日加班 xx=1/8/休息 jg1=休息 jg2=休息", "cqsj=0 jb=1/1/平日加班 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 jb=1/1/平日加班 xx=1/8/休息 jg1=休息 jg2=休息",
     "cqsj=0 jb=1/1/平日加班 cc=1/0.5/出差 jg1=出差 jg2=出差 sj1=15:00:00 sj2=15:30:00",
     "cqsj=0 jb=1/60/平日加班 cc=1/30/出差 jg1=出差 jg2=出差 sj1=15:00:00 sj2=15:30:00"},
    // A one-swipe day of one period has no second pair: a stray in slot 3 leaves its first pair its own
    // punches, though they meet the times of the leave over it (was the item's times in (二), a Saturday
    // off of 7 h of 周六日加班).
    {"a 倒班 Saturday night of the mode 上班 punched at the times of its leave, a stray before it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"2200", "0600"}, 60, 0), 30, 5, 0));
         s.row.kqrq = "20240309";
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"22:00:00", "06:00:00", "21:28:00"});
         s.verdicts({"正常上班", "正常下班", ""});
         s.registration("09", "事假", "20240309", "22:00:00", "20240309", "06:00:00");
     },
     "cqsj=0 qj=1/7/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/7/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/7/事假 jg1=正常上班 jg2=正常下班", "cqsj=0 qj=1/7/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/420/事假 jg1=正常上班 jg2=正常下班"},
    // A one-swipe day's leaving it was punched in is early against the start of the leave after it within
    // the period, though that leave ends before the period does: 25 minutes early before 事假 23:30-02:00
    // (was on time, the leaving read against the night's regular end, beyond its punch window).
    {"a 倒班 night of the mode 上班 left before a leave inside the night",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 7, 2, {"2200", "0600"}, 60, 0), 60, 0, 0));
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"20:58:00", "23:05:00"});
         s.verdicts({"正常上班", "早退"});
         s.row.zt = 1;
         s.row.ztsj = Decimal(415);
         s.registration("09", "事假", "20240304", "22:00:00", "20240304", "23:00:00");
         s.registration("09", "事假", "20240304", "23:30:00", "20240304", "02:00:00");
     },
     "cqsj=3 zt=1/25 qj=1/3.5/事假 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=3 zt=1/25 qj=1/3.5/事假 kg=0/0.5/ jg1=正常上班 jg2=早退",
     "cqsj=3 zt=1/25 qj=1/3.5/事假 jg1=正常上班 jg2=早退", "cqsj=3 zt=1/25 qj=1/3.5/事假 jg1=正常上班 jg2=早退",
     "cqsj=210 zt=1/25 qj=1/210/事假 jg1=正常上班 jg2=早退"},
    // A 外出 over several days takes its place in the order of the kinds as any registration: after the
    // 事假 of the day, which starts last, and before the 事假 over several days, which started before it, it
    // covers what the first leaves of the full day, attended.
    {"a shift without times under 外出 and 事假 over several days and a 事假 of the day",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("02", "无时班", "B", 450, 2, {}), 60, 10, 5));
         s.row.kqrq = "20240310";
         s.lookups.setSchedule(s.row.rylsh, s.row.kqrq, "B");
         s.punches({"06:00:00", "06:30:00"});
         s.registration("20", "外出", "20240309", "12:00:00", "20240311", "18:00:00");
         s.registration("09", "事假", "20240310", "09:30:00", "20240310", "11:30:00");
         s.registration("09", "事假", "20240309", "10:00:00", "20240311", "18:00:00");
     },
     "cqsj=5.5 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=5.5 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=5 qj=1/2/事假 jg1=正常上班 jg2=正常下班", "cqsj=5 qj=1/2/事假 jg1=正常上班 jg2=正常下班",
     "cqsj=330 qj=1/120/事假 jg1=正常上班 jg2=正常下班"},
    // The mode 下班 whose one punch the import gave the arriving slot left then, its 倒班's included overtime
    // worked up to it on a day moved an hour earlier: 16:20 is 20 minutes of 平日加班 after the regular end
    // of 16:00 (was none), and no lateness.
    {"a 倒班 day moved earlier of the mode 下班, its one punch in the arriving slot inside the included overtime",
     [](DaySetup& s) {
         kqdaily::Shift x = graced(shift("05", "倒班", "E", 8, 2, {"0800", "2100"}, 240, 60), 120, 10, 0);
         x.xq[0] = 60;  // Monday
         x.szt[0] = QStringLiteral("提前");
         x.xzt[0] = QStringLiteral("提前");
         shiftOfDay(s, x);
         s.row.kqfs = QStringLiteral("下班");
         s.punches({"16:20:00", ""});
         s.verdicts({"迟到", ""});
         s.row.cd = 1;
         s.row.cdsj = Decimal(500);
     },
     "cqsj=8 cd=0/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=8 cd=0/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班", "cqsj=8 cd=0/0 jb=1/0.5/平日加班 jg1=正常上班 jg2=正常下班",
     "cqsj=480 cd=0/0 jb=1/20/平日加班 jg1=正常上班 jg2=正常下班"},
    // On a day that reads its slots as pairs the overtime item's times never go into an empty pair under
    // its name, a punch's word: judged again, they would be a pair of an hour more (were in slots 3 and 4
    // in (二) and (固定表)).
    {"a Sunday off on a shift without times of four swipes worked half a day, weekday overtime and leave in it",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("21", "无时班", "W", 450, 4, {}), 60, 10, 5));
         s.row.skcs = 4;
         s.row.kqrq = "20240310";
         s.punches({"00:00:00", "12:00:00"});
         s.registration("03", "平日加班", "20240310", "09:00:00", "20240310", "10:00:00");
         s.registration("09", "事假", "20240310", "09:00:00", "20240310", "10:00:00");
     },
     "cqsj=0 jb=1/12/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/12/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/12/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/12/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=平日加班 jg4=平日加班",
     "cqsj=0 jb=1/720/周六日加班 jg1=周六日加班 jg2=周六日加班 jg3=平日加班 jg4=平日加班"},
    // The punch window counts on the clock, the included rest left out, for a one-swipe punch as for a
    // pair's: the arrival of the mode 上班 at 15:21 in the leaving slot, 61 minutes after the leave's end at
    // 14:20 with a window of 60, is beyond it, those minutes but the included overtime's from 15:00 missed
    // (was 40 minutes late, the included overtime left out of the window's count).
    {"a 倒班 day of the mode 上班 arrived in the leaving slot beyond the window after a leave over several days",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("05", "倒班", "E", 480, 2, {"0700", "1600"}, 60, 0), 60, 0, 5));
         s.row.kqfs = QStringLiteral("上班");
         s.punches({"", "15:21:00"});
         s.verdicts({"", "早退"});
         s.row.ztsj = Decimal(39);
         s.registration("09", "事假", "20240303", "08:00:00", "20240304", "14:20:00");
         s.registration("09", "事假", "20240304", "08:00:00", "20240304", "09:40:00");
     },
     "cqsj=0 zt=null/0 qj=1/7.5/事假 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 zt=null/0 qj=1/7.5/事假 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 zt=null/0 qj=1/7.5/事假 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工", "cqsj=0 zt=null/0 qj=1/7.5/事假 kg=1/0.5/旷工 jg1=正常上班 jg2=旷工",
     "cqsj=0 zt=null/0 qj=1/440/事假 kg=1/40/旷工 jg1=正常上班 jg2=旷工"},
    // The slack of periods longer than the full day takes up the hour a 旷工 over several days covers
    // before the late arrival, so the day misses no minute and "0" counts the stay past the end (was no
    // overtime under "0" alone).
    {"a late day of periods longer than the full day under a 旷工 over several days and two leaves, staying late",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("03", "白班", "C", Value(), 2, {"0900", "1900"}, 60, 60), 120, 0, 10));
         s.punches({"11:01:00", "19:30:00"});
         s.verdicts({"迟到", "正常下班"});
         s.row.cd = 1;
         s.row.cdsj = Decimal(121);
         s.registration("11", "旷工", "20240303", "08:00:00", "20240305", "18:00:00");
         s.registration("09", "事假", "20240304", "10:00:00", "20240304", "12:30:00");
         s.registration("09", "事假", "20240304", "11:30:00", "20240304", "13:30:00");
     },
     "cqsj=5.5 cd=0/0 qj=1/2.5/事假 jg1=旷工 jg2=正常下班",
     "cqsj=5.5 cd=0/0 jb=1/0.5/平日加班 qj=1/2.5/事假 jg1=旷工 jg2=正常下班",
     "cqsj=5.5 cd=0/0 qj=1/2.5/事假 jg1=旷工 jg2=正常下班", "cqsj=5.5 cd=0/0 qj=1/2.5/事假 jg1=旷工 jg2=正常下班",
     "cqsj=330 cd=0/0 qj=1/150/事假 jg1=旷工 jg2=正常下班"},
    // A day judged without punches under a 旷工 over several days attends its trip's hour and a half outside
    // the periods in "0" and "1", beside the day's kinds, as a day nobody punched does (was 0).
    {"a no-punch day under a 旷工 over several days and an hour's leave, with a trip after its end",
     [](DaySetup& s) {
         shiftOfDay(s, graced(shift("03", "白班", "C", 500, 2, {"0700", "1620"}, 0, 60), 30, 5, 5));
         noPunchMode(s);
         s.registration("11", "旷工", "20240303", "12:00:00", "20240305", "18:00:00");
         s.registration("09", "事假", "20240304", "11:30:00", "20240304", "13:30:00");
         s.registration("19", "出差", "20240304", "17:20:00", "20240304", "18:50:00");
     },
     "cqsj=1.5 qj=1/1/事假 kg=1/7.3/旷工 cc=1/1.5/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=1.5 qj=1/1/事假 kg=1/7.3/旷工 cc=1/1.5/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 cc=1/1.5/出差 jg1=正常上班 jg2=正常下班",
     "cqsj=0 qj=1/1/事假 kg=1/7/旷工 cc=1/1.5/出差 jg1=正常上班 jg2=正常下班 sj1=17:20:00 sj2=18:50:00",
     "cqsj=0 qj=1/60/事假 kg=1/440/旷工 cc=1/90/出差 jg1=正常上班 jg2=正常下班 sj1=17:20:00 sj2=18:50:00"},
};

}  // namespace pelmo::test
