#include "frontdesk/app/startup.h"

#include "runtime/app/session.h"
#include "runtime/core/inifile.h"
#include "runtime/db/transaction.h"

#include <QFileInfo>

namespace pelmo {

StartupCheck checkStartup(Session& s) {
    s.gs_infile = QStringLiteral("SETUP.CFG");
    IniFile ini(s.configPath());
    if (!ini.exists()) {
        return {StartupOutcome::NoConfigFile, QStringLiteral("配置文件不存在，系统将关闭!")};
    }

    s.gs_gsmc = ini.profileString(QStringLiteral("SYSTEM"), QStringLiteral("GSMC"), QString());
    ConnectParams params = ConnectParams::fromIni(ini);
    s.gs_database = params.database;

    bool connected = false;
    static const QStringList servers = {QStringLiteral("postgresql"), QStringLiteral("pgsql"),
                                        QStringLiteral("postgres"),   QStringLiteral("psql"),
                                        QStringLiteral("odbc"),       QStringLiteral("odb")};
    if (!servers.contains(params.dbms.trimmed().toLower())) {
        // A relative file lies in the working folder. Opening a missing file would create an empty
        // database; a missing file is no database.
        if (!params.database.isEmpty() && QFileInfo(params.database).isRelative())
            params.database = s.gs_workdir + QLatin1Char('/') + params.database;
        connected =
            !params.database.isEmpty() && QFileInfo(params.database).isFile() && s.sqlca.connect(params) == 0;
    } else {
        connected = s.sqlca.connect(params) == 0;
    }
    if (!connected) {
        return {StartupOutcome::NoDatabase, QStringLiteral("没有连接到数据库,系统将关闭!")};
    }
    if (!s.sqlca.tableExists(QStringLiteral("xt_yhzl"))) {
        s.sqlca.disconnect();
        return {StartupOutcome::NotInitialised,
                QStringLiteral("数据库没有初始化，请先运行 pelmo --init-db，系统将关闭!")};
    }
    if (s.sqlca.isReadOnly()) {
        const QString label = s.sqlca.label();
        s.sqlca.disconnect();
        return {StartupOutcome::ReadOnly,
                QStringLiteral("%1 是只读的，不能保存数据，系统将关闭!").arg(label)};
    }

    // The second connections exist from here on and stay unconnected until a window connects them.
    s.gtr_web.disconnect();
    s.gtr_hst.disconnect();
    s.gtr_sql.disconnect();

    s.gs_ywbh = QStringLiteral("L");
    s.gs_ywmc = QStringLiteral("美发店");
    s.gs_jglb = QStringLiteral("价格类别");
    s.gs_title = s.gs_ywmc + QStringLiteral("管理系统");
    return {};
}

StartupOutcome tellStartup(const StartupCheck& check, const StartupNotify& notify) {
    if (check.outcome != StartupOutcome::Ready && notify) notify(QStringLiteral("系统信息!"), check.message);
    return check.outcome;
}

StartupOutcome applicationOpen(Session& s, const StartupNotify& notify) {
    return tellStartup(checkStartup(s), notify);
}

}  // namespace pelmo
