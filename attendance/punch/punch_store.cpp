#include "attendance/punch/punch_store.h"

#include "base/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::punch {

namespace {

long long countPunches(Transaction& tr, const QString& table, const Punch& p) {
    const auto n = tr.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND skrq = ? AND sksj = ?").arg(table),
        {p.rylsh, p.skrq, p.sksj});
    return n ? n->toInt() : 0;
}

}  // namespace

std::optional<QString> timeText(const QString& typed) {
    const QString t = typed.trimmed();
    QString text = t;
    if (t.size() == 6 && !t.contains(u':')) text = t.left(2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
    if (text.size() != 8 || !datetext::isTime(text)) return std::nullopt;
    return text;
}

Shift shiftOfDay(Transaction& tr, const QString& rylsh, const QString& yyyymmdd) {
    Shift s;
    const QString schedule = yearly::table(QStringLiteral("kq_pb"), yyyymmdd);
    const QString day = yyyymmdd.mid(6, 2);
    if (!schedule.isEmpty() && day.size() == 2 && day.at(0).isDigit() && day.at(1).isDigit() &&
        tr.tableExists(schedule)) {
        const auto code = tr.selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqyf = ?")
                                             .arg(Transaction::ident(QStringLiteral("rq") + day), schedule),
                                         {rylsh, yyyymmdd.left(6)});
        if (code && !code->isNullOrEmpty()) {
            Values shift;
            if (tr.selectInto(QStringLiteral("SELECT bcbh, dkcs FROM kq_bcsj WHERE bcdm = ?"), {*code},
                              shift) == 0 &&
                !shift.value(0).isNullOrEmpty()) {
                s.bcbh = shift.value(0).toString();
                s.dkcs = shift.value(1).isNull() ? Value(0) : shift.value(1);
                return s;
            }
        }
    }
    Values staff;
    if (tr.selectInto(QStringLiteral("SELECT bcbh, dkcs FROM rs_ygzl WHERE rylsh = ?"), {rylsh}, staff) ==
        0) {
        s.bcbh = staff.value(0).toString();
        s.dkcs = staff.value(1).isNull() ? Value(0) : staff.value(1);
    }
    return s;
}

Result write(Transaction& tr, const Punch& p) {
    Result r;
    r.table = yearly::table(QStringLiteral("kq_jl"), p.skrq);
    if (r.table.isEmpty() || p.skrq.size() != 8 || !datetext::isDate(p.skrq) || timeText(p.sksj) != p.sksj) {
        r.error = QStringLiteral("打卡时间无效: %1 %2").arg(p.skrq, p.sksj);
        return r;
    }
    // A punch of a year whose table nobody has opened yet is kept, not lost.
    if (!yearly::ensure(tr, QStringLiteral("kq_jl"), yearly::yearOf(p.skrq), &r.error)) return r;

    if (countPunches(tr, r.table, p) > 0) {
        r.outcome = Outcome::Duplicate;
        return r;
    }

    const Dialect& d = tr.dialect();
    const QString text = d.param(ColumnType{ColumnType::Varchar, 10});
    const QString shiftColumns =
        p.shift ? QStringLiteral("%1, %2").arg(text, d.param(ColumnType{ColumnType::Decimal, 0, 6, 0}))
                : QStringLiteral("bcbh, dkcs");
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
        r.error = tr.sqlerrtext;
        tr.rollback();
        // Another workstation wrote the same punch between the count and the insert.
        if (countPunches(tr, r.table, p) > 0) r.outcome = Outcome::Duplicate;
        return r;
    }
    if (tr.sqlnrows == 0) {
        tr.rollback();
        r.outcome = Outcome::NoStaff;
        return r;
    }
    if (tr.commit() != 0) {
        r.error = tr.sqlerrtext;
        tr.rollback();
        return r;
    }
    r.outcome = Outcome::Written;
    return r;
}

}  // namespace pelmo::punch
