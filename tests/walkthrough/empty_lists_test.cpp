// A button that has nothing to work on says why instead of doing nothing: printing or saving an empty
// report, querying the statistics with no report chosen. Each window opened from its menu item on a
// fresh installation.
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/window.h"
#include "support/program.h"

using namespace pelmo;

namespace {

class EmptyLists : public test::LibrariesTest {
protected:
    void SetUp() override {
        LibrariesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("sa");
    }
};

TEST_F(EmptyLists, ButtonsWithNothingToWorkOnSayWhy) {
    const struct {
        const char *item, *cls, *button, *told;
    } cases[] = {
        {"m_mf_k_b", "w_r_kq_bmtjb", "cb_f6", "没有可以打印的数据!!!"},
        {"m_mf_k_c", "w_r_kq_rbb", "cb_s", "没有可以导出的数据!!!"},
        {"m_mf_k_d", "w_r_kq_ybb", "cb_p", "没有可以打印的数据!!!"},
        {"m_mf_k_d", "w_r_kq_ybb", "cb_s", "没有可以导出的数据!!!"},
        {"m_mf_k_j", "w_gz_bb_gzt", "cb_print", "没有可以打印的数据!!!"},
        {"m_mf_k_j", "w_gz_bb_gzt", "cb_save", "没有可以导出的数据!!!"},
        {"m_mf_f_3", "w_rmf_yjtj", "cb_f1", "请先选择需要查询的报表!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.button);
        auto* w = openFromMenu<Window>(c.item, c.cls);
        ASSERT_TRUE(w);
        auto* button = w->findChild<Button*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        // The statistics window opens on its staff analysis: the choice is cleared as a user would.
        if (auto* reports = w->findChild<DropDownListBox*>(QStringLiteral("ddlb_bb")))
            reports->setText(QString());
        messages->clear();
        button->triggerClicked();
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_TRUE(files->requests().isEmpty()) << "nothing asked of a file";
        closeWindow(c.cls);
    }
}

}  // namespace
