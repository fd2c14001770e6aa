#include "base/functions/f_resize.h"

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
    // The frame adds its border and title to the window's own size. Both are read from what their
    // layouts ask for: before the frame is first shown its size and the window's need not match.
    QSize frame = host != &w ? host->sizeHint() - w.sizeHint() : QSize(0, 0);
    if (!frame.isValid()) frame = QSize(0, 0);
    if (room.isValid() && !room.isEmpty()) size = size.boundedTo(room - frame);
    if (host != &w)
        host->resize(size + frame);
    else
        w.resize(size);
}

}  // namespace pelmo
