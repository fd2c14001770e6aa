// Preloaded into a program started by the start-up benchmark: it writes "painted" to its standard output
// once the program's first top-level window has been exposed and painted, and "complete" once that window
// has been painted with its whole caption: the title PELMO_PROBE_TITLE and a text PELMO_PROBE_UNIT (the
// unit name) painted; then the process ends at once, without its teardown. The same probe watches the
// program and its reference, so both pay for it alike.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <unistd.h>

namespace {

void say(const char* line, size_t size) {
    if (::write(STDOUT_FILENO, line, size) < 0) ::_exit(3);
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
                    static const char line[] = "painted\n";
                    say(line, sizeof line - 1);
                    m_painted = true;
                    lookAgain();
                });
                break;
            }
            case QEvent::Paint:
                // A widget's text, read without the widget library: the unit name's label paints it.
                if (!m_unitPainted && watched->isWidgetType() &&
                    watched->property("text").toString() == m_unit) {
                    m_unitPainted = true;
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
    void lookAgain() {
        if (!m_painted || !m_unitPainted || !m_window || m_window->title() != m_title) return;
        static const char line[] = "complete\n";
        say(line, sizeof line - 1);
        ::_exit(0);
    }

    const QString m_title = qEnvironmentVariable("PELMO_PROBE_TITLE");
    const QString m_unit = qEnvironmentVariable("PELMO_PROBE_UNIT");
    QPointer<QWindow> m_window;  // the first top-level window exposed
    bool m_painted = false;
    bool m_unitPainted = false;
};

void installProbe() { QCoreApplication::instance()->installEventFilter(new ShownProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
