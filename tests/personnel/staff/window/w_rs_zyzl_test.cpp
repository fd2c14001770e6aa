#include "base/query/w_query.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dataview_form.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QThread>
#include <QDir>
#include <QFile>

namespace pelmo::test {
namespace {

class StaffListTest : public StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
        staff("000001", "0001", "张三", {{"ygkh", "K01"}});
        staff("000002", "0002", "李四", {{"bmbh", "0102"}});
        staff("000003", "0003", "王五", {{"lgbz", "0"}});
    }
};

TEST_F(StaffListTest, OpensFromTheMenuOnTheListOfStaffInService) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(shown(w), QStringList{"dw_1"});
    EXPECT_EQ(column(w->dw_1, "rylsh"), (QStringList{"000001", "000002"}));
    EXPECT_EQ(w->st_sl->text(), "2");
    QStringList all = enabled(w);
    EXPECT_FALSE(all.contains("cb_yes"));
    EXPECT_FALSE(all.contains("cb_no"));
    EXPECT_EQ(all.size(), 16);
    // Any department but the privileged one uploads; the import date stays hidden.
    EXPECT_EQ(w->cb_r->text(), "上传资料");
    EXPECT_TRUE(w->em_rq->isHidden());
}

TEST_F(StaffListTest, PrivilegedDepartmentImportsFromThreeDaysAgo) {
    session->gs_pbmbh = QStringLiteral("02");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cb_r->text(), "导入资料");
    EXPECT_FALSE(w->em_rq->isHidden());
    EXPECT_FALSE(w->st_rq->isHidden());
    EXPECT_EQ(w->em_rq->text(), "2024.05.03");
    // The privileged department issues no cards.
    w->cb_l->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"权限受限,不能发卡!!!"});
}

TEST_F(StaffListTest, SearchQueryAndHeadingSort) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    // A search finds staff who left too, and sets the query's condition aside.
    w->sle_xm->setFocus();
    typeText(QStringLiteral(" 王 "));
    pressKey(vk::Enter);
    EXPECT_EQ(column(w->dw_1, "rylsh"), QStringList{"000003"});
    EXPECT_EQ(w->st_sl->text(), "1");

    // The query dialog's condition is kept as a condition, its value bound.
    w->sle_xm->setText(QString());
    whenOpened("w_query", [](Window& dialog) {
        auto& q = static_cast<w_query&>(dialog);
        q.ddlb_col[0]->selectItem(QStringLiteral("部门"));
        q.ddlb_op[0]->selectItem(1);
        q.sle_value[0]->setText(QStringLiteral("0102"));
        q.cb_ok->triggerClicked();
    });
    w->cb_s->triggerClicked();
    ASSERT_EQ(w->is_where.terms.size(), 1);
    EXPECT_EQ(w->is_where.terms[0].column, "bmbh");
    EXPECT_EQ(column(w->dw_1, "rylsh"), QStringList{"000002"});
    // A condition on the in-service flag replaces the default.
    whenOpened("w_query", [](Window& dialog) {
        auto& q = static_cast<w_query&>(dialog);
        q.ddlb_col[0]->selectItem(QStringLiteral("在职状态"));
        q.ddlb_op[0]->selectItem(1);
        q.sle_value[0]->setText(QStringLiteral("0"));
        q.cb_ok->triggerClicked();
    });
    w->cb_s->triggerClicked();
    EXPECT_EQ(column(w->dw_1, "rylsh"), QStringList{"000003"});
    // Cancelled, the dialog leaves no condition: the staff in service again.
    whenOpened("w_query", [](Window& dialog) { dialog.close(); });
    w->cb_s->triggerClicked();
    EXPECT_TRUE(w->is_where.isEmpty());
    EXPECT_EQ(column(w->dw_1, "rylsh"), (QStringList{"000001", "000002"}));

    // Headings sort descending first, then ascending, whichever heading; others do not sort.
    w->dw_1_clicked(0, QStringLiteral("ygxm_t"));
    EXPECT_EQ(column(w->dw_1, "ygxm"), (QStringList{"张三", "李四"}));
    w->dw_1_clicked(0, QStringLiteral("ygbh_T"));
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0001", "0002"}));
    w->dw_1_clicked(0, QStringLiteral("ygbh_t"));
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "0001"}));
    w->dw_1_clicked(1, QStringLiteral("st_brsf"));
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "0001"}));
    EXPECT_EQ(w->st_sl->text(), "2");
}

TEST_F(StaffListTest, OpeningARowShowsRecordPayItemsAndPhoto) {
    const QString folder = QDir(db->dir()).filePath(QStringLiteral("zpdata"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(PELMO_FIXTURES "/staff/photo.jpg", folder + QStringLiteral("/0001.JPG")));
    setting("RS_ZP", "zpdata");
    setting("RS_IP", " 127.0.0.1 ");
    row("rs_gzxm", {{"rylsh", "000001"}, {"xh", "1"}, {"gzbh", "0001"}, {"gzmc", "基本工资"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->is_wjj, "\\\\127.0.0.1\\zpdata");
    EXPECT_EQ(w->ii_photo, 1);

    w->dw_1->setRow(1);
    w->dw_1_doubleclicked();
    EXPECT_EQ(w->ii_table, 2);
    EXPECT_EQ(w->is_rylsh, "000001");
    EXPECT_EQ(shown(w), (QStringList{"dw_2", "dw_10"}));
    EXPECT_EQ(w->dw_2->getItemString(1, "ygxm"), "张三");
    EXPECT_EQ(column(w->dw_10, "gzmc"), QStringList{"基本工资"});
    EXPECT_EQ(w->st_xx->text(), "[0001]张三: 基本资料");
    EXPECT_TRUE(w->ole_tp->hasPicture());
    EXPECT_TRUE(w->ole_tp->pictureName().endsWith("/0001.JPG"));
    // Nothing was written, and the buttons still browse.
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->cb_a->isEnabled());

    // Esc goes back to the list on the same staff member; Enter on another opens it with no photo of its
    // own (and none of the previous one).
    w->dw_2_key(vk::Escape);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(shown(w), QStringList{"dw_1"});
    EXPECT_EQ(w->dw_1->getRow(), 1);
    w->dw_1->setRow(2);
    w->dw_1_key(vk::Enter);
    EXPECT_EQ(w->dw_2->getItemString(1, "ygxm"), "李四");
    EXPECT_EQ(w->st_xx->text(), "[0001]张三: 基本资料");  // Enter leaves the caption
    EXPECT_FALSE(w->ole_tp->hasPicture());
    // A default picture is shown when the staff member has none.
    ASSERT_TRUE(QFile::copy(PELMO_FIXTURES "/staff/photo.jpg", folder + QStringLiteral("/abcd.JPG")));
    w->cb_m_clicked();
    EXPECT_TRUE(w->ole_tp->pictureName().endsWith("/abcd.JPG"));
    // F1 on the list goes to the search box.
    w->dw_2_key(vk::Escape);
    activate(w);
    w->dw_1_key(vk::F1);
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->sle_xm);
}

TEST_F(StaffListTest, PageButtonsShowTheirPageOfTheListsStaffMember) {
    row("rs_jtcy", {{"rylsh", "000002"}, {"xh", "1"}, {"cyxm", "李妻"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->dw_1->setRow(2);
    w->pageButton(9)->triggerClicked();
    EXPECT_EQ(w->ii_table, 9);
    EXPECT_EQ(w->is_rylsh, "000002");
    EXPECT_EQ(shown(w), (QStringList{"dw_2", "dw_9"}));
    EXPECT_EQ(w->st_xx->text(), "[0002]李四: 家庭状况");
    EXPECT_EQ(column(w->dw_9, "cyxm"), QStringList{"李妻"});
    EXPECT_TRUE(w->dw_9->isReadOnly());
    EXPECT_EQ(w->dw_2->getItemString(1, "ygxm"), "李四");  // the form shows the same staff member
    // Another page button from here; then the pay items.
    w->pageButton(3)->triggerClicked();
    EXPECT_EQ(shown(w), (QStringList{"dw_2", "dw_3"}));
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    w->pageButton(10)->triggerClicked();
    EXPECT_EQ(w->st_xx->text(), "[0002]李四: 工资构成");
    // Esc in a grid while browsing goes back to the list.
    w->grid_key(10, vk::Escape);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(shown(w), QStringList{"dw_1"});
    EXPECT_EQ(w->dw_1->getRow(), 2);
}

TEST_F(StaffListTest, DetailFormNormalisesAndChecksWhatIsTyped) {
    w_rs_zyzl* w = modifyStaff(1);
    ASSERT_NE(w, nullptr);
    DataView* f = w->dw_2;

    type(f, 1, "ygbh", "1");  // its own number: no repeat
    EXPECT_EQ(f->getItemString(1, "ygbh"), "0001");
    EXPECT_TRUE(messages->texts().isEmpty());
    type(f, 1, "ygbh", " 2 ");  // another's in-service number: warned, kept
    EXPECT_EQ(f->getItemString(1, "ygbh"), "0002");
    EXPECT_EQ(messages->texts(), QStringList{"在职人员库中已有此工号记录，工号不能重复!!!"});
    type(f, 1, "ygbh", "3");  // the number of a staff member who left
    EXPECT_EQ(messages->texts().size(), 1);

    type(f, 1, "sfzh", "440301850101003");
    EXPECT_EQ(f->getItemString(1, "csrq"), "19850101");
    EXPECT_EQ(f->getItemString(1, "xb"), "1");
    type(f, 1, "sfzh", "44030119900101002X");
    EXPECT_EQ(f->getItemString(1, "csrq"), "19900101");
    EXPECT_EQ(f->getItemString(1, "xb"), "2");
    messages->clear();
    type(f, 1, "sfzh", "4403011990010100");  // 16 characters: refused, nothing cleared
    EXPECT_EQ(messages->texts(), QStringList{"身份证号码应为15位或18位!!!"});
    EXPECT_EQ(f->getItemString(1, "sfzh"), "44030119900101002X");
    f->setText(QStringLiteral("44030119900101002X"));
    f->acceptText();

    type(f, 1, "bzbh", "甲组");
    EXPECT_EQ(QStringList({f->getItemString(1, "bzbh"), f->getItemString(1, "ksbh"),
                           f->getItemString(1, "bmbh"), f->getItemString(1, "gsbh")}),
              (QStringList{"01010101", "010101", "0101", "01"}));
    type(f, 1, "bmbh", "102");  // zero-filled to 0102: the department and its company; lower units stay
    EXPECT_EQ(f->getItemString(1, "bmbh"), "0102");
    EXPECT_EQ(f->getItemString(1, "ksbh"), "010101");
    type(f, 1, "mz", "5");
    EXPECT_EQ(f->getItemString(1, "mz"), "05");
    type(f, 1, "mz", "汉族");
    EXPECT_EQ(f->getItemString(1, "mz"), "01");
    type(f, 1, "mz", "   ");  // an empty entry keeps the code
    EXPECT_EQ(f->getItemString(1, "mz"), "01");
    type(f, 1, "mz", "火星族");  // no such entry: empty
    EXPECT_EQ(f->getItemString(1, "mz"), "");
    type(f, 1, "gzjb", "7");
    EXPECT_EQ(f->getItemString(1, "gzjb"), "0007");

    // Esc while modifying stays on the record; cancel writes nothing and drops the edit.
    w->dw_2_key(vk::Escape);
    EXPECT_EQ(w->ii_table, 2);
    w->cb_no->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(shown(w), QStringList{"dw_1"});
    EXPECT_TRUE(w->dw_2->isReadOnly());
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_TRUE(w->dw_1->isSelected(1));
    EXPECT_FALSE(w->dw_1->isSelected(2));
    EXPECT_FALSE(enabled(w).contains("cb_yes"));
    EXPECT_EQ(text("SELECT sfzh FROM rs_ygzl WHERE rylsh = '000001'"), "");
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000001'"), "0001");
}

// The form's lookups list what other windows entered after the form was first shown, open by mouse and
// by key, and show the name of a code at once, picked or typed; a printed list shows names as well.
TEST_F(StaffListTest, TheFormsLookupsOpenByMouseAndKeyAndShowNamesAtOnce) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    activate(w->host()->window());
    w->dw_1->setRow(1);
    w->cb_b->triggerClicked();
    w->cb_no->triggerClicked();
    // Entered meanwhile in the organisation, shift and pay windows.
    row("rs_bmzl", {{"bmbh", "0103"}, {"bmmc", "新部门"}, {"gsbh", "01"}});
    row("rs_kszl", {{"ksbh", "010102"}, {"ksmc", "二科"}, {"bmbh", "0101"}, {"gsbh", "01"}});
    row("rs_bzzl",
        {{"bzbh", "01010102"}, {"bzmc", "乙组"}, {"ksbh", "010101"}, {"bmbh", "0101"}, {"gsbh", "01"}});
    row("kq_bcsj", {{"bcbh", "02"}, {"bcmc", "晚班"}});
    row("xt_jyxh", {{"jybh", "0008"}, {"jymc", "提成"}, {"xhqz", "工资类别"}});
    codeEntry("民族", "09", "壮族");

    w->cb_b->triggerClicked();
    ASSERT_EQ(w->ii_action, 2);
    auto* form = w->dw_2->findChild<DataViewForm*>();
    ASSERT_NE(form, nullptr);
    const auto combo = [&](const char* column) {
        return dynamic_cast<ComboFieldEditor*>(form->editor(column));
    };
    const struct {
        const char* column;
        const char* name;
        const char* code;
        bool byMouse;
    } cases[] = {{"bmbh", "新部门", "0103", true},
                 {"ksbh", "二科", "010102", false},
                 {"bzbh", "乙组", "01010102", true},
                 {"bcbh", "晚班", "02", false},
                 {"gzjb", "提成", "0008", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ComboFieldEditor* box = combo(c.column);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        processEvents();
        if (c.byMouse)
            click(box, QPoint(box->width() - 4, box->height() / 2));  // the arrow
        else
            pressKey(vk::Down, vk::AltFlag, box);
        processEvents();
        ASSERT_TRUE(box->view()->isVisible());
        const int entry = box->findText(QString::fromUtf8(c.name));
        ASSERT_GE(entry, 0);
        QAbstractItemView* list = box->view();
        if (c.byMouse) {
            // The list takes a click once it has been open for longer than a double click lasts.
            QThread::msleep(QApplication::doubleClickInterval() + 50);
            const QPoint at = list->visualRect(list->model()->index(entry, 0)).center();
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
            click(list->viewport(), at);
        } else {
            for (int i = 0; i < box->count() && list->currentIndex().row() != entry; ++i)
                pressKey(list->currentIndex().row() < entry ? vk::Down : vk::Up, 0, list);
            pressKey(vk::Enter, 0, list);
        }
        processEvents();
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(w->dw_2->getItemString(1, c.column), QString::fromUtf8(c.code));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.name));
    }
    // A code typed shows its name at once, also one entered after the form was shown.
    type(w->dw_2, 1, "bmbh", "103");
    EXPECT_EQ(w->dw_2->getItemString(1, "bmbh"), "0103");
    EXPECT_EQ(combo("bmbh")->text(), "新部门");
    type(w->dw_2, 1, "mz", "9");
    EXPECT_EQ(w->dw_2->getItemString(1, "mz"), "09");
    EXPECT_EQ(combo("mz")->text(), "壮族");
    w->cb_yes->triggerClicked();
    ASSERT_EQ(w->ii_action, 0);
    EXPECT_EQ(text("SELECT mz FROM rs_ygzl WHERE rylsh = '000001'"), "09");

    // The printed list names the codes entered elsewhere after the list was first read.
    codeEntry("婚姻状况", "2", "已婚");
    exec("UPDATE rs_ygzl SET hyzk = '2' WHERE rylsh = '000001'");
    w->wf_dw_find();
    const QString pdf = QDir(db->dir()).filePath("staff.pdf");
    ASSERT_EQ(w->dw_1->saveAsPdf(pdf), 1);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* name : {"新部门", "壮族", "已婚", "晚班"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(name))) << name << "\n" << printed.toStdString();
}

}  // namespace
}  // namespace pelmo::test
