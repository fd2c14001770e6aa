// PostgreSQL through libpq: the shared server of several workstations. Values travel as text both
// ways; a bound value has no type of its own, so the server infers it from where it stands (the
// dialect's param() casts where it cannot).
#include "runtime/core/gbk.h"
#include "runtime/db/engine.h"
#include "runtime/db/transaction.h"

#include <QRegularExpression>
#include <charconv>
#include <libpq-fe.h>
#include <poll.h>
#include <string>
#include <vector>

namespace pelmo::db {

namespace {

// Type oids of pg_type that are read as something other than text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

enum class Kind { Text, Int, Bool, Numeric, Float, Bytea, Timestamp, Time };

Kind kindOf(Oid type) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return Kind::Int;
        case kBool:
            return Kind::Bool;
        case kNumeric:
            return Kind::Numeric;
        case kFloat4:
        case kFloat8:
            return Kind::Float;
        case kBytea:
            return Kind::Bytea;
        case kTimestamp:
        case kTimestampTz:
            return Kind::Timestamp;
        case kTime:
        case kTimeTz:
            return Kind::Time;
        default:
            return Kind::Text;
    }
}

EngineError errorOf(PGconn* conn, const PGresult* res) {
    EngineError e;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn)).trimmed();
    if (text.isEmpty()) text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    e.text = state ? QStringLiteral("SQLSTATE = %1\n%2").arg(QString::fromLatin1(state), text) : text;
    e.unique = state && qstrcmp(state, "23505") == 0;
    e.kind = PQstatus(conn) != CONNECTION_OK ? FailureKind::ConnectionLost
             : state                         ? postgresFailure(QString::fromLatin1(state))
                                             : FailureKind::Statement;
    if (const char* column = res ? PQresultErrorField(res, PG_DIAG_COLUMN_NAME) : nullptr)
        e.column = QString::fromUtf8(column).toLower();
    return e;
}

// Where a COPY failed, from the failure's context: its line "COPY <table>, line <n>[, column <c>: ...]"
// (the words in the server's language) gives the row, from 0, and the first of `columns` named before
// the value.
void copyFailureAt(const PGresult* res, const QStringList& columns, EngineError& e) {
    const char* context = res ? PQresultErrorField(res, PG_DIAG_CONTEXT) : nullptr;
    if (!context) return;
    static const QRegularExpression copyLine(QStringLiteral("(?:^|\\n)COPY [^,\\n]+, \\D*?(\\d+)([^:\\n]*)"));
    const auto m = copyLine.match(QString::fromUtf8(context));
    if (!m.hasMatch()) return;
    e.row = m.captured(1).toLongLong() - 1;
    const QString rest = m.captured(2);
    qsizetype first = -1;
    for (const QString& c : columns) {
        const auto at =
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(c))).match(rest);
        if (at.hasMatch() && (first < 0 || at.capturedStart() < first)) {
            first = at.capturedStart();
            e.column = c.toLower();
        }
    }
}

// `?` markers become `$1`, `$2`, ...; quoted text, quoted names, comments and dollar-quoted bodies are
// left as they are.
QByteArray numberedMarkers(const QByteArray& sql) {
    QByteArray out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype size = sql.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            qsizetype j = i + 1;
            while (j < size && sql[j] != c) ++j;
            out.append(sql.constData() + i, j - i + (j < size ? 1 : 0));
            i = j;
        } else if (c == '-' && i + 1 < size && sql[i + 1] == '-') {
            qsizetype j = sql.indexOf('\n', i);
            if (j < 0) j = size - 1;
            out.append(sql.constData() + i, j - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < size && sql[i + 1] == '*') {
            qsizetype j = sql.indexOf("*/", i + 2);
            j = j < 0 ? size - 1 : j + 1;
            out.append(sql.constData() + i, j - i + 1);
            i = j;
        } else if (c == '$' && i + 1 < size && (sql[i + 1] == '$' || std::isalpha(uchar(sql[i + 1])))) {
            qsizetype tagEnd = sql.indexOf('$', i + 1);
            const QByteArray tag = tagEnd < 0 ? QByteArray() : sql.mid(i, tagEnd - i + 1);
            bool isTag = !tag.isEmpty();
            for (qsizetype k = 1; isTag && k + 1 < tag.size(); ++k)
                isTag = std::isalnum(uchar(tag[k])) || tag[k] == '_';
            if (!isTag) {
                out.append(c);
                continue;
            }
            qsizetype close = sql.indexOf(tag, tagEnd + 1);
            close = close < 0 ? size - 1 : close + tag.size() - 1;
            out.append(sql.constData() + i, close - i + 1);
            i = close;
        } else if (c == '?') {
            out.append('$');
            out.append(QByteArray::number(++n));
        } else {
            out.append(c);
        }
    }
    return out;
}

// An integer as the server writes it ("-123"); what std::from_chars reads of other text (0 where it reads
// nothing or the number does not fit).
long long integerOf(const char* p, int n) {
    const bool negative = n > 0 && p[0] == '-';
    int i = negative ? 1 : 0;
    // Four to eight digits eight at a time; fewer, and up to 18, one at a time: no call, and no overflow
    // to look for.
    if (n - i >= 4 && n - i <= 8) {
        if (const long long v = detail::digitsOf(detail::bytesUpTo8(p + i, n - i), n - i); v >= 0)
            return negative ? -v : v;
    }
    long long v = 0;
    if (n - i >= 1 && n - i <= 18) {
        for (; i < n; ++i) {
            const unsigned d = unsigned(uchar(p[i])) - '0';
            if (d > 9) break;
            v = v * 10 + d;
        }
        if (i == n) return negative ? -v : v;
    }
    v = 0;
    std::from_chars(p, p + n, v);
    return v;
}

long countOf(const char* digits) {
    long n = 0;
    std::from_chars(digits, digits + qstrlen(digits), n);
    return n;
}

QByteArray bytesOfHex(const char* p, qsizetype n) {
    if (n >= 2 && p[0] == '\\' && p[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(p + 2, n - 2));
    return QByteArray(p, n);
}

class PgRows final : public Rows {
public:
    PgRows(PGconn* conn, PGresult* res)
        : m_conn(conn), m_res(res), m_rows(PQntuples(res)), m_columns(PQnfields(res)) {
        m_kinds.reserve(size_t(m_columns));
        m_texts.resize(size_t(m_columns));
        for (int c = 0; c < m_columns; ++c) m_kinds.push_back(kindOf(PQftype(res, c)));
    }
    ~PgRows() override { PQclear(m_res); }

    int columnCount() const override { return m_columns; }
    QString columnName(int column) const override {
        return QString::fromUtf8(PQfname(m_res, column)).toLower();
    }
    long remaining() const override { return m_rows - m_at; }

    long next(Value* out, EngineError& err) override {
        if (m_at >= m_rows) return 100;
        const int r = m_at;
        // Whether each value comes in its column's form; a decimal of fixed places at those places.
        const Expected* expect = expected();
        bool formed = expect != nullptr;
        for (int c = 0; c < m_columns; ++c) {
            const int n = PQgetlength(m_res, r, c);
            if (n == 0 && PQgetisnull(m_res, r, c)) {  // only an empty value can be null
                out[c].setNull();
                continue;
            }
            const char* p = PQgetvalue(m_res, r, c);
            switch (m_kinds[size_t(c)]) {
                case Kind::Text:
                    m_texts[size_t(c)].read(out[c], p, n, m_room);
                    formed = formed && expect[c].text;
                    break;
                case Kind::Int: {
                    out[c].setInt(integerOf(p, n));
                    formed = formed && expect[c].integer;
                    break;
                }
                case Kind::Bool:
                    out[c].setInt(p[0] == 't' ? 1 : 0);
                    formed = formed && expect[c].integer;
                    break;
                case Kind::Numeric:
                    if (auto d = decimalFromText(p, n)) {
                        out[c].setDecimal(*d);
                        formed = formed && expect[c].holdsDecimal(*d);
                    } else {
                        err.text = unreadable(c, QString::fromLatin1(p, n));
                        return -1;
                    }
                    break;
                case Kind::Float: {
                    double v = 0;
                    const auto res = std::from_chars(p, p + n, v);
                    auto d = res.ec == std::errc() ? decimalFromDouble(v, expect ? expect[c].places : -1)
                                                   : std::nullopt;
                    if (!d) {
                        err.text = unreadable(c, QString::fromLatin1(p, n));
                        return -1;
                    }
                    out[c].setDecimal(*d);
                    formed = formed && expect[c].holdsDecimal(*d);
                    break;
                }
                case Kind::Bytea: {
                    const QByteArray utf8 = gbk::decodeAuto(bytesOfHex(p, n)).toUtf8();
                    out[c].setText(textFromUtf8(utf8.constData(), utf8.size()));
                    formed = formed && expect[c].text;
                    break;
                }
                case Kind::Timestamp:  // "yyyy-mm-dd hh:mm:ss", without fractions or zone
                    out[c].setText(QString::fromLatin1(p, std::min(n, 19)));
                    formed = formed && expect[c].text;
                    break;
                case Kind::Time:
                    out[c].setText(QString::fromLatin1(p, std::min(n, 8)));
                    formed = formed && expect[c].text;
                    break;
            }
        }
        m_formed = formed;
        ++m_at;
        return 0;
    }

private:
    QString unreadable(int c, const QString& value) const {
        QString table;
        const Oid oid = PQftable(m_res, c);
        if (oid != InvalidOid) {
            const QByteArray text = QByteArray::number(oid);
            const char* values[] = {text.constData()};
            PGresult* res = PQexecParams(m_conn, "SELECT relname FROM pg_class WHERE oid = $1", 1, nullptr,
                                         values, nullptr, nullptr, 0);
            if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1)
                table = QString::fromUtf8(PQgetvalue(res, 0, 0));
            PQclear(res);
        }
        return unreadableValue(table, columnName(c), value);
    }

    PGconn* m_conn;  // not owned
    PGresult* m_res;
    int m_rows;
    int m_columns;
    int m_at = 0;
    std::vector<Kind> m_kinds;
    std::vector<TextColumn> m_texts;
    TextRoom m_room;
};

// The values of a statement as texts, null where the value is null.
void paramTexts(const Values& args, std::vector<QByteArray>& texts, std::vector<const char*>& values) {
    texts.assign(size_t(args.size()), QByteArray());
    values.assign(size_t(args.size()), nullptr);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Value& v = args[i];
        switch (v.type()) {
            case Value::Type::Null:
                continue;
            case Value::Type::Text:
                texts[size_t(i)] = boundText(v);
                break;
            case Value::Type::Int:
                texts[size_t(i)] = QByteArray::number(v.toInt());
                break;
            case Value::Type::Dec:
                texts[size_t(i)] = v.toDecimal().toString().toLatin1();
                break;
        }
        values[size_t(i)] = texts[size_t(i)].constData();
    }
}

// Single quotes of a connection value, as libpq reads them.
QByteArray quoted(const QString& v) {
    QByteArray b = v.toUtf8();
    b.replace('\\', "\\\\");
    b.replace('\'', "\\'");
    return '\'' + b + '\'';
}

class PgEngine final : public Engine {
public:
    ~PgEngine() override {
        if (m_conn) PQfinish(m_conn);
    }
    Backend backend() const override { return Backend::PostgreSQL; }

    bool open(const ConnectParams& p, EngineError& err) override {
        QString host = p.serverName;
        QString port;
        static const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
        if (auto m = withPort.match(host); m.hasMatch()) {
            host = m.captured(1);
            port = m.captured(2);
        }
        // Keepalives make a server or network that went silent end the connection instead of leaving a
        // statement waiting for good: after `keepAlive` seconds of silence, three probes a third of that
        // apart; data sent and not acknowledged for as long ends it too. A socket folder takes none of it.
        const int idle = std::max(1, p.keepAlive);
        const int probe = std::max(1, idle / 3);
        QByteArray info = "client_encoding='UTF8' connect_timeout='10' keepalives='1'";
        info += " keepalives_idle='" + QByteArray::number(idle) + "' keepalives_interval='" +
                QByteArray::number(probe) + "' keepalives_count='3' tcp_user_timeout='" +
                QByteArray::number((idle + 3 * probe) * 1000) + '\'';
        const std::pair<const char*, QString> values[] = {{"host", host},
                                                          {"port", port},
                                                          {"dbname", p.database},
                                                          {"user", p.logId},
                                                          {"password", p.logPass}};
        for (const auto& [key, value] : values)
            if (!value.isEmpty()) info += ' ' + QByteArray(key) + '=' + quoted(value);
        // Further connection options, "key=value" apart by blanks (or by ";").
        if (!p.dbParm.isEmpty()) info += ' ' + QString(p.dbParm).replace(u';', u' ').toUtf8();
        m_conn = PQconnectdb(info.constData());
        if (PQstatus(m_conn) != CONNECTION_OK) {
            err = errorOf(m_conn, nullptr);
            PQfinish(m_conn);
            m_conn = nullptr;
            return false;
        }
        // The server's notices (an index that exists already, ...) are no failures: nobody is told. What it
        // says unasked as it ends the session (an administrator's shutdown, the session ended) marks the
        // connection as gone before its socket closes.
        PQsetNoticeReceiver(
            m_conn,
            [](void* self, const PGresult* res) {
                const char* severity = PQresultErrorField(res, PG_DIAG_SEVERITY_NONLOCALIZED);
                if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
                    static_cast<PgEngine*>(self)->m_ended = true;
            },
            this);
        exec("SET client_min_messages TO warning", err);
        // A lock another workstation holds is waited for this long; then the statement fails as busy.
        const QByteArray lockWait =
            "SET lock_timeout = '" + QByteArray::number(std::max(1, p.lockWait)) + "s'";
        exec(lockWait.constData(), err);
        return true;
    }

    bool alive() override {
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) return false;
        // What the server sent unasked (its last words before it closed the connection, then the end of
        // it) is read without waiting.
        for (int i = 0; i < 4 && !m_ended; ++i) {
            pollfd fd{PQsocket(m_conn), POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0) break;
            if (!PQconsumeInput(m_conn)) return false;
            PQisBusy(m_conn);  // hands what came to the notice receiver
        }
        return !m_ended && PQstatus(m_conn) == CONNECTION_OK;
    }

    bool readOnly() override {
        PGresult* res =
            PQexec(m_conn, "SELECT current_setting('transaction_read_only'), pg_is_in_recovery()");
        const bool on =
            PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1 &&
            (qstrcmp(PQgetvalue(res, 0, 0), "on") == 0 || qstrcmp(PQgetvalue(res, 0, 1), "t") == 0);
        PQclear(res);
        return on;
    }

    bool run(const QString& sql, const Values& args, std::unique_ptr<Rows>* rows, long* affected,
             EngineError& err) override {
        PGresult* res = nullptr;
        if (args.isEmpty()) {
            // Without values: the simple protocol, which also takes DDL of several statements.
            res = execParams(sql.toUtf8(), 0, nullptr);
        } else {
            std::vector<QByteArray> texts;
            std::vector<const char*> values;
            paramTexts(args, texts, values);
            res = execParams(numberedMarkers(sql.toUtf8()), int(args.size()), values.data());
        }
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
            err = errorOf(m_conn, res);
            PQclear(res);
            return false;
        }
        if (affected) {
            const char* cmd = PQcmdStatus(res);
            const bool writes = qstrncmp(cmd, "INSERT", 6) == 0 || qstrncmp(cmd, "UPDATE", 6) == 0 ||
                                qstrncmp(cmd, "DELETE", 6) == 0 || qstrncmp(cmd, "MERGE", 5) == 0;
            *affected = writes ? countOf(PQcmdTuples(res)) : 0;
        }
        if (rows)
            *rows = std::make_unique<PgRows>(m_conn, res);
        else
            PQclear(res);
        return true;
    }

    bool begin(EngineError& err) override { return exec("BEGIN", err); }

    // As PQexecParams (PQexec without values), with the caller's work done while the server runs the
    // statement.
    PGresult* execParams(const QByteArray& sql, int count, const char* const* values) {
        if (!hasMeanwhile())
            return count == 0
                       ? PQexec(m_conn, sql.constData())
                       : PQexecParams(m_conn, sql.constData(), count, nullptr, values, nullptr, nullptr, 0);
        const int sent = count == 0 ? PQsendQuery(m_conn, sql.constData())
                                    : PQsendQueryParams(m_conn, sql.constData(), count, nullptr, values,
                                                        nullptr, nullptr, 0);
        runMeanwhile();
        if (!sent) return nullptr;
        // The last result, as PQexec keeps it.
        PGresult* last = nullptr;
        while (PGresult* res = PQgetResult(m_conn)) {
            PQclear(last);
            last = res;
            const ExecStatusType status = PQresultStatus(res);
            if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH ||
                PQstatus(m_conn) == CONNECTION_BAD)
                break;
        }
        return last;
    }

    bool end(bool commit, EngineError& err) override {
        PGresult* res = PQexec(m_conn, commit ? "COMMIT" : "ROLLBACK");
        bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) {
            err = errorOf(m_conn, res);
        } else if (commit && qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0) {
            // The server ends a change it had to abort with a rollback, even when asked to commit.
            err.text = QStringLiteral("SQLSTATE = 25P02\nthe change was rolled back by the server");
            ok = false;
        }
        PQclear(res);
        return ok;
    }

    bool needsSavepoints() const override { return true; }

    // Nothing of the system runs a statement for many rows here (COPY does): each run sends it anew.
    std::unique_ptr<Prepared> prepare(const QString& sql, EngineError& err) override {
        Q_UNUSED(err);
        return std::make_unique<Statement>(m_conn, numberedMarkers(sql.toUtf8()));
    }

    bool insertRows(const QString& table, const QStringList& columns, const QList<Values>& rows,
                    long* affected, EngineError& err) override {
        return copyIn(table, columns, rows, affected, err);
    }

    // The rows go into a temporary table of the target's column types by COPY, and one UPDATE ... FROM
    // writes them: the server joins them by key in one statement.
    bool updateRows(const BulkUpdate& u, const QList<Values>& rows, long* affected,
                    EngineError& err) override {
        QStringList picked, temp, sets, where;
        const auto add = [&](const QStringList& names, QChar kind) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                const QString alias = kind + QString::number(i + 1);
                picked << names[i] + QStringLiteral(" AS ") + alias;
                temp << alias;
            }
        };
        add(u.set, u's');
        add(u.keys, u'k');
        add(u.same, u'o');
        for (qsizetype i = 0; i < u.set.size(); ++i)
            sets << QStringLiteral("%1 = b.s%2").arg(u.set[i]).arg(i + 1);
        for (qsizetype i = 0; i < u.keys.size(); ++i)
            where << QStringLiteral("%1.%2 = b.k%3").arg(u.table, u.keys[i]).arg(i + 1);
        for (qsizetype i = 0; i < u.same.size(); ++i)
            where << QStringLiteral("%1.%2 IS NOT DISTINCT FROM b.o%3").arg(u.table, u.same[i]).arg(i + 1);
        long n = 0;
        const bool ok = exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 LIMIT 0")
                                 .arg(QLatin1String(kTemp), picked.join(QStringLiteral(", ")), u.table)
                                 .toUtf8(),
                             err) &&
                        copyIn(QLatin1String(kTemp), temp, rows, nullptr, err) &&
                        run(QStringLiteral("UPDATE %1 SET %2 FROM %3 b WHERE %4")
                                .arg(u.table, sets.join(QStringLiteral(", ")), QLatin1String(kTemp),
                                     where.join(QStringLiteral(" AND "))),
                            {}, nullptr, &n, err) &&
                        exec(QByteArray("DROP TABLE ") + kTemp, err);
        if (ok && affected) *affected = n;
        // A refusal names the column of the target, not its alias in the temporary table.
        if (!ok && !err.column.isEmpty()) {
            const qsizetype at = temp.indexOf(err.column);
            err.column = at >= 0 ? picked[at].section(u' ', 0, 0).toLower() : QString();
        }
        return ok;
    }

    bool lockKey(qint64 key, EngineError& err) override {
        const QByteArray text = QByteArray::number(key);
        const char* values[] = {text.constData()};
        PGresult* res = PQexecParams(m_conn, "SELECT pg_advisory_xact_lock($1::bigint)", 1, nullptr, values,
                                     nullptr, nullptr, 0);
        const bool ok = PQresultStatus(res) == PGRES_TUPLES_OK;
        if (!ok) err = errorOf(m_conn, res);
        PQclear(res);
        return ok;
    }

private:
    static constexpr const char* kTemp = "pg_temp.pelmo_bulk";
    // Rows sent to COPY a piece at a time, so a large run never holds all of its text at once.
    static constexpr qsizetype kCopyChunk = 1 << 16;

    /// A statement run for each row.
    class Statement final : public Prepared {
    public:
        Statement(PGconn* conn, QByteArray sql) : m_conn(conn), m_sql(std::move(sql)) {}

        bool run(const Values& args, long* affected, EngineError& err) override {
            std::vector<QByteArray> texts;
            std::vector<const char*> values;
            paramTexts(args, texts, values);
            PGresult* res = PQexecParams(m_conn, m_sql.constData(), int(args.size()), nullptr, values.data(),
                                         nullptr, nullptr, 0);
            const ExecStatusType status = PQresultStatus(res);
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (!ok) err = errorOf(m_conn, res);
            if (ok && affected) *affected = countOf(PQcmdTuples(res));
            PQclear(res);
            return ok;
        }

    private:
        PGconn* m_conn;  // not owned
        QByteArray m_sql;
    };

    /// COPY of the rows into `table` (the values of `columns` in their order), in text form.
    bool copyIn(const QString& table, const QStringList& columns, const QList<Values>& rows, long* affected,
                EngineError& err) {
        const QByteArray sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
        PGresult* res = PQexec(m_conn, sql.constData());
        if (PQresultStatus(res) != PGRES_COPY_IN) {
            err = errorOf(m_conn, res);
            PQclear(res);
            return false;
        }
        PQclear(res);
        std::string buf;
        buf.reserve(kCopyChunk + 4096);
        bool sent = true;
        for (const Values& row : rows) {
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (c > 0) buf += '\t';
                copyText(row[c], buf);
            }
            buf += '\n';
            if (qsizetype(buf.size()) >= kCopyChunk) {
                sent = PQputCopyData(m_conn, buf.data(), int(buf.size())) == 1;
                buf.clear();
                if (!sent) break;
            }
        }
        if (sent && !buf.empty()) sent = PQputCopyData(m_conn, buf.data(), int(buf.size())) == 1;
        PQputCopyEnd(m_conn, sent ? nullptr : "the rows could not be sent");
        bool ok = false;
        while (PGresult* r = PQgetResult(m_conn)) {
            if (PQresultStatus(r) == PGRES_COMMAND_OK) {
                ok = true;
                if (affected) *affected = countOf(PQcmdTuples(r));
            } else {
                ok = false;
                err = errorOf(m_conn, r);
                copyFailureAt(r, columns, err);
            }
            PQclear(r);
        }
        return ok;
    }

    /// A value in COPY's text form: \\N for null; a backslash, tab, newline or carriage return escaped.
    static void copyText(const Value& v, std::string& out) {
        switch (v.type()) {
            case Value::Type::Null:
                out += "\\N";
                return;
            case Value::Type::Int: {
                char digits[24];
                const auto r = std::to_chars(digits, std::end(digits), v.toInt());
                out.append(digits, r.ptr);
                return;
            }
            case Value::Type::Dec:
                appendDecimal(out, v.toDecimal());
                return;
            case Value::Type::Text:
                break;
        }
        const size_t from = out.size();
        appendBoundText(out, v);
        if (out.find_first_of("\\\t\n\r", from) == std::string::npos) return;
        const std::string text = out.substr(from);
        out.resize(from);
        for (const char c : text) {
            switch (c) {
                case '\\':
                    out += "\\\\";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                default:
                    out += c;
            }
        }
    }

    bool exec(const QByteArray& sql, EngineError& err) { return exec(sql.constData(), err); }
    bool exec(const char* sql, EngineError& err) {
        PGresult* res = PQexec(m_conn, sql);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) err = errorOf(m_conn, res);
        PQclear(res);
        return ok;
    }

    PGconn* m_conn = nullptr;
    bool m_ended = false;  // the server said it ends the session
};

}  // namespace

std::unique_ptr<Engine> makePostgresEngine() { return std::make_unique<PgEngine>(); }

}  // namespace pelmo::db
