#pragma once

#include "base/lists/ticked_staff.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelmo {

class Transaction;

/// The monthly shift schedules in the yearly tables `kq_pb<yyyy>`: one row per staff member and month
/// (`kqyf` "yyyymm"), one shift code per day (`rq01`..`rq31`). An empty cell means the staff member's own
/// shift; the rest code is the code of the shift named "休息".
namespace kqschedule {

/// One scheduling run over a date range for the ticked staff, as one change under the lock of the
/// month's rows: the month rows that are missing are made from the staff records, then every staff
/// member's cells are written, and the whole run is committed; a failure keeps nothing of it.
class Scheduler {
public:
    /// `ksrq`, `jsrq` "yyyymmdd"; `bcbh` the shift chosen for assignment (empty: each staff member's own);
    /// `now` stamps the month rows inserted; `czy` the operator.
    Scheduler(Transaction& tr, const QString& ksrq, const QString& jsrq, const QString& bcbh,
              const QDateTime& now, const QString& czy);

    /// Both dates are real dates.
    bool datesValid() const { return m_from.isValid() && m_to.isValid(); }
    /// The range lies within one month.
    bool oneMonth() const;
    /// A shift was chosen for assignment that has no schedule code: its days would read as unscheduled,
    /// so the window does not assign it. Its number and name, for the message.
    bool chosenShiftWithoutCode() const { return m_shiftChosen && m_chosenCode.isEmpty(); }
    const QString& chosenShift() const { return m_chosenShift; }
    const QString& chosenName() const { return m_chosenName; }
    /// The month of the run "yyyymm" (of the end date) and its table.
    const QString& month() const { return m_month; }
    const QString& table() const { return m_table; }

    /// Told the position (from 0) of each staff member of the run as it is worked out.
    using Progress = std::function<void(qsizetype index)>;

    /// Writes the chosen shift's code, or each staff member's own code and the rest code on their rest
    /// Saturdays and Sundays, into the days of the range. Returns the staff members whose cells were
    /// written (one without a staff record or a table of the year has none), -1 when the database
    /// refused the run (nothing kept; error() says why).
    long assign(const QStringList& staff, const Progress& progress = {});
    /// Writes into each day of the range the code of the same day of the month before, else the own code;
    /// the rest code on rest Saturdays and Sundays. Returns as assign().
    long copy(const QStringList& staff, const Progress& progress = {});
    /// Deletes the staff members' rows of the month. Returns the staff members who had one, -1 as
    /// assign().
    long remove(const QStringList& staff, const Progress& progress = {});
    /// The database's reason when a run failed.
    const QString& error() const { return m_error; }
    /// The run gave rest Saturdays or Sundays the staff member's own code: no one shift is named "休息".
    bool restDaysOnOwnShift() const { return m_restDaysOnOwnShift; }
    /// A staff member whose record rests on Saturdays or Sundays (周六/周日 "休息"), and those days of the
    /// range, which an assignment of a chosen shift gave that shift.
    struct RestDaysWorked {
        QString ygbh, ygxm;
        QList<QDate> days;
    };
    /// Of the last assign() with a chosen shift, the staff whose rest days took it, in the run's order.
    const QList<RestDaysWorked>& chosenOnRestDays() const { return m_chosenOnRestDays; }

private:
    struct Staff {
        QString code;  // the code in force for the staff member
        QString zlxx, zrxx;
        Values record;  // the staff record's columns that a new month row copies; empty without one
    };
    /// The staff records and the codes of their own shifts, read once a run.
    QHash<QString, Staff> readStaff();
    /// A rest Saturday or Sunday of the staff member's rule that has a rest code to take.
    bool isRestDay(const QDate& day, const Staff& s);
    /// Makes the missing month rows and writes the codes of the days of the range (each list from the
    /// first day on) of each staff member, in one change. Returns as assign().
    long writeCells(const QStringList& staff, const QHash<QString, Staff>& records,
                    const QList<QStringList>& codes);
    /// Takes the lock of the month's rows (starting the change) and reads whose rows the month has.
    bool lockMonth(const QString& table, QSet<QString>& present);
    long failed();

    Transaction& m_tr;
    QDate m_from, m_to;
    QString m_month, m_table;
    bool m_shiftChosen = false;
    QString m_chosenCode;
    QString m_chosenShift, m_chosenName;
    QString m_restCode;
    QString m_czrq, m_czsj, m_czy;
    QString m_error;
    bool m_restDaysOnOwnShift = false;
    QList<RestDaysWorked> m_chosenOnRestDays;
};

/// The month before "yyyymm": December of the year before for January.
QString previousMonth(const QString& yyyymm);

/// The schedule list of a month "yyyymm" from its year's table, ordered by month and serial: a search
/// text alone matches the end of `ygbh` or a part of `ygxm` or `ygkh` in every month of that year;
/// otherwise the month, the staff of the query dialog's condition and the node. Empty `sql` when the
/// month names no year.
kqstaff::Query listQuery(const Transaction& tr, const QString& ny, const kqstaff::StaffFilter& filter,
                         const QStringList& columns);

}  // namespace kqschedule
}  // namespace pelmo
