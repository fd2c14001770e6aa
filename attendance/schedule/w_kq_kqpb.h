#pragma once

#include "base/lists/list_window.h"
#include "base/lists/ticked_staff.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The schedule window: the organisation tree beside either the ticked staff list ("职员") or the
/// schedule list of a month ("排班表"); "&R 排班" assigns, copies or deletes the schedules of the ticked
/// staff through the scheduling dialog.
class w_kq_kqpb : public ListWindow {
    Q_OBJECT
public:
    explicit w_kq_kqpb(Session& session, QWidget* parent = nullptr);
    ~w_kq_kqpb() override;

    StaticText* st_5 = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    RadioButton* rb_1 = nullptr;
    RadioButton* rb_2 = nullptr;
    Button* cb_f = nullptr;
    Button* cb_r = nullptr;
    Button* cb_print = nullptr;
    Button* cb_quit1 = nullptr;
    StaticText* st_sl = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_3 = nullptr;
    GroupBox* gb_4 = nullptr;
    TreeView* tv_bm = nullptr;
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_7 = nullptr;  // the schedule list
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff view handed to the query dialog

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, ib_flag
    // The month `is_ny` and `ii_action` are the base's.

    void wf_dw_find() override;
    void wf_dw_pbjl();
    void em_ny_modified();
    void cb_r_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
