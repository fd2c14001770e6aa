#pragma once

#include "base/clockdb/connection.h"
#include "base/clockdb/upload.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

namespace clockdb {

/// What the upload of the punch collection window and of the staff record window works with, once the
/// window has checked the operator and asked.
struct UploadCommand {
    Transaction* sqlca = nullptr;       // the system's database, not owned
    Transaction* kq_sql = nullptr;      // the window's second connection, not connected; not owned
    QString configPath;                 // the configuration file with the clock's connection
    QString kind;                       // "ZK" or "XK" (is_kqj, upper case)
    QString server, database;           // is_ip, is_data: the second kind's server and database
    QStringList serials;                // the staff to upload, in this order
    Progress progress;                  // the window's status text
    QString firstKindSection = kKqjdb;  // the configuration section of the first kind
    UploadRules rules = {};
};

/// Connects `kq_sql` to the clock's database of the kind, uploads the units and the staff, disconnects
/// and tells what it wrote. A connection that fails is said and nothing is written; a kind of no clock
/// software does nothing. True when the clock database was reached.
bool connectAndUpload(const UploadCommand& command);

}  // namespace clockdb
}  // namespace pelmo
