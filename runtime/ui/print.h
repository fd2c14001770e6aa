#pragma once

#include <QList>
#include <QString>
#include <QStringList>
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
/// Shows the pages in the print preview dialog; the user may print from it, to a PDF file offered under
/// the options' `pdfName` where there is no printer. 1 when printed, 0 when closed without printing, -1
/// when the printer does not exist.
int previewDocument(const ReportDocument& doc, const PrintOptions& options, QWidget* parent = nullptr,
                    QString* error = nullptr);

}  // namespace pelmo
