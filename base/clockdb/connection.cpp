/*
 * Turns sections of the configuration file into connection parameters and opens clock databases
 * with them. The parameter builders differ in their defaults and in how they treat DBParm, but for
 * ODBC they all end with a plain connection string in `dbParm`. connectFirstKind() connects
 * straight from its section. connectSecondKind() first probes the server with a time-limited TCP
 * connect, so that an unreachable host is reported apart from a refused login. Both drop an
 * existing connection before they start.
 */
#include "base/clockdb/connection.h"

#include "runtime/core/inifile.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmo::clockdb {

namespace {

// The ODBC connection string of a DBParm written as "ConnectString='...'" (with other parameters after
// commas); any other DBParm is a connection string already.
QString odbcConnectString(const QString& dbParm) {
    // Static, so the pattern is compiled once. The capture stops at the next single quote, so
    // "ConnectString='DSN=kq;PWD=',Other=1" gives "DSN=kq;PWD=".
    static const QRegularExpression quoted(QStringLiteral("ConnectString\\s*=\\s*'([^']*)'"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = quoted.match(dbParm);
    return m.hasMatch() ? m.captured(1) : dbParm;
}

bool isOdbc(const QString& dbms) {
    return dbms.trimmed().compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0;
}

// Whether the connection string sets one of the keys.
bool names(const QString& connection, const QStringList& keys) {
    for (const QString& key : keys) {
        // The key must stand at the start or after a semicolon and be followed by "=", so "Server"
        // matches neither "MyServer=" nor "Servername=". Callers therefore list each accepted
        // spelling.
        const QRegularExpression re(QStringLiteral("(^|;)\\s*%1\\s*=").arg(QRegularExpression::escape(key)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (connection.contains(re)) return true;
    }
    return false;
}

// A value spliced into a connection string must not add keys of its own.
bool plainValue(const QString& v) { return !v.contains(u';') && !v.contains(u'{') && !v.contains(u'}'); }

// Held as bytes because getaddrinfo() takes C strings for both.
struct HostPort {
    QByteArray host;
    QByteArray port;
};

// "db1,1444" and "db1:1444" both give host db1 and port 1444, and "db1" alone gets 1433. The comma
// is looked for first.
HostPort splitHost(const QString& text) {
    QString host = text.trimmed();
    QString port = QStringLiteral("1433");
    qsizetype at = host.lastIndexOf(u',');
    // A colon counts as the port separator only when it is the only one, so an IPv6 address with
    // several colons stays whole.
    if (at < 0 && host.count(u':') == 1) at = host.indexOf(u':');
    if (at > 0) {
        port = host.mid(at + 1).trimmed();
        host = host.left(at).trimmed();
    }
    return {host.toUtf8(), port.toLatin1()};
}

// One non-blocking connect to one address, waiting at most `timeoutMs`.
bool connects(const addrinfo* a, int timeoutMs) {
    // Non-blocking, so connect() returns at once and the wait can be limited by poll();
    // close-on-exec keeps the descriptor out of programs started meanwhile.
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) return false;
    bool ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // poll() gives 0 on timeout and -1 on error, and both leave `ok` false.
        if (::poll(&p, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t len = sizeof error;
            // A socket also becomes writable when the connect has failed, so SO_ERROR decides
            // whether it really succeeded.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
    }
    ::close(fd);
    return ok;
}

// An ODBC data source section as the configuration writes it, with the section's own defaults.
ConnectParams odbcSection(const QString& configPath, const QString& s, const QString& database,
                          const QString& userId, const QString& dbParm) {
    const IniFile ini(configPath);
    ConnectParams p;
    p.dbms = ini.profileString(s, QStringLiteral("dbms"), QStringLiteral("ODBC"));
    p.database = ini.profileString(s, QStringLiteral("DataBase"), database);
    p.userId = ini.profileString(s, QStringLiteral("UserId"), userId);
    p.dbPass = ini.profileString(s, QStringLiteral("DBPass"));
    p.logId = ini.profileString(s, QStringLiteral("LogId"));
    p.logPass = ini.profileString(s, QStringLiteral("LogPass"));
    p.serverName = ini.profileString(s, QStringLiteral("ServerName"));
    p.dbParm = ini.profileString(s, QStringLiteral("DBParm"), dbParm);
    // Unwrapped only for ODBC; for another dbms the DBParm stays as configured.
    if (isOdbc(p.dbms)) p.dbParm = odbcConnectString(p.dbParm);
    return p;
}

}  // namespace

ConnectParams firstKindParams(const QString& configPath, const QString& section) {
    return odbcSection(configPath, section, QStringLiteral("kqj"), QStringLiteral("Admin"),
                       QStringLiteral("ConnectString='DSN=kqj;PWD='"));
}

// Server and database come from the caller, while the login and the driver options come from
// section XKDB. With the default DBParm, server db1 and database att, the result is
// "DRIVER={FreeTDS};TDS_Version=7.4;Server=db1;Database=att;".
ConnectParams secondKindParams(const QString& configPath, const QString& server, const QString& database) {
    const IniFile ini(configPath);
    const QString s = QStringLiteral("XKDB");
    ConnectParams p;
    p.dbms = QStringLiteral("ODBC");
    if (!plainValue(server) || !plainValue(database)) return p;  // no connection string: refused
    p.database = database;
    p.serverName = server;
    p.logId = ini.profileString(s, QStringLiteral("LogId"));
    p.logPass = ini.profileString(s, QStringLiteral("LogPass"));
    p.userId = p.logId;
    p.dbPass = p.logPass;
    QString c = odbcConnectString(
        ini.profileString(s, QStringLiteral("DBParm"), QStringLiteral("DRIVER={FreeTDS};TDS_Version=7.4;")));
    // Closes the last configured value, so the key appended next does not become part of it.
    if (!c.isEmpty() && !c.endsWith(u';')) c += u';';
    // A server or database named in the configured string takes precedence over the argument, and
    // the key is not added twice.
    if (!names(c, {QStringLiteral("Server"), QStringLiteral("Servername")}))
        c += QStringLiteral("Server=%1;").arg(server);
    if (!names(c, {QStringLiteral("Database")})) c += QStringLiteral("Database=%1;").arg(database);
    p.dbParm = c;
    return p;
}

// `account` is the default for both UserId and LogId, and each can be overridden by its own key in
// the section.
ConnectParams sqlServerSection(const QString& configPath, const QString& section, const QString& database,
                               const QString& account, const QString& server) {
    const IniFile ini(configPath);
    ConnectParams p;
    p.dbms =
        ini.profileString(section, QStringLiteral("dbms"), QStringLiteral("MSS Microsoft SQL Server 6.x"));
    p.database = ini.profileString(section, QStringLiteral("DataBase"), database);
    p.userId = ini.profileString(section, QStringLiteral("UserId"), account);
    p.dbPass = ini.profileString(section, QStringLiteral("DBPass"));
    p.logId = ini.profileString(section, QStringLiteral("LogId"), account);
    p.logPass = ini.profileString(section, QStringLiteral("LogPass"));
    p.serverName = ini.profileString(section, QStringLiteral("ServerName"), server);
    p.dbParm = ini.profileString(section, QStringLiteral("DBParm"), QStringLiteral("appname=,host="));
    // A SQL Server is reached through its ODBC driver, with DBParm as the connection string.
    if (p.dbms.trimmed().startsWith(QStringLiteral("MSS"), Qt::CaseInsensitive))
        p.dbms = QStringLiteral("ODBC");
    // Has to follow the MSS rewrite above, so that a section written for SQL Server is also
    // unwrapped. The default DBParm has no ConnectString and passes through unchanged.
    if (isOdbc(p.dbms)) p.dbParm = odbcConnectString(p.dbParm);
    return p;
}

// Netdb is read as a SQL Server section; any other value falls through to the ODBC section LOCDB.
ConnectParams personnelParams(const QString& configPath, PersonnelSection section) {
    if (section == PersonnelSection::Netdb)
        return sqlServerSection(configPath, QStringLiteral("NETDB"), QStringLiteral("rsdat"),
                                QStringLiteral("sa"), QStringLiteral("localhost"));
    return odbcSection(configPath, QStringLiteral("LOCDB"), QStringLiteral("kq"), QString(),
                       QStringLiteral("ConnectString='DSN=zs;PWD='"));
}

// The timeout applies to each address separately: with 500 ms, a host that resolves to three
// silent addresses can take 1500 ms, plus the name lookup. An empty host or port, as in "db1,",
// counts as unreachable.
bool reachable(const QString& host, int timeoutMs) {
    const HostPort hp = splitHost(host);
    if (hp.host.isEmpty() || hp.port.isEmpty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(hp.host.constData(), hp.port.constData(), &hints, &found) != 0) return false;
    bool ok = false;
    // Stops at the first address that accepts. The list is freed only after the loop, because `a`
    // points into it.
    for (const addrinfo* a = found; a && !ok; a = a->ai_next) ok = connects(a, timeoutMs);
    ::freeaddrinfo(found);
    return ok;
}

Outcome connectFirstKind(Transaction& tr, const QString& configPath, const QString& section) {
    // The old connection is closed before the new attempt and is not restored, so after Refused
    // the transaction is left without it.
    if (tr.isConnected()) tr.disconnect();
    return tr.connect(firstKindParams(configPath, section)) == 0 ? Outcome::Connected : Outcome::Refused;
}

Outcome connectSecondKind(Transaction& tr, const QString& configPath, const QString& server,
                          const QString& database) {
    if (tr.isConnected()) tr.disconnect();
    // Probed before the login, so a dead host costs the probe's timeout rather than the driver's
    // own; the previous connection is already closed by then.
    if (!reachable(server)) return Outcome::Unreachable;
    return tr.connect(secondKindParams(configPath, server, database)) == 0 ? Outcome::Connected
                                                                           : Outcome::Refused;
}

}  // namespace pelmo::clockdb
