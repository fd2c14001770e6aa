#include "runtime/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

// The schema the deliverables ship loads without error and installs on an empty database.
using ShippedSchema = pelmo::test::DbTest;

TEST_F(ShippedSchema, InstallsOnAnEmptyDatabase) {
    Schema schema;
    QStringList errors;
    ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
    QString err;
    Schema::Report rep;
    ASSERT_TRUE(schema.ensure(sqlca, &rep, &err)) << err.toStdString();
    EXPECT_EQ(rep.createdTables.size(), schema.tableNames().size());
    EXPECT_EQ(sqlca.selectValue("SELECT ctbm FROM cy_ctmc")->toString(), "01");
}
