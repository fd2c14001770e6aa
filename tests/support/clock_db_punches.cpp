/*
 * Builds and fills the two punch table layouts for tests and reads back which records are marked
 * taken. The create and add functions go through run, which commits at once, so the rows do not
 * depend on a transaction the test has open. Times are passed as text, and momentMarker supplies
 * the placeholder that suits the backend.
 */
#include "support/clock_db_punches.h"

#include "runtime/db/transaction.h"

#include <gtest/gtest.h>

namespace pelmo::test {

namespace {

// A date-time text as the column takes it: PostgreSQL wants the type named.
QString momentMarker(const Transaction& tr) {
    return tr.dialect().backend() == Backend::PostgreSQL ? QStringLiteral("CAST(? AS timestamp)")
                                                         : QStringLiteral("?");
}

// Both calls must return 0. ASSERT ends only this function, so a caller continues after a failure;
// the functions here therefore make run their last step.
void run(Transaction& tr, const QString& sql, const Values& args = {}) {
    ASSERT_EQ(tr.execute(sql, args), 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0) << tr.sqlerrtext.toStdString();
}

}  // namespace

void createCheckinout(Transaction& tr) {
    run(tr,
        QStringLiteral("CREATE TABLE CHECKINOUT (USERID integer, CHECKTIME timestamp NOT NULL, "
                       "CHECKTYPE varchar(1), VERIFYCODE integer, SENSORID varchar(5), Memoinfo varchar(30), "
                       "WorkCode integer, sn varchar(20))"));
}

// The placeholder for the time is put into the statement by arg(), while the values are bound in
// order: userid, then moment. On PostgreSQL the list begins "?, CAST(? AS timestamp), 'I'",
// elsewhere "?, ?, 'I'".
void addCheckinout(Transaction& tr, const Value& userid, const QString& moment) {
    run(tr,
        QStringLiteral(
            "INSERT INTO CHECKINOUT (USERID, CHECKTIME, CHECKTYPE, VERIFYCODE, SENSORID, WorkCode, sn) "
            "VALUES (?, %1, 'I', 1, '3', 0, 'S1')")
            .arg(momentMarker(tr)),
        {userid, moment});
}

void createTimeRecords(Transaction& tr) {
    run(tr, QStringLiteral("CREATE TABLE TimeRecords (id integer NOT NULL PRIMARY KEY, emp_id integer, "
                           "sign_time timestamp NOT NULL, card_id varchar(20), clock_id varchar(20), "
                           "reader_no integer)"));
}

void addTimeRecord(Transaction& tr, long long id, const Value& empId, const QString& moment,
                   const QString& cardId, const Value& readerNo) {
    // clock_id is the fixed text 'C1', so five values are bound for six columns; readerNo belongs
    // to the last placeholder, after that literal.
    run(tr,
        QStringLiteral("INSERT INTO TimeRecords (id, emp_id, sign_time, card_id, clock_id, reader_no) "
                       "VALUES (?, ?, %1, ?, 'C1', ?)")
            .arg(momentMarker(tr)),
        {Value(id), empId, moment, cardId, readerNo});
}

QList<long long> takenRecords(Transaction& tr) {
    QList<long long> ids;
    for (const Values& row :
         tr.selectAll(QStringLiteral("SELECT id FROM TimeRecords WHERE reader_no = 6 ORDER BY id")))
        ids << row.value(0).toInt();
    return ids;
}

}  // namespace pelmo::test
