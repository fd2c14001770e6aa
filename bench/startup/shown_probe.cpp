// Preloaded into a program started by the start-up benchmark: it writes when the program's first top-level
// window has been exposed and painted ("painted <ns>"), when a widget whose text is PELMO_PROBE_UNIT (the
// unit name's label) gets its own paint event ("unit <ns>"), and when that window is complete: painted, the
// unit name painted and its title PELMO_PROBE_TITLE ("complete <ns>"); then the process ends at once,
// without its teardown. Each time is the monotonic clock's (CLOCK_MONOTONIC, in nanoseconds) as the program
// saw it, so the benchmark tells the three apart however its reads of the pipe fall. On an X server the
// window is painted once the server has taken what the program drew, a round trip after the paint. The
// same probe watches the program and its reference, so both pay for it alike.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

qint64 now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// One line, "<what> <ns>", in one write.
void say(const char* what, qint64 ns) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(ns));
    if (n <= 0 || ::write(STDOUT_FILENO, line, size_t(n)) < 0) ::_exit(3);
}

// On an X server: returns once the server has handled every request the program sent before, its drawing
// among them (a request with a reply, the server answering in order). The X library is the one Qt's
// platform plugin has loaded.
void waitForServer() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    struct Cookie {
        unsigned int sequence;
    };
    using Ask = Cookie (*)(xcb_connection_t*);
    using Answer = void* (*)(xcb_connection_t*, Cookie, void**);
    void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    const auto ask = xcb ? reinterpret_cast<Ask>(::dlsym(xcb, "xcb_get_input_focus")) : nullptr;
    const auto answer = xcb ? reinterpret_cast<Answer>(::dlsym(xcb, "xcb_get_input_focus_reply")) : nullptr;
    if (!ask || !answer) ::_exit(4);
    void* error = nullptr;
    std::free(answer(x11->connection(), ask(x11->connection()), &error));
    std::free(error);
}

class ShownProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Expose: {
                auto* window = qobject_cast<QWindow*>(watched);
                if (m_window || !window || window->parent() || !window->isExposed()) break;
                m_window = window;
                // The window paints while the expose is delivered; the message goes once that is done.
                QTimer::singleShot(0, [this] {
                    waitForServer();
                    m_painted = now();
                    say("painted", m_painted);
                    if (m_window && m_window->title() == m_title) m_titled = m_painted;
                    lookAgain();
                });
                break;
            }
            case QEvent::Paint:
                // A widget's text, read without the widget library: the unit name's label paints it.
                if (m_unitPainted == 0 && watched->isWidgetType() &&
                    watched->property("text").toString() == m_unit) {
                    m_unitPainted = now();
                    say("unit", m_unitPainted);
                    QTimer::singleShot(0, [this] { lookAgain(); });
                }
                break;
            case QEvent::WindowTitleChange:
                QTimer::singleShot(0, [this] { lookAgain(); });
                break;
            default:
                break;
        }
        return false;
    }

private:
    // Complete when the last of the three came: the first paint, the unit name's paint, the title (at the
    // first paint, or when it was seen changed to it since).
    void lookAgain() {
        if (m_painted == 0 || !m_window || m_window->title() != m_title) return;
        if (m_titled == 0) m_titled = now();
        if (m_unitPainted == 0) return;
        say("complete", std::max({m_painted, m_unitPainted, m_titled}));
        ::_exit(0);
    }

    const QString m_title = qEnvironmentVariable("PELMO_PROBE_TITLE");
    const QString m_unit = qEnvironmentVariable("PELMO_PROBE_UNIT");
    QPointer<QWindow> m_window;  // the first top-level window exposed
    // When each came (0: not yet).
    qint64 m_painted = 0;
    qint64 m_unitPainted = 0;
    qint64 m_titled = 0;
};

void installProbe() { QCoreApplication::instance()->installEventFilter(new ShownProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
