// The text import of the daily window on the fixed tables ("&T 文本导入"), opened from its menu item.
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/daily/w_kq_wbdr.h"
#include "daily_window_fixture.h"
#include "support/dbloss.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/scriptedfiledialogs.h"
#include "runtime/ui/scriptedmessages.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace pelmo;

namespace {

const QString kDone = QStringLiteral("本日考勤数据已经导入完毕!!!");
const QString kAgain = QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?");
const QString kSummarised = QStringLiteral("本期考勤数据已经汇总完毕!!!");

/// What the closing message of a summary says of the days a text import had made.
QString textImportedNote(const QString& days) {
    return QStringLiteral(
               "\n\n本期 %1 的日报表原为 \"文本导入\" 的结果, 已按 考勤卡记录(固定表) 中的刷卡记录重新汇总 "
               "(文本导入的刷卡记录也在其中)。")
        .arg(days);
}

/// 张三 and 李四 on the day shift, 张三's day of 6 March 2024 scheduled 08:00 to 17:00 in the fixed
/// schedule; the March punch file (GBK) in a folder of the test.
class FixedTextImportTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tables = TableSet::Fixed;
        exec("INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, dkcs, zdsj, zxsj) VALUES ('01', '白班', 'A', 2, 60, 5)");
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四");
        exec(
            "INSERT INTO kq_kqpbb (rylsh, kqrq, kqsj1, kqjg1) VALUES ('000001', '20240306', '0800', '1700')");
        folder = QDir(db->dir()).filePath("打卡");
        QDir().mkpath(folder);
        ASSERT_TRUE(writeTextFile(QDir(folder).filePath("202403.TXT"),
                                  "K0001    20240306 08:10:00 正门\r\n"
                                  "K0001    20240306 16:50:00 正门\r\n"
                                  "K0002    20240306 08:00:00 正门\r\n"
                                  "K0002    20240307 08:00:00 正门\r\n",
                                  TextEncoding::Gbk));
    }
    w_kq_kqrb* openFixed() {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
        if (w) period(w, "2024.03.01", "2024.03.31");
        return w;
    }
    /// Answers the dialog with a day and a folder (`check` sees it as it opened).
    void chosen(const QString& day, const QString& where, std::function<void(w_kq_wbdr&)> check = {}) {
        whenOpened("w_kq_wbdr", [=](Window& d) {
            auto& dialog = static_cast<w_kq_wbdr&>(d);
            if (check) check(dialog);
            dialog.em_rq->setText(day);
            dialog.sle_wjj->setText(where);
            dialog.cb_1->triggerClicked();
        });
    }

    /// What "&T 文本导入" of the day from the test's folder says.
    QStringList textImport(w_kq_kqrb* w, const QString& day) {
        messages->clear();
        chosen(day, folder);
        w->cb_t->triggerClicked();
        return messages->texts();
    }
    /// 王五 on a day shift of 09:00 to 18:00 without tolerance.
    void nineToSix() {
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1) VALUES ('02', "
            "'白班', 'B', 480, 2, 60, 0, 0, '0900', '1800')");
        staff("000003", "0003", "王五", "02");
    }
    /// The March punch file, in GBK.
    void punchFile(const char* lines) {
        ASSERT_TRUE(
            writeTextFile(QDir(folder).filePath("202403.TXT"), QString::fromUtf8(lines), TextEncoding::Gbk));
    }

    QString folder;
};

TEST_F(FixedTextImportTest, TheButtonImportsTheChosenDayFromTheChosenFolderAndReadsTheListAgain) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->cb_t);
    EXPECT_EQ(w->cb_t->text(), "&T 文本导入");
    EXPECT_TRUE(w->cb_t->isVisible());
    w->sle_xm->setText("张");
    messages->clear();
    chosen("2024.03.06", folder, [](w_kq_wbdr& d) {
        // Opened on the window's first day, without a folder yet.
        EXPECT_EQ(d.em_rq->text(), "2024.03.01");
        EXPECT_EQ(d.sle_wjj->text(), "");
    });
    w->cb_t->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(kDone)) << messages->texts()[0].toStdString();
    EXPECT_EQ(daily("000001", "20240306", "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj"),
              "08:10:00|迟到|16:50:00|早退|1|10|1|10");
    // A working day's slot reads no rest, also where the punch has no time to be judged against: judged as
    // the summary judges it, a lone punch on a shift without times leaves the day absent.
    EXPECT_EQ(daily("000002", "20240306", "kqsj1, kqjg1, kqjg2"), "08:00:00|旷工|旷工");
    EXPECT_EQ(daily("000002", "20240307", "kqsj1"), "none");
    EXPECT_EQ(w->is_drivername, folder);
    // The list is read again with the name box as the user left it.
    EXPECT_EQ(w->sle_xm->text(), "张");
    EXPECT_GT(rowOf(w, "000001", "20240306"), 0);
    EXPECT_EQ(rowOf(w, "000002", "20240306"), 0);

    // Again: the folder is offered; No keeps the day, Yes imports it once more.
    exec("UPDATE kq_kqrbb SET bz = 'hand' WHERE rylsh = '000001'");
    for (int answer : {2, 1}) {
        messages->clear();
        messages->answer(answer, "2024.03.06 的考勤数据已经导入过");
        chosen("2024.03.06", folder, [&](w_kq_wbdr& d) { EXPECT_EQ(d.sle_wjj->text(), folder); });
        w->cb_t->triggerClicked();
        EXPECT_EQ(daily("000001", "20240306", "bz"), answer == 2 ? "hand" : "");
    }
    EXPECT_TRUE(messages->texts().last().startsWith(kDone));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 3);

    // Cancelled: nothing asked, nothing said.
    messages->clear();
    whenOpened("w_kq_wbdr", [](Window& d) { static_cast<w_kq_wbdr&>(d).cb_4->triggerClicked(); });
    w->cb_t->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty());
}

// Each "&T 文本导入" offers the day after the one imported last, so the days of a week are imported one
// after the other without a date typed; a dialog given up or an import that did nothing moves no day on.
TEST_F(FixedTextImportTest, TheDialogOffersTheDayAfterTheOneImportedLast) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    // The dialog answered as it opened, the folder typed the first time only.
    const auto importOffered = [&](const char* expected) {
        messages->clear();
        whenOpened("w_kq_wbdr", [this, expected](Window& d) {
            auto& dialog = static_cast<w_kq_wbdr&>(d);
            EXPECT_EQ(dialog.em_rq->text(), QString::fromLatin1(expected));
            if (dialog.sle_wjj->text().isEmpty()) dialog.sle_wjj->setText(folder);
            dialog.cb_1->triggerClicked();
        });
        w->cb_t->triggerClicked();
        return messages->texts();
    };
    QStringList said = textImport(w, "2024.03.06");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(kDone)) << said[0].toStdString();
    said = importOffered("2024.03.07");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(kDone)) << said[0].toStdString();
    EXPECT_EQ(daily("000002", "20240307", "kqsj1"), "08:00:00");

    messages->clear();
    whenOpened("w_kq_wbdr", [](Window& d) {
        auto& dialog = static_cast<w_kq_wbdr&>(d);
        EXPECT_EQ(dialog.em_rq->text(), "2024.03.08");
        dialog.cb_4->triggerClicked();
    });
    w->cb_t->triggerClicked();
    EXPECT_TRUE(messages->shown().isEmpty());
    // 6 March again, given up at the question: the day after the last import is still offered.
    messages->clear();
    messages->answer(2, "2024.03.06 的考勤数据已经导入过");
    chosen("2024.03.06", folder, [](w_kq_wbdr& d) { EXPECT_EQ(d.em_rq->text(), "2024.03.08"); });
    w->cb_t->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "已经取消了本次文本导入!!!");
    importOffered("2024.03.08");

    // A day typed into the 日期 box since the last import is offered in its place, by the key as by a
    // click, until the next import.
    test::activate(w);
    w->em_ksrq->setFocus();
    w->em_ksrq->selectAll();
    test::typeText("20240304");
    for (bool byKey : {true, false}) {
        QString offered;
        whenOpened("w_kq_wbdr", [&](Window& d) {
            auto& dialog = static_cast<w_kq_wbdr&>(d);
            offered = dialog.em_rq->text();
            dialog.cb_4->triggerClicked();
        });
        if (byKey) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
            test::processEvents();
        } else {
            w->cb_t->triggerClicked();
        }
        EXPECT_EQ(offered.toStdString(), "2024.03.04") << (byKey ? "Alt+T" : "click");
    }
}

TEST_F(FixedTextImportTest,
       ADayWithoutAScheduleRowIsJudgedByTheShiftAndAReimportAfterASummaryKeepsItsMinutes) {
    // Thursday 7 March: 王五 without a schedule row; 李四's shift has no times.
    nineToSix();
    punchFile(
        "K0003    20240307 09:10:00\r\n"
        "K0003    20240307 18:00:00\r\n"
        "K0002    20240307 08:00:00\r\n");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    const QStringList said = textImport(w, "2024.03.07");
    ASSERT_EQ(said.size(), 1);
    const QString done = said[0];
    EXPECT_TRUE(done.startsWith(kDone)) << done.toStdString();
    EXPECT_TRUE(done.contains("李四(0002)") && done.contains("班次设置")) << done.toStdString();
    EXPECT_FALSE(done.contains("王五"));
    const char* const judged = "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, cqsj, kg, kgsj";
    // Judged as the summary judges the day, its minutes with its words (were 出勤 0 until a summary).
    EXPECT_EQ(daily("000003", "20240307", judged), "09:10:00|迟到|18:00:00|正常下班|1|10|480|0|0");
    EXPECT_EQ(daily("000002", "20240307", judged), "08:00:00|旷工||旷工|0|0|0|1|480");

    // The summary of the day books the same; the text import asked again judges the day as it did.
    summariseFrom(w, "2024.03.07", "2024.03.07", false);
    EXPECT_EQ(daily("000003", "20240307", judged), "09:10:00|迟到|18:00:00|正常下班|1|10|480|0|0");
    EXPECT_EQ(daily("000002", "20240307", judged), "08:00:00|旷工||旷工|0|0|0|1|480");
    messages->clear();
    messages->answer(1, "2024.03.07 的考勤数据已经导入过");
    chosen("2024.03.07", folder);
    w->cb_t->triggerClicked();
    EXPECT_EQ(messages->pending(), 0);
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[1].startsWith(kDone)) << messages->texts()[1].toStdString();
    EXPECT_FALSE(messages->texts()[1].contains("清零")) << messages->texts()[1].toStdString();
    EXPECT_EQ(daily("000003", "20240307", judged), "09:10:00|迟到|18:00:00|正常下班|1|10|480|0|0");
    EXPECT_EQ(daily("000002", "20240307", judged), "08:00:00|旷工||旷工|0|0|0|1|480");
}

// A line whose card names nobody in service is kept with its card in 考勤卡记录(固定表), said in the closing
// message, and goes into no day's row; a late punch repeated is late once, as the summary counts it.
TEST_F(FixedTextImportTest, ALineOfNobodysCardIsKeptInTheFixedPunchListAndALatePunchRepeatedIsLateOnce) {
    // Thursday 7 March.
    nineToSix();
    punchFile(
        "K0003    20240307 09:10:00\r\n"
        "K0003    20240307 09:12:00\r\n"
        "K0003    20240307 18:00:00\r\n"
        "K9999    20240307 08:05:00\r\n");
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    const QStringList said = textImport(w, "2024.03.07");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(
        said[0].contains("卡号未对应在职员工的打卡记录 1 条, 已按文件中的卡号存入 考勤卡记录(固定表), "
                         "没有计入日报表"))
        << said[0].toStdString();
    // The first punch opens the day: 09:12 after it is a stray, shown after the period's slots, and the
    // lateness is 09:10's, once.
    const char* const late = "kqsj1, kqjg1, kqjg2, kqsj3, cd, cdsj";
    EXPECT_EQ(daily("000003", "20240307", late), "09:10:00|迟到|正常下班|09:12:00|1|10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE kqrq = '20240307'"), 3);

    // The summary of the day counts the late arrival once as well, and leaves the card of nobody alone.
    summariseFrom(w, "2024.03.07", "2024.03.07", false);
    EXPECT_EQ(daily("000003", "20240307", late), "09:10:00|迟到|正常下班|09:12:00|1|10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE kqrq = '20240307'"), 3);

    auto* list = openFromMenu<w_kq_sjhz>("m_mf_k_p", "w_kq_sjhz1");
    ASSERT_TRUE(list);
    list->em_ksrq->setText("2024.03.07");
    list->em_ksrq_modified();
    list->em_jsrq->setText("2024.03.07");
    list->em_jsrq_modified();
    list->sle_xm->setText("K9999");
    list->sle_xm_modified();
    ASSERT_EQ(list->dw_7->rowCount(), 1);
    EXPECT_EQ(list->dw_7->getItemString(1, "ygkh"), "K9999");
    EXPECT_EQ(list->dw_7->getItemString(1, "ygxm"), "");
    EXPECT_EQ(list->dw_7->getItemString(1, "sksj"), "08:05:00");
}

// A period whose rows only text imports made was never summarised: its summary asks nothing and says which
// days they were. A period holding rows a summary made is asked about, also after one of its days was
// imported from text again; No keeps it.
TEST_F(FixedTextImportTest, OnlyAPeriodASummaryMadeRowsOfIsAskedAboutAndTextImportedDaysAreSaid) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    for (const char* day : {"2024.03.06", "2024.03.07"}) {
        const QStringList said = textImport(w, day);
        ASSERT_EQ(said.size(), 1);
        ASSERT_TRUE(said[0].startsWith(kDone)) << said[0].toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE wbdr = '1'"), 4);
    // A note on the imported rows tells whether a run made them anew.
    exec("UPDATE kq_kqrbb SET bz = 'imported'");

    summariseFrom(w, "2024.03.01", "2024.03.31", false);
    EXPECT_EQ(messages->pending(), 0);
    ASSERT_EQ(messages->texts().size(), 1);
    const QString first = messages->texts()[0];
    EXPECT_TRUE(first.startsWith(kSummarised + textImportedNote("2024.03.06、2024.03.07")))
        << first.toStdString();
    // The summary's own rows: every day of the month, the punches the text import stored placed, none of
    // them the text import's.
    EXPECT_EQ(daily("000001", "20240306", "kqsj1, kqsj2, bz"), "08:10:00|16:50:00|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb"), 62);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE wbdr = '1'"), 0);

    // Summarised before: asked, and the closing message names no text import.
    summariseFrom(w, "2024.03.01", "2024.03.31", true);
    EXPECT_EQ(messages->pending(), 0);
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(messages->texts()[0], kAgain);
    EXPECT_TRUE(messages->texts()[1].startsWith(kSummarised));
    EXPECT_FALSE(messages->texts()[1].contains("文本导入")) << messages->texts()[1].toStdString();

    // One day imported from text again: that day alone is summarised unasked; the month, whose other days
    // a summary made, is asked about, and No keeps the day as the text import made it.
    const QStringList again = DailyWindowTest::textImport(w, "2024.03.06", folder);
    ASSERT_FALSE(again.isEmpty());
    ASSERT_TRUE(again.last().startsWith(kDone)) << again.last().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE wbdr = '1'"), 2);
    exec("UPDATE kq_kqrbb SET bz = 'imported' WHERE kqrq = '20240306'");
    messages->clear();
    messages->answer(2, kAgain);
    datesChosen("2024.03.01", "2024.03.31");
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(), (QStringList{kAgain, "已经取消了本次日报表的汇总!!!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE wbdr = '1'"), 2);
    EXPECT_EQ(daily("000001", "20240306", "bz"), "imported");

    summariseFrom(w, "2024.03.06", "2024.03.06", false);
    EXPECT_EQ(messages->pending(), 0);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(kSummarised + textImportedNote("2024.03.06")))
        << messages->texts()[0].toStdString();
    EXPECT_EQ(daily("000001", "20240306", "kqsj1, kqsj2, bz"), "08:10:00|16:50:00|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE wbdr = '1'"), 0);
}

TEST_F(FixedTextImportTest, TheDialogChecksTheDayAndTheFolderAndAFileThatCannotBeImportedIsSaid) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    messages->clear();
    whenOpened("w_kq_wbdr", [&](Window& d) {
        auto& dialog = static_cast<w_kq_wbdr&>(d);
        dialog.em_rq->setText("2024.02.30");
        dialog.sle_wjj->setText(folder);
        dialog.cb_1->triggerClicked();
        EXPECT_TRUE(dialog.isVisible());
        dialog.em_rq->setText("2024.03.06");
        dialog.sle_wjj->setText(folder + "/无");
        dialog.cb_1->triggerClicked();
        EXPECT_TRUE(dialog.isVisible());
        // The folder of a file picked with "浏览...".
        files->answer(QDir(folder).filePath("202403.TXT"));
        dialog.cb_3->triggerClicked();
        EXPECT_EQ(QDir::fromNativeSeparators(dialog.sle_wjj->text()), folder);
        dialog.cb_4->triggerClicked();
    });
    w->cb_t->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[0].contains("导入日期")) << messages->texts()[0].toStdString();
    EXPECT_EQ(messages->texts()[1], "文件夹 " + folder + "/无 不存在!!!");

    // A line that is no punch: said with its line, nothing written.
    ASSERT_TRUE(writeTextFile(QDir(folder).filePath("202403.TXT"), "K0001    20240306 8:10\n"));
    messages->clear();
    chosen("2024.03.06", folder);
    w->cb_t->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains("第 1 行不足 26 个字符")) << messages->texts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 0);
}

}  // namespace

namespace {

class FixedTextImportWhenTheDatabaseFails : public test::OnFailingDatabase<FixedTextImportTest> {};

TEST_F(FixedTextImportWhenTheDatabaseFails,
       AnImportIsToldByTheReasonKeepsTheDayAndImportsOnceTheDatabaseIsBack) {
    w_kq_kqrb* w = openFixed();
    ASSERT_TRUE(w);
    fail();
    messages->clear();
    chosen("2024.03.06", folder);
    w->cb_t->triggerClicked();
    toldOnce("导入失败, 本日原有的考勤数据保持不变!!!");

    recover();
    EXPECT_EQ(daily("000001", "20240306", "kqsj1"), "none");
    const QStringList said = textImport(w, "2024.03.06");
    ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.first().startsWith(kDone)) << said.first().toStdString();
    EXPECT_EQ(daily("000001", "20240306", "kqsj1"), "08:10:00");
}

}  // namespace
