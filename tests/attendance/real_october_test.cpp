// A salon's October 2026 summarised from the menu items of the four daily windows and both monthly
// summaries, then read by the pay run: a split shift of three periods beside a roster of early, late and
// night shifts, each figure worked out by hand from the day's account (every scheduled minute booked
// once: worked, late, missed, on leave or at rest; overtime only off the periods).
#include "salon_fixture.h"

#include <QDate>

using namespace pelmo;

namespace {

/// October 2026: Thursday the 1st; 国庆节 from the 1st to the 7th; 22 days from Monday to Friday.
/// - 张三 (0001) on 三段班, 09:00-11:00 / 13:00-15:00 / 17:00-19:00, 打卡次数 6, a full day of 360 minutes,
///   no schedule: every working day punched 08:58, 11:01, 12:58, 15:01, 16:58, 19:01 but the 9th (the
///   middle period not punched), the 12th (the middle period begun 13:20) and the 21st (the evening's
///   close forgotten); 事假 from 09:00 on the 15th to 19:00 on the 20th, across a weekend.
/// - 李四 (0002) on a roster of 早班 07:00-15:00, 晚班 15:00-23:00, 夜班 23:00-07:00 and rest days (休息),
///   each 8 hours: early on the holidays the 1st (worked 07:00-15:00) and the 5th to 7th, late on the 2nd
///   (worked 15:00-23:00); 年休 from the 6th to the 12th across two holidays and a rest weekend; 补休 on
///   the 13th and 14th; early on the 15th and 16th, late from the 19th to the 23rd (出差 on the 22nd), in
///   at 06:58 or 14:58 and out at 15:02 or 23:02; nights from the 26th to the 30th, in at 22:58 and out
///   at 07:02 the morning after, the 30th's on the rest Saturday the 31st.
class RealOctoberTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec(
            "INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假'), ('13', '补休'), ('14', '年休'), "
            "('19', '出差')");
        for (int d = 1; d <= 7; ++d)
            exec("INSERT INTO kq_jjrq (rq, mc) VALUES (?, '国庆节')", {QStringLiteral("100%1").arg(d)});
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2, "
            "tsb3, txb3) VALUES ('01', '三段班', 'S', 360, 6, 60, 5, 5, '0900', '1100', '1300', '1500', "
            "'1700', '1900')");
        shift("02", "早班", "E", {"0700", "1500"}, 2, 60, 5, 480);
        shift("03", "晚班", "L", {"1500", "2300"}, 2, 60, 5, 480);
        shift("04", "夜班", "N", {"2300", "0700"}, 2, 60, 5, 480);
        shift("09", "休息", "R", {"0800", "1700"}, 2, 60, 5, 480);
        member("000001", "0001", "张三", "K0001", "01", 6);
        member("000002", "0002", "李四", "K0002", "02", 2);

        // 李四's roster, in the year's schedule and the fixed one.
        const QString roster = "ELRREEEEERREEEEERRLLLLLRRNNNNNR";
        ASSERT_EQ(roster.size(), 31);
        QStringList cells;
        Values codes{"000002", "202610"};
        for (int d = 1; d <= 31; ++d) {
            cells << QStringLiteral("rq%1").arg(d, 2, 10, QChar(u'0'));
            codes << QString(roster[d - 1]);
        }
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2026));
        for (const char* t : {"kq_pb2026", "kq_kqpbb"})
            exec(QStringLiteral("INSERT INTO %1 (rylsh, kqyf, %2) VALUES (%3)")
                     .arg(QString::fromLatin1(t), cells.join(u", "),
                          QStringList(33, QStringLiteral("?")).join(u", ")),
                 codes);
        leftOut = leftOutOf("2026年10月", "张三(0001)");

        registration("000001", "09", "20261015", "09:00:00", "20261020", "19:00:00");
        registration("000002", "14", "20261006", "07:00:00", "20261012", "15:00:00");
        registration("000002", "13", "20261013", "07:00:00", "20261014", "15:00:00");
        registration("000002", "19", "20261022", "15:00:00", "20261022", "23:00:00");

        for (QDate date(2026, 10, 1); date.month() == 10; date = date.addDays(1)) {
            const QString day = date.toString("yyyyMMdd");
            const int d = date.day();
            const bool working = date.dayOfWeek() <= 5 && d > 7;
            // 张三
            if (d == 9)
                punches("000001", day, {"08:58:00", "11:01:00", "16:58:00", "19:01:00"});
            else if (d == 12)
                punches("000001", day,
                        {"08:58:00", "11:01:00", "13:20:00", "15:01:00", "16:58:00", "19:01:00"});
            else if (d == 21)
                punches("000001", day, {"08:58:00", "11:01:00", "12:58:00", "15:01:00", "16:58:00"});
            else if (working && (d < 15 || d > 20))
                punches("000001", day,
                        {"08:58:00", "11:01:00", "12:58:00", "15:01:00", "16:58:00", "19:01:00"});
            // 李四
            const QChar code = roster[d - 1];
            if (d == 1)
                punches("000002", day, {"07:00:00", "15:00:00"});
            else if (d == 2)
                punches("000002", day, {"15:00:00", "23:00:00"});
            else if (d >= 15 && code == u'E')
                punches("000002", day, {"06:58:00", "15:02:00"});
            else if (code == u'L' && d > 2 && d != 22)
                punches("000002", day, {"14:58:00", "23:02:00"});
            if (code == u'N') punches("000002", day, {"22:58:00"});
            if (d >= 27 && d <= 31) punches("000002", day, {"07:02:00"});
        }
    }

    /// The month summarised from the summary button of the daily window opened from its menu item.
    void summariseOctober(const char* item, const char* cls) {
        ASSERT_TRUE(summarisePeriod(item, cls, "2026.10.01", "2026.10.31"));
        closeWindow(cls);
    }
    /// The figures of a daily row: attendance, late, early, leave, absence, rest, overtime and trip.
    static constexpr const char* kFigures =
        "cqsj, cd, cdsj, zt, ztsj, qjsj, qjlx, kg, kgsj, kglx, xx, xxsj, xxlx, jb, jbsj, jblx, cc, ccsj";
    /// Those of a monthly row of the yearly tables.
    static constexpr const char* kMonth =
        "bycq, z5, cd, cdsj, jb, jbsj, tsjb, tsjbsj, jrjb, jrjbsj, sj, sjsj, kg, kgsj, nx, nxsj, bx, bxsj, "
        "cc, ccsj, hj, qt, wskcs";
    /// Those of the fixed table, its leave, absence, rest and trip hours in their count columns.
    static constexpr const char* kFixedMonth =
        "bycq, z5, cd, cdsj, jb, jbsj, tsjb, tsjbsj, jrjb, jrjbsj, sj, kg, nx, bx, cc, hj, qt, wskcs";

    /// The pay run of October from 计算工资 (its menu item), with the attendance items 出勤时数 (bycq),
    /// 加班时数 (jbsj), 节日加班 (tsjbsj), 旷工时数 (kgsj), 迟到分钟 (cdsj) and 出差时数 (ccsj) as g01..g06.
    void runPay() {
        const char* const items[][3] = {{"0001", "出勤时数", "bycq"},   {"0002", "加班时数", "jbsj"},
                                        {"0003", "节日加班", "tsjbsj"}, {"0004", "旷工时数", "kgsj"},
                                        {"0005", "迟到分钟", "cdsj"},   {"0006", "出差时数", "ccsj"}};
        for (const auto& [jybh, jymc, column] : items)
            exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', ?, ?, ?)",
                 {jybh, jymc, column});
        const QString said = payFromMenu("2026.10").join(u'\n');
        EXPECT_TRUE(said.contains("2026年10月 的工资表已经计算完毕!!!")) << said.toStdString();
    }
    std::string pay(const char* rylsh) {
        Values r;
        if (session->sqlca.selectInto(
                "SELECT g01, g02, g03, g04, g05, g06 FROM cw_gz2026 WHERE ny = '202610' "
                "AND rylsh = ?",
                {rylsh}, r) != 0)
            return "none";
        return test::figuresOf(r).toStdString();
    }
};

/// The tests of a fault not mended yet are skipped with the fault named, unless PELMO_PENDING is set (to
/// see them fail, or pass once the fault is mended and the reason is taken out).
#define SKIP_WHILE_PENDING(reason) \
    if (*(reason) && qEnvironmentVariableIsEmpty("PELMO_PENDING")) GTEST_SKIP() << (reason)

/// A daily window as October is summarised from its menu item, with the full day's unit of its figures.
struct DailyWindowOfOctober {
    const char* name;
    const char* item;
    const char* cls;
    TableSet tables;
    bool minutes;
};
const DailyWindowOfOctober kWindows[] = {
    {"考勤日报表维护", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, false},
    {"日报表维护(二)", "m_mf_k_n", "w_kq_kqrb2", TableSet::Yearly, false},
    {"日报表维护(三)", "m_mf_k_o", "w_kq_kqrb3", TableSet::Yearly, false},
    {"日报表维护(固定表)", "m_mf_k_r", "w_kq_kqrb1", TableSet::Fixed, true},
};

/// Days of the month and their figures (kFigures) as every window books them, hours and minutes written
/// "{8}" for 8 hours (480 minutes), "{6}" for 6 and "{4}" for 4, "{2}" for 2; `pending` the fault, per
/// window, that still gives other figures.
struct OctoberCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> days;  // rylsh|kqrq, figures
    const char* pending[4];
    /// The figures of a window whose own rule books the days otherwise (by the window's index).
    std::vector<std::pair<int, std::vector<const char*>>> own = {};
    /// Where the punches are: a staff member's day, the slots and what they hold.
    std::vector<std::tuple<const char*, const char*, const char*, const char*>> punched = {};
};

QString inUnit(const char* figures, bool minutes) {
    QString out = QString::fromUtf8(figures);
    for (int h : {8, 6, 4, 2})
        out.replace(QStringLiteral("{%1}").arg(h), QString::number(minutes ? 60 * h : h));
    return out;
}

const OctoberCase kCases[] = {
    {"HolidaysWorkedAreOvertimeAloneAndLeaveBooksItsWorkingDays",
     {// A holiday worked whole, 07:00-15:00 and 15:00-23:00: its 8 h are holiday overtime alone.
      {"000002|20261001", "0|0|0|0|0|0||0|0||0|0||1|{8}|节假日加班|0|0"},
      {"000002|20261002", "0|0|0|0|0|0||0|0||0|0||1|{8}|节假日加班|0|0"},
      // A holiday the roster gave an early shift, not worked: the day's rest.
      {"000002|20261005", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"},
      // A working day under the 年休: a day of 年休, booked as the rest the item names.
      {"000002|20261008", "0|0|0|0|0|0||0|0||1|{8}|年休|0|0||0|0"},
      {"000002|20261012", "0|0|0|0|0|0||0|0||1|{8}|年休|0|0||0|0"},
      // 补休 over two working days: a day of it each.
      {"000002|20261013", "0|0|0|0|0|0||0|0||1|{8}|补休|0|0||0|0"},
      {"000002|20261014", "0|0|0|0|0|0||0|0||1|{8}|补休|0|0||0|0"},
      // 06:58-15:02 on 07:00-15:00: the full day, the two minutes either side no overtime.
      {"000002|20261015", "{8}|0|0|0|0|0||0|0||0|0||0|0||0|0"},
      {"000002|20261019", "{8}|0|0|0|0|0||0|0||0|0||0|0||0|0"},
      // 22:58 closed by the next morning's 07:02: the night's 8 h; the last closed on the rest Saturday,
      // which keeps no punch and rests.
      {"000002|20261026", "{8}|0|0|0|0|0||0|0||0|0||0|0||0|0"},
      {"000002|20261030", "{8}|0|0|0|0|0||0|0||0|0||0|0||0|0"},
      {"000002|20261031", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"}},
     {"", "", "", ""},
     {},
     {{"000002", "20261030", "kqsj1, kqsj2", "22:58:00|07:02:00"}, {"000002", "20261031", "kqsj1", ""}}},
    {"ADayOffUnderTheAnnualLeaveStaysTheDayOffItIs",
     {// The holidays and the rest weekend inside 年休 from the 6th to the 12th: rest, no 年休.
      {"000002|20261006", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"},
      {"000002|20261007", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"},
      {"000002|20261010", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"},
      {"000002|20261011", "0|0|0|0|0|0||0|0||1|{8}|休息|0|0||0|0"}},
     {"", "", "", ""}},
    {"ATripIsTheDaysTimeAndAttendedOnlyWhereTheWindowCountsItSo",
     // A day's trip over the late shift, nobody punching: 8 h of 出差 and nothing attended beside it;
     // 考勤日报表
     // 维护 counts a trip's minutes as the day's attendance as well (its rule: 8 h attended, 8 h of 出差).
     {{"000002|20261022", "0|0|0|0|0|0||0|0||0|0||0|0||1|{8}"}},
     {"", "", "", ""},
     {{0, {"8|0|0|0|0|0||0|0||0|0||0|0||1|8"}}}},
    {"ASplitShiftWorkedWholeIsTheFullDayWithoutOvertime",
     // Each of the three periods worked from its start to its close, the minute or two either side
     // neither late nor overtime: the full day of 6 h.
     {{"000001|20261008", "{6}|0|0|0|0|0||0|0||0|0||0|0||0|0"},
      {"000001|20261030", "{6}|0|0|0|0|0||0|0||0|0||0|0||0|0"}},
     {"", "", "", ""}},
    {"ASplitShiftsMiddlePeriodMissedIsAbsent",
     // The middle period not punched: 4 h worked, its 2 h absent with the count; its slots empty.
     {{"000001|20261009", "{4}|0|0|0|0|0||1|{2}|旷工|0|0||0|0||0|0"}},
     {"", "", "", ""},
     {},
     {{"000001", "20261009", "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6",
       "08:58:00|11:01:00|||16:58:00|19:01:00"}}},
    {"ASplitShiftsMiddlePeriodBegunLateIsLate",
     // The middle period begun 13:20: 20 minutes late, the started half hour taken off the full day in
     // the hour windows (in 考勤日报表维护 as hours short without an absence), nothing off in minutes.
     {{"000001|20261012", "5.5|1|20|0|0|0||0|0||0|0||0|0||0|0"}},
     {"", "", "", ""},
     {{0, {"5.5|1|20|0|0|0||0|0.5||0|0||0|0||0|0"}}, {3, {"360|1|20|0|0|0||0|0||0|0||0|0||0|0"}}},
     {{"000001", "20261012", "kqsj3, kqsj4", "13:20:00|15:01:00"}}},
    {"ASplitShiftsEveningLeftUnclosedIsAbsent",
     // The evening opened at 16:58 and never closed: the morning and afternoon, 4 h; the evening absent.
     {{"000001|20261021", "{4}|0|0|0|0|0||1|{2}|旷工|0|0||0|0||0|0"}},
     {"", "", "", ""}},
    {"ASplitShiftsDayOffIsTheFullDaysRest",
     // A holiday and a Sunday nobody worked: the day's rest of the full 6 h, no attendance.
     {{"000001|20261001", "0|0|0|0|0|0||0|0||1|{6}|休息|0|0||0|0"},
      {"000001|20261025", "0|0|0|0|0|0||0|0||1|{6}|休息|0|0||0|0"}},
     {"", "", "", ""}},
    {"PersonalLeaveAcrossAWeekendBooksItsWorkingDaysWhole",
     // 事假 from 09:00 on the 15th to 19:00 on the 20th: each working day it covers 6 h of it, the weekend
     // inside it the rest of a day off.
     {{"000001|20261015", "0|0|0|0|0|{6}|事假|0|0||0|0||0|0||0|0"},
      {"000001|20261020", "0|0|0|0|0|{6}|事假|0|0||0|0||0|0||0|0"},
      {"000001|20261017", "0|0|0|0|0|0||0|0||1|{6}|休息|0|0||0|0"}},
     {"", "", "", ""}},
};

class RealOctoberDays : public RealOctoberTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RealOctoberDays, AsEachWindowBooksThem) {
    const DailyWindowOfOctober& w = kWindows[std::get<0>(GetParam())];
    const OctoberCase& c = kCases[std::get<1>(GetParam())];
    SKIP_WHILE_PENDING(c.pending[std::get<0>(GetParam())]);
    tables = w.tables;
    summariseOctober(w.item, w.cls);
    const std::vector<const char*>* own = nullptr;
    for (const auto& [window, figures] : c.own)
        if (window == std::get<0>(GetParam())) own = &figures;
    for (size_t i = 0; i < c.days.size(); ++i) {
        const QString key = QString::fromLatin1(c.days[i].first);
        const QString rylsh = key.section(u'|', 0, 0), kqrq = key.section(u'|', 1);
        const QString expected = own ? QString::fromUtf8((*own)[i]) : inUnit(c.days[i].second, w.minutes);
        EXPECT_EQ(daily(rylsh.toLatin1().constData(), kqrq.toLatin1().constData(), kFigures),
                  expected.toStdString())
            << w.name << " " << key.toStdString();
    }
    for (const auto& [rylsh, kqrq, columns, expected] : c.punched)
        EXPECT_EQ(daily(rylsh, kqrq, columns), expected) << w.name << " " << rylsh << " " << kqrq;
}

INSTANTIATE_TEST_SUITE_P(Windows, RealOctoberDays,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Range(0, int(std::size(kCases)))),
                         [](const auto& info) {
                             return std::string(kWindows[std::get<0>(info.param)].cls).substr(2) + "_" +
                                    kCases[std::get<1>(info.param)].name;
                         });

// --- the months and the pay run --------------------------------------------------------------------------

/// The month's figures of 张三 and 李四 a window's days add up to in the monthly summary of its tables, and
/// what the pay run reads of them (出勤时数, 加班时数, 节日加班, 旷工时数, 迟到分钟, 出差时数).
struct MonthOfAWindow {
    const char *zhang, *li, *zhangPay, *liPay;
    const char* pending;
};

const MonthOfAWindow kMonths[] = {
    // 张三: ten whole days of 6 h, 4 h on the 9th and the 21st, 5.5 h on the 12th: 73.5 h, all Monday to
    // Friday; late once for 20 minutes; 4 days of 事假 of 6 h (the 15th, 16th, 19th and 20th); absent on
    // the 9th and 21st for 2 h each, and the half hour short on the 12th: 4.5 h, 2 days; no overtime.
    // 李四: eleven days of 8 h (the 15th, 16th, 19th to 21st, 23rd and five nights); the two holidays'
    // 8 h each of holiday overtime; 3 days of 年休 and 2 of 补休, 40 h of them; a day's trip of 8 h.
    // 考勤日报表维护 counts 李四's day of trip as attended too: 96 h.
    {"73.5|73.5|1|20|0|0|0|0|0|0|4|24|2|4.5|0|0|0|0|0|0|24|0|22",
     "96|96|0|0|0|0|2|16|0|0|0|0|0|0|3|24|2|16|1|8|0|40|22", "73.5|0|0|4.5|20|0", "96|0|16|0|0|8", ""},
    // The same, but no hours short beside the late half hour: 4 h absent.
    {"73.5|73.5|1|20|0|0|0|0|0|0|4|24|2|4|0|0|0|0|0|0|24|0|22",
     "88|88|0|0|0|0|2|16|0|0|0|0|0|0|3|24|2|16|1|8|0|40|22", "73.5|0|0|4|20|0", "88|0|16|0|0|8", ""},
    {"73.5|73.5|1|20|0|0|0|0|0|0|4|24|2|4|0|0|0|0|0|0|24|0|22",
     "88|88|0|0|0|0|2|16|0|0|0|0|0|0|3|24|2|16|1|8|0|40|22", "73.5|0|0|4|20|0", "88|0|16|0|0|8", ""},
    // Each day's minutes in half hours: 张三's late day is the full 6 h, 74 h in all; 24 h of 事假 in its
    // count column, his two days absent under 旷工's count. The pay run reads the fixed month, the only one
    // of October: its absence hours (kgsj) and its trip hours where the fixed month holds them (cc).
    {"74|74|1|20|0|0|0|0|0|0|24|2|0|0|0|24|0|22", "88|88|0|0|0|0|2|16|0|0|0|0|24|16|8|0|40|22",
     "74|0|0|4|20|0", "88|0|16|0|0|8", ""},
};

class RealOctoberMonth : public RealOctoberTest, public ::testing::WithParamInterface<int> {};

TEST_P(RealOctoberMonth, AddsUpTheDaysAndThePayRunReadsIt) {
    const DailyWindowOfOctober& w = kWindows[GetParam()];
    const MonthOfAWindow& m = kMonths[GetParam()];
    SKIP_WHILE_PENDING(m.pending);
    tables = w.tables;
    const bool fixed = w.tables == TableSet::Fixed;
    summariseOctober(w.item, w.cls);
    summariseMonth(fixed ? "m_mf_k_i" : "m_mf_k_8", fixed ? "w_kq_kqyb1" : "w_kq_kqyb", "2026.10");
    closeWindow(fixed ? "w_kq_kqyb1" : "w_kq_kqyb");
    const char* table = fixed ? "kq_kqybb" : "kq_yy2026";
    const char* figures = fixed ? kFixedMonth : kMonth;
    EXPECT_EQ(monthly(table, "000001", figures, "202610"), m.zhang);
    EXPECT_EQ(monthly(table, "000002", figures, "202610"), m.li);
    runPay();
    EXPECT_EQ(pay("000001"), m.zhangPay);
    EXPECT_EQ(pay("000002"), m.liPay);
}

INSTANTIATE_TEST_SUITE_P(Windows, RealOctoberMonth, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(kWindows[info.param].cls).substr(2); });

}  // namespace
