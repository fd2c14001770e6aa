#pragma once

#include "frontdesk/frame/menu_model.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace pelmo {

class Transaction;
class Session;

/// Shows a message to the operator: title and text (the windows pass the runtime's message service).
using MenuNotify = std::function<void(const QString& title, const QString& text)>;

/// What one run of the rights writer did.
struct MenuRightsWrite {
    enum class Outcome {
        NoLevel,  // empty level code: nothing done
        Exists,   // the level already has rows of the business type: nothing written
        Written,  // rows inserted and committed
        Failed,   // a statement failed: rolled back, "菜单信息保存失败!!!" shown
    };
    Outcome outcome = Outcome::NoLevel;
    int rows = 0;  // rows inserted (and committed when Written)
};

/// Writes the rights rows of one permission level from a menu tree (the full bar in the program):
/// one row per item, depth first, with its positional code, class name, caption without "&", depth,
/// parent code and the initial right ("1" for the levels "9999" and "sa", else "0"). Entries that are not
/// visible or whose caption holds "-" (or is null) are skipped with everything below them; their position
/// still counts. Nothing is written when the level already has rows of the business type `ywbh`.
/// One transaction on `sqlca`: committed when every statement succeeded, else rolled back with the
/// message "菜单信息保存失败!!!" (title "系统信息").
MenuRightsWrite writeMenuRights(Transaction& sqlca, const QString& levelCode, const QString& ywbh,
                                const MenuItem& bar, const MenuNotify& notify);

/// The menu rights of an operator as the frame applies them. The built-in accounts have every right;
/// other operators have the rows of their permission level whose right `cdqx` is "1".
class MenuRights {
public:
    /// Everything allowed (the built-in accounts 9999 and sa).
    static MenuRights all();
    /// The granted rows of the level and business type. A level with no code has no right.
    static MenuRights load(Transaction& sqlca, const QString& levelCode, const QString& ywbh);
    /// The session's operator: all() for a built-in account, else load() by the level code `gs_pyhqx`.
    static MenuRights forSession(Session& session);

    /// An item of a bar is allowed by a granted row that names its class, or by a granted row without a
    /// class name whose code is the item's positional code. A row that names another class never allows
    /// the item, so the positions of a reduced bar cannot lend it the right of another item.
    bool allows(const QString& className, const QString& code) const;
    bool allowsAll() const { return m_all; }

private:
    bool m_all = false;
    QSet<QString> m_classes;
    QSet<QString> m_codesWithoutClass;
};

/// How the frame shows one item of its bar.
struct MenuItemState {
    bool visible = false;  // the operator's level has the item's right (and its parent is shown)
    bool enabled = false;  // shown and usable: false for a window of an outside library that is not installed
    QString statusTip;     // why a shown item is disabled
};
/// The state of every item of the bar (three levels), by class name; help and exit are shown for every
/// level. `installed` tells whether the window
/// class an item opens is there to open (registered at run time, by the program or a library loaded);
/// an item whose window is not is shown disabled with moduleNotInstalledText().
QHash<QString, MenuItemState> menuStates(const MenuItem& bar, const MenuRights& rights,
                                         const std::function<bool(const QString& windowClass)>& installed);
/// The status text of an item whose window is not installed.
QString moduleNotInstalledText();
/// True for the actions every permission level has, whatever its rights rows say: the manual and the exit.
bool everyLevelHas(const MenuAction& action);
/// True for an action that opens a window (a window that may be missing).
bool opensWindow(const MenuAction& action);

/// The reports of a window that opens on the report its items name in `gs_find.sname` (the statistics
/// window) that the rights allow, in the order of `reports`: a report that items of `bar` name is allowed
/// by the right of one of them; any other by the right of an item that opens the window naming none.
QStringList allowedReports(const MenuItem& bar, const MenuRights& rights, const QString& windowClass,
                           const QStringList& reports);

/// The dashboard's check: the right `cdqx` of the row of the level (`yhbh`) and item class (`ywmc`) is
/// "1". The built-in accounts pass without a lookup.
bool dashboardAllows(Transaction& sqlca, const Session& session, const QString& itemClass);

}  // namespace pelmo
