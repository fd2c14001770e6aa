#pragma once

#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <ostream>

namespace pelmo::test {

/// The way a test reaches its fresh database: the engine's own client library, or the ODBC driver of the
/// same engine (SQLite's or PostgreSQL's), as an outside database is reached.
enum class Route { Native, Odbc };

inline std::ostream& operator<<(std::ostream& os, Route r) {
    return os << (r == Route::Native ? "Native" : "Odbc");
}

/// Connection values of the database through the engine's ODBC driver. The drivers that scripts/ install
/// are registered for this process in a private odbcinst.ini, so no machine setup is needed; a driver
/// that is not installed fails the test.
ConnectParams odbcParams(const FreshDatabase& db);

/// Connects `tr` to the database by the route.
::testing::AssertionResult connectBy(Route route, const FreshDatabase& db, Transaction& tr);

/// Fixture: `sqlca` connected to a fresh database by the route of the test's parameter.
class RouteTest : public DbTest, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (GetParam() == Route::Odbc) {
            ASSERT_TRUE(connectBy(Route::Odbc, *db, sqlca));
        }
    }
};

}  // namespace pelmo::test
