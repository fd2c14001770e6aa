#include "personnel/org/w_rs_find.h"

#include "org_fixture.h"
#include "runtime/ui/keys.h"

using namespace pelmo;

namespace {

class CodePicker : public test::OrgTest {
protected:
    /// Opens the picker for the view with `scode` preset, runs `script` in it, and answers `scode`.
    QString pick(const QString& view, const QString& preset, std::function<void(w_rs_find&)> script) {
        session->gs_find.dwname = view;
        session->gs_find.scode = preset;
        whenOpened("w_rs_find", [script](Window& w) { script(static_cast<w_rs_find&>(w)); });
        EXPECT_EQ(registry->openWindow("w_rs_find"), 1);
        return session->gs_find.scode;
    }
};

TEST_F(CodePicker, AnswersTheCodeOfThePickedRowAndKeepsTheOtherFields) {
    codeEntry("性别", "2", "女");
    codeEntry("性别", "1", "男");
    session->gs_find.wtitle = "标题";
    session->gs_find.svalue = "值";
    const QString code = pick("d_rs_dm_xb", "", [](w_rs_find& f) {
        EXPECT_EQ(f.dw_1->rowCount(), 2);
        EXPECT_EQ(f.dw_1->getItemString(1, "bm"), "1");  // in code order, row 1 current
        EXPECT_EQ(f.dw_1->getRow(), 1);
        EXPECT_TRUE(f.dw_1->isReadOnly());
        f.dw_1->setRow(2);
        f.dw_1->key(vk::Enter, vk::ShiftFlag);  // Shift+Enter picks as Enter does
    });
    EXPECT_EQ(code, "2");
    EXPECT_EQ(session->gs_find.wtitle, "标题");
    EXPECT_EQ(session->gs_find.svalue, "值");
    EXPECT_EQ(session->gs_find.dwname, "d_rs_dm_xb");
}

TEST_F(CodePicker, EscAnswersNothingAndARowWithoutCodeCannotBePicked) {
    codeEntry("民族", "1", "汉族");
    company("01", "一公司");
    EXPECT_EQ(pick("d_rs_dm_mz", "x", [](w_rs_find& f) { f.dw_1->key(vk::Escape, 0); }), "");
    // A view that no deliverable defines lists nothing: Enter does nothing, Esc ends it.
    EXPECT_EQ(pick("d_rs_dm_hklx", "",
                   [](w_rs_find& f) {
                       EXPECT_EQ(f.dw_1->rowCount(), 0);
                       f.dw_1->key(vk::Enter, 0);
                       EXPECT_FALSE(f.isClosed());
                       f.dw_1->key(vk::Escape, 0);
                   }),
              "");
    // A view outside the answer table answers nothing; a code the opener left comes back unchanged.
    EXPECT_EQ(pick("d_rs_gsmc", "",
                   [](w_rs_find& f) {
                       EXPECT_EQ(f.dw_1->rowCount(), 1);
                       f.wf_pick();
                       EXPECT_FALSE(f.isClosed());
                       f.dw_1->key(vk::Escape, 0);
                   }),
              "");
    EXPECT_EQ(pick("d_rs_gsmc", "left", [](w_rs_find& f) { f.wf_pick(); }), "left");
}

}  // namespace
