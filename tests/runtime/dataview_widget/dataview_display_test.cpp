/*
 * Imports three rows into a data store and checks the text a display helper gives for each field's
 * edit style, format and purpose. The helper holds a pointer to the store, so the store is filled
 * first and outlives it. A second test covers the static comparison of values, which needs no
 * store.
 */
#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview_display.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// A list entry is the shown text followed by the stored value: a zkl of 1 reads 打折.
const char* kView = R"Y(
name: d_display
columns:
  - {name: zkl, type: decimal(2), edit: {list: [[打折, 1], [不打折, 0]]}}
  - {name: zfdm, type: char(10), edit: {list: [[按项目设置, "01"], [按员工提成率, "02"], [" ", "03"], [一, "1"]]}}
  - {name: zt, type: char(4), edit: {checkbox: ["Y", "N"]}}
  - {name: rq, type: char(8), edit: {mask: "yyyy.mm.dd"}}
  - {name: rq2, type: char(8), format: "yyyy-mm-dd", edit: {mask: "yyyy.mm.dd"}}
  - {name: je, type: decimal(2), format: "#,##0.00"}
  - {name: mm, type: char(6), edit: {password: true}}
computed:
  - {name: dbl, expr: "je * 2", type: decimal(2), format: "0.0"}
)Y";

}  // namespace

TEST(FieldDisplay, ValuesReadAsTheirEditStyleShowsThem) {
    QString err;
    auto def = parseViewDef(QString::fromUtf8(kView), QStringLiteral("d_display"), &err);
    ASSERT_TRUE(def) << err.toStdString();
    DataStore ds;
    ds.setDefinition(def);
    // Tab-separated fields follow the column order, and the computed dbl has none. Row 3 sets just
    // zfdm to 03 and rq to 2024.
    ASSERT_EQ(ds.importString(QStringLiteral("1\t01\tY\t20240105\t20240105\t1234.5\tabc\n"
                                             "0\t1\tN\t\t\t0\t\n"
                                             "\t03\t\t2024\t\t\t\n")),
              3);
    FieldDisplay d(&ds);
    using P = FieldDisplay::Purpose;
    // The purpose matters for two styles: a ticked checkbox is blank on screen, √ in print and Y
    // in an export, while a password is starred on screen but exported in clear. For rq2 the
    // format wins over the mask, giving dashes, and a partial date such as 2024 gets no trailing
    // dot.
    struct Case {
        long row;
        const char* field;
        P purpose;
        const char* text;
    } cases[] = {
        {1, "zkl", P::Screen, "打折"},    {2, "zkl", P::Screen, "不打折"},
        {3, "zkl", P::Screen, ""},        {1, "zfdm", P::Screen, "按项目设置"},
        {2, "zfdm", P::Screen, "一"},  // "1" is not "01"
        {3, "zfdm", P::Screen, " "},      {1, "zt", P::Screen, ""},
        {1, "zt", P::Print, "√"},         {2, "zt", P::Print, ""},
        {1, "zt", P::Export, "Y"},        {1, "rq", P::Screen, "2024.01.05"},
        {3, "rq", P::Screen, "2024"},     {1, "rq2", P::Screen, "2024-01-05"},
        {1, "je", P::Screen, "1,234.50"}, {1, "mm", P::Screen, "***"},
        {1, "mm", P::Export, "abc"},      {1, "dbl", P::Screen, "2469.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.text(c.row, c.field, c.purpose).toStdString(), std::string(c.text))
            << c.row << " " << c.field;
    EXPECT_EQ(d.editText(1, "rq"), "2024.01.05");
    EXPECT_EQ(d.editText(1, "zkl"), "打折");
    // Edit text drops the thousands separator but keeps both decimals.
    EXPECT_EQ(d.editText(1, "je"), "1234.50");
    EXPECT_EQ(d.alignment("je") & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The list style decides here: zkl is a decimal, yet aligns left.
    EXPECT_EQ(d.alignment("zkl") & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// A number and a text compare by numeric value, two texts as text apart from trailing blanks. Null
// equals null but not an empty text, and a text that is no number does not count as 0.
TEST(FieldDisplay, SameValue) {
    EXPECT_TRUE(FieldDisplay::sameValue(Value(1), Value(*Decimal::parse("1.00"))));
    EXPECT_TRUE(FieldDisplay::sameValue(Value("1.00"), Value(1)));
    EXPECT_FALSE(FieldDisplay::sameValue(Value("01"), Value("1")));
    EXPECT_TRUE(FieldDisplay::sameValue(Value("01 "), Value("01")));
    EXPECT_FALSE(FieldDisplay::sameValue(Value(), Value("")));
    EXPECT_TRUE(FieldDisplay::sameValue(Value(), Value()));
    EXPECT_FALSE(FieldDisplay::sameValue(Value("x"), Value(0)));
}
