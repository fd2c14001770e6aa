/*
 * Checks how changed staff details are carried into the yearly kq_ tables. propagationPlan decides
 * from the date and the privilege alone which tables are touched and from which month, so it is
 * tested without a database. wf_kq_update then rewrites the rows of one rylsh in those tables, and
 * the tests commit before reading them back. The database tests share tables for 2011 and 2012
 * with rows on both sides of the month limits.
 */
#include "personnel/staff/rules/propagation.h"
#include "staff_fixture.h"

namespace pelmo::test {
namespace {

using namespace staffrec;

// Flattens each step to table, date column and first month. A step without a month limit ends in a
// space, as in "kq_jl2012 skrq ".
QStringList describe(const QList<PropagationStep>& plan) {
    QStringList out;
    for (const PropagationStep& s : plan) out << s.table + u' ' + s.dateColumn + u' ' + s.fromMonth;
    return out;
}

TEST(Propagation, PlanCoversThisYearAndInJanuaryThePreviousDecember) {
    // The year of the date gives the table suffix and its month the lower limit, so 20120303 means
    // the 2012 tables from 201203 on.
    EXPECT_EQ(describe(propagationPlan(QStringLiteral("20120303"), false)),
              (QStringList{"kq_jl2012 skrq 201203", "kq_pb2012 kqyf 201203", "kq_rr2012 kqrq 201203",
                           "kq_yy2012 kqny 201203"}));
    EXPECT_EQ(describe(propagationPlan(QStringLiteral("20120115"), false)),
              (QStringList{"kq_jl2012 skrq 201201", "kq_pb2012 kqyf 201201", "kq_rr2012 kqrq 201201",
                           "kq_yy2012 kqny 201201", "kq_jl2011 skrq 201112", "kq_pb2011 kqyf 201112",
                           "kq_rr2011 kqrq 201112", "kq_yy2011 kqny 201112"}));
    EXPECT_EQ(describe(propagationPlan(QStringLiteral("20120303"), true)),
              (QStringList{"kq_jl2012 skrq ", "kq_pb2012 kqyf ", "kq_rr2012 kqrq ", "kq_yy2012 kqny "}));
    // Privilege removes the month limit but does not change which years are covered: four tables
    // in March, eight in January.
    EXPECT_EQ(propagationPlan(QStringLiteral("20120115"), true).size(), 8);
    // A date that cannot be read gives an empty plan, so there is no step to carry out.
    EXPECT_TRUE(propagationPlan(QStringLiteral("garbage"), false).isEmpty());
}

class PropagationTest : public StaffRulesTest {
protected:
    void SetUp() override {
        StaffRulesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int year : {2011, 2012}) {
            for (const char* base : {"kq_jl", "kq_pb", "kq_rr", "kq_yy"}) {
                QString err;
                // The tables must exist before the rows below go in. A failed assertion leaves
                // SetUp at once and the test body does not run.
                ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, QString::fromLatin1(base), year, &err))
                    << err.toStdString();
            }
        }
        // Rows of the serial in every month that matters, and a row of another staff member.
        for (const char* day : {"20111130", "20111215", "20120110", "20120220", "20120305", "20120410"}) {
            const QString d = QString::fromLatin1(day);
            // The year part picks the table. kq_pb and kq_yy hold a month and kq_jl and kq_rr a
            // full day, so 20120305 is stored as 201203 in the first two.
            const QString y = d.left(4);
            row("kq_jl" + y, {{"rylsh", "000001"}, {"skrq", d}, {"sksj", "08:00:00"}, {"ygbh", "0001"}});
            row("kq_pb" + y, {{"rylsh", "000001"}, {"kqyf", d.left(6)}, {"ygbh", "0001"}});
            row("kq_rr" + y, {{"rylsh", "000001"}, {"kqrq", d}, {"ygbh", "0001"}});
            row("kq_yy" + y, {{"rylsh", "000001"}, {"kqny", d.left(6)}, {"ygbh", "0001"}});
        }
        row("kq_rr2012", {{"rylsh", "000002"}, {"kqrq", "20120410"}, {"ygbh", "0002"}});
    }
    bool run(const char* today, bool privileged) {
        // The first value is the serial that selects the rows and the others are the new details.
        // The apostrophe in the name would break a statement that pasted it in unescaped.
        const StaffIdentity who{"000001", "0099", "O'Neil 张", "K99", "01", "0101", "010101", "01010101"};
        QString err;
        const bool ok = wf_kq_update(sqlca, who, QString::fromLatin1(today), privileged, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok && sqlca.commit() == 0;
    }
    /// The dates of the serial's rows that carry the new staff number, in each table.
    QStringList rewritten(const char* table, const char* dateColumn) {
        // Table and column names cannot be bound as parameters, so they are put into the text. The
        // rows start with ygbh 0001, so 0099 marks the ones that the update reached.
        return column(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = '000001' AND ygbh = '0099' ORDER BY %1")
                          .arg(QString::fromLatin1(dateColumn), QString::fromLatin1(table)));
    }
};

TEST_F(PropagationTest, AnotherMonthRewritesThisYearFromThisMonthOn) {
    ASSERT_TRUE(run("20120303", false));
    EXPECT_EQ(rewritten("kq_rr2012", "kqrq"), (QStringList{"20120305", "20120410"}));
    EXPECT_EQ(rewritten("kq_jl2012", "skrq"), (QStringList{"20120305", "20120410"}));
    EXPECT_EQ(rewritten("kq_pb2012", "kqyf"), (QStringList{"201203", "201204"}));
    EXPECT_EQ(rewritten("kq_yy2012", "kqny"), (QStringList{"201203", "201204"}));
    EXPECT_TRUE(rewritten("kq_rr2011", "kqrq").isEmpty());
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2012 WHERE kqrq = '20120410' AND rylsh = '000001'"), "O'Neil 张");
    EXPECT_EQ(text("SELECT ygkh FROM kq_jl2012 WHERE skrq = '20120410'"), "K99");
    EXPECT_EQ(text("SELECT bzbh FROM kq_yy2012 WHERE kqny = '201204'"), "01010101");
    // This row lies in April, inside the rewritten range, so only its different serial keeps it
    // unchanged.
    EXPECT_EQ(text("SELECT ygbh FROM kq_rr2012 WHERE rylsh = '000002'"), "0002");
}

TEST_F(PropagationTest, JanuaryRewritesThePreviousDecemberToo) {
    ASSERT_TRUE(run("20120115", false));
    // 20120110 is rewritten although it lies before the 15th, because the limit is the month and
    // not the day.
    EXPECT_EQ(rewritten("kq_rr2012", "kqrq"), (QStringList{"20120110", "20120220", "20120305", "20120410"}));
    // 20111130 stays as it was, since the limit for the previous year is 201112.
    EXPECT_EQ(rewritten("kq_rr2011", "kqrq"), (QStringList{"20111215"}));
    EXPECT_EQ(rewritten("kq_jl2011", "skrq"), (QStringList{"20111215"}));
    EXPECT_EQ(rewritten("kq_pb2011", "kqyf"), (QStringList{"201112"}));
    EXPECT_EQ(rewritten("kq_yy2011", "kqny"), (QStringList{"201112"}));
}

TEST_F(PropagationTest, PrivilegedDepartmentRewritesEveryRowOfTheSerial) {
    ASSERT_TRUE(run("20120303", true));
    // All four 2012 days are rewritten, January and February included, yet in March the 2011
    // tables stay out even with the privilege.
    EXPECT_EQ(rewritten("kq_rr2012", "kqrq").size(), 4);
    EXPECT_TRUE(rewritten("kq_rr2011", "kqrq").isEmpty());
    ASSERT_TRUE(run("20120115", true));
    // With no month limit November is reached too, unlike in the January run without the
    // privilege.
    EXPECT_EQ(rewritten("kq_rr2011", "kqrq"), (QStringList{"20111130", "20111215"}));
}

TEST_F(PropagationTest, MissingYearlyTablesArePassedOver) {
    const StaffIdentity who{"000001", "0099", "张", "K99", "01", "0101", "010101", "01010101"};
    QStringList skipped;
    QString err;
    ASSERT_TRUE(wf_kq_update(sqlca, who, QStringLiteral("20130115"), false, &err, &skipped))
        << err.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // January 2013 asks for the 2013 tables, which were not set up, and for December in the 2012
    // tables, which were. The missing ones are reported in plan order and the call still succeeds.
    EXPECT_EQ(skipped, (QStringList{"kq_jl2013", "kq_pb2013", "kq_rr2013", "kq_yy2013"}));
    EXPECT_EQ(rewritten("kq_rr2012", "kqrq"), (QStringList{}));  // December 2012 has no rows of the serial
}

}  // namespace
}  // namespace pelmo::test
