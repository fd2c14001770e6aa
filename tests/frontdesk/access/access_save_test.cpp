/*
 * Checks what saving and deleting through the level, item and account lists does to the tables.
 * Each test retrieves a DataStore, edits its rows in memory, calls a save or delete function and
 * reads the result back with SQL. A level's code ties four things together: its row in xt_dmb, its
 * item list named QX plus the code, its rights rows in xt_yhqx and the yhjb of its accounts.
 * Renames have to move all of them, deletions must not touch a neighbour's, and a refused save has
 * to leave everything as it was. The last test stands apart and parses the view definitions.
 */
#include "base/schema/base_views.h"
#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "base/lists/list_editor.h"
#include "frontdesk/access/access_rules.h"
#include "frontdesk/access/access_save.h"
#include "frontdesk/app/initdb.h"
#include "runtime/dataview/datastore.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::access;

namespace {

class AccessSave : public pelmo::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // The tests create each DataStore by its view name, so the views have to be registered
        // first.
        base::registerViews();
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, nullptr, &err)) << err.toStdString();
        exec(
            "INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES "
            "('授权项目', '01', '打折', '系统'), ('授权项目', '02', '退货', '系统'),"
            "('权限级别', '05', '收银员', '系统'), ('权限级别', '06', '经理', '系统'), ('权限级别', '07', "
            "'领班', '系统')");
        exec(
            "INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('05', 'L', '01', '1'), ('06', 'L', '01', "
            "'1'),"
            "('07', 'L', '01', '1'), ('0002', 'L', '01', '1')");
        // Account 0002 belongs to level 05 and 0003 to level 06; they join the built-in accounts
        // that initDatabase leaves in the table.
        exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0002', '王五', '05'), ('0003', '赵六', '06')");
        ASSERT_EQ(sqlca.commit(), 0);
        // Each level gets its own copy of the two template items, so lists QX05, QX06 and QX07
        // exist before a test starts.
        for (const char* c : {"05", "06", "07"}) ASSERT_EQ(ensureLevelItems(sqlca, c), 2);
    }
    long count(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        return v ? static_cast<long>(v->toInt()) : -1;
    }
    // Joins the sorted codes into one string, so a single comparison shows missing, extra and
    // renamed levels at once.
    QString levels() {
        QStringList out;
        for (const Values& r : sqlca.selectAll("SELECT bm FROM xt_dmb WHERE xm = '权限级别' ORDER BY bm"))
            out << r[0].toString();
        return out.join(",");
    }
    // Rows are numbered from 1 and shift with inserts and deletes, so tests find a row by its
    // current code instead of keeping its number.
    long row(DataStore& ds, const QString& column, const QString& code) {
        return ds.find([&](const RowRef& r) { return r.str(column) == code; }, 1, ds.rowCount());
    }
};

TEST_F(AccessSave, ConfirmOfLevelsDropsBlankRowsStampsAndCleansUpAfterGoneLevels) {
    DataStore dw1("d_xt_czqx");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 3);
    dw1.setItem(row(dw1, "bm", "06"), "bm", "   ");  // cleared: the level goes
    dw1.setItem(row(dw1, "bm", "07"), "bm", "08");   // renamed: its rows stay behind under 07 no more
    // Blank rows ahead of the real ones check that dropping them does not make the save skip or
    // mistake the rows that follow.
    for (int i = 0; i < 2; ++i) dw1.insertRow(1);    // blank rows at the top
    const long added = dw1.insertRow(0);
    dw1.setItem(added, "bm", "09");
    dw1.setItem(added, "mc", "新级别");

    ASSERT_TRUE(saveLevels(dw1, sqlca, "20260105", "09:30:00")) << dw1.lastError().toStdString();
    EXPECT_FALSE(sqlca.inTransaction());
    // Of three stored levels 06 is dropped and 07 becomes 08, the two blank rows vanish and 09 is
    // new, which leaves three.
    EXPECT_EQ(levels(), "05,08,09");
    // The count of 3 includes level 05, which was not edited: a confirm stamps the whole list, not
    // just the changed rows.
    EXPECT_EQ(
        count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND czrq = '20260105' AND czsj = '09:30:00' "
              "AND lb = '系统'"),
        3);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm IN ('QX06', 'QX07')"), 0);
    // Two different reasons give this 0: the rights of 06 were deleted, those of 07 moved to 08.
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh IN ('06', '07')"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 2);
    EXPECT_EQ(countRights(sqlca, "05"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX08'"), 2);  // the renamed level's own
    EXPECT_EQ(countRights(sqlca, "08"), 1);

    // A new level with a gone level's code inherits nothing.
    ASSERT_EQ(dw1.retrieve(), 3);
    const long again = dw1.insertRow(0);
    dw1.setItem(again, "bm", "06");
    ASSERT_TRUE(saveLevels(dw1, sqlca, "20260105", "09:31:00"));
    EXPECT_EQ(countRights(sqlca, "06"), 0);
    // A result of 2 also proves that the old QX06 list was gone, since an existing list would have
    // given 0.
    EXPECT_EQ(ensureLevelItems(sqlca, "06"), 2);  // a fresh copy of the template
}

TEST_F(AccessSave, SwappedCodesKeepBothLevelsData) {
    DataStore dw1("d_xt_czqx");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 3);
    const long r5 = row(dw1, "bm", "05"), r6 = row(dw1, "bm", "06");
    // The spare code X keeps the two rows from sharing a code at any step. One row goes 05, X, 06
    // and the other 06, 05.
    dw1.setItem(r5, "bm", "X");
    dw1.setItem(r6, "bm", "05");
    dw1.setItem(r5, "bm", "06");
    // Both stored codes are still in the list, though on other rows, so neither counts as gone.
    // Comparing row by row would wrongly mark both levels' data for cleaning up.
    EXPECT_TRUE(vanishingCodes(dw1, "bm").isEmpty());
}

// Renamed levels carry their item lists (with their flags), rights and accounts; a level that takes the
// code of one deleted in the same confirm gets its own data, not the deleted one's.
TEST_F(AccessSave, ARenamedLevelTakesItsItemsRightsAndAccountsAlong) {
    // The changed flag marks this list as the one from 07; a fresh copy of the template would not
    // carry it.
    exec("UPDATE xt_dmb SET jb = '0' WHERE xm = 'QX07' AND bm = '01'");
    // With a second row, 07 has two rights and 06 has one, so the final count tells whose rights
    // ended up under 06.
    exec("INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('07', 'L', '02', '1')");
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0004', '孙七', '07')");
    ASSERT_EQ(sqlca.commit(), 0);
    DataStore dw1("d_xt_czqx");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 3);
    dw1.setItem(row(dw1, "bm", "05"), "bm", "15");
    dw1.deleteRow(row(dw1, "bm", "06"));
    // The code 06 is freed and taken in the same save. The deleted level's data has to go before
    // that of 07 arrives, or the two would mix or both be lost.
    dw1.setItem(row(dw1, "bm", "07"), "bm", "06");
    // The two changes are 05 to 15 and 07 to 06; the deleted row is not among them.
    EXPECT_EQ(ListEditor::changedCodes(dw1, "bm").size(), 2);
    ASSERT_TRUE(saveLevels(dw1, sqlca, "20260105", "09:30:00")) << dw1.lastError().toStdString();
    EXPECT_EQ(levels(), "06,15");
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 0);
    // Item rows repeat the level code in xh, so a rename has to change that column together with
    // the list name.
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX15' AND xh = '15'"), 2);
    EXPECT_EQ(countRights(sqlca, "15"), 1);
    EXPECT_EQ(countRights(sqlca, "05"), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0002'")->toString(), "15");
    // 06 is now the former 07: its flag, its two rights rows and its account; the deleted 06 left nothing.
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06' AND jb = '0'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX07'"), 0);
    EXPECT_EQ(countRights(sqlca, "06"), 2);
    EXPECT_EQ(countRights(sqlca, "07"), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0004'")->toString(), "06");
    // No list name or xh value starting with a tilde may be left over once the codes have been
    // moved.
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm LIKE 'QX~%' OR xh LIKE '~%'"), 0);
}

TEST_F(AccessSave, AFailedConfirmChangesNothing) {
    DataStore dw1("d_xt_czqx");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 3);
    // Clearing this code alone would remove level 06 with its items and rights. The clash below
    // makes the save fail, so that removal must not survive either.
    dw1.setItem(row(dw1, "bm", "06"), "bm", "");
    const long dup = dw1.insertRow(0);
    dw1.setItem(dup, "bm", "05");  // clashes with the stored level 05
    EXPECT_FALSE(saveLevels(dw1, sqlca, "20260105", "09:30:00"));
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(levels(), "05,06,07");
    EXPECT_EQ(countRights(sqlca, "06"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 2);
}

TEST_F(AccessSave, DeletingALevelTakesItsItemsAndRightsOnly) {
    DataStore dw1("d_xt_czqx");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 3);
    // Takes effect in the table at once, with no saveLevels afterwards.
    ASSERT_TRUE(deleteLevel(dw1, row(dw1, "bm", "06"), sqlca));
    EXPECT_EQ(levels(), "05,07");
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 0);
    EXPECT_EQ(countRights(sqlca, "06"), 0);
    EXPECT_EQ(countRights(sqlca, "05") + countRights(sqlca, "07"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhjb = '06'"), 1);  // accounts are not touched
}

TEST_F(AccessSave, ItemFlagsAreSavedAndStamped) {
    DataStore dw2("d_xt_sqxm");
    dw2.setTransObject(&sqlca);
    // The view is retrieved by list name, QX05, not by the bare level code.
    ASSERT_EQ(dw2.retrieve({itemListName("05")}), 2);
    dw2.setItem(1, "jb", "0");
    ASSERT_TRUE(saveLevelItems(dw2, sqlca, "20260106", "10:00:00"));
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05' AND jb = '0'"), 1);
    // Both items are stamped although one flag changed.
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05' AND czrq = '20260106' AND lb = '系统'"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06' AND jb = '0'"), 0);
}

TEST_F(AccessSave, AccountsSaveWithoutBlankCodesAndDeleteTakesOwnRightsOnly) {
    DataStore dw1("d_user");
    dw1.setTransObject(&sqlca);
    ASSERT_EQ(dw1.retrieve(), 4) << dw1.lastError().toStdString();  // with the built-in 9999 and sa
    EXPECT_EQ(dw1.columnNames().first(), "yhbh");
    dw1.insertRow(1);  // blank, at the top
    const long r = dw1.insertRow(0);
    dw1.setItem(r, "yhbh", "0004");
    // Hashed once and kept, because the test later compares the stored text with this exact value.
    const QString told = password::hashToChange("told-pw");
    dw1.setItem(r, "yhjb", "06");
    QString refused;
    EXPECT_FALSE(saveAccounts(dw1, sqlca, nullptr, &refused));  // a new account is never saved without one
    EXPECT_EQ(refused, "新用户 0004 没有初始密码，不能保存!!!");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0004'"), 0);
    // The refused row is still in the list, so the same save succeeds once the map gives a hash
    // for its code. The blank row is dropped on the way: 4 stored accounts plus 0004 make 5.
    ASSERT_TRUE(saveAccounts(dw1, sqlca, nullptr, nullptr, {{"0004", told}}))
        << dw1.lastError().toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl"), 5);
    EXPECT_EQ(sqlca.selectValue("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0004'")->toString(), told);

    // Reads the list again so that it matches the table before a row is picked for deletion.
    ASSERT_EQ(dw1.retrieve(), count("SELECT count(*) FROM xt_yhzl"));
    ASSERT_TRUE(deleteAccount(dw1, row(dw1, "yhbh", "0002"), sqlca));
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0002'"), 0);
    EXPECT_EQ(countRights(sqlca, "0002"), 0);
    EXPECT_EQ(countRights(sqlca, "05"), 1);  // the rights of its level stay
}

// No window gives a built-in account's code to an account or a level, in any case; a built-in account is
// neither deleted nor renamed, whichever way the list is changed.
TEST_F(AccessSave, BuiltInAccountsAreNeitherTakenNorLostThroughTheLists) {
    DataStore accounts("d_user");
    accounts.setTransObject(&sqlca);
    const long stored = count("SELECT count(*) FROM xt_yhzl");
    // Each case makes one forbidden change and names the exact refusal. The code " SA" is refused
    // as "SA", which shows that it is trimmed before the check and that case does not matter.
    const struct {
        const char* what;
        std::function<void(DataStore&)> change;
        const char* refused;
    } cases[] = {
        {"new sa", [](DataStore& ds) { ds.setItem(ds.insertRow(0), "yhbh", "sa"); },
         "用户编码 sa 是系统保留的编码，不能使用!!!"},
        {"new SA", [](DataStore& ds) { ds.setItem(ds.insertRow(0), "yhbh", " SA"); },
         "用户编码 SA 是系统保留的编码，不能使用!!!"},
        {"renamed to 9999", [this](DataStore& ds) { ds.setItem(row(ds, "yhbh", "0002"), "yhbh", "9999"); },
         "用户编码 9999 是系统保留的编码，不能使用!!!"},
        {"sa renamed", [this](DataStore& ds) { ds.setItem(row(ds, "yhbh", "sa"), "yhbh", "sb"); },
         "系统管理员帐号 sa 的编码不能修改!!!"},
        {"sa cleared", [this](DataStore& ds) { ds.setItem(row(ds, "yhbh", "sa"), "yhbh", ""); },
         "系统管理员帐号 sa 的编码不能修改!!!"},
        {"9999 deleted", [this](DataStore& ds) { ds.deleteRow(row(ds, "yhbh", "9999")); },
         "系统管理员帐号 9999 不能删除!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh retrieve throws away the change of the case before, so each refusal has a single
        // cause.
        ASSERT_EQ(accounts.retrieve(), stored);
        c.change(accounts);
        QString refused;
        // Initial passwords are supplied for the new codes, so the refusal cannot come from a
        // missing one.
        EXPECT_FALSE(saveAccounts(accounts, sqlca, nullptr, &refused, {{"sa", "x"}, {" SA", "x"}}));
        EXPECT_EQ(refused, QString::fromUtf8(c.refused));
        EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl"), stored);
        EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh IN ('9999', 'sa')"), 2);
    }
    ASSERT_EQ(accounts.retrieve(), stored);
    QString refused;
    EXPECT_FALSE(deleteAccount(accounts, row(accounts, "yhbh", "sa"), sqlca, &refused));
    EXPECT_EQ(refused, "系统管理员帐号 sa 不能删除!!!");
    // The row must not be waiting among the deleted ones either, or the next save of this list
    // would still remove it.
    EXPECT_EQ(accounts.deletedCount(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = 'sa'"), 1);

    // Nor does a level take such a code: the rights writer would give it every right.
    DataStore levelList("d_xt_czqx");
    levelList.setTransObject(&sqlca);
    levelList.retrieve();
    levelList.setItem(levelList.insertRow(0), "bm", "Sa");
    EXPECT_FALSE(saveLevels(levelList, sqlca, "20260106", "10:00:00", nullptr, &refused));
    EXPECT_EQ(refused, "级别编码 Sa 是系统保留的编码，不能使用!!!");
    EXPECT_EQ(levels(), "05,06,07");
}

// Where no built-in account is left (removed outside the program), no change may take away the last
// account whose level can open the operators-and-rights window.
TEST_F(AccessSave, TheLastAccountThatGivesRightsIsKept) {
    // With the built-in accounts gone, 0002 is the one account left whose level, 05, gets the
    // right added below; 0003 belongs to 06, which lacks it.
    exec("DELETE FROM xt_yhzl WHERE yhbh IN ('9999', 'sa')");
    exec("INSERT INTO xt_yhqx (yhbh, ywbh, ywmc, cdbh, cdqx) VALUES ('05', 'L', ?, '0106', '1')",
         {rightsWindowItem()});
    ASSERT_EQ(sqlca.commit(), 0);
    // The answer is an optional, and comparing it with a filled one makes an empty answer fail the
    // test too.
    ASSERT_EQ(administratorRemains(sqlca), std::optional<bool>(true));

    DataStore accounts("d_user");
    accounts.setTransObject(&sqlca);
    const QString none = noAdministratorLeftText();
    QString refused;
    accounts.retrieve();
    // Level 06 lacks the right, so this ordinary change of level would leave nobody able to give
    // rights.
    accounts.setItem(row(accounts, "yhbh", "0002"), "yhjb", "06");
    EXPECT_FALSE(saveAccounts(accounts, sqlca, nullptr, &refused));
    EXPECT_EQ(refused, none);
    accounts.retrieve();
    // Emptied so that the text of the previous refusal cannot satisfy the next check.
    refused.clear();
    EXPECT_FALSE(deleteAccount(accounts, row(accounts, "yhbh", "0002"), sqlca, &refused));
    EXPECT_EQ(refused, none);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0002' AND yhjb = '05'"), 1);

    // This local list hides the fixture's levels() helper for the rest of the test.
    DataStore levels("d_xt_czqx");
    levels.setTransObject(&sqlca);
    levels.retrieve();
    refused.clear();
    EXPECT_FALSE(deleteLevel(levels, row(levels, "bm", "05"), sqlca, &refused));
    EXPECT_EQ(refused, none);
    // Returns -2 for this refusal, where a successful call returns the number of rows deleted.
    EXPECT_EQ(clearLevelRights(sqlca, "05"), -2);
    // The seeded row and the one added above are both still there.
    EXPECT_EQ(countRights(sqlca, "05"), 2);

    // Another account of a level with the right: now the first may go.
    exec("UPDATE xt_yhzl SET yhjb = '05' WHERE yhbh = '0003'");
    ASSERT_EQ(sqlca.commit(), 0);
    accounts.retrieve();
    EXPECT_TRUE(deleteAccount(accounts, row(accounts, "yhbh", "0002"), sqlca, &refused));
}

}  // namespace

namespace {

TEST(BaseViews, EveryOutsideViewParses) {
    // A registry of its own keeps this test independent of what registerViews loaded.
    ViewRegistry reg;
    QStringList errors;
    const int n = reg.loadFolder(PELMO_SOURCE_DIR "/views/base", &errors);
    // As many views have to parse as were loaded, so one broken definition makes the numbers
    // differ.
    EXPECT_EQ(reg.parseAll(&errors), n);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    for (const char* v : {"d_xt_czqx", "d_xt_sqxm", "d_user", "d_xt_jbcs"}) EXPECT_TRUE(reg.find(v)) << v;
    // Without a lower bound an empty folder would pass the comparison above, as 0 equals 0.
    EXPECT_GE(n, 4);
}

}  // namespace
