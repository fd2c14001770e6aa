// The first sale of a new salon on a workstation of 1366x768, through the real dialogs: a bill opened on
// a room, an item entered, the bill card, a cash checkout with its receipt, and the bill's number as the
// card, the payment window, the receipt and the consumption detail show it. On both backends.
#include "base/bills/w_cy_jzfkxx.h"
#include "base/bills/w_cy_jzsk.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dataview_form.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "support/frame_shots.h"
#include "sygl_window_fixture.h"

#include <QProcess>
#include <QScrollBar>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

class FirstSale : public test::SyglWindowTest {
protected:
    void SetUp() override {
        SyglWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '洗发')");
        exec(
            "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe) VALUES "
            "('0100001', '01', '00001', '0101', '01', '洗发', 5, 30, 1, 1, 1)");
        setting("XT_ZDLX", "5");
        // The workstation's one printer is the receipt printer, a virtual one that keeps its jobs as files.
        Printers::setFixed(Printers::Fixed{{QStringLiteral("收据")}, QStringLiteral("收据"), db->dir()});
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        SyglWindowTest::TearDown();
    }

    /// Room A2 opened from its tile, no member card, and a wash entered and saved in the item dialog.
    void openA2WithAWash(w_mf_sygl* w) {
        messages->answer(1, "A2 号 房A2 需要登记使用吗？");
        answer("w_cy_hykh", QString());
        onDialog("w_mf_lbxf", [](Window& win) {
            auto& d = static_cast<w_mf_lbxf&>(win);
            d.sle_bm->setText(QStringLiteral("00001"));
            d.sle_bm_modified();
            d.cb_f8_clicked();
        });
        clickTile(w, "A2");
        processEvents();
    }
    /// What a field of the bill card shows.
    static QString shown(w_mf_sygl* w, const char* column) {
        auto* form = w->dw_9->findChild<DataViewForm*>();
        FieldEditor* ed = form ? form->editor(QString::fromLatin1(column)) : nullptr;
        return ed ? ed->text() : QStringLiteral("(no field)");
    }
    /// Every field of the bill card lies inside what the card shows, and nothing scrolls sideways.
    static ::testing::AssertionResult cardShowsWhole(w_mf_sygl* w) {
        auto* form = w->dw_9->findChild<DataViewForm*>();
        if (!form) return ::testing::AssertionFailure() << "no form";
        if (form->horizontalScrollBar()->isVisible())
            return ::testing::AssertionFailure() << "scrolls sideways";
        for (const QString& column : form->tabOrder()) {
            QWidget* field = form->editor(column)->widget();
            const QRect box(field->mapTo(form->viewport(), QPoint(0, 0)), field->size());
            if (box.right() > form->viewport()->width())
                return ::testing::AssertionFailure() << column.toStdString() << " cut at the right";
        }
        return ::testing::AssertionSuccess();
    }
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("(pdftotext failed)");
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

TEST_F(FirstSale, ACashSaleFromOpeningToTheConsumptionDetail) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));

    // The room is opened and a wash entered and saved in the item dialog.
    openA2WithAWash(w);
    const QString cydh = text("SELECT cydh FROM cy_ctxf WHERE th = 'A2'");
    ASSERT_EQ(cydh, "MF24050601020001");
    const QString number = QStringLiteral("0601020001");  // the bill card's form of it
    EXPECT_EQ(shown(w, "c_dh"), number);
    EXPECT_EQ(shown(w, "xfje"), "30.00");
    EXPECT_EQ(shown(w, "ysje"), "30.00");
    EXPECT_TRUE(cardShowsWhole(w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), QStringLiteral("first-sale-bill")));

    // Cash: "结帐付款" takes the 30.00 due, "收款" the 50.00 handed over, with 20.00 change.
    answer("w_cy_hykh", QString());
    onDialog("w_cy_jzfkxx", [](Window& win) { static_cast<w_cy_jzfkxx&>(win).choose(QStringLiteral("1")); });
    QStringList payment;
    onDialog("w_cy_jzsk", [&](Window& win) {
        auto& d = static_cast<w_cy_jzsk&>(win);
        d.sle_skje->clear();
        test::typeText(QStringLiteral("50"), d.sle_skje);
        payment = {d.sle_dh->text(), d.sle_ysje->text(), d.sle_skje->text(), d.sle_zhje->text()};
        d.cb_f8_clicked();
    });
    messages->answer(1, "需要打印结帐单吗？");
    ASSERT_TRUE(w->pressF(7));
    processEvents();
    EXPECT_EQ(payment, QStringList({number, "30.00", "50", "20.00"}));
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = ?", {cydh}), "8");
    EXPECT_EQ(messages->texts().size(), 2) << messages->texts().join(u'\n').toStdString();

    // The receipt came out of the receipt printer, with the same number.
    const QString receipt = pdfText(db->dir() + QStringLiteral("/收据-1.pdf"));
    EXPECT_TRUE(receipt.contains("单号:" + number)) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("消费合计: 30.00"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("收款金额: 50.00"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("找 零: 20.00"))) << receipt.toStdString();

    // After the checkout the card shows the settled bill's stored totals.
    EXPECT_EQ(shown(w, "c_dh"), number);
    EXPECT_EQ(shown(w, "xfje"), "30.00");
    EXPECT_EQ(shown(w, "ysje"), "30.00");
    EXPECT_EQ(shown(w, "jzbz"), "已结帐");
    EXPECT_TRUE(cardShowsWhole(w));
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), QStringLiteral("first-sale-settled")));

    // The consumption detail lists the sale under the same number.
    auto* detail = openFromMenu<w_rmf_cpxf>("m_mf_r_5", "w_rmf_cpxf");
    ASSERT_TRUE(detail);
    detail->cb_f1_clicked();
    ASSERT_EQ(detail->dw_1->rowCount(), 1);
    const QString page = detail->dw_1->document()->pageText(0);
    EXPECT_TRUE(page.contains(number)) << page.toStdString();
    EXPECT_FALSE(page.contains(cydh)) << page.toStdString();
}

// On a workstation without a printer the receipt is offered as a PDF file named by the number the bill
// card and the receipt show.
TEST_F(FirstSale, AReceiptSavedAsPdfIsNamedByTheNumberTheScreensShow) {
    Printers::setFixed(Printers::Fixed{{}, QString(), QString()});
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    openA2WithAWash(w);
    ASSERT_EQ(text("SELECT cydh FROM cy_ctxf WHERE th = 'A2'"), "MF24050601020001");

    answer("w_cy_hykh", QString());
    onDialog("w_cy_jzfkxx", [](Window& win) { static_cast<w_cy_jzfkxx&>(win).choose(QStringLiteral("1")); });
    onDialog("w_cy_jzsk", [](Window& win) { static_cast<w_cy_jzsk&>(win).cb_f8_clicked(); });
    messages->answer(1, "需要打印结帐单吗？");
    messages->answer(1, "本机没有打印机，结帐单没有打印!!!");
    const QString pdf = db->dir() + QStringLiteral("/receipt.pdf");
    files->answer(pdf);
    ASSERT_TRUE(w->pressF(7));
    processEvents();
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].start, "结帐单_0601020001.pdf");
    EXPECT_TRUE(pdfText(pdf).contains("单号:0601020001")) << pdfText(pdf).toStdString();
}

}  // namespace
