#pragma once

#include "base/list_window.h"
#include "base/ticked_staff.h"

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

/// The pay adjustment window: the organisation tree beside either the ticked staff list ("职员") or the
/// pay adjustment log of a period ("记录"). "&R 工资" sets one pay item to a new amount for every ticked
/// staff member and logs each change.
class w_gz_gzjl : public ListWindow {
    Q_OBJECT
public:
    explicit w_gz_gzjl(Session& session, QWidget* parent = nullptr);
    ~w_gz_gzjl() override;

    // Controls, in the order the window builds them.
    EditMask* em_jsrq = nullptr;
    EditMask* em_ksrq = nullptr;
    StaticText* st_2 = nullptr;
    RadioButton* rb_2 = nullptr;
    RadioButton* rb_1 = nullptr;
    StaticText* st_sl = nullptr;
    Button* cb_r = nullptr;
    Button* cb_quit1 = nullptr;
    Button* cb_print = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff columns offered by the query dialog
    GroupBox* gb_3 = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_7 = nullptr;  // the adjustment log

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, ib_flag, the ticks

    /// The ticked staff list with the filters in force, in front.
    void wf_dw_find() override;
    /// The adjustment log with the filters in force, in front.
    void wf_dw_tzjl();
    void cb_r_clicked();

protected:
    void open() override;
    void queryList() override;
    DataView* queryView() const override;
};

}  // namespace pelmo
