/*
 * Carries a staff member's current identity into the yearly attendance tables. The plan is worked
 * out from the date and the privilege alone, without the database, and the update then runs it
 * step by step. Each step becomes one UPDATE by serial, with a lower month bound unless the plan
 * leaves it empty. Missing tables are skipped, while a failed statement ends the run.
 */
#include "personnel/staff/rules/propagation.h"

#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QDate>

namespace pelmo::staffrec {

namespace {

struct Target {
    const char* base;
    const char* dateColumn;
};
// The order in which the tables are rewritten.
constexpr Target kTargets[] = {{"kq_jl", "skrq"}, {"kq_pb", "kqyf"}, {"kq_rr", "kqrq"}, {"kq_yy", "kqny"}};

}  // namespace

QList<PropagationStep> propagationPlan(const QString& today, bool privileged) {
    QList<PropagationStep> plan;
    const QDate day = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    // An unreadable date gives an empty plan, and wf_kq_update then returns true without writing.
    if (!day.isValid()) return plan;
    auto pass = [&](int year, const QString& fromMonth) {
        for (const Target& t : kTargets)
            plan.append({YearlyTables::tableName(QString::fromLatin1(t.base), year),
                         QString::fromLatin1(t.dateColumn), privileged ? QString() : fromMonth});
    };
    pass(day.year(), today.left(6));
    if (day.month() == 1) {
        // The day before 1 January is 31 December, so one subtraction gives both the previous year
        // for the table names and its month 12 for the bound.
        const QDate december = QDate(day.year(), 1, 1).addDays(-1);
        pass(december.year(), december.toString(QStringLiteral("yyyyMM")));
    }
    return plan;
}

bool wf_kq_update(Transaction& tr, const StaffIdentity& who, const QString& today, bool privileged,
                  QString* error, QStringList* skipped) {
    for (const PropagationStep& step : propagationPlan(today, privileged)) {
        if (!tr.tableExists(step.table)) {
            if (skipped) *skipped << step.table;
            continue;
        }
        // The order follows the markers: seven new values, then the serial for the WHERE. The
        // month, when there is one, must be appended last.
        Values args{who.ygbh, who.ygxm, who.ygkh, who.gsbh, who.bmbh, who.ksbh, who.bzbh, who.rylsh};
        QString sql =
            QStringLiteral(
                "UPDATE %1 SET ygbh = ?, ygxm = ?, ygkh = ?, gsbh = ?, bmbh = ?, ksbh = ?, bzbh = ? "
                "WHERE rylsh = ?")
                .arg(Transaction::ident(step.table));
        if (!step.fromMonth.isEmpty()) {
            // Comparing the first six characters lets columns holding a full day and columns
            // holding only a month share one "yyyymm" bound; at equal length, text order is month
            // order.
            sql += QStringLiteral(" AND %1 >= ?")
                       .arg(tr.dialect().substring(Transaction::ident(step.dateColumn), QStringLiteral("1"),
                                                   QStringLiteral("6")));
            args << step.fromMonth;
        }
        if (tr.execute(sql, args) < 0) {
            // Nothing is rolled back here: updates already made by earlier steps stay in the
            // caller's open change.
            if (error) *error = tr.sqlerrtext;
            return false;
        }
    }
    return true;
}

}  // namespace pelmo::staffrec
