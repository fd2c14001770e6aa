/*
 * Builds a window with one label, one input field and two buttons, and hands the trimmed text back
 * through `gs_find.scode`. The OK button and Enter in the field both end in cb_ok_clicked(), which
 * is virtual so that a derived window can change what accepting means. The cancel button and
 * Escape both end in cb_cancel_clicked().
 */
#include "base/bills/w_cy_entry.h"

#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_cy_entry::w_cy_entry(Session& session, const QString& title, const QString& label, bool password,
                       QWidget* parent)
    : Window(session, WindowKind::Response, parent) {
    setWindowTitle(title);
    st_1 = create<StaticText>(QStringLiteral("st_1"), label);
    sle_1 = create<SingleLineEdit>(QStringLiteral("sle_1"));
    sle_1->setPassword(password);
    sle_1->setLimit(20);
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确定"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("Esc 取消"));
    auto* field = new QHBoxLayout;
    field->addWidget(st_1);
    field->addWidget(sle_1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cb_ok);
    buttons->addWidget(cb_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(field);
    all->addLayout(buttons);

    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    // Enter takes the same virtual call as the OK button, so an override in a derived window runs
    // for it too; other keys return 0 here.
    sle_1->onKey([this](int key, int) -> long {
        if (key != vk::Enter) return 0;
        cb_ok_clicked();
        return 1;
    });
}

void w_cy_entry::open() {
    session().gs_find.scode.clear();
    sle_1->setFocus();
}

void w_cy_entry::cb_ok_clicked() {
    // Blank input trims to "", which the opener can't tell from a cancel.
    session().gs_find.scode = sle_1->text().trimmed();
    close();
}

void w_cy_entry::cb_cancel_clicked() {
    session().gs_find.scode.clear();
    close();
}

void w_cy_entry::key(int code, int) {
    if (code == vk::Escape) cb_cancel_clicked();
}

}  // namespace pelmo
