#include "pay_fixture.h"

#include "base/schema/yearly_tables.h"
#include "support/dbfaults.h"
#include "support/workers.h"

using namespace pelmo;
using namespace pelmo::venka;

namespace {

const QStringList kAmounts{"g01", "g02", "g03", "g04", "g05", "g06"};

struct MonthCase {
    const char* ny;
    const char* qsrq;
    const char* zzrq;
    const char* prev;
    const char* next;
};

TEST(PayMonthTest, RunValuesOfAMonth) {
    const MonthCase cases[] = {
        {"202405", "20240501", "20240531", "202404", "202406"},
        {"202412", "20241201", "20241231", "202411", "202501"},
        {"202401", "20240101", "20240131", "202312", "202402"},
        {"202402", "20240201", "20240229", "202401", "202403"},
        {"202302", "20230201", "20230228", "202301", "202303"},
        {"200002", "20000201", "20000229", "200001", "200003"},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.ny);
        const auto m = PayMonth::of(QString::fromLatin1(c.ny));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->year, QString::fromLatin1(c.ny).left(4));
        EXPECT_EQ(m->qsrq, c.qsrq);
        EXPECT_EQ(m->zzrq, c.zzrq);
        EXPECT_EQ(m->prevNy, c.prev);
        EXPECT_EQ(m->nextNy, c.next);
    }
    for (const char* bad : {"", "2024", "202413", "202400", "2024.5", "20240a", "２０２４０５"})
        EXPECT_FALSE(PayMonth::of(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(monthOfAnswer("2024.05"), "202405");
    EXPECT_EQ(payTableName(PayTable::Yearly, "202405"), "cw_gz2024");
    EXPECT_EQ(payTableName(PayTable::Permanent, "202405"), "cw_gzjg");
}

class PayRunTest : public test::PayDbTest, public ::testing::WithParamInterface<PayTable> {
protected:
    QString table() const { return payTableName(GetParam(), "202405"); }
    PayRunResult compute(const char* ny, bool rerun = true, int* asked = nullptr) {
        return computePay(
            sqlca, GetParam(), month(ny), stamp(),
            [&] {
                if (asked) ++*asked;
                return rerun;
            },
            &report);
    }
    PayRunReport report;
};

// A month with fixed items, attendance items and formulas in order, to exact 2-place figures.
TEST_P(PayRunTest, ComputesTheMonthFromStaffFixedItemsAttendanceAndFormulas) {
    attendance("202405", "000001", "10.5", "168.0");
    attendance("202405", "000002", "0", "160.0");
    attendance("202404", "000001", "99", "99");  // another month: not read
    int asked = 0;
    ASSERT_EQ(compute("202405", true, &asked), PayRunResult::Done);
    EXPECT_EQ(asked, 0) << "no rows yet: nothing to ask";
    // In service, or left in the month or the month before; 赵六 left in March.
    EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0002", "0003", "0005"}));

    struct Expected {
        const char* ygbh;
        QStringList amounts;  // g01..g06
    };
    const Expected expected[] = {
        // 3000/21.75/8*1.5*10.5 = 271.5517..; 3000 + 271.55 - 20 (the later deduction item)
        {"0001", {"3000.00", "10.50", "271.55", "168.00", "3251.55", "20.00"}},
        {"0002", {"2500.50", "0.00", "0.00", "160.00", "2500.50", "0.00"}},
        // no attendance row: the columns keep 0; category 0002 pays a fixed 500
        {"0003", {"1000.00", "0.00", "0.00", "0.00", "500.00", "0.00"}},
        // no category: no formula reaches the row
        {"0005", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.ygbh);
        EXPECT_EQ(cells(table(), "202405", e.ygbh, kAmounts), e.amounts);
    }
    EXPECT_EQ(cells(table(), "202405", "0001",
                    {"qsrq", "zzrq", "ztbh", "gzbh", "gsmc", "bmmc", "ksmc", "bzmc", "gzmc", "czrq", "czsj",
                     "czy", "bz", "g99"}),
              (QStringList{"20240501", "20240531", "01", "0001", "一公司", "美发部", "一科", "甲组", "",
                           "20240506", "09:30:00", "王五", "", "0.00"}));
    EXPECT_EQ(cells(table(), "202405", "0005", {"gzbh"}), QStringList{""});
}

// The run says which formulas it passed over and whose pay no formula reaches.
TEST_P(PayRunTest, AFormulaThatCannotBeTranslatedOrOverflowsIsPassedOverAndNamed) {
    formula("0001", "0007", "坏公式", "[0001]; DELETE FROM rs_ygzl");
    formula("0001", "0008", "太大", "[0001]*99999999");
    formula("0001", "0009", "之后", "[0005]+1");
    formula("0001", "0100", "无列", "[0001]*2");
    formula("0001", "0200", "无列自身", "[0200]");  // an item's own placeholder: nothing to say
    category("0003", "临时工");
    staff("000007", "0007", "周八", "0003", "1", "", "110101199001010077");
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    EXPECT_EQ(num("SELECT count(*) FROM rs_ygzl"), 6);
    EXPECT_EQ(cells(table(), "202405", "0002", {"g07", "g08", "g09"}),
              (QStringList{"0.00", "0.00", "2501.50"}));
    EXPECT_EQ(
        report.passedOver,
        (QStringList{
            "工资类别 0001 工资项目 0007 坏公式 \"[0001]; DELETE FROM rs_ygzl\": 不能识别 \";\"，"
            "公式只能含工资项目、数值、+ - * / 和括号",
            "工资类别 0001 工资项目 0008 太大 \"[0001]*99999999\": 计算结果超出工资金额的范围或不能计算",
            "工资类别 0001 工资项目 0100 无列 \"[0001]*2\": 工资项目 0100 没有对应的工资列"}));
    EXPECT_EQ(report.leftOut,
              (QStringList{"孙七(0005): 未设置工资类别", "周八(0007): 工资类别 0003 没有计算公式"}));
}

// A bracketed name is looked up among the formulas of the formula's own category: a name only another
// category has refuses the formula whole, instead of computing what is left of it.
TEST_P(PayRunTest, ANameOnlyAnotherCategoryHasRefusesTheFormula) {
    formula("0002", "0011", "奖金", "200");
    formula("0001", "0012", "借用", "[奖金]+100");
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    EXPECT_EQ(cells(table(), "202405", "0001", {"g11", "g12"}), (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(cells(table(), "202405", "0003", {"g11", "g12"}), (QStringList{"200.00", "0.00"}));
    EXPECT_EQ(report.passedOver,
              QStringList{"工资类别 0001 工资项目 0012 借用 \"[奖金]+100\": 工资项目 [奖金] 不存在"});
}

// A month that only the fixed-table monthly summary has is read from kq_kqybb; a month the year's table
// has is read from there, whatever the fixed table holds; the report says which.
TEST_P(PayRunTest, TheAttendanceOfAMonthComesFromTheTableThatHoldsIt) {
    auto fixedRow = [&](const char* kqny, const char* rylsh, const char* jbsj, const char* bycq) {
        test::insertRow(sqlca, "kq_kqybb",
                        {{"kqny", kqny},
                         {"rylsh", rylsh},
                         {"jbsj", Decimal::fromString(QString::fromLatin1(jbsj))},
                         {"bycq", Decimal::fromString(QString::fromLatin1(bycq))}});
    };
    fixedRow("202405", "000001", "10.5", "168.0");
    fixedRow("202404", "000001", "2", "150.0");
    attendance("202404", "000001", "4", "160.0");

    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    EXPECT_EQ(report.attendance, AttendanceSource::Fixed);
    EXPECT_EQ(report.attendanceTable, "kq_kqybb");
    EXPECT_EQ(attendanceNote(report), "考勤项目取自 月报表维护(固定表) (kq_kqybb): 年度月报表中没有本月数据");
    EXPECT_EQ(cells(table(), "202405", "0001", {"g02", "g03", "g04"}),
              (QStringList{"10.50", "271.55", "168.00"}));

    ASSERT_EQ(compute("202404"), PayRunResult::Done);
    EXPECT_EQ(report.attendance, AttendanceSource::Yearly);
    EXPECT_EQ(attendanceNote(report), "考勤项目取自 月报表维护 (kq_yy2024)");
    EXPECT_EQ(cells(payTableName(GetParam(), "202404"), "202404", "0001", {"g02", "g04"}),
              (QStringList{"4.00", "160.00"}));

    ASSERT_EQ(compute("202403"), PayRunResult::Done);
    EXPECT_EQ(report.attendance, AttendanceSource::None);
    EXPECT_EQ(attendanceNote(report), "本月没有考勤月报表数据, 考勤项目为 0");
    EXPECT_EQ(cells(payTableName(GetParam(), "202403"), "202403", "0001", {"g02", "g04"}),
              (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(compute("202403", false), PayRunResult::Declined);
    EXPECT_EQ(attendanceNote(report), "") << "a declined run reads no attendance";
}

// Whatever fails after the month's rows were deleted takes the whole run back: the month keeps what it
// had, hand corrections included.
TEST_P(PayRunTest, AStatementThatFailsAfterTheDeleteKeepsTheMonthAsItWas) {
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    exec(QStringLiteral("UPDATE %1 SET g01 = 1.23 WHERE ygbh = '0001'").arg(table()));
    ASSERT_EQ(sqlca.commit(), 0);
    test::refuseRows(sqlca, table(), "ygbh", "0002");
    EXPECT_EQ(compute("202405"), PayRunResult::Failed);
    EXPECT_FALSE(report.error.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0002", "0003", "0005"}));
    EXPECT_EQ(cells(table(), "202405", "0001", {"g01", "g05"}), (QStringList{"1.23", "2980.00"}));
}

// The month's lock that cannot be had (another workstation holds it too long) is a failed run, not a run
// without the lock.
TEST_P(PayRunTest, ALockThatCannotBeHadFailsTheRunAndKeepsTheMonth) {
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    exec(QStringLiteral("UPDATE %1 SET g01 = 1.23 WHERE ygbh = '0001'").arg(table()));
    // Give up waiting for a lock after a moment instead of the usual quarter of a minute.
    exec(test::backend() == Backend::SQLite ? "PRAGMA busy_timeout = 200" : "SET lock_timeout = '200ms'");
    ASSERT_EQ(sqlca.commit(), 0);
    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0) << other.sqlerrtext.toStdString();
    ASSERT_EQ(other.lockKey(payLock(table(), month("202405"))), 0) << other.sqlerrtext.toStdString();
    EXPECT_EQ(compute("202405"), PayRunResult::Failed);
    EXPECT_FALSE(report.error.isEmpty());
    other.rollback();
    EXPECT_EQ(cells(table(), "202405", "0001", {"g01"}), QStringList{"1.23"});
    EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0002", "0003", "0005"}));
}

// The re-run question: No keeps the month as it is (hand corrections too); Yes makes it afresh.
TEST_P(PayRunTest, ARerunAsksAndReplacesTheMonthOnlyOnYes) {
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    ASSERT_EQ(compute("202404"), PayRunResult::Done);
    exec(QStringLiteral("UPDATE %1 SET g01 = 1.23 WHERE ygbh = '0001'").arg(table()));
    exec(QStringLiteral("DELETE FROM %1 WHERE ny = '202405' AND ygbh = '0002'").arg(table()));
    int asked = 0;
    EXPECT_EQ(compute("202405", false, &asked), PayRunResult::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cells(table(), "202405", "0001", {"g01"}), QStringList{"1.23"});
    EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0003", "0005"}));

    EXPECT_EQ(compute("202405", true, &asked), PayRunResult::Done);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(cells(table(), "202405", "0001", {"g01"}), QStringList{"3000.00"});
    EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0002", "0003", "0005"}));
    // The other month keeps its own rows and its hand correction.
    EXPECT_EQ(cells(table(), "202404", "0001", {"g01"}), QStringList{"1.23"});
    PayMonth bad;
    bad.ny = "2024.5";
    EXPECT_EQ(computePay(sqlca, GetParam(), bad, stamp(), [] { return true; }), PayRunResult::BadMonth);
}

// A look-up of the run that fails is no "nothing there": the run fails and the month keeps its sheet.
TEST_P(PayRunTest, ALookUpThatFailsStopsTheRunAndTheMonthKeepsItsSheet) {
    attendance("202405", "000001", "10.5", "168.0");
    ASSERT_EQ(compute("202405"), PayRunResult::Done);
    exec(QStringLiteral("UPDATE %1 SET g01 = 1.23 WHERE ygbh = '0001'").arg(table()));
    ASSERT_EQ(sqlca.commit(), 0);
    // The fixed items, the items fed by attendance and the formulas.
    for (const char* looked : {"rs_gzxm", "xt_jyxh", "cw_gzxm"}) {
        SCOPED_TRACE(looked);
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QLatin1String(looked)));
        ASSERT_EQ(sqlca.commit(), 0);
        EXPECT_EQ(compute("202405"), PayRunResult::Failed);
        EXPECT_FALSE(sqlca.inTransaction());
        EXPECT_EQ(cells(table(), "202405", "0001", {"g01"}), QStringList{"1.23"});
        EXPECT_EQ(staffOf(table(), "202405"), (QStringList{"0001", "0002", "0003", "0005"}));
        exec(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QLatin1String(looked)));
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // The generation too saves nothing it could not look up.
    exec("ALTER TABLE rs_gszl RENAME TO gone");
    ASSERT_EQ(sqlca.commit(), 0);
    const GenerateOutcome out = generatePay(sqlca, GetParam(), month("202406"));
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202406'").arg(table())), 0);
    exec("ALTER TABLE gone RENAME TO rs_gszl");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(compute("202405"), PayRunResult::Done);
    EXPECT_EQ(cells(table(), "202405", "0001", {"g01"}), QStringList{"3000.00"});
}

// December, January (the month before lies in the year before) and a leap February.
TEST_P(PayRunTest, MonthsAtTheTurnOfTheYearAndInALeapYear) {
    struct Case {
        const char* ny;
        const char* lgsj3;  // 王五's leaving day
        const char* lgsj4;  // 赵六's
        QStringList staff;
        const char* zzrq;
    };
    const Case cases[] = {
        {"202412", "20241105", "20241031", {"0001", "0002", "0003", "0005"}, "20241231"},
        {"202401", "20231215", "20231130", {"0001", "0002", "0003", "0005"}, "20240131"},
        {"202402", "20240229", "20231231", {"0001", "0002", "0003", "0005"}, "20240229"},
        {"202302", "20221231", "20230228", {"0001", "0002", "0004", "0005"}, "20230228"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ny);
        exec("UPDATE rs_ygzl SET lgsj = ? WHERE rylsh = '000003'", {c.lgsj3});
        exec("UPDATE rs_ygzl SET lgsj = ? WHERE rylsh = '000004'", {c.lgsj4});
        attendance(c.ny, "000002", "2.5", "100");
        ASSERT_EQ(compute(c.ny), PayRunResult::Done);
        const QString t = payTableName(GetParam(), c.ny);
        EXPECT_EQ(staffOf(t, c.ny), c.staff);
        // 2500.50/21.75/8*1.5*2.5 = 53.890..
        EXPECT_EQ(cells(t, c.ny, "0002", {"zzrq", "g02", "g03", "g04", "g05"}),
                  (QStringList{c.zzrq, "2.50", "53.89", "100.00", "2554.39"}));
    }
}

// The workstation's generation: every staff record without a row, the category and amounts of the month
// before carried over, existing rows left alone; then the server computation may replace them.
TEST_P(PayRunTest, GenerationCarriesTheMonthBeforeOverAndKeepsExistingRows) {
    const QString t = table();
    ASSERT_TRUE(yearly::ensure(sqlca, "cw_gz", 2024));
    test::insertRow(sqlca, t,
                    {{"ny", "202404"},
                     {"rylsh", "000001"},
                     {"ygbh", "0001"},
                     {"ygxm", "张三"},
                     {"sfzh", "110101199001010011"},
                     {"gzbh", "0002"},
                     {"gzmc", "计件人员"},
                     {"g01", Decimal::fromString("123.45")},
                     {"g99", Decimal::fromString("7")}});
    test::insertRow(sqlca, t,
                    {{"ny", "202405"},
                     {"rylsh", "000005"},
                     {"ygbh", "0005"},
                     {"ygxm", "孙七"},
                     {"sfzh", "110101199001010055"},
                     {"g03", Decimal::fromString("9.99")}});
    // A second record of 李四 with the same identity card number and name: only the first counts.
    staff("000006", "0006", "李四", "0002", "1", "", "110101199001010022");
    int progress = 0;
    const GenerateOutcome out = generatePay(sqlca, GetParam(), month("202405"), [&](int row, int count) {
        EXPECT_EQ(row, ++progress);
        EXPECT_EQ(count, 6);
    });
    ASSERT_TRUE(out.saved) << out.error.toStdString();
    EXPECT_EQ(out.inserted, 4);
    EXPECT_EQ(staffOf(t, "202405"), (QStringList{"0001", "0002", "0003", "0004", "0005"}));
    EXPECT_EQ(
        cells(t, "202405", "0001", {"gzbh", "gzmc", "g01", "g02", "g99", "zzrq", "gsmc", "bzmc", "czy"}),
        (QStringList{"0002", "计件人员", "123.45", "0.00", "7.00", "20240531", "一公司", "甲组", ""}));
    EXPECT_EQ(cells(t, "202405", "0002", {"gzbh", "gzmc", "g01"}), (QStringList{"0001", "管理人员", "0.00"}));
    EXPECT_EQ(cells(t, "202405", "0005", {"gzbh", "g03"}), (QStringList{"", "9.99"}));

    // Generated again: nothing is missing, nothing is added.
    const GenerateOutcome again = generatePay(sqlca, GetParam(), month("202405"));
    EXPECT_TRUE(again.saved);
    EXPECT_EQ(again.inserted, 0);
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202405'").arg(t)), 5);
}

TEST_P(PayRunTest, GenerationOfJanuaryCarriesDecemberOfTheYearBeforeOver) {
    ASSERT_TRUE(yearly::ensure(sqlca, "cw_gz", 2023));
    test::insertRow(sqlca, payTableName(GetParam(), "202312"),
                    {{"ny", "202312"},
                     {"rylsh", "000002"},
                     {"ygbh", "0002"},
                     {"ygxm", "李四"},
                     {"sfzh", "110101199001010022"},
                     {"gzbh", "0001"},
                     {"g05", Decimal::fromString("88.80")}});
    const GenerateOutcome out = generatePay(sqlca, GetParam(), month("202401"));
    ASSERT_TRUE(out.saved) << out.error.toStdString();
    const QString t = payTableName(GetParam(), "202401");
    EXPECT_EQ(cells(t, "202401", "0002", {"g05", "qsrq", "zzrq"}),
              (QStringList{"88.80", "20240101", "20240131"}));
}

TEST_P(PayRunTest, AGenerationThatCannotSaveSavesNothing) {
    ASSERT_TRUE(yearly::ensure(sqlca, "cw_gz", 2024));
    // A stored row of 李四 whose name has changed since: not recognised, and the key refuses a second row.
    test::insertRow(sqlca, table(),
                    {{"ny", "202405"},
                     {"rylsh", "000002"},
                     {"ygbh", "0002"},
                     {"ygxm", "李 四"},
                     {"sfzh", "110101199001010022"}});
    const GenerateOutcome out = generatePay(sqlca, GetParam(), month("202405"));
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202405'").arg(table())), 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, PayRunTest, ::testing::Values(PayTable::Yearly, PayTable::Permanent),
                         [](const auto& info) {
                             return info.param == PayTable::Yearly ? std::string("Yearly")
                                                                   : std::string("Permanent");
                         });

// --- several workstations at once ---------------------------------------------------------------------

constexpr int kWorkstations = 4;
constexpr int kRuns = 3;

class PayWorkstationsTest : public test::PayDbTest {};

// Workstations computing and generating the same month at the same moment: the month ends with one
// row per staff member and the figures of one whole computation.
TEST_F(PayWorkstationsTest, TheSameMonthRunAtOnceIsNeitherDoubledNorLost) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    attendance("202405", "000001", "10.5", "168.0");
    ASSERT_TRUE(yearly::ensure(sqlca, "cw_gz", 2024));
    const test::WorkerRun run =
        test::runWorkers(db->params(), "PayWorker.RunsTheSameMonth", kWorkstations, 90000);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(staffOf("cw_gz2024", "202405"), (QStringList{"0001", "0002", "0003", "0005"}));
    EXPECT_EQ(cells("cw_gz2024", "202405", "0001", kAmounts),
              (QStringList{"3000.00", "10.50", "271.55", "168.00", "3251.55", "20.00"}));
    EXPECT_EQ(num("SELECT count(*) FROM cw_gz2024 WHERE ny = '202405'"), 4);
}

TEST(PayWorker, RunsTheSameMonth) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    const PayMonth m = *PayMonth::of("202405");
    const PayRunStamp stamp{"20240506", "09:30:00", QStringLiteral("工作站%1").arg(test::workerIndex())};
    test::waitForStart();
    for (int i = 0; i < kRuns; ++i) {
        // Half the workstations generate first, as "&A 工资" does before its computation.
        if ((i + test::workerIndex()) % 2) {
            const GenerateOutcome g = generatePay(tr, PayTable::Yearly, m);
            ASSERT_TRUE(g.saved) << g.error.toStdString();
        }
        ASSERT_EQ(computePay(tr, PayTable::Yearly, m, stamp, [] { return true; }), PayRunResult::Done);
    }
}

}  // namespace
