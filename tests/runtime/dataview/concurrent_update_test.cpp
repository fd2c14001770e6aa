// Eight workstations saving the same row at once: each reads it, adds one to a counter and saves. A save
// based on a row that another workstation changed in between must be refused, never written over it.
#include "runtime/dataview/datastore.h"
#include "support/testdb.h"
#include "support/workers.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

constexpr int kWorkers = 8;
constexpr int kSaves = 20;    // good saves each worker makes
constexpr int kTries = 2000;  // at most, each
constexpr int kWorkerMs = 90000;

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
TEST(ConcurrentUpdateWorker, DISABLED_AddsOneToTheCounter) {
    Transaction sqlca(QStringLiteral("sqlca"));
    ASSERT_EQ(sqlca.connect(test::workerParams()), 0) << sqlca.sqlerrtext.toStdString();
    DataStore ds;
    ds.setDefinition(counterView());
    ds.setTransObject(&sqlca);
    int saved = 0, refused = 0, failed = 0, tries = 0;
    QElapsedTimer timer;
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
        (rc == DataStore::kRowChanged ? refused : failed) += 1;
        if (rc != DataStore::kRowChanged) std::fprintf(stderr, "%s\n", qPrintable(ds.lastError()));
    }
    std::printf("RESULT %d %d %d\n", saved, refused, failed);
}

class ConcurrentUpdateTest : public DbTest {};

TEST_F(ConcurrentUpdateTest, EightWorkstationsSavingOneRowLoseNoSave) {
    exec("CREATE TABLE t_counter (id varchar(10) NOT NULL PRIMARY KEY, n integer, who varchar(10))");
    exec("INSERT INTO t_counter VALUES ('A', 0, NULL)");
    ASSERT_EQ(sqlca.commit(), 0);

    const auto results =
        test::runWorkers(QStringLiteral("ConcurrentUpdateWorker.DISABLED_AddsOneToTheCounter"), kWorkers,
                         db->params(), kWorkerMs + 30000);
    int saved = 0, refused = 0, failed = 0;
    static const QRegularExpression line(QStringLiteral("^RESULT (\\d+) (\\d+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    for (const auto& r : results) {
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        const auto m = line.match(r.output);
        ASSERT_TRUE(m.hasMatch()) << r.output.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), kSaves) << "every workstation gets its saves through";
        saved += m.captured(1).toInt();
        refused += m.captured(2).toInt();
        failed += m.captured(3).toInt();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GT(refused, 0) << "the workstations did save over each other's reads";
    // Every good save added one to what the row held: none was written over another.
    const auto n = sqlca.selectValue("SELECT n FROM t_counter WHERE id = 'A'");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->toInt(), saved);
    EXPECT_EQ(saved, kWorkers * kSaves);
    std::printf("%d saves, %d refused as changed by another workstation\n", saved, refused);
}
