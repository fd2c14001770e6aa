#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmo {

class Session;

/// A global that a menu item writes before its window step. `fromBusinessType` copies `gs_ywbh` at the
/// moment of the click instead of the literal value.
struct MenuGlobalWrite {
    QString global;  // "gs_xmbh", "gs_xmmc", "gs_lbmc", "gs_ywlb" or "gs_find.sname"
    QString value;
    bool fromBusinessType = false;
};

/// What a click on an item does: write its globals, then take one window step.
struct MenuAction {
    enum class Kind {
        None,    // separators, submenus, the entry with no caption
        Open,    // open the window class (an open window comes to the front)
        Reopen,  // close the open window of the class, then open it anew
        Help,    // show the user manual from the current directory
        Exit,    // close the frame that carries the bar
    };
    Kind kind = Kind::None;
    QString window;        // class opened, reopened or (Exit) closed
    bool outside = false;  // the class belongs to the product's outside libraries
    QList<MenuGlobalWrite> writes;

    bool acts() const { return kind != Kind::None; }
};

/// One entry of a menu class: the item's own class name, caption, toolbar settings, action and children.
/// The lists are ordered as on screen; positions (separators counted) make the rights codes.
struct MenuItem {
    QString name;  // class name, unique within a menu class: the identity in the rights table
    QString text;  // caption; "-" is a separator
    QString tag;
    QString toolbarItemName;  // picture path relative to the working directory
    QString toolbarItemText;
    bool toolbarItemVisible = true;
    bool visible = true;  // every item is visible when created; only the frame switches items off
    MenuAction action;
    QList<MenuItem> items;

    bool isSeparator() const { return text == QLatin1String("-"); }
    bool hasToolbarButton() const { return !toolbarItemName.isEmpty() && toolbarItemVisible; }
    /// The item below this one (any depth) with the class name, or null.
    const MenuItem* find(const QString& className) const;
};

/// The three menu classes and the frames that carry them.
inline constexpr const char* kMenuFull = "m_mf_menu_c";      // carried by w_mf_main2
inline constexpr const char* kMenuMedium = "m_mf_menu_b";    // carried by w_mf_main1
inline constexpr const char* kMenuAfterLogin = "m_mf_menu";  // carried by w_mf_main

/// A fresh instance of the menu class: the bar object (its `text` is the class name, its action opens the
/// cashier window) with the whole tree below it. nullopt for an unknown class name.
std::optional<MenuItem> createMenu(const QString& menuClass);
/// The frame window class that carries a menu class ("m_mf_menu" -> "w_mf_main").
QString frameOfMenu(const QString& menuClass);

/// The rights code of a position: two digits, 1-based, appended to the parent's code.
QString menuCode(const QString& parentCode, int position);
/// The caption as stored in the rights table: without "&", cut before the first tab.
QString menuCaptionForRights(const QString& text);

/// One visited entry of a walk three levels deep.
struct MenuVisit {
    const MenuItem* item;
    QString code;        // positional code in this bar
    int depth;           // 0 bar entry, 1 submenu item, 2 nested item
    QString parentCode;  // "0" for a bar entry
};

/// Walks the bar depth first in the order of the item lists, three levels deep. An entry that `accept`
/// refuses is skipped with everything below it (null: all accepted); positions count every entry.
void walkMenu(const MenuItem& bar, const std::function<void(const MenuVisit&)>& visit,
              const std::function<bool(const MenuVisit&)>& accept = {});

/// Writes the item's globals into the session (before its window step).
void applyMenuWrites(const MenuAction& action, Session& session);

}  // namespace pelmo
