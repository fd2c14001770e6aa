/*
 * Runs the period import against the fixed punch and daily tables and checks what it stores, asks,
 * refuses and rolls back. The fixture seeds shifts and staff; each test adds punches, calls
 * `import()`, then compares columns of the daily rows as joined text. That import places the
 * punches and hands the period to a judgement callback on the same connection, so the callback
 * sees rows not yet committed. The concurrency test starts the worker test at the end in separate
 * processes, which summarise one period against the same database.
 */
#include "store_fixture.h"
#include "support/dbfaults.h"
#include "support/workers.h"

using namespace pelmo;
using kqdaily::DailyStore;

namespace {

/// The period import of the fixed tables. The day shift 01 runs 08:00-12:00 and 13:00-17:00 with four
/// swipes, the night shift 02 from 20:00 to 08:00 with two; both with a punch window of 60 minutes, 5
/// minutes allowed late and 10 early.
class FixedImport : public test::DailyStoreTest {
protected:
    void SetUp() override {
        test::DailyStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // punch() and daily() choose their tables by this member. Left at its yearly default, the
        // punches would go to a yearly table that the fixed store does not read.
        set = TableSet::Fixed;
        fixed.setImportRule(kqdaily::imports::kqrb1());
        shift("01", "白班", "A", 8, 4, {"0800", "1200", "1300", "1700"});
        shift("02", "夜班", "N", 8, 2, {"2000", "0800"});
        // shift() writes a window of 30 and 5 minutes for both allowances; this raises the window
        // and the early allowance and leaves 5 minutes for late.
        exec("UPDATE kq_bcsj SET zdsj = 60, ztsj = 10");
        // The staff helper defaults to two swipes a day, so 张三 needs 4 to match shift 01.
        staff("000001", "0001", "张三", {{"dkcs", 4}});
        staff("000002", "0002", "李四", {{"bcbh", "02"}});
        staff("000003", "0003", "王五", {{"lgbz", "0"}});
        ASSERT_EQ(sqlca.commit(), 0);
    }

    /// The import of a period with a judgement that marks the rows it sees; the question answered
    /// `again`.
    DailyStore::Outcome import(const char* from, const char* to, bool again = true) {
        // Cleared on each call, so that a test running several imports sees only what the latest
        // one asked and judged.
        asked = false;
        judged.clear();
        return fixed.summarise(test::days(from, to), {}, judgement, run, [&] {
            asked = true;
            return again;
        });
    }

    DailyStore fixed{sqlca, TableSet::Fixed};
    QStringList judged;  // each call: its period and the rows it saw
    // Tests may replace this member before calling `import()`. The default records the period with
    // its row count and returns false if its update fails.
    DailyStore::Judgement judgement = [this](const Period& period, DailyStore::Outcome&) {
        const QString ksrq = period.firstText();
        const QString jsrq = period.lastText();
        const QString seen =
            value("SELECT COUNT(*) FROM kq_kqrbb WHERE kqrq >= ? AND kqrq <= ?", {ksrq, jsrq}).toString();
        judged << ksrq + u'-' + jsrq + u':' + seen;
        return sqlca.execute("UPDATE kq_kqrbb SET bz = 'judged' WHERE kqrq >= ? AND kqrq <= ?",
                             {ksrq, jsrq}) == 0;
    };
};

TEST_F(FixedImport, APeriodOverAMonthEndSeedsItsCalendarDaysAndPlacesEachPunchByItsShift) {
    // 13:05 is exactly the 5 minutes allowed after 13:00 and must still count as on time.
    punches("000001", "20240131", {"08:00:00", "12:00:00", "13:05:00", "17:00:00"});
    punches("000001", "20240201", {"08:06:00", "16:40:00"});
    // The night of 31 January ends on 1 February; on 2 February the schedule puts 李四 on the day shift.
    punches("000002", "20240131", {"20:00:00"});
    punches("000002", "20240201", {"07:55:00"});
    punches("000002", "20240202", {"08:00:00"});
    // The schedule holds one row per month with a column per day. The punch itself carries shift
    // 02 from the staff master, so a result of 01 shows that the schedule goes first.
    row("kq_kqpbb", {{"rylsh", "000002"}, {"kqyf", "202402"}, {"rq02", "A"}});
    // Not in service: the punch makes the day's row from the staff master and the punch.
    punch("000003", "20240201", "08:00:00");
    long long placed = 0, of = 0;
    fixed.setImportProgress([&](long n, long count) {
        placed = n;
        of = count;
    });

    const DailyStore::Outcome out = import("20240130", "20240202");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_FALSE(asked);
    EXPECT_EQ(judged, QStringList{"20240130-20240202:9"}) << "judged once, inside the import's change";
    // 4 + 2 punches of 张三, 1 + 1 + 1 of 李四 and 1 of 王五.
    EXPECT_EQ(placed, 10);
    EXPECT_EQ(of, 10);
    // Four calendar days for the two in service, one row for the punch of 王五; nothing past day 31.
    EXPECT_EQ(rows("kq_kqrbb"), 9);
    EXPECT_EQ(joined("SELECT MIN(kqrq), MAX(kqrq), COUNT(DISTINCT kqrq) FROM kq_kqrbb", {}),
              "20240130|20240202|4");
    EXPECT_EQ(rows("kq_kqrbb WHERE bz = 'judged'"), 9);
    EXPECT_FALSE(sqlca.tableExists("kq_rr2024"));
    // A day without punches still gets its weekday (2 is Tuesday), its swipe count and the run's
    // date, time and operator. The blank is an empty string, as joined() prints a null as "null".
    EXPECT_EQ(daily("000001", "20240130", "kqxq, kqsj1, skcs, czrq, czsj, czy"),
              "2||4|20240401|10:00:00|王五");
    EXPECT_EQ(daily("000001", "20240131",
                    "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4, kqsj7, cd, cdsj, zt, ztsj"),
              "08:00:00|正常上班|12:00:00|正常下班|13:05:00|正常上班|17:00:00|正常下班||0|0|0|0");
    // The whole deviation is stored, not just the part beyond the allowance: 08:06 gives 6 minutes
    // late, 16:40 gives 20 early.
    EXPECT_EQ(daily("000001", "20240201", "kqxq, kqsj1, kqjg1, kqsj4, kqjg4, cd, cdsj, zt, ztsj"),
              "4|08:06:00|迟到|16:40:00|早退|1|6|1|20");
    EXPECT_EQ(daily("000002", "20240131", "kqsj1, kqjg1, kqsj2, kqjg2, zt"),
              "20:00:00|正常上班|07:55:00|正常下班|0");
    // The 07:55 punch of this date closed the night before, so it must not appear here a second
    // time.
    EXPECT_EQ(daily("000002", "20240201", "kqsj1, kqsj2"), "|");
    EXPECT_EQ(daily("000002", "20240202", "bcbh, kqsj1, kqjg1"), "01|08:00:00|正常上班");
    EXPECT_EQ(daily("000003", "20240201", "ygxm, kqsj1, kqjg1"), "王五|08:00:00|正常上班");
}

TEST_F(FixedImport, APunchCarryingNoShiftOnAnUnscheduledDayTakesTheStaffMembersOwn) {
    punches("000001", "20240131", {"08:06:00"});
    // punch() copies the shift from the staff master, so it is blanked here to leave only the
    // master to fall back on.
    exec("UPDATE kq_kqkjl SET bcbh = NULL");
    ASSERT_EQ(sqlca.commit(), 0);
    const DailyStore::Outcome out = import("20240131", "20240131");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(daily("000001", "20240131", "bcbh, kqsj1, kqjg1, cd, cdsj"), "01|08:06:00|迟到|1|6");
}

TEST_F(FixedImport, ASecondRunAsksAndReplacesThePeriodCountingEachPunchOnce) {
    punches("000001", "20240201", {"08:06:00", "16:40:00"});
    ASSERT_TRUE(import("20240201", "20240202"));
    // Marks all four rows (two staff in service, two days), so that a kept row can be told from a
    // rebuilt one.
    exec("UPDATE kq_kqrbb SET bz = 'by hand', cqsj = 3");
    ASSERT_EQ(sqlca.commit(), 0);

    // No: nothing changes and nothing is judged.
    EXPECT_EQ(import("20240201", "20240202", false).kind, DailyStore::Outcome::Cancelled);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(judged.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(rows("kq_kqrbb WHERE bz = 'by hand' AND cqsj = 3"), 4);

    // Yes: the period is made again from its punches.
    const DailyStore::Outcome out = import("20240201", "20240202", true);
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_TRUE(asked);
    EXPECT_EQ(out.removed, 4);
    EXPECT_EQ(rows("kq_kqrbb"), 4);
    EXPECT_EQ(rows("kq_kqrbb WHERE bz = 'by hand'"), 0);
    // One late and one early as after a first run; figures added to the old row would show 2 and
    // 12, 2 and 40.
    EXPECT_EQ(daily("000001", "20240201", "kqjg1, kqjg4, cqsj, cd, cdsj, zt, ztsj"), "迟到|早退|0|1|6|1|20");
}

TEST_F(FixedImport, APeriodWithoutPunchesOrRealDaysIsRefusedBeforeAnythingIsAskedOrWritten) {
    punches("000001", "20240205", {"08:00:00"});
    ASSERT_TRUE(import("20240205", "20240205"));
    ASSERT_EQ(rows("kq_kqrbb"), 2);
    const struct {
        const char* from;
        const char* to;
        DailyStore::Outcome::Kind kind;
    } cases[] = {
        {"20240201", "20240204", DailyStore::Outcome::NoPunches},
        {"20240230", "20240305", DailyStore::Outcome::Failed},
        {"20240131", "20240132", DailyStore::Outcome::Failed},
        {"", "20240205", DailyStore::Outcome::Failed},
    };
    for (const auto& c : cases) {
        // Days that are none make no period: nothing can be run over them.
        if (c.kind == DailyStore::Outcome::Failed) {
            // The days() helper takes the value of this result unchecked, so such dates must not
            // reach `import()`.
            EXPECT_FALSE(Period::of(c.from, c.to)) << c.from << "-" << c.to;
            continue;
        }
        EXPECT_EQ(import(c.from, c.to).kind, c.kind) << c.from << "-" << c.to;
        EXPECT_FALSE(asked);
        EXPECT_TRUE(judged.isEmpty());
        EXPECT_FALSE(sqlca.inTransaction());
    }
    EXPECT_EQ(rows("kq_kqrbb"), 2);
}

TEST_F(FixedImport, AFailedJudgementOrWriteKeepsThePeriodAsItWas) {
    punches("000001", "20240201", {"08:00:00"});
    ASSERT_TRUE(import("20240201", "20240201"));
    // Stored after the first import, so slot 4 would be filled if any part of the failing runs
    // below were kept.
    punches("000001", "20240201", {"17:00:00"});

    judgement = [](const Period&, DailyStore::Outcome& out) {
        out.error = "no rule for the day";
        return false;
    };
    DailyStore::Outcome out = import("20240201", "20240201");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_EQ(out.step, DailyStore::Outcome::Judgement);
    EXPECT_EQ(out.error, "no rule for the day");
    // Slot 4 is still empty and the first run's mark is still there: the replacement was undone
    // along with the failed judgement.
    EXPECT_EQ(daily("000001", "20240201", "kqsj1, kqsj4, bz"), "08:00:00||judged");

    // With no judgement to fail, the failure has to come from writing the row that holds the 17:00
    // punch.
    judgement = {};
    test::refuseRows(sqlca, "kq_kqrbb", "kqsj4", "17:00:00");
    out = import("20240201", "20240201");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_EQ(out.step, DailyStore::Outcome::Import);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(daily("000001", "20240201", "kqsj1, kqsj4, bz"), "08:00:00||judged");
}

TEST_F(FixedImport, WorkstationsImportingOnePeriodTakeTurnsAndStoreEachPunchOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    for (const char* day : {"20240131", "20240201"}) {
        // 08:10 is 10 minutes late, beyond the 5 allowed; 16:50 is 10 early, exactly the
        // allowance, so it counts as a normal end.
        punches("000001", day, {"08:10:00", "12:00:00", "13:00:00", "16:50:00"});
        punches("000002", day, {"20:00:00"});
    }
    punches("000002", "20240201", {"07:40:00"});
    // The text must match the suite and name of the worker test below. The seeded rows are already
    // committed, which lets the workers' own connections see them.
    const test::WorkerRun workers = test::runWorkers(db->params(), "FixedImportWorker.Import", 4);
    EXPECT_EQ(workers.failed, 0) << workers.output.toStdString();
    EXPECT_EQ(rows("kq_kqrbb"), 4);
    // Four different staff and day pairs in four rows: no worker added a second row for a day.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT rylsh || kqrq) FROM kq_kqrbb").toInt(), 4);
    for (const char* day : {"20240131", "20240201"})
        EXPECT_EQ(daily("000001", day, "kqsj1, kqjg1, kqsj4, kqjg4, cd, cdsj, zt, ztsj, kqsj7"),
                  "08:10:00|迟到|16:50:00|正常下班|1|10|0|0|");
    EXPECT_EQ(daily("000002", "20240131", "kqsj1, kqsj2, kqjg2, zt, ztsj"), "20:00:00|07:40:00|早退|1|20");
}

TEST(FixedImportWorker, Import) {
    auto params = test::workerParams();
    // Without worker parameters, as in an ordinary run of the whole suite, there is no shared
    // database to join.
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    DailyStore store(tr, TableSet::Fixed);
    store.setImportRule(kqdaily::imports::kqrb1());
    // Connecting and setting up come before the wait, so that the workers' imports overlap as
    // closely as possible.
    test::waitForStart();
    // Each run holds the period's months until it commits: the next one waits, is asked, replaces.
    const DailyStore::Outcome out = store.summarise(
        test::days("20240131", "20240201"), {}, DailyStore::Judgement(),
        {"20240401", "10:00:00", QStringLiteral("worker %1").arg(test::workerIndex())}, [] { return true; });
    EXPECT_TRUE(out) << out.error.toStdString();
    // A transaction left open here would keep the period held against the workers still waiting.
    EXPECT_FALSE(tr.inTransaction());
}

}  // namespace
