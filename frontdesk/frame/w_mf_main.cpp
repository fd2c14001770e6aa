/*
 * Puts the operator's main frame together from a menu tree and keeps it in step with the
 * operator's rights. open() loads the rights, builds the bar, toolbar and docks, and then applies
 * visibility and enablement to them in one pass. Two trees are in play: m_menu is what this
 * frame's bar shows, m_fullMenu is what the dashboard, the window titles and the rights check look
 * things up in. Item class names are the shared key that ties a menu action to its toolbar button
 * and back to its MenuItem. While open, the frame filters the application's events and serves as
 * the registry's rights check; onClose() withdraws from both.
 */
#include "frontdesk/frame/w_mf_main.h"
#include "base/settings/system_settings.h"

#include "frontdesk/frame/dashboard.h"
#include "frontdesk/frame/menu_click.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/core/clock.h"
#include "runtime/core/heldfiles.h"
#include "runtime/ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QGuiApplication>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmo {

namespace {

// The picture of a toolbar button: the installation's file when it exists, else a tile drawn in code.
QIcon toolbarIcon(const MenuItem& item, const QString& workdir) {
    // The item's path is a Windows path relative to the working folder: ".\BMP\a.bmp" becomes
    // "./BMP/a.bmp", then "BMP/a.bmp", and is looked up below workdir.
    QString rel = item.toolbarItemName;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1String("./"))) rel.remove(0, 2);
    const QString file = QDir(workdir).filePath(rel);
    if (QFileInfo(file).isFile() && !heldfiles::isHeld(file)) {
        QPixmap pm(file);
        // A file that exists but does not decode as a picture gives a null pixmap, and the button
        // falls through to the drawn tile.
        if (!pm.isNull()) return QIcon(pm);
    }
    static const QColor colors[] = {QColor(0xd9, 0x53, 0x4f), QColor(0x29, 0x80, 0xb9),
                                    QColor(0x27, 0xae, 0x60), QColor(0x8e, 0x44, 0xad),
                                    QColor(0xe6, 0x7e, 0x22)};
    // The colour is derived from the item's name, so a button's tile does not depend on its place
    // in the toolbar. The modulus must match the number of entries in colors.
    const QColor c = colors[qHash(item.name) % 5];
    return QIcon(tilePicture(item.toolbarItemText, c, 32));
}

}  // namespace

w_mf_main::w_mf_main(Session& session, const QString& menuClass)
    : FrameWindow(session), m_menuClass(menuClass) {
    // A menu class createMenu() does not know leaves an empty tree, so the frame then comes up
    // with an empty bar and toolbar.
    m_menu = createMenu(menuClass).value_or(MenuItem());
    m_fullMenu = *createMenu(QString::fromLatin1(kMenuFull));
}

// Covers a frame destroyed without having gone through onClose(); removing a filter that is
// already gone does nothing.
w_mf_main::~w_mf_main() { qApp->removeEventFilter(this); }

void w_mf_main::open() {
    Session& s = session();
    mainWindow()->setWindowTitle(s.gs_title);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mainWindow()->resize(screen->availableSize());
    // The order matters: applyRights() reads m_rights, walks the actions the menu and toolbar
    // steps registered, and uses m_dashboard without a null check, so it has to come after the
    // three build steps.
    m_rights = MenuRights::forSession(s);
    buildMenu();
    buildToolbar();
    buildDocks();
    applyRights();
    paintBackground();
    // A sheet larger than the work area (a small screen, a window maximised beyond its least size) is
    // scrolled to, never cut off.
    mdiArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The status text stays on the right while item tips come and go on the left.
    auto* status = new QLabel(statusText(), statusBar());
    status->setObjectName(QStringLiteral("st_status"));
    statusBar()->addPermanentWidget(status);
    mainWindow()->setWindowIcon(QApplication::windowIcon());
    // Disabled items and buttons get no hover of their own: their status text is shown from here.
    m_status = statusBar();
    // The filter sits on the application because the menus and buttons concerned are many and are
    // created in several places. eventFilter() therefore runs for events of every widget and must
    // stay cheap for those it does not want.
    qApp->installEventFilter(this);
    if (WindowRegistry* reg = s.windows) {
        // The check captures this frame, so it may not outlive it; onClose() replaces it with an
        // empty one.
        reg->setRightsCheck([this](const QString& cls, bool tell) { return mayOpen(cls, tell); });
        connect(reg, &WindowRegistry::windowOpened, this, [this](const QString& cls) {
            // After the window's open event: a window that gave itself no title takes its menu item's.
            QTimer::singleShot(0, this, [this, cls] { giveTitle(cls); });
        });
    }
}

// Works from the class name rather than a pointer because it runs from a timer, after control has
// gone back to the event loop; a window that is gone by then, or that has a title of its own, is
// left alone.
void w_mf_main::giveTitle(const QString& windowClass) {
    WindowRegistry* reg = session().windows;
    Window* w = reg ? reg->window(windowClass) : nullptr;
    if (!w || !w->windowTitle().isEmpty()) return;
    walkMenu(m_fullMenu, [&](const MenuVisit& v) {
        // The title is tested again at each visit so that the first matching item in menu order
        // gives the caption, and later items opening the same class do not overwrite it.
        if (w->windowTitle().isEmpty() && opensWindow(v.item->action) && v.item->action.window == windowClass)
            w->setWindowTitle(plainCaption(v.item->text));
    });
}

QString w_mf_main::disabledTip(QObject* watched, QEvent* event) const {
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && m_menus.contains(menu)) {
        if (event->type() != QEvent::MouseMove) return QString();
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A disabled entry is found by geometry: the mouse position and actionGeometry() are both
        // in the menu's own coordinates. An enabled entry yields no tip here, since Qt shows its
        // status tip itself.
        for (const QAction* a : menu->actions())
            if (menu->actionGeometry(const_cast<QAction*>(a)).contains(at))
                return a->isEnabled() ? QString() : a->statusTip();
        return QString();
    }
    auto* button = qobject_cast<QToolButton*>(watched);
    // Buttons in other top-level windows, such as dialogs, are left out, because the message would
    // appear in a status bar they do not belong to.
    if (!button || button->isEnabled() || !m_status || button->window() != m_status->window())
        return QString();
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter &&
        event->type() != QEvent::HoverEnter)
        return QString();
    // A toolbar button carries its text on its default action, while a dashboard cell has no such
    // action and holds the text itself; applyRights() fills both.
    return button->defaultAction() ? button->defaultAction()->statusTip() : button->statusTip();
}

void w_mf_main::showDisabledTip(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseMove && t != QEvent::Enter && t != QEvent::HoverEnter && t != QEvent::Leave &&
        t != QEvent::Hide)
        return;
    // The status bar goes before the frame does: from then on there is nothing to show.
    if (!m_status) return;
    // Since this sees events from the whole application, an empty tip is the normal case and
    // usually means the event concerns some other widget.
    const QString tip = disabledTip(watched, event);
    if (!tip.isEmpty()) {
        // Mouse moves come in quick succession, so the message is set only when it differs from
        // the one showing. m_disabledTip remembers what was put there, so that later only this
        // frame's own text is cleared and not a message from elsewhere.
        if (m_status->currentMessage() != tip) m_status->showMessage(tip);
        m_disabledTip = tip;
    } else if (!m_disabledTip.isEmpty() && t != QEvent::Enter && t != QEvent::HoverEnter) {
        // The mouse moved on: the tip goes, unless something has replaced it meanwhile.
        if (m_status->currentMessage() == m_disabledTip) m_status->clearMessage();
        m_disabledTip.clear();
    }
}

// Returns 0 to let the frame close and 1 to keep it. Nothing is asked when no window holds unsaved
// changes, and any answer but the first button keeps the frame.
int w_mf_main::closequery() {
    WindowRegistry* reg = session().windows;
    if (!reg) return 0;
    QList<Window*> held;
    QStringList titles;
    // The frame is what is left; the windows in it are asked.
    for (Window* w : reg->openWindows())
        if (w->kind() != WindowKind::Main && !w->isClosed() && w->hasUnsavedChanges()) {
            held << w;
            titles << w->windowTitle();
        }
    if (held.isEmpty()) return 0;
    const int answer = messageBox(
        QStringLiteral("系统信息"),
        QStringLiteral("以下窗口的数据还没有保存：\n%1\n确实要退出系统吗？").arg(titles.join(u'\n')),
        Icon::Question, Buttons::YesNo, 2);
    if (answer != 1) return 1;
    // Given up once: the windows do not ask again as they close.
    for (Window* w : held) w->setUnsavedGivenUp(true);
    return 0;
}

// closequery() has marked the windows as given up before the children close. If one of them still
// refuses, the program goes on, and the marks must be taken back or the next close of such a
// window would drop its changes without asking.
bool w_mf_main::closeChildren() {
    if (FrameWindow::closeChildren()) return true;
    if (WindowRegistry* reg = session().windows)
        for (Window* w : reg->openWindows()) w->setUnsavedGivenUp(false);
    return false;
}

// Both hooks call back into this frame, so they are taken away as soon as it closes rather than
// when the object is destroyed.
void w_mf_main::onClose() {
    qApp->removeEventFilter(this);
    if (WindowRegistry* reg = session().windows) reg->setRightsCheck({});
}

QAction* w_mf_main::makeAction(const MenuItem& item, QObject* owner) {
    // A separator is a line: a menu would print its "-" caption beside it.
    auto* a = new QAction(item.isSeparator() ? QString() : item.text, owner);
    a->setObjectName(item.name);
    if (item.isSeparator()) a->setSeparator(true);
    if (item.action.acts()) {
        // The name is captured instead of a pointer into the tree, and the item is looked up in
        // m_menu at the click. An item whose action does nothing gets no connection at all.
        const QString name = item.name;
        connect(a, &QAction::triggered, this, [this, name] {
            if (const MenuItem* it = m_menu.find(name)) clickMenuItem(*it, session());
        });
    }
    return a;
}

// Calls itself for nested submenus. Submenus and plain items both go into m_actions under their
// class name, so applyRights() can hide a whole submenu in the same way as a single entry; names
// must be unique within a bar, as a repeated one would replace the earlier entry.
void w_mf_main::addItems(QMenu* menu, const MenuItem& parent) {
    for (const MenuItem& it : parent.items) {
        if (!it.items.isEmpty()) {
            QMenu* sub = menu->addMenu(it.text);
            // disabledTip() recognises this frame's menus by this list; a menu not added here
            // would show no tip for its disabled entries.
            m_menus << sub;
            sub->setObjectName(it.name);
            sub->menuAction()->setObjectName(it.name);
            m_actions.insert(it.name, sub->menuAction());
            addItems(sub, it);
        } else {
            QAction* a = makeAction(it, menu);
            menu->addAction(a);
            m_actions.insert(it.name, a);
        }
    }
}

// Starts from an empty bar and empty tables, so that m_actions holds no pointers to actions of an
// earlier build.
void w_mf_main::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->clear();
    m_actions.clear();
    m_menus.clear();
    for (const MenuItem& entry : m_menu.items) {
        if (!entry.items.isEmpty()) {
            QMenu* sub = bar->addMenu(entry.text);
            m_menus << sub;
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            m_actions.insert(entry.name, sub->menuAction());
            addItems(sub, entry);
        } else {
            QAction* a = makeAction(entry, bar);
            bar->addAction(a);
            m_actions.insert(entry.name, a);
        }
    }
}

void w_mf_main::buildToolbar() {
    m_toolbar = mainWindow()->addToolBar(QStringLiteral("工具栏"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setMovable(false);
    // Walks the frame's own bar and not the full tree, so a button exists only for an item this
    // bar has. The button gets a separate action, stored under the item's name, which is how
    // applyRights() finds the partner of a menu action.
    walkMenu(m_menu, [&](const MenuVisit& v) {
        const MenuItem& it = *v.item;
        if (!it.hasToolbarButton()) return;
        auto* a = new QAction(toolbarIcon(it, session().gs_workdir), it.toolbarItemText, m_toolbar);
        a->setObjectName(QStringLiteral("tb_") + it.name);
        a->setToolTip(it.tag);
        const QString name = it.name;
        connect(a, &QAction::triggered, this, [this, name] {
            if (const MenuItem* item = m_menu.find(name)) clickMenuItem(*item, session());
        });
        m_toolbar->addAction(a);
        m_toolActions.insert(it.name, a);
    });
}

void w_mf_main::buildDocks() {
    QMainWindow* mw = mainWindow();
    auto* dashDock = new QDockWidget(QStringLiteral("功能导航"), mw);
    dashDock->setObjectName(QStringLiteral("dock_dashboard"));
    dashDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The dashboard is built from the full tree, so its cells may stand for items this frame's bar
    // does not contain. Their clicks go through clickCell(), which asks for the right itself.
    m_dashboard = new Dashboard(
        m_fullMenu, [this](const QString& cls) { clickCell(cls); }, dashDock);
    dashDock->setWidget(m_dashboard);
    mw->addDockWidget(Qt::LeftDockWidgetArea, dashDock);

    auto* listDock = new QDockWidget(QStringLiteral("公告信息"), mw);
    listDock->setObjectName(QStringLiteral("dock_bulletins"));
    listDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* box = new QWidget(listDock);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(new QLabel(QStringLiteral("系统公告"), box));
    m_bulletins = new QListWidget(box);
    m_bulletins->setObjectName(QStringLiteral("lb_gg"));
    lay->addWidget(m_bulletins, 2);
    lay->addWidget(new QLabel(QStringLiteral("今日提示"), box));
    m_notices = new QListWidget(box);
    m_notices->setObjectName(QStringLiteral("lb_ts"));
    lay->addWidget(m_notices, 1);
    listDock->setWidget(box);
    // Both docks share the left column, one in front of the other, so the sheets keep the width of a
    // 1366-pixel screen less one column and the dashboard's seven page tabs keep their height.
    mw->addDockWidget(Qt::LeftDockWidgetArea, listDock);
    mw->tabifyDockWidget(dashDock, listDock);
    // Tabbing puts the second dock in front, so the dashboard has to be raised afterwards to be
    // what the operator sees first.
    dashDock->raise();

    Session& s = session();
    // The notices of the code list "系统公告", in their order.
    const QList<Values> rows =
        s.sqlca.selectAll(QStringLiteral("SELECT mc, sm FROM xt_dmb WHERE xm = ? ORDER BY xh, bm"),
                          {QStringLiteral("系统公告")});
    for (const Values& r : rows) {
        QString line = r.value(0).toString();
        // A row with mc "A" and sm "B" is listed as "A：B"; with sm empty or null it is just "A".
        if (!r.value(1).toString().isEmpty()) line += QStringLiteral("：") + r.value(1).toString();
        m_bulletins->addItem(line);
    }
    if (rows.isEmpty()) m_bulletins->addItem(QStringLiteral("暂无公告"));
    const QDate today = Clock::instance().now().date();
    m_notices->addItem(QStringLiteral("今天是 %1").arg(today.toString(QStringLiteral("yyyy年M月d日"))));
    m_notices->addItem(QStringLiteral("操作员：%1 [%2]").arg(s.gs_pname, s.gs_pcode));
    if (!s.gs_dwmc.isEmpty()) m_notices->addItem(QStringLiteral("单位：%1").arg(s.gs_dwmc));
}

void w_mf_main::applyRights() {
    WindowRegistry* reg = session().windows;
    // Without a registry no window counts as installed, so items that open one are shown disabled.
    const auto installed = [reg](const QString& cls) { return reg && reg->isRegistered(cls); };
    const QHash<QString, MenuItemState> states = menuStates(m_menu, m_rights, installed);
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
        // A name that menuStates() does not return yields the default state, which is hidden and
        // disabled; an item is shown only when it is expressly listed as visible.
        const MenuItemState st = states.value(it.key());
        it.value()->setVisible(st.visible);
        it.value()->setEnabled(st.enabled);
        it.value()->setStatusTip(st.statusTip);
        if (QAction* tb = m_toolActions.value(it.key())) {
            tb->setVisible(st.visible);
            tb->setEnabled(st.enabled);
            tb->setStatusTip(st.statusTip);
            if (const MenuItem* item = m_menu.find(it.key()))
                tb->setToolTip(st.statusTip.isEmpty() ? item->tag : st.statusTip);
        }
    }
    // A cell stands for its item: a module that is not installed shows as such.
    for (const QString& cls : m_dashboard->cellItems()) {
        const MenuItem* item = m_fullMenu.find(cls);
        QToolButton* cell = m_dashboard->cell(cls);
        if (!item || !cell) continue;
        const bool missing = opensWindow(item->action) && !installed(item->action.window);
        cell->setEnabled(!missing);
        cell->setToolTip(missing ? moduleNotInstalledText() : plainCaption(item->text));
        cell->setStatusTip(missing ? moduleNotInstalledText() : QString());
    }
}

void w_mf_main::paintBackground() {
    // The installation's picture when present, else one drawn here; both follow the area's size.
    const QString file = QDir(session().gs_workdir).filePath(QStringLiteral("BMP/back.bmp"));
    if (QFileInfo(file).isFile() && !heldfiles::isHeld(file)) m_backFile.load(file);
    mdiArea()->viewport()->installEventFilter(this);
    // The area may not have its final size yet, so the first picture is at least 400 by 300; the
    // resize handling in eventFilter() then replaces it with one of the real size.
    mdiArea()->setBackground(
        QBrush(backgroundPicture(mdiArea()->viewport()->size().expandedTo(QSize(400, 300)))));
}

QPixmap w_mf_main::backgroundPicture(const QSize& size) const {
    // Scales from the loaded original each time, so repeated resizing does not add up losses; the
    // proportions follow the area and not the picture.
    if (!m_backFile.isNull()) return m_backFile.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int w = size.width();
    const int h = size.height();
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x2c, 0x3e, 0x50));
    g.setColorAt(1, QColor(0x6c, 0x5b, 0x7b));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(255, 255, 255, 36));
    // Twelve faint rings, each 14 pixels further left, 20 further down and slightly larger than
    // the one before.
    for (int i = 0; i < 12; ++i)
        p.drawEllipse(QPointF(w * 0.72 - i * 14, h * 0.28 + i * 20), w * 0.2 + i * 10, h * 0.1 + i * 4);
    QFont f = p.font();
    // Type sizes follow the width with a lower bound. At 400 by 300, 400/22 is 18, so the title
    // takes 24 pixels and its box runs from 186 to 234; 400/45 is 8, so the unit line takes 14 and
    // starts at 186 + 4 * 14 = 242.
    f.setPixelSize(qMax(24, w / 22));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRect(0, int(h * 0.62), w, f.pixelSize() * 2), Qt::AlignCenter, session().gs_title);
    f.setPixelSize(qMax(14, w / 45));
    f.setBold(false);
    p.setFont(f);
    const QString unit = session().gs_dwmc.isEmpty() ? session().gs_gsmc : session().gs_dwmc;
    p.drawText(QRect(0, int(h * 0.62) + f.pixelSize() * 4, w, f.pixelSize() * 2), Qt::AlignCenter, unit);
    return pm;
}

bool w_mf_main::eventFilter(QObject* watched, QEvent* event) {
    showDisabledTip(watched, event);
    if (watched == mdiArea()->viewport() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // An empty size is skipped because a pixmap of that size could not be painted on.
        if (!size.isEmpty()) mdiArea()->setBackground(QBrush(backgroundPicture(size)));
    }
    // The event is passed on to the base class whatever was done here, so watching does not
    // swallow input meant for the widgets.
    return FrameWindow::eventFilter(watched, event);
}

QString w_mf_main::statusText() const {
    Session& s = session();
    const QString code = systemSetting(s.sqlca, QStringLiteral("XT_GSBH"));
    QString text = QStringLiteral("操作员：%1  ").arg(s.gs_pname);
    if (!code.isEmpty()) text += QStringLiteral("企业编码：%1  ").arg(code);
    // The unit falls back from gs_dwmc to gs_gsmc, as in the drawn background, and the part is
    // left out when both are empty; the enterprise code is likewise left out when not set.
    const QString unit = s.gs_dwmc.isEmpty() ? s.gs_gsmc : s.gs_dwmc;
    if (!unit.isEmpty()) text += QStringLiteral("单位：%1  ").arg(unit);
    text += QStringLiteral("日期：%1").arg(datetext::display(datetext::today()));
    return text;
}

// Returns 0 when the cell names no item or one that does nothing, -1 when the right is refused or
// there is no registry, and otherwise what openWindow() returns.
int w_mf_main::clickCell(const QString& itemClass) {
    const MenuItem* item = m_fullMenu.find(itemClass);
    if (!item || !item->action.acts()) return 0;
    // Asks through the database connection for this one item class instead of using m_rights,
    // which was loaded once when the frame opened.
    if (!dashboardAllows(session().sqlca, session(), itemClass)) {
        messageBox(QStringLiteral("系统信息"),
                   QStringLiteral("您没有使用[%1]的权限!!!").arg(plainCaption(item->text)),
                   Icon::Exclamation);
        return -1;
    }
    WindowRegistry* reg = session().windows;
    return reg ? reg->openWindow(item->action.window) : -1;
}

// Restricts only windows that some item of the full menu opens. A class no item names, such as a
// window reached from inside another, is let through.
bool w_mf_main::mayOpen(const QString& windowClass, bool tell) {
    if (m_rights.allowsAll()) return true;
    bool opensFromMenu = false;
    bool allowed = false;
    // The full tree is walked because the rights rows carry the positional codes of the full bar;
    // codes from a reduced bar would not match them. The walk covers every item that opens the
    // class, and a right to one of them is enough: with two such items and only the second
    // granted, the window opens.
    walkMenu(m_fullMenu, [&](const MenuVisit& v) {
        const MenuAction& a = v.item->action;
        if (a.window != windowClass ||
            (a.kind != MenuAction::Kind::Open && a.kind != MenuAction::Kind::Reopen))
            return;
        opensFromMenu = true;
        if (m_rights.allows(v.item->name, v.code)) allowed = true;
    });
    if (!opensFromMenu || allowed) return true;
    // With tell false the caller gets the answer without a message box, for a check that should
    // stay silent.
    if (tell)
        messageBox(QStringLiteral("系统信息"), QStringLiteral("您没有使用此功能的权限!!!"),
                   Icon::Exclamation);
    return false;
}

}  // namespace pelmo
