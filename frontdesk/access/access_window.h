#pragma once

#include "base/lists/list_editor.h"
#include "runtime/ui/window.h"

#include <QList>
#include <initializer_list>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// What the permission level and operator account windows share: their list (`dw_1`), edited in place
/// through ListEditor, and beside it the authorisation items (`dw_2`, d_xt_sqxm) of the level of the
/// list's row shown; the title and the buttons in a row above them. Esc presses the exit button, Enter
/// moves on as Tab. A window makes its buttons (its captions), then build(); its open() calls openLists().
class AccessWindow : public Window {
    Q_OBJECT
public:
    StaticText* st_title = nullptr;
    Button* cb_add = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_esc = nullptr;
    DataView* dw_1 = nullptr;  // the list
    DataView* dw_2 = nullptr;  // the items of the level of the list's row shown
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    int ii_action = 0;             // 0 browse, 1 add, 2 modify (the levels window: 3 item editing)
    ListEditor editor{ii_action};  // the list

    void wf_cb_enable() { editor.enableBrowse(); }
    void wf_cb_disable() { editor.enableEdit(); }

protected:
    /// The window titled `title`, with the title label (red) of the same text.
    AccessWindow(Session& session, const QString& title, QWidget* parent);

    /// The list of `listView`, the items and the group boxes; the title and `buttons` in a row above the
    /// list beside the items; Tab through the list, the items, then `tabOrder`. The editor's browse
    /// buttons are `browse` (confirm and cancel its edit buttons, add its button after editing); the
    /// items shown are those of the level in `levelColumn` of the row the list shows.
    void build(const QString& listView, std::initializer_list<Button*> buttons,
               std::initializer_list<QWidget*> tabOrder, QList<Button*> browse, const QString& levelColumn);
    /// The opening: the items empty and read-only, the list read and read-only, its first row current
    /// with the focus and its items shown (the add button focused when the list is empty), browsing.
    void openLists();
    /// The items of the level (none for an empty code).
    void showItems(const QString& level);
    void key(int vk, int keyflags) override;

private:
    QString m_title;
    QString m_levelColumn;
};

}  // namespace pelmo
