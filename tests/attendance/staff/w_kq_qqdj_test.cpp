/*
 * Drives the absence registration window through its event handlers and checks what it lists in
 * dw_1 and what it leaves in kq_kqjl. Registrations needed at the start are inserted before the
 * window opens, because opening already runs the first query. Viewing, adding and modifying switch
 * from the list to the form dw_2; ii_action is 1 while adding, 2 while modifying and 0 again once
 * cb_ok_clicked is through. The expected dates and stamps follow from a clock standing at 09:30 on
 * 6 May 2024.
 */
#include "attendance/register/w_kq_qqdj.h"
#include "base/query/w_query.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_fixture.h"

using namespace pelmo;

namespace {

class AbsenceWindowTest : public test::StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        // A skip or fatal failure raised in the base SetUp ends just that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('01', '正常上班'), ('09', '事假')");
        staff("000001", "0012", "张三");
        staff("000002", "1234", "李四", true);
        staff("000003", "0003", "王五", false, true);  // departed
    }
    w_kq_qqdj* openAbsences() { return openFromMenu<w_kq_qqdj>("m_mf_k_5_k", "w_kq_qqdj"); }
    // Stamps every row with the date 20240301, well before the test's day, so that a later restamp
    // shows. czsj can be set because one person's rows may need different stamps, as in the first
    // test.
    void registration(const QString& rylsh, const QString& ygbh, const QString& name, const QString& qsrq,
                      const QString& zzrq, const QString& kqbm = "09", const QString& czsj = "08:00:00") {
        exec(
            "INSERT INTO kq_kqjl (rylsh, ygbh, ygxm, kqbm, gsbh, bmbh, qsrq, qssj, zzrq, zzsj, czrq, czsj) "
            "VALUES "
            "(?, ?, ?, ?, '01', '0101', ?, '08:00:00', ?, '17:00:00', '20240301', ?)",
            {rylsh, ygbh, name, kqbm, qsrq, zzrq, czsj});
    }
    // Calls each box's modified handler by hand after setting its text. The list stays as it was
    // until wf_dw_find runs.
    static void period(w_kq_qqdj* w, const QString& from, const QString& to) {
        w->em_ksrq->setText(from);
        w->em_ksrq_modified();
        w->em_jsrq->setText(to);
        w->em_jsrq_modified();
    }
};

TEST_F(AbsenceWindowTest, ListsTheRegistrationsWhollyInThePeriodByNameConditionAndItem) {
    registration("000001", "0012", "张三", "20240228", "20240302");
    registration("000001", "0012", "张三", "20240305", "20240306", "01", "08:00:01");
    registration("000002", "1234", "李四", "20240310", "20240310");
    w_kq_qqdj* w = openAbsences();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "缺勤登记");
    // The default period runs from the first of the clock's month to its day: the box shows the
    // date with dots, is_jsrq holds it without.
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.01");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_EQ(w->ddlb_lb->text(2), "[01] 正常上班");
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    period(w, "2024.03.01", "2024.03.31");
    EXPECT_EQ(w->dw_1->rowCount(), 0);  // the period applies from the next query
    w->wf_dw_find();
    // The registration from 28 February to 2 March overlaps March but begins before it, so it is
    // left out; from 1 February all three fit.
    EXPECT_EQ(column(w->dw_1, "qsrq"), (QStringList{"20240305", "20240310"}));
    period(w, "2024.02.01", "2024.03.31");
    w->wf_dw_find();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    w->sle_xm->setText("12");
    w->sle_xm_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0012", "0012"}));  // 1234 does not end in 12
    // No handler call here: the query after the dialog reads the box itself. With 12 still in it,
    // 1234 would not be found.
    w->sle_xm->setText("");
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("李");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_find_clicked();
    EXPECT_EQ(column(w->dw_1, "ygbh"), QStringList{"1234"});
    // The kept condition asks for 李, whose one registration has item 09, so item 01 leaves
    // nothing. Cancelling below drops the condition, and the period and item then give the row of
    // 5 March.
    w->ddlb_lb->setText("[01] 正常上班");
    w->wf_dw_find();  // the condition stays until the dialog's next answer
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    whenOpened("w_query", [](Window& q) { static_cast<w_query&>(q).cb_cancel->triggerClicked(); });
    w->cb_find_clicked();
    EXPECT_EQ(column(w->dw_1, "qsrq"), QStringList{"20240305"});
}

TEST_F(AbsenceWindowTest, AddingFindsTheStaffByNumberOrNameAndSavesOneRegistration) {
    w_kq_qqdj* w = openAbsences();
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_2->getItemString(1, "qsrq"), "20240506");
    EXPECT_EQ(w->dw_2->getItemString(1, "zzsj"), "09:30:00");
    EXPECT_FALSE(w->cb_add->isEnabled());
    EXPECT_TRUE(w->cb_ok->isEnabled());
    type(w->dw_2, 1, "ygbh", "0003");  // departed: cleared
    EXPECT_EQ(w->dw_2->getItemString(1, "rylsh"), "");
    type(w->dw_2, 1, "ygbh", "李四");  // a name finds the number
    EXPECT_EQ(w->dw_2->getItemString(1, "ygbh"), "1234");
    EXPECT_EQ(w->dw_2->getItemString(1, "bmbh"), "0102");
    type(w->dw_2, 1, "ygbh", "");  // emptied: kept
    EXPECT_EQ(w->dw_2->getItemString(1, "ygbh"), "1234");
    w->dw_2->setItem(1, "kqbm", "09");
    // Moved on 65 seconds after the form was filled: the saved czsj of 09:31:05 shows that the
    // stamp is taken at saving, while the form's times came from 09:30:00.
    Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 31, 5)));
    EXPECT_EQ(w->dw_2_key(vk::Escape), 0);  // Esc while adding does nothing
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(session->sqlca.selectAll("SELECT rylsh, ygbh, kqbm, bmbh, qsrq, czrq, czsj, czy FROM kq_kqjl"),
              (QList<Values>{{"000002", "1234", "09", "0102", "20240506", "20240506", "09:31:05", "王五"}}));
    EXPECT_EQ(w->dw_1->rowCount(), 1);

    // A new row without a staff member is not saved.
    w->cb_add_clicked();
    w->cb_ok_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 1);
    // Covers the whole test: clearing the departed number and confirming an empty row both pass
    // without a message.
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(AbsenceWindowTest, ModifyingRestampsAndEmptyingTheNameDeletes) {
    registration("000001", "0012", "张三", "20240502", "20240503");
    w_kq_qqdj* w = openAbsences();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->view();
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->dw_2_key(vk::Escape), 1);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    w->cb_modi_clicked();
    EXPECT_EQ(w->ii_action, 2);
    type(w->dw_2, 1, "bz", "改");
    w->cb_ok_clicked();
    EXPECT_EQ(session->sqlca.selectAll("SELECT bz, czrq, czsj, czy FROM kq_kqjl"),
              (QList<Values>{{"改", "20240506", "09:30:00", "王五"}}));
    w->cb_modi_clicked();
    type(w->dw_2, 1, "ygxm", "");
    w->cb_ok_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 0);
}

TEST_F(AbsenceWindowTest, ARegistrationAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    registration("000001", "0012", "张三", "20240502", "20240503");
    w_kq_qqdj* w = openAbsences();
    ASSERT_TRUE(w);
    w->cb_modi_clicked();
    type(w->dw_2, 1, "bz", "病假条已交");
    // Comes between the form's reading of the row and its saving, so the save meets a row that
    // differs from the one it read. The typed bz is given up, and the other workstation's bz and
    // czy stand.
    execElsewhere("UPDATE kq_kqjl SET bz = '改为事假', czy = '李四' WHERE rylsh = '000001'");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(column(w->dw_1, "bz"), QStringList{"改为事假"});
    EXPECT_EQ(text("SELECT czy FROM kq_kqjl"), "李四");
}

TEST_F(AbsenceWindowTest, DeleteRemovesTheRegistrationOfTheRowsRange) {
    registration("000001", "0012", "张三", "20240502", "20240503");
    registration("000002", "1234", "李四", "20240504", "20240504");
    w_kq_qqdj* w = openAbsences();
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 2);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(session->sqlca.selectAll("SELECT rylsh FROM kq_kqjl"), (QList<Values>{{"000002"}}));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getRow(), 1);
}

}  // namespace
