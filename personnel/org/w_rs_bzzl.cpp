/*
 * Fixes the base window to the team level and turns the answer of org::exists into 1 or 0.
 */
#include "personnel/org/w_rs_bzzl.h"

#include "base/org/org_units.h"
#include "runtime/app/session.h"

namespace pelmo {

w_rs_bzzl::w_rs_bzzl(Session& session, QWidget* parent) : UnitListWindow(session, org::Team, parent) {}

int w_rs_bzzl::wf_exsit(const QString& tname, const QString& cname, const QString& vname) {
    return org::exists(session().sqlca, tname, cname, Value(vname)) ? 1 : 0;
}

}  // namespace pelmo
