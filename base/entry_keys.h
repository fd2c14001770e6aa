#pragma once

#include <functional>

class QWidget;

namespace pelmo {

class Window;

/// The keys of a small entry window (code and password, a password typed twice): Enter in its last field
/// presses OK and elsewhere moves on as Tab; Esc cancels. True when the key was one of them.
bool entryWindowKey(Window& w, int vk, const QWidget* lastField, const std::function<void()>& ok,
                    const std::function<void()>& cancel);

}  // namespace pelmo
