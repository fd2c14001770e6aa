/*
 * Keeps a factory per class name and turns a name into an open window. Opening goes through a
 * fixed path: reuse the open window, else load pending libraries, ask the rights check, build or
 * take the prepared window, record it, put it into a host widget, run its open event and show it.
 * The host owns the window from then on, while the registry keeps guarded pointers that the closed
 * signal clears. Response windows differ: the call stays in their dialog's loop and deletes the
 * host itself.
 */
#include "runtime/app/windowregistry.h"

#include "runtime/app/session.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/eventguard.h"
#include "runtime/ui/framewindow.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/titlebar.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QLibrary>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmo {

namespace {

// The modal dialog around a response window: every way of ending the dialog asks the window first.
class ResponseHost : public QDialog {
public:
    explicit ResponseHost(QWidget* parent) : QDialog(parent) {}
    void setWindow(Window* w) { m_window = w; }

    // A refused close leaves the dialog running. When closing the window has already hidden the
    // dialog, the visibility test keeps it from being ended a second time.
    void done(int result) override {
        if (m_window && !m_window->isClosed() && !m_window->close()) return;
        if (isVisible()) QDialog::done(result);
    }

private:
    QPointer<Window> m_window;
};

void putInLayout(QWidget* host, Window* w) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w);
}

// The size the window asked for (resize() in its constructor), else what its layout wants.
QSize contentSize(const Window* w) { return w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint(); }

// A sheet lies wholly inside the frame's work area: the frame places a new sheet beside the ones open,
// which can put part of it out of sight; it then moves back in, and shrinks only when it is larger.
void keepInside(QMdiSubWindow* sub) {
    QMdiArea* area = sub->mdiArea();
    // A maximized sheet already fills the area, and moving it would disturb that state.
    if (!area || sub->isMaximized()) return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty()) return;
    QRect box = sub->geometry();
    // The size is cut down first, so the upper bounds below cannot become negative, which
    // std::clamp does not allow. With room 1000 wide, a box 500 wide at 700 moves to 500; one 1200
    // wide shrinks to 1000 and moves to 0.
    box.setSize(box.size().boundedTo(room));
    box.moveLeft(std::clamp(box.left(), 0, room.width() - box.width()));
    box.moveTop(std::clamp(box.top(), 0, room.height() - box.height()));
    if (box != sub->geometry()) sub->setGeometry(box);
}

}  // namespace

WindowRegistry::WindowRegistry(Session& session, QObject* parent) : QObject(parent), m_session(&session) {
    // A session that already has a registry keeps it; this one then works without being the one
    // the session opens windows through.
    if (!session.windows) session.windows = this;
}

WindowRegistry::~WindowRegistry() {
    // Prepared windows have no host yet, so the map is their owner.
    m_prepared.clear();
    // Hosts are collected before the first is deleted, as guarded pointers: deleting one may take
    // another with it, and that entry then reads as null. The frame's host goes last.
    QList<QPointer<QWidget>> hosts;
    for (const QPointer<Window>& w : m_order) {
        if (w && w->kind() != WindowKind::Main) hosts.append(w->host());
    }
    if (m_frame) hosts.append(m_frame->host());
    for (const QPointer<QWidget>& h : hosts) delete h.data();
    if (m_session->windows == this) m_session->windows = nullptr;
}

bool WindowRegistry::registerWindow(const QString& className, Factory factory) {
    if (className.isEmpty() || !factory || m_factories.contains(className)) return false;
    m_factories.insert(className, std::move(factory));
    return true;
}

FrameWindow* WindowRegistry::frame() const {
    // The cast holds because frameWindow() stores nothing but a FrameWindow here. A frame that has
    // closed but is not yet destroyed counts as none.
    auto* f = static_cast<FrameWindow*>(m_frame.data());
    return f && !f->isClosed() ? f : nullptr;
}

int WindowRegistry::registerViews(const QString& folder) {
    if (!QDir(folder).exists()) return 0;
    QStringList errors;
    const int n = ViewRegistry::instance().loadFolder(folder, &errors);
    // Errors go to the warning output and do not change the count returned.
    for (const QString& e : errors) qWarning("%s", qPrintable(e));
    return n;
}

bool WindowRegistry::isRegistered(const QString& className) const {
    // A name already known is answered without loading the pending libraries.
    if (!m_factories.contains(className)) loadPendingLibraries();
    return m_factories.contains(className);
}

QStringList WindowRegistry::classNames() const {
    loadPendingLibraries();
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

void WindowRegistry::prepare(const QString& className) {
    // A second call keeps the window already built. The rights check is not asked here;
    // openWindow() asks it before using the window.
    if (m_prepared.count(className)) return;
    if (std::unique_ptr<Window> w = build(className)) m_prepared[className] = std::move(w);
}

std::unique_ptr<Window> WindowRegistry::build(const QString& className) const {
    // Loading inserts factories into the hash, so the iterator is taken afterwards.
    if (!m_factories.contains(className)) loadPendingLibraries();
    auto it = m_factories.constFind(className);
    if (it == m_factories.constEnd()) return nullptr;
    std::unique_ptr<Window> w(it.value()(*m_session));
    if (w) w->setClassName(className);
    return w;
}

Window* WindowRegistry::window(const QString& className) const {
    Window* w = m_open.value(className).data();
    // A window that has closed but still awaits deletion counts as not open, so its class can be
    // opened afresh meanwhile.
    return w && !w->isClosed() ? w : nullptr;
}

QList<Window*> WindowRegistry::openWindows() const {
    QList<Window*> out;
    for (const QPointer<Window>& w : m_order) {
        if (w && !w->isClosed()) out.append(w.data());
    }
    return out;
}

int WindowRegistry::openWindow(const QString& className, const Value& parm) {
    // The rights check is not asked again for a window already open, and a prepared one of the
    // same class stays in store.
    if (Window* open = window(className)) {
        open->setParm(parm);
        open->runOpenAgain();
        // The open-again event may have closed the window; the result is 1 even then.
        if (!open->isClosed()) bringToFront(open);
        return 1;
    }
    if (!m_factories.contains(className)) loadPendingLibraries();
    auto it = m_factories.constFind(className);
    if (it == m_factories.constEnd()) {
        messageBox(QStringLiteral("系统信息"), QStringLiteral("窗口 %1 不存在或模块未安装!").arg(className),
                   Icon::Exclamation);
        return -1;
    }
    // Asked before anything is built or taken, so a refusal leaves a prepared window where it is.
    if (m_rightsCheck && !m_rightsCheck(className, true)) return -1;

    Window* w = nullptr;
    if (auto ready = m_prepared.find(className); ready != m_prepared.end()) {
        // Ownership leaves the map here and passes to the host in frameWindow(). The empty entry
        // is erased so that prepare() can build another later.
        w = ready->second.release();
        m_prepared.erase(ready);
    } else {
        // A copy, because the constructor may itself reach the registry and load libraries, and
        // inserting their factories would invalidate the iterator.
        const Factory factory = it.value();
        if (!callEvent(m_session, [&] { w = factory(*m_session); }) || !w) return -1;
    }
    w->setClassName(className);
    w->setParm(parm);
    // Recorded before the open event runs: if that event asks for the same class again, it finds
    // this window instead of building a second.
    m_open.insert(className, w);
    m_order.append(w);
    connect(w, &Window::closed, this, [this, className, w] {
        // The name may by now belong to a newer window of the class, whose entry must stay. The
        // captured pointer is only compared, not followed.
        if (m_open.value(className) == w) m_open.remove(className);
        m_order.removeAll(w);
        emit windowClosed(className);
    });
    // The host must exist before the open event and before show(), which both work on a framed
    // window. Listeners hear windowOpened before the open event has run.
    frameWindow(w);
    emit windowOpened(className);

    if (w->kind() == WindowKind::Response) return runResponse(w);
    w->runOpen();
    // A window that closed itself in its open event is not shown, yet the call still returns 1.
    if (!w->isClosed()) show(w);
    return 1;
}

int WindowRegistry::closeWindow(const QString& className) {
    Window* w = window(className);
    if (!w) return 1;
    return w->close() ? 1 : -1;
}

// Gives the window the host its kind calls for; the host becomes its Qt parent and so its owner.
// The wanted size is read first, since placing the window in a layout or sub-window can change it.
void WindowRegistry::frameWindow(Window* w) {
    const QSize size = contentSize(w);
    switch (w->kind()) {
        case WindowKind::Main: {
            if (auto* f = qobject_cast<FrameWindow*>(w)) {
                m_frame = f;
                // The frame is at least 800 by 600, each side on its own: 640 by 700 becomes 800
                // by 700.
                f->mainWindow()->resize(size.expandedTo(QSize(800, 600)));
                return;
            }
            // A main window that is not a FrameWindow gets a plain host and is not known to
            // frame().
            auto* main = new QMainWindow;
            main->setAttribute(Qt::WA_DeleteOnClose);
            main->setCentralWidget(w);
            w->setHost(main);
            main->resize(size);
            return;
        }
        case WindowKind::Sheet:
            // Without an open frame there is no work area to hold the sheet, so it gets a
            // top-level window like a popup.
            if (FrameWindow* f = frame()) {
                QMdiSubWindow* sub = f->mdiArea()->addSubWindow(w);
                sub->setAttribute(Qt::WA_DeleteOnClose);
                w->setHost(sub);
                sub->adjustSize();
                // Outer size less inner size is the border, which is added to the size asked for:
                // 310 by 240 around 300 by 200, asked for 500 by 400, gives 510 by 440.
                if (w->testAttribute(Qt::WA_Resized)) sub->resize(sub->size() - sub->widget()->size() + size);
                return;
            }
            [[fallthrough]];
        case WindowKind::Popup: {
            QWidget* owner = frame() ? frame()->mainWindow() : nullptr;
            auto* host = new QWidget(owner, Qt::Window);
            host->setAttribute(Qt::WA_DeleteOnClose);
            putInLayout(host, w);
            w->setHost(host);
            host->resize(size);
            return;
        }
        case WindowKind::Response: {
            // A dialog opened from another dialog must belong to that one; next come the visible
            // active window and the open frame, else there is no owner.
            QWidget* owner = QApplication::activeModalWidget();
            if (!owner && QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
                owner = QApplication::activeWindow();
            if (!owner && frame()) owner = frame()->mainWindow();
            auto* host = new ResponseHost(owner);
            host->setWindow(w);
            host->setModal(true);
            putInLayout(host, w);
            if (w->ownTitleBar()) {
                host->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
                // The layout exists because putInLayout() has run; index 0 puts the title bar
                // above the window.
                static_cast<QVBoxLayout*>(host->layout())->insertWidget(0, new TitleBar(host, host));
            }
            w->setHost(host);
            host->resize(size);
            return;
        }
    }
}

void WindowRegistry::show(Window* w) {
    QWidget* host = w->host();
    host->show();
    // After show(), when the sub-window has its place in the area and can be corrected.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(host)) keepInside(sub);
    bringToFront(w);
    // The script that opened it may put the focus back into its own window before it returns; once it
    // has, the window opened last comes to the front again, with the focus.
    QPointer<Window> opened(w);
    // A zero timer fires once control is back in the event loop. The window may be gone by then,
    // hence the guarded pointer; if two were opened in a row, just the later one passes the test.
    QTimer::singleShot(0, this, [this, opened] {
        if (opened && !opened->isClosed() && !m_order.isEmpty() && m_order.last() == opened)
            bringToFront(opened);
    });
}

void WindowRegistry::bringToFront(Window* w) {
    QWidget* host = w->host();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(host)) {
        if (sub->isMinimized()) sub->showNormal();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        // The steps below act on a top-level window, so for a sheet they go to the one that holds
        // the work area.
        host = sub->window();
    } else if (host->isMinimized()) {
        host->showNormal();
    }
    host->raise();
    host->activateWindow();
}

int WindowRegistry::runResponse(Window* w) {
    // Valid because frameWindow() gives each response window a ResponseHost.
    auto* host = static_cast<ResponseHost*>(w->host());
    // Cleared so that the answer of an earlier dialog is not read as this one's.
    m_return = Value();
    w->runOpen();
    if (!w->isClosed()) {
        NestedEventLoop loop;
        host->exec();
    }
    if (w->isClosed()) m_return = w->returnValue();
    // The dialog can only end without its window closing when the program is quitting.
    m_open.remove(w->className());
    // Normally the closed signal has removed both entries already and this changes nothing. It has
    // to precede the delete, which destroys the window along with its host.
    m_order.removeAll(w);
    // Its scripts have returned once the modal loop is over.
    delete host;
    return 1;
}

bool WindowRegistry::loadLibrary(const QString& path, QString* error) {
    auto lib = std::make_unique<QLibrary>(path);
    if (!lib->load()) {
        if (error) *error = lib->errorString();
        return false;
    }
    using Entry = void (*)(WindowRegistry&);
    auto entry = reinterpret_cast<Entry>(lib->resolve("pelmo_register_library"));
    if (!entry) {
        if (error) *error = QStringLiteral("%1: no registration entry").arg(lib->fileName());
        // Nothing has been registered from it, so no factory points into its code.
        lib->unload();
        return false;
    }
    entry(*this);
    // Kept after registration: the factories are code inside the library.
    m_libraries.push_back(std::move(lib));
    return true;
}

int WindowRegistry::loadLibraries(const QStringList& names, const QString& folder, QStringList* errors) {
    int loaded = 0;
    // A failure does not stop the rest: of three names with the second missing, the result is 2
    // and one reason is added.
    for (const QString& name : names) {
        QString error;
        if (loadLibrary(QDir(folder).filePath(name), &error))
            ++loaded;
        else if (errors)
            errors->append(QStringLiteral("%1: %2").arg(name, error));
    }
    return loaded;
}

void WindowRegistry::loadLibrariesWhenNeeded(const QStringList& names, const QString& folder) {
    // Just the paths are stored; a missing file shows up when loading is tried.
    for (const QString& name : names) m_pendingLibraries.append(QDir(folder).filePath(name));
}

void WindowRegistry::loadPendingLibraries() const {
    // Loading registers classes: the registry is the same to its callers, with what they asked for in it.
    auto* self = const_cast<WindowRegistry*>(this);
    // Each path leaves the list before its library is loaded, so a registration entry that looks
    // up a class and comes back here does not load the same one again. A failed library is not
    // retried.
    while (!m_pendingLibraries.isEmpty()) {
        // A library that is not installed is simply absent.
        self->loadLibrary(m_pendingLibraries.takeFirst());
    }
}

QStringList WindowRegistry::loadedLibraries() const {
    // The pending libraries are loaded first, so asking for this list ends the delay that
    // loadLibrariesWhenNeeded() set up.
    loadPendingLibraries();
    QStringList out;
    for (const auto& lib : m_libraries) out.append(lib->fileName());
    return out;
}

}  // namespace pelmo
