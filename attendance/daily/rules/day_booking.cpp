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
    using J = DayAccount::Judged;
    // A one-swipe day of several periods is late or early by its periods' punches: the imports judge its
    // later slots by rules of their own.
    rejudged = judgedAs(J::OneSwipe) && fourSwipes();
    pairwise = !judgedAs(J::WithoutPunches) && !judgedAs(J::OneSwipe);
    switch (acct.judged) {
        case J::NoShift:
            bookNoShift();
            break;
        case J::DayOff:
            bookDayOff();
            break;
        case J::WithoutTimes:
            bookTimeless();
            break;
        case J::WithoutPunches:
        case J::OneSwipe:
            // A shift without times has no periods to hold the day: its full day is booked whole.
            if (acct.scheduled() > 0)
                bookByAccount();
            else
                bookTimeless();
            break;
        case J::ByPairs:
        case J::Resting:
            bookByAccount();
            break;
    }
    return finished();
}

DayOutput Day::finished() {
    WindowBooking::counts(out, shortfallBooked, absentWord);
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

long long Day::dayOffUnworked(int pair, const Stretch& w) const { return unionIn(w, dayOffGapsOf(pair, w)); }

QList<Stretch> Day::dayOffGapsOf(int pair, const Stretch& w) const {
    if (!offDay() || pair < 1 || pair > 3) return {};
    // The breaks it was punched out for; else, worked continuously, the breaks between the shift's periods
    // and the included rest it runs over whole.
    QList<Stretch> out = dayOffBreaks[pair - 1];
    if (out.isEmpty()) {
        for (const Stretch& b : breaks)
            if (w.from <= b.from && w.to >= b.to) out << b;
        if (const Stretch rest = includedRest(); rest.length() > 0 && w.from <= rest.from && w.to >= rest.to)
            out << rest;
    }
    return out;
}

void Day::registrationSlots() {
    if (!reg) return;
    // The pairs without punches show the item's times, each once: its start in the on-duty slot of the
    // first, its end in the off-duty slot of the last. They read as the item's or as what their period was
    // judged; a punch never reads as the item's, so that the item's times are no punches when the day is
    // judged again.
    std::array<bool, 3> empty{};
    int first = 0, last = 0;
    // A pair that reads a registered overtime (which took the place of a day's rest) takes no times: under
    // overtime's words they would be punches when the day is judged again. One that held the item's times
    // as they were written takes them again.
    // Nor into a pair that reads a punch's words but on a day judged without its punches (a one-swipe
    // day's period its swipe holds unpunched): an import reads times under those as punches.
    auto punchWord = [&](int slot) {
        const Text& v = verdict(slot);
        return is(v, normalOn) || is(v, normalOff) || is(v, words::late) || is(v, words::early) ||
               is(v, holidayOvertime) || is(v, weekendOvertime) || is(v, weekdayOvertime);
    };
    auto takesTimes = [&](int pair) {
        if (itemTimesRead[pair - 1]) return true;
        for (int slot : {2 * pair - 1, 2 * pair}) {
            if (std::any_of(overtimeItems.begin(), overtimeItems.end(),
                            [&](const Overtime& o) { return is(verdict(slot), o.name); }))
                return false;
            if (!withoutPunchesMode() && punchWord(slot)) return false;
            // Nor, on a day that reads its slots as pairs, where they would read the name of the overtime
            // item in force, a punch's word.
            if (!wholeDayMode() && unset(verdict(slot)) && itemKind == &DayOutput::jb) return false;
        }
        return true;
    };
    for (int pair = 1; pair <= periods(); ++pair) {
        empty[pair - 1] = unset(out.kqsj[2 * pair - 2]) && unset(out.kqsj[2 * pair - 1]);
        if (!empty[pair - 1] || !takesTimes(pair)) continue;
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

AccountMinutes Day::accountMinutes(long long attended, long long stay, long long afterWork,
                                   long long includedWorked) const {
    AccountMinutes m;
    m.full = qqsj;
    m.fullHours = qqss;
    m.due = dueMinutes();
    m.attended = attended;
    m.stay = stay;
    m.afterWork = afterWork;
    m.includedWorked = includedWorked;
    m.late = cdsj;
    m.early = ztsj;
    m.lateDue = dueWithinWindow(cdsj, &PeriodAccount::late);
    m.earlyDue = dueWithinWindow(ztsj, &PeriodAccount::early);
    m.tripOutside = tripOutside;
    m.restReplaced = restReplaced;
    m.registeredAbsence = registeredAbsence;
    m.order = kindsInForce;
    m.pastTheEnd = stayPastTheEnd();
    m.whole = judgedAs(DayAccount::Judged::WithoutPunches);
    m.sweptWhole = judgedAs(DayAccount::Judged::OneSwipe) && !offDay() && swipePunched();
    for (int k = 1; k <= acct.periods.size() && m.sweptWhole; ++k) m.sweptWhole = heldBySwipe(k);
    m.dayOff = offDay();
    m.tripAttended = tripAttended;
    m.lateWithinTheEnd = lateOrEarlyWithinTheEnd();
    m.itemInPlaceOfRest = bookedOnDayOff && !worked;
    return m;
}

void Day::bookInWindow(long long attended, long long stay, long long afterWork, long long includedWorked) {
    const AccountMinutes m = accountMinutes(attended, stay, afterWork, includedWorked);
    // The account's absent minutes: missed, or under a 旷工 registered over them.
    absentWord = out.kg.count > 0 ? out.kg.word : QString();
    WindowBooking booking(p, m, out);
    if (p.attendance == Profile::Attendance::FullDayLessOthers)
        booking.fullDayLessOthers();
    else
        booking.workedSpans();
    shortfallBooked = booking.shortfallBooked();
}

Decimal Day::dueWithinWindow(const Decimal& minutes, long long PeriodAccount::*side) const {
    if (!pairwise || punchWindow <= 0) return minutes;
    long long within = 0;
    for (const PeriodAccount& a : acct.periods)
        if (a.on && a.off) within += std::min(a.*side, punchWindow);
    return std::min(minutes, Decimal(within));
}

std::optional<long long> Day::stayPastTheEnd() const {
    // The last period's off-duty punch past its end, as the account placed it on the period's clock: a
    // night left at 05:50 ends at 06:00 the same morning, an end at 00:00 is the midnight after the evening
    // it closes. Only a period punched on and off was worked.
    if (!shifted || acct.periods.size() == 0 || (!fourSwipes() && dkcs != 2)) return std::nullopt;
    const PeriodAccount& a = acct.periods[acct.periods.size() - 1];
    if (!a.on || !a.off || a.to <= a.from || *a.off <= a.to) return std::nullopt;
    // On a day judged by its pairs, a pair begun after the end was worked from its on-duty punch: 17:11
    // to 17:50 after 16:00 is 39 minutes after work, not 110. A day judged whole is attended to its end.
    if (pairwise && *a.on > a.to) return *a.off - *a.on;
    return *a.off - a.to;
}

}  // namespace pelmo::kqdaily::detail

namespace pelmo::kqdaily::detail {

void Day::bookDayOff() {
    // Nobody is late or early on a day off: its punches are its overtime.
    notLateOnADayOff();
    const QString& word = holiday() ? holidayOvertime : weekendOvertime;
    // Words its minutes take: a punch's own words give way, an item's stay; the slots of a period not
    // worked read rest, whatever the import wrote there.
    auto say = [&](int slot, const QString& w) {
        Text& v = verdict(slot);
        if (unset(v) || is(v, words::late) || is(v, words::early) || is(v, absence) || is(v, normalOn) ||
            is(v, normalOff))
            v = w;
    };
    const bool oneSwipeSlots = std::any_of(out.kqsj.begin(), out.kqsj.begin() + 4, filled);
    const bool swipe = !withoutPunchesMode() && oneSwipeMode() && oneSwipeSlots;
    if (swipe) {
        // A one-swipe day off punched is its whole day's overtime; its later pairs take its words and
        // book nothing of their own.
        worked = true;
        wholeDayOff = true;
        if (qqsj > Decimal(0)) out.jb = {1, qqsj, word};
        // Its periods are the minutes it worked: registered overtime beyond them adds its own.
        for (const PeriodAccount& a : acct.periods) overtimeWorked << Stretch{a.from, a.to};
        if (acct.periods.size() == 0) overtimeWorked << Stretch{-kDay, 3 * kDay};
        for (int slot = 1; slot <= 2; ++slot) say(slot, word);
        for (int k = 2; k <= 3; ++k)
            if (filled(punch(2 * k - 1)) && filled(punch(2 * k))) {
                say(2 * k - 1, word);
                say(2 * k, word);
            }
    } else if (acct.worked > 0 && !is(in.kqfs, noPunchMode)) {
        // Each pair worked is overtime, but what it was not worked of; a period whose slots hold no pair
        // rests.
        worked = true;
        for (int k = 1; k <= 3; ++k) {
            if (!filled(punch(2 * k - 1)) || !filled(punch(2 * k))) {
                if (k <= acct.periods.size())
                    if (const long long ss = unrested(k); ss > 0) {
                        out.xx = {1, out.xx.time + Decimal(ss), rest};
                        resting << Stretch{acct.periods[k - 1].from, acct.periods[k - 1].to};
                        say(2 * k - 1, rest);
                        say(2 * k, rest);
                    }
                continue;
            }
            const Stretch w = pairStretch(k);
            overtimeWorked << w;
            for (const Stretch& g : dayOffGapsOf(k, w))
                if (const Stretch x = common(g, w); x.length() > 0) dayOffGaps << x;
            out.jb = {1, out.jb.time + Decimal(std::max(0LL, w.length() - dayOffUnworked(k, w))), word};
            say(2 * k - 1, word);
            say(2 * k, word);
        }
        for (const Stretch& w : std::as_const(afterTheSlots)) {
            overtimeWorked << w;
            out.jb = {1, out.jb.time + Decimal(w.length()), word};
        }
    } else {
        // Nobody worked: the full day rests, whatever its lone punches. A day of the mode 不刷卡 worked
        // none of its punches: its slots read rest whatever they held.
        if (qqsj > Decimal(0)) out.xx = {1, qqsj, rest};
        resting << Stretch{-kDay, 3 * kDay};
        const bool noPunches = is(in.kqfs, noPunchMode);
        for (int k = 1; k <= std::max(1, int(acct.periods.size())); ++k)
            for (int slot : {2 * k - 1, 2 * k}) {
                if (noPunches) verdict(slot) = rest;
                say(slot, rest);
            }
    }
    dayOffRegistration();
    dayOffTotals();
}

void Day::dayOffRegistration() {
    // The minutes the day's punches worked, before registered overtime, which works none, joins them.
    const QList<Stretch> punchedWork = overtimeWorked;
    // Registered overtime is overtime on any day, whichever registration is in force.
    registeredOvertime(true);
    // The item in force; where that is overtime, the next in force that is not.
    std::optional<Registration> r = reg;
    QString name = itemName;
    DayKind DayOutput::*kind = itemKind;
    Stretch st = itemStretch;
    if (r && kind == &DayOutput::jb) {
        r.reset();
        for (const Registration& x : lk.registrations(in.rylsh, in.kqrq)) {
            const QString n = x.kqbm.isEmpty() ? QString() : lk.itemName(x.kqbm);
            if (n.isEmpty() || kindOfItem(n) == &DayOutput::jb) continue;
            r = x;
            name = n;
            kind = kindOfItem(n);
            st = stretchOf(x, kind);
            break;
        }
    }
    if (!r || !kind || wholeDayOff) return;
    // Leave, rest, injury and stoppage book nothing on a day off, nor does a registered absence, which
    // never makes a day off absent or rest; nor does any item over the minutes it was worked, which are its
    // overtime alone, nor a trip over several days, which leaves the day off as it is.
    if (kind != &DayOutput::cc || !oneDay(*r)) return;
    long long ss = st.length();
    // On a 倒班 day whose first period rests, the later periods are a working day's: what it covers of
    // them is booked there.
    if (judgedAs(DayAccount::Judged::Resting)) ss -= coveredOfPeriods(st, false, 2);
    // The breaks and the included rest a pair was not worked over are minutes not worked.
    const long long away = std::max(0LL, ss - unionIn(st, punchedWork) + unionIn(st, dayOffGaps));
    if (away <= 0) return;
    if (p.restDayItem == Profile::RestDayItem::Rest) {
        // Its minutes are rest beside the day's, each minute once.
        const long long more = std::max(0LL, away - unionIn(st, resting));
        out.xx = {1, out.xx.time + Decimal(more), rest};
        if (periods() >= 2) {
            fill(verdict(3), rest);
            fill(verdict(4), rest);
        }
        return;
    }
    // A trip is booked by its name, its own minutes, in place of the day's rest.
    out.cc = {1, out.cc.time + Decimal(away), name};
    bookedOnDayOff = true;
    out.xx = {};
    for (int slot = 1; slot <= 2 * periods(); ++slot)
        if (is(verdict(slot), rest)) verdict(slot) = name;
}

void Day::dayOffTotals() {
    registrationSlots();
    WindowBooking(p, accountMinutes(0, 0, 0, 0), out).dayOff();
}

void Day::bookNoShift() {
    // Nothing is due, worked or missed: no kind, and no word in a slot.
    for (Text& v : out.kqjg)
        if (v && !v->isEmpty()) v = QString();
}

void Day::bookCovered(const Covering& c, long long m) {
    DayKind& kind = out.*c.kind;
    kind.count = 1;
    kind.time += m;
    if (kind.word.isEmpty() || c.inForce) kind.word = c.name;
    if (!kindsInForce.contains(c.kind)) kindsInForce << c.kind;
    if (c.kind == &DayOutput::kg && c.coversWorked) registeredAbsence += m;
}

void Day::bookTimeless() {
    const long long full = qqsj.truncated(0).toLongLong();
    // A day judged without punches, or by its one swipe punched, is attended whole.
    const bool whole = judgedAs(DayAccount::Judged::WithoutPunches) ||
                       (judgedAs(DayAccount::Judged::OneSwipe) && swipePunched());
    const bool swipeUnpunched = judgedAs(DayAccount::Judged::OneSwipe) && !whole;
    // The pairs as the slots hold them, each punch once: their minutes are the day's work.
    QList<Stretch> pairs;
    for (int k = 1; k <= 3; ++k)
        if (const Stretch w = pairStretch(k);
            w.length() > 0 || (filled(punch(2 * k - 1)) && filled(punch(2 * k))))
            pairs << w;
    if (whole || swipeUnpunched) pairs.clear();
    const long long punched = unionIn({-kDay, 3 * kDay}, pairs);
    // What each registration covers, the one in force first, a 旷工 over several days last: of the day
    // alone its own minutes, of several days the full day, whose time no clock cuts; a 旷工 over several
    // days only what the pairs and the errands leave of the full day. The minutes punched under a
    // registration of a kind are its own; 外出 stands for work.
    QList<qsizetype> order;
    for (qsizetype r = 0; r < coverage.size(); ++r)
        if (coverage[r].coversWorked) order << r;
    for (qsizetype r = 0; r < coverage.size(); ++r)
        if (!coverage[r].coversWorked) order << r;
    QList<Stretch> taken;  // the minutes registrations of a kind take of the pairs
    long long booked = 0, errand = 0, tripAttendedMinutes = 0, room = kindsRoom();
    bool wholeDayTaken = false;
    // The pairs' minutes a registration took before `taken` grew, each minute once.
    auto pairsTaken = [&] {
        QList<Stretch> within;
        for (const Stretch& t : std::as_const(taken))
            for (const Stretch& w : std::as_const(pairs))
                if (const Stretch x = common(t, w); x.length() > 0) within << x;
        return unionIn({-kDay, 3 * kDay}, within);
    };
    // What the pairs and the errands of the day alone hold, each minute once, but what a registration of
    // a kind took of them: beyond the full day, the stay of the window that counts it.
    long long held = 0;
    for (const qsizetype r : std::as_const(order)) {
        const Covering& c = coverage[r];
        const bool ownDay = c.oneDay;
        // 外出 over several days holds the pairs' minutes no registration before it took.
        if (c.coversWorked && !c.kind && !wholeDayTaken)
            held += ownDay ? c.stretch.length() - unionIn(c.stretch, taken) : punched - pairsTaken();
        long long m = 0;
        if (!c.coversWorked) {
            // What the pairs, the errands and the other registrations leave of the full day.
            m = whole || wholeDayTaken ? 0 : std::max(0LL, full - held - (punched - pairsTaken()) - booked);
        } else if (ownDay) {
            // 外出 stands for work: the pairs' minutes under it are its own, as it takes them of the pairs.
            // One over several days before it in force took the whole day.
            m = wholeDayTaken ? 0 : c.stretch.length() - unionIn(c.stretch, taken);
        } else {
            m = wholeDayTaken ? 0 : full;
            wholeDayTaken = true;
        }
        if (!c.kind) {
            errand += std::max(0LL, m);
            if (ownDay) taken << c.stretch;
            continue;
        }
        m = withinTheDay(m, room);
        if (ownDay) taken << c.stretch;
        if (m <= 0) continue;
        booked += m;
        bookCovered(c, m);
        if (c.kind == &DayOutput::cc && p.attendance == Profile::Attendance::WorkedSpans) {
            tripAttendedMinutes += m;
            tripAttended = true;
        }
    }
    // A registration over several days takes every minute punched under it.
    const long long worked = whole || wholeDayTaken ? 0 : std::max(0LL, punched - pairsTaken());
    held += worked;
    const long long nonTrip = booked - (tripAttended ? out.cc.time.truncated(0).toLongLong() : 0);
    // A trip the window attends is attended, but booked already: it misses no minute of the rest.
    const long long attended =
        whole ? std::max(0LL, full - booked)
              : std::min(worked + errand + tripAttendedMinutes, std::max(0LL, full - nonTrip));
    const long long missed = whole ? 0 : std::max(0LL, full - booked - std::min(worked + errand, full));
    if (missed > 0) {
        out.kg = {1, out.kg.time + Decimal(missed), out.kg.word.isEmpty() ? absence : out.kg.word};
        if (missedWord() != absence) {
            DayKind& kind = named(trip) ? out.cc : out.tg;
            kind = {1, kind.time + Decimal(missed), missedWord()};
            out.kg.time -= missed;
            if (out.kg.time <= Decimal(0)) out.kg = {};
        }
    }
    // The words: a pair's slots read its punches on time; the slots of a pair not punched the minutes
    // the pair did not work; a day judged without punches its whole day.
    for (int k = 1; k <= 3; ++k) {
        const int on = 2 * k - 1, off = 2 * k;
        if (k > periods() && (whole || !filled(punch(on)) || !filled(punch(off)))) continue;
        if (whole) {
            verdict(on) = normalOn;
            verdict(off) = normalOff;
            continue;
        }
        if (filled(punch(on)) && filled(punch(off))) {
            for (const int slot : {on, off})
                if (!is(verdict(slot), words::late) && !is(verdict(slot), words::early))
                    verdict(slot) = slot == on ? normalOn : normalOff;
            continue;
        }
        // A day that missed nothing reads the registration that covers it, 外出 too.
        const QString& word = missed > 0 || coverage.isEmpty() ? missedWord() : coverage.front().name;
        for (const int slot : {on, off})
            if (unset(verdict(slot)) || is(verdict(slot), normalOn) || is(verdict(slot), normalOff) ||
                is(verdict(slot), words::late) || is(verdict(slot), words::early))
                verdict(slot) = word;
    }
    this->worked = worked > 0;
    registrationSlots();
    registeredOvertime(false);
    // What the pairs attend beyond the full day is the overtime of the window that counts the stay.
    bookInWindow(attended, std::max(0LL, held - full), 0, 0);
}

bool Day::heldBySwipe(int k) const {
    return k == 1 || !p.laterPairsAfterWholeDay || (filled(punch(2 * k - 1)) && filled(punch(2 * k)));
}

bool Day::swipePunched() const { return std::any_of(out.kqsj.begin(), out.kqsj.begin() + 4, filled); }

void Day::oneSwipeEdges() {
    // The import's late and early minutes: a slot it marked late (early) is late from the edge of the first
    // period's start to its punch (early from its punch to the edge of the last period's regular end, where
    // a 倒班's included overtime begins), but what a registration covers and the included rest; without such
    // a mark, the minutes the row holds. A punch within the grace of its edge (a registration's, or the
    // regular end, the import having measured to the shift's times) is neither late nor early; nor is one
    // beyond the punch window of its edge, whose minutes from the edge were missed (its slot then reads
    // their word, and judged again it is judged so anew).
    const PeriodAccount& first = acct.periods[0];
    const PeriodAccount& last = acct.periods[acct.periods.size() - 1];
    const long long regularEnd = includedStretch.length() > 0 ? includedStretch.from : last.to;
    swipeMissedBefore = swipeMissedAfter = 0;
    auto marked = [&](int slot, const QString& word) {
        return filled(punch(slot)) && (is(verdict(slot), word) || is(verdict(slot), missedWord()));
    };
    auto at = [&](int slot, long long near) { return nearest(clockMinutes(*punch(slot), 4), near); };
    auto lateOf = [&](int slot, long long* missed) {
        PeriodAccount a = first;
        a.off.reset();
        a.on = at(slot, first.from);
        a.opens = openedAt(first.from, *a.on);
        return swipeLateOf(a, missed);
    };
    auto earlyOf = [&](int slot, long long* missed) {
        PeriodAccount a = last;
        a.on.reset();
        a.off = at(slot, regularEnd);
        a.to = regularEnd;
        a.closes = closedAt(regularEnd, *a.off);
        return swipeEarlyOf(a, missed);
    };
    // The modes 上班 and 下班 punch once: their swipe is the arrival (the leaving), never early (late).
    // Where the import gave it the other slot, it is late (early) against its edge as a pair's punch
    // would be.
    const bool arrives = is(in.kqfs, QStringLiteral("上班")), leaves = is(in.kqfs, QStringLiteral("下班"));
    const int own = arrives ? 1 : 2, other = arrives ? 2 : 1;
    auto lateAt = [&](int slot) {
        swipeLateSlot = slot;
        return lateOf(slot, &swipeMissedBefore);
    };
    auto earlyAt = [&](int slot) {
        swipeEarlySlot = slot;
        return earlyOf(slot, &swipeMissedAfter);
    };
    if ((arrives || leaves) && !filled(punch(own)) && filled(punch(other))) {
        swipeLate = arrives ? lateAt(other) : 0;
        swipeEarly = leaves ? earlyAt(other) : 0;
        return;
    }
    // A 倒班 day unscheduled, worked by its rotating rule, is a working day its import may not have judged;
    // on a day the weekday's minutes move, the import measured against the times as the shift writes them:
    // each punch is judged anew against the day's edges, by the one reading of its mode (the punch it does
    // not read late or early within the punch window, missing nothing beyond it).
    if ((rotatingWeekendWorked() && !pb) || movedToday()) {
        swipeLate = filled(punch(1)) ? lateAt(1) : 0;
        swipeEarly = filled(punch(2)) ? earlyAt(2) : 0;
        if (leaves) swipeMissedBefore = 0;
        if (arrives) swipeMissedAfter = 0;
        return;
    }
    swipeLate = marked(1, words::late) ? lateOf(1, &swipeMissedBefore)
                                       : std::max(0LL, cdsj.truncated(0).toLongLong());
    swipeEarly = marked(2, words::early) ? earlyOf(2, &swipeMissedAfter)
                                         : std::max(0LL, ztsj.truncated(0).toLongLong());
    // Beyond the punch window the punch their mode does not read misses nothing.
    if (leaves) swipeMissedBefore = 0;
    if (arrives) swipeMissedAfter = 0;
}

long long Day::pairMissed(const PeriodAccount& a, const std::array<long long, 3>& side) const {
    const auto k = &a - acct.periods.begin();
    return k >= 0 && k < acct.periods.size() && k < 3 ? side[k] : 0;
}

long long Day::swipeOwnMinutes(const Stretch& gap) const {
    QList<Stretch> taken = excused;
    taken << includedRest() << includedStretch;
    for (const Covering& c : coverage)
        if (c.kind == &DayOutput::kg && c.oneDay) taken << c.stretch;
    return std::max(0LL, gap.length() - unionIn(gap, taken));
}

long long Day::registeredAbsenceIn(const Stretch& s) const {
    QList<Stretch> absent;
    for (const Covering& c : coverage)
        if (c.kind == &DayOutput::kg && c.oneDay) absent << c.stretch;
    return unionIn(s, absent);
}

long long Day::swipeLateOf(const PeriodAccount& a, long long* missed) const {
    if (missed) *missed = 0;
    // A pair is late, and missed before its on-duty punch, as the account classed it.
    if (a.on && a.off) {
        if (missed) *missed = pairMissed(a, missedBefore);
        return a.late;
    }
    // A one-swipe punch alone is late as its pair's would be: beyond the grace, within the punch window of
    // its edge, but what the included rest, a 倒班's included overtime and a registration take of it; beyond
    // the window those minutes were missed.
    if (!a.on || *a.on <= a.opens) return 0;
    // The punch window and the grace count on the clock, the included rest left out, as a pair's do.
    const Stretch gap{a.opens, std::min(*a.on, a.to)};
    const long long m = gap.length() - overlap(gap, includedRest());
    const long long own = swipeOwnMinutes(gap);
    if (punchWindow > 0 && m > punchWindow) {
        if (missed) *missed = own;
        return 0;
    }
    return m <= graceLate ? 0 : own;
}

long long Day::swipeEarlyOf(const PeriodAccount& a, long long* missed) const {
    if (missed) *missed = 0;
    if (a.on && a.off) {
        if (missed) *missed = pairMissed(a, missedAfter);
        return a.early;
    }
    if (!a.off) return 0;
    // A 倒班's last period is left early against its regular end, where its included overtime begins:
    // leaving inside the included overtime is none.
    const bool included =
        includedStretch.length() > 0 && a.from < includedStretch.from && a.to >= includedStretch.to;
    const long long closes = included ? closedAt(includedStretch.from, *a.off) : a.closes;
    if (*a.off >= closes) return 0;
    const Stretch gap{std::max(*a.off, a.from), closes};
    const long long m = gap.length() - overlap(gap, includedRest());
    const long long own = swipeOwnMinutes(gap);
    if (punchWindow > 0 && m > punchWindow) {
        if (missed) *missed = own;
        return 0;
    }
    return m <= graceEarly ? 0 : own;
}

long long Day::swipeIncludedWorked(const PeriodAccount& a) const {
    // Its included overtime is worked up to the off-duty punch that lies in or past it, but what a
    // registration of a kind covers of it. The mode 上班 whose one punch stands in the leaving slot arrived
    // then: it left at no punch.
    if (is(in.kqfs, QStringLiteral("上班")) && !filled(punch(1))) return 0;
    if (includedStretch.length() == 0) return 0;
    // The mode 下班 whose one punch stands in the arriving slot left then.
    std::optional<long long> off = a.off;
    if (is(in.kqfs, QStringLiteral("下班")) && !filled(punch(2)) && filled(punch(1)))
        off = nearest(clockMinutes(*punch(1), 4), includedStretch.from);
    if (!off || *off <= includedStretch.from) return 0;
    const Stretch worked = common({includedStretch.from, *off}, includedStretch);
    return std::max(0LL, worked.length() - unionIn(worked, timeOff));
}

void Day::swipeWords(int k) {
    // The import's words stay, but a late or early word its minutes no longer hold; a slot without a word
    // reads its period attended.
    Text& on = verdict(2 * k - 1);
    Text& off = verdict(2 * k);
    const PeriodAccount& a = acct.periods[k - 1];
    const bool lastPeriod = k == acct.periods.size();
    const long long late = rejudged ? swipeLateOf(a) : k == 1 ? swipeLate : 0;
    const long long early = rejudged ? swipeEarlyOf(a) : lastPeriod ? swipeEarly : 0;
    // The minutes missed from the edge to a punch beyond its punch window.
    long long before = k == 1 ? swipeMissedBefore : 0;
    long long after = lastPeriod ? swipeMissedAfter : 0;
    if (rejudged) {
        swipeLateOf(a, &before);
        swipeEarlyOf(a, &after);
    }
    if (rejudged) {
        if (late > 0 && (unset(on) || is(on, normalOn) || is(on, words::late))) on = words::late;
        if (early > 0 && (unset(off) || is(off, normalOff) || is(off, words::early))) off = words::early;
    }
    // A punch judged by its own minutes reads them, whichever slot holds it.
    auto reads = [&](int slot, long long minutes, const QString& word) {
        Text& v = verdict(slot);
        const bool marked = is(v, words::late) || is(v, words::early);
        if (minutes > 0 && (unset(v) || is(v, normalOn) || is(v, normalOff) || marked))
            v = word;
        else if (minutes == 0 && marked)
            v = slot == 1 ? normalOn : normalOff;
    };
    if (swipeLateSlot > 0 && k == 1) reads(swipeLateSlot, swipeLate, words::late);
    if (swipeEarlySlot > 0 && k == acct.periods.size()) reads(swipeEarlySlot, swipeEarly, words::early);
    // A punch beyond the punch window of its edge reads the word of the minutes it missed: a 旷工 over
    // several days covers them where there is one.
    auto gone = [&]() -> const QString& {
        for (const Covering& c : coverage)
            if (c.kind == &DayOutput::kg && !c.coversWorked) return c.name;
        return missedWord();
    };
    auto missedFrom = [&](int slot, long long minutes) {
        Text& v = verdict(slot);
        if (minutes > 0 && filled(punch(slot)) &&
            (unset(v) || is(v, normalOn) || is(v, normalOff) || is(v, words::late) || is(v, words::early)))
            v = gone();
    };
    missedFrom(k == 1 && swipeLateSlot > 0 ? swipeLateSlot : 2 * k - 1, before);
    missedFrom(lastPeriod && swipeEarlySlot > 0 ? swipeEarlySlot : 2 * k, after);
    if (late == 0 && is(on, words::late)) on = normalOn;
    if (early == 0 && is(off, words::early)) off = normalOff;
    fill(on, normalOn);
    fill(off, normalOff);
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
    // A punch beyond the punch window of its edge reads the word of the minutes it left: missed, or the
    // name of the registration that covers them.
    auto judge = [&](Text& v, long long late, long long missed, int coveredBy, const QString& lateWord,
                     const QString& normal) {
        if (!own(v)) return;
        if (late > 0)
            v = lateWord;
        else if (missed > 0)
            v = missedWord();
        else if (coveredBy >= 0)
            v = coverage[coveredBy].name;
        else if (!keepsNormal)
            v = normal;
        else if (is(v, words::late) || is(v, words::early) || is(v, absence))
            v.reset();
    };
    judge(on, a.late, missedAtAll ? missedBefore[p] : 0, coveredBeforeBy[p], words::late, normalOn);
    judge(off, a.early, missedAtAll ? missedAfter[p] : 0, coveredAfterBy[p], words::early, normalOff);
}

void Day::bookByAccount() {
    // The late and early punches and minutes: the account's alone.
    long long lateCount = 0, earlyCount = 0, lateSum = 0, earlySum = 0;
    long long worked = 0, missed = 0, rest = 0, included = 0, includedWorked = 0;
    // A 倒班 day whose first pair holds no punch rests its first period, registrations over it booking as
    // on a day off; its later periods are judged as on any working day.
    const bool resting = judgedAs(DayAccount::Judged::Resting);
    long long resting1 = 0;
    // A one-swipe day attends the periods its swipe holds whole, but for its late and early minutes: those
    // of its import, or of each period's punches where the day is judged again by them; the windows that
    // judge its later periods as on any day hold only its first.
    const bool swipe = judgedAs(DayAccount::Judged::OneSwipe);
    swipeLate = swipeEarly = 0;
    swipeMissedBefore = swipeMissedAfter = 0;
    swipeLateSlot = swipeEarlySlot = 0;
    if (swipe && !rejudged && acct.periods.size() > 0) oneSwipeEdges();
    for (const PeriodAccount& a : acct.periods) {
        rest += a.rest;
        included += a.included;
        const int k = int(&a - acct.periods.begin()) + 1;
        if (resting && k == 1) {
            resting1 = a.length() - a.rest - a.included;
            continue;
        }
        if (swipe && heldBySwipe(k)) {
            if (!swipePunched()) {
                // Not punched, the periods its swipe holds are missed but what a registration covers.
                missed += std::max(0LL, a.length() - a.rest - a.included - a.covered);
                continue;
            }
            // A punch beyond the punch window of its edge missed the minutes between them.
            long long before = k == 1 ? swipeMissedBefore : 0;
            long long after = k == acct.periods.size() ? swipeMissedAfter : 0;
            const long long late = rejudged ? swipeLateOf(a, &before) : k == 1 ? swipeLate : 0;
            const long long early = rejudged                   ? swipeEarlyOf(a, &after)
                                    : k == acct.periods.size() ? swipeEarly
                                                               : 0;
            lateCount += late > 0;
            earlyCount += early > 0;
            lateSum += late;
            earlySum += early;
            missed += before + after;
            worked +=
                std::max(0LL, a.length() - a.rest - a.included - a.covered - late - early - before - after);
            if (k == acct.periods.size()) includedWorked += swipeIncludedWorked(a);
            continue;
        }
        lateCount += a.late > 0;
        earlyCount += a.early > 0;
        lateSum += a.late;
        earlySum += a.early;
        worked += a.worked;
        missed += a.missed;
        includedWorked += a.includedWorked;
    }
    auto counted = [](std::optional<long long>& c, long long v) {
        if (c || v) c = v;
    };
    auto minutes = [](std::optional<Decimal>& m, long long v) {
        if (m || v) m = Decimal(v);
    };
    if (swipe && !rejudged && swipeLateSlot == 0 && swipeEarlySlot == 0) {
        // The import's counts stay where its minutes do; what a registration or the included overtime
        // takes of them goes.
        if (lateSum == 0 && cdsj > Decimal(0)) {
            if (out.cd) out.cd = 0;
            out.cdsj = Decimal(0);
        } else if (Decimal(lateSum) < cdsj) {
            out.cdsj = Decimal(lateSum);
        }
        if (earlySum == 0 && ztsj > Decimal(0)) {
            if (out.zt) out.zt = 0;
            out.ztsj = Decimal(0);
        } else if (Decimal(earlySum) < ztsj) {
            out.ztsj = Decimal(earlySum);
        }
    } else {
        counted(out.cd, lateCount);
        counted(out.zt, earlyCount);
        minutes(out.cdsj, lateSum);
        minutes(out.ztsj, earlySum);
    }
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
        for (int k = 2; k <= acct.periods.size(); ++k) {
            fill(verdict(2 * k - 1), normalOn);
            fill(verdict(2 * k), normalOff);
        }
    } else {
        for (int k = 1; k <= acct.periods.size(); ++k) {
            if (swipe && heldBySwipe(k) && swipePunched()) {
                swipeWords(k);
                continue;
            }
            if (resting && k == 1) {
                for (Text* v : {&verdict(1), &verdict(2)})
                    if (unset(*v) || is(*v, words::late) || is(*v, words::early) || is(*v, absence))
                        *v = words::rest;
                continue;
            }
            periodWords(k);
        }
    }
    if (includedWorked > 0) {
        fill(verdict(2 * periods() - 1), weekdayOvertime);
        fill(verdict(2 * periods()), weekdayOvertime);
    }
    // A 倒班 shift's first pair keeps the words it holds; a punch of it without one reads what its minutes
    // say.
    if (!whole && named(rotating))
        for (int slot : {1, 2})
            if (unset(verdict(slot)) && filled(punch(slot))) verdict(slot) = slot == 1 ? normalOn : normalOff;

    // What the registrations cover, by their kinds; an item of no kind, and a trip where the window
    // counts it so, is attended. What the periods run longer than the full day is slack: it comes off the
    // minutes missed, then off those a 旷工 over several days covers (before the kinds are capped to the
    // full day, so that which registration began first changes no minute), then off the worked ones.
    const bool spans = p.attendance == Profile::Attendance::WorkedSpans;
    const long long full = qqsj.truncated(0).toLongLong();
    long long slack = std::max(0LL, acct.scheduled() - rest - included - full);
    const long long offMissed = std::min(slack, missed);
    missed -= offMissed;
    slack -= offMissed;
    // The kinds that cover what they cover first, in the order they are in force, then a 旷工 over several
    // days, which covers only what would be missed.
    QList<qsizetype> order;
    for (qsizetype r = 0; r < coverage.size(); ++r)
        if (coverage[r].coversWorked) order << r;
    for (qsizetype r = 0; r < coverage.size(); ++r)
        if (!coverage[r].coversWorked) order << r;
    // `inPeriods`: the minutes registrations cover of the periods, whatever they book.
    // `absentOfDays`: the minutes a 旷工 over several days covers beyond the slack.
    long long attendedCovered = 0, inPeriods = 0, absentOfDays = 0, room = kindsRoom();
    // A one-swipe day punched works every period its swipe holds whole but the minutes from an edge to a
    // punch beyond its punch window: a 旷工 over several days covers those alone.
    bool sweptAll = swipe && swipePunched();
    for (int k = 1; k <= acct.periods.size() && sweptAll; ++k) sweptAll = heldBySwipe(k);
    for (const qsizetype r : std::as_const(order)) {
        const Covering& c = coverage[r];
        long long m = r < coveredBy.size() ? coveredBy[r] : 0;
        // Of one punched so, a 旷工 over several days covers only the minutes missed beyond a punch window.
        if (!c.coversWorked && sweptAll) {
            m = std::min(m, missed);
            missed -= m;
        }
        if (!c.coversWorked) {
            const long long offCovered = std::min(slack, m);
            m -= offCovered;
            slack -= offCovered;
        }
        inPeriods += m;
        // A trip of the day alone is away for its minutes outside the periods too: they stand beside the
        // day's minutes, never in place of one.
        if (c.kind == &DayOutput::cc && c.oneDay && !resting) {
            long long inside = 0;
            for (const PeriodAccount& a : acct.periods) {
                const Stretch in = common(c.stretch, {a.from, a.to});
                inside += in.length() - inBreaks(in);
            }
            if (const long long outside = std::max(0LL, c.stretch.length() - inside); outside > 0) {
                out.cc = {1, out.cc.time + Decimal(outside), out.cc.word.isEmpty() ? c.name : out.cc.word};
                tripOutside += outside;
            }
        }
        // The kinds together no more than the full day.
        if (c.kind) m = withinTheDay(m, room);
        if (m <= 0) continue;
        if (c.kind == &DayOutput::kg && !c.coversWorked) absentOfDays += m;
        if (!c.kind) {
            attendedCovered += m;
            continue;
        }
        bookCovered(c, m);
        if (c.kind == &DayOutput::cc && spans) {
            attendedCovered += m;
            tripAttended = true;
        }
    }
    if (tripOutside > 0 && spans) tripAttended = true;
    // The worked minutes within the due: what the periods hold beyond it is slack.
    const long long due = dueMinutes();
    const long long attended =
        std::max(0LL, std::min(worked, due - inPeriods - lateSum - earlySum - missed)) + attendedCovered;
    if (missed > 0) {
        // Minutes missed are absent, with the count, in every window.
        out.kg.count = 1;
        out.kg.word = absence;
        out.kg.time += missed;
        if (missedWord() != absence) {
            DayKind& kind = named(trip) ? out.cc : out.tg;
            kind = {1, kind.time + Decimal(missed), missedWord()};
            out.kg.time -= missed;
            if (out.kg.time <= Decimal(0)) out.kg = {};
        }
    }

    // Overtime: a 倒班 shift's included overtime worked, the pairs after work, an item registered.
    if (includedWorked > 0) {
        out.jb = {1, out.jb.time + Decimal(includedWorked), weekdayOvertime};
        for (const PeriodAccount& a : acct.periods)
            // The included overtime worked alone: an early arrival before the start is no overtime.
            if (a.included > 0 && a.on && a.off) overtimeWorked << common({*a.on, *a.off}, includedStretch);
    }
    long long afterWork = 0;
    // The pairs after the periods' slots; of a day judged whole only where the window judges its later
    // pairs.
    const int firstAfter = whole || swipe ? (p.laterPairsAfterWholeDay ? periods() + 1 : 4) : frame.count + 1;
    for (int k = firstAfter; k <= 3; ++k) {
        if (!filled(punch(2 * k - 1)) || !filled(punch(2 * k))) continue;
        this->worked = true;
        const long long m = acct.pairsOutside[k - 1];
        // A later pair within the periods is their work, no overtime.
        if (m <= 0) {
            normalWords(k);
            continue;
        }
        afterWork += m;
        book(out.jb, weekdayOvertime, m, k);
    }
    // The pairs after work the slots have no room for, shown beside them.
    for (const Stretch& w : std::as_const(afterTheSlots)) {
        this->worked = true;
        afterWork += w.length();
        overtimeWorked << w;
        out.jb = {1, out.jb.time + Decimal(w.length()), weekdayOvertime};
    }
    if (resting) {
        if (resting1 > 0) out.xx = {1, Decimal(resting1), words::rest};
        dayOffRegistration();
    } else {
        registeredOvertime(false);
    }
    // The item's times once the words of registered overtime that took a rest's place stand: never under
    // those, which are a pair's.
    registrationSlots();
    // The stay from the last period's end to its close, which makes up no minute missed.
    long long stay = 0;
    if (const PeriodAccount& last = acct.periods[acct.periods.size() - 1];
        !swipe && last.on && last.off && *last.off > last.to)
        stay = *last.off - std::max(last.to, *last.on);

    // The day that is the full day less the other kinds has its minutes missed as its absence.
    if (p.attendance == Profile::Attendance::FullDayLessOthers && out.kg.time > Decimal(0)) out.kg.count = 1;
    bookInWindow(attended, missed > 0 || absentOfDays > 0 ? 0 : stay, afterWork, includedWorked);
}

long long Day::coveredOfPeriods(const Stretch& st, bool lessIncluded, int from) const {
    long long m = 0;
    for (int k = from; k <= periods(); ++k) {
        const Stretch covered = common(st, periodStretch(k, true));
        m += covered.length() - inBreaks(covered) - overlap(covered, includedRest()) -
             (lessIncluded ? overlap(covered, includedStretch) : 0);
    }
    return m;
}

void Day::registeredOvertime(bool dayRests) {
    // Each overtime registration of the day, in force or not: of the day alone its own minutes, of several
    // days the periods it covers, no more than the shift's full time. Beside overtime worked it adds its
    // minutes no worked overtime covers; on a day that rests (a day off, a 倒班 day whose first pair holds
    // no punch) it is overtime beside the rest, taking the rest's place for the minutes of the periods it
    // covers (never the included overtime, which is no rest).
    for (const Overtime& o : std::as_const(overtimeItems)) {
        // On a working day the overtime in force alone: a further one over its scheduled day books none.
        if (!dayRests && !o.inForce) continue;
        long long ss = 0;
        if (o.oneDay)
            ss = o.stretch.length();
        else if (dayRests)
            ss = coveredOfPeriods(o.stretch, false);
        else
            for (const PeriodAccount& a : acct.periods) ss += overlap(o.stretch, {a.from, a.to});
        if (Decimal(ss) > fullTime) ss = fullTime.floor().toLongLong();
        if (ss <= 0) continue;
        if (out.jb.count > 0) {
            long long worked = 0;
            for (const Stretch& w : overtimeWorked) worked += overlap(w, o.stretch);
            out.jb.time += std::max(0LL, ss - worked);
            overtimeWorked << o.stretch;
            continue;
        }
        out.jb = {1, Decimal(ss), o.name};
        overtimeWorked << o.stretch;
        if (!dayRests) continue;
        const long long over = coveredOfPeriods(o.stretch, true);
        const Decimal resting = std::min(out.xx.time, qqsj);
        restReplaced += std::min(resting, Decimal(over)).truncated(0).toLongLong();
        if (resting > Decimal(over)) {
            out.xx.time = resting - over;
            continue;
        }
        out.xx = {};
        for (int slot = 1; slot <= 2 * periods(); ++slot)
            if (is(verdict(slot), rest)) verdict(slot) = o.name;
    }
}

}  // namespace pelmo::kqdaily::detail
