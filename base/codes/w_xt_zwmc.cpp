/*
 * Opens the standard code-list window limited to the single list 职位名称.
 */
#include "base/codes/w_xt_zwmc.h"

namespace pelmo {

w_xt_zwmc::w_xt_zwmc(Session& session, QWidget* parent)
    : w_xt_dmb(session, QStringLiteral("职位名称"), parent) {}

}  // namespace pelmo
