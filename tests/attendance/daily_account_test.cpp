// One account of a day's minutes, judged alike by the four daily windows: a split shift of three periods,
// a lunch-break shift begun late in the afternoon, days off of a split shift, worked and nobody worked,
// leave across days off, the included rest of a shift, a holiday punched four times on a shift of two
// swipes, and a day off with two punches minutes apart; each week summarised from the window's menu item
// and read back from the tables.
#include "runtime/ui/treeview.h"
#include "salon_fixture.h"

using namespace pelmo;

namespace {

/// A day and its figures in each window of kWindows, in order.
struct Expected {
    const char* rylsh;
    const char* kqrq;
    std::array<const char*, 5> figures;
};

/// The figures of a daily row the week is checked by.
constexpr const char* kFigures = "cqsj, cd, cdsj, zt, ztsj, jbsj, jblx, qjsj, qjlx, kg, kgsj, xxsj, xxlx";

/// The week of Monday 4 to Sunday 10 March 2024, Friday the 8th a holiday:
/// - 赵六 (0004) on a split shift of three periods, 09:00-11:00, 13:00-15:00 and 17:00-19:00, six swipes and
///   a full day of 360 minutes: Monday punched fully; Tuesday the middle period begun at 13:20; Wednesday
///   the middle period not punched; the unscheduled Sunday nobody worked.
/// - 张三 (0001) on the lunch-break shift of four swipes: Monday the afternoon begun at 13:20.
/// - 王五 (0003) on 09:00-18:00 with an hour's rest included: Monday 08:55-18:05, Tuesday in at 09:12,
///   Wednesday gone at 17:40, Thursday absent, the holiday punched four times 09:00, 13:00, 14:00 and
///   18:00 on his shift of two swipes, the unscheduled Sunday 13:30 and 13:34.
/// - 李四 (0002) on the night shift with 年休 from Thursday 08:00 to Sunday 17:00, across the holiday and
///   the weekend, and 事假 09:00-11:30 on the unscheduled Saturday... of 钱七 (0005), on 白班 like 王五.
class DailyAccountTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        salon("K0002");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('14', '年休')");
        exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0308', '妇女节')");
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2, "
            "tsb3, "
            "txb3) VALUES ('04', '三段班', 'T', 360, 6, 60, 5, 5, '0900', '1100', '1300', '1500', '1700', "
            "'1900')");
        member("000004", "0004", "赵六", "K0004", "04", 6);
        member("000005", "0005", "钱七", "K0005", "03", 2);
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2) "
            "VALUES "
            "('06', '午休班', 'L', 480, 2, 60, 5, 5, '0800', '1200', '1300', '1700')");
        member("000008", "0008", "吴十", "K0008", "06", 2);
        punches("000008", "20240304", {"07:58:00", "12:01:00", "12:59:00", "17:02:00"});
        exec("UPDATE rs_ygzl SET dkcs = 2 WHERE rylsh = '000003'");

        punches("000004", "20240304",
                {"08:58:00", "11:01:00", "12:58:00", "15:01:00", "16:58:00", "19:02:00"});
        punches("000004", "20240305",
                {"08:58:00", "11:01:00", "13:20:00", "15:01:00", "16:58:00", "19:02:00"});
        punches("000004", "20240306", {"08:58:00", "11:01:00", "16:58:00", "19:02:00"});

        punches("000001", "20240304", {"07:58:00", "12:01:00", "13:20:00", "17:02:00"});
        punches("000001", "20240309", {"07:58:00", "12:01:00", "12:58:00", "17:01:00"});

        punches("000003", "20240304", {"08:55:00", "18:05:00"});
        punches("000003", "20240305", {"09:12:00", "18:01:00"});
        punches("000003", "20240306", {"08:58:00", "17:40:00"});
        punches("000003", "20240308", {"09:00:00", "13:00:00", "14:00:00", "18:00:00"});
        punches("000003", "20240310", {"13:30:00", "13:34:00"});

        registration("000002", "14", "20240307", "08:00:00", "20240310", "17:00:00");
        registration("000005", "09", "20240309", "09:00:00", "20240309", "11:30:00");
    }

    /// A daily window opened from its menu item, under the daily report setting it opens with.
    struct Window {
        const char* item;
        const char* cls;
        const char* setting;
        TableSet tables;
    };
    static constexpr Window kWindows[] = {{"m_mf_k_7", "w_kq_kqrb", "0", TableSet::Yearly},
                                          {"m_mf_k_7", "w_kq_kqrb", "1", TableSet::Yearly},
                                          {"m_mf_k_n", "w_kq_kqrb2", "0", TableSet::Yearly},
                                          {"m_mf_k_o", "w_kq_kqrb3", "0", TableSet::Yearly},
                                          {"m_mf_k_r", "w_kq_kqrb1", "0", TableSet::Fixed}};

    /// The week summarised in the window opened from its menu item, Yes answered when a window summarised
    /// it before; false when it did not open.
    bool summariseWeekIn(const Window& w) {
        setting("RS_KQBB", QString::fromLatin1(w.setting));
        tables = w.tables;
        auto* window = openFromMenu<w_kq_kqrb>(w.item, w.cls);
        if (!window) return false;
        summariseFrom(window, "2024.03.04", "2024.03.10", summarised.contains(int(w.tables)));
        summarised << int(w.tables);
        EXPECT_EQ(messages->texts().last(), QStringLiteral("本期考勤数据已经汇总完毕!!!") +
                                                (w.tables == TableSet::Fixed ? leftOut : QString()))
            << w.cls;
        return true;
    }
    QSet<int> summarised;  // the table sets summarised before

    /// The week summarised in each window in turn, each day's figures read back after it.
    template <std::size_t N>
    void expectInEveryWindow(const Expected (&days)[N]) {
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            const Window& w = kWindows[i];
            ASSERT_TRUE(summariseWeekIn(w)) << w.cls;
            for (const Expected& d : days)
                EXPECT_EQ(daily(d.rylsh, d.kqrq, kFigures), d.figures[i])
                    << w.cls << " " << w.setting << ": " << d.rylsh << " " << d.kqrq;
            closeWindow(w.cls);
        }
    }
};

TEST_F(DailyAccountTest, ASplitShiftBooksEachPeriodOnceAndCatchesALaterPeriodLateOrMissed) {
    const Expected days[] = {
        // 08:58-19:02 in three periods of two hours: 6 h, no overtime.
        {"000004",
         "20240304",
         {"6|0|0|0|0|0||0||0|0|0|", "6|0|0|0|0|0||0||0|0|0|", "6|0|0|0|0|0||0||0|0|0|",
          "6|0|0|0|0|0||0||0|0|0|", "360|0|0|0|0|0||0||0|0|0|"}},
        // The middle period begun at 13:20: 20 minutes late, which cost half an hour in the hour windows;
        // the standing window books the half hour as hours short, the minute window takes nothing off.
        {"000004",
         "20240305",
         {"5.5|1|20|0|0|0||0||0|0.5|0|", "5.5|1|20|0|0|0||0||0|0.5|0|", "5.5|1|20|0|0|0||0||0|0|0|",
          "5.5|1|20|0|0|0||0||0|0|0|", "360|1|20|0|0|0||0||0|0|0|"}},
        // The middle period not punched: its 2 h absent with a count, 4 h attended.
        {"000004",
         "20240306",
         {"4|0|0|0|0|0||0||1|2|0|", "4|0|0|0|0|0||0||1|2|0|", "4|0|0|0|0|0||0||1|2|0|",
          "4|0|0|0|0|0||0||1|2|0|", "240|0|0|0|0|0||0||1|120|0|"}},
        // The unscheduled Sunday nobody worked: the full day's rest, no attendance.
        {"000004",
         "20240310",
         {"0|0|0|0|0|0||0||0|0|6|休息", "0|0|0|0|0|0||0||0|0|6|休息", "0|0|0|0|0|0||0||0|0|6|休息",
          "0|0|0|0|0|0||0||0|0|6|休息", "0|0|0|0|0|0||0||0|0|360|休息"}},
        // A lunch-break shift of two swipes a day punched in both its periods: 8 h, the afternoon no
        // overtime.
        {"000008",
         "20240304",
         {"8|0|0|0|0|0||0||0|0|0|", "8|0|0|0|0|0||0||0|0|0|", "8|0|0|0|0|0||0||0|0|0|",
          "8|0|0|0|0|0||0||0|0|0|", "480|0|0|0|0|0||0||0|0|0|"}},
        // The lunch-break shift's afternoon begun at 13:20: one lateness of 20 minutes, no absence.
        {"000001",
         "20240304",
         {"7.5|1|20|0|0|0||0||0|0.5|0|", "7.5|1|20|0|0|0||0||0|0.5|0|", "7.5|1|20|0|0|0||0||0|0|0|",
          "7.5|1|20|0|0|0||0||0|0|0|", "480|1|20|0|0|0||0||0|0|0|"}},
    };
    expectInEveryWindow(days);
}

TEST_F(DailyAccountTest, ADayOffWorkedIsItsOvertimeAlone) {
    const Expected days[] = {
        // The holiday punched 09:00-13:00 and 14:00-18:00 on a shift of two swipes: 8 h of overtime, the
        // afternoon neither lost nor attendance.
        {"000003",
         "20240308",
         {"0|0|0|0|0|8|节假日加班|0||0|0|0|", "0|0|0|0|0|8|节假日加班|0||0|0|0|",
          "0|0|0|0|0|8|节假日加班|0||0|0|0|", "0|0|0|0|0|8|节假日加班|0||0|0|0|",
          "0|0|0|0|0|480|节假日加班|0||0|0|0|"}},
        // The unscheduled Saturday worked in both periods of four swipes, under either setting: overtime,
        // every minute the pairs hold, 07:58-12:01 and 12:58-17:01 (486 minutes, 8 h by the hour windows'
        // rounding).
        {"000001",
         "20240309",
         {"0|0|0|0|0|8|周六日加班|0||0|0|0|", "0|0|0|0|0|8|周六日加班|0||0|0|0|",
          "0|0|0|0|0|8|周六日加班|0||0|0|0|", "0|0|0|0|0|8|周六日加班|0||0|0|0|",
          "0|0|0|0|0|486|周六日加班|0||0|0|0|"}},
    };
    expectInEveryWindow(days);
    // Two punches minutes apart on the unscheduled Sunday: 13:34 repeats 13:30 within each window's repeat,
    // so the day holds no pair: no attendance and no overtime.
    for (const Window& w : kWindows) {
        ASSERT_TRUE(summariseWeekIn(w));
        EXPECT_EQ(daily("000003", "20240310", "cqsj, jbsj"), "0|0") << w.cls << w.setting;
        closeWindow(w.cls);
    }
}

TEST_F(DailyAccountTest, LeaveBooksOnlyTheWorkingDaysItCovers) {
    const Expected days[] = {
        // 年休 from Thursday to Sunday: Thursday is the leave's, the holiday and the weekend stay days off,
        // the Saturday under the setting "1" too, as the staff record and the installation (周六上班休息
        // "0", as unset) rest it.
        {"000002",
         "20240307",
         {"0|0|0|0|0|0||0||0|0|8|年休", "0|0|0|0|0|0||0||0|0|8|年休", "0|0|0|0|0|0||0||0|0|8|年休",
          "0|0|0|0|0|0||0||0|0|8|年休", "0|0|0|0|0|0||0||0|0|480|年休"}},
        {"000002",
         "20240308",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
        {"000002",
         "20240309",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
        {"000002",
         "20240310",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
        // 事假 09:00-11:30 on the unscheduled Saturday: the day off's rest, no pay deduction, in every
        // window.
        {"000005",
         "20240309",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
    };
    expectInEveryWindow(days);
}

TEST_F(DailyAccountTest, LeaveOnASaturdayTheInstallationWorksBooksItUnderTheSetting1Alone) {
    // Saturdays worked by the installation (周六上班休息 "1") and the staff records (星期六 上班): under the
    // setting "1" a shift of one period works its six-day week, so 年休 books the Saturday and 事假
    // 09:00-11:30 stands beside the absence of the rest of the day; the other windows keep the Saturday off.
    setting("RS_ZLKQ", "1");
    exec("UPDATE rs_ygzl SET zlxx = '上班'");
    const Expected days[] = {
        {"000002",
         "20240309",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|8|年休", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
        {"000005",
         "20240309",
         {"0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||2.5|事假|1|5.5|0|", "0|0|0|0|0|0||0||0|0|8|休息",
          "0|0|0|0|0|0||0||0|0|8|休息", "0|0|0|0|0|0||0||0|0|480|休息"}},
    };
    expectInEveryWindow(days);
}

TEST_F(DailyAccountTest, TheIncludedRestIsNeitherWorkNorOvertimeNorAbsence) {
    const Expected days[] = {
        // 08:55-18:05 on 09:00-18:00 with an hour's rest: the full day, no overtime.
        {"000003",
         "20240304",
         {"8|0|0|0|0|0||0||0|0|0|", "8|0|0|0|0|0||0||0|0|0|", "8|0|0|0|0|0||0||0|0|0|",
          "8|0|0|0|0|0||0||0|0|0|", "480|0|0|0|0|0||0||0|0|0|"}},
        // In at 09:12 or gone at 17:40: the half hour it costs, no overtime.
        {"000003",
         "20240305",
         {"7.5|1|12|0|0|0||0||0|0.5|0|", "7.5|1|12|0|0|0||0||0|0.5|0|", "7.5|1|12|0|0|0||0||0|0|0|",
          "7.5|1|12|0|0|0||0||0|0|0|", "480|1|12|0|0|0||0||0|0|0|"}},
        {"000003",
         "20240306",
         {"7.5|0|0|1|20|0||0||0|0.5|0|", "7.5|0|0|1|20|0||0||0|0.5|0|", "7.5|0|0|1|20|0||0||0|0|0|",
          "7.5|0|0|1|20|0||0||0|0|0|", "480|0|0|1|20|0||0||0|0|0|"}},
        // Absent: the full day's absence.
        {"000003",
         "20240307",
         {"0|0|0|0|0|0||0||1|8|0|", "0|0|0|0|0|0||0||1|8|0|", "0|0|0|0|0|0||0||1|8|0|",
          "0|0|0|0|0|0||0||1|8|0|", "0|0|0|0|0|0||0||1|480|0|"}},
    };
    expectInEveryWindow(days);
}

TEST_F(DailyAccountTest, AFullDayWorkedWholeIsNeverShort) {
    // A full day of 500 minutes, 08:00-17:00 with 40 minutes of rest included, worked 07:59-17:01: the
    // full day in each window's unit, whole hours in 日报表维护(二) and (三), and nothing short.
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, xxsj, tsb1, txb1) VALUES "
        "('07', "
        "'长白班', 'Q', 500, 2, 60, 5, 5, 40, '0800', '1700')");
    member("000009", "0009", "郑一", "K0009", "07", 2);
    punches("000009", "20240304", {"07:59:00", "17:01:00"});
    const Expected days[] = {
        {"000009",
         "20240304",
         {"8.3|0|0|0|0|0||0||0|0|0|", "8.3|0|0|0|0|0||0||0|0|0|", "8|0|0|0|0|0||0||0|0|0|",
          "8|0|0|0|0|0||0||0|0|0|", "500|0|0|0|0|0||0||0|0|0|"}}};
    expectInEveryWindow(days);
}

TEST_F(DailyAccountTest, ADayWithoutAShiftSaysNoAbsenceItDoesNotBook) {
    member("000006", "0006", "孙八", "K0006", "", 2);
    for (const Window& w : kWindows) {
        ASSERT_TRUE(summariseWeekIn(w));
        const std::string row = daily("000006", "20240305", "kg, kgsj, kqjg1, kqjg2");
        EXPECT_TRUE(row == "none" || row == "0|0||") << w.cls << w.setting << ": " << row;
        closeWindow(w.cls);
    }
}

TEST_F(DailyAccountTest, ADayJudgedWithoutPunchesIsTheAbsenceRegisteredOverItWhateverItsPunches) {
    // 郑十一 never needs to punch (不刷卡) and is registered absent over Tuesday and Wednesday; on Tuesday
    // his card was swiped at the absence's own times.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('08', '旷工')");
    member("000009", "0009", "郑十一", "K0009", "03", 2);
    exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = '000009'");
    punches("000009", "20240305", {"09:00:00", "18:00:00"});
    registration("000009", "08", "20240305", "09:00:00", "20240305", "18:00:00");
    registration("000009", "08", "20240306", "09:00:00", "20240306", "18:00:00");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::string(w.cls) + " " + w.setting);
        ASSERT_TRUE(summariseWeekIn(w));
        const std::string unpunched = daily("000009", "20240306", "cqsj, kg, kgsj, kglx");
        EXPECT_EQ(unpunched.substr(0, 4), "0|1|");
        EXPECT_EQ(daily("000009", "20240305", "cqsj, kg, kgsj, kglx"), unpunched);
        closeWindow(w.cls);
    }
}

TEST_F(DailyAccountTest, TheFixedTablesRestShiftOfNoSwipesWorkedIsOvertimeAndElseRest) {
    // 周休息班 by the fixed schedule on Monday and Tuesday, worked on Monday in both its periods with 补休
    // registered 10:00-11:30 in it.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('13', '补休')");
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2) VALUES "
        "('05', '周休息班', 'W', 480, 0, 60, 5, 5, '0900', '1300', '1400', '1800')");
    member("000007", "0007", "周九", "K0007", "01", 4);
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq04, rq05) VALUES ('000007', '202403', 'W', 'W')");
    leftOut =
        leftOutOf("2024年03月", "张三(0001)、李四(0002)、王五(0003)、赵六(0004)、钱七(0005)、吴十(0008)");
    punches("000007", "20240304", {"08:50:00", "13:02:00", "13:58:00", "18:10:00"});
    registration("000007", "13", "20240304", "10:00:00", "20240304", "11:30:00");
    ASSERT_TRUE(summariseWeekIn(kWindows[4]));
    // Never attended: worked, the day's minutes are its overtime, 08:50-13:02 and 13:58-18:10 (the minutes
    // they hold of the 13:00-14:00 break too), the 补休 in them booking nothing and taking none of them;
    // not worked, rest.
    EXPECT_EQ(daily("000007", "20240304", "cqsj, jbsj, jblx, xxsj, kgsj, cd"), "0|504|周六日加班|0|0|0");
    EXPECT_EQ(daily("000007", "20240305", "cqsj, jbsj, xxsj, kgsj"), "0|0|480|0");
}

TEST_F(DailyAccountTest, ARegistrationShowsItsOwnTimesOfTheDayInTheirOrderOrNone) {
    for (const Window& w : {kWindows[2], kWindows[4]}) {
        ASSERT_TRUE(summariseWeekIn(w));
        // 年休 over several days shows no times; 事假 of a morning its own, in their order.
        for (const char* day : {"20240307", "20240308", "20240309"})
            EXPECT_EQ(daily("000002", day, "kqsj1, kqsj2"), "|") << w.cls << " " << day;
        EXPECT_EQ(daily("000005", "20240309", "kqsj1, kqsj2"), "09:00:00|11:30:00") << w.cls;
        closeWindow(w.cls);
    }
}

TEST_F(DailyAccountTest, ARegistrationRemovedOrShortenedGivesBackTheLatenessOfThePunches) {
    // 王五 in at 09:12 on Tuesday, 病假 09:00-09:30 registered over it.
    registration("000003", "10", "20240305", "09:00:00", "20240305", "09:30:00");
    const char* const figures = "cd, cdsj, kqjg1, qjsj";
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::string(w.cls) + " " + w.setting);
        ASSERT_TRUE(summariseWeekIn(w));
        auto* window = qobject_cast<w_kq_kqrb*>(registry->window(QString::fromLatin1(w.cls)));
        ASSERT_TRUE(window);
        const bool minutes = w.tables == TableSet::Fixed;
        EXPECT_EQ(daily("000003", "20240305", figures), minutes ? "0|0|正常上班|30" : "0|0|正常上班|0.5");

        // Removed: the row confirmed unchanged in the row form, where the window has one, is late again,
        // and so is the row summarised again.
        exec("DELETE FROM kq_kqjl WHERE rylsh = '000003'");
        if (window->kind().editing == kqdaily::DailyWindow::Editing::InForm) {
            period(window, "2024.03.04", "2024.03.10");
            if (minutes) {
                window->wf_dw_find();
            } else {
                window->tv_bm->selectItem(window->tv_bm->findItem(TreeNavigation::Root));
                window->tv_bm_doubleclicked();
            }
            confirmRowUnchanged(window, "000003", "20240305");
            EXPECT_EQ(daily("000003", "20240305", figures), "1|12|迟到|0");
            // The on-duty time corrected to 09:20 is judged anew: 20 minutes late, not 12 and 20.
            window->dw_6->setRow(rowOf(window, "000003", "20240305"));
            window->cb_modi_clicked();
            typeIn(window->dw_7, 1, "mm1", "20");
            window->cb_ok_clicked();
            EXPECT_EQ(window->ii_action, 0);
            EXPECT_EQ(daily("000003", "20240305", figures), "1|20|迟到|0");
        }
        // The time corrected in the form is a row changed by hand: the summary asks before replacing it.
        const bool corrected = window->kind().editing == kqdaily::DailyWindow::Editing::InForm;
        summariseFrom(window, "2024.03.04", "2024.03.10", true, corrected ? 1 : 0);
        EXPECT_EQ(daily("000003", "20240305", figures), "1|12|迟到|0");

        // Shortened to 09:00-09:05 and summarised again: the minutes it no longer covers are late.
        registration("000003", "10", "20240305", "09:00:00", "20240305", "09:05:00");
        summariseFrom(window, "2024.03.04", "2024.03.10", true);
        EXPECT_EQ(daily("000003", "20240305", "cd, cdsj, kqjg1"), "1|7|迟到");
        exec("DELETE FROM kq_kqjl WHERE rylsh = '000003'");
        registration("000003", "10", "20240305", "09:00:00", "20240305", "09:30:00");
        closeWindow(w.cls);
    }
}

}  // namespace
