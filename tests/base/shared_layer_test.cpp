/*
 * Checks the lookups that other modules share, against a database holding the shipped schema:
 * settings read by key, venue and code lists, the "[code] name" item text and the built-in account
 * codes. The item text ties the lists to the drop-downs, since what a list shows is parsed back
 * into the code it stands for. The last two tests need no database.
 */
#include "base/accounts/builtin_accounts.h"
#include "base/codes/code_lists.h"
#include "base/schema/shipped_schema.h"
#include "base/settings/system_settings.h"
#include "runtime/core/codeitem.h"
#include "runtime/db/schema.h"
#include "runtime/ui/dropdownlistbox.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

class SharedLayer : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        // ensure creates the tables the tests fill, and the commit keeps them before a test starts
        // its own work.
        ASSERT_TRUE(shippedSchema().ensure(sqlca, nullptr, &err)) << err.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

}  // namespace

// Only rows of the category 系统 count, so XT_B gives the default although its key exists. A NULL
// value also gives the default, but an empty string is a stored value and comes back empty.
TEST_F(SharedLayer, ASettingIsReadByKeyWithTheCallersDefault) {
    exec("DELETE FROM xt_jbcs");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('系统', 'XT_A', '第二套表')");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('系统', 'XT_NULL', NULL)");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('系统', 'XT_EMPTY', '')");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES ('其它', 'XT_B', 'x')");
    ASSERT_EQ(sqlca.commit(), 0);
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"XT_A", "第二套表"}, {"XT_NULL", "默认"}, {"XT_EMPTY", ""}, {"XT_B", "默认"}, {"XT_NONE", "默认"}};
    for (const auto& c : cases)
        EXPECT_EQ(systemSetting(sqlca, c.key, QStringLiteral("默认")), QString::fromUtf8(c.expected))
            << c.key;
    // Starting from true proves that a successful read clears the flag.
    bool failed = true;
    EXPECT_EQ(storedSystemSetting(sqlca, "XT_A", &failed), "第二套表");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(storedSystemSetting(sqlca, "XT_NONE", &failed).has_value());
    EXPECT_FALSE(failed);

    // With the table renamed away the read itself fails. storedSystemSetting returns no value in
    // this case as for an absent key, and only the flag tells them apart; systemSetting falls back
    // to the default in both.
    exec("ALTER TABLE xt_jbcs RENAME TO xt_jbcs_away");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_FALSE(storedSystemSetting(sqlca, "XT_A", &failed).has_value());
    EXPECT_TRUE(failed);
    EXPECT_EQ(systemSetting(sqlca, "XT_A", "默认"), "默认");
}

// The rows go in with the higher code first, so the expected order can't come from insertion. Code
// 00 of 其它 would lead the titles if the list were not limited to its own xm.
TEST_F(SharedLayer, VenueAndCodeListsInCodeOrder) {
    exec("DELETE FROM cy_ctmc");
    exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '分店'), ('01', '总店')");
    exec(
        "INSERT INTO xt_dmb (xm, bm, mc) VALUES ('职位名称', '02', '技师'), ('职位名称', '01', '助理'), "
        "('其它', '00', 'x')");
    ASSERT_EQ(sqlca.commit(), 0);
    const auto v = venues(sqlca);
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->size(), 2);
    EXPECT_EQ(v->at(0).item(), "[01] 总店");
    EXPECT_EQ(v->at(1).item(), "[02] 分店");
    const auto titles = codeList(sqlca, "职位名称");
    ASSERT_TRUE(titles.has_value());
    ASSERT_EQ(titles->size(), 2);
    EXPECT_EQ(titles->at(0).name, "助理");

    DropDownListBox list;
    // The result counts the venues, not the blank entry put before them: 2 venues make 3 items.
    // The last argument is the code of the venue to select.
    EXPECT_EQ(fillVenueList(list, sqlca, "02"), 2);
    EXPECT_EQ(list.totalItems(), 3);
    EXPECT_EQ(list.text(1), "");
    EXPECT_EQ(list.text(), "[02] 分店");
    EXPECT_EQ(venueOfItem(list.text()), "02");
    EXPECT_EQ(venueOfItem(""), "");
}

TEST(CodeItem, FormatAndParseAreOneConvention) {
    // Blanks around the code are trimmed, while the name keeps its own, even at the end.
    EXPECT_EQ(codeitem::format(" 01 ", "现金 "), "[01] 现金 ");
    const codeitem::Parts p = codeitem::parse(codeitem::format("0012", "长名称 含空格"));
    EXPECT_EQ(p.code, "0012");
    EXPECT_EQ(p.name, "长名称 含空格");
    EXPECT_EQ(DropDownListBox::codeOf("[0012] 长名称"), "0012");  // the drop-down reads it the same way
    EXPECT_EQ(codeitem::parse("[]").code, "");
    EXPECT_EQ(codeitem::parse("没有编码").code, "");
}

// The match is exact: no case folding, no trimming, and no numeric reading that would let 09999
// pass for 9999.
TEST(BuiltInAccounts, OnlyTheExactCodesAreBuiltIn) {
    EXPECT_EQ(builtInAccountCodes(), (QStringList{"9999", "sa"}));
    for (const char* code : {"9999", "sa"}) EXPECT_TRUE(isBuiltInAccountCode(code)) << code;
    for (const char* code : {"SA", "Sa", "sA", " sa", "09999", ""})
        EXPECT_FALSE(isBuiltInAccountCode(code)) << code;
}
