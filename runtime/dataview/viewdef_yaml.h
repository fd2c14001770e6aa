#pragma once

// The YAML side of data view definitions, in libpelmoyaml with yaml-cpp; parseViewDef() reaches it
// through the table below.

#include "runtime/dataview/viewdef.h"

namespace pelmo {

struct ViewDefYaml {
    /// parseViewDef.
    std::shared_ptr<const ViewDef> (*parse)(const QString& yaml, const QString& sourceName, QString* error);
};

}  // namespace pelmo

extern "C" const pelmo::ViewDefYaml* pelmo_viewdef_yaml();
