/*
 * Fixes the base window to the department level; the title depends on the session's gs_ywbh at
 * each call.
 */
#include "personnel/org/w_rs_bmzl.h"

#include "base/org/org_tree.h"
#include "runtime/app/session.h"

namespace pelmo {

w_rs_bmzl::w_rs_bmzl(Session& session, QWidget* parent) : UnitListWindow(session, org::Department, parent) {}

QString w_rs_bmzl::title() const {
    return session().gs_ywbh == u"M" ? QStringLiteral("美容院资料") : UnitListWindow::title();
}

}  // namespace pelmo
