#pragma once

#include <QTabWidget>
#include <functional>

namespace pelmo {

class TabPage;

/// A tab control with its pages, counted from 1. selectionchanging may refuse a change of page
/// (non-zero answer); selectionchanged follows an accepted change, with the old and new positions.
class Tab : public QTabWidget {
    Q_OBJECT
public:
    explicit Tab(QWidget* parent = nullptr);

    /// Adds the page at the end (the Tab owns it); returns its position.
    int addPage(TabPage* page);
    TabPage* page(int index) const;
    int pageCount() const { return count(); }
    /// Position of the page shown; 0 when none.
    int selectedTab() const { return currentIndex() + 1; }
    /// Shows the page at `index` (the events run as for a user's choice). Returns the page shown.
    int selectTab(int index);
    int selectTab(const TabPage* page);

    void onSelectionChanging(std::function<long(int oldIndex, int newIndex)> script) {
        m_changing = std::move(script);
    }
    void onSelectionChanged(std::function<void(int oldIndex, int newIndex)> script) {
        m_changed = std::move(script);
    }

private:
    void pageChanged(int index);

    int m_current = -1;
    bool m_reverting = false;
    std::function<long(int, int)> m_changing;
    std::function<void(int, int)> m_changed;
};

}  // namespace pelmo
