/*
 * Sets the shared unit list window up for sections and answers whether a value already stands in a
 * table column.
 */
#include "personnel/org/w_rs_kszl.h"

#include "base/org/org_units.h"
#include "runtime/app/session.h"

namespace pelmo {

w_rs_kszl::w_rs_kszl(Session& session, QWidget* parent) : UnitListWindow(session, org::Section, parent) {}

int w_rs_kszl::wf_exsit(const QString& tname, const QString& cname, const QString& vname) {
    return org::exists(session().sqlca, tname, cname, Value(vname)) ? 1 : 0;
}

}  // namespace pelmo
