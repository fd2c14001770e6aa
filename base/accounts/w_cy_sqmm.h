#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class SingleLineEdit;
class StaticText;

/// The authorisation window: an operator who may authorise (account flag `ccbz` "1"; the built-in
/// accounts have every flag) types their account code and password. Granted: `gs_find.scode` = the
/// account code and `sname` = the operator's name; cancelled or refused: `scode` empty. The opener clears
/// the two fields before it opens the window. The password is checked against its salted hash and never
/// shown; three wrong tries end the window refused.
class w_cy_sqmm : public Window {
    Q_OBJECT
public:
    explicit w_cy_sqmm(Session& session, QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_yhbh = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_mm = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;

    int ii_tries = 0;  // wrong tries so far

    void cb_ok_clicked();
    void cb_cancel_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
