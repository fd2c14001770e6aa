// Where the daily windows place punches into daily rows, and which rows their summaries write and
// judge: each case through the window opened from its menu item, its summary "&P 汇总", its text import
// or its row form, the figures read back from the tables.
#include "runtime/core/gbk.h"
#include "runtime/ui/treeview.h"
#include "salon_fixture.h"

#include <QDir>

using namespace pelmo;

namespace {

using test::DailyKind;
using test::kFixed;
using test::kSecond;
using test::kStanding;
using test::kThird;
constexpr DailyKind kEveryWindow[] = {kStanding, kSecond, kThird, kFixed};

/// Staff members of March 2024 on the shifts of each case, with 事假 and 病假 registered where a case
/// says; the punches in the yearly and the fixed punch tables alike.
class DailyPlacementTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假'), ('10', '病假')");
    }
    /// The period "yyyy.mm.dd" summarised in the window opened from its menu item, Yes answered to the
    /// question about a period summarised before (holding rows other than a text import's); the window
    /// stays open.
    w_kq_kqrb* summariseIn(const DailyKind& s, const QString& from, const QString& to) {
        tables = s.tables;
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(s.item, s.className);
        EXPECT_TRUE(w) << s.className;
        if (!w) return nullptr;
        messages->clear();
        const QString ksrq = QString(from).remove(u'.'), jsrq = QString(to).remove(u'.');
        const long long earlier =
            session->sqlca
                .selectValue(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqrq >= ? AND kqrq <= ?%2")
                        .arg(kqdaily::tableOfDay(ksrq, s.tables),
                             s.tables == TableSet::Fixed ? QStringLiteral(" AND COALESCE(wbdr, '') <> '1'")
                                                         : QString()),
                    {ksrq, jsrq})
                .value_or(Value(0))
                .toInt();
        if (earlier > 0) messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
        datesChosen(from, to);
        w->cb_prn_clicked();
        EXPECT_TRUE(!messages->texts().isEmpty() &&
                    messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!"))
            << s.className << ": " << messages->texts().join(u'\n').toStdString();
        return w;
    }
    /// The figures of a day in the window's unit: hours on the yearly tables, minutes on the fixed ones.
    std::string hours(const DailyKind& s, const char* yearly) const {
        if (s.tables == TableSet::Yearly) return yearly;
        // The fixed table's minutes: every hour figure times 60 (counts stay).
        QStringList cells = QString::fromUtf8(yearly).split(u'|');
        for (int i : kHourCells)
            if (i < cells.size() && !cells[i].isEmpty())
                cells[i] = (Decimal::fromString(cells[i]) * Decimal(60)).normalized().toString();
        return cells.join(u'|').toStdString();
    }
    std::string figures(const char* rylsh, const char* day) { return daily(rylsh, day, kFigures); }
    /// The month's punch file of `lines` ("card date time") in a folder of the test; the folder.
    QString punchFile(const QString& month, const QStringList& lines) {
        const QString folder = QDir(db->dir()).filePath("打卡");
        QDir().mkpath(folder);
        EXPECT_TRUE(writeTextFile(QDir(folder).filePath(month + ".TXT"), lines.join("\r\n") + "\r\n",
                                  TextEncoding::Gbk));
        return folder;
    }
    static constexpr const char* kSlots = "kqsj1, kqsj2, kqsj3, kqsj4";
    /// Attendance, late and early, leave, absence, rest and overtime of a day.
    static constexpr const char* kFigures =
        "cqsj, cd, cdsj, zt, ztsj, qjsj, qjlx, kg, kgsj, kglx, xx, xxsj, jbsj";
    static constexpr int kHourCells[] = {0, 5, 8, 11, 12};
};

// A night 20:00-04:00 punched at 18:30, 18:31 and 19:30 and never near 04:00: 19:30, the first within the
// punch window, opens the night; the two before it are strays, shown after the night's slots, and close
// nothing. The night's end is missed: no attendance, no overtime, the night absent as each window books a
// day whose period was not closed.
TEST_F(DailyPlacementTest, AnOffPunchBeforeTheNightsStartClosesNothing) {
    shift("05", "夜班", "N", {"2000", "0400"}, 2, 60, 5, 480);
    // No late grace: a later punch is no repeat of the one before in the second and third windows.
    exec("UPDATE kq_bcsj SET zxsj = 0 WHERE bcbh = '05'");
    member("000005", "0005", "赵六", "K0005", "05", 2);
    punches("000005", "20240306", {"18:30:00", "18:31:00", "19:30:00"});
    for (const DailyKind& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.03.06", "2024.03.07"));
        EXPECT_EQ(daily("000005", "20240306", kSlots), "19:30:00||18:30:00|18:31:00") << s.className;
        EXPECT_EQ(figures("000005", "20240306"), hours(s, "0|0|0|0|0|0||1|8|旷工|0|0|0")) << s.className;
        closeWindow(s.className);
    }
}

// An evening 17:00-00:00 whose shift and staff record leave the swipes a day empty: each 00:00 closes the
// evening before, once, and never opens the day it is dated; a summary of the next day run after the
// first, and run again, places each punch where the first did.
TEST_F(DailyPlacementTest, AMidnightCloseIsUsedOnceAndASecondSummaryPlacesItAsTheFirst) {
    shift("06", "晚班", "E", {"1700", "0000"}, 2, 60, 5, 420);
    exec("UPDATE kq_bcsj SET dkcs = NULL WHERE bcbh = '06'");
    member("000006", "0006", "孙七", "K0006", "06", Value());
    punches("000006", "20240305", {"17:00:00"});
    punches("000006", "20240306", {"00:00:00", "17:00:00"});
    punches("000006", "20240307", {"00:00:00"});
    for (const DailyKind& s : kEveryWindow) {
        for (const auto& [from, to] :
             {std::pair{"2024.03.05", "2024.03.05"}, std::pair{"2024.03.06", "2024.03.06"},
              std::pair{"2024.03.06", "2024.03.06"}}) {
            ASSERT_TRUE(summariseIn(s, from, to));
            EXPECT_EQ(daily("000006", "20240305", kSlots), "17:00:00|00:00:00||")
                << s.className << " " << from;
            closeWindow(s.className);
        }
        EXPECT_EQ(daily("000006", "20240306", kSlots), "17:00:00|00:00:00||") << s.className;
        EXPECT_EQ(daily("000006", "20240307", kSlots), "none") << s.className;
    }
}

// A punch after midnight past the window of the evening before's end (01:05 after 17:00-00:00) is no
// on-duty punch of its own day's evening: that evening is punched 17:00 and closed at 00:00, 7 hours. The
// evening before keeps it, as the last punch before the midpoint to the next start: its close, 00:00 a
// stray shown after it, the hour stayed overtime where the window books overtime after work (the
// standing window's setting "0" and (三)).
TEST_F(DailyPlacementTest, APunchAfterMidnightNeverOpensItsOwnDaysEvening) {
    shift("06", "晚班", "E", {"1700", "0000"}, 2, 60, 5, 420);
    member("000006", "0006", "孙七", "K0006", "06", 2);
    punches("000006", "20240306", {"17:00:00"});
    punches("000006", "20240307", {"00:00:00", "01:05:00", "17:00:00"});
    punches("000006", "20240308", {"00:00:00"});
    for (const DailyKind& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.03.06", "2024.03.07"));
        const std::string cls = s.className;
        const bool overtimeAfterWork = cls == kStanding.className || cls == kThird.className;
        EXPECT_EQ(daily("000006", "20240306", kSlots), "17:00:00|01:05:00|00:00:00|") << s.className;
        EXPECT_EQ(figures("000006", "20240306"),
                  hours(s, overtimeAfterWork ? "7|0|0|0|0|0||0|0||0|0|1" : "7|0|0|0|0|0||0|0||0|0|0"))
            << s.className;
        EXPECT_EQ(daily("000006", "20240307", kSlots), "17:00:00|00:00:00||") << s.className;
        EXPECT_EQ(figures("000006", "20240307"), hours(s, "7|0|0|0|0|0||0|0||0|0|0")) << s.className;
        closeWindow(s.className);
    }
}

// A four-swipe shift 15:00-19:00 / 20:00-00:00: the 00:00 of the next morning closes the second period.
// Worked whole the day is its full 480 minutes; with the first period left unclosed only that period's 240
// minutes are absent.
TEST_F(DailyPlacementTest, TheFixedWindowTakesTheMidnightEndOfASecondPeriodToTheDayBefore) {
    shift("07", "两头班", "T", {"1500", "1900", "2000", "0000"}, 4, 60, 5, 480);
    member("000007", "0007", "周八", "K0007", "07", 4);
    member("000008", "0008", "吴九", "K0008", "07", 4);
    punches("000007", "20240306", {"14:58:00", "19:01:00", "19:58:00"});
    punches("000008", "20240306", {"14:58:00", "19:58:00"});
    for (const char* who : {"000007", "000008"}) punches(who, "20240307", {"00:00:00"});
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.06", "2024.03.06"));
    EXPECT_EQ(daily("000007", "20240306", kSlots), "14:58:00|19:01:00|19:58:00|00:00:00");
    EXPECT_EQ(figures("000007", "20240306"), "480|0|0|0|0|0||0|0||0|0|0");
    EXPECT_EQ(daily("000008", "20240306", kSlots), "14:58:00||19:58:00|00:00:00");
    EXPECT_EQ(figures("000008", "20240306"), "240|0|0|0|0|0||1|240|旷工|0|0|0");
}

// 07:08 on 07:00 with 5 minutes' grace is 8 minutes late in the window on the fixed tables, whether the
// day came in by its text import or by its summary, and 16:50 on 17:00 with 10 minutes' early grace is
// on time in both.
TEST_F(DailyPlacementTest, TheFixedWindowsTextImportAndSummaryJudgeAPunchAlike) {
    shift("08", "早班", "M", {"0700", "1700"}, 2, 60, 10, 480);
    member("000009", "0009", "郑十", "K0009", "08", 2);
    tables = TableSet::Fixed;
    w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(kFixed.item, kFixed.className);
    ASSERT_TRUE(w);
    const QString folder =
        punchFile("202403", {"K0009    20240306 07:08:00 正门", "K0009    20240306 16:50:00 正门"});
    const QStringList said = textImport(w, "2024.03.06", folder);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    const char* columns = "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj";
    EXPECT_EQ(daily("000009", "20240306", columns), "07:08:00|迟到|16:50:00|正常下班|1|8|0|0");
    closeWindow(kFixed.className);
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.06", "2024.03.06"));
    EXPECT_EQ(daily("000009", "20240306", columns), "07:08:00|迟到|16:50:00|正常下班|1|8|0|0");
}

// The night of a rest Saturday before the period, closed early at 05:30 on the period's first day: the
// row the second and third windows make for it is judged by the summary as the period's rows are, so the
// row form's 修改 and 确认 change none of its figures.
TEST_F(DailyPlacementTest, TheRowASummaryMakesForTheDayBeforeIsJudgedAsThePeriodsRows) {
    shift("05", "夜班", "N", {"2200", "0600"}, 2, 60, 5, 480);
    member("000005", "0005", "赵六", "K0005", "05", 2);
    punches("000005", "20240310", {"05:30:00"});
    for (const DailyKind& s : {kSecond, kThird}) {
        // Each window makes the row of the day before anew.
        if (session->sqlca.tableExists("kq_rr2024")) {
            ASSERT_NE(session->sqlca.execute("DELETE FROM kq_rr2024"), -1);
            ASSERT_EQ(session->sqlca.commit(), 0);
        }
        w_kq_kqrb* w = summariseIn(s, "2024.03.10", "2024.03.10");
        ASSERT_TRUE(w);
        EXPECT_EQ(daily("000005", "20240309", kSlots), "|05:30:00||") << s.className;
        const std::string summarised = daily("000005", "20240309", kFigures);
        EXPECT_NE(summarised, "0|0|0|0|0|0||0|0||0|0|0") << s.className << ": judged";
        period(w, "2024.03.09", "2024.03.10");
        w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
        w->tv_bm_doubleclicked();
        confirmRowUnchanged(w, "000005", "20240309");
        EXPECT_EQ(daily("000005", "20240309", kFigures), summarised) << s.className;
        closeWindow(s.className);
    }
}

// A Sunday the fixed schedule makes a working day (the staff record rests on Sundays): its night is
// summarised while only its start is punched; the next day's summary, run once the morning's 05:30 is
// in, closes it and judges it again with that Sunday's schedule: 30 minutes early on a working day, no
// rest and no overtime.
TEST_F(DailyPlacementTest, TheFixedWindowJudgesTheDayBeforeWithItsOwnSchedule) {
    shift("05", "夜班", "N", {"2200", "0600"}, 2, 60, 5, 480);
    member("000005", "0005", "赵六", "K0005", "05", 2);
    exec("UPDATE rs_ygzl SET zrxx = '休息' WHERE rylsh = '000005'");
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq10) VALUES ('000005', '202403', 'N')");
    punches("000005", "20240310", {"22:00:00"});
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.10", "2024.03.10"));
    closeWindow(kFixed.className);
    punches("000005", "20240311", {"05:30:00"});
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.11", "2024.03.11"));
    EXPECT_EQ(daily("000005", "20240310", kSlots), "22:00:00|05:30:00||");
    EXPECT_EQ(figures("000005", "20240310"), "480|0|0|1|30|0||0|0||0|0|0");
}

/// 李四 on 08:00-17:00 with 事假 15:00-17:00, 孙七 on 08:00-12:00 / 13:00-17:00 with 病假 08:00-10:00,
/// each shift with a punch window of an hour, on 6 March 2024.
class LeaveEdgeTest : public DailyPlacementTest {
protected:
    void SetUp() override {
        DailyPlacementTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("02", "白班", "B", {"0800", "1700"}, 2, 60, 5, 480);
        shift("06", "两段班", "F", {"0800", "1200", "1300", "1700"}, 4, 60, 5, 480);
        member("000002", "0002", "李四", "K0002", "02", 2);
        member("000006", "0006", "孙七", "K0006", "06", 4);
        registration("000002", "09", "20240306", "15:00:00", "20240306", "17:00:00");
        registration("000006", "10", "20240306", "08:00:00", "20240306", "10:00:00");
        tables = TableSet::Fixed;
    }
    static constexpr const char* kJudged = "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4";
};

// A punch at the edge of a registered leave closes or opens the period there, in the summary of the
// window on the fixed tables: 07:58 and 15:00 beside the 事假, 09:58, 12:01, 12:58 and 17:02 beside the 病假.
// Each day is the worked part and the leave, no absence.
TEST_F(LeaveEdgeTest, TheFixedWindowsSummaryTakesAPunchAtTheEdgeOfALeave) {
    punches("000002", "20240306", {"07:58:00", "15:00:00"});
    punches("000006", "20240306", {"09:58:00", "12:01:00", "12:58:00", "17:02:00"});
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.06", "2024.03.06"));
    EXPECT_EQ(daily("000002", "20240306", kSlots), "07:58:00|15:00:00||");
    EXPECT_EQ(figures("000002", "20240306"), "360|0|0|0|0|120|事假|0|0||0|0|0");
    EXPECT_EQ(daily("000006", "20240306", kSlots), "09:58:00|12:01:00|12:58:00|17:02:00");
    EXPECT_EQ(figures("000006", "20240306"), "360|0|0|0|0|120|病假|0|0||0|0|0");
}

// The text import places and judges them alike: each punch in the slot of the edge it lies at, on time.
TEST_F(LeaveEdgeTest, TheFixedWindowsTextImportTakesAPunchAtTheEdgeOfALeave) {
    w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(kFixed.item, kFixed.className);
    ASSERT_TRUE(w);
    QStringList lines;
    for (const char* t : {"07:58:00", "15:00:00"})
        lines << QStringLiteral("K0002    20240306 %1 正门").arg(t);
    for (const char* t : {"09:58:00", "12:01:00", "12:58:00", "17:02:00"})
        lines << QStringLiteral("K0006    20240306 %1 正门").arg(t);
    const QStringList said = textImport(w, "2024.03.06", punchFile("202403", lines));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    EXPECT_EQ(daily("000002", "20240306", kJudged), "07:58:00|正常上班|15:00:00|正常下班||||");
    EXPECT_EQ(daily("000006", "20240306", kJudged),
              "09:58:00|正常上班|12:01:00|正常下班|12:58:00|正常上班|17:02:00|正常下班");
}

// Two punches four minutes apart on an unscheduled Sunday (13:30 and 13:34, the shift 08:00-17:00): 13:34
// repeats 13:30 within each window's repeat (ten minutes in 考勤日报表维护, the late grace of 5 in the
// others), so 13:30 takes the on-duty slot and 13:34 is a stray shown after it: one punch, no pair, so no
// minutes worked to be the day off's overtime; the day is no attendance and rests. The fixed window's text
// import places them alike, and the summary after it keeps them where they are.
TEST_F(DailyPlacementTest, TwoPunchesMinutesApartOnADayOffAreNoAttendance) {
    shift("02", "白班", "B", {"0800", "1700"}, 2, 60, 5, 480);
    member("000002", "0002", "李四", "K0002", "02", 2);
    exec("UPDATE rs_ygzl SET zlxx = '休息', zrxx = '休息' WHERE rylsh = '000002'");
    punches("000002", "20240310", {"13:30:00", "13:34:00"});
    for (const DailyKind& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.03.10", "2024.03.10"));
        EXPECT_EQ(daily("000002", "20240310", kSlots), "13:30:00||13:34:00|") << s.className;
        EXPECT_EQ(figures("000002", "20240310"), hours(s, "0|0|0|0|0|0||0|0||1|8|0")) << s.className;
        closeWindow(s.className);
    }
    w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(kFixed.item, kFixed.className);
    ASSERT_TRUE(w);
    const QString folder =
        punchFile("202403", {"K0002    20240310 13:30:00 正门", "K0002    20240310 13:34:00 正门"});
    const QStringList said = textImport(w, "2024.03.10", folder);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    EXPECT_EQ(daily("000002", "20240310", kSlots), "13:30:00||13:34:00|");
    closeWindow(kFixed.className);
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.10", "2024.03.10"));
    EXPECT_EQ(daily("000002", "20240310", kSlots), "13:30:00||13:34:00|");
    EXPECT_EQ(figures("000002", "20240310"), "0|0|0|0|0|0||0|0||1|480|0");
}

/// 周八 on 08:00-17:00, whose fixed schedule gives Wednesday 6 March 2024 the rest shift 周休息班 of no
/// swipes (09:00-13:00 / 14:00-18:00), with 补休 10:00-11:30 registered that day.
class RestShiftWorkedTest : public DailyPlacementTest {
protected:
    void SetUp() override {
        DailyPlacementTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('11', '补休')");
        shift("02", "白班", "B", {"0800", "1700"}, 2, 60, 5, 480);
        shift("12", "周休息班", "W", {"0900", "1300", "1400", "1800"}, 0, 60, 5, 480);
        member("000007", "0007", "周八", "K0007", "02", 2);
        exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq06) VALUES ('000007', '202403', 'W')");
        registration("000007", "11", "20240306", "10:00:00", "20240306", "11:30:00");
        tables = TableSet::Fixed;
    }
    static constexpr const char* kPunched[] = {"08:50:00", "13:02:00", "13:58:00",
                                               "18:10:00", "18:30:00", "21:15:00"};
    static constexpr const char* kAll =
        "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6, kqsj7, kqsj8, kqsj9, kqsj10";
    /// Placed by the shift's period, its break folded in by its swipes: its pair, the pair after work, and
    /// the two punches of the break it was punched out for.
    static constexpr const char* kPlaced = "08:50:00|18:10:00|18:30:00|21:15:00|13:02:00|13:58:00||||";
};

// Punched from 08:50 to 21:15 the rest shift's day holds every punch once, placed by its period as any
// day's, and its work is its overtime: 08:50-18:10 less the break punched out 13:02-13:58, and 18:30-21:15
// after work, are 504 + 165 = 669 minutes; no attendance, no lateness, and the 补休 registered inside
// them books nothing on a day nobody was due to work, nor takes a minute worked.
TEST_F(RestShiftWorkedTest, TheSummaryBooksTheWorkOfARestShiftsDayAsItsOvertime) {
    for (const char* t : kPunched) punches("000007", "20240306", {t});
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.06", "2024.03.06"));
    EXPECT_EQ(daily("000007", "20240306", kAll), kPlaced);
    EXPECT_EQ(figures("000007", "20240306"), "0|0|0|0|0|0||0|0||0|0|669");
}

// The text import keeps every punch of that day, placed and judged as the summary places and judges it: its
// pairs read its overtime; the summary then books the day as above.
TEST_F(RestShiftWorkedTest, TheTextImportKeepsEveryPunchOfARestShiftsDay) {
    w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(kFixed.item, kFixed.className);
    ASSERT_TRUE(w);
    QStringList lines;
    for (const char* t : kPunched) lines << QStringLiteral("K0007    20240306 %1 正门").arg(t);
    const QStringList said = textImport(w, "2024.03.06", punchFile("202403", lines));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    EXPECT_EQ(daily("000007", "20240306", kAll), kPlaced);
    EXPECT_EQ(daily("000007", "20240306", "kqjg1, kqjg2, kqjg3, kqjg4, cd, cdsj, zt, ztsj"),
              "周六日加班|周六日加班|周六日加班|周六日加班|0|0|0|0");
    closeWindow(kFixed.className);
    ASSERT_TRUE(summariseIn(kFixed, "2024.03.06", "2024.03.06"));
    EXPECT_EQ(daily("000007", "20240306", kAll), kPlaced);
    EXPECT_EQ(figures("000007", "20240306"), "0|0|0|0|0|0||0|0||0|0|669");
}

}  // namespace
