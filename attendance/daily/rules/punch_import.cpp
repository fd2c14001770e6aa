#include "attendance/daily/rules/punch_import.h"

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/placement.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelmo::kqdaily {

namespace {

/// Slots 1 to `last` of a row emptied, times, words and what they counted, to be placed anew.
void clearSlots(DailyRow& r, int last) {
    for (int n = 1; n <= last; ++n) {
        r[col::time(n)] = QString();
        r[col::verdict(n)] = QString();
        r.counted[n - 1].reset();
    }
}

constexpr int kDay = 1440;
// The slots a rest shift's day holds its punches in, in time order, for the judgement of the day to place:
// all ten, so that none is lost.
constexpr int kOrderedSlots = 10;

/// A slot is empty when it holds nothing but blanks.
bool empty(const DailyRow& r, int slot) {
    const Value& v = r[col::time(slot)];
    const QString* t = v.text();
    if (!t) return v.isNull();  // a number is never blank
    return std::all_of(t->begin(), t->end(), [](QChar c) { return c.isSpace(); });
}
/// A text column that is empty rather than null.
Value text(const Value& v) { return v.isNull() ? Value(QString()) : v; }
Decimal plus(const Value& v, const Decimal& d) { return v.toDecimal() + d; }
/// A counter less what an earlier verdict counted, never below 0.
Decimal less(const Value& v, const Decimal& d) {
    const Decimal left = v.toDecimal() - d;
    return left.isNegative() ? Decimal(0) : left;
}

/// The punches a placement leaves beside the periods' slots: the pairs after work in their order, then the
/// strays.
QList<int> afterWorkThenStrays(const DayPlacement& placed) {
    QList<int> out;
    for (const auto& [back, leave] : placed.afterWork) out << back << leave;
    return out + placed.strays;
}

}  // namespace

namespace imports {

const ImportRule& kqrb() {
    static const ImportRule r{"kqrb"};
    return r;
}

const ImportRule& kqrb3() {
    static const ImportRule r = [] {
        ImportRule x;
        x.name = "kqrb3";
        x.repeat = ImportRule::Repeat::LateGrace;
        x.makesPreviousRow = true;
        x.typedTextAlone = true;
        return x;
    }();
    return r;
}

const ImportRule& kqrb2() {
    static const ImportRule r = [] {
        ImportRule x;
        x.name = "kqrb2";
        x.itemTimesInSlots = true;
        x.repeat = ImportRule::Repeat::LateGrace;
        x.marksOnWeekdaysOnly = false;
        x.makesPreviousRow = true;
        x.refusesPeriodWithoutPunches = true;
        x.typedTextAlone = true;
        return x;
    }();
    return r;
}

const ImportRule& fixedDay() {
    static const ImportRule r = [] {
        ImportRule x;
        x.name = "fixedDay";
        x.itemTimesInSlots = true;
        x.placement = ImportRule::Placement::FourSlots;
        return x;
    }();
    return r;
}

const ImportRule& kqrb1() {
    static const ImportRule r = [] {
        ImportRule x;
        x.name = "kqrb1";
        x.itemTimesInSlots = true;
        x.marksOnWeekdaysOnly = false;
        x.refusesPeriodWithoutPunches = true;
        x.movesByWeekday = true;
        x.swipesOfPunch = true;
        return x;
    }();
    return r;
}

}  // namespace imports

PunchImport::PunchImport(const Lookups& lookups, ImportRun run, const ImportRule& rule)
    : m_lookups(lookups), m_run(std::move(run)), m_rule(rule) {
    // What carries no value yet is blank text; the counts and hours start at 0.
    m_blank.fresh = true;
    for (int c = col::kqsj1; c < col::skcs; ++c) m_blank[c] = QString();
    for (int c = col::cqsj; c < col::hh1; ++c)
        m_blank[c] = (c >= col::jb && (c - col::jb) % 3 == 2) ? Value(QString()) : Value(0);
    for (int c = col::hh1; c < col::czrq; ++c) m_blank[c] = QString();
    m_blank[col::czrq] = m_run.runDate;
    m_blank[col::czsj] = m_run.runTime;
    m_blank[col::czy] = m_run.operatorName;
    m_blank[col::bz] = QString();
}

void PunchImport::addExisting(const DailyRow& row) {
    const std::pair k{row.str(col::rylsh), row.str(col::kqrq)};
    if (m_index.contains(k)) return;
    m_rows.push_back(row);
    m_rows.back().fresh = false;
    m_index.insert(k, &m_rows.back());
}

DailyRow PunchImport::fresh(const Staff& staff, const QString& day) {
    DailyRow r = m_blank;
    r[col::rylsh] = staff.rylsh;
    const std::pair<int, const Value*> copied[] = {
        {col::gsbh, &staff.gsbh}, {col::bmbh, &staff.bmbh}, {col::ksbh, &staff.ksbh},
        {col::bzbh, &staff.bzbh}, {col::bcbh, &staff.bcbh}, {col::ygbh, &staff.ygbh},
        {col::ygkh, &staff.ygkh}, {col::ygxm, &staff.ygxm}, {col::xzzw, &staff.xzzw},
        {col::kqfs, &staff.kqbz}, {col::zlxx, &staff.zlxx}, {col::zrxx, &staff.zrxx}};
    for (const auto& [c, v] : copied) r[c] = *v;
    // An empty organisation code is empty text, as a punch's row holds it: a staff member's days with and
    // without punches hold their organisation alike.
    for (int c : {col::gsbh, col::bmbh, col::ksbh, col::bzbh}) r[c] = text(r[c]);
    r[col::kqrq] = day;
    // Rows are seeded day by day: the weekday's text is worked out once a day.
    if (day != m_freshDay || m_freshWeekday.isNull()) {
        m_freshDay = day;
        m_freshWeekday = QString::number(std::max(0, weekdayOf(day)));
    }
    r[col::kqxq] = m_freshWeekday;
    r[col::skcs] = staff.dkcs;
    return r;
}

void PunchImport::seed(const Staff& staff, const QString& day) {
    if (!row(staff.rylsh, day)) make(staff, day);
}

DailyRow* PunchImport::make(const Staff& staff, const QString& day) {
    m_rows.push_back(fresh(staff, day));
    m_index.insert({staff.rylsh, day}, &m_rows.back());
    return &m_rows.back();
}

std::deque<DailyRow> PunchImport::takeRows() {
    flush();
    m_index.clear();
    return std::exchange(m_rows, {});
}

DailyRow* PunchImport::row(const QString& rylsh, const QString& kqrq) {
    flush();
    return m_index.value({rylsh, kqrq});
}

void PunchImport::place(const Punch& punch) {
    if (punch.rylsh.isEmpty()) return;
    // A time-based shift records alternating times, a rest shift's day its punches in order: one at a time.
    if (m_rule.placement == ImportRule::Placement::FourSlots &&
        (restShiftDay(punch.rylsh, punch.skrq) ||
         fourSlotTimesOf(punch.rylsh, punch.skrq).shiftName.startsWith(u"计时")))
        return placeFourSlots(punch);
    m_pending.push_back(punch);
}

FourSlotTimes PunchImport::fourSlotTimesOf(const QString& rylsh, const QString& day) const {
    const Staff* staff = m_lookups.staff(rylsh);
    const Shift* shift = staff ? m_lookups.shift(staff->bcbh.toString()) : nullptr;
    return fourSlotTimes(shift, m_lookups.dayTimes(rylsh, day), weekdayOf(day));
}

void PunchImport::placeFourSlotDay(const QString& rylsh, const QString& day,
                                   const QList<const Punch*>& punches) {
    DailyRow* r = m_index.value({rylsh, day});
    if (!r) return;  // no row of the day: the punches stay in the punch table alone
    FourSlotTimes times = fourSlotTimesOf(rylsh, day);
    setItemEdges(times, edgeItem(rylsh, day), day);
    // The day's first two periods of the schedule or the staff member's shift, on its own clock; the day
    // before is never written.
    DayFrame frame;
    frame.window = times.window;
    frame.begin = 0;
    frame.end = 3 * kDay;
    // The day's periods as the schedule or the shift sets them, whatever its swipes: the four slots hold
    // the first two.
    const int wanted = 3;
    for (int k = 0; k < 5 && frame.count < wanted; ++k) {
        int on = times.on[k], off = times.off[k];
        if (on == 0 && off == 0) continue;
        while (off <= on) off += kDay;
        frame.periods[frame.count++] = {on, off};
    }
    // A third period has no slots among the four: the second closes up to halfway to it, or within the
    // punch window past its end where that reaches further, and the punches after that are strays.
    if (frame.count == 3) {
        const int end = frame.periods[1].to, next = frame.periods[2].from;
        frame.end = std::max(end + (next - end) / 2, std::min(end + frame.window, next));
        frame.count = 2;
    }
    struct Held {
        int minutes;
        QString time;
    };
    QList<Held> held;
    // A morning punch within reach of the end of a night the day runs into closes it.
    auto onClock = [&](int t) {
        if (frame.count == 0) return t;
        const int end = frame.periods[frame.count - 1].to;
        return end > kDay && t + kDay <= end + std::max(frame.window, 0) ? t + kDay : t;
    };
    // Every punch the row holds, slots 5 to 10 too, where a judgement of the day placed the ones the four
    // had no room for.
    for (int n = 1; n <= 10; ++n)
        if (!empty(*r, n) && !heldByItem(*r, n))
            held << Held{onClock(clockMinutes(r->str(col::time(n)), 4)), r->str(col::time(n))};
    for (const Punch* p : punches) held << Held{onClock(clockMinutes(p->sksj, 4)), p->sksj};
    std::stable_sort(held.begin(), held.end(),
                     [](const Held& a, const Held& b) { return a.minutes < b.minutes; });
    held.erase(std::unique(held.begin(), held.end(),
                           [](const Held& a, const Held& b) { return a.minutes == b.minutes; }),
               held.end());
    QList<int> minutes;
    for (const Held& h : held)
        if (h.minutes < frame.end) minutes << h.minutes;
    DayPlacement placed = placeDay(withAway(frame, m_lookups, rylsh, day), minutes, m_repeat);
    for (int i = int(minutes.size()); i < int(held.size()); ++i) placed.strays << i;
    clearSlots(*r, 10);
    long long cd = 0, zt = 0;
    Decimal cdsj, ztsj;
    for (int k = 0; k < frame.count; ++k) {
        const DayFrame::Period& p = frame.periods[k];
        // Judged against the scheduled time, or an item's edge inside the period where that lies nearer.
        auto against = [&](int m, int scheduled, const std::optional<int>& edge) {
            return k < 2 && edge && std::abs(m - *edge) < std::abs(m - scheduled) ? *edge : scheduled;
        };
        if (const std::optional<int> i = placed.on[k]) {
            const int m = held[*i].minutes;
            const int from = against(m, p.from, k < 2 ? times.itemEnd[k] : std::nullopt);
            const bool late = m - from > times.tolerance;
            (*r)[col::time(2 * k + 1)] = held[*i].time;
            (*r)[col::verdict(2 * k + 1)] = late ? words::late : words::normalOn;
            if (late) {
                ++cd;
                cdsj += Decimal(m - from);
            }
        }
        if (const std::optional<int> i = placed.off[k]) {
            const int m = held[*i].minutes;
            const int to = against(m, p.to, k < 2 ? times.itemStart[k] : std::nullopt);
            const bool early = to - m > times.early;
            (*r)[col::time(2 * k + 2)] = held[*i].time;
            (*r)[col::verdict(2 * k + 2)] = early ? words::early : words::normalOff;
            if (early) {
                ++zt;
                ztsj += Decimal(to - m);
            }
        }
    }
    // A day without periods to judge against holds its punches in their order; the strays follow the
    // periods' slots, and where those fill the four, stand beside them in a slot a period left empty.
    QList<int> free;
    for (int n = 2 * frame.count + 1; n <= 4; ++n) free << n;
    for (int n = 1; n <= 2 * frame.count; ++n)
        if (r->str(col::time(n)).isEmpty()) free << n;
    const QList<int> after = afterWorkThenStrays(placed);
    for (int k = 0; k < int(after.size()) && k < int(free.size()); ++k)
        (*r)[col::time(free[k])] = held[after[k]].time;
    // Those the four have no room for stand in slots 7 to 10, so that no punch is lost.
    for (int k = int(free.size()), n = 7; k < int(after.size()) && n <= 10; ++k, ++n)
        (*r)[col::time(n)] = held[after[k]].time;
    (*r)[col::cd] = cd;
    (*r)[col::cdsj] = cdsj;
    (*r)[col::zt] = zt;
    (*r)[col::ztsj] = ztsj;
}

const std::deque<DailyRow>& PunchImport::rows() {
    flush();
    return m_rows;
}

void PunchImport::flush() {
    if (m_pending.empty()) return;
    const std::deque<Punch> pending = std::exchange(m_pending, {});
    QList<QString> staffOrder;
    QHash<QString, QList<const Punch*>> byStaff;
    for (const Punch& p : pending) {
        auto it = byStaff.find(p.rylsh);
        if (it == byStaff.end()) {
            staffOrder << p.rylsh;
            it = byStaff.insert(p.rylsh, {});
        }
        it->append(&p);
    }
    for (const QString& rylsh : std::as_const(staffOrder)) {
        if (m_rule.placement != ImportRule::Placement::FourSlots) {
            placeStaff(rylsh, byStaff.value(rylsh));
            continue;
        }
        QMap<QString, QList<const Punch*>> byDay;
        for (const Punch* p : byStaff.value(rylsh)) byDay[p->skrq] << p;
        for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
            placeFourSlotDay(rylsh, it.key(), it.value());
    }
}

void PunchImport::placeStaff(const QString& rylsh, const QList<const Punch*>& punches) {
    const Staff* staff = m_lookups.staff(rylsh);
    // A day's first punch of its own day, which carries the shift and swipes the day is placed by.
    QHash<QString, const Punch*> firstOf;
    for (const Punch* p : punches)
        if (!firstOf.contains(p->skrq)) firstOf.insert(p->skrq, p);
    auto shifted = [](const QString& day, int by) {
        return datetext::date(datetext::toDate(day).addDays(by));
    };
    QHash<QString, ShiftDay> days;
    auto shiftDay = [&](const QString& day) -> const ShiftDay& {
        auto it = days.constFind(day);
        if (it != days.constEnd()) return *it;
        const Punch* first = firstOf.value(day);
        const DailyRow* r = m_index.value({rylsh, day});
        // A day without a punch or a row of its own ran on the shift its next day's punch carries.
        const Punch* next = first || r ? nullptr : firstOf.value(shifted(day, 1));
        const QString otherwise = first  ? first->bcbh.toString()
                                  : r    ? r->str(col::bcbh)
                                  : next ? next->bcbh.toString()
                                         : QString();
        // The swipes of the punch where the rule says so, but for a shift the schedule gives with its own.
        std::optional<long long> swipes;
        if (m_rule.swipesOfPunch && first && !first->dkcs.isNull() &&
            m_lookups.scheduleCode(rylsh, day).isEmpty())
            swipes = first->dkcs.toInt();
        ShiftDay d = shiftDayOf(m_lookups, rylsh, day, otherwise, swipes);
        if (!d.shift && first && !first->dkcs.isNull()) d.swipes = first->dkcs.toInt();
        return *days.insert(day, d);
    };
    QHash<QString, DayFrame> frames;
    auto frameOf = [&](const QString& day) -> const DayFrame& {
        auto it = frames.constFind(day);
        if (it != frames.constEnd()) return *it;
        return *frames.insert(day,
                              dayFrame(shiftDay(shifted(day, -1)), shiftDay(day), shiftDay(shifted(day, 1))));
    };

    // Each punch to the day whose frame holds it: its own, or the day before whose last period it closes.
    struct Owned {
        int minutes = 0;  // on the owning day's clock
        const Punch* punch = nullptr;
    };
    QList<QString> order;
    QHash<QString, QList<Owned>> owned;
    for (const Punch* p : punches) {
        // Each on the clock its row will read it by, so that a judgement of the row places it alike.
        const int clock = clockMinutes(p->sksj, 4);
        QString day = p->skrq;
        int minutes = onDayClock(frameOf(day), clock);
        if (clock < frameOf(day).begin && onDayClock(frameOf(shifted(day, -1)), clock) == clock + kDay) {
            day = shifted(day, -1);
            minutes = clock + kDay;
        }
        if (!owned.contains(day)) order << day;
        owned[day] << Owned{minutes, p};
    }

    for (const QString& day : std::as_const(order)) {
        const QList<Owned>& mine = owned[day];
        DailyRow* r = m_index.value({rylsh, day});
        const Punch* own = firstOf.value(day);
        if (!r && staff && own) {
            // The day's row made from the staff master and its punch.
            r = make(*staff, day);
            (*r)[col::bcbh] = text(own->bcbh);
            const std::pair<int, const Value*> fromPunch[] = {
                {col::ygbh, &own->ygbh}, {col::ygkh, &own->ygkh}, {col::ygxm, &own->ygxm},
                {col::xzzw, &own->xzzw}, {col::kqfs, &own->kqfs}, {col::zlxx, &own->zlxx},
                {col::zrxx, &own->zrxx}};
            for (const auto& [c, v] : fromPunch)
                (*r)[c] = (c == col::ygbh || c == col::ygkh || c == col::ygxm) ? *v : text(*v);
        } else if (!r && staff && m_rule.makesPreviousRow) {
            r = make(*staff, day);
        }
        if (!r) continue;  // no row to hold them: the punches stay in the punch table alone
        const DayFrame& frame = frameOf(day);

        // The row's punches: what it holds already (a time an item filled in is none) and the new ones.
        struct Held {
            int minutes;
            QString time;
        };
        QList<Held> held;
        const QString next = shifted(day, 1);
        const bool nextReread = !m_rereadFirst.isEmpty() && next >= m_rereadFirst && next <= m_rereadLast;
        for (int n = 1; n <= 10; ++n) {
            if (empty(*r, n) || heldByItem(*r, n)) continue;
            const int at = onDayClock(frame, clockMinutes(r->str(col::time(n)), 4));
            // The next morning's punches are placed again as they stand: one taken out closes nothing.
            if (at >= kDay && nextReread) continue;
            held << Held{at, r->str(col::time(n))};
        }
        for (const Owned& o : mine) held << Held{o.minutes, o.punch->sksj};
        std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
            return a.minutes != b.minutes ? a.minutes < b.minutes : a.time < b.time;
        });
        held.erase(std::unique(held.begin(), held.end(),
                               [](const Held& a, const Held& b) { return a.minutes == b.minutes; }),
                   held.end());
        QList<int> minutes;
        for (const Held& h : held) minutes << h.minutes;
        const ShiftDay& sd = shiftDay(day);
        const Shift* s = sd.shift;
        const int late = s ? int(s->zxsj.toInt()) : 0, early = s ? int(s->ztsj.toInt()) : 0;
        const int repeat = m_rule.repeat == ImportRule::Repeat::TenMinutes ? 10 : late;
        const DayPlacement placed = placeDay(withAway(frame, m_lookups, rylsh, day), minutes, repeat);

        // The marks are judged against the times the rule reads.
        ShiftDay unmoved = sd;
        unmoved.moved = m_rule.movesByWeekday;
        const DayFrame judged = periodsOf(unmoved);
        // A night's marks count on any day: those of a punch on a day whose shift runs over midnight. So do
        // those of a day the schedule gives a shift, a working day whatever its weekday.
        auto marks = [&](int at) {
            if (!m_rule.marksOnWeekdaysOnly) return true;
            const ShiftDay& of = at >= kDay ? shiftDay(shifted(day, 1)) : sd;
            const DayFrame own = periodsOf(of);
            if (own.count > 0 && own.periods[0].to > kDay) return true;
            return (of.weekday >= 1 && of.weekday <= 5) || of.scheduled;
        };

        clearSlots(*r, 10);
        long long cd = 0, zt = 0;
        Decimal cdsj, ztsj;
        for (int k = 0; k < frame.count; ++k) {
            const DayFrame::Period& period = frame.periods[k];
            const DayFrame::Period& at = k < judged.count ? judged.periods[k] : period;
            if (const std::optional<int> i = placed.on[k]) {
                const int m = held[*i].minutes;
                const bool isLate = m - at.from > late && marks(m);
                (*r)[col::time(2 * k + 1)] = held[*i].time;
                (*r)[col::verdict(2 * k + 1)] = isLate ? words::late : words::normalOn;
                if (isLate) {
                    ++cd;
                    cdsj += Decimal(m - at.from);
                    r->counted[2 * k] = m - at.from;
                }
            }
            if (const std::optional<int> i = placed.off[k]) {
                const int m = held[*i].minutes;
                const bool isEarly = at.to - m > early && marks(m);
                (*r)[col::time(2 * k + 2)] = held[*i].time;
                (*r)[col::verdict(2 * k + 2)] = isEarly ? words::early : words::normalOff;
                if (isEarly) {
                    ++zt;
                    ztsj += Decimal(at.to - m);
                    r->counted[2 * k + 1] = at.to - m;
                }
            }
        }
        // The pairs after work, then the strays in time order, in the free slots after the periods', as far
        // as the slots reach; a day without periods pairs its punches in that order.
        int slot = 2 * frame.count + 1;
        for (int i : afterWorkThenStrays(placed))
            if (slot <= 10) (*r)[col::time(slot++)] = held[i].time;
        (*r)[col::cd] = cd;
        (*r)[col::cdsj] = cdsj;
        (*r)[col::zt] = zt;
        (*r)[col::ztsj] = ztsj;
        // A day punched on its own carries the shift and swipes it was placed by.
        if (own) setHeader(*r, *own, s ? s->bcbh : QString(), sd.swipes);
    }
}

void PunchImport::placeFourSlots(const Punch& p) {
    DailyRow* r = row(p.rylsh, p.skrq);
    if (!r) return;  // no row of the day: the punch stays in the punch table alone
    if (restShiftDay(p.rylsh, p.skrq)) {
        takeInOrder(*r, p.sksj, kOrderedSlots);
        return;
    }
    const Staff* staff = m_lookups.staff(p.rylsh);
    const Shift* shift = staff ? m_lookups.shift(staff->bcbh.toString()) : nullptr;
    FourSlotTimes times = fourSlotTimes(shift, m_lookups.dayTimes(p.rylsh, p.skrq), weekdayOf(p.skrq));
    setItemEdges(times, edgeItem(p.rylsh, p.skrq), p.skrq);
    std::array<QString, 4> held;
    for (int n = 1; n <= 4; ++n) held[n - 1] = r->str(col::time(n));
    const FourSlotPlace at = kqdaily::placeFourSlots(times, held, p.sksj);
    if (at.opens)
        setSlot(*r, at.opens, held[at.slot - 1], at.opensVerdict, punchMinutes(held[at.slot - 1]),
                at.opensCompared);
    // A slot written again takes back what its verdict counted, so a repeated punch counts once.
    if (at.slot) setSlot(*r, at.slot, p.sksj, at.verdict, punchMinutes(p.sksj), at.compared);
}

void PunchImport::setSlot(DailyRow& r, int slot, const QString& time, const QString& verdict, int minutes,
                          int compared) {
    const QString before = r.str(col::verdict(slot));
    std::optional<int>& counted = r.counted[slot - 1];
    if (before == words::late || before == words::early) {
        const bool wasLate = before == words::late;
        if (!counted) {
            // Counted by an earlier run: a punch this one repeats was judged as this one is, another one
            // against the period of the row's shift.
            const int earlier = punchMinutes(r.str(col::time(slot)));
            int then = compared;
            if (std::abs(minutes - earlier) > m_repeat)
                if (const Shift* s = slot <= 6 ? m_lookups.shift(r.str(col::bcbh)) : nullptr)
                    then = dayMinutes(((slot % 2) ? s->tsb : s->txb)[(slot - 1) / 2].toString());
            counted = std::max(0, wasLate ? earlier - then : then - earlier);
        }
        r[wasLate ? col::cd : col::zt] = less(r[wasLate ? col::cd : col::zt], 1);
        r[wasLate ? col::cdsj : col::ztsj] = less(r[wasLate ? col::cdsj : col::ztsj], *counted);
    }
    counted.reset();
    r[col::time(slot)] = time;
    r[col::verdict(slot)] = verdict;
    if (verdict == words::late) {
        counted = minutes - compared;
        r[col::cd] = plus(r[col::cd], 1);
        r[col::cdsj] = plus(r[col::cdsj], *counted);
    } else if (verdict == words::early) {
        counted = compared - minutes;
        r[col::zt] = plus(r[col::zt], 1);
        r[col::ztsj] = plus(r[col::ztsj], *counted);
    }
}

void PunchImport::setHeader(DailyRow& r, const Punch& p, const QString& shift,
                            const std::optional<long long>& swipes) {
    r[col::ygbh] = p.ygbh;
    r[col::ygxm] = p.ygxm;
    r[col::ygkh] = p.ygkh;
    r[col::xzzw] = text(p.xzzw);
    r[col::bcbh] = shift;
    r[col::kqfs] = text(p.kqfs);
    r[col::zlxx] = text(p.zlxx);
    r[col::zrxx] = text(p.zrxx);
    r[col::skcs] = swipes ? Value(*swipes) : Value();
    r[col::bzbh] = text(p.bzbh);
    r[col::ksbh] = text(p.ksbh);
    r[col::bmbh] = text(p.bmbh);
    r[col::gsbh] = text(p.gsbh);
}

bool PunchImport::restShiftDay(const QString& rylsh, const QString& day) const {
    const Shift* s = shiftDayOf(m_lookups, rylsh, day).shift;
    return s && s->bcmc.contains(words::rest);
}

bool PunchImport::takeInOrder(DailyRow& r, const QString& sksj, int capacity) {
    QStringList held;
    for (int n = 1; n <= capacity; ++n)
        if (!empty(r, n)) held << r.str(col::time(n));
    if (held.contains(sksj)) return true;
    if (held.size() >= capacity) return false;
    held << sksj;
    std::sort(held.begin(), held.end());
    for (int n = 1; n <= int(held.size()); ++n)
        if (r.str(col::time(n)) != held[n - 1] || !r.str(col::verdict(n)).isEmpty())
            setSlot(r, n, held[n - 1], QString(), clockMinutes(held[n - 1], 4), 0);
    return true;
}

bool PunchImport::heldByItem(const DailyRow& r, int slot) const {
    // A lone punch a day off's judgement shows as 休息 at the item's start is a punch all the same.
    if (!m_rule.itemTimesInSlots) return false;
    const QString verdict = r.str(col::verdict(slot));
    // A day judged without punches shows its item's times as on time: they are the item's all the same.
    const bool noPunchDay = r.str(col::kqfs) == words::noPunchMode;
    // The words of a punch, and a day off's or a pair's overtime, are a punch's whatever item shares its
    // time.
    if (!noPunchDay && (verdict == words::normalOn || verdict == words::normalOff || verdict == words::late ||
                        verdict == words::early || verdict == words::holidayOvertime ||
                        verdict == words::weekendOvertime || verdict == words::weekdayOvertime))
        return false;
    // A judged row shows the times of an item of its day alone with a word; a punch the import left
    // without one (a close of a period never opened) is a punch.
    const std::optional<Registration> reg = m_lookups.registration(r.str(col::rylsh), r.str(col::kqrq));
    const QString held = r.str(col::time(slot));
    return reg && (!verdict.isEmpty() || noPunchDay) && reg->qsrq.toString() == reg->zzrq.toString() &&
           (held == reg->qssj.toString() || held == reg->zzsj.toString());
}

std::optional<Registration> PunchImport::edgeItem(const QString& rylsh, const QString& day) const {
    std::optional<Registration> item = m_lookups.registration(rylsh, day);
    if (item && !itemExcuses(m_lookups.itemName(item->kqbm))) item.reset();
    return item;
}

}  // namespace pelmo::kqdaily
