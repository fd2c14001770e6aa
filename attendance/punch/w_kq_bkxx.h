#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// One manual punch entered by hand: a staff member found by number, name or card, the punch date and
/// time; saved into the punch table of the punch date's year with device number "00". A caller may
/// preset the staff serial (`gs_find.scode`), date (`sname`, "yyyymmdd") and time (`sfilter`, hhmmss);
/// after a save `scode` holds the staff serial, after 取消 it is empty, after Esc it is as it was.
class w_kq_bkxx : public Window {
    Q_OBJECT
public:
    explicit w_kq_bkxx(Session& session, QWidget* parent = nullptr);

    DataView* dw_1 = nullptr;  // d_kq_bkxx
    Button* cb_1 = nullptr;
    Button* cb_4 = nullptr;
    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;

    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    void cb_1_clicked();
    void cb_4_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    /// Writes the staff member's form columns into the row; empty text for all of them when none.
    void showStaff(long row, const Values& staff);
};

}  // namespace pelmo
