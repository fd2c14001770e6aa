#include "support/filesystems.h"
#include "support/program.h"
#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/login_captions.h"
#include "frontdesk/app/startup.h"
#include "frontdesk/app/w_mf_login.h"
#include "runtime/app/files.h"
#include "runtime/app/programlog.h"
#include "runtime/core/clock.h"
#include "runtime/core/inifile.h"
#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbloss.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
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

// The working folder's files that cannot be written (a read-only folder, a full disk) are told with the
// system's reason: the unit name kept for the next start, and the log, which is told once however many
// lines it misses; what the files held stays, with no half line at the log's end.
TEST_F(Login, TheWorkingFoldersFilesThatCannotBeWrittenAreToldTheLogOnce) {
    const QByteArray setup = "[SYSTEM]\nGSMC=一号店\n[NETDB]\ndbms=SQLite\nDataBase=pelmo.db\n";
    const QByteArray unit = "[LOGIN]\nDatabase=elsewhere\nUnit=旧店\n";
    // The old lines end a few bytes short of a page of the disk: a new line would fit only in part.
    const QByteArray log = QByteArray(4085, 'o') + '\n';
    const pelmo::test::FileContents files{{"pelmo.unit", unit}, {"pelmo.log", log}};
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full disk" : "a read-only folder");
        std::unique_ptr<pelmo::test::FullDisk> disk;
        std::unique_ptr<pelmo::test::ReadOnlyFolder> readOnly;
        QString folder;
        QStringList reasons;
        if (full) {
            disk = std::make_unique<pelmo::test::FullDisk>(files, QStringList{},
                                                           pelmo::test::FileContents{{"SETUP.CFG", setup}});
            folder = disk->path();
            reasons << "No space left on device";
        } else {
            readOnly = std::make_unique<pelmo::test::ReadOnlyFolder>(
                files + pelmo::test::FileContents{{"SETUP.CFG", setup}});
            ASSERT_TRUE(readOnly->ready()) << readOnly->why().toStdString();
            folder = readOnly->path();
            reasons << "Read-only file system"
                    << "Permission denied";
        }
        session->gs_workdir = folder;
        messages->clear();
        Clock::instance().advance(60);  // past the wait the tries before earned
        w_mf_login* w = openLogin();
        ASSERT_NE(w, nullptr);
        type(w, "9999", "wrong-1");
        type(w, "nobody", "wrong-2");
        const QStringList shown = messages->texts();
        ASSERT_EQ(shown.size(), 4) << shown.join('\n').toStdString();
        const QString unitFile = QDir(folder).filePath("pelmo.unit");
        const QString logFile = QDir(folder).filePath("pelmo.log");
        const QString reason = shown[0].mid(shown[0].indexOf("：") + 1).chopped(3);
        EXPECT_TRUE(reasons.contains(reason)) << shown[0].toStdString();
        EXPECT_EQ(shown[0], "文件 " + unitFile + " 无法写入：" + reason + "!!!");
        EXPECT_EQ(shown[1],
                  "日志文件 " + logFile + " 无法写入：" + reason + "，本次运行的日志记录不能保存!!!");
        EXPECT_EQ(shown.mid(2),
                  QStringList({"用户编码或密码错误，请重新输入!!!", "用户编码或密码错误，请重新输入!!!"}));
        if (disk) {
            disk->expectUntouched();
        } else {
            EXPECT_EQ(pelmo::test::fileContent(unitFile), unit);
            EXPECT_EQ(pelmo::test::fileContent(logFile), log);
        }
        w->cb_esc->triggerClicked();
        pelmo::test::processEvents();
    }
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

namespace {

// Runs the window thread's events until `done` or `ms` milliseconds have passed; whether it is done.
bool within(int ms, const std::function<bool()>& done) {
    for (int i = 0; i < ms && !done(); ++i) {
        pelmo::test::processEvents();
        QThread::msleep(1);
    }
    return done();
}

}  // namespace

// What waits for the first paint runs once the first window has been exposed, painted and updated, once
// only, and not at all for an owner that has gone.
TEST_F(Login, WhatWaitsForTheFirstPaintRunsOnceTheWindowIsShown) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    within(20, [] { return false; });  // its exposure is over
    w->host()->hide();
    int ran = 0, ranForGone = 0;
    bool exposedWhenRan = false;
    QObject owner;
    auto gone = std::make_unique<QObject>();
    afterFirstPaint(&owner, 60000, [&] {
        ++ran;
        exposedWhenRan = w->host()->windowHandle() && w->host()->windowHandle()->isExposed();
    });
    afterFirstPaint(gone.get(), 60000, [&] { ++ranForGone; });
    gone.reset();
    EXPECT_FALSE(within(20, [&] { return ran > 0; }));  // no window exposed yet
    w->host()->show();
    EXPECT_TRUE(within(5000, [&] { return ran > 0; }));
    EXPECT_TRUE(exposedWhenRan);
    w->host()->hide();
    w->host()->show();
    within(50, [] { return false; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranForGone, 0);
}

TEST_F(Login, WhatWaitsForTheFirstPaintRunsAtItsLimitWhenNoWindowIsExposed) {
    int ran = 0;
    QObject owner;
    afterFirstPaint(&owner, 30, [&] { ++ran; });
    EXPECT_TRUE(within(5000, [&] { return ran > 0; }));
    within(50, [] { return false; });
    EXPECT_EQ(ran, 1);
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

namespace {

// What the login window's unit name and title were when the unit name was first painted.
class FirstPaintRecorder final : public QObject {
public:
    FirstPaintRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstPaintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted || event->type() != QEvent::Paint || watched->objectName() != u"st_dwmc") return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label) return false;
        painted = true;
        unit = label->text();
        title = label->window()->windowTitle();
        return false;
    }
    bool painted = false;
    QString unit;
    QString title;
};

// Starts of the program, each with its check held back until the test lets it end, on a working folder
// whose SETUP.CFG names the test's database.
class LoginStarts : public Login {
protected:
    void SetUp() override {
        Login::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        IniFile setup(QDir(session->gs_workdir).filePath("SETUP.CFG"));
        ASSERT_TRUE(setup.setProfileString("SYSTEM", "GSMC", "总店"));
        ASSERT_TRUE(setup.setProfileString("NETDB", "dbms", db->params().dbms));
        ASSERT_TRUE(setup.setProfileString("NETDB", "DataBase", db->params().database));
        session->gs_gsmc = QStringLiteral("总店");  // as the check reads it from SETUP.CFG
        setUnit("一号店");
    }
    void TearDown() override {
        endStart();
        Login::TearDown();
    }
    void setUnit(const QString& unit) {
        exec("UPDATE xt_jbcs SET dmz = ? WHERE dmlb = '系统' AND dmbh = 'XT_GSMC'", {unit});
    }
    /// A start: the login window opened while its check is held back; what its first paint held.
    w_mf_login* start(FirstPaintRecorder& paint) {
        endStart();
        check = std::promise<StartupCheck>();
        released = false;
        pending = std::make_unique<PendingStartup>(
            check.get_future(), [](const QString& t, const QString& m) { messageBox(t, m, Icon::StopSign); });
        w_mf_login* w = openLogin();
        for (int i = 0; i < 2000 && !paint.painted; ++i) {
            pelmo::test::processEvents();
            QThread::msleep(1);
        }
        EXPECT_TRUE(paint.painted);
        return w;
    }
    /// The check ends (well) and the window thread takes it in.
    void release() {
        released = true;
        check.set_value({});
        for (int i = 0; i < 5000 && !pending->isOver(); ++i) {
            pelmo::test::processEvents();
            QThread::msleep(1);
        }
        ASSERT_TRUE(pending->isOver());
        pelmo::test::processEvents();
    }
    void endStart() {
        if (QPointer<Window> w = registry->window("w_mf_login")) {
            w->close();
            pelmo::test::processEvents();
        }
        if (pending && !released) check.set_value({});
        pending.reset();
    }
    std::promise<StartupCheck> check;
    bool released = false;
    std::unique_ptr<PendingStartup> pending;
};

const QString kLoginTitle = QStringLiteral("美发店管理系统 --- [用户登录]");

}  // namespace

// The window holds the system's title and the unit name from its first paint on, before its check ends:
// the unit name that the last start read from the database, which a changed unit name replaces at the
// next start.
TEST_F(LoginStarts, TheFirstPaintHoldsTheTitleAndTheUnitNameOfTheLastStart) {
    {
        FirstPaintRecorder paint;  // the first start knows no unit name before its check
        w_mf_login* w = start(paint);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(paint.title, kLoginTitle);
        EXPECT_EQ(paint.unit, "");
        release();
        EXPECT_EQ(w->st_dwmc->text(), "一号店");
    }
    {
        FirstPaintRecorder paint;
        w_mf_login* w = start(paint);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(paint.title, kLoginTitle);
        EXPECT_EQ(paint.unit, "一号店");
        EXPECT_EQ(w->st_title->text(), "美发店管理系统");
        // Another workstation changes the unit name meanwhile: this start shows it once its check is over.
        setUnit("二号店");
        release();
        EXPECT_EQ(w->st_dwmc->text(), "二号店");
        EXPECT_EQ(w->host()->windowTitle(), kLoginTitle);
    }
    {
        FirstPaintRecorder paint;
        ASSERT_NE(start(paint), nullptr);
        EXPECT_EQ(paint.title, kLoginTitle);
        EXPECT_EQ(paint.unit, "二号店");
    }
    // An empty setting shows the company name of SETUP.CFG.
    setUnit("");
    {
        FirstPaintRecorder paint;
        start(paint);
        release();
    }
    FirstPaintRecorder paint;
    ASSERT_NE(start(paint), nullptr);
    EXPECT_EQ(paint.unit, "总店");
}

// The unit name kept is the database's that SETUP.CFG names: another database named there shows none
// until its own check is over.
TEST_F(LoginStarts, AUnitNameKeptForAnotherDatabaseIsNotShown) {
    {
        FirstPaintRecorder paint;
        start(paint);
        release();
    }
    ASSERT_EQ(keptLoginUnit(session->gs_workdir), "一号店");
    IniFile setup(QDir(session->gs_workdir).filePath("SETUP.CFG"));
    ASSERT_TRUE(setup.setProfileString("NETDB", "DataBase", "elsewhere"));
    EXPECT_EQ(keptLoginUnit(session->gs_workdir), "");
    FirstPaintRecorder paint;
    ASSERT_NE(start(paint), nullptr);
    EXPECT_EQ(paint.unit, "");
    EXPECT_EQ(paint.title, kLoginTitle);
}

// While 确认 waits for a check that does not end (a server that does not answer), the window stays
// painted and takes keys, says that it is connecting, and Esc ends the wait with nobody logged in.
TEST_F(LoginWhileStarting, WhileAConfirmWaitsTheWindowSaysItIsConnectingAndEscEndsTheWait) {
    w_mf_login* w = typedWhileStarting();
    ASSERT_NE(w, nullptr);
    // Should the wait not end, the check ends after a while: the test fails instead of hanging.
    std::atomic<bool> left{false};
    std::thread limit([this, &left] {
        for (int i = 0; i < 300 && !left; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!left) release();
    });
    bool connecting = false;
    bool exposed = false;
    bool okEnabled = true;
    QTimer::singleShot(100, w, [&] {
        connecting = w->st_connect->isVisible() && w->st_connect->text() == "正在连接数据库，请稍候...";
        exposed = w->host()->windowHandle() && w->host()->windowHandle()->isExposed();
        okEnabled = w->cb_ok->isEnabled();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->sle_yhmm, &esc);
    });
    QElapsedTimer clock;
    clock.start();
    w->cb_ok->triggerClicked();
    left = true;
    const qint64 waited = clock.elapsed();
    limit.join();
    pelmo::test::processEvents();
    EXPECT_TRUE(connecting);
    EXPECT_TRUE(exposed);
    EXPECT_FALSE(okEnabled);
    EXPECT_LT(waited, 2500);
    EXPECT_FALSE(pending->isOver());
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(registry->window("w_mf_login"), nullptr);
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    EXPECT_TRUE(session->gs_pcode.isEmpty());
}

namespace {

/// The login window open while the database fails: a server stopped, or a full disk under the file.
class LoginWhenTheDatabaseFails : public pelmo::test::OnFailingDatabase<Login> {
protected:
    /// The initial password typed: the window asks for a new one.
    void changing(w_mf_login* w) {
        type(w, "9999", "admin-pw");
        ASSERT_EQ(w->ii_action, 1);
        w->sle_xmm->setText("mine-1");
        w->sle_qrmm->setText("mine-1");
    }
};

TEST_F(LoginWhenTheDatabaseFails, ALoginIsToldTheStoppedServerByItsReasonAndLogsInOnceItIsBack) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads the accounts";
    ASSERT_EQ(accounts::changePassword(session->sqlca, "9999", "admin-pw", "own-pw", "own-pw"),
              accounts::ChangeOutcome::Changed);
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    fail();
    messages->clear();
    type(w, "9999", "own-pw");
    toldOnce("读取用户资料失败，请检查数据库连接!!!");
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);

    recover();
    messages->clear();
    type(w, "9999", "own-pw");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_NE(registry->window("w_mf_main"), nullptr);
}

TEST_F(LoginWhenTheDatabaseFails, APasswordChangeIsToldByTheReasonAndMadeOnceTheDatabaseIsBack) {
    w_mf_login* w = openLogin();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(changing(w));
    const QString before = stored("9999");
    fail();
    messages->clear();
    w->cb_ok->triggerClicked();
    toldOnce("密码修改失败!!!");
    EXPECT_EQ(w->ii_action, 1);

    recover();
    EXPECT_EQ(stored("9999"), before);
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"密码已经修改，请用新密码登录!!!"});
    EXPECT_NE(stored("9999"), before);
}

}  // namespace
