#pragma once

#include "base/lists/list_editor.h"
#include "personnel/org/editor_frame.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The department, section and team editors: the units of one level edited in place in one grid, with
/// add, modify, delete, the code repair "&P 刷新", confirm, cancel and exit. Enter walks a row and
/// appends a stamped row from its last column; codes are zero-filled and parent units typed as a code or
/// a name are looked up. The three windows differ only in their level.
class UnitListWindow : public Window, public EditorButtons {
    Q_OBJECT
public:
    // Controls (owned by the window as its children), in the order the window builds them.
    StaticText* st_title = nullptr;
    Button* cb_prn = nullptr;
    DataView* dw_1 = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;

    int ii_action = 0;

    int level() const { return m_level; }
    void wf_cb_enable() { m_editor.enableBrowse(); }
    void wf_cb_disable() { m_editor.enableEdit(); }

    // Events of the controls (scripts and tests run them as the controls do).
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_prn_clicked();
    long dw_1_key(int vk);
    long dw_1_itemchanged(long row, const QString& column, const QString& data);

protected:
    UnitListWindow(Session& session, int level, QWidget* parent);
    void open() override;
    /// The title text shown when the window opens.
    virtual QString title() const;

private:
    int m_level;
    ListEditor m_editor{ii_action};
};

}  // namespace pelmo
