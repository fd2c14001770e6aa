/*
 * Checks the department, section and team windows, which edit a whole table in one grid, dw_1, and
 * share the base UnitListWindow. Add and modify move a window from browsing to editing; a
 * successful save or a cancel moves it back, while a refused or failed save stays in editing with
 * the typed values. cb_prn starts the repair of the codes, which asks first. The tests start
 * mostly from the seeded organisation, compare the grid with the tables, and finish with a repair
 * while the database is down.
 */
#include "personnel/org/w_rs_bmzl.h"
#include "personnel/org/w_rs_bzzl.h"
#include "personnel/org/w_rs_kszl.h"

#include "org_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"
#include "support/dbloss.h"

using namespace pelmo;

namespace {

class UnitEditors : public test::OrgTest {
protected:
    // Tests the action, every button and the grid's read-only flag together, so a single control
    // left in the wrong state fails the check. Taking the base class lets it serve all three
    // windows.
    static bool browsing(const UnitListWindow* w) {
        return w->ii_action == 0 && w->cb_add->isEnabled() && w->cb_modi->isEnabled() &&
               w->cb_dele->isEnabled() && w->cb_prn->isEnabled() && w->cb_quit->isEnabled() &&
               !w->cb_ok->isEnabled() && !w->cb_cancel->isEnabled() && w->dw_1->isReadOnly();
    }
    // The reverse of browsing() for each control. The action tells how editing began: 1 by add, 2
    // by modify.
    static bool editing(const UnitListWindow* w, int action) {
        return w->ii_action == action && !w->cb_add->isEnabled() && !w->cb_modi->isEnabled() &&
               !w->cb_dele->isEnabled() && !w->cb_prn->isEnabled() && !w->cb_quit->isEnabled() &&
               w->cb_ok->isEnabled() && w->cb_cancel->isEnabled() && !w->dw_1->isReadOnly();
    }
    /// Enter in the column of the row, as the grid's key event gets it.
    static long enter(UnitListWindow* w, long row, const char* column) {
        // dw_1_key() acts on the current cell, so both must be set first. A result of 1 means the
        // key was dealt with here; 0 lets it move on as Tab does.
        w->dw_1->setRow(row);
        w->dw_1->setColumn(column);
        return w->dw_1_key(vk::Enter);
    }
};

TEST_F(UnitEditors, OpenInTheBrowsingStateWithTheirTitles) {
    auto* ks = openFromMenu<w_rs_kszl>("m_mf_k_5_c", "w_rs_kszl");
    ASSERT_TRUE(ks);
    EXPECT_EQ(ks->st_title->text(), "科室资料");
    EXPECT_EQ(ks->dw_1->rowCount(), 0);
    EXPECT_TRUE(browsing(ks));
    auto* bz = openFromMenu<w_rs_bzzl>("m_mf_k_5_d", "w_rs_bzzl");
    ASSERT_TRUE(bz);
    EXPECT_EQ(bz->st_title->text(), "班组资料");

    // The department window takes its title from gs_ywbh: M gives the salon title, while another
    // letter or an empty value gives the ordinary one.
    const struct {
        const char* ywbh;
        const char* title;
    } cases[] = {{"M", "美容院资料"}, {"L", "部门资料"}, {"", "部门资料"}};
    for (const auto& c : cases) {
        // Set before the window opens, and the window is closed after each case, so each title
        // comes from a newly opened window.
        session->gs_ywbh = c.ywbh;
        auto* bm = openFromMenu<w_rs_bmzl>("m_mf_k_5_b", "w_rs_bmzl");
        ASSERT_TRUE(bm);
        EXPECT_EQ(bm->st_title->text(), c.title) << c.ywbh;
        ASSERT_EQ(registry->closeWindow("w_rs_bmzl"), 1);
        // Lets events left over from the close run before the next case opens a window of the same
        // name.
        test::processEvents();
    }
}

TEST_F(UnitEditors, SectionsAreTypedWithZeroFilledCodesAndLookedUpParents) {
    seedOrganisation();
    auto* w = open<w_rs_kszl>("w_rs_kszl");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    w->cb_add->triggerClicked();
    EXPECT_TRUE(editing(w, 1));
    // Add puts its row at the end: two stored sections plus one make 3, and n is the new row.
    const long n = w->dw_1->rowCount();
    ASSERT_EQ(n, 3);
    EXPECT_EQ(w->dw_1->getColumnName(), "ksbh");

    // Section codes are filled to six digits, where department codes have four.
    type(w->dw_1, n, "ksbh", "12");
    EXPECT_EQ(w->dw_1->getItemString(n, "ksbh"), "000012");
    type(w->dw_1, n, "ksmc", "三科");
    // Entering a department also writes its company: 销售部 gives 0102 and, with it, 01.
    type(w->dw_1, n, "bmbh", "销售部");  // a department by its name
    EXPECT_EQ(w->dw_1->getItemString(n, "bmbh"), "0102");
    EXPECT_EQ(w->dw_1->getItemString(n, "gsbh"), "01");
    // Comes after the department on purpose. Entered earlier, the company would be overwritten by
    // the department's own. The save below keeps 02 as typed, beside department 0102.
    type(w->dw_1, n, "gsbh", "2");
    EXPECT_EQ(w->dw_1->getItemString(n, "gsbh"), "02");

    // Enter walks the row: from lxr on to the department.
    EXPECT_EQ(enter(w, n, "lxr"), 1);
    EXPECT_EQ(w->dw_1->getColumnName(), "bmbh");
    // On bz of a row above the last: nothing.
    EXPECT_EQ(enter(w, 1, "bz"), 1);
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    // On bz of the last row with its department: a stamped row, current in its code.
    EXPECT_EQ(enter(w, n, "bz"), 1);
    ASSERT_EQ(w->dw_1->rowCount(), 4);
    EXPECT_EQ(w->dw_1->getRow(), 4);
    EXPECT_EQ(w->dw_1->getColumnName(), "ksbh");
    EXPECT_EQ(w->dw_1->getItemString(4, "czrq"), "20240506");
    EXPECT_EQ(w->dw_1->getItemString(4, "czsj"), "09:30:00");
    EXPECT_EQ(w->dw_1->getItemString(4, "czy"), "王五");
    // The selection has to follow the current row, or two rows would stay marked.
    EXPECT_TRUE(w->dw_1->isSelected(4));
    EXPECT_FALSE(w->dw_1->isSelected(3));
    // Its department was never typed: no further row.
    EXPECT_EQ(enter(w, 4, "bz"), 1);
    EXPECT_EQ(w->dw_1->rowCount(), 4);
    // A department that does not exist empties both codes.
    type(w->dw_1, 4, "bmbh", "九部");
    EXPECT_EQ(w->dw_1->getItemString(4, "bmbh"), "");
    EXPECT_EQ(w->dw_1->getItemString(4, "gsbh"), "");

    // Confirm drops the row without a code and saves the other.
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(";").toStdString();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 3);
    EXPECT_EQ(text("SELECT bmbh FROM rs_kszl WHERE ksbh = '000012'"), "0102");
    EXPECT_EQ(text("SELECT gsbh FROM rs_kszl WHERE ksbh = '000012'"), "02");
    EXPECT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());  // the last row, not the one edited
    EXPECT_TRUE(w->dw_1->isSelected(w->dw_1->rowCount()));
}

TEST_F(UnitEditors, ConfirmDropsNewRowsWithoutCodeAndNeverDeletesAStoredOne) {
    seedOrganisation();
    auto* w = open<w_rs_bmzl>("w_rs_bmzl");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    w->cb_add->triggerClicked();
    // Add made row 4; insertRow(0) appends, which gives rows 5 and 6. Row 4 gets a code of blanks
    // only, row 5 a name without a code, and row 6 a code that is filled from 301 to 0301.
    w->dw_1->insertRow(0);
    w->dw_1->insertRow(0);
    w->dw_1->setItem(4, "bmbh", "   ");
    w->dw_1->setItem(5, "bmmc", "无码部");
    type(w->dw_1, 6, "bmbh", "301");
    type(w->dw_1, 6, "bmmc", "新部");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(browsing(w));
    // Three seeded departments and row 6. Blanks count as no code, and a name alone does not save
    // a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl"), 4);
    EXPECT_EQ(text("SELECT bmmc FROM rs_bmzl WHERE bmbh = '0301'"), "新部");

    // A stored department whose code is emptied is not deleted: the save is refused, nothing changes.
    w->cb_modi->triggerClicked();
    ASSERT_TRUE(editing(w, 2));
    const long r = w->dw_1->find([](const RowRef& row) { return row.str("bmbh") == "0101"; }, 1, 0);
    ASSERT_GT(r, 0);
    w->dw_1->setItem(r, "bmbh", QString());
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能为空!!!"});
    EXPECT_TRUE(editing(w, 2));
    // The refusal puts the cursor on the faulty cell, so the user can correct it at once.
    EXPECT_EQ(w->dw_1->getRow(), r);
    EXPECT_EQ(w->dw_1->getColumnName(), "bmbh");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE bmbh = '0101'"), 1);
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
}

// Unlike the code lists, this grid does not report a repeat as it is typed. The clash appears when
// the table's key rejects the save, and the grid must not be read again then, or the typed row
// would be lost.
TEST_F(UnitEditors, ARepeatedCodeFailsTheSaveAndKeepsWhatWasTyped) {
    seedOrganisation();
    auto* w = open<w_rs_bmzl>("w_rs_bmzl");
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    const long n = w->dw_1->rowCount();
    type(w->dw_1, n, "bmbh", "101");  // 0101 is stored
    type(w->dw_1, n, "bmmc", "重复部");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_TRUE(editing(w, 1));
    EXPECT_EQ(w->dw_1->getItemString(n, "bmmc"), "重复部");
    EXPECT_EQ(text("SELECT bmmc FROM rs_bmzl WHERE bmbh = '0101'"), "美发部");
    // Corrected, a second press saves.
    messages->clear();
    // The same row n is corrected, with no second add: 109 becomes 0109, which is free.
    type(w->dw_1, n, "bmbh", "109");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(text("SELECT bmmc FROM rs_bmzl WHERE bmbh = '0109'"), "重复部");
}

TEST_F(UnitEditors, DepartmentGridAppendsFromTheCompanyAndCancelDropsIt) {
    seedOrganisation();
    auto* w = open<w_rs_bmzl>("w_rs_bmzl");
    ASSERT_TRUE(w);
    const long last = w->dw_1->rowCount();
    // bz lies outside the department chain: Enter moves on as Tab.
    EXPECT_EQ(enter(w, last, "bz"), 0);
    // Even while browsing, Enter on the company of the last row appends a stamped row.
    EXPECT_EQ(enter(w, last, "gsbh"), 1);
    EXPECT_EQ(w->dw_1->rowCount(), last + 1);
    EXPECT_EQ(w->dw_1->getColumnName(), "bmbh");
    w->cb_add->triggerClicked();  // the list is read again: the stray row goes
    // The count is the same as before the press, but the last row is a different one: the stray
    // row went with the re-read and add put in its own.
    EXPECT_EQ(w->dw_1->rowCount(), last + 1);
    type(w->dw_1, last + 1, "bmbh", "9");
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(w->dw_1->rowCount(), last);
    EXPECT_EQ(w->dw_1->getRow(), last);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl"), last);
}

TEST_F(UnitEditors, DeleteAsksAndLeavesTheLastRowCurrent) {
    seedOrganisation();
    auto* w = open<w_rs_bzzl>("w_rs_bzzl");
    ASSERT_TRUE(w);
    // Inserted by SQL, so the list is read again to show three teams. Row 2 is then 01010102, the
    // one deleted below.
    team("01010103", "丙组", "010101", "0101", "01");
    w->dw_1->retrieve();
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    w->dw_1->setRow(2);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    // A declined question leaves the current row alone as well as the data.
    EXPECT_EQ(w->dw_1->getRow(), 2);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bzzl WHERE bzbh = '01010102'"), 0);
    EXPECT_EQ(w->dw_1->getRow(), 2);  // the last row of the list read again
    // Staff who carry the team's code keep their rows: only the privileged tree editor deletes them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 2);
    EXPECT_TRUE(browsing(w));
}

TEST_F(UnitEditors, RefreshRepairsTheCodesAfterTheQuestion) {
    seedOrganisation();
    auto* w = open<w_rs_kszl>("w_rs_kszl");
    ASSERT_TRUE(w);
    messages->answer(2, "确实需要刷新科室资料编码？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 2);
    messages->answer(1, "确实需要刷新科室资料编码？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->last()->text, "科室资料已经刷新完毕!!!");
    // Both seeded sections belong to 0101. Departments 0102 and 0201 have none, and each gains one
    // whose code is its own followed by 01.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 4);  // 010201 and 020101
    EXPECT_EQ(w->dw_1->rowCount(), 4);
    // Nothing while editing.
    w->cb_add->triggerClicked();
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->pending(), 0);

    auto* bm = open<w_rs_bmzl>("w_rs_bmzl");
    ASSERT_TRUE(bm);
    messages->answer(1, "确实需要刷新部门资料编码？");
    bm->cb_prn->triggerClicked();
    EXPECT_EQ(messages->last()->text, "部门资料已经刷新完毕!!!");
    // The seed gives company 01 two departments, 0101 and 0102, so the repair has added a third.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE gsbh = '01'"), 3);
}

// The test answers 1 for a stored code and 0 otherwise. The quoted text is compared as a plain
// value; pasted into the statement it would match every row. A table argument with a clause
// attached also answers 0, although section 010101 exists.
TEST_F(UnitEditors, ExistenceTestOfTheSectionAndTeamEditors) {
    seedOrganisation();
    auto* w = open<w_rs_kszl>("w_rs_kszl");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->wf_exsit("rs_kszl", "ksbh", "010101"), 1);
    EXPECT_EQ(w->wf_exsit("rs_kszl", "ksbh", "x' OR 'a'='a"), 0);
    EXPECT_EQ(w->wf_exsit("rs_kszl where 1=1 --", "ksbh", "010101"), 0);
}

}  // namespace

namespace {

// Wraps the UnitEditors fixture, so its helpers and the seeding stay available next to fail() and
// recover().
class UnitRepairWhenTheDatabaseFails : public test::OnFailingDatabase<UnitEditors> {
protected:
    // Clears the messages first, so that the checks afterwards see only what this repair said,
    // then queues the confirmation before the press asks for it.
    void repair(w_rs_kszl* w) {
        messages->clear();
        messages->answer(1, "确实需要刷新科室资料编码？");
        w->cb_prn->triggerClicked();
    }
};

TEST_F(UnitRepairWhenTheDatabaseFails, ARepairIsToldByTheReasonAndRepairsOnceTheDatabaseIsBack) {
    seedOrganisation();
    auto* w = openFromMenu<w_rs_kszl>("m_mf_k_5_c", "w_rs_kszl");
    ASSERT_TRUE(w);
    // Seeding and opening the window need a working database, so the failure starts only here.
    fail();
    repair(w);
    toldOnce("刷新失败，原记录保持不变!!!");
    // The database must be back before the count can be read. Two sections show that the failed
    // repair left nothing half done.
    recover();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 2);

    // The same window repairs after the failure without being opened again, and its list then
    // shows all four sections.
    repair(w);
    EXPECT_EQ(messages->last()->text, "科室资料已经刷新完毕!!!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 4);
    EXPECT_EQ(w->dw_1->rowCount(), 4);
}

}  // namespace
