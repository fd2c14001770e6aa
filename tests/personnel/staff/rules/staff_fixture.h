#pragma once

#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "support/testdb.h"
#include "../staff_cells.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

/// A fresh database with the shipped schema, and the personnel library's views read from the source tree.
class StaffRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
        QString err;
        ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
        static bool loaded = false;
        if (!loaded) {
            ASSERT_GT(ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/venka", &errors), 0);
            ViewRegistry::instance().parseAll(&errors);
            ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
            loaded = true;
        }
    }

    /// Inserts a row of `table` and commits.
    void row(const QString& table, Cells cells) { insertRow(sqlca, table.toLatin1().constData(), cells); }
    /// A staff member in service in team 01010101 unless told otherwise.
    void staff(const char* rylsh, const char* ygbh, const char* ygxm, Cells more = {}) {
        insertRow(sqlca, QStringLiteral("rs_ygzl"), staffCells(rylsh, ygbh, ygxm, more));
    }
    Value value(const QString& sql, const Values& args = {}) {
        return sqlca.selectValue(sql, args).value_or(Value());
    }
    QString text(const QString& sql, const Values& args = {}) { return value(sql, args).toString(); }
    long long count(const QString& sql, const Values& args = {}) { return value(sql, args).toInt(); }
    /// One column of a statement's rows, as text.
    QStringList column(const QString& sql, const Values& args = {}) {
        QStringList out;
        for (const Values& r : sqlca.selectAll(sql, args)) out << r.value(0).toString();
        return out;
    }
    /// A data store of a view, bound to `sqlca`.
    std::unique_ptr<DataStore> store(const char* view) {
        auto ds = std::make_unique<DataStore>(QString::fromLatin1(view));
        ds->setTransObject(&sqlca);
        return ds;
    }

    Schema schema;
};

}  // namespace pelmo::test
