/*
 * Asks for an account code and password, checks them against `xt_yhzl` and leaves the answer in
 * the session's `gs_find`. A try passes through fixed stages: can passwords be checked at all, is
 * the account waiting, is the password right, may the account authorise. Each stage that refuses
 * returns before the next one runs. Two counts run side by side: `ii_tries` lives in this window
 * and ends it, while the one in the database belongs to the account and decides its wait.
 */
#include "base/accounts/w_cy_sqmm.h"
#include "base/dialogs/entry_keys.h"

#include "base/accounts/password.h"
#include "base/accounts/wrong_tries.h"
#include "base/functions/f_resize.h"
#include "runtime/app/files.h"
#include "runtime/app/programlog.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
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
constexpr int kMaxTries = 3;
}  // namespace

w_cy_sqmm::w_cy_sqmm(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("授权"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("用户编号:"));
    sle_yhbh = create<SingleLineEdit>(QStringLiteral("sle_yhbh"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("密码:"));
    sle_mm = create<SingleLineEdit>(QStringLiteral("sle_mm"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("确定"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("取消"));
    sle_yhbh->setLimit(10);
    sle_mm->setPassword(true);
    cb_cancel->setCancel(true);

    auto* fields = new QGridLayout;
    fields->addWidget(st_1, 0, 0);
    fields->addWidget(sle_yhbh, 0, 1);
    fields->addWidget(st_2, 1, 0);
    fields->addWidget(sle_mm, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cb_ok);
    buttons->addWidget(cb_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(buttons);

    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
}

void w_cy_sqmm::open() {
    f_resize(*this);
    sle_yhbh->setFocus();
}

// Keys that entryWindowKey() does not take go on to the base window.
void w_cy_sqmm::key(int vk, int keyflags) {
    // Enter in the password confirms; elsewhere it moves on as Tab.
    if (!entryWindowKey(
            *this, vk, sle_mm, [this] { cb_ok_clicked(); }, [this] { cb_cancel_clicked(); }))
        Window::key(vk, keyflags);
}

void w_cy_sqmm::cb_ok_clicked() {
    const QString code = sle_yhbh->text().trimmed();
    const QString typed = sle_mm->text();
    // Emptied before the first check, so whichever way the try ends, the password does not stay in
    // the field.
    sle_mm->clear();
    // An empty code skips this stage and goes on as an unknown account.
    if (const QString why = password::unavailable(); !code.isEmpty() && !why.isEmpty()) {
        // No password can be checked: that is nobody's wrong password, so nothing is counted.
        messageBox(kTitle, QStringLiteral("无法校验密码，不能授权!!!\n") + why, Icon::StopSign);
        sle_mm->setFocus();
        return;
    }
    Values row;
    Transaction& sqlca = session().sqlca;
    // An empty code gets 100, no row found, without a query. The columns are read by position
    // below: 0 `yhmm`, 1 `yhxm`, 2 `ccbz`, 3 `cwcs`, 4 `cwsj`.
    const long rc = code.isEmpty() ? 100
                                   : sqlca.selectInto(QStringLiteral("SELECT yhmm, yhxm, ccbz, cwcs, cwsj "
                                                                     "FROM xt_yhzl WHERE yhbh = ?"),
                                                      {code}, row);
    // The wait is measured on the server's clock, so workstations with differing clocks agree on
    // it.
    const QDateTime now = rc == 0 ? sqlca.serverNow() : QDateTime();
    if (rc == 0) {
        // While the account waits after a wrong password, the password is not even looked at.
        if (const int left = wrongtries::secondsLeft(row.value(3), row.value(4), now); left > 0) {
            wf_log(QStringLiteral("授权被拒绝(密码错误后等待中)"), code);
            messageBox(kTitle, QStringLiteral("密码错误次数太多，请%1秒后再试!!!").arg(left),
                       Icon::Exclamation);
            sle_mm->setFocus();
            return;
        }
    }
    // `row` is filled only when rc is 0, so that test has to come first.
    const bool good = rc == 0 && password::verify(row.value(0).toString(), typed);
    // A wrong password is written each time, a good one only if there is a count to clear: with
    // `cwcs` 0 a good try writes nothing, with 2 it resets it.
    if (rc == 0 && (!good || row.value(3).toInt() > 0)) wf_count(code, good, now);
    if (!good) {
        wf_log(QStringLiteral("授权失败"), code);
        // Unknown and empty codes count here too. The first two failures ask again, the third
        // makes `ii_tries` 3 and closes the window; a try refused during the wait returned earlier
        // and is not counted.
        if (++ii_tries >= kMaxTries) {
            messageBox(kTitle, QStringLiteral("用户编号或密码错误，不能授权!!!"), Icon::StopSign);
            cb_cancel_clicked();
            return;
        }
        messageBox(kTitle, QStringLiteral("用户编号或密码错误，请重新输入!!!"), Icon::Exclamation);
        sle_mm->setFocus();
        return;
    }
    // Tested after the password, so only someone who knows it learns that the account lacks the
    // flag. This refusal does not raise `ii_tries`.
    if (row.value(2).toString() != u"1") {
        messageBox(kTitle, QStringLiteral("该用户没有授权权限，不能授权!!!"), Icon::Exclamation);
        sle_yhbh->setFocus();
        return;
    }
    session().gs_find.scode = code;
    session().gs_find.sname = row.value(1).toString();
    close();
}

void w_cy_sqmm::wf_count(const QString& code, bool good, const QDateTime& now) {
    // A connection of its own: the count commits without touching the change pending on sqlca.
    Transaction counter(QStringLiteral("counter"));
    // The count is written only if the connection came up. A failure is logged and changes nothing
    // about the try itself, whose outcome the caller has already settled.
    const bool done = counter.connectLike(session().sqlca, 1) == 0 &&
                      (good ? wrongtries::clear(counter, code) : wrongtries::count(counter, code, now));
    if (!done)
        wf_log(good ? QStringLiteral("授权后密码错误次数未能清除") : QStringLiteral("授权失败次数未能记录"),
               code);
}

void w_cy_sqmm::wf_log(const QString& what, const QString& code) {
    const QString folder = session().gs_workdir.isEmpty() ? files::currentDirectory() : session().gs_workdir;
    programlog::append(folder,
                       QStringLiteral("%1：用户编码 %2，工作站 %3").arg(what, code, files::computerName()));
}

// Also the way out after the last wrong try: the empty `scode` is what marks the refusal.
void w_cy_sqmm::cb_cancel_clicked() {
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
