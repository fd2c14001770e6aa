/*
 * Checks how sold lines are turned into stock movements: piecesOf() converts a quantity to single
 * pieces, and postSoldGoods() takes them off the goods' total stock (kc_spzl) and the store's
 * stock (kc_spkc) and adds them to the day's row in o_kc_spjxc. The tests build lines with line(),
 * post them for store 0001 and read the tables back. The posting runs in the caller's transaction,
 * so post() commits after it, while the last two tests call postSoldGoods() directly and roll
 * back.
 */
#include "frontdesk/cashier/stock_posting.h"

#include "sygl_db_fixture.h"

using namespace pelmo;
using namespace pelmo::cashier;

namespace {

// G1 is sold as item 0101, costs 4.50 and has 100 in stock, with 40 in each of two stores; G2 is
// sold as item 0102, costs 10.00 and has 50 in stock but no store row.
class StockPostingTest : public test::SyglDbTest {
protected:
    void SetUp() override {
        SyglDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only, so without
        // this check the inserts would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Unit 04 has a NULL name, which the posting must take as single pieces.
        exec(
            "INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('01', '瓶'), ('02', '半打'), ('03', '打'), ('04', "
            "NULL)");
        goods("G1", "0101", "4.50", "100");
        goods("G2", "0102", "10.00", "50");
        exec("INSERT INTO kc_spkc (bmbh, spbm, kcsl) VALUES ('0001', 'G1', 40), ('0002', 'G1', 40)");
    }
    // `spxh` is what ties goods to a sale: a sold line belongs to the goods whose spxh equals its
    // cpbm.
    void goods(const QString& spbm, const QString& spxh, const QString& jhdj, const QString& kcsl) {
        exec(
            "INSERT INTO kc_spzl (spbm, spxh, spmc, jhdj, kcsl, csbh, xsfs) VALUES (?, ?, ?, ?, ?, 'C1', "
            "'X')",
            {spbm, spxh, QStringLiteral("货") + spbm, Decimal::fromString(jhdj), Decimal::fromString(kcsl)});
    }
    static SoldLine line(const char* cpbm, const char* dwbh, const char* xssl, const char* xsdj,
                         const char* chr = "") {
        return {QString::fromLatin1(cpbm), QString::fromLatin1(dwbh),
                Decimal::fromString(QString::fromLatin1(xssl)),
                Decimal::fromString(QString::fromLatin1(xsdj)), QString::fromUtf8(chr)};
    }
    // Returns the result because a fatal assertion cannot be used in a function that returns a
    // value; callers wrap it in ASSERT_TRUE.
    bool post(const QList<SoldLine>& lines, const QString& date = QStringLiteral("20240506")) {
        const bool ok = postSoldGoods(sqlca, lines, QStringLiteral("0001"), date);
        EXPECT_TRUE(ok) << sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(sqlca.commit(), 0);
        return ok;
    }
    // The column name is spliced into the text since a bound parameter cannot name a column; the
    // store is fixed to 0001, the one post() uses.
    Value period(const char* column, const QString& spbm = QStringLiteral("G1"),
                 const QString& date = QStringLiteral("20240506")) {
        return one(QStringLiteral("SELECT %1 FROM o_kc_spjxc WHERE qsrq = ? AND spbm = ? AND bmbh = '0001'")
                       .arg(QLatin1String(column)),
                   {date, spbm});
    }
};

// Two of each unit: 2 × 6 = 12 for a half dozen, 2 × 12 = 24 for either spelling of a dozen, and
// an unchanged 2 for another or empty unit.
TEST(StockPieces, HalfDozenDozenAndOtherUnits) {
    const struct {
        const char* unit;
        int pieces;
    } cases[] = {{"半打", 12}, {"一打", 24}, {"打", 24}, {"瓶", 2}, {"", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(piecesOf(Decimal(2), QString::fromUtf8(c.unit)), Decimal(c.pieces)) << c.unit;
}

// Two half dozens are 12 pieces, so the total goes from 100 to 88 and store 0001 from 40 to 28.
// The price counts per piece, not per half dozen: 12 × 30.00 = 360 of sales, against 12 × 4.50 =
// 54 of cost.
TEST_F(StockPostingTest, TheWorkedExampleOfAHalfDozen) {
    ASSERT_TRUE(post({line("0101", "02", "2", "30.00")}));
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G1'"), "88"));
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spkc WHERE bmbh = '0001' AND spbm = 'G1'"), "28"));
    // The other store holds the same goods and must not move.
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spkc WHERE bmbh = '0002' AND spbm = 'G1'"), "40"));
    EXPECT_TRUE(test::sameValue(period("bqxs"), "12"));
    EXPECT_TRUE(test::sameValue(period("bqxsje"), "360"));
    EXPECT_TRUE(test::sameValue(period("bqtjje"), "360"));
    EXPECT_TRUE(test::sameValue(period("bqcbje"), "54"));
    EXPECT_EQ(period("jsrq").toString(), "20240506");
    EXPECT_EQ(period("spxh").toString(), "0101");
    EXPECT_EQ(period("spmc").toString(), "货G1");
    EXPECT_TRUE(test::sameValue(period("lsdj"), "30"));
    for (const char* zero : {"sqjc", "bqjh", "bqdccb", "pdyk", "bqjccb"})
        EXPECT_TRUE(test::sameValue(period(zero), "0"));
}

TEST_F(StockPostingTest, LaterSalesOfTheDayAddToItsRow) {
    ASSERT_TRUE(post({line("0101", "01", "1", "8.00")}));
    // Changed between two postings to show that cost already posted stays at 4.50 while later
    // pieces are costed at 5, and that the day's row takes over the new csbh.
    exec("UPDATE kc_spzl SET jhdj = 5, csbh = 'C2' WHERE spbm = 'G1'");
    ASSERT_TRUE(post({line("0101", "03", "1", "90.00"), line("0101", "01", "3", "9.00")}));
    EXPECT_EQ(num("SELECT count(*) FROM o_kc_spjxc"), 1);
    EXPECT_TRUE(test::sameValue(period("bqxs"), "16"));      // 1 + 12 + 3
    EXPECT_TRUE(test::sameValue(period("bqxsje"), "1115"));  // 8 + 12*90 + 3*9
    EXPECT_TRUE(test::sameValue(period("bqcbje"), "79.5"));  // 4.5 + 12*5 + 3*5
    EXPECT_EQ(period("csbh").toString(), "C2");
    EXPECT_TRUE(test::sameValue(period("lsdj"), "9"));
    // Another date starts a second row, while the stock keeps running down: 100 - 1 - 12 - 3 - 1 =
    // 83.
    ASSERT_TRUE(post({line("0101", "01", "1", "8.00")}, "20240507"));
    EXPECT_EQ(num("SELECT count(*) FROM o_kc_spjxc"), 2);
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G1'"), "83"));
}

// Item 9999 matches no goods and is passed over without failing the posting. The gift still
// carries its cost, 3 × 10.00 = 30, although its price is zero.
TEST_F(StockPostingTest, CancelledLinesAndServicesPostNothingGiftsPost) {
    ASSERT_TRUE(post({line("0101", "01", "2", "8.00", "取消"), line("9999", "01", "1", "50.00"),
                      line("0102", "04", "3", "0.00", "赠送")}));
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G1'"), "100"));
    EXPECT_EQ(num("SELECT count(*) FROM o_kc_spjxc WHERE spbm = 'G1'"), 0);
    // The gift left the shelf: its stock goes down and its day's row counts it at no sales amount.
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G2'"), "47"));
    EXPECT_TRUE(test::sameValue(period("bqxs", "G2"), "3"));
    EXPECT_TRUE(test::sameValue(period("bqxsje", "G2"), "0"));
    EXPECT_TRUE(test::sameValue(period("bqcbje", "G2"), "30"));
    EXPECT_EQ(num("SELECT count(*) FROM kc_spkc WHERE spbm = 'G2'"), 0);  // no store row is made
}

TEST_F(StockPostingTest, NothingIsCommittedByThePosting) {
    // Called directly, since post() would commit and leave the rollback nothing to undo.
    ASSERT_TRUE(postSoldGoods(sqlca, {line("0101", "01", "2", "8.00")}, "0001", "20240506"));
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G1'"), "100"));
    EXPECT_EQ(num("SELECT count(*) FROM o_kc_spjxc"), 0);
}

// The day's row of G2 is refused, so the posting returns false and leaves the cleaning up to its
// caller. One rollback must restore the stock of both goods, including G1, whose line comes first
// and is valid in itself.
TEST_F(StockPostingTest, AFailedStatementStopsThePostingForTheCaller) {
    test::refuseRows(sqlca, "o_kc_spjxc", "spbm", "G2");
    EXPECT_FALSE(postSoldGoods(sqlca, {line("0101", "01", "1", "8.00"), line("0102", "01", "1", "20.00")},
                               "0001", "20240506"));
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G1'"), "100"));
    EXPECT_TRUE(test::sameValue(one("SELECT kcsl FROM kc_spzl WHERE spbm = 'G2'"), "50"));
}

}  // namespace
