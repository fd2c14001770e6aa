#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

/// The files the installation puts in the working folder beside SETUP.CFG: the attendance export
/// template "kqdat.xlsx" (sheet "sheet1": the title in row 2, the headings of the 31 columns in rows 3 and
/// 4, the daily rows from row 5). A file that is there already is kept as it is, so an installation's own
/// template stays. Reports what it wrote in `lines`; false with the reason in `error`.
bool installFiles(const QString& dir, QStringList* lines, QString* error);

}  // namespace pelmo
