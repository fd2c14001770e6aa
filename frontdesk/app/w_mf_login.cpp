#include "frontdesk/app/w_mf_login.h"

#include "frontdesk/app/accounts.h"
#include "frontdesk/app/login_captions.h"
#include "frontdesk/app/startup.h"
#include "runtime/app/files.h"
#include "runtime/app/programlog.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}

w_mf_login::w_mf_login(Session& session) : Window(session, WindowKind::Popup) {
    setWindowTitle(QStringLiteral("用户登录"));
    st_title = create<StaticText>(QStringLiteral("st_title"), QString());
    st_title->setTextSize(16, true);
    st_title->setAlignment(Qt::AlignCenter);
    st_dwmc = create<StaticText>(QStringLiteral("st_dwmc"), QString());
    st_dwmc->setAlignment(Qt::AlignCenter);
    st_connect =
        create<StaticText>(QStringLiteral("st_connect"), QStringLiteral("正在连接数据库，请稍候..."));
    st_connect->setAlignment(Qt::AlignCenter);

    sle_yhbh = create<SingleLineEdit>(QStringLiteral("sle_yhbh"));
    sle_yhbh->setLimit(10);
    sle_yhmm = create<SingleLineEdit>(QStringLiteral("sle_yhmm"));
    sle_yhmm->setPassword(true);

    gb_xgmm = create<GroupBox>(QStringLiteral("gb_xgmm"), QStringLiteral("修改密码"));
    sle_xmm = new SingleLineEdit(gb_xgmm);
    sle_xmm->setObjectName(QStringLiteral("sle_xmm"));
    sle_xmm->setPassword(true);
    sle_qrmm = new SingleLineEdit(gb_xgmm);
    sle_qrmm->setObjectName(QStringLiteral("sle_qrmm"));
    sle_qrmm->setPassword(true);
    auto* g2 = new QGridLayout(gb_xgmm);
    g2->addWidget(new StaticText(QStringLiteral("新 密 码："), gb_xgmm), 0, 0);
    g2->addWidget(sle_xmm, 0, 1);
    g2->addWidget(new StaticText(QStringLiteral("确认密码："), gb_xgmm), 1, 0);
    g2->addWidget(sle_qrmm, 1, 1);

    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_xgmm = create<Button>(QStringLiteral("cb_xgmm"), QStringLiteral("&P 修改密码"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("Esc 退出"));
    cb_esc->setCancel(true);
    cb_ok->onClicked([this] { ii_action == 0 ? wf_login() : wf_change(); });
    cb_xgmm->onClicked([this] { wf_mode(ii_action == 0 ? 1 : 0); });
    cb_esc->onClicked([this] { close(); });

    auto* form = new QGridLayout;
    form->addWidget(new StaticText(QStringLiteral("用户编码："), this), 0, 0);
    form->addWidget(sle_yhbh, 0, 1);
    form->addWidget(new StaticText(QStringLiteral("用户密码："), this), 1, 0);
    form->addWidget(sle_yhmm, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cb_ok);
    buttons->addWidget(cb_xgmm);
    buttons->addWidget(cb_esc);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    v->addWidget(st_title);
    v->addWidget(st_dwmc);
    v->addLayout(form);
    v->addWidget(gb_xgmm);
    v->addLayout(buttons);
    v->addWidget(st_connect);
    gb_xgmm->setVisible(false);
    st_connect->setVisible(false);
    resize(420, 260);
}

void w_mf_login::open() {
    // While the start-up check runs the operator may type already; the captions follow when it is over,
    // and a failed check closes the window after its message.
    PendingStartup* pending = PendingStartup::current();
    const bool waiting = pending && !pending->isOver();
    if (waiting) {
        // The window is complete at its first paint: the title is the system's, the unit name the one the
        // last start read; the check puts the database's own in when it is over.
        setWindowTitle(systemTitle() + QStringLiteral(" --- [用户登录]"));
        st_title->setText(systemTitle());
        st_dwmc->setText(keptLoginUnit(session().gs_workdir));
    } else {
        wf_captions();
    }
    ii_action = 0;
    ii_errors = 0;
    if (QLayout* l = layout()) l->activate();
    m_baseSize = size().expandedTo(sizeHint());
    fitHost();
    sle_yhbh->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), host()->size().expandedTo(size()));
        r.moveCenter(screen->availableGeometry().center());
        host()->move(r.topLeft());
    }
    if (!waiting) return;
    pending->whenOver([w = QPointer<w_mf_login>(this)](StartupOutcome outcome) {
        if (!w || w->isClosed()) return;
        if (outcome != StartupOutcome::Ready) {
            w->close();
            return;
        }
        w->wf_captions();
        // A confirm that waits fits the window itself once the connecting line has gone.
        if (!w->m_connecting) w->fitCaptions();
    });
}

void w_mf_login::wf_captions() {
    Session& s = session();
    setWindowTitle(s.gs_title + QStringLiteral(" --- [用户登录]"));
    st_title->setText(s.gs_title);
    const QString unit = loginUnit(s.sqlca, s.gs_gsmc);
    keepLoginUnitOrTell(s.gs_workdir, unit);  // for the next start's first paint
    st_dwmc->setText(unit);
}

bool w_mf_login::wf_started() {
    PendingStartup* pending = PendingStartup::current();
    if (!pending || pending->isOver()) return !pending || pending->outcome() == StartupOutcome::Ready;
    if (m_connecting) return false;  // a second 确认 while the first waits
    // The window stays painted while the database is being opened, and 退出 (or Esc) ends the wait.
    m_connecting = true;
    st_connect->setVisible(true);
    cb_ok->setEnabled(false);
    cb_xgmm->setEnabled(false);
    fitHost();
    const QPointer<w_mf_login> self(this);
    const StartupOutcome outcome = pending->wait();
    if (!self) return false;
    m_connecting = false;
    st_connect->setVisible(false);
    cb_ok->setEnabled(true);
    cb_xgmm->setEnabled(true);
    if (!isClosed()) fitCaptions();
    return !isClosed() && pending->isOver() && outcome == StartupOutcome::Ready;
}

void w_mf_login::onClose() {
    if (!m_connecting) return;
    if (PendingStartup* pending = PendingStartup::current()) pending->leaveWait();
}

void w_mf_login::key(int key, int flags) {
    if (flags != 0 || key != vk::Enter) return;
    // Enter moves on field by field; on the last field it confirms.
    QWidget* f = focusWidget();
    if (f == sle_yhbh) {
        sle_yhmm->setFocus();
    } else if (f == sle_yhmm && ii_action == 1) {
        sle_xmm->setFocus();
    } else if (f == sle_xmm) {
        sle_qrmm->setFocus();
    } else if (f == sle_yhmm || f == sle_qrmm) {
        cb_ok->triggerClicked();
    }
}

void w_mf_login::wf_mode(int action) {
    ii_action = action;
    gb_xgmm->setVisible(action == 1);
    sle_xmm->clear();
    sle_qrmm->clear();
    cb_xgmm->setText(action == 1 ? QStringLiteral("&L 返回登录") : QStringLiteral("&P 修改密码"));
    (sle_yhbh->text().trimmed().isEmpty() ? sle_yhbh : sle_yhmm)->setFocus();
    fitHost();
}

void w_mf_login::fitCaptions() {
    if (QLayout* l = layout()) l->activate();
    m_baseSize = m_baseSize.expandedTo(sizeHint());
    fitHost();
}

void w_mf_login::fitHost() {
    // The window grows by the password fields and gives the room back when they go.
    QWidget* h = host();
    for (QWidget* w : {static_cast<QWidget*>(this), h})
        if (QLayout* l = w->layout()) l->activate();
    const QSize frame = h->size() - size();
    const QSize want = ii_action == 1 || m_connecting ? sizeHint().expandedTo(m_baseSize) : m_baseSize;
    resize(want);
    if (h != this) h->resize(want + frame);
}

void w_mf_login::wf_log(const QString& what, const QString& code) {
    const QString folder = session().gs_workdir.isEmpty() ? files::currentDirectory() : session().gs_workdir;
    programlog::append(folder, accounts::failedLoginLine(what, code, files::computerName()));
}

void w_mf_login::wf_wait(int seconds) {
    sle_yhmm->clear();
    messageBox(kTitle, QStringLiteral("密码错误次数太多，请%1秒后再试!!!").arg(seconds), Icon::Exclamation);
    sle_yhmm->setFocus();
}

void w_mf_login::wf_cannot_check(const QString& text, const QString& why) {
    // Not a wrong password: nothing is counted and the typing stays for a try once it can be checked.
    messageBox(kTitle, text + u'\n' + why, Icon::StopSign);
    sle_yhmm->setFocus();
}

void w_mf_login::wf_wrong(const QString& text) {
    sle_yhmm->clear();
    if (++ii_errors >= kMaxErrors) {
        messageBox(kTitle, QStringLiteral("密码错误超过三次，系统将关闭!"), Icon::StopSign);
        close();
        return;
    }
    messageBox(kTitle, text, Icon::Exclamation);
    sle_yhmm->setFocus();
}

QString w_mf_login::enteredCode() {
    const QString code = sle_yhbh->text().trimmed();
    if (code.isEmpty()) {
        messageBox(kTitle, QStringLiteral("请输入用户编码!!!"), Icon::Exclamation);
        sle_yhbh->setFocus();
    }
    return code;
}

void w_mf_login::wf_login() {
    if (!wf_started()) return;
    Session& s = session();
    const QString code = enteredCode();
    if (code.isEmpty()) return;
    const accounts::LoginResult r = accounts::checkLogin(s.sqlca, code, sle_yhmm->text());
    switch (r.outcome) {
        case accounts::LoginResult::Outcome::DatabaseError:
            messageBox(kTitle, QStringLiteral("读取用户资料失败，请检查数据库连接!!!"), Icon::StopSign);
            return;
        case accounts::LoginResult::Outcome::CannotCheck:
            wf_cannot_check(QStringLiteral("无法校验密码，不能登录!!!"), r.why);
            return;
        case accounts::LoginResult::Outcome::WrongCredentials:
            wf_log(QStringLiteral("登录失败"), code);
            wf_wrong(QStringLiteral("用户编码或密码错误，请重新输入!!!"));
            return;
        case accounts::LoginResult::Outcome::TooSoon:
            wf_log(QStringLiteral("登录被拒绝(密码错误后等待中)"), code);
            wf_wait(r.waitSeconds);
            return;
        case accounts::LoginResult::Outcome::Ok:
            break;
    }
    if (r.mustChange) {
        // The frame opens only for a password of the operator's own: the typed one stays as the old one.
        messageBox(kTitle, QStringLiteral("您使用的是初始密码，请先修改密码后再登录!!!"), Icon::Exclamation);
        wf_mode(1);
        sle_xmm->setFocus();
        return;
    }
    accounts::fillSession(s, r.account);
    sle_yhmm->clear();
    WindowRegistry* reg = s.windows;
    close();
    if (reg) reg->openWindow(QStringLiteral("w_mf_main"));
}

void w_mf_login::wf_change() {
    if (!wf_started()) return;
    Session& s = session();
    const QString code = enteredCode();
    if (code.isEmpty()) return;
    using C = accounts::ChangeOutcome;
    int wait = 0;
    QString why;
    switch (accounts::changePassword(s.sqlca, code, sle_yhmm->text(), sle_xmm->text(), sle_qrmm->text(),
                                     &wait, &why)) {
        case C::CannotCheck:
            wf_cannot_check(QStringLiteral("无法校验密码，不能修改密码!!!"), why);
            return;
        case C::Mismatch:
            messageBox(kTitle, QStringLiteral("两次输入的新密码不一致!!!"), Icon::Exclamation);
            sle_qrmm->clear();
            sle_qrmm->setFocus();
            return;
        case C::EmptyPassword:
            messageBox(kTitle, QStringLiteral("新密码不能为空!!!"), Icon::Exclamation);
            sle_xmm->setFocus();
            return;
        case C::Unchanged:
            messageBox(kTitle, QStringLiteral("新密码不能与原密码或初始密码相同!!!"), Icon::Exclamation);
            sle_xmm->clear();
            sle_qrmm->clear();
            sle_xmm->setFocus();
            return;
        case C::WrongCredentials:
            wf_log(QStringLiteral("修改密码失败"), code);
            wf_wrong(QStringLiteral("用户编码或原密码错误，请重新输入!!!"));
            return;
        case C::TooSoon:
            wf_log(QStringLiteral("修改密码被拒绝(密码错误后等待中)"), code);
            wf_wait(wait);
            return;
        case C::DatabaseError:
            messageBox(kTitle, QStringLiteral("密码修改失败!!!"), Icon::StopSign);
            return;
        case C::Changed:
            break;
    }
    messageBox(kTitle, QStringLiteral("密码已经修改，请用新密码登录!!!"), Icon::Information);
    sle_yhmm->clear();
    wf_mode(0);
    sle_yhmm->setFocus();
}

}  // namespace pelmo
