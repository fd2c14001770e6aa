/*
 * Builds an operator's pay sheet for a role and month. runPaySheet() first deletes his lines in
 * `cy_ygtj` dated up to the run's date, then reads the role's staff from `cy_yjtj`, packs them
 * side by side into rows of the store, saves these and retrieves the sheet. A failed delete or
 * query rolls the transaction back, and each failure path still ends by retrieving.
 */
#include "frontdesk/stats/pay_sheets.h"

#include "frontdesk/stats/month_report.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"

#include <array>

namespace pelmo::stats {

namespace {

struct Slot {
    // Kept apart from `code` because the sheet stores both: this one in `fwyh`, the code shown in
    // `fwkh`.
    QString listed;  // the code as cy_yjtj lists the staff member (may be empty)
    QString code;    // the code shown
    QString name;
};

// Slots 0 to 3 give the columns `fwyh`, `fwyh1`, `fwyh2`, `fwyh3`.
QString suffix(int slot) { return slot == 0 ? QString() : QString::number(slot); }

}  // namespace

QString paySheetRole(PaySheet kind) {
    switch (kind) {
        case PaySheet::Technician:
            return roleWord(Role::Technician);
        case PaySheet::Assistant:
            return roleWord(Role::Assistant);
        case PaySheet::Stylist:
            break;
    }
    return roleWord(Role::Stylist);
}

// The result must not exceed the size of `held` in runPaySheet().
int staffPerLine(PaySheet kind) { return kind == PaySheet::Stylist ? 2 : 4; }

// Only the name filters and the badge is dropped, so namesakes all appear on the sheet.
QString staffNameFilter(const QString& staffText) { return parseStaffChoice(staffText).name; }

PaySheetOutcome runPaySheet(Transaction& tr, DataStore& ds, const PaySheetRun& run) {
    PaySheetOutcome out;
    const QString role = paySheetRole(run.kind);
    const int perLine = staffPerLine(run.kind);
    auto show = [&] {
        ds.retrieve({run.company, run.month, role, run.operatorName, run.date, role, run.operatorCode});
    };
    auto failed = [&](PaySheetOutcome::Status status) {
        out.status = status;
        // The error text is copied before the rollback, which runs on the same transaction and
        // could replace it.
        out.error = tr.sqlerrtext;
        tr.rollback();
        ds.reset();
        show();
        return out;
    };

    // The operator's earlier lines go in the same transaction as the new ones.
    if (tr.execute(QStringLiteral("DELETE FROM cy_ygtj WHERE czrq <= ? AND yhbh = ?"),
                   {run.date, run.operatorCode}) == -1)
        return failed(PaySheetOutcome::DeleteFailed);

    const QString filter = staffNameFilter(run.staffText);
    QString sql =
        QStringLiteral("SELECT bm, mc FROM cy_yjtj WHERE lb = ? AND %1 = ?")
            .arg(tr.dialect().substring(QStringLiteral("rq"), QStringLiteral("1"), QStringLiteral("6")));
    Values args{role, run.month};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" AND mc = ?");
        args << filter;
    }
    // The table holds a row per day, so grouping brings each pair of code and name down to one
    // entry.
    sql += QStringLiteral(" GROUP BY bm, mc ORDER BY bm COLLATE gbk, mc COLLATE gbk");
    const QList<Values> staff = tr.selectAll(sql, args);
    if (tr.sqlcode == -1) return failed(PaySheetOutcome::QueryFailed);

    ds.reset();
    std::array<Slot, 7> held;
    int used = 0;
    auto writeLine = [&] {
        const long row = ds.insertRow(0);
        if (row < 1) return;
        ++out.lines;
        ds.setItem(row, QStringLiteral("yhbh"), run.operatorCode);
        ds.setItem(row, QStringLiteral("xh"), Value(out.lines));
        // Five technicians make two lines, of four and of one. The slots left over are written
        // empty, which works because `held` is cleared after each line; otherwise names of the
        // line before would show again.
        for (int k = 0; k < perLine; ++k) {
            ds.setItem(row, QStringLiteral("fwyh") + suffix(k), held[k].listed);
            ds.setItem(row, QStringLiteral("fwkh") + suffix(k), held[k].code);
            ds.setItem(row, QStringLiteral("fwyxm") + suffix(k), held[k].name);
        }
        ds.setItem(row, QStringLiteral("czsj"), role);
        ds.setItem(row, QStringLiteral("czrq"), run.date);
        ds.setItem(row, QStringLiteral("czy"), run.operatorName);
        held = {};
        used = 0;
    };
    for (const Values& r : staff) {
        Slot s{r.value(0).toString(), r.value(0).toString(), r.value(1).toString()};
        if (s.code.isEmpty()) {
            // Listed without a code: the staff number of the service staff of that name, else the name.
            const QList<Values> found = tr.selectAll(
                QStringLiteral(
                    "SELECT fwyh FROM cy_fwyk WHERE fwyxm = ? ORDER BY ctbm COLLATE gbk, fwyh COLLATE gbk"),
                {s.name});
            // Of several namesakes the first by venue and number supplies the code.
            if (!found.isEmpty()) s.code = found.first().value(0).toString();
            if (s.code.isEmpty()) s.code = s.name;
        }
        held[used++] = s;
        ++out.staff;
        if (used == perLine) writeLine();
    }
    // A last line that is not full: written when it holds anyone.
    if (used > 0) writeLine();

    if (const SaveOutcome saved = saveStep(tr, {&ds}); !saved) {
        out.status = PaySheetOutcome::SaveFailed;
        out.error = saved.error;
        // The unsaved rows are dropped before the sheet is retrieved again.
        ds.reset();
        show();
        return out;
    }
    show();
    return out;
}

}  // namespace pelmo::stats
