/*
 * Reads the venue from the session's configuration file on each call, keeping no copy between
 * calls.
 */
#include "base/settings/workstation.h"

#include "runtime/app/session.h"
#include "runtime/core/inifile.h"

namespace pelmo {

QString workstationVenue(const Session& session) {
    QString venue = IniFile(session.configPath())
                        .profileString(QStringLiteral("CTSY"), QStringLiteral("CTBM"), QStringLiteral("01"));
    // Covers an entry that is present but left empty.
    return venue.isEmpty() ? QStringLiteral("01") : venue;
}

}  // namespace pelmo
