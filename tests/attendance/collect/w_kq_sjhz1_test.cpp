/*
 * Drives the collection window in its w_kq_sjhz1 form, which works on the single table kq_kqkjl
 * instead of yearly ones, through its buttons, fields and messages. Each test starts from two
 * staff with punches on three days, opens the window from the menu, and then checks the list, the
 * messages and the tables. The tests that really upload or download add an outside clock database,
 * reached through a section of the configuration file. Answers to questions and the handling of
 * dialogs are set up before the click that brings them up.
 */
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance/staff/staff_fixture.h"
#include "base/query/w_query.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/core/inifile.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/clock_db_punches.h"
#include "support/clock_db_staff.h"
#include "support/frame_shots.h"

#include <QMainWindow>

using namespace pelmo;

namespace {

// The collection window on the fixed punch table: the collection window with the fixed table set.
class FixedCollectWindowTest : public test::StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", true);
        // Two staff on three days give six punches. Those of 4 May lie before the period the
        // window opens with, so a plain query shows four.
        for (const char* day : {"20240504", "20240505", "20240506"})
            for (const char* who : {"000001", "000002"}) punch(who, day, "08:00:00");
    }
    // The staff columns are copied from the staff record, so the person has to be stored first:
    // for an unknown rylsh the SELECT finds no row and nothing is inserted. The day and time fill
    // the first two marks and rylsh the last.
    void punch(const char* rylsh, const char* skrq, const char* sksj) {
        exec(QStringLiteral(
                 "INSERT INTO kq_kqkjl (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, skrq, sksj) "
                 "SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, ?, ? FROM rs_ygzl WHERE "
                 "rylsh = ?"),
             {skrq, sksj, rylsh});
    }
    // The C++ class is w_kq_sjhz; the form under test is told apart by the name w_kq_sjhz1, which
    // the window also reports as its class name.
    w_kq_sjhz* openCollection() { return openFromMenu<w_kq_sjhz>("m_mf_k_p", "w_kq_sjhz1"); }
};

TEST_F(FixedCollectWindowTest, OpensFromItsMenuItemWithThePunchListAndTheExchangeButtonsOnly) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->className(), "w_kq_sjhz1");
    EXPECT_EQ(w->is_ksrq, "20240505");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_EQ(w->cb_d->text(), "&D 下载考勤记录");
    // isVisibleTo asks about the control relative to the window, so the answer does not depend on
    // whether the window itself is on the screen.
    for (QWidget* on :
         std::initializer_list<QWidget*>{w->dw_7, w->cb_f, w->cb_d, w->cb_u, w->cb_r, w->cb_quit})
        EXPECT_TRUE(on->isVisibleTo(w) && on->isEnabled()) << on->objectName().toStdString();
    for (QWidget* off :
         std::initializer_list<QWidget*>{w->tv_bm, w->dw_6, w->rb_1, w->rb_2, w->cb_i, w->cb_k})
        EXPECT_FALSE(off->isVisibleTo(w)) << off->objectName().toStdString();
    EXPECT_EQ(w->dw_7->rowCount(), 0) << "no query at opening";
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024")) << "no yearly table is looked up or made";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(FixedCollectWindowTest, TheNameAndAStaffConditionNarrowThePunchesOfThePeriod) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    w->wf_dw_find();
    EXPECT_EQ(column(w->dw_7, "skrq"), (QStringList{"20240505", "20240505", "20240506", "20240506"}));
    EXPECT_EQ(w->st_sl->text(), "4");

    // Part of a name is enough: 李 finds 李四 on both days.
    w->sle_xm->setText("李");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_7), (QStringList{"李四", "李四"}));
    w->sle_xm->setText("'); DELETE FROM kq_kqkjl; --");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    // The name field has to be emptied, or it would go on narrowing the list along with the
    // dialog's condition.
    w->sle_xm->clear();

    // The query dialog offers the staff master's columns: the punches of the staff it admits.
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("张三");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(column(w->dw_7), (QStringList{"张三", "张三"}));

    // Punches are neither marked nor deleted here.
    w->dw_7->setRow(1);
    for (int vk : {vk::F2, vk::F7, vk::F4}) EXPECT_EQ(w->dw_7_key(vk), 0);
    w->dw_7_doubleclicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 6);
}

TEST_F(FixedCollectWindowTest, TheUploadNeedsTheTypeAndAYesFromAnyDepartment) {
    clearSetting("RS_KQJ");  // the clock type not set
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    session->gs_pbmbh = "02";
    w->cb_u->triggerClicked();
    // With no clock type the refusal comes alone: the question is not even asked.
    EXPECT_EQ(messages->texts(), QStringList({"未设置考勤机类型,不能上传员工资料!!!"}));
    messages->clear();
    setting("RS_KQJ", "zk");  // read by the button
    // Answer 2 declines, so the question stays the only message and no report of an upload
    // follows.
    messages->answer(2, "确实需要上传员工资料吗？");
    w->cb_u->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList({"确实需要上传员工资料吗？"}));
}

// "&U 上传员工资料" of the first kind reaches the clock database by the section [LOCDB] and sends the
// staff in service only.
TEST_F(FixedCollectWindowTest, TheFirstKindsUploadGoesByLocdbWithTheStaffInServiceOnly) {
    staff("000003", "0003", "王五", false, true);  // left
    test::StaffExchangeDb outside;
    if (outside.skipped()) GTEST_SKIP() << outside.problem().toStdString();
    ASSERT_TRUE(outside.problem().isEmpty()) << outside.problem().toStdString();
    outside.createFirstKind("公司");
    outside.configure(session->configPath(), "LOCDB");
    // The other section gets a driver that does not exist, so an upload that went by KQJDB could
    // not connect and would not pass for a good one.
    IniFile(session->configPath()).setProfileString("KQJDB", "DBParm", "DRIVER={pelmo no such driver};");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    setting("RS_KQJ", "zk");  // read by the button
    messages->answer(1, "确实需要上传员工资料吗？");
    w->cb_u->triggerClicked();
    // The question is also in the list, so only the last message is looked at, and only its
    // beginning.
    EXPECT_TRUE(messages->texts().last().startsWith("员工资料已经上传完毕!!!"))
        << messages->texts().join(u'|').toStdString();
    QStringList users;
    for (const Values& u : outside.rows("SELECT Badgenumber, Name FROM USERINFO ORDER BY Badgenumber"))
        users << u.value(0).toString() + u' ' + u.value(1).toString();
    // Staff number 0001 reaches the clock as badge 10001. 王五 has left and must be missing.
    EXPECT_EQ(users, (QStringList{"10001 张三", "10002 李四"}));
    // The setting was written in small letters; the window holds the type in capitals.
    EXPECT_EQ(w->is_kqj, "ZK");
}

// The first kind's upload writes each staff member's clock number into his record (ljcs), and the
// download finds his punches by it: also a staff member the central import linked (ljcs) and one only
// the other collection window's upload linked (kqyhh). A user linked to nobody stores nothing, and the
// closing message counts such punches, none included.
TEST_F(FixedCollectWindowTest, TheFirstKindsDownloadFindsEachStaffMemberByTheNumberHisUploadOrImportWrote) {
    staff("000003", "0003", "王五");
    staff("000004", "0004", "赵六");
    // These two numbers must outlast the upload that follows, because the punches added later are
    // addressed to 501 and 502.
    exec("UPDATE rs_ygzl SET ygkh = '', ljcs = 501 WHERE rylsh = '000003'");  // linked by the import
    exec("UPDATE rs_ygzl SET ygkh = '', kqyhh = 502 WHERE rylsh = '000004'");
    test::StaffExchangeDb outside;
    if (outside.skipped()) GTEST_SKIP() << outside.problem().toStdString();
    ASSERT_TRUE(outside.problem().isEmpty()) << outside.problem().toStdString();
    outside.createFirstKind("公司");
    test::createCheckinout(outside.direct);
    outside.configure(session->configPath(), "LOCDB");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    setting("RS_KQJ", "ZK");
    messages->answer(1, "确实需要上传员工资料吗？");
    w->cb_u->triggerClicked();
    ASSERT_TRUE(messages->texts().last().startsWith("员工资料已经上传完毕!!!"))
        << messages->texts().join(u'|').toStdString();
    // The clock database's own USERID is looked up by badge instead of being assumed. A missing
    // badge gives an empty value, not an access past the end.
    const auto user = [&](const char* badge) {
        return outside.rows("SELECT USERID FROM USERINFO WHERE Badgenumber = ?", {badge}).value(0).value(0);
    };
    // What the upload writes back is the USERID, not the badge number.
    EXPECT_EQ(value("SELECT ljcs FROM rs_ygzl WHERE rylsh = '000001'").toInt(), user("10001").toInt());
    EXPECT_EQ(value("SELECT ljcs FROM rs_ygzl WHERE rylsh = '000002'").toInt(), user("10002").toInt());
    // This window's upload leaves kqyhh alone; that link belongs to the other window.
    EXPECT_TRUE(value("SELECT kqyhh FROM rs_ygzl WHERE rylsh = '000001'").isNull());

    // Five punches at one moment: two users linked by this upload, one by the import, one by
    // kqyhh, and 777, who belongs to nobody.
    for (const Value& u : {user("10001"), user("10002"), Value(501), Value(502), Value(777)})
        test::addCheckinout(outside.direct, u, "2024-05-06 08:30:00");
    whenOpened("w_kq_kqrq", [](Window& dlg) {
        auto& d = static_cast<w_kq_kqrq&>(dlg);
        d.em_ks->setText("2024.05.06");
        d.em_js->setText("2024.05.06");
        d.cb_1->triggerClicked();
    });
    // Clears the upload's messages, so that the download's report can be compared as the only one.
    messages->clear();
    w->cb_d->triggerClicked();
    // The 4 new and 1 unmatched make up the five punches. None counts as already there, since the
    // stored ones of that day are at 08:00 and not 08:30.
    EXPECT_EQ(messages->texts(),
              QStringList{"考勤数据已经下载完毕: 新增 4 条, 已有 0 条, 未对应员工 1 条!!!"});
    QStringList downloaded;
    for (const Values& r :
         session->sqlca.selectAll("SELECT rylsh, ygxm FROM kq_kqkjl WHERE sksj = '08:30:00' ORDER BY rylsh"))
        downloaded << r[0].toString() + u' ' + r[1].toString();
    EXPECT_EQ(downloaded, (QStringList{"000001 张三", "000002 李四", "000003 王五", "000004 赵六"}));
    // The list now covers only the day chosen in the dialog: four downloaded punches and two older
    // ones. With 5 May still in the period there would be eight.
    EXPECT_EQ(w->dw_7->rowCount(), 6);  // with the day's two punches there before
}

// "导入" is for the privileged department alone; the refusal names the setting that decides it and where
// it is set.
TEST_F(FixedCollectWindowTest, TheImportRefusedToAnotherDepartmentNamesTheSettingAndWhereItIsSet) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    const QString refused =
        "权限受限,不能导入员工资料!!!只有特权部门(现为%1)的操作员才能导入员工资料;特权部门由参数RS_TQBM"
        "(人事特权部门编码)决定,在[考勤管理]-[基础资料]-[考勤参数]中设定(需要[系统参数]的使用权限)。";
    // The order matters: a written setting stays for the cases after it, so the two that rely on
    // the installed value, 02, have to come first.
    const struct {
        const char* setting;  // RS_TQBM; null: as installed
        const char* operatorDepartment;
        QString shown;
    } cases[] = {{nullptr, "01", refused.arg("02")},
                 {nullptr, "02", "确实需要导入员工资料吗？"},
                 {"05", "02", refused.arg("05")},
                 {"05", "05", "确实需要导入员工资料吗？"}};
    for (const auto& c : cases) {
        if (c.setting)
            exec("UPDATE xt_jbcs SET dmz = ? WHERE dmlb = '系统' AND dmbh = 'RS_TQBM'", {c.setting});
        // The window stays open through all cases, so the button must look at the department and
        // the setting at each click.
        session->gs_pbmbh = c.operatorDepartment;
        messages->clear();
        // The answer is prepared for the refused cases too, where the question must not come up.
        // Where it does, 2 declines and nothing is imported.
        messages->answer(2, "确实需要导入员工资料吗？");
        w->cb_r->triggerClicked();
        EXPECT_EQ(messages->texts(), QStringList{c.shown}) << c.operatorDepartment;
    }
}

TEST_F(FixedCollectWindowTest, FitsTheFrameAt1366x768) {
    // The frame is shown at its size first, so that the window opens inside it.
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    // The list is filled and the pending events are handled before measuring, so that the check
    // and the picture see the window as it is in use.
    w->wf_dw_find();
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), "w_kq_sjhz1"));
}

}  // namespace
