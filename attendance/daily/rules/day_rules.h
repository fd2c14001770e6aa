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
    std::optional<long long> cd, zt;    // late and early punches of the import
    std::optional<Decimal> cdsj, ztsj;  // late and early minutes of the import
    std::array<Text, 6> kqsj, kqjg;     // punch times "hh:mm:ss" and verdicts of slots 1..6
    /// The times of slots 7..10, which hold the strays the imports show beyond slot 6: read to place the
    /// day's punches as the import did, never written.
    std::array<Text, 4> further;
};

/// One kind of the day: a count (0 or 1), a time (minutes while judging, hours at the end unless the
/// profile keeps minutes) and a word.
struct DayKind {
    long long count = 0;
    Decimal time;
    QString word;
    bool operator==(const DayKind&) const = default;
};

/// A scheduled period of a day in the account of its minutes. Minutes count from the day's midnight, past
/// 1440 where the period runs into the next morning. Every minute of the period (but the breaks it holds)
/// is in exactly one class: the included rest, a 倒班 shift's included overtime, covered by a registration,
/// worked, late, early or missed, the first of these that holds.
struct PeriodAccount {
    long long from = 0, to = 0;        // scheduled start and end, moved by the weekday's minutes
    std::optional<long long> on, off;  // the punches of its pair, on the period's clock
    /// Minutes its pair worked, and those between an edge and a punch within the shift's grace of it.
    long long worked = 0;
    /// Minutes from the edge to the on-duty punch beyond the late grace and within the punch window, and
    /// from the off-duty punch to the edge beyond the early grace and within the window.
    long long late = 0, early = 0;
    /// The edges its punches are judged against: the start, or the end of a registration over it or
    /// within the period before the on-duty punch; the end, or the start of one after the off-duty punch.
    long long opens = 0, closes = 0;
    long long missed = 0;          // minutes in no other class: absent
    long long covered = 0;         // minutes a registration covers, by its kind
    long long breaks = 0;          // minutes between the shift's periods that it holds: no work
    long long graced = 0;          // of the worked minutes, those within the graces
    long long item = 0;            // of the covered minutes, those of the registration in force
    long long others = 0;          // of the covered minutes, those of the further registrations
    long long rest = 0;            // minutes of the shift's included rest that lie in it
    long long included = 0;        // minutes of a 倒班 shift's included overtime that lie in it
    long long includedWorked = 0;  // of those, the minutes its pair worked
    long long length() const { return to - from - breaks; }
};

/// One account of a day's minutes, the same for every profile: what each profile books.
struct DayAccount {
    /// How the day is judged: without a shift; by the pairs of its punches on its periods; without its
    /// punches (the mode 不刷卡, a shift of 0 swipes), its periods attended whole; by its one swipe (the
    /// modes 上班 and 下班, a shift of one swipe), its periods attended whole but for the late and early
    /// minutes; on a shift without times, its pairs attending what they punched; a 倒班 day whose first pair
    /// holds no punch, which rests; a day off (a holiday, an unscheduled weekend, a rest shift).
    enum class Judged { NoShift, ByPairs, WithoutPunches, OneSwipe, WithoutTimes, Resting, DayOff };
    Judged judged = Judged::NoShift;
    bool shifted = false;  // the day has a shift with its record
    bool dayOff = false;   // a holiday, a weekend without a schedule or a rest shift
    /// At most three periods, held in place: a day is judged for every row of a summary.
    struct Periods {
        std::array<PeriodAccount, 3> held{};
        int count = 0;
        int size() const { return count; }
        const PeriodAccount& operator[](int i) const { return held[i]; }
        const PeriodAccount* begin() const { return held.data(); }
        const PeriodAccount* end() const { return held.data() + count; }
        void append(const PeriodAccount& a) { held[count++] = a; }
    };
    /// The scheduled periods of the shift's swipes, period n punched in slots 2n-1 and 2n: the first alone
    /// for two swipes, the first two for four, three for six; a period without both times lasts no minute.
    Periods periods;
    long long worked = 0;   // minutes of every complete pair of the day, each punch used once
    long long outside = 0;  // of those, the minutes outside the periods
    std::array<long long, 3> pairsOutside{};  // the same of each pair of slots
    long long afterTheSlots = 0;              // of those, the minutes of the pairs after work beyond slot 6
    long long scheduled() const {
        long long m = 0;
        for (const PeriodAccount& x : periods) m += x.length();
        return m;
    }
};

/// What a judgement writes back into the row.
struct DayOutput {
    QString bcbh;  // the shift in force; empty when the day has none
    std::optional<long long> skcs;
    /// The late and early punches and minutes: the import's, less what a registered item covers.
    std::optional<long long> cd, zt;
    std::optional<Decimal> cdsj, ztsj;
    std::array<Text, 6> kqsj, kqjg;
    std::array<Text, 4> further;         // slots 7..10: the strays the slots 1..6 have no room for
    Decimal cqsj;                        // attendance hours
    DayKind jb, qj, kg, gs, xx, tg, cc;  // overtime, leave, absence, injury, rest, stoppage, trip (hours)
    bool scheduled = false;              // the schedule gave the day's shift
    DayAccount account;                  // the minutes the kinds were booked from
};

/// The rules in which the daily judgements differ. Every judgement is judgeDay() with its profile; a
/// field left at its default is the rule of the standing judgement of the daily report setting "0".
struct Profile {
    const char* name = "";

    // --- The day and its shift ------------------------------------------------------------------------
    /// A Saturday is a day off with Sunday when no schedule gave the day's shift (else Sunday alone, but
    /// for a shift of more than one period, whose Saturday is a day off in every judgement).
    bool saturdayOff = true;
    /// Where the shift of the day comes from when the schedule gives none: the shift the row holds, else
    /// the staff member's; or the staff member's (even an empty one), and the row's only when the staff
    /// master does not hold the staff member; or the row's alone.
    enum class ShiftFallback {
        RowThenStaff,
        StaffThenRow,
        RowOnly
    } shiftFallback = ShiftFallback::RowThenStaff;
    /// The swipes a day are those of the shift found (else the row's own count stands, a null one too).
    bool swipesFromShift = true;
    /// A shift of 0 swipes per day is judged without punches like the mode "不刷卡".
    bool noSwipesIsNoPunch = true;
    /// After a day judged whole (the mode "不刷卡", a one-swipe day) the second and third pairs are
    /// judged as on any day (else the day is done); but a one-swipe day off punched is its whole day's
    /// overtime, and its later pairs take only its words.
    bool laterPairsAfterWholeDay = false;

    // --- The pairs ------------------------------------------------------------------------------------
    /// Where a working day's worked stretch ends: at the punch, the stay from the last end to the close
    /// counting, with the pairs after work beside it, and what the day then holds beyond the full day
    /// being overtime; or at the scheduled end, only the pairs after work being overtime.
    enum class SpanEnd { ScheduledUnlessEarly, Punch } spanEnd = SpanEnd::Punch;
    /// The pairs after work of a working day count as attendance before they are overtime, where the day
    /// then does not fall short of the full day without them (else they are its overtime alone).
    bool laterPairsAttend = true;

    /// A period's closing within this many minutes of its opening is the same swipe again, a stray: ten
    /// minutes, or the shift's late grace (the repeat of the window's import).
    enum class Repeat { TenMinutes, LateGrace } repeat = Repeat::TenMinutes;

    /// Late and early minutes are read as whole minutes, the fraction cut toward zero (30.5 is 30).
    bool wholeLateMinutes = false;

    // --- The registered item ----------------------------------------------------------------------------
    /// The times of an item registered for that day alone fill the periods without punches, each once:
    /// its start in the on-duty slot of the first, its end in the off-duty slot of the last (neither when
    /// one is "00:00:00"); a day of a longer registration shows none. They stay the item's: judged again,
    /// slots holding them so with the words of unpunched slots hold no punch.
    bool registrationFillsTimes = false;
    /// An item of a kind but overtime, registered on a day off (a holiday, an unscheduled weekend, a rest
    /// shift): its minutes are rest "休息", added to the rest judged, and empty slots 3 and 4 read "休息";
    /// or, a trip or an absence, it books by the words of its name as on any day, in place of what the
    /// punches gave its kind. An item of no kind books nothing on a day off; a leave or rest item (leave,
    /// rest, injury, stoppage) is rest on it, whether it covers one day or several, but on one a 倒班
    /// attends, and books nothing on a day off worked, which is its overtime alone (both in every judgement).
    enum class RestDayItem { Rest, ByName } restDayItem = RestDayItem::Rest;

    // --- The totals ------------------------------------------------------------------------------------
    /// What the totals of the full day less the other kinds are kept in: hours, turned from the minutes
    /// judged; or the whole minutes themselves.
    enum class Unit { Hours, Minutes } unit = Unit::Hours;
    /// The full day counts in whole hours, its part hour dropped (500 minutes are 8 hours).
    bool wholeHoursFullDay = false;
    /// How the attendance hours come about: from the worked spans, what exceeds the full day being
    /// overtime and what falls short absence; or as the full day less the hours of leave, absence, rest,
    /// stoppage, trip and injury, never above the full day, and 0 on a day of holiday or weekend overtime
    /// or on a day off nobody worked whose registered item booked its minutes by its name.
    enum class Attendance { WorkedSpans, FullDayLessOthers } attendance = Attendance::WorkedSpans;
    /// Late and early minutes cost a half hour of attendance for every started half hour: always; only
    /// on a day without overtime minutes; or never. Where they cost it, worked spans count the minutes
    /// they left out for them, so that they cost once.
    enum class Deduction { Always, WithoutOvertime, Never } deduction = Deduction::Always;
    /// On a fully attended day of two or four swipes, the time from the scheduled end of its last period
    /// to its last off-duty punch is weekday overtime, where it is more than the overtime booked; when
    /// it comes to no hours, the day has no overtime.
    bool overtimeAfterWork = false;
    /// Overtime minutes into hours: by halves with ten minutes granted; or by thirds as the other kinds.
    enum class OvertimeHours {
        HalvesWithTenMinutes,
        Thirds
    } overtimeHours = OvertimeHours::HalvesWithTenMinutes;
};

namespace profiles {
/// The judgement of the daily report setting "1".
const Profile& kqjg();
/// The judgement of every other setting (the default "0" included).
const Profile& kqjgXk();
/// The judgement of the third daily window.
const Profile& kqrb3();
/// The judgement of the second daily window, its summary and its row form.
const Profile& kqrb2();
/// The judgement of the daily window on the fixed tables, in minutes, for its summary and its row form.
const Profile& kqrb1();
}  // namespace profiles

/// The judgement of the daily report setting `RS_KQBB` ("1" or anything else).
const Profile& profileForSetting(const QString& setting);

/// Judges one daily row: the day's context (weekday, holiday, shift), its punch slots, the attendance
/// item registered for the day, and the totals in hours. Plain values in and out: nothing is read but
/// through `lookups`, nothing is written. What every judgement holds, whatever its profile: no kind's
/// time is negative and attendance is at most the full day; leave, rest and absence together are at
/// most the full day and a day is never both leave and rest; minutes a registered leave, rest, injury,
/// stoppage or trip covers are neither late, early nor absent; a count is 1 exactly when its kind has
/// time, but the standing judgement's hours short of the day; judging the judged row again gives it
/// back.
DayOutput judgeDay(const Profile& profile, const DayInput& row, const Lookups& lookups);

/// Whether the minutes a registered item of this name covers are none late, early or missed: every item but
/// overtime and absence.
bool itemExcuses(const QString& name);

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
/// Minutes of a punch time "hh:mm:ss", with the hour "00" counted as 24 (an early-morning punch lies
/// after the evening).
int punchMinutes(const QString& sksj);

}  // namespace pelmo::kqdaily
