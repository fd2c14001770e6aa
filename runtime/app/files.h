#pragma once

#include <QString>

namespace pelmo::files {

/// The process's current directory (absolute, native separators not applied).
QString currentDirectory();
/// Changes the current directory; false when the folder does not exist.
bool setCurrentDirectory(const QString& path);
/// Copies a file. With `failIfExists` an existing target is left alone and the copy fails; otherwise it
/// is replaced. The target's folder must exist. False on any failure.
bool copyFile(const QString& from, const QString& to, bool failIfExists = false);
/// Creates the folder (with missing parents). True when it exists afterwards.
bool createDirectory(const QString& path);
/// The workstation's name.
QString computerName();

}  // namespace pelmo::files
