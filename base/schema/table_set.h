#pragma once

#include "runtime/db/schema.h"

#include <QString>

namespace pelmo {

/// The attendance tables a window works on: one table per year (kq_jl2024, kq_rr2024, ...), or the fixed
/// tables that hold every year (kq_kqkjl punches, kq_kqrbb daily rows, kq_kqpbb schedules, kq_kqybb
/// monthly rows). The stores and windows that serve both take the set as a parameter. Header only: the
/// rules libraries, which stand on the data layer alone, name their tables through it.
enum class TableSet { Yearly, Fixed };

namespace tableset {

/// The fixed twin of an attendance base ("kq_jl" -> "kq_kqkjl"); empty when it has none.
inline QString fixedTable(const QString& base) {
    if (base == u"kq_jl") return QStringLiteral("kq_kqkjl");
    if (base == u"kq_rr") return QStringLiteral("kq_kqrbb");
    if (base == u"kq_pb") return QStringLiteral("kq_kqpbb");
    if (base == u"kq_yy") return QStringLiteral("kq_kqybb");
    return QString();
}

/// The table of an attendance base in a set: the year's table, or the fixed twin whatever the year.
/// Empty for a year that is none (0), or a base without a twin in the set.
inline QString table(TableSet set, const QString& base, int year) {
    if (year <= 0) return QString();
    return set == TableSet::Fixed ? fixedTable(base) : YearlyTables::tableName(base, year);
}

/// The same for the year of a date text "yyyymmdd"; empty when its first four characters are no year.
inline QString table(TableSet set, const QString& base, const QString& yyyymmdd) {
    const QString y = yyyymmdd.left(4);
    if (y.size() != 4) return QString();
    for (QChar c : y)
        if (c < u'0' || c > u'9') return QString();
    return table(set, base, y.toInt());
}

/// What a window on the set adds to its title, as its menu item does: "(固定表)" on the fixed tables,
/// nothing on the years' tables.
inline QString titleMark(TableSet set) {
    return set == TableSet::Fixed ? QStringLiteral("(固定表)") : QString();
}

}  // namespace tableset
}  // namespace pelmo
