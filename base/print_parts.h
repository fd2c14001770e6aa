#pragma once

#include "runtime/ui/print.h"

#include <QList>
#include <QString>

namespace pelmo {

/// Prints the parts (pages of several report documents) as one job named `title` on `printer`, the
/// printer the operator chose for this job ("" the workstation's default); the workstation's default
/// printer is not changed. A workstation without a printer is offered a PDF file instead (the file dialog
/// asks where) and is told the file written. Returns 1 when printed or written, 0 when the operator chose no
/// file, -1 when printing or writing failed, with the reason in `error`.
int printParts(const QString& title, const QList<PrintPart>& parts, const QString& printer,
               QString* error = nullptr);

}  // namespace pelmo
