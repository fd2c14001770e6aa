#pragma once

#include <QString>

namespace pelmo {

class Schema;

/// The shared schema shipped with the program (tables, yearly templates, installation rows), read once
/// from the base library's resources.
const Schema& shippedSchema();

/// Why the shipped schema could not be read whole (the YAML reader missing, with the loader's reason);
/// "" when it was.
QString shippedSchemaError();

}  // namespace pelmo
