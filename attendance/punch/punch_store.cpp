/*
 * Stores punches as table rows that carry a copy of staff columns and a shift. write() handles one
 * punch in one change: it has the table made, takes its lock, looks for the same second, inserts
 * and commits. Batch does this for many: it reads staff, shifts and schedules into maps when first
 * needed, gathers punches through add() and inserts them table by table. Both ways share the
 * validity check and the lock name, so they exclude each other on a table. A failed look-up or a
 * refused statement ends a batch with none of its punches kept.
 */
#include "attendance/punch/punch_store.h"

#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

#include <QMap>
#include <QSet>

namespace pelmo::punch {

namespace {

// The lock of a punch table, held by every writer of punches until its change ends.
QString lockOf(const QString& table) { return QStringLiteral("punches|") + table; }

// The time must already be in stored form: "083015" is a time to timeText(), but comes back as
// "08:30:15", differs from the input and is refused here.
bool validPunch(const Punch& p, const QString& table) {
    return !table.isEmpty() && p.skrq.size() == 8 && datetext::isDate(p.skrq) && timeText(p.sksj) == p.sksj;
}

/// The punches at the second; -1 when the count could not be read.
long long countPunches(Transaction& tr, const QString& table, const Punch& p) {
    // Serial, date and second together identify a punch, the same three parts that keyOf() joins
    // for a batch.
    const auto n = tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND skrq = ? AND sksj = ?").arg(table),
        {p.rylsh, p.skrq, p.sksj});
    return n ? n->toInt() : -1;
}

/// A punch the database refused, with the transaction's failure; rolled back.
Result failed(Transaction& tr, Result r) {
    // Error and failure are copied before the rollback, which works on the same transaction, so
    // they describe the refused statement.
    r.outcome = Outcome::Failed;
    r.error = tr.sqlerrtext;
    r.failure = tr.failure();
    tr.rollback();
    return r;
}

}  // namespace

const QStringList& clockUserColumns() {
    static const QStringList columns{"kqyhh", "ljcs", "xccs", "jccs", "ljje", "xfje", "ksye"};
    return columns;
}

std::optional<QString> timeText(const QString& typed) {
    const QString t = typed.trimmed();
    QString text = t;
    // "083015" becomes "08:30:15". "8:30:15" has seven characters, passes through unchanged and
    // fails the length test below.
    if (t.size() == 6 && !t.contains(u':')) text = t.left(2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
    if (text.size() != 8 || !datetext::isTime(text)) return std::nullopt;
    return text;
}

// For "20240315" the cell is column rq15 of the row with kqyf "202403". A blank cell, a code
// without a shift or a shift without a number falls through to the staff row's default; a failed
// read returns at once, so that an error is not taken for an empty schedule.
Shift shiftOfDay(Transaction& tr, const QString& rylsh, const QString& yyyymmdd) {
    Shift s;
    const QString schedule = yearly::table(QStringLiteral("kq_pb"), yyyymmdd);
    const QString day = yyyymmdd.mid(6, 2);
    const auto failed = [&tr, &s] {
        s.failed = tr.sqlcode == -1;
        return s.failed;
    };
    // The day becomes part of a column name, which cannot be bound as a parameter, so only two
    // digits are let through.
    const bool days = !schedule.isEmpty() && day.size() == 2 && day.at(0).isDigit() && day.at(1).isDigit();
    if (days && tr.tableExists(schedule)) {
        const auto code = tr.selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqyf = ?")
                                             .arg(Transaction::ident(QStringLiteral("rq") + day), schedule),
                                         {rylsh, yyyymmdd.left(6)});
        if (failed()) return s;
        if (code && !code->isNullOrEmpty()) {
            Values shift;
            const long found = tr.selectInto(QStringLiteral("SELECT bcbh, dkcs FROM kq_bcsj WHERE bcdm = ?"),
                                             {*code}, shift);
            if (failed()) return s;
            if (found == 0 && !shift.value(0).isNullOrEmpty()) {
                s.bcbh = shift.value(0).toString();
                s.dkcs = shift.value(1).isNull() ? Value(0) : shift.value(1);
                return s;
            }
        }
    } else if (days && failed()) {
        // tableExists() also says no when its own query failed; only a table that is really absent
        // may lead on to the default shift.
        return s;
    }
    Values staff;
    const long found =
        tr.selectInto(QStringLiteral("SELECT bcbh, dkcs FROM rs_ygzl WHERE rylsh = ?"), {rylsh}, staff);
    if (failed()) return s;
    if (found == 0) {
        s.bcbh = staff.value(0).toString();
        s.dkcs = staff.value(1).isNull() ? Value(0) : staff.value(1);
    }
    return s;
}

Result write(Transaction& tr, const Punch& p) {
    Result r;
    r.table = yearly::table(QStringLiteral("kq_jl"), p.skrq);
    if (!validPunch(p, r.table)) {
        r.error = QStringLiteral("打卡时间无效: %1 %2").arg(p.skrq, p.sksj);
        return r;
    }
    // A punch of a year whose table nobody has opened yet is kept, not lost.
    if (!yearly::ensure(tr, QStringLiteral("kq_jl"), yearly::yearOf(p.skrq), &r.error)) {
        r.failure = tr.failure();
        return r;
    }

    // The table's lock, as a batch takes it: a punch file stored meanwhile is seen whole or not at all.
    if (tr.lockKey(lockOf(r.table)) != 0) return failed(tr, r);
    const long long there = countPunches(tr, r.table, p);
    if (there < 0) return failed(tr, r);
    // Nothing has been written yet; the rollback ends the change and with it the hold on the
    // table's lock.
    if (there > 0) {
        tr.rollback();
        r.outcome = Outcome::Duplicate;
        return r;
    }

    const Dialect& d = tr.dialect();
    const QString text = d.param(ColumnType{ColumnType::Varchar, 10});
    // With a shift given, its two values are parameters; without one, the SELECT takes bcbh and
    // dkcs from the staff row itself.
    const QString shiftColumns =
        p.shift ? QStringLiteral("%1, %2").arg(text, d.param(ColumnType{ColumnType::Decimal, 0, 6, 0}))
                : QStringLiteral("bcbh, dkcs");
    // The values follow the order of the marks in the statement: the two of the shift only when it
    // is given, then nine for skrq to czy, and the serial last for the WHERE. hzrq and hzsj are
    // bound twice because they also fill czrq and czsj.
    Values args;
    if (p.shift) args << p.shift->bcbh << (p.shift->dkcs.isNull() ? Value(0) : p.shift->dkcs);
    args << p.skrq << p.sksj << p.skjh << QString() << p.hzrq << p.hzsj << p.hzrq << p.hzsj << p.czy
         << p.rylsh;
    QStringList marks;
    for (int i = 0; i < 9; ++i) marks << text;
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygkh, ygxm, xzzw, kqfs, zlxx, zrxx, bz, "
            "bcbh, dkcs, skrq, sksj, skjh, hzkh, hzrq, hzsj, czrq, czsj, czy) "
            "SELECT rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, bz, %2, %3 "
            "FROM rs_ygzl WHERE rylsh = ?")
            .arg(r.table, shiftColumns, marks.join(QStringLiteral(", ")));
    if (tr.execute(sql, args) < 0) {
        // failed() has rolled back by now, so the recount sees what others committed. It is
        // skipped when the database as a whole failed. On Duplicate the error text of the refused
        // insert stays in the result, so callers should go by the outcome.
        r = failed(tr, r);
        // Another workstation wrote the same punch between the count and the insert.
        if (!r.failure.ofDatabase() && countPunches(tr, r.table, p) > 0) r.outcome = Outcome::Duplicate;
        return r;
    }
    // An INSERT from a SELECT that finds no staff row succeeds with zero rows, so a missing serial
    // shows only in the count.
    if (tr.sqlnrows == 0) {
        tr.rollback();
        r.outcome = Outcome::NoStaff;
        return r;
    }
    if (tr.commit() != 0) return failed(tr, r);
    r.outcome = Outcome::Written;
    return r;
}

// --- many punches at once ---------------------------------------------------------------------------

namespace {

// The order is binding: Batch::write() builds each row by position, 13 staff values, 2 of the
// shift and 9 of the punch. The staff column kqbz lands in kqfs.
const QStringList kPunchColumns{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "ygkh", "ygxm",
                                "xzzw",  "kqfs", "zlxx", "zrxx", "bz",   "bcbh", "dkcs", "skrq",
                                "sksj",  "skjh", "hzkh", "hzrq", "hzsj", "czrq", "czsj", "czy"};

QString keyOf(const QString& rylsh, const QString& skrq, const QString& sksj) {
    return rylsh + u'|' + skrq + u'|' + sksj;
}

// A punch of a card that names nobody, stored without a serial.
QString cardKeyOf(const QString& card, const QString& skrq, const QString& sksj) {
    // The prefix keeps card 17 and serial 17 at the same second from being taken for one punch.
    return QStringLiteral("card|") + keyOf(card, skrq, sksj);
}

}  // namespace

// Must be called right after a read, before another statement replaces the status. m_readFailed is
// never cleared, so one failed look-up bars the batch from writing for good.
bool Batch::readOk() {
    if (m_tr.sqlcode != -1) return true;
    if (!m_readFailed) {
        m_readFailed = true;
        m_readError = m_tr.sqlerrtext;
        m_failure = m_tr.failure();
    }
    return false;
}

void Batch::readStaff() {
    if (m_staffRead) return;
    // Set before the query, so a failed read is not repeated at every look-up.
    m_staffRead = true;
    const QStringList& users = clockUserColumns();
    const QList<Values> staff = m_tr.selectAll(
        QStringLiteral("SELECT rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, "
                       "bz, bcbh, dkcs, lgbz, lgsj, %1 FROM rs_ygzl")
            .arg(users.join(QStringLiteral(", "))));
    if (!readOk()) return;
    for (const Values& r : staff) {
        StaffRecord s;
        // Positions follow the SELECT: 0 to 12 are copied into punches, 13 to 16 are bcbh, dkcs,
        // lgbz and lgsj, and the clock user columns start at 17.
        s.copied = r.mid(0, 13);
        s.bcbh = r[13];
        s.dkcs = r[14];
        s.ygkh = r[6];
        s.lgbz = r[15];
        s.lgsj = r[16];
        m_staff.insert(r[0].toString(), s);
        if (!s.ygkh.isNull()) m_byCard[s.ygkh.toString()] << r[0].toString();
        for (qsizetype c = 0; c < users.size(); ++c) {
            const Value& number = r[17 + c];
            // Null, zero and negative numbers link nobody. The rest are normalized before they
            // serve as keys, as serialOfClockUser() does with the number it looks for.
            if (!number.isNull() && number.toDecimal() > Decimal(0))
                m_byClockUser[users[c]][number.toDecimal().normalized().toString()] << r[0].toString();
        }
    }
    const QList<Values> shifts = m_tr.selectAll(QStringLiteral("SELECT bcdm, bcbh, dkcs FROM kq_bcsj"));
    if (!readOk()) return;
    for (const Values& r : shifts)
        if (!r[0].isNull()) m_shiftsByCode[r[0].toString()] << r.mid(1);
}

const StaffRecord* Batch::staff(const QString& rylsh) {
    readStaff();
    const auto it = m_staff.constFind(rylsh);
    // The pointer leads into m_staff, which is filled once and not reloaded.
    return it == m_staff.cend() ? nullptr : &*it;
}

QString Batch::serialOfCard(const QString& ygkh, bool inService) {
    readStaff();
    QString found;
    for (const QString& rylsh : m_byCard.value(ygkh)) {
        // Staff not in service are passed over before the count: a card carried by one leaver and
        // one active member names the active one when inService is set, and nobody otherwise.
        if (inService && m_staff[rylsh].lgbz.toString() != u"1") continue;
        if (!found.isEmpty()) return QString();  // a card that several carry names nobody
        found = rylsh;
    }
    return found;
}

QString Batch::serialOfClockUser(long long user, const QStringList& columns) {
    readStaff();
    const QString number = Decimal(user).normalized().toString();
    for (const QString& column : columns) {
        const QStringList serials = m_byClockUser.value(column).value(number);
        // No match and several matches are treated alike: the next column is tried.
        if (serials.size() == 1) return serials.first();
    }
    return QString();
}

std::optional<Shift> Batch::scheduledShift(const QString& rylsh, const QString& yyyymmdd) {
    // Needed here for m_shiftsByCode, which is loaded along with the staff.
    readStaff();
    const QString month = yyyymmdd.left(6);
    const QString day = yyyymmdd.mid(6, 2);
    const QString schedule = yearly::table(m_tables, QStringLiteral("kq_pb"), yyyymmdd);
    if (schedule.isEmpty() || day.size() != 2 || !day.at(0).isDigit() || !day.at(1).isDigit())
        return std::nullopt;
    auto rows = m_schedules.constFind(month);
    if (rows == m_schedules.cend()) {
        // On the fixed tables a staff member's month the fixed schedule has no row of is the one of the
        // year's schedule, which the schedule window writes.
        QStringList tables{schedule};
        if (m_tables == TableSet::Fixed) tables << yearly::table(QStringLiteral("kq_pb"), yyyymmdd);
        // Tables are read in order of precedence. Rows of one table gather in `own` and are merged
        // afterwards, so a staff member found in an earlier table keeps that table's whole month,
        // blank days included.
        QHash<QString, Values> read;
        for (const QString& table : std::as_const(tables)) {
            if (m_tr.tableExists(table)) {
                QStringList cells;
                for (int d = 1; d <= 31; ++d) cells << QStringLiteral("rq%1").arg(d, 2, 10, QLatin1Char('0'));
                const QList<Values> cellRows =
                    m_tr.selectAll(QStringLiteral("SELECT rylsh, %1 FROM %2 WHERE kqyf = ?")
                                       .arg(cells.join(QStringLiteral(", ")), table),
                                   {month});
                // Leaves before the month is cached, so an incomplete schedule is never kept as
                // the month's. A table that does not exist adds no rows, and the month is still
                // cached.
                if (!readOk()) return std::nullopt;
                QHash<QString, Values> own;
                for (const Values& r : cellRows)
                    if (!read.contains(r[0].toString())) own.insert(r[0].toString(), r.mid(1));
                read.insert(own);
            } else if (!readOk()) {
                return std::nullopt;
            }
        }
        rows = m_schedules.insert(month, read);
    }
    // The serial was cut off the row, so the cells count from 0: day "05" is index 4, column rq05.
    const Value code = rows->value(rylsh).value(day.toInt() - 1);
    if (code.isNullOrEmpty()) return std::nullopt;
    // The schedule names a shift by its code; a code that several shifts bear names none.
    const QList<Values> shifts = m_shiftsByCode.value(code.toString());
    if (shifts.size() != 1 || shifts.first().value(0).isNullOrEmpty()) return std::nullopt;
    Shift s;
    s.bcbh = shifts.first().value(0).toString();
    s.dkcs = shifts.first().value(1);
    return s;
}

Shift Batch::shiftOfDay(const QString& rylsh, const QString& yyyymmdd) {
    if (std::optional<Shift> scheduled = scheduledShift(rylsh, yyyymmdd)) return *scheduled;
    Shift s;
    // Without this stop a failed schedule read would look like a day without a schedule and yield
    // the default shift. The shift's own `failed` stays false here; callers ask readFailed().
    if (m_readFailed) return s;
    if (const StaffRecord* st = staff(rylsh)) {
        s.bcbh = st->bcbh.toString();
        s.dkcs = st->dkcs;
    }
    return s;
}

bool Batch::fail(const QString& why) {
    m_error = why;
    // The failure is taken before the rollback; after a failed look-up the one kept by readOk()
    // stands.
    if (!m_readFailed) m_failure = m_tr.failure();
    if (m_tr.inTransaction()) m_tr.rollback();
    // Only Written is taken back. Duplicate and NoStaff remain, since they hold whether or not the
    // run succeeds.
    for (Outcome& o : m_outcomes)
        if (o == Outcome::Written) o = Outcome::Failed;
    return false;
}

bool Batch::write(Commit commit) {
    readStaff();
    // Failed is the starting value, so a punch with an invalid date or time keeps it even when the
    // run succeeds and returns true.
    m_outcomes = QList<Outcome>(m_punches.size(), Outcome::Failed);
    m_error.clear();
    m_refusedPunch = -1;
    m_refusedColumn.clear();
    // Nothing is written on what could not be looked up.
    if (m_readFailed) return fail(m_readError);
    // The tables of the punches' years, each made first when it is missing (a change of its own).
    QMap<QString, std::pair<QString, QString>> tables;  // table -> first and last day
    // An empty entry marks an invalid punch, which the row loop below skips.
    QList<QString> tableOf(m_punches.size());
    for (qsizetype i = 0; i < m_punches.size(); ++i) {
        const Punch& p = m_punches[i];
        const QString table = yearly::table(m_tables, QStringLiteral("kq_jl"), p.skrq);
        if (!validPunch(p, table)) continue;
        tableOf[i] = table;
        auto it = tables.find(table);
        if (it == tables.end()) it = tables.insert(table, {p.skrq, p.skrq});
        // Dates written "yyyymmdd" sort as text in calendar order, so min and max give the span to
        // search for stored punches.
        it->first = std::min(it->first, p.skrq);
        it->second = std::max(it->second, p.skrq);
    }
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        QString why;
        if (!yearly::ensure(m_tr, m_tables, QStringLiteral("kq_jl"), yearly::yearOf(it->first), &why))
            return fail(why);
    }
    // Under the tables' locks, in one order for every writer: what is stored already, then the rest.
    QSet<QString> stored;
    // QMap runs through its keys in sorted order. Two batches that need the same tables thus ask
    // for the locks in the same sequence and cannot each hold one the other waits for.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (m_tr.lockKey(lockOf(it.key())) != 0) return fail(m_tr.sqlerrtext);
        for (const Values& r : m_tr.selectAll(
                 QStringLiteral("SELECT rylsh, skrq, sksj, ygkh FROM %1 WHERE skrq >= ? AND skrq <= ?")
                     .arg(it.key()),
                 {it->first, it->second}))
            stored.insert(r[0].isNullOrEmpty() ? cardKeyOf(r[3].toString(), r[1].toString(), r[2].toString())
                                               : keyOf(r[0].toString(), r[1].toString(), r[2].toString()));
        // Checked after the loop because a failed query could pass for a table without punches,
        // and duplicates would then go in.
        if (m_tr.sqlcode == -1) return fail(m_tr.sqlerrtext);
    }
    QMap<QString, QList<Values>> rows;
    QMap<QString, QList<qsizetype>> punchOfRow;  // table -> the punch of each of its rows
    for (qsizetype i = 0; i < m_punches.size(); ++i) {
        const Punch& p = m_punches[i];
        if (tableOf[i].isEmpty()) continue;
        const bool nobody = p.rylsh.isEmpty() && p.card;
        const QString key = nobody ? cardKeyOf(*p.card, p.skrq, p.sksj) : keyOf(p.rylsh, p.skrq, p.sksj);
        if (stored.contains(key)) {
            m_outcomes[i] = Outcome::Duplicate;
            continue;
        }
        // For a card that names nobody there is no staff row to rely on; `st` is used below only
        // where `nobody` is false.
        const auto st = m_staff.constFind(p.rylsh);
        if (!nobody && st == m_staff.cend()) {
            m_outcomes[i] = Outcome::NoStaff;
            continue;
        }
        // From here on, a later punch of this batch with the same key counts as a duplicate too.
        stored.insert(key);
        // The staff record's columns, or none but the card for a card that names nobody.
        Values row = nobody ? Values(13, Value(QString())) : st->copied;
        // The serial is null while the other staff columns are empty text; a later run recognizes
        // such a row by its missing serial and compares it by card.
        if (nobody) row[0] = Value();
        // Index 6 is ygkh: a card given with the punch replaces the one copied from the staff
        // record.
        if (p.card) row[6] = *p.card;
        if (p.shift)
            row << p.shift->bcbh << p.shift->dkcs;
        else if (nobody)
            row << QString() << Value();  // no shift, no count
        else
            row << st->bcbh << st->dkcs;
        row << p.skrq << p.sksj << p.skjh << p.hzkh << p.hzrq << p.hzsj << p.hzrq << p.hzsj << p.czy;
        rows[tableOf[i]] << row;
        // Kept in step with `rows`, since skipped punches shift the numbering: if punch 0 is a
        // duplicate and punch 1 is the table's first row, a refusal of row 0 means punch 1.
        punchOfRow[tableOf[i]] << i;
        m_outcomes[i] = Outcome::Written;
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (m_tr.insertRows(it.key(), kPunchColumns, it.value()) == 0) continue;
        // Read before fail(), because `refused` refers to the transaction's own failure and the
        // rollback comes there.
        const DbFailure& refused = m_tr.failure();
        const QList<qsizetype>& punches = punchOfRow[it.key()];
        if (refused.row >= 0 && refused.row < punches.size()) {
            m_refusedPunch = punches[refused.row];
            m_refusedColumn = refused.column;
        }
        return fail(m_tr.sqlerrtext);
    }
    // The change and the table locks stay open for the caller; Written holds only once the caller
    // has committed.
    if (commit == Commit::ByCaller) return true;
    if (m_tr.commit() != 0) return fail(m_tr.sqlerrtext);
    return true;
}

}  // namespace pelmo::punch
