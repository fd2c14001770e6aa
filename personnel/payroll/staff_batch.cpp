/*
 * Carries one change to a list of ticked staff members in a single transaction, so the run is kept
 * whole or not at all. The four actions hand runBatch() a step for one member and, except for
 * applyRules(), a lock key; runBatch() takes the locks, calls the step, counts its outcomes and
 * ends the transaction. The steps written here leave commit and rollback to it. The BatchResult
 * that comes back feeds skippedNote() and batchFailure(), which word the outcome for the operator.
 */
#include "personnel/payroll/staff_batch.h"

#include "base/lists/ticked_staff.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dbmessage.h"

#include <algorithm>

namespace pelmo::venka {

namespace {

// What a step reports for one member: Changed and Skipped are counted and the run goes on, while
// Failed stops it and undoes the members already handled.
enum class Step { Changed, Skipped, Failed };

/// One run: the locks of every member taken first, in one order on every workstation (two runs over the
/// same staff never wait for each other crosswise), then `one` for each member in list order; committed
/// when every member went through, else rolled back.
BatchResult runBatch(Transaction& tr, const QList<BatchMember>& members,
                     const std::function<QString(const QString& rylsh)>& lockOf,
                     const BatchProgress& progress, const std::function<Step(const BatchMember&)>& one) {
    BatchResult res;
    // The error text is copied before the rollback, which is another call on the same transaction
    // and could replace it. When the third member fails after two changes, `changed` goes from 2
    // back to 0, since those two are undone as well.
    auto fail = [&] {
        res.failed = true;
        res.error = tr.sqlerrtext;
        res.changed = 0;
        tr.rollback();
        return res;
    };
    if (lockOf) {
        QStringList keys;
        for (const BatchMember& m : members) keys << lockOf(m.rylsh);
        keys.sort();
        // A serial listed twice asks for its lock once: keys B, A, B are taken as A, B.
        keys.removeDuplicates();
        for (const QString& key : std::as_const(keys))
            if (tr.lockKey(key) != 0) return fail();
    }
    for (const BatchMember& m : members) {
        if (progress) progress(m.row);
        switch (one(m)) {
            case Step::Changed:
                ++res.changed;
                break;
            case Step::Skipped:
                ++res.skipped;
                break;
            case Step::Failed:
                return fail();
        }
    }
    // Nothing was written, so the transaction is ended without a commit and the run still counts
    // as successful: three members all skipped give changed 0, skipped 3, failed false. An empty
    // member list ends here too.
    if (res.changed == 0) {
        tr.rollback();
        return res;
    }
    // A refused commit is a failed run even though every step succeeded.
    if (tr.commit() != 0) return fail();
    return res;
}

// One key per member, not per item: two runs setting different items for the same member also take
// turns, and setPayItem() needs that because it reads the serials before it writes the next one.
QString payLockOf(const QString& rylsh) { return QStringLiteral("rs_gzxm ") + rylsh; }

/// The member's amount of the item (0 when it has none): `out`; false when the read failed.
bool oldAmount(Transaction& tr, const QString& rylsh, const QString& gzbh, Decimal& out) {
    // Cleared first, so a missing row or a null amount yields 0. With several rows of the item,
    // the first in `xh` order supplies the amount.
    out = Decimal();
    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT gzje FROM rs_gzxm WHERE rylsh = ? AND gzbh = ? ORDER BY xh"), {rylsh, gzbh});
    if (tr.sqlcode < 0) return false;
    if (!rows.isEmpty() && !rows.first().value(0).isNull()) out = rows.first().value(0).toDecimal();
    return true;
}

/// The log row of the member, day and item: its two amounts rewritten, or added from the staff record.
bool logAdjustment(Transaction& tr, const QString& rylsh, const PayAdjustment& a, const Decimal& before,
                   const BatchStamp& s) {
    const long updated = tr.execute(
        QStringLiteral("UPDATE rs_tzjl SET ygze = ?, xgze = ? WHERE rylsh = ? AND tzrq = ? AND gzbh = ?"),
        {before, a.amount, rylsh, a.tzrq, a.gzbh});
    // 100 means that no row matched, so the log row must be added; 0 is success and any other code
    // a failure. On a second run of the same day the row is found: 1000 to 1200, then to 1300,
    // leaves 1200 and 1300 in the log.
    if (updated != 100) return updated == 0;
    const long inserted = tr.execute(
        QStringLiteral(
            "INSERT INTO rs_tzjl (rylsh, ygbh, ygxm, gzbh, gzmc, ygze, xgze, jsfs, tzrq, ygkh, xzzw, bzbh, "
            "ksbh, "
            "bmbh, gsbh, czrq, czsj, czy, bz) SELECT rylsh, ygbh, ygxm, ?, ?, ?, ?, ?, ?, ygkh, xzzw, bzbh, "
            "ksbh, bmbh, gsbh, ?, ?, ?, '' FROM rs_ygzl WHERE rylsh = ?"),
        {a.gzbh, a.gzmc, before, a.amount, a.jsfs, a.tzrq, s.date, s.time, s.operatorName, rylsh});
    // The insert selects from the staff record, so it can succeed without adding a row; anything
    // but exactly one new row fails the run.
    return inserted == 0 && tr.sqlnrows == 1;
}

/// The member's rows of the item get the amount and method; a member without the item gets a new row.
Step setPayItem(Transaction& tr, const QString& rylsh, const PayAdjustment& a, const BatchStamp& s) {
    const long updated =
        tr.execute(QStringLiteral("UPDATE rs_gzxm SET gzje = ?, jsfs = ? WHERE rylsh = ? AND gzbh = ?"),
                   {a.amount, a.jsfs, rylsh, a.gzbh});
    // Only 100, no such item yet, goes on to the insert. The update leaves `gzmc` as it is; the
    // name is written only with a new row.
    if (updated != 100) return updated == 0 ? Step::Changed : Step::Failed;
    QStringList serials;
    for (const Values& r : tr.selectAll(QStringLiteral("SELECT xh FROM rs_gzxm WHERE rylsh = ?"), {rylsh}))
        serials << r.value(0).toString();
    // Checked after the loop because a failed read also looks like an empty list, which would
    // number the new row "01".
    if (tr.sqlcode < 0) return Step::Failed;
    const long inserted = tr.execute(
        QStringLiteral("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzmc, gzje, jsfs, czrq, czsj, czy, bz) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {rylsh, nextPayItemSerial(serials), a.gzbh, a.gzmc, a.amount, a.jsfs, s.date, s.time,
         s.operatorName});
    return inserted == 0 ? Step::Changed : Step::Failed;
}

}  // namespace

QList<BatchMember> tickedMembers(const kqstaff::TickedStaff& list) {
    QList<BatchMember> members;
    for (long row : list.tickedRows()) members << BatchMember{row, list.rylsh(row)};
    return members;
}

QString skippedNote(const BatchResult& r) {
    return r.skipped > 0 ? QStringLiteral("\n另有%1个员工没有变动!!!").arg(r.skipped) : QString();
}

QString batchFailure(const QString& what, const BatchResult& r) {
    QString text = what + QStringLiteral("，所有员工保持不变!!!");
    if (!r.error.isEmpty()) text += u'\n' + r.error;
    return text;
}

void tellBatchFailure(const Transaction& tr, const QString& what, const BatchResult& result) {
    // The blank BatchResult keeps the database's text out of the message given to
    // tellSaveFailure(); the box with that text appears only when that call returns false.
    if (!tellSaveFailure(tr, batchFailure(what, BatchResult{})))
        messageBox(QStringLiteral("系统信息"), batchFailure(what, result), Icon::Exclamation);
}

std::optional<PayAdjustment> adjustmentOfAnswer(const str_data& answer) {
    if (answer.scode.isEmpty()) return std::nullopt;
    PayAdjustment a;
    a.tzrq = answer.sname;
    a.jsfs = answer.sfilter;
    a.gzbh = answer.dwname;
    a.amount = Decimal::fromString(answer.svalue);
    return a;
}

QString payItemName(Transaction& tr, const QString& gzbh) {
    const auto v = tr.selectValue(
        QStringLiteral("SELECT jymc FROM xt_jyxh WHERE jybh = ? AND xhqz = '工资项目'"), {gzbh});
    return v ? v->toString() : QString();
}

QString nextPayItemSerial(const QStringList& serials) {
    long long greatest = 0;
    for (const QString& xh : serials) {
        bool ok = false;
        const long long n = xh.trimmed().toLongLong(&ok);
        // Serials that aren't numbers are passed over and gaps are not refilled: "01", "x", "05"
        // give "06".
        if (ok) greatest = std::max(greatest, n);
    }
    return QStringLiteral("%1").arg(greatest + 1, 2, 10, QLatin1Char('0'));
}

BatchResult adjustPay(Transaction& tr, const QList<BatchMember>& members, const PayAdjustment& a,
                      const BatchStamp& stamp, const BatchProgress& progress) {
    return runBatch(tr, members, payLockOf, progress, [&](const BatchMember& m) {
        const auto staff =
            tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM rs_ygzl WHERE rylsh = ?"), {m.rylsh});
        // A count always yields a row, so no value here means the read failed, not that the member
        // is absent.
        if (!staff) return Step::Failed;
        // Skipping here keeps one missing staff record from failing everybody's run, as the log
        // insert would find nothing to copy.
        if (staff->toInt() == 0) return Step::Skipped;
        Decimal before;
        // The old amount has to be read before setPayItem() overwrites it, or the log would show
        // the new amount twice.
        if (!oldAmount(tr, m.rylsh, a.gzbh, before)) return Step::Failed;
        if (!logAdjustment(tr, m.rylsh, a, before, stamp)) return Step::Failed;
        return setPayItem(tr, m.rylsh, a, stamp);
    });
}

BatchResult applyRules(Transaction& tr, const QList<BatchMember>& members, const kqrules::Rule& rule,
                       const BatchProgress& progress) {
    // The empty lock function makes runBatch() go straight to the members without taking locks.
    return runBatch(tr, members, {}, progress, [&](const BatchMember& m) {
        switch (kqrules::writeRule(tr, m.rylsh, rule)) {
            case 1:
                return Step::Changed;
            case 0:
                return Step::Skipped;
            default:
                return Step::Failed;
        }
    });
}

BatchResult registerItems(Transaction& tr, const QList<BatchMember>& members, const QString& kqbm,
                          const kqregister::Range& range, const BatchStamp& stamp,
                          const BatchProgress& progress) {
    // Uses the same lock keys as removeRegistrations(), so adding and removing for one member take
    // turns.
    return runBatch(tr, members, kqregister::registrationLock, progress, [&](const BatchMember& m) {
        switch (kqregister::addRegistration(tr, m.rylsh, kqbm, range, stamp.date, stamp.time,
                                            stamp.operatorName)) {
            case kqregister::Outcome::Registered:
                return Step::Changed;
            case kqregister::Outcome::Duplicate:
            case kqregister::Outcome::NoStaff:
                return Step::Skipped;
            case kqregister::Outcome::Failed:
                break;
        }
        return Step::Failed;
    });
}

BatchResult removeRegistrations(Transaction& tr, const QList<BatchMember>& members,
                                const kqregister::Range& range, const BatchProgress& progress) {
    return runBatch(tr, members, kqregister::registrationLock, progress, [&](const BatchMember& m) {
        const long removed = kqregister::removeRange(tr, m.rylsh, range);
        if (removed < 0) return Step::Failed;
        // Counts members, not rows: three registrations removed from one member add 1 to
        // `changed`.
        return removed > 0 ? Step::Changed : Step::Skipped;
    });
}

}  // namespace pelmo::venka
