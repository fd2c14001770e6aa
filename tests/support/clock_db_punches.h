#pragma once

#include "runtime/core/value.h"

#include <QString>

namespace pelmo {

class Transaction;

namespace test {

/// The punch tables of the two kinds of time-clock software database, made by hand in a test's outside
/// database as the clock software has them. Each function fails the test when a statement fails.

/// First kind: CHECKINOUT (USERID, CHECKTIME and the columns the download names but does not use).
void createCheckinout(Transaction& tr);
/// One clock punch of user `userid` (null allowed) at `moment` ("yyyy-mm-dd hh:mm:ss"), committed.
void addCheckinout(Transaction& tr, const Value& userid, const QString& moment);

/// Second kind: TimeRecords (id, emp_id, sign_time, card_id, clock_id, reader_no).
void createTimeRecords(Transaction& tr);
/// One source row, committed; `readerNo` 6 marks it taken already.
void addTimeRecord(Transaction& tr, long long id, const Value& empId, const QString& moment,
                   const QString& cardId = QString(), const Value& readerNo = Value(1));
/// The ids of the rows marked taken (reader_no 6), in id order.
QList<long long> takenRecords(Transaction& tr);

}  // namespace test
}  // namespace pelmo
