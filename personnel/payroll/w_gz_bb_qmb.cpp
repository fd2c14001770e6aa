/*
 * Sets up the shared pay report window on the yearly pay tables and derives a day range from the
 * month taken.
 */
#include "personnel/payroll/w_gz_bb_qmb.h"

#include "personnel/payroll/pay_run.h"

namespace pelmo {

w_gz_bb_qmb::w_gz_bb_qmb(Session& session, QWidget* parent)
    : PayReportWindow(session, QStringLiteral("工资签名表"), venka::PayTable::Yearly,
                      QStringLiteral("月 工资签名表"),
                      {QStringLiteral("r_gz_bb_qmb"), QStringLiteral("r_gz_bb_qmb10")}, parent) {
    monthFirst(true);
}

void w_gz_bb_qmb::monthTaken() {
    // When is_ny gives no valid month, both dates keep their earlier values.
    if (const std::optional<venka::PayMonth> month = venka::PayMonth::of(is_ny)) {
        is_ksrq = month->qsrq;
        is_jsrq = month->zzrq;
    }
}

}  // namespace pelmo
