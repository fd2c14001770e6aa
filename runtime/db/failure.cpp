/*
 * Sorts the error codes of SQLite, PostgreSQL and ODBC into the shared FailureKind values and
 * words the message an operator gets. Each classifier takes one driver's code and returns
 * Statement for whatever it does not recognise. databaseLabel() names the database from the
 * connection parameters, and failureMessage() puts that label into the sentence for the kind. The
 * functions keep no state.
 */
#include "runtime/db/failure.h"

#include "runtime/db/transaction.h"

#include <QFileInfo>

namespace pelmo {

namespace db {

FailureKind sqliteFailure(int extendedCode) {
    // The low byte of an extended code is the primary code, so 517 (2 * 256 + 5) is sorted as 5,
    // Busy.
    switch (extendedCode & 0xff) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return FailureKind::Busy;
        case 8:  // SQLITE_READONLY
            return FailureKind::ReadOnly;
        case 13:  // SQLITE_FULL
            return FailureKind::DiskFull;
        case 14:  // SQLITE_CANTOPEN
            return FailureKind::Unreachable;
        default:
            return FailureKind::Statement;
    }
}

FailureKind postgresFailure(const QString& s) {
    if (s.startsWith(u"08") || s == u"57P01" || s == u"57P02" || s == u"57P03")
        return FailureKind::ConnectionLost;
    if (s == u"55P03" || s == u"40P01" || s == u"40001") return FailureKind::Busy;
    if (s == u"25006") return FailureKind::ReadOnly;
    if (s == u"53100") return FailureKind::DiskFull;
    return FailureKind::Statement;
}

FailureKind odbcFailure(const QString& s) {
    // These two come before the prefix test below, which would otherwise report a connection that
    // was never made as one that was lost.
    if (s == u"08001" || s == u"08004") return FailureKind::Unreachable;
    if (s.startsWith(u"08")) return FailureKind::ConnectionLost;
    if (s == u"HYT00" || s == u"HYT01" || s == u"40001") return FailureKind::Busy;
    if (s == u"25006") return FailureKind::ReadOnly;
    if (s == u"53100") return FailureKind::DiskFull;
    return FailureKind::Statement;
}

}  // namespace db

namespace {

// A key's value in an ODBC connection string "KEY=value;KEY=value".
QString odbcValue(const QString& connection, const QString& key) {
    for (const QString& part : connection.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        // Only the first '=' splits a part, so a value may hold more of them; a part with no key
        // before it is skipped. The first match wins, whatever its case.
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

}  // namespace

QString databaseLabel(const ConnectParams& p) {
    const std::optional<Backend> backend = backendNamed(p.dbms);
    if (!backend) return QStringLiteral("数据库 %1").arg(p.database.trimmed());
    if (backend == Backend::PostgreSQL) {
        const QString server = p.serverName.trimmed().isEmpty() ? QStringLiteral("localhost") : p.serverName;
        return QStringLiteral("数据库服务器 %1 上的数据库 %2").arg(server.trimmed(), p.database.trimmed());
    }
    if (backend == Backend::ODBC) {
        QString source = odbcValue(p.dbParm, QStringLiteral("DSN"));
        // DSN goes before DATABASE, then the plain database field; the rest of the connection
        // string, where a password may stand, is not copied.
        if (source.isEmpty()) source = odbcValue(p.dbParm, QStringLiteral("DATABASE"));
        if (source.isEmpty()) source = p.database.trimmed();
        return QStringLiteral("ODBC 数据源 %1").arg(source);
    }
    return QStringLiteral("数据库文件 %1").arg(QFileInfo(p.database).absoluteFilePath());
}

QString failureMessage(FailureKind kind, const QString& label, bool afterSave) {
    switch (kind) {
        case FailureKind::Unreachable:
            return QStringLiteral("无法连接%1，请检查网络和数据库服务器，稍后再试!!!").arg(label);
        case FailureKind::ConnectionLost:
            // Only a lost connection has its own wording after a save; the other kinds read the
            // same.
            if (afterSave)
                return QStringLiteral("与%1 的连接已经中断，已经保存的数据不受影响，显示的数据没有刷新!!!")
                    .arg(label);
            return QStringLiteral("与%1 的连接已经中断，本次操作没有完成，请再试一次!!!").arg(label);
        case FailureKind::Busy:
            return QStringLiteral("%1 正被其他工作站或程序使用，请稍后再试!!!").arg(label);
        case FailureKind::ReadOnly:
            return QStringLiteral("%1 是只读的，不能保存数据!!!").arg(label);
        case FailureKind::DiskFull:
            return QStringLiteral("%1 所在的磁盘已满，数据没有保存!!!").arg(label);
        case FailureKind::None:
        case FailureKind::Statement:
            break;
    }
    return QString();
}

}  // namespace pelmo
