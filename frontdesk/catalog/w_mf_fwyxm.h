#pragma once

#include "base/lists/editor_buttons.h"
#include "base/lists/list_editor.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class StaticText;

/// The service staff of one venue, edited in place in one grid; the save copies every staff member
/// into the personnel staff master.
class w_mf_fwyxm : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_mf_fwyxm(Session& session, QWidget* parent = nullptr);
    ~w_mf_fwyxm() override;

    // Controls (owned by the window as its children), in the order the window builds them.
    DropDownListBox* ddlb_px = nullptr;
    StaticText* st_22 = nullptr;
    StaticText* st_11 = nullptr;
    StaticText* st_title = nullptr;
    DropDownListBox* ddlb_ct = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_2 = nullptr;
    DropDownListBox* ddlb_ry = nullptr;
    StaticText* st_1 = nullptr;
    DataView* dw_1 = nullptr;

    QString is_ctbm;
    QString is_bbgs;
    int ii_action = 0;
    ListEditor editor{ii_action};  // the staff grid

    void wf_cb_enable();
    void wf_cb_disable();

    // Events of the controls (scripts and tests run them as the controls do).
    void ddlb_px_selectionchanged();
    void ddlb_ct_selectionchanged();
    void ddlb_ry_selectionchanged();
    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    int dw_1_key(int vk);
    void dw_1_rowfocuschanged(long currentrow);
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();

protected:
    void open() override;

private:
    void buildLayout();
};

}  // namespace pelmo
