// The service charge of a bill entered at the cashier, opened from its menu item: an item the catalogue
// marks "不收" carries none, the others carry the venue's rate; a bill stored before keeps its totals.
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/singlelineedit.h"
#include "sygl_window_fixture.h"

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

class ServiceCharge : public test::SyglWindowTest {
protected:
    void SetUp() override {
        SyglWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE cy_ctmc SET fwf = 0.1 WHERE ctbm = '01'");
        exec(
            "INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '烫染'), "
            "('01', '02', '0102', '产品')");
        // A perm that carries the service charge and a product marked "不收".
        exec(
            "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe) VALUES "
            "('0100001', '01', '00001', '0101', '01', '烫发', 50, 200, 1, 1, 1), "
            "('0100002', '01', '00002', '0102', '01', '护发素', 10, 31.5, 1, 0, 1)");
    }
    /// Room A2 opened from its tile, no member card, and the items of `codes` entered and saved.
    void openA2With(w_mf_sygl* w, const QStringList& codes) {
        messages->answer(1, "A2 号 房A2 需要登记使用吗？");
        answer("w_cy_hykh", QString());
        onDialog("w_mf_lbxf", [codes](Window& win) {
            auto& d = static_cast<w_mf_lbxf&>(win);
            for (const QString& code : codes) {
                d.sle_bm->setText(code);
                d.sle_bm_modified();
            }
            d.cb_f8_clicked();
        });
        clickTile(w, "A2");
        processEvents();
    }
    QString amount(const char* column, const QString& cydh) {
        return committedValue(QStringLiteral("SELECT %1 FROM cy_ctxf WHERE cydh = ?").arg(column), {cydh})
            .toDecimal()
            .toString(2);
    }
};

TEST_F(ServiceCharge, AnItemMarkedNotChargedCarriesNoServiceCharge) {
    const struct {
        QStringList codes;
        const char *xfje, *fwfje, *ysje;
    } cases[] = {
        {{"00001", "00002"}, "231.50", "20.00", "251.50"},  // 10 % of the perm alone
        {{"00001"}, "200.00", "20.00", "220.00"},
        {{"00002"}, "31.50", "0.00", "31.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.join(u'+').toStdString());
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        openA2With(w, c.codes);
        const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2' AND jzbz IN ('0', '6')");
        ASSERT_FALSE(cydh.isEmpty());
        EXPECT_EQ(amount("fwf", cydh), "0.10");
        EXPECT_EQ(amount("xfje", cydh), c.xfje);
        EXPECT_EQ(amount("fwfje", cydh), c.fwfje);
        EXPECT_EQ(amount("ysje", cydh), c.ysje);
        // The lines keep the flags the catalogue gave them.
        EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpxf WHERE cydh = ? AND fwf = 0", {cydh}).toInt(),
                  c.codes.count("00002"));
        closeWindow("w_mf_sygl");
        exec("DELETE FROM cy_cpxf");
        exec("DELETE FROM cy_ctxf");
        exec("UPDATE cy_bfmc SET zt00 = 'VC'");
    }
}

// A bill stored with the charge on its whole consumption keeps its totals as they are.
TEST_F(ServiceCharge, AStoredBillKeepsItsTotals) {
    exec(
        "INSERT INTO cy_ctxf (cydh, ctbm, th, jzbz, rs, fwf, xfje, sjje, fwfje, ysje) VALUES "
        "('MF24050501020001', '01', 'A3', '8', 1, 0.1, 231.5, 231.5, 23.15, 254.65)");
    exec(
        "INSERT INTO cy_cpxf (cydh, cpbm, xh, cpbh, xssl, xsdj, zkl, fwf, xfe, zkje, xfje) VALUES "
        "('MF24050501020001', '0100001', '001', '00001', 1, 200, 1, 1, 1, 200, 200), "
        "('MF24050501020001', '0100002', '002', '00002', 1, 31.5, 1, 0, 1, 31.5, 31.5)");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    closeWindow("w_mf_sygl");
    EXPECT_EQ(amount("fwfje", "MF24050501020001"), "23.15");
    EXPECT_EQ(amount("ysje", "MF24050501020001"), "254.65");
}

}  // namespace
