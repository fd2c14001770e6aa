/*
 * Edits a bed list held as one text, finding an entry by its bracket, bed code and colon. Reading,
 * releasing and taking a bed share one search, so they agree on which entry belongs to it. The
 * database function locks the dormitory, reads its list, edits the text through these functions,
 * and writes list and count back in one statement.
 */
#include "personnel/staff/rules/bed_list.h"

#include "runtime/db/transaction.h"

namespace pelmo::staffrec::beds {

namespace {

/// Where the bed's entry stands: first index and length, from its "[" through its "]"; -1 when none.
std::pair<qsizetype, qsizetype> entry(const QString& list, const QString& bed) {
    const QString key = u'[' + bed.trimmed() + u':';
    const qsizetype start = list.indexOf(key);
    if (start < 0) return {-1, 0};
    const qsizetype end = list.indexOf(u']', start + key.size());
    if (end < 0) return {-1, 0};
    return {start, end - start + 1};
}

}  // namespace

QString occupant(const QString& list, const QString& bed) {
    const auto [start, length] = entry(list, bed);
    if (start < 0) return QString();
    // Skips the "[", the bed code and the ":". In "[12:AB]" at index 0 the name starts at 0 + 2 +
    // 2 = 4 and is 0 + 7 - 1 - 4 = 2 characters long.
    const qsizetype name = start + bed.trimmed().size() + 2;
    return list.mid(name, start + length - 1 - name);
}

QString release(const QString& list, const QString& bed) {
    const auto [start, length] = entry(list, bed);
    if (start < 0) return list;
    QString out = list;
    return out.remove(start, length);
}

QString take(const QString& list, const QString& bed, const QString& name) {
    // Releasing first keeps the old entry from standing ahead of the new one, where occupant would
    // find it. Giving bed 1 of "[1:A][2:B]" to C yields "[2:B][1:C]".
    return release(list, bed) + u'[' + bed.trimmed() + u':' + name.trimmed() + u']';
}

int entryCount(const QString& list) {
    int n = 0;
    qsizetype at = 0;
    while ((at = list.indexOf(u'[', at)) >= 0) {
        const qsizetype colon = list.indexOf(u':', at + 1);
        const qsizetype end = list.indexOf(u']', at + 1);
        if (colon < 0 || end < 0) break;
        // Brackets with no colon inside are stepped over uncounted: in "[x][1:A]" the first colon
        // lies beyond the first "]", so the result is 1.
        if (colon < end) ++n;
        at = end + 1;
    }
    return n;
}

bool wf_dw_sscw(Transaction& tr, const QString& ssbh, const QString& cwbh, const QString& ygxm,
                QString* error) {
    auto fail = [&] {
        if (error) *error = tr.sqlerrtext;
        return false;
    };
    if (ssbh.isEmpty() || cwbh.isEmpty()) return true;
    // The lock precedes the read, so another holder of this key cannot change the list between the
    // SELECT and the UPDATE built on it.
    if (tr.lockKey(QStringLiteral("rs_ygss.cwxm\x1f") + ssbh) != 0) return fail();
    Values row;
    const long code = tr.selectInto(QStringLiteral("SELECT cwxm FROM rs_ygss WHERE ssbh = ?"), {ssbh}, row);
    if (code == 100) return true;  // no such dormitory: nothing to keep in step
    if (code != 0) return fail();
    const QString list = row.value(0).toString();
    const QString name = ygxm.trimmed();
    QString changed;
    if (name.isEmpty()) {
        changed = release(list, cwbh);
        // Releasing a bed without an entry writes nothing, the count included.
        if (changed == list) return true;
    } else {
        changed = take(list, cwbh, name);
    }
    if (tr.execute(QStringLiteral("UPDATE rs_ygss SET cwxm = ?, ssrs = ? WHERE ssbh = ?"),
                   {changed, entryCount(changed), ssbh}) != 0)
        return fail();
    return true;
}

}  // namespace pelmo::staffrec::beds
