#pragma once

namespace pelmo::base {

/// Registers the data views of the outside libraries (views/base) with the view registry. Safe to call
/// more than once; returns the number of views registered by this call.
int registerViews();

}  // namespace pelmo::base
