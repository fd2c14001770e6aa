#include "attendance/daily/fixed_import.h"
#include "attendance/attendance_fixture.h"
#include "runtime/ui/scriptedmessages.h"

using namespace pelmo;

namespace {

/// The period import of the fixed tables as the daily window runs it: its questions and messages, the
/// run's stamps from the clock (fixed at 2024-05-06 09:30) and the operator, its progress.
class FixedImportRun : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, dkcs, zdsj, zxsj, ztsj, tsb1, txb1) "
            "VALUES ('01', '白班', 'A', 2, 60, 5, 10, '0800', '1700')");
        test::insertStaff(session->sqlca, {"000001", "0001", "张三", "K0001"});
    }
    void punch(const char* day, const char* time) {
        exec(
            "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqfs, dkcs, skrq, "
            "sksj) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqbz, dkcs, ?, ? FROM "
            "rs_ygzl",
            {day, time});
    }
    /// The import of a period, its judgement marking the rows it sees unless told to fail.
    bool import(const char* from, const char* to, bool judgementFails = false) {
        judged = 0;
        Transaction& tr = session->sqlca;
        return kqdaily::importFixedPeriod(
            tr, from, to, session->gs_pname,
            [&](const QString& ksrq, const QString& jsrq, kqdaily::DailyStore::Outcome& out) {
                ++judged;
                if (judgementFails) {
                    out.error = QStringLiteral("班次 01 没有下班时间");
                    return false;
                }
                return tr.execute("UPDATE kq_kqrbb SET bz = 'judged' WHERE kqrq >= ? AND kqrq <= ?",
                                  {ksrq, jsrq}) == 0;
            },
            [&](long n, long count) { progress = QStringLiteral("%1/%2").arg(n).arg(count); });
    }
    QString row(const char* day, const char* columns) {
        Values r;
        if (session->sqlca.selectInto(QStringLiteral("SELECT %1 FROM kq_kqrbb WHERE kqrq = ?").arg(columns),
                                      {day}, r) != 0)
            return "none";
        QStringList out;
        for (const Value& v : r) out << v.toString();
        return out.join(u'|');
    }

    int judged = 0;
    QString progress;
};

TEST_F(FixedImportRun, ImportsOnceAsksBeforeReplacingAndSaysWhatStoppedIt) {
    // A period without punches is refused.
    EXPECT_FALSE(import("20240501", "20240502"));
    EXPECT_EQ(messages->texts(), QStringList{"没有找到本期刷卡记录,不能汇总日报表!!!"});
    EXPECT_EQ(judged, 0);
    EXPECT_EQ(row("20240501", "COUNT(*)"), "0");

    punch("20240501", "08:06:00");
    punch("20240502", "17:00:00");
    messages->clear();
    ASSERT_TRUE(import("20240430", "20240502"));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(judged, 1);
    EXPECT_EQ(progress, "2/2");
    EXPECT_EQ(row("20240501", "kqsj1, kqjg1, cd, czrq, czsj, czy, bz"),
              "08:06:00|迟到|1|20240506|09:30:00|王五|judged");

    // Asked again: No keeps the period.
    exec("UPDATE kq_kqrbb SET bz = 'by hand'");
    messages->clear();
    messages->answer(2, "本期考勤报表已经汇总过，需要重新汇总吗?");
    EXPECT_FALSE(import("20240430", "20240502"));
    EXPECT_EQ(messages->texts().last(), "已经取消了本次日报表的汇总!!!");
    EXPECT_EQ(messages->shown().first().defaultButton, 1);
    EXPECT_EQ(judged, 0);
    EXPECT_EQ(row("20240501", "bz"), "by hand");

    // Yes, but the judgement fails: the reason and the period kept as it was.
    messages->clear();
    messages->answer(1, "需要重新汇总吗");
    EXPECT_FALSE(import("20240430", "20240502", true));
    EXPECT_EQ(messages->texts().last(), "班次 01 没有下班时间\n本期考勤数据判定失败，原考勤数据保持不变!!!");
    EXPECT_EQ(messages->last()->icon, Icon::Exclamation);
    EXPECT_EQ(row("20240501", "bz"), "by hand");

    // Yes: the period is made again.
    messages->clear();
    messages->answer(1);
    ASSERT_TRUE(import("20240430", "20240502"));
    EXPECT_EQ(row("20240501", "kqjg1, cd, bz"), "迟到|1|judged");
    EXPECT_EQ(row("20240430", "COUNT(*)"), "1");
}

}  // namespace
