/*
 * Copies staff from two outside sources into the system's tables by two separate paths.
 * importPersonnel reads its source whole, then hands the rows to importUnits and importStaff,
 * which write through the same transaction and leave commit and rollback to their caller, so that
 * import is kept or dropped as one. importCentralStaff copies full rs_ygzl rows under the serials
 * they already have and commits row by row, so one refused row does not cost the others. Both
 * report through a result struct, which the matching importMessage turns into the text for the
 * user.
 */
#include "base/clockdb/staff_import.h"

#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

#include <QSet>

namespace pelmo::clockdb {

namespace {

QString str(const Value& v) { return v.toString(); }

// Adds one to the greatest serial and pads with zeros to six digits: "000041" gives "000042". A
// null, non-numeric or negative value counts as 0, so an empty table starts at "000001". Longer
// numbers are not cut.
QString nextSerial(const Value& greatest) {
    bool ok = false;
    const long long n = str(greatest).trimmed().toLongLong(&ok);
    const QString next = QString::number((ok && n >= 0 ? n : 0) + 1);
    return next.size() < 6 ? QString(6 - next.size(), u'0') + next : next;
}

/// Departments of the source into rs_bmzl, found by code. False when a statement failed.
bool importUnits(Transaction& sqlca, const QList<Values>& units, const QString& gsbh, const Values& stamp,
                 PersonnelImport& r) {
    // Sets of codes rather than counters, so a code the source lists under two names is counted
    // once.
    QSet<QString> added, updated;
    for (const Values& u : units) {
        const QString code = str(u.value(0));
        if (code.isEmpty()) continue;
        Values args{u.value(1), gsbh};
        // The order must follow the placeholders: stamp fills czrq, czsj and czy, and the code
        // comes last for the WHERE.
        args << stamp << code;
        if (sqlca.execute(QStringLiteral("UPDATE rs_bmzl SET bmmc = ?, gsbh = ?, czrq = ?, czsj = ?, czy = ? "
                                         "WHERE bmbh = ?"),
                          args) < 0)
            return false;
        // The update doubles as the existence test: only when it touched no row is the department
        // inserted below.
        if (sqlca.sqlnrows > 0) {
            // A code read twice is one department: the later name wins.
            if (!added.contains(code)) updated.insert(code);
            continue;
        }
        Values insert{code, u.value(1), gsbh};
        insert << stamp;
        if (sqlca.execute(QStringLiteral("INSERT INTO rs_bmzl (bmbh, bmmc, gsbh, czrq, czsj, czy) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          insert) < 0)
            return false;
        added.insert(code);
    }
    r.unitsAdded = int(added.size());
    r.unitsUpdated = int(updated.size());
    return true;
}

/// Staff of the source into rs_ygzl, found by staff number and name. False when a statement failed.
bool importStaff(Transaction& sqlca, const QList<Values>& staff, const QString& gsbh, const Values& stamp,
                 const ImportProgress& progress, PersonnelImport& r) {
    // Both sets hold serials, not source rows. Two rows with the same number and name but
    // different cards count as one person: the first inserts, the second finds that new record and
    // updates it, giving 1 added and 0 updated.
    QSet<QString> added, updated;
    for (qsizetype i = 0; i < staff.size(); ++i) {
        // Reported before the row is handled and counted from 1, so the third of 120 rows shows
        // "3/120", even if it is then skipped.
        if (progress) progress(QStringLiteral("%1/%2").arg(i + 1).arg(staff.size()));
        const Values& s = staff.at(i);
        const QString bmbh = str(s.value(0)), ygbh = str(s.value(1)), ygxm = str(s.value(2));
        if (ygbh.isEmpty()) {
            ++r.skipped;
            continue;
        }
        // Only this exact word gives "2"; any other value, an empty one included, is stored as
        // "1".
        const QString xb = str(s.value(3)) == u"女" ? QStringLiteral("2") : QStringLiteral("1");
        // A staff member without a name is found as one: an empty name never equals itself in SQL.
        const QList<Values> found = sqlca.selectAll(
            ygxm.isEmpty()
                ? QStringLiteral(
                      "SELECT rylsh, bmbh FROM rs_ygzl WHERE ygbh = ? AND (ygxm IS NULL OR ygxm = '') "
                      "ORDER BY rylsh")
                : QStringLiteral(
                      "SELECT rylsh, bmbh FROM rs_ygzl WHERE ygbh = ? AND ygxm = ? ORDER BY rylsh"),
            ygxm.isEmpty() ? Values{ygbh} : Values{ygbh, ygxm});
        // Checked before the result is used: a failed read would otherwise look like a new staff
        // member and lead to an insert.
        if (sqlca.sqlcode < 0) return false;
        if (!found.isEmpty()) {
            // When several records match, the lowest serial is the one updated, because of the
            // ORDER BY.
            const QString rylsh = str(found.first().value(0));
            // Section and team are kept while the department stays: the source does not know them.
            const bool moved = str(found.first().value(1)) != bmbh;
            // Number and name are not rewritten, since they are what the record was found by. The
            // serial goes last, for the WHERE.
            Values args{s.value(4), bmbh, gsbh, xb};
            args << stamp << rylsh;
            // The %1 slot clears section and team in the same statement when the department
            // changed. lgbz is set to '1' whatever it held before.
            if (sqlca.execute(
                    QStringLiteral("UPDATE rs_ygzl SET ygkh = ?, bmbh = ?, gsbh = ?, xb = ?, lgbz = '1', "
                                   "czrq = ?, czsj = ?, czy = ?%1 WHERE rylsh = ?")
                        .arg(moved ? QStringLiteral(", ksbh = '', bzbh = ''") : QString()),
                    args) < 0)
                return false;
            if (!added.contains(rylsh)) updated.insert(rylsh);
            continue;
        }
        // The first value is an empty place for rylsh, which nextSerial works out from the
        // greatest serial in the table. The rest follow the column order of the insert, where
        // section and team are fixed as empty text.
        Values args{Value(), ygbh, s.value(2), s.value(4), bmbh, gsbh, xb};
        args << stamp;
        const auto serial = insertWithNextNumber(
            sqlca, QStringLiteral("SELECT max(rylsh) FROM rs_ygzl"), {},
            [](const Value& greatest) { return Value(nextSerial(greatest)); },
            QStringLiteral(
                "INSERT INTO rs_ygzl (rylsh, ygbh, ygxm, ygkh, bmbh, ksbh, bzbh, gsbh, xb, lgbz, czrq, "
                "czsj, czy) VALUES (?, ?, ?, ?, ?, '', '', ?, ?, '1', ?, ?, ?)"),
            args, 0);
        if (!serial) return false;
        added.insert(str(*serial));
    }
    r.staffAdded = int(added.size());
    r.staffUpdated = int(updated.size());
    return true;
}

}  // namespace

// Runs in a fixed order: company, source reads, departments, staff, commit. Each early return
// hands back r, whose ok is still false.
PersonnelImport importPersonnel(Transaction& sqlca, Transaction& personnel, const QString& operatorName,
                                const ImportProgress& progress) {
    PersonnelImport r;
    const QList<Values> company = sqlca.selectAll(QStringLiteral("SELECT gsbh FROM rs_gszl ORDER BY gsbh"));
    // Tested before the list is looked at, so that a failed read is not reported as a missing
    // company.
    if (sqlca.sqlcode < 0) return r;
    const QString gsbh = company.isEmpty() ? QString() : str(company.first().value(0));
    if (gsbh.isEmpty()) {
        r.noCompany = true;
        return r;
    }
    // The source is read whole before anything is written, so a read that breaks off changes nothing.
    const QList<Values> units =
        personnel.selectAll(QStringLiteral("SELECT DISTINCT bmbh, bmmc FROM p_bmbh ORDER BY bmbh"));
    if (personnel.sqlcode < 0) return r;
    const QList<Values> staff = personnel.selectAll(
        QStringLiteral("SELECT DISTINCT bmbh, zgbh, zgxm, xb, kh FROM p_bmzg ORDER BY bmbh, zgbh"));
    if (personnel.sqlcode < 0) return r;

    // Taken once, so every row written by this run carries the same date and time, even if it
    // passes midnight.
    const Values stamp{datetext::today(), datetext::nowTime(), operatorName};
    // Counts gather here and not in r, so a run that is rolled back returns zeros instead of the
    // numbers it had reached.
    PersonnelImport counted;
    // The || chain stops at the first failure: staff are not tried after a failed department, and
    // the commit is reached only when both steps succeeded.
    if (!importUnits(sqlca, units, gsbh, stamp, counted) ||
        !importStaff(sqlca, staff, gsbh, stamp, progress, counted) || sqlca.commit() != 0) {
        sqlca.rollback();
        return r;
    }
    counted.ok = true;
    return counted;
}

// noCompany is tested first because ok is false in that case too, and the general failure text
// would hide the reason.
QString importMessage(const PersonnelImport& r) {
    if (r.noCompany) return QStringLiteral("没有公司资料,员工资料未能导入!!!");
    if (!r.ok) return QStringLiteral("员工资料导入失败,系统中的资料没有改变!!!");
    return QStringLiteral(
               "员工资料已经成功导入!!!\n部门: 新增%1个, 更新%2个\n员工: 新增%3个, 更新%4个, 跳过%5个")
        .arg(r.unitsAdded)
        .arg(r.unitsUpdated)
        .arg(r.staffAdded)
        .arg(r.staffUpdated)
        .arg(r.skipped);
}

// The order is shared by the select, the insert and the row values, and importCentralStaff takes
// the serial from position 0, so rylsh must stay first. The text is split at single spaces: every
// piece but the last needs its trailing space, or two names would run together.
const QStringList& centralStaffColumns() {
    static const QStringList all =
        QStringLiteral(
            "rylsh gsbh bmbh ksbh bzbh ygbh ygxm ywxm sfzh csrq nl xb sg sl jg mz hkxz "
            "hyzk brsf zzmm rdsj whcd byyx sxzy bysj wyyz wyjb xw cjgzsj gl jbdwsj "
            "bdwgl htlx htbh htqssj htzzsj jszc pdsj yhtc xzzw gzjb gwgz gzzh dhhm "
            "chhm zzdh jtzz yzbm ssbh cwbh zzzh ldsch jhsy yhzhh gjjzh shbxh bxqssj "
            "bxzzsj yjfnx bdwjfnx sjjfnx lgbz lgsj lgyy rylb ygkh bcbh klx jbgz zlxx "
            "zrxx byjq ljjq kqbz dkcs xccs jccs ljcs ljje xfje ksye zkrq zkr czrq "
            "czsj czy bz")
            .split(u' ');
    return all;
}

CentralImport importCentralStaff(Transaction& sqlca, Transaction& central, const QString& since,
                                 const ImportProgress& progress) {
    CentralImport r;
    const QStringList& columns = centralStaffColumns();
    const QString list = columns.join(QStringLiteral(", "));
    // Comparing as text works because "yyyymmdd" sorts in date order. An empty value or "00000000"
    // reads all records; "20240301" reads those from that day on.
    const bool filtered = !since.isEmpty() && since > QStringLiteral("00000000");
    const QList<Values> rows =
        central.selectAll(QStringLiteral("SELECT %1 FROM rs_ygzl%2 ORDER BY gsbh, bmbh, ksbh, bzbh, rylsh")
                              .arg(list, filtered ? QStringLiteral(" WHERE czrq >= ?") : QString()),
                          filtered ? Values{since} : Values{});
    if (central.sqlcode < 0) {
        r.readFailed = true;
        return r;
    }
    // These are located by name in the column list, so each must remain in centralStaffColumns; a
    // missing name would give position -1.
    static const QStringList whole{QStringLiteral("dkcs"), QStringLiteral("xccs"), QStringLiteral("jccs"),
                                   QStringLiteral("ljcs")};
    // One placeholder for each column, so the insert keeps in step with the list when it changes.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)").arg(list, marks.join(u','));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (progress) progress(QStringLiteral("%1/%2").arg(i + 1).arg(rows.size()));
        Values row = rows.at(i);
        const auto count =
            sqlca.selectValue(QStringLiteral("SELECT COUNT(*) FROM rs_ygzl WHERE rylsh = ?"), {row.value(0)});
        // No count means the check itself failed; the row is not inserted on a guess, and the run
        // goes on with the next.
        if (!count) {
            ++r.failed;
            continue;
        }
        // A serial that the source holds twice also ends here the second time, since its first row
        // is already committed.
        if (count->toInt() > 0) {
            ++r.present;
            continue;
        }
        // Counts are whole numbers: a fraction is cut off toward zero.
        for (const QString& c : whole)
            if (const qsizetype at = columns.indexOf(c); !row.value(at).isNull())
                row[at] = row.value(at).toInt();
        // The rollback undoes this row alone, as earlier ones are already committed, and leaves
        // the transaction clear for the next.
        if (sqlca.execute(insert, row) < 0 || sqlca.commit() != 0) {
            sqlca.rollback();
            ++r.failed;
            continue;
        }
        ++r.added;
    }
    return r;
}

// Records already present do not count as a failure; a single refused one changes the headline and
// adds the failure count.
QString importMessage(const CentralImport& r) {
    if (r.readFailed) return QStringLiteral("未能读取最新员工资料,导入失败!!!");
    QString text = r.failed > 0 ? QStringLiteral("最新员工资料未能全部导入系统!!!")
                                : QStringLiteral("最新员工资料已经导入系统!!!");
    text += QStringLiteral("\n新增%1个, 已有%2个").arg(r.added).arg(r.present);
    if (r.failed > 0) text += QStringLiteral(", 失败%1个").arg(r.failed);
    return text;
}

}  // namespace pelmo::clockdb
