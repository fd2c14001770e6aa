#pragma once

#include "runtime/core/value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace pelmo {

/// "B3" -> (3, 2); false when the text is no cell reference. Rows and columns are 1-based.
bool parseCellRef(const QString& ref, int& row, int& column);
QString cellRef(int row, int column);

/// The sheet name of a data view's export: the view's name ("Sheet1" for a view without one).
QString xlsxSheetName(const QString& viewName);

/// The one writer of new workbooks (a data store's save-as and a data view's export both come here): one
/// sheet, text as text, integers and decimals as numbers (a decimal shows its places; an integer too large
/// for a spreadsheet's figures stays exact as text), null as an empty cell, heading rows bold and centred,
/// each column as wide as its longest text (in GBK bytes, at most 50).
class XlsxWriter {
public:
    struct Merge {
        int firstRow, firstColumn, lastRow, lastColumn;  // 1-based, inclusive
    };
    /// `rows` from row 1, column 1; `headingRows` leading rows are written bold and centred.
    static bool write(const QString& path, const QString& sheetName, const QList<Values>& rows,
                      int headingRows = 0, const QList<Merge>& merges = {}, QString* error = nullptr);
};

/// An existing workbook filled cell by cell: the file is opened (an .xlsx is a zip), the cells are set
/// in the sheet's XML, and the result is written with every other part, cell, sheet, style and format
/// as it was. A cell that is set keeps its style; its formula, if any, is replaced by the value.
/// Formulas elsewhere are recalculated when the workbook is next opened.
class XlsxTemplate {
public:
    XlsxTemplate();
    ~XlsxTemplate();
    /// Reads the workbook; false (error()) when it cannot be read or is no workbook.
    bool open(const QString& path);
    QStringList sheetNames() const;
    /// Sets a cell (1-based) of the named sheet ("" is the first sheet). False for an unknown sheet.
    bool setCell(const QString& sheet, int row, int column, const Value& value);
    bool setCell(const QString& sheet, const QString& ref, const Value& value);
    /// Writes the workbook to `path` (which may be the file it was opened from).
    bool save(const QString& path);
    const QString& error() const { return m_error; }

private:
    struct Sheet;
    QString sheetPath(const QString& sheet) const;
    bool rewriteSheet(const QString& part, const QMap<int, QMap<int, Value>>& cells, QByteArray& xml);

    QList<std::pair<QString, QByteArray>> m_parts;        // in the order of the file
    QList<std::pair<QString, QString>> m_sheets;          // name, part path
    QHash<QString, QMap<int, QMap<int, Value>>> m_cells;  // part path -> row -> column -> value
    QString m_error;
};

/// Reads the cells of a workbook as text (shared and inline strings, numbers as written, booleans).
class XlsxReader {
public:
    bool open(const QString& path);
    QStringList sheetNames() const;
    /// Cell text of a sheet ("" the first); "" for an empty or missing cell.
    QString cell(const QString& sheet, int row, int column) const;
    QString cell(const QString& sheet, const QString& ref) const;
    /// Every cell of a sheet: row -> column -> text.
    QMap<int, QMap<int, QString>> cells(const QString& sheet) const;
    /// Whether a cell of a sheet ("" the first) holds a number (not a text, a boolean or nothing).
    bool isNumber(const QString& sheet, int row, int column) const;
    const QString& error() const { return m_error; }

private:
    QList<std::pair<QString, QMap<int, QMap<int, QString>>>> m_sheets;
    QList<QSet<std::pair<int, int>>> m_numbers;  // per sheet: row and column of each number
    QString m_error;
};

}  // namespace pelmo
