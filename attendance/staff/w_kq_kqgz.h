#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;

/// The rule dialog: a shift, an attendance mode, swipes per day and the Saturday and Sunday rules. Answers
/// through `gs_find`: `scode` "1", the shift number in `dwname`, the mode in `sname`, the swipes in
/// `svalue`, the Saturday rule in `sfilter` and the Sunday rule in `wtitle`; all empty when cancelled.
class w_kq_kqgz : public Window {
    Q_OBJECT
public:
    explicit w_kq_kqgz(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    StaticText* st_22 = nullptr;
    DropDownListBox* ddlb_bc = nullptr;
    StaticText* st_11 = nullptr;
    DropDownListBox* ddlb_fs = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_cs = nullptr;
    StaticText* st_21 = nullptr;
    DropDownListBox* ddlb_zl = nullptr;
    StaticText* st_23 = nullptr;
    DropDownListBox* ddlb_zr = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_3 = nullptr;
    GroupBox* gb_2 = nullptr;

    void cb_1_clicked();
    void cb_3_clicked();

protected:
    void open() override;
    /// Enter and Esc do only what the focused control does with them.
    void key(int, int) override {}
};

}  // namespace pelmo
