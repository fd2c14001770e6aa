#pragma once

#include "attendance/daily/rules/staff_filter.h"
#include "base/schema/table_set.h"
#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace pelmo {

class DataStore;
class RowRef;
class Transaction;

/// The daily attendance reports: which daily rows each report kind reads, the page plan of the printed
/// detail sheets and the spreadsheet export of the data sheet. Every day is read from its own year's
/// table, so a period across New Year shows both years; on the fixed tables every day is read from
/// kq_kqrbb.
namespace kqdaily {

/// The report kinds of the report list.
enum class ReportKind {
    Detail,  // "日报表": the paged detail sheet (any text the list does not name)
    Weekly,  // "周报表": the rows by staff member, a totals line each
    Data,    // "数据表": the daily data sheet
    Hours,   // "工时表": the hours summed per staff member
};
ReportKind reportKindOf(const QString& text);

/// What narrows a report: the period, the staff (typed text alone, or the query condition with the
/// organisation node) and the attendance item found in one of the result slots 1 to 6.
struct ReportFilter {
    QString ksrq;  // "yyyymmdd"
    QString jsrq;
    StaffFilter staff;
    QString item;  // an item name; empty: any
    TableSet tables = TableSet::Yearly;
};

/// The columns of the day sheets, in the layouts' order: the daily row's columns and the department's
/// name `bmmc` last.
const QStringList& reportColumns();
/// The columns of the hours sheet: the staff member and the eleven hour columns summed.
const QStringList& hoursColumns();

struct ReportQuery {
    QString sql;  // empty when no daily table of the period exists
    Values binds;
    QStringList tables;   // the daily tables read, in year order
    bool failed = false;  // whether a daily table exists could not be read (the transaction tells why)
};

/// The statement of a report kind. The day sheets join the department (a day of a department code
/// without a department row is not shown) and are ordered by day, organisation and staff number (the
/// weekly sheet by staff serial and day); the hours sheet sums the period per staff member.
ReportQuery reportQuery(Transaction& tr, const ReportFilter& filter, ReportKind kind);

/// The title and the period line of a report, from the period as the date edits show it
/// ("yyyy.mm.dd"); `rq` is empty for the data sheet, which has none.
struct ReportTitles {
    QString kqmc;
    QString rq;
};
ReportTitles reportTitles(ReportKind kind, const QString& shownStart, const QString& shownEnd);

/// The hours sheet's range on a staff member's attendance and overtime hours (cqsj + jbsj): whole
/// hours as typed, both bounds inclusive; an empty bound is none.
struct HourRange {
    std::optional<Decimal> low, high;

    static HourRange of(const QString& lowText, const QString& highText);
    bool isEmpty() const { return !low && !high; }
    /// A row with either figure null passes only when no bound is set.
    bool admits(const Value& cqsj, const Value& jbsj) const;
};

// --- Printing the detail sheets ----------------------------------------------------------------------

/// Rows per printed page by the paper the printer dialog names ("A4", "半刀", "全刀"; any other: A4).
long rowsPerPage(const QString& paper, long a4, long bds, long qds);
/// The page range the printer dialog answers: a missing or zero first page is 1, last page 999999.
std::pair<long, long> pageRange(const QString& first, const QString& last);

/// One department's detail sheet in the run's page numbering.
struct DepartmentSheet {
    QString bmbh;
    long rows = 0;
    long firstPage = 0;  // 1-based, in the whole run
    long pages = 0;
};

/// The pages of every department with daily rows in the period, printed one after another in code
/// order: each department takes its rows ÷ rows per page pages (a last partial page counted) and the next
/// begins on the page after its last.
struct PagePlan {
    QList<DepartmentSheet> sheets;
    long total = 0;

    const DepartmentSheet* sheet(const QString& bmbh) const;
    /// The sheet's own pages (1-based, inclusive) that lie inside the run's pages first..last; nullopt
    /// when none does.
    static std::optional<std::pair<long, long>> pagesWithin(const DepartmentSheet& sheet, long first,
                                                            long last);
};

/// `counts` in department code order; a department without a code or rows takes no pages. A rows per
/// page below 1 counts as 1.
PagePlan planPages(const QList<std::pair<QString, long>>& counts, long rowsPerPage);

/// The daily rows of each department code in the period, codes ascending; nullopt with the database's
/// reason when the count failed.
std::optional<QList<std::pair<QString, long>>> departmentCounts(Transaction& tr, const QString& ksrq,
                                                                const QString& jsrq, QString* error,
                                                                TableSet tables = TableSet::Yearly);

/// The daily rows of `f` that the sheets leave out, as they list a row with its department's name: those
/// whose department code names no department (none given, or one no longer kept); -1 when the count
/// failed.
long rowsWithoutDepartment(Transaction& tr, const ReportFilter& f);

/// A staff member whose daily rows the sheets leave out (see rowsWithoutDepartment()), with their days.
struct LeftOutStaff {
    QString ygxm, ygbh;
    QStringList days;  // "yyyymmdd", ascending
};
/// The staff of the rows left out, by staff number; nullopt when the read failed.
std::optional<QList<LeftOutStaff>> staffWithoutDepartment(Transaction& tr, const ReportFilter& f);

/// The runs of rows of one department code, in the order the rows stand (a sheet ordered by day holds a
/// run per department and day). A row without a code belongs to the run before it.
QList<std::pair<QString, long>> departmentRuns(const DataStore& rows);

/// A department's record count as the laid-out sheet carries it: "记录数:12".
QString countText(long rows);

/// Lays the detail sheet out so that every run of a department starts on a page of its own: after each
/// run but the last, blank filler rows (company of row 1, the run's department, staff serial "999999",
/// nothing else) fill its last page of `lines` rows, as the page plan gives them. Every row of a
/// department in `counts` gets countText() of its count in `bz`, any other row an empty `bz`. Returns the
/// filler rows inserted; none when `lines` is below 1.
long layoutByDepartment(DataStore& rows, long lines, const QList<std::pair<QString, long>>& counts);

// --- The data sheet's spreadsheet export ---------------------------------------------------------

/// The check before the data sheet leaves the window: attendance, leave, absence, stoppage, injury and
/// time off of a day add up to more than 8 hours and its trip hours (a null figure counts 0), and its
/// time-off kind is not 休息.
bool overEightHours(const RowRef& row);

/// The data sheet's retrieval argument p_yf: 1 when the days `ksrq`..`jsrq` ("yyyymmdd") lie in more than
/// one month, so that its 日期 column shows the month with the day, else 0.
long monthsArgument(const QString& ksrq, const QString& jsrq);

/// The export's proposed file name "20081105", from the period's end as its edit shows it. The export is
/// titled as the data sheet (reportTitles()).
QString exportName(const QString& shownEnd);

/// The sheet cells 1 to 31 of a data sheet row: department, staff, day (as the sheet's 日期 shows it),
/// hours, time off, late and early minutes, absence, overtime by kind, leave by kind, injury, stoppage,
/// shift and the ten punch times.
/// nullopt for a row without a staff number, which is skipped.
std::optional<Values> exportCells(const RowRef& row);

/// The template workbook's sheet and the sheet row of the data sheet's first row.
QString templateSheet();  // "sheet1"
constexpr int kTitleRow = 2;
constexpr int kFirstDataRow = 5;

/// Fills a workbook from the data sheet: the title in row 2, column 1, data row r in sheet row r + 4,
/// columns 1 to 31; every other cell, sheet and style is kept. The workbook read is `target` when it
/// exists, else the template; it is written beside `target` and put in its place at the end, so a
/// failure leaves `target` as it was. `remaining` is told the rows still to write after each row.
/// False with the reason in `error`.
bool exportToTemplate(const QString& templatePath, const QString& target, const QString& title,
                      const DataStore& rows, QString* error,
                      const std::function<void(long remaining)>& remaining = {});

}  // namespace kqdaily
}  // namespace pelmo
