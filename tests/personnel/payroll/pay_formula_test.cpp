/*
 * Translates pay formulas to SQL and checks them against a real table. An accepted formula is run
 * by apply as an UPDATE of g99 and read back from the three rows of pay_t; a refused one must give
 * a message and no SQL value. The case tables share kRows as the item list, and their expected
 * figures follow from the amounts that SetUp inserts. The mapping from item code to column is
 * tested by itself, without a database.
 */
#include "personnel/payroll/pay_formula.h"
#include "tests/support/testdb.h"

#include <optional>

namespace pelmo::venka {
namespace {

// g99 is the column written to and starts at 9.99, so a 9.99 among the results means that the
// formula left that row as it was.
class PayFormula : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from the base, so it is
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            QStringLiteral("CREATE TABLE pay_t (k integer NOT NULL PRIMARY KEY, g01 numeric(12,2), "
                           "g02 numeric(12,2), g03 numeric(12,2), g07 numeric(12,2), g99 numeric(12,2))"));
        // Row 1: ordinary amounts; row 2: zeros where the formulas divide; row 3: a null amount.
        exec(QStringLiteral("INSERT INTO pay_t VALUES (1, 1000.00, 3.00, 0.10, 7.00, 9.99)"));
        exec(QStringLiteral("INSERT INTO pay_t VALUES (2, 250.50, 0.00, 0.00, 7.00, 9.99)"));
        exec(QStringLiteral("INSERT INTO pay_t VALUES (3, NULL, 2.00, 1.00, 7.00, 9.99)"));
        sqlca.commit();
    }

    /// The formula applied to g99 of every row; the three rows' g99 afterwards (as text, "" for null).
    QStringList apply(const FormulaSql& f) {
        // There is no WHERE, so one statement meets all three rows, and the choice between writing
        // and keeping the amount has to be made per row inside the assignment.
        const QString sql = QStringLiteral("UPDATE pay_t SET ") + formulaAssignment(QStringLiteral("g99"), f);
        EXPECT_GE(sqlca.execute(sql), 0) << sql.toStdString() << " " << sqlca.sqlerrtext.toStdString();
        sqlca.commit();
        QStringList out;
        for (const Values& r : sqlca.selectAll(QStringLiteral("SELECT g99 FROM pay_t ORDER BY k")))
            out << (r[0].isNull() ? QString() : r[0].toDecimal().toString(2));
        return out;
    }
};

// A formula may name an item by code or by name. The last two digits of the code give the column,
// so 0007 reads g07; 0100 ends in 00 and has none, which makes 提成 a known item that no formula can
// use.
const QList<FormulaItem> kRows = {
    {"0001", "基本工资"}, {"0002", "天数"}, {"0003", "比例"}, {"0007", "补贴"}, {"0100", "提成"}};

// For g07/[0003]/[天数], row 1 gives 7/0.10/3 = 23.33, row 2 divides by zero and keeps 9.99, row 3
// gives 7/1.00/2 = 3.50. Rounding comes last: 1/3+1/3+1/3 is 1.00, where rounded thirds would add
// up to 0.99.
struct Valid {
    const char* formula;
    const char* row1;
    const char* row2;
    const char* row3;
};

// Results in rows 1 to 3 (g99 starts at 9.99; "" is null).
const Valid kValid[] = {
    {"500", "500.00", "500.00", "500.00"},
    {" 12.345 ", "12.35", "12.35", "12.35"},  // half away from zero
    {"[基本工资]*0.1", "100.00", "25.05", ""},
    {"[0001] * [0003]", "100.00", "0.00", ""},
    {"[基本工资]/[天数]", "333.33", "9.99", ""},  // division by zero keeps the amount
    {"[0001]/3*3", "1000.00", "250.50", ""},
    {"10/4", "2.50", "2.50", "2.50"},  // never an integer division
    {"-[补贴]+(g02-1)*2", "-3.00", "-9.00", "-5.00"},
    {"[补贴]/([天数]-[天数])", "9.99", "9.99", "9.99"},
    {"g07/[0003]/[天数]", "23.33", "9.99", "3.50"},
    {"[0007]+[3", "10.00", "10.00", "10.00"},  // a lone "[" is dropped
    {"0.005", "0.01", "0.01", "0.01"},
    {"-0.005", "-0.01", "-0.01", "-0.01"},
    {"1/3+1/3+1/3", "1.00", "1.00", "1.00"},
    {"99999999.99", "99999999.99", "99999999.99", "99999999.99"},
    {"-99999999.994", "-99999999.99", "-99999999.99", "-99999999.99"},
    {"[0007]/0.001/1000", "7.00", "7.00", "7.00"},
};

TEST_F(PayFormula, ValidFormulasGiveExactTwoPlaceAmounts) {
    for (const Valid& c : kValid) {
        SCOPED_TRACE(c.formula);
        // Without the reset, a row that keeps its amount on a division by zero would show the
        // previous case's result.
        exec(QStringLiteral("UPDATE pay_t SET g99 = 9.99"));
        sqlca.commit();
        const FormulaSql f = translateFormula(QString::fromUtf8(c.formula), kRows, sqlca.dialect());
        ASSERT_TRUE(f.ok) << qPrintable(f.error);
        EXPECT_EQ(apply(f), (QStringList{QString::fromUtf8(c.row1), QString::fromUtf8(c.row2),
                                         QString::fromUtf8(c.row3)}));
    }
}

struct Refused {
    const char* formula;
    const char* named;  // what the message names
};

// Constant parts are worked out during translation: 2-2 as a divisor is refused here, while
// [天数]-[天数] is accepted above and decided per row. 99999999.995 rounds to 100000000.00 and so
// falls outside the range that 99999999.99 still meets.
const Refused kRefused[] = {
    {"g01; drop table pay_t", ";"},
    {"[0001]; DELETE FROM pay_t", ";"},
    {"g01 -- comment", "comment"},
    {"g01 /* x */", "x"},
    {"g01 / * 2", "位置"},
    {"[0007] + [不存在]", "[不存在] 不存在"},
    {"[0007][不存在]", "[不存在] 不存在"},
    {"[ 基本工资]", "[ 基本工资] 不存在"},  // the brackets' text as written
    {"[基本工资 ]*2", "[基本工资 ] 不存在"},
    {"[提成]*2", "[提成] 没有对应的工资列"},
    {"[0100]", "[0100] 没有对应的工资列"},
    {"100000000", "超出工资金额的范围"},
    {"99999999.995", "100000000.00 超出工资金额的范围"},
    {"50000000*2", "超出工资金额的范围"},
    {"-(60000000+40000000)", "超出工资金额的范围"},
    {"[0001]*123456789", "123456789 超出工资金额的范围"},
    {"1/0", "除数为零"},
    {"[0001]/(2-2)", "除数为零"},
    {"g01 + k", "k"},
    {"g01 + g100", "g100"},
    {"g00 * 2", "g00"},
    {"g1 + 1", "g1"},
    {"abs(g01)", "abs"},
    {"g01 || 'x'", "|"},
    {"g01 = 1", "="},
    {"'1'", "'1'"},
    {"(g01 + 1", "不完整"},
    {"g01 + 1)", "位置"},
    {"g01 g02", "位置"},
    {"1..2", "1..2"},
    {"", "为空"},
    {"[不存在]", "不存在"},
    {"[7]", "[7]"},
    {"12345678901234567", "位数"},
    {"基本工资*2", "基本工资"},
};

TEST_F(PayFormula, RefusedFormulasSayWhyAndLeaveTheTableAlone) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.formula);
        const FormulaSql f = translateFormula(QString::fromUtf8(c.formula), kRows, sqlca.dialect());
        EXPECT_FALSE(f.ok);
        EXPECT_TRUE(f.error.contains(QString::fromUtf8(c.named))) << qPrintable(f.error);
        EXPECT_TRUE(f.error.endsWith(QStringLiteral("!!!")));
        EXPECT_TRUE(f.value.isEmpty());
    }
    // Two of the formulas carry a DROP or a DELETE; the count of 3 shows that the table and its
    // rows are still there after all the cases.
    EXPECT_EQ(sqlca.selectAll(QStringLiteral("SELECT count(*) FROM pay_t")).value(0).value(0).toInt(), 3);
}

TEST_F(PayFormula, DeepNestingIsRefusedNotOverflowed) {
    // The nesting limit lies somewhere between the 20 levels accepted below and these 500.
    const QString deep = QString(500, u'(') + QStringLiteral("1") + QString(500, u')');
    EXPECT_FALSE(translateFormula(deep, kRows, sqlca.dialect()).ok);
    const QString fine = QString(20, u'(') + QStringLiteral("g01") + QString(20, u')');
    const FormulaSql f = translateFormula(fine, kRows, sqlca.dialect());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(apply(f), (QStringList{"1000.00", "250.50", ""}));
}

// Four digits are required and the last two choose the column, whatever stands before them: 1012
// gives g12. A code ending in 00, holding a letter or of another length gives an empty string.
TEST(PayFormulaColumns, ItemCodesGiveTheirColumn) {
    EXPECT_EQ(itemColumn(QStringLiteral("0007")), QStringLiteral("g07"));
    EXPECT_EQ(itemColumn(QStringLiteral("0099")), QStringLiteral("g99"));
    EXPECT_EQ(itemColumn(QStringLiteral("1012")), QStringLiteral("g12"));
    EXPECT_EQ(itemColumn(QStringLiteral("0000")), QString());
    EXPECT_EQ(itemColumn(QStringLiteral("00A1")), QString());
    EXPECT_EQ(itemColumn(QStringLiteral("7")), QString());
}

}  // namespace
}  // namespace pelmo::venka
