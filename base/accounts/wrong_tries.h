#pragma once

#include "runtime/core/value.h"

#include <QDateTime>
#include <QString>

namespace pelmo {

class Transaction;

/// Wrong passwords of an operator account (`xt_yhzl`: `cwcs` how many since the last good one, `cwsj`
/// the server's time of the last), shared by every check of an operator's password.
namespace wrongtries {

/// The wait before the next try after `wrongTries` wrong passwords in a row: none at first, then 1 second,
/// doubling with each further one, at most a minute.
int delaySeconds(int wrongTries);

/// Seconds the account still waits at `now`, from its stored count and time; 0 when it may try.
int secondsLeft(const Value& count, const Value& lastAt, const QDateTime& now);

/// Counts one more wrong password at `now` and commits on `tr`; false (rolled back) when it failed.
bool count(Transaction& tr, const QString& code, const QDateTime& now);

/// Clears the count after a good password and commits on `tr`; false (rolled back) when it failed.
bool clear(Transaction& tr, const QString& code);

}  // namespace wrongtries
}  // namespace pelmo
