#pragma once

namespace pelmo::catalog {

/// Registers the program's own data views (views/pelmo) and the shared ones, once per process; the
/// catalogue and service staff windows call it before they build their data views.
void registerViews();

}  // namespace pelmo::catalog
