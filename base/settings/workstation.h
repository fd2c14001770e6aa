#pragma once

#include <QString>

namespace pelmo {

class Session;

/// The workstation's venue: [CTSY] CTBM of the configuration file, "01" when missing or empty.
QString workstationVenue(const Session& session);

}  // namespace pelmo
