#pragma once

#include "runtime/ui/keys.h"

#include <QComboBox>
#include <functional>

namespace pelmo {

/// A drop-down list of text items, counted from 1 as the scripts count them (0: none). A sorted list
/// keeps its items in ascending text order as they are added. Items of code lists read "[code] name";
/// code() gives the code of the shown item.
class DropDownListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownListBox(QWidget* parent = nullptr);

    void setSorted(bool sorted) { m_sorted = sorted; }
    bool sorted() const { return m_sorted; }
    /// The user may type a text that is not an item.
    void setAllowEdit(bool allow);

    /// Adds an item (in its place when sorted, else at the end); returns its position.
    int addItem(const QString& text);
    /// Inserts before `index` (0 or beyond the end: at the end); a sorted list still sorts. Returns the
    /// position.
    int insertItem(const QString& text, int index);
    bool deleteItem(int index);
    /// Removes every item.
    void reset();
    int totalItems() const { return count(); }
    /// Text of the item at `index`; "" when there is none.
    QString text(int index) const;

    /// The text shown: the selected item, or what was typed when editing is allowed.
    QString text() const;
    /// Shows the item whose text equals `text`; with editing allowed an unknown text is shown as typed,
    /// else nothing is shown. No selectionchanged event.
    void setText(const QString& text);
    /// Position of the shown item; 0 when none.
    int selectedIndex() const { return currentIndex() + 1; }
    /// Shows the item at `index` (0: none). Returns the position shown, 0 when none. No event.
    int selectItem(int index);
    /// Shows the first item after `start` whose text begins with `text` (case ignored). Returns its
    /// position, 0 when none (the shown item then stays).
    int selectItem(const QString& text, int start = 0);
    /// Position of the first item after `start` whose text begins with `text` (case ignored); 0 when none.
    int findItem(const QString& text, int start = 0) const;

    /// The code of "[code] name" in the shown item, without blanks; "" when the text has none.
    QString code() const { return codeOf(text()); }
    static QString codeOf(const QString& itemText);

    /// The user chose an item (its position).
    void onSelectionChanged(std::function<void(int index)> script) { m_selectionChanged = std::move(script); }
    /// Editing allowed: the typed text was changed and committed (Enter or focus leaving).
    void onModified(std::function<void()> script) { m_modified = std::move(script); }
    void onKey(KeyHandler handler) { m_key = std::move(handler); }
    /// Editing allowed: runs the modified event when the typed text changed since the last one, as Enter
    /// or the focus leaving the list does.
    void commitEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_sorted = false;
    bool m_editChanged = false;
    std::function<void(int)> m_selectionChanged;
    std::function<void()> m_modified;
    KeyHandler m_key;
};

}  // namespace pelmo
