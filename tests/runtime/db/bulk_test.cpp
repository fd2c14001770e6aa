#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "routes.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::Route;

namespace {

// Many rows written at once, through the engine's own library and through its ODBC driver, into a table
// made as the schema makes tables (on SQLite with the checks that refuse what does not fit).
class BulkTest : public test::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TableDef t;
        t.name = QStringLiteral("b_row");
        for (const auto& [name, type] : {std::pair{"k", "varchar(10)"},
                                         {"t", "varchar(40)"},
                                         {"n", "decimal(12,2)"},
                                         {"p", "decimal(18,6)"},
                                         {"i", "integer"}})
            t.columns << TableColumn{QString::fromLatin1(name), parseColumnType(QString::fromLatin1(type)),
                                     name == std::string_view("k")};
        t.primaryKey = QStringList{"k"};
        for (const QString& sql : Schema::createStatements(t, sqlca.dialect())) exec(sql);
        ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
    }

    long insert(const QList<Values>& rows) { return sqlca.insertRows("b_row", columns, rows); }
    QList<Values> all() { return sqlca.selectAll("SELECT k, t, n, p, i FROM b_row ORDER BY k"); }
    bool odbcOnSqlite() const { return GetParam() == Route::Odbc && test::backend() == Backend::SQLite; }

    const QStringList columns{"k", "t", "n", "p", "i"};
};

Decimal dec(const char* digits) { return Decimal::fromString(QString::fromLatin1(digits)); }

TEST_P(BulkTest, RowsGoInWithTheirValuesAsWritten) {
    const QList<Values> rows{
        {"a", "张三丰 鑫淼犇骉 〇", dec("1234567890.12"), dec("123456789.123456"), 7},
        {"b", "tab\there", Value(), Value(), Value()},
        {"c", "back\\slash\nnew\r\nline", dec("-0.01"), dec("0.000001"), Value(-2147483647)},
        {"d", "  lead  ", Decimal(0), dec("-99999999.999999"), 0},
        {"e", "", dec("0.5"), Decimal(3), Value()},
        {"ee", "𠀀 outside the BMP, é", dec("-0.5"), dec("0.000000"), Value()},
        {"f", "\\N", Value(), Value(), 1},
    };
    ASSERT_EQ(insert(rows), 0) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.sqlnrows, rows.size());
    EXPECT_TRUE(sqlca.inTransaction());
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();

    QList<Values> expected = rows;
    expected[3][1] = "  lead";  // stored right-trimmed, leading blanks kept
    const QList<Values> read = all();
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype r = 0; r < read.size(); ++r)
        for (qsizetype c = 0; c < columns.size(); ++c)
            EXPECT_EQ(read[r][c], expected[r][c]) << "row " << r << " column " << columns[c].toStdString()
                                                  << ": " << toDebugString(read[r][c]).toStdString();
    EXPECT_TRUE(read[4][1].isText()) << "the empty text is no null";
}

TEST_P(BulkTest, ManyRowsGoInOneCall) {
    QList<Values> rows;
    for (int i = 0; i < 3000; ++i)
        rows << Values{QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')), QString(30, QChar(0x4e00 + i)),
                       Decimal(i) / Decimal(100), Value(), i};
    ASSERT_EQ(insert(rows), 0) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.sqlnrows, 3000);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM b_row")->toInt(), 3000);
    Values last;
    ASSERT_EQ(sqlca.selectInto("SELECT t, n, i FROM b_row WHERE k = 'r02999'", {}, last), 0);
    EXPECT_EQ(last[0].toString(), QString(30, QChar(0x4e00 + 2999)));
    EXPECT_EQ(last[1].toDecimal(), dec("29.99"));
    EXPECT_EQ(last[2].toInt(), 2999);
    EXPECT_EQ(sqlca.insertRows("b_row", columns, {}), 0) << "no rows: nothing to do";
    EXPECT_FALSE(sqlca.inTransaction());
}

// A decimal takes the places of its column, rounded half away from zero, on every backend (on SQLite by
// the schema's triggers, which a bulk write passes as any other).
TEST_P(BulkTest, DecimalsTakeTheirColumnsPlaces) {
    struct Case {
        Value given;
        const char* stored;
    };
    const Case cases[] = {
        {dec("0.996"), "1.00"}, {dec("2.345"), "2.35"},   {dec("-2.345"), "-2.35"},
        {dec("2.344"), "2.34"}, {Value("0.125"), "0.13"}, {Value(7), "7"},
    };
    QList<Values> rows;
    int n = 0;
    for (const Case& c : cases) rows << Values{QStringLiteral("k%1").arg(++n), "x", c.given, c.given, 1};
    ASSERT_EQ(insert(rows), 0) << sqlca.sqlerrtext.toStdString();
    // Written again by key, as twice the value.
    QList<Values> updates;
    for (const Values& r : rows) updates << Values{r[2], r[0]};
    ASSERT_EQ(sqlca.updateRows("b_row", {"p"}, {"k"}, updates), 0) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.sqlnrows, rows.size());
    ASSERT_EQ(sqlca.commit(), 0);
    const QList<Values> read = all();
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read[i][2].toDecimal(), dec(cases[i].stored))
            << toDebugString(cases[i].given).toStdString();
        EXPECT_EQ(read[i][3].toDecimal(), cases[i].given.toDecimal().rounded(6));
    }
}

// A refused row keeps none of the call's rows; what the change held before stays, and it goes on.
TEST_P(BulkTest, ARefusedRowKeepsNoneOfTheCallAndSpoilsNothing) {
    // The failure names the row refused and, through the engine's own library, its column.
    struct Case {
        const char* what;
        Values bad;
        const char* column;  // nullptr: the engines differ in naming it
    };
    const Case cases[] = {
        {"a key that is there", {"x", "", Value(), Value(), Value()}, nullptr},
        {"a key that is null", {Value(), "", Value(), Value(), Value()}, "k"},
        {"a text too long", {"y", QString(41, u'汉'), Value(), Value(), Value()}, "t"},
        {"a number beyond its precision", {"y", "", dec("10000000000"), Value(), Value()}, "n"},
        {"no number in a number column", {"y", "", Value(), Value(), "abc"}, "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sqlca.execute("DELETE FROM b_row");
        exec("INSERT INTO b_row (k, t) VALUES ('x', 'before')");
        const QList<Values> rows{{"a", "", Value(), Value(), 1}, {"b", "", Value(), Value(), 2}, c.bad};
        EXPECT_EQ(insert(rows), -1);
        EXPECT_FALSE(sqlca.sqlerrtext.isEmpty());
        EXPECT_EQ(sqlca.failure().row, 2);
        if (c.column && GetParam() == Route::Native) {
            EXPECT_EQ(sqlca.failure().column, c.column);
        }
        EXPECT_TRUE(sqlca.inTransaction());
        exec("INSERT INTO b_row (k, t) VALUES ('z', 'after')");
        ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
        const QList<Values> read = all();
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0][1].toString(), "before");
        EXPECT_EQ(read[1][1].toString(), "after");
    }
}

// Rows are found by key and by what they must still hold (null matching null); a row changed since, or
// gone, is not written, and the count says so.
TEST_P(BulkTest, UpdatesFindRowsByKeyAndWhatTheyStillHold) {
    ASSERT_EQ(insert({{"a", "one", dec("1.00"), Value(), 1},
                      {"b", "two", dec("2.00"), Value(), 2},
                      {"c", Value(), dec("3.00"), Value(), 3}}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    // set t, n; key k; still holding t, n
    const QList<Values> rows{
        {"uno", dec("10.5"), "a", "one", dec("1")},      // as read: written
        {"dos", dec("20.5"), "b", "changed", dec("2")},  // changed since: left
        {"tres", Value(), "c", Value(), dec("3.00")},    // null as read: written
        {"four", dec("4"), "d", Value(), Value()},       // gone: left
    };
    ASSERT_EQ(sqlca.updateRows("b_row", {"t", "n"}, {"k"}, rows, {"t", "n"}), 0)
        << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.sqlnrows, 2);
    ASSERT_EQ(sqlca.commit(), 0);
    const QList<Values> read = all();
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0][1].toString(), "uno");
    EXPECT_EQ(read[0][2].toDecimal(), dec("10.5"));
    EXPECT_EQ(read[1][1].toString(), "two");
    EXPECT_EQ(read[2][1].toString(), "tres");
    EXPECT_TRUE(read[2][2].isNull());
}

TEST_P(BulkTest, ARefusedUpdateKeepsNoneOfIt) {
    ASSERT_EQ(insert({{"a", "one", Value(), Value(), 1}, {"b", "two", Value(), Value(), 2}}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(sqlca.updateRows("b_row", {"t"}, {"k"}, {{"uno", "a"}, {QString(41, u'x'), "b"}}), -1);
    ASSERT_EQ(sqlca.commit(), 0);
    const QList<Values> read = all();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0][1].toString(), "one");
    EXPECT_EQ(read[1][1].toString(), "two");
}

TEST_P(BulkTest, RowsThatDoNotMatchTheirColumnsAreRefusedUnwritten) {
    EXPECT_EQ(insert({{"a", "one", Value(), Value(), 1}, {"b", "two"}}), -1);
    EXPECT_TRUE(sqlca.sqlerrtext.contains("第 2 行")) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.updateRows("b_row", {"t"}, {}, {{"x"}}), -1) << "no key: every row would be written";
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM b_row")->toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, BulkTest, ::testing::Values(Route::Native, Route::Odbc),
                         ::testing::PrintToStringParamName());

}  // namespace
