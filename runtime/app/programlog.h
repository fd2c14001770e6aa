#pragma once

#include <QString>

namespace pelmo::programlog {

/// The program's log: the file "pelmo.log" in the given folder (the working folder), one line per event,
/// appended in UTF-8. It records what an administrator must be able to look up afterwards (failed logins);
/// never a password or other secret.
QString path(const QString& folder);

/// Appends "yyyy-MM-dd hh:mm:ss <text>" with the workstation's time (Clock). Line breaks and other control
/// characters in `text` become blanks, so a line cannot pass itself off as another. False when the file
/// cannot be written (a line is never written in part): the operator is told so, with the system's
/// reason, the first time in a run. Window thread.
bool append(const QString& folder, const QString& text);

}  // namespace pelmo::programlog
