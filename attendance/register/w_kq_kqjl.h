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

/// The registration window: the organisation tree beside either the ticked staff list ("职员") or the
/// registrations of a period ("记录"). "&R 登记" registers an attendance item for the ticked staff; a
/// double-click deletes a registration; "&P 打印" prints the registrations.
class w_kq_kqjl : public ListWindow {
    Q_OBJECT
public:
    explicit w_kq_kqjl(Session& session, QWidget* parent = nullptr);
    ~w_kq_kqjl() override;

    TreeView* tv_bm = nullptr;
    StaticText* st_2 = nullptr;
    EditMask* em_ksrq = nullptr;
    EditMask* em_jsrq = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    RadioButton* rb_1 = nullptr;
    RadioButton* rb_2 = nullptr;
    StaticText* st_sl = nullptr;
    Button* cb_r = nullptr;
    Button* cb_print = nullptr;
    Button* cb_f = nullptr;
    Button* cb_quit1 = nullptr;
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_7 = nullptr;  // the registrations
    DataView* dw_8 = nullptr;  // the registrations as printed
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff view handed to the query dialog
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_3 = nullptr;
    GroupBox* gb_4 = nullptr;

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, ib_flag
    // The period `is_ksrq`, `is_jsrq` and `ii_action` are the base's.

    void wf_dw_find() override;
    void wf_dw_kqjl();
    void cb_r_clicked();
    void cb_print_clicked();
    void dw_7_doubleclicked();

protected:
    void open() override;
};

}  // namespace pelmo
