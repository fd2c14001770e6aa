#pragma once

#include <QDateTime>
#include <QString>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

namespace pelmo::staffrec {

/// What the save of the staff record page is told besides the two stores.
struct StaffSaveRequest {
    bool adding = false;
    /// The staff number the add offered: kept by the user, it is numbered again under the lock, so two
    /// workstations adding at once do not both take it.
    QString offeredNumber;
    QDateTime now;            // the workstation's clock, read once when the confirm starts
    QString czy;              // the operator's name
    bool privileged = false;  // the operator's department may rewrite every row of the yearly tables
};

struct StaffSaveResult {
    enum class Outcome {
        Saved,
        NoRow,        // the form holds no row: nothing to save
        NameMissing,  // the name is empty: nothing written
        NumberTaken,  // an in-service staff member holds the number: nothing written
        Failed,       // a statement or the commit failed: rolled back
    };
    Outcome outcome = Outcome::Failed;
    QString rylsh;  // the record's serial (a new record's as numbered by the save)
    QString error;
};

/// Saves the staff record page in one change: the staff row of `form` (one row of `d_rs_zyzl`) with its
/// card completed and stamped, its old dormitory bed released and the new one taken, its identity
/// rewritten in the yearly attendance tables, and the fixed pay items of `payItems` (`d_rs_gzxm`)
/// readied as a page save readies them. A new record gets its serial (and, when it kept the offered
/// one, its staff number) from the greatest stored under the numbering lock. The staff number must not
/// be held by another in-service record. Committed together, or rolled back with both stores as they
/// were (flags, deleted rows; numbers, stamps and the card may have been filled in), so a second
/// confirm saves them.
StaffSaveResult saveStaffRecord(Transaction& tr, DataStore& form, DataStore& payItems,
                                const StaffSaveRequest& request);

}  // namespace pelmo::staffrec
