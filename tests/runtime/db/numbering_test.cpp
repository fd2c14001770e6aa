// Several workstations taking "greatest + 1" numbers of one key at the same moment: each is a process of
// its own on the same database, as the shop's workstations are.
#include "runtime/db/transaction.h"
#include "support/testdb.h"
#include "support/workers.h"

#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

constexpr int kWorkers = 8;
constexpr int kNumbersEach = 200;

const QString kMaxSql = QStringLiteral("SELECT max(bh) FROM numbered WHERE lb = ?");
const QString kInsert = QStringLiteral("INSERT INTO numbered (lb, bh, worker) VALUES (?, ?, ?)");

Value nextNumber(const Value& greatest) {
    const long long n = greatest.isNull() ? 1 : greatest.toString().toLongLong() + 1;
    return Value(QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')));
}

// One workstation: numbers of key "A" (the first one too) and a few of key "B", each in its own change,
// committed at once.
TEST(NumberingWorker, TakesNumbers) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of NumberingTest";
    const int me = test::workerIndex();
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // All at one moment, except the lone worker that is to meet a lock at once.
    if (qEnvironmentVariableIsEmpty("PELMO_NUMBERING_AT_ONCE")) test::waitForStart();
    int failed = 0;
    for (int i = 0; i < kNumbersEach; ++i) {
        const QString lb = i % 10 == 9 ? QStringLiteral("B") : QStringLiteral("A");
        auto n = insertWithNextNumber(tr, kMaxSql, {lb}, nextNumber, kInsert, {lb, Value(), Value(me)}, 1);
        if (!n || tr.commit() != 0) {
            ++failed;
            std::printf("worker %d, number %d: %s\n", me, i, qPrintable(tr.sqlerrtext));
            tr.rollback();
        }
    }
    EXPECT_EQ(failed, 0);
}

class NumberingTest : public DbTest {};

TEST_F(NumberingTest, EightWorkstationsNeverFailNorRepeatANumber) {
    exec(
        "CREATE TABLE numbered (lb varchar(2) NOT NULL, bh varchar(10) NOT NULL, worker integer, "
        "PRIMARY KEY (lb, bh))");
    ASSERT_EQ(sqlca.commit(), 0);
    const auto run = test::runWorkers(db->params(), "NumberingWorker.TakesNumbers", kWorkers, 240000);
    EXPECT_EQ(run.passed, kWorkers) << run.output.toStdString();
    // Every save is there, each number once, and the numbers of each key run on without a gap.
    auto rows = sqlca.selectAll(
        "SELECT lb, count(*), count(DISTINCT bh), min(bh), max(bh) FROM numbered GROUP BY lb ORDER BY lb");
    ASSERT_EQ(rows.size(), 2);
    const int perB = kWorkers * (kNumbersEach / 10);
    const int perA = kWorkers * kNumbersEach - perB;
    for (const auto& [row, count] : {std::pair{rows[0], perA}, std::pair{rows[1], perB}}) {
        EXPECT_EQ(row[1].toInt(), count) << row[0].toString().toStdString();
        EXPECT_EQ(row[2].toInt(), count);
        EXPECT_EQ(row[3].toString(), "000001");
        EXPECT_EQ(row[4].toString(), nextNumber(Value(count - 1)).toString());
    }
    EXPECT_EQ(sqlca.selectValue("SELECT count(DISTINCT worker) FROM numbered")->toInt(), kWorkers);
}

// The lock lasts until the change ends: a second workstation asking for the same key meanwhile waits,
// and then sees the first one's number.
TEST_F(NumberingTest, TheLockOfAKeyHoldsUntilTheChangeEnds) {
    exec(
        "CREATE TABLE numbered (lb varchar(2) NOT NULL, bh varchar(10) NOT NULL, worker integer, "
        "PRIMARY KEY (lb, bh))");
    ASSERT_EQ(sqlca.commit(), 0);
    auto first = insertWithNextNumber(sqlca, kMaxSql, {"A"}, nextNumber, kInsert, {"A", Value(), 1}, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(sqlca.inTransaction());
    qputenv("PELMO_NUMBERING_AT_ONCE", "1");
    const auto run = test::runWorkers(db->params(), "NumberingWorker.TakesNumbers", 1, 4000);
    qunsetenv("PELMO_NUMBERING_AT_ONCE");
    EXPECT_EQ(run.unfinished, 1) << "the worker did not wait for the lock\n" << run.output.toStdString();
    ASSERT_EQ(sqlca.rollback(), 0);
    // The worker, killed while it waited, saved nothing.
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM numbered")->toInt(), 0);
}

}  // namespace
