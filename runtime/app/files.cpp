/*
 * Path and file helpers over Qt that report failure by returning false, with no message to the
 * operator.
 */
#include "runtime/app/files.h"

#include "runtime/core/heldfiles.h"
#include "runtime/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace pelmo::files {

QString currentDirectory() { return QDir::currentPath(); }

bool setCurrentDirectory(const QString& path) { return !path.isEmpty() && QDir::setCurrent(path); }

bool copyFile(const QString& from, const QString& to, bool failIfExists) {
    const QFileInfo src(from);
    // A source that is missing or is a folder fails here, before the target is touched; so does
    // either path reported as held.
    if (!src.isFile() || heldfiles::isHeld(from) || heldfiles::isHeld(to)) return false;
    // Copying a file onto itself writes nothing: the target exists by definition, so the result is
    // just the opposite of failIfExists.
    if (QFileInfo(to).absoluteFilePath() == src.absoluteFilePath()) return !failIfExists;
    if (failIfExists && QFileInfo::exists(to)) return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // Written beside the target first (saveFile()): a failed copy leaves the old file as it was.
    return saveFile(to, in.readAll(), nullptr);
}

bool createDirectory(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

QString computerName() { return QSysInfo::machineHostName(); }

}  // namespace pelmo::files
