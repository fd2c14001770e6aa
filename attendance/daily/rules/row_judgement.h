#pragma once

#include "attendance/daily/rules/day_rules.h"
#include "base/schema/table_set.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace pelmo {

class Transaction;

/// One daily row judged again where it is edited: the punch times from the form's hour, minute and
/// second fields, the judgement of the row's day through the engine, and what it writes back.
namespace kqdaily {

/// The punch time of a slot from its fields: "hh:mm:ss" with each part two digits ("8", "5" give
/// "08:05:00"; an empty second is "00"); the empty text when the hour or the minute is empty (the slot
/// holds no punch); nullopt when a part is no number of its range (hour 0-23, minute and second 0-59).
std::optional<QString> slotTime(const QString& hh, const QString& mm, const QString& ss);

/// What the judgement reads of a row, the row's cells read by column name.
DayInput dayInputOf(const std::function<Value(const QString& column)>& cell);

/// The cells a judgement writes back into its row, by column name: the shift and its swipes, slots 1
/// to 6, the attendance hours, the late and early punches and minutes and the seven kinds with their
/// counts, hours and words.
QList<std::pair<QString, Value>> judgedCells(const DayOutput& out);

/// Of slots 1 to 6, those whose time was changed in the row form.
using ChangedSlots = std::array<bool, 6>;

/// The day of `in` judged with the lookups of that day read from the tables of the set; none when they
/// could not be read (the reason in the transaction's sqlerrtext). Where a slot of `changed` holds an
/// on-duty (off-duty) punch, the day's late (early) counts and minutes are judged anew from its punches,
/// not added to what the row held; a row confirmed without a change keeps them, also beside a punch the
/// summary left without a verdict.
std::optional<DayOutput> judgeRow(Transaction& tr, const Profile& profile, const DayInput& in,
                                  TableSet set = TableSet::Yearly, const ChangedSlots& changed = {});

}  // namespace kqdaily
}  // namespace pelmo
