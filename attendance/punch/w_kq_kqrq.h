#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class EditMask;
class GroupBox;
class StaticText;

/// The date-range dialog: asks for a period before an attendance window works over it. It opens on the
/// days that `sname` and `svalue` of `gs_find` offer ("yyyy.mm.dd"), else on today, and empties them.
/// Answers through `gs_find`: `scode` "1" with the start date in `sname` and the end date in `svalue`,
/// both as the fields show them ("yyyy.mm.dd"); all three empty when cancelled or closed another way.
class w_kq_kqrq : public Window {
    Q_OBJECT
public:
    explicit w_kq_kqrq(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_ks = nullptr;
    EditMask* em_js = nullptr;
    GroupBox* gb_2 = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;

    void cb_1_clicked();
    void cb_2_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
