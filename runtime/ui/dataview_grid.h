#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace pelmo {

class DataStore;
class DataView;
class FieldDisplay;

/// Table model over a DataStore: one model row per row of the primary buffer, one model column per
/// field the grid shows. It holds no copy of the data: data() reads the store and the FieldDisplay.
/// The row count it reports follows the store's signals, so the view is told of each change.
/// Highlighted rows (the store's selection) are painted with the palette's highlight colours.
class DataViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataViewModel(DataView* view, DataStore* ds, FieldDisplay* display, QObject* parent = nullptr);

    void setFields(const QStringList& fields);
    const QStringList& fields() const { return m_fields; }
    QString field(int column) const {
        return column >= 0 && column < m_fields.size() ? m_fields[column] : QString();
    }
    int columnOf(const QString& field) const { return int(m_fields.indexOf(field)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Repaints every row (after the highlight or the read-only switch changed).
    void refreshAll();
    void refreshRow(long row);

    /// The store's signals, as the view forwards them (rows 1-based).
    void storeReset();
    void storeRowInserted(long row);
    void storeRowDeleted(long row);
    void storeItemChanged(long row, int storeColumn);
    void headingsChanged();

private:
    DataView* m_view;         // not owned
    DataStore* m_ds;          // not owned
    FieldDisplay* m_display;  // not owned
    QStringList m_fields;
    QList<int> m_storeColumn;  // 0-based store column per model column, -1 for a computed field
    bool m_hasComputed = false;
    int m_rows = 0;  // as last told to the view
};

/// Heading of the grid: one or two rows. A group caption stands over its columns in the first row
/// (under its text object's name), the headings of the other columns span both rows. A click reports
/// the name of the text object under the mouse.
class DataViewHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit DataViewHeader(DataView* view, QWidget* parent = nullptr);
    struct Group {
        QString object;  // text object of the caption ("" when it has none)
        QString caption;
        int first = 0;  // model columns, inclusive
        int last = 0;
    };
    void setGroups(const QList<Group>& groups, int rows);
    /// Text object under a point of the header; "" when none.
    QString objectAt(const QPoint& pos) const;
    QSize sizeHint() const override;
    /// The whole heading painted again once the list has moved sideways (the group captions stand in the
    /// part in sight).
    void paintCaptionsAnew();

signals:
    void objectClicked(const QString& object);
    void objectDoubleClicked(const QString& object);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const Group* groupOf(int column) const;
    QString captionOf(const Group& g) const;

    DataView* m_view;  // not owned
    QList<Group> m_groups;
    int m_rows = 1;
    QPoint m_pressPos;
};

/// The grid: a QTableView over the model, with no per-row widgets, so long lists scroll as fast as the
/// table does. The store's selection is the row highlight; the view's own selection is not used.
/// At most one cell editor is open, on the current cell, while the view is editable.
class DataViewGrid : public QTableView {
    Q_OBJECT
public:
    DataViewGrid(DataView* view, DataViewModel* model, QWidget* parent = nullptr);
    DataViewHeader* header() const { return m_header; }
    /// Column widths and heading from the definition; the row height from the font.
    void setupColumns();
    /// Opens or closes the cell editor as the read-only switch and the current cell say.
    void syncEditing();
    /// The open editor of the current cell, or nullptr.
    QWidget* openEditor() const;
    void closeOpenEditor();
    void setCell(long row, int column, bool scroll);
    QModelIndex cellIndex(long row, int column) const;
    void applyZoom(int percent);
    void reset() override;
    /// The rows scrolled to `value` of the vertical scroll bar, after the rows' layout is brought up to
    /// date (a reset leaves it for later, with the scroll bar's range not yet set).
    void scrollRowsTo(int value);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    /// Every close of a cell editor, the grid's own when its current cell moves among them.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    DataView* m_view;          // not owned
    DataViewModel* m_model;    // not owned
    DataViewHeader* m_header;  // owned by the view
    bool m_settingCell = false;
    /// The table is letting its editors go (rows removed, the model reset): hiding the editor that has the
    /// focus gives it to the grid, which opens no editor then; the cursor put back afterwards opens it.
    int m_releasing = 0;
    int m_baseFontSize = 0;
};

}  // namespace pelmo
