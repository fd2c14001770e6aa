#pragma once

#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::kqwindows {

/// The close question of a window whose rows take typing (增加, 修改): a window adding or modifying
/// (`ii_action` 1 or 2) that holds what was typed and not confirmed asks whether to give it up, so a close
/// from its title bar or control menu loses nothing unasked. The text still in a field counts as typed and is
/// not judged: closing is a way out, and a refused text is given up with the rest. Returns what closequery()
/// returns: 0 closes, 1 keeps the window and the typing.
inline int keepTypingUnlessGivenUp(Window& w, int ii_action) {
    if (ii_action != 1 && ii_action != 2) return 0;  // browsing: nothing typed is pending
    if (w.unsavedGivenUp()) return 0;                // given up at the frame's exit question
    bool typed = false;
    for (DataView* dw : w.findChildren<DataView*>())
        if (!dw->isReadOnly() && dw->hasPendingText()) typed = true;
    if (!typed && !w.hasUnsavedChanges()) return 0;
    return messageBox(QStringLiteral("系统信息"), QStringLiteral("确实需要放弃当前操作吗？"), Icon::Question,
                      Buttons::YesNo, 2) == 1
               ? 0
               : 1;
}

}  // namespace pelmo::kqwindows
