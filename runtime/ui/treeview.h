#pragma once

#include "runtime/core/value.h"
#include "runtime/ui/keys.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace pelmo {

/// One item of a TreeView as scripts read and write it.
struct TreeViewItem {
    QString label;
    Value data;
    int level = 0;                 // read only: 1 for items at the top, 2 for their children, ...
    int pictureIndex = 0;          // into the tree's pictures, from 1; 0 none
    int selectedPictureIndex = 0;  // shown while the item is current; 0: the picture
    bool expanded = false;         // read only
    bool children = false;         // read only: the item has children
    bool bold = false;
};

/// How findItem() moves from an item.
enum class TreeNavigation {
    Root,
    Next,
    Previous,
    Parent,
    Child,
    FirstVisible,
    NextVisible,
    PreviousVisible,
    Current
};

/// A tree of items, each known by a handle (a positive number; 0 means none or the top of the tree).
/// Items carry a label, a data value and a picture; their level follows from where they stand.
/// Items are not sorted and start collapsed. Events: clicked and doubleclicked with the handle of the
/// item (0 when none), selectionchanged with the old and new current items, key.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    /// Adds a picture for items; returns its index (from 1).
    int addPicture(const QIcon& icon);
    /// A picture file, or when no file of that name can be read, a stock picture of the runtime.
    int addPicture(const QString& file);
    /// Stock pictures of the runtime, n from 1 (a computer, folders, documents, ...).
    static QIcon stockPicture(int n);
    void clearPictures();
    int pictureCount() const { return static_cast<int>(m_pictures.size()); }

    /// Inserts the item as the last child of `parent` (0: at the top). Returns its handle, -1 when the
    /// parent does not exist.
    long insertItemLast(long parent, const TreeViewItem& item);
    long insertItemLast(long parent, const QString& label, const Value& data, int pictureIndex);
    /// Inserts the item as the first child of `parent` (0: at the top).
    long insertItemFirst(long parent, const TreeViewItem& item);
    /// Removes the item with its children; handle 0 removes every item. False for an unknown handle.
    bool deleteItem(long handle);
    int itemCount() const { return static_cast<int>(m_items.size()); }

    std::optional<TreeViewItem> item(long handle) const;
    bool getItem(long handle, TreeViewItem& item) const;
    /// Writes label, data, pictures and bold of the item. False for an unknown handle.
    bool setItem(long handle, const TreeViewItem& item);
    QString label(long handle) const;
    Value data(long handle) const;
    int level(long handle) const;  // 0 for an unknown handle

    /// The item found by moving `how` from `handle`; 0 when there is none. Root: the first item at the
    /// top; Current: the current item; Child: the first child; Next/Previous: the next or previous
    /// sibling; Parent; FirstVisible; NextVisible/PreviousVisible: through expanded items in screen order.
    long findItem(TreeNavigation how, long handle = 0) const;
    /// The first item after `after` in tree order (parents before children) whose data equals `data`.
    long findItemByData(const Value& data, long after = 0) const;
    long findItemByLabel(const QString& label, long after = 0) const;
    /// Handles of the children of `handle` (0: the items at the top), in order.
    QList<long> childItems(long handle) const;

    /// The current (selected) item; 0 when none.
    long currentItem() const;
    /// Makes the item current (selectionchanged runs as for a user's choice). False for an unknown handle.
    bool selectItem(long handle);
    bool expandItem(long handle);
    bool collapseItem(long handle);
    /// Expands the item and every item below it (0: the whole tree).
    bool expandAll(long handle = 0);
    bool isExpanded(long handle) const;

    void onClicked(std::function<void(long handle)> script) { m_clicked = std::move(script); }
    void onDoubleClicked(std::function<void(long handle)> script) { m_doubleClicked = std::move(script); }
    void onSelectionChanged(std::function<void(long oldHandle, long newHandle)> script) {
        m_selectionChanged = std::move(script);
    }
    void onKey(KeyHandler handler) { m_key = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// First item after `after` (0: from the top) that matches; 0 when none.
    long findItemIf(long after, const std::function<bool(long, QTreeWidgetItem*)>& match) const;
    struct Entry {
        QTreeWidgetItem* item = nullptr;  // owned by the tree widget
        Value data;
        int picture = 0;
        int selectedPicture = 0;
    };
    long handleOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(long handle) const;
    long insert(long parent, int position, const TreeViewItem& item);
    void forget(QTreeWidgetItem* item);
    void showPicture(long handle, bool current);
    void currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QList<QIcon> m_pictures;
    QHash<long, Entry> m_items;
    long m_nextHandle = 1;
    std::function<void(long)> m_clicked;
    std::function<void(long)> m_doubleClicked;
    std::function<void(long, long)> m_selectionChanged;
    KeyHandler m_key;
};

}  // namespace pelmo
