/*
 * Fills a data store with three rows, saves it as a workbook, then writes the same headings and
 * values by a direct call to the writer. Both files are read back and must agree in sheet name and
 * in cells. Single cells are then checked against literal text, so an error common to both paths
 * shows as well.
 */
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/xlsx.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

const char* kView = R"Y(
name: d_xlsx_item
select: SELECT bm, sl, je FROM t_x
columns:
  - {name: bm, type: char(10), key: true, heading: 编码}
  - {name: sl, type: long, heading: 数量}
  - {name: je, type: decimal(2), heading: 金额}
)Y";

}  // namespace

// The data store's save-as and the widget's export share this writer: what one writes, the other writes
// alike. Figures a spreadsheet cannot hold exactly stay exact as text.
TEST(XlsxWriterTest, TheDataStoreWritesThroughTheOneWriter) {
    QTemporaryDir dir;
    QString err;
    auto def = parseViewDef(QString::fromUtf8(kView), QStringLiteral("d_xlsx_item"), &err);
    ASSERT_TRUE(def) << err.toStdString();
    DataStore ds;
    ds.setDefinition(def);
    // The second row's integer lies above 2^53 (9007199254740992), so a double would round it, and
    // its decimal has 17 significant digits.
    const struct {
        const char* bm;
        long long sl;
        const char* je;
    } rows[] = {
        {"A", 42, "3.5"}, {"长编码", 1234567890123456789LL, "12345678901234567.89"}, {"C", -7, "-0.05"}};
    for (const auto& r : rows) {
        // Row 0 appends: "A", inserted first, is read back from sheet row 2, just under the
        // headings.
        const long n = ds.insertRow(0);
        ds.setItem(n, "bm", QString::fromUtf8(r.bm));
        ds.setItem(n, "sl", Value(r.sl));
        ds.setItem(n, "je", Value(Decimal::fromString(QString::fromLatin1(r.je))));
    }
    const QString fromStore = dir.filePath("store.xlsx");
    ASSERT_EQ(ds.saveAs(fromStore, DataStore::SaveAsType::Excel), 1);

    // These headings must equal those of the view definition, since the whole sheets are compared.
    QList<Values> sheet{{QStringLiteral("编码"), QStringLiteral("数量"), QStringLiteral("金额")}};
    // Store rows count from 1 and the headings take sheet row 1, so store row 2 is read below as
    // B3 and C3.
    for (long r = 1; r <= ds.rowCount(); ++r)
        sheet << Values{ds.getItem(r, "bm"), ds.getItem(r, "sl"), ds.getItem(r, "je")};
    const QString direct = dir.filePath("direct.xlsx");
    ASSERT_TRUE(XlsxWriter::write(direct, xlsxSheetName(ds.dataObject()), sheet, 1, {}, &err))
        << err.toStdString();

    XlsxReader a, b;
    ASSERT_TRUE(a.open(fromStore)) << a.error().toStdString();
    ASSERT_TRUE(b.open(direct)) << b.error().toStdString();
    EXPECT_EQ(a.sheetNames(), QStringList{"d_xlsx_item"});
    EXPECT_EQ(a.sheetNames(), b.sheetNames());
    EXPECT_EQ(a.cells(""), b.cells(""));
    EXPECT_EQ(a.cell("", "A1"), "编码");
    EXPECT_EQ(a.cell("", "B2"), "42");
    EXPECT_EQ(a.cell("", "C2"), "3.5");
    EXPECT_EQ(a.cell("", "B3"), "1234567890123456789");
    EXPECT_EQ(a.cell("", "C3"), "12345678901234567.89");
    EXPECT_EQ(a.cell("", "C4"), "-0.05");
    EXPECT_EQ(xlsxSheetName(QString()), "Sheet1");
}
