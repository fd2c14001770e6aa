#pragma once

#include "personnel/payroll/pay_sheet_window.h"

namespace pelmo {

/// The pay computation window on the permanent pay table cw_gzjg, which holds every month: the month's
/// sheet listed by month, name or staff condition, computed, generated and corrected as in the yearly one.
class w_gz_gzjg1 : public PaySheetWindow {
    Q_OBJECT
public:
    explicit w_gz_gzjg1(Session& session, QWidget* parent = nullptr);

    DataView* dw_2 = nullptr;  // the staff list handed to the query dialog
    DataView* dw_1 = nullptr;  // the pay sheet

protected:
    void open() override;
};

}  // namespace pelmo
