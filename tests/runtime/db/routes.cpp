/*
 * Connects a test's Transaction to its fresh database, either with the database's own values or
 * through an ODBC driver. connectBy picks the way; for ODBC it has the drivers registered first,
 * since the connection string from odbcParams calls them by the names that the private
 * odbcinst.ini gives them. The outcome of that registration is held in static state, so later
 * calls in the process get the same answer, good or bad.
 */
#include "routes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pelmo::test {

namespace {

// The first of the installed driver files, in the multiarch folders Debian uses.
QString driverFile(const QString& name) {
    for (const QString& dir :
         QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
        const QString path = QStringLiteral("/usr/lib/%1/odbc/%2").arg(dir, name);
        if (QFile::exists(path)) return path;
    }
    // The plain folder comes last; an empty result is what registerDrivers takes for not
    // installed.
    return QFile::exists(QStringLiteral("/usr/lib/odbc/") + name) ? QStringLiteral("/usr/lib/odbc/") + name
                                                                  : QString();
}

// Registers the drivers once per process: unixODBC reads odbcinst.ini from ODBCSYSINI.
bool registerDrivers(QString* why) {
    // Static, because a QTemporaryDir deletes its folder when destroyed, and ODBCSYSINI points
    // there for the rest of the process.
    static QTemporaryDir dir;
    static QString error = [] {
        const QString sqlite = driverFile(QStringLiteral("libsqlite3odbc.so"));
        const QString pg = driverFile(QStringLiteral("psqlodbcw.so"));
        if (sqlite.isEmpty() || pg.isEmpty())
            return QStringLiteral(
                "ODBC drivers not installed (libsqliteodbc, odbc-postgresql): run scripts/test");
        QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
        if (!ini.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write odbcinst.ini");
        ini.write(QStringLiteral("[pelmo SQLite3]\nDriver=%1\n\n[pelmo PostgreSQL]\nDriver=%2\n")
                      .arg(sqlite, pg)
                      .toUtf8());
        ini.close();
        qputenv("ODBCSYSINI", QFile::encodeName(dir.path()));
        qputenv("ODBCINSTINI", "odbcinst.ini");
        return QString();
    }();
    if (why) *why = error;
    return error.isEmpty();
}

}  // namespace

ConnectParams odbcParams(const FreshDatabase& db) {
    const ConnectParams& n = db.params();
    ConnectParams p;
    p.dbms = QStringLiteral("ODBC");
    if (backend() == Backend::SQLite) {
        p.dbParm = QStringLiteral("DRIVER={pelmo SQLite3};Database=%1;Timeout=15000;").arg(n.database);
        return p;
    }
    // The last colon parts host and port: "db1:5433" gives db1 and 5433, a plain "db1" takes 5432.
    const qsizetype colon = n.serverName.lastIndexOf(u':');
    const QString host = colon < 0 ? n.serverName : n.serverName.left(colon);
    const QString port = colon < 0 ? QStringLiteral("5432") : n.serverName.mid(colon + 1);
    static const QRegularExpression schema(QStringLiteral("search_path=(\\w+)"));
    p.dbParm = QStringLiteral("DRIVER={pelmo PostgreSQL};Servername=%1;Port=%2;Database=%3;Username=%4;")
                   .arg(host, port, n.database, n.logId);
    // The ODBC session must work in the same schema as the native one, so the name in search_path
    // is carried over as a statement run at connect; without a match nothing is added.
    if (auto m = schema.match(n.dbParm); m.hasMatch())
        p.dbParm += QStringLiteral("ConnSettings=SET search_path TO %1;").arg(m.captured(1));
    return p;
}

::testing::AssertionResult connectBy(Route route, const FreshDatabase& db, Transaction& tr) {
    QString why;
    if (route == Route::Odbc && !registerDrivers(&why))
        return ::testing::AssertionFailure() << why.toStdString();
    const ConnectParams p = route == Route::Odbc ? odbcParams(db) : db.params();
    if (tr.connect(p) != 0) return ::testing::AssertionFailure() << tr.sqlerrtext.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace pelmo::test
