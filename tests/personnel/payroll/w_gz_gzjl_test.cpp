/*
 * Drives the pay adjustment window through its menu item, from ticking staff and answering the
 * dialog to the pay items and the log left in the database. The dialog hands its answer back in
 * session->gs_find, and a confirmed run changes rs_gzxm and adds rows to rs_tzjl for the ticked
 * staff together, or for none of them. The window shows one list at a time, the staff in dw_6
 * under rb_1 or the log in dw_7 under rb_2, and printing follows the one in front. Handlers for
 * dialogs are registered with whenOpened before the click that opens them, since the dialog is
 * answered during that click. The last fixture repeats an adjustment on a database that stops
 * taking writes and then recovers.
 */
#include "personnel/payroll/w_gz_gzjl.h"

#include "base/query/w_query.h"
#include "base/reports/w_kq_dyxx.h"
#include "batch_fixture.h"
#include "personnel/payroll/w_gz_gzxx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/dbloss.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>

using namespace pelmo;

namespace {

// Shared steps of the tests below. Amounts and dates are passed as the operator types them
// ("1800", "2024.05.01"), while rows are checked in the stored form ("1800.00", "20240501").
class PayAdjustmentWindowTest : public test::BatchWindowTest {
protected:
    w_gz_gzjl* openAdjustments() { return openFromMenu<w_gz_gzjl>("m_mf_k_g", "w_gz_gzjl"); }

    /// Presses "&R 工资" and answers the dialog with the item, amount, date and method.
    void adjust(w_gz_gzjl* w, const QString& item, const QString& amount, const QString& date = "2024.05.01",
                const QString& method = "按月计算") {
        // Staff must be ticked before this is called: with no tick the window asks for staff and
        // nothing is adjusted. The answers are captured by value, so the handler holds its own
        // copies.
        whenOpened("w_gz_gzxx", [=](Window& dlg) {
            auto& d = static_cast<w_gz_gzxx&>(dlg);
            d.ddlb_xm->setText(item);
            d.em_gzje->setText(amount);
            d.em_rq->setText(date);
            d.ddlb_fs->setText(method);
            d.cb_1->triggerClicked();
        });
        w->cb_r_clicked();
    }
    // Gives each pay item of one staff member as "xh gzbh gzje jsfs", ordered by gzbh, with the
    // amount at two decimals. An item without a method ends in a blank, as in "1 0001 2500.00 ",
    // so comparisons must keep that trailing space.
    QStringList payItems(const char* rylsh) {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 "SELECT xh, gzbh, gzje, jsfs FROM rs_gzxm WHERE rylsh = ? ORDER BY gzbh", {rylsh}))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toDecimal().toString(2),
                            r.value(3).toString());
        return out;
    }
    // Adds one log row directly, without a run of the window. The staff columns are copied from
    // rs_ygzl, so a rylsh that is not there adds nothing. The old and new amounts are fixed at 1
    // and 2, because the tests that use it look at dates and staff only.
    void logRow(const char* rylsh, const char* tzrq, const char* gzbh = "0001") {
        exec(
            "INSERT INTO rs_tzjl (rylsh, ygbh, ygxm, ygkh, gsbh, bmbh, ksbh, bzbh, gzbh, tzrq, ygze, xgze) "
            "SELECT "
            "rylsh, ygbh, ygxm, ygkh, gsbh, bmbh, ksbh, bzbh, ?, ?, 1, 2 FROM rs_ygzl WHERE rylsh = ?",
            {gzbh, tzrq, rylsh});
    }
};

TEST_F(PayAdjustmentWindowTest, OpensFromTheMenuOnTheMonthAndListsStaffWithNoTick) {
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.01");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.06");
    // The period is held twice: dotted in the edit boxes and as eight digits in is_ksrq and
    // is_jsrq. It runs from the first of the month to today, 6 May.
    EXPECT_EQ(w->is_ksrq, "20240501");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "");

    // Every staff member stores the note "1": none arrives ticked all the same.
    chooseNode(w->tv_bm, "一公司");
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->list->is_gsbh, "01");
    EXPECT_EQ(column(w->dw_6, "bz"), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(w->st_sl->text(), "4");
    EXPECT_TRUE(w->list->tickedRows().isEmpty());

    // A heading sorts, descending first; 选择 flips every tick.
    w->list->clicked("ygbh_t");
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0005", "0004", "0003", "0002"}));
    w->list->clicked("ygxm_t");
    w->list->clicked("ygbh_t");
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0005", "0004", "0003", "0002"}));
    w->list->clicked("bz_t");
    EXPECT_EQ(w->list->tickedRows().size(), 4);

    // A name finds departed staff too, whatever the node.
    w->sle_xm->setText("张");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_6, "ygxm"), QStringList{"张三"});
}

TEST_F(PayAdjustmentWindowTest, TheDialogOffersTheKeyedItemsAndAnswersWhatWasChosen) {
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    // A category marked 输入 like the keyed pay items. It must stay out of the drop-down, whose
    // three entries are the blank one and the two pay items.
    exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, bz) VALUES ('工资类别', '0009', '类别', '输入')");
    // A marker in a field the dialog does not answer with: it has to survive, while sfilter and
    // wtitle come back empty.
    session->gs_find.stable = "keep";
    whenOpened("w_gz_gzxx", [this](Window& dlg) {
        auto& d = static_cast<w_gz_gzxx&>(dlg);
        EXPECT_EQ(d.em_rq->text(), "2024.05.06");
        EXPECT_EQ(d.em_gzje->text(), "");
        EXPECT_EQ(d.ddlb_fs->text(), "");
        EXPECT_EQ(d.ddlb_xm->totalItems(), 3);
        EXPECT_EQ(d.ddlb_xm->text(1), "");
        EXPECT_EQ(d.ddlb_xm->text(2), "[0001] 基本工资");
        EXPECT_EQ(d.ddlb_xm->text(3), "[0002] 加班费");
        // The item is checked before the date. Both refusals leave the dialog open, so one handler
        // can walk through them and then confirm with a real date.
        d.cb_1->triggerClicked();  // no item: said, and the dialog stays
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(messages->texts(), QStringList{"请先选择需要调整的工资项目!!!"});
        messages->clear();
        d.ddlb_xm->setText("[0002] 加班费");
        d.em_gzje->setText("1800.5");
        d.em_rq->setText("2024.02.30");  // no real day: refused, naming the field
        d.cb_1->triggerClicked();
        EXPECT_FALSE(d.isClosed());
        EXPECT_TRUE(messages->texts().value(0).contains("调整时间"))
            << messages->texts().join("|").toStdString();
        d.em_rq->setText("2024.04.30");
        d.cb_1->triggerClicked();
    });
    EXPECT_EQ(w->openWindow("w_gz_gzxx"), 1);
    // A reference, so the checks after the second dialog below read the new answer and not a copy
    // of the first.
    const str_data& g = session->gs_find;
    // The "1" marks a confirmed answer. The date loses its dots, the amount stays as typed
    // (1800.5, not 1800.50), and dwname takes the number out of "[0002] 加班费".
    EXPECT_EQ(g.scode, "1");
    EXPECT_EQ(g.sname, "20240430");
    EXPECT_EQ(g.svalue, "1800.5");
    EXPECT_EQ(g.sfilter, "");
    EXPECT_EQ(g.wtitle, "");
    EXPECT_EQ(g.dwname, "0002");
    EXPECT_EQ(g.stable, "keep");
    // Leaving by cb_3 with an item chosen must wipe the earlier answer; otherwise the 0002 and
    // 1800.5 confirmed before would pass for a new one.
    whenOpened("w_gz_gzxx", [](Window& dlg) {
        auto& d = static_cast<w_gz_gzxx&>(dlg);
        d.ddlb_xm->setText("[0001] 基本工资");
        d.cb_3->triggerClicked();
    });
    w->openWindow("w_gz_gzxx");
    EXPECT_TRUE(g.scode.isEmpty() && g.sname.isEmpty() && g.svalue.isEmpty() && g.dwname.isEmpty());
}

TEST_F(PayAdjustmentWindowTest, ThreeTickedStaffAreAdjustedAndTheLogComesToTheFront) {
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要调整工资的员工!!!"});
    messages->clear();

    tickTeam(w);
    ASSERT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0002", "0004", "0005"}));
    adjust(w, "[0001] 基本工资", "1800");
    EXPECT_EQ(messages->texts(), QStringList{"共有3个员工的基本工资已经调整成功!!!"});
    // 000002 already had the item at 2500, so that row is changed in place: it keeps its xh "1"
    // and gains the method. 000004 had none and gets a new row, numbered "01".
    EXPECT_EQ(payItems("000002"), QStringList{"1 0001 1800.00 按月计算"});
    EXPECT_EQ(payItems("000004"), QStringList{"01 0001 1800.00 按月计算"});
    // The log keeps the amount from before the change, so it must be read before the pay item is
    // overwritten.
    EXPECT_EQ(text("SELECT ygze FROM rs_tzjl WHERE rylsh = '000002'").toDouble(), 2500.0);
    // tzrq is the date given in the dialog, czrq the day the run was made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl WHERE tzrq = '20240501' AND czrq = '20240506'"), 3);

    // The log of the period in front, its mode chosen: a second click asks for staff again.
    EXPECT_TRUE(w->rb_2->isChecked());
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_FALSE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(column(w->dw_7, "ygbh"), (QStringList{"0002", "0004", "0005"}));
    EXPECT_EQ(w->st_sl->text(), "3");
    messages->clear();
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要调整工资的员工!!!"});
    // Still three: the click without ticks logged nothing more.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl"), 3);
}

TEST_F(PayAdjustmentWindowTest, ACancelledDialogOrAnAmountOfNothingChangesNothing) {
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    tickTeam(w);
    whenOpened("w_gz_gzxx", [](Window& dlg) { static_cast<w_gz_gzxx&>(dlg).cb_3->triggerClicked(); });
    w->cb_r_clicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    // Cancelling leaves the ticks, so the operator can press the button again without choosing the
    // staff anew.
    EXPECT_EQ(w->list->tickedRows().size(), 3);

    for (const char* amount : {"", "0", "0.00"}) {
        SCOPED_TRACE(amount);
        // Ticked anew on every turn, because a confirmed run that adjusts nobody reads the list
        // again and drops the ticks.
        tickTeam(w);
        messages->clear();
        adjust(w, "[0001] 基本工资", QString::fromLatin1(amount));
        EXPECT_EQ(messages->texts(), QStringList{"没有选定可以调整工资的员工!!!"});
        EXPECT_TRUE(w->list->tickedRows().isEmpty());  // the list read again
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl"), 0);
    // The one row is the 2500 item that 000002 had from the start.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gzxm"), 1);
}

TEST_F(PayAdjustmentWindowTest, ARefusedWriteKeepsEveryStaffMemberAndTheTicks) {
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    // Refuses the pay item of only one of the three ticked staff. The other two could be written,
    // so an empty log and 000002 still at 2500.00 show that the whole run was undone.
    test::refuseRows(session->sqlca, "rs_gzxm", "rylsh", "000005");
    tickTeam(w);
    adjust(w, "[0001] 基本工资", "1800");
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(lastMessage().startsWith("工资调整失败，所有员工保持不变!!!")) << lastMessage().toStdString();
    EXPECT_EQ(messages->shown().value(0).title, "系统信息");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl"), 0);
    EXPECT_EQ(payItems("000002"), QStringList{"1 0001 2500.00 "});
    EXPECT_EQ(w->list->tickedRows().size(), 3);
    EXPECT_TRUE(w->rb_1->isChecked());
}

TEST_F(PayAdjustmentWindowTest, TheLogListsThePeriodOrEveryDateOfAName) {
    // The dates sit on and just outside the opening period of 1 to 6 May: 20240501 and 20240506
    // are listed, 20240430 and 20240507 are not. 000003 belongs to another team than 000002 and
    // 000004, which the node filter relies on further down.
    logRow("000002", "20240430");
    logRow("000002", "20240501");
    logRow("000004", "20240503");
    logRow("000002", "20240506");
    logRow("000002", "20240507");
    logRow("000003", "20240502");
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    w->rb_2->setChecked(true);
    w->wf_dw_tzjl();
    EXPECT_EQ(column(w->dw_7, "tzrq"), (QStringList{"20240501", "20240502", "20240503", "20240506"}));
    EXPECT_EQ(w->st_sl->text(), "4");

    // A new start changes nothing until the list is read again.
    w->em_ksrq->setText("2024.04.30");
    w->em_ksrq_modified();
    EXPECT_EQ(w->dw_7->rowCount(), 4);
    chooseNode(w->tv_bm, "甲组");
    w->tv_bm_doubleclicked();
    // Again four rows, but different ones: the new start brings in 20240430 and the node drops
    // 20240502 of 000003. The count alone would not show that the list was read again.
    EXPECT_EQ(column(w->dw_7, "tzrq"), (QStringList{"20240430", "20240501", "20240503", "20240506"}));

    // A name: every date, whatever the node.
    w->sle_xm->setText(" 李 ");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_7, "tzrq"), (QStringList{"20240430", "20240501", "20240506", "20240507"}));
    // The box finds more than names: K0004 leads to the one log row of 000004.
    w->sle_xm->setText("K0004");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_7, "tzrq"), QStringList{"20240503"});
    // An emptied box goes back to the node and the period, four rows after the single one.
    w->sle_xm->setText("");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_7->rowCount(), 4);

    // The query dialog over the log's columns, for one reading.
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("工号");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("0004");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(column(w->dw_7, "ygbh"), QStringList{"0004"});
    // A plain reading drops the condition of the query dialog, so 0004 alone becomes the four rows
    // again.
    w->wf_dw_tzjl();
    EXPECT_EQ(w->dw_7->rowCount(), 4);

    // A period that ends before it starts.
    w->em_jsrq->setText("2024.04.01");
    w->em_jsrq_modified();
    w->wf_dw_tzjl();
    EXPECT_EQ(w->st_sl->text(), "0");

    // Back to the staff: read again, the node kept.
    w->rb_1->setChecked(true);
    w->rb_1->triggerClicked();
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_EQ(w->st_sl->text(), "3");
}

// "P 打印" prints the list in front, the staff or the log, on the printer chosen for the job; without a
// printer it writes a PDF. An empty list is said, not printed.
TEST_F(PayAdjustmentWindowTest, PrintPrintsTheListInFront) {
    Printers::setFixed(Printers::Fixed{});  // no printer
    logRow("000004", "20240503", "0002");
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    w->cb_print->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有可以打印的员工，请先选择部门或查询!!!"});
    // The refusal comes before any file name is asked for, which is why only the two real prints
    // are counted later on.
    EXPECT_TRUE(files->requests().isEmpty());

    // Confirms the print dialog, answers the file request with a PDF in the test's own folder and
    // returns the text of what was written. Both answers have to be in place before the click.
    const auto printed = [&](const QString& name) {
        whenOpened("w_kq_dyxx", [](Window& d) { static_cast<w_kq_dyxx&>(d).cb_1_clicked(); });
        const QString pdf = QDir(db->dir()).filePath(name + ".pdf");
        files->answer(pdf);
        w->cb_print->triggerClicked();
        return test::pdfText(pdf);
    };
    chooseNode(w->tv_bm, "甲组");
    w->tv_bm_doubleclicked();
    ASSERT_EQ(w->dw_6->rowCount(), 3);
    const QString staff = printed("staff");
    for (const char* name : {"李四", "赵六", "孙七"}) EXPECT_TRUE(staff.contains(name)) << name;
    EXPECT_FALSE(staff.contains("王小二")) << "another team";

    w->rb_2->setChecked(true);
    w->wf_dw_tzjl();
    ASSERT_EQ(w->dw_7->rowCount(), 1);
    const QString log = printed("log");
    EXPECT_TRUE(log.contains("赵六")) << log.toStdString();
    // Each file is offered under the window's report and its period, not the day it is saved.
    ASSERT_EQ(files->requests().size(), 2);
    for (const FileRequest& r : files->requests()) EXPECT_EQ(r.start, "工资调整_20240501-20240506.pdf");
    EXPECT_FALSE(log.contains("李四")) << "the log, not the staff";

    // With the log in front an empty list has its own message, different from the one for the
    // staff list.
    w->sle_xm->setText("王");  // no adjustment of his
    w->sle_xm_modified();
    messages->clear();
    w->cb_print->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有可以打印的工资调整记录!!!"});

    // With printers: the one chosen for the job; the default stays.
    const QString spool = QDir(db->dir()).filePath("spool");
    ASSERT_TRUE(QDir().mkpath(spool));
    // Two printer names, the default one, and the folder the jobs land in. The job below goes to
    // 财务, which is not the default, so the choice made in the dialog must be what counts.
    Printers::setFixed(Printers::Fixed{{"前台打印机", "财务"}, "前台打印机", spool});
    // The name is cleared to bring the row of 赵六 back; with the list still empty nothing would be
    // printed.
    w->sle_xm->setText("");
    w->sle_xm_modified();
    ASSERT_EQ(w->dw_7->rowCount(), 1);
    whenOpened("w_kq_dyxx", [](Window& win) {
        auto& d = static_cast<w_kq_dyxx&>(win);
        d.ddlb_printer->setText("财务");
        d.cb_1_clicked();
    });
    w->cb_print->triggerClicked();
    EXPECT_EQ(QDir(spool).entryList(QDir::Files), QStringList{"财务-1.pdf"});
    EXPECT_EQ(Printers::defaultName(), "前台打印机");
    // The fixed printers are set through a static call and not on this window, so they are taken
    // off again at the end.
    Printers::setFixed(std::nullopt);
}

// Without a pay item keyed per staff member the dialog says where items are set, and stays open.
TEST_F(PayAdjustmentWindowTest, TheDialogWithoutPayItemsSaysWhereTheyAreSet) {
    // The dialog offers only items marked 输入, so this leaves it with the blank entry alone. The
    // message then names the menu path to the pay items instead of asking for a choice.
    exec("UPDATE xt_jyxh SET bz = '计算' WHERE xhqz = '工资项目'");
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    whenOpened("w_gz_gzxx", [this](Window& dlg) {
        auto& d = static_cast<w_gz_gzxx&>(dlg);
        EXPECT_EQ(d.ddlb_xm->totalItems(), 1);
        d.em_gzje->setText("100");
        d.cb_1->triggerClicked();
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(messages->texts(),
                  QStringList{"没有可以调整的工资项目，请先在[考勤管理]-[基础资料]-[工资项目]中设置!!!"});
        d.cb_3->triggerClicked();
    });
    // openWindow gives 1 after cb_3 as well as after a confirmation, so only the empty scode tells
    // that nothing was chosen.
    EXPECT_EQ(w->openWindow("w_gz_gzxx"), 1);
    EXPECT_EQ(session->gs_find.scode, "");
}

}  // namespace

namespace {

// The adjustment fixture on a database that fail() breaks and recover() mends, with the helpers
// above unchanged.
class PayAdjustmentOnAFullDisk : public test::OnFailingDatabase<PayAdjustmentWindowTest> {};

TEST_F(PayAdjustmentOnAFullDisk, AnAdjustmentIsToldByTheDiskKeepsTheTicksAndIsMadeOnceThereIsRoom) {
    if (readsFail()) GTEST_SKIP() << "the dialog reads the pay items before the run";
    w_gz_gzjl* w = openAdjustments();
    ASSERT_TRUE(w);
    // The staff are ticked while the database still works. The second run below does not tick
    // again: it relies on the ticks that the failed run left in place.
    tickTeam(w);
    fail();
    messages->clear();
    adjust(w, "[0001] 基本工资", "1800");
    toldOnce("工资调整失败，所有员工保持不变!!!");
    EXPECT_EQ(w->list->tickedRows().size(), 3);

    recover();
    // Counted before the second run, so that the three rows at the end belong to that run alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl"), 0);
    messages->clear();
    adjust(w, "[0001] 基本工资", "1800");
    EXPECT_FALSE(lastMessage().startsWith("工资调整失败")) << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_tzjl"), 3);
}

}  // namespace
