#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;

/// The attendance item dialog: an item and a start and end date and time. Answers through `gs_find`:
/// `scode` "1", the dates "yyyymmdd" in `sname` and `svalue`, the times in `sfilter` and `wtitle`, the
/// item code in `dwname`; all empty when cancelled.
class w_kq_kqxx : public Window {
    Q_OBJECT
public:
    explicit w_kq_kqxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_ksrq = nullptr;
    EditMask* em_kssj = nullptr;
    StaticText* st_21 = nullptr;
    EditMask* em_jsrq = nullptr;
    EditMask* em_jssj = nullptr;
    StaticText* st_22 = nullptr;
    DropDownListBox* ddlb_xm = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_3 = nullptr;

    void cb_1_clicked();
    void cb_3_clicked();

protected:
    void open() override;
    /// Enter registers, Esc closes without an answer.
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
