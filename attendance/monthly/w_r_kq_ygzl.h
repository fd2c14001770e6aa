#pragma once

#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The attendance staff list "职工考勤资料": every staff member with number, card, job title and
/// attendance settings; a search narrows it to the staff in service who match a typed text or the query
/// dialog's condition; sorted and printed. It writes nothing to the database.
class w_r_kq_ygzl : public ListWindow {
    Q_OBJECT
public:
    explicit w_r_kq_ygzl(Session& session, QWidget* parent = nullptr);
    ~w_r_kq_ygzl() override;

    // Controls, in the order the window builds them.
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_px = nullptr;
    Button* cb_print = nullptr;
    Button* cb_quit = nullptr;
    DataView* dw_1 = nullptr;  // the report
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DropDownListBox* ddlb_px = nullptr;

    /// The staff in service that the text, or else the condition, finds.
    void wf_dw_find() override;
    void cb_print_clicked();
    long dw_1_key(int vk);

protected:
    void open() override;
};

}  // namespace pelmo
