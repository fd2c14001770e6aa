#pragma once

namespace pelmo {

class Schema;

/// The shared schema shipped with the program (tables, yearly templates, installation rows), read once
/// from the base library's resources.
const Schema& shippedSchema();

}  // namespace pelmo
