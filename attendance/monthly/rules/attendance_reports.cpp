/*
 * Turns the filters of the attendance reports into statements and their sort items into key text;
 * running a statement is left to the caller. A Query comes back with its text, its values in the
 * order of the question marks, and the tables it names. For the yearly tables, existence is
 * checked first: an empty text with `failed` unset means there is nothing to read, while `failed`
 * means the check itself went wrong. The column lists also fix the order of the SELECTs, so lists
 * and statements have to change together.
 */
#include "attendance/monthly/rules/attendance_reports.h"

#include "attendance/daily/rules/daily_store.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/dialect.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqreports {

namespace {

// The alias goes before the whole item, so an item may carry a rename: "jbsj AS prjbsj" becomes
// "y.jbsj AS prjbsj".
QString prefixed(const QString& alias, const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns) out << alias + u'.' + c;
    return out.join(QStringLiteral(", "));
}

QString orderOf(const QString& item, std::initializer_list<std::pair<const char*, const char*>> orders) {
    for (const auto& [name, keys] : orders)
        if (item == QString::fromUtf8(name)) return QString::fromLatin1(keys);
    return {};
}

}  // namespace

// The order matters beyond the layout: dayGridColumns and monthlyQuery both cut this list after
// its 58th name, wskcs, and put the day's columns there. A column added or removed before that
// point moves the cut in both places.
const QStringList& monthlyListColumns() {
    static const QStringList c{"rylsh", "gsbh",   "bmbh", "ksbh",   "bzbh", "bcbh", "ygbh", "ygxm", "ygkh",
                               "xzzw",  "kqfs",   "zlxx", "zrxx",   "kqny", "qsrq", "zzrq", "sycj", "byjq",
                               "byxj",  "bycj",   "bycq", "cd",     "cdsj", "zt",   "ztsj", "jb",   "jbsj",
                               "tsjb",  "tsjbsj", "jrjb", "jrjbsj", "bj",   "bjsj", "sj",   "sjsj", "cc",
                               "ccsj",  "kg",     "kgsj", "hh",     "ss",   "gs",   "gssj", "cj",   "tg",
                               "tgsj",  "nx",     "nxsj", "bx",     "bxsj", "qt",   "hj",   "z5",   "z6",
                               "z0",    "zb",     "yb",   "wskcs",  "czrq", "czsj", "czy",  "bz",   "qjcs"};
    return c;
}

const QStringList& dayGridColumns() {
    static const QStringList c = [] {
        // The monthly jbsj is renamed because the day brings a jbsj of its own. The result is 58
        // monthly names, 5 of the day, then the remaining 5 from czrq to qjcs, in the order
        // monthlyQuery selects them.
        QStringList out = monthlyListColumns().mid(0, 58);
        out[out.indexOf(QStringLiteral("jbsj"))] = QStringLiteral("prjbsj");
        out << QStringList{"kqrq", "kqxq", "cqsj", "jbsj", "jblx"} << monthlyListColumns().mid(58);
        return out;
    }();
    return c;
}

Query monthlyQuery(Transaction& tr, const MonthlyFilter& f) {
    Query q;
    bool ok = false;
    const int year = f.ny.left(4).toInt(&ok);
    // Only the length and a numeric year are tested here. A month text that fails gives an empty
    // query with `failed` unset, just as a missing table does.
    if (!ok || f.ny.size() != 6) return q;
    const QString monthly = YearlyTables::tableName(QStringLiteral("kq_yy"), year);
    const QString daily = YearlyTables::tableName(QStringLiteral("kq_rr"), year);
    q.tables << monthly;
    if (f.dayGrid) q.tables << daily;
    for (const QString& t : q.tables) {
        if (!tr.tableExists(t)) {
            // tableExists answers false both for a missing table and for a check that could not be
            // made; sqlcode -1 tells the second case.
            q.failed = tr.sqlcode == -1;
            return q;
        }
    }

    QStringList where{QStringLiteral("kqny = ?")};
    q.binds << f.ny;
    const QString staff = f.staff.where(q.binds, tr.dialect());
    if (!staff.isEmpty()) where << staff;
    const QStringList& list = monthlyListColumns();
    // One arg call fills all the places at once, so a text such as %1 inside the staff condition
    // is not taken for a place.
    const QString rows =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(list.join(QStringLiteral(", ")), monthly, where.join(QStringLiteral(" AND ")));
    if (!f.dayGrid) {
        q.sql =
            rows + QStringLiteral(
                       " ORDER BY gsbh COLLATE gbk, bmbh COLLATE gbk, ksbh COLLATE gbk, bzbh COLLATE gbk, "
                       "ygbh COLLATE gbk");
        return q;
    }
    QStringList head = list.mid(0, 58);
    head[head.indexOf(QStringLiteral("jbsj"))] = QStringLiteral("jbsj AS prjbsj");
    // The monthly rows are narrowed in the inner SELECT y, so its question marks come before the
    // two of r. The join is an inner one: staff without a daily row in the month do not appear in
    // the day grid.
    q.sql = QStringLiteral(
                "SELECT %1, r.kqrq, r.kqxq, r.cqsj, r.jbsj, r.jblx, %2 FROM (%3) y JOIN (SELECT rylsh, kqrq, "
                "kqxq, cqsj, jbsj, jblx FROM %4 WHERE kqrq >= ? AND kqrq <= ?) r ON y.rylsh = r.rylsh "
                "ORDER BY y.gsbh COLLATE gbk, y.bmbh COLLATE gbk, y.ksbh COLLATE gbk, y.bzbh COLLATE gbk, "
                "y.ygbh COLLATE gbk, y.rylsh COLLATE gbk, r.kqrq COLLATE gbk")
                .arg(prefixed(QStringLiteral("y"), head), prefixed(QStringLiteral("y"), list.mid(58)), rows,
                     daily);
    // Dates compare as text, so 31 closes every month: 20240201 to 20240231 takes in all of
    // February. These values must be bound after those of the month and the staff.
    q.binds << f.ny + QStringLiteral("01") << f.ny + QStringLiteral("31");
    return q;
}

QString monthTitle(const QString& ny) {
    return ny.left(4) + QStringLiteral("年") + ny.mid(4, 2) + QStringLiteral("月份");
}

QString monthlyOrderOf(const QString& item) {
    // 班次, 日期 and 部门 end in ygbh, so rows that share a shift, date or unit still come in a fixed
    // order.
    return orderOf(item, {{"工号", "ygbh A"},
                          {"姓名", "ygxm A"},
                          {"班次", "bcbh A, ygbh A"},
                          {"日期", "qsrq A, ygbh A"},
                          {"部门", "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"}});
}

const QStringList& staffListColumns() {
    // Every column that staffOrderOf sorts by must be in this list, shown or not.
    static const QStringList c{"rylsh", "ygbh", "ygxm", "sfzh", "ygkh", "yhzhh", "bcbh", "bmbh", "xzzw",
                               "gzjb", "gsbh", "ksbh", "bzbh", "klx", "jbgz", "zlxx", "zrxx", "byjq", "ljjq",
                               "dkcs", "kqbz", "xccs", "jccs", "ksye", "ljcs", "ljje", "xfje", "zkrq", "zkr",
                               "czrq", "czsj", "czy", "bz",
                               // Not shown: what the sort items name.
                               "xb", "ldsch", "csrq", "htqssj", "htzzsj", "jg", "whcd", "rylb", "htlx"};
    return c;
}

Query staffListQuery(const Dialect& dialect, const kqdaily::StaffFilter& f) {
    Query q;
    QStringList where{QStringLiteral("lgbz = '1'")};
    // Typed text takes precedence and the query condition is then ignored. With neither, all staff
    // with lgbz 1 are read. textSearch adds its values to q.binds itself.
    if (!f.nameText.isEmpty())
        where << textSearch(dialect, f.nameText,
                            {QStringLiteral("ygbh"), QStringLiteral("ygkh"), QStringLiteral("sfzh")},
                            {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, q.binds);
    else if (!f.conditionSql.isEmpty()) {
        where << f.conditionSql;
        q.binds << f.conditionBinds;
    }
    q.tables << QStringLiteral("rs_ygzl");
    q.sql = QStringLiteral(
                "SELECT %1 FROM rs_ygzl WHERE %2 ORDER BY gsbh COLLATE gbk, bmbh COLLATE gbk, "
                "ksbh COLLATE gbk, bzbh COLLATE gbk, ygbh COLLATE gbk")
                .arg(staffListColumns().join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    return q;
}

// Keys keep the form "column A, column A", because statisticsOrderOf splits this text to find the
// column names.
QString staffOrderOf(const QString& item) {
    return orderOf(item, {{"工号", "ygbh A"},
                          {"姓名", "ygxm A"},
                          {"性别", "xb A, ygbh A"},
                          {"身份证", "sfzh A"},
                          {"就业证", "ldsch A"},
                          {"出生日期", "csrq A, ygbh A"},
                          {"合同始期", "htqssj A, ygbh A"},
                          {"合同终期", "htzzsj A, ygbh A"},
                          {"常住户口", "jg A, ygbh A"},
                          {"文化程度", "whcd A, ygbh A"},
                          {"人员类别", "rylb A, ygbh A"},
                          {"合同类型", "htlx A, ygbh A"},
                          {"所在部门", "bmbh A, ygbh A"}});
}

namespace {

// Each year's branch selects these same names in this order, as UNION ALL matches columns by
// position.
const QStringList& statisticsDaily() {
    static const QStringList c{"rylsh", "gsbh",  "bmbh",  "ksbh",  "bzbh",  "bcbh",  "ygbh",  "ygkh",
                               "ygxm",  "xzzw",  "kqfs",  "kqrq",  "kqxq",  "kqsj1", "kqjg1", "kqsj2",
                               "kqjg2", "kqsj3", "kqjg3", "kqsj4", "kqjg4", "skcs",  "cd",    "cdsj",
                               "zt",    "ztsj",  "jb",    "jbsj",  "czrq",  "czsj",  "czy",   "bz"};
    return c;
}

}  // namespace

const QStringList& statisticsColumns() {
    // The two head counts are worked out in the outer SELECT of statisticsQuery and stand last
    // there too.
    static const QStringList c = statisticsDaily() + QStringList{"zgrs", "tdrs"};
    return c;
}

Query statisticsQuery(Transaction& tr, const StatisticsFilter& f) {
    Query q;
    QStringList branches;
    const QString columns = statisticsDaily().join(QStringLiteral(", "));
    // A period from 20231225 to 20240105 gives one branch for 2023 and one for 2024. Each branch
    // repeats the period and staff values, because its question marks are its own.
    for (int year : kqdaily::yearsOf(f.ksrq, f.jsrq)) {
        const QString table = YearlyTables::tableName(QStringLiteral("kq_rr"), year);
        if (!tr.tableExists(table)) {
            // A year without a table is passed over, but a check that failed ends the query, so a
            // partial period is not taken for the whole.
            if (tr.sqlcode != -1) continue;
            q.failed = true;
            return q;
        }
        q.tables << table;
        QStringList where{QStringLiteral("kqrq >= ?"), QStringLiteral("kqrq <= ?")};
        q.binds << f.ksrq << f.jsrq;
        const QString staff = f.staff.where(q.binds, tr.dialect());
        if (!staff.isEmpty()) where << staff;
        branches << QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(columns, table, where.join(QStringLiteral(" AND ")));
    }
    if (branches.isEmpty()) return q;
    // A team's head count once a day: on the first of its rows in the report's order. Staff without a
    // team count as themselves in their section and department: the head count of their unit's day is
    // the number of their rows. A team code without a team row is not read.
    const QString teamless = QStringLiteral("(d.bzbh IS NULL OR d.bzbh = '')");
    // COALESCE puts null and empty codes into one group, so staff without a team in the same
    // section are counted together.
    const QString day =
        QStringLiteral("PARTITION BY d.kqrq, d.gsbh, d.bmbh, COALESCE(d.ksbh, ''), COALESCE(d.bzbh, '')");
    // Three rows without a team in one section and day each get zgrs 3, and tdrs is 3 on the first
    // and null on the others, so it sums to 3. A team registered with 12 and present with 10 rows
    // sums to 12.
    const QString headCount =
        QStringLiteral("CASE WHEN %1 THEN COUNT(*) OVER (%2) ELSE t.zgrs END").arg(teamless, day);
    // The LEFT JOIN keeps rows without a team, which an inner join would lose; the WHERE then
    // drops only team codes not found in rs_bzzl. ORDER BY d.ygbh, d.rylsh decides which row
    // carries tdrs.
    q.sql =
        QStringLiteral(
            "SELECT %1, %2 AS zgrs, CASE WHEN ROW_NUMBER() OVER (%3 ORDER BY d.ygbh, d.rylsh) = 1 THEN %2 "
            "END AS tdrs FROM (%4) d LEFT JOIN rs_bzzl t ON d.bzbh = t.bzbh WHERE t.bzbh IS NOT NULL OR %5 "
            "ORDER BY d.kqrq COLLATE gbk, d.gsbh COLLATE gbk, d.bmbh COLLATE gbk, d.ksbh COLLATE gbk, "
            "d.bzbh COLLATE gbk, d.ygbh COLLATE gbk, d.rylsh COLLATE gbk")
            .arg(prefixed(QStringLiteral("d"), statisticsDaily()), headCount, day,
                 branches.join(QStringLiteral(" UNION ALL ")), teamless);
    return q;
}

QString statisticsOrderOf(const QString& item) {
    const QString order = staffOrderOf(item);
    if (order.isEmpty()) return {};
    // The first word of each key is its column. 工号 passes and appends "ygbh A" to the unit keys;
    // 性别 needs xb, which the statistics do not read, so the result is empty.
    for (const QString& key : order.split(u','))
        if (!statisticsColumns().contains(key.trimmed().section(u' ', 0, 0))) return {};
    return QStringLiteral("kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ") + order;
}

// An empty text matches every shift, since every name contains it.
bool shiftMatches(const RowRef& shift, const QString& text) {
    return shift.str(QStringLiteral("bcbh")) == text || shift.str(QStringLiteral("bcmc")).contains(text);
}

}  // namespace pelmo::kqreports
