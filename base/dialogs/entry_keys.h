#pragma once

#include "runtime/ui/keys.h"

#include <functional>

class QWidget;

namespace pelmo {

class Window;

/// The keys of a small entry window (code and password, a password typed twice): Enter in its last field
/// presses OK and elsewhere moves on as Tab; Esc cancels. True when the key was one of them.
bool entryWindowKey(Window& w, int vk, const QWidget* lastField, const std::function<void()>& ok,
                    const std::function<void()>& cancel);

/// The key event of a dialog's field that moves on as Tab does on Enter, and does nothing else.
KeyHandler enterMovesOn(Window& w);
/// That key event on each of the fields.
template <class... Fields>
void enterMovesOn(Window& w, Fields*... fields) {
    const KeyHandler moveOn = enterMovesOn(w);
    (fields->onKey(moveOn), ...);
}

}  // namespace pelmo
