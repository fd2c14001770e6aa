/*
 * Checks the rules that turn what is typed for a unit into codes. Padding and child codes are
 * plain string functions and need no database; the lookups, item checks, existence test and
 * privileged department run on the session's transaction. The item checks join the two: typed text
 * may be padded, a parent is found by code or name, and the answer lists the columns to write.
 */
#include "base/org/org_units.h"

#include "org_fixture.h"

using namespace pelmo;

namespace {

// A number is padded with zeros, blanks round it are dropped and an empty entry counts as zero.
// Text that is not a number stays as typed, and nothing is cut: 1234567 at width 6 keeps its seven
// digits.
TEST(OrgCodes, ZeroFillBelowTheNines) {
    const struct {
        const char* typed;
        int width;
        const char* stored;
    } cases[] = {
        {"12", 6, "000012"}, {"5", 2, "05"},       {"9", 2, "09"},        {"12", 2, "12"},
        {"A", 2, "A"},       {"", 2, "00"},        {"", 6, "000000"},     {"1234567", 6, "1234567"},
        {"A1", 6, "A1"},     {" 7 ", 4, "0007"},   {"99999", 4, "99999"}, {"9999", 4, "9999"},
        {"一部", 4, "一部"}, {"0", 8, "00000000"}, {"998", 4, "0998"},
    };
    // The width is part of the message because "12" and the empty text each occur twice with
    // different widths.
    for (const auto& c : cases)
        EXPECT_EQ(org::zeroFill(QString::fromUtf8(c.typed), c.width), QString::fromUtf8(c.stored))
            << c.typed << " width " << c.width;
}

// Letters are padded too: A becomes 0A at width 2, where zeroFill leaves it alone. Blanks go
// first, so " 12 " is already full.
TEST(OrgCodes, ZeroFillAlwaysIgnoresTheNines) {
    EXPECT_EQ(org::zeroFillAlways("3", 2), "03");
    EXPECT_EQ(org::zeroFillAlways("A", 2), "0A");
    EXPECT_EQ(org::zeroFillAlways("国营", 2), "国营");  // two GBK bytes already
    EXPECT_EQ(org::zeroFillAlways(" 12 ", 2), "12");
}

// The level is the parent's. Its code is trimmed, cut to four characters for a department or six
// for a section, and 01 is added: 01023 becomes 0102, then 010201. A short parent is not padded,
// so 12 gives 1201.
TEST(OrgCodes, FirstChildCodeCutsTheParentToItsWidth) {
    EXPECT_EQ(org::firstChildCode("0102", org::Department), "010201");
    EXPECT_EQ(org::firstChildCode("12", org::Department), "1201");
    EXPECT_EQ(org::firstChildCode("01023", org::Department), "010201");
    EXPECT_EQ(org::firstChildCode("010203", org::Section), "01020301");
    EXPECT_EQ(org::firstChildCode("01 ", org::Department), "0101");
}

using OrgLookups = test::OrgTest;

TEST_F(OrgLookups, ParentsAreFoundByCodeOrName) {
    seedOrganisation();
    department("0301", "无主部", Value());
    // The row names company 03 itself, yet the lookup below must not return it while the
    // department is empty.
    section("030101", "无部科", "", "03");
    Transaction& tr = session->sqlca;

    EXPECT_EQ(org::lookupCompany(tr, "01").gsbh, "01");
    EXPECT_EQ(org::lookupCompany(tr, "二公司").gsbh, "02");
    EXPECT_FALSE(org::lookupCompany(tr, "九公司").found);
    EXPECT_EQ(org::lookupCompany(tr, "九公司").gsbh, "");

    const org::Lineage bm = org::lookupDepartment(tr, "销售部");
    EXPECT_EQ(bm.bmbh, "0102");
    EXPECT_EQ(bm.gsbh, "01");
    const org::Lineage none = org::lookupDepartment(tr, "0999");
    EXPECT_EQ(none.bmbh, "");
    EXPECT_EQ(none.gsbh, "");
    EXPECT_EQ(org::lookupDepartment(tr, "0301").gsbh, "");  // found, without a company

    const org::Lineage ks = org::lookupSection(tr, "一科");
    EXPECT_EQ(ks.ksbh, "010101");
    EXPECT_EQ(ks.bmbh, "0101");
    EXPECT_EQ(ks.gsbh, "01");
    // A section without a department places no team: all three stay empty.
    const org::Lineage orphan = org::lookupSection(tr, "030101");
    EXPECT_FALSE(orphan.found);
    EXPECT_EQ(orphan.ksbh, "");
    EXPECT_EQ(orphan.gsbh, "");

    // A code wins over a name; a name that two units share gives the lower code.
    department("0103", "0101", "02");
    department("0104", "同名", "01");
    department("0105", "同名", "02");
    // Department 0103 bears the name 0101 and belongs to company 02, so a lookup that preferred
    // names would answer 02.
    EXPECT_EQ(org::lookupDepartment(tr, "0101").gsbh, "01");
    EXPECT_EQ(org::lookupDepartment(tr, "同名").bmbh, "0104");
    // A typed quote is a value, not SQL.
    EXPECT_FALSE(org::lookupCompany(tr, "x' OR '1'='1").found);
}

TEST_F(OrgLookups, ItemChecksOfTheThreeGrids) {
    seedOrganisation();
    Transaction& tr = session->sqlca;
    using W = QList<QPair<QString, QString>>;
    // Runs one check and returns its writes. The lists are compared in order: the typed column
    // first, then the units above it, nearest first.
    auto writes = [&](int level, const char* column, const char* typed) {
        const org::ItemCheck c = org::checkUnitItem(tr, level, column, QString::fromUtf8(typed));
        EXPECT_TRUE(c.handled) << column;
        EXPECT_EQ(c.column, column);
        return c.writes;
    };
    // A unit's own code is only padded to its level's width: 4 for a department, 6 for a section,
    // 8 for a team.
    EXPECT_EQ(writes(org::Department, "bmbh", "3"), (W{{"bmbh", "0003"}}));
    // The department grid takes its company unpadded: "1" is no company.
    EXPECT_EQ(writes(org::Department, "gsbh", "1"), (W{{"gsbh", ""}}));
    EXPECT_EQ(writes(org::Department, "gsbh", "二公司"), (W{{"gsbh", "02"}}));
    EXPECT_EQ(writes(org::Section, "ksbh", "12"), (W{{"ksbh", "000012"}}));
    // The section grid pads before it looks, so the same "1" finds company 01.
    EXPECT_EQ(writes(org::Section, "gsbh", "1"), (W{{"gsbh", "01"}}));
    EXPECT_EQ(writes(org::Section, "bmbh", "销售部"), (W{{"bmbh", "0102"}, {"gsbh", "01"}}));
    EXPECT_EQ(writes(org::Section, "bmbh", "102"), (W{{"bmbh", "0102"}, {"gsbh", "01"}}));
    // A failed lookup clears the company as well, so the row cannot keep one that belonged to an
    // earlier department.
    EXPECT_EQ(writes(org::Section, "bmbh", "无此部"), (W{{"bmbh", ""}, {"gsbh", ""}}));
    EXPECT_EQ(writes(org::Team, "bzbh", "1"), (W{{"bzbh", "00000001"}}));
    EXPECT_EQ(writes(org::Team, "ksbh", "二科"), (W{{"ksbh", "010102"}, {"bmbh", "0101"}, {"gsbh", "01"}}));
    // Writes go upward only: typing a department for a team leaves the section column out.
    EXPECT_EQ(writes(org::Team, "bmbh", "0201"), (W{{"bmbh", "0201"}, {"gsbh", "02"}}));
    // Other columns take the typed text.
    for (const char* column : {"bmmc", "lxdh", "bz"})
        EXPECT_FALSE(org::checkUnitItem(tr, org::Team, column, "x").handled) << column;
    // The level decides along with the column: ksbh is handled for a team but not for a
    // department.
    EXPECT_FALSE(org::checkUnitItem(tr, org::Department, "ksbh", "1").handled);
}

TEST_F(OrgLookups, ExistenceTestBindsItsValueAndChecksNames) {
    seedOrganisation();
    exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('03', 'O''Neil')");
    Transaction& tr = session->sqlca;
    EXPECT_TRUE(org::exists(tr, "rs_kszl", "ksbh", Value("010101")));
    EXPECT_FALSE(org::exists(tr, "rs_kszl", "ksbh", Value("999999")));
    EXPECT_TRUE(org::exists(tr, "rs_gszl", "gsmc", Value("O'Neil")));
    EXPECT_FALSE(org::exists(tr, "rs_gszl", "gsmc", Value("x' OR '1'='1")));
    // A table name cannot be bound as a value can. This one must give false without its second
    // statement running; the count at the end finds the two seeded companies and 03 still there.
    EXPECT_FALSE(org::exists(tr, "rs_gszl; DROP TABLE rs_gszl", "gsbh", Value("01")));
    EXPECT_FALSE(org::exists(tr, "no_such_table", "gsbh", Value("01")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl"), 3);
}

TEST_F(OrgLookups, PrivilegedDepartmentIsAnInstallationSetting) {
    Transaction& tr = session->sqlca;
    EXPECT_EQ(org::privilegedDepartment(tr), "02");
    EXPECT_TRUE(org::isPrivilegedDepartment(tr, "02"));
    EXPECT_FALSE(org::isPrivilegedDepartment(tr, "05"));
    EXPECT_FALSE(org::isPrivilegedDepartment(tr, ""));
    exec("UPDATE xt_jbcs SET dmz = '05' WHERE dmlb = '系统' AND dmbh = 'RS_TQBM'");
    EXPECT_TRUE(org::isPrivilegedDepartment(tr, "05"));
    EXPECT_FALSE(org::isPrivilegedDepartment(tr, "02"));
    // With the row gone the answer falls back to 02, although 05 was in force just before, so no
    // earlier answer is kept.
    exec("DELETE FROM xt_jbcs WHERE dmbh = 'RS_TQBM'");
    EXPECT_EQ(org::privilegedDepartment(tr), "02");
}

}  // namespace
