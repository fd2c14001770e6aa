/*
 * Checks the expression language end to end: text is parsed into an Expression, evaluated against
 * a small in-memory table, and the result compared as text. Most tests list pairs of expression
 * and expected output, which runCases feeds through run; the others call the Expression methods
 * directly for row ranges, bound values, columns, figures and error positions. The fixture gives
 * each test a fresh four-row table and a fixed clock, so a test may move the current row or add
 * ranges and binds without touching the next one. The parse tests at the end work without the
 * fixture and cover malformed, deeply nested and random input.
 */
#include "runtime/core/clock.h"
#include "runtime/core/errors.h"
#include "runtime/dataview/expression.h"
#include "table_context.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using pelmo::Decimal;
using pelmo::Expression;
using pelmo::RuntimeError;
using pelmo::Value;
using pelmo::Values;
using pelmo::test::TableContext;

namespace {

// Builds the decimal from its digits, so the scale survives: "0.10" keeps two places, which is why
// summing the column later prints 0.60 and not 0.6.
Value dec(const char* s) { return Value(Decimal::fromString(QString::fromUtf8(s))); }

// Four rows; row 2 is the current one. `n` is always null.
TableContext makeTable() {
    // The values in each row follow this order. Many expected results rest on the gaps: qty is
    // null in row 3, amt is null in row 4, and bz is an empty text in row 2 but null in row 3.
    // Changing a cell shifts the aggregate results as well as those for the current row.
    const QStringList cols = {"name", "qty", "amt", "n", "kqrq", "rq", "bz", "p_hs", "fmt", "word"};
    QList<Values> rows = {
        {Value(u"张三丰"), Value(1), dec("0.10"), Value(), Value("20240105"), Value(" 20240105"),
         Value(u"选择"), Value(2), Value("0.0"), Value("abc")},
        {Value(u"李四"), Value(2), dec("0.20"), Value(), Value("20240106"), Value("20240106  "), Value(""),
         Value(2), Value("#,##0.00"), Value("abc  ")},
        {Value(u"王五"), Value(), dec("0.30"), Value(), Value("20240107"), Value("20240107"), Value(),
         Value(2), Value("0"), Value("x")},
        {Value("Tom"), Value(4), Value(), Value(), Value("20240108"), Value("20240108"), Value(u"选择"),
         Value(2), Value("0"), Value("y")},
    };
    TableContext t(cols, rows);
    // Rows count from 1, so this is the row of 李四, with qty 2 and amt 0.20; "qty * 3 + amt" gives
    // 6.20 from it.
    t.current = 2;
    return t;
}

// What an expression gives, as text: the value ("<null>", "\"text\"", digits), "error" for a
// RuntimeError, "invalid" for a parse failure.
QString run(const QString& text, const pelmo::ExprContext& ctx) {
    // Parsing reports failure through isValid and not by throwing, so only evaluation needs the
    // try block.
    const Expression e = Expression::parse(text);
    if (!e.isValid()) return QStringLiteral("invalid: ") + e.error();
    try {
        return pelmo::toDebugString(e.evaluate(ctx));
    } catch (const RuntimeError&) {
        return QStringLiteral("error");
    }
}

// One check: the expression and its result in the format of run. Texts carry their quotes there,
// so "\"3\"" and "3" tell a text from a number.
struct Case {
    const char* expr;
    const char* expected;
};

void runCases(const Case* begin, const Case* end, const pelmo::ExprContext& ctx) {
    // EXPECT_EQ lets the loop go on after a mismatch, and the expression is printed with it, so
    // one run shows all the failing rows of a table.
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(run(QString::fromUtf8(c->expr), ctx), QString::fromUtf8(c->expected)) << c->expr;
}

// googletest builds a new fixture object for each test, so t starts from makeTable every time. The
// clock is shared by the whole process, and so it has to be set and released around each test.
class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The date expectations below are worked out from this moment, 14:30:15 on 5 March 2024.
        // Moving it changes results such as daysafter(kqrq, today()).
        pelmo::Clock::instance().setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    // Without this the fixed time would stay in the shared clock for the tests that run later in
    // the same process.
    void TearDown() override { pelmo::Clock::instance().clearFixed(); }
    TableContext t = makeTable();
};

TEST_F(ExpressionTest, OperatorsAndPrecedence) {
    // Power groups from the right and binds tighter than a leading minus: 2 ^ 3 ^ 2 is 2 ^ 9 =
    // 512, and -2 ^ 2 is -4. "and" and "or" stop once the left side decides, so the 1 / 0 on their
    // right is not reached. Whole numbers past 9223372036854775807 go on exactly instead of
    // wrapping. Inside quotes a doubled quote or a tilde escapes the next character. In rgb red is
    // the lowest byte, so pure red is 255.
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"12 / 2 / 3", "2"},
        {"2 ^ 3 ^ 2", "512"},
        {"-2 ^ 2", "-4"},
        {"2 ^ -1", "0.5"},
        {"1.5 ^ 2", "2.25"},
        {"2 ^ 0.5", "error"},
        {"- - 3", "3"},
        {"7 / 2", "3.5"},
        {"1 / 3", "0.333333333333333333"},
        {"2 * 3 > 5", "1"},
        {"1 + 1 = 2 and 3 > 2", "1"},
        {"1 = 2 or 2 = 2", "1"},
        {"not 1 = 2", "1"},
        {"not 1 = 1 or 1 = 1", "1"},
        {"1 <> 2", "1"},
        {"1 != 1", "0"},
        {"2 >= 2 and 2 <= 2", "1"},
        {"'ab' + 'cd'", "\"abcd\""},
        {"'1' + 2", "3"},
        {"'x' + 2", "error"},
        {"'abc' * 2", "error"},
        {"qty * 3 + amt", "6.20"},
        {"QTY + Amt", "2.20"},
        {"mod(-7, 3)", "-1"},
        {"mod(7.5, 2)", "1.5"},
        {"9223372036854775807 + 1", "9223372036854775808"},
        {"-9223372036854775807 - 2", "-9223372036854775809"},
        {"3037000500 * 3037000500", "9223372037000250000"},
        {"1 = 1 or 1 / 0 = 1", "1"},
        {"1 = 0 and 1 / 0 = 1", "0"},
        {"\"it's\" + 'x'", "\"it'sx\""},
        {"'a''b'", "\"a'b\""},
        {"'a~'b~~'", "\"a'b~\""},
        {"rgb(255, 0, 0)", "255"},
        {"rgb(255, 255, 255)", "16777215"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, DecimalArithmeticIsExact) {
    // Results keep their scale: a product has the places of both factors together, so 38.00 * 0.85
    // is 32.3000, and 0.3 - 0.1 - 0.2 is 0.0. Division stops at 18 places, so 100 / 3 * 3 comes to
    // 99.999999999999999999 and not to 100.
    const Case cases[] = {
        {"0.1 + 0.2", "0.3"},
        {"0.1 + 0.2 = 0.3", "1"},
        {"0.3 - 0.1 - 0.2", "0.0"},
        {"1.50 * 2", "3.00"},
        {"38.00 * 0.85", "32.3000"},
        {"round(38.00 * 0.85, 2)", "32.30"},
        {"100 / 3 * 3", "99.999999999999999999"},
        {"round(100 / 3, 2)", "33.33"},
        {"amt + amt + amt", "0.60"},
        {"0.1 * 0.1 * 0.1 * 0.1", "0.0001"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, NullRules) {
    // Null passes through arithmetic, comparisons and text functions, and comes before other
    // errors: n / 0 and n + 'a' are null, not errors. Logic has three values: null and false is
    // false, null or true is true, and the other mixes with null stay null. A null condition takes
    // the else branch of if, and a null subject matches no when branch, so case falls to else, or
    // to null without one.
    const Case cases[] = {
        {"n + 1", "<null>"},
        {"n * 0", "<null>"},
        {"n / 0", "<null>"},
        {"n + 'a'", "<null>"},
        {"-n", "<null>"},
        {"n = n", "<null>"},
        {"n <> 1", "<null>"},
        {"isnull(n)", "1"},
        {"isnull(qty)", "0"},
        {"if(n > 0, 'y', 'n')", "\"n\""},
        {"if(isnull(n), 0, n)", "0"},
        {"n > 0 or 1 = 1", "1"},
        {"n > 0 and 1 = 0", "0"},
        {"n > 0 and 1 = 1", "<null>"},
        {"n > 0 or 1 = 0", "<null>"},
        {"not (n > 0)", "<null>"},
        {"trim(n)", "<null>"},
        {"len(n)", "<null>"},
        {"string(n)", "<null>"},
        {"mid('abc', n)", "<null>"},
        {"round(n, 2)", "<null>"},
        {"isnumber(n)", "0"},
        {"isdate(n)", "0"},
        {"case(n when 1 then 'a' else 'b')", "\"b\""},
        {"case(n when 1 then 'a')", "<null>"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, TextComparisonIgnoresTrailingBlanks) {
    // Blanks at the end do not count, blanks at the start do. A text that reads as a number is
    // compared with a number by value: '9' < 10 holds, though as text '9' would sort after '10'.
    // bz is an empty text in row 2, so the last entry takes the white branch.
    const Case cases[] = {
        {"'abc  ' = 'abc'", "1"}, {"word = 'abc'", "1"},
        {"' abc' = 'abc'", "0"},  {"'abc' < 'abd'", "1"},
        {"'abc ' < 'abc'", "0"},  {"rq = '20240106'", "1"},
        {"'' = ''", "1"},         {"bz = '选择'", "0"},
        {"'10' = 10", "1"},       {"'9' < 10", "1"},
        {"'a' > 10", "1"},        {"if(bz = '选择', rgb(255,0,0), rgb(255,255,255))", "16777215"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, TextFunctionsCountCharacters) {
    // Row 1 has the three-character name 张三丰, which the left, right, mid and replace cases need;
    // the default row has a name of two.
    t.current = 1;
    // Lengths and positions count whole characters, so 𠀋, which takes two UTF-16 units, counts as
    // one. Ranges outside the text give a shorter or empty text, not an error. In the long fill a
    // star stands at each multiple of 3; 99990 is one, so pos finds it right there and adds 99990
    // to the length of 100000. A fill of 99999999 characters is refused.
    const Case cases[] = {
        {"len(name)", "3"},
        {"len('')", "0"},
        {"len('𠀋a')", "2"},
        {"left(name, 2)", "\"张三\""},
        {"left(name, 0)", "\"\""},
        {"left(name, 9)", "\"张三丰\""},
        {"left('𠀋a', 1)", "\"𠀋\""},
        {"right(name, 1)", "\"丰\""},
        {"right(name, 5)", "\"张三丰\""},
        {"right('a𠀋', 1)", "\"𠀋\""},
        {"mid(name, 2)", "\"三丰\""},
        {"mid(name, 2, 1)", "\"三\""},
        {"mid(name, 3, 5)", "\"丰\""},
        {"mid(name, 4)", "\"\""},
        {"mid(name, 0, 1)", "\"\""},
        {"mid(name, 1, 0)", "\"\""},
        {"mid(kqrq, 7, 2)", "\"05\""},
        {"right(trim(rq), 2)", "\"05\""},
        {"pos(name, '丰')", "3"},
        {"pos(name, '四')", "0"},
        {"pos('aXbX', 'X', 3)", "4"},
        {"pos('𠀋X', 'X')", "2"},
        {"replace(name, 2, 1, '四')", "\"张四丰\""},
        {"replace('abc', 4, 0, 'd')", "\"abcd\""},
        {"fill('*', 3)", "\"***\""},
        {"fill('中文', 3)", "\"中文中\""},
        {"fill('*', 0)", "\"\""},
        {"fill('𠀋a', 3)", "\"𠀋a𠀋\""},
        {"len(fill('中文*', 100000)) + pos(fill('中文*', 100000), '*', 99990)", "199990"},
        {"right(fill('中文*', 100000), 4)", "\"中文*中\""},
        {"fill('*', 99999999)", "error"},
        {"space(2) + 'x'", "\"  x\""},
        {"trim('  中 文  ')", "\"中 文\""},
        {"lefttrim('  a  ')", "\"a  \""},
        {"righttrim('  a  ')", "\"  a\""},
        {"upper('abc中')", "\"ABC中\""},
        {"lower('ABC')", "\"abc\""},
        {"'页码:' + trim(string(page())) + '/' + trim(string(pageCount()))", "\"页码:1/1\""},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, ConversionsAndRounding) {
    // Halves round away from zero on both sides: 2.345 gives 2.35 and -2.345 gives -2.35. Negative
    // places work left of the point, so round(1250, -2) is 1300. integer and truncate cut towards
    // zero, while ceiling goes up, so -2.5 becomes -2. string without a format drops trailing
    // zeros, and number turns unreadable text into 0. The format may come from a column: fmt in
    // row 2 is '#,##0.00'.
    const Case cases[] = {
        {"string(12.50)", "\"12.5\""},
        {"string(3)", "\"3\""},
        {"string('x')", "\"x\""},
        {"string(1234.5, '#,##0.00')", "\"1,234.50\""},
        {"string(amt, fmt)", "\"0.20\""},
        {"trim(string(qty * 100 / 3, '####'))", "\"67\""},
        {"number('12.5')", "12.5"},
        {"number('12')", "12"},
        {"number('abc')", "0"},
        {"integer('3.7')", "3"},
        {"integer(-3.7)", "-3"},
        {"long('42')", "42"},
        {"dec('1.10')", "1.10"},
        {"dec(3)", "3"},
        {"round(2.345, 2)", "2.35"},
        {"round(-2.345, 2)", "-2.35"},
        {"round(2.5, 0)", "3"},
        {"round(-2.5, 0)", "-3"},
        {"round(2.5)", "3"},
        {"round(1250, -2)", "1300"},
        {"round(-1250, -2)", "-1300"},
        {"round(7, 2)", "7"},
        {"truncate(2.349, 2)", "2.34"},
        {"truncate(-2.349, 2)", "-2.34"},
        {"truncate(1299, -2)", "1200"},
        {"ceiling(2.1)", "3"},
        {"ceiling(-2.5)", "-2"},
        {"ceiling(4)", "4"},
        {"abs(-3.5)", "3.5"},
        {"abs(-3)", "3"},
        {"isnumber('12.5')", "1"},
        {"isnumber('1x')", "0"},
        {"isnumber(3)", "1"},
        {"isdate('20240229')", "1"},
        {"isdate('20230229')", "0"},
        {"isdate('2024.02.29')", "1"},
        {"isdate('abc')", "0"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, DatesReadTheClock) {
    // Dates are texts of the form yyyymmdd, so comparing kqrq with today() follows the calendar.
    // In a format mm means the month, but minutes after hh; the time comes from the clock, as
    // today() holds none. A date that does not exist gives null and not an error. From 20240101 to
    // 20240301 is 31 + 29 = 60 days in a leap year. daynumber runs from 1 for Sunday to 7 for
    // Saturday.
    const Case cases[] = {
        {"today()", "\"20240305\""},
        {"now()", "\"14:30:15\""},
        {"datetime()", "\"20240305 14:30:15\""},
        {"string(today(), 'yyyy年mm月dd日 hh:mm')", "\"2024年03月05日 14:30\""},
        {"string(today(), 'yyyy.mm.dd')", "\"2024.03.05\""},
        {"string(kqrq, 'yyyy.mm.dd')", "\"2024.01.06\""},
        {"relativedate('20240228', 2)", "\"20240301\""},
        {"relativedate('20240301', -1)", "\"20240229\""},
        {"relativedate('bad', 1)", "<null>"},
        {"daysafter('20240101', '20240301')", "60"},
        {"daysafter('20240301', '20240101')", "-60"},
        {"daysafter(kqrq, today())", "59"},
        {"date('2024.03.05')", "\"20240305\""},
        {"date('20240305')", "\"20240305\""},
        {"date(2024, 2, 29)", "\"20240229\""},
        {"date(2023, 2, 29)", "<null>"},
        {"date('20241301')", "<null>"},
        {"year('20240305')", "2024"},
        {"month('20240305')", "3"},
        {"day('20240305')", "5"},
        {"daynumber('20240303')", "1"},
        {"daynumber('20240309')", "7"},
        {"kqrq < today()", "1"},
    };
    runCases(std::begin(cases), std::end(cases), t);
}

TEST_F(ExpressionTest, RowsPagesAndBoundValues) {
    // With row 3 current, getrow() / p_hs is 3 / 2 = 1.5, which ceiling turns into page 2.
    t.current = 3;
    t.pageNo = 2;
    t.pages = 5;
    // Question marks take these values in the order they stand in the text: the first gets 3, the
    // second 王五. In row 3 amt * 10 is 3.00, so both halves of the bound comparison hold.
    t.binds = {Value(3), Value(u"王五")};
    const Case cases[] = {
        {"getrow()", "3"},
        {"rowcount()", "4"},
        {"ceiling(getrow() / p_hs)", "2"},
        {"trim(string(getrow()))", "\"3\""},
        {"'页码:' + trim(string(page())) + '/' + trim(string(pagecount()))", "\"页码:2/5\""},
        {"amt * 10 = ? and name = ?", "1"},
        {"? + ?", "error"},      // a text and a number
        {"? + ? + ?", "error"},  // third marker is not bound
    };
    runCases(std::begin(cases), std::end(cases), t);

    const Expression e = Expression::parse("qty > ? or name = ?");
    ASSERT_TRUE(e.isValid());
    EXPECT_EQ(e.boundCount(), 2);
    // testAt uses the row it is given and not t.current, which is still 3. Row 4 passes on qty 4 >
    // 3. Row 3 has a null qty, so its left side is null, but the name matches and null or true is
    // true. Row 1 fails both sides.
    EXPECT_TRUE(e.testAt(t, 4));
    EXPECT_TRUE(e.testAt(t, 3));
    EXPECT_FALSE(e.testAt(t, 1));
}

TEST_F(ExpressionTest, CaseChoosesTheFirstMatchingBranch) {
    // Covers the four kinds of branch: a single value, a list, an inclusive range and a
    // comparison. In row 4 qty is 4, the lower end of "4 to 9", and gives 'some'; the null qty of
    // row 3 matches nothing and gives 'none'.
    const Expression e = Expression::parse(
        "case(qty when 1 then 'one' when 2, 3 then 'few' when 4 to 9 then 'some' when is >= 10 then 'many' "
        "else 'none')");
    ASSERT_TRUE(e.isValid()) << e.error().toStdString();
    struct {
        long row;
        const char* expected;
    } rows[] = {{1, "one"}, {2, "few"}, {3, "none"}, {4, "some"}};
    for (const auto& r : rows) EXPECT_EQ(e.evaluateAt(t, r.row).toString(), QString::fromUtf8(r.expected));
    // The parsed expression is not tied to one table: the same object runs here on another context
    // that has only the qty column.
    TableContext big({"qty"}, {{Value(10)}, {Value(3)}});
    EXPECT_EQ(e.evaluateAt(big, 1).toString(), "many");
    EXPECT_EQ(e.evaluateAt(big, 2).toString(), "few");
}

TEST_F(ExpressionTest, AggregatesRunOverTheirRange) {
    // Ranges are half open: {1, 3} is rows 1 and 2, so sum(qty for group 1) is 1 + 2 = 3. {3, 5}
    // is rows 3 and 4, and {3, 3} is empty.
    t.ranges.insert("group 1", {1, 3});
    t.ranges.insert("page", {3, 5});
    t.ranges.insert("group 2", {3, 3});
    // Nulls are skipped by sum, count, avg, max and min: qty holds 1, 2, null and 4, so the sum is
    // 7, the count 3 and the average 7 / 3. first does not skip them and gives null for row 3.
    // Over no values sum is 0, but max and avg are null. The inner expression runs once per row
    // with that row current, so sum(getrow() for all) is 1 + 2 + 3 + 4 = 10.
    const Case cases[] = {
        {"sum(qty for all)", "7"},
        {"sum(qty)", "7"},
        {"count(qty for all)", "3"},
        {"count(name for all)", "4"},
        {"count(n for all)", "0"},
        {"avg(qty for all)", "2.333333333333333333"},
        {"max(qty for all)", "4"},
        {"min(qty for all)", "1"},
        {"min(amt for all)", "0.10"},
        {"max(name for all)", "\"王五\""},
        {"sum(amt for all)", "0.60"},
        {"sum(n for all)", "0"},
        {"sum(qty for group 1)", "3"},
        {"sum(qty for page)", "4"},
        {"sum(qty * 2 for all)", "14"},
        {"sum(getrow() for all)", "10"},
        {"sum(if(bz = '选择', qty, 0) for all)", "5"},
        {"first(qty for page)", "<null>"},
        {"last(qty for page)", "4"},
        {"sum(qty for group 2)", "0"},
        {"max(qty for group 2)", "<null>"},
        {"avg(qty for group 2)", "<null>"},
        {"'记录总数: ' + trim(string(count( name for all )))", "\"记录总数: 4\""},
        {"sum(word for all)", "error"},
        {"qty / sum(qty for all)", "0.285714285714285714"},
    };
    runCases(std::begin(cases), std::end(cases), t);

    // The aggregate is nested inside an if and still has to be found. columns() lists each name
    // once, in lower case, in the order of first use, so "Amt" comes back as "amt" and the second
    // qty adds nothing.
    const Expression e = Expression::parse("if(sum(qty for all) > 0, qty, 0) + Amt");
    EXPECT_TRUE(e.hasAggregate());
    EXPECT_EQ(e.columns(), QStringList({"qty", "amt"}));
    EXPECT_FALSE(Expression::parse("qty + 1").hasAggregate());
}

// Over many rows names are looked up once; the values are those of the row-by-row evaluation,
// with and without ids from the context.
TEST_F(ExpressionTest, EvaluateRangeMatchesRowByRow) {
    // These cover a null branch, the row number, an aggregate over the whole table and a null case
    // subject. None of them raises an error here. An exception ends evaluateRange while the loop
    // over single rows goes on, so an expression that fails before the last row would give lists
    // of different length.
    const char* texts[] = {"if(qty > 1, amt * qty, n)", "name + trim(rq) + string(getrow())",
                           "qty / sum(qty for all)", "case(bz when '选择' then 1 else 0) + count(qty)"};
    for (bool ids : {false, true}) {
        t.giveIds = ids;
        for (const char* text : texts) {
            const Expression e = Expression::parse(QString::fromUtf8(text));
            ASSERT_TRUE(e.isValid()) << text;
            QStringList byRow, byRange;
            for (long r = 1; r <= 4; ++r) {
                try {
                    byRow << pelmo::toDebugString(e.evaluateAt(t, r));
                } catch (const RuntimeError&) {
                    byRow << "error";
                }
            }
            try {
                // The end row is exclusive: 1 to 5 visits rows 1 to 4, the same as the loop above.
                e.evaluateRange(t, 1, 5, [&](long, const Value& v) { byRange << pelmo::toDebugString(v); });
            } catch (const RuntimeError&) {
                byRange << "error";
            }
            EXPECT_EQ(byRange, byRow) << text << (ids ? " with ids" : "");
        }
    }
    t.giveIds = true;
    t.idLookups = t.idReads = 0;
    long rows = 0;
    Expression::parse("qty + qty + amt").evaluateRange(t, 1, 5, [&](long, const Value&) { ++rows; });
    EXPECT_EQ(rows, 4);
    // Two lookups for the two distinct names, although qty is used twice and there are four rows.
    // Reads are not shared: three column uses in four rows make 12.
    EXPECT_EQ(t.idLookups, 2);
    EXPECT_EQ(t.idReads, 12);

    // An aggregate inside a single evaluation reads its rows by id too.
    t.idLookups = t.idReads = 0;
    // The aggregate adds up to 7 and the current row gives 2. The four reads by id are the four
    // rows of the aggregate; the qty outside it adds none to the count.
    EXPECT_EQ(Expression::parse("sum(qty for all) + qty").evaluate(t).toInt(), 9);
    EXPECT_EQ(t.idLookups, 1);
    EXPECT_EQ(t.idReads, 4);
}

TEST_F(ExpressionTest, DivisionByZeroRaisesRuntimeError) {
    // Zero divisors written out, computed from columns, in mod, and as a negative power of zero.
    // In the last one qty is 2 in the current row, so the divisor becomes zero only on evaluation.
    // All of them must parse, so the error belongs to evaluation alone.
    for (const char* text : {"1 / 0", "qty / 0", "amt / (qty - qty)", "1.5 / 0.0", "mod(1, 0)", "mod(1.5, 0)",
                             "0 ^ -1", "avg(qty for all) / (qty - 2)"}) {
        const Expression e = Expression::parse(text);
        ASSERT_TRUE(e.isValid()) << text;
        EXPECT_THROW(e.evaluate(t), RuntimeError) << text;
    }
    try {
        Expression::parse("amt / 0").evaluate(t);
        FAIL();
    } catch (const RuntimeError& e) {
        // The message must carry both the reason and the text of the expression, so a reader can
        // tell which one failed.
        EXPECT_TRUE(e.text().contains(QStringLiteral("除数为零"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("amt / 0"))) << e.text().toStdString();
    }
}

TEST_F(ExpressionTest, UnknownColumnsAndInvalidExpressions) {
    const Expression unknown = Expression::parse("qty + nosuch");
    // Parsing knows no table, so a name that does not exist is still valid there. It shows up on
    // evaluation, or earlier through checkColumns, which names the column and needs no evaluation.
    ASSERT_TRUE(unknown.isValid());
    EXPECT_THROW(unknown.evaluate(t), RuntimeError);
    QString why;
    EXPECT_FALSE(unknown.checkColumns(t, &why));
    EXPECT_TRUE(why.contains("nosuch"));
    EXPECT_TRUE(Expression::parse("qty + AMT").checkColumns(t));

    const Expression bad = Expression::parse("qty +");
    // An expression that did not parse, or was built empty, raises the same RuntimeError on use as
    // a failed evaluation does, so callers have one type to catch.
    EXPECT_THROW(bad.evaluate(t), RuntimeError);
    EXPECT_THROW(bad.test(t), RuntimeError);
    EXPECT_THROW(Expression().evaluate(t), RuntimeError);
    EXPECT_FALSE(bad.checkColumns(t));
}

TEST_F(ExpressionTest, TestTakesOnlyTrueValues) {
    const Case truthy[] = {{"1", "1"}, {"0.5", "1"}, {"'true'", "1"}, {"'TRUE'", "1"}, {"-1", "1"}};
    // Null counts as false, so "n > 0" does not pass. A text passes when it reads "true" in upper
    // or lower case; 'x' and the empty text do not. A number passes when it is not zero, so -1 and
    // 0.5 do.
    const Case falsy[] = {{"0", ""}, {"0.00", ""}, {"n", ""}, {"'x'", ""}, {"''", ""}, {"n > 0", ""}};
    for (const auto& c : truthy) EXPECT_TRUE(Expression::parse(c.expr).test(t)) << c.expr;
    for (const auto& c : falsy) EXPECT_FALSE(Expression::parse(c.expr).test(t)) << c.expr;
}

TEST_F(ExpressionTest, ComputedFieldsOfTheAttendanceReports) {
    const QStringList cols = {"cqsj", "jbsj", "xxjb", "jrjb", "xxlx", "xxsj", "qjlx",
                              "qjsj", "ccsj", "tgsj", "gssj", "yjje", "kqsj1"};
    TableContext day(
        cols, {{dec("8.0"), dec("2.5"), dec("0"), dec("1.0"), Value(u"年休"), dec("4"), Value(u"事假"),
                dec("0"), dec("0"), dec("0"), dec("0"), dec("1234.5"), Value("08:01:33")},
               {dec("0"), dec("0"), dec("0"), dec("0"), Value(""), dec("0"), Value(u"病假"), dec("3.5"),
                dec("2"), dec("0"), dec("0"), dec("0"), Value()}});
    // These run on the first row before current is moved. xxsj is 4 and xxlx is 年休, so the nested
    // if stops at its first branch; jbsj - xxjb - jrjb is 2.5 - 0 - 1.0 = 1.5.
    const Case first[] = {
        {"if(cqsj>0,trim(string(cqsj)),'')", "\"8\""},
        {"if(cqsj+jbsj>0,trim(string(cqsj+jbsj)),'')", "\"10.5\""},
        {"if(jbsj>0,jbsj - xxjb - jrjb,0)", "1.5"},
        {"if(xxsj<>0 and "
         "xxlx='年休',xxlx,if(qjsj<>0,qjlx,if(ccsj<>0,'出差',if(tgsj<>0,'停工',if(gssj<>0,'工伤','')))))",
         "\"年休\""},
        {"if(yjje<>0,trim(string(yjje,'#####0.00')),'')", "\"1234.50\""},
        {"mid(kqsj1,1,5)", "\"08:01\""},
    };
    runCases(std::begin(first), std::end(first), day);
    day.current = 2;
    // In the second row xxsj is 0, so the chain goes on to qjsj, 3.5, and gives 病假. ccsj is 2 as
    // well, but is tested later, so the order of the nested ifs decides. The null kqsj1 stays null
    // through mid.
    const Case second[] = {
        {"if(cqsj>0,trim(string(cqsj)),'')", "\"\""},
        {"if(xxsj<>0 and "
         "xxlx='年休',xxlx,if(qjsj<>0,qjlx,if(ccsj<>0,'出差',if(tgsj<>0,'停工',if(gssj<>0,'工伤','')))))",
         "\"病假\""},
        {"if(yjje<>0,trim(string(yjje,'#####0.00')),'')", "\"\""},
        {"mid(kqsj1,1,5)", "<null>"},
    };
    runCases(std::begin(second), std::end(second), day);
}

// The number behind a text an expression writes from a figure, as it was written; none for other text.
TEST_F(ExpressionTest, TheFigureBehindATextWrittenFromANumber) {
    // The figure has the places of the written text: amt with '0.00' gives 0.20, while string(amt)
    // without a format gives 0.2. It follows the branch that is taken: with qty 2 the last entry
    // yields name, which is no figure.
    const Case cases[] = {
        {"string(amt, '0.00')", "0.20"},
        {"trim(string(qty * 1.5))", "3"},
        {"if(amt > 0, trim(string(amt)), '')", "0.2"},
        {"if(amt > 1, string(amt), '')", "<null>"},
        {"string(n, '0.00')", "<null>"},
        {"string(sum(amt for all), '0.00')", "0.60"},
        {"string(-amt, '0.0')", "-0.2"},
        {"string(amt, '#,##0.00%')", "none"},  // no figure as it reads
        {"'合计: ' + string(qty)", "none"},
        {"string(kqrq)", "none"},  // a text, not a number, written
        {"mid(kqrq, 7, 2)", "none"},
        {"string(today(), 'yyyy.mm')", "none"},
        {"amt", "none"},
        {"if(qty > 1, name, string(qty))", "none"},
    };
    for (const Case& c : cases) {
        const Expression e = Expression::parse(QString::fromUtf8(c.expr));
        ASSERT_TRUE(e.isValid()) << c.expr;
        const std::optional<Value> f = e.figureAt(t, t.current);
        // Two kinds of nothing are kept apart: "none" is an empty optional, where the expression
        // writes no number as such, and "<null>" is a present but null value, as for string(n,
        // '0.00') or when the empty branch is taken.
        EXPECT_EQ(f ? pelmo::toDebugString(*f) : QStringLiteral("none"), QString::fromUtf8(c.expected))
            << c.expr;
    }
}

TEST(ExpressionParse, MalformedInputGivesPositionAndReason) {
    // Positions count characters from 1, not UTF-8 bytes: in "'中文' +" the plus is the 6th and the
    // missing operand is reported at 7, just past the end. An unclosed bracket or quote is
    // reported where it opens, and a wrong number of arguments at the function name. Comparisons
    // do not chain, so the second < in "1 < 2 < 3" is the error, at 7.
    struct {
        const char* text;
        int position;
    } cases[] = {
        {"", 1},
        {"   ", 4},
        {"1 +", 4},
        {"(1 + 2", 1},
        {"1 + 2)", 6},
        {"'abc", 1},
        {"x = \"abc", 5},
        {"foo(1)", 1},
        {"mid('a')", 1},
        {"if(1, 2)", 1},
        {"date(1, 2)", 1},
        {"1 < 2 < 3", 7},
        {"sum(sum(qty))", 5},
        {"sum(qty for)", 9},
        {"sum(qty for group)", 18},
        {"sum(qty for group 0)", 19},
        {"sum(qty for ever)", 9},
        {"1.2.3", 1},
        {"12abc", 1},
        {"1e3", 1},
        {"a # b", 3},
        {"a b", 3},
        {"and", 1},
        {"qty and", 8},
        {"case(qty else 2)", 10},
        {"case(qty when 1 'a')", 17},
        {"case(qty when is 1 then 2)", 18},
        {"f(,)", 1},
        {"mid('a',)", 9},
        {"? ?", 3},
        {"'中文' +", 7},
        {"'中文' ) ", 6},
        {"left('a', 1, 2, 3, 4, 5, 6)", 1},
    };
    for (const auto& c : cases) {
        Expression e;
        ASSERT_NO_THROW(e = Expression::parse(QString::fromUtf8(c.text))) << c.text;
        EXPECT_FALSE(e.isValid()) << c.text;
        EXPECT_EQ(e.errorPosition(), c.position) << c.text << ": " << e.error().toStdString();
        EXPECT_TRUE(e.error().contains(QString::number(c.position))) << e.error().toStdString();
        // The message has to say more than the position number, which the check above already
        // requires.
        EXPECT_GT(e.error().size(), 8) << c.text;
    }
}

TEST(ExpressionParse, DeepNestingIsRefusedNotCrashed) {
    // Brackets, minus signs and "not" each nest in their own way, so each needs to hit the depth
    // limit. Unlimited recursion on such input could exhaust the stack, which no catch block can
    // handle.
    const QString parens = QString(5000, u'(') + "1" + QString(5000, u')');
    const QString minus = QString(5000, u'-') + "1";
    const QString nots = QString("not ").repeated(5000) + "1";
    for (const QString& text : {parens, minus, nots}) {
        const Expression e = Expression::parse(text);
        EXPECT_FALSE(e.isValid());
        EXPECT_TRUE(e.error().contains(QStringLiteral("嵌套"))) << e.error().toStdString();
    }
    // The limit must leave room for ordinary use: 50 brackets here and a sum of 150 terms below
    // still parse.
    EXPECT_TRUE(Expression::parse(QString(50, u'(') + "1" + QString(50, u')')).isValid());

    // A long flat chain is as deep as it is long once parsed.
    const QString chain = QStringList(100000, "1").join(u'+');
    EXPECT_FALSE(Expression::parse(chain).isValid());
    const QString shortChain = QStringList(150, "1").join(u'+');
    TableContext t({"a"}, {{Value(1)}});
    EXPECT_EQ(Expression::parse(shortChain).evaluate(t).toInt(), 150);
}

TEST(ExpressionParse, FunctionNamesAndColumnsAreCaseInsensitive) {
    // The column is declared in mixed case and read in two other spellings, so lookup ignores case
    // on both sides. columns() folds the spellings into a single lower-case name.
    TableContext t({"Cqsj"}, {{Value(3)}});
    EXPECT_EQ(Expression::parse("IF(CQSJ > 0, PageCount(), 0)").evaluate(t).toInt(), 1);
    EXPECT_EQ(Expression::parse("Trim(String(cqsj))").evaluate(t).toString(), "3");
    EXPECT_EQ(Expression::parse("cqsj + CQSJ").columns(), QStringList({"cqsj"}));
}

// Random text over the language's alphabet: parsing never throws, and a text that parses either
// evaluates or raises RuntimeError, nothing else.
TEST(ExpressionParse, RandomInputNeverCrashes) {
    // The list mixes whole tokens with broken pieces, such as open calls, a lone quote and a stray
    // tilde, so joined texts come close to valid syntax as well as far from it.
    const QStringList atoms = {"(",
                               ")",
                               ",",
                               "+",
                               "-",
                               "*",
                               "/",
                               "^",
                               "=",
                               "<>",
                               "<",
                               ">=",
                               " and ",
                               " or ",
                               " not ",
                               "?",
                               "'a'",
                               "\"中\"",
                               "1",
                               "0",
                               "2.5",
                               "qty",
                               "name",
                               "n",
                               "if(",
                               "mid(",
                               "sum(",
                               " for all",
                               " for group 1",
                               "case(",
                               " when ",
                               " then ",
                               " else ",
                               "today()",
                               "string(",
                               "'0.00'",
                               "round(",
                               "fill(",
                               "pos(",
                               "'",
                               "~",
                               "#"};
    TableContext t = makeTable();
    // Only one value is bound, so a text with two question marks can reach the error for an
    // unbound marker.
    t.binds = {Value(1)};
    // The fixed seed gives the same 20000 texts on every run, so a failure can be repeated from
    // the printed text.
    QRandomGenerator rng(20240305);
    int valid = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int n = 1 + int(rng.bounded(12));
        for (int k = 0; k < n; ++k) text += atoms[int(rng.bounded(atoms.size()))];
        Expression e;
        ASSERT_NO_THROW(e = Expression::parse(text)) << text.toStdString();
        if (!e.isValid()) {
            EXPECT_GT(e.errorPosition(), 0) << text.toStdString();
            continue;
        }
        ++valid;
        try {
            // The value does not matter here. A RuntimeError is an accepted outcome; another
            // exception type passes the catch and fails the test.
            e.evaluate(t);
        } catch (const RuntimeError&) {
        }
    }
    // Guards the test itself: if almost nothing parsed, the evaluation half would go unchecked.
    EXPECT_GT(valid, 100);
}

TEST(ExpressionCopy, CopiesShareTheParsedTree) {
    TableContext t({"a"}, {{Value(2)}});
    Expression a = Expression::parse("a * 2");
    Expression b = a;
    Expression c = std::move(a);
    EXPECT_EQ(b.evaluate(t).toInt(), 4);
    EXPECT_EQ(c.evaluate(t).toInt(), 4);
    EXPECT_EQ(c.text(), "a * 2");
    // Assigning to b must give it a new tree and leave the shared one alone, so c stays valid
    // although b now holds a failed parse.
    b = Expression::parse("a +");
    EXPECT_FALSE(b.isValid());
    EXPECT_TRUE(c.isValid());
}

}  // namespace
