/*
 * Ties a script window to Qt's events: opening, closing, keys, timer and named events reach the
 * scripts through runEvent() or callEvent(). Closing takes one path however it starts: close(),
 * the window's own close event and that of its host all end in acceptClose(), which asks, closes
 * the children, runs onClose() and sets m_closed. Once that flag is set, timer ticks, posted
 * scripts and key presses are dropped. Text still being typed in a control is taken in by
 * takeTyping() before a function key is reported.
 */
#include "runtime/ui/window.h"

#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/eventguard.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>

namespace pelmo {

namespace {

// Clears a flag however the scope is left.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The enabled, visible button of the window that Enter (default) or Esc (cancel) presses.
Button* findButton(const Window* w, bool cancel) {
    const QList<Button*> buttons = w->findChildren<Button*>();
    for (Button* b : buttons) {
        // findChildren() also returns the buttons of windows nested in this one; Window::of()
        // filters those out, so that Enter here does not press a button of an inner window.
        if (Window::of(b) != w || !b->isEnabled() || !b->isVisibleTo(w)) continue;
        if (cancel ? b->isCancel() : b->isDefault()) return b;
    }
    return nullptr;
}

}  // namespace

Window::Window(WindowContext& context, WindowKind kind, QWidget* parent)
    : QWidget(parent), m_context(&context), m_kind(kind) {
    setFocusPolicy(Qt::NoFocus);
}

Window::~Window() = default;

void Window::setClassName(const QString& name) {
    m_className = name;
    if (objectName().isEmpty()) setObjectName(name);
}

Window* Window::of(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto* w = qobject_cast<const Window*>(o)) return const_cast<Window*>(w);
    }
    return nullptr;
}

void Window::setHost(QWidget* host) {
    if (m_host) m_host->removeEventFilter(this);
    m_host = host == this ? nullptr : host;
    if (m_host) {
        m_host->installEventFilter(this);
        if (!windowTitle().isEmpty()) m_host->setWindowTitle(windowTitle());
    }
}

// With a host, the host is closed instead, and its close event reaches acceptClose() through
// eventFilter(). The result is m_closed, which tells whether the close was accepted.
bool Window::close() {
    if (m_closed) return true;
    if (m_host) {
        m_host->close();
        return m_closed;
    }
    QWidget::close();
    return m_closed;
}

void Window::setCloseQuestion(const void* owner, std::function<int()> ask) {
    // There is one question per owner: a second call replaces the earlier one in its place, so the
    // order of asking stays the same.
    for (auto& q : m_closeQuestions)
        if (q.first == owner) {
            q.second = std::move(ask);
            return;
        }
    m_closeQuestions.append({owner, std::move(ask)});
}

bool Window::closeWithReturn(const Value& value) {
    m_return = value;
    return close();
}

bool Window::acceptClose() {
    if (m_closed) return true;
    if (m_closing) return false;  // asked again from its own closequery or close event
    FlagScope closing(m_closing);
    // Closing runs inside Qt's close handling, so its events are reported where they fail.
    int refuse = 0;
    {
        NestedEventLoop barrier;
        // closequery() is asked first, then the questions in order until one answers other than 0:
        // after the answers 0 and 1 a third question is not asked. When runEvent() returns false,
        // that counts as a refusal too.
        if (!runEvent(m_context, [&] {
                refuse = closequery();
                for (const auto& [owner, ask] : m_closeQuestions)
                    if (refuse == 0) refuse = ask();
            }))
            refuse = 1;
    }
    if (refuse != 0 || !closeChildren()) return false;
    {
        NestedEventLoop barrier;
        runEvent(m_context, [&] { onClose(); });
    }
    // Set before closed() is emitted, so that a close() called by a receiver returns true at once.
    m_closed = true;
    stopTimer();
    emit closed();
    return true;
}

void Window::closeEvent(QCloseEvent* event) {
    if (acceptClose())
        event->accept();
    else
        event->ignore();
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps a refused close event from the host, which would otherwise handle it
    // and could close. An accepted one goes on to the host's own handling.
    if (watched == m_host && event->type() == QEvent::Close) {
        if (!acceptClose()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Window::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && m_host) m_host->setWindowTitle(windowTitle());
    QWidget::changeEvent(event);
}

void Window::runOpen() {
    runEvent(this, [this] { open(); });
}

void Window::runOpenAgain() {
    if (!m_closed) runEvent(this, [this] { openAgain(); });
}

void Window::key(int, int) {}

// Walks up from the focus widget, as the focus may sit in an inner widget of the control. Focus
// outside this window leaves nothing to take and gives true. m_closed is read again at the end,
// since it can change while the text is taken in.
bool Window::takeTyping() {
    if (m_closed) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || of(focus) != this) return true;
    for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
        if (auto* edit = qobject_cast<SingleLineEdit*>(w)) {
            edit->commit();
            break;
        }
        if (auto* list = qobject_cast<DropDownListBox*>(w)) {
            list->commitEdit();
            break;
        }
        if (auto* dw = qobject_cast<DataView*>(w)) {
            if (dw->acceptText() < 0) return false;
            break;
        }
    }
    return !m_closed;
}

void Window::rowsReadAgain(const QList<DataStore*>&) {}

namespace {
/// A row of the buffer added with values, or one whose values differ from those read: a row whose
/// items were written with what they held is no change, nor is a row added with the values its list
/// fills in, whose items were then marked untouched.
bool holdsChanges(const DataStore& ds, Buffer b) {
    const long n = b == Buffer::Primary ? ds.rowCount() : ds.filteredCount();
    const QStringList columns = ds.columnNames();
    for (long r = 1; r <= n; ++r) {
        const ItemStatus st = ds.getItemStatus(r, QString(), b);
        if (st == ItemStatus::NewModified) {
            for (const QString& c : columns)
                if (ds.getItemStatus(r, c, b) != ItemStatus::NotModified) return true;
            continue;
        }
        if (st != ItemStatus::DataModified) continue;
        // Compares each current value with the original one: in a row marked DataModified, an item
        // read as 5, set to 7 and then back to 5 counts as unchanged.
        for (int c = 1; c <= ds.columnCount(); ++c)
            if (!(ds.getItem(r, c, b) == ds.getItem(r, c, b, true))) return true;
    }
    return false;
}
}  // namespace

bool Window::hasUnsavedChanges() {
    for (DataView* dw : findChildren<DataView*>()) {
        if (dw->isReadOnly()) continue;
        const DataStore* ds = dw->dataStore();
        if (!ds) continue;
        // Deleted rows count without any comparison; the modifiedCount() test after it spares the
        // walk over rows and columns when no row is marked.
        if (ds->deletedCount() > 0) return true;
        if (ds->modifiedCount() > 0 &&
            (holdsChanges(*ds, Buffer::Primary) || holdsChanges(*ds, Buffer::Filter)))
            return true;
    }
    return false;
}

void Window::keyPressEvent(QKeyEvent* event) {
    event->accept();  // keys stop at the window: the frame and dialog do not act on them
    if (m_closed) return;
    const int code = vk::fromEvent(event);
    if (code == 0) return;
    const int flags = vk::flags(event->modifiers());
    // Only the bare key presses a button. With a modifier held, or when no button matches, Enter
    // and Esc go on to key().
    if (flags == 0 && (code == vk::Enter || code == vk::Escape)) {
        if (Button* b = findButton(this, code == vk::Escape)) {
            b->triggerClicked();
            return;
        }
    }
    // A function key stands for a button ("查询_F1"): it works on what the box shows, as the click does.
    if (code >= vk::F1 && code <= vk::F12 && !takeTyping()) return;
    runEvent(this, [&] { key(code, flags); });
}

void Window::startTimer(double seconds) {
    if (seconds <= 0) {
        stopTimer();
        return;
    }
    // Created and connected once; later calls only restart it with the new interval. 0.25 seconds
    // becomes 250 ms.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (!m_closed) runEvent(this, [this] { timer(); });
        });
    }
    m_timer->start(static_cast<int>(std::lround(seconds * 1000.0)));
}

void Window::stopTimer() {
    if (m_timer) m_timer->stop();
}

bool Window::timerActive() const { return m_timer && m_timer->isActive(); }

double Window::timerInterval() const { return timerActive() ? m_timer->interval() / 1000.0 : 0.0; }

void Window::triggerTimer() {
    if (!m_closed) callEvent(this, [this] { timer(); });
}

void Window::registerEvent(const QString& name, EventHandler handler) {
    m_events.insert(name, std::move(handler));
}

void Window::registerEvent(const QString& name, std::function<void()> handler) {
    m_events.insert(name, [h = std::move(handler)](const Values&) -> long {
        h();
        return 0;
    });
}

long Window::triggerEvent(const QString& name, const Values& args) {
    auto it = m_events.constFind(name);
    if (it == m_events.constEnd()) return -1;
    // A copy, because the handler may register another one under the same name while it runs,
    // which would replace the entry in m_events.
    const EventHandler handler = it.value();
    long result = -1;
    callEvent(this, [&] { result = handler(args); });
    return result;
}

// The name is checked now, but the handler is looked up when the call runs, so one registered in
// between is used. True means queued, not yet run.
bool Window::postEvent(const QString& name, const Values& args) {
    if (!m_events.contains(name)) return false;
    post([this, name, args] { triggerEvent(name, args); });
    return true;
}

// Queued even when called from the window's own thread, so the script does not run before this
// returns. With the window as context, Qt drops the call if the window is destroyed first; a
// closed window skips it.
void Window::post(std::function<void()> script) {
    QMetaObject::invokeMethod(
        this,
        [this, s = std::move(script)] {
            if (!m_closed) runEvent(this, s);
        },
        Qt::QueuedConnection);
}

void Window::postKey(int code, int keyflags) {
    QWidget* target = focusWidget() ? focusWidget() : this;
    const int key = vk::toQt(code);
    if (key == Qt::Key_unknown) return;
    const Qt::KeyboardModifiers mods = vk::modifiers(keyflags);
    // postEvent() takes ownership of the events, so they have to be on the heap.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods));
}

int Window::openWindow(const QString& className, const Value& parm) {
    return m_context->openWindow(className, parm);
}

}  // namespace pelmo
