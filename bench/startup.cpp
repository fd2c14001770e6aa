// The program's start: from the process's start to its login window's first paint, and to it painted
// complete (its title and the unit name in it, the name's own paint timed apart), against a bare Qt dialog
// of the login window's layout, captions and fonts, started the same way. The unit name is the database's
// 企业名称 (XT_GSMC), kept beside SETUP.CFG by the start before (pelmo.unit), as at every start but an
// installation's first. The two are started by turns in one run, so a busy machine weighs on both alike.
// Both run with a probe preloaded that tells, by the monotonic clock, when the window was first painted
// and when it was complete, and ends the process then; the teardown is not timed. They run offscreen, and
// on an X server of the benchmark's own (Xvfb, when installed), where a window is painted once it has been
// mapped and the server has taken its drawing.

#include "ratio_reporter.h"
#include "runtime/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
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

// Where the two are started: Qt's platform and what it needs (an X server's display).
struct Platform {
    QString name;     // QT_QPA_PLATFORM
    QString display;  // DISPLAY, for xcb
};

const Platform kOffscreen{QStringLiteral("offscreen"), QString()};

struct Times {
    double painted = 0;   // seconds to the first paint
    double complete = 0;  // seconds to the window painted with its title and unit name
};

std::optional<Times> start(const Platform& platform, const QString& program, const QStringList& args,
                           const QString& folder, QString* error) {
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.name);
    if (!platform.display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), platform.display);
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
        *error = QStringLiteral("%1 showed no complete window (%2): %3")
                     .arg(program, platform.name, QString::fromLocal8Bit(p.readAllStandardError()));
        return std::nullopt;
    }
    return Times{double(painted - started) / 1e9, double(complete - started) / 1e9};
}

// An X server of the benchmark's own, on a display it finds free, for as long as the benchmark runs; it
// runs on the processors the benchmark was given, as the programs do.
class XServer {
public:
    XServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            m_why = QStringLiteral("Xvfb is not installed");
            return;
        }
        // -displayfd 1: the server writes the display it took to its output once it accepts clients.
        m_server.start(xvfb,
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray out;
        while (!out.contains('\n') && m_server.waitForReadyRead(20000))
            out += m_server.readAllStandardOutput();
        bool ok = false;
        const int display = out.trimmed().toInt(&ok);
        if (!ok) {
            m_why = QStringLiteral("Xvfb did not start: %1")
                        .arg(QString::fromLocal8Bit(m_server.readAllStandardError()));
            stop();
            return;
        }
        m_display = QStringLiteral(":%1").arg(display);
    }
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    QString display() const { return m_display; }  // empty when there is none
    QString why() const { return m_why; }          // why there is none

private:
    void stop() {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) m_server.kill();
        m_server.waitForFinished(5000);
    }
    QProcess m_server;
    QString m_display;
    QString m_why;
};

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
        if (!start(kOffscreen, QStringLiteral(PELMO_PROGRAM), {}, m_dir.path(), &error))
            qFatal("%s", qPrintable(error));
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

// The starts on one platform: BM_PelmoToLogin makes them by turns and keeps the times for the others to
// report; each of those, run on its own, starts the program itself.
struct Starts {
    Platform platform;
    std::deque<double> pelmoComplete, barePainted, bareComplete;

    std::optional<Times> program(QString* error) const {
        return start(platform, QStringLiteral(PELMO_PROGRAM), {}, workFolder().path(), error);
    }
    std::optional<Times> bare(QString* error) const {
        return start(platform, QStringLiteral(PELMO_BARE_LOGIN), {kUnit}, workFolder().path(), error);
    }
};

void BM_PelmoToLogin(benchmark::State& state, Starts* starts) {
    workFolder();
    bool bareFirst = true;
    for (auto _ : state) {
        // Which of the two starts first changes every time: the second finds more of the files in the cache.
        QString error;
        std::optional<Times> bare, pelmo;
        if (bareFirst) {
            bare = starts->bare(&error);
            pelmo = starts->program(&error);
        } else {
            pelmo = starts->program(&error);
            bare = starts->bare(&error);
        }
        if (!pelmo || !bare) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.SetIterationTime(pelmo->painted);
        starts->pelmoComplete.push_back(pelmo->complete);
        starts->barePainted.push_back(bare->painted);
        starts->bareComplete.push_back(bare->complete);
        bareFirst = !bareFirst;
    }
}

// Reports the times BM_PelmoToLogin took by turns; run on its own, it starts the program itself.
void report(benchmark::State& state, const Starts& starts, std::deque<double>& taken, bool bare,
            bool complete) {
    for (auto _ : state) {
        if (!taken.empty()) {
            state.SetIterationTime(taken.front());
            taken.pop_front();
            continue;
        }
        QString error;
        if (const auto t = bare ? starts.bare(&error) : starts.program(&error))
            state.SetIterationTime(complete ? t->complete : t->painted);
        else
            state.SkipWithError(qPrintable(error));
    }
}

// The four benchmarks of one platform, named with `suffix`, and their ratios.
void registerStarts(Starts* s, const std::string& suffix, const std::string& where,
                    std::vector<pelmo::bench::RatioReporter::Ratio>* ratios) {
    const auto add = [](const std::string& name, auto f) {
        benchmark::RegisterBenchmark(name.c_str(), f)
            ->UseManualTime()
            ->Iterations(kPairs)
            ->Unit(benchmark::kMillisecond);
    };
    add("BM_PelmoToLogin" + suffix, [s](benchmark::State& st) { BM_PelmoToLogin(st, s); });
    add("BM_PelmoLoginComplete" + suffix,
        [s](benchmark::State& st) { report(st, *s, s->pelmoComplete, false, true); });
    add("BM_BareLoginDialog" + suffix,
        [s](benchmark::State& st) { report(st, *s, s->barePainted, true, false); });
    add("BM_BareLoginComplete" + suffix,
        [s](benchmark::State& st) { report(st, *s, s->bareComplete, true, true); });
    const std::string t = suffix + "/iterations:" + std::to_string(kPairs) + "/manual_time";
    ratios->push_back({"BM_PelmoLoginComplete" + t, "BM_BareLoginComplete" + t,
                       "login window complete / bare dialog" + where, 1.2});
    ratios->push_back({"BM_PelmoToLogin" + t, "BM_BareLoginDialog" + t,
                       "login window first paint / bare dialog" + where, 0});
}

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

    std::vector<pelmo::bench::RatioReporter::Ratio> ratios;
    Starts offscreen{kOffscreen, {}, {}, {}};
    registerStarts(&offscreen, "", ", offscreen", &ratios);
    const auto x = std::make_unique<XServer>();
    Starts onX{{QStringLiteral("xcb"), x->display()}, {}, {}, {}};
    if (!x->display().isEmpty())
        registerStarts(&onX, "_X", ", on an X server (xcb)", &ratios);
    else
        std::printf("no start on an X server: %s\n", qPrintable(x->why()));

    pelmo::bench::RatioReporter reporter(ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
