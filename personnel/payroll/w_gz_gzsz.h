#pragma once

#include "base/list_window.h"
#include "base/ticked_staff.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The attendance rules window: the organisation tree beside either the ticked staff list ("职员") or the
/// attendance registrations ("记录"). "&S 设置" gives every ticked staff member a shift with its attendance
/// rules; "&F 登记" registers an attendance item over a period for them, or removes their registrations
/// of that period; "&P 打印" prints the registrations.
class w_gz_gzsz : public ListWindow {
    Q_OBJECT
public:
    explicit w_gz_gzsz(Session& session, QWidget* parent = nullptr);
    ~w_gz_gzsz() override;

    // Controls, in the order the window builds them.
    Button* cb_s = nullptr;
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
    DataView* dw_8 = nullptr;  // the registration columns offered by the query dialog
    DataView* dw_7 = nullptr;  // the registrations, as printed

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, the ticks

    /// The ticked staff list with the filters in force, in front.
    void wf_dw_find() override;
    /// The registrations with the filters in force, with their headings, in front.
    void wf_dw_kqjl();
    void cb_s_clicked();
    void cb_r_clicked();
    void cb_print_clicked();

protected:
    void open() override;
    void queryList() override;
    DataView* queryView() const override;
};

}  // namespace pelmo
