/*
 * Checks the two ways a data view gets into an .xlsx workbook: a fresh export through saveAs, and
 * a fill of an existing workbook through saveAsTemplate. Results are read back through XlsxReader
 * for the text of cells and through zipPart for the raw XML, because styles, merged cells and the
 * calculation chain do not show in a cell's text. The workbook to fill is packed by writeTemplate
 * from a table of part names and contents. The fill test goes on to use its own output as the next
 * template, so its steps must keep their order. The last test converts cell references and needs
 * no database.
 */
#include "fixture.h"

#include "runtime/dataview/xlsx.h"

#include <QFile>
#include <minizip/unzip.h>
#include <minizip/zip.h>

using namespace pelmo;
using namespace pelmo::test;

namespace {

// A workbook as a spreadsheet program writes it: two sheets, shared strings, styles, a formula on the
// first sheet with its calculation chain, styled empty cells where the data goes on the second.
const std::pair<const char*, const char*> kTemplate[] = {
    {"[Content_Types].xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)"},
    {"_rels/.rels",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
    {"xl/workbook.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="封面" sheetId="1" r:id="rId1"/><sheet name="数据" sheetId="2" r:id="rId2"/></sheets><calcPr calcId="191029"/></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)"},
    {"xl/styles.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="11"/><name val="宋体"/></font><font><b/><sz val="11"/><name val="宋体"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs></styleSheet>)"},
    {"xl/sharedStrings.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4"><si><t>考勤月报表</t></si><si><t>编号</t></si><si><r><t>姓</t></r><r><t>名</t></r></si><si><t>备注</t></si></sst>)"},
    {"xl/worksheets/sheet1.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:B2"/><sheetData><row r="1"><c r="A1" s="1" t="s"><v>0</v></c></row><row r="2"><c r="B2"><f>SUM(数据!I2:I10)</f><v>0</v></c></row></sheetData></worksheet>)"},
    {"xl/worksheets/sheet2.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:D10"/><cols><col min="1" max="2" width="12" customWidth="1"/></cols><sheetData><row r="1" spans="1:2"><c r="A1" s="1" t="s"><v>1</v></c><c r="B1" s="1" t="s"><v>2</v></c></row><row r="2" spans="1:2"><c r="A2" s="1"/><c r="B2" s="1"/></row><row r="10"><c r="D10" t="s"><v>3</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)"},
    {"xl/calcChain.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B2" i="1"/></calcChain>)"},
};

// Packs the parts in table order. After a first failure the && chain skips the remaining parts,
// yet the archive is still closed, and the result is true only if everything succeeded.
bool writeTemplate(const QString& path) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const auto& [name, text] : kTemplate) {
        zip_fileinfo zi{};
        // minizip wants open, write and close in this order for each entry. strlen gives the
        // length in UTF-8 bytes, which is the size the zip needs, not the number of characters.
        // The final 0 leaves out the zip64 fields, which only entries of 4 GB and more require.
        ok = ok &&
             zipOpenNewFileInZip64(zf, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) ==
                 ZIP_OK &&
             zipWriteInFileInZip(zf, text, unsigned(strlen(text))) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose stands first so that it runs even when ok is false; the other way round, a failed
    // part would leave the file open. It also writes the central directory, without which the zip
    // cannot be read.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// One part of a zip, "" when it is missing.
QString zipPart(const QString& path, const char* name) {
    unzFile zf = unzOpen64(QFile::encodeName(path).constData());
    // An archive that does not open gives the same empty string as a missing part.
    if (!zf) return QString();
    QByteArray data;
    // The 1 asks minizip for a case-sensitive match of the part name.
    if (unzLocateFile(zf, name, 1) == UNZ_OK && unzOpenCurrentFile(zf) == UNZ_OK) {
        char buf[4096];
        // Bytes read in one go: positive while there is data, 0 at the end of the part, negative
        // on an error. The loop stops on both of the latter.
        int n;
        while ((n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0) data.append(buf, n);
        unzCloseCurrentFile(zf);
    }
    unzClose(zf);
    // Decoded only once all bytes are together, since a Chinese character takes three bytes in
    // UTF-8 and may straddle two reads of 4096.
    return QString::fromUtf8(data);
}

}  // namespace

// With two heading rows the data starts in row 3, so the three rows retrieved land in rows 3 to 5.
TEST_F(DataViewTest, GridSavedAsXlsxReadsBackAsShown) {
    DataView* dv = makeView("d_dvw_staff");
    ASSERT_EQ(dv->retrieve(), 3);
    // A heading changed at run time must reach the export: it is expected below as the ninth entry
    // of the first heading row.
    dv->setText("t_xm", "项目提成");
    const QString path = db->dir() + "/staff.xlsx";
    ASSERT_EQ(dv->saveAs(path, DataStore::SaveAsType::Excel), 1) << dv->lastError().toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.open(path)) << book.error().toStdString();
    EXPECT_EQ(book.sheetNames(), QStringList{"d_dvw_staff"});
    // Two heading rows: the group caption over its columns, the other headings in the first row.
    const QStringList top{"编号",     "人员", "",     "技能属性", "折扣",
                          "入职日期", "职位", "在职", "项目提成", "备注"};
    const QStringList second{"", "姓名", "工牌号"};
    for (int c = 0; c < top.size(); ++c) EXPECT_EQ(book.cell("", 1, c + 1), top[c]) << c;
    for (int c = 0; c < second.size(); ++c) EXPECT_EQ(book.cell("", 2, c + 1), second[c]) << c;
    // The expected texts are what the view shows, such as the date with dots. Lists count from 0
    // and cells from 1, hence c + 1.
    const QStringList row1{"0001", "张三", "001", "技师", "打折", "2023.01.05", "技师", "1", "10.5", ""};
    for (int c = 0; c < row1.size(); ++c) EXPECT_EQ(book.cell("", 3, c + 1), row1[c]) << c;
    EXPECT_EQ(book.cell("", "E4"), "不打折");
    EXPECT_EQ(book.cell("", "G5"), "店长");
    const QString sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains(R"(<c r="I3" s=")")) << "the decimal is a number cell with its places";
    EXPECT_TRUE(sheet.contains("<v>10.5</v>"));
    EXPECT_TRUE(sheet.contains(R"(<mergeCell ref="B1:C1"/>)"));
}

TEST_F(DataViewTest, TemplateWorkbookIsFilledKeepingItsOtherCellsAndSheets) {
    const QString templ = db->dir() + "/kqdat.xlsx";
    ASSERT_TRUE(writeTemplate(templ));
    DataView* dv = makeView("d_dvw_staff");
    ASSERT_EQ(dv->retrieve(), 3);
    const QString out = db->dir() + "/202405考勤月报表.xlsx";
    // The fill starts at A2 without headings, so three rows of ten columns cover A2:J4 and the
    // template's own headings in row 1 stay.
    ASSERT_EQ(dv->saveAsTemplate(templ, out, "数据", "A2"), 1) << dv->lastError().toStdString();

    XlsxReader book;
    ASSERT_TRUE(book.open(out)) << book.error().toStdString();
    EXPECT_EQ(book.sheetNames(), (QStringList{"封面", "数据"}));
    EXPECT_EQ(book.cell("封面", "A1"), "考勤月报表");
    EXPECT_EQ(book.cell("数据", "A1"), "编号");
    // The shared string behind B1 consists of two formatted runs, which the reader has to join.
    EXPECT_EQ(book.cell("数据", "B1"), "姓名");
    EXPECT_EQ(book.cell("数据", "D10"), "备注") << "a cell below the data is kept";
    EXPECT_EQ(book.cell("数据", "A2"), "0001");
    EXPECT_EQ(book.cell("数据", "B3"), "李四");
    EXPECT_EQ(book.cell("数据", "D4"), "发型师");
    // Both decimal places are expected here, while the saveAs test reads the same value as 10.5
    // from a number cell.
    EXPECT_EQ(book.cell("数据", "I2"), "10.50");
    EXPECT_EQ(book.cell("数据", "E5"), "") << "nothing past the rows";

    const QString data = zipPart(out, "xl/worksheets/sheet2.xml");
    // The text is written inside the cell itself, and s="1" is the style of the template's empty
    // A2.
    EXPECT_TRUE(data.contains(R"(<c r="A2" s="1" t="inlineStr">)")) << "a filled cell keeps its style";
    // The range grows from A1:D10 to column J for the ten columns written, while row 10 stays
    // because D10 is kept.
    EXPECT_TRUE(data.contains(R"(<dimension ref="A1:J10"/>)")) << data.toStdString();
    EXPECT_TRUE(data.contains(R"(<cols><col min="1" max="2" width="12" customWidth="1"/></cols>)"));
    EXPECT_TRUE(zipPart(out, "xl/worksheets/sheet1.xml").contains("<f>SUM(数据!I2:I10)</f>"));
    EXPECT_TRUE(zipPart(out, "xl/styles.xml").contains("<b/>"));
    // The calculation chain goes and the formulas recalculate on opening.
    EXPECT_EQ(zipPart(out, "xl/calcChain.xml"), "");
    // The content type and the relationship have to go with the part, or the package would name a
    // part it does not hold.
    EXPECT_FALSE(zipPart(out, "[Content_Types].xml").contains("calcChain"));
    EXPECT_FALSE(zipPart(out, "xl/_rels/workbook.xml.rels").contains("calcChain"));
    // The formula's stored result is still the template's 0, so the workbook must ask for a full
    // calculation; the calcId already there is kept.
    EXPECT_TRUE(zipPart(out, "xl/workbook.xml").contains(R"(<calcPr calcId="191029" fullCalcOnLoad="1"/>)"));

    // The result is a template in its turn; a sheet that does not exist is refused.
    ASSERT_EQ(dv->saveAsTemplate(out, out, "封面", "A3", true), 1) << dv->lastError().toStdString();
    XlsxReader again;
    ASSERT_TRUE(again.open(out));
    // With the last argument true the headings are written first, so A3 holds a heading and not
    // the first key. That save read and wrote the same path.
    EXPECT_EQ(again.cell("封面", "A3"), "编号");
    EXPECT_EQ(again.cell("封面", "A1"), "考勤月报表");
    EXPECT_EQ(again.cell("数据", "A2"), "0001");
    // The refusal names the sheet asked for, so the user can tell which one is wrong.
    EXPECT_EQ(dv->saveAsTemplate(templ, out, "汇总", "A1"), -1);
    EXPECT_TRUE(dv->lastError().contains("汇总"));
}

// Column letters count in base 26 without a zero: AA is 1 * 26 + 1 = 27, and XFD is 24 * 676 + 6 *
// 26 + 4 = 16384, the last column of an .xlsx sheet.
TEST(XlsxCellRef, ReferencesAndPositions) {
    struct Case {
        const char* ref;
        int row, column;
    } cases[] = {{"A1", 1, 1}, {"Z9", 9, 26}, {"AA10", 10, 27}, {"$B$3", 3, 2}, {"XFD1", 1, 16384}};
    for (const Case& c : cases) {
        int r = 0, col = 0;
        ASSERT_TRUE(parseCellRef(c.ref, r, col)) << c.ref;
        EXPECT_EQ(r, c.row) << c.ref;
        EXPECT_EQ(col, c.column) << c.ref;
        // The way back writes plain references, so the $ signs are taken off before comparing.
        EXPECT_EQ(cellRef(c.row, c.column), QString(c.ref).remove(u'$'));
    }
    int r = 0, col = 0;
    // Refused are an empty text, a row before the column, row 0, column 16385 and a sign.
    for (const char* bad : {"", "1A", "A0", "XFE1", "A-1"}) EXPECT_FALSE(parseCellRef(bad, r, col)) << bad;
}
