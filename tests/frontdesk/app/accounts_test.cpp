#include "frontdesk/app/accounts.h"
#include "frontdesk/app/initdb.h"
#include "base/builtin_accounts.h"
#include "base/password.h"
#include "runtime/app/session.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using Outcome = accounts::LoginResult::Outcome;

namespace {

class Accounts : public pelmo::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, &lines, &err, {QStringLiteral("Init-Pass-1")})) << err.toStdString();
    }
    QString storedPassword(const QString& code) {
        return sqlca.selectValue("SELECT yhmm FROM xt_yhzl WHERE yhbh = ?", {code})->toString();
    }
    void addAccount(const QString& code, const Value& pw, const QString& level = "05") {
        exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb, bz) VALUES (?, '02', ?, ?, ?, 'note')",
             {code, QStringLiteral("张三"), pw, level});
        ASSERT_EQ(sqlca.commit(), 0);
    }
    QStringList lines;
};

}  // namespace

TEST_F(Accounts, BuiltInAccountsEachGetTheirOwnHashAndMustChangeIt) {
    EXPECT_TRUE(lines.contains("created account 9999"));
    EXPECT_TRUE(lines.contains("created account sa"));
    QStringList hashes;
    for (const char* code : {"9999", "sa"}) {
        hashes << storedPassword(code);
        EXPECT_TRUE(password::isToChange(hashes.last()));
        EXPECT_EQ(sqlca.selectValue("SELECT yhjb FROM xt_yhzl WHERE yhbh = ?", {code})->toString(), code);
        const accounts::LoginResult r = accounts::checkLogin(sqlca, code, "Init-Pass-1");
        EXPECT_EQ(r.outcome, Outcome::Ok);
        EXPECT_TRUE(r.mustChange);
    }
    EXPECT_NE(hashes[0], hashes[1]);  // a salt of its own
    // Nothing in the database holds the password in the clear.
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_jbcs WHERE dmz LIKE '%Init-Pass-1%'")->toInt(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl WHERE yhmm LIKE '%Init-Pass-1%'")->toInt(), 0);

    // The change takes the mark away; the initial password or the same one again is no change.
    using C = accounts::ChangeOutcome;
    EXPECT_EQ(accounts::changePassword(sqlca, "9999", "Init-Pass-1", "Init-Pass-1", "Init-Pass-1"),
              C::Unchanged);
    ASSERT_EQ(accounts::changePassword(sqlca, "9999", "Init-Pass-1", "new-9", "new-9"), C::Changed);
    EXPECT_FALSE(accounts::checkLogin(sqlca, "9999", "new-9").mustChange);
    EXPECT_FALSE(password::isToChange(storedPassword("9999")));

    // A second run creates nothing, tells no password and keeps the changed one.
    QStringList again;
    QString err;
    ASSERT_TRUE(initDatabase(sqlca, &again, &err)) << err.toStdString();
    EXPECT_TRUE(again.filter("password").isEmpty()) << again.join('\n').toStdString();
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl")->toInt(), 2);
    EXPECT_EQ(accounts::checkLogin(sqlca, "9999", "new-9").outcome, Outcome::Ok);
}

// The program never makes a built-in account on its own; --init-db makes a missing one with a password
// it tells, and never tells a password that opens no account.
TEST_F(Accounts, InitDbTellsOnlyPasswordsThatLogIn) {
    exec("DELETE FROM xt_jbcs WHERE dmbh IN ('XT_GLYMM', 'XT_CSMM')");
    ASSERT_EQ(sqlca.commit(), 0);
    struct {
        const char* given;
        const char* expect;  // the line that mentions a password
    } present[] = {{"", nullptr},
                   {"Other-2", "the built-in accounts 9999 and sa exist already and keep their passwords"}};
    for (const auto& c : present) {
        QStringList out;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, &out, &err, {QString::fromUtf8(c.given), {}})) << err.toStdString();
        const QStringList told = out.filter("password");
        if (c.expect)
            EXPECT_EQ(told, QStringList{c.expect});
        else
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        EXPECT_EQ(accounts::checkLogin(sqlca, "sa", "Other-2").outcome, Outcome::WrongCredentials);
    }

    // A missing account is made with a new password, told once, which opens it (and only it).
    exec("DELETE FROM xt_yhzl WHERE yhbh = 'sa'");
    ASSERT_EQ(sqlca.commit(), 0);
    QStringList out;
    QString err;
    ASSERT_TRUE(initDatabase(sqlca, &out, &err));
    EXPECT_EQ(out.filter("created account"), QStringList{"created account sa"});
    const QString line = out.filter("initial password").value(0);
    ASSERT_TRUE(line.startsWith("initial password of the built-in account sa: ")) << line.toStdString();
    const QString generated = line.section(": ", 1).section(' ', 0, 0);
    EXPECT_EQ(generated.size(), 12);
    EXPECT_EQ(accounts::checkLogin(sqlca, "sa", generated).outcome, Outcome::Ok);
    EXPECT_EQ(accounts::checkLogin(sqlca, "9999", generated).outcome, Outcome::WrongCredentials);
    EXPECT_EQ(accounts::checkLogin(sqlca, "9999", "Init-Pass-1").outcome, Outcome::Ok);
}

TEST_F(Accounts, TheInitialPasswordsMustBeChanged) {
    // The installation's password of new accounts, as its setting holds it.
    exec("UPDATE xt_jbcs SET dmz = ? WHERE dmbh = 'XT_CSMM'", {password::hash("533")});
    ASSERT_EQ(sqlca.commit(), 0);
    addAccount("0001", "533");                           // plain, as an older tool wrote it
    addAccount("0002", password::hash("533"));           // a hash of its own of the initial password
    addAccount("0003", password::hashToChange("told"));  // a password someone was told
    addAccount("0004", password::hash("mine"));
    const struct {
        const char* code;
        const char* pw;
        bool mustChange;
    } cases[] = {
        {"0001", "533", true}, {"0002", "533", true}, {"0003", "told", true}, {"0004", "mine", false}};
    for (const auto& c : cases) {
        const accounts::LoginResult r = accounts::checkLogin(sqlca, c.code, c.pw);
        EXPECT_EQ(r.outcome, Outcome::Ok) << c.code;
        EXPECT_EQ(r.mustChange, c.mustChange) << c.code;
    }
    EXPECT_TRUE(password::isHash(storedPassword("0001")));  // the plain one is hashed all the same
    EXPECT_EQ(accounts::changePassword(sqlca, "0004", "mine", "533", "533"),
              accounts::ChangeOutcome::Unchanged);
}

TEST_F(Accounts, LoginWithRightAndWrongPasswords) {
    addAccount("0001", password::hash("s3cret"));
    const struct {
        const char* code;
        const char* pw;
        Outcome outcome;
    } cases[] = {{"0001", "s3cret", Outcome::Ok},
                 {" 0001 ", "s3cret", Outcome::Ok},
                 {"0001", "S3cret", Outcome::WrongCredentials},
                 {"0001", "", Outcome::WrongCredentials},
                 {"0002", "s3cret", Outcome::WrongCredentials},
                 {"", "s3cret", Outcome::WrongCredentials},
                 {"9999", "s3cret", Outcome::WrongCredentials}};
    for (const auto& c : cases)
        EXPECT_EQ(accounts::checkLogin(sqlca, c.code, c.pw).outcome, c.outcome) << c.code << c.pw;

    const accounts::LoginResult ok = accounts::checkLogin(sqlca, "0001", "s3cret");
    EXPECT_EQ(ok.account.yhxm, "张三");
    EXPECT_EQ(ok.account.yhjb, "05");
    EXPECT_FALSE(ok.upgraded);

    Session s;
    s.sqlca.connect(db->params());
    exec("UPDATE xt_jbcs SET dmz = '一号店' WHERE dmlb = '系统' AND dmbh = 'XT_GSMC'");
    ASSERT_EQ(sqlca.commit(), 0);
    accounts::fillSession(s, ok.account);
    EXPECT_EQ(s.gs_pcode, "0001");
    EXPECT_EQ(s.gs_pname, "张三");
    EXPECT_EQ(s.gs_pyhqx, "05");
    EXPECT_EQ(s.gs_pyhjb, "05");
    EXPECT_EQ(s.gs_pbmbh, "02");
    EXPECT_EQ(s.gs_pbz, "note");
    EXPECT_EQ(s.gs_log.ygbh, "0001");
    EXPECT_EQ(s.gs_log.yhqx, "05");
    EXPECT_EQ(s.gs_dwmc, "一号店");
    EXPECT_FALSE(isBuiltInAccountCode(s.gs_pcode));
}

TEST_F(Accounts, PlainPasswordAcceptedOnceAndUpgraded) {
    addAccount("0003", "533");
    EXPECT_EQ(accounts::checkLogin(sqlca, "0003", "534").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(storedPassword("0003"), "533");  // a wrong try changes nothing

    const accounts::LoginResult r = accounts::checkLogin(sqlca, "0003", "533");
    EXPECT_EQ(r.outcome, Outcome::Ok);
    EXPECT_TRUE(r.upgraded);
    const QString stored = storedPassword("0003");
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_FALSE(sqlca.inTransaction());
    // The hash now answers; the plain value no longer exists to be compared.
    EXPECT_EQ(accounts::checkLogin(sqlca, "0003", "533").outcome, Outcome::Ok);
    EXPECT_FALSE(accounts::checkLogin(sqlca, "0003", "533").upgraded);
    EXPECT_EQ(accounts::checkLogin(sqlca, "0003", stored).outcome, Outcome::WrongCredentials);

    addAccount("0004", Value::null());
    EXPECT_EQ(accounts::checkLogin(sqlca, "0004", "x").outcome, Outcome::WrongCredentials);
    EXPECT_TRUE(accounts::checkLogin(sqlca, "0004", "").upgraded);
    EXPECT_TRUE(password::isHash(storedPassword("0004")));
}

TEST_F(Accounts, PasswordChange) {
    addAccount("0005", "old");
    using C = accounts::ChangeOutcome;
    EXPECT_EQ(accounts::changePassword(sqlca, "0005", "old", "n1", "n2"), C::Mismatch);
    EXPECT_EQ(accounts::changePassword(sqlca, "0005", "old", "", ""), C::EmptyPassword);
    EXPECT_EQ(accounts::changePassword(sqlca, "0005", "wrong", "n1", "n1"), C::WrongCredentials);
    EXPECT_EQ(accounts::changePassword(sqlca, "0006", "old", "n1", "n1"), C::WrongCredentials);
    EXPECT_EQ(storedPassword("0005"), "old");

    EXPECT_EQ(accounts::changePassword(sqlca, "0005", "old", "新密码1", "新密码1"), C::Changed);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_TRUE(password::isHash(storedPassword("0005")));
    EXPECT_FALSE(storedPassword("0005").contains("新密码1"));
    EXPECT_EQ(accounts::checkLogin(sqlca, "0005", "old").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(accounts::checkLogin(sqlca, "0005", "新密码1").outcome, Outcome::Ok);
}
