#pragma once

// What went wrong with the database, sorted into the few kinds an operator is told about in plain words.
// The engines classify their own codes here; windows show failureMessage() and keep the driver's text for
// the administrator.

#include <QString>

namespace pelmo {

struct ConnectParams;

enum class FailureKind {
    None,
    Unreachable,     // the server or the file could not be reached when connecting (again)
    ConnectionLost,  // the connection went while working
    Busy,            // another workstation or program held a lock longer than the wait allowed
    ReadOnly,        // the database takes no writes
    DiskFull,        // no room left where the database keeps its data
    Statement,       // anything else: the statement itself was refused
};

/// The last failure of a connection.
struct DbFailure {
    FailureKind kind = FailureKind::None;
    QString text;  // the driver's text, for the administrator; never shown as the message
    /// A bulk write (insertRows, updateRows): the row the database refused, from 0; -1 when not known.
    qsizetype row = -1;
    /// The column the database refused, lower case, where it names one; empty when it does not.
    QString column;

    /// The database as a whole failed, not the statement: a run stops, and the operator is told the kind.
    bool ofDatabase() const { return kind != FailureKind::None && kind != FailureKind::Statement; }
};

namespace db {

/// SQLite's extended result code of a failure.
FailureKind sqliteFailure(int extendedCode);
/// PostgreSQL's SQLSTATE of a failure (the connection still up).
FailureKind postgresFailure(const QString& sqlstate);
/// An ODBC driver's SQLSTATE of a failure.
FailureKind odbcFailure(const QString& sqlstate);

}  // namespace db

/// How the messages name a database: the server and the database's name, the file, or the data source.
/// Never a password.
QString databaseLabel(const ConnectParams& params);

/// The operator's message of a failure of the database, naming it by `label`; empty for a failure of the
/// statement (or none). `afterSave`: the failure met a read after the operator's action had saved what it
/// was to save (a list read again to show it): a lost connection then leaves what was saved as it is, and
/// only what is shown stays as it was.
QString failureMessage(FailureKind kind, const QString& label, bool afterSave = false);

}  // namespace pelmo
