/*
 * Joins a DataStore, which holds the rows, to a grid, a form and a report in one stack; the
 * definition's layout kind picks the one shown. The cursor is kept here as a row number from 1 (0
 * for none) and a column name, and both store signals and user moves change it and fire the focus
 * events. Typed text reaches the store through acceptText(), which hands the open editor's text to
 * commitData() to be converted, checked, offered to the itemchanged handler and stored. Steps that
 * leave a field, such as moveNext() or update(), call acceptText() first and stop when it refuses.
 * Printing and export read the store, so text still being typed is not in them.
 */
#include "runtime/ui/dataview.h"

#include "runtime/ui/button.h"

#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dataview_form.h"
#include "runtime/ui/dataview_grid.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/eventguard.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/report.h"
#include "runtime/ui/window.h"
#include "runtime/db/transaction.h"
#include "runtime/dataview/xlsx.h"

#include <QApplication>
#include <QScrollBar>
#include <QFocusEvent>
#include <QTimer>
#include <QPointer>
#include <QKeyEvent>
#include <QStackedLayout>
#include <utility>

namespace pelmo {

namespace {

/// Counts the messages shown while a commit runs, passing each on to the service in use.
class MessageCounter : public MessageService {
public:
    // Puts itself in place of the service in use and gives the place back when destroyed, so
    // nested counters must go in the reverse order of their making, as locals do.
    MessageCounter() : m_previous(MessageService::install(this)) {}
    ~MessageCounter() override { MessageService::install(m_previous); }
    int show(const Message& message) override {
        ++count;
        // The former service is back in place while it shows the message: current() would
        // otherwise be this counter, and show() would call itself without end. A further message
        // raised while that one is open goes to the former service and is not counted here.
        MessageService::install(m_previous);
        const int answer = MessageService::current().show(message);
        MessageService::install(this);
        return answer;
    }
    int count = 0;

private:
    MessageService* m_previous;
};

}  // namespace

DataView::DataView(QWidget* parent) : QWidget(parent) { init(); }

DataView::DataView(const QString& viewName, QWidget* parent) : QWidget(parent) {
    init();
    setDataObject(viewName);
}

DataView::~DataView() {
    // The widgets read the store while they go; take them down first. Each is forgotten before it goes,
    // and the report first: the stack would show it in place of a widget going, and it reads the others.
    delete std::exchange(m_report, nullptr);
    delete std::exchange(m_grid, nullptr);
    delete std::exchange(m_form, nullptr);
}

// The order of construction counts: the display needs the store, the model needs both, and the
// grid needs the model. The closing rebuild() runs with no definition yet and sets the view up as
// an empty grid, so the cursor and the shown widget hold valid values from the start.
void DataView::init() {
    m_ds = new DataStore(this);
    m_display = new FieldDisplay(m_ds, this);
    m_model = new DataViewModel(this, m_ds, m_display, this);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataViewGrid(this, m_model, this);
    m_form = new DataViewForm(this, this);
    m_report = new ReportView(this, this);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_form);
    m_stack->addWidget(m_report);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_grid);

    // The model hears of row changes from these slots. Each slot passes the change to the model
    // before it sets the cursor, because the grid can only be given a cell that the model already
    // has.
    connect(m_ds, &DataStore::reset_, this, &DataView::onReset);
    connect(m_ds, &DataStore::rowInserted, this, &DataView::onRowInserted);
    connect(m_ds, &DataStore::rowDeleted, this, &DataView::onRowDeleted);
    connect(m_ds, &DataStore::itemChanged, this, &DataView::onStoreItemChanged);
    connect(m_ds, &DataStore::textChanged, this, [this](const QString&) {
        m_model->headingsChanged();
        m_grid->header()->viewport()->update();
        m_form->refreshLabels();
        m_report->invalidate();
    });
    connect(m_ds, &DataStore::definitionChanged, this, &DataView::rebuild);
    // The texts of cells may come from the child store, hence the full refresh. An open combo box
    // gets its list filled again, but its value is shown anew only when nothing was typed, since
    // showValue() would write over the typing.
    connect(m_display, &FieldDisplay::childChanged, this, [this](const QString& column) {
        m_model->refreshAll();
        if (auto* combo = dynamic_cast<ComboFieldEditor*>(m_form->editor(column))) {
            combo->fill();
            if (!combo->isModified()) combo->showValue(m_row);
        }
        if (auto* combo = dynamic_cast<ComboFieldEditor*>(m_grid->openEditor());
            combo && combo->column() == column) {
            combo->fill();
            if (!combo->isModified()) combo->showValue(m_row);
        }
        m_report->invalidate();
    });
    rebuild();
}

// --- Definition ------------------------------------------------------------------------------------

namespace {

/// Tells the operator that a registered view cannot be read (its file, or the reader of view files), so
/// the window is not taken as one without data. Once per action: a window's views fail together when
/// the reader is missing.
void tellUnreadableView(const QString& viewName, const QString& why) {
    // Number of the action that told last, starting at the greatest quint64 as a mark for none
    // yet. When three views fail in action 7, the first stores 7 and shows the message, and the
    // other two return at the comparison.
    static quint64 toldIn = ~quint64(0);
    const quint64 action = Transaction::currentAction();
    if (action == toldIn) return;
    // Noted before the message box opens, so a view that fails in the same action while the box is
    // up stays silent.
    toldIn = action;
    messageBox(QStringLiteral("系统提示"), QStringLiteral("数据视图 %1 无法读取!!!\n%2").arg(viewName, why),
               Icon::StopSign);
}

}  // namespace

// The lookup comes first to tell two failures apart: an empty `why` is a name that is not found
// and gives false in silence, a filled one is a view that could not be read and is told. Either
// way the store is not touched, so the former definition and its rows stay.
bool DataView::setDataObject(const QString& viewName) {
    QString why;
    if (!ViewRegistry::instance().find(viewName, &why)) {
        if (!why.isEmpty()) tellUnreadableView(viewName, why);
        return false;
    }
    return m_ds->setDataObject(viewName);
}

QString DataView::dataObject() const { return m_ds->dataObject(); }

void DataView::setDefinition(std::shared_ptr<const ViewDef> def) { m_ds->setDefinition(std::move(def)); }

const ViewDef* DataView::definition() const { return m_ds->definition(); }

// Runs on each change of definition. The grid fields must be applied and the form built before
// shownColumns() is asked, because it reads the order back from the model or from the form's tab
// order. The cursor then starts at the first shown column of row 1, or at row 0 when there are no
// rows.
void DataView::rebuild() {
    m_grid->closeOpenEditor();
    // What a window set with setProtected() goes too, so it has to be set again after a new
    // definition.
    m_protected.clear();
    const ViewDef* def = m_ds->definition();
    // What the definition shows for display only starts protected; a window may lift it.
    if (def)
        for (const ViewColumn& c : def->columns)
            if (c.protect) m_protected.insert(c.name);
    const ViewLayout::Kind kind = def ? def->layout.kind : ViewLayout::Grid;

    applyGridFields();
    if (kind == ViewLayout::Form) m_form->build();
    m_report->invalidate();

    QWidget* shown = kind == ViewLayout::Form     ? static_cast<QWidget*>(m_form)
                     : kind == ViewLayout::Report ? static_cast<QWidget*>(m_report)
                                                  : static_cast<QWidget*>(m_grid);
    m_stack->setCurrentWidget(shown);
    setFocusProxy(shown);

    const QStringList fields = shownColumns();
    m_column = fields.isEmpty() ? QString() : fields.first();
    m_row = m_ds->rowCount() > 0 ? 1 : 0;
    setZoom(m_zoom);
    if (kind == ViewLayout::Grid && m_row > 0) m_grid->setCell(m_row, m_model->columnOf(m_column), false);
    if (kind == ViewLayout::Form) m_form->showRow(m_row, true);
}

void DataView::applyGridFields() {
    const ViewDef* def = m_ds->definition();
    const ViewLayout::Kind kind = def ? def->layout.kind : ViewLayout::Grid;
    QStringList gridFields;
    // A grid shows the columns its layout lists, in that order, or the visible ones when it lists
    // none. For a form or a report the model still gets the visible columns, though the grid is
    // not the widget shown.
    if (def) {
        gridFields = def->layout.grid.columns;
        if (gridFields.isEmpty() || kind != ViewLayout::Grid) {
            gridFields.clear();
            for (const ViewColumn& c : def->columns)
                if (c.visible) gridFields << c.name;
        }
    }
    // The hidden names outlive a change of definition; a name the new fields do not hold is
    // removed without effect.
    if (kind == ViewLayout::Grid)
        for (const QString& c : std::as_const(m_hidden)) gridFields.removeAll(c);
    m_model->setFields(gridFields);
    QList<DataViewHeader::Group> groups;
    int headerRows = 1;
    if (def && kind == ViewLayout::Grid) {
        headerRows = def->layout.grid.headerRows;
        // A group spans from its leftmost to its rightmost column still shown. With fields a, b,
        // c, d and a group of b and d, first is 1 and last is 3, so c lies under the heading as
        // well. With d hidden the span is 1 to 1, and a group with no column left gets no heading.
        for (const GridGroup& g : def->layout.grid.groups) {
            int first = -1, last = -1;
            for (const QString& c : g.columns) {
                const int i = m_model->columnOf(c);
                if (i < 0) continue;
                first = first < 0 ? i : std::min(first, i);
                last = std::max(last, i);
            }
            if (first >= 0) groups.append({g.name, g.caption, first, last});
        }
    }
    m_grid->header()->setGroups(groups, headerRows);
    m_grid->setupColumns();
}

// The list replaces the former one. Under a form or report it is only remembered, and takes effect
// when rebuild() next sets up a grid. The open editor is closed before the fields change, because
// it belongs to a cell of the old set. When the current column is hidden, the cursor goes to the
// first column left in the same row.
void DataView::setHiddenColumns(const QStringList& columns) {
    if (columns == m_hidden) return;
    m_hidden = columns;
    const ViewDef* def = m_ds->definition();
    if (!def || def->layout.kind != ViewLayout::Grid) return;
    m_grid->closeOpenEditor();
    applyGridFields();
    const QStringList fields = shownColumns();
    if (!fields.contains(m_column)) m_column = fields.isEmpty() ? QString() : fields.first();
    if (m_row > 0 && m_row <= m_ds->rowCount()) m_grid->setCell(m_row, m_model->columnOf(m_column), false);
}

int DataView::fieldsWidth() const { return m_stack->currentWidget() == m_form ? m_form->naturalWidth() : 0; }

// The order is part of the result: nextField() walks it, export and list printing lay out their
// columns by it, and the cursor starts at its first name. For a report it holds the fields of the
// detail band, each name once.
QStringList DataView::shownColumns() const {
    const ViewDef* def = m_ds->definition();
    if (!def) return {};
    switch (def->layout.kind) {
        case ViewLayout::Grid:
            return m_model->fields();
        case ViewLayout::Form:
            return m_form->tabOrder();
        case ViewLayout::Report: {
            QStringList out;
            for (const ReportItem& it : def->layout.report.detail.items)
                if (it.kind == ReportItem::Field && !out.contains(it.name)) out << it.name;
            return out;
        }
    }
    return {};
}

// A column without an entry in the grid layout has its name with `_t` added, so `qty` gives
// `qty_t`. text() relies on this ending when it falls back to the column's heading.
QString DataView::headingObject(const QString& column) const {
    const ViewDef* def = m_ds->definition();
    if (!def) return column + QStringLiteral("_t");
    return def->layout.grid.headingObject.value(column, column + QStringLiteral("_t"));
}

// --- Pass-throughs ---------------------------------------------------------------------------------

void DataView::setTransObject(Transaction* tr) {
    m_ds->setTransObject(tr);
    m_display->setTransObject(tr);
}

Transaction* DataView::transObject() const { return m_ds->transObject(); }

// Clearing the modified flag is enough to drop the typing, because acceptText() passes over an
// editor that is not modified. The child lists are read before the rows, so the names for the
// codes are there when the rows arrive.
long DataView::retrieve(const Values& args) {
    if (FieldEditor* ed = activeEditor()) ed->setModified(false);  // a retrieve drops what was typed
    m_display->retrieveChildren();
    const long got = m_ds->retrieve(args);
    // A view left empty by a database that is gone, full or busy is not taken for one without rows.
    if (got < 0 && m_ds->transObject())
        tellReadFailure(*m_ds->transObject(), QStringLiteral("数据读取失败!!!"));
    return got;
}

// True means that the view's own rows were read again. Child lists are refreshed even when the
// rows are still good, but the result is then false, so readAgainAfterReconnect() does not report
// the view's store to the window.
bool DataView::readAgainOnNewConnection() {
    QList<DataStore*> stale;
    for (const QString& column : m_display->childColumns())
        if (DataStore* child = m_display->child(column); child && child->readOnGoneConnection())
            stale << child;
    const bool rows = m_ds->readOnGoneConnection();
    if (!rows && stale.isEmpty()) return false;
    // What the user has typed or changed is never read over: a save of it goes on the new connection.
    const FieldEditor* ed = activeEditor();
    if (m_ds->hasChanges() || isCommitting() || (ed && ed->isModified())) return false;
    for (DataStore* child : std::as_const(stale)) child->retrieveAgain();
    if (!rows) return false;

    // The function reaches onReset() through the member, since the store's reset signal comes
    // while retrieveAgain() runs. It is built before the call, while the old key values can still
    // be read, and cleared after it, so a later plain retrieve starts at row 1 again.
    m_rowAfterReset = sameKeyRow();
    const long got = m_ds->retrieveAgain();
    m_rowAfterReset = nullptr;
    return got >= 0;
}

// Returns a function that finds the current record among the newly read rows by the key values
// taken now. When the key is not found, or the view has no key columns or no current row, the old
// number is held within 1 to n: row 8 with 5 new rows gives 5. The function needs n of at least 1,
// which onReset() ensures.
std::function<long(long)> DataView::sameKeyRow() const {
    QList<std::pair<QString, Value>> key;
    if (m_row > 0)
        for (const ViewColumn& c : definition()->columns)
            if (c.key) key.append({c.name, m_ds->getItem(m_row, c.name)});
    const long before = m_row;
    return [this, key, before](long n) {
        if (!key.isEmpty()) {
            const long found = m_ds->find(
                [&key](const RowRef& r) {
                    for (const auto& [column, value] : key)
                        if (!(r[column] == value)) return false;
                    return true;
                },
                1, n);
            if (found > 0) return found;
        }
        return std::clamp(before, 1L, n);
    };
}

long DataView::retrieveInPlace(const Values& args) {
    const bool grid = m_stack->currentWidget() == m_grid;
    const int scrolled = grid ? m_grid->verticalScrollBar()->value() : 0;
    m_rowAfterReset = sameKeyRow();
    const long got = retrieve(args);
    m_rowAfterReset = nullptr;
    if (grid && m_row > 0) {
        // The old scroll position comes back first and the current cell is brought into sight
        // second; the other way round, the restored position could move the cell out of sight
        // again.
        m_grid->scrollRowsTo(scrolled);
        m_grid->scrollTo(m_grid->cellIndex(m_row, m_model->columnOf(m_column)));  // only when out of sight
    }
    return got;
}

long DataView::insertRow(long row) { return m_ds->insertRow(row); }
bool DataView::deleteRow(long row) { return m_ds->deleteRow(row); }
int DataView::setItem(long row, const QString& column, const Value& value) {
    return m_ds->setItem(row, column, value);
}
Value DataView::getItem(long row, const QString& column) const { return m_ds->getItem(row, column); }
QString DataView::getItemString(long row, const QString& column) const {
    return m_ds->getItemString(row, column);
}
Decimal DataView::getItemDecimal(long row, const QString& column) const {
    return m_ds->getItemDecimal(row, column);
}
long long DataView::getItemNumber(long row, const QString& column) const {
    return m_ds->getItemNumber(row, column);
}
ItemStatus DataView::getItemStatus(long row, const QString& column) const {
    return m_ds->getItemStatus(row, column);
}

// The text in the open editor is taken first, and a refusal of it ends the save before the store's
// update() is called. When the store then fails without naming a row, as a failure of the database
// may do, showRefusedItem() shows nothing and the caller gets the plain -1.
int DataView::update(bool resetFlags) {
    if (acceptText() < 0) return -1;
    const int rc = m_ds->update(resetFlags);
    if (rc == -1) showRefusedItem();
    return rc;
}

bool DataView::showRefusedItem() {
    const long row = m_ds->lastErrorRow();
    if (row < 1 || row > m_ds->rowCount()) return false;
    // A value the checks refuse (a required field never typed): the cursor goes to it and the user is
    // told, as when it is typed.
    const QString column = m_ds->lastErrorColumn();
    moveCursor(row, column);
    // The stored value's edit text stands in for typed text, so the itemerror handler is asked as
    // it is after typing. Its answer is not needed here, because no value is waiting to be stored.
    refuse(row, column, m_display->editText(row, column), m_ds->lastError());
    return true;
}

void DataView::reset() {
    if (FieldEditor* ed = activeEditor()) ed->setModified(false);
    m_ds->reset();
}

void DataView::resetUpdate() { m_ds->resetUpdate(); }

bool DataView::hasPendingText() const {
    const FieldEditor* ed = activeEditor();
    return ed && ed->isModified();
}

// Drops the typing and shows the stored value again. When the editor's row has gone there is no
// value to show, but the cleared flag already keeps acceptText() from taking the text.
void DataView::giveUpText() {
    FieldEditor* ed = activeEditor();
    if (!ed || !ed->isModified()) return;
    ed->setModified(false);
    const long row = editorRow();
    if (row >= 1 && row <= m_ds->rowCount()) ed->showValue(row);
}
long DataView::rowCount() const { return m_ds->rowCount(); }
long DataView::modifiedCount() const { return m_ds->modifiedCount(); }
long DataView::deletedCount() const { return m_ds->deletedCount(); }
void DataView::setFilter(DataStore::Predicate pred) { m_ds->setFilter(std::move(pred)); }
bool DataView::setFilter(const QString& expression, const Values& binds) {
    return m_ds->setFilter(expression, binds);
}

// The flag makes onReset(), which runs during the store's call, keep the row number instead of
// going to row 1. It is the number that stays and not the record: with row 6 of 10 current and 4
// rows left after the filter, row 4 becomes current.
int DataView::filter() {
    m_keepRowOnReset = true;
    const int rc = m_ds->filter();
    m_keepRowOnReset = false;
    return rc;
}

void DataView::setSort(DataStore::Comparator cmp) { m_ds->setSort(std::move(cmp)); }
bool DataView::setSort(const QString& order) { return m_ds->setSort(order); }

// Keeps the row number as filter() does, so another record may be current after the sort.
int DataView::sort() {
    m_keepRowOnReset = true;
    const int rc = m_ds->sort();
    m_keepRowOnReset = false;
    return rc;
}

long DataView::find(const DataStore::Predicate& pred, long start, long end) const {
    return m_ds->find(pred, start, end);
}
long DataView::find(const QString& expression, const Values& binds, long start, long end) const {
    return m_ds->find(expression, binds, start, end);
}
QString DataView::getSqlSelect() const { return m_ds->sqlSelect(); }
bool DataView::setSqlSelect(const QString& sql) { return m_ds->setSqlSelect(sql); }
long DataView::importFile(const QString& path) { return m_ds->importFile(path); }

// --- Store signals ---------------------------------------------------------------------------------

namespace {
// Raises a counter for the length of a scope and lowers it on each way out, an exception included.
// With a count instead of a flag, an inner scope that ends does not end the outer one.
struct Counting {
    int& n;
    explicit Counting(int& x) : n(x) { ++n; }
    ~Counting() { --n; }
};
}  // namespace

void DataView::onReset() {
    {
        // The counter is above 0 while the model takes in the change, the time in which the grid's
        // cells and m_row do not agree.
        Counting syncing(m_syncing);
        m_model->storeReset();
    }
    const long n = m_ds->rowCount();
    const bool picked = n > 0 && m_rowAfterReset;
    // No rows give 0. Otherwise the function set by a retrieve in place decides, then the old
    // number under filter() and sort(), and else row 1. With row 5 current and 3 rows after the
    // reset, a filter gives 3 and a plain retrieve 1.
    const long row = n == 0                          ? 0
                     : picked                        ? m_rowAfterReset(n)
                     : m_keepRowOnReset && m_row > 0 ? std::min(m_row, n)
                                                     : 1;
    m_row = row;
    const QStringList fields = shownColumns();
    if (!fields.contains(m_column)) m_column = fields.isEmpty() ? QString() : fields.first();
    if (m_stack->currentWidget() == m_grid) {
        if (row > 0) m_grid->setCell(row, m_model->columnOf(m_column), picked || !m_keepRowOnReset);
        if (row > 0 && !m_keepRowOnReset && !picked) m_grid->scrollToTop();
    }
    if (m_stack->currentWidget() == m_form) m_form->showRow(row, true);
    m_report->invalidate();
    // Fired even when the number is the same as before, because another record may now stand under
    // it.
    fireRowFocus(row);
}

// With row 3 current, an insert at 2 or at 3 makes it row 4, and an insert at 5 leaves it at 3. No
// focus event comes then, as the same record stays current. In a view that had no row, the new one
// becomes current and rowfocuschanged runs.
void DataView::onRowInserted(long row) {
    {
        Counting syncing(m_syncing);
        m_model->storeRowInserted(row);
    }
    m_report->invalidate();
    if (m_row == 0) {
        m_row = row;
        if (m_stack->currentWidget() == m_grid) m_grid->setCell(m_row, m_model->columnOf(m_column), false);
        if (m_stack->currentWidget() == m_form) m_form->showRow(m_row, true);
        fireRowFocus(m_row);
        return;
    }
    if (row <= m_row) ++m_row;  // the same row stays current under its new number
    if (m_stack->currentWidget() == m_grid) m_grid->setCell(m_row, m_model->columnOf(m_column), false);
}

// Of 5 rows with row 3 current, deleting row 1 makes it row 2 without an event. Deleting row 3
// leaves the number at 3 for the record that was row 4, and the event runs because the record is
// another one. When the only row goes, min(1, 0) gives 0, no current row.
void DataView::onRowDeleted(long row) {
    {
        Counting syncing(m_syncing);
        m_model->storeRowDeleted(row);
    }
    m_report->invalidate();
    const long n = m_ds->rowCount();
    if (row != m_row) {
        if (row < m_row) --m_row;
        if (m_stack->currentWidget() == m_grid && m_row > 0)
            m_grid->setCell(m_row, m_model->columnOf(m_column), false);
        return;
    }
    // The current row went: the row now under that number (or the new last) is current.
    m_row = std::min(m_row, n);
    if (m_stack->currentWidget() == m_grid && m_row > 0)
        m_grid->setCell(m_row, m_model->columnOf(m_column), false);
    if (m_stack->currentWidget() == m_form) m_form->showRow(m_row, true);
    fireRowFocus(m_row);
}

// A form shows one row, so a change in another row leaves it alone. The report covers the rows
// together and is invalidated on each change.
void DataView::onStoreItemChanged(long row, int column) {
    m_model->storeItemChanged(row, column);
    if (row == m_row && m_stack->currentWidget() == m_form) m_form->showRow(row, false);
    m_report->invalidate();
}

// The handler runs before the Qt signal, and the signal is emitted even when callEvent() reports
// that the handler failed.
void DataView::fireRowFocus(long row) {
    callEvent(this, [&] { rowfocuschanged(row); });
    emit currentRowChanged(row);
}

// --- Cursor ----------------------------------------------------------------------------------------

bool DataView::setRow(long row) {
    if (row < 1 || row > m_ds->rowCount()) return false;
    // A handler may move the cursor from within a commit. The text is then already being taken, so
    // the move goes ahead, and moveCursor() notes it for the code that waits for the commit.
    if (!m_committing && acceptText() < 0) return false;
    moveCursor(row, m_column, false);
    return true;
}

bool DataView::scrollToRow(long row) {
    if (row < 1 || row > m_ds->rowCount()) return false;
    if (!setRow(row)) return false;
    if (m_stack->currentWidget() == m_grid)
        m_grid->scrollTo(m_grid->cellIndex(row, m_model->columnOf(m_column)));
    return true;
}

// Numbers count the definition's columns from 1, not the order on screen, and 0 means no current
// column. setColumn() with a number counts the same way.
int DataView::getColumn() const {
    const ViewDef* def = m_ds->definition();
    return def && !m_column.isEmpty() ? def->columnIndex(m_column) + 1 : 0;
}

bool DataView::setColumn(const QString& column) {
    // The name is trimmed and put in lower case before it is compared, so " Qty " finds `qty`. A
    // column that is not shown is refused. Naming the column that is already current does not take
    // the typed text.
    const QString c = column.trimmed().toLower();
    if (!shownColumns().contains(c)) return false;
    if (!m_committing && c != m_column && acceptText() < 0) return false;
    moveCursor(m_row, c, false);
    return true;
}

bool DataView::setColumn(int column) {
    const ViewDef* def = m_ds->definition();
    if (!def || column < 1 || column > def->columns.size()) return false;
    return setColumn(def->columns[column - 1].name);
}

long DataView::firstVisibleRow() const {
    if (m_stack->currentWidget() != m_grid) return m_row;
    // The point just inside the viewport's corner lies in the topmost visible cell. Model rows
    // count from 0 and view rows from 1, so index row 4 gives 5, and a grid with no cell there
    // gives 0.
    const QModelIndex idx = m_grid->indexAt(QPoint(1, 1));
    return idx.isValid() ? idx.row() + 1 : 0;
}

// Moves the cursor for code. It neither checks the row nor takes typed text, so callers do that
// first. The members are set before the widgets are told, so a widget that reports the same cell
// back through setCurrentFromView() finds no difference and fires nothing twice. The events come
// last, when cursor and widget agree, the row's before the field's.
void DataView::moveCursor(long row, const QString& column, bool giveFocus) {
    const bool rowChanged = row != m_row;
    const bool columnChanged = !column.isEmpty() && column != m_column;
    if (m_committing && (rowChanged || columnChanged)) m_movedInCommit = true;
    const QWidget* fw = QApplication::focusWidget();
    // The focus moves only when the caller asks for it or when it is already inside this view. A
    // script that moves the cursor of another view does not pull the user out of the field being
    // typed in.
    const bool focused = giveFocus || (fw && (fw == this || isAncestorOf(fw)));
    m_row = row;
    if (!column.isEmpty()) m_column = column;
    if (m_stack->currentWidget() == m_grid) {
        if (focused && !m_grid->hasFocus() && !m_grid->isAncestorOf(fw))
            m_grid->setFocus(Qt::OtherFocusReason);
        if (row > 0) m_grid->setCell(row, m_model->columnOf(m_column), true);
        // When setting the cell opened an editor, the focus is left to it. The grid takes the
        // focus itself only where no editor opened, as on a protected cell.
        if (focused && !m_grid->openEditor() && fw != m_grid) m_grid->setFocus(Qt::OtherFocusReason);
    } else if (m_stack->currentWidget() == m_form) {
        if (rowChanged) m_form->showRow(row, true);
        m_form->focusField(m_column, focused);
    }
    if (rowChanged) fireRowFocus(row);
    if (rowChanged || columnChanged) fireItemFocus(row, m_column);
}

// Takes in a move that began in a widget. The grid is not given the cell here, since it is the one
// that moved, and the early return ends the echo of a move made by moveCursor().
void DataView::setCurrentFromView(long row, const QString& column) {
    const bool rowChanged = row != m_row;
    const bool columnChanged = column != m_column;
    if (!rowChanged && !columnChanged) return;
    if (m_committing) m_movedInCommit = true;
    m_row = row;
    m_column = column;
    if (rowChanged && m_stack->currentWidget() == m_form) m_form->showRow(row, true);
    if (rowChanged) fireRowFocus(row);
    fireItemFocus(row, column);
}

// Finds the field that Tab or Enter leads to without moving there; row 0 in the result means there
// is none further. Only editable fields count, or the shown ones when the view is read-only. In a
// grid of 2 rows with fields a, b, c, going forward from c in row 1 gives a in row 2, and from c
// in row 2 gives row 0.
std::pair<long, QString> DataView::nextField(bool forward) const {
    const QStringList shown = shownColumns();
    QStringList fields;
    for (const QString& f : shown)
        if (m_readOnly || isEditable(m_row, f)) fields << f;
    if (fields.isEmpty() || m_row < 1) return {0, QString()};
    const long n = m_ds->rowCount();
    int i = int(fields.indexOf(m_column));
    // With a, b, c, d shown and b and c protected, the fields are a and d. From c one field lies
    // before it, so forward gives index 1, which is d, and backward gives index 0, which is a.
    if (const qsizetype at = shown.indexOf(m_column);
        i < 0 && at >= 0 && m_stack->currentWidget() == m_grid) {
        // From a cell that takes no typing: on to the fields beside it, as if it stood between them.
        int before = 0;
        for (qsizetype k = 0; k < at; ++k)
            if (fields.contains(shown[k])) ++before;
        if (forward) {
            if (before < fields.size()) return {m_row, fields[before]};
            return m_row < n ? std::pair<long, QString>{m_row + 1, fields.first()}
                             : std::pair<long, QString>{0, QString()};
        }
        if (before > 0) return {m_row, fields[before - 1]};
        return m_row > 1 ? std::pair<long, QString>{m_row - 1, fields.last()}
                         : std::pair<long, QString>{0, QString()};
    }
    // With 3 fields, backward from the first gives (0 + 2) % 3 = 2, the last, and forward from the
    // last gives 3 % 3 = 0. Adding size - 1 instead of taking 1 off keeps the sum from going below
    // zero.
    if (m_stack->currentWidget() == m_form) {
        // A form goes round its fields in the same row.
        const int k = i < 0 ? 0 : (i + (forward ? 1 : int(fields.size()) - 1)) % int(fields.size());
        return {m_row, fields[k]};
    }
    if (forward) {
        if (i + 1 < fields.size()) return {m_row, fields[i + 1]};
        if (m_row < n) return {m_row + 1, fields.first()};
    } else {
        if (i > 0) return {m_row, fields[i - 1]};
        if (i < 0) return {m_row, fields.first()};
        if (m_row > 1) return {m_row - 1, fields.last()};
    }
    return {0, QString()};
}

void DataView::moveNext(bool forward, bool fromEnter) {
    // The text is taken before the next field is looked up, because the itemchanged handler may
    // protect fields, delete rows or move the cursor itself.
    if (acceptText() < 0) return;
    if (cursorHeldByCommit()) return;  // the handler put the cursor where it wants it, or told the user
    const auto [row, column] = nextField(forward);
    if (row == 0) {
        // Enter past the last field of the last row adds a row where the window asked for that;
        // Tab in the same place does not. The cursor then goes to the first editable field of the
        // new row, or stays in its column when the row has none.
        if (fromEnter && forward && m_enterAppendsRow && !m_readOnly && m_row == m_ds->rowCount() &&
            m_stack->currentWidget() == m_grid) {
            const long n = m_ds->insertRow(0);
            QStringList fields;
            for (const QString& f : shownColumns())
                if (isEditable(n, f)) fields << f;
            if (n > 0) moveCursor(n, fields.isEmpty() ? m_column : fields.first(), true);
        }
        return;
    }
    moveCursor(row, column, true);
}

// --- Appearance ------------------------------------------------------------------------------------

void DataView::setColumnBackground(const QString& column, CellColor color) {
    // An empty function takes the column's colour away. The name is used as given, not put in
    // lower case as setProtected() does, so it must be written as the definition has it.
    if (color)
        m_backgrounds.insert(column, std::move(color));
    else
        m_backgrounds.remove(column);
    m_model->refreshAll();
}

std::optional<QColor> DataView::columnBackground(long row, const QString& column) const {
    const auto it = m_backgrounds.constFind(column);
    if (it == m_backgrounds.constEnd()) return std::nullopt;
    return (*it)(row);
}

// --- Highlight -------------------------------------------------------------------------------------

bool DataView::selectRow(long row, bool on) {
    const bool ok = m_ds->selectRow(row, on);
    m_model->refreshAll();
    return ok;
}

// Takes the typed text when an editor loses the focus, after passing over the cases where the user
// has not really left the field: a popup, a change of the active window, a commit already running,
// or focus that went to a part of the same editor.
void DataView::commitOnFocusOut(QWidget* editor, QFocusEvent* event) {
    const auto reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    if (isCommitting()) return;
    QWidget* to = QApplication::focusWidget();
    if (to && (to == editor || editor->isAncestorOf(to))) return;
    // A button that gives the typing up (取消) is not held up by a refusal of it, and a window that has
    // closed takes nothing more: what was typed goes with it.
    if (const auto* b = qobject_cast<const Button*>(to); b && b->givesUpTyping()) return;
    if (const Window* w = Window::of(this)) {
        if (w->isClosed() || w->isClosing()) return;
        // The window's own frame took the focus (its title bar, pressed to close or to move the window):
        // the typing waits for the next step in the window, and a close gives it up.
        if (to && to != w && !w->isAncestorOf(to) && to->isAncestorOf(w)) return;
    }
    // Handlers that run inside acceptText() can delete the widget that was clicked, so it is held
    // by a pointer that turns null with it.
    QPointer<QWidget> clicked(to);
    if (acceptText() < 0) {
        QPointer<QWidget> keep(editor);
        // The focus is put back from the event loop, once the present focus change is over; set at
        // once, it would get in the way of that change. The editor is the timer's context, so
        // nothing runs after it has been destroyed.
        QTimer::singleShot(0, editor, [keep]() {
            if (keep && keep->isVisible()) keep->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    // The user went to another field of the view: a handler that kept the cursor where it was (its own
    // field again, the view's focus) has not moved it, and the field the user chose gets the focus.
    if (clicked && clicked != QApplication::focusWidget() && isAncestorOf(clicked) && !cursorHeldByCommit() &&
        clicked->isVisible() && clicked->isEnabled())
        clicked->setFocus(event->reason());
}

bool DataView::highlightRow(long row) {
    if (row < 1 || row > m_ds->rowCount()) return false;
    setRow(row);
    // Row 0 stands for the rows together, so older highlights go before this row gets its own.
    m_ds->selectRow(0, false);
    m_ds->selectRow(row, true);
    m_model->refreshAll();
    return true;
}

bool DataView::isSelected(long row) const { return m_ds->isSelected(row); }
long DataView::getSelectedRow(long after) const { return m_ds->getSelectedRow(after); }

// --- Editing ---------------------------------------------------------------------------------------

void DataView::setReadOnly(bool on) {
    // Typed text is taken while the view still counts as editable; after the switch the grid and
    // the form are brought in line with the read-only state.
    if (on) acceptText();
    m_readOnly = on;
    m_form->setReadOnly(on);
    m_model->refreshAll();
    m_grid->syncEditing();
}

void DataView::setProtected(const QString& column, bool on) {
    if (on)
        m_protected.insert(column.toLower());
    else
        m_protected.remove(column.toLower());
    // The read-only state has not changed; it is given to the form again so that the form applies
    // the new protection to its fields.
    m_form->setReadOnly(m_readOnly);
    m_grid->syncEditing();
}

bool DataView::isProtected(const QString& column) const { return m_protected.contains(column); }

// Protection holds for a whole column, so the row plays no part. A computed field is not among the
// definition's columns, so the last test finds nothing for it and it takes no typing.
bool DataView::isEditable(long row, const QString& column) const {
    Q_UNUSED(row);
    const ViewDef* def = m_ds->definition();
    if (m_readOnly || !def || def->layout.kind == ViewLayout::Report) return false;
    if (m_protected.contains(column)) return false;
    return def->column(column) != nullptr;
}

FieldEditor* DataView::activeEditor() const {
    if (m_stack->currentWidget() == m_grid) {
        return dynamic_cast<FieldEditor*>(m_grid->openEditor());
    }
    if (m_stack->currentWidget() == m_form) return m_form->currentEditor();
    return nullptr;
}

// In a grid this is the row of the cell being edited, which can differ from m_row while the cursor
// is on its way to another row. 0 means that no cell is being edited.
long DataView::editorRow() const {
    if (m_stack->currentWidget() == m_grid) {
        auto* delegate = qobject_cast<DataViewDelegate*>(m_grid->itemDelegate());
        const QModelIndex idx = delegate ? delegate->editorIndex() : QModelIndex();
        return idx.isValid() ? idx.row() + 1 : 0;
    }
    return m_row;
}

// Gives 1 when the caller may go on and -1 when the text has to be corrected first. A call made by
// a handler during a commit returns 1 at once, or the same text would be committed again from
// inside itself. The two flags are cleared even when there is nothing to take, so that they do not
// speak of an earlier commit.
int DataView::acceptText() {
    if (m_committing) return 1;
    m_movedInCommit = false;
    m_messageInCommit = false;
    FieldEditor* ed = activeEditor();
    if (!ed || !ed->isModified()) return 1;
    const long row = editorRow();
    if (row < 1 || row > m_ds->rowCount()) {
        ed->setModified(false);
        return 1;
    }
    // The handler may remove the row or rebuild the view and destroy the editor with it. The
    // widget is therefore watched and the column name copied, and once the widget has gone `ed` is
    // not touched again.
    QPointer<QWidget> alive(ed->widget());
    const QString column = ed->column();
    const Outcome out = commitData(row, column, ed->data());
    if (!alive) return out == Outcome::Stay ? -1 : 1;
    // Accepted and Move both go on from here. After Move the typed text was not stored, so the
    // editor returns to what the store holds.
    if (out == Outcome::Stay) return -1;
    ed->showValue(row);  // the value now stored (or written by the handler)
    return 1;
}

// During an itemchanged handler this gives the new text while getItem() still gives the old value,
// because commitData() stores the value only after the handler returns.
QString DataView::getText() const {
    if (FieldEditor* ed = activeEditor()) return ed->text();
    return m_row > 0 ? m_display->editText(m_row, m_column) : QString();
}

bool DataView::setText(const QString& text) {
    FieldEditor* ed = activeEditor();
    if (!ed) return false;
    ed->setText(text);
    return true;
}

// Turns typed text into a value of the column's type, or gives nullopt with the reason in `why`.
// An empty number becomes null, while empty text stays a text value. Limits of the column and the
// view's checks are not applied here; commitData() has the store do that next.
std::optional<Value> DataView::convert(const QString& column, const QString& data, QString* why) const {
    const ViewColumn* c = m_display->column(column);
    if (!c) {
        if (why) *why = QStringLiteral("输入的数据无效!!!");
        return std::nullopt;
    }
    QString s = data;
    // Only a field edited through a mask is parsed by it. The type conversion below then works on
    // what the mask yields, not on the text as typed.
    if (auto mask = m_display->mask(column); mask && c->edit.kind == EditStyle::Mask) {
        auto parsed = mask->parse(data);
        if (!parsed) {
            if (why) *why = maskMessage(m_ds->fieldName(column));
            return std::nullopt;
        }
        s = *parsed;
    }
    switch (c->type.kind) {
        case ColumnType::Varchar:
        case ColumnType::Text:
            return Value(s);
        case ColumnType::Integer:
        case ColumnType::Decimal: {
            // Commas go before parsing, so "1,234.50" is read as 1234.50. For an integer column
            // that is refused, since decimals remain after normalizing, while "12.00" comes down
            // to 12 and passes.
            QString t = s.trimmed();
            t.remove(u',');
            if (t.isEmpty()) return Value();
            auto d = Decimal::parse(t);
            if (!d || (c->type.kind == ColumnType::Integer && d->normalized().scale() != 0)) {
                if (why) *why = notAValueMessage(c->type, m_ds->fieldName(column));
                return std::nullopt;
            }
            // An integer beyond 64 bits is refused by the column's check, not by the conversion.
            if (c->type.kind == ColumnType::Integer && d->abs() <= Decimal(INT64_MAX))
                return Value(d->toLongLong());
            return Value(*d);
        }
        case ColumnType::Blob:
            break;
    }
    if (why) *why = QStringLiteral("输入的数据无效!!!");
    return std::nullopt;
}

// Asks the itemerror handler how to treat refused text. An answer of 0, which is also what a view
// without a handler gives, shows the message and keeps the cursor in the field. 2 or 3 let the
// cursor go without the value, and 1 or another number stays without a message, as does a handler
// that fails.
DataView::Outcome DataView::refuse(long row, const QString& column, const QString& data, const QString& why) {
    long rc = 1;
    if (!callEvent(this, [&] { rc = itemerror(row, column, data); })) rc = 1;
    if (rc == 0) showItemError(why);
    return (rc == 2 || rc == 3) ? Outcome::Move : Outcome::Stay;
}

// Takes one typed text through conversion, the store's check, the itemchanged handler and the
// store, in that order. The handler therefore sees only text that is valid for the column and can
// still turn it down. While this runs m_committing is above 0, so acceptText() and the focus
// handling do not start a second commit.
DataView::Outcome DataView::commitData(long row, const QString& column, const QString& data) {
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(m_committing);
    m_movedInCommit = false;
    m_messageInCommit = false;
    MessageCounter messages;
    // Declared after the counter and so destroyed before it, while the count can still be read. As
    // a destructor it sets m_messageInCommit on each return below, the early ones included.
    struct Told {
        MessageCounter& counter;
        bool& told;
        ~Told() { told = told || counter.count > 0; }
    } told{messages, m_messageInCommit};

    // The value must be one of the column's type, fit the table's column and pass the view's check.
    QString why;
    std::optional<Value> value = convert(column, data, &why);
    if (value) why = m_ds->checkValue(column, *value);
    if (!value || !why.isEmpty()) return refuse(row, column, data, why);
    long rc = 0;
    // A script that ends in a runtime error takes nothing: the text stays for the user to correct.
    if (!callEvent(this, [&] { rc = itemchanged(row, column, data); })) return Outcome::Stay;
    // An answer of 1 keeps the cursor and the typed text in the field, 2 drops the text but lets
    // the cursor go, and other answers, 0 among them, store the value.
    if (rc == 1) return Outcome::Stay;
    if (rc == 2) return Outcome::Move;
    if (row < 1 || row > m_ds->rowCount()) return Outcome::Move;  // the handler removed the row
    if (m_ds->setItem(row, column, *value) < 0)
        return refuse(row, column, data, notAValueMessage(m_ds->columnType(column), m_ds->fieldName(column)));
    return Outcome::Accepted;
}

void DataView::showItemError(const QString& why) {
    // The runtime's own message: the field by its heading and what is wrong with the value.
    messageBox(QStringLiteral("系统信息"), why.isEmpty() ? QStringLiteral("输入的数据无效!!!") : why,
               Icon::Exclamation);
}

// Queues a press and a release as if the key had been typed. They go to the focused widget when it
// is inside this view, else to the open editor, else to the widget shown. Because the events are
// posted, they are handled after the running script returns to the event loop.
void DataView::postKey(int vkey, int keyflags) {
    QWidget* target = QApplication::focusWidget();
    if (!target || !(target == this || isAncestorOf(target))) {
        target = m_stack->currentWidget();
        if (m_stack->currentWidget() == m_grid && m_grid->openEditor()) target = m_grid->openEditor();
        if (m_stack->currentWidget() == m_form && m_form->currentEditor())
            target = m_form->currentEditor()->widget();
    }
    int qtKey = vk::toQt(vkey);
    if (qtKey == Qt::Key_unknown || !target) return;
    if (qtKey == Qt::Key_Tab && (keyflags & vk::ShiftFlag)) qtKey = Qt::Key_Backtab;
    QString text;
    // Only digits and letters carry text: 'A' sends "a", or "A" with the shift flag, while a
    // function key sends its key code with empty text.
    if ((vkey >= '0' && vkey <= '9') || (vkey >= 'A' && vkey <= 'Z')) text = QString(QChar(vkey)).toLower();
    if (keyflags & vk::ShiftFlag) text = text.toUpper();
    const Qt::KeyboardModifiers mods = vk::modifiers(keyflags);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, mods, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, mods, text));
}

// The key handler is asked before the view acts on the key. True means the key is used up: by a
// nonzero answer, by a handler that failed, or by the view itself. False leaves it to the widget
// or the window.
bool DataView::handleKey(QKeyEvent* e, QWidget* from) {
    if (const int code = vk::fromEvent(e); code != 0) {
        long answer = 0;
        // Qt reports Shift+Tab as a key of its own, Backtab. The shift flag is added for it, so
        // the handler sees a Tab with shift whatever the modifiers say.
        const int flags = vk::flags(e->modifiers()) | (e->key() == Qt::Key_Backtab ? vk::ShiftFlag : 0);
        if (!callEvent(this, [&] { answer = key(code, flags); }) || answer != 0) return true;
    }
    FieldEditor* ed = dynamic_cast<FieldEditor*>(from);
    const bool inGrid = m_stack->currentWidget() == m_grid;
    switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (m_readOnly || m_stack->currentWidget() == m_report) return false;  // on to the next control
            moveNext(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier), false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_readOnly || m_stack->currentWidget() == m_report) return false;
            moveNext(true, true);
            return true;
        case Qt::Key_Escape:
            // Esc is used up only when there is typing to take back. Otherwise it goes on, so that
            // it can reach the window's cancel button.
            if (ed && ed->isModified()) {
                ed->showValue(editorRow());
                return true;
            }
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A combo box needs these keys for its own list, and without an editor in the grid
            // there is no text to take. In those cases the key goes on as it is.
            if (!inGrid || !ed || dynamic_cast<ComboFieldEditor*>(ed)) return false;
            // Leaving the row commits the field first; the grid then moves.
            if (acceptText() < 0 || cursorHeldByCommit()) return true;
            return false;
        default:
            return false;
    }
}

// --- Text objects ------------------------------------------------------------------------------

QString DataView::text(const QString& object) const {
    // A text object of the definition is read through the store, where setText() may have changed
    // it. For `qty_t` without such an object the ending is cut off and the heading of column or
    // computed field `qty` is given. Other names are left to the store.
    const ViewDef* def = m_ds->definition();
    if (def) {
        for (const TextObject& t : def->texts)
            if (t.name.compare(object, Qt::CaseInsensitive) == 0) return m_ds->text(object);
        // A heading without a text object of its own reads the column's heading.
        if (object.endsWith(QStringLiteral("_t"))) {
            const QString column = object.left(object.size() - 2);
            if (const ViewColumn* c = def->column(column)) return c->heading;
            if (const ComputedField* cf = def->computedField(column)) return cf->heading;
        }
    }
    return m_ds->text(object);
}

bool DataView::setText(const QString& object, const QString& text) { return m_ds->setText(object, text); }

DataStore* DataView::getChild(const QString& column) const { return m_display->child(column.toLower()); }

// --- Appearance ------------------------------------------------------------------------------------

void DataView::setEmptyText(const QString& text) {
    if (text == m_emptyText) return;
    m_emptyText = text;
    m_grid->viewport()->update();
}

void DataView::setZoom(int percent) {
    // The zoom is held within 10 to 400, so 5 becomes 10. The widgets not shown get it as well and
    // are at the right size when a new definition brings them up.
    m_zoom = std::clamp(percent, 10, 400);
    m_grid->applyZoom(m_zoom);
    m_form->applyZoom(m_zoom);
    m_report->setZoom(m_zoom);
}

// --- Events ----------------------------------------------------------------------------------------

long DataView::itemchanged(long row, const QString& column, const QString& data) {
    // Without a handler the answer is 0, which commitData() takes as leave to store the value.
    return m_itemChanged ? m_itemChanged(row, column, data) : 0;
}

long DataView::itemerror(long row, const QString& column, const QString& data) {
    return m_itemError ? m_itemError(row, column, data) : 0;
}

void DataView::rowfocuschanged(long currentrow) {
    if (m_rowFocusChanged) m_rowFocusChanged(currentrow);
}

void DataView::itemfocuschanged(long row, const QString& column) {
    if (m_itemFocusChanged) m_itemFocusChanged(row, column);
}

void DataView::clicked(long row, const QString& object) {
    if (m_clicked) m_clicked(row, object);
}

void DataView::doubleclicked(long row, const QString& object) {
    if (m_doubleClicked) m_doubleClicked(row, object);
}

long DataView::key(int vk, int keyflags) { return m_key ? m_key(vk, keyflags) : 0; }

void DataView::fireClicked(long row, const QString& object) {
    callEvent(this, [&] { clicked(row, object); });
    emit objectClicked(row, object);
}

void DataView::fireDoubleClicked(long row, const QString& object) {
    callEvent(this, [&] { doubleclicked(row, object); });
    emit objectDoubleClicked(row, object);
}

void DataView::fireItemFocus(long row, const QString& column) {
    callEvent(this, [&] { itemfocuschanged(row, column); });
}

// --- Printing and files ------------------------------------------------------------------------

std::unique_ptr<ReportDocument> DataView::document(const PrintOptions& options) const {
    // The caller's choice of orientation goes before the one in the report layout, and a list is
    // upright unless landscape is asked for. A grid or a form prints as a list made from its shown
    // columns, so hidden columns are left out.
    PageSetup setup;
    const ViewDef* def = m_ds->definition();
    const bool report = def && def->layout.kind == ViewLayout::Report;
    setup.landscape = options.landscape.value_or(report && def->layout.report.landscape);
    if (report) return std::make_unique<ReportDocument>(m_ds, def->layout.report, setup, m_display);
    ReportLayout layout;
    if (def)
        layout = ReportDocument::listLayout(*def, shownColumns(),
                                            [this](const QString& c) { return headingObject(c); });
    return std::make_unique<ReportDocument>(m_ds, layout, setup, m_display);
}

int DataView::print(const PrintOptions& options) {
    m_display->refreshChildren();  // codes entered elsewhere meanwhile print as their names
    auto doc = document(options);
    // A copy, since the caller's options are const. Without a document name the definition's title
    // is used, and without a title the name of the view.
    PrintOptions o = options;
    if (o.documentName.isEmpty() && definition())
        o.documentName = definition()->title.isEmpty() ? dataObject() : definition()->title;
    return printDocument(*doc, o, &m_lastError);
}

int DataView::printPreview(const PrintOptions& options, const std::function<int()>& print) {
    m_display->refreshChildren();  // codes entered elsewhere meanwhile print as their names
    auto doc = document(options);
    if (!print) return previewDocument(*doc, options, this, &m_lastError);
    PreviewRequest request;
    // The request holds a bare pointer to the document, which lives until this method returns, so
    // previewPages() has to be done with it by then.
    request.parts = {PrintPart{doc.get(), options.fromPage, options.toPage}};
    request.title = options.documentName;
    request.print = print;
    request.parent = this;
    return previewPages(request);
}

int DataView::saveAsPdf(const QString& path, const PrintOptions& options) {
    m_display->refreshChildren();  // codes entered elsewhere meanwhile print as their names
    auto doc = document(options);
    return writePdf(*doc, path, options, &m_lastError);
}

// Builds the cells for a spreadsheet. `headingRows` gets 0, 1 or 2, and `merges` gets the joined
// heading cells as row, column, row, column counted from 1; either pointer may be null. A report
// ignores `headings` and gives its lines as they are laid out.
QList<Values> DataView::exportRows(bool headings, int* headingRows, QList<XlsxWriter::Merge>* merges) const {
    QList<Values> rows;
    if (headingRows) *headingRows = 0;
    const ViewDef* def = m_ds->definition();
    if (!def) return rows;
    if (def->layout.kind == ViewLayout::Report) {
        // A report goes out as it reads: its lines, a cell per layout cell.
        auto doc = document();
        for (const ReportLine& line : doc->continuousLines()) {
            Values r;
            // Cells name their own column and may leave gaps. The row is filled up with empty
            // values first, so a line with cells in columns 0 and 3 gives four values and the
            // figures stay under each other.
            for (const ReportCell& c : line.cells) {
                if (c.rule) continue;
                while (r.size() <= c.column) r << Value();
                // Figures go out as numbers, also those a computed item wrote as text.
                r[c.column] = c.isValue && c.value.isNumber() ? c.value
                              : c.figure.isNumber()           ? c.figure
                              : c.text.isEmpty()              ? Value()
                                                              : Value(c.text);
            }
            rows << r;
        }
        return rows;
    }
    const QStringList fields = shownColumns();
    if (headings) {
        // Grouped headings take two rows. With fields a, b, c and a group G over b and c, the top
        // row is the heading of a, G and an empty cell; the second is an empty cell and the
        // headings of b and c. G is merged across columns 2 and 3, and the heading of a down both
        // rows.
        const bool grouped = def->layout.kind == ViewLayout::Grid && def->layout.grid.headerRows > 1 &&
                             !def->layout.grid.groups.isEmpty();
        Values top, second;
        QSet<int> inGroup;
        if (grouped) {
            top = Values(fields.size());
            for (const GridGroup& g : def->layout.grid.groups) {
                const auto [first, last] =
                    groupSpan(g, fields, [&](const QString&, int i) { inGroup.insert(i); });
                if (first < 0) continue;
                top[first] = Value(g.name.isEmpty() ? g.caption : text(g.name));
                if (merges && last > first) merges->append({1, first + 1, 1, last + 1});
            }
        }
        for (int i = 0; i < fields.size(); ++i) {
            const QString h = text(headingObject(fields[i]));
            if (grouped && !inGroup.contains(i)) {
                top[i] = Value(h);
                second << Value();
                if (merges) merges->append({1, i + 1, 2, i + 1});
            } else {
                second << Value(h);
            }
        }
        if (grouped) rows << top;
        rows << second;
        if (headingRows) *headingRows = grouped ? 2 : 1;
    }
    const long n = m_ds->rowCount();
    for (long r = 1; r <= n; ++r) {
        Values row;
        for (const QString& f : fields) {
            const ViewColumn* c = m_display->column(f);
            // A numeric column with a value list, a drop-down view or a check box holds codes, so
            // it goes out as the text the user reads. A computed field has no column entry and
            // goes out as a number when it is numeric.
            const bool plainNumber =
                m_display->isNumeric(f) &&
                (!c || (c->edit.values.isEmpty() && c->edit.kind != EditStyle::DropDownView &&
                        c->edit.kind != EditStyle::CheckBox));
            const Value v = m_ds->getItem(r, f);
            if (plainNumber)
                row << (v.isNullOrEmpty() ? Value() : v);  // a figure left blank stays an empty cell
            else
                row << Value(m_display->text(r, f, FieldDisplay::Purpose::Export));
        }
        rows << row;
    }
    return rows;
}

int DataView::saveAs(const QString& path, DataStore::SaveAsType type, bool headings) {
    // Other formats are written by the store itself. Only Excel goes through exportRows() and so
    // follows the view's shown columns, group headings and display texts.
    if (type != DataStore::SaveAsType::Excel) return m_ds->saveAs(path, type, headings, false, &m_lastError);
    m_display->refreshChildren();
    int headingRows = 0;
    QList<XlsxWriter::Merge> merges;
    const QList<Values> rows = exportRows(headings, &headingRows, &merges);
    return XlsxWriter::write(path, xlsxSheetName(dataObject()), rows, headingRows, merges, &m_lastError) ? 1
                                                                                                         : -1;
}

int DataView::saveAsTemplate(const QString& templatePath, const QString& path, const QString& sheet,
                             const QString& firstCell, bool headings) {
    // Without a first cell the rows start at row 1, column 1. With "B3" they start at row 3,
    // column 2, so the third value of the second row goes to D4.
    int row0 = 1, col0 = 1;
    if (!firstCell.isEmpty() && !parseCellRef(firstCell, row0, col0)) {
        m_lastError = QStringLiteral("单元格 %1 无效!!!").arg(firstCell);
        return -1;
    }
    XlsxTemplate book;
    if (!book.open(templatePath)) {
        m_lastError = book.error();
        return -1;
    }
    // No merges are asked for, so a grouped heading arrives as two plain rows of cells.
    const QList<Values> rows = exportRows(headings, nullptr, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!book.setCell(sheet, row0 + r, col0 + c, rows[r][c])) {
                m_lastError = book.error();
                return -1;
            }
    // Saving comes last: a cell that cannot be set returns before anything is saved to `path`.
    if (!book.save(path)) {
        m_lastError = book.error();
        return -1;
    }
    return 1;
}

void readAgainAfterReconnect(Window& window) {
    // The window's own stores: those of windows inside it are theirs to read.
    QList<DataStore*> own;
    for (DataStore* ds : window.findChildren<DataStore*>())
        if (Window::of(ds) == &window) own << ds;
    // Rows read before a loss that no statement has met yet: the connection is looked at first.
    QList<Transaction*> looked;
    // Each connection is looked at once, however many stores share it, and only for stores that
    // have been retrieved. This comes before the reading below because a loss that went unnoticed
    // shows only after the probe.
    for (DataStore* ds : std::as_const(own)) {
        Transaction* tr = ds->transObject();
        if (!tr || !ds->isRetrieved() || looked.contains(tr)) continue;
        looked << tr;
        tr->probe();
    }
    QList<DataStore*> read;
    // A view's store is read through the view, which keeps its cursor on the same record and
    // refreshes its child lists. A store without a view has no cursor to keep and is read
    // directly, unless it holds changes. The window is told once, with the stores that were read.
    for (DataStore* ds : std::as_const(own)) {
        auto* view = qobject_cast<DataView*>(ds->parent());
        if (view && view->dataStore() == ds) {
            if (view->readAgainOnNewConnection()) read << ds;
        } else if (ds->readOnGoneConnection() && !ds->hasChanges() && ds->retrieveAgain() >= 0) {
            read << ds;
        }
    }
    if (!read.isEmpty()) window.rowsReadAgain(read);
}

// The result lets a caller leave out its own message for the failed save: true means that the
// changed row was the cause and the user has been told.
bool tellRowChanged(const DataStore& ds) {
    if (!ds.rowChanged()) return false;
    messageBox(QStringLiteral("系统信息"), DataStore::rowChangedMessage(), Icon::Exclamation);
    return true;
}

}  // namespace pelmo
