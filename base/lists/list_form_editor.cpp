/*
 * Switches between a list and a one-record form that share a place in the window, and keeps the
 * ListEditor state and the buttons in step with which of the two is in use. attach() and
 * setButtons() must run before open(), which binds the views to the transaction. view() shows a
 * record without leaving the browsing state, while add() and modify() enter editing. confirm() and
 * cancel() both return through toBrowse().
 */
#include "base/lists/list_form_editor.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

void ListFormEditor::attach(DataView* list, DataView* form, const QString& keyColumn) {
    m_listView = list;
    m_form = form;
    m_key = keyColumn;
    m_list.attach(list);
    m_list.setCodeColumn(keyColumn);
    // Set after m_list.attach(), which installs ListEditor's own key and row handlers on the same
    // grid; in the reverse order Enter would no longer open the record.
    list->onKey([this](int vk, int) -> long {
        if (vk != vk::Enter) return 0;
        view();
        return 1;
    });
    list->onDoubleClicked([this](long, const QString&) { view(); });
    list->onRowFocusChanged([list](long row) {
        if (list->rowCount() >= 1) list->highlightRow(row);
    });
    form->onKey([this](int vk, int) -> long { return formKey(vk); });
}

void ListFormEditor::open(Transaction& tr) {
    m_listView->setTransObject(&tr);
    m_form->setTransObject(&tr);
    const long n = m_listView->retrieve();
    m_form->reset();
    m_listView->setReadOnly(true);
    if (n < 1) {
        if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
    } else {
        m_listView->scrollToRow(1);
        m_listView->setFocus();
    }
    showList();
    m_list.enableBrowse();
    m_list.setAction(ListEditor::Browse);
}

long ListFormEditor::formKey(int vk) {
    // While editing, Esc is left to the field, so a half-typed record is not hidden by that key.
    if (vk != vk::Escape || m_list.isEditing()) return 0;
    backToList();
    return 1;
}

void ListFormEditor::setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit) {
    m_focusAfterEdit = focusAfterEdit;
    m_list.setButtons(std::move(browse), std::move(edit), focusAfterEdit);
}

void ListFormEditor::showList() {
    m_form->setVisible(false);
    m_listView->setVisible(true);
}

void ListFormEditor::showForm() {
    m_listView->setVisible(false);
    m_form->setVisible(true);
}

bool ListFormEditor::view() {
    const long row = m_listView->getRow();
    if (row < 1) return false;
    // The key is remembered because backToList() uses it to find the row again.
    viewed = m_listView->getItemString(row, m_key);
    m_form->retrieve({viewed});
    m_form->setFocus();
    showForm();
    return true;
}

void ListFormEditor::backToList() {
    if (m_list.isEditing()) return;
    if (!viewed.isEmpty()) {
        const QString key = viewed;
        const long found =
            m_listView->find([&](const RowRef& r) { return r.str(m_key) == key; }, 1, m_listView->rowCount());
        // With the viewed key on row 4 the list returns to row 4; when no row holds it, row 1 is
        // taken.
        m_listView->setRow(found > 0 ? found : 1);
    }
    showList();
    m_listView->setFocus();
}

bool ListFormEditor::add(const std::function<void(long row)>& fill) {
    m_form->reset();
    const long row = m_form->insertRow(0);
    if (row < 1) {
        if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
        return false;
    }
    m_form->setRow(row);
    if (fill) fill(row);
    // Must follow `fill`: the preset values then count as untouched, and closing the window
    // straight away asks nothing.
    keepAsFilled(*m_form, row);
    m_form->setColumn(m_key);
    m_form->setFocus();
    showForm();
    m_list.enableEdit();
    m_list.setAction(ListEditor::Add);
    return true;
}

void ListFormEditor::modify(const QString& key) {
    m_form->retrieve({key});
    m_form->setFocus();
    showForm();
    m_list.enableEdit();
    m_list.setAction(ListEditor::Modify);
}

bool ListFormEditor::confirm(Transaction& tr, const QString& operatorName) {
    if (m_form->acceptText() != 1) return false;
    const long row = m_form->getRow();
    if (row >= 1) {
        // One clock reading serves both stamps, so they cannot fall on either side of midnight.
        // 9:07:02 is stored in `czsj` as "090702".
        const QDateTime now = Clock::instance().now();
        m_form->setItem(row, QStringLiteral("czrq"), datetext::date(now.date()));
        m_form->setItem(row, QStringLiteral("czsj"), now.time().toString(QStringLiteral("hhmmss")));
        m_form->setItem(row, QStringLiteral("czy"), operatorName);
        if (!dropRowsWithoutCode(*m_form, {m_key})) return false;
    }
    if (!saveStep(tr, {m_form->dataStore()})) {
        // A record another workstation changed meanwhile is not written over: the list is read again.
        if (tellRowChanged(*m_form->dataStore())) {
            // Returns false although editing has ended, so a caller must read action() to learn
            // whether the form is still open.
            toBrowse();
            return false;
        }
        // What was typed stays in the form, still being edited: a second press saves it. A database that
        // is gone, full or takes no writes is told as such, not as input it refused.
        if (!tellSaveFailure(tr)) {
            m_form->showRefusedItem();
            messageBox(QStringLiteral("系统信息"), QStringLiteral("数据保存失败，输入数据无效!!!"));
        }
        return false;
    }
    toBrowse();
    return true;
}

void ListFormEditor::cancel() { toBrowse(); }

// Retrieval answers the row count, which is also the last row's number: 5 rows read highlight row
// 5. The form is hidden, not cleared; add(), view() and modify() each reset or reread it before
// showing it.
void ListFormEditor::toBrowse() {
    const long n = m_listView->retrieve();
    if (n > 0) m_listView->highlightRow(n);
    showList();
    if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
    m_list.enableBrowse();
    m_list.setAction(ListEditor::Browse);
}

void ListFormEditor::remove(Transaction& tr, Button* fallbackFocus) {
    m_list.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [&](long row) {
            m_listView->deleteRow(row);
            // The deletion is saved through the list's own store, whereas confirm() saves the
            // form's.
            return saveStep(tr, {m_listView->dataStore()}).ok;
        },
        fallbackFocus);
}

}  // namespace pelmo
