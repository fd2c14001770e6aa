#pragma once

#include "runtime/ui/print.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace pelmo {

/// What printing needs of the system's print support, in libpelmoprint beside the program: loaded on the
/// first print, printer list or print preview, so a start that prints nothing does not load it.
struct PrintSystem {
    QStringList (*printerNames)();
    QString (*defaultPrinterName)();
    /// Prints the parts on the named printer of the workstation, as printDocuments() does.
    int (*printOn)(const QList<PrintPart>& parts, const PrintOptions& options, const QString& printer,
                   QString* error);
    /// The print preview dialog.
    PreviewService* (*previews)();
};

/// The print support, loaded on the first call; nullptr, with the reason in `error`, when it cannot be
/// loaded (the failure is kept). Window thread only.
const PrintSystem* printSystem(QString* error = nullptr);

/// The first part's document; nullptr when no part has one.
const ReportDocument* firstDocument(const QList<PrintPart>& parts);
/// The page the document is laid out for, without margins of its own.
QPageLayout reportPageLayout(const ReportDocument& doc);
/// Paints each part's pages [from, to] (1-based, 0 for every page) on the device, one page each; `copies`
/// times over for a device that makes no copies of its own. False when the device fails.
bool paintParts(const QList<PrintPart>& parts, QPagedPaintDevice& device, int copies = 1);

}  // namespace pelmo

extern "C" {
/// The entry of libpelmoprint.
const pelmo::PrintSystem* pelmo_print_system();
}
