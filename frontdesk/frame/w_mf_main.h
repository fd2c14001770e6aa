#pragma once

#include "frontdesk/frame/menu_model.h"
#include "frontdesk/frame/menu_rights.h"
#include "runtime/ui/framewindow.h"

#include <QHash>
#include <QPointer>

class QAction;
class QListWidget;
class QMenu;
class QStatusBar;
class QToolBar;

namespace pelmo {

class Dashboard;

/// The main frame: the menu bar of its menu class, the toolbar of the items' toolbar settings, the picture
/// dashboard, the bulletin lists, the status text and the background of the MDI area. When it opens, it
/// shows the items the operator's permission level has the right to (the built-in accounts see all), and
/// it becomes the registry's rights check for every window opened by class name. Closing it ends the
/// program: by 退出, its close button, Alt+F4 or its system menu, it first asks when an open window holds
/// changes not saved, and stays when the operator says no. `w_mf_main` carries `m_mf_menu`; `w_mf_main1`
/// and `w_mf_main2` the two larger bars.
class w_mf_main : public FrameWindow {
    Q_OBJECT
public:
    explicit w_mf_main(Session& session, const QString& menuClass = QString::fromLatin1(kMenuAfterLogin));
    ~w_mf_main() override;

    const QString& menuClass() const { return m_menuClass; }
    const MenuItem& menu() const { return m_menu; }
    /// The menu bar's action of an item (a submenu's action for a submenu), by class name.
    QAction* menuAction(const QString& itemClass) const { return m_actions.value(itemClass); }
    /// The toolbar button's action of an item; nullptr when it has none.
    QAction* toolbarAction(const QString& itemClass) const { return m_toolActions.value(itemClass); }
    QToolBar* toolBar() const { return m_toolbar; }
    Dashboard* dashboard() const { return m_dashboard; }
    QListWidget* bulletins() const { return m_bulletins; }
    QListWidget* notices() const { return m_notices; }

    /// Runs a dashboard cell as a click does: the right of the cell's item, then its window.
    int clickCell(const QString& itemClass);
    /// The registry's rights check: may the operator open this window class? With `tell` a refusal is
    /// said.
    bool mayOpen(const QString& windowClass, bool tell = true);

protected:
    void open() override;
    /// Keeps the frame (non-zero) when an open window holds changes not saved and the operator, asked with
    /// the names of those windows, says no.
    int closequery() override;
    /// The windows given up at the exit question are asked again at their next close when one of them
    /// keeps the frame.
    bool closeChildren() override;
    void onClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void addItems(QMenu* menu, const MenuItem& parent);
    QAction* makeAction(const MenuItem& item, QObject* owner);
    void buildToolbar();
    void buildDocks();
    void applyRights();
    void paintBackground();
    QPixmap backgroundPicture(const QSize& size) const;
    QString statusText() const;
    /// Gives an open window without a title the caption of the menu item that opens its class.
    void giveTitle(const QString& windowClass);
    /// The status text of a disabled menu item or toolbar or dashboard button under the mouse; empty
    /// when the event is about none.
    QString disabledTip(QObject* watched, QEvent* event) const;
    void showDisabledTip(QObject* watched, QEvent* event);

    QString m_menuClass;
    MenuItem m_menu;      // this frame's instance of its menu class
    MenuItem m_fullMenu;  // the full tree: captions of the dashboard, windows of the rights check
    MenuRights m_rights;
    QHash<QString, QAction*> m_actions;      // not owned (menu bar)
    QHash<QString, QAction*> m_toolActions;  // not owned (toolbar)
    QToolBar* m_toolbar = nullptr;           // not owned (main window)
    Dashboard* m_dashboard = nullptr;        // not owned (dock)
    QListWidget* m_bulletins = nullptr;      // not owned (dock)
    QListWidget* m_notices = nullptr;        // not owned (dock)
    QPixmap m_backFile;                      // the installation's background picture, when there is one
    QList<QPointer<QMenu>> m_menus;          // not owned (menu bar): the menus of this frame's bar
    QString m_disabledTip;                   // the status text shown for a disabled item, while it shows
    QPointer<QStatusBar> m_status;           // not owned (main window)
};

}  // namespace pelmo
