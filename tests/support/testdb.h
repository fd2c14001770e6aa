#pragma once

#include "runtime/db/transaction.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace pelmo::test {

/// The backend this test run is on: PELMO_TEST_BACKEND "sqlite" (default) or "postgresql".
Backend backend();
const char* backendName();

/// A fresh, empty database. SQLite: a new file in a temporary folder. PostgreSQL: a new schema on the
/// private server that scripts/test started (PELMO_PG_HOST, PELMO_PG_PORT, PELMO_PG_DB), made the
/// connection's search path; dropped when the object goes.
class FreshDatabase {
public:
    FreshDatabase();
    /// A new schema on the given PostgreSQL server (a server of the test's own).
    explicit FreshDatabase(const ConnectParams& server);
    /// A new SQLite database in the file `sqliteFile`, in a folder of the test's own (a small disk).
    explicit FreshDatabase(const QString& sqliteFile);
    ~FreshDatabase();
    /// False (with the reason) when no PostgreSQL server was given: the test is skipped then. A server
    /// that was given but cannot be used fails the test.
    bool available() const { return m_available; }
    bool skipped() const { return m_skip; }
    const QString& reason() const { return m_reason; }
    /// Connection values for as many connections as the test wants.
    const ConnectParams& params() const { return m_params; }
    /// A working folder for files the test writes (SETUP.CFG and such).
    QString dir() const { return m_dir.path(); }

private:
    void makeSchema(const ConnectParams& server);

    QTemporaryDir m_dir;
    ConnectParams m_params;
    QString m_schema;
    bool m_available = false;
    bool m_skip = false;
    QString m_reason;
};

/// Fixture: `sqlca` connected to a fresh database of the run's backend.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs statements and fails the test on the first that fails.
    void exec(const QString& sql, const Values& args = {});

    std::unique_ptr<FreshDatabase> db;
    Transaction sqlca{QStringLiteral("sqlca")};
};

/// Makes a database file read-only, its folder left open to all (a reader keeps files beside it), and
/// runs `open` as a user without rights when the test runs as root (root writes any file): what `open`
/// connects, it connects as anybody would. `writable` undoes it.
void openReadOnly(const QString& file, const std::function<void()>& open);
void writable(const QString& file);

/// Columns and values of a row a test writes.
using Cells = std::initializer_list<std::pair<const char*, Value>>;

/// Inserts one row of `table` with the given columns and values, and commits; fails the test when it
/// cannot.
void insertRow(Transaction& tr, const QString& table, const QList<std::pair<QString, Value>>& cells);
void insertRow(Transaction& tr, const char* table, Cells cells);

/// A row's figures joined by '|': "null", or the number without trailing zeros.
inline QString figuresOf(const Values& row) {
    QStringList out;
    for (const Value& v : row)
        out << (v.isNull() ? QStringLiteral("null") : v.toDecimal().normalized().toString());
    return out.join(u'|');
}

}  // namespace pelmo::test
