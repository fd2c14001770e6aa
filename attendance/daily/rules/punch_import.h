#pragma once

#include "attendance/daily/rules/daily_row.h"
#include "attendance/daily/rules/lookups.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <utility>

namespace pelmo::kqdaily {

/// A punch record (kq_jl<yyyy>) with the staff columns it was written with.
struct Punch {
    QString rylsh;
    QString skrq;  // "yyyymmdd"
    QString sksj;  // "hh:mm:ss"
    Value ygbh, ygxm, ygkh, xzzw, kqfs, zlxx, zrxx, bzbh, ksbh, bmbh, gsbh, bcbh, dkcs;
};

/// What an import run fixes when it starts.
struct ImportRun {
    QString runDate;  // "yyyymmdd"
    QString runTime;  // "hh:mm:ss"
    QString operatorName;
};

/// The rules in which the punch imports of the daily windows differ. The skeleton is the same for each:
/// a punch that closes a night period of the day before (its shift's first period runs over midnight),
/// that lies within the punch window of the end of the day before's shift (on that day's clock, past its
/// midnight), or that closes an evening period the day before opened goes to that day's row, whatever the
/// shift of its own day; any other takes the first of
/// the ten slots of its own day whose guard holds (the slots before filled, the later ones up to slot 6,
/// or up to slot 10 from slot 6 on, empty; the slot itself empty or holding a punch this one repeats),
/// judged against its period of the shift within the punch window.
struct ImportRule {
    const char* name = "";
    /// A punch repeats the punch held in a slot, and takes its place, when it lies this close to it: ten
    /// minutes, or the late grace of the shift of the punch's day.
    enum class Repeat { TenMinutes, LateGrace } repeat = Repeat::TenMinutes;
    /// Late and early marks of a slot of the punch's own day, and the early mark of an evening of two
    /// swipes closed after midnight, are given on Monday to Friday only (else on any day). A night
    /// shift's marks count on any day.
    bool marksOnWeekdaysOnly = true;
    /// A punch that closes last night's period when last night has no row makes that row from the staff
    /// master (else the punch stays with its own day).
    bool makesPreviousRow = false;
    /// A period without punches of the staff filtered is refused before anything is asked or written.
    bool refusesPeriodWithoutPunches = false;
    /// A typed staff number, card number or name is the run's only staff condition (else it is joined
    /// with the query condition and the chosen node).
    bool typedTextAlone = false;
    /// TenSlots: the skeleton's ten slots. FourSlots: slots 1 to 4 of the punch's own day, placed by the
    /// four-slot rule (four_slot.h) against the day's fixed schedule and the staff member's own shift;
    /// the day before is never written. TenSlotsByTime: of nine rules whose scheduled time lies within the
    /// punch window and whose guard holds, the one whose time is nearest the punch (of two as near, the
    /// first): slots 1 to 6 are the on and off times of periods 1 to 3, judged on time, late or early (a
    /// later punch near the same time takes the slot again), slots 7 to 9 keep a further punch near the first
    /// two periods without a verdict; a punch near no scheduled time stays in the punch table alone. Of two
    /// swipes a day, a punch near the end of a first period that runs over midnight goes to the row of the
    /// day before, when that day has one.
    enum class Placement { TenSlots, FourSlots, TenSlotsByTime } placement = Placement::TenSlots;
    /// The shift's weekday minutes move the on and off times marked "提前" or "延后".
    bool movesByWeekday = false;
    /// The swipes a day of the row are those of the punch (else those of the day's shift).
    bool swipesOfPunch = false;
};

namespace imports {
/// The import of the standing daily window.
const ImportRule& kqrb();
/// The third daily window's.
const ImportRule& kqrb3();
/// The second daily window's.
const ImportRule& kqrb2();
/// The one-day text-file import on the fixed tables: four slots.
const ImportRule& fixedDay();
/// The period import of the daily window on the fixed tables.
const ImportRule& kqrb1();
}  // namespace imports

/// A punch with its day's row and shift settled: what the placement works with. The shift, its times and
/// the punch's minutes are those of the day whose row the punch goes to.
struct PunchDay {
    const Punch& punch;
    int minutes = 0;  // minutes of the punch time; the hour "00" counts as 24
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    QString previousDate;
    QString shift;                                      // the shift of the day; empty when none
    std::optional<long long> swipes;                    // swipes per day of the day; none when empty
    int window = 0, allowedLate = 0, allowedEarly = 0;  // minutes
    std::array<int, 6> periods{};  // on and off minutes of periods 1..3 on the day's scale
    /// The previous day's swipes per day as the evening rule read them (0 when not read).
    long long previousSwipes = 0;
    /// The punch is placed on the clock of the day before, as the close of its evening or night.
    bool dayBefore = false;
};

/// The punch import of a period, in memory: rows of the period are seeded for the staff in service,
/// each punch finds or makes its day's row, settles the shift of the day, and is placed by the import's
/// rule into a slot of its day, or of the day before when it closes an evening or night period. Punches
/// come in the order of date, time and staff serial. Nothing is read but through the lookups and nothing
/// is written: the store reads the rows before and writes them after.
class PunchImport {
public:
    PunchImport(const Lookups& lookups, ImportRun run, const ImportRule& rule = imports::kqrb());

    /// A row read from the daily tables; written back when a punch changes it.
    void addExisting(const DailyRow& row);
    /// Seeds the row of a staff member's day "yyyymmdd" (a day that already has one keeps it).
    void seed(const Staff& staff, const QString& day);
    /// Places one punch; a punch without a staff serial is passed over.
    void place(const Punch& punch);

    DailyRow* row(const QString& rylsh, const QString& kqrq);
    /// Every row, in the order read or made.
    const std::deque<DailyRow>& rows() const { return m_rows; }
    /// The rows taken out, in that order: the import holds none after it.
    std::deque<DailyRow> takeRows();

private:
    DailyRow fresh(const Staff& staff, const QString& day);
    DailyRow* make(const Staff& staff, const QString& day);
    PunchDay prepare(const Punch& punch);
    /// The shift number of a staff member's day: the schedule's, else `otherwise` (the punch's or the
    /// row's), else the staff member's; empty when none.
    QString shiftOfDay(const QString& rylsh, const QString& day, const QString& otherwise) const;
    /// Places a punch that closes the period of the day before that runs over midnight or into the
    /// morning; true when it was written.
    bool closeEarlierPeriod(PunchDay& day);
    /// The times of the punch's day as the day is judged: moved by the weekday's minutes where the
    /// import's rule does not move them itself.
    std::array<int, 6> judgedPeriods(const PunchDay& day) const;
    /// The first on-duty time of the punch's day as the day is judged.
    int judgedStart(const PunchDay& day) const;
    /// The slot after `after` that holds a punch at `minutes` repeats, else the first that follows a filled
    /// slot and is empty with every later slot; 0 where there is none.
    int nextFreeSlot(const DailyRow& r, int after, int minutes) const;
    /// Places a punch into the next free slot of its own day with the verdicts and counters.
    void takeFreeSlot(PunchDay& day);
    /// Places a punch into the four slots of its own day's row, when the day has one.
    void placeFourSlots(const Punch& punch);
    /// Places a punch into the slot of the scheduled time it lies near (Placement::TenSlotsByTime), in the
    /// row of its own day or of the day before whose night it ends.
    void takeScheduledSlot(PunchDay& day);
    /// Whether the staff member's day runs a rest shift (its name says "休息"): no time of it is due.
    bool restShiftDay(const QString& rylsh, const QString& day) const;
    /// Places a punch of a rest shift's day among slots 1 to `capacity` in time order, without a verdict, so
    /// each punch of the day is in a slot once and its pairs are the work of the day; false when they are
    /// full. A punch the slots hold already changes nothing.
    bool takeInOrder(DailyRow& row, const QString& sksj, int capacity);
    /// Whether a slot holds a time a registered item of the row's day filled in (its start in an on-duty
    /// slot and its end in an off-duty one, or the other way round as rows judged before wrote them) beside
    /// a word no punch is given: no punch.
    bool heldByItem(const DailyRow& row, int slot) const;
    /// The item registered over a staff member's day whose edges a punch opens or closes a period at: one
    /// whose minutes are none late or early, never overtime or absence.
    std::optional<Registration> edgeItem(const QString& rylsh, const QString& day) const;
    /// Whether a time of the punch's own day, as it falls on that day, lies within the day's punch window of
    /// the punch and at most `distance` from it.
    bool nearOwnDay(const PunchDay& day, int distance) const;
    /// Places a punch into the slot of the nearest scheduled time of `day` whose rule holds in `target`;
    /// false when none holds.
    bool placeByTime(DailyRow& target, const PunchDay& day);
    /// The punch window, graces and period times of a shift on the day's weekday.
    void shiftTimes(PunchDay& day, const Shift& shift) const;
    /// Writes a slot with its verdict; a late or early verdict counts against the compared time
    /// `compared`. What the verdict the slot held before counted is taken back (as this run counted it;
    /// for a verdict of an earlier run, against this compared time when the punch repeats it, else
    /// against the row's shift), so a repeated punch or a repeated import counts once.
    void setSlot(DailyRow& row, int slot, const QString& time, const QString& verdict, int minutes,
                 int compared);
    /// The punch's staff columns, shift and swipes into its day's row.
    static void setHeader(DailyRow& row, const PunchDay& day);
    /// A slot whose time this punch may replace: empty, or holding a punch it repeats.
    bool repeats(const DailyRow& row, int slot, int minutes) const;

    const Lookups& m_lookups;
    ImportRun m_run;
    const ImportRule& m_rule;
    int m_repeat = 10;  // the repeat tolerance for the punch being placed, minutes
    std::deque<DailyRow> m_rows;
    QHash<std::pair<QString, QString>, DailyRow*> m_index;  // by rylsh and kqrq
    // The day of the last punch prepared, its weekday and the day before (punches come day by day); at
    // first those of a day that is none.
    QString m_day, m_dayBefore;
    int m_weekday = -1;
    DailyRow m_blank;                    // a new row's values before its staff member and day
    QString m_freshDay, m_freshWeekday;  // the day of the last new row, its weekday's text
};

/// Minutes of a punch time "hh:mm:ss", with the hour "00" counted as 24 (an early-morning punch lies
/// after the evening).
int punchMinutes(const QString& sksj);

}  // namespace pelmo::kqdaily
