// Every kind of day a new salon meets, each through the one account of its minutes, in each of the five
// daily windows opened from its menu item: punched, imported and summarised, and in the windows with a row
// form confirmed there unchanged; shifts without times, one-swipe days, days off worked under a
// registration, registrations over one another, trips outside the periods, 倒班 days, the words of the
// slots, the fixed window's text import, and the month's count of days absent. Every figure is read back
// from the tables the window works on.
#include "attendance/monthly/w_r_kq_ybb.h"
#include "five_windows.h"
#include "runtime/core/gbk.h"

#include <QDir>

using namespace pelmo;

namespace {

using test::DailyWindow;
using test::kFiveWindowCount;
using test::kFiveWindows;

/// The figures a day is checked by: attendance, late and early counts and minutes, overtime (count, time,
/// kind), absence (count, time), leave, rest and trip; hours in the yearly windows, minutes in the fixed
/// one.
constexpr const char* kFigures = "cqsj, cd, cdsj, zt, ztsj, jb, jbsj, jblx, kg, kgsj, qjsj, xxsj, ccsj";

/// A staff member's day and its figures in each of the five windows, in their order.
struct Booked {
    const char* rylsh;
    const char* kqrq;
    std::array<const char*, kFiveWindowCount> figures;
};
/// The same figures in every window.
std::array<const char*, kFiveWindowCount> alike(const char* hours, const char* minutes) {
    return {hours, hours, hours, hours, minutes};
}

class AccountDaysTest : public test::FiveWindowsTest {
protected:
    void SetUp() override {
        test::FiveWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        salon("K0002");
        exec(
            "INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('03', '平日加班'), ('14', '年休'), ('15', '旷工'), "
            "('19', '出差'), ('20', '外出')");
        // 08:00-17:00 with an hour's rest included, a punch window of 60 and 5 minutes' grace.
        shift("51", "早班", "C", {"0800", "1700"}, 2, 60, 5, 480, 60);
    }
    /// A staff member on a shift, punching (上下班) or in the mode `kqbz`.
    void staffOn(const char* rylsh, const char* bcbh, const Value& dkcs, const char* kqbz = "上下班") {
        const QString serial = QString::fromLatin1(rylsh);
        member(rylsh, serial.right(4).toLatin1().constData(), ("员工" + serial.right(3)).toUtf8().constData(),
               ("K" + serial.right(4)).toLatin1().constData(), bcbh, dkcs);
        exec("UPDATE rs_ygzl SET kqbz = ? WHERE rylsh = ?", {QString::fromUtf8(kqbz), rylsh});
    }
    void punched(const char* rylsh, const char* day, std::initializer_list<const char*> times) {
        for (const char* t : times) punches(rylsh, QString::fromLatin1(day), {t});
    }
    /// 张三 works his days of four swipes whole: the windows that refuse a period without punches summarise
    /// one whose staff under test never punch.
    void colleagueWorks(const char* day) {
        punched("000001", day, {"07:58:00", "12:01:00", "12:58:00", "17:02:00"});
    }
    /// A schedule cell of a staff member's day, in the yearly and in the fixed schedule.
    void scheduled(const char* rylsh, const char* day, const char* bcdm) {
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        const QString column = QStringLiteral("rq") + QString::fromLatin1(day).right(2);
        for (const char* t : {"kq_pb2024", "kq_kqpbb"})
            exec(QStringLiteral("INSERT INTO %1 (rylsh, kqyf, %2) VALUES (?, ?, ?)").arg(t, column),
                 {rylsh, QString::fromLatin1(day).left(6), bcdm});
    }

    /// 日报表维护(固定表) opened from its menu item, its rows read back from its tables.
    w_kq_kqrb* openFixed() {
        const DailyWindow& fixed = kFiveWindows[kFiveWindowCount - 1];
        tables = fixed.tables;
        return openFromMenu<w_kq_kqrb>(fixed.item, fixed.cls);
    }
    /// The period summarised in each window from its menu item, each day's `columns` read back; in the
    /// windows with a row form, the same once each row is confirmed there unchanged.
    void expectBooked(const QString& from, const QString& to, const std::vector<Booked>& days,
                      const char* columns = kFigures) {
        for (int i = 0; i < kFiveWindowCount; ++i) {
            const DailyWindow& w = kFiveWindows[i];
            SCOPED_TRACE(test::windowName(w));
            w_kq_kqrb* window = summariseIn(w, from, to);
            ASSERT_TRUE(window);
            for (const Booked& d : days)
                EXPECT_EQ(daily(d.rylsh, d.kqrq, columns), d.figures[i]) << d.rylsh << " " << d.kqrq;
            if (w.form)
                for (const Booked& d : days) {
                    listPeriod(window, w, from, to);
                    confirmRowUnchanged(window, d.rylsh, d.kqrq);
                    EXPECT_EQ(daily(d.rylsh, d.kqrq, columns), d.figures[i])
                        << d.rylsh << " " << d.kqrq << ": confirmed";
                }
            closeWindow(w.cls);
        }
    }
};

// A shift without times (480 minutes, two swipes) punched out for lunch, 08:00, 12:00, 13:00 and 17:00:
// its pairs attend what they punched up to the full day, 8 hours, no overtime and nothing short (was 4
// attended, 4 of 平日加班 and 4 short in "0" and "1", 8 and 4 of overtime elsewhere). Punched 08:00 and 12:00
// and out on 外出 13:00-15:00, which stands for work: 6 hours and 2 of 旷工 (was 4 and 4 short in "0"/"1").
TEST_F(AccountDaysTest, AShiftWithoutTimesAttendsItsPairsAndItsErrandUpToTheFullDay) {
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj) VALUES ('21', '无时班', 'W', "
        "480, 2, 60, 5, 5)");
    staffOn("000201", "21", 2);
    staffOn("000202", "21", 2);
    punched("000201", "20240306", {"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
    punched("000202", "20240306", {"08:00:00", "12:00:00"});
    registration("000202", "20", "20240306", "13:00:00", "20240306", "15:00:00");
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000201", "20240306", alike("8|0|0|0|0|0|0||0|0|0|0|0", "480|0|0|0|0|0|0||0|0|0|0|0")},
                  {"000202", "20240306", alike("6|0|0|0|0|0|0||1|2|0|0|0", "360|0|0|0|0|0|0||1|120|0|0|0")}});
}

// One-swipe days: a 倒班 of 08:00-20:00 (12 hours, 240 included) punched 08:00 and 20:00 is its regular day
// and the included overtime worked, 8 + 4 (was 8 and no 平日加班); left at 16:00, the import's 240 early
// minutes all lie inside the included overtime, which is never due: 8 hours (was 4 and 4 short in "0"/"1",
// 4 in (三)/(二)). A staff member of the mode 上班 on 09:00-18:00 punched 09:20 on a Saturday the schedule
// makes a working day is 20 minutes late in every window (the imports of "0", "1" and (三) marked none on
// a Saturday); on an unscheduled Sunday the same punch is no lateness: 8 hours of 周六日加班 in every window.
TEST_F(AccountDaysTest, AOneSwipeDayIsLateOnAWorkingDayOfAnyWeekdayAndItsIncludedOvertimeWorked) {
    shift("54", "倒班", "D", {"0800", "2000"}, 1, 60, 5, 12);
    exec("UPDATE kq_bcsj SET jbsj = 240 WHERE bcbh = '54'");
    staffOn("000211", "54", 1);
    staffOn("000212", "54", 1);
    staffOn("000213", "03", 2, "上班");
    staffOn("000214", "03", 2, "上班");
    punched("000211", "20240306", {"08:00:00", "20:00:00"});
    punched("000212", "20240306", {"08:00:00", "16:00:00"});
    scheduled("000213", "20240309", "B");
    punched("000213", "20240309", {"09:20:00"});
    punched("000214", "20240310", {"09:20:00"});
    colleagueWorks("20240306");
    expectBooked(
        "2024.03.06", "2024.03.10",
        {{"000211", "20240306",
          alike("8|0|0|0|0|1|4|平日加班|0|0|0|0|0", "480|0|0|0|0|1|240|平日加班|0|0|0|0|0")},
         {"000212", "20240306", alike("8|0|0|0|0|0|0||0|0|0|0|0", "480|0|0|0|0|0|0||0|0|0|0|0")},
         {"000213",
          "20240309",
          {"7.5|1|20|0|0|0|0||0|0.5|0|0|0", "7.5|1|20|0|0|0|0||0|0.5|0|0|0", "7.5|1|20|0|0|0|0||0|0|0|0|0",
           "7.5|1|20|0|0|0|0||0|0|0|0|0", "480|1|20|0|0|0|0||0|0|0|0|0"}},
         {"000214", "20240310",
          alike("0|0|0|0|0|1|8|周六日加班|0|0|0|0|0", "0|0|0|0|0|1|480|周六日加班|0|0|0|0|0")}});
}

// A one-swipe punch beyond the punch window of its edge is neither late nor early: the minutes from the edge
// to it are absent with the count, as a day of pairs punched so misses them. On 08:00-17:00 (window 60) the
// mode 上班 punched 10:30 misses 2.5 hours, the same as the pair 10:30/17:00 (was the full day, on time);
// the mode 下班 left at 15:00 misses 2 (was the full day).
TEST_F(AccountDaysTest, AOneSwipePunchBeyondThePunchWindowMissesTheMinutesFromItsEdge) {
    staffOn("000261", "51", 2, "上班");
    staffOn("000262", "51", 2, "下班");
    staffOn("000263", "51", 2);
    punched("000261", "20240306", {"10:30:00"});
    punched("000262", "20240306", {"15:00:00"});
    punched("000263", "20240306", {"10:30:00", "17:00:00"});
    colleagueWorks("20240306");
    const auto late = alike("5.5|0|0|0|0|0|0||1|2.5|0|0|0", "330|0|0|0|0|0|0||1|150|0|0|0");
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000261", "20240306", late},
                  {"000262", "20240306", alike("6|0|0|0|0|0|0||1|2|0|0|0", "360|0|0|0|0|0|0||1|120|0|0|0")},
                  {"000263", "20240306", late}});
}

// A day off worked under a registration over its worked hours: the worked minutes are its overtime, a trip
// or a 旷工 over them books nothing beside them (was 2 hours of 休息 or of 出差, of 旷工 with its count in
// (二) and (固定表)), and leave books nothing on a day off: a Saturday off of 09:00-18:30 (480, 60 of
// overtime and 30 of rest included) worked 09:00-17:30 under 年休 over the day is 8 hours of 周六日加班 (was
// 8 of 休息), and with 事假 11:30-13:30 beside it as well (was 1.5 of 休息).
TEST_F(AccountDaysTest, ADayOffWorkedIsItsOvertimeWhateverIsRegisteredOverIt) {
    shift("31", "长班", "L", {"0900", "1830"}, 2, 60, 5, 480, 30);
    exec("UPDATE kq_bcsj SET jbsj = 60 WHERE bcbh = '31'");
    for (const char* rylsh : {"000221", "000222"}) {
        staffOn(rylsh, "51", 2);
        punched(rylsh, "20240310", {"08:00:00", "17:00:00"});
    }
    registration("000221", "19", "20240310", "13:00:00", "20240310", "15:00:00");
    registration("000222", "15", "20240310", "13:00:00", "20240310", "15:00:00");
    for (const char* rylsh : {"000223", "000224"}) {
        staffOn(rylsh, "31", 2);
        punched(rylsh, "20240309", {"09:00:00", "17:30:00"});
        registration(rylsh, "14", "20240309", "09:00:00", "20240309", "18:30:00");
    }
    registration("000223", "09", "20240309", "11:30:00", "20240309", "13:30:00");
    expectBooked("2024.03.09", "2024.03.10",
                 {{"000221", "20240310",
                   alike("0|0|0|0|0|1|8|周六日加班|0|0|0|0|0", "0|0|0|0|0|1|480|周六日加班|0|0|0|0|0")},
                  {"000222", "20240310",
                   alike("0|0|0|0|0|1|8|周六日加班|0|0|0|0|0", "0|0|0|0|0|1|480|周六日加班|0|0|0|0|0")},
                  {"000223", "20240309",
                   alike("0|0|0|0|0|1|8|周六日加班|0|0|0|0|0", "0|0|0|0|0|1|480|周六日加班|0|0|0|0|0")},
                  {"000224", "20240309",
                   alike("0|0|0|0|0|1|8|周六日加班|0|0|0|0|0", "0|0|0|0|0|1|480|周六日加班|0|0|0|0|0")}});
}

// 09:00-19:00 (480, 60 of overtime and 60 of rest included), nobody punched, under 旷工 over several days
// and 事假 ending at 13:30 on the 4th: the same minutes are covered on the 4th whichever began first, 3.5
// hours of 事假 and 4.5 of 旷工 (was 2.5 and 5.5 where the 旷工 began later).
TEST_F(AccountDaysTest, WhichRegistrationBeganFirstChangesNoMinuteOfTheDay) {
    shift("61", "长日班", "E", {"0900", "1900"}, 2, 30, 10, 480, 60);
    exec("UPDATE kq_bcsj SET jbsj = 60 WHERE bcbh = '61'");
    staffOn("000231", "61", 2);
    staffOn("000232", "61", 2);
    registration("000231", "15", "20240303", "09:00:00", "20240305", "19:00:00");
    registration("000231", "09", "20240302", "11:30:00", "20240304", "13:30:00");
    registration("000232", "15", "20240302", "09:00:00", "20240305", "19:00:00");
    registration("000232", "09", "20240303", "11:30:00", "20240304", "13:30:00");
    colleagueWorks("20240304");
    const auto figures = alike("0|0|0|0|0|0|0||1|4.5|3.5|0|0", "0|0|0|0|0|0|0||1|270|210|0|0");
    expectBooked("2024.03.04", "2024.03.04",
                 {{"000231", "20240304", figures}, {"000232", "20240304", figures}});
}

// A trip outside the periods stands beside the day's account: 08:00-17:00 worked whole with 出差 17:00-19:00
// is 8 hours and 2 of 出差 (was 6 and 2 in (三) and (二), 360 and 120 in (固定表)); nobody punched with 出差
// 06:00-07:00, all eight hours missed are 旷工 beside the trip's hour (was 7 of 旷工).
TEST_F(AccountDaysTest, ATripOutsideThePeriodsTakesNoWorkedOrMissedMinute) {
    staffOn("000241", "51", 2);
    staffOn("000242", "51", 2);
    punched("000241", "20240306", {"08:00:00", "17:00:00"});
    registration("000241", "19", "20240306", "17:00:00", "20240306", "19:00:00");
    registration("000242", "19", "20240306", "06:00:00", "20240306", "07:00:00");
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000241", "20240306", alike("8|0|0|0|0|0|0||0|0|0|0|2", "480|0|0|0|0|0|0||0|0|0|0|120")},
                  {"000242",
                   "20240306",
                   {"1|0|0|0|0|0|0||1|8|0|0|1", "1|0|0|0|0|0|0||1|8|0|0|1", "0|0|0|0|0|0|0||1|8|0|0|1",
                    "0|0|0|0|0|0|0||1|8|0|0|1", "0|0|0|0|0|0|0||1|480|0|0|60"}}});
}

// 倒班 days: 08:00-20:00 (12 hours, 240 included) nobody punched under 平日加班 16:00-20:00, its own included
// overtime, rests its regular day whole beside the overtime, 8 hours of 休息 and 4 of 平日加班 (was 4 and 4);
// left at 15:30, its regular day ends at 16:00: 30 minutes early within the punch window (was 30 minutes of
// 旷工 against 20:00). 09:00-18:00 with 60 included left at 17:00, the end of its regular day, reads
// 正常下班 (was no word). A 不刷卡 night of 22:00-07:00 under 事假 05:00-07:00 of that day, after the night's
// midnight: 6 hours and 2 of 事假 (was 8 and no leave under "1").
TEST_F(AccountDaysTest, ARotatingDaysRegularDayEndsWhereItsIncludedOvertimeBegins) {
    shift("54", "倒班", "D", {"0800", "2000"}, 2, 60, 5, 12);
    shift("57", "倒班", "F", {"0900", "1800"}, 2, 60, 5, 480);
    shift("58", "夜班", "G", {"2200", "0700"}, 2, 60, 5, 480, 60);
    exec("UPDATE kq_bcsj SET jbsj = 240 WHERE bcbh = '54'");
    exec("UPDATE kq_bcsj SET jbsj = 60 WHERE bcbh = '57'");
    staffOn("000251", "54", 2);
    staffOn("000252", "54", 2);
    staffOn("000253", "57", 2);
    staffOn("000254", "58", 2, "不刷卡");
    registration("000251", "03", "20240306", "16:00:00", "20240306", "20:00:00");
    punched("000252", "20240306", {"08:00:00", "15:30:00"});
    punched("000253", "20240306", {"09:00:00", "17:00:00"});
    registration("000254", "09", "20240306", "05:00:00", "20240306", "07:00:00");
    constexpr const char* kColumns = "kqjg1, kqjg2, cqsj, zt, ztsj, jb, jbsj, jblx, kg, kgsj, qjsj, xxsj";
    expectBooked(
        "2024.03.06", "2024.03.06",
        {{"000251", "20240306",
          alike("休息|休息|0|0|0|1|4|平日加班|0|0|0|8", "休息|休息|0|0|0|1|240|平日加班|0|0|0|480")},
         {"000252",
          "20240306",
          {"正常上班|早退|7.5|1|30|0|0||0|0.5|0|0", "正常上班|早退|7.5|1|30|0|0||0|0.5|0|0",
           "正常上班|早退|7.5|1|30|0|0||0|0|0|0", "正常上班|早退|7.5|1|30|0|0||0|0|0|0",
           "正常上班|早退|480|1|30|0|0||0|0|0|0"}},
         {"000253", "20240306",
          alike("正常上班|正常下班|8|0|0|0|0||0|0|0|0", "正常上班|正常下班|480|0|0|0|0||0|0|0|0")},
         {"000254", "20240306",
          alike("正常上班|正常下班|6|0|0|0|0||0|0|2|0", "正常上班|正常下班|360|0|0|0|0||0|0|120|0")}},
        kColumns);
}

// A 倒班 day of four swipes whose first pair holds no punch rests its morning; its afternoon is a working
// day's, a registration over it booked as there: 事假 13:00-17:00 is 4 hours of rest and 4 of 事假 in every
// window (was 4 attended in (三), (二) and (固定表), 4 short without a count in "0" and "1", no 事假), 出差
// there 4 of rest and 4 of 出差, attended too in "0" and "1" (was no rest in (二) and (固定表)).
TEST_F(AccountDaysTest, ARotatingDayThatRestsItsMorningBooksARegistrationOverItsAfternoonAsAWorkingDays) {
    shift("59", "倒班", "H", {"0800", "1200", "1300", "1700"}, 4, 60, 5, 480);
    staffOn("000291", "59", 4);
    staffOn("000292", "59", 4);
    registration("000291", "09", "20240306", "13:00:00", "20240306", "17:00:00");
    registration("000292", "19", "20240306", "13:00:00", "20240306", "17:00:00");
    colleagueWorks("20240306");
    constexpr const char* kColumns = "kqjg1, kqjg2, kqjg3, kqjg4, cqsj, kg, kgsj, qjsj, xxsj, ccsj";
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000291", "20240306",
                   alike("休息|休息|事假|事假|0|0|0|4|4|0", "休息|休息|事假|事假|0|0|0|240|240|0")},
                  {"000292",
                   "20240306",
                   {"休息|休息|出差|出差|4|0|0|0|4|4", "休息|休息|出差|出差|4|0|0|0|4|4",
                    "休息|休息|出差|出差|0|0|0|0|4|4", "休息|休息|出差|出差|0|0|0|0|4|4",
                    "休息|休息|出差|出差|0|0|0|0|240|240"}}},
                 kColumns);
}

// The words of the slots are the same in every window: on a shift without times nobody punched, the
// slots read the registration that covers the day, 外出 of the whole day (was 旷工 beside no absence) or
// 事假 over several days; a day off worked reads its overtime (a Sunday punched
// 08:00 and 17:00 read 正常上班/正常下班 under 不刷卡, where that day off, worked none of its punches, rests
// and reads 休息), a day without a shift no word (was 正常上班 and
// 正常下班 beside nothing booked), a punch at 12:00 before a trip 13:00-15:00, the rest after it, meets its
// edge and reads 正常下班 (was 旷工), and a 不刷卡 day of four swipes under 年休 over the whole day reads
// 正常上班/正常下班 in both its periods (was 年休 in the second under "0" and "1").
TEST_F(AccountDaysTest, TheWordsOfTheSlotsAreTheSameInEveryWindow) {
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj) VALUES ('21', '无时班', 'W', "
        "480, 2, 60, 5, 5)");
    staffOn("000266", "21", 2);
    staffOn("000267", "21", 2);
    registration("000266", "20", "20240306", "08:00:00", "20240306", "16:00:00");
    registration("000267", "09", "20240305", "08:00:00", "20240307", "17:00:00");
    staffOn("000261", "51", 2);
    staffOn("000265", "51", 2, "不刷卡");
    staffOn("000262", "", 2);
    exec("UPDATE rs_ygzl SET bcbh = NULL WHERE rylsh = '000262'");
    staffOn("000263", "51", 2);
    staffOn("000264", "01", 4, "不刷卡");
    punched("000261", "20240310", {"08:00:00", "17:00:00"});
    punched("000265", "20240310", {"08:00:00", "17:00:00"});
    punched("000262", "20240306", {"08:00:00", "17:00:00"});
    punched("000263", "20240306", {"08:00:00", "12:00:00"});
    registration("000263", "19", "20240306", "13:00:00", "20240306", "15:00:00");
    registration("000264", "14", "20240306", "08:00:00", "20240306", "17:00:00");
    colleagueWorks("20240306");
    constexpr const char* kColumns = "kqjg1, kqjg2, kqjg3, kqjg4, cqsj, jbsj, jblx, kg, kgsj, xxsj, ccsj";
    expectBooked("2024.03.06", "2024.03.10",
                 {{"000261", "20240310",
                   alike("周六日加班|周六日加班|||0|8|周六日加班|0|0|0|0",
                         "周六日加班|周六日加班|||0|480|周六日加班|0|0|0|0")},
                  {"000265", "20240310", alike("休息|休息|||0|0||0|0|8|0", "休息|休息|||0|0||0|0|480|0")},
                  {"000262", "20240306", alike("||||0|0||0|0|0|0", "||||0|0||0|0|0|0")},
                  {"000263",
                   "20240306",
                   {"正常上班|正常下班|||6|0||1|2|0|2", "正常上班|正常下班|||6|0||1|2|0|2",
                    "正常上班|正常下班|||4|0||1|2|0|2", "正常上班|正常下班|||4|0||1|2|0|2",
                    "正常上班|正常下班|||240|0||1|120|0|120"}},
                  {"000264", "20240306",
                   alike("正常上班|正常下班|正常上班|正常下班|0|0||0|0|8|0",
                         "正常上班|正常下班|正常上班|正常下班|0|0||0|0|480|0")},
                  {"000266", "20240306", alike("外出|外出|||8|0||0|0|0|0", "外出|外出|||480|0||0|0|0|0")},
                  {"000267", "20240306", alike("事假|事假|||0|0||0|0|0|0", "事假|事假|||0|0||0|0|0|0")}},
                 kColumns);
}

// A short pair in the last of three periods of two hours, 17:06 and 17:17, then a pair after work 19:20 and
// 19:50, with a punch window of 120: 17:17 lies within the end's window, though in the period's first half,
// and closes it, 103 minutes early, and the pair after it is overtime, in every window's summary and row
// form (was the period worked to 19:50, neither early nor overtime, 17:17 and 19:20 shown as strays).
TEST_F(AccountDaysTest, AShortPairInTheLastPeriodLeavesEarlyBesideAPairAfterWork) {
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2, tsb3, "
        "txb3) VALUES ('58', '三班两时', 'S', 6, 6, 120, 5, 0, '0900', '1100', '1300', '1500', '1700', "
        "'1900')");
    staffOn("000291", "58", 6);
    punched("000291", "20240306",
            {"10:29:00", "11:00:00", "14:59:00", "17:06:00", "17:17:00", "19:20:00", "19:50:00"});
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000291",
                   "20240306",
                   {"0|2|95|1|103|1|0.5|平日加班|1|6|0|0|0", "0.5|2|95|1|103|1|0.5|平日加班|1|5.5|0|0|0",
                    "0|2|95|1|103|1|0.5|平日加班|1|2|0|0|0", "0|2|95|1|103|1|0.5|平日加班|1|2|0|0|0",
                    "240|2|95|1|103|1|30|平日加班|1|120|0|0|0"}}});
    constexpr const char* kSlots = "kqsj5, kqjg5, kqsj6, kqjg6, kqsj7, kqsj8";
    EXPECT_EQ(daily("000291", "20240306", kSlots), "17:06:00|迟到|17:17:00|早退|19:20:00|19:50:00");
}

// A staff member of the mode 上班 punched on leaving too: that punch keeps the 早退 its import marked, in
// every window, against the period's end (17:40 on 09:00-18:00: 20 minutes) or against the start of a leave
// after it (13:01 before 事假 13:30-18:00, beside 事假 over the morning: 29 minutes).
TEST_F(AccountDaysTest, AnArrivalDayPunchedOnLeavingTooIsEarlyAsItsImportMarkedIt) {
    staffOn("000292", "03", 2, "上班");
    staffOn("000293", "03", 2, "上班");
    punched("000292", "20240306", {"08:58:00", "17:40:00"});
    punched("000293", "20240306", {"08:28:00", "13:01:00"});
    registration("000293", "09", "20240306", "09:00:00", "20240306", "13:00:00");
    registration("000293", "09", "20240306", "13:30:00", "20240306", "18:00:00");
    expectBooked(
        "2024.03.06", "2024.03.06",
        {{"000292",
          "20240306",
          {"7.5|0|0|1|20|0|0||0|0.5|0|0|0", "7.5|0|0|1|20|0|0||0|0.5|0|0|0", "7.5|0|0|1|20|0|0||0|0|0|0|0",
           "7.5|0|0|1|20|0|0||0|0|0|0|0", "480|0|0|1|20|0|0||0|0|0|0|0"}},
         {"000293",
          "20240306",
          {"0|0|0|1|29|0|0||0|0.5|7.5|0|0", "0|0|0|1|29|0|0||0|0.5|7.5|0|0", "0|0|0|1|29|0|0||0|0|7.5|0|0",
           "0|0|0|1|29|0|0||0|0|7.5|0|0", "30|0|0|1|29|0|0||0|0|450|0|0"}}});
}

// The fixed window's text import judges a day's punches as its summary does, in the same step, every figure
// and word: 10:30 on 09:00-18:00 beyond the punch window of 60 is no lateness but 90 minutes missed (was
// 迟到 90, then 旷工 0 / 0 where the summary gives 1 / 90), 12:00 on 08:00-17:00 no early leave (was 早退
// 300), a Sunday off is late for nothing (was 迟到 60), a 倒班 left inside its included overtime is early
// for nothing (were 早退 30 and 60), a full day of four swipes attends its 480 minutes and a day nobody
// punched on a shift without times reads the registration covering it, 外出 attended or 事假 over several
// days (were 出勤 0 on every row until a summary); 汇总 afterwards changes none of it.
TEST_F(AccountDaysTest, TheFixedWindowsTextImportJudgesTheDayAsItsSummaryDoes) {
    shift("54", "倒班", "D", {"0800", "2000"}, 2, 60, 5, 12);
    exec("UPDATE kq_bcsj SET jbsj = 240 WHERE bcbh = '54'");
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj) VALUES ('21', '无时班', 'W', "
        "480, 2, 60, 5, 5)");
    staffOn("000271", "03", 2);
    staffOn("000272", "51", 2);
    staffOn("000273", "03", 2);
    staffOn("000274", "54", 2);
    staffOn("000275", "54", 2);
    staffOn("000276", "01", 4);
    staffOn("000277", "21", 2);
    staffOn("000278", "21", 2);
    registration("000277", "20", "20240306", "08:00:00", "20240306", "16:00:00");
    registration("000278", "09", "20240305", "08:00:00", "20240307", "17:00:00");
    // kqjg1, kqjg2, cd, cdsj, zt, ztsj, then the figures: cqsj, jb, jbsj, jblx, kg, kgsj, qjsj, xxsj, ccsj
    const struct {
        const char *rylsh, *day;
        std::vector<const char*> punches;
        const char* judged;
    } days[] = {
        {"000271", "20240306", {"10:30:00", "18:00:00"}, "旷工|正常下班|0|0|0|0|390|0|0||1|90|0|0|0"},
        {"000272", "20240306", {"08:00:00", "12:00:00"}, "正常上班|旷工|0|0|0|0|240|0|0||1|240|0|0|0"},
        {"000273",
         "20240310",
         {"10:00:00", "18:00:00"},
         "周六日加班|周六日加班|0|0|0|0|0|1|420|周六日加班|0|0|0|0|0"},
        {"000274",
         "20240306",
         {"08:00:00", "19:30:00"},
         "正常上班|平日加班|0|0|0|0|480|1|210|平日加班|0|0|0|0|0"},
        {"000275",
         "20240306",
         {"08:00:00", "19:00:00"},
         "正常上班|平日加班|0|0|0|0|480|1|180|平日加班|0|0|0|0|0"},
        {"000276",
         "20240306",
         {"07:58:00", "12:01:00", "12:58:00", "17:02:00"},
         "正常上班|正常下班|0|0|0|0|480|0|0||0|0|0|0|0"},
        {"000277", "20240306", {}, "外出|外出|0|0|0|0|480|0|0||0|0|0|0|0"},
        {"000278", "20240306", {}, "事假|事假|0|0|0|0|0|0|0||0|0|480|0|0"}};
    QStringList lines;
    for (const auto& d : days)
        for (const char* t : d.punches)
            lines << QStringLiteral("K%1    %2 %3 正门").arg(QString::fromLatin1(d.rylsh).right(4), d.day, t);
    const QString folder = punchFolder("202403", lines);
    ASSERT_FALSE(folder.isEmpty());
    const DailyWindow& fixed = kFiveWindows[kFiveWindowCount - 1];
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    constexpr const char* kJudged =
        "kqjg1, kqjg2, cd, cdsj, zt, ztsj, cqsj, jb, jbsj, jblx, kg, kgsj, qjsj, xxsj, ccsj";
    for (const char* day : {"2024.03.06", "2024.03.10"}) {
        const QStringList said = textImport(w, day, folder);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
        for (const auto& d : days) {
            if (QString::fromLatin1(d.day) != QString::fromLatin1(day).remove(u'.')) continue;
            EXPECT_EQ(daily(d.rylsh, d.day, kJudged), d.judged) << d.rylsh << ": imported";
        }
    }
    // The rows are the text import's: the summary replaces them unasked, with the same figures and words.
    summariseFrom(w, "2024.03.06", "2024.03.10", false);
    EXPECT_TRUE(!messages->texts().isEmpty() &&
                messages->texts().last().startsWith(QStringLiteral("本期考勤数据已经汇总完毕!!!")))
        << messages->texts().join(u'\n').toStdString();
    for (const auto& d : days)
        EXPECT_EQ(daily(d.rylsh, d.day, kJudged), d.judged) << d.rylsh << ": summarised";
    // Confirmed unchanged in the row form, each day keeps them.
    for (const auto& d : days) {
        listPeriod(w, fixed, "2024.03.06", "2024.03.10");
        confirmRowUnchanged(w, d.rylsh, d.day);
        EXPECT_EQ(daily(d.rylsh, d.day, kJudged), d.judged) << d.rylsh << ": confirmed";
    }
}

// 王三, entered at the front desk's 员工资料 on Wednesday 6 March without a hire date (no swipes of his own,
// no mode), has no row before that day in any window's summary nor in the fixed window's text import (were
// 出勤 480 on each working day before it in (固定表)); a staff member of the mode 不刷卡 entered so keeps
// his days before, attended without punches. From the 6th on both have their rows.
TEST_F(AccountDaysTest, AStaffMemberEnteredWithoutAHireDateHasNoRowBeforeHisEntryInEveryWindow) {
    staffOn("000321", "51", 0, "");
    staffOn("000322", "51", 0, "不刷卡");
    exec("UPDATE rs_ygzl SET jbdwsj = '', czrq = '20240306' WHERE rylsh IN ('000321', '000322')");
    QStringList lines;
    for (const char* day : {"20240304", "20240305", "20240306", "20240307"}) {
        colleagueWorks(day);
        lines << QStringLiteral("K0001    %1 07:58:00").arg(day)
              << QStringLiteral("K0001    %1 17:02:00").arg(day);
    }
    const auto kept = [this](const char* rylsh) {
        QStringList days;
        for (const char* day : {"20240304", "20240305", "20240306", "20240307"})
            if (daily(rylsh, day, "kqrq") != "none") days << QString::fromLatin1(day).right(2);
        return days.join(u' ').toStdString();
    };
    for (const DailyWindow& w : kFiveWindows) {
        SCOPED_TRACE(test::windowName(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.04", "2024.03.07");
        ASSERT_TRUE(window);
        EXPECT_EQ(kept("000321"), "06 07");
        EXPECT_EQ(kept("000322"), "04 05 06 07");
        if (w.form) {
            // His first day confirmed unchanged in the row form keeps its figures.
            const std::string first = daily("000321", "20240306", kFigures);
            listPeriod(window, w, "2024.03.04", "2024.03.07");
            confirmRowUnchanged(window, "000321", "20240306");
            EXPECT_EQ(daily("000321", "20240306", kFigures), first);
            EXPECT_EQ(kept("000321"), "06 07");
        }
        closeWindow(w.cls);
    }
    // The fixed window's text import of a day before his entry and of his first day.
    const QString folder = punchFolder("202403", lines);
    ASSERT_FALSE(folder.isEmpty());
    exec("DELETE FROM kq_kqrbb");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    for (const char* day : {"2024.03.05", "2024.03.06"}) {
        const QStringList said = textImport(w, day, folder);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    }
    EXPECT_EQ(kept("000321"), "06");
    EXPECT_EQ(kept("000322"), "05 06");
    EXPECT_EQ(daily("000322", "20240305", "cqsj"), "480");
}

// A staff member never absent, once 30 minutes late within the punch window, has hours short of the day in
// "0" and "1" but no day of 旷工: its count is 0 in every daily window and in the month (was 旷工 1 次 in
// 月报表维护 and 考勤月报表); one who arrived at 10:30 beyond the punch window missed minutes, 旷工 1 次 in
// every window (was 0 in the daily rows of "0" and "1"). The hours keep what each window books.
TEST_F(AccountDaysTest, AMonthCountsTheDaysWhoseRowsCountAbsence) {
    staffOn("000281", "03", 2);
    staffOn("000282", "03", 2);
    punched("000281", "20240306", {"09:30:00", "18:00:00"});
    punched("000282", "20240306", {"10:30:00", "18:00:00"});
    expectBooked(
        "2024.03.06", "2024.03.06",
        {{"000281",
          "20240306",
          {"7.5|1|30|0|0|0|0||0|0.5|0|0|0", "7.5|1|30|0|0|0|0||0|0.5|0|0|0", "7.5|1|30|0|0|0|0||0|0|0|0|0",
           "7.5|1|30|0|0|0|0||0|0|0|0|0", "480|1|30|0|0|0|0||0|0|0|0|0"}},
         {"000282", "20240306", alike("6.5|0|0|0|0|0|0||1|1.5|0|0|0", "390|0|0|0|0|0|0||1|90|0|0|0")}});
    // The yearly tables hold what (二) summarised last; the month of "0" is summarised again from its own.
    setting("RS_KQBB", "0");
    ASSERT_TRUE(summariseIn(kFiveWindows[0], "2024.03.06", "2024.03.06"));
    closeWindow("w_kq_kqrb");
    ASSERT_TRUE(summariseMonth("m_mf_k_8", "w_kq_kqyb"));
    closeWindow("w_kq_kqyb");
    EXPECT_EQ(monthly("kq_yy2024", "000281", "kg, kgsj"), "0|0.5");
    EXPECT_EQ(monthly("kq_yy2024", "000282", "kg, kgsj"), "1|1.5");
    auto* report = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
    ASSERT_TRUE(report);
    report->em_ny->setText("2024.03");
    report->em_ny_modified();
    QStringList counted;
    for (long r = 1; r <= report->dw_1->rowCount(); ++r)
        if (report->dw_1->getItemString(r, "rylsh").startsWith(u"00028"))
            counted << report->dw_1->getItemString(r, "rylsh") + u' ' + report->dw_1->getItemString(r, "kg");
    EXPECT_EQ(counted.join(u',').toStdString(), "000281 0.0,000282 1.0");
    closeWindow("w_r_kq_ybb");
    ASSERT_TRUE(summariseMonth("m_mf_k_i", "w_kq_kqyb1"));
    EXPECT_EQ(monthly("kq_kqybb", "000281", "kg"), "0");
    EXPECT_EQ(monthly("kq_kqybb", "000282", "kg, kgsj"), "1|1.5");
}

// On a shift without times (480, two swipes) punched 06:00-06:30 under 事假 09:00-10:40 and 外出 13:00-17:00
// of the day: beside 外出 over several days, which covers the full day, 6 hours and 2 of 事假, no overtime
// (was 4 hours of 平日加班 in "0"); beside a 旷工 over several days, which covers what the pair, the errand
// and the leave leave of the full day, 4.5 hours and 1.5 of 旷工 in "0" and "1", 4 and 2 in (三) and (二)
// (was 0.5 and 5.5, 0 and 6). 08:00-12:00 / 14:00-18:30 under 事假 over several days and 出差 09:00-10:40,
// with a pair after work 18:51-19:21: the trip's 2 hours are attended in "0" whether or not the pair after
// work is (was 1.5 and half an hour short).
TEST_F(AccountDaysTest, AnErrandOrATripCountsOnceBesideARegistrationOverSeveralDays) {
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj) VALUES ('21', '无时班', 'W', "
        "480, 2, 60, 5, 5)");
    shift("62", "两段班", "G", {"0800", "1200", "1400", "1830"}, 4, 120, 0, 8, 60);
    for (const char* rylsh : {"000301", "000302"}) {
        staffOn(rylsh, "21", 2);
        punched(rylsh, "20240306", {"06:00:00", "06:30:00"});
        registration(rylsh, "09", "20240306", "09:00:00", "20240306", "10:40:00");
        registration(rylsh, "20", "20240306", "13:00:00", "20240306", "17:00:00");
    }
    registration("000301", "20", "20240305", "09:00:00", "20240307", "18:00:00");
    registration("000302", "15", "20240305", "09:00:00", "20240307", "18:00:00");
    staffOn("000303", "62", 4);
    punched("000303", "20240306", {"11:29:00", "17:59:00", "18:31:00", "18:51:00", "19:21:00"});
    registration("000303", "09", "20240305", "09:00:00", "20240307", "18:00:00");
    registration("000303", "19", "20240306", "09:00:00", "20240306", "10:40:00");
    colleagueWorks("20240306");
    expectBooked(
        "2024.03.06", "2024.03.06",
        {{"000301", "20240306", alike("6|0|0|0|0|0|0||0|0|2|0|0", "380|0|0|0|0|0|0||0|0|100|0|0")},
         {"000302",
          "20240306",
          {"4.5|0|0|0|0|0|0||1|1.5|2|0|0", "4.5|0|0|0|0|0|0||1|1.5|2|0|0", "4|0|0|0|0|0|0||1|2|2|0|0",
           "4|0|0|0|0|0|0||1|2|2|0|0", "270|0|0|0|0|0|0||1|110|100|0|0"}},
         {"000303",
          "20240306",
          {"2|0|0|0|0|1|0.5|平日加班|0|0|6|0|2", "2|0|0|0|0|1|0.5|平日加班|0|0|6|0|2",
           "0|0|0|0|0|1|0.5|平日加班|0|0|6|0|2", "0|0|0|0|0|1|0.5|平日加班|0|0|6|0|2",
           "0|0|0|0|0|1|30|平日加班|0|0|380|0|100"}}});
}

// A one-swipe day of the mode 下班 on 09:00-13:00 / 14:00-18:00 whose row holds a third pair 13:48-17:48
// (slots 1 to 6: 08:00, 08:29, 08:30, 13:00, 13:48, 17:48), confirmed in the row form of (二) and (固定表):
// the pair lies within the periods but for the break's twelve minutes before 14:00, which are rest, never
// overtime (was 12 minutes of 平日加班 in (固定表), the pair reading 平日加班 in both); left at 18:40
// instead, the forty minutes past the end are its overtime.
TEST_F(AccountDaysTest, ALaterPairOfAOneSwipeDayBooksNoMinuteOfTheBreakAsOvertime) {
    shift("63", "两段班", "H", {"0900", "1300", "1400", "1800"}, 4, 60, 5, 8);
    staffOn("000311", "63", 4, "下班");
    staffOn("000312", "63", 4, "下班");
    for (const char* rylsh : {"000311", "000312"}) punched(rylsh, "20240306", {"17:58:00"});
    constexpr const char* kColumns = "kqsj5, kqjg5, kqsj6, kqjg6, cqsj, jb, jbsj, jblx, kg, kgsj";
    struct Left {
        const char* rylsh;
        const char* at;
        std::array<const char*, 2> figures;  // (二), (固定表)
    };
    const Left days[] = {{"000311",
                          "17:48:00",
                          {"13:48:00|正常上班|17:48:00|正常下班|8|0|0||0|0",
                           "13:48:00|正常上班|17:48:00|正常下班|480|0|0||0|0"}},
                         {"000312",
                          "18:40:00",
                          {"13:48:00|平日加班|18:40:00|平日加班|8|1|1|平日加班|0|0",
                           "13:48:00|平日加班|18:40:00|平日加班|480|1|40|平日加班|0|0"}}};
    for (int i : {3, 4}) {
        const DailyWindow& w = kFiveWindows[i];
        SCOPED_TRACE(test::windowName(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        for (const Left& d : days) {
            exec(QStringLiteral(
                     "UPDATE %1 SET kqsj1 = '08:00:00', kqsj2 = '08:29:00', kqsj3 = '08:30:00', "
                     "kqsj4 = '13:00:00', kqsj5 = '13:48:00', kqsj6 = ?, kqjg1 = NULL, kqjg2 = NULL, "
                     "kqjg3 = NULL, kqjg4 = NULL, kqjg5 = NULL, kqjg6 = NULL WHERE rylsh = ? AND "
                     "kqrq = '20240306'")
                     .arg(kqdaily::tableOfDay(QStringLiteral("20240306"), tables)),
                 {d.at, d.rylsh});
            listPeriod(window, w, "2024.03.06", "2024.03.06");
            confirmRowUnchanged(window, d.rylsh, "20240306");
            EXPECT_EQ(daily(d.rylsh, "20240306", kColumns), d.figures[i - 3]) << d.rylsh;
        }
        closeWindow(w.cls);
    }
}

// No kind above the full day: 出差 07:00-19:00 on 08:00-17:00 nobody punched is 8 hours of 出差, its minutes
// outside the periods cut first (was 11, 660 in (固定表)), and 出差 08:00-18:00 on 08:30-17:30 8 (was 9).
// The kinds are capped in the order they are in force, by one rule for every window: the 500 minutes of
// 07:00-15:20 under 工伤 12:20-15:20, 事假 08:00-10:30 and 工伤 over several days, a one-swipe arrival at
// 14:49, are 350 of 工伤 and 150 of 事假, 6 hours and 2 in (三) and (二) (was 5.5 and 2.5); under 事假 over
// several days with 事假 12:20-16:20 and 年休 08:00-10:30 of 07:00-16:20 (an hour's rest), 6 of 事假 and 2 of
// 年休 (was 5.5 and 2.5). A 事假 after the end that covers no minute takes no place in that order: beside
// 工伤 12:20-15:20 and 病假 over several days it leaves the 工伤 first, 3 hours and 5 of leave in (三) and
// (二).
TEST_F(AccountDaysTest, NoKindIsBookedAboveTheFullDayAndTheKindsAreCappedInTheOrderTheyAreInForce) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('16', '工伤')");
    shift("64", "白班", "D", {"0830", "1730"}, 2, 60, 5, 480, 60);
    shift("68", "早班", "E", {"0700", "1520"}, 2, 120, 0, 500);
    shift("69", "早班", "F", {"0700", "1620"}, 2, 30, 0, 500, 60);
    staffOn("000321", "51", 2);
    staffOn("000322", "64", 2);
    staffOn("000323", "68", 2, "上班");
    staffOn("000324", "69", 2);
    staffOn("000325", "68", 2);
    registration("000321", "19", "20240306", "07:00:00", "20240306", "19:00:00");
    registration("000322", "19", "20240306", "08:00:00", "20240306", "18:00:00");
    punched("000323", "20240306", {"14:49:00"});
    registration("000323", "16", "20240306", "12:20:00", "20240306", "15:20:00");
    registration("000323", "16", "20240305", "09:00:00", "20240307", "18:00:00");
    registration("000323", "09", "20240306", "08:00:00", "20240306", "10:30:00");
    registration("000324", "09", "20240305", "09:00:00", "20240307", "18:00:00");
    registration("000324", "10", "20240306", "12:20:00", "20240306", "16:20:00");
    registration("000324", "14", "20240306", "08:00:00", "20240306", "10:30:00");
    registration("000325", "09", "20240306", "17:00:00", "20240306", "18:00:00");
    registration("000325", "16", "20240306", "12:20:00", "20240306", "15:20:00");
    registration("000325", "10", "20240305", "09:00:00", "20240307", "18:00:00");
    colleagueWorks("20240306");
    constexpr const char* kColumns = "cqsj, kg, kgsj, qjsj, xxsj, gssj, ccsj";
    const std::array<const char*, kFiveWindowCount> trip{"8|0|0|0|0|0|8", "8|0|0|0|0|0|8", "0|0|0|0|0|0|8",
                                                         "0|0|0|0|0|0|8", "0|0|0|0|0|0|480"};
    expectBooked(
        "2024.03.06", "2024.03.06",
        {{"000321", "20240306", trip},
         {"000322", "20240306", trip},
         {"000323",
          "20240306",
          {"0|0|0|2.3|0|6|0", "0|0|0|2.3|0|6|0", "0|0|0|2|0|6|0", "0|0|0|2|0|6|0", "0|0|0|150|0|350|0"}},
         {"000324",
          "20240306",
          {"0|0|0|6|2.3|0|0", "0|0|0|6|2.3|0|0", "0|0|0|6|2|0|0", "0|0|0|6|2|0|0", "0|0|0|350|150|0|0"}},
         {"000325",
          "20240306",
          {"0|0|0|5.3|0|3|0", "0|0|0|5.3|0|3|0", "0|0|0|5|0|3|0", "0|0|0|5|0|3|0", "0|0|0|320|0|180|0"}}},
        kColumns);
}

// The weekday's minutes move the periods once, before any edge is read: on 08:00-17:00 moved half an hour
// later, the mode 上班 punched 08:20 and 10:30 is the full day, its leaving beyond the punch window missing
// nothing its mode does not read (was 2 hours and 6 of 旷工); moved an hour later, the mode 下班 punched
// 11:00 and 18:00 the full day (was 6 and 2 of 旷工); on 09:00-16:30 (450) moved an hour later, the mode 上班
// with 14:00 alone after 事假 10:00-14:00 arrived on time: 3.5 hours and 4 of 事假 (was none and 3.5 of
// 旷工).
TEST_F(AccountDaysTest, AOneSwipeDayOnMovedTimesReadsItsPunchesByItsMode) {
    shift("65", "早班", "G", {"0800", "1700"}, 2, 60, 5, 480, 60);
    shift("66", "早班", "H", {"0800", "1700"}, 2, 60, 5, 480, 60);
    shift("67", "早班", "I", {"0900", "1630"}, 2, 120, 0, 450);
    exec("UPDATE kq_bcsj SET xq3 = 30, szt1 = '延后', xzt1 = '延后' WHERE bcbh = '65'");
    exec("UPDATE kq_bcsj SET xq3 = 60, szt1 = '延后', xzt1 = '延后' WHERE bcbh IN ('66', '67')");
    staffOn("000331", "65", 2, "上班");
    staffOn("000332", "66", 2, "下班");
    staffOn("000333", "67", 2, "上班");
    punched("000331", "20240306", {"08:20:00", "10:30:00"});
    punched("000332", "20240306", {"11:00:00", "18:00:00"});
    punched("000333", "20240306", {"14:00:00"});
    registration("000333", "09", "20240306", "10:00:00", "20240306", "14:00:00");
    constexpr const char* kColumns = "cqsj, cd, cdsj, zt, ztsj, kg, kgsj, qjsj";
    const auto whole = alike("8|0|0|0|0|0|0|0", "480|0|0|0|0|0|0|0");
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000331", "20240306", whole},
                  {"000332", "20240306", whole},
                  {"000333",
                   "20240306",
                   {"3.5|0|0|0|0|0|0|4", "3.5|0|0|0|0|0|0|4", "3|0|0|0|0|0|0|4", "3|0|0|0|0|0|0|4",
                    "210|0|0|0|0|0|0|240"}}},
                 kColumns);
}

// A 旷工 over several days covers only minutes that would be missed: 08:20-17:00 under one is 20 minutes
// late, its half hour short in "0" and "1" no day of 旷工 (was 旷工 0.5 with its count and word), and so is
// the mode 上班 punched 08:20. A 旷工 registered over minutes of the periods is absent minutes, counted in
// every window whatever its hours: punched 08:00-16:50 under 旷工 16:50-17:00, none of them by thirds in
// (三) and (二), the count all the same (was no 旷工 and no count there).
TEST_F(AccountDaysTest, AnAbsenceCountsWhereItsMinutesAreAbsentAndNowhereElse) {
    staffOn("000341", "51", 2);
    staffOn("000342", "51", 2, "上班");
    staffOn("000343", "51", 2);
    punched("000341", "20240306", {"08:20:00", "17:00:00"});
    punched("000342", "20240306", {"08:20:00"});
    punched("000343", "20240306", {"08:00:00", "16:50:00"});
    for (const char* rylsh : {"000341", "000342"})
        registration(rylsh, "15", "20240305", "08:00:00", "20240307", "17:00:00");
    registration("000343", "15", "20240306", "16:50:00", "20240306", "17:00:00");
    constexpr const char* kColumns = "cqsj, cd, cdsj, zt, ztsj, kg, kgsj, kglx";
    const std::array<const char*, kFiveWindowCount> late{"7.5|1|20|0|0|0|0.5|", "7.5|1|20|0|0|0|0.5|",
                                                         "7.5|1|20|0|0|0|0|", "7.5|1|20|0|0|0|0|",
                                                         "480|1|20|0|0|0|0|"};
    expectBooked("2024.03.06", "2024.03.06",
                 {{"000341", "20240306", late},
                  {"000342", "20240306", late},
                  {"000343",
                   "20240306",
                   {"7.5|0|0|0|0|1|0.5|旷工", "7.5|0|0|0|0|1|0.5|旷工", "8|0|0|0|0|1|0|旷工",
                    "8|0|0|0|0|1|0|旷工", "470|0|0|0|0|1|10|旷工"}}},
                 kColumns);
}

// A registration on a day off changes nothing there but what it names as overtime: a Sunday worked
// 08:00-12:00 under 旷工 13:00-17:00 is 4 hours of 周六日加班 alone in every window (was 4 of 休息 beside
// them in "0", "1" and (三)). The slots of a period not worked on a day off read 休息 whatever the import
// wrote there: a Sunday of two periods worked in the morning with a lone 13:01 in the afternoon's slot (was
// 正常上班 beside 休息).
TEST_F(AccountDaysTest, ADayOffBooksNoRegisteredAbsenceAndItsPeriodsNotWorkedReadRest) {
    staffOn("000361", "51", 2);
    staffOn("000363", "01", 4);
    punched("000361", "20240310", {"08:00:00", "12:00:00"});
    registration("000361", "15", "20240310", "13:00:00", "20240310", "17:00:00");
    punched("000363", "20240310", {"08:00:00", "12:00:00", "13:01:00"});
    constexpr const char* kColumns = "kqjg1, kqjg2, kqjg3, kqjg4, cqsj, jbsj, jblx, kg, xxsj";
    expectBooked("2024.03.10", "2024.03.10",
                 {{"000361", "20240310",
                   alike("周六日加班|周六日加班|||0|4|周六日加班|0|0",
                         "周六日加班|周六日加班|||0|240|周六日加班|0|0")},
                  {"000363", "20240310",
                   alike("周六日加班|周六日加班|休息|休息|0|4|周六日加班|0|4",
                         "周六日加班|周六日加班|休息|休息|0|240|周六日加班|0|240")}},
                 kColumns);
}

// A registration's time the periods do not reach stays on the row's own day: on a holiday worked 16:00-00:00
// with a pair after work 00:20-00:50, 出差 00:30-02:00 of the day is its early morning, none of the pair's
// minutes: 1.5 hours of rest beside the overtime in "0", "1" and (三), of 出差 in (二) and (固定表) (was 1,
// the trip placed past midnight over the pair). In force is the registration that starts last on the day's
// clock: on a night of 22:00-06:00 under 事假 22:00-23:00 and 病假 05:00-06:00 of the day, the 病假 (was
// the 事假, read as text).
TEST_F(AccountDaysTest, ARegistrationsTimesLieOnTheDaysClockAndTheOneThatStartsLastThereIsInForce) {
    shift("70", "晚班", "J", {"1600", "0000"}, 2, 60, 5, 480);
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0307', '节日')");
    staffOn("000391", "70", 2);
    staffOn("000392", "02", 2);
    punched("000391", "20240307", {"16:00:00"});
    punched("000391", "20240308", {"00:00:00", "00:20:00", "00:50:00"});
    registration("000391", "19", "20240307", "00:30:00", "20240307", "02:00:00");
    punched("000392", "20240306", {"22:00:00"});
    punched("000392", "20240307", {"06:00:00"});
    registration("000392", "09", "20240306", "22:00:00", "20240306", "23:00:00");
    registration("000392", "10", "20240306", "05:00:00", "20240306", "06:00:00");
    colleagueWorks("20240306");
    colleagueWorks("20240307");
    constexpr const char* kColumns = "cqsj, jb, jbsj, jblx, qjsj, qjlx, xxsj, ccsj";
    expectBooked(
        "2024.03.06", "2024.03.07",
        {{"000391",
          "20240307",
          {"0|1|8.5|节假日加班|0||1.5|0", "0|1|8.5|节假日加班|0||1.5|0", "0|1|8.5|节假日加班|0||1.5|0",
           "0|1|8.5|节假日加班|0||0|1.5", "0|1|510|节假日加班|0||0|90"}},
         {"000392", "20240306", alike("6|0|0||2|病假|0|0", "360|0|0||120|病假|0|0")}},
        kColumns);
}

}  // namespace
