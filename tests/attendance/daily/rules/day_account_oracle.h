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
#include <climits>
#include <functional>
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
    Three,          // three periods, six swipes
    Evening,        // one period in the afternoon and evening, to midnight or past it
    Night,          // one period over midnight
    RotatingDay,    // 倒班 with its included overtime on top of its regular day
    RotatingNight,  // 倒班 over midnight
    NoTimes,        // a shift whose times were never entered, of two or four swipes
};

/// The attendance mode of the staff record: 上下班 (pairs), 不刷卡, 上班 and 下班 (one swipe, on or off
/// duty).
enum class Mode { Pairs, NoPunch, OnDuty, OffDuty };
inline const char* modeName(Mode m) {
    switch (m) {
        case Mode::Pairs:
            return "上下班";
        case Mode::NoPunch:
            return "不刷卡";
        case Mode::OnDuty:
            return "上班";
        case Mode::OffDuty:
            return "下班";
    }
    return "";
}

/// What kind of day the generated day is: a working day, a holiday, a weekend the schedule gave no shift,
/// or a day of a rest shift (休息班).
enum class Off { Working, Holiday, Weekend, RestShift };

/// A registration as typed: its item, its first and last day (days from the row's day) and its times, in
/// minutes of their clock (0 to 1439).
struct Registration {
    int item = 0;
    int firstDay = 0, lastDay = 0;
    int from = 0, to = 0;
    Kind kind() const { return kItems[item].kind; }
    bool oneDay() const { return firstDay == 0 && lastDay == 0; }
};

/// A generated day of one staff member in March 2024 on the weekday it falls on: the shift of the schedule
/// or of the staff record (or none the shift table holds), the day's kind (working, holiday, weekend, rest
/// shift), the attendance mode, the punches meant for each period (its on- and off-duty punch, either or
/// both missing), pairs after work, strays before the first punch window, and registrations; on a shift
/// without times its pairs.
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
    Mode mode = Mode::Pairs;
    bool noShift = false;  // the staff record names a shift the table does not hold
    int weekday = 1;       // 0 Sunday .. 6 Saturday
    Off type = Off::Working;
    int moveBy = 0;  // the shift's weekday minutes on the day's weekday, later when positive
    std::vector<std::optional<int>> on, off;  // of each punched period
    std::vector<Stretch> afterWork;           // pairs after the close
    /// Punches inside a worked period at the edges of a registration there (out at its start, back at its
    /// end): the pair stands around them.
    std::vector<int> away;
    std::vector<int> strays;     // punches before the first period's punch window opens
    std::vector<Stretch> pairs;  // the pairs punched on a shift without times
    std::vector<Registration> registrations;

    bool rotating() const { return shape == Shape::RotatingDay || shape == Shape::RotatingNight; }
    bool noTimes() const { return shape == Shape::NoTimes; }
    bool noPunch() const { return mode == Mode::NoPunch; }
    /// Judged by one swipe: the modes 上班 and 下班, or a shift of one swipe.
    bool oneSwipe() const { return mode == Mode::OnDuty || mode == Mode::OffDuty || swipes == 1; }
    bool readsOn() const { return mode == Mode::OnDuty || (mode == Mode::Pairs && swipes == 1); }
    bool readsOff() const { return mode == Mode::OffDuty || (mode == Mode::Pairs && swipes == 1); }
    /// The day's date: the Monday 4 March 2024, or the day of its week with the day's weekday.
    QString date() const {
        static const char* const kDates[] = {"20240310", "20240304", "20240305", "20240306",
                                             "20240307", "20240308", "20240309"};
        return QString::fromLatin1(kDates[weekday]);
    }
    bool punched() const {
        return std::any_of(on.begin(), on.end(), [](const auto& m) { return m.has_value(); }) ||
               std::any_of(off.begin(), off.end(), [](const auto& m) { return m.has_value(); });
    }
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
    if (d.shiftPeriods.empty()) return p;
    const std::size_t punched = std::clamp<std::size_t>(d.swipes / 2, 1, d.shiftPeriods.size());
    p.at.assign(d.shiftPeriods.begin(), d.shiftPeriods.begin() + punched);
    // The shift's periods beyond those the swipes punch lie within the last punched one.
    p.at.back().to = d.shiftPeriods.back().to;
    for (std::size_t i = punched; i < d.shiftPeriods.size(); ++i)
        p.breaks.push_back({d.shiftPeriods[i - 1].to, d.shiftPeriods[i].from});
    // Moved by the weekday's minutes.
    for (Stretch& x : p.at) x = {x.from + d.moveBy, x.to + d.moveBy};
    for (Stretch& x : p.breaks) x = {x.from + d.moveBy, x.to + d.moveBy};
    return p;
}

/// Where the day's punches begin on its clock: its boundary with the day before, which runs the same shift
/// on its own times. The day before's end takes the punches up to the midpoint between that end and this
/// day's start, or up to this day's first opening (its start less the punch window) where that comes
/// earlier after the end; past the midpoint, up to its end's punch window where that comes before the
/// opening; this day's start where that lies at or before the day before's end.
inline int beginOf(const Day& d) {
    Day before = d;
    before.moveBy = 0;
    const Periods earlier = periodsOf(before), p = periodsOf(d);
    if (earlier.at.empty() || p.at.empty()) return 0;
    const int end = earlier.at.back().to - 1440, start = p.at.front().from;
    if (start <= end) return std::clamp(start, 0, 1439);
    const int opening = start - d.window;
    const int sum = end + start;
    int at = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
    if (opening > end && opening < at)
        at = opening;
    else
        at = std::max(at, std::min(opening, end + d.window));
    return std::clamp(at, 0, 1439);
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
    if (!d.rotating() || d.overtime <= 0 || d.noTimes()) return {};
    const int end = periodsOf(d).at.back().to;
    return {end - d.overtime, end};
}

/// The minutes due: the full day; on a 倒班 shift its regular day, the full day less the included overtime
/// where the full day holds it (is no shorter than the periods less the rest).
inline int dueOf(const Day& d) {
    if (!d.rotating() || d.noTimes()) return d.fullDay;
    return d.fullDay >= periodsOf(d).minutes() - d.rest ? d.fullDay - d.overtime : d.fullDay;
}

/// A time of a registration of the day alone on the day's clock: after the midnight of the day's night
/// where the night reaches it, else on its own day.
inline int onTheDaysClock(const Day& d, int t) {
    const Periods p = periodsOf(d);
    if (p.at.empty()) return t;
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

/// The registration in force first: the one that starts last on the day's clock (a night's 05:00 of the day
/// alone after its 22:00).
inline std::vector<const Registration*> inForceOrder(const Day& d) {
    std::vector<const Registration*> out;
    for (const Registration& r : d.registrations) out.push_back(&r);
    auto start = [&d](const Registration* r) {
        return r->oneDay() ? coverOf(d, *r).from : r->firstDay * 1440 + r->from;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Registration* a, const Registration* b) { return start(a) > start(b); });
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
    int absent = 0;                 // after the slack
    int rotatingRest = 0;           // a 倒班 period neither of whose slots holds a punch
    std::array<int, 8> covered{};   // by Kind; an absence over several days apart
    int absentOverSeveralDays = 0;  // what a 旷工 over several days covers, after the slack
    int tripOutside = 0;            // a trip of the day alone outside the periods (in its kind's minutes)
    int tripWithin = 0;             // the trip's booked minutes within the periods
    bool noPunch = false;           // judged without punches
    /// A day without a shift books nothing.
    bool nothing = false;
    /// A day off (a holiday, an unscheduled weekend, a rest shift), or a 倒班 working day nobody punched,
    /// which rests as a day off does: nothing due, late, early or absent; its worked minutes its overtime,
    /// the periods not worked rest. A trip in force over one not worked books by its name in the windows
    /// that book such an item on a day off so, its own minutes, in place of the rest.
    bool dayOff = false;
    bool holiday = false;
    int dayOffWorked = 0;  // its overtime worked
    int dayOffRest = 0;    // the minutes of its periods not worked, within the due
    bool restsWhole = false;
    bool dayOffWholeDay = false;  // a one-swipe day off punched: the whole day is its overtime
    std::optional<Kind> dayOffItem;
    int dayOffItemMinutes = 0;
    int overtimeWorked = 0;          // the included overtime of a 倒班 shift worked
    int overtimeLeft = 0;            // and not worked
    int stay = 0;                    // from the last period's end to its close
    int swipeStay = 0;               // a one-swipe day punched in both slots: from the end to its leaving
    int afterWork = 0;               // the pairs after the close
    int registeredOvertime = 0;      // minutes of a registered overtime item beside those worked
    bool periodMissedWhole = false;  // a period that misses minutes holds no pair
    int lateOrEarlyPunches = 0;
    bool wholeDay = false;    // judged whole: without punches, or by its one swipe
    bool timeless = false;    // a shift without times: what its pairs hold beyond the full day is no stay
    std::vector<Kind> order;  // the kinds registrations cover, in the order they are in force
    /// Registered overtime in force named as a day off's (节假日加班, 周六日加班), no overtime worked beside
    /// it: the windows that book the full day less the other kinds take the day for a day off, attending
    /// nothing.
    bool dayOffOvertimeItem = false;

    int coveredBy(Kind k) const { return covered[int(k)]; }
};

/// Whether the day is a day off: a holiday, a rest shift, or an unscheduled weekend but for a 倒班 shift's
/// weekend whose first pair is punched, which is a working day of its rotating rule.
inline bool isDayOff(const Day& d) {
    if (d.type == Off::Holiday || d.type == Off::RestShift) return true;
    if (d.type != Off::Weekend) return false;
    // Its first pair's slots punched, whatever the mode but 不刷卡, whose punches are none.
    const bool firstPair = !d.on.empty() && d.on.front() && d.off.front() && d.mode != Mode::NoPunch;
    return !(d.rotating() && firstPair);
}

/// The minutes of the stretches `worked` less those of `out`, each minute once.
inline int minutesIn(const std::vector<Stretch>& worked, const std::function<bool(int)>& out) {
    int lo = INT_MAX, hi = INT_MIN;
    for (const Stretch& w : worked) lo = std::min(lo, w.from), hi = std::max(hi, w.to);
    int n = 0;
    for (int m = lo; m < hi; ++m)
        if (std::any_of(worked.begin(), worked.end(), [m](const Stretch& w) { return w.holds(m); }) &&
            !out(m))
            ++n;
    return n;
}

/// Registered overtime adds its minutes that no worked overtime covers, no more than the shift's full time:
/// on a day that rests every item of overtime, on a working day the one in force alone.
inline int registeredOvertimeOf(const Day& d, const std::vector<Stretch>& overtimeWorked, bool rests) {
    int n = 0;
    const std::vector<const Registration*> regs = inForceOrder(d);
    std::vector<Stretch> counted = overtimeWorked;  // an item's minutes count once, beside those before it
    for (const Registration* r : regs) {
        if (r->kind() != Kind::Overtime || (!rests && r != regs.front())) continue;
        const Stretch c = coverOf(d, *r);
        int beside = std::min(c.length(), d.fullDay);
        for (const Stretch& w : counted) beside -= overlap(c, w);
        n += std::max(beside, 0);
        counted.push_back(c);
    }
    return n;
}

/// Whether the registered overtime a working day books is in force under a day off's name with no overtime
/// worked beside it, so that its kind's word is that name.
inline bool dayOffOvertimeItem(const Day& d, const Account& a) {
    const std::vector<const Registration*> regs = inForceOrder(d);
    if (regs.empty() || regs.front()->kind() != Kind::Overtime || a.registeredOvertime <= 0) return false;
    if (a.overtimeWorked > 0 || a.afterWork > 0) return false;
    const std::string_view name = kItems[regs.front()->item].name;
    return name == "节假日加班" || name == "周六日加班";
}

/// The punches a day's row holds beside the periods' own: the slots after the periods' (up to slot 10)
/// take the pairs after work, then the others in time order; those beyond slot 10 stay in the punch table
/// alone, and no window reads them.
inline std::vector<int> straysHeld(const Day& d) {
    std::vector<int> placed;
    for (std::size_t k = 0; k < d.on.size(); ++k)
        for (const std::optional<int>& m : {d.on[k], d.off[k]})
            if (m) placed.push_back(*m);
    for (const Stretch& w : d.afterWork) placed.insert(placed.end(), {w.from, w.to});
    std::vector<int> held;
    for (const std::vector<int>* list : {&d.away, &d.strays})
        for (int m : *list)
            if (std::find(placed.begin(), placed.end(), m) == placed.end()) held.push_back(m);
    // Two at one minute are one punch, as the clock's table holds them.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    const int room = std::max(0, 10 - 2 * int(d.on.size()) - 2 * int(d.afterWork.size()));
    if (int(held.size()) > room) held.resize(room);
    return held;
}

/// A day off, or a 倒班 working day nobody punched: its pairs (the breaks it was punched out for left out,
/// the included rest and the breaks between the shift's periods a pair runs over whole, and what a leave or
/// rest registered for the day alone covers of them) are its overtime; a one-swipe day off punched is the
/// whole day's overtime; the periods it did not work rest, the whole due where it worked none.
inline Account dayOffAccount(const Day& d) {
    Account a;
    a.dayOff = true;
    a.holiday = d.type == Off::Holiday;
    a.due = dueOf(d);
    const Periods p = periodsOf(d);
    const Stretch rest = restOf(d), ovt = overtimeOf(d);
    a.scheduled = p.minutes();
    std::vector<Stretch> worked;
    bool wholeDay = false;
    if (d.oneSwipe() && !d.noPunch() && d.punched()) {
        wholeDay = true;
    } else if (d.mode == Mode::Pairs && !d.noTimes()) {
        for (std::size_t k = 0; k < p.at.size(); ++k)
            if (d.on[k] && d.off[k] && *d.on[k] < *d.off[k]) worked.push_back({*d.on[k], *d.off[k]});
        for (const Stretch& w : d.afterWork) worked.push_back(w);
    } else if (d.mode == Mode::Pairs) {
        worked = d.pairs;
    }
    std::vector<Stretch> out;  // punched out, or no work of a pair that runs over it whole
    // The punches inside a period's pair (out and back, or a stray) that the row holds pair in time order
    // into the breaks it was punched out for, where they are even in number; an odd number makes none.
    const std::vector<int> strays = straysHeld(d);
    for (std::size_t k = 0; k < d.on.size() && d.mode == Mode::Pairs; ++k) {
        if (!d.on[k] || !d.off[k]) continue;
        std::vector<int> inside;
        for (int m : strays)
            if (m > *d.on[k] && m < *d.off[k]) inside.push_back(m);
        if (inside.size() % 2) continue;
        for (std::size_t i = 0; i + 1 < inside.size(); i += 2) out.push_back({inside[i], inside[i + 1]});
    }
    // Worked continuously (no break punched out), the breaks between the periods and the included rest a
    // pair runs over whole are none of its work: a break punched out is the one taken.
    std::vector<Stretch> gaps = p.breaks;
    if (rest.length() > 0) gaps.push_back(rest);
    const bool punchedOut = !out.empty();
    for (const Stretch& g : gaps)
        for (const Stretch& w : worked)
            if (w.from <= g.from && g.to <= w.to && !punchedOut) out.push_back(g);
    auto held = [](const std::vector<Stretch>& list, int m) {
        return std::any_of(list.begin(), list.end(), [m](const Stretch& s) { return s.holds(m); });
    };
    if (wholeDay) {
        a.dayOffWorked = a.due;
        a.dayOffWholeDay = true;
    } else if (!worked.empty()) {
        // A leave or rest item takes no worked minute of a day off: they are all its overtime.
        a.dayOffWorked = minutesIn(worked, [&](int m) { return held(out, m); });
    }
    // The periods it did not work rest; a day it worked none of rests whole.
    const bool any =
        wholeDay || a.dayOffWorked > 0 ||
        std::any_of(worked.begin(), worked.end(), [](const Stretch& w) { return w.length() > 0; });
    std::vector<Stretch> overtimeWorked = worked;
    if (wholeDay) overtimeWorked = p.at;
    a.registeredOvertime = registeredOvertimeOf(d, overtimeWorked, true);
    if (!any) {
        a.restsWhole = true;
        // Registered overtime takes the rest's place for the minutes of the periods it covers.
        int taken = 0;
        for (const Registration& r : d.registrations) {
            if (r.kind() != Kind::Overtime) continue;
            const Stretch c = coverOf(d, r);
            for (const Stretch& x : p.at)
                for (int m = x.from; m < x.to; ++m)
                    taken += c.holds(m) && p.scheduled(m) && !rest.holds(m) && !ovt.holds(m);
        }
        a.dayOffRest = std::max(0, a.due - taken);
        if (taken > 0) a.restsWhole = false;
    }
    // The periods whose slots hold no pair rest (a pair placed on a period is its, though it lies before
    // the period's start).
    std::vector<Stretch> resting;
    if (any && !wholeDay && !d.noTimes()) {
        int left = 0;
        for (std::size_t k = 0; k < p.at.size(); ++k) {
            const Stretch& x = p.at[k];
            const bool paired = d.mode == Mode::Pairs && d.on[k] && d.off[k] && *d.on[k] < *d.off[k];
            if (paired) continue;
            resting.push_back(x);
            for (int m = x.from; m < x.to; ++m) left += p.scheduled(m) && !rest.holds(m) && !ovt.holds(m);
        }
        a.dayOffRest = std::min(left, a.due);
    }
    // A trip of the day alone in force over it: its minutes not worked book in place of the rest where the
    // window books it so, else rest beside the resting periods (within the full day); one over several days
    // leaves the day off resting. A 旷工 books nothing on a day off, neither absence nor rest.
    if (!wholeDay)
        for (const Registration* r : inForceOrder(d)) {
            if (r->kind() == Kind::Overtime) continue;
            if (r->kind() == Kind::Trip && r->oneDay()) {
                const Stretch c = coverOf(d, *r);
                int notWorked = 0, beside = 0;
                for (int m = c.from; m < c.to; ++m) {
                    if (held(worked, m) && !held(out, m)) continue;
                    ++notWorked;
                    beside += !(held(resting, m) && p.scheduled(m) && !rest.holds(m) && !ovt.holds(m));
                }
                if (notWorked > 0) {
                    a.dayOffItem = Kind::Trip;
                    a.dayOffItemMinutes = std::min(notWorked, a.due);
                    if (any) a.dayOffRest = std::min(a.dayOffRest + beside, a.due);
                }
            }
            break;
        }
    return a;
}

/// A working day on a shift without times: its pairs attend what they punched, less what a registration of
/// a kind covers of them (the item's), up to the full day; a registration over several days covers the full
/// day; the rest of the full day is absent, and what the pairs attend beyond it stays beyond.
inline Account timelessAccount(const Day& d) {
    Account a;
    a.timeless = true;
    a.due = dueOf(d);
    a.noPunch = d.noPunch();
    std::vector<const Registration*> regs = inForceOrder(d);
    std::vector<int> minutes(regs.size());
    // A 旷工 over several days covers only what the pairs and the other registrations leave of the full day.
    auto absenceOfDays = [](const Registration* r) { return r->kind() == Kind::Absence && !r->oneDay(); };
    int raw = 0;
    for (int m = 0; m < 2 * 1440; ++m) {
        const bool punched = !d.noPunch() && std::any_of(d.pairs.begin(), d.pairs.end(),
                                                         [m](const Stretch& w) { return w.holds(m); });
        // One over several days covers the full day, the pairs' minutes too.
        int by = -1;
        for (std::size_t i = 0; i < regs.size() && by < 0; ++i)
            if (regs[i]->kind() != Kind::Overtime && !absenceOfDays(regs[i]) &&
                (!regs[i]->oneDay() || coverOf(d, *regs[i]).holds(m)))
                by = int(i);
        if (by >= 0 && !regs[by]->oneDay()) {
            if (regs[by]->kind() == Kind::None && punched) ++raw;
            continue;
        }
        if (by >= 0 && regs[by]->kind() != Kind::None)
            ++minutes[by];
        else if (punched || by >= 0)
            ++raw;
    }
    // One over several days covers the full day.
    for (std::size_t i = 0; i < regs.size(); ++i)
        if (regs[i]->kind() != Kind::Overtime && !regs[i]->oneDay() && !absenceOfDays(regs[i]))
            minutes[i] = a.due;
    int room = a.due;
    // 外出 over several days takes its place in that order as the kinds do: what it covers is attended.
    int errand = 0;
    for (std::size_t i = 0; i < regs.size(); ++i) {
        if (regs[i]->kind() == Kind::None && !regs[i]->oneDay()) {
            const int booked = std::min(minutes[i], room);
            room -= booked;
            errand += booked;
            continue;
        }
        if (regs[i]->kind() == Kind::Overtime || regs[i]->kind() == Kind::None || absenceOfDays(regs[i]))
            continue;
        const int booked = std::min(minutes[i], room);
        room -= booked;
        a.covered[int(regs[i]->kind())] += booked;
        if (regs[i]->kind() == Kind::Trip) a.tripWithin += booked;
        // One that books nothing takes no place in the order of the kinds.
        if (booked > 0 && std::find(a.order.begin(), a.order.end(), regs[i]->kind()) == a.order.end())
            a.order.push_back(regs[i]->kind());
    }
    // 外出 over several days covers the full day and stands for work: what the kinds leave is attended.
    const bool errandOfDays = std::any_of(regs.begin(), regs.end(), [](const Registration* r) {
        return r->kind() == Kind::None && !r->oneDay();
    });
    if (d.noPunch() || errandOfDays) {
        a.worked = room + errand;
        if (!d.noPunch()) a.stay = std::max(0, raw - a.due);
    } else if (std::any_of(regs.begin(), regs.end(), absenceOfDays)) {
        a.worked = std::min(raw, room);
        a.absentOverSeveralDays = room - a.worked;
        a.stay = std::max(0, raw - a.due);
    } else {
        a.worked = std::min(raw, room);
        a.absent = room - a.worked;
        // What the pairs hold beyond the full day, not beyond what registrations leave of it.
        a.stay = std::max(0, raw - a.due);
    }
    // Its pairs are no overtime worked (beyond the full day only "0" books them so, the larger of the two):
    // the item's minutes are its own, a pair's minute under them too.
    a.registeredOvertime = registeredOvertimeOf(d, {}, false);
    a.dayOffOvertimeItem = dayOffOvertimeItem(d, a);
    return a;
}

inline Account accountOf(const Day& d) {
    if (d.noShift) {
        Account a;
        a.nothing = true;
        return a;
    }
    if (isDayOff(d)) return dayOffAccount(d);
    // A 倒班 working day nobody punched rests as a day off does.
    if (d.rotating() && d.mode == Mode::Pairs && d.swipes != 1 && !d.punched()) {
        Account a = dayOffAccount(d);
        a.holiday = false;
        return a;
    }
    if (d.noTimes()) return timelessAccount(d);
    Account a;
    const Periods p = periodsOf(d);
    const Stretch rest = restOf(d), ovt = overtimeOf(d);
    a.due = dueOf(d);
    a.scheduled = p.minutes();
    a.noPunch = d.noPunch();
    a.wholeDay = d.noPunch();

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
    auto excused = [&](int m) {
        return std::any_of(covers.begin(), covers.end(),
                           [m](const Cover& c) { return excuses(c.kind) && c.at.holds(m); });
    };
    // Whether a registration other than an absence over several days covers the minute (a 旷工 of the day
    // alone among them).
    auto coveredOtherwise = [&](int m) {
        return std::any_of(covers.begin(), covers.end(), [m](const Cover& c) {
            return c.kind != Kind::Overtime && !(c.kind == Kind::Absence && c.severalDays) && c.at.holds(m);
        });
    };

    int absent = 0, worked = 0;
    for (std::size_t k = 0; k < p.at.size(); ++k) {
        const Stretch period = p.at[k];
        // A one-swipe day reads the punch of its mode (of its first period; its later ones by their pairs).
        // Not punched so, it is missed as any period. Both its slots punched, each is judged as its import
        // marked it, whatever the mode: a 上班 day's leaving is early, a 下班 day's arrival late.
        const bool swipe = d.oneSwipe() && !d.noPunch() && k == 0 &&
                           ((d.readsOn() && d.on[k]) || (d.readsOff() && d.off[k]));
        if (swipe) a.wholeDay = true;
        const bool bothSlots = swipe && d.on[k] && d.off[k];
        std::optional<int> on, off;
        if (!d.noPunch() && !(swipe && !d.readsOn() && !bothSlots)) on = d.on[k];
        if (!d.noPunch() && !(swipe && !d.readsOff() && !bothSlots)) off = d.off[k];
        const bool pair = !swipe && on && off && *on < *off;
        // A 倒班 shift's regular day ends where its included overtime begins.
        int opens = period.from, closes = ovt.length() > 0 ? std::min(period.to, ovt.from) : period.to;
        if (pair || swipe)
            for (const Cover& c : covers) {
                if (!excuses(c.kind)) continue;
                if (c.at.from <= period.from && c.at.to > period.from) opens = std::max(opens, c.at.to);
                if (on && c.at.from > period.from && c.at.to <= *on && c.at.to <= period.to)
                    opens = std::max(opens, c.at.to);
                if (c.at.from < closes && c.at.to >= closes) closes = std::min(closes, c.at.from);
                if (off && c.at.to < closes && c.at.from >= *off && c.at.from > period.from)
                    closes = std::min(closes, c.at.from);
            }
        // Registrations over one another carry an edge on: it lies where what covers it ends (starts).
        for (bool moved = pair || swipe; moved;) {
            moved = false;
            for (const Cover& c : covers)
                if (excuses(c.kind) && c.at.from <= opens && c.at.to > opens) opens = c.at.to, moved = true;
        }
        for (bool moved = pair || swipe; moved;) {
            moved = false;
            for (const Cover& c : covers)
                if (excuses(c.kind) && c.at.from < closes && c.at.to >= closes)
                    closes = c.at.from, moved = true;
        }
        Stretch span{}, late{}, early{}, missedBefore{}, missedAfter{};
        // The punch window and the grace count the minutes between the edge and the punch on the clock, the
        // rest there left out.
        auto due = [&](int from, int to) { return std::max(0, to - from - overlap(rest, {from, to})); };
        if (pair) {
            const int lateBy = due(opens, *on), earlyBy = due(*off, closes);
            span.from = lateBy <= d.lateGrace ? std::min(*on, opens) : *on;
            span.to = earlyBy <= d.earlyGrace ? std::max(*off, closes) : *off;
            // A pair closed before its period began (or opened after it ended) is no work of it: absent.
            const bool onThePeriod = *off > period.from && *on < period.to;
            if (onThePeriod && lateBy > d.lateGrace && lateBy <= d.window) late = {opens, *on};
            if (onThePeriod && earlyBy > d.earlyGrace && earlyBy <= d.window) early = {*off, closes};
        }
        if (swipe) {
            // Its import's late and early minutes: the minutes between the edge and the punch; beyond the
            // punch window of the edge those minutes were missed, neither late nor early.
            if (on && due(opens, *on) > d.lateGrace && due(opens, *on) <= d.window) late = {opens, *on};
            if (off && due(*off, closes) > d.earlyGrace && due(*off, closes) <= d.window)
                early = {*off, closes};
            // The punch its mode does not read misses nothing there.
            if (on && d.readsOn() && due(opens, *on) > d.window) missedBefore = {opens, *on};
            if (off && d.readsOff() && due(*off, closes) > d.window) missedAfter = {*off, closes};
        }
        const bool punched = d.noPunch() || swipe || on || off;
        int periodWorked = 0, periodAbsent = 0, periodLate = 0, periodEarly = 0;
        for (int m = period.from; m < period.to; ++m) {
            if (!p.scheduled(m)) continue;
            const bool working = d.noPunch() ||
                                 (swipe && !late.holds(m) && !early.holds(m) && !missedBefore.holds(m) &&
                                  !missedAfter.holds(m)) ||
                                 span.holds(m);
            if (rest.holds(m)) {
                ++a.rest;
                continue;
            }
            if (ovt.holds(m)) {
                // A one-swipe day works its included overtime up to the punch it was left at, but what a
                // registration of a kind covers of it.
                const bool takenByKind = std::any_of(covers.begin(), covers.end(), [m](const Cover& c) {
                    return excuses(c.kind) && c.kind != Kind::None && c.at.holds(m);
                });
                const bool workedOvertime =
                    swipe ? off && m < *off && !takenByKind : !d.noPunch() && span.holds(m);
                ++(workedOvertime ? a.overtimeWorked : a.overtimeLeft);
                continue;
            }
            const Cover* c = nullptr;
            for (const Cover& x : covers) {
                if (!x.at.holds(m) || x.kind == Kind::Overtime) continue;
                // An absence over several days covers only what would be missed: never a minute worked, late,
                // early or covered by another registration (a one-swipe day's periods are worked whole; on a
                // day judged without punches nothing is worked).
                if (x.kind == Kind::Absence && x.severalDays &&
                    ((!d.noPunch() && working) || late.holds(m) || early.holds(m) || coveredOtherwise(m)))
                    continue;
                c = &x;
                break;
            }
            if (c) {
                ++const_cast<Cover*>(c)->minutes;
                continue;
            }
            if (late.holds(m) && !excused(m))
                ++periodLate;
            else if (early.holds(m) && !excused(m))
                ++periodEarly;
            else if (working)
                ++periodWorked;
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
        if (bothSlots && d.swipes == 2 && k + 1 == p.at.size() && *off > period.to)
            a.swipeStay = *off - period.to;
        (void)punched;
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
    // A trip of the day alone covers its minutes outside the periods too: they stand beside the account.
    for (Cover& c : covers)
        if (c.kind == Kind::Trip && !c.severalDays)
            for (int m = c.at.from; m < c.at.to; ++m)
                if (!p.scheduled(m)) ++c.outside, ++a.tripOutside;
    for (Cover& c : covers)
        if (c.kind == Kind::Absence && c.severalDays) c.minutes = take(c.minutes);
    worked = take(worked);
    // The kinds registrations cover book in the order they are in force, together no more than the full
    // day (外出 is attended, no kind).
    int room = a.due;
    for (Cover& c : covers) {
        const int booked = c.kind == Kind::None ? c.minutes : std::min(c.minutes, room);
        if (c.kind != Kind::None) room -= booked;
        if (c.kind == Kind::Absence && c.severalDays) {
            a.absentOverSeveralDays += booked;
            continue;
        }
        if (c.kind == Kind::Trip) a.tripWithin += booked;
        a.covered[int(c.kind)] += booked + (c.kind == Kind::Trip ? c.outside : 0);
        // One that covers no minute of the periods takes no place in the order of the kinds.
        if (booked > 0 && std::find(a.order.begin(), a.order.end(), c.kind) == a.order.end())
            a.order.push_back(c.kind);
    }
    int others = a.late + a.early + a.absent + a.absentOverSeveralDays - a.tripOutside;
    for (int c : a.covered) others += c;
    a.worked = std::min(worked, std::max(0, a.due - others));

    // Registered overtime adds its minutes that no worked overtime covers.
    std::vector<Stretch> overtimeWorked = d.afterWork;
    if (ovt.length() > 0 && a.overtimeWorked > 0) overtimeWorked.push_back(ovt);
    a.registeredOvertime = registeredOvertimeOf(d, overtimeWorked, false);
    a.dayOffOvertimeItem = dayOffOvertimeItem(d, a);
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
    if (a.nothing) return b;
    // The full day as the window reads it: in minutes, in whole hours, or to a tenth of an hour.
    const long long fullDay = w == Window::Fixed                          ? a.due
                              : w == Window::Third || w == Window::Second ? a.due / 60 * 10
                                                                          : (a.due + 3) / 6;
    // Overtime in the window's rounding: minutes, by thirds, or by halves with ten minutes granted.
    auto overtimeOf = [w](long long m) -> long long {
        if (m <= 0) return 0;
        return w == Window::Fixed ? m : w == Window::Second ? byThirds(m) : byHalves(m + 10);
    };
    auto kindOf = [w](long long m) -> long long { return w == Window::Fixed ? m : byThirds(m); };

    // A day off: its worked minutes its overtime; the periods it did not work rest. A trip in force over
    // one not worked: (二) and (固定表) book it by its name, its own minutes, in place of the rest.
    if (a.dayOff) {
        // A one-swipe day off punched is the whole day's overtime: in whole hours where the window reads the
        // full day so, registered overtime beyond it beside them.
        b.jb = a.dayOffWholeDay && (w == Window::Second || w == Window::Third)
                   ? fullDay + overtimeOf(a.registeredOvertime)
                   : overtimeOf(a.dayOffWorked + a.registeredOvertime);
        const bool restsItems = w != Window::Fixed && w != Window::Second;
        if (a.dayOffItem && !restsItems) {
            b.cc = std::min(kindOf(a.dayOffItemMinutes), fullDay);
        } else {
            b.xx = a.restsWhole ? fullDay : std::min(kindOf(std::min(a.dayOffRest, a.due)), fullDay);
        }
        b.overtimeWord = b.jb > 0 && !a.holiday;
        return b;
    }

    b.late = a.late;
    b.early = a.early;
    const int absent = a.absent + a.absentOverSeveralDays + a.coveredBy(Kind::Absence);
    const int rest = a.coveredBy(Kind::Rest) + a.rotatingRest;
    const int trip = a.coveredBy(Kind::Trip);
    // The trip within the periods takes its place in the day; its minutes outside them stand beside it.
    const int tripWithin = trip - a.tripOutside;
    // Overtime worked and registered: the included overtime of a 倒班 shift and the pairs after work.
    long long overtime = a.overtimeWorked + a.afterWork + a.registeredOvertime;
    // The kinds by thirds, in the order they are in force, together no more than the full day; the trip's
    // minutes outside the periods beside them.
    auto kindsInOrder = [&](Booking& x, long long& tripWithinHours, long long due) {
        long long room = due;
        for (Kind k : a.order) {
            const int m = k == Kind::Trip ? tripWithin : k == Kind::Rest ? rest : a.coveredBy(k);
            const long long v = std::min(byThirds(m), room);
            if (k == Kind::Leave) x.qj = v;
            if (k == Kind::Rest) x.xx = v;
            if (k == Kind::Injury) x.gs = v;
            if (k == Kind::Stoppage) x.tg = v;
            if (k == Kind::Trip) tripWithinHours = v;
            if (k == Kind::Leave || k == Kind::Rest || k == Kind::Injury || k == Kind::Stoppage ||
                k == Kind::Trip)
                room -= v;
        }
        // No kind above the full day, the trip's minutes outside the periods among its own.
        x.cc = std::min(tripWithinHours + std::max(0LL, byThirds(trip) - byThirds(tripWithin)), due);
    };
    // Absent minutes (missed beyond the punch window, a period missed, a 旷工 registered over them) count an
    // absence in every window, whatever its hours round to; late and early half hours alone count none, a
    // 旷工 over several days that covers no minute neither.
    const bool missed = a.absent > 0 || a.absentOverSeveralDays > 0 || a.coveredBy(Kind::Absence) > 0;

    if (w == Window::Fixed) {
        const long long due = a.due;
        b.qj = std::min<long long>(a.coveredBy(Kind::Leave), due);
        b.xx = std::min<long long>(rest, due);
        b.gs = std::min<long long>(a.coveredBy(Kind::Injury), due);
        b.tg = std::min<long long>(a.coveredBy(Kind::Stoppage), due);
        const long long within = std::min<long long>(tripWithin, due);
        b.cc = std::min(within + a.tripOutside, due);
        // The absence takes what the other kinds leave of the full day, never more.
        b.kg = std::min<long long>(absent, std::max(0LL, due - b.qj - b.xx - b.gs - b.tg - within));
        b.attended =
            a.dayOffOvertimeItem ? 0 : std::clamp(due - b.qj - b.xx - b.gs - b.tg - within - b.kg, 0LL, due);
        b.jb = overtime;
        b.kgCounted = missed;
        b.overtimeWord = b.jb > 0;
        return b;
    }

    if (w == Window::Third || w == Window::Second) {
        const long long due = fullDay;
        // The minutes of the full day beyond its whole hours are slack too: off the absence first.
        int slack = a.due % 60;
        auto take = [&slack](int minutes) {
            const int taken = std::min(minutes, slack);
            slack -= taken;
            return minutes - taken;
        };
        const int missedMinutes = take(a.absent) + take(a.absentOverSeveralDays) + a.coveredBy(Kind::Absence);
        long long within = 0;
        kindsInOrder(b, within, due);
        // The absence takes what the other kinds leave of the full day, never more.
        b.kg = std::min(byThirds(missedMinutes), std::max(0LL, due - b.qj - b.xx - b.gs - b.tg - within));
        long long attended = due - b.qj - b.xx - b.gs - b.tg - within - b.kg;
        if (attended > 0) attended -= halfHoursOf(a.late);
        if (attended > 0) attended -= halfHoursOf(a.early);
        b.attended = a.dayOffOvertimeItem ? 0 : std::clamp(attended, 0LL, due);
        if (w == Window::Second) {
            b.jb = byThirds(overtime);
        } else {
            // The stay past the end of a day attended in full, where it is more than the overtime booked.
            // A one-swipe day punched in both slots too: its Part reads the off-duty slot's punch.
            const int stay = a.stay + a.swipeStay;
            if (b.attended >= due && stay > overtime && !a.timeless) overtime = stay;
            b.jb = byHalves(overtime + 10);
        }
        // Those the slack of the full day's part hour takes up are none.
        b.kgCounted = missedMinutes > 0;
        b.overtimeWord = b.jb > 0;
        return b;
    }

    // 考勤日报表维护: the full day to a tenth, at most the full day less the other kinds (a 旷工 of the day
    // alone among them), which are booked by thirds.
    const long long due = fullDay;
    long long tripHours = 0;
    kindsInOrder(b, tripHours, due);
    const long long kinds = b.qj + b.xx + b.gs + b.tg;
    // A registered 旷工 books what the other kinds, the trip within the periods among them, leave of the
    // full day, as in every window.
    const long long registeredAbsence =
        std::min(byThirds(a.coveredBy(Kind::Absence)), std::max(0LL, due - kinds - tripHours));
    const long long most = std::max(0LL, due - kinds - registeredAbsence);
    // Where late and early minutes cost their half hours, they are attended first: they cost once. "1"
    // charges them only on a day without overtime: minutes that make no half hour are none.
    const bool charged = w == Window::Standing0 || overtime == 0 || byHalves(overtime + 10) == 0;
    // The attended minutes: worked, 外出 and the trip (no more than the due), and under "0" the stay past the
    // end on a day that misses no minute.
    const int stay = w == Window::Standing0 && a.absent == 0 && a.absentOverSeveralDays == 0 ? a.stay : 0;
    const long long within =
        a.worked + a.coveredBy(Kind::None) + tripWithin + (charged ? a.late + a.early : 0);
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
        if (a.wholeDay)
            return charge(std::max(
                0LL, due - kinds -
                         std::min(byThirds(a.coveredBy(Kind::Absence) + a.absentOverSeveralDays + a.absent),
                                  due)));
        return charge(m >= a.due ? due + byHalves(m - a.due) : byHalves(m));
    };
    long long withPairs = minutes;
    const bool pairsAttended = w == Window::Standing0 && a.afterWork > 0 && hoursOf(minutes) >= most;
    if (pairsAttended) withPairs += a.afterWork;
    // A trip attends at least its own hours; its hours outside the periods are added beside the day's,
    // within the full day less the other kinds, never in place of its missed ones.
    const long long attendedWithin = std::min(std::max(hoursOf(withPairs), tripHours), most);
    const long long tripOutsideHours = std::max(0LL, b.cc - tripHours);
    b.attended = std::min(attendedWithin + tripOutsideHours, most);
    // What the day falls short of the full day is absence; the count goes with the absent minutes.
    b.kg = std::max(0LL, due - attendedWithin - kinds);
    b.kgCounted = missed;
    // Overtime by halves with ten minutes granted: the included overtime worked, the pairs after work and
    // registered overtime. Under "0", where the attendance holds more than the full day less the other kinds,
    // the included overtime's own hours beside what it holds beyond, up to the stay's and the pairs' hours,
    // where that is more.
    b.jb = overtime > 0 ? byHalves(overtime + 10) : 0;
    if (w == Window::Standing0) {
        const long long attended = a.wholeDay ? 0 : hoursOf(withPairs);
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
    if (d.noShift) out.back() += QStringLiteral(", but the staff record names shift 99, which none is");
    if (d.moveBy != 0) out.back() += QStringLiteral(", moved %1 minutes on the day's weekday").arg(d.moveBy);
    QStringList punches;
    punches << QString::fromUtf8(modeName(d.mode));
    for (std::size_t k = 0; k < d.on.size(); ++k)
        punches << QStringLiteral("period %1: %2 %3")
                       .arg(k + 1)
                       .arg(d.on[k] ? clockText(*d.on[k]) : QStringLiteral("-"),
                            d.off[k] ? clockText(*d.off[k]) : QStringLiteral("-"));
    for (const Stretch& w : d.afterWork)
        punches << QStringLiteral("after work %1 %2").arg(clockText(w.from), clockText(w.to));
    for (int m : d.away) punches << QStringLiteral("away at %1").arg(clockText(m));
    for (int m : d.strays) punches << QStringLiteral("stray at %1").arg(clockText(m));
    for (const Stretch& w : d.pairs)
        punches << QStringLiteral("pair %1 %2").arg(clockText(w.from), clockText(w.to));
    static const char* const kTypes[] = {"", " (holiday)", " (weekend, unscheduled)", " (rest shift)"};
    out << QStringLiteral("%1 %2%3: ")
                   .arg(QStringLiteral("日一二三四五六").mid(d.weekday, 1), d.date(),
                        QString::fromUtf8(kTypes[int(d.type)])) +
               punches.join(u"; ");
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
    if (a.nothing) out << QStringLiteral("no shift: nothing");
    if (a.dayOff)
        out << QStringLiteral("day off: %1 worked, %2 rest%3")
                   .arg(a.dayOffWorked)
                   .arg(a.restsWhole ? QStringLiteral("the whole day's") : QString::number(a.dayOffRest))
                   .arg(a.dayOffItem ? QStringLiteral(", a trip of %1 in its place").arg(a.dayOffItemMinutes)
                                     : QString());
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
                                                              {1, Shape::Three},
                                                              {2, Shape::Evening},
                                                              {2, Shape::Night},
                                                              {2, Shape::RotatingDay},
                                                              {1, Shape::RotatingNight},
                                                              {1, Shape::NoTimes}});
        switch (shape) {
            case Shape::Day: {
                const int start = *rc::gen::element(420, 480, 510, 540);
                const int rest = *rc::gen::element(0, 30, 60, 60);
                // A period longer than the full day by an included overtime that lies inside it, or a full
                // day that is no whole number of hours (500 minutes, 7.5 hours).
                const int beyond = *rc::gen::element(0, 0, 0, 30, 60);
                const int full = beyond == 0 ? *rc::gen::element(480, 480, 480, 500, 450) : 480;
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
            case Shape::Three: {
                // Three periods of a full day of eight hours, or three of two hours of a full day of six.
                if (*rc::gen::arbitrary<bool>())
                    return ShiftShape{shape, "三段班", {{480, 660}, {720, 900}, {960, 1080}}, 6, 480, 0, 0};
                return ShiftShape{shape, "三班两时", {{540, 660}, {780, 900}, {1020, 1140}}, 6, 360, 0, 0};
            }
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
            case Shape::NoTimes:
                return ShiftShape{shape, "无时班", {}, *rc::gen::element(2, 4), *rc::gen::element(480, 450),
                                  0,     0};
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
/// Of a one-swipe day's punch: on the edge, before or after it, beyond the grace within the window, or
/// beyond the window.
inline rc::Gen<int> genSwipeOffset(int grace, int window) {
    return rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)},
                                        {1, rc::gen::inRange(-20, 0)},
                                        {2, rc::gen::inRange(1, std::max(2, grace + 1))},
                                        {3, rc::gen::inRange(grace + 1, window + 1)},
                                        {1, rc::gen::inRange(window + 1, window + 200)}});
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
        // 500 minutes and seven hours and a half are typed as minutes (the shift table holds whole numbers);
        // a full day of whole hours as hours, minutes, or left empty (8).
        d.typed = d.fullDay % 60 != 0 ? 2
                  : d.fullDay == 480  ? *rc::gen::element(0, 1, 2)
                                      : *rc::gen::element(1, 2);
        d.window = *rc::gen::element(30, 60, 120);
        d.lateGrace = *rc::gen::element(0, 5, 10);
        d.earlyGrace = *rc::gen::element(0, 5, 10);
        d.scheduled = *rc::gen::arbitrary<bool>();

        // The day's kind and weekday: a working weekday, or a Saturday or Sunday the schedule gives the
        // shift; a holiday on any weekday; an unscheduled weekend; a rest shift's day.
        d.type = *rc::gen::weightedElement<Off>(
            {{10, Off::Working}, {2, Off::Holiday}, {2, Off::Weekend}, {1, Off::RestShift}});
        switch (d.type) {
            case Off::Working:
                d.weekday =
                    *rc::gen::weightedOneOf<int>({{8, rc::gen::inRange(1, 6)}, {1, rc::gen::element(0, 6)}});
                if (d.weekday == 0 || d.weekday == 6) d.scheduled = true;
                break;
            case Off::Weekend:
                d.weekday = *rc::gen::element(0, 6);
                d.scheduled = false;
                break;
            default:
                d.weekday = *rc::gen::inRange(0, 7);
        }
        if (d.type == Off::RestShift) {
            // A rest shift is no 倒班: its included overtime lies inside its full day.
            d.name = QStringLiteral("休息班");
            if (d.shape == Shape::RotatingDay) d.shape = Shape::Day;
            if (d.shape == Shape::RotatingNight) d.shape = Shape::Night;
        }
        d.noShift = *rc::gen::weightedElement<bool>({{40, false}, {1, true}});
        // The shift's times moved on the day's weekday.
        const bool movable = d.shape == Shape::Day || d.shape == Shape::Split ||
                             d.shape == Shape::LunchBreak || d.shape == Shape::Three ||
                             d.shape == Shape::RotatingDay;
        if (movable && *rc::gen::weightedElement<bool>({{5, false}, {1, true}}))
            d.moveBy = *rc::gen::element(-60, -30, 30, 60);
        // The attendance mode; a one-swipe day of one period by its mode or its shift's one swipe.
        const bool onePeriod = d.shiftPeriods.size() == 1;
        d.mode = *rc::gen::weightedElement<Mode>({{20, Mode::Pairs},
                                                  {d.noTimes() ? 0 : 2, Mode::NoPunch},
                                                  {onePeriod ? 2 : 0, Mode::OnDuty},
                                                  {onePeriod ? 2 : 0, Mode::OffDuty}});
        if (d.mode == Mode::Pairs && onePeriod && *rc::gen::weightedElement<bool>({{12, false}, {1, true}}))
            d.swipes = 1;

        const Periods p = periodsOf(d);
        const Stretch rest = restOf(d), ovt = overtimeOf(d);
        const int first = p.at.empty() ? 480 : p.at.front().from, last = p.at.empty() ? 1020 : p.at.back().to;
        const bool overMidnight = last > 1440;

        // Registrations: none, one or several, of every kind, over one another or not.
        auto genCover = [&](int item) {
            Registration r;
            r.item = item;
            const int length = *rc::gen::element(30, 60, 90, 100, 120, 150, 180, 240);
            if (r.kind() == Kind::Overtime) {
                // Before the start where the day leaves no room after the end.
                const int gap = *rc::gen::element(0, 30, 60);
                r.from = last + gap + length < 1440 ? last + gap : first - 30 - length;
                r.to = r.from + length;
                if (r.from < 0) r.from = 0;
                return r;
            }
            const int cover = *rc::gen::weightedElement<int>(
                {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {overMidnight ? 3 : 0, 4}, {1, 5}, {2, 6}, {2, 7}});
            switch (cover) {
                case 0:  // over the start
                    r.from = first, r.to = std::min(last, first + length);
                    break;
                case 1:  // over the end
                    r.from = std::max(first, last - length), r.to = last;
                    break;
                case 2:  // inside the first period
                    r.from = first + 60,
                    r.to = std::min(p.at.empty() ? last : p.at.front().to, r.from + length);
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
                case 6: {  // over several days, this one among them
                    const int span = *rc::gen::inRange(0, 3);
                    r.firstDay = span == 0 ? -1 : span == 1 ? -1 : 0;
                    r.lastDay = span == 0 ? 1 : span == 1 ? 0 : 1;
                    // On a day shift the times of this day cut it; a night is covered whole.
                    if (overMidnight || last == 1440) r.firstDay = -1, r.lastDay = 1;
                    r.from = r.firstDay == 0 ? first + length : *rc::gen::element(480, 540, 600, 720);
                    r.to = r.lastDay == 0 ? std::max(first + 60, last - length) : 18 * 60;
                    break;
                }
                default: {  // outside the periods: before the start or after the end, or reaching past it
                    const int gap = *rc::gen::element(0, 30, 60, -30);
                    if (*rc::gen::arbitrary<bool>() && first - gap - length >= 0) {
                        r.to = first - gap;
                        r.from = r.to - length;
                    } else {
                        r.from = last + gap;
                        r.to = r.from + length;
                    }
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
        const int count = *rc::gen::weightedElement<int>({{4, 0}, {4, 1}, {2, 2}, {1, 3}});
        const int items = d.type == Off::Working ? kWorkingDayItems : int(std::size(kItems));
        for (int i = 0; i < count; ++i) {
            Registration r = genCover(*rc::gen::inRange(0, items));
            // Two that start alike leave no order of force.
            const bool tie = std::any_of(
                d.registrations.begin(), d.registrations.end(),
                [&](const Registration& x) { return x.firstDay == r.firstDay && x.from == r.from; });
            if (!tie && coverOf(d, r).length() > 0) d.registrations.push_back(r);
        }

        d.on.assign(p.at.size(), std::nullopt);
        d.off.assign(p.at.size(), std::nullopt);
        if (d.noPunch()) return d;
        const bool nobody = *rc::gen::weightedElement<bool>({{6, false}, {1, true}});
        if (nobody) return d;

        // A shift without times: pairs anywhere in the day, short ones among them.
        if (d.noTimes()) {
            int t = *rc::gen::inRange(360, 660);
            const int pairs = *rc::gen::inRange(1, d.swipes == 4 ? 4 : 3);
            for (int i = 0; i < pairs && t < 1380; ++i) {
                const int to =
                    std::min(1430, t + *rc::gen::weightedOneOf<int>(
                                           {{1, rc::gen::inRange(11, 30)}, {4, rc::gen::inRange(30, 300)}}));
                d.pairs.push_back({t, to});
                t = to + *rc::gen::inRange(11, 120);
            }
            return d;
        }

        // The punches of each period, from the edges a registration over its start or end makes.
        for (std::size_t k = 0; k < p.at.size(); ++k) {
            const Stretch period = p.at[k];
            int opens = period.from, closes = period.to;
            for (const Registration& r : d.registrations) {
                const Stretch c = coverOf(d, r);
                if (!excuses(r.kind())) continue;
                if (c.from <= period.from && c.to > period.from) opens = std::max(opens, c.to);
                if (c.from < period.to && c.to >= period.to) closes = std::min(closes, c.from);
            }
            const bool lastPeriod = k + 1 == p.at.size();
            // Between two periods a punch belongs to the nearer.
            const int lowest = k == 0 ? period.from - 60 : (p.at[k - 1].to + period.from) / 2 + 1;
            const int highest = lastPeriod ? period.to + 200 : (period.to + p.at[k + 1].from) / 2;
            std::optional<int> on, off;
            if (d.oneSwipe() && k == 0) {
                // The punch its mode reads, on time, within the grace or beyond it within the window; a
                // shift of one swipe punched on, off, or both; a 倒班 day left inside its included overtime.
                const int pattern = d.readsOn() && d.readsOff() ? *rc::gen::inRange(0, 3)
                                    : d.readsOn()               ? 1
                                                                : 2;
                if (pattern != 2) on = opens + *detail::genSwipeOffset(d.lateGrace, d.window);
                if (pattern != 1) {
                    const int regularEnd = ovt.length() > 0 ? std::min(closes, ovt.from) : closes;
                    off = regularEnd - *detail::genSwipeOffset(d.earlyGrace, d.window);
                    if (ovt.length() > 0 && *rc::gen::arbitrary<bool>())
                        off = *rc::gen::inRange(ovt.from, period.to + 31);
                }
                if (on) on = std::clamp(*on, lowest, period.to - 31);
                if (off) off = std::clamp(*off, std::max(lowest, period.from + 31), highest);
                if (on && off && *off < *on + 31) off.reset();
                d.on[k] = on;
                d.off[k] = off;
                continue;
            }
            const int pattern = *rc::gen::weightedElement<int>({{8, 0}, {1, 1}, {1, 2}, {1, 3}});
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
            // A pair may be shorter than half an hour, but no shorter than a swipe repeated.
            if (on && off && *rc::gen::weightedElement<bool>({{12, false}, {1, true}}))
                off = *on + *rc::gen::inRange(11, 30);
            if (on && off && *off < *on + 11) off.reset();
            d.on[k] = on;
            d.off[k] = off;
        }
        // Pairs after work, once the last period is closed within its end's punch window or past it.
        const std::optional<int> close = d.off.back();
        const bool registeredOvertime =
            std::any_of(d.registrations.begin(), d.registrations.end(),
                        [](const Registration& r) { return r.kind() == Kind::Overtime; });
        if (!d.oneSwipe() && close && d.on.back() && last - *close <= d.window && !registeredOvertime &&
            *rc::gen::weightedElement<bool>({{5, false}, {1, true}})) {
            const int from = std::max(*close, last) + *rc::gen::inRange(20, 121);
            // The day's last period takes the punches up to the midpoint before the next day's start (the
            // same shift, on its own times) and short of that start's punch window.
            Day after = d;
            after.moveBy = 0;
            const int next = periodsOf(after).at.front().from + 1440;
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
            if (!r.oneDay() || !excuses(r.kind()) || d.oneSwipe()) continue;
            for (std::size_t k = 0; k < p.at.size(); ++k)
                if (d.on[k] && d.off[k] && *d.on[k] + 30 < c.from && c.to + 30 < *d.off[k] &&
                    c.from > p.at[k].from && c.to < p.at[k].to && *rc::gen::arbitrary<bool>())
                    d.away.insert(d.away.end(), {c.from, c.to});
        }
        // Strays before the first period's punch window opens: one, or two a minute apart.
        if (*rc::gen::weightedElement<bool>({{6, false}, {1, true}})) {
            const int beyond = *rc::gen::inRange(2, 61);
            d.strays.push_back(first - d.window - beyond);
            if (*rc::gen::arbitrary<bool>()) d.strays.push_back(first - d.window - beyond + 1);
        }
        // A period none of whose punches lies within the punch window of its start is opened by the one
        // nearest its start before its end (of two as near, the earlier) where that lies nearer the start
        // than the day's beginning: the later stray, where it is as near as the punches meant for it or they
        // are none. The on-duty punch it displaces closes the period where nothing else does, else it is a
        // stray inside the pair.
        if (!d.strays.empty() && !d.on.empty() && !d.noPunch() && !d.noTimes() && !d.noShift) {
            const int stray = d.strays.back();
            std::optional<int>& on = d.on.front();
            std::optional<int>& off = d.off.front();
            const int end = p.at.front().to;
            auto from = [first](const std::optional<int>& m) { return m ? std::abs(*m - first) : 1 << 20; };
            const bool beyondWindow = from(on) > d.window && from(off) > d.window;
            const int begin = beginOf(d);
            const bool nearer = first - stray <= from(on) &&
                                (!off || *off >= end || first - stray <= from(off)) &&
                                stray >= begin + (first - begin) / 2;
            if (beyondWindow && nearer) {
                d.strays.pop_back();
                if (on && !off && *on > first) {
                    off = on;
                } else if (on && off && *on < end && *on >= end - d.window && *off >= end &&
                           !d.afterWork.empty() && p.at.size() == 1) {
                    // Within the end's window before the end it closes the period; the punches after it
                    // pair in order, the last left alone a second leaving swipe of the pair before it.
                    std::vector<int> after{*off};
                    for (const Stretch& w : d.afterWork) after.insert(after.end(), {w.from, w.to});
                    off = on;
                    d.afterWork.clear();
                    for (std::size_t i = 0; i + 1 < after.size(); i += 2)
                        d.afterWork.push_back({after[i], after[i + 1]});
                    if (after.size() % 2 == 1 && !d.afterWork.empty()) d.afterWork.back().to = after.back();
                } else if (on) {
                    d.strays.push_back(*on);
                }
                on = stray;
            }
        }
        // A period holding a single punch takes it as its opening or closing, whichever of its start and end
        // lies nearer (an opening only around the start): on a shift of one swipe read both ways, that is
        // the punch's part.
        if (d.mode == Mode::Pairs && d.swipes == 1 && !d.on.empty() && !d.noTimes() && !d.noShift) {
            std::optional<int>& on = d.on.front();
            std::optional<int>& off = d.off.front();
            const Stretch x = p.at.front();
            const int begin = beginOf(d);
            if (on && !off && *on > x.from && *on - x.from > x.to - *on) {
                off = on;
                on.reset();
            } else if (!on && off && *off < x.to && *off - x.from <= x.to - *off &&
                       (*off >= x.from - d.window || *off >= begin + (x.from - begin) / 2)) {
                on = off;
                off.reset();
            }
        }
        // A later period's short pair that lies wholly between its start and the close of the period before,
        // past that close: the last punch before the start opens the period alone, the one before it is a
        // stray.
        for (std::size_t k = 1; k < p.at.size() && d.mode == Mode::Pairs && !d.noTimes(); ++k)
            if (d.on[k] && d.off[k] && *d.off[k] < p.at[k].from) {
                d.strays.push_back(*d.on[k]);
                d.on[k] = d.off[k];
                d.off[k].reset();
            }
        return d;
    });
}

}  // namespace pelmo::test::account
