#pragma once

#include "attendance/daily/rules/daily_store.h"
#include "base/query/condition.h"
#include "runtime/core/value.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The daily result list of a period: which rows the daily window shows, and where each row is written.
namespace kqdaily {

/// What narrows the list: the period, the staff number or name text, the staff condition of the query
/// dialog, the organisation node and the result kind.
struct ListFilter {
    QString ksrq;      // period start "yyyymmdd"
    QString jsrq;      // period end "yyyymmdd"
    QString nameText;  // staff number, card number or name, trimmed; when set, staff and node are ignored
    Condition staff;   // on columns of the staff master
    QString rylsh, gsbh, bmbh, ksbh, bzbh;
    QString kind;  // an attendance item name found in one of the ten slots; empty: any
};

struct ListQuery {
    QString sql;  // empty when no daily table of the period exists
    Values binds;
    QStringList tables;  // the daily tables read, in year order
};

/// The SELECT of `columns` over the daily tables of every year of the period that exist (a period across
/// New Year reads each day in its own year's table; the fixed table holds every year), with the filter's
/// conditions as bound values, ordered by organisation (an empty code null or empty text alike), staff
/// number, serial and day.
ListQuery listQuery(Transaction& tr, const ListFilter& filter, const QStringList& columns,
                    TableSet set = TableSet::Yearly);

/// The staff filter of the list: the structured condition written out with its bound values.
StaffFilter staffFilter(const ListFilter& filter, const Dialect& dialect);

}  // namespace kqdaily
}  // namespace pelmo
