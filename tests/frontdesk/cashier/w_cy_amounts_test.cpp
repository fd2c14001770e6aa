// The payment and print dialogs of the checkout, opened as the cashier opens them.
#include "base/bills/w_cy_amounts.h"

#include "base/bills/w_cy_dyzdxx.h"
#include "base/bills/w_cy_hyfkxx.h"
#include "base/bills/w_cy_jzfkxx.h"
#include "base/bills/w_cy_jzsk.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "support/dbfaults.h"
#include "sygl_window_fixture.h"

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

// The session's gs_find carries the request in and the answer out, so what a dialog answers
// overwrites what it was asked, and a test that opens a dialog twice has to pass its request
// again.
class PaymentDialogs : public test::SyglWindowTest {
protected:
    /// Opens the dialog with the request and runs `script` in it; the answer is left in gs_find.
    template <class W>
    void open(const char* cls, const str_data& request, std::function<void(W&)> script) {
        session->gs_find = request;
        // The script is registered before openWindow so that it is waiting when the dialog
        // appears. The cast is unchecked: cls and W must name the same class.
        whenOpened(QString::fromLatin1(cls), [script](Window& w) { script(static_cast<W&>(w)); });
        EXPECT_EQ(registry->openWindow(QString::fromLatin1(cls)), 1);
        processEvents();
    }
    // The arguments fill the fields by position, and their meaning depends on the dialog: scode is
    // an amount for w_cy_jzfkxx but the card number for w_cy_hyfkxx. Fields not listed, such as
    // sfind, keep their defaults.
    static str_data request(const char* scode, const char* sname, const char* svalue, const char* sfilter,
                            const char* wtitle) {
        str_data f;
        f.scode = QString::fromUtf8(scode);
        f.sname = QString::fromUtf8(sname);
        f.svalue = QString::fromUtf8(svalue);
        f.sfilter = QString::fromUtf8(sfilter);
        f.wtitle = QString::fromUtf8(wtitle);
        return f;
    }
};

TEST_F(PaymentDialogs, PaymentInformationRefusesAnAmountThatIsNoneAndAnswersTheKind) {
    str_data r = request("100.00", "0.10", "0.90", "90.00", "90.00");
    r.sfind = QStringLiteral("8001");
    open<w_cy_jzfkxx>("w_cy_jzfkxx", r, [](w_cy_jzfkxx& d) {
        EXPECT_EQ(d.sle_hyh->text(), "8001");
        EXPECT_EQ(d.sle_ssje->text(), "90.00");
        // No number, a negative one and an empty field are each refused. The dialog has to stay
        // open after each refusal, because the next round types into the same window.
        for (const char* bad : {"abc", "-1", ""}) {
            d.sle_ssje->setText(QString::fromLatin1(bad));
            d.choose(QStringLiteral("1"));
            EXPECT_FALSE(d.isClosed()) << bad;
        }
        // Blanks around the amount are dropped and it is answered with two decimals, so " 85.5 "
        // comes back as "85.50". F2 picks kind "2", where the loop tried "1".
        d.sle_ssje->setText(QStringLiteral(" 85.5 "));
        test::pressKey(vk::F2, 0, d.sle_ssje);
    });
    EXPECT_EQ(messages->texts(), QStringList(3, QStringLiteral("实收金额输入错误，请检查!!!")));
    // The amount due stays in sfilter, and wtitle returns the amount entered.
    EXPECT_EQ(session->gs_find.scode + u'|' + session->gs_find.sfilter + u'|' + session->gs_find.wtitle,
              "2|90.00|85.50");
    open<w_cy_jzfkxx>("w_cy_jzfkxx", r, [](w_cy_jzfkxx& d) { test::pressKey(vk::Escape, 0, d.sle_ssje); });
    EXPECT_EQ(session->gs_find.scode, "");
}

TEST_F(PaymentDialogs, MemberCardPaymentNeverChargesMoreThanTheAmountDue) {
    const str_data r = request("8001", "李四", "500.00", "120.00", "120.00");
    open<w_cy_hyfkxx>("w_cy_hyfkxx", r, [](w_cy_hyfkxx& d) {
        EXPECT_EQ(d.sle_kh->text(), "8001");
        // One hundredth above the 120.00 due is already too much.
        d.sle_ssje->setText(QStringLiteral("120.01"));
        d.cb_f8_clicked();
        // The amount is now acceptable, so the second refusal can only come from the empty card
        // number.
        d.sle_ssje->setText(QStringLiteral("100"));
        d.sle_kh->setText(QString());
        d.cb_f8_clicked();
        EXPECT_FALSE(d.isClosed());
        d.sle_kh->setText(QStringLiteral("8001"));
        test::pressKey(vk::Enter, 0, d.sle_kh);
    });
    EXPECT_EQ(messages->texts(),
              QStringList({"扣款金额不能大于应收金额120.00!!!", "刷卡卡号输入错误，请检查!!!"}));
    // A charge below the amount due is accepted: 120.00 was due and 100.00 is answered.
    EXPECT_EQ(session->gs_find.scode + u'|' + session->gs_find.sfilter + u'|' + session->gs_find.wtitle,
              "8001|120.00|100.00");
    open<w_cy_hyfkxx>("w_cy_hyfkxx", r, [](w_cy_hyfkxx& d) { d.cb_esc_clicked(); });
    EXPECT_EQ(session->gs_find.scode, "");
}

TEST_F(PaymentDialogs, ThePrintDialogAnswersPrintOrNothing) {
    const str_data r = request("100.00", "0.00", "0.85", "85.00", "");
    open<w_cy_dyzdxx>("w_cy_dyzdxx", r, [](w_cy_dyzdxx& d) {
        EXPECT_EQ(d.sle_ysje->text(), "85.00");
        // The key goes to the window itself, not to a field, so the shortcut must work whichever
        // control has the focus.
        test::pressKey(vk::F8, 0, &d);
    });
    EXPECT_EQ(session->gs_find.scode, "1");
    open<w_cy_dyzdxx>("w_cy_dyzdxx", r, [](w_cy_dyzdxx& d) { test::pressKey(vk::Escape, 0, &d); });
    EXPECT_EQ(session->gs_find.scode, "");
}

/// The payment window on bill B1 of room A1 with B2 merged into it (80.00 and 20.00 due).
class PaymentWindow : public PaymentDialogs {
protected:
    void SetUp() override {
        PaymentDialogs::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function. Without this check
        // the statements below would run on a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        // Both rows carry jzdh B1, which makes them one group. Their marks differ, '0' for the
        // main bill and '6' for the merged one, so a test can tell that both were settled.
        exec(
            "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz, ysje) VALUES ('B1', 'B1', '01', 'A1', '0', "
            "80), "
            "('B2', 'B1', '01', 'A2', '6', 20)");
        exec("INSERT INTO cy_hyzl (yzbm, kh, xm) VALUES ('8001', '8001', '李四')");
    }
    // Joins the marks of B1 and B2: "06" while the group is open, "88" once it is settled. It
    // reads committed data, so a pending settlement still shows as "06".
    QString states() {
        return text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'B1'") +
               text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'B2'");
    }
};

TEST_F(PaymentWindow, TakesTheCashSettlesTheGroupAndLeavesItForTheCheckoutToCommit) {
    // The request gives no amount, so the dialog has to add up the group itself: 80 + 20 = 100.00.
    open<w_cy_jzsk>("w_cy_jzsk", request("B1", "B1", "", "", ""), [](w_cy_jzsk& d) {
        EXPECT_EQ(d.sle_ysje->text(), "100.00") << "the group's amount due when none is given";
        d.sle_skje->clear();
        test::typeText(QStringLiteral("99"), d.sle_skje);
        // 99 does not cover the 100.00 due, so no change is shown.
        EXPECT_EQ(d.sle_zhje->text(), "");
        d.cb_f8_clicked();
        // The refusal leaves "99" in the field and these keys are appended to it; 999.5 - 100
        // gives the change of 899.50.
        test::typeText(QStringLiteral("9.5"), d.sle_skje);  // 999.5
        EXPECT_EQ(d.sle_zhje->text(), "899.50");
        // No member has card 9999. The cash is sufficient by now, so the card alone causes this
        // refusal.
        d.sle_hyh->setText(QStringLiteral("9999"));
        d.cb_f8_clicked();
        d.sle_hyh->setText(QStringLiteral("8001"));
        d.cb_f8_clicked();
    });
    EXPECT_EQ(messages->texts(), QStringList({"收款金额不足，请检查!!!", "会员卡号输入错误，请检查!!!"}));
    EXPECT_EQ(session->gs_find.scode + u'|' + session->gs_find.sfilter, "OK|8001");
    Transaction& tr = session->sqlca;
    ASSERT_TRUE(tr.inTransaction()) << "the settlement waits for the checkout's commit";
    EXPECT_EQ(states(), "06") << "other workstations see the bills open until then";
    ASSERT_EQ(tr.commit(), 0);
    EXPECT_EQ(states(), "88");
    // The merged bill receives the payment kind and the cashier's name too, not just the main
    // bill; the two values are compared as one joined string.
    EXPECT_EQ(text("SELECT jsfs FROM cy_ctxf WHERE cydh = 'B2'") +
                  text("SELECT skyxm FROM cy_ctxf WHERE cydh = 'B2'"),
              "现金王五");
    EXPECT_TRUE(test::sameValue(committedValue("SELECT skje FROM cy_symx"), "999.5"));
    EXPECT_TRUE(test::sameValue(committedValue("SELECT sjje FROM cy_symx"), "100"));
    EXPECT_TRUE(test::sameValue(committedValue("SELECT zhje FROM cy_symx"), "899.5"));
    EXPECT_EQ(text("SELECT zkhm FROM cy_symx"), "8001");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
}

TEST_F(PaymentWindow, AFailedStatementRollsBackAndKeepsTheWindowOpen) {
    // The database now refuses the room's change to VC, which is one statement of the settlement,
    // so the save fails after the dialog's own checks have passed.
    test::refuseRows(session->sqlca, "cy_bfmc", "zt00", "VC");
    bool stayed = false;
    open<w_cy_jzsk>("w_cy_jzsk", request("B1", "B1", "100.00", "", ""), [&](w_cy_jzsk& d) {
        // Nothing is typed first: the amount received is already sufficient when the dialog opens,
        // or the shortage message would appear instead of the failure.
        d.cb_f8_clicked();
        stayed = !d.isClosed();
        d.cb_esc_clicked();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("收款失败，帐单没有结帐!!!"));
    EXPECT_EQ(session->gs_find.scode, "");
    EXPECT_FALSE(session->sqlca.inTransaction());
    // The refused statement concerned only the room, yet the bills' marks and the cy_symx row must
    // be undone with it.
    EXPECT_EQ(states(), "06");
    EXPECT_EQ(count("SELECT count(*) FROM cy_symx"), 0);
}

}  // namespace
