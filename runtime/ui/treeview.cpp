/*
 * Lets scripts address tree items by number instead of by pointer. Each widget item holds its
 * handle under a private data role, and m_items leads from the handle back to the item and to the
 * data value and picture numbers kept beside it; inserting and deleting must keep the two in step.
 * Label, font and expansion live in the widget item alone and are read from there. When the
 * current item changes, the icons are switched first and then the script handler runs.
 */
#include "runtime/ui/treeview.h"

#include "runtime/core/heldfiles.h"
#include "runtime/ui/eventguard.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace pelmo {

namespace {
constexpr int kHandleRole = Qt::UserRole + 1;
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &TreeView::currentChanged);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) {
        if (m_clicked) runEvent(this, [&] { m_clicked(handleOf(i)); });
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        if (m_doubleClicked) runEvent(this, [&] { m_doubleClicked(handleOf(i)); });
    });
}

int TreeView::addPicture(const QIcon& icon) {
    m_pictures.append(icon);
    return static_cast<int>(m_pictures.size());
}

int TreeView::addPicture(const QString& file) {
    QIcon icon;
    if (QFileInfo(file).isFile() && !heldfiles::isHeld(file)) icon = QIcon(file);
    // The stock picture goes by the index the new entry will get: with two pictures already there,
    // a file that gives no icon becomes picture 3 and shows SP_DirOpenIcon. The list grows either
    // way, so the indices of later pictures do not depend on which files could be loaded.
    if (icon.isNull()) icon = stockPicture(static_cast<int>(m_pictures.size()) + 1);
    return addPicture(icon);
}

QIcon TreeView::stockPicture(int n) {
    static const QStyle::StandardPixmap kStock[] = {
        QStyle::SP_ComputerIcon, QStyle::SP_DirIcon,
        QStyle::SP_DirOpenIcon,  QStyle::SP_FileIcon,
        QStyle::SP_FileLinkIcon, QStyle::SP_DriveHDIcon,
        QStyle::SP_DirHomeIcon,  QStyle::SP_FileDialogDetailedView,
    };
    constexpr int count = sizeof(kStock) / sizeof(kStock[0]);
    // Wraps around the eight entries: 8 gives the last one, 9 the first again. Zero and negative
    // numbers count as 1, which keeps the index from going below 0.
    const int i = ((n > 0 ? n : 1) - 1) % count;
    return QApplication::style()->standardIcon(kStock[i]);
}

void TreeView::clearPictures() {
    m_pictures.clear();
    // Only the shown icons go. The entries keep their picture numbers, which apply to pictures
    // added later once showPicture() runs for the item again.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) it->item->setIcon(0, QIcon());
}

// Giving 0 for null lets callers pass on what the widget returns, such as a missing parent or
// sibling, without a check of their own.
long TreeView::handleOf(const QTreeWidgetItem* item) const {
    return item ? static_cast<long>(item->data(0, kHandleRole).toLongLong()) : 0;
}

QTreeWidgetItem* TreeView::itemOf(long handle) const {
    auto it = m_items.constFind(handle);
    return it == m_items.constEnd() ? nullptr : it->item;
}

long TreeView::insert(long parent, int position, const TreeViewItem& node) {
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != 0) {
        parentItem = itemOf(parent);
        if (!parentItem) return -1;
    }
    auto* item = new QTreeWidgetItem;
    // Taken only after the parent was found, and counted up without reuse, so a handle kept from a
    // deleted item does not lead to a newer one.
    const long handle = m_nextHandle++;
    item->setData(0, kHandleRole, static_cast<qlonglong>(handle));
    item->setText(0, node.label);
    if (node.bold) {
        QFont f = item->font(0);
        f.setBold(true);
        item->setFont(0, f);
    }
    Entry e;
    e.item = item;
    e.data = node.data;
    e.picture = node.pictureIndex;
    e.selectedPicture = node.selectedPictureIndex;
    // Has to be in the map before showPicture() below, which finds the item and its picture number
    // there.
    m_items.insert(handle, e);
    if (parentItem) {
        parentItem->insertChild(position < 0 ? parentItem->childCount() : position, item);
    } else {
        insertTopLevelItem(position < 0 ? topLevelItemCount() : position, item);
    }
    showPicture(handle, false);
    return handle;
}

long TreeView::insertItemLast(long parent, const TreeViewItem& item) { return insert(parent, -1, item); }

long TreeView::insertItemLast(long parent, const QString& label, const Value& data, int pictureIndex) {
    TreeViewItem i;
    i.label = label;
    i.data = data;
    i.pictureIndex = pictureIndex;
    return insert(parent, -1, i);
}

long TreeView::insertItemFirst(long parent, const TreeViewItem& item) { return insert(parent, 0, item); }

// Drops the entries of the whole subtree by the handle stored in each item, so it has to run while
// the items still exist.
void TreeView::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
    m_items.remove(handleOf(item));
}

bool TreeView::deleteItem(long handle) {
    if (handle == 0) {
        clear();
        m_items.clear();
        return true;
    }
    QTreeWidgetItem* item = itemOf(handle);
    if (!item) return false;
    forget(item);
    delete item;  // the tree widget lets go of it and of its children
    return true;
}

std::optional<TreeViewItem> TreeView::item(long handle) const {
    auto it = m_items.constFind(handle);
    if (it == m_items.constEnd()) return std::nullopt;
    TreeViewItem out;
    out.label = it->item->text(0);
    out.data = it->data;
    out.level = level(handle);
    out.pictureIndex = it->picture;
    out.selectedPictureIndex = it->selectedPicture;
    out.expanded = it->item->isExpanded();
    out.children = it->item->childCount() > 0;
    out.bold = it->item->font(0).bold();
    return out;
}

bool TreeView::getItem(long handle, TreeViewItem& out) const {
    auto i = item(handle);
    if (!i) return false;
    out = *i;
    return true;
}

bool TreeView::setItem(long handle, const TreeViewItem& node) {
    auto it = m_items.find(handle);
    if (it == m_items.end()) return false;
    it->item->setText(0, node.label);
    QFont f = it->item->font(0);
    f.setBold(node.bold);
    it->item->setFont(0, f);
    it->data = node.data;
    it->picture = node.pictureIndex;
    it->selectedPicture = node.selectedPictureIndex;
    // An edit of the current item has to show the right picture at once, as no change of the
    // current item follows that would do it.
    showPicture(handle, currentItem() == handle);
    return true;
}

QString TreeView::label(long handle) const {
    QTreeWidgetItem* i = itemOf(handle);
    return i ? i->text(0) : QString();
}

Value TreeView::data(long handle) const {
    auto it = m_items.constFind(handle);
    return it == m_items.constEnd() ? Value() : it->data;
}

// Counts the item itself and then each parent: an item two steps below a top item has level 3.
int TreeView::level(long handle) const {
    QTreeWidgetItem* i = itemOf(handle);
    if (!i) return 0;
    int n = 1;
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) ++n;
    return n;
}

long TreeView::findItem(TreeNavigation how, long handle) const {
    QTreeWidgetItem* i = itemOf(handle);
    switch (how) {
        case TreeNavigation::Root:
            return handleOf(topLevelItem(0));
        case TreeNavigation::Current:
            return currentItem();
        case TreeNavigation::Child:
            if (handle == 0) return handleOf(topLevelItem(0));
            return i && i->childCount() > 0 ? handleOf(i->child(0)) : 0;
        case TreeNavigation::Parent:
            return i ? handleOf(i->parent()) : 0;
        case TreeNavigation::Next:
        case TreeNavigation::Previous: {
            if (!i) return 0;
            const int step = how == TreeNavigation::Next ? 1 : -1;
            // Stepping past either end relies on child() and topLevelItem() returning null for an
            // index out of range: Next from the last of three siblings asks for index 3 and yields
            // 0. Top items have no parent item, so they are stepped through the widget instead.
            if (QTreeWidgetItem* p = i->parent()) return handleOf(p->child(p->indexOfChild(i) + step));
            return handleOf(topLevelItem(indexOfTopLevelItem(i) + step));
        }
        case TreeNavigation::FirstVisible:
            // Asks for the item at the top left of the viewport, so the answer follows scrolling;
            // the first top item stands in when no item lies there.
            return handleOf(itemAt(0, 0) ? itemAt(0, 0) : topLevelItem(0));
        case TreeNavigation::NextVisible:
            return i ? handleOf(itemBelow(i)) : 0;
        case TreeNavigation::PreviousVisible:
            return i ? handleOf(itemAbove(i)) : 0;
    }
    return 0;
}

// Walks the tree from the top and skips everything up to and including `after`, so a search goes
// on when the last hit is passed in. If `after` is not in the tree, nothing is tested and the
// result is 0.
long TreeView::findItemIf(long after, const std::function<bool(long, QTreeWidgetItem*)>& match) const {
    bool passed = after == 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it) {
        const long h = handleOf(*it);
        if (!passed) {
            passed = h == after;
            continue;
        }
        if (match(h, *it)) return h;
    }
    return 0;
}

long TreeView::findItemByData(const Value& data, long after) const {
    return findItemIf(after, [&](long h, QTreeWidgetItem*) { return m_items.value(h).data == data; });
}

long TreeView::findItemByLabel(const QString& label, long after) const {
    return findItemIf(after, [&](long, QTreeWidgetItem* i) { return i->text(0) == label; });
}

QList<long> TreeView::childItems(long handle) const {
    QList<long> out;
    if (handle == 0) {
        for (int i = 0; i < topLevelItemCount(); ++i) out.append(handleOf(topLevelItem(i)));
        return out;
    }
    if (QTreeWidgetItem* item = itemOf(handle)) {
        for (int i = 0; i < item->childCount(); ++i) out.append(handleOf(item->child(i)));
    }
    return out;
}

long TreeView::currentItem() const { return handleOf(QTreeWidget::currentItem()); }

bool TreeView::selectItem(long handle) {
    QTreeWidgetItem* i = itemOf(handle);
    if (!i) return false;
    setCurrentItem(i);
    return true;
}

bool TreeView::expandItem(long handle) {
    QTreeWidgetItem* i = itemOf(handle);
    if (!i) return false;
    i->setExpanded(true);
    return true;
}

bool TreeView::collapseItem(long handle) {
    QTreeWidgetItem* i = itemOf(handle);
    if (!i) return false;
    i->setExpanded(false);
    return true;
}

bool TreeView::expandAll(long handle) {
    if (handle == 0) {
        QTreeWidget::expandAll();
        return true;
    }
    QTreeWidgetItem* i = itemOf(handle);
    if (!i) return false;
    QList<QTreeWidgetItem*> todo{i};
    while (!todo.isEmpty()) {
        QTreeWidgetItem* x = todo.takeLast();
        x->setExpanded(true);
        for (int c = 0; c < x->childCount(); ++c) todo.append(x->child(c));
    }
    return true;
}

bool TreeView::isExpanded(long handle) const {
    QTreeWidgetItem* i = itemOf(handle);
    return i && i->isExpanded();
}

void TreeView::showPicture(long handle, bool current) {
    auto it = m_items.constFind(handle);
    if (it == m_items.constEnd()) return;
    // A selected picture of 0 falls back to the normal one. Numbers start at 1, so 3 reads
    // m_pictures[2]; a number outside the list clears the icon.
    int n = current && it->selectedPicture > 0 ? it->selectedPicture : it->picture;
    it->item->setIcon(0, n >= 1 && n <= m_pictures.size() ? m_pictures[n - 1] : QIcon());
}

void TreeView::currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    const long oldHandle = handleOf(previous);
    const long newHandle = handleOf(current);
    // Either handle is 0 when there was or is no current item; showPicture() finds no entry for it
    // and does nothing.
    showPicture(oldHandle, false);
    showPicture(newHandle, true);
    if (m_selectionChanged) runEvent(this, [&] { m_selectionChanged(oldHandle, newHandle); });
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    // A key the script handler takes ends here, so the tree's own navigation does not act on it as
    // well.
    if (runKeyHandler(this, m_key, event)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace pelmo
