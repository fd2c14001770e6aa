#pragma once

#include "runtime/db/transaction.h"

#include <QString>

namespace pelmo {

/// The connections to the databases outside the system that staff and punches are exchanged with: the
/// two kinds of time-clock software database and the central personnel database. Every value comes from
/// the configuration file (or the window's settings); passwords stay in the connection values and are
/// never put into a message.
namespace clockdb {

/// The sections of the configuration that name the first kind's database: [KQJDB] for the punch
/// collection window's download and the staff record window, [LOCDB] for the collection window's upload
/// and for every exchange of the collection window on the fixed tables.
inline const QString kKqjdb = QStringLiteral("KQJDB");
inline const QString kLocdb = QStringLiteral("LOCDB");

/// The first kind's database, an ODBC data source, from `section` (both sections have the same keys and
/// defaults): dbms "ODBC", DataBase "kqj", UserId "Admin", DBPass, LogId, LogPass and ServerName empty,
/// DBParm "ConnectString='DSN=kqj;PWD='". A ConnectString='...' parameter gives the ODBC connection string.
ConnectParams firstKindParams(const QString& configPath, const QString& section = kKqjdb);

/// The second kind's database, a SQL Server reached through its ODBC driver: the server `server` and
/// the database `database` as the settings hold them, the login LogId / LogPass of section [XKDB]
/// (empty by default) and the ODBC connection string DBParm of [XKDB] (default: the SQL Server driver),
/// to which Server= and Database= are added unless it names them itself. A server or database name
/// that would change the connection string (";", "{", "}") gives empty values that cannot connect.
ConnectParams secondKindParams(const QString& configPath, const QString& server, const QString& database);

/// Which section names the central personnel database.
enum class PersonnelSection {
    Locdb,  // [LOCDB], the punch collection window's import: ODBC data source zs, database "kq"
    Netdb,  // [NETDB] read anew, the staff window's import: a SQL Server database "rsdat" as "sa"
};
ConnectParams personnelParams(const QString& configPath, PersonnelSection section);

/// A SQL Server section as the configuration writes it (dbms "MSS ...", DataBase, UserId, DBPass, LogId,
/// LogPass, ServerName, DBParm), with the given defaults for database, account and server; "MSS ..." is
/// reached through ODBC with DBParm as the connection string.
ConnectParams sqlServerSection(const QString& configPath, const QString& section, const QString& database,
                               const QString& account, const QString& server);

/// Whether `host` answers a TCP connection within `timeoutMs`. The host may carry its port after ":" or
/// "," (a SQL Server's form); without one, 1433.
bool reachable(const QString& host, int timeoutMs = 1500);

enum class Outcome {
    Connected,
    Refused,      // the database did not accept the connection (tr.sqlerrtext says why, without secrets)
    Unreachable,  // the second kind's server did not answer: nothing was tried
};

/// Connects `tr` to the first kind's database that `section` of the configuration names.
Outcome connectFirstKind(Transaction& tr, const QString& configPath, const QString& section = kKqjdb);
/// Checks that `server` answers, then connects `tr` to the second kind's database.
Outcome connectSecondKind(Transaction& tr, const QString& configPath, const QString& server,
                          const QString& database);

}  // namespace clockdb
}  // namespace pelmo
