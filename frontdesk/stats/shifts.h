#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace pelmo {
class Transaction;
}

/// The period filters of the statistics windows: the day start, the venue's shifts as list entries and the
/// times and dates the period edits show.
namespace pelmo::stats {

/// The configured day start (`xt_jbbm` "FZ_RJ"), "06:00:00" when there is none.
QString dayStart(Transaction& tr);
/// The start of the business day at a venue: the start of its shift "01", else the day start.
QString businessDayStart(Transaction& tr, const QString& venue, const QString& dayStart);
/// A shift time "hhmm" as "hh:mm:00"; `fallback` when it is empty.
QString shiftTime(const QString& hhmm, const QString& fallback);
/// The whole-day entry of a shift list: "[00] 全日 hh:mm--hh:mm" from the business-day start.
QString wholeDayEntry(const QString& businessDayStart);
/// The venue's shifts as list entries "[bcbh] bcmc hh:mm--hh:mm", in code order.
QStringList shiftEntries(Transaction& tr, const QString& venue);
/// A shift's name and times (`bcmc`, `qssj`, `jssj`); empty texts when the venue has no such shift.
Values shiftOf(Transaction& tr, const QString& venue, const QString& shift);
/// The first and last business day ("yyyymmdd") of a period from `fromDate` `fromTime` up to, not
/// including, `toDate` `toTime` (dates "yyyymmdd", times "hh:mm:ss"): a business day starts at `dayStart`
/// and is named by the date it starts on, so a period ending at a day's start (20261228 06:00:00) ends
/// with the day before (20261227). A period that ends before it begins covers its first day alone; a
/// date that is none is taken as it stands.
std::pair<QString, QString> businessDays(const QString& fromDate, const QString& fromTime,
                                         const QString& toDate, const QString& toTime,
                                         const QString& dayStart);
/// "yyyymmdd" as a date edit shows it, "yyyy.mm.dd".
QString editDate(const QString& key);

}  // namespace pelmo::stats
