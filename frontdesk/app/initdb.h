#pragma once

#include "base/schema/shipped_schema.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pelmo {

class Transaction;

struct InitOptions {
    /// The initial password of the built-in accounts 9999 and sa that are missing. Empty: a random one is
    /// made when an account is to be created (reported once in `lines`).
    QString adminPassword;
    /// The working folder (where SETUP.CFG lies); the data folder settings default to folders in it.
    /// Empty: the current folder.
    QString workdir;
};

/// Creates what is missing on the connected database (tables, installation rows, every default setting
/// of the settings refresh, every attendance setting with its default, the built-in attendance items into
/// a table that has none), creates the built-in accounts that are missing with the initial password (which
/// their first login must change), and reports what it did in `lines`, also when a later step failed
/// (each step commits what it reports); a password is reported only when an account was created with it.
/// Returns false with the reason in `error`.
bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error, const InitOptions& options = {});

/// What `pelmo --init-db` does on the connected database: initDatabase(), then the installation's files in
/// `options.workdir` (installFiles()). Each line is handed to `tell` as soon as what it reports holds, so a
/// password is told once the accounts that hold it are committed, whatever fails after. Returns 0 when all
/// is done, 1 with the reason in `error` (prefixed by the step that failed). Without the password library
/// the rest is made and told, and `error` says so as the start does: "数据库已经建立；内置帐号没有建立："
/// with the loader's reason, then "，请安装后再运行 pelmo --init-db".
int initInstallation(Transaction& sqlca, const InitOptions& options,
                     const std::function<void(const QString&)>& tell, QString* error);

/// `pelmo --init-db` in the working folder `workdir`: the database that SETUP.CFG there names, opened as
/// the start opens it (setupDatabase(); a new SQLite file is made), then initInstallation(). What cannot be
/// opened is named with the reason as the start names it ("cannot connect to the database: 数据库文件
/// ...：文件夹 ... 不存在"); a shipped schema that cannot be read (the YAML reader missing) is told before
/// the database is opened, so nothing is made. 0 all done, 1 a step failed (initInstallation()), 2 nothing
/// done, each failure with its reason in `error`.
int initDbCommand(const QString& workdir, const InitOptions& options,
                  const std::function<void(const QString&)>& tell, QString* error);

}  // namespace pelmo
