// The four-slot placement of the fixed tables' text import: each punch in the slot its day's times
// choose, with its verdict.

#include "attendance/daily/rules/four_slot.h"

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/words.h"

#include <cstdlib>

namespace pelmo::kqdaily {

namespace {

const QString kTimed = QStringLiteral("计时");

constexpr int kDay = 1440;
// A time-based shift's punch repeats a slot's punch this close to it.
constexpr int kTimedRepeat = 2;

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
/// Minutes of a stored slot time "hh:mm:ss"; the hour "00" counts as 0 here.
int slotMinutes(const QString& t) { return clockMinutes(t, 4); }
int hourOf(const QString& t) { return t.left(2).toInt(); }

/// The slots as held before the punch, and the punch.
struct Slots {
    const std::array<QString, 4>& held;
    const QString& sksj;
    int minutes;

    bool empty(int n) const { return blank(held[n - 1]); }
    int at(int n) const { return slotMinutes(held[n - 1]); }
    /// The punch lies in the clock hour of slot n or in one of the 11 hours before it.
    bool earlierThan(int n) const {
        return !empty(n) && sksj.left(2) <= held[n - 1].left(2) &&
               std::abs(hourOf(sksj) + 24 - hourOf(held[n - 1])) > 12;
    }
    /// The punch lies at most ten clock hours after slot n, across midnight.
    bool closes(int n) const {
        const QString& h = held[n - 1];
        if (sksj.left(2) < h.left(2)) return std::abs(hourOf(sksj) + 24 - hourOf(h)) <= 10;
        return hourOf(sksj) - hourOf(h) <= 10;
    }
    FourSlotPlace firstEmpty() const {
        for (int n = 1; n <= 4; ++n)
            if (empty(n)) return {n, QString(), 0};
        return {};
    }
};

FourSlotPlace onTime(int slot) { return {slot, slot % 2 ? words::normalOn : words::normalOff, 0}; }

/// Judges against one scheduled time of the slot's kind. Minutes past the grace count whole, as the
/// summary of the window counts them, so a day reads the same after either.
FourSlotPlace judged(int slot, int minutes, int scheduled, const FourSlotTimes& t) {
    if (slot % 2) {
        if (minutes - scheduled > t.tolerance) return {slot, words::late, scheduled};
    } else if (scheduled - minutes > t.early) {
        return {slot, words::early, scheduled};
    }
    return onTime(slot);
}

FourSlotPlace ordinary(const FourSlotTimes& t, const Slots& s) {
    if (t.shiftName.isEmpty()) return s.firstEmpty();
    // The scheduled time nearest the punch within the window, or the edge of an item inside its period
    // where that lies nearer; of two as near, the first.
    int scheduled[4] = {t.on[0], t.off[0], t.on[1], t.off[1]};
    for (int i = 0; i < 2; ++i) {
        const std::optional<int> edges[2] = {t.itemEnd[i], t.itemStart[i]};
        for (int k = 0; k < 2; ++k)
            if (int& at = scheduled[2 * i + k];
                edges[k] && std::abs(s.minutes - *edges[k]) < std::abs(s.minutes - at))
                at = *edges[k];
    }
    int nearest = 0;
    for (int n = 1; n <= 4; ++n) {
        const int apart = std::abs(s.minutes - scheduled[n - 1]);
        if (apart <= t.window && (!nearest || apart < std::abs(s.minutes - scheduled[nearest - 1])))
            nearest = n;
    }
    if (!nearest) return s.firstEmpty();
    FourSlotPlace place = judged(nearest, s.minutes, scheduled[nearest - 1], t);
    // A close taken from an earlier punch of a period never opened: that one opened the period when it lies
    // within the window of its start (14:01 and 16:50 beside a leave from 15:00 on 13:00-17:00).
    if (const int n = nearest; n % 2 == 0 && !s.empty(n) && s.empty(n - 1)) {
        const int held = s.at(n), on = t.on[n / 2 - 1];
        const std::optional<int> edge = t.itemEnd[n / 2 - 1];
        const int opening = edge && std::abs(held - *edge) < std::abs(held - on) ? *edge : on;
        if (held < s.minutes && std::abs(held - opening) <= t.window) {
            const FourSlotPlace opened = judged(n - 1, held, opening, t);
            place.opens = n - 1;
            place.opensVerdict = opened.verdict;
            place.opensCompared = opened.compared;
        }
    }
    return place;
}

FourSlotPlace timed(const Slots& s) {
    auto repeats = [&](int n) { return s.empty(n) || std::abs(s.minutes - s.at(n)) <= kTimedRepeat; };
    if (repeats(1) || (s.empty(2) && s.earlierThan(1))) return onTime(1);
    for (int n = 2; n <= 4; ++n)
        if (repeats(n)) return onTime(n);
    return {};
}

FourSlotPlace rotating(const FourSlotTimes& t, const Slots& s) {
    auto near = [&](int v) { return std::abs(s.minutes - v) <= t.window; };
    auto nearAny = [&](const std::array<int, 5>& times) {
        for (int v : times)
            if (near(v)) return true;
        return false;
    };
    if (!nearAny(t.on) && !nearAny(t.off)) return {};
    // A slot chosen by its rule is judged against every time of its kind; near none, nothing is written.
    auto judge = [&](int slot) -> FourSlotPlace {
        const std::array<int, 5>& times = slot % 2 ? t.on : t.off;
        for (int v : times) {
            const int beyond = slot % 2 ? s.minutes - v : v - s.minutes;
            if (beyond > (slot % 2 ? t.tolerance : t.early) && near(v)) return judged(slot, s.minutes, v, t);
        }
        return nearAny(times) ? onTime(slot) : FourSlotPlace{};
    };
    if (s.empty(2) && (s.empty(1) || near(s.at(1)) || s.earlierThan(1))) return judge(1);
    if (!s.empty(1) && s.closes(1) && (s.empty(2) || near(s.at(2)))) return judge(2);
    if ((s.empty(3) && s.empty(4)) || (!s.empty(3) && near(s.at(3)))) return judge(3);
    if (!s.empty(3) && s.closes(3) && (s.empty(4) || near(s.at(4)))) return judge(4);
    return s.firstEmpty();
}

}  // namespace

FourSlotTimes fourSlotTimes(const Shift* shift, const std::optional<DayTimes>& schedule, int weekday) {
    FourSlotTimes t;
    if (schedule)
        for (int i = 0; i < 4; ++i) {
            t.on[i] = dayMinutes((*schedule)[2 * i]);
            t.off[i] = dayMinutes((*schedule)[2 * i + 1]);
        }
    if (!shift) return t;
    // A day the schedule does not set works the staff member's own shift.
    if (!schedule)
        for (int i = 0; i < 4; ++i) {
            t.on[i] = dayMinutes(shift->tsb[i].toString());
            t.off[i] = dayMinutes(shift->txb[i].toString());
        }
    t.shiftName = shift->bcmc;
    t.window = int(shift->zdsj.toInt());
    t.tolerance = int(shift->zxsj.toInt());
    t.early = int(shift->ztsj.toInt());
    t.on[4] = dayMinutes(shift->tsb[4].toString());
    t.off[4] = dayMinutes(shift->txb[4].toString());
    // The weekday's minutes move each time its direction word marks.
    const long long by = weekdayMinutes(*shift, weekday);
    for (int i = 0; i < 5; ++i) {
        t.on[i] = int(movedTime(t.on[i], shift->szt[i], by));
        t.off[i] = int(movedTime(t.off[i], shift->xzt[i], by));
    }
    return t;
}

ItemEdges itemEdges(const std::optional<Registration>& item, const QString& day, int on, int off) {
    ItemEdges e;
    if (!item || off <= on) return e;
    const int to = clockMinutes(item->zzsj.toString(), 4), from = clockMinutes(item->qssj.toString(), 4);
    if (item->zzrq.toString() == day && !item->zzsj.isNullOrEmpty() && to > on && to < off) e.end = to;
    if (item->qsrq.toString() == day && !item->qssj.isNullOrEmpty() && from > on && from < off)
        e.start = from;
    return e;
}

void setItemEdges(FourSlotTimes& t, const std::optional<Registration>& item, const QString& day) {
    for (int i = 0; i < 2; ++i) {
        const ItemEdges e = itemEdges(item, day, t.on[i], t.off[i]);
        t.itemEnd[i] = e.end;
        t.itemStart[i] = e.start;
    }
}

bool judgesPunches(const FourSlotTimes& t) {
    if (t.shiftName.isEmpty()) return false;
    if (t.shiftName.startsWith(kTimed)) return true;
    const int periods = t.shiftName.startsWith(words::rotating) ? 5 : 2;
    for (int i = 0; i < periods; ++i)
        if (t.on[i] != 0 || t.off[i] != 0) return true;
    return false;
}

FourSlotPlace placeFourSlots(const FourSlotTimes& times, const std::array<QString, 4>& held,
                             const QString& sksj) {
    const Slots s{held, sksj, punchMinutes(sksj)};
    if (times.shiftName.startsWith(words::rotating)) return rotating(times, s);
    if (times.shiftName.startsWith(kTimed)) return timed(s);
    return ordinary(times, s);
}

}  // namespace pelmo::kqdaily
