// What the cashier is told and how a payment is booked when a bill meets a member card or a count card,
// and what F5 tells of a card, through the cashier opened from its menu item and the real dialogs, with
// the fixture's members and cards. On both backends.
#include "confirm_fixture.h"
#include "base/bills/w_cy_hykh.h"
#include "frontdesk/app/initdb.h"
#include "base/codes/w_xt_fkfs.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/report.h"
#include "runtime/ui/titlebar.h"
#include "support/frame_shots.h"

#include <QMenu>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

class MemberCheckout : public test::Confirm {
protected:
    void SetUp() override {
        Confirm::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe) VALUES "
            "('0100001', '01', '00001', '0101', '01', '洗发', 5, 60, 1, 0, 1)");
        // An item number the catalogue kept as typed.
        exec(
            "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe) VALUES "
            "('01X003', '01', 'X003', '0101', '01', '护发', 5, 20, 1, 0, 1)");
    }

    /// Count-card uses of member 8001: `washes` of the wash (0100001) and `dyes` of the dye (0100002).
    void countCardUses(int washes, int dyes) {
        for (int i = 1; i <= washes + dyes; ++i)
            exec("INSERT INTO cy_hykjl (lsh, kh, skjh, skmc, jffs) VALUES (?, '8001', ?, '项目', '0')",
                 {QStringLiteral("L%1").arg(i),
                  i <= washes ? QStringLiteral("0100001") : QStringLiteral("0100002")});
    }
    /// The count-card dialog as the cashier meets it: its ticks kept, F8, and Esc when it stays open.
    void countCardAsShown(QStringList* ticks) {
        onDialog("w_mf_hyxf", [ticks](Window& win) {
            auto& d = static_cast<w_mf_hyxf&>(win);
            if (ticks)
                for (long r = 1; r <= d.dw_1->rowCount(); ++r) *ticks << d.dw_1->getItemString(r, "bz");
            d.cb_f8_clicked();
            if (!d.isClosed()) d.cb_esc_clicked();
        });
    }
    /// F7 by count card refused: the dialog's ticks, the refusal and the cancel shown, nothing booked or
    /// printed, the cashier idle again.
    void checkoutRefused(const QStringList& expectedTicks, const char* refusal) {
        const QStringList before = snapshot();
        paymentInfo("3");
        QStringList ticks;
        countCardAsShown(&ticks);
        w_mf_sygl* w = press(7);
        ASSERT_TRUE(w);
        EXPECT_EQ(ticks, expectedTicks);
        EXPECT_EQ(messages->texts(),
                  QStringList({QString::fromUtf8(refusal), "已经取消了会员卡结帐的操作!!!"}));
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_TRUE(idle(w));
    }
    /// Opens a bill on the free room by its tile (F1) with the member card typed (and its password), the
    /// wash entered by its code and saved in the item dialog.
    void openWithCard(w_mf_sygl* w, const char* th, const QString& card, const QString& typed) {
        messages->answer(1, QStringLiteral("需要登记使用吗？"));
        answer("w_cy_hykh", card);
        if (!typed.isEmpty()) password(typed);
        onDialog("w_mf_lbxf", [](Window& win) {
            auto& d = static_cast<w_mf_lbxf&>(win);
            d.sle_bm->setText(QStringLiteral("00001"));
            d.sle_bm_modified();
            d.cb_f8_clicked();
        });
        clickTile(w, QString::fromLatin1(th));
    }
};

TEST_F(MemberCheckout, TheCardPaymentWindowOffersTheMembersNameAndBalanceWhicheverWayTheCardCame) {
    // The card given when the bill was opened, as it usually is.
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    openWithCard(w, "A2", "8001", "1234");
    ASSERT_EQ(text("SELECT hyh FROM cy_ctxf WHERE th = 'A2'"), "8001");
    messages->clear();
    paymentInfo("2");
    cardPayment();
    clickTile(w, "A2");
    ASSERT_TRUE(w->pressF(7));
    EXPECT_EQ(cardRequest.mid(3, 2), QStringList({"李四", "500.00"}));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("8001号会员卡结帐成功!!!\r\n  \r\n原有余额:500.00"))
        << messages->texts()[0].toStdString();
    closeWindow("w_mf_sygl");

    // The card given at checkout.
    const QString balance = committedValue("SELECT czje - ksye FROM cy_hyzl").toDecimal().toString(2);
    messages->clear();
    answer("w_cy_hykh", "8001");
    password("1234");
    paymentInfo("2");
    cardPayment();
    ASSERT_TRUE(press(7));
    EXPECT_EQ(cardRequest.mid(3, 2), QStringList({"李四", balance}));
    EXPECT_EQ(billStates(), QStringList({"BA1:7", text("SELECT cydh FROM cy_ctxf WHERE th = 'A2'") + ":7"}));
}

TEST_F(MemberCheckout, AnUnknownCardAtTheOpeningAsksWhetherToOpenTheBillWithoutOne) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    const QString asked = QStringLiteral("没有卡号为 B009 的会员，需要不用会员卡登记使用吗？");
    // No: nothing is opened.
    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", "B009");
    messages->answer(2, asked);
    clickTile(w, "A2");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf WHERE th = 'A2'"), 0);
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A2'"), "VC");
    // Yes: the bill is opened without a card, and the item dialog gets none.
    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", "B009");
    messages->answer(1, asked);
    str_data request;
    itemDialog(&request);
    clickTile(w, "A2");
    ASSERT_EQ(count("SELECT count(*) FROM cy_ctxf WHERE th = 'A2'"), 1);
    EXPECT_EQ(text("SELECT hyh FROM cy_ctxf WHERE th = 'A2'"), "");
    EXPECT_EQ(request.wtitle, "");
    EXPECT_EQ(messages->texts().filter(asked).size(), 2);
}

TEST_F(MemberCheckout, AnUnknownCardAtCheckoutIsCalledUnknownNotShort) {
    // A card on the bill that no member has: neither card payment opens its window, nothing is written.
    exec("UPDATE cy_ctxf SET hyh = 'B009'");
    countCardUses(2, 2);
    notOpened({"w_cy_hyfkxx", "w_mf_hyxf"});
    const QStringList before = snapshot();
    for (const char* kind : {"2", "3"}) {
        SCOPED_TRACE(kind);
        messages->clear();
        paymentInfo(QString::fromLatin1(kind));
        w_mf_sygl* w = press(7);
        ASSERT_TRUE(w);
        EXPECT_EQ(messages->texts(), QStringList({"没有卡号为 B009 的会员，不能用会员卡结帐!!!"}));
        EXPECT_EQ(opened, QStringList());
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(idle(w));
        closeWindow("w_mf_sygl");
    }

    // A card typed at checkout that no member has: the cashier checks out without one, or not at all.
    exec("UPDATE cy_ctxf SET hyh = NULL");
    const QStringList open = snapshot();
    const QString asked = QStringLiteral("没有卡号为 B009 的会员，需要不用会员卡结帐吗？");
    messages->clear();
    answer("w_cy_hykh", "B009");
    messages->answer(2, asked);
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages->texts(), QStringList({asked}));
    EXPECT_EQ(snapshot(), open);
    EXPECT_TRUE(idle(w));
    answer("w_cy_hykh", "B009");
    messages->answer(1, asked);
    paymentInfo("1");
    cash("100.00");
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(7));
    EXPECT_EQ(infoRequest.value(3), "");
    EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
    EXPECT_EQ(text("SELECT hyh FROM cy_ctxf") + text("SELECT zkhm FROM cy_symx"), "");
}

TEST_F(MemberCheckout, AShortBalancePaidInCashSaysHowTheBillWasPaid) {
    const struct {
        const char* case_;
        const char* credited;  // the card left in the payment window
        const char* closing;
        const char* ljxf;
    } cases[] = {
        {"card kept", "8001",
         "8001号会员卡余额不足，本单已用现金结帐成功!!!\r\n  \r\n消费和积分已记入8001号会员卡", "100"},
        {"card cleared", "", "8001号会员卡余额不足，本单已用现金结帐成功!!!", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        exec("UPDATE cy_hyzl SET czje = 30, ksye = 0, ljxf = 0, sycs = 0");
        exec("UPDATE cy_ctxf SET jzbz = '0', hyh = '8001'");
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        ASSERT_NE(session->sqlca.execute("DELETE FROM cy_symx"), -1);
        ASSERT_EQ(session->sqlca.commit(), 0);
        messages->clear();
        paymentInfo("2");
        cardPayment();
        cash("100.00", QString::fromLatin1(c.credited));
        ASSERT_TRUE(press(7));
        // The window offered the balance that the refusal names.
        EXPECT_EQ(cardRequest.value(4), "30.00");
        EXPECT_EQ(messages->texts(), QStringList({"卡上余额只有30.00，不足100.00，请用现金结帐!!!",
                                                  QString::fromUtf8(c.closing)}));
        EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
        EXPECT_TRUE(equal("SELECT ksye FROM cy_hyzl", "0"));
        EXPECT_TRUE(equal("SELECT ljxf FROM cy_hyzl", c.ljxf));
        closeWindow("w_mf_sygl");
    }
}

TEST_F(MemberCheckout, ACountCardTakesAUsePerLineServedAndIsBookedUnderTheCountCardPayment) {
    setting("XT_HYFK", "02");
    setting("XT_QQFK", "05");
    setting("XT_ZDLX", "MF");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    line("BA1", "003", "0100001", "洗发", 60, "");  // a second wash on the bill
    countCardUses(2, 2);
    paymentInfo("3");
    QStringList ticks;
    countCardAsShown(&ticks);
    w_mf_sygl* w = press(7);
    ASSERT_TRUE(w);
    EXPECT_EQ(ticks, QStringList({"选择", "选择", "选择", ""}));
    EXPECT_EQ(messages->texts(), QStringList({"共选择了 3 个消费项目结帐完毕!!!"}));
    EXPECT_EQ(count("SELECT count(*) FROM cy_hykjl WHERE jffs = '1' AND skwz = 'BA1'"), 3);
    // Each used row keeps the item it was a use of (the dialog matches the item on it), the operator
    // beside it.
    EXPECT_EQ(count("SELECT count(*) FROM cy_hykjl WHERE jffs = '1' AND skjh = '0100001' AND skyh = ?",
                    {session->gs_pcode}),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM cy_hykjl WHERE jffs = '1' AND skjh = '0100002' AND skyh = ?",
                    {session->gs_pcode}),
              1);
    EXPECT_FALSE(session->gs_pcode.isEmpty());
    EXPECT_EQ(text("SELECT fsbh FROM cy_symx WHERE cydh = 'BA1'"), "05");
    // Whole counts in the bill's note and on the receipt.
    EXPECT_EQ(text("SELECT bz FROM cy_ctxf"), "原有次数:4, 本次消费:3, 剩余次数:1");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].texts["t_hyxx"], "卡号:8001  剩余次数:1");
    EXPECT_EQ(
        printed[0].texts["t_xfje"] + u'|' + printed[0].texts["t_yhje"] + u'|' + printed[0].texts["t_ysje"],
        "原有次数:  4|本次消费:  3|剩余次数:  1");
    closeWindow("w_mf_sygl");

    // A stored-value payment keeps its own code.
    exec("UPDATE cy_ctxf SET jzbz = '0'");
    exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
    ASSERT_NE(session->sqlca.execute("DELETE FROM cy_symx"), -1);
    ASSERT_EQ(session->sqlca.commit(), 0);
    paymentInfo("2");
    cardPayment();
    ASSERT_TRUE(press(7));
    EXPECT_EQ(text("SELECT fsbh FROM cy_symx WHERE cydh = 'BA1'"), "02");
}

// A database installed before count-card uses kept their operator apart gets the column from --init-db,
// its rows kept as they were; the next visit books its operator there and keeps the item.
TEST_F(MemberCheckout, InitDbAddsTheCountCardOperatorColumnInPlaceAndAVisitFillsIt) {
    // The table as an earlier version made it: without the column, nor the checks SQLite keeps over it.
    if (test::backend() == Backend::SQLite)
        for (const Values& t : session->sqlca.selectAll(
                 "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'cy_hykjl'"))
            exec("DROP TRIGGER " + t.value(0).toString());
    exec("ALTER TABLE cy_hykjl DROP COLUMN skyh");
    countCardUses(1, 1);
    exec(
        "INSERT INTO cy_hykjl (lsh, kh, skjh, skmc, jffs, skwz) VALUES ('L9', '8001', '1001', '项目', '1', "
        "'OLD')");
    QString err;
    ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &err, {QStringLiteral("admin-pw")}))
        << err.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM cy_hykjl WHERE skyh IS NULL"), 3);
    EXPECT_EQ(text("SELECT skjh FROM cy_hykjl WHERE lsh = 'L9'"), "1001");

    setting("XT_QQFK", "05");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    paymentInfo("3");
    countCardAsShown(nullptr);
    ASSERT_TRUE(press(7));
    QStringList uses;
    for (const QString lsh : {"L1", "L2", "L9"})
        uses << lsh + u'|' + text("SELECT skjh FROM cy_hykjl WHERE lsh = ?", {lsh}) + u'|' +
                    text("SELECT skyh FROM cy_hykjl WHERE lsh = ?", {lsh}) + u'|' +
                    text("SELECT jffs FROM cy_hykjl WHERE lsh = ?", {lsh});
    const QString op = session->gs_pcode;
    EXPECT_FALSE(op.isEmpty());
    EXPECT_EQ(uses, (QStringList{"L1|0100001|" + op + "|1", "L2|0100002|" + op + "|1", "L9|1001||1"}));
}

// A card bill names the payment method it is booked under, as its payment row codes it: the count card's
// method (计次卡付款) for a count card, the stored-value method for a stored-value card. 付款方式 then keeps
// a method while a bill uses it, by its name or by its payment row.
TEST_F(MemberCheckout, ACardBillNamesTheMethodItIsBookedUnderAndThatMethodStaysWhileItIsUsed) {
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '储值卡'), ('05', '计次卡'), ('06', '旧卡')");
    setting("XT_HYFK", "02");
    setting("XT_QQFK", "05");
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    countCardUses(1, 1);
    // The bill's method name and its payment row's code, after a checkout from the cashier.
    const auto booked = [&](const char* kind) {
        paymentInfo(QString::fromLatin1(kind));
        if (kind[0] == '3')
            countCardAsShown(nullptr);
        else
            cardPayment();
        EXPECT_TRUE(press(7));
        const QString out = text("SELECT jsfs FROM cy_ctxf WHERE cydh = 'BA1'") + u'|' +
                            text("SELECT fsbh FROM cy_symx WHERE cydh = 'BA1'");
        closeWindow("w_mf_sygl");
        return out;
    };
    EXPECT_EQ(booked("3"), "计次卡|05");
    exec("UPDATE cy_ctxf SET jzbz = '0'");
    exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
    exec("DELETE FROM cy_symx");
    EXPECT_EQ(booked("2"), "储值卡|02");

    // A bill that names the count card's method (BA2), and one settled before bills named their method,
    // which carries only its payment row's code (BA1 under 06).
    exec("UPDATE cy_symx SET fsbh = '06' WHERE cydh = 'BA1'");
    exec("UPDATE cy_ctxf SET jsfs = '会员卡' WHERE cydh = 'BA1'");
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, rq, jsfs, xfje, ysje) "
        "VALUES ('BA2', 'BA2', '01', 'A1', '一号', '7', '20240505', '计次卡', 20, 20)");
    auto* methods = openFromMenu<w_xt_fkfs>("m_mf_s_5", "w_xt_fkfs");
    ASSERT_TRUE(methods);
    for (const char* code : {"05", "06"}) {
        SCOPED_TRACE(code);
        const long row = methods->dw_1->find(
            [&](const RowRef& r) { return r.str("fsbh") == QString::fromLatin1(code); }, 1, 0);
        ASSERT_GT(row, 0);
        methods->dw_1->setRow(row);
        messages->clear();
        methods->cb_dele->triggerClicked();
        ASSERT_EQ(messages->texts().size(), 1);
        EXPECT_TRUE(messages->texts()[0].contains(code[1] == '5' ? "消费单 BA2" : "消费单 BA1"))
            << messages->texts()[0].toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM xt_fkfs WHERE fsbh IN ('02', '05', '06')"), 3);
}

TEST_F(MemberCheckout, ACountCardHoldingFewerUsesThanTheLinesSaysSoAndBooksNothing) {
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    line("BA1", "003", "0100001", "洗发", 60, "");
    countCardUses(1, 1);
    checkoutRefused({"选择", "选择"}, "此卡的“洗发”只剩 1 次，本次消费 2 次，不能结帐!!!");
}

// A card without the dye of the bill: the refusal names the item and the card, and books nothing.
TEST_F(MemberCheckout, ACountCardWithoutAnItemOfTheBillNamesTheItemAndTheCard) {
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    countCardUses(2, 0);
    checkoutRefused({"选择", ""}, "消费中存在此卡（8001）未包含的项目“染发”，不能结帐!!!");
}

TEST_F(MemberCheckout, RevokingAPositionWhoseBillWasSettledSaysSoBeforeAskingForAPassword) {
    notOpened({"w_cy_sqmm"});
    for (const char* xsqx : {"0", "1"}) {
        SCOPED_TRACE(xsqx);
        setting("XT_XSQX", xsqx);
        exec("UPDATE cy_ctxf SET jzbz = '0'");
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        clickTile(w, "A1");
        ASSERT_EQ(w->is_xfdh, "BA1");
        // Another workstation settles the bill meanwhile.
        exec("UPDATE cy_ctxf SET jzbz = '8'");
        messages->clear();
        ASSERT_TRUE(w->pressF(4));
        EXPECT_EQ(opened, QStringList());
        EXPECT_EQ(messages->texts(), QStringList({"A1 号 一号 没有未结帐的消费，不能撤消!!!"}));
        EXPECT_EQ(billStates(), QStringList({"BA1:8"}));
        closeWindow("w_mf_sygl");
    }
}

TEST_F(MemberCheckout, TheConsumptionDetailShowsTheBillsCardUnderItsCardColumn) {
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    exec("UPDATE cy_cpxf SET bz = '加急' WHERE xh = '001'");  // a line's note is no card
    paymentInfo("2");
    cardPayment();
    ASSERT_TRUE(press(7));
    ASSERT_EQ(billStates(), QStringList({"BA1:7"}));
    auto* detail = openFromMenu<w_rmf_cpxf>("m_mf_r_5", "w_rmf_cpxf");
    ASSERT_TRUE(detail);
    detail->cb_f1_clicked();
    ASSERT_EQ(detail->dw_1->rowCount(), 2);
    for (long r = 1; r <= 2; ++r) EXPECT_EQ(detail->dw_1->getItemString(r, "bz"), "8001");
    const QString page = detail->dw_1->document()->pageText(0);
    EXPECT_TRUE(page.contains("8001")) << page.toStdString();
    EXPECT_FALSE(page.contains("加急")) << page.toStdString();
    // The card typed as the filter finds the same lines.
    detail->sle_hm->setText(QStringLiteral("8001"));
    detail->cb_f1_clicked();
    EXPECT_EQ(detail->dw_1->rowCount(), 2);
}

// A member's bill priced at the member prices (80 and 120 at 60 and 100) keeps each line's member price
// when it is paid as priced, by card or in cash, and a discount at the payment comes off the lines by their
// gross amount, beside what the member prices took; the consumption detail shows the lines as paid.
TEST_F(MemberCheckout, AMembersLinesKeepTheirMemberPricesWhenTheBillIsPaid) {
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, xsdj1, zkl, fwf, xfe) VALUES "
        "('0100003', '01', '00003', '0101', '01', '洗剪吹', 0, 80, 60, 1, 0, 1), "
        "('0100004', '01', '00004', '0101', '01', '头皮护理', 0, 120, 100, 1, 0, 1)");
    const struct {
        const char* kind;      // 2 the member's card, 1 cash
        const char* received;  // 实收金额 typed in 结帐付款 ("" as offered)
        const char* lines;     // the lines' amounts as settled
        const char* charged;   // what the card was charged
    } cases[] = {{"2", "", "60.00 100.00", "160.00"},
                 {"1", "", "60.00 100.00", "0.00"},
                 {"1", "150", "56.00 94.00", "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.received);
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        messages->answer(1, QStringLiteral("需要登记使用吗？"));
        answer("w_cy_hykh", "8001");
        password("1234");
        onDialog("w_mf_lbxf", [](Window& win) {
            auto& d = static_cast<w_mf_lbxf&>(win);
            for (const char* code : {"00003", "00004"}) {
                d.sle_bm->setText(QString::fromLatin1(code));
                d.sle_bm_modified();
            }
            d.cb_f8_clicked();
        });
        clickTile(w, "A2");
        ASSERT_TRUE(equal("SELECT ysje FROM cy_ctxf WHERE th = 'A2'", "160"));
        messages->clear();
        paymentInfo(QString::fromLatin1(c.kind), QString::fromLatin1(c.received));
        if (c.kind == std::string("2"))
            cardPayment();
        else
            cash(c.received[0] ? QString::fromLatin1(c.received) : QStringLiteral("160"));
        clickTile(w, "A2");
        ASSERT_TRUE(w->pressF(7));
        processEvents();
        QStringList amounts;
        for (const Values& r : session->sqlca.selectAll("SELECT zkje FROM cy_cpxf WHERE cydh = (SELECT cydh "
                                                        "FROM cy_ctxf WHERE th = 'A2') ORDER BY xh"))
            amounts << r[0].toDecimal().toString(2);
        EXPECT_EQ(amounts.join(u' '), QString::fromLatin1(c.lines))
            << messages->texts().join(u'|').toStdString();
        EXPECT_TRUE(equal("SELECT jzbz FROM cy_ctxf WHERE th = 'A2'", c.kind[0] == '2' ? "7" : "8"));
        EXPECT_EQ(committedValue("SELECT ksye FROM cy_hyzl").toDecimal().toString(2), c.charged);

        auto* detail = openFromMenu<w_rmf_cpxf>("m_mf_r_5", "w_rmf_cpxf");
        ASSERT_TRUE(detail);
        detail->cb_f1_clicked();
        QStringList shown;
        for (long r = 1; r <= detail->dw_1->rowCount(); ++r)
            if (detail->dw_1->getItemString(r, "th") == u"A2")
                shown << detail->dw_1->getItemDecimal(r, "zkje").toString(2);
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.lines));
        detail->close();
        w->close();
        processEvents();
        // The next case opens the position afresh.
        exec("DELETE FROM cy_cpxf WHERE th = 'A2'");
        exec("DELETE FROM cy_ctxf WHERE th = 'A2'");
        exec("DELETE FROM cy_symx");
        exec("UPDATE cy_bfmc SET zt00 = 'VC' WHERE th = 'A2'");
        exec("UPDATE cy_hyzl SET ksye = 0, ljxf = 0");
    }
}

TEST_F(MemberCheckout, TheCodeBoxFindsTheCodeAsTypedThenPaddedAndSaysWhenNoItemHasIt) {
    const struct {
        const char* typed;
        const char* added;  // the item of the new line; "" none
    } cases[] = {{"X003", "01X003"},     {" x003 ", "01X003"}, {"1", "0100001"},
                 {"0100001", "0100001"}, {"Z9", ""},           {"00009", ""}};
    QStringList added, said;
    onDialog("w_mf_lbxf", [&](Window& win) {
        auto& d = static_cast<w_mf_lbxf&>(win);
        for (const auto& c : cases) {
            const long before = d.dw_2->rowCount();
            messages->clear();
            d.sle_bm->setText(QString::fromLatin1(c.typed));
            d.sle_bm_modified();
            added << (d.dw_2->rowCount() > before ? d.dw_2->getItemString(d.dw_2->rowCount(), "cpbm")
                                                  : QString());
            said << messages->texts().join(u'|');
            EXPECT_EQ(d.sle_bm->text(), "") << c.typed;
        }
        messages->answer(1,
                         QStringLiteral("确实要放弃本次录入的消费项目吗？"));  // the lines added are given up
        d.cb_esc_clicked();
    });
    ASSERT_TRUE(press(2));
    QStringList wanted, told;
    for (const auto& c : cases) {
        wanted << QString::fromLatin1(c.added);
        told << (*c.added ? QString()
                          : QStringLiteral("没有编码为 %1 的消费项目!!!").arg(QString::fromLatin1(c.typed)));
    }
    EXPECT_EQ(added, wanted);
    EXPECT_EQ(said, told);
}

TEST_F(MemberCheckout, TheItemEntryAndCountCardDialogsShowTheirTitleBarAndControlMenu) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    exec("UPDATE cy_ctxf SET hyh = '8001'");
    countCardUses(2, 2);
    // The title bar of a dialog: its title, and the control menu's close.
    const auto titled = [](Window& win, const char* title) {
        auto* bar = win.host()->findChild<TitleBar*>();
        EXPECT_TRUE(bar) << title;
        if (!bar) return;
        EXPECT_TRUE(bar->isVisible()) << title;
        EXPECT_EQ(bar->mapTo(win.host(), QPoint(0, 0)), QPoint(0, 0)) << title;
        EXPECT_LT(bar->geometry().bottom(), win.geometry().top()) << title;
        EXPECT_EQ(win.host()->windowTitle(), QString::fromUtf8(title));
        EXPECT_LE(win.host()->frameGeometry().height(), 768) << title;
        EXPECT_TRUE(test::keepShot(*win.host(), win.className()));
        ASSERT_FALSE(bar->controlMenu()->actions().isEmpty()) << title;
        EXPECT_EQ(bar->controlMenu()->actions().first()->text(), "关闭(&C)");
        bar->controlMenu()->actions().first()->trigger();
        EXPECT_TRUE(win.isClosed()) << title;
    };
    onDialog("w_mf_lbxf", [&](Window& win) {
        processEvents();
        titled(win, "消费项目录入");
    });
    w_mf_sygl* w = press(2);
    ASSERT_TRUE(w);

    // Closed through its control menu, the count-card dialog books nothing and the checkout says so.
    paymentInfo("3");
    onDialog("w_mf_hyxf", [&](Window& win) {
        processEvents();
        titled(win, "会员计次卡消费");
    });
    const QStringList before = snapshot();
    messages->clear();
    clickTile(w, "A1");
    ASSERT_TRUE(w->pressF(7));
    EXPECT_EQ(messages->texts(), QStringList({"已经取消了会员卡结帐的操作!!!"}));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace

// F5 looks a member card up, with no position chosen: the member, the card's balance and its unused
// count-card uses are told, and the window closes; a card no member has is told and typed again; Esc
// leaves. Nothing is written and the cashier window stays as it was.
TEST_F(MemberCheckout, F5LooksACardUpAndTellsTheMemberTheBalanceAndTheUsesLeft) {
    countCardUses(2, 1);
    exec("UPDATE cy_hyzl SET ksye = 60 WHERE yzbm = '8001'");
    exec("UPDATE cy_hykjl SET jffs = '1' WHERE lsh = 'L2'");  // one wash used
    exec("INSERT INTO cy_hyzl (yzbm, kh, xm, czje, ksye) VALUES ('8002', '8002', '王五', 100, 0)");
    const long bills = count("SELECT count(*) FROM cy_ctxf");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    const auto lookUp = [this](const QStringList& typed) {
        onDialog("w_cy_hykh", [typed](Window& win) {
            auto& d = static_cast<w_cy_hykh&>(win);
            EXPECT_EQ(d.windowTitle(), "会员卡查询");
            for (const QString& card : typed) {
                d.sle_1->setText(card);
                test::pressKey(vk::Enter, 0, d.sle_1);
                if (d.isClosed()) return;
            }
            test::pressKey(vk::Escape, 0, d.sle_1);
        });
    };
    const struct {
        QStringList typed;
        QStringList told;
    } cases[] = {
        {{"8001"}, {"8001号会员卡  李四\n卡上余额:440.00\n剩余次数:洗发 1次, 0100002 1次"}},
        {{"8002"}, {"8002号会员卡  王五\n卡上余额:100.00"}},
        {{"B009", "8002"}, {"没有卡号为 B009 的会员!!!", "8002号会员卡  王五\n卡上余额:100.00"}},
        {{"B009"}, {"没有卡号为 B009 的会员!!!"}},  // then Esc
        {{""}, {}},                                 // Enter on nothing closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.join(u',').toStdString());
        messages->clear();
        for (const QString& t : c.told) messages->answer(1, t);
        lookUp(c.typed);
        ASSERT_TRUE(w->pressF(5));
        processEvents();
        EXPECT_EQ(messages->texts(), c.told);
        EXPECT_TRUE(registry->window("w_cy_hykh") == nullptr) << "the window closed";
    }
    EXPECT_EQ(committedValue("SELECT ksye FROM cy_hyzl WHERE yzbm = '8001'").toDecimal(), Decimal(60));
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), bills) << "nothing opened";
}
