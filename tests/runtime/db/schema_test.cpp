/*
 * Checks how a Schema read from YAML files is brought into a database: what ensure creates, adds,
 * widens or leaves alone, and which values the resulting columns refuse or round. The SchemaTest
 * cases load the fixture schema in SetUp, then call ensure on sqlca and look at the report and at
 * the tables through plain SQL. Several of them first make a table by hand or drop one, so that
 * ensure meets a database from an earlier version. The SchemaFiles cases need no database: they
 * write faulty files to a temporary folder and check what load reports.
 */
#include "runtime/core/errors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "runtime/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

// A fresh database plus the fixture schema, loaded but not yet installed: a test that needs the
// tables calls ensure itself, so it can prepare older tables before that.
class SchemaTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_FIXTURES "/schema", &errors)) << errors.join("\n").toStdString();
    }
    Schema schema;
};

// Runs ensure twice with a user's change in between; the second run must report nothing done and
// must not put the declared name back.
TEST_F(SchemaTest, CreatesTablesAndRowsOnceAndChangesNothingThatExists) {
    Schema::Report rep;
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_EQ(rep.createdTables, QStringList{"t_item"});
    EXPECT_EQ(rep.insertedRows, 2);
    // Row 01 is one of the two rows the schema declares. Its key stays, its name now differs from
    // the file.
    exec("UPDATE t_item SET name = ? WHERE code = ?", {"洗吹", "01"});
    ASSERT_EQ(sqlca.commit(), 0);

    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_TRUE(rep.createdTables.isEmpty());
    EXPECT_EQ(rep.insertedRows, 0);
    EXPECT_EQ(sqlca.selectValue("SELECT name FROM t_item WHERE code = '01'")->toString(), "洗吹");
    // The price was not touched by the update, so it still shows the value that the schema's row
    // brought.
    EXPECT_EQ(sqlca.selectValue("SELECT price FROM t_item WHERE code = '01'")->toDecimal(),
              Decimal::fromString("25.5"));
}

// The table starts with two of its four columns; ensure must add price and qty, in that order, and
// still insert the declared rows.
TEST_F(SchemaTest, AddsAColumnALaterVersionDeclares) {
    exec("CREATE TABLE t_item (code varchar(10) NOT NULL PRIMARY KEY, name varchar(40))");
    exec("INSERT INTO t_item (code, name) VALUES ('09', 'old')");
    ASSERT_EQ(sqlca.commit(), 0);
    Schema::Report rep;
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_EQ(rep.addedColumns, QStringList({"t_item.price", "t_item.qty"}));
    EXPECT_TRUE(sqlca.columnExists("t_item", "qty"));
    // The old row 09 plus the two rows the schema declares.
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_item")->toInt(), 3);
}

// ensure is given the base name and the year and makes the table kq_rr2026 from the pattern kq_rr.
TEST_F(SchemaTest, YearlyTableWithItsIndexes) {
    QString err;
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, "kq_rr", 2026, &err)) << err.toStdString();
    EXPECT_TRUE(sqlca.tableExists("kq_rr2026"));
    exec("INSERT INTO kq_rr2026 (rylsh, rq) VALUES ('000001', '20260101')");
    // The _pk index is unique.
    EXPECT_EQ(sqlca.execute("INSERT INTO kq_rr2026 (rylsh, rq) VALUES ('000001', '20260101')"), -1);
    // The refused insert must not spoil the change, so the first row can still be committed.
    ASSERT_EQ(sqlca.commit(), 0);
    // Each engine lists its indexes in its own catalog; on PostgreSQL the search is kept to the
    // current schema, so that equal names in other schemas do not count.
    const QString idxSql = pelmo::test::backend() == Backend::SQLite
                               ? "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                 "('kq_rr2026_pk', 'kq_rr2026_fk1', 'kq_rr2026_fk2')"
                               : "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                 "indexname IN ('kq_rr2026_pk', 'kq_rr2026_fk1', 'kq_rr2026_fk2')";
    EXPECT_EQ(sqlca.selectValue(idxSql)->toInt(), 3);
    // A second call finds the table and keeps its rows.
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, "kq_rr", 2026, &err));
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM kq_rr2026")->toInt(), 1);
    // The name becomes part of the SQL text, where no parameter can stand for it, so a base name
    // with other characters in it throws instead of giving a name.
    EXPECT_THROW(YearlyTables::tableName("kq_rr;x", 2026), RuntimeError);
}

// A value that does not fit its column is refused by the statement on both backends alike; what fits is
// stored. An update is checked for the values it changes.
TEST_F(SchemaTest, AValueThatDoesNotFitItsColumnIsNeverStored) {
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    struct Case {
        const char* column;
        Value value;
        // The expected outcome: true for a return code of 0, false for -1.
        bool fits;
    };
    // name varchar(40), price decimal(12,2), qty integer
    const Case cases[] = {
        {"name", QString(40, u'张'), true},
        {"name", QString(41, u'a'), false},
        {"name", "abc   ", true},  // stored right-trimmed
        {"price", Decimal::fromString("9999999999.99"), true},
        {"price", Decimal::fromString("-9999999999.99"), true},
        {"price", Decimal::fromString("10000000000"), false},
        {"price", Decimal::fromString("9999999999.995"), false},  // rounds to 10000000000.00
        {"price", Decimal::fromString("1000000000000000000000"), false},
        {"price", Value(123), true},
        {"price", "abc", false},
        {"qty", Value(2147483647), true},
        {"qty", Value(2147483648LL), false},
        {"qty", Decimal::fromString("12.5"), false},
        {"qty", "x", false},
    };
    // The codes count the cases from 1, so the reads of k3 and k4 at the end depend on the order
    // of the list: k3 is the name with trailing blanks, k4 the greatest price.
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QStringLiteral("k%1").arg(++n);
        const long rc = sqlca.execute(
            QStringLiteral("INSERT INTO t_item (code, %1) VALUES (?, ?)").arg(c.column), {code, c.value});
        EXPECT_EQ(rc, c.fits ? 0 : -1) << c.column << " " << toDebugString(c.value).toStdString() << "\n"
                                       << sqlca.sqlerrtext.toStdString();
        // A refused value must leave no row behind, not even one with the column cut or empty.
        if (!c.fits) {
            EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_item WHERE code = ?", {code})->toInt(), 0);
            // The same value written over a row that exists is refused as well.
            EXPECT_EQ(
                sqlca.execute(QStringLiteral("UPDATE t_item SET %1 = ? WHERE code = '01'").arg(c.column),
                              {c.value}),
                -1)
                << c.column;
        }
    }
    // The commit comes after many refused statements in the same change; the rows that fit must
    // still be saved.
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
    EXPECT_EQ(sqlca.selectValue("SELECT name FROM t_item WHERE code = 'k3'")->toString(), "abc");
    EXPECT_EQ(sqlca.selectValue("SELECT price FROM t_item WHERE code = 'k4'")->toDecimal(),
              Decimal::fromString("9999999999.99"));
}

// A row that holds a value from before the check can still have its other columns changed (SQLite).
TEST_F(SchemaTest, AnOldValueThatNoLongerFitsDoesNotBlockTheRestOfItsRow) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "PostgreSQL never stored such a value";
    exec(
        "CREATE TABLE t_item (code varchar(10) NOT NULL PRIMARY KEY, name varchar(40), price numeric(12,2), "
        "qty integer)");
    // 1e21 has 22 digits before the point where numeric(12,2) allows ten. It goes in before ensure
    // has run, while nothing refuses it yet.
    exec("INSERT INTO t_item (code, price) VALUES ('x1', 1e21)");
    ASSERT_EQ(sqlca.commit(), 0);
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    // This statement does not set price, so the old value in the row is not looked at.
    exec("UPDATE t_item SET name = ? WHERE code = 'x1'", {"still editable"});
    // Here price itself is set, and the doubled value is checked like any new one and refused.
    EXPECT_EQ(sqlca.execute("UPDATE t_item SET price = price * 2 WHERE code = 'x1'"), -1);
}

// A number keeps the places its column's scale gives, rounded half away from zero, on both backends,
// however the statement writes it.
TEST_F(SchemaTest, ANumberIsStoredAtItsColumnsScale) {
    // For each case four rows are written, one for each way a number can reach the column, and all
    // four must read back as the same rounded value.
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    struct Case {
        // The number as the statement gives it, and the value expected in the column.
        const char* written;
        const char* stored;
    };
    // price decimal(12,2)
    const Case cases[] = {
        {"0.996", "1.00"},    {"0.125", "0.13"}, {"-0.125", "-0.13"}, {"2.675", "2.68"},
        {"1.994999", "1.99"}, {"12.3", "12.30"}, {"-0.004", "0.00"},  {"1234567.005", "1234567.01"}};
    // 0.125 lies halfway and goes to 0.13, -0.125 to -0.13. 1.994999 is just under the half and
    // gives 1.99. 2.675 has no exact binary float, yet must come out as 2.68 and not 2.67.
    int n = 0;
    for (const Case& c : cases) {
        const Decimal written = Decimal::fromString(c.written);
        // The first case has the code b1; its other rows add a letter: b1s by a select, b1u by an
        // update, b1c by a computation.
        const QString code = QStringLiteral("b%1").arg(++n);
        exec("INSERT INTO t_item (code, price) VALUES (?, ?)", {code, written});
        // The select starts from the stored, already rounded price: 0.125 was kept as 0.13, and
        // passing it through an expression must leave it at 0.13.
        exec("INSERT INTO t_item (code, price) SELECT ?, price * 1 FROM t_item WHERE code = ?",
             {code + u's', code});
        // The row starts at 0, so that the value read back can only come from the update.
        exec("INSERT INTO t_item (code, price) VALUES (?, 0)", {code + u'u'});
        exec("UPDATE t_item SET price = ? WHERE code = ?", {written, code + u'u'});
        // Computed by the statement from a value that fits.
        exec("INSERT INTO t_item (code, price) VALUES (?, ?)", {code + u'c', Decimal(1000)});
        // The number is written into the SQL text, so the engine does the arithmetic: 1000 * 0.125
        // / 1000 is 0.125, which must again be stored as 0.13.
        exec(QStringLiteral("UPDATE t_item SET price = price * %1 / 1000 WHERE code = ?").arg(c.written),
             {code + u'c'});
        // Both sides are normalized before their texts are compared, so the value counts and not
        // the number of trailing zeros.
        for (const QString& k : {code, code + u's', code + u'u', code + u'c'})
            EXPECT_EQ(sqlca.selectValue("SELECT price FROM t_item WHERE code = ?", {k})
                          ->toDecimal()
                          .normalized()
                          .toString(),
                      Decimal::fromString(c.stored).normalized().toString())
                << k.toStdString() << " written " << c.written;
    }
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
}

// ensure gets no year here: it has to find the year tables that are already in the database and
// bring them up to their pattern, with the missing columns, the rounding and the unique index.
TEST_F(SchemaTest, AYearTableOfAnEarlierVersionRoundsItsNumbersToo) {
    if (pelmo::test::backend() != Backend::SQLite) GTEST_SKIP() << "PostgreSQL's columns round by their type";
    // Only the two key columns, no gs and no index.
    exec("CREATE TABLE kq_rr2025 (rylsh varchar(10) NOT NULL, rq varchar(8) NOT NULL)");
    exec("CREATE TABLE kq_rrx (rylsh varchar(10), gs numeric(6,3))");  // no year table
    ASSERT_EQ(sqlca.commit(), 0);
    Schema::Report rep;
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    // Asked with contains, because other missing columns of the pattern may be added and reported
    // too.
    EXPECT_TRUE(rep.addedColumns.contains("kq_rr2025.gs"));
    exec("INSERT INTO kq_rr2025 (rylsh, rq, gs) VALUES ('000001', '20250101', ?)",
         {Decimal::fromString("7.25")});
    exec("INSERT INTO kq_rrx (rylsh, gs) VALUES ('000001', ?)", {Decimal::fromString("7.25")});
    ASSERT_EQ(sqlca.commit(), 0);
    // gs keeps one place, so 7.25, a tie, goes away from zero to 7.3.
    EXPECT_EQ(sqlca.selectValue("SELECT gs FROM kq_rr2025")->toDecimal(), Decimal::fromString("7.3"));
    // kq_rrx begins like a year table but has no year after the base name, so ensure leaves it
    // alone and 7.25 stays.
    EXPECT_EQ(sqlca.selectValue("SELECT gs FROM kq_rrx")->toDecimal(), Decimal::fromString("7.25"));
    EXPECT_EQ(sqlca.execute("INSERT INTO kq_rr2025 (rylsh, rq) VALUES ('000001', '20250101')"), -1)
        << "the unique index of a year table";
}

// Text columns that a later version declares longer hold the longer text once the schema is ensured
// again, in the table of the schema and in a year table made by an earlier version alike: the rows, the
// indexes and the unique key stay, and what is longer than the new length is still refused.
TEST_F(SchemaTest, ANarrowTextColumnIsWidenedInPlaceKeepingRowsAndIndexes) {
    // Both tables are first made at their full width, then dropped and made again with narrow
    // columns; the ensure that follows must widen those. The text lengths are tried before and
    // after it.
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, "kq_rr", 2025, &err)) << err.toStdString();
    // The tables as an earlier version made them, with the narrower columns.
    Schema narrow;
    for (QString name : {"t_item", "kq_rr"}) {
        // A fixed table and the pattern of a year table are looked up by different calls.
        const TableDef* t = name == u"t_item" ? schema.table(name) : schema.yearlyTemplate(name);
        ASSERT_TRUE(t);
        // Changed in a copy: the loaded schema must keep the full lengths, as it is the one that
        // ensure compares with below.
        TableDef old = *t;
        // Only the two text columns under test are cut, to four characters: A1 still fits, A1234
        // with its five does not.
        for (TableColumn& c : old.columns)
            if (c.name == u"name" || c.name == u"bcbh") c.type.length = 4;
        ASSERT_TRUE(narrow.addTable(old, &err)) << err.toStdString();
    }
    exec("DROP TABLE t_item");
    exec("DROP TABLE kq_rr2025");
    for (const QString& sql : Schema::createStatements(*narrow.table("t_item"), sqlca.dialect())) exec(sql);
    // The pattern has no year of its own, so the name of the table to make is passed along.
    for (const QString& sql :
         Schema::createStatements(*narrow.yearlyTemplate("kq_rr"), sqlca.dialect(), "kq_rr2025"))
        exec(sql);
    exec("INSERT INTO t_item (code, name) VALUES ('01', '洗发')");
    exec("INSERT INTO kq_rr2025 (rylsh, rq, bcbh) VALUES ('000001', '20250101', 'A1')");
    ASSERT_EQ(sqlca.commit(), 0);
    // Shows that the narrow length is really in force, otherwise the longer inserts further down
    // would prove nothing.
    ASSERT_EQ(sqlca.execute("INSERT INTO kq_rr2025 (rylsh, rq, bcbh) VALUES ('000002', '20250101', 'A1234')"),
              -1)
        << "narrow before";
    sqlca.rollback();

    Schema::Report rep;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    // The list of widened columns is compared on PostgreSQL only; for both engines the inserts
    // below show that the longer text goes in.
    if (pelmo::test::backend() == Backend::PostgreSQL) {
        EXPECT_EQ(rep.widenedColumns, QStringList({"t_item.name", "kq_rr2025.bcbh"}));
    }
    // forty fills name to its 40 characters exactly; with one more letter, 41, it is refused
    // further down. ten has ten characters, well over the four that the narrow column took.
    const QString forty(40, u'名'), ten = QStringLiteral("B123456789");
    exec("INSERT INTO t_item (code, name) VALUES ('03', ?)", {forty});
    exec("INSERT INTO kq_rr2025 (rylsh, rq, bcbh) VALUES ('000002', '20250101', ?)", {ten});
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(sqlca.selectValue("SELECT name FROM t_item WHERE code = '03'")->toString(), forty);
    EXPECT_EQ(sqlca.selectValue("SELECT bcbh FROM kq_rr2025 WHERE rylsh = '000002'")->toString(), ten);
    // 01 was inserted by hand, 03 just now, and the third is the declared row that ensure found
    // missing after the drop.
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_item")->toInt(), 3) << "the rows stay";
    EXPECT_EQ(sqlca.selectValue("SELECT bcbh FROM kq_rr2025 WHERE rylsh = '000001'")->toString(), "A1");
    EXPECT_EQ(sqlca.execute("INSERT INTO t_item (code, name) VALUES ('04', ?)", {forty + u'x'}), -1);
    sqlca.rollback();
    // The same rylsh and rq as the row saved before the widening, so the unique index still knows
    // the old rows.
    EXPECT_EQ(sqlca.execute("INSERT INTO kq_rr2025 (rylsh, rq) VALUES ('000001', '20250101')"), -1)
        << "the unique index of the year table";
    sqlca.rollback();
    const QString indexes = pelmo::test::backend() == Backend::SQLite
                                ? "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                  "('t_item_fk1', 'kq_rr2025_pk', 'kq_rr2025_fk1', 'kq_rr2025_fk2')"
                                : "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                  "indexname IN ('t_item_fk1', 'kq_rr2025_pk', 'kq_rr2025_fk1', "
                                  "'kq_rr2025_fk2')";
    // One index of t_item and three of the year table, by name: widening must not lose them or
    // leave them under other names.
    EXPECT_EQ(sqlca.selectValue(indexes)->toInt(), 4);
    // A second run finds nothing more to widen.
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    // The widened lengths must be recognised as current, otherwise ensure would alter the tables
    // on each run.
    EXPECT_TRUE(rep.widenedColumns.isEmpty());
}

// The column type whatever is not known, so load must return false and quote the column as the
// file has it.
TEST(SchemaFiles, MalformedFilesAreReported) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("tables");
    QFile f(dir.filePath("tables/bad.yaml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("table: bad\ncolumns:\n  - a: varchar(10)\n  - b: whatever(3)\n");
    f.close();
    Schema s;
    QStringList errors;
    EXPECT_FALSE(s.load(dir.path(), &errors));
    // ASSERT, because errors[0] is read next and an empty list would crash the test.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("bad column 'b: whatever(3)'")) << errors[0].toStdString();
}

// A value of the wrong kind is reported with its file like a syntax error; the other files still load.
TEST(SchemaFiles, ValuesOfTheWrongKindAreReportedWithTheirFile) {
    // Each file is valid YAML, but a value in it has the wrong shape or is missing: a list or a
    // word where something else is expected, or rows without their table.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"tables/list_name.yaml", "table: [a, b]\ncolumns:\n  - a: varchar(10)\n"},
        {"tables/yearly_word.yaml", "table: y\nyearly: sometimes\ncolumns:\n  - a: varchar(10)\n"},
        {"tables/scalar.yaml", "just a line of text\n"},
        {"tables/column_list.yaml", "table: c\ncolumns:\n  - a: [varchar(10)]\n"},
        {"rows/no_table.yaml", "key: [a]\nrows:\n  - {a: x}\n"},
        {"rows/value_list.yaml", "table: good\nkey: [a]\nrows:\n  - {a: [x, y]}\n"},
    };
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("tables");
    QDir(dir.path()).mkpath("rows");
    // ASSERT_TRUE leaves only this lambda, not the test. The text is flushed and the file closed
    // when f goes out of scope, so load can read it.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The one good file. It also declares the table that rows/value_list.yaml names, so that file
    // fails for its value and not for an unknown table.
    write("tables/good.yaml", "table: good\ncolumns:\n  - a: varchar(10)\n");
    for (const auto& c : cases) write(c.file, c.text);
    Schema s;
    QStringList errors;
    EXPECT_FALSE(s.load(dir.path(), &errors));
    // One error for each faulty file: load goes on after the first one, and good.yaml adds none.
    EXPECT_EQ(errors.size(), qsizetype(std::size(cases))) << errors.join("\n").toStdString();
    // The full path followed by a colon has to stand in exactly one message, which ties each error
    // to its own file.
    for (const auto& c : cases)
        EXPECT_EQ(errors.filter(dir.filePath(c.file) + ": ").size(), 1) << c.file << "\n"
                                                                        << errors.join("\n").toStdString();
    // None of the faulty files may leave a half-read table behind.
    EXPECT_EQ(s.tableNames(), QStringList{"good"});
}

}  // namespace
