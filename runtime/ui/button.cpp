#include "runtime/ui/button.h"

#include "runtime/ui/eventguard.h"

#include <QKeyEvent>

namespace pelmo {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);  // Enter is handled here and by the window, never by a dialog's default
    connect(this, &QAbstractButton::clicked, this, [this] { runEvent(this, m_clicked); });
}

void Button::triggerClicked() { callEvent(this, m_clicked); }

void Button::keyPressEvent(QKeyEvent* event) {
    if (runKeyHandler(this, m_key, event)) {
        event->accept();
        return;
    }
    if (vk::fromEvent(event) == vk::Enter) {
        event->accept();
        runEvent(this, m_clicked);
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace pelmo
