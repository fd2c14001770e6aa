/*
 * Takes a password typed twice and closes with its stored form as the window's return value. ask()
 * is the way in: it opens the window by name, passes the account text as parameter and reads the
 * answer back from the window registry. Confirming returns a value, whereas cancelling closes
 * without one, and ask() turns that difference into an optional.
 */
#include "frontdesk/access/w_mf_csmm.h"
#include "base/dialogs/entry_keys.h"

#include "base/accounts/password.h"
#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}  // namespace

w_mf_csmm::w_mf_csmm(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("初始密码"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("初始密码:"));
    sle_mm1 = create<SingleLineEdit>(QStringLiteral("sle_mm1"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("再输一次:"));
    sle_mm2 = create<SingleLineEdit>(QStringLiteral("sle_mm2"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("确定"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("取消"));
    for (SingleLineEdit* e : {sle_mm1, sle_mm2}) {
        e->setLimit(20);
        e->setPassword(true);
    }
    cb_cancel->setCancel(true);

    auto* fields = new QGridLayout;
    fields->addWidget(st_1, 0, 0);
    fields->addWidget(sle_mm1, 0, 1);
    fields->addWidget(st_2, 1, 0);
    fields->addWidget(sle_mm2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cb_ok);
    buttons->addWidget(cb_cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_title);
    all->addLayout(fields);
    all->addLayout(buttons);

    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
}

void w_mf_csmm::open() {
    st_title->setText(QStringLiteral("请输入用户 %1 的初始密码，并告诉该用户（首次登录时须修改）：")
                          .arg(parm().toString().trimmed()));
    f_resize(*this);
    sle_mm1->setFocus();
}

// Keys that entryWindowKey() does not handle go on to the base window.
void w_mf_csmm::key(int vk, int keyflags) {
    // Enter in the second field confirms; elsewhere it moves on as Tab.
    if (!entryWindowKey(
            *this, vk, sle_mm2, [this] { cb_ok_clicked(); }, [this] { cb_cancel_clicked(); }))
        Window::key(vk, keyflags);
}

// Both entries are copied and the fields cleared before any check, so the typed text is off the
// screen while a message stands, and after a refusal both must be typed again. Trimming serves
// only the blank test: the comparison and the hash take the text as typed, so "abc" and "abc " do
// not match.
void w_mf_csmm::cb_ok_clicked() {
    const QString first = sle_mm1->text();
    const QString second = sle_mm2->text();
    sle_mm1->clear();
    sle_mm2->clear();
    sle_mm1->setFocus();
    if (first.trimmed().isEmpty()) {
        messageBox(kTitle, QStringLiteral("初始密码不能为空!!!"), Icon::Exclamation);
        return;
    }
    if (first != second) {
        messageBox(kTitle, QStringLiteral("两次输入的密码不一致，请重新输入!!!"), Icon::Exclamation);
        return;
    }
    // An empty result means that hashing failed; returning it would hand the caller an answer that
    // saveAccounts() treats as no password.
    const QString stored = password::hashToChange(first);
    if (stored.isEmpty()) {
        messageBox(kTitle, QStringLiteral("密码加密失败，请重新输入!!!"), Icon::StopSign);
        return;
    }
    closeWithReturn(Value(stored));
}

void w_mf_csmm::cb_cancel_clicked() { close(); }

// Without a registry, or when the open does not return 1, the result is the same nullopt as for a
// cancel. The registry's return value belongs to the window just closed, so it is read at once.
std::optional<QString> w_mf_csmm::ask(Window& opener, const QString& account) {
    WindowRegistry* reg = opener.session().windows;
    if (!reg || opener.openWindow(QStringLiteral("w_mf_csmm"), Value(account)) != 1) return std::nullopt;
    const Value answer = reg->returnValue();
    if (answer.isNull()) return std::nullopt;
    return answer.toString();
}

}  // namespace pelmo
