#pragma once

#include "runtime/ui/keys.h"

#include <QIcon>
#include <QListWidget>
#include <functional>

namespace pelmo {

/// A list box whose entries carry a picture before their text. Entries are counted from 1 and stay in
/// the order they are added (unless sorted). Events: selectionchanged (the user chose an entry; choosing
/// from a script with selectItem() runs nothing), key, losefocus.
class PictureListBox : public QListWidget {
    Q_OBJECT
public:
    explicit PictureListBox(QWidget* parent = nullptr);

    /// Adds a picture for entries; returns its index (from 1).
    int addPicture(const QIcon& icon);
    /// Adds an entry with the picture (0: none); returns its index.
    int addItem(const QString& text, int pictureIndex = 0);
    /// Removes every entry (the system's reset; QAbstractItemView::reset() is another thing).
    void resetItems() { clear(); }
    int totalItems() const { return count(); }
    QString text(int index) const;
    /// The selected entry, 0 when none.
    int selectedIndex() const { return currentRow() + 1; }
    /// Selects the entry without running selectionchanged; 0 for a bad index (nothing selected then).
    int selectItem(int index);

    void onSelectionChanged(std::function<void(int index)> script) { m_selectionChanged = std::move(script); }
    void onKey(KeyHandler handler) { m_key = std::move(handler); }
    void onLoseFocus(std::function<void()> script) { m_loseFocus = std::move(script); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<QIcon> m_pictures;
    bool m_scripted = false;  // a selection made by selectItem(), not by the user
    std::function<void(int)> m_selectionChanged;
    KeyHandler m_key;
    std::function<void()> m_loseFocus;
};

}  // namespace pelmo
