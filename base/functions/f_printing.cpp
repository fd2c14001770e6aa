/*
 * Takes a report from its name to paper or a PDF file. f_printing() settles the title once, so the
 * preview, the print job and the file name agree, and hands the preview a callback that does the
 * printing. The callback looks for a default printer when it runs and otherwise goes through
 * f_save_pdf(), which asks for the path, writes and tells the result.
 */
#include "base/functions/f_printing.h"

#include "runtime/dataview/viewdef.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/print.h"
#include "runtime/ui/printers.h"

#include <QDir>

namespace pelmo {

// An empty end leaves the other one alone: "" and "20261130" give "20261130"; two empty ends give
// "".
QString f_period(const QString& from, const QString& to) {
    const QString a = from.trimmed(), b = to.trimmed();
    if (b.isEmpty() || a == b) return a;
    if (a.isEmpty()) return b;
    return a + u'-' + b;
}

ReportName f_report_name(const ReportName& name, const DataView& dw) {
    ReportName named = name;
    if (named.title.trimmed().isEmpty())
        if (const ViewDef* def = dw.definition()) named.title = def->title;
    return named;
}

namespace {

/// The print itself, as the preview's print button runs it.
int printNow(const ReportName& named, DataView& dw, const PrintOptions& shown) {
    PrintOptions options = shown;
    const QString printer = Printers::defaultName();
    if (!printer.isEmpty()) {
        options.printer = printer;
        return dw.print(options);
    }
    // The view's error text is copied out here, because f_save_pdf() knows nothing of the view and
    // shows only this string.
    return f_save_pdf(named, [&](const QString& path, QString* error) {
        const int written = dw.saveAsPdf(path, options);
        if (written != 1 && error) *error = dw.lastError();
        return written;
    });
}

}  // namespace

int f_printing(const ReportName& name, DataView& dw) {
    const ReportName named = f_report_name(name, dw);
    PrintOptions options;
    options.documentName = named.title;
    options.pdfName = f_pdf_name(named);
    // The callback borrows `named`, `dw` and `options` by reference, so it may be used only until
    // printPreview() returns.
    return dw.printPreview(options, [&] { return printNow(named, dw, options); });
}

QString f_print_error() {
    const QString why = printSupportMissing();
    return why.isEmpty() ? QStringLiteral("打印出错!!!") : QStringLiteral("打印出错!!!\n") + why;
}

// The title "A/B" with the period "202611" gives "A_B_202611.pdf"; blanks inside the name become
// "_" too, and a blank title is replaced by a general word.
QString f_pdf_name(const ReportName& report) {
    QString name = report.title.trimmed().isEmpty() ? QStringLiteral("报表") : report.title.trimmed();
    if (!report.period.trimmed().isEmpty()) name += u'_' + report.period.trimmed();
    for (QChar& c : name)
        if (c.isSpace() || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    return name + QStringLiteral(".pdf");
}

bool hasRowsTo(const DataView& dw, const QString& action) {
    if (dw.rowCount() > 0) return true;
    nothingTo(action);
    return false;
}

void nothingTo(const QString& action) {
    messageBox(QStringLiteral("系统提示"), QStringLiteral("没有可以%1的数据!!!").arg(action));
}

void f_tell_saved(const QString& path, const QString& what) {
    messageBox(QStringLiteral("系统提示"),
               what + QStringLiteral("已保存到文件:\n") + QDir::toNativeSeparators(path), Icon::Information);
}

int f_save_pdf(const ReportName& name, const std::function<int(const QString& path, QString* error)>& write) {
    const auto path =
        getFileSaveName(QStringLiteral("保存为PDF文件"), f_pdf_name(name), QStringLiteral("PDF文件 (*.pdf)"));
    if (!path) return 0;
    QString error;
    // Any result other than 1 counts as a failure; the message then ends with whatever `write` put
    // into `error`.
    if (write(*path, &error) == 1) {
        f_tell_saved(*path);
        return 1;
    }
    messageBox(QStringLiteral("系统提示"), QStringLiteral("文件保存失败!!!\n") + error, Icon::StopSign);
    return 0;
}

}  // namespace pelmo
