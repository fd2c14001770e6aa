/*
 * Sends the parts to a printer or, when none is named and the workstation has none, to a PDF file.
 */
#include "base/print_parts.h"

#include "base/f_printing.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/printers.h"

namespace pelmo {

int printParts(const QString& title, const QList<PrintPart>& parts, const QString& printer, QString* error) {
    PrintOptions options;
    options.documentName = title;
    options.printer = printer.trimmed();
    // A named printer goes to printDocuments() even when the workstation lists no printers, so its
    // failure is reported through `error`.
    if (!options.printer.isEmpty() || !Printers::names().isEmpty())
        return printDocuments(parts, options, error);
    const auto path =
        getFileSaveName(QStringLiteral("保存为PDF文件"), QString(), QStringLiteral("PDF文件 (*.pdf)"));
    if (!path) return 0;
    const int written = writePdf(parts, *path, options, error);
    if (written == 1) f_tell_saved(*path);
    return written;
}

}  // namespace pelmo
