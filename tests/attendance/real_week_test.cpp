// A salon's week, 4 to 10 March 2024, summarised from the menu items of the four daily windows and then
// the monthly summaries, each window's figures worked out by hand by that window's own rule.
#include "salon_fixture.h"

using namespace pelmo;

namespace {

/// The week of three staff members:
/// - 张三 (0001) on the day shift with lunch, 08:00-12:00 and 13:00-17:00, four swipes, a punch window of
///   120 minutes: Monday late 12 minutes with both lunch punches; Tuesday sick (病假) 08:00-10:00 and in
///   at 09:58; Wednesday gone at 16:10; Thursday without the evening punch; Friday absent; on the
///   unscheduled Saturday a day's personal leave (事假) 08:00-17:00.
/// - 李四 (0002, a card of 14 characters) on nights, 22:00-06:00: Monday to Friday nights, the Friday
///   night into the Saturday the schedule gives the rest shift.
/// - 王五 (0003) on 09:00-18:00 with an hour's rest included, his staff record's swipe count empty: Monday
///   worked, Tuesday one punch, Wednesday a day's personal leave, Thursday gone at 17:30, Friday worked.
class RealWeekTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        salon(kLongCard);
        // 李四's Saturday on the rest shift, in the yearly and in the fixed schedule.
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        for (const char* t : {"kq_pb2024", "kq_kqpbb"})
            exec(
                QStringLiteral("INSERT INTO %1 (rylsh, kqyf, rq09) VALUES ('000002', '202403', 'R')").arg(t));
        leftOut = leftOutOf("2024年03月", "张三(0001)、王五(0003)");
        registration("000001", "10", "20240305", "08:00:00", "20240305", "10:00:00");
        registration("000001", "09", "20240309", "08:00:00", "20240309", "17:00:00");
        registration("000003", "09", "20240306", "09:00:00", "20240306", "18:00:00");
        punches("000001", "20240304", {"08:12:00", "12:01:00", "12:55:00", "17:02:00"});
        punches("000001", "20240305", {"09:58:00", "12:01:00", "12:55:00", "17:02:00"});
        punches("000001", "20240306", {"08:00:00", "12:00:00", "13:00:00", "16:10:00"});
        punches("000001", "20240307", {"07:58:00", "12:00:00", "13:00:00"});
        punches("000002", "20240304", {"21:58:00"});
        punches("000002", "20240305", {"06:01:00", "21:57:00"});
        punches("000002", "20240306", {"06:00:00", "22:03:00"});
        punches("000002", "20240307", {"06:02:00", "21:59:00"});
        punches("000002", "20240308", {"05:59:00", "21:55:00"});
        punches("000002", "20240309", {"06:02:00"});
        punches("000003", "20240304", {"08:57:00", "18:03:00"});
        punches("000003", "20240305", {"09:02:00"});
        punches("000003", "20240307", {"08:58:00", "17:30:00"});
        punches("000003", "20240308", {"08:59:00", "18:01:00"});
    }

    static constexpr const char* kLongCard = "62220212345678";

    /// The week summarised from the summary button of the daily window opened from its menu item.
    w_kq_kqrb* summariseWeek(const char* item, const char* cls) {
        return summarisePeriod(item, cls, "2024.03.04", "2024.03.10");
    }
    /// A day of the week and the figures expected of it.
    struct Day {
        const char* rylsh;
        const char* kqrq;
        const char* figures;
    };
    void expectWeek(std::initializer_list<Day> days) {
        for (const Day& d : days)
            EXPECT_EQ(daily(d.rylsh, d.kqrq, kFigures), d.figures) << d.rylsh << " " << d.kqrq;
    }
    /// The figures of a daily row the week is checked by.
    static constexpr const char* kFigures =
        "cqsj, cd, cdsj, zt, ztsj, qjsj, qjlx, kg, kgsj, kglx, xx, xxsj, jbsj";
    /// Those of a monthly row.
    static constexpr const char* kMonth =
        "bycq, cd, cdsj, zt, ztsj, bj, bjsj, sj, sjsj, kg, kgsj, jbsj, ygkh";
};

TEST_F(RealWeekTest, TheStandingWindowJudgesTheWeekInHalfHoursOfWorkedSpans) {
    ASSERT_TRUE(summariseWeek("m_mf_k_7", "w_kq_kqrb"));
    expectWeek({
        // The 12 minutes late count as present, as the half hour they cost is taken off: 08:00-12:01 and
        // 13:00-17:02 are 8 h, less half an hour; the half hour short is absence hours without an absence.
        {"000001", "20240304", "7.5|1|12|0|0|0||0|0.5||0|0|0"},
        // The 病假 08:00-10:00 takes the late start: 09:58-12:01 and 13:00-17:02 are 6 h, and 2 h of leave
        // make the day; no lateness, no absence.
        {"000001", "20240305", "6|0|0|0|0|2|病假|0|0||0|0|0"},
        // 08:00-12:00 and 13:00-17:00 with the 50 minutes early as present, 8 h, less an hour for them; an
        // hour short.
        {"000001", "20240306", "7|0|0|1|50|0||0|1||0|0|0"},
        // The morning's 4 h; the afternoon without its evening punch is absent.
        {"000001", "20240307", "4|0|0|0|0|0||1|4|旷工|0|0|0"},
        // No punch on a working day: absent the whole day.
        {"000001", "20240308", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        // The unscheduled Saturday is a day off, and this window books an item on a day off as rest.
        {"000001", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        {"000001", "20240310", "0|0|0|0|0|0||0|0||1|8|0"},
        // 21:58 closed by Tuesday's 06:01: 22:00 to 06:01 is 8 h.
        {"000002", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240305", "8|0|0|0|0|0||0|0||0|0|0"},
        // 22:03 is within the grace, so the night counts from 22:00: 8 h.
        {"000002", "20240306", "8|0|0|0|0|0||0|0||0|0|0"},
        // 05:59 is a minute within the early grace, so the night counts to 06:00: 8 h.
        {"000002", "20240307", "8|0|0|0|0|0||0|0||0|0|0"},
        // Saturday's 06:02 closes Friday's night, whatever shift Saturday is on: 8 h.
        {"000002", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
        // The rest shift of the schedule, no punch of its own: a day's rest.
        {"000002", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        {"000002", "20240310", "0|0|0|0|0|0||0|0||1|8|0"},
        // 09:00-18:03 less the hour's rest included in the shift: 8 h.
        {"000003", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        // One punch: the day's period is absent, its 9 h cut to the full 8.
        {"000003", "20240305", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        // 事假 over the whole shift: 8 h of leave, and nothing of an absence.
        {"000003", "20240306", "0|0|0|0|0|8|事假|0|0||0|0|0"},
        // 09:00-18:00 with the 30 minutes early as present, less the hour's rest: 8 h, less half an hour
        // for them; half an hour short.
        {"000003", "20240307", "7.5|0|0|1|30|0||0|0.5||0|0|0"},
        {"000003", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000003", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
    });
    EXPECT_EQ(daily("000002", "20240309", "kqsj1, kqsj2"), "|") << "the Saturday keeps no punch";
    EXPECT_EQ(daily("000002", "20240308", "kqsj2, ygkh"), std::string("06:02:00|") + kLongCard);
}

TEST_F(RealWeekTest, TheSecondWindowJudgesTheWeekAsTheFullDayLessWhatItMisses) {
    ASSERT_TRUE(summariseWeek("m_mf_k_n", "w_kq_kqrb2"));
    expectWeek({
        // The full day less half an hour for 12 minutes late.
        {"000001", "20240304", "7.5|1|12|0|0|0||0|0||0|0|0"},
        // The full day less the 2 h of 病假, under which the late start costs nothing.
        {"000001", "20240305", "6|0|0|0|0|2|病假|0|0||0|0|0"},
        // The full day less an hour for 50 minutes early.
        {"000001", "20240306", "7|0|0|1|50|0||0|0||0|0|0"},
        // The afternoon without its evening punch is 4 h absent.
        {"000001", "20240307", "4|0|0|0|0|0||1|4|旷工|0|0|0"},
        {"000001", "20240308", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        // Leave books no day off: the unscheduled Saturday under the 事假 stays a day's rest.
        {"000001", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        {"000001", "20240310", "0|0|0|0|0|0||0|0||1|8|0"},
        // Each night worked whole, 22:03 within the grace; Friday's closed by Saturday's 06:02.
        {"000002", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240306", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        {"000003", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        // One punch: the period is absent, 9 h cut to the full day.
        {"000003", "20240305", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        // 事假 over the shift: the day's leave, no absence left beside it.
        {"000003", "20240306", "0|0|0|0|0|8|事假|0|0||0|0|0"},
        // The full day less half an hour for 30 minutes early.
        {"000003", "20240307", "7.5|0|0|1|30|0||0|0||0|0|0"},
        {"000003", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
    });
    EXPECT_EQ(daily("000002", "20240309", "kqsj1, kqsj2"), "|");
}

TEST_F(RealWeekTest, TheThirdWindowJudgesTheWeekAsTheFullDayLessWhatItMisses) {
    ASSERT_TRUE(summariseWeek("m_mf_k_o", "w_kq_kqrb3"));
    expectWeek({
        {"000001", "20240304", "7.5|1|12|0|0|0||0|0||0|0|0"},
        {"000001", "20240305", "6|0|0|0|0|2|病假|0|0||0|0|0"},
        {"000001", "20240306", "7|0|0|1|50|0||0|0||0|0|0"},
        {"000001", "20240307", "4|0|0|0|0|0||1|4|旷工|0|0|0"},
        {"000001", "20240308", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        // This window books an item on a day off as the day's rest.
        {"000001", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        // 06:01 is a minute after the night's end, too little for overtime.
        {"000002", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240307", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240309", "0|0|0|0|0|0||0|0||1|8|0"},
        // 18:03, three minutes after work, makes no overtime.
        {"000003", "20240304", "8|0|0|0|0|0||0|0||0|0|0"},
        {"000003", "20240305", "0|0|0|0|0|0||1|8|旷工|0|0|0"},
        {"000003", "20240306", "0|0|0|0|0|8|事假|0|0||0|0|0"},
        {"000003", "20240307", "7.5|0|0|1|30|0||0|0||0|0|0"},
        {"000003", "20240308", "8|0|0|0|0|0||0|0||0|0|0"},
    });
    EXPECT_EQ(daily("000002", "20240309", "kqsj1, kqsj2"), "|");
}

TEST_F(RealWeekTest, TheFixedTablesWindowJudgesTheWeekInMinutes) {
    tables = TableSet::Fixed;
    ASSERT_TRUE(summariseWeek("m_mf_k_r", "w_kq_kqrb1"));
    expectWeek({
        // Each punch takes the slot of the time it lies nearest: 12:01 ends the morning, 12:55 starts the
        // afternoon. The full day, as late minutes take nothing off in this window.
        {"000001", "20240304", "480|1|12|0|0|0||0|0||0|0|0"},
        // The full day less the 120 minutes of 病假, under which the late start is not late.
        {"000001", "20240305", "360|0|0|0|0|120|病假|0|0||0|0|0"},
        // Early minutes take nothing off either.
        {"000001", "20240306", "480|0|0|1|50|0||0|0||0|0|0"},
        // The afternoon opened at 13:00 and never closed: its 240 minutes are absent.
        {"000001", "20240307", "240|0|0|0|0|0||1|240|旷工|0|0|0"},
        {"000001", "20240308", "0|0|0|0|0|0||1|480|旷工|0|0|0"},
        // Leave books no day off: the Saturday under the 事假 is 480 minutes of rest.
        {"000001", "20240309", "0|0|0|0|0|0||0|0||1|480|0"},
        {"000001", "20240310", "0|0|0|0|0|0||0|0||1|480|0"},
        {"000002", "20240304", "480|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240306", "480|0|0|0|0|0||0|0||0|0|0"},
        // Friday's night is closed by Saturday's 06:02, Saturday rests on its own shift.
        {"000002", "20240308", "480|0|0|0|0|0||0|0||0|0|0"},
        {"000002", "20240309", "0|0|0|0|0|0||0|0||1|480|0"},
        // The staff record's empty swipe count counts no swipes as none: each day judged by its punches.
        {"000003", "20240304", "480|0|0|0|0|0||0|0||0|0|0"},
        // One punch: the day's period is absent, cut to the full day.
        {"000003", "20240305", "0|0|0|0|0|0||1|480|旷工|0|0|0"},
        {"000003", "20240306", "0|0|0|0|0|480|事假|0|0||0|0|0"},
        {"000003", "20240307", "480|0|0|1|30|0||0|0||0|0|0"},
        {"000003", "20240308", "480|0|0|0|0|0||0|0||0|0|0"},
    });
    EXPECT_EQ(daily("000002", "20240309", "kqsj1, kqsj2"), "|");
    EXPECT_EQ(daily("000001", "20240304", "kqsj2, kqsj3"), "12:01:00|12:55:00");
}

TEST_F(RealWeekTest, TheMonthlySummariesAddUpTheWeeksOfTheirDailyWindows) {
    ASSERT_TRUE(summariseWeek("m_mf_k_7", "w_kq_kqrb"));
    closeWindow("w_kq_kqrb");
    summariseMonth("m_mf_k_8", "w_kq_kqyb");
    // 张三: 7.5 + 6 + 7 + 4 h attended; late and early as the days counted them; 2 h of 病假; absent on
    // Thursday and Friday, with the hours short on Monday and Wednesday: 0.5 + 1 + 4 + 8, the two days
    // absent counted.
    EXPECT_EQ(monthly("kq_yy2024", "000001", kMonth), "24.5|1|12|1|50|1|2|0|0|2|13.5|0|K0001");
    // 李四: five whole nights of 8 h, the minutes within the graces missing nothing; the card whole.
    EXPECT_EQ(monthly("kq_yy2024", "000002", kMonth), std::string("40|0|0|0|0|0|0|0|0|0|0|0|") + kLongCard);
    // 王五: 8 + 7.5 + 8 h; a day of 事假; absent on Tuesday, half an hour short on Thursday: 1 day.
    EXPECT_EQ(monthly("kq_yy2024", "000003", kMonth), "23.5|0|0|1|30|0|0|1|8|1|8.5|0|K0003");
    closeWindow("w_kq_kqyb");

    tables = TableSet::Fixed;
    ASSERT_TRUE(summariseWeek("m_mf_k_r", "w_kq_kqrb1"));
    closeWindow("w_kq_kqrb1");
    summariseMonth("m_mf_k_i", "w_kq_kqyb1");
    // The fixed table's minutes as hours, its leave hours in their count columns, the days of absence
    // counted beside their hours: 张三 8 + 6 + 8 + 4 h, 2 h of 病假, no 事假 (the Saturday under it rests),
    // two days 4 + 8 h absent.
    EXPECT_EQ(monthly("kq_kqybb", "000001", "bycq, cd, cdsj, zt, ztsj, bj, sj, kg, kgsj, ygkh"),
              "26|1|12|1|50|2|0|2|12|K0001");
    EXPECT_EQ(monthly("kq_kqybb", "000002", "bycq, kg, ygkh"), std::string("40|0|") + kLongCard);
    EXPECT_EQ(monthly("kq_kqybb", "000003", "bycq, zt, ztsj, sj, kg, kgsj"), "24|1|30|8|1|8");
}

}  // namespace
