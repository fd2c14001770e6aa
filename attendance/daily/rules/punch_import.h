#pragma once

#include "attendance/daily/rules/daily_row.h"
#include "attendance/daily/rules/lookups.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>
#include <functional>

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

/// A punch with its day's row and shift settled: what a placement rule works with.
struct PunchDay {
    const Punch& punch;
    int minutes = 0;  // minutes of the punch time; the hour "00" counts as 24
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    QString previousDate;
    QString shift;                                      // the shift of the day; empty when none
    long long swipes = 0;                               // swipes per day of the shift of the day
    int window = 0, allowedLate = 0, allowedEarly = 0;  // minutes
    std::array<int, 6> periods{};  // on and off minutes of periods 1..3 on the day's scale
    /// The previous day's swipes per day as the evening rule read them (0 when not read).
    long long previousSwipes = 0;
};

/// The punch import of a period, in memory: rows of the period are seeded for the staff in service,
/// each punch finds or makes its day's row, settles the shift of the day, and is placed into a slot
/// of its day, or of the day before when it closes an evening or night period. Punches come in the order
/// of date, time and staff serial. Nothing is read but through the lookups and nothing is written: the
/// store reads the rows before and writes them after.
class PunchImport {
public:
    /// Where a punch goes once its row and shift of the day are known.
    using Placement = std::function<void(PunchImport&, PunchDay&)>;
    /// The standard rule: a punch that closes an evening or night period of the day before goes there,
    /// any other takes the next free slot of its own day.
    static void standardPlacement(PunchImport& run, PunchDay& day);

    PunchImport(const Lookups& lookups, ImportRun run, Placement placement = &PunchImport::standardPlacement);

    /// A row read from the daily tables; written back when a punch changes it.
    void addExisting(const DailyRow& row);
    /// Seeds the row of a staff member's day "yyyymmdd" (a day that already has one keeps it).
    void seed(const Staff& staff, const QString& day);
    /// Places one punch; a punch without a staff serial is passed over.
    void place(const Punch& punch);

    DailyRow* row(const QString& rylsh, const QString& kqrq);
    /// Every row, in the order read or made.
    const std::deque<DailyRow>& rows() const { return m_rows; }

    /// Places a punch that closes the period of the day before that runs over midnight or into the
    /// morning; true when it was written.
    bool closeEarlierPeriod(PunchDay& day);
    /// Places a punch into the next free slot of its own day with the verdicts and counters.
    void takeFreeSlot(PunchDay& day);

    /// Writes a slot with its verdict; a late or early verdict counts against the compared time
    /// `compared`. What the verdict the slot held before counted is taken back (as this run counted it;
    /// for a verdict of an earlier run, against this compared time when the punch repeats it, else
    /// against the row's shift), so a repeated punch or a repeated import counts once.
    void setSlot(DailyRow& row, int slot, const QString& time, const QString& verdict, int minutes,
                 int compared);
    /// The punch's staff columns, shift and swipes into its day's row.
    static void setHeader(DailyRow& row, const PunchDay& day);

private:
    DailyRow fresh(const Staff& staff, const QString& day) const;
    PunchDay prepare(const Punch& punch);

    const Lookups& m_lookups;
    ImportRun m_run;
    Placement m_placement;
    std::deque<DailyRow> m_rows;
    QHash<QString, DailyRow*> m_index;  // rylsh + "|" + kqrq
};

/// Minutes of a punch time "hh:mm:ss", with the hour "00" counted as 24 (an early-morning punch lies
/// after the evening).
int punchMinutes(const QString& sksj);

}  // namespace pelmo::kqdaily
