/*
 * Turns day texts into a Period and back, and lists its months.
 */
#include "runtime/core/period.h"

#include "runtime/core/clock.h"

namespace pelmo {

// Days in reverse order still give a Period, an empty one.
std::optional<Period> Period::of(const QString& first, const QString& last) {
    if (first.size() != 8 || last.size() != 8) return std::nullopt;
    const QDate from = datetext::toDate(first);
    const QDate to = datetext::toDate(last);
    if (!from.isValid() || !to.isValid()) return std::nullopt;
    return Period(from, to);
}

QString Period::firstText() const { return datetext::date(m_first); }
QString Period::lastText() const { return datetext::date(m_last); }

QList<QDate> Period::months() const {
    QList<QDate> out;
    // Without this, 20 March to 10 March would list March, as its first day is not after the 10th.
    if (isEmpty()) return out;
    for (QDate m(m_first.year(), m_first.month(), 1); m <= m_last; m = m.addMonths(1)) out << m;
    return out;
}

}  // namespace pelmo
