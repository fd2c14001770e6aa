// The one placement of a day's punches on its periods, for every import and every judgement: the frame
// of the day between its neighbours, a time's minute on the day's clock, and each period's opening and
// closing.

#include "attendance/daily/rules/placement.h"

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/words.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace pelmo::kqdaily {

namespace {

constexpr int kDay = 1440;

/// Where the day before stops and the day after begins, on the later day's clock, within its calendar day.
int boundary(const DayFrame& before, const DayFrame& after) {
    if (before.count == 0) return 0;
    const int end = before.periods[before.count - 1].to - kDay;
    int at = end + before.window;
    if (after.firstStart) {
        const int start = *after.firstStart;
        // A day that starts before the day before ends (its times moved earlier) takes its punches from its
        // start on: a punch at that start is nearer it than the end.
        if (start <= end) return std::clamp(start, 0, kDay - 1);
        const int opening = start - after.window;
        // Floor division: the end may lie before this day's midnight.
        at = (end + start) >= 0 ? (end + start) / 2 : -((-(end + start) + 1) / 2);
        if (after.window > 0 && opening > end && opening < at)
            at = opening;
        else if (after.window > 0 && before.window > 0)
            // Past the midpoint, the day before keeps what its end's punch window holds, up to this opening.
            at = std::max(at, std::min(opening, end + before.window));
    }
    return std::clamp(at, 0, kDay - 1);
}

/// The stretch before the boundary, on the later day's clock, that the later day's first opening's punch
/// window holds and the day before's end's window does not, up to the boundary `at`: 05:15 after a night to
/// 06:00 with a window of 30, before 07:00 with a window of 120. Empty where the windows leave none.
std::pair<int, int> earlyStretch(const DayFrame& before, const DayFrame& after, int at) {
    if (before.count == 0 || after.count == 0 || !after.firstStart || before.window <= 0 || after.window <= 0)
        return {0, 0};
    const int end = before.periods[before.count - 1].to - kDay;
    const int from = std::max(0, *after.firstStart - after.window);
    const int to = std::min(end - before.window, at);
    return from < to ? std::pair{from, to} : std::pair{0, 0};
}

/// Whether a punch before a period's punch window still lies around its start: nearer the start than the
/// beginning of the stretch it may be taken from (the day's beginning for the first period, the end of the
/// period before for a later one).
bool aroundTheStart(const DayFrame& f, int k, int minute) {
    const int from = f.periods[k].from;
    if (f.window <= 0 || minute >= from - f.window) return true;
    const int reach = k == 0 ? f.begin : f.periods[k - 1].to;
    return minute >= reach + (from - reach) / 2;
}

/// The opening of a period among the punches it may take: the first within the punch window around its
/// start, else (or without a window, the first) of those before its end that lie around the start, the one
/// nearest the start.
std::optional<int> openingOf(const DayFrame& f, int k, const QList<int>& punches, const QList<int>& c) {
    const DayFrame::Period& p = f.periods[k];
    if (c.isEmpty()) return std::nullopt;
    if (f.window <= 0) return c.first();
    for (int x : c)
        if (std::abs(punches[x] - p.from) <= f.window) return x;
    std::optional<int> nearest;
    for (int x : c)
        if (punches[x] < p.to && aroundTheStart(f, k, punches[x]) &&
            (!nearest || std::abs(punches[x] - p.from) < std::abs(punches[*nearest] - p.from)))
            nearest = x;
    return nearest;
}

/// The close of the day's last period and its work after work, among the punches `c` it holds after its
/// opening `on`: from the first punch in its end's punch window on (from its end without a window), repeats
/// merged, the punches pair in order. Of those before the end the last closes
/// the period; without one, the first from the end on does. After the close, each complete pair is work
/// after work, the time between a pair and the one before never worked; a last punch left without a partner
/// is a second leaving swipe of the last out (the close, or the last pair's end): staying late.
void pairAfterWork(const DayFrame& f, const QList<int>& punches, const QList<int>& c, int on, int repeat,
                   DayPlacement& out) {
    const int k = f.count - 1;
    const DayFrame::Period& p = f.periods[k];
    const int from = f.window > 0 ? p.to - f.window : p.to;
    // The punches from there on, each run of repeats one swipe: its first and its last.
    struct Swipe {
        int first, last;
    };
    QList<Swipe> before, after;
    // Back in at a registration's end, out at its start: away for it, no close.
    QList<int> back;
    for (const auto& [leaves, returns] : f.away)
        for (int x : c)
            if (x > on && punches[x] == leaves)
                for (int y : c)
                    if (y > x && punches[y] == returns) back << y;
    for (int x : c) {
        if (x <= on || punches[x] < from || back.contains(x)) continue;
        QList<Swipe>& side = after.isEmpty() && punches[x] < p.to ? before : after;
        QList<Swipe>& last = after.isEmpty() ? before : after;
        if (!last.isEmpty() && punches[x] - punches[last.last().last] <= repeat)
            last.last().last = x;
        else
            side << Swipe{x, x};
    }
    if (before.isEmpty() && after.isEmpty()) return;
    // The close: the last swipe before the end, else the first from it on.
    QList<Swipe> pairs = after;
    int close = before.isEmpty() ? pairs.takeFirst().last : before.last().last;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        out.afterWork << std::pair{pairs[i].first, pairs[i + 1].last};
    if (pairs.size() % 2) {
        if (out.afterWork.isEmpty())
            close = pairs.last().last;
        else
            out.afterWork.last().second = pairs.last().last;
    }
    out.off[k] = close;
}

}  // namespace

ShiftDay shiftDayOf(const Lookups& lookups, const QString& rylsh, const QString& day,
                    const QString& otherwise, const std::optional<long long>& swipes) {
    ShiftDay d;
    d.weekday = std::max(0, weekdayOf(day));
    QString bcbh;
    if (const QString code = lookups.scheduleCode(rylsh, day); !code.isEmpty())
        if (const Shift* s = lookups.shiftByCode(code); s && !s->bcbh.isEmpty()) bcbh = s->bcbh;
    d.scheduled = !bcbh.isEmpty();
    if (bcbh.isEmpty()) bcbh = otherwise;
    if (bcbh.isEmpty())
        if (const Staff* st = lookups.staff(rylsh)) bcbh = st->bcbh.toString();
    d.shift = bcbh.isEmpty() ? nullptr : lookups.shift(bcbh);
    d.swipes = swipes;
    if (!d.swipes && d.shift && !d.shift->dkcs.isNull()) d.swipes = d.shift->dkcs.toInt();
    return d;
}

DayFrame periodsOf(const ShiftDay& day) {
    DayFrame f;
    const Shift* s = day.shift;
    if (!s) return f;
    f.window = s->zdsj.isNull() ? 0 : std::max(0, int(s->zdsj.toInt()));
    const long long moveBy = day.moved ? weekdayMinutes(*s, day.weekday) : 0;
    if (!s->tsb[0].isNullOrEmpty())
        f.firstStart = int(movedTime(dayMinutes(s->tsb[0].toString()), s->szt[0], moveBy));
    const long long swipes = day.swipes.value_or(0);
    const int wanted = swipes >= 6 ? 3 : swipes >= 4 ? 2 : 1;
    const long long by = day.moved ? weekdayMinutes(*s, day.weekday) : 0;
    // The shift's periods in order on the day's clock; those beyond the day's swipes lengthen the last
    // one the swipes punch (a lunch-break shift of two swipes is one period from its start to its end).
    for (int k = 0; k < 5; ++k) {
        if (s->tsb[k].isNullOrEmpty() || s->txb[k].isNullOrEmpty()) break;
        int from = int(movedTime(dayMinutes(s->tsb[k].toString()), s->szt[k], by));
        int to = int(movedTime(dayMinutes(s->txb[k].toString()), s->xzt[k], by));
        const int before = k == 0 ? from : f.periods[std::min(k, wanted) - 1].to;
        if (k > 0 && from < before - kDay / 2) from += kDay;
        while (to <= from) to += kDay;
        if (k < wanted) {
            f.periods[k] = {from, to};
            f.count = k + 1;
        } else {
            f.periods[f.count - 1].to = std::max(f.periods[f.count - 1].to, to);
        }
    }
    return f;
}

DayFrame dayFrame(const ShiftDay& before, const ShiftDay& day, const ShiftDay& after) {
    DayFrame f = periodsOf(day);
    const DayFrame earlier = periodsOf(before), later = periodsOf(after);
    f.begin = boundary(earlier, f);
    f.end = kDay + boundary(f, later);
    std::tie(f.earlyFrom, f.earlyTo) = earlyStretch(earlier, f, f.begin);
    const auto [from, to] = earlyStretch(f, later, f.end - kDay);
    if (from < to) {
        f.lentFrom = kDay + from;
        f.lentTo = kDay + to;
    }
    return f;
}

int onDayClock(const DayFrame& f, int t) {
    // 00:00 on a day whose periods end before midnight is its own midnight morning: no period of it ends
    // there for the time to close.
    if (t == 0 && f.count > 0 && f.periods[0].from > 0 && f.periods[f.count - 1].to < kDay) return 0;
    // The day after's early stretch is none of this day's next morning: a time of its own date.
    if (t + kDay >= f.lentFrom && t + kDay < f.lentTo) return t;
    // Before the day's beginning: the next morning's where the day reaches it; else a time of its own
    // morning that the day before's row could not hold, which would read it as its own.
    if (t < f.begin && !(t >= f.earlyFrom && t < f.earlyTo)) return t + kDay < f.end ? t + kDay : t;
    if (f.count > 0 && t + kDay < f.end) {
        const int toStart = f.periods[0].from - t;
        const int fromEnd = std::abs(t + kDay - f.periods[f.count - 1].to);
        if (toStart > 0 && fromEnd < toStart) return t + kDay;
    }
    return t;
}

DayFrame withAway(DayFrame frame, const Lookups& lookups, const QString& rylsh, const QString& day) {
    if (frame.count == 0) return frame;
    const DayFrame::Period& last = frame.periods[frame.count - 1];
    for (const Registration& r : lookups.registrations(rylsh, day)) {
        if (r.qsrq.toString() != day || r.zzrq.toString() != day || !itemExcuses(lookups.itemName(r.kqbm)))
            continue;
        const QString from = r.qssj.toString(), to = r.zzsj.toString();
        if (from.isEmpty() || to.isEmpty()) continue;
        const int a = onDayClock(frame, clockMinutes(from, 4)), b = onDayClock(frame, clockMinutes(to, 4));
        if (a > last.from && a < b && b < last.to) frame.away << std::pair{a, b};
    }
    return frame;
}

DayPlacement placeDay(const DayFrame& f, const QList<int>& punches, int repeat) {
    DayPlacement out;
    const int n = f.count;
    const int m = int(punches.size());
    if (n == 0) {
        for (int i = 0; i < m; ++i) out.strays << i;
        return out;
    }
    std::array<QList<int>, 3> held;  // the punches each period may take, in time order
    int i = 0;
    for (int k = 0; k < n; ++k) {
        const DayFrame::Period& p = f.periods[k];
        // A punch at the period's end is its closing; one at the next period's start that one's opening.
        for (; i < m && punches[i] <= p.to; ++i) held[k] << i;
        if (k + 1 == n) {
            for (; i < m; ++i) held[k] << i;
            break;
        }
        // Between two periods: the first punch closes the earlier, the last opens the later.
        const DayFrame::Period& next = f.periods[k + 1];
        QList<int> gap;
        for (; i < m && punches[i] < next.from; ++i) gap << i;
        // Whether the earlier period holds a punch after its opening that closes it: within the punch window
        // before its end, and in its later half.
        const std::optional<int> opening = openingOf(f, k, punches, held[k]);
        const int half = p.from + (p.to - p.from) / 2;
        const int closingFrom = f.window > 0 ? std::max(p.to - f.window, half) : half;
        const bool closed = opening && std::any_of(held[k].begin(), held[k].end(), [&](int x) {
                                return x > *opening && punches[x] >= closingFrom;
                            });
        // Of two times a punch there may belong to, the nearer: the earlier period's end, or (of two as near)
        // the later one's start.
        auto nearerEnd = [&](int g) { return punches[g] - p.to < next.from - punches[g]; };
        if (gap.size() == 1) {
            // A lone punch there goes to the nearer of the two times; but beside an opening with nothing
            // closing it, it opens the later period only where a punch of that period follows to close it.
            const int g = gap[0];
            const int reach = k + 2 < n ? f.periods[k + 2].from : std::numeric_limits<int>::max();
            const bool followed = i < m && punches[i] < reach;
            const bool nearerStart = next.from - punches[g] < punches[g] - p.to;
            const bool later = closed ? !nearerEnd(g) : nearerStart && followed;
            // An earlier period that holds no punch takes it where it lies nearer that period's end: the
            // first punch after the end closes it.
            const bool earlier = held[k].isEmpty() ? nearerEnd(g) && !later : (i == m && !closed) || !later;
            held[earlier ? k : k + 1] << g;
        } else if (!gap.isEmpty() && closed && !nearerEnd(gap.first())) {
            // Closed already, and the punches nearer the later start: they are the later period's.
            for (int g : gap) held[k + 1] << g;
        } else if (!gap.isEmpty()) {
            held[k] << gap.first();
            for (int g = 1; g + 1 < int(gap.size()); ++g) out.strays << gap[g];
            held[k + 1] << gap.last();
        }
    }
    for (int k = 0; k < n; ++k) {
        const QList<int>& c = held[k];
        const DayFrame::Period& p = f.periods[k];
        if (c.isEmpty()) continue;
        if (c.size() == 1) {
            const int at = punches[c[0]];
            const bool opens = at < p.from || (at < p.to && at - p.from <= p.to - at);
            if (opens && !aroundTheStart(f, k, at))
                out.strays << c[0];
            else
                (opens ? out.on : out.off)[k] = c[0];
            continue;
        }
        // The opening, the closing the last punch after it (without an opening, one after the start); a
        // punch before the opening is a stray.
        out.on[k] = openingOf(f, k, punches, c);
        if (out.on[k] ? *out.on[k] != c.last() : punches[c.last()] > p.from) out.off[k] = c.last();
        // A closing within the repeat of the opening is the same swipe again.
        if (out.on[k] && out.off[k] && punches[*out.off[k]] - punches[*out.on[k]] <= repeat)
            out.off[k].reset();
        if (k + 1 == n && out.on[k] && out.off[k]) pairAfterWork(f, punches, c, *out.on[k], repeat, out);
        for (int x : c)
            if (x != out.on[k] && x != out.off[k] &&
                std::none_of(out.afterWork.begin(), out.afterWork.end(),
                             [x](const std::pair<int, int>& w) { return w.first == x || w.second == x; }))
                out.strays << x;
    }
    std::sort(out.strays.begin(), out.strays.end());
    return out;
}

}  // namespace pelmo::kqdaily
