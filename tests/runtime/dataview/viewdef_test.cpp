/*
 * Checks how view definitions written in YAML become ViewDef objects and how ViewRegistry finds,
 * reads and keeps them. The parser tests feed texts to parseViewDef and compare either the
 * resulting fields or an error of the form file, line, reason. The registry tests write small
 * folders to pin down when a folder is listed, when a file is read and when the schema's sizes are
 * applied. Tests that use ViewRegistry::instance() share one registry within the process, so what
 * one leaves there is present for the next.
 */
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/expression.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Returns null after a failed parse, because EXPECT does not stop the test; callers have to assert
// the result before using it. The default source is not a .yaml path, so the view's name need not
// match it.
std::shared_ptr<const ViewDef> parseOk(const QString& yaml, const QString& source = QStringLiteral("test")) {
    QString err;
    auto def = parseViewDef(yaml, source, &err);
    EXPECT_TRUE(def) << err.toStdString();
    return def;
}

// The marker inside the SQL comment has no declared argument. If the parser took it for a real
// one, the whole view would be refused, as an undeclared :p_a is in the error cases below.
const char* kItemView = R"Y(
name: d_item
title: 项目
select: |
  SELECT ctbm, cpbh, zwmc, xsdj, zkl, zwjb, bz, czrq
  FROM cy_cpzl WHERE ctbm = :p_ctbm AND cpbh IN :p_codes  -- ':p_not_an_arg' in a comment
args:
  - p_ctbm char(10)
  - {name: p_codes, type: char(10), list: true}
columns:
  - {name: ctbm, type: char(10), key: true, heading: 场所, initial: "01"}
  - {name: cpbh, type: char(10), key: true, heading: 编码, edit: {mask: "#####"}}
  - zwmc char(40) 名称
  - {name: xsdj, type: "decimal(12,2)", heading: 标准价, object: t_bzj, format: "#,##0.00", initial: 1.005}
  - {name: zkl, type: decimal(2), heading: 折扣, edit: {list: [[打折, 1], [不打折, 0], [打折, "1.00"]]}}
  - {name: zwjb, type: char(10), heading: 职位, edit: {view: d_xt_zwmc, display: mc, data: bm}}
  - {name: bz, type: char(60), heading: 备注, update: false, edit: {style: edit, list: [在职, 离职]}}
  - {name: czrq, type: char(10), db: ~, visible: false}
update: {table: cy_cpzl}
sort: ctbm A, cpbh D
layout:
  grid:
    columns: [cpbh, zwmc, xsdj, zkl, zwjb, bz]
    groups:
      - {caption: 价格, object: t_jg, columns: [xsdj, zkl]}
)Y";

}  // namespace

TEST(ViewDef, ParsesTheCompactForms) {
    auto def = parseOk(QString::fromUtf8(kItemView));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, "d_item");
    ASSERT_EQ(def->args.size(), 2);
    EXPECT_EQ(def->args[0].name, "p_ctbm");
    EXPECT_FALSE(def->args[0].list);
    EXPECT_TRUE(def->args[1].list);
    ASSERT_EQ(def->columns.size(), 8);

    // Lookup ignores case: the column is declared as zwmc.
    const ViewColumn* zwmc = def->column("ZWMC");
    ASSERT_TRUE(zwmc);
    // A declared char(40) is held as Varchar with length 40, so code that tests the kind must not
    // expect a separate one for char.
    EXPECT_EQ(zwmc->type.kind, ColumnType::Varchar);
    EXPECT_EQ(zwmc->type.length, 40);
    EXPECT_EQ(zwmc->heading, "名称");
    EXPECT_TRUE(zwmc->updatable);
    EXPECT_FALSE(zwmc->key);

    const ViewColumn* xsdj = def->column("xsdj");
    EXPECT_EQ(xsdj->type.precision, 12);
    EXPECT_EQ(xsdj->type.scale, 2);
    // As a binary double 1.005 lies slightly below the half and would round to 1.00, so this also
    // shows that the initial value is handled as a decimal.
    EXPECT_EQ(xsdj->initial.toString(), "1.01");  // rounded half away from zero to the scale
    EXPECT_EQ(def->layout.grid.headingObject.value("xsdj"), "t_bzj");
    EXPECT_EQ(def->text("t_bzj"), "标准价");
    // A heading without an object of its own is found under the column name plus "_t"; xsdj names
    // t_bzj and is found under that instead.
    EXPECT_EQ(def->text("cpbh_t"), "编码");
    EXPECT_EQ(def->text("t_jg"), "价格");

    const ViewColumn* zkl = def->column("zkl");
    // A list without a style makes a drop-down list. The column bz below states style edit, so it
    // stays a plain edit and merely keeps its two values.
    EXPECT_EQ(zkl->edit.kind, EditStyle::DropDownList);
    // The label 打折 appears twice with different stored values, 1 and "1.00". Both entries stay,
    // since each stored value needs its own display.
    ASSERT_EQ(zkl->edit.values.size(), 3);
    EXPECT_EQ(zkl->edit.values[1].display, "不打折");
    // The quoted value keeps its text with both zeros, while the unquoted 1 compares equal to a
    // number.
    EXPECT_EQ(zkl->edit.values[2].stored.toString(), "1.00");
    EXPECT_TRUE(zkl->edit.values[0].stored == Value(1));

    const ViewColumn* zwjb = def->column("zwjb");
    EXPECT_EQ(zwjb->edit.kind, EditStyle::DropDownView);
    EXPECT_EQ(zwjb->edit.childView, "d_xt_zwmc");
    EXPECT_EQ(zwjb->edit.displayColumn, "mc");
    EXPECT_EQ(zwjb->edit.dataColumn, "bm");

    const ViewColumn* bz = def->column("bz");
    EXPECT_EQ(bz->edit.kind, EditStyle::Edit);
    EXPECT_EQ(bz->edit.values.size(), 2);
    EXPECT_FALSE(bz->updatable);

    // A mask alone is enough to select the mask style.
    EXPECT_EQ(def->column("cpbh")->edit.kind, EditStyle::Mask);
    EXPECT_EQ(def->column("cpbh")->edit.mask, "#####");
    EXPECT_TRUE(def->column("ctbm")->key);
    EXPECT_TRUE(def->column("cpbh")->key);
    // Quoted in the YAML, so the leading zero survives.
    EXPECT_EQ(def->column("ctbm")->initial.toString(), "01");
    // A db of ~ is a YAML null and leaves the column without a database name. Such a column cannot
    // be written, so it is not updatable even though the view does not say so.
    EXPECT_TRUE(def->column("czrq")->dbName.isEmpty());
    EXPECT_FALSE(def->column("czrq")->updatable);
    EXPECT_FALSE(def->column("czrq")->visible);
    EXPECT_EQ(def->updateTable, "cy_cpzl");
    EXPECT_EQ(def->layout.kind, ViewLayout::Grid);
    // The group caption takes one header row and the column headings below it the other.
    EXPECT_EQ(def->layout.grid.headerRows, 2);
    ASSERT_EQ(def->layout.grid.groups.size(), 1);
    EXPECT_EQ(def->layout.grid.groups[0].columns, QStringList({"xsdj", "zkl"}));
}

TEST(ViewDef, FormAndReportLayouts) {
    auto form = parseOk(QString::fromUtf8(R"Y(
name: d_form
select: SELECT lbbm, cpbh, zwmc FROM cy_cpzl
columns: [lbbm char(10), cpbh char(10), zwmc char(40)]
layout:
  form:
    rows:
      - [{field: lbbm, label: "类别:"}, {field: cpbh, label: "消费编码:", object: t_bh}]
      - [{field: zwmc, label: "中文名称:", span: 3}]
      - [{label: 备注}, cpbh]
    tab: [lbbm, cpbh, zwmc]
)Y"));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->layout.kind, ViewLayout::Form);
    const auto& rows = form->layout.form.rows;
    ASSERT_EQ(rows.size(), 3);
    // Each entry with both a field and a label becomes two cells, label first, so two entries give
    // four cells and the second label sits at index 2.
    ASSERT_EQ(rows[0].size(), 4);
    EXPECT_EQ(rows[0][0].kind, FormCell::Label);
    // The label takes the field's name plus "_t" unless the entry names an object, as the next one
    // does with t_bh.
    EXPECT_EQ(rows[0][0].name, "lbbm_t");
    EXPECT_EQ(rows[0][2].name, "t_bh");
    EXPECT_EQ(rows[0][3].kind, FormCell::Field);
    // The span goes to the field cell at index 1, not to the label before it.
    EXPECT_EQ(rows[1][1].span, 3);
    EXPECT_EQ(form->text("t_bh"), "消费编码:");
    EXPECT_EQ(form->layout.form.tabOrder, QStringList({"lbbm", "cpbh", "zwmc"}));

    auto report = parseOk(QString::fromUtf8(R"Y(
name: r_pay
select: SELECT bmbh, ygbh, ygxm FROM rs_ygzl
columns: [bmbh char(10), ygbh char(10), ygxm char(20)]
layout:
  report:
    widths: [10, 20]
    header: [{text: 工资表, object: t_title, span: 2}]
    detail:
      - ygbh
      - ygxm
      - {nested: r_pay_lines, row: 1, span: 2}
)Y"));
    ASSERT_TRUE(report);
    const ReportLayout& r = report->layout.report;
    ASSERT_EQ(r.detail.items.size(), 3);
    EXPECT_EQ(r.detail.items[1].column, 1);  // the next free cell of its line
    EXPECT_EQ(r.detail.items[2].kind, ReportItem::Nested);
    EXPECT_EQ(r.detail.items[2].view, "r_pay_lines");
    EXPECT_EQ(r.detail.lines, 2);
    EXPECT_EQ(r.header.items[0].span, 2);
    EXPECT_EQ(report->text("t_title"), "工资表");
    EXPECT_EQ(r.columnWidths, QList<int>({10, 20}));
}

TEST(ViewDef, ErrorsNameFileLineAndReason) {
    struct Case {
        const char* yaml;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"name: d_x\nselect: SELECT a FROM t\ncolumns:\n  - {name: a, typ: char(1)}\n", 4,
         "unknown key 'typ'"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns:\n  - a char(1)\n  - b varchr(2)\n", 5,
         "unknown column type"},
        {"name: d_x\nselect: SELECT a FROM t WHERE a = :p_a\ncolumns: [a char(1)]\n", 2, ":p_a"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns: [a char(1)]\nupdate:\n  table: t\n  key: [b]\n", 6,
         "no column 'b'"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns: [a char(1)\n", 4, ""},  // YAML syntax
        {"name: d_x\nselect: SELECT a FROM t\ncolumns: [a char(1)]\nlayout:\n  grid:\n    columns: [a, b]\n",
         6, "no column or computed field 'b'"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns:\n  - {name: a, type: char(1), edit: {style: list}}\n",
         4, "needs its values"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns:\n  - a long\n  - {name: b, type: long, initial: x1}\n",
         5, "no number"},
        {"name: d_x\nselect: SELECT a FROM t\n", 1, "columns are missing"},
        {"name: d_x\nselect: SELECT a FROM t\ncolumns: [a char(1)]\nlayout:\n  report:\n    detail:\n"
         "      - {field: a, fold: true}\n",
         7, "fold belongs to a text with an object"},
    };
    for (const Case& c : cases) {
        QString err;
        auto def = parseViewDef(QString::fromUtf8(c.yaml), QStringLiteral("views/pelmo/d_x.yaml"), &err);
        EXPECT_FALSE(def) << c.yaml;
        EXPECT_TRUE(err.startsWith(QStringLiteral("views/pelmo/d_x.yaml:%1:").arg(c.line)))
            << "got: " << err.toStdString() << "\nfor:\n"
            << c.yaml;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
    }
}

TEST(ViewDef, FileNameMustMatchTheViewName) {
    QString err;
    EXPECT_FALSE(
        parseViewDef("name: d_a\nselect: SELECT a FROM t\ncolumns: [a char(1)]\n", "views/x/d_b.yaml", &err));
    // The message gives the file name that the declared view name calls for.
    EXPECT_TRUE(err.contains("d_a.yaml")) << err.toStdString();
    // Without a name the file gives it.
    auto def = parseViewDef("select: SELECT a FROM t\ncolumns: [a char(1)]\n", "views/x/d_b.yaml", &err);
    ASSERT_TRUE(def) << err.toStdString();
    EXPECT_EQ(def->name, "d_b");
}

TEST(ViewDef, MarkersSkipQuotesCommentsAndCasts) {
    // Holds a colon in each place that must not count: a cast, a string, a quoted identifier and
    // both kinds of comment. What remains is :p_a, :P_list and the question mark.
    const QString sql = QStringLiteral(
        "SELECT a::text, ':x', \"b:y\" FROM t /* :c */ WHERE a = :p_a AND b IN (:P_list) -- :d\n AND c = ?");
    const QList<SqlMarker> m = findSqlMarkers(sql);
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].name, "p_a");
    // Position and length cover the colon as well, so the marker can be cut out of the SQL as it
    // stands. The name comes without the colon and in lower case, as :P_list shows.
    EXPECT_EQ(sql.mid(m[0].pos, m[0].length), ":p_a");
    EXPECT_EQ(m[1].name, "p_list");
    EXPECT_TRUE(m[2].name.isEmpty());
    EXPECT_EQ(sql.mid(m[2].pos, 1), "?");

    // The FROM inside the parentheses belongs to the subselect and is passed over, and the alias j
    // is not part of the result.
    EXPECT_EQ(sqlFromTable("SELECT a, (SELECT max(x) FROM other) FROM kq_jl2024 j WHERE 1 = 1"), "kq_jl2024");
    EXPECT_EQ(sqlFromTable("select a from  Cy_Fwyk"), "cy_fwyk");
    EXPECT_EQ(sqlFromTable("select 1"), "");
}

TEST(ViewRegistry, LoadsAFolderAndReportsBadFilesWhenAskedFor) {
    QTemporaryDir dir;
    // The file closes when the lambda ends, so its text is fully on disk before the registry reads
    // it.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("d_one.yaml", "select: SELECT a FROM t\ncolumns: [a char(1)]\n");
    write("d_two.yaml", "select: SELECT a, b FROM t\ncolumns: [a char(1), b long]\n");
    write("d_bad.yaml", "select: SELECT a FROM t\ncolumns:\n  - a chr(1)\n");
    write("notes.txt", "not a view");
    QStringList errors;
    auto& reg = ViewRegistry::instance();
    const int known = reg.parseAll();  // the views an earlier test of this process registered
    // Counts files, not good views: d_bad is included and reports no error yet because nothing has
    // been parsed. The text file is ignored.
    EXPECT_EQ(reg.loadFolder(dir.path(), &errors), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_TRUE(reg.names().contains("d_bad"));
    ASSERT_TRUE(reg.find("D_TWO"));
    EXPECT_EQ(reg.find("d_two")->columns.size(), 2);
    // The broken file says so, with its line, each time it is asked for.
    for (int ask = 0; ask < 2; ++ask) {
        QString why;
        EXPECT_FALSE(reg.find("d_bad", &why));
        EXPECT_TRUE(why.startsWith(dir.filePath("d_bad.yaml") + ":3:")) << why.toStdString();
    }
    // setDataObject looks views up in the shared registry, which is why this test works on the
    // instance and not on a registry of its own.
    DataStore ds;
    EXPECT_FALSE(ds.setDataObject("d_bad"));
    EXPECT_TRUE(ds.lastError().contains("d_bad.yaml:3:")) << ds.lastError().toStdString();
    EXPECT_FALSE(ds.setDataObject("d_none"));
    EXPECT_EQ(ds.lastError(), "数据视图 d_none 不存在");
    // The result counts the views that parse, so d_one and d_two add two to the earlier number,
    // while d_bad adds one error.
    EXPECT_EQ(reg.parseAll(&errors), known + 2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(dir.filePath("d_bad.yaml") + ":3:")) << errors[0].toStdString();

    // The same name from another folder is an error, not a silent replacement.
    QTemporaryDir other;
    QFile f(other.filePath("d_one.yaml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select: SELECT z FROM t\ncolumns: [z char(1)]\n");
    // Unlike in the lambda above, this file object lives on, so it has to be closed by hand before
    // the folder is loaded.
    f.close();
    errors.clear();
    // The refused duplicate is not counted, and the view from the first folder stays in force, as
    // its column a shows below.
    EXPECT_EQ(reg.loadFolder(other.path(), &errors), 0);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(reg.find("d_one")->columns[0].name, "a");
    // The shared registry outlives the temporary folder, so later tests would otherwise find names
    // whose files are gone.
    for (const char* v : {"d_one", "d_two", "d_bad"}) reg.remove(v);

    errors.clear();
    EXPECT_EQ(reg.loadFolder(dir.filePath("missing"), &errors), 0);
    EXPECT_EQ(errors.size(), 1);
}

// A folder given for later is listed at the registry's first ask of any kind, not before, and keeps its
// place before the folders registered after it.
TEST(ViewRegistry, AFolderGivenForLaterIsListedAtTheFirstAsk) {
    // The column name marks the file: whether a view has column a or z tells which folder it came
    // from.
    const auto write = [](const QString& path, const QByteArray& column) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("select: SELECT " + column + " FROM t\ncolumns: [" + column + " char(1)]\n");
    };
    const struct {
        const char* ask;
        std::function<void(ViewRegistry&)> run;
    } asks[] = {
        {"find", [](ViewRegistry& r) { r.find("d_none"); }},
        {"names", [](ViewRegistry& r) { r.names(); }},
        {"parseAll", [](ViewRegistry& r) { r.parseAll(); }},
        {"remove", [](ViewRegistry& r) { r.remove("d_none"); }},
        {"add",
         [](ViewRegistry& r) {
             auto def = std::make_shared<ViewDef>();
             def->name = "d_added";
             r.add(def);
         }},
        {"loadFolder", [](ViewRegistry& r) { r.loadFolder(QDir::tempPath() + "/pelmo-no-such-folder"); }},
    };
    for (const auto& a : asks) {
        QTemporaryDir dir;
        // Only the first ask sets off the listing, so each way of asking needs a fresh registry.
        ViewRegistry reg;
        reg.loadFolderWhenAsked(dir.path());
        write(dir.filePath("d_late.yaml"), "a");  // made after the folder was given: nothing listed yet
        a.run(reg);
        ASSERT_TRUE(QFile::remove(dir.filePath("d_late.yaml")));  // gone after the ask: listed at it
        // names() is an ask too and would list the folder by itself. With the file already
        // removed, the name can be known only if the ask under test did the listing.
        EXPECT_TRUE(reg.names().contains("d_late")) << a.ask;
    }

    QTemporaryDir first, second;
    write(first.filePath("d_one.yaml"), "a");
    write(second.filePath("d_one.yaml"), "z");
    write(second.filePath("d_two.yaml"), "b");
    ViewRegistry reg;
    reg.loadFolderWhenAsked(first.path());
    QStringList errors;
    // This call first lists the folder given for later, so d_one is already taken when the second
    // folder is read. Only d_two is new, hence 1.
    EXPECT_EQ(reg.loadFolder(second.path(), &errors), 1);
    EXPECT_EQ(errors.size(), 1);  // d_one is the earlier folder's
    ASSERT_TRUE(reg.find("d_one"));
    EXPECT_EQ(reg.find("d_one")->columns[0].name, "a");
    EXPECT_EQ(reg.names(), QStringList({"d_one", "d_two"}));
}

// A registered view is read when it is first asked for, not when its folder is registered.
TEST(ViewRegistry, ReadsAViewWhenFirstAskedFor) {
    QTemporaryDir dir;
    const QString path = dir.filePath("d_late.yaml");
    auto write = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("select: SELECT a FROM t\ncolumns: [a char(1)]\n");
    ViewRegistry reg;
    // Registers the name without reading the text. The file is rewritten right after, and the two
    // columns found below can only come from the new text.
    ASSERT_EQ(reg.loadFolder(dir.path()), 1);
    write("select: SELECT a, b FROM t\ncolumns: [a char(1), b char(2)]\n");
    ASSERT_TRUE(reg.find("d_late"));
    EXPECT_EQ(reg.find("d_late")->columns.size(), 2);
    // Once read it stays as read, until its folder is registered again.
    write("select: SELECT a FROM t\ncolumns: [a char(1)]\n");
    EXPECT_EQ(reg.find("d_late")->columns.size(), 2);
    // Loading the same folder again is no name conflict: it counts its view anew and drops what
    // had been read.
    ASSERT_EQ(reg.loadFolder(dir.path()), 1);
    EXPECT_EQ(reg.find("d_late")->columns.size(), 1);
    // A file gone before it was read is a view that cannot be read.
    ASSERT_EQ(reg.loadFolder(dir.path()), 1);
    ASSERT_TRUE(QFile::remove(path));
    QString why;
    EXPECT_FALSE(reg.find("d_late", &why));
    // No text was read, so the message carries the path without a line number.
    EXPECT_EQ(why, path + ": cannot be read");
}

// The schema is read for the first view that writes a table, once, and not for a view that writes none.
TEST(ViewRegistry, ReadsTheSchemaWhenAViewThatWritesATableIsFirstRead) {
    Schema schema;
    QStringList errors;
    ASSERT_TRUE(schema.load(QStringLiteral(PELMO_SOURCE_DIR "/schema"), &errors))
        << errors.join("\n").toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMO_SOURCE_DIR "/views/pelmo/d_mf_fwyxm.yaml"),
                            dir.filePath("d_mf_fwyxm.yaml")));
    QFile f(dir.filePath("d_read.yaml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select: SELECT a FROM t\ncolumns: [a char(1)]\n");
    f.close();
    int asked = 0;
    ViewRegistry reg;
    // The registry takes a function here instead of a schema, and the counter shows when and how
    // often it is called.
    reg.setSchema([&] {
        ++asked;
        return &schema;
    });
    ASSERT_EQ(reg.loadFolder(dir.path()), 2);
    ASSERT_TRUE(reg.find("d_read"));
    // d_read has no update table, so reading it must not cost a schema load.
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(reg.find("d_mf_fwyxm"));
    EXPECT_EQ(reg.find("d_mf_fwyxm")->column("lpcs")->type.precision, 12);
    EXPECT_EQ(asked, 1);
    // Loading again makes both views unread, and parseAll reads them afresh. The count stays at 1
    // because the registry keeps the schema it was given.
    reg.loadFolder(dir.path());
    EXPECT_EQ(reg.parseAll(), 2);
    EXPECT_EQ(asked, 1);
}

// Every example of the format's documentation parses, so the documentation stays true.
TEST(ViewDef, DocumentedExamplesParse) {
    QFile f(QStringLiteral(PELMO_SOURCE_DIR "/views/README.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(f.readAll());
    // The lazy match ends each block at its first closing fence; a greedy one would swallow
    // everything up to the last fence as a single example.
    static const QRegularExpression block(QStringLiteral("```yaml\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    int n = 0;
    for (auto it = block.globalMatch(doc); it.hasNext();) {
        const QString yaml = it.next().captured(1);
        QString err;
        EXPECT_TRUE(parseViewDef(yaml, QStringLiteral("README example %1").arg(++n), &err))
            << err.toStdString();
    }
    // Without a minimum the test would pass if the pattern matched nothing at all.
    EXPECT_GE(n, 3);
}

// Every view the deliverables ship parses.
TEST(ViewDef, ShippedViewsParse) {
    const QDir root(QStringLiteral(PELMO_SOURCE_DIR "/views"));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QStringList errors;
        // All folders go into the one shared registry, so a view name used in two of them shows up
        // here as an error. The views stay registered afterwards, which is why the folder test
        // above counts from what it finds.
        ViewRegistry::instance().loadFolder(root.filePath(folder), &errors);
        ViewRegistry::instance().parseAll(&errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    }
}

TEST(ViewDef, ChecksAreDeclaredPerColumn) {
    auto def = parseOk(R"Y(
name: d_x
select: SELECT a, b, c, d, e FROM t
columns:
  - {name: a, type: char(20), check: required}
  - {name: b, type: decimal(0), check: percent}
  - {name: c, type: char(10), check: [required, percent]}
  - {name: d, type: char(10), check: {kind: number, decimals: 2, min: 0, max: 100}}
  - {name: e, type: char(8), check: time}
)Y");
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->column("a")->check.required);
    // The word percent stands for the bounds 0 to 100. On a number column that is all it sets,
    // while on the char column c it also sets the kind to Number, because the text has to be
    // parsed before it can be compared.
    const ItemCheck& b = def->column("b")->check;
    EXPECT_EQ(b.kind, ItemCheck::Any);  // the column is a number already
    EXPECT_EQ(*b.min, Decimal(0));
    EXPECT_EQ(*b.max, Decimal(100));
    const ItemCheck& c = def->column("c")->check;
    EXPECT_TRUE(c.required);
    EXPECT_EQ(c.kind, ItemCheck::Number);
    EXPECT_EQ(def->column("d")->check.decimals, 2);
    EXPECT_EQ(def->column("e")->check.kind, ItemCheck::Time);

    // Each entry is put into the same one-column view, on its fourth line, so the expected
    // position is the same for all of them. The column is char(10), which is why bounds without a
    // number kind are refused.
    const struct {
        const char* check;
        const char* reason;
    } bad[] = {
        {"often", "unknown check 'often'"},
        {"{min: 0}", "need a number column"},
        {"{kind: number, min: 5, max: 1}", "min is above max"},
        {"{kind: number, max: x}", "'x' is no number"},
        {"{kind: number, size: 3}", "unknown key 'size'"},
    };
    for (const auto& c : bad) {
        QString err;
        const QString yaml =
            QStringLiteral(
                "name: d_x\nselect: SELECT a FROM t\ncolumns:\n  - {name: a, type: char(10), check: %1}\n")
                .arg(QString::fromUtf8(c.check));
        EXPECT_FALSE(parseViewDef(yaml, QStringLiteral("views/pelmo/d_x.yaml"), &err)) << c.check;
        EXPECT_TRUE(err.startsWith("views/pelmo/d_x.yaml:4:")) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
    }
}

TEST(ViewDef, ColumnsOfTheUpdateTableTakeTheTablesSizes) {
    Schema schema;
    QStringList errors;
    ASSERT_TRUE(schema.load(QStringLiteral(PELMO_SOURCE_DIR "/schema"), &errors))
        << errors.join("\n").toStdString();
    QFile f(QStringLiteral(PELMO_SOURCE_DIR "/views/pelmo/d_mf_fwyxm.yaml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's path is passed as the source because a view read from a .yaml path must carry
    // that file's name.
    auto def = parseOk(QString::fromUtf8(f.readAll()), f.fileName());
    ASSERT_TRUE(def);
    // Declared decimal(0), char(20): the table holds decimal(12,0) and varchar(20).
    EXPECT_EQ(def->column("lpcs")->type.precision, 18);
    const auto sized = applyTableSizes(def, schema);
    EXPECT_EQ(sized->column("lpcs")->type.precision, 12);
    EXPECT_EQ(sized->column("lpcs")->type.scale, 0);
    EXPECT_EQ(sized->column("tcje")->type.precision, 12);
    EXPECT_EQ(sized->column("tcje")->type.scale, 2);
    EXPECT_EQ(sized->column("fwyxm")->checkedType().length, 20);
    EXPECT_TRUE(sized->column("fwyxm")->check.required) << "the declared check stays";

    // A registry given the schema sizes what it registers, and what it held before.
    ViewRegistry reg;
    // Added before the schema is set and still with its declared sizes, so the 12 found below
    // comes from setSchema resizing a view already held.
    reg.add(def);
    reg.setSchema(&schema);
    EXPECT_EQ(reg.find("d_mf_fwyxm")->column("lpcs")->type.precision, 12);
    reg.setSchema(nullptr);

    // A table column of another kind, or a column outside the table, keeps the view's type.
    auto other = parseOk(R"Y(
name: d_y
select: SELECT fwyh, jgbh, fwyxm FROM cy_fwyk
columns:
  - {name: fwyh, type: char(4), key: true}
  - {name: jgbh, type: decimal(2)}
  - {name: fwyxm, type: char(5), db: ~}
update: cy_fwyk
)Y");
    const auto kept = applyTableSizes(other, schema);
    EXPECT_EQ(kept->column("fwyh")->type.length, 4) << "an edit mask stores by the declared length";
    // Two lengths exist side by side: type keeps the view's 4, and checkedType gives the table's
    // 10 as the limit for checking input. Code that limits input has to use the second.
    EXPECT_EQ(kept->column("fwyh")->checkedType().length, 10);
    // The table's column is of another kind, so its size would mean nothing for a decimal and the
    // declared type stays whole.
    EXPECT_EQ(kept->column("jgbh")->type.kind, ColumnType::Decimal);
    EXPECT_EQ(kept->column("jgbh")->type.precision, 18);
    // With db set to ~ the column is not tied to the table, so the declared 5 is also the length
    // that is checked.
    EXPECT_EQ(kept->column("fwyxm")->checkedType().length, 5);
}
