#pragma once

#include "attendance/daily/rules/lookups.h"
#include "runtime/core/decimal.h"

#include <QString>
#include <array>
#include <optional>

namespace pelmo::kqdaily {

/// What the four-slot placement judges a punch against: the day's periods 1..4 from the schedule of the
/// day, period 5 from the staff member's own shift, the weekday minutes of the shift moving each time its
/// direction word marks; the shift's name, punch window and graces.
struct FourSlotTimes {
    QString shiftName;  // empty when the staff member has no shift
    int window = 0;     // a punch belongs to a time at most this many minutes away
    int tolerance = 0;  // minutes late that still count as on time
    int early = 0;      // minutes early that still count as on time
    std::array<int, 5> on{}, off{};
    /// The end of a registered item inside period 1 or 2 (a time a punch opens the period at) and its
    /// start there (a time a punch closes it at); none where the item has no edge inside the period.
    std::array<std::optional<int>, 2> itemEnd, itemStart;
};

/// The edges of an item registered over the day "yyyymmdd" that lie strictly inside a period from `on` to
/// `off` (minutes of the day): its end time on its last day, a time a punch opens the period at, and its
/// start time on its first day, a time a punch closes it at.
struct ItemEdges {
    std::optional<int> end, start;
};
ItemEdges itemEdges(const std::optional<Registration>& item, const QString& day, int on, int off);

/// The edges of the item inside periods 1 and 2 of `times`.
void setItemEdges(FourSlotTimes& times, const std::optional<Registration>& item, const QString& day);

/// The times of a punch's day. A day without a schedule row takes periods 1..4 from the staff member's
/// own shift; a staff member without a shift has no period 5, no offset and no window (and without a
/// schedule row periods 1..4 at 0).
FourSlotTimes fourSlotTimes(const Shift* shift, const std::optional<DayTimes>& schedule, int weekday);

/// Whether the placement has a time to judge a punch of the day against: a time-based shift judges
/// against none, any other shift against a time of periods 1 and 2 (a rotating one of periods 1 to 5);
/// without a shift nothing is judged.
bool judgesPunches(const FourSlotTimes& times);

/// Where a punch goes in its day's four slots (1 and 3 on duty, 2 and 4 off duty): `slot` 0 when it goes
/// nowhere. A late or early verdict counts its minutes whole, as the period summary counts them:
/// `minutes` - `compared` when late and `compared` - `minutes` when early, `compared` the scheduled time.
struct FourSlotPlace {
    int slot = 0;
    QString verdict;  // "正常上班", "迟到", "正常下班", "早退" or empty (time only)
    int compared = 0;
    /// The slot's earlier punch, a close of a period never opened, opens it when it lies within the window of
    /// its start: the opening slot it moves to (0 when none), judged as `opensVerdict` against
    /// `opensCompared`.
    int opens = 0;
    QString opensVerdict;
    int opensCompared = 0;
};

/// The placement of a punch "hh:mm:ss" into the slots as they hold it (`held`: kqsj1..kqsj4). A shift
/// named "倒班..." places by the kind of slot across midnight, one named "计时..." records alternating
/// on and off times without judging them; any other shift judges against the time of the first two
/// periods nearest the punch within the window (an item's edge inside a period being one of its times),
/// and without a shift (or near no time) the punch takes the first empty slot.
FourSlotPlace placeFourSlots(const FourSlotTimes& times, const std::array<QString, 4>& held,
                             const QString& sksj);

}  // namespace pelmo::kqdaily
