// What the dialects give must answer alike on every backend.
#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

class DialectTest : public DbTest {};

TEST_F(DialectTest, SearchesIgnoreTheCaseOfLatinLettersAndKeepTheirWildcards) {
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
        auto v = sqlca.selectValue(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                                       .arg(d.like(d.param(ColumnType{}), d.param(ColumnType{}))),
                                   {QString::fromUtf16(c.text), QString::fromUtf16(c.pattern)});
        ASSERT_TRUE(v) << sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(v->toInt(), c.matches ? 1 : 0) << QString::fromUtf16(c.text).toStdString() << " LIKE "
                                                 << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST_F(DialectTest, CodeChecksFindARepeatWrittenInTheOtherCase) {
    exec("CREATE TABLE codes (bh varchar(10))");
    exec("INSERT INTO codes (bh) VALUES (?)", {"A12"});
    const Dialect& d = sqlca.dialect();
    const QString sql =
        QStringLiteral("SELECT count(*) FROM codes WHERE %1").arg(d.equalsIgnoreCase("bh", "?"));
    EXPECT_EQ(sqlca.selectValue(sql, {"a12"})->toInt(), 1);
    EXPECT_EQ(sqlca.selectValue(sql, {"A12"})->toInt(), 1);
    EXPECT_EQ(sqlca.selectValue(sql, {"A1"})->toInt(), 0);
    EXPECT_EQ(sqlca.selectValue(sql, {"A_2"})->toInt(), 0);  // no wildcard in an equality
}

}  // namespace
