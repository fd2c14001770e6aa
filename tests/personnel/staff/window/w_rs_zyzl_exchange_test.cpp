/*
 * Clicks the staff window's exchange button and checks the result against a second database that
 * plays the time clock or the central records. SetUp puts four staff into the local database; each
 * test then writes its settings, opens the window, queues the answer to the confirmation and
 * clicks cb_r. With gs_pbmbh set to "02" the button imports, while the other tests get an upload.
 * Outcomes are read from the message texts, from database rows and from the window's own fields.
 */
#include "runtime/ui/editmask.h"
#include "runtime/ui/statictext.h"
#include "staff_window_fixture.h"
#include "support/clock_db_staff.h"

#include <QDir>
#include <tuple>

namespace pelmo::test {
namespace {

/// The staff record window's import and upload command against outside databases reached through ODBC.
class StaffExchangeTest : public StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the code below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        outside = std::make_unique<StaffExchangeDb>();
        if (outside->skipped()) GTEST_SKIP() << outside->problem().toStdString();
        ASSERT_TRUE(outside->problem().isEmpty()) << outside->problem().toStdString();
        seed();
        staff("000001", "0001", "张三", {{"ygkh", "1234"}});
        staff("000002", "0002", "李四", {{"ygkh", "5678"}, {"bmbh", "0102"}, {"ksbh", ""}, {"bzbh", ""}});
        staff("100001", "0003", "王五", {{"ygkh", "9012"}, {"ksbh", ""}, {"bzbh", ""}});
        staff("000004", "0004", "赵六", {{"ygkh", "3456"}, {"lgbz", "0"}});  // left: not on the list
    }
    QString config() const { return session->configPath(); }
    // Ordered by rylsh, not by insertion: 000001, 000002, 000004, 100001. The person who left is
    // therefore third and 100001 last.
    QStringList links() { return column("SELECT kqyhh FROM rs_ygzl ORDER BY rylsh"); }

    std::unique_ptr<StaffExchangeDb> outside;
};

TEST_F(StaffExchangeTest, UploadsTheListedStaffToTheFirstKindAndLinksThem) {
    // Lower case on purpose: is_kqj is expected to hold "ZK" after the upload.
    setting("RS_KQJ", "zk");
    outside->createFirstKind("公司");
    outside->configure(config(), "KQJDB");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);

    messages->answer(1, "确实需要上传员工资料吗？");
    w->cb_r->triggerClicked();
    EXPECT_EQ(
        messages->texts(),
        (QStringList{"确实需要上传员工资料吗？",
                     "员工资料已经上传完毕!!!\n部门: 新增4个, 更新1个\n员工: 新增3个, 更新0个, 跳过0个"}));
    EXPECT_EQ(w->is_kqj, "ZK");
    EXPECT_EQ(w->st_sl->text(), "3/3");
    EXPECT_FALSE(w->kq_sql.isConnected());
    const QList<Values> users =
        outside->rows("SELECT Badgenumber, USERID FROM USERINFO ORDER BY Badgenumber");
    ASSERT_EQ(users.size(), 3);
    QStringList expected;
    for (const Values& u : users) expected << u.value(1).toString();
    // Badge order and rylsh order agree for the three uploaded staff, so expected[2] belongs to
    // 100001 and lands in the fourth place, after the blank of 000004.
    EXPECT_EQ(links(), (QStringList{expected[0], expected[1], "", expected[2]}));  // 000004 not listed
    EXPECT_EQ(users[2].value(0).toString(), "100001");  // ends like 000001, yet a user of its own

    // No: nothing is connected or written.
    messages->clear();
    // Clears the three users of the first upload, so that a count of 0 after the refusal proves
    // nothing was sent again.
    outside->exec("DELETE FROM USERINFO");
    messages->answer(2, "确实需要上传员工资料吗？");
    w->cb_r->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"确实需要上传员工资料吗？"});
    EXPECT_EQ(outside->rows("SELECT COUNT(*) FROM USERINFO").first().value(0).toInt(), 0);
}

TEST_F(StaffExchangeTest, AnUploadThatCannotConnectOrHasNoKindSaysSoAndWritesNothing) {
    setting("RS_KQJ", "ZK");
    IniFile(config()).setProfileString("KQJDB", "DBParm", "DRIVER={pelmo no such driver};Database=x;");
    // Set only so that the loop at the end can prove the password never reaches a message.
    IniFile(config()).setProfileString("KQJDB", "DBPass", "geheim");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    messages->answer(1, "确实需要上传员工资料吗？");
    w->cb_r->triggerClicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实需要上传员工资料吗？", "未能连接到考勤机数据，上传失败!!!"}));
    EXPECT_EQ(links(), (QStringList{"", "", "", ""}));
    for (const QString& t : messages->texts()) EXPECT_FALSE(t.contains("geheim"));

    messages->clear();
    w->is_kqj.clear();  // RS_KQJ not set
    // No answer is queued, because the missing kind is reported before the confirmation would be
    // asked.
    w->cb_r->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"未设置考勤机类型,不能上传员工资料!!!"});
}

TEST_F(StaffExchangeTest, ThePrivilegedDepartmentImportsTheCentralRecordsMissingHere) {
    session->gs_pbmbh = QStringLiteral("02");
    outside->createCentralStaff();
    // 000001 is here already; 000009 changed since the date shown; 000010 before it.
    for (const auto& [rylsh, ygxm, czrq] :
         {std::tuple{"000001", "别名", "20240505"}, std::tuple{"000009", "新人", "20240503"},
          std::tuple{"000010", "旧人", "20240502"}})
        outside->exec(
            "INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, gsbh, lgbz, czrq) VALUES (?, ?, ?, '01', '1', ?)",
            {rylsh, rylsh, ygxm, czrq});
    outside->configure(config(), "NETDB");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->em_rq->text(), "2024.05.03");

    messages->answer(1, "确实需要导入最新的员工资料吗？");
    w->cb_r->triggerClicked();
    // The start date itself counts: 000009, dated 20240503, is added. 000001 is counted as present
    // and keeps its local name, and 000010, a day too early, appears in neither number.
    EXPECT_EQ(messages->texts(), (QStringList{"确实需要导入最新的员工资料吗？",
                                              "最新员工资料已经导入系统!!!\n新增1个, 已有1个"}));
    EXPECT_EQ(column("SELECT ygxm FROM rs_ygzl WHERE rylsh IN ('000001', '000009', '000010') ORDER BY rylsh"),
              (QStringList{"张三", "新人"}));
    EXPECT_FALSE(w->db_sql.isConnected());

    // A central database out of reach.
    messages->clear();
    // The window stays open, so this also shows that the changed connection setting takes effect
    // at the next click.
    IniFile(config()).setProfileString("NETDB", "DBParm", "DRIVER={pelmo no such driver};");
    messages->answer(1, "确实需要导入最新的员工资料吗？");
    w->cb_r->triggerClicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实需要导入最新的员工资料吗？", "未能连接到数据库，导入失败!!!"}));
    // Four staff from SetUp plus 000009 from the first import; the failed one adds none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 5);
}

}  // namespace
}  // namespace pelmo::test
