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
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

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

namespace {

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
        printer.setPageLayout(pageLayoutOf(*first));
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
                         [&request](QPrinter* p) { render(request.parts, *p); });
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

PreviewService* g_previews = nullptr;

PreviewService& dialogPreviews() {
    static DialogPreviews service;
    return service;
}

}  // namespace

PreviewService& PreviewService::current() { return g_previews ? *g_previews : dialogPreviews(); }

PreviewService* PreviewService::install(PreviewService* service) {
    PreviewService* previous = g_previews;
    g_previews = service;
    return previous;
}

int previewPages(const PreviewRequest& request) { return PreviewService::current().show(request); }

QStringList partsText(const QList<PrintPart>& parts) {
    QStringList pages;
    for (const PrintPart& part : parts) {
        if (!part.doc) continue;
        const int first = part.fromPage > 0 ? part.fromPage : 1;
        const int last =
            part.toPage > 0 ? std::min(part.toPage, part.doc->pageCount()) : part.doc->pageCount();
        for (int i = first; i <= last; ++i) pages << part.doc->pageText(i - 1);
    }
    return pages;
}

int previewDocument(const ReportDocument& doc, const PrintOptions& options, QWidget* parent, QString* error) {
    const QList<PrintPart> parts{PrintPart{&doc, options.fromPage, options.toPage}};
    PreviewRequest request;
    request.parts = parts;
    request.title = options.documentName;
    request.parent = parent;
    request.print = [&parts, &options, error]() -> int {
        const QString name = options.printer.isEmpty() ? Printers::defaultName() : options.printer;
        if (!name.isEmpty()) {
            PrintOptions on = options;
            on.printer = name;
            return printDocuments(parts, on, error);
        }
        const auto path = getFileSaveName(QStringLiteral("保存为PDF文件"), options.pdfName,
                                          QStringLiteral("PDF文件 (*.pdf)"));
        if (!path) return 0;
        return writePdf(parts, *path, options, error);
    };
    return previewPages(request);
}

}  // namespace pelmo
