// The summary ("&P 汇总") of each daily window, opened from its menu item: where the punches of a night,
// of an evening ending at midnight and of a day with a lunch break go, and what the days then book.
#include "attendance/daily/w_kq_wbdr.h"
#include "base/schema/yearly_tables.h"
#include "daily_window_fixture.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QDir>

using namespace pelmo;

namespace {

using test::DailyKind;
using test::kFixed;
using test::kSecond;
using test::kStanding;
using test::kThird;

/// The week of 4 to 9 March 2024 (Monday to Saturday). 张三 on the night shift 22:00-06:00, which the
/// schedule gives his Friday, and the rest shift "休息" his Saturday; 李四 on the evening shift
/// 16:00-00:00; 王五 on the day shift 08:00-17:00 with no 打卡次数 of his own. Each shift has a punch
/// window of 30 minutes, 5 minutes late and 10 early allowed, 8 full hours and two swipes a day.
class DailySummaryTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("01", "白班", "A", {"0800", "1700"}, 2);
        shift("07", "夜班", "G", {"2200", "0600"}, 2);
        shift("08", "休息", "R", {"0800", "1700"}, 2);
        shift("10", "中班", "M", {"1600", "0000"}, 2);
        staff("000001", "0001", "张三", "07");
        staff("000002", "0002", "李四", "10");
        staff("000003", "0003", "王五", "01");
        exec("UPDATE rs_ygzl SET dkcs = NULL WHERE rylsh = '000003'");
    }

    /// A staff member's shift codes of days of March 2024 in the schedule of the window's tables.
    void scheduled(const char* rylsh, std::initializer_list<std::pair<const char*, const char*>> days) {
        QStringList columns{"rylsh", "kqyf"};
        Values values{rylsh, "202403"};
        for (const auto& [day, code] : days) {
            columns << QStringLiteral("rq") + QString::fromLatin1(day);
            values << QString::fromLatin1(code);
        }
        QString table = QStringLiteral("kq_kqpbb");
        if (tables == TableSet::Yearly) {
            ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
            table = QStringLiteral("kq_pb2024");
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, columns.join(u", "),
                      QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
             values);
    }
    /// Punches as the clock gave them, with the staff record's shift and swipes, in the window's tables.
    void punches(const char* rylsh, const char* day, std::initializer_list<const char*> times) {
        QString table = QStringLiteral("kq_kqkjl");
        if (tables == TableSet::Yearly) {
            ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
            table = QStringLiteral("kq_jl2024");
        }
        for (const char* t : times)
            exec(
                QStringLiteral("INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, "
                               "kqfs, zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, "
                               "bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM "
                               "rs_ygzl WHERE rylsh = ?")
                    .arg(table),
                {day, t, rylsh});
    }
    /// The week's punches: 张三's Friday night, 李四's evenings, 王五's Wednesday of one punch and his
    /// worked Saturday.
    void week() {
        scheduled("000001", {{"08", "G"}, {"09", "R"}});
        punches("000001", "20240308", {"21:55:00"});
        punches("000001", "20240309", {"06:02:00"});
        punches("000002", "20240304", {"16:00:00"});
        punches("000002", "20240305", {"00:05:00", "16:20:00"});
        punches("000002", "20240306", {"00:05:00"});
        punches("000003", "20240306", {"08:00:00"});
        punches("000003", "20240309", {"08:00:00", "17:00:00"});
    }
    w_kq_kqrb* open(const DailyKind& kind) {
        tables = kind.tables;
        return openFromMenu<w_kq_kqrb>(kind.item, kind.className);
    }
};

/// What each window's summary of the week books: the columns of a staff member's day, joined with "|".
struct WeekCase {
    const char* rylsh;
    const char* day;
    const char* columns;
    const char* standing;
    const char* second;
    const char* third;
    const char* fixed;  // in minutes
};

// 张三's Friday night is closed by Saturday's 06:02 although the schedule gives the Saturday the rest shift:
// the full day of the night, no absence; the Saturday rests without a punch. 李四's 00:05 closes Monday
// (the full day, 16:00 to 00:05) and then Tuesday, whose 16:20 is 20 minutes late; Wednesday, with no punch
// of its own, is absent. 王五 has no 打卡次数: his days take the shift's two swipes, so Wednesday's one
// punch is no full paid day but absent, and his worked Saturday, a rest day by his record, is weekend
// overtime, not rest: all its worked time, 08:00 to 17:00, 9 hours in every window.
const WeekCase kWeek[] = {
    {"000001", "20240308", "kqsj1, kqsj2, kqjg2, cqsj, kgsj", "21:55:00|06:02:00|正常下班|8|0",
     "21:55:00|06:02:00|正常下班|8|0", "21:55:00|06:02:00|正常下班|8|0", "21:55:00|06:02:00|正常下班|480|0"},
    {"000001", "20240309", "bcbh, kqsj1, kqsj2, xx, xxsj, kgsj", "08|||1|8|0", "08|||1|8|0", "08|||1|8|0",
     "08|||1|480|0"},
    {"000002", "20240304", "kqsj1, kqsj2, kqjg2, cqsj, kgsj", "16:00:00|00:05:00|正常下班|8|0",
     "16:00:00|00:05:00|正常下班|8|0", "16:00:00|00:05:00|正常下班|8|0", "16:00:00|00:05:00|正常下班|480|0"},
    {"000002", "20240305", "kqsj1, kqjg1, kqsj2, cd, cdsj", "16:20:00|迟到|00:05:00|1|20",
     "16:20:00|迟到|00:05:00|1|20", "16:20:00|迟到|00:05:00|1|20", "16:20:00|迟到|00:05:00|1|20"},
    {"000002", "20240306", "kqsj1, kqsj2, kgsj", "||8", "||8", "||8", "||480"},
    {"000003", "20240306", "skcs, kqsj1, cqsj, kgsj", "2|08:00:00|0|8", "2|08:00:00|0|8", "2|08:00:00|0|8",
     "2|08:00:00|0|480"},
    {"000003", "20240309", "skcs, cqsj, jblx, jbsj, xx", "2|0|周六日加班|9|0", "2|0|周六日加班|9|0",
     "2|0|周六日加班|9|0", "2|0|周六日加班|540|0"},
};

class DailySummaryWeek : public DailySummaryTest {
protected:
    /// The week summarised from the window's menu item, each row as the window's column of the table.
    void checkWeek(const DailyKind& kind, const char* WeekCase::*expected) {
        tables = kind.tables;
        week();
        w_kq_kqrb* w = open(kind);
        ASSERT_TRUE(w);
        summariseFrom(w, "2024.03.04", "2024.03.09", false);
        ASSERT_FALSE(messages->texts().isEmpty());
        EXPECT_TRUE(messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!"))
            << messages->texts().last().toStdString();
        for (const WeekCase& c : kWeek)
            EXPECT_EQ(daily(c.rylsh, c.day, c.columns), c.*expected)
                << kind.className << " " << c.rylsh << " " << c.day;
    }
};

TEST_F(DailySummaryWeek, TheStandingWindowClosesANightBeforeARestDayAndAnEveningAtMidnight) {
    checkWeek(kStanding, &WeekCase::standing);
}
TEST_F(DailySummaryWeek, TheSecondWindowClosesANightBeforeARestDayAndAnEveningAtMidnight) {
    checkWeek(kSecond, &WeekCase::second);
}
TEST_F(DailySummaryWeek, TheThirdWindowClosesANightBeforeARestDayAndAnEveningAtMidnight) {
    checkWeek(kThird, &WeekCase::third);
}
TEST_F(DailySummaryWeek, TheFixedWindowClosesANightBeforeARestDayAndAnEveningAtMidnight) {
    checkWeek(kFixed, &WeekCase::fixed);
}

// A night at the end of a period and the period that starts on the morning after it: the week's summary
// closes its last night with the morning's punch, and the next period's keeps the night as it was, whether
// the summary covers every staff member or the one named.
TEST_F(DailySummaryTest, TheFirstDayOfAPeriodClosesTheNightBeforeItAndJudgesItAgain) {
    week();
    for (const DailyKind* kind : {&kStanding, &kThird}) {
        w_kq_kqrb* w = open(*kind);
        ASSERT_TRUE(w);
        const bool named = kind == &kThird;
        if (named) w->sle_xm->setText("张三");
        summariseFrom(w, "2024.03.04", "2024.03.08", named);
        EXPECT_EQ(daily("000001", "20240308", "kqsj1, kqsj2, cqsj, kgsj"), "21:55:00|06:02:00|8|0")
            << kind->className;
        summariseFrom(w, "2024.03.09", "2024.03.10", named);
        EXPECT_TRUE(messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!"))
            << messages->texts().last().toStdString();
        EXPECT_EQ(daily("000001", "20240308", "kqsj1, kqsj2, kqjg2, cqsj, kg, kgsj"),
                  "21:55:00|06:02:00|正常下班|8|0|0")
            << kind->className;
        EXPECT_EQ(daily("000001", "20240309", "kqsj1, xx"), "|1") << kind->className;
        // Summarised again, the period keeps what it has.
        summariseFrom(w, "2024.03.09", "2024.03.10", true);
        EXPECT_EQ(daily("000001", "20240308", "kqsj2, cqsj, kgsj"), "06:02:00|8|0") << kind->className;
        ASSERT_EQ(registry->closeWindow(kind->className), 1);
    }
}

// The fixed window's day of a two-period shift (08:00-12:00 and 13:00-17:00, a punch window of 120
// minutes, four swipes): read from the month's text file by "&T 文本导入", then summarised by "&P 汇总".
// 12:01 ends the morning and 12:55, nearer 13:00 than 12:00, starts the afternoon; the working day's slots
// read no rest, neither 赵六's nor those of 孙七, who did not punch. 王五, without 打卡次数, punched once.
TEST_F(DailySummaryTest, TheFixedWindowPutsEachPunchAtTheNearestTimeAndAWorkingDayReadsNoRest) {
    shift("04", "两段班", "D", {"0800", "1200", "1300", "1700"}, 4, 120);
    staff("000004", "0004", "赵六", "04", 4);
    staff("000005", "0005", "孙七", "04", 4);
    const QString folder = QDir(db->dir()).filePath("打卡");
    QDir().mkpath(folder);
    ASSERT_TRUE(writeTextFile(QDir(folder).filePath("202403.TXT"),
                              "K0004    20240305 08:12:00\r\n"
                              "K0004    20240305 12:01:00\r\n"
                              "K0004    20240305 12:55:00\r\n"
                              "K0004    20240305 17:02:00\r\n"
                              "K0003    20240305 08:00:00\r\n",
                              TextEncoding::Gbk));
    w_kq_kqrb* w = open(kFixed);
    ASSERT_TRUE(w);
    messages->clear();
    whenOpened("w_kq_wbdr", [=](Window& d) {
        auto& dialog = static_cast<w_kq_wbdr&>(d);
        dialog.em_rq->setText("2024.03.05");
        dialog.sle_wjj->setText(folder);
        dialog.cb_1->triggerClicked();
    });
    w->cb_t->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("本日考勤数据已经导入完毕!!!"))
        << messages->texts()[0].toStdString();
    const char* const four = "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4";
    EXPECT_EQ(daily("000004", "20240305", four),
              "08:12:00|迟到|12:01:00|正常下班|12:55:00|正常上班|17:02:00|正常下班");
    // As the summary judges it: 孙七's periods are missed.
    EXPECT_EQ(daily("000005", "20240305", four), "|旷工||旷工||旷工||旷工");

    // The summary: both periods worked, the 12 minutes late counted once, no absence; attended at least the
    // 468 minutes the punches cover of the shift (08:12-12:00 and 13:00-17:00). The day only imported from
    // text was never summarised: not asked.
    summariseFrom(w, "2024.03.05", "2024.03.05", false);
    EXPECT_EQ(daily("000004", "20240305", "kqsj2, kqsj3, kqjg3, kqsj4, cd, cdsj, kg, kgsj"),
              "12:01:00|12:55:00|正常上班|17:02:00|1|12|0|0");
    EXPECT_GE(committedValue("SELECT cqsj FROM kq_kqrbb WHERE rylsh = '000004'").toInt(), 468);
    // 王五's punch keeps his record's empty 打卡次数; his day takes the shift's two swipes, so one punch is
    // an absent day, not a full paid one.
    EXPECT_TRUE(committedValue("SELECT dkcs FROM kq_kqkjl WHERE rylsh = '000003'").isNull());
    EXPECT_EQ(daily("000003", "20240305", "skcs, kqsj1, cqsj, kgsj"), "2|08:00:00|0|480");
    EXPECT_EQ(daily("000005", "20240305", "kqjg1, kqjg2, kqjg3, kqjg4, kgsj"), "旷工|旷工|旷工|旷工|480");
}

}  // namespace

namespace {

// A name left in the name box narrows the summary of the windows whose summary follows the filters to
// that staff member: the question and the closing message name whom it covers, and the other staff's days
// stay as the summary before left them. The fixed window summarises everyone whatever the box holds, and
// says no name.
TEST_F(DailySummaryTest, ASummaryNarrowedByTheNameBoxNamesWhomItCovers) {
    staff("000004", "0004", "赵三", "01");
    week();
    const QString again = QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?");
    const QString done = QStringLiteral("本期考勤数据已经汇总完毕!!!");
    const struct {
        const DailyKind* kind;
        const char* typed;
        const char* whom;  // whom the messages name; null: everyone
    } cases[] = {{&kStanding, "张三", "张三(0001)"},
                 {&kSecond, "张三", "张三(0001)"},
                 {&kThird, "三", "张三(0001)、赵三(0004)"},
                 {&kThird, "无此人", ""},
                 {&kFixed, "张三", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind->className) + " " + c.typed);
        w_kq_kqrb* w = open(*c.kind);
        ASSERT_TRUE(w);
        if (c.kind->tables == TableSet::Fixed) week();  // the fixed tables' punches
        const QString table =
            c.kind->tables == TableSet::Fixed ? QStringLiteral("kq_kqrbb") : QStringLiteral("kq_rr2024");
        const bool before = session->sqlca.tableExists(table) &&
                            count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) > 0;
        summariseFrom(w, "2024.03.04", "2024.03.09", before);
        ASSERT_TRUE(messages->texts().last().startsWith(done)) << messages->texts().join(u'|').toStdString();
        EXPECT_FALSE(messages->texts().join(u'|').contains("本次只汇总"));
        exec(QStringLiteral("UPDATE %1 SET bz = 'kept' WHERE rylsh = '000002'").arg(table));

        w->sle_xm->setText(QString::fromUtf8(c.typed));  // left in the box
        messages->clear();
        messages->answer(1, again);
        datesChosen("2024.03.04", "2024.03.09");
        w->cb_prn_clicked();
        ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join(u'|').toStdString();
        if (!c.whom) {
            EXPECT_EQ(messages->texts().first(), again);
            EXPECT_FALSE(messages->texts().join(u'|').contains("本次只汇总"));
        } else {
            const QString whom =
                *c.whom ? QStringLiteral("%1 (窗口的查询条件所选的员工)").arg(QString::fromUtf8(c.whom))
                        : QStringLiteral("窗口的查询条件所选的员工 (没有员工符合条件)");
            EXPECT_EQ(messages->texts().first(), again + QStringLiteral("\n\n本次只汇总 %1。").arg(whom));
            EXPECT_TRUE(messages->texts().last().startsWith(
                done + QStringLiteral("\n\n本次只汇总了 %1, 其他员工的日报表没有改动。").arg(whom)))
                << messages->texts().last().toStdString();
        }
        const QString whom = QString::fromUtf8(c.whom ? c.whom : "");
        if (!whom.isEmpty() && !whom.contains(u"李四")) {
            EXPECT_EQ(daily("000002", "20240305", "bz"), "kept") << "another staff member's day stays";
        }
        ASSERT_EQ(registry->closeWindow(c.kind->className), 1);
    }
}

}  // namespace

namespace {

// Where the yearly windows' punches come from, as a summary that finds none says.
const QString kAgainQuestion = QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?");
const QString kYearlyPunches = QStringLiteral(
    "\n本窗口汇总的是[考勤管理]-[考勤卡记录]中的刷卡记录: 由该窗口的\"下载记录\"从考勤机数据库下载, "
    "由\"文件导入\""
    "从考勤文本文件导入, 由\"补卡\"录入, 或在[考勤管理]-[考勤刷卡]中刷卡; [考勤管理]-[考勤卡记录(固定表)]中的"
    "刷卡记录 (如[考勤管理]-[日报表维护(固定表)]的\"文本导入\"导入的) 不在其中, 由日报表维护(固定表)汇总。");

// A week's punches imported by 日报表维护(固定表)'s "&T 文本导入" are in its own punch table: the yearly
// windows' summaries of those days find no punch of the staff with cards and say so, with where their
// punches come from (was "本期考勤数据已经汇总完毕!!!" alone beside 8 hours of 旷工 a day, or the refusal
// alone); the count beside the list is the number of rows it shows, narrowed by the kind of result (was the
// summary's "n/n" of every row judged).
TEST_F(DailySummaryTest, ASummaryFindingNoPunchOfStaffWithCardsSaysSoAndWhereItsPunchesComeFrom) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到')");
    const QString folder =
        punchFolder("202403", {"K0003    20240304 08:10:00", "K0003    20240304 17:00:00",
                               "K0003    20240305 07:58:00", "K0003    20240305 17:02:00"});
    ASSERT_FALSE(folder.isEmpty());
    w_kq_kqrb* fixed = open(kFixed);
    ASSERT_TRUE(fixed);
    for (const char* day : {"2024.03.04", "2024.03.05"}) {
        const QStringList said = textImport(fixed, day, folder);
        ASSERT_FALSE(said.isEmpty());
        ASSERT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.last().toStdString();
    }
    ASSERT_EQ(registry->closeWindow(kFixed.className), 1);

    const QString done = QStringLiteral("本期考勤数据已经汇总完毕!!!");
    const QString none =
        QStringLiteral("\n\n本期没有找到有考勤卡号的职员的任何刷卡记录, 他们的日报表都按没有刷卡判定。") +
        kYearlyPunches;
    for (const DailyKind* kind : {&kStanding, &kThird}) {
        SCOPED_TRACE(kind->className);
        w_kq_kqrb* w = open(*kind);
        ASSERT_TRUE(w);
        w->ddlb_xm->selectItem(QStringLiteral("[06] 迟到"));
        const bool again = kind == &kThird;  // after the standing window's, on the same tables
        summariseFrom(w, "2024.03.04", "2024.03.05", again);
        const QStringList said = again ? QStringList{kAgainQuestion, done + none} : QStringList{done + none};
        EXPECT_EQ(messages->texts(), said);
        EXPECT_EQ(w->dw_6->rowCount(), 0) << "nobody late without a punch";
        EXPECT_EQ(w->st_sl->text(), "0");
        w->ddlb_xm->selectItem(1);  // every kind
        w->ddlb_xm_selectionchanged();
        EXPECT_EQ(w->dw_6->rowCount(), 6);
        EXPECT_EQ(w->st_sl->text(), "6");
        ASSERT_EQ(registry->closeWindow(kind->className), 1);
    }
    w_kq_kqrb* second = open(kSecond);
    ASSERT_TRUE(second);
    summariseFrom(second, "2024.03.04", "2024.03.05", false);
    EXPECT_EQ(messages->texts(), QStringList{"没有找到本期刷卡记录,不能汇总日报表!!!" + kYearlyPunches});
    ASSERT_EQ(registry->closeWindow(kSecond.className), 1);

    // With a punch of the period the closing message says no more, and the count is the list's.
    w_kq_kqrb* w = open(kStanding);
    punches("000003", "20240304", {"08:10:00", "17:00:00"});
    ASSERT_TRUE(w);
    w->ddlb_xm->selectItem(QStringLiteral("[06] 迟到"));
    summariseFrom(w, "2024.03.04", "2024.03.05", true);
    EXPECT_EQ(messages->texts().last(), done);
    EXPECT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->st_sl->text(), "1");
}

}  // namespace
