// What must hold of every day the daily windows make: generated weeks of a staff member (shifts of one to
// three periods, nights, shifts to midnight, rest shifts, holidays, schedules, punches on time, late, early,
// repeated, missing or far from their times, registered items over part of a day or whole days, empty
// swipe counts), summarised on the rules alone by each window's import and judgement.
#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/punch_import.h"
#include "attendance/daily/rules/row_judgement.h"
#include "attendance/daily/rules/words.h"
#include "runtime/core/clock.h"
#include "rules_fixture.h"

#include <QDate>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <algorithm>
#include <map>
#include <sstream>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

// The ordinary run checks a fixed number of weeks from a fixed seed; RC_PARAMS set outside chooses others
// (the seed of a failure to reproduce it, more weeks to search further).
const bool kFixedRun = [] {
    if (qEnvironmentVariableIsEmpty("RC_PARAMS")) qputenv("RC_PARAMS", "seed=4811 max_success=300");
    return true;
}();

// --- what a week is made of ---------------------------------------------------------------------------

enum class Kind { Day, Split, ThreeSplit, Night, ToMidnight };

struct ShiftSpec {
    Kind kind = Kind::Day;
    int start = 480;             // the first on-duty time of a day shift, minutes
    bool lunchIncluded = false;  // a day shift of nine hours with an hour's rest in it
    int fullDay = 0;  // 当班全勤时间 as typed: 0 empty, -1 the shift's own minutes, else the value
    bool restShift = false;  // named "休息班"
    int window = 60, late = 5, early = 5;
};

/// A punch near the n-th scheduled time of its day (on 1, off 1, on 2, ...), `offset` minutes after it; or
/// with `time` -1 at `offset` minutes after the day's midnight.
struct PunchSpec {
    int time = 0;
    int offset = 0;
};

struct DaySpec {
    int schedule = -1;  // the shift the schedule gives the day; -1 none
    bool holiday = false;
    std::vector<PunchSpec> punches;
    /// The first on-duty punch comes this many minutes after the end of a registration that covers the
    /// start of the day (none: as `punches` say).
    std::optional<int> afterLeave;
    /// The last off-duty punch comes this many minutes after the start of a registration that covers the
    /// end of the day.
    std::optional<int> beforeLeave;
};

enum class Cover { WholeDay, Start, End, Middle };

struct RegSpec {
    int item = 0;
    int day = 0;   // the first day, an index of the week's days
    int days = 1;  // one: a registration of that day with its times; more: over several days
    Cover cover = Cover::WholeDay;
    int hours = 2;  // of a registration that covers part of a day
};

struct WeekSpec {
    std::vector<ShiftSpec> shifts;  // the first is the staff member's own
    bool staffSwipesEmpty = false;
    int mode = 0;               // 0 上下班, 1 不刷卡, 2 上班, 3 下班
    int start = 0;              // days after 1 March 2024 of the day before the period
    std::vector<DaySpec> days;  // the day before the period, then the period's days
    std::vector<RegSpec> registrations;
};

const char* const kModes[] = {"上下班", "不刷卡", "上班", "下班"};
const std::pair<const char*, const char*> kItems[] = {{"09", "事假"}, {"10", "病假"},     {"14", "年休"},
                                                      {"13", "补休"}, {"19", "出差"},     {"15", "工伤"},
                                                      {"16", "停工"}, {"21", "平日加班"}, {"20", "外出"}};

rc::Gen<ShiftSpec> genShift() {
    return rc::gen::exec([] {
        ShiftSpec s;
        s.kind = *rc::gen::weightedElement<Kind>({{4, Kind::Day},
                                                  {3, Kind::Split},
                                                  {1, Kind::ThreeSplit},
                                                  {2, Kind::Night},
                                                  {2, Kind::ToMidnight}});
        s.start = *rc::gen::element(420, 480, 540);
        s.lunchIncluded = *rc::gen::arbitrary<bool>();
        s.fullDay = *rc::gen::element(0, -1, 8, 480);
        s.window = *rc::gen::element(30, 60, 120);
        s.late = *rc::gen::element(0, 5, 10);
        s.early = *rc::gen::element(0, 5, 10);
        return s;
    });
}

rc::Gen<PunchSpec> genPunch() {
    return rc::gen::exec([] {
        PunchSpec p;
        p.time = *rc::gen::weightedElement<int>({{1, -1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}});
        p.offset = p.time < 0 ? *rc::gen::inRange(0, 1440)
                              : *rc::gen::weightedOneOf<int>({{4, rc::gen::inRange(-10, 11)},
                                                              {2, rc::gen::inRange(-45, 46)},
                                                              {1, rc::gen::inRange(-240, 241)}});
        return p;
    });
}

rc::Gen<DaySpec> genDay(int shifts) {
    return rc::gen::exec([shifts] {
        DaySpec d;
        d.schedule = *rc::gen::weightedOneOf<int>({{3, rc::gen::just(-1)}, {2, rc::gen::inRange(0, shifts)}});
        d.holiday = *rc::gen::weightedElement<bool>({{7, false}, {1, true}});
        switch (*rc::gen::inRange(0, 4)) {
            case 0:  // every time of the day, near it
                for (int i = 0; i < 6; ++i)
                    d.punches.push_back({i, *rc::gen::weightedOneOf<int>({{5, rc::gen::just(0)},
                                                                          {4, rc::gen::inRange(-12, 13)},
                                                                          {1, rc::gen::inRange(-60, 61)}})});
                break;
            case 1:  // some of them, some far
                d.punches = *rc::gen::container<std::vector<PunchSpec>>(*rc::gen::inRange(0, 7), genPunch());
                break;
            case 2:  // none
                break;
            default:  // on time, but for a late start or an early leave under a registration
                for (int i = 0; i < 6; ++i) d.punches.push_back({i, 0});
                if (*rc::gen::arbitrary<bool>())
                    d.afterLeave = *rc::gen::inRange(-10, 11);
                else
                    d.beforeLeave = *rc::gen::inRange(-10, 11);
        }
        return d;
    });
}

rc::Gen<RegSpec> genRegistration(int days) {
    return rc::gen::exec([days] {
        RegSpec r;
        r.item = *rc::gen::inRange(0, int(std::size(kItems)));
        r.day = *rc::gen::inRange(0, days);
        r.days = *rc::gen::weightedElement<int>({{4, 1}, {1, 2}, {1, 3}});
        r.cover = *rc::gen::element(Cover::WholeDay, Cover::Start, Cover::End, Cover::Middle);
        r.hours = *rc::gen::inRange(1, 5);
        return r;
    });
}

rc::Gen<WeekSpec> genWeek() {
    return rc::gen::exec([] {
        WeekSpec w;
        w.shifts = *rc::gen::container<std::vector<ShiftSpec>>(*rc::gen::inRange(1, 3), genShift());
        if (*rc::gen::arbitrary<bool>()) {
            ShiftSpec rest = *genShift();
            rest.kind = Kind::Day;
            rest.restShift = true;
            w.shifts.push_back(rest);
        }
        w.staffSwipesEmpty = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
        w.mode = *rc::gen::weightedElement<int>({{17, 0}, {1, 1}, {1, 2}, {1, 3}});
        w.start = *rc::gen::inRange(0, 300);
        const int n = *rc::gen::inRange(2, 6);
        w.days = *rc::gen::container<std::vector<DaySpec>>(n, genDay(int(w.shifts.size())));
        w.registrations =
            *rc::gen::container<std::vector<RegSpec>>(*rc::gen::inRange(0, 3), genRegistration(n));
        return w;
    });
}

// --- the week built --------------------------------------------------------------------------------------

QString hhmm(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}
QString clock(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2:00").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

/// The periods of a shift, each on and off in minutes of its day; an off time at or before its on time
/// lies in the next day (24:00 and after).
std::vector<std::pair<int, int>> periodsOf(const ShiftSpec& s) {
    switch (s.kind) {
        case Kind::Day:
            return {{s.start, s.start + (s.lunchIncluded ? 540 : 480)}};
        case Kind::Split:
            return {{s.start, s.start + 240}, {s.start + 300, s.start + 540}};
        case Kind::ThreeSplit:
            return {{s.start, s.start + 180}, {s.start + 240, s.start + 420}, {s.start + 480, s.start + 600}};
        case Kind::Night:
            return {{1320, 1800}};
        case Kind::ToMidnight:
            return {{960, 1440}};
    }
    return {};
}

struct Built {
    const WeekSpec* spec = nullptr;
    MemoryLookups lookups;
    Staff staff;
    QStringList days;  // "yyyymmdd", the day before the period first
    std::vector<Punch> punches;
    std::vector<int> punchAt;  // the minute of each punch from the midnight before the first day
    std::vector<Registration> registrations;

    const ShiftSpec& shiftOf(int day) const {
        const int s = spec->days[day].schedule;
        return spec->shifts[s < 0 ? 0 : s];
    }
    QString bcbhOf(int shift) const { return QStringLiteral("%1").arg(shift + 1, 2, 10, QChar(u'0')); }
    int dayIndex(const QString& kqrq) const { return int(days.indexOf(kqrq)); }
};

QString nameOf(const ShiftSpec& s) {
    if (s.restShift) return QStringLiteral("休息班");
    switch (s.kind) {
        case Kind::Day:
            return QStringLiteral("白班");
        case Kind::Split:
            return QStringLiteral("两段班");
        case Kind::ThreeSplit:
            return QStringLiteral("三段班");
        case Kind::Night:
            return QStringLiteral("夜班");
        case Kind::ToMidnight:
            return QStringLiteral("晚班");
    }
    return {};
}

Built build(const WeekSpec& w) {
    Built b;
    b.spec = &w;
    for (int i = 0; i < int(w.shifts.size()); ++i) {
        const ShiftSpec& s = w.shifts[i];
        const auto periods = periodsOf(s);
        Shift x;
        x.bcbh = b.bcbhOf(i);
        x.bcmc = nameOf(s);
        x.bcdm = QString(QChar(u'A' + i));
        int worked = 0;
        for (int p = 0; p < int(periods.size()); ++p) {
            x.tsb[p] = hhmm(periods[p].first);
            x.txb[p] = hhmm(periods[p].second);
            worked += periods[p].second - periods[p].first;
        }
        const int rest = s.kind == Kind::Day && s.lunchIncluded ? 60 : 0;
        x.qqsj = s.fullDay == 0 ? Value() : s.fullDay < 0 ? Value(worked - rest) : Value(s.fullDay);
        x.dkcs = 2 * int(periods.size());  // as the shift window saves it
        x.zdsj = s.window;
        x.zxsj = s.late;
        x.ztsj = s.early;
        x.jbsj = 0;
        x.xxsj = rest;
        b.lookups.addShift(x);
    }
    const Shift& own = *b.lookups.shift(b.bcbhOf(0));
    b.staff.rylsh = QStringLiteral("000001");
    b.staff.ygbh = QStringLiteral("0001");
    b.staff.ygxm = QStringLiteral("张三");
    b.staff.ygkh = QStringLiteral("00001234567890");
    b.staff.gsbh = QStringLiteral("01");
    b.staff.bmbh = QStringLiteral("0101");
    b.staff.bcbh = own.bcbh;
    b.staff.dkcs = w.staffSwipesEmpty ? Value() : own.dkcs;
    b.staff.kqbz = QString::fromUtf8(kModes[w.mode]);
    b.staff.zlxx = QStringLiteral("休息");
    b.staff.zrxx = QStringLiteral("休息");
    b.staff.lgbz = QStringLiteral("1");
    b.lookups.addStaff(b.staff);

    const QDate first = QDate(2024, 3, 1).addDays(w.start);
    for (int k = 0; k < int(w.days.size()); ++k) b.days << datetext::date(first.addDays(k));
    for (int k = 0; k < int(w.days.size()); ++k) {
        const DaySpec& d = w.days[k];
        if (d.holiday) b.lookups.holidays.insert(b.days[k].mid(4, 4), QStringLiteral("节日"));
        if (d.schedule >= 0) {
            const Shift& s = *b.lookups.shift(b.bcbhOf(d.schedule));
            b.lookups.setSchedule(b.staff.rylsh, b.days[k], s.bcdm);
            DayTimes times;
            for (int p = 0; p < 4; ++p) {
                times[2 * p] = s.tsb[p].toString();
                times[2 * p + 1] = s.txb[p].toString();
            }
            b.lookups.setDayTimes(b.staff.rylsh, b.days[k], times);
        }
    }

    // Registrations, their times from the shift of their first day.
    for (const RegSpec& r : w.registrations) {
        const auto periods = periodsOf(b.shiftOf(r.day));
        const int on = periods.front().first;
        const int off = periods.back().second;
        int from = on, to = off;
        switch (r.cover) {
            case Cover::WholeDay:
                break;
            case Cover::Start:
                to = on + 60 * r.hours;
                break;
            case Cover::End:
                from = off - 60 * r.hours;
                break;
            case Cover::Middle:
                from = on + 60;
                to = std::min(off, from + 60 * r.hours);
                break;
        }
        const QDate day = first.addDays(r.day);
        Registration x{QString::fromUtf8(kItems[r.item].first), datetext::date(day), clock(from),
                       datetext::date(day.addDays(r.days - 1)), clock(to)};
        b.lookups.items.insert(x.kqbm, QString::fromUtf8(kItems[r.item].second));
        b.lookups.addRegistration(b.staff.rylsh, x);
        b.registrations.push_back(x);
    }

    // Punches, each dated by the minute it falls on; those outside the week are never punched.
    std::map<int, bool> at;
    for (int k = 0; k < int(w.days.size()); ++k) {
        const DaySpec& d = w.days[k];
        std::vector<int> times;
        for (const auto& [on, off] : periodsOf(b.shiftOf(k))) {
            times.push_back(on);
            times.push_back(off);
        }
        std::vector<PunchSpec> punches = d.punches;
        const std::optional<Registration> reg = b.lookups.registration(b.staff.rylsh, b.days[k]);
        if (reg && (d.afterLeave || d.beforeLeave)) {
            const int from = clockMinutes(reg->qssj.toString(), 4);
            const int to = clockMinutes(reg->zzsj.toString(), 4);
            if (d.afterLeave && from <= times.front()) punches[0].offset = to - times.front() + *d.afterLeave;
            if (d.beforeLeave && to >= times.back() && times.size() <= punches.size())
                punches[times.size() - 1].offset = from - times.back() + *d.beforeLeave;
        }
        for (const PunchSpec& p : punches) {
            if (p.time >= int(times.size())) continue;
            const int m = 1440 * k + (p.time < 0 ? 0 : times[p.time]) + p.offset;
            if (m >= 0 && m < 1440 * int(w.days.size())) at[m] = true;
        }
    }
    std::map<int, int> perDay;
    for (const auto& [m, _] : at) {
        if (++perDay[m / 1440] > 6) continue;  // up to six punches a day
        Punch p;
        p.rylsh = b.staff.rylsh;
        p.skrq = b.days[m / 1440];
        p.sksj = clock(m);
        p.ygbh = b.staff.ygbh;
        p.ygxm = b.staff.ygxm;
        p.ygkh = b.staff.ygkh;
        p.gsbh = b.staff.gsbh;
        p.bmbh = b.staff.bmbh;
        p.bcbh = b.staff.bcbh;
        p.dkcs = b.staff.dkcs;
        p.kqfs = b.staff.kqbz;
        p.zlxx = b.staff.zlxx;
        p.zrxx = b.staff.zrxx;
        b.punches.push_back(p);
        b.punchAt.push_back(m);
    }
    return b;
}

QString describe(const Built& b) {
    QStringList out;
    for (int i = 0; i < int(b.spec->shifts.size()); ++i) {
        const Shift& s = *b.lookups.shift(b.bcbhOf(i));
        QStringList periods;
        for (int p = 0; p < 3; ++p)
            if (!s.tsb[p].isNull()) periods << s.tsb[p].toString() + u'-' + s.txb[p].toString();
        out << QStringLiteral("shift %1 %2 (%3) %4 qqsj=%5 dkcs=%6 zdsj=%7 zxsj=%8 ztsj=%9 xxsj=%10")
                   .arg(s.bcbh, s.bcmc, s.bcdm, periods.join(u' '),
                        s.qqsj.isNull() ? "null" : s.qqsj.toString(),
                        s.dkcs.isNull() ? "null" : s.dkcs.toString(), s.zdsj.toString(), s.zxsj.toString(),
                        s.ztsj.toString())
                   .arg(s.xxsj.toString());
    }
    out << QStringLiteral("staff 000001 shift %1 dkcs=%2 kqbz=%3")
               .arg(b.staff.bcbh.toString(), b.staff.dkcs.isNull() ? "null" : b.staff.dkcs.toString(),
                    b.staff.kqbz.toString());
    for (int k = 0; k < int(b.days.size()); ++k) {
        QStringList punches;
        for (const Punch& p : b.punches)
            if (p.skrq == b.days[k]) punches << p.sksj;
        const int wd = weekdayOf(b.days[k]);
        out << QStringLiteral("%1%2 %3%4%5: %6")
                   .arg(b.days[k], k == 0 ? QStringLiteral(" (the day before)") : QString(),
                        QStringLiteral("日一二三四五六").mid(wd, 1),
                        b.spec->days[k].schedule >= 0
                            ? QStringLiteral(" schedule ") + b.bcbhOf(b.spec->days[k].schedule)
                            : QString(),
                        b.spec->days[k].holiday ? QStringLiteral(" holiday") : QString(),
                        punches.isEmpty() ? QStringLiteral("no punch") : punches.join(u' '));
    }
    for (const Registration& r : b.registrations)
        out << QStringLiteral("registered %1 %2 %3 .. %4 %5")
                   .arg(b.lookups.itemName(r.kqbm), r.qsrq.toString(), r.qssj.toString(), r.zzrq.toString(),
                        r.zzsj.toString());
    return out.join(u'\n');
}

/// The week as RapidCheck shows a counterexample.
void showValue(const WeekSpec& w, std::ostream& os) {
    os << '\n' << describe(build(w)).toStdString() << '\n';
}

// --- the windows' summaries -------------------------------------------------------------------------------

/// A daily window as its summary and its row form judge: the import's rule, the summary's judgement and
/// the judgement of a row confirmed in its form (none: the window corrects rows in the list).
struct Window {
    const char* name;
    const ImportRule& rule;
    const Profile& profile;
    const Profile* rowProfile;
};

const std::vector<Window>& windows() {
    static const std::vector<Window> w{
        {"考勤日报表维护 (RS_KQBB 1)", imports::kqrb(), profiles::kqjg(), nullptr},
        {"考勤日报表维护", imports::kqrb(), profiles::kqjgXk(), nullptr},
        {"考勤日报表维护(二)", imports::kqrb2(), profiles::kqrb2(), &profiles::kqrb2()},
        {"考勤日报表维护(三)", imports::kqrb3(), profiles::kqrb3(), &profiles::kqrb3()},
        {"日报表维护(固定表)", imports::kqrb1(), profiles::kqrb1(), &profiles::kqrb1()},
    };
    return w;
}

const ImportRun kRun{"20241231", "10:00:00", "王五"};

Value& cell(DailyRow& r, const QString& column) { return r[int(dailyColumns().indexOf(column))]; }
DayInput inputOf(const DailyRow& r) {
    return dayInputOf([&](const QString& c) { return r[int(dailyColumns().indexOf(c))]; });
}
void writeBack(DailyRow& r, const DayOutput& o) {
    for (const auto& [column, value] : judgedCells(o)) cell(r, column) = value;
}

struct JudgedDay {
    DayInput in;
    DayOutput out;
};

/// The rows of a summary of days `first` to `last` of the week: `before` the day before's row as an earlier
/// summary left it (none: the day has no row), each row of the period judged and written back.
struct Summary {
    std::vector<DailyRow> rows;
    std::map<QString, JudgedDay> judged;  // by day

    const DailyRow* row(const QString& kqrq) const {
        for (const DailyRow& r : rows)
            if (r.str(col::kqrq) == kqrq) return &r;
        return nullptr;
    }
};

Summary summarise(const Built& b, const Window& w, int first, int last, const DailyRow* before) {
    PunchImport import(b.lookups, kRun, w.rule);
    if (before) import.addExisting(*before);
    for (int k = first; k <= last; ++k) import.seed(b.staff, b.days[k]);
    for (const Punch& p : b.punches) {
        const int k = b.dayIndex(p.skrq);
        if (k >= first && k <= last) import.place(p);
    }
    Summary s;
    for (DailyRow r : import.rows()) {
        const int k = b.dayIndex(r.str(col::kqrq));
        if (k >= first && k <= last) {
            JudgedDay j{inputOf(r), {}};
            j.out = judgeDay(w.profile, j.in, b.lookups);
            writeBack(r, j.out);
            s.judged.emplace(r.str(col::kqrq), j);
        }
        r.counted = {};
        s.rows.push_back(r);
    }
    return s;
}

/// The week's period summarised once the day before was.
Summary summariseWeek(const Built& b, const Window& w) {
    const Summary before = summarise(b, w, 0, 0, nullptr);
    return summarise(b, w, 1, int(b.days.size()) - 1, before.row(b.days[0]));
}

/// The fixed window's text import of one day of the week, each row placed by four slots and judged.
std::vector<DailyRow> importTextDay(const Built& b, int k) {
    PunchImport import(b.lookups, kRun, imports::fixedDay());
    import.seed(b.staff, b.days[k]);
    for (const Punch& p : b.punches) {
        if (p.skrq != b.days[k]) continue;
        Punch line;  // a text file's line: card, day and time
        line.rylsh = p.rylsh;
        line.skrq = p.skrq;
        line.sksj = p.sksj;
        import.place(line);
    }
    std::vector<DailyRow> rows;
    for (DailyRow r : import.rows()) {
        judgeFourSlotRow(r, b.lookups);
        r.counted = {};
        rows.push_back(r);
    }
    return rows;
}

// --- what is checked ---------------------------------------------------------------------------------

/// The columns in which two rows differ, "column: first -> second".
QString differences(const DailyRow& a, const DailyRow& b) {
    QStringList out;
    for (int c = 0; c < col::count; ++c)
        if (!(a[c] == b[c]))
            out << QStringLiteral("%1: %2 -> %3").arg(dailyColumns()[c], a[c].toString(), b[c].toString());
    return out.join(u", ");
}

}  // namespace

// --- the properties ------------------------------------------------------------------------------------

/// A summary of the period run again gives the same rows, the day before's included.
RC_GTEST_PROP(DayProperties, ASummaryRunTwiceGivesTheSameRows, ()) {
    const WeekSpec spec = *genWeek();
    const Built b = build(spec);
    for (const Window& w : windows()) {
        const Summary once = summariseWeek(b, w);
        const Summary twice = summarise(b, w, 1, int(b.days.size()) - 1, once.row(b.days[0]));
        RC_ASSERT(once.rows.size() == twice.rows.size());
        for (const DailyRow& r : once.rows) {
            const DailyRow* again = twice.row(r.str(col::kqrq));
            RC_ASSERT(again != nullptr);
            if (again->v == r.v) continue;
            RC_FAIL(QStringLiteral("%1, %2 summarised again: %3")
                        .arg(QString::fromUtf8(w.name), r.str(col::kqrq), differences(r, *again))
                        .toStdString());
        }
    }
}

/// A day imported again from the text file gives the same row.
RC_GTEST_PROP(DayProperties, ATextImportRunTwiceGivesTheSameRow, ()) {
    const WeekSpec spec = *genWeek();
    const Built b = build(spec);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const std::vector<DailyRow> once = importTextDay(b, k), twice = importTextDay(b, k);
        RC_ASSERT(once.size() == 1u && twice.size() == 1u);
        if (!(once.front().v == twice.front().v))
            RC_FAIL(QStringLiteral("%1 imported again: %2")
                        .arg(b.days[k], differences(once.front(), twice.front()))
                        .toStdString());
    }
}
