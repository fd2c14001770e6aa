#include "attendance/daily/rules/daily_store.h"

#include "attendance/daily/rules/words.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <deque>
#include <numeric>
#include <optional>
#include <vector>

namespace pelmo::kqdaily {

namespace {

// A mistyped start year reads no further back than this from the end.
constexpr int kMaxYears = 50;

int yearOf(const QString& day) {
    const QString y = day.left(4);
    if (y.size() != 4) return 0;
    for (QChar c : y)
        if (c < u'0' || c > u'9') return 0;
    return y.toInt();
}

QString key(const QString& rylsh, const QString& kqrq) { return rylsh + u'|' + kqrq; }

ColumnType typeOf(const QString& column) {
    static const QSet<QString> counts{"skcs", "cd", "zt", "jb", "kg", "qj", "gs", "xx", "tg", "cc"};
    static const QSet<QString> hours{"cqsj", "cdsj", "ztsj", "jbsj", "kgsj",
                                     "qjsj", "gssj", "xxsj", "tgsj", "ccsj"};
    if (counts.contains(column)) return parseColumnType(QStringLiteral("decimal(6,0)"));
    if (hours.contains(column)) return parseColumnType(QStringLiteral("decimal(6,1)"));
    if (column == u"ygxm" || column == u"czy" || column.startsWith(u"kqjg") || column.endsWith(u"lx"))
        return parseColumnType(QStringLiteral("varchar(20)"));
    if (column == u"bz") return parseColumnType(QStringLiteral("varchar(60)"));
    if (column.size() <= 4 &&
        (column.startsWith(u"hh") || column.startsWith(u"mm") || column.startsWith(u"ss")))
        return parseColumnType(QStringLiteral("varchar(2)"));
    return parseColumnType(QStringLiteral("varchar(10)"));
}

/// A value as its column stores it: a decimal rounded to the column's places.
Value stored(const Value& v, const ColumnType& type) {
    if (v.isNull() || type.kind != ColumnType::Decimal) return v;
    return v.toDecimal().rounded(type.scale);
}

/// A row to write back: its values in the order of the writer's columns, and the values it was read with
/// in the order of the compared columns.
struct RowChange {
    Values now;
    Values then;
};

/// Daily rows of a table written in bulk, inside the caller's save. The columns hold the key, staff
/// serial and day. An update finds its row by the key and by the values the compared columns were read
/// with, so a row another workstation changed meanwhile is not overwritten.
class RowWriter {
public:
    RowWriter(Transaction& tr, QStringList columns, QStringList compared = {})
        : m_tr(tr), m_columns(std::move(columns)), m_compared(std::move(compared)) {
        m_serial = m_columns.indexOf(QStringLiteral("rylsh"));
        m_day = m_columns.indexOf(QStringLiteral("kqrq"));
        for (int c = 0; c < m_columns.size(); ++c)
            if (c != m_serial && c != m_day) m_set << m_columns[c];
    }

    /// Inserts the rows, their values in the order of the columns; false with the transaction's status.
    bool insert(const QString& table, const QList<Values>& rows) {
        return m_tr.insertRows(table, m_columns, rows) != -1;
    }

    /// Updates the rows found by their key and compared values with their other values; false when a row
    /// is not there as it was read (changed() tells) or the database refuses.
    bool update(const QString& table, const QList<RowChange>& rows) {
        QList<Values> binds;
        binds.reserve(rows.size());
        for (const RowChange& r : rows) {
            Values row;
            row.reserve(m_columns.size() + m_compared.size());
            for (int c = 0; c < m_columns.size(); ++c)
                if (c != m_serial && c != m_day) row << r.now[c];
            row << r.now[m_serial] << r.now[m_day] << r.then;
            binds << row;
        }
        if (m_tr.updateRows(table, m_set, {QStringLiteral("rylsh"), QStringLiteral("kqrq")}, binds,
                            m_compared) == -1)
            return false;
        return found(rows.size());
    }

    /// Removes rows by their key.
    bool remove(const QString& table, const QList<Values>& rows) {
        for (const Values& r : rows)
            if (m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE rylsh = ? AND kqrq = ?").arg(table),
                             {r[m_serial], r[m_day]}) == -1 ||
                !found(1))
                return false;
        return true;
    }

    /// The last failure was a row not found as it was read.
    bool changed() const { return m_changed; }

private:
    /// The last statement met `rows` rows; else it is told as a change of another workstation.
    bool found(long rows) {
        if (m_tr.sqlnrows == rows) return true;
        m_changed = true;
        m_tr.sqlerrtext =
            QStringLiteral("%1 行中只找到 %2 行, 数据可能已被其他工作站修改").arg(rows).arg(m_tr.sqlnrows);
        return false;
    }

    Transaction& m_tr;
    QStringList m_columns;
    QStringList m_compared;
    QStringList m_set;  // the columns but the key
    int m_serial = 0, m_day = 1;
    bool m_changed = false;
};

/// The condition on a daily table's columns of the rows of `keys` ("rylsh|kqrq"), with its values; "1 = 0"
/// for none.
QString rowsOf(const QSet<QString>& keys, Values& binds) {
    if (keys.isEmpty()) return QStringLiteral("1 = 0");
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    QStringList terms;
    for (const QString& k : std::as_const(sorted)) {
        const qsizetype bar = k.indexOf(u'|');
        terms << QStringLiteral("(rylsh = ? AND kqrq = ?)");
        binds << k.left(bar) << k.mid(bar + 1);
    }
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

/// Clears the mark of the rows changed by hand (by table, "rylsh" and "kqrq") that a run wrote, inside the
/// caller's change; false when the database refused.
bool clearMarks(Transaction& tr, const QMap<QString, QList<Values>>& rows) {
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        for (const Values& k : it.value())
            if (tr.execute(
                    QStringLiteral("UPDATE %1 SET sgxg = NULL WHERE rylsh = ? AND kqrq = ?").arg(it.key()),
                    k) == -1)
                return false;
    return true;
}

/// One SELECT of `columns` over each table, with the same conditions and values for each. `tagged`: a
/// last column holds the position of the row's table in `tables`.
QString overTables(const QStringList& tables, const QStringList& columns, const QString& where,
                   const Values& whereBinds, Values& binds, bool tagged = false) {
    QStringList branches;
    for (int i = 0; i < tables.size(); ++i) {
        const QString list =
            columns.join(QStringLiteral(", ")) + (tagged ? QStringLiteral(", %1 AS src").arg(i) : QString());
        branches << QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, tables[i], where);
        binds << whereBinds;
    }
    return branches.join(QStringLiteral(" UNION ALL "));
}

Staff staffOf(const Values& r) {
    Staff s;
    s.rylsh = r[0].toString();
    Value* fields[] = {&s.gsbh, &s.bmbh, &s.ksbh, &s.bzbh, &s.bcbh, &s.ygbh, &s.ygkh,
                       &s.ygxm, &s.xzzw, &s.kqbz, &s.zlxx, &s.zrxx, &s.dkcs, &s.lgbz};
    for (int i = 0; i < 14; ++i) *fields[i] = r[i + 1];
    s.jbdwsj = r[15].toString();
    s.lgsj = r[16].toString();
    const QString czrq = r[17].toString().trimmed();
    if (czrq.size() == 8 &&
        std::all_of(czrq.begin(), czrq.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        s.entered = czrq;
    return s;
}

}  // namespace

QList<int> yearsOf(const QString& ksrq, const QString& jsrq) {
    QList<int> years;
    const int last = yearOf(jsrq);
    if (last == 0) return years;
    int first = yearOf(ksrq);
    if (first == 0 || first > last) first = last;
    for (int y = std::max(first, last - kMaxYears); y <= last; ++y) years << y;
    return years;
}

QList<int> yearsOf(const Period& period) {
    QList<int> years;
    const int last = period.last().year();
    const int first = period.isEmpty() ? last : period.first().year();
    for (int y = std::max(first, last - kMaxYears); y <= last; ++y) years << y;
    return years;
}

QString tableOfDay(const QString& kqrq, TableSet set) {
    return tableset::table(set, QStringLiteral("kq_rr"), yearOf(kqrq));
}

std::unique_ptr<MemoryLookups> readLookups(Transaction& tr, const QString& first, const QString& last,
                                           TableSet set) {
    // A day that is none: a period of no day.
    const std::optional<Period> period = Period::of(first, last);
    return readLookups(tr, period ? *period : Period(QDate(2000, 1, 2), QDate(2000, 1, 1)), set);
}

std::unique_ptr<MemoryLookups> readLookups(Transaction& tr, const Period& period, TableSet set) {
    const QString first = period.firstText();
    const QString last = period.lastText();
    auto lk = std::make_unique<MemoryLookups>();
    // The rows of a look-up; a look-up that fails ends the reading (sqlcode -1 stays for the caller).
    bool ok = true;
    const auto rows = [&](const QString& sql, const Values& args = {}) {
        QList<Values> out;
        if (ok) out = tr.selectAll(sql, args);
        ok = ok && tr.sqlcode != -1;
        return out;
    };
    for (const Values& r : rows(QStringLiteral("SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                                               "ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, lgbz, "
                                               "jbdwsj, lgsj, czrq FROM rs_ygzl")))
        lk->addStaff(staffOf(r));

    QStringList shiftColumns{"bcbh", "bcmc", "bcdm", "qqsj", "zdsj", "zxsj", "ztsj", "jbsj", "xxsj", "dkcs"};
    for (int i = 1; i <= 5; ++i)
        shiftColumns << QStringLiteral("tsb%1").arg(i) << QStringLiteral("txb%1").arg(i);
    for (int i = 1; i <= 7; ++i) shiftColumns << QStringLiteral("xq%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        shiftColumns << QStringLiteral("szt%1").arg(i) << QStringLiteral("xzt%1").arg(i);
    for (const Values& r : rows(QStringLiteral("SELECT %1 FROM kq_bcsj").arg(shiftColumns.join(u", ")))) {
        Shift s;
        s.bcbh = r[0].toString();
        s.bcmc = r[1].toString();
        s.bcdm = r[2].toString();
        Value* limits[] = {&s.qqsj, &s.zdsj, &s.zxsj, &s.ztsj, &s.jbsj, &s.xxsj, &s.dkcs};
        for (int i = 0; i < 7; ++i) *limits[i] = r[3 + i];
        for (int i = 0; i < 5; ++i) {
            s.tsb[i] = r[10 + 2 * i];
            s.txb[i] = r[11 + 2 * i];
            s.szt[i] = r[27 + 2 * i];
            s.xzt[i] = r[28 + 2 * i];
        }
        for (int i = 0; i < 7; ++i) s.xq[i] = r[20 + i];
        lk->addShift(s);
    }
    for (const Values& r : rows(QStringLiteral("SELECT rq, mc FROM kq_jjrq")))
        if (!r[1].toString().isEmpty()) lk->holidays.insert(r[0].toString(), r[1].toString());
    for (const Values& r : rows(QStringLiteral("SELECT kqbm, kqmc FROM kq_kqxm")))
        lk->items.insert(r[0].toString(), r[1].toString());
    // Saturdays rest unless the installation works them ("周六上班休息(0-休息 1-上班)", "0" when unset).
    const QList<Values> saturday = rows(QStringLiteral("SELECT dmz FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"),
                                        {QStringLiteral("系统"), QStringLiteral("RS_ZLKQ")});
    lk->saturdayWork = !saturday.isEmpty() && saturday.first().value(0).toString().trimmed() == u"1";
    if (period.isEmpty()) return ok ? std::move(lk) : nullptr;
    for (const Values& r :
         rows(QStringLiteral(
                  "SELECT rylsh, kqbm, qsrq, qssj, zzrq, zzsj FROM kq_kqjl WHERE zzrq >= ? AND qsrq <= ?"),
              {first, last}))
        lk->addRegistration(r[0].toString(), {r[1].toString(), r[2], r[3], r[4], r[5]});

    // Schedules: the cells of the days of the period and of the day on either side, whose shifts bound
    // the period's days, each month from the table of its year. On the fixed tables a staff member's month
    // the fixed schedule has no row of is the one of the year's table, which the schedule window writes: a
    // roster made there is the one every daily window judges by.
    const Period around = period.widened(1, 1);
    const QString aroundFirst = around.firstText(), aroundLast = around.lastText();
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QStringLiteral("rq%1").arg(d, 2, 10, QLatin1Char('0'));
    QStringList schedules;
    if (set == TableSet::Fixed) schedules << tableset::fixedTable(QStringLiteral("kq_pb"));
    for (int year : yearsOf(around))
        schedules << tableset::table(TableSet::Yearly, QStringLiteral("kq_pb"), year);
    QSet<QString> held;  // rylsh + kqyf of the rows of the tables read before
    for (const QString& table : schedules) {
        if (!ok) break;
        if (!tr.tableExists(table)) {
            if (tr.sqlcode == -1) return nullptr;
            continue;
        }
        const QList<Values> cellRows =
            rows(QStringLiteral("SELECT rylsh, kqyf, %1 FROM %2 WHERE kqyf >= ? AND kqyf <= ?")
                     .arg(cells.join(u", "), table),
                 {around.firstMonth(), around.lastMonth()});
        QSet<QString> read;
        for (const Values& r : cellRows) {
            const QString month = r[1].toString();
            const QString k = key(r[0].toString(), month);
            if (held.contains(k)) continue;
            read.insert(k);
            lk->addScheduleRow(r[0].toString(), month);
            for (int d = 1; d <= 31; ++d) {
                const QString code = r[1 + d].toString();
                const QString day = month + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                if (!code.isEmpty() && day >= aroundFirst && day <= aroundLast)
                    lk->setSchedule(r[0].toString(), day, code);
            }
        }
        held.unite(read);
    }
    if (!ok) return nullptr;
    return lk;
}

QList<MarkedRow> handChangedRows(Transaction& tr, const QStringList& tables, const QString& first,
                                 const QString& last, const QString& withinFrom, const QString& within,
                                 const Values& withinBinds) {
    QList<MarkedRow> marked;
    if (tables.isEmpty()) return marked;
    QStringList branches;
    Values binds;
    for (int i = 0; i < tables.size(); ++i) {
        branches << QStringLiteral(
                        "SELECT rylsh, kqrq, ygbh, ygxm, CASE WHEN kqrq >= ? AND %1 THEN 1 ELSE 0 END, %2, "
                        "sgxg FROM %3 WHERE sgxg <> '' AND kqrq >= ? AND kqrq <= ?")
                        .arg(within.isEmpty() ? QStringLiteral("1 = 1") : within)
                        .arg(i)
                        .arg(tables[i]);
        binds << withinFrom << withinBinds << first << last;
    }
    for (const Values& r :
         tr.selectAll(branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 1"), binds))
        marked << MarkedRow{
            {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[6].toString()},
            int(r[5].toInt()),
            r[4].toInt() == 1};
    if (tr.sqlcode == -1) marked.clear();
    return marked;
}

QStringList DailyStore::existingTables(const QString& base, const QList<int>& years) {
    QStringList tables;
    for (int y : years) {
        const QString t = tableset::table(m_set, base, y);
        if (tables.contains(t)) continue;
        if (m_tr.tableExists(t))
            tables << t;
        else if (m_tr.sqlcode == -1)
            return {};
    }
    return tables;
}

bool DailyStore::lockMonths(const Period& period) {
    for (const QDate& m : period.months())
        if (m_tr.lockKey(tableOf(QStringLiteral("kq_rr"), m) + u'|' + datetext::date(m).left(6)) != 0)
            return false;
    return true;
}

/// What an import writes: the earlier rows that go, new rows and rows a punch changed, each by table.
struct DailyStore::ImportWork {
    std::optional<Period> period;  // none: nothing to write
    QStringList tables;            // the daily tables of the period's years
    QString gone;                  // the condition of the earlier rows that go, with its values
    Values goneBinds;
    QMap<QString, QList<Values>> inserts;
    QMap<QString, QList<RowChange>> updates;
    /// Rows changed by hand that the run replaces, and those of them it writes back in place, whose mark
    /// it clears (by table, "rylsh" and "kqrq").
    QList<HandChanged> handChanged;
    QMap<QString, QList<Values>> unmark;
    /// Those of the rows changed by hand that the run was not yet told what to do with.
    QList<HandChanged> unasked;
};

/// What a judgement writes, each row to the table it was read from.
struct DailyStore::JudgeWork {
    QMap<QString, QList<RowChange>> updates;
    QMap<QString, QList<Values>> removals;
    /// Rows changed by hand that the judgement writes or removes, and those it writes, whose mark it
    /// clears (by table, "rylsh" and "kqrq").
    QList<HandChanged> handChanged;
    QMap<QString, QList<Values>> unmark;
};

namespace {

// The columns a judgement reads: the key, what it reads besides, and first of all what it writes back.
const QStringList& judgedColumns() {
    static const QStringList columns = [] {
        QStringList c{"rylsh", "kqrq", "bcbh", "skcs"};
        for (int n = 1; n <= 6; ++n) c << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        c << "cqsj";
        for (const char* g : {"jb", "qj", "kg", "gs", "xx", "tg", "cc"})
            c << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj" << QString::fromLatin1(g) + "lx";
        c << "cd"
          << "cdsj"
          << "zt"
          << "ztsj";
        for (int n = 7; n <= 10; ++n) c << QStringLiteral("kqsj%1").arg(n);
        c << "kqfs";
        return c;
    }();
    return columns;
}
enum JudgedColumn {
    Rylsh,
    Kqrq,
    Bcbh,
    Skcs,
    Slots,
    Cqsj = Slots + 12,
    Groups,
    Cd = Groups + 21,
    Cdsj,
    Zt,
    Ztsj,
    Further,             // slots 7..10
    Kqfs = Further + 4,  // read only
    Read,                // the position of the row's table
    Written = Kqfs
};

/// Every column but the key: what an update finds its row by besides the key.
QStringList withoutKey(const QStringList& columns) {
    QStringList c = columns;
    c.removeAll(QStringLiteral("rylsh"));
    c.removeAll(QStringLiteral("kqrq"));
    return c;
}

/// Whether judgeRow() reads a column of judgedColumns(): the hours and groups it writes it never reads.
constexpr bool readByJudgement(int c) { return c < Cqsj || c >= Cd; }

/// Whether a day before the one a staff member without a joining date was entered holds nothing of his:
/// no punch, no registered item, and he does not attend without punches (the mode 不刷卡). Such a day is no
/// day of his employment (the row goes), so it is never judged, absent or attended; a day he punched is
/// judged as any. A shift of no swipes is no mode: the front desk enters its staff with none.
bool noneOfHisBeforeEntry(const Staff* staff, const DayInput& in, const Lookups& lookups) {
    if (!staff || !staff->jbdwsj.isEmpty() || staff->entered.isEmpty() || in.kqrq >= staff->entered)
        return false;
    const auto punched = [](const Text& t) { return t && !t->trimmed().isEmpty(); };
    if (std::any_of(in.kqsj.begin(), in.kqsj.end(), punched) ||
        std::any_of(in.further.begin(), in.further.end(), punched))
        return false;
    if (lookups.registration(in.rylsh, in.kqrq)) return false;
    return !(in.kqfs && in.kqfs->trimmed() == words::noPunchMode);
}

/// The judgement of a row read in the order of judgedColumns(): the values of its written columns (up
/// to Written), or nothing when the day lies outside the staff member's employment and the row goes.
std::optional<Values> judgeRow(const Profile& profile, const Values& r, const Lookups& lookups) {
    auto text = [](const Value& v) { return v.isNull() ? Text() : Text(v.toString()); };
    auto value = [](const Text& t) { return t ? Value(*t) : Value(); };
    DayInput in;
    in.rylsh = r[Rylsh].toString();
    in.kqrq = r[Kqrq].toString();
    in.kqfs = text(r[Kqfs]);
    in.bcbh = text(r[Bcbh]);
    if (!r[Skcs].isNull()) in.skcs = r[Skcs].toInt();
    if (!r[Cd].isNull()) in.cd = r[Cd].toInt();
    if (!r[Zt].isNull()) in.zt = r[Zt].toInt();
    if (!r[Cdsj].isNull()) in.cdsj = r[Cdsj].toDecimal();
    if (!r[Ztsj].isNull()) in.ztsj = r[Ztsj].toDecimal();
    for (int n = 0; n < 6; ++n) {
        in.kqsj[n] = text(r[Slots + 2 * n]);
        in.kqjg[n] = text(r[Slots + 2 * n + 1]);
    }
    for (int n = 0; n < 4; ++n) in.further[n] = text(r[Further + n]);
    if (outsideEmployment(lookups.staff(in.rylsh), in.kqrq)) return std::nullopt;
    if (noneOfHisBeforeEntry(lookups.staff(in.rylsh), in, lookups)) return std::nullopt;
    const DayOutput o = judgeDay(profile, in, lookups);
    Values judged;
    judged.reserve(Written);
    judged << r[Rylsh] << r[Kqrq] << o.bcbh << (o.skcs ? Value(*o.skcs) : Value());
    for (int n = 0; n < 6; ++n) judged << value(o.kqsj[n]) << value(o.kqjg[n]);
    judged << o.cqsj;
    for (const DayKind* k : {&o.jb, &o.qj, &o.kg, &o.gs, &o.xx, &o.tg, &o.cc})
        judged << Value(k->count) << k->time << k->word;
    judged << (o.cd ? Value(*o.cd) : Value()) << (o.cdsj ? Value(*o.cdsj) : Value())
           << (o.zt ? Value(*o.zt) : Value()) << (o.ztsj ? Value(*o.ztsj) : Value());
    for (const Text& t : o.further) judged << value(t);
    return judged;
}

/// Counts the day of a row outside the staff member's employment when it holds a punch.
void notePunchedOutside(QList<DailyStore::Outcome::PunchedOutside>& staffOutside, const Values& r,
                        const Lookups& lookups) {
    bool punched = false;
    for (int n = 0; n < 6 && !punched; ++n) punched = !r[Slots + 2 * n].toString().trimmed().isEmpty();
    const Staff* staff = lookups.staff(r[Rylsh].toString());
    if (!staff || !punched) return;
    auto told = std::find_if(staffOutside.begin(), staffOutside.end(),
                             [&](const auto& o) { return o.ygbh == staff->ygbh.toString(); });
    if (told == staffOutside.end())
        told = staffOutside.insert(staffOutside.end(), {staff->ygbh.toString(), staff->ygxm.toString(), 0});
    ++told->days;
}

/// A value as a table gives it back: text right-trimmed, a decimal at its column's places.
Value asRead(const Value& v, const ColumnType& type) {
    if (const QString* t = v.text()) {
        qsizetype n = t->size();
        while (n > 0 && t->at(n - 1).isSpace()) --n;
        return n == t->size() ? v : Value(t->left(n));
    }
    return stored(v, type);
}

// The judged columns' positions in a daily row, and their types.
const QList<int>& judgedAt() {
    static const QList<int> at = [] {
        QList<int> a;
        for (const QString& c : judgedColumns()) a << int(dailyColumns().indexOf(c));
        return a;
    }();
    return at;
}
const QList<ColumnType>& judgedTypes() {
    static const QList<ColumnType> types = [] {
        QList<ColumnType> t;
        for (const QString& c : judgedColumns()) t << typeOf(c);
        return t;
    }();
    return types;
}

/// A daily row as the judgement would read it back from the table, in the order of judgedColumns().
Values asReadBack(const Values& row) {
    Values read(Read);
    for (int c = 0; c < Read; ++c)
        if (readByJudgement(c)) read[c] = asRead(row[judgedAt()[c]], judgedTypes()[c]);
    return read;
}

}  // namespace

DailyStore::Outcome DailyStore::failed(Outcome out, Outcome::Step step, const QString& why) {
    out.kind = Outcome::Failed;
    out.step = step;
    out.error = why;
    return out;
}

bool judgeImportedRow(const Profile& profile, Values& row, const Lookups& lookups,
                      QList<DailyStore::Outcome::PunchedOutside>* punchedOutside) {
    const Values read = asReadBack(row);
    const std::optional<Values> judged = judgeRow(profile, read, lookups);
    if (!judged) {
        if (punchedOutside) notePunchedOutside(*punchedOutside, read, lookups);
        return false;
    }
    for (int c = Bcbh; c < Written; ++c) row[judgedAt()[c]] = (*judged)[c];
    return true;
}

bool DailyStore::hasPunches(const Period& period, const QList<int>& years, const StaffFilter& filter) {
    Values binds{period.firstText(), period.lastText()};
    const QString where = filter.where(binds, m_tr.dialect());
    for (const QString& t : existingTables(QStringLiteral("kq_jl"), years)) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE skrq >= ? AND skrq <= ?%2")
                                .arg(t, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
        if (m_tr.selectValue(sql, binds).value_or(Value(0)).toInt() > 0) return true;
    }
    return false;
}

bool DailyStore::prepareImport(const Period& period, const StaffFilter& given, const ImportRun& run,
                               const std::function<bool()>& again, const QSet<QString>& confirmed,
                               ImportWork& work, Outcome& out) {
    StaffFilter filter = given;
    filter.textAlone = m_rule->typedTextAlone;
    // The reason is taken before the rollback, which clears the transaction's.
    auto stop = [&](QString why) {
        if (m_tr.inTransaction()) m_tr.rollback();
        out = failed(out, Outcome::Import, why);
        return false;
    };
    work.period = period;
    const QString ksrq = period.firstText();
    const QString jsrq = period.lastText();
    const bool hasDays = !period.isEmpty();
    const QList<int> years = hasDays ? yearsOf(period) : QList<int>();
    const QString previous = datetext::date(period.first().addDays(-1));
    // The morning after the period: its punches may close the evening or night of the period's last day.
    const QString next = datetext::date(period.last().addDays(1));
    if (m_rule->refusesPeriodWithoutPunches && !hasPunches(period, years, filter)) {
        out.kind = Outcome::NoPunches;
        return false;
    }
    // A row the import may make for the day before the period needs that day's table too.
    const QList<int> written = hasDays && m_rule->makesPreviousRow ? yearsOf(period.widened(1, 0)) : years;
    if (m_tableCheck)
        for (int y : written)
            if (!m_tableCheck(QStringLiteral("kq_rr"), y))
                return stop(QStringLiteral("no daily table of %1").arg(y));
    work.tables = existingTables(QStringLiteral("kq_rr"), years);
    if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);

    // From here to the commit the months written are this run's: a second workstation waits, then reads
    // what this one wrote.
    if (hasDays && !lockMonths(period.widened(1, 0))) return stop(m_tr.sqlerrtext);
    long long earlier = 0;
    for (const QString& t : work.tables) {
        const auto n = m_tr.selectValue(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqrq >= ? AND kqrq <= ?").arg(t), {ksrq, jsrq});
        if (!n) return stop(m_tr.sqlerrtext);
        earlier += n->toInt();
    }
    // Rows a day's text import made (only the fixed daily table takes one) were never summarised: a period
    // holding no other rows is summarised for the first time, unasked.
    long long textImported = 0;
    if (m_set == TableSet::Fixed && earlier > 0)
        for (const QString& t : work.tables) {
            const QList<Values> days = m_tr.selectAll(
                QStringLiteral("SELECT kqrq, COUNT(*) FROM %1 WHERE kqrq >= ? AND kqrq <= ? AND "
                               "wbdr = '1' GROUP BY kqrq ORDER BY kqrq")
                    .arg(t),
                {ksrq, jsrq});
            if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
            for (const Values& r : days) {
                out.textImported << r[0].toString();
                textImported += r[1].toInt();
            }
        }
    if (earlier > textImported && again && !again()) {
        if (m_tr.inTransaction()) m_tr.rollback();
        out.kind = Outcome::Cancelled;
        return false;
    }
    if (!hasDays) return true;

    const std::unique_ptr<MemoryLookups> lookups = readLookups(m_tr, period.widened(1, 1), m_set);
    if (!lookups) return stop(m_tr.sqlerrtext);
    Values filterBinds;
    const QString filterWhere = filter.where(filterBinds, m_tr.dialect());
    const QString filtered = filterWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + filterWhere;

    // The staff seeded: in service and admitted by the filter.
    Values inServiceBinds = filterBinds;
    const QString inService = QStringLiteral("SELECT rylsh FROM rs_ygzl WHERE lgbz = '1'") + filtered;
    QStringList seeded;
    for (const Values& r : m_tr.selectAll(inService + QStringLiteral(" ORDER BY rylsh"), inServiceBinds))
        seeded << r[0].toString();
    if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);

    // The punches of the filtered staff, each day's from its own year's table.
    const QStringList punchColumns{"rylsh", "ygbh", "ygxm", "ygkh", "xzzw", "kqfs", "zlxx", "zrxx",
                                   "bzbh",  "ksbh", "bmbh", "gsbh", "bcbh", "dkcs", "skrq", "sksj"};
    const QStringList punchTables = existingTables(QStringLiteral("kq_jl"), years);
    if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
    const QStringList readPunchTables =
        existingTables(QStringLiteral("kq_jl"), yearsOf(period.widened(0, 1)));
    if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
    Values punchBinds;
    Values periodBinds{ksrq, jsrq};
    periodBinds << filterBinds;
    const QString punchWhere = QStringLiteral("skrq >= ? AND skrq <= ?") + filtered;
    Values readBinds{ksrq, next};
    readBinds << filterBinds;
    QList<Punch> punches;
    if (!readPunchTables.isEmpty()) {
        // Put in order here: a server sorting the month's punches by text takes longer than reading them.
        const QString sql = overTables(readPunchTables, punchColumns, punchWhere, readBinds, punchBinds);
        auto cursor = m_tr.declare(sql, punchBinds);
        if (m_tr.sqlcode != 0) return stop(m_tr.sqlerrtext);
        Values r;
        while (cursor->fetch(r) == 0) {
            Punch p;
            p.rylsh = r[0].toString();
            Value* fields[] = {&p.ygbh, &p.ygxm, &p.ygkh, &p.xzzw, &p.kqfs, &p.zlxx, &p.zrxx,
                               &p.bzbh, &p.ksbh, &p.bmbh, &p.gsbh, &p.bcbh, &p.dkcs};
            // Taken out of the row, which the next fetch fills anew.
            for (int i = 0; i < 13; ++i) *fields[i] = std::move(r[1 + i]);
            p.skrq = r[14].toString();
            p.sksj = r[15].toString();
            punches << std::move(p);
        }
        if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
        cursor->close();
    }
    out.unpunched =
        std::none_of(punches.cbegin(), punches.cend(), [&](const Punch& p) { return p.skrq <= jsrq; }) &&
        std::any_of(seeded.cbegin(), seeded.cend(), [&](const QString& rylsh) {
            const Staff* s = lookups->staff(rylsh);
            return s && !s->ygkh.toString().trimmed().isEmpty();
        });
    // By day, time and staff serial, as the import places them (of one punch in two tables, the first read
    // first).
    std::vector<qsizetype> order(size_t(punches.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype i, qsizetype j) {
        const Punch& a = punches[i];
        const Punch& b = punches[j];
        if (const int c = a.skrq.compare(b.skrq)) return c < 0;
        if (const int c = a.sksj.compare(b.sksj)) return c < 0;
        return a.rylsh < b.rylsh;
    });

    // The earlier rows of the period that go: those of the filtered staff, and every row of a staff
    // member about to be seeded (a row that no longer matches the filter would clash with the new one).
    work.gone = QStringLiteral("1 = 1");
    if (!filterWhere.isEmpty()) {
        work.goneBinds = filterBinds;
        work.goneBinds << filterBinds;
        work.gone = QStringLiteral("(%1 OR rylsh IN (%2))").arg(filterWhere, inService);
    }

    // The rows that stay and that a punch may write: the day before the period, and the period's rows
    // of punching staff that do not go; each remembers the table it was read from.
    PunchImport import(*lookups, run, *m_rule);
    import.rereads(ksrq, jsrq);
    QHash<QString, DailyRow> before;
    const QStringList readTables = existingTables(QStringLiteral("kq_rr"), yearsOf(period.widened(1, 0)));
    if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);

    // The rows changed by hand from the day before to the end of the period, in one read, and whether each
    // goes with the period's rows; what else the run replaces of them is known once the punches are placed.
    QList<MarkedRow> marked;
    if (m_handQuestion && !readTables.isEmpty()) {
        marked = handChangedRows(m_tr, readTables, previous, jsrq, ksrq, work.gone, work.goneBinds);
        if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
    }
    // The rows changed by hand that the clerk keeps (still marked) stay out of the run: they do not go,
    // they are read as rows that stay, so that none is seeded in their place, and they are never written.
    QSet<QString> kept;
    for (const MarkedRow& m : std::as_const(marked))
        if (m_kept.contains(key(m.row.rylsh, m.row.kqrq))) kept.insert(key(m.row.rylsh, m.row.kqrq));
    Values keptBinds;
    const QString keptRows = rowsOf(kept, keptBinds);
    if (!kept.isEmpty()) {
        work.gone = QStringLiteral("(%1) AND NOT %2").arg(work.gone, keptRows);
        work.goneBinds << keptBinds;
    }
    out.kept = kept.size();
    if (!readTables.isEmpty() && (!punchTables.isEmpty() || !kept.isEmpty())) {
        Values stayBinds{previous, jsrq, ksrq};
        stayBinds << work.goneBinds;
        QStringList whose;
        if (!punchTables.isEmpty()) {
            Values punchingBinds;
            whose << QStringLiteral("rylsh IN (%1)")
                         .arg(overTables(punchTables, {QStringLiteral("rylsh")}, punchWhere, periodBinds,
                                         punchingBinds));
            stayBinds << punchingBinds;
        }
        if (!kept.isEmpty()) {
            whose << keptRows;
            stayBinds << keptBinds;
        }
        const QString stays =
            QStringLiteral(
                "kqrq >= ? AND kqrq <= ? AND (kqrq < ? OR CASE WHEN %1 THEN 1 ELSE 0 END = 0) AND (%2)")
                .arg(work.gone, whose.join(QStringLiteral(" OR ")));
        Values binds;
        for (const Values& r :
             m_tr.selectAll(overTables(readTables, dailyColumns(), stays, stayBinds, binds, true), binds)) {
            DailyRow row;
            for (int c = 0; c < col::count; ++c) row[c] = r[c];
            row.table = readTables.value(int(r[col::count].toInt()));
            const QString k = key(row.str(col::rylsh), row.str(col::kqrq));
            if (before.contains(k)) continue;  // a day in two tables: the first read is the one written
            before.insert(k, row);
            import.addExisting(row);
        }
        if (m_tr.sqlcode == -1) return stop(m_tr.sqlerrtext);
    }
    for (QDate d = period.first(); d <= period.last(); d = d.addDays(1)) {
        const QString day = datetext::date(d);
        for (const QString& rylsh : seeded)
            if (const Staff* s = lookups->staff(rylsh)) import.seed(*s, day);
    }
    // The staff in service that month whom a month's roster leaves out.
    for (const QDate& m : period.months()) {
        const QString month = datetext::date(m).left(6);
        if (!lookups->scheduledMonths().contains(month)) continue;
        const QString monthLast = datetext::date(m.addMonths(1).addDays(-1));
        for (const QString& rylsh : seeded) {
            const Staff* s = lookups->staff(rylsh);
            if (!s || lookups->hasScheduleRow(rylsh, month)) continue;
            if ((!s->jbdwsj.isEmpty() && s->jbdwsj > monthLast) ||
                (!s->lgsj.isEmpty() && s->lgsj.left(6) < month))
                continue;
            out.unscheduled << Outcome::Unscheduled{s->ygbh.toString(), s->ygxm.toString(), month};
        }
    }
    for (size_t i = 0; i < order.size(); ++i) {
        if (m_importProgress) m_importProgress(qsizetype(i) + 1, punches.size());
        import.place(punches[order[i]]);
    }

    // New rows go into their day's year's table, rows a punch changed back to the table they came from.
    const QStringList compared = withoutKey(dailyColumns());
    QSet<QString> rewritten;  // the rows read that a punch changed
    // A row of the day before that a punch wrote (the close of its night or evening), summarised before or
    // made for the close, is judged with the period's, by the same rule.
    // The rows' values move into the work: the import is done with them.
    std::deque<DailyRow> rows = import.takeRows();
    QString year;                       // of the last new row
    QList<Values>* yearRows = nullptr;  // the new rows of its table
    for (DailyRow& row : rows) {
        const QString kqrq = row.str(col::kqrq);
        // The day after the period keeps no row of this run: its punches only closed the last evening.
        if (kqrq > jsrq) continue;
        const QString rylsh = row.str(col::rylsh);
        if (row.fresh) {
            if (!yearRows || QStringView(kqrq).left(4) != year) {
                year = kqrq.left(4);
                yearRows = &work.inserts[tableset::table(m_set, QStringLiteral("kq_rr"), kqrq)];
            }
            *yearRows << std::move(row.v);
            ++out.rows;
            if (kqrq == previous) out.closedBefore << rylsh;
            continue;
        }
        if (kept.contains(key(rylsh, kqrq))) continue;
        const DailyRow& read = before[key(rylsh, kqrq)];
        if (read.v == row.v) continue;
        RowChange change{std::move(row.v), {}};
        for (int c = 0; c < col::count; ++c)
            if (c != col::rylsh && c != col::kqrq) change.then << read[c];
        work.updates[row.table] << std::move(change);
        rewritten.insert(key(rylsh, kqrq));
        if (kqrq == previous) out.closedBefore << rylsh;
    }

    // Rows changed by hand that go, or that a punch writes: a run not yet told of one of them stops.
    for (const MarkedRow& m : std::as_const(marked)) {
        const QString k = key(m.row.rylsh, m.row.kqrq);
        const bool inPlace = rewritten.contains(k);
        if ((!m.within && !inPlace) || kept.contains(k)) continue;
        work.handChanged << m.row;
        if (inPlace) work.unmark[readTables.value(m.table)] << Values{m.row.rylsh, m.row.kqrq};
        if (!confirmed.contains(k)) work.unasked << m.row;
    }
    if (!work.unasked.isEmpty()) {
        if (m_tr.inTransaction()) m_tr.rollback();
        out.kind = Outcome::Cancelled;
        return false;
    }
    return true;
}

bool DailyStore::writeImport(const ImportWork& work, Outcome& out) {
    if (!work.period || work.period->isEmpty()) return true;
    RowWriter writer(m_tr, dailyColumns(), withoutKey(dailyColumns()));
    Values removeBinds{work.period->firstText(), work.period->lastText()};
    removeBinds << work.goneBinds;
    for (const QString& t : work.tables) {
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE kqrq >= ? AND kqrq <= ? AND %2").arg(t, work.gone);
        if (m_tr.execute(sql, removeBinds) == -1) return false;
        out.removed += m_tr.sqlnrows;
    }
    for (auto it = work.inserts.cbegin(); it != work.inserts.cend(); ++it)
        if (!writer.insert(it.key(), it.value())) return false;
    for (auto it = work.updates.cbegin(); it != work.updates.cend(); ++it)
        if (!writer.update(it.key(), it.value())) {
            out.rowChanged = writer.changed();
            return false;
        }
    // A row changed by hand that the run wrote is summarised again: its mark goes (rows that went were
    // made anew without one).
    return clearMarks(m_tr, work.unmark);
}

DailyStore::Outcome DailyStore::importPunches(const Period& period, const StaffFilter& filter,
                                              const ImportRun& run, const std::function<bool()>& again) {
    return summarise(period, filter, Judgement(), run, again);
}

bool DailyStore::prepareJudgement(const Profile& profile, const Period& period, const StaffFilter& filter,
                                  JudgeWork& work, Outcome& out) {
    const QStringList tables = existingTables(QStringLiteral("kq_rr"), yearsOf(period));
    if (m_tr.sqlcode == -1) {
        out = failed(out, Outcome::Judgement, m_tr.sqlerrtext);
        return false;
    }
    if (tables.isEmpty() || period.isEmpty()) return true;
    const QStringList& columns = judgedColumns();

    Values filterBinds;
    const QString filterWhere = filter.where(filterBinds, m_tr.dialect());
    Values whereBinds{period.firstText(), period.lastText()};
    whereBinds << filterBinds;
    Values binds;
    const QString sql =
        overTables(tables, columns,
                   QStringLiteral("kqrq >= ? AND kqrq <= ?") +
                       (filterWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + filterWhere),
                   whereBinds, binds, true) +
        QStringLiteral(" ORDER BY kqrq, rylsh");
    const QList<Values> rows = m_tr.selectAll(sql, binds);
    if (m_tr.sqlcode == -1) {
        out = failed(out, Outcome::Judgement, m_tr.sqlerrtext);
        return false;
    }
    const std::unique_ptr<MemoryLookups> lookups = readLookups(m_tr, period, m_set);
    if (!lookups) {
        out = failed(out, Outcome::Judgement, m_tr.sqlerrtext);
        return false;
    }
    QList<ColumnType> types;
    for (int c = 0; c < Written; ++c) types << typeOf(columns[c]);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Values& r = rows[i];
        if (m_progress) m_progress(i + 1, rows.size());
        if (m_kept.contains(key(r[Rylsh].toString(), r[Kqrq].toString()))) continue;
        // Written back where it was read, whatever year its day names.
        const QString table = tables.value(int(r[Read].toInt()));
        const std::optional<Values> judged = judgeRow(profile, r, *lookups);
        if (!judged) {  // a day outside the staff member's employment
            work.removals[table] << r.mid(0, Written);
            notePunchedOutside(out.punchedOutside, r, *lookups);
            continue;
        }
        // A row the judgement leaves as it was is not written.
        bool same = true;
        for (int c = 0; c < Written && same; ++c)
            same = stored((*judged)[c], types[c]) == stored(r[c], types[c]);
        if (!same) work.updates[table] << RowChange{*judged, r.mid(Bcbh, Read - Bcbh)};
        ++out.judged;
    }
    return true;
}

bool DailyStore::writeJudgement(const JudgeWork& work, Outcome& out) {
    const QStringList& columns = judgedColumns();
    RowWriter writer(m_tr, columns.mid(0, Written), columns.mid(Bcbh, Read - Bcbh));
    for (auto it = work.updates.cbegin(); it != work.updates.cend(); ++it)
        if (!writer.update(it.key(), it.value())) {
            out.rowChanged = writer.changed();
            return false;
        }
    for (auto it = work.removals.cbegin(); it != work.removals.cend(); ++it) {
        if (!writer.remove(it.key(), it.value())) {
            out.rowChanged = writer.changed();
            return false;
        }
        out.removed += it.value().size();
    }
    // A row changed by hand that the judgement wrote is the judgement's again, as after a summary.
    return clearMarks(m_tr, work.unmark);
}

bool DailyStore::noteHandChanged(const Period& period, const StaffFilter& filter, JudgeWork& work,
                                 Outcome& out) {
    QSet<QString> written, removed;
    for (auto it = work.updates.cbegin(); it != work.updates.cend(); ++it)
        for (const RowChange& r : it.value())
            written.insert(it.key() + u'|' + key(r.now[Rylsh].toString(), r.now[Kqrq].toString()));
    for (auto it = work.removals.cbegin(); it != work.removals.cend(); ++it)
        for (const Values& r : it.value())
            removed.insert(it.key() + u'|' + key(r[Rylsh].toString(), r[Kqrq].toString()));
    if (written.isEmpty() && removed.isEmpty()) return true;
    const QStringList tables = existingTables(QStringLiteral("kq_rr"), yearsOf(period));
    Values binds;
    const QString where = filter.where(binds, m_tr.dialect());
    const QString ksrq = period.firstText();
    const QList<MarkedRow> marked =
        handChangedRows(m_tr, tables, ksrq, period.lastText(), ksrq, where, binds);
    if (m_tr.sqlcode == -1) {
        out = failed(out, Outcome::Judgement, m_tr.sqlerrtext);
        return false;
    }
    for (const MarkedRow& m : marked) {
        if (!m.within) continue;
        const QString table = tables.value(m.table);
        const QString k = table + u'|' + key(m.row.rylsh, m.row.kqrq);
        if (written.contains(k)) work.unmark[table] << Values{m.row.rylsh, m.row.kqrq};
        if (written.contains(k) || removed.contains(k)) work.handChanged << m.row;
    }
    return true;
}

void DailyStore::keepHandChanged(JudgeWork& work, Outcome& out) {
    QSet<QString> kept;
    for (const HandChanged& h : std::as_const(work.handChanged)) kept.insert(key(h.rylsh, h.kqrq));
    for (QList<RowChange>& changes : work.updates)
        out.judged -= changes.removeIf([&](const RowChange& r) {
            return kept.contains(key(r.now[Rylsh].toString(), r.now[Kqrq].toString()));
        });
    for (QList<Values>& rows : work.removals)
        rows.removeIf(
            [&](const Values& r) { return kept.contains(key(r[Rylsh].toString(), r[Kqrq].toString())); });
    work.unmark.clear();
    out.kept = kept.size();
}

DailyStore::Outcome DailyStore::judge(const Profile& profile, const Period& period,
                                      const StaffFilter& filter) {
    Outcome out;
    JudgeWork work;
    m_kept.clear();
    if (!prepareJudgement(profile, period, filter, work, out) || !noteHandChanged(period, filter, work, out))
        return out;
    // Rows changed by hand that the judgement would overwrite are asked about first, with no lock held.
    if (m_handQuestion && !work.handChanged.isEmpty()) {
        if (m_tr.inTransaction()) m_tr.rollback();
        switch (m_handQuestion(work.handChanged)) {
            case HandAnswer::Cancel:
                out.kind = Outcome::Cancelled;
                return out;
            case HandAnswer::Keep:
                keepHandChanged(work, out);
                break;
            case HandAnswer::Replace:
                break;
        }
    }
    out.rows = out.judged;
    const SaveOutcome saved = saveStep(m_tr, [&] { return writeJudgement(work, out); });
    if (!saved) return failed(out, Outcome::Judgement, saved.error);
    return out;
}

bool DailyStore::judgeNewRows(const Profile& profile, const Period& period, ImportWork& work, Outcome& out) {
    // The day before is judged with its own schedule, holidays and registrations.
    const QString dayBefore = datetext::date(period.first().addDays(-1));
    const QString jsrq = period.lastText();
    const std::unique_ptr<MemoryLookups> lookups = readLookups(m_tr, period.widened(1, 0), m_set);
    if (!lookups) {
        out = failed(out, Outcome::Judgement, m_tr.sqlerrtext);
        return false;
    }
    // The new rows of the period and of the day before, in the order the judgement reads rows.
    struct Ref {
        QList<Values>* rows;
        qsizetype i;
        QString kqrq, rylsh;
    };
    QList<Ref> refs;
    for (auto it = work.inserts.begin(); it != work.inserts.end(); ++it)
        for (qsizetype i = 0; i < it->size(); ++i) {
            const Values& row = it->at(i);
            const QString kqrq = row[col::kqrq].toString();
            if (kqrq >= dayBefore && kqrq <= jsrq) refs << Ref{&*it, i, kqrq, row[col::rylsh].toString()};
        }
    const auto before = [](const Ref& a, const Ref& b) {
        return a.kqrq != b.kqrq ? a.kqrq < b.kqrq : a.rylsh < b.rylsh;
    };
    // The import makes them mostly in that order already: day by day, staff member by staff member.
    if (!std::is_sorted(refs.begin(), refs.end(), before)) std::sort(refs.begin(), refs.end(), before);
    QMap<QList<Values>*, QList<qsizetype>> gone;
    for (qsizetype k = 0; k < refs.size(); ++k) {
        if (m_progress) m_progress(k + 1, refs.size());
        if (!judgeImportedRow(profile, (*refs[k].rows)[refs[k].i], *lookups, &out.punchedOutside)) {
            gone[refs[k].rows] << refs[k].i;
            ++out.removed;
            continue;
        }
        ++out.judged;
    }
    for (auto it = gone.begin(); it != gone.end(); ++it) {
        std::sort(it->begin(), it->end(), std::greater<>());
        for (qsizetype i : *it) it.key()->removeAt(i);
    }
    // The rows of the day before that the import closed, judged where they lie.
    for (QList<RowChange>& changes : work.updates)
        for (RowChange& change : changes) {
            if (change.now[col::kqrq].toString() != dayBefore) continue;
            if (const std::optional<Values> judged = judgeRow(profile, asReadBack(change.now), *lookups)) {
                for (int c = Bcbh; c < Written; ++c) change.now[judgedAt()[c]] = (*judged)[c];
                ++out.judged;
            }
        }
    return true;
}

DailyStore::Outcome DailyStore::summarise(const Period& period, const StaffFilter& importFilter,
                                          const StaffFilter& judgeFilter, const Profile& profile,
                                          const ImportRun& run, const std::function<bool()>& again) {
    // Without a filter on either side the import rewrites every row of the period and the judgement
    // reads just those: the new rows are judged before they are written, so each is written once.
    Values unused;
    const bool whole = importFilter.where(unused, m_tr.dialect()).isEmpty() &&
                       judgeFilter.where(unused, m_tr.dialect()).isEmpty();
    return importAndJudge(period, importFilter, judgementOf(profile, judgeFilter), run, again,
                          whole ? &profile : nullptr);
}

DailyStore::Judgement DailyStore::judgementOf(const Profile& profile, const StaffFilter& filter) {
    return [this, &profile, filter](const Period& period, Outcome& out) {
        JudgeWork judged;
        if (!prepareJudgement(profile, period, filter, judged, out) || !writeJudgement(judged, out))
            return false;
        // The rows of the day before whose night or evening the import closed, in one read.
        if (out.closedBefore.isEmpty()) return true;
        const Period before = Period::day(period.first().addDays(-1));
        StaffFilter closedStaff;
        closedStaff.conditionSql =
            QStringLiteral("rs_ygzl.rylsh IN (%1)")
                .arg(QStringList(out.closedBefore.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (const QString& rylsh : out.closedBefore) closedStaff.conditionBinds << rylsh;
        JudgeWork closed;
        return prepareJudgement(profile, before, closedStaff, closed, out) && writeJudgement(closed, out);
    };
}

DailyStore::Outcome DailyStore::summarise(const Period& period, const StaffFilter& importFilter,
                                          const Judgement& judgement, const ImportRun& run,
                                          const std::function<bool()>& again) {
    return importAndJudge(period, importFilter, judgement, run, again, nullptr);
}

DailyStore::Outcome DailyStore::importAndJudge(const Period& period, const StaffFilter& importFilter,
                                               const Judgement& judgement, const ImportRun& run,
                                               const std::function<bool()>& again,
                                               const Profile* beforeWriting) {
    // The question is asked with no lock held: a run that finds rows it was not asked about lets the
    // period go, asks, and starts again.
    bool answered = !again;
    QSet<QString> confirmed;  // the rows changed by hand the operator said what to do with
    // The rows kept are this run's alone: a judgement of a later change judges them.
    struct KeptOfRun {
        QSet<QString>& kept;
        ~KeptOfRun() { kept.clear(); }
    } keptOfRun{m_kept};
    m_kept.clear();
    for (;;) {
        Outcome out;
        ImportWork imported;
        bool ask = false;
        const std::function<bool()> locked = [&] {
            ask = !answered;
            return answered;
        };
        if (!prepareImport(period, importFilter, run, locked, confirmed, imported, out)) {
            if (out.kind == Outcome::Cancelled && !imported.unasked.isEmpty()) {
                const HandAnswer answer = m_handQuestion(imported.unasked);
                if (answer == HandAnswer::Cancel) return out;
                for (const HandChanged& h : std::as_const(imported.unasked)) {
                    confirmed.insert(key(h.rylsh, h.kqrq));
                    if (answer == HandAnswer::Keep) m_kept.insert(key(h.rylsh, h.kqrq));
                }
                continue;
            }
            if (!ask || !again()) return out;
            answered = true;
            continue;
        }
        if (beforeWriting) {
            // Judged where they lie: a refused run prepares its import again from the tables.
            Outcome once = out;
            if (!judgeNewRows(*beforeWriting, period, imported, once)) {
                if (m_tr.inTransaction()) m_tr.rollback();
                return once;
            }
            if (saveStep(m_tr, [&] { return writeImport(imported, once); })) return once;
            // Refused: the run is made again in two steps, under the lock again, to tell which step the
            // database refused.
            beforeWriting = nullptr;
            continue;
        }
        // The judgement reads the rows the import has written, inside the same change.
        Outcome::Step step = Outcome::Import;
        const SaveOutcome saved = saveStep(m_tr, [&] {
            if (!writeImport(imported, out)) return false;
            step = Outcome::Judgement;
            return !judgement || judgement(period, out);
        });
        if (!saved) return failed(out, step, out.error.isEmpty() ? saved.error : out.error);
        return out;
    }
}

}  // namespace pelmo::kqdaily
