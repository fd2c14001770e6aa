#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class EditMask;
class GroupBox;
class StaticText;

/// The year-month dialog: asks for one month and answers it in `gs_find`: `scode` "1" and `svalue`
/// "yyyy.mm" when confirmed (OK or Enter), both "" after Cancel or Esc. Opening empties `scode` only, and
/// shows the month `svalue` holds ("yyyy.mm" or "yyyymm"), or the current month when it holds none.
class w_gz_gzny : public Window {
    Q_OBJECT
public:
    explicit w_gz_gzny(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_ny = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;

    void cb_1_clicked();
    void cb_2_clicked();
    /// Keys the dialog itself receives: the answer is emptied, then Enter confirms and Esc cancels.
    void key(int vk, int keyflags) override;

protected:
    void open() override;
};

}  // namespace pelmo
