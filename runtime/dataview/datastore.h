#pragma once

#include "runtime/core/value.h"
#include "runtime/dataview/viewdef.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace pelmo {

class Transaction;

enum class Buffer { Primary, Filter, Delete };

/// Status of a row or an item, as the update reads it.
enum class ItemStatus { NotModified, DataModified, New, NewModified };

/// Read-only view of one row for predicates and comparators.
class RowRef {
public:
    RowRef(const class DataStore& ds, long row, Buffer buffer = Buffer::Primary)
        : m_ds(ds), m_row(row), m_buf(buffer) {}
    Value operator[](const QString& column) const;
    QString str(const QString& column) const;  // null gives ""
    Decimal dec(const QString& column) const;  // null gives 0
    long long num(const QString& column) const;
    bool isNull(const QString& column) const;
    long row() const { return m_row; }

private:
    const class DataStore& m_ds;
    long m_row;
    Buffer m_buf;
};

/// A data view without a screen. Rows are numbered from 1; a row number of 0 means "none" or "at the end"
/// as each function says. Rows live in three buffers: primary (shown), filtered (hidden by the filter)
/// and deleted (waiting for update()). Every row and item carries its status; retrieve() never marks
/// anything modified. update() writes deletes, updates and inserts with bound values, finds rows by the
/// original values of their key columns, returns 1 or -1 and never commits: the caller commits or rolls
/// back. A failed update leaves buffers and statuses as they were.
///
/// Signals tell a DataView widget what changed; a DataStore used alone ignores them.
class DataStore : public QObject {
    Q_OBJECT
public:
    explicit DataStore(QObject* parent = nullptr);
    explicit DataStore(const QString& viewName, QObject* parent = nullptr);
    ~DataStore() override;

    /// Takes the definition of the named view (ViewRegistry). Resets the rows. False, with the reason in
    /// lastError(), when the view is unknown or its definition does not parse.
    bool setDataObject(const QString& viewName);
    void setDefinition(std::shared_ptr<const ViewDef> def);
    const ViewDef* definition() const { return m_def.get(); }
    std::shared_ptr<const ViewDef> sharedDefinition() const { return m_def; }
    QString dataObject() const;

    void setTransObject(Transaction* tr) { m_tr = tr; }  // not owned
    Transaction* transObject() const { return m_tr; }

    // --- Retrieval -------------------------------------------------------------------------------
    /// Replaces the rows by those of the SELECT with the arguments in the order of the definition.
    /// Returns the number of rows in the primary buffer, or -1 (the rows are then empty and
    /// lastError() tells why). The filter and sort of the definition (or set) are applied.
    /// Each `:name` marker takes its argument (a list argument given one value is a list of one);
    /// plain `?` markers of a statement set by setSqlSelect() take the values after the definition's
    /// arguments, in order. On success the transaction's sqlcode is 0 and sqlnrows the rows read.
    /// Rows a failed read emptied are unread (rowsUnread()); setKeepsShownRows() keeps those read again.
    long retrieve(const Values& args = {});
    /// As retrieve(), one Values per argument: a list argument expands to "(?, ?, ...)" ("(NULL)" for
    /// an empty list, which matches no row); a plain argument takes the first value.
    long retrieveLists(const QList<Values>& args);
    /// The SELECT in use; setSqlSelect() replaces it, keeping the retrieval arguments (`:name` markers).
    QString sqlSelect() const;
    bool setSqlSelect(const QString& sql);
    /// The update table in use (follows setSqlSelect when the definition says so).
    QString updateTable() const;
    void setUpdateTable(const QString& table);
    /// Rows of one list read from several tables of one layout (the yearly tables of a period across New
    /// Year): the table each row is written to, from the row's values as read (a new row: as entered).
    /// An empty answer, or no function, writes to updateTable(). The names are checked identifiers.
    using RowTable = std::function<QString(const Values& row)>;
    void setRowUpdateTable(RowTable tableOf);
    const QString& lastError() const { return m_lastError; }
    /// The value a retrieval argument had at the last retrieve (expressions read it by name); null when
    /// the view has no such argument.
    Value argument(const QString& name) const;
    long lastSqlCode() const { return m_lastSqlCode; }
    /// Whether the last retrieval (retrieve(), retrieveAgain()) failed, whatever was done to the rows
    /// since: rows that could not be read are not rows that are not there.
    bool lastReadFailed() const { return m_readFailed; }
    /// Whether the store holds no rows because a retrieval failed (one that did not keep the rows, or
    /// markUnread()): what the database holds is not known. A retrieval that succeeds, reset() and a new
    /// definition end it.
    bool rowsUnread() const { return m_rowsUnread; }
    /// Empties the store as a retrieval that failed does (rowsUnread()): a read the rows needed failed
    /// before the store's own.
    void markUnread();
    /// A list's store: a retrieval of the rows it holds again (the statement in use with the arguments
    /// they were read with, on the same transaction, none changed, new or deleted since) that fails keeps
    /// them, as retrieveKeeping() does; a retrieval of other rows that fails empties the store as ever.
    /// Off by default.
    void setKeepsShownRows(bool on) { m_keepsShownRows = on; }

    // --- After a connection was made again ---------------------------------------------------------
    /// The rows are those of the last retrieval (or it met the connection gone), on a connection of the
    /// transaction that has been made again since: retrieveAgain() reads them on the new one. False once
    /// the rows were replaced otherwise (reset, another SELECT or transaction, rows discarded or moved
    /// into another store).
    bool readOnGoneConnection() const;
    /// The rows are those of the last retrieval on the transaction in use (or it met the connection
    /// gone), not replaced otherwise since.
    bool isRetrieved() const;
    /// Rows not saved: a row changed or new (also one never changed), or one deleted.
    bool hasChanges() const;
    /// Runs the last retrieval again, with its statement and arguments. Returns as retrieve(), but a read
    /// that fails leaves the rows as they were (lastError() tells why).
    long retrieveAgain();
    /// As retrieve(), but a read that fails leaves the rows as they were (lastError() tells why): a list
    /// read again after an action keeps what it showed when the database cannot be read.
    long retrieveKeeping(const Values& args = {});

    // --- Rows ------------------------------------------------------------------------------------
    long rowCount() const;  // primary buffer
    long filteredCount() const;
    long deletedCount() const;
    long modifiedCount() const;  // rows new-modified or modified in primary and filter buffers
    /// Inserts an empty row (initial values) before `row`; 0 appends. Returns the new row's number.
    long insertRow(long row);
    /// Moves the row to the deleted buffer (a new row is discarded). False for a bad row number.
    bool deleteRow(long row);
    /// Removes all rows from every buffer and forgets the statuses.
    void reset();
    /// Marks every row not modified and empties the deleted buffer (after a commit). A new row that was
    /// never changed (status New, not written by update()) stays new.
    void resetUpdate();
    /// Moves rows between buffers (or within one), or into another data store, where they are new rows.
    bool rowsMove(long startRow, long endRow, Buffer from, DataStore* target, long beforeRow, Buffer to);
    /// Copies rows into `target` (new rows there).
    bool rowsCopy(long startRow, long endRow, Buffer from, DataStore* target, long beforeRow,
                  Buffer to) const;
    bool rowsDiscard(long startRow, long endRow, Buffer buffer);

    // --- Items -----------------------------------------------------------------------------------
    /// Current value (or original value) of a column or computed field. Null for a bad row.
    Value getItem(long row, const QString& column, Buffer buffer = Buffer::Primary,
                  bool original = false) const;
    Value getItem(long row, int column, Buffer buffer = Buffer::Primary,
                  bool original = false) const;  // 1-based
    /// The current value of a primary row's column (1-based) without a copy, valid until the store
    /// changes; a null value for a bad row or column.
    const Value& item(long row, int column) const;
    QString getItemString(long row, const QString& column, Buffer buffer = Buffer::Primary) const;
    Decimal getItemDecimal(long row, const QString& column, Buffer buffer = Buffer::Primary) const;
    long long getItemNumber(long row, const QString& column, Buffer buffer = Buffer::Primary) const;
    /// Sets the value, converted to the column's type (text is not trimmed; integers and decimals are
    /// parsed; a decimal is rounded to the column's scale). Marks the item and row modified when the
    /// value differs. Returns 1, or -1 for a bad row or column or a value of the wrong kind.
    int setItem(long row, const QString& column, const Value& value, Buffer buffer = Buffer::Primary);
    int setItem(long row, int column, const Value& value, Buffer buffer = Buffer::Primary);
    ItemStatus getItemStatus(long row, const QString& column, Buffer buffer = Buffer::Primary) const;
    /// Row status when `column` is empty. Setting NotModified on a column clears its flag; on a row
    /// (column "") it clears every flag; New/NewModified on a row make it an insert.
    bool setItemStatus(long row, const QString& column, Buffer buffer, ItemStatus status);
    int columnCount() const;
    QStringList columnNames() const;
    /// Column type of the definition; Varchar for computed fields and unknown names.
    ColumnType columnType(const QString& column) const;

    // --- Find, filter, sort ----------------------------------------------------------------------
    using Predicate = std::function<bool(const RowRef&)>;
    using Comparator = std::function<bool(const RowRef&, const RowRef&)>;  // strict "less than"
    /// First row in [start, end] (end may be below start: searches backwards; end 0 or beyond the last
    /// row: to the last row) that matches; 0 when none, -1 for bad arguments.
    long find(const Predicate& pred, long start, long end) const;
    /// As find() with an expression whose `?` markers take `binds`; -1 when the expression is invalid.
    long find(const QString& expression, const Values& binds, long start, long end) const;
    /// The filter: rows not matching go to the filter buffer on filter(); an empty filter shows all.
    void setFilter(Predicate pred);
    bool setFilter(const QString& expression, const Values& binds = {});  // false when invalid
    /// Applies the filter; returns 1 (or -1 for an invalid filter expression).
    int filter();
    void setSort(Comparator cmp);
    /// "col A, col2 D" (A ascending, D descending), with computed fields allowed; false when invalid.
    bool setSort(const QString& order);
    /// Sorts the primary buffer, stable. Returns 1.
    int sort();
    /// In the sorts by column order, a null sorts as the empty text (a list that shows both alike keeps
    /// their rows together); off until set, kept when the definition changes.
    void setNullSortsAsEmpty(bool on);

    // --- Selection (row highlight), current row ----------------------------------------------------
    bool selectRow(long row, bool on);  // row 0: every row
    bool isSelected(long row) const;
    long getSelectedRow(long after) const;  // first selected row after `after`; 0 when none

    // --- Writing -------------------------------------------------------------------------------
    /// Writes deletes, updates and inserts on the transaction. Returns 1, -1 (lastError()), or
    /// kRowChanged. Does not commit; with resetFlags the statuses are reset after a successful write.
    /// Nothing is changed on failure (the caller rolls back what was written before it).
    ///
    /// An update or delete finds its row by the key columns' original values and the original values of
    /// the columns it writes (a delete: of every updatable column), so a row that another workstation
    /// changed or deleted since it was read is never overwritten: update() then returns kRowChanged.
    /// Before anything is written, every item of a new row and every changed item is checked against
    /// its column's size and declared check; the first that fails gives -1 with lastError() naming the
    /// field and lastErrorRow()/lastErrorColumn() locating it.
    int update(bool resetFlags = true);
    static constexpr int kRowChanged = -2;
    /// Whether the last update() returned kRowChanged (a save step that failed asks it).
    bool rowChanged() const { return m_rowChanged; }
    /// What the windows tell the user after kRowChanged, before they read the rows again.
    static QString rowChangedMessage();
    /// Where update() found a value its checks refuse: a row of the primary buffer (0 when the row is
    /// elsewhere or the failure was no check) and the column.
    long lastErrorRow() const { return m_lastErrorRow; }
    const QString& lastErrorColumn() const { return m_lastErrorColumn; }

    /// Why `value` cannot be stored in the column: its size and declared check (ItemCheck), with the
    /// field named by fieldName(); "" when it can. A text is also held to the edit's typing limit.
    QString checkValue(const QString& column, const Value& value) const;
    /// A column as messages name it: the text of its heading object (as the window may have set it),
    /// else its heading, else its name; without a trailing colon.
    QString fieldName(const QString& column) const;

    // --- Files ---------------------------------------------------------------------------------
    /// Appends the rows of a tab-separated text file (UTF-8 when valid, else GBK), one column per field
    /// in the definition's column order. Returns the number of rows, or a negative number: -1 no rows,
    /// -2 more fields than columns, -3 a value of the wrong type, -4 the file cannot be read.
    long importFile(const QString& path, long startRow = 1, long endRow = 0, int startColumn = 1);
    long importString(const QString& text, long startRow = 1, long endRow = 0, int startColumn = 1);
    enum class SaveAsType { Text, CSV, Excel };
    /// Writes the primary buffer: Text (tab-separated, UTF-8 or GBK), CSV (UTF-8), Excel (.xlsx).
    /// With headings, the first line holds the headings. The file is written whole or not at all
    /// (saveFile()). Returns 1, or -1 with the system's message ("文件 ... 无法写入：reason!!!") in `error`.
    int saveAs(const QString& path, SaveAsType type, bool headings = true, bool gbk = false,
               QString* error = nullptr) const;

    // --- Text objects of the layout --------------------------------------------------------------
    /// Text of a layout text object (heading, label); set at run time by the window.
    QString text(const QString& object) const;
    bool setText(const QString& object, const QString& text);

signals:
    void reset_();  // rows replaced (retrieve, reset, sort, filter)
    void rowInserted(long row);
    void rowDeleted(long row);
    void itemChanged(long row, int column);  // column 0-based
    void textChanged(const QString& object);
    void definitionChanged();

public:
    struct Private;
    Private* d() const { return m_d.get(); }

private:
    int writeRows(bool resetFlags);
    /// The retrieval; `keepOnFailure`: a read that fails leaves the rows and signals nothing.
    long readRows(const QList<Values>& args, bool keepOnFailure);

    std::shared_ptr<const ViewDef> m_def;
    Transaction* m_tr = nullptr;
    QString m_lastError;
    long m_lastSqlCode = 0;
    long m_lastErrorRow = 0;
    QString m_lastErrorColumn;
    bool m_rowChanged = false;
    bool m_readFailed = false;
    bool m_rowsUnread = false;
    bool m_keepsShownRows = false;
    std::unique_ptr<Private> m_d;
};

}  // namespace pelmo
