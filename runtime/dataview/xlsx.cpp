#include "runtime/dataview/xlsx.h"

#include "runtime/core/besidelib.h"
#include "runtime/core/savefile.h"
#include "runtime/dataview/xlsx_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pelmo {

const XlsxFiles* xlsxFiles(QString* error) {
    const auto& files = besideLibraryTable<XlsxFiles>("libpelmoxlsx.so", "pelmo_xlsx_files");
    if (!files.table && error) *error = files.error;
    return files.table;
}

// --- Cell references ---------------------------------------------------------------------------------

bool parseCellRef(const QString& ref, int& row, int& column) {
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(ref.trimmed());
    if (!m.hasMatch()) return false;
    int c = 0;
    for (QChar ch : m.captured(1).toUpper()) c = c * 26 + (ch.unicode() - u'A' + 1);
    const int r = m.captured(2).toInt();
    if (r < 1 || c < 1 || c > 16384 || r > 1048576) return false;
    row = r;
    column = c;
    return true;
}

QString cellRef(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

// The column of a reference ("B3" -> 2), 0 when it has none.
int columnOfRef(QStringView ref) {
    int c = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter()) break;
        c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    }
    return c;
}

const QByteArray* partData(const QList<std::pair<QString, QByteArray>>& parts, const QString& name) {
    for (const auto& p : parts)
        if (p.first == name) return &p.second;
    return nullptr;
}

QString attr(const QXmlStreamAttributes& attrs, QStringView localName) {
    for (const QXmlStreamAttribute& a : attrs) {
        const QStringView q = a.qualifiedName();
        const qsizetype colon = q.indexOf(u':');
        if ((colon < 0 ? q : q.mid(colon + 1)) == localName) return a.value().toString();
    }
    return QString();
}

QStringView localOf(QStringView qualified) {
    const qsizetype colon = qualified.indexOf(u':');
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// Sheets of a workbook in order: name and part path.
QList<std::pair<QString, QString>> workbookSheets(const QList<std::pair<QString, QByteArray>>& parts) {
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (const QByteArray* rels = partData(parts, QStringLiteral("_rels/.rels"))) {
        QXmlStreamReader r(*rels);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && localOf(r.qualifiedName()) == u"Relationship" &&
                attr(r.attributes(), u"Type").endsWith(QStringLiteral("/officeDocument"))) {
                workbook = attr(r.attributes(), u"Target");
                if (workbook.startsWith(u'/')) workbook.remove(0, 1);
            }
        }
    }
    const QString base = workbook.contains(u'/') ? workbook.section(u'/', 0, -2) + u'/' : QString();
    const QString relsPath =
        base + QStringLiteral("_rels/") + workbook.section(u'/', -1) + QStringLiteral(".rels");
    QHash<QString, QString> targets;
    if (const QByteArray* rels = partData(parts, relsPath)) {
        QXmlStreamReader r(*rels);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && localOf(r.qualifiedName()) == u"Relationship") {
                QString t = attr(r.attributes(), u"Target");
                t = t.startsWith(u'/') ? t.mid(1) : QDir::cleanPath(base + t);
                targets.insert(attr(r.attributes(), u"Id"), t);
            }
        }
    }
    QList<std::pair<QString, QString>> sheets;
    if (const QByteArray* wb = partData(parts, workbook)) {
        QXmlStreamReader r(*wb);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && localOf(r.qualifiedName()) == u"sheet") {
                QString id;
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (a.qualifiedName().contains(u':') && localOf(a.qualifiedName()) == u"id")
                        id = a.value().toString();
                sheets.append({attr(r.attributes(), u"name"), targets.value(id)});
            }
        }
    }
    return sheets;
}

QString escapeXml(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                // Control characters other than tab and line ends cannot stand in XML.
                if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') break;
                out += c;
        }
    }
    return out;
}

// --- Zip -------------------------------------------------------------------------------------------

bool readZip(const QString& path, XlsxParts& parts, QString* error) {
    QString why;
    const XlsxFiles* files = xlsxFiles(&why);
    if (!files) {
        parts.clear();
        *error = QStringLiteral("文件 %1 无法读取: %2!!!").arg(path, why);
        return false;
    }
    return files->readZip(path, parts, error);
}

bool writeZip(const QString& path, const XlsxParts& parts, QString* error) {
    QString why;
    const XlsxFiles* files = xlsxFiles(&why);
    if (!files) {
        *error = notWrittenMessage(path, why);
        return false;
    }
    return files->writeZip(path, parts, error);
}

}  // namespace

// --- Writer -------------------------------------------------------------------------------------

QString xlsxSheetName(const QString& viewName) {
    return viewName.isEmpty() ? QStringLiteral("Sheet1") : viewName;
}

bool XlsxWriter::write(const QString& path, const QString& sheetName, const QList<Values>& rows,
                       int headingRows, const QList<Merge>& merges, QString* error) {
    QString why;
    const XlsxFiles* files = xlsxFiles(&why);
    if (!files) {
        if (error) *error = notWrittenMessage(path, why);
        return false;
    }
    return files->writeWorkbook(path, sheetName, rows, headingRows, merges, error);
}

// --- Template -------------------------------------------------------------------------------------

XlsxTemplate::XlsxTemplate() = default;
XlsxTemplate::~XlsxTemplate() = default;

bool XlsxTemplate::open(const QString& path) {
    m_cells.clear();
    if (!readZip(path, m_parts, &m_error)) return false;
    m_sheets = workbookSheets(m_parts);
    m_sheets.removeIf([this](const auto& s) { return !partData(m_parts, s.second); });
    if (m_sheets.isEmpty()) {
        m_error = QStringLiteral("文件 %1 不是有效的工作簿!!!").arg(path);
        return false;
    }
    return true;
}

QStringList XlsxTemplate::sheetNames() const {
    QStringList out;
    for (const auto& s : m_sheets) out << s.first;
    return out;
}

QString XlsxTemplate::sheetPath(const QString& sheet) const {
    if (sheet.isEmpty()) return m_sheets.isEmpty() ? QString() : m_sheets.first().second;
    for (const auto& s : m_sheets)
        if (s.first == sheet) return s.second;
    return QString();
}

bool XlsxTemplate::setCell(const QString& sheet, int row, int column, const Value& value) {
    const QString part = sheetPath(sheet);
    if (part.isEmpty()) {
        m_error = QStringLiteral("工作表 %1 不存在!!!").arg(sheet);
        return false;
    }
    if (row < 1 || column < 1) {
        m_error = QStringLiteral("单元格位置无效!!!");
        return false;
    }
    m_cells[part][row][column] = value;
    return true;
}

bool XlsxTemplate::setCell(const QString& sheet, const QString& ref, const Value& value) {
    int row = 0, column = 0;
    if (!parseCellRef(ref, row, column)) {
        m_error = QStringLiteral("单元格 %1 无效!!!").arg(ref);
        return false;
    }
    return setCell(sheet, row, column, value);
}

bool XlsxTemplate::rewriteSheet(const QString& part, const QMap<int, QMap<int, Value>>& cells,
                                QByteArray& xml) {
    const QString s = QString::fromUtf8(xml);
    QXmlStreamReader r(s);
    r.setNamespaceProcessing(false);

    struct Cell {
        QString raw;    // the element as it stands in the file
        QString style;  // its s attribute
    };
    struct Row {
        QXmlStreamAttributes attrs;
        QMap<int, Cell> cells;
        bool known = false;  // a row element of the file
    };
    QMap<int, Row> rows;
    qsizetype dataStart = -1, dataInnerStart = -1, dataInnerEnd = -1, dataEnd = -1;
    qsizetype dimStart = -1, dimEnd = -1;
    QString dimQName, dataQName, prefix;
    QXmlStreamAttributes dimAttrs;
    int rowNum = 0, colNum = 0;
    qsizetype cellStart = -1;
    QString cellStyle;
    int depthInData = 0;
    while (!r.atEnd()) {
        const qsizetype before = r.characterOffset();
        r.readNext();
        if (r.hasError()) break;
        const qsizetype after = r.characterOffset();
        if (r.isStartElement()) {
            const QStringView local = localOf(r.qualifiedName());
            if (dataStart < 0 && local == u"dimension") {
                dimStart = before;
                dimQName = r.qualifiedName().toString();
                dimAttrs = r.attributes();
            } else if (dataStart < 0 && local == u"sheetData") {
                dataStart = before;
                dataInnerStart = after;
                dataQName = r.qualifiedName().toString();
                if (dataQName.contains(u':')) prefix = dataQName.section(u':', 0, 0) + u':';
            } else if (dataStart >= 0 && dataEnd < 0) {
                ++depthInData;
                if (depthInData == 1 && local == u"row") {
                    const QString rr = attr(r.attributes(), u"r");
                    rowNum = rr.isEmpty() ? rowNum + 1 : rr.toInt();
                    colNum = 0;
                    Row& row = rows[rowNum];
                    row.attrs = r.attributes();
                    row.known = true;
                } else if (depthInData == 2 && local == u"c") {
                    const QString ref = attr(r.attributes(), u"r");
                    const int c = columnOfRef(ref);
                    colNum = c > 0 ? c : colNum + 1;
                    cellStart = before;
                    cellStyle = attr(r.attributes(), u"s");
                }
            }
        } else if (r.isEndElement()) {
            const QStringView local = localOf(r.qualifiedName());
            if (dataStart < 0 && local == u"dimension") {
                dimEnd = after;
            } else if (dataStart >= 0 && dataEnd < 0) {
                if (depthInData == 0 && local == u"sheetData") {
                    dataInnerEnd = before;
                    dataEnd = after;
                    if (dataInnerEnd < dataInnerStart) dataInnerEnd = dataInnerStart;  // <sheetData/>
                } else {
                    if (depthInData == 2 && local == u"c" && cellStart >= 0) {
                        rows[rowNum].cells[colNum] = Cell{s.mid(cellStart, after - cellStart), cellStyle};
                        cellStart = -1;
                    }
                    --depthInData;
                }
            }
        }
    }
    if (r.hasError() || dataStart < 0 || dataEnd < 0) {
        m_error = QStringLiteral("工作表 %1 无法读取!!!").arg(part);
        return false;
    }
    const bool selfClosed = dataInnerStart == dataEnd;

    // Merge the new values in, keeping each replaced cell's style.
    QSet<int> changedRows;
    for (auto rit = cells.constBegin(); rit != cells.constEnd(); ++rit) {
        Row& row = rows[rit.key()];
        changedRows.insert(rit.key());
        for (auto cit = rit.value().constBegin(); cit != rit.value().constEnd(); ++cit) {
            const QString style = row.cells.contains(cit.key()) ? row.cells[cit.key()].style : QString();
            const QString ref = cellRef(rit.key(), cit.key());
            const Value& v = cit.value();
            QString x = QStringLiteral("<%1c r=\"%2\"").arg(prefix, ref);
            if (!style.isEmpty()) x += QStringLiteral(" s=\"%1\"").arg(escapeXml(style));
            if (v.isNull()) {
                x += QStringLiteral("/>");
            } else if (v.isNumber()) {
                // The decimal's own digits: no binary rounding on the way into the file.
                const QString digits = v.type() == Value::Type::Dec ? v.toDecimal().toString() : v.toString();
                x += QStringLiteral("><%1v>%2</%1v></%1c>").arg(prefix, digits);
            } else {
                x +=
                    QStringLiteral(" t=\"inlineStr\"><%1is><%1t xml:space=\"preserve\">%2</%1t></%1is></%1c>")
                        .arg(prefix, escapeXml(v.toString()));
            }
            row.cells[cit.key()] = Cell{x, style};
        }
    }
    QString inner;
    int maxRow = 0, maxCol = 0;
    for (auto rit = rows.constBegin(); rit != rows.constEnd(); ++rit) {
        const Row& row = rit.value();
        inner += QStringLiteral("<%1row r=\"%2\"").arg(prefix).arg(rit.key());
        for (const QXmlStreamAttribute& a : row.attrs) {
            const QStringView local = localOf(a.qualifiedName());
            if (local == u"r") continue;
            if (local == u"spans" && changedRows.contains(rit.key()))
                continue;  // a hint that may no longer hold
            inner += QStringLiteral(" %1=\"%2\"")
                         .arg(a.qualifiedName().toString(), escapeXml(a.value().toString()));
        }
        if (row.cells.isEmpty()) {
            inner += QStringLiteral("/>");
        } else {
            inner += u'>';
            for (const Cell& c : row.cells) inner += c.raw;
            inner += QStringLiteral("</%1row>").arg(prefix);
            maxCol = std::max(maxCol, row.cells.lastKey());
        }
        maxRow = std::max(maxRow, rit.key());
    }

    QString out;
    if (dimStart >= 0 && dimEnd > dimStart && maxRow > 0 && maxCol > 0) {
        out = s.left(dimStart);
        out += QStringLiteral("<%1 ref=\"A1:%2\"/>").arg(dimQName, cellRef(maxRow, maxCol));
        out += s.mid(dimEnd, dataStart - dimEnd);
    } else {
        out = s.left(dataStart);
    }
    if (selfClosed) {
        out += QStringLiteral("<%1>%2</%1>").arg(dataQName, inner);
    } else {
        out += s.mid(dataStart, dataInnerStart - dataStart);
        out += inner;
        out += s.mid(dataInnerEnd, dataEnd - dataInnerEnd);
    }
    out += s.mid(dataEnd);
    xml = out.toUtf8();
    return true;
}

bool XlsxTemplate::save(const QString& path) {
    QList<std::pair<QString, QByteArray>> out;
    const bool changed = !m_cells.isEmpty();
    for (auto [name, data] : m_parts) {
        if (changed) {
            // The calculation chain names formula cells; a cell set here may have been one, so the
            // chain goes (the workbook rebuilds it) and formulas recalculate on opening.
            if (name == u"xl/calcChain.xml") continue;
            if (name == u"[Content_Types].xml") {
                QString t = QString::fromUtf8(data);
                t.remove(QRegularExpression(QStringLiteral("<Override[^>]*calcChain\\.xml[^>]*/>")));
                data = t.toUtf8();
            } else if (name.endsWith(QStringLiteral("workbook.xml.rels"))) {
                QString t = QString::fromUtf8(data);
                t.remove(QRegularExpression(QStringLiteral("<Relationship[^>]*calcChain\\.xml[^>]*/>")));
                data = t.toUtf8();
            } else if (name == u"xl/workbook.xml") {
                QString t = QString::fromUtf8(data);
                static const QRegularExpression calc(QStringLiteral("<calcPr\\b([^>]*?)(/?)>"));
                const auto m = calc.match(t);
                if (m.hasMatch()) {
                    QString attrs = m.captured(1);
                    attrs.remove(QRegularExpression(QStringLiteral("\\s+fullCalcOnLoad=\"[^\"]*\"")));
                    t.replace(m.capturedStart(), m.capturedLength(),
                              QStringLiteral("<calcPr%1 fullCalcOnLoad=\"1\"%2>").arg(attrs, m.captured(2)));
                } else {
                    qsizetype at = -1;
                    for (const char* next :
                         {"<oleSize", "<customWorkbookViews", "<pivotCaches", "<smartTagPr", "<smartTagTypes",
                          "<webPublishing", "<fileRecoveryPr", "<webPublishObjects", "<extLst",
                          "</workbook>"}) {
                        at = t.indexOf(QLatin1String(next));
                        if (at >= 0) break;
                    }
                    if (at >= 0) t.insert(at, QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>"));
                }
                data = t.toUtf8();
            }
            if (auto it = m_cells.constFind(name); it != m_cells.constEnd() && !it.value().isEmpty()) {
                if (!rewriteSheet(name, it.value(), data)) return false;
            }
        }
        out.append({name, data});
    }
    return writeZip(path, out, &m_error);
}

// --- Reader ---------------------------------------------------------------------------------------

bool XlsxReader::open(const QString& path) {
    m_sheets.clear();
    QList<std::pair<QString, QByteArray>> parts;
    if (!readZip(path, parts, &m_error)) return false;
    QStringList shared;
    if (const QByteArray* ss = partData(parts, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader r(*ss);
        QString current;
        bool inSi = false, inPhonetic = false;
        while (!r.atEnd()) {
            r.readNext();
            const QStringView local = localOf(r.qualifiedName());
            if (r.isStartElement()) {
                if (local == u"si") {
                    inSi = true;
                    current.clear();
                } else if (local == u"rPh") {
                    inPhonetic = true;
                } else if (local == u"t" && inSi && !inPhonetic) {
                    current += r.readElementText();
                }
            } else if (r.isEndElement()) {
                if (local == u"si") {
                    shared << current;
                    inSi = false;
                } else if (local == u"rPh") {
                    inPhonetic = false;
                }
            }
        }
    }
    m_numbers.clear();
    for (const auto& [name, partPath] : workbookSheets(parts)) {
        QMap<int, QMap<int, QString>> cells;
        QSet<std::pair<int, int>> numbers;
        if (const QByteArray* xml = partData(parts, partPath)) {
            QXmlStreamReader r(*xml);
            int row = 0, col = 0;
            QString type, value;
            bool inCell = false, inInline = false;
            while (!r.atEnd()) {
                r.readNext();
                const QStringView local = localOf(r.qualifiedName());
                if (r.isStartElement()) {
                    if (local == u"row") {
                        const QString rr = attr(r.attributes(), u"r");
                        row = rr.isEmpty() ? row + 1 : rr.toInt();
                        col = 0;
                    } else if (local == u"c") {
                        const int c = columnOfRef(attr(r.attributes(), u"r"));
                        col = c > 0 ? c : col + 1;
                        type = attr(r.attributes(), u"t");
                        value.clear();
                        inCell = true;
                    } else if (local == u"is") {
                        inInline = true;
                    } else if (local == u"v" && inCell) {
                        value = r.readElementText();
                    } else if (local == u"t" && inInline) {
                        value += r.readElementText();
                    }
                } else if (r.isEndElement()) {
                    if (local == u"is") {
                        inInline = false;
                    } else if (local == u"c") {
                        QString text = value;
                        if (type == u"s")
                            text = shared.value(value.toInt());
                        else if (type == u"b")
                            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                        if (!text.isEmpty()) cells[row][col] = text;
                        if (!value.isEmpty() && (type.isEmpty() || type == u"n")) numbers.insert({row, col});
                        inCell = false;
                    }
                }
            }
        }
        m_sheets.append({name, cells});
        m_numbers.append(numbers);
    }
    if (m_sheets.isEmpty()) {
        m_error = QStringLiteral("文件 %1 不是有效的工作簿!!!").arg(path);
        return false;
    }
    return true;
}

QStringList XlsxReader::sheetNames() const {
    QStringList out;
    for (const auto& s : m_sheets) out << s.first;
    return out;
}

QMap<int, QMap<int, QString>> XlsxReader::cells(const QString& sheet) const {
    for (const auto& s : m_sheets)
        if (sheet.isEmpty() || s.first == sheet) return s.second;
    return {};
}

bool XlsxReader::isNumber(const QString& sheet, int row, int column) const {
    for (qsizetype i = 0; i < m_sheets.size(); ++i)
        if (sheet.isEmpty() || m_sheets[i].first == sheet) return m_numbers.value(i).contains({row, column});
    return false;
}

QString XlsxReader::cell(const QString& sheet, int row, int column) const {
    return cells(sheet).value(row).value(column);
}

QString XlsxReader::cell(const QString& sheet, const QString& ref) const {
    int row = 0, column = 0;
    return parseCellRef(ref, row, column) ? cell(sheet, row, column) : QString();
}

}  // namespace pelmo
