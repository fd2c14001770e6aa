/*
 * Turns report documents into print jobs, PDF files or a preview. printDocuments() settles the
 * printer's name, sends a virtual printer's job to pdfFile() and hands a real one to the function
 * table of the separately loaded print library; writePdf() goes straight to pdfFile() and does not
 * need that library. paintParts() draws the pages on whatever device it is given.
 * previewDocument() passes the preview a callback that leads back into printDocuments() or
 * writePdf().
 */
#include "runtime/ui/print.h"

#include "runtime/core/besidelib.h"
#include "runtime/core/savefile.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/print_system.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pelmo {

const ReportDocument* firstDocument(const QList<PrintPart>& parts) {
    for (const PrintPart& part : parts)
        if (part.doc) return part.doc;
    return nullptr;
}

namespace {

/// The print support, or nullptr with why it cannot be had in `error`.
const PrintSystem* loadedPrintSystem(QString* error) {
    const PrintSystem* system = printSystem();
    if (!system && error) *error = printSupportMissing();
    return system;
}

/// Stands in for the preview dialog when the print support cannot be loaded: the preview fails.
class NoPreviews : public PreviewService {
public:
    // -1 and not 0, since 0 would tell the caller that the user closed the preview without
    // printing.
    int show(const PreviewRequest&) override { return -1; }
};

}  // namespace

QPageLayout reportPageLayout(const ReportDocument& doc) {
    // A standard paper by its name (a printer knows it), else by its size; the document lays out its
    // own margins, so the page itself has none.
    const QSizeF paper = doc.setup().paper;
    const QPageSize size(QPageSize::id(paper, QPageSize::Point, QPageSize::FuzzyMatch) != QPageSize::Custom
                             ? QPageSize(QPageSize::id(paper, QPageSize::Point, QPageSize::FuzzyMatch))
                             : QPageSize(paper, QPageSize::Point));
    // The paper size is taken as upright and the orientation turns it: 595 x 842 points in
    // landscape gives a page 842 wide and 595 high.
    return QPageLayout(size, doc.setup().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

bool paintParts(const QList<PrintPart>& parts, QPagedPaintDevice& device, int copies) {
    QPainter p;
    if (!p.begin(&device)) return false;
    // Pages are drawn in points, 72 to the inch: at 300 dpi the scale is about 4.17, so a width of
    // 595 points covers some 2479 dots.
    const qreal scale = device.logicalDpiX() / 72.0;
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const PrintPart& part : parts) {
            if (!part.doc) continue;
            const int first = part.fromPage > 0 ? part.fromPage : 1;
            // The range is cut to the document: 3 to 9 of five pages paints 3, 4 and 5, and a
            // start at 6 paints nothing.
            const int last =
                part.toPage > 0 ? std::min(part.toPage, part.doc->pageCount()) : part.doc->pageCount();
            for (int i = first; i <= last; ++i) {
                // begin() has already opened the first page, so newPage() comes before every page
                // but that one. The flag runs on across parts and copies, which keeps blank pages
                // out between them.
                if (!firstPage && !device.newPage()) return false;
                firstPage = false;
                // Without save() and restore() the scale would multiply from page to page, and
                // painter state left by one page would reach the next.
                p.save();
                p.scale(scale, scale);
                part.doc->paintPage(p, i - 1);
                p.restore();
            }
        }
    }
    // Finishing the output can fail too, so the result of end() counts as well.
    return p.end();
}

const PrintSystem* printSystem(QString* error) {
    const auto& loaded = besideLibraryTable<PrintSystem>("libpelmoprint.so", "pelmo_print_system");
    // A static is initialised once, so the failure is logged a single time, while every call still
    // gets the reason in `error`.
    static const bool told = !loaded.table && (qWarning("printing: %s", qPrintable(loaded.error)), true);
    Q_UNUSED(told);
    if (!loaded.table && error) *error = loaded.error;
    return loaded.table;
}

int printDocument(const ReportDocument& doc, const PrintOptions& options, QString* error) {
    // The page range travels in the part, because printDocuments() does not read the one in the
    // options.
    return printDocuments({PrintPart{&doc, options.fromPage, options.toPage}}, options, error);
}

namespace {

/// The parts painted as a PDF file, written whole (saveFile()): a failure leaves the file as it was. 1, or
/// -1 with the message in `error`.
int pdfFile(const QList<PrintPart>& parts, const QString& path, const PrintOptions& options, int resolution,
            int copies, QString* error) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer's scope closes before the buffer is read, so pdf.data() below is the finished
        // document.
        QPdfWriter writer(&pdf);
        writer.setResolution(resolution);
        writer.setCreator(QStringLiteral("pelmo"));
        if (!options.documentName.isEmpty()) writer.setTitle(options.documentName);
        // The dereference relies on both callers having returned early when no part has a
        // document.
        writer.setPageLayout(reportPageLayout(*firstDocument(parts)));
        if (!paintParts(parts, writer, copies)) {
            if (error) *error = QStringLiteral("打印出错!!!");
            return -1;
        }
    }
    QString reason;
    if (saveFile(path, pdf.data(), &reason)) return 1;
    if (error) *error = notWrittenMessage(path, reason);
    return -1;
}

}  // namespace

int printDocuments(const QList<PrintPart>& parts, const PrintOptions& options, QString* error) {
    const ReportDocument* first = firstDocument(parts);
    // Nothing to print counts as done, before any printer is looked up.
    if (!first) return 1;
    const QString name = options.printer.isEmpty() ? Printers::defaultName() : options.printer;
    // Asked before the print library is needed, so a virtual printer works without it. Copies are
    // painted into the file: two copies of three pages make six.
    if (const QString spool = Printers::spoolFile(name); !spool.isEmpty()) {
        // A virtual printer: the job, every copy of it, as a file.
        return pdfFile(parts, spool, options, 300, std::max(1, options.copies), error);
    }
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("没有可用的打印机!!!");
        return -1;
    }
    if (!Printers::exists(name)) {
        if (error) *error = QStringLiteral("打印机 %1 不存在!!!").arg(name);
        return -1;
    }
    const PrintSystem* system = loadedPrintSystem(error);
    return system ? system->printOn(parts, options, name, error) : -1;
}

int writePdf(const ReportDocument& doc, const QString& path, const PrintOptions& options, QString* error) {
    return writePdf({PrintPart{&doc, options.fromPage, options.toPage}}, path, options, error);
}

int writePdf(const QList<PrintPart>& parts, const QString& path, const PrintOptions& options,
             QString* error) {
    if (!firstDocument(parts)) return 1;
    // One copy at 600 dpi; the copies in the options are for print jobs and are not applied here.
    return pdfFile(parts, path, options, 600, 1, error);
}

namespace {

PreviewService* g_previews = nullptr;

PreviewService& dialogPreviews() {
    if (const PrintSystem* system = printSystem()) return *system->previews();
    static NoPreviews none;
    return none;
}

}  // namespace

PreviewService& PreviewService::current() { return g_previews ? *g_previews : dialogPreviews(); }

PreviewService* PreviewService::install(PreviewService* service) {
    PreviewService* previous = g_previews;
    g_previews = service;
    return previous;
}

int previewPages(const PreviewRequest& request) { return PreviewService::current().show(request); }

QString printSupportMissing() {
    QString why;
    // Asks printSystem() and not loadedPrintSystem(), which itself calls this function for its
    // message.
    if (printSystem(&why)) return QString();
    return QStringLiteral("打印支持无法加载：%1").arg(why);
}

QStringList partsText(const QList<PrintPart>& parts) {
    QStringList pages;
    for (const PrintPart& part : parts) {
        if (!part.doc) continue;
        // The same range rule as in paintParts(); the two must stay in step for the text to match
        // the printed pages.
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
    // Captures the local parts and the caller's options by reference, so the callback is valid
    // only until previewDocument() returns; a preview service must not keep it after show().
    request.print = [&parts, &options, error]() -> int {
        const QString name = options.printer.isEmpty() ? Printers::defaultName() : options.printer;
        if (!name.isEmpty()) {
            // A copy with the name filled in, so the job goes to the printer just looked up. A
            // named printer that does not exist also comes this way and fails with -1; the PDF
            // path is for having no name at all.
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
