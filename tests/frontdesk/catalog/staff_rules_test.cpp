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
    // The organisation holds venue 03's units, and of venue 01 its department alone.
    exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('77', '总部')");
    exec("INSERT INTO rs_bmzl (bmbh, gsbh) VALUES ('7703', '77'), ('7701', '77')");
    exec("INSERT INTO rs_kszl (ksbh, bmbh, gsbh) VALUES ('770301', '7703', '77')");
    exec("INSERT INTO rs_bzzl (bzbh, ksbh, bmbh, gsbh) VALUES ('77030101', '770301', '7703', '77')");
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
    EXPECT_EQ(got[1][3].toString(), "");      // a section the organisation does not hold
    EXPECT_EQ(got[1][4].toString(), "");
    EXPECT_EQ(got[1][7].toString(), "");  // no post of that name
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
    r.storedFwkh = QStringLiteral("001");  // the badge its staff row held, changed now at the front desk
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
    r.storedFwkh = QStringLiteral("007");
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
    exec("INSERT INTO rs_gszl (gsbh) VALUES ('01')");
    exec("INSERT INTO rs_bmzl (bmbh, gsbh) VALUES ('0104', '01')");
    ASSERT_EQ(sqlca.commit(), 0);
    res = mirror({row("0012", "04")});
    EXPECT_EQ(res.inserted, 1);
    EXPECT_EQ(str("SELECT rylsh FROM cy_fwyk WHERE ctbm = '04' AND fwyh = '0012'"), "000051");
    EXPECT_EQ(str("SELECT bmbh FROM rs_ygzl WHERE rylsh = '000051'"), "0104");
}

// The card number of the staff master is the time clock's: a staff member linked to his personnel record,
// or saved again after a card was typed there, keeps that card; the badge fills a card that is empty and
// follows a change of the badge where the card is still the badge the front desk gave.
TEST_F(StaffMirror, ACardTypedInThePersonnelWindowStays) {
    const struct {
        const char* name;
        const char* card;      // rs_ygzl's ygkh before (nullptr: null)
        const char* linked;    // the link of the staff row (nullptr: none yet, found by number and name)
        const char* stored;    // the badge the staff row held before the save (nullptr: a new row)
        const char* badge;     // the badge saved
        const char* expected;  // rs_ygzl's ygkh after
    } cases[] = {
        {"linked to a record with a card", "10000002", nullptr, nullptr, "0002", "10000002"},
        {"linked to a record without one", "", nullptr, nullptr, "0002", "0002"},
        {"... whose card is null", nullptr, nullptr, nullptr, "0002", "0002"},
        {"a card typed after the link", "10000002", "000001", "0002", "0002", "10000002"},
        {"... and the badge changed", "10000002", "000001", "0002", "0003", "10000002"},
        {"the front desk's badge changed", "0002", "000001", "0002", "0003", "0003"},
        {"an emptied card filled again", "", "000001", "0002", "0002", "0002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(sqlca.execute("DELETE FROM rs_ygzl"), 0);
        ASSERT_GE(sqlca.execute("DELETE FROM cy_fwyk"), 0);
        exec("INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, ygkh, lgbz) VALUES ('000001', '0002', '李二', ?, '1')",
             {c.card ? Value(QString::fromLatin1(c.card)) : Value()});
        exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, rylsh) VALUES ('03', '0002', '李二', ?)",
             {c.linked ? Value(QString::fromLatin1(c.linked)) : Value()});
        ASSERT_EQ(sqlca.commit(), 0);
        MirrorRow r = row("0002");
        r.fwyxm = QStringLiteral("李二");
        r.fwkh = QString::fromLatin1(c.badge);
        if (c.linked) r.rylsh = QString::fromLatin1(c.linked);
        if (c.stored) r.storedFwkh = QString::fromLatin1(c.stored);
        const MirrorResult res = mirror({r});
        EXPECT_EQ(res.updated, 1);
        EXPECT_EQ(res.inserted, 0);
        EXPECT_EQ(str("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000001'"), c.expected);
        EXPECT_EQ(str("SELECT rylsh FROM cy_fwyk WHERE ctbm = '03' AND fwyh = '0002'"), "000001");
    }
}

// A code is given only where the organisation holds the unit under the one above it; below the first
// unit it lacks, nothing.
TEST_F(StaffMirror, OrganisationCodesAreThoseTheOrganisationHolds) {
    const OrgCodes wanted{"77", "7703", "770301", "77030101"};
    const struct {
        const char* unit;  // added before the case
        QStringList held;
    } cases[] = {
        {nullptr, {"", "", "", ""}},
        {"INSERT INTO rs_bmzl (bmbh, gsbh) VALUES ('7703', '77')", {"", "", "", ""}},
        {"INSERT INTO rs_gszl (gsbh) VALUES ('77')", {"77", "7703", "", ""}},
        {"INSERT INTO rs_bzzl (bzbh, ksbh) VALUES ('77030101', '770301')", {"77", "7703", "", ""}},
        {"INSERT INTO rs_kszl (ksbh, bmbh) VALUES ('770301', '7799')", {"77", "7703", "", ""}},
        {"UPDATE rs_kszl SET bmbh = '7703'", {"77", "7703", "770301", "77030101"}},
    };
    for (const auto& c : cases) {
        if (c.unit) exec(c.unit);
        ASSERT_EQ(sqlca.commit(), 0);
        const std::optional<OrgCodes> got = heldOrgCodes(sqlca, wanted);
        ASSERT_TRUE(got);
        EXPECT_EQ((QStringList{got->gsbh, got->bmbh, got->ksbh, got->bzbh}), c.held)
            << (c.unit ? c.unit : "no unit");
    }
}

// No staff number is given twice: a number a staff member in service holds is refused by name, unless
// that staff member is this one (same name, linked to no other staff row); a number of one who left is
// given again, as the personnel window gives it.
TEST_F(StaffMirror, ANumberAStaffMemberInServiceHoldsIsNeverGivenToAnother) {
    const struct {
        const char* name;
        const char* holder;  // rs_ygzl 000001 with number 0012: name and lgbz
        const char* lgbz;
        const char* linkedFrom;  // the venue of another staff row linked to 000001, or null
        const char* ownNumber;   // a staff member named 张三 in service with this number, or null
        int inserted, updated;   // -1: refused
        const char* clashHolder;
        const char* suggested;
    } cases[] = {
        {"another person in service", "人事", "1", nullptr, nullptr, -1, -1, "人事", ""},
        {"... with a 张三 of his own", "人事", "1", nullptr, "0030", -1, -1, "人事", "0030"},
        {"the same person", "张三", "1", nullptr, nullptr, 0, 1, nullptr, nullptr},
        {"the same name, linked elsewhere", "张三", "1", "02", nullptr, -1, -1, "张三", ""},
        {"one who left", "人事", "4", nullptr, nullptr, 1, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(sqlca.execute("DELETE FROM rs_ygzl"), 0);
        ASSERT_GE(sqlca.execute("DELETE FROM cy_fwyk"), 0);
        exec("INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, lgbz) VALUES ('000001', '0012', ?, ?)",
             {c.holder, c.lgbz});
        if (c.linkedFrom)
            exec("INSERT INTO cy_fwyk (ctbm, fwyh, rylsh) VALUES (?, '0012', '000001')", {c.linkedFrom});
        if (c.ownNumber)
            exec("INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, lgbz) VALUES ('000002', ?, '张三', '1')",
                 {c.ownNumber});
        exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm) VALUES ('03', '0012', '张三')");
        ASSERT_EQ(sqlca.commit(), 0);
        const QStringList before = dump("rs_ygzl", "rylsh");
        MirrorResult r = mirrorIntoStaffMaster(sqlca, {row("0012")}, QStringLiteral("王五"),
                                               QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
        if (c.inserted < 0) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            EXPECT_EQ(r.clash.row, 0);
            EXPECT_EQ(r.clash.ygbh, "0012");
            EXPECT_EQ(r.clash.holder, QString::fromUtf8(c.clashHolder));
            EXPECT_EQ(r.clash.ownYgbh, QString::fromUtf8(c.suggested));
            sqlca.rollback();
            EXPECT_EQ(dump("rs_ygzl", "rylsh"), before);
            continue;
        }
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.clash.row, -1);
        EXPECT_EQ(r.inserted, c.inserted);
        EXPECT_EQ(r.updated, c.updated);
        ASSERT_EQ(sqlca.commit(), 0);
        EXPECT_EQ(num("SELECT count(*) FROM rs_ygzl WHERE ygbh = '0012' AND lgbz = '1'"), 1);
    }

    // A staff member renumbered to a number another holds keeps his own.
    ASSERT_GE(sqlca.execute("DELETE FROM rs_ygzl"), 0);
    ASSERT_GE(sqlca.execute("DELETE FROM cy_fwyk"), 0);
    exec(
        "INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, lgbz) VALUES ('000001', '0012', '人事', '1'), "
        "('000002', '0013', '张三', '1')");
    exec("INSERT INTO cy_fwyk (ctbm, fwyh, rylsh) VALUES ('03', '0012', '000002')");
    ASSERT_EQ(sqlca.commit(), 0);
    MirrorRow renumbered = row("0012");
    renumbered.rylsh = QStringLiteral("000002");
    MirrorRow other = row("0030", "04");
    other.fwyxm = QStringLiteral("赵六");
    MirrorResult r = mirrorIntoStaffMaster(sqlca, {other, renumbered}, QStringLiteral("王五"),
                                           QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.clash.row, 1);
    EXPECT_EQ(r.clash.holder, "人事");
    sqlca.rollback();
    EXPECT_EQ(str("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000002'"), "0013");
    EXPECT_EQ(num("SELECT count(*) FROM rs_ygzl"), 2);
    EXPECT_EQ(clashMessage(r.clash),
              "编号 0012 已经是职员资料中在职员工 人事 的工号，工号不能重复，请另填编号!!!\n"
              "张三 在职员资料中的工号是 0013，填 0013 即为同一员工。");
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
