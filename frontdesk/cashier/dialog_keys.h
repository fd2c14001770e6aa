#pragma once

#include <functional>

namespace pelmo {

class Window;

/// The keys of the front desk's dialogs, in the window and in its lists: F8 saves and Esc cancels.
/// True when the key was one of them (and its action ran).
bool saveCancelKey(int vk, const std::function<void()>& save, const std::function<void()>& cancel);

/// The window's key event of those dialogs: F8 and Esc as above, Enter moves on as Tab. True when the
/// key was handled.
bool dialogWindowKey(Window& w, int vk, const std::function<void()>& save,
                     const std::function<void()>& cancel);

}  // namespace pelmo
