#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;
class Schema;

/// The shared schema shipped with the program (tables, yearly templates, installation rows).
const Schema& shippedSchema();

/// Creates what is missing on the connected database and reports what it did in `lines`.
/// Returns false with the reason in `error`.
bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error);

}  // namespace pelmo
