#include "base/accounts/password.h"
#include "base/accounts/w_cy_sqmm.h"
#include "cashier_fixture.h"
#include "runtime/app/programlog.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/singlelineedit.h"

#include <QFile>

using namespace pelmo;
using namespace pelmo::test;

namespace {

class Authorisation : public CashierWindowTest {
protected:
    void SetUp() override {
        CashierWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)));
        QFile::remove(programlog::path(session->gs_workdir));
    }
    void TearDown() override {
        Clock::instance().clearFixed();
        CashierWindowTest::TearDown();
    }
    /// An operator who may authorise, with password "pw-5".
    void authoriser() {
        row("xt_yhzl", {{"yhbh", "0005"}, {"yhxm", "孙八"}, {"yhmm", password::hash("pw-5")}, {"ccbz", "1"}});
    }
    /// The account's wrong tries as another workstation reads them (committed only).
    Value wrongTries(const QString& code) {
        Transaction elsewhere(QStringLiteral("elsewhere"));
        EXPECT_EQ(elsewhere.connect(db->params()), 0);
        return elsewhere.selectValue("SELECT cwcs FROM xt_yhzl WHERE yhbh = ?", {code}).value_or(Value());
    }
    QString log() {
        QFile f(programlog::path(session->gs_workdir));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    /// Opens the authorisation window as a dialog does; each pair is one try of code and password.
    void authorise(const QList<std::pair<QString, QString>>& tries, bool cancelAfter = false) {
        session->gs_find.scode.clear();
        session->gs_find.sname.clear();
        whenOpened("w_cy_sqmm", [tries, cancelAfter](Window& win) {
            auto& w = static_cast<w_cy_sqmm&>(win);
            for (const auto& [code, pw] : tries) {
                if (w.isClosed()) return;
                w.sle_yhbh->setText(code);
                w.sle_mm->setText(pw);
                w.cb_ok_clicked();
                EXPECT_EQ(w.sle_mm->text(), "");  // never kept on the screen
            }
            if (cancelAfter && !w.isClosed()) w.cb_cancel_clicked();
        });
        EXPECT_EQ(registry->openWindow("w_cy_sqmm"), 1);
        processEvents();
    }
};

TEST_F(Authorisation, GrantedOnlyToAnOperatorWhoMayWithTheRightPassword) {
    row("xt_yhzl", {{"yhbh", "0002"}, {"yhxm", "钱七"}, {"yhmm", password::hash("pw-2")}, {"ccbz", "0"}});
    authorise({{"sa", "wrong"}, {"0002", "pw-2"}}, true);
    EXPECT_EQ(messages->texts(),
              QStringList({"用户编号或密码错误，请重新输入!!!", "该用户没有授权权限，不能授权!!!"}));
    EXPECT_EQ(session->gs_find.scode, "");

    messages->clear();
    Clock::instance().advance(1);  // the wait the wrong password costs
    authorise({{"sa", "admin-pw"}});
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(session->gs_find.scode, "sa");
}

TEST_F(Authorisation, ThreeWrongTriesEndRefused) {
    authorise({{"sa", "a"}, {"9999", "b"}, {"nobody", "c"}});
    EXPECT_EQ(messages->texts().size(), 3);
    EXPECT_EQ(messages->texts().last(), "用户编号或密码错误，不能授权!!!");
    EXPECT_EQ(session->gs_find.scode, "");
}

// A wrong password makes the account wait as at the login (one count for both, the server's time): a try
// too soon is refused without looking at the password, a good one after the wait authorises and clears the
// count. Every failure is logged with the code and the workstation, never with what was typed.
TEST_F(Authorisation, WrongPasswordsMakeTheAccountWaitAndAreLogged) {
    authoriser();
    Clock& clock = Clock::instance();
    authorise({{"0005", "guess-1"}, {"0005", "pw-5"}}, true);
    EXPECT_EQ(messages->texts(),
              QStringList({"用户编号或密码错误，请重新输入!!!", "密码错误次数太多，请1秒后再试!!!"}));
    EXPECT_EQ(session->gs_find.scode, "");
    EXPECT_EQ(wrongTries("0005").toInt(), 1);
    EXPECT_EQ(value("SELECT cwsj FROM xt_yhzl WHERE yhbh = '0005'").toString(), "20240506093000");
    EXPECT_EQ(accounts::checkLogin(session->sqlca, "0005", "pw-5").outcome,
              accounts::LoginResult::Outcome::TooSoon);

    clock.advance(1);
    EXPECT_EQ(accounts::checkLogin(session->sqlca, "0005", "guess-2").outcome,
              accounts::LoginResult::Outcome::WrongCredentials);  // the login's count is the same
    messages->clear();
    authorise({{"0005", "pw-5"}}, true);
    EXPECT_EQ(messages->texts(), QStringList({"密码错误次数太多，请2秒后再试!!!"}));
    clock.advance(1);
    authorise({{"0005", "guess-3"}}, true);
    EXPECT_EQ(messages->texts().last(), "密码错误次数太多，请1秒后再试!!!");
    clock.advance(1);
    authorise({{"0005", "guess-3"}}, true);
    EXPECT_EQ(wrongTries("0005").toInt(), 3);
    EXPECT_EQ(messages->texts().last(), "用户编号或密码错误，请重新输入!!!");

    messages->clear();
    clock.advance(4);
    authorise({{"0005", "pw-5"}}, true);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(session->gs_find.scode, "0005");
    EXPECT_EQ(wrongTries("0005").toInt(), 0);
    EXPECT_FALSE(session->sqlca.inTransaction());

    const QString text = log();
    EXPECT_EQ(text.count("授权失败：用户编码 0005，工作站 "), 2) << text.toStdString();
    EXPECT_EQ(text.count("授权被拒绝(密码错误后等待中)：用户编码 0005，工作站 "), 3) << text.toStdString();
    for (const char* typed : {"guess", "pw-5"}) EXPECT_FALSE(text.contains(typed)) << typed;
}

// A wrong try in the middle of the cashier's work neither commits nor rolls back the change pending on the
// shared connection: rolled back afterwards, the row written in it is gone. The count goes on a connection
// of its own; where it cannot be written (the account's row held by the pending change, or SQLite's one
// writer at a time) the password alone decides and the failure is logged.
TEST_F(Authorisation, AWrongTryLeavesTheCashiersOpenChangeAsItIs) {
    authoriser();
    Transaction& sqlca = session->sqlca;
    struct Case {
        const char* name;
        bool holdsAccount;  // the pending change has written the account's own row
    };
    for (const Case& c : {Case{"other rows", false}, Case{"the account's row", true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(programlog::path(session->gs_workdir));
        messages->clear();
        ASSERT_EQ(sqlca.execute("UPDATE cy_ctxf SET rs = 3 WHERE cydh = ?", {kBill}), 0);
        if (c.holdsAccount) {
            ASSERT_EQ(sqlca.execute("UPDATE xt_yhzl SET bz = 'x' WHERE yhbh = '0005'"), 0);
        }
        ASSERT_TRUE(sqlca.inTransaction());

        authorise({{"0005", "guess"}, {"0005", "pw-5"}}, true);
        EXPECT_TRUE(sqlca.inTransaction());
        const bool counted = !c.holdsAccount && test::backend() == Backend::PostgreSQL;
        EXPECT_EQ(wrongTries("0005").toInt(), counted ? 1 : 0);
        EXPECT_EQ(session->gs_find.scode, counted ? "" : "0005");
        EXPECT_EQ(log().contains("授权失败次数未能记录：用户编码 0005"), !counted) << log().toStdString();
        EXPECT_TRUE(log().contains("授权失败：用户编码 0005")) << log().toStdString();
        EXPECT_FALSE(log().contains("guess"));

        ASSERT_EQ(sqlca.rollback(), 0);
        EXPECT_EQ(value("SELECT rs FROM cy_ctxf WHERE cydh = ?", {kBill}).toInt(), 1);
        EXPECT_TRUE(value("SELECT bz FROM xt_yhzl WHERE yhbh = '0005'").isNull());
        Clock::instance().advance(60);
        authorise({{"0005", "pw-5"}}, true);
        EXPECT_EQ(session->gs_find.scode, "0005");
        EXPECT_EQ(wrongTries("0005").toInt(), 0);
    }
}

}  // namespace
