#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {
class Transaction;
}

/// Rules of the permission level and operator account windows that need no window: code normalisation,
/// the per-level item lists and the level's menu-rights rows, lookups of levels and venues.
namespace pelmo::access {

/// The code-list name of the permission levels in `xt_dmb`.
QString levelListName();
/// The template list of authorisation items in `xt_dmb`.
QString templateListName();
/// The list name of a level's item list: "QX" followed directly by the code ("05" -> "QX05").
QString itemListName(const QString& levelCode);

/// A typed account code as stored: trimmed; an entry that sorts before "9999" as text gets leading zeros
/// to four characters ("7" -> "0007"); "9999", "sa" and codes of four or more characters stay.
QString normaliseAccountCode(const QString& typed);
/// What the windows say when a code reads as a built-in account's ("用户编码", "级别编码" as `heading`),
/// and when a built-in account would be given another code or deleted.
QString reservedCodeText(const QString& heading, const QString& code);
QString builtInRenameText(const QString& code);
QString builtInDeleteText(const QString& code);

/// A typed level code as stored: without surrounding blanks.
QString normaliseLevelCode(const QString& typed);
/// Whether the text is a number (digits with an optional sign and decimal point).
bool isNumber(const QString& text);
/// A typed venue entry as looked up: trimmed; a number gets leading zeros to two characters ("3" ->
/// "03"). nullopt when the entry is not a number (a venue name typed as text).
std::optional<QString> normaliseVenueEntry(const QString& typed);

/// Gives the level its item list when it has none: one row per template item ("授权项目") with `jb` "1",
/// `xh` the level code and the template's other columns, then COMMIT. Returns the rows inserted (0 when
/// the list exists or the template is empty), or -1 when a statement failed (rolled back).
long ensureLevelItems(Transaction& sqlca, const QString& levelCode);

/// The number of menu-rights rows filed under the code, of the business type `ywbh` (empty: of any);
/// -1 on failure.
long countRights(Transaction& sqlca, const QString& code, const QString& ywbh = QString());
/// Deletes every menu-rights row filed under the level code and commits. Returns the rows deleted, -1 on
/// failure (rolled back), -2 when no account could open the operators-and-rights window afterwards
/// (administratorRemains(); rolled back).
long clearLevelRights(Transaction& sqlca, const QString& levelCode);
/// Deletes the item list and the menu-rights rows of a level that no longer exists, without committing
/// (the caller's save commits or rolls back). False when a statement failed.
bool dropLevelData(Transaction& sqlca, const QString& levelCode);
/// Moves a level's item list, menu-rights rows and accounts from one code to another, without committing.
/// False when a statement failed.
bool moveLevelData(Transaction& sqlca, const QString& from, const QString& to);
/// Deletes the rights rows filed under an account's own code, without committing. Rows under a code that
/// is also a permission level's code belong to that level and stay. False when a statement failed.
bool dropAccountRights(Transaction& sqlca, const QString& accountCode);

/// A permission level found by the account window's level check.
struct LevelInfo {
    QString code;  // bm
    QString jb;    // discount rate text
    QString xh;
    QString sm;
    QString bz;
};
/// The level whose code or name equals the entry; nullopt when none is found or the select fails.
std::optional<LevelInfo> findLevel(Transaction& sqlca, const QString& entry);
/// The venue code (`ctbm`) whose code or name equals the entry; "" when none matches.
QString findVenueCode(Transaction& sqlca, const QString& entry);

}  // namespace pelmo::access
