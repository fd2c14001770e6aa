#pragma once

#include "personnel/payroll/pay_report_window.h"

namespace pelmo {

/// The pay sheet of a month: fixed columns bound to pay item numbers, totals and a cell to sign in
/// (cw_gz<yyyy> of the month's year).
class w_gz_bb_gzb : public PayReportWindow {
    Q_OBJECT
public:
    explicit w_gz_bb_gzb(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
