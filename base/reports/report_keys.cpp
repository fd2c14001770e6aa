/*
 * Handles Esc and Enter for a report window and tells the caller whether the key was used up, so
 * other keys can be handled elsewhere.
 */
#include "base/reports/report_keys.h"

#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo {

bool reportExitKeys(Window& window, int vk, QWidget* from, Button& exit) {
    switch (vk) {
        case vk::Escape:
            exit.setFocus();
            if (messageBox(QStringLiteral("系统信息"), QStringLiteral("确实需要退出吗？"), Icon::Question,
                           Buttons::YesNo, 2) == 1)
                window.close();
            return true;
        case vk::Enter:
            // A null `from` or another kind of widget fails the cast, and the window gets the Tab.
            if (auto* dw = qobject_cast<DataView*>(from))
                dw->postKey(vk::Tab);
            else
                window.postKey(vk::Tab);
            return true;
        default:
            return false;
    }
}

}  // namespace pelmo
