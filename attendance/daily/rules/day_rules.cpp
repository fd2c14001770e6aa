// The day judgement's entry, and the readings of times, days and employment every rule shares.

#include "attendance/daily/rules/day_judgement.h"

#include <QDate>

namespace pelmo::kqdaily {

namespace {

/// The number of `n` characters of a text from `pos`, as text.mid(pos, n).toInt() reads it: digits alone
/// are read here, anything else as toInt() reads it.
int numberAt(const QString& text, qsizetype pos, qsizetype n) {
    if (pos >= 0 && pos + n <= text.size()) {
        int v = 0;
        qsizetype i = pos;
        for (; i < pos + n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') break;
            v = v * 10 + (c - u'0');
        }
        if (i == pos + n) return v;
    }
    return QStringView(text).mid(pos, n).toInt();
}

}  // namespace

int clockMinutes(const QString& text, int minutePos) {
    return numberAt(text, 0, 2) * 60 + numberAt(text, minutePos - 1, 2);
}

int weekdayOf(const QString& kqrq) {
    const QDate d(numberAt(kqrq, 0, 4), numberAt(kqrq, 4, 2), numberAt(kqrq, 6, 2));
    return d.isValid() ? d.dayOfWeek() % 7 : -1;
}

int dayMinutes(const QString& text) {
    if (text.startsWith(u"00")) return detail::kDay + numberAt(text, 2, 2);
    return clockMinutes(text, 3);
}

int punchMinutes(const QString& sksj) {
    if (sksj.startsWith(u"00")) return detail::kDay + numberAt(sksj, 3, 2);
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
