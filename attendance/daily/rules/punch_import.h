#pragma once

#include "attendance/daily/rules/daily_row.h"
#include "attendance/daily/rules/four_slot.h"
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

/// The rules in which the punch imports of the daily windows differ. Every import places a day's
/// punches by the one placement of placement.h; they differ in the marks they give, the stray punches
/// they show, whether they make the row of the day before, and how the period is filtered.
struct ImportRule {
    const char* name = "";
    /// A stray punch repeats a punch the row shows, and is not shown again, when it lies this close to it:
    /// ten minutes, or the late grace of the shift of the punch's day.
    enum class Repeat { TenMinutes, LateGrace } repeat = Repeat::TenMinutes;
    /// Late and early marks of a slot of the punch's own day, and the early mark of an evening of two
    /// swipes closed after midnight, are given on Monday to Friday and on a day the schedule gives a
    /// shift only (else on any day). A night shift's marks count on any day.
    bool marksOnWeekdaysOnly = true;
    /// A punch that closes last night's period when last night has no row makes that row from the staff
    /// master (else the punch stays in the punch table alone).
    bool makesPreviousRow = false;
    /// A period without punches of the staff filtered is refused before anything is asked or written.
    bool refusesPeriodWithoutPunches = false;
    /// A typed staff number, card number or name is the run's only staff condition (else it is joined
    /// with the query condition and the chosen node).
    bool typedTextAlone = false;
    /// ByDay: the one placement over slots 1 to 6 (the on and off punches of periods 1 to 3), the stray
    /// punches after them up to slot 10. FourSlots: slots 1 to 4 of the punch's own day, placed by the
    /// four-slot rule (four_slot.h) against the day's fixed schedule and the staff member's own shift; the
    /// day before is never written.
    enum class Placement { ByDay, FourSlots } placement = Placement::ByDay;
    /// The marks are judged against the on and off times moved by the shift's weekday minutes (every
    /// import places by them).
    bool movesByWeekday = false;
    /// The swipes a day of the row are those of the punch (else those of the day's shift).
    bool swipesOfPunch = false;
    /// The window's judgement writes a registered item's times into the slots of the periods without
    /// punches, so a slot may hold one (else every time a slot holds is a punch, as its judgement reads it).
    bool itemTimesInSlots = false;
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

/// The punch import of a period, in memory: rows of the period are seeded for the staff in service, and
/// the punches are placed once a day: each punch belongs to the day whose frame holds it (its own day, or
/// the day before whose evening or night it closes), and each day's punches go to the slots of the
/// scheduled times they belong to by the one placement (placement.h), the others kept as strays in the
/// row's free slots after its periods'. A day's row is made from the staff master and the punch when it
/// has none. Punches come in the order of date, time and staff serial; they are placed when the rows are
/// next looked at. Nothing is read but through the lookups and nothing is written: the store reads the
/// rows before and writes them after.
class PunchImport {
public:
    PunchImport(const Lookups& lookups, ImportRun run, const ImportRule& rule = imports::kqrb());

    /// A row read from the daily tables; written back when a punch changes it.
    void addExisting(const DailyRow& row);
    /// Seeds the row of a staff member's day "yyyymmdd" (a day that already has one keeps it).
    void seed(const Staff& staff, const QString& day);
    /// The days "yyyymmdd" from `first` to `last` whose punches the run places whole: a time of the next
    /// morning that a row of the day before holds came from them, and they tell it again.
    void rereads(const QString& first, const QString& last) {
        m_rereadFirst = first;
        m_rereadLast = last;
    }
    /// Places one punch; a punch without a staff serial is passed over.
    void place(const Punch& punch);

    DailyRow* row(const QString& rylsh, const QString& kqrq);
    /// Every row, in the order read or made.
    const std::deque<DailyRow>& rows();
    /// The rows taken out, in that order: the import holds none after it.
    std::deque<DailyRow> takeRows();

private:
    QString m_rereadFirst, m_rereadLast;  // the days whose punches are placed whole
    DailyRow fresh(const Staff& staff, const QString& day);
    DailyRow* make(const Staff& staff, const QString& day);
    /// Places the punches that came since the rows were last looked at.
    void flush();
    /// Places one staff member's punches, with what the rows of their days hold already.
    void placeStaff(const QString& rylsh, const QList<const Punch*>& punches);
    /// Places a punch into the four slots of its own day's row, when the day has one, by the four-slot rule.
    void placeFourSlots(const Punch& punch);
    /// Places a day's punches into the four slots of its row by the one placement, against the day's first
    /// two periods of the fixed schedule or the staff member's own shift.
    void placeFourSlotDay(const QString& rylsh, const QString& day, const QList<const Punch*>& punches);
    /// The times the four-slot rule judges a staff member's day against.
    FourSlotTimes fourSlotTimesOf(const QString& rylsh, const QString& day) const;
    /// Whether the staff member's day runs a rest shift (its name says "休息"): no time of it is due.
    bool restShiftDay(const QString& rylsh, const QString& day) const;
    /// Places a punch of a rest shift's day among slots 1 to `capacity` in time order, without a verdict, so
    /// each punch of the day is in a slot once and its pairs are the work of the day; false when they are
    /// full. A punch the slots hold already changes nothing.
    bool takeInOrder(DailyRow& row, const QString& sksj, int capacity);
    /// Whether a slot holds a time a registered item of the row's day filled in (its start or its end)
    /// beside a word no punch is given, where the window's judgement writes them: no punch.
    bool heldByItem(const DailyRow& row, int slot) const;
    /// The item registered over a staff member's day whose edges a punch opens or closes a period at: one
    /// whose minutes are none late or early, never overtime or absence.
    std::optional<Registration> edgeItem(const QString& rylsh, const QString& day) const;
    /// Writes a slot with its verdict; a late or early verdict counts against the compared time
    /// `compared`. What the verdict the slot held before counted is taken back (as this run counted it;
    /// for a verdict of an earlier run, against this compared time when the punch repeats it, else
    /// against the row's shift), so a repeated punch or a repeated import counts once.
    void setSlot(DailyRow& row, int slot, const QString& time, const QString& verdict, int minutes,
                 int compared);
    /// The punch's staff columns, the shift of its day and the day's swipes into the row.
    static void setHeader(DailyRow& row, const Punch& punch, const QString& shift,
                          const std::optional<long long>& swipes);

    const Lookups& m_lookups;
    ImportRun m_run;
    const ImportRule& m_rule;
    int m_repeat = 10;  // the repeat tolerance of the four-slot import, minutes
    std::deque<DailyRow> m_rows;
    QHash<std::pair<QString, QString>, DailyRow*> m_index;  // by rylsh and kqrq
    std::deque<Punch> m_pending;                            // punches not yet placed, in their order
    DailyRow m_blank;                    // a new row's values before its staff member and day
    QString m_freshDay, m_freshWeekday;  // the day of the last new row, its weekday's text
};

}  // namespace pelmo::kqdaily
