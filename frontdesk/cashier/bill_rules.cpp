/*
 * Looks up, opens, merges, revokes and repairs bills in `cy_ctxf`, together with the state of the
 * positions they occupy. A bill's state sits in `jzbz`, while `jzdh` ties bills into a group: a
 * fresh bill names itself, a merged one names its target. openBill, transferBill and revokeBill
 * write the position in the same transaction as the bill and commit it themselves, whereas
 * freePosition leaves the commit to its caller. Results hang on the transaction's status fields,
 * so sqlcode, sqlnrows and sqlerrtext are read before another statement runs.
 */
#include "frontdesk/cashier/bill_rules.h"

#include "runtime/db/transaction.h"

#include <QStringList>

namespace pelmo::cashier {

namespace {

// The `jzbz` values that are bound as parameters; revokeBill and repairBills spell the same states
// inside their SQL, so a change here has to be made there too.
const QString kOpen = QStringLiteral("0");
const QString kMerged = QStringLiteral("6");
constexpr int kNoteLength = 100;
constexpr int kSerialWidth = 4;

// Turns a database null into an empty string, which is what the `found()` tests of OpenBill and
// TransferTarget rely on.
QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }

/// The first row of a small lookup; empty when none or when the read failed.
Values firstRow(Transaction& tr, const QString& sql, const Values& args) {
    // The whole result is fetched, so the query's ORDER BY alone decides which row counts as
    // first. Callers that must tell "no row" from a failed read look at `tr.sqlcode` straight
    // afterwards.
    const QList<Values> rows = tr.selectAll(sql, args);
    return rows.isEmpty() ? Values() : rows.first();
}

// The error text is copied before the rollback, so the result carries the reason of the failed
// statement whatever the rollback does to the status.
ChangeResult failed(Transaction& tr) {
    ChangeResult r{ChangeResult::Failed, tr.sqlerrtext};
    tr.rollback();
    return r;
}

// Undoes statements that already succeeded in this transaction; the error stays empty because the
// database reported none.
ChangeResult refused(Transaction& tr) {
    tr.rollback();
    return {ChangeResult::Refused, QString()};
}

// Longer codes are cut and shorter ones padded: "123" gives "12", "7" gives "07" and an empty code
// gives "00".
QString twoChars(const QString& code) {
    const QString c = code.left(2);
    return c.size() < 2 ? c.rightJustified(2, u'0') : c;
}

}  // namespace

Stamp Stamp::of(const QDateTime& t) {
    return {t.date().toString(QStringLiteral("yyyyMMdd")), t.time().toString(QStringLiteral("HH:mm:ss"))};
}

Stamp serverStamp(Transaction& tr) { return Stamp::of(tr.serverNow()); }

OpenBill findOpenBill(Transaction& tr, const QString& venue, const QString& th) {
    OpenBill b;
    // An empty position code means "not found" without a query, and `failed` stays false.
    if (th.isEmpty()) return b;
    // Should a position ever carry two open bills, the older one is shown.
    const Values r = firstRow(tr,
                              QStringLiteral("SELECT cydh, hyh, zh, ysje FROM cy_ctxf "
                                             "WHERE ctbm = ? AND th = ? AND jzbz = ? ORDER BY cydh"),
                              {venue, th, kOpen});
    // An empty row set alone is ambiguous; this flag lets the caller avoid taking a failed read
    // for a free position.
    b.failed = tr.sqlcode == -1;
    if (r.isEmpty()) return b;
    b.cydh = text(r[0]);
    b.hyh = text(r[1]);
    b.zh = text(r[2]);
    b.ysje = r[3].toDecimal();
    return b;
}

bool inSpan(const QString& hhmm, const QString& start, const QString& end) {
    // The comparison is between strings, which follows the clock only while all three are
    // four-digit "hhmm". With 2200 to 0600, 2330 passes by the start, 0300 by the end, and 1200 by
    // neither. Equal bounds cover just that one minute.
    if (start <= end) return start <= hhmm && hhmm <= end;
    return hhmm >= start || hhmm <= end;
}

QString shiftAt(Transaction& tr, const QString& venue, const QString& hhmm) {
    // Few rows a venue: the night shift's wrap is judged here rather than in SQL.
    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT bcbh, qssj, jssj FROM cy_bcsj WHERE ctbm = ? ORDER BY bcbh"), {venue});
    for (const Values& r : rows) {
        const QString start = text(r[1]), end = text(r[2]);
        // A row with a missing bound is skipped, since an empty string sorts before every time and
        // would distort the span. Where two shifts share a boundary minute, the lower `bcbh` wins
        // through the query's order.
        if (start.isEmpty() || end.isEmpty() || !inSpan(hhmm, start, end)) continue;
        const QString code = text(r[0]);
        if (!code.isEmpty()) return code;
    }
    // Also reached when the read failed or the matching rows carry no code.
    return QStringLiteral("01");
}

Rates slotRates(Transaction& tr, const QString& venue, const QString& hhmm) {
    const Values r = firstRow(tr,
                              QStringLiteral("SELECT fwf, yhl FROM cy_yhbz "
                                             "WHERE qssj <= ? AND zzsj >= ? AND ctbm = ? ORDER BY qssj"),
                              {hhmm, hhmm, venue});
    // Zero rates are a usable answer: chooseRate rejects a slot rate of 0 and falls back to the
    // venue's.
    if (r.isEmpty()) return {};
    return {r[0].toDecimal(), r[1].toDecimal()};
}

Decimal chooseRate(const Decimal& slot, const Decimal& venue) {
    // Both ends are excluded: a slot rate of 0.8 is taken, while 0 and 1 give way to the venue's
    // rate.
    return slot > Decimal(0) && slot < Decimal(1) ? slot : venue;
}

QString billPrefix(const QString& yyyymmdd, const QString& venue, const QString& terminal) {
    // "20300518" with venue "1" and terminal "12" gives "MF3005180112". The length of 12 is also
    // assumed by nextBillNumber, which reads the serial from offset 12, and by the substring in
    // openBill's max query.
    return QStringLiteral("MF") + yyyymmdd.mid(2, 6) + twoChars(venue) + twoChars(terminal);
}

Value nextBillNumber(const QString& prefix, const Value& greatest) {
    const QString last = text(greatest);
    // After "MF30051801120041" the four characters from offset 12 are "0041", so the next serial
    // is 42, written as "0042". The zero padding keeps the greatest text equal to the greatest
    // number, which `max(cydh)` needs.
    const long long serial = last.isEmpty() ? 1 : last.mid(12, kSerialWidth).toLongLong() + 1;
    // A fifth digit would break the fixed width, so the serial after 9999 is reported as a null
    // value instead.
    if (serial > 9999) return Value();
    return Value(prefix + QString::number(serial).rightJustified(kSerialWidth, u'0'));
}

OpenResult openBill(Transaction& tr, const NewBill& bill, bool staffTiles) {
    OpenResult res;
    auto fail = [&]() {
        res.outcome = OpenResult::Failed;
        res.error = tr.sqlerrtext;
        tr.rollback();
        return res;
    };
    // The position's row is locked first, so a second workstation opening it waits and then sees the
    // bill this one opened.
    const QString lock = staffTiles
                             ? QStringLiteral("UPDATE cy_fwyk SET ztbz = ztbz WHERE ctbm = ? AND fwyh = ?")
                             : QStringLiteral("UPDATE cy_bfmc SET zt00 = zt00 WHERE ctbm = ? AND th = ?");
    if (tr.execute(lock, {bill.ctbm, bill.th}) == -1) return fail();
    // The count is taken only after the lock; done earlier, two workstations could both read 0 and
    // both go on to insert.
    const auto open =
        tr.selectValue(QStringLiteral("SELECT count(*) FROM cy_ctxf WHERE ctbm = ? AND th = ? AND jzbz = ?"),
                       {bill.ctbm, bill.th, kOpen});
    if (!open) return fail();
    if (open->toInt() > 0) {
        // Nothing was changed, but the rollback releases the lock on the position.
        tr.rollback();
        res.outcome = OpenResult::Taken;
        return res;
    }

    const QString prefix = billPrefix(bill.opened.date, bill.ctbm, bill.skjh);
    const Dialect& d = tr.dialect();
    // Only numbers sharing the 12-character prefix are compared, so serials run separately for
    // each day, venue and terminal.
    const QString maxSql =
        QStringLiteral("SELECT max(cydh) FROM cy_ctxf WHERE %1 = ?")
            .arg(d.substring(QStringLiteral("cydh"), QStringLiteral("1"), QStringLiteral("12")));
    // Names and values are matched by position alone: a column added, removed or moved here needs
    // the same change in `args` below.
    const QStringList cols{"cydh", "jzdh", "ctbm", "skjh", "skyh",  "skyxm", "th",   "mc",   "rq",
                           "sj",   "bcbh", "fwf",  "zdxf", "fwfje", "cbje",  "xfje", "sjje", "zkje",
                           "dzje", "ysje", "ssje", "yhje", "rs",    "yhl",   "jzbz", "fwyh", "fwyxm",
                           "hyh",  "zzje", "tdh",  "gkxm", "zh",    "gsmc",  "jsfs", "bz"};
    const QStringList marks(cols.size(), QStringLiteral("?"));
    const QString insertSql =
        QStringLiteral("INSERT INTO cy_ctxf (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));
    const Decimal zero(0);
    // The first slot is `cydh`, the one the index 0 passed to insertWithNextNumber refers to; the
    // second, `jzdh`, stays null until the update after the insert.
    const Values args{Value(),
                      Value(),
                      bill.ctbm,
                      bill.skjh,
                      bill.skyh,
                      bill.skyxm,
                      bill.th,
                      bill.mc,
                      bill.opened.date,
                      bill.opened.time,
                      bill.bcbh,
                      bill.fwf,
                      bill.zdxf,
                      zero,
                      zero,
                      zero,
                      zero,
                      zero,
                      zero,
                      zero,
                      zero,
                      zero,
                      Decimal(1),
                      bill.yhl,
                      kOpen,
                      bill.fwyh,
                      bill.fwyxm,
                      bill.hyh,
                      zero,
                      bill.tdh,
                      bill.gkxm,
                      bill.zh,
                      QString(),
                      QString(),
                      bill.bz};
    auto next = [&prefix](const Value& greatest) { return nextBillNumber(prefix, greatest); };
    // The number goes into cydh; jzdh takes it right after, in the same transaction.
    const std::optional<Value> made = insertWithNextNumber(tr, maxSql, {prefix}, next, insertSql, args, 0);
    // The fallback text is set only when the database left no reason of its own, and it goes into
    // `sqlerrtext` because `fail` reads the error from there.
    if (!made || made->isNull()) {
        if (!made && tr.sqlerrtext.isEmpty()) tr.sqlerrtext = QStringLiteral("no bill number left for today");
        return fail();
    }
    // Makes the bill a group of one. revokeBill selects by `jzdh`, so a bill left without it would
    // not be reached.
    if (tr.execute(QStringLiteral("UPDATE cy_ctxf SET jzdh = cydh WHERE cydh = ?"), {*made}) == -1)
        return fail();

    const long occupied =
        staffTiles ? tr.execute(QStringLiteral("UPDATE cy_fwyk SET ztbz = 'OC' WHERE ctbm = ? AND fwyh = ?"),
                                {bill.ctbm, bill.th})
                   : tr.execute(QStringLiteral("UPDATE cy_bfmc SET zt00 = 'OC', ddrq = ?, ddsj = ? "
                                               "WHERE ctbm = ? AND th = ?"),
                                {bill.opened.date, bill.opened.time, bill.ctbm, bill.th});
    if (occupied == -1) return fail();
    if (tr.commit() != 0) return fail();
    res.outcome = OpenResult::Opened;
    res.cydh = made->toString();
    return res;
}

// Only a failed statement yields false; an update that matches no row still returns true. With
// `staffTiles` set, `clearArrival` has no effect.
bool freePosition(Transaction& tr, const QString& venue, const QString& th, bool staffTiles,
                  bool clearArrival) {
    if (staffTiles)
        return tr.execute(QStringLiteral("UPDATE cy_fwyk SET ztbz = 'VC' WHERE ctbm = ? AND fwyh = ?"),
                          {venue, th}) != -1;
    if (clearArrival)
        return tr.execute(QStringLiteral("UPDATE cy_bfmc SET zt00 = 'VC', ddrq = '', ddsj = '' "
                                         "WHERE ctbm = ? AND th = ?"),
                          {venue, th}) != -1;
    return tr.execute(QStringLiteral("UPDATE cy_bfmc SET zt00 = 'VC' WHERE ctbm = ? AND th = ?"),
                      {venue, th}) != -1;
}

// Reads without a lock, so the target may change before the transfer; transferBill therefore tests
// its state again in the update itself.
TransferTarget findTransferTarget(Transaction& tr, const QString& venue, const QString& cydh) {
    TransferTarget t;
    const Values r = firstRow(
        tr, QStringLiteral("SELECT cydh, th, mc FROM cy_ctxf WHERE cydh = ? AND ctbm = ? AND jzbz = ?"),
        {cydh, venue, kOpen});
    t.failed = tr.sqlcode == -1;
    if (r.isEmpty()) return t;
    t.cydh = text(r[0]);
    t.th = text(r[1]);
    t.mc = text(r[2]);
    return t;
}

ChangeResult transferBill(Transaction& tr, const QString& venue, const QString& source,
                          const QString& sourceTh, const TransferTarget& target, const QString& skyh,
                          const QString& skyxm, bool staffTiles) {
    if (!target.found() || target.cydh == source) return {ChangeResult::Refused, QString()};
    const Dialect& d = tr.dialect();
    const ColumnType textType{ColumnType::Varchar, 150};
    const QString zero = QStringLiteral("0");

    // What moves: the source's amount due and what was moved into it before.
    const Values src =
        firstRow(tr,
                 QStringLiteral("SELECT %1, %2 FROM cy_ctxf WHERE cydh = ? AND ctbm = ? AND jzbz = ?")
                     .arg(d.isnull(QStringLiteral("ysje"), zero), d.isnull(QStringLiteral("zzje"), zero)),
                 {source, venue, kOpen});
    if (src.isEmpty()) {
        if (tr.sqlcode == -1) return failed(tr);
        return {ChangeResult::Refused, QString()};
    }
    // A source with 80 due that took in 50 earlier moves 130; a target already holding 20 in
    // `zzje` ends at 150.
    const Decimal moved = src[0].toDecimal() + src[1].toDecimal();

    const QString targetNote = u' ' + sourceTh.trimmed() + QStringLiteral("号转帐,帐号:") + source.trimmed();
    // The note is appended first and the joined text cut afterwards, so the oldest text survives
    // and the new note loses its tail. Its placeholder lies inside `%2`, which is why `targetNote`
    // is bound second.
    const QString appendNote = d.substring(d.concat({QStringLiteral("bz"), d.param(textType)}),
                                           QStringLiteral("1"), QString::number(kNoteLength));
    if (tr.execute(QStringLiteral(
                       "UPDATE cy_ctxf SET zzje = %1 + ?, bz = %2 WHERE cydh = ? AND ctbm = ? AND jzbz = ?")
                       .arg(d.isnull(QStringLiteral("zzje"), zero), appendNote),
                   {moved, targetNote, target.cydh, venue, kOpen}) == -1)
        return failed(tr);
    if (tr.sqlnrows == 0) return refused(tr);  // settled or revoked meanwhile

    const QString sourceNote =
        QStringLiteral("转入") + target.th.trimmed() + QStringLiteral("号,帐号:") + target.cydh.trimmed();
    if (tr.execute(QStringLiteral("UPDATE cy_ctxf SET jzdh = ?, jzbz = ?, skyh = ?, skyxm = ?, bz = ? "
                                  "WHERE cydh = ? AND jzbz = ?"),
                   {target.cydh, kMerged, skyh, skyxm, sourceNote, source, kOpen}) == -1)
        return failed(tr);
    // The target has already been credited at this point, so the rollback in `refused` is what
    // keeps the amount from being counted twice.
    if (tr.sqlnrows == 0) return refused(tr);
    // Bills merged into the source earlier follow it, so none is left behind unsettled.
    if (tr.execute(QStringLiteral("UPDATE cy_ctxf SET jzdh = ? WHERE jzdh = ? AND cydh <> ? AND jzbz = ?"),
                   {target.cydh, source, source, kMerged}) == -1)
        return failed(tr);
    if (!freePosition(tr, venue, sourceTh, staffTiles, true)) return failed(tr);
    if (tr.commit() != 0) return failed(tr);
    return {ChangeResult::Done, QString()};
}

ChangeResult revokeBill(Transaction& tr, const QString& venue, const QString& cydh, const QString& th,
                        const Stamp& at, bool staffTiles) {
    // `cydh` is compared with `jzdh`, so merged bills close along with the bill they point to.
    if (tr.execute(QStringLiteral("UPDATE cy_ctxf SET jzrq = ?, jzsj = ?, jzbz = '9' "
                                  "WHERE jzdh = ? AND jzbz IN ('0', '6')"),
                   {at.date, at.time, cydh}) == -1)
        return failed(tr);
    // A second revoke ends here, because the first left the group's bills in state "9".
    if (tr.sqlnrows == 0) return refused(tr);
    // The false keeps a room's arrival date and time, unlike a transfer, which empties them.
    if (!freePosition(tr, venue, th, staffTiles, false)) return failed(tr);
    if (tr.commit() != 0) return failed(tr);
    return {ChangeResult::Done, QString()};
}

bool repairBills(Transaction& tr, const QString& venue) {
    // The OR terms have no parentheses because they form the whole WHERE clause; a further AND
    // condition would bind to the last term only.
    const QString noNumber = QStringLiteral("cydh IS NULL OR cydh = '0' OR cydh = ''");
    // The order matters: numberless headers go first so they cannot mark a room occupied, and
    // merged bills are reopened before the last step so their rooms are picked up in the same run.
    const QList<std::pair<QString, Values>> steps{
        {QStringLiteral("DELETE FROM cy_ctxf WHERE ") + noNumber, {}},
        {QStringLiteral("DELETE FROM cy_cpxf WHERE ") + noNumber, {}},
        {QStringLiteral("UPDATE cy_ctxf SET jzbz = '0' WHERE ctbm = ? AND jzbz = '6' AND jzdh = cydh"),
         {venue}},
        // Only an open bill keeps a room taken: a bill moved away (state "6") has left its room.
        {QStringLiteral("UPDATE cy_bfmc SET zt00 = 'OC' WHERE ctbm = ? AND zt00 = 'VC' AND th IN "
                        "(SELECT th FROM cy_ctxf WHERE ctbm = ? AND jzbz = '0')"),
         {venue, venue}},
    };
    for (const auto& [sql, args] : steps) {
        if (tr.execute(sql, args) != -1 && tr.commit() == 0) continue;
        tr.rollback();
        if (tr.failure().ofDatabase()) return false;
    }
    // True means the repair ran to its end, not that every step succeeded: a step that failed for
    // another reason was rolled back and passed over.
    return true;
}

}  // namespace pelmo::cashier
