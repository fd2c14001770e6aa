/*
 * Turns Qt's key, focus and edit events into script events. Typing sets Qt's modified flag and
 * commit() clears it, so one change runs the modified event once.
 */
#include "runtime/ui/singlelineedit.h"

#include "runtime/ui/eventguard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace pelmo {

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { runEvent(this, m_editChanged); });
}

// 32767 is QLineEdit's own default maximum, restored by 0 or a negative limit.
void SingleLineEdit::setLimit(int characters) { setMaxLength(characters > 0 ? characters : 32767); }

void SingleLineEdit::commit() {
    if (!isModified()) return;
    // Cleared before the script runs, so that a commit() caused by the script does not run it
    // again.
    setModified(false);
    runEvent(this, m_modified);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (runKeyHandler(this, m_key, event)) {
        event->accept();
        return;
    }
    if (vk::fromEvent(event) == vk::Enter) {
        commit();
        event->ignore();  // on to the window
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    runEvent(this, m_getFocus);
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another application taking the focus for a moment commits nothing.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) commit();
    // Runs for every focus reason, after any commit.
    runEvent(this, m_loseFocus);
}

}  // namespace pelmo
