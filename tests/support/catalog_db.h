#pragma once

#include "runtime/db/schema.h"
#include "support/dbfaults.h"
#include "support/testdb.h"

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

/// A value read back equals the expected text: numbers by value (backends differ in trailing zeros).
inline ::testing::AssertionResult sameValue(const Value& got, const QString& expected) {
    const bool same =
        got.isNumber() ? got.toDecimal() == Decimal::fromString(expected) : got.toString() == expected;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << toDebugString(got).toStdString() << ", expected " << expected.toStdString();
}

/// A fresh database with the shipped schema installed, and helpers to read rows back.
class CatalogDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Schema schema;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
        QString err;
        ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    }

    /// One value; fails the test when the statement fails.
    Value one(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        EXPECT_TRUE(v.has_value()) << sql.toStdString() << "\n" << sqlca.sqlerrtext.toStdString();
        return v ? *v : Value();
    }
    QString str(const QString& sql, const Values& args = {}) { return one(sql, args).toString(); }
    long long num(const QString& sql, const Values& args = {}) { return one(sql, args).toInt(); }

    /// Every row of a table as text lines, in a fixed order: to compare a table before and after.
    QStringList dump(const QString& table, const QString& orderBy) {
        QStringList out;
        const auto rows = sqlca.selectAll(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy));
        for (const Values& r : rows) {
            QStringList cells;
            for (const Value& v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(u'|');
        }
        return out;
    }

    void refuseItemsNamed(const QString& name) { refuseRows(sqlca, "cy_cpzl", "zwmc", name); }

    void item(const QString& ctbm, const QString& cpbh, const QString& lbbm, const QString& zwmc = QString(),
              const QString& dybz = QString()) {
        exec("INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, zwmc, dybz) VALUES (?, ?, ?, ?, ?, ?)",
             {ctbm.left(2) + cpbh, ctbm, cpbh, lbbm, zwmc.isNull() ? Value() : Value(zwmc),
              dybz.isNull() ? Value() : Value(dybz)});
    }
    void category(const QString& ctbm, const QString& lbbm, const QString& lbbh, const QString& lbmc,
                  const Value& dyj = Value()) {
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc, dyj) VALUES (?, ?, ?, ?, ?)",
             {ctbm, lbbm, lbbh, lbmc.isNull() ? Value() : Value(lbmc), dyj});
    }
    void setting(const QString& dmbh, const Value& dmz) {
        exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES (?, ?, ?)", {QStringLiteral("系统"), dmbh, dmz});
    }
};

}  // namespace pelmo::test
