#pragma once

// The judgement of one daily row, shared by the account of its minutes and the booking of its kinds.

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/placement.h"
#include "attendance/daily/rules/window_booking.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace pelmo::kqdaily::detail {

using namespace words;

// Minutes a day, and the reach of a full attendance time read as hours.
constexpr int kDay = 1440;
constexpr int kHoursUpTo = 24;

inline bool filled(const Text& t) { return t && !t->trimmed().isEmpty(); }
inline bool unset(const Text& t) { return !t || t->isEmpty(); }
inline void fill(Text& slot, const QString& word) {
    if (!filled(slot)) slot = word;
}
/// A first text that sorts after a second one: a pair or period that runs over midnight.
inline bool after(const Text& a, const Text& b) { return a && b && *a > *b; }
inline bool is(const Text& t, const QString& word) { return t && *t == word; }
inline Text textOf(const Value& v) { return v.isNull() ? Text() : Text(v.toString()); }

/// 0.5, as the judgements add half an hour.
inline const Decimal& halfUnit() {
    static const Decimal half = Decimal::fromString(QStringLiteral("0.5"));
    return half;
}
/// The largest whole number not above `minutes / unit`, as the judgements hold it: a 16-bit whole
/// number, so that a quotient beyond its range gives 0.
inline Decimal wholeUnits(const Decimal& minutes, int unit) {
    // Whole minutes, as they mostly are, are divided as whole numbers.
    if (minutes.scale() == 0 && unit > 0 && minutes.mantissa() >= -(int128(1) << 62) &&
        minutes.mantissa() <= (int128(1) << 62)) {
        const long long m = static_cast<long long>(minutes.mantissa());
        const long long q = m / unit - (m % unit < 0 ? 1 : 0);
        return q < -32768 || q > 32767 ? Decimal(0) : Decimal(q);
    }
    const Decimal q = (minutes / Decimal(unit)).floor();
    if (q < Decimal(-32768) || q > Decimal(32767)) return Decimal(0);
    return q;
}
/// Minutes into hours by thirds of an hour: below 20 minutes nothing, from 40 a whole hour.
inline Decimal hoursByThirds(const Decimal& m) {
    const Decimal h = wholeUnits(m, 60);
    const Decimal r = m - h * Decimal(60);
    if (r >= Decimal(40)) return h + Decimal(1);
    if (r >= Decimal(20)) return h + halfUnit();
    return h;
}
/// Minutes into hours by halves: from 30 minutes half an hour.
inline Decimal hoursByHalves(const Decimal& m) {
    const Decimal h = wholeUnits(m, 60);
    return m - h * Decimal(60) >= Decimal(30) ? h + halfUnit() : h;
}
/// Half an hour for every started half hour.
inline Decimal startedHalfHours(const Decimal& minutes) {
    const Decimal halves = wholeUnits(minutes, 30);
    const Decimal rest = minutes - halves * Decimal(30);
    return (halves + (rest > Decimal(0) ? Decimal(1) : Decimal(0))) * halfUnit();
}

/// A stretch of the day in minutes from its midnight, `to` after `from`; past 1440 it runs into the next
/// morning.
struct Stretch {
    long long from = 0, to = 0;
    long long length() const { return std::max(0LL, to - from); }
    Stretch moved(long long by) const { return {from + by, to + by}; }
};
inline long long overlap(const Stretch& a, const Stretch& b) {
    return std::max(0LL, std::min(a.to, b.to) - std::max(a.from, b.from));
}
inline Stretch common(const Stretch& a, const Stretch& b) {
    return {std::max(a.from, b.from), std::max(std::max(a.from, b.from), std::min(a.to, b.to))};
}
/// The minute of a clock time on whichever day puts it nearest `to`.
inline long long nearest(long long minute, long long to) {
    long long best = minute;
    for (long long m : {minute - kDay, minute + kDay, minute + 2 * kDay})
        if (std::abs(m - to) < std::abs(best - to)) best = m;
    return best;
}

/// The kind a registered item books by the words of its name; null when it books none. Overtime comes
/// first, so that a registered "节假日加班" is no leave, and "休" before "假".
inline DayKind DayOutput::*kindOfItem(const QString& name) {
    static const std::pair<const char16_t*, DayKind DayOutput::*> keywords[] = {
        {u"加班", &DayOutput::jb}, {u"休", &DayOutput::xx}, {u"假", &DayOutput::qj}, {u"伤", &DayOutput::gs},
        {u"停", &DayOutput::tg},   {u"旷", &DayOutput::kg}, {u"差", &DayOutput::cc}};
    for (const auto& [word, kind] : keywords)
        if (name.contains(QStringView(word))) return kind;
    return nullptr;
}
/// Whether the minutes an item of this kind covers are none late, early or missed: every kind but overtime
/// and absence.
inline bool kindExcuses(DayKind DayOutput::*kind) { return kind != &DayOutput::jb && kind != &DayOutput::kg; }

/// The working values of one row's judgement.
class Day {
public:
    Day(const Profile& p, const DayInput& in, const Lookups& lk) : p(p), in(in), lk(lk) {
        out.kqsj = in.kqsj;
        out.kqjg = in.kqjg;
        out.further = in.further;
        out.cd = in.cd;
        out.zt = in.zt;
        out.cdsj = in.cdsj;
        out.ztsj = in.ztsj;
        cdsj = in.cdsj.value_or(Decimal(0));
        ztsj = in.ztsj.value_or(Decimal(0));
        if (p.wholeLateMinutes) {
            cdsj = cdsj.truncated(0);
            ztsj = ztsj.truncated(0);
        }
    }

    DayOutput judge();

private:
    /// The counts of the kinds with hours, the strays shown again, and the shift and swipes of the row.
    DayOutput finished();

    // --- context --------------------------------------------------------------------------------

    void context();
    /// Periods of the shift beyond those the day's swipes punch lie within the last one they do: a
    /// lunch-break shift of two swipes is one period from its start to its end, its breaks no work.
    void foldUnpunchedPeriods();
    /// The minutes of a stretch within the breaks between the shift's periods that one period holds.
    long long inBreaks(const Stretch& w) const { return unionIn(w, breaks); }
    static std::optional<long long> count(const Value& v) {
        return v.isNull() ? std::nullopt : std::optional<long long>(v.toInt());
    }

    // --- the account of the day's minutes -----------------------------------------------------------

    /// A pair's punches on whichever day lies nearest `period`.
    Stretch nearestTo(Stretch worked, const Stretch& period) const;
    /// The row's punches placed once, as the imports place them: each period's opening and closing in its
    /// slots, the strays set aside while the day is booked (they take no period's slot and pair with
    /// nothing) and shown again after the periods' slots. A time that changes its slot is judged late or
    /// early anew. A day without periods keeps its slots in their order: its pairs are its work.
    void placeRow();
    /// A day judged whole by its mode or swipes: without punches, or by its one swipe.
    bool wholeDayMode() const;
    /// The mode 不刷卡, or a shift of 0 swipes where the window judges it so.
    bool withoutPunchesMode() const;
    /// The modes 上班 and 下班, or a shift of one swipe.
    bool oneSwipeMode() const;
    /// How the day is judged, from its shift, its mode and swipes, and the pairs its slots hold.
    DayAccount::Judged judgementOf() const;
    bool judgedAs(DayAccount::Judged j) const { return acct.judged == j; }
    /// The strays shown again in the free slots after the periods', which carry no word of the booking.
    void showStrays();

    /// The day's periods with the punches placed on them, and the minutes worked outside them: each
    /// pair of slots is the pair of its period, a pair beyond the periods is work outside them.
    void accountDay();
    /// Every minute of a period in one class, the first that holds: the included rest, a 倒班 shift's
    /// included overtime, covered by a registration (in the order they are in force), worked (the
    /// graces too), late, early, missed.
    void classifyMinutes(PeriodAccount& a, int k);
    /// The frame of the day between its neighbours, on whose clock its punches and registrations lie.
    void frameDay();
    /// The rest the shift includes, where it lies: from noon where the one period the day's swipes punch
    /// holds the whole of it, else at the middle of that period; as far as the period runs longer than
    /// the full day (and a 倒班 shift's included overtime). None on a day of several periods or breaks.
    Stretch includedRest() const { return restStretch; }
    Stretch placeRest() const;
    /// A 倒班 shift's full time that holds its included overtime is its regular day from here on: the
    /// included overtime is never due.
    void regularDay();
    /// A 倒班 shift's included overtime, the last `jbsj` scheduled minutes of its last period that are
    /// no rest; empty on every other shift.
    bool overtimeOnTop() const { return named(rotating) && jsjb > 0 && !tsb[0].isEmpty(); }
    /// A 倒班 shift's regular day: its full time less the included overtime where the full time holds it
    /// (is no shorter than the periods less the rest), else the full time; the full day of any other shift.
    long long regularMinutes() const { return regularMinutes(qqsj.truncated(0).toLongLong()); }
    long long regularMinutes(long long full) const;
    /// The minutes a working day is due: its regular day, no more than its periods hold less the rest and
    /// a 倒班 shift's included overtime.
    long long dueMinutes() const { return dueMinutes(qqsj.truncated(0).toLongLong()); }
    long long dueMinutes(long long full) const;
    /// What the kinds registrations cover may take of the day, in the order they are in force: the due of
    /// the shift's full day in minutes, as every window's account holds it before the window reads it in
    /// its unit (500 minutes, not the 480 of whole hours).
    long long kindsRoom() const { return dueMinutes(shiftFull); }

    /// The minutes of a stretch within the shift's periods beyond those the day's swipes punch.
    long long withinLaterPeriods(const Stretch& w) const;

    // --- day tests ------------------------------------------------------------------------------

    bool holiday() const { return !jrmc.isEmpty(); }
    bool movedToday() const;
    bool weekend() const {
        return xq == 0 || (xq == 6 && (p.saturdayOff || fourSwipes() || saturdayRests()));
    }
    /// The staff record rests its Saturdays, or the installation works none.
    bool saturdayRests() const;
    bool named(const QString& word) const { return bcmc.contains(word); }
    bool restDay() const { return named(rest) || (!pb && weekend() && !rotatingWeekendWorked()); }
    /// A 倒班 shift's unscheduled weekend with its first pair punched is attended by its rotating rule: a
    /// working day, its missed minutes absent and its late ones late; the punches of the mode 不刷卡 are
    /// none.
    bool rotatingWeekendWorked() const {
        return named(rotating) && !holiday() && pairOnePunched && !is(in.kqfs, noPunchMode);
    }
    bool offDay() const { return holiday() || restDay(); }
    /// The periods the day's swipes punch: the first for two swipes, two for four, three for six (a third
    /// with both times).
    int periods() const;
    /// A day of more than one period: its first pair ends with its own period.
    bool fourSwipes() const { return periods() >= 2; }

    Text& verdict(int slot) { return out.kqjg[slot - 1]; }
    const Text& punch(int slot) const { return out.kqsj[slot - 1]; }

    // --- outcomes -------------------------------------------------------------------------------

    void book(DayKind& kind, const QString& word, const Decimal& minutes, int pair);
    void normalWords(int pair);
    /// A working day with late or early minutes and no punch past the scheduled end of its last period has
    /// no overtime: what its pairs hold beyond the periods they kept makes up none missed, and a pair that
    /// books none takes no overtime words.
    bool lateOrEarlyWithinTheEnd() const {
        return !offDay() && cdsj + ztsj > Decimal(0) && !punchPastTheEnd();
    }
    /// Nobody is late or early on a day off: its punches are its overtime.
    void notLateOnADayOff();

    // --- pairs ------------------------------------------------------------------------------------

    /// The minutes of a day off's pair `w` it worked none of: the breaks it was punched out for; else, worked
    /// continuously, the breaks between the shift's periods and the included rest it runs over whole. Each
    /// minute once; none on a working day. A leave over a day off takes no minute worked.
    long long dayOffUnworked(int pair, const Stretch& w) const;
    /// Those minutes, as stretches.
    QList<Stretch> dayOffGapsOf(int pair, const Stretch& w) const;
    /// The scheduled length of a shift period, as the account holds it: moved by the weekday's minutes,
    /// less the breaks it holds; a period without both times has none.
    long long periodLength(int period) const;
    /// The stretch of a pair's punches, its end the next morning when it runs over midnight.
    Stretch pairStretch(int pair) const;
    /// A shift period as scheduled, moved by the weekday minutes, or from its texts alone.
    Stretch periodStretch(int period, bool moved) const;
    /// Whether a registered leave, rest, injury, stoppage or trip covers any of a stretch.
    bool covers(const Stretch& s) const { return unionIn(s, timeOff) > 0; }

    /// A period's scheduled minutes less the included rest that lies in it.
    long long unrested(int period) const {
        return period <= acct.periods.size()
                   ? acct.periods[period - 1].length() - acct.periods[period - 1].rest
                   : 0;
    }

    // --- the registered item ------------------------------------------------------------------------

    /// The item registered for the day and the stretch it covers: its own times on a day it starts and
    /// ends, the whole day on a day of a longer registration. A pair that holds the item's times, with
    /// the words of slots without punches, holds no punches.
    void readRegistration();
    /// Whether the first pair's words are those a day judged whole gives a first pair without punches:
    /// 正常上班 and 正常下班 on a working day judged without its punches; on a one-swipe day those, or on a
    /// day off its overtime, but only beside a punch of its second pair, which makes the day punched:
    /// without one, a first pair with them holds the day's own punches.
    bool wholeDayWords() const;
    /// A later slot of a day judged whole holds the words its first pair's slot does.
    bool wholeDayWordsOf(int slot) const;
    /// What a registration of an item booking `kind` covers of the day: its own times on a day it starts
    /// and ends; of a longer registration of leave, rest, injury or stoppage, the day from its start time on
    /// its first day, to its end time on its last, and the whole day between them; the whole day of any
    /// other longer registration, and on a shift without times, whose day no time cuts.
    Stretch stretchOf(const Registration& r, DayKind DayOutput::*kind) const;
    /// A registration that starts and ends on the same day.
    static bool oneDay(const Registration& r);
    /// A kind whose registered minutes are no minutes late, early or missed: leave, rest, injury, stoppage,
    /// a trip, or an item of no kind (外出), which stands for work.
    static bool excuses(DayKind DayOutput::*kind) { return kindExcuses(kind); }
    /// The item in force is among the excused stretches (外出 too, which books no kind): what it covers
    /// is not counted again as a further registration's.
    bool itemExcused() const { return reg && excuses(itemKind) && itemStretch.length() > 0; }
    /// The minute a period from `from` opens at for an on-duty punch at `at`: past what the day's excusing
    /// registrations cover from its start on, or at the latest end of one within the period up to the
    /// punch. The minutes before such a registration were missed, not late: 11:15 after 事假 09:00-11:00 on
    /// 08:00-12:00 is 15 minutes late, and 08:00-09:00 is absent.
    long long openedAt(long long from, long long at) const;
    /// The minute a period to `to` closes at for an off-duty punch at `at`: before what they cover up to its
    /// end, or at the earliest start of one within the period from the punch on.
    long long closedAt(long long to, long long at) const;
    /// The minutes of a stretch within any of `list`, which may overlap: each minute once.
    static long long unionIn(const Stretch& s, const QList<Stretch>& list);
    /// A word a slot without a punch is given: a registration's, or a period's not worked.
    bool unpunchedWord(const Text& word) const;
    /// The time the item fills into an empty slot: its start for an on-duty punch, its end for an
    /// off-duty one.
    QString fillTime(int slot) const { return (slot % 2 ? reg->qssj : reg->zzsj).toString(); }
    /// The item's times fill a pair without punches: both of them, none being "00:00:00", of an item
    /// registered for the day alone.
    bool fillsTimes() const;

    /// The item's times and words in the slots of the pairs without punches.
    void registrationSlots();

    // --- the booking of a working day from its account ------------------------------------------------

    /// A day without a shift books nothing and its slots read no word.
    void bookNoShift();
    /// Whether a one-swipe day's period `k` is held by its swipe (attended whole but for its late and
    /// early minutes): its first, and every one in the windows that judge the day whole.
    bool heldBySwipe(int k) const;
    /// Whether a one-swipe day was punched: a punch in the slots of its swipe (1 to 4).
    bool swipePunched() const;
    /// The late and early minutes of a one-swipe day judged by its import's minutes; of the modes 上班 and
    /// 下班, by their one punch.
    void oneSwipeEdges();
    /// The late (early) minutes of a one-swipe day judged by its periods' punches: its pair's, or its
    /// on-duty (off-duty) punch's alone. A punch beyond the punch window of its edge is neither: the minutes
    /// between them no registration covers are missed, given in `missed`.
    long long swipeLateOf(const PeriodAccount& a, long long* missed = nullptr) const;
    long long swipeEarlyOf(const PeriodAccount& a, long long* missed = nullptr) const;
    /// Of the account's period `a` punched in pairs, the minutes missed between an edge and its punch beyond
    /// the punch window, of `side` (missedBefore or missedAfter).
    long long pairMissed(const PeriodAccount& a, const std::array<long long, 3>& side) const;
    /// The minutes of a one-swipe punch's gap to its edge that are its own, late, early or missed: none of
    /// the included rest, a 倒班's included overtime, or what a registration covers, each minute once.
    long long swipeOwnMinutes(const Stretch& gap) const;
    /// The minutes of `s` a 旷工 registered for the day alone covers: covered, so neither late nor early.
    long long registeredAbsenceIn(const Stretch& s) const;
    /// A one-swipe day's included overtime worked, of its last period `a`.
    long long swipeIncludedWorked(const PeriodAccount& a) const;
    /// The words of a one-swipe day's period held by its swipe.
    void swipeWords(int k);
    long long swipeLate = 0, swipeEarly = 0;  // a one-swipe day's late and early minutes from its import
    /// A one-swipe day's minutes missed before its on-duty punch and after its off-duty one: from the edge to
    /// a punch beyond the punch window of it.
    long long swipeMissedBefore = 0, swipeMissedAfter = 0;
    /// The slots of a one-swipe day's punches judged late (early) by their own minutes, not the import's
    /// marks; else 0.
    int swipeLateSlot = 0, swipeEarlySlot = 0;
    bool wholeDayOff = false;  // a one-swipe day off punched: its whole day is its overtime
    /// A day off (a holiday, an unscheduled weekend, a rest shift): nothing is due, late, early or absent;
    /// its worked minutes are its overtime (a one-swipe day off punched its whole day), a period whose
    /// slots hold no pair rests, and a day nobody worked rests the full day.
    void bookDayOff();
    /// The item in force on a day off: overtime is overtime; leave, rest, injury, stoppage and a 旷工 book
    /// nothing (never 旷工, nor rest of it); a trip of the day alone over minutes not worked is rest in the
    /// windows that rest it, else a trip by its name; one over several days leaves the day off as it is.
    void dayOffRegistration();
    /// The kinds of a day off in the window's unit: it attends nothing.
    void dayOffTotals();
    QList<Stretch> resting;  // what of a day off rests: the periods no pair worked, or the whole day
    /// A working day on a shift without times, which has no periods to judge its punches against: its
    /// pairs attend what they punched up to the full day (a day judged without punches the full day), but
    /// what a registration of a kind covers of it, which is the registration's; the rest of the full day
    /// is absent.
    void bookTimeless();
    void bookByAccount();
    /// The words of a period's slots: what its minutes say.
    void periodWords(int k);
    /// The word of minutes of a working day's period not worked: 出差 or 停工 on a shift so named, else 旷工.
    const QString& missedWord() const;
    /// The overtime the items of overtime registered add: their minutes no overtime worked covers; on a
    /// day that rests, beside the rest.
    void registeredOvertime(bool dayRests);
    /// The minutes of the periods a stretch covers, less the breaks and the included rest (and the included
    /// overtime).
    long long coveredOfPeriods(const Stretch& st, bool lessIncluded, int from = 1) const;
    /// The overtime registrations of the day, in force or not.
    struct Overtime {
        QString name;
        Stretch stretch;
        bool oneDay = false;
        bool inForce = false;
    };
    QList<Overtime> overtimeItems;
    /// The minutes of a stretch the pairs worked within the periods, each minute once.
    long long workedUnder(const Stretch& s) const { return unionIn(s, workedWithin); }

    // --- the window's booking -------------------------------------------------------------------------

    /// What the account gives the window's booking: the minutes attended, the stay past the end, the pairs
    /// after work and a 倒班's included overtime worked, beside what the day's account holds.
    AccountMinutes accountMinutes(long long attended, long long stay, long long afterWork,
                                  long long includedWorked) const;
    /// The window's booking of a working day's kinds, classed in minutes, into its figures.
    void bookInWindow(long long attended, long long stay, long long afterWork, long long includedWorked);
    /// Whether a punch of the day lies past the scheduled end of its last period.
    bool punchPastTheEnd() const;
    /// The minutes from the scheduled end of the last period of a two- or four-swipe day to its off-duty
    /// punch, of a period punched on and off: a punch before the end is none.
    std::optional<long long> stayPastTheEnd() const;
    /// The late (early) minutes that cost attendance: on a day judged by its pairs, those within the punch
    /// window of each period's start (end); the minutes beyond it were missed, and cost as missed minutes.
    Decimal dueWithinWindow(const Decimal& minutes, long long PeriodAccount::*side) const;

    const Profile& p;
    const DayInput& in;
    const Lookups& lk;
    DayOutput out;

    Decimal cdsj, ztsj;
    int xq = -1;
    QString jrmc;
    bool pb = false;
    bool shifted = false;             // the day's shift was found
    bool worked = false;              // a pair of punches, or the punch of a one-swipe day, was judged
    bool bookedOnDayOff = false;      // the registered item booked its minutes by its name on a day off
    bool shortfallBooked = false;     // the hours short of the full day were booked as absence hours
    QString absentWord;               // the word of the day's absent minutes; empty where it has none
    bool tripAttended = false;        // a registered trip's minutes were counted as attendance
    bool rejudged = false;            // a one-swipe day judged late and early anew
    bool pairwise = false;            // the day is judged pair by pair
    bool pairOnePunched = false;      // slots 1 and 2 hold punches
    std::optional<Registration> reg;  // the day's registered item, when it has a name
    QString itemName;
    DayKind DayOutput::*itemKind = nullptr;  // what the item books by its name
    Stretch itemStretch;                     // what the item covers of the day
    bool covering = false;                   // the item is a leave, rest, injury, stoppage or trip
    /// Further registrations of the day that excuse minutes, after the one in force.
    struct Other {
        QString name;
        DayKind DayOutput::*kind = nullptr;
        Stretch stretch;
        bool oneDay = false;  // registered for the day alone
    };
    QList<Other> others;
    QList<Stretch> excused;           // what every excusing registration of the day covers
    QList<Stretch> timeOff;           // of those, what the ones of a kind cover
    long long registeredAbsence = 0;  // minutes a 旷工 registered for the day alone booked
    long long tripOutside = 0;        // minutes a trip of the day alone is away outside the periods
    long long restReplaced = 0;       // minutes of rest registered overtime took the place of
    QList<Stretch> overtimeWorked;    // the punches of the pairs booked as overtime
    QList<Stretch> dayOffGaps;        // of a day off's pairs, the breaks and rest they did not work
    /// What the day's pairs worked within the shift's periods, whichever pair punched it: a pair before
    /// the start leaves the period to a later pair within it.
    QList<Stretch> workedWithin;
    QString bcbh, bcmc;
    std::optional<long long> dkcs;
    bool emptyCount = false;  // the swipes came from an empty 打卡次数
    Decimal qqsj, qqss;       // full attendance in minutes and in hours: a 倒班's regular day
    long long shiftFull = 0;  // the shift's full day in minutes, before the window reads it in its unit
    Decimal fullTime;         // the shift's full time in minutes, its included overtime too
    long long jsjb = 0, jsxx = 0;
    long long graceLate = 0, graceEarly = 0;  // minutes late or early the shift allows
    long long punchWindow = 0;                // minutes around a scheduled time a punch is taken in
    DayAccount acct;                          // the day's minutes, before any booking
    Stretch restStretch;                      // where the shift's included rest lies
    Stretch includedStretch;                  // where a 倒班 shift's included overtime lies
    /// The registrations that cover minutes of the day, the one in force first: what the minute account
    /// classes as covered, by its kind (null: an item of no kind, which stands for work).
    struct Covering {
        QString name;
        DayKind DayOutput::*kind = nullptr;
        Stretch stretch;
        bool coversWorked = true;  // a 旷工 over several days covers only the minutes no pair worked
        bool inForce = false;
        bool oneDay = false;  // registered for the day alone
    };
    /// Books `m` minutes a registration covers into its kind: its count, its time, its word where it is in
    /// force or the first, and the order the kinds came in.
    void bookCovered(const Covering& c, long long m);
    QList<Covering> coverage;
    QList<DayKind DayOutput::*>
        kindsInForce;            // the kinds registrations booked, in the order they are in force
    QList<long long> coveredBy;  // the minutes each of `coverage` covers of the periods
    /// Of each period, the minutes missed and covered before its on-duty punch and after its off-duty one.
    /// Of each period, the minutes missed and covered between its edges and its punches, and the first of
    /// `coverage` that covers those.
    std::array<long long, 3> missedBefore{}, missedAfter{}, coveredBefore{}, coveredAfter{};
    std::array<int, 3> coveredBeforeBy{-1, -1, -1}, coveredAfterBy{-1, -1, -1};
    std::array<int, 3> coveredFirst{-1, -1, -1};  // the first of `coverage` that covers a period's minutes
    bool missedAtAll = true;  // minutes missed beyond those the slack of the periods takes up
    DayFrame frame;           // the day's periods and the stretch of its punches
    QList<Stretch> breaks;    // the breaks between the periods the last punched one holds
    std::array<QList<Stretch>, 3> dayOffBreaks;  // the breaks a day off's pair was punched out for
    std::array<std::optional<int>, 6> placedAt;  // each placed slot's punch on the day's clock
    std::array<bool, 3> itemTimesRead{};         // the pairs that held the item's times as it wrote them
    int afterWorkSlots = 0;                      // the slots after the periods' the pairs after work hold
    QList<Stretch> afterTheSlots;  // the pairs after work the slots have no room for, shown beside them
    QStringList strays;            // the punches that take no period's slot
    std::array<QString, 5> tsb, txb;
    std::array<long long, 5> isb{}, ixb{};
};

}  // namespace pelmo::kqdaily::detail
