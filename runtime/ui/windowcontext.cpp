/*
 * Holds one unowned, program-wide context pointer, filled by construction and cleared by
 * destruction.
 */
#include "runtime/ui/windowcontext.h"

namespace pelmo {

namespace {
WindowContext* g_current = nullptr;
}

WindowContext::WindowContext() {
    if (!g_current) g_current = this;
}

WindowContext::~WindowContext() {
    // Prevents a dangling current(); another context still alive isn't promoted.
    if (g_current == this) g_current = nullptr;
}

WindowContext* WindowContext::current() { return g_current; }
void WindowContext::setCurrent(WindowContext* context) { g_current = context; }

}  // namespace pelmo
