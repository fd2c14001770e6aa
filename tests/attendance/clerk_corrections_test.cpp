// A clerk's corrections in the daily windows, opened from their menu items: a row corrected by hand is
// asked about before a summary replaces it, a summary that changes a day of the month before says so, and
// the row form of 日报表维护(二) heads hours as hours and fits the screen.
#include "daily_window_fixture.h"
#include "base/schema/yearly_tables.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_grid.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/frame_shots.h"
#include "support/qtmessages.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

using namespace pelmo;

namespace {

const QString kAgain = QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?");
const QString kDone = QStringLiteral("本期考勤数据已经汇总完毕!!!");

/// The summary's question (`closing` false) or closing message as a summary narrowed to `whom` says it:
/// whom it covers after the words of a summary of everyone, before what the closing message adds.
QString narrowed(const QString& whom, bool closing, const QString& note = QString()) {
    return closing ? kDone +
                         QStringLiteral(
                             "\n\n本次只汇总了 %1 (窗口的查询条件所选的员工), 其他员工的日报表没有改动。")
                             .arg(whom) +
                         note
                   : kAgain + QStringLiteral("\n\n本次只汇总 %1 (窗口的查询条件所选的员工)。").arg(whom);
}
const QString kCancelled = QStringLiteral("已经取消了本次日报表的汇总!!!");
const QString kImported = QStringLiteral("本日考勤数据已经导入完毕!!!");

const QString kKept = QStringLiteral("\n\n日报表中手工修改过的 1 行保持原样, 没有重新汇总。");

/// What the question before a run (`run`) that replaces rows changed by hand says of them: how many, the
/// window they were changed in (empty: none named), the first of them, and the punch window as each set
/// calls it.
QString handHead(int rows, const QString& changedIn, const QString& names, TableSet tables,
                 const QString& run) {
    return QStringLiteral(
               "日报表中有 %1 行%2修改过 (%3), 重新%5将按刷卡记录重新生成这些行, 修改的内容将不再保留; 在 "
               "[考勤管理]-[%4] 中用 \"补卡\" 录入的刷卡记录每次汇总都会保留。")
        .arg(rows)
        .arg(changedIn.isEmpty() ? QString() : QStringLiteral("在%1中").arg(changedIn), names,
             tables == TableSet::Fixed ? QStringLiteral("考勤卡记录(固定表)") : QStringLiteral("考勤卡记录"),
             run);
}
/// The question of a summary or a judgement, with its three answers.
QString handQuestion(int rows, const QString& changedIn, const QString& names, TableSet tables,
                     const QString& run = "汇总") {
    return handHead(rows, changedIn, names, tables, run) +
           QStringLiteral("\n是: 这些行也重新%1; 否: 只%1其他行, 这些行保持原样; 取消: 本次不%1。").arg(run);
}

/// A daily window as its menu item opens it, and how the clerk corrects a row in it.
struct DailyItem {
    const char* item;
    const char* cls;
    TableSet tables;
    bool inForm;        // the row form: a forgotten off-duty punch typed; else the list: the absence typed 0
    const char* title;  // as the question names the window a row was changed in
    const char* mark;   // the mark of a row changed in it
};
const DailyItem kDailyWindows[] = {
    {"m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, false, "考勤日报表维护", "2"},
    {"m_mf_k_n", "w_kq_kqrb2", TableSet::Yearly, true, "考勤日报表维护(二)", "3"},
    {"m_mf_k_o", "w_kq_kqrb3", TableSet::Yearly, false, "考勤日报表维护(三)", "4"},
    {"m_mf_k_r", "w_kq_kqrb1", TableSet::Fixed, true, "考勤日报表维护(固定表)", "5"}};

/// October 2024 on the day shift 08:00-17:00: 张三 forgot his off-duty punch on the 8th and is absent on
/// the 9th; 李四 works both days; 王五 works nights 22:00-06:00 from 30 September.
class ClerkCorrectionsTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('06', '迟到'), ('08', '旷工')");
        shift("01", "白班", "A", {"0800", "1700"}, 2, 60, 10, 480);
        shift("07", "夜班", "G", {"2200", "0600"}, 2, 60, 10, 480);
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四");
        staff("000003", "0003", "王五", "07");
        punch("000001", "20241008", "07:58:00");
        for (const char* day : {"20241008", "20241009"}) {
            punch("000002", day, "07:58:00");
            punch("000002", day, "17:02:00");
        }
        punch("000003", "20240930", "21:58:00");
    }
    /// A punch into the table each set of windows summarises.
    void punch(const char* rylsh, const char* day, const char* time) {
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
        for (const QString& table : {QStringLiteral("kq_jl2024"), QStringLiteral("kq_kqkjl")}) {
            exec(QStringLiteral(
                     "INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, "
                     "zlxx, "
                     "zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, "
                     "ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?")
                     .arg(table),
                 {day, time, rylsh});
        }
    }
    /// The summary of the period: Yes to the question about a period summarised before when `again`, then
    /// `hand` (1 Yes, 2 No, 3 Cancel, 0 not asked) to the question about rows changed by hand.
    void summarise(w_kq_kqrb* w, const QString& from, const QString& to, bool again, int hand = 0) {
        summariseFrom(w, from, to, again, hand);
        EXPECT_EQ(messages->pending(), 0);
    }
    /// The window of `d` opened from its menu item, 8 and 9 October summarised; null when it did not open.
    w_kq_kqrb* openSummarised(const DailyItem& d) {
        tables = d.tables;
        auto* w = openFromMenu<w_kq_kqrb>(d.item, d.cls);
        if (w) summarise(w, "2024.10.08", "2024.10.09", false);
        return w;
    }
    /// "&T 文本导入" of 20241008 from a folder, imported before: Yes to the question about a day imported
    /// before, then `hand` (1 Yes, 2 No, 0 not asked) to the question about rows changed by hand.
    QStringList importAgain(w_kq_kqrb* w, const QString& folder, int hand = 0) {
        messages->clear();
        messages->answer(1, QStringLiteral("的考勤数据已经导入过"));
        if (hand) messages->answer(hand, QStringLiteral("修改过"));
        whenOpened("w_kq_wbdr", [=](Window& d) {
            auto& dialog = static_cast<w_kq_wbdr&>(d);
            dialog.em_rq->setText(QStringLiteral("2024.10.08"));
            dialog.sle_wjj->setText(folder);
            dialog.cb_1->triggerClicked();
        });
        w->cb_t->triggerClicked();
        EXPECT_EQ(messages->pending(), 0);
        return messages->texts();
    }
    /// The clerk's correction: the forgotten punch of the 8th typed in the row form, or the absence of the
    /// 9th typed 0 in the list, and confirmed.
    void correct(w_kq_kqrb* w, const DailyItem& d) {
        const long row = rowOf(w, "000001", d.inForm ? "20241008" : "20241009");
        ASSERT_GT(row, 0);
        w->dw_6->setRow(row);
        w->cb_modi_clicked();
        if (d.inForm) {
            typeIn(w->dw_7, 1, "hh2", "18");
            typeIn(w->dw_7, 1, "mm2", "02");
        } else {
            typeIn(w->dw_6, row, "kgsj", "0");
        }
        w->cb_ok_clicked();
        EXPECT_EQ(w->ii_action, 0);
    }
    /// What the correction changed, as the row stands.
    std::string corrected(const DailyItem& d) {
        return d.inForm ? daily("000001", "20241008", "kqsj2") : daily("000001", "20241009", "kg, kgsj");
    }
    /// The corrected row as a whole, its mark and stamps included.
    std::string correctedRow(const DailyItem& d) {
        return daily(
            "000001", d.inForm ? "20241008" : "20241009",
            "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, cqsj, cd, cdsj, zt, ztsj, kg, kgsj, qj, qjsj, jb, jbsj, "
            "bz, czrq, czsj, czy, sgxg");
    }
    /// A punch of a day withdrawn from the tables each set of windows summarises.
    void withdraw(const char* rylsh, const char* day, const char* time) {
        for (const char* table : {"kq_jl2024", "kq_kqkjl"})
            exec(QStringLiteral("DELETE FROM %1 WHERE rylsh = ? AND skrq = ? AND sksj = ?")
                     .arg(QString::fromLatin1(table)),
                 {rylsh, day, time});
    }
};

TEST_F(ClerkCorrectionsTest, ASummaryAsksBeforeReplacingARowCorrectedByHandAndEachAnswerDoesWhatItSays) {
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        const QString table = kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(messages->texts(), QStringList{kDone});
        const std::string summarised = corrected(d);
        // A summary over rows nobody changed asks nothing new.
        summarise(w, "2024.10.08", "2024.10.09", true);
        EXPECT_EQ(messages->texts(), (QStringList{kAgain, kDone}));

        correct(w, d);
        ASSERT_EQ(corrected(d), d.inForm ? "18:02:00" : "0|0");
        const std::string typed = correctedRow(d);
        EXPECT_TRUE(typed.ends_with(std::string("|") + d.mark)) << typed;
        const std::string rows = judgedRows(table);
        const QString question =
            handQuestion(1, QString::fromUtf8(d.title),
                         d.inForm ? "张三(0001) 2024.10.08" : "张三(0001) 2024.10.09", d.tables);
        // 日报表维护(二)'s form narrowed its summaries to the staff member it showed.
        const bool toStaff = QLatin1String(d.cls) == u"w_kq_kqrb2";
        const QString again = toStaff ? narrowed("张三(0001)", false) : kAgain;
        const QString done = toStaff ? narrowed("张三(0001)", true) : kDone;
        const QString doneKept = toStaff ? narrowed("张三(0001)", true, kKept) : kDone + kKept;

        // Cancel: nothing is written.
        summarise(w, "2024.10.08", "2024.10.09", true, 3);
        EXPECT_EQ(messages->texts(), (QStringList{again, question, kCancelled}));
        EXPECT_EQ(judgedRows(table), rows);
        EXPECT_EQ(correctedRow(d), typed);

        // A punch of 张三's other day downloaded meanwhile. No: every other row is summarised again, the
        // corrected one stays as it stands, mark and all.
        const char* otherDay = d.inForm ? "20241009" : "20241008";
        const char* otherTime = d.inForm ? "07:59:00" : "17:01:00";
        const char* otherSlot = d.inForm ? "kqsj1" : "kqsj2";
        ASSERT_EQ(daily("000001", otherDay, otherSlot), "");
        punch("000001", otherDay, otherTime);
        summarise(w, "2024.10.08", "2024.10.09", true, 2);
        EXPECT_EQ(messages->texts(), (QStringList{again, question, doneKept}));
        EXPECT_EQ(correctedRow(d), typed);
        EXPECT_EQ(daily("000001", otherDay, otherSlot), otherTime);

        // Yes: the row is summarised from its punches again, and is the summary's from then on.
        summarise(w, "2024.10.08", "2024.10.09", true, 1);
        EXPECT_EQ(messages->texts(), (QStringList{again, question, done}));
        EXPECT_EQ(corrected(d), summarised);
        EXPECT_EQ(daily("000001", d.inForm ? "20241008" : "20241009", "sgxg"), "");
        summarise(w, "2024.10.08", "2024.10.09", true);
        EXPECT_EQ(messages->texts(), (QStringList{again, done}));
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(table));
        withdraw("000001", otherDay, otherTime);
    }
}

TEST_F(ClerkCorrectionsTest, TheQuestionNamesTheWindowARowWasChangedInOrNone) {
    // Corrected in 日报表维护(二), summarised in 日报表维护(三).
    auto* second = openFromMenu<w_kq_kqrb>("m_mf_k_n", "w_kq_kqrb2");
    ASSERT_TRUE(second);
    summarise(second, "2024.10.08", "2024.10.09", false);
    correct(second, kDailyWindows[1]);
    auto* third = openFromMenu<w_kq_kqrb>("m_mf_k_o", "w_kq_kqrb3");
    ASSERT_TRUE(third);
    summarise(third, "2024.10.08", "2024.10.09", true, 3);
    EXPECT_EQ(messages->texts().value(1),
              handQuestion(1, "考勤日报表维护(二)", "张三(0001) 2024.10.08", TableSet::Yearly));
    // A row marked before the windows named themselves names none.
    exec("UPDATE kq_rr2024 SET sgxg = '1' WHERE sgxg <> ''");
    summarise(third, "2024.10.08", "2024.10.09", true, 3);
    EXPECT_EQ(messages->texts().value(1),
              handQuestion(1, QString(), "张三(0001) 2024.10.08", TableSet::Yearly));
    // Rows changed in two windows name none either.
    correct(third, kDailyWindows[2]);
    summarise(third, "2024.10.08", "2024.10.09", true, 3);
    EXPECT_EQ(messages->texts().value(1),
              handQuestion(2, QString(), "张三(0001) 2024.10.08、张三(0001) 2024.10.09", TableSet::Yearly));
    EXPECT_EQ(daily("000001", "20241009", "sgxg"), "4");
}

TEST_F(ClerkCorrectionsTest, TheFixedTextImportAsksBeforeReplacingADayCorrectedByHandAndNoKeepsEveryRow) {
    tables = TableSet::Fixed;
    const QString folder = QDir(db->dir()).filePath("打卡");
    QDir().mkpath(folder);
    ASSERT_TRUE(writeTextFile(QDir(folder).filePath("202410.TXT"),
                              "K0001    20241008 07:58:00\r\nK0002    20241008 07:58:00\r\n"
                              "K0002    20241008 17:02:00\r\n",
                              TextEncoding::Gbk));
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(w);
    period(w, "2024.10.08", "2024.10.08");
    ASSERT_TRUE(textImport(w, "2024.10.08", folder).value(0).startsWith(kImported));
    // A day imported again that nobody changed asks nothing new.
    QStringList said = importAgain(w, folder);
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[1].startsWith(kImported));

    // 张三's forgotten off-duty punch typed in the form.
    correct(w, kDailyWindows[3]);
    ASSERT_EQ(daily("000001", "20241008", "kqsj2, sgxg"), "18:02:00|5");
    const std::string rows = judgedRows("kq_kqrbb");
    const long long punches = count("SELECT COUNT(*) FROM kq_kqkjl");
    const QString question =
        handHead(1, "考勤日报表维护(固定表)", "张三(0001) 2024.10.08", TableSet::Fixed, "导入") +
        QStringLiteral("\n真要重新导入吗?");

    // No: every row and every punch stay as they stand.
    said = importAgain(w, folder, 2);
    EXPECT_EQ(said.value(1), question);
    EXPECT_EQ(said.value(2), "已经取消了本次文本导入!!!");
    EXPECT_EQ(said.size(), 3);
    EXPECT_EQ(judgedRows("kq_kqrbb"), rows);
    EXPECT_EQ(daily("000001", "20241008", "sgxg"), "5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), punches);

    // Yes: the day is made from the file again, and is the import's from then on.
    said = importAgain(w, folder, 1);
    EXPECT_EQ(said.value(1), question);
    EXPECT_TRUE(said.value(2).startsWith(kImported));
    EXPECT_EQ(daily("000001", "20241008", "kqsj2, sgxg"), "|");
    EXPECT_EQ(importAgain(w, folder).size(), 2);
}

TEST_F(ClerkCorrectionsTest, AJudgementAsksBeforeOverwritingARowCorrectedByHandAndEachAnswerDoesWhatItSays) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假')");
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        const QString table = kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        // A judgement of rows nobody changed asks nothing.
        messages->clear();
        EXPECT_TRUE(w->wf_dw_kqjg("20241008", "20241009"));
        EXPECT_EQ(messages->texts(), QStringList());

        correct(w, d);
        const char* day = d.inForm ? "20241008" : "20241009";
        // A leave registered afterwards over both of 张三's days: judging again would overwrite both rows.
        const char* otherDay = d.inForm ? "20241009" : "20241008";
        registration("000001", "09", "20241008", "00:00:00", "20241009", "23:59:59");
        const std::string rows = judgedRows(table);
        const std::string typed = correctedRow(d);
        const std::string other = daily("000001", otherDay, "qj, qjsj, kg, kgsj, cqsj");
        const QString question =
            handQuestion(1, QString::fromUtf8(d.title),
                         d.inForm ? "张三(0001) 2024.10.08" : "张三(0001) 2024.10.09", d.tables, "判定");

        // Cancel: nothing is judged, nothing else is said.
        messages->clear();
        messages->answer(3, "修改过");
        EXPECT_FALSE(w->wf_dw_kqjg("20241008", "20241009"));
        EXPECT_EQ(messages->texts(), QStringList{question});
        EXPECT_EQ(judgedRows(table), rows);

        // No: the other day is judged, the corrected one stays as it stands with its mark.
        messages->clear();
        messages->answer(2, "修改过");
        EXPECT_TRUE(w->wf_dw_kqjg("20241008", "20241009"));
        EXPECT_EQ(messages->texts(), QStringList{question});
        EXPECT_EQ(correctedRow(d), typed);
        EXPECT_NE(daily("000001", otherDay, "qj, qjsj, kg, kgsj, cqsj"), other);

        // Yes: the row is judged, and is the judgement's from then on: the next summary asks nothing new.
        messages->clear();
        messages->answer(1, "修改过");
        EXPECT_TRUE(w->wf_dw_kqjg("20241008", "20241009"));
        EXPECT_EQ(messages->texts(), QStringList{question});
        EXPECT_NE(correctedRow(d), typed);
        EXPECT_EQ(daily("000001", day, "sgxg"), "");
        summarise(w, "2024.10.08", "2024.10.09", true);
        // 日报表维护(二)'s form narrowed its summary to the staff member it showed.
        if (QLatin1String(d.cls) == u"w_kq_kqrb2")
            EXPECT_EQ(messages->texts(),
                      (QStringList{narrowed("张三(0001)", false), narrowed("张三(0001)", true)}));
        else
            EXPECT_EQ(messages->texts(), (QStringList{kAgain, kDone}));
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(table));
        exec("DELETE FROM kq_kqjl");
    }
}

/// A key pressed, and what it posts delivered before the next one, as between a user's keys.
void key(int vk) {
    test::pressKey(vk);
    test::processEvents();
}

/// A click on a cell of a data view's grid, scrolled into sight first, as the user's mouse.
void clickCell(DataView* dw, long row, const QString& column) {
    auto* table = dw->findChild<DataViewGrid*>();
    ASSERT_TRUE(table);
    auto* model = qobject_cast<DataViewModel*>(table->model());
    ASSERT_TRUE(model);
    const QModelIndex cell = model->index(int(row - 1), model->columnOf(column));
    ASSERT_TRUE(cell.isValid()) << column.toStdString();
    table->scrollTo(cell);
    test::click(table->viewport(), table->visualRect(cell).center());
}

// A clerk's corrections typed into each daily window as a user types them: in the list, cells picked with
// the mouse, typed over, left with Enter, Tab and the arrows, rows changed by clicking, confirmed, and then
// once more; in a row form, fields typed in turn with Tab. Each cell editor is closed once, by the view it
// belongs to: Qt has nothing to complain of, and what was typed is saved.
TEST_F(ClerkCorrectionsTest, EditingCellsThroughTheWindowsClosesEveryEditorOnceAndSavesWhatWasTyped) {
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        tables = d.tables;
        // Each window starts from the punches, whatever the one before typed.
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
        ASSERT_GE(session->sqlca.execute(QStringLiteral("DELETE FROM %1")
                                             .arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables))),
                  0);
        ASSERT_EQ(session->sqlca.commit(), 0);
        auto* w = openFromMenu<w_kq_kqrb>(d.item, d.cls);
        ASSERT_TRUE(w);
        summarise(w, "2024.10.08", "2024.10.09", false);
        const test::QtMessages qt;
        test::activate(w);
        if (d.inForm) {
            for (const char* day : {"20241008", "20241009"}) {
                w->dw_6->setRow(rowOf(w, "000001", day));
                test::click(w->cb_modi);
                w->dw_7->setColumn("hh2");
                w->dw_7->setFocus();
                test::processEvents();
                test::typeText("18");
                key(vk::Tab);
                test::typeText("05");
                key(vk::Tab);
                test::click(w->cb_ok);
                test::processEvents();
                EXPECT_EQ(w->ii_action, 0);
                EXPECT_EQ(daily("000001", day, "kqsj2"), "18:05:00") << day;
            }
        } else {
            struct Pass {
                const char* absent;  // 张三's day whose absence is typed over
                const char* worked;  // 李四's day whose attendance is typed over
            };
            for (const Pass p : {Pass{"20241009", "20241008"}, Pass{"20241008", "20241009"}}) {
                test::click(w->cb_modi);
                ASSERT_EQ(w->ii_action, 2);
                clickCell(w->dw_6, rowOf(w, "000001", p.absent), "kgsj");
                test::typeText("0");
                for (int k : {vk::Enter, vk::Tab, vk::Down, vk::Up}) key(k);
                clickCell(w->dw_6, rowOf(w, "000002", p.worked), "cqsj");
                test::typeText("7");
                key(vk::Down);
                clickCell(w->dw_6, rowOf(w, "000001", p.worked), "kgsj");
                key(vk::Enter);
                test::click(w->cb_ok);
                test::processEvents();
                EXPECT_EQ(w->ii_action, 0);
                EXPECT_EQ(daily("000001", p.absent, "kgsj"), "0") << p.absent;
                EXPECT_EQ(daily("000002", p.worked, "cqsj"), "7") << p.worked;
            }
        }
        EXPECT_EQ(qt.containing(QStringLiteral("QAbstractItemView")).join(u'\n').toStdString(), "");
        EXPECT_EQ(messages->pending(), 0);
        closeWindow(d.cls);
    }
}

TEST_F(ClerkCorrectionsTest, AnInstalledDatabaseGetsTheMarkOfHandCorrectionsFromTheInitialisation) {
    // Daily tables as an earlier version made them, without the mark.
    expectInitialisationAdds({"kq_rr2024", "kq_kqrbb"}, "kqrq", "sgxg");
}

TEST_F(ClerkCorrectionsTest, TheQuestionNamesHowManyRowsAndTheFirstStaffAndDays) {
    tables = TableSet::Fixed;
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(w);
    summarise(w, "2024.10.08", "2024.10.09", false);
    // Four rows confirmed with a change in the form; one looked at and confirmed as it was.
    const std::pair<const char*, const char*> rows[] = {
        {"000002", "20241009"}, {"000001", "20241008"}, {"000001", "20241009"}, {"000002", "20241008"}};
    for (const auto& [rylsh, day] : rows) {
        w->dw_6->setRow(rowOf(w, rylsh, day));
        w->cb_modi_clicked();
        typeIn(w->dw_7, 1, "bz", "补记");
        w->cb_ok_clicked();
    }
    confirmRowUnchanged(w, "000003", "20241008");
    summarise(w, "2024.10.08", "2024.10.09", true, 2);
    EXPECT_EQ(messages->texts().value(1),
              handQuestion(4, "考勤日报表维护(固定表)",
                           "张三(0001) 2024.10.08、李四(0002) 2024.10.08、张三(0001) 2024.10.09 等",
                           TableSet::Fixed));
    EXPECT_EQ(daily("000002", "20241009", "bz"), "补记");
}

TEST_F(ClerkCorrectionsTest, ASummaryOfOtherStaffAsksNothingNew) {
    // 日报表维护(二) summarises the staff member whose row the form showed last: 王五, on nights.
    punch("000003", "20241008", "21:58:00");
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_n", "w_kq_kqrb2");
    ASSERT_TRUE(w);
    summarise(w, "2024.10.08", "2024.10.09", false);
    w->dw_6->setRow(rowOf(w, "000001", "20241008"));
    w->cb_modi_clicked();
    typeIn(w->dw_7, 1, "bz", "补记");
    w->cb_ok_clicked();
    w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
    w->tv_bm_doubleclicked();
    confirmRowUnchanged(w, "000003", "20241008");
    summarise(w, "2024.10.08", "2024.10.09", true);
    EXPECT_EQ(messages->texts(), (QStringList{narrowed("王五(0003)", false), narrowed("王五(0003)", true)}));
    EXPECT_EQ(daily("000001", "20241008", "bz"), "补记");
}

TEST_F(ClerkCorrectionsTest, ASummaryFromTheFirstTellsTheDayOfTheMonthBeforeItChanged) {
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        tables = d.tables;
        auto* w = openFromMenu<w_kq_kqrb>(d.item, d.cls);
        ASSERT_TRUE(w);
        // September's last night, summarised with September.
        summarise(w, "2024.09.30", "2024.09.30", false);
        EXPECT_EQ(messages->texts(), QStringList{kDone});
        const std::string september = daily("000003", "20240930", "kqsj1, kqsj2");
        EXPECT_EQ(september, "21:58:00|") << "its close not yet downloaded";

        // October from the 1st closes the night of the 30th with the punch downloaded since: the day is
        // named, with the month to summarise again.
        punch("000003", "20241001", "06:01:00");
        summarise(w, "2024.10.01", "2024.10.02", false);
        const QString monthly =
            d.tables == TableSet::Fixed ? QStringLiteral("月报表维护(固定表)") : QStringLiteral("月报表维护");
        EXPECT_EQ(
            messages->texts(),
            QStringList{kDone + QStringLiteral("\n\n本次汇总还修改了上月 2024.09.30 的日报表 (1 人): 上月的"
                                               "月报表如已汇总, 请在 [考勤管理]-[%1] 中重新汇总 "
                                               "2024年09月。")
                                    .arg(monthly)});
        EXPECT_EQ(daily("000003", "20240930", "kqsj1, kqsj2"), "21:58:00|06:01:00");

        // A period that changes nothing of September says nothing of it.
        summarise(w, "2024.10.08", "2024.10.09", false);
        EXPECT_EQ(messages->texts(), QStringList{kDone});
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        // The next window starts from September's punches alone.
        for (const char* punches : {"kq_jl2024", "kq_kqkjl"})
            exec(QStringLiteral("DELETE FROM %1 WHERE skrq = '20241001'").arg(QString::fromLatin1(punches)));
        exec(QStringLiteral("DELETE FROM %1").arg(kqdaily::tableOfDay(QStringLiteral("20241001"), d.tables)));
    }
}

TEST_F(ClerkCorrectionsTest, TheSecondWindowsRowFormHeadsHoursAsHoursAndFitsTheScreen) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    auto* w = openFromMenu<w_kq_kqrb>("m_mf_k_n", "w_kq_kqrb2");
    ASSERT_TRUE(w);
    summarise(w, "2024.10.08", "2024.10.09", false);
    w->dw_6->setRow(rowOf(w, "000001", "20241008"));
    w->cb_modi_clicked();
    test::processEvents();
    for (const char* label : {"jbsj_t", "qjsj_t", "gssj_t", "kgsj_t", "xxsj_t", "ccsj_t", "tgsj_t"})
        EXPECT_TRUE(w->dw_7->text(label).endsWith("(时):"))
            << label << " " << w->dw_7->text(label).toStdString();
    EXPECT_EQ(w->dw_7->text("cdsj_t"), "迟到时间(分):") << "late minutes stay minutes";
    // Every field of the form is in sight without scrolling either way, as the window opens and maximised.
    auto* form = w->dw_7->findChild<QScrollArea*>();
    ASSERT_TRUE(form);
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "as opened");
        if (maximised) w->host()->showMaximized();
        test::processEvents();
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_EQ(form->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(form->verticalScrollBar()->maximum(), 0);
    }
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_kq_kqrb2-form"));
    w->cb_cancel_clicked();

    // The window on the fixed tables keeps minutes.
    auto* fixed = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->dw_7->text("kgsj_t"), "旷工时间(分):");
}

// A punch time typed into a slot of the list (the daily report setting "1" shows the slots themselves) is
// judged as the row form judges it: 张三's day without its off-duty punch, 17:02 typed into 时间_2, then
// reads as 李四's day of the same punches, its late, early and absent minutes and its words anew; a time
// that is none is refused naming the slot, the typing kept.
TEST_F(ClerkCorrectionsTest, ATimeTypedIntoASlotOfTheListIsJudgedAsTheSameDaysPunches) {
    setting("RS_KQBB", "1");
    const char* const figures = "cqsj, cd, cdsj, zt, ztsj, kg, kgsj, kqjg1, kqsj2, kqjg2";
    for (const char* cls : {"w_kq_kqrb", "w_kq_kqrb3"}) {
        SCOPED_TRACE(cls);
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
        ASSERT_GE(session->sqlca.execute(QStringLiteral("DELETE FROM kq_rr2024")), 0);
        ASSERT_EQ(session->sqlca.commit(), 0);
        auto* w =
            openFromMenu<w_kq_kqrb>(QString::fromUtf8(cls) == u"w_kq_kqrb" ? "m_mf_k_7" : "m_mf_k_o", cls);
        ASSERT_TRUE(w);
        summarise(w, "2024.10.08", "2024.10.08", false);
        const std::string worked = daily("000002", "20241008", figures);
        ASSERT_NE(daily("000001", "20241008", figures), worked);
        test::activate(w);
        test::click(w->cb_modi);
        ASSERT_EQ(w->ii_action, 2);

        // No time: refused naming the slot, the typing kept in the cell; nothing is saved meanwhile.
        messages->clear();
        clickCell(w->dw_6, rowOf(w, "000001", "20241008"), "kqsj2");
        test::typeText("25:02");
        key(vk::Enter);
        EXPECT_EQ(messages->texts(), QStringList{"时间_2\"25:02\"不是有效的时间，请重新输入!!!"});
        EXPECT_EQ(w->dw_6->getText(), "25:02");

        messages->clear();
        w->dw_6->setText(QString());
        test::typeText("17:02");
        key(vk::Enter);
        test::click(w->cb_ok);
        test::processEvents();
        EXPECT_EQ(w->ii_action, 0);
        EXPECT_EQ(messages->texts(), QStringList());
        EXPECT_EQ(daily("000001", "20241008", "kqsj2"), "17:02:00");
        // What the row holds and the list shows is what the same punches summarised give.
        EXPECT_EQ(daily("000001", "20241008", figures), worked);
        const long typed = rowOf(w, "000001", "20241008");
        const long summarised = rowOf(w, "000002", "20241008");
        ASSERT_GT(typed, 0);
        for (const char* column : {"cqsj", "cdsj", "ztsj", "kgsj", "kqsj2"})
            EXPECT_EQ(w->dw_6->display()->text(typed, column), w->dw_6->display()->text(summarised, column))
                << column;
        EXPECT_EQ(w->dw_6->display()->text(typed, "kgsj"), "0.0");
        ASSERT_EQ(registry->closeWindow(cls), 1);
    }
}

// A row read into the form with 修改 and given up with 取消, nothing typed, leaves nothing for 退出 to ask
// about; a figure typed into the form is asked about.
TEST_F(ClerkCorrectionsTest, ModifyThenCancelLeavesNothingUnsavedAndATypedFigureIsAskedAbout) {
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        const long row = rowOf(w, "000002", "20241008");
        ASSERT_GT(row, 0);
        w->dw_6->setRow(row);
        w->cb_modi_clicked();
        ASSERT_EQ(w->ii_action, 2);
        EXPECT_FALSE(w->hasUnsavedChanges()) << "read, nothing typed";
        w->cb_cancel_clicked();
        ASSERT_EQ(w->ii_action, 0);
        EXPECT_FALSE(w->hasUnsavedChanges());

        w->dw_6->setRow(rowOf(w, "000002", "20241008"));
        w->cb_modi_clicked();
        DataView* typedInto = d.inForm ? w->dw_7 : w->dw_6;
        if (d.inForm)
            typeIn(typedInto, 1, "bz", "迟到补假");
        else
            typeIn(typedInto, rowOf(w, "000002", "20241008"), "kgsj", "1");
        EXPECT_TRUE(w->hasUnsavedChanges());
        w->cb_cancel_clicked();

        // 退出 after 修改 and 取消 closes without a question.
        w->dw_6->setRow(rowOf(w, "000002", "20241008"));
        w->cb_modi_clicked();
        w->cb_cancel_clicked();
        messages->clear();
        auto* frame = qobject_cast<w_mf_main*>(registry->window(QStringLiteral("w_mf_main2")));
        ASSERT_TRUE(frame);
        frame->menuAction(QStringLiteral("m_mf_x"))->trigger();
        test::processEvents();
        EXPECT_EQ(messages->texts(), QStringList()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(registry->window(QString::fromLatin1(d.cls)), nullptr);
        exec(QStringLiteral("DELETE FROM %1").arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables)));
    }
}

// The row forms of the windows judging late and early minutes show minutes whole, as the lists do.
TEST_F(ClerkCorrectionsTest, TheRowFormsShowMinutesWhole) {
    for (const DailyItem& d : kDailyWindows) {
        if (!d.inForm) continue;
        SCOPED_TRACE(d.cls);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        const bool minutes = QLatin1String(d.cls) == u"w_kq_kqrb1";
        for (const char* day : {"20241008", "20241009"}) {
            const long row = rowOf(w, "000001", day);
            ASSERT_GT(row, 0) << day;
            w->dw_6->setRow(row);
            w->cb_modi_clicked();
            ASSERT_EQ(w->ii_action, 2);
            QStringList columns{"cdsj", "ztsj"};
            if (minutes)
                columns << "kgsj"
                        << "qjsj";
            for (const QString& c : std::as_const(columns)) {
                SCOPED_TRACE(c.toStdString() + " " + day);
                ASSERT_TRUE(w->dw_7->setColumn(c));
                const QString shown = w->dw_7->getText();
                const Decimal stored = w->dw_7->getItemDecimal(1, c);
                EXPECT_EQ(shown, stored.normalized().toString());
                EXPECT_FALSE(shown.contains(u'.')) << shown.toStdString();
            }
            w->cb_cancel_clicked();
        }
        if (minutes) {
            EXPECT_NE(daily("000001", "20241009", "kgsj"), "0") << "a figure of minutes among those shown";
        }
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
    }
}

// The daily lists read by organisation and staff number, each staff member's days together; an emptied name
// box or the blank department reads the list again; 取消 in 日报表维护(二)'s form leaves the list as it was.
TEST_F(ClerkCorrectionsTest, TheListsReadInAClerksOrderAndEmptiedFiltersReadThemAgain) {
    exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0100', '前台部'), ('01', '0101', '美发部')");
    test::StaffRow front = test::staffRow("000004", "0007", "赵七");
    front.bmbh = "0100";
    front.ksbh = "010001";
    front.bzbh = "01000101";
    test::insertStaff(session->sqlca, front);
    staff("000005", "0000", "钱八");
    const QStringList clerksOrder{"0007", "0007", "0000", "0000", "0001",
                                  "0001", "0002", "0002", "0003", "0003"};
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        const auto numbers = [&] {
            QStringList out;
            for (long r = 1; r <= w->dw_6->rowCount(); ++r) out << w->dw_6->getItemString(r, "ygbh");
            return out;
        };
        EXPECT_EQ(numbers(), clerksOrder);
        for (long r = 1; r + 1 <= w->dw_6->rowCount(); r += 2)
            EXPECT_LT(w->dw_6->getItemString(r, "kqrq"), w->dw_6->getItemString(r + 1, "kqrq")) << r;

        w->sle_xm->setText(QStringLiteral("张三"));
        w->sle_xm_modified();
        EXPECT_EQ(numbers(), (QStringList{"0001", "0001"}));
        w->sle_xm->setText(QString());
        w->sle_xm_modified();
        EXPECT_EQ(numbers(), clerksOrder) << "the emptied name box reads every staff member again";

        const auto department = [&](const QString& name) {
            int at = 1;  // the blank item
            for (int i = 1; i <= w->ddlb_bm->totalItems() && !name.isEmpty(); ++i)
                if (w->ddlb_bm->text(i).contains(name)) at = i;
            ASSERT_EQ(w->ddlb_bm->selectItem(at), at);
            w->ddlb_bm_selectionchanged();
        };
        department(QStringLiteral("前台部"));
        EXPECT_EQ(numbers(), (QStringList{"0007", "0007"}));
        department(QString());
        EXPECT_EQ(numbers(), clerksOrder) << "the blank department reads every department again";

        if (d.inForm) {
            w->dw_6->setRow(rowOf(w, "000001", "20241008"));
            w->cb_modi_clicked();
            ASSERT_EQ(w->ii_action, 2);
            w->cb_cancel_clicked();
            EXPECT_EQ(numbers(), clerksOrder) << "取消 leaves the list as it was";
        }
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables)));
    }
}

// A staff member of a salon without sections or teams: his days stand together in date order in every
// daily list, on both backends, whatever his empty organisation codes hold; the rows a summary writes hold
// them alike, and rows stored with null beside rows with empty text keep the order, in the lists as read
// and as the sort list sorts them.
TEST_F(ClerkCorrectionsTest, AStaffMembersDaysStandTogetherInDateOrderWhateverHisEmptyOrganisationCodesHold) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('03', '事假')");
    staff("000006", "0006", "孙六");
    exec("UPDATE rs_ygzl SET ksbh = NULL, bzbh = NULL WHERE rylsh = '000006'");
    // Monday 14 to Friday 18 October punched but for a day of 事假 on the 16th; the weekend unpunched.
    for (const char* day : {"20241014", "20241015", "20241017", "20241018"}) {
        punch("000006", day, "07:58:00");
        punch("000006", day, "17:02:00");
    }
    registration("000006", "03", "20241016", "08:00:00", "20241016", "17:00:00");
    const QStringList week{"20241014", "20241015", "20241016", "20241017",
                           "20241018", "20241019", "20241020"};
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        tables = d.tables;
        const QString table = kqdaily::tableOfDay(QStringLiteral("20241014"), d.tables);
        auto* w = openFromMenu<w_kq_kqrb>(d.item, d.cls);
        ASSERT_TRUE(w);
        summarise(w, "2024.10.14", "2024.10.20", false);
        const auto days = [&] {
            QStringList out;
            for (long r = 1; r <= w->dw_6->rowCount(); ++r) out << w->dw_6->getItemString(r, "kqrq");
            return out;
        };
        // Every staff member's rows follow one another, each day after the one before.
        const auto together = [&](const char* how) {
            QStringList seen;
            for (long r = 1; r <= w->dw_6->rowCount(); ++r) {
                const QString who = w->dw_6->getItemString(r, "rylsh");
                if (!seen.isEmpty() && seen.last() == who) {
                    EXPECT_LT(w->dw_6->getItemString(r - 1, "kqrq"), w->dw_6->getItemString(r, "kqrq"))
                        << how << " row " << r;
                    continue;
                }
                EXPECT_FALSE(seen.contains(who)) << how << ": " << who.toStdString() << " again at row " << r;
                seen << who;
            }
        };
        const auto narrowedToHim = [&] {
            w->sle_xm->setText(QStringLiteral("孙六"));
            w->sle_xm_modified();
        };
        const auto sortedByDepartment = [&] {
            ASSERT_GT(w->ddlb_px->selectItem(QStringLiteral("部门编号")), 0);
            w->ddlb_px_selectionchanged();
        };
        together("as summarised");
        narrowedToHim();
        EXPECT_EQ(days(), week) << "as summarised";
        EXPECT_EQ(
            session->sqlca
                .selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = '000006' AND (ksbh IS "
                                            "NULL OR bzbh IS NULL)")
                                 .arg(table))
                .value_or(Value(-1))
                .toInt(),
            0)
            << "the rows with and without punches hold his empty codes alike";
        sortedByDepartment();
        EXPECT_EQ(days(), week) << "sorted by department";

        // Rows stored before: null on some days, empty text on the others; the window opened again reads
        // them in its own order.
        exec(QStringLiteral("UPDATE %1 SET ksbh = NULL, bzbh = NULL WHERE rylsh = '000006' AND kqrq IN "
                            "('20241015', '20241019', '20241020')")
                 .arg(table));
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        w = openFromMenu<w_kq_kqrb>(d.item, d.cls);
        ASSERT_TRUE(w);
        period(w, "2024.10.14", "2024.10.20");
        w->wf_dw_find();
        together("as stored");
        narrowedToHim();
        EXPECT_EQ(days(), week) << "as stored";
        sortedByDepartment();
        EXPECT_EQ(days(), week) << "as stored, sorted by department";
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

// 取消 leaves the list on the row the clerk was on: the one he modified, or, in the windows that add rows
// in the row form, the one current before 增加.
TEST_F(ClerkCorrectionsTest, CancelKeepsTheRowTheClerkWasOnCurrent) {
    for (const DailyItem& d : kDailyWindows) {
        SCOPED_TRACE(d.cls);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        const auto current = [&] {
            const long r = w->dw_6->getRow();
            return (w->dw_6->getItemString(r, "rylsh") + u' ' + w->dw_6->getItemString(r, "kqrq"))
                .toStdString();
        };
        const long row = rowOf(w, "000002", "20241009");
        ASSERT_GT(row, 1);
        w->dw_6->setRow(row);
        w->cb_modi_clicked();
        ASSERT_EQ(w->ii_action, 2);
        if (d.inForm)
            typeIn(w->dw_7, 1, "bz", "补卡");
        else
            typeIn(w->dw_6, row, "kgsj", "1");
        w->cb_cancel_clicked();
        ASSERT_EQ(w->ii_action, 0);
        EXPECT_EQ(current(), "000002 20241009") << "after 修改";
        EXPECT_FALSE(w->dw_6->isHidden());
        if (d.inForm) {
            w->dw_6->setRow(rowOf(w, "000003", "20241008"));
            w->cb_add_clicked();
            ASSERT_EQ(w->ii_action, 1);
            w->cb_cancel_clicked();
            ASSERT_EQ(w->ii_action, 0);
            EXPECT_EQ(current(), "000003 20241008") << "after 增加";
        }
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables)));
    }
}

// 张三's absence of the 9th cleared in the row form of 日报表维护(二) and (固定表): the figures typed stand
// (were the judgement's 1 / 480 again, the note kept), the count goes with its time, the attendance is the
// full day the kinds leave, and the row confirmed stays current (was the list's first row). A figure typed
// over the full day is capped at it, and kinds over it together are told, as in the lists.
TEST_F(ClerkCorrectionsTest, AFigureTypedInTheRowFormStandsAndTheConfirmedRowStaysCurrent) {
    const struct {
        const char* typed;  // "column=value" typed one after the other
        const char* yearly;
        const char* fixed;  // kg, kgsj, qj, qjsj, cqsj, bz, sgxg as stored
        bool overFullDay;
    } corrections[] = {
        {"kg=0 kgsj=0 bz=病假补条", "0|0|0|0|8|病假补条|3", "0|0|0|0|480|病假补条|5", false},
        {"kgsj=0", "0|0|0|0|8||3", "0|0|0|0|480||5", false},
        {"kgsj=0 qjsj=600", "0|0|1|8|0||3", "0|0|1|480|0||5", false},
        {"qjsj=600", "1|8|1|8|0||3", "1|480|1|480|0||5", true},
    };
    for (const DailyItem& d : kDailyWindows) {
        if (!d.inForm) continue;
        for (const auto& c : corrections) {
            SCOPED_TRACE(std::string(d.cls) + " " + c.typed);
            auto* w = openSummarised(d);
            ASSERT_TRUE(w);
            const bool fixed = d.tables == TableSet::Fixed;
            ASSERT_EQ(daily("000001", "20241009", "kg, kgsj, cqsj"), fixed ? "1|480|0" : "1|8|0");
            const long row = rowOf(w, "000001", "20241009");
            ASSERT_GT(row, 1);
            w->dw_6->setRow(row);
            w->cb_modi_clicked();
            ASSERT_EQ(w->ii_action, 2);
            messages->clear();
            for (const QString& typed : QString::fromUtf8(c.typed).split(u' '))
                typeIn(w->dw_7, 1, typed.section(u'=', 0, 0), typed.section(u'=', 1));
            EXPECT_EQ(messages->texts(),
                      c.overFullDay ? QStringList{"所入数据超出全勤时间，请检查!!!"} : QStringList());
            w->cb_ok_clicked();
            EXPECT_EQ(w->ii_action, 0);
            EXPECT_EQ(daily("000001", "20241009", "kg, kgsj, qj, qjsj, cqsj, bz, sgxg"),
                      fixed ? c.fixed : c.yearly);
            const long at = w->dw_6->getRow();
            EXPECT_EQ(w->dw_6->getItemString(at, "rylsh") + u' ' + w->dw_6->getItemString(at, "kqrq"),
                      "000001 20241009");
            ASSERT_EQ(registry->closeWindow(d.cls), 1);
            exec(QStringLiteral("DELETE FROM %1")
                     .arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables)));
        }
    }
}

// After a summary and after 删除 the count beside the list is that of the rows it shows, never the last
// summary's progress.
TEST_F(ClerkCorrectionsTest, TheCountAfterADeleteIsThatOfTheRowsShown) {
    for (const DailyItem& d : kDailyWindows) {
        if (!d.inForm) continue;
        SCOPED_TRACE(d.cls);
        auto* w = openSummarised(d);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->st_sl->text(), QStringLiteral("6"));
        w->dw_6->setRow(rowOf(w, "000001", "20241008"));
        messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
        w->cb_dele_clicked();
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(w->dw_6->rowCount(), 5);
        EXPECT_EQ(w->st_sl->text(), QStringLiteral("5"));
        ASSERT_EQ(registry->closeWindow(d.cls), 1);
        exec(QStringLiteral("DELETE FROM %1").arg(kqdaily::tableOfDay(QStringLiteral("20241008"), d.tables)));
    }
}

}  // namespace
