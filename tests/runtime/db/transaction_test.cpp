/*
 * Exercises Transaction against a real engine: return codes, commit and rollback, reading of text,
 * numbers and dates, cursors, and numbering with insertWithNextNumber. SetUp connects sqlca by the
 * route under test and commits an empty table t, which the tests fill and read back. The codes
 * checked throughout are 0 for success, 100 for no row and -1 for an error, with the text in
 * sqlerrtext. Some tests open a second Transaction on the same database to see what another
 * workstation would see; it connects with the native values on both routes.
 */
#include "runtime/core/errors.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "routes.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace pelmo;
using pelmo::test::Route;

namespace {

// Every case through the engine's own library and through its ODBC driver.
class TransactionTest : public test::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            "CREATE TABLE t (k varchar(10) NOT NULL PRIMARY KEY, v varchar(20), n numeric(12,2), i integer)");
        // Committed, so that a rollback in a test undoes the test's rows and not the table, and
        // other connections can see it.
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

// PostgreSQL by itself refuses further statements in a transaction once one has failed; here the
// insert after the clash must still work and the commit must keep both good rows.
TEST_P(TransactionTest, FailedStatementDoesNotSpoilTheChange) {
    exec("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "first"});
    EXPECT_EQ(sqlca.execute("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "clash"}), -1);
    EXPECT_FALSE(sqlca.sqlerrtext.isEmpty());
    EXPECT_EQ(sqlca.execute("INSERT INTO t (k, v) VALUES (?, ?)", {"b", "second"}), 0);
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();

    // A connection of its own sees only what was really committed.
    Transaction other;
    ASSERT_EQ(other.connect(db->params()), 0);
    auto rows = other.selectAll("SELECT k, v FROM t ORDER BY k");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toString(), "first");
    EXPECT_EQ(rows[1][1].toString(), "second");
}

// The first write opens the change without any explicit begin; rollback has to close it as well as
// undo the row.
TEST_P(TransactionTest, RollbackUndoesThePendingChange) {
    exec("INSERT INTO t (k) VALUES (?)", {"a"});
    EXPECT_TRUE(sqlca.inTransaction());
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t")->toInt(), 0);
}

TEST_P(TransactionTest, SelectIntoStatuses) {
    exec("INSERT INTO t (k, v) VALUES ('a', 'x')");
    exec("INSERT INTO t (k, v) VALUES ('b', 'x')");
    // Filled beforehand, to show that a select without a row leaves the target as it was.
    Values out{"keep"};
    EXPECT_EQ(sqlca.selectInto("SELECT k FROM t WHERE k = ?", {"zz"}, out), 100);
    EXPECT_EQ(out[0].toString(), "keep");
    // Two rows match, and a select into one set of values takes that as an error, not as the first
    // row.
    EXPECT_EQ(sqlca.selectInto("SELECT k FROM t WHERE v = ?", {"x"}, out), -1);
    EXPECT_EQ(sqlca.selectInto("SELECT k FROM t WHERE k = ?", {"b"}, out), 0);
    EXPECT_EQ(out[0].toString(), "b");
    EXPECT_EQ(sqlca.selectInto("SELECT nosuchcolumn FROM t", {}, out), -1);
}

TEST_P(TransactionTest, BlankTextReadsBackEmptyAndNullStaysNull) {
    // The three rows are blanks only, a null, and text with blanks on both sides; each must read
    // back differently.
    exec("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "   "});
    exec("INSERT INTO t (k, v) VALUES (?, ?)", {"b", Value()});
    exec("INSERT INTO t (k, v) VALUES (?, ?)", {"c", "  x  "});
    ASSERT_EQ(sqlca.commit(), 0);
    auto a = sqlca.selectValue("SELECT v FROM t WHERE k = ?", {"a"});
    ASSERT_TRUE(a);
    // Blanks shrink to an empty text, which is still text and not null.
    EXPECT_TRUE(a->isText());
    EXPECT_EQ(a->toString(), "");
    EXPECT_TRUE(sqlca.selectValue("SELECT v FROM t WHERE k = ?", {"b"})->isNull());
    // Trailing blanks go, leading ones stay: "  x  " reads as "  x".
    EXPECT_EQ(sqlca.selectValue("SELECT v FROM t WHERE k = ?", {"c"})->toString(), "  x");
    // A key padded with blanks finds the stored key.
    EXPECT_EQ(sqlca.selectValue("SELECT k FROM t WHERE k = ?", {"c   "})->toString(), "c");
}

// As binary floats 0.1 + 0.2 gives 0.30000000000000004; the sum must equal 0.3 as a Decimal.
TEST_P(TransactionTest, DecimalsAreExact) {
    exec("INSERT INTO t (k, n) VALUES (?, ?)", {"a", Decimal::fromString("0.10")});
    exec("INSERT INTO t (k, n) VALUES (?, ?)", {"b", Decimal::fromString("0.20")});
    ASSERT_EQ(sqlca.commit(), 0);
    Value sum = *sqlca.selectValue("SELECT sum(n) FROM t");
    // The text shows the two places asked for, while the comparison below goes by value, where
    // 0.30 and 0.3 are equal.
    EXPECT_EQ(sum.toDecimal().rounded(2).toString(), "0.30");
    EXPECT_EQ(sum.toDecimal(), Decimal::fromString("0.3"));
    Value a = *sqlca.selectValue("SELECT n FROM t WHERE k = 'a'");
    EXPECT_EQ(a.toDecimal(), Decimal::fromString("0.1"));
}

TEST_P(TransactionTest, CursorReadsUntilStatusIsNotZero) {
    // Inserted out of order, so that the sequence read back comes from ORDER BY.
    for (const char* k : {"c", "a", "b"}) exec("INSERT INTO t (k, i) VALUES (?, ?)", {k, 7});
    auto c = sqlca.declare("SELECT k, i FROM t WHERE i = ? ORDER BY k", {7});
    ASSERT_EQ(sqlca.sqlcode, 0);
    EXPECT_EQ(c->columnNames(), QStringList({"k", "i"}));
    QStringList keys;
    Values row;
    while (c->fetch(row) == 0) keys << row[0].toString();
    // The loop ends on any status but 0; 100 tells that the rows ran out and no error cut it
    // short.
    EXPECT_EQ(sqlca.sqlcode, 100);
    EXPECT_EQ(keys, QStringList({"a", "b", "c"}));
}

TEST_P(TransactionTest, UpdateOfNoRowIsNotFound) {
    // An update that matches nothing is no error but the same 100 as a select without a row.
    EXPECT_EQ(sqlca.execute("UPDATE t SET v = ? WHERE k = ?", {"x", "none"}), 100);
    EXPECT_EQ(sqlca.sqlnrows, 0);
}

TEST_P(TransactionTest, IdentifierCheck) {
    // ident returns a good name unchanged, so it can be put straight into SQL text. One with other
    // characters, or with a digit in front, throws.
    EXPECT_EQ(Transaction::ident("kq_rr2026"), "kq_rr2026");
    EXPECT_THROW(Transaction::ident("kq_rr; drop table t"), RuntimeError);
    EXPECT_THROW(Transaction::ident("2026"), RuntimeError);
    EXPECT_TRUE(sqlca.tableExists("t"));
    // The name is found whatever its case.
    EXPECT_TRUE(sqlca.tableExists("T"));
    EXPECT_FALSE(sqlca.tableExists("kq_rr2026"));
    EXPECT_TRUE(sqlca.columnExists("t", "v"));
    EXPECT_FALSE(sqlca.columnExists("t", "w"));
}

TEST_P(TransactionTest, TwoConnectionsNeverShareANumber) {
    Transaction second;
    ASSERT_EQ(second.connect(db->params()), 0);
    // A null greatest means an empty table and gives 0001; after 0001 comes 0002. The leading
    // zeros matter because max(k) compares text, where 10 would come before 9.
    auto next = [](const Value& g) {
        return Value(QStringLiteral("%1").arg(g.isNull() ? 1 : g.toString().toInt() + 1, 4, 10, QChar(u'0')));
    };
    const QString maxSql = "SELECT max(k) FROM t";
    const QString ins = "INSERT INTO t (k, v) VALUES (?, ?)";
    // The last argument is the place of the number among the values: 0, where the empty Value()
    // stands.
    auto n1 = insertWithNextNumber(sqlca, maxSql, {}, next, ins, {Value(), "one"}, 0);
    ASSERT_TRUE(n1);
    // The second connection asks only after this commit. Both run in one thread, so if it had to
    // wait for the first one's change, nothing could end that change.
    ASSERT_EQ(sqlca.commit(), 0);
    auto n2 = insertWithNextNumber(second, maxSql, {}, next, ins, {Value(), "two"}, 0);
    ASSERT_TRUE(n2) << second.sqlerrtext.toStdString();
    ASSERT_EQ(second.commit(), 0);
    EXPECT_EQ(n1->toString(), "0001");
    EXPECT_EQ(n2->toString(), "0002");
}

// A writer that takes no lock of the key (an outside program) still cannot make two rows share a number.
TEST_P(TransactionTest, AClashWithAnotherWorkstationTakesTheNextNumber) {
    if (test::backend() == Backend::SQLite)
        GTEST_SKIP() << "SQLite: the numbering holds the write lock, no other writer comes between";
    Transaction other;
    ASSERT_EQ(other.connect(db->params()), 0);
    const QString maxSql = "SELECT max(k) FROM t";
    const QString ins = "INSERT INTO t (k, v) VALUES (?, ?)";
    // Counts how often a number is asked for; a retry after a clash asks again.
    int calls = 0;
    // Between our read of the greatest number and our insert, the other workstation takes that number.
    auto next = [&](const Value& g) {
        const QString n =
            QStringLiteral("%1").arg(g.isNull() ? 1 : g.toString().toInt() + 1, 4, 10, QChar(u'0'));
        // Only the first time: taking the number on every call would make each retry clash too.
        if (++calls == 1) {
            EXPECT_EQ(other.execute(ins, {n, "other"}), 0) << other.sqlerrtext.toStdString();
            EXPECT_EQ(other.commit(), 0);
        }
        return Value(n);
    };
    auto mine = insertWithNextNumber(sqlca, maxSql, {}, next, ins, {Value(), "mine"}, 0);
    ASSERT_TRUE(mine) << sqlca.sqlerrtext.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // The first call gave 0001, which the other had just saved; the insert clashed, the greatest
    // number was read anew, and the second call gave 0002.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(mine->toString(), "0002");
    EXPECT_EQ(sqlca.selectValue("SELECT v FROM t WHERE k = '0001'")->toString(), "other");
}

TEST_P(TransactionTest, ServerTimeReadsAndFixedClockWins) {
    QDateTime t = sqlca.serverNow();
    EXPECT_TRUE(t.isValid());
    // Server and test may run on different clocks, so two minutes of difference are allowed.
    EXPECT_LT(std::abs(t.secsTo(QDateTime::currentDateTime())), 120);
    const QDateTime fixed(QDate(2024, 5, 6), QTime(9, 30));
    // The clock is shared by the whole process. From here to clearFixed only EXPECT is used, so a
    // failed check cannot leave the time fixed for later tests.
    Clock::instance().setFixed(fixed);
    EXPECT_EQ(sqlca.serverNow(), fixed);
    EXPECT_EQ(datetext::today(), "20240506");
    EXPECT_EQ(datetext::nowTime(), "09:30:00");
    Clock::instance().clearFixed();
}

// A stored value no Decimal can hold (a huge float on SQLite, NaN in a PostgreSQL numeric) fails the
// read with a message naming the column and, where the engine tells it, the table; nothing throws, and
// the rows before it were read.
TEST_P(TransactionTest, AValueThatCannotBeReadFailsTheReadAndNamesIt) {
    exec("INSERT INTO t (k, n) VALUES ('a', 1.5)");
    exec("INSERT INTO t (k, n) VALUES ('b', 2)");
    if (test::backend() == Backend::SQLite)
        exec("INSERT INTO t (k, n) VALUES ('bad', 1e300)");
    else
        exec("INSERT INTO t (k, n) VALUES ('bad', 'NaN')");
    ASSERT_EQ(sqlca.commit(), 0);

    // Ordered by k, the rows come as a, b, bad, so two good rows are read before the faulty one.
    auto c = sqlca.declare("SELECT k, n FROM t ORDER BY k");
    Values row;
    EXPECT_EQ(c->fetch(row), 0);
    EXPECT_EQ(row[1].toDecimal(), Decimal::fromString("1.5"));
    EXPECT_EQ(c->fetch(row), 0);
    EXPECT_EQ(c->fetch(row), -1);
    EXPECT_EQ(sqlca.sqlcode, -1);
    EXPECT_TRUE(sqlca.sqlerrtext.contains("列 n 的值无法读取")) << sqlca.sqlerrtext.toStdString();
    // Only the native route is held to naming the table.
    if (GetParam() == Route::Native) {
        EXPECT_TRUE(sqlca.sqlerrtext.contains("表 t ")) << sqlca.sqlerrtext.toStdString();
    }
    // After the failed read the cursor is at its end; a loop that goes on fetching gets 100 and
    // not the same error for ever.
    EXPECT_EQ(c->fetch(row), 100);

    // The rows before the bad one are dropped as well: selectAll gives the full result or nothing,
    // and sqlcode tells the failure from an empty table.
    EXPECT_TRUE(sqlca.selectAll("SELECT k, n FROM t").isEmpty());
    EXPECT_EQ(sqlca.sqlcode, -1);
    std::optional<Value> v;
    EXPECT_NO_THROW(v = sqlca.selectValue("SELECT n FROM t WHERE k = 'bad'"));
    EXPECT_FALSE(v);
    EXPECT_EQ(sqlca.sqlcode, -1);
    // The connection remains usable, and a row without the bad value reads normally.
    EXPECT_EQ(sqlca.selectValue("SELECT n FROM t WHERE k = 'b'")->toDecimal(), Decimal(2));
}

// One write run again and again (the engine may keep it prepared): each run takes its own values, a
// failed run spoils none after it, and a table made anew is written with its new checks.
TEST_P(TransactionTest, AWriteRunAgainTakesItsOwnValuesAndTheTablesCurrentChecks) {
    // The same text is used for every run, since a statement kept prepared would be found by it.
    const QString insert = QStringLiteral("INSERT INTO t (k, i) VALUES (?, ?)");
    EXPECT_EQ(sqlca.execute(insert, {"a", 50}), 0);
    EXPECT_EQ(sqlca.execute(insert, {"a", 51}), -1) << "the key clashes";
    EXPECT_EQ(sqlca.execute(insert, {"b"}), -1) << "a value missing";
    // Comes after runs with 50 and 51 in the same place; a value left bound would show up here
    // instead of null.
    EXPECT_EQ(sqlca.execute(insert, {"b", Value()}), 0);
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
    auto rows = sqlca.selectAll("SELECT k, i FROM t ORDER BY k");
    ASSERT_EQ(rows.size(), 2);
    // The clashing run with 51 must not have changed the row.
    EXPECT_EQ(rows[0][1].toInt(), 50);
    EXPECT_TRUE(rows[1][1].isNull()) << "no value of the run before stays bound";

    // The new table has the same name and columns k and i, so the insert text still applies, but
    // anything kept from the old table is out of date.
    exec("DROP TABLE t");
    exec("CREATE TABLE t (k varchar(10) NOT NULL PRIMARY KEY, i integer CHECK (i < 10))");
    ASSERT_EQ(sqlca.commit(), 0);
    // 50 was accepted by the old table; now i < 10 must refuse it.
    EXPECT_EQ(sqlca.execute(insert, {"c", 50}), -1) << "the new table's check holds";
    EXPECT_EQ(sqlca.execute(insert, {"c", 5}), 0) << sqlca.sqlerrtext.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT i FROM t WHERE k = 'c'")->toInt(), 5);
}

// A float as large as a Decimal holds reads as its exact digits (SQLite keeps such numbers as floats).
TEST_P(TransactionTest, LargeAndSmallFloatsReadAsTheirDigits) {
    struct Case {
        const char* literal;
        const char* digits;
    };
    const Case cases[] = {
        {"1e21", "1000000000000000000000"},
        {"-2.5e20", "-250000000000000000000"},
        {"1.5e-5", "0.000015"},
        {"0.1", "0.1"},
        {"123456.78", "123456.78"},
    };
    // The cast makes the engine return a float, whatever type it would give the bare literal.
    // 1.5e-5 has to come back as 0.000015, without an exponent.
    for (const Case& c : cases) {
        auto v = sqlca.selectValue(QStringLiteral("SELECT CAST(%1 AS double precision)").arg(c.literal));
        ASSERT_TRUE(v) << c.literal << " " << sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(v->toDecimal(), Decimal::fromString(c.digits))
            << c.literal << " read " << v->toString().toStdString();
    }
}

// Integers and decimals of every length read as stored, whichever way their digits are read (a few at a
// time or one by one), signs, zeros and places kept.
TEST_P(TransactionTest, IntegersAndDecimalsOfEveryLengthReadAsStored) {
    exec("CREATE TABLE tn (k integer PRIMARY KEY, b bigint, n numeric(20,6), m numeric(12,2))");
    // The ends of the list are the greatest and least values of 64 bits, where reading the digits
    // before applying the sign could overflow.
    QStringList integers{"0", "-1", "9223372036854775807", "-9223372036854775808"};
    // Of up to 14 digits, which SQLite's floats keep.
    QStringList decimals{"0", "-0.5", "0.000001", "-9999999.999999"};
    QString digits;
    // digits grows by one each time: 1, 12, 123 and so on, with a 0 as the tenth. For d = 3 it
    // adds the integers 123 and -123 and the decimals 123, -12.3, 0.123 and 123.5.
    for (int d = 1; d <= 18; ++d) {
        digits += QChar(u'0' + d % 10);
        integers << digits << u'-' + digits;
        if (d <= 14) decimals << digits << u'-' + digits.left(d - 1) + u'.' + digits.right(1);
        if (d <= 6) decimals << u'0' + (u'.' + digits) << digits + QStringLiteral(".5");
    }
    // The figure of row i at two places where numeric(12,2) holds it, else null.
    const auto cents = [&](qsizetype i) {
        const Decimal d = Decimal::fromString(decimals[i % decimals.size()]).rounded(2);
        return d.abs() < Decimal(1000000000) ? Value(d) : Value();
    };
    // There are 40 integers and 44 decimals. The shorter list starts over, so row 40 takes integer
    // 0 again, and the checks below use the same remainder.
    const qsizetype count = std::max(integers.size(), decimals.size());
    for (qsizetype i = 0; i < count; ++i)
        exec("INSERT INTO tn (k, b, n, m) VALUES (?, ?, ?, ?)",
             {int(i), integers[i % integers.size()].toLongLong(),
              Decimal::fromString(decimals[i % decimals.size()]), cents(i)});
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
    const QList<Values> rows = sqlca.selectAll("SELECT k, b, n, m FROM tn ORDER BY k");
    ASSERT_EQ(rows.size(), count) << sqlca.sqlerrtext.toStdString();
    for (const Values& r : rows) {
        // k holds the row's index, which leads back to the figures that were written.
        const qsizetype i = qsizetype(r[0].toInt());
        SCOPED_TRACE(integers[i % integers.size()].toStdString() + " " +
                     decimals[i % decimals.size()].toStdString());
        EXPECT_EQ(r[1].toInt(), integers[i % integers.size()].toLongLong());
        EXPECT_EQ(r[2].toDecimal(), Decimal::fromString(decimals[i % decimals.size()]));
        const Value m = cents(i);
        EXPECT_EQ(r[3].isNull(), m.isNull());
        if (!m.isNull()) {
            EXPECT_EQ(r[3].toDecimal(), m.toDecimal());
        }
        // The value type and the number of places are checked on the native route only; through
        // ODBC the values alone count.
        if (GetParam() != Route::Native) continue;
        EXPECT_EQ(r[1].type(), Value::Type::Int);
        // A server that writes the digits writes the column's places.
        if (test::backend() == Backend::PostgreSQL) {
            // Even a plain 0 carries the six places of numeric(20,6).
            EXPECT_EQ(r[2].toDecimal().scale(), 6);
            if (!m.isNull()) {
                EXPECT_EQ(r[3].toDecimal().scale(), 2);
            }
        }
    }
}

// Runs every TEST_P above once for each route. The name ends in what the route prints as, such as
// Routes/TransactionTest.DecimalsAreExact/Odbc.
INSTANTIATE_TEST_SUITE_P(Routes, TransactionTest, ::testing::Values(Route::Native, Route::Odbc),
                         ::testing::PrintToStringParamName());

}  // namespace
