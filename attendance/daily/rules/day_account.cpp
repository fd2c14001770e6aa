// The account of a day: its shift, its punches placed on its periods, and the minutes worked, late, early,
// missed and covered.

#include "attendance/daily/rules/day_judgement.h"

#include <QVarLengthArray>

namespace pelmo::kqdaily::detail {

void Day::context() {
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
    shiftFull = qqsj.truncated(0).toLongLong();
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

void Day::foldUnpunchedPeriods() {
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

Stretch Day::nearestTo(Stretch worked, const Stretch& period) const {
    for (long long by : {-kDay, kDay})
        if (overlap(worked.moved(by), period) > overlap(worked, period)) worked = worked.moved(by);
    return worked;
}

void Day::frameDay() {
    if (!shifted) return;
    const QDate day = datetext::toDate(in.kqrq);
    auto neighbour = [&](int by) { return shiftDayOf(lk, in.rylsh, datetext::date(day.addDays(by))); };
    frame = dayFrame(neighbour(-1), ShiftDay{lk.shift(bcbh), std::max(0, xq), dkcs}, neighbour(1));
}

void Day::placeRow() {
    if (!shifted) return;
    // Read before a registration's times fill the empty slots: those are no punches.
    pairOnePunched = filled(punch(1)) && filled(punch(2));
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
    // A day judged whole reads no pair: its slots stay as they are. A day off is worked by its pairs but
    // in the modes that judge it whole (不刷卡, one swipe): a shift of 0 swipes places them too.
    const bool whole = wholeDayMode() && !(offDay() && !oneSwipeMode() && !is(in.kqfs, noPunchMode));
    if (frame.count == 0 || whole) {
        frame.count = 0;
        return;
    }
    QList<int> minutes;
    for (const Held& h : held) minutes << h.minutes;
    const int repeat = p.repeat == Profile::Repeat::TenMinutes ? 10 : int(graceLate);
    const DayPlacement placed = placeDay(withAway(frame, lk, in.rylsh, in.kqrq), minutes, repeat);
    const std::array<Text, 6> times = out.kqsj, words = out.kqjg;
    // Empty stays as it was read, null or blank.
    auto emptied = [](const Text& t) { return t ? Text(QString()) : Text(); };
    bool moved = false;
    // The pairs of work after work take the slots after the periods', as far as they reach.
    afterWorkSlots = 2 * std::min(int(placed.afterWork.size()), 3 - frame.count);
    for (int n = 0; n < 6; ++n) {
        const int k = n / 2;
        std::optional<int> at;
        if (k < frame.count)
            at = n % 2 ? placed.off[k] : placed.on[k];
        else if (n < 2 * frame.count + afterWorkSlots)
            at = n % 2 ? placed.afterWork[k - frame.count].second : placed.afterWork[k - frame.count].first;
        if (at) {
            placedAt[n] = held[*at].minutes;
            const int from = held[*at].slot;
            if (from == n) continue;
            out.kqsj[n] = all[from];
            out.kqjg[n] = from < 6 ? words[from] : Text(QString());
            // A further slot whose punch a period takes is free.
            if (from >= 6) out.further[from - 6] = emptied(all[from]);
            moved = true;
        } else if (filled(times[n])) {
            // A time set aside from a period's slot leaves what its verdict counted; the word of a
            // period without its punch stays.
            out.kqsj[n] = emptied(times[n]);
            out.kqjg[n] = emptied(words[n]);
            moved = moved || n < 2 * frame.count;
        }
    }
    // A stray of slots 7..10 stays where it is; those of the period slots are shown again after them, with
    // the pairs after work the slots have no room for.
    QList<int> shown = placed.strays;
    for (qsizetype j = afterWorkSlots / 2; j < placed.afterWork.size(); ++j) {
        shown << placed.afterWork[j].first << placed.afterWork[j].second;
        afterTheSlots << Stretch{held[placed.afterWork[j].first].minutes,
                                 held[placed.afterWork[j].second].minutes};
    }
    std::sort(shown.begin(), shown.end());
    for (int i : shown)
        if (held[i].slot < 6) strays << *all[held[i].slot];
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
            for (int j = 0; j + 1 < inside.size(); j += 2)
                dayOffBreaks[k] << Stretch{inside[j], inside[j + 1]};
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

DayAccount::Judged Day::judgementOf() const {
    using J = DayAccount::Judged;
    if (!shifted) return J::NoShift;
    if (offDay()) return J::DayOff;
    if (withoutPunchesMode()) return J::WithoutPunches;
    if (oneSwipeMode()) return J::OneSwipe;
    if (frame.count == 0 || tsb[0].isEmpty() || txb[0].isEmpty()) return J::WithoutTimes;
    if (named(rotating) && !filled(punch(1)) && !filled(punch(2))) return J::Resting;
    return J::ByPairs;
}

bool Day::withoutPunchesMode() const {
    return is(in.kqfs, noPunchMode) || (p.noSwipesIsNoPunch && dkcs == 0);
}

bool Day::oneSwipeMode() const {
    return is(in.kqfs, QStringLiteral("上班")) || is(in.kqfs, QStringLiteral("下班")) || dkcs == 1;
}

bool Day::wholeDayMode() const { return withoutPunchesMode() || oneSwipeMode(); }

void Day::showStrays() {
    if (frame.count == 0) return;
    int n = 2 * frame.count + afterWorkSlots;
    for (int k = n; k < 6; ++k) {
        if (filled(out.kqsj[k])) out.kqsj[k] = QString();
        if (out.kqjg[k] && !out.kqjg[k]->isEmpty()) out.kqjg[k] = QString();
    }
    // In time order in the free slots up to slot 10, as the imports show them.
    for (const QString& t : std::as_const(strays)) {
        while (n >= 6 && n < 10 && filled(out.further[n - 6])) ++n;
        if (n >= 10) break;
        if (n < 6) {
            out.kqsj[n] = t;
            if (!out.kqjg[n]) out.kqjg[n] = QString();
        } else {
            out.further[n - 6] = t;
        }
        ++n;
    }
}

void Day::accountDay() {
    acct.shifted = shifted;
    acct.dayOff = offDay();
    restStretch = shifted ? placeRest() : Stretch{};
    const int n = shifted ? periods() : 0;
    for (int k = 1; k <= n; ++k) {
        PeriodAccount a;
        const Stretch s = periodStretch(k, true);
        a.from = s.from;
        a.to = s.to;
        const Text& on = punch(2 * k - 1);
        const Text& off = punch(2 * k);
        if (judgedAs(DayAccount::Judged::WithoutPunches)) {
            // Its punches are no minutes worked: the periods are attended whole.
        } else if (k <= frame.count) {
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
        // Against the edge of a registration over the period's start or end, or within it beside the
        // punch, where one is: the minutes beyond it were missed.
        a.opens = a.on ? openedAt(s.from, *a.on) : s.from;
        a.closes = a.off ? closedAt(s.to, *a.off) : s.to;
        classifyMinutes(a, k);
        acct.periods.append(a);
    }
    // The shift's day from its first start to its last end: a pair over the breaks between its periods
    // works nothing outside them, nor does one begun before the start.
    const Stretch day =
        frame.count > 0 ? Stretch{frame.periods[0].from, frame.periods[frame.count - 1].to} : Stretch{};
    // A day the placement left as its slots hold it (one judged whole): the breaks between the shift's
    // periods, each period after the one before.
    QList<Stretch> shiftBreaks;
    if (frame.count == 0 && shifted) {
        Stretch before;
        for (int k = 1; k <= 5; ++k) {
            Stretch s = periodStretch(k, true);
            if (s.length() == 0) continue;
            if (before.length() > 0 && s.to <= before.to) s = s.moved(kDay);
            if (before.length() > 0 && s.from > before.to) shiftBreaks << Stretch{before.to, s.from};
            before = s;
        }
    }
    // What the pairs held past the last period's end, each minute once: pairs of slots a day judged whole
    // keeps as they are may run over one another.
    QList<Stretch> pastTheEnd;
    const long long lastEnd = acct.periods.size() > 0 ? acct.periods[acct.periods.size() - 1].to : 0;
    auto heldBefore = [&](const Stretch& near, long long end) {
        const Stretch past = common(near, {end, std::max(end, near.to)});
        const long long again = unionIn(past, pastTheEnd);
        pastTheEnd << past;
        return again;
    };
    for (int k = 1; k <= 3; ++k) {
        const Stretch w = pairStretch(k);
        if (w.length() == 0) continue;
        acct.worked += w.length();
        if (day.length() > 0) {
            // Overtime is worked after the end: a punch before a period's start is no work outside it.
            const Stretch near = nearestTo(w, day);
            acct.pairsOutside[k - 1] =
                std::max(0LL, near.to - std::max(near.from, day.to) - heldBefore(near, day.to));
            acct.outside += acct.pairsOutside[k - 1];
            for (const PeriodAccount& a : acct.periods) {
                const Stretch period{a.from, a.to};
                const Stretch within = common(nearestTo(w, period), period);
                if (within.length() > 0) workedWithin << within;
            }
            continue;
        }
        long long inside = withinLaterPeriods(w), before = 0;
        for (const PeriodAccount& a : acct.periods) {
            const Stretch period{a.from, a.to};
            const Stretch near = nearestTo(w, period), within = common(near, period);
            inside += within.length();
            if (within.length() > 0) workedWithin << within;
            // What it worked before the first start is no work outside the periods.
            if (&a == acct.periods.begin() && period.length() > 0)
                before = overlap(near, {near.from, period.from});
        }
        // Nor do its minutes in a break, whether it runs over the break whole or begins or ends inside it:
        // the time out between the periods is rest, no work outside them. A break inside a punched period
        // (a lunch-break shift of two swipes) is among that period's minutes already.
        long long overBreaks = 0;
        for (const Stretch& b : std::as_const(shiftBreaks))
            if (std::none_of(acct.periods.begin(), acct.periods.end(), [&b](const PeriodAccount& a) {
                    return overlap(b, {a.from, a.to}) > 0;
                }))
                overBreaks += overlap(nearestTo(w, b), b);
        const Stretch whole = acct.periods.size() > 0 ? Stretch{acct.periods[0].from, lastEnd} : Stretch{};
        const long long again = whole.length() > 0 ? heldBefore(nearestTo(w, whole), lastEnd) : 0;
        acct.pairsOutside[k - 1] = std::max(0LL, w.length() - inside - before - overBreaks - again);
        acct.outside += acct.pairsOutside[k - 1];
    }
    // The pairs after work beyond the slots are worked outside the periods too.
    for (const Stretch& w : std::as_const(afterTheSlots)) {
        acct.worked += w.length();
        acct.outside += w.length();
        acct.afterTheSlots += w.length();
    }
}

long long Day::withinLaterPeriods(const Stretch& w) const {
    long long m = 0;
    for (int k = periods() + 1; k <= 5; ++k) {
        const Stretch s = periodStretch(k, true);
        if (s.length() > 0) m += overlap(nearestTo(w, s), s);
    }
    return m;
}

bool Day::movedToday() const {
    for (int i = 0; i < 5; ++i)
        if ((!tsb[i].isEmpty() && isb[i] != dayMinutes(tsb[i])) ||
            (!txb[i].isEmpty() && ixb[i] != dayMinutes(txb[i])))
            return true;
    return false;
}

bool Day::saturdayRests() const {
    const Staff* st = lk.staff(in.rylsh);
    return (st && st->zlxx.toString().trimmed() == rest) || !lk.saturdaysWorked();
}

int Day::periods() const {
    if (dkcs >= 6 && !tsb[2].isEmpty() && !txb[2].isEmpty()) return 3;
    return dkcs >= 4 ? 2 : 1;
}

long long Day::periodLength(int period) const {
    return period <= acct.periods.size() ? acct.periods[period - 1].length() : 0;
}

Stretch Day::pairStretch(int pair) const {
    const Text& on = punch(2 * pair - 1);
    const Text& off = punch(2 * pair);
    if (!filled(on) || !filled(off)) return {};
    // A pair as the placement read it, on the day's clock: a night's close the next morning.
    if (placedAt[2 * pair - 2] && placedAt[2 * pair - 1] &&
        *placedAt[2 * pair - 1] >= *placedAt[2 * pair - 2])
        return {*placedAt[2 * pair - 2], *placedAt[2 * pair - 1]};
    const long long a = clockMinutes(*on, 4);
    const long long b = clockMinutes(*off, 4);
    return {a, after(on, off) ? b + kDay : b};
}

Stretch Day::periodStretch(int period, bool moved) const {
    if (tsb[period - 1].isEmpty() || txb[period - 1].isEmpty()) return {};
    long long from = moved ? isb[period - 1] : clockMinutes(tsb[period - 1], 3);
    long long to = moved ? ixb[period - 1] : clockMinutes(txb[period - 1], 3);
    if (to <= from) to += kDay;
    return {from, to};
}

void Day::readRegistration() {
    // A registration whose item has no name books nothing and stops none of the others.
    QList<Registration> all = lk.registrations(in.rylsh, in.kqrq);
    all.removeIf([&](const Registration& r) { return r.kqbm.isEmpty() || lk.itemName(r.kqbm).isEmpty(); });
    if (all.isEmpty()) return;
    // In force is the one that starts last on the day's clock: a night's 05:00 of the day alone after its
    // 22:00; of two that start alike, the one the lookups give first.
    if (all.size() > 1) {
        const QDate day = datetext::toDate(in.kqrq);
        auto start = [&](const Registration& r) {
            if (oneDay(r)) return stretchOf(r, kindOfItem(lk.itemName(r.kqbm))).from;
            return day.daysTo(datetext::toDate(r.qsrq.toString())) * kDay +
                   clockMinutes(r.qssj.toString(), 4);
        };
        std::stable_sort(all.begin(), all.end(),
                         [&](const Registration& a, const Registration& b) { return start(a) > start(b); });
    }
    itemName = lk.itemName(all.front().kqbm);
    reg = all.front();
    itemKind = kindOfItem(itemName);
    itemStretch = stretchOf(*reg, itemKind);
    covering = itemKind && excuses(itemKind) && itemStretch.length() > 0;
    if (excuses(itemKind) && itemStretch.length() > 0) excused << itemStretch;
    if (covering) timeOff << itemStretch;
    // Further registrations of the day excuse the minutes they cover too, and book those no other
    // covers.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (const QString name = lk.itemName(all[i].kqbm); kindOfItem(name) == &DayOutput::jb)
            overtimeItems.append({name, stretchOf(all[i], &DayOutput::jb), oneDay(all[i]), i == 0});
    // A further 旷工 covers what it covers as absent, in its order among the others where it is of the day
    // alone; of several days, after them all, only the minutes that would be missed. It is no edge of a
    // period.
    QList<Covering> further, furtherAbsence;
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString name = lk.itemName(all[i].kqbm);
        DayKind DayOutput::*kind = name.isEmpty() ? nullptr : kindOfItem(name);
        const Stretch st = stretchOf(all[i], kind);
        if (kind == &DayOutput::kg && st.length() > 0)
            (oneDay(all[i]) ? further : furtherAbsence)
                .append({name, kind, st, oneDay(all[i]), false, oneDay(all[i])});
        if (name.isEmpty() || !excuses(kind) || st.length() == 0) continue;
        others.append({name, kind, st, oneDay(all[i])});
        further.append({name, kind, st, true, false, oneDay(all[i])});
        excused << st;
        if (kind) timeOff << st;
    }
    // What the minute account classes as covered, the registration in force first: every item but
    // overtime, a registered absence of the day alone over punched minutes too.
    if (itemStretch.length() > 0 && itemKind != &DayOutput::jb)
        coverage.append({itemName, itemKind, itemStretch, itemKind != &DayOutput::kg || oneDay(*reg), true,
                         oneDay(*reg)});
    coverage << further << furtherAbsence;
    if (!fillsTimes()) return;
    // The item's start and end fill the first and the last pair without punches, each once. Judged again,
    // they are the item's where they stand so, in slots of the words of slots without punches (on a day
    // judged whole, of its own words), the rest of their pairs empty, or both in one pair.
    const bool whole = wholeDayWords();
    // The words of overtime worked are a pair's, whatever item shares them.
    auto overtimeWord = [&](int slot) {
        const Text& word = verdict(slot);
        return is(word, holidayOvertime) || is(word, weekendOvertime) || is(word, weekdayOvertime);
    };
    // A later pair of a one-swipe day holds the first pair's words where it was punched: only a day judged
    // without its punches shows the item's end in a later pair under them.
    auto itemTime = [&](int slot) {
        return is(out.kqsj[slot - 1], fillTime(slot)) &&
               ((unpunchedWord(verdict(slot)) && !overtimeWord(slot)) ||
                (whole && (slot <= 2 || (withoutPunchesMode() && wholeDayWordsOf(slot)))));
    };
    // Both in one pair, as rows written before held them in every pair without punches.
    for (int pair = 1; pair <= periods(); ++pair)
        if (itemTime(2 * pair - 1) && itemTime(2 * pair)) {
            out.kqsj[2 * pair - 2] = out.kqsj[2 * pair - 1] = QString();
            itemTimesRead[pair - 1] = true;
        }
    int first = 0, last = 0;
    for (int pair = 1; pair <= periods(); ++pair) {
        const int on = 2 * pair - 1, off = 2 * pair;
        if (!first && itemTime(on) && (!filled(out.kqsj[off - 1]) || itemTime(off))) first = pair;
        if (first && itemTime(off) && (pair == first || !filled(out.kqsj[on - 1]))) last = pair;
    }
    if (first && last) {
        out.kqsj[2 * first - 2] = QString();
        out.kqsj[2 * last - 1] = QString();
        itemTimesRead[first - 1] = itemTimesRead[last - 1] = true;
    }
    // A day off of the mode 不刷卡 reads 休息 in every slot, punched or not: its words tell no item's time
    // from a punch beside it.
    if (offDay() && is(in.kqfs, noPunchMode)) return;
    // A punch a later summary placed beside the item's time leaves that time the item's alone: the night's
    // 06:00 close beside the 22:00 an unpunched holiday was given is a lone punch. The words of overtime
    // worked are a pair's, whatever item shares them.
    for (int pair = 1; pair <= periods(); ++pair) {
        if (pair == 1 && whole) continue;
        // 旷工 beside a punch is a punch's word too: one beyond its punch window.
        auto beside = [&](int slot) {
            const Text& word = verdict(slot);
            return is(out.kqsj[slot - 1], fillTime(slot)) && unpunchedWord(word) && !is(word, absence) &&
                   !overtimeWord(slot);
        };
        for (int slot : {2 * pair - 1, 2 * pair}) {
            const int other = slot % 2 ? slot + 1 : slot - 1;
            if (beside(slot) && filled(out.kqsj[other - 1]) && !beside(other)) out.kqsj[slot - 1] = QString();
        }
    }
}

bool Day::wholeDayWordsOf(int slot) const {
    // The later pairs of a day judged whole take the words of its first.
    return slot > 2 && out.kqjg[slot % 2 ? 0 : 1] == out.kqjg[slot - 1];
}

bool Day::wholeDayWords() const {
    const Text& on = out.kqjg[0];
    const Text& off = out.kqjg[1];
    const bool normal = is(on, normalOn) && is(off, normalOff);
    if (withoutPunchesMode()) return normal && !offDay();
    // A punch of its second pair makes a one-swipe day punched; of a day of one period, a punch in slot 3
    // or 4 is a stray, and its first pair holds the day's own punches.
    if (!oneSwipeMode() || !fourSwipes() || (!filled(punch(3)) && !filled(punch(4)))) return false;
    const QString& overtime = holiday() ? holidayOvertime : weekendOvertime;
    return normal || (is(on, overtime) && is(off, overtime));
}

Stretch Day::stretchOf(const Registration& r, DayKind DayOutput::*kind) const {
    if (oneDay(r)) {
        // On the day's clock as its punches are: past midnight on a night.
        const long long from = clockMinutes(r.qssj.toString(), 4), to = clockMinutes(r.zzsj.toString(), 4);
        if (!shifted || frame.count == 0) return {from, to};
        // A time the day's periods reach after its midnight is that night's, whatever the days beside it
        // (00:00 after a period ending at 00:00 is its end); a time they do not reach stays on the row's own
        // day (00:30 after a period ending at 00:00).
        const int lastEnd = frame.periods[frame.count - 1].to;
        auto onClock = [&](long long t) { return t + kDay <= lastEnd ? t + kDay : t; };
        // It lasts from its start to its end, the next morning where its end lies before its start.
        const long long at = onClock(from);
        const long long lasts = to >= from ? to - from : to - from + kDay;
        return {at, at + lasts};
    }
    Stretch s{0, 2 * kDay};
    // A shift without times has nothing a time of the registration could cut: its whole day. A trip and a
    // registered absence cover their days whole.
    const bool timeOffKind =
        kind == &DayOutput::qj || kind == &DayOutput::xx || kind == &DayOutput::gs || kind == &DayOutput::tg;
    if (!timeOffKind || tsb[0].isEmpty() || txb[0].isEmpty()) return s;
    auto timed = [](const Value& t) {
        const QString x = t.toString();
        return !x.trimmed().isEmpty() && x != u"00:00:00";
    };
    if (r.qsrq.toString() == in.kqrq && timed(r.qssj)) s.from = clockMinutes(r.qssj.toString(), 4);
    if (r.zzrq.toString() == in.kqrq && timed(r.zzsj))
        s.to = std::max<long long>(s.from, clockMinutes(r.zzsj.toString(), 4));
    return s;
}

bool Day::oneDay(const Registration& r) {
    const QString first = r.qsrq.toString();
    return !first.isEmpty() && first == r.zzrq.toString();
}

long long Day::openedAt(long long from, long long at) const {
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
    return from;
}

long long Day::closedAt(long long to, long long at) const {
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
    return to;
}

Stretch Day::placeRest() const {
    if (jsxx <= 0 || !breaks.isEmpty()) return {};
    int timed = 0;
    Stretch s;
    for (int k = 1; k <= periods(); ++k)
        if (const Stretch x = periodStretch(k, true); x.length() > 0) {
            ++timed;
            s = x;
        }
    if (timed != 1) return {};
    // Only as far as the period runs longer than the regular day and the included overtime: a night whose
    // period is its full day holds no rest in it.
    const long long room = s.length() - (overtimeOnTop() ? jsjb : 0) - regularMinutes();
    const long long rest = std::min<long long>(jsxx, std::max(0LL, room));
    if (rest <= 0) return {};
    if (s.from <= 12 * 60 && 12 * 60 + rest <= s.to) return {12 * 60, 12 * 60 + rest};
    const long long from = s.from + (s.length() - rest) / 2;
    return {from, from + rest};
}

void Day::regularDay() {
    fullTime = qqsj;
    if (!overtimeOnTop()) return;
    qqsj = Decimal(dueMinutes());
    qqss = p.wholeHoursFullDay ? wholeUnits(qqsj, 60) : (qqsj / Decimal(60)).rounded(1);
}

long long Day::regularMinutes(long long full) const {
    if (!overtimeOnTop()) return full;
    long long scheduled = 0;
    for (int k = 1; k <= periods(); ++k) scheduled += periodStretch(k, true).length();
    for (const Stretch& b : breaks) scheduled -= b.length();
    // The full time holds the included overtime where it is no shorter than the periods less the rest.
    return full >= scheduled - jsxx ? full - jsjb : full;
}

long long Day::dueMinutes(long long full) const {
    long long periodsHold = 0;
    for (const PeriodAccount& a : acct.periods) periodsHold += a.length() - a.rest - a.included;
    const long long regular = regularMinutes(full);
    return acct.periods.size() > 0 && acct.scheduled() > 0 ? std::min(regular, periodsHold) : regular;
}

void Day::classifyMinutes(PeriodAccount& a, int k) {
    const Stretch s{a.from, a.to};
    const long long n = s.length();
    if (n <= 0) return;
    enum : unsigned char { Off, Open, Rest, Included, Covered, Worked, Graced, Late, Early, Missed };
    QVarLengthArray<unsigned char, 1536> c(n);
    QVarLengthArray<signed char, 1536> who(n);
    std::fill(c.begin(), c.end(), Open);
    std::fill(who.begin(), who.end(), -1);
    auto each = [&](const Stretch& w, auto&& f) {
        for (long long m = std::max(w.from, s.from); m < std::min(w.to, s.to); ++m) f(m - s.from);
    };
    if (a.breaks > 0)
        for (const Stretch& b : breaks) each(b, [&](long long i) { c[i] = Off; });
    each(includedRest(), [&](long long i) {
        if (c[i] == Open) c[i] = Rest;
    });
    // The included overtime of a 倒班 shift: the last minutes of its last period.
    if (overtimeOnTop() && k == periods()) {
        long long left = jsjb;
        for (long long i = n - 1; i >= 0 && left > 0; --i)
            if (c[i] == Open) {
                c[i] = Included;
                --left;
                includedStretch = {s.from + i, s.to};
            }
    }
    const bool pair = a.on && a.off && *a.off > *a.on && *a.off > s.from && *a.on < s.to;
    const Stretch punched = pair ? Stretch{*a.on, *a.off} : Stretch{};
    const bool restsFirstPeriod = k == 1 && judgedAs(DayAccount::Judged::Resting);
    // A 倒班 shift's regular day ends where its included overtime begins: a punch before it is judged
    // against that end, one inside it leaves none of the regular day.
    if (pair && overtimeOnTop() && k == periods() && includedStretch.length() > 0 &&
        a.closes > includedStretch.from)
        a.closes = std::max(*a.off, includedStretch.from);
    // The minutes between an edge and a punch within the shift's grace of it count from or to the edge.
    Stretch lateGrace, earlyGrace;
    if (pair && !acct.dayOff) {
        const Stretch before{a.opens, *a.on}, after{*a.off, a.closes};
        const Stretch rest = includedRest();
        if (before.length() > 0 && before.length() - overlap(before, rest) <= graceLate) lateGrace = before;
        if (after.length() > 0 && after.length() - overlap(after, rest) <= graceEarly) earlyGrace = after;
    }
    auto worked = [&](long long i) {
        const long long m = s.from + i;
        return (m >= punched.from && m < punched.to) || (m >= lateGrace.from && m < lateGrace.to) ||
               (m >= earlyGrace.from && m < earlyGrace.to);
    };
    auto cover = [&](bool missedOnly) {
        for (qsizetype r = 0; r < coverage.size(); ++r) {
            if (coverage[r].coversWorked == missedOnly) continue;
            each(coverage[r].stretch, [&](long long i) {
                if (c[i] != Open) return;
                c[i] = Covered;
                who[i] = static_cast<signed char>(std::min<qsizetype>(r, 127));
            });
        }
    };
    cover(false);
    for (long long i = 0; i < n; ++i) {
        if (!worked(i)) continue;
        if (c[i] == Included) ++a.includedWorked;
        if (c[i] != Open) continue;
        const long long m = s.from + i;
        c[i] = m >= punched.from && m < punched.to ? Worked : Graced;
    }
    // Late and early: beyond the grace, within the punch window of the edge, the rest between them aside.
    auto beyond = [&](const Stretch& gap, long long grace) {
        const long long m = gap.length() - overlap(gap, includedRest());
        return m > grace && (punchWindow <= 0 || m <= punchWindow);
    };
    if (pair && !acct.dayOff) {
        if (beyond({a.opens, *a.on}, graceLate))
            each({a.opens, *a.on}, [&](long long i) {
                if (c[i] == Open) c[i] = Late;
            });
        if (beyond({*a.off, a.closes}, graceEarly))
            each({*a.off, a.closes}, [&](long long i) {
                if (c[i] == Open) c[i] = Early;
            });
    }
    // A 旷工 over several days covers only minutes missed.
    cover(true);
    // A day judged without its punches attends what nothing else takes.
    const bool whole = judgedAs(DayAccount::Judged::WithoutPunches);
    const int p = k - 1;
    for (long long i = 0; i < n; ++i) {
        if (c[i] == Open) c[i] = whole ? Worked : Missed;
        const long long m = s.from + i;
        // Between the edge and the punch judged against it.
        const bool before = pair ? m < *a.on : false, after = pair ? m >= *a.off : false;
        const bool beforeEdge = before && m >= a.opens, afterEdge = after && m < a.closes;
        switch (c[i]) {
            case Rest:
                ++a.rest;
                break;
            case Included:
                ++a.included;
                break;
            case Covered: {
                ++a.covered;
                const int r = who[i];
                ++(r == 0 && coverage[0].inForce ? a.item : a.others);
                while (coveredBy.size() <= r) coveredBy << 0;
                // The first period of a 倒班 day that rests books its registrations as a day off does.
                if (restsFirstPeriod) break;
                ++coveredBy[r];
                if (p < 3 && coveredFirst[p] < 0) coveredFirst[p] = r;
                if (p < 3 && beforeEdge && coveredBefore[p]++ == 0) coveredBeforeBy[p] = r;
                if (p < 3 && afterEdge && coveredAfter[p]++ == 0) coveredAfterBy[p] = r;
                break;
            }
            case Worked:
                ++a.worked;
                break;
            case Graced:
                ++a.worked;
                ++a.graced;
                break;
            case Late:
                ++a.late;
                break;
            case Early:
                ++a.early;
                break;
            case Missed:
                ++a.missed;
                if (p < 3 && beforeEdge) ++missedBefore[p];
                if (p < 3 && afterEdge) ++missedAfter[p];
                break;
            default:
                break;
        }
    }
}

long long Day::unionIn(const Stretch& s, const QList<Stretch>& list) {
    QList<Stretch> parts;
    for (const Stretch& e : list)
        if (const Stretch c = common(s, e); c.length() > 0) parts << c;
    std::sort(parts.begin(), parts.end(), [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    long long m = 0, reached = LLONG_MIN;
    for (const Stretch& c : parts) {
        const long long from = std::max(c.from, reached);
        if (c.to > from) m += c.to - from;
        reached = std::max(reached, c.to);
    }
    return m;
}

bool Day::unpunchedWord(const Text& word) const {
    return is(word, itemName) || is(word, absence) || is(word, rest) || is(word, trip) ||
           is(word, stoppage) ||
           std::any_of(others.begin(), others.end(), [&](const Other& o) { return is(word, o.name); });
}

bool Day::fillsTimes() const {
    return p.registrationFillsTimes && reg && oneDay(*reg) && !reg->qssj.toString().isEmpty() &&
           !reg->zzsj.toString().isEmpty() && reg->qssj.toString() != u"00:00:00" &&
           reg->zzsj.toString() != u"00:00:00";
}

bool Day::punchPastTheEnd() const {
    if (acct.periods.size() == 0) return false;
    // The last period's closing as placed, or a pair of work after work.
    const PeriodAccount& last = acct.periods[acct.periods.size() - 1];
    if (frame.count > 0)
        return (last.off && *last.off > last.to) || afterWorkSlots > 0 || !afterTheSlots.isEmpty();
    // A day without placement keeps its slots in time order: any of them.
    const long long end = last.to;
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

}  // namespace pelmo::kqdaily::detail
