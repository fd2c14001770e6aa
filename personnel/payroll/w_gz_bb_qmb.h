#pragma once

#include "personnel/payroll/pay_report_window.h"

namespace pelmo {

/// The pay signature sheet of a month: per staff member the amounts under the pay items' names, a cell to
/// sign in, then the totals (cw_gz<yyyy> of the month's year). A month taken also sets its first and last
/// day, as the monthly attendance window's month edit does.
class w_gz_bb_qmb : public PayReportWindow {
    Q_OBJECT
public:
    explicit w_gz_bb_qmb(Session& session, QWidget* parent = nullptr);

protected:
    void monthTaken() override;
};

}  // namespace pelmo
