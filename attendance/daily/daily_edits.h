#pragma once

#include "attendance/daily/rules/day_rules.h"
#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;

/// Checks of the hours typed into a daily row of the list.
namespace kqdaily {

/// The full-attendance hours of a shift from its full-attendance time `qqsj`: above 24 it is minutes and
/// becomes hours to a tenth, or whole hours where the judgement counts them so; up to 24 it is hours;
/// none, empty or 0 give 8.
Decimal fullHours(const Value& qqsj, bool wholeHours = false);

/// The full day of a shift in the unit `profile` books it in: its full hours (fullHours()), or the minutes
/// of a judgement in minutes (a time of up to 24 is hours; none, empty or 0 give 480).
Decimal fullDay(const Value& qqsj, const Profile& profile);

/// The attendance hours that remain of the full hours after absence, overtime, leave, injury, trip, rest
/// and stoppage (`kgsj`, `jbsj`, `qjsj`, `gssj`, `ccsj`, `xxsj`, `tgsj`); none when one of them is empty.
std::optional<Decimal> remainingHours(const Decimal& full, const Values& hours);

/// The count that goes with an hours column of a daily row ("kgsj" -> "kg"): a day with hours of the
/// kind counts 1, a day without none, so the month counts what the row's hours say.
QString countColumn(const QString& hoursColumn);
Decimal countOfHours(const Decimal& hours);

/// The kind of overtime worked on a day "yyyymmdd": "节假日加班" on a day of the holiday calendar,
/// "周六日加班" on a Saturday or Sunday, else "平日加班"; `noAttendance` for the first two, whose
/// attendance hours become 0.
struct OvertimeKind {
    QString jblx;
    bool noAttendance = false;
};
OvertimeKind overtimeKind(Transaction& tr, const QString& kqrq);

/// A punch time typed into a slot of the list, "h:mm" or "hh:mm:ss" (an hour, a minute and an optional
/// second, each of one or two digits): "hh:mm:ss"; the empty text for blanks (the slot holds no punch);
/// nullopt for anything else.
std::optional<QString> typedTime(const QString& typed);

}  // namespace kqdaily
}  // namespace pelmo
