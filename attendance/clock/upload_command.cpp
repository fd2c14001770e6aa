#include "attendance/clock/clock_commands.h"
#include "base/clockdb/connection.h"
#include "base/clockdb/staff_import.h"
#include "base/clockdb/upload_command.h"
#include "base/org/org_units.h"
#include "runtime/app/session.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::clockdb {

// The collection window has checked the operator and asked; it uploads every staff record, in
// staff-number order.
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
    const UploadCommand command{
        &session->sqlca,      action.kq_sql,   session->configPath(),    action.clockType.toUpper(),
        action.serverAddress, action.database, allStaff(session->sqlca), action.progress};
    return connectAndUpload(command);
}

bool importStaff(const ClockAction& action) {
    Session* session = sessionOf(action);
    if (!session || !action.kq_sql) return false;
    const QString title = QStringLiteral("系统信息");
    // Rebuilding departments and staff is for the privileged department only.
    if (!org::isPrivilegedDepartment(session->sqlca, session->gs_pbmbh)) {
        messageBox(title, QStringLiteral("权限受限,不能导入员工资料!!!"));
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
