#include "attendance/daily/daily_edits.h"

#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqdaily {

Decimal fullHours(const Value& qqsj, bool wholeHours) {
    const Decimal q = qqsj.toDecimal();
    if (qqsj.isNullOrEmpty() || q.isZero()) return Decimal(8);
    if (wholeHours) return (q > Decimal(24) ? q / Decimal(60) : q).floor();
    return q > Decimal(24) ? (q / Decimal(60)).rounded(1) : q;
}

QString countColumn(const QString& hoursColumn) { return hoursColumn.chopped(2); }

Decimal countOfHours(const Decimal& hours) { return hours > Decimal(0) ? Decimal(1) : Decimal(0); }

std::optional<Decimal> remainingHours(const Decimal& full, const Values& hours) {
    Decimal left = full;
    for (const Value& h : hours) {
        if (h.isNullOrEmpty()) return std::nullopt;
        left -= h.toDecimal();
    }
    return left;
}

OvertimeKind overtimeKind(Transaction& tr, const QString& kqrq) {
    const auto holiday =
        tr.selectValue(QStringLiteral("SELECT mc FROM kq_jjrq WHERE rq = ?"), {kqrq.mid(4, 4)});
    if (holiday && !holiday->toString().trimmed().isEmpty()) return {QStringLiteral("节假日加班"), true};
    const QDate day = datetext::toDate(kqrq);
    if (day.isValid() && day.dayOfWeek() >= 6) return {QStringLiteral("周六日加班"), true};
    return {QStringLiteral("平日加班"), false};
}

}  // namespace pelmo::kqdaily
