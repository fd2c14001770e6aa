#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {
class Transaction;
}

namespace pelmo::settings {

/// One entry of the default list of the settings refresh.
struct DefaultSetting {
    QString key;          // dmbh
    QString description;  // dmmc
    QString value;        // dmz
    bool audit = true;    // false: czrq, czsj and czy are inserted empty
};

/// The 98 entries in refresh order (`XT_DDLX` stands twice, so 97 keys).
const QList<DefaultSetting>& defaultSettings();

/// The category of the front-desk settings rows.
QString systemCategory();

struct RefreshReport {
    QStringList inserted;  // keys inserted, in order
    QStringList failed;    // keys whose count or insert failed
};

/// Inserts a "系统" row for every default entry whose key has none (key, description, default value,
/// `date`/`time`/`operatorName` as audit columns, empty note), committing after each insert. Rows that
/// exist are never touched. A failed count or insert is recorded and the refresh goes on.
RefreshReport insertDefaultSettings(Transaction& sqlca, const QString& operatorName, const QString& date,
                                    const QString& time);

/// The installation's data folders, in creation order (parent before its subfolders), as the system
/// names them: "D:\BK_DATA\", "D:\SR_DATA\", "D:\SR_DATA\SEND\", "D:\SR_DATA\RECE\".
QStringList dataFolders();

/// Where a drive path of the system lies on this workstation. On Windows the path itself; elsewhere the
/// drive letter is a folder under `driveRoot` ("D:\SR_DATA\SEND\" -> "<driveRoot>/D/SR_DATA/SEND").
QString localFolder(const QString& drivePath, const QString& driveRoot);

/// Creates each data folder that is missing, one level at a time as the system does: a folder whose
/// parent is missing (no drive) is not created, and nothing is reported. Returns the folders created.
QStringList createDataFolders(const QString& driveRoot);

}  // namespace pelmo::settings
