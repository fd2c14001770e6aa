#pragma once

#include "attendance/daily/rules/lookups.h"
#include "base/schema/table_set.h"
#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmo {

class Transaction;

/// The monthly attendance summary: the daily rows of one calendar month added up into one row per staff
/// member and month, on the yearly tables (kq_rr<yyyy> into kq_yy<yyyy>) or on the fixed ones (kq_kqrbb
/// into kq_kqybb), each set with its own day rule.
namespace kqmonthly {

/// A calendar month "yyyymm".
struct Month {
    int year = 0;
    int month = 0;

    /// "yyyymm" (the month key of the monthly rows) or "yyyy.mm" (as the month edit shows it); nullopt
    /// for anything that is not a month of the years 1000 to 9999.
    static std::optional<Month> parse(const QString& text);
    QString key() const;       // "yyyymm"
    QString firstDay() const;  // "yyyymm01"
    QString lastDay() const;   // "yyyymmdd", leap years included
    /// The number of Monday-to-Friday days of the month; holidays count as well.
    int weekdays() const;
};

/// The columns of the monthly row, in table order: the 62 of the monthly tables, then `qjcs`, the days of
/// the month that booked leave (病假, 事假, 产假, 婚假, 丧假 or 工伤), the count beside the leave hours.
const QStringList& columns();
/// The staff member's identity columns, as the staff master and the daily rows give them (`kqfs` is the
/// staff master's `kqbz`).
const QStringList& identityColumns();
/// The figures `sycj` to `wskcs` (42).
const QStringList& figureColumns();

/// The figures a table set's summary never writes, left null in the rows it makes: on the fixed tables
/// the leave-hour columns `bjsj` .. `bxsj` but the absence's `kgsj` (its day rule keeps the other hours in
/// the count columns).
const QStringList& unwrittenColumns(TableSet tables);

/// A daily row as the summary reads it. A null figure stays null here.
struct DayRow {
    QString rylsh;
    QString kqrq;     // "yyyymmdd"
    Values identity;  // in the order of identityColumns()
    QString bcbh;     // the day's shift
    Value cqsj;       // attendance hours
    Value cd, cdsj;   // late: count, minutes
    Value zt, ztsj;   // early leave: count, minutes
    Value jb, jbsj;   // overtime: count, hours
    QString jblx;     // overtime kind, trimmed
    Value qjsj;       // leave hours
    QString qjlx;     // leave kind, trimmed
    Value gs, gssj;   // work injury: count, hours
    Value kg, kgsj;   // absence: count, hours
    Value xxsj;       // rest hours
    QString xxlx;     // rest kind, trimmed
    Value tg, tgsj;   // stoppage: count, hours
    Value cc, ccsj;   // business trips: count, hours
};

/// What one day adds to its monthly row: the figure columns it raises, and the shift of the day after the
/// schedule had its say (the scheduled shift when the schedule names a known one, else the row's own).
struct DayFigures {
    QHash<QString, Decimal> add;
    QString bcbh;
};

/// Classifies one day: the weekday of its attendance hours, its leave and rest kinds, and whether its
/// overtime was worked on a holiday, on a rest Saturday or Sunday, or on an ordinary day: by the day's own
/// overtime kind (节假日加班 tsjb, 周六日加班 jrjb, 平日加班 jb) where it names one, else by the holiday
/// table, the schedule and a rest shift's name. The lookups are asked only when the day has overtime
/// hours. A null figure adds nothing of its own. Every count beside hours (overtime, work injury,
/// stoppage, trips, absence, the days of leave) is 1 for a day that booked hours of its kind, whatever the
/// day's own count; a day without such hours adds the count it holds; late and early leave keep the
/// day's counts.
DayFigures classifyDay(const DayRow& day, const kqdaily::Lookups& lookups);

/// The day rule of the fixed tables, which hold minutes: attendance, leave, injury, stoppage, trips,
/// absence, rest and overtime become hours in half-hour steps (late and early minutes are added as they
/// are); leave goes by its kind text (病假 bj, 事假 sj, 产假 cj, 婚假 hh, 丧假 ss), rest by its kind (年休
/// nx, 补休 bx, 休息 qt), overtime by its own kind text (节假日加班 tsjb, 周六日加班 jrjb, else jb); a day
/// that books absence hours counts one under `kg` and its hours under `kgsj`, one that books overtime hours
/// one under its kind's count (a day of a count without overtime hours adds its count under `jb`), one
/// that books leave or injury hours one under `qjcs`. Only the weekday of
/// the date is consulted beside the row; a null figure adds nothing.
DayFigures classifyFixedDay(const DayRow& day);
/// Hours of a number of minutes in half-hour steps: the whole hours, and a half for a remainder of 30
/// minutes or more (89.5 minutes give 1, 90 give 1.5).
Decimal hourValue(const Decimal& minutes);

/// A monthly row in memory, its values in the order of columns().
struct MonthRow {
    Values values;
    Value& operator[](const QString& column);
    const Value& operator[](const QString& column) const;
};

/// Adds a day to its row (the figures columns it names).
void addDay(MonthRow& row, const DayFigures& day);
/// The month totals of a row: attendance from the three weekday sums, leave hours, annual plus
/// compensatory hours, and the month's Monday-to-Friday count.
void setTotals(MonthRow& row, int weekdays);
/// The month totals of the fixed tables: the leave total of the leave hours (病假, 事假, 产假, 工伤, 婚假,
/// 丧假), other leave as annual plus compensatory hours, and the Monday-to-Friday count; the attendance
/// hours keep their sum.
void setFixedTotals(MonthRow& row, int weekdays);

/// The stamps of one run.
struct RunStamps {
    QString rq;   // workstation date "yyyymmdd"
    QString sj;   // workstation time "hh:mm:ss"
    QString czy;  // operator name
};

/// Runs the summary of a month against the database: the monthly rows of the month are read from the
/// daily rows and written all together in one change, or not at all.
class MonthlySummary {
public:
    explicit MonthlySummary(Transaction& tr, TableSet tables = TableSet::Yearly)
        : m_tr(tr), m_tables(tables) {}

    /// Makes a yearly table when it is missing; false when it could not.
    using TableCheck = std::function<bool(const QString& base, int year)>;
    void setTableCheck(TableCheck check) { m_tableCheck = std::move(check); }
    /// Told each daily row as it is added: its day "yyyymmdd", its number from 1 and the number of rows.
    using Progress = std::function<void(const QString& kqrq, long row, long count)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    struct Outcome {
        enum Kind {
            Done,
            Declined,      // the month had rows and the operator kept them
            NoDailyTable,  // the month's daily table does not exist: nothing written
            Failed         // nothing written; `error` says why
        };
        Kind kind = Done;
        QString error;
        long rows = 0;  // monthly rows written
        long days = 0;  // daily rows added
        explicit operator bool() const { return kind == Done; }
    };

    /// The month's monthly table.
    QString monthlyTable(const Month& month) const;
    /// The number of monthly rows of a month; 0 also when the table does not exist.
    long existingRows(const Month& month);

    /// Summarises the month. When it has monthly rows already, `again` is asked whether to build them
    /// anew (no: Declined, nothing changed). Otherwise the month's rows are replaced by one row per
    /// in-service staff member and per staff member met in the daily rows, under the lock of the month,
    /// so two workstations summarising the same month at once leave one set of rows.
    Outcome run(const Month& month, const RunStamps& stamps, const std::function<bool()>& again);

private:
    Transaction& m_tr;
    TableSet m_tables;
    TableCheck m_tableCheck;
    Progress m_progress;
};

}  // namespace kqmonthly
}  // namespace pelmo
