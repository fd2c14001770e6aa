#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelmo {

/// A run of days from `first()` to `last()`, both included: the period a clerk chose, as dates. It is
/// made once from the dates typed and written as "yyyymmdd" only where a table's key needs the text. A
/// period whose last day lies before its first holds no day (isEmpty()), as a summary of it does nothing.
class Period {
public:
    Period(const QDate& first, const QDate& last) : m_first(first), m_last(last) {}

    /// The period of two days "yyyymmdd"; none when either is no real day in that form.
    static std::optional<Period> of(const QString& first, const QString& last);
    /// The one day `day`.
    static Period day(const QDate& day) { return Period(day, day); }

    const QDate& first() const { return m_first; }
    const QDate& last() const { return m_last; }
    /// The days as the tables key them, "yyyymmdd".
    QString firstText() const;
    QString lastText() const;
    bool isEmpty() const { return m_first > m_last; }
    bool contains(const QDate& d) const { return d >= m_first && d <= m_last; }
    /// The period begun `before` days earlier and ended `after` days later.
    Period widened(int before, int after) const {
        return Period(m_first.addDays(-before), m_last.addDays(after));
    }
    /// The first day of each month the period touches, in order; none when it is empty.
    QList<QDate> months() const;
    /// The months as the schedules key them, "yyyymm": of the first day and of the last.
    QString firstMonth() const { return firstText().left(6); }
    QString lastMonth() const { return lastText().left(6); }

    bool operator==(const Period& o) const = default;

private:
    QDate m_first, m_last;
};

}  // namespace pelmo
