// A button that has nothing to work on says why instead of doing nothing: printing or saving an empty
// report in every report window, querying the statistics with no report chosen. Each window opened from
// its menu item on a fresh installation.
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
    const char* kNoPrint = "没有可以打印的数据!!!";
    const struct {
        const char *item, *cls, *button;
        const char* choice;  // the report chosen in the window's ddlb_bb (nullptr: as it opens)
        const char* yes;     // a question answered Yes first (nullptr: none asked)
        const char* told;
    } cases[] = {
        {"m_mf_r_5", "w_rmf_cpxf", "cb_f6", nullptr, nullptr, kNoPrint},
        {"m_mf_f_3", "w_rmf_yjtj", "cb_f1", "", nullptr, "请先选择需要查询的报表!!!"},
        {"m_mf_f_3", "w_rmf_yjtj", "cb_f6", "", nullptr, kNoPrint},
        {"m_mf_f_3", "w_rmf_yjtj", "cb_f6", "员工业绩分析表", nullptr, kNoPrint},  // not queried yet
        {"m_mf_k_9", "w_r_kq_ygzl", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_a", "w_r_kq_bcsj", "cb_2", nullptr, nullptr, kNoPrint},
        {"m_mf_k_b", "w_r_kq_bmtjb", "cb_f6", nullptr, nullptr, kNoPrint},
        {"m_mf_k_c", "w_r_kq_rbb", "cb_s", "", nullptr, "没有可以导出的数据!!!"},
        {"m_mf_k_c", "w_r_kq_rbb", "cb_p", "周报表", nullptr, kNoPrint},
        {"m_mf_k_c", "w_r_kq_rbb", "cb_p", nullptr, nullptr, kNoPrint},
        {"m_mf_k_q", "w_r_kq_rbb1", "cb_p", nullptr, nullptr, kNoPrint},
        {"m_mf_k_d", "w_r_kq_ybb", "cb_p", nullptr, nullptr, kNoPrint},
        {"m_mf_k_d", "w_r_kq_ybb", "cb_s", nullptr, nullptr, "没有可以导出的数据!!!"},
        {"m_mf_k_5_e", "w_rs_bb_zyzl", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_5_f", "w_rs_bb_gszl", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_j", "w_gz_bb_gzt", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_j", "w_gz_bb_gzt", "cb_save", nullptr, nullptr, "没有可以导出的数据!!!"},
        {"m_mf_k_k", "w_gz_bb_gzk", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_l", "w_gz_bb_qmb", "cb_print", nullptr, nullptr, kNoPrint},
        {"m_mf_k_m", "w_gz_bb_gzb", "cb_print", nullptr, nullptr, kNoPrint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.button + " " + (c.choice ? c.choice : ""));
        auto* w = openFromMenu<Window>(c.item, c.cls);
        ASSERT_TRUE(w);
        auto* button = w->findChild<Button*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        if (c.choice) {
            auto* reports = w->findChild<DropDownListBox*>(QStringLiteral("ddlb_bb"));
            ASSERT_TRUE(reports);
            reports->setText(QString::fromUtf8(c.choice));
        }
        messages->clear();
        if (c.yes) messages->answer(1, QString::fromUtf8(c.yes));
        button->triggerClicked();
        QStringList told{QString::fromUtf8(c.told)};
        if (c.yes) told.prepend(QString::fromUtf8(c.yes));
        EXPECT_EQ(messages->texts(), told);
        EXPECT_TRUE(files->requests().isEmpty()) << "nothing asked of a file";
        EXPECT_TRUE(previews->shown().isEmpty()) << "nothing shown to print";
        closeWindow(c.cls);
    }
}

}  // namespace
