#pragma once

#include "base/lists/list_form_editor.h"
#include "personnel/org/editor_frame.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The company editor: the companies in a list, one company at a time in a form in its place. F1 in a
/// classification field opens the code picker; a classification typed as a code or a name is stored as
/// the code list entry's name; the company code is zero-filled to two digits.
class w_rs_gszl : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_rs_gszl(Session& session, QWidget* parent = nullptr);

    // Controls (owned by the window as its children), in the order the window builds them.
    StaticText* st_title = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;  // d_rs_gsmc
    DataView* dw_2 = nullptr;  // d_rs_gsmc_w

    int ii_action = 0;
    /// The company last opened from the list.
    QString& is_gsbh() { return m_editor.viewed; }

    void wf_cb_enable() { m_editor.list().enableBrowse(); }
    void wf_cb_disable() { m_editor.list().enableEdit(); }

    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    long dw_2_key(int vk);
    long dw_2_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;

private:
    ListFormEditor m_editor{ii_action};
};

}  // namespace pelmo
