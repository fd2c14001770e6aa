#pragma once

#include "runtime/core/value.h"
#include "runtime/db/dialect.h"
#include "runtime/db/failure.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelmo {

class IniFile;
namespace db {
class Engine;
struct EngineError;
}  // namespace db

/// Connection values, as the [NETDB] section of SETUP.CFG holds them.
struct ConnectParams {
    QString dbms;        // "SQLite", "PostgreSQL" (also "PGSQL"), "ODBC": backendNamed()
    QString database;    // SQLite: the file; PostgreSQL: the database name
    QString serverName;  // PostgreSQL: host name or socket folder, with ":port" optional
    QString logId;
    QString logPass;  // a secret: never logged, never shown
    QString dbParm;   // ODBC: the connection string; PostgreSQL: extra connect options
    QString userId;
    QString dbPass;
    /// Seconds a statement waits for a lock another workstation or program holds before it fails as busy
    /// (SQLite's busy wait, PostgreSQL's lock_timeout).
    int lockWait = kDefaultLockWait;
    /// PostgreSQL: seconds of silence after which the server is asked whether it is still there; a server
    /// or network that does not answer ends the connection within a few such spells.
    int keepAlive = kDefaultKeepAlive;

    static constexpr int kDefaultLockWait = 10;
    static constexpr int kDefaultKeepAlive = 30;

    /// Reads dbms, DataBase, ServerName, LogId, LogPass, DBParm, UserId, DBPass, LockWait and KeepAlive
    /// of the section (a missing or unusable number keeps its default).
    static ConnectParams fromIni(const IniFile& ini, const QString& section = QStringLiteral("NETDB"));
};

/// The backend a `dbms` value names, without regard to case or surrounding blanks: "SQLite" (also empty:
/// the default, and "SQLite3"), "PostgreSQL" (also "PGSQL", "Postgres", "psql"), "ODBC" (also "ODB");
/// none for any other value.
std::optional<Backend> backendNamed(const QString& dbms);
/// Why a `dbms` value names no backend, with the kinds there are.
QString unknownDbmsReason(const QString& dbms);

class Cursor;

/// The system's transaction object (`sqlca` and every second connection). Statements use `?` markers
/// and bound values only. Each statement leaves its status: sqlcode 0 done, 100 no row, -1 failed, with
/// sqlerrtext and sqlnrows. Changes stay in an open transaction until commit() or rollback(); a failed
/// statement does not spoil the transaction (PostgreSQL runs each statement under a savepoint).
/// Reads outside a pending change run on their own, so they see what other workstations committed.
/// Text bound or stored is right-trimmed: a value of blanks is the empty text, null stays null.
/// "<column> COLLATE gbk" in a statement orders by the column's GBK bytes on every backend (with ASC or
/// DESC after it, nulls first as SQLite puts them).
///
/// A connection that goes (a server restarted, a session ended, a network cut) is made again with the
/// values it was connected with, never inside a change: the change that met the loss fails whole (every
/// statement of it fails at once, and so does its commit), and so does everything else of the same
/// action. The first statement of the next action (startAction()) outside a change connects again; one
/// attempt an action, so an unreachable server costs an action one connection timeout.
class Transaction {
public:
    explicit Transaction(QString name = QString());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Connects; sqlcode 0 on success, -1 with sqlerrtext (no secret in it) on failure. A `dbms` that
    /// names no backend connects nothing (unknownDbmsReason()).
    long connect(const ConnectParams& params);
    /// Connects with the values `other` was connected with, as a connection of its own (its changes
    /// commit apart from those of `other`); a `lockWait` of 0 or more replaces their lock wait.
    long connectLike(const Transaction& other, int lockWait = -1);
    long disconnect();
    /// Connected, also while the connection is lost and waits to be made again.
    bool isConnected() const;
    Backend backend() const;
    /// The dialect of the server: through ODBC, a SQLite or PostgreSQL server still speaks its own.
    const Dialect& dialect() const;
    const QString& name() const { return m_name; }

    /// The last failure, with its kind: set by a statement that fails, cleared by one that does not, and
    /// left as it is by a commit or rollback that succeeds, so a window tells it after rolling back.
    const DbFailure& failure() const;
    /// How messages name this connection's database (server and database, or file); never a secret.
    QString label() const;
    /// The operator's message of the last failure when the database as a whole failed; empty otherwise.
    QString failureMessage() const;
    /// Counts the connections made: it changes when the connection is made again after a loss, so a
    /// window can tell that rows it holds were read on a connection that has gone.
    quint64 connectionNumber() const;
    /// The database takes no writes (a read-only file; a server in recovery or set read-only).
    bool isReadOnly();
    /// Looks at the connection as the first statement of an action does, outside a change: one that went
    /// unnoticed is made again (one attempt). One known to be lost is left to the statements of the next
    /// action, so an unreachable server costs no action that reads nothing a connection timeout. The
    /// status of the last statement stays as it was. True when the connection is there.
    bool probe();

    /// Marks the start of an operator's action (an event the window system delivers): a connection found
    /// lost is made again by the next statement outside a change.
    static void startAction();
    /// The action running; a dialog's own actions end with resumeAction() of the one that opened it, which
    /// goes on as it was (a loss it met stays met).
    static quint64 currentAction();
    static void resumeAction(quint64 action);
    /// While the connection is lost: true the first time the loss is told in this action (or a dialog of
    /// it), false after, so the operator hears of one loss once an action. True when there is no loss.
    bool tellLoss() const;
    /// As tellLoss() for every failure of the database as a whole (failure().ofDatabase()): true the first
    /// time one of its kind is told in this action (or a dialog of it), false after, so the windows and
    /// data views that meet it together tell it once. True for any other failure.
    bool tellFailure() const;
    /// A change was committed in this action (or a dialog of it): what fails after it in the action, a
    /// list read again, leaves what was saved as it is.
    bool committedInAction() const;
    /// Told, on the window thread, while a statement of any connection waits for a lock another
    /// workstation or program holds (`waitedMs` so far; SQLite) and once when it is over (`over`).
    using WaitListener = std::function<void(const Transaction& tr, int waitedMs, bool over)>;
    /// Installs the listener; returns the one it replaces.
    static WaitListener setWaitListener(WaitListener listener);

    // Status of the last statement.
    long sqlcode = 0;
    QString sqlerrtext;
    long sqlnrows = 0;

    /// INSERT, UPDATE, DELETE or DDL. Returns sqlcode; sqlnrows is the number of rows changed.
    long execute(const QString& sql, const Values& args = {});
    /// Single-row SELECT INTO: `out` gets the row. sqlcode 100 when there is none (out untouched),
    /// -1 when more than one row comes back.
    long selectInto(const QString& sql, const Values& args, Values& out);
    /// Single-row, single-column select; nullopt when sqlcode is not 0.
    std::optional<Value> selectValue(const QString& sql, const Values& args = {});
    /// A cursor over the rows of a SELECT; fetch until the status is not 0. `meanwhile`, the caller's
    /// work that does not use the connection (freeing the rows the new ones replace), runs once before
    /// the call returns: while the server works on the statement where it works apart (PostgreSQL).
    std::unique_ptr<Cursor> declare(const QString& sql, const Values& args = {},
                                    const std::function<void()>& meanwhile = {});
    /// All rows of a SELECT at once (small lookups). Empty with sqlcode -1 on failure.
    QList<Values> selectAll(const QString& sql, const Values& args = {});

    /// Many rows into one table at once: COPY on PostgreSQL, one prepared INSERT run for each row on
    /// SQLite and ODBC, inside the pending change (started when none is). Each row holds the values of
    /// `columns` in their order. The call is one statement: every row goes in, or none does and the
    /// change is as it was before the call (sqlcode -1, sqlerrtext the engine's reason; an outside server
    /// without SAVEPOINT leaves that to the caller's rollback). Text is stored right-trimmed; the table's
    /// checks and triggers hold as for any write (on SQLite those of the schema: a value that does not fit
    /// is refused, a decimal rounded to its column's places). sqlnrows: the rows inserted. The table and
    /// column names are the program's own, checked by ident().
    long insertRows(const QString& table, const QStringList& columns, const QList<Values>& rows);
    /// Many rows updated by key at once: each row holds the values of `set`, then those of `keys` that
    /// find it, then those of `same` that it must still hold (compared null-safe: a row another
    /// workstation changed since it was read is not found). PostgreSQL: the rows copied into a temporary
    /// table and one UPDATE ... FROM; SQLite and ODBC: one prepared UPDATE run for each row. One
    /// statement, as insertRows(). sqlnrows: the rows found and written, for the caller to compare with
    /// the rows it sent.
    long updateRows(const QString& table, const QStringList& set, const QStringList& keys,
                    const QList<Values>& rows, const QStringList& same = {});

    /// Takes the short lock of a numbering key (a table and the key it numbers) until the change ends,
    /// starting the change if none is pending, so a second workstation asking for the same key waits
    /// instead of colliding. PostgreSQL: an advisory lock of the transaction on a hash of the key;
    /// SQLite: the database's write lock (BEGIN IMMEDIATE, waiting up to the busy timeout); ODBC: none,
    /// the unique key alone refuses a repeat. Returns sqlcode.
    long lockKey(const QString& key);

    long commit();
    long rollback();
    /// A change is pending (a statement that writes has run since the last commit or rollback).
    bool inTransaction() const;

    /// Server time through the dialect (cashier windows), or the fixed clock of tests.
    QDateTime serverNow();
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    /// The last statement failed because a unique or primary key refused a repeat.
    bool lastFailureWasRepeat() const;

    /// The identifier checked: returns it unchanged when isSafeIdentifier(), else raises RuntimeError.
    /// Statements built at run time splice names only through this.
    static QString ident(const QString& name);

    struct Private;
    Private* d() const { return m_d.get(); }

private:
    friend class StatementRunner;
    long finish(bool commit);
    long bulk(const QList<Values>& rows, qsizetype values,
              const std::function<bool(db::Engine&, long*, db::EngineError&)>& write);
    std::unique_ptr<db::Engine> open(const ConnectParams& p, db::EngineError& err);
    /// Before a statement: true when the connection is there, made again first when a new action finds
    /// it gone; false (status set) while it is lost.
    bool ready();
    QString m_name;
    std::unique_ptr<Private> m_d;
};

/// Rows of one SELECT, read forwards.
/// What a reader keeps of a column (Cursor::setForms).
struct ColumnForm {
    enum Kind : quint8 { Any, Text, Integer, Decimal };
    Kind kind = Any;
    int places = -1;  // of a decimal: its fixed places, or -1 for any
};

class Cursor {
public:
    virtual ~Cursor() = default;
    /// Next row into `row` (resized to the column count). Returns and sets on the transaction: 0 a row,
    /// 100 no more rows, -1 failure.
    virtual long fetch(Values& row) = 0;
    /// As fetch(), into `row`, which holds columnCount() values.
    virtual long fetch(Value* row) = 0;
    /// As fetch(), into room for columnCount() values that holds none yet, or null values: each value is
    /// made in its place. Whatever it returns, the room then holds columnCount() values.
    virtual long fetchInto(Value* room) = 0;
    /// The rows still to come where they are known (PostgreSQL holds the whole result), else -1.
    virtual long remaining() const = 0;
    /// The form the reader keeps each column in, so that values come in it where they can: a stored float
    /// of a decimal of fixed places is read at those places where it has no more. Values are read as
    /// before otherwise; formed() tells whether a row needs converting.
    virtual void setForms(std::vector<ColumnForm> forms) = 0;
    /// Every value of the row last fetched came in its column's form (false where no forms were set).
    virtual bool formed() const = 0;
    virtual int columnCount() const = 0;
    /// Column names as the statement names them, lower case.
    virtual QStringList columnNames() const = 0;
    virtual void close() = 0;
};

/// "Greatest + 1" numbers (bill numbers, serials): the numbering key (`maxSql` with its arguments) is
/// locked for the rest of the change (Transaction::lockKey), then `insert` is tried with the number
/// `next(current)` made from the greatest one found by `maxSql`. A second workstation numbering the same
/// key waits for the first one's commit or rollback. Where no lock is to be had (ODBC) a key clash
/// reads the greatest again and retries, so two workstations never share one number. The number goes
/// into `args` at `slot`. Returns the number used, or nullopt with the transaction's status on a failure
/// other than a clash (or after `attempts` clashes).
std::optional<Value> insertWithNextNumber(Transaction& tr, const QString& maxSql, const Values& maxArgs,
                                          const std::function<Value(const Value& greatest)>& next,
                                          const QString& insertSql, Values args, int slot, int attempts = 20);

}  // namespace pelmo
