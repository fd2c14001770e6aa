/*
 * Builds the surroundings of a window test and drives widgets as a user's mouse and keyboard
 * would. SetUp makes the scripted services, the database, the session connected to it and the
 * registry on that session, and TearDown destroys them in reverse order. The other fixture methods
 * use the session's connection, a second one opened for a single call, or the registry's signal.
 * The two message services replace the installed one while they live and then put it back, so
 * nested ones must end in reverse order. Key and mouse functions send events straight to a widget,
 * so its handlers have run when they return.
 */
#include "support/uitest.h"

#include "runtime/core/clock.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace pelmo::test {

// A skip or a failed ASSERT returns from here early, yet GoogleTest still calls TearDown, which
// then finds the members not yet made as null.
void WindowTest::SetUp() {
    Clock::instance().setFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)));
    auto fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    messages = std::make_unique<ScriptedMessages>(fail);
    files = std::make_unique<ScriptedFileDialogs>(fail);
    previews = std::make_unique<ScriptedPreviews>();
    // `server` wins over `sqliteFile`, and `sqliteFile` counts only on an SQLite run: on
    // PostgreSQL it is passed over and the run's own server is used.
    if (server)
        db = std::make_unique<FreshDatabase>(*server);
    else if (sqliteFile && backend() == Backend::SQLite)
        db = std::make_unique<FreshDatabase>(*sqliteFile);
    else
        db = std::make_unique<FreshDatabase>();
    if (db->skipped()) GTEST_SKIP() << db->reason().toStdString();
    ASSERT_TRUE(db->available()) << db->reason().toStdString();
    session = std::make_unique<Session>();
    Session::setCurrent(session.get());
    ASSERT_EQ(session->sqlca.connect(db->params()), 0) << session->sqlca.sqlerrtext.toStdString();
    registry = std::make_unique<WindowRegistry>(*session);
    installDbWaitIndicator();
}

void WindowTest::TearDown() {
    if (messages && messages->pending() > 0)
        ADD_FAILURE() << messages->pending() << " message answer(s) queued but never asked for";
    if (files && files->pending() > 0) ADD_FAILURE() << files->pending() << " file answer(s) never asked for";
    if (previews && previews->pending() > 0)
        ADD_FAILURE() << previews->pending() << " preview answer(s) never asked for";
    // The registry goes while the session and the scripted services still exist; the event rounds
    // after it run the deletes it left queued, before the connection closes.
    registry.reset();
    processEvents();
    if (session) session->sqlca.disconnect();
    // Cleared only if this session is still the current one, so another that a test has put in its
    // place stays.
    if (Session::current() == session.get()) Session::setCurrent(nullptr);
    installDbWaitIndicator(false);
    // The session goes before `db`, whose end drops the schema or removes the folder that the
    // connection was using.
    session.reset();
    db.reset();
    previews.reset();
    files.reset();
    messages.reset();
    Clock::instance().clearFixed();
}

// The assertions end this method, not the test that called it; a test that cannot go on without
// the statement checks HasFatalFailure().
void WindowTest::exec(const QString& sql, const Values& args) {
    ASSERT_EQ(session->sqlca.execute(sql, args), 0) << sql.toStdString() << "\n"
                                                    << session->sqlca.sqlerrtext.toStdString();
    ASSERT_EQ(session->sqlca.commit(), 0) << session->sqlca.sqlerrtext.toStdString();
}

// Uses ADD_FAILURE because ASSERT macros return without a value and so need a void function. After
// a noted failure the caller gets a null Value and the test runs on.
Value WindowTest::committedValue(const QString& sql, const Values& args) {
    Transaction other(QStringLiteral("other"));
    if (other.connect(db->params()) != 0) {
        ADD_FAILURE() << other.sqlerrtext.toStdString();
        return Value();
    }
    auto v = other.selectValue(sql, args);
    if (!v) ADD_FAILURE() << sql.toStdString() << "\n" << other.sqlerrtext.toStdString();
    return v.value_or(Value());
}

void WindowTest::execElsewhere(const QString& sql, const Values& args) {
    Transaction other(QStringLiteral("elsewhere"));
    ASSERT_EQ(other.connect(db->params()), 0) << other.sqlerrtext.toStdString();
    ASSERT_EQ(other.execute(sql, args), 0) << sql.toStdString() << "\n" << other.sqlerrtext.toStdString();
    ASSERT_EQ(other.commit(), 0) << other.sqlerrtext.toStdString();
}

void WindowTest::whenOpened(const QString& className, std::function<void(Window&)> script) {
    // The lambda must disconnect itself, but its connection is known only after connect() has
    // returned; the shared pointer lets it read the handle filled in later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        registry.get(), &WindowRegistry::windowOpened, registry.get(),
        [this, className, script, connection](const QString& opened) {
            // Other classes leave the connection in place. The first match removes it, so the
            // script runs for one opening only; two scripts waiting for the same class both run at
            // its first opening.
            if (opened != className) return;
            QObject::disconnect(*connection);
            // Runs once the open event is over: inside the modal loop of a response window.
            QTimer::singleShot(0, registry.get(), [this, className, script] {
                // The script may close and delete the window, so the pointer is guarded and tested
                // again before the check that follows the script.
                QPointer<Window> w = registry->window(className);
                if (!w) {
                    ADD_FAILURE() << className.toStdString() << " closed before the test could act on it";
                    return;
                }
                script(*w);
                // Only a response window is checked, as its modal loop would keep the code that
                // opened it waiting; windows of other kinds may stay open.
                if (w && !w->isClosed() && w->kind() == WindowKind::Response) {
                    ADD_FAILURE() << className.toStdString() << " was left open by the test";
                    if (auto* dlg = qobject_cast<QDialog*>(w->host())) dlg->hide();  // ends its modal loop
                }
            });
        });
}

OnScreenMessages::OnScreenMessages() : m_previous(MessageService::install(this)) {}

OnScreenMessages::~OnScreenMessages() { MessageService::install(m_previous); }

int OnScreenMessages::show(const Message& message) {
    texts << message.text;
    // A question is noted as a failure but still shown with the one button and answered 1, so the
    // test goes on to its end.
    if (message.buttons != Buttons::OK)
        ADD_FAILURE() << "a question on screen: " << message.text.toStdString();
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(message.title);
    box.setModal(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), &box);  // takes the focus, as the dialog's button does
    ok->setDefault(true);
    // Started before exec(), which blocks: the timer fires inside the dialog's own loop. With
    // `box` as its context it cannot fire after the dialog is gone.
    QTimer::singleShot(50, &box, &QDialog::accept);
    box.exec();
    return 1;
}

ListBehindMessages::ListBehindMessages(DataView* list)
    : m_list(list), m_scripted(MessageService::install(this)) {}

ListBehindMessages::~ListBehindMessages() { MessageService::install(m_scripted); }

int ListBehindMessages::show(const Message& message) {
    // Counted before passing the message on, so the number is the list's state at the moment the
    // message comes up. `m_list` is not owned and must outlive this object.
    shown << m_list->rowCount();
    return m_scripted->show(message);
}

void processEvents() {
    // Deferred deletes are sent by name because processEvents() does not deliver them here.
    // Several rounds are needed since handlers queue more work: an object that calls deleteLater()
    // in round 1 is deleted in round 2.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

void activate(QWidget* w) {
    QWidget* top = w->window();
    top->show();
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // The window system may grant activation later, so events are run until it has, for at most
    // 2000 ms; running out of time is not reported.
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != top && t.elapsed() < 2000) QApplication::processEvents();
}

void pressKey(int vk, int keyflags, QWidget* target) {
    QWidget* to = target ? target : QApplication::focusWidget();
    if (!to) {
        ADD_FAILURE() << "no widget has the focus for key " << vk;
        return;
    }
    const auto key = static_cast<Qt::Key>(vk::toQt(vk));
    const Qt::KeyboardModifiers mods = vk::modifiers(keyflags);
    QString text;
    // Letters are lower case unless Shift is given: 'A' (65) alone types "a", with ShiftFlag "A".
    // Keys not listed here carry no text.
    if (vk >= 'A' && vk <= 'Z') text = (keyflags & vk::ShiftFlag) ? QChar(vk) : QChar(vk).toLower();
    if (vk >= '0' && vk <= '9') text = QChar(vk);
    if (vk == vk::Enter) text = QStringLiteral("\r");
    if (vk == vk::Space) text = QStringLiteral(" ");
    // The press may delete its receiver, as a key that closes a window can; the release is then
    // left out.
    QPointer<QWidget> guard(to);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &release);
    }
}

void typeText(const QString& text, QWidget* target) {
    QWidget* to = target ? target : QApplication::focusWidget();
    if (!to) {
        ADD_FAILURE() << "no widget has the focus to type into";
        return;
    }
    for (QChar c : text) {
        // Qt numbers letter keys by their capitals, so 'a' (97) is sent as key 65 with the text
        // "a"; '5' and characters beyond ASCII use their own code.
        const int key = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &release);
    }
}

namespace {
void mouse(QWidget* target, QPoint pos, bool twice) {
    // The default position (-1, -1) stands for the centre of the widget.
    if (pos == QPoint(-1, -1)) pos = target->rect().center();
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    auto send = [&](QEvent::Type type) {
        // The buttons argument is the state after the event, so a release reports none held.
        QMouseEvent e(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // A double-click follows a full first click, in Qt's order: press, release, double-click,
    // release.
    if (twice) {
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
}
}  // namespace

void click(QWidget* target, QPoint pos) { mouse(target, pos, false); }
void clickWithFocus(QWidget* target, QPoint pos) {
    QPointer<QWidget> alive(target);
    // Climbs from the target and stops at its window, so a parent window beyond that is not given
    // the focus. If no widget qualifies, the focus stays where it is.
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    // Taking the focus runs the focus-out handlers of the field left behind, which may delete the
    // target.
    if (alive) mouse(target, pos, false);
}
void doubleClick(QWidget* target, QPoint pos) { mouse(target, pos, true); }

}  // namespace pelmo::test
