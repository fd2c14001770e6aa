#pragma once

namespace pelmo {

class Window;

/// Sizes the settings window for the place it is shown in, as f_resize() does for the other windows.
void f_resize1(Window& w);

}  // namespace pelmo
