#pragma once

#include "runtime/db/transaction.h"

#include <QString>
#include <memory>
#include <optional>

class QProcess;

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

/// One worker process that the test leads step by step: it runs the test `filter` of this binary with the
/// connection values, tells each step it has reached in a line of its own (`step`), and waits where the
/// test has to act first (`awaitWord`). Killed when the object goes.
class Worker {
public:
    Worker(const ConnectParams& params, const char* filter);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Waits until the worker has told `name`; false when it ended or `timeoutMs` passed first.
    bool reached(const QString& name, int timeoutMs = 60000);
    /// Sends a word to the worker, which it reads with `awaitWord`.
    void tell(const QString& word);
    /// Ends the worker at once (SIGKILL), as a crash or a power cut would.
    void kill();
    qint64 pid() const;
    /// What the worker printed so far.
    QString output() const;

private:
    std::unique_ptr<QProcess> m_proc;
    QString m_output;
};

/// In a worker led by a `Worker`: tells that the step `name` is reached.
void step(const QString& name);
/// In a worker led by a `Worker`: waits for the next word the test sends (empty when its input ended).
QString awaitWord();

/// In a worker: the connection values it was given; nullopt when the test runs on its own (it then skips).
std::optional<ConnectParams> workerParams();
/// In a worker: the index of this worker, from 0.
int workerIndex();
/// In a worker: waits for the moment at which all workers start.
void waitForStart();

}  // namespace pelmo::test
