#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class StaticText;

/// The rights window: the menu items of one permission level (`gs_find.scode`, its name in `sname`) with
/// the right of each. Granting an item grants the menus above it, revoking one revokes the items below
/// it, so what is granted can be reached. Saved by "&S 保存". Opened again for another level, it shows
/// that level (after asking what to do with unsaved ticks of the one shown).
class w_xt_ygqx : public Window {
    Q_OBJECT
public:
    explicit w_xt_ygqx(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    Button* cb_save = nullptr;
    Button* cb_esc = nullptr;
    DataView* dw_1 = nullptr;  // d_xt_ygqx

    QString is_yhbh;  // the level code

    /// Sets the right of the row and follows it up (granted) or down (revoked) the menu tree.
    void wf_set_right(long row, bool granted);

protected:
    void open() override;
    void openAgain() override;
    void key(int vk, int keyflags) override;

private:
    void cb_save_clicked();
    bool save();
    /// Shows the level of `gs_find`.
    void showLevel();
};

}  // namespace pelmo
