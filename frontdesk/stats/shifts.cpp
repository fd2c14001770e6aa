/*
 * Supplies the period side of the statistics windows: when a day starts, which shifts a venue has,
 * and which business days a period covers. dayStart gives the general start, businessDayStart
 * refines it for a venue, and that result feeds the whole-day entry, the shift time fallback and
 * businessDays. Shift times are stored as "hhmm" and shown as "hh:mm:ss", with shiftTime
 * converting between them.
 */
#include "frontdesk/stats/shifts.h"

#include "runtime/core/codeitem.h"
#include "runtime/db/transaction.h"

#include <QDate>

namespace pelmo::stats {

QString dayStart(Transaction& tr) {
    QString start;
    if (auto v = tr.selectValue(QStringLiteral("SELECT xtcs FROM xt_jbbm WHERE xtbm = 'FZ_RJ'")))
        start = v->toString();
    // A setting that exists but is empty falls back just as a missing one does.
    return start.isEmpty() ? QStringLiteral("06:00:00") : start;
}

QString businessDayStart(Transaction& tr, const QString& venue, const QString& dayStart) {
    QString start;
    if (auto v = tr.selectValue(QStringLiteral("SELECT qssj FROM cy_bcsj WHERE bcbh = '01' AND ctbm = ?"),
                                {venue}))
        start = v->toString();
    // Without a shift "01", or with an empty start time there, `start` is still empty and
    // shiftTime returns the general day start.
    return shiftTime(start, dayStart);
}

std::pair<QString, QString> businessDays(const QString& fromDate, const QString& fromTime,
                                         const QString& toDate, const QString& toTime,
                                         const QString& dayStart) {
    const QString format = QStringLiteral("yyyyMMdd");
    const QString start = dayStart.trimmed();
    // Times compare as their "hh:mm:ss" texts; an empty one is the day's start.
    auto timeOr = [&](const QString& t) { return t.trimmed().isEmpty() ? start : t.trimmed(); };
    const QDate from = QDate::fromString(fromDate.trimmed(), format);
    const QDate to = QDate::fromString(toDate.trimmed(), format);
    // With a day start of 06:00:00, a period from 20261201 05:00:00 begins in business day
    // 20261130. The start moment belongs to the period and the end moment does not, hence >= here
    // and > for the last day.
    const QString first = !from.isValid()             ? fromDate.trimmed()
                          : timeOr(fromTime) >= start ? fromDate.trimmed()
                                                      : from.addDays(-1).toString(format);
    // The last moment of the period lies just before `to`.
    QString last = !to.isValid()            ? toDate.trimmed()
                   : timeOr(toTime) > start ? toDate.trimmed()
                                            : to.addDays(-1).toString(format);
    // From 20261210 06:00:00 to the same moment, the last day comes out as 20261209 and is raised
    // to 20261210. Comparing the texts works because "yyyyMMdd" sorts in date order.
    if (from.isValid() && to.isValid() && last < first) last = first;
    return {first, last};
}

QString shiftTime(const QString& hhmm, const QString& fallback) {
    if (hhmm.trimmed().isEmpty()) return fallback;
    return hhmm.mid(0, 2) + u':' + hhmm.mid(2, 2) + QStringLiteral(":00");
}

QString wholeDayEntry(const QString& businessDayStart) {
    return QStringLiteral("[00] 全日 ") + businessDayStart.left(5) + QStringLiteral("--") +
           businessDayStart.left(5);
}

QStringList shiftEntries(Transaction& tr, const QString& venue) {
    QStringList out;
    for (const Values& r : tr.selectAll(
             QStringLiteral(
                 "SELECT bcbh, bcmc, qssj, jssj FROM cy_bcsj WHERE ctbm = ? ORDER BY bcbh COLLATE gbk"),
             {venue})) {
        const QString q = r.value(2).toString(), j = r.value(3).toString();
        // The bracketed code in front lets a window get the shift code back from the chosen text;
        // times "0600" and "1400" read as 06:00--14:00.
        out << codeitem::format(r.value(0).toString(), r.value(1).toString().trimmed()) + u' ' + q.mid(0, 2) +
                   u':' + q.mid(2, 2) + QStringLiteral("--") + j.mid(0, 2) + u':' + j.mid(2, 2);
    }
    return out;
}

Values shiftOf(Transaction& tr, const QString& venue, const QString& shift) {
    // Three empty texts are set beforehand, so callers can read each position even when no row is
    // found.
    Values row{QString(), QString(), QString()};
    tr.selectInto(QStringLiteral("SELECT bcmc, qssj, jssj FROM cy_bcsj WHERE ctbm = ? AND bcbh = ?"),
                  {venue, shift}, row);
    return row;
}

// Cuts by position without checking the date: "20261228" becomes "2026.12.28" and an empty key
// becomes "..".
QString editDate(const QString& key) { return key.mid(0, 4) + u'.' + key.mid(4, 2) + u'.' + key.mid(6, 2); }

}  // namespace pelmo::stats
