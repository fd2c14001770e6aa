#pragma once

#include <QString>
#include <functional>

namespace pelmo {

class DataView;

/// What a printed report is called where it is saved as a file: its title and its day or period
/// ("20261130", "202611", "20261101-20261130"; "" for a report of no period, a list as it stands).
struct ReportName {
    QString title;
    QString period;
};

/// The period of a report over the days `from` to `to` ("yyyymmdd"): the day alone when they are one
/// day, else "from-to".
QString f_period(const QString& from, const QString& to);

/// The name of a data view's report: `name`, with the view's own title where it has none.
ReportName f_report_name(const ReportName& name, const DataView& dw);

/// Prints a data view for the operator, from its print preview: the report is shown first, titled by
/// the report's title (the view's own title where `name` has none), and the preview's print button
/// prints it on the workstation's default printer as a job of that name; a workstation without a printer
/// is offered a PDF file instead (f_save_pdf(); ".pdf" is added to a name typed without it). Returns 1 when
/// printed or written, 0 when the operator closed the preview without printing, -1 when printing failed
/// (the caller shows f_print_error()).
int f_printing(const ReportName& name, DataView& dw);

/// What a failed f_printing() tells (titled "系统提示"): "打印出错!!!", with the reason on the next line
/// where the print support cannot be loaded.
QString f_print_error();

/// The file name a PDF of a report is offered under in the working folder: the title and the report's
/// day or period, "消费明细表_20261101-20261130.pdf" (the title alone for a report of no period, never
/// the day it is saved); characters a file name cannot hold become "_".
QString f_pdf_name(const ReportName& name);

/// Whether the data view holds rows to `action` ("打印", "导出"): when it holds none the operator is told
/// so (nothingTo()) and the caller does nothing. Every report window's print and export asks this first.
bool hasRowsTo(const DataView& dw, const QString& action);
/// Tells the operator there is nothing to `action` ("没有可以打印的数据!!!", titled "系统提示").
void nothingTo(const QString& action);

/// Tells the operator the file that `what` (a report, a receipt) was written to (titled "系统提示").
void f_tell_saved(const QString& path, const QString& what = QStringLiteral("报表"));

/// Offers a report as a PDF file where no printer is there to print it: asks where (f_pdf_name() offered),
/// writes it by `write` (1, or -1 with the reason in its error) and tells the file written (f_tell_saved())
/// or, with the reason on the next line, that it was not ("文件保存失败!!!"). 1 written; 0 nothing chosen
/// or not written (told), so a preview stays shown for another place.
int f_save_pdf(const ReportName& name, const std::function<int(const QString& path, QString* error)>& write);

}  // namespace pelmo
