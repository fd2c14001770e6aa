/*
 * Runs the daily attendance import and judgement against a database and reads the stored rows back
 * as text. A typical test writes staff, shifts and punches, imports a period so that the yearly
 * table holds a row per person and day, then judges those rows and compares selected columns. The
 * order matters: judging works on rows already there, so punches and master data go in before the
 * import, and hand edits of a row come between the import and the judgement. Other tests run both
 * halves as one call and check that a failure in either leaves the table as it was.
 */
#include "store_fixture.h"
#include "support/dbfaults.h"

using namespace pelmo;
using kqdaily::DailyStore;
using kqdaily::StaffFilter;

namespace {

// The judgement profile used wherever a test names no other; the helpers below fall back on it.
const kqdaily::Profile& kqjgXk = kqdaily::profiles::kqjgXk();

// Adds to the base fixture a day shift of 8 full hours and two staff members on it. Tests that
// need another shift or an employment date update these records before they import.
class DailyJudgement : public test::DailyStoreTest {
protected:
    // The base set-up may skip or fail, but that ends only its own body, so this one has to look
    // and return itself. Otherwise the records below would be written without a usable store.
    void SetUp() override {
        test::DailyStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60);
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", {{"bmbh", "0102"}});
    }
    // Judges without importing: a period with no rows gives a successful outcome with zero rows.
    // The empty filter takes in both staff members.
    DailyStore::Outcome judge(const char* from, const char* to, const kqdaily::Profile& p = kqjgXk,
                              const StaffFilter& filter = {}) {
        return store.judge(p, test::days(from, to), filter);
    }
    /// The import and the judgement of the period as one run.
    DailyStore::Outcome summarise(const char* from, const char* to) {
        return store.summarise(test::days(from, to), {}, {}, kqjgXk, run, [] { return true; });
    }
    // daily() returns these columns in this order, joined by "|", and an empty one shows as
    // nothing between two bars. In "01|2|旷工|旷工|0|1|8|旷工|0|0|" the person has 0 hours attended, 1
    // absence of 8 hours with its word, and no rest day.
    static constexpr const char* kResult = "bcbh, skcs, kqjg1, kqjg2, cqsj, kg, kgsj, kglx, xx, xxsj, xxlx";
};

// Two people over seven days, Monday to Sunday, make the 14 rows expected below. The second person
// never punches, so his weekdays show absence and his Sunday shows rest.
TEST_F(DailyJudgement, EachRowIsJudgedAndWrittenBackWithTheColumnsOfTheImportKept) {
    punches("000001", "20240304", {"08:00:00", "17:00:00"});
    punches("000001", "20240305", {"08:00:00", "17:00:00"});
    ASSERT_TRUE(import("20240304", "20240310"));
    // Monday's noon swipe a stray beside the periods, as the import shows one; Tuesday's 19:00 one that
    // closes the day.
    const char* set =
        "UPDATE kq_rr2024 SET kqsj7 = ?, kqjg7 = ?, cd = 2, zt = 1 WHERE rylsh = '000001' AND kqrq = ?";
    // The counters 2 and 1 are planted wrong on purpose. The punches at 08:00 and 17:00 are on
    // time, so both must come back as 0, which proves that they are counted anew and not added to.
    exec(set, {"12:30:00", "x", "20240304"});
    exec(set, {"19:00:00", "", "20240305"});
    ASSERT_EQ(sqlca.commit(), 0);
    QList<long> seen;
    long total = 0;
    // The callback is told the row it has reached and the total. It holds references to the two
    // locals above, which therefore have to outlive the judgement.
    store.setProgress([&](long row, long count) {
        seen << row;
        total = count;
    });
    const DailyStore::Outcome out = judge("20240304", "20240310");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(out.rows, 14);
    EXPECT_EQ(total, 14);
    EXPECT_EQ(seen.size(), 14);
    EXPECT_EQ(daily("000001", "20240304", kResult), "01|2|正常上班|正常下班|8|0|0||0|0|");
    EXPECT_EQ(daily("000002", "20240304", kResult), "01|2|旷工|旷工|0|1|8|旷工|0|0|");
    EXPECT_EQ(daily("000002", "20240310", kResult), "01|2|休息|休息|0|0|0||1|8|休息")
        << "an unscheduled Sunday";
    // The stray stays with its word; the late and early counts are those of the punches, whatever the row
    // held.
    EXPECT_EQ(daily("000001", "20240304", "kqsj7, kqjg7, cd, zt"), "12:30:00|x|0|0");
    // 19:00, the last punch, closes the day and leaves slot 7; 17:00 is shown as the stray, the marks judged
    // anew.
    EXPECT_EQ(daily("000001", "20240305", "kqsj1, kqsj2, kqjg2, kqsj3, COALESCE(kqsj7, ''), cd, zt"),
              "08:00:00|19:00:00|正常下班|17:00:00||0|0");
}

// The import is unfiltered, so both people have a row. An empty verdict for the first shows a row
// left unjudged, where a missing row would read "none".
TEST_F(DailyJudgement, OnlyTheFilteredStaffsRowsAreJudged) {
    ASSERT_TRUE(import("20240304", "20240304"));
    StaffFilter department;
    department.bmbh = "0102";
    ASSERT_TRUE(judge("20240304", "20240304", kqjgXk, department));
    EXPECT_EQ(daily("000002", "20240304", "kqjg1"), "旷工");
    EXPECT_EQ(daily("000001", "20240304", "kqjg1"), "");
}

// Both limits are inclusive. Of the days 4 to 7, the first person loses the 4th and 5th because he
// joins on the 6th, and the second loses the 6th and 7th because he leaves on the 5th, which makes
// four removed rows.
TEST_F(DailyJudgement, DaysOutsideTheEmploymentAreRemoved) {
    exec("UPDATE rs_ygzl SET jbdwsj = '20240306' WHERE rylsh = '000001'");
    exec("UPDATE rs_ygzl SET lgsj = '20240305' WHERE rylsh = '000002'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(import("20240304", "20240307"));
    const DailyStore::Outcome out = judge("20240304", "20240307");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(out.removed, 4);
    EXPECT_EQ(value("SELECT MIN(kqrq) FROM kq_rr2024 WHERE rylsh = '000001'").toString(), "20240306");
    EXPECT_EQ(value("SELECT MAX(kqrq) FROM kq_rr2024 WHERE rylsh = '000002'").toString(), "20240305");
}

// A staff member without a joining date is judged from the day his record was entered (czrq): a day
// before it with nothing of his goes, never absent; a day he punched, one registered for him and one he
// attends without punches are judged as any day. A joining date, or no date entered, leaves every day.
TEST_F(DailyJudgement, WithoutAJoiningDateTheDaysBeforeTheEntryHoldOnlyWhatIsHis) {
    row("kq_kqxm", {{"kqbm", "09"}, {"kqmc", "年休"}});
    const struct {
        const char* name;
        const char* czrq;
        const char* jbdwsj;  // null: none
        const char* kqbz;
        const char* punched;     // a day with his punches 08:00 and 17:00, or null
        const char* registered;  // a day of 年休 registered for him, or null
        QStringList rows;        // "day:cqsj|kg" of the days 4 to 7 March that keep a row
    } cases[] = {
        {"entered on the 6th", "20240306", nullptr, "上下班", nullptr, nullptr, {"06:0|1", "07:0|1"}},
        {"... punched the 4th",
         "20240306",
         nullptr,
         "上下班",
         "20240304",
         nullptr,
         {"04:8|0", "06:0|1", "07:0|1"}},
        {"... 年休 on the 5th",
         "20240306",
         nullptr,
         "上下班",
         nullptr,
         "20240305",
         {"05:0|0", "06:0|1", "07:0|1"}},
        {"... 不刷卡",
         "20240306",
         nullptr,
         "不刷卡",
         nullptr,
         nullptr,
         {"04:8|0", "05:8|0", "06:8|0", "07:8|0"}},
        {"joined before",
         "20240306",
         "20240301",
         "上下班",
         nullptr,
         nullptr,
         {"04:0|1", "05:0|1", "06:0|1", "07:0|1"}},
        {"no day entered",
         "2024.3.6",
         nullptr,
         "上下班",
         nullptr,
         nullptr,
         {"04:0|1", "05:0|1", "06:0|1", "07:0|1"}},
    };
    // The cases share one database, so each gets a person of his own, numbered 000011 to 000016,
    // clear of the two from the set-up. The last four digits serve as his staff number.
    int n = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray rylsh = QStringLiteral("0000%1").arg(++n).toLatin1();
        // A null joining date must reach the table as an empty Value, since that absence is what
        // makes the entry date count.
        staff(rylsh.constData(), rylsh.right(4).constData(), "赵六",
              {{"czrq", c.czrq}, {"jbdwsj", c.jbdwsj ? Value(c.jbdwsj) : Value()}, {"kqbz", c.kqbz}});
        if (c.punched) punches(rylsh.constData(), c.punched, {"08:00:00", "17:00:00"});
        if (c.registered)
            row("kq_kqjl", {{"rylsh", rylsh.constData()},
                            {"kqbm", "09"},
                            {"qsrq", c.registered},
                            {"qssj", "08:00:00"},
                            {"zzrq", c.registered},
                            {"zzsj", "17:00:00"}});
        // Limits both the import and the judgement to this case's person, so people from earlier
        // cases neither add rows nor affect the outcome.
        StaffFilter him;
        him.rylsh = QString::fromLatin1(rylsh);
        ASSERT_TRUE(import("20240304", "20240307", him));
        const DailyStore::Outcome out = judge("20240304", "20240307", kqjgXk, him);
        ASSERT_TRUE(out) << out.error.toStdString();
        // Holds for the person who punched on the 4th as well: a punch before the entry date is
        // not reported as lying outside the employment.
        EXPECT_TRUE(out.punchedOutside.isEmpty());
        QStringList got;
        // A removed day reads "none" and is left out, so the list shows at once which days
        // survived and how. For the person with leave on the 5th it becomes "05:0|0", "06:0|1",
        // "07:0|1": the 4th is gone and the leave day is no absence.
        for (const char* day : {"20240304", "20240305", "20240306", "20240307"})
            if (const QString r = daily(rylsh.constData(), day, "cqsj, kg"); r != u"none")
                got << QString::fromLatin1(day).right(2) + u':' + r;
        EXPECT_EQ(got, c.rows);
    }
}

// The period touches two yearly tables. The 29th has no row, as it lies before the first day asked
// for, and 2 January, a Tuesday without punches, is an absence.
TEST_F(DailyJudgement, APeriodAcrossNewYearJudgesEachDayInItsOwnYear) {
    ASSERT_TRUE(import("20231230", "20240102"));
    const DailyStore::Outcome judged = judge("20231230", "20240102");
    ASSERT_TRUE(judged) << judged.error.toStdString();
    EXPECT_EQ(daily("000001", "20231230", "kqjg1, xxlx"), "休息|休息") << "a Saturday";
    EXPECT_EQ(daily("000001", "20231229", "kqjg1"), "none");
    EXPECT_EQ(daily("000001", "20240102", "kqjg1"), "旷工");
}

// The first person's row yields 8 hours of absence from shift 01. If those shift values were still
// in place for the next row, it would show 8 as well; with no record for shift 99 it must show 0
// and keep its number.
TEST_F(DailyJudgement, ARowWhoseShiftHasNoRecordLendsNothingFromTheRowBefore) {
    ASSERT_TRUE(import("20240304", "20240304"));
    exec("UPDATE kq_rr2024 SET bcbh = '99' WHERE rylsh = '000002'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(judge("20240304", "20240304"));
    EXPECT_EQ(daily("000001", "20240304", "cqsj, kgsj"), "0|8");
    EXPECT_EQ(daily("000002", "20240304", "bcbh, cqsj, kgsj"), "99|0|0");
}

// Three lookups are checked against the default day shift: a schedule that replaces the shift, a
// holiday on a weekday, and a leave that began before the judged period.
TEST_F(DailyJudgement, TheLookupsComeFromTheirTables) {
    shift("02", "短班", "B", 6, 2, {"0900", "1500"});
    ASSERT_TRUE(yearly("kq_pb", 2024));
    // The schedule has one row per person and month with a column per day, and holds the shift's
    // code, not its number: "B" on the 5th leads to shift 02.
    row("kq_pb2024", {{"rylsh", "000001"}, {"kqyf", "202403"}, {"rq05", "B"}});
    // The holiday is kept as month and day without a year.
    row("kq_jjrq", {{"rq", "0306"}, {"mc", "节日"}});
    row("kq_kqxm", {{"kqbm", "09"}, {"kqmc", "事假"}});
    row("kq_kqjl", {{"rylsh", "000002"},
                    {"kqbm", "09"},
                    {"qsrq", "20240301"},
                    {"qssj", "08:00:00"},
                    {"zzrq", "20240305"},
                    {"zzsj", "17:00:00"}});
    ASSERT_TRUE(import("20240305", "20240306"));
    ASSERT_TRUE(judge("20240305", "20240306"));
    // The absence is 6 hours, the full attendance of shift 02, where the person's usual shift
    // would have given 8.
    EXPECT_EQ(daily("000001", "20240305", "bcbh, kgsj"), "02|6") << "the schedule's shift";
    EXPECT_EQ(daily("000001", "20240306", "xxlx, kqjg1"), "休息|休息") << "a holiday";
    EXPECT_EQ(daily("000002", "20240305", "qj, qjsj, qjlx, kgsj"), "1|8|事假|0")
        << "the last day of the leave";
    // The leave ends on the 5th at 17:00, so it covers that whole shift and nothing of the 6th.
    EXPECT_EQ(daily("000002", "20240306", "qj"), "0");
}

// Neither person punches, so both would be written as 旷工, the value the table now refuses. The
// "|0" read back is a row that exists with no verdict and no absence hours, just as the import
// left it.
TEST_F(DailyJudgement, AFailedSaveLeavesTheRowsAsTheyWere) {
    ASSERT_TRUE(import("20240304", "20240304"));
    test::refuseRows(sqlca, "kq_rr2024", "kqjg1", "旷工");
    const DailyStore::Outcome out = judge("20240304", "20240304");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(daily("000001", "20240304", "kqjg1, kgsj"), "|0");
    EXPECT_EQ(daily("000002", "20240304", "kqjg1, kgsj"), "|0");
}

TEST_F(DailyJudgement, NoRowsNoTableNothingToDo) {
    const DailyStore::Outcome out = judge("20240304", "20240304");
    ASSERT_TRUE(out);
    EXPECT_EQ(out.rows, 0);
}

TEST_F(DailyJudgement, ImportsAndJudgesThePeriodInOneRun) {
    punches("000001", "20240304", {"08:00:00", "17:00:00"});
    const DailyStore::Outcome out = summarise("20240304", "20240305");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(out.rows, 4);
    EXPECT_EQ(out.judged, 4);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(daily("000001", "20240304", "kqjg1, kqjg2, cqsj"), "正常上班|正常下班|8");
    EXPECT_EQ(daily("000002", "20240305", "kqjg1, kgsj"), "旷工|8");
}

// The first run is kept, then the second person's row is edited by hand to values a judgement
// would not produce: it would give 旷工 and 8 hours. The remark column shows in addition whether the
// import's fresh row replaced the old one.
TEST_F(DailyJudgement, AFailedJudgementKeepsTheEarlierRowsOfThePeriod) {
    ASSERT_TRUE(summarise("20240304", "20240304"));
    exec("UPDATE kq_rr2024 SET kqjg1 = '补登', kgsj = 0, bz = '手工' WHERE rylsh = '000002'");
    ASSERT_EQ(sqlca.commit(), 0);
    test::refuseRows(sqlca, "kq_rr2024", "kqjg1", "旷工");
    const DailyStore::Outcome out = summarise("20240304", "20240304");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_EQ(out.step, DailyStore::Outcome::Judgement);
    // A refused write is told apart from a row that somebody else changed in the meantime.
    EXPECT_FALSE(out.rowChanged);
    EXPECT_FALSE(sqlca.inTransaction());
    // Neither the import's delete and seeding nor the judgement is kept.
    EXPECT_EQ(daily("000002", "20240304", "kqjg1, kgsj, bz"), "补登|0|手工");
    EXPECT_EQ(rows("kq_rr2024"), 2);
}

TEST_F(DailyJudgement, AFailedImportSaysItWasTheImport) {
    // The yearly table must exist before a refusal can be placed on it, as no import has run yet.
    ASSERT_TRUE(yearly("kq_rr", 2024));
    punch("000001", "20240304", "08:00:00");
    test::refuseRows(sqlca, "kq_rr2024", "kqsj1", "08:00:00");
    const DailyStore::Outcome out = summarise("20240304", "20240304");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_EQ(out.step, DailyStore::Outcome::Import);
    // The second person has no punch and so no refused value, yet his row is absent too: the
    // import is undone as a whole.
    EXPECT_EQ(rows("kq_rr2024"), 0);
}

// A restored backup or an older import can leave a day in another year's table.
TEST_F(DailyJudgement, ARowInAnotherYearsTableIsJudgedWhereItLies) {
    ASSERT_TRUE(import("20231230", "20240102"));
    exec("DELETE FROM kq_rr2024 WHERE rylsh = '000002' AND kqrq = '20240102'");
    exec(
        "INSERT INTO kq_rr2023 (rylsh, kqrq, gsbh, bmbh, bcbh, kqfs, skcs, cdsj, ztsj) VALUES ('000002', "
        "'20240102', '01', '0102', '01', '上下班', 2, 0, 0)");
    ASSERT_EQ(sqlca.commit(), 0);
    const DailyStore::Outcome out = judge("20231230", "20240102");
    ASSERT_TRUE(out) << out.error.toStdString();
    // Two people over four days give 8; the moved row counts once, though it lies in the other
    // table.
    EXPECT_EQ(out.rows, 8);
    EXPECT_EQ(value("SELECT kqjg1 FROM kq_rr2023 WHERE rylsh = '000002' AND kqrq = '20240102'").toString(),
              "旷工");
    EXPECT_EQ(daily("000001", "20240102", "kqjg1"), "旷工");
    EXPECT_EQ(daily("000001", "20231230", "kqjg1"), "休息");
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_rr2024 WHERE rylsh = '000002' AND kqrq = '20240102'").toInt(),
              0);
}

TEST_F(DailyJudgement, ANightBeforeThePeriodInAnotherYearsTableIsClosedWhereItLies) {
    shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
    exec("UPDATE rs_ygzl SET bcbh = '07' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20231231", "22:00:00");
    ASSERT_TRUE(import("20231231", "20231231"));
    // The night's row lies in the next year's table.
    ASSERT_TRUE(yearly("kq_rr", 2024));
    // Copying with SELECT * relies on both yearly tables having the same columns in the same
    // order.
    exec("INSERT INTO kq_rr2024 SELECT * FROM kq_rr2023 WHERE rylsh = '000001'");
    exec("DELETE FROM kq_rr2023");
    ASSERT_EQ(sqlca.commit(), 0);
    punch("000001", "20240101", "06:00:00");
    // The period is 1 January alone, yet its 06:00 punch belongs to the shift begun at 22:00 the
    // evening before. It has to fill slot 2 of that earlier row in the table where the row lies.
    const DailyStore::Outcome out = import("20240101", "20240101");
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_EQ(value("SELECT kqsj2 FROM kq_rr2024 WHERE rylsh = '000001' AND kqrq = '20231231'").toString(),
              "06:00:00");
}

TEST_F(DailyJudgement, AnEveningsMidnightCloseAfterAStrayPunchOfTheEveningOpensNoDayOfItsOwn) {
    // 张三 on 16:00 to midnight: Monday's 00:00 is the last punch of Sunday's evening and closes it, 16:50
    // shown after it as a stray; Monday's evening is opened at 15:55 and closed at Tuesday's 00:00.
    shift("14", "晚班", "P", 8, 2, {"1600", "0000"});
    exec("UPDATE kq_bcsj SET zdsj = 60 WHERE bcbh = '14'");
    exec("UPDATE rs_ygzl SET bcbh = '14' WHERE rylsh = '000001'");
    ASSERT_EQ(sqlca.commit(), 0);
    punches("000001", "20240303", {"15:29:00", "16:50:00"});
    punches("000001", "20240304", {"00:00:00", "15:55:00"});
    punch("000001", "20240305", "00:00:00");
    ASSERT_TRUE(yearly("kq_rr", 2024));
    // Each import rule is paired with the judgement profile that goes with it, and the same
    // punches must give the same rows under all three.
    const std::pair<const kqdaily::ImportRule*, const kqdaily::Profile*> windows[] = {
        {&kqdaily::imports::kqrb(), &kqjgXk},
        {&kqdaily::imports::kqrb2(), &kqdaily::profiles::kqrb2()},
        {&kqdaily::imports::kqrb3(), &kqdaily::profiles::kqrb3()},
    };
    for (const auto& [rule, profile] : windows) {
        SCOPED_TRACE(rule->name);
        // Empties the daily rows so that one pair's result cannot carry over into the next; the
        // punches stay.
        ASSERT_NE(sqlca.execute("DELETE FROM kq_rr2024"), -1);
        ASSERT_EQ(sqlca.commit(), 0);
        store.setImportRule(*rule);
        // Sunday is summarised by itself first, so the following run starts on Monday with the
        // evening before already stored.
        ASSERT_TRUE(
            store.summarise(test::days("20240303", "20240303"), {}, {}, *profile, run, [] { return true; }));
        QString once;
        // The second pass repeats the run over its own result. Monday's 00:00 must again go to
        // Sunday and not open Monday, so the text has to equal that of the first pass.
        for (int again = 0; again < 2; ++again) {
            const DailyStore::Outcome out = store.summarise(test::days("20240304", "20240305"), {}, {},
                                                            *profile, run, [] { return true; });
            ASSERT_TRUE(out) << out.error.toStdString();
            const QString rows = daily("000001", "20240303", "kqsj2, kqsj3") + u' ' +
                                 daily("000001", "20240304", "kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kg") + u' ' +
                                 daily("000001", "20240305", "kqsj1, kg");
            if (again) {
                EXPECT_EQ(rows, once) << "summarised again";
            }
            once = rows;
        }
        EXPECT_EQ(daily("000001", "20240303", "kqsj2, kqsj3"), "00:00:00|16:50:00");
        EXPECT_EQ(daily("000001", "20240304", "kqsj1, kqjg1, kqsj2, kqjg2, cqsj, kg"),
                  "15:55:00|正常上班|00:00:00|正常下班|8|0");
        // Tuesday's 00:00 was spent on closing Monday, so it must not appear as an opening punch
        // here.
        EXPECT_EQ(daily("000001", "20240305", "kqsj1"), "");
    }
}

TEST_F(DailyJudgement, AJudgementMeetingARowChangedMeanwhileSaysSoAndWritesNothing) {
    ASSERT_TRUE(import("20240304", "20240305"));
    Transaction other(QStringLiteral("other"));
    // A second connection to the same database plays the other workstation.
    ASSERT_EQ(other.connect(db->params()), 0) << other.sqlerrtext.toStdString();
    // Another workstation saves a row edit between the judgement's read and its write.
    store.setProgress([&](long row, long) {
        // The edit is made once, on the first row's call, and touches the second person's row of
        // the 5th. The assertions in here leave only the callback, not the test.
        if (row != 1) return;
        ASSERT_EQ(other.execute("UPDATE kq_rr2024 SET qj = 1, qjsj = 4, qjlx = '事假' WHERE rylsh = '000002' "
                                "AND kqrq = '20240305'"),
                  0)
            << other.sqlerrtext.toStdString();
        // Until this commit the edit is not a finished change that the judging connection could
        // meet when it writes.
        ASSERT_EQ(other.commit(), 0);
    });
    const DailyStore::Outcome out = judge("20240304", "20240305");
    EXPECT_EQ(out.kind, DailyStore::Outcome::Failed);
    EXPECT_TRUE(out.rowChanged);
    EXPECT_FALSE(sqlca.inTransaction());
    // The edit survives with its 4 hours, and the empty verdict shows that the judgement did not
    // write over it.
    EXPECT_EQ(daily("000002", "20240305", "qj, qjsj, qjlx, kqjg1"), "1|4|事假|");
    EXPECT_EQ(daily("000001", "20240304", "kqjg1"), "") << "nothing of the run is written";

    // Run again, it judges the row as it now stands.
    store.setProgress({});
    // The callback is cleared before this, or the second run would meet the same interference.
    ASSERT_TRUE(judge("20240304", "20240305"));
    EXPECT_EQ(daily("000001", "20240304", "kqjg1"), "旷工");
}

}  // namespace
