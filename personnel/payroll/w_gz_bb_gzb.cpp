/*
 * Sets up the shared pay report window on the yearly pay tables with one report view, the second
 * view name left empty.
 */
#include "personnel/payroll/w_gz_bb_gzb.h"

namespace pelmo {

w_gz_bb_gzb::w_gz_bb_gzb(Session& session, QWidget* parent)
    : PayReportWindow(session, QStringLiteral("工资表"), venka::PayTable::Yearly,
                      QStringLiteral("月份 工资表"), {QStringLiteral("r_gz_bb_gzb"), QString()}, parent) {
    monthFirst(true);
}

}  // namespace pelmo
