#pragma once

namespace pelmo {

class WindowRegistry;

namespace tardo {

/// Registers the attendance library's window classes and data views (with those of the outside
/// libraries it uses).
void registerLibrary(WindowRegistry& registry);

}  // namespace tardo
}  // namespace pelmo
