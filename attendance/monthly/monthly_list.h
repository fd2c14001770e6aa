#pragma once

#include "base/condition.h"
#include "runtime/core/value.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Dialect;

/// The list of the monthly attendance window: which monthly rows it shows.
namespace kqmonthly {

/// What narrows the list: the period, the staff number or name text, the staff condition of the query
/// dialog and the organisation node.
struct ListFilter {
    QString ksrq;      // period start "yyyymmdd": its month is the first listed
    QString jsrq;      // period end "yyyymmdd": its month is the last listed, its year names the table
    QString nameText;  // staff number, card number or name, trimmed; when set, staff and node are ignored
    Condition staff;   // on columns of the staff master
    QString rylsh, gsbh, bmbh, ksbh, bzbh;
};

struct ListQuery {
    QString sql;  // empty when the period's end carries no year
    Values binds;
    QString table;
};

/// The SELECT of `columns` from the monthly table of the period end's year, with the filter's conditions
/// as bound values, ordered by period, organisation and staff number.
ListQuery listQuery(const ListFilter& filter, const Dialect& dialect, const QStringList& columns);

/// The orders the list offers, by the sort list's item or the clicked heading; empty when none.
QString orderOfChoice(const QString& item);
QString orderOfHeading(const QString& object);

}  // namespace kqmonthly
}  // namespace pelmo
