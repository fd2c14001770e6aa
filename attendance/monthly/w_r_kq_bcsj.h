#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The shift sheet "班次时间明细表": every shift with its minimum and maximum time and its five on and off
/// times; a text keeps the shifts of that code or with it in their name; zoomed and printed. It writes
/// nothing to the database.
class w_r_kq_bcsj : public Window {
    Q_OBJECT
public:
    explicit w_r_kq_bcsj(Session& session, QWidget* parent = nullptr);
    ~w_r_kq_bcsj() override;

    // Controls, in the order the window builds them.
    StaticText* st_1 = nullptr;
    StaticText* st_2 = nullptr;
    DropDownListBox* ddlb_bl = nullptr;  // the zoom
    Button* cb_2 = nullptr;
    Button* cb_1 = nullptr;
    DataView* dw_1 = nullptr;  // the sheet
    SingleLineEdit* sle_xm = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_2 = nullptr;

    /// Keeps the shifts the text finds (a blank text keeps the filter as it is).
    void wf_dw_find();
    void sle_xm_modified();
    void ddlb_bl_selectionchanged();
    void cb_2_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
