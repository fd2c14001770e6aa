#include "attendance/daily/rules/day_rules.h"

#include "attendance/daily/rules/words.h"

#include <QDate>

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

/// The working values of one row's judgement.
class Day {
public:
    Day(const Profile& p, const DayInput& in, const Lookups& lk) : p(p), in(in), lk(lk) {
        out.kqsj = in.kqsj;
        out.kqjg = in.kqjg;
        cdsj = in.cdsj.value_or(Decimal(0));
        ztsj = in.ztsj.value_or(Decimal(0));
        if (p.wholeLateMinutes) {
            cdsj = cdsj.truncated(0);
            ztsj = ztsj.truncated(0);
        }
    }

    DayOutput judge() {
        context();
        const bool noPunch = is(in.kqfs, noPunchMode) || (p.noSwipesIsNoPunch && dkcs == 0);
        bool wholeDay = true;
        if (noPunch)
            withoutPunches();
        else if (is(in.kqfs, QStringLiteral("上班")) || is(in.kqfs, QStringLiteral("下班")) || dkcs == 1)
            oneSwipe();
        else
            wholeDay = false;
        if (!wholeDay) firstPair();
        if (!wholeDay || p.laterPairsAfterWholeDay) {
            secondPair();
            thirdPair();
        }
        if (p.absenceCappedBeforeItem && out.kg.time > qqsj) out.kg.time = qqsj - includedTime();
        registration();
        if (p.attendance == Profile::Attendance::FullDayLessOthers)
            fullDayTotals();
        else
            totals();
        out.bcbh = bcbh;
        out.skcs = dkcs;
        out.scheduled = pb;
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
                if (p.swipesFromShift) dkcs = count(s->dkcs);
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
        if (p.swipesFromShift) dkcs = s->dkcs.toInt();
        // One reading for every window, as the shift window labels it: minutes, where up to 24 are hours.
        const Decimal full = s->qqsj.isNull() ? Decimal(480) : s->qqsj.toDecimal();
        if (full <= Decimal(kHoursUpTo)) {
            qqss = full;
            qqsj = wholeUnits(full * Decimal(60), 1);
        } else {
            qqsj = full;
            qqss = (full / Decimal(60)).rounded(1);
        }
        if (p.unit == Profile::Unit::Minutes) qqsj = qqsj.truncated(0);
        const long long shiftBy = weekdayMinutes(*s, xq);
        for (int i = 0; i < 5; ++i) {
            tsb[i] = s->tsb[i].toString();
            txb[i] = s->txb[i].toString();
            isb[i] = movedTime(dayMinutes(tsb[i]), s->szt[i], shiftBy);
            ixb[i] = movedTime(dayMinutes(txb[i]), s->xzt[i], shiftBy);
        }
    }
    static std::optional<long long> count(const Value& v) {
        return v.isNull() ? std::nullopt : std::optional<long long>(v.toInt());
    }

    // --- day tests ------------------------------------------------------------------------------

    bool holiday() const { return !jrmc.isEmpty(); }
    bool weekend() const { return xq == 0 || (p.saturdayOff && xq == 6); }
    bool named(const QString& word) const { return bcmc.contains(word); }
    bool restDay() const { return named(rest) || (!pb && weekend()); }
    bool offDay() const { return holiday() || restDay(); }
    bool fourSwipes() const { return dkcs == 4; }
    Decimal includedTime() const { return p.includedTimeOff ? Decimal(jsjb + jsxx) : Decimal(0); }

    Text& verdict(int slot) { return out.kqjg[slot - 1]; }
    const Text& punch(int slot) const { return out.kqsj[slot - 1]; }

    // --- outcomes -------------------------------------------------------------------------------

    void book(DayKind& kind, const QString& word, const Decimal& minutes, int pair) {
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
        else
            book(out.jb, weekdayOvertime, minutes, pair);
    }

    // --- days judged without their pairs ------------------------------------------------------------

    void withoutPunches() {
        if (offDay()) {
            out.xx = {1, qqsj, rest};
            verdict(1) = rest;
            verdict(2) = rest;
        } else {
            out.cqsj = qqsj - includedTime();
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
                fill(verdict(1), word);
                fill(verdict(2), word);
            } else {
                out.cqsj = minutes - includedTime();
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

    /// The counted span of a worked pair against its shift period.
    long long workedSpan(int pair) const {
        const Text& on = punch(2 * pair - 1);
        const Text& off = punch(2 * pair);
        const long long p1 = clockMinutes(*on, 4);
        const long long p2 = clockMinutes(*off, 4);
        const long long start = onPunchClock(isb[pair - 1], p1);
        const long long end = onPunchClock(ixb[pair - 1], p2);
        long long ks = start;
        switch (p.spanStart) {
            case Profile::SpanStart::ScheduledUnlessLate:
                if (cdsj > 0 && p1 > start) ks = p1;
                break;
            case Profile::SpanStart::LaterOfPunchAndScheduled:
                if (p1 > start) ks = p1;
                break;
            case Profile::SpanStart::Punch:
                ks = p1;
                break;
        }
        long long js = p2;
        if (p.spanEnd == Profile::SpanEnd::ScheduledUnlessEarly) js = (ztsj > 0 && p2 < end) ? p2 : end;
        // A pair punched wholly before its scheduled start counts nothing rather than less than nothing.
        return std::max(0LL, span(after(on, off), ks, js));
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
        return span(on > off, clockMinutes(on, 3), clockMinutes(off, 3));
    }
    /// The noon break comes off a span from before noon to one o'clock or later.
    void noonBreak(long long& minutes, long long breakMinutes) const {
        const Text& on = punch(1);
        const Text& off = punch(2);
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
        const bool restDays = xq == 0 || xq == 6 || named(rest);
        switch (p.noonBreak) {
            case Profile::NoonBreak::None:
                break;
            case Profile::NoonBreak::ShiftRest:
                if (worked || restDays) return noonBreak(minutes, jsxx);
                break;
            case Profile::NoonBreak::HourOnRestDays:
                if (restDays) return noonBreak(minutes, 60);
                break;
        }
        if (!p.capPeriods) return;
        if (fourSwipes())
            halfCap(minutes);
        else if (worked && Decimal(minutes) > qqsj)
            minutes = qqsj.truncated(0).toLongLong();
    }

    void firstPair() {
        if (filled(punch(1)) && filled(punch(2))) {
            worked = true;
            long long ss = workedSpan(1);
            adjustFirstPeriod(ss, true);
            if (holiday()) {
                book(out.jb, holidayOvertime, ss, 1);
            } else if (named(rotating)) {
                rotatingShift(ss);
            } else if (restDay()) {
                book(out.jb, weekendOvertime, ss, 1);
            } else {
                out.cqsj += ss;
                normalWords(1);
            }
            return;
        }
        long long ss = periodLength(1);
        if (filled(punch(1)) || filled(punch(2))) {
            adjustFirstPeriod(ss, false);
            if (ss > 0) charge(ss, 1);
        } else if (named(rotating)) {
            book(out.xx, rest, ss, 1);
        } else {
            charge(ss, 1);
        }
    }

    void rotatingShift(long long ss) {
        const bool nearFullDay = (Decimal(ss) - qqsj).abs() < Decimal(60) && jsjb > 0;
        if (p.rotating == Profile::Rotating::FullDayLessIncluded && nearFullDay && ss > jsjb + jsxx) {
            out.cqsj = qqsj - Decimal(jsjb + jsxx);
            book(out.jb, weekdayOvertime, jsjb, 1);
        } else if (p.rotating == Profile::Rotating::WorkedLessOvertime && nearFullDay && ss > jsjb) {
            out.cqsj = Decimal(ss - jsjb);
            book(out.jb, weekdayOvertime, jsjb, 1);
        } else {
            out.cqsj = ss;
        }
    }

    void secondPair() {
        if (filled(punch(3)) && filled(punch(4))) {
            worked = true;
            long long ss = workedSpan(2);
            if (p.capPeriods && fourSwipes()) halfCap(ss);
            if (p.laterPairsAttend) out.cqsj += ss;
            if (holiday()) {
                if (fourSwipes()) book(out.jb, holidayOvertime, ss, 2);
            } else if (restDay()) {
                if (fourSwipes()) book(out.jb, weekendOvertime, ss, 2);
            } else if (fourSwipes()) {
                if (!p.laterPairsAttend) out.cqsj += ss;
                normalWords(2);
            } else {
                book(out.jb, weekdayOvertime, ss, 2);
            }
            return;
        }
        long long ss = periodLength(2);
        if (p.capPeriods && fourSwipes()) halfCap(ss);
        const bool onePunch = filled(punch(3)) || filled(punch(4));
        if (fourSwipes() && (!onePunch || ss > 0)) charge(ss, 2);
    }

    void thirdPair() {
        if (!filled(punch(5)) || !filled(punch(6))) return;
        worked = true;
        const long long ss =
            span(after(punch(5), punch(6)), clockMinutes(*punch(5), 4), clockMinutes(*punch(6), 4));
        if (p.laterPairsAttend) out.cqsj += ss;
        if (fourSwipes()) overtimeOfDay(ss, 3);
    }

    // --- the registered item ------------------------------------------------------------------------

    void registration() {
        const std::optional<Registration> reg = lk.registration(in.rylsh, in.kqrq);
        if (!reg || reg->kqbm.isEmpty()) return;
        const QString name = lk.itemName(reg->kqbm);
        if (name.isEmpty()) return;
        for (int slot = 1; slot <= (fourSwipes() ? 4 : 2); ++slot) {
            if (unset(verdict(slot))) verdict(slot) = name;
            // The item's end stands for the on-duty punch, its start for the off-duty one.
            const QString time = (slot % 2 ? reg->zzsj : reg->qssj).toString();
            if (p.registrationFillsTimes && unset(out.kqsj[slot - 1]) && !time.isEmpty() &&
                time != u"00:00:00")
                out.kqsj[slot - 1] = time;
        }

        long long ss = 0;
        const QString first = reg->qsrq.toString();
        if (!first.isEmpty() && first == reg->zzrq.toString()) {
            ss = clockMinutes(reg->zzsj.toString(), 4) - clockMinutes(reg->qssj.toString(), 4);
        } else {
            ss = periodLength(1);
            if (fourSwipes()) ss += periodLength(2);
        }
        if (Decimal(ss) > qqsj) ss = qqsj.floor().toLongLong();
        if (ss <= 0) return;

        // Overtime registered is overtime on any day, and before the names that hold "假" or "休": a
        // registered "节假日加班" is no leave.
        const bool overtime = name.contains(u"加班");
        if (!overtime && offDay() && p.restDayItem == Profile::RestDayItem::Rest) {
            out.xx.count = 1;
            out.xx.time += ss;
            out.xx.word = rest;
            fill(verdict(3), rest);
            fill(verdict(4), rest);
            lessAbsence(ss);
            return;
        }
        struct Keyword {
            const char16_t* word;
            DayKind DayOutput::*kind;
        };
        static const Keyword keywords[] = {{u"加班", &DayOutput::jb}, {u"休", &DayOutput::xx},
                                           {u"假", &DayOutput::qj},   {u"伤", &DayOutput::gs},
                                           {u"停", &DayOutput::tg},   {u"旷", &DayOutput::kg},
                                           {u"差", &DayOutput::cc}};
        for (const Keyword& k : keywords) {
            if (!name.contains(QStringView(k.word))) continue;
            out.*k.kind = {1, Decimal(ss), name};
            bookedOnDayOff = offDay();
            if (k.kind == &DayOutput::cc) out.cqsj = ss;  // a trip counts as the day's attendance
            if (k.kind != &DayOutput::kg) lessAbsence(ss);
            return;
        }
    }
    void lessAbsence(long long minutes) {
        if (out.kg.time > Decimal(minutes)) {
            out.kg.time -= minutes;
        } else {
            out.kg.time = 0;
            out.kg.word.clear();
        }
    }

    // --- totals in hours ------------------------------------------------------------------------------

    void totals() {
        for (DayKind* k : {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs})
            k->time = hoursByThirds(k->time);
        for (DayKind* k : {&out.qj, &out.xx, &out.tg, &out.cc, &out.gs})
            if (k->time > qqss) k->time = qqss;
        const Decimal others =
            out.qj.time + out.kg.time + out.xx.time + out.tg.time + out.cc.time + out.gs.time;
        if (out.cqsj > Decimal(0))
            out.cqsj = hoursByHalves(out.cqsj);
        else
            out.cqsj = offDay() ? Decimal(0) : qqss - others;
        deduct();
        out.jb.time = hoursByHalves(out.jb.time + Decimal(10));  // ten minutes are granted
        if (out.cqsj > qqss) {
            out.jb.time = out.cqsj - qqss;
            out.jb.word = holiday()            ? holidayOvertime
                          : (!pb && weekend()) ? weekendOvertime
                                               : weekdayOvertime;
            out.cqsj = qqss;
        } else if ((!p.shortfallOnlyWithoutIncludedOvertime || jsjb == 0) && out.cqsj > Decimal(0) &&
                   out.cqsj < qqss) {
            const Decimal rest = p.shortfallOnlyWithoutIncludedOvertime
                                     ? (Decimal(jsxx) / Decimal(60)).rounded(1)
                                     : Decimal(0);
            const Decimal shortfall = qqss - out.cqsj - (others - out.kg.time) - rest;
            out.kg.time = shortfall.isNegative() ? Decimal(0) : shortfall;
        }
    }

    /// Half an hour of attendance for every started half hour late or early, while there is attendance.
    void deduct() {
        if (p.deduction == Profile::Deduction::Never) return;
        if (p.deduction == Profile::Deduction::WithoutOvertime && !out.jb.time.isZero()) return;
        for (const Decimal& minutes : {cdsj, ztsj})
            if (out.cqsj > Decimal(0) && minutes > Decimal(0)) out.cqsj -= startedHalfHours(minutes);
    }

    /// The totals of the full day less the other kinds, in hours or in minutes.
    void fullDayTotals() {
        const bool hours = p.unit == Profile::Unit::Hours;
        const Decimal full = hours ? qqss : qqsj;
        DayKind* const others[] = {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs};
        if (hours) {
            for (DayKind* k : others) k->time = hoursByThirds(k->time);
            if (p.overtimeHours == Profile::OvertimeHours::Thirds) out.jb.time = hoursByThirds(out.jb.time);
        }
        out.cqsj = full;
        for (DayKind* k : others) {
            if (k->time > full) k->time = full;
            out.cqsj -= k->time;
        }
        deduct();
        // A day of holiday or weekend overtime attends nothing besides.
        if (out.jb.time > Decimal(0) && (out.jb.word == holidayOvertime || out.jb.word == weekendOvertime))
            out.cqsj = 0;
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
        const int period = fourSwipes() ? 2 : dkcs == 2 ? 1 : 0;
        if (!shifted || period == 0 || !filled(punch(2 * period))) return false;
        // The end nearest the punch, a day either way: a night left at 05:50 ends at 06:00 the same
        // morning, and an end at 00:00 is the midnight after the evening it closes. A punch up to half a
        // day before the end is before it.
        long long minutes = (clockMinutes(*punch(2 * period), 4) - ixb[period - 1]) % kDay;
        if (minutes < 0) minutes += kDay;
        if (minutes >= kDay / 2) return false;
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
    bool shifted = false;         // the day's shift was found
    bool worked = false;          // a pair of punches, or the punch of a one-swipe day, was judged
    bool bookedOnDayOff = false;  // the registered item booked its minutes by its name on a day off
    QString bcbh, bcmc;
    std::optional<long long> dkcs;
    Decimal qqsj, qqss;  // full attendance in minutes and in hours
    long long jsjb = 0, jsxx = 0;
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
        x.noonBreak = Profile::NoonBreak::None;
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
        return x;
    }();
    return p;
}

const Profile& kqrb3() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb3";
        x.laterPairsAfterWholeDay = true;
        x.noonBreak = Profile::NoonBreak::HourOnRestDays;
        x.capPeriods = true;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.overtimeAfterWork = true;
        return x;
    }();
    return p;
}

const Profile& kqrb2() {
    static const Profile p = [] {
        Profile x;
        x.name = "kqrb2";
        x.shiftFallback = Profile::ShiftFallback::StaffThenRow;
        x.laterPairsAfterWholeDay = true;
        x.spanStart = Profile::SpanStart::Punch;
        x.noonBreak = Profile::NoonBreak::None;
        x.capPeriods = true;
        x.wholeLateMinutes = true;
        x.registrationFillsTimes = true;
        x.restDayItem = Profile::RestDayItem::ByName;
        x.absenceCappedBeforeItem = false;
        x.attendance = Profile::Attendance::FullDayLessOthers;
        x.overtimeHours = Profile::OvertimeHours::Thirds;
        return x;
    }();
    return p;
}

const Profile& kqrb2Row() {
    static const Profile p = [] {
        Profile x = kqrb2();
        x.name = "kqrb2_row";
        x.deduction = Profile::Deduction::Never;
        return x;
    }();
    return p;
}

const Profile& kqrb1() {
    static const Profile p = [] {
        // The second window's summary, on the row's own shift and swipes, in whole minutes.
        Profile x = kqrb2();
        x.name = "kqrb1";
        x.shiftFallback = Profile::ShiftFallback::RowOnly;
        x.swipesFromShift = false;
        x.deduction = Profile::Deduction::Never;
        x.unit = Profile::Unit::Minutes;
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
