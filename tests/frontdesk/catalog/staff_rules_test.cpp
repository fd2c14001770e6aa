#include "frontdesk/catalog/staff_rules.h"

#include "support/catalog_db.h"

using namespace pelmo;
using namespace pelmo::staff;

namespace {

TEST(StaffNumbers, Padding) {
    const struct {
        Value typed;
        int width;
        Value stored;
    } cases[] = {
        {Value("7"), 4, Value("0007")},
        {Value("12"), 4, Value("0012")},
        {Value(" 12 "), 4, Value("0012")},
        {Value("1234"), 4, Value("1234")},
        {Value("12345"), 4, Value("12345")},
        {Value(""), 4, Value("0000")},
        {Value("5"), 3, Value("005")},
        {Value(""), 3, Value("000")},
        {Value(), 3, Value()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(padNumber(c.typed, c.width), c.stored) << toDebugString(c.typed).toStdString();
}

TEST(StaffNumbers, CompletionBeforeTheSave) {
    Completion c = completeRow(Value(" 12"), Value("7"), Value());
    EXPECT_FALSE(c.remove);
    EXPECT_EQ(c.fwyh, "0012");
    EXPECT_EQ(c.fwkh, Value("007"));
    EXPECT_EQ(c.bz, "在职");
    c = completeRow(Value("0012"), Value(), Value(" 离职 "));
    EXPECT_TRUE(c.fwkh.isNull());
    EXPECT_EQ(c.bz, "离职");
    EXPECT_TRUE(completeRow(Value("  "), Value("1"), Value()).remove);
    EXPECT_TRUE(completeRow(Value(), Value("1"), Value()).remove);
}

class StaffMirror : public test::CatalogDbTest {
protected:
    MirrorRow row(const QString& fwyh, const QString& ctbm = QStringLiteral("03")) {
        MirrorRow r;
        r.fwyh = fwyh;
        r.fwyxm = QStringLiteral("张三");
        r.fwkh = QStringLiteral("007");
        r.ctbm = ctbm;
        return r;
    }
    MirrorResult mirror(const QList<MirrorRow>& rows) {
        MirrorResult r = mirrorIntoStaffMaster(sqlca, rows, QStringLiteral("王五"),
                                               QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(sqlca.commit(), 0);
        return r;
    }
};

TEST_F(StaffMirror, CompanyCodeFromTheHeadquartersCode) {
    EXPECT_EQ(companyCode(sqlca), "01");
    setting("XT_LSBH", Value(""));
    EXPECT_EQ(companyCode(sqlca), "01");
    exec("UPDATE xt_jbcs SET dmz = '7777' WHERE dmbh = 'XT_LSBH'");
    EXPECT_EQ(companyCode(sqlca), "77");
    exec("UPDATE xt_jbcs SET dmz = '12' WHERE dmbh = 'XT_LSBH'");
    EXPECT_EQ(companyCode(sqlca), "");
}

TEST_F(StaffMirror, NewStaffGetARowWithSerialCodesAndStamp) {
    setting("XT_LSBH", Value("7777"));
    exec("INSERT INTO rs_dmb (lb, xm, bm, mc) VALUES ('人事', '职务名称', '05', '店长')");
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('职位名称', '09', '店长')");
    ASSERT_EQ(sqlca.commit(), 0);
    MirrorRow r = row("0012");
    r.zwjb = QStringLiteral("09");  // the grid holds the title's code
    MirrorRow noBadge = row("0013", QString());
    noBadge.fwkh = Value();
    noBadge.zzbz = QStringLiteral("离职");
    noBadge.lzsj = QStringLiteral("02");
    noBadge.rzsj = QStringLiteral("20250101");
    MirrorResult res = mirror({r, noBadge});
    EXPECT_EQ(res.inserted, 2);

    const auto got = sqlca.selectAll(
        "SELECT rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, xzzw, lgbz, ygkh, bcbh, jbdwsj, czrq, czsj, czy, "
        "kqbz, dkcs, "
        "zlxx, sfzh, jbgz FROM rs_ygzl ORDER BY rylsh");
    ASSERT_EQ(got.size(), 2);
    const QStringList first{"000001", "77", "7703", "770301", "77030101", "0012",     "张三",
                            "05",     "1",  "007",  "01",     "",         "20260314", "09:05:07",
                            "王五",   "",   "0",    "",       "",         "0"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_TRUE(test::sameValue(got[0][c], first[c])) << "column " << c;
    EXPECT_EQ(got[1][0].toString(), "000002");
    EXPECT_EQ(got[1][2].toString(), "7701");  // no venue: "01"
    EXPECT_EQ(got[1][7].toString(), "");      // no post of that name
    EXPECT_EQ(got[1][8].toString(), "4");
    EXPECT_TRUE(got[1][9].isNull());  // a badge never typed stays null
    EXPECT_EQ(got[1][10].toString(), "02");
    EXPECT_EQ(got[1][11].toString(), "");  // the entry date comes with a later save
    EXPECT_TRUE(one("SELECT ssbh FROM rs_ygzl WHERE ygbh = '0012'").isNull());
}

TEST_F(StaffMirror, SerialFollowsTheGreatest) {
    exec("INSERT INTO rs_ygzl (rylsh, ygbh) VALUES ('000123', '9000')");
    ASSERT_EQ(sqlca.commit(), 0);
    mirror({row("0001")});
    EXPECT_EQ(str("SELECT rylsh FROM rs_ygzl WHERE ygbh = '0001'"), "000124");
}

// A staff member's master row is its own: never another venue's staff member or a personnel employee with
// the same number; an update writes what the staff window holds and nothing else.
TEST_F(StaffMirror, OnlyItsOwnMasterRowIsUpdated) {
    exec("INSERT INTO rs_dmb (lb, xm, bm, mc) VALUES ('人事', '职务名称', '05', '店长')");
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('职位名称', '09', '店长')");
    // Venue 02's staff member 0012, a personnel employee 0012, and venue 03's own row from before links.
    exec(
        "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm) VALUES "
        "('000040', '01', '0102', '010201', '01020101', '0012', '二店'), "
        "('000041', '01', '0150', '015001', '01500101', '0012', '人事')");
    exec(
        "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, ygkh, lgbz, jbdwsj, bcbh, kqbz, "
        "czrq, "
        "xzzw) VALUES ('000050', '01', '0103', '010301', '01030101', '0012', '旧名', '001', '4', '20200101', "
        "'07', '上下班', '20200101', '03')");
    ASSERT_EQ(sqlca.commit(), 0);
    MirrorRow r = row("0012", "03");
    r.fwyxm = QStringLiteral("李四");
    r.rzsj = QStringLiteral("20240301");
    r.zzbz = QStringLiteral("在职");
    r.zwjb = QStringLiteral("09");
    MirrorResult res = mirror({r});
    EXPECT_EQ(res.updated, 1);
    EXPECT_EQ(res.inserted, 0);
    const auto got = sqlca.selectAll(
        "SELECT rylsh, ygxm, ygkh, xzzw, lgbz, jbdwsj, bcbh, kqbz, czrq FROM rs_ygzl ORDER BY rylsh");
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0][1].toString(), "二店");
    EXPECT_EQ(got[1][1].toString(), "人事");
    const QStringList own{"000050", "李四", "007", "05", "4", "20200101", "07", "上下班", "20200101"};
    for (int c = 0; c < own.size(); ++c) EXPECT_TRUE(test::sameValue(got[2][c], own[c])) << "column " << c;

    // Linked now: the link holds when personnel moves the row and the staff number changes; a title the
    // personnel list does not know leaves the post as it is.
    exec("INSERT INTO cy_fwyk (ctbm, fwyh, rylsh) VALUES ('03', '0012', '000050')");
    exec("UPDATE rs_ygzl SET bmbh = '0199' WHERE rylsh = '000050'");
    ASSERT_EQ(sqlca.commit(), 0);
    r.rylsh = QStringLiteral("000050");
    r.fwyh = QStringLiteral("0013");
    r.zwjb = QStringLiteral("77");
    res = mirror({r});
    EXPECT_EQ(res.updated, 1);
    EXPECT_EQ(str("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000050'"), "0013");
    EXPECT_EQ(str("SELECT xzzw FROM rs_ygzl WHERE rylsh = '000050'"), "05");
    EXPECT_EQ(one("SELECT count(*) FROM rs_ygzl").toInt(), 3);

    // A row of another venue's number is never taken: without a link of its own, venue 04 gets a new row,
    // and its staff row is linked to it.
    exec("INSERT INTO cy_fwyk (ctbm, fwyh) VALUES ('04', '0012')");
    ASSERT_EQ(sqlca.commit(), 0);
    res = mirror({row("0012", "04")});
    EXPECT_EQ(res.inserted, 1);
    EXPECT_EQ(str("SELECT rylsh FROM cy_fwyk WHERE ctbm = '04' AND fwyh = '0012'"), "000051");
    EXPECT_EQ(str("SELECT bmbh FROM rs_ygzl WHERE rylsh = '000051'"), "0104");
}

TEST(StaffDates, EntryDateIsStoredAsEightDigits) {
    EXPECT_EQ(entryDate(Value("2024.03.01")), Value("20240301"));
    EXPECT_EQ(entryDate(Value("20240301")), Value("20240301"));
    EXPECT_EQ(entryDate(Value("2024.3.1")), Value("2024.3.1"));
    EXPECT_TRUE(entryDate(Value()).isNull());
}

TEST_F(StaffMirror, AFailedStatementIsReported) {
    exec("DROP TABLE rs_ygzl");
    ASSERT_EQ(sqlca.commit(), 0);
    MirrorResult r = mirrorIntoStaffMaster(sqlca, {row("0001")}, "x", QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    sqlca.rollback();
}

}  // namespace
