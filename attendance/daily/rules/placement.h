#pragma once

#include "attendance/daily/rules/lookups.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace pelmo::kqdaily {

/// What the placement reads of a staff member's day: its shift (none: a day without periods), its
/// weekday and its swipes.
struct ShiftDay {
    const Shift* shift = nullptr;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    std::optional<long long> swipes;
    bool moved = true;       // the times moved by the weekday's minutes
    bool scheduled = false;  // the schedule gives the day its shift
};

/// A staff member's day "yyyymmdd" as the placement reads it: the shift the schedule names, else
/// `otherwise` (a punch's or the row's), else the staff member's; its swipes, `swipes` where given, else
/// the shift's.
ShiftDay shiftDayOf(const Lookups& lookups, const QString& rylsh, const QString& day,
                    const QString& otherwise = {}, const std::optional<long long>& swipes = std::nullopt);

/// A day's scheduled periods on the day's own clock (minutes from its midnight, past 1440 where a period
/// runs into the next morning), and the stretch of time whose punches are the day's.
struct DayFrame {
    struct Period {
        int from = 0, to = 0;
    };
    std::array<Period, 3> periods{};
    int count = 0;   // the periods the day's swipes punch; 0: its punches are placed in time order
    int window = 0;  // how long before a period's start a punch may open it; 0 for no limit
    /// The first start of the shift's times, a rest shift's too, which bounds the day before.
    std::optional<int> firstStart;
    /// The day's punches lie from `begin` (inclusive) to `end` (exclusive) on its clock: a punch before
    /// `begin` closes the day before, one from `end` on belongs to the day after.
    int begin = 0, end = 2880;
    /// Before `begin`, the stretch [earlyFrom, earlyTo) is the day's own as well: its first opening's
    /// punch window reaches back there, before the day before's end's punch window begins.
    int earlyFrom = 0, earlyTo = 0;
    /// Before `end`, the stretch [lentFrom, lentTo) is the day after's own, as its early stretch.
    int lentFrom = 0, lentTo = 0;
    /// The stretches inside the last period that an excusing registration of the day alone covers, on the
    /// day's clock: a punch at one's end after a punch at its start is the way back in from it, no close.
    QList<std::pair<int, int>> away;
};

/// The periods a shift's day punches, moved by the weekday's minutes: the first for up to two swipes,
/// two for four, three for six (each with both times), the last of them lasting to the end of the shift's
/// last period; none for a shift without times or a rest shift (its name says "休息"). A later period
/// that begins long before the one before it ends runs into the next morning.
DayFrame periodsOf(const ShiftDay& day);

/// The frame of a day between the days before and after it. The day before closes its last period up to
/// the midpoint between that end and this day's first start, or up to this day's first opening where that
/// comes earlier (its start less the punch window); past the midpoint, up to the end of its own end's
/// punch window where that comes before this day's opening. A day without periods is closed at midnight,
/// or within the punch window past the end of a night that runs into it. Where this day's first opening
/// comes before the day before's end's punch window, a punch between them is this day's.
DayFrame dayFrame(const ShiftDay& before, const ShiftDay& day, const ShiftDay& after);

/// The frame with the stretches of a staff member's day its registrations of the day alone that excuse
/// (leave, rest, injury, stoppage, trip, 外出) cover inside its last period.
DayFrame withAway(DayFrame frame, const Lookups& lookups, const QString& rylsh, const QString& day);

/// The minute on the day's clock of a time of its row, read as minutes of its own hour and minute: a time
/// before the day's `begin` is the next morning's where the day's `end` reaches it (else its own morning's,
/// a punch the day before's row could not hold); of a time that may be either, the one nearer the
/// periods (the last end rather than the first start, on either side of it). 00:00 is the day's own midnight
/// morning where its periods end before midnight.
int onDayClock(const DayFrame& frame, int clockMinutes);

/// Where a day's punches go. `on` and `off` hold the punch of each period's opening and closing (indexes
/// into the punches given); `afterWork` the pairs of work after work past the last period's close, in time
/// order; every other punch is a stray, kept in time order. A day without periods has all its punches
/// there: they pair in time order.
struct DayPlacement {
    std::array<std::optional<int>, 3> on, off;
    QList<std::pair<int, int>> afterWork;
    QList<int> strays;
};

/// The one placement of a day's punches, given on the day's clock in time order. A period is opened by
/// the first punch around its start and closed by the last punch that closes it. The punches up to the
/// first period's end are the first period's. Between two periods the first punch after the earlier one's
/// end closes it and the last before the later one's start opens that one; but where the earlier period
/// holds a punch after its opening that may close it (within the punch window before its end, and in its
/// later half), and the first punch there lies nearer the later start, they are all the later one's. A
/// lone punch there goes to the nearer of the two times, but beside an opening with nothing that may close
/// it it opens the later period only where a punch of that period follows, and then it closes the earlier
/// period where no punch follows at all. The last period takes every punch up to the day's end.
/// Of a period's punches, the opening is the first within the punch window around its start, else, of those
/// before its end still nearer the start than the beginning of the stretch the period takes punches from,
/// the one nearest the start; the closing is the last after the opening (without an opening, the last
/// where it lies after the start). A period holding a single punch takes it as its opening or closing,
/// whichever of its start and end lies nearer (an opening only around the start). A closing within
/// `repeat` minutes of the opening repeats it. The last period's punches from the first in its end's punch
/// window on (from its end without a window) pair in order, repeats merged (but a way back in from a stretch
/// the frame's `away` holds): the last before the end closes it, else the first from the end on; each
/// complete pair after the close is work after work, and a last punch without a partner is a second leaving
/// swipe of the last out before it. Every other punch is a stray.
DayPlacement placeDay(const DayFrame& frame, const QList<int>& punches, int repeat = 0);

}  // namespace pelmo::kqdaily
