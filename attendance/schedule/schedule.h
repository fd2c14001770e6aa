#pragma once

#include "attendance/staff/ticked_staff.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The monthly shift schedules in the yearly tables `kq_pb<yyyy>`: one row per staff member and month
/// (`kqyf` "yyyymm"), one shift code per day (`rq01`..`rq31`). An empty cell means the staff member's own
/// shift; the rest code is the code of the shift named "休息".
namespace kqschedule {

/// One scheduling run over a date range for the ticked staff, one staff member at a time. Each staff
/// member's changes are committed on their own.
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
    /// The month of the run "yyyymm" (of the end date) and its table.
    const QString& month() const { return m_month; }
    const QString& table() const { return m_table; }

    /// Writes the chosen shift's code, or the staff member's own code and the rest code on their rest
    /// Saturdays and Sundays, into the days of the range. True when the cells were written.
    bool assign(const QString& rylsh);
    /// Writes into each day of the range the code of the same day of the month before, else the own code;
    /// the rest code on rest Saturdays and Sundays. True when the cells were written.
    bool copy(const QString& rylsh);
    /// Deletes the staff member's row of the month. True when there was one and it is gone.
    bool remove(const QString& rylsh);

private:
    struct Staff {
        QString code;  // the code in force for the staff member
        QString zlxx, zrxx;
    };
    Staff ownShift(const QString& rylsh);
    bool isRestDay(const QDate& day, const Staff& s) const;
    bool ensureMonthRow(const QString& rylsh);
    /// Writes the codes of the days of the range (index 0 = first day) in one statement; commits.
    bool writeCells(const QString& rylsh, const QStringList& codes);

    Transaction& m_tr;
    QDate m_from, m_to;
    QString m_month, m_table;
    bool m_shiftChosen = false;
    QString m_chosenCode;
    QString m_restCode;
    QString m_czrq, m_czsj, m_czy;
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
