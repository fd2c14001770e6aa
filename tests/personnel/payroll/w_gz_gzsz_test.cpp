/*
 * Drives the attendance rules window through its own controls and checks the outcome twice: in the
 * messages shown and in the rows read back from the database. A test ticks staff, queues the
 * answer to the dialog with whenOpened, and only then clicks the button that opens it. Batch
 * writes are expected to succeed for the whole selection or to change nobody, so several tests
 * make one write fail and compare the stored rows with those from before. The rest covers the
 * registration list and its printout, the window sizes, and a failing database.
 */
#include "personnel/payroll/w_gz_gzsz.h"

#include "attendance/register/w_kq_kqxx.h"
#include "attendance/staff/w_kq_kqgz.h"
#include "batch_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/dbloss.h"
#include "support/frame_shots.h"

#include <QProcess>

using namespace pelmo;

namespace {

class AttendanceRulesWindowTest : public test::BatchWindowTest {
protected:
    w_gz_gzsz* openRules() { return openFromMenu<w_gz_gzsz>("m_mf_k_h", "w_gz_gzsz"); }

    // Needs ticked staff: with none, the click only shows a message and the queued dialog answer
    // is not used. The handler is queued before the click because the dialog opens during it.
    void setRule(w_gz_gzsz* w) {
        whenOpened("w_kq_kqgz", [](Window& dlg) {
            auto& d = static_cast<w_kq_kqgz&>(dlg);
            // The entry carries both code and name: "[02] 夜班" ends up as 02 in bcbh, while the
            // success message shows 夜班.
            d.ddlb_bc->setText("[02] 夜班");
            d.ddlb_fs->setText("上班");
            d.em_cs->setText("4");
            d.ddlb_zl->setText("上班");
            d.ddlb_zr->setText("休息");
            d.cb_1->triggerClicked();
        });
        w->cb_s_clicked();
    }
    /// "&D 登记" answered with `mode` ("1" register, "2" remove) for the leave of 10 May 08:00 to 11 May
    /// 17:00, item 09 when registering.
    void registerLeave(w_gz_gzsz* w, const QString& mode) {
        whenOpened("w_kq_kqxx", [this, mode](Window& dlg) {
            if (mode == u"1") {
                auto& d = static_cast<w_kq_kqxx&>(dlg);
                d.em_ksrq->setText("2024.05.10");
                d.em_kssj->setText("08:00:00");
                d.em_jsrq->setText("2024.05.11");
                d.em_jssj->setText("17:00:00");
                d.ddlb_xm->setText("[09] 事假");
                d.cb_1->triggerClicked();
                return;
            }
            // Removal skips the dialog's controls and writes the answer straight into the shared
            // session structure. The field names do not describe their contents here: sname and
            // sfilter hold the start date and time, svalue and wtitle the end date and time. Dates
            // are plain digits, unlike the dotted form typed when registering.
            str_data& g = session->gs_find;
            g.scode = mode;
            g.sname = "20240510";
            g.sfilter = "08:00:00";
            g.svalue = "20240511";
            g.wtitle = "17:00:00";
            dlg.close();
        });
        w->cb_r_clicked();
    }
    // Gives one line per staff member of team 01010101 with lgbz 1, such as "0002 上班 02 4 上班 休息".
    // Ordering by ygbh makes two snapshots comparable, and numbers are printed as integers so that
    // dkcs reads 4 whatever numeric type the database returns.
    QStringList rules() {
        QStringList out;
        for (const Values& r :
             session->sqlca.selectAll("SELECT ygbh, kqbz, bcbh, dkcs, zlxx, zrxx FROM "
                                      "rs_ygzl WHERE bzbh = '01010101' AND lgbz = '1' ORDER BY ygbh")) {
            QStringList cells;
            for (const Value& v : r) cells << (v.isNumber() ? QString::number(v.toInt()) : v.toString());
            out << cells.join(u' ');
        }
        return out;
    }
};

TEST_F(AttendanceRulesWindowTest, AShiftRuleGoesToTheTickedStaffOrToNoneWhenAWriteIsRefused) {
    w_gz_gzsz* w = openRules();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->st_sl->text(), "");
    w->cb_s_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要设置考勤规则的员工!!!"});
    messages->clear();

    tickTeam(w);
    w->list->clicked("ygbh_t");  // headings other than 选择 do nothing here
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0002", "0004", "0005"}));
    const QStringList before = rules();
    // Only one of the three ticked rows is refused, so unchanged rules afterwards prove that the
    // other two were not kept either.
    test::refuseRows(session->sqlca, "rs_ygzl", "ygbh", "0005");
    setRule(w);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(lastMessage().startsWith("考勤规则设置失败，所有员工保持不变!!!"))
        << lastMessage().toStdString();
    EXPECT_EQ(rules(), before);
    // The ticks must survive a failure: the second setRule below relies on them and does not tick
    // the team again.
    EXPECT_EQ(w->list->tickedRows().size(), 3);

    // The refusal is a trigger whose name and DROP syntax differ by database. While it exists, the
    // retry would fail as well.
    exec(test::backend() == Backend::SQLite ? "DROP TRIGGER refuse_rs_ygzl_UPDATE"
                                            : "DROP TRIGGER refuse_rs_ygzl ON rs_ygzl");
    messages->clear();
    setRule(w);
    EXPECT_EQ(messages->texts(), QStringList{"共有3个员工的班次 [夜班] 已经设置完毕!!!"});
    EXPECT_EQ(rules(), (QStringList{"0002 上班 02 4 上班 休息", "0004 上班 02 4 上班 休息",
                                    "0005 上班 02 4 上班 休息"}));
    // Read again: the rules shown, no tick left; a second click asks for staff.
    EXPECT_EQ(column(w->dw_6, "bcbh"), (QStringList{"02", "02", "02"}));
    EXPECT_TRUE(w->list->tickedRows().isEmpty());
    messages->clear();
    w->cb_s_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要设置考勤规则的员工!!!"});
}

TEST_F(AttendanceRulesWindowTest, AnItemIsRegisteredForTheTickedStaffAndRemovedByItsPeriod) {
    // Staff 0004 already has a record for exactly the period registered below, under another item.
    // Of three ticked, two are therefore registered and one is reported as unchanged.
    exec(
        "INSERT INTO kq_kqjl (rylsh, ygbh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES ('000004', '0004', '10', "
        "'20240510', '08:00:00', '20240511', '17:00:00')");
    w_gz_gzsz* w = openRules();
    ASSERT_TRUE(w);
    tickTeam(w);
    registerLeave(w, "1");
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工的事假记录已经登记成功!!!\n另有1个员工没有变动!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl WHERE kqbm = '09' AND czy = '王五' AND czrq = '20240506'"),
              2);
    // No list read again; the ticks are gone so a second click asks for staff.
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_TRUE(w->list->tickedRows().isEmpty());
    messages->clear();
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要登记考勤事项的员工!!!"});

    // A refused insert keeps every staff member as he was.
    tickTeam(w);
    test::refuseRows(session->sqlca, "kq_kqjl", "ygbh", "0005");
    // Clears the two records made above, so that 0002 and 0005 are registered afresh and the
    // insert for 0005 meets the refusal. Only the seeded record of 0004 remains, hence the count
    // of 1 after the failure.
    exec("DELETE FROM kq_kqjl WHERE kqbm = '09'");
    messages->clear();
    registerLeave(w, "1");
    EXPECT_TRUE(lastMessage().startsWith("考勤事项登记失败，所有员工保持不变!!!"))
        << lastMessage().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 1);
    EXPECT_EQ(w->list->tickedRows().size(), 3);

    // Removal by the period, whatever the item.
    messages->clear();
    // Still uses the ticks left by the failed run. The seeded record has item 10, yet it goes
    // because its period matches: one removed, two unchanged.
    registerLeave(w, "2");
    EXPECT_EQ(messages->texts(), QStringList{"已经删除了1个员工的记录已经被删除!!!\n另有2个员工没有变动!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 0);
    tickTeam(w);
    messages->clear();
    registerLeave(w, "2");
    EXPECT_EQ(messages->texts(), QStringList{"没有选定可以登记信息的员工!!!\n另有3个员工没有变动!!!"});

    // Cancelled: nothing.
    messages->clear();
    whenOpened("w_kq_kqxx", [](Window& dlg) { static_cast<w_kq_kqxx&>(dlg).cb_3->triggerClicked(); });
    w->cb_r_clicked();
    // Silence also shows that the ticks outlive a run that changed nobody; without them the click
    // would have asked for staff.
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(AttendanceRulesWindowTest, TheRegistrationListShowsTheMonthWithItsHeadingsAndPrints) {
    session->gs_gsmc = "美发店";
    // Copies the staff member's own data from rs_ygzl into a record of item 09 ending at 17:00.
    // The bound values follow the placeholders, so rylsh comes last although it is the first
    // parameter.
    const auto reg = [&](const char* rylsh, const char* qsrq, const char* qssj, const char* zzrq) {
        exec(
            "INSERT INTO kq_kqjl (rylsh, ygbh, ygxm, kqbm, gsbh, bmbh, ksbh, bzbh, qsrq, qssj, zzrq, zzsj) "
            "SELECT "
            "rylsh, ygbh, ygxm, '09', gsbh, bmbh, ksbh, bzbh, ?, ?, ?, '17:00:00' FROM rs_ygzl WHERE rylsh = "
            "?",
            {qsrq, qssj, zzrq, rylsh});
    };
    reg("000002", "20240428", "08:00:00", "20240503");  // started last month: not listed
    reg("000004", "20240510", "08:00:00", "20240530");
    reg("000002", "20240502", "09:00:00", "20240502");
    reg("000003", "20240502", "09:00:00", "20240504");
    reg("000005", "20240601", "08:00:00", "20240602");
    w_gz_gzsz* w = openRules();
    ASSERT_TRUE(w);
    w->cb_print_clicked();  // staff mode: nothing asked
    EXPECT_TRUE(messages->texts().isEmpty());

    w->rb_2->setChecked(true);
    w->rb_2->triggerClicked();
    // The record starting on 1 June is listed too, so the end of the month does not cut the list
    // off.
    EXPECT_EQ(column(w->dw_7, "rylsh"), (QStringList{"000002", "000003", "000004", "000005"}));
    EXPECT_EQ(w->st_sl->text(), "4");
    EXPECT_EQ(w->dw_7->text("t_gsmc"), "美发店");
    EXPECT_EQ(w->dw_7->text("t_xfmc"), "职员考勤记录表");
    EXPECT_EQ(w->dw_7->text("t_rq"), "2024.05.02---2024.06.02");  // the last row's end, not the latest

    // The query dialog's condition replaces the month rule for one reading.
    chooseNode(w->tv_bm, "甲组");
    w->tv_bm_doubleclicked();
    // 000003 falls outside the chosen team. 000002 appears once, so its April record is still held
    // back here, whereas the name search below lists it too.
    EXPECT_EQ(column(w->dw_7, "rylsh"), (QStringList{"000002", "000004", "000005"}));
    w->sle_xm->setText("李");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_7, "qsrq"), (QStringList{"20240428", "20240502"}));
    w->sle_xm->setText("nobody");
    w->sle_xm_modified();
    // With no rows both dates are blank and only the separators are left.
    EXPECT_EQ(w->dw_7->text("t_rq"), "..---..");
    EXPECT_EQ(w->st_sl->text(), "0");
    w->cb_print_clicked();  // an empty list: nothing asked
    EXPECT_TRUE(messages->texts().isEmpty());

    // Emptying the name restores the month's list; the printed period must start at 2024.05.02
    // again, not at the April record.
    w->sle_xm->setText("");
    w->sle_xm_modified();
    // The first answer declines, and no file name is queued for it. The second accepts, and the
    // queued path receives the PDF.
    messages->answer(2, "需要打印考勤记录吗？");
    w->cb_print_clicked();
    const QString pdf = db->dir() + "/kqjl.pdf";
    messages->answer(1, "需要打印考勤记录吗？");
    files->answer(pdf);
    w->cb_print_clicked();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also fails when pdftotext cannot be started, so the tool must be installed where the tests
    // run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("职员考勤记录表")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("2024.05.02---2024.06.02")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("孙七")) << printed.toStdString();
}

}  // namespace

namespace {

// Both batch windows open inside the frame at 1366x768 with a list shown and fit its work area; so does the
// adjustment dialog. The shots are kept.
TEST_F(AttendanceRulesWindowTest, TheBatchWindowsAndTheAdjustmentDialogFitTheFrameAt1366x768) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    for (const char* cls : {"w_gz_gzjl", "w_gz_gzsz"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        auto* w = qobject_cast<ListWindow*>(registry->window(cls));
        ASSERT_TRUE(w) << cls;
        w->wf_dw_find();
        test::processEvents();
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*frame->mainWindow(), cls));
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
    // The checks run while openWindow below is still showing the dialog, and closing it there ends
    // that call. frameGeometry counts the title bar and borders as well as the contents.
    whenOpened("w_gz_gzxx", [&](Window& d) {
        const QRect g = d.host()->frameGeometry();
        EXPECT_LE(g.width(), 1366);
        EXPECT_LE(g.height(), 768);
        EXPECT_TRUE(test::keepShot(*d.host(), "w_gz_gzxx"));
        d.close();
    });
    EXPECT_EQ(registry->openWindow("w_gz_gzxx"), 1);
}

}  // namespace

namespace {

// Adds switching the database between failing and working to the fixture above, whose helpers stay
// available.
class AttendanceRulesOnAFullDisk : public test::OnFailingDatabase<AttendanceRulesWindowTest> {};

TEST_F(AttendanceRulesOnAFullDisk, ARuleIsToldByTheDiskKeepsEveryoneAndIsSetOnceThereIsRoom) {
    if (readsFail()) GTEST_SKIP() << "the dialog reads the shifts before the run";
    w_gz_gzsz* w = openRules();
    ASSERT_TRUE(w);
    tickTeam(w);
    // Taken while the database still works, then compared after recover() to show that the failed
    // run left nothing behind.
    const QStringList before = rules();
    fail();
    messages->clear();
    setRule(w);
    toldOnce("考勤规则设置失败，所有员工保持不变!!!");
    EXPECT_EQ(w->list->tickedRows().size(), 3);

    recover();
    EXPECT_EQ(rules(), before);
    messages->clear();
    // Runs on the ticks kept from the failed attempt, without choosing the staff again.
    setRule(w);
    EXPECT_FALSE(lastMessage().startsWith("考勤规则设置失败")) << lastMessage().toStdString();
    EXPECT_NE(rules(), before);
}

}  // namespace
