// The service charge of a bill entered at the cashier, opened from its menu item: an item the catalogue
// marks "不收" carries none, the others carry the venue's rate; a bill stored before keeps its totals. At
// checkout the charge stays on the lines that carry it, which the receipt, 消费明细表 and the commission
// read.
#include "base/bills/w_cy_dyzdxx.h"
#include "base/codes/w_cy_yhbz.h"
#include "confirm_fixture.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/report.h"

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

class ServiceCharge : public test::Confirm {
protected:
    void SetUp() override {
        Confirm::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE cy_ctmc SET fwf = 0.1 WHERE ctbm = '01'");
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '02', '0102', '产品')");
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

// A perm that carries the service charge and an eyebrow trim marked "不收", at a time slot charging 10 %,
// served by one technician and checked out in cash: the lines hold 220.00 and 31.50 (the charge on the
// line whose item carries it), the bill 20.00 of 服务费 and 251.50 due. The printed bill and the receipt
// name the charge between 消费合计 and 实收款, and 消费明细表 and the technician's commission read the
// lines as they are.
TEST_F(ServiceCharge, TheChargeStaysOnTheChargedLineAtCheckoutAndWhatReadsTheLines) {
    exec("UPDATE cy_ctmc SET fwf = 0 WHERE ctbm = '01'");
    exec("INSERT INTO cy_yhbz (ctbm, qssj, zzsj, fwf) VALUES ('01', '0000', '2359', 0.1)");
    // The technician's commission: 10 % of the perm's class, 20 % of the trim's.
    exec(
        "INSERT INTO xt_dmb (xm, bm, mc, jb) VALUES ('统计类别', '04', '烫发', '10'), "
        "('统计类别', '05', '修眉', '20')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe, jstj) VALUES "
        "('0100011', '01', '00011', '0101', '01', '烫发套餐', 50, 200, 1, 1, 1, '04'), "
        "('0100012', '01', '00012', '0101', '01', '修眉', 5, 31.5, 1, 0, 1, '05')");
    exec(
        "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, rylb, ztbz) VALUES ('01', '0006', '周强', '8006', "
        "'技师', 'VC')");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    openA2With(w, {"00011", "00012"});
    const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2' AND jzbz IN ('0', '6')");
    ASSERT_FALSE(cydh.isEmpty());
    exec("UPDATE cy_cpxf SET jsbh = '8006', jsxm = '周强' WHERE cydh = ?", {cydh});
    const auto lineAmounts = [&] {
        return text("SELECT zkje FROM cy_cpxf WHERE cydh = ? AND cpbm = '0100011'", {cydh}) + u'|' +
               text("SELECT zkje FROM cy_cpxf WHERE cydh = ? AND cpbm = '0100012'", {cydh});
    };
    const auto totals = [](const test::Printed& p) {
        QStringList out;
        for (const char* t : {"t_xfje", "t_fwje", "t_yhje", "t_ysje"}) {
            const QString caption = p.texts.value(QString::fromLatin1(t));
            if (!caption.isEmpty()) out << caption + p.texts.value(QString::fromLatin1(t) + u'1');
        }
        return out;
    };

    // F6: the bill as it stands.
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_f8_clicked(); });
    clickTile(w, "A2");
    ASSERT_TRUE(w->pressF(6));
    processEvents();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(totals(printed[0]), QStringList({"消费合计:231.50", "  服务费:20.00", "  实收款:251.50"}));

    // F7: paid in cash, 300.00 handed over.
    ASSERT_TRUE(checkoutInCash(w, "A2", "300.00"));
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = ?", {cydh}), "8");
    EXPECT_EQ(amount("fwfje", cydh) + u'|' + amount("ysje", cydh), "20.00|251.50");
    EXPECT_TRUE(test::sameValue(
        committedValue("SELECT zkje FROM cy_cpxf WHERE cydh = ? AND cpbm = '0100011'", {cydh}), "220"))
        << lineAmounts().toStdString();
    EXPECT_TRUE(test::sameValue(
        committedValue("SELECT zkje FROM cy_cpxf WHERE cydh = ? AND cpbm = '0100012'", {cydh}), "31.5"))
        << lineAmounts().toStdString();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(totals(printed[1]), QStringList({"消费合计:231.50", "  服务费:20.00", "  实收款:251.50"}));
    EXPECT_EQ(printed[1].texts["t_zhje1"], "48.50");
    QStringList receiptLines;
    for (const ReportLine& l : printed[1].lines) {
        QStringList cells;
        for (const ReportCell& c : l.cells) cells << c.text.trimmed();
        receiptLines << cells.join(u' ').simplified();
    }
    EXPECT_TRUE(receiptLines.contains("烫发套餐 1 200.00 220.00")) << receiptLines.join(u'\n').toStdString();
    EXPECT_TRUE(receiptLines.contains("修眉 1 31.50 31.50")) << receiptLines.join(u'\n').toStdString();
    closeWindow("w_mf_sygl");

    // 消费明细表 of the day.
    auto* detail = openFromMenu<w_rmf_cpxf>("m_mf_r_5", "w_rmf_cpxf");
    ASSERT_TRUE(detail);
    messages->clear();
    detail->em_rq->setText(QStringLiteral("2024.05.06"));
    detail->em_rq1->setText(QStringLiteral("2024.05.07"));
    detail->cb_f1_clicked();
    QStringList shown;
    for (long r = 1; r <= detail->dw_1->rowCount(); ++r)
        shown << detail->dw_1->getItemString(r, "zwmc").trimmed() + u' ' +
                     detail->dw_1->getItemDecimal(r, "zkje").toString(2);
    shown.sort();
    EXPECT_EQ(shown, QStringList({"修眉 31.50", "烫发套餐 220.00"}));
    closeWindow("w_rmf_cpxf");

    // The technician's commission of each line's class in 员工业绩分析表.
    auto* stats = openFromMenu<w_rmf_yjtj>("m_mf_f_3", "w_rmf_yjtj");
    ASSERT_TRUE(stats);
    messages->clear();
    if (!stats->ddlb_bb->findItem(QStringLiteral("员工业绩分析表")))
        stats->ddlb_bb->addItem(QStringLiteral("员工业绩分析表"));
    stats->ddlb_bb->setText(QStringLiteral("员工业绩分析表"));
    stats->ddlb_bb_selectionchanged();
    stats->ddlb_fwy->setText(QStringLiteral("[8006] 周强"));
    ASSERT_EQ(stats->ddlb_fwy->text(), QStringLiteral("[8006] 周强"));
    stats->ddlb_fwy_selectionchanged();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    long row = 0;
    for (long r = 1; r <= stats->dw_9->rowCount(); ++r)
        if (stats->dw_9->getItemString(r, "bh") == u"8006") row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(stats->dw_9->getItemDecimal(row, "f04").toString(2) + u'|' +
                  stats->dw_9->getItemDecimal(row, "f05").toString(2),
              "22.00|6.30");
}

// A bill of 231.50 with 20.00 of 服务费 paid 240.00: it keeps 251.50 as its amount due (the bill card's
// 应收款 too), holds the 240.00 paid as its actual amount and the 11.50 given off as its discount; paid in
// full it holds no discount. The cash payment form shows 应收金额 251.50 and 实收金额 240.00.
TEST_F(ServiceCharge, ABillPaidBelowItsAmountDueKeepsIt) {
    const struct {
        const char* received;  // "" as offered
        const char* sjje;      // nullptr: as priced
        const char* yhje;
        const char* lines;  // what the lines add up to
    } cases[] = {{"240", "240.00", "11.50", "240.00"}, {"", nullptr, "0.00", "251.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        openA2With(w, {"00001", "00002"});
        const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2' AND jzbz IN ('0', '6')");
        ASSERT_FALSE(cydh.isEmpty());
        answer("w_cy_hykh", QString());
        paymentInfo("1", QString::fromLatin1(c.received));
        cash("300.00");
        clickTile(w, "A2");
        ASSERT_TRUE(w->pressF(7));
        processEvents();
        EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = ?", {cydh}), "8");
        // The cash payment form names each amount: the amount due and what is paid of it.
        EXPECT_EQ(cashRequest.value(1), "251.50");
        EXPECT_EQ(cashToPay, c.sjje ? QString::fromLatin1(c.sjje) : QStringLiteral("251.50"));
        EXPECT_EQ(amount("xfje", cydh) + u'|' + amount("fwfje", cydh) + u'|' + amount("ysje", cydh),
                  "231.50|20.00|251.50");
        if (c.sjje) {
            EXPECT_EQ(amount("sjje", cydh), c.sjje);
        }
        EXPECT_EQ(amount("yhje", cydh), c.yhje);
        EXPECT_TRUE(
            test::sameValue(committedValue("SELECT SUM(zkje) FROM cy_cpxf WHERE cydh = ?", {cydh}), c.lines));
        EXPECT_EQ(w->dw_9->getItemString(1, "cydh"), cydh) << "the card shows the settled bill";
        EXPECT_EQ(w->dw_9->getItemDecimal(1, "ysje").toString(2), "251.50");
        closeWindow("w_mf_sygl");
        exec("DELETE FROM cy_symx");
        exec("DELETE FROM cy_cpxf");
        exec("DELETE FROM cy_ctxf");
        exec("UPDATE cy_bfmc SET zt00 = 'VC'");
        printed.clear();
    }
}

// A time slot saved in 优惠时段 without a price level (优惠类别 无) prices by its rate alone: at 0.8 a line
// of 2 × 50 comes to 80.00, marked "优惠时段", at 结帐收银 once the slot is in force.
TEST_F(ServiceCharge, ATimeSlotWithoutAKindPricesByItsRateAlone) {
    exec("UPDATE cy_ctmc SET fwf = 0 WHERE ctbm = '01'");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, xsdj1, xsdj2, xsdj3, zkl, fwf, "
        "xfe) VALUES ('0100003', '01', '00003', '0101', '01', '洗吹', 10, 50, 45, 40, 35, 1, 1, 1)");
    auto* timeSlots = openFromMenu<w_cy_yhbz>("m_mf_s_4", "w_cy_yhbz");
    ASSERT_TRUE(timeSlots);
    messages->clear();
    addRow(timeSlots, {{"qssj", "00:00"}, {"zzsj", "23:59"}, {"yhmc", "无"}, {"yhl", "0.8"}});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(timeSlots->ii_action, 0);
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_yhbz WHERE ctbm = '01' AND yhl = 0.8 AND "
                             "(yhmc IS NULL OR yhmc = '')")
                  .toInt(),
              1);
    closeWindow("w_cy_yhbz");

    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    openA2With(w, {"00003", "*2"});
    const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2' AND jzbz IN ('0', '6')");
    ASSERT_FALSE(cydh.isEmpty());
    Values line;
    ASSERT_EQ(
        session->sqlca.selectInto("SELECT xssl, zkje, zkl, bz FROM cy_cpxf WHERE cydh = ?", {cydh}, line), 0);
    EXPECT_TRUE(test::sameValue(line[0], "2"));
    EXPECT_TRUE(test::sameValue(line[1], "80")) << line[1].toString().toStdString();
    EXPECT_TRUE(test::sameValue(line[2], "0.8"));
    EXPECT_EQ(line[3].toString(), "优惠时段");
    EXPECT_EQ(amount("ysje", cydh), "80.00");
}

// Each layout 系统参数 > 结帐单 offers, chosen there while 结帐收银 is open, is shown there as chosen and is
// the layout of the next receipt, and names the service charge and a discount given at payment: the perm of
// 200.00 charged 10 % and the product of 31.50 不收 are 231.50 with 20.00 of 服务费, 251.50 due; printed with
// F6 as they stand, then paid 240.00 (300.00 handed over) at checkout.
struct OfferedLayout {
    const char* item;  // the caption of 结帐单类型
    const char* view;
};
void PrintTo(const OfferedLayout& l, std::ostream* os) { *os << l.view; }
class ReceiptOfEachLayout : public ServiceCharge, public ::testing::WithParamInterface<OfferedLayout> {
protected:
    /// The amount lines of a receipt as printed, caption and amount, from 消费合计 to the last amount.
    static QStringList amountLines(const test::Printed& p) {
        QStringList out;
        bool started = false;
        for (const ReportLine& l : p.lines) {
            QStringList cells;
            for (const ReportCell& c : l.cells)
                if (!c.text.trimmed().isEmpty()) cells << c.text.trimmed();
            const QString line = cells.join(u' ');
            if (line.startsWith(QStringLiteral("消费合计"))) started = true;
            if (!started || line.startsWith(QStringLiteral("收款金额"))) {
                if (started) break;
                continue;
            }
            out << line;
        }
        return out;
    }
};

TEST_P(ReceiptOfEachLayout, NamesTheServiceChargeAndTheDiscountAndFollowsTheSettings) {
    // The cashier opens on another layout than the one chosen.
    setting("XT_ZDLX", QString::fromLatin1(GetParam().view) == u"r_cy_jzd" ? "5" : "1");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    openA2With(w, {"00001", "00002"});
    const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2' AND jzbz IN ('0', '6')");
    ASSERT_FALSE(cydh.isEmpty());

    // Chosen in 系统参数 with 结帐收银 open.
    auto* settings = openFromMenu<w_mf_jbcs>("m_mf_s_b", "w_mf_jbcs");
    ASSERT_TRUE(settings);
    settings->ddlb("ddlb_zdlx")->setText(QString::fromUtf8(GetParam().item));
    ASSERT_EQ(settings->controlText("ddlb_zdlx"), QString::fromUtf8(GetParam().item));
    messages->clear();
    settings->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"系统参数已经保存完毕!!!"});
    processEvents();
    ASSERT_EQ(registry->window("w_mf_jbcs"), nullptr);
    // Opened again, the page shows the layout chosen.
    settings = openFromMenu<w_mf_jbcs>("m_mf_s_b", "w_mf_jbcs");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->controlText("ddlb_zdlx"), QString::fromUtf8(GetParam().item));
    closeWindow("w_mf_jbcs");

    const bool company = QString::fromLatin1(GetParam().view) == u"r_cy_jzd_mf" ||
                         QString::fromLatin1(GetParam().view) == u"r_cy_jzd_rm" ||
                         QString::fromLatin1(GetParam().view) == u"r_cy_jzd_mo";
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_f8_clicked(); });
    clickTile(w, "A2");
    ASSERT_TRUE(w->pressF(6));
    processEvents();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, QString::fromLatin1(GetParam().view));
    EXPECT_EQ(amountLines(printed[0]),
              QStringList({"消费合计: 231.50", "服务费: 20.00",
                           company ? QStringLiteral("实收款: 251.50") : QStringLiteral("应收合计: 251.50")}));

    answer("w_cy_hykh", QString());
    paymentInfo("1", "240");
    cash("300.00");
    clickTile(w, "A2");
    ASSERT_TRUE(w->pressF(7));
    processEvents();
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = ?", {cydh}), "8");
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].layout, QString::fromLatin1(GetParam().view));
    EXPECT_EQ(amountLines(printed[1]),
              QStringList({"消费合计: 231.50", "服务费: 20.00", "优惠金额: 11.50", "实收款: 240.00"}));
    EXPECT_EQ(printed[1].texts["t_skje1"] + u'|' + printed[1].texts["t_zhje1"], "300.00|60.00");
}

INSTANTIATE_TEST_SUITE_P(
    EveryOfferedLayout, ReceiptOfEachLayout,
    ::testing::Values(OfferedLayout{"一号格式", "r_cy_jzd"}, OfferedLayout{"二号格式", "r_cy_jzd_mf"},
                      OfferedLayout{"三号格式", "r_cy_jzd_mf"}, OfferedLayout{"四号格式", "r_cy_jzd_mo"},
                      OfferedLayout{"五号格式", "r_cy_jzd_rm"}, OfferedLayout{"六号格式", "r_cy_jzd_cz"},
                      OfferedLayout{"七号格式", "r_cy_jzd_mf"}, OfferedLayout{"八号格式", "r_cy_jzd_xc0"},
                      OfferedLayout{"零号格式", "r_cy_jzd_mf"}),
    [](const ::testing::TestParamInfo<OfferedLayout>& i) { return "item" + std::to_string(i.index + 1); });

}  // namespace
