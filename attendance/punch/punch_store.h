#pragma once

#include "base/schema/table_set.h"
#include "runtime/core/value.h"
#include "runtime/db/failure.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

class Transaction;

/// Punch records: one row of the yearly punch table kq_jl<yyyy> per staff member and second, with a copy
/// of the staff master row as it stands when the punch is written.
namespace punch {

/// The shift a punch carries.
struct Shift {
    QString bcbh;         // shift number; empty when none
    Value dkcs{0};        // swipes per day
    bool failed = false;  // a look-up failed (the transaction's status says why): no shift to write
};

/// The shift of a card-swipe punch on a date: the shift whose code the staff member's schedule cell of
/// the date names (kq_pb of the date's year), else the staff member's default shift and swipes per day;
/// a null shift number is empty, a null count 0. A missing schedule table or row counts as no schedule;
/// a look-up that fails is no "none": the result is `failed`.
Shift shiftOfDay(Transaction& tr, const QString& rylsh, const QString& yyyymmdd);

/// A punch time typed into a form, as six digits "hhmmss" or as "hh:mm:ss", in the stored form "hh:mm:ss";
/// nullopt when it is no time of day.
std::optional<QString> timeText(const QString& typed);

/// One punch to write.
struct Punch {
    QString rylsh;
    QString skrq;  // punch date "yyyymmdd"
    QString sksj;  // punch time "hh:mm:ss"
    QString skjh;  // device number; "00" for a punch entered by hand
    QString hzrq;  // when it was recorded: "yyyymmdd"
    QString hzsj;  //                        "hh:mm:ss"
    QString czy;   // operator name
    QString hzkh;  // the run's mark; empty when none
    /// The shift written with the punch; none: the staff master's default shift and swipes per day.
    std::optional<Shift> shift;
    /// The card number the punch carries; none: the staff record's. A punch of a batch with a card and no
    /// serial is a card that names nobody: it is stored as it came, without a serial, staff values, shift or
    /// count (a null serial and count).
    std::optional<QString> card;
};

enum class Outcome {
    Written,
    Duplicate,  // the staff member has a punch at that date and second: nothing written
    NoStaff,    // no staff master row for the serial: nothing written
    Failed,     // the database refused: rolled back, nothing written
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString table;      // the punch table of the punch date's year
    QString error;      // Failed: the database's reason
    DbFailure failure;  // Failed: the transaction's failure at that moment (a run stops on one of the
                        // database as a whole)
};

/// Writes the punch into the punch table of its date's year, created first when it is missing, under the
/// lock of that table (as a batch writes it), and commits. A date that is no "yyyymmdd" day or a time that is
/// no "hh:mm:ss" is refused (Failed). A punch of the same staff member, date and second already there (found
/// first, or refused by the table's unique index when another workstation wrote it meanwhile) gives
/// Duplicate. Call it with no change pending on the transaction.
Result write(Transaction& tr, const Punch& p);

/// A staff master row as punches copy it.
struct StaffRecord {
    Values copied;  // rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, bz
    Value bcbh, dkcs;
    Value ygkh, lgbz, lgsj;
};

/// The staff record's number columns a clock user number can stand in: `kqyhh`, which the punch
/// collection window's upload writes, and `ljcs`, `xccs`, `jccs`, `ljje`, `xfje`, `ksye`, which the fixed
/// tables' collection window reads, the first of them written by its upload and by the central staff import.
const QStringList& clockUserColumns();

/// Many punches written as one change (a punch file, a download): the staff, shifts and schedules they
/// need are read once a run, the punches stored already are found by one query per table, and the new
/// ones go in by one bulk insert per table, under the lock of each table written. All are committed
/// together, or none. The punches and schedules are those of the table set: each year's tables, or the
/// fixed punch table kq_kqkjl with the fixed schedules kq_kqpbb.
class Batch {
public:
    explicit Batch(Transaction& tr, TableSet tables = TableSet::Yearly) : m_tr(tr), m_tables(tables) {}

    /// The staff master row of a serial; null when there is none. Every row is read at the first call.
    const StaffRecord* staff(const QString& rylsh);
    /// The serial of the one staff member whose card number is `ygkh` (only those in service when
    /// `inService`); empty when none or several carry it.
    QString serialOfCard(const QString& ygkh, bool inService);
    /// The serial of the staff member linked to a clock user number: the columns of clockUserColumns() are
    /// tried in the order given, and the first that holds the number for exactly one staff member names
    /// him (a number several hold there names nobody by that column); empty when none does.
    QString serialOfClockUser(long long user, const QStringList& columns);
    /// As punch::shiftOfDay(), from what the batch read: each month's schedule once. The count is the
    /// shift's or the staff record's as it stands: an empty one stays empty, no count rather than 0.
    Shift shiftOfDay(const QString& rylsh, const QString& yyyymmdd);
    /// The shift the schedule names for the day alone, with its count as it stands; none without a
    /// schedule, a code or its shift.
    std::optional<Shift> scheduledShift(const QString& rylsh, const QString& yyyymmdd);
    /// A look-up of the batch failed: what it found is no "none", and write() writes nothing.
    bool readFailed() const { return m_readFailed; }

    /// Adds a punch to write; its outcome is known after write().
    void add(const Punch& p) { m_punches << p; }
    qsizetype size() const { return m_punches.size(); }
    /// Writes the punches added, each with its shift's count as given (an empty one empty): a date or
    /// time that is none (Failed), a staff serial without a staff row (NoStaff) and a punch stored
    /// already or met earlier in the batch (Duplicate: of the same staff member, or of the same card
    /// naming nobody, at the second) write nothing. False
    /// when the database refused the run or a look-up of it failed: nothing of it is kept, error() and
    /// failure() say why, every punch that was to be written is Failed. Call it with no change pending,
    /// unless `ByCaller`: the punches then join the caller's pending change, which the caller commits (a
    /// failure rolls it back).
    enum class Commit { Now, ByCaller };
    bool write(Commit commit = Commit::Now);
    Outcome outcome(qsizetype i) const { return m_outcomes.value(i, Outcome::Failed); }
    const QString& error() const { return m_error; }
    /// The failure that refused the run (a look-up or the write), with its kind.
    const DbFailure& failure() const { return m_failure; }
    /// The punch whose row the database refused (its number in the order added, from 0) and the punch
    /// column it named; -1 and empty where the refusal named no row or no column.
    qsizetype refusedPunch() const { return m_refusedPunch; }
    const QString& refusedColumn() const { return m_refusedColumn; }

private:
    void readStaff();
    /// Whether the last read succeeded; the first that failed is kept as the run's failure.
    bool readOk();
    bool fail(const QString& why);

    Transaction& m_tr;
    TableSet m_tables;
    QList<Punch> m_punches;
    QList<Outcome> m_outcomes;
    QString m_error;
    DbFailure m_failure;
    qsizetype m_refusedPunch = -1;
    QString m_refusedColumn;
    bool m_readFailed = false;
    QString m_readError;
    bool m_staffRead = false;
    QHash<QString, StaffRecord> m_staff;
    QHash<QString, QStringList> m_byCard;                       // ygkh -> the serials that carry it
    QHash<QString, QHash<QString, QStringList>> m_byClockUser;  // column -> number as digits -> serials
    QHash<QString, QList<Values>> m_shiftsByCode;               // bcdm -> bcbh, dkcs of each shift bearing it
    QHash<QString, QHash<QString, Values>> m_schedules;         // "yyyymm" -> rylsh -> rq01..rq31
};

}  // namespace punch
}  // namespace pelmo
