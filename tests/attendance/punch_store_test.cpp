#include "attendance/punch/punch_store.h"
#include "attendance_fixture.h"
#include "base/schema/yearly_tables.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

class PunchStoreTest : public test::AttendanceDbTest {
protected:
    void SetUp() override {
        test::AttendanceDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::StaffRow s;
        s.rylsh = "000001";
        s.ygbh = "0001";
        s.ygxm = "张三";
        s.ygkh = "8001";
        s.bz = "夜班组";
        test::insertStaff(sqlca, s);
        test::insertShift(sqlca, "01", "白班", "A", 2);
        test::insertShift(sqlca, "02", "夜班", "B", 4);
        test::insertShift(sqlca, "03", "无打卡", "C", Value());
    }
    punch::Punch manual(const QString& date, const QString& time) {
        punch::Punch p;
        p.rylsh = "000001";
        p.skrq = date;
        p.sksj = time;
        p.skjh = "00";
        p.hzrq = "20240105";
        p.hzsj = "10:11:12";
        p.czy = "王五";
        return p;
    }
    void schedule(const QString& month, const QString& column, const QString& code) {
        ASSERT_TRUE(yearly::ensure(sqlca, "kq_pb", month.left(4).toInt()));
        exec(QStringLiteral("INSERT INTO kq_pb%1 (rylsh, kqyf, %2) VALUES ('000001', ?, ?)")
                 .arg(month.left(4), column),
             {month, code});
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

TEST_F(PunchStoreTest, AManualPunchOfLastDecemberGoesIntoLastYearsTableCreatedForIt) {
    ASSERT_FALSE(sqlca.tableExists("kq_jl2023"));
    const punch::Result r = punch::write(sqlca, manual("20231231", "23:59:59"));
    ASSERT_EQ(r.outcome, punch::Outcome::Written) << r.error.toStdString();
    EXPECT_EQ(r.table, "kq_jl2023");
    Values row;
    ASSERT_EQ(sqlca.selectInto(
                  "SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, zlxx, zrxx, "
                  "dkcs, skrq, sksj, skjh, hzkh, hzrq, hzsj, czrq, czsj, czy, bz FROM kq_jl2023",
                  {}, row),
              0)
        << sqlca.sqlerrtext.toStdString();
    const QStringList expected{"000001",   "01",       "0101",     "010101",   "01010101", "01",
                               "0001",     "8001",     "张三",     "03",       "上下班",   "休息",
                               "上班",     "2",        "20231231", "23:59:59", "00",       "",
                               "20240105", "10:11:12", "20240105", "10:11:12", "王五",     "夜班组"};
    QStringList got;
    for (const Value& v : row) got << v.toString();
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(sqlca.tableExists("kq_jl2024"));
}

TEST_F(PunchStoreTest, TheSameSecondIsOnePunchAndTheNextSecondAnother) {
    EXPECT_EQ(punch::write(sqlca, manual("20240105", "08:00:00")).outcome, punch::Outcome::Written);
    EXPECT_EQ(punch::write(sqlca, manual("20240105", "08:00:00")).outcome, punch::Outcome::Duplicate);
    EXPECT_EQ(punch::write(sqlca, manual("20240105", "08:00:01")).outcome, punch::Outcome::Written);
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2024"), 2);
    EXPECT_FALSE(sqlca.inTransaction());
}

TEST_F(PunchStoreTest, AStaffSerialWithoutAStaffRowWritesNothing) {
    punch::Punch p = manual("20240105", "08:00:00");
    p.rylsh = "999999";
    EXPECT_EQ(punch::write(sqlca, p).outcome, punch::Outcome::NoStaff);
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2024"), 0);
    p.rylsh = "000001";
    for (const auto& [date, time] : {std::pair{"2024x105", "08:00:00"},
                                     {"20240231", "08:00:00"},
                                     {"20240105", "8:00"},
                                     {"20240105", "25:00:00"}}) {
        p.skrq = date;
        p.sksj = time;
        EXPECT_EQ(punch::write(sqlca, p).outcome, punch::Outcome::Failed) << date << " " << time;
    }
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2024"), 0);
}

TEST_F(PunchStoreTest, TheShiftOfTheDayComesFromTheScheduleElseFromTheStaffMaster) {
    // No schedule table for the year: the default shift.
    punch::Shift s = punch::shiftOfDay(sqlca, "000001", "20240105");
    EXPECT_EQ(s.bcbh, "01");
    EXPECT_EQ(s.dkcs.toInt(), 2);

    schedule("202401", "rq05", "B");
    s = punch::shiftOfDay(sqlca, "000001", "20240105");
    EXPECT_EQ(s.bcbh, "02");
    EXPECT_EQ(s.dkcs.toInt(), 4);
    // Other days of the month have no cell: the default shift.
    EXPECT_EQ(punch::shiftOfDay(sqlca, "000001", "20240106").bcbh, "01");
    // A code of no shift, and a shift without punches per day.
    exec("UPDATE kq_pb2024 SET rq06 = 'Z', rq07 = 'C'");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(punch::shiftOfDay(sqlca, "000001", "20240106").bcbh, "01");
    s = punch::shiftOfDay(sqlca, "000001", "20240107");
    EXPECT_EQ(s.bcbh, "03");
    EXPECT_FALSE(s.dkcs.isNull());
    EXPECT_EQ(s.dkcs.toInt(), 0);

    // The card-swipe punch carries the shift of the day, a manual one the default shift.
    punch::Punch p = manual("20240105", "08:00:00");
    p.shift = punch::shiftOfDay(sqlca, "000001", "20240105");
    ASSERT_EQ(punch::write(sqlca, p).outcome, punch::Outcome::Written);
    ASSERT_EQ(punch::write(sqlca, manual("20240105", "17:00:00")).outcome, punch::Outcome::Written);
    EXPECT_EQ(value("SELECT bcbh FROM kq_jl2024 WHERE sksj = '08:00:00'").toString(), "02");
    EXPECT_EQ(value("SELECT dkcs FROM kq_jl2024 WHERE sksj = '08:00:00'").toInt(), 4);
    EXPECT_EQ(value("SELECT bcbh FROM kq_jl2024 WHERE sksj = '17:00:00'").toString(), "01");
}

TEST_F(PunchStoreTest, AFixedTablesBatchTakesTheYearsScheduleForAMonthTheFixedScheduleHasNoRowOf) {
    // The roster of the schedule window, in the year's table.
    schedule("202401", "rq05", "B");
    punch::Batch batch(sqlca, TableSet::Fixed);
    EXPECT_EQ(batch.shiftOfDay("000001", "20240105").bcbh, "02");
    EXPECT_EQ(batch.shiftOfDay("000001", "20240106").bcbh, "01");
    // A row of the fixed schedule for the month comes first, empty cells and all.
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq06) VALUES ('000001', '202401', 'C')");
    ASSERT_EQ(sqlca.commit(), 0);
    punch::Batch again(sqlca, TableSet::Fixed);
    EXPECT_EQ(again.shiftOfDay("000001", "20240105").bcbh, "01");
    EXPECT_EQ(again.shiftOfDay("000001", "20240106").bcbh, "03");
}

TEST_F(PunchStoreTest, NoStaffShiftGivesAnEmptyShiftAndNoCount) {
    exec("UPDATE rs_ygzl SET bcbh = NULL, dkcs = NULL");
    ASSERT_EQ(sqlca.commit(), 0);
    const punch::Shift s = punch::shiftOfDay(sqlca, "000001", "20240105");
    EXPECT_EQ(s.bcbh, "");
    EXPECT_EQ(s.dkcs.toInt(), 0);
}

TEST(PunchTime, TypedTimesReadAsTheStoredTimeOfDay) {
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {{"083000", "08:30:00"}, {"08:30:00", "08:30:00"}, {" 235959 ", "23:59:59"},
                 {"000000", "00:00:00"}, {"246000", nullptr},      {"0830", nullptr},
                 {"", nullptr},          {"08:3a:00", nullptr}};
    for (const auto& c : cases) {
        const auto t = punch::timeText(QString::fromLatin1(c.typed));
        if (c.stored)
            EXPECT_EQ(t.value_or("-"), c.stored) << c.typed;
        else
            EXPECT_FALSE(t) << c.typed;
    }
}

// Stations and hand entry writing the same punch at the same moment: one row, the others told.
TEST_F(PunchStoreTest, PunchesOfTheSameSecondFromSeveralWorkstationsGiveOneRow) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    const test::WorkerRun run = test::runWorkers(db->params(), "PunchWorker.WriteTheSamePunch", 6);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2024"), 1);
}

TEST(PunchWorker, WriteTheSamePunch) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    punch::Punch p;
    p.rylsh = "000001";
    p.skrq = "20240105";
    p.sksj = "08:00:00";
    p.skjh = "01";
    p.hzrq = p.skrq;
    p.hzsj = p.sksj;
    test::waitForStart();
    const punch::Result r = punch::write(tr, p);
    EXPECT_TRUE(r.outcome == punch::Outcome::Written || r.outcome == punch::Outcome::Duplicate)
        << int(r.outcome) << " " << r.error.toStdString();
}

}  // namespace
