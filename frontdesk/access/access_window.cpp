/*
 * Lays out and opens the window that pairs an editable list with the authorisation items of its
 * current row's level. A derived window creates its buttons first, hands them to build(), and
 * calls openLists() when it opens. From then on the editor's row callback and showItems() keep the
 * two lists in step.
 */
#include "frontdesk/access/access_window.h"

#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "frontdesk/access/access_rules.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

AccessWindow::AccessWindow(Session& session, const QString& title, QWidget* parent)
    : Window(session, WindowKind::Sheet, parent), m_title(title) {
    setWindowTitle(title);
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_title->setTextColor(QColor(255, 0, 0));
    st_title->setTextSize(11);
}

// `cb_ok`, `cb_cancel` and `cb_add` are used here directly besides the lists passed in, so they
// must exist before the call.
void AccessWindow::build(const QString& listView, std::initializer_list<Button*> buttons,
                         std::initializer_list<QWidget*> tabOrder, QList<Button*> browse,
                         const QString& levelColumn) {
    m_levelColumn = levelColumn;
    dw_1 = create<DataView>(QStringLiteral("dw_1"), listView);
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_xt_sqxm"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    auto* row = new QHBoxLayout(gb_4);
    row->addWidget(st_title);
    row->addStretch(1);
    for (Button* b : buttons) row->addWidget(b);
    auto* lists = new QHBoxLayout(gb_2);
    lists->addWidget(dw_1, 7);
    lists->addWidget(dw_2, 3);
    auto* top = new QVBoxLayout(this);
    top->addWidget(gb_4);
    top->addWidget(gb_2, 1);
    tabChain(QList<QWidget*>{dw_1, dw_2} + QList<QWidget*>(tabOrder));

    editor.attach(dw_1);
    editor.setButtons(std::move(browse), {cb_ok, cb_cancel}, cb_add);
    cb_cancel->setGivesUpTyping(true);
    // The column is read from `m_levelColumn` at each call, so one callback serves whichever
    // column the derived window names.
    editor.onRowShown([this](long row) { showItems(dw_1->getItemString(row, m_levelColumn)); });
}

void AccessWindow::openLists() {
    st_title->setText(m_title);
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    dw_2->setTransObject(&sqlca);
    dw_2->reset();
    dw_2->setReadOnly(true);
    dw_1->setTransObject(&sqlca);
    dw_1->retrieve();
    dw_1->setReadOnly(true);
    if (dw_1->rowCount() >= 1) {
        dw_1->scrollToRow(1);
        dw_1->setFocus();
        // The first row's items are loaded explicitly, so the opening does not depend on the row
        // callback.
        showItems(dw_1->getItemString(1, m_levelColumn));
    } else {
        cb_add->setFocus();
    }
    wf_cb_enable();
    ii_action = 0;
}

// An empty code must not reach retrieve(), where the list name would be the bare prefix; "05"
// retrieves "QX05".
void AccessWindow::showItems(const QString& level) {
    if (level.isEmpty())
        dw_2->reset();
    else
        dw_2->retrieve({access::itemListName(level)});
}

void AccessWindow::key(int vk, int keyflags) {
    Q_UNUSED(keyflags);
    ListEditor::windowKey(*this, vk, cb_esc);
}

}  // namespace pelmo
