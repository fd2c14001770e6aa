/*
 * Draws a dialog's title bar with the current widget style and turns mouse presses on it into
 * opening the control menu, closing the dialog or moving it. Painting, hit testing and the size
 * hint all build their style option through initOption(), so what is hit matches what is drawn.
 * Title, icon and active state are read from the dialog anew each time; the event filter on the
 * dialog only asks for a new layout and a repaint when one of them changes.
 */
#include "runtime/ui/titlebar.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace pelmo {

TitleBar::TitleBar(QWidget* dialog, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("titlebar"));
    m_menu->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QStringLiteral("关闭(&C)"),
                      m_dialog, [this] { m_dialog->close(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The title follows the dialog's, and is painted active while the dialog is.
    m_dialog->installEventFilter(this);
}

void TitleBar::initOption(QStyleOptionTitleBar& o) const {
    // Has to come first: it fills in state and palette from this widget, and the lines below
    // overwrite parts of both.
    o.initFrom(this);
    o.rect = rect();
    o.text = m_dialog->windowTitle();
    o.icon = !m_dialog->windowIcon().isNull() ? m_dialog->windowIcon()
                                              : style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    o.titleBarFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    o.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
    // A dialog that is the active modal widget counts as active even when the window system has
    // not activated it.
    const bool active = m_dialog->isActiveWindow() || QApplication::activeModalWidget() == m_dialog;
    o.titleBarState = active ? int(Qt::WindowActive) : 0;
    o.state.setFlag(QStyle::State_Active, active);
    o.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
}

QSize TitleBar::sizeHint() const {
    QStyleOptionTitleBar o;
    initOption(o);
    return {fontMetrics().horizontalAdvance(o.text) + 80,
            style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, this)};
}

int TitleBar::hitTest(const QPoint& pos) const {
    QStyleOptionTitleBar o;
    initOption(o);
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &o, pos, this);
}

void TitleBar::paintEvent(QPaintEvent*) {
    QStyleOptionTitleBar o;
    initOption(o);
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &o, &p, this);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int hit = hitTest(event->position().toPoint());
    if (hit == QStyle::SC_TitleBarSysMenu) {
        m_menu->popup(mapToGlobal(QPoint(0, height())));
    } else if (hit == QStyle::SC_TitleBarCloseButton) {
        m_dialog->close();
    } else {
        // Whatever is neither icon nor close button starts a drag. With the dialog at (100, 50)
        // and a press at screen point (130, 60), m_grab is (30, 10); a move to (230, 160) then
        // puts the dialog at (200, 150).
        m_dragging = true;
        m_grab = event->globalPosition().toPoint() - m_dialog->pos();
    }
    event->accept();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    // Screen coordinates are needed here: the bar moves along with the dialog, so its local ones
    // would shift under the pointer.
    if (m_dragging) m_dialog->move(event->globalPosition().toPoint() - m_grab);
    event->accept();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    event->accept();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // As a control menu does: a double click on its icon closes the dialog.
    if (event->button() == Qt::LeftButton &&
        hitTest(event->position().toPoint()) == QStyle::SC_TitleBarSysMenu)
        m_dialog->close();
    event->accept();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dialog &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowActivate ||
         event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowIconChange)) {
        updateGeometry();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelmo
