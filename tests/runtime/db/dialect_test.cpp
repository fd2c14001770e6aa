// What the dialects give must answer alike on every backend.
#include "runtime/db/transaction.h"
#include "routes.h"
#include "runtime/core/gbk.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using pelmo::test::Route;

// Through the engine's own library and through its ODBC driver, which speaks the engine's dialect.
using DialectTest = test::RouteTest;

// Each pair is put to the engine as a bare condition over two bound values, so no stored row and
// no SQL quoting takes part: a percent sign or a backslash reaches LIKE just as the case spells
// it.
TEST_P(DialectTest, SearchesIgnoreTheCaseOfLatinLettersAndKeepTheirWildcards) {
    exec("CREATE TABLE t (k varchar(20))");
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool matches;
    };
    // clang-format off
    const Case cases[] = {
        {u"A12", u"a%", true},
        {u"a12", u"A12", true},
        {u"Hair Cut", u"%CUT", true},
        {u"a_c", u"a_c", true},
        {u"abc", u"a_c", true},       // _ stays a wildcard
        {u"ab", u"a_c", false},
        {u"50%", u"50%", true},
        {u"a\\b", u"a\\b", true},     // the backslash is an ordinary character
        {u"a\\%", u"a\\%", true},
        {u"ab", u"a\\%", false},
        {u"a\\xyz", u"a\\%", true},
        {u"张三", u"张%", true},
        {u"张三", u"%三", true},
        {u"李四", u"张%", false},
    };
    // clang-format on
    const Dialect& d = sqlca.dialect();
    for (const Case& c : cases) {
        // CASE turns the condition into 1 or 0, so the answer reads as an integer however the
        // engine represents a truth value. The values are bound in the order of the parameters,
        // text first and pattern second.
        auto v = sqlca.selectValue(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                                       .arg(d.like(d.param(ColumnType{}), d.param(ColumnType{}))),
                                   {QString::fromUtf16(c.text), QString::fromUtf16(c.pattern)});
        // A failed statement ends the test here with the engine's message, before v is
        // dereferenced below.
        ASSERT_TRUE(v) << sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(v->toInt(), c.matches ? 1 : 0) << QString::fromUtf16(c.text).toStdString() << " LIKE "
                                                 << QString::fromUtf16(c.pattern).toStdString();
    }
}

// Typed text searched as it stands: its `%`, `_` and `\` match only themselves, Latin letters any case.
TEST_P(DialectTest, ALiteralSearchFindsTheTypedTextAsItStands) {
    struct Case {
        const char16_t* text;
        // Without wildcards: the loop adds those around it.
        const char16_t* typed;
        bool matches;
    };
    // clang-format off
    const Case cases[] = {
        {u"Hair Cut", u"cut", true},
        {u"HAIR cut", u"Hair C", true},
        {u"烫发50%", u"50%", true},
        {u"烫发500", u"50%", false},
        {u"a_c", u"a_c", true},
        {u"abc", u"a_c", false},
        {u"a\\b", u"a\\b", true},
        {u"ab", u"a\\b", false},
        {u"张三", u"三", true},
    };
    // clang-format on
    const Dialect& d = sqlca.dialect();
    for (const Case& c : cases) {
        // Only the typed part goes through likeLiteral(); the percent signs joined on afterwards
        // stay wildcards, which makes this a search anywhere in the text. Typed 50% must therefore
        // find 烫发50% but not 烫发500, which an unescaped %50%% would match as well.
        auto v = sqlca.selectValue(
            QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                .arg(d.likeEscaped(d.param(ColumnType{}), d.param(ColumnType{}))),
            {QString::fromUtf16(c.text), u'%' + Dialect::likeLiteral(QString::fromUtf16(c.typed)) + u'%'});
        ASSERT_TRUE(v) << sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(v->toInt(), c.matches ? 1 : 0) << QString::fromUtf16(c.text).toStdString() << " holds "
                                                 << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST_P(DialectTest, CodeChecksFindARepeatWrittenInTheOtherCase) {
    exec("CREATE TABLE codes (bh varchar(10))");
    exec("INSERT INTO codes (bh) VALUES (?)", {"A12"});
    const Dialect& d = sqlca.dialect();
    const QString sql =
        QStringLiteral("SELECT count(*) FROM codes WHERE %1").arg(d.equalsIgnoreCase("bh", "?"));
    EXPECT_EQ(sqlca.selectValue(sql, {"a12"})->toInt(), 1);
    EXPECT_EQ(sqlca.selectValue(sql, {"A12"})->toInt(), 1);
    // A1 is only the start of the stored A12, so the whole code has to agree. count(*) gives a row
    // even when nothing matches, hence a 0 to compare.
    EXPECT_EQ(sqlca.selectValue(sql, {"A1"})->toInt(), 0);
    EXPECT_EQ(sqlca.selectValue(sql, {"A_2"})->toInt(), 0);  // no wildcard in an equality
}

// Names in GBK byte order (李 王 张), nulls first ascending and last descending, on every backend: the
// portable "COLLATE gbk" of a view's ORDER BY and the dialect's term for statements built in code.
TEST_P(DialectTest, TextsSortInGbkOrder) {
    if (GetParam() == Route::Odbc && test::backend() == Backend::SQLite)
        GTEST_SKIP() << "SQLite's ODBC driver has no GBK collation: an outside database orders as it does";
    exec("CREATE TABLE names (id integer, xm varchar(20))");
    // Inserted out of order. 李 and 李四, 王五 and 王五一 check that a text sorts before a longer one it
    // begins.
    const QStringList names = {"张三", "李四", "王五", "Zhang", "abc", "李", "王五一", "~"};
    int id = 0;
    for (const QString& n : names) exec("INSERT INTO names (id, xm) VALUES (?, ?)", {++id, n});
    exec("INSERT INTO names (id, xm) VALUES (?, ?)", {++id, Value()});
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return gbk::compare(a, b) < 0; });
    // Added after the sort because it stands for the null row and is no name to compare.
    expected.prepend("<null>");
    const auto read = [&](const QString& sql) {
        QStringList out;
        for (const Values& r : sqlca.selectAll(sql))
            out << (r[0].isNull() ? QStringLiteral("<null>") : r[0].toString());
        // EXPECT and not ASSERT, which cannot be used in a lambda that returns a value.
        EXPECT_EQ(sqlca.sqlcode, 0) << sqlca.sqlerrtext.toStdString();
        return out;
    };
    // The order is also spelled out by hand, so that a mistake gbk::compare() shared with the
    // engine's collation would still show. Index 0 is the null.
    EXPECT_EQ(expected.mid(1, 3), QStringList({"Zhang", "abc", "~"}));
    // By Unicode code point 张 (U+5F20) would come before 李 (U+674E) and 王 (U+738B); in GBK it
    // comes last.
    EXPECT_EQ(expected.mid(4), QStringList({"李", "李四", "王五", "王五一", "张三"}));
    EXPECT_EQ(read("SELECT xm FROM names ORDER BY xm COLLATE gbk"), expected);
    EXPECT_EQ(read("SELECT n.xm FROM names n ORDER BY n.xm COLLATE gbk ASC, n.id"), expected);
    // A plain reversal is exact because no two names are equal, and it moves the null to the end.
    QStringList reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(read("SELECT xm FROM names ORDER BY xm COLLATE GBK DESC"), reversed);
    EXPECT_EQ(read("SELECT xm FROM names ORDER BY " + sqlca.dialect().orderText("xm", true)), reversed);
}

INSTANTIATE_TEST_SUITE_P(Routes, DialectTest, ::testing::Values(Route::Native, Route::Odbc),
                         ::testing::PrintToStringParamName());

}  // namespace
