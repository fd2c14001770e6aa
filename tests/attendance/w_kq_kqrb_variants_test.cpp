// The second and third daily windows: the standing daily window with their own list views, judgement,
// import rule and row editing, opened from their menu items; and what every daily window on the yearly
// tables makes of a day alike.
#include "daily_window_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/frame_shots.h"

#include <QApplication>
#include <QDate>
#include <functional>

using namespace pelmo;

namespace {

/// From 28 December 2023 to 5 January 2024, over New Year (1 January a holiday): 张三 on the day shift
/// with a late arrival repeated within the grace, an early leave, a Saturday's late morning, an evening
/// after work and an absent day; 李四's nights across midnight, the first closing the night before the
/// period; 王五's four swipes; 赵六 by the schedule, New Year's Day on a rest shift.
class DailyVariantTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到'), ('09', '事假')");
        exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0101', '元旦')");
        shift("01", "白班", "A", {"0800", "1700"}, 2);
        shift("06", "两段班", "F", {"0800", "1200", "1300", "1700"}, 4);
        shift("07", "夜班", "G", {"2200", "0600"}, 2);
        shift("09", "休息班", "R", {"0800", "1700"}, 2);
        staff("000001", "0001", "张三", "01", 2);
        staff("000002", "0002", "李四", "07", 2);
        staff("000003", "0003", "王五", "06", 4);
        staff("000004", "0004", "赵六", "01", 2);
        for (const char* day : {"20231228", "20231229", "20240104"})
            punches("000001", day, {"07:58:00", day == QStringLiteral("20240104") ? "18:05:00" : "17:02:00"});
        punches("000001", "20231230", {"08:10:00", "12:00:00"});
        punches("000001", "20240102", {"08:12:00", "08:14:00", "17:00:00"});
        punches("000001", "20240103", {"07:55:00", "16:40:00"});
        punch("000002", "20231228", "05:58:00");  // the night of the 27th, before the period
        for (QDate d(2023, 12, 28); d <= QDate(2024, 1, 4); d = d.addDays(1)) {
            punch("000002", datetext::date(d), "21:55:00");
            punch("000002", datetext::date(d.addDays(1)), "06:02:00");
        }
        for (const char* day : {"20231228", "20231229", "20240102", "20240103", "20240104", "20240105"}) {
            punches("000003", day, {"07:58:00", "12:01:00", "12:58:00", "17:02:00"});
            punches("000004", day, {"08:00:00", "17:00:00"});
        }
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        exec(
            "INSERT INTO kq_pb2024 (rylsh, kqyf, rq01, rq02, rq03, rq04, rq05) VALUES ('000004', '202401', "
            "'R', 'A', 'A', 'A', 'A')");
    }

    void punch(const char* rylsh, const QString& day, const char* time) {
        const int year = day.left(4).toInt();
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", year));
        exec(QStringLiteral(
                 "INSERT INTO kq_jl%1 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, "
                 "kqfs, zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, "
                 "bcbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl "
                 "WHERE rylsh = ?")
                 .arg(year),
             {day, QString::fromLatin1(time), QString::fromLatin1(rylsh)});
    }
    void punches(const char* rylsh, const char* day, std::initializer_list<const char*> times) {
        for (const char* t : times) punch(rylsh, QString::fromLatin1(day), t);
    }
    void summarise(w_kq_kqrb* w, const QString& from = "2023.12.28", const QString& to = "2024.01.05",
                   bool again = false) {
        summariseFrom(w, from, to, again);
    }
    /// A daily window that summarises the yearly tables, with the daily report setting it opens under.
    struct Summarising {
        const char* item;
        const char* cls;
        const char* setting;
    };
    static constexpr Summarising kEveryWindow[] = {{"m_mf_k_7", "w_kq_kqrb", "0"},
                                                   {"m_mf_k_7", "w_kq_kqrb", "1"},
                                                   {"m_mf_k_n", "w_kq_kqrb2", "0"},
                                                   {"m_mf_k_o", "w_kq_kqrb3", "0"}};
    /// The period summarised from the window's menu item, asked again when `again`; then judged once more
    /// as the rows stand, which changes nothing. The window stays open.
    w_kq_kqrb* summariseIn(const Summarising& s, const QString& from, const QString& to, bool& again) {
        setting("RS_KQBB", QString::fromLatin1(s.setting));
        auto* w = openFromMenu<w_kq_kqrb>(s.item, s.cls);
        if (!w) return nullptr;
        summarise(w, from, to, again);
        again = true;
        EXPECT_TRUE(messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!")) << s.cls;
        const std::string once = judgedRows("kq_rr2024");
        const QString ksrq = QString(from).remove(u'.'), jsrq = QString(to).remove(u'.');
        const bool otherSetting = QByteArray(s.cls) == "w_kq_kqrb" && QByteArray(s.setting) != "1";
        EXPECT_TRUE(otherSetting ? w->wf_dw_kqjg_xk(ksrq, jsrq) : w->wf_dw_kqjg(ksrq, jsrq));
        EXPECT_EQ(judgedRows("kq_rr2024"), once) << s.cls << " " << s.setting << ": judged again";
        return w;
    }
    w_kq_kqrb* openThird() { return openFromMenu<w_kq_kqrb>("m_mf_k_o", "w_kq_kqrb3"); }
    w_kq_kqrb* openSecond() { return openFromMenu<w_kq_kqrb>("m_mf_k_n", "w_kq_kqrb2"); }
};

TEST_F(DailyVariantTest, EachOpensFromItsMenuItemWithItsTreeViewsAndButtons) {
    w_kq_kqrb* third = openThird();
    ASSERT_TRUE(third);
    EXPECT_EQ(&third->kind(), &kqdaily::windows::kqrb3());
    EXPECT_EQ(third->st_title->text(), "考勤日报表维护");
    EXPECT_EQ(third->dw_6->dataObject(), "d_kq_kqrb3");
    EXPECT_EQ(third->dw_6->rowCount(), 0);
    EXPECT_TRUE(third->tv_bm->isVisibleTo(third));
    EXPECT_GT(third->tv_bm->itemCount(), 0);
    EXPECT_FALSE(third->ddlb_bm->isVisibleTo(third) || third->cb_add->isVisibleTo(third) ||
                 third->cb_dele->isVisibleTo(third));
    EXPECT_TRUE(third->cb_modi->isEnabled() && third->cb_prn->isEnabled() && third->cb_quit->isEnabled());
    EXPECT_FALSE(third->cb_ok->isEnabled() || third->cb_cancel->isEnabled());
    EXPECT_TRUE(session->sqlca.tableExists("kq_yy2024"));
    closeWindow("w_kq_kqrb3");
    setting("RS_KQBB", "1");
    third = openThird();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->dw_6->dataObject(), "d_kq_kqrb4");

    w_kq_kqrb* second = openSecond();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->dw_6->dataObject(), "d_kq_kqrb") << "whatever the setting";
    EXPECT_EQ(second->st_xm->text(), "姓名:");
    EXPECT_TRUE(second->tv_bm->isVisibleTo(second));
    EXPECT_TRUE(second->cb_add->isVisibleTo(second) && second->cb_add->isEnabled() &&
                second->cb_dele->isEnabled() && second->cb_modi->isEnabled());
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(DailyVariantTest, EachFitsTheFrameAt1366x768) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    for (const char* cls : {"w_kq_kqrb2", "w_kq_kqrb3"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        auto* w = qobject_cast<w_kq_kqrb*>(registry->window(cls));
        ASSERT_TRUE(w) << cls;
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        period(w, "2023.12.28", "2024.01.05");
        summarise(w, "2023.12.28", "2024.01.05", QByteArray(cls) == "w_kq_kqrb3");
        w->dw_6->setRow(1);
        w->cb_modi_clicked();  // the second window's form in the list's place
        test::processEvents();
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*frame->mainWindow(), cls));
        w->cb_cancel_clicked();
        ASSERT_EQ(registry->closeWindow(cls), 1);
    }
}

// The second window's row form stands the seventh to tenth punches under the first six: each label and
// its hour and minute boxes in the columns of the punch above them.
TEST_F(DailyVariantTest, TheSecondWindowsFormStandsTheLaterPunchesUnderTheFirstSix) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    period(w, "2023.12.28", "2024.01.05");
    summarise(w, "2023.12.28", "2024.01.05", false);
    w->dw_6->setRow(1);
    w->cb_modi_clicked();
    test::processEvents();
    const auto x = [&](const QString& name) {
        QWidget* shown = w->dw_7->findChild<QWidget*>(name);
        return shown && shown->isVisible() ? shown->mapTo(w->dw_7, QPoint(0, 0)).x() : -1;
    };
    const struct {
        int above;
        int below;
    } pairs[] = {{1, 7}, {2, 8}, {1, 9}, {2, 10}};
    for (const auto& p : pairs)
        for (const QString& part :
             {QStringLiteral("hh%1_t"), QStringLiteral("hh%1"), QStringLiteral("mm%1")}) {
            SCOPED_TRACE(part.arg(p.below).toStdString());
            EXPECT_GE(x(part.arg(p.above)), 0);
            EXPECT_EQ(x(part.arg(p.below)), x(part.arg(p.above)));
        }
    w->cb_cancel_clicked();
}

TEST_F(DailyVariantTest, LeaveOverALateStartOrAnEarlyLeaveIsNeitherLateNorEarlyNorAbsentInEveryWindow) {
    // 孙八 on a two-period shift whose punches count two hours either side: sick on Thursday until ten and
    // in at 09:58, sick on Friday from three and out at 15:02.
    shift("16", "两段班", "S", {"0800", "1200", "1300", "1700"}, 4, 120);
    staff("000006", "0006", "孙八", "16", 4);
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('10', '病假')");
    registration("000006", "10", "20240104", "08:00:00", "20240104", "10:00:00");
    registration("000006", "10", "20240105", "15:00:00", "20240105", "17:00:00");
    punches("000006", "20240104", {"09:58:00", "12:01:00", "12:55:00", "17:02:00"});
    punches("000006", "20240105", {"07:58:00", "12:01:00", "12:55:00", "15:02:00"});
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        w_kq_kqrb* w = summariseIn(s, "2024.01.04", "2024.01.05", again);
        ASSERT_TRUE(w) << s.cls;
        // Two hours of sick leave, the other six of the day attended: 240 + 122 minutes punched.
        EXPECT_EQ(daily("000006", "20240104", "kqjg1, cd, cdsj, cqsj, qj, qjsj, qjlx, kg, kgsj"),
                  "正常上班|0|0|6|1|2|病假|0|0")
            << s.cls << " " << s.setting;
        EXPECT_EQ(daily("000006", "20240105", "kqjg4, zt, ztsj, cqsj, qj, qjsj, qjlx, kg, kgsj"),
                  "正常下班|0|0|6|1|2|病假|0|0")
            << s.cls << " " << s.setting;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, ADayCoveredByLeaveIsNoAbsenceAndLeavePlusAbsenceIsNoMoreThanTheDayInEveryWindow) {
    // 张三's absent Friday is a day's 事假; 钱七, who never punches, is sick from nine to eleven on
    // Thursday.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('08', '旷工'), ('10', '病假')");
    staff("000005", "0005", "钱七");
    registration("000001", "09", "20240105", "08:00:00", "20240105", "17:00:00");
    registration("000005", "10", "20240104", "09:00:00", "20240104", "11:00:00");
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        w_kq_kqrb* w = summariseIn(s, "2024.01.04", "2024.01.05", again);
        ASSERT_TRUE(w) << s.cls;
        const std::string window = std::string(s.cls) + " " + s.setting;
        EXPECT_EQ(daily("000001", "20240105", "kqjg1, kqjg2, qj, qjsj, qjlx, kg, kgsj, kglx, cqsj"),
                  "事假|事假|1|8|事假|0|0||0")
            << window;
        // Two hours of leave leave six of absence on the eight-hour day.
        EXPECT_EQ(daily("000005", "20240104", "qj, qjsj, kg, kgsj, kglx, cqsj"), "1|2|1|6|旷工|0") << window;
        // Listed by its kind 旷工, the period shows 钱七's days and 李四's Friday night, never closed in
        // the period, and not 张三's day of leave.
        period(w, "2024.01.04", "2024.01.05");
        ASSERT_GT(w->ddlb_xm->selectItem("[08] 旷工"), 0) << window;
        w->ddlb_xm_selectionchanged();
        QStringList listed;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            listed << w->dw_6->getItemString(r, "ygxm") + w->dw_6->getItemString(r, "kqrq").right(2);
        listed.sort();
        EXPECT_EQ(listed.join(u' '), "李四05 钱七04 钱七05") << window;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, PunchesFarFromTheShiftAttendNoMoreThanTheyCoverInEveryWindow) {
    // 周九's day shift counts punches an hour either side: in at eight and out at noon on Thursday, in at
    // one and out at nine in the evening on Friday, neither punch near the time it stands for.
    shift("17", "白班", "T", {"0800", "1700"}, 2, 60);
    staff("000007", "0007", "周九", "17", 2);
    punches("000007", "20240104", {"08:00:00", "12:00:00"});
    punches("000007", "20240105", {"13:00:00", "21:00:00"});
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        w_kq_kqrb* w = summariseIn(s, "2024.01.04", "2024.01.05", again);
        ASSERT_TRUE(w) << s.cls;
        const std::string window = std::string(s.cls) + " " + s.setting;
        // Four hours within the shift each day, the other punch five hours from its time, beyond the punch
        // window: neither early nor late, the minutes it left missed once, absent with their count in every
        // window. No overtime after work.
        const char* absent = "1|4";
        for (const char* day : {"20240104", "20240105"}) {
            EXPECT_EQ(daily("000007", day, "cqsj, jbsj"), "4|0") << window << " " << day;
            EXPECT_EQ(daily("000007", day, "kg, kgsj"), absent) << window << " " << day;
        }
        EXPECT_EQ(daily("000007", "20240104", "cd, zt, ztsj"), "0|0|0") << window;
        EXPECT_EQ(daily("000007", "20240105", "cd, cdsj, zt"), "0|0|0") << window;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, ARestShiftWithoutTimesIsRestAndAttendsNothingInEveryWindow) {
    // 郑一's own shift is a rest shift without times, and the schedule gives 冯二 that shift on Thursday the
    // 4th; neither punches.
    shift("18", "休息", "X", {}, 2);
    staff("000009", "0009", "郑一", "18", 2);
    staff("000010", "0010", "冯二", "01", 2);
    exec("INSERT INTO kq_pb2024 (rylsh, kqyf, rq04) VALUES ('000010', '202401', 'X')");
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.01.04", "2024.01.04", again)) << s.cls;
        // The full day's rest as each window books rest, and nobody attended.
        for (const char* rylsh : {"000009", "000010"})
            EXPECT_EQ(daily(rylsh, "20240104", "bcbh, kqjg1, kqjg2, xx, xxsj, xxlx, cqsj, kg, kgsj"),
                      "18|休息|休息|1|8|休息|0|0|0")
                << s.cls << " " << s.setting << " " << rylsh;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, TwentyMinutesLateCostTheHalfHourOfTheDeductionOnceInEveryWindow) {
    // 钱七 works 16:00 to midnight: in at 16:20 on Tuesday the 2nd, out at 00:05 on Wednesday.
    shift("14", "晚班", "P", {"1600", "0000"}, 2);
    staff("000005", "0005", "钱七", "14", 2);
    punches("000005", "20240102", {"16:20:00"});
    punches("000005", "20240103", {"00:05:00"});
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.01.02", "2024.01.03", again)) << s.cls;
        const std::string window = std::string(s.cls) + " " + s.setting;
        // The started half hour late costs half an hour of the eight, once; the standing window books the
        // half hour short of the day as absence hours without a count, the others book no absence.
        EXPECT_EQ(daily("000005", "20240102", "kqsj1, kqjg1, kqsj2, cd, cdsj, cqsj, jbsj"),
                  "16:20:00|迟到|00:05:00|1|20|7.5|0")
            << window;
        EXPECT_EQ(daily("000005", "20240102", "kg, kgsj"), QByteArray(s.cls) == "w_kq_kqrb" ? "0|0.5" : "0|0")
            << window;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, TheThirdWindowImportsAndJudgesAPeriodOverNewYear) {
    w_kq_kqrb* w = openThird();
    ASSERT_TRUE(w);
    summarise(w);
    EXPECT_EQ(messages->texts(), QStringList{"本期考勤数据已经汇总完毕!!!"});
    EXPECT_EQ(w->dw_6->rowCount(), 4 * 9) << "the list reads both years";
    // Each day in its own year's table.
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_rr2023 WHERE kqrq >= '20231228'").toInt(), 4 * 4);
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_rr2024").toInt(), 4 * 5);
    const char* const columns =
        "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj, cqsj, jbsj, jblx, kgsj, xxsj";
    const std::tuple<const char*, const char*, const char*> days[] = {
        {"000001", "20231228", "07:58:00|正常上班|17:02:00|正常下班|0|0|0|0|8|0||0|0"},
        // A Saturday: no lateness nor early leave, the morning is weekend overtime.
        {"000001", "20231230", "08:10:00|周六日加班|12:00:00|周六日加班|0|0|0|0|0|4|周六日加班|0|0"},
        {"000001", "20240101", "|休息||休息|0|0|0|0|0|0||0|8"},
        // 08:12 opens the day and 08:14 after it is a stray: the lateness once, the first punch's.
        {"000001", "20240102", "08:12:00|迟到|17:00:00|正常下班|1|12|0|0|7.5|0||0|0"},
        {"000001", "20240103", "07:55:00|正常上班|16:40:00|早退|0|0|1|20|7.5|0||0|0"},
        {"000001", "20240104", "07:58:00|正常上班|18:05:00|正常下班|0|0|0|0|8|1|平日加班|0|0"},
        {"000001", "20240105", "|旷工||旷工|0|0|0|0|0|0||8|0"},
        // The night of New Year's Eve, a Sunday, closed on New Year's morning, in the old year's row.
        {"000002", "20231229", "21:55:00|正常上班|06:02:00|正常下班|0|0|0|0|8|0||0|0"},
        {"000002", "20231231", "21:55:00|周六日加班|06:02:00|周六日加班|0|0|0|0|0|8|周六日加班|0|0"},
        {"000002", "20240101", "21:55:00|节假日加班|06:02:00|节假日加班|0|0|0|0|0|8|节假日加班|0|0"},
        {"000003", "20240102", "07:58:00|正常上班|12:01:00|正常下班|0|0|0|0|8|0||0|0"},
        // The schedule: New Year's Day on the rest shift, the 2nd on the day shift.
        {"000004", "20240101", "|休息||休息|0|0|0|0|0|0||0|8"},
        {"000004", "20240102", "08:00:00|正常上班|17:00:00|正常下班|0|0|0|0|8|0||0|0"},
    };
    for (const auto& [rylsh, day, expected] : days)
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day;
    EXPECT_EQ(daily("000003", "20240102", "kqsj3, kqjg3, kqsj4, kqjg4"),
              "12:58:00|正常上班|17:02:00|正常下班");
    EXPECT_EQ(daily("000001", "20240102", "kqsj3, kqjg3"), "08:14:00|") << "the stray after the period";
    EXPECT_EQ(daily("000004", "20240101", "bcbh"), "09");
    // The morning of the 28th closed the night before the period, whose row it made.
    EXPECT_EQ(daily("000002", "20231227", "kqsj1, kqsj2, kqjg2"), "|05:58:00|正常下班");

    // Again: asked, and the punches count once.
    summarise(w, "2023.12.28", "2024.01.05", true);
    EXPECT_EQ(messages->texts(),
              (QStringList{"本期考勤报表已经汇总过，需要重新汇总吗?", "本期考勤数据已经汇总完毕!!!"}));
    EXPECT_EQ(daily("000001", "20240102", "cd, cdsj, kqsj3"), "1|12|08:14:00");
    EXPECT_EQ(daily("000002", "20231227", "kqsj2, zt"), "05:58:00|0");
}

TEST_F(DailyVariantTest, TheThirdWindowChecksAbsenceHoursTypedAgainstWholeHours) {
    w_kq_kqrb* w = openThird();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.05", "2024.01.05");
    const long row = rowOf(w, "000001", "20240105");
    ASSERT_GT(row, 0);
    w->cb_modi_clicked();
    typeIn(w->dw_6, row, "kgsj", "10");
    EXPECT_EQ(w->dw_6->getItemString(row, "kgsj"), "8.0");
    EXPECT_EQ(w->dw_6->getItemString(row, "cqsj"), "0.0");
    typeIn(w->dw_6, row, "kgsj", "6");
    typeIn(w->dw_6, row, "qjsj", "3");
    EXPECT_EQ(messages->texts().last(), "所入数据超出全勤时间，请检查!!!");
    // Overtime is taken as typed; its count goes with it.
    typeIn(w->dw_6, row, "jbsj", "2");
    EXPECT_EQ(w->dw_6->getItemString(row, "jblx"), "");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(daily("000001", "20240105", "kg, kgsj, qj, qjsj, cqsj, jb, jbsj, jblx"), "1|6|1|3|0|1|2|");
}

TEST_F(DailyVariantTest, TheThirdWindowsListRefusesNegativeHoursNamingTheField) {
    w_kq_kqrb* w = openThird();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.04", "2024.01.04");
    const long row = rowOf(w, "000001", "20240104");
    ASSERT_GT(row, 0);
    const std::string before = daily("000001", "20240104", "cqsj, cdsj, jbsj, kgsj, qjsj, xxsj");
    w->cb_modi_clicked();
    const std::pair<const char*, const char*> fields[] = {{"qjsj", "请假(时)"}, {"kgsj", "旷工(时)"},
                                                          {"xxsj", "休息(时)"}, {"jbsj", "加班(时)"},
                                                          {"cqsj", "出勤(时)"}, {"cdsj", "迟到(分)"}};
    for (const auto& [column, heading] : fields) {
        messages->clear();
        typeIn(w->dw_6, row, column, "-2");
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(heading) + "不能为负数，请重新输入!!!"})
            << column;
    }
    // Hours typed set their kind's count with them, and the attendance with them.
    typeIn(w->dw_6, row, "qjsj", "2");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(before, "8|0|1|0|0|0");
    EXPECT_EQ(daily("000001", "20240104", "cqsj, cdsj, jbsj, kgsj, qj, qjsj, xxsj"), "6|0|1|0|1|2|0");
}

TEST_F(DailyVariantTest, OvertimeRegisteredOnASaturdayWorkedAddsToTheWorkedOvertimeInEveryWindow) {
    // 吴十 works Saturday the 6th, on which no schedule gives a shift, from nine to five, and is registered
    // for 平日加班 from six to eight in the evening.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('03', '平日加班')");
    staff("000008", "0008", "吴十");
    punches("000008", "20240106", {"09:00:00", "17:00:00"});
    registration("000008", "03", "20240106", "18:00:00", "20240106", "20:00:00");
    // The Saturday rests (the staff record and the installation's Saturdays rest it), under the standing
    // window's setting "1" too: its eight hours worked are all weekend overtime, no noon hour off, with the
    // evening's two hours added.
    bool again = false;
    for (const Summarising& s : kEveryWindow) {
        ASSERT_TRUE(summariseIn(s, "2024.01.06", "2024.01.06", again)) << s.cls;
        EXPECT_EQ(daily("000008", "20240106", "cqsj, jbsj, jblx"), "0|10|周六日加班")
            << s.cls << " " << s.setting;
        closeWindow(s.cls);
    }
}

TEST_F(DailyVariantTest, AFullDayTypedInMinutesIsEightWholeHoursInTheSecondAndThirdWindows) {
    // 当班全勤时间 entered as the shift window asks for it: 480 minutes, or 500 of which the part hour
    // counts in neither window.
    const char* const columns = "cqsj, jbsj, kg, kgsj";
    bool again = false;
    for (const char* qqsj : {"480", "500"}) {
        exec(QStringLiteral("UPDATE kq_bcsj SET qqsj = %1").arg(QString::fromLatin1(qqsj)));
        w_kq_kqrb* third = openThird();
        ASSERT_TRUE(third);
        summarise(third, "2024.01.04", "2024.01.05", again);
        again = true;
        EXPECT_EQ(daily("000001", "20240104", columns), "8|1|0|0") << qqsj;
        EXPECT_EQ(daily("000001", "20240105", columns), "0|0|1|8") << qqsj;
        EXPECT_EQ(daily("000003", "20240104", columns), "8|0|0|0") << qqsj;
        // Hours typed into the list are held to the same 8.
        const long row = rowOf(third, "000001", "20240105");
        ASSERT_GT(row, 0);
        third->cb_modi_clicked();
        typeIn(third->dw_6, row, "kgsj", "10");
        EXPECT_EQ(third->dw_6->getItemString(row, "kgsj"), "8.0") << qqsj;
        third->cb_cancel_clicked();
        closeWindow("w_kq_kqrb3");

        w_kq_kqrb* second = openSecond();
        ASSERT_TRUE(second);
        summarise(second, "2024.01.04", "2024.01.05", true);
        EXPECT_EQ(daily("000001", "20240104", columns), "8|0|0|0") << qqsj;
        EXPECT_EQ(daily("000001", "20240105", columns), "0|0|1|8") << qqsj;
        EXPECT_EQ(daily("000003", "20240104", columns), "8|0|0|0") << qqsj;
        closeWindow("w_kq_kqrb2");
    }
}

TEST_F(DailyVariantTest, TheThirdWindowGivesNoOvertimeForANightOrAnEveningLeftEarly) {
    // 钱七 works 16:00 to midnight and leaves early, then within the grace; 李四 leaves the night of the 2nd
    // early and that of the 3rd late.
    shift("14", "晚班", "P", {"1600", "0000"}, 2);
    staff("000005", "0005", "钱七", "14", 2);
    punches("000005", "20240102", {"15:58:00", "23:45:00"});
    punches("000005", "20240103", {"15:58:00", "23:58:00"});
    exec(
        "UPDATE kq_jl2024 SET sksj = '05:45:00' WHERE rylsh = '000002' AND skrq = '20240103' AND sksj = "
        "'06:02:00'");
    exec(
        "UPDATE kq_jl2024 SET sksj = '06:25:00' WHERE rylsh = '000002' AND skrq = '20240104' AND sksj = "
        "'06:02:00'");
    w_kq_kqrb* w = openThird();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.02", "2024.01.04");
    const char* const columns = "kqsj1, kqsj2, kqjg2, ztsj, cqsj, jb, jbsj, jblx";
    const std::tuple<const char*, const char*, const char*> days[] = {
        {"000002", "20240102", "21:55:00|05:45:00|早退|15|7.5|0|0|"},
        {"000002", "20240103", "21:55:00|06:25:00|正常下班|0|8|1|0.5|平日加班"},
        {"000005", "20240102", "15:58:00|23:45:00|早退|15|7.5|0|0|"},
        {"000005", "20240103", "15:58:00|23:58:00|正常下班|0|8|0|0|"},
    };
    for (const auto& [rylsh, day, expected] : days)
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day;
}

TEST_F(DailyVariantTest, LeaveOnAnUnscheduledSaturdayWorkedBooksNothingBesideItsOvertimeInEitherWindow) {
    // 张三 works the Saturday morning and has the afternoon off as leave: the day off worked is its
    // overtime alone, and leave books no day off.
    exec(
        "INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES ('000001', '09', '20231230', "
        "'13:00:00', '20231230', '17:00:00')");
    const char* const columns = "kqjg3, kqjg4, qj, qjsj, qjlx, xx, xxsj, xxlx, jbsj, jblx, cqsj";
    w_kq_kqrb* second = openSecond();
    ASSERT_TRUE(second);
    summarise(second, "2023.12.30", "2023.12.30");
    EXPECT_EQ(daily("000001", "20231230", columns), "||0|0||0|0||4|周六日加班|0");
    closeWindow("w_kq_kqrb2");

    w_kq_kqrb* third = openThird();
    ASSERT_TRUE(third);
    summarise(third, "2023.12.30", "2023.12.30", true);
    EXPECT_EQ(daily("000001", "20231230", columns), "||0|0||0|0||4|周六日加班|0");
}

TEST_F(DailyVariantTest, TheThirdWindowsListTakesTypingOnlyInTheCellsItsViewLetsChange) {
    const struct {
        const char* setting;
        const char* view;
        QStringList typed;  // the cells that take typing while the list is modified
    } views[] = {
        {"0", "d_kq_kqrb3",
         QStringList{"cqsj", "cdsj", "ztsj", "kgsj", "jbsj", "jblx", "qjsj", "qjlx", "gssj", "ccsj", "tgsj",
                     "xxsj", "xxlx"}},
        {"1", "d_kq_kqrb4",
         QStringList{"ygbh",  "ygxm",  "kqsj1", "kqjg1", "kqsj2", "kqjg2", "kqsj3", "kqjg3", "kqsj4",
                     "kqjg4", "kqsj5", "kqjg5", "kqsj6", "kqjg6", "cqsj",  "cdsj",  "ztsj",  "kgsj",
                     "jbsj",  "jblx",  "qjsj",  "qjlx",  "xxsj",  "xxlx",  "gssj",  "ccsj",  "tgsj"}},
    };
    bool summarised = false;
    for (const auto& v : views) {
        setting("RS_KQBB", v.setting);
        w_kq_kqrb* w = openThird();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->dw_6->dataObject(), v.view);
        if (!summarised) summarise(w, "2024.01.04", "2024.01.04");
        summarised = true;
        period(w, "2024.01.04", "2024.01.04");
        w->wf_dw_find();
        const long row = rowOf(w, "000001", "20240104");
        ASSERT_GT(row, 0);
        w->cb_modi_clicked();
        test::activate(w);
        for (const QString& c : w->dw_6->definition()->layout.grid.columns) {
            ASSERT_TRUE(w->dw_6->setRow(row));
            ASSERT_TRUE(w->dw_6->setColumn(c));
            w->dw_6->setFocus();
            test::processEvents();
            EXPECT_EQ(dynamic_cast<FieldEditor*>(QApplication::focusWidget()) != nullptr, v.typed.contains(c))
                << v.view << " " << c.toStdString();
        }
        // Keys typed on a display-only cell change nothing; those typed on a figure are saved.
        messages->clear();
        for (const char* shown : {"ygkh", "bcbh", "skcs"}) {
            w->dw_6->setColumn(shown);
            w->dw_6->setFocus();
            test::processEvents();
            test::typeText("9");
            test::pressKey(vk::Enter);
        }
        typeIn(w->dw_6, row, "cdsj", "3");
        w->cb_ok_clicked();
        EXPECT_EQ(messages->texts(), QStringList()) << v.view;
        EXPECT_EQ(daily("000001", "20240104", "ygbh, ygxm, ygkh, bcbh, skcs, bmbh, cdsj"),
                  "0001|张三|K0001|01|2|0101|3")
            << v.view;
        exec("UPDATE kq_rr2024 SET cdsj = 0 WHERE rylsh = '000001'");
        closeWindow("w_kq_kqrb3");
    }
}

TEST_F(DailyVariantTest, RestRegisteredOnAHolidayNobodyWorkedLeavesTheHolidaysRestInTheSecondWindow) {
    // Ninety minutes of 补休 on New Year's Day, which 张三 does not work: the holiday's rest, its times shown
    // in their order, and no attendance.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('13', '补休')");
    exec(
        "INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES ('000001', '13', '20240101', "
        "'09:00:00', '20240101', '10:30:00')");
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.01", "2024.01.01");
    EXPECT_EQ(daily("000001", "20240101", "kqsj1, kqjg1, kqsj2, kqjg2, xx, xxsj, xxlx, jbsj, cqsj"),
              "09:00:00|休息|10:30:00|休息|1|8|休息|0|0");
}

TEST_F(DailyVariantTest, TheSecondWindowImportsAndJudgesAPeriodOverNewYear) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    w->sle_xm->setText("张三");
    summarise(w);
    EXPECT_EQ(messages->texts(),
              QStringList{"本期考勤数据已经汇总完毕!!!\n\n本次只汇总了 张三(0001) (窗口的查询条件所选的"
                          "员工), 其他员工的日报表没有改动。"});
    EXPECT_EQ(w->sle_xm->text(), "") << "the name box is emptied after the summary";
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_rr2024").toInt(), 5) << "only 张三 was summarised";
    const char* const columns = "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj, cqsj, jbsj, jblx, kgsj";
    const std::pair<const char*, const char*> days[] = {
        // A Saturday off is never late nor early: the morning is its overtime, by thirds of an hour.
        {"20231230", "08:10:00|周六日加班|12:00:00|周六日加班|0|0|0|0|0|4|周六日加班|0"},
        // 08:12 opens the day, 08:14 after it a stray: late once, by the first punch.
        {"20240102", "08:12:00|迟到|17:00:00|正常下班|1|12|0|0|7.5|0||0"},
        // No overtime after work.
        {"20240104", "07:58:00|正常上班|18:05:00|正常下班|0|0|0|0|8|0||0"},
        {"20240105", "|旷工||旷工|0|0|0|0|0|0||8"},
    };
    for (const auto& [day, expected] : days) EXPECT_EQ(daily("000001", day, columns), expected) << day;

    summarise(w, "2023.12.28", "2024.01.05", true);
    EXPECT_EQ(daily("000002", "20231229", "kqsj1, kqsj2, cqsj"), "21:55:00|06:02:00|8");
    EXPECT_EQ(daily("000002", "20231231", "kqsj1, kqsj2, jbsj, jblx"), "21:55:00|06:02:00|8|周六日加班");
    EXPECT_EQ(daily("000003", "20240102", "kqjg3, kqjg4, cqsj"), "正常上班|正常下班|8");
    EXPECT_EQ(daily("000004", "20240101", "bcbh, kqjg1, xxsj"), "09|休息|8");
}

TEST_F(DailyVariantTest, TheSecondWindowRefusesAPeriodWithoutPunches) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.02.01", "2024.02.02");
    // Refused, saying where the window's punches come from.
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(
        messages->texts()[0].startsWith("没有找到本期刷卡记录,不能汇总日报表!!!\n本窗口汇总的是[考勤管理]-"
                                        "[考勤卡记录]中的刷卡记录"))
        << messages->texts()[0].toStdString();
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_rr2024").toInt(), 0);
}

TEST_F(DailyVariantTest, TheSecondWindowJudgesAConfirmedRowAgain) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.04", "2024.01.05");
    period(w, "2024.01.04", "2024.01.05");
    w->wf_dw_find();
    const long row = rowOf(w, "000001", "20240105");
    ASSERT_GT(row, 0);

    // Looked at with Enter: the form without typing, Esc back to the row.
    w->dw_6->setRow(row);
    EXPECT_EQ(w->dw_6->key(vk::Enter, 0), 1);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_TRUE(w->dw_7->isReadOnly());
    EXPECT_EQ(w->dw_7->key(vk::Escape, 0), 1);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->dw_6->getRow(), row);

    // Modified: the punch times typed as hours and minutes, the results cleared to be judged anew.
    w->cb_modi_clicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_TRUE(w->cb_ok->isEnabled() && !w->cb_add->isEnabled());
    typeIn(w->dw_7, 1, "hh1", "8");
    typeIn(w->dw_7, 1, "mm1", "5");
    typeIn(w->dw_7, 1, "hh2", "25");
    typeIn(w->dw_7, 1, "mm2", "00");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts().last(), "第二次刷卡\"25:00\"不是有效的时间，请重新输入!!!");
    EXPECT_EQ(w->ii_action, 2) << "refused, still editing";
    EXPECT_EQ(daily("000001", "20240105", "kqsj1"), "");
    typeIn(w->dw_7, 1, "hh2", "17");
    w->dw_7->setItem(1, "kqjg1", QString());
    w->dw_7->setItem(1, "kqjg2", QString());
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(daily("000001", "20240105", "kqsj1, kqjg1, kqsj2, kqjg2, kg, kgsj, cqsj, czrq, czy"),
              "08:05:00|正常上班|17:00:00|正常下班|0|0|8|2024.05.06|王五");
}

TEST_F(DailyVariantTest, TheSecondWindowsFormRefusesNegativeFiguresNamingTheFieldAndKeepsTheTyping) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.04", "2024.01.04");
    const long row = rowOf(w, "000001", "20240104");
    ASSERT_GT(row, 0);
    const char* const columns = "cqsj, cdsj, ztsj, jbsj, kgsj, qjsj, gssj, xxsj, ccsj, tgsj";
    const std::string before = daily("000001", "20240104", columns);
    w->dw_6->setRow(row);
    w->cb_modi_clicked();
    ASSERT_EQ(w->ii_action, 2);
    const std::pair<const char*, const char*> fields[] = {
        {"jbsj", "加班时间(时)"}, {"kgsj", "旷工时间(时)"}, {"qjsj", "请假时间(时)"},
        {"gssj", "工伤时间(时)"}, {"xxsj", "休假时间(时)"}, {"ccsj", "出差时间(时)"},
        {"tgsj", "停工时间(时)"}, {"cdsj", "迟到时间(分)"}, {"ztsj", "早退时间(分)"}};
    for (const auto& [column, label] : fields) {
        messages->clear();
        const QString held = w->dw_7->getItemString(1, column);
        typeIn(w->dw_7, 1, column, "-3");
        const QString refusal = QString::fromUtf8(label) + "不能为负数，请重新输入!!!";
        EXPECT_EQ(messages->texts(), QStringList{refusal}) << column;
        EXPECT_EQ(w->dw_7->getColumnName(), column) << "the cursor stays in the field";
        EXPECT_EQ(w->dw_7->getText(), "-3") << column << ": the typing stays";
        // Confirming refuses again and saves nothing; the row is still being edited.
        w->cb_ok_clicked();
        EXPECT_EQ(messages->texts().last(), refusal) << column;
        EXPECT_EQ(w->ii_action, 2) << column;
        EXPECT_EQ(daily("000001", "20240104", columns), before) << column;
        w->dw_7->setText(held);
        EXPECT_EQ(w->dw_7->acceptText(), 1) << column;
    }
    // Each field set right again, the form is confirmed like any other.
    messages->clear();
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(daily("000001", "20240104", columns), before);
}

TEST_F(DailyVariantTest, TheSecondWindowsFormConfirmedUnchangedAndASummaryRunAgainChangeNoFigure) {
    // 钱七 never punches and is sick on Thursday from nine to eleven; 赵六 takes Saturday the 6th, on which
    // no schedule gives a shift, as 事假; 张三 is late on the 2nd; 周九, on four swipes without punching
    // (不刷卡), is registered absent on Thursday from nine to ten.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('10', '病假'), ('08', '旷工')");
    staff("000005", "0005", "钱七");
    staff("000007", "0007", "周九", "06", 4);
    exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = '000007'");
    registration("000005", "10", "20240104", "09:00:00", "20240104", "11:00:00");
    registration("000004", "09", "20240106", "08:00:00", "20240106", "17:00:00");
    registration("000007", "08", "20240104", "09:00:00", "20240104", "10:00:00");
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.02", "2024.01.06");
    const char* const columns =
        "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, cd, cdsj, cqsj, qj, qjsj, qjlx, kg, kgsj, xx, xxsj";
    // The item's times stand in the empty slots in their order, as the item's: sick leave beside six hours
    // of absence, and the Saturday off rest in the two slots of its two swipes, the leave booking no day
    // off; 08:12, 12 minutes late, costs half an hour, and 08:14 after it is a stray. A day judged without
    // punches shows them under its own words too, each once (its start in the first period's on-duty slot,
    // its end in the last's off-duty slot), and is the full day less the registered hour of absence.
    const std::tuple<const char*, const char*, const char*> days[] = {
        {"000005", "20240104", "09:00:00|旷工|11:00:00|旷工|||0|0|0|1|2|病假|1|6|0|0"},
        {"000007", "20240104", "09:00:00|正常上班||正常下班||正常上班|0|0|7|0|0||1|1|0|0"},
        {"000004", "20240106", "08:00:00|休息|17:00:00|休息|||0|0|0|0|0||0|0|1|8"},
        {"000001", "20240102", "08:12:00|迟到|17:00:00|正常下班|08:14:00||1|12|7.5|0|0||0|0|0|0"},
    };
    for (const auto& [rylsh, day, expected] : days) EXPECT_EQ(daily(rylsh, day, columns), expected) << day;
    const std::string summarised = judgedRows("kq_rr2024");

    // Modified and confirmed without a change, each row keeps every figure.
    period(w, "2024.01.02", "2024.01.06");
    for (const auto& [rylsh, day, expected] : days) {
        w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
        w->tv_bm_doubleclicked();
        confirmRowUnchanged(w, rylsh, day);
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day << " confirmed";
    }
    EXPECT_EQ(judgedRows("kq_rr2024"), summarised);

    // Times changed are judged anew as punches, the item's times no longer: 钱七 came at 11:05 and left
    // at five.
    w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
    w->tv_bm_doubleclicked();
    w->dw_6->setRow(rowOf(w, "000005", "20240104"));
    w->cb_modi_clicked();
    typeIn(w->dw_7, 1, "hh1", "11");
    typeIn(w->dw_7, 1, "mm1", "05");
    typeIn(w->dw_7, 1, "hh2", "17");
    w->cb_ok_clicked();
    EXPECT_EQ(daily("000005", "20240104", columns),
              "11:05:00|正常上班|17:00:00|正常下班|||0|0|6|1|2|病假|0|0|0|0");

    // The summary of everyone run again, Yes answered to replacing the row corrected by hand, makes the same
    // rows.
    w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
    w->tv_bm_doubleclicked();
    messages->clear();
    messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
    messages->answer(1, "钱七(0005) 2024.01.04");
    datesChosen("2024.01.02", "2024.01.06");
    w->cb_prn_clicked();
    EXPECT_EQ(judgedRows("kq_rr2024"), summarised);
}

TEST_F(DailyVariantTest, TheSecondWindowsFormConfirmedUnchangedKeepsAHolidayWorkedAsItsSummaryJudgedIt) {
    // 孙八 works New Year's Day from 08:12, out at noon and once more at 15:50: the last punch closes the
    // day and noon is a stray without a verdict after it; every minute worked is the holiday's overtime,
    // none of it late, though the import marks lateness on any day.
    staff("000006", "0006", "孙八");
    punches("000006", "20240101", {"08:12:00", "12:00:00", "15:50:00"});
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.01", "2024.01.01");
    const char* const columns = "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, cd, cdsj, cqsj, jb, jbsj, jblx";
    const std::string summarised = daily("000006", "20240101", columns);
    EXPECT_EQ(summarised, "08:12:00|节假日加班|15:50:00|节假日加班|12:00:00||0|0|0|1|7.5|节假日加班");

    // A punch without a verdict is no time the clerk changed: confirmed unchanged, every figure stays.
    period(w, "2024.01.01", "2024.01.01");
    w->wf_dw_find();
    confirmRowUnchanged(w, "000006", "20240101");
    EXPECT_EQ(daily("000006", "20240101", columns), summarised);
}

TEST_F(DailyVariantTest, TheSecondWindowsFormNarrowsTheListAndTheNextSummaryToTheStaffMemberItRead) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    summarise(w, "2024.01.04", "2024.01.05");
    period(w, "2024.01.04", "2024.01.05");
    w->wf_dw_find();
    ASSERT_EQ(w->dw_6->rowCount(), 8);
    auto staffListed = [w] {
        QStringList names;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            if (!names.contains(w->dw_6->getItemString(r, "ygxm")))
                names << w->dw_6->getItemString(r, "ygxm");
        return names.join(u' ');
    };
    // Looked at and left with Esc, modified and confirmed: the list then shows the staff member of the row
    // read into the form; modified and cancelled, it stands as it was before (the whole organisation).
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"000003",
         [w] {
             EXPECT_EQ(w->dw_6->key(vk::Enter, 0), 1);
             EXPECT_EQ(w->dw_7->key(vk::Escape, 0), 1);
             w->wf_dw_find();
         }},
        {"000004",
         [w] {
             w->cb_modi_clicked();
             w->cb_cancel_clicked();
         }},
        {"000001",
         [w] {
             w->cb_modi_clicked();
             w->cb_ok_clicked();
         }},
    };
    for (const auto& [rylsh, way] : ways) {
        w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
        w->tv_bm_doubleclicked();
        EXPECT_EQ(w->dw_6->rowCount(), 8) << "the whole organisation again";
        const long row = rowOf(w, rylsh, "20240104");
        ASSERT_GT(row, 0) << rylsh;
        w->dw_6->setRow(row);
        const QString name = w->dw_6->getItemString(row, "ygxm");
        way();
        EXPECT_EQ(w->ii_action, 0) << rylsh;
        if (QLatin1String(rylsh) == u"000004") {
            EXPECT_EQ(w->dw_6->rowCount(), 8) << "取消 leaves the list as it was";
        } else {
            EXPECT_EQ(staffListed(), name) << rylsh;
        }
    }
    // The next summary is 张三's alone: 王五's row keeps what was written into it meanwhile.
    exec("UPDATE kq_rr2024 SET bz = '留' WHERE rylsh = '000003'");
    summarise(w, "2024.01.04", "2024.01.05", true);
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000003' AND bz = '留'").toInt(),
              2);
    EXPECT_EQ(staffListed(), "张三");
}

TEST_F(DailyVariantTest, TheSecondWindowJudgesARowAddedByHand) {
    w_kq_kqrb* w = openSecond();
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_EQ(w->ii_action, 1);
    typeIn(w->dw_7, 1, "ygbh", "0004");
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), "000004");
    typeIn(w->dw_7, 1, "hh1", "08");
    typeIn(w->dw_7, 1, "mm1", "00");
    typeIn(w->dw_7, 1, "hh2", "17");
    typeIn(w->dw_7, 1, "mm2", "30");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(daily("000004", "20240506", "bcbh, kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kgsj"),
              "01|08:00:00|正常上班|17:30:00|正常下班|8|0");
}

}  // namespace

namespace {

TEST_F(DailyVariantTest, AfterAQueryOrASummaryTheFocusIsOnTheList) {
    const std::pair<const char*, const char*> windows[] = {{"m_mf_k_7", "w_kq_kqrb"},
                                                           {"m_mf_k_n", "w_kq_kqrb2"},
                                                           {"m_mf_k_o", "w_kq_kqrb3"},
                                                           {"m_mf_k_r", "w_kq_kqrb1"}};
    // Each window summarises a day of its own, later than those before it.
    int day = 2;
    for (const auto& [item, cls] : windows) {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(item, cls);
        ASSERT_TRUE(w) << cls;
        test::activate(w);
        auto onList = [w] {
            test::activate(w);
            QWidget* f = QApplication::focusWidget();
            return f && (f == w->dw_6 || w->dw_6->isAncestorOf(f));
        };
        w->cb_prn->setFocus();
        const QString d = QStringLiteral("2024.01.%1").arg(day++, 2, 10, QLatin1Char('0'));
        summarise(w, d, d);
        test::processEvents();
        EXPECT_FALSE(messages->texts().isEmpty()) << cls;
        EXPECT_TRUE(onList()) << cls << " after the summary";
        period(w, "2024.01.02", "2024.01.05");
        w->sle_xm->setFocus();
        w->sle_xm->setText("张三");
        w->sle_xm_modified();
        test::processEvents();
        // The fixed tables hold no rows of these days.
        EXPECT_EQ(w->dw_6->rowCount() > 0, QByteArray(cls) != "w_kq_kqrb1") << cls;
        EXPECT_TRUE(onList()) << cls << " after the name";
        w->ddlb_xm->setFocus();
        w->ddlb_xm_selectionchanged();
        test::processEvents();
        EXPECT_TRUE(onList()) << cls << " after the kind";
        closeWindow(cls);
    }
}

// The summary of every daily window asks for its period on the days typed in the window; the
// collection window's download asks on today, as before.
TEST_F(DailyVariantTest, TheSummarysDateDialogOpensOnThePeriodTypedInTheWindow) {
    // The days the date dialog shows when `press` opens it; it is cancelled.
    const auto offered = [this](const std::function<void()>& press) {
        QStringList days;
        whenOpened("w_kq_kqrq", [&days](Window& d) {
            auto& dates = static_cast<w_kq_kqrq&>(d);
            days << dates.em_ks->text() << dates.em_js->text();
            dates.cb_2->triggerClicked();
        });
        press();
        return days;
    };
    for (const auto& [item, cls] :
         {std::pair{"m_mf_k_7", "w_kq_kqrb"}, std::pair{"m_mf_k_n", "w_kq_kqrb2"},
          std::pair{"m_mf_k_o", "w_kq_kqrb3"}, std::pair{"m_mf_k_r", "w_kq_kqrb1"}}) {
        auto* w = openFromMenu<w_kq_kqrb>(item, cls);
        ASSERT_TRUE(w) << cls;
        w->em_ksrq->setText("2024.02.05");
        w->em_jsrq->setText("2024.02.09");  // typed, not yet left
        EXPECT_EQ(offered([w] { w->cb_prn_clicked(); }), (QStringList{"2024.02.05", "2024.02.09"})) << cls;
        // A day that is no day is not offered: today is.
        w->em_jsrq->setText("2024.02.30");
        EXPECT_EQ(offered([w] { w->cb_prn_clicked(); }), (QStringList{"2024.02.05", "2024.05.06"})) << cls;
        closeWindow(cls);
    }
    auto* collection = openFromMenu<Window>("m_mf_k_6", "w_kq_sjhz");
    ASSERT_TRUE(collection);
    setting("RS_KQJ", "ZK");
    auto* download = collection->findChild<Button*>(QStringLiteral("cb_d"));
    ASSERT_TRUE(download);
    EXPECT_EQ(offered([download] { download->triggerClicked(); }), (QStringList{"2024.05.06", "2024.05.06"}));
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(DailyVariantTest, EachVariantSaysInItsTitleWhichItIsAsItsMenuItemDoes) {
    const struct {
        const char* item;
        const char* cls;
        const char* title;
    } windows[] = {
        {"m_mf_k_7", "w_kq_kqrb", "考勤日报表维护"},
        {"m_mf_k_n", "w_kq_kqrb2", "考勤日报表维护(二)"},
        {"m_mf_k_o", "w_kq_kqrb3", "考勤日报表维护(三)"},
        {"m_mf_k_r", "w_kq_kqrb1", "考勤日报表维护(固定表)"},
        {"m_mf_k_8", "w_kq_kqyb", "月考勤报表维护"},
        {"m_mf_k_i", "w_kq_kqyb1", "月考勤报表维护(固定表)"},
        {"m_mf_k_6", "w_kq_sjhz", "美发店管理系统 --- [考勤记录汇总]"},
        {"m_mf_k_p", "w_kq_sjhz1", "美发店管理系统 --- [考勤记录汇总(固定表)]"},
        {"m_mf_k_c", "w_r_kq_rbb", "美发店管理系统 --- [职员考勤日报表]"},
        {"m_mf_k_q", "w_r_kq_rbb1", "美发店管理系统 --- [职员考勤日报表(固定表)]"},
    };
    for (const auto& c : windows) {
        Window* w = openFromMenu<Window>(c.item, c.cls);
        ASSERT_TRUE(w) << c.cls;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.cls;
        ASSERT_TRUE(w->host()) << c.cls;
        EXPECT_EQ(w->host()->windowTitle(), QString::fromUtf8(c.title)) << c.cls;
        // The mark of the menu's caption, "(二)" of "[&N]_日报表维护(二)", is the title's.
        auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
        ASSERT_TRUE(frame);
        const QString caption = frame->menuAction(QString::fromLatin1(c.item))->text();
        const qsizetype open = caption.lastIndexOf(u'(');
        const QString mark = caption.endsWith(u')') && open > 0 ? caption.mid(open) : QString();
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(mark.isEmpty() ? !title.contains(u'(') : title.contains(mark), true)
            << c.cls << " " << caption.toStdString();
        closeWindow(c.cls);
    }
    EXPECT_TRUE(messages->shown().isEmpty());
}

}  // namespace
