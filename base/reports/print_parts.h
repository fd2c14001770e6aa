#pragma once

#include "base/functions/f_printing.h"
#include "runtime/ui/print.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmo {

class DataView;
class Window;

/// What the operator chose in the printer dialog for one print job.
struct PrintJob {
    QString printer;           // "" none listed: the job goes to a PDF file
    QString fromPage, toPage;  // as typed; "" when only the printer was asked
    QString paper;             // "A4", "半刀", "全刀"; "" when only the printer was asked
    bool preview = false;      // the pages are shown first and printed from the preview (预览)
};

/// Asks the operator in the printer dialog (w_kq_dyxx), opened from `from`, for the printer of one job,
/// with the pages and the paper unless `printerOnly`, and whether to see the pages first. The
/// workstation's default printer is offered first and never changed. nullopt when the operator cancelled.
std::optional<PrintJob> choosePrintJob(Window& from, bool printerOnly = false);

/// Prints the parts (pages of several report documents) as one job named by the report's title on
/// `printer`, the printer the operator chose for this job ("" the workstation's default); the
/// workstation's default printer is not changed. A workstation without a printer is offered a PDF file
/// instead, named by the report's title and period (f_pdf_name(); the file dialog asks where) and is told
/// the file written. With `preview` the pages are shown first in the print preview, whose print button
/// prints them so. Returns 1 when printed or written, 0 when the operator chose no file or closed the
/// preview without printing, -1 when printing or writing failed, with the reason in `error`.
int printParts(const ReportName& name, const QList<PrintPart>& parts, const QString& printer,
               QString* error = nullptr, bool preview = false);

/// Prints the report of a data view as the operator chose in the printer dialog (`job`: its printer, and
/// the preview first where asked), as printParts() does (a PDF file where the workstation has no
/// printer); the view's own title where `name` has none.
int printView(const ReportName& name, DataView& dw, const PrintJob& job, QString* error = nullptr);

}  // namespace pelmo
