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

class SchemaTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_FIXTURES "/schema", &errors)) << errors.join("\n").toStdString();
    }
    Schema schema;
};

TEST_F(SchemaTest, CreatesTablesAndRowsOnceAndChangesNothingThatExists) {
    Schema::Report rep;
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_EQ(rep.createdTables, QStringList{"t_item"});
    EXPECT_EQ(rep.insertedRows, 2);
    exec("UPDATE t_item SET name = ? WHERE code = ?", {"洗吹", "01"});
    ASSERT_EQ(sqlca.commit(), 0);

    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_TRUE(rep.createdTables.isEmpty());
    EXPECT_EQ(rep.insertedRows, 0);
    EXPECT_EQ(sqlca.selectValue("SELECT name FROM t_item WHERE code = '01'")->toString(), "洗吹");
    EXPECT_EQ(sqlca.selectValue("SELECT price FROM t_item WHERE code = '01'")->toDecimal(),
              Decimal::fromString("25.5"));
}

TEST_F(SchemaTest, AddsAColumnALaterVersionDeclares) {
    exec("CREATE TABLE t_item (code varchar(10) NOT NULL PRIMARY KEY, name varchar(40))");
    exec("INSERT INTO t_item (code, name) VALUES ('09', 'old')");
    ASSERT_EQ(sqlca.commit(), 0);
    Schema::Report rep;
    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_EQ(rep.addedColumns, QStringList({"t_item.price", "t_item.qty"}));
    EXPECT_TRUE(sqlca.columnExists("t_item", "qty"));
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_item")->toInt(), 3);
}

TEST_F(SchemaTest, YearlyTableWithItsIndexes) {
    QString err;
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, "kq_rr", 2026, &err)) << err.toStdString();
    EXPECT_TRUE(sqlca.tableExists("kq_rr2026"));
    exec("INSERT INTO kq_rr2026 (rylsh, rq) VALUES ('000001', '20260101')");
    // The _pk index is unique.
    EXPECT_EQ(sqlca.execute("INSERT INTO kq_rr2026 (rylsh, rq) VALUES ('000001', '20260101')"), -1);
    ASSERT_EQ(sqlca.commit(), 0);
    const QString idxSql = pelmo::test::backend() == Backend::SQLite
                               ? "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                 "('kq_rr2026_pk', 'kq_rr2026_fk1', 'kq_rr2026_fk2')"
                               : "SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                 "indexname IN ('kq_rr2026_pk', 'kq_rr2026_fk1', 'kq_rr2026_fk2')";
    EXPECT_EQ(sqlca.selectValue(idxSql)->toInt(), 3);
    // A second call finds the table and keeps its rows.
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, "kq_rr", 2026, &err));
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM kq_rr2026")->toInt(), 1);
    EXPECT_THROW(YearlyTables::tableName("kq_rr;x", 2026), RuntimeError);
}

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
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("bad column 'b: whatever(3)'")) << errors[0].toStdString();
}

}  // namespace
