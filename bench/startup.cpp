// The program's start: from the process's start to its login window painted, and to it painted complete
// (its title and the unit name in it), against a bare Qt dialog of the login window's layout, captions and
// fonts, started the same way. The two are started by turns in one run, so a busy machine weighs on both
// alike. Both run offscreen with a probe preloaded that ends the process once its window is complete; the
// teardown is not timed.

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

constexpr int kPairs = 10;       // starts of each per run: one start is too short to time on its own
constexpr int kRepetitions = 5;  // runs when none are asked for: the goal is stated for their median

const QString kTitle = QStringLiteral("美发店管理系统 --- [用户登录]");
const QString kUnit = QStringLiteral("美发店");  // SETUP.CFG's company name: the database's is empty

struct Times {
    double painted = 0;   // seconds to the first paint
    double complete = 0;  // seconds to the window painted with its title and unit name
};

std::optional<Times> start(const QString& program, const QStringList& args, const QString& folder,
                           QString* error) {
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PELMO_SHOWN_PROBE));
    env.insert(QStringLiteral("PELMO_PROBE_TITLE"), kTitle);
    env.insert(QStringLiteral("PELMO_PROBE_UNIT"), kUnit);
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    QByteArray out;
    qint64 painted = -1;
    while (!out.contains("complete\n") && p.waitForReadyRead(30000)) {
        out += p.readAllStandardOutput();
        if (painted < 0 && out.contains("painted\n")) painted = clock.nsecsElapsed();
    }
    const qint64 complete = clock.nsecsElapsed();
    if (!p.waitForFinished(30000)) p.kill();
    if (!out.contains("complete\n")) {
        *error = QStringLiteral("%1 showed no complete window: %2")
                     .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return std::nullopt;
    }
    return Times{double(painted) / 1e9, double(complete) / 1e9};
}

// A working folder with SETUP.CFG on an SQLite database that pelmo --init-db has set up, started once as
// an installation's first start is, so that each timed start is one of those that follow.
class WorkFolder {
public:
    WorkFolder() {
        QFile cfg(m_dir.filePath(QStringLiteral("SETUP.CFG")));
        if (!cfg.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(cfg.fileName()));
        cfg.write(QStringLiteral("[SYSTEM]\nGSMC=%1\n\n[NETDB]\ndbms=SQLite\nDataBase=%2\n")
                      .arg(kUnit, m_dir.filePath(QStringLiteral("pelmo.db")))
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
        QString error;
        if (!start(QStringLiteral(PELMO_PROGRAM), {}, m_dir.path(), &error)) qFatal("%s", qPrintable(error));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

const WorkFolder& workFolder() {
    static const WorkFolder w;
    return w;
}

std::optional<Times> startProgram(QString* error) {
    return start(QStringLiteral(PELMO_PROGRAM), {}, workFolder().path(), error);
}
std::optional<Times> startBare(QString* error) {
    return start(QStringLiteral(PELMO_BARE_LOGIN), {kUnit}, workFolder().path(), error);
}

// The times of the starts made by turns in BM_PelmoToLogin, for the other benchmarks to report.
std::deque<double> g_pelmoComplete, g_barePainted, g_bareComplete;

void BM_PelmoToLogin(benchmark::State& state) {
    workFolder();
    bool bareFirst = true;
    for (auto _ : state) {
        // Which of the two starts first changes every time: the second finds more of the files in the cache.
        QString error;
        std::optional<Times> bare, pelmo;
        if (bareFirst) {
            bare = startBare(&error);
            pelmo = startProgram(&error);
        } else {
            pelmo = startProgram(&error);
            bare = startBare(&error);
        }
        if (!pelmo || !bare) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.SetIterationTime(pelmo->painted);
        g_pelmoComplete.push_back(pelmo->complete);
        g_barePainted.push_back(bare->painted);
        g_bareComplete.push_back(bare->complete);
        bareFirst = !bareFirst;
    }
}

// Reports the times BM_PelmoToLogin took by turns; run on its own, it starts the program itself.
void report(benchmark::State& state, std::deque<double>& taken, bool bare, bool complete) {
    for (auto _ : state) {
        if (!taken.empty()) {
            state.SetIterationTime(taken.front());
            taken.pop_front();
            continue;
        }
        QString error;
        if (const auto t = bare ? startBare(&error) : startProgram(&error))
            state.SetIterationTime(complete ? t->complete : t->painted);
        else
            state.SkipWithError(qPrintable(error));
    }
}

void BM_PelmoLoginComplete(benchmark::State& state) { report(state, g_pelmoComplete, false, true); }
void BM_BareLoginDialog(benchmark::State& state) { report(state, g_barePainted, true, false); }
void BM_BareLoginComplete(benchmark::State& state) { report(state, g_bareComplete, true, true); }

BENCHMARK(BM_PelmoToLogin)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PelmoLoginComplete)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoginDialog)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoginComplete)->UseManualTime()->Iterations(kPairs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Five repetitions unless asked otherwise: the goal is stated for the median of five runs.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!asked) args.push_back(repetitions.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    const std::string t = "/iterations:" + std::to_string(kPairs) + "/manual_time";
    pelmo::bench::RatioReporter reporter({
        {"BM_PelmoLoginComplete" + t, "BM_BareLoginComplete" + t, "login window complete / bare dialog", 1.2},
        {"BM_PelmoToLogin" + t, "BM_BareLoginDialog" + t, "login window first paint / bare dialog", 0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
