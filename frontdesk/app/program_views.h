#pragma once

namespace pelmo {

/// Registers the program's own data views (views/pelmo) and the shared ones, once per process.
void registerProgramViews();

}  // namespace pelmo
