#pragma once

#include "base/lists/list_editor.h"

namespace pelmo {

class Transaction;

/// The list-and-form editor: a read-only list of records and a one-record form in the same place, one
/// shown at a time. Add and modify show the form (a new row, or the list's record read by its key); the
/// list's Enter or double-click shows a record for viewing, which cannot be saved, and Esc in the form
/// returns to it; confirm saves the form and shows the list again, cancel drops the form's edits. The
/// states and buttons are those of ListEditor (browse, add, modify); the window keeps its `ii_action`.
/// Closing the window with the form's typing not confirmed asks, as every list does (askToGiveUpTyping()).
///
/// The form's view takes the key as its one retrieval argument.
class ListFormEditor {
public:
    explicit ListFormEditor(int& action) : m_list(action) {}
    ListFormEditor(const ListFormEditor&) = delete;
    ListFormEditor& operator=(const ListFormEditor&) = delete;

    /// The list, the form and the key column they share (not owned). The list's Enter and double-click
    /// show its record (view()); its current row is always its only highlighted row; the form's key
    /// event is formKey().
    void attach(DataView* list, DataView* form, const QString& keyColumn);
    void setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit);
    ListEditor& list() { return m_list; }
    DataView* form() const { return m_form; }
    int action() const { return m_list.action(); }

    /// The key of the record last shown for viewing (`is_gsbh`, `is_ssbh` of the windows).
    QString viewed;

    /// Opening: both bound to the transaction, the list read (read-only; row 1 current and focused, or
    /// the add button focused when it is empty), the form empty and hidden, browsing.
    void open(Transaction& tr);
    /// The form's key event: Esc while browsing returns to the list (1); anything else goes on (0):
    /// Enter moves on as Tab, Esc while editing restores the field.
    long formKey(int vk);

    void showList();
    void showForm();

    /// Enter or double-click in the list: its current record in the form, for viewing. False when the
    /// list has no current row.
    bool view();
    /// Esc in the form while browsing: the list again, on the viewed record (row 1 when it is gone).
    /// Does nothing while adding or modifying.
    void backToList();
    /// "增加": an empty form row, the cursor in the key; `fill` may preset values. False when no row.
    bool add(const std::function<void(long row)>& fill = {});
    /// "修改": the record of the key read into the form (an empty form when it is gone).
    void modify(const QString& key);
    /// "确认": the pending field taken, the audit stamps written (`czrq` "yyyymmdd", `czsj` "hhmmss",
    /// `czy` the operator), a new record without a key dropped (a stored one is refused, see
    /// dropRowsWithoutCode), the form saved. A failed save keeps the form as typed, with the message.
    /// Done: the list read again with its last row current, browsing.
    bool confirm(Transaction& tr, const QString& operatorName);
    /// "取消": the list read again with its last row current, the form's edits dropped, browsing.
    void cancel();
    /// "删除": the list's current record, after the question, through ListEditor::removeCurrent.
    void remove(Transaction& tr, Button* fallbackFocus);

private:
    void toBrowse();
    ListEditor m_list;
    DataView* m_listView = nullptr;  // not owned
    DataView* m_form = nullptr;      // not owned
    QString m_key;
    Button* m_focusAfterEdit = nullptr;
};

}  // namespace pelmo
