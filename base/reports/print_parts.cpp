/*
 * Turns report pages into a printed job, a PDF file or a preview, and fetches the operator's
 * choices from the printer dialog. The dialog answers through the session's shared gs_find, which
 * choosePrintJob() copies into a PrintJob. printView() passes that job's printer and preview flag
 * to printParts(), which picks the output.
 */
#include "base/reports/print_parts.h"

#include "base/functions/f_printing.h"
#include "runtime/app/session.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/window.h"

namespace pelmo {

int printParts(const ReportName& name, const QList<PrintPart>& parts, const QString& printer, QString* error,
               bool preview) {
    PrintOptions options;
    options.documentName = name.title;
    options.printer = printer.trimmed();
    // Captures this call's locals and arguments by reference, so it may run only while
    // printParts() has not returned.
    auto print = [&]() -> int {
        if (!options.printer.isEmpty() || !Printers::names().isEmpty())
            return printDocuments(parts, options, error);
        return f_save_pdf(
            name, [&](const QString& path, QString* why) { return writePdf(parts, path, options, why); });
    };
    if (!preview) return print();
    PreviewRequest request;
    request.parts = parts;
    request.title = name.title;
    request.print = print;
    return previewPages(request);
}

std::optional<PrintJob> choosePrintJob(Window& from, bool printerOnly) {
    str_data& answer = from.session().gs_find;
    for (QString* field :
         {&answer.scode, &answer.sname, &answer.svalue, &answer.sfilter, &answer.wtitle, &answer.dwname})
        field->clear();
    from.openWindow(QStringLiteral("w_kq_dyxx"), printerOnly ? Value(QStringLiteral("printer")) : Value());
    // An empty `scode` means cancelled, as does any value but the two button codes.
    if (answer.scode != u"1" && answer.scode != u"2") return std::nullopt;
    return PrintJob{answer.sname.trimmed(), answer.svalue, answer.sfilter, answer.wtitle,
                    answer.scode == u"2"};
}

int printView(const ReportName& name, DataView& dw, const PrintJob& job, QString* error) {
    // The part holds only a raw pointer, so `doc` must stay alive until printParts() returns.
    const auto doc = dw.document();
    return printParts(f_report_name(name, dw), {PrintPart{doc.get(), 0, 0}}, job.printer, error, job.preview);
}

}  // namespace pelmo
