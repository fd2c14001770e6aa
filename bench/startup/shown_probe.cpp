// Preloaded into a program started by the start-up benchmark: once the program's first top-level window
// has been exposed and painted, it writes "shown" to its standard output and the process ends at once,
// without its teardown. The same probe watches the program and its reference, so both pay for it alike.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <unistd.h>

namespace {

class ShownProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_seen || event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || window->parent() || !window->isExposed()) return false;
        m_seen = true;
        // The window paints while the expose is delivered; the message goes once that is done.
        QTimer::singleShot(0, [] {
            static const char line[] = "shown\n";
            if (::write(STDOUT_FILENO, line, sizeof line - 1) < 0) ::_exit(3);
            ::_exit(0);
        });
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe() { QCoreApplication::instance()->installEventFilter(new ShownProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
