#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The pay adjustment dialog: one pay item keyed per staff member, its new amount, the calculation method
/// and the adjustment date. Answers through `gs_find`: `scode` "1", the date "yyyymmdd" in `sname`, the
/// amount as typed in `svalue`, the method in `sfilter`, the item code in `dwname`; all empty when
/// cancelled. 调整工资 does nothing until a pay item is chosen.
class w_gz_gzxx : public Window {
    Q_OBJECT
public:
    explicit w_gz_gzxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    StaticText* st_22 = nullptr;
    DropDownListBox* ddlb_xm = nullptr;
    StaticText* st_1 = nullptr;
    SingleLineEdit* em_gzje = nullptr;  // "######0.00": at most seven digits, two places
    StaticText* st_21 = nullptr;
    EditMask* em_rq = nullptr;
    DropDownListBox* ddlb_fs = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_3 = nullptr;

    void cb_1_clicked();
    void cb_3_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
