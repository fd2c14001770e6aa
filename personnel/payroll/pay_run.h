#pragma once

#include "base/query/condition.h"
#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmo {

class Dialect;
class Transaction;

namespace venka {

/// The run values of a pay month.
struct PayMonth {
    QString ny;      // "yyyymm"
    QString year;    // "yyyy"
    QString qsrq;    // first day "yyyymmdd"
    QString zzrq;    // last day "yyyymmdd"
    QString prevNy;  // the month before ("202312" for "202401")
    QString nextNy;  // the month after ("202501" for "202412")

    /// nullopt unless `ny` is six digits naming a month 01 to 12 of a year from 1900.
    static std::optional<PayMonth> of(const QString& ny);
};

/// The month of the year-month dialog's answer "yyyy.mm": characters 1-4 and 6-7.
QString monthOfAnswer(const QString& answer);

/// The table a pay window works on: the pay sheets of the month's year (cw_gz<yyyy>) or the permanent
/// pay table of every month (cw_gzjg).
enum class PayTable { Yearly, Permanent };
QString payTableName(PayTable kind, const QString& ny);

/// The pay-sheet columns in the order the pay grid reads them (ny, qsrq, ... g01..g99, czrq, czsj, czy, bz).
const QStringList& paySheetColumns();
/// The monthly attendance columns that can feed a pay item, as the pay item list offers them.
const QStringList& attendanceColumns();

/// Who computes, and when (the workstation's clock).
struct PayRunStamp {
    QString date;  // "yyyymmdd"
    QString time;  // "hh:mm:ss"
    QString operatorName;
};

/// How a computation ended: the month's sheet made (Done), kept as it was because the operator declined
/// to compute it again (Declined) or because nobody is to be paid in the month (NoStaff), a month that is
/// none (BadMonth), or a failure that kept the month as it was (Failed).
enum class PayRunResult { Done, Declined, NoStaff, BadMonth, Failed };

/// Where a computation took the month's attendance items from.
enum class AttendanceSource {
    NotRead,  // the computation did not come so far
    Yearly,   // the monthly table of the month's year (kq_yy<yyyy>)
    Fixed,    // the fixed monthly table kq_kqybb: only the fixed-table summary has the month
    None,     // neither holds the month: the attendance items stay 0
};

/// What a computation tells the operator besides its result.
struct PayRunReport {
    AttendanceSource attendance = AttendanceSource::NotRead;
    QString attendanceTable;  ///< the table read (Yearly, Fixed)
    QStringList passedOver;   ///< formulas that did not run: category, item, text and why
    QStringList leftOut;      ///< staff of the month whose pay no formula reaches: "name(number): why"
    QString error;            ///< the database's word when the computation failed
};

/// The report as the operator reads it after the completion message: whose pay no formula reached and
/// which formulas did not run, each with where it is set; "" when there is nothing to say.
QString reportNotes(const PayRunReport& report);

/// Which monthly attendance table the computation read, as the completion message says it; "" when it
/// read none because it did not come so far.
QString attendanceNote(const PayRunReport& report);

/// The lock a computation or a generation of the month takes for its change (Transaction::lockKey).
QString payLock(const QString& table, const PayMonth& month);

/// The month's rows in the pay table (0 when the table is not there); -1 when they cannot be read.
long long payRowCount(Transaction& tr, PayTable kind, const PayMonth& month);
/// Whether the month's sheet was computed (a computation stamps every row it makes; "&A 工资" makes rows
/// without stamps, with the category and amounts of the month before). True also when it cannot be read.
bool payComputed(Transaction& tr, PayTable kind, const PayMonth& month);

/// Computes the month's pay sheet on the server: one row per staff member in service or leaving in the
/// month or the month before, organisation names, fixed pay items (the later of two items of one column
/// wins), attendance-fed items from the staff member's monthly attendance row of the month (matched on the
/// month key kqny and the staff serial, whatever first and last day the row carries: a row added by hand
/// before the month ended is the month's, as the monthly windows list and re-summarise it; without such a
/// row the item keeps its fixed amount or 0) and the formulas of every pay category in set, category and
/// item order. When the month has rows, `confirmRerun` is asked first; false leaves everything as it is
/// (Declined). A month without anybody to pay keeps the sheet it had (NoStaff).
///
/// The month's replacement runs as one change under a lock of the month, so two workstations computing the
/// same month at once run one after the other and the month never holds a row twice nor a half-made
/// sheet. A formula the translator refuses, or whose result the server refuses (too large for its
/// column), is passed over and named in the report, as are the staff whose pay no formula reaches (no pay
/// category, or a category without formulas). The attendance items come from the monthly table that holds
/// the month: the year's table, or the fixed table kq_kqybb when only the fixed-table monthly summary has
/// it; the report says which. Any other statement that fails (the lock included) rolls
/// the change back: Failed, the month keeping the rows it had. The yearly table of the month is created
/// when it is missing.
PayRunResult computePay(Transaction& tr, PayTable kind, const PayMonth& month, const PayRunStamp& stamp,
                        const std::function<bool()>& confirmRerun, PayRunReport* report = nullptr);

/// The outcome of a generation on the workstation.
struct GenerateOutcome {
    bool saved = false;
    int inserted = 0;
    int staff = 0;  // the staff records read; inserted is 0 when each of them had a row already
    QString error;  // the database's word when not saved
};

/// Generates the month's rows on the workstation: every staff record (in service or not, by staff
/// number) that has no row in the month yet, recognised by identity card number and name, gets one with
/// its organisation names, its pay category and the category and amounts of its row in the month
/// before (found by identity card number and name; all amounts 0 without one). Everything is saved in one
/// change under the month's lock: a failure saves nothing. `progress` is told each staff row (row, count).
GenerateOutcome generatePay(Transaction& tr, PayTable kind, const PayMonth& month,
                            const std::function<void(int row, int count)>& progress = {});

/// What narrows a pay list: the month, the name box text, the staff condition of the query dialog and
/// the organisation node (the yearly window only).
struct PayListFilter {
    QString ny;
    QString nameText;  // trimmed; when set, the condition and the node do not apply
    Condition staff;
    QString rylsh, gsbh, bmbh, ksbh, bzbh;
};

struct PayListQuery {
    QString sql;
    Values binds;
};

/// The SELECT of the pay-sheet columns of the month from `table`, narrowed as the filter says (every
/// value bound), ordered by company, department, section, team and staff number.
PayListQuery payListQuery(const QString& table, const PayListFilter& filter, const Dialect& dialect);

}  // namespace venka
}  // namespace pelmo
