/*
 * Builds the shared Qt layouts and tab order from widgets the caller has already created.
 */
#include "base/lists/window_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace pelmo {

void tabChain(const QList<QWidget*>& controls) {
    QWidget* before = nullptr;
    for (QWidget* c : controls) {
        // Controls are linked in pairs: a, b, c gives a to b, then b to c. An empty or single list
        // sets nothing.
        if (before) QWidget::setTabOrder(before, c);
        before = c;
    }
}

QHBoxLayout* rowIn(QWidget* box, std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout(box);
    for (QWidget* c : controls) row->addWidget(c);
    tabChain(controls);
    return row;
}

QHBoxLayout* besideTree(QWidget* tree, std::initializer_list<QWidget*> panes, int share) {
    // Created without a parent, so the caller has to place it in a layout or widget.
    auto* row = new QHBoxLayout;
    row->addWidget(tree, 1);
    // With share 3 and one pane visible, the tree gets a quarter of the width.
    for (QWidget* pane : panes) row->addWidget(pane, share);
    return row;
}

void dialogLayout(QWidget* dialog, QWidget* title, QWidget* box, QWidget* ok, QWidget* cancel) {
    dialogLayout(dialog, title, box, {ok}, cancel);
}

void dialogLayout(QWidget* dialog, QWidget* title, QWidget* box, std::initializer_list<QWidget*> oks,
                  QWidget* cancel) {
    auto* buttons = new QHBoxLayout;
    for (QWidget* ok : oks) buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(dialog);
    all->addWidget(title, 0, Qt::AlignHCenter);
    all->addWidget(box);
    all->addLayout(buttons);
}

}  // namespace pelmo
