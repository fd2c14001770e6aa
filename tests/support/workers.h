#pragma once

#include "runtime/db/transaction.h"

#include <QString>
#include <optional>

namespace pelmo::test {

/// Several processes doing the same thing at the same moment, as workstations do: each runs one test of
/// this binary (the worker) against the same database.
struct WorkerRun {
    int passed = 0;
    int failed = 0;      // a worker that failed, crashed or did not end in time
    int unfinished = 0;  // of those, the ones still running when the time was up (then killed)
    QString output;      // what the failed workers printed
};

/// Starts `count` copies of this test binary running the test `filter` with the connection values, lets
/// them start their work at one moment, and waits at most `timeoutMs` for all of them together.
WorkerRun runWorkers(const ConnectParams& params, const char* filter, int count, int timeoutMs = 60000);

/// In a worker: the connection values it was given; nullopt when the test runs on its own (it then skips).
std::optional<ConnectParams> workerParams();
/// In a worker: the index of this worker, from 0.
int workerIndex();
/// In a worker: waits for the moment at which all workers start.
void waitForStart();

}  // namespace pelmo::test
