#pragma once

namespace pelmo::base {

/// Registers the data views of the outside libraries (views/base) with the view registry, and gives the
/// registry the shipped schema, so that every view takes its tables' column sizes. Safe to call more than
/// once; returns the number of views registered by this call.
int registerViews();

}  // namespace pelmo::base
