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

/// The monthly attendance report: one month's monthly rows as a list per staff member, or (setting
/// RS_KQBB "1") as a grid of the month's days; narrowed by department, staff number or name and a staff
/// condition, sorted, printed and saved as a spreadsheet. It writes nothing to the database.
class w_r_kq_ybb : public ListWindow {
    Q_OBJECT
public:
    explicit w_r_kq_ybb(Session& session, QWidget* parent = nullptr);
    ~w_r_kq_ybb() override;

    // Controls, in the order the window builds them.
    Button* cb_s = nullptr;
    DataView* dw_3 = nullptr;  // the day grid's layout, never read
    DataView* dw_2 = nullptr;  // the leave balance layout, never read
    DropDownListBox* ddlb_bm = nullptr;
    StaticText* st_bm = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_5 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    Button* cb_p = nullptr;
    Button* cb_esc = nullptr;
    StaticText* st_px = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;  // the report
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog

    // State.
    QString is_ybb;   // the setting RS_KQBB: "1" the day grid
    QString is_bmmc;  // the department chosen in ddlb_bm

    /// Reads the month's report with the department, the name and the staff condition in force.
    void wf_dw_find() override;

    // Events of the controls.
    void em_ny_modified();
    void ddlb_bm_selectionchanged();
    void cb_s_clicked();
    void cb_p_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
};

}  // namespace pelmo
