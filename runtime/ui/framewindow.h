#pragma once

#include "runtime/ui/window.h"

class QAbstractButton;
class QAction;
class QKeyEvent;
class QMainWindow;
class QMdiArea;
class QMenuBar;
class QStatusBar;

namespace pelmo {

/// The main frame: a main window (menu bar, tool bars, status bar) around an MDI area that holds the
/// sheets. Closing the frame closes its sheets first (each may refuse, and the frame then stays) and
/// ends the program.
class FrameWindow : public Window {
    Q_OBJECT
public:
    explicit FrameWindow(WindowContext& context);

    QMainWindow* mainWindow() const { return m_main; }
    QMdiArea* mdiArea() const { return m_mdi; }
    QMenuBar* menuBar() const;
    QStatusBar* statusBar() const;
    /// The status text at the foot of the frame.
    void setMicroHelp(const QString& text);

    /// The open sheets, in the order they were opened.
    QList<Window*> sheets() const;
    Window* activeSheet() const;

protected:
    bool closeChildren() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The active sheet when `receiver` is it or inside it; nullptr otherwise.
    Window* sheetOf(QObject* receiver) const;
    /// The enabled button of the active sheet whose access key an Alt key pressed in that sheet is.
    QAbstractButton* sheetAccessKey(QObject* receiver, const QKeyEvent& key) const;
    /// The menu of the menu bar whose access key an Alt key pressed in a sheet that keeps the menu bar's
    /// keys first (Window::menuKeysFirst()) is; nullptr otherwise.
    QAction* menuAccessKey(QObject* receiver, const QKeyEvent& key) const;

    QMainWindow* m_main;  // owns this window; deletes itself when closed
    QMdiArea* m_mdi;      // owned (child)
};

}  // namespace pelmo
