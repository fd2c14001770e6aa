// The daily window on the fixed tables: the daily window on kq_kqrbb, kq_kqkjl and kq_kqpbb, judging in
// minutes, opened from its menu item.
#include "daily_window_fixture.h"
#include "runtime/ui/dataview_display.h"
#include "frontdesk/frame/menu_model.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/frame_shots.h"

using namespace pelmo;

namespace {

/// The fixed tables over the end of February 2024 (a leap year): daily rows as an earlier import left them
/// and the punches of kq_kqkjl. 张三 on the day shift, late on the 29th, on the night shift by the fixed
/// schedule on 1 and 2 March (the first night closed on the 2nd, the second missed); 李四 joined on 1 March,
/// with a day punched before and a morning without its evening punch. 张三's row of the 27th lies before
/// the period.
class FixedDailyWindowTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tables = TableSet::Fixed;
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到'), ('08', '旷工')");
        shift("01", "白班", "A", "0800", "1700");
        shift("07", "夜班", "G", "2200", "0600");
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四");
        exec("UPDATE rs_ygzl SET jbdwsj = '20240301' WHERE rylsh = '000002'");
        exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq01, rq02) VALUES ('000001', '202403', 'G', 'G')");
        day("000001", "20240227", {});
        day("000001", "20240228", {"07:58:00", "17:02:00"});
        exec("UPDATE kq_kqrbb SET kqsj7 = '12:00:00', kqjg7 = '外出' WHERE kqrq = '20240228'");
        day("000001", "20240229", {"08:20:00", "17:00:00"});
        exec("UPDATE kq_kqrbb SET kqjg1 = '迟到', cd = 1, cdsj = 20 WHERE kqrq = '20240229'");
        day("000001", "20240301", {"22:00:00", "06:00:00"});
        day("000001", "20240302", {});
        day("000002", "20240229", {"08:00:00", "17:00:00"});
        day("000002", "20240301", {"08:00:00"});
        for (const auto& [rylsh, skrq, sksj] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"000001", "20240228", "07:58:00"},
                 {"000001", "20240228", "17:02:00"},
                 {"000001", "20240229", "08:20:00"},
                 {"000001", "20240229", "17:00:00"},
                 {"000001", "20240301", "22:00:00"},
                 {"000001", "20240302", "06:00:00"},
                 {"000002", "20240229", "08:00:00"},
                 {"000002", "20240229", "17:00:00"},
                 {"000002", "20240301", "08:00:00"}})
            exec(
                "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, "
                "zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                "ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?",
                {skrq, sksj, rylsh});
    }

    /// A shift of 480 minutes and two swipes whose punches count `window` minutes either side.
    void shift(const char* bcbh, const char* bcmc, const char* bcdm, const char* on, const char* off,
               int window = 60) {
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1) VALUES (?, ?, "
            "?, 480, 2, ?, 5, 5, ?, ?)",
            {bcbh, bcmc, bcdm, window, on, off});
    }
    void punch(const char* rylsh, const char* skrq, const char* sksj) {
        exec(
            "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, zlxx, "
            "zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, "
            "xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?",
            {skrq, sksj, rylsh});
    }
    /// A staff member's daily row with the punches of slots 1, 2 ...
    void day(const char* rylsh, const char* kqrq, std::initializer_list<const char*> times) {
        QStringList columns{"kqrq"};
        Values values{kqrq};
        int n = 1;
        for (const char* t : times) {
            columns << QStringLiteral("kqsj%1").arg(n++);
            values << QString::fromLatin1(t);
        }
        values << rylsh;
        exec(QStringLiteral(
                 "INSERT INTO kq_kqrbb (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqfs, "
                 "skcs, %1) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqbz, "
                 "dkcs, %2 FROM rs_ygzl WHERE rylsh = ?")
                 .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
             values);
    }
    void summarise(w_kq_kqrb* w, const QString& from = "2024.02.28", const QString& to = "2024.03.02") {
        summariseFrom(w, from, to, true);
    }
    w_kq_kqrb* openFixed() { return openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1"); }
};

TEST_F(FixedDailyWindowTest, OpensFromItsMenuItemOnTheFixedTables) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    EXPECT_EQ(&w->kind(), &kqdaily::windows::kqrb1());
    EXPECT_EQ(w->st_title->text(), "考勤日报表维护");
    EXPECT_EQ(w->dw_6->dataObject(), "d_kq_kqrb1");
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.06");
    EXPECT_EQ(w->ddlb_xm->totalItems(), 3);
    EXPECT_EQ(w->ddlb_xm->text(2), "[06] 迟到");
    EXPECT_FALSE(w->tv_bm->isVisibleTo(w) || w->ddlb_bm->isVisibleTo(w));
    EXPECT_TRUE(w->cb_add->isEnabled() && w->cb_modi->isEnabled() && w->cb_dele->isEnabled() &&
                w->cb_prn->isEnabled() && w->cb_quit->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled() || w->cb_cancel->isEnabled());
    EXPECT_FALSE(session->sqlca.tableExists("kq_rr2024")) << "no year's table is made";
    // The item is the last of the attendance menu.
    const MenuItem bar = *createMenu(kMenuFull);
    for (const MenuItem& m : bar.items) {
        if (m.name == u"m_mf_k") {
            EXPECT_EQ(m.items.last().name, "m_mf_k_r");
        }
    }
    EXPECT_TRUE(messages->shown().isEmpty());

    // The list reads the fixed table, narrowed by the item and by the name.
    period(w, "2024.02.27", "2024.03.02");
    w->wf_dw_find();
    EXPECT_EQ(w->dw_6->rowCount(), 7);
    w->ddlb_xm->selectItem(2);
    w->ddlb_xm_selectionchanged();
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->getItemString(1, "kqrq"), "20240229");
    w->ddlb_xm->selectItem(1);
    w->ddlb_xm_selectionchanged();
    w->sle_xm->setText(" 李 ");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_6->rowCount(), 2);
}

TEST_F(FixedDailyWindowTest, AClickOnAHeadingLabelSortsTheList) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->wf_dw_kqjg("20240228", "20240302"));
    period(w, "2024.02.28", "2024.03.02");
    w->wf_dw_find();
    const long rows = w->dw_6->rowCount();
    ASSERT_EQ(rows, 5);
    auto last = [&] {
        return (w->dw_6->getItemString(rows, "ygbh") + u' ' + w->dw_6->getItemString(rows, "kqrq"))
            .toStdString();
    };
    EXPECT_EQ(last(), "0002 20240301") << "read by staff number, each staff member's days together";
    w->dw_6_clicked(" kqrq_t ");
    EXPECT_EQ(last(), "0001 20240302");
    w->dw_6_clicked("kqrq");
    EXPECT_EQ(last(), "0001 20240302") << "a cell sorts nothing";
    w->dw_6_clicked("ygbh_t");
    EXPECT_EQ(last(), "0002 20240301");
}

TEST_F(FixedDailyWindowTest, FitsTheFrameAt1366x768) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    ASSERT_EQ(registry->openWindow("w_kq_kqrb1"), 1);
    test::processEvents();
    auto* w = qobject_cast<w_kq_kqrb*>(registry->window("w_kq_kqrb1"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    period(w, "2024.02.28", "2024.03.02");
    w->wf_dw_find();
    w->dw_6->setRow(1);
    w->cb_modi_clicked();
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_kq_kqrb1"));
    w->cb_cancel_clicked();
}

TEST_F(FixedDailyWindowTest, TheSummaryImportsAndJudgesThePeriodInMinutes) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    w->sle_xm->setText("张三");
    summarise(w);
    EXPECT_EQ(messages->texts().first(), "本期考勤报表已经汇总过，需要重新汇总吗?");
    EXPECT_TRUE(messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!"));
    EXPECT_EQ(w->sle_xm->text(), "") << "the name box is emptied, never a progress text";
    EXPECT_EQ(w->is_ksrq, "20240228");
    EXPECT_EQ(w->dw_6->rowCount(), 6) << "every staff member's days, none before joining";
    EXPECT_EQ(w->st_sl->text(), "6") << "the count of the list shown, not the summary's progress";

    const char* const columns = "bcbh, kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kgsj, xxsj";
    const std::tuple<const char*, const char*, const char*> days[] = {
        {"000001", "20240228", "01|07:58:00|正常上班|17:02:00|正常下班|480|0|0"},
        {"000001", "20240229", "01|08:20:00|迟到|17:00:00|正常下班|480|0|0"},
        // The fixed schedule gives the night shift, closed on the next morning.
        {"000001", "20240301", "07|22:00:00|正常上班|06:00:00|正常下班|480|0|0"},
        // A Saturday the schedule gives a shift is a working day; without one it is rest.
        {"000001", "20240302", "07||旷工||旷工|0|480|0"},
        {"000002", "20240302", "01||休息||休息|0|0|480"},
        {"000002", "20240301", "01|08:00:00|正常上班||旷工|0|480|0"},
        {"000002", "20240229", "none"},
    };
    for (const auto& [rylsh, day, expected] : days)
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day;
    EXPECT_EQ(daily("000001", "20240227", "kqjg1, cqsj"), "|") << "a day before the period stays";
}

// The fixed tables hold minutes: the list and the row form show them as whole minutes, 480 and 20, not
// 480.0 and 20.0; every zero reads 0.
TEST_F(FixedDailyWindowTest, TheListAndTheFormShowMinutesAsWholeNumbers) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    w->sle_xm->setText("张三");
    summarise(w);
    const long late = rowOf(w, "000001", "20240229");
    ASSERT_GT(late, 0);
    const std::pair<const char*, const char*> shown[] = {{"cqsj", "480"}, {"cdsj", "20"}, {"ztsj", "0"},
                                                         {"kgsj", "0"},   {"jbsj", "0"},  {"qjsj", "0"}};
    for (const auto& [column, text] : shown) {
        EXPECT_TRUE(w->dw_6->shownColumns().contains(QString::fromLatin1(column))) << column;
        EXPECT_EQ(w->dw_6->display()->text(late, column), text) << column;
    }
    w->dw_6->setRow(late);
    w->cb_modi_clicked();
    EXPECT_EQ(w->dw_7->display()->text(1, "cqsj"), "480");
    EXPECT_EQ(w->dw_7->display()->text(1, "cdsj"), "20");
    w->cb_cancel_clicked();
}

TEST_F(FixedDailyWindowTest, RestRegisteredOnADayOffLeavesTheDayOffsRest) {
    // Ninety minutes of 补休 on 李四's unscheduled Saturday, which the summary judges rest.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('13', '补休')");
    exec(
        "INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES ('000002', '13', '20240302', "
        "'09:00:00', '20240302', '10:30:00')");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    summarise(w);
    // The day nobody worked attends nothing and rests the full day: the item books no day off. Its times
    // show in their order in the two slots of the row of two swipes; slots 3 and 4, which it has none to
    // fill, stay empty.
    EXPECT_EQ(daily("000002", "20240302", "kqsj1, kqjg1, kqsj2, kqjg2, kqjg3, kqjg4, xx, xxsj, xxlx, cqsj"),
              "09:00:00|休息|10:30:00|休息|||1|480|休息|0");
}

TEST_F(FixedDailyWindowTest, ARestShiftWithoutTimesIsRestAndAttendsNothing) {
    // 王五's own shift is a rest shift without times, and the fixed schedule gives 赵六 that shift on Friday
    // 1 March; neither punches.
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj) VALUES ('09', '休息', 'X', "
        "480, 2, 60, 5, 5)");
    staff("000003", "0003", "王五", "09");
    staff("000004", "0004", "赵六");
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq01) VALUES ('000004', '202403', 'X')");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    summarise(w);
    // The full day's rest in minutes, and nobody attended.
    for (const char* rylsh : {"000003", "000004"})
        EXPECT_EQ(daily(rylsh, "20240301", "bcbh, kqjg1, kqjg2, xx, xxsj, xxlx, cqsj, kg, kgsj"),
                  "09|休息|休息|1|480|休息|0|0|0")
            << rylsh;
}

TEST_F(FixedDailyWindowTest, LeaveCoversLatenessAndAbsenceBooksNoDayOffAndAConfirmChangesNothing) {
    // 王五's shift runs from nine to six and counts punches two hours either side: sick until ten on the
    // 28th and in at 09:58, a day's 事假 on the 29th; 李四 takes his Saturday off, the 2nd, as 事假; 赵六,
    // on four swipes without punching (不刷卡), is registered absent on the 28th from nine to ten.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假'), ('10', '病假')");
    shift("03", "九点班", "C", "0900", "1800", 120);
    staff("000003", "0003", "王五", "03");
    exec(
        "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2) VALUES "
        "('04', '两段班', 'D', 480, 4, 60, 5, 5, '0900', '1300', '1400', '1800')");
    staff("000004", "0004", "赵六", "04", 4);
    exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = '000004'");
    registration("000004", "08", "20240228", "09:00:00", "20240228", "10:00:00");
    punch("000003", "20240228", "09:58:00");
    punch("000003", "20240228", "18:02:00");
    registration("000003", "10", "20240228", "09:00:00", "20240228", "10:00:00");
    registration("000003", "09", "20240229", "09:00:00", "20240229", "18:00:00");
    registration("000002", "09", "20240302", "08:00:00", "20240302", "17:00:00");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    summarise(w);
    const char* const columns =
        "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, cqsj, qj, qjsj, qjlx, kg, kgsj, xx, xxsj";
    const std::tuple<const char*, const char*, const char*> days[] = {
        // The hour of sick leave is no lateness: seven hours attended.
        {"000003", "20240228", "09:58:00|正常上班|18:02:00|正常下班|0|0|420|1|60|病假|0|0|0|0"},
        // The day of leave leaves no absence, though the shift's nine hours are more than the day.
        {"000003", "20240229", "09:00:00|事假|18:00:00|事假|0|0|0|1|480|事假|0|0|0|0"},
        // The day off under the leave stays the day off: rest, no leave; the item's times read as its own.
        {"000002", "20240302", "08:00:00|休息|17:00:00|休息|0|0|0|0|0||0|0|1|480"},
        {"000001", "20240229", "08:20:00|迟到|17:00:00|正常下班|1|20|480|0|0||0|0|0|0"},
        // The day judged without punches is the full day of both periods less the registered hour of
        // absence, the item's times shown under its own words, each once (its end in the last period's
        // off-duty slot); confirmed, they are no punches.
        {"000004", "20240228", "09:00:00|正常上班||正常下班|0|0|420|0|0||1|60|0|0"},
    };
    for (const auto& [rylsh, day, expected] : days)
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day;
    const std::string summarised = judgedRows("kq_kqrbb");

    period(w, "2024.02.28", "2024.03.02");
    w->wf_dw_find();
    for (const auto& [rylsh, day, expected] : days) {
        confirmRowUnchanged(w, rylsh, day);
        EXPECT_EQ(daily(rylsh, day, columns), expected) << rylsh << " " << day << " confirmed";
    }
    EXPECT_EQ(judgedRows("kq_kqrbb"), summarised);
    summarise(w);
    EXPECT_EQ(judgedRows("kq_kqrbb"), summarised) << "summarised again";
}

TEST_F(FixedDailyWindowTest, ASummaryRefusedOrDeclinedKeepsThePeriodsRows) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    summariseFrom(w, "2024.02.27", "2024.02.27", false);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(
        messages->texts()[0].startsWith("没有找到本期刷卡记录,不能汇总日报表!!!\n本窗口汇总的是[考勤管理]-"
                                        "[考勤卡记录(固定表)]中的刷卡记录"))
        << messages->texts()[0].toStdString();
    EXPECT_EQ(daily("000001", "20240227", "rylsh"), "000001");
    messages->clear();
    messages->answer(2, "本期考勤报表已经汇总过，需要重新汇总吗?");
    datesChosen("2024.02.28", "2024.03.02");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{"本期考勤报表已经汇总过，需要重新汇总吗?", "已经取消了本次日报表的汇总!!!"}));
    EXPECT_EQ(daily("000001", "20240228", "kqsj1, kqjg1, kqsj7"), "07:58:00||12:00:00");
    EXPECT_EQ(daily("000002", "20240229", "kqsj1"), "08:00:00");
}

TEST_F(FixedDailyWindowTest, AJudgementKeepsTheSlotsAfterTheSixthAndTheLateMinutes) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->wf_dw_kqjg("20240228", "20240229"));
    EXPECT_EQ(daily("000001", "20240228", "kqjg1, cqsj, kqsj7, kqjg7"), "正常上班|480|12:00:00|外出");
    EXPECT_EQ(daily("000001", "20240229", "kqjg1, cd, cdsj, cqsj"), "迟到|1|20|480");
    EXPECT_EQ(daily("000002", "20240229", "kqjg1"), "none") << "a day before joining goes";
    EXPECT_EQ(daily("000001", "20240227", "kqjg1, cqsj"), "|");
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(FixedDailyWindowTest, AJudgementOfAPeriodOfNoRealDaysIsRefusedAndKeepsTheRows) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->wf_dw_kqjg("20240228", "20240230"));
    EXPECT_EQ(messages->texts(), QStringList{"本期考勤数据判定失败，原考勤数据保持不变!!!"});
    EXPECT_EQ(daily("000001", "20240228", "kqjg1, cqsj"), "|");
    EXPECT_EQ(daily("000002", "20240229", "kqsj1"), "08:00:00");
}

TEST_F(FixedDailyWindowTest, AModifiedRowIsJudgedAgainWithItsTenSlots) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->wf_dw_kqjg("20240228", "20240302"));
    period(w, "2024.02.28", "2024.03.02");
    w->wf_dw_find();
    const long row = rowOf(w, "000002", "20240301");
    ASSERT_GT(row, 0);
    w->dw_6->setRow(row);
    w->cb_modi_clicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_7->getItemString(1, "hh1"), "08");
    typeIn(w->dw_7, 1, "hh8", "25");
    typeIn(w->dw_7, 1, "mm8", "00");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts().last(), "第八次刷卡\"25:00\"不是有效的时间，请重新输入!!!");
    EXPECT_EQ(w->ii_action, 2) << "refused, still editing";
    typeIn(w->dw_7, 1, "hh8", "18");
    typeIn(w->dw_7, 1, "mm8", "5");
    typeIn(w->dw_7, 1, "hh2", "17");
    typeIn(w->dw_7, 1, "mm2", "00");
    w->dw_7->setItem(1, "kqjg1", QString());
    w->dw_7->setItem(1, "kqjg2", QString());
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    // The last punch closes the day: 18:05, typed into slot 8, takes the closing slot, and 17:00 before it
    // is a stray after the period's slots. Each time is in one slot of the ten, never two.
    EXPECT_EQ(daily("000002", "20240301", "kqjg1, kqsj2, kqjg2, kgsj, cqsj, czrq, czy"),
              "正常上班|18:05:00|正常下班|0|480|2024.05.06|王五");
    const char* const tenSlots = "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6, kqsj7, kqsj8, kqsj9, kqsj10";
    const QStringList held = QString::fromStdString(daily("000002", "20240301", tenSlots)).split(u'|');
    for (const char* t : {"08:00:00", "17:00:00", "18:05:00"}) EXPECT_EQ(held.count(t), 1) << t;

    // Looked at with Enter, the ten slots as saved; Esc back to the row.
    const long again = rowOf(w, "000002", "20240301");
    w->dw_6->setRow(again);
    EXPECT_EQ(w->dw_6->key(vk::Enter, 0), 1);
    EXPECT_TRUE(w->dw_7->isVisibleTo(w) && w->dw_7->isReadOnly());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(w->dw_7->getItemString(1, QStringLiteral("kqsj%1").arg(n)), held.value(n - 1)) << n;
    EXPECT_EQ(w->dw_7->key(vk::Escape, 0), 1);
    EXPECT_EQ(w->dw_6->getRow(), again);
}

TEST_F(FixedDailyWindowTest, AModifiedRowKeepsTheShiftLeftInTheFormAndIsJudgedByTheSchedule) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->wf_dw_kqjg("20240301", "20240301"));
    EXPECT_EQ(daily("000001", "20240301", "bcbh"), "07")
        << "the judgement of the period takes the schedule's";
    period(w, "2024.03.01", "2024.03.01");
    w->wf_dw_find();
    const long row = rowOf(w, "000001", "20240301");
    ASSERT_GT(row, 0);
    w->dw_6->setRow(row);
    w->cb_modi_clicked();
    typeIn(w->dw_7, 1, "bcbh", "白班");
    EXPECT_EQ(w->dw_7->getItemString(1, "bcbh"), "01");
    w->dw_7->setItem(1, "kqjg1", QString());
    w->dw_7->setItem(1, "kqjg2", QString());
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    // The night shift of the schedule still judges the day: 22:00 and 06:00 are on time.
    EXPECT_EQ(daily("000001", "20240301", "bcbh, skcs, kqjg1, kqjg2, cqsj, kgsj"),
              "01|2|正常上班|正常下班|480|0");
}

TEST_F(FixedDailyWindowTest, ARowThatCannotBeJudgedIsNotSaved) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    period(w, "2024.03.01", "2024.03.01");
    w->wf_dw_find();
    const long row = rowOf(w, "000002", "20240301");
    ASSERT_GT(row, 0);
    w->dw_6->setRow(row);
    w->cb_modi_clicked();
    typeIn(w->dw_7, 1, "hh2", "17");
    typeIn(w->dw_7, 1, "mm2", "00");
    // The holidays can no longer be read.
    exec("DROP TABLE kq_jjrq");
    w->cb_ok_clicked();
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().startsWith("考勤数据判定失败，原考勤数据保持不变!!!"));
    EXPECT_EQ(w->ii_action, 2) << "the form stays as typed";
    EXPECT_EQ(w->dw_7->getItemString(1, "hh2"), "17");
    EXPECT_EQ(daily("000002", "20240301", "kqsj2, czrq"), "|");
}

TEST_F(FixedDailyWindowTest, ARowAddedByHandIsJudgedIntoTheFixedTable) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_EQ(w->ii_action, 1);
    typeIn(w->dw_7, 1, "ygbh", "0001");
    EXPECT_EQ(w->dw_7->getItemString(1, "rylsh"), "000001");
    typeIn(w->dw_7, 1, "hh1", "08");
    typeIn(w->dw_7, 1, "mm1", "00");
    typeIn(w->dw_7, 1, "hh2", "12");
    typeIn(w->dw_7, 1, "mm2", "00");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    // 12:00 lies beyond the punch window of the day shift's end: no early leave, the four hours worked
    // attended and the rest of the full day absent, 12:00 reading 旷工 as its minutes do.
    EXPECT_EQ(daily("000001", "20240506", "bcbh, kqsj1, kqjg1, kqsj2, kqjg2, zt, ztsj, cqsj, kgsj"),
              "01|08:00:00|正常上班|12:00:00|旷工|||240|240");
    EXPECT_FALSE(session->sqlca.tableExists("kq_rr2024"));
}

}  // namespace
