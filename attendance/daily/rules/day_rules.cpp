#include "attendance/daily/rules/day_rules.h"

#include "attendance/daily/rules/placement.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <climits>

namespace pelmo::kqdaily {

namespace {

using namespace words;

// Minutes a day, and the reach of a full attendance time read as hours.
constexpr int kDay = 1440;
constexpr int kHoursUpTo = 24;

bool filled(const Text& t) { return t && !t->trimmed().isEmpty(); }
bool unset(const Text& t) { return !t || t->isEmpty(); }
void fill(Text& slot, const QString& word) {
    if (!filled(slot)) slot = word;
}
/// A first text that sorts after a second one: a pair or period that runs over midnight.
bool after(const Text& a, const Text& b) { return a && b && *a > *b; }
bool is(const Text& t, const QString& word) { return t && *t == word; }
Text textOf(const Value& v) { return v.isNull() ? Text() : Text(v.toString()); }

/// The largest whole number not above `minutes / unit`, as the judgements hold it: a 16-bit whole
/// number, so that a quotient beyond its range gives 0.
Decimal wholeUnits(const Decimal& minutes, int unit) {
    const Decimal q = (minutes / Decimal(unit)).floor();
    if (q < Decimal(-32768) || q > Decimal(32767)) return Decimal(0);
    return q;
}
/// Minutes into hours by thirds of an hour: below 20 minutes nothing, from 40 a whole hour.
Decimal hoursByThirds(const Decimal& m) {
    const Decimal h = wholeUnits(m, 60);
    const Decimal r = m - h * Decimal(60);
    if (r >= Decimal(40)) return h + Decimal(1);
    if (r >= Decimal(20)) return h + Decimal::fromString(QStringLiteral("0.5"));
    return h;
}
/// Minutes into hours by halves: from 30 minutes half an hour.
Decimal hoursByHalves(const Decimal& m) {
    const Decimal h = wholeUnits(m, 60);
    return m - h * Decimal(60) >= Decimal(30) ? h + Decimal::fromString(QStringLiteral("0.5")) : h;
}
/// Half an hour for every started half hour.
Decimal startedHalfHours(const Decimal& minutes) {
    const Decimal halves = wholeUnits(minutes, 30);
    const Decimal rest = minutes - halves * Decimal(30);
    return (halves + (rest > Decimal(0) ? Decimal(1) : Decimal(0))) *
           Decimal::fromString(QStringLiteral("0.5"));
}

/// Length of a span from `ks` to `js`, over midnight when `crosses`.
long long span(bool crosses, long long ks, long long js) { return crosses ? kDay - ks + js : js - ks; }

/// A stretch of the day in minutes from its midnight, `to` after `from`; past 1440 it runs into the next
/// morning.
struct Stretch {
    long long from = 0, to = 0;
    long long length() const { return std::max(0LL, to - from); }
    Stretch moved(long long by) const { return {from + by, to + by}; }
};
long long overlap(const Stretch& a, const Stretch& b) {
    return std::max(0LL, std::min(a.to, b.to) - std::max(a.from, b.from));
}
Stretch common(const Stretch& a, const Stretch& b) {
    return {std::max(a.from, b.from), std::max(std::max(a.from, b.from), std::min(a.to, b.to))};
}
/// The minute of a clock time on whichever day puts it nearest `to`.
long long nearest(long long minute, long long to) {
    long long best = minute;
    for (long long m : {minute - kDay, minute + kDay, minute + 2 * kDay})
        if (std::abs(m - to) < std::abs(best - to)) best = m;
    return best;
}

/// The kind a registered item books by the words of its name; null when it books none. Overtime comes
/// first, so that a registered "节假日加班" is no leave, and "休" before "假".
DayKind DayOutput::*kindOfItem(const QString& name) {
    static const std::pair<const char16_t*, DayKind DayOutput::*> keywords[] = {
        {u"加班", &DayOutput::jb}, {u"休", &DayOutput::xx}, {u"假", &DayOutput::qj}, {u"伤", &DayOutput::gs},
        {u"停", &DayOutput::tg},   {u"旷", &DayOutput::kg}, {u"差", &DayOutput::cc}};
    for (const auto& [word, kind] : keywords)
        if (name.contains(QStringView(word))) return kind;
    return nullptr;
}
/// Whether the minutes an item of this kind covers are none late, early or missed: every kind but overtime
/// and absence.
bool kindExcuses(DayKind DayOutput::*kind) { return kind != &DayOutput::jb && kind != &DayOutput::kg; }

/// The working values of one row's judgement.
class Day {
public:
    Day(const Profile& p, const DayInput& in, const Lookups& lk) : p(p), in(in), lk(lk) {
        out.kqsj = in.kqsj;
        out.kqjg = in.kqjg;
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

    DayOutput judge() {
        context();
        readRegistration();
        placeRow();
        accountDay();
        if (offDay() && !wholeDayMode()) notLateOnADayOff();
        // A day off worked is judged by its pairs, whatever its mode or swipes: its minutes are overtime.
        const bool noPunch = (is(in.kqfs, noPunchMode) || (p.noSwipesIsNoPunch && dkcs == 0)) &&
                             !(offDay() && acct.worked > 0);
        // So is a one-swipe day off whose one-swipe slots 1 to 4 hold no punch: its whole day's rest would
        // hold the period of a later pair worked, which is its overtime.
        const bool oneSwipeSlots = std::any_of(out.kqsj.begin(), out.kqsj.begin() + 4, filled);
        const bool oneSwipeDay =
            !noPunch &&
            (is(in.kqfs, QStringLiteral("上班")) || is(in.kqfs, QStringLiteral("下班")) || dkcs == 1) &&
            !(offDay() && acct.worked > 0 && !oneSwipeSlots);
        // A one-swipe day of several periods is late or early by its periods' punches too: the imports judge
        // its later slots by rules of their own. So is one on a day the weekday minutes move: the imports
        // judge it against the times as the shift writes them.
        rejudged = oneSwipeDay && (fourSwipes() || movedToday());
        pairwise = !noPunch && !oneSwipeDay;
        if (!noPunch && (!oneSwipeDay || rejudged)) lateFromPunches();
        coverLateness();
        bool wholeDay = true;
        if (noPunch)
            withoutPunches();
        else if (oneSwipeDay)
            oneSwipe();
        else
            wholeDay = false;
        // Minutes of the shift the punches leave unexplained: the pairs count no more than they punched
        // within their periods, and where the day is the full day less the other kinds, those are absence.
        long long absentItem = 0;
        const long long unaccounted =
            wholeDay ? 0 : unaccountedMinutes(itemAccounted, othersAccounted, absentItem);
        // A registered absence explains missing minutes as absence, never as work the pairs attend.
        punchesShort = unaccounted + absentItem > 0;
        if (!wholeDay) firstPair();
        if (!wholeDay || p.laterPairsAfterWholeDay) {
            secondPair();
            thirdPair();
        }
        if (out.kg.time > qqsj) out.kg.time = qqsj - includedTime();
        registration();
        otherItems();
        if (unaccounted > 0 && p.attendance == Profile::Attendance::FullDayLessOthers) {
            out.kg.count = 1;
            out.kg.time += unaccounted;
            out.kg.word = absence;
        }
        absenceWithinTheDay();
        if (p.attendance == Profile::Attendance::FullDayLessOthers)
            fullDayTotals();
        else
            totals();
        countsWithHours();
        showStrays();
        out.bcbh = bcbh;
        // An empty count is no count: the row keeps it empty, whatever the judgement read it as.
        out.skcs = emptyCount ? std::nullopt : dkcs;
        out.scheduled = pb;
        out.account = acct;
        return out;
    }

private:
    // --- context --------------------------------------------------------------------------------

    void context() {
        xq = weekdayOf(in.kqrq);
        jrmc = lk.holidayName(in.kqrq.mid(4, 4));

        Text shift = in.bcbh;
        dkcs = in.skcs;
        const QString code = lk.scheduleCode(in.rylsh, in.kqrq);
        if (!code.isEmpty()) {
            if (const Shift* s = lk.shiftByCode(code); s && !s->bcbh.isEmpty()) {
                shift = s->bcbh;
                // The shift the schedule gives the day comes with its swipes, whatever the row held.
                dkcs = count(s->dkcs);
                pb = true;
            }
        }
        const bool staffFirst = p.shiftFallback == Profile::ShiftFallback::StaffThenRow && !pb;
        const bool staffKnows = p.shiftFallback != Profile::ShiftFallback::RowOnly;
        if (staffKnows && (staffFirst || !shift || shift->isEmpty())) {
            if (const Staff* st = lk.staff(in.rylsh)) {
                shift = textOf(st->bcbh);
                dkcs = count(st->dkcs);
            }
            emptyCount = !dkcs;
            if (!dkcs) dkcs = 0;
        }
        bcbh = shift.value_or(QString());
        // A shift number without its record is a day without a shift: nothing of another row's shift.
        const Shift* s = bcbh.isEmpty() ? nullptr : lk.shift(bcbh);
        if (!s) return;
        shifted = true;
        bcmc = s->bcmc;
        jsjb = s->jbsj.toInt();
        jsxx = s->xxsj.toInt();
        graceLate = std::max(0LL, s->zxsj.toInt());
        graceEarly = std::max(0LL, s->ztsj.toInt());
        punchWindow = s->zdsj.isNull() ? 0 : s->zdsj.toInt();
        if (p.swipesFromShift) {
            dkcs = s->dkcs.toInt();
            emptyCount = s->dkcs.isNull();
        }
        // One reading for every window, as the shift window labels it: minutes, where up to 24 are hours.
        const Decimal full = s->qqsj.isNull() ? Decimal(480) : s->qqsj.toDecimal();
        if (full <= Decimal(kHoursUpTo)) {
            qqss = full;
            qqsj = wholeUnits(full * Decimal(60), 1);
        } else {
            qqsj = full;
            qqss = (full / Decimal(60)).rounded(1);
        }
        if (p.wholeHoursFullDay) {
            qqss = wholeUnits(qqsj, 60);
            qqsj = qqss * Decimal(60);
        }
        if (p.unit == Profile::Unit::Minutes) qqsj = qqsj.truncated(0);
        const long long shiftBy = weekdayMinutes(*s, xq);
        for (int i = 0; i < 5; ++i) {
            tsb[i] = s->tsb[i].toString();
            txb[i] = s->txb[i].toString();
            isb[i] = movedTime(dayMinutes(tsb[i]), s->szt[i], shiftBy);
            ixb[i] = movedTime(dayMinutes(txb[i]), s->xzt[i], shiftBy);
        }
        foldUnpunchedPeriods();
    }
    /// Periods of the shift beyond those the day's swipes punch lie within the last one they do: a
    /// lunch-break shift of two swipes is one period from its start to its end, its breaks no work.
    void foldUnpunchedPeriods() {
        const int n = periods();
        int last = n - 1;
        while (last + 1 < 5 && !tsb[last + 1].isEmpty() && !txb[last + 1].isEmpty()) ++last;
        if (last < n || tsb[n - 1].isEmpty() || txb[n - 1].isEmpty()) return;
        Stretch before = periodStretch(n, true);
        for (int k = n; k <= last; ++k) {
            Stretch next = periodStretch(k + 1, true);
            if (next.from < before.to - kDay / 2) next = next.moved(kDay);
            if (next.from > before.to) breaks << Stretch{before.to, next.from};
            before = next;
        }
        ixb[n - 1] = before.to;
        txb[n - 1] = txb[last];
        for (int k = n; k <= last; ++k) {
            tsb[k].clear();
            txb[k].clear();
            isb[k] = ixb[k] = 0;
        }
    }
    /// The minutes of a stretch within the breaks between the shift's periods that one period holds.
    long long inBreaks(const Stretch& w) const { return unionIn(w, breaks); }
    static std::optional<long long> count(const Value& v) {
        return v.isNull() ? std::nullopt : std::optional<long long>(v.toInt());
    }

    // --- the account of the day's minutes -----------------------------------------------------------

    /// A pair's punches on whichever day lies nearest `period`.
    Stretch nearestTo(Stretch worked, const Stretch& period) const {
        for (long long by : {-kDay, kDay})
            if (overlap(worked.moved(by), period) > overlap(worked, period)) worked = worked.moved(by);
        return worked;
    }
    /// The row's punches placed once, as the imports place them: each period's opening and closing in its
    /// slots, the strays set aside while the day is booked (they take no period's slot and pair with
    /// nothing) and shown again after the periods' slots. A time that changes its slot is judged late or
    /// early anew. A day without periods keeps its slots in their order: its pairs are its work.
    void placeRow() {
        if (!shifted) return;
        // Read before a registration's times fill the empty slots: those are no punches.
        pairOnePunched = filled(punch(1)) && filled(punch(2));
        const QDate day = datetext::toDate(in.kqrq);
        auto neighbour = [&](int by) { return shiftDayOf(lk, in.rylsh, datetext::date(day.addDays(by))); };
        frame = dayFrame(neighbour(-1), ShiftDay{lk.shift(bcbh), std::max(0, xq), dkcs}, neighbour(1));
        struct Held {
            int minutes;
            int slot;
        };
        QList<Held> held;
        // Slots 7..10 hold strays the import placed beside these: they take part as they did there.
        std::array<Text, 10> all;
        for (int n = 0; n < 6; ++n) all[n] = out.kqsj[n];
        for (int n = 0; n < 4; ++n) all[6 + n] = in.further[n];
        for (int n = 0; n < 10; ++n)
            if (filled(all[n])) held << Held{onDayClock(frame, clockMinutes(*all[n], 4)), n};
        std::stable_sort(held.begin(), held.end(),
                         [](const Held& a, const Held& b) { return a.minutes < b.minutes; });
        // A day judged whole reads no pair: its slots stay as they are.
        if (frame.count == 0 || wholeDayMode()) {
            frame.count = 0;
            return;
        }
        QList<int> minutes;
        for (const Held& h : held) minutes << h.minutes;
        const int repeat = p.repeat == Profile::Repeat::TenMinutes ? 10 : int(graceLate);
        const DayPlacement placed = placeDay(frame, minutes, repeat);
        const std::array<Text, 6> times = out.kqsj, words = out.kqjg;
        // Empty stays as it was read, null or blank.
        auto emptied = [](const Text& t) { return t ? Text(QString()) : Text(); };
        bool moved = false;
        for (int n = 0; n < 6; ++n) {
            const int k = n / 2;
            const std::optional<int>& at =
                k < frame.count ? (n % 2 ? placed.off[k] : placed.on[k]) : std::nullopt;
            if (at) {
                placedAt[n] = held[*at].minutes;
                const int from = held[*at].slot;
                if (from == n) continue;
                out.kqsj[n] = all[from];
                out.kqjg[n] = from < 6 ? words[from] : Text(QString());
                moved = true;
            } else if (filled(times[n])) {
                // A time set aside from a period's slot leaves what its verdict counted; the word of a
                // period without its punch stays.
                out.kqsj[n] = emptied(times[n]);
                out.kqjg[n] = emptied(words[n]);
                moved = moved || n < 2 * frame.count;
            }
        }
        for (int i : placed.strays)
            if (held[i].slot < 6) strays << *times[held[i].slot];
        // A day off works what it punched: two strays within a period's pair are a break of it.
        if (offDay())
            for (int k = 0; k < frame.count; ++k) {
                if (!placed.on[k] || !placed.off[k]) continue;
                QList<int> inside;
                for (int i : placed.strays)
                    if (held[i].minutes > held[*placed.on[k]].minutes &&
                        held[i].minutes < held[*placed.off[k]].minutes)
                        inside << held[i].minutes;
                if (inside.size() % 2) continue;
                for (int j = 0; j + 1 < inside.size(); j += 2) dayOffBreaks[k] += inside[j + 1] - inside[j];
            }
        if (!moved) return;
        // The late and early minutes of the punches placed anew are judged from the account.
        for (std::optional<long long>* c : {&out.cd, &out.zt})
            if (*c) **c = 0;
        for (std::optional<Decimal>* m : {&out.cdsj, &out.ztsj})
            if (*m) **m = Decimal(0);
        cdsj = ztsj = 0;
        for (Text& v : out.kqjg)
            if (is(v, words::late) || is(v, words::early)) v = QString();
    }
    /// A day judged whole by its mode or swipes: without punches, or by its one swipe.
    bool wholeDayMode() const {
        return is(in.kqfs, noPunchMode) || (p.noSwipesIsNoPunch && dkcs == 0) ||
               is(in.kqfs, QStringLiteral("上班")) || is(in.kqfs, QStringLiteral("下班")) || dkcs == 1;
    }
    /// The strays shown again in the free slots after the periods', which carry no word of the booking.
    void showStrays() {
        if (frame.count == 0) return;
        int n = 2 * frame.count;
        for (int k = n; k < 6; ++k) {
            if (filled(out.kqsj[k])) out.kqsj[k] = QString();
            if (out.kqjg[k] && !out.kqjg[k]->isEmpty()) out.kqjg[k] = QString();
        }
        for (const QString& t : std::as_const(strays)) {
            if (n >= 6) break;
            out.kqsj[n] = t;
            if (!out.kqjg[n]) out.kqjg[n] = QString();
            ++n;
        }
    }

    /// The day's periods with the punches placed on them, and the minutes worked outside them: each
    /// pair of slots is the pair of its period, a pair beyond the periods is work outside them.
    void accountDay() {
        acct.shifted = shifted;
        acct.dayOff = offDay();
        const int n = shifted ? periods() : 0;
        for (int k = 1; k <= n; ++k) {
            PeriodAccount a;
            const Stretch s = periodStretch(k, true);
            a.from = s.from;
            a.to = s.to;
            const Text& on = punch(2 * k - 1);
            const Text& off = punch(2 * k);
            if (k <= frame.count) {
                // As placed, on the period's clock.
                const long long by = s.from - frame.periods[k - 1].from;
                if (filled(on) && placedAt[2 * k - 2]) a.on = *placedAt[2 * k - 2] + by;
                if (filled(off) && placedAt[2 * k - 1]) a.off = *placedAt[2 * k - 1] + by;
            } else {
                if (filled(on)) a.on = nearest(clockMinutes(*on, 4), s.from);
                if (filled(off)) a.off = nearest(clockMinutes(*off, 4), s.to);
                if (filled(on) && filled(off)) {
                    const Stretch w = nearestTo(pairStretch(k), s);
                    a.on = w.from;
                    a.off = w.to;
                }
            }
            a.breaks = k == periods() ? inBreaks(s) : 0;
            if (a.on && a.off)
                a.worked = overlap({*a.on, *a.off}, s) - inBreaks(common({*a.on, *a.off}, s));
            else
                a.missed = a.length();
            if (!acct.dayOff && s.length() > 0) {
                // Against the edge of a registration over the period's start or end, or within it beside
                // the punch, where one is: the minutes beyond it were missed.
                // The rest the shift includes over noon, between the edge and the punch, is neither late nor
                // early: 12:00 on 08:00-17:00 with an hour's rest leaves four hours early, not five.
                const long long opens = a.on ? openedAt(s.from, *a.on) : 0;
                const long long closes = a.off ? closedAt(s.to, *a.off) : 0;
                const long long late =
                    a.on ? *a.on - opens - (opens == s.from ? overlap({opens, *a.on}, noonRest()) : 0) : 0;
                const long long early =
                    a.off ? closes - *a.off - (closes == s.to ? overlap({*a.off, closes}, noonRest()) : 0)
                          : 0;
                if (late > graceLate && *a.on < s.to) a.late = late;
                if (early > graceEarly && *a.off > s.from) a.early = early;
            }
            a.covered = excusedIn(s);
            acct.periods.append(a);
        }
        // The shift's day from its first start to its last end: a pair over the breaks between its periods
        // works nothing outside them, nor does one begun before the start.
        const Stretch day =
            frame.count > 0 ? Stretch{frame.periods[0].from, frame.periods[frame.count - 1].to} : Stretch{};
        for (int k = 1; k <= 3; ++k) {
            const Stretch w = pairStretch(k);
            if (w.length() == 0) continue;
            acct.worked += w.length();
            if (day.length() > 0) {
                // Overtime is worked after the end: a punch before a period's start is no work outside it.
                const Stretch near = nearestTo(w, day);
                pairOutside[k - 1] = std::max(0LL, near.to - std::max(near.from, day.to));
                acct.outside += pairOutside[k - 1];
                for (const PeriodAccount& a : acct.periods) {
                    const Stretch period{a.from, a.to};
                    const Stretch within = common(nearestTo(w, period), period);
                    if (within.length() > 0) workedWithin << within;
                }
                continue;
            }
            long long inside = withinLaterPeriods(w);
            for (const PeriodAccount& a : acct.periods) {
                const Stretch period{a.from, a.to};
                const Stretch within = common(nearestTo(w, period), period);
                inside += within.length();
                if (within.length() > 0) workedWithin << within;
            }
            pairOutside[k - 1] = std::max(0LL, w.length() - inside);
            acct.outside += pairOutside[k - 1];
        }
    }

    /// The minutes of a stretch within the shift's periods beyond those the day's swipes punch.
    long long withinLaterPeriods(const Stretch& w) const {
        long long m = 0;
        for (int k = periods() + 1; k <= 5; ++k) {
            const Stretch s = periodStretch(k, true);
            if (s.length() > 0) m += overlap(nearestTo(w, s), s);
        }
        return m;
    }

    /// The late and early minutes of a working day's punches, from the account: a period punched on
    /// after its start beyond the grace (within the shift's punch window) is late, one punched off before
    /// its end early, where the row's verdict does not say so already. A registration judged before may
    /// have cleared them from the row; judged again without it, the punches are late again.
    void lateFromPunches() {
        if (!shifted) return;
        if (movedToday() || rejudged || pairwise) {
            // Every late and early minute once, from the account: a day judged by its pairs is late and
            // early by its periods' punches alone, whatever the row's verdicts and counters held (the
            // imports judge the slots against the times as the shift writes them, on a day the weekday
            // minutes move too); a day off is neither.
            // A slot left without its mark takes the word its pair is booked by.
            for (int slot = 1; slot <= 2 * acct.periods.size(); ++slot) {
                Text& v = verdict(slot);
                if (is(v, words::late)) v = pairwise ? QString() : normalOn;
                if (is(v, words::early)) v = pairwise ? QString() : normalOff;
            }
            for (std::optional<long long>* n : {&out.cd, &out.zt})
                if (*n) *n = 0;
            for (std::optional<Decimal>* m : {&out.cdsj, &out.ztsj})
                if (*m) *m = Decimal(0);
            cdsj = ztsj = 0;
        }
        if (offDay()) return;
        for (int k = 1; k <= acct.periods.size(); ++k) {
            const PeriodAccount& a = acct.periods[k - 1];
            // A lone punch closes no pair: its period is not worked, and late or early for nothing.
            if (pairwise && !(a.on && a.off)) continue;
            // A period a registration covers from its start, or within it before the punch, opens where the
            // registration ends, and one it covers up to its end, or after the punch, closes where it begins:
            // the account judged the punch against that edge.
            const long long late = a.late, early = a.early;
            Text& on = verdict(2 * k - 1);
            Text& off = verdict(2 * k);
            // A period its pair now works is judged by its punches, not by the absence a judgement of the
            // row left while the pair was open: a night's close summarised the next morning closes it. A
            // one-swipe day judges its later slots by a rule of its own, and a registered 旷工 keeps the
            // words it gave.
            if (pairwise && a.on && a.off && a.worked > 0 && itemKind != &DayOutput::kg) {
                if (is(on, absence)) on = normalOn;
                if (is(off, absence)) off = normalOff;
            }
            if (late > graceLate && (unset(on) || is(on, normalOn))) {
                on = words::late;
                out.cd = out.cd.value_or(0) + 1;
                out.cdsj = out.cdsj.value_or(Decimal(0)) + Decimal(a.late);
                cdsj += a.late;
            }
            if (early > graceEarly && (unset(off) || is(off, normalOff))) {
                off = words::early;
                out.zt = out.zt.value_or(0) + 1;
                out.ztsj = out.ztsj.value_or(Decimal(0)) + Decimal(a.early);
                ztsj += a.early;
            }
        }
    }

    // --- day tests ------------------------------------------------------------------------------

    bool holiday() const { return !jrmc.isEmpty(); }
    bool movedToday() const {
        for (int i = 0; i < 5; ++i)
            if ((!tsb[i].isEmpty() && isb[i] != dayMinutes(tsb[i])) ||
                (!txb[i].isEmpty() && ixb[i] != dayMinutes(txb[i])))
                return true;
        return false;
    }
    bool weekend() const {
        return xq == 0 || (xq == 6 && (p.saturdayOff || fourSwipes() || saturdayRests()));
    }
    /// The staff record rests its Saturdays, or the installation works none.
    bool saturdayRests() const {
        const Staff* st = lk.staff(in.rylsh);
        return (st && st->zlxx.toString().trimmed() == rest) || !lk.saturdaysWorked();
    }
    bool named(const QString& word) const { return bcmc.contains(word); }
    bool restDay() const { return named(rest) || (!pb && weekend() && !rotatingWeekendWorked()); }
    /// A 倒班 shift's unscheduled weekend with its first pair punched is attended by its rotating rule: a
    /// working day, its missed minutes absent and its late ones late.
    bool rotatingWeekendWorked() const { return named(rotating) && !holiday() && pairOnePunched; }
    bool offDay() const { return holiday() || restDay(); }
    /// The periods the day's swipes punch: the first for two swipes, two for four, three for six (a third
    /// with both times).
    int periods() const {
        if (dkcs >= 6 && !tsb[2].isEmpty() && !txb[2].isEmpty()) return 3;
        return dkcs >= 4 ? 2 : 1;
    }
    /// A day of more than one period: its first pair ends with its own period.
    bool fourSwipes() const { return periods() >= 2; }
    Decimal includedTime() const { return p.includedTimeOff ? Decimal(jsjb) : Decimal(0); }

    Text& verdict(int slot) { return out.kqjg[slot - 1]; }
    const Text& punch(int slot) const { return out.kqsj[slot - 1]; }

    // --- outcomes -------------------------------------------------------------------------------

    void book(DayKind& kind, const QString& word, const Decimal& minutes, int pair) {
        if (&kind == &out.jb) overtimeWorked << pairStretch(pair);
        if (&kind == &out.kg) absentPairs[pair - 1] = true;
        kind.count = 1;
        kind.time += minutes;
        kind.word = word;
        fill(verdict(2 * pair - 1), word);
        fill(verdict(2 * pair), word);
    }
    void normalWords(int pair) {
        fill(verdict(2 * pair - 1), normalOn);
        fill(verdict(2 * pair), normalOff);
    }
    /// A period not worked: rest on a day off, else a trip, a stoppage or an absence by the shift's name.
    void charge(long long minutes, int pair) {
        if (offDay())
            book(out.xx, rest, minutes, pair);
        else if (named(trip))
            book(out.cc, trip, minutes, pair);
        else if (named(stoppage))
            book(out.tg, stoppage, minutes, pair);
        else
            book(out.kg, absence, minutes, pair);
    }
    void overtimeOfDay(long long minutes, int pair) {
        if (holiday())
            book(out.jb, holidayOvertime, minutes, pair);
        else if (restDay())
            book(out.jb, weekendOvertime, minutes, pair);
        else if (!lateOrEarlyWithinTheEnd())
            book(out.jb, weekdayOvertime, minutes, pair);
    }
    /// A working day with late or early minutes and no punch past the scheduled end of its last period has
    /// no overtime: what its pairs hold beyond the periods they kept makes up none missed, and a pair that
    /// books none takes no overtime words.
    bool lateOrEarlyWithinTheEnd() const {
        return !offDay() && cdsj + ztsj > Decimal(0) && !punchPastTheEnd();
    }

    // --- days judged without their pairs ------------------------------------------------------------

    /// Nobody is late or early on a day off: its punches are its overtime.
    void notLateOnADayOff() {
        for (std::optional<long long>* c : {&out.cd, &out.zt})
            if (*c) **c = 0;
        for (std::optional<Decimal>* m : {&out.cdsj, &out.ztsj})
            if (*m) **m = Decimal(0);
        cdsj = ztsj = 0;
        for (int slot = 1; slot <= 6; ++slot) {
            if (is(verdict(slot), words::late)) verdict(slot) = normalOn;
            if (is(verdict(slot), words::early)) verdict(slot) = normalOff;
        }
    }

    void withoutPunches() {
        judgedWithoutPunches = true;
        // A day judged without its punches is neither late nor early, whatever they were.
        cdsj = ztsj = 0;
        for (std::optional<long long>* n : {&out.cd, &out.zt})
            if (*n) **n = 0;
        for (std::optional<Decimal>* m : {&out.cdsj, &out.ztsj})
            if (*m) **m = 0;
        if (offDay()) {
            out.xx = {1, qqsj, rest};
            verdict(1) = rest;
            verdict(2) = rest;
        } else {
            out.cqsj = qqsj - includedTime();
            judgedWhole = withoutPairs = true;
            verdict(1) = normalOn;
            verdict(2) = normalOff;
        }
    }

    void oneSwipe() {
        const bool punched = filled(punch(1)) || filled(punch(2)) || filled(punch(3)) || filled(punch(4));
        if (punched) {
            worked = true;
            const Decimal minutes = qqsj - cdsj - ztsj;
            if (offDay()) {
                const QString& word = holiday() ? holidayOvertime : weekendOvertime;
                // Late and early minutes that take up the whole day leave no overtime, never less.
                if (minutes > Decimal(0)) out.jb = {1, minutes, word};
                overtimeWorked << Stretch{0, 2 * kDay};
                wholeOvertime = true;
                fill(verdict(1), word);
                fill(verdict(2), word);
            } else {
                out.cqsj = minutes - includedTime();
                judgedWhole = true;
                attend({0, cdsj.truncated(0).toLongLong(), ztsj.truncated(0).toLongLong()});
                normalWords(1);
            }
            return;
        }
        if (offDay()) {
            out.xx = {1, qqsj, rest};
            verdict(1) = rest;
            verdict(2) = rest;
        } else if (named(trip)) {
            book(out.cc, trip, 0, 1);
            out.cc.time = qqsj;
        } else if (named(stoppage)) {
            book(out.tg, stoppage, 0, 1);
            out.tg.time = qqsj;
        } else {
            book(out.kg, absence, 0, 1);
            out.kg.time = qqsj - includedTime();
        }
    }

    // --- pairs ------------------------------------------------------------------------------------

    /// The counted span of a worked pair, and the late and early minutes of the day it leaves out.
    struct Counted {
        long long minutes = 0, late = 0, early = 0;
    };
    /// The counted span of a worked pair against its shift period.
    Counted workedSpan(int pair) const {
        const Text& on = punch(2 * pair - 1);
        const Text& off = punch(2 * pair);
        long long p1 = clockMinutes(*on, 4);
        long long p2 = clockMinutes(*off, 4);
        long long start = onPunchClock(isb[pair - 1], p1);
        long long end = onPunchClock(ixb[pair - 1], p2);
        // A pair begun after the midnight its period runs over is read on the period's clock: 00:00 to 05:50
        // of a night from 22:00 lies within the night, after its start.
        if (const Stretch period = periodStretch(pair, true);
            !after(on, off) && period.from < kDay && period.to > kDay && nearest(p1, period.from) >= kDay) {
            p1 += kDay;
            p2 += kDay;
            start = period.from;
            end = period.to;
        }
        // A pair of the evening a night runs from ends before the night's end the next morning, not after
        // the morning's clock time: 21:29 to 22:50 of 22:00-06:00 works 50 minutes of it.
        if (const Stretch period = periodStretch(pair, true);
            !after(on, off) && period.from < kDay && period.to > kDay && end < start)
            end = period.to;
        long long ks = start;
        switch (p.spanStart) {
            case Profile::SpanStart::ScheduledUnlessLate:
                // Minutes a registered item covers are the item's, not attendance from the start; a day off
                // has no schedule to be late for, and counts what was worked.
                if ((cdsj > 0 || offDay() || covers({start, p1})) && p1 > start) ks = p1;
                break;
            case Profile::SpanStart::LaterOfPunchAndScheduled:
                if (p1 > start) ks = p1;
                break;
            case Profile::SpanStart::Punch:
                ks = p1;
                break;
        }
        long long js = p2;
        if (p.spanEnd == Profile::SpanEnd::ScheduledUnlessEarly)
            js = offDay() || ((ztsj > 0 || covers({p2, end})) && p2 < end) ? p2 : end;
        // All worked time of a day off is its overtime: the pair counts what it punched, but its breaks.
        if (offDay()) {
            ks = p1;
            js = p2;
        }
        const long long dayOffBreak = offDay() && pair <= 3 ? dayOffBreaks[pair - 1] : 0;
        const bool timed = !tsb[pair - 1].isEmpty() && !txb[pair - 1].isEmpty();
        // A pair without a period of its own counts what it punched.
        if (!timed) {
            ks = p1;
            js = p2;
        }
        if (p.gracesAttend && timed && !offDay()) {
            if (ks > start && ks - start <= graceLate) ks = start;
            if (js < end && end - js <= graceEarly) js = end;
        }
        // Where a registration covers the period's start or end, a punch within the grace of its edge counts
        // from or to that edge, in the profiles that count a punch within the grace from or to the period's.
        if (timed && !offDay()) {
            const bool fromEdge = p.gracesAttend || p.spanStart == Profile::SpanStart::ScheduledUnlessLate;
            const bool toEdge = p.gracesAttend || p.spanEnd == Profile::SpanEnd::ScheduledUnlessEarly;
            const long long opens = openedAt(start, ks), closes = closedAt(end, js);
            if (fromEdge && opens > start && ks > opens && ks - opens <= graceLate) ks = opens;
            if (toEdge && closes < end && js < closes && closes - js <= graceEarly) js = closes;
        }
        if (punchesShort && timed) {
            ks = std::max(p1, start);
            js = std::min(p2, end);
        }
        // A pair closed before its period began works none of it, however a pair on time is counted.
        if (timed && !offDay() && !after(on, off) && p2 <= start) js = ks = start;
        // A first pair of a working day of four swipes ends with its own period: the break after it is no
        // work, and the second period is judged by its own pair.
        if (pair == 1 && fourSwipes() && !offDay() && !tsb[1].isEmpty() && !after(on, off))
            js = std::min(js, end);
        // Late and early minutes left out of a period with times, no more than the day has of them beyond
        // the pairs before.
        auto leftOut = [timed](long long gap, const Decimal& day, long long before) {
            const long long left = (day - Decimal(before)).truncated(0).toLongLong();
            return timed ? std::max(0LL, std::min(gap, left)) : 0LL;
        };
        // A pair punched wholly before its scheduled start counts nothing rather than less than nothing.
        const long long worked = span(after(on, off), ks, js) - dayOffBreak -
                                 (pair == periods() ? inBreaks({ks, after(on, off) ? js + kDay : js}) : 0);
        return {std::max(0LL, worked), leftOut(ks - start, lateDue(), lateLeftOut),
                leftOut(end - js, earlyDue(), earlyLeftOut)};
    }
    /// A span counted as attendance: the late and early minutes it left out go with it.
    void attend(const Counted& c) {
        lateLeftOut += std::max(0LL, c.late);
        earlyLeftOut += std::max(0LL, c.early);
    }
    /// A scheduled time in the hour 00 (1440 and more) read on the clock of the punch, on whichever side of
    /// midnight is nearer it: the on-duty time 00:30 of a punch at 00:25 is minute 30, not 1470, while the
    /// end 00:00 of a punch at 23:58 stays the midnight after it.
    static long long onPunchClock(long long scheduled, long long punch) {
        if (scheduled < kDay) return scheduled;
        return std::abs(scheduled - kDay - punch) < std::abs(scheduled - punch) ? scheduled - kDay
                                                                                : scheduled;
    }
    /// The scheduled length of a shift period, from its texts; a period without both times has none.
    long long periodLength(int period) const {
        const QString& on = tsb[period - 1];
        const QString& off = txb[period - 1];
        if (on.isEmpty() || off.isEmpty()) return 0;
        long long breakMinutes = 0;
        if (period == periods())
            for (const Stretch& b : breaks) breakMinutes += b.length();
        return span(on > off, clockMinutes(on, 3), clockMinutes(off, 3)) - breakMinutes;
    }
    /// The stretch of a pair's punches, its end the next morning when it runs over midnight.
    Stretch pairStretch(int pair) const {
        const Text& on = punch(2 * pair - 1);
        const Text& off = punch(2 * pair);
        if (!filled(on) || !filled(off)) return {};
        const long long a = clockMinutes(*on, 4);
        const long long b = clockMinutes(*off, 4);
        return {a, after(on, off) ? b + kDay : b};
    }
    /// A shift period as scheduled, moved by the weekday minutes, or from its texts alone.
    Stretch periodStretch(int period, bool moved) const {
        if (tsb[period - 1].isEmpty() || txb[period - 1].isEmpty()) return {};
        long long from = moved ? isb[period - 1] : clockMinutes(tsb[period - 1], 3);
        long long to = moved ? ixb[period - 1] : clockMinutes(txb[period - 1], 3);
        if (to <= from) to += kDay;
        return {from, to};
    }
    /// Whether a registered leave, rest, injury, stoppage or trip covers any of a stretch.
    bool covers(const Stretch& s) const { return unionIn(s, timeOff) > 0; }

    /// The noon break comes off a span from before noon to one o'clock or later, unless a second pair
    /// within the first period punched the break out.
    void noonBreak(long long& minutes, long long breakMinutes) const {
        const Text& on = punch(1);
        const Text& off = punch(2);
        if (filled(punch(3)) && filled(punch(4))) {
            const long long back = clockMinutes(*punch(3), 4);
            if (back > isb[0] && back < ixb[0]) return;
        }
        if (on && on->left(2) < QStringLiteral("12") && off && off->left(2) >= QStringLiteral("13") &&
            minutes >= 60)
            minutes -= breakMinutes;
    }
    void halfCap(long long& minutes) const {
        const Decimal half = qqsj * Decimal::fromString(QStringLiteral("0.5"));
        if (Decimal(minutes) > half) minutes = half.truncated(0).toLongLong();
    }
    /// The first period's span, worked or charged, less the noon break or within the caps.
    void adjustFirstPeriod(long long& minutes, bool worked) const {
        // A day off worked has no shift to include rest in, nor a period to cap.
        if (worked && offDay()) return;
        const bool restDays = xq == 0 || xq == 6 || named(rest);
        switch (p.noonBreak) {
            case Profile::NoonBreak::None:
                break;
            case Profile::NoonBreak::ShiftRest:
                if (worked || restDays) return noonBreak(minutes, jsxx);
                break;
            case Profile::NoonBreak::HourOnRestDays:
                // A weekend the schedule works is a working day: its full day is due.
                if (restDays && offDay()) return noonBreak(minutes, 60);
                break;
        }
        if (!p.capPeriods) return;
        if (fourSwipes())
            halfCap(minutes);
        else if (worked && Decimal(minutes) > qqsj)
            minutes = qqsj.truncated(0).toLongLong();
    }

    void firstPair() {
        if (filled(punch(1)) && filled(punch(2)) && closedBeforeTheStart()) {
            // A pair closed before its period began attends none of it: the period is missed.
            worked = true;
            long long missed = periodLength(1);
            adjustFirstPeriod(missed, false);
            if (missed > 0) charge(missed, 1);
            return;
        }
        if (filled(punch(1)) && filled(punch(2))) {
            worked = true;
            const Counted counted = workedSpan(1);
            long long ss = counted.minutes;
            adjustFirstPeriod(ss, true);
            if (holiday()) {
                book(out.jb, holidayOvertime, ss, 1);
            } else if (named(rotating)) {
                rotatingShift(ss, counted);
            } else if (restDay()) {
                book(out.jb, weekendOvertime, ss, 1);
            } else {
                out.cqsj += ss;
                attend(counted);
                normalWords(1);
            }
            return;
        }
        long long ss = periodLength(1);
        // A lone punch on a shift without times has no period to attend: the day stays unpunched.
        const bool timeless = shifted && (tsb[0].isEmpty() || txb[0].isEmpty());
        if ((filled(punch(1)) || filled(punch(2))) && !timeless) {
            adjustFirstPeriod(ss, false);
            if (ss > 0) charge(ss, 1);
            return;
        }
        // A day without a shift books nothing, and its words say nothing either.
        if (!shifted) return;
        // A shift without times (a rest shift as the schedule writes it) leaves the full day unpunched, and
        // a day off nobody punched rests the full day, whatever its periods.
        const bool unpunched = acct.worked == 0 && std::none_of(out.kqsj.begin(), out.kqsj.end(), filled);
        if (tsb[0].isEmpty() || txb[0].isEmpty() || (offDay() && unpunched)) ss = qqsj.floor().toLongLong();
        if (named(rotating)) {
            book(out.xx, rest, ss, 1);
        } else {
            charge(ss, 1);
        }
    }

    /// A first pair of a working day punched off before its period's start, on a shift with times, no later
    /// pair punched to work the day instead.
    bool closedBeforeTheStart() const {
        if (offDay() || named(rotating) || acct.periods.size() == 0) return false;
        for (int slot : {3, 5})
            if (filled(punch(slot)) && filled(punch(slot + 1))) return false;
        const PeriodAccount& a = acct.periods[0];
        return a.length() > 0 && a.on && a.off && *a.on < *a.off && *a.off < a.from;
    }

    void rotatingShift(long long ss, const Counted& counted) {
        const bool nearFullDay = (Decimal(ss) - qqsj).abs() < Decimal(60) && jsjb > 0;
        if (p.rotating == Profile::Rotating::FullDayLessIncluded && nearFullDay && ss > jsjb + jsxx) {
            // The span has lost the included rest already; the included overtime is the shift's own, worked
            // only by a day neither late nor early, or one punched off past the end.
            const PeriodAccount& a = acct.periods[0];
            const bool whole = (cdsj + ztsj).isZero() || (a.off && *a.off > a.to);
            out.cqsj = std::min(qqsj, Decimal(ss - (whole ? jsjb : 0)));
            if (whole) book(out.jb, weekdayOvertime, jsjb, 1);
        } else if (p.rotating == Profile::Rotating::WorkedLessOvertime && nearFullDay && ss > jsjb &&
                   !lateOrEarlyWithinTheEnd()) {
            out.cqsj = Decimal(ss - jsjb);
            attend(counted);
            book(out.jb, weekdayOvertime, jsjb, 1);
        } else {
            out.cqsj = ss;
            attend(counted);
        }
    }

    /// The second or third pair: the pair of its period where the day has one, else work after the
    /// periods. A day off's pairs are its overtime, never attendance too.
    void laterPair(int pair) {
        const bool ownPeriod = periods() >= pair;
        if (filled(punch(2 * pair - 1)) && filled(punch(2 * pair))) {
            worked = true;
            if (wholeOvertime) return overtimeWords(pair);
            const Counted counted = workedSpan(pair);
            long long ss = counted.minutes;
            if (p.capPeriods && ownPeriod && !offDay()) halfCap(ss);
            if (offDay()) {
                overtimeOfDay(ss, pair);
            } else if (ownPeriod) {
                out.cqsj += ss;
                attend(counted);
                normalWords(pair);
            } else {
                // Minutes within a period of the shift are scheduled work, never overtime: the afternoon
                // of a lunch-break shift of two swipes, or a second pair within the one period.
                long long scheduled =
                    std::min(ss, std::max(0LL, pairStretch(pair).length() - pairOutside[pair - 1]));
                ss -= scheduled;
                // The rest the shift includes over noon is no work of a pair over it, as of a first pair.
                if (p.noonBreak == Profile::NoonBreak::ShiftRest && jsxx > 0 && periods() >= 1) {
                    const Stretch w = nearestTo(pairStretch(pair), periodStretch(1, true));
                    if (overNoon(w) && scheduled >= 60) scheduled -= jsxx;
                }
                out.cqsj += scheduled;
                // Minutes beyond the period within the shift's graces are on time, no overtime.
                if (scheduled > 0 && ss <= graceLate + graceEarly) {
                    attend(counted);
                    for (int slot : {2 * pair - 1, 2 * pair})
                        if (is(verdict(slot), weekdayOvertime)) verdict(slot).reset();
                    normalWords(pair);
                    return;
                }
                if (p.laterPairsAttend) {
                    out.cqsj += ss;
                    attend(counted);
                }
                if (pair == 2 || fourSwipes()) overtimeOfDay(ss, pair);
            }
            return;
        }
        // The whole day's overtime holds every period of the day off: none of them rests beside it.
        if (!ownPeriod || wholeOvertime) return;
        // A day judged without its punches is its whole day, every period of it: the words of the first.
        if (judgedWithoutPunches) {
            const Text first = verdict(1), second = verdict(2);
            fill(verdict(2 * pair - 1), first.value_or(QString()));
            fill(verdict(2 * pair), second.value_or(QString()));
            return;
        }
        long long ss = periodLength(pair);
        if (p.capPeriods) halfCap(ss);
        // A later period a shift with times does not have is charged nothing.
        if (ss > 0 || tsb[0].isEmpty()) charge(ss, pair);
    }
    void secondPair() { laterPair(2); }
    /// A pair of a one-swipe day off worked: its minutes are within the whole day's overtime, never
    /// counted again; it takes the overtime's words.
    void overtimeWords(int pair) {
        const QString& word = holiday() ? holidayOvertime : weekendOvertime;
        fill(verdict(2 * pair - 1), word);
        fill(verdict(2 * pair), word);
    }

    void thirdPair() {
        if (periods() >= 3) return laterPair(3);
        if (!filled(punch(5)) || !filled(punch(6))) return;
        worked = true;
        if (wholeOvertime) return overtimeWords(3);
        const long long ss =
            span(after(punch(5), punch(6)), clockMinutes(*punch(5), 4), clockMinutes(*punch(6), 4));
        if (offDay()) return overtimeOfDay(ss, 3);
        if (p.laterPairsAttend) out.cqsj += ss;
        // Only what it worked outside the shift's periods is overtime: a scheduled period never is.
        if (fourSwipes() && pairOutside[2] > 0) overtimeOfDay(std::min(ss, pairOutside[2]), 3);
    }

    // --- the registered item ------------------------------------------------------------------------

    /// The item registered for the day and the stretch it covers: its own times on a day it starts and
    /// ends, the whole day on a day of a longer registration. A pair that holds the item's times, with
    /// the words of slots without punches, holds no punches.
    void readRegistration() {
        // A registration whose item has no name books nothing and stops none of the others.
        QList<Registration> all = lk.registrations(in.rylsh, in.kqrq);
        all.removeIf(
            [&](const Registration& r) { return r.kqbm.isEmpty() || lk.itemName(r.kqbm).isEmpty(); });
        if (all.isEmpty()) return;
        itemName = lk.itemName(all.front().kqbm);
        reg = all.front();
        itemKind = kindOfItem(itemName);
        itemStretch = stretchOf(*reg);
        covering = itemKind && excuses(itemKind) && itemStretch.length() > 0;
        if (excuses(itemKind) && itemStretch.length() > 0) excused << itemStretch;
        if (covering) timeOff << itemStretch;
        // Further registrations of the day excuse the minutes they cover too, and book those no other
        // covers.
        for (qsizetype i = 1; i < all.size(); ++i) {
            const QString name = lk.itemName(all[i].kqbm);
            DayKind DayOutput::*kind = name.isEmpty() ? nullptr : kindOfItem(name);
            const Stretch st = stretchOf(all[i]);
            if (name.isEmpty() || !excuses(kind) || st.length() == 0) continue;
            others.append({name, kind, st});
            excused << st;
            if (kind) timeOff << st;
        }
        if (!fillsTimes()) return;
        for (int pair = 1; pair <= periods(); ++pair) {
            // A day judged whole writes the words of its first pair before the item fills its times.
            const bool judgedWhole = pair == 1 && wholeDayWords();
            bool filledIn = true;
            for (int slot : {2 * pair - 1, 2 * pair})
                filledIn = filledIn && is(out.kqsj[slot - 1], fillTime(slot)) &&
                           (judgedWhole || unpunchedWord(verdict(slot)));
            if (filledIn) {
                out.kqsj[2 * pair - 1] = out.kqsj[2 * pair - 2] = QString();
                continue;
            }
            // A punch a later summary placed beside the item's time leaves that time the item's alone: the
            // night's 06:00 close beside the 22:00 an unpunched holiday was given is a lone punch. The words
            // of overtime worked are a pair's, whatever item shares them.
            if (judgedWhole) continue;
            auto itemTime = [&](int slot) {
                const Text& word = verdict(slot);
                return is(out.kqsj[slot - 1], fillTime(slot)) && unpunchedWord(word) &&
                       !is(word, holidayOvertime) && !is(word, weekendOvertime) && !is(word, weekdayOvertime);
            };
            for (int slot : {2 * pair - 1, 2 * pair}) {
                const int other = slot % 2 ? slot + 1 : slot - 1;
                if (itemTime(slot) && filled(out.kqsj[other - 1]) && !itemTime(other))
                    out.kqsj[slot - 1] = QString();
            }
        }
    }
    /// Whether the first pair's words are those a day judged whole gives a first pair without punches:
    /// 正常上班 and 正常下班 on a working day judged without its punches; on a one-swipe day those, or on a
    /// day off its overtime, but only beside a punch of its second pair, which makes the day punched:
    /// without one, a first pair with them holds the day's own punches.
    bool wholeDayWords() const {
        const Text& on = out.kqjg[0];
        const Text& off = out.kqjg[1];
        const bool normal = is(on, normalOn) && is(off, normalOff);
        if (is(in.kqfs, noPunchMode) || (p.noSwipesIsNoPunch && dkcs == 0)) return normal && !offDay();
        const bool oneSwipe =
            is(in.kqfs, QStringLiteral("上班")) || is(in.kqfs, QStringLiteral("下班")) || dkcs == 1;
        if (!oneSwipe || (!filled(punch(3)) && !filled(punch(4)))) return false;
        const QString& overtime = holiday() ? holidayOvertime : weekendOvertime;
        return normal || (is(on, overtime) && is(off, overtime));
    }
    /// What a registration covers of the day: its own times on a day it starts and ends, the whole day on
    /// a day of a longer registration.
    static Stretch stretchOf(const Registration& r) {
        if (oneDay(r)) return {clockMinutes(r.qssj.toString(), 4), clockMinutes(r.zzsj.toString(), 4)};
        return {0, 2 * kDay};
    }
    /// A registration that starts and ends on the same day.
    static bool oneDay(const Registration& r) {
        const QString first = r.qsrq.toString();
        return !first.isEmpty() && first == r.zzrq.toString();
    }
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
    long long openedAt(long long from, long long at) const {
        const long long start = from;
        for (const Stretch& e : excused)
            if (e.to > from && e.to <= at) from = e.to;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Stretch& e : excused)
                if (e.from <= from && e.to > from) {
                    from = e.to;
                    moved = true;
                }
        }
        // The rest the shift includes over noon, between the edge and the punch, is no lateness.
        if (from != start) from += overlap({from, at}, noonRest());
        return from;
    }
    /// The minute a period to `to` closes at for an off-duty punch at `at`: before what they cover up to its
    /// end, or at the earliest start of one within the period from the punch on.
    long long closedAt(long long to, long long at) const {
        const long long end = to;
        for (const Stretch& e : excused)
            if (e.from < to && e.from >= at) to = e.from;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Stretch& e : excused)
                if (e.from < to && e.to >= to) {
                    to = e.from;
                    moved = true;
                }
        }
        // Nor is it early leaving between the punch and the edge: 12:00 before a trip from 13:00.
        if (to != end) to -= overlap({at, to}, noonRest());
        return to;
    }
    /// A span from before noon to one o'clock or later, which the rest a shift includes comes off.
    static bool overNoon(const Stretch& w) { return w.from < 12 * 60 && w.to >= 13 * 60; }
    /// The rest a shift of one period includes, over noon within its period.
    Stretch noonRest() const {
        if (jsxx <= 0 || periods() != 1 || tsb[0].isEmpty() || txb[0].isEmpty()) return {};
        return common({12 * 60, 12 * 60 + jsxx}, {isb[0], ixb[0]});
    }
    /// The minutes of a stretch some registration of the day excuses.
    long long excusedIn(const Stretch& s) const { return unionIn(s, excused); }
    /// The minutes of a stretch within any of `list`, which may overlap: each minute once.
    static long long unionIn(const Stretch& s, const QList<Stretch>& list) {
        QList<Stretch> parts;
        for (const Stretch& e : list)
            if (const Stretch c = common(s, e); c.length() > 0) parts << c;
        std::sort(parts.begin(), parts.end(),
                  [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
        long long m = 0, reached = LLONG_MIN;
        for (const Stretch& c : parts) {
            const long long from = std::max(c.from, reached);
            if (c.to > from) m += c.to - from;
            reached = std::max(reached, c.to);
        }
        return m;
    }
    /// A word a slot without a punch is given: a registration's, or a period's not worked.
    bool unpunchedWord(const Text& word) const {
        return is(word, itemName) || is(word, absence) || is(word, rest) || is(word, trip) ||
               is(word, stoppage) ||
               std::any_of(others.begin(), others.end(), [&](const Other& o) { return is(word, o.name); });
    }
    /// The time the item fills into an empty slot: its start for an on-duty punch, its end for an
    /// off-duty one.
    QString fillTime(int slot) const { return (slot % 2 ? reg->qssj : reg->zzsj).toString(); }
    /// The item's times fill a pair without punches: both of them, none being "00:00:00", of an item
    /// registered for the day alone.
    bool fillsTimes() const {
        return p.registrationFillsTimes && reg && oneDay(*reg) && !reg->qssj.toString().isEmpty() &&
               !reg->zzsj.toString().isEmpty() && reg->qssj.toString() != u"00:00:00" &&
               reg->zzsj.toString() != u"00:00:00";
    }

    /// The late and early minutes a registered item leaves: a punch whose late or early stretch it covers
    /// wholly is on time, one it covers in part keeps the rest. A lone punch of a period keeps none.
    void coverLateness() {
        if (!shifted) return;
        struct Left {
            bool touched = false;
            int gone = 0;
            long long minutes = 0;
        } late, early;
        // `s` runs from the period's start or end to the punch, `kept` from the edge it is judged against (of
        // a registration over the start or end, or within the period beside the punch) to the punch: only
        // the minutes of `kept` no registration covers stay. `allowed`: the punch lies within the shift's
        // grace of a registration's edge.
        auto judge = [&](Left& left, int slot, const QString& onTime, const Stretch& s, const Stretch& kept,
                         bool allowed) {
            if (s.length() == 0) return;
            left.touched = left.touched || excusedIn(s) > 0;
            if (const long long stays = kept.length() - excusedIn(kept); stays > 0 && !allowed) {
                left.minutes += stays;
                return;
            }
            verdict(slot) = onTime;
            ++left.gone;
        };
        // Each pair's lateness against its own period, however the pairs are booked.
        for (int pair = 1; pair <= 3; ++pair) {
            const Stretch period = periodStretch(pair, true);
            if (period.length() == 0) continue;
            const int on = 2 * pair - 1, off = 2 * pair;
            // A lone punch of a working day's period, which is charged as not worked, is late or early for
            // nothing: its slot takes the word of the period.
            if (pairwise && !offDay() && pair <= periods() && filled(punch(on)) != filled(punch(off))) {
                for (const auto& [slot, word, left] :
                     {std::tuple{on, words::late, &late}, {off, words::early, &early}})
                    if (filled(punch(slot)) && is(verdict(slot), word)) {
                        verdict(slot).reset();
                        left->touched = true;
                        ++left->gone;
                    }
                continue;
            }
            if (filled(punch(on)) && is(verdict(on), words::late)) {
                const long long at = nearest(clockMinutes(*punch(on), 4), period.from);
                const long long edge = openedAt(period.from, at);
                judge(late, on, normalOn, {period.from, at}, {edge, at},
                      edge > period.from && at - edge <= graceLate);
            }
            if (filled(punch(off)) && is(verdict(off), words::early)) {
                const long long at = nearest(clockMinutes(*punch(off), 4), period.to);
                const long long edge = closedAt(period.to, at);
                judge(early, off, normalOff, {at, period.to}, {at, edge},
                      edge < period.to && edge - at <= graceEarly);
            }
        }
        auto leave = [](const Left& left, std::optional<long long>& count, std::optional<Decimal>& minutes,
                        Decimal& working) {
            if (!left.touched) return;
            count = std::max(0LL, count.value_or(0) - left.gone);
            working = std::min(working, Decimal(left.minutes));
            minutes = working;
        };
        leave(late, out.cd, out.cdsj, cdsj);
        leave(early, out.zt, out.ztsj, ztsj);
    }

    void registration() {
        if (!reg) return;
        for (int pair = 1; pair <= periods(); ++pair) {
            // A pair without punches shows the item's times, reading as the item's or as what its period
            // was judged; a punch never reads as the item's, so that the item's times are no punches when
            // the day is judged again.
            const int on = 2 * pair - 1, off = 2 * pair;
            const bool empty = unset(out.kqsj[on - 1]) && unset(out.kqsj[off - 1]);
            for (int slot : {on, off}) {
                if (fillsTimes() && empty) out.kqsj[slot - 1] = fillTime(slot);
                if (unset(verdict(slot)))
                    verdict(slot) = !p.registrationFillsTimes || empty ? itemName
                                    : slot % 2                         ? normalOn
                                                                       : normalOff;
            }
        }

        long long ss = 0;
        if (oneDay(*reg)) {
            ss = itemStretch.length();
        } else {
            for (int period = 1; period <= periods(); ++period) ss += periodLength(period);
            // A shift without times has no periods: the registration covers its full day.
            if (shifted && (tsb[0].isEmpty() || txb[0].isEmpty())) ss = qqsj.floor().toLongLong();
        }
        if (Decimal(ss) > qqsj) ss = qqsj.floor().toLongLong();
        if (ss <= 0) return;

        // Overtime registered is overtime on any day. A day whose pairs booked rest takes the item as a day
        // off does, so that it is never both rest and leave.
        const bool overtime = itemKind == &DayOutput::jb;
        const bool dayOff = offDay() || out.xx.count > 0;
        // Leave and rest book only the working days they cover: a day off under them stays a day off.
        const bool leaveOrRest = covering && itemKind != &DayOutput::cc;
        // A day off worked is its overtime: leave or rest registered in it books nothing beside.
        if (leaveOrRest && offDay() && out.jb.time > Decimal(0)) return;
        // A 倒班 day off attended by its rotating rule is a working day to the leave.
        const bool attendedDayOff = out.cqsj > Decimal(0);
        if (!overtime && dayOff &&
            (p.restDayItem == Profile::RestDayItem::Rest || (leaveOrRest && !attendedDayOff))) {
            out.xx.count = 1;
            out.xx.time += ss;
            out.xx.word = rest;
            // A row of one period has no slots 3 and 4 to fill.
            if (periods() >= 2) {
                fill(verdict(3), rest);
                fill(verdict(4), rest);
            }
            lessAbsence(ss);
            return;
        }
        if (!itemKind) return;
        if (overtime && out.jb.count > 0) {
            // Overtime worked stays: the item adds the minutes of its own that no worked overtime covers.
            long long worked = 0;
            for (const Stretch& w : overtimeWorked) worked += overlap(w, itemStretch);
            out.jb.time += std::max(0LL, ss - worked);
            return;
        }
        if (itemKind == &DayOutput::kg && !dayOff) {
            // Absence registered on a working day adds to the absence its punches left: of its minutes, only
            // those no period booked absent holds already.
            // Nor those the pairs worked within the periods, whichever pair punched them: a registration is
            // no absence of the minutes punched. Each minute once. A day judged without its punches has no
            // minutes punched, whatever its slots hold.
            const QList<Stretch> worked = withoutPairs ? QList<Stretch>{} : workedInPeriods();
            QList<Stretch> heldBy = worked;
            for (int pair = 1; pair <= std::min(3, periods()); ++pair)
                if (absentPairs[pair - 1]) heldBy << periodStretch(pair, true);
            long long held = unionIn(itemStretch, heldBy);
            // Only the scheduled minutes it covers can be missed, where the shift has times.
            long long scheduled = 0;
            for (const PeriodAccount& a : acct.periods) scheduled += overlap({a.from, a.to}, itemStretch);
            // The rest the shift includes over noon is neither missed nor worked: it comes off what the
            // registration covers of the period, and off a pair over it, as it comes off the attendance.
            if (p.noonBreak == Profile::NoonBreak::ShiftRest && jsxx > 0 && acct.periods.size() > 0) {
                const PeriodAccount& first = acct.periods[0];
                const Stretch noon = common({12 * 60, 12 * 60 + jsxx}, {first.from, first.to});
                const Stretch covered = common(noon, itemStretch);
                scheduled -= covered.length();
                for (const Stretch& w : worked)
                    if (overNoon(w)) held -= overlap(w, covered);
            }
            // Nor the overtime the shift includes, which a full day booked without punches leaves out.
            const long long due = (qqsj - includedTime()).floor().toLongLong();
            const long long missed = std::min(acct.scheduled() > 0 ? std::min(ss, scheduled) : ss, due);
            out.kg = {1, out.kg.time + Decimal(std::max(0LL, missed - held)), itemName};
            return;
        }
        out.*itemKind = {1, Decimal(ss), itemName};
        if (dayOff) {
            bookedOnDayOff = true;
            // Booked by its name alone: the day off's rest and its words give way to the item.
            if (itemKind != &DayOutput::xx) out.xx = {};
            for (int slot = 1; slot <= 2 * periods(); ++slot)
                if (is(verdict(slot), rest)) verdict(slot) = itemName;
        }
        if (itemKind == &DayOutput::cc) {
            // A trip counts as the day's attendance: the minutes of the periods it covers that the pairs
            // did not work are attended beside theirs, never in place of them.
            long long away = 0, inPeriods = 0;
            for (const PeriodAccount& a : acct.periods) {
                const Stretch period{a.from, a.to};
                inPeriods += overlap(period, itemStretch);
                away += overlap(period, itemStretch);
                if (a.worked > 0) away -= overlap(common({*a.on, *a.off}, period), itemStretch);
            }
            // A trip of the day alone is away for its minutes outside the periods too.
            if (oneDay(*reg)) away += itemStretch.length() - inPeriods;
            // A shift without times has no periods: the trip's own minutes.
            out.cqsj += acct.scheduled() > 0 ? std::min(ss, std::max(0LL, away)) : ss;
            tripAttended = true;
        }
        // Time off takes its minutes off the absence, but for those a worked period's open minutes left out
        // already; overtime registered excuses none.
        // Nor those the pairs of a day judged by its pairs worked within their periods: punched and
        // registered, they come off the attendance as the item's, not off a period missed.
        const long long excused = p.attendance == Profile::Attendance::FullDayLessOthers
                                      ? itemAccounted + (judgedWhole ? 0 : workedUnder(itemStretch))
                                      : 0;
        if (itemKind != &DayOutput::kg && itemKind != &DayOutput::jb)
            lessAbsence(std::max(0LL, ss - excused));
    }
    /// The minutes of a stretch the pairs worked within the periods, each minute once.
    long long workedUnder(const Stretch& s) const { return unionIn(s, workedInPeriods()); }
    const QList<Stretch>& workedInPeriods() const { return workedWithin; }
    /// The further registrations of a working day book the minutes of its periods they cover that no
    /// registration before them covers, each by the words of its name, off the absence.
    void otherItems() {
        if (others.isEmpty() || !shifted || offDay()) return;
        QList<Stretch> before;
        if (covering) before << itemStretch;
        long long booked = 0;
        for (const Other& o : others) {
            long long m = 0;
            for (const PeriodAccount& a : acct.periods) {
                const Stretch c = common({a.from, a.to}, o.stretch);
                m += c.length() - unionIn(c, before);
            }
            // A shift without times has no periods: the registration's own minutes of the day, or over
            // several days its full day, as the one in force covers it.
            if (acct.scheduled() == 0) {
                const long long own = o.stretch.to <= kDay ? o.stretch.length() : qqsj.floor().toLongLong();
                m = std::max(0LL, own - unionIn(o.stretch, before));
            }
            before << o.stretch;
            // An item of no kind books nothing; the others no more than the full day leaves them, the minutes
            // booked before among the kinds already.
            const Decimal room = qqsj - out.qj.time - out.xx.time - out.tg.time - out.gs.time - out.cc.time;
            m = std::min(m, room.floor().toLongLong());
            if (!o.kind || m <= 0) continue;
            DayKind& k = out.*o.kind;
            k.count = 1;
            k.time += m;
            if (k.word.isEmpty()) k.word = o.name;
            if (o.kind == &DayOutput::cc && p.attendance == Profile::Attendance::WorkedSpans) {
                out.cqsj += m;  // a trip counts as attendance
                tripAttended = true;
            }
            booked += m;
        }
        const long long accounted =
            p.attendance == Profile::Attendance::FullDayLessOthers ? othersAccounted : 0;
        lessAbsence(std::max(0LL, booked - accounted));
    }
    void lessAbsence(long long minutes) {
        if (out.kg.time > Decimal(minutes)) {
            out.kg.time -= minutes;
        } else {
            out.kg.time = 0;
            out.kg.word.clear();
        }
    }

    /// Of a working day, the minutes of its worked periods that neither the punches, the late and early
    /// minutes, the registered item nor the slack of the shift beyond the full day account for: the
    /// punches 08:00 and 12:00 of a shift 08:00-17:00 leave four hours. `itemMinutes`: those the registered
    /// item accounts for, `othersMinutes` those the further registrations do, `absentMinutes` those of them
    /// a registered absence explains.
    long long unaccountedMinutes(long long& itemMinutes, long long& othersMinutes,
                                 long long& absentMinutes) const {
        itemMinutes = othersMinutes = absentMinutes = 0;
        if (!shifted || offDay()) return 0;
        long long scheduled = 0, open = 0;
        for (int pair = 1; pair <= periods(); ++pair) {
            const Stretch period = periodStretch(pair, true);
            scheduled += period.length();
            if (period.length() == 0 || !filled(punch(2 * pair - 1)) || !filled(punch(2 * pair))) continue;
            // The punches on whichever day lies nearest the period.
            const Stretch worked = nearestTo(pairStretch(pair), period);
            // A punch late or early within what the shift allows is on time.
            long long accounted = acct.periods[pair - 1].worked;
            // So do pairs beyond the day's swipes punched within it: out and in again over the noon break.
            for (int k = periods() + 1; k <= 3; ++k)
                if (const Stretch w = pairStretch(k); w.length() > 0)
                    accounted += overlap(nearestTo(w, period), period);
            // Against the edge of a registration over the period's start or end, or within it beside the
            // punch, where there is one.
            const long long late = worked.from - openedAt(period.from, worked.from),
                            early = closedAt(period.to, worked.to) - worked.to;
            if (accounted > 0 && late > 0 && late <= graceLate) accounted += late;
            if (accounted > 0 && early > 0 && early <= graceEarly) accounted += early;
            // Registered overtime accounts for no missing work.
            long long item = 0;
            if (reg && itemKind != &DayOutput::jb) {
                item = overlap(itemStretch, period) - workedUnder(common(itemStretch, period));
                accounted += item;
                itemMinutes += item;
                if (itemKind == &DayOutput::kg) absentMinutes += item;
            }
            // And the further registrations, for what the one in force leaves of it.
            if (!others.isEmpty()) {
                const long long all = excusedIn(period) - excusedIn(common(worked, period));
                const long long more = std::max(0LL, all - (itemExcused() ? item : 0));
                accounted += more;
                othersMinutes += more;
            }
            open += period.length() - accounted;
        }
        if (scheduled == 0 && acct.worked > 0)
            return timelessUnaccounted(itemMinutes, othersMinutes, absentMinutes);
        const long long slack = std::max(0LL, scheduled - qqsj.toLongLong());
        long long lateEarly = (cdsj + ztsj).truncated(0).toLongLong();
        // Late and early minutes beyond the punch window were missed as well: a day left at noon is early
        // and short of its afternoon, never attended whole, and work after the end makes up no morning.
        if (punchWindow > 0) {
            long long withinWindow = 0;
            for (const PeriodAccount& a : acct.periods)
                if (a.on && a.off)
                    withinWindow += std::min(a.late, punchWindow) + std::min(a.early, punchWindow);
            lateEarly = std::min(lateEarly, withinWindow);
        }
        return std::max(0LL, open - lateEarly - slack);
    }

    /// Of a working day on a shift without times, whose pairs have no periods to be judged against: the
    /// minutes of the full day that neither the pairs punched nor a registration covers beside them.
    long long timelessUnaccounted(long long& itemMinutes, long long& othersMinutes,
                                  long long& absentMinutes) const {
        long long item = 0, more = 0;
        if (reg && itemKind != &DayOutput::jb) {
            item = itemStretch.length();
            for (int k = 1; k <= 3; ++k) item -= overlap(pairStretch(k), itemStretch);
            itemMinutes = std::max(0LL, item);
            if (itemKind == &DayOutput::kg) absentMinutes = itemMinutes;
        }
        if (!others.isEmpty()) {
            more = unionIn({-kDay, 3 * kDay}, excused);
            for (int k = 1; k <= 3; ++k) more -= unionIn(pairStretch(k), excused);
            othersMinutes = more = std::max(0LL, more - (itemExcused() ? itemMinutes : 0));
        }
        return std::max(0LL, qqsj.toLongLong() - acct.worked - itemMinutes - more);
    }

    /// The absence a registered item leaves within the full day: never more than the day less the other
    /// kinds, and a period it covers is the item's, its words and, once no absence is left, the count.
    void absenceWithinTheDay() {
        absenceWithin(qqsj);
        const bool cleared = out.kg.time <= Decimal(0);
        // Where the further registrations took up the absence, the words read the first of them.
        if (!covering && cleared && !others.isEmpty())
            for (Text& v : out.kqjg)
                if (is(v, absence)) v = others.front().name;
        if (!covering) return;
        for (int pair = 1; pair <= 3; ++pair) {
            const Stretch period = periodStretch(std::min(pair, periods()), false);
            const bool covered = pair <= periods() && absentPairs[pair - 1] && period.length() > 0 &&
                                 overlap(period, itemStretch) == period.length();
            if (!cleared && !covered) continue;
            for (int slot : {2 * pair - 1, 2 * pair})
                if (is(verdict(slot), absence)) verdict(slot) = itemName;
        }
        if (cleared) out.kg = {};
    }

    // --- totals in hours ------------------------------------------------------------------------------

    void totals() {
        for (DayKind* k : {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs})
            k->time = hoursByThirds(k->time);
        for (DayKind* k : {&out.qj, &out.xx, &out.tg, &out.cc, &out.gs})
            if (k->time > qqss) k->time = qqss;
        absenceWithin(qqss);
        Decimal others = out.qj.time + out.kg.time + out.xx.time + out.tg.time + out.cc.time + out.gs.time;
        // A day nobody worked attends the full day less the other kinds and the time off the shift includes;
        // one whose punches count no minutes attends nothing.
        if (out.cqsj > Decimal(0)) {
            // The late and early minutes cost their half hours once, by the deduction where it charges them;
            // a worked full day is the full day, its minutes beyond it by halves.
            const Decimal minutes = out.cqsj + (deducts() ? lateLeftOut + earlyLeftOut : 0);
            out.cqsj = minutes >= qqsj && qqsj > Decimal(0) ? qqss + hoursByHalves(minutes - qqsj)
                                                            : hoursByHalves(minutes);
        } else
            out.cqsj = offDay() || worked || bookedOnDayOff ? Decimal(0)
                                                            : qqss - others - includedTime() / Decimal(60);
        deduct();
        if (out.cqsj.isNegative()) out.cqsj = 0;
        // A trip counted as attendance is attended whole, within the day less the overtime it includes: the
        // late and early minutes cost the hours the pairs worked, never the trip's.
        if (const Decimal trip = std::min(out.cc.time, qqss - includedTime() / Decimal(60));
            tripAttended && out.cqsj < trip)
            out.cqsj = trip;
        out.jb.time = hoursByHalves(out.jb.time + Decimal(10));  // ten minutes are granted
        // The periods worked are attended whole: on a shift whose periods run longer than the full day, the
        // absence of those missed is what the full day leaves beside them, never attendance taken away.
        if (pairwise && !offDay() && out.kg.time > Decimal(0) && out.cqsj > Decimal(0)) {
            long long inPeriods = 0;
            for (const PeriodAccount& a : acct.periods) inPeriods += a.worked;
            const Decimal attended = std::min(out.cqsj, hoursByHalves(Decimal(inPeriods)));
            const Decimal left = qqss - attended - (others - out.kg.time);
            if (out.kg.time > left) {
                others -= out.kg.time;
                out.kg.time = left.isNegative() ? Decimal(0) : left;
                others += out.kg.time;
            }
        }
        // What the day leaves to attend: the full day, less the periods booked absent, on leave or at rest
        // (a trip counted as attendance is no such kind).
        const Decimal booked = others - (tripAttended ? out.cc.time : Decimal(0));
        const Decimal room = offDay() || booked >= qqss ? qqss : qqss - booked;
        if (out.cqsj > room && lateOrEarlyWithinTheEnd()) {
            out.cqsj = room;
        } else if (out.cqsj > room) {
            // Attendance beyond it is overtime as far as it was worked outside the periods: a scheduled
            // period is never overtime, nor does work after the end make up a period missed.
            const Decimal outside = hoursByHalves(Decimal(acct.outside + 10));
            out.jb.time = std::min(out.cqsj - room, std::max(outside, out.jb.time));
            out.jb.word = holiday()            ? holidayOvertime
                          : (!pb && weekend()) ? weekendOvertime
                                               : weekdayOvertime;
            out.cqsj = room;
        } else if ((!p.shortfallOnlyWithoutIncludedOvertime || jsjb == 0 || out.cqsj <= Decimal(0)) &&
                   !offDay() && (out.cqsj > Decimal(0) || worked) && out.cqsj < qqss) {
            // A trip counted as attendance is short of nothing beside it. Punches that attend nothing
            // leave the day absent as if nobody had punched: the full time less the overtime it includes.
            const Decimal unattended = out.cqsj > Decimal(0) ? Decimal(0) : includedTime() / Decimal(60);
            const Decimal shortfall = qqss - out.cqsj - unattended -
                                      (others - out.kg.time - (tripAttended ? out.cc.time : Decimal(0)));
            out.kg.time = shortfall.isNegative() ? Decimal(0) : shortfall;
            shortfallBooked = out.kg.time > Decimal(0);
        }
        // Time off registered beside the attendance makes no more than the full day: minutes both punched
        // and registered count once, as the item's.
        const Decimal off = out.qj.time + out.xx.time + out.tg.time + out.gs.time;
        if (!timeOff.isEmpty() && !offDay() && off > Decimal(0) && out.cqsj + off > qqss)
            out.cqsj = off > qqss ? Decimal(0) : qqss - off;
        // A registered absence on a day judged without punches comes off the attendance it was given.
        if (judgedWhole && itemKind == &DayOutput::kg) {
            const Decimal room = qqss - includedTime() / Decimal(60) - off - out.kg.time;
            out.cqsj = std::min(out.cqsj, room.isNegative() ? Decimal(0) : room);
        }
    }
    /// Whether a punch of the day lies past the scheduled end of its last period.
    bool punchPastTheEnd() const {
        if (acct.periods.size() == 0) return false;
        const long long end = acct.periods[acct.periods.size() - 1].to;
        // Each punch on whichever day puts it nearest the day's periods, not its end alone: 04:58 before
        // 07:00-17:00 is that morning, not the next.
        const long long start = acct.periods[0].from;
        auto distance = [&](long long m) { return m < start ? start - m : m > end ? m - end : 0; };
        return std::any_of(out.kqsj.begin(), out.kqsj.end(), [&](const Text& t) {
            if (!filled(t)) return false;
            long long m = clockMinutes(*t, 4);
            for (long long other : {m - kDay, m + kDay})
                if (distance(other) < distance(m)) m = other;
            return m > end;
        });
    }
    /// Absence no more than the full day less the leave, rest, stoppage, trip and injury beside it.
    void absenceWithin(const Decimal& full) {
        const Decimal others = out.qj.time + out.xx.time + out.tg.time + out.cc.time + out.gs.time;
        const Decimal room = others > full ? Decimal(0) : full - others;
        if (out.kg.time > room) out.kg.time = room;
    }
    /// A kind counts once on a day exactly when it has time; only the standing judgement's hours short of
    /// the full day are absence hours without a count, as it books them.
    void countsWithHours() {
        for (DayKind* k : {&out.jb, &out.qj, &out.kg, &out.gs, &out.xx, &out.tg, &out.cc}) {
            if (k->time <= Decimal(0)) {
                *k = {};
            } else if (k != &out.kg || !shortfallBooked) {
                k->count = 1;
            }
        }
    }

    /// Whether the late and early minutes cost half hours of attendance, read while overtime is minutes.
    bool deducts() const {
        return p.deduction == Profile::Deduction::Always ||
               (p.deduction == Profile::Deduction::WithoutOvertime && out.jb.time.isZero());
    }
    /// The late (early) minutes that cost attendance: on a day judged by its pairs, those within the punch
    /// window of each period's start (end); the minutes beyond it were missed, and cost as missed minutes.
    Decimal lateDue() const { return dueWithinWindow(cdsj, &PeriodAccount::late); }
    Decimal earlyDue() const { return dueWithinWindow(ztsj, &PeriodAccount::early); }
    Decimal dueWithinWindow(const Decimal& minutes, long long PeriodAccount::*side) const {
        if (!pairwise || punchWindow <= 0) return minutes;
        long long within = 0;
        for (const PeriodAccount& a : acct.periods)
            if (a.on && a.off) within += std::min(a.*side, punchWindow);
        return std::min(minutes, Decimal(within));
    }
    /// Half an hour of attendance for every started half hour late or early, while there is attendance.
    void deduct() {
        if (!deducts()) return;
        for (const Decimal& minutes : {lateDue(), earlyDue()})
            if (out.cqsj > Decimal(0) && minutes > Decimal(0)) out.cqsj -= startedHalfHours(minutes);
    }

    /// The totals of the full day less the other kinds, in hours or in minutes.
    void fullDayTotals() {
        const bool hours = p.unit == Profile::Unit::Hours;
        const Decimal full = hours ? qqss : qqsj;
        DayKind* const others[] = {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs};
        // A day of holiday or weekend overtime attends nothing besides, even when its minutes come to no
        // hours.
        const bool dayOffWorked = (out.jb.count > 0 || out.jb.time > Decimal(0)) &&
                                  (out.jb.word == holidayOvertime || out.jb.word == weekendOvertime);
        if (hours) {
            for (DayKind* k : others) k->time = hoursByThirds(k->time);
            if (p.overtimeHours == Profile::OvertimeHours::Thirds) out.jb.time = hoursByThirds(out.jb.time);
        }
        for (DayKind* k : others)
            if (k->time > full) k->time = full;
        absenceWithin(full);
        out.cqsj = full;
        for (DayKind* k : others) out.cqsj -= k->time;
        deduct();
        // A day off worked attends nothing, whatever its overtime came to.
        if (dayOffWorked || (offDay() && worked)) out.cqsj = 0;
        const bool afterWork = p.overtimeAfterWork && out.cqsj >= full && overtimeAfterWork();
        if (hours && p.overtimeHours == Profile::OvertimeHours::HalvesWithTenMinutes)
            out.jb.time = hoursByHalves(out.jb.time + Decimal(10));
        // Minutes after work too few to make an hour's half leave no overtime day behind.
        if (afterWork && out.jb.time.isZero()) out.jb = {};
        if (out.cqsj > full) out.cqsj = full;
        if (out.cqsj.isNegative()) out.cqsj = 0;
        // An item that takes the place of a day off's rest keeps its own minutes, and a day off nobody
        // worked still attends nothing.
        if (bookedOnDayOff && !worked) out.cqsj = 0;
    }
    /// The minutes from the scheduled end of the last period of a two- or four-swipe day to its off-duty
    /// punch, when they are more than the overtime booked: a punch before the end is none. True when
    /// they were booked.
    bool overtimeAfterWork() {
        const int period = fourSwipes() ? periods() : dkcs == 2 ? 1 : 0;
        // Only a period punched on and off was worked: a lone off-duty punch past the end of a night nobody
        // began is no work after it.
        if (!shifted || period == 0 || !filled(punch(2 * period - 1)) || !filled(punch(2 * period)))
            return false;
        // The end nearest the punch, a day either way: a night left at 05:50 ends at 06:00 the same
        // morning, and an end at 00:00 is the midnight after the evening it closes. A punch up to half a
        // day before the end is before it.
        // A clock time's minutes past the end, within the day after it.
        auto pastEnd = [&](long long at) {
            const long long m = (at - ixb[period - 1]) % kDay;
            return m < 0 ? m + kDay : m;
        };
        const long long clock = clockMinutes(*punch(2 * period), 4);
        long long minutes = pastEnd(clock);
        // A period that ends before midnight is left after its end on its own day: a punch before its end
        // that day (04:59 on 07:00-17:00) is none after it.
        if (const Stretch s = periodStretch(period, true); s.length() > 0 && s.to < kDay && clock < s.to)
            return false;
        if (minutes >= kDay / 2) return false;
        // On a day judged by its pairs, a pair begun after the end was worked from its on-duty punch: 17:11
        // to 17:50 after 16:00 is 39 minutes after work, not 110. A day judged whole is attended to its end.
        if (const long long begun = pastEnd(clockMinutes(*punch(2 * period - 1), 4));
            pairwise && begun < minutes)
            minutes -= begun;
        // A punch read after midnight is no close of the evening where a later slot of the row holds a
        // later time of the day: 00:27 and 01:20 before 15:54 and 23:41 on 16:00-00:00 are that morning's.
        if (const int next = 2 * period + 1; ixb[period - 1] + minutes >= kDay && next <= 6 &&
                                             filled(punch(next)) && clockMinutes(*punch(next), 4) > clock)
            return false;
        if (Decimal(minutes) <= out.jb.time) return false;
        out.jb = {1, Decimal(minutes), weekdayOvertime};
        return true;
    }

    const Profile& p;
    const DayInput& in;
    const Lookups& lk;
    DayOutput out;

    Decimal cdsj, ztsj;
    int xq = -1;
    QString jrmc;
    bool pb = false;
    bool shifted = false;               // the day's shift was found
    bool worked = false;                // a pair of punches, or the punch of a one-swipe day, was judged
    bool wholeOvertime = false;         // a one-swipe day off worked: its whole day is overtime
    bool bookedOnDayOff = false;        // the registered item booked its minutes by its name on a day off
    bool shortfallBooked = false;       // the hours short of the full day were booked as absence hours
    bool tripAttended = false;          // a registered trip's minutes were counted as attendance
    bool punchesShort = false;          // the punches leave minutes of the worked periods unexplained
    bool rejudged = false;              // a one-swipe day judged late and early anew
    bool pairwise = false;              // the day is judged pair by pair
    bool judgedWhole = false;           // a working day judged without its pairs was given the full day
    bool withoutPairs = false;          // that day was judged without its punches (不刷卡)
    bool judgedWithoutPunches = false;  // a day, working or off, judged without its punches
    bool pairOnePunched = false;        // slots 1 and 2 hold punches
    long long itemAccounted = 0;        // minutes of worked periods the registered item accounts for
    long long lateLeftOut = 0, earlyLeftOut = 0;  // late and early minutes the attended spans left out
    std::optional<Registration> reg;              // the day's registered item, when it has a name
    QString itemName;
    DayKind DayOutput::*itemKind = nullptr;  // what the item books by its name
    Stretch itemStretch;                     // what the item covers of the day
    bool covering = false;                   // the item is a leave, rest, injury, stoppage or trip
    /// Further registrations of the day that excuse minutes, after the one in force.
    struct Other {
        QString name;
        DayKind DayOutput::*kind = nullptr;
        Stretch stretch;
    };
    QList<Other> others;
    QList<Stretch> excused;             // what every excusing registration of the day covers
    QList<Stretch> timeOff;             // of those, what the ones of a kind cover
    long long othersAccounted = 0;      // minutes of worked periods the further registrations account for
    QList<Stretch> overtimeWorked;      // the punches of the pairs booked as overtime
    std::array<bool, 3> absentPairs{};  // the pairs booked as absence
    /// What the day's pairs worked within the shift's periods, whichever pair punched it: a pair before
    /// the start leaves the period to a later pair within it.
    QList<Stretch> workedWithin;
    QString bcbh, bcmc;
    std::optional<long long> dkcs;
    bool emptyCount = false;  // the swipes came from an empty 打卡次数
    Decimal qqsj, qqss;       // full attendance in minutes and in hours
    long long jsjb = 0, jsxx = 0;
    long long graceLate = 0, graceEarly = 0;     // minutes late or early the shift allows
    long long punchWindow = 0;                   // minutes around a scheduled time a punch is taken in
    DayAccount acct;                             // the day's minutes, before any booking
    DayFrame frame;                              // the day's periods and the stretch of its punches
    QList<Stretch> breaks;                       // the breaks between the periods the last punched one holds
    std::array<long long, 3> dayOffBreaks{};     // the minutes a day off's pair was punched out for
    std::array<std::optional<int>, 6> placedAt;  // each period slot's punch on the day's clock
    QStringList strays;                          // the punches that take no period's slot
    std::array<long long, 3> pairOutside{};      // of each pair, the minutes outside the shift's periods
    std::array<QString, 5> tsb, txb;
    std::array<long long, 5> isb{}, ixb{};
};

}  // namespace

int clockMinutes(const QString& text, int minutePos) {
    return text.mid(0, 2).toInt() * 60 + text.mid(minutePos - 1, 2).toInt();
}

int weekdayOf(const QString& kqrq) {
    const QDate d(kqrq.mid(0, 4).toInt(), kqrq.mid(4, 2).toInt(), kqrq.mid(6, 2).toInt());
    return d.isValid() ? d.dayOfWeek() % 7 : -1;
}

int dayMinutes(const QString& text) {
    if (text.left(2) == u"00") return kDay + text.mid(2, 2).toInt();
    return clockMinutes(text, 3);
}

namespace profiles {

const Profile& kqjg() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqjg";
        x.saturdayOff = false;
        x.noSwipesIsNoPunch = false;
        x.includedTimeOff = true;
        x.spanStart = Profile::SpanStart::ScheduledUnlessLate;
        x.spanEnd = Profile::SpanEnd::ScheduledUnlessEarly;
        x.rotating = Profile::Rotating::FullDayLessIncluded;
        x.laterPairsAttend = false;
        x.deduction = Profile::Deduction::WithoutOvertime;
        x.shortfallOnlyWithoutIncludedOvertime = true;
        return x;
    }();
    return p;
}

const Profile& kqjgXk() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqjg_xk";
        x.gracesAttend = true;
        return x;
    }();
    return p;
}

const Profile& kqrb3() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb3";
        x.repeat = Profile::Repeat::LateGrace;
        x.laterPairsAfterWholeDay = true;
        x.noonBreak = Profile::NoonBreak::HourOnRestDays;
        x.capPeriods = true;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.wholeHoursFullDay = true;
        x.overtimeAfterWork = true;
        return x;
    }();
    return p;
}

const Profile& kqrb2() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb2";
        x.repeat = Profile::Repeat::LateGrace;
        x.shiftFallback = Profile::ShiftFallback::StaffThenRow;
        x.laterPairsAfterWholeDay = true;
        x.spanStart = Profile::SpanStart::Punch;
        x.noonBreak = Profile::NoonBreak::None;
        x.capPeriods = true;
        x.wholeLateMinutes = true;
        x.registrationFillsTimes = true;
        x.restDayItem = Profile::RestDayItem::ByName;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.wholeHoursFullDay = true;
        x.overtimeHours = Profile::OvertimeHours::Thirds;
        return x;
    }();
    return p;
}

const Profile& kqrb1() {
    static const Profile p = [] {
        // The second window's, on the row's own shift and swipes, in whole minutes of the full day.
        Profile x = kqrb2();
        x.name = "kqrb1";
        x.repeat = Profile::Repeat::TenMinutes;
        x.shiftFallback = Profile::ShiftFallback::RowOnly;
        x.swipesFromShift = false;
        x.deduction = Profile::Deduction::Never;
        x.unit = Profile::Unit::Minutes;
        x.wholeHoursFullDay = false;
        return x;
    }();
    return p;
}

}  // namespace profiles

const Profile& profileForSetting(const QString& setting) {
    return setting == u"1" ? profiles::kqjg() : profiles::kqjgXk();
}

DayOutput judgeDay(const Profile& profile, const DayInput& row, const Lookups& lookups) {
    return Day(profile, row, lookups).judge();
}

bool itemExcuses(const QString& name) { return kindExcuses(kindOfItem(name)); }

bool outsideEmployment(const Staff* staff, const QString& kqrq) {
    if (!staff) return false;
    const QString& joined = staff->jbdwsj;
    const QString& left = staff->lgsj;
    if (!joined.isEmpty() && kqrq < joined) return true;
    // A leaving date before the latest joining belongs to an earlier employment.
    const bool leftSinceJoining = !left.isEmpty() && (joined.isEmpty() || left >= joined);
    return leftSinceJoining && kqrq > left;
}

}  // namespace pelmo::kqdaily
