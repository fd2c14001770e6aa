#pragma once

// The engine's own bulk load of rows, on a connection of its own C library to a benchmark's database: a
// bare COPY through libpq on PostgreSQL, one prepared INSERT stepped for each row inside one transaction
// through libsqlite3 on SQLite, each connection opened as the engine opens its own. What the program writes
// in bulk is measured against it.
#include "bare_connection.h"
#include "bench_db.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace pelmo::bench {

class BareLoader {
public:
    explicit BareLoader(const BenchDb& db) : m_pg(!db.schema.isEmpty()) {
        if (!m_pg) {
            m_sqlite = openBareSqlite(db.params.database, db.params.lockWait);
            if (!m_sqlite) qFatal("sqlite3: cannot open %s", qPrintable(db.params.database));
            return;
        }
        m_conn = openBarePostgres(db.params);
        if (PQstatus(m_conn) != CONNECTION_OK) qFatal("libpq: %s", PQerrorMessage(m_conn));
    }
    ~BareLoader() {
        if (m_sqlite) {
            sqlite3_finalize(m_insert);
            sqlite3_close(m_sqlite);
        }
        if (m_conn) PQfinish(m_conn);
    }
    BareLoader(const BareLoader&) = delete;
    BareLoader& operator=(const BareLoader&) = delete;

    /// Makes the rows ready to load, before anything is timed: the COPY text of them, or their values as
    /// text for the prepared INSERT (a null stays null).
    void prepare(const QString& table, const QStringList& columns, const QList<Values>& rows) {
        m_count = rows.size();
        if (m_pg) {
            m_copySql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(u", ")).toUtf8();
            m_copy.clear();
            for (const Values& r : rows) {
                for (qsizetype c = 0; c < r.size(); ++c) {
                    if (c > 0) m_copy += '\t';
                    if (r[c].isNull()) {
                        m_copy += "\\N";
                        continue;
                    }
                    for (const char ch : text(r[c])) {
                        if (ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r') m_copy += '\\';
                        m_copy += ch == '\t' ? 't' : ch == '\n' ? 'n' : ch == '\r' ? 'r' : ch;
                    }
                }
                m_copy += '\n';
            }
            return;
        }
        m_values.clear();
        for (const Values& r : rows)
            for (const Value& v : r) m_values.push_back(v.isNull() ? QByteArray() : text(v));
        m_width = columns.size();
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", "))
                .toUtf8();
        if (sqlite3_prepare_v2(m_sqlite, sql.constData(), int(sql.size()), &m_insert, nullptr) != SQLITE_OK)
            qFatal("sqlite3: %s", sqlite3_errmsg(m_sqlite));
    }

    /// Loads the prepared rows and commits; the benchmark ends on a failure.
    void load() {
        if (m_pg) {
            PGresult* res = PQexec(m_conn, m_copySql.constData());
            if (PQresultStatus(res) != PGRES_COPY_IN) qFatal("COPY: %s", PQerrorMessage(m_conn));
            PQclear(res);
            if (PQputCopyData(m_conn, m_copy.constData(), int(m_copy.size())) != 1 ||
                PQputCopyEnd(m_conn, nullptr) != 1)
                qFatal("COPY: %s", PQerrorMessage(m_conn));
            res = PQgetResult(m_conn);
            if (PQresultStatus(res) != PGRES_COMMAND_OK) qFatal("COPY: %s", PQerrorMessage(m_conn));
            PQclear(res);
            while ((res = PQgetResult(m_conn))) PQclear(res);
            return;
        }
        sqlite3_exec(m_sqlite, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (qsizetype r = 0; r < m_count; ++r) {
            for (int c = 0; c < m_width; ++c) {
                const QByteArray& v = m_values[size_t(r * m_width + c)];
                if (v.isNull())
                    sqlite3_bind_null(m_insert, c + 1);
                else
                    sqlite3_bind_text(m_insert, c + 1, v.constData(), int(v.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(m_insert) != SQLITE_DONE) qFatal("INSERT: %s", sqlite3_errmsg(m_sqlite));
            sqlite3_reset(m_insert);
        }
        if (sqlite3_exec(m_sqlite, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("COMMIT: %s", sqlite3_errmsg(m_sqlite));
    }

    /// Runs `sql` on the PostgreSQL connection, outside a transaction (VACUUM); nothing on SQLite. The
    /// benchmark ends on a failure.
    void executeOnPostgres(const char* sql) {
        if (!m_pg) return;
        PGresult* res = PQexec(m_conn, sql);
        if (PQresultStatus(res) != PGRES_COMMAND_OK) qFatal("%s: %s", sql, PQerrorMessage(m_conn));
        PQclear(res);
    }

private:
    static QByteArray text(const Value& v) {
        if (v.type() == Value::Type::Dec) return v.toDecimal().toString().toLatin1();
        if (v.type() == Value::Type::Int) return QByteArray::number(v.toInt());
        return v.toString().toUtf8();
    }

    bool m_pg;
    sqlite3* m_sqlite = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    PGconn* m_conn = nullptr;
    QByteArray m_copySql, m_copy;
    std::vector<QByteArray> m_values;
    int m_width = 0;
    qsizetype m_count = 0;
};

/// The benchmark of the engine's bulk load of a fixture's prepared rows (its `bare`); the fixture's
/// `clear()` empties the table after each run, untimed.
template <class F>
void loadBare(benchmark::State& state, F& f) {
    for (auto _ : state) {
        f.bare.load();
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
}

}  // namespace pelmo::bench
