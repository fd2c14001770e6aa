/*
 * Checks the dormitory window, which lists rs_ygss in dw_1 and swaps in the form dw_2 to add,
 * copy, modify or view one row. Every number typed is normalised first, so 2 and 0002 mean the
 * same dormitory. Occupants are kept as one text in cwxm, such as [2:李四], which the list splits
 * into columns such as cw2. The tests check that this text survives edits and is not carried into
 * a copy.
 */
#include "personnel/org/w_rs_ygss.h"

#include "org_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"

using namespace pelmo;

namespace {

class DormitoryEditor : public test::OrgTest {
protected:
    w_rs_ygss* openEditor() { return openFromMenu<w_rs_ygss>("m_mf_k_5_3", "w_rs_ygss"); }
    static bool showsForm(const w_rs_ygss* w) { return w->dw_2->isVisibleTo(w) && !w->dw_1->isVisibleTo(w); }
};

// Needs no fixture: normaliseNumber() is static and is called without a window or a database.
TEST(DormitoryNumber, NumericNumbersHaveFourDigitsAtLeast) {
    // Blanks are trimmed, then a number made of digits is filled to four places: 7 becomes 0007.
    // Longer numbers and those with letters keep their length, and an empty one stays empty
    // instead of becoming 0000.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"7", "0007"},    {"12", "0012"},     {"123", "0123"}, {" 5 ", "0005"},
                 {"1234", "1234"}, {"12345", "12345"}, {"A1 ", "A1"},   {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(w_rs_ygss::normaliseNumber(c.typed), c.stored) << c.typed;
}

TEST_F(DormitoryEditor, AddCopyAndModifyFromTheMenu) {
    exec(
        "INSERT INTO rs_ygss (ssbh, ssmc, sslx, ldmc, cwsl, ssrs, cwxm, ssdz, lxdh, lxr, bz) VALUES "
        "('0001', '一号', '男宿舍', 'A栋', 6, 2, '[1:张三][2:李四]', '城东', '555', '老王', '备注')");
    w_rs_ygss* w = openEditor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, "cw2"), "李四");

    // Copy opens the form as an add. It takes over the description, the contact and the bed count
    // 6, but clears the number, the headcount and the remark, which belong to the original alone.
    w->cb_copy->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(showsForm(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "ssbh"), "");
    EXPECT_EQ(w->dw_2->getItemString(1, "ssmc"), "一号");
    EXPECT_EQ(w->dw_2->getItemString(1, "lxr"), "老王");
    EXPECT_EQ(w->dw_2->getItemNumber(1, "cwsl"), 6);
    EXPECT_EQ(w->dw_2->getItemNumber(1, "ssrs"), 0);
    EXPECT_EQ(w->dw_2->getItemString(1, "bz"), "");
    type(w->dw_2, 1, "ssbh", "2");
    EXPECT_EQ(w->dw_2->getItemString(1, "ssbh"), "0002");
    w->cb_ok->triggerClicked();
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(text("SELECT ssmc FROM rs_ygss WHERE ssbh = '0002'"), "一号");
    EXPECT_EQ(text("SELECT czsj FROM rs_ygss WHERE ssbh = '0002'"), "093000");
    // Null, not a copied text: the occupants stay with 0001.
    EXPECT_TRUE(committedValue("SELECT cwxm FROM rs_ygss WHERE ssbh = '0002'").isNull());
    EXPECT_EQ(text("SELECT cwxm FROM rs_ygss WHERE ssbh = '0001'"), "[1:张三][2:李四]");

    // A number that repeats one stored fails the save on the table's key; the form keeps what was typed.
    w->cb_add->triggerClicked();
    // The 1 is filled to 0001, the number of the first row, so the clash shows up only after
    // normalising.
    type(w->dw_2, 1, "ssbh", "1");
    type(w->dw_2, 1, "ssmc", "重号");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_TRUE(showsForm(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "ssmc"), "重号");
    w->cb_cancel->triggerClicked();
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygss"), 2);

    // Modify needs a numeric number.
    exec("INSERT INTO rs_ygss (ssbh, ssmc) VALUES ('B1', '字母号')");
    // The row was inserted by SQL behind the window, so the list must be read again before it can
    // be found.
    w->dw_1->retrieve();
    // Found by its number, so the test does not depend on the order of the list.
    const long b1 = w->dw_1->find([](const RowRef& r) { return r.str("ssbh") == "B1"; }, 1, 0);
    w->dw_1->setRow(b1);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    const long one = w->dw_1->find([](const RowRef& r) { return r.str("ssbh") == "0001"; }, 1, 0);
    w->dw_1->setRow(one);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_2->getItemString(1, "ssmc"), "一号");
    w->dw_2_key(vk::Escape);  // nothing while modifying
    EXPECT_TRUE(showsForm(w));
    type(w->dw_2, 1, "ssrs", "3");
    w->cb_ok->triggerClicked();
    // count() serves here to read the single number in ssrs; the 3 is the headcount, not a number
    // of rows.
    EXPECT_EQ(count("SELECT ssrs FROM rs_ygss WHERE ssbh = '0001'"), 3);
    // The new headcount does not touch the occupants' text, though the two now disagree.
    EXPECT_EQ(text("SELECT cwxm FROM rs_ygss WHERE ssbh = '0001'"), "[1:张三][2:李四]");
}

TEST_F(DormitoryEditor, ViewingAndDelete) {
    exec("INSERT INTO rs_ygss (ssbh, ssmc) VALUES ('0001', '一号'), ('0002', '二号')");
    w_rs_ygss* w = openEditor();
    ASSERT_TRUE(w);
    const long two = w->dw_1->find([](const RowRef& r) { return r.str("ssbh") == "0002"; }, 1, 0);
    w->dw_1->setRow(two);
    w->dw_1->key(vk::Enter, 0);
    EXPECT_TRUE(showsForm(w));
    EXPECT_EQ(w->is_ssbh(), "0002");
    EXPECT_FALSE(w->cb_ok->isEnabled());
    // Picks whichever of the two rows is not on view. Esc must then bring back the viewed one.
    w->dw_1->setRow(two == 1 ? 2 : 1);
    w->dw_2_key(vk::Escape);
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(w->dw_1->getRow(), two);

    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygss"), 1);
    EXPECT_EQ(w->dw_1->getRow(), 1);
    // The question comes up again for the second deletion, so its answer is queued again.
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->cb_copy->triggerClicked();  // nothing to copy
    EXPECT_EQ(w->ii_action, 0);
}

}  // namespace
