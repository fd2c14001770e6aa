#include "attendance/daily/rules/window_booking.h"

#include "attendance/daily/rules/day_judgement.h"

namespace pelmo::kqdaily::detail {

void WindowBooking::counts(DayOutput& out, bool shortfallBooked, const QString& absentWord) {
    for (DayKind* k : {&out.jb, &out.qj, &out.kg, &out.gs, &out.xx, &out.tg, &out.cc}) {
        // A day's 旷工 count is 1 exactly where it has absent minutes, whatever its hours round to.
        if (k == &out.kg && !absentWord.isEmpty()) {
            k->count = 1;
            if (k->word.isEmpty()) k->word = absentWord;
        } else if (k->time <= Decimal(0)) {
            *k = {};
        } else if (k != &out.kg || !shortfallBooked) {
            k->count = 1;
        }
    }
}

bool WindowBooking::deducts() const {
    // A day without overtime is one without its hours: minutes that make no half hour are none.
    const Decimal hours = !overtimeInMinutes         ? out.jb.time
                          : out.jb.time > Decimal(0) ? hoursByHalves(out.jb.time + Decimal(10))
                                                     : Decimal(0);
    return p.deduction == Profile::Deduction::Always ||
           (p.deduction == Profile::Deduction::WithoutOvertime && hours.isZero());
}

void WindowBooking::deduct() {
    if (!deducts()) return;
    for (const Decimal& minutes : {m.lateDue, m.earlyDue})
        if (out.cqsj > Decimal(0) && minutes > Decimal(0)) out.cqsj -= startedHalfHours(minutes);
}

void WindowBooking::absenceWithin(const Decimal& full) {
    // A trip's minutes outside the periods stand beside the day's.
    const Decimal others =
        out.qj.time + out.xx.time + out.tg.time + out.cc.time - tripOutsideTime + out.gs.time;
    const Decimal room = others > full ? Decimal(0) : full - others;
    if (out.kg.time > room) out.kg.time = room;
}

void WindowBooking::kindsWithin(const Decimal& full) {
    QList<DayKind DayOutput::*> kinds = m.order;
    for (DayKind DayOutput::*k :
         {&DayOutput::qj, &DayOutput::xx, &DayOutput::tg, &DayOutput::cc, &DayOutput::gs})
        if (!kinds.contains(k)) kinds << k;
    Decimal room = full;
    for (DayKind DayOutput::*k : std::as_const(kinds)) {
        if (k == &DayOutput::kg || k == &DayOutput::jb) continue;
        DayKind& kind = out.*k;
        const Decimal beside = k == &DayOutput::cc ? tripOutsideTime : Decimal(0);
        const Decimal within = withinTheDay(kind.time - beside, room);
        // No kind above the full day: a trip's minutes outside the periods stand beside the other kinds, but
        // count toward its own.
        kind.time = std::min(within + beside, full);
        if (k == &DayOutput::cc) tripOutsideTime = kind.time - within;
    }
}

void WindowBooking::workedSpans() {
    overtimeInMinutes = true;
    const Decimal tripInside = hoursByThirds(out.cc.time - Decimal(m.tripOutside));
    for (DayKind* k : {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs})
        k->time = hoursByThirds(k->time);
    tripOutsideTime = out.cc.time - tripInside;
    kindsWithin(m.fullHours);
    absenceWithin(m.fullHours);
    // The window that counts a stay past the end counts it to the close, and the pairs after work beside
    // it; what the day then holds beyond the full day is their overtime. The late and early minutes cost
    // their half hours once, by the deduction where it charges them.
    const bool stays = p.spanEnd == Profile::SpanEnd::Punch;
    // The late and early minutes the deduction charges are attended first, within the due; the due
    // attended whole is the full day.
    const long long full = m.full.truncated(0).toLongLong();
    long long within = std::min(m.attended + (deducts() ? (m.late + m.early).truncated(0).toLongLong() : 0),
                                std::max(m.due, 0LL));
    // A day judged whole is attended the full day less the hours of the other kinds.
    if ((within >= m.due && m.due > 0) || m.whole || m.sweptWhole) within = std::max(within, full);
    const long long counted = within + (stays ? m.stay : 0);
    auto hours = [&](long long minutes) {
        const Decimal d(minutes);
        return d >= m.full && m.full > Decimal(0) ? m.fullHours + hoursByHalves(d - m.full)
                                                  : hoursByHalves(d);
    };
    const long long pairs = p.laterPairsAttend ? m.afterWork : 0;
    out.cqsj = hours(counted + pairs);
    Decimal withoutPairs = hours(counted);
    const Decimal before = out.cqsj;
    // A day its swipe attends whole is the full day less the kinds first, the late and early half hours
    // off that.
    if (!m.sweptWhole) deduct();
    withoutPairs -= before - out.cqsj;
    if (out.cqsj.isNegative()) out.cqsj = 0;
    const Decimal trip = std::min(out.cc.time - tripOutsideTime, m.fullHours);
    // A trip attends at least its own hours, with the pairs after work or without them.
    if (m.tripAttended && out.cqsj < trip) out.cqsj = trip;
    if (m.tripAttended && withoutPairs < trip) withoutPairs = trip;
    out.jb.time = out.jb.time > Decimal(0) ? hoursByHalves(out.jb.time + Decimal(10)) : Decimal(0);
    overtimeInMinutes = false;
    // The rest registered overtime took the place of is no minute due either.
    const Decimal off = out.qj.time + out.xx.time + out.tg.time + out.gs.time +
                        (m.tripAttended ? Decimal(0) : out.cc.time) + hoursByThirds(Decimal(m.restReplaced));
    const Decimal registered = m.whole || m.sweptWhole
                                   ? out.kg.time
                                   : std::min(out.kg.time, hoursByThirds(Decimal(m.registeredAbsence)));
    const Decimal room = std::max(Decimal(0), m.fullHours - off - registered);
    // A day its periods leave short attends them alone: its pairs after work are its overtime.
    if (pairs > 0 && withoutPairs < room) out.cqsj = std::max(Decimal(0), withoutPairs);
    if (out.cqsj > room) {
        // Beside a 倒班 shift's included overtime worked, which is overtime of its own.
        if (stays && !m.lateWithinTheEnd) {
            const Decimal outside = hoursByHalves(Decimal(m.stay + m.afterWork + 10));
            const Decimal included =
                m.includedWorked > 0 ? hoursByHalves(Decimal(m.includedWorked + 10)) : Decimal(0);
            const Decimal more = included + std::min(out.cqsj - room, outside);
            if (more > out.jb.time)
                out.jb = {1, more, out.jb.word.isEmpty() ? words::weekdayOvertime : out.jb.word};
        }
        out.cqsj = room;
    }
    if (m.sweptWhole) {
        deduct();
        if (out.cqsj.isNegative()) out.cqsj = 0;
        // Its trip attends at least its own hours all the same.
        if (m.tripAttended && out.cqsj < trip) out.cqsj = trip;
    }
    // The hours short of the full day are absence: with its count where the day has absent minutes (a
    // 旷工 registered over some among them), else without, as the late and early half hours alone are
    // under a 旷工 over several days too.
    if (const Decimal shortfallHours = m.fullHours - out.cqsj - off; shortfallHours > Decimal(0)) {
        out.kg.time = shortfallHours;
        if (out.kg.count == 0) shortfall = true;
    } else {
        out.kg = {};
    }
    // A trip's minutes outside the periods are attended beside the day's, within the full day less the
    // other kinds and the registered 旷工, never less the minutes missed (a day its swipe attends, or one
    // judged without punches, has its missed minutes, a 旷工 over several days among them, among its kinds).
    const Decimal tripRoom =
        m.sweptWhole || m.whole
            ? std::max(Decimal(0),
                       m.fullHours - off - std::min(out.kg.time, hoursByThirds(Decimal(m.registeredAbsence))))
            : room;
    if (m.tripAttended) out.cqsj = std::min(tripRoom, out.cqsj + tripOutsideTime);
}

void WindowBooking::fullDayLessOthers() {
    const bool hours = p.unit == Profile::Unit::Hours;
    const Decimal full = hours ? m.fullHours : m.full;
    DayKind* const others[] = {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs};
    // A day of holiday or weekend overtime attends nothing besides, even when its minutes come to no
    // hours.
    const bool dayOffWorked =
        (out.jb.count > 0 || out.jb.time > Decimal(0)) &&
        (out.jb.word == words::holidayOvertime || out.jb.word == words::weekendOvertime);
    tripOutsideTime = Decimal(m.tripOutside);
    if (hours) {
        const Decimal tripInside = hoursByThirds(out.cc.time - Decimal(m.tripOutside));
        for (DayKind* k : others) k->time = hoursByThirds(k->time);
        if (p.overtimeHours == Profile::OvertimeHours::Thirds) out.jb.time = hoursByThirds(out.jb.time);
        tripOutsideTime = out.cc.time - tripInside;
    }
    kindsWithin(full);
    absenceWithin(full);
    // A trip's minutes outside the periods take no attended minute; the rest registered overtime took the
    // place of is none due.
    out.cqsj =
        full + tripOutsideTime - (hours ? hoursByThirds(Decimal(m.restReplaced)) : Decimal(m.restReplaced));
    for (DayKind* k : others) out.cqsj -= k->time;
    deduct();
    // A day off attends nothing, whatever its overtime came to or its rest left of the full day.
    if (dayOffWorked || m.dayOff) out.cqsj = 0;
    // The stay from the last end to the off-duty punch of a day attended whole, where it is more than the
    // overtime booked.
    bool afterWork = false;
    if (p.overtimeAfterWork && out.cqsj >= full && m.pastTheEnd && Decimal(*m.pastTheEnd) > out.jb.time) {
        out.jb = {1, Decimal(*m.pastTheEnd), words::weekdayOvertime};
        afterWork = true;
    }
    if (hours && p.overtimeHours == Profile::OvertimeHours::HalvesWithTenMinutes)
        out.jb.time = hoursByHalves(out.jb.time + Decimal(10));
    // Minutes after work too few to make an hour's half leave no overtime day behind.
    if (afterWork && out.jb.time.isZero()) out.jb = {};
    if (out.cqsj > full) out.cqsj = full;
    if (out.cqsj.isNegative()) out.cqsj = 0;
    // An item that takes the place of a day off's rest keeps its own minutes, and a day off nobody
    // worked still attends nothing.
    if (m.itemInPlaceOfRest) out.cqsj = 0;
}

void WindowBooking::dayOff() {
    const bool hours = p.unit == Profile::Unit::Hours;
    const Decimal full = hours ? m.fullHours : m.full;
    DayKind* const others[] = {&out.qj, &out.kg, &out.xx, &out.tg, &out.cc, &out.gs};
    if (hours) {
        for (DayKind* k : others) k->time = hoursByThirds(k->time);
        out.jb.time = p.overtimeHours == Profile::OvertimeHours::Thirds ? hoursByThirds(out.jb.time)
                      : out.jb.time > Decimal(0) ? hoursByHalves(out.jb.time + Decimal(10))
                                                 : Decimal(0);
    }
    for (DayKind* k : others)
        if (k->time > full) k->time = full;
    out.cqsj = 0;
}

}  // namespace pelmo::kqdaily::detail
