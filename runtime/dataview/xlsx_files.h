#pragma once

// The file side of workbooks (zip parts, new workbooks), in libpelmoxlsx with the zip and workbook
// libraries it links; the rest of the data layer reaches it through xlsxFiles().

#include "runtime/dataview/xlsx.h"

namespace pelmo {

using XlsxParts = QList<std::pair<QString, QByteArray>>;  // name, data; in the order of the file

struct XlsxFiles {
    /// The parts of a zip file; false with the reason when it cannot be read or holds none.
    bool (*readZip)(const QString& path, XlsxParts& parts, QString* error);
    /// Writes the parts as a zip file in place of `path`; a failure leaves the old file.
    bool (*writeZip)(const QString& path, const XlsxParts& parts, QString* error);
    /// XlsxWriter::write.
    bool (*writeWorkbook)(const QString& path, const QString& sheetName, const QList<Values>& rows,
                          int headingRows, const QList<XlsxWriter::Merge>& merges, QString* error);
};

/// The table of libpelmoxlsx, loaded on the first call; nullptr, with the reason in `error`, when the
/// library cannot be loaded. Any thread.
const XlsxFiles* xlsxFiles(QString* error);

}  // namespace pelmo

extern "C" const pelmo::XlsxFiles* pelmo_xlsx_files();
