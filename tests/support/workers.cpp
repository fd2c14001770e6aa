/*
 * Runs tests of this same binary in child processes on one database. The parent side puts
 * connection values, start time and index into the child's environment, where workerParams,
 * waitForStart and workerIndex read them back. A led worker also talks over its pipes: step prints
 * marked lines that reached looks for, and tell writes lines that awaitWord reads.
 */
#include "support/workers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace pelmo::test {

namespace {
const char* kParams = "PELMO_WORKER_PARAMS";
const char* kStart = "PELMO_WORKER_START";
const char* kIndex = "PELMO_WORKER_INDEX";
const QChar kSep(0x1f);
// A step line stands out from what the test framework prints around it.
const QString kStep = QStringLiteral("@@step ");

// The order of the six fields is a contract with workerParams. Empty values keep their place, but
// a value containing the separator would raise the field count and be refused there.
QString encode(const ConnectParams& p) {
    return QStringList{p.dbms, p.database, p.serverName, p.logId, p.logPass, p.dbParm}.join(kSep);
}
}  // namespace

Worker::Worker(const ConnectParams& params, const char* filter) : m_proc(std::make_unique<QProcess>()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kParams), encode(params));
    // The start time is already past when the child reads it, so waitForStart does not hold up a
    // single worker.
    env.insert(QString::fromLatin1(kStart), QString::number(QDateTime::currentMSecsSinceEpoch()));
    env.insert(QString::fromLatin1(kIndex), QStringLiteral("0"));
    m_proc->setProcessEnvironment(env);
    m_proc->setProcessChannelMode(QProcess::MergedChannels);
    m_proc->start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    m_proc->waitForStarted(10000);
}

Worker::~Worker() { kill(); }

bool Worker::reached(const QString& name, int timeoutMs) {
    // The closing newline keeps the step "save" from matching "save2". Output accumulates, so a
    // step told earlier is found at once, and a repeated name cannot be told from its first use.
    const QString line = kStep + name + u'\n';
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Read before the state is tested, so a step printed just before the worker ended still
        // counts.
        m_output += QString::fromLocal8Bit(m_proc->readAll());
        if (m_output.contains(line)) return true;
        if (m_proc->state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // Waits in slices: with 60000 ms left 200, with 70 left 70, and at least 1.
        m_proc->waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 200)));
    }
}

void Worker::tell(const QString& word) {
    // awaitWord reads whole lines, so the newline is what releases it.
    m_proc->write((word + u'\n').toLocal8Bit());
    m_proc->waitForBytesWritten(5000);
}

void Worker::kill() {
    // Makes a second call, such as the destructor's after an explicit kill, do nothing.
    if (m_proc->state() == QProcess::NotRunning) return;
    m_proc->kill();
    m_proc->waitForFinished(10000);
    m_output += QString::fromLocal8Bit(m_proc->readAll());
}

qint64 Worker::pid() const { return m_proc->processId(); }

// Reads nothing itself: it holds what reached and kill have collected.
QString Worker::output() const { return m_output; }

void step(const QString& name) {
    // The leading newline puts the marker on a line of its own even after unfinished output.
    // Without the flush it would sit in the buffer, as stdout is a pipe here.
    std::printf("\n%s%s\n", qPrintable(kStep), qPrintable(name));
    std::fflush(stdout);
}

QString awaitWord() {
    std::string line;
    if (!std::getline(std::cin, line)) return QString();
    return QString::fromLocal8Bit(line).trimmed();
}

WorkerRun runWorkers(const ConnectParams& p, const char* filter, int count, int timeoutMs) {
    const QString encoded = encode(p);
    // Late enough for every process to be up and connected.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 3000;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        auto proc = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kParams), encoded);
        env.insert(QString::fromLatin1(kStart), QString::number(start));
        env.insert(QString::fromLatin1(kIndex), QString::number(i));
        proc->setProcessEnvironment(env);
        proc->setProcessChannelMode(QProcess::MergedChannels);
        proc->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
        processes.push_back(std::move(proc));
    }
    WorkerRun run;
    // One deadline for all: if the first worker takes 50000 of 60000 ms, the rest share 10000.
    const QDeadlineTimer deadline(timeoutMs);
    for (auto& proc : processes) {
        const bool ended = proc->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)));
        if (!ended) {
            ++run.unfinished;
            proc->kill();
            proc->waitForFinished(5000);
        }
        // The exit code means something only after a normal exit. A worker out of time counts in
        // both `unfinished` and `failed`, so `passed` and `failed` add up to `count`.
        if (ended && proc->exitStatus() == QProcess::NormalExit && proc->exitCode() == 0) {
            ++run.passed;
        } else {
            ++run.failed;
            run.output += QString::fromLocal8Bit(proc->readAll()) + u'\n';
        }
    }
    return run;
}

std::optional<ConnectParams> workerParams() {
    if (!qEnvironmentVariableIsSet(kParams)) return std::nullopt;
    const QStringList f = qEnvironmentVariable(kParams).split(kSep);
    if (f.size() != 6) return std::nullopt;
    ConnectParams p;
    p.dbms = f[0];
    p.database = f[1];
    p.serverName = f[2];
    p.logId = f[3];
    p.logPass = f[4];
    p.dbParm = f[5];
    return p;
}

int workerIndex() { return qEnvironmentVariableIntValue(kIndex); }

void waitForStart() {
    const qint64 start = qEnvironmentVariable(kStart).toLongLong();
    // The start is an absolute time, so each worker sleeps its own remainder: one arriving 400 ms
    // into the 3000 sleeps 2600, a late one goes on at once.
    const qint64 wait = start - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
}

}  // namespace pelmo::test
