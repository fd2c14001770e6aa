// Preloaded into the installed program (LD_PRELOAD) by the installation test: logs in through the login
// window as an operator would, the first time with the initial password, which it changes. It finds the
// fields and buttons by their names, answers each message box with its default button, and writes what
// it saw to the file PELMO_DRIVE_REPORT: each message ("message: ..."), "main window" once the frame is
// up, and the files of libraries the program mapped ("mapped: ..."). Then it ends the program. Nothing
// happens without PELMO_DRIVE_REPORT, nor in a program without widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextStream>
#include <QTimer>

namespace {

class LoginDriver : public QObject {
public:
    explicit LoginDriver(QObject* parent) : QObject(parent) {
        m_report.setFileName(qEnvironmentVariable("PELMO_DRIVE_REPORT"));
        m_report.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m_code = qEnvironmentVariable("PELMO_DRIVE_CODE");
        m_password = qEnvironmentVariable("PELMO_DRIVE_PASSWORD");
        m_newPassword = qEnvironmentVariable("PELMO_DRIVE_NEW_PASSWORD");
        connect(&m_tick, &QTimer::timeout, this, [this] { step(); });
        m_tick.start(50);
    }

private:
    template <class W>
    static W* shown(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                if (auto* typed = qobject_cast<W*>(w)) return typed;
        return nullptr;
    }
    void write(const QString& line) {
        QTextStream(&m_report) << line << '\n';
        m_report.flush();
    }
    // A click goes through the event loop: the login runs its own (a message box) and this returns first.
    static void click(QAbstractButton* b) {
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    }

    // Acts on what the program shows, never on the time gone by: each step of the login is taken once,
    // when the window is ready for it (确认 enabled, no message up), however long the program took.
    void step() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (box == m_answered) return;
            m_answered = box;
            write(QStringLiteral("message: ") + box->text().replace(u'\n', u' '));
            QAbstractButton* b = box->defaultButton();
            if (!b) b = box->buttons().value(0);
            if (b) click(b);
            return;
        }
        // The main frame, by its window class's name.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith(QLatin1String("w_mf_main")) && w->isVisible()) return finish();
        auto* code = shown<QLineEdit>("sle_yhbh");
        auto* pw = shown<QLineEdit>("sle_yhmm");
        auto* ok = shown<QAbstractButton>("cb_ok");
        if (!code || !pw || !ok || !ok->isEnabled()) return;
        auto* fresh = shown<QLineEdit>("sle_xmm");
        auto* again = shown<QLineEdit>("sle_qrmm");
        const Step next = fresh && again ? Step::Change : m_changed ? Step::LogInAgain : Step::LogIn;
        if (next == m_done) return;  // taken already: the program is still on it
        if (next == Step::Change) {
            // The initial password is to be replaced first: the typed one stays as the old one.
            fresh->setText(m_newPassword);
            again->setText(m_newPassword);
            m_changed = true;
        } else {
            code->setText(m_code);
            pw->setText(m_changed ? m_newPassword : m_password);
        }
        m_done = next;
        click(ok);
    }
    void finish() {
        m_tick.stop();
        write(QStringLiteral("main window"));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QSet<QString> seen;
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const qsizetype slash = line.indexOf('/');
                if (slash < 0 || !line.contains(".so")) continue;
                const QString path = QString::fromLocal8Bit(line.mid(slash));
                if (!seen.contains(path)) write(QStringLiteral("mapped: ") + path);
                seen.insert(path);
            }
        }
        QCoreApplication::exit(0);
    }

    QFile m_report;
    QString m_code, m_password, m_newPassword;
    QTimer m_tick;
    enum class Step { None, LogIn, Change, LogInAgain };
    QPointer<QMessageBox> m_answered;  // the box answered last, until it goes
    Step m_done = Step::None;          // the step last taken
    bool m_changed = false;
};

void startDriver() {
    if (qEnvironmentVariableIsEmpty("PELMO_DRIVE_REPORT") ||
        !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Once the program's event loop runs; the driver goes with the application.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [] { new LoginDriver(QCoreApplication::instance()); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
