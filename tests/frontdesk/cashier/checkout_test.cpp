/*
 * Checks the checkout's rate, amount and note rules without a database, then drives card
 * settlement against one. The fixture sets up bill B1 with B2 merged into it and a loaded member
 * card; a stored-value settlement charges the group's total to the card, marks both bills settled,
 * writes one payment row and frees the position. The settle functions leave commit or rollback to
 * their caller, so the tests end the transaction through the run helper or by hand. Further tests
 * cover interference from another workstation, count cards, staff positions, cash credits and
 * passwords.
 */
#include "frontdesk/cashier/checkout.h"

#include "base/accounts/password.h"
#include "base/bills/bill_settlement.h"
#include "frontdesk/cashier/bill_rules.h"
#include "sygl_db_fixture.h"

#include <QThread>
#include <thread>

using namespace pelmo;
using namespace pelmo::cashier::checkout;

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

TEST(CheckoutRules, MemberDiscountBecomesARateByItsSize) {
    // The size of the number decides its scale: 85 is divided by 100, 8.5 by 10, 0.85 stays and
    // 0.085 is multiplied by 10. The result is rounded to two places, so 9.99 becomes 0.999 and
    // then 1.00. Null, zero, negative values, 0.009 and 100 fall back to the rate passed in, here
    // 0.95.
    const struct {
        Value xfzk;
        const char* rate;
    } cases[] = {{dec("85"), "0.85"},  {dec("8.5"), "0.85"}, {dec("0.85"), "0.85"}, {dec("0.085"), "0.85"},
                 {dec("10"), "0.10"},  {dec("1"), "0.10"},   {dec("9.99"), "1.00"}, {dec("0.0853"), "0.85"},
                 {dec("100"), "0.95"}, {dec("0"), "0.95"},   {dec("-5"), "0.95"},   {dec("0.009"), "0.95"},
                 {Value(), "0.95"}};
    for (const auto& c : cases)
        EXPECT_EQ(checkoutRate(c.xfzk, dec("0.95")), dec(c.rate)) << c.xfzk.toString().toStdString();
}

TEST(CheckoutRules, ALowerAmountReceivedIsADiscountAHigherOneIsChange) {
    const struct {
        // With 90.00 due, receiving 85.00 lowers both ysje and ssje to 85.00, while receiving
        // 100.00 leaves both at 90.00 and gives 10.00 change. Receiving 0 is a full discount, not
        // a missing entry.
        const char *due, *received, *ysje, *ssje, *change;
    } cases[] = {{"90.00", "85.00", "85.00", "85.00", "0"},
                 {"90.00", "90.00", "90.00", "90.00", "0"},
                 {"90.00", "100.00", "90.00", "90.00", "10.00"},
                 {"90.00", "0", "0", "0", "0"}};
    for (const auto& c : cases) {
        const Agreed a = agree(dec(c.due), dec(c.received));
        EXPECT_EQ(a.ysje, dec(c.ysje)) << c.received;
        EXPECT_EQ(a.ssje, dec(c.ssje)) << c.received;
        EXPECT_EQ(a.change, dec(c.change)) << c.received;
    }
}

TEST(CheckoutRules, NotesAndAmountTexts) {
    EXPECT_EQ(amountText(dec("1234.5")), "1234.50");
    EXPECT_EQ(amountText(Decimal()), "0.00");
    EXPECT_EQ(parseAmount(" 12.5 "), dec("12.5"));
    // Text that is a number only at its start is rejected as a whole instead of being read as 1.
    EXPECT_FALSE(parseAmount("1a"));
    EXPECT_EQ(balanceNote(dec("500"), dec("120"), dec("380")),
              "原有余额:500.00, 本次消费:120.00, 当前余额:380.00");
    EXPECT_EQ(countNote(5, 2, 3), "原有次数:5, 本次消费:2, 剩余次数:3");
    EXPECT_EQ(countNote(0, 0, 0), "原有次数:0, 本次消费:0, 剩余次数:0");
}

/// A group of two bills on room A1 of venue 01: the main bill B1 (120.00 due, a line served by the staff
/// member with card 001) and B2 merged into it (30.00); member 8001 with 500.00 loaded.
class CardSettlementTest : public test::SyglDbTest {
protected:
    void SetUp() override {
        SyglDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        room("01", "A1", "一号", "OC");
        // The room carries the group's total, 120 + 30 = 150, so that a settlement can be seen to
        // reset dqxf to 0.
        exec("UPDATE cy_bfmc SET dqxf = 150, ysje = 150 WHERE th = 'A1'");
        staff("01", "0007", "张七", "001", "OC");
        // The staff member starts out busy so that the release shows; the bill line below points
        // to this row through jsbh 001, the card number.
        exec("UPDATE cy_fwyk SET dbbz = '忙', qdxh = '3'");
        bill("B1", "01", "A1", "0", "B1", dec("120"));
        bill("B2", "01", "B9", "6", "B1", dec("30"));
        // Both amounts are made equal because the group plans below list equal pairs, and the old
        // note is there to be overwritten by the settlement's.
        exec("UPDATE cy_ctxf SET xfje = ysje, bz = '旧备注'");
        exec(
            "INSERT INTO cy_cpxf (cydh, cpbm, xh, xssl, zkje, jsbh) VALUES ('B1', '0100001', '001', 1, 120, "
            "'001')");
        member("500", "0");
    }
    void wipe(const char* table) {
        // Only -1 counts as an error, so wiping a table that is already empty passes.
        ASSERT_NE(sqlca.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), -1);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    void member(const char* czje, const char* ksye) {
        // The old row goes first, so a test can call this again to give card 8001 new amounts.
        wipe("cy_hyzl");
        exec(
            "INSERT INTO cy_hyzl (yzbm, kh, xm, czje, ksye, ljxf, sycs) VALUES ('8001', '8001', '李四', ?, "
            "?, 10, "
            "2)",
            {dec(czje), dec(ksye)});
    }
    // The 12 is what a settlement adds to sycs: the fixture's 2 becomes 14. The final false makes
    // A1 a room and not a staff number.
    CardSettlement settlement() const {
        return {"B1",   "8001", "09",      "20240506", "10:00:00", "02",
                "0001", "王五", dec("12"), "01",       "A1",       false};
    }
    /// Runs the settlement and commits it when it settled, else rolls back, as the checkout does.
    CardResult run(CardResult (*settle)(Transaction&, const CardSettlement&)) {
        // Uses the fixture's standard settlement; a test that needs other fields calls the settle
        // function itself and commits by hand.
        const CardResult r = settle(sqlca, settlement());
        if (r.outcome == CardResult::Settled)
            EXPECT_EQ(sqlca.commit(), 0);
        else
            sqlca.rollback();
        return r;
    }
    QString memberRow() { return dump("cy_hyzl", "yzbm").join(u'\n'); }
};

TEST_F(CardSettlementTest, StoredValueChargesTheCardSettlesTheGroupAndFreesThePosition) {
    const CardResult r = run(settleStoredValue);
    ASSERT_EQ(r.outcome, CardResult::Settled) << r.error.toStdString();
    EXPECT_EQ(r.amount, dec("150"));
    EXPECT_EQ(r.note, "原有余额:500.00, 本次消费:150.00, 当前余额:350.00");
    EXPECT_EQ(num("SELECT count(*) FROM cy_symx"), 1);
    // The four columns are joined without separators: cydh B1, xh 1, fsbh 09 and zkhm 8001 read as
    // B11098001.
    EXPECT_EQ(str("SELECT cydh FROM cy_symx") + str("SELECT xh FROM cy_symx") +
                  str("SELECT fsbh FROM cy_symx") + str("SELECT zkhm FROM cy_symx"),
              "B1109"
              "8001");
    // The single payment row carries the whole group's 150, not the 120 of the bill it is filed
    // under.
    for (const char* column : {"yfje", "skje", "sjje"})
        EXPECT_TRUE(
            test::sameValue(one(QStringLiteral("SELECT %1 FROM cy_symx").arg(QLatin1String(column))), "150"));
    EXPECT_TRUE(test::sameValue(one("SELECT zhje FROM cy_symx"), "0"));
    EXPECT_TRUE(test::sameValue(one("SELECT hl FROM cy_symx"), "1"));
    for (const char* cydh : {"B1", "B2"}) {
        Values h;
        ASSERT_EQ(
            sqlca.selectInto("SELECT jzbz, jzdh, jsfs, hyh, jzrq, jzsj, skjh, skyh, skyxm, bz FROM cy_ctxf "
                             "WHERE cydh = ?",
                             {cydh}, h),
            0);
        // Joining the ten columns compares them at once. The merged bill B2 must match B1 in all
        // of them, including jzdh B1 and the note with the group's total.
        QStringList got;
        for (const Value& v : h) got << v.toString();
        EXPECT_EQ(got.join(u'|'),
                  "7|B1|会员卡|8001|20240506|10:00:00|02|0001|王五|原有余额:500.00, 本次消费:150.00, "
                  "当前余额:350.00");
    }
    // ksye grows with each charge and is not the money left: the balance is czje minus ksye, here
    // 500 - 150 = 350.
    EXPECT_TRUE(test::sameValue(one("SELECT ksye FROM cy_hyzl"), "150"));
    EXPECT_TRUE(test::sameValue(one("SELECT ljxf FROM cy_hyzl"), "160"));
    EXPECT_TRUE(test::sameValue(one("SELECT sycs FROM cy_hyzl"), "14"));
    EXPECT_EQ(str("SELECT cz FROM cy_hyzl"), "2024050610:00:00");
    EXPECT_EQ(roomState("01", "A1"), "VC");
    EXPECT_TRUE(test::sameValue(one("SELECT dqxf FROM cy_bfmc WHERE th = 'A1'"), "0"));
    EXPECT_EQ(str("SELECT dbbz FROM cy_fwyk") + str("SELECT qdxh FROM cy_fwyk"),
              "闲" + settlement::idleMarker());
    EXPECT_EQ(str("SELECT ztbz FROM cy_fwyk"), "OC")
        << "rooms are the positions: the staff row keeps its state";
}

TEST_F(CardSettlementTest, AnExactBalancePaysOneCentShortDoesNot) {
    member("150", "0");
    CardResult r = run(settleStoredValue);
    ASSERT_EQ(r.outcome, CardResult::Settled);
    EXPECT_TRUE(r.note.endsWith("当前余额:0.00"));

    exec("UPDATE cy_ctxf SET jzbz = '0' WHERE cydh = 'B1'");
    exec("UPDATE cy_ctxf SET jzbz = '6' WHERE cydh = 'B2'");
    // The payment row of the first settlement has to go, since a second one for B1 would be
    // refused by the table's key.
    wipe("cy_symx");
    // 200 - 50.01 leaves 149.99, one cent less than the 150 due.
    member("200", "50.01");
    const QString before = memberRow();
    r = run(settleStoredValue);
    EXPECT_EQ(r.outcome, CardResult::Short);
    EXPECT_EQ(r.balance, dec("149.99"));
    EXPECT_EQ(r.amount, dec("150"));
    EXPECT_EQ(memberRow(), before);
    EXPECT_EQ(num("SELECT count(*) FROM cy_symx"), 0);
    // Both bills keep their separate open states, 0 for the main bill and 6 for the merged one.
    EXPECT_EQ(state("B1") + state("B2"), "06");
}

TEST_F(CardSettlementTest, NullAmountsOfTheMemberCountAsZero) {
    exec("UPDATE cy_hyzl SET ksye = NULL, ljxf = NULL, sycs = NULL");
    ASSERT_EQ(run(settleStoredValue).outcome, CardResult::Settled);
    EXPECT_TRUE(test::sameValue(one("SELECT ksye FROM cy_hyzl"), "150"));
    EXPECT_TRUE(test::sameValue(one("SELECT ljxf FROM cy_hyzl"), "150"));
    EXPECT_TRUE(test::sameValue(one("SELECT sycs FROM cy_hyzl"), "12"));
    // A card no member has is never charged.
    exec("UPDATE cy_ctxf SET jzbz = '0' WHERE cydh = 'B1'");
    wipe("cy_symx");
    wipe("cy_hyzl");
    // A missing member row is reported as Short, the same outcome as too little money, and not as
    // Failed.
    EXPECT_EQ(run(settleStoredValue).outcome, CardResult::Short);
}

TEST_F(CardSettlementTest, AGroupSettledElsewhereIsNotSettledAgain) {
    exec("UPDATE cy_ctxf SET jzbz = '8'");
    const QString before = memberRow();
    EXPECT_EQ(run(settleStoredValue).outcome, CardResult::NotOpen);
    EXPECT_EQ(memberRow(), before);
    EXPECT_EQ(num("SELECT count(*) FROM cy_symx"), 0);
    // A second payment of one group is refused by the payment table's key.
    exec("UPDATE cy_ctxf SET jzbz = '0' WHERE cydh = 'B1'");
    exec("INSERT INTO cy_symx (cydh, xh, yfje) VALUES ('B1', '1', 1)");
    EXPECT_EQ(run(settleStoredValue).outcome, CardResult::Failed);
    // The run helper rolls back whatever is not Settled, so the card stays uncharged even if the
    // charge had come before the refused payment row.
    EXPECT_EQ(memberRow(), before);
}

TEST_F(CardSettlementTest, TheSettlingChangeHoldsTheGroupToWhatWasPlanned) {
    // The plan lists B2 before B1 here and the other way round in the transfer test; both orders
    // count as planned.
    const QList<GroupBill> planned{{"B2", dec("30"), dec("30")}, {"B1", dec("120"), dec("120")}};
    const QStringList open{"0", "6"};
    bill("B3", "01", "A3", "0", "B3", dec("10"));
    const struct {
        const char* case_;
        const char* sql;  // what another workstation did meanwhile ("" nothing)
        // A different set of bills or a different amount gives Changed, whereas bills in a state
        // outside the accepted list give NotOpen.
        GroupCheck expected;
    } cases[] = {
        {"as planned", "", GroupCheck::AsPlanned},
        {"a bill came in", "UPDATE cy_ctxf SET jzdh = 'B1', jzbz = '6' WHERE cydh = 'B3'",
         GroupCheck::Changed},
        {"an amount changed", "UPDATE cy_ctxf SET ysje = 31 WHERE cydh = 'B2'", GroupCheck::Changed},
        {"a bill went", "UPDATE cy_ctxf SET jzdh = 'B3' WHERE cydh = 'B2'", GroupCheck::Changed},
        {"settled", "UPDATE cy_ctxf SET jzbz = '8' WHERE jzdh = 'B1'", GroupCheck::NotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        if (*c.sql) exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(holdGroup(sqlca, "B1", planned, open), c.expected);
        // Ends the change in which the group is held, so that no hold carries over into the
        // repairs below or the next case.
        sqlca.rollback();
        if (*c.sql) {
            // These three updates undo any of the cases above, whichever one ran. The amount of B1
            // needs no reset because no case alters it.
            exec("UPDATE cy_ctxf SET jzdh = cydh, jzbz = '0', ysje = 10 WHERE cydh = 'B3'");
            exec("UPDATE cy_ctxf SET jzdh = 'B1', jzbz = '6', ysje = 30 WHERE cydh = 'B2'");
            exec("UPDATE cy_ctxf SET jzbz = '0' WHERE cydh = 'B1'");
        }
    }
    // Once the payment window settled the group in the change, its bills are the ones in state "8".
    exec("UPDATE cy_ctxf SET jzbz = '8' WHERE jzdh = 'B1'");
    EXPECT_EQ(holdGroup(sqlca, "B1", planned, {"8"}), GroupCheck::AsPlanned);
    sqlca.rollback();
}

TEST_F(CardSettlementTest, ATransferIntoAHeldGroupWaitsAndFindsItSettled) {
    bill("B3", "01", "A3", "0", "B3", dec("10"));
    const QList<GroupBill> planned{{"B1", dec("120"), dec("120")}, {"B2", dec("30"), dec("30")}};
    // The hold comes before the other workstation starts, so its transfer meets a group that is
    // already taken.
    ASSERT_EQ(holdGroup(sqlca, "B1", planned, {"0", "6"}), GroupCheck::AsPlanned);

    // Another workstation moves B3 onto B1 while the checkout's change is pending.
    cashier::ChangeResult moved;
    // The transfer needs its own connection, because work on sqlca would belong to the very change
    // it is meant to wait for.
    std::thread elsewhere([&] {
        Transaction other(QStringLiteral("other"));
        if (other.connect(db->params()) != 0) return;
        const cashier::TransferTarget target = cashier::findTransferTarget(other, "01", "B1");
        moved = cashier::transferBill(other, "01", "B3", "A3", target, "0002", "赵六", false);
    });
    // Nothing signals that the transfer has begun to wait; the pause only gives it time to get
    // there before the settlement goes on.
    QThread::msleep(300);
    const CardResult r = settleStoredValue(sqlca, settlement());
    ASSERT_EQ(r.outcome, CardResult::Settled) << r.error.toStdString();
    // 150 and not 160: the 10.00 of B3 did not slip into the group while it was held.
    EXPECT_EQ(r.amount, dec("150"));
    ASSERT_EQ(sqlca.commit(), 0);
    // The thread writes moved, so it may be read only after the join. The join also has to follow
    // the commit, which lets the waiting transfer finish.
    elsewhere.join();
    EXPECT_EQ(moved.outcome, cashier::ChangeResult::Refused) << moved.error.toStdString();
    EXPECT_EQ(state("B1") + state("B2") + state("B3"), "770");
    EXPECT_EQ(str("SELECT jzdh FROM cy_ctxf WHERE cydh = 'B3'"), "B3");
}

TEST_F(CardSettlementTest, CountCardCountsTheItemsOfThisGroupAndLeavesTheBalance) {
    // L1 and L2 are ticked for bill B1 (jffs 1, skwz B1), and L3 to L6 are still unused, which
    // makes 6 before, 2 used and 4 left.
    for (int i = 1; i <= 6; ++i)
        exec("INSERT INTO cy_hykjl (lsh, kh, skjh, jffs, skwz) VALUES (?, '8001', '0100001', ?, ?)",
             {QStringLiteral("L%1").arg(i), i <= 2 ? "1" : "0", i <= 2 ? "B1" : ""});
    // An item used up on an earlier bill must count neither as used now nor as part of the
    // original number.
    exec("INSERT INTO cy_hykjl (lsh, kh, skjh, jffs, skwz) VALUES ('L9', '8001', '0100001', '1', 'OLD')");
    const CardResult r = run(settleCountCard);
    ASSERT_EQ(r.outcome, CardResult::Settled) << r.error.toStdString();
    EXPECT_EQ(r.used, 2);
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.note, "原有次数:6, 本次消费:2, 剩余次数:4");
    EXPECT_EQ(str("SELECT bz FROM cy_ctxf WHERE cydh = 'B2'"), r.note);
    EXPECT_EQ(state("B1") + state("B2"), "77");
    // The items pay for the visit, so ksye stays 0, yet ljxf still rises by the group's 150 and
    // sycs by 12.
    EXPECT_TRUE(test::sameValue(one("SELECT ksye FROM cy_hyzl"), "0"));
    EXPECT_TRUE(test::sameValue(one("SELECT ljxf FROM cy_hyzl"), "160"));
    EXPECT_TRUE(test::sameValue(one("SELECT sycs FROM cy_hyzl"), "14"));
    EXPECT_TRUE(test::sameValue(one("SELECT yfje FROM cy_symx"), "150"));
    EXPECT_EQ(roomState("01", "A1"), "VC");
}

TEST_F(CardSettlementTest, StaffPositionsFreeTheStaffMemberAndNoRoom) {
    CardSettlement s = settlement();
    // With staffPositions set, th holds a staff number and not a room, so the state change goes to
    // cy_fwyk and A1 stays occupied.
    s.th = "0007";
    s.staffPositions = true;
    ASSERT_EQ(settleStoredValue(sqlca, s).outcome, CardResult::Settled);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(str("SELECT ztbz FROM cy_fwyk"), "VC");
    EXPECT_EQ(roomState("01", "A1"), "OC");
}

TEST_F(CardSettlementTest, ACashPaymentCreditsTheMemberWithoutTouchingTheBalance) {
    // Adds 99.50 to the 10 in ljxf and 9 to the 2 in sycs, giving 109.5 and 11, without any bill
    // being involved.
    ASSERT_TRUE(creditMember(sqlca, "8001", dec("99.50"), dec("9"), "20240506", "11:00:00"));
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(test::sameValue(one("SELECT ljxf FROM cy_hyzl"), "109.5"));
    EXPECT_TRUE(test::sameValue(one("SELECT sycs FROM cy_hyzl"), "11"));
    EXPECT_TRUE(test::sameValue(one("SELECT ksye FROM cy_hyzl"), "0"));
    EXPECT_EQ(str("SELECT czsj FROM cy_hyzl"), "11:00:00");
}

TEST_F(CardSettlementTest, MemberPasswordsAreCheckedAgainstASaltedHash) {
    const QString hashed = password::hash("246810");
    // The stored password is handed in as the third argument; the fixture's member row has no mm
    // of its own at this point.
    EXPECT_TRUE(checkMemberPassword(sqlca, "8001", hashed, "246810"));
    EXPECT_FALSE(checkMemberPassword(sqlca, "8001", hashed, "24681"));
    EXPECT_FALSE(checkMemberPassword(sqlca, "8001", hashed, ""));
    // A password kept in the clear by an older tool is taken once and stored hashed from then on.
    exec("UPDATE cy_hyzl SET mm = '1357'");
    EXPECT_FALSE(checkMemberPassword(sqlca, "8001", QStringLiteral("1357"), "1358"));
    // A wrong entry must not trigger the conversion, so the clear text is still there for the
    // right one.
    EXPECT_EQ(str("SELECT mm FROM cy_hyzl"), "1357");
    EXPECT_TRUE(checkMemberPassword(sqlca, "8001", QStringLiteral("1357"), "1357"));
    const QString stored = str("SELECT mm FROM cy_hyzl");
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_TRUE(password::verify(stored, "1357"));
    // The test commits nothing itself, so the check has to finish its own change when it replaces
    // the password and must not leave a transaction open.
    EXPECT_FALSE(sqlca.inTransaction());
}

}  // namespace
