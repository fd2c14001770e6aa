#include "runtime/ui/tabpage.h"

#include <QTabWidget>

namespace pelmo {

TabPage::TabPage(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {}

void TabPage::setText(const QString& text) {
    m_text = text;
    // The page sits in the tab widget's stack, whose parent is the tab widget.
    for (QObject* o = parent(); o; o = o->parent()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            const int i = tabs->indexOf(this);
            if (i >= 0) tabs->setTabText(i, text);
            break;
        }
    }
}

}  // namespace pelmo
