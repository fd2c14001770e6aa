/*
 * Checks how the settings meet a database: stored codes turn into the captions shown for them,
 * missing default rows are put back without disturbing those present, and the data folders are
 * made. The database tests share a fixture that first installs a schema with its default rows, and
 * they add or delete rows from that starting point. A setting is addressed by category and key
 * together (dmlb and dmbh), and its value lies in dmz. The folder test needs no database and works
 * in a temporary directory.
 */
#include "frontdesk/app/initdb.h"
#include "frontdesk/settings/settings_defaults.h"
#include "frontdesk/settings/settings_map.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::settings;

namespace {

class SettingsDb : public pelmo::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so without this check the
        // installation would still run on a fixture that has given up.
        if (IsSkipped()) return;
        QString err;
        // Passing db->dir() ties the data folder settings to this test's own directory, which the
        // refresh test compares against.
        ASSERT_TRUE(initDatabase(sqlca, nullptr, &err, {QString(), db->dir()})) << err.toStdString();
    }
    // Gives -1 when the query yields no value, so a failed count cannot be mistaken for the 0 of
    // an empty table.
    long count(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        return v ? static_cast<long>(v->toInt()) : -1;
    }
};

TEST_F(SettingsDb, LookupFindsCodesOfEachTableAndCategoriesOfTheVenueOnly) {
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '')");  // beside the installed [01] 现金
    exec("INSERT INTO cy_jldw (dwbm, dwmc) VALUES (?, ?)", {"05 ", "小时"});  // stored right-trimmed
    exec("INSERT INTO cy_cplb (ctbm, lbbm, lbmc) VALUES ('02', '05', '别店产品'), ('01', '06', '产品')");
    ASSERT_EQ(sqlca.commit(), 0);
    const CodeLookup lookup = databaseLookup(sqlca, "01");
    struct {
        CodeTable table;
        const char* code;
        const char* shown;
    } cases[] = {
        {CodeTable::Venue, "01", "[01] 美发店"},  // installation venue
        {CodeTable::Venue, "1", ""},
        {CodeTable::PaymentMethod, "01", "[01] 现金"},
        {CodeTable::PaymentMethod, "02", ""},  // no name
        {CodeTable::PaymentMethod, "03", ""},
        {CodeTable::Unit, "05", "[05] 小时"},  // stored without the trailing blank
        {CodeTable::Category, "05", ""},       // another venue's category
        {CodeTable::Category, "06", "[06] 产品"},
    };
    for (const auto& c : cases) {
        KeyRule rule;
        rule.kind = KeyRule::CodeDisplay;
        rule.table = c.table;
        // A code that is not found and a code found without a name give the same empty text, as
        // payment methods 03 and 02 show.
        EXPECT_EQ(readText(rule, Value(c.code), lookup), QString::fromUtf8(c.shown)) << c.code;
    }
    // Venue settings are shortened before the lookup: "0001" finds venue 01, while "7777" becomes
    // 77, which no venue has.
    EXPECT_EQ(readText(*ruleForKey("XT_GSBH"), Value("0001"), lookup), "[01] 美发店");
    EXPECT_EQ(readText(*ruleForKey("XT_LSBH"), Value("7777"), lookup), "");
}

TEST_F(SettingsDb, RefreshInsertsEveryDefaultOnceAndNeverTouchesExistingRows) {
    const auto& defaults = defaultSettings();
    ASSERT_EQ(defaults.size(), 98);
    QSet<QString> keys;
    for (const auto& e : defaults) keys.insert(e.key);
    // One key fewer than entries, because XT_DDLX is listed twice; a refresh can therefore add 97
    // rows at most.
    ASSERT_EQ(keys.size(), 97);

    // A fresh installation has every row of the refresh already, with the refresh's values.
    for (const DefaultSetting& e : defaults) {
        Values row;
        ASSERT_EQ(sqlca.selectInto("SELECT dmz, dmmc, czy FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?",
                                   {e.key}, row),
                  0)
            << e.key.toStdString();
        // The second XT_DDLX entry would be compared with the row made from the first, so its
        // value is checked by itself below.
        if (e.key == "XT_DDLX") continue;
        EXPECT_EQ(row[0].toString(), defaultValue(e, dataRoot(db->dir()))) << e.key.toStdString();
        EXPECT_EQ(row[1].toString(), e.description);
    }
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_DDLX'")->toString(),
        "0");
    // The data folders are those of the working folder, as the program makes them.
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_BFDZ'")->toString(),
        QDir::toNativeSeparators(QDir(db->dir()).filePath("BK_DATA") + "/"));
    // XT_CSMM stays in place. It is not one of the defaults, so it takes nothing off the counts
    // below.
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh <> 'XT_CSMM'");

    // A row of the same key under another category does not count; an existing row keeps its value.
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz) VALUES ('库存', 'XT_XSW', 'x', '9')");
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz) VALUES ('系统', 'XT_BFTS', '备份天数', '1')");
    // An empty value is still an existing row, and the refresh must not take it for a missing one.
    exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz) VALUES ('系统', 'XT_BQBZ', '标签备注', '')");
    ASSERT_EQ(sqlca.commit(), 0);
    const long before = count("SELECT count(*) FROM xt_jbcs");

    RefreshReport rep = insertDefaultSettings(sqlca, "张三", "20260105", "09:30:00", db->dir());
    EXPECT_TRUE(rep.failed.isEmpty()) << rep.failed.join(",").toStdString();
    // The 97 distinct keys less the two rows just added under 系统 (XT_BFTS and XT_BQBZ) leave 95.
    EXPECT_EQ(rep.inserted.size(), 95);
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs"), before + 95);
    EXPECT_FALSE(sqlca.inTransaction());

    Values row;
    ASSERT_EQ(sqlca.selectInto(
                  "SELECT dmz, dmmc, czrq, czsj, czy, bz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?",
                  {"XT_DDLX"}, row),
              0);
    EXPECT_EQ(row[0].toString(), "0");  // the first of its two entries
    EXPECT_EQ(row[2].toString(), "20260105");
    EXPECT_EQ(row[3].toString(), "09:30:00");
    EXPECT_EQ(row[4].toString(), "张三");
    ASSERT_EQ(
        sqlca.selectInto("SELECT dmz, dmmc, czrq, czsj, czy FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?",
                         {"XT_DYSJ"}, row),
        0);
    EXPECT_EQ(row[0].toString(), "1");
    EXPECT_EQ(row[1].toString(), "收据打印提示(1-打印 0-提示)");
    // This default carries no date, time or operator, unlike XT_DDLX above, whose three stamps
    // come from the call's arguments.
    EXPECT_EQ(row[2].toString() + row[3].toString() + row[4].toString(), "");
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_BFTS'")->toString(),
        "1");
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_LSBH'")->toString(),
        "7777");
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_SKYDZ'")->toString(),
        "0");
    EXPECT_EQ(
        sqlca.selectValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '库存' AND dmbh = 'XT_XSW'")->toString(),
        "9");

    // Every key a control shows now has its row, so every control can be saved.
    for (const KeyRule& r : keyTable())
        EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?", {r.key}), 1)
            << r.key.toStdString();

    // With another operator and date the call must still change nothing, since the rows of the
    // first run now count as existing.
    rep = insertDefaultSettings(sqlca, "李四", "20260106", "10:00:00", db->dir());
    EXPECT_TRUE(rep.inserted.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs"), before + 95);
}

TEST(SettingsFolders, CreatedParentFirstOnceInTheDataRootAndNotWithoutIt) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The result lists the folders made by this call, not those present, which is why the second
    // call below returns an empty list.
    EXPECT_EQ(createDataFolders(root.path()), dataFolders());
    for (const QString& f : dataFolders())
        EXPECT_TRUE(QFileInfo(root.path() + "/" + f).isDir()) << f.toStdString();
    EXPECT_TRUE(createDataFolders(root.path()).isEmpty());
    EXPECT_FALSE(QFileInfo(root.path() + "/D").exists());  // no drive letter turned into a folder

    // A missing parent is made before its subfolders.
    QDir(root.path() + "/SR_DATA").removeRecursively();
    // SR_DATA went together with its two subfolders, so exactly these three are made and reported
    // again.
    EXPECT_EQ(createDataFolders(root.path()), (QStringList{"SR_DATA", "SR_DATA/SEND", "SR_DATA/RECE"}));

    // No root: nothing is made and nothing is reported.
    EXPECT_TRUE(createDataFolders(root.path() + "/missing").isEmpty());
    EXPECT_FALSE(QFileInfo(root.path() + "/missing").exists());

    // What the settings show is the folder itself.
    EXPECT_EQ(dataFolderPath(dataRoot(root.path()), "BK_DATA"),
              QDir::toNativeSeparators(root.path() + "/BK_DATA/"));
}

}  // namespace
