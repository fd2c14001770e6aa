/*
 * Gives each test an empty database on the backend that the environment chooses: a file for
 * SQLite, a new schema on a shared server for PostgreSQL. DbTest makes the FreshDatabase first and
 * connects sqlca to its params(), then takes both down in the opposite order. The helpers after it
 * fill tables and open files as a user without write permission.
 */
#include "support/testdb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <unistd.h>

namespace pelmo::test {

// Case does not matter: "PG" and "PostgreSQL" both choose PostgreSQL. Unset or any other text
// means SQLite.
Backend backend() {
    const QByteArray b = qgetenv("PELMO_TEST_BACKEND").toLower();
    return (b == "postgresql" || b == "pg") ? Backend::PostgreSQL : Backend::SQLite;
}

const char* backendName() { return backend() == Backend::PostgreSQL ? "postgresql" : "sqlite"; }

FreshDatabase::FreshDatabase() {
    if (backend() == Backend::SQLite) {
        m_params.dbms = QStringLiteral("SQLite");
        m_params.database = m_dir.filePath(QStringLiteral("pelmo.db"));
        m_available = true;
        return;
    }
    const QString host = qEnvironmentVariable("PELMO_PG_HOST");
    if (host.isEmpty()) {
        m_reason = QStringLiteral("no PostgreSQL server (PELMO_PG_HOST unset): run scripts/test");
        m_skip = true;
        return;
    }
    const QString port = qEnvironmentVariable("PELMO_PG_PORT", QStringLiteral("5432"));
    ConnectParams server;
    server.dbms = QStringLiteral("PostgreSQL");
    server.serverName = host + u':' + port;
    server.database = qEnvironmentVariable("PELMO_PG_DB", QStringLiteral("pelmo_test"));
    server.logId = qEnvironmentVariable("PELMO_PG_USER", QStringLiteral("postgres"));
    makeSchema(server);
}

FreshDatabase::FreshDatabase(const ConnectParams& server) { makeSchema(server); }

// The file is the caller's; m_schema stays empty, so the destructor has nothing to drop.
FreshDatabase::FreshDatabase(const QString& sqliteFile) {
    m_params.dbms = QStringLiteral("SQLite");
    m_params.database = sqliteFile;
    m_available = true;
}

void FreshDatabase::makeSchema(const ConnectParams& server) {
    // Id128 gives 32 hex digits without braces or hyphens; 20 of them after "t_" make a
    // 22-character name that starts with a letter and needs no quoting in SQL.
    m_schema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    m_params = server;
    Transaction admin(QStringLiteral("admin"));
    if (admin.connect(m_params) != 0) {
        m_reason = QStringLiteral("cannot connect to the test server: ") + admin.sqlerrtext;
        return;
    }
    // Committed at once, because the test works over another connection, which would not see the
    // schema otherwise.
    if (admin.execute(QStringLiteral("CREATE SCHEMA ") + m_schema) != 0 || admin.commit() != 0) {
        m_reason = QStringLiteral("cannot create a test schema: ") + admin.sqlerrtext;
        return;
    }
    // Every connection made with these parameters finds and creates unqualified table names in
    // this schema, so tests on one server do not meet.
    m_params.dbParm = QStringLiteral("options='-c search_path=%1'").arg(m_schema);
    m_available = true;
}

FreshDatabase::~FreshDatabase() {
    // m_available is set only once the schema exists, so after a failed creation there is nothing
    // to drop.
    if (m_schema.isEmpty() || !m_available) return;
    ConnectParams p = m_params;
    p.dbParm.clear();
    Transaction admin(QStringLiteral("admin"));
    if (admin.connect(p) == 0) {
        admin.execute(QStringLiteral("DROP SCHEMA ") + m_schema + QStringLiteral(" CASCADE"));
        admin.commit();
    }
}

void DbTest::SetUp() {
    db = std::make_unique<FreshDatabase>();
    // GTEST_SKIP and the ASSERTs leave only this function; a derived SetUp must check IsSkipped()
    // and HasFatalFailure() before it goes on.
    if (db->skipped()) GTEST_SKIP() << db->reason().toStdString();
    ASSERT_TRUE(db->available()) << db->reason().toStdString();
    ASSERT_EQ(sqlca.connect(db->params()), 0) << sqlca.sqlerrtext.toStdString();
}

void DbTest::TearDown() {
    // Disconnected first: a transaction still open on sqlca could hold locks that DROP SCHEMA
    // would wait for.
    sqlca.disconnect();
    db.reset();
}

void DbTest::exec(const QString& sql, const Values& args) {
    // Does not commit, unlike insertRow().
    ASSERT_EQ(sqlca.execute(sql, args), 0) << sql.toStdString() << "\n" << sqlca.sqlerrtext.toStdString();
}

void openReadOnly(const QString& file, const std::function<void()>& open) {
    using P = QFile::Permission;
    ASSERT_TRUE(QFile::setPermissions(file, P::ReadOwner | P::ReadGroup | P::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(
        QFileInfo(file).path(), P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup |
                                    P::ExeGroup | P::ReadOther | P::WriteOther | P::ExeOther));
    // Root is not held back by permission bits, so the effective user changes while open() runs.
    // The real user stays root, which is what allows the way back. The permissions are set before
    // the change, while the process still may.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    ASSERT_TRUE(!root || ::seteuid(kNobody) == 0);
    open();
    ASSERT_TRUE(!root || ::seteuid(0) == 0);
}

void writable(const QString& file) {
    using P = QFile::Permission;
    QFile::setPermissions(QFileInfo(file).path(), P::ReadOwner | P::WriteOwner | P::ExeOwner);
    QFile::setPermissions(file, P::ReadOwner | P::WriteOwner);
}

// Names go into the text through ident(), values only as parameters: cells a and b give two marks,
// "?, ?", with args in the same order. Each row is committed, along with whatever was pending on
// tr.
void insertRow(Transaction& tr, const QString& table, const QList<std::pair<QString, Value>>& cells) {
    QStringList names, marks;
    Values args;
    for (const auto& [name, value] : cells) {
        names << Transaction::ident(name);
        marks << QStringLiteral("?");
        args << value;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Transaction::ident(table), names.join(u", "), marks.join(u", "));
    ASSERT_EQ(tr.execute(sql, args), 0) << sql.toStdString() << "\n" << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0) << tr.sqlerrtext.toStdString();
}

void insertRow(Transaction& tr, const char* table, Cells cells) {
    QList<std::pair<QString, Value>> named;
    // Names are read as Latin-1, so a name outside it needs the QString overload; values pass
    // unchanged.
    for (const auto& [name, value] : cells) named.append({QString::fromLatin1(name), value});
    insertRow(tr, QString::fromLatin1(table), named);
}

}  // namespace pelmo::test
