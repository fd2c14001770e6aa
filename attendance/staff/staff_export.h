#pragma once

#include "runtime/db/transaction.h"

#include <QString>
#include <QStringList>

namespace pelmo {

/// Export of staff records into a second database that holds a staff table `rs_ygzl` of the same
/// columns; the connection comes from the section [KQDAT] of the configuration file.
namespace kqexport {

/// The staff record's columns in the order both tables give them (87, `rylsh` first).
const QStringList& columns();

/// The connection of section [KQDAT]; a missing key takes its default (a SQL Server database "rsdat" as
/// "sa"). A SQL Server ("MSS ...") is reached through ODBC with DBParm as the connection string.
ConnectParams settings(const QString& configPath);

enum class Outcome {
    Exported,  // inserted and committed
    Present,   // the serial is there already: left alone
    Failed,    // the record could not be read or written: nothing is left behind
};

/// Copies the staff member's record from `main` into `second` unless the serial exists there; the
/// insert is committed on its own.
Outcome exportOne(Transaction& main, Transaction& second, const QString& rylsh);

}  // namespace kqexport
}  // namespace pelmo
