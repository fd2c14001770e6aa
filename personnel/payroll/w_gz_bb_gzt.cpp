/*
 * Sets up the shared pay report window on the permanent pay table, with two report views to work
 * with.
 */
#include "personnel/payroll/w_gz_bb_gzt.h"

namespace pelmo {

w_gz_bb_gzt::w_gz_bb_gzt(Session& session, QWidget* parent)
    : PayReportWindow(session, QStringLiteral("工资条"), venka::PayTable::Permanent,
                      QStringLiteral("月 工资条"),
                      {QStringLiteral("r_gz_bb_gzt"), QStringLiteral("r_gz_bb_gzt10")}, parent) {}

}  // namespace pelmo
