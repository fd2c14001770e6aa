#pragma once

#include "attendance/punch/punch_entry_window.h"

namespace pelmo {

/// One manual punch entered by hand: a staff member found by number, name or card, the punch date and
/// time; saved into the punch table of the punch date's year with device number "00". A caller may
/// preset the staff serial (`gs_find.scode`), date (`sname`, "yyyymmdd") and time (`sfilter`, hhmmss);
/// after a save `scode` holds the staff serial, after 取消 it is empty, after Esc it is as it was.
class w_kq_bkxx : public KqPunchEntryWindow {
    Q_OBJECT
public:
    explicit w_kq_bkxx(Session& session, QWidget* parent = nullptr);

    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    void cb_1_clicked() override;

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    /// Writes the staff member's form columns into the row; empty text for all of them when none.
    void showStaff(long row, const Values& staff);
};

}  // namespace pelmo
