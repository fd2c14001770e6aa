/*
 * Gives a code list an optional button of its own and a guarded way to run statements from it. A
 * derived list passes the button's caption and overrides the click handler, which can call
 * runWhileBrowsing(). That asks first, saves as one step and then reads the list again.
 */
#include "attendance/setup/code_list_window.h"

#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"

#include <QBoxLayout>

namespace pelmo {

KqCodeListWindow::KqCodeListWindow(Session& session, const ListDef& def, const QString& action,
                                   QWidget* parent)
    : CodeListWindow(session, def, parent) {
    if (action.isEmpty()) return;
    cb_prn = create<Button>(QStringLiteral("cb_prn"), action);
    auto* bar = static_cast<QBoxLayout*>(gb_1->layout());
    // Takes the place of cb_ok in the bar: with cb_ok at index 3, cb_prn becomes 3 and cb_ok 4.
    bar->insertWidget(bar->indexOf(cb_ok), cb_prn);
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    cb_prn->onClicked([this] { cb_prn_clicked(); });
}

bool KqCodeListWindow::save() { return saveStep(session().sqlca, {dw_1->dataStore()}).ok; }

// The rows as stored now, the list left where it stands on the row chosen.
void KqCodeListWindow::beforeModify() { dw_1->retrieveInPlace(); }

void KqCodeListWindow::runWhileBrowsing(const QString& question, const std::function<bool()>& statements) {
    if (ii_action != 0) return;
    const QString title = QStringLiteral("系统信息");
    if (messageBox(title, question, Icon::Question, Buttons::YesNo, 2) != 1) return;
    if (!saveStep(session().sqlca, statements).ok)
        saveFailureBox(session().sqlca, QStringLiteral("数据保存失败，输入数据无效!!!"));
    // Read again after a failure too, so the list shows what is stored.
    dw_1->retrieve();
}

}  // namespace pelmo
