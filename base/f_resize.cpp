#include "base/f_resize.h"

#include "runtime/ui/window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace pelmo {

namespace {
// A size in which the system's list windows show a useful part of their lists.
constexpr int kWorkingWidth = 960;
constexpr int kWorkingHeight = 620;
}  // namespace

void f_resize(Window& w) {
    QWidget* host = w.host();
    QSize size = w.sizeHint();
    // A dialog keeps the size its few fields ask for.
    if (w.kind() != WindowKind::Response) size = size.expandedTo(QSize(kWorkingWidth, kWorkingHeight));
    QSize room;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(host); sub && sub->mdiArea())
        room = sub->mdiArea()->viewport()->size();
    else if (QScreen* screen = host->screen())
        room = screen->availableSize();
    if (room.isValid() && !room.isEmpty()) size = size.boundedTo(room);
    if (host != &w) {
        // The frame adds its border and title to the window's own size.
        const QSize frame = host->size() - w.size();
        host->resize(size + (frame.isValid() ? frame : QSize()));
    } else {
        w.resize(size);
    }
}

}  // namespace pelmo
