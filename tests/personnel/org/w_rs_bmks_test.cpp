#include "personnel/org/w_rs_bmks.h"

#include "org_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

using namespace pelmo;

namespace {

class TreeEditor : public test::OrgTest {
protected:
    w_rs_bmks* openEditor() { return openFromMenu<w_rs_bmks>("m_mf_k_5_2", "w_rs_bmks"); }
    /// Chooses the tree's item of the label, as a click does.
    static void choose(w_rs_bmks* w, const QString& label) {
        const long h = w->tv_bm->findItemByLabel(label);
        ASSERT_GT(h, 0) << label.toStdString();
        w->tv_bm->selectItem(h);
        w->tv_bm_doubleclicked();
    }
    static QStringList labels(const TreeView* tv, long parent) {
        QStringList out;
        for (long h : tv->childItems(parent)) out << tv->label(h);
        return out;
    }
};

TEST_F(TreeEditor, OpensWithTheWholeOrganisationAndNothingChosen) {
    seedOrganisation();
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "设置部门资料");
    EXPECT_EQ(labels(w->tv_bm, 0), (QStringList{"一公司", "二公司"}));
    EXPECT_EQ(w->tv_bm->itemCount(), 9);  // units only: no staff level here
    EXPECT_EQ(w->ii_level, 0);
    EXPECT_EQ(w->dw_5->rowCount(), 2);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_FALSE(w->dw_3->isVisibleTo(w));
    // Nothing editable is chosen: add and modify do nothing; add says what to choose.
    w->cb_add->triggerClicked();
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->cb_add->isEnabled());
    EXPECT_EQ(messages->texts(),
              QStringList{"请先在左边的组织结构中双击要增加下级单位的公司、部门或科室!!!"});
}

// Without a company there is nothing to add a department to: the tree and the button say to set the
// company first, and where.
TEST_F(TreeEditor, WithoutACompanyAddSaysToSetTheCompanyFirst) {
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    EXPECT_EQ(labels(w->tv_bm, 0), QStringList{"请先设置公司资料"});
    const QString first = "请先设置公司资料!!!公司资料在[考勤管理]-[基础资料]-[公司资料]中设置。";
    w->cb_add->triggerClicked();
    choose(w, "请先设置公司资料");  // the placeholder is no company to add to
    w->cb_add->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{first, first}));
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->cb_add->isEnabled());
}

TEST_F(TreeEditor, AChoiceShowsTheUnitsChildrenAndItsStaff) {
    seedOrganisation();
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    choose(w, "美发部");
    EXPECT_EQ(w->ii_level, 2);
    EXPECT_EQ(w->is_table, "d_rs_ksmc");
    EXPECT_EQ(w->is_gsbh, "01");
    EXPECT_EQ(w->is_bmbh, "0101");
    EXPECT_TRUE(w->dw_3->isVisibleTo(w));
    EXPECT_FALSE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(column(w->dw_3, "ksbh"), (QStringList{"010101", "010102"}));
    EXPECT_EQ(w->dw_5->rowCount(), 2);
    choose(w, "销售部");
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_EQ(w->is_bmbh, "0102");  // known from the tree, with no section yet
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    choose(w, "甲组");
    EXPECT_EQ(w->ii_level, 0);
    EXPECT_EQ(w->is_table, "");
    EXPECT_EQ(w->dw_5->rowCount(), 2);
    messages->clear();
    w->cb_add->triggerClicked();  // a team has no units below it to edit
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(messages->texts(),
              QStringList{"请先在左边的组织结构中双击要增加下级单位的公司、部门或科室!!!"});

    // A click chooses once the click has been handled.
    const long h = w->tv_bm->findItemByLabel("二公司");
    w->tv_bm->selectItem(h);
    emit w->tv_bm->itemClicked(w->tv_bm->QTreeWidget::currentItem(), 0);
    EXPECT_EQ(w->ii_level, 0);
    test::processEvents();
    EXPECT_EQ(w->ii_level, 1);
    EXPECT_EQ(column(w->dw_2, "bmbh"), QStringList{"0201"});
}

TEST_F(TreeEditor, AddsASectionUnderTheChosenDepartmentAndTheTreeShowsIt) {
    seedOrganisation();
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    choose(w, "销售部");
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->cb_quit->isEnabled());
    ASSERT_EQ(w->dw_3->rowCount(), 1);
    EXPECT_EQ(w->dw_3->getItemString(1, "gsbh"), "01");
    EXPECT_EQ(w->dw_3->getItemString(1, "bmbh"), "0102");
    EXPECT_EQ(w->dw_3->getColumnName(), "ksbh");
    EXPECT_TRUE(w->dw_3->getItem(1, "czrq").isNull());  // the add button stamps nothing

    type(w->dw_3, 1, "ksbh", "10201");
    EXPECT_EQ(w->dw_3->getItemString(1, "ksbh"), "010201");
    type(w->dw_3, 1, "ksmc", "销售一科");
    // Enter in bz of the last row with its code appends a row of the same department, stamped.
    w->dw_3->setColumn("bz");
    w->dw_3->key(vk::Enter, 0);
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    EXPECT_EQ(w->dw_3->getItemString(2, "bmbh"), "0102");
    EXPECT_EQ(w->dw_3->getItemString(2, "czy"), "王五");
    EXPECT_EQ(w->dw_3->getColumnName(), "ksbh");

    // While editing, another choice in the tree changes nothing.
    choose(w, "二部");
    EXPECT_EQ(w->ii_level, 2);
    EXPECT_EQ(w->is_bmbh, "0102");

    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(";").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(text("SELECT ksmc FROM rs_kszl WHERE ksbh = '010201'"), "销售一科");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 3);  // the row without a code is dropped
    const long dept = w->tv_bm->findItemByLabel("销售部");
    EXPECT_EQ(labels(w->tv_bm, dept), QStringList{"销售一科"});
    EXPECT_EQ(w->tv_bm->itemCount(), 10);
    EXPECT_EQ(w->tv_bm->label(w->tv_bm->currentItem()), "二部");  // what the tree showed stays chosen

    // Modify opens the row of the same number; cancel drops the change.
    choose(w, "一公司");
    w->dw_2->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_2->getRow(), 2);
    EXPECT_EQ(w->dw_2->getColumnName(), "bmbh");
    type(w->dw_2, 2, "bmmc", "改名部");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE bmmc = '改名部'"), 0);
}

TEST_F(TreeEditor, ModifiesAUnitInPlaceUnderItsParentAndTheTreeFollows) {
    seedOrganisation();
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    choose(w, "一科");
    ASSERT_EQ(column(w->dw_4, "bzbh"), (QStringList{"01010101", "01010102"}));
    w->dw_4->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_4->getColumnName(), "bzbh");
    // A new name and a new code (the table's key) for 乙组; its parents stay as they are.
    type(w->dw_4, 2, "bzmc", "丙组");
    type(w->dw_4, 2, "bzbh", "1010103");
    EXPECT_EQ(w->dw_4->getItemString(2, "bzbh"), "01010103");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(";").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl WHERE bzbh = '01010102'"), 0);
    EXPECT_EQ(
        text("SELECT bzmc || '/' || ksbh || '/' || bmbh || '/' || gsbh FROM rs_bzzl WHERE bzbh = '01010103'"),
        "丙组/010101/0101/01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl"), 2);
    EXPECT_EQ(labels(w->tv_bm, w->tv_bm->findItemByLabel("一科")), (QStringList{"甲组", "丙组"}));

    // A modified code that another unit holds is refused by the save and nothing changes.
    choose(w, "一科");
    w->dw_4->setRow(2);
    w->cb_modi->triggerClicked();
    type(w->dw_4, 2, "bzbh", "01010101");
    w->cb_ok->triggerClicked();
    EXPECT_FALSE(messages->texts().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl WHERE bzbh = '01010103'"), 1);
    EXPECT_EQ(text("SELECT bzmc FROM rs_bzzl WHERE bzbh = '01010101'"), "甲组");
}

TEST_F(TreeEditor, DeletingAUnitTakesItsStaffOnlyForThePrivilegedDepartment) {
    seedOrganisation();
    if (!session->sqlca.tableExists("rs_gzxm"))
        exec("CREATE TABLE rs_gzxm (rylsh varchar(10), xh varchar(4))");
    exec("INSERT INTO rs_gzxm (rylsh, xh) VALUES ('000001', '1'), ('000002', '1')");
    w_rs_bmks* w = openEditor();
    ASSERT_TRUE(w);
    choose(w, "一科");  // its teams
    ASSERT_EQ(w->dw_4->rowCount(), 2);
    w->dw_4->setRow(2);  // 乙组, without staff
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 2);

    // An operator of another department: only the unit.
    choose(w, "一公司");
    const long r = w->dw_2->find([](const RowRef& row) { return row.str("bmbh") == "0101"; }, 1, 0);
    ASSERT_GT(r, 0);
    w->dw_2->setRow(r);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE bmbh = '0101'"), 1);

    // The privileged department: the department, its staff in every section and team, their records.
    session->gs_pbmbh = "02";
    w->dw_2->setRow(r);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE bmbh = '0101'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gzxm"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 2);  // the units below stay
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    EXPECT_EQ(w->dw_2->getRow(), w->dw_2->rowCount());
    EXPECT_EQ(w->dw_2->getColumnName(), "bmbh");
    EXPECT_FALSE(w->tv_bm->findItemByLabel("美发部"));
}

}  // namespace
