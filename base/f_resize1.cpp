/*
 * Raises the layout's size to at least 900 by 600, then bounds it by the primary screen, which
 * wins.
 */
#include "base/f_resize1.h"

#include "runtime/ui/window.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelmo {

void f_resize1(Window& w) {
    QSize size = w.sizeHint().expandedTo(QSize(900, 600));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    w.resize(size);
}

}  // namespace pelmo
