#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// Asks for the days (within one month) and the time of day of manual punches that the opener enters
/// itself. Answers through `gs_find`: `scode` "1", start and end date "yyyymmdd" in `sname` and
/// `svalue`, the time "hh:mm:ss" in `sfilter`; `scode` empty when cancelled.
class w_kq_bkxx1 : public Window {
    Q_OBJECT
public:
    explicit w_kq_bkxx1(Session& session, QWidget* parent = nullptr);

    DataView* dw_1 = nullptr;  // d_kq_bkxx1
    Button* cb_1 = nullptr;
    Button* cb_4 = nullptr;
    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;

    void cb_1_clicked();
    void cb_4_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
