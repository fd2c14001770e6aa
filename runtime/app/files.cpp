#include "runtime/app/files.h"

#include "runtime/core/heldfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace pelmo::files {

QString currentDirectory() { return QDir::currentPath(); }

bool setCurrentDirectory(const QString& path) { return !path.isEmpty() && QDir::setCurrent(path); }

bool copyFile(const QString& from, const QString& to, bool failIfExists) {
    const QFileInfo src(from);
    if (!src.isFile() || heldfiles::isHeld(from) || heldfiles::isHeld(to)) return false;
    if (QFileInfo(to).absoluteFilePath() == src.absoluteFilePath()) return !failIfExists;
    if (QFileInfo::exists(to)) {
        if (failIfExists) return false;
        // Copy beside the target first, so a failed copy leaves the old file as it was.
        const QString temp = to + QStringLiteral(".part");
        QFile::remove(temp);
        if (!QFile::copy(from, temp)) return false;
        if (!QFile::remove(to)) {
            QFile::remove(temp);
            return false;
        }
        return QFile::rename(temp, to);
    }
    return QFile::copy(from, to);
}

bool createDirectory(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

QString computerName() { return QSysInfo::machineHostName(); }

}  // namespace pelmo::files
