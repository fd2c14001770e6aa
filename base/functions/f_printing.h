#pragma once

#include <QString>

namespace pelmo {

class DataView;

/// Prints a data view for the operator: on the workstation's default printer, as a job named `title`;
/// a workstation without a printer is offered a PDF file instead (the file dialog asks where; ".pdf" is
/// added to a name typed without it) and is told the file written. Returns 1 when printed or written, 0
/// when the operator chose no file, -1 when printing or writing failed (the caller shows "打印出错!!!").
int f_printing(const QString& title, DataView& dw);

/// The file name a PDF of `title` is offered under in the working folder: the title and `tag` (by default
/// the day, "yyyymmdd"), "消费明细表_20261219.pdf"; characters a file name cannot hold become "_".
QString f_pdf_name(const QString& title, const QString& tag = QString());

/// Whether the data view holds rows to `action` ("打印", "导出"): when it holds none the operator is told
/// so ("没有可以打印的数据!!!", titled "系统提示") and the caller does nothing.
bool hasRowsTo(const DataView& dw, const QString& action);

/// Tells the operator the file that `what` (a report, a receipt) was written to (titled "系统提示").
void f_tell_saved(const QString& path, const QString& what = QStringLiteral("报表"));

}  // namespace pelmo
