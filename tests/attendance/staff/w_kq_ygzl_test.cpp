/*
 * Checks the staff attendance profile window on rs_ygzl, together with the kqprofile functions
 * that complete and look up staff and shift numbers. The window lists staff records in dw_1 with
 * their count in st_sl, and shows one of them in the form dw_2 for viewing or editing. A profile
 * is part of the staff record: adding one fills in the record of a person already there, and
 * deleting one removes that whole record. Answers for messages, files and dialogs are set before
 * the handler that asks for them is called.
 */
#include "attendance/staff/staff_profile.h"
#include "attendance/staff/w_kq_ygzl.h"
#include "base/query/w_query.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_fixture.h"
#include "support/dbfaults.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace pelmo;

namespace {

// The first two staff are in service, and 0012 comes before 0002 in the default order; sorting by
// number turns them round, so the two orders can be told apart.
class ProfileWindowTest : public test::StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        staff("000001", "0012", "张三");
        staff("000002", "0002", "李四", true);
        staff("000003", "0003", "王五", false, true);  // departed
    }
    w_kq_ygzl* openProfiles() { return openFromMenu<w_kq_ygzl>("m_mf_k_5_j", "w_kq_ygzl"); }
};

// Fewer than four digits are filled with zeros from the left, so an empty entry becomes 0000; five
// digits or a letter pass unchanged. Shift numbers are filled to two places in the same way. An
// empty shift entry thus becomes 00, for which shiftOf finds no shift.
TEST_F(ProfileWindowTest, StaffNumbersAndShiftsAreFilledAndLookedUp) {
    const struct {
        const char* typed;
        const char* number;
    } numbers[] = {{"7", "0007"}, {"9", "0009"},      {"123", "0123"},
                   {"", "0000"},  {"12345", "12345"}, {"A1", "A1"}};
    for (const auto& c : numbers) EXPECT_EQ(kqprofile::staffNumber(c.typed), c.number) << c.typed;
    EXPECT_EQ(kqprofile::shiftNumber("1"), "01");
    EXPECT_EQ(kqprofile::shiftNumber(""), "00");
    EXPECT_EQ(kqprofile::shiftOf(session->sqlca, "夜班"), "02");
    EXPECT_EQ(kqprofile::shiftOf(session->sqlca, "01"), "01");
    EXPECT_EQ(kqprofile::shiftOf(session->sqlca, "00"), "");
    EXPECT_EQ(kqprofile::serialOfNumber(session->sqlca, "0012"), "000001");
    EXPECT_EQ(kqprofile::serialOfNumber(session->sqlca, "0003"), "");  // departed
}

TEST_F(ProfileWindowTest, OpensOnEveryStaffRecordAndFiltersLikeTheStaffList) {
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "职员考勤资料");
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_EQ(w->st_sl->text(), "3");
    EXPECT_FALSE(w->dw_2->isVisibleTo(w));
    EXPECT_TRUE(w->cb_add->isEnabled() && w->cb_modi->isEnabled() && w->cb_dele->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled() || w->cb_cancel->isEnabled());
    // The typed text has to reach the query as a value. Were it pasted into the statement, OR 1=1
    // could list all three records instead of none.
    w->sle_xm->setText("' OR 1=1 --");
    w->sle_xm_modified();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->sle_xm->setText("3");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_1, "ygxm"), QStringList{"王五"});  // departed too
    EXPECT_EQ(w->st_sl->text(), "1");
    w->sle_xm->setText("");
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("五");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(w->dw_1->rowCount(), 0);  // the condition narrows the in-service staff
    // Cancelling drops the condition but keeps the restriction to staff in service: two rows, not
    // the three of the opening list.
    whenOpened("w_query", [](Window& q) { static_cast<w_query&>(q).cb_cancel->triggerClicked(); });
    w->cb_f_clicked();
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0012", "0002"}));
    w->ddlb_px->setText("工号");
    w->ddlb_px_selectionchanged();
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "0012"}));
}

TEST_F(ProfileWindowTest, AfterTheSessionEndedTheNextActionShowsTheListAsItNowIsUnderTheSameQuery) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "an SQLite file has no session to end";
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    w->sle_xm->setText("三");
    w->sle_xm_modified();
    ASSERT_EQ(column(w->dw_1), QStringList{"张三"});
    ASSERT_EQ(w->st_sl->text(), "1");
    // Meanwhile another workstation adds one the query finds and one it does not, and renames the one shown.
    staff("000004", "0004", "赵三");
    staff("000005", "0005", "钱五");
    // The new name still contains 三, so this record stays in the result under its new name; 钱五
    // does not match and must not appear.
    execElsewhere("UPDATE rs_ygzl SET ygxm = '张小三' WHERE rylsh = '000001'");
    test::endSession(db->params(), session->sqlca);
    // Read after the session was ended and before the window uses it again, so before + 1 means
    // exactly one new connection.
    const quint64 before = session->sqlca.connectionNumber();

    test::activate(w);
    test::pressKey(vk::F12, 0, w);  // a key the window does nothing with
    test::processEvents();
    EXPECT_EQ(session->sqlca.connectionNumber(), before + 1);
    EXPECT_EQ(column(w->dw_1), (QStringList{"赵三", "张小三"}));  // by staff number
    // 0004 now sorts ahead of 0012, so keeping the same person current means moving from row 1 to
    // row 2.
    EXPECT_EQ(w->dw_1->getRow(), 2) << "the one shown stays current";
    EXPECT_EQ(w->st_sl->text(), "2") << "the count follows the rows";
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join("\n").toStdString();
}

TEST_F(ProfileWindowTest, AddingLoadsAnInServiceStaffMemberByNumberAndSavesTheProfile) {
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    // 3 is completed to 0003 before the lookup. A failed lookup leaves one blank row, so another
    // number can be typed straight away.
    type(w->dw_2, 1, "ygbh", "3");  // 0003 has left
    EXPECT_EQ(messages->texts(), QStringList{"没有此编号对应的职员资料，请重新输入!!!"});
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, "rylsh"), "");
    type(w->dw_2, 1, "ygbh", "12");
    EXPECT_EQ(w->dw_2->getItemString(1, "rylsh"), "000001");
    EXPECT_EQ(w->dw_2->getItemString(1, "ygbh"), "0012");
    type(w->dw_2, 1, "bcbh", "夜班");
    EXPECT_EQ(w->dw_2->getItemString(1, "bcbh"), "02");
    type(w->dw_2, 1, "dkcs", "4");
    type(w->dw_2, 1, "ygkh", "C9");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_FALSE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(session->sqlca.selectAll(
                  "SELECT bcbh, dkcs, ygkh, czrq, czsj, czy FROM rs_ygzl WHERE rylsh = '000001'"),
              (QList<Values>{{"02", 4, "C9", "20240506", "09:30:00", "王五"}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 3);
    EXPECT_EQ(w->dw_1->getRow(), 3);  // the last row

    // Added and confirmed without a staff member: nothing is written.
    w->cb_add_clicked();
    w->cb_ok_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 3);
    EXPECT_EQ(w->ii_action, 0);
}

TEST_F(ProfileWindowTest, AProfileAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    // The serial number is taken from the row, so the test holds whatever record the list puts
    // first.
    const QString rylsh = w->dw_1->getItemString(1, "rylsh");
    w->cb_modi_clicked();
    type(w->dw_2, 1, "dkcs", "4");
    // Changes the very column typed into: 6 has to survive, with 4 discarded.
    execElsewhere("UPDATE rs_ygzl SET dkcs = 6 WHERE rylsh = ?", {rylsh});
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(count("SELECT dkcs FROM rs_ygzl WHERE rylsh = ?", {rylsh}), 6);
}

TEST_F(ProfileWindowTest, EscLeavesAViewedProfileButNotAnEditedOne) {
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    w->view();
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "rylsh"), w->dw_1->getItemString(2, "rylsh"));
    // 1 means Esc closed the form, 0 that it stayed. A profile being edited is left through
    // cb_cancel_clicked.
    EXPECT_EQ(w->dw_2_key(vk::Escape), 1);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(w->dw_1->getRow(), 2);
    w->cb_modi_clicked();
    EXPECT_EQ(w->dw_2_key(vk::Escape), 0);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    w->cb_cancel_clicked();
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(w->ii_action, 0);
}

TEST_F(ProfileWindowTest, AfterAPrintTheFocusIsOnWhatIsShown) {
    Printers::setFixed(Printers::Fixed{{}, {}});  // no printer: the list goes to a PDF file
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    test::activate(w);
    // The focus may lie on an editor inside the data window, so a child counts as well.
    auto focusIn = [](QWidget* dw) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == dw || dw->isAncestorOf(f));
    };
    const QString pdf = QDir(db->dir()).filePath("profiles.pdf");
    // The focus starts on the button, so finding it in the list afterwards shows that it was moved
    // there.
    w->cb_prn->setFocus();
    files->answer(pdf);
    w->cb_prn_clicked();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // focusWidget gives null while no window of the application is active, hence the activation
    // before each check.
    test::activate(w);
    EXPECT_TRUE(focusIn(w->dw_1)) << "the list";
    // The list is printed while the form is shown: the form keeps the focus, not the hidden list.
    w->dw_1->setRow(2);
    w->view();
    w->cb_prn->setFocus();
    files->answer(pdf);
    w->cb_prn_clicked();
    test::activate(w);
    EXPECT_TRUE(focusIn(w->dw_2)) << "the form";
    // The printer setting is static and would carry over to later tests.
    Printers::setFixed(std::nullopt);
}

TEST_F(ProfileWindowTest, DeleteRemovesTheStaffRecordAfterTheQuestion) {
    w_kq_ygzl* w = openProfiles();
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    const QString rylsh = w->dw_1->getItemString(1, "rylsh");
    // Answer 2 declines and leaves all three records; 1 confirms.
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 3);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl WHERE rylsh = ?", {rylsh}), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->st_sl->text(), "2");
}

}  // namespace
