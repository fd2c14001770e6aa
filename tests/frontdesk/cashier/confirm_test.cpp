// The confirm action of the cashier: printing a position's bill (F6) and checking it out (F7) in cash, by
// stored-value card and by count card, through the real dialogs, on both backends.
#include "frontdesk/cashier/confirm.h"

#include "base/accounts/password.h"
#include "base/bills/bill_settlement.h"
#include "base/bills/w_cy_dyzdxx.h"
#include "base/bills/w_cy_hyfkxx.h"
#include "base/bills/w_cy_jzfkxx.h"
#include "base/bills/w_cy_jzsk.h"
#include "confirm_fixture.h"
#include "frontdesk/cashier/bill_rules.h"
#include "frontdesk/cashier/receipt.h"
#include "frontdesk/cashier/w_mf_hyxf.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/singlelineedit.h"
#include "support/dbfaults.h"
#include "support/missinglib.h"
#include "sygl_window_fixture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMap>
#include <QProcess>
#include <cctype>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

using test::Confirm;
using test::Printed;

TEST_F(Confirm, CashCheckoutKeepsTheAmountDueAndGivesTheRestBackAsChange) {
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    cash("120.00");
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(infoRequest, QStringList({"100.00", "100.00", "100.00", ""}));
    EXPECT_EQ(cashRequest, QStringList({"BA1", "100.00", ""}));
    EXPECT_EQ(changeShown, "20.00");
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "100"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx WHERE cydh = 'BA1'", "100"));
    EXPECT_TRUE(equal("SELECT skje FROM cy_symx", "120"));
    EXPECT_TRUE(equal("SELECT sjje FROM cy_symx", "100"));
    EXPECT_TRUE(equal("SELECT zhje FROM cy_symx", "20"));
    EXPECT_EQ(text("SELECT fsbh FROM cy_symx"), "01");
    EXPECT_EQ(text("SELECT jsfs FROM cy_ctxf") + text("SELECT jzrq FROM cy_ctxf") +
                  text("SELECT skjh FROM cy_ctxf"),
              "现金2024050602");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
    EXPECT_EQ(text("SELECT dbbz FROM cy_fwyk"), "闲");
    // The receipt went to the receipt printer once, without a question (XT_DYSJ unset).
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].printer, "收据");
    EXPECT_EQ(printed[0].copies, 1);
    EXPECT_EQ(printed[0].layout, "r_cy_jzd_rm");
    EXPECT_EQ(printed[0].texts["t_xfje"] + u'|' + printed[0].texts["t_xfje1"], "消费合计:|100.00");
    EXPECT_EQ(printed[0].texts["t_yhje"] + u'|' + printed[0].texts["t_yhje1"], "  实收款:|100.00");
    EXPECT_EQ(printed[0].texts["t_gs"], "丽人发廊");
    EXPECT_EQ(printed[0].texts["t_skje"] + u'|' + printed[0].texts["t_skje1"], "收款金额:|120.00");
    EXPECT_EQ(printed[0].texts["t_zhje"] + u'|' + printed[0].texts["t_zhje1"], "找    零:|20.00");
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(idle(w));
}

// A checkout given up in the payment window leaves the bill open and shown on the card 客单详细情况: F7,
// pressed as the cashier does, takes that bill again, and only a settled bill leaves F7 asking for a
// position.
TEST_F(Confirm, F7AfterACancelledCheckoutTakesTheBillTheCardShowsAgain) {
    answer("w_cy_hykh", QString());
    paymentInfo(QString());
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(billStates(), QStringList({"BA1:0"}));
    auto shown = [w] {
        return w->dw_9->display()->text(1, "cydh") + u'|' + w->dw_9->display()->text(1, "jzbz");
    };
    EXPECT_EQ(shown(), "BA1|未结帐");

    messages->clear();
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    cash("100.00");
    test::activate(w);
    test::pressKey(vk::F7, 0, w);
    processEvents();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(infoRequest.value(0), "100.00");
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    EXPECT_EQ(shown(), "BA1|已结帐");
    EXPECT_TRUE(idle(w));

    test::pressKey(vk::F7, 0, w);
    processEvents();
    EXPECT_EQ(messages->texts(), QStringList({"请先选择需要结帐的卡位!!!"}));
}

// The cash handed over is typed in "收款", which gives the change: "结帐付款" refuses it as 实收金额, naming
// where it belongs, and the bill stays a sale of what it owes.
TEST_F(Confirm, AnAmountReceivedAboveTheAmountDueIsRefusedNamingThePaymentWindow) {
    answer("w_cy_hykh", QString());
    QStringList refusals;
    onDialog("w_cy_jzfkxx", [&](Window& win) {
        auto& d = static_cast<w_cy_jzfkxx&>(win);
        d.sle_ssje->setText("500");
        d.choose("1");
        EXPECT_FALSE(d.isClosed()) << "the amount is typed again";
        refusals = messages->texts();
        d.sle_ssje->setText("100");
        d.choose("1");
    });
    cash("500");
    ASSERT_TRUE(press(7));
    EXPECT_EQ(refusals, QStringList({"实收金额不能大于应收金额100.00!!!\n"
                                     "顾客交来的现金请在[收款]的收款金额中输入，由它算出找零。"}));
    EXPECT_EQ(changeShown, "400.00");
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    EXPECT_TRUE(equal("SELECT xfje FROM cy_ctxf", "100"));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "100"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "100"));
    EXPECT_TRUE(equal("SELECT skje FROM cy_symx", "500"));
    EXPECT_TRUE(equal("SELECT zhje FROM cy_symx", "400"));
    EXPECT_TRUE(equal("SELECT SUM(zkje) FROM cy_cpxf", "100"));
}

// A refusal shown as a real box takes the focus while it is up; once it is closed the focus is back in
// "结帐付款", so Esc cancels the payment as 取消_Esc does and nothing is settled.
TEST_F(Confirm, AfterARefusalBoxEscCancelsThePaymentWindow) {
    answer("w_cy_hykh", QString());
    QStringList shown;
    onDialog("w_cy_jzfkxx", [&](Window& win) {
        auto& d = static_cast<w_cy_jzfkxx&>(win);
        test::activate(&d);
        d.sle_ssje->setText("500");
        d.sle_ssje->setFocus();
        processEvents();
        {
            test::OnScreenMessages boxes;
            test::pressKey(vk::F1);
            processEvents();
            shown = boxes.texts;
        }
        processEvents();
        EXPECT_FALSE(d.isClosed()) << "the amount is typed again";
        EXPECT_EQ(QApplication::focusWidget(), d.sle_ssje);
        test::pressKey(vk::Escape);
        processEvents();
        EXPECT_TRUE(d.isClosed()) << "Esc cancels";
        if (!d.isClosed()) d.cb_esc_clicked();
    });
    ASSERT_TRUE(press(7));
    EXPECT_EQ(shown, QStringList({"实收金额不能大于应收金额100.00!!!\n"
                                  "顾客交来的现金请在[收款]的收款金额中输入，由它算出找零。"}));
    EXPECT_EQ(billStates(), QStringList({"BA1:0"})) << "nothing settled";
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "100"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM cy_symx").toInt(), 0);
}

// A room's minimum charge puts the amount due above the consumption; a bill paid down to exactly its
// consumption keeps its amount due and holds what it was paid as its actual amount, in cash and by card,
// and the card is charged no more than it.
class PaidDownToTheConsumption : public Confirm, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaidDownToTheConsumption, TheBillHoldsWhatWasPaid) {
    const bool card = QString::fromLatin1(GetParam()) == u"stored value";
    exec("UPDATE cy_ctxf SET hyh = '8001', zdxf = 150, ysje = 150");
    if (card) {
        paymentInfo("2");
        cardPayment("100");
    } else {
        paymentInfo("1", "100");
        cash("100", "8001");
    }
    ASSERT_TRUE(press(7));
    EXPECT_EQ(infoRequest.mid(0, 2), QStringList({"100.00", "150.00"}));
    EXPECT_EQ(billStates(), QStringList({card ? "BA1:7" : "BA1:8"}));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "150")) << "the amount due stays";
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf", "100"));
    EXPECT_TRUE(equal("SELECT yhje FROM cy_ctxf", "0")) << "nothing off the consumption";
    EXPECT_TRUE(equal("SELECT SUM(zkje) FROM cy_cpxf", "100"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "100"));
    EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", "100"));
    EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", card ? "100" : "0"));
}

INSTANTIATE_TEST_SUITE_P(CashOrCard, PaidDownToTheConsumption, ::testing::Values("cash", "stored value"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[0] == 'c' ? "cash" : "storedvalue");
                         });

// An amount below the amount due is a discount the operator may give: the built-in accounts any, an
// account flagged 打折 (or any while 收银员打折 is allowed) down to its 折扣率 of the consumption; any other
// is refused, saying why. The least amount is never above the amount due: a bill its prices already took
// to the bound or below (a member's price, a time slot) takes no further discount from that operator, in
// 结帐付款's 实收金额 and in 会员卡付款's 扣款金额 alike.
TEST_F(Confirm, ADiscountIsTakenWithinTheOperatorsRightOnly) {
    const struct {
        const char* code;
        const char* zkbz;
        const char* zkl;    // nullptr: none
        const char* skydz;  // 收银员打折
        const char* bill;   // "" 100.00 due of 100.00; "member" and "slot" 160.00 due of 200.00
        const char* kind;   // "1" 实收金额 in 结帐付款, "2" 扣款金额 in 会员卡付款
        const char* typed;
        const char* refusal;  // "" taken
    } cases[] = {
        {"0031", "0", nullptr, "0", "", "1", "85", "您没有打折的权限，实收金额不能小于应收金额100.00!!!"},
        {"0032", "0", nullptr, "1", "", "1", "85", ""},
        {"0033", "1", "90", "0", "", "1", "85", "您的折扣权限为消费金额的90%，实收金额不能小于90.00!!!"},
        {"0033", "1", "90", "0", "", "1", "90", ""},
        {"0034", "1", "0.80", "0", "", "1", "80", ""},
        {"0035", "1", nullptr, "0", "", "1", "10", ""},
        {"0036", "0", "50", "0", "", "1", "99.99", "您没有打折的权限，实收金额不能小于应收金额100.00!!!"},
        {"0037", "1", "85", "0", "member", "1", "150",
         "您的折扣权限为消费金额的85%，本单的应收金额已在此之内，不能再打折，实收金额不能小于应收金额160.00!!"
         "!"},
        {"0037", "1", "85", "0", "member", "1", "170",
         "实收金额不能大于应收金额160.00!!!\n顾客交来的现金请在[收款]的收款金额中输入，由它算出找零。"},
        {"0037", "1", "85", "0", "member", "1", "160", ""},
        {"0037", "1", "85", "0", "slot", "1", "159.99",
         "您的折扣权限为消费金额的85%，本单的应收金额已在此之内，不能再打折，实收金额不能小于应收金额160.00!!"
         "!"},
        {"0034", "1", "0.80", "0", "slot", "1", "150",
         "您的折扣权限为消费金额的80%，本单的应收金额已在此之内，不能再打折，实收金额不能小于应收金额160.00!!"
         "!"},
        {"0038", "1", "75", "0", "member", "1", "140",
         "您的折扣权限为消费金额的75%，实收金额不能小于150.00!!!"},
        {"0038", "1", "75", "0", "slot", "1", "150", ""},
        {"0031", "0", nullptr, "0", "slot", "1", "150",
         "您没有打折的权限，实收金额不能小于应收金额160.00!!!"},
        {"0037", "1", "85", "0", "member", "2", "150",
         "您的折扣权限为消费金额的85%，本单的应收金额已在此之内，不能再打折，扣款金额不能小于应收金额160.00!!"
         "!"},
        {"0038", "1", "75", "0", "member", "2", "140",
         "您的折扣权限为消费金额的75%，扣款金额不能小于150.00!!!"},
    };
    ASSERT_TRUE(openCashier());
    for (const auto& c : cases) {
        const QString bill = QString::fromLatin1(c.bill);
        SCOPED_TRACE(std::string(c.code) + " " + c.bill + " " + c.kind + " " + c.typed);
        if (value("SELECT yhbh FROM xt_yhzl WHERE yhbh = ?", {c.code}).isNull())
            addOperator(c.code, QStringLiteral("05"));
        exec("UPDATE xt_yhzl SET zkbz = ?, zkl = ? WHERE yhbh = ?",
             {c.zkbz, c.zkl ? Value(Decimal::fromString(c.zkl)) : Value(), c.code});
        setting("XT_SKYDZ", c.skydz);
        // The wash of 120.00 and the dye of 80.00: a member pays 100.00 and 60.00 by the member prices the
        // checkout prices the bill at; a time slot of 80 % left the walk-in's lines at 96.00 and 64.00.
        const bool dear = !bill.isEmpty();
        exec("UPDATE cy_cpxf SET xsdj = ?, xsje = ?, xsdj1 = ?, zkje = ? WHERE xh = '001'",
             {dear ? 120 : 60, dear ? 120 : 60, dear ? 100 : 60,
              bill == u"slot" ? 96
              : dear          ? 100
                              : 60});
        exec("UPDATE cy_cpxf SET xsdj = ?, xsje = ?, xsdj1 = ?, zkje = ? WHERE xh = '002'",
             {dear ? 80 : 40, dear ? 80 : 40, dear ? 60 : 40,
              bill == u"slot" ? 64
              : dear          ? 60
                              : 40});
        exec("UPDATE cy_ctxf SET hyh = ?, xfje = ?, ysje = ?",
             {bill == u"member" ? Value(QStringLiteral("8001")) : Value(), dear ? 200 : 100,
              dear ? 160 : 100});
        ASSERT_NO_FATAL_FAILURE(logIn(c.code, QStringLiteral("pw-") + c.code));
        messages->clear();
        if (bill != u"member") answer("w_cy_hykh", QString());
        bool taken = false;
        QString offered;
        const auto tryAmount = [&](auto& d, auto confirm) {
            offered = d.sle_ysje->text();
            d.sle_ssje->setText(QString::fromLatin1(c.typed));
            confirm(d);
            taken = d.isClosed();
            if (!taken) d.cb_esc_clicked();
        };
        if (c.kind[0] == '1') {
            onDialog("w_cy_jzfkxx", [&](Window& win) {
                tryAmount(static_cast<w_cy_jzfkxx&>(win), [](w_cy_jzfkxx& d) { d.choose("1"); });
            });
            if (*c.refusal == 0) cash(QString());  // taken: the cashier then leaves the payment window
        } else {
            paymentInfo("2");
            onDialog("w_cy_hyfkxx", [&](Window& win) {
                tryAmount(static_cast<w_cy_hyfkxx&>(win), [](w_cy_hyfkxx& d) { d.cb_f8_clicked(); });
            });
        }
        ASSERT_TRUE(press(7));
        EXPECT_EQ(offered, dear ? "160.00" : "100.00") << "the amount due as priced";
        EXPECT_EQ(taken, !*c.refusal);
        QStringList said;
        if (*c.refusal) said << QString::fromUtf8(c.refusal);
        if (c.kind[0] == '2') said << QStringLiteral("已经取消了会员卡结帐的操作!!!");
        EXPECT_EQ(messages->texts(), said);
        EXPECT_EQ(billStates(), QStringList({"BA1:0"})) << "nothing settled";
    }
}

TEST_F(Confirm, ALowerAmountReceivedIsSpreadAsDiscountAndCreditedToTheCardTyped) {
    setting("XT_DYSJ", "1");
    answer("w_cy_hykh", QString());
    paymentInfo("1", "85.00");
    cash("85.00", "8001");
    messages->answer(2, "需要打印结帐单吗？");
    ASSERT_TRUE(press(7));
    EXPECT_TRUE(equal("SELECT SUM(ysje) FROM cy_ctxf", "100")) << "the amount due stays";
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf", "85")) << "the bill's actual amount is what was paid";
    EXPECT_TRUE(equal("SELECT yhje FROM cy_ctxf", "15"));
    EXPECT_TRUE(equal("SELECT zkje FROM cy_cpxf WHERE xh = '001'", "51"));
    EXPECT_TRUE(equal("SELECT zkje FROM cy_cpxf WHERE xh = '002'", "34"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "85"));
    EXPECT_EQ(text("SELECT zkhm FROM cy_symx"), "8001");
    // The member's consumption and points grow; the stored balance stays.
    EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", "85"));
    EXPECT_TRUE(equal("SELECT sycs FROM cy_hyzl", "8"));
    EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "0"));
    EXPECT_TRUE(printed.isEmpty()) << "the cashier answered No";
}

TEST_F(Confirm, StoredValueCheckoutWithEnoughOrExactBalance) {
    for (const char* loaded : {"500", "100"}) {
        SCOPED_TRACE(loaded);
        exec("UPDATE cy_hyzl SET czje = ?, ksye = 0", {Decimal::fromString(QString::fromLatin1(loaded))});
        exec("UPDATE cy_ctxf SET jzbz = '0', hyh = '8001'");
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        ASSERT_NE(session->sqlca.execute("DELETE FROM cy_symx"), -1);
        ASSERT_EQ(session->sqlca.commit(), 0);
        messages->clear();
        printed.clear();
        paymentInfo("2");
        cardPayment();
        w_mf_sygl* w = press(7);
        ASSERT_TRUE(w);
        EXPECT_EQ(infoRequest.value(3), "8001");
        // The card came with the bill: its member's name and balance are offered all the same.
        EXPECT_EQ(cardRequest, QStringList({"8001", "100.00", "100.00", "李四",
                                            QString::fromLatin1(loaded) + ".00", "8001"}));
        const QString after = QString::fromLatin1(loaded) == u"500" ? "400.00" : "0.00";
        const QString note =
            QStringLiteral("原有余额:%1.00, 本次消费:100.00, 当前余额:%2").arg(loaded, after);
        EXPECT_EQ(messages->texts(), QStringList({"8001号会员卡结帐成功!!!\r\n  \r\n" + note}));
        EXPECT_EQ(billStates(), QStringList({"BA1:7"}));
        EXPECT_EQ(text("SELECT bz FROM cy_ctxf"), note);
        EXPECT_EQ(text("SELECT jsfs FROM cy_ctxf") + text("SELECT skyxm FROM cy_ctxf"), "会员卡王五");
        EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "100"));
        EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "100"));
        EXPECT_EQ(text("SELECT zkhm FROM cy_symx"), "8001");
        EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].texts["t_hyxx"], "会员卡号:8001");
        EXPECT_EQ(printed[0].texts["t_bz1"], "余额:" + after + "  积分:10");
        closeWindow("w_mf_sygl");
        exec("UPDATE cy_hyzl SET sycs = 0, ljxf = 0");
    }
}

TEST_F(Confirm, OneCentShortGoesToThePaymentWindowAndLeavesTheBalance) {
    exec("UPDATE cy_hyzl SET czje = 99.99");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    paymentInfo("2");
    cardPayment();
    cash("100.00", "8001");
    ASSERT_TRUE(press(7));
    // The window offered the balance the message names; the closing word says how the bill was paid.
    EXPECT_EQ(cardRequest.value(4), "99.99");
    EXPECT_EQ(messages->texts(), QStringList({"卡上余额只有99.99，不足100.00，请用现金结帐!!!",
                                              "8001号会员卡余额不足，本单已用现金结帐成功!!!\r\n  \r\n"
                                              "消费和积分已记入8001号会员卡"}));
    EXPECT_EQ(cashRequest, QStringList({"BA1", "100.00", "8001"}));
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    EXPECT_EQ(text("SELECT fsbh FROM cy_symx"), "01");
    EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "0"));
    EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", "100"));
    EXPECT_TRUE(equal("SELECT sycs FROM cy_hyzl", "10"));
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(Confirm, ACancelledOrRefusedCardPaymentWritesNothing) {
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    const QStringList before = snapshot();
    const struct {
        const char* case_;
        const char* message;
    } cases[] = {{"cancel", "已经取消了会员卡结帐的操作!!!"},
                 {"other card", "刷卡卡号不是本帐单的会员卡号，不能结帐!!!"},
                 {"short, cash cancelled", "卡上余额只有0.00，不足90.00，请用现金结帐!!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        const QString name = QString::fromLatin1(c.case_);
        messages->clear();
        paymentInfo("2", "90.00");  // the lowered amount would be spread only with a settlement
        if (name == u"cancel") cardPayment(QString(), QString(), true);
        if (name == u"other card") cardPayment(QString(), "8002");
        if (name.startsWith(u"short")) {
            exec("UPDATE cy_hyzl SET czje = 0");
            cardPayment();
            cash(QString());
        }
        w_mf_sygl* w = press(7);
        ASSERT_TRUE(w);
        EXPECT_EQ(messages->texts(), QStringList({QString::fromUtf8(c.message)}));
        exec("UPDATE cy_hyzl SET czje = 500");
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_TRUE(idle(w));
        closeWindow("w_mf_sygl");
    }
}

TEST_F(Confirm, AnAmountChargedBelowTheAmountDueIsTheDiscount) {
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    paymentInfo("2");
    cardPayment("80.00");
    ASSERT_TRUE(press(7));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "100")) << "the amount due stays";
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf", "80")) << "the bill's actual amount is what was charged";
    EXPECT_TRUE(equal("SELECT yhje FROM cy_ctxf", "20"));
    EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "80"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].texts["t_yhje"] + u'|' + printed[0].texts["t_yhje1"], "优惠金额:|20.00");
    EXPECT_EQ(printed[0].texts["t_ysje"] + u'|' + printed[0].texts["t_ysje1"], "  实收款:|80.00");
}

// What "会员卡付款" takes as the amount charged: never more than the amount due, less only as a discount
// within the operator's right on the consumption, also after "结帐付款" took a discount already. A charge
// taken is what the bills hold as paid (amount due and actual amount), what their lines add up to and what
// the card and its ledger row are charged, beside the amount due the bills keep; a card that does not cover
// it sends the lowered amount to "收款".
// A refused charge is typed again; the cashier here gives up, and nothing is written.
struct CardCharge {
    const char* case_;
    const char* op;        // the operator: a built-in account, or one made with zkbz and zkl
    const char* zkbz;      // 打折
    const char* zkl;       // 折扣率; nullptr: none
    const char* received;  // typed in 结帐付款; "" as offered
    const char* charged;   // typed in 会员卡付款
    const char* refusal;   // "" taken
    const char* loaded;    // the card's stored value
};
void PrintTo(const CardCharge& c, std::ostream* os) { *os << c.case_; }
class CardChargeRight : public Confirm, public ::testing::WithParamInterface<CardCharge> {};

TEST_P(CardChargeRight, TheCardIsChargedWhatTheBillsHoldAsPaid) {
    const CardCharge& c = GetParam();
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    exec("UPDATE cy_hyzl SET czje = ?", {Decimal::fromString(QString::fromLatin1(c.loaded))});
    ASSERT_TRUE(openCashier());
    const QString op = QString::fromLatin1(c.op);
    if (op != u"sa") {
        addOperator(op, QStringLiteral("05"));
        exec("UPDATE xt_yhzl SET zkbz = ?, zkl = ? WHERE yhbh = ?",
             {c.zkbz, c.zkl ? Value(Decimal::fromString(c.zkl)) : Value(), op});
        ASSERT_NO_FATAL_FAILURE(logIn(op, QStringLiteral("pw-") + op));
    }
    const bool taken = !*c.refusal;
    const QStringList before = snapshot();
    paymentInfo("2", QString::fromLatin1(c.received));
    QString refusal;
    onDialog("w_cy_hyfkxx", [&](Window& win) {
        auto& d = static_cast<w_cy_hyfkxx&>(win);
        cardRequest = {d.sle_xfje->text(), d.sle_ysje->text()};
        d.sle_ssje->setText(QString::fromLatin1(c.charged));
        d.cb_f8_clicked();
        if (d.isClosed()) return;
        refusal = messages->texts().value(0);
        EXPECT_EQ(d.sle_ssje->text(), QString::fromLatin1(c.charged)) << "kept to be typed again";
        d.cb_esc_clicked();
    });
    const bool shortBalance = taken && Decimal::fromString(QString::fromLatin1(c.loaded)) <
                                           Decimal::fromString(QString::fromLatin1(c.charged));
    if (shortBalance) cash(QString::fromLatin1(c.charged), "8001");
    ASSERT_TRUE(press(7));
    const QString due = *c.received ? QString::fromLatin1(c.received) + ".00" : QStringLiteral("100.00");
    EXPECT_EQ(cardRequest, QStringList({"100.00", due})) << "the consumption the right is counted on";
    EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
    if (!taken) {
        EXPECT_EQ(messages->texts(), QStringList({refusal, "已经取消了会员卡结帐的操作!!!"}));
        EXPECT_EQ(snapshot(), before);
        return;
    }
    const QString charged = QString::fromLatin1(c.charged);
    EXPECT_EQ(billStates(), QStringList({shortBalance ? "BA1:8" : "BA1:7"}));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", "100")) << "the amount due stays";
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf", c.charged)) << "the bill holds what was paid";
    EXPECT_TRUE(equal("SELECT SUM(zkje) FROM cy_cpxf", c.charged));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", c.charged));
    EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", c.charged));
    if (shortBalance) {
        EXPECT_EQ(cashRequest.value(1), "100.00") << "the amount due";
        EXPECT_EQ(cashToPay, charged + ".00") << "what is paid, under its own name";
        EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "0")) << "the balance is not touched";
        EXPECT_EQ(messages->texts().value(0), QStringLiteral("卡上余额只有%1.00，不足%2.00，请用现金结帐!!!")
                                                  .arg(QString::fromLatin1(c.loaded), charged));
    } else {
        EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", c.charged));
        EXPECT_TRUE(equal("SELECT skje FROM cy_symx", c.charged));
        EXPECT_TRUE(messages->texts().value(0).contains(QStringLiteral("本次消费:%1.00").arg(charged)))
            << messages->texts().join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachRight, CardChargeRight,
    ::testing::Values(CardCharge{"above the amount due", "sa", "", nullptr, "", "100.01",
                                 "扣款金额不能大于应收金额100.00!!!", "500"},
                      CardCharge{"built-in account", "sa", "", nullptr, "", "10", "", "500"},
                      CardCharge{"no right", "0041", "0", "50", "", "99.99",
                                 "您没有打折的权限，扣款金额不能小于应收金额100.00!!!", "500"},
                      CardCharge{"no bound", "0042", "1", nullptr, "", "20", "", "500"},
                      CardCharge{"within the rate", "0043", "1", "90", "", "90", "", "500"},
                      CardCharge{"beyond the rate", "0043", "1", "90", "", "89.99",
                                 "您的折扣权限为消费金额的90%，扣款金额不能小于90.00!!!", "500"},
                      CardCharge{"after a discount at payment", "0043", "1", "90", "95", "92", "", "500"},
                      CardCharge{"beyond the rate after a discount", "0043", "1", "0.9", "95", "88",
                                 "您的折扣权限为消费金额的90%，扣款金额不能小于90.00!!!", "500"},
                      CardCharge{"above a discount at payment", "0043", "1", "90", "95", "96",
                                 "扣款金额不能大于应收金额95.00!!!", "500"},
                      CardCharge{"short balance", "0043", "1", "80", "", "80", "", "50"}),
    [](const ::testing::TestParamInfo<CardCharge>& i) {
        std::string name;
        for (const char* p = i.param.case_; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(Confirm, ACardGivenAtCheckoutNeedsItsPasswordThreeWrongTriesEndTheCheckout) {
    answer("w_cy_hykh", "8001");
    password("1111");
    password("2222");
    password("3333");
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages->texts(), QStringList({"密码错误，请重新输入!!!", "密码错误，请重新输入!!!",
                                              "密码错误，不能用此会员卡结帐!!!"}));
    EXPECT_TRUE(idle(w)) << "nothing stays pending for F8 to retry";
    EXPECT_FALSE(w->pressF(8));
    EXPECT_EQ(text("SELECT hyh FROM cy_ctxf"), "");

    // The right password on the second try: the member is written into the bill with the settlement.
    messages->clear();
    answer("w_cy_hykh", "8001");
    password("9999");
    password("1234");
    paymentInfo("2");
    cardPayment();
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(7));
    EXPECT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(
        text("SELECT hyh FROM cy_ctxf") + text("SELECT gkxm FROM cy_ctxf") + text("SELECT tdh FROM cy_ctxf"),
        "8001李四");
    EXPECT_EQ(billStates(), QStringList({"BA1:7"}));
}

/// A statement failure injected at each step of a stored-value checkout: the cashier is told, no ledger
/// row is left, the bill stays open and nothing else changed.
class ConfirmFailure : public Confirm, public ::testing::WithParamInterface<const char*> {
protected:
    /// Makes the database refuse rows of `table` whose number `column` is `value` (SQLite compares a
    /// number with a text literal as unequal, so the number is written as one).
    void refuseAmount(const char* table, const char* column, int value) {
        Transaction& tr = session->sqlca;
        const QString t = QString::fromLatin1(table), c = QString::fromLatin1(column);
        if (test::backend() == Backend::SQLite) {
            for (const char* event : {"INSERT", "UPDATE"})
                ASSERT_EQ(tr.execute(QStringLiteral(
                                         "CREATE TRIGGER refuse_amount_%2 BEFORE %2 ON %1 WHEN NEW.%3 = %4 "
                                         "BEGIN SELECT RAISE(ABORT, 'row refused'); END")
                                         .arg(t, QLatin1String(event), c)
                                         .arg(value)),
                          0);
        } else {
            ASSERT_EQ(
                tr.execute(
                    QStringLiteral("CREATE FUNCTION refuse_amount() RETURNS trigger AS $$ BEGIN IF NEW.%1 = "
                                   "%2 THEN RAISE EXCEPTION 'row refused'; END IF; RETURN NEW; END $$ "
                                   "LANGUAGE plpgsql")
                        .arg(c)
                        .arg(value)),
                0);
            ASSERT_EQ(
                tr.execute(
                    QStringLiteral("CREATE TRIGGER refuse_amount BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                                   "EXECUTE FUNCTION refuse_amount()")
                        .arg(t)),
                0);
        }
        ASSERT_EQ(tr.commit(), 0);
    }
};

TEST_P(ConfirmFailure, LeavesNoLedgerRowAndTheBillOpen) {
    setting("XT_SPKC", "1");
    exec("INSERT INTO kc_spzl (spbm, spxh, spmc, kcsl) VALUES ('G1', '0100002', '染发剂', 10)");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    const QString step = QString::fromLatin1(GetParam());
    Transaction& tr = session->sqlca;
    if (step == u"lines")
        refuseAmount("cy_cpxf", "zkje", 36);
    else if (step == u"header")
        refuseAmount("cy_ctxf", "yhje", 10);
    else if (step == u"payment")
        test::refuseRows(tr, "cy_symx", "zkhm", "8001");
    else if (step == u"bills")
        test::refuseRows(tr, "cy_ctxf", "jzbz", "7");
    else if (step == u"member")
        test::refuseRows(tr, "cy_hyzl", "czrq", "20240506");
    else if (step == u"room")
        test::refuseRows(tr, "cy_bfmc", "zt00", "VC");
    else if (step == u"staff")
        test::refuseRows(tr, "cy_fwyk", "dbbz", "闲");
    else if (step == u"stock")
        test::refuseRows(tr, "kc_spzl", "spbm", "G1");
    else if (step == u"commit")
        test::refuseCommits(tr, "cy_symx");
    const QStringList before = snapshot();
    paymentInfo("2", "90.00");
    cardPayment();
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("结帐失败!!!"))
        << messages->texts().first().toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(idle(w));
    if (step == u"commit") test::openCommits(tr);
}

INSTANTIATE_TEST_SUITE_P(EachStep, ConfirmFailure,
                         ::testing::Values("lines", "header", "payment", "bills", "member", "room", "staff",
                                           "stock", "commit"));

/// Member 8001 holds four count-card items, two for each item of the bill.
class CountCardCheckout : public Confirm {
protected:
    void SetUp() override {
        Confirm::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setting("XT_ZDLX", "MF");
        setting("XS_BZ1", "谢谢光临");
        exec("UPDATE cy_ctxf SET hyh = '8001'");
        for (int i = 1; i <= 4; ++i)
            exec("INSERT INTO cy_hykjl (lsh, kh, skjh, skmc, jffs) VALUES (?, '8001', ?, '项目', '0')",
                 {QStringLiteral("L%1").arg(i),
                  i <= 2 ? QStringLiteral("0100001") : QStringLiteral("0100002")});
        paymentInfo("3");
        // The dialog ticks one item for each line and books them.
        countCard();
    }
};

TEST_F(CountCardCheckout, ItemsAreUsedAndTheGroupSettledWithoutTouchingTheBalance) {
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages->texts(), QStringList({"共选择了 2 个消费项目结帐完毕!!!"}));
    EXPECT_EQ(billStates(), QStringList({"BA1:7"}));
    EXPECT_EQ(text("SELECT bz FROM cy_ctxf"), "原有次数:4, 本次消费:2, 剩余次数:2");
    EXPECT_EQ(count("SELECT count(*) FROM cy_hykjl WHERE jffs = '1' AND skwz = 'BA1'"), 2);
    EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "0"));
    EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", "100"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "100"));
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, "r_cy_jzd_mf2");
    EXPECT_EQ(printed[0].texts["t_hyxx"], "卡号:8001  剩余次数:2");
    EXPECT_EQ(
        printed[0].texts["t_xfje"] + u'|' + printed[0].texts["t_yhje"] + u'|' + printed[0].texts["t_ysje"],
        "原有次数:  4|本次消费:  2|剩余次数:  2");
    EXPECT_EQ(printed[0].texts["t_bz1"], "谢谢光临");
    EXPECT_EQ(w->dw_3->dataObject(), "r_cy_jzd_mf") << "the configured receipt comes back";
    EXPECT_TRUE(idle(w));
}

TEST_F(CountCardCheckout, AFailedSettlementLeavesTheItemsUnusedAndClaimsNothing) {
    test::refuseRows(session->sqlca, "cy_ctxf", "jzbz", "7");
    const QStringList before = snapshot();
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages->texts()[0].startsWith("结帐失败!!!"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(idle(w));
}

TEST_F(Confirm, AGroupIsSettledTogetherAndAMergedBillIsRefused) {
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, xfje, ysje) "
        "VALUES ('BA2', 'BA1', '01', 'A2', '房A2', '6', 50, 50)");
    line("BA2", "001", "0100002", "染发", 50, "");
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    cash("150.00");
    ASSERT_TRUE(press(7));
    EXPECT_EQ(infoRequest.mid(0, 2), QStringList({"150.00", "150.00"}));
    EXPECT_EQ(billStates(), QStringList({"BA1:8", "BA2:8"}));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "150"));
    closeWindow("w_mf_sygl");

    // A bill whose group key names another bill is not checked out on its own.
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz) VALUES ('BA3', 'BX', '01', 'A1', '一号', '0')");
    messages->clear();
    answer("w_cy_hykh", QString());
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages->texts(), QStringList({"本台消费已经转帐，不能结帐!!!"}));
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA3'"), "0");
    EXPECT_TRUE(idle(w));
}

// A group paid below its amount due: each bill keeps its amount due and holds the share it paid as its
// actual amount, and the lines what they were paid.
TEST_F(Confirm, AGroupPaidBelowItsAmountDueHoldsWhatEachBillPaid) {
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, xfje, ysje, sjje) "
        "VALUES ('BA2', 'BA1', '01', 'A2', '房A2', '6', 50, 50, 50)");
    line("BA2", "001", "0100002", "染发", 50, "");
    answer("w_cy_hykh", QString());
    paymentInfo("1", "120");
    cash("120.00");
    ASSERT_TRUE(press(7));
    EXPECT_EQ(billStates(), QStringList({"BA1:8", "BA2:8"}));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf WHERE cydh = 'BA1'", "100"));
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf WHERE cydh = 'BA1'", "80"));
    EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf WHERE cydh = 'BA2'", "50"));
    EXPECT_TRUE(equal("SELECT sjje FROM cy_ctxf WHERE cydh = 'BA2'", "40"));
    EXPECT_TRUE(equal("SELECT SUM(zkje) FROM cy_cpxf", "120"));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "120"));
}

TEST_F(Confirm, OnlyAMembersBillIsPricedAgainAtCheckout) {
    // The dye is sold by the hour: entered at 08:00, re-timed at 09:30 it would be two hours.
    setting("XT_JSDW", "09");
    exec("UPDATE cy_cpxf SET dwbh = '09', rq = '20240506', sj = '08:00:00' WHERE xh = '002'");
    const struct {
        const char* case_;
        const char* amount;  // offered and paid
        const char* hours;   // of the dye line afterwards
    } cases[] = {{"walk-in", "100.00", "1"}, {"member", "140.00", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        const bool member = QString::fromLatin1(c.case_) == u"member";
        exec("UPDATE cy_ctxf SET jzbz = '0', hyh = ?", {member ? Value(QStringLiteral("8001")) : Value()});
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        ASSERT_NE(session->sqlca.execute("DELETE FROM cy_symx"), -1);
        ASSERT_EQ(session->sqlca.commit(), 0);
        messages->clear();
        if (member) {
            paymentInfo("2");
            cardPayment();
        } else {
            answer("w_cy_hykh", QString());
            paymentInfo("1");
            cash(QString::fromLatin1(c.amount));
        }
        ASSERT_TRUE(press(7));
        EXPECT_EQ(infoRequest.value(0), c.amount);
        EXPECT_EQ(billStates(), QStringList({member ? "BA1:7" : "BA1:8"}));
        EXPECT_TRUE(equal("SELECT xssl FROM cy_cpxf WHERE xh = '002'", c.hours));
        EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", c.amount));
        EXPECT_TRUE(equal("SELECT ysje FROM cy_ctxf", c.amount));
        closeWindow("w_mf_sygl");
    }
}

/// One checkout of each kind of payment, while another workstation changes the group on its own
/// connection between the planning of the payment and the cashier's confirmation.
class ConfirmMeanwhile : public Confirm, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Confirm::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        kind = QString::fromLatin1(GetParam());
        if (kind == u"cash") return;
        exec("UPDATE cy_ctxf SET hyh = '8001'");
        for (int i = 1; i <= 4; ++i)
            exec("INSERT INTO cy_hykjl (lsh, kh, skjh, skmc, jffs) VALUES (?, '8001', ?, '项目', '0')",
                 {QStringLiteral("L%1").arg(i),
                  i <= 2 ? QStringLiteral("0100001") : QStringLiteral("0100002")});
    }
    /// The dialogs of one checkout of this kind; `handed` is the cash handed over.
    void payment(const char* handed) {
        if (kind == u"cash") {
            answer("w_cy_hykh", QString());
            paymentInfo("1");
            cash(QString::fromLatin1(handed));
        } else if (kind == u"stored value") {
            paymentInfo("2");
            cardPayment();
        } else {
            paymentInfo("3");
            countCard();
        }
    }
    QString settledState() const { return kind == u"cash" ? QStringLiteral("8") : QStringLiteral("7"); }

    QString kind;
};

TEST_P(ConfirmMeanwhile, ABillTransferredIntoTheGroupIsNotSettledWithoutItsPayment) {
    // Room A2's bill, 50.00, is moved onto A1's while A1's payment is being taken.
    exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A2'");
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, rs, fwf, yhl, zdxf, xfje, ysje) "
        "VALUES ('BA2', 'BA2', '01', 'A2', '房A2', '0', 1, 0, 0, 0, 50, 50)");
    line("BA2", "001", "0100002", "染发", 50, "");
    QStringList afterTransfer;
    meanwhileElsewhere([&](Transaction& other) {
        const cashier::TransferTarget target = cashier::findTransferTarget(other, "01", "BA1");
        const cashier::ChangeResult r =
            cashier::transferBill(other, "01", "BA2", "A2", target, "0002", "赵六", false);
        ASSERT_EQ(r.outcome, cashier::ChangeResult::Done) << r.error.toStdString();
        afterTransfer = snapshot();
    });
    payment("100.00");
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(infoRequest.value(0), "100.00") << "planned before the transfer";
    EXPECT_EQ(messages->texts(), QStringList({"帐单已经改变，请重新结帐!!!"}));
    ASSERT_FALSE(afterTransfer.isEmpty());
    EXPECT_EQ(snapshot(), afterTransfer) << "nothing of the checkout is written";
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(idle(w));

    // Checked out again, the group is paid with the bill that came in.
    messages->clear();
    payment("150.00");
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(7));
    EXPECT_EQ(infoRequest.value(0), "150.00");
    EXPECT_EQ(billStates(), QStringList({"BA1:" + settledState(), "BA2:" + settledState()}));
    EXPECT_TRUE(equal("SELECT yfje FROM cy_symx", "150"));
    if (kind == u"stored value") {
        EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "150"));
    }
}

TEST_P(ConfirmMeanwhile, AGroupSettledAtAnotherWorkstationIsToldByTheWindowsOwnMessage) {
    QStringList afterSettlement;
    meanwhileElsewhere([&](Transaction& other) {
        settlement::Close close;
        close.jzdh = QStringLiteral("BA1");
        close.jzbz = QStringLiteral("8");
        close.jsfs = QStringLiteral("现金");
        close.jzrq = QStringLiteral("20240506");
        close.jzsj = QStringLiteral("09:29:00");
        ASSERT_EQ(settlement::settleBills(other, close), 1);
        ASSERT_TRUE(settlement::insertPayment(other, {"BA1", "01", Decimal(100), Decimal(100), QString()}));
        ASSERT_EQ(other.commit(), 0);
        afterSettlement = snapshot();
    });
    payment("100.00");
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    const QString told = kind == u"cash" ? QStringLiteral("收款失败，帐单没有结帐!!!\n帐单已经结帐或撤消!!!")
                         : kind == u"stored value" ? QStringLiteral("帐单已经结帐或撤消，不能结帐!!!")
                                                   : QStringLiteral("结帐失败!!!\n帐单已经结帐或撤消!!!");
    EXPECT_EQ(messages->texts(), QStringList({told}));
    ASSERT_FALSE(afterSettlement.isEmpty());
    EXPECT_EQ(snapshot(), afterSettlement) << "the other workstation's payment stands alone";
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(idle(w));
}

INSTANTIATE_TEST_SUITE_P(EachKindOfPayment, ConfirmMeanwhile,
                         ::testing::Values("cash", "stored value", "count card"));

/// The text of a PDF as pdftotext lays it out.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Confirm, F6PrintsTheBillOnTheReceiptPrinterAndMarksItsLinesOnceItPrinted) {
    setting("XT_ZDLX", "MF");
    setting("XT_DYFS", "2");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    exec("UPDATE cy_hyzl SET sycs = 26");
    pdfPath = db->dir() + QStringLiteral("/bill.pdf");
    // The item-entry dialog saves the bill by itself in the print mode; then the print dialog asks.
    QStringList request;
    onDialog("w_cy_dyzdxx", [&](Window& win) {
        auto& d = static_cast<w_cy_dyzdxx&>(win);
        request = {d.sle_xfje->text(), d.sle_ysje->text(), d.sle_fwf->text(), d.sle_yhl->text()};
        d.cb_f8_clicked();
    });
    w_mf_sygl* w = press(6);
    ASSERT_TRUE(w);
    EXPECT_EQ(request, QStringList({"100.00", "100.00", "0.00", "0.00"}));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].printer + QString::number(printed[0].copies), "收据2");
    const QString pdf = pdfText(pdfPath);
    for (const char* expected :
         {"丽人发廊", "洗发", "染发", "会员卡号:8001", "余额:500.00 积分:26", "消费合计:", "100.00"})
        EXPECT_TRUE(pdf.simplified().contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                            << pdf.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM cy_cpxf WHERE dybz = '1'"), 2);
    EXPECT_EQ(billStates(), QStringList({"BA1:0"})) << "the bill stays open";
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "OC");
    EXPECT_TRUE(idle(w));

    // A print that fails marks nothing and says so; a walk-in's receipt shows no member line.
    exec("UPDATE cy_cpxf SET dybz = '0'");
    exec("UPDATE cy_ctxf SET hyh = NULL");
    printerWorks = false;
    pdfPath.clear();
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_f8_clicked(); });
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(6));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].texts["t_hyxx"], "");
    EXPECT_EQ(printed[1].texts["t_bz1"], "");
    EXPECT_EQ(count("SELECT count(*) FROM cy_cpxf WHERE dybz = '1'"), 0);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("打印出错，帐单没有打印!!!"));

    // Cancelled in the print dialog: nothing printed, nothing marked.
    messages->clear();
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_esc_clicked(); });
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(6));
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(idle(w));
}

// The receipt of a cash checkout on a workstation with the printer "收据", with other printers only, and
// with none: printed on "收据", else on the default printer, else saved as a PDF the cashier asks for.
// The printers are virtual ones that write each job as a file.
TEST_F(Confirm, TheReceiptGoesToTheReceiptPrinterElseTheDefaultElseToAPdf) {
    cashier::receipt::setSink({});
    const QString spool = db->dir();
    const QString saved = spool + QStringLiteral("/小票.pdf");
    const struct {
        const char* case_;
        QStringList printers;
        const char* defaultPrinter;
        const char* answer;  // the question without a printer: "" not asked, "yes", "no"
        QString file;        // where the receipt is found; "" nowhere
    } cases[] = {{"receipt printer", {"收据", "前台"}, "前台", "", spool + "/收据-1.pdf"},
                 {"default printer", {"前台"}, "前台", "", spool + "/前台-1.pdf"},
                 {"no printer, saved", {}, "", "yes", saved},
                 {"no printer, not saved", {}, "", "no", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        Printers::setFixed(Printers::Fixed{c.printers, QString::fromUtf8(c.defaultPrinter), spool});
        exec("UPDATE cy_ctxf SET jzbz = '0'");
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        ASSERT_NE(session->sqlca.execute("DELETE FROM cy_symx"), -1);
        ASSERT_EQ(session->sqlca.commit(), 0);
        messages->clear();
        answer("w_cy_hykh", QString());
        paymentInfo("1");
        cash("100.00");
        const QString question =
            QStringLiteral("本机没有打印机，结帐单没有打印!!!\n需要将结帐单保存为PDF文件吗？");
        if (QString::fromLatin1(c.answer) == u"yes") {
            messages->answer(1, question);
            files->answer(spool + QStringLiteral("/小票"));
        } else if (QString::fromLatin1(c.answer) == u"no") {
            messages->answer(2, question);
        }
        ASSERT_TRUE(press(7));
        EXPECT_EQ(billStates(), QStringList({"BA1:8"})) << "settled whatever became of the receipt";
        if (!c.file.isEmpty()) {
            const QString receipt = pdfText(c.file).simplified();
            for (const char* expected : {"结帐单", "单号:BA1", "洗发", "消费合计: 100.00", "实收款: 100.00"})
                EXPECT_TRUE(receipt.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                           << receipt.toStdString();
        }
        if (c.file == saved) {
            EXPECT_EQ(messages->texts().last(), "结帐单已保存到文件:\n" + QDir::toNativeSeparators(saved));
            // The save dialog offers a name of its own for the bill's receipt.
            ASSERT_FALSE(files->requests().isEmpty());
            EXPECT_EQ(files->requests().last().start, "结帐单_BA1.pdf");
        } else if (QString::fromLatin1(c.answer).isEmpty()) {
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        }
        closeWindow("w_mf_sygl");
    }
    EXPECT_FALSE(QFileInfo::exists(spool + QStringLiteral("/收据-2.pdf")));
}

// Run by the test below in a folder without the print support: the bill printed with F6 says why it is not
// printed as every window says it, not that the workstation has no printer, and still offers the PDF.
class CashierWithoutPrintSupportRun : public Confirm {};

TEST_F(CashierWithoutPrintSupportRun, ABillPrintedWithF6SaysThePrintSupportIsMissingAndOffersAPdf) {
    if (!test::withoutLibrary()) GTEST_SKIP() << "runs without the print support library only";
    cashier::receipt::setSink({});
    Printers::setFixed(std::nullopt);  // the workstation's printers, as the print support would list them
    EXPECT_TRUE(cashier::receipt::printerNote().startsWith("打印支持无法加载："))
        << cashier::receipt::printerNote().toStdString();
    const QString saved = db->dir() + QStringLiteral("/帐单.pdf");
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_f8_clicked(); });
    messages->answer(1, QStringLiteral("需要将结帐单保存为PDF文件吗？"));
    files->answer(saved);
    ASSERT_TRUE(press(6));
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join(u'\n').toStdString();
    const QString asked = messages->texts().first();
    EXPECT_TRUE(asked.startsWith("打印出错!!!\n打印支持无法加载：")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("libpelmoprint.so")) << asked.toStdString();
    EXPECT_TRUE(asked.endsWith("\n需要将结帐单保存为PDF文件吗？")) << asked.toStdString();
    EXPECT_FALSE(asked.contains("本机没有打印机")) << asked.toStdString();
    EXPECT_EQ(messages->texts().last(), "结帐单已保存到文件:\n" + QDir::toNativeSeparators(saved));
    EXPECT_TRUE(pdfText(saved).contains("洗发"));
    EXPECT_EQ(billStates(), QStringList({"BA1:0"})) << "the bill stays open";
}

TEST(CashierWithoutPrintSupport, AProgramInstalledWithoutItSaysSoWhenABillIsPrinted) {
    if (test::withoutLibrary()) GTEST_SKIP();
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmoprint.so")},
                                     QStringLiteral("CashierWithoutPrintSupportRun.*"));
}

// Each layout the settings offer (and the two the cashier knows beside them) carries the receipt's two
// title lines and its notes on the printed bill (F6) and on the receipt of a cash checkout, which also
// shows what was handed over and the change; a note left empty takes no line.
struct Layout {
    const char* zdlx;  // XT_ZDLX
    const char* view;
};
void PrintTo(const Layout& l, std::ostream* os) { *os << l.zdlx; }
class ReceiptLayouts : public Confirm, public ::testing::WithParamInterface<Layout> {};

TEST_P(ReceiptLayouts, CarryTheTitlesTheNotesAndTheCashOfACheckout) {
    setting("XT_ZDLX", GetParam().zdlx);
    setting("XS_BT0", "欢迎光临");
    setting("XS_BT1", "丽人发廊二店");
    setting("XS_BZ1", "谢谢惠顾");
    setting("XS_BZ2", "");
    setting("XS_BZ3", "请保留小票");
    const QStringList notes{"欢迎光临", "丽人发廊二店", "谢谢惠顾", "请保留小票"};
    const auto lines = [](const QString& pdf) {
        QStringList out;
        for (const QString& l : pdf.split(u'\n')) out << l.simplified();
        return out;
    };

    pdfPath = db->dir() + QStringLiteral("/bill.pdf");
    onDialog("w_cy_dyzdxx", [](Window& win) { static_cast<w_cy_dyzdxx&>(win).cb_f8_clicked(); });
    w_mf_sygl* w = press(6);
    ASSERT_TRUE(w);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, GetParam().view);
    EXPECT_EQ(printed[0].texts["t_bt0"] + u'|' + printed[0].texts["t_bt1"], "欢迎光临|丽人发廊二店");
    EXPECT_EQ(printed[0].texts["t_bz1"] + u'|' + printed[0].texts["t_bz3"], "谢谢惠顾|请保留小票");
    EXPECT_EQ(printed[0].texts["t_skje"] + printed[0].texts["t_zhje"], "") << "a bill is not paid yet";
    QStringList bill = lines(pdfText(pdfPath));
    for (const QString& n : notes)
        EXPECT_TRUE(bill.contains(n)) << n.toStdString() << "\n" << bill.join(u'\n').toStdString();
    EXPECT_FALSE(bill.join(u' ').contains(QStringLiteral("收款金额")));

    pdfPath = db->dir() + QStringLiteral("/receipt.pdf");
    ASSERT_TRUE(checkoutInCash(w, "A1", "150.00"));
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].texts["t_skje"] + u'|' + printed[1].texts["t_skje1"], "收款金额:|150.00");
    EXPECT_EQ(printed[1].texts["t_zhje"] + u'|' + printed[1].texts["t_zhje1"], "找    零:|50.00");
    // The cash and the change stand where the consumption stands: caption under caption, amount under
    // amount.
    const auto lineStarting = [&](const QString& start) -> const ReportLine* {
        for (const ReportLine& l : printed[1].lines)
            if (!l.cells.isEmpty() && l.cells[0].text.trimmed().startsWith(start)) return &l;
        return nullptr;
    };
    const auto shape = [&](const QString& start) {
        const ReportLine* l = lineStarting(start);
        if (!l) return QStringLiteral("none");
        QStringList cells;
        for (const ReportCell& c : l->cells)
            cells << QStringLiteral("%1+%2/%3").arg(c.x).arg(c.width).arg(int(c.align));
        return cells.join(u' ');
    };
    EXPECT_NE(shape(QStringLiteral("消费合计")), "none");
    EXPECT_EQ(shape(QStringLiteral("收款金额")), shape(QStringLiteral("消费合计")));
    EXPECT_EQ(shape(QStringLiteral("找    零")), shape(QStringLiteral("消费合计")));
    // As printed, in the receipt's own type: the amount of each line (its last text) ends where the
    // consumption's ends. A cell's text stands its padding, a sixth of the type's size, inside the cell.
    const QFontMetricsF metrics(printed[1].font);
    const qreal padding = printed[1].font.pixelSize() / 6.0;
    const auto amountEdge = [&](const QString& start) {
        const ReportLine* l = lineStarting(start);
        if (!l) return qreal(-1);
        for (qsizetype i = l->cells.size() - 1; i >= 0; --i) {
            const ReportCell& c = l->cells[i];
            if (c.text.isEmpty()) continue;
            const qreal text = metrics.horizontalAdvance(c.text);
            if (c.align & Qt::AlignRight) return c.x + c.width - padding;
            if (c.align & Qt::AlignHCenter) return c.x + (c.width + text) / 2;
            return c.x + padding + text;
        }
        return qreal(-1);
    };
    const qreal edge = amountEdge(QStringLiteral("消费合计"));
    EXPECT_GT(edge, 0);
    const QString due =
        lineStarting(QStringLiteral("应收合计")) ? QStringLiteral("应收合计") : QStringLiteral("实收款");
    for (const QString& start : {due, QStringLiteral("收款金额"), QStringLiteral("找    零")})
        EXPECT_NEAR(amountEdge(start), edge, 0.25) << start.toStdString();
    const QStringList receipt = lines(pdfText(pdfPath));
    const QString all = receipt.join(u'\n');
    for (const QString& n : notes)
        EXPECT_TRUE(receipt.contains(n)) << n.toStdString() << "\n" << all.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("收款金额: 150.00"))) << all.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("找 零: 50.00"))) << all.toStdString();
    // The empty second note takes no line: the third stands right below the first.
    const qsizetype first = receipt.indexOf(QStringLiteral("谢谢惠顾"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(receipt.value(first + 1), QStringLiteral("请保留小票")) << all.toStdString();
    const auto lineOf = [&](const QString& start) {
        for (qsizetype i = 0; i < receipt.size(); ++i)
            if (receipt[i].startsWith(start)) return i;
        return qsizetype(-1);
    };
    EXPECT_LT(lineOf(QStringLiteral("丽人发廊二店")), lineOf(QStringLiteral("洗发"))) << "the titles head it";
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, ReceiptLayouts,
                         ::testing::Values(Layout{"1", "r_cy_jzd"}, Layout{"4", "r_cy_jzd_mo"},
                                           Layout{"5", "r_cy_jzd_rm"}, Layout{"6", "r_cy_jzd_cz"},
                                           Layout{"8", "r_cy_jzd_xc0"}, Layout{"MF", "r_cy_jzd_mf"},
                                           Layout{"9", "r_cy_jzd_ktv"}, Layout{"MR", "r_cy_jzd_mr"}),
                         [](const ::testing::TestParamInfo<Layout>& i) {
                             return std::string("zdlx") + i.param.zdlx;
                         });

}  // namespace
