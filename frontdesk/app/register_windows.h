#pragma once

namespace pelmo {

class WindowRegistry;

/// Registers the window classes of the program itself (before the libraries it loads).
void registerFrontdeskWindows(WindowRegistry& registry);

}  // namespace pelmo
