/*
 * Checks the numbering, repeat and lookup rules of the item catalogue, first on plain strings and
 * then against a test database. An item code is the venue's two characters followed by the item
 * number, so the zeros given to a number decide which code is stored. The database tests insert
 * rows through the fixture's helpers and call the rules on the same connection, so what each call
 * returns depends on the rows inserted before it.
 */
#include "frontdesk/catalog/catalog_rules.h"

#include "support/catalog_db.h"

using namespace pelmo;
using namespace pelmo::catalog;

namespace {

// Digits alone are filled with zeros to five places, so 345 becomes 00345. Text with a letter or a
// blank, the empty string and longer numbers come back as typed.
TEST(CatalogCodes, ItemNumberCompletion) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"345", "00345"},     {"12", "00012"}, {"0", "00000"}, {"A12", "A12"},    {"12345", "12345"},
        {"123456", "123456"}, {" 12", " 12"},  {"", ""},       {"9999", "09999"},
    };
    for (const auto& c : cases) EXPECT_EQ(completeItemNumber(c.typed), c.stored) << c.typed;
}

TEST(CatalogCodes, GreatestPlusOne) {
    EXPECT_EQ(nextCode(Value("00099"), 5, "x"), "00100");
    EXPECT_EQ(nextCode(Value("02999"), 5, "x"), "03000");
    EXPECT_EQ(nextCode(Value("A0012"), 5, "x"), "00001");  // a code with letters counts as 0
    // Five is a minimum width, not a limit: 99999 + 1 comes back with six digits instead of being
    // cut or starting over.
    EXPECT_EQ(nextCode(Value("99999"), 5, "x"), "100000");
    // The third argument is the answer when there is no greatest code yet, whether that arrives as
    // empty text or as null.
    EXPECT_EQ(nextCode(Value(""), 5, "x"), "x");
    EXPECT_EQ(nextCode(Value(), 5, "x"), "x");
    EXPECT_EQ(itemCode("01", "00012"), "0100012");
    // Just the first two characters of the venue argument go into the code.
    EXPECT_EQ(itemCode("0123", "00012"), "0100012");
}

using CatalogNumbering = test::CatalogDbTest;

TEST_F(CatalogNumbering, AddNumbersOverTheWholeVenue) {
    EXPECT_EQ(nextItemNumber(sqlca, "01"), "00001");  // a venue without items
    item("01", "00012", "0101");
    item("01", "00099", "0203");
    item("02", "00500", "0101");
    EXPECT_EQ(nextItemNumber(sqlca, "01"), "00100");
    EXPECT_EQ(nextItemNumber(sqlca, "02"), "00501");
    item("03", "A0012", "0101");
    EXPECT_EQ(nextItemNumber(sqlca, "03"), "00001");
}

TEST_F(CatalogNumbering, CategoryChoiceNumbersWithinTheFirstLevelPrefix) {
    // An empty prefix starts from the category itself: characters three and four of 010203 give
    // 02, and 001 follows.
    EXPECT_EQ(nextItemNumberInCategory(sqlca, "01", "010203"), "02001");  // nothing in prefix 0102
    item("01", "02015", "010203");
    item("01", "02007", "0102");
    item("01", "09000", "0103");  // another prefix
    item("02", "02500", "0102");  // another venue
    EXPECT_EQ(nextItemNumberInCategory(sqlca, "01", "010203"), "02016");
    item("01", "02999", "010299");
    // Plain addition: 02999 is followed by 03000, which no longer begins with the category's 02.
    EXPECT_EQ(nextItemNumberInCategory(sqlca, "01", "0102"), "03000");
}

TEST_F(CatalogNumbering, RepeatChecks) {
    item("01", "00012", "0101");
    item("02", "00013", "0101");
    // The item form: numbers within the venue, the item's own row left out while modifying.
    EXPECT_TRUE(itemNumberTaken(sqlca, "01", "00012", QString()));
    EXPECT_FALSE(itemNumberTaken(sqlca, "02", "00012", QString()));
    EXPECT_FALSE(itemNumberTaken(sqlca, "01", "00012", "0100012"));
    // The last argument leaves out the row with that full code and no other; 00013 belongs to
    // 0200013, so it still counts as taken.
    EXPECT_TRUE(itemNumberTaken(sqlca, "02", "00013", "0200099"));
    // The save: full codes over every venue; a modify that changes its key to another item's is refused.
    EXPECT_TRUE(itemCodeTaken(sqlca, "0100012", QString()));
    EXPECT_FALSE(itemCodeTaken(sqlca, "0100012", "0100012"));
    EXPECT_TRUE(itemCodeTaken(sqlca, "0200013", "0100012"));
    EXPECT_FALSE(itemCodeTaken(sqlca, "0100014", "0100012"));
    // Latin letters repeat without regard to case; the item's own row may change their case.
    item("01", "A12", "0101");
    EXPECT_TRUE(itemNumberTaken(sqlca, "01", "a12", QString()));
    EXPECT_TRUE(itemNumberTaken(sqlca, "01", "a12", "0100012"));
    EXPECT_FALSE(itemNumberTaken(sqlca, "01", "a12", "01A12"));
    EXPECT_FALSE(itemNumberTaken(sqlca, "01", "a13", QString()));
    EXPECT_TRUE(itemCodeTaken(sqlca, "01a12", QString()));
    EXPECT_FALSE(itemCodeTaken(sqlca, "01a12", "01A12"));
}

TEST_F(CatalogNumbering, LookupsByCodeOrName) {
    category("01", "01", "0101", "烫发", "A1");
    category("02", "01", "0201", "烫发");
    exec("INSERT INTO cy_jldw (dwbm, dwbh, ctbm, dwmc) VALUES ('0003', '03', '00', '瓶')");
    exec("INSERT INTO cy_bmmc (bmbm, bmbh, ctbm, bmmc) VALUES ('B1', '01', '01', '美发部')");
    exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '二店')");

    auto hit = lookupCategory(sqlca, "烫发", "02");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->lbbh, "0201");  // the item's own venue first
    EXPECT_TRUE(hit->dyj.isNull());
    // Venue 02 has no category numbered 0101, so the search goes on to venue 01's row, recognised
    // here by its dyj.
    hit = lookupCategory(sqlca, "0101", "02");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->dyj.toString(), "A1");
    EXPECT_FALSE(lookupCategory(sqlca, "染发", "01"));
    EXPECT_FALSE(lookupCategory(sqlca, "x' OR '1'='1", "01"));

    // Number, code and name all lead to the stored dwbm; value_or turns a miss into a failed
    // comparison that prints the text.
    for (const char* t : {"03", "0003", "瓶"}) EXPECT_EQ(lookupUnit(sqlca, t).value_or("none"), "0003") << t;
    EXPECT_FALSE(lookupUnit(sqlca, "箱"));
    for (const char* t : {"01", "B1", "美发部"})
        EXPECT_EQ(lookupDepartment(sqlca, t, "01").value_or("none"), "B1") << t;
    EXPECT_EQ(lookupVenue(sqlca, "二店").value_or("none"), "02");
    EXPECT_EQ(lookupVenue(sqlca, "01").value_or("none"), "01");
    EXPECT_FALSE(lookupVenue(sqlca, "三店"));
}

}  // namespace
