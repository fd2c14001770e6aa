#pragma once

#include "personnel/payroll/pay_report_window.h"

namespace pelmo {

/// The payslips of a month: one strip per staff member under the pay items' names (cw_gzjg).
class w_gz_bb_gzt : public PayReportWindow {
    Q_OBJECT
public:
    explicit w_gz_bb_gzt(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
