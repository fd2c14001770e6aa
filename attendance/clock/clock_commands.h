#pragma once

#include "attendance/clock/download.h"
#include "base/clockdb/connection.h"
#include "base/clockdb/upload.h"
#include "base/schema/table_set.h"

#include <QString>

#include <functional>

class QWidget;

namespace pelmo {

class Session;
class Transaction;

/// The exchange actions of the punch collection window with the time-clock software's database. The
/// window does its own checks and asks for the period; these connect the window's second connection
/// `kq_sql`, run the exchange, disconnect it and tell the operator what happened.
namespace clockdb {

/// Where the exchanges of the two punch collection windows differ.
struct ExchangeRules {
    QString downloadSection = kKqjdb;  // the configuration section of the first kind, for a download
    QString uploadSection = kLocdb;    // and for an upload
    DownloadRules download = {};
    UploadRules upload = {};

    /// The collection window on the fixed tables: [LOCDB] for both, the fixed tables' download and upload.
    static ExchangeRules fixedTables() {
        return {kLocdb, kLocdb, DownloadRules::fixedTables(), UploadRules::fixedTables()};
    }
};

struct ClockAction {
    QWidget* parent = nullptr;                     // owner of the messages
    Transaction* kq_sql = nullptr;                 // the window's second connection, not connected
    QString clockType;                             // is_kqj: "ZK" or "XK"
    QString serverAddress;                         // is_ip (second kind)
    QString database;                              // is_data (second kind)
    std::function<void(const QString&)> progress;  // the window's status text st_sl
    Session* session = nullptr;  // not owned; when null, the session of the window that holds `parent`
    /// Run after a download and before the connection closes (the window's staff list query); when set,
    /// the caller need not query again after downloadPunches() returns.
    std::function<void()> refresh;
    TableSet tables = TableSet::Yearly;  // the punch table a download writes
    ExchangeRules rules = {};
};

/// Downloads the punches of the days `from`..`to` ("yyyymmdd") from the clock database of the type,
/// then tells the operator what was stored, found stored and left. True when the clock database was
/// reached (the caller then queries its staff list again unless `refresh` did). A type other than "ZK"
/// or "XK" does nothing; a server or database that cannot be reached is reported.
bool downloadPunches(const ClockAction& action, const QString& from, const QString& to);

/// Uploads the organisation and the staff to the clock database; true when it was reached.
bool uploadStaff(const ClockAction& action);

/// Imports the departments and staff of the personnel database (section [LOCDB]) after a Yes; only the
/// privileged department may. True when the personnel database was reached.
bool importStaff(const ClockAction& action);

}  // namespace clockdb
}  // namespace pelmo
