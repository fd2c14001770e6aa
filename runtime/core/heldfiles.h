#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace pelmo::heldfiles {

/// Files the process keeps open under POSIX locks: the embedded database and the files beside it that
/// its engine opens (log, shared memory, journal). Those locks belong to the process, and closing any
/// descriptor of the file releases them all, so no other code of the process may open such a file, not
/// even for a moment to read a byte. Code that opens a file it did not make itself asks here first.
/// Thread-safe.

/// Adds a file; held as often as added, until released as often.
void hold(const QString& path);
void release(const QString& path);

/// True when `path` is a held file: by its name in its folder (it need not exist yet), or through any
/// other name of the same file (a link). Looks at names and file status only, never opens a file.
bool isHeld(const QString& path);

/// Opens `file` as QFile::open does; false without touching the file when it is held.
bool open(QFile& file, QIODevice::OpenMode mode);

}  // namespace pelmo::heldfiles
