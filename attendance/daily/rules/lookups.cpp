/*
 * Answers the day rules' lookups from tables held in memory, and works out how far a shift's times
 * move on a weekday. What belongs to one day is stored under `rylsh`, a bar and the date joined
 * into one text, so the setters and the readers must build that key alike. Registrations lie in a
 * list per `rylsh` instead and are filtered by date on each read.
 */
#include "attendance/daily/rules/lookups.h"

#include <algorithm>

namespace pelmo::kqdaily {

long long weekdayMinutes(const Shift& shift, int weekday) {
    // weekdayOf() gives -1 for a text that is no date; unchecked, (-1 + 6) % 7 would read column
    // 5, Saturday's.
    if (weekday < 0 || weekday > 6) return 0;
    // Sunday, 0, reads column 6 and Monday, 1, column 0. A negative setting counts as 0, so the
    // mark alone decides the direction.
    return std::max(0LL, shift.xq[(weekday + 6) % 7].toInt());  // the columns run Monday..Sunday
}

long long movedTime(long long minutes, const Value& mark, long long by) {
    const QString word = mark.toString().trimmed();
    if (word == u"提前") return minutes - by;
    if (word == u"延后") return minutes + by;
    return minutes;
}

QString MemoryLookups::scheduleCode(const QString& rylsh, const QString& kqrq) const {
    // A day without an entry gives an empty text, the same as an entry with an empty code.
    return m_schedule.value(rylsh + u'|' + kqrq);
}

std::optional<DayTimes> MemoryLookups::dayTimes(const QString& rylsh, const QString& kqrq) const {
    const auto it = m_dayTimes.constFind(rylsh + u'|' + kqrq);
    if (it == m_dayTimes.constEnd()) return std::nullopt;
    return *it;
}

const Shift* MemoryLookups::shiftByCode(const QString& bcdm) const {
    const auto code = m_codes.constFind(bcdm);
    return code == m_codes.constEnd() ? nullptr : shift(*code);
}

const Shift* MemoryLookups::shift(const QString& bcbh) const {
    const auto it = m_shifts.constFind(bcbh);
    // The pointer leads into the table, which keeps ownership.
    return it == m_shifts.constEnd() ? nullptr : &*it;
}

const Staff* MemoryLookups::staff(const QString& rylsh) const {
    const auto it = m_staff.constFind(rylsh);
    return it == m_staff.constEnd() ? nullptr : &*it;
}

std::optional<Registration> MemoryLookups::registration(const QString& rylsh, const QString& kqrq) const {
    const QList<Registration> all = registrations(rylsh, kqrq);
    // Relies on registrations() putting the one in force first.
    return all.isEmpty() ? std::nullopt : std::optional<Registration>(all.front());
}

QList<Registration> MemoryLookups::registrations(const QString& rylsh, const QString& kqrq) const {
    QList<Registration> found;
    const auto held = m_registrations.constFind(rylsh);
    if (held == m_registrations.constEnd()) return found;
    // Dates compare as text, which holds for "yyyymmdd"; both end days are included.
    for (const Registration& r : *held)
        if (!r.qsrq.isNull() && !r.zzrq.isNull() && r.qsrq.toString() <= kqrq && r.zzrq.toString() >= kqrq)
            found << r;
    // Of overlapping registrations the one that starts last is the one in force on the day; of two that
    // start alike, the first registered.
    const auto start = [](const Registration& x) { return x.qsrq.toString() + x.qssj.toString(); };
    if (found.size() > 1)
        std::stable_sort(found.begin(), found.end(),
                         [&](const Registration& a, const Registration& b) { return start(a) > start(b); });
    return found;
}

void MemoryLookups::addShift(const Shift& s) {
    m_shifts.insert(s.bcbh, s);
    // Shifts that share a code: the schedule names the one with the lowest number.
    const QString code = s.bcdm;
    if (code.isEmpty()) return;
    const auto it = m_codes.constFind(code);
    if (it == m_codes.constEnd() || s.bcbh < *it) m_codes.insert(code, s.bcbh);
}

void MemoryLookups::setSchedule(const QString& rylsh, const QString& kqrq, const QString& bcdm) {
    m_schedule.insert(rylsh + u'|' + kqrq, bcdm);
}

void MemoryLookups::addScheduleRow(const QString& rylsh, const QString& yyyymm) {
    // setSchedule() leaves both sets untouched, so a row must be recorded here separately.
    m_scheduleRows.insert(rylsh + u'|' + yyyymm);
    m_scheduledMonths.insert(yyyymm);
}

void MemoryLookups::setDayTimes(const QString& rylsh, const QString& kqrq, const DayTimes& times) {
    m_dayTimes.insert(rylsh + u'|' + kqrq, times);
}

}  // namespace pelmo::kqdaily
