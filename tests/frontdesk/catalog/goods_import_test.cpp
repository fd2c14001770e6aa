/*
 * Checks how stock goods in kc_spzl become catalogue items in cy_cpzl with units in cy_jldw, and
 * how names are turned into spelling codes. The import tests seed tables through the fixture,
 * commit, pass GoodsRow values to importGoods and compare its counts with what the tables then
 * hold. The commit comes first so that a rollback inside the import cannot take the seeded rows
 * with it. The last tests cover refreshSpelling and the string functions f_sr_pywb and
 * f_mid_string.
 */
#include "frontdesk/catalog/goods_import.h"

#include "base/functions/f_mid_string.h"
#include "base/functions/f_sr_pywb.h"
#include "support/catalog_db.h"

using namespace pelmo;
using namespace pelmo::catalog;

namespace {

class GoodsImport : public test::CatalogDbTest {
protected:
    // The unit is a Value so that a test can pass null. The default prices come back as cbdj 3.5
    // and xsdj 12 in the first test's expected row.
    void good(const QString& spbm, const QString& spmc, const Value& jldw, const char* zxjj = "3.50",
              const char* lsdj = "12.00") {
        // spxh is left out, so a good starts without a link to an item.
        exec("INSERT INTO kc_spzl (spbm, spmc, jldw, bmbh, zxjj, lsdj) VALUES (?, ?, ?, 'B1', ?, ?)",
             {spbm, spmc, jldw, Decimal::fromString(zxjj), Decimal::fromString(lsdj)});
    }
    // The order by spbm matters: new item numbers are handed out in list order, so the expected
    // numbers depend on it.
    QList<GoodsRow> goods() {
        QList<GoodsRow> out;
        for (const Values& r : sqlca.selectAll("SELECT spbm, jldw FROM kc_spzl ORDER BY spbm"))
            out << GoodsRow{r[0], r[1]};
        return out;
    }
};

TEST_F(GoodsImport, GoodsCategoryOfTheVenue) {
    category("01", "05", "0101", "产品");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(goodsCategoryNumber(sqlca, "01", "05"), "0101");
    // A venue without such a category, or an empty second argument, gives an empty string and not
    // another venue's number.
    EXPECT_EQ(goodsCategoryNumber(sqlca, "02", "05"), "");
    EXPECT_EQ(goodsCategoryNumber(sqlca, "01", ""), "");
}

TEST_F(GoodsImport, CreatesItemsUnitsAndLinksAndASecondRunAddsNothing) {
    exec("INSERT INTO xt_jldw (jldw, jldwmc) VALUES ('P', '瓶'), ('H', '盒'), ('Z', '支')");
    exec("INSERT INTO cy_jldw (dwbm, dwbh, ctbm, dwmc) VALUES ('0007', '07', '01', '支')");
    // Both items share the prefix 0101 in cpbm, though this one sits in the subcategory 010101.
    // The greatest is 0101012, so the import goes on at 0101013.
    item("01", "01005", "010101");
    item("01", "01012", "0101");
    good("S001", "洗发水", "P");
    good("S002", "护发素", "P");  // same unit name: the first good adds it, the second finds it
    good("S003", "发蜡", "Z");    // a unit the catalogue has
    good("S004", "梳子", "X");    // a stock unit without a name: no unit
    ASSERT_EQ(sqlca.commit(), 0);

    GoodsImportResult r = importGoods(sqlca, "01", "0101", goods());
    EXPECT_TRUE(r.failed.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.itemsAdded, 4);
    EXPECT_EQ(r.unitsAdded, 1);
    // The import leaves no transaction open for its caller to finish.
    EXPECT_FALSE(sqlca.inTransaction());

    // One past the greatest code, 0007, although that unit has ctbm 01 and the new one gets 00.
    EXPECT_EQ(str("SELECT dwbm FROM cy_jldw WHERE dwmc = '瓶'"), "0008");
    EXPECT_EQ(str("SELECT dwbh FROM cy_jldw WHERE dwmc = '瓶'"), "08");
    EXPECT_EQ(str("SELECT ctbm FROM cy_jldw WHERE dwmc = '瓶'"), "00");
    // Numbers follow the greatest of the category's first-level prefix.
    const auto rows = sqlca.selectAll(
        "SELECT dybz, cpbm, cpbh, dwbh, lbbm, zwmc, bmbh, cbdj, xsdj, xsdj3, zkl, fwf, xfe, ywmc FROM "
        "cy_cpzl "
        "WHERE dybz IS NOT NULL ORDER BY dybz");
    // An assertion, because the loop below indexes four rows.
    ASSERT_EQ(rows.size(), 4);
    // The first row covers all the selected columns; the others stop after the unit, since the
    // loop runs to the length of the expected list.
    const QStringList expected[] = {
        {"S001", "0101013", "01013", "0008", "0101", "洗发水", "B1", "3.5", "12", "12", "0", "0", "1", ""},
        {"S002", "0101014", "01014", "0008"},
        {"S003", "0101015", "01015", "0007"},
        {"S004", "0101016", "01016", ""},
    };
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < expected[i].size(); ++c)
            EXPECT_TRUE(test::sameValue(rows[i][c], expected[i][c])) << "row " << i << " column " << c;
    // The link runs both ways: dybz on the item holds the good's code, spxh on the good holds the
    // item's.
    for (const char* s : {"S001", "S002", "S003", "S004"})
        EXPECT_EQ(str("SELECT spxh FROM kc_spzl WHERE spbm = ?", {s}),
                  str("SELECT cpbm FROM cy_cpzl WHERE dybz = ?", {s}));

    // Whole tables are compared, so a second run that rewrote a row without adding one would show
    // too.
    const QStringList items = dump("cy_cpzl", "cpbm");
    const QStringList units = dump("cy_jldw", "dwbm");
    const QStringList stock = dump("kc_spzl", "spbm");
    r = importGoods(sqlca, "01", "0101", goods());
    EXPECT_EQ(r.itemsAdded, 0);
    EXPECT_EQ(r.unitsAdded, 0);
    EXPECT_EQ(dump("cy_cpzl", "cpbm"), items);
    EXPECT_EQ(dump("cy_jldw", "dwbm"), units);
    EXPECT_EQ(dump("kc_spzl", "spbm"), stock);
}

TEST_F(GoodsImport, FirstNumbersAndUnitsOfEmptyTables) {
    exec("INSERT INTO xt_jldw (jldw, jldwmc) VALUES ('P', '瓶')");
    good("S001", "洗发水", "P");
    ASSERT_EQ(sqlca.commit(), 0);
    GoodsImportResult r = importGoods(sqlca, "01", "0101", goods());
    ASSERT_TRUE(r.failed.isEmpty()) << r.error.toStdString();
    // With no item under the prefix, counting starts at 001.
    EXPECT_EQ(str("SELECT cpbm FROM cy_cpzl WHERE dybz = 'S001'"), "0101001");
    EXPECT_EQ(str("SELECT dwbm FROM cy_jldw"), "0001");
    EXPECT_EQ(str("SELECT dwbh FROM cy_jldw"), "01");
}

TEST_F(GoodsImport, GoodWithoutCodeStillAddsItsUnit) {
    exec("INSERT INTO xt_jldw (jldw, jldwmc) VALUES ('P', '瓶')");
    ASSERT_EQ(sqlca.commit(), 0);
    // An empty and a null code are both passed over for items, yet their unit is handled: the
    // first row adds 瓶, the second finds it.
    GoodsImportResult r =
        importGoods(sqlca, "01", "0101", {GoodsRow{Value(""), Value("P")}, GoodsRow{Value(), Value("P")}});
    EXPECT_EQ(r.itemsAdded, 0);
    EXPECT_EQ(r.unitsAdded, 1);
    EXPECT_EQ(num("SELECT count(*) FROM cy_jldw WHERE dwmc = '瓶'"), 1);
    EXPECT_EQ(num("SELECT count(*) FROM cy_cpzl"), 0);
}

TEST_F(GoodsImport, AnotherVenueGetsItsOwnItemAndTheLink) {
    good("S001", "洗发水", Value());
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(importGoods(sqlca, "01", "0101", goods()).failed.isEmpty());
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl"), "0101001");
    GoodsImportResult r = importGoods(sqlca, "02", "0201", goods());
    // An existing item counts only within its own venue, so S001 gets a second one under 0201.
    EXPECT_EQ(r.itemsAdded, 1);
    EXPECT_EQ(num("SELECT count(*) FROM cy_cpzl WHERE dybz = 'S001'"), 2);
    // A good has room for one link, and the later import overwrites it.
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl"), "0201001");
}

TEST_F(GoodsImport, AFailedGoodIsRolledBackWholeAndTheRestGoOn) {
    // 桶 is used by the refused good alone, so a leftover unit could come only from that good.
    exec("INSERT INTO xt_jldw (jldw, jldwmc) VALUES ('P', '瓶'), ('Q', '桶')");
    good("S001", "洗发水", "P");
    good("S002", "坏", "Q");
    good("S003", "发蜡", "P");
    refuseItemsNamed("坏");
    ASSERT_EQ(sqlca.commit(), 0);
    GoodsImportResult r = importGoods(sqlca, "01", "0101", goods());
    EXPECT_EQ(r.failed, QStringList{"S002"});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.itemsAdded, 2);
    // Neither the item, its unit nor its link of the failed good stay.
    EXPECT_EQ(num("SELECT count(*) FROM cy_jldw WHERE dwmc = '桶'"), 0);
    EXPECT_TRUE(one("SELECT spxh FROM kc_spzl WHERE spbm = 'S002'").isNull());
    EXPECT_EQ(num("SELECT count(*) FROM cy_cpzl"), 2);
    // The number tried for S002 is free again after the rollback, so S003 takes 0101002 and no gap
    // is left.
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl WHERE spbm = 'S003'"), "0101002");
}

TEST_F(GoodsImport, SpellingPassWritesTheCodesOfNamedItems) {
    exec("INSERT INTO xt_pywb (hz, py, wb) VALUES ('洗', 'xi', 'iyxx'), ('发', 'fa', 'ntcy')");
    item("01", "00001", "0101", "洗发");
    item("01", "00002", "0101", "   ");
    item("01", "00003", "0101");
    item("01", "00004", "0101", "烫A2");
    ASSERT_EQ(sqlca.commit(), 0);
    QList<SpellingRow> rows;
    for (const Values& r : sqlca.selectAll("SELECT cpbm, zwmc FROM cy_cpzl ORDER BY cpbm"))
        rows << SpellingRow{r[0], r[1]};
    SpellingResult r = refreshSpelling(sqlca, rows);
    // Only the first and last items count; the blank name and the item given no name are skipped,
    // and their codes stay as they were.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(str("SELECT pyzf FROM cy_cpzl WHERE cpbm = '0100001'"), "XF");
    EXPECT_EQ(str("SELECT wbzf FROM cy_cpzl WHERE cpbm = '0100001'"), "IN");
    EXPECT_EQ(str("SELECT pyzf FROM cy_cpzl WHERE cpbm = '0100004'"), "TA2");  // from the character order
    // 烫 is not in xt_pywb. Its reading letter can be derived from the character order, but its wb
    // letter cannot, so only A2 remains.
    EXPECT_EQ(str("SELECT wbzf FROM cy_cpzl WHERE cpbm = '0100004'"), "A2");
    EXPECT_TRUE(one("SELECT pyzf FROM cy_cpzl WHERE cpbm = '0100002'").isNull());
    EXPECT_EQ(refreshSpelling(sqlca, {}).updated, 0);
}

using Spelling = test::CatalogDbTest;

TEST_F(Spelling, CodesOfANameFromTheTableAndTheCharacterOrder) {
    // Pieces are counted from 1; position 0 or one past the end gives an empty string.
    EXPECT_EQ(f_mid_string("AB,CD", 1), "AB");
    EXPECT_EQ(f_mid_string("AB,CD", 2), "CD");
    EXPECT_EQ(f_mid_string("AB,CD", 3), "");
    EXPECT_EQ(f_mid_string("AB", 0), "");

    // Without a table the reading letters come from the GB2312 order.
    EXPECT_EQ(f_sr_pywb(sqlca, "美发剪洗"), "MFJX,");
    // Letters and digits go into both halves, the hyphen and the space are dropped, and 号 adds
    // only its reading letter.
    EXPECT_EQ(f_sr_pywb(sqlca, "A-1 号"), "A1H,A1");
    // The comma stays even for an empty name, so the result still splits into two halves.
    EXPECT_EQ(f_sr_pywb(sqlca, ""), ",");
    exec("INSERT INTO xt_pywb (hz, py, wb) VALUES ('美', 'mei', 'ugdu'), ('发', 'fa', 'ntcy')");
    ASSERT_EQ(sqlca.commit(), 0);
    // The table gives M and F, U and N; 剪 is missing there and adds only J from the character
    // order.
    EXPECT_EQ(f_sr_pywb(sqlca, "美发剪"), "MFJ,UN");
    const QString longName = QString(30, QChar(0x7F8E));  // thirty times 美
    // Each half is cut at twenty characters on its own, so the wb half is not lost behind a long
    // reading half.
    EXPECT_EQ(f_sr_pywb(sqlca, longName), QString(20, u'M') + u',' + QString(20, u'U'));
}

}  // namespace
