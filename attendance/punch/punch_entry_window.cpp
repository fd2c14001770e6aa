/*
 * Lays out a small entry form with two buttons and leaves the confirming action to the derived
 * window. The constructor only builds and connects; the row to type into comes from startEntry(),
 * which the derived class has to call.
 */
#include "attendance/punch/punch_entry_window.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

KqPunchEntryWindow::KqPunchEntryWindow(Session& session, const QString& view, QWidget* parent)
    : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("补录打卡时间"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), view);
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_4 = create<Button>(QStringLiteral("cb_4"), QStringLiteral("取消"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("补录打卡时间"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_2->setTextSize(12, true);
    auto* form = new QVBoxLayout(gb_2);
    form->addWidget(dw_1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cb_1);
    buttons->addStretch(1);
    buttons->addWidget(cb_4);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_2, 0, Qt::AlignHCenter);
    all->addWidget(gb_2, 1);
    all->addLayout(buttons);

    // The call is virtual and runs at the click, so it reaches the derived class's override
    // although the base constructor connects it.
    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_4->onClicked([this] { cb_4_clicked(); });
}

long KqPunchEntryWindow::startEntry() {
    f_resize(*this);
    dw_1->setTransObject(&session().sqlca);
    // Old rows go first, so the inserted row is the only one, also when an entry is started again.
    dw_1->reset();
    return dw_1->insertRow(0);
}

void KqPunchEntryWindow::cb_4_clicked() {
    // The session outlives this window: a code left from an earlier search would otherwise still
    // stand there after a cancel.
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
