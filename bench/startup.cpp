// The program's start: from the process's start to its login window shown on the screen, against a bare Qt
// dialog of the login window's layout and fonts, started the same way. The two are started by turns in one
// run, so a busy machine weighs on both alike. Both run offscreen with a probe preloaded that ends the
// process once its first window is painted; the teardown is not timed.

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <deque>
#include <optional>

namespace {

constexpr int kPairs = 10;  // starts of each per run: one start is too short to time on its own

struct Program {
    QString path;
    QStringList args;
};

// A working folder with SETUP.CFG on an SQLite database that pelmo --init-db has set up.
class WorkFolder {
public:
    WorkFolder() {
        QFile cfg(m_dir.filePath(QStringLiteral("SETUP.CFG")));
        if (!cfg.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(cfg.fileName()));
        cfg.write(QStringLiteral("[SYSTEM]\nGSMC=美发店\n\n[NETDB]\ndbms=SQLite\nDataBase=%1\n")
                      .arg(m_dir.filePath(QStringLiteral("pelmo.db")))
                      .toUtf8());
        cfg.close();
        QProcess init;
        init.setWorkingDirectory(m_dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PELMO_ADMIN_PASSWORD"), QStringLiteral("bench-start-1"));
        init.setProcessEnvironment(env);
        init.start(QStringLiteral(PELMO_PROGRAM), {QStringLiteral("--init-db")});
        if (!init.waitForFinished(120000) || init.exitCode() != 0)
            qFatal("pelmo --init-db failed: %s", init.readAllStandardError().constData());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

const WorkFolder& workFolder() {
    static const WorkFolder w;
    return w;
}

// Seconds from the start of the program to its first window shown; nothing when it did not show one.
std::optional<double> startUntilShown(const QString& program, QString* error) {
    QProcess p;
    p.setWorkingDirectory(workFolder().path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PELMO_SHOWN_PROBE));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    QByteArray out;
    while (!out.contains("shown\n") && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
    const qint64 ns = clock.nsecsElapsed();
    out += p.readAllStandardOutput();
    if (!p.waitForFinished(30000)) p.kill();
    if (!out.contains("shown\n")) {
        *error = QStringLiteral("%1 showed no window: %2")
                     .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return std::nullopt;
    }
    return double(ns) / 1e9;
}

// The reference's times of the starts made by turns with the program's, for its own benchmark to report.
std::deque<double> g_bare;

void timeStart(benchmark::State& state, const QString& program) {
    QString error;
    if (const auto t = startUntilShown(program, &error))
        state.SetIterationTime(*t);
    else
        state.SkipWithError(qPrintable(error));
}

void BM_PelmoToLogin(benchmark::State& state) {
    workFolder();
    bool bareFirst = true;
    for (auto _ : state) {
        // Which of the two starts first changes every time: the second finds more of the files in the cache.
        QString error;
        if (bareFirst) {
            if (const auto t = startUntilShown(QStringLiteral(PELMO_BARE_LOGIN), &error))
                g_bare.push_back(*t);
            timeStart(state, QStringLiteral(PELMO_PROGRAM));
        } else {
            timeStart(state, QStringLiteral(PELMO_PROGRAM));
            if (const auto t = startUntilShown(QStringLiteral(PELMO_BARE_LOGIN), &error))
                g_bare.push_back(*t);
        }
        if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
        bareFirst = !bareFirst;
    }
}

void BM_BareLoginDialog(benchmark::State& state) {
    for (auto _ : state) {
        if (g_bare.empty()) {
            timeStart(state, QStringLiteral(PELMO_BARE_LOGIN));
            continue;
        }
        state.SetIterationTime(g_bare.front());
        g_bare.pop_front();
    }
}

BENCHMARK(BM_PelmoToLogin)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoginDialog)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string t = "/iterations:" + std::to_string(kPairs) + "/manual_time";
    pelmo::bench::RatioReporter reporter("BM_PelmoToLogin" + t, "BM_BareLoginDialog" + t,
                                         "start to the login window / a bare dialog", 1.2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
