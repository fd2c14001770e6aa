#pragma once

#include "base/lists/list_window.h"
#include "base/query/condition.h"
#include "personnel/payroll/pay_run.h"

#include <QList>
#include <QString>

namespace pelmo {

class Dialect;
class Transaction;

/// The pay reports: payslips, the pay signature sheet and the pay sheet of a month, the annual pay card.
/// They only read the pay tables.
namespace venka {

/// A pay item's name over its amount column: the heading object `g<nn>_t` of a report layout.
struct PayHeading {
    QString object;
    QString name;
};

/// The headings of the pay items (group "工资项目"): characters 3 and 4 of the item code are the item
/// number nn; a code whose number is not 01 to 99 names no column and is passed over. Two codes of one
/// number: the later read names the column.
QList<PayHeading> payHeadings(Transaction& tr);

/// Whether the reports with two layouts take the smaller one: the highest pay item code, read as a whole
/// number (0 when it is no number), is 9 or less. No pay item at all: the larger.
bool smallerPayLayout(Transaction& tr);

/// A month's pay rows of `kind` (the month's yearly table, or the permanent one) as the monthly reports
/// read them: every pay column, ordered by company, department, section, team and staff number. A name
/// text matches the end of `ygbh` or `sfzh` or a part of `ldsch` or `ygxm`; without one, a staff
/// condition of the query dialog keeps the staff whose records meet it. The yearly table is checked to
/// exist (ListQuery::table).
ListQuery monthlyPayQuery(const Dialect& dialect, PayTable kind, const QString& ny, const QString& nameText,
                          const Condition& staff);

/// A year's pay rows for the annual pay card: the months of `year` ("yyyy") in its yearly table, matched
/// by the name text as monthlyPayQuery() does and by the staff serial when one is chosen. Empty (reads
/// nothing) when `year` is no four-digit year.
ListQuery payCardQuery(const Dialect& dialect, const QString& year, const QString& nameText,
                       const QString& rylsh);

/// What a monthly report of `kind` says when its month "yyyymm" has no pay rows there but the other pay
/// table holds the month: which window fills the report's table. Empty when there is nothing to say.
QString payMonthElsewhere(Transaction& tr, PayTable kind, const QString& ny, const QString& report);

/// "2024年05月" followed by `suffix`, of the month "202405".
QString monthTitle(const QString& ny, const QString& suffix);

}  // namespace venka
}  // namespace pelmo
