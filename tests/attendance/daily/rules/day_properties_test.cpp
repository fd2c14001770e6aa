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
#include <QRegularExpression>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <algorithm>
#include <functional>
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

struct GeneratedShift {
    Kind kind = Kind::Day;
    int start = 480;             // the first on-duty time of a day shift, minutes
    bool lunchIncluded = false;  // a day shift of nine hours with an hour's rest in it
    int fullDay = 0;  // 当班全勤时间 as typed: 0 empty, -1 the shift's own minutes, else the value
    bool restShift = false;  // named "休息班"
    int window = 60, late = 5, early = 5;
};

/// A punch near the n-th scheduled time of its day (on 1, off 1, on 2, ...), `offset` minutes after it; or
/// with `time` -1 at `offset` minutes after the day's midnight.
struct GeneratedPunch {
    int time = 0;
    int offset = 0;
};

struct GeneratedDay {
    int schedule = -1;  // the shift the schedule gives the day; -1 none
    bool holiday = false;
    std::vector<GeneratedPunch> punches;
    /// The first on-duty punch comes this many minutes after the end of a registration that covers the
    /// start of the day (none: as `punches` say).
    std::optional<int> afterLeave;
    /// The last off-duty punch comes this many minutes after the start of a registration that covers the
    /// end of the day.
    std::optional<int> beforeLeave;
};

enum class Cover { WholeDay, Start, End, Middle };

struct GeneratedRegistration {
    int item = 0;
    int day = 0;   // the first day, an index of the week's days
    int days = 1;  // one: a registration of that day with its times; more: over several days
    Cover cover = Cover::WholeDay;
    int hours = 2;  // of a registration that covers part of a day
};

struct GeneratedWeek {
    std::vector<GeneratedShift> shifts;  // the first is the staff member's own
    bool staffSwipesEmpty = false;
    int mode = 0;                    // 0 上下班, 1 不刷卡, 2 上班, 3 下班
    int start = 0;                   // days after 1 March 2024 of the day before the period
    std::vector<GeneratedDay> days;  // the day before the period, then the period's days
    std::vector<GeneratedRegistration> registrations;
};

const char* const kModes[] = {"上下班", "不刷卡", "上班", "下班"};
const std::pair<const char*, const char*> kItems[] = {{"09", "事假"}, {"10", "病假"},     {"14", "年休"},
                                                      {"13", "补休"}, {"19", "出差"},     {"15", "工伤"},
                                                      {"16", "停工"}, {"21", "平日加班"}, {"20", "外出"}};

rc::Gen<GeneratedShift> genShift() {
    return rc::gen::exec([] {
        GeneratedShift s;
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

rc::Gen<GeneratedPunch> genPunch() {
    return rc::gen::exec([] {
        GeneratedPunch p;
        p.time = *rc::gen::weightedElement<int>({{1, -1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}});
        p.offset = p.time < 0 ? *rc::gen::inRange(0, 1440)
                              : *rc::gen::weightedOneOf<int>({{4, rc::gen::inRange(-10, 11)},
                                                              {2, rc::gen::inRange(-45, 46)},
                                                              {1, rc::gen::inRange(-240, 241)}});
        return p;
    });
}

rc::Gen<GeneratedDay> genDay(int shifts) {
    return rc::gen::exec([shifts] {
        GeneratedDay d;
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
                d.punches =
                    *rc::gen::container<std::vector<GeneratedPunch>>(*rc::gen::inRange(0, 7), genPunch());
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

rc::Gen<GeneratedRegistration> genRegistration(int days) {
    return rc::gen::exec([days] {
        GeneratedRegistration r;
        r.item = *rc::gen::inRange(0, int(std::size(kItems)));
        r.day = *rc::gen::inRange(0, days);
        r.days = *rc::gen::weightedElement<int>({{4, 1}, {1, 2}, {1, 3}});
        r.cover = *rc::gen::element(Cover::WholeDay, Cover::Start, Cover::End, Cover::Middle);
        r.hours = *rc::gen::inRange(1, 5);
        return r;
    });
}

rc::Gen<GeneratedWeek> genWeek() {
    return rc::gen::exec([] {
        GeneratedWeek w;
        w.shifts = *rc::gen::container<std::vector<GeneratedShift>>(*rc::gen::inRange(1, 3), genShift());
        if (*rc::gen::arbitrary<bool>()) {
            GeneratedShift rest = *genShift();
            rest.kind = Kind::Day;
            rest.restShift = true;
            w.shifts.push_back(rest);
        }
        w.staffSwipesEmpty = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
        w.mode = *rc::gen::weightedElement<int>({{17, 0}, {1, 1}, {1, 2}, {1, 3}});
        w.start = *rc::gen::inRange(0, 300);
        const int n = *rc::gen::inRange(2, 6);
        w.days = *rc::gen::container<std::vector<GeneratedDay>>(n, genDay(int(w.shifts.size())));
        w.registrations = *rc::gen::container<std::vector<GeneratedRegistration>>(*rc::gen::inRange(0, 3),
                                                                                  genRegistration(n));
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
std::vector<std::pair<int, int>> periodsOf(const GeneratedShift& s) {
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
    const GeneratedWeek* week = nullptr;
    MemoryLookups lookups;
    Staff staff;
    QStringList days;  // "yyyymmdd", the day before the period first
    std::vector<Punch> punches;
    std::vector<int> punchAt;  // the minute of each punch from the midnight before the first day
    std::vector<Registration> registrations;

    const GeneratedShift& shiftOf(int day) const {
        const int s = week->days[day].schedule;
        return week->shifts[s < 0 ? 0 : s];
    }
    QString bcbhOf(int shift) const { return QStringLiteral("%1").arg(shift + 1, 2, 10, QChar(u'0')); }
    int dayIndex(const QString& kqrq) const { return int(days.indexOf(kqrq)); }
};

QString nameOf(const GeneratedShift& s) {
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

Built build(const GeneratedWeek& w) {
    Built b;
    b.week = &w;
    for (int i = 0; i < int(w.shifts.size()); ++i) {
        const GeneratedShift& s = w.shifts[i];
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
        const GeneratedDay& d = w.days[k];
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
    for (const GeneratedRegistration& r : w.registrations) {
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
        const GeneratedDay& d = w.days[k];
        std::vector<int> times;
        for (const auto& [on, off] : periodsOf(b.shiftOf(k))) {
            times.push_back(on);
            times.push_back(off);
        }
        std::vector<GeneratedPunch> punches = d.punches;
        const std::optional<Registration> reg = b.lookups.registration(b.staff.rylsh, b.days[k]);
        if (reg && (d.afterLeave || d.beforeLeave)) {
            const int from = clockMinutes(reg->qssj.toString(), 4);
            const int to = clockMinutes(reg->zzsj.toString(), 4);
            if (d.afterLeave && from <= times.front()) punches[0].offset = to - times.front() + *d.afterLeave;
            if (d.beforeLeave && to >= times.back() && times.size() <= punches.size())
                punches[times.size() - 1].offset = from - times.back() + *d.beforeLeave;
        }
        for (const GeneratedPunch& p : punches) {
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
    for (int i = 0; i < int(b.week->shifts.size()); ++i) {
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
                        b.week->days[k].schedule >= 0
                            ? QStringLiteral(" schedule ") + b.bcbhOf(b.week->days[k].schedule)
                            : QString(),
                        b.week->days[k].holiday ? QStringLiteral(" holiday") : QString(),
                        punches.isEmpty() ? QStringLiteral("no punch") : punches.join(u' '));
    }
    for (const Registration& r : b.registrations)
        out << QStringLiteral("registered %1 %2 %3 .. %4 %5")
                   .arg(b.lookups.itemName(r.kqbm), r.qsrq.toString(), r.qssj.toString(), r.zzrq.toString(),
                        r.zzsj.toString());
    return out.join(u'\n');
}

/// The week as RapidCheck shows a counterexample.
void showValue(const GeneratedWeek& w, std::ostream& os) {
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
/// summary left it (none: the day has no row), each row of the period judged and written back, and the day
/// before's row judged again when a punch of the period closed its night.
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
        if ((k >= first && k <= last) || (before && k == first - 1 && !(r.v == before->v))) {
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

QString inputText(const DayInput& in) {
    QStringList punched;
    for (int n = 0; n < 6; ++n)
        if (in.kqsj[n] && !in.kqsj[n]->isEmpty())
            punched << QStringLiteral("%1:%2 %3").arg(n + 1).arg(*in.kqsj[n], in.kqjg[n].value_or(QString()));
    return QStringLiteral("bcbh=%1 skcs=%2 kqfs=%3 cdsj=%4 ztsj=%5 %6")
        .arg(in.bcbh.value_or("null"), in.skcs ? QString::number(*in.skcs) : QStringLiteral("null"),
             in.kqfs.value_or("null"), in.cdsj.value_or(Decimal()).toString(),
             in.ztsj.value_or(Decimal()).toString(), punched.join(u", "));
}

/// A failure names the window, the day and what it got; the week comes with RapidCheck's counterexample.
void expect(bool holds, const Window& w, const QString& day, const QString& what, const JudgedDay& j) {
    if (holds) return;
    RC_FAIL(QStringLiteral("%1, %2: %3\n  row in: %4\n  judged: %5")
                .arg(QString::fromUtf8(w.name), day, what, inputText(j.in), test::describe(j.out, j.in))
                .toStdString());
}

/// The full day of the shift in force, in minutes: as the shift window asks for it (24 or less are hours;
/// empty is 8 hours); none without a shift.
std::optional<Decimal> fullDayOf(const Built& b, const DayOutput& o) {
    const Shift* s = o.bcbh.isEmpty() ? nullptr : b.lookups.shift(o.bcbh);
    if (!s) return std::nullopt;
    const Decimal q = s->qqsj.isNull() ? Decimal(480) : s->qqsj.toDecimal();
    return q <= Decimal(24) ? q * Decimal(60) : q;
}
/// A judged time in minutes.
Decimal minutesOf(const Decimal& v, const Profile& p) {
    return p.unit == Profile::Unit::Minutes ? v : v * Decimal(60);
}
/// What rounding to hours may add to one kind: minutes by thirds of an hour round up from 40.
Decimal roundingOf(const Profile& p) { return Decimal(p.unit == Profile::Unit::Minutes ? 0 : 20); }

/// A holiday, a rest shift, or a Sunday (and with the profile a Saturday) the schedule gave no shift.
bool offDay(const Built& b, const Profile& p, const QString& kqrq, const DayOutput& o) {
    if (!b.lookups.holidayName(kqrq.mid(4, 4)).isEmpty()) return true;
    const Shift* s = b.lookups.shift(o.bcbh);
    if (s && s->bcmc.contains(words::rest)) return true;
    const int xq = weekdayOf(kqrq);
    return !o.scheduled && (xq == 0 || (p.saturdayOff && xq == 6));
}

/// The registered item of a day that books time off (leave, rest, injury, stoppage, trip), and the minutes of
/// the day it covers as the judgement reads them: a registration of the day from its start to its end,
/// one over several days the shift's first period (and the second of four swipes); at most the full day.
struct TimeOff {
    QString name;
    Decimal minutes;
    bool wholeDay = false;  // it covers every period the day's swipes judge
};
std::optional<TimeOff> timeOffOf(const Built& b, const QString& kqrq, const DayOutput& o,
                                 const Decimal& full) {
    const std::optional<Registration> r = b.lookups.registration(b.staff.rylsh, kqrq);
    if (!r) return std::nullopt;
    TimeOff t{b.lookups.itemName(r->kqbm), {}};
    if (t.name.contains(u"加班") || t.name.contains(u"旷")) return std::nullopt;
    if (!t.name.contains(u"休") && !t.name.contains(u"假") && !t.name.contains(u"伤") &&
        !t.name.contains(u"停") && !t.name.contains(u"差"))
        return std::nullopt;
    const Shift* s = b.lookups.shift(o.bcbh);
    if (!s) return std::nullopt;
    // The shift's periods on the clock of their day, an end after midnight past 24:00.
    std::vector<std::pair<int, int>> periods;
    for (int p = 0; p < 5 && !s->tsb[p].isNullOrEmpty() && !s->txb[p].isNullOrEmpty(); ++p) {
        const int a = clockMinutes(s->tsb[p].toString(), 3), z = clockMinutes(s->txb[p].toString(), 3);
        periods.push_back({a, z > a ? z : z + 1440});
    }
    if (periods.empty()) return std::nullopt;
    int covered = 0;
    if (r->qsrq.toString() == r->zzrq.toString()) {
        const int from = clockMinutes(r->qssj.toString(), 4), to = clockMinutes(r->zzsj.toString(), 4);
        covered = to - from;
        t.wholeDay = true;
        for (const auto& [a, z] : periods) t.wholeDay = t.wholeDay && from <= a && to >= z;
    } else {
        // Over several days the day counts its first period, and its second of four swipes.
        const int counted = o.skcs == 4 ? 2 : 1;
        for (int p = 0; p < std::min(counted, int(periods.size())); ++p)
            covered += periods[p].second - periods[p].first;
        t.wholeDay = counted >= int(periods.size());
    }
    if (covered <= 0) return std::nullopt;
    t.minutes = std::min(Decimal(covered), full);
    return t;
}

QList<std::pair<QString, Value>> cellsOf(const DayOutput& o) { return judgedCells(o); }

/// The columns in which two rows differ, "column: first -> second".
QString differences(const DailyRow& a, const DailyRow& b) {
    QStringList out;
    for (int c = 0; c < col::count; ++c)
        if (!(a[c] == b[c]))
            out << QStringLiteral("%1: %2 -> %3").arg(dailyColumns()[c], a[c].toString(), b[c].toString());
    return out.join(u", ");
}

/// A scheduled time near a punch: the day it belongs to, its minute from the week's first midnight, its
/// distance from the punch.
struct Near {
    int day, at, distance;
    bool on;  // an on-duty time
};
/// Of the scheduled times whose punch window holds the minute `m`, the nearest (a night's end, or a shift's
/// end at 00:00, belongs to the day it started); with `tie` set when times of two days are as near. With
/// `ownDayOnly`, the times of the first two periods of the minute's own day within that day, in the
/// punch window of the staff member's own shift (as the text import reads them).
std::optional<Near> nearestTime(const Built& b, int m, bool ownDayOnly, bool* tie = nullptr) {
    std::optional<Near> best;
    bool even = false;
    for (int k = 0; k < int(b.days.size()); ++k) {
        if (ownDayOnly && k != m / 1440) continue;
        const GeneratedShift& windowed = ownDayOnly ? b.week->shifts[0] : b.shiftOf(k);
        int period = 0;
        for (const auto& [on, off] : periodsOf(b.shiftOf(k))) {
            if (ownDayOnly && period++ >= 2) break;
            for (int t : {on, off}) {
                if (ownDayOnly && t >= 1440) continue;
                const int at = 1440 * k + t;
                const int d = std::abs(m - at);
                if (d > windowed.window) continue;
                if (!best || d < best->distance) {
                    best = Near{k, at, d, t == on};
                    even = false;
                } else if (d == best->distance && k != best->day) {
                    even = true;
                }
            }
        }
    }
    if (tie) *tie = even;
    return best;
}

/// The day whose row a punch belongs to: that of the nearest scheduled time whose punch window holds it.
/// None when no window holds it, when times of two days are as near, or when another punch lies near the
/// same time or within the repeat reach of this one (then either may stand for the other). Left out too: a
/// punch of the day before the period, which may close a night before it, and a start after midnight of
/// the night before, which the imports read as a punch of the end of its own date (the hour 00 counts as
/// 24).
std::optional<int> ownerOf(const Built& b, int i, bool ownDayOnly) {
    bool tie = false;
    const std::optional<Near> mine = nearestTime(b, b.punchAt[i], ownDayOnly, &tie);
    if (!mine || tie || b.punchAt[i] < 1440 || (mine->on && mine->day < b.punchAt[i] / 1440))
        return std::nullopt;
    const int reach = std::max(10, b.shiftOf(mine->day).late);
    for (int other = 0; other < int(b.punches.size()); ++other) {
        if (other == i) continue;
        if (std::abs(b.punchAt[other] - b.punchAt[i]) <= reach) return std::nullopt;
        const std::optional<Near> theirs = nearestTime(b, b.punchAt[other], ownDayOnly);
        if (theirs && theirs->at == mine->at) return std::nullopt;
    }
    return mine->day;
}

/// Whether the day, the one before or the next holds a punch near no scheduled time, or two near the same
/// one: the imports that fill the next free slot give each its slot, and the punches after them move on.
bool crowdedAround(const Built& b, int day) {
    std::map<int, int> near;
    for (int i = 0; i < int(b.punches.size()); ++i) {
        const int k = b.punchAt[i] / 1440;
        if (k < day - 1 || k > day + 1) continue;
        const std::optional<Near> t = nearestTime(b, b.punchAt[i], false);
        if (!t || ++near[t->at] > 1) return true;
    }
    return false;
}

/// Runs `check` on every day each window judges of one generated week.
void eachJudgedDay(const std::function<void(const Built&, const Window&, const Summary&, const QString& day,
                                            const JudgedDay&)>& check) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) check(b, w, s, day, j);
    }
}

bool holds(const DailyRow& r, const QString& sksj) {
    for (int n = 1; n <= 10; ++n)
        if (r.str(col::time(n)) == sksj) return true;
    return false;
}

}  // namespace

// --- the properties ------------------------------------------------------------------------------------

/// Every day of every window: no hours or minutes below 0, counts 0 or 1, attendance within the full day,
/// leave, absence and rest together within it, and on a working day attendance and time off together.
RC_GTEST_PROP(DayProperties, HoursStayWithinTheDay, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary& s, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            for (const auto& [name, k] : {std::pair{"jb", &o.jb},
                                          {"qj", &o.qj},
                                          {"kg", &o.kg},
                                          {"gs", &o.gs},
                                          {"xx", &o.xx},
                                          {"tg", &o.tg},
                                          {"cc", &o.cc}}) {
                expect(!k->time.isNegative(), w, day, QStringLiteral("%1 below 0").arg(name), j);
                expect(k->count == 0 || k->count == 1, w, day,
                       QStringLiteral("%1 counted %2").arg(name).arg(k->count), j);
            }
            expect(!o.cqsj.isNegative(), w, day, "attendance below 0", j);
            const DailyRow* r = s.row(day);
            for (int c : {int(col::cd), int(col::cdsj), int(col::zt), int(col::ztsj)})
                expect(!(*r)[c].toDecimal().isNegative(), w, day, dailyColumns()[c] + " below 0", j);
            const std::optional<Decimal> full = fullDayOf(b, o);
            if (!full) return;
            expect(minutesOf(o.cqsj, w.profile) <= *full, w, day, "attendance beyond the full day", j);
            expect(minutesOf(o.qj.time + o.kg.time + o.xx.time, w.profile) <=
                       *full + roundingOf(w.profile) * Decimal(2),
                   w, day, "leave, absence and rest beyond the full day", j);
            if (offDay(b, w.profile, day, o)) return;
            expect(minutesOf(o.cqsj + o.qj.time + o.xx.time + o.tg.time + o.gs.time, w.profile) <=
                       *full + roundingOf(w.profile) * Decimal(2),
                   w, day, "attendance and time off beyond the full day", j);
        });
}

/// The minutes a registered item covers are neither absent nor late or early: the absence stays within the
/// rest of the day, and a day the item covers whole has no absence at all.
RC_GTEST_PROP(DayProperties, RegisteredMinutesAreNotAbsentLateOrEarly, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
            const DayOutput& o = j.out;
            const std::optional<Decimal> full = fullDayOf(b, o);
            if (!full || offDay(b, w.profile, day, o)) return;
            const std::optional<TimeOff> t = timeOffOf(b, day, o, *full);
            if (!t) return;
            expect(minutesOf(o.kg.time, w.profile) <= *full - t->minutes + roundingOf(w.profile), w, day,
                   QStringLiteral("absent in the minutes %1 covers").arg(t->name), j);
            if (!t->wholeDay) return;
            expect(o.kg.count == 0 && o.kg.time.isZero() && o.kg.word.isEmpty(), w, day,
                   QStringLiteral("absent on a day %1 covers").arg(t->name), j);
            for (int n = 0; n < 4; ++n)
                expect(o.kqjg[n] != words::absence, w, day,
                       QStringLiteral("slot %1 absent on a day %2 covers").arg(n + 1).arg(t->name), j);
        });
}

/// A count is 1 exactly when its kind has hours; the standing window books the hours a worked day falls
/// short of the full day as absence hours without an absence, and those beyond it as overtime hours.
RC_GTEST_PROP(DayProperties, ACountGoesWithItsHours, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const bool standing = &w.rule == &imports::kqrb();
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) {
            const DayOutput& o = j.out;
            for (const auto& [name, k] : {std::pair{"jb", &o.jb},
                                          {"qj", &o.qj},
                                          {"kg", &o.kg},
                                          {"gs", &o.gs},
                                          {"xx", &o.xx},
                                          {"tg", &o.tg},
                                          {"cc", &o.cc}}) {
                if (standing && k->count == 0 && (k == &o.kg || k == &o.jb)) continue;
                expect(
                    (k->count == 0) == k->time.isZero(), w, day,
                    QStringLiteral("%1 counted %2 with %3").arg(name).arg(k->count).arg(k->time.toString()),
                    j);
            }
        }
    }
}

/// A day off (a holiday, a rest shift, an unscheduled weekend) is never absent, and its punched minutes are
/// its overtime or its attendance, never both: what a month adds up of it holds each worked minute once.
RC_GTEST_PROP(DayProperties, ADayOffIsNeverAbsentAndItsWorkCountsOnce, ()) {
    eachJudgedDay([](const Built& b, const Window& w, const Summary&, const QString& day,
                     const JudgedDay& j) {
        const DayOutput& o = j.out;
        if (!offDay(b, w.profile, day, o)) return;
        const std::optional<Registration> r = b.lookups.registration(b.staff.rylsh, day);
        if (r && b.lookups.itemName(r->kqbm).contains(u"旷")) return;
        expect(o.kg.count == 0 && o.kg.time.isZero(), w, day, "absent on a day off", j);
        const std::optional<Decimal> full = fullDayOf(b, o);
        if (!full || o.jb.time.isZero()) return;
        expect(o.cqsj.isZero() || minutesOf(o.cqsj + o.jb.time, w.profile) <= *full + roundingOf(w.profile),
               w, day, "attendance beside the overtime of a day off", j);
    });
}

/// No day is booked both as leave and as rest.
RC_GTEST_PROP(DayProperties, NoDayIsBothLeaveAndRest, ()) {
    eachJudgedDay([](const Built&, const Window& w, const Summary&, const QString& day, const JudgedDay& j) {
        expect(!(j.out.qj.count && j.out.xx.count) && (j.out.qj.time.isZero() || j.out.xx.time.isZero()), w,
               day, "leave and rest", j);
    });
}

/// A row judged again as it was written stays as it was.
RC_GTEST_PROP(DayProperties, AJudgedRowJudgedAgainStaysAsItWas, ()) {
    eachJudgedDay(
        [](const Built& b, const Window& w, const Summary& s, const QString& day, const JudgedDay& j) {
            const DayInput again = inputOf(*s.row(day));
            const DayOutput o = judgeDay(w.profile, again, b.lookups);
            expect(cellsOf(o) == cellsOf(j.out), w, day,
                   QStringLiteral("judged again: %1").arg(test::describe(o, again)), j);
        });
}

/// A row confirmed in the row form without a change stays as the summary left it.
RC_GTEST_PROP(DayProperties, ARowConfirmedUnchangedStaysAsItWas, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        if (!w.rowProfile) continue;
        const Summary s = summariseWeek(b, w);
        for (const auto& [day, j] : s.judged) {
            const DayInput again = inputOf(*s.row(day));
            const DayOutput o = judgeDay(*w.rowProfile, again, b.lookups);
            expect(cellsOf(o) == cellsOf(j.out), w, day,
                   QStringLiteral("confirmed unchanged: %1").arg(test::describe(o, again)), j);
        }
    }
}

/// A summary of the period run again gives the same rows, the day before's included.
RC_GTEST_PROP(DayProperties, ASummaryRunTwiceGivesTheSameRows, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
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

/// A punch within the punch window of a scheduled time lands in a slot of the row of that time's day: a
/// night's end in the night's row, whatever the next day is. Where the imports fill the next free slot, a
/// day beside a punch near no time, or beside two near one time, is left out.
RC_GTEST_PROP(DayProperties, APunchNearItsTimeLandsInItsDaysRow, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (const Window& w : windows()) {
        const Summary s = summariseWeek(b, w);
        const bool freeSlots = w.rule.placement == ImportRule::Placement::TenSlots;
        for (int i = 0; i < int(b.punches.size()); ++i) {
            const std::optional<int> owner = ownerOf(b, i, false);
            if (!owner || (freeSlots && crowdedAround(b, *owner))) continue;
            const DailyRow* r = s.row(b.days[*owner]);
            RC_ASSERT(r != nullptr);
            if (holds(*r, b.punches[i].sksj)) continue;
            QStringList rows;
            for (const DailyRow& x : s.rows) rows << x.str(col::kqrq) + u' ' + test::slotsText(x);
            RC_FAIL(QStringLiteral("%1: the punch %2 %3 is not in the row of %4\n  %5")
                        .arg(QString::fromUtf8(w.name), b.punches[i].skrq, b.punches[i].sksj, b.days[*owner],
                             rows.join(QStringLiteral("\n  ")))
                        .toStdString());
        }
    }
}

/// The fixed window's text import of a day: each punch near a time of the day's first two periods lands in
/// the day's row.
RC_GTEST_PROP(DayProperties, TheTextImportPlacesAPunchNearItsTimeInItsDay, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const DailyRow r = importTextDay(b, k).front();
        for (int i = 0; i < int(b.punches.size()); ++i) {
            if (b.punches[i].skrq != b.days[k] || ownerOf(b, i, true) != k || holds(r, b.punches[i].sksj))
                continue;
            RC_FAIL(QStringLiteral("%1: the punch %2 is not in the row: %3")
                        .arg(b.days[k], b.punches[i].sksj, test::slotsText(r))
                        .toStdString());
        }
    }
}

/// The text import judges a day without a counter below 0, and the judged slots of a working day never
/// read rest.
RC_GTEST_PROP(DayProperties, TheTextImportNeverRestsAWorkingDay, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const DailyRow r = importTextDay(b, k).front();
        for (int c : {int(col::cd), int(col::cdsj), int(col::zt), int(col::ztsj)})
            if (r[c].toDecimal().isNegative())
                RC_FAIL(QStringLiteral("%1: %2 below 0: %3")
                            .arg(b.days[k], dailyColumns()[c], test::slotsText(r))
                            .toStdString());
        const int xq = weekdayOf(b.days[k]);
        if (xq < 1 || xq > 5 || !b.lookups.holidayName(b.days[k].mid(4, 4)).isEmpty()) continue;
        for (int n = 1; n <= 4; ++n)
            if (r.str(col::verdict(n)) == words::rest)
                RC_FAIL(QStringLiteral("%1: slot %2 of a working day reads rest: %3")
                            .arg(b.days[k])
                            .arg(n)
                            .arg(test::slotsText(r))
                            .toStdString());
    }
}

/// A day imported again from the text file gives the same row.
RC_GTEST_PROP(DayProperties, ATextImportRunTwiceGivesTheSameRow, ()) {
    const GeneratedWeek generated = *genWeek();
    const Built b = build(generated);
    for (int k = 0; k < int(b.days.size()); ++k) {
        const std::vector<DailyRow> once = importTextDay(b, k), twice = importTextDay(b, k);
        RC_ASSERT(once.size() == 1u && twice.size() == 1u);
        if (!(once.front().v == twice.front().v))
            RC_FAIL(QStringLiteral("%1 imported again: %2")
                        .arg(b.days[k], differences(once.front(), twice.front()))
                        .toStdString());
    }
}

/// On a working day of two or more swipes, attendance never exceeds what the punches cover within the
/// shift's periods, with the graces at the ends of each period, what a registered trip or an item that books
/// no kind stands for, and the late and early minutes the day books (the fixed window takes nothing off for
/// them).
RC_GTEST_PROP(DayProperties, AttendanceIsWhatThePunchesCover, ()) {
    eachJudgedDay([](const Built& b, const Window& w, const Summary&, const QString& day,
                     const JudgedDay& j) {
        const DayOutput& o = j.out;
        const Shift* shift = b.lookups.shift(o.bcbh);
        // Left out: a day of three periods, as the judgement knows days of two and four swipes and never
        // charges a third period missed; and in the standing window a day whose later pair is overtime,
        // which that window counts as attendance as well.
        const bool laterOvertime = w.profile.attendance == Profile::Attendance::WorkedSpans &&
                                   w.profile.laterPairsAttend && o.jb.count > 0 && o.kqsj[2] &&
                                   !o.kqsj[2]->trimmed().isEmpty();
        if (!shift || offDay(b, w.profile, day, o) || j.in.kqfs != QStringLiteral("上下班") || !o.skcs ||
            *o.skcs < 2 || !shift->tsb[2].isNullOrEmpty() || laterOvertime)
            return;
        auto span = [](const QString& on, const QString& off, int unit) {
            const int a = clockMinutes(on, unit == 3 ? 3 : 4), z = clockMinutes(off, unit == 3 ? 3 : 4);
            return std::pair{a, z > a ? z : z + 1440};
        };
        int covered = 0;
        for (int pair = 0; pair < 3; ++pair) {
            const Text& on = o.kqsj[2 * pair];
            const Text& off = o.kqsj[2 * pair + 1];
            if (!on || !off || on->trimmed().isEmpty() || off->trimmed().isEmpty()) continue;
            const auto [a, z] = span(*on, *off, 4);
            // A night's row holds its end the next morning: the pair on whichever day covers most.
            int most = 0;
            for (int by : {-1440, 0, 1440}) {
                int c = 0;
                for (int p = 0; p < 5 && !shift->tsb[p].isNullOrEmpty() && !shift->txb[p].isNullOrEmpty();
                     ++p) {
                    auto [s0, e0] = span(shift->tsb[p].toString(), shift->txb[p].toString(), 3);
                    // The standing window counts what is worked after the shift's end as attendance,
                    // what goes beyond the full day being overtime.
                    const bool last = p == 4 || shift->tsb[p + 1].isNullOrEmpty();
                    if (last && w.profile.spanEnd == Profile::SpanEnd::Punch &&
                        w.profile.attendance == Profile::Attendance::WorkedSpans)
                        e0 = std::max(e0, z + by);
                    c += std::max(0, std::min(z + by, e0) - std::max(a + by, s0));
                }
                most = std::max(most, c);
            }
            covered += most;
        }
        if (o.cc.count) covered += minutesOf(o.cc.time, w.profile).toLongLong();
        // An item that books no kind (外出) stands for the work of the time it covers.
        if (const std::optional<Registration> r = b.lookups.registration(b.staff.rylsh, day);
            r && !b.lookups.itemName(r->kqbm).contains(
                     QRegularExpression(QStringLiteral("加班|休|假|伤|停|旷|差"))))
            covered +=
                r->qsrq == r->zzrq
                    ? std::max(0, clockMinutes(r->zzsj.toString(), 4) - clockMinutes(r->qssj.toString(), 4))
                    : 1440;
        // The graces at either end of each period judged.
        const int periods = *o.skcs == 4 ? 2 : 1;
        const Decimal slack = Decimal(periods * (shift->zxsj.toInt() + shift->ztsj.toInt())) +
                              roundingOf(w.profile) + j.in.cdsj.value_or(Decimal()) +
                              j.in.ztsj.value_or(Decimal());
        expect(minutesOf(o.cqsj, w.profile) <= Decimal(covered) + slack, w, day,
               QStringLiteral("attendance beyond the %1 minutes punched").arg(covered), j);
    });
}
