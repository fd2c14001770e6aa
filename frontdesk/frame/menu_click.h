#pragma once

#include "frontdesk/frame/menu_model.h"

#include <QString>

namespace pelmo {

class Session;

/// The user manual, looked for in the current directory at the moment of the click.
QString manualPath(const QString& currentDirectory);

/// Runs the click action of a menu item: writes its globals, then takes its one window step through the
/// session's window registry (open; close and open anew; close the frame, which asks first when a window
/// holds changes not saved; show the manual). Returns what the window step returned: 1 done, -1 not done
/// (the registry has said why, or the operator stayed), 0 nothing to do.
int clickMenuItem(const MenuItem& item, Session& session);

}  // namespace pelmo
