/*
 * Races registrations of the same leave against each other on one database. The fixture stores the
 * staff member, then the first test starts the second as its workers, and counts the rows left in
 * kq_kqjl.
 */
#include "base/staff/registrations.h"
#include "attendance_fixture.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

const kqregister::Range kLeave{QStringLiteral("20240301"), QStringLiteral("08:30:00"),
                               QStringLiteral("20240302"), QStringLiteral("17:00:00")};

class RegistrationWorkstationsTest : public test::AttendanceDbTest {
protected:
    void SetUp() override {
        test::AttendanceDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested again before sqlca is used.
        if (IsSkipped() || HasFatalFailure()) return;
        test::StaffRow s;
        s.rylsh = "000001";
        s.ygbh = "0001";
        s.ygxm = "张三";
        test::insertStaff(sqlca, s);
    }
};

// Eight workstations registering one leave of one staff member at the same moment store it once.
TEST_F(RegistrationWorkstationsTest, OneRangeRegisteredAtOnceIsStoredOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // The string must match the suite and test name of the worker below.
    const test::WorkerRun run = test::runWorkers(db->params(), "RegistrationWorker.RegisterTheSameLeave", 8);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM kq_kqjl WHERE rylsh = '000001' AND qsrq = '20240301'"), 1);
}

TEST(RegistrationWorker, RegisterTheSameLeave) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // Connecting comes first, so that connection time does not spread out the competing calls.
    test::waitForStart();
    const kqregister::Outcome r = kqregister::registerItem(
        tr, QStringLiteral("000001"), QStringLiteral("09"), kLeave, QStringLiteral("20240301"),
        QStringLiteral("08:00:00"), QStringLiteral("王五"));
    // Any worker may win, so both outcomes pass here; the single row is proved by the parent's
    // count.
    EXPECT_TRUE(r == kqregister::Outcome::Registered || r == kqregister::Outcome::Duplicate) << int(r);
}

}  // namespace
