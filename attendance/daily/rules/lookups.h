#pragma once

#include "runtime/core/value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace pelmo::kqdaily {

/// A shift record (kq_bcsj) as the rules read it; a null column stays null.
struct Shift {
    QString bcbh, bcmc, bcdm;
    Value qqsj;                     // full attendance: hours or minutes, as the profile reads it
    Value zdsj, zxsj, ztsj;         // punch window, allowed late and early minutes
    Value jbsj, xxsj;               // overtime and rest included in the shift, minutes
    Value dkcs;                     // swipes per day
    std::array<Value, 5> tsb, txb;  // on and off times "hhmm" of periods 1..5
    std::array<Value, 7> xq;        // weekday minutes, Monday..Sunday
    std::array<Value, 5> szt, xzt;  // "正常", "提前" or "延后" for each on and off time
};

/// The minutes a shift moves its marked on and off times by on a weekday (0 Sunday .. 6 Saturday): that
/// weekday's column; 0 for a weekday out of range and for a null or negative column.
long long weekdayMinutes(const Shift& shift, int weekday);
/// A time in minutes moved by `by` as its mark says: "提前" earlier, "延后" later (blanks around the word
/// do not count); any other mark leaves it where it is.
long long movedTime(long long minutes, const Value& mark, long long by);

/// A staff master row (rs_ygzl) as the rules read it.
struct Staff {
    QString rylsh;
    Value gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, lgbz;
    QString jbdwsj, lgsj;  // joining and leaving dates "yyyymmdd"; empty when not recorded
    QString entered;       // the day the record was entered ("yyyymmdd", its `czrq`); empty when none
};

/// A registered attendance item (kq_kqjl) covering a day.
struct Registration {
    QString kqbm;
    Value qsrq, qssj, zzrq, zzsj;  // first and last day "yyyymmdd", start and end time "hh:mm:ss"
};

/// The on and off times "hhmm" of periods 1..4 of a staff member's day in the fixed schedule's row of that
/// day (kq_kqpbb: kqsj1/kqjg1 .. kqsj4/kqjg4).
using DayTimes = std::array<QString, 8>;

/// What the daily rules look up beside a row. The store fills one from the tables; tests fill it by hand.
class Lookups {
public:
    virtual ~Lookups() = default;
    /// The holiday name of a month and day "mmdd"; empty when the day is no holiday.
    virtual QString holidayName(const QString& mmdd) const = 0;
    /// The staff member's schedule cell of a day "yyyymmdd" (a shift code); empty when none.
    virtual QString scheduleCode(const QString& rylsh, const QString& kqrq) const = 0;
    /// The times of a staff member's day "yyyymmdd" in the fixed schedule; none when it has no row.
    virtual std::optional<DayTimes> dayTimes(const QString& rylsh, const QString& kqrq) const = 0;
    /// The shift carrying a schedule code; nullptr when none.
    virtual const Shift* shiftByCode(const QString& bcdm) const = 0;
    /// The shift of a shift number; nullptr when none.
    virtual const Shift* shift(const QString& bcbh) const = 0;
    virtual const Staff* staff(const QString& rylsh) const = 0;
    /// The registration covering the day; none when no registration of the staff member covers it.
    virtual std::optional<Registration> registration(const QString& rylsh, const QString& kqrq) const = 0;
    /// Every registration covering the day, the one in force first.
    virtual QList<Registration> registrations(const QString& rylsh, const QString& kqrq) const = 0;
    /// The name of an attendance item; empty when the code is unknown.
    virtual QString itemName(const QString& kqbm) const = 0;
    /// Whether the installation works its Saturdays (the setting RS_ZLKQ "1"; "0" rests them).
    virtual bool saturdaysWorked() const = 0;
};

/// Lookups held in memory.
class MemoryLookups : public Lookups {
public:
    QString holidayName(const QString& mmdd) const override { return holidays.value(mmdd); }
    QString scheduleCode(const QString& rylsh, const QString& kqrq) const override;
    std::optional<DayTimes> dayTimes(const QString& rylsh, const QString& kqrq) const override;
    const Shift* shiftByCode(const QString& bcdm) const override;
    const Shift* shift(const QString& bcbh) const override;
    const Staff* staff(const QString& rylsh) const override;
    std::optional<Registration> registration(const QString& rylsh, const QString& kqrq) const override;
    QList<Registration> registrations(const QString& rylsh, const QString& kqrq) const override;
    QString itemName(const QString& kqbm) const override { return items.value(kqbm); }
    bool saturdaysWorked() const override { return saturdayWork; }

    void addShift(const Shift& s);
    void addStaff(const Staff& s) { m_staff.insert(s.rylsh, s); }
    /// The schedule code of a staff member's day "yyyymmdd".
    void setSchedule(const QString& rylsh, const QString& kqrq, const QString& bcdm);
    /// A staff member's schedule row of a month "yyyymm", whatever its cells hold.
    void addScheduleRow(const QString& rylsh, const QString& yyyymm);
    bool hasScheduleRow(const QString& rylsh, const QString& yyyymm) const {
        return m_scheduleRows.contains(rylsh + u'|' + yyyymm);
    }
    /// The months "yyyymm" some staff member has a schedule row of.
    const QSet<QString>& scheduledMonths() const { return m_scheduledMonths; }
    /// The times of a staff member's day in the fixed schedule.
    void setDayTimes(const QString& rylsh, const QString& kqrq, const DayTimes& times);
    /// Of overlapping registrations of a day the one that starts last is in force.
    void addRegistration(const QString& rylsh, const Registration& r) { m_registrations[rylsh] << r; }

    /// What is held, to write it out elsewhere.
    const QHash<QString, Shift>& shifts() const { return m_shifts; }
    const QHash<QString, Staff>& staffMembers() const { return m_staff; }
    /// Schedule cells: "rylsh|kqrq" -> bcdm.
    const QHash<QString, QString>& schedule() const { return m_schedule; }
    const QHash<QString, QList<Registration>>& registrations() const { return m_registrations; }

    QHash<QString, QString> holidays;  // "mmdd" -> name
    QHash<QString, QString> items;     // kqbm -> kqmc
    bool saturdayWork = true;          // RS_ZLKQ "1"

private:
    QHash<QString, Shift> m_shifts;
    QHash<QString, QString> m_codes;     // bcdm -> the lowest bcbh carrying it
    QHash<QString, QString> m_schedule;  // rylsh + kqrq -> bcdm
    QSet<QString> m_scheduleRows;        // rylsh + kqyf
    QSet<QString> m_scheduledMonths;
    QHash<QString, DayTimes> m_dayTimes;  // rylsh + kqrq -> the day's times
    QHash<QString, Staff> m_staff;
    QHash<QString, QList<Registration>> m_registrations;
};

}  // namespace pelmo::kqdaily
