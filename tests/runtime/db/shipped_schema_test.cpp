/*
 * Loads the schema folder from the source tree and installs it on a fresh database with ensure.
 * One test starts from nothing and checks that the tables and a row arrive. The other makes tables
 * with a short card column first, lets ensure upgrade them, and writes a card of full length to
 * each.
 */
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
    // The database was empty, so no declared table may be found existing already.
    EXPECT_EQ(rep.createdTables.size(), schema.tableNames().size());
    EXPECT_EQ(sqlca.selectValue("SELECT ctbm FROM cy_ctmc")->toString(), "01");
}

// Every table that copies the staff record's card number holds it whole; the tables an earlier version
// made with a narrower card column hold it once the schema is installed again.
TEST_F(ShippedSchema, EveryCopyOfTheStaffCardHoldsItsLengthAlsoAfterAnUpgrade) {
    Schema schema;
    QStringList errors;
    ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
    // Gives null for a table without a card column; the pointer points into t, which must outlive
    // it.
    const auto cardOf = [](const TableDef& t) -> const TableColumn* {
        for (const TableColumn& c : t.columns)
            if (c.name == u"ygkh") return &c;
        return nullptr;
    };
    // The staff table sets the measure for the copies. Its column is used without a null check, so
    // rs_ygzl must keep it.
    const int length = cardOf(*schema.table("rs_ygzl"))->type.length;
    ASSERT_GE(length, 20);
    QList<std::pair<QString, TableDef>> copies;  // the table as an earlier version made it
    for (const QString& name : schema.tableNames())
        if (const TableColumn* c = cardOf(*schema.table(name))) {
            EXPECT_GE(c->type.length, length) << name.toStdString();
            copies.append({name, *schema.table(name)});
        }
    // The year tables come from patterns, so each is tried as one table of a year, such as
    // kq_jl2024.
    for (const char* base : {"kq_jl", "kq_rr", "kq_yy", "kq_pb"}) {
        const TableDef* t = schema.yearlyTemplate(base);
        ASSERT_TRUE(t && cardOf(*t)) << base;
        EXPECT_GE(cardOf(*t)->type.length, length) << base;
        copies.append({QString::fromLatin1(base) + QStringLiteral("2024"), *t});
    }
    for (auto& [name, t] : copies)
        for (TableColumn& c : t.columns)
            if (c.name == u"ygkh") c.type.length = 10;
    // Made before ensure runs, so that it meets narrow tables and has to upgrade them instead of
    // creating them.
    for (const auto& [name, t] : copies)
        for (const QString& sql : Schema::createStatements(t, sqlca.dialect(), name)) exec(sql);
    ASSERT_EQ(sqlca.commit(), 0);

    QString err;
    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    // Characters outside ASCII, so a length counted in bytes would not be enough.
    const QString card(length, u'卡');
    for (const auto& [name, t] : copies) {
        // Key columns cannot be left out of the insert, so they get the value 1: with a key of a
        // and b the statement reads (ygkh, a, b) VALUES (?, ?, ?).
        const QString key =
            t.primaryKey.isEmpty() ? QString() : QStringLiteral(", ") + t.primaryKey.join(", ");
        Values args{card};
        for (qsizetype i = 0; i < t.primaryKey.size(); ++i) args << QStringLiteral("1");
        EXPECT_EQ(sqlca.execute(QStringLiteral("INSERT INTO %1 (ygkh%2) VALUES (?%3)")
                                    .arg(name, key, QString(", ?").repeated(t.primaryKey.size())),
                                args),
                  0)
            << name.toStdString() << ": " << sqlca.sqlerrtext.toStdString();
    }
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.sqlerrtext.toStdString();
}
