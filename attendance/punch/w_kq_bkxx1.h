#pragma once

#include "attendance/punch/punch_entry_window.h"

namespace pelmo {

/// Asks for the days (within one month) and the time of day of manual punches that the opener enters
/// itself. Answers through `gs_find`: `scode` "1", start and end date "yyyymmdd" in `sname` and
/// `svalue`, the time "hh:mm:ss" in `sfilter`; `scode` empty when cancelled.
class w_kq_bkxx1 : public KqPunchEntryWindow {
    Q_OBJECT
public:
    explicit w_kq_bkxx1(Session& session, QWidget* parent = nullptr);

    void cb_1_clicked() override;

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
