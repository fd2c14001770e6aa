#pragma once

namespace pelmo {
class WindowRegistry;
}

namespace pelmo::venka {

/// Registers the personnel library's data views and window classes (the library's entry calls it).
void registerLibrary(WindowRegistry& registry);

}  // namespace pelmo::venka
