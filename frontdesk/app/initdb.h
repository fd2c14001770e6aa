#pragma once

#include "base/shipped_schema.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

struct InitOptions {
    /// The initial password of the built-in accounts 9999 and sa. Empty: keep the installation's setting,
    /// or make a random one when there is none (reported once in `lines`).
    QString adminPassword;
};

/// Creates what is missing on the connected database, sets the built-in accounts' initial password when
/// asked or missing, creates the built-in accounts when missing, and reports what it did in `lines`.
/// Returns false with the reason in `error`.
bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error, const InitOptions& options = {});

}  // namespace pelmo
