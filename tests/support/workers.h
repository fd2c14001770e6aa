#pragma once

#include "runtime/db/transaction.h"

#include <QList>
#include <QString>

namespace pelmo::test {

/// Several workstations at once: a test starts copies of its own binary, each running one worker test
/// on the same database, and checks what they left behind.

/// This process's number (0..count-1) when runWorkers() started it, else -1. A worker test skips
/// itself when this is -1, so it runs only as part of its parent test.
int workerIndex();
/// The connection values the parent test handed to its workers.
ConnectParams workerParams();

struct WorkerResult {
    bool finished = false;  // ended by itself within the time allowed
    int exitCode = -1;
    QString output;  // standard output and error, for the failure message
};

/// Runs `count` copies of this binary, each with only the test `testName` ("Suite.Name"), with the
/// connection values `params` (never a password: the tests' servers trust the local socket). Waits at
/// most `timeoutMs` for all of them together; a worker still running then is killed.
QList<WorkerResult> runWorkers(const QString& testName, int count, const ConnectParams& params,
                               int timeoutMs);

}  // namespace pelmo::test
