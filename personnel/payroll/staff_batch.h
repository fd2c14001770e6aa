#pragma once

#include "base/staff/attendance_rules.h"
#include "base/staff/registrations.h"
#include "runtime/core/decimal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelmo {

class Transaction;
struct str_data;
namespace kqstaff {
class TickedStaff;
}

/// The batch actions of the staff batch windows: one pay item set for every ticked staff member, a shift
/// and its attendance rules given to them, an attendance item registered or removed for them. Each run
/// is one change on the transaction: every ticked staff member is changed, or, when a statement fails,
/// none is (rolled back). A staff member the action has nothing to do for is skipped and counted.
namespace venka {

/// A ticked staff member: the row of the list (for the progress shown) and the serial.
struct BatchMember {
    long row = 0;
    QString rylsh;
};

/// What a run did.
struct BatchResult {
    bool failed = false;  // a statement failed: nothing of the run was kept
    long changed = 0;     // staff members changed
    long skipped = 0;     // ticked staff members left alone (see each action)
    QString error;        // the database's word when failed
};

/// The ticked rows of the list, first to last.
QList<BatchMember> tickedMembers(const kqstaff::TickedStaff& list);

/// The line a completion message ends with when staff were skipped ("" when none was).
QString skippedNote(const BatchResult& result);
/// The message of a failed run: what failed, that no staff member was changed, and the database's word.
QString batchFailure(const QString& what, const BatchResult& result);
/// Tells a failed run in a box titled "系统信息": a database that failed as a whole (`tr`'s last failure) by
/// its reason after "<what>，所有员工保持不变!!!", any other failure by batchFailure().
void tellBatchFailure(const Transaction& tr, const QString& what, const BatchResult& result);

/// Called with each member's list row before the member is handled.
using BatchProgress = std::function<void(long row)>;

/// Who runs the batch, and when (taken once per run).
struct BatchStamp {
    QString date;  // "yyyymmdd"
    QString time;  // "hh:mm:ss"
    QString operatorName;
};

// --- pay adjustment ---------------------------------------------------------------------------------

/// One pay item's new amount, as the adjustment dialog answers it.
struct PayAdjustment {
    QString gzbh;    // pay item code
    QString gzmc;    // its name ("" when the pay item list has none)
    Decimal amount;  // the new amount: replaces the staff member's amount of the item
    QString jsfs;    // calculation method, may be empty
    QString tzrq;    // adjustment date "yyyymmdd"
};

/// The dialog's answer in `gs_find` (`scode` not empty): the date in `sname`, the amount text in
/// `svalue` (0 when it is no number), the method in `sfilter`, the item code in `dwname`. nullopt when
/// the dialog was cancelled. The name is left empty (payItemName()).
std::optional<PayAdjustment> adjustmentOfAnswer(const str_data& answer);

/// The name of a pay item (group "工资项目"); empty when there is none.
QString payItemName(Transaction& tr, const QString& gzbh);

/// The next serial of a staff member's pay item rows: one above the greatest serial read as a number,
/// at least two digits ("01" for the first, "10" after "9" or "09", "100" after "99").
QString nextPayItemSerial(const QStringList& serials);

/// Sets the item's amount and method in each member's pay items (`rs_gzxm`), adding the item under the
/// next serial when the member lacks it, and logs the change in `rs_tzjl`: one row per staff member,
/// adjustment date and item, holding the amount before (0 when there was none) and after; a second run
/// of the same day and item rewrites the two amounts. Each member's rows are written under the member's
/// lock, taken for every member before the first write, so two workstations adjusting the same staff at
/// once run one after the other. Skipped: a member without a staff record.
BatchResult adjustPay(Transaction& tr, const QList<BatchMember>& members, const PayAdjustment& adjustment,
                      const BatchStamp& stamp, const BatchProgress& progress = {});

// --- attendance rules and registrations -------------------------------------------------------------

/// Writes the rule into each member's staff record (kqrules::writeRule). Skipped: a member without a
/// staff record.
BatchResult applyRules(Transaction& tr, const QList<BatchMember>& members, const kqrules::Rule& rule,
                       const BatchProgress& progress = {});

/// Registers the item over the range for each member (kqregister::addRegistration): skipped, a member
/// who holds a registration of exactly that range (whatever its item) or has no staff record.
BatchResult registerItems(Transaction& tr, const QList<BatchMember>& members, const QString& kqbm,
                          const kqregister::Range& range, const BatchStamp& stamp,
                          const BatchProgress& progress = {});

/// Removes each member's registrations of exactly the range, whatever their item: skipped, a member
/// who holds none.
BatchResult removeRegistrations(Transaction& tr, const QList<BatchMember>& members,
                                const kqregister::Range& range, const BatchProgress& progress = {});

}  // namespace venka
}  // namespace pelmo
