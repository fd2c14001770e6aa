#include "attendance/monthly/report_choices.h"

#include "base/lists/list_window.h"
#include "base/org/org_units.h"
#include "runtime/app/session.h"
#include "runtime/core/codeitem.h"
#include "runtime/ui/dropdownlistbox.h"

namespace pelmo::kqreports {

bool chooseDepartment(ListWindow& window, const DropDownListBox& list, QString& bmmc) {
    window.clearNode();
    bmmc.clear();
    if (window.ii_action != 0) return false;
    window.is_bmbh = codeitem::parse(list.text().trimmed()).code;
    if (window.is_bmbh.isEmpty()) return false;
    bmmc = org::departmentName(window.session().sqlca, window.is_bmbh);
    return true;
}

}  // namespace pelmo::kqreports
