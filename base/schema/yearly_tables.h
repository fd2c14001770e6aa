#pragma once

#include "base/schema/table_set.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The yearly attendance and pay tables (punches kq_jl, daily results kq_rr, monthly results kq_yy,
/// schedules kq_pb, pay sheets cw_gz, each followed by the four digits of a year), created from the
/// shipped templates with their indexes "<table>_pk" and "_fk1".."_fk6".
namespace yearly {

/// The five bases in the order the check visits them.
const QStringList& bases();

/// The year of a date text "yyyymmdd" (characters 1-4); 0 when they are not four digits.
int yearOf(const QString& yyyymmdd);
/// The table of a base for the year of a date text ("kq_jl", "20241231" -> "kq_jl2024"); empty when the
/// date text carries no year.
QString table(const QString& base, const QString& yyyymmdd);
QString table(const QString& base, int year);

/// The table of a base in a set (tableset::table), the yearly set's bases checked as table() does.
QString table(TableSet set, const QString& base, int year);
QString table(TableSet set, const QString& base, const QString& yyyymmdd);

/// Creates the base's table of the year when it is missing, with its indexes, and commits. True when it
/// exists afterwards, also when another workstation created it at the same moment. Call it with no
/// change pending on the transaction: it commits, and rolls back when the creation fails.
bool ensure(Transaction& tr, const QString& base, int year, QString* error = nullptr);
/// As ensure() for the yearly set; a fixed table is made by the schema installation, and is only looked
/// for (false, naming it, when it is missing).
bool ensure(Transaction& tr, TableSet set, const QString& base, int year, QString* error = nullptr);

/// The check that the attendance and pay windows run when they open: this year's five tables (the year
/// of the workstation's clock), each created when missing. Shows nothing; false when a table is still
/// missing afterwards, with the reason in `error`.
bool checkThisYear(Transaction& tr, QString* error = nullptr);

}  // namespace yearly
}  // namespace pelmo
