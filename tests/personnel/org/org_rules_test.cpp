/*
 * Exercises the organisation repairs, the deletion of a unit's staff and the code list lookup
 * against a real database. Each test seeds rows through the fixture's helpers, makes its calls on
 * the session's own connection, then compares the returned outcome or name, and for the repairs
 * and deletions the tables too. The expected totals count whole tables, so they hold only while
 * nothing else puts rows there.
 */
#include "personnel/org/org_rules.h"

#include "base/org/org_units.h"
#include "org_fixture.h"

using namespace pelmo;

namespace {

using OrgRules = test::OrgTest;

TEST_F(OrgRules, SectionRepairGivesEveryDepartmentItsFirstSectionOnce) {
    company("01", "一公司");
    // A first section's code is the department code's first four characters plus "01". So 0102
    // gets 010201 although it already has 010202, 12 gets 1201, and 01045 gets 010401 while its
    // row keeps the full code 01045 as department. 0103 already has 010301, which leaves three
    // inserts on top of two seeded sections.
    department("0102", "销售部", "01");
    department("0103", "财务部", "01");
    department("12", "短码部", "01");
    department("01045", "长码部", "01");
    section("010301", "已有科", "0103", "01");
    section("010202", "二科", "0102", "01");

    const org::Outcome o = org::repairSections(session->sqlca);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.rows, 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 5);
    const Values row = [&] {
        Values r;
        session->sqlca.selectInto(
            "SELECT ksmc, bmbh, gsbh, lxdh, lxr, zgrs, czrq, czy, bz FROM rs_kszl WHERE ksbh = ?", {"010201"},
            r);
        return r;
    }();
    // Stops the test before the indexing below if the section was not read.
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[0].toString(), "销售部");
    EXPECT_EQ(row[1].toString(), "0102");
    EXPECT_EQ(row[2].toString(), "01");
    EXPECT_EQ(row[3].toString(), "");
    EXPECT_EQ(row[5].toInt(), 0);
    EXPECT_EQ(row[6].toString(), "");
    EXPECT_EQ(text("SELECT ksmc FROM rs_kszl WHERE ksbh = '010301'"), "已有科");  // kept
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl WHERE ksbh = '1201'"), 1);
    EXPECT_EQ(text("SELECT bmbh FROM rs_kszl WHERE ksbh = '010401'"), "01045");

    // A second run inserts nothing.
    const org::Outcome again = org::repairSections(session->sqlca);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.rows, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 5);
}

TEST_F(OrgRules, TeamRepairCarriesTheSectionsLineage) {
    section("010201", "一科", "0102", "01");
    // This section has no team, so it gets 01020201, named after the section itself. No department
    // is seeded: the department and company codes come from the section's row.
    section("010202", "二科", "0102", "01");
    team("01020101", "甲组", "010201", "0102", "01");
    const org::Outcome o = org::repairTeams(session->sqlca);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(text("SELECT bzmc FROM rs_bzzl WHERE bzbh = '01020201'"), "二科");
    EXPECT_EQ(text("SELECT ksbh FROM rs_bzzl WHERE bzbh = '01020201'"), "010202");
    EXPECT_EQ(text("SELECT bmbh FROM rs_bzzl WHERE bzbh = '01020201'"), "0102");
    EXPECT_EQ(text("SELECT gsbh FROM rs_bzzl WHERE bzbh = '01020201'"), "01");
    EXPECT_EQ(text("SELECT bzmc FROM rs_bzzl WHERE bzbh = '01020101'"), "甲组");
}

TEST_F(OrgRules, RepairWithNothingToRepairSucceeds) {
    EXPECT_TRUE(org::repairSections(session->sqlca).ok);
    EXPECT_TRUE(org::repairTeams(session->sqlca).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_kszl"), 0);
}

TEST_F(OrgRules, DepartmentRepairPutsEveryDepartmentUnderCompany01) {
    department("0101", "一部", "01");
    department("0201", "二部", "02");
    // A null company counts as one to repair. In SQL a bare gsbh <> '01' is not true for null, so
    // such a condition would skip this row and give 1 instead of 2.
    department("0301", "三部", Value());
    section("020101", "科", "0201", "02");
    // Marks the department already under 01, to show below that the repair leaves its date alone.
    exec("UPDATE rs_bmzl SET czrq = '20200101' WHERE bmbh = '0101'");
    const org::Outcome o = org::repairDepartments(session->sqlca);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.rows, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_bmzl WHERE gsbh = '01'"), 3);
    EXPECT_EQ(text("SELECT gsbh FROM rs_kszl WHERE ksbh = '020101'"), "02");  // sections keep theirs
    EXPECT_EQ(text("SELECT czrq FROM rs_bmzl WHERE bmbh = '0101'"), "20200101");
}

TEST_F(OrgRules, DeletingAUnitsStaffTakesTheirSubRecords) {
    seedOrganisation();
    staff("000003", "0003", "王五", "01020101");
    staff("000004", "0004", "赵六", "02010101");
    // Family members (keyed by serial and sequence), whether the schema installs the table or not.
    if (!session->sqlca.tableExists("rs_jtcy"))
        exec("CREATE TABLE rs_jtcy (rylsh varchar(10), xh varchar(4))");
    // Serial 999999 has no staff row. Deleting department 0101 removes its record along with that
    // of 000001, so the records of 000003 and 000004 remain.
    exec(
        "INSERT INTO rs_jtcy (rylsh, xh) VALUES ('000001', '1'), ('000003', '1'), ('000004', '1'), "
        "('999999', '1')");

    Transaction& tr = session->sqlca;
    const org::Outcome o = org::deleteUnitStaff(tr, org::Department, "0101");
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.rows, 2);  // both staff of department 0101, in its sections and teams
    // The deletion is committed here by the caller, before the tables are counted.
    ASSERT_EQ(tr.commit(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_jtcy"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_jtcy WHERE rylsh = '999999'"), 0);

    // A team's code catches the staff of that team alone; an empty code catches nobody.
    EXPECT_EQ(org::deleteUnitStaff(tr, org::Team, "").rows, 0);
    EXPECT_EQ(org::deleteUnitStaff(tr, org::Team, "02010101").rows, 1);
    ASSERT_EQ(tr.commit(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 1);
}

TEST_F(OrgRules, CodeListNamesByCodeOrName) {
    codeEntry("单位性质", "03", "国营");
    // The name of code 04 equals another entry's code, so looking up "03" matches one row by code
    // and one by name.
    codeEntry("单位性质", "04", "03");
    codeEntry("经济类型", "03", "集体");
    Transaction& tr = session->sqlca;
    EXPECT_EQ(org::codeListName(tr, "单位性质", "03"), "国营");  // the code wins
    EXPECT_EQ(org::codeListName(tr, "单位性质", "国营"), "国营");
    EXPECT_EQ(org::codeListName(tr, "单位性质", "集体"), "");  // of another list
    EXPECT_EQ(org::codeListName(tr, "经济类型", "03"), "集体");
    EXPECT_EQ(org::codeListName(tr, "经济类型", "00"), "");
}

}  // namespace
