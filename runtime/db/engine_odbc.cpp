// Outside databases through unixODBC. Text goes out as UTF-8; text read back is taken as UTF-8 when it
// is valid UTF-8, else as GBK (outside databases of code page 936).
#include "runtime/core/gbk.h"
#include "runtime/db/engine.h"
#include "runtime/db/transaction.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace pelmo::db {

namespace {

// Reads the diagnostics of the last call on this handle, so it must run before the handle is freed
// or used again, since the next ODBC call clears them. The first SQLSTATE decides kind and the
// unique flag; the messages are joined by line breaks.
EngineError errorOf(SQLSMALLINT type, SQLHANDLE handle, const QString& fallback = QString()) {
    EngineError e;
    QStringList lines;
    QString firstState;
    for (SQLSMALLINT i = 1; i <= 5; ++i) {
        SQLCHAR state[6] = {};
        SQLCHAR msg[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        // Records are numbered from 1, and asking past the last one fails, which ends the loop
        // early. At most five are kept.
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, msg, sizeof msg, &len))) break;
        if (firstState.isEmpty()) firstState = QString::fromLatin1(reinterpret_cast<char*>(state));
        lines << gbk::decodeAuto(QByteArray(reinterpret_cast<char*>(msg))).trimmed();
    }
    // The fallback shows only when the driver left no record at all; firstState is then empty and
    // the text gets no SQLSTATE line.
    if (lines.isEmpty()) lines << (fallback.isEmpty() ? QStringLiteral("ODBC call failed") : fallback);
    const QString text = lines.join(u'\n');
    e.text = firstState.isEmpty() ? text : QStringLiteral("SQLSTATE = %1\n%2").arg(firstState, text);
    // 23000 is any integrity fault: the driver's text tells a repeated key from the others.
    e.unique = firstState == u"23505" ||
               (firstState.startsWith(u"23") && (text.contains(u"unique", Qt::CaseInsensitive) ||
                                                 text.contains(u"duplicate", Qt::CaseInsensitive) ||
                                                 text.contains(u"primary key", Qt::CaseInsensitive)));
    e.kind = odbcFailure(firstState);
    return e;
}

enum class Kind { Text, Int, Numeric, Float, Binary, Timestamp };

Kind kindOf(SQLSMALLINT type) {
    switch (type) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
        case SQL_BIT:
            return Kind::Int;
        // Kept apart from Float because next() fetches these as characters and parses the digits,
        // so they never pass through a binary double.
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return Kind::Numeric;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return Kind::Float;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return Kind::Binary;
        // SQL_TIMESTAMP is the ODBC 2 code and SQL_TYPE_TIMESTAMP the ODBC 3 one; a driver may
        // report either.
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return Kind::Timestamp;
        default:
            return Kind::Text;
    }
}

// A forward-only result that owns its statement handle. The columns are described once on
// construction, then each next() fills one row and gives 0, 100 at the end or -1 with err set. The
// caller's row must have room for columnCount() values.
class OdbcRows final : public Rows {
public:
    // Takes the statement handle.
    explicit OdbcRows(SQLHSTMT st) : m_st(st) {
        SQLSMALLINT n = 0;
        SQLNumResultCols(m_st, &n);
        for (SQLSMALLINT c = 1; c <= n; ++c) {
            SQLCHAR name[256] = {};
            SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(m_st, c, name, sizeof name, &nameLen, &type, &size, &digits, &nullable);
            // Names are stored in lower case, so a comparison with columnName() has to use lower
            // case too. If the describe call fails, the name is empty and type stays 0, which
            // kindOf() treats as Text.
            m_names << QString::fromUtf8(reinterpret_cast<char*>(name)).toLower();
            m_kinds.push_back(kindOf(type));
        }
    }
    ~OdbcRows() override { SQLFreeHandle(SQL_HANDLE_STMT, m_st); }

    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }

    long next(Value* row, EngineError& err) override {
        // After the end has been seen the cursor is not touched again; every later call gives 100.
        if (m_done) return 100;
        const SQLRETURN rc = SQLFetch(m_st);
        if (rc == SQL_NO_DATA) {
            m_done = true;
            return 100;
        }
        if (!SQL_SUCCEEDED(rc)) {
            err = errorOf(SQL_HANDLE_STMT, m_st);
            return -1;
        }
        // Columns are read strictly left to right, because many drivers allow SQLGetData only in
        // ascending column order.
        for (int c = 0; c < columnCount(); ++c) {
            const SQLUSMALLINT col = SQLUSMALLINT(c + 1);
            SQLLEN ind = 0;
            switch (m_kinds[size_t(c)]) {
                case Kind::Int: {
                    SQLBIGINT v = 0;
                    if (!SQL_SUCCEEDED(SQLGetData(m_st, col, SQL_C_SBIGINT, &v, 0, &ind))) return failed(err);
                    // For a null the driver sets only the indicator and leaves v alone, so without
                    // this test a null would come back as 0.
                    if (ind == SQL_NULL_DATA)
                        row[c] = Value();
                    else
                        row[c] = Value(static_cast<long long>(v));
                    break;
                }
                case Kind::Float: {
                    double v = 0;
                    if (!SQL_SUCCEEDED(SQLGetData(m_st, col, SQL_C_DOUBLE, &v, 0, &ind))) return failed(err);
                    if (ind == SQL_NULL_DATA) {
                        row[c] = Value();
                    } else if (auto d = decimalFromDouble(v)) {
                        row[c] = Value(*d);
                    } else {
                        // Seventeen significant digits are enough to tell any double from its
                        // neighbours, so the message shows exactly which value could not become a
                        // Decimal.
                        err.text = unreadable(c, QString::number(v, 'g', 17));
                        return -1;
                    }
                    break;
                }
                default: {
                    QByteArray bytes;
                    bool isNull = false;
                    if (!readBytes(col, m_kinds[size_t(c)] == Kind::Binary, bytes, isNull))
                        return failed(err);
                    if (isNull) {
                        row[c] = Value();
                        break;
                    }
                    // The digits arrive as text; a text that decimalFromText() rejects ends the
                    // fetch with -1, and at most its first 64 bytes go into the message.
                    if (m_kinds[size_t(c)] == Kind::Numeric) {
                        if (auto d = decimalFromText(bytes.constData(), bytes.size())) {
                            row[c] = Value(*d);
                        } else {
                            err.text = unreadable(c, QString::fromLatin1(bytes.left(64)));
                            return -1;
                        }
                    } else if (m_kinds[size_t(c)] == Kind::Timestamp) {
                        // The form yyyy-mm-dd hh:mm:ss is 19 characters long, so this cuts off
                        // fractions of a second: a time ending in 09.123 ends in 09. A shorter
                        // text is kept as it is.
                        row[c] = Value(QString::fromLatin1(bytes.left(19)));
                    } else {
                        // The encoding is judged on the whole value, which is why readBytes()
                        // joins the pieces first: a multibyte character split between two pieces
                        // would fail the UTF-8 test.
                        const QByteArray utf8 = gbk::isUtf8(bytes) ? bytes : gbk::decode(bytes).toUtf8();
                        row[c] = Value(textFromUtf8(utf8.constData(), utf8.size()));
                    }
                }
            }
        }
        return 0;
    }

private:
    // The whole value of a text or binary column, in as many pieces as the driver hands out.
    bool readBytes(SQLUSMALLINT col, bool binary, QByteArray& out, bool& isNull) {
        const SQLSMALLINT ctype = binary ? SQL_C_BINARY : SQL_C_CHAR;
        // The driver ends every character piece with a NUL that is not part of the value, so only
        // 4095 of the 4096 bytes carry text; binary pieces use them all.
        const int terminator = binary ? 0 : 1;
        char buf[4096];
        // Repeated SQLGetData calls on one column continue where the last stopped, and ind tells
        // what was left before the call. A text of 10000 bytes gives ind 10000, 5905 and 1810: two
        // pieces of 4095 are appended, then the last 1810.
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN rc = SQLGetData(m_st, col, ctype, buf, sizeof buf, &ind);
            // Reached when an earlier piece already delivered the end of the value, as can happen
            // after SQL_NO_TOTAL; what has been collected is complete.
            if (rc == SQL_NO_DATA) return true;
            if (!SQL_SUCCEEDED(rc)) return false;
            if (ind == SQL_NULL_DATA) {
                isNull = true;
                return true;
            }
            const qsizetype room = qsizetype(sizeof buf) - terminator;
            // SQL_NO_TOTAL means the driver cannot say how much is left; the buffer was filled, so
            // another call is needed. An ind equal to room is a complete piece, not a cut one.
            if (ind == SQL_NO_TOTAL || ind > room) {
                out.append(buf, room);  // more to come
                continue;
            }
            out.append(buf, ind);
            return true;
        }
    }

    long failed(EngineError& err) {
        err = errorOf(SQL_HANDLE_STMT, m_st);
        return -1;
    }

    QString unreadable(int c, const QString& value) const {
        SQLCHAR table[256] = {};
        SQLSMALLINT len = 0;
        // The result is not checked: if the driver cannot name the base table, the zeroed buffer
        // gives an empty table name and the message is still built.
        SQLColAttribute(m_st, SQLUSMALLINT(c + 1), SQL_DESC_BASE_TABLE_NAME, table, sizeof table, &len,
                        nullptr);
        return unreadableValue(QString::fromUtf8(reinterpret_cast<char*>(table)), m_names.value(c), value);
    }

    SQLHSTMT m_st;
    QStringList m_names;
    // Runs parallel to m_names: index c describes the column that ODBC numbers c + 1.
    std::vector<Kind> m_kinds;
    bool m_done = false;
};

// A connection string of its parts: DBParm as it stands, else the data source name; the account and
// password are added when the string names none.
QByteArray connectionString(const ConnectParams& p) {
    // DBParm wins outright and database is then not used. A database text containing '=' is
    // already a connection string; a bare name such as sales becomes DSN=sales.
    QString s = !p.dbParm.isEmpty()         ? p.dbParm
                : p.database.contains(u'=') ? p.database
                                            : QStringLiteral("DSN=") + p.database;
    auto has = [&](const char* key) {
        // The key must start the string or follow a semicolon, and case is ignored: "DSN=a;uid=x"
        // names UID, while "MYUID=x" does not.
        return s.contains(QRegularExpression(QStringLiteral("(^|;)\\s*%1\\s*=").arg(QLatin1String(key)),
                                             QRegularExpression::CaseInsensitiveOption));
    };
    // The separator has to be there before anything is appended: sales with the account app gives
    // DSN=sales;UID=app;.
    if (!s.isEmpty() && !s.endsWith(u';')) s += u';';
    if (!p.logId.isEmpty() && !has("UID")) s += QStringLiteral("UID=%1;").arg(p.logId);
    // In a connection string, braces let a value contain a semicolon that would otherwise end it.
    if (!p.logPass.isEmpty() && !has("PWD")) s += QStringLiteral("PWD={%1};").arg(p.logPass);
    return s.toUtf8();
}

// Values bound to a statement's markers; the buffers live until the statement has run.
struct Bound {
    // SQLBindParameter stores addresses, and the driver reads through them only at SQLExecute.
    // This object must therefore outlive the execution, and its vectors must not be resized
    // between bind() and that call.
    std::vector<QByteArray> buffers;
    std::vector<SQLBIGINT> ints;
    std::vector<SQLLEN> lengths;

    SQLRETURN bind(SQLHSTMT st, const Values& args) {
        // All three vectors get their full size before the first marker is bound; growing them
        // inside the loop could move elements whose addresses the driver already holds.
        buffers.assign(size_t(args.size()), QByteArray());
        ints.assign(size_t(args.size()), 0);
        lengths.assign(size_t(args.size()), 0);
        SQLRETURN rc = SQL_SUCCESS;
        // Stops at the first marker that fails and returns that code. With no arguments the result
        // is SQL_SUCCESS.
        for (qsizetype i = 0; SQL_SUCCEEDED(rc) && i < args.size(); ++i) {
            const size_t k = size_t(i);
            const Value& v = args[i];
            const SQLUSMALLINT at = SQLUSMALLINT(i + 1);
            switch (v.type()) {
                case Value::Type::Null:
                    // The indicator alone makes the value null; the VARCHAR type of size 1 is only
                    // there because the call requires some type.
                    lengths[k] = SQL_NULL_DATA;
                    rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                          &lengths[k]);
                    break;
                case Value::Type::Int:
                    ints[k] = v.toInt();
                    rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &ints[k],
                                          0, nullptr);
                    break;
                case Value::Type::Text:
                case Value::Type::Dec: {
                    const bool dec = v.type() == Value::Type::Dec;
                    buffers[k] = dec ? v.toDecimal().toString().toLatin1() : boundText(v);
                    lengths[k] = SQLLEN(buffers[k].size());
                    // Some drivers refuse a column size of 0, so an empty text is declared with
                    // size 1. Its length stays 0, which keeps it an empty string and not a null.
                    const SQLULEN size = SQLULEN(std::max<qsizetype>(buffers[k].size(), 1));
                    // A decimal travels as characters but is declared DECIMAL with precision 38
                    // and its own scale, so a value of scale 2 goes out as DECIMAL(38, 2).
                    const Decimal d = dec ? v.toDecimal() : Decimal();
                    rc = SQLBindParameter(
                        st, at, SQL_PARAM_INPUT, SQL_C_CHAR, dec ? SQL_DECIMAL : SQL_VARCHAR, dec ? 38 : size,
                        SQLSMALLINT(dec ? d.scale() : 0), buffers[k].data(), lengths[k], &lengths[k]);
                    break;
                }
            }
        }
        return rc;
    }
};

class OdbcEngine final : public Engine {
public:
    ~OdbcEngine() override {
        // ODBC wants the reverse order of opening: disconnect, free the connection, then the
        // environment. Rows and prepared statements from this engine must be gone by then, because
        // disconnecting drops their handles.
        if (m_dbc) {
            if (m_connected) SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        }
        if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    Backend backend() const override { return Backend::ODBC; }

    bool open(const ConnectParams& p, EngineError& err) override {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
            err.text = QStringLiteral("ODBC driver manager is not available");
            return false;
        }
        // The version has to be set before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        QByteArray conn = connectionString(p);
        const SQLRETURN rc =
            SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(conn.data()),
                             SQLSMALLINT(conn.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        // Overwrites this buffer, which can hold the password, on success and failure alike. It
        // touches no ODBC handle, so the diagnostics are still there for errorOf().
        conn.fill('\0');
        if (!SQL_SUCCEEDED(rc)) {
            err = errorOf(SQL_HANDLE_DBC, m_dbc, QStringLiteral("cannot connect"));
            // Handles allocated so far stay in the members for the destructor, and m_connected
            // stays false so that it does not try to disconnect.
            return false;
        }
        m_connected = true;
        SQLCHAR dbms[128] = {};
        SQLSMALLINT len = 0;
        // Looks behind the driver for the actual server. If the call fails or the name is another
        // one, the dialect remains ODBC, and hasSavepoints() then answers false; backend() is ODBC
        // in every case.
        if (SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &len))) {
            const QByteArray name = QByteArray(reinterpret_cast<char*>(dbms)).toLower();
            if (name.startsWith("sqlite")) m_dialect = Backend::SQLite;
            if (name.startsWith("postgresql")) m_dialect = Backend::PostgreSQL;
        }
        return true;
    }

    Backend dialect() const override { return m_dialect; }

    bool alive() override {
        SQLUINTEGER dead = SQL_CD_FALSE;
        // A driver that cannot tell is taken at its word that the connection is there.
        if (!SQL_SUCCEEDED(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
            return true;
        return dead != SQL_CD_TRUE;
    }

    bool run(const QString& sql, const Values& args, std::unique_ptr<Rows>* rows, long* affected,
             EngineError& err) override {
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) {
            err = errorOf(SQL_HANDLE_DBC, m_dbc);
            return false;
        }
        QByteArray text = sql.toUtf8();
        Bound bound;
        SQLRETURN rc;
        if (args.isEmpty()) {
            // Without arguments there is nothing to bind, so the statement is run in one step
            // without a prepare.
            rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
        } else {
            rc = SQLPrepare(st, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size()));
            if (SQL_SUCCEEDED(rc)) rc = bound.bind(st, args);
            if (SQL_SUCCEEDED(rc)) rc = SQLExecute(st);
        }
        // SQL_NO_DATA is how ODBC 3 reports an UPDATE or DELETE that matched no row; it counts as
        // success with 0 rows affected.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            err = errorOf(SQL_HANDLE_STMT, st);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            return false;
        }
        if (affected) {
            SQLLEN n = 0;
            // Drivers give -1 when they do not know the count, as is common for queries; the max
            // below turns that into 0.
            SQLRowCount(st, &n);
            *affected = rc == SQL_NO_DATA ? 0 : long(std::max<SQLLEN>(n, 0));
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st, &columns);
        // Here the handle changes owner: OdbcRows frees it from now on. If the caller passed no
        // rows pointer or the statement has no columns, it is freed below and any result is
        // dropped.
        if (rows && columns > 0) {
            *rows = std::make_unique<OdbcRows>(st);
            return true;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return true;
    }

    bool begin(EngineError& err) override {
        // ODBC has no call to start a transaction; with autocommit off, the next statement opens
        // one, and it lasts until end().
        if (SQL_SUCCEEDED(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT,
                                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                            SQL_IS_UINTEGER)))
            return true;
        err = errorOf(SQL_HANDLE_DBC, m_dbc);
        return false;
    }

    bool end(bool commit, EngineError& err) override {
        const bool ok = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK));
        // The error is fetched before autocommit is switched back on, because that call on the
        // same handle would replace the diagnostics.
        if (!ok) err = errorOf(SQL_HANDLE_DBC, m_dbc);
        SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                          SQL_IS_UINTEGER);
        return ok;
    }

    // SQLite and PostgreSQL behind their drivers take SAVEPOINT; another server is not asked.
    bool hasSavepoints() const override { return m_dialect != Backend::ODBC; }

    std::unique_ptr<Prepared> prepare(const QString& sql, EngineError& err) override {
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) {
            err = errorOf(SQL_HANDLE_DBC, m_dbc);
            return nullptr;
        }
        QByteArray text = sql.toUtf8();
        if (!SQL_SUCCEEDED(
                SQLPrepare(st, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size())))) {
            err = errorOf(SQL_HANDLE_STMT, st);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            return nullptr;
        }
        // The Statement takes over the handle; on the failure paths above it is freed here, after
        // errorOf() has read it.
        return std::make_unique<Statement>(st);
    }

    std::optional<bool> tableExists(const QString& table) override {
        // The callback fills buffers that belong to catalogHasRow(), so the name the driver was
        // given stays alive through the fetch. The null catalogue and schema leave those two
        // unrestricted.
        return catalogHasRow([&](SQLHSTMT st, QByteArray& name, QByteArray&) {
            name = table.toLower().toUtf8();
            return SQLTables(st, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                             SQLSMALLINT(name.size()), nullptr, 0);
        });
    }

    std::optional<bool> columnExists(const QString& table, const QString& column) override {
        return catalogHasRow([&](SQLHSTMT st, QByteArray& name, QByteArray& col) {
            name = table.toLower().toUtf8();
            // Table and column are both looked up in lower case, whatever the caller wrote.
            col = column.toLower().toUtf8();
            return SQLColumns(st, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                              SQLSMALLINT(name.size()), reinterpret_cast<SQLCHAR*>(col.data()),
                              SQLSMALLINT(col.size()));
        });
    }

private:
    /// A statement of the bulk path: prepared once, bound and run for each row.
    class Statement final : public Prepared {
    public:
        explicit Statement(SQLHSTMT st) : m_st(st) {}
        ~Statement() override { SQLFreeHandle(SQL_HANDLE_STMT, m_st); }

        bool run(const Values& args, long* affected, EngineError& err) override {
            // Drops the addresses bound for the previous row before bind() replaces the buffers
            // they point to.
            SQLFreeStmt(m_st, SQL_RESET_PARAMS);
            SQLRETURN rc = m_bound.bind(m_st, args);
            if (SQL_SUCCEEDED(rc)) rc = SQLExecute(m_st);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
                err = errorOf(SQL_HANDLE_STMT, m_st);
                // The statement must be closed on both paths, or the next SQLExecute could meet an
                // open cursor; here that comes after errorOf(), since it clears the diagnostics.
                SQLFreeStmt(m_st, SQL_CLOSE);
                return false;
            }
            SQLLEN n = 0;
            if (rc != SQL_NO_DATA) SQLRowCount(m_st, &n);
            if (affected) *affected = long(std::max<SQLLEN>(n, 0));
            SQLFreeStmt(m_st, SQL_CLOSE);
            return true;
        }

    private:
        SQLHSTMT m_st;
        // A member and not a local of run(), so the addresses given to the driver remain valid
        // between rows. The destructor body frees the statement before this is destroyed.
        Bound m_bound;
    };

    // Whether a catalogue call gives a row; false when the call fails.
    template <typename Call>
    bool catalogHasRow(Call call) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) return false;
        QByteArray a, b;
        // The fetch is tried only if the catalogue call succeeded. An empty catalogue result gives
        // SQL_NO_DATA, which SQL_SUCCEEDED does not accept, so it comes out as false.
        bool found = SQL_SUCCEEDED(call(st, a, b)) && SQL_SUCCEEDED(SQLFetch(st));
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return found;
    }

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    // Stays ODBC until open() recognises the server's name.
    Backend m_dialect = Backend::ODBC;
};

}  // namespace

std::unique_ptr<Engine> makeOdbcEngine() { return std::make_unique<OdbcEngine>(); }

}  // namespace pelmo::db
