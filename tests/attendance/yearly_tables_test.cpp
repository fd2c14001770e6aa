/*
 * Checks that the yearly tables are created for the clock's year with the expected columns and
 * indexes, that repeated and simultaneous checks do no harm, and that table names are built from a
 * date's year. The fixture fixes the clock in May 2024, so the names to expect end in 2024.
 * Structure is read from the database's own catalogue, with one query per backend. The concurrency
 * test launches the separate YearlyWorker test six times against one database.
 */
#include "attendance_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

class YearlyTablesTest : public test::AttendanceDbTest {
protected:
    void SetUp() override {
        test::AttendanceDbTest::SetUp();
        Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    }
    void TearDown() override {
        // The clock is one shared instance, so a time left fixed here would carry over into later
        // tests.
        Clock::instance().clearFixed();
        test::AttendanceDbTest::TearDown();
    }
    QStringList indexes(const QString& table) {
        // Both queries return the names sorted, so they can be compared with a sorted list. The
        // PostgreSQL one looks only at the current schema, where tables of the same name elsewhere
        // do not count.
        const QString sql =
            test::backend() == Backend::SQLite
                ? QStringLiteral(
                      "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name")
                : QStringLiteral(
                      "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND "
                      "tablename = ? ORDER BY indexname");
        QStringList out;
        for (const Values& r : sqlca.selectAll(sql, {table})) out << r.value(0).toString();
        return out;
    }
    int columns(const QString& table) {
        // A table that does not exist gives 0 columns in both forms, not an error.
        const QString sql = test::backend() == Backend::SQLite
                                ? QStringLiteral("SELECT count(*) FROM pragma_table_info(?)")
                                : QStringLiteral(
                                      "SELECT count(*) FROM information_schema.columns WHERE "
                                      "table_schema = current_schema() AND table_name = ?");
        return int(count(sql, {table}));
    }
};

TEST_F(YearlyTablesTest, TheCheckCreatesThisYearsFiveTablesWithTheirIndexesOnce) {
    // The plainIndexes count leaves out the _pk index: 6 means seven names in all, 5 means six.
    const struct {
        const char* table;
        int columns;
        int plainIndexes;
    } cases[] = {{"kq_jl2024", 24, 6},
                 {"kq_rr2024", 100, 6},
                 {"kq_yy2024", 63, 6},
                 {"kq_pb2024", 49, 6},
                 {"cw_gz2024", 124, 5}};
    // Shows that the tables come from the check and not from the fixture.
    for (const auto& c : cases) EXPECT_FALSE(sqlca.tableExists(c.table)) << c.table;

    QString error;
    ASSERT_TRUE(yearly::checkThisYear(sqlca, &error)) << error.toStdString();
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.table);
        EXPECT_EQ(columns(t), c.columns) << c.table;
        QStringList expected{t + QStringLiteral("_pk")};
        for (int k = 1; k <= c.plainIndexes; ++k) expected << QStringLiteral("%1_fk%2").arg(t).arg(k);
        // Sorting moves _pk from the front to the end, behind _fk1 to _fk6, as the query returns
        // them.
        expected.sort();
        EXPECT_EQ(indexes(t), expected) << c.table;
    }
    EXPECT_FALSE(sqlca.tableExists("kq_jl2023"));  // the workstation's year only

    // Run again: nothing changes and nothing fails.
    ASSERT_TRUE(yearly::checkThisYear(sqlca, &error)) << error.toStdString();
    EXPECT_EQ(indexes("kq_rr2024").size(), 7);
    // The check must not leave a transaction open, even when it found nothing to create.
    EXPECT_FALSE(sqlca.inTransaction());
}

TEST_F(YearlyTablesTest, OnlyTheMissingTableIsCreatedAndTheOthersKeepTheirRows) {
    ASSERT_TRUE(yearly::checkThisYear(sqlca));
    exec("INSERT INTO kq_jl2024 (rylsh, skrq, sksj) VALUES ('000001', '20240506', '08:00:00')");
    exec("DROP TABLE kq_rr2024");
    // Settles the drop first, so that a rollback inside the check could not bring the table back.
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(yearly::checkThisYear(sqlca));
    EXPECT_TRUE(sqlca.tableExists("kq_rr2024"));
    // A table created anew would be empty, so the one row proves kq_jl2024 was left alone.
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2024"), 1);
}

TEST_F(YearlyTablesTest, TheUniqueIndexesRefuseASecondPunchAndASecondDailyRow) {
    ASSERT_TRUE(yearly::checkThisYear(sqlca));
    exec("INSERT INTO kq_jl2024 (rylsh, skrq, sksj) VALUES ('000001', '20240506', '08:00:00')");
    // One second later is accepted: the time is part of the key.
    exec("INSERT INTO kq_jl2024 (rylsh, skrq, sksj) VALUES ('000001', '20240506', '08:00:01')");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_NE(
        sqlca.execute("INSERT INTO kq_jl2024 (rylsh, skrq, sksj) VALUES ('000001', '20240506', '08:00:00')"),
        0);
    // No rollback follows the refused punch, so the test also relies on the transaction staying
    // usable after a refused statement.
    exec("INSERT INTO kq_rr2024 (rylsh, kqrq) VALUES ('000001', '20240506')");
    EXPECT_NE(sqlca.execute("INSERT INTO kq_rr2024 (rylsh, kqrq) VALUES ('000001', '20240506')"), 0);
    sqlca.rollback();
}

TEST_F(YearlyTablesTest, TableNamesComeFromTheYearOfADateOnly) {
    // The first four characters give the year, whatever separators follow. Too short a date, a
    // non-digit in the year or an unknown base gives an empty name.
    EXPECT_EQ(yearly::table("kq_jl", "20231231"), "kq_jl2023");
    EXPECT_EQ(yearly::table("kq_rr", "2024.01.05"), "kq_rr2024");
    EXPECT_EQ(yearly::table("kq_jl", "x024"), "");
    EXPECT_EQ(yearly::table("kq_jl", "20"), "");
    EXPECT_EQ(yearly::table("rs_ygzl", "20240101"), "");  // not a yearly base
    EXPECT_EQ(yearly::yearOf("1999"), 1999);
}

// Several workstations opening an attendance window at the same moment of a new year.
TEST_F(YearlyTablesTest, WorkstationsCheckingAtOnceAllSucceedAndTheTablesExistOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // The string must match the suite and name of the worker test below, or the workers would not
    // run it.
    const test::WorkerRun run = test::runWorkers(db->params(), "YearlyWorker.CheckThisYear", 6);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(run.passed, 6) << run.output.toStdString();
    EXPECT_EQ(indexes("kq_jl2024").size(), 7);
    EXPECT_EQ(indexes("cw_gz2024").size(), 6);
}

// The part one worker plays. It is a plain TEST so that it uses the launching test's database and
// sets up none of its own; an ordinary run finds no parameters and skips it.
TEST(YearlyWorker, CheckThisYear) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    // Waiting after the connection is made lets the workers reach the check together, not spread
    // out by their connection times.
    test::waitForStart();
    QString error;
    EXPECT_TRUE(yearly::checkThisYear(tr, &error)) << error.toStdString();
    EXPECT_TRUE(tr.tableExists("kq_rr2024"));
}

}  // namespace
