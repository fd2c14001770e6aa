#include "runtime/db/transaction.h"

#include "runtime/core/clock.h"
#include "runtime/core/errors.h"
#include "runtime/core/inifile.h"
#include "runtime/db/engine.h"

#include <QRegularExpression>
#include <atomic>
#include <set>

namespace pelmo {

ConnectParams ConnectParams::fromIni(const IniFile& ini, const QString& section) {
    ConnectParams p;
    p.dbms = ini.profileString(section, QStringLiteral("dbms"));
    p.database = ini.profileString(section, QStringLiteral("DataBase"));
    p.serverName = ini.profileString(section, QStringLiteral("ServerName"));
    p.logId = ini.profileString(section, QStringLiteral("LogId"));
    p.logPass = ini.profileString(section, QStringLiteral("LogPass"));
    p.dbParm = ini.profileString(section, QStringLiteral("DBParm"));
    p.userId = ini.profileString(section, QStringLiteral("UserId"));
    p.dbPass = ini.profileString(section, QStringLiteral("DBPass"));
    const auto seconds = [&](const char* key, int fallback) {
        bool ok = false;
        const int n = ini.profileString(section, QString::fromLatin1(key)).trimmed().toInt(&ok);
        return ok && n >= 1 && n <= 3600 ? n : fallback;
    };
    p.lockWait = seconds("LockWait", kDefaultLockWait);
    p.keepAlive = seconds("KeepAlive", kDefaultKeepAlive);
    return p;
}

std::optional<Backend> backendNamed(const QString& dbms) {
    const QString d = dbms.trimmed().toLower();
    if (d.isEmpty() || d == u"sqlite" || d == u"sqlite3") return Backend::SQLite;
    if (d == u"postgresql" || d == u"pgsql" || d == u"postgres" || d == u"psql") return Backend::PostgreSQL;
    if (d == u"odbc" || d == u"odb") return Backend::ODBC;
    return std::nullopt;
}

QString unknownDbmsReason(const QString& dbms) {
    return QStringLiteral("数据库类型 dbms=%1 无效，可用的类型是 SQLite、PostgreSQL 和 ODBC")
        .arg(dbms.trimmed());
}

class StatementCursor;

struct Transaction::Private {
    std::unique_ptr<db::Engine> engine;
    Backend backend = Backend::SQLite;
    Backend dialect = Backend::SQLite;   // what the server speaks (an ODBC driver's engine)
    bool pending = false;                // a change has run since the last commit or rollback
    bool lastUnique = false;             // the last failure was a key refusing a repeat
    std::set<StatementCursor*> cursors;  // open cursors, closed when the connection goes
    ConnectParams params;                // to connect again after a loss; held in memory only
    bool lost = false;                   // the connection went and is not made again yet
    DbFailure loss;                      // what the loss (or the last attempt to connect again) said
    DbFailure failure;                   // the last failure
    quint64 action = 0;                  // the action the connection was last looked at in
    quint64 lostIn = 0;                  // the action that found the loss or last failed to connect again
    quint64 lossTold = 0;                // the action that told the loss to the operator
    quint64 failureTold = 0;             // the action that told a failure of the database as a whole
    quint64 committedIn = 0;             // the action of the last change committed
    quint64 connection = 0;              // connections made so far

    FailureKind toldKind = FailureKind::None;  // the kind of failure told in `failureTold`
};

namespace {

// Actions are numbered as they start; a dialog's actions number above the one that opened it, and when the
// dialog ends the opening action goes on with its own number.
std::atomic<quint64> g_actions{0};
std::atomic<quint64> g_action{0};

Transaction::WaitListener& waitListener() {
    static Transaction::WaitListener listener;
    return listener;
}

// A driver's text may carry the connection string: it keeps no secret of it.
QString withoutSecrets(QString text, const ConnectParams& p) {
    for (const QString& secret : {p.logPass, p.dbPass})
        if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
    return text;
}

// Sets the status of a failed statement. A connection found gone turns the failure into its loss: every
// statement after it fails the same way until the connection is made again.
void setFailure(Transaction& tr, db::EngineError e) {
    Transaction::Private* d = tr.d();
    if (!d->lost && d->engine && !d->engine->alive()) {
        d->lost = true;
        d->lostIn = g_action.load();
        d->loss = {FailureKind::ConnectionLost, e.text};
    }
    if (d->lost) e.kind = FailureKind::ConnectionLost;
    tr.sqlcode = -1;
    tr.sqlerrtext = e.text;
    tr.sqlnrows = 0;
    d->lastUnique = e.unique;
    d->failure = {e.kind, e.text, e.row, e.column};
}

// A statement that only reads runs outside a pending change.
bool isRead(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^[\\s(]*(select|with|values|pragma|show|explain)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// "<column> COLLATE gbk" is the portable spelling of an ORDER BY term in GBK byte order: SQLite's own
// connection has the collation, PostgreSQL (also through ODBC) gets the dialect's expression, another
// server orders as it does.
QString portableSql(const QString& sql, Backend engine, const Dialect& d) {
    if (engine == Backend::SQLite || !sql.contains(QLatin1String("collate"), Qt::CaseInsensitive)) return sql;
    static const QRegularExpression re(
        QStringLiteral("([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s+COLLATE\\s+gbk\\b"
                       "(?:\\s+(ASC|DESC)\\b)?"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool desc = m.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        out += QStringView(sql).mid(from, m.capturedStart() - from);
        if (d.backend() == Backend::PostgreSQL)
            out += d.orderText(m.captured(1), desc);
        else
            out += m.captured(1) + (desc ? QStringLiteral(" DESC") : QString());
        from = m.capturedEnd();
    }
    out += QStringView(sql).mid(from);
    return out;
}

}  // namespace

// One statement with its savepoint (inside a pending change where the engine needs one) and its status.
class StatementRunner {
public:
    /// `whole`: the statement writes many rows, all or none, under a savepoint wherever the engine has
    /// them.
    StatementRunner(Transaction& tr, const QString& sql, bool writes = false, bool whole = false)
        : m_tr(tr), m_sql(sql), m_writes(writes), m_whole(whole) {}

    // Starts the change when the statement writes; sets the savepoint when one is needed.
    bool begin() {
        auto* d = m_tr.d();
        if (!d->engine) {
            m_tr.sqlcode = -1;
            m_tr.sqlerrtext = QStringLiteral("Transaction not connected");
            m_tr.sqlnrows = 0;
            d->failure = {FailureKind::Statement, m_tr.sqlerrtext};
            return false;
        }
        if (!m_tr.ready()) return false;
        if (!d->pending && (m_writes || !isRead(m_sql))) {
            db::EngineError err;
            if (!d->engine->begin(err)) {
                fail(err);
                return false;
            }
            d->pending = true;
        }
        if (d->pending && (d->engine->needsSavepoints() || (m_whole && d->engine->hasSavepoints()))) {
            db::EngineError err;
            m_savepoint = d->engine->run(QStringLiteral("SAVEPOINT pelmo_stmt"), {}, nullptr, nullptr, err);
        }
        return true;
    }

    void end(bool ok) {
        if (!m_savepoint || m_tr.d()->lost) return;
        db::EngineError err;
        m_tr.d()->engine->run(ok ? QStringLiteral("RELEASE SAVEPOINT pelmo_stmt")
                                 : QStringLiteral("ROLLBACK TO SAVEPOINT pelmo_stmt"),
                              {}, nullptr, nullptr, err);
        m_savepoint = false;
    }

    bool run(const Values& args, std::unique_ptr<db::Rows>* rows, long* affected) {
        db::EngineError err;
        const QString sql = portableSql(m_sql, m_tr.backend(), m_tr.dialect());
        if (m_tr.d()->engine->run(sql, args, rows, affected, err)) return true;
        fail(err);
        return false;
    }

    void fail(const db::EngineError& e) { setFailure(m_tr, e); }

    void done(long rows) {
        m_tr.sqlcode = 0;
        m_tr.sqlerrtext.clear();
        m_tr.sqlnrows = rows;
        m_tr.d()->lastUnique = false;
        m_tr.d()->failure = {};
    }

private:
    Transaction& m_tr;
    QString m_sql;
    bool m_writes;
    bool m_whole;
    bool m_savepoint = false;
};

class StatementCursor final : public Cursor {
public:
    StatementCursor(Transaction* tr, std::unique_ptr<db::Rows> rows)
        : m_tr(tr), m_rows(std::move(rows)), m_count(m_rows ? m_rows->columnCount() : 0) {
        if (m_tr) m_tr->d()->cursors.insert(this);
    }
    ~StatementCursor() override { detach(); }

    long fetch(Values& row) override {
        if (m_rows && m_tr) row.resize(m_rows->columnCount());
        return fetch(row.data());
    }
    long fetch(Value* row) override { return fetchRow<false>(row); }
    long fetchInto(Value* room) override { return fetchRow<true>(room); }
    long remaining() const override { return m_rows && m_tr ? m_rows->remaining() : 0; }
    void setForms(std::vector<ColumnForm> forms) override {
        if (m_rows) m_rows->setForms(forms);
    }
    bool formed() const override { return m_rows && m_rows->formed(); }
    int columnCount() const override { return m_rows ? m_rows->columnCount() : m_columns.size(); }
    QStringList columnNames() const override {
        if (!m_rows) return m_columns;
        QStringList out;
        for (int i = 0; i < m_rows->columnCount(); ++i) out << m_rows->columnName(i);
        return out;
    }
    void close() override {
        keepColumns();
        m_rows.reset();
    }
    // The connection goes: the statement goes with it.
    void detach() {
        close();
        if (m_tr) m_tr->d()->cursors.erase(this);
        m_tr = nullptr;
    }

private:
    // The next row into `row`, or (`Into`) made in room for its values (fetchInto()).
    template <bool Into>
    long fetchRow(Value* row) {
        if (!m_rows || !m_tr) {
            if constexpr (Into) std::uninitialized_value_construct_n(row, m_count);
            if (m_tr) m_tr->sqlcode = 100;
            return 100;
        }
        const long code = Into ? m_rows->nextInto(row, m_err) : m_rows->next(row, m_err);
        m_tr->sqlcode = code;
        if (code == 0) {
            ++m_tr->sqlnrows;
        } else if (code == -1) {
            setFailure(*m_tr, m_err);
            m_rows.reset();
        } else {
            m_rows.reset();
        }
        return code;
    }
    void keepColumns() {
        if (!m_rows || !m_columns.isEmpty()) return;
        for (int i = 0; i < m_rows->columnCount(); ++i) m_columns << m_rows->columnName(i);
    }
    Transaction* m_tr;  // not owned; null once the connection went
    std::unique_ptr<db::Rows> m_rows;
    int m_count;            // of the statement's columns
    QStringList m_columns;  // kept when the rows are closed
    db::EngineError m_err;  // of a row that cannot be read, which ends the rows
};

Transaction::Transaction(QString name) : m_name(std::move(name)), m_d(std::make_unique<Private>()) {}

Transaction::~Transaction() {
    disconnect();
    while (!m_d->cursors.empty()) (*m_d->cursors.begin())->detach();
}

std::unique_ptr<db::Engine> Transaction::open(const ConnectParams& p, db::EngineError& err) {
    std::unique_ptr<db::Engine> engine;
    const std::optional<Backend> backend = backendNamed(p.dbms);
    if (!backend) {
        err.text = unknownDbmsReason(p.dbms);
        err.kind = FailureKind::Statement;
        return nullptr;
    }
    switch (*backend) {
        case Backend::SQLite:
            engine = db::loadSqliteEngine(err);
            break;
        case Backend::PostgreSQL:
            engine = db::loadPostgresEngine(err);
            break;
        case Backend::ODBC:
            engine = db::loadOdbcEngine(err);
            break;
    }
    if (!engine || !engine->open(p, err)) {
        err.text = withoutSecrets(err.text, p);
        err.kind = FailureKind::Unreachable;
        return nullptr;
    }
    engine->setWaitNotice([this](int waitedMs, bool over) {
        if (const WaitListener& l = waitListener()) l(*this, waitedMs, over);
    });
    return engine;
}

long Transaction::connectLike(const Transaction& other, int lockWait) {
    ConnectParams p = other.m_d->params;
    if (lockWait >= 0) p.lockWait = lockWait;
    return connect(p);
}

long Transaction::connect(const ConnectParams& p) {
    disconnect();
    m_d->backend = backendNamed(p.dbms).value_or(Backend::SQLite);
    db::EngineError err;
    sqlnrows = 0;
    std::unique_ptr<db::Engine> engine = open(p, err);
    if (!engine) {
        sqlcode = -1;
        sqlerrtext = err.text;
        m_d->failure = {err.kind, err.text};
        return sqlcode;
    }
    m_d->params = p;
    m_d->dialect = engine->dialect();
    m_d->engine = std::move(engine);
    m_d->lost = false;
    m_d->loss = {};
    m_d->failure = {};
    m_d->action = g_action.load();
    ++m_d->connection;
    sqlcode = 0;
    sqlerrtext.clear();
    return sqlcode;
}

bool Transaction::ready() {
    Private* d = m_d.get();
    const quint64 action = g_action.load();
    if (!d->pending && d->action != action) {
        d->action = action;
        // A loss is not met again by the action that met it (nor by the rest of it after a dialog).
        if (d->lost ? action > d->lostIn : !d->engine->alive()) {
            db::EngineError err;
            if (std::unique_ptr<db::Engine> engine = open(d->params, err)) {
                while (!d->cursors.empty()) (*d->cursors.begin())->detach();
                d->engine = std::move(engine);
                d->lost = false;
                d->loss = {};
                ++d->connection;
            } else {
                d->lost = true;
                d->lostIn = action;
                d->loss = {FailureKind::Unreachable, err.text};
            }
        }
    }
    if (!d->lost) return true;
    sqlcode = -1;
    sqlerrtext = d->loss.text;
    sqlnrows = 0;
    d->lastUnique = false;
    d->failure = d->loss;
    return false;
}

long Transaction::disconnect() {
    if (!m_d || !m_d->engine) return 0;
    if (m_d->pending) rollback();
    while (!m_d->cursors.empty()) (*m_d->cursors.begin())->detach();
    m_d->engine.reset();
    m_d->pending = false;
    m_d->lost = false;
    sqlcode = 0;
    return 0;
}

bool Transaction::isConnected() const { return m_d->engine != nullptr; }
Backend Transaction::backend() const { return m_d->backend; }
const Dialect& Transaction::dialect() const { return dialectFor(m_d->dialect); }
bool Transaction::inTransaction() const { return m_d->pending; }
const DbFailure& Transaction::failure() const { return m_d->failure; }
QString Transaction::label() const { return databaseLabel(m_d->params); }
QString Transaction::failureMessage() const { return pelmo::failureMessage(m_d->failure.kind, label()); }
quint64 Transaction::connectionNumber() const { return m_d->connection; }

bool Transaction::isReadOnly() {
    if (!m_d->engine || !ready()) return false;
    return m_d->engine->readOnly();
}

bool Transaction::probe() {
    Private* d = m_d.get();
    if (!d->engine || d->lost) return false;
    const long code = sqlcode;
    const QString text = sqlerrtext;
    const long rows = sqlnrows;
    const bool unique = d->lastUnique;
    const DbFailure failure = d->failure;
    const bool there = ready();
    sqlcode = code;
    sqlerrtext = text;
    sqlnrows = rows;
    d->lastUnique = unique;
    d->failure = failure;
    return there;
}

void Transaction::startAction() { g_action = ++g_actions; }
quint64 Transaction::currentAction() { return g_action.load(); }
void Transaction::resumeAction(quint64 action) { g_action = action; }

bool Transaction::tellLoss() const {
    if (!m_d->lost) return true;
    const quint64 action = g_action.load();
    if (m_d->lossTold >= action && m_d->lossTold != 0) return false;
    m_d->lossTold = action;
    return true;
}

bool Transaction::tellFailure() const {
    const FailureKind kind = m_d->failure.kind;
    if (kind == FailureKind::ConnectionLost || kind == FailureKind::Unreachable) return tellLoss();
    if (!m_d->failure.ofDatabase()) return true;
    const quint64 action = g_action.load();
    if (action != 0 && m_d->failureTold >= action && m_d->toldKind == kind) return false;
    m_d->failureTold = action;
    m_d->toldKind = kind;
    return true;
}

bool Transaction::committedInAction() const {
    return m_d->committedIn != 0 && m_d->committedIn >= g_action.load();
}

Transaction::WaitListener Transaction::setWaitListener(WaitListener listener) {
    WaitListener previous = std::move(waitListener());
    waitListener() = std::move(listener);
    return previous;
}

long Transaction::execute(const QString& sql, const Values& args) {
    StatementRunner run(*this, sql);
    if (!run.begin()) return sqlcode;
    long n = 0;
    const bool ok = run.run(args, nullptr, &n);
    if (ok) {
        run.done(n < 0 ? 0 : n);
        // An UPDATE or DELETE that met no row is "not found", as the system's embedded SQL reports it.
        if (n == 0) {
            static const QRegularExpression dml(QStringLiteral("^\\s*(update|delete)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            if (dml.match(sql).hasMatch()) sqlcode = 100;
        }
    }
    run.end(ok);
    return sqlcode;
}

long Transaction::selectInto(const QString& sql, const Values& args, Values& out) {
    StatementRunner run(*this, sql);
    if (!run.begin()) return sqlcode;
    std::unique_ptr<db::Rows> rows;
    bool ok = run.run(args, &rows, nullptr);
    if (ok) {
        Values row;
        db::EngineError err;
        long code = rows ? rows->next(row, err) : 100;
        if (code == 0) {
            Values more;
            const long second = rows->next(more, err);
            if (second == 0) {
                sqlcode = -1;
                sqlerrtext = QStringLiteral("Select returned more than one row");
                sqlnrows = 2;
                m_d->failure = {FailureKind::Statement, sqlerrtext};
            } else if (second == -1) {
                code = -1;
            } else {
                out = row;
                run.done(1);
            }
        }
        if (code == 100) {
            run.done(0);
            sqlcode = 100;
        } else if (code == -1) {
            run.fail(err);
            ok = false;
        }
    }
    rows.reset();
    run.end(ok);
    return sqlcode;
}

std::optional<Value> Transaction::selectValue(const QString& sql, const Values& args) {
    Values row;
    if (selectInto(sql, args, row) != 0 || row.isEmpty()) return std::nullopt;
    return row.first();
}

std::unique_ptr<Cursor> Transaction::declare(const QString& sql, const Values& args,
                                             const std::function<void()>& meanwhile) {
    bool worked = !meanwhile;
    const std::function<void()> work = [&] {
        if (!worked) {
            worked = true;
            meanwhile();
        }
    };
    // Whatever becomes of the statement, the work is done by the time the call returns.
    const struct AtExit {
        const std::function<void()>& work;
        ~AtExit() { work(); }
    } atExit{work};
    StatementRunner run(*this, sql);
    if (!run.begin()) return std::make_unique<StatementCursor>(nullptr, nullptr);
    std::unique_ptr<db::Rows> rows;
    if (meanwhile) m_d->engine->setMeanwhile(work);
    const bool ran = run.run(args, &rows, nullptr);
    if (m_d->engine) m_d->engine->setMeanwhile(nullptr);
    if (!ran) {
        const long code = sqlcode;
        const QString text = sqlerrtext;
        run.end(false);
        sqlcode = code;
        sqlerrtext = text;
        return std::make_unique<StatementCursor>(nullptr, nullptr);
    }
    run.done(0);
    // PostgreSQL holds the whole result client-side, so the savepoint can be released at once.
    run.end(true);
    return std::make_unique<StatementCursor>(this, std::move(rows));
}

QList<Values> Transaction::selectAll(const QString& sql, const Values& args) {
    QList<Values> rows;
    auto c = declare(sql, args);
    if (sqlcode != 0) return rows;
    Values row;
    while (c->fetch(row) == 0) rows.append(row);
    if (sqlcode == 100) {
        sqlcode = 0;
        sqlnrows = rows.size();
    } else {
        rows.clear();
    }
    return rows;
}

namespace {

// FNV-1a over the UTF-8 of the key: the same number in every process, unlike qHash.
qint64 lockHash(const QString& key) {
    quint64 h = 14695981039346656037ull;
    for (const char c : key.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<qint64>(h);
}

}  // namespace

long Transaction::lockKey(const QString& key) {
    StatementRunner run(*this, QString(), true);
    if (!run.begin()) return sqlcode;
    db::EngineError err;
    const bool ok = m_d->engine->lockKey(lockHash(key), err);
    if (ok)
        run.done(0);
    else
        run.fail(err);
    run.end(ok);
    return sqlcode;
}

long Transaction::bulk(const QList<Values>& rows, qsizetype values,
                       const std::function<bool(db::Engine&, long*, db::EngineError&)>& write) {
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rows[r].size() == values) continue;
        sqlcode = -1;
        sqlerrtext =
            QStringLiteral("第 %1 行有 %2 个值, 应有 %3 个").arg(r + 1).arg(rows[r].size()).arg(values);
        sqlnrows = 0;
        m_d->failure = {FailureKind::Statement, sqlerrtext};
        return sqlcode;
    }
    StatementRunner run(*this, QString(), true, true);
    if (rows.isEmpty() && m_d->engine) {
        run.done(0);
        return sqlcode;
    }
    if (!run.begin()) return sqlcode;
    db::EngineError err;
    long n = 0;
    const bool ok = write(*m_d->engine, &n, err);
    if (ok)
        run.done(n);
    else
        run.fail(err);
    run.end(ok);
    return sqlcode;
}

long Transaction::insertRows(const QString& table, const QStringList& columns, const QList<Values>& rows) {
    const QString t = ident(table);
    QStringList cols;
    for (const QString& c : columns) cols << ident(c);
    return bulk(rows, cols.size(), [&](db::Engine& e, long* n, db::EngineError& err) {
        return e.insertRows(t, cols, rows, n, err);
    });
}

long Transaction::updateRows(const QString& table, const QStringList& set, const QStringList& keys,
                             const QList<Values>& rows, const QStringList& same) {
    db::BulkUpdate u;
    u.table = ident(table);
    for (const QString& c : set) u.set << ident(c);
    for (const QString& c : keys) u.keys << ident(c);
    for (const QString& c : same) u.same << ident(c);
    if (u.set.isEmpty() || u.keys.isEmpty()) {
        // Without a key every row of the table would be written.
        sqlcode = -1;
        sqlerrtext = QStringLiteral("表 %1 的批量修改没有指定列或关键字").arg(u.table);
        sqlnrows = 0;
        return sqlcode;
    }
    return bulk(rows, u.set.size() + u.keys.size() + u.same.size(),
                [&](db::Engine& e, long* n, db::EngineError& err) { return e.updateRows(u, rows, n, err); });
}

long Transaction::finish(bool commit) {
    if (!m_d->engine) {
        sqlcode = -1;
        sqlerrtext = QStringLiteral("Transaction not connected");
        return sqlcode;
    }
    sqlnrows = 0;
    sqlcode = 0;
    sqlerrtext.clear();
    if (!m_d->pending) return 0;
    m_d->pending = false;
    db::EngineError err;
    if (!m_d->lost && m_d->engine->end(commit, err)) {
        if (commit) m_d->committedIn = g_action.load();
        return 0;
    }
    if (!m_d->lost) setFailure(*this, err);
    // A change on a connection that went is gone with it: nothing is left to roll back.
    if (m_d->lost) {
        m_d->failure = m_d->loss;
        if (!commit) return 0;
        sqlcode = -1;
        sqlerrtext = m_d->loss.text;
        return sqlcode;
    }
    // A failed COMMIT leaves nothing to keep: end the change so the next statement starts afresh.
    db::EngineError ignored;
    if (commit) m_d->engine->end(false, ignored);
    return sqlcode;
}

long Transaction::commit() { return finish(true); }

long Transaction::rollback() { return finish(false); }

QDateTime Transaction::serverNow() {
    return Clock::instance().serverNow([this]() -> std::optional<QDateTime> {
        const long code = sqlcode;
        const QString text = sqlerrtext;
        const long rows = sqlnrows;
        auto v = selectValue(dialect().serverNowSql());
        // Reading the clock is not a statement of the script.
        sqlcode = code;
        sqlerrtext = text;
        sqlnrows = rows;
        if (!v) return std::nullopt;
        QDateTime t = QDateTime::fromString(v->toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid()) return std::nullopt;
        return t;
    });
}

bool Transaction::tableExists(const QString& table) {
    if (!m_d->engine || !ready()) return false;
    if (auto known = m_d->engine->tableExists(table)) {
        sqlcode = *known ? 0 : 100;
        return *known;
    }
    return selectValue(dialect().tableExistsSql(), {table}).has_value();
}

bool Transaction::columnExists(const QString& table, const QString& column) {
    if (!m_d->engine || !ready()) return false;
    if (auto known = m_d->engine->columnExists(table, column)) {
        sqlcode = *known ? 0 : 100;
        return *known;
    }
    return selectValue(dialect().columnExistsSql(), {table, column}).has_value();
}

bool Transaction::lastFailureWasRepeat() const { return sqlcode == -1 && m_d->lastUnique; }

QString Transaction::ident(const QString& name) {
    if (!isSafeIdentifier(name)) throw RuntimeError(QStringLiteral("非法的名称: %1").arg(name.left(64)));
    return name;
}

std::optional<Value> insertWithNextNumber(Transaction& tr, const QString& maxSql, const Values& maxArgs,
                                          const std::function<Value(const Value&)>& next,
                                          const QString& insertSql, Values args, int slot, int attempts) {
    QString key = maxSql;
    for (const Value& v : maxArgs) key += QChar(u'\x1f') + v.toString();
    if (tr.lockKey(key) != 0) return std::nullopt;
    for (int i = 0; i < attempts; ++i) {
        Values row;
        long code = tr.selectInto(maxSql, maxArgs, row);
        if (code == -1) return std::nullopt;
        Value greatest = (code == 0 && !row.isEmpty()) ? row.first() : Value();
        Value number = next(greatest);
        args[slot] = number;
        if (tr.execute(insertSql, args) == 0) return number;
        // Someone outside the lock took the number: read the greatest again.
        if (!tr.lastFailureWasRepeat()) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace pelmo
