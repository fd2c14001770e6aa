#pragma once

#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

using Cells = std::initializer_list<std::pair<const char*, Value>>;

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
            ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
            loaded = true;
        }
    }

    /// Inserts a row of `table` and commits.
    void row(const QString& table, Cells cells) {
        QStringList names, marks;
        Values args;
        for (const auto& [name, value] : cells) {
            names << QString::fromLatin1(name);
            marks << QStringLiteral("?");
            args << value;
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
             args);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    /// A staff member in service in team 01010101 unless told otherwise.
    void staff(const char* rylsh, const char* ygbh, const char* ygxm, Cells more = {}) {
        QList<std::pair<const char*, Value>> cells{{"rylsh", rylsh},     {"ygbh", ygbh},   {"ygxm", ygxm},
                                                   {"gsbh", "01"},       {"bmbh", "0101"}, {"ksbh", "010101"},
                                                   {"bzbh", "01010101"}, {"lgbz", "1"}};
        for (const auto& [name, value] : more) {
            bool replaced = false;
            for (auto& c : cells)
                if (QByteArray(c.first) == name) c.second = value, replaced = true;
            if (!replaced) cells << std::pair<const char*, Value>{name, value};
        }
        QStringList names, marks;
        Values args;
        for (const auto& [n, v] : cells) {
            names << QString::fromLatin1(n);
            marks << QStringLiteral("?");
            args << v;
        }
        exec(QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
             args);
        ASSERT_EQ(sqlca.commit(), 0);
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
