/*
 * Shows the rows of a DataStore in a table with a painted heading and a cell editor that follows
 * the cursor. Store changes arrive through storeReset() and its neighbours, which update the row
 * count the model reports and signal the table; painting then reads the values back through
 * data(). The cursor travels both ways: setCell() places it for the DataView, currentChanged()
 * reports moves made in the table, and m_settingCell keeps one from echoing the other.
 * syncEditing() then fits the editor to the cell. Rows count from 1 in the store and the DataView
 * but from 0 in the model, so they are converted here.
 */
#include "runtime/ui/dataview_grid.h"

#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace pelmo {

// --- Model ----------------------------------------------------------------------------------------

DataViewModel::DataViewModel(DataView* view, DataStore* ds, FieldDisplay* display, QObject* parent)
    : QAbstractTableModel(parent), m_view(view), m_ds(ds), m_display(display) {}

// Maps each shown field to its store column once, so that data() and storeItemChanged() need no
// lookup by name. A field the definition does not know gets -1 and counts as computed; without a
// definition that is every field. The row count is read again inside the same reset, so the table
// sees new fields and new rows as one change.
void DataViewModel::setFields(const QStringList& fields) {
    beginResetModel();
    m_fields = fields;
    m_storeColumn.clear();
    m_hasComputed = false;
    const ViewDef* def = m_ds->definition();
    for (const QString& f : m_fields) {
        const int i = def ? def->columnIndex(f) : -1;
        m_storeColumn << i;
        m_hasComputed = m_hasComputed || i < 0;
    }
    m_rows = int(m_ds->rowCount());
    endResetModel();
}

// Reports m_rows, not the store's own count: the store has already changed when its signal
// arrives, and Qt requires the reported count to change only between the begin and end calls. A
// valid parent is a cell, which has no child rows.
int DataViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DataViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_fields.size()) return {};
    const long row = index.row() + 1;
    const QString& f = m_fields[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            return m_display->text(row, f);
        case Qt::EditRole:
            return m_display->editText(row, f);
        case Qt::TextAlignmentRole:
            return int(m_display->alignment(f));
        case Qt::CheckStateRole: {
            const ViewColumn* c = m_display->column(f);
            if (!c || c->edit.kind != EditStyle::CheckBox) return {};
            // getItem() counts columns from 1 while m_storeColumn counts from 0, so stored index 2
            // is read as column 3.
            const Value v = m_ds->getItem(row, m_storeColumn[index.column()] + 1);
            // Only a value equal to checkOn shows a tick; one that matches neither checkOn nor
            // checkOff shows as unchecked.
            return FieldDisplay::sameValue(v, c->edit.checkOn) ? Qt::Checked : Qt::Unchecked;
        }
        // The highlight wins over the column's own colour. The Active palette group is named
        // outright, so the highlight keeps its colours when the window is inactive.
        case Qt::BackgroundRole:
            if (m_ds->isSelected(row))
                return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
            if (const auto color = m_view->columnBackground(row, f)) return QBrush(*color);
            return {};
        case Qt::ForegroundRole:
            if (m_ds->isSelected(row))
                return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
            return {};
        default:
            return {};
    }
}

bool DataViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the check boxes of the grid come here (cell editors commit through the view).
    if (role != Qt::CheckStateRole || !index.isValid()) return false;
    const QString f = field(index.column());
    const ViewColumn* c = m_display->column(f);
    if (!c || c->edit.kind != EditStyle::CheckBox) return false;
    const long row = index.row() + 1;
    if (!m_view->isEditable(row, f)) return false;
    const bool on = value.toInt() == Qt::Checked;
    // A tick in another cell first commits what is being typed in the current one and brings the
    // cursor over. If that text is refused, nothing is toggled and the cursor stays. A tick in the
    // current cell skips both steps.
    if (row != m_view->getRow() || f != m_view->getColumnName()) {
        if (m_view->acceptText() < 0) return false;
        m_view->moveCursor(row, f, true);
    }
    // The value goes in as text, and the result is true only for Accepted, so a refused toggle is
    // reported to Qt as not done.
    return m_view->commitData(row, f, (on ? c->edit.checkOn : c->edit.checkOff).toString()) ==
           DataView::Outcome::Accepted;
}

Qt::ItemFlags DataViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString& f = m_fields[index.column()];
    if (m_view->isEditable(index.row() + 1, f)) {
        const ViewColumn* c = m_display->column(f);
        // A check box gets the checkable flag instead of the editable one, so the table opens no
        // editor on it and the toggle arrives in setData().
        fl |= (c && c->edit.kind == EditStyle::CheckBox) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return fl;
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size()) return {};
    if (role == Qt::DisplayRole) return m_view->text(m_view->headingObject(m_fields[section]));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

void DataViewModel::refreshAll() {
    // With no rows or no fields there is no last cell, and the range would end in an invalid
    // index.
    if (m_rows > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_fields.size()) - 1));
}

// Takes a 1-based row: row 3 repaints model row 2. Rows outside the count last told to the table
// are ignored.
void DataViewModel::refreshRow(long row) {
    if (row < 1 || row > m_rows || m_fields.isEmpty()) return;
    emit dataChanged(index(int(row - 1), 0), index(int(row - 1), int(m_fields.size()) - 1));
}

void DataViewModel::storeReset() {
    // Only the row count is read again; the field mapping stays as setFields() left it. The table
    // loses its current index in a reset, so the cursor has to be placed again afterwards.
    beginResetModel();
    m_rows = int(m_ds->rowCount());
    endResetModel();
}

void DataViewModel::storeRowInserted(long row) {
    const int n = int(m_ds->rowCount());
    // A single insertion can be told to the table only if the store is exactly one row ahead. With
    // m_rows 5, a store count of 6 and row 3, model row 2 is inserted; with a count of 7 the steps
    // between are unknown, so everything is reset.
    if (n != m_rows + 1 || row < 1 || row > n) return storeReset();
    beginInsertRows({}, int(row - 1), int(row - 1));
    m_rows = n;
    endInsertRows();
}

void DataViewModel::storeRowDeleted(long row) {
    const int n = int(m_ds->rowCount());
    // The upper bound is the old count, because the deleted row may have been the last: with
    // m_rows 5, a store count of 4 and row 5, model row 4 is removed.
    if (n != m_rows - 1 || row < 1 || row > m_rows) return storeReset();
    beginRemoveRows({}, int(row - 1), int(row - 1));
    m_rows = n;
    endRemoveRows();
}

void DataViewModel::storeItemChanged(long row, int storeColumn) {
    if (row < 1 || row > m_rows) return;
    const int r = int(row - 1);
    // The loop does not stop at the first match, so a store column shown by two fields is
    // repainted in both.
    for (int i = 0; i < m_storeColumn.size(); ++i)
        if (m_storeColumn[i] == storeColumn) emit dataChanged(index(r, i), index(r, i));
    // Computed fields and cell colours may follow any column of the row.
    if (m_hasComputed || m_view->hasColumnBackgrounds()) refreshRow(row);
}

void DataViewModel::headingsChanged() {
    if (!m_fields.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_fields.size()) - 1);
}

// --- Header ---------------------------------------------------------------------------------------

DataViewHeader::DataViewHeader(DataView* view, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_view(view) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignCenter);
}

// Two heading rows are kept only when there are groups to fill the upper one. The geometry update
// makes the table ask sizeHint() again, since the height depends on m_rows.
void DataViewHeader::setGroups(const QList<Group>& groups, int rows) {
    m_groups = groups;
    m_rows = std::clamp(rows, 1, 2);
    if (m_groups.isEmpty()) m_rows = 1;
    updateGeometry();
    viewport()->update();
}

const DataViewHeader::Group* DataViewHeader::groupOf(int column) const {
    if (m_rows < 2) return nullptr;
    for (const Group& g : m_groups)
        if (column >= g.first && column <= g.last) return &g;
    return nullptr;
}

QString DataViewHeader::captionOf(const Group& g) const {
    // A caption with a text object takes that object's current text from the view; the fixed
    // caption serves only groups without one.
    return g.object.isEmpty() ? g.caption : m_view->text(g.object);
}

QSize DataViewHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // Each heading row is at least the font height plus 8 pixels. With a font height of 16 and a
    // base hint of 22, a row is 24 high and two rows are 48.
    const int line = fontMetrics().height() + 8;
    s.setHeight(std::max(line, s.height()) * m_rows);
    return s;
}

// Qt paints the heading one section at a time, so a group caption is drawn once for each of its
// columns, laid out over the whole group but clipped to the section being painted. The slices join
// into one caption only if every call computes the same rectangle.
void DataViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const Group* g = groupOf(logicalIndex);
    if (!g) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Lower half: the column's own heading.
    const int half = rect.height() / 2;
    // The lower part takes the odd pixel: a height of 49 splits into 24 above and 25 below,
    // leaving no gap.
    QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    // The heading's painting clips to its half: the caption is painted apart, within this column.
    painter->save();
    QHeaderView::paintSection(painter, lower, logicalIndex);
    painter->restore();
    // Upper half: the group caption across the group's columns.
    int x0 = sectionViewportPosition(g->first);
    // For columns at 100 and 180 that are 80 and 60 wide, the group runs from 100 to 240. The
    // positions are viewport positions, so x0 is negative when the group starts left of the part
    // in sight.
    const int x1 = sectionViewportPosition(g->last) + sectionSize(g->last);
    QRect upper(x0, rect.top(), x1 - x0, half);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = upper;
    opt.section = logicalIndex;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half));
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    // A caption over more columns than are in sight stands in the middle of the part in sight.
    const QRect seen = upper.intersected(QRect(0, upper.top(), viewport()->width(), upper.height()));
    // A group from -60 to 240 in a viewport 200 wide has its text centred in 0 to 200. Only the
    // label uses this narrower rectangle; the section background above was drawn over the full
    // group.
    opt.rect = seen.isEmpty() ? upper : seen;
    opt.text = captionOf(*g);
    style()->drawControl(QStyle::CE_HeaderLabel, &opt, painter, this);
    painter->restore();
}

void DataViewHeader::paintCaptionsAnew() {
    // The captions stand in the part in sight: moved, they are painted anew, not shifted.
    if (!m_groups.isEmpty()) viewport()->update();
}

QString DataViewHeader::objectAt(const QPoint& pos) const {
    const int column = logicalIndexAt(pos);
    if (column < 0) return QString();
    // The split at half the height matches paintSection(). In the upper half of a grouped column
    // the answer is the group's object, even when that is empty, and then no click is reported; a
    // column without a group answers with its own heading at any height.
    if (const Group* g = groupOf(column); g && pos.y() < height() / 2) return g->object;
    if (auto* model = qobject_cast<DataViewModel*>(this->model()))
        return m_view->headingObject(model->field(column));
    return QString();
}

void DataViewHeader::mousePressEvent(QMouseEvent* e) {
    m_pressPos = e->position().toPoint();
    QHeaderView::mousePressEvent(e);
}

void DataViewHeader::mouseReleaseEvent(QMouseEvent* e) {
    QHeaderView::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    // A release far from the press is a drag, such as resizing a column, and does not count as a
    // click.
    if (e->button() == Qt::LeftButton &&
        (p - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        const QString object = objectAt(p);
        if (!object.isEmpty()) emit objectClicked(object);
    }
}

void DataViewHeader::mouseDoubleClickEvent(QMouseEvent* e) {
    QHeaderView::mouseDoubleClickEvent(e);
    const QString object = objectAt(e->position().toPoint());
    if (!object.isEmpty()) emit objectDoubleClicked(object);
}

// --- Grid -----------------------------------------------------------------------------------------

DataViewGrid::DataViewGrid(DataView* view, DataViewModel* model, QWidget* parent)
    : QTableView(parent), m_view(view), m_model(model) {
    m_header = new DataViewHeader(view, this);
    setHorizontalHeader(m_header);
    // openEditor(), closeOpenEditor() and closeEditor() reach the delegate by casting
    // itemDelegate() to this type, so another delegate type would leave the grid without a known
    // open editor.
    setItemDelegate(new DataViewDelegate(view, this));
    setModel(model);
    // The highlight comes from the store through the model's colour roles, so the table must not
    // keep a selection of its own.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    // Fixed row heights: the view then never measures rows, however many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // pointSize() is -1 for a font sized in pixels; 9 points then serve as the base for zooming.
    m_baseFontSize = font().pointSize() > 0 ? font().pointSize() : 9;
    // The table moves its heading by scrolling what is painted; the group captions stand in the part in
    // sight, so they are painted anew wherever the list is scrolled sideways.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &DataViewHeader::paintCaptionsAnew);
    // Row 0 tells the view that the click was on the heading, not on a row.
    connect(m_header, &DataViewHeader::objectClicked, view,
            [view](const QString& o) { view->fireClicked(0, o); });
    connect(m_header, &DataViewHeader::objectDoubleClicked, view,
            [view](const QString& o) { view->fireDoubleClicked(0, o); });
}

void DataViewGrid::setupColumns() {
    const QFontMetrics fm(font());
    const int charWidth = std::max(fm.horizontalAdvance(QLatin1Char('0')), 4);
    // One extra character is added as padding: a field of 10 characters with a digit width of 7
    // gets 77 pixels. Every call sets all the columns, so widths dragged by the user are replaced.
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_header->resizeSection(i, (m_view->display()->widthChars(m_model->field(i)) + 1) * charWidth);
    verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    verticalHeader()->setMinimumSectionSize(fm.height() + 2);
    m_header->updateGeometry();
}

void DataViewGrid::applyZoom(int percent) {
    QFont f = font();
    // The zoom is taken from the base size, not the present one, so repeated calls do not add up:
    // a base of 9 at 150 percent gives 13.5 points each time. The fonts must be set before
    // setupColumns(), which measures them.
    f.setPointSizeF(m_baseFontSize * percent / 100.0);
    setFont(f);
    m_header->setFont(f);
    setupColumns();
}

void DataViewGrid::scrollRowsTo(int value) {
    executeDelayedItemsLayout();
    updateGeometries();
    // A scroll bar clamps its value to its range, so with the range not yet updated a value of 40
    // could end up at 0.
    verticalScrollBar()->setValue(value);
}

QModelIndex DataViewGrid::cellIndex(long row, int column) const {
    // Row 0 or a column of -1 gives an invalid index, which callers take as no cell.
    return m_model->index(int(row - 1), column);
}

QWidget* DataViewGrid::openEditor() const {
    auto* delegate = qobject_cast<DataViewDelegate*>(itemDelegate());
    return delegate ? delegate->openEditor() : nullptr;
}

void DataViewGrid::closeOpenEditor() {
    if (QWidget* ed = openEditor()) qobject_cast<DataViewDelegate*>(itemDelegate())->close(ed);
}

// Puts the table's cursor where the data view's cursor is. The flag stops currentChanged() from
// reporting the move back, and syncEditing() runs once at the end, after scrolling, so the editor
// opens on a cell already in sight when scrolling is asked for.
void DataViewGrid::setCell(long row, int column, bool scroll) {
    const QModelIndex idx = cellIndex(row, column);
    m_settingCell = true;
    if (idx != currentIndex()) selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    m_settingCell = false;
    if (scroll && idx.isValid()) scrollTo(idx);
    syncEditing();
}

// Brings the editor into line with the current cell; calling it again with nothing changed does no
// harm, so each event that may matter simply calls it. It closes an editor that is not wanted or
// sits on another cell, keeps a fitting one, and otherwise opens one if the focus is within the
// grid.
void DataViewGrid::syncEditing() {
    if (m_releasing) return;
    const QModelIndex cur = currentIndex();
    QWidget* ed = openEditor();
    const bool want = cur.isValid() && !m_view->isReadOnly() &&
                      m_view->isEditable(cur.row() + 1, m_model->field(cur.column()));
    if (!want) {
        if (ed) closeOpenEditor();
        return;
    }
    // An editor left on another cell (its row deleted or the rows read again under it) is closed: what is
    // typed goes to the cell the cursor is on.
    if (ed && qobject_cast<DataViewDelegate*>(itemDelegate())->editorIndex() != cur) {
        closeOpenEditor();
        ed = nullptr;
    }
    if (ed) {
        if (hasFocus()) ed->setFocus(Qt::OtherFocusReason);  // the focus given to the grid goes to its editor
        return;
    }
    const ViewColumn* c = m_view->display()->column(m_model->field(cur.column()));
    if (c && c->edit.kind == EditStyle::CheckBox) return;  // toggled in place
    // An editor takes the focus when it opens: only while the grid has the focus.
    QWidget* fw = QApplication::focusWidget();
    if (fw != this && !isAncestorOf(fw)) return;
    // AllEditTriggers forces the editor open whatever triggers the grid is set to. The base
    // version is called directly because isEditable() was already asked above.
    QTableView::edit(cur, QAbstractItemView::AllEditTriggers, nullptr);
}

bool DataViewGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The table's own triggers, such as a key press or a double click, come through here, so the
    // view's rule is asked before an editor opens.
    if (index.isValid() && !m_view->isEditable(index.row() + 1, m_model->field(index.column()))) return false;
    return QTableView::edit(index, trigger, event);
}

void DataViewGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The editor is no longer the open one before the table lets it go: the table gives the focus back to
    // the grid first, whose editing then opens the current cell's editor and must not close this one twice.
    if (auto* delegate = qobject_cast<DataViewDelegate*>(itemDelegate())) delegate->forget(editor);
    QTableView::closeEditor(editor, hint);
}

void DataViewGrid::reset() {
    // A count rather than a flag: if one release runs inside another, the end of the inner one
    // does not let syncEditing() open an editor too early.
    ++m_releasing;
    QTableView::reset();
    --m_releasing;
}

void DataViewGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    ++m_releasing;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    --m_releasing;
}

// Moves made by mouse or keys in the table reach the data view here. When the move came from
// setCell(), returning early also leaves the editor to the syncEditing() call at its end.
void DataViewGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_settingCell || m_view->isSyncing()) return;  // the view follows the data view's own cursor then
    if (current.isValid()) m_view->setCurrentFromView(current.row() + 1, m_model->field(current.column()));
    syncEditing();
}

void DataViewGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    syncEditing();
}

void DataViewGrid::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // The text is painted over the finished table, and only when there are no rows and the view
    // has a text for that case.
    if (m_view->rowCount() > 0 || m_view->emptyText().isEmpty()) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Text));
    const int margin = fontMetrics().height() / 2;
    p.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_view->emptyText());
}

// The order matters: the old cell is committed, then the click is reported, and only then does the
// table move its current index. So the click handler runs with the table's cursor still on the old
// cell. A click outside the cells is reported as row 0 with an empty name and commits nothing
// here.
void DataViewGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    const long row = idx.isValid() ? idx.row() + 1 : 0;
    const QString object = idx.isValid() ? m_model->field(idx.column()) : QString();
    if (idx.isValid() && idx != currentIndex()) {
        // Leaving the cell commits it first; a refused text keeps the cursor where it is.
        if (m_view->acceptText() < 0 || m_view->cursorHeldByCommit()) {
            e->accept();
            return;
        }
    }
    m_view->fireClicked(row, object);
    QTableView::mousePressEvent(e);
}

void DataViewGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    // Reported before the table handles the event, which may open an editor on the cell.
    m_view->fireDoubleClicked(idx.isValid() ? idx.row() + 1 : 0,
                              idx.isValid() ? m_model->field(idx.column()) : QString());
    QTableView::mouseDoubleClickEvent(e);
}

bool DataViewGrid::event(QEvent* e) {
    // Tab on the grid itself (on a cell that takes no typing, so without an editor) moves through the
    // view's fields as it does from an editor, instead of taking the focus out of the grid.
    if (e->type() == QEvent::KeyPress && QApplication::focusWidget() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab has to be caught here because Qt's general event handling can use it to move the
        // focus before keyPressEvent() is reached. A Tab the view does not handle goes on to the
        // table.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && m_view->handleKey(k, this))
            return true;
    }
    return QTableView::event(e);
}

void DataViewGrid::keyPressEvent(QKeyEvent* e) {
    // Keys of an open editor reach here when the editor leaves them; they were handled there.
    if (QApplication::focusWidget() == this && m_view->handleKey(e, this)) return;
    QTableView::keyPressEvent(e);
}

}  // namespace pelmo
