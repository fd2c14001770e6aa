#pragma once

#include "attendance/daily/rules/lookups.h"
#include "runtime/core/decimal.h"

#include <QString>
#include <array>
#include <optional>

namespace pelmo::kqdaily {

/// A text column that may be null: a null slot and an empty one are told apart where a rule says so.
using Text = std::optional<QString>;

/// What a judgement reads of a daily row.
struct DayInput {
    QString rylsh;
    QString kqrq;  // the day "yyyymmdd"
    Text kqfs;     // attendance mode: "上下班", "上班", "下班" or "不刷卡"
    Text bcbh;     // the shift the import found for the day
    std::optional<long long> skcs;
    std::optional<Decimal> cdsj, ztsj;  // late and early minutes of the import
    std::array<Text, 6> kqsj, kqjg;     // punch times "hh:mm:ss" and verdicts of slots 1..6
};

/// One kind of the day: a count (0 or 1), a time (minutes while judging, hours at the end) and a word.
struct DayKind {
    long long count = 0;
    Decimal time;
    QString word;
    bool operator==(const DayKind&) const = default;
};

/// What a judgement writes back into the row.
struct DayOutput {
    QString bcbh;  // the shift in force; empty when the day has none
    std::optional<long long> skcs;
    std::array<Text, 6> kqsj, kqjg;
    Decimal cqsj;                        // attendance hours
    DayKind jb, qj, kg, gs, xx, tg, cc;  // overtime, leave, absence, injury, rest, stoppage, trip (hours)
};

/// The rules in which the daily judgements differ. Every judgement is judgeDay() with its profile.
struct Profile {
    const char* name = "";
    /// A Saturday is a day off with Sunday when no schedule gave the day's shift (else Sunday alone).
    bool saturdayOff = true;
    /// A shift of 0 swipes per day is judged without punches like the mode "不刷卡".
    bool noSwipesIsNoPunch = true;
    /// Full days booked without punches (no-punch days, one-swipe days, the absence cap) leave out the
    /// overtime and rest that the shift includes.
    bool includedTimeOff = false;
    /// Where the counted span of a worked pair starts: at the scheduled start unless the day has late
    /// minutes and the punch is later; at the later of punch and scheduled start; or at the punch.
    enum class SpanStart {
        ScheduledUnlessLate,
        LaterOfPunchAndScheduled
    } spanStart = SpanStart::LaterOfPunchAndScheduled;
    /// Where it ends: at the scheduled end unless the day has early minutes and the punch is earlier;
    /// or at the punch.
    enum class SpanEnd { ScheduledUnlessEarly, Punch } spanEnd = SpanEnd::Punch;
    /// The rest the shift includes is taken off a first pair that runs from before noon to one o'clock
    /// or later (and off a missed first period of a weekend or rest shift).
    bool noonBreak = true;
    /// A worked first pair of a shift named "倒班" close to the full day: the whole day less the included
    /// overtime and rest is attendance (else the worked minutes less the included overtime).
    enum class Rotating { FullDayLessIncluded, WorkedLessOvertime } rotating = Rotating::WorkedLessOvertime;
    /// Worked second and third pairs count as attendance whatever the day (else only normal work does).
    bool laterPairsAttend = true;
    /// Late and early minutes cost attendance only on a day without overtime minutes.
    bool deductOnlyWithoutOvertime = false;
    /// The hours short of a full day become absence only when the shift includes no overtime, and then
    /// less the rest it includes.
    bool shortfallOnlyWithoutIncludedOvertime = false;
};

namespace profiles {
/// The judgement of the daily report setting "1".
const Profile& kqjg();
/// The judgement of every other setting (the default "0" included).
const Profile& kqjgXk();
}  // namespace profiles

/// The judgement of the daily report setting `RS_KQBB` ("1" or anything else).
const Profile& profileForSetting(const QString& setting);

/// Judges one daily row: the day's context (weekday, holiday, shift), its punch slots, the attendance
/// item registered for the day, and the totals in hours. Plain values in and out: nothing is read but
/// through `lookups`, nothing is written.
DayOutput judgeDay(const Profile& profile, const DayInput& row, const Lookups& lookups);

/// Whether the staff record places the day outside the employment: before the joining date, or after
/// a leaving date that is not followed by a later joining. A day of a staff member without a record
/// stays.
bool outsideEmployment(const Staff* staff, const QString& kqrq);

/// Minutes of a time text by its hour and minute characters ("hh:mm:ss" with the minute at
/// `minutePos` 4, "hhmm" at 3); characters that are no number count 0.
int clockMinutes(const QString& text, int minutePos);
/// The weekday of a day "yyyymmdd": 0 Sunday .. 6 Saturday; -1 for a text that is no date.
int weekdayOf(const QString& kqrq);
/// Minutes of a shift time "hhmm" on the day's scale, where the hour "00" is the midnight that ends the
/// day: "0030" is 1470.
int dayMinutes(const QString& text);

}  // namespace pelmo::kqdaily
