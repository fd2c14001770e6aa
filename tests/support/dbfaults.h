#pragma once

#include "runtime/db/transaction.h"

#include <QString>

namespace pelmo::test {

/// Makes the database refuse rows of `table` whose `column` holds `value` (a trigger on insert and
/// update), to see a failed write handled. Names are the test's own constants.
void refuseRows(Transaction& tr, const QString& table, const QString& column, const QString& value);

/// Makes every COMMIT that follows a write to `table` fail, on the connection `saver` that will save (the
/// write itself succeeds: the check is deferred to the commit). Until openCommits() is called, a save that
/// touches the table (or a table named in an earlier call) fails at its COMMIT and is rolled back.
void refuseCommits(Transaction& saver, const QString& table);
/// Lets commits after writes to the tables of refuseCommits() succeed again.
void openCommits(Transaction& tr);

/// PostgreSQL: ends the server session of `tr` from another connection (`params`), as an administrator
/// does, and waits (a few seconds at most) until it is gone. `tr` is not told.
void endSession(const ConnectParams& params, Transaction& tr);

}  // namespace pelmo::test
