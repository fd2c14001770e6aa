#include "runtime/db/transaction.h"

#include "runtime/core/clock.h"
#include "runtime/core/errors.h"
#include "runtime/core/gbk.h"
#include "runtime/core/inifile.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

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
    return p;
}

struct Transaction::Private {
    QString connName;
    Backend backend = Backend::SQLite;
    bool connected = false;
    bool pending = false;  // a change has run since the last commit or rollback
};

namespace {

QAtomicInt g_connSerial;

// A statement that only reads runs outside a pending change.
bool isRead(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^[\\s(]*(select|with|values|pragma|show|explain)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Text is stored right-trimmed; the empty text must stay non-null for the driver.
QVariant toVariant(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return QVariant(QMetaType::fromType<QString>());
        case Value::Type::Text: {
            const QString& s = *v.text();
            qsizetype n = s.size();
            while (n > 0 && s[n - 1].isSpace()) --n;
            QString t(s.constData(), n);
            if (t.isNull()) t = QString(QLatin1StringView(""));
            if (t.isNull()) t.resize(0, u' ');
            return QVariant(t);
        }
        case Value::Type::Int:
            return QVariant(v.toInt());
        case Value::Type::Dec:
            return QVariant(v.toDecimal().toString());
    }
    return QVariant();
}

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return n == s.size() ? s : s.left(n);
}

Value fromVariant(const QVariant& v, QMetaType fieldType) {
    if (v.isNull()) return Value();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            return Value(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return Value(Decimal::fromDouble(v.toDouble()));
        case QMetaType::QString: {
            QString s = v.toString();
            if (fieldType.id() == QMetaType::Double) {
                if (auto d = Decimal::parse(s)) return Value(*d);
            }
            return Value(rtrim(s));
        }
        case QMetaType::QByteArray:
            return Value(rtrim(gbk::decodeAuto(v.toByteArray())));
        case QMetaType::QDateTime:
            return Value(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        case QMetaType::QDate:
            return Value(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        case QMetaType::QTime:
            return Value(v.toTime().toString(QStringLiteral("HH:mm:ss")));
        default:
            return Value(rtrim(v.toString()));
    }
}

QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    if (!e.nativeErrorCode().isEmpty()) t = QStringLiteral("SQLSTATE = %1\n%2").arg(e.nativeErrorCode(), t);
    return t;
}

Backend backendOf(const QString& dbms) {
    const QString d = dbms.trimmed().toLower();
    if (d == u"postgresql" || d == u"pgsql" || d == u"postgres" || d == u"psql") return Backend::PostgreSQL;
    if (d == u"odbc" || d == u"odb") return Backend::ODBC;
    return Backend::SQLite;
}

}  // namespace

// One statement with its savepoint (PostgreSQL inside a pending change) and its status.
class StatementRunner {
public:
    StatementRunner(Transaction& tr, const QString& sql, bool writes = false)
        : m_tr(tr), m_sql(sql), m_writes(writes) {}

    QSqlDatabase db() const { return QSqlDatabase::database(m_tr.d()->connName, false); }

    // Starts the change when the statement writes; sets the savepoint when one is needed.
    bool begin() {
        auto* d = m_tr.d();
        if (!d->connected) {
            m_tr.sqlcode = -1;
            m_tr.sqlerrtext = QStringLiteral("Transaction not connected");
            m_tr.sqlnrows = 0;
            return false;
        }
        QSqlDatabase conn = db();
        if (!d->pending && (m_writes || !isRead(m_sql))) {
            bool ok = true;
            if (d->backend == Backend::ODBC) {
                ok = conn.transaction();
            } else {
                QSqlQuery q(conn);
                ok = q.exec(d->backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                          : QStringLiteral("BEGIN"));
                if (!ok) m_tr.sqlerrtext = errorText(q.lastError());
            }
            if (!ok) {
                m_tr.sqlcode = -1;
                if (m_tr.sqlerrtext.isEmpty()) m_tr.sqlerrtext = errorText(conn.lastError());
                m_tr.sqlnrows = 0;
                return false;
            }
            d->pending = true;
        }
        if (d->pending && d->backend == Backend::PostgreSQL) {
            QSqlQuery q(conn);
            m_savepoint = q.exec(QStringLiteral("SAVEPOINT pelmo_stmt"));
        }
        return true;
    }

    void end(bool ok) {
        if (!m_savepoint) return;
        QSqlQuery q(db());
        q.exec(ok ? QStringLiteral("RELEASE SAVEPOINT pelmo_stmt")
                  : QStringLiteral("ROLLBACK TO SAVEPOINT pelmo_stmt"));
        m_savepoint = false;
    }

    bool prepareAndExec(QSqlQuery& q, const Values& args) {
        if (m_tr.d()->backend == Backend::SQLite) q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(m_tr.d()->backend == Backend::SQLite ? QSql::LowPrecisionDouble
                                                                           : QSql::HighPrecision);
        bool ok;
        if (args.isEmpty()) {
            ok = q.exec(m_sql);  // DDL cannot be prepared on every server
        } else {
            ok = q.prepare(m_sql);
            if (ok) {
                for (const Value& v : args) q.addBindValue(toVariant(v));
                ok = q.exec();
            }
        }
        if (!ok) fail(q.lastError());
        return ok;
    }

    void fail(const QSqlError& e) {
        m_tr.sqlcode = -1;
        m_tr.sqlerrtext = errorText(e);
        m_tr.sqlnrows = 0;
    }

    void done(long rows) {
        m_tr.sqlcode = 0;
        m_tr.sqlerrtext.clear();
        m_tr.sqlnrows = rows;
    }

private:
    Transaction& m_tr;
    QString m_sql;
    bool m_writes;
    bool m_savepoint = false;
};

namespace {

void readRow(const QSqlQuery& q, const QSqlRecord& rec, Values& row) {
    const int n = rec.count();
    row.resize(n);
    for (int i = 0; i < n; ++i) row[i] = fromVariant(q.value(i), rec.field(i).metaType());
}

class QueryCursor final : public Cursor {
public:
    QueryCursor(Transaction& tr, std::unique_ptr<QSqlQuery> q) : m_tr(tr), m_q(std::move(q)) {
        if (m_q) m_rec = m_q->record();
    }
    long fetch(Values& row) override {
        if (!m_q || !m_q->isActive()) {
            m_tr.sqlcode = 100;
            return 100;
        }
        if (m_q->next()) {
            if (m_rec.isEmpty()) m_rec = m_q->record();
            readRow(*m_q, m_rec, row);
            m_tr.sqlcode = 0;
            ++m_tr.sqlnrows;
            return 0;
        }
        if (m_q->lastError().isValid()) {
            m_tr.sqlcode = -1;
            m_tr.sqlerrtext = errorText(m_q->lastError());
            return -1;
        }
        m_tr.sqlcode = 100;
        return 100;
    }
    int columnCount() const override { return m_rec.count(); }
    QStringList columnNames() const override {
        QStringList out;
        for (int i = 0; i < m_rec.count(); ++i) out << m_rec.fieldName(i).toLower();
        return out;
    }
    void close() override {
        if (m_q) m_q->finish();
        m_q.reset();
    }

private:
    Transaction& m_tr;
    std::unique_ptr<QSqlQuery> m_q;
    QSqlRecord m_rec;
};

}  // namespace

Transaction::Transaction(QString name) : m_name(std::move(name)), m_d(std::make_unique<Private>()) {
    m_d->connName = QStringLiteral("pelmo_%1_%2").arg(m_name).arg(g_connSerial.fetchAndAddRelaxed(1));
}

Transaction::~Transaction() { disconnect(); }

long Transaction::connect(const ConnectParams& p) {
    disconnect();
    m_d->backend = backendOf(p.dbms);
    QString driver;
    switch (m_d->backend) {
        case Backend::SQLite:
            driver = QStringLiteral("QSQLITE");
            break;
        case Backend::PostgreSQL:
            driver = QStringLiteral("QPSQL");
            break;
        case Backend::ODBC:
            driver = QStringLiteral("QODBC");
            break;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_d->connName);
        switch (m_d->backend) {
            case Backend::SQLite:
                db.setDatabaseName(p.database);
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
                break;
            case Backend::PostgreSQL: {
                QString host = p.serverName;
                static const QRegularExpression port(QStringLiteral("^(.*):(\\d+)$"));
                if (auto m = port.match(host); m.hasMatch()) {
                    host = m.captured(1);
                    db.setPort(m.captured(2).toInt());
                }
                db.setHostName(host);
                db.setDatabaseName(p.database);
                db.setUserName(p.logId);
                db.setPassword(p.logPass);
                if (!p.dbParm.isEmpty()) db.setConnectOptions(p.dbParm);
                break;
            }
            case Backend::ODBC:
                db.setDatabaseName(p.dbParm.isEmpty() ? p.database : p.dbParm);
                db.setUserName(p.logId);
                db.setPassword(p.logPass);
                break;
        }
        if (!db.isValid()) {
            sqlcode = -1;
            sqlerrtext = QStringLiteral("Database driver %1 is not available").arg(driver);
            QSqlDatabase::removeDatabase(m_d->connName);
            return sqlcode;
        }
        if (!db.open()) {
            sqlcode = -1;
            sqlerrtext = errorText(db.lastError());
            // The driver's text may carry the connection string; keep only what names no secret.
            if (!p.logPass.isEmpty()) sqlerrtext.replace(p.logPass, QStringLiteral("***"));
            db.close();
        } else {
            m_d->connected = true;
            sqlcode = 0;
            sqlerrtext.clear();
            QSqlQuery q(db);
            if (m_d->backend == Backend::SQLite) {
                q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            } else if (m_d->backend == Backend::PostgreSQL) {
                q.exec(QStringLiteral("SET client_min_messages TO warning"));
            }
        }
    }
    if (!m_d->connected) QSqlDatabase::removeDatabase(m_d->connName);
    return sqlcode;
}

long Transaction::disconnect() {
    if (!m_d || !m_d->connected) return 0;
    if (m_d->pending) rollback();
    {
        QSqlDatabase db = QSqlDatabase::database(m_d->connName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_d->connName);
    m_d->connected = false;
    sqlcode = 0;
    return 0;
}

bool Transaction::isConnected() const { return m_d->connected; }
Backend Transaction::backend() const { return m_d->backend; }
const Dialect& Transaction::dialect() const { return dialectFor(m_d->backend); }
bool Transaction::inTransaction() const { return m_d->pending; }

long Transaction::execute(const QString& sql, const Values& args) {
    StatementRunner run(*this, sql);
    if (!run.begin()) return sqlcode;
    QSqlQuery q(run.db());
    bool ok = run.prepareAndExec(q, args);
    if (ok) {
        long n = q.numRowsAffected();
        run.done(n < 0 ? 0 : n);
        // An UPDATE or DELETE that met no row is "not found", as the system's embedded SQL reports it.
        if (n == 0 && !q.isSelect()) {
            static const QRegularExpression dml(QStringLiteral("^\\s*(update|delete)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            if (dml.match(sql).hasMatch()) sqlcode = 100;
        }
    }
    q.finish();
    run.end(ok);
    return sqlcode;
}

long Transaction::selectInto(const QString& sql, const Values& args, Values& out) {
    StatementRunner run(*this, sql);
    if (!run.begin()) return sqlcode;
    QSqlQuery q(run.db());
    bool ok = run.prepareAndExec(q, args);
    if (ok) {
        if (!q.next()) {
            if (q.lastError().isValid()) {
                run.fail(q.lastError());
                ok = false;
            } else {
                run.done(0);
                sqlcode = 100;
            }
        } else {
            Values row;
            QSqlRecord rec = q.record();
            readRow(q, rec, row);
            if (q.next()) {
                sqlcode = -1;
                sqlerrtext = QStringLiteral("Select returned more than one row");
                sqlnrows = 2;
            } else {
                out = row;
                run.done(1);
            }
        }
    }
    q.finish();
    run.end(ok);
    return sqlcode;
}

std::optional<Value> Transaction::selectValue(const QString& sql, const Values& args) {
    Values row;
    if (selectInto(sql, args, row) != 0 || row.isEmpty()) return std::nullopt;
    return row.first();
}

std::unique_ptr<Cursor> Transaction::declare(const QString& sql, const Values& args) {
    StatementRunner run(*this, sql);
    if (!run.begin()) return std::make_unique<QueryCursor>(*this, nullptr);
    auto q = std::make_unique<QSqlQuery>(run.db());
    bool ok = run.prepareAndExec(*q, args);
    if (!ok) {
        run.end(false);
        long code = sqlcode;
        QString text = sqlerrtext;
        auto c = std::make_unique<QueryCursor>(*this, nullptr);
        sqlcode = code;
        sqlerrtext = text;
        return c;
    }
    run.done(0);
    // PostgreSQL holds the whole result client-side, so the savepoint can be released at once.
    run.end(true);
    return std::make_unique<QueryCursor>(*this, std::move(q));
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
    }
    return rows;
}

namespace {

// Ends the pending change with COMMIT or ROLLBACK; false with the driver's text on failure.
bool endChange(QSqlDatabase& db, Backend backend, bool commit, QString* err) {
    bool ok;
    if (backend == Backend::ODBC) {
        ok = commit ? db.commit() : db.rollback();
        if (!ok) *err = errorText(db.lastError());
    } else {
        QSqlQuery q(db);
        ok = q.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        if (!ok) *err = errorText(q.lastError());
    }
    return ok;
}

}  // namespace

long Transaction::finish(bool commit) {
    if (!m_d->connected) {
        sqlcode = -1;
        sqlerrtext = QStringLiteral("Transaction not connected");
        return sqlcode;
    }
    sqlnrows = 0;
    sqlcode = 0;
    sqlerrtext.clear();
    if (!m_d->pending) return 0;
    QSqlDatabase db = QSqlDatabase::database(m_d->connName, false);
    QString err;
    if (!endChange(db, m_d->backend, commit, &err)) {
        sqlcode = -1;
        sqlerrtext = err;
        // A failed COMMIT leaves nothing to keep: end the change so the next statement starts afresh.
        QString ignored;
        if (commit) endChange(db, m_d->backend, false, &ignored);
    }
    m_d->pending = false;
    return sqlcode;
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
    const QString sql = m_d->backend == Backend::PostgreSQL
                            ? QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS bigint))")
                            : QString();
    StatementRunner run(*this, sql, true);
    if (!run.begin()) return sqlcode;
    bool ok = true;
    if (!sql.isEmpty()) {
        QSqlQuery q(run.db());
        ok = run.prepareAndExec(q, {Value(lockHash(key))});
        q.finish();
    }
    if (ok) run.done(0);
    run.end(ok);
    return sqlcode;
}

long Transaction::commit() { return finish(true); }

long Transaction::rollback() { return finish(false); }

QDateTime Transaction::serverNow() {
    return Clock::instance().serverNow([this]() -> std::optional<QDateTime> {
        long code = sqlcode;
        QString text = sqlerrtext;
        long rows = sqlnrows;
        auto v = selectValue(dialect().serverNowSql());
        sqlcode = code, sqlerrtext = text,
        sqlnrows = rows;  // reading the clock is not a statement of the script
        if (!v) return std::nullopt;
        QDateTime t = QDateTime::fromString(v->toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid()) return std::nullopt;
        return t;
    });
}

bool Transaction::tableExists(const QString& table) {
    if (m_d->backend == Backend::ODBC) {
        const QStringList tables = QSqlDatabase::database(m_d->connName, false).tables();
        for (const QString& t : tables)
            if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    return selectValue(dialect().tableExistsSql(), {table}).has_value();
}

bool Transaction::columnExists(const QString& table, const QString& column) {
    if (m_d->backend == Backend::ODBC) {
        QSqlRecord rec = QSqlDatabase::database(m_d->connName, false).record(table);
        return rec.indexOf(column) >= 0;
    }
    return selectValue(dialect().columnExistsSql(), {table, column}).has_value();
}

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
        // Someone else took the number: read the greatest again (it needs a fresh look at committed rows).
        if (!tr.sqlerrtext.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) &&
            !tr.sqlerrtext.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive) &&
            !tr.sqlerrtext.contains(QStringLiteral("23505")) &&
            !tr.sqlerrtext.contains(QStringLiteral("2627")) &&
            !tr.sqlerrtext.contains(QStringLiteral("unique"), Qt::CaseInsensitive))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace pelmo
