#pragma once

#include <QIcon>

namespace pelmo {

/// The program's own icon, drawn in code at the sizes a desktop asks for.
QIcon programIcon();

/// Makes it the icon of every window of the program (the frame, its sheets and dialogs).
void installProgramIcon();

}  // namespace pelmo
