#pragma once

namespace pelmo {

class Window;

/// Sizes a window whose own layout places its controls (the settings window): the window gets the size
/// its layout asks for, at least a working size, within the screen.
void f_resize1(Window& w);

}  // namespace pelmo
