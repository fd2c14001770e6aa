#pragma once

#include "attendance/daily/rules/staff_filter.h"
#include "runtime/core/value.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Dialect;
class RowRef;
class Transaction;

/// The attendance reports beside the daily ones: the monthly report, the attendance staff list, the
/// department statistics and the shift sheet. Each builds its statement with bound values only.
namespace kqreports {

struct Query {
    QString sql;  // empty when the tables it reads do not exist
    Values binds;
    QStringList tables;
    bool failed = false;  // whether a table exists could not be read (the transaction tells why): no sql
};

// --- Monthly report -------------------------------------------------------------------------------

/// What narrows the monthly report: the month "yyyymm", the staff (typed text alone, or the query
/// condition with the department) and the form: the list, or the day grid with the month's daily rows.
struct MonthlyFilter {
    QString ny;
    kqdaily::StaffFilter staff;  // of its node, the department alone counts
    bool dayGrid = false;
};

/// The columns of the list and of the day grid, in the layouts' order (the day grid names the monthly
/// overtime `prjbsj` and the day's `jbsj`).
const QStringList& monthlyListColumns();
const QStringList& dayGridColumns();

/// The month's monthly rows (the day grid: joined with the month's daily rows of each staff member, a
/// row per day), ordered by company, department, section, team and staff number; the tables are those
/// of the month's year.
Query monthlyQuery(Transaction& tr, const MonthlyFilter& filter);

/// The month line of the report: "202405" -> "2024年05月份".
QString monthTitle(const QString& ny);
/// The order of a sort item of the monthly report ("工号" .. "部门"); empty for another text.
QString monthlyOrderOf(const QString& item);

// --- Attendance staff list --------------------------------------------------------------------------

/// The columns the staff list reads: those it shows and carries, then those its sort items name.
const QStringList& staffListColumns();
/// The staff in service, by the typed text (staff, card or identity number ending with it, employment
/// certificate number or name holding it) or else by the query condition (`conditionSql` of `filter`,
/// on columns of the staff master); ordered by company, department, section, team and staff number.
Query staffListQuery(const Dialect& dialect, const kqdaily::StaffFilter& filter);
/// The order of a sort item of the staff list and the statistics ("工号" .. "所在部门"); empty for another.
QString staffOrderOf(const QString& item);

// --- Department statistics -------------------------------------------------------------------------

struct StatisticsFilter {
    QString ksrq, jsrq;
    kqdaily::StaffFilter staff;  // the typed text alone, or the query condition
};

/// The columns of the statistics: the daily columns the report reads, the team's registered head count
/// `zgrs`, and `tdrs`, that head count on the first row of the team's day only (so a sum over a section
/// or department counts each team once a day). For staff without a team the head count is the number of
/// such rows of their section (or department) that day.
const QStringList& statisticsColumns();
/// The daily rows of the period, each day from its own year's table, with their team's head count;
/// rows without a team code are read, rows of a team code without a team row are not. Ordered by day,
/// company, department, section, team and staff number.
Query statisticsQuery(Transaction& tr, const StatisticsFilter& filter);
/// The order of a sort item of the statistics: the lines stay grouped by day and unit, and the staff
/// within a team follow the item; empty for an item whose columns the statistics do not read.
QString statisticsOrderOf(const QString& item);

// --- Shift sheet -----------------------------------------------------------------------------------

/// A shift the typed text finds: its code is the text, or its name holds it (as written, not a pattern).
bool shiftMatches(const RowRef& shift, const QString& text);

}  // namespace kqreports
}  // namespace pelmo
