/*
 * Checks the rules for account, level and venue codes first as plain string functions, then
 * against a real database. The fixture seeds a template of two items, three level rows and rights
 * rows, and each database test calls a rule function and reads the tables back. Watch who ends the
 * transaction: ensureLevelItems and clearLevelRights leave none open, while dropLevelData and
 * dropAccountRights leave commit or rollback to the caller.
 */
#include "frontdesk/access/access_rules.h"
#include "base/accounts/password.h"
#include "base/settings/system_settings.h"
#include "frontdesk/app/initdb.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::access;

namespace {

TEST(AccessCodes, AccountLevelAndVenueEntries) {
    // Codes are trimmed, then all-digit ones shorter than four are padded with zeros: " 12 "
    // becomes "12", then "0012". Longer numbers and codes with letters stay as typed, and blanks
    // alone give an empty code.
    struct {
        const char* typed;
        const char* stored;
    } accounts[] = {
        {"7", "0007"},   {" 12 ", "0012"}, {"123", "0123"},    {"0123", "0123"},   {"9999", "9999"},
        {"sa", "sa"},    {"A1", "A1"},     {"12345", "12345"}, {"99999", "99999"}, {"  ", ""},
        {"998", "0998"}, {"9", "0009"},  // a prefix of "9999" sorts before it
    };
    for (const auto& c : accounts) {
        EXPECT_EQ(normaliseAccountCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
    }
    // Level codes are trimmed but not padded, so "05" does not turn into the account code "0005".
    EXPECT_EQ(normaliseLevelCode(" 05 "), "05");
    EXPECT_EQ(normaliseLevelCode("sa"), "sa");
    EXPECT_EQ(itemListName("05"), "QX05");
    EXPECT_EQ(normaliseVenueEntry("3"), QString("03"));
    EXPECT_EQ(normaliseVenueEntry(" 12 "), QString("12"));
    // A name is not an error in itself: nullopt says the entry is no number, and findVenueCode
    // below can look it up by name.
    EXPECT_EQ(normaliseVenueEntry("美发店"), std::nullopt);
    EXPECT_EQ(normaliseVenueEntry(""), std::nullopt);
}

class AccessDb : public pelmo::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so the seeding has to be
        // stopped here as well.
        if (IsSkipped()) return;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, nullptr, &err)) << err.toStdString();
        // The template and two levels; level 05 has rights rows, account 0001 has its own.
        exec(
            "INSERT INTO xt_dmb (xm, bm, mc, lb, sm, xh, jb, czy) VALUES "
            "('授权项目', '01', '打折', '系统', 's1', '1', '0', 'adm'),"
            "('授权项目', '02', '退货', '系统', 's2', '2', '0', 'adm'),"
            "('权限级别', '05', '收银员', '系统', '1', '3', '85', ''),"
            "('权限级别', '06', '经理', '系统', '', '', 'x', ''),"
            "('权限级别', '0001', '与帐号同码', '系统', '', '', '', '')");
        // The column yhbh holds level codes and account codes alike. 0001 is also seeded as a
        // level, which makes its row ambiguous; 0002 is no level.
        exec(
            "INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('05', 'L', '01', '1'), ('05', 'L', '0101', "
            "'0'),"
            "('0002', 'L', '01', '1'), ('0001', 'L', '01', '1'), ('06', 'L', '01', '1')");
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('03', '分店'), ('12', '总店')");
        // Committed so that a rollback inside a test undoes that test's work and not the seed
        // rows.
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Gives -1 when the query yields no value, so a failed query cannot pass for an expected count
    // of 0.
    long count(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        return v ? static_cast<long>(v->toInt()) : -1;
    }
};

TEST_F(AccessDb, ItemListIsCopiedFromTheTemplateOnce) {
    EXPECT_EQ(ensureLevelItems(sqlca, "05"), 2);
    EXPECT_FALSE(sqlca.inTransaction());
    const QList<Values> rows =
        sqlca.selectAll("SELECT bm, mc, lb, sm, xh, jb, czy FROM xt_dmb WHERE xm = 'QX05' ORDER BY bm");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), "01");
    EXPECT_EQ(rows[0][1].toString(), "打折");
    EXPECT_EQ(rows[0][3].toString(), "s1");
    EXPECT_EQ(rows[0][4].toString(), "05");  // the level code, not the template's order
    EXPECT_EQ(rows[0][5].toString(), "1");
    EXPECT_EQ(rows[1][6].toString(), "adm");
    // The list exists now, so nothing is copied; the count below shows that no item was doubled.
    EXPECT_EQ(ensureLevelItems(sqlca, "05"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 2);

    // An emptied list gets a fresh copy; an empty template gives nothing.
    exec("DELETE FROM xt_dmb WHERE xm = 'QX05'");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(ensureLevelItems(sqlca, "05"), 2);
    exec("DELETE FROM xt_dmb WHERE xm = '授权项目'");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(ensureLevelItems(sqlca, "06"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 0);
}

TEST_F(AccessDb, RightsOfALevelAreClearedAndDroppedExactly) {
    // Counts rows, not grants: the row for 0101 has cdqx '0' and still makes the total 2.
    EXPECT_EQ(countRights(sqlca, "05"), 2);
    EXPECT_EQ(clearLevelRights(sqlca, "05"), 2);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(countRights(sqlca, "05"), 0);
    EXPECT_EQ(countRights(sqlca, "06"), 1);

    // This copy is already committed when the drop starts, so the rollback below brings back both
    // items and rights.
    ASSERT_EQ(ensureLevelItems(sqlca, "06"), 2);
    ASSERT_TRUE(dropLevelData(sqlca, "06"));
    ASSERT_EQ(sqlca.rollback(), 0);  // the caller decides: nothing is gone
    EXPECT_EQ(countRights(sqlca, "06"), 1);
    ASSERT_TRUE(dropLevelData(sqlca, "06"));
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(countRights(sqlca, "06"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 3);  // the level row is the view's
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '授权项目'"), 2);
}

TEST_F(AccessDb, AnAccountTakesOnlyItsOwnRightsRows) {
    ASSERT_TRUE(dropAccountRights(sqlca, "0002"));
    ASSERT_TRUE(dropAccountRights(sqlca, "0001"));  // also a level's code: those rows are the level's
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(countRights(sqlca, "0002"), 0);
    // The call returned true although it left this row, so true means no failure, not that
    // something was deleted.
    EXPECT_EQ(countRights(sqlca, "0001"), 1);
    EXPECT_EQ(countRights(sqlca, "05"), 2);
}

TEST_F(AccessDb, LevelAndVenueLookups) {
    auto byCode = findLevel(sqlca, "05");
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->code, "05");
    EXPECT_EQ(byCode->jb, "85");
    EXPECT_EQ(byCode->xh, "3");
    EXPECT_EQ(byCode->sm, "1");
    // The same lookup takes a code or a name, and gives the stored code either way.
    auto byName = findLevel(sqlca, "经理");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->code, "06");
    EXPECT_FALSE(findLevel(sqlca, "07"));
    EXPECT_FALSE(findLevel(sqlca, "打折"));  // a template item is no level

    EXPECT_EQ(findVenueCode(sqlca, "03"), "03");
    EXPECT_EQ(findVenueCode(sqlca, "总店"), "12");
    // An unknown venue gives an empty code here, where normaliseVenueEntry answers with nullopt.
    EXPECT_EQ(findVenueCode(sqlca, "04"), "");
}

TEST_F(AccessDb, InitialPasswordIsAnInstalledHash) {
    const QString hash = systemSetting(sqlca, "XT_CSMM");
    // The setting holds a hash, so the plain password can be compared through verify and not with
    // ==.
    EXPECT_TRUE(password::isHash(hash)) << hash.toStdString();
    EXPECT_TRUE(password::verify(hash, "533"));  // the shipped value
}

}  // namespace
