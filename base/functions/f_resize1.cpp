#include "base/functions/f_resize1.h"

#include "base/functions/f_resize.h"

namespace pelmo {

// The settings window's layout keeps its pages in place as the window is resized; it needs the same
// sizing as every other window.
void f_resize1(Window& w) { f_resize(w); }

}  // namespace pelmo
