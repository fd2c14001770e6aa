// The day judgement's entry, and the readings of times, days and employment every rule shares.

#include "attendance/daily/rules/day_judgement.h"

#include <QDate>

namespace pelmo::kqdaily {

int clockMinutes(const QString& text, int minutePos) {
    return text.mid(0, 2).toInt() * 60 + text.mid(minutePos - 1, 2).toInt();
}

int weekdayOf(const QString& kqrq) {
    const QDate d(kqrq.mid(0, 4).toInt(), kqrq.mid(4, 2).toInt(), kqrq.mid(6, 2).toInt());
    return d.isValid() ? d.dayOfWeek() % 7 : -1;
}

int dayMinutes(const QString& text) {
    if (text.left(2) == u"00") return detail::kDay + text.mid(2, 2).toInt();
    return clockMinutes(text, 3);
}

int punchMinutes(const QString& sksj) {
    if (sksj.left(2) == u"00") return detail::kDay + sksj.mid(3, 2).toInt();
    return clockMinutes(sksj, 4);
}

DayOutput judgeDay(const Profile& profile, const DayInput& row, const Lookups& lookups) {
    return detail::Day(profile, row, lookups).judge();
}

bool itemExcuses(const QString& name) { return detail::kindExcuses(detail::kindOfItem(name)); }

bool outsideEmployment(const Staff* staff, const QString& kqrq) {
    if (!staff) return false;
    const QString& joined = staff->jbdwsj;
    const QString& left = staff->lgsj;
    if (!joined.isEmpty() && kqrq < joined) return true;
    // A leaving date before the latest joining belongs to an earlier employment.
    const bool leftSinceJoining = !left.isEmpty() && (joined.isEmpty() || left >= joined);
    return leftSinceJoining && kqrq > left;
}

}  // namespace pelmo::kqdaily
