#include "attendance/clock/clock_commands.h"

#include "runtime/ui/messagebox.h"

namespace pelmo::clockdb {

// Placeholder until the exchange with the time-clock databases is installed.
bool downloadPunches(const ClockAction&, const QString&, const QString&) {
    messageBox(QStringLiteral("系统信息"), QStringLiteral("该功能模块没有安装!"));
    return false;
}

bool uploadStaff(const ClockAction&) {
    messageBox(QStringLiteral("系统信息"), QStringLiteral("该功能模块没有安装!"));
    return false;
}

}  // namespace pelmo::clockdb
