/*
 * Runs a dialog's save action on F8 and its cancel action on Esc, and reports whether the key was
 * used; the window variant tries those two first and turns Enter into a posted Tab.
 */
#include "frontdesk/cashier/dialog_keys.h"

#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace pelmo {

bool saveCancelKey(int key, const std::function<void()>& save, const std::function<void()>& cancel) {
    if (key == vk::F8) {
        save();
        return true;
    }
    if (key == vk::Escape) {
        cancel();
        return true;
    }
    return false;
}

bool dialogWindowKey(Window& w, int key, const std::function<void()>& save,
                     const std::function<void()>& cancel) {
    if (saveCancelKey(key, save, cancel)) return true;
    if (key != vk::Enter) return false;
    w.postKey(vk::Tab);
    return true;
}

}  // namespace pelmo
