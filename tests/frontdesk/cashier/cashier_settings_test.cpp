/*
 * Pins down what readCashierSettings returns for an empty xt_jbcs table and for a mix of stored,
 * blank and null values, and which receipt view receiptView picks for a layout code. The fixture
 * empties the table before each settings test, so a setting the test does not store takes its
 * default. The layout codes need no database and run as a plain test.
 */
#include "frontdesk/cashier/cashier_settings.h"

#include "sygl_db_fixture.h"

using namespace pelmo;
using namespace pelmo::cashier;

namespace {

class CashierSettingsTest : public test::SyglDbTest {
protected:
    void SetUp() override {
        SyglDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so without this
        // check the delete would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("DELETE FROM xt_jbcs");
    }
};

TEST_F(CashierSettingsTest, EmptyTableGivesTheDefaults) {
    const CashierSettings s = readCashierSettings(sqlca, "01");
    EXPECT_EQ(s.is_gsbh, "0001");
    EXPECT_EQ(s.is_ick, "0");
    EXPECT_EQ(s.is_yhlb, "");
    EXPECT_EQ(s.is_jsdw, "");
    EXPECT_EQ(s.ii_sj, 20);
    EXPECT_EQ(s.is_fkfs, "01");
    EXPECT_EQ(s.is_hyfk, "01");
    EXPECT_EQ(s.is_qqfk, "01");
    EXPECT_EQ(s.is_xsqx, "");
    EXPECT_EQ(s.is_splb, "");
    EXPECT_EQ(s.is_twlb, "");
    EXPECT_EQ(s.ii_twsl, 8);
    EXPECT_EQ(s.ii_xsw, 1);
    EXPECT_EQ(s.is_dysj, "0");
    EXPECT_EQ(s.ii_dyfs, 1);
    EXPECT_EQ(s.is_spkc, "0");
    EXPECT_EQ(s.is_bz1 + s.is_bz2 + s.is_bz3, "");
    EXPECT_EQ(receiptView(s.is_zdh), "r_cy_jzd_rm");
}

TEST_F(CashierSettingsTest, StoredValuesAndFallbacks) {
    setting("XT_JFSJ", Value());  // present but null: no free minutes
    // A stored zero is not kept here: ii_twsl comes back as 8, as with no row, while the null
    // XT_JFSJ gives 0 and not the default 20.
    setting("XT_TWSL", "0");
    setting("XT_FKFS", "03");
    setting("XT_HYFK", "");
    setting("XT_QQFK", "");
    setting("XT_XSW", "2");
    setting("XT_DYSJ", "  ");
    setting("XT_DYFS", "3");
    setting("XT_GSBH", "0105");
    setting("XT_TWLB", "1");
    setting("XT_SPKC", "1");
    setting("XS_BZ2", "谢谢光临");
    const CashierSettings s = readCashierSettings(sqlca, "02");
    EXPECT_EQ(s.ii_sj, 0);
    EXPECT_EQ(s.ii_twsl, 8);
    EXPECT_EQ(s.is_fkfs, "03");
    EXPECT_EQ(s.is_hyfk, "03");  // after the cash code's own fallback
    EXPECT_EQ(s.is_qqfk, "03");  // the count card's after the stored value's
    EXPECT_EQ(s.ii_xsw, 2);
    EXPECT_EQ(s.is_dysj, "0");
    EXPECT_EQ(s.ii_dyfs, 3);
    EXPECT_EQ(s.is_gsbh, "0105");
    EXPECT_EQ(s.is_twlb, "1");
    EXPECT_EQ(s.is_spkc, "1");
    EXPECT_EQ(s.is_bz2, "谢谢光临");
}

TEST(ReceiptView, ByLayoutCode) {
    // Matching is exact: "Mf", " 1" and "mf2" fall through to r_cy_jzd_rm, although "MF", "mf",
    // "1" and "MF2" each have a view.
    const struct {
        const char* code;
        const char* view;
    } cases[] = {{"1", "r_cy_jzd"},
                 {"4", "r_cy_jzd_mo"},
                 {"5", "r_cy_jzd_rm"},
                 {"6", "r_cy_jzd_cz"},
                 {"8", "r_cy_jzd_xc0"},
                 {"9", "r_cy_jzd_ktv"},
                 {"MF", "r_cy_jzd_mf"},
                 {"mf", "r_cy_jzd_mf"},
                 {"MR", "r_cy_jzd_mr"},
                 {"mr", "r_cy_jzd_mr"},
                 {"Mf", "r_cy_jzd_rm"},
                 {"2", "r_cy_jzd_rm"},
                 {"7", "r_cy_jzd_rm"},
                 {"", "r_cy_jzd_rm"},
                 {" 1", "r_cy_jzd_rm"},
                 // 二号, 三号 and 七号格式 of the settings page
                 {"MF2", "r_cy_jzd_mf"},
                 {"MF3", "r_cy_jzd_mf"},
                 {"MF7", "r_cy_jzd_mf"},
                 {"mf2", "r_cy_jzd_rm"}};
    for (const auto& c : cases) EXPECT_EQ(receiptView(QString::fromUtf8(c.code)), c.view) << c.code;
}

}  // namespace
