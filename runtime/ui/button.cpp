#include "runtime/ui/button.h"

#include "runtime/ui/eventguard.h"
#include "runtime/ui/window.h"

#include <QKeyEvent>

namespace pelmo {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);  // Enter is handled here and by the window, never by a dialog's default
    // Pressed by its access key the focus stays where the user typed: the typing is taken first.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Window* w = Window::of(this); w && !m_givesUpTyping && !w->takeTyping()) return;
        runEvent(this, m_clicked);
    });
}

QString captionName(const QString& caption) {
    QString s = caption;
    // The key's letter and the blank after it go with the mark.
    if (s.size() >= 3 && s[0] == u'&' && s[1] != u'&' && s[2] == u' ') s.remove(0, 3);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') out += u'&';
            ++i;
            if (i < s.size() && s[i] != u'&') out += s[i];
            continue;
        }
        out += s[i];
    }
    return out;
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
