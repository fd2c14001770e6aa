#pragma once

#include "runtime/core/value.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QLibrary;

namespace pelmo {

class FrameWindow;
class Session;
class Window;

/// The window classes of the program and of the libraries it loads, by class name, and the windows
/// open now (one per class). Deliverables register their classes when they load; windows open each
/// other only by class name. Window thread only.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Window*(Session&)>;
    /// Answers whether the operator may open the class. With `tell` the check shows its own message when
    /// not; without, it only answers.
    using RightsCheck = std::function<bool(const QString& className, bool tell)>;

    /// Makes itself the session's registry when the session has none.
    explicit WindowRegistry(Session& session, QObject* parent = nullptr);
    /// Deletes the windows still open, without their close events.
    ~WindowRegistry() override;

    Session& session() const { return *m_session; }

    /// Registers a window class. The first registration of a name wins (the program before the
    /// libraries, in their load order); false when the name is taken.
    bool registerWindow(const QString& className, Factory factory);
    template <class T>
    bool registerWindow(const QString& className) {
        return registerWindow(className, [](Session& s) -> Window* { return new T(s); });
    }
    /// Whether a loaded deliverable provides the class (the libraries still to load are loaded first when
    /// the name is none of the loaded ones').
    bool isRegistered(const QString& className) const;
    QStringList classNames() const;

    /// Registers the data view definitions of a deliverable (a resource folder such as ":/views/tardo")
    /// with the view registry, by name: each is parsed when first asked for, and one that does not parse
    /// says so then (ViewRegistry::find). A missing folder registers nothing. Returns the number registered.
    int registerViews(const QString& folder);

    /// Builds a window of the class ahead of its opening, while the program waits for something else (the
    /// database at start-up): the next openWindow() of the class takes it instead of building one. Nothing
    /// for a class no loaded deliverable provides.
    void prepare(const QString& className);

    /// A window of the class as its factory builds it, and nothing more: not framed, not opened, not
    /// among the open windows; the caller owns it. nullptr for a class no loaded deliverable provides.
    /// For checks over every class (the controls a window is built with).
    std::unique_ptr<Window> build(const QString& className) const;

    /// The check consulted before a window opens (none: every class may open).
    void setRightsCheck(RightsCheck check) { m_rightsCheck = std::move(check); }
    /// Whether the rights check would let the class open, asked without a message (a window that lets
    /// only some operators change some of its rows). True when there is no check.
    bool mayOpen(const QString& className) const { return !m_rightsCheck || m_rightsCheck(className, false); }

    /// Opens the window of the class, as the menu does. A window of the class that is open already gets
    /// `parm`, runs its open-again event (it may take up what the opener asks for now) and is brought to
    /// the front; nothing else happens (close it first to open it afresh). Otherwise the
    /// rights check is asked, the window is built, gets `parm`, is framed by its kind (a sheet in the
    /// open frame), its open event runs and it shows, unless it closed itself in its open event. A
    /// response window is modal: the call returns after it has closed, and the opener reads the answer
    /// from the session's `gs_find` (or returnValue()). A class that no loaded deliverable provides
    /// gives the message "窗口 <class> 不存在或模块未安装!" (title "系统信息").
    /// Returns 1 when opened (or brought to the front), -1 when not.
    int openWindow(const QString& className, const Value& parm = Value());
    /// Closes the open window of the class (its closequery may refuse). 1 when closed or not open, -1
    /// when it refused.
    int closeWindow(const QString& className);
    /// The open window of the class; nullptr when none.
    Window* window(const QString& className) const;
    QList<Window*> openWindows() const;
    /// The open main frame; nullptr when none.
    FrameWindow* frame() const;
    /// What the last response window closed with (closeWithReturn); null when nothing.
    const Value& returnValue() const { return m_return; }

    /// Loads a window library and calls its registration entry (`pelmo_register_library`). False with
    /// the reason when the file cannot be loaded or has no entry; the program goes on without it.
    bool loadLibrary(const QString& path, QString* error = nullptr);
    /// Loads the named libraries ("tardo" finds libtardo.so) from the folder, in order. Returns how
    /// many loaded; the reasons for the others go to `errors`.
    int loadLibraries(const QStringList& names, const QString& folder, QStringList* errors = nullptr);
    /// Names the libraries to load from the folder, in order, when a class that none of the loaded
    /// deliverables provides is first asked for (opened, built or looked up), or classNames() or
    /// loadedLibraries() is asked: the start-up does not wait for windows its login window does not open.
    /// Those that do not load are left out, as loadLibraries() leaves them.
    void loadLibrariesWhenNeeded(const QStringList& names, const QString& folder);
    QStringList loadedLibraries() const;

signals:
    void windowOpened(const QString& className);
    void windowClosed(const QString& className);

private:
    /// Loads the libraries named by loadLibrariesWhenNeeded() that are not loaded yet.
    void loadPendingLibraries() const;
    void frameWindow(Window* w);
    void show(Window* w);
    void bringToFront(Window* w);
    int runResponse(Window* w);

    Session* m_session;  // not owned
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Window>> m_open;
    QList<QPointer<Window>> m_order;  // open windows in opening order
    QPointer<Window> m_frame;         // the FrameWindow
    RightsCheck m_rightsCheck;
    Value m_return;
    std::vector<std::unique_ptr<QLibrary>> m_libraries;
    mutable QStringList m_pendingLibraries;                 // paths, loaded on the first need
    std::map<QString, std::unique_ptr<Window>> m_prepared;  // built ahead, until opened
};

}  // namespace pelmo

/// The registration entry of a window library: registers its window classes and data views.
extern "C" void pelmo_register_library(pelmo::WindowRegistry& registry);
