#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace pelmo {

class ReportDocument;

/// How a data view is printed (the printers are listed by Printers, printers.h). The printer is chosen by
/// name for this job only: the system's default printer is never changed.
struct PrintOptions {
    QString printer;  // "" prints on the system's default printer
    int copies = 1;
    bool collate = true;
    QString documentName;           // name of the print job ("" the view's title or name)
    std::optional<bool> landscape;  // unset: as the layout says
    int fromPage = 0;               // 1-based, inclusive; 0 every page
    int toPage = 0;
    QString pdfName;  // the file name a PDF of the pages is offered under ("" none: the dialog's own)
};

/// The pages of one document in a job of several: `fromPage` to `toPage` (1-based, inclusive; 0 every
/// page), within the document's own pages.
struct PrintPart {
    const ReportDocument* doc = nullptr;  // not owned
    int fromPage = 0;
    int toPage = 0;
};

/// Prints the pages on the named printer (see PrintOptions). 1, or -1 with `error` set when the printer
/// does not exist or the job fails.
int printDocument(const ReportDocument& doc, const PrintOptions& options, QString* error = nullptr);
/// Prints the parts one after another as one job, on the paper of the first; the options' page range is
/// not used. 1, or -1 with `error` set.
int printDocuments(const QList<PrintPart>& parts, const PrintOptions& options, QString* error = nullptr);
/// Writes the pages as a PDF file. 1, or -1 with `error` set.
int writePdf(const ReportDocument& doc, const QString& path, const PrintOptions& options = {},
             QString* error = nullptr);
/// Writes the parts one after another as one PDF file. 1, or -1 with `error` set.
int writePdf(const QList<PrintPart>& parts, const QString& path, const PrintOptions& options = {},
             QString* error = nullptr);
/// Shows the pages in the print preview; printed from it, they go to the options' printer (the
/// system's default where it names none), or where there is none to the PDF file the user names, offered
/// under the options' `pdfName`. 1 when printed, 0 when closed without printing, -1 when printing
/// failed (`error` says why).
int previewDocument(const ReportDocument& doc, const PrintOptions& options, QWidget* parent = nullptr,
                    QString* error = nullptr);

/// One print preview: the pages it shows and what its print button does.
struct PreviewRequest {
    QList<PrintPart> parts;  // shown one after another, as they print
    QString title;           // the job's name, in the preview's title bar
    /// Prints the pages as the caller prints them without a preview (on its printer, or to the PDF file
    /// the user names): 1 done, 0 nothing chosen (the preview stays open), -1 failed (the preview closes).
    std::function<int()> print;
    QWidget* parent = nullptr;  // not owned
};

/// Where print previews go. The program shows the preview dialog; tests install a scripted service.
/// Window thread only.
class PreviewService {
public:
    virtual ~PreviewService() = default;
    /// Shows the pages until the user prints from them or closes them: what the print returned (1, or
    /// -1 when it failed), 0 when closed without printing.
    virtual int show(const PreviewRequest& request) = 0;

    static PreviewService& current();
    /// Installs a service (not owned; nullptr restores the dialog). Returns the previous one.
    static PreviewService* install(PreviewService* service);
};

/// Shows the pages through the installed preview service (PreviewService::show()).
int previewPages(const PreviewRequest& request);

/// Empty when the print support (printers, printing on them, the preview dialog) can be loaded; else why
/// not, in the system's words with the loader's reason.
QString printSupportMissing();

/// The text of the pages the parts print, page after page (for a look at what a preview shows).
QStringList partsText(const QList<PrintPart>& parts);

}  // namespace pelmo
