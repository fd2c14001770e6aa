#include "support/workers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

namespace pelmo::test {

namespace {

// The connection values travel in the environment, one variable each.
const char* const kIndex = "PELMO_WORKER_INDEX";
const char* const kDbms = "PELMO_WORKER_DBMS";
const char* const kDatabase = "PELMO_WORKER_DATABASE";
const char* const kServer = "PELMO_WORKER_SERVER";
const char* const kLogId = "PELMO_WORKER_LOGID";
const char* const kDbParm = "PELMO_WORKER_DBPARM";

}  // namespace

int workerIndex() {
    bool ok = false;
    const int i = qEnvironmentVariable(kIndex).toInt(&ok);
    return ok ? i : -1;
}

ConnectParams workerParams() {
    ConnectParams p;
    p.dbms = qEnvironmentVariable(kDbms);
    p.database = qEnvironmentVariable(kDatabase);
    p.serverName = qEnvironmentVariable(kServer);
    p.logId = qEnvironmentVariable(kLogId);
    p.dbParm = qEnvironmentVariable(kDbParm);
    return p;
}

QList<WorkerResult> runWorkers(const QString& testName, int count, const ConnectParams& params,
                               int timeoutMs) {
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < count; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kIndex), QString::number(i));
        env.insert(QString::fromLatin1(kDbms), params.dbms);
        env.insert(QString::fromLatin1(kDatabase), params.database);
        env.insert(QString::fromLatin1(kServer), params.serverName);
        env.insert(QString::fromLatin1(kLogId), params.logId);
        env.insert(QString::fromLatin1(kDbParm), params.dbParm);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
        procs.push_back(std::move(p));
    }
    QList<WorkerResult> results;
    const QDeadlineTimer deadline(timeoutMs);
    for (auto& p : procs) {
        WorkerResult r;
        r.finished = p->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)));
        if (!r.finished) {
            p->kill();
            p->waitForFinished(5000);
        }
        r.exitCode = r.finished && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        r.output = QString::fromLocal8Bit(p->readAll());
        results << r;
    }
    return results;
}

}  // namespace pelmo::test
