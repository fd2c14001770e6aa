#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pelmo {

class Transaction;

/// The import of staff from a personnel database outside the system. No widgets: the windows connect
/// the outside transaction, call these and show the message.
namespace clockdb {

using ImportProgress = std::function<void(const QString&)>;

/// What the import from the personnel database's `p_bmbh` and `p_bmzg` did.
struct PersonnelImport {
    bool ok = false;         // false: nothing of this import was kept
    bool noCompany = false;  // the system has no company to put the departments in
    int unitsAdded = 0, unitsUpdated = 0;
    int staffAdded = 0, staffUpdated = 0;
    int skipped = 0;  // source staff rows without a staff number
};

/// Departments and staff of the personnel database into `rs_bmzl` and `rs_ygzl`, all of the company
/// of `rs_gszl` (the first in code order). A department is found by its code and a staff member by
/// staff number and name: those present are updated in place and keep their serial, so whatever is
/// kept under the serial stays theirs; the others are added, new staff under the next free serial.
/// Departments and staff the source lacks stay as they are. One change on `sqlca`: a failed read or
/// statement rolls all of it back. Rows carry `operatorName` and the clock's date and time.
PersonnelImport importPersonnel(Transaction& sqlca, Transaction& personnel, const QString& operatorName,
                                const ImportProgress& progress = {});
QString importMessage(const PersonnelImport& result);

/// What the import of staff records from the central personnel database did.
struct CentralImport {
    bool readFailed = false;  // the central records could not be read: nothing was imported
    int added = 0;            // records inserted
    int present = 0;          // serials the system has already: left as they are
    int failed = 0;           // records the system refused: not inserted
};

/// The staff record's columns as the central database and the system both hold them, `rylsh` first.
const QStringList& centralStaffColumns();

/// The central database's staff records (table `rs_ygzl`) whose serial the system lacks, inserted whole
/// and each committed on its own, in company, department, section, team and serial order. `since`
/// ("yyyymmdd"), when it is above eight zeros, keeps to records whose operation date is that day or
/// later.
CentralImport importCentralStaff(Transaction& sqlca, Transaction& central, const QString& since,
                                 const ImportProgress& progress = {});
QString importMessage(const CentralImport& result);

}  // namespace clockdb
}  // namespace pelmo
