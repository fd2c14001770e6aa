#include "attendance/daily/rules/daily_store.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QDate>
#include <QSet>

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

/// A data store over daily rows with the given columns, keyed by staff serial and day; each row is
/// written to the table of its own day's year.
std::unique_ptr<DataStore> rowStore(Transaction& tr, const QStringList& columns) {
    auto def = std::make_shared<ViewDef>();
    def->name = QStringLiteral("kq_rr");
    def->updateTable = QStringLiteral("kq_rr");
    for (const QString& c : columns) {
        ViewColumn vc;
        vc.name = vc.dbName = c;
        vc.type = typeOf(c);
        vc.key = c == u"rylsh" || c == u"kqrq";
        vc.updatable = !vc.key;
        def->columns << vc;
    }
    auto ds = std::make_unique<DataStore>();
    ds->setDefinition(def);
    ds->setTransObject(&tr);
    const int day = columns.indexOf(QStringLiteral("kqrq"));
    ds->setRowUpdateTable([day](const Values& row) { return tableOfDay(row.value(day).toString()); });
    return ds;
}

/// One SELECT of `columns` over each table, with the same conditions and values for each.
QString overTables(const QStringList& tables, const QStringList& columns, const QString& where,
                   const Values& whereBinds, Values& binds) {
    QStringList branches;
    for (const QString& t : tables) {
        branches
            << QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), t, where);
        binds << whereBinds;
    }
    return branches.join(QStringLiteral(" UNION ALL "));
}

QString dayAfter(const QString& day, int days) { return datetext::date(datetext::toDate(day).addDays(days)); }

Staff staffOf(const Values& r) {
    Staff s;
    s.rylsh = r[0].toString();
    Value* fields[] = {&s.gsbh, &s.bmbh, &s.ksbh, &s.bzbh, &s.bcbh, &s.ygbh, &s.ygkh,
                       &s.ygxm, &s.xzzw, &s.kqbz, &s.zlxx, &s.zrxx, &s.dkcs, &s.lgbz};
    for (int i = 0; i < 14; ++i) *fields[i] = r[i + 1];
    s.jbdwsj = r[15].toString();
    s.lgsj = r[16].toString();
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

QString tableOfDay(const QString& kqrq) {
    const int year = yearOf(kqrq);
    return year == 0 ? QString() : YearlyTables::tableName(QStringLiteral("kq_rr"), year);
}

std::unique_ptr<MemoryLookups> readLookups(Transaction& tr, const QString& first, const QString& last) {
    auto lk = std::make_unique<MemoryLookups>();
    for (const Values& r : tr.selectAll(QStringLiteral("SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                                                       "ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, lgbz, "
                                                       "jbdwsj, lgsj FROM rs_ygzl")))
        lk->addStaff(staffOf(r));

    QStringList shiftColumns{"bcbh", "bcmc", "bcdm", "qqsj", "zdsj", "zxsj", "ztsj", "jbsj", "xxsj", "dkcs"};
    for (int i = 1; i <= 5; ++i)
        shiftColumns << QStringLiteral("tsb%1").arg(i) << QStringLiteral("txb%1").arg(i);
    for (int i = 1; i <= 7; ++i) shiftColumns << QStringLiteral("xq%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        shiftColumns << QStringLiteral("szt%1").arg(i) << QStringLiteral("xzt%1").arg(i);
    for (const Values& r :
         tr.selectAll(QStringLiteral("SELECT %1 FROM kq_bcsj").arg(shiftColumns.join(u", ")))) {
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
    for (const Values& r : tr.selectAll(QStringLiteral("SELECT rq, mc FROM kq_jjrq")))
        if (!r[1].toString().isEmpty()) lk->holidays.insert(r[0].toString(), r[1].toString());
    for (const Values& r : tr.selectAll(QStringLiteral("SELECT kqbm, kqmc FROM kq_kqxm")))
        lk->items.insert(r[0].toString(), r[1].toString());
    for (const Values& r : tr.selectAll(
             QStringLiteral(
                 "SELECT rylsh, kqbm, qsrq, qssj, zzrq, zzsj FROM kq_kqjl WHERE zzrq >= ? AND qsrq <= ?"),
             {first, last}))
        lk->addRegistration(r[0].toString(), {r[1].toString(), r[2], r[3], r[4], r[5]});

    // Schedules: the cells of the days of the period, each month from the table of its year.
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QStringLiteral("rq%1").arg(d, 2, 10, QLatin1Char('0'));
    for (int year : yearsOf(first, last)) {
        const QString table = YearlyTables::tableName(QStringLiteral("kq_pb"), year);
        if (!tr.tableExists(table)) continue;
        const auto rows =
            tr.selectAll(QStringLiteral("SELECT rylsh, kqyf, %1 FROM %2 WHERE kqyf >= ? AND kqyf <= ?")
                             .arg(cells.join(u", "), table),
                         {first.left(6), last.left(6)});
        for (const Values& r : rows) {
            const QString month = r[1].toString();
            for (int d = 1; d <= 31; ++d) {
                const QString code = r[1 + d].toString();
                const QString day = month + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                if (!code.isEmpty() && day >= first && day <= last)
                    lk->setSchedule(r[0].toString(), day, code);
            }
        }
    }
    return lk;
}

QStringList DailyStore::existingTables(const QString& base, const QList<int>& years) {
    QStringList tables;
    for (int y : years) {
        const QString t = YearlyTables::tableName(base, y);
        if (m_tr.tableExists(t)) tables << t;
    }
    return tables;
}

DailyStore::Outcome DailyStore::importPunches(const QString& ksrq, const QString& jsrq,
                                              const StaffFilter& filter, const ImportRun& run,
                                              const std::function<bool()>& again) {
    Outcome out;
    auto failed = [&](const QString& why) {
        if (m_tr.inTransaction()) m_tr.rollback();
        out.kind = Outcome::Failed;
        out.error = why;
        return out;
    };
    const bool hasDays = !ksrq.isEmpty() && ksrq <= jsrq;
    const QList<int> years = hasDays ? yearsOf(ksrq, jsrq) : QList<int>();
    if (m_tableCheck)
        for (int y : years)
            if (!m_tableCheck(QStringLiteral("kq_rr"), y))
                return failed(QStringLiteral("no daily table of %1").arg(y));
    const QStringList tables = existingTables(QStringLiteral("kq_rr"), years);

    long long earlier = 0;
    for (const QString& t : tables)
        earlier +=
            m_tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqrq >= ? AND kqrq <= ?").arg(t),
                             {ksrq, jsrq})
                .value_or(Value(0))
                .toInt();
    if (earlier > 0 && again && !again()) {
        out.kind = Outcome::Cancelled;
        return out;
    }
    if (!hasDays) return out;

    const QString previous = dayAfter(ksrq, -1);
    const std::unique_ptr<MemoryLookups> lookups = readLookups(m_tr, previous, jsrq);
    Values filterBinds;
    const QString filterWhere = filter.where(filterBinds);
    const QString filtered = filterWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + filterWhere;

    // The staff seeded: in service and admitted by the filter.
    Values inServiceBinds = filterBinds;
    const QString inService = QStringLiteral("SELECT rylsh FROM rs_ygzl WHERE lgbz = '1'") + filtered;
    QStringList seeded;
    for (const Values& r : m_tr.selectAll(inService + QStringLiteral(" ORDER BY rylsh"), inServiceBinds))
        seeded << r[0].toString();

    // The punches of the filtered staff, each day's from its own year's table.
    const QStringList punchColumns{"rylsh", "ygbh", "ygxm", "ygkh", "xzzw", "kqfs", "zlxx", "zrxx",
                                   "bzbh",  "ksbh", "bmbh", "gsbh", "bcbh", "dkcs", "skrq", "sksj"};
    const QStringList punchTables = existingTables(QStringLiteral("kq_jl"), years);
    Values punchBinds;
    Values periodBinds{ksrq, jsrq};
    periodBinds << filterBinds;
    const QString punchWhere = QStringLiteral("skrq >= ? AND skrq <= ?") + filtered;
    QList<Punch> punches;
    if (!punchTables.isEmpty()) {
        const QString sql = overTables(punchTables, punchColumns, punchWhere, periodBinds, punchBinds) +
                            QStringLiteral(" ORDER BY skrq, sksj, rylsh");
        auto cursor = m_tr.declare(sql, punchBinds);
        if (m_tr.sqlcode != 0) return failed(m_tr.sqlerrtext);
        Values r;
        while (cursor->fetch(r) == 0) {
            Punch p;
            p.rylsh = r[0].toString();
            Value* fields[] = {&p.ygbh, &p.ygxm, &p.ygkh, &p.xzzw, &p.kqfs, &p.zlxx, &p.zrxx,
                               &p.bzbh, &p.ksbh, &p.bmbh, &p.gsbh, &p.bcbh, &p.dkcs};
            for (int i = 0; i < 13; ++i) *fields[i] = r[1 + i];
            p.skrq = r[14].toString();
            p.sksj = r[15].toString();
            punches << p;
        }
        if (m_tr.sqlcode == -1) return failed(m_tr.sqlerrtext);
        cursor->close();
    }

    // The earlier rows of the period that go: those of the filtered staff, and every row of a staff
    // member about to be seeded (a row that no longer matches the filter would clash with the new one).
    QString gone = QStringLiteral("1 = 1");
    Values goneBinds;
    if (!filterWhere.isEmpty()) {
        goneBinds = filterBinds;
        goneBinds << filterBinds;
        gone = QStringLiteral("(%1 OR rylsh IN (%2))").arg(filterWhere, inService);
    }
    const std::unique_ptr<DataStore> removed =
        rowStore(m_tr, {QStringLiteral("rylsh"), QStringLiteral("kqrq")});
    Values removedBinds;
    Values removedWhereBinds{ksrq, jsrq};
    removedWhereBinds << goneBinds;
    if (!tables.isEmpty()) {
        const QString sql = overTables(tables, {QStringLiteral("rylsh"), QStringLiteral("kqrq")},
                                       QStringLiteral("kqrq >= ? AND kqrq <= ? AND ") + gone,
                                       removedWhereBinds, removedBinds);
        if (!removed->setSqlSelect(sql) || removed->retrieve(removedBinds) < 0)
            return failed(removed->lastError());
        for (long r = removed->rowCount(); r >= 1; --r) removed->deleteRow(r);
    }

    // The rows that stay and that a punch may write: the day before the period, and the period's rows
    // of punching staff that do not go.
    const std::unique_ptr<DataStore> rows = rowStore(m_tr, dailyColumns());
    const QStringList readTables = existingTables(QStringLiteral("kq_rr"), yearsOf(previous, jsrq));
    if (!readTables.isEmpty() && !punchTables.isEmpty()) {
        Values punchingBinds;
        const QString punching =
            overTables(punchTables, {QStringLiteral("rylsh")}, punchWhere, periodBinds, punchingBinds);
        Values keptBinds{previous, jsrq, ksrq};
        keptBinds << goneBinds << punchingBinds;
        const QString kept =
            QStringLiteral(
                "kqrq >= ? AND kqrq <= ? AND (kqrq < ? OR CASE WHEN %1 THEN 1 ELSE 0 END = 0) "
                "AND rylsh IN (%2)")
                .arg(gone, punching);
        Values binds;
        const QString sql = overTables(readTables, dailyColumns(), kept, keptBinds, binds);
        if (!rows->setSqlSelect(sql) || rows->retrieve(binds) < 0) return failed(rows->lastError());
    }

    PunchImport import(*lookups, run);
    QHash<QString, long> stored;
    for (long r = 1; r <= rows->rowCount(); ++r) {
        DailyRow row;
        for (int c = 0; c < col::count; ++c) row[c] = rows->getItem(r, c + 1);
        stored.insert(key(row.str(col::rylsh), row.str(col::kqrq)), r);
        import.addExisting(row);
    }
    for (QDate d = datetext::toDate(ksrq), end = datetext::toDate(jsrq); d <= end; d = d.addDays(1)) {
        const QString day = datetext::date(d);
        for (const QString& rylsh : seeded)
            if (const Staff* s = lookups->staff(rylsh)) import.seed(*s, day);
    }
    for (const Punch& p : punches) import.place(p);

    for (const DailyRow& row : import.rows()) {
        long r = 0;
        if (row.fresh) {
            r = rows->insertRow(0);
        } else {
            r = stored.value(key(row.str(col::rylsh), row.str(col::kqrq)));
        }
        for (int c = 0; c < col::count; ++c)
            if (!(row.fresh && row[c].isNull())) rows->setItem(r, c + 1, row[c]);
        if (row.fresh) ++out.rows;
    }
    out.removed = removed->deletedCount();
    const SaveOutcome saved = saveStep(m_tr, {removed.get(), rows.get()});
    if (!saved) return failed(saved.error);
    return out;
}

DailyStore::Outcome DailyStore::judge(const Profile& profile, const QString& ksrq, const QString& jsrq,
                                      const StaffFilter& filter) {
    Outcome out;
    const QStringList tables = existingTables(QStringLiteral("kq_rr"), yearsOf(ksrq, jsrq));
    if (tables.isEmpty() || ksrq > jsrq) return out;

    static const QStringList columns = [] {
        QStringList c{"rylsh", "kqrq", "kqfs", "bcbh", "skcs", "cdsj", "ztsj", "cqsj"};
        for (int n = 1; n <= 6; ++n) c << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        for (const char* g : {"jb", "qj", "kg", "gs", "xx", "tg", "cc"})
            c << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj" << QString::fromLatin1(g) + "lx";
        return c;
    }();
    enum { Rylsh = 1, Kqrq, Kqfs, Bcbh, Skcs, Cdsj, Ztsj, Cqsj, Slots, Groups = Slots + 12 };

    Values filterBinds;
    const QString filterWhere = filter.where(filterBinds);
    Values whereBinds{ksrq, jsrq};
    whereBinds << filterBinds;
    Values binds;
    const QString sql =
        overTables(tables, columns,
                   QStringLiteral("kqrq >= ? AND kqrq <= ?") +
                       (filterWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + filterWhere),
                   whereBinds, binds) +
        QStringLiteral(" ORDER BY kqrq, rylsh");
    const std::unique_ptr<DataStore> rows = rowStore(m_tr, columns);
    if (!rows->setSqlSelect(sql) || rows->retrieve(binds) < 0) {
        out.kind = Outcome::Failed;
        out.error = rows->lastError();
        return out;
    }
    const std::unique_ptr<MemoryLookups> lookups = readLookups(m_tr, ksrq, jsrq);
    auto text = [&](long r, int c) {
        const Value v = rows->getItem(r, c);
        return v.isNull() ? Text() : Text(v.toString());
    };
    auto set = [&](long r, int c, const Text& t) { rows->setItem(r, c, t ? Value(*t) : Value()); };

    const long count = rows->rowCount();
    QList<long> outside;
    for (long r = 1; r <= count; ++r) {
        if (m_progress) m_progress(r, count);
        DayInput in;
        in.rylsh = rows->getItemString(r, QStringLiteral("rylsh"));
        in.kqrq = rows->getItemString(r, QStringLiteral("kqrq"));
        in.kqfs = text(r, Kqfs);
        in.bcbh = text(r, Bcbh);
        if (const Value v = rows->getItem(r, Skcs); !v.isNull()) in.skcs = v.toInt();
        if (const Value v = rows->getItem(r, Cdsj); !v.isNull()) in.cdsj = v.toDecimal();
        if (const Value v = rows->getItem(r, Ztsj); !v.isNull()) in.ztsj = v.toDecimal();
        for (int n = 0; n < 6; ++n) {
            in.kqsj[n] = text(r, Slots + 2 * n);
            in.kqjg[n] = text(r, Slots + 2 * n + 1);
        }
        const DayOutput o = judgeDay(profile, in, *lookups);
        rows->setItem(r, Bcbh, o.bcbh);
        rows->setItem(r, Skcs, o.skcs ? Value(*o.skcs) : Value());
        for (int n = 0; n < 6; ++n) {
            set(r, Slots + 2 * n, o.kqsj[n]);
            set(r, Slots + 2 * n + 1, o.kqjg[n]);
        }
        rows->setItem(r, Cqsj, o.cqsj);
        int c = Groups;
        for (const DayKind* k : {&o.jb, &o.qj, &o.kg, &o.gs, &o.xx, &o.tg, &o.cc}) {
            rows->setItem(r, c++, Value(k->count));
            rows->setItem(r, c++, k->time);
            rows->setItem(r, c++, k->word);
        }
        if (outsideEmployment(lookups->staff(in.rylsh), in.kqrq)) outside << r;
    }
    for (auto it = outside.crbegin(); it != outside.crend(); ++it) rows->deleteRow(*it);
    out.rows = count - outside.size();
    out.removed = outside.size();
    const SaveOutcome saved = saveStep(m_tr, {rows.get()});
    if (!saved) {
        out.kind = Outcome::Failed;
        out.error = saved.error;
    }
    return out;
}

}  // namespace pelmo::kqdaily
