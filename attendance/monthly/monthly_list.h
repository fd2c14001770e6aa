#pragma once

#include "attendance/daily/daily_list.h"
#include "base/schema/table_set.h"
#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pelmo {

struct ViewDef;

/// The list of the monthly attendance window: which monthly rows it shows.
namespace kqmonthly {

/// What narrows the list: the daily list's filter (period, staff number or name text, staff condition,
/// organisation node), whose result kind the monthly list does not use. The monthly rows carry the same
/// staff columns as the daily rows, so the one staff filter serves both.
using ListFilter = kqdaily::ListFilter;

struct ListQuery {
    QString sql;  // empty when the period's end carries no year
    Values binds;
    QString table;
};

/// The SELECT of `columns` from the monthly table of the set for the period end's year (the fixed table
/// holds every month), with the filter's conditions as bound values, ordered by period, organisation and
/// staff number.
ListQuery listQuery(const ListFilter& filter, const Dialect& dialect, const QStringList& columns,
                    TableSet tables = TableSet::Yearly);

/// The list view as the table set's monthly rows show their hours: the view's grid shows the hours of
/// trips, 年休 and 补休 from their time columns (ccsj, nxsj, bxsj), where the yearly summary books them;
/// the fixed tables keep those hours in the count columns (cc, nx, bx), which the grid of their set shows
/// in the same places, under the same headings; the month's leave hours (本月请假 时数) show from the total
/// `hj`, as the fixed tables keep no leave-hour columns.
std::shared_ptr<const ViewDef> listViewOf(std::shared_ptr<const ViewDef> def, TableSet tables);

/// The sort list's items, in order.
QStringList orderChoices();
/// The orders the list offers, by the sort list's item or the clicked heading; empty when none.
QString orderOfChoice(const QString& item);
QString orderOfHeading(const QString& object);

}  // namespace kqmonthly
}  // namespace pelmo
