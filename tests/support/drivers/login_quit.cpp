// Preloaded into the program by a test: once the login window is painted it presses 确认, and while that
// waits for the start-up check it writes whether the window says that it is connecting ("connecting" or
// "silent"), then leaves by the 退出 button or, with PELMO_DRIVE_QUIT=esc, by the Esc key, and writes
// "quit". The test times the program's end from there.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace {

void say(const char* line) {
    if (::write(STDOUT_FILENO, line, qstrlen(line)) < 0) ::_exit(3);
}

QWidget* loginWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QPushButton*>()) return w;
    return nullptr;
}

QPushButton* button(QWidget* window, const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void leave() {
    QWidget* w = loginWindow();
    if (!w) {
        say("no window\n");
        return;
    }
    bool connecting = false;
    for (QLabel* l : w->findChildren<QLabel*>())
        connecting =
            connecting || (l->isVisible() && l->text() == QStringLiteral("正在连接数据库，请稍候..."));
    say(connecting ? "connecting\n" : "silent\n");
    if (qEnvironmentVariable("PELMO_DRIVE_QUIT") == u"esc") {
        QWidget* target = w->focusWidget() ? w->focusWidget() : w;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &esc);
    } else if (QPushButton* quit = button(w, QStringLiteral("Esc 退出"))) {
        quit->click();
    }
    say("quit\n");
}

class Driver : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || window->parent() || !window->isExposed()) return false;
        m_done = true;
        QTimer::singleShot(0, [] {
            QWidget* w = loginWindow();
            QPushButton* ok = w ? button(w, QStringLiteral("&O 确认")) : nullptr;
            if (!ok) {
                say("no button\n");
                return;
            }
            // Runs inside the wait that the click starts.
            QTimer::singleShot(300, [] { leave(); });
            ok->click();
        });
        return false;
    }

private:
    bool m_done = false;
};

void install() { QCoreApplication::instance()->installEventFilter(new Driver); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
