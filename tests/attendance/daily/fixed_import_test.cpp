// The period import of the daily window on the fixed tables, run from the window's summary button.

#include "attendance/daily_window_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"

using namespace pelmo;

namespace {

/// 张三 on a shift of three periods (08:00-12:00, 13:00-17:00, 18:00-21:00; a punch window of 60
/// minutes, 5 minutes allowed late and 10 early) punched with two swipes, so one period from 08:00 to
/// 21:00; 李四 on the day shift; punches over the end of April.
class FixedImportWindowTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tables = TableSet::Fixed;
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2, "
            "tsb3, txb3) VALUES ('03', '三段班', 'C', 480, 2, 60, 5, 10, '0800', '1200', '1300', '1700', "
            "'1800', '2100'), ('01', '白班', 'A', 480, 2, 60, 5, 10, '0800', '1700', '', '', '', '')");
        staff("000001", "0001", "张三", "03");
        staff("000002", "0002", "李四");
    }
    void punches(const char* rylsh, const char* day, std::initializer_list<const char*> times) {
        for (const char* t : times)
            exec(
                "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, "
                "zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                "ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?",
                {day, t, rylsh});
    }
    /// The summary button over a period, the question about an imported period answered `answer`
    /// (0: none expected).
    void summarise(w_kq_kqrb* w, const char* from, const char* to, int answer = 0) {
        messages->clear();
        if (answer) messages->answer(answer, "本期考勤报表已经汇总过，需要重新汇总吗?");
        datesChosen(from, to);
        w->cb_prn_clicked();
    }
    long long rows() { return session->sqlca.selectValue("SELECT COUNT(*) FROM kq_kqrbb")->toInt(); }
    w_kq_kqrb* openFixed() { return openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1"); }
};

TEST_F(FixedImportWindowTest, TheSummaryButtonImportsThePeriodOnceIntoTenSlots) {
    // A week of punches in 考勤卡记录's yearly table is not this window's: refused, nothing written,
    // nothing said to be done, and the message says where its punches come from.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    for (const char* day : {"20240429", "20240430", "20240501", "20240502"})
        exec("INSERT INTO kq_jl2024 (rylsh, ygkh, skrq, sksj) VALUES ('000001', 'K0001', ?, '08:00:00')",
             {day});
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    summarise(w, "2024.04.29", "2024.05.02");
    EXPECT_EQ(
        messages->texts(),
        QStringList{"没有找到本期刷卡记录,不能汇总日报表!!!\n本窗口汇总的是[考勤管理]-[考勤卡记录(固定表)]中"
                    "的刷卡记录: 由该窗口的\"下载考勤记录\"从考勤机数据库下载(考勤机类型RS_KQJ在[考勤管理]-"
                    "[基础资料]-[考勤参数]中设定), 或由本窗口的\"文本导入\"从考勤文本文件导入; [考勤管理]-"
                    "[考勤卡记录]中的刷卡记录不在其中。"});
    EXPECT_EQ(rows(), 0);

    punches("000001", "20240430", {"08:00:00", "12:00:00", "13:10:00", "17:00:00", "18:10:00", "20:40:00"});
    punches("000001", "20240501", {"08:00:00", "12:00:00", "13:00:00", "08:10:00"});
    punches("000002", "20240501", {"08:06:00", "17:00:00"});
    w->sle_xm->setText("李四");
    summarise(w, "2024.04.29", "2024.05.02");
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("本期考勤数据已经汇总完毕!!!"));
    EXPECT_EQ(w->sle_xm->text(), "") << "the progress goes to the label, never into the name box";
    EXPECT_EQ(w->st_sl->text(), QString::number(w->dw_6->rowCount())) << "the count of the list shown";
    // Every staff member's calendar days, whatever the name box held.
    EXPECT_EQ(rows(), 8);
    EXPECT_EQ(daily("000001", "20240429", "kqxq, czrq, czsj, czy"), "1|20240506|09:30:00|王五");
    // The day's period opened at 08:00 and closed by its last punch, 20:40, twenty minutes early; the
    // punches between are strays, after the period's slots in time order, and late for nothing.
    EXPECT_EQ(daily("000001", "20240430", "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6, cd, cdsj, zt, ztsj"),
              "08:00:00|20:40:00|12:00:00|13:10:00|17:00:00|18:10:00|0|0|1|20");
    // 08:10 after the opening 08:00 takes no slot of it, nor does 12:00: the last punch, 13:00, closes the
    // period, and both follow it.
    EXPECT_EQ(daily("000001", "20240501", "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5"),
              "08:00:00|13:00:00|08:10:00|12:00:00|");
    EXPECT_EQ(daily("000002", "20240501", "kqsj1, kqsj2, cd, cdsj"), "08:06:00|17:00:00|1|6");

    // Asked again: No keeps the period as it is.
    exec("UPDATE kq_kqrbb SET bz = 'by hand'");
    summarise(w, "2024.04.29", "2024.05.02", 2);
    EXPECT_EQ(messages->texts().last(), "已经取消了本次日报表的汇总!!!");
    EXPECT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(daily("000002", "20240501", "bz"), "by hand");

    // Yes, but the database refuses a row: said, and the period kept.
    test::refuseRows(session->sqlca, "kq_kqrbb", "kqsj1", "08:06:00");
    summarise(w, "2024.04.29", "2024.05.02", 1);
    EXPECT_EQ(messages->texts().last(), "本期考勤数据汇总失败，原考勤数据保持不变!!!");
    EXPECT_EQ(rows(), 8);
    EXPECT_EQ(daily("000002", "20240501", "bz, cd"), "by hand|1");
}

}  // namespace
