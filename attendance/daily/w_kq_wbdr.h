#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// Asks for the day of a one-day punch import and the folder that holds the month's punch text file
/// ("yyyymm.TXT"). Opened with the day "yyyymmdd" in `gs_find.sname` and the folder in `gs_find.svalue`;
/// answers `scode` "1" with the day and the folder in `sname` and `svalue`, `scode` empty when cancelled.
class w_kq_wbdr : public Window {
    Q_OBJECT
public:
    explicit w_kq_wbdr(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_rq = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_wjj = nullptr;
    Button* cb_3 = nullptr;  // picks a file of the folder
    Button* cb_1 = nullptr;
    Button* cb_4 = nullptr;
    GroupBox* gb_1 = nullptr;

    void cb_1_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
