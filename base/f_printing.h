#pragma once

#include <QString>

namespace pelmo {

class DataView;

/// Prints a data view for the operator: on the workstation's default printer, as a job named `title`;
/// a workstation without a printer is offered a PDF file instead (the file dialog asks where). Returns
/// 1 when printed or written, 0 when the operator chose no file, -1 when printing or writing failed
/// (the caller shows "打印出错!!!").
int f_printing(const QString& title, DataView& dw);

}  // namespace pelmo
