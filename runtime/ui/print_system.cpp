// Printing on the workstation's printers and the print preview dialog: the part of printing that needs
// the system's print support, built as libpelmoprint.
#include "runtime/ui/print_system.h"

#include "runtime/ui/report.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace pelmo {

namespace {

QStringList printerNames() { return QPrinterInfo::availablePrinterNames(); }

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

int printOn(const QList<PrintPart>& parts, const PrintOptions& options, const QString& name, QString* error) {
    const ReportDocument* first = firstDocument(parts);
    if (!first) return 1;
    // The printer is chosen by name for this job; the system's default printer stays as it is.
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        if (error) *error = QStringLiteral("打印机 %1 不存在!!!").arg(name);
        return -1;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setCollateCopies(options.collate);
    printer.setFullPage(true);
    if (!options.documentName.isEmpty()) printer.setDocName(options.documentName);
    printer.setPageLayout(reportPageLayout(*first));
    if (!paintParts(parts, printer)) {
        if (error) *error = QStringLiteral("打印出错!!!");
        return -1;
    }
    return 1;
}

/// The preview dialog: the pages drawn as on paper, its print button running the caller's print.
class DialogPreviews : public PreviewService {
public:
    int show(const PreviewRequest& request) override {
        const ReportDocument* first = firstDocument(request.parts);
        if (!first) return 0;
        // The preview only draws the pages; printing goes the caller's way, on the printer it names or
        // to a PDF file asked for through the program's file dialog (Qt's own reads the files it lists).
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        printer.setPageLayout(reportPageLayout(*first));
        QPrintPreviewDialog dialog(&printer, request.parent);
        dialog.setWindowTitle(request.title.isEmpty() ? QStringLiteral("打印预览")
                                                      : QStringLiteral("打印预览 - ") + request.title);
        if (const QScreen* screen = dialog.screen()) {
            // Room for a whole page at a size that can be read, within the smallest screen served.
            const QRect area = screen->availableGeometry();
            dialog.resize(area.width() * 9 / 10, area.height() * 9 / 10);
            dialog.move(area.center() - dialog.rect().center());
        }
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&request](QPrinter* p) { paintParts(request.parts, *p); });
        int result = 0;
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        const QStringList ownPage{QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
                                  QCoreApplication::translate("QPrintPreviewDialog", "Portrait"),
                                  QCoreApplication::translate("QPrintPreviewDialog", "Landscape")};
        for (QAction* action : dialog.findChildren<QAction*>()) {
            // A page set up here would not be the page printed: the report lays out its own.
            if (ownPage.contains(action->text())) action->setVisible(false);
            if (action->text() != print) continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &request, &result] {
                const int printed = request.print ? request.print() : 0;
                if (printed == 0) return;  // nothing chosen: the pages stay shown
                result = printed;
                dialog.accept();
            });
        }
        dialog.exec();
        return result;
    }
};

PreviewService* previews() {
    static DialogPreviews service;
    return &service;
}

}  // namespace

}  // namespace pelmo

const pelmo::PrintSystem* pelmo_print_system() {
    static const pelmo::PrintSystem table{&pelmo::printerNames, &pelmo::defaultPrinterName, &pelmo::printOn,
                                          &pelmo::previews};
    return &table;
}
