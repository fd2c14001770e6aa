#include "runtime/ui/framewindow.h"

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
}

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
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->close()) return false;
    }
    return true;
}

}  // namespace pelmo
