/*
 * Shows the menu rights of one level, lets the user tick them and saves them. The level comes from
 * the shared `gs_find` and is copied to `is_yhbh` by showLevel(); reloads after that use the copy.
 * A tick goes through wf_set_right(), which carries it along the menu tree in the data view, and
 * nothing reaches the database before save(). Both the button and openAgain() save through that
 * one method, which shows its own failure messages.
 */
#include "base/accounts/w_xt_ygqx.h"

#include "base/accounts/builtin_accounts.h"
#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
const QString kCode = QStringLiteral("cdbh");
const QString kRight = QStringLiteral("cdqx");
}  // namespace

w_xt_ygqx::w_xt_ygqx(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("操作权限"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_title->setTextColor(QColor(255, 0, 0));
    st_title->setTextSize(11);
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 保存"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("Esc 退出"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_xt_ygqx"));

    auto* head = new QHBoxLayout;
    head->addWidget(st_title);
    head->addStretch(1);
    head->addWidget(cb_save);
    head->addWidget(cb_esc);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(dw_1, 1);

    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_esc->onClicked([this] { close(); });
    // wf_set_right() stores the value in the ticked row as well, because a code is a prefix of
    // itself; the handler then returns 2 instead of 0.
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        if (column != kRight) return 0;
        wf_set_right(row, data == u"1");
        return 2;
    });
}

void w_xt_ygqx::open() {
    f_resize(*this);
    // The view needs its transaction before showLevel() retrieves.
    dw_1->setTransObject(&session().sqlca);
    dw_1->setProtected(kCode, true);
    dw_1->setProtected(QStringLiteral("cdmc"), true);
    showLevel();
}

void w_xt_ygqx::showLevel() {
    const str_data& gs_find = session().gs_find;
    is_yhbh = gs_find.scode;
    st_title->setText(QStringLiteral("操作权限: [%1] %2").arg(is_yhbh.trimmed(), gs_find.sname));
    // Without a level code the list is emptied, so the rows of the level shown before do not stay
    // under the new title.
    if (is_yhbh.trimmed().isEmpty())
        dw_1->reset();
    else
        dw_1->retrieve({is_yhbh, session().gs_ywbh});
    dw_1->setFocus();
}

void w_xt_ygqx::openAgain() {
    // The same level again leaves the list and its unsaved ticks as they are.
    if (session().gs_find.scode == is_yhbh) return;
    // Takes over an edit still open in the cell, so that modifiedCount() includes it.
    dw_1->acceptText();
    if (dw_1->modifiedCount() > 0) {
        // The ticks of the level shown would go to nobody: the user decides, or keeps this level.
        switch (messageBox(kTitle, QStringLiteral("操作权限已经修改，需要保存修改吗？"), Icon::Question,
                           Buttons::YesNoCancel, 1)) {
            case 1:
                // save() has already told why it failed; the old level stays on show with its
                // ticks.
                if (!save()) return;
                break;
            case 2:
                // No: showLevel() below loads over the ticks and drops them.
                break;
            default:
                return;
        }
    }
    showLevel();
}

// With the codes 01, 0102, 010203 and 0103, granting 0102 sets 01 and 0102 to "1"; revoking 0102
// sets 0102 and 010203 to "0" and leaves 01 and 0103 alone.
void w_xt_ygqx::wf_set_right(long row, bool granted) {
    const QString value = granted ? QStringLiteral("1") : QStringLiteral("0");
    const QString code = dw_1->getItemString(row, kCode);
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        const QString other = dw_1->getItemString(r, kCode);
        // Codes are positional: a menu's code begins every code below it.
        const bool related = granted ? code.startsWith(other) : other.startsWith(code);
        if (related && dw_1->getItemString(r, kRight) != value) dw_1->setItem(r, kRight, value);
    }
}

void w_xt_ygqx::cb_save_clicked() {
    if (save()) messageBox(kTitle, QStringLiteral("操作权限已经保存完毕!!!"));
}

bool w_xt_ygqx::save() {
    Transaction& sqlca = session().sqlca;
    bool noneLeft = false;
    // The rights taken away may not leave the system without an account that gives rights.
    const auto kept = [&] {
        // Three answers are possible: yes, no, and nullopt when it could not be found out. The
        // last also refuses, but leaves `noneLeft` false, so the user is not told that no
        // administrator is left.
        const std::optional<bool> remains = administratorRemains(sqlca);
        noneLeft = remains && !*remains;
        return remains.value_or(false);
    };
    if (dw_1->acceptText() == 1 && saveStep(sqlca, {dw_1->dataStore()}, kept)) return true;
    // The particular causes are tested first; the general failure box comes last, for whatever
    // they do not explain.
    if (noneLeft) {
        messageBox(kTitle, noAdministratorLeftText(), Icon::Exclamation);
        return false;
    }
    if (tellRowChanged(*dw_1->dataStore())) {
        // Another workstation changed these rights meanwhile: they are shown as stored now.
        dw_1->retrieve({is_yhbh, session().gs_ywbh});
        return false;
    }
    saveFailureBox(sqlca, QStringLiteral("数据保存失败，输入数据无效!!!"));
    return false;
}

void w_xt_ygqx::key(int vk, int keyflags) {
    Q_UNUSED(keyflags);
    if (vk == vk::Escape)
        close();
    else if (vk == vk::Enter)
        postKey(vk::Tab);
}

}  // namespace pelmo
