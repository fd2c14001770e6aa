// Eight workstations charging one stored-value card at the same moment, as eight processes on one database.
#include "frontdesk/cashier/checkout.h"

#include "support/workers.h"
#include "sygl_db_fixture.h"

using namespace pelmo;
using namespace pelmo::cashier::checkout;

namespace {

constexpr int kWorkstations = 8;
constexpr int kBillsEach = 5;
constexpr int kWaitMs = 120000;        // bound of a run; a few seconds are the rule
const char* const kLoaded = "510.00";  // covers 25 of the 40 bills of 20.00

QString billOf(int workstation, int bill) { return QStringLiteral("W%1-%2").arg(workstation).arg(bill); }

// One workstation: checks out each of its bills against card 8001. Started by the test below only.
TEST(CardWorkstationWorker, ChargesItsBills) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of EightWorkstations";
    const int me = test::workerIndex() + 1;
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    test::waitForStart();
    for (int i = 1; i <= kBillsEach; ++i) {
        const QString bill = billOf(me, i);
        const CardSettlement s{bill,   "8001", "09",       "20240506", "10:00:00", "02",
                               "0001", "王五", Decimal(2), "01",       bill,       false};
        const CardResult r = settleStoredValue(tr, s);
        ASSERT_NE(r.outcome, CardResult::Failed) << r.error.toStdString();
        ASSERT_NE(r.outcome, CardResult::NotOpen);
        if (r.outcome == CardResult::Settled)
            ASSERT_EQ(tr.commit(), 0) << tr.sqlerrtext.toStdString();
        else
            ASSERT_EQ(tr.rollback(), 0);
    }
}

class EightWorkstations : public test::SyglDbTest {};

TEST_F(EightWorkstations, NeverTakeACardBelowZeroAndEveryChargeHasItsLedgerRow) {
    exec(
        "INSERT INTO cy_hyzl (yzbm, kh, xm, czje, ksye, ljxf, sycs) VALUES ('8001', '8001', '李四', ?, 0, 0, "
        "0)",
        {Decimal::fromString(kLoaded)});
    for (int w = 1; w <= kWorkstations; ++w)
        for (int i = 1; i <= kBillsEach; ++i) {
            room("01", billOf(w, i), QString(), "OC");
            bill(billOf(w, i), "01", billOf(w, i), "0", QString(), Decimal(20));
        }
    const auto run =
        test::runWorkers(db->params(), "CardWorkstationWorker.ChargesItsBills", kWorkstations, kWaitMs);
    EXPECT_EQ(run.passed, kWorkstations) << run.output.toStdString();

    const Decimal charged = one("SELECT ksye FROM cy_hyzl").toDecimal();
    EXPECT_EQ(charged, Decimal(500)) << "every charge that fitted was made, none beyond the balance";
    EXPECT_EQ(num("SELECT count(*) FROM cy_symx WHERE zkhm = '8001'"), 25);
    EXPECT_TRUE(test::sameValue(one("SELECT SUM(yfje) FROM cy_symx"), "500"));
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf WHERE jzbz = '7'"), 25);
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf WHERE jzbz = '0'"), 15);
    // Each settled bill has its own ledger row and freed its position; the others are untouched.
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf h JOIN cy_symx p ON p.cydh = h.cydh WHERE h.jzbz = '7'"), 25);
    EXPECT_EQ(num("SELECT count(*) FROM cy_bfmc WHERE zt00 = 'VC'"), 25);
    EXPECT_TRUE(test::sameValue(one("SELECT ljxf FROM cy_hyzl"), "500"));
    EXPECT_TRUE(test::sameValue(one("SELECT sycs FROM cy_hyzl"), "50"));
}

}  // namespace
