/*
 * Lets the presence of a default printer decide between printing and a PDF file, with the same
 * options for both.
 */
#include "base/f_printing.h"

#include "runtime/ui/dataview.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/printers.h"

namespace pelmo {

int f_printing(const QString& title, DataView& dw) {
    PrintOptions options;
    options.documentName = title;
    const QString printer = Printers::defaultName();
    if (!printer.isEmpty()) {
        options.printer = printer;
        return dw.print(options);
    }
    const auto path =
        getFileSaveName(QStringLiteral("保存为PDF文件"), QString(), QStringLiteral("PDF文件 (*.pdf)"));
    // A print() or saveAsPdf() result is passed on unchanged.
    if (!path) return 0;
    return dw.saveAsPdf(*path, options);
}

}  // namespace pelmo
