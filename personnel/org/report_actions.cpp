/*
 * Leads the print and save buttons of the report windows through one sequence: check for rows,
 * ask, let the operator pick a target, then print or write. A refusal or a cancelled dialog ends
 * the sequence early with 0 or false. exportList() goes straight to the file dialog, without the
 * row check and the question. Both file actions meet in write(), which picks the format and
 * reports the result.
 */
#include "personnel/org/report_actions.h"

#include "base/functions/f_printing.h"
#include "base/reports/print_parts.h"
#include "base/settings/system_settings.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace pelmo::report {

namespace {

const QString kTitle = QStringLiteral("系统信息");

bool ask(const QString& question) {
    // The 2 preselects No; answer 1 is Yes.
    return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1;
}

/// The system's failure message, with its reason on the next line where one is known.
QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + u'\n' + reason;
}

/// Writes the view in the format the file's suffix names (a spreadsheet when it names none).
bool write(DataView& dw, QString path, bool headings) {
    // The case of the suffix does not matter: "list.CSV" is written as CSV. An unknown suffix is
    // kept and extended, so "list.v2" becomes "list.v2.xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    DataStore::SaveAsType type = DataStore::SaveAsType::Excel;
    if (suffix == u"txt") {
        type = DataStore::SaveAsType::Text;
    } else if (suffix == u"csv") {
        type = DataStore::SaveAsType::CSV;
    } else if (suffix != u"xlsx") {
        path += QStringLiteral(".xlsx");
    }
    // `path` already carries the added suffix here, so the operator is told the real file name.
    if (dw.saveAs(path, type, headings) == 1) {
        f_tell_saved(path);
        return true;
    }
    messageBox(kTitle, withReason(QStringLiteral("文件保存失败!!!"), dw.lastError()));
    return false;
}

}  // namespace

int printWithQuestion(DataView& dw, const QString& question, const ReportName& name) {
    // The order counts: the question is reached when there are rows to print.
    if (!hasRowsTo(dw, QStringLiteral("打印")) || !ask(question)) return 0;
    if (f_printing(name, dw) < 0) {
        messageBox(QStringLiteral("系统提示"), f_print_error());
        return -1;
    }
    return 1;
}

int printWithChoice(Window& from, DataView& dw, const QString& question, const ReportName& name) {
    if (!hasRowsTo(dw, QStringLiteral("打印")) || !ask(question)) return 0;
    const std::optional<PrintJob> job = choosePrintJob(from, true);
    if (!job) return 0;
    QString error;
    const int printed = printView(name, dw, *job, &error);
    // printView() fills `error`, and its negative result is passed on to the caller after the
    // message.
    if (printed < 0) messageBox(QStringLiteral("系统提示"), QStringLiteral("打印出错!!!\n") + error);
    return printed;
}

bool exportList(DataView& dw, Transaction& tr, const QString& name) {
    const QString dir = systemSetting(tr, QStringLiteral("XT_BFDZ")).trimmed();
    // With the folder "D:/out" the dialog proposes "D:/out/" plus the name; with a blank setting,
    // the bare name.
    const QString proposed = dir.isEmpty() ? name : QDir(dir).filePath(name);
    const auto path = getFileSaveName(QStringLiteral("选择"), proposed, QStringLiteral("Excel文件 (*.xlsx)"));
    if (!path) return false;
    // The dialog offers spreadsheets, but a typed .txt or .csv suffix still decides the format in
    // write().
    return write(dw, *path, true);
}

bool saveRowsToFile(DataView& dw, const QString& question) {
    if (!hasRowsTo(dw, QStringLiteral("导出")) || !ask(question)) return false;
    const auto path =
        getFileSaveName(QStringLiteral("另存为"), QString(),
                        QStringLiteral("Excel文件 (*.xlsx);;文本文件 (*.txt);;CSV文件 (*.csv)"));
    if (!path) return false;
    return write(dw, *path, false);
}

}  // namespace pelmo::report
