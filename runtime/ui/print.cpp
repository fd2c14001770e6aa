#include "runtime/ui/print.h"

#include "runtime/core/heldfiles.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"

#include <QAction>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace pelmo {

namespace {

QPageLayout pageLayoutOf(const ReportDocument& doc) {
    // A standard paper by its name (a printer knows it), else by its size; the document lays out its
    // own margins, so the page itself has none.
    const QSizeF paper = doc.setup().paper;
    const QPageSize size(QPageSize::id(paper, QPageSize::Point, QPageSize::FuzzyMatch) != QPageSize::Custom
                             ? QPageSize(QPageSize::id(paper, QPageSize::Point, QPageSize::FuzzyMatch))
                             : QPageSize(paper, QPageSize::Point));
    return QPageLayout(size, doc.setup().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

/// Paints each part's pages [from, to] (1-based, 0 for every page) on the device, one page each; `copies`
/// times over for a device that makes no copies of its own.
bool render(const QList<PrintPart>& parts, QPagedPaintDevice& device, int copies = 1) {
    QPainter p;
    if (!p.begin(&device)) return false;
    const qreal scale = device.logicalDpiX() / 72.0;
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const PrintPart& part : parts) {
            if (!part.doc) continue;
            const int first = part.fromPage > 0 ? part.fromPage : 1;
            const int last =
                part.toPage > 0 ? std::min(part.toPage, part.doc->pageCount()) : part.doc->pageCount();
            for (int i = first; i <= last; ++i) {
                if (!firstPage && !device.newPage()) return false;
                firstPage = false;
                p.save();
                p.scale(scale, scale);
                part.doc->paintPage(p, i - 1);
                p.restore();
            }
        }
    }
    return p.end();
}

bool render(const ReportDocument& doc, QPagedPaintDevice& device, const PrintOptions& options) {
    return render({PrintPart{&doc, options.fromPage, options.toPage}}, device);
}

const ReportDocument* firstDocument(const QList<PrintPart>& parts) {
    for (const PrintPart& part : parts)
        if (part.doc) return part.doc;
    return nullptr;
}

std::unique_ptr<QPrinter> printerFor(const PrintOptions& options, QString* error) {
    // The printer is chosen by name for this job; the system's default printer stays as it is.
    const QString name = options.printer.isEmpty() ? Printers::defaultName() : options.printer;
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("没有可用的打印机!!!");
        return nullptr;
    }
    const QPrinterInfo info = Printers::exists(name) ? QPrinterInfo::printerInfo(name) : QPrinterInfo();
    if (info.isNull()) {
        if (error) *error = QStringLiteral("打印机 %1 不存在!!!").arg(name);
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setCopyCount(std::max(1, options.copies));
    printer->setCollateCopies(options.collate);
    printer->setFullPage(true);
    if (!options.documentName.isEmpty()) printer->setDocName(options.documentName);
    return printer;
}

}  // namespace

int printDocument(const ReportDocument& doc, const PrintOptions& options, QString* error) {
    return printDocuments({PrintPart{&doc, options.fromPage, options.toPage}}, options, error);
}

int printDocuments(const QList<PrintPart>& parts, const PrintOptions& options, QString* error) {
    const ReportDocument* first = firstDocument(parts);
    if (!first) return 1;
    const QString name = options.printer.isEmpty() ? Printers::defaultName() : options.printer;
    if (const QString spool = Printers::spoolFile(name); !spool.isEmpty()) {
        // A virtual printer: the job, every copy of it, as a file.
        QPdfWriter writer(spool);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("pelmo"));
        if (!options.documentName.isEmpty()) writer.setTitle(options.documentName);
        writer.setPageLayout(pageLayoutOf(*first));
        if (render(parts, writer, std::max(1, options.copies))) return 1;
        if (error) *error = QStringLiteral("打印出错!!!");
        return -1;
    }
    std::unique_ptr<QPrinter> printer = printerFor(options, error);
    if (!printer) return -1;
    printer->setPageLayout(pageLayoutOf(*first));
    if (!render(parts, *printer)) {
        if (error) *error = QStringLiteral("打印出错!!!");
        return -1;
    }
    return 1;
}

int writePdf(const ReportDocument& doc, const QString& path, const PrintOptions& options, QString* error) {
    return writePdf({PrintPart{&doc, options.fromPage, options.toPage}}, path, options, error);
}

int writePdf(const QList<PrintPart>& parts, const QString& path, const PrintOptions& options,
             QString* error) {
    const ReportDocument* first = firstDocument(parts);
    if (!first) return 1;
    if (heldfiles::isHeld(path)) {
        if (error) *error = QStringLiteral("文件 %1 无法写入!!!").arg(path);
        return -1;
    }
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("pelmo"));
    if (!options.documentName.isEmpty()) writer.setTitle(options.documentName);
    writer.setPageLayout(pageLayoutOf(*first));
    if (!render(parts, writer)) {
        if (error) *error = QStringLiteral("文件 %1 无法写入!!!").arg(path);
        return -1;
    }
    return 1;
}

int previewDocument(const ReportDocument& doc, const PrintOptions& options, QWidget* parent, QString* error) {
    std::unique_ptr<QPrinter> printer = printerFor(options, error);
    if (!printer) {
        if (error) error->clear();
        // Without a printer the preview still shows the pages; it then prints to a PDF file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setFullPage(true);
    }
    printer->setPageLayout(pageLayoutOf(doc));
    QPrintPreviewDialog dialog(printer.get(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc, &options](QPrinter* p) { render(doc, *p, options); });
    // The preview's own printing asks for the PDF file (or a print-to-file name) through Qt's own dialog,
    // which reads the files it lists: it asks the program's file dialog instead, and a printer prints as
    // the job was set up.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != print) continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &options, p = printer.get()] {
            if (p->outputFormat() == QPrinter::PdfFormat) {
                const auto path = getFileSaveName(QStringLiteral("保存为PDF文件"), options.pdfName,
                                                  QStringLiteral("PDF文件 (*.pdf)"));
                if (!path) return;
                p->setOutputFileName(*path);
            }
            if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) pages->print();
            dialog.accept();
        });
    }
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace pelmo
