/*
 * Runs the view definitions against real rows. The whole folder is first loaded and parsed in a
 * registry of its own; after that single views are retrieved by name through DataStore or
 * DataView, each given its transaction before it retrieves. Rows go in out of order or with near
 * misses, so the order and selection seen must come from the view. Edits pass through update and
 * commit and are then read back from the table.
 */
#include "org_fixture.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"

#include <QDir>

using namespace pelmo;

namespace {

using OrgViews = test::OrgTest;

TEST_F(OrgViews, EveryDefinitionLoads) {
    QStringList errors;
    ViewRegistry scratch;
    const int registered = scratch.loadFolder(PELMO_SOURCE_DIR "/views/venka", &errors);
    // Without a lower bound an empty folder would pass, as zero registered equals zero parsed.
    EXPECT_GT(registered, 40);
    EXPECT_EQ(scratch.parseAll(&errors), registered);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(OrgViews, UnitListsComeGroupedByTheirParentsCodes) {
    team("02010102", "丁组", "020101", "0201", "02");
    team("01010102", "乙组", "010101", "0101", "01");
    team("01020101", "丙组", "010201", "0102", "01");
    team("01010101", "甲组", "010101", "0101", "01");
    DataStore bz("d_rs_bzmc");
    bz.setTransObject(&session->sqlca);
    ASSERT_EQ(bz.retrieve(), 4);
    QStringList codes;
    for (long r = 1; r <= 4; ++r) codes << bz.getItemString(r, "bzbh");
    EXPECT_EQ(codes, (QStringList{"01010101", "01010102", "01020101", "02010102"}));

    // The companies disagree with the code prefixes here: sorting by bmbh alone would put 0101
    // first, while sorting by company starts with 0201.
    department("0201", "二部", "01");
    department("0102", "销售部", "02");
    department("0101", "美发部", "02");
    DataStore bm("d_rs_bmmc");
    bm.setTransObject(&session->sqlca);
    ASSERT_EQ(bm.retrieve(), 3);
    EXPECT_EQ(bm.getItemString(1, "bmbh"), "0201");  // company 01 first
    EXPECT_EQ(bm.getItemString(2, "bmbh"), "0101");
}

TEST_F(OrgViews, AParentCodeShowsItsNameAndStoresTheCode) {
    company("01", "一公司");
    department("0101", "美发部", "01");
    DataView dw;
    ASSERT_TRUE(dw.setDataObject("d_rs_bmmc"));
    dw.setTransObject(&session->sqlca);
    ASSERT_EQ(dw.retrieve(), 1);
    // The company list behind the column is filled without a retrieve of its own.
    EXPECT_EQ(dw.getChild("gsbh")->rowCount(), 1);
    dw.setItem(1, "lxr", "张");
    ASSERT_EQ(dw.update(), 1);
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(text("SELECT gsbh FROM rs_bmzl WHERE bmbh = '0101'"), "01");
    EXPECT_EQ(text("SELECT lxr FROM rs_bmzl WHERE bmbh = '0101'"), "张");
}

TEST_F(OrgViews, CompanyFormReadsOneCompanyAndStoresClassificationNames) {
    codeEntry("单位性质", "01", "国营");
    codeEntry("单位性质", "02", "私营");
    codeEntry("经济类型", "01", "集体");
    company("01", "一公司");
    DataStore form("d_rs_gsmc_w");
    form.setTransObject(&session->sqlca);
    EXPECT_EQ(form.retrieve({"09"}), 0);
    ASSERT_EQ(form.retrieve({"01"}), 1);
    DataStore dwxz("d_rs_dwxz");
    dwxz.setTransObject(&session->sqlca);
    // Two rows, not three: the 经济类型 entry also has code 01 but belongs to another list.
    ASSERT_EQ(dwxz.retrieve(), 2);
    EXPECT_EQ(dwxz.getItemString(2, "mc"), "私营");
    form.setItem(1, "dwxz", dwxz.getItemString(2, "mc"));
    ASSERT_EQ(form.update(), 1);
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(text("SELECT dwxz FROM rs_gszl WHERE gsbh = '01'"), "私营");
}

TEST_F(OrgViews, CodePickerListsReadTheirOwnListInCodeOrder) {
    codeEntry("性别", "2", "女");
    codeEntry("性别", "1", "男");
    codeEntry("民族", "1", "汉族");
    // Same xm under another lb: a list that went by xm alone would return three rows.
    exec("INSERT INTO rs_dmb (lb, xm, bm, mc) VALUES ('其它', '性别', '3', '别类')");
    DataStore xb("d_rs_dm_xb");
    xb.setTransObject(&session->sqlca);
    ASSERT_EQ(xb.retrieve(), 2);
    EXPECT_EQ(xb.getItemString(1, "mc"), "男");
    EXPECT_EQ(ViewRegistry::instance().find("d_rs_dm_xzzw")->columns.at(3).heading, "行政职务");
}

TEST_F(OrgViews, DormitoryListShowsFreeBedsAndBedsOneToTwelve) {
    exec(
        "INSERT INTO rs_ygss (ssbh, ssmc, cwsl, ssrs, cwxm) VALUES "
        "('0001', '一号楼', 4, 6, '[1:张三][10:李四][01:王五][13:赵六][3:钱七]'), ('0002', '二号楼', 2, 0, "
        "NULL)");
    DataStore ss("d_rs_ssmc");
    ss.setTransObject(&session->sqlca);
    ASSERT_EQ(ss.retrieve(), 2);
    const long r = ss.find("ssbh = ?", {"0001"}, 1, 2);
    ASSERT_GT(r, 0);
    // Free beds are cwsl less ssrs, 4 - 6 = -2; an overfull house goes below zero instead of
    // stopping there.
    EXPECT_EQ(ss.getItemString(r, "kxs"), "-2");
    // Neither the entry for bed 10 nor the later one written 01 takes the place of bed 1.
    EXPECT_EQ(ss.getItemString(r, "cw1"), "张三");
    EXPECT_EQ(ss.getItemString(r, "cw10"), "李四");
    EXPECT_EQ(ss.getItemString(r, "cw3"), "钱七");
    EXPECT_EQ(ss.getItemString(r, "cw2"), "");
    EXPECT_EQ(ss.getItemString(r, "cw12"), "");
    const long e = ss.find("ssbh = ?", {"0002"}, 1, 2);
    // A null cwxm reads as empty beds, and 2 - 0 leaves both free.
    EXPECT_EQ(ss.getItemString(e, "cw1"), "");
    EXPECT_EQ(ss.getItemString(e, "kxs"), "2");
}

}  // namespace
