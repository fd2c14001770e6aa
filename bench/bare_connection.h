#pragma once

// Connections of the engines' own C libraries for the baselines, opened as the engine opens its own
// (runtime/db): a baseline's time differs from the engine's by the work alone, not by the connection.
#include "runtime/db/engine.h"
#include "runtime/db/transaction.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelmo::bench {

/// SQLite's library on the file `database`, as the engine opens it: without the library's mutexes (the
/// connection is used by one thread), extended result codes, another connection's lock waited for the
/// lock wait, the write-ahead log, `synchronous=NORMAL` and the engine's page cache. The engine's collation
/// and decimal functions are left out: the baselines' statements use none. nullptr when the file cannot be
/// opened.
inline sqlite3* openBareSqlite(const QString& database, int lockWait = ConnectParams::kDefaultLockWait) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, std::max(1, lockWait) * 1000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, pelmo::db::sqliteCacheSizePragma().constData(), nullptr, nullptr, nullptr);
    return db;
}

/// libpq on the server of PELMO_PG_HOST and PELMO_PG_PORT, to the database, user and options of `p`, as
/// the engine connects: UTF-8, its connect timeout and keepalives, notices below warnings not sent, the
/// lock wait as `lock_timeout`. Check PQstatus() of what it gives.
inline PGconn* openBarePostgres(const ConnectParams& p) {
    const int idle = std::max(1, p.keepAlive);
    const int probe = std::max(1, idle / 3);
    const QString conninfo =
        QStringLiteral(
            "client_encoding='UTF8' connect_timeout='10' keepalives='1' keepalives_idle='%1' "
            "keepalives_interval='%2' keepalives_count='3' tcp_user_timeout='%3' host='%4' port='%5' "
            "dbname='%6' user='%7' %8")
            .arg(idle)
            .arg(probe)
            .arg((idle + 3 * probe) * 1000)
            .arg(qEnvironmentVariable("PELMO_PG_HOST"),
                 qEnvironmentVariable("PELMO_PG_PORT", QStringLiteral("5432")), p.database, p.logId,
                 p.dbParm);
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) return conn;
    const QByteArray lockWait = "SET lock_timeout = '" + QByteArray::number(std::max(1, p.lockWait)) + "s'";
    for (const char* sql : {"SET client_min_messages TO warning", lockWait.constData()})
        PQclear(PQexec(conn, sql));
    return conn;
}

}  // namespace pelmo::bench
