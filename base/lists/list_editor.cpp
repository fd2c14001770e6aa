/*
 * Runs a list as an editor that is either browsed or being added to or modified. add() and
 * modify() begin an edit; confirm() and confirmOn() take the typed text, run the window's save
 * and, when it succeeds, read the list again and return to browsing. `m_action` holds the state
 * that the key, row focus and close handlers go by, so it changes together with the buttons and
 * the list's read-only setting. attach() must come before anything that touches the list. The free
 * functions check codes around a save and restore rows after a failed delete.
 */
#include "base/lists/list_editor.h"

#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/dialect.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}  // namespace

// Only A to Z are folded: "ab1" equals "AB1", while other letters must match exactly. Blanks
// count, so "A1" and "A1 " differ.
bool sameCode(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        if (x == y) continue;
        auto fold = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
        if (fold(x) != fold(y)) return false;
    }
    return true;
}

namespace {

// tellSaveFailure() on the list's transaction.
bool tellSaveFailureOf(const DataView* list, const QString& lead = QStringLiteral("数据保存失败!!!")) {
    // Without a transaction this is false, so the caller goes on to its own message.
    const Transaction* tr = list->transObject();
    return tr && tellSaveFailure(*tr, lead);
}

}  // namespace

FormSave saveTelling(Transaction& tr, const QList<DataStore*>& stores, const QString& failed) {
    const SaveOutcome saved = saveStep(tr, stores);
    if (saved) return FormSave::Saved;
    // Tested before the general failure, which would otherwise report a changed row under the text
    // in `failed`.
    if (saved.rowChanged) {
        messageBox(kTitle, DataStore::rowChangedMessage(), Icon::Exclamation);
        return FormSave::RowChanged;
    }
    saveFailureBox(tr, failed);
    return FormSave::Failed;
}

void ListEditor::attach(DataView* list) {
    m_list = list;
    list->onKey([this](int vk, int) -> long { return key(vk); });
    list->onRowFocusChanged([this](long row) { rowFocusChanged(row); });
    // The window's own state is what the question reads: it lives as long as the window.
    if (Window* w = Window::of(list)) {
        // The question reads the action through this address, so it sees the state at closing time
        // and not the one at attach(). The editor must therefore stay where it is in memory for as
        // long as the window can ask.
        const int* action = &m_action;
        w->setCloseQuestion(action, [w, action] { return askToGiveUpTyping(*w, *action); });
    }
}

// Gives 0 to let the window go and 1 to keep it: Yes returns 1 from the box and so 0 here.
int askToGiveUpTyping(Window& w, int action) {
    if (action != ListEditor::Add && action != ListEditor::Modify) return 0;  // nothing typed is pending
    if (w.unsavedGivenUp()) return 0;  // given up at the frame's exit question
    // Text still pending in an editable view is looked for beside the window's own mark of unsaved
    // changes; either one is enough to ask. All data views of the window count, not just the
    // edited list.
    bool typed = false;
    for (DataView* dw : w.findChildren<DataView*>())
        if (!dw->isReadOnly() && dw->hasPendingText()) typed = true;
    if (!typed && !w.hasUnsavedChanges()) return 0;
    return messageBox(kTitle, QStringLiteral("确实需要放弃当前操作吗？"), Icon::Question, Buttons::YesNo,
                      2) == 1
               ? 0
               : 1;
}

// `focusAfterEdit` may be null, as its uses check it; the buttons in the two lists are used
// unchecked and must not be null.
void ListEditor::setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit) {
    m_browse = std::move(browse);
    m_edit = std::move(edit);
    m_focusAfterEdit = focusAfterEdit;
}

void ListEditor::setCodeColumn(const QString& column, const QString& firstColumn) {
    m_codeColumn = column;
    // Without a first column, editing starts in the code column.
    m_firstColumn = firstColumn.isEmpty() ? column : firstColumn;
}

void ListEditor::enableBrowse() {
    for (Button* b : std::as_const(m_browse)) b->setEnabled(true);
    for (Button* b : std::as_const(m_edit)) b->setEnabled(false);
}

void ListEditor::enableEdit() {
    for (Button* b : std::as_const(m_browse)) b->setEnabled(false);
    for (Button* b : std::as_const(m_edit)) b->setEnabled(true);
}

void ListEditor::beginEdit(int action) {
    enableEdit();
    m_action = action;
    m_list->setReadOnly(false);
}

// `m_args` is called at each read, so the list follows what the window gives at that moment;
// without it the read has no arguments.
long ListEditor::retrieve() { return m_list->retrieve(m_args ? m_args() : Values{}); }

// Inserts a row and lets `m_newRow` fill it; when that refuses, the row is taken out again and the
// result is 0. `appended` is false for the row add() begins with and true for one that Enter adds
// in key().
long ListEditor::appendRow(bool appended) {
    const long row = m_list->insertRow(0);
    if (row < 1) return 0;
    if (m_newRow && !m_newRow(row, appended)) {
        m_list->deleteRow(row);
        return 0;
    }
    // Must follow `m_newRow`, whose values would otherwise stay marked as changes.
    keepAsFilled(*m_list, row);
    m_list->scrollToRow(row);
    return row;
}

// Marks the row's columns as not modified, so values the window filled in are not taken for typed
// ones.
void keepAsFilled(DataView& dw, long row) {
    DataStore* ds = dw.dataStore();
    if (!ds) return;
    for (const QString& c : ds->columnNames())
        ds->setItemStatus(row, c, Buffer::Primary, ItemStatus::NotModified);
}

// An empty list has no row to stand on, so the focus goes to `m_focusAfterEdit` when there is one.
void ListEditor::open() {
    retrieve();
    m_list->setReadOnly(true);
    if (m_list->rowCount() >= 1) {
        m_list->scrollToRow(1);
        m_list->setFocus();
    } else if (m_focusAfterEdit) {
        m_focusAfterEdit->setFocus();
    }
    enableBrowse();
    m_action = Browse;
}

bool ListEditor::add() {
    retrieve();
    const long row = appendRow(false);
    // Nothing has begun yet: the action, the buttons and the read-only setting stay as they were.
    if (row < 1) {
        if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
        return false;
    }
    m_list->selectRow(0, false);
    m_list->selectRow(row, true);
    m_list->setColumn(m_firstColumn);
    m_list->setFocus();
    beginEdit(Add);
    return true;
}

bool ListEditor::modify(long row) {
    if (m_list->rowCount() < 1) return false;
    // A `row` outside 1 to the row count means the current row. This comes before beginEdit(),
    // because rowFocusChanged() passes a row on to `m_rowShown` only while browsing.
    highlight(row >= 1 && row <= m_list->rowCount() ? row : m_list->getRow());
    m_list->setColumn(m_firstColumn);
    m_list->setFocus();
    beginEdit(Modify);
    return true;
}

void ListEditor::endEdit(long row) { browseOn(retrieve(), row); }

// The row is looked up by its code after the read, since a saved record may now stand elsewhere.
// An unknown or empty code leaves 0, which browseOn() turns into the last row.
void ListEditor::endEditOn(const QString& code) {
    const long n = retrieve();
    long row = 0;
    if (!code.isEmpty() && !m_codeColumn.isEmpty())
        for (long r = 1; r <= n && row == 0; ++r)
            if (m_list->getItemString(r, m_codeColumn) == code) row = r;
    browseOn(n, row);
}

void ListEditor::browseOn(long n, long row) {
    if (n > 0) {
        // With 5 rows, 3 stays 3, while 0 or 9 becomes 5.
        const long r = row < 1 || row > n ? n : row;
        highlight(r);
        // Called directly, because rowFocusChanged() shows nothing while the action is still Add
        // or Modify.
        if (m_rowShown) m_rowShown(r);
    }
    m_list->setReadOnly(true);
    if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
    enableBrowse();
    m_action = Browse;
}

bool ListEditor::confirm(const std::function<bool()>& save, const std::function<long()>& rowAfter) {
    if (!saveEdit(save)) return false;
    // `rowAfter` runs after the save but before the list is read again, so it can still look at
    // the rows as they were saved.
    endEdit(rowAfter ? rowAfter() : 0);
    return true;
}

bool ListEditor::confirmOn(const std::function<bool()>& save, const QString& code) {
    if (!saveEdit(save)) return false;
    endEditOn(code);
    return true;
}

bool ListEditor::saveEdit(const std::function<bool()>& save) {
    // Text still in the field is taken into the list first; if it is refused, `save` does not run
    // and the edit goes on.
    if (m_list->acceptText() != 1) return false;
    // Cleared before each save, so that only a reason told during this one, as
    // refuseStoredRepeat() does, holds back the messages below.
    m_toldWhy = false;
    if (!save()) {
        // A row another workstation changed meanwhile is not written over: the list is read again.
        if (tellRowChanged(*m_list->dataStore())) {
            // The row number is taken before the read, so the list comes back on the same
            // position, or on its last row if it has become shorter.
            endEdit(m_list->getRow());
            return false;
        }
        // What was typed stays, still being edited: nothing was kept, a second press saves it. A database
        // that is gone, full or takes no writes is told as such, not as input it refused.
        if (!std::exchange(m_toldWhy, false) && !tellSaveFailureOf(m_list)) {
            m_list->showRefusedItem();
            messageBox(kTitle, QStringLiteral("数据保存失败，输入数据无效!!!"));
        }
        return false;
    }
    return true;
}

void ListEditor::removeCurrent(const QString& question, const std::function<bool(long row)>& remove,
                               Button* fallbackFocus) {
    if (m_list->rowCount() < 1) return;
    long row = m_list->getRow();
    // With a code column, a row whose code is blank is neither asked about nor deleted; without
    // one, the "-" lets the question through.
    const QString code =
        m_codeColumn.isEmpty() ? QStringLiteral("-") : m_list->getItemString(row, m_codeColumn);
    if (!code.trimmed().isEmpty() && messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1) {
        const QString failed = QStringLiteral("删除失败，原记录保持不变!!!");
        // Taken before `remove`, to tell the rows this attempt deletes from those deleted earlier.
        const long deletedBefore = m_list->dataStore()->deletedCount();
        const bool removed = remove(row);
        // Told with the record back in the list, before the list is read again, which meets the same
        // failure.
        if (!removed) putBackAfterFailedDelete(*m_list, row, deletedBefore);
        const bool told = !removed && tellSaveFailureOf(m_list, failed);
        // The last row becomes current.
        row = removed ? retrieve()
                      : keepAfterFailedDelete(*m_list, row, deletedBefore, m_args ? m_args() : Values{});
        // A database failure or a changed row has had its own message by now; this one covers the
        // rest.
        if (!removed && !told && !tellRowChanged(*m_list->dataStore())) messageBox(kTitle, failed);
    }
    // After No, or for a blank code, `row` is still the one asked about; below 1 there is no row
    // to show.
    if (row >= 1)
        highlight(row);  // shown through rowfocuschanged
    else if (fallbackFocus)
        fallbackFocus->setFocus();
}

// If the delete buffer held 2 rows before and holds 3 now, its row 3 goes back to the primary
// buffer at `row`. When the count has not grown nothing moves, so keepAfterFailedDelete() can call
// this again after removeCurrent() did.
void putBackAfterFailedDelete(DataView& dw, long row, long deletedBefore) {
    DataStore* ds = dw.dataStore();
    if (ds->deletedCount() > deletedBefore)
        ds->rowsMove(deletedBefore + 1, ds->deletedCount(), Buffer::Delete, ds, row, Buffer::Primary);
}

long keepAfterFailedDelete(DataView& dw, long row, long deletedBefore, const Values& args) {
    putBackAfterFailedDelete(dw, row, deletedBefore);
    DataStore* ds = dw.dataStore();
    // A failed read is told, but the store's row count is returned all the same, so the caller
    // goes on with the rows that are there.
    if (ds->retrieveKeeping(args) < 0 && ds->transObject())
        tellReadFailure(*ds->transObject(), QStringLiteral("数据读取失败!!!"));
    return ds->rowCount();
}

// The `pelmo::` is needed: inside the class the member's name hides the free function.
long ListEditor::dropNewRowsWithoutCode() { return pelmo::dropNewRowsWithoutCode(*m_list, {m_codeColumn}); }

void ListEditor::highlight(long row) {
    m_list->highlightRow(row);
    m_list->setFocus();
}

// Enter adds a row only while adding, in the last shown column of the last row. 0 means the key
// was not used here; 1 is returned even when the typed text is refused or no row could be added.
long ListEditor::key(int vk) {
    if (vk != vk::Enter || m_action != Add) return 0;
    const long row = m_list->getRow();
    const QStringList shown = m_list->shownColumns();
    const bool onLastColumn = !shown.isEmpty() && m_list->getColumnName() == shown.last();
    if (row < 1 || row != m_list->rowCount() || !onLastColumn) return 0;
    // A row still without a code gets no further row after it.
    if (!m_codeColumn.isEmpty() && m_list->getItem(row, m_codeColumn).isNull()) return 0;
    // The field being edited is taken first, as moving on would take it.
    if (m_list->acceptText() != 1) return 1;
    const long added = appendRow(true);
    if (added > 0) m_list->setColumn(m_firstColumn);
    return 1;
}

void ListEditor::rowFocusChanged(long row) {
    // While adding or modifying, moving between rows must not put another row into the window's
    // form.
    if (m_action != Browse || m_list->rowCount() < 1 || row < 1) return;
    m_list->highlightRow(row);
    if (m_rowShown) m_rowShown(row);
}

// Rows hidden by a filter are searched too. `row` numbers a row of the primary buffer, so it
// excludes nothing in the filter buffer.
bool ListEditor::heldByAnotherRow(long row, const QString& column, const QString& code) const {
    const DataStore* ds = m_list->dataStore();
    for (long r = 1; r <= ds->rowCount(); ++r)
        if (r != row && sameCode(ds->getItemString(r, column), code)) return true;
    for (long r = 1; r <= ds->filteredCount(); ++r)
        if (sameCode(ds->getItemString(r, column, Buffer::Filter), code)) return true;
    return false;
}

bool ListEditor::refuseRepeat(long row, const QString& column, const QString& code, const QString& message) {
    // An empty code is no repeat, so several rows may still be without one.
    if (code.isEmpty() || !heldByAnotherRow(row, column, code)) return false;
    messageBox(kTitle, message);
    m_list->setItem(row, column, QString());
    m_list->scrollToRow(row);
    m_list->setColumn(column);
    m_list->setFocus();
    return true;
}

void ListEditor::refuseStoredRepeat(const QString& column, const QString& code) {
    // Keeps saveEdit() from adding a second message to the one below.
    toldWhy();
    messageBox(kTitle, QStringLiteral("编码不能重复!!!"));
    const DataStore* ds = m_list->dataStore();
    // Only primary rows can take the cursor; a code held just by filtered rows leaves the focus
    // where it is.
    for (long r = 1; r <= ds->rowCount(); ++r) {
        if (!sameCode(ds->getItemString(r, column), code)) continue;
        m_list->scrollToRow(r);
        m_list->setColumn(column);
        m_list->setFocus();
        return;
    }
}

// Returns a code that the table holds more than once, "" when there is none, and nullopt when the
// check could not be made. It must run after the rows are written on `tr`, because the row's own
// record is part of the count, but before their statuses and original values are reset.
std::optional<QString> storedRepeat(Transaction& tr, const DataStore& ds, const QString& table,
                                    const QString& column, const QString& scopeColumn,
                                    const Value& scopeValue) {
    // Names cannot be bound as values and become part of the SQL text, so they are checked first;
    // the code and the scope value are bound.
    if (!isSafeIdentifier(table) || !isSafeIdentifier(column) ||
        (!scopeColumn.isEmpty() && !isSafeIdentifier(scopeColumn)))
        return std::nullopt;
    QStringList written;
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const long n = b == Buffer::Primary ? ds.rowCount() : ds.filteredCount();
        for (long r = 1; r <= n; ++r) {
            const QString code = ds.getItemString(r, column, b);
            if (code.isEmpty()) continue;
            const ItemStatus st = ds.getItemStatus(r, QString(), b);
            const bool added = st == ItemStatus::New || st == ItemStatus::NewModified;
            // Only codes that are new or differ from the value read are checked, so an untouched
            // repeat already in the table does not stop the save.
            if (added || ds.getItem(r, column, b, true).toString() != code) written << code;
        }
    }
    if (written.isEmpty()) return QString();
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                      .arg(table, tr.dialect().equalsIgnoreCase(column, QStringLiteral("?")));
    if (!scopeColumn.isEmpty()) sql += QStringLiteral(" AND %1 = ?").arg(scopeColumn);
    for (const QString& code : std::as_const(written)) {
        Values args{code};
        if (!scopeColumn.isEmpty()) args << scopeValue;
        const auto n = tr.selectValue(sql, args);
        if (!n) return std::nullopt;
        // The row just written counts as 1, so 2 is the first count that shows a repeat.
        if (n->toInt() > 1) return code;
    }
    return QString();
}

// Pairs each stored row's code as read with its present one, such as "01" and "02". New rows have
// no earlier code, and a code that was or became empty is left out. The comparison is exact, so
// "a1" to "A1" is a change.
QList<CodeChange> ListEditor::changedCodes(const DataStore& ds, const QString& column) {
    QList<CodeChange> out;
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const long n = b == Buffer::Primary ? ds.rowCount() : ds.filteredCount();
        for (long r = 1; r <= n; ++r) {
            const ItemStatus st = ds.getItemStatus(r, QString(), b);
            if (st == ItemStatus::New || st == ItemStatus::NewModified) continue;
            const QString from = ds.getItem(r, column, b, true).toString();
            const QString to = ds.getItem(r, column, b).toString();
            if (!from.isEmpty() && !to.isEmpty() && from != to) out << CodeChange{from, to};
        }
    }
    return out;
}

namespace {
/// The first of the columns whose value in the row is null, empty or blanks; "" when none is.
QString emptyCode(const DataView& dw, long row, const QStringList& columns) {
    for (const QString& c : columns)
        if (dw.getItemString(row, c).trimmed().isEmpty()) return c;
    return QString();
}
}  // namespace

// Removes new rows that lack a value in one of the columns and returns the first stored row that
// lacks one, or 0. If row 1 is new and row 2 stored, both without a code, row 1 goes, the stored
// row moves up and the result is 1.
long dropNewRowsWithoutCode(DataView& dw, const QStringList& columns) {
    long stored = 0;
    for (long r = 1; r <= dw.rowCount();) {
        if (emptyCode(dw, r, columns).isEmpty()) {
            ++r;
            continue;
        }
        const ItemStatus status = dw.getItemStatus(r, QString());
        if (status == ItemStatus::New || status == ItemStatus::NewModified) {
            dw.deleteRow(r);  // the next row moves up into its place
            continue;
        }
        // Rows dropped from here on come after this one, so its number stays right.
        if (stored == 0) stored = r;
        ++r;
    }
    return stored;
}

bool dropRowsWithoutCode(DataView& dw, const QStringList& columns, const QString& name) {
    const long stored = dropNewRowsWithoutCode(dw, columns);
    if (stored == 0) return true;
    messageBox(kTitle, name + QStringLiteral("不能为空!!!"));
    dw.scrollToRow(stored);
    // Looked up again to put the cursor in the first empty column when several are required.
    dw.setColumn(emptyCode(dw, stored, columns));
    dw.setFocus();
    return false;
}

void ListEditor::windowKey(Window& window, int vk, Button* exit) {
    if (vk == vk::Escape) {
        // Esc goes through the button's click, so leaving by key and by button runs the same
        // handler.
        if (exit) exit->triggerClicked();
    } else if (vk == vk::Enter) {
        window.postKey(vk::Tab);
    }
}

}  // namespace pelmo
