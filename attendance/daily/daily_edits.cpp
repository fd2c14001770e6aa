/*
 * Derives the figures that go with values typed into a daily row: a full day's length, what
 * deductions leave of it, the overtime kind and a normalised punch time. No state is kept between
 * calls, and only the overtime lookup reads the database. Nullopt means no usable result, distinct
 * from zero or empty text.
 */
#include "attendance/daily/daily_edits.h"

#include "attendance/daily/rules/row_judgement.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqdaily {

Decimal fullHours(const Value& qqsj, bool wholeHours) {
    const Decimal q = qqsj.toDecimal();
    if (qqsj.isNullOrEmpty() || q.isZero()) return Decimal(8);
    // Converts before flooring: 510 minutes give 8.5, then 8.
    if (wholeHours) return (q > Decimal(24) ? q / Decimal(60) : q).floor();
    return q > Decimal(24) ? (q / Decimal(60)).rounded(1) : q;
}

Decimal fullDay(const Value& qqsj, const Profile& profile) {
    if (profile.unit == Profile::Unit::Hours) return fullHours(qqsj, profile.wholeHoursFullDay);
    const Decimal q = qqsj.toDecimal();
    if (qqsj.isNullOrEmpty() || q.isZero()) return Decimal(480);
    // Exactly 24 still counts as hours and gives 1440; 25 is already minutes.
    return q > Decimal(24) ? q : q * Decimal(60);
}

QString countColumn(const QString& hoursColumn) { return hoursColumn.chopped(2); }

Decimal countOfHours(const Decimal& hours) { return hours > Decimal(0) ? Decimal(1) : Decimal(0); }

std::optional<Decimal> remainingHours(const Decimal& full, const Values& hours) {
    Decimal left = full;
    for (const Value& h : hours) {
        // An empty entry voids the result, whereas a typed 0 merely deducts nothing.
        if (h.isNullOrEmpty()) return std::nullopt;
        left -= h.toDecimal();
    }
    return left;
}

OvertimeKind overtimeKind(Transaction& tr, const QString& kqrq) {
    // Matches on month and day alone, "20240501" as "0501", so an entry applies in every year.
    const auto holiday =
        tr.selectValue(QStringLiteral("SELECT mc FROM kq_jjrq WHERE rq = ?"), {kqrq.mid(4, 4)});
    // Tested before the weekday, so a named holiday on a Saturday stays a holiday.
    if (holiday && !holiday->toString().trimmed().isEmpty()) return {QStringLiteral("节假日加班"), true};
    const QDate day = datetext::toDate(kqrq);
    if (day.isValid() && day.dayOfWeek() >= 6) return {QStringLiteral("周六日加班"), true};
    return {QStringLiteral("平日加班"), false};
}

std::optional<QString> typedTime(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QString();
    const QStringList parts = t.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    // Each part is required here: an hour without its minute is no time.
    for (const QString& p : parts)
        if (p.trimmed().isEmpty()) return std::nullopt;
    // With no second typed, value(2) yields empty text instead of reading past the list.
    const std::optional<QString> time = slotTime(parts[0], parts[1], parts.value(2));
    if (!time || time->isEmpty()) return std::nullopt;
    return time;
}

}  // namespace pelmo::kqdaily
