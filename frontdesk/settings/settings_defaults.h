#pragma once

#include "runtime/db/failure.h"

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
    QString folder;       // a data folder under the data root ("BK_DATA"): the default is its path
};

/// The 98 entries in refresh order (`XT_DDLX` stands twice, so 97 keys).
const QList<DefaultSetting>& defaultSettings();
/// The first entry of a key, or null.
const DefaultSetting* defaultSetting(const QString& key);

/// The category of the front-desk settings rows.
QString systemCategory();

/// The folder that holds the installation's data folders: drive D: on Windows, elsewhere the working
/// folder (where SETUP.CFG lies), so the folders the settings name are the ones the program makes.
QString dataRoot(const QString& workdir);
/// A data folder as the settings show and store it: absolute, native separators, ending in one
/// ("D:\BK_DATA\" on Windows, "<workdir>/BK_DATA/" elsewhere).
QString dataFolderPath(const QString& root, const QString& folder);
/// The value a default entry is inserted with: its default, or the path of its data folder.
QString defaultValue(const DefaultSetting& entry, const QString& root);

/// Inserts one "系统" row (audit columns `date`, `time`, `operatorName` unless `audit` is false; empty
/// note) without committing. Returns the statement's status (0 done).
long insertSettingRow(Transaction& sqlca, const DefaultSetting& entry, const QString& value,
                      const QString& operatorName, const QString& date, const QString& time);

struct RefreshReport {
    QStringList inserted;  // keys inserted, in order
    QStringList failed;    // keys whose count, insert or commit failed
    QString error;         // the database's text of the first failure
    DbFailure failure;     // the first failure of the database as a whole, when one stopped a key
};

/// Inserts a "系统" row for every default entry whose key has none (key, description, default value,
/// `date`/`time`/`operatorName` as audit columns, empty note), committing after each insert. Rows that
/// exist are never touched. A failed count or insert is rolled back and recorded, and the refresh goes on.
/// `root` is the data root the folder settings default to.
RefreshReport insertDefaultSettings(Transaction& sqlca, const QString& operatorName, const QString& date,
                                    const QString& time, const QString& root);

/// The installation's data folders under the data root, in creation order (parent before its
/// subfolders): "BK_DATA", "SR_DATA", "SR_DATA/SEND", "SR_DATA/RECE".
QStringList dataFolders();

/// Creates each data folder that is missing under `root`, one level at a time: a folder whose parent is
/// missing (no drive) is not created, and nothing is reported. Returns the folders created.
QStringList createDataFolders(const QString& root);

}  // namespace pelmo::settings
