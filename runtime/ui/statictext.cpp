/*
 * A plain text label that runs its scripts after QLabel's own mouse handling.
 */
#include "runtime/ui/statictext.h"

#include "runtime/ui/eventguard.h"

#include <QMouseEvent>

namespace pelmo {

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Otherwise QLabel guesses the format and could show "<b>x</b>" as markup.
    setTextFormat(Qt::PlainText);
}

void StaticText::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void StaticText::setBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without this a child widget leaves its background unpainted and the colour would not show.
    setAutoFillBackground(true);
}

void StaticText::setTextSize(int points, bool bold) {
    QFont f = font();
    f.setPointSize(points);
    f.setBold(bold);
    setFont(f);
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press released outside the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runEvent(this, m_clicked);
}

void StaticText::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    // Qt sends a release before and after this event, so a double click runs the clicked script
    // too.
    if (event->button() == Qt::LeftButton) runEvent(this, m_doubleClicked);
}

}  // namespace pelmo
