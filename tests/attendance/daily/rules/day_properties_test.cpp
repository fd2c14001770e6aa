// What must hold of every day the daily windows make: generated weeks of a staff member (shifts of one to
// three periods, nights and evenings with their rest, 倒班 shifts with included overtime, shifts to midnight,
// rest shifts, holidays, schedules, punches on time, late, early, repeated, missing, inside the rest or far
// from their times, registered items over part of a day, over noon or whole days, empty swipe counts),
// summarised on the rules alone by each window's import and judgement; and generated working days of every
// shape, each window's figures held against the account of the day's minutes (day_account_oracle.h).
#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/punch_import.h"
#include "attendance/daily/rules/row_judgement.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"
#include "runtime/db/schema.h"
#include "day_account_oracle.h"
#include "rules_fixture.h"
#include "support/testdb.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

using namespace pelmo;
using namespace pelmo::kqdaily;
namespace account = pelmo::test::account;

namespace {

// The ordinary run checks a fixed number of weeks from a fixed seed; RC_PARAMS set outside chooses others
// (the seed of a failure to reproduce it, more weeks to search further).
const bool kFixedRun = [] {
    if (qEnvironmentVariableIsEmpty("RC_PARAMS")) qputenv("RC_PARAMS", "seed=4811 max_success=1000");
    return true;
}();

// --- what a week is made of ---------------------------------------------------------------------------

/// Day shifts of one period, two or three (ThreeShort: three of two hours, as 09:00-11:00 / 13:00-15:00 /
/// 17:00-19:00), nights, evenings to 00:00, and a shift whose times were never entered.
enum class Kind { Day, Split, ThreeSplit, ThreeShort, Night, ToMidnight, NoTimes };

struct GeneratedShift {
    Kind kind = Kind::Day;
    int start = 480;  // the first on-duty time of a day shift, minutes
    /// The rest (`xxsj`) and overtime (`jbsj`) included: a day shift's period is eight hours and these, a
    /// night's eight hours and its rest, an evening's starts earlier by its rest; a split shift's overtime
    /// lies inside its full day, a 倒班 night's is its last hour.
    int includedRest = 0, includedOvertime = 0;
    /// 当班全勤时间 as typed: 0 empty, -1 the shift's own minutes less what it includes, -2 less its rest
    /// alone (the full time holds the included overtime), else the value (450: seven hours and a half, as
    /// the shift table holds whole numbers only).
    int fullDay = 0;
    int noTimesSwipes = 2;   // the swipes typed for a shift without times
    bool oneSwipe = false;   // a shift of one swipe a day
    bool restShift = false;  // named "休息班"
    bool rotating = false;   // named "倒班"
    /// On this weekday (0 Sunday .. 6 Saturday; -1 none) every time of the shift moves by `offsetBy`
    /// minutes, later when positive.
    int offsetWeekday = -1, offsetBy = 0;
    int window = 60, late = 5, early = 5;
};

/// A punch near the n-th scheduled time of its day (on 1, off 1, on 2, ...), `offset` minutes after it; or
/// with `time` -1 at `offset` minutes after the day's midnight.
struct GeneratedPunch {
    int time = 0;
    int offset = 0;
};

struct GeneratedDay {
    int schedule = -1;  // the shift the schedule gives the day; -1 none
    bool holiday = false;
    std::vector<GeneratedPunch> punches;
    /// The first on-duty punch comes this many minutes after the end of a registration that covers the
    /// start of the day (none: as `punches` say).
    std::optional<int> afterLeave;
    /// The last off-duty punch comes this many minutes after the start of a registration that covers the
    /// end of the day.
    std::optional<int> beforeLeave;
    /// Stray punches this many minutes before the punch window of the day's first start opens.
    std::vector<int> strays;
};

/// What a registration of one day covers: the whole day, its start, its end, an inner stretch from an hour
/// in, the stretch over noon (over the rest a shift includes there), or hours before the start or after the
/// end, outside the periods.
enum class Cover { WholeDay, Start, End, Middle, Noon, Before, After };

struct GeneratedRegistration {
    int item = 0;
    int day = 0;   // the first day, an index of the week's days
    int days = 1;  // one: a registration of that day with its times; more: over several days
    Cover cover = Cover::WholeDay;
    int hours = 2;  // of a registration that covers part of a day
};

struct GeneratedWeek {
    std::vector<GeneratedShift> shifts;  // the first is the staff member's own
    bool staffSwipesEmpty = false;
    bool staffShiftMissing = false;   // the staff record names a shift the table does not hold
    int mode = 0;                     // 0 上下班, 1 不刷卡, 2 上班, 3 下班
    bool staffWorksSaturday = false;  // the staff record's 星期六 says 上班 (else 休息)
    bool saturdaysWorked = false;     // the setting RS_ZLKQ is "1"
    int start = 0;                    // days after 1 March 2024 of the day before the period
    std::vector<GeneratedDay> days;   // the day before the period, then the period's days
    std::vector<GeneratedRegistration> registrations;
};

const char* const kModes[] = {"上下班", "不刷卡", "上班", "下班"};
const std::pair<const char*, const char*> kItems[] = {
    {"09", "事假"}, {"10", "病假"},     {"14", "年休"}, {"13", "补休"}, {"19", "出差"},      {"15", "工伤"},
    {"16", "停工"}, {"21", "平日加班"}, {"20", "外出"}, {"11", "旷工"}, {"22", "节假日加班"}};

rc::Gen<GeneratedShift> genShift() {
    return rc::gen::exec([] {
        GeneratedShift s;
        s.kind = *rc::gen::weightedElement<Kind>({{4, Kind::Day},
                                                  {3, Kind::Split},
                                                  {1, Kind::ThreeSplit},
                                                  {2, Kind::ThreeShort},
                                                  {2, Kind::Night},
                                                  {2, Kind::ToMidnight},
                                                  {1, Kind::NoTimes}});
        s.start = *rc::gen::element(420, 480, 540);
        if (s.kind == Kind::Day) {
            s.includedRest = *rc::gen::element(0, 60, 60, 30);
            s.includedOvertime = *rc::gen::element(0, 0, 0, 60, 240);
            s.rotating = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
        }
        // A night or an evening with its rest inside it; a 倒班 night of eight hours whose last hour is
        // overtime on top of its regular day.
        if (s.kind == Kind::Night || s.kind == Kind::ToMidnight) s.includedRest = *rc::gen::element(0, 0, 60);
        if (s.kind == Kind::Night) {
            s.rotating = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
            if (s.rotating) s.includedRest = 0, s.includedOvertime = 60;
        }
        // Overtime that lies inside a split shift's full day.
        if (s.kind == Kind::Split) s.includedOvertime = *rc::gen::element(0, 0, 30);
        // Three periods of two hours make a full day of six.
        s.fullDay = s.kind == Kind::ThreeShort ? *rc::gen::element(-1, 6, 360)
                    : s.rotating               ? *rc::gen::element(-1, -2)
                    : s.kind == Kind::Night || s.kind == Kind::ToMidnight || s.kind == Kind::Split
                        ? *rc::gen::element(0, -1, 8, 480, 450)
                        : *rc::gen::element(0, -1, -1, 8, 480, 450);
        if (s.kind == Kind::NoTimes) s.noTimesSwipes = *rc::gen::element(2, 4);
        s.oneSwipe = s.kind != Kind::NoTimes && *rc::gen::weightedElement<bool>({{12, false}, {1, true}});
        if (s.kind != Kind::Night && s.kind != Kind::ToMidnight && s.kind != Kind::NoTimes &&
            *rc::gen::weightedElement<bool>({{3, false}, {1, true}})) {
            s.offsetWeekday = *rc::gen::inRange(0, 7);
            s.offsetBy = *rc::gen::element(-60, -30, 30, 60);
        }
        s.window = *rc::gen::element(30, 60, 120);
        s.late = *rc::gen::element(0, 5, 10);
        s.early = *rc::gen::element(0, 5, 10);
        return s;
    });
}

rc::Gen<GeneratedPunch> genPunch() {
    return rc::gen::exec([] {
        GeneratedPunch p;
        p.time = *rc::gen::weightedElement<int>({{1, -1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}});
        p.offset = p.time < 0 ? *rc::gen::inRange(0, 1440)
                              : *rc::gen::weightedOneOf<int>({{4, rc::gen::inRange(-10, 11)},
                                                              {2, rc::gen::inRange(-45, 46)},
                                                              {1, rc::gen::inRange(-240, 241)}});
        return p;
    });
}

rc::Gen<GeneratedDay> genDay(int shifts) {
    return rc::gen::exec([shifts] {
        GeneratedDay d;
        d.schedule = *rc::gen::weightedOneOf<int>({{3, rc::gen::just(-1)}, {2, rc::gen::inRange(0, shifts)}});
        d.holiday = *rc::gen::weightedElement<bool>({{7, false}, {1, true}});
        switch (*rc::gen::weightedElement<int>({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {1, 4}, {1, 5}})) {
            case 0:  // every time of the day, near it
                for (int i = 0; i < 6; ++i)
                    d.punches.push_back({i, *rc::gen::weightedOneOf<int>({{5, rc::gen::just(0)},
                                                                          {4, rc::gen::inRange(-12, 13)},
                                                                          {1, rc::gen::inRange(-60, 61)}})});
                break;
            case 1:  // some of them, some far, one perhaps over noon (inside the rest a shift includes there)
                d.punches =
                    *rc::gen::container<std::vector<GeneratedPunch>>(*rc::gen::inRange(0, 7), genPunch());
                if (*rc::gen::arbitrary<bool>()) d.punches.push_back({-1, *rc::gen::inRange(720, 780)});
                break;
            case 2:  // none
                break;
            case 4: {  // on time, but one period worked a pair shorter than half an hour
                const int k = *rc::gen::inRange(0, 3);
                for (int i = 0; i < 6; ++i)
                    d.punches.push_back(i == 2 * k + 1 ? GeneratedPunch{2 * k, *rc::gen::inRange(11, 30)}
                                                       : GeneratedPunch{i, 0});
                break;
            }
            case 5: {  // pairs anywhere in the day, as a shift without times is worked
                int t = *rc::gen::inRange(360, 660);
                for (int i = *rc::gen::inRange(1, 4); i > 0 && t < 1380; --i) {
                    const int to = std::min(1430, t + *rc::gen::inRange(11, 300));
                    d.punches.push_back({-1, t});
                    d.punches.push_back({-1, to});
                    t = to + *rc::gen::inRange(11, 120);
                }
                break;
            }
            default:  // on time, but for a late start or an early leave under a registration
                for (int i = 0; i < 6; ++i) d.punches.push_back({i, 0});
                if (*rc::gen::arbitrary<bool>())
                    d.afterLeave = *rc::gen::inRange(-10, 11);
                else
                    d.beforeLeave = *rc::gen::inRange(-10, 11);
        }
        // A stray punch long before the start, or two a minute apart (a card tried twice).
        if (*rc::gen::weightedElement<bool>({{5, false}, {1, true}})) {
            const int beyond = *rc::gen::inRange(1, 61);
            d.strays.push_back(beyond);
            if (*rc::gen::arbitrary<bool>()) d.strays.push_back(beyond - 1);
        }
        return d;
    });
}

rc::Gen<GeneratedRegistration> genRegistration(int days) {
    return rc::gen::exec([days] {
        GeneratedRegistration r;
        r.item = *rc::gen::inRange(0, int(std::size(kItems)));
        r.day = *rc::gen::inRange(0, days);
        r.days = *rc::gen::weightedElement<int>({{8, 1}, {2, 2}, {2, 3}, {1, 5}, {1, 7}});
        r.cover = *rc::gen::weightedElement<Cover>({{2, Cover::WholeDay},
                                                    {2, Cover::Start},
                                                    {2, Cover::End},
                                                    {2, Cover::Middle},
                                                    {2, Cover::Noon},
                                                    {1, Cover::Before},
                                                    {1, Cover::After}});
        r.hours = *rc::gen::inRange(1, 5);
        return r;
    });
}

rc::Gen<GeneratedWeek> genWeek() {
    return rc::gen::exec([] {
        GeneratedWeek w;
        w.shifts = *rc::gen::container<std::vector<GeneratedShift>>(*rc::gen::inRange(1, 3), genShift());
        if (*rc::gen::arbitrary<bool>()) {
            GeneratedShift rest = *genShift();
            rest.kind = Kind::Day;
            rest.restShift = true;
            w.shifts.push_back(rest);
        }
        w.staffSwipesEmpty = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
        w.staffShiftMissing = *rc::gen::weightedElement<bool>({{15, false}, {1, true}});
        w.mode = *rc::gen::weightedElement<int>({{17, 0}, {1, 1}, {1, 2}, {1, 3}});
        w.start = *rc::gen::inRange(0, 300);
        w.staffWorksSaturday = *rc::gen::arbitrary<bool>();
        w.saturdaysWorked = *rc::gen::arbitrary<bool>();
        // Up to a week and a day, so that weekends and holidays fall inside registrations of several days.
        const int n = *rc::gen::inRange(2, 10);
        w.days = *rc::gen::container<std::vector<GeneratedDay>>(n, genDay(int(w.shifts.size())));
        w.registrations = *rc::gen::container<std::vector<GeneratedRegistration>>(*rc::gen::inRange(0, 3),
                                                                                  genRegistration(n));
        // Two registrations of one day: another item over another part of it or over the same, of the day
        // alone or of several days.
        if (!w.registrations.empty() && *rc::gen::weightedElement<bool>({{3, false}, {1, true}})) {
            GeneratedRegistration second = *genRegistration(n);
            second.day = w.registrations.front().day;
            if (*rc::gen::arbitrary<bool>()) second.cover = w.registrations.front().cover;
            if (*rc::gen::weightedElement<bool>({{2, true}, {1, false}})) second.days = 1;
            w.registrations.push_back(second);
        }
        return w;
    });
}

// --- the week built --------------------------------------------------------------------------------------

QString hhmm(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}
QString clock(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2:00").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

/// The periods of a shift, each on and off in minutes of its day; an off time at or before its on time
/// lies in the next day (24:00 and after).
std::vector<std::pair<int, int>> periodsOf(const GeneratedShift& s) {
    switch (s.kind) {
        case Kind::Day:
            return {{s.start, s.start + 480 + s.includedRest + s.includedOvertime}};
        case Kind::Split:
            return {{s.start, s.start + 240}, {s.start + 300, s.start + 540}};
        case Kind::ThreeSplit:
            return {{s.start, s.start + 180}, {s.start + 240, s.start + 420}, {s.start + 480, s.start + 600}};
        case Kind::ThreeShort:
            return {{s.start, s.start + 120}, {s.start + 240, s.start + 360}, {s.start + 480, s.start + 600}};
        case Kind::Night:
            return {{1320, 1800 + s.includedRest}};
        case Kind::ToMidnight:
            return {{960 - s.includedRest, 1440}};
        case Kind::NoTimes:
            return {};
    }
    return {};
}
/// The periods of a shift on a day of the weekday `xq`, its weekday's move applied.
std::vector<std::pair<int, int>> periodsOn(const GeneratedShift& s, int xq) {
    std::vector<std::pair<int, int>> periods = periodsOf(s);
    if (xq == s.offsetWeekday)
        for (auto& [on, off] : periods) {
            on += s.offsetBy;
            off += s.offsetBy;
        }
    return periods;
}

struct Built {
    const GeneratedWeek* week = nullptr;
    MemoryLookups lookups;
    Staff staff;
    QStringList days;  // "yyyymmdd", the day before the period first
    std::vector<Punch> punches;
    std::vector<int> punchAt;  // the minute of each punch from the midnight before the first day
    std::vector<Registration> registrations;

    const GeneratedShift& shiftOf(int day) const {
        const int s = week->days[day].schedule;
        return week->shifts[s < 0 ? 0 : s];
    }
    QString bcbhOf(int shift) const { return QStringLiteral("%1").arg(shift + 1, 2, 10, QChar(u'0')); }
    /// Whether the day has a shift: the schedule's, or the staff record's where the table holds it.
    bool shifted(int day) const { return week->days[day].schedule >= 0 || !week->staffShiftMissing; }
    /// The periods of the shift the week gives a day, on that day's weekday; none on a day without a shift.
    std::vector<std::pair<int, int>> periodsOfDay(int day) const {
        if (!shifted(day)) return {};
        return periodsOn(shiftOf(day), weekdayOf(days[day]));
    }
    /// The periods of a day as the text import reads them: the times the schedule gives the day, moved by
    /// the weekday minutes of the staff member's own shift where that shift marks the period.
    std::vector<std::pair<int, int>> textImportPeriods(int day) const {
        if (!shifted(day)) return {};
        std::vector<std::pair<int, int>> periods = periodsOf(shiftOf(day));
        const GeneratedShift& own = week->shifts[0];
        if (weekdayOf(days[day]) != own.offsetWeekday) return periods;
        const std::size_t marked = periodsOf(own).size();
        for (std::size_t p = 0; p < periods.size() && p < marked; ++p) {
            periods[p].first += own.offsetBy;
            periods[p].second += own.offsetBy;
        }
        return periods;
    }
    /// The generated shift of a shift number; nullptr for another.
    const GeneratedShift* generatedShift(const QString& bcbh) const {
        const int i = bcbh.toInt() - 1;
        return bcbh.size() == 2 && i >= 0 && i < int(week->shifts.size()) ? &week->shifts[i] : nullptr;
    }
    int dayIndex(const QString& kqrq) const { return int(days.indexOf(kqrq)); }
};

QString nameOf(const GeneratedShift& s) {
    if (s.restShift) return QStringLiteral("休息班");
    if (s.rotating) return QStringLiteral("倒班");
    switch (s.kind) {
        case Kind::Day:
            return QStringLiteral("白班");
        case Kind::Split:
            return QStringLiteral("两段班");
        case Kind::ThreeSplit:
            return QStringLiteral("三段班");
        case Kind::ThreeShort:
            return QStringLiteral("三班两时");
        case Kind::NoTimes:
            return QStringLiteral("无时班");
        case Kind::Night:
            return QStringLiteral("夜班");
        case Kind::ToMidnight:
            return QStringLiteral("晚班");
    }
    return {};
}

/// The one staff member every generated day is judged for.
void nameTheStaffMember(Staff& s) {
    s.rylsh = QStringLiteral("000001");
    s.ygbh = QStringLiteral("0001");
    s.ygxm = QStringLiteral("张三");
    s.ygkh = QStringLiteral("00001234567890");
    s.gsbh = QStringLiteral("01");
    s.bmbh = QStringLiteral("0101");
}

Built build(const GeneratedWeek& w) {
    Built b;
    b.week = &w;
    for (int i = 0; i < int(w.shifts.size()); ++i) {
        const GeneratedShift& s = w.shifts[i];
        const auto periods = periodsOf(s);
        Shift x;
        x.bcbh = b.bcbhOf(i);
        x.bcmc = nameOf(s);
        x.bcdm = QString(QChar(u'A' + i));
        int worked = 0;
        for (int p = 0; p < int(periods.size()); ++p) {
            x.tsb[p] = hhmm(periods[p].first);
            x.txb[p] = hhmm(periods[p].second);
            worked += periods[p].second - periods[p].first;
        }
        // A split shift's overtime lies inside its periods' minutes.
        const int included = s.includedRest + (s.kind == Kind::Split ? 0 : s.includedOvertime);
        x.qqsj = s.fullDay == 0                           ? Value()
                 : s.fullDay > 0                          ? Value(s.fullDay)
                 : s.kind == Kind::NoTimes || worked == 0 ? Value(480)
                 : s.fullDay == -2                        ? Value(worked - s.includedRest)
                                                          : Value(worked - included);
        // As the shift window saves it; a shift without times keeps the two swipes typed for it.
        x.dkcs = periods.empty() ? s.noTimesSwipes : s.oneSwipe ? 1 : 2 * int(periods.size());
        x.zdsj = s.window;
        x.zxsj = s.late;
        x.ztsj = s.early;
        x.jbsj = s.includedOvertime;
        x.xxsj = s.includedRest;
        if (s.offsetWeekday >= 0) {
            x.xq[(s.offsetWeekday + 6) % 7] = std::abs(s.offsetBy);  // the columns run Monday..Sunday
            const QString mark = s.offsetBy > 0 ? QStringLiteral("延后") : QStringLiteral("提前");
            for (int p = 0; p < int(periods.size()); ++p) x.szt[p] = x.xzt[p] = mark;
        }
        b.lookups.addShift(x);
    }
    const Shift& own = *b.lookups.shift(b.bcbhOf(0));
    nameTheStaffMember(b.staff);
    // Days the schedule gives no shift have none where the staff record's shift is missing.
    b.staff.bcbh = w.staffShiftMissing ? QStringLiteral("99") : own.bcbh;
    b.staff.dkcs = w.staffSwipesEmpty ? Value() : own.dkcs;
    b.staff.kqbz = QString::fromUtf8(kModes[w.mode]);
    b.staff.zlxx = w.staffWorksSaturday ? QStringLiteral("上班") : QStringLiteral("休息");
    b.lookups.saturdayWork = w.saturdaysWorked;
    b.staff.zrxx = QStringLiteral("休息");
    b.staff.lgbz = QStringLiteral("1");
    b.lookups.addStaff(b.staff);

    const QDate first = QDate(2024, 3, 1).addDays(w.start);
    for (int k = 0; k < int(w.days.size()); ++k) b.days << datetext::date(first.addDays(k));
    for (int k = 0; k < int(w.days.size()); ++k) {
        const GeneratedDay& d = w.days[k];
        if (d.holiday) b.lookups.holidays.insert(b.days[k].mid(4, 4), QStringLiteral("节日"));
        if (d.schedule >= 0) {
            const Shift& s = *b.lookups.shift(b.bcbhOf(d.schedule));
            b.lookups.setSchedule(b.staff.rylsh, b.days[k], s.bcdm);
            DayTimes times;
            for (int p = 0; p < 4; ++p) {
                times[2 * p] = s.tsb[p].toString();
                times[2 * p + 1] = s.txb[p].toString();
            }
            b.lookups.setDayTimes(b.staff.rylsh, b.days[k], times);
        }
    }

    // Registrations, their times from the shift of their first day (08:00 to 17:00 of one without times).
    for (const GeneratedRegistration& r : w.registrations) {
        const auto periods = b.periodsOfDay(r.day);
        const int on = periods.empty() ? 480 : periods.front().first;
        const int off = periods.empty() ? 1020 : periods.back().second;
        int from = on, to = off;
        switch (r.cover) {
            case Cover::WholeDay:
                break;
            case Cover::Start:
                to = on + 60 * r.hours;
                break;
            case Cover::End:
                from = off - 60 * r.hours;
                break;
            case Cover::Middle:
                from = on + 60;
                to = std::min(off, from + 60 * r.hours);
                break;
            case Cover::Noon:
                from = std::max(on, 690);
                to = std::min(off, 810);
                if (from >= to) from = on, to = off;
                break;
            case Cover::Before:
                to = std::max(0, on - 30 * (r.hours % 2));
                from = std::max(0, to - 60 * r.hours);
                if (from >= to) from = 0, to = 30;
                break;
            case Cover::After:
                from = off + 30 * (r.hours % 2);
                to = from + 60 * r.hours;
                break;
        }
        const QDate day = first.addDays(r.day);
        Registration x{QString::fromUtf8(kItems[r.item].first), datetext::date(day), clock(from),
                       datetext::date(day.addDays(r.days - 1)), clock(to)};
        b.lookups.items.insert(x.kqbm, QString::fromUtf8(kItems[r.item].second));
        b.lookups.addRegistration(b.staff.rylsh, x);
        b.registrations.push_back(x);
    }

    // Punches, each dated by the minute it falls on; those outside the week are never punched.
    std::map<int, bool> at;
    for (int k = 0; k < int(w.days.size()); ++k) {
        const GeneratedDay& d = w.days[k];
        std::vector<int> times;
        for (const auto& [on, off] : b.periodsOfDay(k)) {
            times.push_back(on);
            times.push_back(off);
        }
        std::vector<GeneratedPunch> punches = d.punches;
        if (!times.empty())
            for (int beyond : d.strays) punches.push_back({-1, times.front() - b.shiftOf(k).window - beyond});
        const std::optional<Registration> reg = b.lookups.registration(b.staff.rylsh, b.days[k]);
        if (reg && !times.empty() && (d.afterLeave || d.beforeLeave)) {
            const int from = clockMinutes(reg->qssj.toString(), 4);
            const int to = clockMinutes(reg->zzsj.toString(), 4);
            if (d.afterLeave && from <= times.front()) punches[0].offset = to - times.front() + *d.afterLeave;
            if (d.beforeLeave && to >= times.back() && times.size() <= punches.size())
                punches[times.size() - 1].offset = from - times.back() + *d.beforeLeave;
        }
        for (const GeneratedPunch& p : punches) {
            if (p.time >= int(times.size())) continue;
            const int m = 1440 * k + (p.time < 0 ? 0 : times[p.time]) + p.offset;
            if (m >= 0 && m < 1440 * int(w.days.size())) at[m] = true;
        }
    }
    std::map<int, int> perDay;
    for (const auto& [m, _] : at) {
        if (++perDay[m / 1440] > 6) continue;  // up to six punches a day
        b.punches.push_back(test::punchOf(b.staff, b.days[m / 1440], clock(m)));
        b.punchAt.push_back(m);
    }
    return b;
}

QString describe(const Built& b) {
    QStringList out;
    for (int i = 0; i < int(b.week->shifts.size()); ++i) {
        const Shift& s = *b.lookups.shift(b.bcbhOf(i));
        QStringList periods;
        for (int p = 0; p < 3; ++p)
            if (!s.tsb[p].isNull()) periods << s.tsb[p].toString() + u'-' + s.txb[p].toString();
        const GeneratedShift& g = b.week->shifts[i];
        const QString moved =
            g.offsetWeekday < 0
                ? QString()
                : QStringLiteral(" moved %1 on weekday %2").arg(g.offsetBy).arg(g.offsetWeekday);
        out << QStringLiteral("shift %1 %2 (%3) %4 qqsj=%5 dkcs=%6 zdsj=%7 zxsj=%8 ztsj=%9 xxsj=%10")
                       .arg(s.bcbh, s.bcmc, s.bcdm, periods.join(u' '),
                            s.qqsj.isNull() ? "null" : s.qqsj.toString(),
                            s.dkcs.isNull() ? "null" : s.dkcs.toString(), s.zdsj.toString(),
                            s.zxsj.toString(), s.ztsj.toString())
                       .arg(s.xxsj.toString()) +
                   QStringLiteral(" jbsj=%1").arg(s.jbsj.toString()) + moved;
    }
    out << QStringLiteral("staff 000001 shift %1 dkcs=%2 kqbz=%3 星期六 %4, RS_ZLKQ %5")
               .arg(b.staff.bcbh.toString(), b.staff.dkcs.isNull() ? "null" : b.staff.dkcs.toString(),
                    b.staff.kqbz.toString(), b.staff.zlxx.toString(), b.lookups.saturdayWork ? "1" : "0");
    for (int k = 0; k < int(b.days.size()); ++k) {
        QStringList punches;
        for (const Punch& p : b.punches)
            if (p.skrq == b.days[k]) punches << p.sksj;
        const int wd = weekdayOf(b.days[k]);
        out << QStringLiteral("%1%2 %3%4%5: %6")
                   .arg(b.days[k], k == 0 ? QStringLiteral(" (the day before)") : QString(),
                        QStringLiteral("日一二三四五六").mid(wd, 1),
                        b.week->days[k].schedule >= 0
                            ? QStringLiteral(" schedule ") + b.bcbhOf(b.week->days[k].schedule)
                            : QString(),
                        b.week->days[k].holiday ? QStringLiteral(" holiday") : QString(),
                        punches.isEmpty() ? QStringLiteral("no punch") : punches.join(u' '));
    }
    for (const Registration& r : b.registrations)
        out << QStringLiteral("registered %1 %2 %3 .. %4 %5")
                   .arg(b.lookups.itemName(r.kqbm), r.qsrq.toString(), r.qssj.toString(), r.zzrq.toString(),
                        r.zzsj.toString());
    return out.join(u'\n');
}

/// The week as RapidCheck shows a counterexample.
void showValue(const GeneratedWeek& w, std::ostream& os) {
    os << '\n' << describe(build(w)).toStdString() << '\n';
}

// --- the windows' summaries -------------------------------------------------------------------------------

/// A daily window as its summary and its row form judge: the import's rule, the summary's judgement, and
/// of a window whose rows are corrected in a row form the tables it works on and whether a confirmed row
/// keeps the shift and swipes left in it.
struct Window {
    const char* name;
    const ImportRule& rule;
    const Profile& profile;
    bool rowForm = false;
    TableSet tables = TableSet::Yearly;
    bool formKeepsShift = false;
};

const std::vector<Window>& windows() {
    static const std::vector<Window> w{
        {"考勤日报表维护 (RS_KQBB 1)", imports::kqrb(), profiles::kqjg()},
        {"考勤日报表维护", imports::kqrb(), profiles::kqjgXk()},
        {"考勤日报表维护(二)", imports::kqrb2(), profiles::kqrb2(), true},
        {"考勤日报表维护(三)", imports::kqrb3(), profiles::kqrb3()},
        {"日报表维护(固定表)", imports::kqrb1(), profiles::kqrb1(), true, TableSet::Fixed, true},
    };
    return w;
}

const ImportRun kRun{"20241231", "10:00:00", "王五"};

Value& cell(DailyRow& r, const QString& column) { return r[int(dailyColumns().indexOf(column))]; }
DayInput inputOf(const DailyRow& r) {
    return dayInputOf([&](const QString& c) { return r[int(dailyColumns().indexOf(c))]; });
}
void writeBack(DailyRow& r, const DayOutput& o) {
    for (const auto& [column, value] : judgedCells(o)) cell(r, column) = value;
}

struct JudgedDay {
    DayInput in;
    DayOutput out;
};

/// The rows of a summary of days `first` to `last` of the week: `before` the day before's row as an earlier
/// summary left it (none: the day has no row), each row of the period judged and written back, and the day
/// before's row judged again when a punch of the period closed its night.
struct Summary {
    std::vector<DailyRow> rows;
    std::map<QString, JudgedDay> judged;  // by day

    const DailyRow* row(const QString& kqrq) const {
        for (const DailyRow& r : rows)
            if (r.str(col::kqrq) == kqrq) return &r;
        return nullptr;
    }
};

Summary summarise(const Built& b, const Window& w, int first, int last, const DailyRow* before) {
    PunchImport import(b.lookups, kRun, w.rule);
    if (before) import.addExisting(*before);
    for (int k = first; k <= last; ++k) import.seed(b.staff, b.days[k]);
    for (const Punch& p : b.punches) {
        const int k = b.dayIndex(p.skrq);
        if (k >= first && k <= last) import.place(p);
    }
    Summary s;
    for (DailyRow r : import.rows()) {
        const int k = b.dayIndex(r.str(col::kqrq));
        if ((k >= first && k <= last) || (before && k == first - 1 && !(r.v == before->v))) {
            JudgedDay j{inputOf(r), {}};
            j.out = judgeDay(w.profile, j.in, b.lookups);
            writeBack(r, j.out);
            s.judged.emplace(r.str(col::kqrq), j);
        }
        r.counted = {};
        s.rows.push_back(r);
    }
    return s;
}

/// The week's period summarised once the day before was.
Summary summariseWeek(const Built& b, const Window& w) {
    const Summary before = summarise(b, w, 0, 0, nullptr);
    return summarise(b, w, 1, int(b.days.size()) - 1, before.row(b.days[0]));
}

/// The fixed window's text import of one day of the week, each row placed by four slots and judged.
std::vector<DailyRow> importTextDay(const Built& b, int k) {
    PunchImport import(b.lookups, kRun, imports::fixedDay());
    import.seed(b.staff, b.days[k]);
    for (const Punch& p : b.punches) {
        if (p.skrq != b.days[k]) continue;
        Punch line;  // a text file's line: card, day and time
        line.rylsh = p.rylsh;
        line.skrq = p.skrq;
        line.sksj = p.sksj;
        import.place(line);
    }
    std::vector<DailyRow> rows;
    for (DailyRow r : import.rows()) {
        judgeImportedRow(profiles::kqrb1(), r.v, b.lookups);
        r.counted = {};
        rows.push_back(r);
    }
    return rows;
}

// --- what is checked ---------------------------------------------------------------------------------

QString inputText(const DayInput& in) {
    QStringList punched;
    for (int n = 0; n < 6; ++n)
        if (in.kqsj[n] && !in.kqsj[n]->isEmpty())
            punched << QStringLiteral("%1:%2 %3").arg(n + 1).arg(*in.kqsj[n], in.kqjg[n].value_or(QString()));
    for (int n = 0; n < 4; ++n)
        if (in.further[n] && !in.further[n]->isEmpty())
            punched << QStringLiteral("%1:%2").arg(n + 7).arg(*in.further[n]);
    return QStringLiteral("bcbh=%1 skcs=%2 kqfs=%3 cdsj=%4 ztsj=%5 %6")
        .arg(in.bcbh.value_or("null"), in.skcs ? QString::number(*in.skcs) : QStringLiteral("null"),
             in.kqfs.value_or("null"), in.cdsj.value_or(Decimal()).toString(),
             in.ztsj.value_or(Decimal()).toString(), punched.join(u", "));
}

/// The slot times a judgement wrote, by slot.
QString slotsText(const DayOutput& o) {
    QStringList times;
    for (int n = 0; n < 6; ++n)
        if (o.kqsj[n] && !o.kqsj[n]->isEmpty()) times << QStringLiteral("%1:%2").arg(n + 1).arg(*o.kqsj[n]);
    return QStringLiteral("kqsj %1").arg(times.join(u", "));
}

/// A failure names the window, the day and what it got; the week comes with RapidCheck's counterexample.
void expect(bool holds, const Window& w, const QString& day, const QString& what, const JudgedDay& j) {
    if (holds) return;
    RC_FAIL(QStringLiteral("%1, %2: %3\n  row in: %4\n  judged: %5")
                .arg(QString::fromUtf8(w.name), day, what, inputText(j.in), test::describe(j.out, j.in))
                .toStdString());
}

/// The full day of the shift in force, in minutes: as the shift window asks for it (24 or less are hours;
/// empty is 8 hours); none without a shift.
std::optional<Decimal> fullDayOf(const Built& b, const DayOutput& o) {
    const Shift* s = o.bcbh.isEmpty() ? nullptr : b.lookups.shift(o.bcbh);
    if (!s) return std::nullopt;
    const Decimal q = s->qqsj.isNull() ? Decimal(480) : s->qqsj.toDecimal();
    return q <= Decimal(24) ? q * Decimal(60) : q;
}
/// A judged time in minutes.
Decimal minutesOf(const Decimal& v, const Profile& p) {
    return p.unit == Profile::Unit::Minutes ? v : v * Decimal(60);
}
/// What rounding to hours may add to one kind: minutes by thirds of an hour round up from 40.
Decimal roundingOf(const Profile& p) { return Decimal(p.unit == Profile::Unit::Minutes ? 0 : 20); }

/// A holiday, a rest shift, or a Sunday (and with the profile, on a shift of two periods or more, or where
/// the staff record or the setting rests it, a Saturday) the schedule gave no shift, but for a 倒班 shift's
/// weekend worked: its first pair
/// punched, as the row came to the judgement (the times of a registration it writes into empty slots are no
/// punches).
bool offDay(const Built& b, const Profile& p, const QString& kqrq, const JudgedDay& j) {
    const DayOutput& o = j.out;
    if (!b.lookups.holidayName(kqrq.mid(4, 4)).isEmpty()) return true;
    const Shift* s = b.lookups.shift(o.bcbh);
    if (s && s->bcmc.contains(words::rest)) return true;
    const int xq = weekdayOf(kqrq);
    if (o.scheduled) return false;
    // A 倒班 shift's weekend whose first pair is punched is attended by its rotating rule, but in the mode
    // 不刷卡, whose punches work nothing.
    auto punched = [&](int slot) { return j.in.kqsj[slot] && !j.in.kqsj[slot]->trimmed().isEmpty(); };
    if (punched(0) && punched(1) && s && s->bcmc.contains(words::rotating) &&
        j.in.kqfs != QStringLiteral("不刷卡"))
        return false;
    // Where a Saturday is a working day, one of a shift of two periods or more is a day off all the same.
    const bool rests = b.staff.zlxx.toString() == words::rest || !b.lookups.saturdayWork;
    return xq == 0 || (xq == 6 && (p.saturdayOff || o.skcs >= 4 || rests));
}

/// A working day of the week as the account reads it, without its punches: the periods of the shift in force
/// on its weekday as the day's swipes punch them, the full day, the rest and overtime it includes, and every
/// registration covering the day (none for a shift that is none of the week's or has no times).
std::optional<account::Day> scheduleOf(const Built& b, const QString& day, const DayOutput& o) {
    const GeneratedShift* g = b.generatedShift(o.bcbh);
    const std::optional<Decimal> full = fullDayOf(b, o);
    if (!g || !full) return std::nullopt;
    account::Day d;
    for (const auto& [on, off] : periodsOn(*g, weekdayOf(day))) d.shiftPeriods.push_back({on, off});
    if (d.shiftPeriods.empty()) return std::nullopt;
    d.shape = g->rotating ? account::Shape::RotatingDay : account::Shape::Day;
    d.name = nameOf(*g);
    d.swipes = int(o.skcs.value_or(2));
    d.fullDay = int(full->toLongLong());
    d.rest = g->includedRest;
    d.overtime = g->includedOvertime;
    const QDate today = datetext::toDate(day);
    for (const Registration& r : b.lookups.registrations(b.staff.rylsh, day)) {
        account::Registration x;
        x.item = account::itemOf(r.kqbm);
        if (x.item < 0) continue;
        x.firstDay = int(today.daysTo(datetext::toDate(r.qsrq.toString())));
        x.lastDay = int(today.daysTo(datetext::toDate(r.zzrq.toString())));
        x.from = clockMinutes(r.qssj.toString(), 4);
        x.to = clockMinutes(r.zzsj.toString(), 4);
        d.registrations.push_back(x);
    }
    return d;
}

/// The minutes of a working day that its registrations of leave, rest, injury, stoppage and trip cover, as
/// the account places them on the day's clock (at most the minutes due), and whether they cover every
/// scheduled minute.
struct TimeOff {
    QString name;  // the items, "/" between them
    Decimal minutes;
    bool wholeDay = false;
};
std::optional<TimeOff> timeOffOf(const Built& b, const QString& kqrq, const DayOutput& o,
                                 const Decimal& full) {
    const std::optional<account::Day> d = scheduleOf(b, kqrq, o);
    if (!d) return std::nullopt;
    const account::Covered c = account::coveredOf(*d);
    int covered = 0;
    for (account::Kind k : {account::Kind::Rest, account::Kind::Leave, account::Kind::Injury,
                            account::Kind::Stoppage, account::Kind::Trip})
        covered += c.of(k);
    if (covered <= 0) return std::nullopt;
    QStringList names;
    for (const account::Registration& r : d->registrations)
        names << QString::fromUtf8(account::kItems[r.item].name);
    TimeOff t{names.join(u'/'), std::min(Decimal(covered), full), covered >= c.scheduled};
    return t;
}

QList<std::pair<QString, Value>> cellsOf(const DayOutput& o) { return judgedCells(o); }

/// The columns in which two rows differ, "column: first -> second".
QString differences(const DailyRow& a, const DailyRow& b) {
    QStringList out;
    for (int c = 0; c < col::count; ++c)
        if (!(a[c] == b[c]))
            out << QStringLiteral("%1: %2 -> %3").arg(dailyColumns()[c], a[c].toString(), b[c].toString());
    return out.join(u", ");
}

bool overtimeItem(const QString& name) { return name.contains(u"加班"); }
bool absenceItem(const QString& name) { return name.contains(u"旷"); }
/// Leave, rest, injury and stoppage: the items that book time off.
bool leaveOrRestItem(const QString& name) {
    return !overtimeItem(name) && name.contains(QRegularExpression(QStringLiteral("休|假|伤|停")));
}
/// The items whose minutes are no minutes missed: time off, a trip, and an item that books no kind (外出).
bool excusingItem(const QString& name) { return !overtimeItem(name) && !absenceItem(name); }

/// The stretch of its day a registration of that day alone covers, from its start to its end; one that
/// ends before it starts ends the next morning.
std::pair<int, int> stretchOfTheDay(const Registration& r) {
    const int from = clockMinutes(r.qssj.toString(), 4), to = clockMinutes(r.zzsj.toString(), 4);
    return {from, to < from ? to + 1440 : to};
}
/// The minutes a registration covers of its day: those of its stretch for one of that day alone, the whole
/// day for one over several.
int minutesOfTheDay(const Registration& r) {
    if (r.qsrq != r.zzrq) return 1440;
    const auto [from, to] = stretchOfTheDay(r);
    return to - from;
}

/// The stretches of a day, in its minutes, that the staff member's registrations of the items `which` picks
/// cover: a registration of that day alone from its start to its end (the next morning where it ends before
/// it starts); of several days, the whole of each day, its first from its start and its last to its end.
std::vector<std::pair<int, int>> registeredOn(const Built& b, const QString& day,
                                              const std::function<bool(const QString&)>& which) {
    std::vector<std::pair<int, int>> out;
    for (const Registration& r : b.registrations) {
        const QString first = r.qsrq.toString(), last = r.zzrq.toString();
        if (day < first || day > last || !which(b.lookups.itemName(r.kqbm))) continue;
        if (first == last) {
            out.push_back(stretchOfTheDay(r));
            continue;
        }
        const int from = day == first ? clockMinutes(r.qssj.toString(), 4) : -1440;
        out.push_back({from, day == last ? clockMinutes(r.zzsj.toString(), 4) : 2880});
    }
    return out;
}

/// The stretches the registrations of excusing items cover, in minutes from the week's first midnight:
/// from the start on the first day to the end on the last, across midnights (the next morning for one of
/// a day alone that ends before it starts).
std::vector<std::pair<int, int>> excusedStretches(const Built& b) {
    const QDate first = datetext::toDate(b.days[0]);
    auto minute = [&](const Value& day, const Value& time) {
        return 1440 * int(first.daysTo(datetext::toDate(day.toString()))) + clockMinutes(time.toString(), 4);
    };
    std::vector<std::pair<int, int>> out;
    for (const Registration& r : b.registrations) {
        if (!excusingItem(b.lookups.itemName(r.kqbm))) continue;
        const int from = minute(r.qsrq, r.qssj), to = minute(r.zzrq, r.zzsj);
        // One of the day alone that ends before it starts ends the next morning.
        out.push_back({from, r.qsrq == r.zzrq && to < from ? to + 1440 : to});
    }
    return out;
}

/// A scheduled time near a punch: the day it belongs to, its minute from the week's first midnight, its
/// distance from the punch.
struct Near {
    int day, at, distance;
    bool on;  // an on-duty time
};
/// Of the scheduled times whose punch window holds the minute `m`, the nearest (a night's end, or a shift's
/// end at 00:00, belongs to the day it started); with `tie` set when times of two days are as near. With
/// `ownDayOnly`, the times of the first two periods of the minute's own day within that day, moved and in
/// the punch window as the staff member's own shift says (as the text import reads them).
std::optional<Near> nearestTime(const Built& b, int m, bool ownDayOnly, bool* tie = nullptr) {
    std::optional<Near> best;
    bool even = false;
    for (int k = 0; k < int(b.days.size()); ++k) {
        if (ownDayOnly && k != m / 1440) continue;
        const GeneratedShift& windowed = ownDayOnly ? b.week->shifts[0] : b.shiftOf(k);
        int period = 0;
        for (const auto& [on, off] : ownDayOnly ? b.textImportPeriods(k) : b.periodsOfDay(k)) {
            if (ownDayOnly && period++ >= 2) break;
            for (int t : {on, off}) {
                if (ownDayOnly && t >= 1440) continue;
                const int at = 1440 * k + t;
                const int d = std::abs(m - at);
                if (d > windowed.window) continue;
                if (!best || d < best->distance) {
                    best = Near{k, at, d, t == on};
                    even = false;
                } else if (d == best->distance && k != best->day) {
                    even = true;
                }
            }
        }
    }
    if (tie) *tie = even;
    return best;
}

/// The day whose row a punch belongs to: that of the nearest scheduled time whose punch window holds it, but
/// for a punch from a day's opening on that the boundary with the night before gives that day.
/// None when no window holds it, when times of two days are as near, when it would close the night before
/// after its own day's first opening, or when another punch lies near the
/// same time or within the repeat reach of this one (then either may stand for the other). Left out too: a
/// punch of the day before the period, which may close a night before it, and a start after midnight of
/// the night before, which the imports read as a punch of the end of its own date (the hour 00 counts as
/// 24); with `heedItems`, a punch whose nearest time a registered leave covers.
std::optional<int> ownerOf(const Built& b, int i, bool ownDayOnly, bool heedItems = false) {
    bool tie = false;
    std::optional<Near> mine = nearestTime(b, b.punchAt[i], ownDayOnly, &tie);
    if (!mine || tie || b.punchAt[i] < 1440 || (mine->on && mine->day < b.punchAt[i] / 1440))
        return std::nullopt;
    // The night before keeps the punches short of the reach of its end's window where that reach lies at or
    // past the midpoint to this day's start, or where this day has no periods: one at the very reach is
    // this day's.
    if (const int own = b.punchAt[i] / 1440;
        !ownDayOnly && !mine->on && mine->day < own && own < int(b.days.size())) {
        const auto periods = b.periodsOfDay(own);
        if (b.punchAt[i] - mine->at == b.shiftOf(mine->day).window) {
            if (periods.empty()) {
                mine = Near{own, b.punchAt[i], 0, true};
            } else {
                const int start = 1440 * own + periods.front().first;
                if (2 * b.punchAt[i] >= mine->at + start) mine = Near{own, start, start - b.punchAt[i], true};
            }
        }
    }
    // A day that starts before the night before ends takes its punches from its start on, the night those
    // before it.
    if (const int own = b.punchAt[i] / 1440; own < int(b.days.size()) && own > 0 && !ownDayOnly) {
        const auto periods = b.periodsOfDay(own), before = b.periodsOfDay(own - 1);
        const int start = periods.empty() ? INT_MAX : 1440 * own + periods.front().first;
        const int end = before.empty() ? INT_MIN : 1440 * (own - 1) + before.back().second;
        if (start <= end) {
            if (mine->day < own && b.punchAt[i] >= start) mine = Near{own, start, b.punchAt[i] - start, true};
            if (mine->day == own && b.punchAt[i] < start) return std::nullopt;
        }
    }
    // A punch nearer another day's time than the one whose window holds it is that day's or this one's.
    for (int k = 0; k < int(b.days.size()) && !ownDayOnly; ++k)
        for (const auto& [on, off] : b.periodsOfDay(k))
            for (int t : {on, off})
                if (k != mine->day && std::abs(b.punchAt[i] - (1440 * k + t)) < mine->distance)
                    return std::nullopt;
    // The night before takes the punches up to its boundary with this day: where this day's opening (its
    // start less its punch window) lies after the night's end and before the midpoint to its start, from
    // the opening on the punches are this day's, though nearer the night's end (07:00 after a night to
    // 06:00 before 09:00 with a window of 120); else the midpoint decides, as the nearest time does. A rest
    // shift's day is placed by its periods as any day is.
    if (const int own = b.punchAt[i] / 1440; mine->day < own && own < int(b.days.size()) && !ownDayOnly) {
        const auto periods = b.periodsOfDay(own), before = b.periodsOfDay(mine->day);
        if (!periods.empty() && !before.empty()) {
            const int start = 1440 * own + periods.front().first;
            const int end = 1440 * mine->day + before.back().second;
            const int opening = start - b.shiftOf(own).window;
            if (opening > end && 2 * opening < end + start && b.punchAt[i] >= opening)
                mine = Near{own, start, start - b.punchAt[i], true};
        }
    }
    // A time a leave covers is none the staff member punches at: the punch near it is a stray beside the
    // leave, or opens or closes the period at the leave's edge, either of which may stand.
    if (heedItems)
        for (const auto& [from, to] : excusedStretches(b))
            if (mine->on ? mine->at >= from && mine->at < to : mine->at > from && mine->at <= to)
                return std::nullopt;
    const int reach = std::max(10, b.shiftOf(mine->day).late);
    // A night's close the next morning is taken up to that day's first opening: where a punch within the
    // punch window of the day's first start comes first, the frame and the nearest time disagree.
    const int own = b.punchAt[i] / 1440;
    const auto starts = own < int(b.days.size()) ? b.periodsOfDay(own) : std::vector<std::pair<int, int>>{};
    if (mine->day < own && !starts.empty() && !b.shiftOf(own).restShift)
        for (int other = 0; other < int(b.punches.size()); ++other)
            if (b.punchAt[other] < b.punchAt[i] &&
                std::abs(b.punchAt[other] - (1440 * own + starts.front().first)) <= b.shiftOf(own).window)
                return std::nullopt;
    for (int other = 0; other < int(b.punches.size()); ++other) {
        if (other == i) continue;
        if (std::abs(b.punchAt[other] - b.punchAt[i]) <= reach) return std::nullopt;
        const std::optional<Near> theirs = nearestTime(b, b.punchAt[other], ownDayOnly);
        if (theirs && theirs->at == mine->at) return std::nullopt;
    }
    return mine->day;
}

/// Runs `check` on every day each window judges of one generated week.
void eachJudgedDay(const std::function<void(const Built&, const Window&, const Summary&, const QString& day,
                                            const JudgedDay&)>& check) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) check(b, w, s, day, j);
    }
}

bool holds(const DailyRow& r, const QString& sksj) {
    for (int n = 1; n <= 10; ++n)
        if (r.str(col::time(n)) == sksj) return true;
    return false;
}

// --- what the week says of a day, worked out here ----------------------------------------------------

/// One rounding step of a window's figures in minutes: half an hour where it books hours, a minute where it
/// books minutes.
Decimal stepOf(const Profile& p) { return Decimal(p.unit == Profile::Unit::Minutes ? 1 : 30); }

/// The full day in minutes as the window reads the shift's 当班全勤时间: in whole hours where it counts them
/// so, else to a tenth of an hour where it books hours, else in whole minutes.
/// Minutes as the window reads a full day: in whole hours where it counts them so, else to a tenth of an
/// hour where it books hours, else in whole minutes.
Decimal asTheWindowReadsIt(const Profile& p, const Decimal& minutes) {
    if (p.unit == Profile::Unit::Minutes) return minutes.truncated(0);
    if (p.wholeHoursFullDay) return Decimal(minutes.toLongLong() / 60 * 60);
    return (minutes / Decimal(60)).rounded(1) * Decimal(60);
}
std::optional<Decimal> windowFullDay(const Built& b, const Profile& p, const DayOutput& o) {
    const std::optional<Decimal> full = fullDayOf(b, o);
    if (!full) return std::nullopt;
    return asTheWindowReadsIt(p, *full);
}
/// The minutes due of a working day as the window reads them: the full day, less the overtime a 倒班 shift
/// includes on top of its regular day where its full time holds it (its periods less the rest they include).
std::optional<Decimal> windowDue(const Built& b, const Profile& p, const DayOutput& o) {
    const std::optional<Decimal> full = fullDayOf(b, o);
    const GeneratedShift* g = b.generatedShift(o.bcbh);
    if (!full || !g) return std::nullopt;
    int periods = 0;
    for (const auto& [on, off] : periodsOf(*g)) periods += off - on;
    const bool holds = g->rotating && g->includedOvertime > 0 && *full >= Decimal(periods - g->includedRest);
    return asTheWindowReadsIt(p, holds ? *full - Decimal(g->includedOvertime) : *full);
}

/// The periods of the shift in force on a day, in minutes of the day on its weekday (an end past midnight
/// after 24:00); empty for a shift that is none of the week's or has no times.
std::vector<std::pair<int, int>> scheduledPeriods(const Built& b, const QString& day, const DayOutput& o) {
    const GeneratedShift* g = b.generatedShift(o.bcbh);
    return g ? periodsOn(*g, weekdayOf(day)) : std::vector<std::pair<int, int>>{};
}

bool filled(const Text& t) { return t && !t->trimmed().isEmpty(); }

/// The row's ten slots: 1-6, then 7-10.
std::array<Text, 10> slotsOf(const DayOutput& o) {
    std::array<Text, 10> all;
    std::copy(o.kqsj.begin(), o.kqsj.end(), all.begin());
    std::copy(o.further.begin(), o.further.end(), all.begin() + 6);
    return all;
}

/// A slot's time "hh:mm:ss" in minutes of the row's day, as the judgement reads a time that carries no date:
/// of its readings a day earlier, on the day and a day later, the one nearest the stretch [from, to], the
/// later of two as near.
int minuteNear(const QString& time, int from, int to) {
    const int t = clockMinutes(time, 4);
    int best = t, distance = INT_MAX;
    for (int m : {t - 1440, t, t + 1440}) {
        const int d = m < from ? from - m : m > to ? m - to : 0;
        // Of two as near, the later: the last end's rather than the first start's.
        if (d <= distance) {
            best = m;
            distance = d;
        }
    }
    return best;
}

/// The latest minute of a day a slot's time "hh:mm:ss" of its row stands for: a punch of the day or of the
/// next morning at that time (a time no punch has, an item's, is read on the day).
int latestMinuteOf(const Built& b, const QString& day, const QString& time) {
    const int k = b.dayIndex(day), t = clockMinutes(time, 4);
    int latest = INT_MIN;
    for (const Punch& p : b.punches) {
        const int pk = b.dayIndex(p.skrq);
        if (p.sksj.trimmed() == time.trimmed() && (pk == k || pk == k + 1))
            latest = std::max(latest, 1440 * (pk - k) + t);
    }
    return latest == INT_MIN ? t : latest;
}
/// The minutes from the minute `end` of a day to the latest punch its row's slots hold after it, read as the
/// punch it was or as the judgement reads the time near the periods [from, end]: at most what the day
/// stayed past that end.
int stayedPast(const Built& b, const QString& day, const DayOutput& o, int from, int end) {
    int latest = end;
    for (const Text& t : slotsOf(o))
        if (t && !t->trimmed().isEmpty())
            latest = std::max({latest, latestMinuteOf(b, day, *t), minuteNear(*t, from, end)});
    return latest - end;
}

/// The minutes of [a, z) that none of the stretches `cover` holds.
int uncovered(int a, int z, const std::vector<std::pair<int, int>>& cover) {
    int n = 0;
    for (int m = a; m < z; ++m)
        n += std::none_of(cover.begin(), cover.end(),
                          [m](const auto& c) { return m >= c.first && m < c.second; });
    return n;
}

/// Whether a time a row of the day `k` holds is the next morning's: only the next date's punches hold it.
bool nextMorningOf(const Built& b, int k, const QString& t) {
    auto punchedOn = [&](int d) {
        return std::any_of(b.punches.begin(), b.punches.end(),
                           [&](const Punch& p) { return p.sksj == t && b.dayIndex(p.skrq) == d; });
    };
    return k >= 0 && !punchedOn(k) && punchedOn(k + 1);
}

/// A pair's on- and off-duty times on the day's clock: the off-duty one after the on-duty one, the next
/// morning's where only the next date's punches hold it (without `b`, where it lies before the other).
std::pair<int, int> pairSpan(const QString& on, const QString& off, const Built* b = nullptr, int k = -1) {
    const int a = clockMinutes(on, 4), z = clockMinutes(off, 4);
    if (b && nextMorningOf(*b, k, off) && !nextMorningOf(*b, k, on)) return {a, z + 1440};
    return {a, z > a ? z : z + 1440};
}

/// The minutes the row's pairs (slots 1-2, 3-4, 5-6, and 7-8, 9-10, where the pairs after work the six
/// slots have no room for stand) hold within the scheduled periods and outside them, each pair on whichever
/// day puts most of it within them.
std::pair<int, int> pairMinutes(const DayOutput& o, const std::vector<std::pair<int, int>>& periods,
                                const Built* b = nullptr, int k = -1) {
    int within = 0, outside = 0;
    const std::array<Text, 10> held = slotsOf(o);
    for (int pair = 0; pair < 5; ++pair) {
        if (!filled(held[2 * pair]) || !filled(held[2 * pair + 1])) continue;
        const auto [a, z] = pairSpan(*held[2 * pair], *held[2 * pair + 1], b, k);
        int inside = 0;
        for (int by : {-1440, 0, 1440}) {
            int c = 0;
            for (const auto& [s0, e0] : periods)
                c += std::max(0, std::min(z + by, e0) - std::max(a + by, s0));
            inside = std::max(inside, c);
        }
        within += inside;
        outside += z - a - inside;
    }
    return {within, outside};
}
int workedOutside(const DayOutput& o, const std::vector<std::pair<int, int>>& periods) {
    return pairMinutes(o, periods).second;
}

/// Of a day judged whole (the modes 上班, 下班 and 不刷卡), which is attended through its periods whatever
/// its punches, the minutes from the last period's end to the last punch past it that its pairs do not
/// hold already: they are worked outside the periods too.
int pastTheEndOfADayJudgedWhole(const JudgedDay& j, const std::vector<std::pair<int, int>>& periods) {
    const bool whole = j.in.kqfs == QStringLiteral("上班") || j.in.kqfs == QStringLiteral("下班") ||
                       j.in.kqfs == QStringLiteral("不刷卡");
    if (!whole || periods.empty()) return 0;
    const int end = periods.back().second;
    int last = end;
    for (const Text& t : j.out.kqsj)
        if (filled(t)) last = std::max(last, minuteNear(*t, periods.front().first, end));
    if (last == end) return 0;
    // The pairs' minutes outside the periods, those within the stretch to the last punch left out.
    std::vector<std::pair<int, int>> through = periods;
    through.back().second = last;
    return last - end - (workedOutside(j.out, periods) - workedOutside(j.out, through));
}

/// The half hours a window takes off the attendance for late and early minutes without booking them as a
/// kind, in minutes: one for every started half hour of either, where the full day less the other kinds is
/// the attendance and the profile takes them off. Of each late or early punch of a day judged by its pairs
/// (the mode 上下班, a swipe count but 0 and 1) only the minutes within the shift's punch window cost so;
/// those beyond it were missed, and are absence. Read from the day's totals, the minutes of its late (early)
/// punches lie somewhere between all in one punch (`most` false: the window at most) and spread over all of
/// them (`most`: the window at most for each).
Decimal uncountedCost(const Built& b, const Profile& p, const JudgedDay& j, bool most) {
    const DayOutput& o = j.out;
    const bool pairwise = j.in.kqfs == QStringLiteral("上下班") && o.skcs != 0 && o.skcs != 1;
    if (p.attendance != Profile::Attendance::FullDayLessOthers || p.deduction == Profile::Deduction::Never)
        return {};
    if (p.deduction == Profile::Deduction::WithoutOvertime && !o.jb.time.isZero()) return {};
    const Shift* s = b.lookups.shift(o.bcbh);
    const long long window = s && !s->zdsj.isNull() ? s->zdsj.toInt() : 0;
    auto halves = [&](const std::optional<Decimal>& m, const std::optional<long long>& count) {
        Decimal v = m ? (p.wholeLateMinutes ? m->truncated(0) : *m) : Decimal();
        if (pairwise && window > 0 && count && *count > 0)
            v = std::min(v, Decimal(window * (most ? *count : 1)));
        return v.isNegative() ? Decimal() : (v / Decimal(30)).ceiling();
    };
    return (halves(o.cdsj, o.cd) + halves(o.ztsj, o.zt)) * Decimal(30);
}

/// The minutes of a working day's trips registered for that day alone that lie outside the periods of the
/// shift in force, on the day's clock (after the midnight of a night where the night reaches them): they
/// stand beside the day's account, in no place of its minutes.
int tripOutside(const Built& b, const QString& day, const DayOutput& o, int* all = nullptr) {
    const auto periods = scheduledPeriods(b, day, o);
    if (periods.empty()) return 0;
    const int first = periods.front().first, last = periods.back().second;
    auto onTheDaysClock = [&](int t) { return t < first && t + 1440 <= last ? t + 1440 : t; };
    int n = 0;
    for (const Registration& r : b.registrations) {
        if (r.qsrq.toString() != day || r.zzrq.toString() != day) continue;
        const QString name = b.lookups.itemName(r.kqbm);
        if (!name.contains(u"差") || name.contains(QRegularExpression(QStringLiteral("加班|休|假|伤|停|旷"))))
            continue;
        const int from = onTheDaysClock(clockMinutes(r.qssj.toString(), 4));
        int to = onTheDaysClock(clockMinutes(r.zzsj.toString(), 4));
        if (to < from) to += 1440;
        for (int m = from; m < to; ++m)
            n += std::none_of(periods.begin(), periods.end(),
                              [m](const auto& x) { return m >= x.first && m < x.second; });
        if (all) *all += to - from;
    }
    return n;
}

/// The attendance of a working day in minutes, less, in 考勤日报表维护, the hours of a trip's minutes outside
/// the periods it attends beside the day (the hours of all the trip's minutes less those of its minutes
/// within them).
Decimal attendedInTheDay(const Built& b, const QString& day, const DayOutput& o, const Profile& p) {
    const Decimal attended = minutesOf(o.cqsj, p);
    if (p.attendance != Profile::Attendance::WorkedSpans || o.cc.time.isZero()) return attended;
    int all = 0;
    const int outside = tripOutside(b, day, o, &all);
    auto thirds = [](int m) { return m / 60 * 60 + (m % 60 >= 40 ? 60 : m % 60 >= 20 ? 30 : 0); };
    return std::max(Decimal(), attended - Decimal(thirds(all) - thirds(all - outside)));
}

/// The minutes of the kinds a day books in its place beside its attendance: a trip's minutes outside the
/// periods left out, as they are booked beside the day. 考勤日报表维护 counts a trip's minutes as the day's
/// attendance too, so that there the trip is no kind beside it. A trip booked at the full day may have had
/// its minutes outside the periods cut first, no kind being above the full day: `most` counts it whole.
Decimal kindsOf(const Built& b, const QString& day, const DayOutput& o, const Profile& p,
                const std::optional<Decimal>& full = std::nullopt, bool most = false) {
    Decimal trip = p.attendance == Profile::Attendance::WorkedSpans ? Decimal() : minutesOf(o.cc.time, p);
    const bool cut = most && full && trip >= *full - stepOf(p);
    if (!trip.isZero() && !cut) trip = std::max(Decimal(), trip - Decimal(tripOutside(b, day, o)));
    return minutesOf(o.qj.time + o.kg.time + o.xx.time + o.tg.time + o.gs.time, p) + trip;
}

}  // namespace

// --- the properties ------------------------------------------------------------------------------------

/// Runs `check` on every day two windows both judge of one generated week.
void eachDayOfBoth(
    const Window& first, const Window& second,
    const std::function<void(const Built&, const QString& day, const JudgedDay&, const JudgedDay&)>& check) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    const Summary one = summariseWeek(b, first), other = summariseWeek(b, second);
    for (const auto& [day, j] : one.judged)
        if (const auto it = other.judged.find(day); it != other.judged.end()) check(b, day, j, it->second);
}

/// Every day of every window: no hours or minutes below 0, counts 0 or 1, attendance within the full day,
/// leave, absence and rest together within it, and on a working day attendance and time off together.
RC_GTEST_PROP(DayProperties, HoursStayWithinTheDay, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary& s, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            for (const auto& [name, k] : {std::pair{"jb", &o.jb},
                                          {"qj", &o.qj},
                                          {"kg", &o.kg},
                                          {"gs", &o.gs},
                                          {"xx", &o.xx},
                                          {"tg", &o.tg},
                                          {"cc", &o.cc}}) {
                expect(!k->time.isNegative(), w, day, QStringLiteral("%1 below 0").arg(name), j);
                expect(k->count == 0 || k->count == 1, w, day,
                       QStringLiteral("%1 counted %2").arg(name).arg(k->count), j);
            }
            expect(!o.cqsj.isNegative(), w, day, "attendance below 0", j);
            const DailyRow* r = s.row(day);
            for (int c : {int(col::cd), int(col::cdsj), int(col::zt), int(col::ztsj)})
                expect(!(*r)[c].toDecimal().isNegative(), w, day, dailyColumns()[c] + " below 0", j);
            const std::optional<Decimal> full = fullDayOf(b, o);
            if (!full) return;
            expect(minutesOf(o.cqsj, w.profile) <= *full, w, day, "attendance beyond the full day", j);
            expect(minutesOf(o.qj.time + o.kg.time + o.xx.time, w.profile) <=
                       *full + roundingOf(w.profile) * Decimal(2),
                   w, day, "leave, absence and rest beyond the full day", j);
            if (offDay(b, w.profile, day, j)) return;
            expect(minutesOf(o.cqsj + o.qj.time + o.xx.time + o.tg.time + o.gs.time, w.profile) <=
                       *full + roundingOf(w.profile) * Decimal(2),
                   w, day, "attendance and time off beyond the full day", j);
        });
}

/// The minutes a registered item covers are neither absent nor late or early: the absence stays within the
/// rest of the day, and a day the item covers whole has no absence, no late or early punch and no late or
/// early minutes at all (for what it covers in part, see the property of the late minutes).
RC_GTEST_PROP(DayProperties, RegisteredMinutesAreNotAbsentLateOrEarly, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const std::optional<Decimal> full = fullDayOf(b, o);
            if (!full || offDay(b, w.profile, day, j)) return;
            const std::optional<TimeOff> t = timeOffOf(b, day, o, *full);
            if (!t) return;
            expect(minutesOf(o.kg.time, w.profile) <= *full - t->minutes + roundingOf(w.profile), w, day,
                   QStringLiteral("absent in the minutes %1 covers").arg(t->name), j);
            if (!t->wholeDay) return;
            expect(o.kg.count == 0 && o.kg.time.isZero() && o.kg.word.isEmpty(), w, day,
                   QStringLiteral("absent on a day %1 covers").arg(t->name), j);
            expect(o.cd.value_or(0) == 0 && o.cdsj.value_or(Decimal()).isZero() && o.zt.value_or(0) == 0 &&
                       o.ztsj.value_or(Decimal()).isZero(),
                   w, day, QStringLiteral("late or early on a day %1 covers").arg(t->name), j);
            for (int n = 0; n < 4; ++n)
                expect(o.kqjg[n] != words::absence, w, day,
                       QStringLiteral("slot %1 absent on a day %2 covers").arg(n + 1).arg(t->name), j);
        });
}

/// A count is 1 exactly when its kind has hours; the standing window books the hours a worked day falls
/// short of the full day as absence hours without an absence, and those beyond it as overtime hours; an
/// absence counts where the day has absent minutes whatever their hours round to (ten minutes of 旷工 are
/// no hours by thirds), with the word of those minutes.
RC_GTEST_PROP(DayProperties, ACountGoesWithItsHours, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const bool standing = &w.rule == &imports::kqrb();
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) {
            const DayOutput& o = j.out;
            for (const auto& [name, k] : {std::pair{"jb", &o.jb},
                                          {"qj", &o.qj},
                                          {"kg", &o.kg},
                                          {"gs", &o.gs},
                                          {"xx", &o.xx},
                                          {"tg", &o.tg},
                                          {"cc", &o.cc}}) {
                if (standing && k->count == 0 && (k == &o.kg || k == &o.jb)) continue;
                if (k == &o.kg && k->count == 1 && k->time.isZero()) {
                    expect(!k->word.isEmpty(), w, day, QStringLiteral("kg counted without its word"), j);
                    continue;
                }
                expect(
                    (k->count == 0) == k->time.isZero(), w, day,
                    QStringLiteral("%1 counted %2 with %3").arg(name).arg(k->count).arg(k->time.toString()),
                    j);
            }
        }
    }
}

/// A day off (a holiday, a rest shift, an unscheduled weekend) is never absent, and its punched minutes are
/// its overtime or its attendance, never both: what a month adds up of it holds each worked minute once. A
/// one-swipe day off punched is the whole day's overtime, the full day less its late and early minutes, and
/// none of its periods counts again, as overtime or as rest, but for the minutes registered on it.
RC_GTEST_PROP(DayProperties, ADayOffIsNeverAbsentAndItsWorkCountsOnce, ()) {
    eachJudgedDay([](const Built& b, const Window& w, const Summary&, const QString& day,
                     const JudgedDay& j) {
        const DayOutput& o = j.out;
        if (!offDay(b, w.profile, day, j)) return;
        const std::optional<Registration> r = b.lookups.registration(b.staff.rylsh, day);
        if (r && b.lookups.itemName(r->kqbm).contains(u"旷")) return;
        expect(o.kg.count == 0 && o.kg.time.isZero(), w, day, "absent on a day off", j);
        const std::optional<Decimal> full = fullDayOf(b, o);
        if (!full || o.jb.time.isZero()) return;
        expect(o.cqsj.isZero() || minutesOf(o.cqsj + o.jb.time, w.profile) <= *full + roundingOf(w.profile),
               w, day, "attendance beside the overtime of a day off", j);
        const bool oneSwipe =
            (j.in.kqfs == QStringLiteral("上班") || j.in.kqfs == QStringLiteral("下班") || o.skcs == 1) &&
            o.skcs != 0;
        const bool punched = std::any_of(j.in.kqsj.begin(), j.in.kqsj.begin() + 4, filled);
        const std::optional<Decimal> whole = windowFullDay(b, w.profile, o);
        if (!oneSwipe || !punched || !whole) return;
        auto minutesOn = [&](const std::function<bool(const QString&)>& which) {
            int m = 0;
            for (const auto& [from, to] : registeredOn(b, day, which)) m += std::max(0, to - from);
            return Decimal(m);
        };
        const Decimal overtime = minutesOf(o.jb.time, w.profile), step = stepOf(w.profile);
        expect(overtime <= *whole + minutesOn(overtimeItem) + step, w, day,
               QStringLiteral("%1 minutes of overtime on a one-swipe day off of %2")
                   .arg(overtime.toString(), whole->toString()),
               j);
        expect(overtime + minutesOf(o.xx.time, w.profile) <=
                   *whole + minutesOn([](const QString&) { return true; }) + step,
               w, day, "a period of a one-swipe day off worked both overtime and rest", j);
    });
}

/// No day is booked both as leave and as rest, unless a leave and a rest item are both registered over it.
RC_GTEST_PROP(DayProperties, NoDayIsBothLeaveAndRestButWhereBothAreRegistered, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            bool leave = false, rest = false;
            for (const Registration& r : b.lookups.registrations(b.staff.rylsh, day)) {
                const QString name = b.lookups.itemName(r.kqbm);
                if (name.contains(u"加班")) continue;
                rest = rest || name.contains(u"休");
                leave = leave || (!name.contains(u"休") && name.contains(u"假"));
            }
            if (leave && rest) return;
            expect(!(j.out.qj.count && j.out.xx.count) && (j.out.qj.time.isZero() || j.out.xx.time.isZero()),
                   w, day, "leave and rest", j);
        });
}

/// A row judged again as it was written stays as it was.
RC_GTEST_PROP(DayProperties, AJudgedRowJudgedAgainStaysAsItWas, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary& s, const QString& day, const JudgedDay& j) {
            const DayInput again = inputOf(*s.row(day));
            const DayOutput o = judgeDay(w.profile, again, b.lookups);
            expect(cellsOf(o) == cellsOf(j.out), w, day,
                   QStringLiteral("judged again: %1").arg(test::describe(o, again)), j);
        });
}

/// The week's lookups in a database of their own, as the row form reads them when it judges a row again.
class FormTables {
public:
    FormTables() {
        QStringList errors;
        QString err;
        if (!m_db.available() || m_tr.connect(m_db.params()) != 0 ||
            !m_schema.load(PELMO_SOURCE_DIR "/schema", &errors) || !m_schema.ensure(m_tr, nullptr, &err) ||
            !YearlyTables::ensure(m_tr, m_schema, QStringLiteral("kq_pb"), 2024, &err) ||
            !YearlyTables::ensure(m_tr, m_schema, QStringLiteral("kq_pb"), 2025, &err))
            m_error = m_tr.sqlerrtext + errors.join(u'\n') + err;
    }
    const QString& error() const { return m_error; }
    Transaction& tr() { return m_tr; }

    /// Replaces what the tables hold by the week's staff, shifts, holidays, items, registrations and
    /// schedule (the year's and the fixed one).
    bool write(const Built& b) {
        for (const char* t :
             {"rs_ygzl", "kq_bcsj", "kq_jjrq", "kq_kqxm", "kq_kqjl", "kq_kqpbb", "kq_pb2024", "kq_pb2025"})
            if (m_tr.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))) == -1)
                return false;
        const MemoryLookups& lk = b.lookups;
        for (const Staff& x : lk.staffMembers())
            test::insertRow(m_tr, QStringLiteral("rs_ygzl"),
                            {{"rylsh", x.rylsh},
                             {"gsbh", x.gsbh},
                             {"bmbh", x.bmbh},
                             {"bcbh", x.bcbh},
                             {"ygbh", x.ygbh},
                             {"ygkh", x.ygkh},
                             {"ygxm", x.ygxm},
                             {"kqbz", x.kqbz},
                             {"zlxx", x.zlxx},
                             {"zrxx", x.zrxx},
                             {"dkcs", x.dkcs},
                             {"lgbz", x.lgbz}});
        for (const Shift& x : lk.shifts()) {
            QList<std::pair<QString, Value>> cells{
                {"bcbh", x.bcbh}, {"bcmc", x.bcmc}, {"bcdm", x.bcdm}, {"qqsj", x.qqsj}, {"zdsj", x.zdsj},
                {"zxsj", x.zxsj}, {"ztsj", x.ztsj}, {"jbsj", x.jbsj}, {"xxsj", x.xxsj}, {"dkcs", x.dkcs}};
            for (int i = 0; i < 5; ++i)
                cells << std::pair<QString, Value>{QStringLiteral("tsb%1").arg(i + 1), x.tsb[i]}
                      << std::pair<QString, Value>{QStringLiteral("txb%1").arg(i + 1), x.txb[i]}
                      << std::pair<QString, Value>{QStringLiteral("szt%1").arg(i + 1), x.szt[i]}
                      << std::pair<QString, Value>{QStringLiteral("xzt%1").arg(i + 1), x.xzt[i]};
            for (int i = 0; i < 7; ++i)
                cells << std::pair<QString, Value>{QStringLiteral("xq%1").arg(i + 1), x.xq[i]};
            test::insertRow(m_tr, QStringLiteral("kq_bcsj"), cells);
        }
        for (auto it = lk.holidays.cbegin(); it != lk.holidays.cend(); ++it)
            test::insertRow(m_tr, QStringLiteral("kq_jjrq"), {{"rq", it.key()}, {"mc", it.value()}});
        for (auto it = lk.items.cbegin(); it != lk.items.cend(); ++it)
            test::insertRow(m_tr, QStringLiteral("kq_kqxm"), {{"kqbm", it.key()}, {"kqmc", it.value()}});
        for (const Registration& r : b.registrations)
            test::insertRow(m_tr, QStringLiteral("kq_kqjl"),
                            {{"rylsh", b.staff.rylsh},
                             {"kqbm", r.kqbm},
                             {"qsrq", r.qsrq},
                             {"qssj", r.qssj},
                             {"zzrq", r.zzrq},
                             {"zzsj", r.zzsj}});
        std::map<QString, QList<std::pair<QString, Value>>> months;  // "yyyymm" -> its cells
        for (auto it = lk.schedule().cbegin(); it != lk.schedule().cend(); ++it) {
            const QString day = it.key().section(u'|', 1);
            months[day.left(6)] << std::pair<QString, Value>{QStringLiteral("rq") + day.mid(6), it.value()};
        }
        for (const auto& [month, cells] : months)
            for (const QString& table : {QStringLiteral("kq_pb") + month.left(4), QStringLiteral("kq_kqpbb")})
                test::insertRow(
                    m_tr, table,
                    QList<std::pair<QString, Value>>{{"rylsh", b.staff.rylsh}, {"kqyf", month}} + cells);
        return m_tr.commit() == 0;
    }

private:
    test::FreshDatabase m_db;
    Transaction m_tr{QStringLiteral("sqlca")};
    Schema m_schema;
    QString m_error;
};

FormTables& formTables() {
    static FormTables t;
    return t;
}

/// A summary's row read into the row form and confirmed without a change: each slot's time through the
/// form's hour, minute and second fields, only the form's slots kept, and the row judged again by the row
/// form's own judgement over the tables, its cells written back (but the shift and swipes where the form
/// keeps them) and the row's other cells as they were.
DailyRow confirmedInForm(const Window& w, const DailyRow& listed, QString* error) {
    DailyRow r = listed;
    ChangedSlots changed{};
    for (int n = 1; n <= 6; ++n) {
        const QString t = r.str(col::time(n));
        const std::optional<QString> typed = slotTime(t.mid(0, 2), t.mid(3, 2), t.mid(6, 2));
        if (!typed) {
            *error = QStringLiteral("slot %1 %2 refused by the form").arg(n).arg(t);
            return r;
        }
        if (typed->trimmed() != t.trimmed()) {
            cell(r, QStringLiteral("kqjg%1").arg(n)) = QString();
            changed[n - 1] = true;
        }
        cell(r, QStringLiteral("kqsj%1").arg(n)) = *typed;
    }
    const std::optional<DayOutput> o = judgeRow(formTables().tr(), w.profile, inputOf(r), w.tables, changed);
    if (!o) {
        *error = formTables().tr().sqlerrtext;
        return r;
    }
    for (const auto& [column, value] : judgedCells(*o))
        if (!w.formKeepsShift || (column != u"bcbh" && column != u"skcs")) cell(r, column) = value;
    return r;
}

/// A row of 考勤日报表维护(二) or 日报表维护(固定表) that the summary judged, modified in the row form and
/// confirmed without a change, keeps every figure: the form's own path judges it from the tables as the
/// summary did.
RC_GTEST_PROP(DayProperties, ARowConfirmedUnchangedInTheRowFormKeepsEveryFigure, ()) {
    RC_PRE(formTables().error().isEmpty());
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    RC_ASSERT(formTables().write(b));
    for (const Window& w : windows()) {
        if (!w.rowForm) continue;
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) {
            QString error;
            const DailyRow again = confirmedInForm(w, *s.row(day), &error);
            if (!error.isEmpty()) RC_FAIL(error.toStdString());
            if (again.v == s.row(day)->v) continue;
            RC_FAIL(QStringLiteral("%1, %2 confirmed unchanged: %3")
                        .arg(QString::fromUtf8(w.name), day, differences(*s.row(day), again))
                        .toStdString());
        }
    }
}

/// A summary of the period run again gives the same rows, the day before's included.
RC_GTEST_PROP(DayProperties, ASummaryRunTwiceGivesTheSameRows, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary once = summariseWeek(b, w);
        const Summary twice = summarise(b, w, 1, int(b.days.size()) - 1, once.row(b.days[0]));
        RC_ASSERT(once.rows.size() == twice.rows.size());
        for (const DailyRow& r : once.rows) {
            const DailyRow* again = twice.row(r.str(col::kqrq));
            RC_ASSERT(again != nullptr);
            if (again->v == r.v) continue;
            RC_FAIL(QStringLiteral("%1, %2 summarised again: %3")
                        .arg(QString::fromUtf8(w.name), r.str(col::kqrq), differences(r, *again))
                        .toStdString());
        }
    }
}

/// A punch within the punch window of a scheduled time lands in a slot of the row of that time's day: a
/// night's end in the night's row, whatever the next day is, up to the next day's opening where that lies
/// between the night's end and the midpoint to the next day's start. A punch nearest a time a registered
/// leave covers is left out: the staff member was away then.
RC_GTEST_PROP(DayProperties, APunchNearItsTimeLandsInItsDaysRow, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary s = summariseWeek(b, w);
        for (int i = 0; i < int(b.punches.size()); ++i) {
            const std::optional<int> owner = ownerOf(b, i, false, true);
            if (!owner) continue;
            const DailyRow* r = s.row(b.days[*owner]);
            RC_ASSERT(r != nullptr);
            if (holds(*r, b.punches[i].sksj)) continue;
            QStringList rows;
            for (const DailyRow& x : s.rows) rows << x.str(col::kqrq) + u' ' + test::slotsText(x);
            RC_FAIL(QStringLiteral("%1: the punch %2 %3 is not in the row of %4\n  %5")
                        .arg(QString::fromUtf8(w.name), b.punches[i].skrq, b.punches[i].sksj, b.days[*owner],
                             rows.join(QStringLiteral("\n  ")))
                        .toStdString());
        }
    }
}

/// A stray punch before the punch window of a day's first start, followed by a punch within that window, is
/// in no period's slot of the day's row (it may stand in a free slot after them), and the punch that follows
/// opens the day, in every window (06:29, 06:48 on 07:00 with a window of 30: 06:48 opens the day).
RC_GTEST_PROP(DayProperties, AStrayPunchBeforeTheStartTakesNoPeriodsSlotAndThePunchWithinItsWindowOpensTheDay,
              ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary once = summariseWeek(b, w);
        for (int k = 1; k < int(b.days.size()); ++k) {
            const auto periods = b.periodsOfDay(k);
            if (periods.empty() || periods.front().first >= periods.front().second || b.shiftOf(k).restShift)
                continue;
            const int start = 1440 * k + periods.front().first, window = b.shiftOf(k).window;
            // The day's first punches are its strays, before the window; the next one lies within it, and
            // belongs to that start alone (no other punch near it or near the same time).
            std::vector<int> strays;
            std::optional<int> follower;
            for (int i = 0; i < int(b.punches.size()) && !follower; ++i) {
                if (b.punchAt[i] / 1440 != k) continue;
                const bool stray =
                    std::any_of(generated.days[k].strays.begin(), generated.days[k].strays.end(),
                                [&](int beyond) { return b.punchAt[i] == start - window - beyond; });
                if (stray && b.punchAt[i] < start - window)
                    strays.push_back(i);
                else
                    follower = i;
            }
            // The punch that follows lies within the start's window and nearest the start: it opens the day.
            const std::optional<Near> nearest =
                follower ? nearestTime(b, b.punchAt[*follower], false) : std::nullopt;
            if (strays.empty() || !follower || std::abs(b.punchAt[*follower] - start) > window ||
                ownerOf(b, *follower, false) != k || !nearest || nearest->at != start)
                continue;
            const DailyRow* r = once.row(b.days[k]);
            RC_ASSERT(r != nullptr);
            // A shift of one swipe punches one period, from its first start to its last end.
            const int periodSlots = b.shiftOf(k).oneSwipe ? 2 : 2 * int(periods.size());
            // The times of an item of the day alone that a window writes into unpunched slots are no
            // punches, a stray's minute though they be.
            QStringList itemTimes;
            if (w.profile.registrationFillsTimes)
                for (const Registration& x : b.registrations)
                    if (x.qsrq.toString() == b.days[k] && x.zzrq.toString() == b.days[k])
                        itemTimes << x.qssj.toString() << x.zzsj.toString();
            bool wrong = r->str(col::time(1)) != b.punches[*follower].sksj;
            for (int i : strays)
                for (int n = 1; n <= periodSlots; ++n)
                    wrong = wrong || (r->str(col::time(n)) == b.punches[i].sksj &&
                                      !itemTimes.contains(b.punches[i].sksj));
            if (wrong)
                RC_FAIL(QStringLiteral("%1: the strays before %2 and %3: %4")
                            .arg(QString::fromUtf8(w.name), b.days[k], b.punches[*follower].sksj,
                                 test::slotsText(*r))
                            .toStdString());
        }
    }
}

/// The fixed window's text import of a day: each punch near a time of the day's first two periods lands in
/// the day's row, but for a stray once the four slots are full (it stays in the punch table alone). A 倒班
/// shift's slots take punches by kind in turn, the first punch of the day the on-duty slot: there the day's
/// first punch lands when its nearest time is an on-duty one, and a first punch nearest an off-duty time is
/// left out, as its slot takes on-duty punches only; so is a first punch that a later one lies within the
/// window of or in the clock hour of, as that one takes the on-duty slot in its place (08:00 then 10:00 with
/// a window of 120: slot 1 holds 10:00). A registered item's edge inside one of those periods is a time of
/// that period's slot too, so a punch there may give its slot to a later one: a day with such an edge and
/// more than one punch is left out.
RC_GTEST_PROP(DayProperties, TheTextImportPlacesAPunchNearItsTimeInItsDay, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    const bool byKind = b.week->shifts[0].rotating && !b.week->shifts[0].restShift;
    auto edgeInside = [&](int k) {
        const auto periods = b.textImportPeriods(k);
        for (const Registration& g : b.registrations)
            for (const auto& [date, time] : {std::pair{g.qsrq, g.qssj}, std::pair{g.zzrq, g.zzsj}}) {
                if (date.toString() != b.days[k] || time.isNullOrEmpty()) continue;
                const int at = clockMinutes(time.toString(), 4);
                for (int p = 0; p < std::min(2, int(periods.size())); ++p)
                    if (at > periods[p].first && at < periods[p].second) return true;
            }
        return false;
    };
    for (int k = 0; k < int(b.days.size()); ++k) {
        const DailyRow r = importTextDay(b, k).front();
        const auto punchesOfDay = std::count_if(b.punches.begin(), b.punches.end(),
                                                [&](const Punch& p) { return p.skrq == b.days[k]; });
        if (punchesOfDay > 1 && edgeInside(k)) continue;
        bool first = true;
        for (int i = 0; i < int(b.punches.size()); ++i) {
            if (b.punches[i].skrq != b.days[k]) continue;
            const bool firstOfDay = std::exchange(first, false);
            if (ownerOf(b, i, true) != k || holds(r, b.punches[i].sksj)) continue;
            // A stray for which the four slots have no room stays in the punch table alone.
            bool full = true;
            for (int n = 1; n <= 4; ++n) full = full && !r.str(col::time(n)).isEmpty();
            if (full) continue;
            if (byKind) {
                const std::optional<Near> t = nearestTime(b, b.punchAt[i], true);
                if (!firstOfDay || !t || !t->on) continue;
                const bool taken =
                    std::any_of(b.punches.begin() + i + 1, b.punches.end(), [&](const Punch& p) {
                        const int at = b.punchAt[&p - b.punches.data()];
                        return p.skrq == b.days[k] && (at - b.punchAt[i] <= b.week->shifts[0].window ||
                                                       p.sksj.left(2) == b.punches[i].sksj.left(2));
                    });
                if (taken) continue;
            }
            RC_FAIL(QStringLiteral("%1: the punch %2 is not in the row: %3")
                        .arg(b.days[k], b.punches[i].sksj, test::slotsText(r))
                        .toStdString());
        }
    }
}

/// The text import judges a day without a counter below 0, and the judged slots of a working day never
/// read rest.
RC_GTEST_PROP(DayProperties, TheTextImportNeverRestsAWorkingDay, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const DailyRow r = importTextDay(b, k).front();
        for (int c : {int(col::cd), int(col::cdsj), int(col::zt), int(col::ztsj)})
            if (r[c].toDecimal().isNegative())
                RC_FAIL(QStringLiteral("%1: %2 below 0: %3")
                            .arg(b.days[k], dailyColumns()[c], test::slotsText(r))
                            .toStdString());
        const int xq = weekdayOf(b.days[k]);
        if (xq < 1 || xq > 5 || !b.lookups.holidayName(b.days[k].mid(4, 4)).isEmpty()) continue;
        // A rest shift's day is a day off; a 倒班 day whose first pair holds no punch rests, as its Parts
        // have it (a registration's times there are no punches). A punch of the next date is the day's only
        // where its periods run to midnight or past it: a day shift's item time is no punch of the morning
        // after.
        const auto periods = b.periodsOfDay(k);
        const bool overnight = !periods.empty() && periods.back().second >= 1440;
        auto punchedAt = [&](const QString& t) {
            return std::any_of(b.punches.begin(), b.punches.end(), [&](const Punch& p) {
                const int pk = b.dayIndex(p.skrq);
                return p.sksj == t && !t.isEmpty() && (pk == k || (overnight && pk == k + 1));
            });
        };
        if (b.shifted(k) && b.shiftOf(k).restShift) continue;
        if (b.shifted(k) && b.shiftOf(k).rotating && !b.shiftOf(k).restShift &&
            (!punchedAt(r.str(col::time(1))) || !punchedAt(r.str(col::time(2)))))
            continue;
        for (int n = 1; n <= 4; ++n)
            if (r.str(col::verdict(n)) == words::rest)
                RC_FAIL(QStringLiteral("%1: slot %2 of a working day reads rest: %3")
                            .arg(b.days[k])
                            .arg(n)
                            .arg(test::slotsText(r))
                            .toStdString());
    }
}

/// A day imported again from the text file gives the same row.
RC_GTEST_PROP(DayProperties, ATextImportRunTwiceGivesTheSameRow, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const std::vector<DailyRow> once = importTextDay(b, k), twice = importTextDay(b, k);
        RC_ASSERT(once.size() == 1u && twice.size() == 1u);
        if (!(once.front().v == twice.front().v))
            RC_FAIL(QStringLiteral("%1 imported again: %2")
                        .arg(b.days[k], differences(once.front(), twice.front()))
                        .toStdString());
    }
}

/// On a working day of two or more swipes, attendance never exceeds what the punches cover within the
/// shift's periods, with the graces at the ends of each period, what a registered trip or an item that books
/// no kind stands for, and the late and early minutes the day books (the fixed window takes nothing off for
/// them).
RC_GTEST_PROP(DayProperties, AttendanceIsWhatThePunchesCover, ()) {
    eachJudgedDay([](const Built& b, const Window& w, const Summary&, const QString& day,
                     const JudgedDay& j) {
        const DayOutput& o = j.out;
        const Shift* shift = b.lookups.shift(o.bcbh);
        // Left out: a day of three periods, as the judgement knows days of two and four swipes and never
        // charges a third period missed.
        if (!shift || !b.generatedShift(o.bcbh) || offDay(b, w.profile, day, j) ||
            j.in.kqfs != QStringLiteral("上下班") || !o.skcs || *o.skcs < 2 || !shift->tsb[2].isNullOrEmpty())
            return;
        int covered = 0;
        for (int pair = 0; pair < 3; ++pair) {
            const Text& on = o.kqsj[2 * pair];
            const Text& off = o.kqsj[2 * pair + 1];
            if (!on || !off || on->trimmed().isEmpty() || off->trimmed().isEmpty()) continue;
            const auto [a, z] = pairSpan(*on, *off, &b, b.dayIndex(day));
            // A night's row holds its end the next morning: the pair on whichever day covers most.
            int most = 0;
            const auto periods = periodsOn(*b.generatedShift(o.bcbh), weekdayOf(day));
            for (int by : {-1440, 0, 1440}) {
                int c = 0;
                for (int p = 0; p < int(periods.size()); ++p) {
                    auto [s0, e0] = periods[p];
                    // The standing window counts what is worked after the shift's end as attendance,
                    // what goes beyond the full day being overtime.
                    const bool last = p + 1 == int(periods.size());
                    if (last && w.profile.spanEnd == Profile::SpanEnd::Punch &&
                        w.profile.attendance == Profile::Attendance::WorkedSpans)
                        e0 = std::max(e0, z + by);
                    c += std::max(0, std::min(z + by, e0) - std::max(a + by, s0));
                }
                most = std::max(most, c);
            }
            // A shift without times has no periods: its pair covers what it punched.
            covered += periods.empty() ? z - a : most;
        }
        if (o.cc.count) covered += minutesOf(o.cc.time, w.profile).toLongLong();
        // An item that books no kind (外出) stands for the work of the time it covers, whichever of the day's
        // registrations it is.
        for (const Registration& r : b.lookups.registrations(b.staff.rylsh, day))
            if (!b.lookups.itemName(r.kqbm).contains(
                    QRegularExpression(QStringLiteral("加班|休|假|伤|停|旷|差"))))
                covered += minutesOfTheDay(r);
        // The graces at either end of each period judged, and the late and early minutes of the import or,
        // where it found fewer, of the judgement, which finds them from the punches too.
        const int periods = *o.skcs == 4 ? 2 : 1;
        auto most = [](const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
            return std::max(a.value_or(Decimal()), b.value_or(Decimal()));
        };
        const Decimal slack = Decimal(periods * (shift->zxsj.toInt() + shift->ztsj.toInt())) +
                              roundingOf(w.profile) + most(j.in.cdsj, o.cdsj) + most(j.in.ztsj, o.ztsj);
        expect(minutesOf(o.cqsj, w.profile) <= Decimal(covered) + slack, w, day,
               QStringLiteral("attendance beyond the %1 minutes punched").arg(covered), j);
    });
}

/// On a working day with a shift, the attendance and the kinds booked (leave, absence, rest, stoppage,
/// trip, injury, and in 考勤日报表维护 the hours short) make the minutes due as the window reads them (the
/// full day, less the overtime a 倒班 shift includes on top of its regular day where its full time holds it,
/// under every setting), the half hours taken off for late and early minutes where the window takes them off
/// the attendance counted with them; the kinds alone never go beyond it.
RC_GTEST_PROP(DayProperties, OnAWorkingDayTheBookedKindsAddUpToTheFullDay, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const std::optional<Decimal> full = windowDue(b, w.profile, o);
            if (!full || !b.generatedShift(o.bcbh) || offDay(b, w.profile, day, j)) return;
            // A 倒班 day of pairs whose first pair is not punched is off duty, whatever the day: its rest
            // gives way to an item registered over it, whose times its slots may show. A day is judged by
            // pairs on any swipe count but 0 and 1, an empty one too (the fixed window keeps the row's).
            const bool firstPair = filled(j.in.kqsj[0]) && filled(j.in.kqsj[1]);
            const bool pairs = o.skcs != 0 && o.skcs != 1;
            if (b.lookups.shift(o.bcbh)->bcmc.contains(words::rotating) && !firstPair && pairs &&
                j.in.kqfs == QStringLiteral("上下班"))
                return;
            const Decimal kinds = kindsOf(b, day, o, w.profile);
            // The hours a trip outside the periods adds to 考勤日报表维护's attendance lie between none
            // (where the attendance holds the full day already) and all of them.
            const Decimal attended = attendedInTheDay(b, day, o, w.profile);
            const Decimal attendedAtMost = minutesOf(o.cqsj, w.profile);
            const Decimal step = stepOf(w.profile);
            expect(kinds <= *full + step, w, day,
                   QStringLiteral("kinds of %1 minutes beyond a full day of %2")
                       .arg(kinds.toString(), full->toString()),
                   j);
            Decimal due = *full - kinds - uncountedCost(b, w.profile, j, false);
            Decimal least =
                *full - kindsOf(b, day, o, w.profile, full, true) - uncountedCost(b, w.profile, j, true);
            // A working day registered as holiday or weekend overtime is a day off to the windows that
            // book the full day less the other kinds: it attends nothing.
            if (w.profile.attendance == Profile::Attendance::FullDayLessOthers &&
                (o.jb.word == words::holidayOvertime || o.jb.word == words::weekendOvertime))
                return;
            if (due.isNegative()) due = Decimal();
            if (least.isNegative()) least = Decimal();
            expect(attended <= due + step && attendedAtMost >= least - step, w, day,
                   QStringLiteral("attendance of %1 minutes beside %2 booked of a full day of %3")
                       .arg(attended.toString(), kinds.toString(), full->toString()),
                   j);
        });
}

/// On a working day the overtime is no more than what the row's pairs hold outside the scheduled periods
/// (on a day judged whole, attended through its periods, the minutes past their end to the last punch
/// too), the overtime the shift includes and the minutes of a registered overtime item; and a day with late
/// or early minutes has no overtime unless a punch lies past the scheduled end or an overtime item is
/// registered.
RC_GTEST_PROP(DayProperties, AScheduledPeriodIsNeverOvertimeNorALateOrEarlyDayWithoutAPunchPastTheEnd, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const auto periods = scheduledPeriods(b, day, o);
            if (periods.empty() || offDay(b, w.profile, day, j)) return;
            int registered = 0;
            for (const auto& [from, to] : registeredOn(b, day, overtimeItem))
                registered += std::max(0, to - from);
            const int outside = workedOutside(o, periods) + pastTheEndOfADayJudgedWhole(j, periods);
            const int included = b.generatedShift(o.bcbh)->includedOvertime;
            const Decimal overtime = minutesOf(o.jb.time, w.profile);
            expect(overtime <= Decimal(outside + included + registered) + stepOf(w.profile), w, day,
                   QStringLiteral("%1 minutes of overtime where %2 were worked outside the periods")
                       .arg(overtime.toString())
                       .arg(outside),
                   j);
            const bool lateOrEarly =
                o.cdsj.value_or(Decimal()) > Decimal() || o.ztsj.value_or(Decimal()) > Decimal();
            if (!lateOrEarly || registered > 0 || included > 0) return;
            // A punch of the next morning the row holds lies past the end, however near the start its time.
            const bool past = stayedPast(b, day, o, periods.front().first, periods.back().second) > 0;
            expect(past || o.jb.time.isZero(), w, day,
                   "overtime on a late or early day with no punch past the end", j);
        });
}

/// On a working day of the mode 上下班, the late minutes are at most what lies between each period's start
/// and its on-duty punch (slots 1, 3, 5), the early minutes at most what lies between each off-duty punch
/// (slots 2, 4, 6) and its period's end, neither counting a minute that a registered item other than
/// overtime or absence covers, whether it covers the day or several.
RC_GTEST_PROP(DayProperties,
              LateMinutesNeverExceedTheOnDutyPunchLessTheStartAndNoRegisteredMinuteIsLateOrEarly, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const auto periods = scheduledPeriods(b, day, o);
            // A day of one swipe is judged by its swipe, not by pairs.
            if (periods.empty() || offDay(b, w.profile, day, j) || j.in.kqfs != QStringLiteral("上下班") ||
                o.skcs == 1)
                return;
            const auto cover = registeredOn(b, day, excusingItem);
            int late = 0, early = 0;
            for (int p = 0; p < std::min(3, int(periods.size())); ++p) {
                const auto [start, end] = periods[p];
                // Each punch read on the day that puts it nearest its period: a short pair near the start
                // is no punch of the next morning.
                if (filled(o.kqsj[2 * p]))
                    late += uncovered(start, minuteNear(*o.kqsj[2 * p], start, end), cover);
                if (filled(o.kqsj[2 * p + 1]))
                    early += uncovered(minuteNear(*o.kqsj[2 * p + 1], start, end), end, cover);
            }
            const Decimal cd = o.cdsj.value_or(Decimal()), zt = o.ztsj.value_or(Decimal());
            expect(cd <= Decimal(late) && (late > 0 || o.cd.value_or(0) == 0), w, day,
                   QStringLiteral(
                       "%1 minutes late where the punches are %2 after the starts outside any registration")
                       .arg(cd.toString())
                       .arg(late),
                   j);
            expect(zt <= Decimal(early) && (early > 0 || o.zt.value_or(0) == 0), w, day,
                   QStringLiteral(
                       "%1 minutes early where the punches are %2 before the ends outside any registration")
                       .arg(zt.toString())
                       .arg(early),
                   j);
        });
}

/// Across the rows of a summary, the day before's included, every punch time in a slot stands for a punch
/// of its row's day or of the next one (a night's close), and no punch stands in two slots: the slots
/// holding a time are matched to that time's punches, each punch once. A registered item's times that a
/// window writes into unpunched slots are left out.
RC_GTEST_PROP(DayProperties, EachPunchIsInAtMostOneSlotOfOneRow, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary s = summariseWeek(b, w);
        std::map<QString, std::vector<int>> holding;  // time -> the day of each slot holding it
        for (const DailyRow& r : s.rows) {
            const int k = b.dayIndex(r.str(col::kqrq));
            QStringList itemTimes;
            if (w.profile.registrationFillsTimes)
                for (const Registration& x : b.registrations)
                    itemTimes << x.qssj.toString() << x.zzsj.toString();
            for (int n = 1; n <= 10; ++n) {
                const QString t = r.str(col::time(n)).trimmed();
                if (!t.isEmpty() && !itemTimes.contains(t)) holding[t].push_back(k);
            }
        }
        for (auto& [time, days] : holding) {
            std::vector<int> punched;
            for (const Punch& p : b.punches)
                if (p.sksj == time) punched.push_back(b.dayIndex(p.skrq));
            std::sort(days.begin(), days.end());
            std::sort(punched.begin(), punched.end());
            // Each slot takes the earliest punch left of its day or the next.
            std::vector<bool> used(punched.size());
            for (int k : days) {
                bool found = false;
                for (int i = 0; i < int(punched.size()) && !found; ++i)
                    if (!used[i] && (punched[i] == k || punched[i] == k + 1)) used[i] = found = true;
                if (found) continue;
                QStringList rows;
                for (const DailyRow& x : s.rows) rows << x.str(col::kqrq) + u' ' + test::slotsText(x);
                RC_FAIL(
                    QStringLiteral("%1: %2 in the row of %3 stands for no punch of its own\n  %4")
                        .arg(QString::fromUtf8(w.name), time, b.days[k], rows.join(QStringLiteral("\n  ")))
                        .toStdString());
            }
        }
    }
}

/// On a day off (a holiday, a rest shift, a weekend no schedule gave a shift) that a registered leave or
/// rest item (事假, 病假, 年休, 补休, 工伤, 停工) covers, alone or among several days, no leave, injury or
/// stoppage is booked, no kind carries the item's name, and the rest stays within the full day.
RC_GTEST_PROP(DayProperties, NoLeaveOrRestItemIsBookedOnADayOffWhetherItsRegistrationCoversOneDayOrSeveral,
              ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            if (!offDay(b, w.profile, day, j)) return;
            QStringList names;
            for (const Registration& r : b.registrations)
                if (day >= r.qsrq.toString() && day <= r.zzrq.toString() &&
                    leaveOrRestItem(b.lookups.itemName(r.kqbm)))
                    names << b.lookups.itemName(r.kqbm);
            if (names.isEmpty()) return;
            const QString what = names.join(u'/');
            expect(o.qj.count == 0 && o.qj.time.isZero() && o.gs.time.isZero() && o.tg.time.isZero(), w, day,
                   QStringLiteral("%1 booked on a day off").arg(what), j);
            for (const DayKind* k : {&o.jb, &o.qj, &o.kg, &o.gs, &o.xx, &o.tg, &o.cc})
                expect(k->word.isEmpty() || !names.contains(k->word), w, day,
                       QStringLiteral("a kind named %1 on a day off").arg(k->word), j);
            if (const std::optional<Decimal> full = windowFullDay(b, w.profile, o))
                expect(minutesOf(o.xx.time, w.profile) <= *full + stepOf(w.profile), w, day,
                       QStringLiteral("rest beyond the full day on a day off under %1").arg(what), j);
        });
}

/// 考勤日报表维护(二) and 日报表维护(固定表) judge a day by one rule, the fixed window in minutes without the
/// half hours for late and early minutes: a day whose rows hold the same punches on the same shift and
/// swipes, with minutes due of whole hours, books the same late and early punches and minutes, and each kind
/// within a half hour; with at most one kind booked, the same attendance less those half hours.
RC_GTEST_PROP(DayProperties, TheSecondAndTheFixedWindowBookTheSameDayAlike, ()) {
    const Window& second = windows()[2];
    const Window& fixed = windows()[4];
    eachDayOfBoth(
        second, fixed, [&](const Built& b, const QString& day, const JudgedDay& j2, const JudgedDay& j1) {
            const DayOutput &o2 = j2.out, &o1 = j1.out;
            const std::optional<Decimal> f2 = windowDue(b, second.profile, o2),
                                         f1 = windowDue(b, fixed.profile, o1);
            if (j2.in.kqsj != j1.in.kqsj || o2.bcbh != o1.bcbh || o2.skcs != o1.skcs || !f1 || !f2 ||
                *f1 != *f2)
                return;
            auto fail = [&](const QString& what) {
                RC_FAIL(QStringLiteral("%1: %2\n  row in: %3\n  (二): %4\n  (固定表): %5")
                            .arg(day, what, inputText(j2.in), test::describe(o2, j2.in),
                                 test::describe(o1, j1.in))
                            .toStdString());
            };
            // The import of (二) marks late and early on a day off too, as its rule has it, and
            // each import judges the punch of a one-swipe day of one period by its own rule.
            const bool oneSwipe = (j2.in.kqfs == QStringLiteral("上班") ||
                                   j2.in.kqfs == QStringLiteral("下班") || o2.skcs == 1) &&
                                  o2.skcs < 4;
            // A one-swipe day books the full day less the late and early minutes its import
            // found: where either import found some, the figures are each import's own.
            auto found = [](const DayInput& in) {
                return in.cdsj.value_or(Decimal()) > Decimal() || in.ztsj.value_or(Decimal()) > Decimal();
            };
            if (oneSwipe && (found(j2.in) || found(j1.in))) return;
            if (!offDay(b, second.profile, day, j2) && !oneSwipe &&
                (o2.cd != o1.cd || o2.zt != o1.zt || o2.cdsj != o1.cdsj || o2.ztsj != o1.ztsj))
                fail(QStringLiteral("late and early differ"));
            int booked = 0;
            for (const auto& [name, k2, k1] : {std::tuple{"jb", &o2.jb, &o1.jb},
                                               {"qj", &o2.qj, &o1.qj},
                                               {"kg", &o2.kg, &o1.kg},
                                               {"gs", &o2.gs, &o1.gs},
                                               {"xx", &o2.xx, &o1.xx},
                                               {"tg", &o2.tg, &o1.tg},
                                               {"cc", &o2.cc, &o1.cc}}) {
                if ((k2->time * Decimal(60) - k1->time).abs() > Decimal(30))
                    fail(QStringLiteral("%1 differs by more than half an hour").arg(name));
                if (k2 != &o2.jb && !k1->time.isZero()) ++booked;
            }
            if (booked > 1) return;
            Decimal due = minutesOf(o1.cqsj, fixed.profile) - uncountedCost(b, second.profile, j2, false);
            Decimal least = minutesOf(o1.cqsj, fixed.profile) - uncountedCost(b, second.profile, j2, true);
            if (due.isNegative()) due = Decimal();
            if (least.isNegative()) least = Decimal();
            const Decimal attended = o2.cqsj * Decimal(60);
            if (attended > due + Decimal(30) || attended < least - Decimal(30))
                fail(QStringLiteral("attendance differs"));
        });
}

/// Both settings of 考勤日报表维护 import the day alike and take the same late and early minutes off it: on a
/// day that is a working day under both, the rows hold the same punches and the same late and early punches
/// and minutes.
RC_GTEST_PROP(DayProperties, BothSettingsOfTheStandingWindowFindTheSamePunchesLateAndEarly, ()) {
    const Window& one = windows()[0];
    const Window& other = windows()[1];
    eachDayOfBoth(one, other,
                  [&](const Built& b, const QString& day, const JudgedDay& ja, const JudgedDay& jz) {
                      const DayOutput &oa = ja.out, &oz = jz.out;
                      if (offDay(b, one.profile, day, ja) || offDay(b, other.profile, day, jz)) return;
                      if (oa.kqsj != oz.kqsj || oa.cd != oz.cd || oa.zt != oz.zt || oa.cdsj != oz.cdsj ||
                          oa.ztsj != oz.ztsj)
                          RC_FAIL(QStringLiteral("%1:\n  setting 1: %2 %3\n  setting 0: %4 %5")
                                      .arg(day, slotsText(oa), test::describe(oa, ja.in), slotsText(oz),
                                           test::describe(oz, jz.in))
                                      .toStdString());
                  });
}

/// On a working day of the mode 上下班 judged by its pairs: no punch beyond its period's punch window (of
/// the start for an on-duty punch, of the end for an off-duty one) is late or early, on a day no item
/// excusing minutes is registered; attendance, the late and early minutes a window takes off it (those it
/// books as attended are in it already) and every kind booked beside it, the hours short included, never
/// exceed the full day, within a rounding step of each; and attendance never exceeds what the pairs worked
/// within the periods, with the graces at their ends, the late and early minutes a window attends, the stay
/// past the end 考勤日报表维护 attends under "0", and what a registered trip or item of no kind stands for.
RC_GTEST_PROP(
    DayProperties,
    OnAWorkingDayNoPunchBeyondTheWindowIsLateOrEarlyAndAttendanceLateEarlyAndTheKindsStayWithinTheFullDayAndTheWork,
    ()) {
    eachJudgedDay([](const Built& b, const Window& w, const Summary&, const QString& day,
                     const JudgedDay& j) {
        const DayOutput& o = j.out;
        const Shift* shift = b.lookups.shift(o.bcbh);
        const GeneratedShift* g = b.generatedShift(o.bcbh);
        const std::optional<Decimal> full = windowFullDay(b, w.profile, o);
        if (!shift || !g || !full || offDay(b, w.profile, day, j) || j.in.kqfs != QStringLiteral("上下班") ||
            !o.skcs || *o.skcs < 2)
            return;
        // A 倒班 day whose first pair is not punched is off duty.
        if (g->rotating && !(filled(j.in.kqsj[0]) && filled(j.in.kqsj[1]))) return;
        const auto periods = scheduledPeriods(b, day, o);
        const int judged = std::min<int>(int(periods.size()), *o.skcs >= 6 ? 3 : *o.skcs >= 4 ? 2 : 1);
        const int window = shift->zdsj.toInt();
        const Profile& p = w.profile;
        const Decimal cd = o.cdsj.value_or(Decimal()), zt = o.ztsj.value_or(Decimal());

        // No punch beyond the window is late or early: of each period, a punch within its window may be
        // late (early) by its distance from the start (end), one beyond it by nothing. The rest the shift
        // includes between them is no minute of the distance.
        if (registeredOn(b, day, excusingItem).empty() && !periods.empty()) {
            const std::optional<account::Day> schedule = scheduleOf(b, day, o);
            const account::Stretch rest = schedule ? account::restOf(*schedule) : account::Stretch{};
            auto distance = [&](int from, int to) { return to - from - account::overlap(rest, {from, to}); };
            int late = 0, early = 0;
            for (int k = 0; k < judged; ++k) {
                const int start = periods[k].first;
                // A 倒班 shift's regular day ends where its included overtime begins.
                const account::Stretch ovt = schedule ? account::overtimeOf(*schedule) : account::Stretch{};
                const int end = k + 1 == judged ? (ovt.length() > 0 ? ovt.from : periods.back().second)
                                                : periods[k].second;
                if (filled(o.kqsj[2 * k])) {
                    const int at = minuteNear(*o.kqsj[2 * k], start, end);
                    if (distance(start, at) <= window) late += std::max(0, distance(start, at));
                }
                if (filled(o.kqsj[2 * k + 1])) {
                    const int at = minuteNear(*o.kqsj[2 * k + 1], start, end);
                    if (distance(at, end) <= window) early += std::max(0, distance(at, end));
                }
            }
            const Decimal whole = Decimal(1);
            expect(
                cd <= Decimal(late) + whole, w, day,
                QStringLiteral("%1 minutes late where the punches within the window are %2 after the starts")
                    .arg(cd.toString())
                    .arg(late),
                j);
            expect(
                zt <= Decimal(early) + whole, w, day,
                QStringLiteral("%1 minutes early where the punches within the window are %2 before the ends")
                    .arg(zt.toString())
                    .arg(early),
                j);
        }

        // Each minute of the full day once: attendance, the late and early minutes a window takes off it, and
        // the kinds beside it. Hours are booked by halves and thirds: a step for the attendance, 20 minutes
        // for each kind booked.
        const bool offAttendance = p.attendance == Profile::Attendance::FullDayLessOthers &&
                                   p.deduction != Profile::Deduction::Never;
        const Decimal attended = attendedInTheDay(b, day, o, p);
        const Decimal kinds = kindsOf(b, day, o, p);
        int booked = 0;
        for (const DayKind* k : {&o.qj, &o.kg, &o.xx, &o.tg, &o.cc, &o.gs})
            booked += k->time.isZero() ? 0 : 1;
        const Decimal slack = stepOf(p) + roundingOf(p) * Decimal(booked);
        // The kinds come first within the full day: the late and early minutes cost no more than they leave
        // of it, and beside kinds that take it up they keep their marks and cost nothing.
        const Decimal lateCost =
            offAttendance && kinds < *full ? std::min(cd + zt, *full - kinds) : Decimal();
        const Decimal sum = attended + kinds + lateCost;
        expect(sum <= *full + slack, w, day,
               QStringLiteral(
                   "attendance of %1 minutes, %2 late and early and %3 booked beyond a full day of %4")
                   .arg(attended.toString(), lateCost.toString(), kinds.toString(), full->toString()),
               j);

        // Attendance is what the pairs worked within the periods, and what stands for work.
        if (periods.empty()) return;
        int worked = pairMinutes(o, periods, &b, b.dayIndex(day)).first;
        if (p.attendance == Profile::Attendance::WorkedSpans && o.cc.count)
            worked += minutesOf(o.cc.time, p).toLongLong();
        for (const Registration& r : b.lookups.registrations(b.staff.rylsh, day)) {
            const QString name = b.lookups.itemName(r.kqbm);
            const bool noKind = !name.contains(QRegularExpression(QStringLiteral("加班|休|假|伤|停|旷|差")));
            if (noKind || (name.contains(u"差") && p.attendance == Profile::Attendance::FullDayLessOthers))
                worked += minutesOfTheDay(r);
        }
        const Decimal graces = Decimal(judged * (shift->zxsj.toInt() + shift->ztsj.toInt()));
        // Late and early minutes are attended where the window charges them no half hours off the full day
        // (the fixed window) or books attended minutes (考勤日报表维护, which charges their half hours
        // after); under "0" the stay past the end is attended too.
        const Decimal attendedLate = offAttendance ? Decimal() : cd + zt;
        const Decimal stay =
            p.spanEnd == Profile::SpanEnd::Punch && p.attendance == Profile::Attendance::WorkedSpans
                ? Decimal(stayedPast(b, day, o, periods.front().first, periods.back().second))
                : Decimal();
        expect(attended <= Decimal(worked) + graces + attendedLate + stay + stepOf(p), w, day,
               QStringLiteral("attendance of %1 minutes where %2 were worked within the periods")
                   .arg(attended.toString())
                   .arg(worked),
               j);
    });
}

/// On a working day whose one registration, of leave, rest, injury or stoppage, covers part of the shift's
/// periods (one of the day alone from its start to its end, on the day's clock as its punches are, past
/// midnight on a night; one over several days its first day from its start on, its last to its end), its
/// kind books exactly the minutes of the periods it covers, never the rest the shift includes nor a break,
/// at most the full day, within a rounding step.
RC_GTEST_PROP(DayProperties, ARegistrationOverPartOfADayBooksExactlyItsCoveredMinutesOfItsKind, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const GeneratedShift* g = b.generatedShift(o.bcbh);
            const std::optional<Decimal> full = windowDue(b, w.profile, o);
            const std::optional<account::Day> d = scheduleOf(b, day, o);
            if (!g || !full || !d || offDay(b, w.profile, day, j)) return;
            // A 倒班 day of pairs whose first pair is not punched is off duty.
            const bool pairs = j.in.kqfs == QStringLiteral("上下班") && o.skcs != 0 && o.skcs != 1;
            if (g->rotating && pairs && !(filled(j.in.kqsj[0]) && filled(j.in.kqsj[1]))) return;
            if (d->registrations.size() != 1) return;
            const account::Kind k = d->registrations.front().kind();
            const QString name = QString::fromUtf8(account::kItems[d->registrations.front().item].name);
            if (!leaveOrRestItem(name)) return;
            const account::Covered c = account::coveredOf(*d);
            const int covered = c.of(k);
            if (covered <= 0 || covered >= c.scheduled) return;
            const DayKind& kind = k == account::Kind::Rest     ? o.xx
                                  : k == account::Kind::Leave  ? o.qj
                                  : k == account::Kind::Injury ? o.gs
                                                               : o.tg;
            const Decimal booked = minutesOf(kind.time, w.profile);
            const Decimal due = std::min(Decimal(covered), *full);
            expect((booked - due).abs() <= stepOf(w.profile), w, day,
                   QStringLiteral("%1 minutes of %2 where it covers %3 of the periods")
                       .arg(booked.toString(), name)
                       .arg(covered),
                   j);
        });
}

namespace {

/// The generated working day in the tables of one staff member: the shift (from the schedule or the staff
/// record), the punches dated by the minute they fall on, the registrations.
struct AccountDayTables {
    MemoryLookups lookups;
    Staff staff;
    std::vector<Punch> punches;
    QString day = QStringLiteral("20240304");
};

AccountDayTables tablesOf(const account::Day& d) {
    using account::clockText;
    using account::shiftTime;
    AccountDayTables t;
    t.day = d.date();
    Shift x;
    x.bcbh = QStringLiteral("01");
    x.bcmc = d.name;
    x.bcdm = QStringLiteral("A");
    x.qqsj = d.typed == 0 ? Value() : d.typed == 1 ? Value(d.fullDay / 60) : Value(d.fullDay);
    x.dkcs = d.swipes;
    x.zdsj = d.window;
    x.zxsj = d.lateGrace;
    x.ztsj = d.earlyGrace;
    x.jbsj = d.overtime;
    x.xxsj = d.rest;
    for (std::size_t p = 0; p < d.shiftPeriods.size(); ++p) {
        x.tsb[p] = shiftTime(d.shiftPeriods[p].from);
        x.txb[p] = shiftTime(d.shiftPeriods[p].to);
    }
    // The weekday's minutes move every time of the shift on the day's weekday.
    if (d.moveBy != 0) {
        x.xq[(d.weekday + 6) % 7] = std::abs(d.moveBy);  // the columns run Monday..Sunday
        const QString mark = d.moveBy > 0 ? QStringLiteral("延后") : QStringLiteral("提前");
        for (std::size_t p = 0; p < d.shiftPeriods.size(); ++p) x.szt[p] = x.xzt[p] = mark;
    }
    t.lookups.addShift(x);
    nameTheStaffMember(t.staff);
    t.staff.bcbh = d.noShift ? QStringLiteral("99") : x.bcbh;
    t.staff.dkcs = d.swipes;
    t.staff.kqbz = QString::fromUtf8(account::modeName(d.mode));
    t.staff.zlxx = QStringLiteral("休息");
    t.staff.zrxx = QStringLiteral("休息");
    t.staff.lgbz = QStringLiteral("1");
    t.lookups.addStaff(t.staff);
    if (d.type == account::Off::Holiday) t.lookups.holidays.insert(t.day.mid(4, 4), QStringLiteral("节日"));
    if (d.scheduled && !d.noShift) {
        t.lookups.setSchedule(t.staff.rylsh, t.day, x.bcdm);
        DayTimes times;
        for (int p = 0; p < 4; ++p) {
            times[2 * p] = x.tsb[p].toString();
            times[2 * p + 1] = x.txb[p].toString();
        }
        t.lookups.setDayTimes(t.staff.rylsh, t.day, times);
    }
    const QDate day = datetext::toDate(t.day);
    for (const account::Registration& r : d.registrations) {
        const account::Item& item = account::kItems[r.item];
        Registration g{QString::fromLatin1(item.code), datetext::date(day.addDays(r.firstDay)),
                       clockText(r.from), datetext::date(day.addDays(r.lastDay)), clockText(r.to)};
        t.lookups.items.insert(g.kqbm, QString::fromUtf8(item.name));
        t.lookups.addRegistration(t.staff.rylsh, g);
    }
    std::vector<int> minutes;
    for (std::size_t k = 0; k < d.on.size(); ++k)
        for (const std::optional<int>& m : {d.on[k], d.off[k]})
            if (m) minutes.push_back(*m);
    for (const account::Stretch& w : d.afterWork) minutes.insert(minutes.end(), {w.from, w.to});
    for (const account::Stretch& w : d.pairs) minutes.insert(minutes.end(), {w.from, w.to});
    minutes.insert(minutes.end(), d.away.begin(), d.away.end());
    minutes.insert(minutes.end(), d.strays.begin(), d.strays.end());
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    for (int m : minutes)
        t.punches.push_back(test::punchOf(t.staff, datetext::date(day.addDays(m / 1440)), clockText(m)));
    return t;
}

/// The day as each window's summary judges it.
JudgedDay summariseDay(const AccountDayTables& t, const Window& w) {
    PunchImport import(t.lookups, kRun, w.rule);
    import.seed(t.staff, t.day);
    for (const Punch& p : t.punches) import.place(p);
    for (const DailyRow& r : import.rows())
        if (r.str(col::kqrq) == t.day) {
            JudgedDay j{inputOf(r), {}};
            j.out = judgeDay(w.profile, j.in, t.lookups);
            return j;
        }
    RC_FAIL("the summary made no row of the day");
}

account::Window accountWindow(const Window& w) {
    if (&w.profile == &profiles::kqjg()) return account::Window::Standing1;
    if (&w.profile == &profiles::kqjgXk()) return account::Window::Standing0;
    if (&w.profile == &profiles::kqrb3()) return account::Window::Third;
    if (&w.profile == &profiles::kqrb2()) return account::Window::Second;
    return account::Window::Fixed;
}

/// A judged day's figures as the booking counts them: tenths of an hour, or minutes in the fixed window;
/// none where a figure is finer than that.
std::optional<account::Booking> bookedOf(const DayOutput& o, const Profile& p) {
    const Decimal scale(p.unit == Profile::Unit::Minutes ? 1 : 10);
    bool whole = true;
    auto units = [&](const Decimal& v) {
        const Decimal x = v * scale;
        whole = whole && x.truncated(0) == x;
        return x.toLongLong();
    };
    account::Booking b;
    b.attended = units(o.cqsj);
    b.jb = units(o.jb.time);
    b.qj = units(o.qj.time);
    b.kg = units(o.kg.time);
    b.gs = units(o.gs.time);
    b.xx = units(o.xx.time);
    b.tg = units(o.tg.time);
    b.cc = units(o.cc.time);
    b.kgCounted = o.kg.count == 1;
    b.late = int(o.cdsj.value_or(Decimal()).toLongLong());
    b.early = int(o.ztsj.value_or(Decimal()).toLongLong());
    b.overtimeWord = o.jb.word == words::weekdayOvertime;
    if (!whole) return std::nullopt;
    return b;
}

QString bookingText(const account::Booking& b, bool minutes) {
    auto f = [minutes](long long v) {
        return minutes ? QString::number(v) : QStringLiteral("%1.%2").arg(v / 10).arg(v % 10);
    };
    return QStringLiteral(
               "出勤 %1, 加班 %2, 请假 %3, 旷工 %4%5, 工伤 %6, 休息 %7, 停工 %8, 出差 %9, 迟到 %10 分, "
               "早退 %11 分")
        .arg(f(b.attended), f(b.jb), f(b.qj), f(b.kg), b.kgCounted ? QStringLiteral(" (counted)") : QString(),
             f(b.gs), f(b.xx), f(b.tg), f(b.cc))
        .arg(b.late)
        .arg(b.early);
}

}  // namespace

/// On a working day of any shape (one period with its rest over noon, two periods, a lunch-break shift of
/// two swipes, an evening or a night with its rest inside it, a 倒班 shift with its included overtime on
/// top of its regular day, a shift whose included overtime lies inside its full day; punched on time,
/// within the grace, late or early within or beyond the punch window, inside the rest, once or not at all,
/// staying late or with a pair after work; registrations over the start, the end, the rest, a night's hours
/// after midnight, the whole day or several days, of every kind; judged without punches), every window books
/// the account of the day's minutes, each minute in one class, in its own unit and rounding: attendance,
/// every kind, the late and early minutes and the overtime exactly as worked out here from the day alone.
RC_GTEST_PROP(DayProperties, TheSameDayBooksTheSameMinutesWorkedAndAbsentInEveryWindow, ()) {
    const account::Day d = *account::genDay();
    const account::Account a = account::accountOf(d);
    const AccountDayTables t = tablesOf(d);
    QStringList wrong;
    for (const Window& w : windows()) {
        const JudgedDay j = summariseDay(t, w);
        const account::Booking due = account::bookingOf(a, accountWindow(w));
        const std::optional<account::Booking> booked = bookedOf(j.out, w.profile);
        const bool minutes = w.profile.unit == Profile::Unit::Minutes;
        const bool counted = booked && booked->kgCounted == due.kgCounted;
        if (booked && booked->attended == due.attended && booked->jb == due.jb && booked->qj == due.qj &&
            booked->kg == due.kg && booked->gs == due.gs && booked->xx == due.xx && booked->tg == due.tg &&
            booked->cc == due.cc && booked->late == due.late && booked->early == due.early && counted)
            continue;
        wrong << QStringLiteral("%1\n  due:    %2\n  booked: %3\n  row in: %4\n  judged: %5")
                     .arg(QString::fromUtf8(w.name), bookingText(due, minutes),
                          booked ? bookingText(*booked, minutes)
                                 : QStringLiteral("a figure finer than its unit"),
                          inputText(j.in), test::describe(j.out, j.in));
    }
    if (!wrong.isEmpty())
        RC_FAIL(QStringLiteral("account: %1\n%2").arg(account::describe(a), wrong.join(u'\n')).toStdString());
}
