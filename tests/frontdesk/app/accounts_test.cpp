#include "frontdesk/app/accounts.h"
#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "frontdesk/app/initdb.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "support/testdb.h"
#include "support/workers.h"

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
        Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)));
    }
    void TearDown() override {
        Clock::instance().clearFixed();
        DbTest::TearDown();
    }
    // A login, then the time any wait it caused takes: the next try comes as a new one.
    accounts::LoginResult login(const QString& code, const QString& pw) {
        const accounts::LoginResult r = accounts::checkLogin(sqlca, code, pw);
        Clock::instance().advance(60);
        return r;
    }
    accounts::ChangeOutcome change(const QString& code, const QString& oldPw, const QString& newPw,
                                   const QString& confirmation) {
        const accounts::ChangeOutcome r = accounts::changePassword(sqlca, code, oldPw, newPw, confirmation);
        Clock::instance().advance(60);
        return r;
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
        const accounts::LoginResult r = login(code, "Init-Pass-1");
        EXPECT_EQ(r.outcome, Outcome::Ok);
        EXPECT_TRUE(r.mustChange);
    }
    EXPECT_NE(hashes[0], hashes[1]);  // a salt of its own
    // Nothing in the database holds the password in the clear.
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_jbcs WHERE dmz LIKE '%Init-Pass-1%'")->toInt(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl WHERE yhmm LIKE '%Init-Pass-1%'")->toInt(), 0);

    // The change takes the mark away; the initial password or the same one again is no change.
    using C = accounts::ChangeOutcome;
    EXPECT_EQ(change("9999", "Init-Pass-1", "Init-Pass-1", "Init-Pass-1"), C::Unchanged);
    ASSERT_EQ(change("9999", "Init-Pass-1", "new-9", "new-9"), C::Changed);
    EXPECT_FALSE(login("9999", "new-9").mustChange);
    EXPECT_FALSE(password::isToChange(storedPassword("9999")));

    // A second run creates nothing, tells no password and keeps the changed one.
    QStringList again;
    QString err;
    ASSERT_TRUE(initDatabase(sqlca, &again, &err)) << err.toStdString();
    EXPECT_TRUE(again.filter("password").isEmpty()) << again.join('\n').toStdString();
    EXPECT_EQ(sqlca.selectValue("SELECT COUNT(*) FROM xt_yhzl")->toInt(), 2);
    EXPECT_EQ(login("9999", "new-9").outcome, Outcome::Ok);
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
        EXPECT_EQ(login("sa", "Other-2").outcome, Outcome::WrongCredentials);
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
    EXPECT_EQ(login("sa", generated).outcome, Outcome::Ok);
    EXPECT_EQ(login("9999", generated).outcome, Outcome::WrongCredentials);
    EXPECT_EQ(login("9999", "Init-Pass-1").outcome, Outcome::Ok);
}

// --init-db says in plain words which built-in accounts it made and with which password: "accounts ... have"
// for both, "account ... has" for one.
TEST_F(Accounts, InitDbNamesTheAccountsItMadeInPlainGrammar) {
    EXPECT_EQ(
        lines.filter("password"),
        QStringList{
            "the built-in accounts 9999 and sa have the password given (change it at the first login)"});
    const struct {
        const char* gone;
        const char* given;
        const char* told;  // the start of the line that mentions a password
    } cases[] = {
        {"sa", "Other-2", "the built-in account sa has the password given (change it at the first login)"},
        {"9999", "", "initial password of the built-in account 9999: "},
        {nullptr, "", "initial password of the built-in accounts 9999 and sa: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        if (c.gone)
            exec("DELETE FROM xt_yhzl WHERE yhbh = ?", {QString::fromLatin1(c.gone)});
        else
            exec("DELETE FROM xt_yhzl");
        ASSERT_EQ(sqlca.commit(), 0);
        QStringList out;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, &out, &err, {QString::fromUtf8(c.given), {}})) << err.toStdString();
        const QStringList told = out.filter("password");
        ASSERT_EQ(told.size(), 1) << out.join('\n').toStdString();
        EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.told))) << told[0].toStdString();
    }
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
        const accounts::LoginResult r = login(c.code, c.pw);
        EXPECT_EQ(r.outcome, Outcome::Ok) << c.code;
        EXPECT_EQ(r.mustChange, c.mustChange) << c.code;
    }
    EXPECT_TRUE(password::isHash(storedPassword("0001")));  // the plain one is hashed all the same
    EXPECT_EQ(change("0004", "mine", "533", "533"), accounts::ChangeOutcome::Unchanged);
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
    for (const auto& c : cases) EXPECT_EQ(login(c.code, c.pw).outcome, c.outcome) << c.code << c.pw;

    const accounts::LoginResult ok = login("0001", "s3cret");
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
    EXPECT_EQ(login("0003", "534").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(storedPassword("0003"), "533");  // a wrong try changes nothing

    const accounts::LoginResult r = login("0003", "533");
    EXPECT_EQ(r.outcome, Outcome::Ok);
    EXPECT_TRUE(r.upgraded);
    const QString stored = storedPassword("0003");
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_FALSE(sqlca.inTransaction());
    // The hash now answers; the plain value no longer exists to be compared.
    EXPECT_EQ(login("0003", "533").outcome, Outcome::Ok);
    EXPECT_FALSE(login("0003", "533").upgraded);
    EXPECT_EQ(login("0003", stored).outcome, Outcome::WrongCredentials);

    addAccount("0004", Value::null());
    EXPECT_EQ(login("0004", "x").outcome, Outcome::WrongCredentials);
    EXPECT_TRUE(login("0004", "").upgraded);
    EXPECT_TRUE(password::isHash(storedPassword("0004")));
}

TEST_F(Accounts, PasswordChange) {
    addAccount("0005", "old");
    using C = accounts::ChangeOutcome;
    EXPECT_EQ(change("0005", "old", "n1", "n2"), C::Mismatch);
    EXPECT_EQ(change("0005", "old", "", ""), C::EmptyPassword);
    EXPECT_EQ(change("0005", "wrong", "n1", "n1"), C::WrongCredentials);
    EXPECT_EQ(change("0006", "old", "n1", "n1"), C::WrongCredentials);
    EXPECT_EQ(storedPassword("0005"), "old");

    EXPECT_EQ(change("0005", "old", "新密码1", "新密码1"), C::Changed);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_TRUE(password::isHash(storedPassword("0005")));
    EXPECT_FALSE(storedPassword("0005").contains("新密码1"));
    EXPECT_EQ(login("0005", "old").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(login("0005", "新密码1").outcome, Outcome::Ok);
}

namespace {

TEST(LoginDelay, GrowsFromASecondToAMinute) {
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {6, 32}, {7, 60}, {50, 60}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(accounts::loginDelaySeconds(c[0]), c[1]) << c[0];
}

// Each wrong password makes the account's next try wait a little longer, on every connection (another
// workstation, or the program started again); the right password is not even looked at meanwhile. A good
// login ends it; other accounts never wait.
TEST_F(Accounts, WrongPasswordsMakeTheAccountWaitLongerEachTime) {
    addAccount("0001", password::hash("s3cret"));
    addAccount("0002", password::hash("other"));
    Transaction elsewhere(QStringLiteral("elsewhere"));
    ASSERT_EQ(elsewhere.connect(db->params()), 0);
    Clock& clock = Clock::instance();
    for (int tries = 1; tries <= 3; ++tries) {
        SCOPED_TRACE(tries);
        EXPECT_EQ(accounts::checkLogin(sqlca, "0001", "bad").outcome, Outcome::WrongCredentials);
        const int delay = accounts::loginDelaySeconds(tries);
        const accounts::LoginResult early = accounts::checkLogin(elsewhere, "0001", "s3cret");
        EXPECT_EQ(early.outcome, Outcome::TooSoon);
        EXPECT_EQ(early.waitSeconds, delay);
        int wait = 0;
        EXPECT_EQ(accounts::changePassword(elsewhere, "0001", "s3cret", "n", "n", &wait),
                  accounts::ChangeOutcome::TooSoon);
        EXPECT_EQ(wait, delay);
        EXPECT_EQ(accounts::checkLogin(elsewhere, "0002", "other").outcome, Outcome::Ok);
        clock.advance(delay - 1);
        EXPECT_EQ(accounts::checkLogin(sqlca, "0001", "s3cret").waitSeconds, 1);
        clock.advance(1);
        EXPECT_FALSE(sqlca.inTransaction());
    }
    EXPECT_EQ(sqlca.selectValue("SELECT cwcs FROM xt_yhzl WHERE yhbh = '0001'")->toInt(), 3);
    EXPECT_EQ(sqlca.selectValue("SELECT cwsj FROM xt_yhzl WHERE yhbh = '0001'")->toString(),
              "20240506093003");
    EXPECT_EQ(accounts::checkLogin(sqlca, "0001", "s3cret").outcome, Outcome::Ok);
    EXPECT_EQ(sqlca.selectValue("SELECT cwcs FROM xt_yhzl WHERE yhbh = '0001'")->toInt(), 0);
    EXPECT_EQ(accounts::checkLogin(sqlca, "0001", "bad").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(accounts::checkLogin(sqlca, "0001", "s3cret").waitSeconds, 1);  // from the start again

    // A code that names no account writes nothing and never waits.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(accounts::checkLogin(sqlca, "0099", "x").outcome, Outcome::WrongCredentials);
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0099'")->toInt(), 0);
    EXPECT_FALSE(sqlca.inTransaction());
}

// An account stored with an empty password (null, empty text, or the hash of nothing) logs in with it only
// to change it, as with an initial password.
TEST_F(Accounts, AnEmptyPasswordIsChangedFirst) {
    addAccount("0007", Value::null());
    addAccount("0008", "");
    addAccount("0009", password::hash(""));
    for (const char* code : {"0007", "0008", "0009"}) {
        SCOPED_TRACE(code);
        const accounts::LoginResult r = login(code, "");
        EXPECT_EQ(r.outcome, Outcome::Ok);
        EXPECT_TRUE(r.mustChange);
        EXPECT_EQ(change(code, "", "", ""), accounts::ChangeOutcome::EmptyPassword);
        EXPECT_EQ(change(code, "", "own-pw", "own-pw"), accounts::ChangeOutcome::Changed);
        EXPECT_EQ(login(code, "").outcome, Outcome::WrongCredentials);
        const accounts::LoginResult own = login(code, "own-pw");
        EXPECT_EQ(own.outcome, Outcome::Ok);
        EXPECT_FALSE(own.mustChange);
    }
}

// The log line of a failed login names the code and the workstation, nothing else.
TEST(FailedLoginLine, NamesTheCodeAndTheWorkstation) {
    EXPECT_EQ(accounts::failedLoginLine("登录失败", " 0001 ", "WS-7"),
              "登录失败：用户编码 0001，工作站 WS-7");
}

constexpr int kWorkstations = 4;

// One workstation: tries a wrong password of the shared account once. Started by the test below only.
TEST(LoginWorkstationWorker, TriesAWrongPassword) {
    const auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "runs only as a worker process of the test below";
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    test::waitForStart();
    const accounts::LoginResult r = accounts::checkLogin(tr, "0001", "bad");
    ASSERT_TRUE(r.outcome == Outcome::WrongCredentials || r.outcome == Outcome::TooSoon);
    ASSERT_EQ(tr.execute("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('登录测试', ?, ?)",
                         {QString::number(test::workerIndex()),
                          r.outcome == Outcome::WrongCredentials ? "wrong" : "waited"}),
              0);
    ASSERT_EQ(tr.commit(), 0);
}

// Several workstations trying wrong passwords of one account at the same moment: every try that was
// checked is counted, none is lost to another.
TEST_F(Accounts, WrongPasswordsTriedAtOnceAreEachCounted) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    Clock::instance().clearFixed();
    addAccount("0001", password::hash("s3cret"));
    const test::WorkerRun run =
        test::runWorkers(db->params(), "LoginWorkstationWorker.TriesAWrongPassword", kWorkstations);
    EXPECT_EQ(run.passed, kWorkstations) << run.output.toStdString();
    const long wrong =
        sqlca.selectValue("SELECT count(*) FROM xt_dmb WHERE xm = '登录测试' AND mc = 'wrong'")->toInt();
    EXPECT_GE(wrong, 1);
    EXPECT_EQ(sqlca.selectValue("SELECT cwcs FROM xt_yhzl WHERE yhbh = '0001'")->toInt(), wrong);
}

}  // namespace
