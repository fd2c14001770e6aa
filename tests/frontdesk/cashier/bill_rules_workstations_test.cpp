// Two workstations opening bills at the same moment, as two processes on one database.
#include "frontdesk/cashier/bill_rules.h"

#include "support/workers.h"
#include "sygl_db_fixture.h"

#include <QSet>

using namespace pelmo;
using namespace pelmo::cashier;

namespace {

constexpr int kBillsEach = 15;
constexpr int kWaitMs = 90000;  // bound of a run; a few seconds are the rule

// One workstation: opens a bill on each of its positions. Started by the test below only.
TEST(CashierWorkstationWorker, OpensBills) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of TwoWorkstations";
    const int me = test::workerIndex() + 1;
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    test::waitForStart();
    for (int i = 1; i <= kBillsEach; ++i) {
        NewBill b;
        b.ctbm = QStringLiteral("01");
        b.th = QStringLiteral("W%1-%2").arg(me).arg(i);
        b.opened = {QStringLiteral("20240506"), QStringLiteral("09:30:00")};
        b.bcbh = QStringLiteral("01");
        const OpenResult r = openBill(tr, b, false);
        ASSERT_EQ(r.outcome, OpenResult::Opened) << r.error.toStdString();
    }
}

class TwoWorkstations : public test::SyglDbTest {};

TEST_F(TwoWorkstations, OpeningBillsAtOnceGivesEveryBillItsOwnNumber) {
    for (int w = 1; w <= 2; ++w)
        for (int i = 1; i <= kBillsEach; ++i) room("01", QStringLiteral("W%1-%2").arg(w).arg(i), QString());
    const auto run = test::runWorkers(db->params(), "CashierWorkstationWorker.OpensBills", 2, kWaitMs);
    EXPECT_EQ(run.passed, 2) << run.output.toStdString();

    const QList<Values> rows = sqlca.selectAll("SELECT cydh, jzdh, th FROM cy_ctxf ORDER BY cydh");
    ASSERT_EQ(rows.size(), 2 * kBillsEach);
    QSet<QString> numbers;
    for (int i = 0; i < rows.size(); ++i) {
        const QString cydh = rows[i][0].toString();
        numbers.insert(cydh);
        // Both workstations share a prefix (no terminal code): the serials run on without a gap.
        EXPECT_EQ(cydh, QStringLiteral("MF2405060100%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(rows[i][1].toString(), cydh);
    }
    EXPECT_EQ(numbers.size(), 2 * kBillsEach);
    EXPECT_EQ(num("SELECT count(*) FROM cy_bfmc WHERE zt00 = 'OC'"), 2 * kBillsEach);
}

}  // namespace
