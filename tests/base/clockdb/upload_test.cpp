#include "base/clockdb/upload.h"
#include "support/clock_db_staff.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

/// The system's organisation and staff, and a time-clock database of either kind reached through ODBC.
class ClockUploadTest : public test::StaffExchangeDbTest {
protected:
    void SetUp() override {
        StaffExchangeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;

        // Company 02 has no row of its name in the clock: its department finds no parent there.
        row("rs_gszl", {{"gsbh", "01"}, {"gsmc", "总店"}});
        row("rs_gszl", {{"gsbh", "02"}, {"gsmc", "分店"}});
        row("rs_bmzl", {{"bmbh", "0101"}, {"bmmc", "美发部"}, {"gsbh", "01"}});
        row("rs_bmzl", {{"bmbh", "0102"}, {"bmmc", "美容部"}, {"gsbh", "01"}});
        row("rs_bmzl", {{"bmbh", "0103"}, {"bmmc", ""}, {"gsbh", "01"}});
        row("rs_bmzl", {{"bmbh", "0201"}, {"bmmc", "分店部"}, {"gsbh", "02"}});
        row("rs_kszl", {{"ksbh", "010101"}, {"ksmc", "一科"}, {"bmbh", "0101"}, {"gsbh", "01"}});
        row("rs_bzzl",
            {{"bzbh", "01010101"}, {"bzmc", "甲组"}, {"ksbh", "010101"}, {"bmbh", "0101"}, {"gsbh", "01"}});
        row("rs_dmb", {{"lb", "人事"}, {"xm", "职务名称"}, {"bm", "A1"}, {"mc", "店长"}});
        row("rs_dmb", {{"lb", "人事"}, {"xm", "籍贯"}, {"bm", "33"}, {"mc", "浙江"}});

        // 000001 and 100001 end alike and both have short cards: one badge under a last-digits rule.
        staff("000001", {{"ygbh", "1"},
                         {"ygxm", "张三"},
                         {"ygkh", "1234"},
                         {"xb", "2"},
                         {"csrq", "19800102"},
                         {"jbdwsj", "2024"},
                         {"bmbh", "0101"},
                         {"ksbh", "010101"},
                         {"bzbh", "01010101"},
                         {"xzzw", "A1"},
                         {"jg", "浙江"},
                         {"mz", "火星"},
                         {"chhm", "139"}});
        staff("000002", {{"ygbh", "00002"},
                         {"ygxm", "李四"},
                         {"ygkh", " 12345678"},
                         {"xb", "1"},
                         {"bmbh", "0102"},
                         {"lgbz", "0"},
                         {"jtzz", "杭州"},
                         {"dhhm", "88"}});
        staff("100001", {{"ygbh", "0003"}, {"ygxm", "王五"}, {"ygkh", "5678"}, {"bmbh", "0101"}});
        staff("000004", {{"ygbh", "0004"}, {"ygxm", "赵六"}, {"bmbh", "0101"}});  // no card
        staff("000005",
              {{"ygbh", "0005"}, {"ygxm", "钱七"}, {"ygkh", "9"}, {"gsbh", "02"}, {"bmbh", "0201"}});
        staff("000006", {{"ygxm", "孙八"}, {"ygkh", "10"}, {"bmbh", "0101"}});  // no staff number
    }

    void row(const char* table, test::Cells cells) { test::insertRow(sqlca, table, cells); }
    void staff(const char* rylsh, test::Cells cells) {
        QList<std::pair<QString, Value>> all{
            {QStringLiteral("rylsh"), rylsh}, {QStringLiteral("gsbh"), "01"}, {QStringLiteral("lgbz"), "1"}};
        for (const auto& [c, v] : cells) {
            all.removeIf([&](const auto& p) { return p.first == QLatin1String(c); });
            all.append({QString::fromLatin1(c), v});
        }
        test::insertRow(sqlca, QStringLiteral("rs_ygzl"), all);
    }
    /// The clock's link of each staff member in `column`, by serial ("" when unlinked).
    QMap<QString, QString> links(const char* column = "kqyhh") {
        QMap<QString, QString> out;
        for (const Values& r :
             sqlca.selectAll(QStringLiteral("SELECT rylsh, %1 FROM rs_ygzl").arg(QLatin1String(column))))
            out.insert(r.value(0).toString(), r.value(1).isNull() ? QString() : r.value(1).toString());
        return out;
    }
    clockdb::UploadResult run(const QString& kind, QStringList* progress = nullptr,
                              const clockdb::UploadRules& rules = {}) {
        Transaction clock{"kq_sql"};
        EXPECT_TRUE(outside->connect(clock));
        auto r = clockdb::upload(
            kind, sqlca, clock, clockdb::allStaff(sqlca, rules.inServiceOnly),
            [&](const QString& p) {
                if (progress) progress->append(p);
            },
            rules);
        clock.disconnect();
        return r;
    }
};

TEST(ClockIdentifiers, OneStaffMemberOneIdentifierBothWays) {
    // Serials that end alike (the last four or five characters) stay apart.
    const QStringList serials{"000001", "100001", "000123", "100123", "12", "1234567"};
    QSet<QString> badges, employees;
    for (const QString& s : serials) {
        badges.insert(clockdb::badgeNumber(s));
        employees.insert(clockdb::employeeId(s));
        EXPECT_EQ(clockdb::badgeNumber(s), s);  // read back, it names its staff member
    }
    EXPECT_EQ(badges.size(), serials.size());
    EXPECT_EQ(employees.size(), serials.size());
    const struct {
        const char* value;
        int width;
        const char* padded;
    } cases[] = {{"1", 4, "0001"},
                 {"12345", 4, "12345"},
                 {" 1234567 ", 10, "0001234567"},
                 {"123456789012", 10, "123456789012"},
                 {"1234", 10, "0000001234"}};
    for (const auto& c : cases) EXPECT_EQ(clockdb::zeroPadded(c.value, c.width), c.padded) << c.value;
}

// The badge number the fixed tables' clock software reads: the card's class, then the serial's last four.
TEST(ClockIdentifiers, TheCardClassBadgeIsTheClassAndTheSerialsLastFour) {
    const struct {
        const char* rylsh;
        const char* ygkh;
        const char* badge;
    } cases[] = {{"000123", "1234", "20123"},             // a card of four digits pads to six zeros
                 {"000123", "12345", "10123"},            // five digits or more: class 1
                 {"000123", " 12 ", "20123"},             // blanks around the card go first
                 {"12", "1", "20012"},                    // a short serial is padded to four
                 {" 1234567 ", "123456789012", "14567"},  // a long card stays whole
                 {"100123", "1234", "20123"}};            // ends like 000123: the same badge
    for (const auto& c : cases) EXPECT_EQ(clockdb::cardClassBadge(c.rylsh, c.ygkh), c.badge) << c.rylsh;
}

TEST_F(ClockUploadTest, FirstKindWritesUnitsUnderTheirParentsAndStaffLinkedOneToOne) {
    outside->createFirstKind("公司");
    QStringList progress;
    const clockdb::UploadResult r = run("ZK", &progress);
    EXPECT_EQ(progress.first(), "1/6");
    EXPECT_EQ(progress.last(), "6/6");

    // The top row takes the first company's name; the units hang under their parents' rows by name.
    QMap<QString, std::pair<long long, long long>> depts;  // name -> (id, parent id)
    for (const Values& d : outside->rows("SELECT DEPTNAME, DEPTID, SUPDEPTID FROM DEPARTMENTS"))
        depts.insert(d.value(0).toString(), {d.value(1).toInt(), d.value(2).toInt()});
    EXPECT_EQ(depts.keys(), (QStringList{"一科", "总店", "甲组", "美发部", "美容部"}));
    EXPECT_EQ(depts["总店"].first, 1);
    EXPECT_EQ(depts["美发部"].second, 1);
    EXPECT_EQ(depts["美容部"].second, 1);
    EXPECT_EQ(depts["一科"].second, depts["美发部"].first);
    EXPECT_EQ(depts["甲组"].second, depts["一科"].first);
    EXPECT_EQ(r.units.added, 4);
    EXPECT_EQ(r.units.updated, 1);
    EXPECT_EQ(r.units.skipped, 1);  // 分店部: no row named 分店
    EXPECT_EQ(r.units.failed, 0);

    // Each staff member with a number and a card is one user, found again by its link.
    const QList<Values> users = outside->rows(
        "SELECT Badgenumber, USERID, SSN, Name, Gender, TITLE, PAGER, BIRTHDAY, HIREDDAY, street, CITY, "
        "OPHONE, "
        "DEFAULTDEPTID, MINZU, CardNo, MinAutoSchInterval, RegisterOT, STATE FROM USERINFO ORDER BY "
        "Badgenumber");
    ASSERT_EQ(users.size(), 4);
    const QMap<QString, QString> linked = links();
    QStringList badges;
    for (const Values& u : users) {
        badges << u.value(0).toString();
        EXPECT_EQ(linked.value(u.value(0).toString()), u.value(1).toString())
            << u.value(0).toString().toStdString();
    }
    EXPECT_EQ(badges, (QStringList{"000001", "000002", "000005", "100001"}));
    EXPECT_EQ(linked.value("000004"), "");  // no card: not written, not linked
    EXPECT_EQ(linked.value("000006"), "");  // no staff number

    const Values& a = users[0];
    EXPECT_EQ(a.value(2).toString(), "0001");
    EXPECT_EQ(a.value(3).toString(), "张三");
    EXPECT_EQ(a.value(4).toString(), "女");
    EXPECT_EQ(a.value(5).toString(), "店长");  // the code's name
    EXPECT_EQ(a.value(6).toString(), "139");
    EXPECT_TRUE(a.value(7).toString().startsWith("1980-01-02")) << a.value(7).toString().toStdString();
    EXPECT_TRUE(a.value(8).toString().startsWith("1900-01-01")) << a.value(8).toString().toStdString();
    EXPECT_EQ(a.value(9).toString(), "无");
    EXPECT_EQ(a.value(10).toString(), "浙江");  // a name of the list stays
    EXPECT_EQ(a.value(11).toString(), "0");
    EXPECT_EQ(a.value(12).toInt(), depts["甲组"].first);  // the most specific unit the clock has
    EXPECT_EQ(a.value(13).toString(), "无");              // not in the list
    EXPECT_EQ(a.value(14).toString(), "0000001234");
    EXPECT_EQ(a.value(15).toInt(), 24);
    EXPECT_EQ(a.value(16).toInt(), 1);
    EXPECT_EQ(a.value(17).toString(), "");  // a blank, stored trimmed
    const Values& b = users[1];
    EXPECT_EQ(b.value(2).toString(), "00002");
    EXPECT_EQ(b.value(4).toString(), "男");
    EXPECT_EQ(b.value(9).toString(), "杭州");
    EXPECT_EQ(b.value(11).toString(), "88");
    EXPECT_EQ(b.value(12).toInt(), depts["美容部"].first);
    EXPECT_EQ(b.value(14).toString(), "0012345678");
    EXPECT_EQ(users[2].value(12).toInt(), 1);  // 分店部 and 分店 not in the clock: the top row
    EXPECT_EQ(r.staff.added, 4);
    EXPECT_EQ(r.staff.skipped, 2);
    EXPECT_EQ(r.staff.failed, 0);
    EXPECT_EQ(clockdb::uploadMessage(r).toStdString(),
              "员工资料已经上传完毕!!!\n部门: 新增4个, 更新1个\n员工: 新增4个, 更新0个, "
              "跳过2个\n以下员工没有卡号, 没有上传(卡号在 职员资料 中设置): 赵六(0004)");

    // Again after changes: nothing doubles; the users are rewritten, what the clock keeps stays.
    outside->exec("UPDATE USERINFO SET PRIVILEGE = 14, STATE = '浙' WHERE Badgenumber = '000001'");
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET ygxm = '张三丰' WHERE rylsh = '000001'"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    const clockdb::UploadResult again = run("ZK");
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM DEPARTMENTS").first().value(0).toInt(), 5);
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM USERINFO").first().value(0).toInt(), 4);
    EXPECT_EQ(links(), linked);
    EXPECT_EQ(outside->rows("SELECT Name, PRIVILEGE, STATE FROM USERINFO WHERE Badgenumber = '000001'"),
              (QList<Values>{{"张三丰", 14, "浙"}}));
    EXPECT_EQ(again.units.added, 0);
    EXPECT_EQ(again.staff.added, 0);
    EXPECT_EQ(again.staff.updated, 4);
}

TEST_F(ClockUploadTest, AClockUserIsNeverSharedAndAStaleLinkMovesToItsOwner) {
    outside->createFirstKind("总店");
    // A user made by hand in the clock under 000001's badge, which 000002 still holds from an earlier
    // life of the clock database.
    outside->exec("INSERT INTO USERINFO (Badgenumber, Name) VALUES ('000001', '手工')");
    const long long hand = outside->rows("SELECT USERID FROM USERINFO").first().value(0).toInt();
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET kqyhh = ? WHERE rylsh = '000002'", {hand}), 0);
    ASSERT_EQ(sqlca.commit(), 0);

    const clockdb::UploadResult r = run("ZK");
    EXPECT_EQ(r.staff.failed, 0);
    EXPECT_EQ(r.staff.added, 3);
    EXPECT_EQ(r.staff.updated, 1);
    const QMap<QString, QString> linked = links();
    EXPECT_EQ(linked.value("000001"), QString::number(hand));
    QSet<QString> numbers;
    for (auto it = linked.begin(); it != linked.end(); ++it) {
        if (it.value().isEmpty()) continue;
        numbers.insert(it.value());
        // Every linked user bears its own staff member's badge.
        EXPECT_EQ(
            outside->rows("SELECT Badgenumber FROM USERINFO WHERE USERID = ?", {it.value().toLongLong()}),
            (QList<Values>{{it.key()}}));
    }
    EXPECT_EQ(numbers.size(), 4);

    // The system itself refuses a second holder of one user.
    EXPECT_NE(sqlca.execute("UPDATE rs_ygzl SET kqyhh = ? WHERE rylsh = '100001'", {hand}), 0);
    sqlca.rollback();
}

TEST_F(ClockUploadTest, ARefusedRowIsCountedAndLeavesItsStaffMemberUnlinked) {
    outside->createFirstKind("总店");
    // Two staff numbers that pad to one: the clock refuses the second.
    outside->exec("CREATE UNIQUE INDEX userinfo_ssn ON USERINFO (SSN)");
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET ygbh = '01' WHERE rylsh = '100001'"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    const clockdb::UploadResult r = run("ZK");
    EXPECT_EQ(r.staff.added, 3);
    EXPECT_EQ(r.staff.failed, 1);
    EXPECT_EQ(links().value("000001"), "");  // after 100001 in staff-number order
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM USERINFO").first().value(0).toInt(), 3);
    EXPECT_EQ(clockdb::uploadMessage(r).toStdString(),
              "员工资料上传未能全部完成!!!\n部门: 新增4个, 更新0个\n员工: 新增3个, 更新0个, 跳过2个, "
              "失败1个\n以下员工没有卡号, 没有上传(卡号在 职员资料 中设置): 赵六(0004)");

    // A clock database without its user table: every staff member fails, nobody is linked.
    outside->exec("DROP TABLE USERINFO");
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET kqyhh = NULL"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    const clockdb::UploadResult broken = run("ZK");
    EXPECT_EQ(broken.staff.failed, 4);
    EXPECT_EQ(broken.staff.added + broken.staff.updated, 0);
    for (const QString& n : links().values()) EXPECT_EQ(n, "");
}

TEST_F(ClockUploadTest, SecondKindWritesUnitsAndStaffByTheirOwnIdsAndFollowsACardChange) {
    outside->createSecondKind("旧名");
    const clockdb::UploadResult r = run("XK");

    EXPECT_EQ(
        outside->rows("SELECT depart_id, inside_id, depart_name, plan_num FROM Departs ORDER BY depart_id"),
        (QList<Values>{{"0", "0", "总店", Value()},
                       {"0101", "0101", "美发部", 0},
                       {"010101", "010101", "一科", 0},
                       {"01010101", "01010101", "甲组", 0},
                       {"0102", "0102", "美容部", 0}}));
    EXPECT_EQ(r.units.added, 4);
    EXPECT_EQ(r.units.updated, 1);

    // Only the staff number is needed; 000001 and 100001 keep apart; who has left is kind 1.
    EXPECT_EQ(outside->rows("SELECT emp_id, card_id, emp_fname, depart_id, sex, issued, kind FROM Employee "
                            "ORDER BY emp_id"),
              (QList<Values>{{"000001", "0000001234", "张三", "01010101", "女", "1", 0},
                             {"000002", "0012345678", "李四", "0102", "男", "1", 1},
                             {"000004", "", "赵六", "0101", "男", "1", 0},
                             {"000005", "0000000009", "钱七", "", "男", "1", 0},
                             {"100001", "0000005678", "王五", "0101", "男", "1", 0}}));
    const QMap<QString, QString> linked = links();
    for (const Values& e : outside->rows("SELECT emp_id, join_id FROM Employee"))
        EXPECT_EQ(linked.value(e.value(0).toString()), e.value(1).toString());
    EXPECT_EQ(linked.value("000006"), "");
    EXPECT_EQ(r.staff.added, 5);
    EXPECT_EQ(r.staff.skipped, 1);

    // Again: a new card gives a new row and a new link; who has left is only marked; nothing doubles.
    outside->exec("UPDATE Employee SET emp_fname = '旧' WHERE emp_id = '000002'");
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET ygkh = '4321' WHERE rylsh = '000001'"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    const clockdb::UploadResult again = run("XK");
    EXPECT_EQ(again.staff.added, 0);
    EXPECT_EQ(again.staff.updated, 5);
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM Employee").first().value(0).toInt(), 5);
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM Departs").first().value(0).toInt(), 5);
    const QMap<QString, QString> relinked = links();
    EXPECT_NE(relinked.value("000001"), linked.value("000001"));
    EXPECT_EQ(outside->rows("SELECT card_id FROM Employee WHERE join_id = ?", {relinked.value("000001")}),
              (QList<Values>{{"0000004321"}}));
    EXPECT_EQ(relinked.value("100001"), linked.value("100001"));
    EXPECT_EQ(outside->rows("SELECT emp_fname FROM Employee WHERE emp_id = '000002'"),
              (QList<Values>{{"旧"}}));
}

// The collection window on the fixed tables: staff in service only, in the second kind only those with a
// card, written in place without the service columns; its units hang under their parents' rows.
TEST_F(ClockUploadTest, TheFixedTablesRulesSendStaffInServiceWithACardAndHangUnitsUnderTheirParents) {
    const clockdb::UploadRules fixed = clockdb::UploadRules::fixedTables();
    outside->createSecondKind("旧名");
    // 000002 left after an earlier upload: its row stays as it is.
    outside->exec(
        "INSERT INTO Employee (emp_id, card_id, emp_fname, kind) VALUES ('000002', '1', '李四', 0)");
    const QList<Values> departed = outside->rows("SELECT * FROM Employee WHERE emp_id = '000002'");
    clockdb::UploadResult r = run("XK", nullptr, fixed);

    EXPECT_EQ(outside->rows("SELECT depart_id, inside_id, depart_name FROM Departs ORDER BY depart_id"),
              (QList<Values>{{"0", "0", "总店"},
                             {"0101", "0", "美发部"},
                             {"010101", "0101", "一科"},
                             {"01010101", "010101", "甲组"},
                             {"0102", "0", "美容部"}}));
    EXPECT_EQ(outside->rows("SELECT emp_id, card_id, emp_fname, depart_id, sex, issued, kind FROM Employee "
                            "WHERE emp_id <> '000002' ORDER BY emp_id"),
              (QList<Values>{{"000001", "0000001234", "张三", "01010101", "女", Value(), Value()},
                             {"000005", "0000000009", "钱七", "", "男", Value(), Value()},
                             {"100001", "0000005678", "王五", "0101", "男", Value(), Value()}}));
    EXPECT_EQ(outside->rows("SELECT * FROM Employee WHERE emp_id = '000002'"), departed);
    EXPECT_EQ(r.staff.added, 3);
    EXPECT_EQ(r.staff.skipped, 2);  // 000004 without a card, 000006 without a number
    // The clock's number of each goes into ljcs.
    const QMap<QString, QString> linked = links("ljcs");
    for (const Values& e : outside->rows("SELECT emp_id, join_id FROM Employee WHERE emp_id <> '000002'"))
        EXPECT_EQ(linked.value(e.value(0).toString()), e.value(1).toString());
    EXPECT_EQ(linked.value("000002"), "");
    EXPECT_EQ(linked.value("000004"), "");

    // A new card rewrites the row in place: the staff member keeps the clock's number.
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET ygkh = '4321' WHERE rylsh = '000001'"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    r = run("XK", nullptr, fixed);
    EXPECT_EQ(r.staff.updated, 3);
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM Employee").first().value(0).toInt(), 4);
    EXPECT_EQ(links("ljcs"), linked);
    EXPECT_EQ(outside->rows("SELECT card_id FROM Employee WHERE join_id = ?", {linked.value("000001")}),
              (QList<Values>{{"0000004321"}}));

    // The first kind: the users of the staff in service with a number and a card (000001's badge is
    // 100001's, which comes first in staff-number order).
    outside->createFirstKind("公司");
    r = run("ZK", nullptr, fixed);
    QStringList badges;
    for (const Values& u : outside->rows("SELECT Badgenumber FROM USERINFO ORDER BY Badgenumber"))
        badges << u.value(0).toString();
    EXPECT_EQ(badges, (QStringList{"20001", "20005"}));
    EXPECT_EQ(r.staff.skipped, 3);
}

// The fixed tables' first kind sends what its clock software reads: the card class badge, a code's name
// or else the value itself, phone and address as they stand, and the user's number goes into ljcs, which
// its download reads. Two staff members with one badge: the first in staff-number order is sent, the
// other named and left out, so no user serves two; once his card changes class each has his own user.
TEST_F(ClockUploadTest, TheFixedTablesFirstKindSendsWhatItsClockReadsAndLinksEachUserToOneStaffMember) {
    const clockdb::UploadRules fixed = clockdb::UploadRules::fixedTables();
    outside->createFirstKind("公司");
    const auto users = [&] {
        QStringList out;
        for (const Values& u : outside->rows("SELECT Badgenumber, Name FROM USERINFO ORDER BY Badgenumber"))
            out << u.value(0).toString() + u' ' + u.value(1).toString();
        return out;
    };
    const auto userOf = [&](const QString& badge) {
        return outside->rows("SELECT USERID FROM USERINFO WHERE Badgenumber = ?", {badge})
            .value(0)
            .value(0)
            .toString();
    };
    // In service with a number and a card, in staff-number order: 100001 (0003), 000005, 000001 (1), whose
    // badge 20001 100001 has already.
    clockdb::UploadResult r = run("ZK", nullptr, fixed);
    EXPECT_EQ(users(), (QStringList{"20001 王五", "20005 钱七"}));
    EXPECT_EQ(r.staff.added, 2);
    EXPECT_EQ(r.staff.skipped, 3);
    EXPECT_EQ(r.staff.shared, QStringList{"张三(1)"});
    EXPECT_EQ(
        clockdb::uploadMessage(r).toStdString(),
        "员工资料已经上传完毕!!!\n部门: 新增4个, 更新1个\n员工: 新增2个, 更新0个, 跳过3个\n以下员工的考勤"
        "机登记号(卡号类别加员工流水号后四位)与前面的员工相同, 没有上传: 张三(1)\n以下员工没有卡号, "
        "没有上传(卡号在 职员资料 中设置): 赵六(0004)");
    QMap<QString, QString> linked = links("ljcs");
    EXPECT_EQ(linked.value("100001"), userOf("20001"));
    EXPECT_EQ(linked.value("000005"), userOf("20005"));
    EXPECT_EQ(linked.value("000001"), "");
    for (const QString& n : links().values()) EXPECT_EQ(n, "") << "kqyhh is not written";

    // 王五's card of eight digits is of class 1: 张三 takes the user 20001 over, 王五 gets a user of his
    // own and the link of each follows.
    ASSERT_EQ(sqlca.execute("UPDATE rs_ygzl SET ygkh = '12345678' WHERE rylsh = '100001'"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    r = run("ZK", nullptr, fixed);
    EXPECT_EQ(users(), (QStringList{"10001 王五", "20001 张三", "20005 钱七"}));
    EXPECT_TRUE(r.staff.shared.isEmpty());
    linked = links("ljcs");
    EXPECT_EQ(linked.value("000001"), userOf("20001"));
    EXPECT_EQ(linked.value("100001"), userOf("10001"));
    EXPECT_EQ(linked.value("000005"), userOf("20005"));

    // The values of a user rewritten (张三) and of a user added (王五), as the clock software reads them.
    const char* const columns =
        "SSN, Name, Gender, TITLE, PAGER, BIRTHDAY, HIREDDAY, street, CITY, OPHONE, MINZU, CardNo, "
        "MinAutoSchInterval, RegisterOT, DEFAULTDEPTID";
    const auto user = [&](const char* badge) {
        const QList<Values> rows = outside->rows(
            QStringLiteral("SELECT %1 FROM USERINFO WHERE Badgenumber = ?").arg(columns), {badge});
        QStringList out;
        for (const Value& v : rows.value(0)) out << v.toString().left(10);
        return out;
    };
    const QString team =
        outside->rows("SELECT DEPTID FROM DEPARTMENTS WHERE DEPTNAME = '甲组'").value(0).value(0).toString();
    const QString department = outside->rows("SELECT DEPTID FROM DEPARTMENTS WHERE DEPTNAME = '美发部'")
                                   .value(0)
                                   .value(0)
                                   .toString();
    // 张三: the code A1's name, 浙江 a name of the list, 火星 in no list; no phone, no address; his
    // joining date "2024" is no date.
    EXPECT_EQ(user("20001"), (QStringList{"0001", "张三", "女", "店长", "139", "1980-01-02", "1900-01-01", "",
                                          "浙江", "", "火星", "0000001234", "24", "1", team}));
    // 王五: nothing typed but his department; a new user's settings.
    EXPECT_EQ(user("10001"), (QStringList{"0003", "王五", "男", "", "", "1900-01-01", "1900-01-01", "", "",
                                          "", "", "0012345678", "24", "1", department}));
    // The columns a new user gets no staff value for.
    QStringList settings;
    for (const Value& v :
         outside
             ->rows(
                 "SELECT STATE, ZIP, FPHONE, PASSWORD, mverifypass, VERIFICATIONMETHOD, SECURITYFLAGS, ATT, "
                 "INLATE, OUTEARLY, OVERTIME, SEP, HOLIDAY, LUNCHDURATION, PRIVILEGE, INHERITDEPTSCH, "
                 "InheritDeptSchClass, AutoSchPlan, InheritDeptRule, EMPRIVILEGE FROM USERINFO WHERE "
                 "Badgenumber = '10001'")
             .value(0))
        settings << v.toString();
    EXPECT_EQ(settings, (QStringList{"",  "",  "",  "",  "",  "0", "0", "1", "1", "1",
                                     "1", "1", "1", "1", "0", "1", "1", "1", "1", "0"}));
}

}  // namespace
