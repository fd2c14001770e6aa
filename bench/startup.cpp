// The program's start: from the process's start to its login window's first paint, and to it painted
// complete (its title and the unit name in it, the name's own paint timed apart), against a bare Qt dialog
// of the login window's layout, captions and fonts, started the same way. The unit name is the database's
// 企业名称 (XT_GSMC), kept beside SETUP.CFG by the start before (pelmo.unit), as at every start but an
// installation's first. The two are started by turns in one run, so a busy machine weighs on both alike.
// Both run offscreen with a probe preloaded that tells, by the monotonic clock, when the window was first
// painted and when it was complete, and ends the process then; the teardown is not timed.

#include "ratio_reporter.h"
#include "runtime/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <deque>
#include <optional>

namespace {

constexpr int kPairs = 10;       // starts of each per run: one start is too short to time on its own
constexpr int kRepetitions = 5;  // runs when none are asked for: the goal is stated for their median

const QString kTitle = QStringLiteral("美发店管理系统 --- [用户登录]");
const QString kCompany = QStringLiteral("美发店");     // SETUP.CFG's company name
const QString kUnit = QStringLiteral("丽人美发沙龙");  // the database's 企业名称, which the window shows

qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The time the probe gave for `what` ("painted 123\n"), or -1.
qint64 probed(const QByteArray& out, const char* what) {
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2 && parts[0] == what) return parts[1].toLongLong();
    }
    return -1;
}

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
    const qint64 started = monotonicNs();
    p.start(program, args);
    QByteArray out;
    while (probed(out, "complete") < 0 && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
    if (!p.waitForFinished(30000)) p.kill();
    out += p.readAllStandardOutput();
    const qint64 painted = probed(out, "painted"), complete = probed(out, "complete");
    if (painted < 0 || complete < 0) {
        *error = QStringLiteral("%1 showed no complete window: %2")
                     .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return std::nullopt;
    }
    return Times{double(painted - started) / 1e9, double(complete - started) / 1e9};
}

// A working folder with SETUP.CFG on an SQLite database that pelmo --init-db has set up, with the unit's
// 企业名称 set, started once as an installation's first start is (which keeps the name for the starts
// after it), so that each timed start is one of those that follow.
class WorkFolder {
public:
    WorkFolder() {
        const QString database = m_dir.filePath(QStringLiteral("pelmo.db"));
        QFile cfg(m_dir.filePath(QStringLiteral("SETUP.CFG")));
        if (!cfg.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(cfg.fileName()));
        cfg.write(QStringLiteral("[SYSTEM]\nGSMC=%1\n\n[NETDB]\ndbms=SQLite\nDataBase=%2\n")
                      .arg(kCompany, database)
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
        setUnitName(database);
        QString error;
        if (!start(QStringLiteral(PELMO_PROGRAM), {}, m_dir.path(), &error)) qFatal("%s", qPrintable(error));
        // The first start read the name from the database and kept it for the next.
        QFile kept(m_dir.filePath(QStringLiteral("pelmo.unit")));
        if (!kept.open(QIODevice::ReadOnly) || !QString::fromUtf8(kept.readAll()).contains(kUnit))
            qFatal("the first start kept no unit name in %s", qPrintable(kept.fileName()));
    }
    QString path() const { return m_dir.path(); }

private:
    // 企业名称 in the system settings of the installed database.
    static void setUnitName(const QString& database) {
        pelmo::ConnectParams p;
        p.dbms = QStringLiteral("SQLite");
        p.database = database;
        pelmo::Transaction tr;
        if (tr.connect(p) != 0 ||
            tr.execute(QStringLiteral("UPDATE xt_jbcs SET dmz = ? WHERE dmlb = ? AND dmbh = ?"),
                       {kUnit, QStringLiteral("系统"), QStringLiteral("XT_GSMC")}) != 0 ||
            tr.commit() != 0)
            qFatal("企业名称 not set: %s", qPrintable(tr.sqlerrtext));
        tr.disconnect();
    }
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
