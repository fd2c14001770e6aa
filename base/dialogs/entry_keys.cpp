/*
 * Maps Enter and Esc to form actions; moving on is a posted Tab, so the window's tab order picks
 * the next field.
 */
#include "base/dialogs/entry_keys.h"

#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace pelmo {

bool entryWindowKey(Window& w, int vk, const QWidget* lastField, const std::function<void()>& ok,
                    const std::function<void()>& cancel) {
    if (vk == vk::Enter) {
        if (lastField && lastField->hasFocus())
            ok();
        else
            w.postKey(vk::Tab);
        return true;
    }
    if (vk == vk::Escape) {
        cancel();
        return true;
    }
    return false;
}

// The handler keeps `w` by reference, so the window must outlive the fields it is set on.
KeyHandler enterMovesOn(Window& w) {
    return [&w](int vk, int) -> long {
        if (vk != vk::Enter) return 0;
        w.postKey(vk::Tab);
        return 1;
    };
}

}  // namespace pelmo
