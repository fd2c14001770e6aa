// Eight workstations saving the same row at once: each reads it, adds one to a counter and saves. A save
// based on a row that another workstation changed in between must be refused, never written over it.
#include "runtime/dataview/datastore.h"
#include "support/testdb.h"
#include "support/workers.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

constexpr int kWorkers = 8;
constexpr int kSaves = 20;        // good saves each worker makes
constexpr int kTries = 2000;      // at most, each
constexpr int kWorkerMs = 45000;  // within the minute a worker is given

const char* kCounterView = R"Y(
name: d_counter
select: SELECT id, n, who FROM t_counter WHERE id = :p_id
args: [p_id char(10)]
columns:
  - {name: id, type: char(10), key: true}
  - n long
  - who char(10)
update: t_counter
)Y";

std::shared_ptr<const ViewDef> counterView() {
    QString err;
    auto def = parseViewDef(QString::fromUtf8(kCounterView), QStringLiteral("d_counter"), &err);
    EXPECT_TRUE(def) << err.toStdString();
    return def;
}

}  // namespace

// Started by the test below, once per workstation.
TEST(ConcurrentUpdateWorker, AddsOneToTheCounter) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency test only";
    Transaction sqlca(QStringLiteral("sqlca"));
    ASSERT_EQ(sqlca.connect(*params), 0) << sqlca.sqlerrtext.toStdString();
    DataStore ds;
    ds.setDefinition(counterView());
    ds.setTransObject(&sqlca);
    int saved = 0, refused = 0, failed = 0, tries = 0;
    QElapsedTimer timer;
    test::waitForStart();
    timer.start();
    while (saved < kSaves && tries < kTries && !timer.hasExpired(kWorkerMs)) {
        ++tries;
        if (ds.retrieve({"A"}) != 1) {
            ++failed;
            continue;
        }
        ds.setItem(1, "n", ds.getItemNumber(1, "n") + 1);
        ds.setItem(1, "who", QString::number(test::workerIndex()));
        QThread::usleep(200);  // the time a cashier takes, shortened: others save meanwhile
        const int rc = ds.update();
        if (rc == 1 && sqlca.commit() == 0) {
            ++saved;
            continue;
        }
        sqlca.rollback();
        if (rc == DataStore::kRowChanged) {
            ++refused;
        } else {
            ++failed;
            ADD_FAILURE() << ds.lastError().toStdString();
        }
    }
    EXPECT_EQ(saved, kSaves) << "every workstation gets its saves through";
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO t_refused VALUES (?, ?)", {test::workerIndex(), refused}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
}

class ConcurrentUpdateTest : public DbTest {};

TEST_F(ConcurrentUpdateTest, EightWorkstationsSavingOneRowLoseNoSave) {
    exec("CREATE TABLE t_counter (id varchar(10) NOT NULL PRIMARY KEY, n integer, who varchar(10))");
    exec("CREATE TABLE t_refused (worker integer, refused integer)");
    exec("INSERT INTO t_counter VALUES ('A', 0, NULL)");
    ASSERT_EQ(sqlca.commit(), 0);

    const test::WorkerRun run =
        test::runWorkers(db->params(), "ConcurrentUpdateWorker.AddsOneToTheCounter", kWorkers);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    // Every good save added one to what the row held: none was written over another.
    EXPECT_EQ(sqlca.selectValue("SELECT n FROM t_counter WHERE id = 'A'")->toInt(), kWorkers * kSaves);
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_refused")->toInt(), kWorkers);
    const int refused = sqlca.selectValue("SELECT sum(refused) FROM t_refused")->toInt();
    EXPECT_GT(refused, 0) << "the workstations did save over each other's reads";
    std::printf("%d saves, %d refused as changed by another workstation\n", kWorkers * kSaves, refused);
}
