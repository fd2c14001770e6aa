#include "attendance/clock/download.h"

#include "attendance/punch/punch_store.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::clockdb {

namespace {

// The period's bounds as date-time texts, both inclusive; empty when a day is no date.
bool bounds(const QString& from, const QString& to, QString& start, QString& end) {
    const QDate a = datetext::toDate(from);
    const QDate b = datetext::toDate(to);
    if (!a.isValid() || !b.isValid()) return false;
    start = a.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    end = b.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    return true;
}

// A date-time of the clock database ("yyyy-mm-dd hh:mm:ss", fractions after it) as punch date and time.
bool splitMoment(const Value& v, QString& skrq, QString& sksj) {
    const QString t = v.toString().trimmed();
    if (t.size() < 19) return false;
    skrq = t.left(4) + t.mid(5, 2) + t.mid(8, 2);
    sksj = t.mid(11, 8);
    return datetext::isDate(skrq) && sksj.size() == 8 && datetext::isTime(sksj);
}

// The number of a value read from a clock database; 0 when it is none.
long long numberOf(const Value& v) {
    if (v.isNullOrEmpty()) return 0;
    if (v.isText()) {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return v.toInt();
}

// Fetches every row of the query before anything is written.
bool readAll(Transaction& clock, const QString& sql, const Values& args, QList<Values>& rows,
             QString& error) {
    auto cursor = clock.declare(sql, args);
    if (!cursor || clock.sqlcode != 0) {
        error = clock.sqlerrtext;
        return false;
    }
    Values row;
    long rc = 0;
    while ((rc = cursor->fetch(row)) == 0) rows << row;
    cursor->close();
    if (rc < 0) {
        error = clock.sqlerrtext;
        return false;
    }
    return true;
}

// The source rows of the run's period; false (with the reason in `r`) when the query failed. A day that
// is no date reads nothing.
bool readPeriod(const DownloadRun& run, const QString& sql, QList<Values>& rows, DownloadResult& r) {
    QString start, end;
    if (bounds(run.from, run.to, start, end) && !readAll(run.clock, sql, {start, end}, rows, r.error))
        return false;
    r.read = true;
    return true;
}

void count(DownloadResult& r, punch::Outcome o) {
    switch (o) {
        case punch::Outcome::Written:
            ++r.written;
            break;
        case punch::Outcome::Duplicate:
            ++r.present;
            break;
        case punch::Outcome::NoStaff:
            ++r.unknown;
            break;
        case punch::Outcome::Failed:
            ++r.failed;
            break;
    }
}

/// The punches of a download, stored as one change.
struct Writer {
    const DownloadRun& run;
    punch::Batch batch{run.sqlca, run.tables};
    QList<qsizetype> rows;  // the download's row of each punch added
    QString hzrq = datetext::today();
    QString hzsj = datetext::nowTime();

    void add(qsizetype row, const ClockPunch& p, ShiftRule rule) {
        punch::Punch w;
        w.rylsh = p.rylsh;
        w.skrq = p.skrq;
        w.sksj = p.sksj;
        w.hzrq = hzrq;
        w.hzsj = hzsj;
        w.czy = run.czy;
        switch (rule) {
            case ShiftRule::ScheduleElseStaff:
                w.shift = batch.shiftOfDay(p.rylsh, p.skrq);
                break;
            case ShiftRule::ScheduleOnly: {
                punch::Shift shift = batch.scheduledShift(p.rylsh, p.skrq).value_or(punch::Shift{});
                const punch::StaffRecord* staff = batch.staff(p.rylsh);
                shift.dkcs = staff ? staff->dkcs : Value();
                w.shift = shift;
                break;
            }
            case ShiftRule::Staff:
                break;  // the staff master's shift and swipes per day, as the punch is written
        }
        batch.add(w);
        rows << row;
    }

    /// Writes the punches and counts their outcomes into `r`.
    void write(DownloadResult& r) {
        if (!batch.write()) {
            r.storeError = batch.error();
            r.failure = batch.failure();
        }
        for (qsizetype i = 0; i < batch.size(); ++i) count(r, batch.outcome(i));
    }

    void progress(qsizetype i, qsizetype n) const {
        if (run.progress) run.progress(QStringLiteral("%1/%2").arg(i).arg(n));
    }
};

}  // namespace

DownloadResult downloadFirstKind(const DownloadRun& run) {
    DownloadResult r;
    Writer writer{run};
    QList<Values> source;
    if (!readPeriod(
            run,
            QStringLiteral("SELECT USERID,CHECKTIME,CHECKTYPE,VERIFYCODE,SENSORID,Memoinfo,WorkCode,sn "
                           "FROM CHECKINOUT WHERE CHECKTIME>=? AND CHECKTIME<=? "),
            source, r))
        return r;
    for (const Values& row : source) {
        ClockPunch p;
        const long long user = numberOf(row.value(0));
        if (user < 1 || !splitMoment(row.value(1), p.skrq, p.sksj)) continue;
        p.userid = Value(user);
        r.rows << p;
    }
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        ClockPunch& p = r.rows[i];
        writer.progress(i + 1, r.rows.size());
        p.rylsh = writer.batch.serialOfClockUser(p.userid.toInt(), run.rules.userColumns);
        if (writer.batch.readFailed()) break;  // a failed look-up is no unknown user: the run fails
        if (p.rylsh.isEmpty()) {
            ++r.unknown;
            continue;
        }
        writer.add(i, p, run.rules.firstKindShift);
    }
    writer.write(r);
    return r;
}

DownloadResult downloadSecondKind(const DownloadRun& run) {
    const DownloadRules& rules = run.rules;
    DownloadResult r;
    Writer writer{run};
    QList<Values> source;
    // Columns: emp_id, sign_time, clock_id, then id and card_id where the rules need them.
    const bool more = rules.marksTaken || rules.byCard;
    QString sql = more ? QStringLiteral(
                             "SELECT emp_id, sign_time, clock_id, id, card_id FROM TimeRecords "
                             "WHERE sign_time >= ? AND sign_time <= ?")
                       : QStringLiteral(
                             "SELECT emp_id,sign_time,clock_id FROM TimeRecords "
                             "WHERE sign_time>=? AND sign_time<=? ");
    if (rules.marksTaken) sql += QStringLiteral(" AND (reader_no IS NULL OR reader_no <> 6)");
    if (!readPeriod(run, sql, source, r)) return r;
    for (const Values& row : source) {
        ClockPunch p;
        const long long emp = numberOf(row.value(0));
        if (emp > 0) {
            p.rylsh = QString::number(emp).rightJustified(6, u'0');
        } else if (rules.byCard && !row.value(4).isNullOrEmpty()) {
            // Only a card number that one staff member carries names somebody.
            p.rylsh = writer.batch.serialOfCard(row.value(4).toString(), false);
            if (writer.batch.readFailed()) break;
        }
        if (p.rylsh.isEmpty() || !splitMoment(row.value(1), p.skrq, p.sksj)) {
            ++r.unknown;  // names nobody (left waiting where rows are taken)
            continue;
        }
        p.userid = emp > 0 ? Value(emp) : Value(p.rylsh.toLongLong());
        if (more) p.sn = QString::number(numberOf(row.value(3)));
        r.rows << p;
    }
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        const ClockPunch& p = r.rows[i];
        writer.progress(i + 1, r.rows.size());
        const punch::StaffRecord* staff = writer.batch.staff(p.rylsh);
        if (writer.batch.readFailed()) break;
        if (!staff) {
            ++r.unknown;
            continue;
        }
        if (rules.entitledOnly) {
            const QString lgbz = staff->lgbz.toString();
            const bool inService = lgbz == u"1";
            const bool notYetLeft = !staff->lgbz.isNull() && !staff->lgsj.isNull() &&
                                    lgbz > QStringLiteral("1") && p.skrq <= staff->lgsj.toString();
            if (staff->ygkh.isNullOrEmpty() || !(inService || notYetLeft)) {
                ++r.notEntitled;
                continue;
            }
        }
        writer.add(i, p, rules.secondKindShift);
    }
    writer.write(r);
    if (!rules.marksTaken) return r;
    // A row whose punch is stored (now or before) is taken; the others stay waiting.
    QList<Values> taken;
    for (qsizetype k = 0; k < writer.batch.size(); ++k) {
        const punch::Outcome o = writer.batch.outcome(k);
        if (o == punch::Outcome::Written || o == punch::Outcome::Duplicate)
            taken << Values{6, Value(r.rows[writer.rows[k]].sn.toLongLong())};
    }
    if (!taken.isEmpty() && run.clock.updateRows(QStringLiteral("TimeRecords"), {QStringLiteral("reader_no")},
                                                 {QStringLiteral("id")}, taken) == 0)
        run.clock.commit();
    else
        run.clock.rollback();
    return r;
}

QString completionText(const DownloadResult& r, const DownloadRules& rules) {
    if (!r.read) return QStringLiteral("未能读取考勤机数据，下载失败!!!");
    // A failure of the database as a whole is told in plain words after this (the driver's in details).
    if (!r.storeError.isEmpty() && r.failure.ofDatabase())
        return QStringLiteral("考勤数据保存失败，本次下载的记录都没有保存!!!");
    if (!r.storeError.isEmpty())
        return QStringLiteral("考勤数据保存失败(%1)，本次下载的记录都没有保存!!!").arg(r.storeError);
    QString text =
        QStringLiteral("考勤数据已经下载完毕: 新增 %1 条, 已有 %2 条").arg(r.written).arg(r.present);
    if (r.unknown > 0 || rules.countsUnknown) text += QStringLiteral(", 未对应员工 %1 条").arg(r.unknown);
    if (r.notEntitled > 0) text += QStringLiteral(", 无卡或已离职 %1 条").arg(r.notEntitled);
    if (r.failed > 0) text += QStringLiteral(", 保存失败 %1 条").arg(r.failed);
    return text + QStringLiteral("!!!");
}

}  // namespace pelmo::clockdb
