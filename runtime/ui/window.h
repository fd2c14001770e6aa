#pragma once

#include "runtime/core/value.h"
#include "runtime/ui/windowcontext.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <type_traits>

class QTimer;

namespace pelmo {

class Session;  // the application layer's WindowContext (runtime/app/session.h)
class DataStore;

/// How a window is shown: the main frame (a main window with an MDI area), a sheet (an MDI child of the
/// frame; a window of its own when no frame is open), a response window (a modal dialog: the opener waits
/// until it closes) or a popup window (a window of its own over the frame, not modal).
enum class WindowKind { Main, Sheet, Response, Popup };

/// A window of the system. Its events are virtual functions run as the system runs them: open() once
/// after the window is built and before it shows; closequery() when it is asked to close (non-zero keeps
/// it open); onClose() when it closes; key() for a key pressed in the window that no control took, by
/// virtual-key number (keys.h); timer() on each tick of startTimer(). User events are registered by name
/// and triggered or posted. Every event runs under the event guard (eventguard.h): a RuntimeError ends
/// the event with a message and the window stays usable.
///
/// A window is opened by class name through the application's registry, which frames it (MDI child,
/// dialog, main window) and deletes it after it closed. The window reaches the application only through
/// its context (windowcontext.h).
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(WindowContext& context, WindowKind kind = WindowKind::Sheet, QWidget* parent = nullptr);
    ~Window() override;

    /// The session the window was built in (the application's context): a caller includes
    /// runtime/app/session.h, which the widget layer never does.
    template <class S = Session>
    S& session() const {
        return static_cast<S&>(*m_context);
    }
    WindowContext& context() const { return *m_context; }
    WindowKind kind() const { return m_kind; }
    /// The class name it was opened by (empty for a window built by hand).
    const QString& className() const { return m_className; }
    void setClassName(const QString& name);
    /// The parameter the opener passed (openWindow(className, parm)); null when none.
    const Value& parm() const { return m_parm; }
    void setParm(const Value& parm) { m_parm = parm; }

    /// The window that holds `object` (the object itself when it is one); nullptr when none.
    static Window* of(const QObject* object);

    /// The widget that frames the window on screen (MDI sub-window, dialog, main window); the window
    /// itself until it is framed. Closing the frame asks the window first.
    QWidget* host() const { return m_host ? m_host.data() : const_cast<Window*>(this); }
    void setHost(QWidget* host);

    // --- Actions ----------------------------------------------------------------------------------
    /// Closes the window: closequery() may refuse (the window stays, false is returned); then onClose()
    /// runs and the window goes. True when it is closed (also when it was closed already). Hides
    /// QWidget::close(), with the same meaning.
    bool close();
    bool isClosed() const { return m_closed; }
    /// Being asked to close (closequery() and what follows it are running).
    bool isClosing() const { return m_closing; }
    /// What the window holds unsaved was given up where the operator was asked already (the frame's exit
    /// question): its own close asks no second time. Set for one close of the frame.
    void setUnsavedGivenUp(bool given) { m_unsavedGivenUp = given; }
    bool unsavedGivenUp() const { return m_unsavedGivenUp; }
    /// A question the window asks before it closes, once closequery() let it: 0 closes, anything else keeps
    /// the window open with what it holds (a shared list editor's question about typing not confirmed).
    /// One question per `owner`: a second of the same owner replaces the first.
    void setCloseQuestion(const void* owner, std::function<int()> ask);
    /// Closes with a value that the opener reads from the registry (returnValue()).
    bool closeWithReturn(const Value& value);
    const Value& returnValue() const { return m_return; }

    /// Ticks timer() every `seconds` from now (a running timer starts over); 0 stops it.
    void startTimer(double seconds);
    void stopTimer();
    bool timerActive() const;
    /// The running timer's interval in seconds; 0 when stopped.
    double timerInterval() const;
    /// Runs the timer event now, as a tick does (scripts; tests drive ticks this way, without waiting).
    void triggerTimer();

    /// A user event ("ue_save"): the handler gets the arguments and returns the event's value.
    using EventHandler = std::function<long(const Values& args)>;
    void registerEvent(const QString& name, EventHandler handler);
    void registerEvent(const QString& name, std::function<void()> handler);
    bool hasEvent(const QString& name) const { return m_events.contains(name); }
    /// Runs the user event now, inside the current event; returns its value, -1 when it has no handler.
    long triggerEvent(const QString& name, const Values& args = {});
    /// Runs the user event after the current event has ended; false when it has no handler.
    bool postEvent(const QString& name, const Values& args = {});
    /// Runs the script after the current event has ended (not once the window has closed).
    void post(std::function<void()> script);

    /// Posts a key press to the window's focus control, as if typed: after the current event the control
    /// gets it (Enter moving on as Tab: postKey(vk::Tab)).
    void postKey(int vk, int keyflags = 0);

    /// Opens a window by class name through the context (the registry: see WindowRegistry::openWindow).
    int openWindow(const QString& className, const Value& parm = Value());

    /// Builds a control of the window: `new T(args..., this)` (or `new T(args...)` given this parent) named
    /// `name`, the name the window's description gives it ("cb_add"), so tests and scripts find it by that
    /// name.
    template <class T, class... Args>
    T* create(const QString& name, Args&&... args) {
        T* control = nullptr;
        if constexpr (std::is_constructible_v<T, Args..., QWidget*>) {
            control = new T(std::forward<Args>(args)..., this);
        } else {
            control = new T(std::forward<Args>(args)...);
            control->setParent(this);
        }
        control->setObjectName(name);
        return control;
    }

    /// In this sheet the frame's menu bar keeps its access keys: an Alt key that opens one of its menus
    /// opens it, though a button of the sheet has the same letter, so each key stands for one thing in
    /// the window. Default: the sheet's button of the letter comes first.
    void setMenuKeysFirst(bool on) { m_menuKeysFirst = on; }
    bool menuKeysFirst() const { return m_menuKeysFirst; }

    /// A response window that draws its own title bar and control menu (TitleBar) on a frameless dialog,
    /// so it shows them wherever it runs; set in its constructor. Default: the platform's frame alone.
    void setOwnTitleBar(bool on) { m_ownTitleBar = on; }
    bool ownTitleBar() const { return m_ownTitleBar; }

    /// Runs the open event (the registry calls it once, before the window shows).
    void runOpen();
    /// Runs the open-again event (the registry, when the window is asked to open while it is open).
    void runOpenAgain();

    /// Takes what is being typed in the window's focus control, as the focus leaving it takes it: the
    /// modified event of a one-line edit or an editable drop-down, the itemchanged of a data view's field.
    /// A button's click, by the mouse or by its access key, and a function key the window gets run it
    /// first, so they act on the condition the box shows. False when a data view refused the text (the
    /// cursor stays in its field) or the window closed meanwhile: the button or key then does nothing.
    bool takeTyping();

    /// Holds what was typed but not saved, which closing would give up. Default: a data view that takes
    /// typing holds a row added or deleted since it was read or saved, or one whose values differ from
    /// those read.
    virtual bool hasUnsavedChanges();

    /// After a connection was made again, data stores of the window read their rows again
    /// (readAgainAfterReconnect()): a window that shows what it made of them (a count, tiles) shows it
    /// again here. Default: nothing.
    virtual void rowsReadAgain(const QList<DataStore*>& stores);

signals:
    /// The window has closed (after onClose()); it is deleted later.
    void closed();

protected:
    virtual void open() {}
    /// Asked to open while it is open already (the registry brings it to the front afterwards): a window
    /// that shows what its opener chose (a level's rights) takes up the new choice here. Default: nothing.
    virtual void openAgain() {}
    virtual int closequery() { return 0; }
    virtual void onClose() {}
    virtual void key(int vk, int keyflags);
    virtual void timer() {}
    /// Asked after closequery() accepted: the frame closes its sheets here; false keeps the window open.
    virtual bool closeChildren() { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool acceptClose();

    WindowContext* m_context;  // not owned
    WindowKind m_kind;
    QString m_className;
    Value m_parm;
    Value m_return;
    QPointer<QWidget> m_host;   // not owned: the host owns this window
    QTimer* m_timer = nullptr;  // owned (child)
    QHash<QString, EventHandler> m_events;
    QList<std::pair<const void*, std::function<int()>>> m_closeQuestions;  // in the order they were set
    bool m_closing = false;
    bool m_closed = false;
    bool m_ownTitleBar = false;
    bool m_unsavedGivenUp = false;
    bool m_menuKeysFirst = false;
};

}  // namespace pelmo
