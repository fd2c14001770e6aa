// A new salon's first two weeks on the fixed tables: staff uploaded to the first kind's clock through
// ODBC, its punches downloaded, a second clock's text file imported, the period summarised; each step
// through the window its menu item opens.
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/daily/w_kq_wbdr.h"
#include "daily_window_fixture.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/scriptedmessages.h"
#include "runtime/ui/singlelineedit.h"
#include "support/clock_db_punches.h"
#include "support/clock_db_staff.h"

#include <QDir>

using namespace pelmo;

namespace {

/// The salon: 张三 (K0001) on 白班 08:00-17:00, 李四 on 夜班 22:00-06:00 with a card of 14 characters, 王五
/// without a card, 赵六 (K0004), who leaves on 8 March; the first kind's clock database beside it. The
/// fortnight is 4 to 17 March 2024.
class FixedTablesFortnightTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tables = TableSet::Fixed;
        oneTeam();
        shift("01", "白班", "A", {"0800", "1700"}, 2, 60, 5, 480);
        shift("02", "夜班", "N", {"2200", "0600"}, 2, 60, 5, 480);
        member("000001", "0001", "张三", "K0001", "01");
        member("000002", "0002", "李四", "62220212345678", "02");
        member("000003", "0003", "王五", "", "01");
        member("000004", "0004", "赵六", "K0004", "01");
        folder = QDir(db->dir()).filePath("打卡");
        QDir().mkpath(folder);
    }
    void member(const char* rylsh, const char* ygbh, const char* name, const char* card, const char* bcbh) {
        test::StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = ygbh;
        s.ygxm = name;
        s.ygkh = card;
        s.bcbh = bcbh;
        test::insertStaff(session->sqlca, s);
    }

    /// The clock database made, the staff uploaded from 考勤卡记录(固定表) and its first week's punches
    /// (with one of a user nobody is) in the clock; false when there is no outside database.
    bool clockWithTheFirstWeek() {
        outside = std::make_unique<test::StaffExchangeDb>();
        if (outside->skipped()) return false;
        EXPECT_TRUE(outside->problem().isEmpty()) << outside->problem().toStdString();
        outside->createFirstKind("公司");
        test::createCheckinout(outside->direct);
        outside->configure(session->configPath(), "LOCDB");
        setting("RS_KQJ", "ZK");
        collection = openFromMenu<w_kq_sjhz>("m_mf_k_p", "w_kq_sjhz1");
        EXPECT_TRUE(collection);
        if (!collection) return false;
        messages->clear();
        messages->answer(1, "确实需要上传员工资料吗？");
        collection->cb_u->triggerClicked();
        EXPECT_EQ(messages->texts().last().toStdString(),
                  "员工资料已经上传完毕!!!\n部门: 新增3个, 更新1个\n员工: 新增3个, 更新0个, 跳过1个\n"
                  "以下员工没有卡号, 没有上传(卡号在 职员资料 中设置): 王五(0003)");
        const auto user = [&](const char* rylsh) {
            return Value(value(QStringLiteral("SELECT ljcs FROM rs_ygzl WHERE rylsh = ?"), {rylsh}).toInt());
        };
        for (const char* d : {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08"}) {
            const QString day = QString::fromLatin1(d);
            test::addCheckinout(outside->direct, user("000001"), day + " 07:58:00");
            test::addCheckinout(outside->direct, user("000001"), day + " 17:03:00");
            test::addCheckinout(outside->direct, user("000002"), day + " 21:57:00");
            test::addCheckinout(outside->direct, user("000004"), day + " 08:01:00");
            test::addCheckinout(outside->direct, user("000004"), day + " 17:00:00");
        }
        for (const char* d : {"2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-09"})
            test::addCheckinout(outside->direct, user("000002"), QString::fromLatin1(d) + " 06:02:00");
        test::addCheckinout(outside->direct, Value(777), "2024-03-06 08:00:00");
        // 赵六 leaves after his last day.
        exec("UPDATE rs_ygzl SET lgbz = '0', lgsj = '20240308' WHERE rylsh = '000004'");
        return true;
    }
    /// What "&D 下载考勤记录" of the fortnight says.
    QStringList download() {
        messages->clear();
        whenOpened("w_kq_kqrq", [](Window& dlg) {
            auto& d = static_cast<w_kq_kqrq&>(dlg);
            d.em_ks->setText("2024.03.04");
            d.em_js->setText("2024.03.17");
            d.cb_1->triggerClicked();
        });
        collection->cb_d->triggerClicked();
        return messages->texts();
    }
    w_kq_kqrb* openMaintenance() {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
        if (w) period(w, "2024.03.04", "2024.03.17");
        return w;
    }
    /// What "&T 文本导入" of a day from the second clock's folder says, Yes answered to a day imported.
    QStringList textImport(w_kq_kqrb* w, const char* day) {
        return DailyWindowTest::textImport(w, QString::fromLatin1(day), folder);
    }
    void secondClocksFile(const char* lines) {
        ASSERT_TRUE(
            writeTextFile(QDir(folder).filePath("202403.TXT"), QString::fromUtf8(lines), TextEncoding::Gbk));
    }
    /// The stored punches of a day as "serial card time", in time order.
    QStringList punchesOf(const char* day) {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 "SELECT rylsh, ygkh, sksj FROM kq_kqkjl WHERE skrq = ? ORDER BY sksj, rylsh", {day}))
            out << QStringLiteral("%1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        return out;
    }

    std::unique_ptr<test::StaffExchangeDb> outside;
    w_kq_sjhz* collection = nullptr;
    QString folder;
};

// A download run twice stores each punch once, a user nobody is counted and never stored; a text import
// of a day the summary has judged replaces what a text import stored of it and keeps the clock's punches,
// so the next summary finds every punch of the day in its staff member's row again.
TEST_F(FixedTablesFortnightTest, ATextImportOfASummarisedDayKeepsTheClocksDownloadedPunches) {
    if (!clockWithTheFirstWeek()) GTEST_SKIP() << outside->problem().toStdString();
    EXPECT_EQ(download().join(u'|').toStdString(),
              "考勤数据已经下载完毕: 新增 30 条, 已有 0 条, 未对应员工 1 条!!!");
    EXPECT_EQ(download().join(u'|').toStdString(),
              "考勤数据已经下载完毕: 新增 0 条, 已有 30 条, 未对应员工 1 条!!!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 30);
    const QStringList downloaded{"000002 62220212345678 06:02:00", "000001 K0001 07:58:00",
                                 "000004 K0004 08:01:00",          "000001 K0001 17:03:00",
                                 "000004 K0004 17:00:00",          "000002 62220212345678 21:57:00"};
    QStringList sorted = punchesOf("20240306");
    EXPECT_EQ(sorted.size(), 6);
    for (const QString& p : downloaded) EXPECT_TRUE(sorted.contains(p)) << p.toStdString();

    w_kq_kqrb* w = openMaintenance();
    ASSERT_TRUE(w);
    summariseFrom(w, "2024.03.04", "2024.03.17", false);
    const auto wholeDays = [&] {
        EXPECT_EQ(daily("000001", "20240306", "kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kgsj"),
                  "07:58:00|正常上班|17:03:00|正常下班|480|0");
        EXPECT_EQ(daily("000002", "20240305", "kqsj1, kqsj2, cqsj, kgsj"), "21:57:00|06:02:00|480|0");
        EXPECT_EQ(daily("000004", "20240306", "kqsj1, kqsj2, cqsj, kgsj"), "08:01:00|17:00:00|480|0");
    };
    wholeDays();

    // The second clock's file holds two punches of 张三's that day: one the first clock has too, and one at
    // noon.
    secondClocksFile(
        "K0001    20240306 07:58:00 侧门\r\n"
        "K0001    20240306 12:00:00 侧门\r\n");
    const QStringList said = textImport(w, "2024.03.06");
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains("重新导入将替换当天的日报表和文本导入的考勤卡记录 (考勤机下载的记录保留)"))
        << said[0].toStdString();
    EXPECT_TRUE(said[1].contains("读入本日打卡记录 2 条, 新增 1 条")) << said[1].toStdString();
    EXPECT_TRUE(said[1].contains("已有的打卡记录 1 条未重复保存")) << said[1].toStdString();
    EXPECT_TRUE(said[1].contains("考勤卡记录(固定表) 中本日另有 5 条打卡记录(如考勤机下载的), 已经保留"))
        << said[1].toStdString();
    sorted = punchesOf("20240306");
    for (const QString& p : downloaded) EXPECT_TRUE(sorted.contains(p)) << p.toStdString();
    EXPECT_TRUE(sorted.contains("000001 K0001 12:00:00"));
    EXPECT_EQ(sorted.size(), 7);

    // Imported again: the file's punch is replaced, not added, and the clock's stay.
    textImport(w, "2024.03.06");
    EXPECT_EQ(punchesOf("20240306"), sorted);

    // Asked, as the other days hold a summary's rows; the closing message names the day the text import made.
    summariseFrom(w, "2024.03.04", "2024.03.17", true);
    const QString closing = messages->texts().last();
    EXPECT_TRUE(
        closing.startsWith("本期考勤数据已经汇总完毕!!!\n\n本期 2024.03.06 的日报表原为 \"文本导入\" 的结果"))
        << closing.toStdString();
    wholeDays();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 31);
}

// A line of the second clock's file that runs its date into its time is named, and nothing of the file
// is stored; mended, each line lands once: a card of nobody kept without a staff member, the long card
// found by its first eight characters.
TEST_F(FixedTablesFortnightTest, ALineOfTheSecondClocksFileRunningItsDateIntoItsTimeIsNamedAndStoresNothing) {
    w_kq_kqrb* w = openMaintenance();
    ASSERT_TRUE(w);
    secondClocksFile(
        "K0001    20240311 07:55:00 正门\r\n"
        "62220212 20240311 21:50:00 正门\r\n"
        "K0001    2024031117:05:00 正门\r\n"
        "K9999    20240311 08:00:00 正门\r\n");
    const QStringList refused = textImport(w, "2024.03.11");
    ASSERT_EQ(refused.size(), 1) << refused.join(u'|').toStdString();
    EXPECT_TRUE(
        refused[0].contains("202403.TXT 第 3 行的时间\"7:05:00 \"不是有效的时间, 没有导入任何数据!!!"))
        << refused[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb"), 0);

    secondClocksFile(
        "K0001    20240311 07:55:00 正门\r\n"
        "62220212 20240311 21:50:00 正门\r\n"
        "K0001    20240311 17:05:00 正门\r\n"
        "K9999    20240311 08:00:00 正门\r\n");
    const QStringList done = textImport(w, "2024.03.11");
    ASSERT_EQ(done.size(), 1) << done.join(u'|').toStdString();
    EXPECT_TRUE(
        done[0].startsWith("本日考勤数据已经导入完毕!!!\n读入本日打卡记录 4 条, 新增 4 条, 日报表 4 行\n"
                           "卡号未对应在职员工的打卡记录 1 条"))
        << done[0].toStdString();
    EXPECT_EQ(punchesOf("20240311"), (QStringList{"000001 K0001 07:55:00", " K9999 08:00:00",
                                                  "000001 K0001 17:05:00", "000002 62220212 21:50:00"}));
    EXPECT_EQ(daily("000001", "20240311", "kqsj1, kqjg1, kqsj2, kqjg2"),
              "07:55:00|正常上班|17:05:00|正常下班");
    EXPECT_EQ(daily("000002", "20240311", "kqsj1, kqjg1"), "21:50:00|正常上班");
}

// 王五 has no card: the clerk enters his first Monday by hand. Added again it is refused, naming him, the
// day and where a stored row is changed, and keeps the row as it stood; corrected with 修改 it is judged.
TEST_F(FixedTablesFortnightTest, ADayAddedByHandThatHasARowIsRefusedNamingItAndIsCorrectedByModify) {
    if (!clockWithTheFirstWeek()) GTEST_SKIP() << outside->problem().toStdString();
    download();
    w_kq_kqrb* w = openMaintenance();
    ASSERT_TRUE(w);
    summariseFrom(w, "2024.03.04", "2024.03.17", false);
    w->cb_add_clicked();
    ASSERT_EQ(w->ii_action, 1);
    typeIn(w->dw_7, 1, "ygbh", "0003");
    typeIn(w->dw_7, 1, "kqrq", "20240304");
    ASSERT_EQ(w->dw_7->getItemString(1, "kqrq"), "20240304");
    typeIn(w->dw_7, 1, "hh1", "08");
    typeIn(w->dw_7, 1, "mm1", "00");
    typeIn(w->dw_7, 1, "hh2", "17");
    typeIn(w->dw_7, 1, "mm2", "00");
    messages->clear();
    w->cb_ok_clicked();
    EXPECT_EQ(
        messages->texts().join(u'|').toStdString(),
        "王五(0003) 2024.03.04 的日报表已经存在, 不能再增加; 请在列表中选中这一行, 用 \"修改\" 更正!!!");
    EXPECT_EQ(w->ii_action, 1) << "the form stays as typed";
    EXPECT_EQ(daily("000003", "20240304", "kqsj1, kqjg1, cqsj, kgsj"), "|旷工|0|480");
    w->cb_cancel_clicked();

    w->wf_dw_find();
    const long row = rowOf(w, "000003", "20240304");
    ASSERT_GT(row, 0);
    w->dw_6->setRow(row);
    w->cb_modi_clicked();
    typeIn(w->dw_7, 1, "hh1", "08");
    typeIn(w->dw_7, 1, "mm1", "00");
    typeIn(w->dw_7, 1, "hh2", "17");
    typeIn(w->dw_7, 1, "mm2", "00");
    messages->clear();
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(daily("000003", "20240304", "kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kgsj"),
              "08:00:00|正常上班|17:00:00|正常下班|480|0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE rylsh = '000003' AND kqrq = '20240304'"), 1);
}

}  // namespace
