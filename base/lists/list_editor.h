#pragma once

#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelmo {

class Button;
class DataStore;
class DataView;
class Transaction;

/// A stored row whose code was changed: `from` (as read) to `to`.
struct CodeChange {
    QString from;
    QString to;
};

/// The browse/add/modify/confirm/cancel routine of a list window, written once and composed by each
/// window that edits a grid in place (levels, accounts, service staff, the code lists ...). The window
/// keeps its controls, its `ii_action` and its `wf_cb_enable`/`wf_cb_disable`, which forward here; what
/// differs between windows comes in as callbacks.
///
/// States (`ii_action`): 0 browsing (the grid read-only, the browse buttons enabled, the current row
/// highlighted), 1 adding, 2 modifying (the grid editable, only confirm and cancel enabled). A window may
/// use further states of its own (the levels window's item editing, 3) through setAction().
///
/// Keys: Enter in the last column of the last row while adding appends a row once the row has its code;
/// otherwise Enter moves on as Tab. In the window, Esc presses the exit button and Enter moves on as Tab.
///
/// Closing: the window of the list asks askToGiveUpTyping() before it closes, by its exit button or key,
/// its title bar or its control menu, so every list asks the same question about typing not confirmed.
class ListEditor {
public:
    enum Action { Browse = 0, Add = 1, Modify = 2 };

    /// `action` is the window's `ii_action`, kept in step.
    explicit ListEditor(int& action) : m_action(action) {}
    ListEditor(const ListEditor&) = delete;
    ListEditor& operator=(const ListEditor&) = delete;

    /// The edited grid (not owned). Its key and rowfocuschanged events are set to key() and
    /// rowFocusChanged(); a window that does more sets its own and calls them. The window that holds it
    /// asks askToGiveUpTyping() on `action` before it closes (one question for the editors of one action).
    void attach(DataView* list);

    /// Buttons enabled while browsing (add, modify, delete, the window's own, exit) and while editing
    /// (confirm, cancel). `focusAfterEdit` (add) takes the focus when editing ends.
    void setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit);
    /// The row's code: a row without one is not complete (Enter appends no row after it), and codes are
    /// checked for repeats. `firstColumn` is where the cursor goes in a new or modified row (the code
    /// column when empty).
    void setCodeColumn(const QString& column, const QString& firstColumn = QString());
    /// The list's retrieval arguments (none when unset).
    void setArguments(std::function<Values()> args) { m_args = std::move(args); }
    /// Fills a new row: `appended` is false for the row of "增加", true for a row that Enter appends.
    /// Answering false drops the row (the window has said why).
    void onNewRow(std::function<bool(long row, bool appended)> fill) { m_newRow = std::move(fill); }
    /// A row became the current row while browsing (after its highlight): show what goes with it.
    void onRowShown(std::function<void(long row)> shown) { m_rowShown = std::move(shown); }

    DataView* list() const { return m_list; }
    int action() const { return m_action; }
    void setAction(int action) { m_action = action; }
    bool isEditing() const { return m_action != Browse; }

    /// wf_cb_enable: the browse buttons on, confirm and cancel off.
    void enableBrowse();
    /// wf_cb_disable: the browse buttons off, confirm and cancel on.
    void enableEdit();
    /// The editing state (`action`): the edit buttons and an editable grid.
    void beginEdit(int action);

    /// The window's opening: the list read and read-only, its first row current with the focus on the grid
    /// (on the add button when the list is empty), the browse buttons, browsing.
    void open();
    /// "增加": the list is read again and a row is appended, filled, highlighted and made current with the
    /// cursor in the first column. False (and nothing changes) when no row could be added.
    bool add();
    /// "修改": the row (the current one when 0) is highlighted, the cursor goes to its first column. False
    /// for an empty list.
    bool modify(long row = 0);
    /// Back to browsing: the list read again, the row `row` (the last when 0 or beyond) highlighted and
    /// shown, the grid read-only, the focus on the add button.
    void endEdit(long row = 0);
    /// The same, on the row whose code is `code` once the list is read again (the last row when none
    /// holds it): "取消" back on the row the clerk was on.
    void endEditOn(const QString& code);
    /// "确认": the pending field is taken, then `save` runs. A refused field keeps editing without saving.
    /// A failed save shows "数据保存失败，输入数据无效!!!" (unless the save has told why itself: toldWhy())
    /// and keeps editing with every row as typed, so a second press saves; a good one ends editing on
    /// `rowAfter()` (the last row when unset).
    bool confirm(const std::function<bool()>& save, const std::function<long()>& rowAfter = {});
    /// The same, ending editing on the row whose code is `code` once the list is read again (the last row
    /// when none holds it): the row confirmed stays the current one, as after "取消" (endEditOn()).
    bool confirmOn(const std::function<bool()>& save, const QString& code);
    /// Called by a save that did not save and has told the user why: confirm adds no message of its own.
    void toldWhy() { m_toldWhy = true; }
    /// A save refused because the stored table holds `code` already (storedRepeat()): "编码不能重复!!!",
    /// the row that carries the code made current with the cursor on it, the code left as typed; toldWhy().
    void refuseStoredRepeat(const QString& column, const QString& code);
    /// "删除": asks `question` for the current row when it has a code; on Yes runs `remove` (which saves);
    /// a failure shows "删除失败，原记录保持不变!!!". The list is read again and its last row highlighted
    /// (`fallbackFocus` takes the focus when the list is empty). After a failure the record stays in the
    /// list, and a list that cannot be read again (a database gone) keeps the rows it showed.
    void removeCurrent(const QString& question, const std::function<bool(long row)>& remove,
                       Button* fallbackFocus);

    /// Makes the row current and its only highlighted row, with the focus on the grid.
    void highlight(long row);

    /// Before a save: rows added and left without a code are dropped. A stored row whose code was
    /// cleared is not deleted that way: its number is returned (0 when there is none), so the window
    /// can say so and keep editing.
    long dropNewRowsWithoutCode();

    /// The grid's key event: Enter in the last shown column of the last row while adding appends a row
    /// (once the row has its code). Returns 1 when it took the key, 0 to let Enter move on as Tab.
    long key(int vk);
    /// The grid's rowfocuschanged while browsing: the row highlighted and shown.
    void rowFocusChanged(long row);

    /// The repeat check of a code typed into `row`: another row of the list (also one the filter hides)
    /// holds the same code, Latin letters compared without regard to case. A repeat is told with
    /// `message`, the item is left empty and the cursor stays in it, where typing goes on; true then.
    bool refuseRepeat(long row, const QString& column, const QString& code,
                      const QString& message = QStringLiteral("编码不能重复!!!"));
    /// Another row than `row` (shown or filtered) holding `code` in `column`, compared as codes are.
    bool heldByAnotherRow(long row, const QString& column, const QString& code) const;

    /// The rows read from the table whose code in `column` now differs from what was read (both not empty).
    static QList<CodeChange> changedCodes(const DataStore& ds, const QString& column);

    /// The window's key event of a list window: Esc presses `exit`, Enter moves on as Tab.
    static void windowKey(class Window& window, int vk, Button* exit);

private:
    /// confirm() up to a good save: false when the field or the save was refused (told, still editing,
    /// or browsing again on a row another workstation changed).
    bool saveEdit(const std::function<bool()>& save);
    long appendRow(bool appended);
    long retrieve();
    /// Browsing on `row` of the `n` rows read (the last when 0 or beyond).
    void browseOn(long n, long row);

    DataView* m_list = nullptr;  // not owned
    int& m_action;
    QList<Button*> m_browse;
    QList<Button*> m_edit;
    Button* m_focusAfterEdit = nullptr;
    QString m_codeColumn;
    QString m_firstColumn;
    std::function<Values()> m_args;
    std::function<bool(long, bool)> m_newRow;
    std::function<void(long)> m_rowShown;
    bool m_toldWhy = false;
};

/// A row just added and filled by its list (defaults, the chosen venue, stamps) holds nothing typed: its
/// values stay and are saved with it, its items count as untouched, so closing with it asks nothing.
void keepAsFilled(DataView& dw, long row);

/// Before a save: rows whose code (any of `columns`) is null, empty or blanks are taken out of the grid
/// when they were never stored. A stored row whose code was emptied is never deleted that way: the first
/// such row is answered (0 when there is none), so the window can say so and keep editing.
long dropNewRowsWithoutCode(DataView& dw, const QStringList& columns);
/// dropNewRowsWithoutCode(), refusing the save of a stored row left without a code: "<name>不能为空!!!",
/// the cursor in that code. False when refused.
bool dropRowsWithoutCode(DataView& dw, const QStringList& columns,
                         const QString& name = QStringLiteral("编码"));
/// Within a save, after the update of `ds` (its flags kept until the commit): the first code of `column`
/// that the update writes (a row added, a code changed) and that more than one row of `table` now holds,
/// Latin letters compared without regard to case. It finds a repeat the list could not show: a row that
/// another workstation saved meanwhile. `scopeColumn` = `scopeValue` narrows the table to the list's own
/// rows (none when empty). Empty when there is no repeat; nullopt when a read failed. The table and column
/// names are the program's own, checked as identifiers.
std::optional<QString> storedRepeat(Transaction& tr, const DataStore& ds, const QString& table,
                                    const QString& column, const QString& scopeColumn = QString(),
                                    const Value& scopeValue = Value());

/// After a delete of `dw`'s row `row` that was not saved: the rows it took out (those of the deleted buffer
/// beyond `deletedBefore`) put back where the row stood, so the list shows them behind the message that
/// tells the failure.
void putBackAfterFailedDelete(DataView& dw, long row, long deletedBefore);
/// putBackAfterFailedDelete(), then the list read again with `args`. A list that cannot be read again (a
/// database gone) keeps the rows it showed; a failure of the database as a whole is told as
/// DataView::retrieve() tells it (once an action). Returns the rows the list holds.
long keepAfterFailedDelete(DataView& dw, long row, long deletedBefore, const Values& args = {});

/// How a window's save through saveStep() ended, once told.
enum class FormSave { Saved, Failed, RowChanged };
/// Saves `stores` through saveStep() and tells a failure: a row another workstation changed meanwhile
/// with DataStore::rowChangedMessage() (RowChanged: the window reads its rows again instead of writing
/// over them), any other failure with `failed` (Failed: what was typed stays, a second press saves it).
FormSave saveTelling(Transaction& tr, const QList<DataStore*>& stores,
                     const QString& failed = QStringLiteral("数据保存失败，输入数据无效!!!"));

/// The close question of a window whose rows take typing (增加, 修改): a window adding or modifying
/// (`action` 1 or 2) that holds what was typed and not confirmed asks "确实需要放弃当前操作吗？" (No first),
/// so a close by its exit button or key, its title bar or its control menu loses nothing unasked. The
/// text still in a field counts as typed and is not judged: closing is a way out, and a refused text is
/// given up with the rest. Asks nothing while browsing, or where the frame's exit question gave the
/// window's typing up already. Returns what closequery() returns: 0 closes, 1 keeps the window and the
/// typing.
int askToGiveUpTyping(Window& w, int action);

/// Codes compare as users read them: Latin letters without regard to case ("a12" is "A12"), every other
/// character as it stands.
bool sameCode(const QString& a, const QString& b);

}  // namespace pelmo
