#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The staff card dialog: shows the staff number (`gs_find.sname`) and name (`gs_find.sfilter`) and asks
/// for the card number. Answers through `gs_find`: `scode` "1" and the number without surrounding blanks
/// in `svalue` after 发卡 or Enter (only with a number typed); every field empty after 取消 or Esc.
class w_rs_fkxx : public Window {
    Q_OBJECT
public:
    explicit w_rs_fkxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    StaticText* st_2 = nullptr;
    StaticText* st_3 = nullptr;
    SingleLineEdit* sle_kh = nullptr;
    SingleLineEdit* sle_gh = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    GroupBox* gb_1 = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_4 = nullptr;

    void cb_1_clicked();
    void cb_4_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void clearAnswer();
};

}  // namespace pelmo
