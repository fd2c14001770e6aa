#include "attendance/daily/rules/punch_import.h"

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelmo::kqdaily {

namespace {

// How far an early-morning punch reaches back to close an evening period of the day before.
constexpr int kReach = 480;
constexpr int kDay = 1440;
// The minute of a time a shift does not have, far from any punch.
constexpr int kNoTime = -10 * kDay;
// The slots a rest shift's day holds its punches in: the three pairs the judgement reads.
constexpr int kOrderedSlots = 6;

/// A slot is empty when it holds nothing but blanks.
bool empty(const DailyRow& r, int slot) {
    const Value& v = r[col::time(slot)];
    const QString* t = v.text();
    if (!t) return v.isNull();  // a number is never blank
    return std::all_of(t->begin(), t->end(), [](QChar c) { return c.isSpace(); });
}
/// Slots `first` to `last` are all empty.
bool emptyFrom(const DailyRow& r, int first, int last) {
    for (int s = first; s <= last; ++s)
        if (!empty(r, s)) return false;
    return true;
}
bool unset(const Value& t) { return t.isNull() || t.toString().isEmpty(); }
/// A count that may be empty: none, never 0.
std::optional<long long> count(const Value& v) {
    return v.isNull() ? std::nullopt : std::optional<long long>(v.toInt());
}
/// The swipes a day a shift expects: its count, else (left empty) one punch for each period time entered,
/// as the shift window saves it; none when it has no times either.
std::optional<long long> expectedSwipes(const Shift& s) {
    if (const std::optional<long long> n = count(s.dkcs)) return n;
    long long times = 0;
    for (int i = 0; i < 5; ++i)
        times += (s.tsb[i].isNullOrEmpty() ? 0 : 1) + (s.txb[i].isNullOrEmpty() ? 0 : 1);
    return times > 0 ? std::optional<long long>(times) : std::nullopt;
}
/// A text column that is empty rather than null.
Value text(const Value& v) { return v.isNull() ? Value(QString()) : v; }
Decimal plus(const Value& v, const Decimal& d) { return v.toDecimal() + d; }
/// A counter less what an earlier verdict counted, never below 0.
Decimal less(const Value& v, const Decimal& d) {
    const Decimal left = v.toDecimal() - d;
    return left.isNegative() ? Decimal(0) : left;
}

}  // namespace

int punchMinutes(const QString& sksj) {
    if (sksj.left(2) == u"00") return kDay + sksj.mid(3, 2).toInt();
    return clockMinutes(sksj, 4);
}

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
        x.placement = ImportRule::Placement::FourSlots;
        return x;
    }();
    return r;
}

const ImportRule& kqrb1() {
    static const ImportRule r = [] {
        ImportRule x;
        x.name = "kqrb1";
        x.refusesPeriodWithoutPunches = true;
        x.placement = ImportRule::Placement::TenSlotsByTime;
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

bool PunchImport::repeats(const DailyRow& r, int slot, int minutes) const {
    return !empty(r, slot) && std::abs(minutes - clockMinutes(r.str(col::time(slot)), 4)) <= m_repeat;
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
    m_index.clear();
    return std::exchange(m_rows, {});
}

DailyRow* PunchImport::row(const QString& rylsh, const QString& kqrq) { return m_index.value({rylsh, kqrq}); }

QString PunchImport::shiftOfDay(const QString& rylsh, const QString& day, const QString& otherwise) const {
    const QString code = m_lookups.scheduleCode(rylsh, day);
    if (!code.isEmpty())
        if (const Shift* s = m_lookups.shiftByCode(code); s && !s->bcbh.isEmpty()) return s->bcbh;
    if (!otherwise.isEmpty()) return otherwise;
    const Staff* staff = m_lookups.staff(rylsh);
    return staff ? staff->bcbh.toString() : QString();
}

PunchDay PunchImport::prepare(const Punch& p) {
    PunchDay d{p};
    d.minutes = punchMinutes(p.sksj);
    if (p.skrq != m_day) {
        m_day = p.skrq;
        m_weekday = weekdayOf(p.skrq);
        m_dayBefore = datetext::date(datetext::toDate(p.skrq).addDays(-1));
    }
    d.weekday = m_weekday;
    d.previousDate = m_dayBefore;

    // The day's row: made from the staff master and the punch when the day has none.
    const Staff* staff = m_lookups.staff(p.rylsh);
    if (!row(p.rylsh, p.skrq) && staff) {
        DailyRow& r = *make(*staff, p.skrq);
        r[col::bcbh] = text(p.bcbh);
        const std::pair<int, const Value*> fromPunch[] = {
            {col::ygbh, &p.ygbh}, {col::ygkh, &p.ygkh}, {col::ygxm, &p.ygxm}, {col::xzzw, &p.xzzw},
            {col::kqfs, &p.kqfs}, {col::zlxx, &p.zlxx}, {col::zrxx, &p.zrxx}};
        for (const auto& [c, v] : fromPunch)
            r[c] = (c == col::ygbh || c == col::ygkh || c == col::ygxm) ? *v : text(*v);
    }

    // The shift of the day: the schedule's, else the punch's, else the staff member's.
    d.shift = shiftOfDay(p.rylsh, p.skrq, p.bcbh.toString());

    // A shift number without its record counts as no shift: no window, no periods, the punch's swipes.
    const Shift* s = d.shift.isEmpty() ? nullptr : m_lookups.shift(d.shift);
    if (!s) {
        d.swipes = count(p.dkcs);
        return d;
    }
    // An empty count is no count: a punch without one takes the shift's.
    d.swipes = count(m_rule.swipesOfPunch && !p.dkcs.isNull() ? p.dkcs : s->dkcs);
    shiftTimes(d, *s);
    return d;
}

void PunchImport::shiftTimes(PunchDay& d, const Shift& s) const {
    d.window = int(s.zdsj.toInt());
    d.allowedLate = int(s.zxsj.toInt());
    d.allowedEarly = int(s.ztsj.toInt());
    // The weekday's minutes of the shift, when the rule moves by them.
    const long long by = m_rule.movesByWeekday ? weekdayMinutes(s, d.weekday) : 0;
    // A time the shift does not have lies near no punch.
    auto time = [&](const Value& text, const Value& mark) {
        return text.isNullOrEmpty() ? kNoTime : int(movedTime(dayMinutes(text.toString()), mark, by));
    };
    for (int i = 0; i < 3; ++i) {
        d.periods[2 * i] = time(s.tsb[i], s.szt[i]);
        d.periods[2 * i + 1] = time(s.txb[i], s.xzt[i]);
    }
}

void PunchImport::place(const Punch& punch) {
    if (punch.rylsh.isEmpty()) return;
    if (m_rule.placement == ImportRule::Placement::FourSlots) return placeFourSlots(punch);
    PunchDay day = prepare(punch);
    m_repeat = m_rule.repeat == ImportRule::Repeat::TenMinutes ? 10 : day.allowedLate;
    if (m_rule.placement == ImportRule::Placement::TenSlotsByTime)
        takeScheduledSlot(day);
    else if (!closeEarlierPeriod(day))
        takeFreeSlot(day);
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

void PunchImport::setHeader(DailyRow& r, const PunchDay& d) {
    const Punch& p = d.punch;
    r[col::ygbh] = p.ygbh;
    r[col::ygxm] = p.ygxm;
    r[col::ygkh] = p.ygkh;
    r[col::xzzw] = text(p.xzzw);
    r[col::bcbh] = d.shift;
    r[col::kqfs] = text(p.kqfs);
    r[col::zlxx] = text(p.zlxx);
    r[col::zrxx] = text(p.zrxx);
    r[col::skcs] = d.swipes ? Value(*d.swipes) : Value();
    r[col::bzbh] = text(p.bzbh);
    r[col::ksbh] = text(p.ksbh);
    r[col::bmbh] = text(p.bmbh);
    r[col::gsbh] = text(p.gsbh);
}

bool PunchImport::closeEarlierPeriod(PunchDay& d) {
    const int p = d.minutes;
    const int on1 = d.periods[0];
    const int off1 = d.periods[1];
    DailyRow* previous = row(d.punch.rylsh, d.previousDate);
    // The shift the day before ran on; without its row, the punch's shift unless the schedule says another.
    const Shift* last = m_lookups.shift(shiftOfDay(
        d.punch.rylsh, d.previousDate, previous ? previous->str(col::bcbh) : d.punch.bcbh.toString()));
    // The first period runs over midnight: near its end the punch ends last night's period, when last
    // night's shift ran over midnight too (else the evening rule below decides).
    const bool lastNight = !last || dayMinutes(last->txb[0].toString()) < dayMinutes(last->tsb[0].toString());
    if (on1 > off1) {
        // Last night's end, window and early grace are its shift's.
        const int end = last ? dayMinutes(last->txb[0].toString()) : off1;
        const int window = last ? int(last->zdsj.toInt()) : d.window;
        const int early = last ? int(last->ztsj.toInt()) : d.allowedEarly;
        if (lastNight && std::abs(p - end) <= window) {
            // Without last night's row the punch makes it or stays with its own day, never lost.
            if (!previous && m_rule.makesPreviousRow)
                if (const Staff* staff = m_lookups.staff(d.punch.rylsh))
                    previous = make(*staff, d.previousDate);
            if (!previous) return false;
            setSlot(*previous, 2, d.punch.sksj, end - p > early ? words::early : words::normalOff, p, end);
            return true;
        }
        // A punch after midnight starts no night of its own day when last night was none.
        const bool starts = std::abs(p - on1) <= d.window && (lastNight || p < kDay);
        // A punch of the evening before the night's start, beyond the window of its end, is one more
        // on-duty punch: an off punch before the on punch would close nothing.
        const bool before = !starts && p < on1 && p < kDay && p - off1 > d.window;
        if (starts || before) {
            if (DailyRow* own = row(d.punch.rylsh, d.punch.skrq)) {
                QString verdict;
                if (starts) verdict = p - on1 > d.allowedLate ? words::late : words::normalOn;
                setSlot(*own, 1, d.punch.sksj, verdict, p, on1);
                // An earlier punch of the evening held as the night's close closes nothing.
                const int held = empty(*own, 2) ? kNoTime : clockMinutes(own->str(col::time(2)), 4);
                if (held != kNoTime && held < p && held - off1 > d.window)
                    setSlot(*own, 2, QString(), QString(), p, off1);
                setHeader(*own, d);
            }
            return true;
        }
        if (lastNight) return false;
    }
    if (previous) d.previousSwipes = (*previous)[col::skcs].toInt();
    // The punch on the clock of the day before, past its midnight.
    const int overnight = clockMinutes(d.punch.sksj, 4) + kDay;
    // A slot that the evening rule may write: nothing in it, or a punch this one repeats on either side of
    // the midnight it closes (00:00 held by an earlier run repeats a punch at 00:00).
    auto open = [&](int slot) {
        const Value& t = (*previous)[col::time(slot)];
        if (unset(t) || heldByItem(*previous, slot)) return true;
        const int held = clockMinutes(t.toString(), 4);
        return !empty(*previous, slot) &&
               std::min(std::abs(overnight - held), std::abs(overnight - kDay - held)) <= m_repeat;
    };
    // The punch closes the evening period that slot `x` opened the day before.
    auto carriesOver = [&](int x, int y) {
        if (!previous) return false;
        const Value& started = (*previous)[col::time(x)];
        return !unset(started) && open(y) &&
               std::abs(overnight - clockMinutes(started.toString(), 4)) <= kReach;
    };
    // The swipes a day of the day before: its row's once a punch set them, else (an empty count too) its
    // shift's.
    bool punched = false;
    for (int n = 1; previous && n <= 10 && !punched; ++n) punched = !empty(*previous, n);
    std::optional<long long> swipes = punched ? count((*previous)[col::skcs]) : std::nullopt;
    if (!swipes && last) swipes = count(last->dkcs);
    if (!swipes && previous) swipes = count((*previous)[col::skcs]);
    // Left empty everywhere, the count the shift's times give: an evening of one period is two swipes. A
    // punched evening is no day judged without punches: 0 in its row is what a judgement wrote for an
    // empty count.
    if (last && (!swipes || (punched && swipes == 0 && !count(last->dkcs)))) swipes = expectedSwipes(*last);
    // The punch lies within that shift's punch window of the end of one of its periods, counted past
    // midnight where the period runs over it or ends at it: it closes the period, judged as it would have
    // been, whatever the slot that opened it holds. An empty window admits no punch, an empty early grace
    // marks none early.
    auto closeJudged = [&](int slot, int period, bool weekdaysOnly) {
        const QString off = last ? last->txb[period - 1].toString() : QString();
        if (off.isEmpty() || last->zdsj.isNull()) return false;
        const int window = int(last->zdsj.toInt());
        int end = dayMinutes(off);
        if (end < dayMinutes(last->tsb[period - 1].toString())) end += kDay;
        if (std::abs(overnight - end) > window) return false;
        // A held time within the window of that end, on either side of its midnight.
        auto nearEnd = [&](int held) {
            return std::min(std::abs(held - end), std::abs(held + kDay - end)) <= window;
        };
        // A punch nearer a time of its own day is its own day's, and so is one as near where the evening has
        // no opening punch.
        const bool opened =
            previous && !unset((*previous)[col::time(slot - 1)]) && !heldByItem(*previous, slot - 1);
        if (nearOwnDay(d, std::abs(overnight - end) - (opened ? 1 : 0))) return false;
        // The slot holds nothing, a punch this one repeats, or an earlier close of the same end. Held by a
        // punch of the evening before that end's window, the punch is the evening's next punch, as a later
        // punch of its own day would be: it takes the row's next free slot, with no verdict.
        int at = slot;
        if (previous && !open(slot)) {
            const int held = clockMinutes(previous->str(col::time(slot)), 4);
            if (!nearEnd(held)) {
                const int start = dayMinutes(last->tsb[period - 1].toString());
                if (held < start - window || held >= end - window) return false;
                // An earlier close of the same end there is replaced, as in the closing slot.
                at = 0;
                for (int s = slot + 1; s <= 10 && !at; ++s)
                    if (!empty(*previous, s) && nearEnd(clockMinutes(previous->str(col::time(s)), 4))) at = s;
                if (!at) at = nextFreeSlot(*previous, slot, clockMinutes(d.punch.sksj, 4));
                if (!at) return false;
            }
        }
        if (!previous) {
            const Staff* staff = m_rule.makesPreviousRow ? m_lookups.staff(d.punch.rylsh) : nullptr;
            if (!staff) return false;
            previous = make(*staff, d.previousDate);
        }
        const bool early =
            !last->ztsj.isNull() && end - overnight > int(last->ztsj.toInt()) &&
            (!weekdaysOnly || !m_rule.marksOnWeekdaysOnly || (d.weekday >= 1 && d.weekday <= 5));
        if (at != slot)
            setSlot(*previous, at, d.punch.sksj, QString(), p, 0);
        else
            setSlot(*previous, slot, d.punch.sksj, early ? words::early : words::normalOff, p,
                    p + end - overnight);
        return true;
    };
    if (swipes == 4) {
        if (carriesOver(5, 6)) {
            setSlot(*previous, 6, d.punch.sksj, QString(), p, 0);
            return true;
        }
        if (closeJudged(4, 2, false)) return true;
    }
    if (swipes == 2) {
        if (carriesOver(3, 4)) {
            setSlot(*previous, 4, d.punch.sksj, QString(), p, 0);
            return true;
        }
        if (closeJudged(2, 1, true)) return true;
    }
    // Past the window of the end of an evening before that ran to midnight or over it, and before its own
    // day's first on-duty window, a punch is no start of its own day either: it stays in the punch
    // table alone (01:05 after 17:00-00:00 never opens that day's 17:00). That window is the one the day
    // is judged by, moved by the weekday's minutes.
    const int clock = clockMinutes(d.punch.sksj, 4);
    if (last && on1 != kNoTime && clock < judgedStart(d) - d.window)
        for (int i = 0; i < 3; ++i) {
            const QString off = last->txb[i].toString();
            if (off.isEmpty() || last->tsb[i].isNullOrEmpty()) continue;
            int end = dayMinutes(off);
            if (end < dayMinutes(last->tsb[i].toString())) end += kDay;
            if (end >= kDay && overnight > end && overnight - end <= kReach) return true;
        }
    return false;
}

std::array<int, 6> PunchImport::judgedPeriods(const PunchDay& d) const {
    std::array<int, 6> periods = d.periods;
    const Shift* own = d.shift.isEmpty() ? nullptr : m_lookups.shift(d.shift);
    if (!own || m_rule.movesByWeekday) return periods;
    const long long by = weekdayMinutes(*own, d.weekday);
    for (int i = 0; i < 6; ++i)
        if (periods[i] != kNoTime)
            periods[i] = int(movedTime(periods[i], (i % 2 ? own->xzt : own->szt)[i / 2], by));
    return periods;
}

int PunchImport::judgedStart(const PunchDay& d) const { return judgedPeriods(d)[0]; }

int PunchImport::nextFreeSlot(const DailyRow& r, int after, int minutes) const {
    // A punch an earlier run placed there is found where it lies.
    for (int s = after + 1; s <= 10; ++s)
        if (repeats(r, s, minutes)) return s;
    for (int s = after + 1; s <= 10; ++s) {
        if (empty(r, s - 1)) return 0;
        if (emptyFrom(r, s, 10)) return s;
    }
    return 0;
}

void PunchImport::takeFreeSlot(PunchDay& d) {
    DailyRow* r = row(d.punch.rylsh, d.punch.skrq);
    if (!r) return;  // no staff master row for the serial: the punch has no day to go to
    const int p = d.minutes;
    // A punch before the window of the day's first start is no on-duty punch once a later punch up to the
    // end of that window follows: that one takes slot 1 from it, and on a later run it passes over the slot
    // that one holds (06:29 and 06:48 on 07:00 with a window of 30 minutes: 06:48 opens the day, 06:29
    // stays in the punch table alone).
    const int start = judgedStart(d);
    const bool night = d.periods[1] != kNoTime && d.periods[1] > 0 && d.periods[1] < d.periods[0];
    const bool early = start != kNoTime && !night && p <= start + d.window;
    const int first = empty(*r, 1) || heldByItem(*r, 1) ? kNoTime : punchMinutes(r->str(col::time(1)));
    const bool firstEarly = first != kNoTime && first <= start + d.window;
    if (early && p < start - d.window && firstEarly && first > p) return;
    const bool takesFromStray = early && firstEarly && first < start - d.window && first < p;
    auto filledTo = [&](int last) {
        for (int s = 1; s <= last; ++s)
            if (empty(*r, s)) return false;
        return true;
    };
    auto free = [&](int s) { return empty(*r, s) || repeats(*r, s, p); };
    int slot = 0;
    if (emptyFrom(*r, 2, 6) && (free(1) || takesFromStray))
        slot = 1;
    else if (!empty(*r, 1) && emptyFrom(*r, 3, 6) && free(2))
        slot = 2;
    else if (filledTo(2) && emptyFrom(*r, 4, 6) && free(3))
        slot = 3;
    else if (filledTo(3) && emptyFrom(*r, 5, 6) && free(4))
        slot = 4;
    else if (filledTo(4) && empty(*r, 6) && free(5))
        slot = 5;
    else if (!empty(*r, 5) && emptyFrom(*r, 7, 10) && free(6))
        slot = 6;
    else
        for (int s = 7; s <= 10 && !slot; ++s)
            if (!empty(*r, s - 1) && emptyFrom(*r, s + 1, 10) && free(s)) slot = s;
    if (!slot) return;  // every slot taken: the punch repeats none of them

    QString verdict;
    int compared = 0;
    if (slot <= 6) {
        compared = d.periods[slot - 1];
        const bool judged =
            std::abs(p - compared) <= d.window && (slot < 3 || slot > 4 || d.previousSwipes == 4);
        const bool weekday = !m_rule.marksOnWeekdaysOnly || (d.weekday >= 1 && d.weekday <= 5);
        if (judged && slot % 2 == 1)
            verdict = p - compared > d.allowedLate && weekday ? words::late : words::normalOn;
        else if (judged)
            verdict = compared - p > d.allowedEarly && weekday ? words::early : words::normalOff;
    }
    setSlot(*r, slot, d.punch.sksj, verdict, p, compared);
    setHeader(*r, d);
}

void PunchImport::takeScheduledSlot(PunchDay& d) {
    // Of two swipes a day, a punch within the punch window of the end of a first period of the day
    // before's shift that runs over midnight or ends at it closes that day, judged against that day's
    // times, whatever the shift of its own day, unless a time of its own day lies nearer (or as near, when
    // the night's start was missed). The swipes a day are the night's shift's, else its row's.
    DailyRow* previous = row(d.punch.rylsh, d.previousDate);
    const Shift* last =
        previous ? m_lookups.shift(shiftOfDay(d.punch.rylsh, d.previousDate, previous->str(col::bcbh)))
                 : nullptr;
    std::optional<long long> swipes = last ? count(last->dkcs) : std::nullopt;
    if (last && !swipes) swipes = count((*previous)[col::skcs]);
    if (last && !swipes) swipes = expectedSwipes(*last);
    if (last && swipes) {
        PunchDay evening = d;
        evening.shift = last->bcbh;
        evening.swipes = swipes;
        evening.weekday = weekdayOf(d.previousDate);
        evening.dayBefore = true;
        shiftTimes(evening, *last);
        evening.minutes = clockMinutes(d.punch.sksj, 4) + kDay;  // on the clock of the day before
        // The nearest end of a period that runs over midnight or ends at it (a night of two swipes, the
        // second period of four), on the day before's scale; the opening slot of that period says
        // whether its start was missed.
        int distance = -1, opening = 1;
        for (int i = 0; i < 3; ++i) {
            int& end = evening.periods[2 * i + 1];
            const int start = evening.periods[2 * i];
            if (start == kNoTime || end == kNoTime || (end >= start && end < kDay)) continue;
            if (end < start) end += kDay;
            const int apart = std::abs(evening.minutes - end);
            if (distance < 0 || apart < distance) {
                distance = apart;
                opening = 2 * i + 1;
            }
        }
        // An item's time the judgement wrote in the opening slot is no start punched.
        const bool opened = !empty(*previous, opening) && !heldByItem(*previous, opening);
        if (distance >= 0 && distance <= evening.window && !nearOwnDay(d, distance - (opened ? 1 : 0)) &&
            placeByTime(*previous, evening))
            return;
    }
    // A day without a row (a serial the staff master does not hold) takes nothing: the punch stays in
    // the punch table alone. A rest shift's day has no time a punch is judged against: its punches are
    // its work, every one of them.
    DailyRow* r = row(d.punch.rylsh, d.punch.skrq);
    if (!r) return;
    if (restShiftDay(d.punch.rylsh, d.punch.skrq)) {
        if (takeInOrder(*r, d.punch.sksj, kOrderedSlots)) setHeader(*r, d);
        return;
    }
    placeByTime(*r, d);
}

bool PunchImport::restShiftDay(const QString& rylsh, const QString& day) const {
    const Shift* s = m_lookups.shift(shiftOfDay(rylsh, day, QString()));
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
    const QString verdict = r.str(col::verdict(slot));
    if (verdict == words::normalOn || verdict == words::normalOff || verdict == words::late ||
        verdict == words::early)
        return false;
    // A judged row shows the times of an item of its day alone with a word; a punch the import left
    // without one (a close of a period never opened) is a punch.
    const std::optional<Registration> reg = m_lookups.registration(r.str(col::rylsh), r.str(col::kqrq));
    const QString held = r.str(col::time(slot));
    return reg && !verdict.isEmpty() && reg->qsrq.toString() == reg->zzrq.toString() &&
           (held == reg->qssj.toString() || held == reg->zzsj.toString());
}

std::optional<Registration> PunchImport::edgeItem(const QString& rylsh, const QString& day) const {
    std::optional<Registration> item = m_lookups.registration(rylsh, day);
    if (item && !itemExcuses(m_lookups.itemName(item->kqbm))) item.reset();
    return item;
}

bool PunchImport::nearOwnDay(const PunchDay& d, int distance) const {
    const Shift* s = d.shift.isEmpty() ? nullptr : m_lookups.shift(d.shift);
    if (!s) return false;
    const int clock = clockMinutes(d.punch.sksj, 4);
    // The times as the day is judged: moved by the weekday's minutes (07:00 of an 08:00 start moved
    // back an hour on Fridays is Friday's start, not the close of Thursday's night).
    const std::array<int, 6> periods = judgedPeriods(d);
    for (int i = 0; i < 6; ++i) {
        const Value& text = (i % 2 ? s->txb : s->tsb)[i / 2];
        const int at = periods[i];
        // Its on-duty times, and the ends that fall within the day itself.
        const bool sameDay = at < kDay && (i % 2 == 0 || at >= periods[i - 1]);
        if (!text.isNullOrEmpty() && sameDay && std::abs(clock - at) <= std::min(d.window, distance))
            return true;
    }
    return false;
}

bool PunchImport::placeByTime(DailyRow& target, const PunchDay& d) {
    const int p = d.minutes;
    const std::array<int, 6>& at = d.periods;
    // Each rule: its slot, the slots that must be empty and the one that must be filled (slot n is bit
    // n - 1), and the scheduled time (position in the periods) the punch must lie near.
    struct Rule {
        int slot;
        unsigned empty;
        int filled;
        int time;
    };
    static constexpr Rule rules[] = {
        {1, 0b0000111110, 0, 0}, {2, 0b0000111100, 1, 1}, {3, 0b0000111000, 0, 2},
        {4, 0b0000110000, 0, 3}, {5, 0b0000100000, 0, 4}, {6, 0b0000000000, 5, 5},
        {7, 0b1111110000, 0, 0}, {8, 0b1110110000, 7, 1}, {9, 0b1100110000, 0, 2}};
    unsigned taken = 0;
    for (int n = 1; n <= 10; ++n)
        if (!empty(target, n) && !(n <= 4 && heldByItem(target, n))) taken |= 1u << (n - 1);
    // A registered item of the target's day that begins or ends inside a period moves that period's off or
    // on time to its edge: a punch closes the period where the leave begins and opens it where the leave
    // ends (事假 15:00-17:00 on 08:00-17:00: 15:00 is the period's end, on time).
    std::array<int, 6> edge = at;
    const std::optional<Registration> item = edgeItem(target.str(col::rylsh), target.str(col::kqrq));
    for (int i = 0; i < 6; i += 2) {
        if (at[i] == kNoTime || at[i + 1] == kNoTime) continue;
        const ItemEdges e = itemEdges(item, target.str(col::kqrq), at[i], at[i + 1]);
        edge[i] = e.end.value_or(at[i]);
        edge[i + 1] = e.start.value_or(at[i + 1]);
    }
    // The time of a rule the punch lies nearest: the scheduled one or the edge of the item over it.
    auto timeOf = [&](const Rule& rule) {
        const int b = at[rule.time], e = edge[rule.time];
        return rule.slot <= 6 && std::abs(p - e) < std::abs(p - b) ? e : b;
    };
    // Of the rules that hold, the one whose time lies nearest the punch; of two as near, the first. The end
    // of a period never opened holds as well, but for a punch after its own day's midnight, which closes
    // the evening or night of the day before.
    // A rule set aside (its slot kept by the punch on its scheduled time) leaves the next nearest one.
    unsigned setAside = 0;
choose:
    const Rule* chosen = nullptr;
    bool unopened = false;
    for (const Rule& rule : rules) {
        const int b = timeOf(rule);
        if ((setAside & (1u << (rule.slot - 1))) || (taken & rule.empty) != 0 || std::abs(p - b) > d.window)
            continue;
        const bool opening = rule.filled && !(taken & (1u << (rule.filled - 1)));
        if (opening && (rule.slot > 6 || at[rule.time] < at[rule.time - 1] || (p >= kDay && !d.dayBefore)))
            continue;
        if (chosen && std::abs(p - b) >= std::abs(p - timeOf(*chosen))) continue;
        chosen = &rule;
        unopened = opening;
    }
    if (!chosen) return false;
    const int b = timeOf(*chosen);
    bool opened = false;
    // A later close of a period never opened takes the slot of the earlier one, which opened the period
    // when it lies within the window of its start: it moves to the opening slot (14:01 and 16:50 on
    // 13:00-17:00 beside a leave from 15:00: 14:01 was nearer the leave's start, yet began the period).
    if (const int n = chosen->slot; n <= 6 && n % 2 == 0 && (taken & (1u << (n - 1))) &&
                                    !(taken & (1u << (n - 2))) && at[n - 2] != kNoTime &&
                                    at[n - 2] < at[n - 1]) {
        const QString held = target.str(col::time(n));
        const int h = punchMinutes(held);
        const int on = std::abs(h - edge[n - 2]) < std::abs(h - at[n - 2]) ? edge[n - 2] : at[n - 2];
        opened = h < p && p - h > m_repeat && std::abs(h - on) <= d.window;
        if (opened) {
            setSlot(target, n - 1, held, h - on > d.allowedLate ? words::late : words::normalOn, h, on);
            unopened = false;
        }
    }
    // A slot holds its punch against the scheduled time or the item's edge: a punch near the other of the
    // two, and beyond a repeat of it, takes the slot, and the punch it held stays in the row as a further
    // punch near that time, without a verdict (07:50 and 10:01 beside a leave to 09:00 on an 08:00 start).
    bool moved = false;
    if (const int n = chosen->slot; !opened && n <= 3 && (taken & (1u << (n - 1))) && empty(target, n + 6)) {
        const QString held = target.str(col::time(n));
        int h = punchMinutes(held);
        if (std::abs(h + kDay - p) < std::abs(h - p)) h += kDay;  // a night's close on the day before's clock
        const int e = edge[n - 1], s = at[n - 1];
        moved = e != s && std::abs(p - h) > m_repeat && (std::abs(h - e) < std::abs(h - s)) != (b == e);
        if (moved) setSlot(target, n + 6, held, QString(), h, 0);
    }
    // Without a further slot for it, a punch on the scheduled time keeps its slot from one that only the
    // item's edge brings near (17:00 and 17:50 on a 17:00 start, 30 minutes' window, a leave to 18:00);
    // the later punch takes the next nearest free slot whose time holds it (17:01 on 16:00-18:00 beside
    // a leave to 17:00, 15:48 on the start: 17:01 closes the period at 18:00's window of 60).
    if (const int n = chosen->slot, s = at[chosen->time];
        !opened && !moved && n <= 6 && (taken & (1u << (n - 1))) && b != s && std::abs(p - s) > d.window) {
        const int h = punchMinutes(target.str(col::time(n)));
        if (std::abs(h - s) <= d.window && std::abs(h - s) <= std::abs(h - b)) {
            setAside |= 1u << (n - 1);
            goto choose;
        }
    }
    // Slots 7 to 9 keep the time alone, and so does the end of a period never opened: it was not worked.
    QString verdict;
    if (!unopened && chosen->slot <= 6 && chosen->slot % 2 == 1)
        verdict = p - b > d.allowedLate ? words::late : words::normalOn;
    else if (!unopened && chosen->slot <= 6)
        verdict = b - p > d.allowedEarly ? words::early : words::normalOff;
    setSlot(target, chosen->slot, d.punch.sksj, verdict, p, b);
    setHeader(target, d);
    return true;
}

}  // namespace pelmo::kqdaily
