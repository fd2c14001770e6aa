#pragma once

namespace pelmo {

class Window;

/// Sizes a window for the place it is shown in. The window's own layout places its controls and keeps
/// them in place as the window is resized; this gives the window (or the frame around it) the size the
/// layout asks for, at least a working size (a dialog keeps its layout's size), and never more than the
/// screen or the frame's area holds.
void f_resize(Window& w);

}  // namespace pelmo
