#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

class Transaction;

/// The built-in administrator accounts ("9999", "sa"): they bypass the menu rights. The one place that
/// names them. Only `--init-db` makes them; no window gives their codes to an account or a level, takes
/// them away or renames them.
QStringList builtInAccountCodes();
/// Whether the account code is one of them, exactly as written: "SA" or "Sa" is an ordinary account.
bool isBuiltInAccountCode(const QString& code);
/// Whether a typed account or level code would read as a built-in one: one of the codes without
/// surrounding blanks, Latin letters in any case ("SA", " sa"). No window gives such a code.
bool isReservedAccountCode(const QString& code);

/// The menu item whose right opens the operators-and-rights window (the permission levels with their
/// rights, from which every other right is given).
QString rightsWindowItem();
/// Whether an account remains that can open that window: a built-in account exists, or an account's
/// permission level has the item's right granted. nullopt when a read failed. A change to accounts, levels
/// or rights that would answer false is not kept.
std::optional<bool> administratorRemains(Transaction& tr);
/// The message of a change refused because of it.
QString noAdministratorLeftText();

}  // namespace pelmo
