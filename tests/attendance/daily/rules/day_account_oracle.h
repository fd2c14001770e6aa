#pragma once

// What a working day's minutes are, worked out minute by minute from the day as it was generated (its shift,
// its punches with the period each was meant for, its registrations), and how each daily window books them
// in its unit and rounding. Nothing here calls the daily rules: the properties hold their figures against
// these.

#include <QString>
#include <QStringList>
#include <rapidcheck.h>
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace pelmo::test::account {

/// A stretch of the day's clock [from, to), in minutes from the row's own midnight (past 1440 the next
/// morning).
struct Stretch {
    int from = 0, to = 0;
    int length() const { return std::max(0, to - from); }
    bool holds(int m) const { return m >= from && m < to; }
};

inline int overlap(const Stretch& a, const Stretch& b) {
    return std::max(0, std::min(a.to, b.to) - std::max(a.from, b.from));
}

/// What an item's name books: overtime ("加班") first, then rest, leave, injury, stoppage, absence and trip
/// by their words; an item of none of them (外出) is attended.
enum class Kind { Overtime, Rest, Leave, Injury, Stoppage, Absence, Trip, None };

struct Item {
    const char* code;
    const char* name;
    Kind kind;
};
inline constexpr Item kItems[] = {
    {"09", "事假", Kind::Leave},        {"10", "病假", Kind::Leave},          {"14", "年休", Kind::Rest},
    {"13", "补休", Kind::Rest},         {"19", "出差", Kind::Trip},           {"15", "工伤", Kind::Injury},
    {"16", "停工", Kind::Stoppage},     {"20", "外出", Kind::None},           {"11", "旷工", Kind::Absence},
    {"21", "平日加班", Kind::Overtime}, {"22", "节假日加班", Kind::Overtime},
};
/// The items a generated working day registers: all but holiday overtime, which makes a working day none.
inline constexpr int kWorkingDayItems = 10;

/// The item of a code; -1 for another.
inline int itemOf(const QString& code) {
    for (int i = 0; i < int(std::size(kItems)); ++i)
        if (code == QLatin1String(kItems[i].code)) return i;
    return -1;
}

/// Whether minutes an item covers are none late, early or missed, and its edges open or close a period.
inline bool excuses(Kind k) { return k != Kind::Overtime && k != Kind::Absence; }

/// The shapes of shift a generated day runs.
enum class Shape {
    Day,            // one period over noon, its rest included over noon
    Split,          // two periods, four swipes
    LunchBreak,     // two periods of the shift, two swipes: one period with the break inside it
    Evening,        // one period in the afternoon and evening, to midnight or past it
    Night,          // one period over midnight
    RotatingDay,    // 倒班 with its included overtime on top of its regular day
    RotatingNight,  // 倒班 over midnight
};

/// A registration as typed: its item, its first and last day (days from the row's day) and its times, in
/// minutes of their clock (0 to 1439).
struct Registration {
    int item = 0;
    int firstDay = 0, lastDay = 0;
    int from = 0, to = 0;
    Kind kind() const { return kItems[item].kind; }
    bool oneDay() const { return firstDay == 0 && lastDay == 0; }
};

/// A generated working day of one staff member: a Monday, the shift of the schedule or of the staff
/// record, the punches meant for each period (its on- and off-duty punch, either or both missing), pairs
/// after work, and registrations.
struct Day {
    Shape shape = Shape::Day;
    QString name;                       // the shift's name
    std::vector<Stretch> shiftPeriods;  // the periods as the shift record holds them
    int swipes = 2;                     // the shift's swipes a day
    int fullDay = 480;                  // 当班全勤时间 in minutes
    int typed = 0;                      // as typed: 0 empty, 1 hours, 2 minutes
    int rest = 0, overtime = 0;         // `xxsj`, `jbsj`
    int window = 60, lateGrace = 5, earlyGrace = 5;
    bool scheduled = false;  // the schedule gives the day's shift (else the staff record's shift)
    bool noPunch = false;    // the attendance mode 不刷卡
    std::vector<std::optional<int>> on, off;  // of each punched period
    std::vector<Stretch> afterWork;           // pairs after the close
    /// Punches inside a worked period at the edges of a registration there (out at its start, back at its
    /// end): the pair stands around them.
    std::vector<int> away;
    std::vector<Registration> registrations;

    bool rotating() const { return shape == Shape::RotatingDay || shape == Shape::RotatingNight; }
};

/// The periods the day's swipes punch, with the breaks one of them holds (a lunch-break shift of two
/// swipes is one period from its first start to its last end).
struct Periods {
    std::vector<Stretch> at;
    std::vector<Stretch> breaks;
    bool scheduled(int m) const {
        return std::any_of(at.begin(), at.end(), [m](const Stretch& p) { return p.holds(m); }) &&
               std::none_of(breaks.begin(), breaks.end(), [m](const Stretch& b) { return b.holds(m); });
    }
    int minutes() const {
        int n = 0;
        for (const Stretch& p : at) n += p.length();
        for (const Stretch& b : breaks) n -= b.length();
        return n;
    }
};

inline Periods periodsOf(const Day& d) {
    Periods p;
    const std::size_t punched = std::clamp<std::size_t>(d.swipes / 2, 1, d.shiftPeriods.size());
    p.at.assign(d.shiftPeriods.begin(), d.shiftPeriods.begin() + punched);
    // The shift's periods beyond those the swipes punch lie within the last punched one.
    p.at.back().to = d.shiftPeriods.back().to;
    for (std::size_t i = punched; i < d.shiftPeriods.size(); ++i)
        p.breaks.push_back({d.shiftPeriods[i - 1].to, d.shiftPeriods[i].from});
    return p;
}

/// The included rest on the day's clock: over noon where the one period holds it, else at the middle of the
/// period; none on a day of several periods or of breaks.
inline int dueOf(const Day& d);
inline Stretch restOf(const Day& d) {
    const Periods p = periodsOf(d);
    if (d.rest <= 0 || p.at.size() != 1 || !p.breaks.empty()) return {};
    const Stretch& x = p.at.front();
    // No more than the period runs longer than the minutes due and a 倒班 shift's included overtime.
    const int rest = std::clamp(x.length() - dueOf(d) - (d.rotating() ? d.overtime : 0), 0, d.rest);
    if (rest == 0) return {};
    if (x.from <= 720 && 720 + rest <= x.to) return {720, 720 + rest};
    const int from = x.from + (x.length() - rest) / 2;
    return {from, from + rest};
}

/// The included overtime of a 倒班 shift: its last scheduled minutes.
inline Stretch overtimeOf(const Day& d) {
    if (!d.rotating() || d.overtime <= 0) return {};
    const int end = periodsOf(d).at.back().to;
    return {end - d.overtime, end};
}

/// The minutes due: the full day; on a 倒班 shift its regular day, the full day less the included overtime
/// where the full day holds it (is no shorter than the periods less the rest).
inline int dueOf(const Day& d) {
    if (!d.rotating()) return d.fullDay;
    return d.fullDay >= periodsOf(d).minutes() - d.rest ? d.fullDay - d.overtime : d.fullDay;
}

/// A time of a registration of the day alone on the day's clock: after the midnight of the day's night
/// where the night reaches it, else on its own day.
inline int onTheDaysClock(const Day& d, int t) {
    const Periods p = periodsOf(d);
    return t < p.at.front().from && t + 1440 <= p.at.back().to ? t + 1440 : t;
}

/// What a registration covers of the day's clock.
inline Stretch coverOf(const Day& d, const Registration& r) {
    // One that ends before it starts on the day's clock ends the next morning.
    if (r.oneDay()) {
        const int from = onTheDaysClock(d, r.from), to = onTheDaysClock(d, r.to);
        return {from, to < from ? to + 1440 : to};
    }
    // A trip, an absence and an item of no kind cover each of their days whole; the others their first
    // day from the start, their last to the end.
    const bool whole = r.kind() == Kind::Trip || r.kind() == Kind::Absence || r.kind() == Kind::None;
    Stretch s{-1440, 2 * 1440 + 1440};
    if (!whole && r.firstDay == 0) s.from = r.from;
    if (!whole && r.lastDay == 0) s.to = r.to;
    return s;
}

/// The registration in force first: the one that starts last.
inline std::vector<const Registration*> inForceOrder(const Day& d) {
    std::vector<const Registration*> out;
    for (const Registration& r : d.registrations) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](const Registration* a, const Registration* b) {
        return std::pair{a->firstDay, a->from} > std::pair{b->firstDay, b->from};
    });
    return out;
}

/// The scheduled minutes of a working day, and of them those each kind of registration covers, whatever
/// was punched (an absence over several days counted as covering): rest and a 倒班 shift's included overtime
/// left out; booked in the order the registrations are in force, together no more than the minutes due.
struct Covered {
    int scheduled = 0;
    std::array<int, 8> by{};  // by Kind
    int of(Kind k) const { return by[int(k)]; }
};
inline Covered coveredOf(const Day& d) {
    Covered c;
    const Periods p = periodsOf(d);
    const Stretch rest = restOf(d), ovt = overtimeOf(d);
    const std::vector<const Registration*> regs = inForceOrder(d);
    std::vector<int> minutes(regs.size());
    for (const Stretch& period : p.at)
        for (int m = period.from; m < period.to; ++m) {
            if (!p.scheduled(m) || rest.holds(m) || ovt.holds(m)) continue;
            ++c.scheduled;
            for (std::size_t i = 0; i < regs.size(); ++i)
                if (regs[i]->kind() != Kind::Overtime && coverOf(d, *regs[i]).holds(m)) {
                    ++minutes[i];
                    break;
                }
        }
    int room = dueOf(d);
    for (std::size_t i = 0; i < regs.size(); ++i) {
        const int booked = regs[i]->kind() == Kind::None ? minutes[i] : std::min(minutes[i], room);
        if (regs[i]->kind() != Kind::None) room -= booked;
        c.by[int(regs[i]->kind())] += booked;
    }
    return c;
}

/// The account of a day: every minute of its periods in one class, and what lies outside them.
struct Account {
    int due = 0;
    int scheduled = 0;  // the minutes of the periods, breaks left out
    int rest = 0;       // the included rest
    int slack = 0;      // the periods' minutes beyond the due, less rest and included overtime
    int worked = 0;     // attended by the pairs, within the due
    int late = 0, early = 0;
    int absent = 0;                  // after the slack
    int rotatingRest = 0;            // a 倒班 period neither of whose slots holds a punch
    std::array<int, 8> covered{};    // by Kind; an absence over several days apart
    int absentOverSeveralDays = 0;   // what a 旷工 over several days covers, after the slack
    int tripOutside = 0;             // a trip of the day alone outside the periods (in its kind's minutes)
    int tripWithin = 0;              // the trip's booked minutes within the periods
    bool absenceRegistered = false;  // a 旷工 is registered over the day
    bool noPunch = false;            // judged without punches
    /// A 倒班 day nobody punched rests; a trip or an absence in force over it books by its name in the
    /// windows that book such an item on a day off so, its own minutes, in place of the rest (外出 books
    /// nothing).
    bool offDuty = false;
    std::optional<Kind> dayOffItem;
    int dayOffItemMinutes = 0;
    int overtimeWorked = 0;          // the included overtime of a 倒班 shift worked
    int overtimeLeft = 0;            // and not worked
    int stay = 0;                    // from the last period's end to its close
    int afterWork = 0;               // the pairs after the close
    int registeredOvertime = 0;      // minutes of a registered overtime item beside those worked
    bool periodMissedWhole = false;  // a period that misses minutes holds no pair
    int lateOrEarlyPunches = 0;

    int coveredBy(Kind k) const { return covered[int(k)]; }
};

inline Account accountOf(const Day& d) {
    Account a;
    const Periods p = periodsOf(d);
    const Stretch rest = restOf(d), ovt = overtimeOf(d);
    a.due = dueOf(d);
    a.scheduled = p.minutes();
    a.noPunch = d.noPunch;

    // The stretches registrations cover, in force first, and of those that excuse, the edges they make.
    struct Cover {
        Stretch at;
        Kind kind;
        bool severalDays;
        int minutes = 0;  // of the periods it covers, before the full day caps them
        int outside = 0;  // a trip's minutes outside the periods among them
    };
    std::vector<Cover> covers;
    for (const Registration* r : inForceOrder(d))
        covers.push_back({coverOf(d, *r), r->kind(), !r->oneDay(), 0, 0});

    int absent = 0, worked = 0;
    for (const Cover& c : covers) a.absenceRegistered = a.absenceRegistered || c.kind == Kind::Absence;
    // A 倒班 day nobody punched is off duty: its periods rest, and a leave, rest, injury or stoppage over it
    // books as on a day off.
    const bool offDuty =
        d.rotating() && !d.noPunch &&
        std::none_of(d.on.begin(), d.on.end(), [](const auto& m) { return m.has_value(); }) &&
        std::none_of(d.off.begin(), d.off.end(), [](const auto& m) { return m.has_value(); });
    a.offDuty = offDuty;
    for (const Cover& c : covers) {
        if (!offDuty || c.kind == Kind::Overtime) continue;
        if (c.kind == Kind::Trip || c.kind == Kind::Absence) {
            a.dayOffItem = c.kind;
            a.dayOffItemMinutes = c.severalDays ? a.due : std::min(c.at.length(), a.due);
        }
        break;
    }
    for (std::size_t k = 0; k < p.at.size(); ++k) {
        const Stretch period = p.at[k];
        const std::optional<int> on = d.noPunch ? std::nullopt : d.on[k];
        const std::optional<int> off = d.noPunch ? std::nullopt : d.off[k];
        const bool pair = on && off && *on < *off;
        int opens = period.from, closes = period.to;
        if (pair)
            for (const Cover& c : covers) {
                if (!excuses(c.kind)) continue;
                if (c.at.from <= period.from && c.at.to > period.from) opens = std::max(opens, c.at.to);
                if (c.at.from > period.from && c.at.to <= *on && c.at.to <= period.to)
                    opens = std::max(opens, c.at.to);
                if (c.at.from < period.to && c.at.to >= period.to) closes = std::min(closes, c.at.from);
                if (c.at.to < period.to && c.at.from >= *off && c.at.from > period.from)
                    closes = std::min(closes, c.at.from);
            }
        Stretch span{}, late{}, early{};
        if (pair) {
            // The punch window and the grace count the minutes between the edge and the punch on the clock,
            // the rest there left out.
            auto due = [&](int from, int to) { return std::max(0, to - from - overlap(rest, {from, to})); };
            const int lateBy = due(opens, *on), earlyBy = due(*off, closes);
            span.from = lateBy <= d.lateGrace ? std::min(*on, opens) : *on;
            span.to = earlyBy <= d.earlyGrace ? std::max(*off, closes) : *off;
            if (lateBy > d.lateGrace && lateBy <= d.window) late = {opens, *on};
            if (earlyBy > d.earlyGrace && earlyBy <= d.window) early = {*off, closes};
        }
        const bool punched = d.noPunch || on || off;
        int periodWorked = 0, periodAbsent = 0, periodLate = 0, periodEarly = 0;
        for (int m = period.from; m < period.to; ++m) {
            if (!p.scheduled(m)) continue;
            const bool working = d.noPunch || span.holds(m);
            if (rest.holds(m)) {
                ++a.rest;
                continue;
            }
            if (ovt.holds(m)) {
                ++(working ? a.overtimeWorked : a.overtimeLeft);
                continue;
            }
            Cover* c = nullptr;
            for (Cover& x : covers) {
                if (!x.at.holds(m) || x.kind == Kind::Overtime) continue;
                // An absence over several days covers only what would be missed: never a minute worked, late
                // or early (under 不刷卡 nothing is).
                if (x.kind == Kind::Absence && x.severalDays &&
                    (span.holds(m) || late.holds(m) || early.holds(m)))
                    continue;
                c = &x;
                break;
            }
            // Off duty, every minute rests.
            if (c && offDuty) {
                ++a.rotatingRest;
                continue;
            }
            if (c) {
                ++c->minutes;
                continue;
            }
            if (working)
                ++periodWorked;
            else if (late.holds(m))
                ++periodLate;
            else if (early.holds(m))
                ++periodEarly;
            else if (d.rotating() && !punched)
                ++a.rotatingRest;
            else
                ++periodAbsent;
        }
        // A period is missed whole where it misses minutes and no pair lies on it, whatever covers the rest.
        if (periodAbsent > 0 && !(pair && *off > period.from && *on < period.to)) a.periodMissedWhole = true;
        a.lateOrEarlyPunches += (periodLate > 0) + (periodEarly > 0);
        worked += periodWorked;
        absent += periodAbsent;
        a.late += periodLate;
        a.early += periodEarly;
        // The stay past the end of the last period, to its close.
        if (pair && k + 1 == p.at.size() && *off > period.to) a.stay = *off - period.to;
    }
    for (const Stretch& w : d.afterWork) a.afterWork += w.length();

    // The periods' minutes beyond the due are slack: off the absent minutes first, then off what a 旷工 over
    // several days covers, then off the worked ones, never off late or early ones.
    a.slack = std::max(0, a.scheduled - a.rest - a.overtimeWorked - a.overtimeLeft - a.due);
    int slack = a.slack;
    auto take = [&slack](int minutes) {
        const int taken = std::min(minutes, slack);
        slack -= taken;
        return minutes - taken;
    };
    a.absent = take(absent);
    for (Cover& c : covers)
        if (c.kind == Kind::Absence && c.severalDays) c.minutes = take(c.minutes);
    worked = take(worked);
    // A trip of the day alone covers its minutes outside the periods too.
    for (Cover& c : covers)
        if (c.kind == Kind::Trip && !c.severalDays)
            for (int m = c.at.from; m < c.at.to; ++m)
                if (!p.scheduled(m)) ++c.minutes, ++c.outside, ++a.tripOutside;
    // The kinds registrations cover book in the order they are in force, together no more than the full
    // day (外出 is attended, no kind).
    int room = a.due;
    for (Cover& c : covers) {
        const int booked = c.kind == Kind::None ? c.minutes : std::min(c.minutes, room);
        if (c.kind != Kind::None) room -= booked;
        if (c.kind == Kind::Trip) a.tripWithin += std::min(booked, c.minutes - c.outside);
        (c.kind == Kind::Absence && c.severalDays ? a.absentOverSeveralDays : a.covered[int(c.kind)]) +=
            booked;
    }
    // A trip's minutes outside the periods take no room of the worked ones.
    int others = a.late + a.early + a.absent + a.absentOverSeveralDays + a.rotatingRest -
                 (a.coveredBy(Kind::Trip) - a.tripWithin);
    for (int c : a.covered) others += c;
    a.worked = std::min(worked, std::max(0, a.due - others));

    // Registered overtime adds its minutes that no worked overtime covers.
    std::vector<Stretch> overtimeWorked = d.afterWork;
    if (ovt.length() > 0 && a.overtimeWorked > 0) overtimeWorked.push_back(ovt);
    for (const Cover& c : covers) {
        if (c.kind != Kind::Overtime) continue;
        int beside = c.at.length();
        for (const Stretch& w : overtimeWorked) beside -= overlap(c.at, w);
        a.registeredOvertime += std::clamp(beside, 0, d.fullDay);
    }
    return a;
}

// --- each window's booking ---------------------------------------------------------------------------

enum class Window { Standing0, Standing1, Third, Second, Fixed };

/// A window's figures: attendance and each kind in tenths of an hour, or minutes in the fixed window; the
/// late and early minutes.
struct Booking {
    long long attended = 0;
    long long jb = 0, qj = 0, kg = 0, gs = 0, xx = 0, tg = 0, cc = 0;
    bool kgCounted = false;  // 旷工 with its count ("0" and "1" book hours short without one)
    int late = 0, early = 0;
    bool overtimeWord = false;  // 平日加班
};

/// Minutes into tenths of an hour by thirds: under 20 minutes nothing, 20 to 39 a half hour, from 40 an hour.
inline long long byThirds(long long m) {
    const long long r = m % 60;
    return m / 60 * 10 + (r < 20 ? 0 : r < 40 ? 5 : 10);
}
/// By halves: a half hour from 30 minutes.
inline long long byHalves(long long m) { return m / 60 * 10 + (m % 60 >= 30 ? 5 : 0); }
/// The half hours of attendance late (or early) minutes cost, in tenths.
inline long long halfHoursOf(long long m) { return m > 0 ? (m + 29) / 30 * 5 : 0; }

inline Booking bookingOf(const Account& a, Window w) {
    Booking b;
    b.late = a.late;
    b.early = a.early;
    const int absent = a.absent + a.absentOverSeveralDays + a.coveredBy(Kind::Absence);
    const int rest = a.coveredBy(Kind::Rest) + a.rotatingRest;
    const int trip = a.coveredBy(Kind::Trip);
    // Overtime worked and registered: the included overtime of a 倒班 shift and the pairs after work.
    long long overtime = a.overtimeWorked + a.afterWork + a.registeredOvertime;

    // A 倒班 day nobody punched under a trip, an absence or an item of no kind: (二) and (固定表) book the
    // item by its name, its own minutes, in place of the day's rest.
    if (a.dayOffItem && (w == Window::Fixed || w == Window::Second)) {
        const long long m = a.dayOffItemMinutes;
        const long long v = w == Window::Fixed ? m : byThirds(m);
        if (*a.dayOffItem == Kind::Trip) b.cc = v;
        if (*a.dayOffItem == Kind::Absence) b.kg = v, b.kgCounted = v > 0;
        return b;
    }

    if (w == Window::Fixed) {
        const long long due = a.due;
        b.qj = std::min<long long>(a.coveredBy(Kind::Leave), due);
        b.xx = std::min<long long>(rest, due);
        b.gs = std::min<long long>(a.coveredBy(Kind::Injury), due);
        b.tg = std::min<long long>(a.coveredBy(Kind::Stoppage), due);
        b.cc = std::min<long long>(trip, due);
        // The absence takes what the other kinds leave of the full day, never more.
        b.kg = std::min<long long>(absent, std::max(0LL, due - b.qj - b.xx - b.gs - b.tg - b.cc));
        b.attended = std::clamp(due - b.qj - b.xx - b.gs - b.tg - b.cc - b.kg, 0LL, due);
        b.jb = overtime;
        b.kgCounted = b.kg > 0;
        b.overtimeWord = b.jb > 0;
        return b;
    }

    if (w == Window::Third || w == Window::Second) {
        const long long due = a.due / 60 * 10;  // whole hours
        // The minutes of the full day beyond its whole hours are slack too: off the absence first.
        int slack = a.due % 60;
        auto take = [&slack](int minutes) {
            const int taken = std::min(minutes, slack);
            slack -= taken;
            return minutes - taken;
        };
        const int missed = take(a.absent) + take(a.absentOverSeveralDays) + a.coveredBy(Kind::Absence);
        b.qj = std::min(byThirds(a.coveredBy(Kind::Leave)), due);
        b.xx = std::min(byThirds(rest), due);
        b.gs = std::min(byThirds(a.coveredBy(Kind::Injury)), due);
        b.tg = std::min(byThirds(a.coveredBy(Kind::Stoppage)), due);
        b.cc = std::min(byThirds(trip), due);
        // The absence takes what the other kinds leave of the full day, never more.
        b.kg = std::min(byThirds(missed), std::max(0LL, due - b.qj - b.xx - b.gs - b.tg - b.cc));
        long long attended = due - b.qj - b.xx - b.gs - b.tg - b.cc - b.kg;
        if (attended > 0) attended -= halfHoursOf(a.late);
        if (attended > 0) attended -= halfHoursOf(a.early);
        b.attended = std::clamp(attended, 0LL, due);
        if (w == Window::Second) {
            b.jb = byThirds(overtime);
        } else {
            // The stay past the end of a day attended in full, where it is more than the overtime booked.
            if (b.attended >= due && a.stay > overtime) overtime = a.stay;
            b.jb = byHalves(overtime + 10);
        }
        b.kgCounted = b.kg > 0;
        b.overtimeWord = b.jb > 0;
        return b;
    }

    // 考勤日报表维护: the full day to a tenth, at most the full day less the other kinds (a 旷工 of the day
    // alone among them), which are booked by thirds.
    const long long due = (a.due + 3) / 6;
    b.qj = std::min(byThirds(a.coveredBy(Kind::Leave)), due);
    b.xx = std::min(byThirds(rest), due);
    b.gs = std::min(byThirds(a.coveredBy(Kind::Injury)), due);
    b.tg = std::min(byThirds(a.coveredBy(Kind::Stoppage)), due);
    b.cc = std::min(byThirds(trip), due);
    const long long kinds = b.qj + b.xx + b.gs + b.tg;
    const long long most = std::max(0LL, due - kinds - std::min(byThirds(a.coveredBy(Kind::Absence)), due));
    // Where late and early minutes cost their half hours, they are attended first: they cost once. "1"
    // charges them only on a day without overtime.
    const bool charged = w == Window::Standing0 || overtime == 0;
    // The attended minutes: worked, 外出 and the trip (no more than the due), and under "0" the stay past the
    // end on a day that misses no minute.
    const int stay = w == Window::Standing0 && a.absent == 0 && a.absentOverSeveralDays == 0 ? a.stay : 0;
    const long long within = a.worked + a.coveredBy(Kind::None) + trip + (charged ? a.late + a.early : 0);
    const long long minutes = std::min<long long>(within, a.due) + stay;
    // Under "0" the pairs after work are attended where the day does not fall short without them (else they
    // are overtime alone), and what the attendance then holds beyond the full day may be overtime.
    auto charge = [&](long long hours) {
        if (charged && hours > 0) hours -= halfHoursOf(a.late);
        if (charged && hours > 0) hours -= halfHoursOf(a.early);
        return std::max(0LL, hours);
    };
    // The due attended whole is the full day, and what lies beyond it by halves; a day judged without
    // punches is attended whole but for what registrations cover.
    auto hoursOf = [&](long long m) {
        if (a.noPunch) return charge(std::max(0LL, most - byThirds(a.absentOverSeveralDays)));
        return charge(m >= a.due ? due + byHalves(m - a.due) : byHalves(m));
    };
    long long withPairs = minutes;
    const bool pairsAttended = w == Window::Standing0 && a.afterWork > 0 && hoursOf(minutes) >= most;
    if (pairsAttended) withPairs += a.afterWork;
    // A trip attends at least its own hours.
    b.attended = std::min(std::max(hoursOf(withPairs), b.cc), most);
    // What the day falls short of the full day is absence, with its count where a period was missed whole
    // (and the slack left some of it missed) or a 旷工 is registered over the day.
    b.kg = std::max(0LL, due - b.attended - kinds);
    b.kgCounted = b.kg > 0 && ((a.periodMissedWhole && a.absent > 0) || a.absenceRegistered);
    // Overtime by halves with ten minutes granted: the included overtime worked, the pairs after work and
    // registered overtime. Under "0", where the attendance holds more than the full day less the other kinds,
    // the included overtime's own hours beside what it holds beyond, up to the stay's and the pairs' hours,
    // where that is more.
    b.jb = overtime > 0 ? byHalves(overtime + 10) : 0;
    if (w == Window::Standing0) {
        const long long attended = a.noPunch ? 0 : hoursOf(withPairs);
        const long long beyond =
            std::min(std::max(0LL, attended - most), byHalves(stay + (pairsAttended ? a.afterWork : 0) + 10));
        const long long own = a.overtimeWorked > 0 ? byHalves(a.overtimeWorked + 10) : 0;
        if (beyond > 0) b.jb = std::max(b.jb, own + beyond);
    }
    b.overtimeWord = b.jb > 0;
    return b;
}

// --- the generated day -----------------------------------------------------------------------------------

inline QString clockText(int m) {
    const int t = ((m % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2:00").arg(t / 60, 2, 10, QChar(u'0')).arg(t % 60, 2, 10, QChar(u'0'));
}
inline QString shiftTime(int m) {
    const int t = ((m % 1440) + 1440) % 1440;
    return QStringLiteral("%1%2").arg(t / 60, 2, 10, QChar(u'0')).arg(t % 60, 2, 10, QChar(u'0'));
}

/// The day as a case: its shift, its punches and its registrations.
inline QString describe(const Day& d) {
    QStringList periods;
    for (const Stretch& p : d.shiftPeriods) periods << shiftTime(p.from) + u'-' + shiftTime(p.to);
    const QString full = d.typed == 0   ? QStringLiteral("empty (480)")
                         : d.typed == 1 ? QStringLiteral("%1 h").arg(d.fullDay / 60)
                                        : QStringLiteral("%1").arg(d.fullDay);
    QStringList out;
    out << QStringLiteral(
               "shift %1 %2, full day %3, rest %4, included overtime %5, window %6, grace %7/%8, "
               "%9 swipes, %10")
               .arg(d.name, periods.join(u" / "), full)
               .arg(d.rest)
               .arg(d.overtime)
               .arg(d.window)
               .arg(d.lateGrace)
               .arg(d.earlyGrace)
               .arg(d.swipes)
               .arg(d.scheduled ? QStringLiteral("from the schedule")
                                : QStringLiteral("the staff member's own"));
    QStringList punches;
    if (d.noPunch) punches << QStringLiteral("不刷卡");
    for (std::size_t k = 0; k < d.on.size(); ++k)
        punches << QStringLiteral("period %1: %2 %3")
                       .arg(k + 1)
                       .arg(d.on[k] ? clockText(*d.on[k]) : QStringLiteral("-"),
                            d.off[k] ? clockText(*d.off[k]) : QStringLiteral("-"));
    for (const Stretch& w : d.afterWork)
        punches << QStringLiteral("after work %1 %2").arg(clockText(w.from), clockText(w.to));
    for (int m : d.away) punches << QStringLiteral("away at %1").arg(clockText(m));
    out << QStringLiteral("Monday 20240304: ") + punches.join(u"; ");
    for (const Registration& r : d.registrations)
        out << QStringLiteral("registered %1 from day %2 %3 to day %4 %5")
                   .arg(QString::fromUtf8(kItems[r.item].name))
                   .arg(r.firstDay)
                   .arg(clockText(r.from))
                   .arg(r.lastDay)
                   .arg(clockText(r.to));
    return out.join(u'\n');
}

inline QString describe(const Account& a) {
    const std::pair<const char*, int> parts[] = {{"due", a.due},
                                                 {"rest", a.rest},
                                                 {"slack", a.slack},
                                                 {"worked", a.worked},
                                                 {"late", a.late},
                                                 {"early", a.early},
                                                 {"absent", a.absent},
                                                 {"倒班 rest", a.rotatingRest},
                                                 {"休", a.coveredBy(Kind::Rest)},
                                                 {"假", a.coveredBy(Kind::Leave)},
                                                 {"伤", a.coveredBy(Kind::Injury)},
                                                 {"停", a.coveredBy(Kind::Stoppage)},
                                                 {"旷", a.coveredBy(Kind::Absence)},
                                                 {"旷 over several days", a.absentOverSeveralDays},
                                                 {"差", a.coveredBy(Kind::Trip)},
                                                 {"of them outside the periods", a.tripOutside},
                                                 {"外出", a.coveredBy(Kind::None)},
                                                 {"included overtime worked", a.overtimeWorked},
                                                 {"included overtime left", a.overtimeLeft},
                                                 {"stay", a.stay},
                                                 {"after work", a.afterWork},
                                                 {"registered overtime", a.registeredOvertime}};
    QStringList out;
    for (const auto& [name, minutes] : parts)
        if (minutes != 0 || std::string_view(name) == "due")
            out << QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(minutes);
    if (a.periodMissedWhole) out << QStringLiteral("a period missed whole");
    return out.join(u", ");
}

inline void showValue(const Day& d, std::ostream& os) { os << '\n' << describe(d).toStdString() << '\n'; }

namespace detail {

struct ShiftShape {
    Shape shape;
    const char* name;
    std::vector<Stretch> periods;
    int swipes, fullDay, rest, overtime;
};

inline rc::Gen<ShiftShape> genShiftShape() {
    return rc::gen::exec([] {
        const Shape shape = *rc::gen::weightedElement<Shape>({{5, Shape::Day},
                                                              {3, Shape::Split},
                                                              {1, Shape::LunchBreak},
                                                              {2, Shape::Evening},
                                                              {2, Shape::Night},
                                                              {2, Shape::RotatingDay},
                                                              {1, Shape::RotatingNight}});
        switch (shape) {
            case Shape::Day: {
                const int start = *rc::gen::element(420, 480, 510, 540);
                const int rest = *rc::gen::element(0, 30, 60, 60);
                // A period longer than the full day by an included overtime that lies inside it, or a full
                // day that is no whole number of hours.
                const int beyond = *rc::gen::element(0, 0, 0, 30, 60);
                const int full = beyond == 0 ? *rc::gen::element(480, 480, 480, 500) : 480;
                return ShiftShape{shape, "白班", {{start, start + full + rest + beyond}}, 2, full,
                                  rest,  beyond};
            }
            case Shape::Split: {
                static const std::vector<Stretch> kSplits[] = {{{480, 720}, {780, 1020}},
                                                               {{510, 720}, {780, 1050}},
                                                               {{420, 660}, {720, 960}},
                                                               {{480, 720}, {840, 1110}}};
                const std::vector<Stretch>& periods = kSplits[*rc::gen::inRange(0, 4)];
                return ShiftShape{shape,
                                  "两段班",
                                  periods,
                                  4,
                                  480,
                                  *rc::gen::element(0, 0, 60),
                                  *rc::gen::element(0, 0, 30)};
            }
            case Shape::LunchBreak:
                return ShiftShape{shape, "午休班", {{480, 720}, {780, 1020}}, 2, 480, 0, 0};
            case Shape::Evening: {
                static const std::pair<Stretch, int> kEvenings[] = {
                    {{960, 1440}, 0}, {{960, 1440}, 60}, {{840, 1380}, 60}, {{960, 1500}, 60}};
                const auto [periods, rest] = kEvenings[*rc::gen::inRange(0, 4)];
                return ShiftShape{shape, "晚班", {periods}, 2, periods.length() - rest, rest, 0};
            }
            case Shape::Night: {
                static const std::pair<Stretch, int> kNights[] = {
                    {{1320, 1800}, 0}, {{1320, 1800}, 60}, {{1320, 1860}, 60}};
                const auto [periods, rest] = kNights[*rc::gen::inRange(0, 3)];
                return ShiftShape{shape, "夜班", {periods}, 2, periods.length() - rest, rest, 0};
            }
            case Shape::RotatingDay: {
                // 08:00-20:00 with four hours included, or 07:00-17:00 with an hour; the full day holding the
                // included overtime or not.
                const bool long_ = *rc::gen::arbitrary<bool>();
                const int start = long_ ? 480 : 420, overtime = long_ ? 240 : 60;
                const int rest = *rc::gen::element(0, 60);
                const int regular = 480;
                const Stretch p{start, start + regular + rest + overtime};
                const int full = *rc::gen::arbitrary<bool>() ? regular + overtime : regular;
                return ShiftShape{shape, "倒班", {p}, 2, full, rest, overtime};
            }
            case Shape::RotatingNight: {
                const int full = *rc::gen::element(420, 480);
                return ShiftShape{shape, "倒班", {{1320, 1800}}, 2, full, 0, 60};
            }
        }
        return ShiftShape{};
    });
}

/// An offset of a punch from the edge it is judged against: on it, within its grace, beyond the grace
/// within the punch window, or beyond the window (`sign` -1 for off-duty punches, which come before it).
inline rc::Gen<int> genOffset(int grace, int window) {
    return rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)},
                                        {1, rc::gen::inRange(-20, 0)},
                                        {2, rc::gen::inRange(1, std::max(2, grace + 1))},
                                        {3, rc::gen::inRange(grace + 1, window + 1)},
                                        {2, rc::gen::inRange(window + 1, window + 200)}});
}

}  // namespace detail

inline rc::Gen<Day> genDay() {
    return rc::gen::exec([] {
        Day d;
        const detail::ShiftShape s = *detail::genShiftShape();
        d.shape = s.shape;
        d.name = QString::fromUtf8(s.name);
        d.shiftPeriods = s.periods;
        d.swipes = s.swipes;
        d.fullDay = s.fullDay;
        d.rest = s.rest;
        d.overtime = s.overtime;
        // 500 minutes are typed as minutes; a full day of whole hours as hours, minutes, or left empty (8).
        d.typed = d.fullDay % 60 != 0 ? 2
                  : d.fullDay == 480  ? *rc::gen::element(0, 1, 2)
                                      : *rc::gen::element(1, 2);
        d.window = *rc::gen::element(30, 60, 120);
        d.lateGrace = *rc::gen::element(0, 5, 10);
        d.earlyGrace = *rc::gen::element(0, 5, 10);
        d.scheduled = *rc::gen::arbitrary<bool>();
        d.noPunch = !d.rotating() && *rc::gen::weightedElement<bool>({{12, false}, {1, true}});

        const Periods p = periodsOf(d);
        const Stretch rest = restOf(d);
        const int first = p.at.front().from, last = p.at.back().to;
        const bool overMidnight = last > 1440;

        // Registrations: none, one, or two that do not meet.
        auto genCover = [&](int item) {
            Registration r;
            r.item = item;
            const int length = *rc::gen::element(30, 60, 90, 100, 120, 150, 180, 240);
            if (r.kind() == Kind::Overtime) {
                // Before the start where the day leaves no room after the end.
                const int gap = *rc::gen::element(0, 30, 60);
                r.from = last + gap + length < 1440 ? last + gap : first - 30 - length;
                r.to = r.from + length;
                return r;
            }
            const int cover = *rc::gen::weightedElement<int>(
                {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {overMidnight ? 3 : 0, 4}, {1, 5}, {2, 6}});
            switch (cover) {
                case 0:  // over the start
                    r.from = first, r.to = std::min(last, first + length);
                    break;
                case 1:  // over the end
                    r.from = std::max(first, last - length), r.to = last;
                    break;
                case 2:  // inside the first period
                    r.from = first + 60, r.to = std::min(p.at.front().to, r.from + length);
                    break;
                case 3: {  // over the rest or the break
                    const Stretch gap = rest.length() > 0   ? rest
                                        : !p.breaks.empty() ? p.breaks.front()
                                        : p.at.size() > 1   ? Stretch{p.at[0].to, p.at[1].from}
                                                            : Stretch{first + 120, first + 120 + length - 60};
                    r.from = gap.from - 30, r.to = gap.to + 30;
                    break;
                }
                case 4:  // a night's hours after midnight
                    r.from = std::max(1440, last - length - *rc::gen::element(0, 60)), r.to = last;
                    if (r.from >= r.to) r.from = 1440;
                    break;
                case 5:  // the whole day
                    r.from = first, r.to = last;
                    break;
                default: {  // over several days, this one among them
                    const int span = *rc::gen::inRange(0, 3);
                    r.firstDay = span == 0 ? -1 : span == 1 ? -1 : 0;
                    r.lastDay = span == 0 ? 1 : span == 1 ? 0 : 1;
                    // On a day shift the times of this day cut it; a night is covered whole.
                    if (overMidnight || last == 1440) r.firstDay = -1, r.lastDay = 1;
                    r.from = r.firstDay == 0 ? first + length : 9 * 60;
                    r.to = r.lastDay == 0 ? std::max(first + 60, last - length) : 18 * 60;
                }
            }
            r.from = std::clamp(r.from, 0, 2880);
            r.to = std::clamp(r.to, r.from, 2880);
            // As typed: the clock of the day it falls on.
            if (r.oneDay()) {
                r.from %= 1440;
                r.to = r.to == 1440 ? 0 : r.to % 1440;
            }
            return r;
        };
        const int count = *rc::gen::weightedElement<int>({{4, 0}, {4, 1}, {1, 2}});
        for (int i = 0; i < count; ++i) {
            const int item = i == 0 ? *rc::gen::inRange(0, kWorkingDayItems)
                                    : *rc::gen::element(0, 1, 2, 4, 5, 6);  // beside it: time off or a trip
            Registration r = genCover(item);
            bool meets = false;
            // The one not in force books beside it only as time off or a trip: it starts first.
            for (const Registration& x : d.registrations)
                meets = meets || !r.oneDay() || !x.oneDay() || overlap(coverOf(d, r), coverOf(d, x)) > 0 ||
                        r.from == x.from ||
                        (r.from > x.from && (!excuses(x.kind()) || x.kind() == Kind::None));
            if (!meets && coverOf(d, r).length() > 0) d.registrations.push_back(r);
        }

        // The punches of each period, from the edges a registration over its start or end makes.
        d.on.assign(p.at.size(), std::nullopt);
        d.off.assign(p.at.size(), std::nullopt);
        if (d.noPunch) return d;
        const bool nobody = *rc::gen::weightedElement<bool>({{6, false}, {1, true}});
        for (std::size_t k = 0; k < p.at.size() && !nobody; ++k) {
            const Stretch period = p.at[k];
            int opens = period.from, closes = period.to;
            for (const Registration& r : d.registrations) {
                const Stretch c = coverOf(d, r);
                if (!excuses(r.kind())) continue;
                if (c.from <= period.from && c.to > period.from) opens = std::max(opens, c.to);
                if (c.from < period.to && c.to >= period.to) closes = std::min(closes, c.from);
            }
            const bool lastPeriod = k + 1 == p.at.size();
            const int pattern = *rc::gen::weightedElement<int>({{8, 0}, {1, 1}, {1, 2}, {1, 3}});
            // Between two periods a punch belongs to the nearer.
            const int lowest = k == 0 ? period.from - 60 : (p.at[k - 1].to + period.from) / 2 + 1;
            const int highest = lastPeriod ? period.to + 200 : (period.to + p.at[k + 1].from) / 2;
            std::optional<int> on, off;
            if (pattern == 0 || pattern == 1) {
                on = opens + *detail::genOffset(d.lateGrace, d.window);
                if (rest.length() > 0 && *rc::gen::weightedElement<bool>({{8, false}, {1, true}}))
                    on = *rc::gen::inRange(rest.from, rest.to);
            }
            if (pattern == 0 || pattern == 2) {
                off = closes - *detail::genOffset(d.earlyGrace, d.window);
                if (rest.length() > 0 && *rc::gen::weightedElement<bool>({{8, false}, {1, true}}))
                    off = *rc::gen::inRange(rest.from, rest.to);
                if (lastPeriod && *rc::gen::weightedElement<bool>({{5, false}, {1, true}}))
                    off = period.to + *rc::gen::inRange(1, 150);
            }
            // Between two periods the first punch after the earlier one's end closes it: the next one opens
            // there only after that close.
            if (k > 0 && on && !(d.off[k - 1] && *d.off[k - 1] > p.at[k - 1].to))
                on = std::max(*on, period.from);
            if (on) on = std::clamp(*on, lowest, period.to - 31);
            if (off) off = std::clamp(*off, std::max(lowest, period.from + 1), highest);
            if (on && off && *off < *on + 31) off.reset();  // a pair shorter than half an hour is none here
            d.on[k] = on;
            d.off[k] = off;
        }
        // Pairs after work, once the last period is closed within its end's punch window or past it.
        const std::optional<int> close = d.off.back();
        const bool registeredOvertime =
            std::any_of(d.registrations.begin(), d.registrations.end(),
                        [](const Registration& r) { return r.kind() == Kind::Overtime; });
        if (close && d.on.back() && last - *close <= d.window && !registeredOvertime &&
            *rc::gen::weightedElement<bool>({{5, false}, {1, true}})) {
            const int from = std::max(*close, last) + *rc::gen::inRange(20, 121);
            // The day's last period takes the punches up to the midpoint before the next day's start (the
            // same shift) and short of that start's punch window.
            const int next = first + 1440;
            const int frame = std::min((last + next) / 2, next - d.window) - 1;
            const int to = std::min(from + *rc::gen::inRange(30, 181), frame);
            if (to - from >= 30) d.afterWork.push_back({from, to});
        }
        // Registered overtime is worked apart from the punches: none past the end beside it.
        if (registeredOvertime && close && *close > last) d.off.back() = last;
        // 00:00 after a day whose periods end before midnight reads as that day's own midnight morning: a
        // punch that closes the day or a pair after work there lies a minute later.
        auto offMidnight = [last](int m) { return m == 1440 && last < 1440 ? m + 1 : m; };
        for (std::optional<int>& m : d.off)
            if (m) m = offMidnight(*m);
        for (Stretch& w : d.afterWork) w = {offMidnight(w.from), offMidnight(w.to)};
        // Out at the start of a registration inside a worked period and back at its end.
        for (const Registration& r : d.registrations) {
            const Stretch c = coverOf(d, r);
            if (!r.oneDay() || !excuses(r.kind())) continue;
            for (std::size_t k = 0; k < p.at.size(); ++k)
                if (d.on[k] && d.off[k] && *d.on[k] + 30 < c.from && c.to + 30 < *d.off[k] &&
                    c.from > p.at[k].from && c.to < p.at[k].to && *rc::gen::arbitrary<bool>())
                    d.away.insert(d.away.end(), {c.from, c.to});
        }
        return d;
    });
}

}  // namespace pelmo::test::account
