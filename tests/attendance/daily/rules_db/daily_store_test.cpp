#include "runtime/dataview/save.h"
#include "store_fixture.h"
#include "support/dbfaults.h"
#include "support/workers.h"

using namespace pelmo;
using kqdaily::DailyStore;
using kqdaily::StaffFilter;

namespace {

class DailyImport : public test::DailyStoreTest {
protected:
    void SetUp() override {
        test::DailyStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("01", "白班", "A", 8, 2, {"0800", "1700"});
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", {{"bmbh", "0102"}, {"ksbh", "010201"}, {"bzbh", "01020101"}});
        // Left the company: no seeded rows, but a punch still makes its day's row.
        staff("000003", "0003", "王五", {{"lgbz", "0"}});
    }
};

TEST_F(DailyImport, SeedsEveryInServiceStaffMembersDaysAndPlacesThePunches) {
    punches("000001", "20240306", {"08:06:00", "17:00:00"});
    punch("000003", "20240307", "08:00:00");
    const DailyStore::Outcome out = import("20240304", "20240310");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_FALSE(asked) << "a period without rows asks nothing";
    EXPECT_EQ(rows("kq_rr2024"), 7 + 7 + 1);
    EXPECT_EQ(daily("000001", "20240304", "kqxq, bcbh, skcs, kqsj1, kqjg1, cqsj, jblx, czrq, czsj, czy"),
              "1|01|2|||0||20240401|10:00:00|王五");
    EXPECT_EQ(daily("000001", "20240310", "kqxq"), "0");
    EXPECT_EQ(daily("000001", "20240306", "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj"),
              "08:06:00|迟到|17:00:00|正常下班|1|6|0|0");
    EXPECT_EQ(daily("000003", "20240307", "ygxm, kqsj1, kqjg1"), "王五|08:00:00|正常上班");
    EXPECT_EQ(daily("000003", "20240306", "ygxm"), "none");
    EXPECT_TRUE(value("SELECT qt FROM kq_rr2024 WHERE rylsh = '000001' AND kqrq = '20240304'").isNull());
}

TEST_F(DailyImport, ARepeatedPeriodIsAskedForAndRebuildsOnlyTheFilteredStaff) {
    punches("000001", "20240306", {"08:06:00", "17:00:00"});
    ASSERT_TRUE(import("20240304", "20240306"));
    exec("UPDATE kq_rr2024 SET cqsj = 5 WHERE kqrq = '20240306'");
    ASSERT_EQ(sqlca.commit(), 0);

    // No: nothing is written.
    StaffFilter department;
    department.bmbh = "0101";
    EXPECT_EQ(import("20240304", "20240306", department, false).kind, DailyStore::Outcome::Cancelled);
    EXPECT_TRUE(asked) << "the question comes whoever has rows in the period";
    EXPECT_EQ(daily("000001", "20240306", "cqsj"), "5");

    // Yes: the department's rows are made again from the punches, counting the late arrival once; the
    // other department's rows stay as they were.
    const DailyStore::Outcome out = import("20240304", "20240306", department, true);
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(out.removed, 3);
    EXPECT_EQ(daily("000001", "20240306", "cqsj, kqjg1, cd, cdsj"), "0|迟到|1|6");
    EXPECT_EQ(daily("000002", "20240306", "cqsj"), "5");
    EXPECT_EQ(rows("kq_rr2024"), 6);
}

TEST_F(DailyImport, AStaffMemberWhoMovedIsSeededAgainWithTheOldRowsGone) {
    ASSERT_TRUE(import("20240304", "20240305"));
    // 李四 moves to department 0101; the rows of the period still say 0102.
    exec("UPDATE rs_ygzl SET bmbh = '0101' WHERE rylsh = '000002'");
    ASSERT_EQ(sqlca.commit(), 0);
    StaffFilter department;
    department.bmbh = "0101";
    const DailyStore::Outcome out = import("20240304", "20240305", department);
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(daily("000002", "20240304", "bmbh"), "0101");
    EXPECT_EQ(rows("kq_rr2024"), 4);
}

TEST_F(DailyImport, ThePeriodsStaffAreThoseTheFilterAdmits) {
    punch("000001", "20240306", "08:00:00");
    punch("000002", "20240306", "08:00:00");
    StaffFilter named;
    named.nameText = "李";
    ASSERT_TRUE(import("20240306", "20240306", named));
    EXPECT_EQ(daily("000002", "20240306", "kqsj1"), "08:00:00");
    EXPECT_EQ(daily("000001", "20240306", "kqsj1"), "none");

    StaffFilter condition;  // a staff condition as the query dialog writes it
    condition.conditionSql = "rs_ygzl.ygbh = ?";
    condition.conditionBinds = {"0001"};
    ASSERT_TRUE(import("20240306", "20240306", condition));
    EXPECT_EQ(daily("000001", "20240306", "kqsj1"), "08:00:00");
}

TEST_F(DailyImport, ATypedNameWithANodeChosenImportsAsEachWindowsRuleSays) {
    // 李四 of department 0102 typed while department 0101 is chosen.
    punch("000002", "20240306", "08:00:00");
    ASSERT_TRUE(yearly("kq_rr", 2024));
    StaffFilter filter;
    filter.nameText = "李";
    filter.bmbh = "0101";
    const std::pair<const kqdaily::ImportRule*, const char*> rules[] = {
        {&kqdaily::imports::kqrb(), "none"},  // the name together with the node
        {&kqdaily::imports::kqrb2(), "08:00:00"},
        {&kqdaily::imports::kqrb3(), "08:00:00"},
    };
    for (const auto& [rule, slot1] : rules) {
        SCOPED_TRACE(rule->name);
        ASSERT_NE(sqlca.execute("DELETE FROM kq_rr2024"), -1);
        ASSERT_EQ(sqlca.commit(), 0);
        store.setImportRule(*rule);
        const DailyStore::Outcome out = import("20240306", "20240306", filter);
        ASSERT_TRUE(out) << out.error.toStdString();
        EXPECT_EQ(daily("000002", "20240306", "kqsj1"), slot1);
    }
}

TEST_F(DailyImport, AnEveningClosedAfterMidnightIsJudgedByItsOwnShiftAsItsOwnDaysClosesAre) {
    // 张三's Wednesday evening on 19:00 to 02:00, closed at 01:30 on Thursday on the day shift: the
    // evening's grace judges it, an empty one allowing no minute; an empty window sets no limit, and the
    // evening keeps its close up to the boundary between the two days.
    shift("09", "晚班", "J", 8, 2, {"1900", "0200"});
    struct Case {
        const char* name;
        Value zdsj, ztsj;
        const char* evening;  // slot 2 and the early count of Wednesday's row
    };
    const Case cases[] = {
        {"within its grace", 60, 40, "01:30:00|正常下班|0|0"},
        {"past its grace", 60, 20, "01:30:00|早退|1|30"},
        {"an empty grace allows no minute", 60, Value(), "01:30:00|早退|1|30"},
        {"an empty window sets no limit", Value(), 40, "01:30:00|正常下班|0|0"},
    };
    const kqdaily::ImportRule* rules[] = {&kqdaily::imports::kqrb(), &kqdaily::imports::kqrb2(),
                                          &kqdaily::imports::kqrb3()};
    exec("UPDATE rs_ygzl SET bcbh = '09' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240306", "19:00:00");
    exec("UPDATE rs_ygzl SET bcbh = '01' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240307", "01:30:00");
    ASSERT_TRUE(yearly("kq_rr", 2024));
    for (const Case& c : cases)
        for (const kqdaily::ImportRule* rule : rules) {
            SCOPED_TRACE(std::string(c.name) + " " + rule->name);
            exec("UPDATE kq_bcsj SET zdsj = ?, ztsj = ? WHERE bcbh = '09'", {c.zdsj, c.ztsj});
            ASSERT_NE(sqlca.execute("DELETE FROM kq_rr2024"), -1);
            ASSERT_EQ(sqlca.commit(), 0);
            store.setImportRule(*rule);
            const DailyStore::Outcome out = import("20240306", "20240307");
            ASSERT_TRUE(out) << out.error.toStdString();
            EXPECT_EQ(daily("000001", "20240306", "kqsj2, kqjg2, zt, ztsj"), c.evening);
            // The close the evening takes is no punch of Thursday's.
            EXPECT_EQ(daily("000001", "20240307", "kqsj1"), "");
        }
}

TEST_F(DailyImport, APeriodAcrossNewYearReadsAndWritesEachDayInItsOwnYear) {
    punches("000001", "20231231", {"08:00:00"});
    punches("000001", "20240101", {"08:10:00"});
    const DailyStore::Outcome out = import("20231230", "20240102");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(daily("000001", "20231231", "kqsj1, kqjg1"), "08:00:00|正常上班");
    EXPECT_EQ(daily("000001", "20240101", "kqsj1, kqjg1"), "08:10:00|迟到");
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_rr2023 WHERE rylsh = '000001'").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000001'").toInt(), 2);
    // The question counts the rows of both years.
    ASSERT_TRUE(import("20231230", "20231231"));
    EXPECT_TRUE(asked);
}

TEST_F(DailyImport, AMorningPunchClosesTheNightOfTheDayBeforeThePeriod) {
    shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    exec("UPDATE rs_ygzl SET bcbh = '07' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240305", "22:00:00");
    ASSERT_TRUE(import("20240305", "20240305"));
    punch("000001", "20240306", "06:00:00");
    const DailyStore::Outcome out = import("20240306", "20240306");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(daily("000001", "20240305", "kqsj1, kqjg1, kqsj2, kqjg2"),
              "22:00:00|正常上班|06:00:00|正常下班");
    // The 06:00 punch taken out and one at 05:40 in its place: summarised again, the night is closed by the
    // punches as they stand, not by the one an earlier run put there, and its early leave counts once.
    exec("DELETE FROM kq_jl2024 WHERE sksj = '06:00:00'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240306", "05:40:00");
    for (int again = 0; again < 2; ++again) {
        const DailyStore::Outcome out = import("20240306", "20240306");
        ASSERT_TRUE(out) << out.error.toStdString();
    }
    EXPECT_EQ(daily("000001", "20240305", "kqsj2, kqjg2, kqsj3, zt, ztsj"), "05:40:00|早退||1|20");
}

TEST_F(DailyImport, TheSecondWindowRefusesAPeriodWithoutPunchesOfItsStaff) {
    store.setImportRule(kqdaily::imports::kqrb2());
    punches("000002", "20240306", {"08:00:00"});
    StaffFilter department;
    department.bmbh = "0101";
    for (const auto& [from, to] : {std::pair{"20240304", "20240310"}, std::pair{"20240307", "20240306"}}) {
        const DailyStore::Outcome out = import(from, to, department);
        EXPECT_EQ(out.kind, DailyStore::Outcome::NoPunches) << from;
        EXPECT_FALSE(asked) << "refused before the question";
    }
    EXPECT_EQ(rows("kq_rr2024"), 0);
    // With a punch of the department's the period runs.
    punches("000001", "20240306", {"08:00:00"});
    ASSERT_TRUE(import("20240304", "20240310", department));
    EXPECT_EQ(rows("kq_rr2024"), 7);
}

TEST_F(DailyImport, ANewYearsMorningMakesTheMissingRowOfTheNightBeforeInItsYear) {
    store.setImportRule(kqdaily::imports::kqrb3());
    shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    exec("UPDATE kq_bcsj SET ztsj = 10 WHERE bcbh = '07'");
    exec("UPDATE rs_ygzl SET bcbh = '07' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240101", "05:40:00");
    const DailyStore::Outcome out = import("20240101", "20240101");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(daily("000001", "20231231", "kqxq, kqsj1, kqsj2, kqjg2, zt, ztsj"), "0||05:40:00|早退|1|20");
    EXPECT_EQ(daily("000001", "20240101", "kqsj1, kqsj2"), "|");
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_rr2024 WHERE kqrq = '20231231'").toInt(), 0);
}

TEST_F(DailyImport, ARowMadeForTheDayBeforeIsJudgedWithThePeriodsByTheSameRule) {
    // The night of a rest Saturday before the period, closed before its end on Sunday (a day off: never
    // early): the row made for it is judged as a judgement of that day alone would judge it, whole or for
    // a chosen staff member.
    store.setImportRule(kqdaily::imports::kqrb2());
    shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    exec("UPDATE rs_ygzl SET bcbh = '07' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240310", "05:30:00");
    const QString figures = "kqsj2, kqjg2, cqsj, zt, ztsj, kg, kgsj, xx, xxsj, jbsj";
    StaffFilter one;
    one.rylsh = "000001";
    for (const StaffFilter& filter : {StaffFilter(), one}) {
        const DailyStore::Outcome out = store.summarise(test::days("20240310", "20240310"), filter, filter,
                                                        kqdaily::profiles::kqrb2(), run, [] { return true; });
        ASSERT_TRUE(out) << out.error.toStdString();
        const QString summarised = daily("000001", "20240309", figures);
        // The lone punch works no pair: its slot reads the rest of its period not worked.
        ASSERT_EQ(summarised, "05:30:00|休息|0|0|0|0|0|1|8|0") << "the rest of the day off";
        ASSERT_TRUE(store.judge(kqdaily::profiles::kqrb2(), test::days("20240309", "20240309"), {}));
        EXPECT_EQ(daily("000001", "20240309", figures), summarised) << filter.rylsh.toStdString();
        exec("DELETE FROM kq_rr2024 WHERE kqrq = '20240309'");
        ASSERT_EQ(sqlca.commit(), 0);
    }
}

TEST_F(DailyImport, ARepeatedMorningPunchTakesBackWhatTheNightBeforeCounted) {
    shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    shift("09", "晚班", "J", 8, 2, {"1900", "0200"});
    // The evening before ran on another shift than the morning's night shift: the evening's end judges.
    exec("UPDATE rs_ygzl SET bcbh = '09' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240305", "19:00:00");
    ASSERT_TRUE(import("20240305", "20240305"));
    exec("UPDATE rs_ygzl SET bcbh = '07' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punches("000001", "20240306", {"01:40:00", "01:45:00"});
    // 20 minutes early, then 15: the second punch takes back the 20, in one run and in the next.
    for (int again = 0; again < 2; ++again) {
        const DailyStore::Outcome out = import("20240306", "20240306");
        ASSERT_TRUE(out) << out.error.toStdString();
        EXPECT_EQ(daily("000001", "20240305", "bcbh, kqsj2, kqjg2, zt, ztsj"), "09|01:45:00|早退|1|15")
            << again;
    }
}

TEST_F(DailyImport, AFailedSaveLeavesTheTablesAsTheyWere) {
    ASSERT_TRUE(import("20240304", "20240305"));
    punch("000001", "20240305", "08:00:00");
    test::refuseRows(sqlca, "kq_rr2024", "kqsj1", "08:00:00");
    const DailyStore::Outcome out = import("20240304", "20240305");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    // The earlier rows are still there, unchanged.
    EXPECT_EQ(rows("kq_rr2024"), 4);
    EXPECT_EQ(daily("000001", "20240305", "kqsj1"), "");
}

TEST_F(DailyImport, APeriodThatIsNoRunOfDaysIsRefusedBeforeAnythingRuns) {
    for (const auto& [from, to] :
         {std::pair{"20260230", "20260305"}, std::pair{"20260301", "20261301"}, std::pair{"", "20260305"}}) {
        // Such days make no period, so neither the import nor the judgement can be given one.
        EXPECT_FALSE(Period::of(from, to)) << from << " " << to;
    }
}

TEST_F(DailyImport, ARowMarkedWhileTheQuestionIsOpenIsAskedAboutAloneAndEachAnswerHoldsForItsOwnRows) {
    punches("000001", "20240306", {"08:06:00", "17:00:00"});
    punches("000002", "20240306", {"08:00:00", "17:00:00"});
    ASSERT_TRUE(import("20240304", "20240306"));
    const long long seeded = rows("kq_rr2024");
    // 张三's row corrected by hand in the second daily window.
    exec("UPDATE kq_rr2024 SET bz = 'typed', sgxg = '3' WHERE rylsh = '000001' AND kqrq = '20240306'");
    ASSERT_EQ(sqlca.commit(), 0);
    QList<QStringList> questions;
    store.setHandChangedQuestion([&](const QList<DailyStore::HandChanged>& marked) {
        QStringList told;
        for (const DailyStore::HandChanged& h : marked) told << h.rylsh + u' ' + h.kqrq + u' ' + h.mark;
        questions << told;
        if (questions.size() > 1) return DailyStore::HandAnswer::Replace;
        // Another workstation corrects 李四's row while the first question is open.
        exec("UPDATE kq_rr2024 SET bz = 'typed', sgxg = '4' WHERE rylsh = '000002' AND kqrq = '20240306'");
        EXPECT_EQ(sqlca.commit(), 0);
        return DailyStore::HandAnswer::Keep;
    });
    const DailyStore::Outcome out = import("20240304", "20240306");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(questions, (QList<QStringList>{{"000001 20240306 3"}, {"000002 20240306 4"}}));
    EXPECT_EQ(out.kept, 1);
    // Kept as it stands, mark and all; the one answered Yes made again from its punches.
    EXPECT_EQ(daily("000001", "20240306", "bz, sgxg, kqsj1"), "typed|3|08:06:00");
    EXPECT_EQ(daily("000002", "20240306", "bz, sgxg, kqsj1"), "|null|08:00:00");
    EXPECT_EQ(rows("kq_rr2024"), seeded);
}

TEST_F(DailyImport, ALookUpThatFailsStopsTheSummaryAndTheJudgementAndLeavesTheRowsAsTheyWere) {
    punches("000001", "20240305", {"08:00:00", "17:00:00"});
    ASSERT_TRUE(import("20240304", "20240305"));
    exec("UPDATE kq_rr2024 SET cqsj = 5 WHERE kqrq = '20240305'");
    ASSERT_EQ(sqlca.commit(), 0);
    // Each look-up of the run: the staff, shifts, holidays, attendance items and registrations.
    for (const char* table : {"rs_ygzl", "kq_bcsj", "kq_jjrq", "kq_kqxm", "kq_kqjl"}) {
        SCOPED_TRACE(table);
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QLatin1String(table)));
        ASSERT_EQ(sqlca.commit(), 0);
        const DailyStore::Outcome imported = import("20240304", "20240305", {}, true);
        EXPECT_EQ(imported.kind, DailyStore::Outcome::Failed);
        EXPECT_FALSE(imported.error.isEmpty());
        const DailyStore::Outcome judged =
            store.judge(kqdaily::profiles::kqjg(), test::days("20240304", "20240305"), {});
        EXPECT_EQ(judged.kind, DailyStore::Outcome::Failed);
        EXPECT_FALSE(sqlca.inTransaction());
        EXPECT_EQ(rows("kq_rr2024"), 4);
        EXPECT_EQ(daily("000001", "20240305", "cqsj"), "5");
        exec(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QLatin1String(table)));
        ASSERT_EQ(sqlca.commit(), 0);
    }
    EXPECT_TRUE(import("20240304", "20240305", {}, true));
}

TEST_F(DailyImport, AStartAfterTheEndSeedsNothing) {
    const DailyStore::Outcome out = import("20240306", "20240304");
    ASSERT_TRUE(out);
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(rows("kq_rr2024"), 0);
}

}  // namespace

namespace {

TEST_F(DailyImport, WorkstationsSummarisingOnePeriodAtOnceLeaveEachDayOnceWithItsPunchesOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    for (const char* day : {"20240304", "20240305", "20240306"}) {
        punches("000001", day, {"08:00:00", "17:00:00"});
        punches("000002", day, {"08:10:00", "16:50:00"});
    }
    ASSERT_TRUE(import("20240304", "20240306"));  // the period has rows: every workstation is asked again
    const test::WorkerRun workers = test::runWorkers(db->params(), "DailyImportWorker.Summarise", 4);
    EXPECT_EQ(workers.failed, 0) << workers.output.toStdString();
    EXPECT_EQ(rows("kq_rr2024"), 6);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT rylsh || kqrq) FROM kq_rr2024").toInt(), 6);
    for (const char* day : {"20240304", "20240305", "20240306"}) {
        EXPECT_EQ(daily("000001", day, "kqsj1, kqsj2, kqsj3, cd"), "08:00:00|17:00:00||0");
        EXPECT_EQ(daily("000002", day, "kqsj1, kqjg1, kqsj2, kqjg2, cd, cdsj, zt, ztsj, kqjg3"),
                  "08:10:00|迟到|16:50:00|早退|1|10|1|10|");
    }
}

TEST_F(DailyImport, JudgesTheFixedTablesRowsInsideItsOwnChange) {
    DailyStore fixed(sqlca, TableSet::Fixed);
    const QString insert = QStringLiteral(
        "INSERT INTO kq_kqrbb (rylsh, kqrq, kqfs, bcbh, skcs, kqsj1, kqsj2) VALUES (?, ?, '上下班', '01', 2, "
        "?, ?)");
    // The row the change wrote is judged with it, and both are kept.
    DailyStore::Outcome judged;
    SaveOutcome saved = saveStep(sqlca, [&] {
        return sqlca.execute(insert, {"000001", "20240304", "08:00:00", "12:00:00"}) != -1 &&
               fixed.judgementOf(kqdaily::profiles::kqrb1(), {})(test::days("20240304", "20240304"), judged);
    });
    ASSERT_TRUE(saved) << saved.error.toStdString();
    EXPECT_EQ(judged.judged, 1);
    // 12:00 on 08:00-17:00 lies beyond the end's punch window: no early leave, the four hours worked
    // attended and the afternoon missed, 12:00 reading 旷工.
    EXPECT_EQ(joined("SELECT kqjg1, kqjg2, zt, ztsj, cqsj, kgsj FROM kq_kqrbb WHERE kqrq = ?", {"20240304"}),
              "正常上班|旷工|null|null|240|240");
    EXPECT_FALSE(sqlca.tableExists("kq_rr2024"));
    // A judgement that fails (its holidays cannot be read) takes the change's own writes with it.
    exec("ALTER TABLE kq_jjrq RENAME TO gone");
    ASSERT_EQ(sqlca.commit(), 0);
    saved = saveStep(sqlca, [&] {
        return sqlca.execute(insert, {"000001", "20240305", "08:00:00", ""}) != -1 &&
               fixed.judgementOf(kqdaily::profiles::kqrb1(), {})(test::days("20240305", "20240305"), judged);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(judged.kind, DailyStore::Outcome::Failed);
    EXPECT_FALSE(judged.error.isEmpty());
    EXPECT_EQ(rows("kq_kqrbb"), 1);
}

TEST(DailyImportWorker, Summarise) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    DailyStore store(tr);
    test::waitForStart();
    // Another workstation's summary of the same moment may make this one fail as a whole; what it wrote
    // then is rolled back, and it says so.
    const DailyStore::Outcome summarised =
        store.summarise(test::days("20240304", "20240306"), {}, {}, kqdaily::profiles::kqjgXk(),
                        {"20240401", "10:00:00", "worker"}, [] { return true; });
    EXPECT_NE(summarised.kind, DailyStore::Outcome::Cancelled);
    if (!summarised) {
        EXPECT_FALSE(summarised.error.isEmpty());
    }
    EXPECT_FALSE(tr.inTransaction());
}

}  // namespace
