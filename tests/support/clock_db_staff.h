#pragma once

#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <memory>
#include <ostream>

namespace pelmo {
/// Values in a failed expectation, as text ("null" for null).
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("null") : '"' + v.toString().toStdString() + '"');
}
}  // namespace pelmo

namespace pelmo::test {

/// A database outside the system that staff are exchanged with, built in a fresh database of the run's
/// backend: the tables of the two kinds of time-clock software (`DEPARTMENTS`, `USERINFO`; `Departs`,
/// `Employee`) and of the personnel databases (`p_bmbh`, `p_bmzg`; the central staff records `rs_ygzl`),
/// with the numbering the clocks do themselves. The test looks at it through `direct` (the engine's own
/// client); the code under test reaches it through the engine's ODBC driver.
class StaffExchangeDb {
public:
    StaffExchangeDb();
    ~StaffExchangeDb();
    /// Empty when the database is ready; else why not (a skip when no PostgreSQL server was given).
    QString problem() const { return m_problem; }
    bool skipped() const { return m_db && m_db->skipped(); }

    /// `DEPARTMENTS` with its top row 1 named `top`, and `USERINFO`.
    void createFirstKind(const QString& top);
    /// `Departs` with its row "0" named `top`, and `Employee`.
    void createSecondKind(const QString& top);
    /// `p_bmbh` and `p_bmzg`.
    void createPersonnel();
    /// The central staff records: `rs_ygzl` with the columns of the staff record, made by hand.
    void createCentralStaff();

    /// Runs a statement on the outside database and commits; fails the test when it cannot.
    void exec(const QString& sql, const Values& args = {});
    QList<Values> rows(const QString& sql, const Values& args = {});

    /// The connection values through the engine's ODBC driver (drivers registered for the process).
    ConnectParams odbc() const;
    /// Connects `tr` through ODBC, as the windows do.
    ::testing::AssertionResult connect(Transaction& tr) const;
    /// Writes the ODBC connection into `section` of the configuration file `path`.
    void configure(const QString& path, const QString& section) const;

    Transaction direct{QStringLiteral("direct")};

private:
    std::unique_ptr<FreshDatabase> m_db;
    QString m_problem;
};

/// Fixture: `sqlca` on a fresh database with the system's tables, and an outside database beside it.
class StaffExchangeDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<StaffExchangeDb> outside;
};

}  // namespace pelmo::test
