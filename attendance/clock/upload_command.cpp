#include "attendance/clock/clock_commands.h"
#include "base/clockdb/upload_command.h"
#include "runtime/app/session.h"
#include "runtime/ui/window.h"

namespace pelmo::clockdb {

// The collection window has checked the operator and asked; it uploads every staff record, in
// staff-number order.
bool uploadStaff(const ClockAction& action) {
    Window* window = action.session ? nullptr : Window::of(action.parent);
    Session* session = action.session ? action.session : window ? &window->session() : nullptr;
    if (!session || !action.kq_sql) return false;
    const UploadCommand command{
        &session->sqlca,      action.kq_sql,   session->configPath(),    action.clockType.toUpper(),
        action.serverAddress, action.database, allStaff(session->sqlca), action.progress};
    return connectAndUpload(command);
}

}  // namespace pelmo::clockdb
