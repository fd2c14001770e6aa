#pragma once

#include "runtime/dataview/datastore.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/print.h"
#include "runtime/dataview/xlsx.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QStackedLayout;

namespace pelmo {

class Window;
class FieldDisplay;
class DataViewModel;
class DataViewGrid;
class DataViewForm;
class ReportView;
class FieldEditor;
struct ReportLayout;

/// The data view widget: a DataStore shown as a grid (QTableView over a model of the store), a form
/// (label and field per cell, tab order of the definition) or a report (pages, read-only), chosen by the
/// definition's layout. It carries the system's edit events with their return codes:
///
/// - itemchanged(row, column, data): raised when the user changed a field and the change is committed
///   (Tab, Enter, a click elsewhere, the focus leaving the view, an entry picked from a drop-down, a
///   check box clicked, acceptText()). `data` is the typed text, or the stored value of a picked entry.
///   The handler answers 0 to take the value, 1 to reject it and keep the cursor in the field (the
///   typed text stays), 2 to reject the typed text and move on: the column keeps whatever the handler
///   wrote into the row (or its previous value). A value that does not fit the column's type or mask
///   never reaches itemchanged: itemerror runs instead. So does a value beyond the table column's size
///   (length, precision and scale) or the column's declared check (ItemCheck). When the handler moved
///   the cursor or showed a message, the move that ended the edit is dropped: the cursor rests where
///   the handler left it.
/// - itemerror(row, column, data): 0 reject with the runtime's message (naming the field by its heading
///   and what is wrong) and stay, 1 reject without a message and stay, 2 or 3 reject, restore the
///   stored value and move on.
/// - rowfocuschanged(currentrow): after the current row changed (by the user, setRow, scrollToRow,
///   and after each retrieve, reset, sort or filter, which make row 1 current or keep the number).
/// - itemfocuschanged(row, column): after the current column or row changed.
/// - clicked(row, object) and doubleclicked(row, object): the row under the mouse (0 above and below
///   the rows) and the object's name: the column of a cell, the text object of a heading or label.
/// - key(vk, keyflags): every key that goes down in the view (in a field as well), by virtual-key
///   number (Enter 13, Esc 27, Tab 9, F1 112 ...). Answer 1 to end the key there; 0 lets the view go
///   on: Tab and Enter move to the next field (Enter appends a row after the last when enterAppendsRow;
///   a form goes round its fields), Esc restores the text of the field being edited. In a read-only
///   view Tab and Enter go on to the window.
///
/// Each event is a public virtual function that subclasses may override; by default it runs the script
/// set with the matching on...() call. Rows are 1-based, 0 is "none".
class DataView : public QWidget {
    Q_OBJECT
public:
    explicit DataView(QWidget* parent = nullptr);
    explicit DataView(const QString& viewName, QWidget* parent = nullptr);
    ~DataView() override;

    // --- Definition ---------------------------------------------------------------------------------
    /// Takes the named view's definition (definition change at run time: the rows are reset, the
    /// layout is rebuilt). False when the view is unknown, or registered but cannot be read: that is told
    /// ("数据视图 ... 无法读取!!!", naming the view and the reason; once per action of the operator).
    bool setDataObject(const QString& viewName);
    QString dataObject() const;
    void setDefinition(std::shared_ptr<const ViewDef> def);
    const ViewDef* definition() const;
    DataStore* dataStore() const { return m_ds; }  // owned
    FieldDisplay* display() const { return m_display; }

    // --- Pass-throughs to the data store ---------------------------------------------------------
    void setTransObject(Transaction* tr);  // not owned; the drop-down children use it too
    Transaction* transObject() const;
    /// Retrieves (the drop-down children first, each once); row 1 becomes current. A read the database
    /// as a whole fails (gone, unreachable, busy) is told, "数据读取失败!!!" and the database's plain words
    /// (tellReadFailure(): once an action); any other failure is the caller's to tell.
    long retrieve(const Values& args = {});
    /// Retrieves where the list stands: the current row stays the row with the same values of the key
    /// columns (the same number when the view has no key or the row is gone), and the grid keeps its
    /// scroll position (scrolled only as far as that row needs to be seen).
    long retrieveInPlace(const Values& args = {});
    /// After a connection was made again: the rows (and the drop-down children's) read again when they
    /// were read on the connection that went (DataStore::readOnGoneConnection()), unless the view holds
    /// changes not saved, a field being typed or a commit running. The current row stays the row with
    /// the same values of the key columns, scrolled into view (the same number when the view has no key
    /// or the row is gone). True when the rows were read again; a read that fails keeps them.
    bool readAgainOnNewConnection();
    long insertRow(long row);
    bool deleteRow(long row);
    int setItem(long row, const QString& column, const Value& value);
    Value getItem(long row, const QString& column) const;
    QString getItemString(long row, const QString& column) const;
    Decimal getItemDecimal(long row, const QString& column) const;
    long long getItemNumber(long row, const QString& column) const;
    ItemStatus getItemStatus(long row, const QString& column) const;
    /// Accepts the pending edit first; returns 1, -1 (the edit was refused, or the store's update failed)
    /// or DataStore::kRowChanged. A value the store's checks refuse becomes current and goes through
    /// itemerror, as if it had been typed.
    int update(bool resetFlags = true);
    /// After a failed save of the rows (update(), or a save step over the store): when the store's checks
    /// refused a value, that item becomes current and goes through itemerror as if it had been typed, and
    /// true is returned; the window's own failure message may follow.
    bool showRefusedItem();
    void reset();
    void resetUpdate();
    /// Text typed into the field being edited and not taken yet (neither accepted nor refused for good).
    bool hasPendingText() const;
    /// Gives up the pending text without judging it: the field shows its stored value again. For the
    /// ways out of an edit (取消, Esc, closing), which never refuse what they give up.
    void giveUpText();
    long rowCount() const;
    long modifiedCount() const;
    long deletedCount() const;
    void setFilter(DataStore::Predicate pred);
    bool setFilter(const QString& expression, const Values& binds = {});
    int filter();
    void setSort(DataStore::Comparator cmp);
    bool setSort(const QString& order);
    int sort();
    long find(const DataStore::Predicate& pred, long start, long end) const;
    long find(const QString& expression, const Values& binds, long start, long end) const;
    QString getSqlSelect() const;
    bool setSqlSelect(const QString& sql);
    long importFile(const QString& path);

    // --- Cursor --------------------------------------------------------------------------------------
    long getRow() const { return m_row; }
    /// Makes the row current (scrolled into view); false for a bad row number.
    bool setRow(long row);
    /// The current column: index in the definition's columns (1-based), 0 when none.
    int getColumn() const;
    QString getColumnName() const { return m_column; }
    bool setColumn(const QString& column);
    bool setColumn(int column);
    /// Makes the row current and scrolls it into view.
    bool scrollToRow(long row);
    /// Rows shown on screen: first and last visible row (grid); the current row for a form.
    long firstVisibleRow() const;

    // --- Row highlight ----------------------------------------------------------------------------
    bool selectRow(long row, bool on);  // row 0: every row
    bool isSelected(long row) const;
    long getSelectedRow(long after) const;
    /// The system's row highlight: the row becomes current and is the only one selected. False, and
    /// nothing changes, for an empty list or a bad row number.
    bool highlightRow(long row);

    // --- Editing ------------------------------------------------------------------------------------
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    /// A protected column takes no typing (the view's other columns still do). The columns that the
    /// definition marks `protect` are protected whenever it is set.
    void setProtected(const QString& column, bool on);
    bool isProtected(const QString& column) const;
    /// Commits the text of the field being edited through itemchanged. 1 when there was nothing to
    /// commit or it was taken (or rejected with 2); -1 when it was refused and the cursor stays.
    int acceptText();
    /// The text in the field being edited (the stored value's edit text when nothing is typed).
    QString getText() const;
    /// Replaces the text of the field being edited, as if typed; it is committed by acceptText().
    bool setText(const QString& text);
    /// Enter in the last field of the last row appends a row (off by default).
    void setEnterAppendsRow(bool on) { m_enterAppendsRow = on; }
    /// Sends a key to the field with the focus as if the user pressed it (a posted Tab moves on, as
    /// Enter handlers of the windows expect); it is handled after the current event.
    void postKey(int vk, int keyflags = 0);

    // --- Text objects of the layout ------------------------------------------------------------------
    /// Text of a layout text object (a heading, a label, a report text); setting it shows at once.
    QString text(const QString& object) const;
    bool setText(const QString& object, const QString& text);

    // --- Drop-down child views ---------------------------------------------------------------------
    /// The data store behind the drop-down of a column (its own retrieval, on this view's transaction),
    /// nullptr when the column has none.
    DataStore* getChild(const QString& column) const;

    // --- Appearance --------------------------------------------------------------------------------
    /// The background colour of a column's cells by row (a column's background colour expression); no
    /// answer keeps the grid's own colour, and a selected row keeps its highlight.
    using CellColor = std::function<std::optional<QColor>(long row)>;
    void setColumnBackground(const QString& column, CellColor color);
    std::optional<QColor> columnBackground(long row, const QString& column) const;
    bool hasColumnBackgrounds() const { return !m_backgrounds.isEmpty(); }
    /// The line a grid draws in its empty area while it holds no row, saying where its rows are set (""
    /// none).
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }
    /// Zoom in percent of the designed size (10..400).
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    /// The grid's heading object name of a column ("<column>_t" unless the layout names another).
    QString headingObject(const QString& column) const;
    /// Columns in the order the grid shows them (or the form's fields in tab order).
    QStringList shownColumns() const;
    /// Grid columns kept out of sight over what the layout shows (none until set; kept when the definition
    /// changes): the grid shows its other columns as laid out, and keeps its rows and current row.
    void setHiddenColumns(const QStringList& columns);
    /// The width a form takes to show its fields side by side as laid out, without scrolling sideways
    /// (room for a vertical scroll bar included); 0 for a grid or a report.
    int fieldsWidth() const;

    // --- Printing and files ----------------------------------------------------------------------
    /// Prints the report (or the grid or form as a list) with the options; 1, or -1 when no printer by
    /// that name exists or printing failed. The system's default printer is never changed.
    int print(const PrintOptions& options = {});
    /// Shows the print preview (previewDocument()); printed from it by `print` where one is given (its
    /// result: 1 done, 0 nothing chosen and the preview stays, -1 failed). 1 when printed, 0 when closed
    /// without printing, -1 when printing failed.
    int printPreview(const PrintOptions& options = {}, const std::function<int()>& print = {});
    /// Writes the pages as a PDF file; 1 or -1.
    int saveAsPdf(const QString& path, const PrintOptions& options = {});
    /// Text and CSV: the store's own files; Excel: an .xlsx of what the view shows (headings of the
    /// layout, display texts of value lists and drop-downs, numbers as numbers). 1 or -1.
    int saveAs(const QString& path, DataStore::SaveAsType type, bool headings = true);
    /// Fills a sheet of a template workbook with the rows (and headings) from a cell on, keeping every
    /// other cell, sheet and style; writes the result to `path`. Sheet "" is the first. 1 or -1.
    int saveAsTemplate(const QString& templatePath, const QString& path, const QString& sheet,
                       const QString& firstCell, bool headings = false);
    /// The report's pages laid out for the options' page (also for a grid or form printed as a list).
    /// The caller owns the result.
    std::unique_ptr<class ReportDocument> document(const PrintOptions& options = {}) const;
    /// Message of the last failed print, PDF or file operation.
    const QString& lastError() const { return m_lastError; }

    // --- Events ------------------------------------------------------------------------------------
    // Each runs under the event guard (a runtime error ends the event with its message). Subclasses may
    // override them; by default they run the script set with the matching on...() call.
    virtual long itemchanged(long row, const QString& column, const QString& data);
    virtual long itemerror(long row, const QString& column, const QString& data);
    virtual void rowfocuschanged(long currentrow);
    virtual void itemfocuschanged(long row, const QString& column);
    virtual void clicked(long row, const QString& object);
    virtual void doubleclicked(long row, const QString& object);
    virtual long key(int vk, int keyflags);

    using ItemHandler = std::function<long(long row, const QString& column, const QString& data)>;
    void onItemChanged(ItemHandler script) { m_itemChanged = std::move(script); }
    void onItemError(ItemHandler script) { m_itemError = std::move(script); }
    void onRowFocusChanged(std::function<void(long currentrow)> script) {
        m_rowFocusChanged = std::move(script);
    }
    void onItemFocusChanged(std::function<void(long row, const QString& column)> script) {
        m_itemFocusChanged = std::move(script);
    }
    void onClicked(std::function<void(long row, const QString& object)> script) {
        m_clicked = std::move(script);
    }
    void onDoubleClicked(std::function<void(long row, const QString& object)> script) {
        m_doubleClicked = std::move(script);
    }
    /// The key event (`us_key` of the windows): every key that goes down in the view.
    void onKey(KeyHandler handler) { m_key = std::move(handler); }

signals:
    void currentRowChanged(long row);
    void objectClicked(long row, const QString& object);
    void objectDoubleClicked(long row, const QString& object);

private:
    friend class DataViewGrid;
    friend class DataViewForm;
    friend class DataViewDelegate;
    friend class DataViewModel;
    friend class DataViewHeader;

    enum class Outcome { Accepted, Stay, Move };
    /// Runs the commit of `data` into row/column: type check (itemerror), itemchanged, setItem.
    Outcome commitData(long row, const QString& column, const QString& data);
    /// Handles a key that went down in the view's widget `from`; true when it was consumed.
    bool handleKey(QKeyEvent* e, QWidget* from);
    /// The editor of the field being edited (grid cell editor or focused form field), or nullptr.
    FieldEditor* activeEditor() const;
    /// Moves the cursor to the cell (row, column name), firing the focus events; no commit.
    void moveCursor(long row, const QString& column, bool giveFocus = true);
    bool isEditable(long row, const QString& column) const;
    /// A commit is running (itemchanged may open message boxes; focus changes then do not commit).
    bool isCommitting() const { return m_committing > 0; }
    /// An editor of the view lost the focus: the pending text is taken; when it is refused, the focus
    /// goes back to the editor. Focus moves inside the editor or to a popup are no leave.
    void commitOnFocusOut(QWidget* editor, QFocusEvent* event);
    /// The grid is being told of a change of the store's rows (its own cursor moves are then ignored).
    bool isSyncing() const { return m_syncing > 0; }
    /// Whether the last commit moved the cursor or showed a message: the move that ended the edit
    /// (Tab, Enter, a click elsewhere) is then dropped, and the cursor rests where the handler left it.
    bool cursorHeldByCommit() const { return m_movedInCommit || m_messageInCommit; }
    void setCurrentFromView(long row, const QString& column);
    /// Next and previous field from the current one, in tab order; (0, "") when none.
    std::pair<long, QString> nextField(bool forward) const;
    /// Tab and Enter: commit, then move on (append a row after the last when asked).
    void moveNext(bool forward, bool fromEnter);

    void init();
    void rebuild();
    /// The grid's columns and header groups from the definition, less the hidden columns.
    void applyGridFields();
    void onReset();
    void onRowInserted(long row);
    void onRowDeleted(long row);
    void onStoreItemChanged(long row, int column);
    void fireRowFocus(long row);
    void fireItemFocus(long row, const QString& column);
    void fireClicked(long row, const QString& object);
    void fireDoubleClicked(long row, const QString& object);
    std::optional<Value> convert(const QString& column, const QString& data, QString* why) const;
    long editorRow() const;
    /// For m_rowAfterReset: the row holding the current row's key values after a reading again.
    std::function<long(long rows)> sameKeyRow() const;
    /// itemerror for `data` refused with the message `why`; shows it when the script answers 0.
    Outcome refuse(long row, const QString& column, const QString& data, const QString& why);
    void showItemError(const QString& why);
    QList<Values> exportRows(bool headings, int* headingRows, QList<XlsxWriter::Merge>* merges) const;

    DataStore* m_ds = nullptr;          // owned (child QObject)
    FieldDisplay* m_display = nullptr;  // owned (child QObject)
    DataViewModel* m_model = nullptr;   // owned (child QObject)
    QStackedLayout* m_stack = nullptr;  // owned by the widget
    DataViewGrid* m_grid = nullptr;     // owned by the widget
    DataViewForm* m_form = nullptr;     // owned by the widget
    ReportView* m_report = nullptr;     // owned by the widget

    long m_row = 0;
    QString m_column;
    bool m_readOnly = false;
    QSet<QString> m_protected;
    QStringList m_hidden;
    QHash<QString, CellColor> m_backgrounds;
    bool m_enterAppendsRow = false;
    int m_zoom = 100;
    int m_committing = 0;
    int m_syncing = 0;
    bool m_movedInCommit = false;
    bool m_messageInCommit = false;
    bool m_keepRowOnReset = false;                   // sort and filter keep the current row number
    std::function<long(long rows)> m_rowAfterReset;  // a reading again picks the current row
    QString m_lastError;
    QString m_emptyText;

    ItemHandler m_itemChanged;
    ItemHandler m_itemError;
    std::function<void(long)> m_rowFocusChanged;
    std::function<void(long, const QString&)> m_itemFocusChanged;
    std::function<void(long, const QString&)> m_clicked;
    std::function<void(long, const QString&)> m_doubleClicked;
    KeyHandler m_key;
};

/// After an action of `window`: its data views and its own data stores (not those of windows inside it)
/// whose rows were read on a connection that has been made again since read them again
/// (DataView::readAgainOnNewConnection(); a store alone when it holds no changes). The connections they
/// read on are looked at first (Transaction::probe()), so one that went unnoticed is made again. The
/// window is told which stores were read again (Window::rowsReadAgain()).
void readAgainAfterReconnect(Window& window);

/// After a failed save: when the store's last update found a row that another workstation changed since
/// it was read, tells the user so in the system's style and returns true (the window then reads its rows
/// again); false otherwise, and nothing is shown.
bool tellRowChanged(const DataStore& ds);

}  // namespace pelmo
