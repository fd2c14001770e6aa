/*
 * Takes the department picked in a report's drop-down over into its window, and saves a report's
 * rows to a spreadsheet file, telling the outcome.
 */
#include "attendance/monthly/report_choices.h"

#include "base/functions/f_printing.h"
#include "base/lists/list_window.h"
#include "base/org/org_units.h"
#include "runtime/app/session.h"
#include "runtime/core/codeitem.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/messagebox.h"

namespace pelmo::kqreports {

bool chooseDepartment(ListWindow& window, const DropDownListBox& list, QString& bmmc) {
    // Cleared before the checks below, so a choice that is refused leaves no node or name from an
    // earlier one.
    window.clearNode();
    bmmc.clear();
    if (window.ii_action != 0) return false;
    window.is_bmbh = codeitem::parse(list.text().trimmed()).code;
    if (window.is_bmbh.isEmpty()) return false;
    bmmc = org::departmentName(window.session().sqlca, window.is_bmbh);
    return true;
}

void exportSheet(DataView& dw, const QString& name) {
    const auto path = getFileSaveName(QStringLiteral("选择"), name, QStringLiteral("Excel文件 (*.xlsx)"));
    if (!path) return;
    // Only a result of 1 counts as written; for any other, lastError supplies the reason.
    if (dw.saveAs(*path, DataStore::SaveAsType::Excel) != 1)
        messageBox(QStringLiteral("系统信息"), QStringLiteral("数据导出失败:\n") + dw.lastError());
    else
        f_tell_saved(*path);
}

}  // namespace pelmo::kqreports
