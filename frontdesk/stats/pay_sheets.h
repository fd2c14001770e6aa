#pragma once

#include <QString>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

/// The staff pay sheets of one role and month from the daily performance table `cy_yjtj`: the staff of
/// the role with rows in the month are laid side by side, two (stylists) or four (technicians,
/// assistants) to a line, into the scratch table `cy_ygtj`; the sheet view then shows each of them with
/// a sheet of the month.
///
/// `cy_ygtj` is shared by every operator: a run first deletes the operator's earlier lines (by the
/// operator's code, dated on or before the run's date), then writes its own, in one transaction. A run
/// that cannot delete or write rolls back everything, so the operator's earlier lines stay as they were,
/// and says so; other operators' lines are never touched.
namespace pelmo::stats {

enum class PaySheet { Stylist, Technician, Assistant };

struct PaySheetRun {
    PaySheet kind = PaySheet::Stylist;
    QString staffText;  // the staff chooser's text: "[badge] name", a name, or "" for every staff member
    QString month;      // "yyyymm"
    QString date;       // the run's date "yyyymmdd" (the window's date)
    QString operatorCode;
    QString operatorName;
    QString company;
};

struct PaySheetOutcome {
    enum Status { Done, DeleteFailed, SaveFailed, QueryFailed } status = Done;
    QString error;
    long staff = 0;  // staff members laid out
    long lines = 0;  // lines written
};

/// The role word of a sheet ("发型师", "技师", "助理") and its staff per line (2 or 4).
QString paySheetRole(PaySheet kind);
int staffPerLine(PaySheet kind);
/// The name a staff chooser's text filters on: the text after the first "]" (cut to 20 bytes of GBK),
/// or the whole text when the "]" stands before its third byte or is missing; "" for every staff member.
QString staffNameFilter(const QString& staffText);

/// Runs one pay sheet into `ds`, a store of the sheet's view (`r_mf_fxsgzb`, `r_cy_jsgzb`,
/// `r_mf_xggzb`) on the transaction: delete, lay out, save and commit (or roll back), then retrieve the
/// operator's lines of the run. The store shows the operator's lines as the database holds them
/// afterwards, also after a failure.
PaySheetOutcome runPaySheet(Transaction& tr, DataStore& ds, const PaySheetRun& run);

}  // namespace pelmo::stats
