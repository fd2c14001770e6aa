/*
 * Builds the fixed list of codes on each call, and the membership test searches that same list.
 */
#include "base/builtin_accounts.h"

namespace pelmo {

QStringList builtInAccountCodes() { return {QStringLiteral("9999"), QStringLiteral("sa")}; }

bool isBuiltInAccountCode(const QString& code) { return builtInAccountCodes().contains(code); }

}  // namespace pelmo
