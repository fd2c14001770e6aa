/*
 * Builds the main frame around an MDI area and handles Alt access keys pressed in the active sheet
 * ahead of Qt's shortcuts. The application-wide filter tries the menu bar first, which matches
 * just for a sheet whose menuKeysFirst() is true, then the sheet's buttons. Both lookups share
 * accessKeyOf() to normalise the key and sheetOf() to tie the receiver to the active sheet. A key
 * that neither claims goes on to Window::eventFilter().
 */
#include "runtime/ui/framewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pelmo {

FrameWindow::FrameWindow(WindowContext& context) : Window(context, WindowKind::Main) {
    m_mdi = new QMdiArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mdi);
    m_main = new QMainWindow;
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    m_main->setCentralWidget(this);
    setHost(m_main);
    // A sheet's access keys come before the menu bar's: Alt+A in a window with "&A 增加" adds, though a
    // menu is "[&A]" too.
    qApp->installEventFilter(this);
}

// QMainWindow creates an empty bar on the first call, so the result is not null.
QMenuBar* FrameWindow::menuBar() const { return m_main->menuBar(); }

QStatusBar* FrameWindow::statusBar() const { return m_main->statusBar(); }

void FrameWindow::setMicroHelp(const QString& text) { statusBar()->showMessage(text); }

QList<Window*> FrameWindow::sheets() const {
    QList<Window*> out;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* w = qobject_cast<Window*>(sub->widget()); w && !w->isClosed()) out.append(w);
    }
    return out;
}

Window* FrameWindow::activeSheet() const {
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
}

bool FrameWindow::closeChildren() {
    // The list is a copy, so closing sheets does not disturb the loop. The first refusal stops it,
    // and sheets closed before that stay closed.
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->close()) return false;
    }
    return true;
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        if (QAction* menu = menuAccessKey(watched, *static_cast<QKeyEvent*>(event))) {
            // Taken from the shortcuts, where the sheet's button of the letter would answer it too.
            event->accept();
            // The same key arrives as an override and then as a press; acting on the press alone
            // keeps it from taking effect twice.
            if (type == QEvent::KeyPress) menuBar()->setActiveAction(menu);
            return true;
        }
        if (QAbstractButton* button = sheetAccessKey(watched, *static_cast<QKeyEvent*>(event))) {
            // The override takes the key from the shortcuts; the press that follows clicks the button.
            event->accept();
            if (type == QEvent::KeyPress) button->click();
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

namespace {

/// Alt with a letter or digit, as an access key; empty for any other key.
QKeySequence accessKeyOf(const QKeyEvent& key) {
    // The keypad bit is ignored, but a further modifier disqualifies the key: Alt+Shift+A gives an
    // empty sequence.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
    const int k = key.key();
    if (!((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))) return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(k)));
}

}  // namespace

Window* FrameWindow::sheetOf(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    Window* sheet = activeSheet();
    // An application filter also sees receivers that are no widgets, which the cast turns away.
    // isAncestorOf() is false for the sheet itself, hence the separate comparison, and for widgets
    // in another top-level window, such as a dialog.
    if (!widget || !sheet || (widget != sheet && !sheet->isAncestorOf(widget))) return nullptr;
    return sheet;
}

QAbstractButton* FrameWindow::sheetAccessKey(QObject* receiver, const QKeyEvent& key) const {
    const QKeySequence pressed = accessKeyOf(key);
    if (pressed.isEmpty()) return nullptr;
    Window* sheet = sheetOf(receiver);
    if (!sheet) return nullptr;
    // A text without an ampersand has an empty mnemonic and cannot equal the non-empty key. When
    // two buttons share a letter, the first one found wins.
    for (QAbstractButton* b : sheet->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) return b;
    return nullptr;
}

QAction* FrameWindow::menuAccessKey(QObject* receiver, const QKeyEvent& key) const {
    const QKeySequence pressed = accessKeyOf(key);
    if (pressed.isEmpty()) return nullptr;
    Window* sheet = sheetOf(receiver);
    if (!sheet || !sheet->menuKeysFirst()) return nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && a->menu() && QKeySequence::mnemonic(a->text()) == pressed)
            return a;
    return nullptr;
}

}  // namespace pelmo
