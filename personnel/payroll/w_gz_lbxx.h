#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class GroupBox;
class StaticText;

/// The pay category picker: offers every pay category but the one whose code is `gs_find.sname` and
/// answers `scode` "1" with the chosen code in `svalue`; Cancel empties `scode`, `sname` and `svalue`.
/// Opening empties `scode` and `svalue`; OK without a category chosen leaves the dialog open.
class w_gz_lbxx : public Window {
    Q_OBJECT
public:
    explicit w_gz_lbxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    StaticText* st_1 = nullptr;
    DropDownListBox* ddlb_lb = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;

    void cb_1_clicked();
    void cb_2_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
