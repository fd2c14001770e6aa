/*
 * Saves a store with pending changes through saveStep and checks both sides afterwards: the table,
 * read over a second connection, and the row statuses and deleted rows of the store. The fixture
 * creates the tables, commits them and then makes the changes, so each test starts with work to
 * save. A good save must commit and clear the flags, while a failure in the update, the follow-up
 * statements or the commit must leave table and store as they were.
 */
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "support/dbfaults.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

// The ORDER BY fixes the row numbers that SetUp counts on: row 1 is 01 and row 2 is 02.
const char* kCodeView = R"Y(
name: d_code
select: SELECT bm, mc FROM t_code ORDER BY bm
columns:
  - {name: bm, type: char(10), key: true}
  - mc char(40)
update: t_code
)Y";

class SaveStepTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE t_code (bm varchar(10) NOT NULL PRIMARY KEY, mc varchar(40))");
        exec("CREATE TABLE t_log (bm varchar(10))");
        for (const char* bm : {"01", "02", "03"})
            exec("INSERT INTO t_code (bm, mc) VALUES (?, ?)",
                 {QString::fromLatin1(bm), QStringLiteral("旧")});
        // Committed first, so that the second connection sees these rows and a later rollback
        // undoes the save alone.
        ASSERT_EQ(sqlca.commit(), 0);
        QString err;
        auto def = parseViewDef(QString::fromUtf8(kCodeView), QStringLiteral("d_code"), &err);
        ASSERT_TRUE(def) << err.toStdString();
        ds.setDefinition(def);
        ds.setTransObject(&sqlca);
        ASSERT_EQ(ds.retrieve(), 3);
        // One change of each kind: a modified row, a deleted row and a new row.
        ds.setItem(1, "mc", QStringLiteral("改"));
        ds.deleteRow(2);
        // The delete above changed the row count, so the new row is addressed by the number
        // insertRow returns.
        const long r = ds.insertRow(0);
        ds.setItem(r, "bm", QStringLiteral("04"));
        ds.setItem(r, "mc", QStringLiteral("新"));
    }

    // What the store holds: every row with its status, and the deleted rows.
    QStringList state() const {
        // Row 1 becomes "01/改/" plus its status number, and the deleted row becomes "-02". The
        // empty column name asks for the status of the whole row.
        QStringList out;
        for (long r = 1; r <= ds.rowCount(); ++r)
            out << ds.getItemString(r, "bm") + u'/' + ds.getItemString(r, "mc") + u'/' +
                       QString::number(int(ds.getItemStatus(r, QString())));
        for (long r = 1; r <= ds.deletedCount(); ++r) out << u'-' + ds.getItemString(r, "bm", Buffer::Delete);
        return out;
    }
    // The table as another workstation sees it.
    QStringList stored() {
        // Reading through sqlca would also show its own uncommitted changes; a separate connection
        // shows only what was committed.
        Transaction other(QStringLiteral("other"));
        EXPECT_EQ(other.connect(db->params()), 0);
        QStringList out;
        for (const Values& r : other.selectAll("SELECT bm, mc FROM t_code ORDER BY bm"))
            out << r[0].toString() + u'/' + r[1].toString();
        return out;
    }

    DataStore ds;
    const QStringList before{"01/旧", "02/旧", "03/旧"};
    const QStringList saved{"01/改", "03/旧", "04/新"};
};

}  // namespace

TEST_F(SaveStepTest, AGoodSaveCommitsThenResetsTheFlags) {
    bool followed = false;
    // The follow-up runs before the commit, in the same transaction, and its return value decides
    // whether the save goes through.
    const SaveOutcome out = saveStep(sqlca, {&ds}, [&] {
        followed = sqlca.execute("INSERT INTO t_log (bm) VALUES ('x')") == 0;
        return followed;
    });
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_TRUE(followed);
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_FALSE(sqlca.inTransaction());
}

enum class Fault { Update, FollowUp, Commit };

class SaveStepFault : public SaveStepTest, public ::testing::WithParamInterface<Fault> {};

// Each way a save fails leaves the table as it was and the store exactly as before the press; once the
// cause is gone, a second press saves everything.
TEST_P(SaveStepFault, RollsBackAndKeepsEveryFlagForASecondPress) {
    const Fault fault = GetParam();
    // The lambda below captures this by reference, so clearing it later repairs the same follow-up
    // for the second save.
    bool failFollowUp = fault == Fault::FollowUp;
    // Only the inserted row carries this text, so the modified and the deleted row are acceptable
    // by themselves and must still be rolled back.
    if (fault == Fault::Update) test::refuseRows(sqlca, "t_code", "mc", "新");
    if (fault == Fault::Commit) test::refuseCommits(sqlca, "t_code");
    auto followUp = [&] {
        // The log row is written before the failure is reported, so the empty t_log checked below
        // proves a rollback.
        if (sqlca.execute("INSERT INTO t_log (bm) VALUES ('x')") != 0) return false;
        return !failFollowUp;
    };
    const QStringList held = state();

    const SaveOutcome first = saveStep(sqlca, {&ds}, followUp);
    EXPECT_FALSE(first.ok);
    EXPECT_FALSE(first.error.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(sqlca.selectValue("SELECT count(*) FROM t_log").value_or(Value()).toInt(), 0);
    EXPECT_EQ(state(), held);

    failFollowUp = false;
    if (fault == Fault::Update) {
        // SQLite has one trigger for each event, while the other backend has a single trigger that
        // must be dropped with its table named.
        if (test::backend() == Backend::SQLite) {
            exec("DROP TRIGGER refuse_t_code_INSERT");
            exec("DROP TRIGGER refuse_t_code_UPDATE");
        } else {
            exec("DROP TRIGGER refuse_t_code ON t_code");
        }
    }
    // Makes the dropped triggers permanent and ends the transaction, so the second save starts in
    // one of its own.
    ASSERT_EQ(sqlca.commit(), 0);
    if (fault == Fault::Commit) test::openCommits(sqlca);
    const SaveOutcome second = saveStep(sqlca, {&ds}, followUp);
    EXPECT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(ds.deletedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveStepFault,
                         ::testing::Values(Fault::Update, Fault::FollowUp, Fault::Commit));

TEST_F(SaveStepTest, StatementsAloneCommitOrRollBack) {
    EXPECT_FALSE(saveStep(sqlca, [&] {
                     // This statement succeeds and the next one fails on a table that does not
                     // exist, so the unchanged table shows that the first was undone too.
                     sqlca.execute("UPDATE t_code SET mc = 'x' WHERE bm = '01'");
                     return sqlca.execute("INSERT INTO t_missing (a) VALUES (1)") == 0;
                 }).ok);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(
        saveStep(sqlca, [&] { return sqlca.execute("UPDATE t_code SET mc = 'x' WHERE bm = '01'") == 0; }).ok);
    EXPECT_EQ(stored().first(), "01/x");
}
