#pragma once

#include "attendance/daily/rules/daily_row.h"
#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/punch_import.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

/// A punch of a staff member at a time of a day, with the staff record's fields as the clock's table keeps
/// them.
inline kqdaily::Punch punchOf(const kqdaily::Staff& staff, const QString& day, const QString& time) {
    kqdaily::Punch p;
    p.rylsh = staff.rylsh;
    p.skrq = day;
    p.sksj = time;
    p.ygbh = staff.ygbh;
    p.ygxm = staff.ygxm;
    p.ygkh = staff.ygkh;
    p.gsbh = staff.gsbh;
    p.bmbh = staff.bmbh;
    p.bcbh = staff.bcbh;
    p.dkcs = staff.dkcs;
    p.kqfs = staff.kqbz;
    p.zlxx = staff.zlxx;
    p.zrxx = staff.zrxx;
    return p;
}

/// Puts `staff` on `shift` with `swipes` a day, punching or not (不刷卡), both weekend days his rest, on the
/// staff list, and adds him to `lookups`.
inline void putOnShift(kqdaily::MemoryLookups& lookups, kqdaily::Staff& staff, const kqdaily::Shift& shift,
                       const Value& swipes, bool noPunch) {
    staff.bcbh = shift.bcbh;
    staff.dkcs = swipes;
    staff.kqbz = noPunch ? QStringLiteral("不刷卡") : QStringLiteral("上下班");
    staff.zlxx = QStringLiteral("休息");
    staff.zrxx = QStringLiteral("休息");
    staff.lgbz = QStringLiteral("1");
    lookups.addStaff(staff);
}

/// A shift as the tests write it: number, name, code, full attendance, swipes per day, periods "hhmm".
inline kqdaily::Shift shift(const QString& bcbh, const QString& bcmc, const QString& bcdm, const Value& qqsj,
                            const Value& dkcs, std::initializer_list<const char*> periods, int jbsj = 0,
                            int xxsj = 0) {
    kqdaily::Shift s;
    s.bcbh = bcbh;
    s.bcmc = bcmc;
    s.bcdm = bcdm;
    s.qqsj = qqsj;
    s.dkcs = dkcs;
    s.jbsj = jbsj;
    s.xxsj = xxsj;
    s.zdsj = 60;
    s.zxsj = 5;
    s.ztsj = 5;
    int i = 0;
    for (const char* t : periods) {
        (i % 2 ? s.txb : s.tsb)[i / 2] = QString::fromLatin1(t);
        ++i;
    }
    return s;
}

/// One daily row to judge with its lookups. By default: staff member 000001 on Monday 4 March 2024,
/// attendance mode "上下班", the day shift 01 "白班" from 08:00 to 17:00 with 8 full hours, 60 minutes of
/// rest included and two swipes a day; no punches.
struct DaySetup {
    kqdaily::MemoryLookups lookups;
    kqdaily::DayInput row;

    DaySetup() {
        lookups.addShift(shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60));
        kqdaily::Staff staff;
        staff.rylsh = "000001";
        staff.bcbh = "01";
        staff.dkcs = 2;
        lookups.addStaff(staff);
        row.rylsh = "000001";
        row.kqrq = "20240304";
        row.kqfs = QStringLiteral("上下班");
        row.bcbh = QStringLiteral("01");
        row.skcs = 2;
        row.cdsj = Decimal(0);
        row.ztsj = Decimal(0);
        for (int i = 0; i < 6; ++i) {
            row.kqsj[i] = QString();
            row.kqjg[i] = QString();
        }
    }
    /// Punch times of slots 1, 2 ... ("" leaves a slot empty).
    void punches(std::initializer_list<const char*> times) {
        int i = 0;
        for (const char* t : times) row.kqsj[i++] = QString::fromUtf8(t);
    }
    void verdicts(std::initializer_list<const char*> words) {
        int i = 0;
        for (const char* w : words) row.kqjg[i++] = QString::fromUtf8(w);
    }
    void registration(const char* kqbm, const char* name, const char* qsrq, const char* qssj,
                      const char* zzrq, const char* zzsj) {
        lookups.items.insert(kqbm, QString::fromUtf8(name));
        lookups.addRegistration(row.rylsh, {kqbm, qsrq, qssj, zzrq, zzsj});
    }
};

/// The judged row in one line: what changed of the shift and swipes, the attendance hours, the late and
/// early counts and minutes where they changed, every kind that holds anything (count/hours/word) and
/// every verdict of slots 1..6 that is not empty.
inline QString describe(const kqdaily::DayOutput& o, const kqdaily::DayInput& in) {
    QStringList parts;
    if (!in.bcbh || o.bcbh != *in.bcbh) parts << QStringLiteral("bcbh=") + o.bcbh;
    if (o.skcs != in.skcs) parts << QStringLiteral("skcs=") + (o.skcs ? QString::number(*o.skcs) : "null");
    parts << QStringLiteral("cqsj=") + o.cqsj.normalized().toString();
    // The late and early punches and minutes, where the judgement changed them.
    auto minutes = [](const std::optional<Decimal>& m) { return m ? m->normalized().toString() : "null"; };
    auto count = [](const std::optional<long long>& c) { return c ? QString::number(*c) : "null"; };
    if (o.cd != in.cd || o.cdsj != in.cdsj)
        parts << QStringLiteral("cd=%1/%2").arg(count(o.cd), minutes(o.cdsj));
    if (o.zt != in.zt || o.ztsj != in.ztsj)
        parts << QStringLiteral("zt=%1/%2").arg(count(o.zt), minutes(o.ztsj));
    const std::pair<const char*, const kqdaily::DayKind*> kinds[] = {
        {"jb", &o.jb}, {"qj", &o.qj}, {"kg", &o.kg}, {"gs", &o.gs},
        {"xx", &o.xx}, {"tg", &o.tg}, {"cc", &o.cc}};
    for (const auto& [name, k] : kinds)
        if (k->count != 0 || !k->time.isZero() || !k->word.isEmpty())
            parts << QStringLiteral("%1=%2/%3/%4")
                         .arg(name)
                         .arg(k->count)
                         .arg(k->time.normalized().toString(), k->word);
    for (int i = 0; i < 6; ++i)
        if (o.kqjg[i] && !o.kqjg[i]->isEmpty()) parts << QStringLiteral("jg%1=").arg(i + 1) + *o.kqjg[i];
    for (int i = 0; i < 6; ++i)
        if (o.kqsj[i] != in.kqsj[i]) parts << QStringLiteral("sj%1=").arg(i + 1) + o.kqsj[i].value_or("null");
    return parts.join(u' ');
}

/// The slots of a daily row as "n:time verdict", the empty ones left out, then the counters.
inline QString slotsText(const kqdaily::DailyRow& r) {
    using namespace kqdaily;
    QStringList out;
    for (int n = 1; n <= 10; ++n)
        if (!r.str(col::time(n)).isEmpty())
            out << QStringLiteral("%1:%2 %3")
                       .arg(n)
                       .arg(r.str(col::time(n)), r.str(col::verdict(n)))
                       .trimmed();
    out << QStringLiteral("cd=%1/%2 zt=%3/%4")
               .arg(r.str(col::cd), r.str(col::cdsj), r.str(col::zt), r.str(col::ztsj));
    return out.join(u", ");
}

}  // namespace pelmo::test
