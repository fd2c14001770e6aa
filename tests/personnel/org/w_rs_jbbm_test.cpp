/*
 * Checks the code list window, where the list chosen in plb_1 decides which rows of rs_dmb the
 * grid dw_bmlb shows. The grid is read-only until add or modify sets ii_action to 1 or 2, and a
 * successful save or a cancel sets it back to 0. A repeated code is caught as it is typed and an
 * empty one at the save, so the tests follow a code through both steps. Each test seeds its own
 * codes into an emptied table.
 */
#include "personnel/org/w_rs_jbbm.h"

#include "org_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/picturelistbox.h"

using namespace pelmo;

namespace {

class CodeListEditor : public test::OrgTest {
protected:
    void SetUp() override {
        test::OrgTest::SetUp();
        // Without this return a skipped or failed base set-up would go on to the DELETE.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests name the code entries they use, the installation's own among them.
        exec("DELETE FROM rs_dmb");
    }
    w_rs_jbbm* openEditor() { return openFromMenu<w_rs_jbbm>("m_mf_k_5_8", "w_rs_jbbm"); }
    // The key handler works on the current cell, so row and column are set before it is called.
    // The result is the handler's own.
    static long enter(w_rs_jbbm* w, long row, const char* column) {
        w->dw_bmlb->setRow(row);
        w->dw_bmlb->setColumn(column);
        return w->dw_bmlb_key(vk::Enter);
    }
};

TEST_F(CodeListEditor, OpensFromTheMenuOnTheFirstOfTwentyEightLists) {
    codeEntry("性别", "1", "男");
    codeEntry("性别", "2", "女");
    codeEntry("民族", "1", "汉族");
    // Shares xm with the 民族 list but has another lb, so it shows up below if the rows are chosen
    // by xm alone.
    exec("INSERT INTO rs_dmb (lb, xm, bm, mc) VALUES ('其它', '民族', '9', '别类')");
    w_rs_jbbm* w = openEditor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->plb_1->totalItems(), 28);
    EXPECT_EQ(w->plb_1->text(1), "性别");
    EXPECT_EQ(w->plb_1->text(28), "行业性质");
    EXPECT_EQ(w->plb_1->selectedIndex(), 1);
    EXPECT_EQ(column(w->dw_bmlb, "mc").size(), 2);
    EXPECT_TRUE(w->dw_bmlb->isReadOnly());
    EXPECT_TRUE(w->cb_add->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled());

    // setCurrentRow() counts from 0, while text(), selectedIndex() and ii_index count from 1: row
    // 1 is item 2.
    w->plb_1->setCurrentRow(1);  // the user chooses 民族
    EXPECT_EQ(w->ii_index, 2);
    EXPECT_EQ(column(w->dw_bmlb, "mc"), QStringList{"汉族"});  // not the other class's row
    EXPECT_TRUE(w->dw_bmlb->isSelected(1));
    w->plb_1->setCurrentRow(2);  // 政治面貌: no codes
    EXPECT_EQ(w->dw_bmlb->rowCount(), 0);
}

TEST_F(CodeListEditor, AddsCodesUniqueWithinTheirListOnly) {
    codeEntry("性别", "1", "男");
    codeEntry("民族", "2", "回族");
    w_rs_jbbm* w = openEditor();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->plb_1->isEnabled());
    EXPECT_FALSE(w->dw_bmlb->isReadOnly());
    // One stored code plus the row just added makes 2, so n is the new row. Add has already filled
    // its list, level and operator, and left the code null for the user.
    const long n = w->dw_bmlb->rowCount();
    ASSERT_EQ(n, 2);
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "lb"), "人事");
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "xm"), "性别");
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "bz"), "1");
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "czy"), "王五");
    EXPECT_TRUE(w->dw_bmlb->getItem(n, "bm").isNull());

    // The repeat is reported on entry and the cell is emptied, so the repeated code never reaches
    // the save.
    type(w->dw_bmlb, n, "bm", "1");  // held by 男
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "bm"), "");
    messages->clear();
    // The blanks are trimmed before the code is stored and compared, so the cell holds 2.
    type(w->dw_bmlb, n, "bm", " 2 ");  // 2 is another list's: free here
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(w->dw_bmlb->getItemString(n, "bm"), "2");
    type(w->dw_bmlb, n, "mc", "女");
    // Enter: 名称 -> 级数; on 级数 of the last row with a code a new row is appended.
    EXPECT_EQ(enter(w, n, "mc"), 1);
    EXPECT_EQ(w->dw_bmlb->getColumnName(), "bz");
    EXPECT_EQ(enter(w, n, "bz"), 1);
    ASSERT_EQ(w->dw_bmlb->rowCount(), 3);
    EXPECT_EQ(w->dw_bmlb->getColumnName(), "bm");
    EXPECT_EQ(w->dw_bmlb->getItemString(3, "xm"), "性别");
    EXPECT_EQ(enter(w, 3, "bz"), 1);  // no code yet: no row
    EXPECT_EQ(w->dw_bmlb->rowCount(), 3);

    // The grid has three rows, but the last one has no code and is dropped, which leaves two in
    // the table.
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->plb_1->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb WHERE xm = '性别'"), 2);
    EXPECT_EQ(text("SELECT mc FROM rs_dmb WHERE xm = '性别' AND bm = '2'"), "女");
    EXPECT_EQ(w->dw_bmlb->getRow(), 2);
    // Enter while browsing does nothing.
    EXPECT_EQ(enter(w, 1, "bm"), 1);
    EXPECT_EQ(w->dw_bmlb->getColumnName(), "bm");
}

// A refused repeat empties the code of a row that is already stored. Dropping rows without a code,
// as is done for new ones, would delete that row here, so the save must refuse it instead.
TEST_F(CodeListEditor, ARepeatWhileModifyingNeverDeletesTheStoredCode) {
    codeEntry("性别", "1", "男");
    codeEntry("性别", "2", "女");
    w_rs_jbbm* w = openEditor();
    ASSERT_TRUE(w);
    w->dw_bmlb->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    type(w->dw_bmlb, 2, "bm", "2");  // its own code again: no repeat
    EXPECT_TRUE(messages->texts().isEmpty());
    type(w->dw_bmlb, 2, "bm", "1");
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    messages->clear();
    // The refusal leaves the window in editing, which is why the next code can be typed without
    // pressing Modify again.
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能为空!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb WHERE xm = '性别'"), 2);
    // A changed code rewrites the row under its new code.
    type(w->dw_bmlb, 2, "bm", "F");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(text("SELECT mc FROM rs_dmb WHERE xm = '性别' AND bm = 'F'"), "女");
    // Still two rows: the change from 2 to F replaced the old key and did not add a row beside it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb WHERE xm = '性别'"), 2);
}

TEST_F(CodeListEditor, DeleteAndCancel) {
    codeEntry("性别", "1", "男");
    w_rs_jbbm* w = openEditor();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_bmlb->rowCount(), 1);
    EXPECT_EQ(w->ii_action, 0);
    // Answer 2 declines the question and 1 confirms it. Each is queued before its press, and the
    // row count tells the two apart.
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb"), 1);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb"), 0);
    EXPECT_EQ(w->dw_bmlb->rowCount(), 0);
    w->cb_modi->triggerClicked();  // an empty list: nothing
    EXPECT_EQ(w->ii_action, 0);
}

}  // namespace
