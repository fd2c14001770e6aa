/*
 * Shows an image from a file or from bytes in a label and runs scripts on left clicks. Either
 * loader ends with the new pixmap and hasPicture() true, or with an empty control and false.
 */
#include "runtime/ui/picture.h"

#include "runtime/core/heldfiles.h"
#include "runtime/ui/eventguard.h"

#include <QMouseEvent>
#include <QPixmap>

namespace pelmo {

Picture::Picture(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
}

bool Picture::setPictureName(const QString& file) {
    m_file = file;
    QPixmap p;
    // A held file is refused before any attempt to load it; the name stays in m_file even when
    // nothing is shown.
    if (file.isEmpty() || heldfiles::isHeld(file) || !p.load(file)) {
        clearPicture();
        m_file = file;
        return false;
    }
    setPixmap(p);
    m_has = true;
    return true;
}

bool Picture::setPicture(const QByteArray& data) {
    m_file.clear();
    QPixmap p;
    if (data.isEmpty() || !p.loadFromData(data)) {
        clearPicture();
        return false;
    }
    setPixmap(p);
    m_has = true;
    return true;
}

void Picture::clearPicture() {
    clear();
    m_has = false;
}

void Picture::setOriginalSize(bool original) { setScaledContents(!original); }

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runEvent(this, m_clicked);
}

void Picture::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a release before and after the double click, so mouseReleaseEvent() is reached
    // twice around it.
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) runEvent(this, m_doubleClicked);
}

}  // namespace pelmo
