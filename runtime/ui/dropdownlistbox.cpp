/*
 * Lays positions counted from 1 over QComboBox, which counts from 0, and keeps the user's changes
 * apart from the program's. m_editChanged marks typed text still to be reported: typing sets it;
 * choosing an item, setText() and commitEdit() clear it. The selection event comes only from the
 * activated signal and the modified event only from commitEdit(), so filling or selecting by code
 * runs neither.
 */
#include "runtime/ui/dropdownlistbox.h"

#include "runtime/core/codeitem.h"
#include "runtime/ui/eventguard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace pelmo {

DropDownListBox::DropDownListBox(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int i) {
        m_editChanged = false;
        if (m_selectionChanged) runEvent(this, [&] { m_selectionChanged(i + 1); });
    });
}

void DropDownListBox::setAllowEdit(bool allow) {
    setEditable(allow);
    if (allow && lineEdit()) {
        // Connected here because setEditable(false) destroys the line edit and its connection.
        // textEdited comes from typing, not from text set by code.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_editChanged = true; });
    }
}

int DropDownListBox::addItem(const QString& text) { return insertItem(text, 0); }

int DropDownListBox::insertItem(const QString& text, int index) {
    int at = (index >= 1 && index <= count()) ? index - 1 : count();
    // Overrules the given index. The new item goes after those equal to it; the walk needs the
    // list in order already, and setSorted() does not sort what was added before.
    if (m_sorted) {
        at = 0;
        while (at < count() && QString::compare(itemText(at), text) <= 0) ++at;
    }
    QComboBox::insertItem(at, text);
    // A list that showed nothing goes on showing nothing.
    if (count() == 1) setCurrentIndex(-1);
    return at + 1;
}

bool DropDownListBox::deleteItem(int index) {
    if (index < 1 || index > count()) return false;
    removeItem(index - 1);
    return true;
}

void DropDownListBox::reset() { clear(); }

QString DropDownListBox::text(int index) const {
    return (index >= 1 && index <= count()) ? itemText(index - 1) : QString();
}

QString DropDownListBox::text() const { return currentText(); }

void DropDownListBox::setText(const QString& text) {
    const int i = findText(text, Qt::MatchExactly);
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        // Comes first, because dropping the selection afterwards would empty the edit again.
        setCurrentIndex(-1);
        setEditText(text);
    } else {
        setCurrentIndex(-1);
    }
    m_editChanged = false;
}

int DropDownListBox::selectItem(int index) {
    if (index < 1 || index > count()) {
        setCurrentIndex(-1);
        return 0;
    }
    setCurrentIndex(index - 1);
    return index;
}

int DropDownListBox::findItem(const QString& text, int start) const {
    // A position counted from 1 is, as an index from 0, already the next item: start 2 begins at
    // the third.
    for (int i = qMax(start, 0); i < count(); ++i) {
        if (itemText(i).startsWith(text, Qt::CaseInsensitive)) return i + 1;
    }
    return 0;
}

int DropDownListBox::selectItem(const QString& text, int start) {
    const int i = findItem(text, start);
    if (i > 0) setCurrentIndex(i - 1);
    return i;
}

QString DropDownListBox::codeOf(const QString& itemText) { return codeitem::parse(itemText).code; }

void DropDownListBox::commitEdit() {
    if (!m_editChanged) return;
    // Cleared before the event, so that a script which moves the focus, and so comes back here,
    // does not run twice.
    m_editChanged = false;
    runEvent(this, m_modified);
}

void DropDownListBox::keyPressEvent(QKeyEvent* event) {
    if (runKeyHandler(this, m_key, event)) {
        event->accept();
        return;
    }
    if (vk::fromEvent(event) == vk::Enter) {
        commitEdit();
        event->ignore();  // on to the window
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownListBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list or switching windows is not leaving the field; the typed text stays
    // pending.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commitEdit();
}

}  // namespace pelmo
