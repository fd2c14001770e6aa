#pragma once

#include "runtime/ui/window.h"

#include <QStringList>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The count-card dialog (response window): the card's unused prepaid items (`gs_find.scode` the card,
/// `sname` the settlement number whose bills' lines are stored), one use pre-ticked for each line served
/// (two lines of one service take two uses), F2 ticks and unticks. A line the card holds no use for
/// refuses the booking, which says whether the card lacks the item or holds fewer uses than the lines. Its
/// save marks every ticked item used by the settlement and raises the member's use count, and answers `scode`
/// "OK"; Esc answers "". The booking is left pending on `sqlca`: the checkout commits it with its settlement,
/// or rolls it back, so a failed settlement leaves the items unused; the checkout, not the dialog, tells the
/// cashier how many items were used once that commit held. A booking that fails (an item taken meanwhile by
/// another workstation) is rolled back at once.
class w_mf_hyxf : public Window {
    Q_OBJECT
public:
    explicit w_mf_hyxf(Session& session, QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_kh = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    DataView* dw_1 = nullptr;  // the card's unused items, d_mf_hykjl
    DataView* dw_2 = nullptr;  // the settlement's lines, d_mf_cpxf_s, hidden
    StaticText* st_footer = nullptr;
    Button* cb_f8 = nullptr;
    Button* cb_esc = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_3 = nullptr;

    QString is_hykh, is_hyxm, is_xfdh, is_xfrq, is_xfsj;
    int ii_ok = 1;  // 0 once a line of the settlement found no item of the card

    /// Ticks or unticks the current row of the item list (F2).
    void wf_toggle();

    void cb_f8_clicked();
    void cb_esc_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    /// Reads both lists and pre-ticks one use for each line served.
    void load();
    void setTick(long row, bool on);
    long gridKey(int vk);

    QStringList m_missing;  // the lines' items that are not on the card at all, by name
    QString m_short;        // what the card holds too few uses of, as the refusal says it
};

}  // namespace pelmo
