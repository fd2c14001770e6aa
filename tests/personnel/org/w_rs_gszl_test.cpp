/*
 * Drives the company window, in which the list dw_1 and the form dw_2 take turns on screen, and
 * checks the outcome in rs_gszl by SQL. Add, modify and Enter on a list row bring up the form; a
 * save, a cancel or Esc while viewing brings the list back. Values reach the form either through
 * type(), which applies the entry rules, or through setItem(), which stores them as given. Answers
 * to questions and handlers for the picker are set up before the press that needs them, because
 * both are used while that press is still running.
 */
#include "personnel/org/w_rs_gszl.h"

#include "org_fixture.h"
#include "personnel/org/w_rs_find.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"

using namespace pelmo;

namespace {

class CompanyEditor : public test::OrgTest {
protected:
    // A skip or fatal failure inside the base SetUp returns only from that function, so it is
    // tested for here before anything touches the database. The seeded codes have two digits,
    // which lets a typed 3 show that it is zero-filled to 03 before the lookup.
    void SetUp() override {
        test::OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        codeEntry("单位性质", "03", "国营");
        codeEntry("单位性质", "04", "私营");
        codeEntry("行业性质", "01", "服务业");
        codeEntry("行业性质", "02", "零售业");
        codeEntry("经济类型", "01", "集体");
    }
    // Asks for both conditions, so a window that shows list and form together, or neither, does
    // not count as showing the form. The value false therefore does not by itself prove that the
    // list is visible.
    static bool showsForm(const w_rs_gszl* w) { return w->dw_2->isVisibleTo(w) && !w->dw_1->isVisibleTo(w); }
};

TEST_F(CompanyEditor, AddsACompanyWithItsCodeFilledAndClassificationsLookedUp) {
    company("01", "一公司");
    auto* w = openFromMenu<w_rs_gszl>("m_mf_k_5_a", "w_rs_gszl");
    ASSERT_TRUE(w);
    EXPECT_FALSE(showsForm(w));
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(showsForm(w));
    EXPECT_TRUE(w->cb_ok->isEnabled());
    EXPECT_FALSE(w->cb_quit->isEnabled());
    EXPECT_EQ(w->dw_2->getColumnName(), "gsbh");

    // The cases run in order on the same row, each overwriting the one before. A numeric code is
    // filled to two digits (5 becomes 05), a letter stays, and an emptied code becomes 00. A
    // classification ends up as a name: 3 finds 03 and stores 国营, a known name stays, and an
    // unknown code or name empties the field.
    const struct {
        const char* column;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"gsbh", "5", "05"},    {"gsbh", "A", "A"},           {"gsbh", "", "00"}, {"gsbh", "12", "12"},
        {"dwxz", "3", "国营"},  {"dwxz", "私营", "私营"},     {"dwxz", "9", ""},  {"jjlx", "集体", "集体"},
        {"jjlx", "无此类", ""}, {"gsmc", "二公司", "二公司"},
    };
    for (const auto& c : cases) {
        type(w->dw_2, 1, c.column, c.typed);
        EXPECT_EQ(w->dw_2->getItemString(1, c.column), QString::fromUtf8(c.stored))
            << c.column << " " << c.typed;
    }
    // The loop leaves 12 in the code; 2 is filled to 02, the key that the queries below look for.
    type(w->dw_2, 1, "gsbh", "2");

    // F1 in a classification field: the picker lists the code list; the chosen entry's name is written.
    w->dw_2->setColumn("hyxz");
    // Registered before the key press, since the picker runs inside dw_2_key() and has closed
    // again when that returns. Row 2 is code 02, 零售业.
    whenOpened("w_rs_find", [](Window& f) {
        auto& find = static_cast<w_rs_find&>(f);
        EXPECT_EQ(find.dw_1->rowCount(), 2);
        find.dw_1->setRow(2);
        find.wf_pick();
    });
    EXPECT_EQ(w->dw_2_key(vk::F1), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, "hyxz"), "零售业");
    // The picker hands over the code, while the form holds the name found for it.
    EXPECT_EQ(session->gs_find.scode, "02");
    // Esc in the picker leaves the field as it was; F1 elsewhere opens nothing.
    w->dw_2->setColumn("hyxz");
    whenOpened("w_rs_find", [](Window& f) { static_cast<w_rs_find&>(f).dw_1->key(vk::Escape, 0); });
    w->dw_2_key(vk::F1);
    EXPECT_EQ(w->dw_2->getItemString(1, "hyxz"), "零售业");
    w->dw_2->setColumn("gsmc");
    EXPECT_EQ(w->dw_2_key(vk::F1), 1);
    // Esc does nothing while adding.
    w->dw_2_key(vk::Escape);
    EXPECT_TRUE(showsForm(w));

    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(";").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '02'"), "二公司");
    EXPECT_EQ(text("SELECT hyxz FROM rs_gszl WHERE gsbh = '02'"), "零售业");
    // The stamp is compared with constants, so the fixture's clock and operator must stay fixed.
    // The time has no colons here, unlike the one the section grid puts in a new row.
    EXPECT_EQ(text("SELECT czrq FROM rs_gszl WHERE gsbh = '02'"), "20240506");
    EXPECT_EQ(text("SELECT czsj FROM rs_gszl WHERE gsbh = '02'"), "093000");
    EXPECT_EQ(text("SELECT czy FROM rs_gszl WHERE gsbh = '02'"), "王五");
    EXPECT_EQ(w->dw_1->getRow(), 2);
}

TEST_F(CompanyEditor, ACompanyAnotherWorkstationChangedIsNotWrittenOver) {
    company("01", "一公司");
    auto* w = open<w_rs_gszl>("w_rs_gszl");
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    w->cb_modi->triggerClicked();
    type(w->dw_2, 1, "gsmc", "我的名称");
    // Has to come after Modify: the form already holds the old name, so the save finds a stored
    // row that differs from what was read.
    exec("UPDATE rs_gszl SET gsmc = '别人的名称' WHERE gsbh = '01'");  // another workstation
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '01'"), "别人的名称");
    // The conflict ends the edit and returns to the list, whereas a refused empty code leaves the
    // form open.
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_FALSE(showsForm(w));
    // Modified again on what is stored now, it saves.
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->dw_2->getItemString(1, "gsmc"), "别人的名称");
    type(w->dw_2, 1, "gsmc", "我的名称");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(";").toStdString();
    EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '01'"), "我的名称");
}

TEST_F(CompanyEditor, ViewingFromTheListAndBackWithEsc) {
    company("01", "一公司");
    company("02", "二公司");
    auto* w = open<w_rs_gszl>("w_rs_gszl");
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);
    EXPECT_TRUE(showsForm(w));
    EXPECT_EQ(w->is_gsbh(), "02");
    EXPECT_EQ(w->dw_2->getItemString(1, "gsmc"), "二公司");
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_FALSE(w->cb_ok->isEnabled());  // nothing seen here can be saved
    // Moves the list away from the company on view, so that the return to row 2 shows that Esc
    // goes by the form's company and not by the list's current row.
    w->dw_1->setRow(1);
    w->dw_2_key(vk::Escape);
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_TRUE(w->dw_1->isSelected(2));

    // Modify reads the company into the form; an emptied code of a stored company is refused.
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    type(w->dw_2, 1, "gsmc", "新二公司");
    // setItem() is needed to get an empty code, because typing an empty one would give 00.
    w->dw_2->setItem(1, "gsbh", QString());
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能为空!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl WHERE gsbh = '02'"), 1);
    // The form is still open after the refusal. The 2 becomes 02 again, so the save updates the
    // same company.
    type(w->dw_2, 1, "gsbh", "2");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '02'"), "新二公司");

    // Cancel of an add drops the form.
    w->cb_add->triggerClicked();
    type(w->dw_2, 1, "gsbh", "7");
    w->cb_cancel->triggerClicked();
    EXPECT_FALSE(showsForm(w));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl"), 2);

    // A new company without a code is not stored, and nothing is said.
    messages->clear();
    w->cb_add->triggerClicked();
    type(w->dw_2, 1, "gsmc", "无码公司");
    w->dw_2->setItem(1, "gsbh", QString());
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl"), 2);

    // Answer 1 confirms the question. It is queued first because the press asks at once.
    messages->answer(1, "确实要删除当前记录吗？");
    w->dw_1->setRow(1);
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl"), 1);
}

}  // namespace
