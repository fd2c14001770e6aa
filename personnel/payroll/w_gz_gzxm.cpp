/*
 * Sets up the shared pay code window with the view d_gz_gzxm.
 */
#include "personnel/payroll/w_gz_gzxm.h"

namespace pelmo {

w_gz_gzxm::w_gz_gzxm(Session& session, QWidget* parent)
    : PayCodeWindow(session, QStringLiteral("工资项目"), QStringLiteral("d_gz_gzxm"), parent) {}

}  // namespace pelmo
