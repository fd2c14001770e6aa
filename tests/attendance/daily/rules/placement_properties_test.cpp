// What must hold of one working day's punches placed once and booked from the day's account, in the
// summary of every daily window and in the fixed window's text import with its row form: generated
// Wednesdays on shifts of one, two or three periods, worked whole, with an extra swipe, never punched,
// partly punched beside a trip, leave or rest, with overtime included or on a 倒班 shift; each figure
// expected is worked out here from the generated day alone, within one rounding step.
#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/four_slot.h"
#include "attendance/daily/rules/punch_import.h"
#include "attendance/daily/rules/row_judgement.h"
#include "runtime/core/clock.h"
#include "rules_fixture.h"

#include <QDate>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <algorithm>
#include <sstream>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

// --- the run ---------------------------------------------------------------------------------------------

/// The ordinary run checks a bounded number of days from a fixed seed. PLACEMENT_PARAMS, read as
/// RapidCheck reads RC_PARAMS ("seed=... max_success=..."), chooses others: a failure's seed to reproduce
/// it, another seed or more days to search further.
rc::detail::TestParams runParams() {
    rc::detail::Configuration defaults;
    defaults.testParams.seed = 6506;
    defaults.testParams.maxSuccess = 200;
    const QByteArray given = qgetenv("PLACEMENT_PARAMS");
    if (given.isEmpty()) return defaults.testParams;
    return rc::detail::configFromString(given.toStdString(), defaults).testParams;
}

template <typename Property>
void checkPlacement(const char* name, Property property) {
    rc::detail::TestMetadata metadata;
    metadata.id = std::string("PlacementProperties/") + name;
    metadata.description = name;
    const rc::detail::TestResult result = rc::detail::checkTestable(property, metadata, runParams());
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream said;
        rc::detail::printResultMessage(result, said);
        FAIL() << said.str();
    }
}

#define PLACEMENT_PROP(Name)                                                              \
    void placementProperty_##Name();                                                      \
    TEST(PlacementProperties, Name) { checkPlacement(#Name, &placementProperty_##Name); } \
    void placementProperty_##Name()

// --- what a day is made of -----------------------------------------------------------------------------

/// The shift's periods: one of eight hours (and its included rest and overtime), a lunch break of an hour
/// or of two between two periods of four hours, three periods of two hours with two hours between, or one
/// of four hours over noon on a full day of eight (a part day, as a rest shift's may be).
enum class Layout { OnePeriod, Lunch, LongLunch, ThreeShort, PartDay };

struct GeneratedShift {
    Layout layout = Layout::OnePeriod;
    int start = 480;             // the first on-duty time, minutes
    int rest = 0, overtime = 0;  // included in a period of one: it lasts eight hours and these
    bool rotating = false;       // named 倒班
    bool restShift = false;      // named 休息班: a day off whatever the day
    int window = 60, late = 5, early = 5;
};

std::vector<std::pair<int, int>> periodsOf(const GeneratedShift& s) {
    const int a = s.start;
    switch (s.layout) {
        case Layout::OnePeriod:
            return {{a, a + 480 + s.rest + s.overtime}};
        case Layout::Lunch:
            return {{a, a + 240}, {a + 300, a + 540}};
        case Layout::LongLunch:
            return {{a, a + 240}, {a + 360, a + 600}};
        case Layout::ThreeShort:
            return {{a, a + 120}, {a + 240, a + 360}, {a + 480, a + 600}};
        case Layout::PartDay:
            return {{a + 120, a + 360}};
    }
    return {};
}
/// The shift's full day in minutes: its periods less the rest and overtime they include; a part day's is
/// eight hours.
int fullDayOf(const GeneratedShift& s) {
    if (s.layout == Layout::PartDay) return 480;
    int m = 0;
    for (const auto& [on, off] : periodsOf(s)) m += off - on;
    return m - s.rest - s.overtime;
}

/// Items a day may be registered with, each as an item of the installation names it.
const std::pair<const char*, const char*> kItems[] = {{"19", "出差"}, {"09", "事假"}, {"10", "病假"},
                                                      {"13", "补休"}, {"16", "停工"}, {"15", "工伤"}};

struct GeneratedRegistration {
    int item = 0;
    int from = 0, to = 0;  // minutes of the day
};

/// One Wednesday of staff member 000001: the shift, the mode, the punches (minutes of the day) and at most
/// one registration.
struct GeneratedDay {
    GeneratedShift shift;
    int week = 0;  // Wednesdays after 6 March 2024
    bool holiday = false;
    bool noPunching = false;
    std::vector<int> punches;
    std::optional<GeneratedRegistration> registration;
    QString what;  // what the generator made of the day, for a counterexample
};

/// A shift; with `included`, one of one period may include overtime or be a 倒班 shift, with `rotating`
/// it may be a 倒班 shift.
rc::Gen<GeneratedShift> genShift(bool included, bool rotating = false) {
    return rc::gen::exec([included, rotating] {
        GeneratedShift s;
        // Days of one period, which may include overtime or be 倒班 days, come more often where they may.
        s.layout = *rc::gen::weightedElement<Layout>({{included ? 3 : 1, Layout::OnePeriod},
                                                      {1, Layout::Lunch},
                                                      {1, Layout::LongLunch},
                                                      {1, Layout::ThreeShort}});
        s.start = *rc::gen::element(420, 480, 540);
        if (s.layout == Layout::OnePeriod) {
            if (included) {
                s.overtime = *rc::gen::element(0, 0, 60);
                s.rotating = *rc::gen::arbitrary<bool>();
            } else {
                s.rest = *rc::gen::element(0, 60);
                s.rotating = rotating && *rc::gen::arbitrary<bool>();
            }
        }
        s.window = *rc::gen::element(30, 60, 120);
        s.late = *rc::gen::element(0, 5, 10);
        s.early = *rc::gen::element(0, 5, 10);
        return s;
    });
}

/// The repeat reach of the imports: a punch this close to the one before is the same swipe again (ten
/// minutes, or the late grace).
int repeatReach(const GeneratedShift& s) { return std::max(10, s.late); }

/// The minutes a period's punch may lie before its start, or after its end, and still be nearest it: its
/// window, and less than half the break to the period before or after, less the repeat reach, so that the
/// break's two punches are never one swipe repeated.
int roomBefore(const GeneratedShift& s, int k) {
    const auto p = periodsOf(s);
    return k == 0 ? s.window : std::min(s.window, (p[k].first - p[k - 1].second - repeatReach(s)) / 2 - 1);
}
int roomAfter(const GeneratedShift& s, int k) {
    const auto p = periodsOf(s);
    return k + 1 == int(p.size())
               ? s.window
               : std::min(s.window, (p[k + 1].first - p[k].second - repeatReach(s)) / 2 - 1);
}

/// Each period punched on at or before its start and off at or after its end, at most `pastEnd` minutes
/// after it (and within its room); the last period's off-duty punch, with `stayLate`, up to four hours past
/// its end, beyond its window where the day is stayed late.
std::vector<int> workedWhole(const GeneratedShift& s, int pastEnd, bool stayLate = false) {
    std::vector<int> punches;
    const auto p = periodsOf(s);
    for (int k = 0; k < int(p.size()); ++k) {
        punches.push_back(p[k].first - *rc::gen::inRange(0, roomBefore(s, k) + 1));
        const bool last = k + 1 == int(p.size());
        const int latest = last && stayLate && *rc::gen::weightedElement<bool>({{3, false}, {1, true}})
                               ? 240
                               : std::min(pastEnd, roomAfter(s, k));
        punches.push_back(p[k].second + *rc::gen::inRange(0, latest + 1));
    }
    return punches;
}

QString clock(int minutes) {
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2:00").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}
QString hhmm(int minutes) { return clock(minutes).remove(u':').left(4); }

// --- the day built and summarised ------------------------------------------------------------------------

struct Built {
    QString described;  // the generated day in words
    MemoryLookups lookups;
    Staff staff;
    QString day;
    std::vector<Punch> punches;
};

QString describe(const GeneratedDay& g);

Built build(const GeneratedDay& g) {
    Built b;
    b.described = describe(g);
    const GeneratedShift& s = g.shift;
    const auto periods = periodsOf(s);
    Shift x;
    x.bcbh = QStringLiteral("01");
    x.bcmc = s.restShift           ? QStringLiteral("休息班")
             : s.rotating          ? QStringLiteral("倒班")
             : periods.size() == 1 ? QStringLiteral("白班")
                                   : QStringLiteral("两段班");
    x.bcdm = QStringLiteral("A");
    x.qqsj = fullDayOf(s);
    x.dkcs = 2 * int(periods.size());
    x.zdsj = s.window;
    x.zxsj = s.late;
    x.ztsj = s.early;
    x.jbsj = s.overtime;
    x.xxsj = s.rest;
    for (int p = 0; p < int(periods.size()); ++p) {
        x.tsb[p] = hhmm(periods[p].first);
        x.txb[p] = hhmm(periods[p].second);
    }
    b.lookups.addShift(x);
    b.staff.rylsh = QStringLiteral("000001");
    b.staff.ygbh = QStringLiteral("0001");
    b.staff.ygxm = QStringLiteral("张三");
    b.staff.ygkh = QStringLiteral("K0001");
    b.staff.gsbh = QStringLiteral("01");
    b.staff.bmbh = QStringLiteral("0101");
    test::putOnShift(b.lookups, b.staff, x, x.dkcs, g.noPunching);
    b.day = datetext::date(QDate(2024, 3, 6).addDays(7 * g.week));
    if (g.holiday) b.lookups.holidays.insert(b.day.mid(4, 4), QStringLiteral("节日"));
    if (g.registration) {
        const auto& [code, name] = kItems[g.registration->item];
        b.lookups.items.insert(QString::fromLatin1(code), QString::fromUtf8(name));
        b.lookups.addRegistration(b.staff.rylsh,
                                  {QString::fromLatin1(code), b.day, clock(g.registration->from), b.day,
                                   clock(g.registration->to)});
    }
    std::vector<int> minutes = g.punches;
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    for (int m : minutes) {
        b.punches.push_back(test::punchOf(b.staff, b.day, clock(m)));
    }
    return b;
}

QString describe(const GeneratedDay& g) {
    QStringList periods;
    for (const auto& [on, off] : periodsOf(g.shift)) periods << hhmm(on) + u'-' + hhmm(off);
    QStringList punched;
    std::vector<int> sorted = g.punches;
    std::sort(sorted.begin(), sorted.end());
    for (int m : sorted) punched << clock(m).left(5);
    QString out =
        QStringLiteral("shift %1%2 full %3 window %4 late %5 early %6 rest %7 overtime %8; %9 %10: %11")
            .arg(periods.join(u' '), g.shift.rotating    ? QStringLiteral(" 倒班")
                                     : g.shift.restShift ? QStringLiteral(" 休息班")
                                                         : QString())
            .arg(fullDayOf(g.shift))
            .arg(g.shift.window)
            .arg(g.shift.late)
            .arg(g.shift.early)
            .arg(g.shift.rest)
            .arg(g.shift.overtime)
            .arg(datetext::date(QDate(2024, 3, 6).addDays(7 * g.week)) +
                     (g.holiday ? QStringLiteral(" (holiday)") : QString()),
                 g.noPunching ? QStringLiteral("不刷卡") : QStringLiteral("上下班"),
                 punched.isEmpty() ? QStringLiteral("no punch") : punched.join(u' '));
    if (g.registration)
        out += QStringLiteral("; %1 %2-%3")
                   .arg(QString::fromUtf8(kItems[g.registration->item].second),
                        clock(g.registration->from).left(5), clock(g.registration->to).left(5));
    if (!g.what.isEmpty()) out += QStringLiteral(" (%1)").arg(g.what);
    return out;
}

/// A daily window as it places a day's punches and books the day: its import's rule and its judgement's
/// profile, paired as each window pairs them; the fixed window's text import, which places into four slots,
/// is booked as its row form books a row it is handed.
struct Window {
    const char* name;
    const ImportRule& rule;
    const Profile& profile;
    bool textImport = false;
    /// The slots of its rows.
    int slotCount() const { return textImport ? 4 : 10; }
    /// Whether it places the days of a shift of so many periods: the text import's four slots hold two;
    /// a shift of three is summarised.
    bool places(const GeneratedShift& s) const { return !textImport || periodsOf(s).size() <= 2; }
};

const std::vector<Window>& windows() {
    static const std::vector<Window> w{
        {"考勤日报表维护 (RS_KQBB 1)", imports::kqrb(), profiles::kqjg()},
        {"考勤日报表维护 (RS_KQBB 0)", imports::kqrb(), profiles::kqjgXk()},
        {"考勤日报表维护(二)", imports::kqrb2(), profiles::kqrb2()},
        {"考勤日报表维护(三)", imports::kqrb3(), profiles::kqrb3()},
        {"日报表维护(固定表)", imports::kqrb1(), profiles::kqrb1()},
        {"日报表维护(固定表) 文本导入", imports::fixedDay(), profiles::kqrb1(), true},
    };
    return w;
}

const ImportRun kRun{"20241231", "10:00:00", "王五"};

DayInput inputOf(const DailyRow& r) {
    return dayInputOf([&](const QString& c) { return r[int(dailyColumns().indexOf(c))]; });
}

/// The rows a window's summary (or text import) leaves of the day, each judged and written back, and the
/// judgement of the day's own row.
struct Summary {
    QString day;  // the generated day in words
    std::vector<DailyRow> rows;
    DayInput in;
    DayOutput out;
    bool judged = false;
};

Summary summarise(const Built& b, const Window& w) {
    PunchImport import(b.lookups, kRun, w.rule);
    import.seed(b.staff, b.day);
    for (const Punch& p : b.punches) {
        if (!w.textImport) {
            import.place(p);
            continue;
        }
        Punch line;  // a text file's line: card, day and time
        line.rylsh = p.rylsh;
        line.skrq = p.skrq;
        line.sksj = p.sksj;
        import.place(line);
    }
    Summary s;
    s.day = b.described;
    for (DailyRow r : import.rows()) {
        if (w.textImport) judgeImportedRow(profiles::kqrb1(), r.v, b.lookups);
        const DayInput in = inputOf(r);
        const DayOutput out = judgeDay(w.profile, in, b.lookups);
        for (const auto& [column, value] : judgedCells(out)) r[int(dailyColumns().indexOf(column))] = value;
        if (r.str(col::kqrq) == b.day) {
            s.in = in;
            s.out = out;
            s.judged = true;
        }
        s.rows.push_back(r);
    }
    return s;
}

// --- what is checked ---------------------------------------------------------------------------------------

/// A judged figure in minutes.
Decimal minutesOf(const Decimal& v, const Profile& p) {
    return p.unit == Profile::Unit::Minutes ? v : v * Decimal(60);
}
/// One rounding step of a window's figures, in minutes: a half hour where it books hours, else a minute.
Decimal stepOf(const Profile& p) { return Decimal(p.unit == Profile::Unit::Minutes ? 1 : 30); }
/// The full day in minutes as the window reads the shift's: in whole hours where it counts them so.
Decimal fullDayIn(const Profile& p, int minutes) {
    if (p.unit == Profile::Unit::Minutes) return Decimal(minutes);
    if (p.wholeHoursFullDay) return Decimal(minutes / 60 * 60);
    return (Decimal(minutes) / Decimal(60)).rounded(1) * Decimal(60);
}

/// The figures a day is booked: attendance, the late and early counts and minutes, and every kind.
QString figuresOf(const DayOutput& o) {
    QStringList parts{QStringLiteral("cqsj=%1").arg(o.cqsj.normalized().toString()),
                      QStringLiteral("cd=%1/%2")
                          .arg(o.cd.value_or(0))
                          .arg(o.cdsj.value_or(Decimal()).normalized().toString()),
                      QStringLiteral("zt=%1/%2")
                          .arg(o.zt.value_or(0))
                          .arg(o.ztsj.value_or(Decimal()).normalized().toString())};
    const std::pair<const char*, const DayKind*> kinds[] = {{"jb", &o.jb}, {"qj", &o.qj}, {"kg", &o.kg},
                                                            {"gs", &o.gs}, {"xx", &o.xx}, {"tg", &o.tg},
                                                            {"cc", &o.cc}};
    for (const auto& [name, k] : kinds)
        if (k->count || !k->time.isZero() || !k->word.isEmpty())
            parts << QStringLiteral("%1=%2/%3/%4")
                         .arg(name)
                         .arg(k->count)
                         .arg(k->time.normalized().toString(), k->word);
    return parts.join(u' ');
}

QString figuresText(const DayOutput& o) {
    QStringList held;
    for (int i = 0; i < 6; ++i)
        if (o.kqsj[i] && !o.kqsj[i]->isEmpty())
            held << QStringLiteral("%1:%2 %3")
                        .arg(i + 1)
                        .arg(o.kqsj[i]->left(5), o.kqjg[i].value_or(QString()));
    return figuresOf(o) + QStringLiteral(" [") + held.join(QStringLiteral(", ")) + u']';
}

/// A failure names the window and what the day was booked.
void expect(bool holds, const Window& w, const Summary& s, const QString& what) {
    if (holds) return;
    RC_FAIL(QStringLiteral("%1: %2\n  day: %3\n  booked: %4")
                .arg(QString::fromUtf8(w.name), what, s.day, figuresText(s.out))
                .toStdString());
}

/// The figures of a working day attended whole: the full day, nothing late, early, absent, on leave,
/// resting, stopped, injured or away; where `noOvertime`, no overtime either.
void expectFullDay(const Window& w, const Summary& s, int fullDay, bool noOvertime) {
    expect(s.judged, w, s, QStringLiteral("no row of the day"));
    const DayOutput& o = s.out;
    const Profile& p = w.profile;
    const Decimal full = fullDayIn(p, fullDay);
    expect((minutesOf(o.cqsj, p) - full).abs() <= stepOf(p), w, s,
           QStringLiteral("attendance of %1 minutes on a full day of %2")
               .arg(minutesOf(o.cqsj, p).toString(), full.toString()));
    expect(o.cd.value_or(0) == 0 && o.cdsj.value_or(Decimal()).isZero(), w, s, QStringLiteral("late"));
    expect(o.zt.value_or(0) == 0 && o.ztsj.value_or(Decimal()).isZero(), w, s, QStringLiteral("early"));
    for (const auto& [name, k] :
         {std::pair{"absence", &o.kg}, std::pair{"leave", &o.qj}, std::pair{"rest", &o.xx},
          std::pair{"stoppage", &o.tg}, std::pair{"injury", &o.gs}, std::pair{"a trip", &o.cc}})
        expect(k->count == 0 && k->time.isZero(), w, s,
               QStringLiteral("%1 booked").arg(QString::fromLatin1(name)));
    if (noOvertime) expect(o.jb.time.isZero(), w, s, QStringLiteral("overtime booked"));
}

}  // namespace

// --- the properties ----------------------------------------------------------------------------------------

/// A working day of every period punched on at or before its start and off at most five minutes after its
/// end, with one extra punch: anywhere between a period's on-duty and off-duty punch further from both than
/// the repeat reach (ten minutes, or the late grace); or a second arrival before the period's start within
/// its punch window (after the period before was left); or a second leaving after the off-duty punch within
/// the window and less than 20 minutes past the end, where no window books overtime after work. Whichever
/// punch opens or closes the period, the day is the full day, nothing late, early, absent or overtime, in
/// every window.
PLACEMENT_PROP(AnExtraPunchInsideAWorkedDayOrASecondArrivalOrLeavingWithinItsWindowChangesNoFigure) {
    GeneratedDay g;
    g.shift = *genShift(false);
    g.week = *rc::gen::inRange(0, 40);
    g.punches = workedWhole(g.shift, 5);
    const auto periods = periodsOf(g.shift);
    const int k = *rc::gen::inRange(0, int(periods.size()));
    const int on = g.punches[2 * k], off = g.punches[2 * k + 1];
    const int reach = std::max({10, g.shift.late, g.shift.early}) + 1;
    const auto [start, end] = periods[k];
    int extra = 0;
    switch (*rc::gen::inRange(0, 3)) {
        case 0:
            extra = *rc::gen::inRange(on + reach, off - reach);
            g.what = QStringLiteral("inside period %1").arg(k + 1);
            break;
        case 1: {
            const int earliest = std::max(start - g.shift.window, k > 0 ? g.punches[2 * k - 1] + 1 : 0);
            extra = *rc::gen::inRange(earliest, start + 1);
            g.what = QStringLiteral("a second arrival of period %1").arg(k + 1);
            break;
        }
        default: {
            int latest = std::min(end + 19, end + g.shift.window);
            if (k + 1 < int(periods.size())) latest = std::min(latest, g.punches[2 * k + 2] - 1);
            extra = *rc::gen::inRange(off + 1, latest + 1);
            g.what = QStringLiteral("a second leaving of period %1").arg(k + 1);
        }
    }
    RC_PRE(std::find(g.punches.begin(), g.punches.end(), extra) == g.punches.end());
    g.punches.push_back(extra);
    const Built b = build(g);
    for (const Window& w : windows())
        if (w.places(g.shift)) expectFullDay(w, summarise(b, w), fullDayOf(g.shift), true);
}

/// A working day of every period punched on before its start (within its window, and nearer it than the
/// period before's end) and off after its end (likewise; the last period's up to four hours later, its
/// overtime after work): the full day in each window's unit, within one rounding step, nothing late, early
/// or absent, nothing else booked in its place.
PLACEMENT_PROP(ADayWorkedFromBeforeEachPeriodsStartToAfterItsEndIsTheFullDayNothingAbsent) {
    GeneratedDay g;
    g.shift = *genShift(false);
    g.week = *rc::gen::inRange(0, 40);
    g.punches = workedWhole(g.shift, 120, true);
    const Built b = build(g);
    for (const Window& w : windows())
        if (w.places(g.shift)) expectFullDay(w, summarise(b, w), fullDayOf(g.shift), false);
}

/// A staff member who never punches (不刷卡), on a shift of one, two or three periods and with or without
/// the rest it includes: the working day is the full day in every window, nothing absent.
PLACEMENT_PROP(ANoPunchingDayIsTheFullDayOnAShiftOfAnyNumberOfPeriods) {
    GeneratedDay g;
    g.shift = *genShift(false);
    g.week = *rc::gen::inRange(0, 40);
    g.noPunching = true;
    const Built b = build(g);
    for (const Window& w : windows())
        if (w.places(g.shift)) expectFullDay(w, summarise(b, w), fullDayOf(g.shift), false);
}

namespace {

/// What each window's kinds of a working day add up to, in minutes, and the kinds beside the attendance.
/// 考勤日报表维护, under either setting, counts a trip's minutes as attended time beside its 出差 hours (the
/// trip is in the attendance, not added again); the half hours it takes off for late and early minutes are
/// hours short, booked as absence. (二), (三) and the fixed window book the attendance as the full day less
/// the other kinds, the trip among them, and (二) and (三) take a half hour off it for every started half
/// hour late and early (in whole minutes in (二)) within the punch window of each late or early punch, the
/// minutes beyond it missed and booked as absence; the fixed window takes nothing off.
/// Read from the day's totals, the late (early) minutes lie between all in one punch and spread over all of
/// them: the half hours taken off lie between `deduction` and `mostDeduction`.
/// No kind is above the full day: a trip booked at the full day may have had its minutes outside the
/// periods cut first, so that `kindsAtMost` holds it whole.
struct Booked {
    Decimal attended, kinds, deduction, mostDeduction;
    Decimal attendedAtMost;  // the attendance as booked, with what a trip outside the periods may add
    Decimal kindsAtMost;
};
Booked bookedOf(const Profile& p, const DayOutput& o, int window, const Decimal& tripOutside,
                const Decimal& full) {
    Booked b;
    // A trip's minutes outside the periods (a break among them) stand beside the day: neither its kinds
    // nor, under 考勤日报表维护, its attendance hold them in the day's place.
    const Decimal beside = std::min(tripOutside, minutesOf(o.cc.time, p));
    b.attended = b.attendedAtMost = minutesOf(o.cqsj, p);
    if (p.attendance != Profile::Attendance::FullDayLessOthers)
        b.attended = std::max(Decimal(), b.attended - beside);
    Decimal kinds = o.qj.time + o.kg.time + o.xx.time + o.tg.time + o.gs.time;
    b.kinds = minutesOf(kinds, p);
    b.kindsAtMost = b.kinds;
    if (p.attendance == Profile::Attendance::FullDayLessOthers) {
        b.kinds += std::max(Decimal(), minutesOf(o.cc.time, p) - beside);
        b.kindsAtMost += minutesOf(o.cc.time, p) >= full - stepOf(p)
                             ? minutesOf(o.cc.time, p)
                             : std::max(Decimal(), minutesOf(o.cc.time, p) - beside);
    }
    if (p.attendance == Profile::Attendance::FullDayLessOthers && p.deduction == Profile::Deduction::Always) {
        auto halves = [&](const std::optional<Decimal>& m, const std::optional<long long>& count, bool most) {
            Decimal v = m ? (p.wholeLateMinutes ? m->truncated(0) : *m) : Decimal();
            if (window > 0 && count && *count > 0) v = std::min(v, Decimal(window * (most ? *count : 1)));
            return v.isNegative() ? Decimal() : (v / Decimal(30)).ceiling();
        };
        b.deduction = (halves(o.cdsj, o.cd, false) + halves(o.ztsj, o.zt, false)) * Decimal(30);
        b.mostDeduction = (halves(o.cdsj, o.cd, true) + halves(o.ztsj, o.zt, true)) * Decimal(30);
    }
    return b;
}

}  // namespace

/// A working Wednesday on a shift of one to three periods (one of them with an hour of overtime included,
/// or a 倒班 shift), each period worked (late or early by up to 45 minutes), missed, or punched on or off
/// only, beside at most one registration of 出差, 事假, 病假, 补休, 停工 or 工伤 over the whole day, over a
/// period left unpunched, or over the start of the day with the on-duty punch where it ends. In every window,
/// by its rule (bookedOf), the kinds beside the attendance are at most the full day, and the attendance, the
/// kinds and the half hours taken off make the full day within one rounding step (the attendance 0 where the
/// kinds and those half hours leave nothing). Two rules of the windows' own make a day add up to no more than
/// the full day: a 倒班 day whose first period has neither punch is off duty, and under the setting "1" a
/// shift that includes overtime books no hours short beside it.
PLACEMENT_PROP(OnAWorkingDayTheKindsAddUpToTheFullDayByEachWindowsRule) {
    GeneratedDay g;
    g.shift = *genShift(true);
    g.week = *rc::gen::inRange(0, 40);
    const auto periods = periodsOf(g.shift);
    enum Fate { Worked, Missed, OnOnly, OffOnly };
    std::vector<Fate> fates;
    for (std::size_t k = 0; k < periods.size(); ++k)
        fates.push_back(
            *rc::gen::weightedElement<Fate>({{5, Worked}, {1, Missed}, {1, OnOnly}, {1, OffOnly}}));
    // None, the whole day, a period, the start of the day; a trip more often than the others.
    const int cover = *rc::gen::weightedElement<int>({{2, 0}, {1, 1}, {1, 2}, {2, 3}});
    if (cover > 0) {
        GeneratedRegistration r;
        r.item = *rc::gen::weightedOneOf<int>(
            {{3, rc::gen::just(0)}, {5, rc::gen::inRange(1, int(std::size(kItems)))}});
        if (cover == 1) {
            r.from = periods.front().first;
            r.to = periods.back().second;
            for (Fate& f : fates) f = Missed;
        } else if (cover == 2) {
            const int k = *rc::gen::inRange(0, int(periods.size()));
            r.from = periods[k].first;
            r.to = periods[k].second;
            fates[k] = Missed;
        } else {
            r.from = periods.front().first;
            r.to = r.from + 60 * *rc::gen::inRange(1, (periods.front().second - r.from) / 60);
        }
        g.registration = r;
    }
    QStringList fateWords;
    for (int k = 0; k < int(periods.size()); ++k) {
        const auto [start, end] = periods[k];
        int on = start + *rc::gen::inRange(-std::min(20, roomBefore(g.shift, k)),
                                           std::min(45, g.shift.window - 1) + 1);
        const int off = end - *rc::gen::inRange(-std::min(20, roomAfter(g.shift, k)),
                                                std::min(45, g.shift.window - 1) + 1);
        if (k == 0 && cover == 3) on = g.registration->to + *rc::gen::inRange(-5, 6);
        if (fates[k] == Worked || fates[k] == OnOnly) g.punches.push_back(on);
        if (fates[k] == Worked || fates[k] == OffOnly) g.punches.push_back(off);
        fateWords << QStringList{"worked", "missed", "on only", "off only"}[fates[k]];
    }
    g.what = fateWords.join(QStringLiteral(", "));
    const Built b = build(g);
    for (const Window& w : windows()) {
        if (!w.places(g.shift)) continue;
        const Summary s = summarise(b, w);
        expect(s.judged, w, s, QStringLiteral("no row of the day"));
        const Profile& p = w.profile;
        const Decimal full = fullDayIn(p, fullDayOf(g.shift)), step = stepOf(p);
        // The trip's minutes outside the periods, as its window books them: the hours of all its minutes
        // less those of its minutes within the periods.
        Decimal outside;
        if (g.registration && g.registration->item == 0) {
            const int from = g.registration->from, to = g.registration->to;
            int within = 0;
            for (const auto& [on, off] : periods)
                within += std::max(0, std::min(to, off) - std::max(from, on));
            auto thirds = [](int m) { return m / 60 * 60 + (m % 60 >= 40 ? 60 : m % 60 >= 20 ? 30 : 0); };
            outside = p.unit == Profile::Unit::Minutes ? Decimal(to - from - within)
                                                       : Decimal(thirds(to - from) - thirds(within));
        }
        const Booked booked = bookedOf(p, s.out, g.shift.window, outside, full);
        expect(booked.kinds <= full + step, w, s,
               QStringLiteral("kinds of %1 minutes beyond a full day of %2")
                   .arg(booked.kinds.toString(), full.toString()));
        const Decimal total = booked.attended + booked.kinds + booked.deduction;
        // A 倒班 day whose first period has neither punch is off duty in every window, whatever the day: its
        // rest, or an item on it booked as on a day off, is no more than the full day.
        if (g.shift.rotating && fates.front() == Missed) {
            expect(total <= full + step, w, s,
                   QStringLiteral("%1 minutes booked of a 倒班 day off duty of %2")
                       .arg(total.toString(), full.toString()));
            continue;
        }
        if (p.attendance == Profile::Attendance::FullDayLessOthers &&
            booked.kinds + booked.deduction > full) {
            expect(booked.attended.isZero(), w, s,
                   QStringLiteral("attendance beside kinds that fill the day"));
            continue;
        }
        // The included overtime of a shift that is no 倒班 lies inside its full day, all of which is due.
        const Decimal due = full;
        const Decimal most = booked.attendedAtMost + booked.kindsAtMost + booked.mostDeduction;
        expect(total <= full + step && most >= due - step, w, s,
               QStringLiteral("attendance %1, kinds %2 and %3 taken off make %4 minutes of a day due %5")
                   .arg(booked.attended.toString(), booked.kinds.toString(), booked.deduction.toString(),
                        total.toString(), due.toString()));
    }
}

/// A working day (of a 倒班 shift too) with punches near some of the shift's times (within the punch
/// window) and a few anywhere between 05:00 and 23:00, up to eight: in every window each punch is in at most
/// one slot of the rows the summary leaves, and a punch in none is a stray the row had no room for: every
/// slot after the periods' slots is taken.
PLACEMENT_PROP(EachPunchOfTheDayIsInExactlyOneSlotOfOneRowOrAStrayTheRowHasNoRoomFor) {
    GeneratedDay g;
    g.shift = *genShift(false, true);
    g.week = *rc::gen::inRange(0, 40);
    const auto periods = periodsOf(g.shift);
    for (const auto& [on, off] : periods)
        for (int t : {on, off})
            if (*rc::gen::weightedElement<bool>({{3, true}, {1, false}}))
                g.punches.push_back(t + *rc::gen::inRange(-g.shift.window + 1, g.shift.window));
    const int anywhere = *rc::gen::inRange(0, 4);
    for (int i = 0; i < anywhere; ++i) g.punches.push_back(*rc::gen::inRange(300, 1380));
    std::sort(g.punches.begin(), g.punches.end());
    g.punches.erase(std::unique(g.punches.begin(), g.punches.end()), g.punches.end());
    if (g.punches.size() > 8) g.punches.resize(8);
    const Built b = build(g);
    const int periodSlots = 2 * int(periods.size());
    for (const Window& w : windows()) {
        if (!w.places(g.shift)) continue;
        const Summary s = summarise(b, w);
        for (const Punch& p : b.punches) {
            int held = 0;
            const DailyRow* own = nullptr;
            for (const DailyRow& r : s.rows) {
                if (r.str(col::kqrq) == p.skrq) own = &r;
                for (int n = 1; n <= w.slotCount(); ++n) held += r.str(col::time(n)) == p.sksj;
            }
            expect(held <= 1, w, s, QStringLiteral("%1 in %2 slots").arg(p.sksj.left(5)).arg(held));
            if (held == 1) continue;
            bool room = false;
            for (int n = periodSlots + 1; own && n <= w.slotCount(); ++n)
                room = room || own->str(col::time(n)).isEmpty();
            expect(!room, w, s,
                   QStringLiteral("%1 in no slot, though the row has room after its periods")
                       .arg(p.sksj.left(5)));
        }
    }
}

/// A working Wednesday of every period punched on at or before its start and off at its end or within five
/// minutes after it, then a pair of punches after the last off-duty punch: out at least the repeat reach,
/// up to three hours, and back as long, before 23:30. In every window the pair adds at most its own length
/// of overtime, within one rounding step, never the time out before it.
PLACEMENT_PROP(APairAddedAfterADayWorkedOnTimeAddsAtMostItsLengthOfOvertimeNeverTheTimeOut) {
    GeneratedDay g;
    g.shift = *genShift(false);
    g.week = *rc::gen::inRange(0, 40);
    g.punches = workedWhole(g.shift, 5);
    const int reach = std::max({10, g.shift.late, g.shift.early}) + 1;
    const int back = g.punches.back() + *rc::gen::inRange(reach, 181);
    const int leave = back + *rc::gen::inRange(reach, 181);
    RC_PRE(leave < 1410);
    GeneratedDay paired = g;
    paired.punches.push_back(back);
    paired.punches.push_back(leave);
    paired.what = QStringLiteral("out at %1, back for %2 minutes")
                      .arg(clock(g.punches.back()).left(5))
                      .arg(leave - back);
    const Built before = build(g), after = build(paired);
    for (const Window& w : windows()) {
        if (!w.places(g.shift)) continue;
        const Summary once = summarise(before, w), twice = summarise(after, w);
        expect(once.judged && twice.judged, w, twice, QStringLiteral("no row of the day"));
        const Profile& p = w.profile;
        const Decimal added = minutesOf(twice.out.jb.time, p) - minutesOf(once.out.jb.time, p);
        expect(added <= Decimal(leave - back) + stepOf(p), w, twice,
               QStringLiteral("%1 minutes of overtime added by a pair of %2 after %3 out (before it: %4)")
                   .arg(added.toString())
                   .arg(leave - back)
                   .arg(back - g.punches.back())
                   .arg(figuresOf(once.out)));
    }
}

/// A Wednesday, worked or a holiday, on a shift of one period with 30, 60 or 90 minutes of rest included
/// from noon: punched on before 10:30 and off at one o'clock or later, after the rest and the repeat reach,
/// and the same day with the rest's start and end swiped as well. In every window both are booked the same
/// figures.
PLACEMENT_PROP(ADayWorkedOverTheRestItsShiftIncludesIsBookedAsTheSameDayWithThatRestSwiped) {
    GeneratedDay g;
    g.shift = *genShift(false);
    g.shift.layout = Layout::OnePeriod;
    g.shift.rest = *rc::gen::element(30, 60, 90);
    g.week = *rc::gen::inRange(0, 40);
    g.holiday = *rc::gen::arbitrary<bool>();
    const auto [start, end] = periodsOf(g.shift).front();
    const int noon = 720, reach = std::max({10, g.shift.late, g.shift.early}) + 1;
    const int on = start + *rc::gen::inRange(-std::min(30, g.shift.window), std::min(90, 630 - start) + 1);
    const int off = *rc::gen::inRange(std::max(780, noon + g.shift.rest + reach), end + 61);
    g.punches = {on, off};
    GeneratedDay swiped = g;
    swiped.punches = {on, noon, noon + g.shift.rest, off};
    swiped.what = QStringLiteral("the rest swiped");
    const Built worked = build(g), withRest = build(swiped);
    for (const Window& w : windows()) {
        const Summary once = summarise(worked, w), twice = summarise(withRest, w);
        expect(once.judged && twice.judged, w, twice, QStringLiteral("no row of the day"));
        expect(figuresOf(once.out) == figuresOf(twice.out), w, twice,
               QStringLiteral("worked over the rest: %1").arg(figuresText(once.out)));
    }
}

/// A Wednesday that is a holiday, or of a rest shift (休息班), on a shift of one to three periods or of a
/// part day over noon, nobody punched; and the same day with one punch anywhere from 05:00 to 23:00,
/// which works no pair. In every window both are booked the same figures.
PLACEMENT_PROP(OnADayOffAPunchThatWorksNoPairChangesNoFigure) {
    GeneratedDay g;
    g.shift = *genShift(false);
    if (*rc::gen::weightedElement<bool>({{2, false}, {1, true}})) g.shift.layout = Layout::PartDay;
    g.shift.restShift = *rc::gen::arbitrary<bool>();
    g.holiday = !g.shift.restShift || *rc::gen::arbitrary<bool>();
    g.week = *rc::gen::inRange(0, 40);
    GeneratedDay punched = g;
    punched.punches = {*rc::gen::inRange(300, 1381)};
    const Built none = build(g), one = build(punched);
    for (const Window& w : windows()) {
        if (!w.places(g.shift)) continue;
        const Summary once = summarise(none, w), twice = summarise(one, w);
        expect(once.judged && twice.judged, w, twice, QStringLiteral("no row of the day"));
        expect(figuresOf(once.out) == figuresOf(twice.out), w, twice,
               QStringLiteral("nobody punched: %1").arg(figuresText(once.out)));
    }
}
