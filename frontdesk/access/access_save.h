#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

/// The saves of the permission level and operator account windows, over their lists. Each runs in one
/// transaction on `sqlca`: committed when everything succeeded, else rolled back (the windows then read
/// their lists again and report the failure).
namespace pelmo::access {

/// Removes every row whose `column` is null or blank, from the first row to the last; the row that moves
/// into a removed row's place is examined next. Returns the number of rows removed.
int removeBlankCodeRows(DataStore& ds, const QString& column);

/// The codes (original values of `column`) of rows read from the table that the pending update takes
/// away: rows deleted or renamed, less the codes that rows still carry.
QStringList vanishingCodes(const DataStore& ds, const QString& column);

/// Why the level list may not be saved as it stands: a level code that reads as a built-in account's
/// (isReservedAccountCode()), added or given to a level. Empty when it may.
QString refusedLevelChange(const DataStore& levels);

/// Confirm of the level list: rows without a code are removed, the others stamped (`czrq`, `czsj`,
/// `lb` "系统", `xm` the level list) and saved. A level whose code was changed carries its item list, its
/// menu-rights rows and its accounts (`yhjb`) to the new code; a level that goes away (deleted or code
/// cleared) takes its item list and its menu-rights rows with it, so a later level of that code starts
/// afresh. All in one transaction with the save. A code that the table holds already in another row
/// (Latin letters without case: saved meanwhile by another workstation) saves nothing and is given in
/// `repeated`. A list refusedLevelChange() refuses, or a change after which no account could open the
/// operators-and-rights window (administratorRemains()), saves nothing and says why in `refused`.
bool saveLevels(DataStore& levels, Transaction& sqlca, const QString& date, const QString& time,
                QString* repeated = nullptr, QString* refused = nullptr);

/// Confirm of a level's item list: every row stamped (`czrq`, `czsj`, `lb` "系统") and saved.
bool saveLevelItems(DataStore& items, Transaction& sqlca, const QString& date, const QString& time);

/// Deletes the level of the row with its item list and its menu-rights rows; not when no account could
/// open the operators-and-rights window afterwards (said in `refused`).
bool deleteLevel(DataStore& levels, long row, Transaction& sqlca, QString* refused = nullptr);

/// Why the account list may not be saved as it stands, as the window says it: an account added with, or
/// given, a code that reads as a built-in one (isReservedAccountCode()), a built-in account deleted or
/// given another code. Empty when it may.
QString refusedAccountChange(const DataStore& accounts);
/// Why the account of the row may not be deleted (a built-in account); empty when it may.
QString refusedAccountDelete(const DataStore& accounts, long row);

/// Confirm of the account list: rows without an account code are removed, the rest saved. The list holds
/// no password: each new account's stored initial password comes in `initialPasswords` by its code, and
/// a new account without one is not saved. An account that goes away takes the rights rows filed under its
/// own code (never those of a level). A code held already by another stored account (Latin letters without
/// case) saves nothing and is given in `repeated`. A list refusedAccountChange() refuses, a new account
/// without its password, or a change after which no account could open the operators-and-rights window,
/// saves nothing and says why in `refused`.
bool saveAccounts(DataStore& accounts, Transaction& sqlca, QString* repeated = nullptr,
                  QString* refused = nullptr, const QHash<QString, QString>& initialPasswords = {});

/// Deletes the account of the row with the rights rows filed under its own code; a built-in account, or
/// the last account that could open the operators-and-rights window, is not deleted (said in `refused`).
bool deleteAccount(DataStore& accounts, long row, Transaction& sqlca, QString* refused = nullptr);

}  // namespace pelmo::access
