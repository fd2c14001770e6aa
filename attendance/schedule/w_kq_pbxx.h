#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;

/// The scheduling dialog: a date range and, for assignment, a shift. Answers through `gs_find`: `scode`
/// "1" assign, "2" copy, "3" delete (empty when cancelled), the dates "yyyymmdd" in `sname` and `svalue`,
/// the chosen shift number in `dwname` (assignment only).
class w_kq_pbxx : public Window {
    Q_OBJECT
public:
    explicit w_kq_pbxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_ksrq = nullptr;
    StaticText* st_21 = nullptr;
    EditMask* em_jsrq = nullptr;
    StaticText* st_22 = nullptr;
    DropDownListBox* ddlb_bc = nullptr;
    GroupBox* gb_2 = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;
    Button* cb_3 = nullptr;
    Button* cb_4 = nullptr;

    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

protected:
    void open() override;
    void key(int, int) override {}

private:
    void answer(const QString& action, const QString& shift);
};

}  // namespace pelmo
