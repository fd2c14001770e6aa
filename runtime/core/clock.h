#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace pelmo {

/// The time the system reads: the workstation's, the database server's (cashier windows), or a fixed
/// time set by tests, which then answers for both.
class Clock {
public:
    static Clock& instance();

    /// The workstation's local date and time (or the fixed time).
    QDateTime now() const;
    /// The database server's date and time as the given reader returns it (or the fixed time). The
    /// reader is the transaction's dialect query; when it fails, the workstation's time is used.
    QDateTime serverNow(const std::function<std::optional<QDateTime>()>& reader) const;

    void setFixed(const QDateTime& t) { m_fixed = t; }
    void clearFixed() { m_fixed.reset(); }
    bool isFixed() const { return m_fixed.has_value(); }
    /// Moves a fixed clock on (for timers in tests).
    void advance(qint64 secs) {
        if (m_fixed) m_fixed = m_fixed->addSecs(secs);
    }

private:
    std::optional<QDateTime> m_fixed;
};

/// "yyyymmdd" and "hh:mm:ss", the system's date and time texts.
namespace datetext {
QString date(const QDate& d);
QString time(const QTime& t);
QString today();  // of Clock::instance().now()
QString nowTime();
/// Parses "yyyymmdd" (also "yyyy.mm.dd", "yyyy-mm-dd", "yyyy/mm/dd"); invalid date when it is none.
QDate toDate(const QString& text);
/// Parses "hh:mm:ss" or "hh:mm"; invalid time when it is none.
QTime toTime(const QString& text);
bool isDate(const QString& text);
bool isTime(const QString& text);
/// "yyyymmdd" shown as "yyyy.mm.dd"; other text as it is.
QString display(const QString& yyyymmdd);
/// A date as a date edit shows it ("yyyy.mm.dd") back in "yyyymmdd": characters 1-4, 6-7 and 9-10,
/// unchecked.
QString ofDisplay(const QString& shown);
}  // namespace datetext

}  // namespace pelmo
