#pragma once

#include "runtime/db/failure.h"
#include "runtime/ui/messagebox.h"

#include <QString>

namespace pelmo {

class Transaction;

/// The text of a failed database action: `lead` says what failed ("结帐失败!!!"). When the database as a
/// whole failed (unreachable, connection lost, busy, read-only, disk full) the plain words of that kind,
/// naming the database, follow it and the driver's text goes to `details`; any other failure is told by
/// `error` (the driver's text or the caller's reason) after the lead. The kind is the transaction's last
/// failure, taken only when `error` is empty or carries that failure's text.
QString dbFailureText(const Transaction& tr, const QString& lead, const QString& error, QString* details);

/// The same for a failure kept from earlier (a run that stopped): its kind and text.
QString dbFailureText(const Transaction& tr, const DbFailure& failure, const QString& lead, QString* details);

/// Shows dbFailureText() in a message box titled "系统信息", with its details; a failure of the database
/// as a whole once an action (Transaction::tellFailure(); for a failure kept from earlier, a lost
/// connection once an action).
void dbFailureBox(const Transaction& tr, const QString& lead, const QString& error,
                  Icon icon = Icon::StopSign);
void dbFailureBox(const Transaction& tr, const DbFailure& failure, const QString& lead,
                  Icon icon = Icon::StopSign);

/// Whether the transaction's last failure was one of the database as a whole, told by dbFailureText().
bool dbFailed(const Transaction& tr);

/// A read of rows to show failed (a list read, or read again after a save): when the database as a whole
/// failed, tells it after `lead` and returns true; a lost connection in an action that saved what it was
/// to save is told as leaving that as it is (failureMessage()'s `afterSave`). False, showing nothing, for
/// any other failure. Each failure of the database is told once an action (Transaction::tellFailure()),
/// by dbFailureBox() too, so the views and windows that meet one loss tell it once.
bool tellReadFailure(const Transaction& tr, const QString& lead);
/// A save or delete failed: when the database as a whole failed, tells it as dbFailureBox() does and
/// returns true; false, showing nothing, when the database refused the rows themselves.
bool tellSaveFailure(const Transaction& tr, const QString& lead = QStringLiteral("数据保存失败!!!"));
/// A save or delete failed: told by tellSaveFailure(), else `refused` (the window's words for rows the
/// database refused, "数据保存失败，输入数据无效!!!") in a box titled "系统信息".
void saveFailureBox(const Transaction& tr, const QString& refused,
                    const QString& lead = QStringLiteral("数据保存失败!!!"));

/// Shows over the active window, while a statement waits for a lock another workstation or program holds,
/// that the database is busy and how long it has waited (a wait cursor besides); gone when the wait ends.
/// The window is only painted, no event is handled meanwhile. Installed by the program at start-up and by
/// the window tests; `installDbWaitIndicator(false)` takes it away.
void installDbWaitIndicator(bool on = true);
/// The object name of the notice the indicator shows.
inline constexpr const char* kDbWaitNotice = "db_wait_notice";

}  // namespace pelmo
