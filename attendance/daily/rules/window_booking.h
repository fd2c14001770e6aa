#pragma once

// Each window's booking of a day's account: its unit, its rounding, its deduction and its caps, by the
// fields of its profile. The account gives the kinds in minutes and the minutes the rules read; the
// booking counts no minute again from the slots.

#include "attendance/daily/rules/day_rules.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace pelmo::kqdaily::detail {

/// The one cap of the kinds at the full day: each kind (each registration of the account, each kind of a
/// window in its unit) takes what it holds of the room the ones before it left, in the order they are in
/// force; what a later one holds beyond the full day books nothing. `room` is left less what it took.
template <typename T>
T withinTheDay(const T& holds, T& room) {
    const T taken = std::max(T(0), std::min(holds, room));
    room -= taken;
    return taken;
}

/// What the account of a day gives its booking, in minutes, besides the kinds it classed.
struct AccountMinutes {
    Decimal full;                         // the full day in minutes (`qqsj`)
    Decimal fullHours;                    // the same in hours to a tenth
    long long due = 0;                    // the minutes the day is due
    long long attended = 0;               // worked within the due, and what registrations book as attended
    long long stay = 0;                   // from the last period's end to its close, where the day counts it
    long long afterWork = 0;              // the pairs after work
    long long includedWorked = 0;         // a 倒班 shift's included overtime worked
    Decimal late, early;                  // the late and early minutes
    Decimal lateDue, earlyDue;            // of those, the ones within the punch window of their edges
    long long tripOutside = 0;            // a trip's minutes outside the periods, beside the day's
    long long restReplaced = 0;           // minutes of rest registered overtime took the place of
    long long registeredAbsence = 0;      // minutes a 旷工 registered for the day alone covers
    QList<DayKind DayOutput::*> order;    // the kinds registrations booked, in the order they are in force
    std::optional<long long> pastTheEnd;  // the stay past the last end to the off-duty punch, where worked
    bool whole = false;                   // judged without punches: attended whole but what the kinds take
    bool sweptWhole = false;    // by its one swipe punched: attended whole but what the kinds take, less its
                                // late and early half hours
    bool dayOff = false;        // a holiday, an unscheduled weekend, a rest shift
    bool tripAttended = false;  // a registered trip counts as attended
    bool lateWithinTheEnd = false;   // late or early with no punch past the end: no overtime of its stay
    bool itemInPlaceOfRest = false;  // an item took the place of a day off's rest nobody worked
};

/// The booking of one window: the kinds of the output, classed in minutes, made the window's figures.
class WindowBooking {
public:
    WindowBooking(const Profile& p, const AccountMinutes& m, DayOutput& out) : p(p), m(m), out(out) {}

    /// "0" and "1": the attended minutes themselves, by halves, the hours short of the full day absence.
    void workedSpans();
    /// (三), (二) and (固定表): the full day less the other kinds.
    void fullDayLessOthers();
    /// A day off: nothing attended; its overtime and rest in the window's unit.
    void dayOff();
    /// Whether the hours short of the full day were booked as absence without a count.
    bool shortfallBooked() const { return shortfall; }

    /// A kind counts once on a day exactly when it has time, but 旷工, which counts exactly where the day
    /// has absent minutes (`absentWord` their word, else empty), whatever its hours round to: the standing
    /// judgement's hours short of the late and early half hours alone count none.
    static void counts(DayOutput& out, bool shortfallBooked, const QString& absentWord);

private:
    bool deducts() const;
    /// Half an hour of attendance for every started half hour late or early, while there is attendance.
    void deduct();
    /// Absence no more than the full day less the leave, rest, stoppage, trip and injury beside it.
    void absenceWithin(const Decimal& full);
    /// The kinds in the order they are in force, together no more than the full day once rounded; a trip's
    /// minutes outside the periods beside them.
    void kindsWithin(const Decimal& full);

    const Profile& p;
    const AccountMinutes& m;
    DayOutput& out;
    Decimal tripOutsideTime;  // a trip's minutes outside the periods, in the unit the kinds are booked in
    bool shortfall = false;
    bool overtimeInMinutes = false;  // `out.jb` holds minutes, not yet the window's hours
};

}  // namespace pelmo::kqdaily::detail
