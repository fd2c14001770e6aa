#pragma once

#include "base/functions/f_printing.h"

#include <QString>

namespace pelmo {

class DataView;
class Transaction;
class Window;

/// The save and print actions of the personnel report windows.
namespace report {

/// Asks `question` (Yes/No, No the default) for a view with rows and prints it as the report `name` (the
/// view's title where it has none; a PDF file is named by the title and the period); a view without rows
/// is said ("没有可以打印的数据!!!"), not asked about. 1 printed, 0 nothing asked or not wanted, -1 the
/// print failed (f_print_error() shown, titled "系统提示").
int printWithQuestion(DataView& dw, const QString& question, const ReportName& name);
/// printWithQuestion() on the printer the operator chooses for this job in the printer dialog opened
/// from `from` (0 also when cancelled there); a workstation without a printer writes a PDF file.
int printWithChoice(Window& from, DataView& dw, const QString& question, const ReportName& name);

/// Exports a list to a spreadsheet file: the file dialog proposes `name` in the folder of the setting
/// XT_BFDZ; the file gets the list's rows in their current order with its headings. A failed write is
/// told. False when nothing was written.
bool exportList(DataView& dw, Transaction& tr, const QString& name);

/// Asks `question` for a view with rows (one without is said, "没有可以导出的数据!!!") and saves its rows,
/// without headings, to the file the operator
/// chooses: .txt tab-separated, .csv, else a spreadsheet (.xlsx). A failed write is told.
bool saveRowsToFile(DataView& dw, const QString& question);

}  // namespace report
}  // namespace pelmo
