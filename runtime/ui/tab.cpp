/*
 * Lets scripts refuse or follow a page change, counting from 1 where Qt counts from 0. Qt signals
 * after switching, so a refusal switches back to the page kept in m_current.
 */
#include "runtime/ui/tab.h"

#include "runtime/ui/eventguard.h"
#include "runtime/ui/tabpage.h"

namespace pelmo {

Tab::Tab(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &Tab::pageChanged);
}

int Tab::addPage(TabPage* page) {
    const int i = addTab(page, page->text());
    if (m_current < 0) m_current = currentIndex();
    return i + 1;
}

TabPage* Tab::page(int index) const { return qobject_cast<TabPage*>(widget(index - 1)); }

int Tab::selectTab(int index) {
    if (index >= 1 && index <= count()) setCurrentIndex(index - 1);
    return selectedTab();
}

// A page not in this tab gives -1 + 1 = 0, which leaves the selection alone.
int Tab::selectTab(const TabPage* page) { return selectTab(indexOf(const_cast<TabPage*>(page)) + 1); }

void Tab::pageChanged(int index) {
    if (m_reverting) return;
    const int previous = m_current;
    if (previous == index) return;
    long refuse = 0;
    if (m_changing && previous >= 0) {
        // A false result from runEvent counts as a refusal.
        if (!runEvent(this, [&] { refuse = m_changing(previous + 1, index + 1); })) refuse = 1;
    }
    if (refuse != 0 && previous >= 0 && previous < count()) {
        // Switching back emits currentChanged again; the flag keeps that from running the scripts.
        m_reverting = true;
        setCurrentIndex(previous);
        m_reverting = false;
        return;
    }
    m_current = index;
    if (m_changed) runEvent(this, [&] { m_changed(previous + 1, index + 1); });
}

}  // namespace pelmo
