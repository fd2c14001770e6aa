#include "attendance/clock/clock_commands.h"
#include "base/clockdb/connection.h"
#include "base/clockdb/staff_import.h"
#include "base/clockdb/upload_command.h"
#include "base/org/org_units.h"
#include "runtime/app/session.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::clockdb {

// The collection window has checked the operator and asked; it uploads the staff records (every one, or
// those in service, as its rules say) in staff-number order.
namespace {

Session* sessionOf(const ClockAction& action) {
    if (action.session) return action.session;
    Window* window = Window::of(action.parent);
    return window ? &window->session() : nullptr;
}

}  // namespace

bool uploadStaff(const ClockAction& action) {
    Session* session = sessionOf(action);
    if (!session || !action.kq_sql) return false;
    UploadCommand command{&session->sqlca,
                          action.kq_sql,
                          session->configPath(),
                          action.clockType.toUpper(),
                          action.serverAddress,
                          action.database,
                          allStaff(session->sqlca, action.rules.upload.inServiceOnly),
                          action.progress};
    command.firstKindSection = action.rules.uploadSection;
    command.rules = action.rules.upload;
    return connectAndUpload(command);
}

bool importStaff(const ClockAction& action) {
    Session* session = sessionOf(action);
    if (!session || !action.kq_sql) return false;
    const QString title = QStringLiteral("系统信息");
    // Rebuilding departments and staff is for the privileged department only.
    if (!org::isPrivilegedDepartment(session->sqlca, session->gs_pbmbh)) {
        // The refusal names the setting that decides it and where it is changed.
        messageBox(title,
                   QStringLiteral("权限受限,不能导入员工资料!!!只有特权部门(现为%1)的操作员才能导入员工资料;"
                                  "特权部门由参数RS_TQBM(人事特权部门编码)决定,在[考勤管理]-[基础资料]-"
                                  "[考勤参数]中设定(需要[系统参数]的使用权限)。")
                       .arg(org::privilegedDepartment(session->sqlca)));
        return false;
    }
    if (messageBox(title, QStringLiteral("确实需要导入员工资料吗？"), Icon::Question, Buttons::YesNo, 2) != 1)
        return false;
    Transaction& personnel = *action.kq_sql;
    if (personnel.connect(personnelParams(session->configPath(), PersonnelSection::Locdb)) != 0) {
        messageBox(title, QStringLiteral("未能连接到可以导入的数据!!!"));
        return false;
    }
    const PersonnelImport result =
        importPersonnel(session->sqlca, personnel, session->gs_pname, action.progress);
    if (action.refresh) action.refresh();
    personnel.disconnect();
    messageBox(title, importMessage(result));
    return true;
}

}  // namespace pelmo::clockdb
