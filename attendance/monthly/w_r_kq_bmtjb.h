#pragma once

#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The department attendance statistics "部门考勤统计表": for each day of a period, a line per team,
/// section and department with the registered and the attended head count and the staff-days late, early,
/// with overtime, sick, on personal leave and on trips, and a total line; narrowed by staff number or name
/// or a staff condition, sorted and printed. It writes nothing to the database.
class w_r_kq_bmtjb : public ListWindow {
    Q_OBJECT
public:
    explicit w_r_kq_bmtjb(Session& session, QWidget* parent = nullptr);
    ~w_r_kq_bmtjb() override;

    // Controls, in the order the window builds them.
    StaticText* st_11 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_2 = nullptr;
    EditMask* em_ksrq = nullptr;
    EditMask* em_jsrq = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    Button* cb_f1 = nullptr;
    Button* cb_f = nullptr;
    DataView* dw_1 = nullptr;  // the report
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    Button* cb_f6 = nullptr;
    Button* cb_esc = nullptr;
    StaticText* st_px = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    GroupBox* gb_41 = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    /// Reads the period's daily rows with the name or the staff condition in force.
    void wf_dw_find() override;
    void cb_f6_clicked();
    long dw_1_key(int vk);

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
