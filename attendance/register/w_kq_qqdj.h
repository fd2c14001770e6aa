#pragma once

#include "base/lists/editor_buttons.h"
#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The absence registration window: the registrations of a period, narrowed by a name or number, a
/// staff condition and an item, and in their place a form of one registration, added, changed or
/// deleted one at a time.
class w_kq_qqdj : public ListWindow, public EditorButtons {
    Q_OBJECT
public:
    explicit w_kq_qqdj(Session& session, QWidget* parent = nullptr);
    ~w_kq_qqdj() override;

    StaticText* st_title = nullptr;
    StaticText* st_2 = nullptr;
    EditMask* em_ksrq = nullptr;
    EditMask* em_jsrq = nullptr;
    StaticText* st_lb = nullptr;
    DropDownListBox* ddlb_lb = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_px = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    Button* cb_find = nullptr;
    Button* cb_prn = nullptr;
    DataView* dw_1 = nullptr;  // the registrations
    DataView* dw_2 = nullptr;  // one registration
    DataView* dw_0 = nullptr;  // the staff view handed to the query dialog
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    // The period, the staff condition (kept until the query dialog's next answer) and `ii_action` are
    // the base's.
    QString is_ygbh, is_czrq, is_czsj;  // the registration last opened from the list

    void wf_dw_find() override;
    void cb_find_clicked() { cb_f_clicked(); }
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_prn_clicked();
    /// Enter or a double-click in the list: its registration in the form, for viewing.
    void view();
    long dw_2_itemchanged(long row, const QString& column, const QString& data);
    long dw_2_key(int vk);

protected:
    void open() override;
};

}  // namespace pelmo
