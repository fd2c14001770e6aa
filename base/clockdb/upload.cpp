#include "base/clockdb/upload.h"

#include "runtime/db/transaction.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace pelmo::clockdb {

namespace {

QString str(const Value& v) { return v.toString(); }

/// Runs one change on the clock's (or the system's) side and commits it: the rows it changed, or -1
/// when the statement or the commit was refused and the change rolled back, so it leaves nothing behind.
long writeAndCommit(Transaction& tr, const QString& sql, const Values& args) {
    const long changed = tr.execute(sql, args) < 0 ? -1 : tr.sqlnrows;
    if (changed < 0 || tr.commit() != 0) {
        tr.rollback();
        return -1;
    }
    return changed;
}

bool written(Transaction& tr, const QString& sql, const Values& args) {
    return writeAndCommit(tr, sql, args) >= 0;
}

// --- the organisation units -----------------------------------------------------------------------

struct UnitLevel {
    const char* table;        // the level's own table
    const char* code;         // its code column
    const char* name;         // its name column
    const char* parentCode;   // the parent's code in the same row
    const char* parentTable;  // where the parent's name is
    const char* parentName;
};

// In this order, so a unit written at one level is the parent found at the next.
constexpr UnitLevel kLevels[] = {
    {"rs_bmzl", "bmbh", "bmmc", "gsbh", "rs_gszl", "gsmc"},
    {"rs_kszl", "ksbh", "ksmc", "bmbh", "rs_bmzl", "bmmc"},
    {"rs_bzzl", "bzbh", "bzmc", "ksbh", "rs_kszl", "ksmc"},
};

/// The name of a unit by its code (empty when there is none).
QString nameByCode(Transaction& sqlca, const char* table, const char* nameColumn, const char* codeColumn,
                   const QString& code) {
    if (code.isEmpty()) return {};
    const QList<Values> rows =
        sqlca.selectAll(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(codeColumn)),
                        {code});
    return rows.isEmpty() ? QString() : str(rows.first().value(0));
}

/// The first kind's number of the department row of that name; 0 when there is none.
long long deptId(Transaction& clock, const QString& name) {
    if (name.isEmpty()) return 0;
    const QList<Values> rows = clock.selectAll(
        QStringLiteral("SELECT DEPTID FROM DEPARTMENTS WHERE DEPTNAME = ? ORDER BY DEPTID"), {name});
    return rows.isEmpty() ? 0 : rows.first().value(0).toInt();
}

/// The second kind's id of the department row of that name; empty when there is none.
QString departId(Transaction& clock, const QString& name) {
    if (name.isEmpty()) return {};
    const QList<Values> rows = clock.selectAll(
        QStringLiteral("SELECT depart_id FROM Departs WHERE depart_name = ? ORDER BY depart_id"), {name});
    return rows.isEmpty() ? QString() : str(rows.first().value(0));
}

/// Walks the departments, sections and teams; `present` tells whether a name is in the clock already,
/// `insert` writes a unit under the parent of the given name.
template <typename Present, typename Insert>
void walkUnits(Transaction& sqlca, Tally& tally, Present present, Insert insert) {
    for (const UnitLevel& level : kLevels) {
        const QList<Values> rows =
            sqlca.selectAll(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                                .arg(QLatin1String(level.code), QLatin1String(level.name),
                                     QLatin1String(level.parentCode), QLatin1String(level.table)));
        if (sqlca.sqlcode < 0) {
            ++tally.failed;
            continue;
        }
        for (const Values& row : rows) {
            const QString code = str(row.value(0));
            const QString name = str(row.value(1));
            if (name.isEmpty() || present(name)) continue;
            // Each row looks its parent up afresh: a parent found for an earlier row never carries over.
            const QString parent =
                nameByCode(sqlca, level.parentTable, level.parentName, level.parentCode, str(row.value(2)));
            if (parent.isEmpty() || !present(parent)) {
                ++tally.skipped;
                continue;
            }
            if (insert(code, name, parent) >= 0)
                ++tally.added;
            else
                ++tally.failed;
        }
    }
}

/// The company to name the clock's top row after: the first in code order.
QString firstCompanyName(Transaction& sqlca) {
    const QList<Values> rows = sqlca.selectAll(QStringLiteral("SELECT gsmc FROM rs_gszl ORDER BY gsbh"));
    return rows.isEmpty() ? QString() : str(rows.first().value(0));
}

// --- the staff ------------------------------------------------------------------------------------

/// The unit a staff member belongs to in the clock: its team, section, department or company, the
/// most specific one whose name the clock has. `found` answers whether a name is there.
template <typename Found>
void findUnit(Transaction& sqlca, const QString& gsbh, const QString& bmbh, const QString& ksbh,
              const QString& bzbh, Found found) {
    if (found(nameByCode(sqlca, "rs_bzzl", "bzmc", "bzbh", bzbh))) return;
    if (found(nameByCode(sqlca, "rs_kszl", "ksmc", "ksbh", ksbh))) return;
    if (found(nameByCode(sqlca, "rs_bmzl", "bmmc", "bmbh", bmbh))) return;
    found(nameByCode(sqlca, "rs_gszl", "gsmc", "gsbh", gsbh));
}

/// The name of a personnel code list entry whose code or name is `value` (a code match first); when the
/// list has none, "无" with `placeholders`, else the value itself.
QString codeListName(Transaction& sqlca, const QString& list, const QString& value, bool placeholders) {
    const QString none = placeholders ? QStringLiteral("无") : value;
    if (value.isEmpty()) return none;
    for (const char* column : {"bm", "mc"}) {
        const QList<Values> rows = sqlca.selectAll(
            QStringLiteral("SELECT mc FROM rs_dmb WHERE lb = ? AND xm = ? AND %1 = ? ORDER BY bm")
                .arg(QLatin1String(column)),
            {QStringLiteral("人事"), list, value});
        for (const Values& r : rows)
            if (!str(r.value(0)).isEmpty()) return str(r.value(0));
    }
    return none;
}

/// A stored date "yyyymmdd" as the clock's date-time; a date that is empty or no date gives the
/// placeholder 1900-01-01.
QString clockDate(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return (d.isValid() && yyyymmdd.size() == 8 ? d : QDate(1900, 1, 1))
               .toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00");
}

/// A staff member as the closing message names him: "name(staff number)".
QString staffName(const Value& ygxm, const Value& ygbh) {
    return QStringLiteral("%1(%2)").arg(str(ygxm).trimmed(), str(ygbh).trimmed());
}

QString sexWord(const QString& xb) { return xb == u"2" ? QStringLiteral("女") : QStringLiteral("男"); }

/// Links the staff member to the clock's user `user` in `column`. The user was found by the staff
/// member's own badge or employee id, so another staff record still holding that number holds it from an
/// earlier life of the clock database or from a staff member who left: its link goes. One change on the
/// system's side, committed or rolled back whole.
bool link(Transaction& sqlca, const QString& column, const QString& rylsh, const Value& current,
          long long user) {
    if (!current.isNull() && current.toInt() == user) return true;
    const QString c = Transaction::ident(column);
    if (sqlca.execute(QStringLiteral("UPDATE rs_ygzl SET %1 = NULL WHERE %1 = ? AND rylsh <> ?").arg(c),
                      {user, rylsh}) < 0 ||
        sqlca.execute(QStringLiteral("UPDATE rs_ygzl SET %1 = ? WHERE rylsh = ?").arg(c), {user, rylsh}) <
            0 ||
        sqlca.sqlnrows != 1 || sqlca.commit() != 0) {
        sqlca.rollback();
        return false;
    }
    return true;
}

/// Walks the staff of `serials`, reading each one's `columns`; `one` uploads a row and answers what it did.
enum class Did { Added, Updated, Skipped, Failed };

template <typename One>
Tally walkStaff(Transaction& sqlca, const QStringList& serials, const QString& columns,
                const Progress& progress, One one) {
    Tally tally;
    const QString sql = QStringLiteral("SELECT %1 FROM rs_ygzl WHERE rylsh = ?").arg(columns);
    for (qsizetype i = 0; i < serials.size(); ++i) {
        if (progress) progress(QStringLiteral("%1/%2").arg(i + 1).arg(serials.size()));
        Values row;
        const long rc = sqlca.selectInto(sql, {serials.at(i)}, row);
        Did did = rc == 0 ? one(row) : rc == 100 ? Did::Skipped : Did::Failed;
        switch (did) {
            case Did::Added:
                ++tally.added;
                break;
            case Did::Updated:
                ++tally.updated;
                break;
            case Did::Skipped:
                ++tally.skipped;
                break;
            case Did::Failed:
                ++tally.failed;
                break;
        }
    }
    return tally;
}

}  // namespace

QStringList allStaff(Transaction& sqlca, bool inServiceOnly) {
    QStringList serials;
    const QList<Values> rows =
        inServiceOnly
            ? sqlca.selectAll(QStringLiteral("SELECT rylsh FROM rs_ygzl WHERE lgbz = ? ORDER BY ygbh, rylsh"),
                              {"1"})
            : sqlca.selectAll(QStringLiteral("SELECT rylsh FROM rs_ygzl ORDER BY ygbh, rylsh"));
    for (const Values& r : rows) serials << str(r.value(0));
    return serials;
}

QString badgeNumber(const QString& rylsh) { return rylsh.trimmed(); }

QString cardClassBadge(const QString& rylsh, const QString& ygkh) {
    const QString prefix =
        zeroPadded(ygkh, 10).startsWith(QStringLiteral("000000")) ? QStringLiteral("2") : QStringLiteral("1");
    return prefix + zeroPadded(rylsh.trimmed().right(4), 4);
}

QString employeeId(const QString& rylsh) { return rylsh.trimmed(); }

QString zeroPadded(const QString& value, int width) {
    const QString t = value.trimmed();
    return t.size() < width ? QString(width - t.size(), u'0') + t : t;
}

// --- first kind ------------------------------------------------------------------------------------

Tally uploadUnitsFirstKind(Transaction& sqlca, Transaction& clock) {
    Tally tally;
    // The clock's top row takes the first company's name, unless a row has that name already.
    if (const QString company = firstCompanyName(sqlca); !company.isEmpty() && deptId(clock, company) <= 0) {
        const long changed = writeAndCommit(
            clock, QStringLiteral("UPDATE DEPARTMENTS SET DEPTNAME = ? WHERE DEPTID = 1"), {company});
        if (changed < 0)
            ++tally.failed;
        else if (changed > 0)
            ++tally.updated;
    }
    walkUnits(
        sqlca, tally, [&](const QString& name) { return deptId(clock, name) > 0; },
        [&](const QString&, const QString& name, const QString& parent) {
            return writeAndCommit(
                clock,
                QStringLiteral(
                    "INSERT INTO DEPARTMENTS (DEPTNAME, SUPDEPTID, InheritParentSch, InheritDeptSch, "
                    "InheritDeptSchClass, AutoSchPlan, InLate, OutEarly, InheritDeptRule, "
                    "MinAutoSchInterval, "
                    "RegisterOT, DefaultSchId, ATT, Holiday, OverTime) "
                    "VALUES (?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 24, 1, 1, 1, 1)"),
                {name, deptId(clock, parent)});
        });
    return tally;
}

Tally uploadStaffFirstKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                           const Progress& progress, const UploadRules& rules) {
    const QString columns =
        QStringLiteral(
            "rylsh, ygbh, ygxm, ygkh, xb, csrq, jbdwsj, gsbh, bmbh, ksbh, bzbh, xzzw, dhhm, "
            "chhm, jtzz, jg, mz, %1")
            .arg(Transaction::ident(rules.linkColumn));
    const bool marks = rules.placeholders;
    const auto orDefault = [marks](const QString& value, const char* fallback) {
        return value.isEmpty() && marks ? QString::fromUtf8(fallback) : value;
    };
    QHash<QString, QString> badgeHolders;  // badge number -> "name(staff number)" of its first holder
    QStringList shared, noCard;
    Tally tally = walkStaff(sqlca, serials, columns, progress, [&](const Values& r) {
        const QString rylsh = str(r.value(0));
        if (str(r.value(1)).isEmpty()) return Did::Skipped;
        const QString who = staffName(r.value(2), r.value(1));
        if (str(r.value(3)).isEmpty()) {
            noCard << who;
            return Did::Skipped;
        }
        const QString badge =
            rules.badgeIsSerial ? badgeNumber(rylsh) : cardClassBadge(rylsh, str(r.value(3)));
        // A badge that two staff share would give the second one the first one's user.
        if (badgeHolders.contains(badge)) {
            shared << who;
            return Did::Skipped;
        }
        badgeHolders.insert(badge, who);
        long long dept = 0;
        findUnit(sqlca, str(r.value(7)), str(r.value(8)), str(r.value(9)), str(r.value(10)),
                 [&](const QString& name) { return (dept = deptId(clock, name)) > 0; });
        // The personal columns an existing user gets rewritten, in this order.
        const Values personal{
            zeroPadded(str(r.value(1)), 4),                                            // SSN
            str(r.value(2)),                                                           // Name
            sexWord(str(r.value(4))),                                                  // Gender
            codeListName(sqlca, QStringLiteral("职务名称"), str(r.value(11)), marks),  // TITLE
            orDefault(str(r.value(13)), "0"),                                          // PAGER
            clockDate(str(r.value(5))),                                                // BIRTHDAY
            clockDate(str(r.value(6))),                                                // HIREDDAY
            orDefault(str(r.value(14)), "无"),                                         // street
            codeListName(sqlca, QStringLiteral("籍贯"), str(r.value(15)), marks),      // CITY
            orDefault(str(r.value(12)), "0"),                                          // OPHONE
            dept > 0 ? dept : 1,                                                       // DEFAULTDEPTID
            codeListName(sqlca, QStringLiteral("民族"), str(r.value(16)), marks),      // MINZU
            zeroPadded(str(r.value(3)), 10),                                           // CardNo
        };

        // The user is the one with the staff member's badge number: the serial names it both ways, so a
        // link that says otherwise is stale and goes when this one is written.
        auto byBadge = [&]() -> std::optional<long long> {
            const QList<Values> rows =
                clock.selectAll(QStringLiteral("SELECT USERID FROM USERINFO WHERE Badgenumber = ?"), {badge});
            if (clock.sqlcode < 0 || rows.size() > 1) return std::nullopt;  // unreadable or not one user
            return rows.isEmpty() ? 0 : rows.first().value(0).toInt();
        };
        const auto found = byBadge();
        if (!found) return Did::Failed;
        long long user = *found;

        Did did = Did::Updated;
        if (user > 0) {
            Values args = personal;
            args << Value(user);
            if (!written(clock,
                         QStringLiteral("UPDATE USERINFO SET SSN = ?, Name = ?, Gender = ?, "
                                        "TITLE = ?, PAGER = ?, BIRTHDAY = ?, HIREDDAY = ?, street = ?, "
                                        "CITY = ?, OPHONE = ?, DEFAULTDEPTID = ?, MINZU = ?, CardNo = ? "
                                        "WHERE USERID = ?"),
                         args))
                return Did::Failed;
        } else {
            const QString blank = QStringLiteral(" ");
            const Values args{badge,        personal[0], personal[1], personal[2], personal[3],
                              personal[4],  personal[5], personal[6], personal[7], personal[8],
                              blank,        blank,       personal[9], blank,       personal[10],
                              personal[11], blank,       blank,       personal[12]};
            if (!written(clock,
                         QStringLiteral(
                             "INSERT INTO USERINFO (Badgenumber, SSN, Name, Gender, TITLE, PAGER, BIRTHDAY, "
                             "HIREDDAY, "
                             "street, CITY, STATE, ZIP, OPHONE, FPHONE, VERIFICATIONMETHOD, DEFAULTDEPTID, "
                             "SECURITYFLAGS, ATT, INLATE, OUTEARLY, OVERTIME, SEP, HOLIDAY, MINZU, PASSWORD, "
                             "LUNCHDURATION, mverifypass, PRIVILEGE, INHERITDEPTSCH, InheritDeptSchClass, "
                             "AutoSchPlan, "
                             "MinAutoSchInterval, RegisterOT, InheritDeptRule, EMPRIVILEGE, CardNo) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 1, 1, 1, 1, 1, 1, "
                             "?, ?, 1, ?, 0, "
                             "1, 1, 1, 24, 1, 1, 0, ?)"),
                         args))
                return Did::Failed;
            const auto added = byBadge();
            if (!added || *added <= 0) return Did::Failed;
            user = *added;
            did = Did::Added;
        }
        return link(sqlca, rules.linkColumn, rylsh, r.value(17), user) ? did : Did::Failed;
    });
    tally.shared = shared;
    tally.noCard = noCard;
    return tally;
}

// --- second kind -----------------------------------------------------------------------------------

Tally uploadUnitsSecondKind(Transaction& sqlca, Transaction& clock, const UploadRules& rules) {
    Tally tally;
    // The company has no row of its own: its name goes on the row of that name or else on row "0".
    if (const QString company = firstCompanyName(sqlca);
        !company.isEmpty() && departId(clock, company).isEmpty()) {
        const long changed = writeAndCommit(
            clock, QStringLiteral("UPDATE Departs SET depart_name = ? WHERE depart_id = '0'"), {company});
        if (changed < 0)
            ++tally.failed;
        else if (changed > 0)
            ++tally.updated;
    }
    walkUnits(
        sqlca, tally, [&](const QString& name) { return !departId(clock, name).isEmpty(); },
        [&](const QString& code, const QString& name, const QString& parent) {
            const QString inside = rules.departUnderParent ? departId(clock, parent) : code;
            return writeAndCommit(
                clock,
                QStringLiteral("INSERT INTO Departs (depart_id, inside_id, depart_name, manager1, job_id1, "
                               "manager2, job_id2, emp_prefix, plan_num, linktel, remark) "
                               "VALUES (?, ?, ?, '', '', '', '', '', 0, '', '')"),
                {code, inside, name});
        });
    return tally;
}

Tally uploadStaffSecondKind(Transaction& sqlca, Transaction& clock, const QStringList& serials,
                            const Progress& progress, const UploadRules& rules) {
    const QString columns = QStringLiteral("rylsh, ygbh, ygxm, ygkh, xb, lgbz, gsbh, bmbh, ksbh, bzbh, %1")
                                .arg(Transaction::ident(rules.linkColumn));
    QStringList noCard;
    Tally tally = walkStaff(sqlca, serials, columns, progress, [&](const Values& r) {
        const QString rylsh = str(r.value(0));
        if (str(r.value(1)).isEmpty()) return Did::Skipped;
        if (rules.cardNeeded && str(r.value(3)).isEmpty()) {
            noCard << staffName(r.value(2), r.value(1));
            return Did::Skipped;
        }
        const QString empId = employeeId(rylsh);
        const QString card =
            str(r.value(3)).trimmed().isEmpty() ? QString() : zeroPadded(str(r.value(3)), 10);
        const int kind = str(r.value(5)) == u"1" ? 0 : 1;  // 1: the staff member has left
        QString dept;
        findUnit(sqlca, str(r.value(6)), str(r.value(7)), str(r.value(8)), str(r.value(9)),
                 [&](const QString& name) { return !(dept = departId(clock, name)).isEmpty(); });
        Values employee{empId, card, str(r.value(2)), dept, sexWord(str(r.value(4)))};
        QString insert = QStringLiteral(
            "INSERT INTO Employee (emp_id, card_id, emp_fname, depart_id, sex) VALUES (?, ?, ?, ?, ?)");
        QString update = QStringLiteral(
            "UPDATE Employee SET emp_id = ?, card_id = ?, emp_fname = ?, depart_id = ?, sex = ? "
            "WHERE emp_id = ?");
        if (rules.serviceColumns) {
            employee << QStringLiteral("1") << kind;
            insert = QStringLiteral(
                "INSERT INTO Employee (emp_id, card_id, emp_fname, depart_id, sex, issued, kind) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)");
            update = QStringLiteral(
                "UPDATE Employee SET emp_id = ?, card_id = ?, emp_fname = ?, depart_id = ?, sex = ?, "
                "issued = ?, kind = ? WHERE emp_id = ?");
        }
        // The delete and the insert as one change: a row is replaced whole or not at all.
        const auto replace = [&] {
            if (clock.execute(QStringLiteral("DELETE FROM Employee WHERE emp_id = ?"), {empId}) < 0 ||
                !written(clock, insert, employee)) {
                clock.rollback();
                return false;
            }
            return true;
        };
        Values rewrite = employee;
        rewrite << empId;

        const QList<Values> stored = clock.selectAll(
            QStringLiteral("SELECT join_id, card_id FROM Employee WHERE emp_id = ?"), {empId});
        if (clock.sqlcode < 0 || stored.size() > 1) return Did::Failed;
        const bool present = !stored.isEmpty() && stored.first().value(0).toInt() > 0;
        Did did = Did::Updated;
        if (!present) {
            // A row without its number cannot be linked: it is replaced.
            if (!replace()) return Did::Failed;
            did = Did::Added;
        } else if (!rules.serviceColumns) {
            if (!written(clock, update, rewrite)) return Did::Failed;
        } else if (kind == 1) {
            if (!written(clock, QStringLiteral("UPDATE Employee SET kind = 1 WHERE emp_id = ?"), {empId}))
                return Did::Failed;
        } else if (!stored.first().value(1).isNull() && str(stored.first().value(1)) == card) {
            if (!written(clock, update, rewrite)) return Did::Failed;
        } else if (!replace()) {  // a new card: the clock gets a new row
            return Did::Failed;
        }
        const auto join =
            clock.selectValue(QStringLiteral("SELECT join_id FROM Employee WHERE emp_id = ?"), {empId});
        if (!join || join->toInt() <= 0) return Did::Failed;
        return link(sqlca, rules.linkColumn, rylsh, r.value(10), join->toInt()) ? did : Did::Failed;
    });
    tally.noCard = noCard;
    return tally;
}

// --- both ------------------------------------------------------------------------------------------

UploadResult upload(const QString& kind, Transaction& sqlca, Transaction& clock, const QStringList& serials,
                    const Progress& progress, const UploadRules& rules) {
    UploadResult result;
    if (kind == u"ZK") {
        result.units = uploadUnitsFirstKind(sqlca, clock);
        result.staff = uploadStaffFirstKind(sqlca, clock, serials, progress, rules);
    } else if (kind == u"XK") {
        result.units = uploadUnitsSecondKind(sqlca, clock, rules);
        result.staff = uploadStaffSecondKind(sqlca, clock, serials, progress, rules);
    }
    return result;
}

QString uploadMessage(const UploadResult& r) {
    const bool failed = r.units.failed > 0 || r.staff.failed > 0;
    QString text =
        failed ? QStringLiteral("员工资料上传未能全部完成!!!") : QStringLiteral("员工资料已经上传完毕!!!");
    text += QStringLiteral("\n部门: 新增%1个, 更新%2个").arg(r.units.added).arg(r.units.updated);
    if (r.units.failed > 0) text += QStringLiteral(", 失败%1个").arg(r.units.failed);
    text += QStringLiteral("\n员工: 新增%1个, 更新%2个, 跳过%3个")
                .arg(r.staff.added)
                .arg(r.staff.updated)
                .arg(r.staff.skipped);
    if (r.staff.failed > 0) text += QStringLiteral(", 失败%1个").arg(r.staff.failed);
    if (!r.staff.shared.isEmpty())
        text += QStringLiteral(
                    "\n以下员工的考勤机登记号(卡号类别加员工流水号后四位)与前面的员工相同, 没有上传: %1")
                    .arg(r.staff.shared.join(u'、'));
    if (!r.staff.noCard.isEmpty())
        text += QStringLiteral("\n以下员工没有卡号, 没有上传(卡号在 职员资料 中设置): %1")
                    .arg(r.staff.noCard.join(u'、'));
    return text;
}

}  // namespace pelmo::clockdb
