#include "support/program.h"
#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/startup.h"
#include "frontdesk/app/w_mf_login.h"
#include "runtime/app/files.h"
#include "runtime/app/programlog.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

class Login : public pelmo::test::ProgramTest {
protected:
    w_mf_login* openLogin() {
        EXPECT_EQ(registry->openWindow("w_mf_login"), 1);
        return qobject_cast<w_mf_login*>(registry->window("w_mf_login"));
    }
    void type(w_mf_login* w, const QString& code, const QString& pw) {
        w->sle_yhbh->setText(code);
        w->sle_yhmm->setText(pw);
        w->cb_ok->triggerClicked();
        pelmo::test::processEvents();
    }
    /// 9999 given a password of its own ("own-pw"), and the login window opened.
    w_mf_login* openWithOwnPassword() {
        EXPECT_EQ(accounts::changePassword(session->sqlca, "9999", "admin-pw", "own-pw", "own-pw"),
                  accounts::ChangeOutcome::Changed);
        return openLogin();
    }
    QString stored(const QString& code) {
        return value("SELECT yhmm FROM xt_yhzl WHERE yhbh = ?", {code}).toString();
    }
};

}  // namespace

TEST_F(Login, RightPasswordOpensTheFrame) {
    w_mf_login* w = openWithOwnPassword();
    ASSERT_NE(w, nullptr);
    type(w, "9999", "own-pw");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(registry->window("w_mf_login"), nullptr);
    ASSERT_NE(registry->window("w_mf_main"), nullptr);
    EXPECT_EQ(session->gs_pcode, "9999");
    EXPECT_EQ(session->gs_log.ygbh, "9999");
    EXPECT_TRUE(isBuiltInAccountCode(session->gs_pcode));
}

TEST_F(Login, WrongPasswordsAreRefusedAndTheThirdEndsTheProgram) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    type(w, "", "x");
    EXPECT_EQ(messages->texts().value(0), "请输入用户编码!!!");
    type(w, "9999", "admin-PW");
    type(w, "nobody", "admin-pw");
    EXPECT_EQ(messages->texts().mid(1),
              QStringList({"用户编码或密码错误，请重新输入!!!", "用户编码或密码错误，请重新输入!!!"}));
    EXPECT_TRUE(w->sle_yhmm->text().isEmpty());
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    type(w, "sa", "wrong");
    EXPECT_EQ(messages->texts().last(), "密码错误超过三次，系统将关闭!");
    EXPECT_EQ(registry->window("w_mf_login"), nullptr);
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
}

// The initial password opens no frame: the operator changes it first, then logs in with the new one; the
// window gives back the room the password fields took.
TEST_F(Login, InitialPasswordIsChangedBeforeTheFrameOpens) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    const QSize loginSize = w->host()->size();
    type(w, "9999", "admin-pw");
    EXPECT_EQ(messages->texts().last(), "您使用的是初始密码，请先修改密码后再登录!!!");
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    EXPECT_TRUE(session->gs_pcode.isEmpty());
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->gb_xgmm->isHidden());
    EXPECT_GT(w->host()->height(), loginSize.height());

    w->sle_xmm->setText("admin-pw");
    w->sle_qrmm->setText("admin-pw");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "新密码不能与原密码或初始密码相同!!!");
    w->sle_xmm->setText("mine-1");
    w->sle_qrmm->setText("mine-1");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "密码已经修改，请用新密码登录!!!");
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->host()->size(), loginSize);
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);

    type(w, "9999", "admin-pw");
    EXPECT_EQ(messages->texts().last(), "用户编码或密码错误，请重新输入!!!");
    Clock::instance().advance(1);  // the wait a wrong password costs
    type(w, "9999", "mine-1");
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
}

TEST_F(Login, PlainPasswordIsUpgradedAtLogin) {
    exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb) VALUES ('0001', '01', '李四', 'pw-0001', '05')");
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    type(w, "0001", "pw-0001");
    ASSERT_NE(registry->window("w_mf_main"), nullptr);
    EXPECT_TRUE(password::isHash(stored("0001")));
    EXPECT_EQ(session->gs_pname, "李四");
    EXPECT_EQ(session->gs_pyhqx, "05");
}

TEST_F(Login, PasswordChange) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    w->cb_xgmm->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->gb_xgmm->isHidden());
    w->sle_yhbh->setText("sa");
    w->sle_yhmm->setText("admin-pw");
    w->sle_xmm->setText("新的-1");
    w->sle_qrmm->setText("新的-2");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "两次输入的新密码不一致!!!");
    w->sle_qrmm->setText("新的-1");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "密码已经修改，请用新密码登录!!!");
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->gb_xgmm->isHidden());
    EXPECT_FALSE(stored("sa").contains("新的"));
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);  // changing is not logging in

    type(w, "sa", "admin-pw");
    EXPECT_EQ(messages->texts().last(), "用户编码或密码错误，请重新输入!!!");
    Clock::instance().advance(1);  // the wait a wrong password costs
    type(w, "sa", "新的-1");
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
}

// A wrong password makes the account wait before its next try, in this window and after a restart; each
// failed login and each refused try is written to the program's log with the code and the workstation, and
// never with what was typed as the password.
TEST_F(Login, WrongPasswordsCostAGrowingWaitAndAreLogged) {
    exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb) VALUES ('0001', '01', '李四', ?, '05')",
         {password::hash("right-pw")});
    const QString log = programlog::path(session->gs_workdir);
    QFile::remove(log);
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    type(w, "0001", "guess-1");
    type(w, "0001", "right-pw");  // too soon: not even checked
    EXPECT_EQ(messages->texts(),
              QStringList({"用户编码或密码错误，请重新输入!!!", "密码错误次数太多，请1秒后再试!!!"}));
    EXPECT_EQ(w->ii_errors, 1);
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    Clock::instance().advance(1);
    type(w, "0001", "guess-2");
    w->cb_esc->triggerClicked();  // the program ends; it starts again
    pelmo::test::processEvents();

    messages->clear();
    w = openLogin();
    type(w, "0001", "right-pw");
    EXPECT_EQ(messages->texts(), QStringList{"密码错误次数太多，请2秒后再试!!!"});
    Clock::instance().advance(2);
    type(w, "0001", "right-pw");
    EXPECT_NE(registry->window("w_mf_main"), nullptr);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QString host = files::computerName();
    EXPECT_EQ(
        text.split(u'\n', Qt::SkipEmptyParts),
        QStringList({"2024-05-06 09:30:00 登录失败：用户编码 0001，工作站 " + host,
                     "2024-05-06 09:30:00 登录被拒绝(密码错误后等待中)：用户编码 0001，工作站 " + host,
                     "2024-05-06 09:30:01 登录失败：用户编码 0001，工作站 " + host,
                     "2024-05-06 09:30:01 登录被拒绝(密码错误后等待中)：用户编码 0001，工作站 " + host}));
    for (const char* typed : {"guess", "right-pw"}) EXPECT_FALSE(text.contains(typed)) << typed;
}

// An account stored with an empty password is asked to change it before the frame opens.
TEST_F(Login, AnEmptyPasswordIsChangedBeforeTheFrameOpens) {
    exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb) VALUES ('0002', '01', '王五', NULL, '05')");
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    type(w, "0002", "");
    EXPECT_EQ(messages->texts().last(), "您使用的是初始密码，请先修改密码后再登录!!!");
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    EXPECT_EQ(w->ii_action, 1);
    w->sle_xmm->setText("mine-2");
    w->sle_qrmm->setText("mine-2");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "密码已经修改，请用新密码登录!!!");
    type(w, "0002", "mine-2");
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
}

TEST_F(Login, EscapeClosesWithoutLoggingIn) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    w->cb_esc->triggerClicked();
    pelmo::test::processEvents();
    EXPECT_EQ(registry->window("w_mf_login"), nullptr);
    EXPECT_EQ(registry->frame(), nullptr);
    EXPECT_TRUE(session->gs_pcode.isEmpty());
}

namespace {

// The login window opened while the start-up check is held back: it goes on when the test sets `check`.
class LoginWhileStarting : public Login {
protected:
    void SetUp() override {
        Login::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE xt_jbcs SET dmz = '一号店' WHERE dmlb = '系统' AND dmbh = 'XT_GSMC'");
        pending = std::make_unique<PendingStartup>(
            check.get_future(), [](const QString& t, const QString& m) { messageBox(t, m, Icon::StopSign); });
    }
    void TearDown() override {
        if (pending && !released) check.set_value({});
        pending.reset();
        Login::TearDown();
    }
    void release(StartupCheck outcome = {}) {
        released = true;
        check.set_value(std::move(outcome));
    }
    /// Lets the window thread see the check's end.
    void untilOver() {
        for (int i = 0; i < 5000 && !pending->isOver(); ++i) {
            pelmo::test::processEvents();
            QThread::msleep(1);
        }
        ASSERT_TRUE(pending->isOver());
        pelmo::test::processEvents();
    }
    void expectEndedWithoutLogin() {
        ASSERT_EQ(messages->shown().size(), 1);
        EXPECT_EQ(messages->shown()[0].title, "系统信息!");
        EXPECT_EQ(messages->shown()[0].text, "没有连接到数据库,系统将关闭!");
        EXPECT_EQ(registry->window("w_mf_login"), nullptr);
        EXPECT_EQ(registry->window("w_mf_main"), nullptr);
        EXPECT_TRUE(session->gs_pcode.isEmpty());
    }
    /// 9999 with a password of its own, typed into the login window while the check is held back.
    w_mf_login* typedWhileStarting() {
        w_mf_login* w = openWithOwnPassword();
        if (!w) return nullptr;
        w->sle_yhbh->setText("9999");
        w->sle_yhmm->setText("own-pw");
        return w;
    }
    std::promise<StartupCheck> check;
    bool released = false;
    std::unique_ptr<PendingStartup> pending;
};

const StartupCheck kNoDatabase{StartupOutcome::NoDatabase, QStringLiteral("没有连接到数据库,系统将关闭!")};

}  // namespace

TEST_F(LoginWhileStarting, TheWindowShowsBeforeTheCheckEndsAndItsCaptionsFollow) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->host()->isVisible());
    EXPECT_FALSE(pending->isOver());
    EXPECT_TRUE(w->st_dwmc->text().isEmpty());
    w->sle_yhbh->setText("9999");
    w->sle_yhmm->setText("own");
    release();
    untilOver();
    EXPECT_EQ(w->st_dwmc->text(), "一号店");
    EXPECT_EQ(w->st_title->text(), "美发店管理系统");
    EXPECT_EQ(w->host()->windowTitle(), "美发店管理系统 --- [用户登录]");
    EXPECT_EQ(w->sle_yhbh->text(), "9999");
    EXPECT_EQ(w->sle_yhmm->text(), "own");
    EXPECT_GE(w->host()->height(), w->host()->sizeHint().height());
    EXPECT_TRUE(messages->texts().isEmpty());
}

// A confirm before the check ends waits for it, then logs in with what was typed meanwhile.
TEST_F(LoginWhileStarting, AConfirmBeforeTheCheckEndsWaitsAndLogsIn) {
    w_mf_login* w = typedWhileStarting();
    ASSERT_NE(w, nullptr);
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release();
    });
    w->cb_ok->triggerClicked();
    later.join();
    pelmo::test::processEvents();
    EXPECT_TRUE(pending->isOver());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(registry->window("w_mf_login"), nullptr);
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
    EXPECT_EQ(session->gs_pcode, "9999");
}

// A failed check shows its message over the login window, which closes; nobody is logged in, whether the
// check ended by itself or a confirm took it in.
TEST_F(LoginWhileStarting, AFailedCheckShowsItsMessageAndClosesTheWindow) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    w->sle_yhbh->setText("sa");
    release(kNoDatabase);
    untilOver();
    expectEndedWithoutLogin();
}

TEST_F(LoginWhileStarting, AFailedCheckAConfirmWaitedForEndsWithoutALogin) {
    w_mf_login* w = typedWhileStarting();
    ASSERT_NE(w, nullptr);
    release(kNoDatabase);
    w->cb_ok->triggerClicked();
    pelmo::test::processEvents();
    expectEndedWithoutLogin();
}

namespace {

// The check's thread held back by the gate, as the program starts it; `began` tells when it got through.
class LoginBehindGate : public Login {
protected:
    void SetUp() override {
        Login::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pending = std::make_unique<PendingStartup>(
            std::async(std::launch::async,
                       [this] {
                           gate.wait();
                           began = true;
                           return StartupCheck{};
                       }),
            [](const QString& t, const QString& m) { messageBox(t, m, Icon::StopSign); }, nullptr, &gate);
    }
    void TearDown() override {
        pending.reset();  // opens the gate: the check ends before the session does
        Login::TearDown();
    }
    bool beganWithin(int ms) {
        for (int i = 0; i < ms && !began; ++i) {
            pelmo::test::processEvents();
            QThread::msleep(1);
        }
        return began;
    }
    StartupGate gate;
    std::atomic<bool> began{false};
    std::unique_ptr<PendingStartup> pending;
};

}  // namespace

TEST_F(LoginBehindGate, TheCheckBeginsOnceTheLoginWindowHasBeenPainted) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(beganWithin(20));  // nothing opens the gate yet
    w->host()->hide();
    gate.openWhenFirstPainted(60000);
    EXPECT_FALSE(beganWithin(20));  // no window shown, none painted
    w->host()->show();
    EXPECT_TRUE(beganWithin(5000));
    EXPECT_TRUE(w->host()->windowHandle()->isExposed());
}

TEST_F(LoginBehindGate, AWindowNeverExposedHoldsTheCheckBackNoLongerThanItsLimit) {
    gate.openWhenFirstPainted(30);
    EXPECT_TRUE(beganWithin(5000));
}

// 确认 before the window was painted opens the gate itself, waits for the check and logs in.
TEST_F(LoginBehindGate, AConfirmBeforeTheGateOpensLetsTheCheckRunAndLogsIn) {
    w_mf_login* w = openWithOwnPassword();
    ASSERT_NE(w, nullptr);
    type(w, "9999", "own-pw");
    EXPECT_TRUE(began);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
    EXPECT_EQ(session->gs_pcode, "9999");
}
