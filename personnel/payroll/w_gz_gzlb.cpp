/*
 * Sets up the shared pay code window with the view d_gz_gzlb.
 */
#include "personnel/payroll/w_gz_gzlb.h"

namespace pelmo {

w_gz_gzlb::w_gz_gzlb(Session& session, QWidget* parent)
    : PayCodeWindow(session, QStringLiteral("工资类别"), QStringLiteral("d_gz_gzlb"), parent) {}

}  // namespace pelmo
