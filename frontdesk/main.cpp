#include "frontdesk/app/initdb.h"
#include "frontdesk/app/program_icon.h"
#include "frontdesk/app/qt_translations.h"
#include "frontdesk/app/register_windows.h"
#include "frontdesk/app/startup.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <future>

using namespace pelmo;

namespace {

// pelmo --init-db [--admin-password=PW]: creates what is missing on the database SETUP.CFG names and the
// installation's files in the working folder, and exits. PELMO_ADMIN_PASSWORD serves as the option where a
// command line would show the password.
int initDb(const InitOptions& options) {
    QString error;
    const int rc = initDbCommand(
        QDir::currentPath(), options,
        [](const QString& l) {
            std::printf("%s\n", qPrintable(l));
            std::fflush(stdout);
        },
        &error);
    if (rc != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return rc;
    }
    std::printf("database ready\n");
    return 0;
}

// The window libraries, in the order the runtime looks for a class; those of the product that are not
// installed are simply absent.
const QStringList kLibraries = {QStringLiteral("Drimsa"), QStringLiteral("Kolvex"), QStringLiteral("Tarbin"),
                                QStringLiteral("Heskel"), QStringLiteral("venka"),  QStringLiteral("tardo"),
                                QStringLiteral("Yormid")};

// The database opens on a thread of its own, once the login window has been painted and shown (or after
// kLatestCheckStartMs, or when 确认 waits for it), so that its opening does not hold up the window's
// loading, building and showing; the check goes on behind the window (the login waits for it). A failed
// check shows its message, closes the login window and ends the program. The program's icon is drawn for
// the windows then as well. The libraries load when a window of theirs is first asked for, after the login.
constexpr int kLatestCheckStartMs = 300;  // a window that is never exposed does not hold the check back

int run(Session& session, std::future<StartupCheck>& opening, StartupGate& gate) {
    WindowRegistry registry(session);
    registerFrontdeskWindows(registry);
    registry.loadLibrariesWhenNeeded(kLibraries, QCoreApplication::applicationDirPath());
    registry.prepare(QStringLiteral("w_mf_login"));
    PendingStartup check(
        std::move(opening),
        [](const QString& title, const QString& text) { messageBox(title, text, Icon::StopSign); }, nullptr,
        &gate);
    // The indicator is the window thread's: it comes once the check's thread is done with the database.
    check.whenOver([](StartupOutcome) { installDbWaitIndicator(); });
    if (registry.openWindow(QStringLiteral("w_mf_login")) != 1) return 1;
    gate.openWhenFirstPainted(kLatestCheckStartMs);
    afterFirstPaint(&registry, kLatestCheckStartMs, [] { installProgramIcon(); });
    if (check.isOver() && check.outcome() != StartupOutcome::Ready) return 1;
    const int rc = QApplication::exec();
    if (!check.isOver()) {
        // The operator left while the database was still being opened (a server that does not answer
        // holds it for its connection time limit): the program ends now rather than wait for it unseen.
        // The engine's own journal undoes whatever the check had begun.
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return check.outcome() != StartupOutcome::Ready ? 1 : rc;
}

}  // namespace

int main(int argc, char** argv) {
    bool init = false;
    InitOptions options;
    options.adminPassword = qEnvironmentVariable("PELMO_ADMIN_PASSWORD");
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init-db") {
            init = true;
        } else if (a.startsWith("--admin-password=")) {
            options.adminPassword = QString::fromLocal8Bit(a.mid(int(sizeof("--admin-password=")) - 1));
        } else if (a == "--admin-password" && i + 1 < argc) {
            options.adminPassword = QString::fromLocal8Bit(argv[++i]);
        }
    }
    if (init) {
        QCoreApplication app(argc, argv);  // no display needed
        return initDb(options);
    }
    // Qt takes the first thread that asks for its thread data as the main thread: this one, before the
    // database's thread starts.
    QThread::currentThread();
    // Until `opening` is over only its thread touches the session's connections and start-up globals.
    Session session;
    StartupGate gate;
    std::future<StartupCheck> opening = std::async(std::launch::async, [&session, &gate] {
        gate.wait();
        return checkStartup(session);
    });
    QApplication app(argc, argv);
    installQtTranslations();
    return run(session, opening, gate);
}
