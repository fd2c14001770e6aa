#pragma once

namespace pelmo::base {

/// Registers the data views of the outside libraries (views/base) with the view registry, their folder
/// listed when the registry is first asked (ViewRegistry::loadFolderWhenAsked()), and gives the registry
/// the shipped schema, so that every view takes its tables' column sizes. Safe to call more than once.
void registerViews();

}  // namespace pelmo::base
