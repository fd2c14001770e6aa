// The booking of a day: each kind from the account and the window's profile.

#include "attendance/daily/rules/day_judgement.h"

namespace pelmo::kqdaily::detail {

DayOutput Day::judge() {
    context();
    frameDay();
    readRegistration();
    placeRow();
    acct.judged = judgementOf();
    accountDay();
    regularDay();
    if (offDay() && !wholeDayMode()) notLateOnADayOff();
    // A day off worked is judged by its pairs, whatever its mode or swipes: its minutes are overtime.
    const bool noPunch = withoutPunchesMode() && !(offDay() && acct.worked > 0);
    // So is a one-swipe day off whose one-swipe slots 1 to 4 hold no punch: its whole day's rest would
    // hold the period of a later pair worked, which is its overtime.
    const bool oneSwipeSlots = std::any_of(out.kqsj.begin(), out.kqsj.begin() + 4, filled);
    const bool oneSwipeDay = !noPunch && oneSwipeMode() && !(offDay() && acct.worked > 0 && !oneSwipeSlots);
    // A one-swipe day of several periods is late or early by its periods' punches too: the imports judge
    // its later slots by rules of their own. So is one on a day the weekday minutes move: the imports
    // judge it against the times as the shift writes them.
    rejudged = oneSwipeDay && (fourSwipes() || movedToday());
    pairwise = !noPunch && !oneSwipeDay;
    if (judgedByAccount()) {
        bookByAccount();
        return finished();
    }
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
    if (out.kg.time > qqsj) out.kg.time = qqsj;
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
    return finished();
}

DayOutput Day::finished() {
    countsWithHours();
    showStrays();
    out.bcbh = bcbh;
    // An empty count is no count: the row keeps it empty, whatever the judgement read it as.
    out.skcs = emptyCount ? std::nullopt : dkcs;
    out.scheduled = pb;
    out.account = acct;
    return out;
}

void Day::book(DayKind& kind, const QString& word, const Decimal& minutes, int pair) {
    if (&kind == &out.jb) overtimeWorked << pairStretch(pair);
    if (&kind == &out.kg) absentPairs[pair - 1] = true;
    kind.count = 1;
    kind.time += minutes;
    kind.word = word;
    fill(verdict(2 * pair - 1), word);
    fill(verdict(2 * pair), word);
}

void Day::normalWords(int pair) {
    fill(verdict(2 * pair - 1), normalOn);
    fill(verdict(2 * pair), normalOff);
}

void Day::charge(long long minutes, int pair) {
    if (offDay())
        book(out.xx, rest, minutes, pair);
    else if (named(trip))
        book(out.cc, trip, minutes, pair);
    else if (named(stoppage))
        book(out.tg, stoppage, minutes, pair);
    else
        book(out.kg, absence, minutes, pair);
}

void Day::overtimeOfDay(long long minutes, int pair) {
    if (holiday())
        book(out.jb, holidayOvertime, minutes, pair);
    else if (restDay())
        book(out.jb, weekendOvertime, minutes, pair);
    else if (!lateOrEarlyWithinTheEnd())
        book(out.jb, weekdayOvertime, minutes, pair);
}

void Day::notLateOnADayOff() {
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

void Day::withoutPunches() {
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
        out.cqsj = qqsj;
        judgedWhole = withoutPairs = true;
        verdict(1) = normalOn;
        verdict(2) = normalOff;
    }
}

void Day::oneSwipe() {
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
            out.cqsj = minutes;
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
        out.kg.time = qqsj;
    }
}

long long Day::dayOffUnworked(int pair, const Stretch& w) const {
    if (!offDay() || pair < 1 || pair > 3) return 0;
    QList<Stretch> out = dayOffBreaks[pair - 1];
    if (out.isEmpty()) {
        for (const Stretch& b : breaks)
            if (w.from <= b.from && w.to >= b.to) out << b;
        if (const Stretch rest = includedRest(); rest.length() > 0 && w.from <= rest.from && w.to >= rest.to)
            out << rest;
    }
    out << dayOffAway;
    return unionIn(w, out);
}

Day::Counted Day::workedSpan(int pair) const {
    const PeriodAccount* a = pair <= acct.periods.size() ? &acct.periods[pair - 1] : nullptr;
    // A pair without a period of its own counts what it punched; on a working day without periods, but
    // what a registration of a kind covers of it, which is the item's.
    if (!a || !a->on || !a->off || a->to <= a->from || *a->off < *a->on) {
        const Stretch w = pairStretch(pair);
        const long long away =
            offDay() || acct.scheduled() > 0 ? dayOffUnworked(pair, w) : unionIn(w, timeOff);
        return {std::max(0LL, w.length() - away), 0, 0};
    }
    const long long p1 = *a->on, p2 = *a->off, start = a->from, end = a->to;
    // All worked time of a day off is its overtime: the pair counts what it punched, but what it was not
    // worked of.
    if (offDay()) return {std::max(0LL, p2 - p1 - dayOffUnworked(pair, {p1, p2})), 0, 0};
    // From the later of the punch and the start to the earlier of the punch and the end; a punch within
    // the grace of its edge (the period's, or a registration's over it) counts from or to the edge.
    long long ks = std::max(p1, start), js = p2;
    if (ks > a->opens && ks - a->opens <= graceLate) ks = a->opens;
    if (js < a->closes && a->closes - js <= graceEarly) js = a->closes;
    if (punchesShort) {
        ks = std::max(p1, start);
        js = std::min(p2, end);
    }
    // A pair closed before its period began works none of it, however a pair on time is counted.
    if (p2 <= start) js = ks = start;
    // A first pair of a working day of four swipes ends with its own period: the break after it is no
    // work, and the second period is judged by its own pair.
    if (pair == 1 && fourSwipes() && !tsb[1].isEmpty()) js = std::min(js, end);
    // Late and early minutes left out of the period, no more than the day has of them beyond the pairs
    // before.
    auto leftOut = [](long long gap, const Decimal& day, long long before) {
        return std::max(0LL, std::min(gap, (day - Decimal(before)).truncated(0).toLongLong()));
    };
    // A pair punched wholly before its scheduled start counts nothing rather than less than nothing.
    const long long worked = js - ks - (pair == periods() ? inBreaks({ks, js}) : 0);
    return {std::max(0LL, worked), leftOut(ks - start, lateDue(), lateLeftOut),
            leftOut(end - js, earlyDue(), earlyLeftOut)};
}

void Day::attend(const Counted& c) {
    lateLeftOut += std::max(0LL, c.late);
    earlyLeftOut += std::max(0LL, c.early);
}

void Day::firstPair() {
    if (filled(punch(1)) && filled(punch(2)) && closedBeforeTheStart()) {
        // A pair closed before its period began attends none of it: the period is missed.
        worked = true;
        const long long missed = unrested(1);
        if (missed > 0) charge(missed, 1);
        return;
    }
    if (filled(punch(1)) && filled(punch(2))) {
        worked = true;
        const Counted counted = workedSpan(1);
        const long long ss = counted.minutes;
        if (holiday()) {
            book(out.jb, holidayOvertime, ss, 1);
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
    // A lone punch on a shift without times has no period to attend: the day stays unpunched. Nor does one
    // of a day off no pair worked: the day rests as if nobody had punched.
    const bool timeless = shifted && (tsb[0].isEmpty() || txb[0].isEmpty());
    const bool unworkedDayOff = offDay() && acct.worked == 0;
    if ((filled(punch(1)) || filled(punch(2))) && !timeless && !unworkedDayOff) {
        ss = unrested(1);
        if (ss > 0) charge(ss, 1);
        return;
    }
    // A day without a shift books nothing, and its words say nothing either.
    if (!shifted) return;
    // A shift without times (a rest shift as the schedule writes it) leaves the full day unpunched, and
    // a day off no pair worked rests the full day, whatever its periods and lone punches.
    if (tsb[0].isEmpty() || txb[0].isEmpty() || unworkedDayOff) ss = qqsj.floor().toLongLong();
    if (named(rotating)) {
        book(out.xx, rest, ss, 1);
    } else {
        charge(ss, 1);
    }
}

bool Day::closedBeforeTheStart() const {
    if (offDay() || named(rotating) || acct.periods.size() == 0) return false;
    for (int slot : {3, 5})
        if (filled(punch(slot)) && filled(punch(slot + 1))) return false;
    const PeriodAccount& a = acct.periods[0];
    return a.length() > 0 && a.on && a.off && *a.on < *a.off && *a.off < a.from;
}

void Day::laterPair(int pair) {
    const bool ownPeriod = periods() >= pair;
    if (filled(punch(2 * pair - 1)) && filled(punch(2 * pair))) {
        worked = true;
        if (wholeOvertime) return overtimeWords(pair);
        const Counted counted = workedSpan(pair);
        long long ss = counted.minutes;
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
                std::min(ss, std::max(0LL, pairStretch(pair).length() - acct.pairsOutside[pair - 1]));
            ss -= scheduled;
            // The rest the shift includes is no work of a pair over it.
            if (periods() >= 1)
                scheduled -= std::min(
                    scheduled, overlap(nearestTo(pairStretch(pair), periodStretch(1, true)), includedRest()));
            out.cqsj += scheduled;
            // Minutes beyond the period within the shift's graces are on time, no overtime.
            if (scheduled > 0 && ss <= graceLate + graceEarly) {
                attend(counted);
                for (int slot : {2 * pair - 1, 2 * pair})
                    if (is(verdict(slot), weekdayOvertime)) verdict(slot).reset();
                normalWords(pair);
                return;
            }
            const Decimal before = out.jb.time;
            if (pair == 2 || fourSwipes()) overtimeOfDay(ss, pair);
            if (p.laterPairsAttend) {
                out.cqsj += ss;
                attend(counted);
                if (out.jb.time > before) afterWorkAttended += ss;
            }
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
    const long long ss = unrested(pair);
    // A later period a shift with times does not have is charged nothing.
    if (ss > 0 || tsb[0].isEmpty()) charge(ss, pair);
}

void Day::overtimeWords(int pair) {
    const QString& word = holiday() ? holidayOvertime : weekendOvertime;
    fill(verdict(2 * pair - 1), word);
    fill(verdict(2 * pair), word);
}

void Day::thirdPair() {
    if (periods() >= 3) return laterPair(3);
    if (!filled(punch(5)) || !filled(punch(6))) return;
    worked = true;
    if (wholeOvertime) return overtimeWords(3);
    const Stretch w = pairStretch(3);
    const long long ss = w.length();
    if (offDay()) return overtimeOfDay(std::max(0LL, ss - dayOffUnworked(3, w)), 3);
    const Decimal before = out.jb.time;
    // Only what it worked outside the shift's periods is overtime: a scheduled period never is.
    const long long outside = std::min(ss, acct.pairsOutside[2]);
    if (fourSwipes() && outside > 0) overtimeOfDay(outside, 3);
    if (p.laterPairsAttend) {
        out.cqsj += ss;
        if (out.jb.time > before) afterWorkAttended += outside;
    }
}

void Day::registrationSlots() {
    if (!reg) return;
    // The pairs without punches show the item's times, each once: its start in the on-duty slot of the
    // first, its end in the off-duty slot of the last. They read as the item's or as what their period was
    // judged; a punch never reads as the item's, so that the item's times are no punches when the day is
    // judged again.
    std::array<bool, 3> empty{};
    int first = 0, last = 0;
    for (int pair = 1; pair <= periods(); ++pair) {
        empty[pair - 1] = unset(out.kqsj[2 * pair - 2]) && unset(out.kqsj[2 * pair - 1]);
        if (!empty[pair - 1]) continue;
        if (!first) first = pair;
        last = pair;
    }
    if (fillsTimes() && first) {
        out.kqsj[2 * first - 2] = fillTime(1);
        out.kqsj[2 * last - 1] = fillTime(2);
    }
    for (int pair = 1; pair <= periods(); ++pair)
        for (int slot : {2 * pair - 1, 2 * pair})
            if (unset(verdict(slot)))
                verdict(slot) = !p.registrationFillsTimes || empty[pair - 1] ? itemName
                                : slot % 2                                   ? normalOn
                                                                             : normalOff;
}

void Day::registration() {
    if (!reg) return;
    registrationSlots();
    long long ss = 0;
    // Leave, rest, injury and stoppage book the minutes of the periods they cover, never a break between
    // them; a trip of the day alone is away for its own minutes.
    const bool timeOffKind = itemKind == &DayOutput::qj || itemKind == &DayOutput::xx ||
                             itemKind == &DayOutput::gs || itemKind == &DayOutput::tg;
    if (oneDay(*reg) && !(timeOffKind && acct.scheduled() > 0)) {
        ss = itemStretch.length();
    } else if (oneDay(*reg) || itemStretch.from > 0 || itemStretch.to < 2 * kDay) {
        // The first or last day of a longer registration: the minutes of the periods it covers of it, 09:00
        // to 12:00 of 08:00-12:00 / 13:30-17:30 the morning alone.
        for (const PeriodAccount& a : acct.periods) {
            const Stretch period{a.from, a.to}, covered = common(itemStretch, period);
            ss += covered.length() - inBreaks(covered) - overlap(covered, includedRest()) -
                  overlap(covered, includedStretch);
        }
    } else {
        // Whole: the periods but the rest and a 倒班's included overtime, which are never due; registered
        // overtime the periods whole.
        for (int period = 1; period <= periods(); ++period)
            ss += itemKind == &DayOutput::jb
                      ? periodLength(period)
                      : unrested(period) -
                            (period <= acct.periods.size() ? acct.periods[period - 1].included : 0);
        // A shift without times has no periods: the registration covers its full day.
        if (shifted && (tsb[0].isEmpty() || txb[0].isEmpty())) ss = qqsj.floor().toLongLong();
    }
    // Overtime registered books no more than the shift's full time, the rest no more than the day due.
    const Decimal most = itemKind == &DayOutput::jb ? fullTime : qqsj;
    if (Decimal(ss) > most) ss = most.floor().toLongLong();
    if (ss <= 0) return;

    // Overtime registered is overtime on any day. A day whose pairs booked rest takes the item as a day
    // off does, so that it is never both rest and leave.
    const bool overtime = itemKind == &DayOutput::jb;
    const bool dayOff = offDay() || out.xx.count > 0;
    restsAsDayOff = dayOff;
    // Leave and rest book only the working days they cover: a day off under them stays a day off.
    const bool leaveOrRest = covering && itemKind != &DayOutput::cc;
    // A day off worked is its overtime: leave or rest registered in it books nothing beside.
    if (leaveOrRest && offDay() && out.jb.time > Decimal(0)) return;
    // Nor on a 倒班 day whose first pair holds no punch: the day rests as without it.
    if (leaveOrRest && !offDay() && out.xx.count > 0) return;
    // A 倒班 day off attended by its rotating rule is a working day to the leave.
    const bool attendedDayOff = out.cqsj > Decimal(0);
    // An item of no kind books nothing on a day that rests.
    if (!overtime && dayOff && itemKind &&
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
    if (overtime && dayOff) {
        // A day that rests is overtime beside its rest: the item takes the rest's place only for the
        // minutes of the periods it covers (over them whole, for the day).
        out.jb = {1, Decimal(ss), itemName};
        bookedOnDayOff = true;
        long long over = 0;
        for (int period = 1; period <= periods(); ++period) {
            const Stretch covered = common(itemStretch, periodStretch(period, true));
            over += covered.length() - inBreaks(covered) - overlap(covered, includedRest());
        }
        // The rest the pairs booked is no more than the full day.
        if (const Decimal resting = std::min(out.xx.time, qqsj); resting > Decimal(over)) {
            out.xx.time = resting - over;
            return;
        }
        out.xx = {};
        for (int slot = 1; slot <= 2 * periods(); ++slot)
            if (is(verdict(slot), rest)) verdict(slot) = itemName;
        return;
    }
    if (itemKind == &DayOutput::kg && !dayOff) {
        // Absence registered on a working day adds to the absence its punches left: of its minutes, only
        // those no period booked absent holds already.
        // Nor, of one over several days, those the pairs worked within the periods, whichever pair punched
        // them: such a registration is no absence of the minutes punched. One of the day alone, with its
        // own times, is booked for them as a leave is, punched or not. Each minute once. A day judged
        // without its punches has no minutes punched, whatever its slots hold.
        const QList<Stretch> worked = withoutPairs || oneDay(*reg) ? QList<Stretch>{} : workedInPeriods();
        QList<Stretch> heldBy = worked;
        for (int pair = 1; pair <= std::min(3, periods()); ++pair)
            if (absentPairs[pair - 1]) heldBy << periodStretch(pair, true);
        long long held = unionIn(itemStretch, heldBy);
        // Only the scheduled minutes it covers can be missed, where the shift has times.
        long long scheduled = 0;
        for (const PeriodAccount& a : acct.periods) scheduled += overlap({a.from, a.to}, itemStretch);
        // The rest the shift includes over noon is neither missed nor worked, in every judgement: it comes
        // off what the registration covers of the period, and off a pair over it, as it comes off the
        // attendance.
        if (const Stretch covered = common(includedRest(), itemStretch); covered.length() > 0) {
            scheduled -= covered.length();
            for (const Stretch& w : worked) held -= overlap(w, covered);
        }
        // A shift without times has no periods: what its pairs punched, up to the full day, is no absence.
        if (acct.scheduled() == 0 && !withoutPairs && !oneDay(*reg)) held += std::min(ss, acct.worked);
        // Nor the minutes it covers late or early within the punch window, which are no absence as well.
        if (!withoutPairs)
            for (const PeriodAccount& a : acct.periods)
                if (a.on && a.off)
                    held += overlap({*a.on - a.late, *a.on}, itemStretch) +
                            overlap({*a.off, *a.off + a.early}, itemStretch);
        // Nor the overtime the shift includes, which a full day booked without punches leaves out.
        const long long due = (qqsj).floor().toLongLong();
        const long long missed = std::min(acct.scheduled() > 0 ? std::min(ss, scheduled) : ss, due);
        out.kg = {1, out.kg.time + Decimal(std::max(0LL, missed - held)), itemName};
        if (oneDay(*reg)) registeredAbsence = std::max(0LL, missed - held);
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
            if (a.on && a.off && *a.off > *a.on)
                away -= overlap(common({*a.on, *a.off}, period), itemStretch);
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
    if (itemKind != &DayOutput::kg && itemKind != &DayOutput::jb) lessAbsence(std::max(0LL, ss - excused));
}

void Day::otherItems() {
    // A day that rests as a day off does (a 倒班 day whose first pair holds no punch) books none of them.
    if (others.isEmpty() || !shifted || offDay() || restsAsDayOff) return;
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
    const long long accounted = p.attendance == Profile::Attendance::FullDayLessOthers ? othersAccounted : 0;
    lessAbsence(std::max(0LL, booked - accounted));
}

void Day::lessAbsence(long long minutes) {
    if (out.kg.time > Decimal(minutes)) {
        out.kg.time -= minutes;
    } else {
        out.kg.time = 0;
        out.kg.word.clear();
    }
}

void Day::absenceWithinTheDay() {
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

void Day::totals() {
    for (DayKind* k : {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs})
        k->time = hoursByThirds(k->time);
    for (DayKind* k : {&out.qj, &out.xx, &out.tg, &out.cc, &out.gs})
        if (k->time > qqss) k->time = qqss;
    absenceWithin(qqss);
    Decimal others = out.qj.time + out.kg.time + out.xx.time + out.tg.time + out.cc.time + out.gs.time;
    // The late and early minutes cost their half hours once, by the deduction where it charges them; a
    // worked full day is the full day, its minutes beyond it by halves.
    auto attendedHours = [&](const Decimal& worked) {
        const Decimal minutes = worked + (deducts() ? lateLeftOut + earlyLeftOut : 0);
        return minutes >= qqsj && qqsj > Decimal(0) ? qqss + hoursByHalves(minutes - qqsj)
                                                    : hoursByHalves(minutes);
    };
    // Of it, the pairs after work booked as overtime: they make up no minute of the periods.
    Decimal withoutAfterWork;
    // A day nobody worked attends the full day less the other kinds and the time off the shift includes;
    // one whose punches count no minutes attends nothing.
    if (out.cqsj > Decimal(0)) {
        withoutAfterWork = attendedHours(out.cqsj - Decimal(afterWorkAttended));
        out.cqsj = attendedHours(out.cqsj);
    } else
        out.cqsj = offDay() || worked || bookedOnDayOff ? Decimal(0) : qqss - others;
    const Decimal attendedBefore = out.cqsj;
    deduct();
    withoutAfterWork -= attendedBefore - out.cqsj;
    if (out.cqsj.isNegative()) out.cqsj = 0;
    // A trip counted as attendance is attended whole, within the day less the overtime it includes: the
    // late and early minutes cost the hours the pairs worked, never the trip's.
    if (const Decimal trip = std::min(out.cc.time, qqss); tripAttended && out.cqsj < trip) out.cqsj = trip;
    out.jb.time = hoursByHalves(out.jb.time + Decimal(10));  // ten minutes are granted
    // The periods worked are attended whole: on a shift whose periods run longer than the full day, the
    // absence of those missed is what the full day leaves beside them, never attendance taken away.
    if (pairwise && !offDay() && out.kg.time > Decimal(0) && out.cqsj > Decimal(0)) {
        long long inPeriods = 0;
        for (const PeriodAccount& a : acct.periods) inPeriods += a.worked;
        const Decimal attended = std::min(out.cqsj, hoursByHalves(Decimal(inPeriods)));
        // A 旷工 registered for the day with its times stays, and comes off the attendance as a leave does.
        const Decimal registered = std::min(out.kg.time, hoursByThirds(Decimal(registeredAbsence)));
        const Decimal left = std::max(qqss - attended - (others - out.kg.time), registered);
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
    // A day its periods leave short attends them alone: its pairs after work are its overtime.
    if (afterWorkAttended > 0 && !offDay() && withoutAfterWork < room)
        out.cqsj = withoutAfterWork.isNegative() ? Decimal(0) : withoutAfterWork;
    // A day judged whole attends its due less the other kinds: what they take of it is no overtime.
    if (out.cqsj > room && (lateOrEarlyWithinTheEnd() || judgedWhole)) {
        out.cqsj = room;
    } else if (out.cqsj > room) {
        // Attendance beyond it is overtime as far as it was worked outside the periods and counted in it (a
        // span that ends at the scheduled end counts no stay past it): a scheduled period is never
        // overtime, nor does work after the end make up a period missed. The overtime of a pair after work
        // stays whatever the attendance. A day without a shift books nothing, overtime neither.
        const Decimal outside = p.spanEnd == Profile::SpanEnd::Punch && shifted
                                    ? hoursByHalves(Decimal(acct.outside + 10))
                                    : Decimal(0);
        out.jb.time = std::max(out.jb.time, std::min(out.cqsj - room, outside));
        out.jb.word = holiday() ? holidayOvertime : (!pb && weekend()) ? weekendOvertime : weekdayOvertime;
        out.cqsj = room;
    } else if (!offDay() && (out.cqsj > Decimal(0) || worked) && out.cqsj < qqss) {
        // A trip counted as attendance is short of nothing beside it. The overtime the shift includes is
        // never short: a day left at noon is short of its afternoon less that overtime, and punches that
        // attend nothing leave the day absent as if nobody had punched.
        const Decimal shortfall =
            qqss - out.cqsj - (others - out.kg.time - (tripAttended ? out.cc.time : Decimal(0)));
        out.kg.time = shortfall.isNegative() ? Decimal(0) : shortfall;
        shortfallBooked = out.kg.time > Decimal(0);
    }
    // Time off registered beside the attendance makes no more than the full day: minutes both punched
    // and registered count once, as the item's.
    // So does a 旷工 registered for the day with its times.
    // The half hours the late and early minutes cost stay off it: they are minutes of the day too.
    const Decimal off = out.qj.time + out.xx.time + out.tg.time + out.gs.time;
    const Decimal absent = registeredAbsence > 0 ? out.kg.time : Decimal(0);
    if ((!timeOff.isEmpty() || absent > Decimal(0)) && !offDay() && off + absent > Decimal(0) &&
        out.cqsj + off + absent + deducted > qqss) {
        const Decimal capped = off + absent + deducted > qqss ? Decimal(0) : qqss - off - absent - deducted;
        // Those half hours are hours short, as on any day.
        if (deducted > Decimal(0) && out.cqsj > capped) {
            const Decimal cost = std::min(deducted, out.cqsj - capped);
            if (out.kg.time.isZero()) shortfallBooked = true;
            out.kg.time += cost;
        }
        out.cqsj = capped;
    }
    // A registered absence on a day judged without punches comes off the attendance it was given.
    if (judgedWhole && itemKind == &DayOutput::kg) {
        const Decimal room = qqss - off - out.kg.time;
        out.cqsj = std::min(out.cqsj, room.isNegative() ? Decimal(0) : room);
    }
    // The hours short beside the other kinds stay within the full day.
    absenceWithin(qqss);
}

void Day::absenceWithin(const Decimal& full) {
    const Decimal others = out.qj.time + out.xx.time + out.tg.time + out.cc.time + out.gs.time;
    const Decimal room = others > full ? Decimal(0) : full - others;
    if (out.kg.time > room) out.kg.time = room;
}

void Day::countsWithHours() {
    for (DayKind* k : {&out.jb, &out.qj, &out.kg, &out.gs, &out.xx, &out.tg, &out.cc}) {
        if (k->time <= Decimal(0)) {
            *k = {};
        } else if (k != &out.kg || !shortfallBooked) {
            k->count = 1;
        }
    }
}

bool Day::deducts() const {
    return p.deduction == Profile::Deduction::Always ||
           (p.deduction == Profile::Deduction::WithoutOvertime && out.jb.time.isZero());
}

Decimal Day::dueWithinWindow(const Decimal& minutes, long long PeriodAccount::*side) const {
    if (!pairwise || punchWindow <= 0) return minutes;
    long long within = 0;
    for (const PeriodAccount& a : acct.periods)
        if (a.on && a.off) within += std::min(a.*side, punchWindow);
    return std::min(minutes, Decimal(within));
}

void Day::deduct() {
    if (!deducts()) return;
    for (const Decimal& minutes : {lateDue(), earlyDue()})
        if (out.cqsj > Decimal(0) && minutes > Decimal(0)) {
            out.cqsj -= startedHalfHours(minutes);
            deducted += startedHalfHours(minutes);
        }
}

void Day::fullDayTotals() {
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
    // A day off attends nothing, whatever its overtime came to or its rest left of the full day.
    if (dayOffWorked || offDay()) out.cqsj = 0;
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

bool Day::overtimeAfterWork() {
    // The last period's off-duty punch past its end, as the account placed it on the period's clock: a
    // night left at 05:50 ends at 06:00 the same morning, an end at 00:00 is the midnight after the evening
    // it closes. Only a period punched on and off was worked.
    if (!shifted || acct.periods.size() == 0 || (!fourSwipes() && dkcs != 2)) return false;
    const PeriodAccount& a = acct.periods[acct.periods.size() - 1];
    if (!a.on || !a.off || a.to <= a.from || *a.off <= a.to) return false;
    long long minutes = *a.off - a.to;
    // On a day judged by its pairs, a pair begun after the end was worked from its on-duty punch: 17:11
    // to 17:50 after 16:00 is 39 minutes after work, not 110. A day judged whole is attended to its end.
    if (pairwise && *a.on > a.to) minutes = *a.off - *a.on;
    if (Decimal(minutes) <= out.jb.time) return false;
    out.jb = {1, Decimal(minutes), weekdayOvertime};
    return true;
}

}  // namespace pelmo::kqdaily::detail

namespace pelmo::kqdaily::detail {

bool Day::judgedByAccount() const {
    // A day judged without punches on a shift without times has no periods to account: its full day is
    // booked whole.
    return judgedAs(DayAccount::Judged::ByPairs) ||
           (judgedAs(DayAccount::Judged::WithoutPunches) && acct.scheduled() > 0);
}

const QString& Day::missedWord() const {
    if (named(trip)) return trip;
    if (named(stoppage)) return stoppage;
    return absence;
}

void Day::periodWords(int k) {
    const PeriodAccount& a = acct.periods[k - 1];
    const int p = k - 1;
    Text& on = verdict(2 * k - 1);
    Text& off = verdict(2 * k);
    const bool pair = a.on && a.off && *a.off > *a.on && *a.off > a.from && *a.on < a.to;
    if (!pair) {
        // A lone punch is late or early for nothing: its period was missed, or covered.
        for (Text* v : {&on, &off})
            if (is(*v, words::late) || is(*v, words::early)) v->reset();
        const QString& word = a.missed > 0 || a.covered == 0 || coveredFirst[p] < 0
                                  ? missedWord()
                                  : coverage[coveredFirst[p]].name;
        fill(on, word);
        fill(off, word);
        return;
    }
    // The words a judgement gives a punch are its own again; an item's or an overtime's stay.
    auto own = [&](const Text& v) {
        return unset(v) || is(v, normalOn) || is(v, normalOff) || is(v, words::late) || is(v, words::early) ||
               (is(v, absence) && itemKind != &DayOutput::kg);
    };
    // A 倒班 shift's first pair keeps the words it holds where it is on time, as its Parts have it.
    const bool keepsNormal = k == 1 && named(rotating);
    auto judge = [&](Text& v, long long late, long long missed, const QString& lateWord,
                     const QString& normal) {
        if (!own(v)) return;
        if (late > 0)
            v = lateWord;
        else if (missed > 0)
            v = missedWord();
        else if (!keepsNormal)
            v = normal;
        else if (is(v, words::late) || is(v, words::early) || is(v, absence))
            v.reset();
    };
    judge(on, a.late, missedAtAll ? missedBefore[p] : 0, words::late, normalOn);
    judge(off, a.early, missedAtAll ? missedAfter[p] : 0, words::early, normalOff);
}

void Day::bookByAccount() {
    // The late and early punches and minutes: the account's alone.
    long long lateCount = 0, earlyCount = 0, lateSum = 0, earlySum = 0;
    long long worked = 0, missed = 0, rest = 0, included = 0, includedWorked = 0;
    for (const PeriodAccount& a : acct.periods) {
        lateCount += a.late > 0;
        earlyCount += a.early > 0;
        lateSum += a.late;
        earlySum += a.early;
        worked += a.worked;
        missed += a.missed;
        rest += a.rest;
        included += a.included;
        includedWorked += a.includedWorked;
    }
    auto counted = [](std::optional<long long>& c, long long v) {
        if (c || v) c = v;
    };
    auto minutes = [](std::optional<Decimal>& m, long long v) {
        if (m || v) m = Decimal(v);
    };
    counted(out.cd, lateCount);
    counted(out.zt, earlyCount);
    minutes(out.cdsj, lateSum);
    minutes(out.ztsj, earlySum);
    cdsj = lateSum;
    ztsj = earlySum;
    this->worked = worked > 0;
    // Minutes missed that the slack of periods longer than the full day takes up are no absence: the
    // punches beside them read as on time.
    missedAtAll = missed > std::max(0LL, acct.scheduled() - rest - included - qqsj.truncated(0).toLongLong());
    const bool whole = judgedAs(DayAccount::Judged::WithoutPunches);
    if (whole) {
        // Every period attended whole: the first pair's words, and the later ones' where the window judges
        // the later pairs of a day judged whole.
        verdict(1) = normalOn;
        verdict(2) = normalOff;
        if (p.laterPairsAfterWholeDay)
            for (int k = 2; k <= acct.periods.size(); ++k) {
                fill(verdict(2 * k - 1), normalOn);
                fill(verdict(2 * k), normalOff);
            }
    } else {
        for (int k = 1; k <= acct.periods.size(); ++k) periodWords(k);
    }
    if (includedWorked > 0) {
        fill(verdict(2 * periods() - 1), weekdayOvertime);
        fill(verdict(2 * periods()), weekdayOvertime);
    }
    registrationSlots();

    // What the registrations cover, by their kinds; an item of no kind, and a trip where the window
    // counts it so, is attended.
    const bool spans = p.attendance == Profile::Attendance::WorkedSpans;
    // `inPeriods`: the minutes registrations cover of the periods, whatever they book.
    long long attendedCovered = 0, booked = 0, inPeriods = 0, capped = 0;
    for (qsizetype r = 0; r < coverage.size(); ++r) {
        const Covering& c = coverage[r];
        long long m = r < coveredBy.size() ? coveredBy[r] : 0;
        inPeriods += m;
        // A trip of the day alone is away for its minutes outside the periods too.
        if (c.kind == &DayOutput::cc && c.oneDay) {
            long long inside = 0;
            for (const PeriodAccount& a : acct.periods) {
                const Stretch in = common(c.stretch, {a.from, a.to});
                inside += in.length() - inBreaks(in);
            }
            m += std::max(0LL, c.stretch.length() - inside);
        }
        // The kinds together no more than the full day, the one in force first.
        if (c.kind) {
            const long long within = std::min(m, std::max(0LL, qqsj.truncated(0).toLongLong() - booked));
            capped += m - within;
            m = within;
        }
        if (m <= 0) continue;
        if (c.kind) booked += m;
        if (!c.kind) {
            attendedCovered += m;
            continue;
        }
        DayKind& kind = out.*c.kind;
        kind.count = 1;
        kind.time += m;
        if (kind.word.isEmpty() || c.inForce) kind.word = c.name;
        if (c.kind == &DayOutput::kg && c.coversWorked) registeredAbsence += m;
        if (c.kind == &DayOutput::cc && spans) {
            attendedCovered += m;
            tripAttended = true;
        }
    }
    // What the periods run longer than the full day is slack: it comes off the minutes missed, then off
    // those a 旷工 over several days covers, then off the worked ones.
    const long long full = qqsj.truncated(0).toLongLong();
    long long slack = std::max(0LL, acct.scheduled() - rest - included - full);
    const long long offMissed = std::min(slack, missed);
    missed -= offMissed;
    slack -= offMissed;
    // The full day's cap may have taken some of those already.
    slack -= std::min(slack, capped);
    const long long offCovered = std::min(slack, coveredMissed);
    if (offCovered > 0) {
        const long long left = std::max(0LL, coveredMissed - offCovered);
        const long long before = out.kg.time.truncated(0).toLongLong();
        out.kg.time = std::min(out.kg.time, Decimal(left + registeredAbsence));
        inPeriods -= std::max(0LL, before - out.kg.time.truncated(0).toLongLong());
        if (out.kg.time <= Decimal(0)) out.kg = {};
    }
    // The worked minutes within the due: what the periods hold beyond it is slack.
    const long long due = dueMinutes();
    const long long attended =
        std::max(0LL, std::min(worked, due - inPeriods - lateSum - earlySum - missed)) + attendedCovered;
    if (missed > 0) {
        // Where the window books the hours short, only a period missed whole counts: one its pair does not
        // lie on.
        bool whole = !spans;
        for (const PeriodAccount& a : acct.periods)
            if (a.missed > 0 && !(a.on && a.off && *a.off > *a.on && *a.off > a.from && *a.on < a.to))
                whole = true;
        if (whole) {
            out.kg.count = 1;
            out.kg.word = absence;
        }
        out.kg.time += missed;
        if (missedWord() != absence) {
            DayKind& kind = named(trip) ? out.cc : out.tg;
            kind = {1, kind.time + Decimal(missed), missedWord()};
            out.kg.time -= missed;
            if (out.kg.time <= Decimal(0)) out.kg = {};
        }
        for (int k = 1; k <= acct.periods.size(); ++k)
            if (acct.periods[k - 1].missed > 0) absentPairs[k - 1] = true;
    }

    // Overtime: a 倒班 shift's included overtime worked, the pairs after work, an item registered.
    if (includedWorked > 0) {
        out.jb = {1, out.jb.time + Decimal(includedWorked), weekdayOvertime};
        for (const PeriodAccount& a : acct.periods)
            if (a.included > 0 && a.on && a.off) overtimeWorked << Stretch{*a.on, *a.off};
    }
    long long afterWork = 0;
    // The pairs after the periods' slots; of a day judged whole only where the window judges its later
    // pairs.
    const int firstAfter = whole ? (p.laterPairsAfterWholeDay ? periods() + 1 : 4) : frame.count + 1;
    for (int k = firstAfter; k <= 3; ++k) {
        if (!filled(punch(2 * k - 1)) || !filled(punch(2 * k))) continue;
        this->worked = true;
        const long long m = acct.pairsOutside[k - 1];
        if (m <= 0) continue;
        afterWork += m;
        book(out.jb, weekdayOvertime, m, k);
    }
    registeredOvertime();
    // The stay from the last period's end to its close, which makes up no minute missed.
    long long stay = 0;
    if (const PeriodAccount& last = acct.periods[acct.periods.size() - 1];
        last.on && last.off && *last.off > last.to)
        stay = *last.off - std::max(last.to, *last.on);

    if (p.attendance == Profile::Attendance::FullDayLessOthers) {
        // The day is the full day less the other kinds: the minutes missed are its absence.
        if (out.kg.time > Decimal(0)) out.kg.count = 1;
        fullDayTotals();
    } else {
        workedTotals(attended, missed > 0 || coveredMissed > 0 ? 0 : stay, afterWork, includedWorked);
    }
}

void Day::registeredOvertime() {
    if (!reg || itemKind != &DayOutput::jb) return;
    long long ss = 0;
    if (oneDay(*reg))
        ss = itemStretch.length();
    else
        for (const PeriodAccount& a : acct.periods) ss += overlap(itemStretch, {a.from, a.to});
    if (Decimal(ss) > fullTime) ss = fullTime.floor().toLongLong();
    if (ss <= 0) return;
    if (out.jb.count > 0) {
        long long worked = 0;
        for (const Stretch& w : overtimeWorked) worked += overlap(w, itemStretch);
        out.jb.time += std::max(0LL, ss - worked);
        return;
    }
    out.jb = {1, Decimal(ss), itemName};
}

void Day::workedTotals(long long attendedMinutes, long long stay, long long afterWork,
                       long long includedWorked) {
    for (DayKind* k : {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs})
        k->time = hoursByThirds(k->time);
    for (DayKind* k : {&out.qj, &out.xx, &out.tg, &out.cc, &out.gs})
        if (k->time > qqss) k->time = qqss;
    absenceWithin(qqss);
    // The window that counts a stay past the end counts it to the close, and the pairs after work beside
    // it; what the day then holds beyond the full day is their overtime. The late and early minutes cost
    // their half hours once, by the deduction where it charges them.
    const bool stays = p.spanEnd == Profile::SpanEnd::Punch;
    // The late and early minutes the deduction charges are attended first, within the due; the due
    // attended whole is the full day.
    const long long due = dueMinutes(), full = qqsj.truncated(0).toLongLong();
    long long within = std::min(attendedMinutes + (deducts() ? (cdsj + ztsj).truncated(0).toLongLong() : 0),
                                std::max(due, 0LL));
    // A day judged whole is attended the full day less the hours of the other kinds.
    const bool whole = judgedAs(DayAccount::Judged::WithoutPunches);
    if ((within >= due && due > 0) || whole) within = std::max(within, full);
    const long long counted = within + (stays ? stay : 0);
    auto hours = [&](long long m) {
        const Decimal d(m);
        return d >= qqsj && qqsj > Decimal(0) ? qqss + hoursByHalves(d - qqsj) : hoursByHalves(d);
    };
    const long long pairs = p.laterPairsAttend ? afterWork : 0;
    out.cqsj = hours(counted + pairs);
    Decimal withoutPairs = hours(counted);
    const Decimal before = out.cqsj;
    deduct();
    withoutPairs -= before - out.cqsj;
    if (out.cqsj.isNegative()) out.cqsj = 0;
    const Decimal trip = std::min(out.cc.time, qqss);
    if (tripAttended && out.cqsj < trip) out.cqsj = trip;
    out.jb.time = out.jb.time > Decimal(0) ? hoursByHalves(out.jb.time + Decimal(10)) : Decimal(0);
    const Decimal off =
        out.qj.time + out.xx.time + out.tg.time + out.gs.time + (tripAttended ? Decimal(0) : out.cc.time);
    const Decimal registered =
        whole ? out.kg.time : std::min(out.kg.time, hoursByThirds(Decimal(registeredAbsence)));
    const Decimal room = std::max(Decimal(0), qqss - off - registered);
    // A day its periods leave short attends them alone: its pairs after work are its overtime.
    if (pairs > 0 && withoutPairs < room) out.cqsj = std::max(Decimal(0), withoutPairs);
    if (out.cqsj > room) {
        // Beside a 倒班 shift's included overtime worked, which is overtime of its own.
        if (stays && !lateOrEarlyWithinTheEnd()) {
            const Decimal outside = hoursByHalves(Decimal(stay + afterWork + 10));
            const Decimal included =
                includedWorked > 0 ? hoursByHalves(Decimal(includedWorked + 10)) : Decimal(0);
            const Decimal more = included + std::min(out.cqsj - room, outside);
            if (more > out.jb.time) out.jb = {1, more, out.jb.word.isEmpty() ? weekdayOvertime : out.jb.word};
        }
        out.cqsj = room;
    }
    // The hours short of the full day are absence: a period missed whole with its count, else without.
    const Decimal shortfall = qqss - out.cqsj - off;
    if (shortfall > Decimal(0)) {
        out.kg.time = shortfall;
        // Beside a 旷工 registered over the day they are its hours.
        const Stretch day{acct.periods[0].from, acct.periods[acct.periods.size() - 1].to};
        for (const Covering& c : coverage)
            if (out.kg.count == 0 && c.kind == &DayOutput::kg && overlap(c.stretch, day) > 0)
                out.kg = {1, shortfall, c.name};
        if (out.kg.count == 0) shortfallBooked = true;
    } else {
        out.kg = {};
    }
}

}  // namespace pelmo::kqdaily::detail
