#include "base/clockdb/upload_command.h"

#include "base/clockdb/connection.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/messagebox.h"

namespace pelmo::clockdb {

bool connectAndUpload(const UploadCommand& c) {
    Outcome outcome;
    if (c.kind == u"ZK")
        outcome = connectFirstKind(*c.kq_sql, c.configPath, c.firstKindSection);
    else if (c.kind == u"XK")
        outcome = connectSecondKind(*c.kq_sql, c.configPath, c.server, c.database);
    else
        return false;  // no clock software of that kind: nothing to connect to
    const QString title = QStringLiteral("系统信息");
    if (outcome != Outcome::Connected) {
        // An unreachable server is a failure like a refused connection: it is said.
        messageBox(title, outcome == Outcome::Unreachable
                              ? QStringLiteral("考勤机服务器没有响应，上传失败!!!")
                              : QStringLiteral("未能连接到考勤机数据，上传失败!!!"));
        return false;
    }
    const UploadResult result = upload(c.kind, *c.sqlca, *c.kq_sql, c.serials, c.progress, c.rules);
    c.kq_sql->disconnect();
    messageBox(title, uploadMessage(result));
    return true;
}

}  // namespace pelmo::clockdb
