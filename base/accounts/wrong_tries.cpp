/*
 * Works out how long an account must wait after wrong passwords and keeps the count that this
 * rests on. count() stores the time as text that secondsLeft() later parses, so both use the one
 * format.
 */
#include "base/accounts/wrong_tries.h"

#include "runtime/db/transaction.h"

#include <algorithm>

namespace pelmo::wrongtries {

namespace {
const QString kTriedAt = QStringLiteral("yyyyMMddHHmmss");
}  // namespace

int delaySeconds(int wrongTries) {
    if (wrongTries <= 0) return 0;
    constexpr int kLongest = 60;  // short enough for a mistyping operator, long enough against guessing
    // Three wrong tries give 1 << 2 = 4 seconds, six give 32; from seven on the cap applies, which
    // also keeps the shift small.
    return wrongTries > 6 ? kLongest : std::min(1 << (wrongTries - 1), kLongest);
}

int secondsLeft(const Value& count, const Value& lastAt, const QDateTime& now) {
    const int wrongTries = count.isNull() ? 0 : int(count.toInt());
    const int delay = delaySeconds(wrongTries);
    if (delay <= 0) return 0;
    const QDateTime last = QDateTime::fromString(lastAt.toString().trimmed(), kTriedAt);
    // A missing or unreadable time counts as fully waited. With a delay of 8, 3 seconds waited
    // leave 5, and -20 leave 8.
    const qint64 waited = last.isValid() ? last.secsTo(now) : delay;
    // A clock put back is no reason to wait longer than the delay.
    return int(std::clamp<qint64>(delay - waited, 0, delay));
}

bool count(Transaction& tr, const QString& code, const QDateTime& now) {
    // The database does the adding, so two workstations counting at once do not overwrite each
    // other.
    if (tr.execute(QStringLiteral("UPDATE xt_yhzl SET cwcs = COALESCE(cwcs, 0) + 1, cwsj = ? WHERE yhbh = ?"),
                   {now.toString(kTriedAt), code}) == 0 &&
        tr.commit() == 0)
        return true;
    tr.rollback();
    return false;
}

bool clear(Transaction& tr, const QString& code) {
    if (tr.execute(QStringLiteral("UPDATE xt_yhzl SET cwcs = 0, cwsj = NULL WHERE yhbh = ?"), {code}) == 0 &&
        tr.commit() == 0)
        return true;
    tr.rollback();
    return false;
}

}  // namespace pelmo::wrongtries
