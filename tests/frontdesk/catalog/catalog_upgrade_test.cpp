/*
 * Runs the catalogue upgrade and the spelling table loader against a test database and compares
 * what the tables hold afterwards. Each upgrade test commits its rows first, calls
 * upgradeCatalogData on the same connection, then reads both the report and the tables. Widening
 * puts a zero into short codes, as 010203 becomes 0102003, and the bill lines and stock back-links
 * that carry an item's code have to follow it. The back-link repair succeeds or fails apart from
 * the code upgrade, so a failed upgrade can still leave repaired links behind.
 */
#include "frontdesk/catalog/catalog_upgrade.h"

#include "support/catalog_db.h"

#include <QDir>
#include <QFile>

using namespace pelmo;
using namespace pelmo::catalog;

namespace {

class CatalogUpgrade : public test::CatalogDbTest {
protected:
    // The default name and category match no item, so a test can tell whether the upgrade
    // refreshed the line from its item. The table name goes in through arg because an SQL
    // placeholder can stand for a value but not for a table.
    void line(const QString& table, const QString& cydh, const QString& cpbm, const Value& cpbh,
              const Value& chr, const QString& zwmc = QStringLiteral("旧名"),
              const QString& lbbm = QStringLiteral("9999")) {
        exec(QStringLiteral(
                 "INSERT INTO %1 (cydh, cpbm, xh, cpbh, zwmc, lbbm, chr) VALUES (?, ?, '001', ?, ?, ?, ?)")
                 .arg(table),
             {cydh, cpbm, cpbh, zwmc, lbbm, chr});
    }
    /// A value as another workstation reads it.
    QString committed(const QString& sql) {
        // A second connection sees committed rows, not what sqlca still holds in an open
        // transaction.
        Transaction other(QStringLiteral("other"));
        EXPECT_EQ(other.connect(db->params()), 0);
        auto v = other.selectValue(sql);
        return v ? v->toString() : QStringLiteral("<none>");
    }
    // Each table is dumped in a fixed order, so two snapshots can be compared as plain lists.
    QStringList everything() {
        return dump("cy_cpzl", "cpbm") + dump("cy_cpxf", "cydh, cpbm") + dump("o_cy_cpxf", "cydh, cpbm") +
               dump("xt_dmb", "xm, bm") + dump("kc_spzl", "spbm");
    }
};

TEST_F(CatalogUpgrade, WidensOldCodesEverywhereAndASecondRunChangesNothing) {
    // Items: an old code and number; a new code with an old number; codes that are never old.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, zwmc, lbbm) VALUES ('010203', '01', '0203', '剪发', '0102')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, zwmc, lbbm) VALUES ('0104005', '01', '0405', '洗发', "
        "'0104')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, zwmc, lbbm) VALUES ('01020A', '01', '020A', '烫发', '0102')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, zwmc, lbbm) VALUES ('0199991', '01', '99991', '染发', "
        "'0103')");
    line("cy_cpxf", "MF1", "010203", "0203", Value());
    line("cy_cpxf", "MF2", "0104005", "01040", QStringLiteral("赠送"));
    line("o_cy_cpxf", "MF0", "010203", "0203", Value());
    // Of these four, 0102 under 制做方法 is the one to widen, to 01002. A fifth digit, a letter or
    // another xm keeps a code as it is.
    exec(
        "INSERT INTO xt_dmb (xm, bm, mc) VALUES ('制做方法', '0102', 'a'), ('制做方法', '01023', 'b'), "
        "('制做方法', '010A', 'c'), ('价格类别', '0102', 'd')");
    exec("INSERT INTO kc_spzl (spbm, spxh) VALUES ('S1', '010203')");
    // Ties the item to stock row S1, whose spxh holds the item's old code and must follow it to
    // 0102003.
    exec("UPDATE cy_cpzl SET dybz = 'S1' WHERE cpbm = '010203'");
    ASSERT_EQ(sqlca.commit(), 0);

    UpgradeReport rep = upgradeCatalogData(sqlca);
    ASSERT_TRUE(rep.ok) << rep.error.toStdString();
    EXPECT_FALSE(sqlca.inTransaction());
    // Widening changes the key of a row in place: four items went in and four must remain.
    EXPECT_EQ(dump("cy_cpzl", "cpbm").size(), 4);
    EXPECT_EQ(str("SELECT cpbh FROM cy_cpzl WHERE cpbm = '0102003'"), "02003");
    EXPECT_EQ(str("SELECT cpbh FROM cy_cpzl WHERE cpbm = '0104005'"), "04005");  // number from its code
    EXPECT_EQ(str("SELECT cpbh FROM cy_cpzl WHERE cpbm = '01020A'"), "020A");    // ends in a letter: kept
    EXPECT_EQ(str("SELECT cpbh FROM cy_cpzl WHERE cpbm = '0199991'"), "99991");

    // Bill lines, current and archived: code, number, the item's name and category, no null mark.
    for (const char* table : {"cy_cpxf", "o_cy_cpxf"}) {
        const auto rows = sqlca.selectAll(
            QStringLiteral("SELECT cpbm, cpbh, zwmc, lbbm, chr FROM %1 WHERE cpbm = '0102003'").arg(table));
        ASSERT_EQ(rows.size(), 1) << table;
        EXPECT_EQ(rows[0][1].toString(), "02003") << table;
        EXPECT_EQ(rows[0][2].toString(), "剪发") << table;
        EXPECT_EQ(rows[0][3].toString(), "0102") << table;
        // The line was inserted with a null chr; isText tells stored empty text from null, which
        // the string comparison below need not do.
        EXPECT_TRUE(rows[0][4].isText()) << table;
        EXPECT_EQ(rows[0][4].toString(), "") << table;
    }
    EXPECT_EQ(str("SELECT chr FROM cy_cpxf WHERE cydh = 'MF2'"), "赠送");
    EXPECT_EQ(str("SELECT zwmc FROM cy_cpxf WHERE cydh = 'MF2'"), "洗发");

    EXPECT_EQ(num("SELECT count(*) FROM xt_dmb WHERE xm = '制做方法' AND bm IN ('01002', '01023', '010A')"),
              3);
    EXPECT_EQ(num("SELECT count(*) FROM xt_dmb WHERE xm = '价格类别' AND bm = '0102'"), 1);
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl WHERE spbm = 'S1'"), "0102003");

    const QStringList after = everything();
    rep = upgradeCatalogData(sqlca);
    ASSERT_TRUE(rep.ok) << rep.error.toStdString();
    // The first run must leave nothing that a later run would pick up again, or data would change
    // at each upgrade.
    EXPECT_EQ(
        rep.itemCodes + rep.itemNumbers + rep.billLines + rep.archivedLines + rep.listCodes + rep.backLinks,
        0);
    EXPECT_EQ(everything(), after);
}

TEST_F(CatalogUpgrade, LinesAreLeftAloneWhenNoneHasAnOldCode) {
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, zwmc, lbbm) VALUES ('0100001', '01', '00001', '剪发', "
        "'0102')");
    // The short number, the default name and category and the null chr are all things the upgrade
    // rewrites when a line has an old code; here they must survive it.
    line("cy_cpxf", "MF1", "0100001", "0001", Value());
    line("o_cy_cpxf", "MF1", "0100001", "0001", Value());
    ASSERT_EQ(sqlca.commit(), 0);
    const QStringList before = everything();
    const UpgradeReport rep = upgradeCatalogData(sqlca);
    ASSERT_TRUE(rep.ok) << rep.error.toStdString();
    EXPECT_EQ(everything(), before);
}

TEST_F(CatalogUpgrade, BackLinksFollowTheirItems) {
    // S1 belongs to two items, S2 to one and S3 to none, while item 0100003 has an empty dybz.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, dybz) VALUES ('0100001', '01', '00001', 'S1'), "
        "('0200001', '02', '00001', 'S1'), ('0100002', '01', '00002', 'S2'), ('0100003', '01', '00003', '')");
    exec(
        "INSERT INTO kc_spzl (spbm, spxh) VALUES ('S1', '0200001'), ('S2', 'wrong'), ('S3', NULL), ('', "
        "NULL)");
    ASSERT_EQ(sqlca.commit(), 0);
    UpgradeReport rep = upgradeCatalogData(sqlca);
    ASSERT_TRUE(rep.ok);
    EXPECT_EQ(rep.backLinks, 1);
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl WHERE spbm = 'S1'"), "0200001");  // one of its items: kept
    EXPECT_EQ(str("SELECT spxh FROM kc_spzl WHERE spbm = 'S2'"), "0100002");
    EXPECT_TRUE(one("SELECT spxh FROM kc_spzl WHERE spbm = 'S3'").isNull());
    // Empty text is no link: this stock row and item 0100003 both hold it, and must not be joined
    // by it.
    EXPECT_TRUE(one("SELECT spxh FROM kc_spzl WHERE spbm = ''").isNull());
}

TEST_F(CatalogUpgrade, AFailingStepRollsBackTheWholeUpgrade) {
    // The old code widens into a key another item already has.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh) VALUES ('010203', '01', '0203'), ('0102003', '01', '02003')");
    line("cy_cpxf", "MF1", "010203", "0203", Value());
    // Without this commit the upgrade's rollback would also remove the rows set up here, and the
    // comparison with the earlier snapshot would fail.
    ASSERT_EQ(sqlca.commit(), 0);
    const QStringList before = everything();
    UpgradeReport rep = upgradeCatalogData(sqlca);
    EXPECT_FALSE(rep.ok);
    EXPECT_FALSE(rep.error.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(everything(), before);
}

// The back-link repair is stored even when the code upgrade fails at every opening.
TEST_F(CatalogUpgrade, BackLinksAreRepairedWhenTheCodeUpgradeFails) {
    // 010203 would widen into the 0102003 beside it, which makes the code upgrade fail, while
    // 0100002 gives the link repair something to correct.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, dybz) VALUES ('010203', '01', '0203', ''), "
        "('0102003', '01', '02003', ''), ('0100002', '01', '00002', 'S2')");
    exec("INSERT INTO kc_spzl (spbm, spxh) VALUES ('S2', 'wrong')");
    ASSERT_EQ(sqlca.commit(), 0);
    const UpgradeReport rep = upgradeCatalogData(sqlca);
    EXPECT_FALSE(rep.ok);
    // The repair reports through its own flag, so ok being false says nothing about the links.
    EXPECT_TRUE(rep.backLinksOk);
    EXPECT_EQ(rep.backLinks, 1);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(committed("SELECT spxh FROM kc_spzl WHERE spbm = 'S2'"), "0100002");
    EXPECT_EQ(committed("SELECT count(*) FROM cy_cpzl WHERE cpbm = '010203'"), "1");  // not widened
}

using SpellingTable = test::CatalogDbTest;

TEST_F(SpellingTable, LoadsAGbkFileOnlyIntoAnEmptyTable) {
    const QString file = PELMO_FIXTURES "/catalog/pywb.txt";
    // A missing file counts as nothing loaded and leaves the table empty, so the next call can
    // still fill it.
    EXPECT_EQ(loadSpellingTable(sqlca, db->dir() + "/missing.txt"), 0);
    EXPECT_EQ(loadSpellingTable(sqlca, file), 5);  // a repeated character keeps its first line
    EXPECT_EQ(str("SELECT py FROM xt_pywb WHERE hz = '美'"), "mei");
    EXPECT_EQ(str("SELECT wb FROM xt_pywb WHERE hz = '美'"), "ugdu");
    EXPECT_EQ(str("SELECT wb FROM xt_pywb WHERE hz = '染'"), "ijvs");
    const QStringList loaded = dump("xt_pywb", "hz");

    // Once the table has rows the file is never read again.
    EXPECT_EQ(loadSpellingTable(sqlca, file), 0);
    // Leaves one row of five, so a loader that topped up missing characters would be noticed: a
    // single row is enough to keep the file out.
    exec("DELETE FROM xt_pywb WHERE hz <> '美'");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(loadSpellingTable(sqlca, file), 0);
    EXPECT_EQ(num("SELECT count(*) FROM xt_pywb"), 1);
    EXPECT_EQ(loaded.size(), 5);
}

TEST_F(SpellingTable, AnEmptyFileLoadsNothing) {
    const QString path = db->dir() + "/pywb.txt";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two line ends and no entry, so blank lines must not become rows.
    f.write("\n\n");
    // QFile buffers what is written; closing puts it on disk before the loader opens the same
    // path.
    f.close();
    EXPECT_EQ(loadSpellingTable(sqlca, path), 0);
    EXPECT_EQ(num("SELECT count(*) FROM xt_pywb"), 0);
}

}  // namespace
