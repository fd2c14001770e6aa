/*
 * Plants faults in a test's database so that the handling of a failed write, a failed commit or a
 * lost connection can be seen. Refused rows and commits come from triggers, written in one dialect
 * for SQLite and another for PostgreSQL, that stay in the schema once committed. Commits turn on
 * one shared table: while commit_gate_open is empty, a commit after a gated write fails, and
 * openCommits() adds the row that lets it through. refuseCommits() creates that table, so it has
 * to come first.
 */
#include "support/dbfaults.h"

#include "support/testdb.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace pelmo::test {

namespace {

// A failed ASSERT returns from this function alone: the caller goes on to its next statement, so
// one broken step can bring further failures after it.
void run(Transaction& tr, const QString& sql) {
    ASSERT_EQ(tr.execute(sql), 0) << sql.toStdString() << "\n" << tr.sqlerrtext.toStdString();
}

// Empties commit_gate_open (and on SQLite the rows that point there); no row there is no error.
void shut(Transaction& tr) {
    // Gated writes committed while the gate was open leave rows in commit_gate. Emptying
    // commit_gate_open alone would orphan them and break the foreign key, so both tables are
    // emptied.
    const QStringList tables = backend() == Backend::SQLite ? QStringList{QStringLiteral("commit_gate"),
                                                                          QStringLiteral("commit_gate_open")}
                                                            : QStringList{QStringLiteral("commit_gate_open")};
    for (const QString& t : tables)
        ASSERT_NE(tr.execute(QStringLiteral("DELETE FROM ") + t), -1) << tr.sqlerrtext.toStdString();
}

}  // namespace

// The names of the triggers and the function come from the table, not the column or value, so a
// second call for the same table fails on a name already taken.
void refuseRows(Transaction& tr, const QString& table, const QString& column, const QString& value) {
    if (backend() == Backend::SQLite) {
        for (const char* event : {"INSERT", "UPDATE"})
            run(tr, QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 WHEN NEW.%3 = '%4' "
                                   "BEGIN SELECT RAISE(ABORT, 'row refused'); END")
                        .arg(table, QLatin1String(event), column, value));
    } else {
        run(tr,
            QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger AS $$ BEGIN IF NEW.%2 = '%3' THEN "
                           "RAISE EXCEPTION 'row refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(table, column, value));
        run(tr, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                               "EXECUTE FUNCTION refuse_%1()")
                    .arg(table));
    }
    ASSERT_EQ(tr.commit(), 0);
}

// A write to the table leaves a row in commit_gate that must find its partner in commit_gate_open when
// the transaction commits: SQLite checks a deferred foreign key there, PostgreSQL a deferred constraint
// trigger.
void refuseCommits(Transaction& saver, const QString& table) {
    if (backend() == Backend::SQLite) {
        // The gate tables serve every gated table, so a second call for another table adds its
        // triggers only.
        if (!saver.tableExists(QStringLiteral("commit_gate"))) {
            run(saver, QStringLiteral("CREATE TABLE commit_gate_open (id integer PRIMARY KEY)"));
            run(saver, QStringLiteral("CREATE TABLE commit_gate (id integer REFERENCES commit_gate_open(id) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
        }
        // A SQLite trigger takes a single event, hence three for each table: for a table `t` they
        // are commit_gate_t_INSERT, commit_gate_t_UPDATE and commit_gate_t_DELETE.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            run(saver, QStringLiteral("CREATE TRIGGER commit_gate_%1_%2 AFTER %2 ON %1 "
                                      "BEGIN INSERT INTO commit_gate VALUES (1); END")
                           .arg(table, QLatin1String(event)));
        shut(saver);
        ASSERT_EQ(saver.commit(), 0);
        // Foreign keys are checked only on connections that ask for it.
        saver.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        ASSERT_NE(saver.sqlcode, -1) << saver.sqlerrtext.toStdString();
        return;
    }
    // The table and the check function are created together, so finding the table stands for both.
    if (!saver.tableExists(QStringLiteral("commit_gate_open"))) {
        run(saver, QStringLiteral("CREATE TABLE commit_gate_open (id integer PRIMARY KEY)"));
        run(saver, QStringLiteral("CREATE FUNCTION commit_gate_check() RETURNS trigger AS $$ BEGIN "
                                  "IF NOT EXISTS (SELECT 1 FROM commit_gate_open) THEN "
                                  "RAISE EXCEPTION 'commit refused'; END IF; RETURN NULL; END $$ "
                                  "LANGUAGE plpgsql"));
    }
    run(saver,
        QStringLiteral("CREATE CONSTRAINT TRIGGER commit_gate_%1 AFTER INSERT OR UPDATE OR DELETE ON %1 "
                       "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION commit_gate_check()")
            .arg(table));
    // An earlier openCommits() may have left its row; removing it shuts the gate again for the
    // tables of earlier calls too.
    shut(saver);
    ASSERT_EQ(saver.commit(), 0);
}

// The id must be 1, the value the SQLite triggers write; the PostgreSQL check is content with any
// row. As the primary key, it can be added only once until the gate is shut again.
void openCommits(Transaction& tr) {
    run(tr, QStringLiteral("INSERT INTO commit_gate_open (id) VALUES (1)"));
    ASSERT_EQ(tr.commit(), 0);
}

void endSession(const ConnectParams& params, Transaction& tr) {
    // The number has to be asked for on `tr` itself, since the server answers with the session
    // that runs the query.
    const auto pid = tr.selectValue(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid) << tr.sqlerrtext.toStdString();
    Transaction admin(QStringLiteral("admin"));
    ASSERT_EQ(admin.connect(params), 0) << admin.sqlerrtext.toStdString();
    ASSERT_TRUE(admin.selectValue(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"), {*pid}))
        << admin.sqlerrtext.toStdString();
    // pg_terminate_backend() only signals the session, which may live on for a moment, so the
    // server's list is polled every 20 ms for up to 5 s. A poll that yields no value counts as 0
    // and ends the wait.
    QElapsedTimer t;
    t.start();
    while (admin.selectValue(
                    QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)"),
                    {*pid})
                   .value_or(Value(0))
                   .toInt() > 0 &&
           t.elapsed() < 5000)
        QThread::msleep(20);
}

}  // namespace pelmo::test
