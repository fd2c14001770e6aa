#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

/// The built-in administrator accounts ("9999", "sa"): they bypass the menu rights. The one place that
/// names them.
QStringList builtInAccountCodes();
/// Whether the account code is one of them, exactly as written: "SA" or "Sa" is an ordinary account.
bool isBuiltInAccountCode(const QString& code);

}  // namespace pelmo
