#pragma once

#include "frontdesk/frame/menu_model.h"

#include <QString>

namespace pelmo {

class Session;
class WindowRegistry;

/// The user manual, looked for in the current directory at the moment of the click.
QString manualPath(const QString& currentDirectory);

/// Whether the program may be left: true when no open window holds changes not saved, else the operator's
/// answer to the question that names those windows.
bool mayLeave(WindowRegistry& registry);

/// Runs the click action of a menu item: writes its globals, then takes its one window step through the
/// session's window registry (open; close and open anew; close the frame, after mayLeave(); show the
/// manual). Returns what the window step returned: 1 done, -1 not done (the registry has said why), 0
/// nothing to do (also when the operator stays).
int clickMenuItem(const MenuItem& item, Session& session);

}  // namespace pelmo
