#pragma once

#include "base/bills/w_cy_amounts.h"

namespace pelmo {

/// Print dialog of a position's bill: the group's consumption (`gs_find.scode`), service-charge rate
/// (`sname`), discount rate (`svalue`) and amount due (`sfilter`). Answers `scode` "1" to print, "" when
/// cancelled.
class w_cy_dyzdxx : public w_cy_amounts {
    Q_OBJECT
public:
    explicit w_cy_dyzdxx(Session& session, QWidget* parent = nullptr);

    SingleLineEdit* sle_xfje = nullptr;
    SingleLineEdit* sle_fwf = nullptr;
    SingleLineEdit* sle_yhl = nullptr;
    SingleLineEdit* sle_ysje = nullptr;
    Button* cb_f8 = nullptr;
    Button* cb_esc = nullptr;

    void cb_f8_clicked();
    void cb_esc_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
